// Whether the opponent may be thrown and is in reach: the range tests (horizontal for grounded
// throws, both axes for air throws), who may be thrown, the throw input of a human player, the
// start of routine 2 and the catch that puts the victim into routine 3.
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/damage_routine.h"
#include "game/player/damage_shared.h"
#include "game/player/hit_boxes.h"
#include "game/player/play_steps.h"
#include "game/player/player_calls.h"
#include "game/player/routine_word.h"
#include "game/player/screen_edges.h"
#include "game/player/throw_calls.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr uint8_t routine_hit = 1;
constexpr uint8_t routine_throw = 2;
constexpr uint8_t routine_held = 3;
constexpr uint8_t damage_step_throwable = 6;
constexpr int8_t guarding = -1;  // +391 while guarding
constexpr uint16_t heavy_punch = 0x400;
constexpr uint16_t heavy_kick = 0x040;
constexpr uint16_t raw_left = 0x4;
constexpr uint16_t raw_right = 0x8;
constexpr int32_t throw_gauge_gain = 5;
constexpr uint32_t hurt_set_throw_box = 4;  // byte of the hurt set naming the throw box

// The thrower's range record (an attack record) and the victim's throw box; a record outside
// module memory or a victim without a throw box gives no box.
bool range_box(const PLW* t, int32_t index, HIT_BOX* out) {
  uint32_t at = hit_record(t->box_tables[atck_box_table], static_cast<uint32_t>(index), sizeof(ATCK_BOX));
  if (at == 0) return false;
  *out = hit_read<HIT_BOX>(at);
  return true;
}

bool throw_box(const PLW* v, HIT_BOX* out) {
  uint32_t set = hit_hurt_set(v);
  if (set == 0) return false;
  uint8_t n = port_at<uint8_t>(set)[hurt_set_throw_box];
  if (n == 0) return false;
  uint32_t at = hit_record(v->box_tables[push_box_table], n, sizeof(HIT_BOX));
  if (at == 0) return false;
  *out = hit_read<HIT_BOX>(at);
  return true;
}

// The half-sizes' sum read as an unsigned 16-bit number against the 16-bit distance.
bool reach(int32_t d, uint16_t h1, uint16_t h2) {
  return static_cast<uint16_t>(h1 + h2) >= static_cast<uint32_t>(hit_abs16(d));
}

bool in_range(const PLW* t, const PLW* v, const HIT_BOX& r, const HIT_BOX& b, bool both_axes) {
  if (!reach(hit_centre_x(&v->wk, b) - hit_centre_x(&t->wk, r), r.half_w, b.half_w)) return false;
  return !both_axes || reach(hit_centre_y(&v->wk, b) - hit_centre_y(&t->wk, r), r.half_h, b.half_h);
}

bool range_test(const PLW* t, const PLW* v, int32_t index, bool both_axes) {
  HIT_BOX r, b;
  return range_box(t, index, &r) && throw_box(v, &b) && in_range(t, v, r, b, both_axes);
}

bool given_box_test(const PLW* t, const PLW* v, int32_t index, const HIT_BOX* given, bool both_axes) {
  HIT_BOX r;
  if (!range_box(t, index, &r)) return false;
  if (!port_in_module(port_addr(given), sizeof(HIT_BOX))) {
    port_asm_hole("nage_range_ck: box outside module memory");
    return false;
  }
  return in_range(t, v, r, hit_read<HIT_BOX>(port_addr(given)), both_axes);
}

bool round_over() { return sys_work()->ko != 0; }

// Invincible, held or holding, or marked unthrowable.
bool protected_now(const PLW* v) {
  return v->step_countdown != 0 || v->countdown_321 != 0 || v->round_flag != 0 || v->countdown_597 != 0 ||
         v->move_priority != 0;
}

// Routine 0 or 2, the throwable flag, the end of a hit reaction, or any hit reaction while the
// thrower's custom combo runs unless the victim guards.
bool throwable_routine(const PLW* t, const PLW* v) {
  uint8_t r = v->wk.rtn[0];
  if (v->wk.phase == 1 && (r == 0 || r == routine_throw)) return true;
  if (v->crush_stun != 0) return true;
  if (r != routine_hit) return false;
  return v->damage_mode == damage_step_throwable || (t->cc_timer != 0 && v->hit_kind != guarding);
}

bool air_throwable(const PLW* t, const PLW* v) { return !protected_now(v) && !round_over() && throwable_routine(t, v); }

// The special-move throws take a victim in any routine whose frame allows it.
bool special_throwable(const PLW* v) {
  return hit_frame_byte(&v->wk, 13) == 0 && v->dizzy_pending == 0 && !protected_now(v) && !round_over();
}

void keep_victim_state(const PLW* v) {
  uint8_t* k = keep_pw;
  uint8_t r = v->wk.rtn[0];
  if (r == routine_hit || r == routine_held) {
    // Already hit: the state the hit check kept before the damage changed it.
    const uint8_t* from = (v->side_no & 1u) != 0 ? keep_p2 : keep_p1;
    for (int i = 0; i < 6; i++) k[i] = from[i];
    return;
  }
  k[0] = r;
  k[1] = v->wk.rtn[1];
  k[2] = v->wk.rtn[2];
  k[3] = v->strength;
  k[4] = hit_frame_byte(&v->wk, 9);
  k[5] = 0;
}

}  // namespace

