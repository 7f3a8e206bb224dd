// Replay mode: the mode-select entry that lists the ten replay slots as a scrolling list of
// panels, loads the chosen replay into ReplayWork and starts the game in replay mode. The list,
// its cursor and its question are shared with the replay save and copy screens.
#include <math.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/graphics/screen_work.h"
#include "game/menus/edit/replay_list_panels.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_sys.h"
#include "game/menus/select_items.h"
#include "game/saves/card_screen.h"
#include "game/saves/save_files.h"
#include "game/saves/saves.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace card_call {
port_named<void()> demo_exit_sub{"demo_exit_sub"};
}  // namespace card_call

namespace {

constexpr uint32_t object_list = 5;
constexpr int32_t rows = 3;
constexpr int32_t row_elements = 30;
constexpr int32_t row_faces = 6;
constexpr float row_height = -21.0f;
constexpr uint8_t type_row = 2, type_mark = 8, type_cursor = 1;
constexpr uint8_t look_none = 0, look_full = 1, look_new = 2;
constexpr uint8_t state_stored = 1;
constexpr uint8_t highest_character = 0x2f;
constexpr uint16_t longest_stream = 3417;
constexpr int32_t model_positions = 64;
constexpr int32_t repeat_delay = 8;

enum file_step : uint8_t {
  fs_prepare = 0, fs_list = 1, fs_scene = 2, fs_clear = 3, fs_build = 4, fs_fade_in = 5, fs_show = 6,
  fs_choose = 7, fs_question = 8, fs_load = 9, fs_failed = 10, fs_loaded = 11, fs_start = 12, fs_leave = 13,
};

uint8_t& mode_step() { return sys_work()->scene_step; }  // replay-mode step
uint8_t& screen_step() { return sys_work()->body_step; }  // file-screen step
// The same byte serves as the load step in netfile_screens.cpp, so it may hold a leftover value;
// fs_clear zeroes it before the list is used.
uint8_t& backup_step() { return sys_u8(6); }
int16_t& timer() { return sys_s16(8); }
int16_t& question_open() { return sys_s16(12); }
int16_t& repeat() { return sys_s16(18); }
int16_t& card_missing() { return sys_s16(20); }
uint8_t& access() { return sys_u8(sys_saving); }
uint8_t card_port() { return mc_w[1]; }

const uint8_t* info(int32_t slot) { return ReplayInfo + replay_info_size * slot; }
uint8_t slot_state(int32_t slot) { return slot >= 0 && slot < replay_slots ? info(slot)[9] : 0; }
uint8_t format_of(const uint8_t* head) { return head[8] & 0x0F; }

float f(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }

void fade(uint32_t colour, uint32_t frames, int32_t type) { match_call::screen_fade_set(colour, frames, type); }

// Starts the way out: cs_replay04 counts the timer down and then acts on gr_jump_f. It starts its
// fade when it finds the timer at 31, so 40 or 70 frames give a hold and then a fade, while 1
// leaves at once without one.
void leave(uint8_t jump, int16_t frames) {
  gr_jump_f = jump;
  mode_step() = 4;
  timer() = frames;
  gr_mes_no = 0;
}

// The card port each frame: false (with the card remembered missing) once it has gone.
bool port_present() {
  // The loss is latched: a card put back later does not clear card_missing(), which fs_build
  // resets when the list is built again.
  if (Vms_drive_check_unit2(card_port()) == 0) card_missing() = 1;
  return card_missing() == 0;
}

// The wipe out of step 11 has closed the screen. A wipe out never ends by itself (it holds the
// closed panels until the next scene), so its holding step counts as the end, as a plain fade's
// end does.
bool screen_closed() {
  const SCREEN_WORK* s = screen_work();
  return s->active == 0 || (s->mode == screen_mode_wipe_out && s->step == 2);
}

// Places a slot in its page of three: slot 4 gives row 1 with slot 3 on the top row.
void cursor_on(int32_t slot) {
  gr_data_cnt = static_cast<uint8_t>(slot);
  gr_data_ix = static_cast<uint8_t>(slot % 3);
  gr_data_ptr = static_cast<uint8_t>(slot - slot % 3);
}

int32_t first_stored() {
  for (int32_t n = 0; n < replay_slots; n++) {
    if (slot_state(n) == state_stored) return n;
  }
  return 0;
}

// A replay head from a file: refused (as a failed load) when it holds no replay or a value the
// playback would index tables with lies outside them.
bool head_usable(const uint8_t* h) {
  // Byte 9 is the slot state and the low four bits of byte 8 the format, 0 to 2. Each side has a
  // team size of 1 to 3 at byte 10 + side and its characters from byte 12 + 3 * side. For side 1
  // with size 2, bytes 15 and 16 are checked.
  if (h[9] != state_stored || format_of(h) > 2) return false;
  for (int32_t s = 0; s < 2; s++) {
    uint8_t size = h[10 + s];
    if (size < 1 || size > 3) return false;
    for (int32_t m = 0; m < size; m++) {
      if (h[12 + 3 * s + m] > highest_character) return false;
    }
    if (h[24 + s] > 7) return false;
    uint16_t words;
    memcpy(&words, h + 44 + 2 * s, 2);
    if (words > longest_stream) return false;
  }
  return true;
}

// ---- Objects ----

uint8_t& type_of(WORK* w) { return w->kind[0]; }
// These accessors give general WORK fields a meaning for this screen, and some depend on the
// object type: rtn[0] is the look of a row holder, and kind[2] is a row number, an element kind or
// a face position.
uint8_t& mode_of(WORK* w) { return w->kind[1]; }
uint8_t& element_of(WORK* w) { return w->kind[2]; }  // element kind; the row of a row holder
uint8_t& side_of(WORK* w) { return w->kind[3]; }
uint8_t& member_of(WORK* w) { return w->data138; }
// Signed, so that -1 can mark a holder that has no slot yet; the elements and faces of the row
// then stay unshown.
int8_t& holder_slot(WORK* w) { return reinterpret_cast<int8_t&>(w->count143); }
uint8_t& holder_look(WORK* w) { return w->rtn[0]; }
uint8_t& restart(WORK* w) { return w->rtn[1]; }
uint8_t& row_of(WORK* w) { return w->rtn[2]; }
WORK* holder(WORK* w) { return w->owner != 0 ? work_at(w->owner) : nullptr; }

void colour(WORK* w, float a, float c) {
  w->alpha = a;
  w->rgb[0] = w->rgb[1] = w->rgb[2] = c;
}

const float* model_pos(int32_t index) {
  return table_row(replay_model_pos, model_positions, 3, index, "replay_model_pos");
}

// Returns null when no object can be had, so callers must test it. A negative pos_index skips the
// position table and leaves the position to the caller or the move routine.
WORK* new_object(uint8_t type, int16_t sprite, int32_t pos_index, uint8_t mode) {
  WORK* w = Pull_work(nullptr, object_list, pull_end);
  if (w == nullptr) return nullptr;
  w->move = port_slot_of(&replay_work_move);
  w->model = menu_model_record();
  w->disp_flags = draw_place | draw_colour;
  type_of(w) = type;
  mode_of(w) = mode;
  w->frame_no = sprite;
  if (pos_index >= 0) {
    if (const float* p = model_pos(pos_index)) memcpy(w->pos, p, sizeof w->pos);
  }
  colour(w, 1.0f, 1.0f);
  restart(w) = 1;
  return w;
}

// True (and the object gone) once the screen's objects are to go.
bool killed(WORK* w) {
  // After true the object has been given back, so a move routine must return without touching it
  // again.
  if (gr_kill_w == 0) return false;
  w->shown = 0;
  Push_work(w);
  return true;
}

bool on_cursor_row(WORK* w) { return row_of(w) == gr_data_ix; }
bool deciding(WORK* w) { return gr_dec_timer != 0 && on_cursor_row(w); }

void digit(WORK* w, int16_t base, int32_t value, int32_t divisor) {
  // For slot 9 the number shown is 10: divisor 10 gives (10 / 10) % 10 = 1 and divisor 1 gives 10
  // % 10 = 0, each added to the sprite of digit 0.
  w->frame_no = static_cast<int16_t>(base + (value / divisor) % 10);
}

// What element kind k shows of a full panel: false when it shows nothing.
bool element_sprite(WORK* w, const uint8_t* h, int32_t slot, int16_t base) {
  uint8_t k = element_of(w);
  bool format1 = format_of(h) == 1;
  uint8_t winner = h[18];
  switch (k) {
    case 0: digit(w, base, slot + 1, 10); return true;
    case 1: digit(w, base, slot + 1, 1); return true;
    case 2: case 16: case 17: case 20: return true;
    case 3: return false;
    case 4: case 5: case 6: case 7: {
      uint16_t year;
      memcpy(&year, h, 2);
      static constexpr int32_t div[4] = {1000, 100, 10, 1};
      digit(w, base, year, div[k - 4]);
      return true;
    }
    case 8: case 9: case 10: case 11: case 12: case 13: case 14: case 15:
      // Bytes 2 to 5 each take two elements, tens on the even kind and ones on the odd. Kind 11
      // reads byte 2 + 3 / 2 = 3 and shows its ones.
      digit(w, base, h[2 + (k - 8) / 2], (k & 1) == 0 ? 10 : 1);
      return true;
    case 18: case 19:
      if (format_of(h) > 2) return false;
      // Format 2 takes the first sprite of the group and format 0 the third, so kind 18 shows 4, 5
      // or 6 for formats 2, 1 and 0.
      w->frame_no = static_cast<int16_t>((k == 18 ? 4 : 59) + (2 - format_of(h)));
      return true;
    case 21: case 22:
      w->frame_no = format1 ? 12 : 11;
      w->pos[0] = format1 ? ps2_float_mul(38.01f, f(k - 21)) : f(38 * (k - 21));
      return true;
    case 23:
      // The upper four bits of byte 8 choose the sprite: 2 gives 67, 1 gives 68 and the rest 69.
      // The lower four are the format.
      w->frame_no = h[8] >= 32 && h[8] <= 47 ? 67 : h[8] >= 16 && h[8] <= 31 ? 68 : 69;
      return true;
    case 24: case 25:
      // Bit 0x80 in the winner byte hides both side marks. Otherwise the winning side's mark shows
      // just on the cursor row, while the other side's mark shows on each row.
      if (winner & 0x80) return false;
      if (winner == k - 24) {
        w->frame_no = format1 ? 14 : 13;
        return on_cursor_row(w);
      }
      w->frame_no = format1 ? 71 : 70;
      return true;
    case 26: return winner != 0 && (winner & 0x80) == 0;
    case 27: return winner == 0;
    case 28: case 29: {
      // Byte 19 packs one value per side, side 0 in the low four bits. Values 0 to 5 give sprites
      // 73 to 78 and larger ones 79.
      uint8_t g = k == 28 ? h[19] & 0x0F : h[19] >> 4;
      w->frame_no = static_cast<int16_t>(g <= 5 ? 73 + g : 79);
      return true;
    }
    default: return false;
  }
}

// The face objects' positions: the table's, or position 3 for the one face of format 1.
void face_at(WORK* w, int32_t index) {
  if (index < 0 || index > 3) return;
  // The position is copied afresh from the table before the row offset is added, so calling this
  // each frame does not let the offset pile up.
  memcpy(w->pos, replay_face_pos + 3 * index, sizeof w->pos);
  w->pos[1] = ps2_float_add(w->pos[1], ps2_float_mul(row_height, f(row_of(w))));
}

}  // namespace

