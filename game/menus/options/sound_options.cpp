// Options page 2: stereo or mono, music and effects on or off, DEFAULT, and the sound test that
// plays the game's music tracks one by one (some hidden until unlocked); with the page's objects.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_pad.h"
#include "game/menus/options/options.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace {

// Runs the sound page through page_step: load, fade in, item input, sound test and exit. Input
// changes music and effects straight in CS_Option_Work, while the stereo choice waits in
// op_sound_buff until step 7 applies it. That buffer holds settings as 1 minus their value, and
// its entries 1 and 2 keep music and effects as they were when the page opened. The page's objects
// read the same cursors and settings and take their place and colour from them.
constexpr int32_t sound_set = 39;
constexpr uint32_t opt_stereo = 5, opt_music = 11, opt_effects = 12, opt_stages = 31, opt_boss = 80;
constexpr int32_t test_item = 3, default_item = 4, exit_item = 5, items = 6;
constexpr int32_t entries = 35;
constexpr int32_t menu_music = 29;

// The same field as page_value; on this page it is an index into op_sound_no, kept from 0 to 34.
int16_t& test_cursor() { return sys_s16(10); }

// The page's own menu sounds, heard only when effects were on as it opened.
void page_sound(int32_t id) {
  if (op_sound_buff[2] == 0) VorqSnd_cm_sd_Req2(id, snd_centre);
}

bool hidden_in(const uint8_t* table, uint32_t size, uint32_t first, uint32_t last, uint8_t s) {
  // The last index is included, and size cuts the range so that a short table isn't overrun.
  for (uint32_t i = first; i <= last && i < size; i++) {
    if (table[i] == s) return true;
  }
  return false;
}

// Turns the entry into its track number and looks for that among the hidden ones. The stages byte
// picks table and range, and the boss byte shortens the range: stages 1 hides the tracks at table
// indexes 1 to 5, or just 1 and 2 with boss set. Stages 3 with boss hides nothing, and a value
// other than 1 to 3 hides those at indexes 0 to 5 whatever boss says.
bool entry_hidden(int32_t entry) {
  uint8_t s = entry >= 0 && entry < static_cast<int32_t>(sizeof op_sound_no) ? op_sound_no[entry] : 0;
  bool boss = CS_Option_Work[opt_boss] != 0;
  switch (CS_Option_Work[opt_stages]) {
    case 1: return boss ? hidden_in(snd_ng_tbl, sizeof snd_ng_tbl, 1, 2, s) : hidden_in(snd_ng_tbl, sizeof snd_ng_tbl, 1, 5, s);
    case 2:
      return boss ? hidden_in(snd_ng_tbl2, sizeof snd_ng_tbl2, 0, 0, s) : hidden_in(snd_ng_tbl2, sizeof snd_ng_tbl2, 0, 3, s);
    case 3: return boss ? false : hidden_in(snd_ng_tbl, sizeof snd_ng_tbl, 3, 5, s);
    default: return hidden_in(snd_ng_tbl, sizeof snd_ng_tbl, 0, 5, s);
  }
}

void stop_track() {
  op_sound_f = 0;
  menu_call::sdStreamStopN();
  option_timer() = 30;
}

