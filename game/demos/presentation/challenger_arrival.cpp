// The challenger's arrival: the machines and steps of a joining player's and a CPU challenger's
// arrival (each step a countdown of SYSTEM_WORK +72), and the banner's parts in work list 8: the
// board that fades in and flashes, the seven letters that turn in, flash in colour and fly off,
// and letter 0's flash.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/presentation/after_match_calls.h"
#include "game/demos/presentation/present_work.h"
#include "game/flow/match_calls.h"
#include "game/flow/sys.h"
#include "game/graphics/fl_render_state.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace {

namespace mc = match_call;
namespace am = after_match_call;

constexpr int16_t board_frames = 60;
constexpr int16_t clear_frames = 62;
constexpr int16_t flash_frames = 10;
constexpr int16_t leave_frames = 180;
constexpr uint8_t step_leave = 4;
constexpr uint8_t step_fade_out = 4;
constexpr uint32_t banner_list = 8;
constexpr uint32_t wipe_list = 9;
constexpr float board_alpha_step = 0.0165f;
constexpr float flash_alpha_step = 0.5f;
constexpr uint32_t board_shown_flags = draw_colour | draw_board;
constexpr int16_t last_turn_frame = 179;
constexpr uint8_t last_key = 9;

// A countdown of the step: ends on the frame whose value before the decrement was 1.
bool step_count_done(SYSTEM_WORK* s) { return s->here_timer-- == 1; }

void start_arrival(int32_t stream) {
  SYSTEM_WORK* s = sys_work();
  s->frozen = 1;
  s->here_timer = board_frames;
  s->here_step++;
  am::sdAllSoundOffN();
  if (stream == 26) am::LoadReqKill();
  mc::VorqSnd_stream_play(stream);
  am::here_display_control_set();
}

// After the arrival: the game's own steps and screen state are cleared, list 9 too.
void end_arrival(SYSTEM_WORK* s) {
  s->frozen = 0;
  s->here_flag = 0;
  s->here_step = 0;
  s->flag46 = 1;
  memset(ScreenWork, 0, sizeof ScreenWork);
  Work_chain_init(wipe_list);
}

float frames_f(int32_t n) { return ps2_float_value(ps2_float_from_int(n)); }
float add(float a, float b) { return ps2_float_add_aligned(a, b); }
float sub(float a, float b) { return ps2_float_sub_aligned(a, b); }

// Letters 0-2 take the left key values, 3-6 the right ones.
const float* letter_keys(const PRESENT_WORK* p) { return p->kind < 3 ? here_move_tbl_l : here_move_tbl_r; }

// The step from `from` towards key k's value by its frame, f being the letter's frame now.
float key_step(const PRESENT_WORK* p, uint32_t k, float from, int32_t f) {
  return ps2_float_div(sub(letter_keys(p)[k], from), frames_f(here_timer_tbl[k] - f));
}

// Moves on to the next key once the letter's frame reaches the current one; a letter past its
// last key hides and stops. False when it has stopped.
bool next_key(PRESENT_WORK* p, int32_t f, bool* reached) {
  *reached = false;
  if (p->vanish_style > last_key) {
    p->shown = 0;
    p->phase = 3;
    return false;
  }
  if (f < here_timer_tbl[p->vanish_style]) return true;
  *reached = true;
  if (++p->vanish_style > last_key) {
    p->shown = 0;
    p->phase = 3;
    return false;
  }
  return true;
}

constexpr uint32_t letters = 7;
constexpr uint8_t letter_step = 1;
constexpr uint8_t flash_step = 2;
constexpr uint32_t board_flags = 0x40421;
constexpr uint32_t letter_flags = 0x405;
constexpr uint32_t flash_flags = 0x401;
constexpr int16_t flash_part = 7;
constexpr uint32_t tint_row = 4;  // alpha, r, g, b

// The challenger model set: the record at byte 128 of model_work.
uint32_t banner_model_set() { return port_addr(&model_work[4]); }

PRESENT_WORK* banner_pull(uint8_t step) {
  PRESENT_WORK* p = present_of(Pull_work(nullptr, banner_list, pull_end));
  if (p == nullptr) return nullptr;
  p->shown = 0;
  p->index = step;
  p->move = port_slot_of(&::here_work_move);
  return p;
}

// Alpha and colour from row 0 of the tints.
void first_tint(PRESENT_WORK* p) {
  p->alpha = here_rgb_tbl[0];
  for (uint32_t c = 0; c < 3; c++) p->colour[c] = here_rgb_tbl[1 + c];
}

