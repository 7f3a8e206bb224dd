// The pause menu: the page machine that runs every paused frame, its main menu, the resume,
// the reset question, the fading exits to the select screen, the training restart, the file
// select and the replay result, and the hide page. The button configuration, the command list
// and the training settings pages have files of their own.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/flow/sys.h"
#include "game/menus/menu_calls.h"
#include "game/menus/pause_calls.h"
#include "game/menus/pause_work.h"
#include "port/runtime/slot_call.h"

namespace {

// Runs one pause page per frame. CS_PauseMove hands the record's address to the function for
// pause_page, which runs the step function for pause_step and then queues its drawing. Pages and
// steps pass control only by changing those two bytes, so a change takes effect on the next paused
// frame. The fading exits share one course: step 0 starts the fade and a countdown, step 1 counts,
// and step 2 puts the record back to page 0 before the scene fields are rewritten.
constexpr uint16_t any_button = 0x0FF0;  // brings a hidden menu back
constexpr uint8_t train_dummy_control = 2;
constexpr uint8_t train_speed = 20;
constexpr uint8_t train_recorded = 48;
constexpr uint8_t control_cpu = 3;
constexpr uint8_t main_mode_menu = 3;
constexpr uint8_t menu_handover_step = 7;
constexpr uint8_t replay_resave_step = 8;

constexpr uint32_t colour_white = 0xFFFFFFFFu;
constexpr uint32_t colour_black = 0xFF000000u;

// The pages listen only to the side that paused; with both side bits set, side 0 has the pad.
const PSW_REC& pausing_pad(const CS_PAUSE* p) { return Psw[pausing_side(p)]; }

// Cursor, row and countdowns keep their values, so the new page's own entry step must set those it
// uses.
void to_page(CS_PAUSE* p, uint8_t page, uint8_t step) {
  p->pause_page = page;
  p->pause_step = step;
}

// The first frame of a fading exit: its countdown and fade; no new pause request meanwhile.
void start_fade(CS_PAUSE* p, int16_t frames, uint32_t colour, uint32_t fade_frames, int32_t kind) {
  // Element 1 holds the countdown, because element 0 is the main menu's blink phase. The callers
  // count 90 or 120 frames against a fade of 60, so the scene switch waits until after the fade.
  p->pause_count[1] = frames;
  p->pause_step = 1;
  match_call::screen_fade_set(colour, fade_frames, kind);
  sys_work()->network = 1;
}

void fade_wait(CS_PAUSE* p) {
  // count_out also decrements, so it may be called once per frame only. A count of 10 reports true
  // on the tenth call, and step 2 then runs on the frame after.
  if (count_out(p->pause_count[1])) p->pause_step = 2;
}

// The end of a fading exit before its scene switch.
void leave_fade(CS_PAUSE* p) {
  // This zeroes pause_step, so a leaving step runs once and the next pause opens on the main menu.
  pause_back_to_menu(p);
  pause_call::sdAllSoundOffN();
  match_call::sdStreamStopN();
}

uint8_t speed_step(uint8_t choice) { return choice < sizeof turbo_tbl__237 ? turbo_tbl__237[choice] : 0; }

// These wrappers give the pause_call entries the plain function type that the pages table needs.
void page03(uint32_t pw) { pause_call::CS_PauseMove03(pw); }
void page04(uint32_t pw) { pause_call::CS_PauseMove04(pw); }
void page07(uint32_t pw) { pause_call::CS_PauseMove07(pw); }
void page08(uint32_t pw) { pause_call::CS_PauseMove08(pw); }
void page09(uint32_t pw) { pause_call::CS_PauseMove09(pw); }

// The position in this table is the page number, and the menu's item codes select it as code + 1.
// Moving an entry would make items open the wrong page.
const pause_step_fn pages[pause_pages] = {CS_PauseMove00, CS_PauseMove01, CS_PauseMove02, page03, page04,
                                    CS_PauseMove05, CS_PauseMove06, page07, page08, page09,
                                    CS_PauseMove10, CS_PauseMove11, CS_PauseMove12};

}  // namespace

