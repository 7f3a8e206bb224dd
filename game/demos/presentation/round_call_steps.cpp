// The fight presentation's move routine and its steps: the round call, timed sign, fight call,
// judgement and result controllers, and the moving, scaling and glowing pieces that follow their
// controller's frame counter.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/presentation/present_work.h"
#include "game/flow/sys.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace {

// A controller has to outlast its pieces, because they read its frame through owner on each step.
// The round lettering is set to vanish by frame 95, well inside 900.
constexpr int16_t round_call_frames = 900;
constexpr int16_t fight_call_frames = 300;
constexpr int16_t notice_frames = 900;

void voice(int32_t id) { Sound_Heart_SYSTEM(0, id); }

// Reaching end only moves the controller to phase 2; its next step then takes the default case and
// releases it. With end 300, the phase changes on the call that raises frame from 299 to 300.
bool count_to(PRESENT_WORK* p, int16_t end) {
  p->frame = static_cast<int16_t>(p->frame + 1);
  if (p->frame < end) return false;
  p->phase = 2;
  return true;
}

float frames_f(int32_t n) { return ps2_float_value(ps2_float_from_int(n)); }
float sub(float a, float b) { return ps2_float_sub_aligned(a, b); }
float add(float a, float b) { return ps2_float_add_aligned(a, b); }
float div(float a, float b) { return ps2_float_div(a, b); }

// Speeds n, n - 1, ..., 1 cover this many distance units.
float ease_units(int32_t n) { return frames_f(n + n * (n - 1) / 2); }

bool scaling(uint8_t kind) { return kind >= 8; }

// The moved value of a motion piece: its position (kinds 5-7) or its scale (8-13).
float* moved(PRESENT_WORK* p) { return scaling(p->kind) ? p->scale : p->pos; }

// Waits for the start frame; then shows the piece, takes the owner's frame as its own and gives
// the frames left to the arrive frame.
bool started(PRESENT_WORK* p, const PRESENT_WORK* o, int32_t* n) {
  if (o->frame < p->frame) return false;
  // Up to this point frame held the owner frame to start at. With start 35, owner frame 35 and
  // arrival 60, n becomes 25.
  p->frame = o->frame;
  p->shown = 1;
  p->phase = 1;
  // A scaling piece may be created without this flag, as the first piece of each lettering group
  // is, so it is added here for all scaling kinds.
  if (scaling(p->kind)) p->draw_flags |= draw_scale;
  *n = p->life - p->frame;
  return true;
}

void release(PRESENT_WORK* p) { Push_work(work_of(p)); }

// The motion of kinds 5-10: even (5, 8), easing in (6, 9), easing out (7, 10); the acceleration
// goes to the target's place.
void start_motion(PRESENT_WORK* p, int32_t n) {
  float* v = moved(p);
  float d[3];
  // The distance must be taken first, since both paths below give up the target: goal carries the
  // acceleration from then on.
  dm09_dist_calc(d, v, p->goal);
  // Kind 8 gives 3 % 3 = 0 and kind 10 gives 5 % 3 = 2, so the same three styles serve positions
  // and scales.
  uint8_t style = static_cast<uint8_t>((p->kind - 5) % 3);
  if (style == 2) {
    dm09_sp_calc_ss(d, p->step, p->goal, n);
    return;
  }
  for (uint32_t i = 0; i < 3; i++) {
    if (style == 0) {
      p->step[i] = div(d[i], frames_f(n));
      p->goal[i] = 0.0f;
    } else {
      // For distance 10 over 4 frames ease_units gives 4 + 6 = 10, so speed and acceleration are
      // both 1, and speeds 1, 2, 3 and 4 add up to 10.
      p->step[i] = p->goal[i] = div(d[i], ease_units(n));
    }
  }
}

// Two clocks drive a piece: up to phase 2 it compares the controller's frame with its start, life
// and vanish frames, while the fade in phase 3 counts its own frame down. It is hidden one call
// before it is released.
int32_t motion_piece(WORK* work) {
  PRESENT_WORK* p = present_of(work);
  PRESENT_WORK* o = present_owner(p);
  // On null, present_owner has already hidden and released the piece, so it must not be touched or
  // released again.
  if (o == nullptr) return 0;
  switch (p->phase) {
    case 0: {
      int32_t n;
      if (!started(p, o, &n)) return 0;
      start_motion(p, n);
      // The first move happens on the start frame itself. Start 35 and life 60 move on owner
      // frames 35 to 59, the 25 steps the speed was worked out for.
      [[fallthrough]];
    }
    case 1:
      if (o->frame < p->life) {
        dm09_pos_add(moved(p), p->step, p->goal);
      } else {
        p->phase = 2;
      }
      return 0;
    case 2: {
      if (o->frame < p->vanish) return 0;
      p->phase = 3;
      bool scaled = scaling(p->kind);
      int16_t count = scaled && p->part == 14 ? 20 : 5;
      p->frame = count;
      // The motion is over, so step is reused for the fade. A nonzero vanish_style darkens the
      // colour and leaves alpha alone: the fight call's white copy, fading over 5 frames, loses
      // 0.2 per channel each time.
      if (p->vanish_style != 0) {
        for (uint32_t i = 0; i < 3; i++) p->step[i] = div(p->colour[i], frames_f(count));
      } else {
        p->alpha = 1.0f;
        p->draw_flags |= draw_alpha;
        p->step[0] = scaled ? div(1.0f, frames_f(count)) : 0.2f;
      }
      [[fallthrough]];
    }
    case 3: {
      int16_t was = p->frame;
      p->frame = static_cast<int16_t>(was - 1);
      // With a count of 5, alpha runs 0.8, 0.6, 0.4, 0.2, and the fifth call hides the piece, so
      // rounding in the subtraction cannot leave a faint remainder.
      if (was <= 1) {
        p->shown = 0;
        p->phase = 4;
      } else if (p->vanish_style != 0) {
        for (uint32_t i = 0; i < 3; i++) p->colour[i] = sub(p->colour[i], p->step[i]);
      } else {
        p->alpha = sub(p->alpha, p->step[0]);
      }
      return 0;
    }
    default:
      release(p);
      return 0;
  }
}