void item_input() {
  if (option_confirm_pressed()) {
    switch (item_cursor()) {
      case test_item:
        // The sound test opens only with music on. The stream's fade-out takes 30 frames, the same
        // time that step 4 waits before it accepts input.
        if (CS_Option_Work[opt_music] != 0) {
          page_sound(snd_ok);
          page_step() = 4;
          sound_window_set();
          option_timer() = 30;
          menu_call::sdStreamFadeOutN(30);
          return;
        }
        page_sound(snd_refuse);
        break;
      case default_item:
        page_sound(snd_ok);
        // Music and effects change in the record at once, but stereo goes only to the buffer and
        // inverted: a default of 1 is stored as 0.
        CS_Option_Work[opt_music] = 1;
        CS_Option_Work[opt_effects] = 1;
        op_sound_buff[0] = static_cast<uint8_t>(1 - option_init_tbl[opt_stereo]);
        break;
      case exit_item:
        page_sound(snd_ok);
        page_step() = 7;
        return;
      default:
        break;
    }
  }
  if (option_timer() > 0) {
    option_timer() = static_cast<int16_t>(option_timer() - 1);
    return;
  }
  if (option_cancel_pressed()) {
    // On the exit item cancel only sets the delay, and the directions are still read in this
    // frame.
    option_timer() = 8;
    if (item_cursor() != exit_item) {
      page_sound(snd_cancel);
      item_cursor() = exit_item;
      return;
    }
  }
  uint16_t d = op_swdata();
  if ((d & (menu_up | menu_down)) != 0) {
    option_timer() = 8;
    page_sound(snd_cursor);
    int32_t i = item_cursor();
    if ((d & menu_up) != 0) i--;
    if ((d & menu_down) != 0) i++;
    // Wraps over the six items: -1 becomes 5 and 6 becomes 0.
    item_cursor() = static_cast<int16_t>((i + items) % items);
    return;
  }
  if ((d & (menu_left | menu_right)) == 0 || item_cursor() > 2) return;
  page_sound(snd_value);
  // Left and right each flip a two-way setting, so pressed together they cancel out and the value
  // stays.
  uint8_t flips = ((d & menu_left) != 0 ? 1 : 0) ^ ((d & menu_right) != 0 ? 1 : 0);
  if (item_cursor() == 0) op_sound_buff[0] ^= flips;
  if (item_cursor() == 1) CS_Option_Work[opt_music] ^= flips;
  if (item_cursor() == 2) CS_Option_Work[opt_effects] ^= flips;
}

void test_input() {
  if (option_timer() > 0) option_timer() = static_cast<int16_t>(option_timer() - 1);
  if (option_cancel_pressed()) {
    page_sound(snd_cancel);
    option_timer() = 30;
    page_step() = 6;
    // Entry 1 is nonzero when music was off as the page opened. The stream then just stops, and
    // step 7 starts the menu music if the setting is still on. Otherwise the menu music comes back
    // here with a fade.
    if (op_sound_buff[1] != 0) {
      menu_call::sdStreamStopN();
    } else {
      menu_call::VorqSnd_stream_play(menu_music);
      option_call::VorqSnd_BGM_fade_in(30);
    }
    return;
  }
  if (option_confirm_pressed()) {
    if (op_sound_f == 0) {
      op_sound_f = 1;
      int32_t e = test_cursor();
      option_call::sdStreamStartN(e >= 0 && e < entries ? op_sound_no[e] : 0);
    } else {
      stop_track();
    }
    return;
  }
  uint16_t d = op_swdata();
  if ((d & (menu_left | menu_right)) == 0) return;
  page_sound(snd_cursor);
  if ((d & menu_left) != 0) op_sound_enable_sub(-1);
  if ((d & menu_right) != 0) op_sound_enable_sub(1);
  // A playing track doesn't follow the cursor: moving stops it, and the next one needs a new
  // confirm.
  if (op_sound_f != 0) stop_track();
}

// ---- Objects ----

uint8_t& noted(WORK* w) { return w->kind[1]; }  // +33

bool item_settled(WORK* w) { return op_follow(w, noted(w), item_cursor()); }

// Gives the setting in the buffer's inverted form, so music on (1) is 0 and off is 1. The value
// objects compare their own number with this.
int32_t current_value(int32_t item) {
  if (item == 0) return op_sound_buff[0];
  if (item == 1) return 1 - CS_Option_Work[opt_music];
  return 1 - CS_Option_Work[opt_effects];
}

WORK* sound_object(int32_t model, uint8_t kind, bool at_end) {
  // op_object takes from the head of the list, so for an object at the end the same fields are
  // filled in by hand, with placement A.
  WORK* w = at_end ? Pull_work(nullptr, option_list, pull_end) : op_object(port_slot_of(&op_sound_move), model, kind, false);
  if (w == nullptr || !at_end) return w;
  w->move = port_slot_of(&op_sound_move);
  w->frame_no = static_cast<int16_t>(model);
  obj_base(w) = model;
  w->model = port_addr(&model_work[0]) + 64;
  obj_kind(w) = kind;
  memcpy(w->pos, op_p3_tbl, 12);
  memcpy(w->angle, op_p3_tbl + 3, 12);
  return w;
}

