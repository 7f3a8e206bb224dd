// Character 0x2e's supers 12 and 13, both at level 2 whatever the starter set. Super 12 glides
// forward testing its grab; once it holds the opponent it hides both fighters, deals a series of
// hits at random sparks and a final blow, and a knock-out by that blow goes straight into the win
// routine. It is 0x0d's grab super with its own poses and rows. Super 13 grabs on its marker and
// deals a quick series of hits, each with a shell, then a final hit with one more.
#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/chars/pl0d.h"
#include "game/chars/pl2e.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"

namespace {

constexpr int32_t grab_row = 87;       // super 12's reach and final blow
constexpr int32_t first_hit_row = 85;  // its hits: this row or the next
constexpr int32_t final_voice = 25;
constexpr int32_t catch_voice = 57;
constexpr int32_t hit_row_base = 91;      // super 13's hits: + level
constexpr int32_t release_row_base = 94;  // its final hit: + level
constexpr int32_t shell_kind = 6;

// Super 13's +28 toggles with every shell.
void toggle_28(PLW* p) { p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 ^ 1); }

int32_t level_row(const PLW* p, int32_t base) { return base + static_cast<int32_t>(mv_strength(p)); }

}  // namespace

extern "C" {

// ---- Super 12: the gliding grab ----

int32_t pl2e_spc0(PLW* p) { return mv_grab_super_start(p, 61); }
int32_t pl2e_spc1(PLW* p) { return mv_grab_flash(p, -14, 106); }
int32_t pl2e_spc2(PLW* p) { return pl0d_sp0b2(p); }

int32_t pl2e_spc3_ok(PLW* p) { return mv_grab_caught(p, 30, 62); }
int32_t pl2e_spc3_ng(PLW* p) { return pl0d_sp0b3_ng(p); }

// The glide: 4 still frames, then forward until the 48th frame or the screen edge it glides to.
int32_t pl2e_spc3(PLW* p) { return mv_grab_rush(p, pl2e_spc3_ok, grab_row); }

// The hold: 30 frames, then both fighters hidden.
int32_t pl2e_spc4(PLW* p) { return pl0d_sp0b4(p); }

// The hits: one on every fourth of 59 frames, then the final blow with the opponent put on the
// floor. A knock-out by it: the win routine's step 3 with the knock-out scene's object, and the
// screen mode left on.
int32_t pl2e_spc5(PLW* p) {
  if (!mv_grab_hits(p, first_hit_row, grab_row, true)) return 0;
  move_call::VorqSnd_pl_vo_Req(p, final_voice);
  if (pl_opponent(p)->vitality < 0) {
    pl_routine_set(p, 4, 2, 3);
    pl2e_call::pls2e_set(p, 0);
  }
  return 0;
}

int32_t pl2e_spc7(PLW* p) { return pl0d_sp0b7(p); }

// ---- Super 13: the multi-hit grab ----

int32_t pl2e_spd0(PLW* p) {
  p->strength = 2;
  return mv_super_set_up(p, 65);
}

int32_t pl2e_spd1(PLW* p) { return mv_flash_start(p, mv_marker(p), -20, 108); }

int32_t pl2e_spd2(PLW* p) {
  mv_flash_end(p);
  return 0;
}

// The grab on the marker: a hit catches and counts 2 x level + 8 markers of hits, anything else
// recovers.
int32_t pl2e_spd3(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  if (static_cast<int8_t>(p->attack_result) <= 0) {
    mv_goto(p, 4);
    return 0;
  }
  p->wk.timer0 = 0;
  mv_goto(p, 5);
  p->wk.timer1 = static_cast<int16_t>(2 * static_cast<int32_t>(mv_strength(p)) + 8);
  throw_call::ok_catch(p);
  move_call::VorqSnd_pl_vo_Req(p, catch_voice);
  mv_anim(p, 2, 66);
  return 0;
}

// A hit with its shell on each marker of the hit pose, until the count is out: the final pose.
int32_t pl2e_spd5(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  int16_t left = p->wk.timer1;
  p->wk.timer1 = static_cast<int16_t>(left - 1);
  if (left <= 1) {
    mv_goto(p, 6);
    mv_anim(p, 2, 67);
    return 0;
  }
  p->wk.frame_b3 = 0;
  toggle_28(p);
  pl2e_call::pshl2e_set(p, shell_kind);
  down_call::catch_dm_calc(p, level_row(p, hit_row_base));
  return 0;
}

// The final hit lets the opponent go, with one more shell.
int32_t pl2e_spd6(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_goto(p, 7);
  pl2e_call::pshl2e_set(p, shell_kind);
  toggle_28(p);
  move_call::catch_out(p, level_row(p, release_row_base));
  return 0;
}

}  // extern "C"
