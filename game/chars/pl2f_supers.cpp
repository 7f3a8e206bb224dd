// Character 0x2f's shell supers: special 1 drifts at a constant 5 pixels a frame and throws a
// string of bombs, one at each marked frame, two to four by level; special 2 releases on every
// marked frame a volley of 3, 5 or 7 shells whose sub-kinds and speeds come from two tables.
#include "game/chars/pl2f_specials.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr int32_t drift = 0x50000;  // 5.0 a frame
constexpr uint32_t volley_size = port_data_size_sp2_type_tbl__849;

uint32_t level_of(const PLW* p) { return mv_strength(p); }

// The flash while the marker is neither 0 nor 2: the freeze, and the marker held at 2 so that it
// shows once.
void flash(PLW* p, int32_t dx, int32_t dy) {
  p->super_freeze = 1;
  p->wk.frame_b3 = 2;
  move_call::pl_spcom_ef(p, dx, dy);
}

}  // namespace

extern "C" {

// ---- Special 1: the drifting bombs ----

int32_t pl2f_sp10(PLW* p) { return mv_super_set_up(p, 47); }

int32_t pl2f_sp11(PLW* p) {
  mv_animate(p);
  int8_t m = mv_marker(p);
  if (m == 2) return 0;
  if (m != 0) {
    flash(p, -37, 58);
    return 0;
  }
  p->super_freeze = 0;
  mv_goto(p, 2);
  move_call::shl_super_time_set(p);
  p->wk.speed_y = 0;
  p->wk.accel_x = 0;
  p->wk.accel_y = 0;
  p->wk.timer1 = 0;
  p->wk.speed_x = p->wk.facing != 0 ? -drift : drift;
  p->wk.timer0 = static_cast<int16_t>(level_of(p) + 1);
  pl2f_bomb_pull(p);
  mv_anim(p, 2, 48);
  grab_call::VorqSnd_cm_vo_Req(p, 63);
  return 0;
}

// Each marker-1 frame throws the next bomb until the level's count is spent; the voice comes
// with the third.
int32_t pl2f_sp12(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_marker(p) == 1) {
    if (p->wk.timer1 == 2) move_call::VorqSnd_pl_vo_Req(p, 26);
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
    if (p->wk.timer0 < 0) {
      mv_goto(p, 3);
      mv_anim(p, 2, 49);
      return 0;
    }
    p->wk.frame_b3 = 0;
    pl2f_bomb_pull(p);
  }
  mv_animate(p);
  return 0;
}

// ---- Special 2: the volleys ----

int32_t pl2f_sp20(PLW* p) { return mv_super_set_up(p, 62); }

int32_t pl2f_sp21(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    p->super_freeze = 0;
    p->wk.frame_b3 = 0;
    mv_goto(p, 2);
    move_call::shl_super_time_set(p);
    mv_anim(p, 2, 63);
    return 0;
  }
  if (mv_marker(p) != 2) flash(p, -87, 49);
  return 0;
}

// A level past 2 would run the volley past the tables' seven shells: it stops at their end.
int32_t pl2f_sp22(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (!mv_take_any_marker(p)) return 0;
  uint32_t last = 2 * level_of(p) + 2;
  for (uint32_t k = 0; k <= last; k++) {
    if (k >= volley_size) {
      port_asm_hole(port_hole_name_at("sp2_type_tbl__849", static_cast<int32_t>(k)));
      break;
    }
    sp2_rain_pull(p, static_cast<int32_t>(k));
  }
  return 0;
}

void sp2_rain_pull(PLW* p, int32_t k) {
  if (k < 0 || static_cast<uint32_t>(k) >= volley_size) {
    port_asm_hole(port_hole_name_at("sp2_type_tbl__849", k));
    return;
  }
  uint32_t shell = pl2f_call::pshl2f_set(p, 0, sp2_type_tbl__849[k]);
  if (shell == 0) return;
  WORK* s = port_at<WORK>(shell);
  s->speed_x = sp2_data_tbl__848[2 * k];
  s->speed_y = sp2_data_tbl__848[2 * k + 1];
}

}  // extern "C"