void make_flash(PRESENT_WORK* letter) {
  PRESENT_WORK* f = banner_pull(flash_step);
  if (f == nullptr) return;
  f->kind = 0;
  f->part = f->model_no = flash_part;
  f->draw_flags = flash_flags;
  f->model_set = banner_model_set();
  first_tint(f);
  f->owner = port_addr(letter);
}

// The colour steps that bring r, g, b to tint row `row` by frame `by` of the letter.
void steps_to(PRESENT_WORK* p, uint32_t row, int32_t by) {
  float frames = frames_f(by - p->life);
  for (uint32_t c = 0; c < 3; c++)
    p->step[c] = ps2_float_div(sub(here_rgb_tbl[tint_row * row + 1 + c], p->colour[c]), frames);
}

void add_steps(PRESENT_WORK* p) {
  for (uint32_t c = 0; c < 3; c++) p->colour[c] = add(p->colour[c], p->step[c]);
}

}  // namespace

extern "C" {

void HereDemoMain(int32_t) {
  reload_flag = 0;
  port_table_call<int32_t()>(here_demo_jmp__38, sys_work()->here_step, "here_demo_jmp__38");
}

void CpuHereMain(int32_t) {
  reload_flag = 0;
  port_table_call<int32_t()>(here_demo_jmp__71, sys_work()->here_step, "here_demo_jmp__71");
  Work_move(banner_list);
  GameTransSet(port_slot_of(&::draw_here));
}

// The board first; without it nothing is made. An empty pool leaves the later letters out.
void here_display_control_set() {
  PRESENT_WORK* board = banner_pull(0);
  if (board == nullptr) return;
  board->alpha = 0.0f;
  for (float& c : board->colour) c = 0.0f;
  board->pos[2] = -2.0f;
  board->draw_flags = board_flags;
  for (uint32_t i = 0; i < letters; i++) {
    PRESENT_WORK* p = banner_pull(letter_step);
    if (p == nullptr) return;
    p->kind = static_cast<uint8_t>(i);
    p->part = p->model_no = static_cast<int16_t>(i);
    p->model_set = banner_model_set();
    p->draw_flags = letter_flags;
    p->vanish_style = 0;
    p->angle[1] = here_come_pos[i];
    p->step[1] = 0.0f;
    first_tint(p);
    p->owner = port_addr(board);
  }
}

// From the letter's frame 60 its colour goes to tint row 1 in one frame and to row 2 two frames
// later; letter 0 makes its flash then. Alpha stays.
void here_col_chg(WORK* w) {
  PRESENT_WORK* p = present_of(w);
  switch (p->state) {
    case 0:
      if (p->life < 60) return;
      p->state = 1;
      if (p->kind == 0) make_flash(p);
      steps_to(p, 1, 61);
      [[fallthrough]];
    case 1:
      if (p->life > 60) {
        p->state = 2;
        steps_to(p, 2, 62);
        return;
      }
      add_steps(p);
      return;
    case 2:
      if (p->life > 62) {
        p->state = 3;
        return;
      }
      add_steps(p);
      return;
    default:
      return;
  }
}

int32_t here_demo00() {
  start_arrival(26);
  return 0;
}

int32_t cpu_here00() {
  start_arrival(27);
  return 0;
}

int32_t here_demo01() {
  SYSTEM_WORK* s = sys_work();
  if (!step_count_done(s)) return 0;
  s->here_timer = clear_frames;
  s->here_step++;
  bg_type = 0;
  flSetRenderState(20, bg_color_tbl[0]);
  for (uint32_t list = 0; list < banner_list; list++) Work_chain_init(list);
  Hitck_init();
  mc::Player_work_init(0);
  mc::Player_work_init(1);
  WorkStackClear();
  return 0;
}

int32_t here_demo02() {
  SYSTEM_WORK* s = sys_work();
  if (!step_count_done(s)) return 0;
  s->here_timer = flash_frames;
  s->here_step++;
  return 0;
}

int32_t here_demo03() {
  SYSTEM_WORK* s = sys_work();
  if (!step_count_done(s)) return 0;
  s->here_timer = leave_frames;
  s->here_step = step_leave;
  return 0;
}

// The joining player's game starts again from its initialisation.
int32_t here_demo05() {
  SYSTEM_WORK* s = sys_work();
  if (!step_count_done(s)) return 0;
  s->root_step = 0;
  s->scene_step = 0;
  s->body_step = 0;
  memset(s->sub_step, 0, sizeof s->sub_step);
  end_arrival(s);
  return 0;
}

// The CPU challenger's match follows the win demo's fade-out.
int32_t cpu_here05() {
  SYSTEM_WORK* s = sys_work();
  if (!step_count_done(s)) return 0;
  s->body_step = step_fade_out;
  Work_init_all();
  end_arrival(s);
  return 0;
}

void here_work_move(WORK* w) {
  port_table_call<int32_t(WORK*)>(here_work_move_jp__86, present_of(w)->index, "here_work_move_jp__86", w);
}

// The board: fades in over 60 frames, then flashes black and white while the arrival is in its
// third step and stays black after it.
int32_t here_work_0000(WORK* w) {
  PRESENT_WORK* p = present_of(w);
  SYSTEM_WORK* s = sys_work();
  switch (p->phase) {
    case 0:
      p->step[0] = board_alpha_step;
      p->frame = board_frames;
      p->shown = 1;
      p->phase = 1;
      [[fallthrough]];
    case 1:
      if (p->frame-- > 1) {
        p->alpha = add(p->alpha, p->step[0]);
      } else {
        p->alpha = 1.0f;
        p->draw_flags = board_shown_flags;
        p->phase = 2;
      }
      break;
    case 2:
      if (s->here_step > 2) {
        p->frame = 0;
        p->life = 2;
        p->phase = 3;
      }
      break;
    case 3:
      if (s->here_step == 3) {
        p->frame++;
        if (p->frame == p->life) {
          p->frame = 0;
          float c = sub(p->colour[0], 1.0f);
          if (c < 0.0f) c = 1.0f;
          for (float& channel : p->colour) channel = c;
        }
      } else {
        for (float& channel : p->colour) channel = 0.0f;
        p->phase = 4;
      }
      break;
    default:
      break;
  }
  return 0;
}

// A letter: from the arrival's second step on it counts its own frames, turns towards its key
// rotations up to frame 179 and then flies along its key depths until its keys run out.
int32_t here_work_0001(WORK* w) {
  PRESENT_WORK* p = present_of(w);
  switch (p->phase) {
    case 0:
      if (sys_work()->here_step < 2) return 0;
      p->shown = 1;
      p->phase = 1;
      p->state = 0;
      p->vanish_style = 0;
      p->frame = 0;
      p->life = 0;
      return 0;
    case 1: {
      int32_t f = ++p->life;
      am::here_col_chg(w);
      bool reached;
      if (!next_key(p, f, &reached)) return 0;
      if (reached) p->goal[1] = key_step(p, p->vanish_style, p->angle[1], f);
      if (f > last_turn_frame) {
        p->goal[2] = 0.0f;
        p->phase = 2;
      } else {
        p->angle[1] = add(p->angle[1], p->goal[1]);
      }
      return 0;
    }
    case 2: {
      int32_t f = ++p->life;
      am::here_col_chg(w);
      bool reached;
      if (!next_key(p, f, &reached)) return 0;
      if (reached) p->goal[2] = key_step(p, p->vanish_style, p->pos[2], f);
      p->pos[2] = add(p->pos[2], p->goal[2]);
      return 0;
    }
    default:
      return 0;
  }
}

// Letter 0's flash: fades in over two frames at its letter's depth, then follows the letter.
int32_t here_work_0002(WORK* w) {
  PRESENT_WORK* p = present_of(w);
  switch (p->phase) {
    case 0:
      p->shown = 1;
      p->phase = 1;
      p->alpha = 0.0f;
      p->goal[0] = flash_alpha_step;
      p->frame = 2;
      p->draw_flags |= draw_alpha;
      return 0;
    case 1: {
      PRESENT_WORK* o = present_owner(p);
      if (o == nullptr) return 0;
      if (p->frame-- > 1) {
        p->alpha = add(p->alpha, p->goal[0]);
      } else {
        p->alpha = 1.0f;
        p->phase = 2;
      }
      p->pos[2] = o->pos[2];
      return 0;
    }
    case 2: {
      PRESENT_WORK* o = present_owner(p);
      if (o == nullptr) return 0;
      p->pos[2] = o->pos[2];
      p->shown = o->shown;
      return 0;
    }
    default:
      return 0;
  }
}

}  // extern "C"
