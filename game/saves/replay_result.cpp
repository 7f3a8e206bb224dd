// The result screens after a versus match (win counts and percentages; play on, save the replay
// or leave) and after a played replay (the recorded teams; play on, copy the replay, another
// replay or leave).
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/flow/player_side_calls.h"
#include "game/graphics/fl_render_state.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_sys.h"
#include "game/menus/pause_calls.h"
#include "game/saves/replay_format.h"
#include "game/saves/replay_result.h"
#include "game/saves/replay_text.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/ps2_float.h"

namespace result_call {
port_routine<int32_t()> dc15_model_set{::dc15_model_set, ::dc15_model_set};
port_routine<int32_t()> dc15_model_set2{::dc15_model_set2, ::dc15_model_set2};
port_routine<void()> ToFileSelect2{::ToFileSelect2, ::ToFileSelect2};
}  // namespace result_call

namespace {

constexpr uint16_t pad_up = 0x1, pad_down = 0x2, pad_ok = 0x10, pad_cancel = 0x20;
constexpr int32_t music_result = 29;
constexpr int32_t text_colour = 0;
// Byte offsets into the player record and, below, the system record, read through byte pointers.
constexpr uint32_t plw_vs_wins = 1243;
constexpr uint32_t sys_vs_matches = 355;

// The numbers matter: run_result leaves a fade by adding 1, so rs_menu must follow rs_fade_in and
// rs_item must follow rs_fade_out. rs_again returns to rs_fade_in once the save or copy screen has
// closed.
enum result_step : uint8_t { rs_setup = 0, rs_fade_in = 1, rs_menu = 2, rs_fade_out = 3, rs_item = 4, rs_again = 5 };

// The step lives in the shared system record, so a result screen starts with its set-up only if
// body_step is 0 on entry.
uint8_t& step() { return sys_work()->body_step; }

// The pad permission while the save or copy screen runs; held marks a saved value.
uint8_t held_permission;
bool permission_held;

bool fade_over() { return ScreenWork[3] == 0; }
void fade(uint32_t colour, uint32_t frames, int32_t type) { match_call::screen_fade_set(colour, frames, type); }
void sound(int32_t id) { pause_call::VorqSnd_cm_sd_Req(id, snd_centre); }

void scene_release() {
  pause_call::Palette_Init();
  pause_call::Texture_Init();
  pause_call::Work_init_all();
  menu_call::camera_init(0);
}

void scene_setup() {
  scene_release();
  bg_type = 0;
  flSetRenderState(20, bg_color_tbl[0]);
  match_call::fog_init(0);
  match_call::light_set(0);
  menu_call::load(51);
  menu_call::load(7);
}

// Reloads after the save or copy screen without repeating the background, fog and light set-up
// done by scene_setup.
void scene_again() {
  scene_release();
  menu_call::load(51);
  menu_call::load(7);
}

// Pads that count on a screen: both players, or those the permission byte allows.
struct pads {
  uint16_t pressed1, pressed2, menu;
};
pads read_pads(bool by_permission) {
  // Bit 0 admits player 1 and bit 1 player 2, so 3 admits both. A barred player's words stay zero.
  uint8_t allowed = by_permission ? sys_work()->input_disp : 3;
  pads p{};
  if (allowed & 1) p.pressed1 = Psw[0].sw_new;
  if (allowed & 2) p.pressed2 = Psw[1].sw_new;
  for (int32_t side = 0; side < 2; side++) {
    // Directions also accept key repeat, so a held key keeps moving the cursor, while confirm and
    // cancel use the newly pressed words.
    if (allowed >> side & 1) p.menu |= Psw[side].sw_new | Psw[side].repeat;
  }
  return p;
}

// The menu of a result screen; true once an item is confirmed.
bool menu_step(bool by_permission, int32_t items, int32_t cancel_item, bool (*fades_music)(int32_t)) {
  // One action per frame, with confirm ahead of cancel and cancel ahead of movement. The white
  // fade-out starts here, and the caller must then move to its fade-out step.
  pads p = read_pads(by_permission);
  if (((p.pressed1 | p.pressed2) & pad_ok) != 0) {
    fade(0xFFFFFFFFu, 30, 1);
    sound(snd_ok);
    if (fades_music(sel_mode)) menu_call::sdStreamFadeOutN(30);
    return true;
  }
  // Cancel moves the cursor to the leave item without confirming it, so leaving still takes the
  // confirm key. The sound plays only if the cursor moves.
  if (((p.pressed1 | p.pressed2) & pad_cancel) != 0) {
    if (sel_mode != cancel_item) sound(snd_cancel);
    sel_mode = static_cast<uint8_t>(cancel_item);
    return false;
  }
  if ((p.menu & (pad_up | pad_down)) != 0) {
    // Adding the item count before the remainder avoids a negative result: with 3 items, up from 0
    // gives (-1 + 3) % 3 = 2, and down from 2 gives 0. Up wins when both are pressed.
    int32_t m = sel_mode + ((p.menu & pad_up) != 0 ? -1 : 1);
    sel_mode = static_cast<uint8_t>((m + items) % items);
    sound(snd_cursor);
  }
  return false;
}

void print(int32_t x, int32_t y, const uint8_t* text, uint32_t size, const char* name) {
  if (const char* t = replay_own_text(text, size)) {
    side_call::GTrPrint(x, y, text_colour, t);
  } else {
    port_asm_hole(name);
  }
}

// Pass the array itself, not a pointer: sizeof supplies the length of the text and #sym the name
// reported when the text is unavailable.
#define PRINT_TEXT(x, y, sym) print(x, y, sym, sizeof sym, #sym)

// A value printed through its number format and then its line format ("%s"-shaped); a format
// that does not take them draws nothing.
void print_value(int32_t x, int32_t y, const uint8_t* number, uint32_t number_size, const char* number_name,
                 const uint8_t* line, uint32_t line_size, const char* line_name, int32_t a, int32_t b, int32_t count) {
  // `count` says how many values the number format takes. With 1, `b` is still passed to snprintf,
  // which ignores surplus arguments.
  const char* kinds = count == 2 ? "dd" : "d";
  if (!format_conversions_ok(number, number_size, kinds)) {
    port_asm_hole(number_name);
    return;
  }
  if (!format_conversions_ok(line, line_size, "s")) {
    port_asm_hole(line_name);
    return;
  }
  char value[64], text[128];
  snprintf(value, sizeof value, reinterpret_cast<const char*>(number), a, b);
  snprintf(text, sizeof text, reinterpret_cast<const char*>(line), value);
  side_call::GTrPrint(x, y, text_colour, text);
}

uint8_t vs_wins(int32_t side) { return reinterpret_cast<const uint8_t*>(&player_work[side])[plw_vs_wins]; }

void versus_draw() {
  PRINT_TEXT(126, 192, anon_665);
  PRINT_TEXT(380, 192, anon_665);
  uint8_t matches = reinterpret_cast<const uint8_t*>(sys_work())[sys_vs_matches];
  int32_t percent[2];
  // Computed once for both sides, because the second percentage may depend on the first.
  versus_percentages(vs_wins(0), vs_wins(1), matches, percent);
  for (int32_t side = 0; side < 2; side++) {
    // Player 2's column is the first one moved right by 254: 126 becomes 380, as in the two
    // heading prints above.
    int32_t dx = 254 * side;
    print_value(126 + dx, 216, anon_666, sizeof anon_666, "anon_666", anon_667, sizeof anon_667, "anon_667",
                vs_wins(side), matches, 2);
    PRINT_TEXT(102 + dx, 256, anon_668);
    PRINT_TEXT(158 + dx, 256, anon_669);
    print_value(230 + dx, 256, anon_670, sizeof anon_670, "anon_670", anon_671, sizeof anon_671, "anon_671",
                percent[side], 0, 1);
  }
  PRINT_TEXT(266, 327, anon_672);
  PRINT_TEXT(240, 359, anon_673);
  PRINT_TEXT(344, 359, anon_674);
  PRINT_TEXT(292, 391, anon_675);
}

// A character's name from the name table in the screen's text form, cut to the buffer.
void name_text(uint8_t* buffer, uint32_t size, uint8_t character) {
  // Set first, so a character past the table leaves an empty string for the caller to print.
  buffer[0] = 0;
  if (character >= replay_characters) return;
  char converted[24];
  no2code(port_addr(player_name_init_tbl + 8 * character), port_addr(converted));
  // Both buffers are closed by hand: the converted text before it is read, and the output after a
  // copy that fills at most size - 1 bytes.
  converted[sizeof converted - 1] = 0;
  replay_put_field(buffer, size - 1, converted);
  buffer[size - 1] = 0;
}

void replay_side_draw(int32_t side) {
  const uint8_t* h = ReplayWork;
  int32_t x = side == 0 ? 118 : 372;
  if (h[21] >> side & 1)
    PRINT_TEXT(x, 184, anon_757);
  else
    PRINT_TEXT(x, 184, anon_758);
  uint8_t* buffer = side == 0 ? buff_1p : buff_2p;
  // The head has room for three members per side, so a larger count is cut to 3: a byte of 9 would
  // otherwise read into other fields and draw extra rows.
  uint8_t members = h[10 + side] <= 3 ? h[10 + side] : 3;
  for (int32_t i = 0; i < members; i++) {
    memset(buffer, 0, 16);
    name_text(buffer, 16, h[12 + 3 * side + i]);
    if (!format_conversions_ok(anon_667, sizeof anon_667, "s")) {
      port_asm_hole("anon_667");
      // All members share this format, so one failed check ends the list and is reported a single
      // time.
      break;
    }
    char text[128];
    snprintf(text, sizeof text, reinterpret_cast<const char*>(anon_667), reinterpret_cast<const char*>(buffer));
    side_call::GTrPrint(x, 208 + 16 * i, text_colour, text);
  }
  if (format_conversions_ok(anon_759, sizeof anon_759, "d")) {
    char text[64];
    // The recorded start vitality is shown relative to 8: 10 prints as 2, and 5 as -3.
    snprintf(text, sizeof text, reinterpret_cast<const char*>(anon_759), h[498 + side] - 8);
    side_call::GTrPrint(x, 264, text_colour, text);
  } else {
    port_asm_hole("anon_759");
  }
}

void replay_draw() {
  replay_side_draw(0);
  replay_side_draw(1);
  PRINT_TEXT(272, 327, anon_760);
  PRINT_TEXT(224, 351, anon_673);
  PRINT_TEXT(328, 351, anon_761);
  PRINT_TEXT(240, 375, anon_762);
  PRINT_TEXT(292, 399, anon_675);
}

// Item 1 opens the save screen and comes back to this menu, so the music keeps playing; the other
// items leave the screen.
bool versus_fades_music(int32_t item) { return item != 1; }
// Copying and choosing another replay keep the music; playing on and leaving fade it.
bool replay_fades_music(int32_t item) { return item == 0 || item == 3; }

// Runs the save screen with the menus open to both players; true once it has closed.
bool save_screen_done() {
  // Called every frame while the screen is open. The flag limits saving to the first call;
  // otherwise the forced 3 would be saved over the real permission and restored at the end.
  if (!permission_held) {
    held_permission = sys_work()->input_disp;
    permission_held = true;
  }
  sys_work()->input_disp = 3;
  if (replay_save_move() == 0) return false;
  sys_work()->input_disp = held_permission;
  permission_held = false;
  return true;
}

}  // namespace