extern "C" {

int32_t catch_ck_0(PLW* t, PLW* v, int32_t index) { return range_test(t, v, index, false) ? 1 : 0; }

int32_t catch_ck_1(PLW* t, PLW* v, int32_t index) { return range_test(t, v, index, true) ? 1 : 0; }

int32_t catch_check(PLW* t, int32_t index) {
  PLW* v = pl_opponent(t);
  if (v->airborne != 0 || !air_throwable(t, v)) return 0;
  return catch_ck_0(t, v, index);
}

int32_t jp_catch_ck0(PLW* t, PLW* v, int32_t index) {
  if (!air_throwable(t, v)) return 0;
  return catch_ck_1(t, v, index);
}

int32_t jp_catch_check(PLW* t, int32_t index) {
  PLW* v = pl_opponent(t);
  return v->airborne != 0 ? jp_catch_ck0(t, v, index) : 0;
}

int32_t jp_catch_check2(PLW* t, int32_t index) {
  PLW* v = pl_opponent(t);
  return v->crouching == 0 ? jp_catch_ck0(t, v, index) : 0;
}

int32_t jp_catch_check3(PLW* t, int32_t index) {
  PLW* v = pl_opponent(t);
  return v->airborne == 0 ? jp_catch_ck0(t, v, index) : 0;
}

int32_t jp_catch_check4(PLW* t, int32_t index) { return jp_catch_ck0(t, pl_opponent(t), index); }

int32_t dm_catch_check(PLW* t, int32_t index) {
  PLW* v = pl_opponent(t);
  if (v->airborne != 0 || !special_throwable(v)) return 0;
  return catch_ck_0(t, v, index);
}

int32_t dm_catch_check1(PLW* t, int32_t index) {
  PLW* v = pl_opponent(t);
  if (!special_throwable(v)) return 0;
  return catch_ck_1(t, v, index);
}

int32_t nage_range_ck(PLW* t, PLW* v, int32_t index, HIT_BOX* box) {
  return given_box_test(t, v, index, box, false) ? 1 : 0;
}

int32_t jp_nage_range_ck(PLW* t, PLW* v, int32_t index, HIT_BOX* box) {
  return given_box_test(t, v, index, box, true) ? 1 : 0;
}

int32_t pl_nage_ck(PLW* t) {
  if (t->cpu != 0) return 0;
  SYSTEM_WORK* s = sys_work();
  if (s->ko != 0 || s->time_over != 0 || s->join_hold != 0) return 0;
  uint16_t w = t->lever_face[lever_current];
  uint16_t lever = w & 0xF;
  // On the ground one horizontal direction alone: a diagonal never throws there.
  bool direction = t->airborne != 0 ? (w & (pl_lever_down | pl_lever_forward | pl_lever_back)) != 0
                                    : lever == pl_lever_forward || lever == pl_lever_back;
  uint16_t pressed = t->lever_face[lever_pressed];
  if (!direction || (pressed & (heavy_punch | heavy_kick)) == 0) return 0;
  t->throw_kind = (pressed & heavy_punch) != 0 ? 0 : 1;
  return throw_call::pl_nage_on(t);
}

int32_t pl_nage_on(PLW* t) {
  bool punch = t->throw_kind == 0;
  PLW* v = pl_opponent(t);
  if (t->airborne != 0) {
    uint8_t index = t->throw_ranges[punch ? 2 : 3];
    if (index == 0 || v->airborne == 0 || jp_catch_ck0(t, v, index) == 0) return 0;
    pl_char_set(t, 0, punch ? 58 : 59);
    throw_call::ok_catch(t);
    return 1;
  }
  uint8_t index = t->throw_ranges[punch ? 0 : 1];
  return index != 0 ? throw_call::catch_check(t, index) : 0;
}

void pl_nage_set(PLW* t) {
  pl_action_flag[pl_side(t)] = 1;
  pl_routine_set(t, routine_throw, 0, 0);
  t->wk.alpha = 1.0f;
  t->wk.disp_flags = 0;
  t->wk.facing = t->opponent_side;
  hit_call::super_add(t, throw_gauge_gain);
  if (t->airborne == 0) {
    t->attack_stance = 0;
  } else {
    // An air throw takes its first frame now.
    t->attack_stance = 1;
    hit_call::pl_move20(t);
    if (t->move_priority == 0) player_call::pl_range_ck(t);
  }
  hit_call::nage_nando(t);
}

PLW* ok_catch(PLW* t) {
  PLW* v = pl_opponent(t);
  v->ko_pause = 0;
  keep_victim_state(v);
  v->hit_by = port_addr(t);
  if (v->reaction_388 == 0) {
    if (int16_t* total = damage::side_entry(vital_total, damage::side_of(v), "vital_total: side")) *total = 0;
  }
  v->counter_hit = 0;
  v->dizzy_pending = 0;
  pl_dm_to_clr(v);
  v->hit_stop = 0;
  pl_routine_set(v, routine_held, 0, 0);
  v->hit_stop_still = 0;
  v->move_priority = -1;
  v->crouching = 0;
  v->reaction_402[0] = 1;  // +402
  v->state_466 = 1;
  v->attacking = 0;
  v->state_407 = 0;
  t->hit_stop = 0;
  t->hit_stop_still = 0;
  t->move_priority = 1;
  t->attacking = 0;
  t->state_407 = 0;
  return v;
}

void nage_dir_set(PLW* t) {
  PLW* v = pl_opponent(t);
  chr_dir_buff = static_cast<int8_t>(t->wk.facing);  // before the throw direction is chosen
  pl_x_buff = t->wk.x_int;
  em_x_buff = v->wk.x_int;
  if (t->cpu != 0) {
    t->wk.facing = pl_screen_centre() <= 0 ? 1 : 0;
  } else {
    uint16_t raw = t->lever_raw[lever_current];
    if ((raw & (raw_left | raw_right)) != 0) t->wk.facing = (raw & raw_left) != 0 ? 0 : 1;
  }
  throw_call::pl_catch_sd(t, throw_call::catch_sd_kind);
  throw_call::ok_catch(t);
}

}  // extern "C"
