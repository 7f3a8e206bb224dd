// Modes 0x0B, 0x11 and 0x0F of routine 0: the gauge charged by hand, MAX activation and the
// flash that starts a custom combo (the opponent stands frozen while +420 is set), with their
// effect objects and the MAX sound.
#include "data_symbols.h"
#include "game/player/effect_objects.h"
#include "game/flow/sys.h"
#include "game/player/groove_steps.h"
#include "game/player/play_steps.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"

namespace {

constexpr uint16_t hp_hk = 0x440;
constexpr int16_t max_frames = 900;
constexpr int32_t max_cost = 72;
constexpr uint32_t effect_list = 3;
constexpr uint16_t effect_trans = 260;  // translucency type 4, number 1
constexpr uint8_t cc_freeze_frames = 6;
constexpr uint8_t cc_countdown = 14;
constexpr int16_t cc_subcount = 3;

// The effect objects stand at the player's integer position moved by (dx, dy), dx mirrored by
// the facing.
void place(WORK* w, const PLW* p, int32_t dx, int32_t dy) {
  w->x_int = static_cast<int16_t>(p->wk.facing != 0 ? p->wk.x_int - dx : p->wk.x_int + dx);
  w->y_int = static_cast<int16_t>(p->wk.y_int + dy);
  w->scale_x = w->scale_y = w->scale_z = 1.0f;
  w->facing = p->wk.facing;
  // A 16-bit store over the translucency type and number.
  w->trans_type = effect_trans & 0xFF;
  w->trans_no = effect_trans >> 8;
}

void pose_end(PLW* p, uint32_t anim) {
  pl_routine_set(p, 0, 0, 0);
  play_call::land_pos_set(p);
  pl_to_clr(p);
  p->crouching = 0;
  pl_char_set(p, 0, 0);
  pl_char_set(p, 0, anim);
}

}  // namespace

extern "C" {

int32_t pl_mv0B0(PLW* p) {
  const SYSTEM_WORK* s = sys_work();
  bool held = (pl_lever(p) & hp_hk) == hp_hk;
  if (held && s->time_over == 0 && s->ko == 0 && s->join_hold == 0 && p->round_result == 0 &&
      groove_call::sp_gauge_up(p) == 0) {
    play_advance(p);
    return 0;
  }
  p->wk.timer0 = 4;
  pl_step(p, 1);
  play_advance(p);
  return 0;
}

int32_t pl_mv0B1(PLW* p) {
  if (groove_count_down(p->wk.timer0) > 1) {
    play_advance(p);
    return 0;
  }
  pl_vc_stop(p);
  pl_kiai_off_sd(p);
  pose_end(p, 40);
  pl_step(p, 1);
  return 0;
}

int32_t pl_mv0B2(PLW* p) {
  if (groove_call::sp_gauge_up(p) != 0) {
    p->wk.timer0 = 4;
    pl_step(p, 1);
  } else {
    play_advance(p);
  }
  return 0;
}

int32_t pl_mv110(PLW* p) {
  p->wk.timer0 = 7;
  pl_step(p, 1);
  play_advance(p);
  return 0;
}

int32_t pl_mv111(PLW* p) {
  play_advance(p);
  if (groove_count_down(p->wk.timer0) > 1) return 0;
  p->wk.timer0 = 12;
  pl_step(p, 2);
  pl_n_max_sd(p);
  pl_adv_vc(p);
  p->max_timer = max_frames;
  groove_call::super_calc(p, -max_cost);
  ef_power_max_set(p, 0, 48);
  return 0;
}

int32_t pl_mv112(PLW* p) {
  play_advance(p);
  if (groove_count_down(p->wk.timer0) > 1) return 0;
  pose_end(p, 70);
  pl_step(p, 1);
  return 0;
}

int32_t pl_mv0F0(PLW* p) {
  pl_step(p, 1);
  if (p->airborne != 0) {
    pl_char_set(p, 0, 68);
  } else {
    p->wk.facing = p->opponent_side;
    pl_char_set(p, 0, 67);
  }
  return 0;
}

int32_t pl_mv0F1(PLW* p) {
  play_advance(p);
  // The flash comes on the animation's marked frame.
  if (p->wk.frame_b3 == 0) return 0;
  p->cc_flash = 1;
  p->wk.timer0 = 28;
  pl_step(p, 2);
  pl_oricom_ef(p, 0, 64);
  pl_sd_stop(p);
  return 0;
}

int32_t pl_mv0F2(PLW* p) {
  play_advance(p);
  p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  if (p->wk.timer0 >= 0) return 0;
  if (p->airborne != 0) {
    play_call::pl_to_ochi(p);
    pl_step(p, 1);  // the jump's flight step
  } else {
    pl_routine_set(p, 0, 0, 0);
    play_call::land_pos_set(p);
    pl_to_clr(p);
    p->crouching = 0;
    pl_char_set(p, 0, 0);
  }
  p->countdown_597 = cc_countdown;
  p->cc_flash = 0;
  pl_opponent(p)->hit_stop_still = cc_freeze_frames;
  groove_call::super_calc(p, max_cost);
  play_call::ef_zanzo_set(p, 5);
  p->cc_subcounter = cc_subcount;
  p->cc_timer = p->groove_gauge;
  return 0;
}

void pl_oricom_ef(PLW* p, int32_t dx, int32_t dy) {
  // Without its routine the flash makes no objects; its voice and sound still play.
  uint32_t move = effect_fx::move_slot(effect_call::move.set04_mv);
  for (uint8_t n = 5; move != 0 && n <= 7; n++) {
    WORK* w = Pull_work(nullptr, effect_list, 0);
    if (w == nullptr) continue;
    w->owner = port_addr(p);
    w->shown = 0;
    w->move = move;
    w->char_id = p->wk.char_id;
    w->disp_flags = 0;
    w->side = p->side_no;
    w->stack = 0;
    w->z = p->wk.z;
    w->x = p->wk.x;
    w->y = p->wk.y;
    w->kind[0] = n;  // a 16-bit kind
    w->kind[1] = 0;
    place(w, p, dx, dy);
    w->rgb[0] = w->rgb[1] = w->rgb[2] = 1.0f;
    w->roll = 0;
    w->disp_flags = 1088;
  }
  pl_oricom_vc(p);
  pl_oricom_sd(p);
}

void ef_power_max_set(PLW* p, int32_t dx, int32_t dy) {
  uint32_t move = effect_fx::move_slot(effect_call::move.ef_power_max_move);
  if (move == 0) return;
  for (uint8_t j = 0; j < 3; j++) {
    WORK* w = Pull_work(nullptr, effect_list, 0);
    if (w == nullptr) break;
    const uint8_t* entry = &pms_tbl[3 * j];
    w->owner = port_addr(p);
    w->move = move;
    w->char_id = p->wk.char_id;
    w->side = p->side_no;
    w->kind[0] = j;
    w->timer0 = 0;
    w->kind[1] = entry[0];
    w->kind[2] = entry[1];
    w->stack = static_cast<int8_t>(entry[2]);
    w->roll = j == 1 ? 0x4000 : 0;
    w->timer1 = 11;
    w->frame_no = entry[0];
    w->model = port_data_addr_model_work + 32;
    if (j == 2) w->alpha = 1.0f;
    place(w, p, dx, dy);
    w->disp_flags = j == 2 ? 96 : 64;
  }
}

void pl_n_max_sd(PLW* p) {
  if (CS_Option_Work[12] != 0) sdRequestN(17, 74, get_2d_pan(&p->wk) / 24, static_cast<int8_t>(p->side_no));
}

}  // extern "C"