// When the wins account for every match, the second figure is the rest of 100: 1 and 2 wins of 3
// give 33 and 100 - 33 = 67. Otherwise, as with 1 and 1 of 3, each share is worked out on its own
// and the sum may fall short of 100.
void versus_percentages(int32_t wins1, int32_t wins2, int32_t matches, int32_t out[2]) {
  auto share = [matches](int32_t wins) {
    // Returns before the division, so a match count of 0 gives 0 percent.
    if (wins == 0 || matches == 0) return 0;
    float f = ps2_float_div(ps2_float_value(ps2_float_from_int(wins)), ps2_float_value(ps2_float_from_int(matches)));
    return ps2_float_to_int(ps2_float_mul(f, 100.0f));
  };
  out[0] = share(wins1);
  if (wins2 == 0 || matches == 0)
    out[1] = 0;
  else if (wins1 + wins2 == matches)
    out[1] = 100 - out[0];
  else
    out[1] = share(wins2);
}

namespace {

// What tells the two result screens apart.
struct result_screen {
  float cursor;
  const char* first_site;
  const char* again_site;
  port_routine<int32_t()>& models;
  bool by_permission;  // only the players the permission byte allows use the menu
  int32_t items, cancel_item;
  bool (*fades_music)(int32_t item);
  bool (*run_item)();  // the confirmed item's frame; false while nothing is to be drawn
  void (*draw)();
};

// Runs each frame in rs_item for the confirmed choice. Returning false skips the result drawing
// while the save screen is in charge or the game is resetting.
bool versus_item() {
  if (sel_mode == 0) {
    pause_call::ToSelect();
    return true;
  }
  if (sel_mode == 1) {
    // Once the save screen has closed, the scene has to be built again; that happens on the next
    // frame, and this one draws nothing.
    if (save_screen_done()) step() = rs_again;
    return false;
  }
  menu_call::sdStreamStopN();
  CS_SoftReset();
  return false;
}

bool replay_item() {
  switch (sel_mode) {
    case 0:
      menu_call::sdStreamStopN();
      pause_call::ToSelect();
      return true;
    case 1:
      // Unlike the save screen, the copy screen runs under the permission already in force.
      if (replay_copy_move() != 0) step() = rs_again;
      return false;
    case 2: result_call::ToFileSelect2(); return true;
    default:
      menu_call::sdStreamStopN();
      CS_SoftReset();
      return false;
  }
}

// Shared frame routine of both screens, driven by body_step; what differs between them comes from
// the result_screen record.
void run_result(const result_screen& r) {
  switch (step()) {
    case rs_setup:
      scene_setup();
      step() = rs_fade_in;
      cursor_h = r.cursor;
      // Set here but not in rs_again, so this code does not send the cursor back to the first item
      // after a save or copy.
      sel_mode = 0;
      fade(0, 0, 5);
      menu_call::sel_item00_set();
      port_live_arg(r.first_site);
      r.models();
      menu_call::VorqSnd_stream_play(music_result);
      break;
    case rs_fade_in:
    case rs_fade_out:
      // Serves both fades: the one in leads to the menu, the one out to the confirmed item.
      if (fade_over()) step()++;
      break;
    case rs_menu:
      if (menu_step(r.by_permission, r.items, r.cancel_item, r.fades_music)) step() = rs_fade_out;
      break;
    case rs_item:
      // Leaves before the draw, Work_move and GameTransSet calls below, so nothing of the result
      // screen is submitted on this frame.
      if (!r.run_item()) return;
      break;
    case rs_again:
      scene_again();
      step() = rs_fade_in;
      fade(0xFFFFFFFFu, 30, 0);
      menu_call::sel_item00_set();
      port_live_arg(r.again_site);
      r.models();
      break;
    default: break;
  }
  r.draw();
  Work_move(5);
  GameTransSet(port_slot_of(&draw_dm00));
}

}  // namespace

extern "C" {

void VersusResult() {
  // Three items with leaving as item 2, and both players may use the menu whatever the permission
  // byte says.
  static const result_screen versus{-5.0f, "win:813", "win:884", result_call::dc15_model_set, false, 3, 2,
                                    versus_fades_music, versus_item, versus_draw};
  run_result(versus);
}

void ReplayResult() {
  // Four items with leaving as item 3, and the menu listens only to the pads input_disp allows.
  static const result_screen replay{-3.8f, "win:976", "win:1047", result_call::dc15_model_set2, true, 4, 3,
                                    replay_fades_music, replay_item, replay_draw};
  run_result(replay);
}

}  // extern "C"
