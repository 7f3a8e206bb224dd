// The groove edit scene: its set-up, the main menu and the slot menu, the save and load modes and
// the way out, which asks about unsaved changes in card flow and saves them silently in file flow.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/flow/player_side_calls.h"
#include "game/graphics/fl_render_state.h"
#include "game/menus/groove_edit/groove_edit.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_exit.h"
#include "game/menus/select/select_calls.h"
#include "port/runtime/load_queue.h"
#include "port/runtime/table_call.h"

namespace {

constexpr uint32_t fade_colour = 0xFFFFFFFFu;  // the steps pass -1
constexpr int32_t fade_in = 0, fade_out = 1;
constexpr int32_t menu_items = 4;
constexpr uint8_t item_exit = 3;
constexpr uint8_t item_save = 1;
constexpr int16_t repeat_delay = 8;
constexpr int32_t card_load_edits = 0x60, card_save_edits = 0x61;
constexpr uint32_t records_bytes = 2 * sizeof(GROOVE_EDIT);

// The values index groove_main_jp__75 in GrooveEditMain, so their order must stay that of the
// table.
enum : uint8_t {
  step_start = 0,
  step_menu = 1,
  step_mode = 2,
  step_way_out = 3,
  step_pause = 4,
  step_leave = 5,
};

bool load_idle() { return load_w.busy == 0; }

void fade(uint32_t frames, int32_t direction) { ge_call::screen_fade_set(fade_colour, frames, direction); }

// A wait ends in the frame in which the timer, before its decrement, is 1 or less.
bool wait_ends(int16_t& t) { return t-- <= 1; }

// One copy covers both records. buffers_changed compares against it, so it is renewed only where
// the records and the saved data agree again.
void take_records_copy() { memcpy(gr_diff_w, CS_Groove_Work, records_bytes); }

bool within_limit(int32_t s) { return ge_money[s] <= ge_points_limit; }

// Up and down of the menus, 8 frames apart: both present step both ways.
int32_t vertical_step() {
  uint16_t d = op_swdata();
  if ((d & (menu_up | menu_down)) == 0) return 0x100;
  ge_timer() = repeat_delay;
  cs_snd_cur(0);
  int32_t n = 0;
  if (d & menu_up) n--;
  if (d & menu_down) n++;
  return n;
}

// With two answers, left and right both toggle: 0 - 1 = -1 and -1 & 1 = 1, while 1 + 1 = 2 and 2 &
// 1 = 0. Both held leaves the answer as it was.
void switch_answer(bool with_sound) {
  uint16_t d = op_swdata();
  if ((d & (menu_left | menu_right)) == 0) return;
  if (with_sound) cs_snd_cur(0);
  int32_t a = ge_yn_f;
  if (d & menu_left) a--;
  if (d & menu_right) a++;
  ge_yn_f = static_cast<uint8_t>(a & 1);
}

// Cancel does not leave the menu, it only puts the cursor on the exit item, silently if it is
// there already. Buttons are read before the repeat delay, so they also work while the delay runs.
void main_menu() {
  if (ge_call::shot_ng_ck_no_snd() != 0) {
    if (ge_menu_cursor() != item_exit) {
      VorqSnd_cm_sd_Req(snd_cancel, snd_centre);
      ge_menu_cursor() = item_exit;
    }
    return;
  }
  if (shot_ok_ck() != 0) {
    if (ge_menu_cursor() < item_exit) {
      gr_menu_set01();
      ge_timer() = repeat_delay;
      ge_sub_step() = 3;
    } else {
      // The exit needs no slot, so it skips the slot menu; with the timer at 1 the wait of
      // sub-step 8 ends on its first call.
      ge_sub_step() = 8;
      ge_timer() = 1;
    }
    return;
  }
  if (ge_timer() != 0) {
    ge_timer()--;
    return;
  }
  int32_t n = vertical_step();
  if (n == 0x100) return;
  // Adding menu_items keeps the sum from going negative: from 0 upwards, (0 - 1 + 4) % 4 = 3.
  ge_menu_cursor() = static_cast<uint8_t>((ge_menu_cursor() + n + menu_items) % menu_items);
}

void slot_menu() {
  if (shot_ng_ck() != 0) {
    ge_sub_step() = 2;
    return;
  }
  if (shot_ok_ck() != 0) {
    // The cursor still holds the item picked in the main menu. Only saving has conditions: both
    // slots must be within the limit, not just the chosen one, unless the option lifts it.
    if (ge_menu_cursor() != item_save) {
      ge_sub_step() = 6;
    } else if ((within_limit(0) && within_limit(1)) || CS_Option_Work[ge_option_limit_lifted] != 0) {
      if (ge_slot() == ge_edited_slot()) {
        ge_sub_step() = 6;
      } else {
        // Answer 1 goes back to the main menu and is preset, so writing the edited groove into the
        // other slot takes a deliberate switch to 0.
        ge_yn_f = 1;
        ge_sub_step() = 4;
      }
    } else {
      ge_sub_step() = 5;
    }
    return;
  }
  if (ge_timer() != 0) {
    ge_timer()--;
    return;
  }
  int32_t n = vertical_step();
  if (n == 0x100) return;
  mc_id = (mc_id + n) & 1;
}

void other_slot_question() {
  if (shot_ok_ck() != 0) {
    ge_sub_step() = ge_yn_f == 1 ? 2 : 6;
  } else if (ge_call::shot_ng_ck_no_snd() != 0) {
    VorqSnd_cm_sd_Req(snd_cancel, snd_centre);
    ge_sub_step() = 2;
  } else {
    switch_answer(true);
  }
  ge_warning_disp(ge_warning_mes_tbl[3]);
  yes_no_disp_yu(ge_yn_f, 292);
}

void over_limit_warning() {
  if (ge_call::shot_ok_ck_no_snd() != 0 || ge_call::shot_ng_ck_no_snd() != 0) {
    VorqSnd_cm_sd_Req(snd_cancel, snd_centre);
    ge_sub_step() = 2;
  }
  ge_warning_disp(ge_warning_mes_tbl[1]);
}

// Both slots' gauges and switches against the copy taken at the start; points are not compared.
bool buffers_changed() {
  // The buffers hold the record's bytes XOR 1, so a record byte of 1 matches a buffer byte of 0.
  // The gauge is signed in ge_gauge, hence the cast: -1 has to equal a stored 255.
  for (int32_t s = 0; s < ge_records; s++) {
    const GROOVE_EDIT* d = groove_diff(s);
    if (static_cast<uint8_t>(ge_gauge[s]) != d->gauge) return true;
    for (int32_t i = 0; i < ge_page2_items; i++) {
      if (ge_page2_buffer(s)[i] != (d->page2[i] ^ 1)) return true;
    }
    for (int32_t i = 0; i < ge_page3_items; i++) {
      if (ge_page3_buffer(s)[i] != (d->page3[i] ^ 1)) return true;
    }
  }
  return false;
}

void store_both_slots() {
  restore_gr_sub(0, 0);
  restore_gr_sub(1, 1);
}

// The end of a save or load: the scene is rebuilt and the menu starts again.
void mode_rebuild() {
  // Sub-step 2 queues the loads and 3 waits until they are done; going back to the menu at
  // sub-step 0 then brings the fade in. Both modes come here after success and after failure.
  if (ge_sub_step() == 2) {
    ge_sub_step() = 3;
    groove_edit00_sub();
  } else if (ge_sub_step() == 3 && load_idle()) {
    ge_step() = step_menu;
    ge_sub_step() = 0;
    ge_fire = 0;
  }
}

// The order matters: copy_gr_sub also writes limit_lifted into the record, and the comparison copy
// has to be taken after that. Afterwards the slot counts as unchanged.
void slot_reloaded(int32_t k) {
  copy_gr_sub(k);
  memcpy(groove_diff(k), groove_record(k), sizeof(GROOVE_EDIT));
}

// Read as signed, so a byte from 128 to 255 is negative and falls on the failure side of the
// callers' tests against 0.
int8_t card_result() { return static_cast<int8_t>(mc_w[3]); }

}  // namespace