extern "C" {

void ToFileSelect() {
  SYSTEM_WORK* s = sys_work();
  result_flag = 0;
  s->main_mode = main_mode_menu;
  s->entry_code = 128;
  s->main_step = menu_handover_step;
  // The other steps go to zero so that the new scene does not begin in a step left over from the
  // fight.
  s->root_step = s->scene_step = s->body_step = 0;
  memset(s->sub_step, 0, sizeof s->sub_step);
}

void ToReplayResult() {
  SYSTEM_WORK* s = sys_work();
  s->sub_step[2] = 0;
  s->finished = 0;
  s->screen_sub2 = 0;
  s->sub_step[0] = s->sub_step[1] = 0;
  match_call::Replay_stop();
  // Unlike ToFileSelect, main_mode, main_step and root_step stay as they are; only the scene step
  // moves, with the body step restarted under it.
  s->scene_step = replay_resave_step;
  s->body_step = 0;
}

// ---- Page 0: the main menu ----
void CS_PauseMove000(uint32_t pw) {
  CS_PAUSE* p = pause_at(pw);
  // menu_cursor is left alone, so a page that returns here finds the cursor on the item that
  // opened it.
  p->pause_count[0] = 0;
  p->menu_hidden = 0;
  p->pause_step = 1;
}

void CS_PauseMove001(uint32_t pw) {
  CS_PAUSE* p = pause_at(pw);
  // The phase runs from 0 to 15 and wraps; draw_cursor turns these 16 values into one full pulse.
  p->pause_count[0] = static_cast<int16_t>(p->pause_count[0] + 1 >= 16 ? 0 : p->pause_count[0] + 1);
  int32_t m = pause_menu_type(pw);
  int32_t n = pause_menu_items(m);
  const PSW_REC& pad = pausing_pad(p);
  uint16_t pressed = pad.sw_new;
  // Auto-repeat counts for cursor movement only. Choosing and resuming need a new press, so a held
  // button cannot trigger them again.
  uint16_t moved = static_cast<uint16_t>(pad.sw_new | pad.repeat);
  // The press that reveals the menu is used up here; without the return it could also choose an
  // item or resume.
  if (p->menu_hidden != 0) {
    if (pressed & any_button) {
      p->menu_hidden = 0;
      pause_se(snd_cancel, 0);
    }
    return;
  }
  if (pressed & menu_ok) {
    p->item_chosen = 1;
    p->pause_step = 0;
    p->page_row = 0;
    // Page 0 is this menu, so code 4 opens page 5. A cursor outside the ten slots reads item 0,
    // and a code of 12 or more falls back to page 0.
    uint8_t page = static_cast<uint8_t>(1 + pause_menu_code(m, p->menu_cursor < menu_items_max ? p->menu_cursor : 0));
    p->pause_page = page < pause_pages ? page : 0;
    pause_se(snd_ok, 0);
  } else if (pressed & menu_start) {
    to_page(p, 1, 0);
    pause_se(snd_cancel, 0);
  } else if (n > 0 && (moved & menu_down)) {
    p->pause_count[0] = 0;
    p->menu_cursor = static_cast<uint8_t>(p->menu_cursor + 1 >= n ? 0 : p->menu_cursor + 1);
    pause_se(snd_cursor, 0);
  } else if (n > 0 && (moved & menu_up)) {
    p->pause_count[0] = 0;
    // With five items, cursor 0 goes to 4, and so does a cursor left above 5 by a longer menu. The
    // n > 0 test keeps n - 1 from becoming -1.
    p->menu_cursor = static_cast<uint8_t>(p->menu_cursor == 0 || p->menu_cursor > n ? n - 1 : p->menu_cursor - 1);
    pause_se(snd_cursor, 0);
  }
}

// Page 0 never sets step 2 itself; this entry fills the three-slot table that pause_run_step
// takes.
void CS_PauseMove002(uint32_t) {}

void CS_PauseMove00(uint32_t pw) {
  static const pause_step_fn steps[3] = {CS_PauseMove000, CS_PauseMove001, CS_PauseMove002};
  pause_run_step(pw, steps);
  pause_queue(CS_PauseDraw00);
}

// ---- Page 1: resume ----
void CS_PauseMove010(uint32_t pw) {
  CS_PAUSE* p = pause_at(pw);
  SYSTEM_WORK* s = sys_work();
  bool plain = true;
  if (s->game_mode == mode_training) {
    bool same_speed = s->speed == speed_step(CS_Train_Work[train_speed]);
    // Bit 0 is set when side 0 paused, so the index picks the opposite side: 1 for side 0's pause,
    // 0 for side 1's. Resuming stays plain unless the setting asks for CPU control and that side
    // does not have it yet.
    bool dummy_ok = s->control[p->pause_state & 1] == control_cpu || CS_Train_Work[train_dummy_control] != control_cpu;
    plain = same_speed && dummy_ok;
  }
  if (plain) {
    p->pause_count[1] = 10;
    p->pause_step = 1;
  } else {
    // A changed speed or dummy cannot be taken up by a plain resume, so the training restart page
    // takes over.
    to_page(p, 6, 0);
  }
}

void CS_PauseMove011(uint32_t pw) { fade_wait(pause_at(pw)); }

void CS_PauseMove012(uint32_t pw) {
  CS_PAUSE* p = pause_at(pw);
  // Only the request is withdrawn here; pause_state and pause_step are not touched.
  p->pause_req[pausing_side(p)] = 0;
  match_call::TrainingWorkSet();
}

void CS_PauseMove01(uint32_t pw) {
  static const pause_step_fn steps[3] = {CS_PauseMove010, CS_PauseMove011, CS_PauseMove012};
  // Read before the step runs, so the frame in which the countdown ends still shows the menu.
  bool drawn = pause_at(pw)->pause_step <= 1;
  pause_run_step(pw, steps);
  if (drawn) pause_queue(CS_PauseDraw00);
}

// ---- Page 2: the reset question ----
void CS_PauseMove020(uint32_t pw) {
  CS_PAUSE* p = pause_at(pw);
  // Row 1 is the "no" answer and the default, so pressing OK straight away cancels; a reset needs
  // a move to row 0 first.
  p->page_row = 1;
  p->pause_step = 1;
}

void CS_PauseMove021(uint32_t pw) {
  CS_PAUSE* p = pause_at(pw);
  const PSW_REC& pad = pausing_pad(p);
  uint16_t pressed = pad.sw_new;
  if ((pressed & menu_ok) && p->page_row == 0) {
    p->pause_count[0] = 90;
    p->pause_step = 2;
    pause_se(snd_ok, 0);
    match_call::screen_fade_set(0, 60, 1);
    sys_work()->network = 1;
  } else if (pressed & (menu_ok | menu_cancel)) {
    pause_back_to_menu(p);
    pause_se(snd_cancel, 0);
  } else if ((pressed | pad.repeat) & (menu_left | menu_right)) {
    // With two answers, left and right both just flip the row between 0 and 1.
    p->page_row ^= 1;
    pause_se(snd_value, 0);
  }
}

void CS_PauseMove022(uint32_t pw) {
  if (count_out(pause_at(pw)->pause_count[0])) CS_SoftReset();
}

void CS_PauseMove02(uint32_t pw) {
  static const pause_step_fn steps[3] = {CS_PauseMove020, CS_PauseMove021, CS_PauseMove022};
  bool drawn = pause_at(pw)->pause_step <= 1;
  pause_run_step(pw, steps);
  if (drawn && SystemSleep == 0) pause_queue(CS_PauseDraw02);
}

// ---- Page 5: to the select screen ----
void CS_PauseMove050(uint32_t pw) { start_fade(pause_at(pw), 90, colour_white, 60, 1); }
void CS_PauseMove051(uint32_t pw) { fade_wait(pause_at(pw)); }

void CS_PauseMove052(uint32_t pw) {
  leave_fade(pause_at(pw));
  // Of the fading exits, only this one clears the entry directly.
  CS_Train_Work[train_recorded] = 0;
  pause_call::ToSelect();
}

// The fading pages show the menu under the fade in their first frame only.
void fading_page(uint32_t pw, const pause_step_fn (&steps)[3]) {
  // Must be read before the step: step 0 leaves pause_step at 1, and step 2 sets it back to 0, so
  // a later test would miss the first frame and draw the menu again in the last.
  bool drawn = pause_at(pw)->pause_step == 0;
  pause_run_step(pw, steps);
  if (drawn) pause_queue(CS_PauseDraw00);
}

void CS_PauseMove05(uint32_t pw) {
  static const pause_step_fn steps[3] = {CS_PauseMove050, CS_PauseMove051, CS_PauseMove052};
  fading_page(pw, steps);
}

// ---- Page 6: the training restart ----
void CS_PauseMove060(uint32_t pw) { start_fade(pause_at(pw), 120, 0, 60, 6); }
void CS_PauseMove061(uint32_t pw) { fade_wait(pause_at(pw)); }

void CS_PauseMove062(uint32_t pw) {
  SYSTEM_WORK* s = sys_work();
  leave_fade(pause_at(pw));
  match_call::TrainingWorkSet();
  s->body_step = 1;
  match_call::screen_fade_set(colour_white, 16, 5);
  // Releases the block on pause requests that start_fade set, since training goes on from here.
  s->network = 0;
  pause_call::Work_init_all();
  match_call::stage_set_init();
}

void CS_PauseMove06(uint32_t pw) {
  static const pause_step_fn steps[3] = {CS_PauseMove060, CS_PauseMove061, CS_PauseMove062};
  fading_page(pw, steps);
}

// ---- Page 10: to the file select ----
void CS_PauseMove100(uint32_t pw) { start_fade(pause_at(pw), 90, colour_black, 60, 1); }
void CS_PauseMove101(uint32_t pw) { fade_wait(pause_at(pw)); }

void CS_PauseMove102(uint32_t pw) {
  leave_fade(pause_at(pw));
  ToFileSelect();
}

void CS_PauseMove10(uint32_t pw) {
  static const pause_step_fn steps[3] = {CS_PauseMove100, CS_PauseMove101, CS_PauseMove102};
  fading_page(pw, steps);
}

// ---- Page 11: to the replay result ----
void CS_PauseMove110(uint32_t pw) { start_fade(pause_at(pw), 120, 0, 60, 6); }
void CS_PauseMove111(uint32_t pw) { fade_wait(pause_at(pw)); }

void CS_PauseMove112(uint32_t pw) {
  leave_fade(pause_at(pw));
  ToReplayResult();
}

void CS_PauseMove11(uint32_t pw) {
  static const pause_step_fn steps[3] = {CS_PauseMove110, CS_PauseMove111, CS_PauseMove112};
  fading_page(pw, steps);
}

// ---- Page 12: hide the menu until a button is pressed ----
void CS_PauseMove12(uint32_t pw) {
  CS_PAUSE* p = pause_at(pw);
  if (p->pause_step == 0) {
    p->pause_count[0] = 30;
    p->pause_step = 1;
  } else if (p->pause_step == 1 && count_out(p->pause_count[0])) {
    p->item_chosen = 0;
    // Enters the main menu at step 1 because its step 0 would clear menu_hidden. For the 30 frames
    // before this, no button is read.
    to_page(p, 0, 1);
    p->menu_hidden = 1;
  }
}

void CS_PauseMove() {
  uint32_t pw = port_data_addr_CS_Pause_Work;
  CS_PAUSE* p = pause_work();
  // While the pad window is up no page runs, so steps and countdowns stand still and continue
  // afterwards. A hidden menu is made visible again.
  if (p->pause_state & pad_window) {
    p->menu_hidden = 0;
    pause_queue(CS_PauseDraw);
  } else {
    pages[p->pause_page < pause_pages ? p->pause_page : 0](pw);
  }
  pause_queue(CS_PauseDrawSaver);
}

}  // extern "C"
