// Character 0x2f's three-stage rush (special 3): each stage an attack with a lunge; the command
// entered again while a stage's window lasts queues the next stage, which begins at the first
// frame marked for it (bit 0 of +177), however early the command came. A stage not continued
// times out into its ending. The ending step also closes special 7.
#include "game/chars/pl2f_specials.h"
#include "game/cpu/em2f_specials.h"

using namespace pl2f_field;

namespace pl2f_call {

port_routine<int32_t(PLW*, CMD_REC*)> cmd_236p_check{::cmd_236p_check, ::cmd_236p_check};

}  // namespace pl2f_call

namespace {

constexpr uint32_t both_windows = 0x003C003C;  // +28 and +30 at 60
constexpr int16_t last_stage_frames = 40;
constexpr uint8_t voice_period = 16;
constexpr int32_t rush_voice = 41;
constexpr uint8_t next_stage_frame = 0x1;  // +177
constexpr uint8_t voice_frame = 0x2;

bool queued(const PLW* p) { return shot_request::get(p) != 0; }
bool stage_may_change(const PLW* p) { return (p->wk.frame_b2 & next_stage_frame) != 0 && queued(p); }

// The record cleared and asked for the facing-relative lever again.
void fresh_record(PLW* p) {
  pl_com_clr(pl2f_rush_record(p));
  pl2f_rush_record(p)->flag = 1;
}

// A stage that goes on: its window counts down and asks for the next stage while it lasts.
void stage_frame(PLW* p) {
  p->wk.timer1 = static_cast<int16_t>(p->wk.timer1 - 1);
  if (p->wk.timer1 >= 0) sp3_cmd_check(p);
  mv_animate(p);
  sp3_rate_sub(p);
  sp3_se_set(p);
}

// The stage timer's frame: true when it has run out.
bool stage_over(PLW* p) {
  p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  return p->wk.timer0 < 0;
}

void begin_stage_2(PLW* p) {
  rush_voices::set(p, 0);
  shot_request::set(p, 0);
  mv_timers_set(p, both_windows);
  mv_goto(p, 2);
  fresh_record(p);
  sp3_rate_set(p);
  mv_anim(p, 2, 20);
}

// Stage 3 keeps the record, the request and the window as they are: only stages 1 and 2 read
// the command.
void begin_stage_3(PLW* p) {
  rush_voices::set(p, 0);
  p->wk.timer0 = last_stage_frames;
  mv_goto(p, 3);
  sp3_rate_set(p);
  mv_anim(p, 2, 21);
  sp3_rate_sub(p);
}

// A frame of stage 1 or 2: the timeout into ending `ending`, the queued stage begun by `next`
// on a frame that allows it, or the stage going on.
int32_t running_stage(PLW* p, int32_t ending, void (*next)(PLW*)) {
  if (stage_over(p)) {
    pl2f_sp3_exit(p, ending);
    sp3_se_set(p);
  } else if (stage_may_change(p)) {
    next(p);
  } else {
    stage_frame(p);
  }
  return 0;
}

}  // namespace

extern "C" {

// A strength past the table's rows reads no speed: the lunge does not move.
void sp3_rate_set(PLW* p) {
  const int32_t* row = MV_STRENGTH_ROW(int32_t, sp3_rate_tbl__922, 2, mv_strength(p));
  int32_t v = row != nullptr ? row[0] : 0;
  int32_t a = row != nullptr ? row[1] : 0;
  p->wk.speed_x = mv_forward_speed(p, v);
  p->wk.accel_x = mv_forward_speed(p, a);
}

void sp3_cmd_check(PLW* p) {
  CMD_REC* rec = pl2f_rush_record(p);
  int32_t asked;
  if (p->cpu != 0) {
    asked = em2f_variant_fires(p);
  } else {
    rec->flag = 1;
    asked = pl2f_call::cmd_236p_check(p, rec);
  }
  if (asked == 0) return;
  shot_request::set(p, -1);
  fresh_record(p);
}

// The speed acts only on marked frames; a positive marker also nudges forward by its pixels.
// Once the speed and its deceleration share a sign the lunge is spent.
void sp3_rate_sub(PLW* p) {
  int8_t m = mv_marker(p);
  if (m == 0) return;
  if (m > 0) {
    p->wk.frame_b3 = 0;
    mv_move_forward(p, m);
  }
  if (p->wk.speed_x == 0) return;
  pl_rate_add_x(p);
  if ((p->wk.speed_x ^ p->wk.accel_x) >= 0) {
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
  }
}

// A voice-start frame plays the voice and queues two repeats 16 frames apart; while repeats are
// left a new start is not taken.
void sp3_se_set(PLW* p) {
  uint8_t left = rush_voices::get(p);
  if (left != 0) {
    uint8_t c = p->wk.count143;
    p->wk.count143 = static_cast<uint8_t>(c - 1);
    if (c != 1) return;
    p->wk.count143 = voice_period;
    rush_voices::set(p, static_cast<uint8_t>(left - 1));
    move_call::VorqSnd_pl_vo_Req(p, rush_voice);
    return;
  }
  if ((p->wk.frame_b2 & voice_frame) == 0) return;
  p->wk.count143 = voice_period;
  rush_voices::set(p, 2);
  move_call::VorqSnd_pl_vo_Req(p, rush_voice);
}

void pl2f_sp3_exit(PLW* p, int32_t n) {
  mv_goto(p, 4);
  mv_anim(p, 2, static_cast<uint32_t>(22 + n));
  sp3_rate_sub(p);
}

int32_t pl2f_sp30(PLW* p) {
  p->cc_jump_check = 1;
  rush_voices::set(p, 0);
  shot_request::set(p, 0);
  mv_timers_set(p, both_windows);
  mv_goto(p, 1);
  pl_com_clr(pl2f_rush_record(p));
  sp3_rate_set(p);
  move_call::super_add(p, 4);
  em2f_variant_set_up(p);
  mv_anim(p, 2, 19);
  return 0;
}

int32_t pl2f_sp31(PLW* p) { return running_stage(p, 0, begin_stage_2); }

int32_t pl2f_sp32(PLW* p) { return running_stage(p, 1, begin_stage_3); }

int32_t pl2f_sp33(PLW* p) {
  if (stage_over(p)) {
    p->cc_jump_check = 0;
    pl2f_sp3_exit(p, 2);
    return 0;
  }
  mv_animate(p);
  sp3_rate_sub(p);
  sp3_se_set(p);
  return 0;
}

int32_t pl2f_sp34(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  sp3_rate_sub(p);
  return 0;
}

}  // extern "C"
