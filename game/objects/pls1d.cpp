// Character 0x1d's prop in three kinds. Kind 0, dropped in a win pose, drifts forward, falls to
// the fighter's floor, plays its landing animation and lies there. Kind 1, thrown back in the
// intro, flies in an arc until it leaves the screen sideways. Kind 2, lit by a move step, keeps
// its offset from the fighter until its animation ends, never brighter than 0.7 on its marked
// frames.
#include "game/objects/attached.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr uint8_t kinds = 3;
constexpr uint8_t first_anim = 5;  // kind k plays animation 5 + k
constexpr uint32_t anim_landing = 8;
constexpr uint8_t blend_prop = 5, blend_lit = 1;
constexpr uint8_t lit_marker = 2;  // kind 2 waits for this owner marker exactly
constexpr int8_t thrown_stack = 2;
constexpr float lit_alpha_limit = 0.7f;

// 16.16 rates: kind 0's drift and fall, kind 1's throw.
constexpr int32_t drift_speed_x = 0x4400, drift_speed_y = -0x2C00, drift_fall = -0x580;
constexpr int32_t throw_speed_x = 0x6C000, throw_speed_y = 0x3C000, throw_fall = -0x3800;

constexpr uint32_t pos_records = 4;  // {dx, dy} by kind

constexpr obj_rules dropped_rules =
    obj_display_rules(obj_stack_owner, obj_prio_form::fixed_below, obj_pause_rule::opponent);
constexpr obj_rules thrown_rules =
    obj_display_rules(thrown_stack, obj_prio_form::owner_below, obj_pause_rule::opponent);
// Kind 2 takes its alpha and colour after its handler.
constexpr obj_rules lit_rules = {obj_owner_test::id,   true, 0, obj_scale_form::same, obj_colour_form::none,
                                 obj_stack_owner, obj_prio_form::fixed_below, obj_pause_rule::opponent};

uint8_t& step_of(WORK* w) { return w->rtn[0]; }

// The start of all three kinds once the owner's marker allows it.
void start(WORK* w, uint8_t blend) {
  const PLW* o = obj_owner(w);
  obj_begin(w, w->kind[work_kind_byte]);
  w->rate[0] = w->rate[1] = 0.0f;
  pls1d_pos_set(w);
  obj_common(w, blend);
  w->timer0 = static_cast<int16_t>(o->anim_no);
}

void run(WORK* w, const obj_rules& r, const uint32_t (&table)[4], const char* name) {
  if (obj_enter(w, r) == obj_runs) obj_dispatch(table, obj_phase(w), name, w);
}

}  // namespace

extern "C" {

void pls1d_set(PLW* owner, int32_t kind) {
  if (kind < 0 || kind >= kinds) return;
  uint8_t k = static_cast<uint8_t>(kind);
  obj_create(owner, "pls1d_set: owner is not a player record",
             {obj_list, free_mv_tbl__46[k], -1, static_cast<uint8_t>(first_anim + k), k});
}

void pls1d_move(WORK* w) { run(w, dropped_rules, pls1d_jmp_tbl__60, "pls1d_jmp_tbl__60"); }

void pls1d_move1(WORK* w) { run(w, thrown_rules, pls1d_jmp_tbl1__107, "pls1d_jmp_tbl1__107"); }

void pls1d_move2(WORK* w) {
  obj_frame f = obj_enter(w, lit_rules);
  if (f == obj_released) return;
  if (f == obj_runs) obj_dispatch(pls1d_jmp_tbl2__131, obj_phase(w), "pls1d_jmp_tbl2__131", w);
  // Also in paused frames: on marked frames the prop is never brighter than 0.7.
  const PLW* o = obj_owner(w);
  if (w->frame_b3 != 0 && !(o->wk.alpha < lit_alpha_limit)) {
    w->alpha = lit_alpha_limit;
    return;
  }
  w->alpha = o->wk.alpha;
  for (int i = 0; i < 3; i++) w->rgb[i] = o->wk.rgb[i];
}

void pls1d_int0(WORK* w) {
  if (obj_owner(w)->wk.frame_b2 == 0) return;
  start(w, blend_prop);
}

void pls1d_int1(WORK* w) {
  if (obj_owner(w)->wk.frame_b2 == 0) return;
  start(w, blend_prop);
  w->speed_x = w->facing != 0 ? -throw_speed_x : throw_speed_x;
  w->speed_y = throw_speed_y;
  w->accel_x = 0;
  w->accel_y = throw_fall;
}

void pls1d_int2(WORK* w) {
  if (obj_owner(w)->wk.frame_b2 != lit_marker) return;
  start(w, blend_lit);
}

void pls1d_mov0(WORK* w) { obj_dispatch(pls1d_mv0_jmp_tbl__75, step_of(w), "pls1d_mv0_jmp_tbl__75", w); }

// Its first animation until its own marker, then the drift and fall begin.
void pls1d_mv0_00(WORK* w) {
  obj_step(w);
  if (w->frame_b2 == 0) return;
  w->accel_y = drift_fall;
  w->speed_y = drift_speed_y;
  w->accel_x = 0;
  w->speed_x = w->facing != 0 ? drift_speed_x : -drift_speed_x;
  step_of(w) = 1;
}

void pls1d_mv0_01(WORK* w) {
  obj_step(w);
  pl_rate_add(w);
  int16_t floor = obj_owner(w)->floor_y;
  if (floor < w->y_int) return;
  w->y_int = floor;
  step_of(w) = 2;
  obj_anim(w, anim_landing);
}

void pls1d_mv0_02(WORK* w) {
  obj_step(w);
  if (obj_end(w)) step_of(w) = 3;
}

// It lies on the floor, shown, until its owner changes or the lists are cleared.
void pls1d_mv0_03(WORK*) {}

// The thrown prop keeps its first frame; only leaving the screen sideways ends it.
void pls1d_mov1(WORK* w) {
  pl_rate_add(w);
  if (obj_call::screen_lr_ck(w) == 0) obj_hide_to_die(w);
}

void pls1d_mov2(WORK* w) {
  pls1d_pos_set(w);
  obj_step(w);
  if (obj_end(w)) obj_hide_to_die(w);
}

void pls1d_die(WORK* w) { obj_die_erase(w); }
void pls1d_ers(WORK* w) { obj_ers(w); }

// Its offset by kind, scaled by the owner and behind it when the owner faces right; the
// fractions stay as they are.
void pls1d_pos_set(WORK* w) {
  const PLW* o = obj_owner(w);
  uint8_t k = w->kind[work_sub_kind_byte];
  if (k >= pos_records) {
    port_asm_hole(port_hole_name_at("pls1d_pos_tbl", k));
    return;
  }
  obj_offset_x(w, o->wk.x_int, obj_scaled_h(o, pls1d_pos_tbl[2 * k]), o->wk.facing == 0);
  w->y_int = static_cast<int16_t>(o->wk.y_int + obj_scaled_v(o, pls1d_pos_tbl[2 * k + 1]));
}

}  // extern "C"
