// The grapplers' shared grab, hold and struggle steps.
#include "game/chars/grapple.h"

#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"
#include "port/runtime/absent_services.h"

namespace grab_call {

// The `::` is needed: inside this namespace the bare name would already mean the pointer being
// defined, not the game's routine.
port_routine<int32_t(PLW*, int32_t)> catch_dm_calc3{::catch_dm_calc3, ::catch_dm_calc3};
port_routine<void(PLW*, int32_t)> VorqSnd_cm_vo_Req{::VorqSnd_cm_vo_Req, ::VorqSnd_cm_vo_Req};
port_routine<void(int32_t, int32_t)> Vib_req{::Vib_req, ::Vib_req};
port_routine<void(PLW*, int32_t, int32_t)> ef_phit_spe_ctr_set{::ef_phit_spe_ctr_set, ::ef_phit_spe_ctr_set};

}  // namespace grab_call

void mv_slam_sound(PLW* p, int32_t id) {
  grab_call::VorqSnd_cm_vo_Req(p, id);
  grab_call::VorqSnd_cm_vo_Req(p, 5);
}

int32_t mv_gauge_start(PLW* p, uint32_t base) {
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, base + mv_strength(p));
  return 0;
}

void mv_caught(PLW* p, bool voice) {
  throw_call::ok_catch(p);
  throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
  if (voice) move_call::VorqSnd_pl_vo_Req(p, 8);
}

namespace {

void effect(void (*fx)(PLW*), PLW* p) {
  if (fx != nullptr) fx(p);
}

}  // namespace

int32_t mv_animate_then_normal(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

// Both timers must be 0 when the hold begins: timer0 records that a hit was dealt, timer1 that the
// struggle has ended the hold.
bool mv_held_hold(PLW* p, const mv_held_throw& t) {
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    effect(t.before, p);
    // timer0 is read before it is set, so the first marker frame uses first_row and later ones
    // later_row.
    int32_t row = p->wk.timer0 == 0 ? t.first_row : t.later_row;
    p->wk.timer0 = 1;
    grab_call::catch_dm_calc3(p, row);
    effect(t.after, p);
    // An escape noted on an earlier frame still lets this hit land before the hold ends.
    if (pl_opponent(p)->vitality <= 0 || p->wk.timer1 != 0) return true;
  }
  pl_furi_check(p);
  // Until the first hit, only the escape test is skipped; pl_furi_check above has already run.
  if (t.struggle_after_first_hit && p->wk.timer0 == 0) return false;
  if (pl_nige_check(p, pl_opponent(p)) == 1) p->wk.timer1 = 1;
  return false;
}

bool mv_held_release(PLW* p, const mv_held_throw& t, int32_t out_row) {
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    effect(t.before, p);
    move_call::catch_out(p, out_row);
    effect(t.after, p);
  }
  return pl_anim_ended(p);
}

const void* mv_strength_row(uint32_t address, uint32_t size, const char* name, uint32_t row_bytes, uint32_t s) {
  // Division counts whole rows only: 48 bytes in rows of 16 allow s from 0 to 2, and s = 2 reads
  // from byte 32.
  if (s >= size / row_bytes) {
    port_asm_hole(port_hole_name_at(name, static_cast<int32_t>(s)));
    return nullptr;
  }
  return port_at<const uint8_t>(address + row_bytes * s);
}

void mv_take_off_row(PLW* p, const int32_t* row) {
  if (row == nullptr) return;
  p->airborne = 1;
  // The row pairs each speed with its acceleration, while mv_speeds takes both speeds first, hence
  // the order 0, 2, 1, 3.
  mv_speeds(p, row[0], row[2], row[1], row[3]);
  move_call::rate_x_dir(p);
}

int32_t mv_by_strength(const int32_t (&by)[3], uint32_t s, const char* hole) {
  if (s < 3) return by[s];
  port_asm_hole(hole);
  return by[0];
}