extern "C" {

// ---- Replay mode ----

void ReplayModeMain(int32_t) {
  // The step runs before the objects move, so a cursor move, a decision or gr_kill_w set by the
  // step reaches the objects in the same frame.
  port_table_call<void()>(cs_replay_jmp__57, mode_step(), "cs_replay_jmp__57");
  Work_move(5);
  Work_move(3);
  gr_mes_disp();
  GameTransSet(port_slot_of(menu_call::draw_dm23.fn));
}

void cs_replay00() {
  if (LoadBusyCheck() != 0) return;
  cs_replay00_sub();
  mode_step() = 2;
  screen_step() = fs_prepare;
  nt_f = 0;
}

// Unlike cs_replay00, this leaves the file-screen step as it is and runs it at once, so the screen
// goes on from where that step stands.
void cs_replay01() {
  if (LoadBusyCheck() != 0) return;
  cs_replay00_sub();
  mode_step() = 2;
  cs_replay02();
}

void cs_replay02() {
  switch (screen_step()) {
    case fs_prepare:
      gr_dec_timer = 0;
      nt_f = 0;
      gr_mes_no = 0;
      memory_card_move_init();
      read_rno = 0;
      gr_not_found = 0;
      screen_step() = fs_list;
      break;
    case fs_list:
      if (memory_card_move(mc_class_replay) == 0) break;
      if (mc_w[3] & 0x80)
        leave(1, 1);
      else
        screen_step() = fs_scene;
      break;
    case fs_scene:
      if (LoadBusyCheck() != 0) break;
      cs_replay00_sub();
      screen_step() = fs_clear;
      break;
    case fs_clear:
      vms_routine[0] = 0;
      backup_step() = 0;
      // cs_replay04 leaves this flag set to remove the old objects. It must be down before
      // fs_build, or the new ones would be given back on their first move.
      gr_kill_w = 0;
      screen_step() = fs_build;
      break;
    case fs_build:
      gr_vm_data_set(0);
      gr_data_cnt = 0;
      card_missing() = 0;
      question_open() = 0;
      menu_call::sel_item00_set();
      replay_set00(0);
      timer() = 32;
      fade(0xFFFFFFFFu, 30, 0);
      screen_step() = fs_fade_in;
      break;
    case fs_fade_in:
      // Called for its latch alone: a card lost during the fade is acted on once the timer has run
      // down.
      port_present();
      if (timer() > 0) timer()--;
      if (timer() > 0) break;
      if (card_missing() != 0) {
        screen_step() = fs_leave;
        break;
      }
      cursor_on(first_stored());
      replay_set02();
      screen_step() = fs_show;
      break;
    case fs_show:
      gr_mes_on = 1;
      screen_step() = fs_choose;
      break;
    case fs_choose:
      gr_mes_no = 2;
      if (!port_present()) {
        screen_step() = fs_leave;
      } else if (shot_ng_ck() != 0) {
        // With saves in host files the list would only be read again: cancel ends replay mode.
        if (port_save_card_flow() != 0)
          screen_step() = fs_leave;
        else
          leave(1, 40);
      } else if (gr_data_sel() != 0) {
        screen_step() = fs_question;
        replay_set01(0);
        // The decrement at the end of this function takes it to 19 in this same call. While it is
        // non-zero the marks from replay_set01() live and the cursor row is drawn in its decision
        // colours.
        gr_dec_timer = 20;
      }
      break;
    case fs_question: {
      if (!port_present()) {
        screen_step() = fs_leave;
        break;
      }
      int32_t r = gr_decision_sub(2);
      if (r < 0) screen_step() = fs_choose;
      if (r > 0) screen_step() = fs_load;
      break;
    }
    case fs_load: {
      int32_t r = gr_load_func();
      // A missing card has already called leave(), which moved the mode step to 4. The test keeps
      // that exit from being replaced by the failed-load screen.
      if (r < 0 && mode_step() == 2 && screen_step() == fs_load) screen_step() = fs_failed;
      if (r > 0) {
        gr_mes_no = 3;
        timer() = 180;
        screen_step() = fs_loaded;
      }
      break;
    }
    case fs_failed:
      if (shot_ok_ck() != 0 || shot_ng_ck() != 0) {
        screen_step() = fs_choose;
        gr_mes_no = 0;
      }
      break;
    case fs_loaded:
      if (--timer() <= 0 || (pads_pressed() & pad_any_button) != 0) {
        fade(0, 40, 6);
        screen_step() = fs_start;
      }
      break;
    case fs_start:
      if (!screen_closed()) break;
      mode_step() = 4;
      sys_work()->no_part = 1;
      sys_s16(62) = 256;
      menu_call::GameEntrance(3);
      break;
    case fs_leave: leave(5, 40); break;
    default: break;
  }
  if (gr_dec_timer != 0) gr_dec_timer--;
}

void cs_replay03() {}

void cs_replay04() {
  if (timer() == 31) {
    fade(0xFFFFFFFFu, 30, 1);
    gr_mes_on = 0;
  }
  if (--timer() > 0) return;
  gr_kill_w = 1;
  gr_mes_no = 0;
  // Jump 4 or 5 reopens the file screen, 3 resets, and lower values leave for the replay result if
  // result_flag is set, otherwise through demo_exit_sub().
  if (gr_jump_f == 4 || gr_jump_f == 5) {
    mode_step() = 2;
    screen_step() = fs_prepare;
  } else if (gr_jump_f == 3) {
    CS_SoftReset();
  } else if (gr_jump_f < 3) {
    if (result_flag != 0) {
      ToReplayResult();
      result_flag = 0;
      sys_work()->entry_code = 96;
    } else {
      card_call::demo_exit_sub();
    }
  }
}

// ---- The list ----

int32_t gr_data_sel() {
  // The repeat delay also holds back the accept button, so a decision cannot fall within 8 calls
  // of a cursor move.
  if (repeat() != 0) {
    repeat()--;
    return 0;
  }
  uint16_t sw = op_swdata();
  int32_t panels = gr_panel_num;
  if ((sw & (menu_up | menu_down)) == 0) return shot_ok_ck();
  if (panels <= 0) return 0;
  bool wrap = panels > 3;
  int32_t step = (sw & menu_up) ? -1 : 1;
  int32_t from = gr_data_cnt;
  int32_t n = from;
  int32_t found = from;
  // Looks for the next slot with a non-zero state, passing over empty ones. It wraps round when
  // there are more than three panels and stops at the ends otherwise. If no other slot is found,
  // found stays at from and the cursor does not move.
  for (int32_t tries = 0; tries < panels; tries++) {
    n += step;
    if (wrap) {
      n = (n + panels) % panels;
    } else if (n < 0 || n >= panels) {
      break;
    }
    if (slot_state(n) != 0) {
      found = n;
      break;
    }
  }
  if (found == from) return 0;
  int32_t moved = step < 0 ? (from - found + panels) % panels : (found - from + panels) % panels;
  // The row moves by the distance travelled and is held within 0 to 2 by scrolling. With 10
  // panels, going down from slot 0 on row 0 to slot 4 gives row 4, so the row becomes 2 and the
  // top slot 2. Going up from slot 0 to slot 9 gives row -1, so the row stays 0 and the top slot
  // becomes 9.
  int32_t row = gr_data_ix + step * moved;
  if (row < 0) {
    gr_data_ix = 0;
    gr_data_ptr = static_cast<uint8_t>(found);
  } else if (row > 2) {
    gr_data_ix = 2;
    gr_data_ptr = static_cast<uint8_t>((found - 2 + panels) % panels);
  } else {
    gr_data_ix = static_cast<uint8_t>(row);
  }
  gr_data_cnt = static_cast<uint8_t>(found);
  cs_snd_cur(0);
  repeat() = repeat_delay;
  return 0;
}

int32_t gr_decision_sub(int32_t question) {
  // The first call of a question sets its default, yes for question 2 and no for the others, and
  // drops any repeat delay left from the list. Each answer clears question_open(), so the next
  // question starts fresh.
  if (question_open() == 0) {
    question_open() = 1;
    gr_yn_f = question == 2 ? 0 : 1;
    repeat() = 0;
    gr_mes_no = 0;
  }
  yn_disp();
  if (question >= 0 && question < 4) {
    if (const char* t = game_text(menu_dec_tbl[question])) {
      // Centres the text on x 320 at 10 units a character, with the length rounded down to even:
      // 21 characters count as 20 and start at 220.
      gfDisp_yu(static_cast<float>(320 - 5 * static_cast<int32_t>(strlen(t) & ~1u)), 0, 366.0f, t);
    }
  }
  if (repeat() != 0) {
    repeat()--;
    return 0;
  }
  uint16_t side = op_swdata() & (menu_left | menu_right);
  // Left and right held together match neither value and are ignored; either one alone flips the
  // choice.
  if (side == menu_left || side == menu_right) {
    gr_yn_f = gr_yn_f == 0 ? 1 : 0;
    cs_snd_cur(0);
    repeat() = repeat_delay;
    return 0;
  }
  if (shot_ok_ck() != 0) {
    question_open() = 0;
    return gr_yn_f == 0 ? 1 : -1;
  }
  if (shot_ng_ck() != 0) {
    question_open() = 0;
    return -1;
  }
  return 0;
}

// Called each frame: 0 while busy, 1 with a usable replay in ReplayWork, -1 on failure. Backup
// step 0 restarts the card routine, 1 waits for the drive check, and 2 polls the load. A card
// found gone in step 1 returns 0 too, but has set fs_leave.
int32_t gr_load_func() {
  gr_mes_no = card_port() < 2 ? 14 : 19;
  if (backup_step() == 0) {
    backup_step() = 1;
    vms_routine[0] = 0;
  }
  if (backup_step() == 1) {
    int32_t r = Vms_drive_check_unit2(card_port());
    if (r == 1) {
      access() = 1;
      backup_step() = 2;
    } else if (r == 0) {
      backup_step() = 0;
      screen_step() = fs_leave;
    }
    return 0;
  }
  int32_t r = bupLoadReplay(card_port(), gr_data_cnt);
  if (r == bup_busy) return 0;
  // Cleared before the result is looked at, so a later attempt starts with a new drive check
  // whichever way this one ended.
  access() = 0;
  backup_step() = 0;
  if (r == bup_done && head_usable(ReplayWork)) return 1;
  // A file that reads whole but holds no replay the playback can use is kept aside and said, as a
  // cut one is.
  if (r == bup_done && port_save_card_flow() == 0 && gr_data_cnt < replay_slots)
    port_save_keep_refused(kind_replay + gr_data_cnt, "refused head");
  if (r == bup_no_card) {
    leave(1, 70);
    return -1;
  }
  gr_mes_no = 10;
  return -1;
}

// ---- Objects ----

void replay_set00(int32_t mode) {
  uint8_t m = static_cast<uint8_t>(mode);
  for (int32_t i = 0; i < 10; i++) {
    // Each table entry is four bytes: sprite, object type, position index and element kind.
    const uint8_t* e = dc11_model_tbl0 + 4 * i;
    WORK* w = new_object(e[1], e[0], e[2], m);
    if (w != nullptr) element_of(w) = e[3];
  }
  for (int32_t j = 0; j < rows; j++) {
    // The holder is made before its 30 elements and 6 faces because they store its address as
    // their owner. It has no sprite of its own and carries the slot and look that they read.
    WORK* h = new_object(type_row, 0, -1, m);
    if (h == nullptr) return;
    element_of(h) = static_cast<uint8_t>(j);
    row_of(h) = static_cast<uint8_t>(j);
    holder_slot(h) = -1;
    for (int32_t i = 0; i < row_elements; i++) {
      const uint8_t* e = dc11_model_tbl1 + 4 * (row_elements * j + i);
      WORK* w = new_object(e[1], e[0], e[2], m);
      if (w == nullptr) return;
      w->owner = port_addr(h);
      element_of(w) = e[3];
      row_of(w) = static_cast<uint8_t>(j);
      w->pos[1] = ps2_float_add(w->pos[1], ps2_float_mul(row_height, f(j)));
      w->speed_x = e[0];  // the element's base sprite (its digit 0)
    }
    for (int32_t i = 0; i < row_faces; i++) {
      const uint8_t* e = dc11_model_tbl2 + 4 * (row_faces * j + i);
      WORK* w = new_object(e[1], e[0], -1, m);
      if (w == nullptr) return;
      w->owner = port_addr(h);
      row_of(w) = static_cast<uint8_t>(j);
      element_of(w) = e[2];  // face position
      side_of(w) = static_cast<uint8_t>(i / 3);
      member_of(w) = static_cast<uint8_t>(i % 3);
      face_at(w, e[2]);
      w->disp_flags |= draw_uv;
    }
  }
}

void replay_set01(int32_t mode) {
  const uint8_t* h = info(gr_data_cnt);
  bool format1 = format_of(h) == 1;
  for (int32_t i = 0; i < 2; i++) {
    WORK* w = new_object(type_mark, format1 ? 14 : 13, -1, static_cast<uint8_t>(mode));
    if (w == nullptr) return;
    row_of(w) = gr_data_ix;
    // The same x positions as element kinds 21 and 22, so the two marks fall on those elements.
    w->pos[0] = format1 ? ps2_float_mul(38.01f, f(i)) : f(38 * i);
    w->pos[1] = ps2_float_mul(row_height, f(gr_data_ix));
  }
}

void replay_set02() { new_object(type_cursor, 15, -1, 0); }

void replay_work_move(WORK* w) {
  port_table_call<void(WORK*)>(replay_work_move_jp__501, type_of(w), "replay_work_move_jp__501", w);
}

void gr_move0000(WORK* w) {
  if (killed(w)) return;
  w->shown = 1;
}

void gr_move0001(WORK* w) {
  if (killed(w)) return;
  w->shown = 1;
  // The cursor object follows gr_data_ix each frame, so moving the cursor needs no call to this
  // object.
  w->pos[1] = ps2_float_mul(row_height, f(gr_data_ix));
  colour(w, 1.0f, gr_dec_timer != 0 ? 1.0f : 0.784f);
}

void gr_move0002(WORK* w) {
  if (killed(w)) return;
  int32_t panels = gr_panel_num;
  int32_t slot = gr_data_ptr + row_of(w);
  // The rows wrap with the list: with 10 panels and top slot 9, rows 0, 1 and 2 show slots 9, 0
  // and 1. With three panels or fewer the list does not scroll.
  if (panels > 3) slot %= panels;
  holder_slot(w) = static_cast<int8_t>(slot);
  uint8_t state = slot_state(slot);
  holder_look(w) = state < sizeof order_tbl ? order_tbl[state] : look_none;
}

void gr_move0003(WORK* w) {
  if (killed(w)) return;
  WORK* h = holder(w);
  uint8_t look = h != nullptr ? holder_look(h) : look_none;
  int32_t slot = h != nullptr ? holder_slot(h) : -1;
  uint8_t k = element_of(w);
  bool shown = false;
  if (look == look_full && slot >= 0 && slot < replay_slots) {
    shown = element_sprite(w, info(slot), slot, static_cast<int16_t>(w->speed_x));
  } else if (look == look_new && slot >= 0) {
    shown = k == 0 || k == 1 || k == 3 || k == 20;
    if (k == 0) digit(w, static_cast<int16_t>(w->speed_x), slot + 1, 10);
    if (k == 1) digit(w, static_cast<int16_t>(w->speed_x), slot + 1, 1);
  }
  w->shown = shown ? 1 : 0;
  if (!shown) return;
  bool lit = slot_state(slot) != 0 && on_cursor_row(w);
  // The side marks get their pulsing from gr_col_set33(). During a decision on this row, the mark
  // of the side that did not win is darkened to 0.3 afterwards, so this has to follow that call.
  if (k == 24 || k == 25) {
    gr_col_set33(w);
    if (deciding(w) && !(info(slot)[18] == k - 24)) colour(w, 1.0f, 0.3f);
  } else if ((k == 26 || k == 27) && deciding(w)) {
    colour(w, 1.0f, 0.3f);
  } else {
    colour(w, 1.0f, lit ? 1.0f : 0.6f);
  }
}

void gr_move0004(WORK* w) { killed(w); }

void gr_move0005(WORK* w) {
  if (killed(w)) return;
  // The arrows appear just when there are more panels than the three rows can hold.
  if (gr_panel_num > 3) {
    arrow_flash_move(w, 0);
  } else {
    w->shown = 0;
  }
}

void gr_move0006(WORK* w) {
  if (killed(w)) return;
  WORK* h = holder(w);
  int32_t slot = h != nullptr ? holder_slot(h) : -1;
  if (h == nullptr || holder_look(h) != look_full || slot < 0 || slot >= replay_slots) {
    w->shown = 0;
    return;
  }
  const uint8_t* e = info(slot);
  int32_t s = side_of(w) & 1;
  int32_t m = member_of(w);
  // Put back each frame because gr_face_hide() and the format 1 case overwrite the position.
  face_at(w, element_of(w));
  switch (format_of(e)) {
    case 2: gr_face_rewrite(w, e[12 + 3 * s + m]); return;
    case 1:
      // Format 1 has one character per side, so the middle face object shows it at position 3 and
      // the other two are not shown.
      if (m != 1) {
        w->shown = 0;
        return;
      }
      face_at(w, 3);
      gr_face_rewrite(w, e[12 + 3 * s]);
      return;
    case 0: {
      uint8_t size = e[10 + s];
      if (size == 3) {
        gr_face_rewrite(w, e[12 + 3 * s + m]);
      } else if (size == 2) {
        // A team of two is set to the right: object 0 gets the blank sprite, and objects 1 and 2
        // show characters 0 and 1. A team of one uses object 1, with blanks on both sides.
        if (m == 0)
          gr_face_hide(w, 0);
        else
          gr_face_rewrite(w, e[12 + 3 * s + m - 1]);
      } else if (size == 1) {
        if (m == 1)
          gr_face_rewrite(w, e[12 + 3 * s]);
        else
          gr_face_hide(w, m == 0 ? 0 : 1);
      } else {
        w->shown = 0;
      }
      return;
    }
    default: w->shown = 0; return;
  }
}

void gr_move0007(WORK* w) { killed(w); }

void gr_move0008(WORK* w) {
  // The marks end with the decision countdown, even when the screen itself stays.
  if (gr_dec_timer == 0) {
    w->shown = 0;
    Push_work(w);
    return;
  }
  if (killed(w)) return;
  w->shown = 1;
}

void gr_col_set33(WORK* w) {
  WORK* h = holder(w);
  int32_t slot = h != nullptr ? holder_slot(h) : -1;
  if (on_cursor_row(w) && slot_state(slot) != 0) {
    // On reaching the cursor row the mark starts at full brightness instead of at a leftover phase
    // of the pulse. The branch for other rows arms this again.
    if (restart(w) != 0) {
      colour(w, 1.0f, 1.0f);
      w->timer1 = 1;
      restart(w) = 0;
      return;
    }
    int32_t n = w->timer1 + 1;
    if (n > 30) n = 0;
    w->timer1 = static_cast<int16_t>(n);
    // The counter runs 0 to 30 at 6 degrees a step, half a sine wave: alpha is 0 at 0, 1 at 15 (90
    // degrees) and about 0 again at 30, where it wraps.
    float radians = ps2_float_mul(f(6 * n), 0.017453292f);
    w->alpha = sinf(radians);
    return;
  }
  w->alpha = 1.0f;
  w->rgb[0] = w->rgb[1] = w->rgb[2] = 0.6f;
  restart(w) = 1;
}

// Despite its name the object stays shown: it takes sprite 58 in place of a face. face_hide_x is
// indexed by 2 * side + which, giving an x for each of the two blanks of a side.
void gr_face_hide(WORK* w, int32_t which) {
  w->shown = 1;
  w->frame_no = 58;
  w->pos[0] = face_hide_x[(2 * (side_of(w) & 1) + (which & 1)) & 3];
  w->pos[1] = ps2_float_mul(row_height, f(row_of(w)));
  w->tex_scroll[0] = w->tex_scroll[1] = 0.0f;
}

void gr_face_rewrite(WORK* w, int32_t c) {
  if (c < 0 || c > highest_character) {
    gr_face_hide(w, member_of(w) == 2 ? 1 : 0);
    return;
  }
  w->shown = 1;
  // Each side of a row has three sprites, each holding 16 faces in a 4 by 4 grid. Character 47 on
  // side 1 of row 2 gives 40 + 12 + 3 + 2 = 57, with both scrolls at 3 / 4 = 0.75. A higher
  // character would run into the next sprites, hence the range check above.
  w->frame_no = static_cast<int16_t>(40 + 6 * row_of(w) + 3 * (side_of(w) & 1) + c / 16);
  w->tex_scroll[0] = ps2_float_div(f(c % 4), 4.0f);
  w->tex_scroll[1] = ps2_float_div(f((c / 4) % 4), 4.0f);
}

}  // extern "C"
