// The mode select (main-loop mode 3): its ten steps over Sys+1, the entry rule that keeps the
// cursor on usable entries, the sub-menus and the hand-overs to the games and mode scenes.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/flow_named.h"
#include "game/flow/match_calls.h"
#include "game/flow/scene_calls.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_sys.h"
#include "game/menus/mode_select.h"
#include "game/sound/sound_requests.h"

namespace {

// Runs the mode select as a step machine: MainMenu calls the handler of the current main_step,
// then moves the menu's work lists and queues the drawing. Start, init and fade-in lead to the
// list, which goes on to a sub-menu, back out or to the hand-over, and the hand-over ends in the
// chosen mode's own scene. One choice of entry 5 passes through the two card steps first. The
// handlers share one menu timer and one input delay, and the flags they set for the sub-menu also
// drive the models.
enum : uint8_t {
  step_start = 0,
  step_init = 1,
  step_fade_in = 2,
  step_list = 3,
  step_sub_menu = 4,
  step_back = 5,
  step_hand_over = 6,
  step_mode_main = 7,
  step_card_wait = 8,
  step_card = 9,
};

constexpr int8_t last_entry = 8;
constexpr uint32_t mode_list_size = 8;
constexpr uint32_t next_table_size = 16;
constexpr uint8_t list_end = 0xFF;
constexpr int32_t menu_music = 29;

bool pad_missing() { return CS_PadInfo[0].connected == 0 || CS_PadInfo[1].connected == 0; }

// The active mode list: modemax bytes at modetbl, or none when it lies outside the game data.
uint32_t active_count() {
  int32_t n = modemax;
  // A negative count or a table outside the game data counts as an empty list, and a larger count
  // is cut to 8. Read the list only below this count, as that is what guards active_list().
  if (n < 0 || modetbl < port_game_data_start || modetbl + mode_list_size > port_game_data_end) return 0;
  return n > static_cast<int32_t>(mode_list_size) ? mode_list_size : static_cast<uint32_t>(n);
}
const uint8_t* active_list() { return port_at<uint8_t>(modetbl); }

// Entries without a mode (above 8) are never in the list.
bool in_active(int32_t e) {
  if (e < 0 || e > last_entry) return false;
  const uint8_t* list = active_list();
  for (uint32_t i = 0, n = active_count(); i < n; i++) {
    if (list[i] == e) return true;
  }
  return false;
}

int32_t first_active() {
  const uint8_t* list = active_list();
  for (uint32_t i = 0, n = active_count(); i < n; i++) {
    if (list[i] <= last_entry) return list[i];
  }
  return 0;
}

// The next entry of e in a 16-entry table; an entry past the table stays where it is.
int32_t next_in(const uint8_t* table, int32_t e) {
  // Table bytes are read as signed, so 0xFF becomes -1, which in_active refuses.
  return e >= 0 && static_cast<uint32_t>(e) < next_table_size ? static_cast<int8_t>(table[e]) : e;
}

// The next entry of e in the direction's table of mode_udlr_tbl.
int32_t next_in_direction(int32_t direction, int32_t e) {
  // Directions are numbered 0 up, 1 down, 2 left, 3 right, the order of the moves array in the
  // list step. A bad direction or table leaves the entry as it is.
  if (direction < 0 || direction > 3) return e;
  uint32_t table = mode_udlr_tbl[direction];
  if (table < port_game_data_start || table + next_table_size > port_game_data_end) return e;
  return next_in(port_at<uint8_t>(table), e);
}

void accept(int32_t e) {
  // The entry in use and the cursor that the next move starts from are written together to stay in
  // step.
  menu_entry() = static_cast<int8_t>(e);
  mode_cursor = static_cast<int8_t>(e);
}

void menu_sound(int32_t id) { VorqSnd_cm_sd_Req(id, snd_centre); }

uint16_t pressed_either() { return Psw[0].sw_new | Psw[1].sw_new; }
uint16_t moved_either() { return pressed_either() | Psw[0].repeat | Psw[1].repeat; }

// 1 or 2 for the player whose confirm or START went down, else 0.
int32_t confirming_player() {
  if (Psw[0].sw_new & (menu_ok | menu_start)) return 1;
  if (Psw[1].sw_new & (menu_ok | menu_start)) return 2;
  return 0;
}

// A timer's frame: true when it runs out (its value before the decrement 1 or less).
bool timer_out(int16_t& t) { return t-- <= 1; }

void open_window(int16_t choice) {
  sys_work()->main_step = step_sub_menu;
  menu_sound(snd_ok);
  // A negative choice leaves the stored one alone, for the entries that use the play style
  // instead.
  if (choice >= 0) submenu_choice() = choice;
  // Input rests for 30 frames, as long as the cursor takes to grow and the panels take to slide
  // in.
  input_delay() = 30;
  submenu_text() = 1;
  submenu_open() = 1;
}

void start_entry(int32_t player) {
  menu_sound(snd_ok);
  sys_work()->main_step = step_hand_over;
  menu_players() = static_cast<uint8_t>(player);
  // From 60 the fade starts on the frame that reads 31, and the timer runs out 30 frames later.
  menu_timer() = 60;
}

void swap_style() {
  // Exchanges styles 1 and 2 and leaves 0 alone.
  if (play_style() == 1) {
    play_style() = 2;
  } else if (play_style() == 2) {
    play_style() = 1;
  }
}

void set_continue_word() {
  uint16_t v = 0x100;
  memcpy(reinterpret_cast<uint8_t*>(sys_work()) + 62, &v, 2);
}

void sub_menu_window() {
  static const float corner[3] = {95.0f, 105.0f, 9.7f};
  static const float centre[2] = {315.0f, 210.0f};
  spr_window_set(corner, centre);
}

// The sub-menu's directions; true when the entry took one.
bool sub_menu_moves(int32_t entry) {
  uint16_t d = moved_either();
  switch (entry) {
    case 0:
    case 1:
    case 2: {
      if ((d & (menu_up | menu_down)) == 0) return false;
      input_delay() = 8;
      menu_sound(snd_cursor);
      int32_t s = play_style();
      if (d & menu_up) s--;
      if (d & menu_down) s++;
      // Wraps both ways: with three styles, up from 0 gives -1 + 3 = 2 and down from 2 gives 6 % 3
      // = 0. With two, -1 & 1 is 1.
      s = entry == 1 ? (s & 1) : (s + 3) % 3;
      play_style() = static_cast<int8_t>(s);
      return true;
    }
    case 5: {
      if ((d & (menu_left | menu_right)) == 0) return false;
      input_delay() = 8;
      menu_sound(snd_cursor);
      int32_t c = submenu_choice();
      if (d & menu_left) c--;
      if (d & menu_right) c++;
      submenu_choice() = static_cast<int16_t>(c & 1);
      return true;
    }
    default:
      return false;
  }
}

// The sub-menu's frame after the input delay; false when it left the sub-menu (no window).
bool sub_menu_input(int32_t entry) {
  SYSTEM_WORK* s = sys_work();
  submenu_text() = 1;
  // Cancel is looked at first, so it wins over a move or a confirm on the same frame.
  if (pressed_either() & menu_cancel) {
    s->main_step = step_list;
    submenu_open() = 0;
    // Entries 0 to 2 wait 30 frames while the panels slide out and the cursor shrinks; entries 4
    // to 6 have nothing to wait for.
    input_delay() = entry >= 4 && entry <= 6 ? 0 : 30;
    menu_sound(snd_cancel);
    return false;
  }
  // A frame that takes a direction does not look at confirm.
  if (sub_menu_moves(entry)) return true;
  int32_t player = confirming_player();
  if (player == 0) return true;
  if (entry == 5) {
    menu_players() = 1;
    menu_sound(snd_ok);
    if (submenu_choice() == 0) {
      s->main_step = step_card_wait;
      // The fade starts here, and the card wait step only counts these 31 frames down.
      menu_timer() = 31;
      match_call::screen_fade_set(0xFFFFFFFFu, 30, 1);
    } else {
      s->main_step = step_hand_over;
      menu_timer() = 60;
    }
    return true;
  }
  start_entry(player);
  return true;
}

void fade_out_at_31(bool music) {
  if (menu_timer() != 31) return;
  match_call::screen_fade_set(0xFFFFFFFFu, 30, 1);
  if (music) menu_call::sdStreamFadeOutN(60);
}

}  // namespace