namespace ge_call {
port_routine<void(uint32_t, uint32_t, int32_t)> screen_fade_set{::screen_fade_set, ::screen_fade_set};
port_routine<uint32_t()> sel_item00_set{::sel_item00_set, ::sel_item00_set};
port_routine<void()> memory_card_move_init{::memory_card_move_init, ::memory_card_move_init};
port_routine<int32_t(int32_t)> memory_card_move{::memory_card_move, ::memory_card_move};
port_direct<int32_t(int32_t), ::port_save_file_write> port_save_file_write;
port_direct<int32_t(), ::port_save_card_flow> port_save_card_flow;
port_named<int32_t()> shot_ok_ck_no_snd{"shot_ok_ck_no_snd"};
port_named<int32_t()> shot_ng_ck_no_snd{"shot_ng_ck_no_snd"};
port_named<int32_t(WORK*)> op_dead_check{"op_dead_check"};
port_named<int32_t(WORK*)> edit_dead_check{"edit_dead_check"};
port_named<void(WORK*)> op_item_flash_sub{"op_item_flash_sub"};
port_named<void(WORK*, int32_t)> arrow_flash_move2{"arrow_flash_move2"};
port_named<int32_t(uint32_t, int32_t, int32_t, int32_t)> stg_mdlmove_calc{"stg_mdlmove_calc"};
port_named<void(float*, float*, float*, int32_t)> dm09_sp_calc_us{"dm09_sp_calc_us"};
}  // namespace ge_call

