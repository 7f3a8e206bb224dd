// Character 0x2e's win poses and intros. The win pose has a long variant for a round won against
// a team member other than the one the round began with; the intro has its own path for a
// CPU-driven fighter, which waits on its own pose until the intros may go on.
#include "data_symbols.h"
#include "game/chars/move_framework.h"
#include "game/player/play_steps.h"

namespace {

using round_member = mv_char_field<967, uint8_t>;  // the opponent's member index at the round's set-up

constexpr uint32_t usual_pose = 44;
constexpr uint32_t long_pose = 47;
constexpr int16_t long_pose_frames = 108;
constexpr uint8_t game_mode_survival = 1;

constexpr uint32_t intro_anim = 36;
constexpr uint32_t cpu_intro_anim = 80;
constexpr uint32_t cpu_intro_end_anim = 81;
constexpr int16_t cpu_intro_frames = 30;

// The long pose plays when the fight's member changed since the round began; survival mode and a
// set +276 keep the usual one.
bool member_changed(const PLW* p) {
  const SYSTEM_WORK* s = sys_work();
  if (s->final_round != 0 || s->game_mode == game_mode_survival) return false;
  if (s->match_format == 1) return p->rounds_won != static_cast<uint8_t>(s->rounds_to_win);
  return pl_opponent(p)->team_member != round_member::get(p);
}

int32_t intro_to_end(PLW* p) {
  if (pl_anim_ended(p)) {
    mv_intro_end(p);
    return 0;
  }
  mv_animate(p);
  return 0;
}

}  // namespace

// ---- Win poses ----

// The winning move's animation plays on until the slow motion ends.
extern "C" int32_t pl2e_win0(PLW* p) {
  mv_face_opponent(p);
  mv_goto(p, 1);
  return 0;
}

extern "C" int32_t pl2e_win1(PLW* p) { return mv_win_wait(p); }

extern "C" int32_t pl2e_win2(PLW* p) {
  mv_goto(p, 3);
  bool changed = member_changed(p);
  mv_anim(p, 0, changed ? long_pose : usual_pose);
  p->wk.timer0 = changed ? long_pose_frames : 0;
  return 0;
}

// Super 12's knock-out enters here directly, with whatever +28 holds.
extern "C" int32_t pl2e_win3(PLW* p) {
  if (p->wk.timer0 != 0) {
    p->wk.timer0--;
    mv_animate(p);
    return 0;
  }
  return mv_win_score(p);
}

// ---- Intros ----

extern "C" int32_t pl2e_appear0(PLW* p) {
  if (p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (p->cpu != 0) {
    mv_goto(p, 3);
    mv_anim(p, 0, cpu_intro_anim);
    return 0;
  }
  mv_goto(p, 1);
  mv_anim(p, 0, intro_anim);
  return 0;
}

extern "C" int32_t pl2e_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  mv_goto(p, 2);
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl2e_appear2(PLW* p) { return intro_to_end(p); }

extern "C" int32_t pl2e_cpu_appear3(PLW* p) {
  mv_animate(p);
  if (!mv_intro_held()) {
    p->wk.timer0 = cpu_intro_frames;
    mv_goto(p, 4);
  }
  return 0;
}

extern "C" int32_t pl2e_cpu_appear4(PLW* p) {
  mv_animate(p);
  if (p->wk.timer0-- <= 1) {
    mv_goto(p, 2);
    mv_anim(p, 0, cpu_intro_end_anim);
  }
  return 0;
}

// No step leads here; kept as the table holds it.
extern "C" int32_t pl2e_cpu_appear5(PLW* p) { return intro_to_end(p); }
