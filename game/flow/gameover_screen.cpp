// The game-over screen: its five scene steps (load, entry from the continue screen, the timed
// lettering with the ranking name entry, the save, the exit to the attract cycle) and the steps
// of its pieces, the two halves of the lettering and the groove points. Float steps follow the
// console float rules.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/continue_screen.h"
#include "game/flow/player_side_calls.h"
#include "game/flow/sys.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/load_queue.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/scene_loaders.h"
#include "port/runtime/table_call.h"

namespace {

namespace sc = side_call;

// Reaches a float by its byte offset in the work. The pieces use +112 to +120 for rates; the
// offset must be a multiple of four inside the work.
float& f32(WORK* w, uint32_t offset) { return *reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(w) + offset); }

float fadd(float a, float b) { return ps2_float_add(a, b); }
float fsub(float a, float b) { return ps2_float_sub(a, b); }
// Change per frame: going from 30 to 90 in 60 frames gives 1.
float per_frame(float to, float from, float frames) { return ps2_float_div(ps2_float_sub(to, from), frames); }

// The side whose result is shown and its groove points.
void shown_side_set() {
  const SYSTEM_WORK* s = sys_work();
  if (s->past_limit != 0) {
    gover_id = static_cast<uint8_t>(s->demo_winner);
  } else {
    // With both sides in the first is shown, and with neither the second.
    gover_id = (s->joined & 1) != 0 ? 0 : 1;
  }
  gover_gp = player_work[gover_id & 1].result_score;
}

void letters_start() {
  SYSTEM_WORK* s = sys_work();
  // When no work is free the effect is left out, but the clock and the music still start.
  if (WORK* w = Pull_work(nullptr, 5, pull_top)) w->move = port_slot_of(sc::sand_storm.fn);
  s->seq_clock = -1;
  VorqSnd_stream_play(24);
}

// Half k's entry e of a table of three x, y, z entries a half.
const float* entry(const float* table, uint32_t half, uint32_t e) { return table + 9 * (half & 1) + 3 * e; }

void position_rates(WORK* w, const float* to) {
  // Taken from where the work stands now, so it has to be called once, before the first move;
  // calling it again midway would stretch the travel.
  for (uint32_t i = 0; i < 3; i++) w->rate[i] = per_frame(to[i], w->pos[i], 60.0f);
}

void advance_position(WORK* w) {
  for (uint32_t i = 0; i < 3; i++) w->pos[i] = fadd(w->pos[i], w->rate[i]);
}

// Treats the scale as an array of three floats, so the x, y and z fields must stay next to each
// other.
float* scale(WORK* w) { return &w->scale_x; }

}  // namespace