extern "C" {

// The step runs first, then the objects of lists 5 and 3 move, so objects a step creates in those
// lists can move in the same frame.
void GrooveEditMain(int32_t a) {
  port_table_call<void(int32_t)>(groove_main_jp__75, sizeof groove_main_jp__75 / 4, ge_step(), "groove_main_jp__75", a);
  Work_move(5);
  Work_move(3);
  GameTransSet(port_slot_of(menu_call::draw_dm23.fn));
}

// Old load requests are dropped before the two new ones are queued. The edit buffers are not
// filled here: groove_edit00 does that afterwards, and mode_rebuild relies on them staying as they
// are.
void groove_edit00_sub() {
  sel_call::Palette_Init();
  sel_call::Texture_Init();
  sel_call::Work_init_all();
  sel_call::LoadReqKill();
  sel_call::camera_init(3);
  bg_type = 0;
  flSetRenderState(20, bg_color_tbl[0]);
  side_call::fog_init(0);
  side_call::light_set(0);
  match_call::mes_window_ini(0);
  sel_call::load(50);
  sel_call::load(7);
}

void groove_edit00(int32_t) {
  if (!load_idle()) return;
  ge_step() = step_menu;
  ge_sub_step() = 0;
  ge_menu_cursor() = 0;
  mc_id = 0;
  ge_edited_slot() = 0;
  ge_fire = 0;
  groove_edit00_sub();
  ge_buyable = 1;
  copy_gr_sub(0);
  copy_gr_sub(1);
  // Taken after both copy_gr_sub calls, since those set limit_lifted in the records.
  take_records_copy();
}

void groove_edit01(int32_t) {
  switch (ge_sub_step()) {
    case 0:
      ge_timer() = 30;
      ge_sub_step() = 1;
      fade(30, fade_in);
      ge_page_closing() = 0;
      gr_menu_set00();
      return;
    case 1:
      if (!wait_ends(ge_timer())) return;
      // wait_ends decrements even on its last call, and main_menu takes a timer other than 0 as a
      // running repeat delay.
      ge_timer() = 0;
      ge_sub_step() = 2;
      main_menu();
      return;
    case 2: main_menu(); return;
    case 3: slot_menu(); return;
    case 4: other_slot_question(); return;
    case 5: over_limit_warning(); return;
    case 6:
      // One frame longer than the fade, so the mode starts only after the fade's 20 frames.
      ge_timer() = 21;
      ge_sub_step() = 7;
      fade(20, fade_out);
      return;
    case 7:
      if (!wait_ends(ge_timer())) return;
      ge_step() = step_mode;
      ge_page_closing() = 1;
      // At 0 the editor's build_wait builds the first page at once instead of counting down.
      ge_editor_timer() = 0;
      ge_sub_step() = 0;
      return;
    case 8:
      if (!wait_ends(ge_timer())) return;
      ge_step() = step_way_out;
      ge_sub_step() = 0;
      return;
    default: return;
  }
}

void groove_edit02(int32_t a) {
  port_table_call<void(int32_t)>(groove_mode_jp__190, sizeof groove_mode_jp__190 / 4, ge_menu_cursor(),
                                 "groove_mode_jp__190", a);
}

// In file flow only sub-step 1, the question, is replaced by a silent write; sub-steps 0 and 2 are
// shared with card flow. The way out goes on even if the write fails.
void groove_edit03(int32_t) {
  if (ge_call::port_save_card_flow() != 0 || ge_sub_step() != 1) {
    groove_edit03__matched();
    return;
  }
  store_both_slots();
  // A failed write keeps the old copy, so the next way out still sees the changes as unsaved.
  if (ge_call::port_save_file_write(0) >= 0) take_records_copy();
  ge_sub_step() = 2;
}

void groove_edit03__matched() {
  switch (ge_sub_step()) {
    case 0:
      if (buffers_changed()) {
        ge_sub_step() = 1;
        ge_yn_f = 1;
      } else {
        ge_sub_step() = 2;
      }
      return;
    case 1:
      nfSetSize(1.0f);
      if (shot_ok_ck() != 0) {
        if (ge_yn_f != 0) {
          // Answer 1 returns to the menu. The screen has not been faded yet, so the menu resumes
          // without its fade in.
          ge_step() = step_menu;
          ge_timer() = 0;
        }
        // One value serves both answers: in step_menu sub-step 2 is the running main menu, in
        // step_way_out it starts the pause.
        ge_sub_step() = 2;
      } else {
        switch_answer(false);
      }
      yes_no_disp_yu(ge_yn_f, 298);
      ge_warning_disp(ge_warning_mes_tbl[2]);
      return;
    case 2:
      ge_step() = step_pause;
      ge_sub_step() = 0;
      ge_timer() = 60;
      return;
    default: return;
  }
}

void groove_edit04(int32_t) {
  // Entered at 60, the timer reaches 31 on the 30th call; the fade starts and the decrement below
  // leaves 30 for groove_edit05, whose wait ends 30 calls later. A start below 31 would never meet
  // this test.
  if (ge_timer() == 31) {
    fade(30, fade_out);
    ge_step() = step_leave;
  }
  ge_timer()--;
}

void groove_edit05(int32_t) {
  if (!wait_ends(ge_timer())) return;
  sys_u8(1) = 0;
  sel_call::Work_chain_init(5);
  // The records receive both buffers on every exit, whatever was answered to the question about
  // unsaved changes.
  store_both_slots();
  demo_exit_sub();
}

void mode_save(int32_t) {
  int32_t k = ge_slot();
  switch (ge_sub_step()) {
    case 0:
      ge_sub_step() = 1;
      // Slots 2 and 3 back up the page buffers of slots 0 and 1 until the card's result is known.
      // With slot 0 edited and slot 1 chosen, buffer 1 goes to 3 and record 1 is filled from
      // buffer 0; success rereads buffer 1 from record 1, failure brings buffer 3 back.
      copy_buff_to_buff(k, k + 2);
      // The groove last opened in the editor is what goes into the chosen slot.
      restore_gr_sub(ge_edited_slot() & 1, k);
      ge_call::memory_card_move_init();
      return;
    case 1:
      // Called once a frame until it answers something other than 0; only then is the result read.
      if (ge_call::memory_card_move(card_save_edits) == 0) return;
      ge_sub_step() = 2;
      if (card_result() <= 0) {
        copy_buff_to_buff(k + 2, k);
      } else {
        slot_reloaded(k);
      }
      return;
    default: mode_rebuild(); return;
  }
}

void mode_load(int32_t) {
  int32_t k = ge_slot();
  switch (ge_sub_step()) {
    case 0:
      ge_sub_step() = 1;
      ge_call::memory_card_move_init();
      // The first card call is made in the same frame as the initialisation, unlike in mode_save.
      [[fallthrough]];
    case 1:
      if (ge_call::memory_card_move(card_load_edits) == 0) return;
      ge_sub_step() = 2;
      // After a failed load the buffers and the comparison copy are left alone, so unsaved edits
      // stay in place.
      if (card_result() > 0) slot_reloaded(k);
      return;
    default: mode_rebuild(); return;
  }
}

}  // extern "C"