extern "C" {

void MainMenu() {
  if (scene_call::CS_SoftResetCheck(1) != 0) return;
  scene_dispatch(cs_main_menu_jmp__66, sys_work()->main_step, "cs_main_menu_jmp__66");
  // The step is read again because the handler may just have changed it. Once a mode's own scene
  // has control, the menu's lists are neither moved nor drawn.
  if (sys_work()->main_step == step_mode_main) return;
  Work_move(5);
  Work_move(3);
  GameTransSet(port_slot_of(menu_call::draw_dm23.fn));
}

void mode_enable_sub(int32_t direction, int32_t entry) {
  int32_t e = static_cast<int8_t>(entry);
  // Entry 2 needs both pads; without them entry 1 takes its place.
  if (e == 2 && pad_missing()) e = 1;
  if (in_active(e)) {
    accept(e);
    return;
  }
  // The skip walk: an entry of the skip list is passed in the direction; a list that sends the
  // walk round in circles keeps the entry.
  int32_t d = e;
  int32_t hits = 0;
  for (uint32_t i = 0;;) {
    if (i >= sizeof enable_mode_tbl || enable_mode_tbl[i] == list_end) {
      e = d;
      break;
    }
    if (enable_mode_tbl[i] != static_cast<uint8_t>(d)) {
      i++;
    } else if (++hits == 3) {
      // The third hit on the skip list ends the walk with e still the entry asked for; d is
      // dropped.
      break;
    } else {
      d = next_in_direction(direction, d);
      // The new entry has to be compared with the whole skip list, so the search starts over.
      i = 0;
    }
  }
  // The walk may have landed on entry 2, so the pad rule is applied again.
  if (e == 2 && pad_missing()) e = 1;
  for (int32_t tries = 0; tries < 3; tries++) {
    if (in_active(e)) {
      accept(e);
      return;
    }
    // Up to two more moves are tried; if none of the three entries is active, the list's first
    // usable one is taken.
    if (tries < 2) e = next_in_direction(direction, e);
  }
  accept(first_active());
}

int32_t mode_pad_enable_sub() {
  if (menu_entry() != 2 || !pad_missing()) return 0;
  menu_entry() = 1;
  mode_cursor = 1;
  // Closing the sub-menu also makes the panels slide out and the cursor shrink. The result 1 tells
  // the sub-menu step to go back to the list.
  submenu_open() = 0;
  return 1;
}

int32_t cs_menu_in_check() {
  if (Psw[0].sw_new & (menu_ok | menu_start)) return 1;
  if (Psw[1].sw_new & (menu_ok | menu_start)) return 2;
  return 0;
}

void cs_main_menu00() {
  sys_work()->main_step = step_init;
  // Asks the fade-in step to start the menu music; the hand-over clears it again.
  music_start() = 1;
}

void cs_main_menu01() {
  SYSTEM_WORK* s = sys_work();
  uint8_t* b = reinterpret_cast<uint8_t*>(s);
  s->main_step = step_fade_in;
  menu_entry() = 0;
  b[4] = b[5] = 0;
  menu_timer() = 40;
  sys_s16(86) = -1;
  memset(b + 10, 0, 8);
  bool extended = CS_Option_Work[13] != 0;
  // The count and the table address belong together and have to be set before active_count() is
  // used below.
  modemax = extended ? 8 : 7;
  modetbl = extended ? port_data_addr_mode_sec_tbl : port_data_addr_mode_nml_tbl;
  mode_lever = 0;
  result_flag = 0;
  mode_cursor = 0;
  uint32_t start = active_count();
  for (uint32_t i = 0; i < active_count(); i++) {
    if (active_list()[i] == 0) {
      start = i;
      break;
    }
  }
  mode_enable_sub(0, static_cast<int32_t>(start));

  Palette_Init();
  Texture_Init();
  Work_init_all();
  match_call::Replay_stop();
  menu_call::CS_ConfigSet(0);
  scene_call::CS_PauseInit();
  match_call::mes_window_ini(0);
  menu_call::LoadReqKill();
  menu_call::camera_init(4);
  bg_type = 0;
  flSetRenderState(20, bg_color_tbl[0]);
  match_call::fog_init(0);
  match_call::light_set(0);
  menu_call::load(46);
  menu_call::load(7);
  menu_call::sel_item00_set();
  // The cursor model is placed at the current entry, so this has to come after mode_enable_sub has
  // settled it.
  menu_call::menu_model_set00();
  menu_call::mode_cover_set();
  // The fade lasts 40 frames, the same as the menu timer set above.
  match_call::screen_fade_set(0xFFFFFFFFu, 40, 0);
}

void cs_main_menu02() {
  if (!timer_out(menu_timer())) return;
  if (music_start() != 0) {
    menu_call::sdStreamStopN();
    menu_call::VorqSnd_stream_play(menu_music);
  }
  sys_work()->main_step = step_list;
  sys_work()->root_step = 0;
}

void cs_main_menu03__matched() {
  SYSTEM_WORK* s = sys_work();
  Rnd();
  dc00_mes_disp();
  mode_pad_enable_sub();
  s->body_step = 0;
  if (input_delay() != 0) {
    input_delay()--;
    return;
  }
  // The text flag drops only when the delay is over, so after a sub-menu closes the models stay
  // dimmed until input is taken again.
  submenu_text() = 0;
  uint16_t d = moved_either();
  if (d & menu_directions) {
    input_delay() = 8;
    menu_sound(snd_cursor);
    static const struct {
      uint16_t bit;
      const uint8_t* table;
    } moves[4] = {{menu_up, menu_up_tbl}, {menu_down, menu_down_tbl}, {menu_left, menu_left_tbl},
                  {menu_right, menu_right_tbl}};
    // A diagonal is handled as two moves, the second starting from the entry the first one settled
    // on.
    for (int32_t k = 0; k < 4; k++) {
      if ((d & moves[k].bit) == 0) continue;
      mode_cursor = static_cast<int8_t>(next_in(moves[k].table, mode_cursor));
      mode_enable_sub(k, mode_cursor);
    }
  }
  if (pressed_either() & menu_cancel) {
    s->main_step = step_back;
    menu_timer() = 90;
    menu_sound(snd_cancel);
    return;
  }
  int32_t player = confirming_player();
  if (player == 0) return;
  switch (menu_entry()) {
    case 0:
    case 1:
    case 2:
      open_window(-1);
      // The style is reset before the panels exist, as they compare themselves with it on their
      // first frame.
      play_style() = 0;
      menu_call::menu_model_set01();
      return;
    case 4:
    case 6:
      open_window(1);
      return;
    case 5:
      // Only the first player can open entry 5; a confirm from the second gets the refusal sound.
      if ((Psw[0].sw_new & (menu_ok | menu_start)) == 0) {
        menu_sound(snd_refuse);
        return;
      }
      open_window(0);
      return;
    default:
      start_entry(player);
      return;
  }
}

void cs_main_menu31() {
  SYSTEM_WORK* s = sys_work();
  Rnd();
  dc00_mes_disp();
  if (mode_pad_enable_sub() != 0) {
    s->main_step = step_list;
    input_delay() = 30;
    return;
  }
  s->body_step = 0;
  int32_t entry = menu_entry();
  // During the delay input is skipped, but the window of entries 4 to 6 is drawn already.
  if (input_delay() != 0) {
    input_delay()--;
  } else if (!sub_menu_input(entry)) {
    return;
  }
  if (entry >= 4 && entry <= 6) sub_menu_window();
}

void cs_main_menu04() {
  SYSTEM_WORK* s = sys_work();
  fade_out_at_31(true);
  if (!timer_out(menu_timer())) return;
  uint8_t* b = reinterpret_cast<uint8_t*>(s);
  s->main_mode = 1;
  s->entry_code = 64;
  memset(b + 3, 0, 5);
  s->root_step = 0;
  s->main_step = 0;
  memset(b + 8, 0, 16);
  s->attract39 = 5;
}

void cs_main_menu05() {
  SYSTEM_WORK* s = sys_work();
  // The music fades out for entries 0 to 3 alone.
  fade_out_at_31(menu_entry() < 4);
  if (!timer_out(menu_timer())) return;
  uint8_t* b = reinterpret_cast<uint8_t*>(s);
  s->main_step = step_mode_main;
  // Bytes 2 to 7 are cleared; the step just set lies at byte 1 and survives.
  memset(b + 2, 0, 6);
  music_start() = 0;
  s->joined = menu_players();
  memset(SystemWork + 256, 0, 256);
  switch (menu_entry()) {
    case 0:
      swap_style();
      menu_call::GameEntrance(menu_players());
      return;
    case 1:
      set_continue_word();
      menu_call::GameEntrance(menu_players());
      return;
    case 2:
      swap_style();
      s->no_part = 1;
      set_continue_word();
      menu_call::sdStreamStopN();
      // Passes 3 whichever player confirmed, unlike the other entries.
      menu_call::GameEntrance(3);
      return;
    case 3:
      menu_call::TrainingInit();
      set_continue_word();
      play_style() = 0;
      s->timer_type = 3;
      menu_call::GameEntrance(menu_players());
      return;
    case 5:
      s->flag85 = 0;
      return;
    case 6:
      menu_call::CS_GameConfigSet(0);
      menu_call::Player_work_init(0);
      menu_call::Player_work_init(1);
      menu_call::to_game_init(&player_work[0]);
      menu_call::to_game_init(&player_work[1]);
      return;
    default:
      return;
  }
}

void cs_main_menu06() {
  switch (menu_entry()) {
    // Entries 0 to 3 have no scene here, as the hand-over sent them through GameEntrance.
    case 4:
      menu_call::GrooveEditMain(0);
      return;
    case 5:
      menu_call::NetworkModeMain(0);
      return;
    case 6:
      menu_call::ColorEditModeMain();
      return;
    case 7:
      menu_call::ReplayModeMain(0);
      return;
    case 8:
      menu_call::OptionModeMain(0);
      return;
    default:
      return;
  }
}

void cs_main_menu08() {
  if (!timer_out(menu_timer())) return;
  sys_work()->main_step = step_card;
  menu_call::memory_card_move_init();
}

void cs_main_menu09() {
  // Called again each frame until it gives a value other than 0.
  if (menu_call::memory_card_move(1) == 0) return;
  sys_work()->main_step = step_hand_over;
  // The screen has faded out already. Starting at 2, the timer does not pass 31, so the hand-over
  // starts no second fade.
  menu_timer() = 2;
}

}  // extern "C"