extern "C" {

void gameover_load() {
  SYSTEM_WORK* s = sys_work();
  if (load_w.busy != 0) return;
  // Goes straight to step 2, passing over gameover_init, so the hold, the flag and the shown side
  // are set here as well.
  s->scene_step = 2;
  s->rank_hold = 1;
  s->flag46 = 1;
  screen_scene_reset();
  memset(ScreenWork, 0, sizeof ScreenWork);
  Work_chain_init(9);
  // Number 7 comes from load_set either way; the flag decides the other two and the screen copy.
  if (s->load_flag != 0) {
    screen_memory_copy();
    load_set(7);
    load_set(8);
    load_set(22);
  } else {
    load_set(7);
    load(8);
    load(22);
  }
  sdContVoiceLoadN();
  shown_side_set();
}

void gameover_init() {
  SYSTEM_WORK* s = sys_work();
  s->scene_step++;
  s->rank_hold = 1;
  s->flag46 = 1;
  shown_side_set();
  // The continue screen leaves its backdrop in place; without it the backdrop is made here.
  if (s->no_boss != 0 || s->continue_ok == 0) continue_fade();
}

// sub and timer are references into the system work, so each assignment is kept for the next
// frame.
void gameover_move() {
  SYSTEM_WORK* s = sys_work();
  uint8_t& sub = s->body_step;
  int16_t& timer = s->gameover_timer;
  switch (sub) {
    case 0:
      timer = 30;
      sub = 1;
      return;
    case 1:
      if (!screen_timer_ends(timer)) return;
      timer = 120;
      sub = 2;
      // When nobody is in or no side takes part, the lettering starts with rank_hold still at 1.
      // Otherwise it is released: at once without names to enter, or in step 3 with them.
      if ((s->joined != 0 || s->name_sides != 0) && s->no_part == 0) {
        if (s->name_sides != 0) {
          sub = 3;
          sc::name_entry_set();
          VorqSnd_stream_play(23);
          return;
        }
        s->rank_hold = 0;
      }
      letters_start();
      return;
    case 3:
      if (!screen_timer_ends(timer)) return;
      s->rank_hold = 0;
      sub = 4;
      return;
    case 4:
      // Holds until every side has finished its name; the lettering then runs as step 5, the same
      // as step 2.
      if (s->name_sides != 0) return;
      sub = 5;
      timer = 120;
      letters_start();
      return;
    case 2:
    case 5:
      // Checked before the timer is stepped, and for one exact value, so the two pieces are made
      // once.
      if (timer == 61) {  // 60 frames into the wait
        gemeover_set00();
        gemeover_set01();
      }
      if (screen_timer_ends(timer)) {
        timer = 240;
        sub = 6;
      }
      return;
    case 6:
      if (!screen_timer_ends(timer)) return;
      // Removes the works of the screen before the save step, and clears the counters that later
      // steps share.
      Work_init_all();
      s->scene_step++;
      sub = 0;
      s->sub_step[1] = 0;
      s->sub_step[2] = 0;
      timer = 0;
      return;
    default:
      return;
  }
}

void gameover_save() {
  // The save answers 0 once it is finished.
  if (sc::AutoSave() == 0) sys_work()->scene_step++;
}

void gameover_exit() {
  SYSTEM_WORK* s = sys_work();
  sdStreamStopN();
  // 6 is the last of the root table's seven steps. scene_step and the counters after it are zeroed
  // so that step starts afresh.
  s->root_step = 6;
  s->scene_step = 0;
  memset(&s->body_step, 0, 12);  // +4..+15
  s->attract39 = s->flag38 != 0 ? 3 : 1;
}

void gover_set_move(WORK* w) {
  // The fourth kind byte picks the piece's step, so it must be set before the work first moves.
  port_table_call<void(WORK*)>(gover_move_jp__136, w->kind[3], "gover_move_jp__136", w);
}

// Slides and turns to the second table entry in 60 frames, waits, then slides and scales to the
// third in 60 and is released. kind[0] picks the half.
void gover_set_0000(WORK* w) {
  uint32_t half = w->kind[0];
  switch (w->phase) {
    case 0:
      w->timer0 = 60;
      w->shown = 1;
      position_rates(w, entry(gover_pos, half, 1));
      // +116 holds the turn rate only during phase 1. Phase 2 writes the scale rates over +112 to
      // +120, so the two movements can't overlap.
      f32(w, 116) = per_frame(entry(gover_ang, half, 1)[1], w->angle[1], 60.0f);
      w->phase = 1;
      [[fallthrough]];
    case 1:
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      // Counts 59 down to 0, which is 60 moves of a sixtieth each. The first is made on the set-up
      // frame because phase 0 falls through.
      if (w->timer0 >= 0) {
        advance_position(w);
        w->angle[1] = fadd(w->angle[1], f32(w, 116));
        return;
      }
      w->timer0 = 60;
      w->phase = 2;
      return;
    case 2: {
      if (!screen_timer_ends(w->timer0)) return;
      w->timer0 = 60;
      w->phase = 3;
      position_rates(w, entry(gover_pos, half, 2));
      const float* to = entry(gover_scl, half, 2);
      for (uint32_t i = 0; i < 3; i++) f32(w, 112 + 4 * i) = per_frame(to[i], scale(w)[i], 60.0f);
      return;
    }
    case 3:
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      if (w->timer0 >= 0) {
        advance_position(w);
        for (uint32_t i = 0; i < 3; i++) scale(w)[i] = fadd(scale(w)[i], f32(w, 112 + 4 * i));
        return;
      }
      // Hidden on this frame and released on the next, so the work is not drawn again before it
      // goes back.
      w->shown = 0;
      w->phase = 4;
      return;
    case 4:
      // Gives the work back; nothing may touch it after this call.
      Push_work(w);
      return;
    default:
      return;
  }
}

void gover_set_0001(WORK* w) {
  switch (w->phase) {
    case 0:
      w->alpha = 0.0f;
      // rate[0] is used here as the alpha step, not as a movement: 60 additions of 1/60 bring it
      // from 0 to about 1.
      w->rate[0] = ps2_float_div(1.0f, 60.0f);
      w->timer0 = 60;
      w->shown = 1;
      w->disp_flags |= 0x20;
      w->phase = 1;
      return;
    case 1:
      if (screen_timer_ends(w->timer0)) {
        // Set outright, as the rounded additions may not end on exactly 1.
        w->alpha = 1.0f;
        w->timer0 = 60;
        w->phase = 2;
      } else {
        w->alpha = fadd(w->alpha, w->rate[0]);
      }
      return;
    case 2:
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      if (w->timer0 < 0) {
        // The fade out is slower than the fade in, 90 frames against 60, so the step is worked out
        // again.
        w->rate[0] = ps2_float_div(1.0f, 90.0f);
        w->timer0 = 90;
        w->phase = 3;
      }
      return;
    case 3:
      if (screen_timer_ends(w->timer0)) {
        w->shown = 0;
        w->phase = 4;
      } else {
        w->alpha = fsub(w->alpha, w->rate[0]);
      }
      return;
    case 4:
      Push_work(w);
      return;
    default:
      return;
  }
}

}  // extern "C"