void title_line(uint32_t address, float y) {
  const char* t = game_text(address);
  if (t == nullptr) return;
  char line[80];
  snprintf(line, sizeof line, "%s", t);
  // Rounding down to even makes a text of 11 bytes count as 10, so it starts at 462 - 50 = 412.
  // The copy above cuts a text to 79 bytes.
  int32_t length = static_cast<int32_t>(strlen(line) & ~1u);
  menu_call::nfDisp_Sprite(np, static_cast<float>(462 - 5 * length), y, 11.91f, port_addr(line));
}

}  // namespace

extern "C" {

// The second modulus handles a negative remainder: from 0 a step of -1 gives -1, then 34.
void op_sound_add(int32_t step) { test_cursor() = static_cast<int16_t>(((test_cursor() + step) % entries + entries) % entries); }

void op_sound_enable_sub(int32_t step) {
  int16_t start = test_cursor();
  // At most 35 steps are tried, so the loop ends even when every entry is hidden, and the cursor
  // then goes back to where it started.
  for (int32_t n = 0; n < entries; n++) {
    op_sound_add(step);
    if (!entry_hidden(test_cursor())) return;
  }
  test_cursor() = start;
}

void op_sound_set00() {
  for (uint32_t k = 0; k < 2; k++) {
    const uint8_t* r = &sound_set00_tbl[8 * k];
    WORK* w = sound_object(op_record_model(r), r[4], false);
    if (w == nullptr) return;
    op_colour_set(w, r[5]);
    w->disp_flags = op_colour_flags(w);
  }
  for (uint8_t item = 0; item < items; item++) {
    WORK* w = sound_object(item + 5, 3, false);
    if (w == nullptr) return;
    obj_own(w) = item;
    w->disp_flags = 0x401;
    op_colour_set(w, item == 0 ? 7 : 5);
  }
  for (uint32_t k = 0; k < 6; k++) {
    const uint8_t* r = &sound_set00_tbl3[8 * k];
    WORK* w = sound_object(op_record_model(r), 4, false);
    if (w == nullptr) return;
    // Byte 4 is the value the object stands for and byte 5 its item; op_sound_004_sub compares
    // them with the setting and the cursor.
    obj_noted(w) = r[4];
    obj_own(w) = r[5];
    w->disp_flags = 0x401;
    op_colour_set(w, r[5] == 0 ? 7 : 5);
  }
  option_bg_set(30);
}

void sound_window_set() {
  WORK* w = sound_object(31, 6, true);
  if (w != nullptr) w->disp_flags = 1;
}

void sound_option_move(int32_t) {
  switch (page_step()) {
    case 0:
      page_step() = 1;
      cs_option_init_sub();
      menu_call::load(sound_set);
      menu_call::load(7);
      return;
    case 1:
      if (option_load_busy()) return;
      close_flag() = 0;
      option_timer() = 20;
      test_cursor() = 0;
      page_step() = 2;
      option_set_common();
      op_sound_set00();
      // Filled before the new objects first run, since the value objects choose their colours from
      // it on their first frame.
      op_sound_buff[0] = static_cast<uint8_t>(1 - CS_Option_Work[opt_stereo]);
      op_sound_buff[1] = static_cast<uint8_t>(1 - CS_Option_Work[opt_music]);
      op_sound_buff[2] = static_cast<uint8_t>(1 - CS_Option_Work[opt_effects]);
      option_fade(20, 0);
      return;
    case 2:
    // Step 6 follows a closed sound test and waits its 30 frames before the items take input
    // again.
    case 6:
      if (option_runs_out(option_timer())) page_step() = 3;
      return;
    case 3:
      item_input();
      return;
    case 4:
      if (!option_runs_out(option_timer())) return;
      page_step() = 5;
      op_sound_f = 0;
      option_timer() = 30;
      // The test already takes input in the frame in which the wait ends.
      [[fallthrough]];
    case 5:
      test_input();
      return;
    case 7: {
      option_timer() = 21;
      page_step() = 8;
      // True when music was changed on the page: opened with music on the buffer holds 0, and
      // switched off since, 0 != 1 stops the stream.
      if (CS_Option_Work[opt_music] != 1 - op_sound_buff[1]) {
        if (CS_Option_Work[opt_music] == 1) {
          menu_call::VorqSnd_stream_play(menu_music);
        } else {
          menu_call::sdStreamStopN();
        }
      }
      uint8_t stereo = static_cast<uint8_t>(1 - op_sound_buff[0]);
      // Stereo, music and effects are bytes 5, 11 and 12 of the record, which op_change_ck
      // compares, so a change made here leads to a save when the scene is left.
      if (stereo != CS_Option_Work[opt_stereo]) {
        CS_Option_Work[opt_stereo] = stereo;
        CS_SoundDefault();
      }
      option_fade(20, 1);
      return;
    }
    case 8:
      if (option_runs_out(option_timer())) option_menu_return();
      return;
    default:
      return;
  }
}

void op_sound_move(WORK* w) {
  if (w->phase == option_erase) {
    Push_work(w);
    return;
  }
  port_table_call<void(WORK*)>(op_sound_move_jp__342, obj_kind(w), "op_sound_move_jp__342", w);
}

void op_sound_000(WORK* w) {
  // Checked first, or shown would be set again on an object that is being removed.
  if (option_call::op_dead_check(w) != 0) return;
  w->shown = 1;
}

void op_sound_001(WORK* w) {
  if (option_call::op_dead_check(w) != 0) return;
  w->shown = 1;
  if (item_settled(w)) w->pos[1] = OP_F32(op_sound_001_pos, noted(w));
}

void op_sound_002(WORK* w) {
  if (option_call::op_dead_check(w) != 0) return;
  float y = OP_F32(op_sound_002_pos, item_cursor());
  if (w->phase == 0) {
    const float from[3] = {-10.0f, 30.0f, 550.0f};
    const float step[3] = {-72.0f, 33.5f, ps2_float_div(-1430.0f, 10.0f)};
    op_icon_start(w, from, step);
    return;
  }
  if (w->phase == 1) {
    // Ten steps of -72 from -10 make -730; nine are moved and this sets the final place. z ends
    // likewise at 550 - 1430 = -880.
    if (op_icon_fly(w)) w->pos[0] = -730.0f;
    return;
  }
  op_icon_spin(w);
  w->pos[1] = y;
}

void op_sound_003(WORK* w) {
  if (option_call::op_dead_check(w) != 0) return;
  w->shown = 1;
  if (item_settled(w)) op_colour_set(w, obj_own(w) == noted(w) ? 7 : 5);
}

void op_sound_004_sub(WORK* w) {
  int32_t item = obj_own(w);
  bool current = obj_noted(w) == current_value(item);
  if (item != item_cursor()) {
    op_colour_set(w, current ? 8 : 5);
  } else if (current) {
    option_call::op_item_flash_sub(w);
  } else {
    op_colour_set(w, 7);
  }
}

void op_sound_004(WORK* w) {
  if (option_call::op_dead_check(w) != 0) return;
  // Tested before item_settled, which ends phase 0, so this height is set just once.
  if (w->phase == 0 && obj_own(w) == 2) w->pos[1] = -160.0f;
  w->shown = 1;
  // op_follow is true on idle frames too, so a value changed with left or right is recoloured
  // without a cursor move.
  if (item_settled(w)) op_sound_004_sub(w);
}

void op_sound_005(WORK*) {}

void op_sound_006(WORK* w) {
  // The window goes by page_step and not by close_flag: leaving the test hides it here, and
  // op_sound_move releases it on the next frame.
  if (page_step() != 4 && page_step() != 5) {
    w->shown = 0;
    w->phase = option_erase;
    return;
  }
  w->shown = 1;
  menu_call::nfSetColor(0);
  int32_t e = test_cursor();
  uint32_t record = e >= 0 && e < entries ? snd_mes_tbl[e] : 0;
  // A zero record, also used for an index out of range, leaves the window without titles.
  if (record == 0) return;
  title_line(list_word(record, 0), 310.0f);
  title_line(list_word(record, 1), 338.0f);
  if (e == 23 || e == 24) title_line(list_word(record, 2), 366.0f);
}

}  // extern "C"
