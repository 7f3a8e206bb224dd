// The characters' counter moves: when a hit lands in a counter frame the damage dispatch hands it
// to one of these, which start the counter move, freeze both sides for a moment and show the
// guard-cancel flash; the dispatch then counts the hit as taken over, so no damage follows.
#include "data_symbols.h"
#include "game/player/counter_calls.h"

counter_call::callees counter_call::calls;

using counter_call::calls;

namespace {

struct offset {
  int16_t dx, dy;
};

PLW* opponent_of(PLW* d) { return port_at<PLW>(d->opponent); }

uint8_t& counter_taken(PLW* d) { return d->char_work[961 - 960]; }

// The counter move: special move `number` at `step`, open to a counter hit.
void start_counter(PLW* d, uint16_t number, uint8_t step) {
  calls.pl_special_set(d);
  d->special_no = number;
  d->wk.rtn[2] = step;
  d->attacking = 1;
}

// The flash at the offset of the move's strength; a strength past the table shows none.
void strength_flash(PLW* d, const offset (&at)[3]) {
  if (d->strength > 2) return;
  calls.ef_pgcancel_set(d, at[d->strength].dx, at[d->strength].dy);
}

}  // namespace

extern "C" {

// The guard special takes the hit with a flash between the two contact points.
void grd_special(PLW* attacker, PLW* d) {
  atemi_ok_flag++;
  const int16_t* c = d->contact_centre;  // attack x, hurt x, attack y, hurt y
  d->mark_x = static_cast<int16_t>(c[1] + static_cast<int16_t>(c[0] - c[1]) / 2);
  d->mark_y = static_cast<int16_t>(c[3] + static_cast<int16_t>(c[2] - c[3]) / 2);
  calls.ef_gcancel_set(d);
  d->step_339 = static_cast<uint8_t>(-1);
  d->hit_stop = 0;
  attacker->hit_stop_still = 16;
}

void pl17_lenmo_set(PLW* d) {
  start_counter(d, 2, 3);
  d->hit_stop_still = 16;
  opponent_of(d)->hit_stop_still = 32;
  calls.ef_pgcancel_set(d, -72, 80);
}

// The shell reflected: the move code of character 0x17 sees +961 and answers; a shell that
// still carries its hit flags dies here.
void pl17_kaesi_set(PLW* d, HITCK_WORK* shell) {
  counter_taken(d) = 1;
  counter_shell_die(shell);
}

void pl16_atemi_set(PLW* d) {
  static const offset flash[3] = {{-35, 99}, {-26, 73}, {-31, 34}};
  PLW* o = opponent_of(d);
  start_counter(d, 1, 6);
  d->hit_stop_still = 8;
  o->hit_stop_still = 16;
  calls.pl_guard_sd(o, 0);
  calls.pl_catch_sd(d, 0);
  calls.ok_catch(d);
  calls.pl_char_set(d, 2, d->strength + 6u);
  strength_flash(d, flash);
}

void pl23_gatck_set(PLW* d) {
  counter_taken(d) = 1;
  d->step_339 = static_cast<uint8_t>(-1);
  d->hit_stop = 12;
  opponent_of(d)->hit_stop_still = 22;
  calls.ef_gcancel_set(d);
  calls.VorqSnd_pl_vo_Req(d, 26);
  calls.pl_atemi_sd(d);
}

void pl29_yemol_set(PLW* d) {
  static const offset flash[3] = {{-28, 88}, {-28, 64}, {-20, 32}};
  start_counter(d, 5, 3);
  d->hit_stop_still = 8;
  opponent_of(d)->hit_stop_still = 32;
  calls.pl_atemi_sd(d);
  calls.pl_char_set(d, 2, d->strength + 41u);
  strength_flash(d, flash);
}

}  // extern "C"

void counter_shell_die(HITCK_WORK* shell) {
  if (shell->flag336 == 0 && shell->flag380 == 0) return;
  shell->flag336 = 0;
  shell->flag380 = 0;
  shell->wk.phase = work_phase_die;  // the phase word +4: 2, routine byte 0
  shell->wk.rtn[0] = 0;
  shell->hit_count = -1;
}