// The glowing pieces: grow to the target, then stretch and fade until their last owner frame.
int32_t glow_piece(WORK* work, int16_t last_frame) {
  PRESENT_WORK* p = present_of(work);
  PRESENT_WORK* o = present_owner(p);
  if (o == nullptr) return 0;
  switch (p->phase) {
    case 0: {
      int32_t n;
      if (!started(p, o, &n)) return 0;
      for (uint32_t i = 0; i < 3; i++) {
        p->step[i] = div(sub(p->goal[i], p->scale[i]), frames_f(n));
        p->goal[i] = 0.0f;
      }
      // This replaces the 1.0 given at creation, and the fade steps in phase 1 are derived from
      // it.
      p->alpha = 0.8f;
      [[fallthrough]];
    }
    case 1:
      if (o->frame < p->life) {
        // Only x and y grow. The z scale keeps its starting value, and step[2] is reused below as
        // the alpha step.
        p->scale[0] = add(p->scale[0], p->step[0]);
        p->scale[1] = add(p->scale[1], p->step[1]);
        return 0;
      }
      p->phase = 2;
      if (p->kind == 13) {
        p->step[1] = div(sub(3.0f, p->scale[1]), 20.0f);
        p->frame = 20;
        p->step[2] = div(p->alpha, 20.0f);
      } else {
        // Lettering of kind 11 arrives at owner frame 55 and stretches on frames 56 to 65, ten
        // steps that bring x to 2.5. Kind 13 likewise gets twenty steps, frames 21 to 40, to bring
        // y to 3.
        p->step[0] = div(sub(2.5f, p->scale[0]), 10.0f);
        if (p->kind == 11) {
          // From alpha 0.8 this fades by 0.2 a frame in the final round and by 0.1 otherwise.
          p->frame = sys_work()->final_round != 0 ? 4 : 8;
          p->step[2] = div(p->alpha, frames_f(p->frame));
        } else {
          p->frame = 4;
          p->step[2] = ps2_float_mul(p->alpha, 0.25f);
        }
      }
      return 0;
    case 2: {
      // The last frame is still drawn, as hiding needs a later one. This limit ends a glow; its
      // vanish field is not read here.
      if (o->frame > last_frame) {
        p->shown = 0;
        p->phase = 3;
        return 0;
      }
      uint32_t axis = p->kind == 13 ? 1 : 0;
      p->scale[axis] = add(p->scale[axis], p->step[axis]);
      int16_t was = p->frame;
      p->frame = static_cast<int16_t>(was - 1);
      // Once the count runs out alpha stays at 0, while the stretch goes on until last_frame.
      p->alpha = was <= 1 ? 0.0f : sub(p->alpha, p->step[2]);
      return 0;
    }
    default:
      release(p);
      return 0;
  }
}

}  // namespace

extern "C" {

// The move slot of every fight presentation object; the work runner calls it as void(WORK*).
void dm09_00_move_0016C440(WORK* work) {
  port_table_call<int32_t(WORK*)>(dm09_00_move_jp__38, present_of(work)->kind, "dm09_00_move_jp__38", work);
}

int32_t dm09_00_0000(WORK* work) {
  PRESENT_WORK* p = present_of(work);
  SYSTEM_WORK* s = sys_work();
  switch (p->phase) {
    case 0: {
      p->frame = 0;
      p->phase = 1;
      round_common_set(work);
      if ((s->game_mode & ~2u) == 1) {  // survival and training
        voice(137);
        round_etc_set_sub(work, 12);
      } else if (s->final_round != 0) {
        voice(131);
        round_etc_set_sub(work, 11);
      } else {
        // The choice is repeatable, not random: a sum of 11 leaves 2 and plays voice 130. The
        // unsigned sum keeps the remainder within 0 to 2.
        uint32_t sum = static_cast<uint8_t>(stage_type) + player_work[0].wk.char_id + player_work[1].wk.char_id +
                       s->round_no;
        voice(static_cast<int32_t>(128 + sum % 3));
        // Rounds count from 0 here, so round_no 0 adds part 1 beside part 10. From 10 on, the
        // single part 12 is used instead.
        if (s->round_no < 10) {
          round_etc_set_sub(work, 10);
          round_etc_set_sub(work, s->round_no + 1);
        } else {
          round_etc_set_sub(work, 12);
        }
      }
      break;
    }
    case 1:
      count_to(p, round_call_frames);
      break;
    default:
      Push_work(work);
      break;
  }
  return 0;
}

int32_t dm09_00_0001(WORK* work) {
  // The table is one entry long, so sub_kind has to be 0, which is what present_pull's callers
  // must arrange.
  port_table_call<int32_t(WORK*)>(&dm09_00_0001_jp__64, 1, present_of(work)->sub_kind, "dm09_00_0001_jp__64", work);
  return 0;
}

int32_t dm09_00_0002(WORK* work) {
  PRESENT_WORK* p = present_of(work);
  switch (p->phase) {
    case 0:
      p->frame = 0;
      p->phase = 1;
      fight_common_set(work);
      voice(132);
      // Counting starts on the creating call, so frame is already 1 when it ends; the other
      // controllers leave it at 0 until their next step.
      [[fallthrough]];
    case 1:
      count_to(p, fight_call_frames);
      break;
    default:
      Push_work(work);
      break;
  }
  return 0;
}

int32_t dm09_00_0003(WORK* work) {
  PRESENT_WORK* p = present_of(work);
  switch (p->phase) {
    case 0:
      p->frame = 0;
      // Set before the choice below, so a sub_kind with no pieces still holds the controller for
      // the full count.
      p->life = notice_frames;
      p->phase = 1;
      switch (p->sub_kind) {
        case 0:
        case 1:
        case 2:
          dt_etc_set_sub(work, 22 + p->sub_kind);
          dm09_dt_cube_set(work);
          break;
        case 3:
          // New pieces go to the head of the list, so creating the blocks first leaves them behind
          // the lettering, the reverse of the cases above.
          dm09_dt_cube_set(work);
          dt_etc_set_sub(work, 25);
          break;
        case 4:
          judgement_etc_set_sub(work, 21);
          break;
        default:
          break;
      }
      break;
    case 1:
      count_to(p, p->life);
      break;
    default:
      Push_work(work);
      break;
  }
  return 0;
}

int32_t dm09_00_0004(WORK* work) {
  PRESENT_WORK* p = present_of(work);
  SYSTEM_WORK* s = sys_work();
  switch (p->phase) {
    case 0:
      p->frame = 0;
      p->phase = 1;
      switch (p->sub_kind) {
        case 0:
          p->life = notice_frames;
          p->vanish = 0;
          if (s->finish_kind == 2) {
            // On the controller, vanish serves as a sound delay: phase 1 counts it down and
            // requests sound 133 on its fifteenth call. The pieces get their own vanish frames and
            // are unaffected.
            p->vanish = 15;  // the KO sound follows the finishing move
          } else if (s->finish_kind == 0) {
            VorqSnd_cm_sd_Req(133, 8);
            VorqSnd_cm_sd_Req(104, 8);
          } else if (s->finish_kind != 4 && s->finish_kind != 5) {
            VorqSnd_cm_sd_Req(133, 8);
          }
          dm09_ko_cube_set(work);
          dm09_ko_etc_set(work);
          break;
        case 1:
          p->life = notice_frames;
          voice(135);
          VorqSnd_cm_sd_Req(104, 8);
          // The block setter reads the controller's sub_kind; 1 makes the blocks vanish at frame
          // 70, together with the lettering created next, instead of 110.
          dm09_ko_cube_set(work);
          dm09_dko_etc_set(work);
          break;
        case 2:
        case 3:
          p->life = notice_frames;
          if (p->sub_kind == 3) voice(136);
          dm09_dt_cube_set(work);
          dt_etc_set_sub(work, p->sub_kind == 3 ? 18 : 19);
          break;
        default:
          break;  // an unknown result: life 0 ends the controller at once
      }
      break;
    case 1:
      if (s->finish_kind == 2 && p->vanish > 0) {
        p->vanish--;
        if (p->vanish == 0) VorqSnd_cm_sd_Req(133, 8);
      }
      count_to(p, p->life);
      break;
    default:
      Push_work(work);
      break;
  }
  return 0;
}

// Both entries can share one routine because it reads the piece's kind to choose between position
// and scale and to pick the easing.
int32_t dm09_00_0005(WORK* work) { return motion_piece(work); }
int32_t dm09_00_0008(WORK* work) { return motion_piece(work); }
int32_t dm09_00_0011(WORK* work) { return glow_piece(work, 65); }
int32_t dm09_00_0012(WORK* work) { return glow_piece(work, 45); }
int32_t dm09_00_0013(WORK* work) { return glow_piece(work, 40); }

}  // extern "C"
