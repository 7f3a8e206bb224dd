// Character 0x0a's objects. Kind 0 lies on the fighter while its special move's frames ask for
// it; kind 1, of an intro, is a puff that leaves the fighter sideways, drifts down and fades;
// kind 2, a pair made by a special, slides apart and fades. Each kind routine copies the owner's
// display fields its own way, so the puffs keep their own alpha.
#include "game/objects/obj_display.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint8_t anim_overlay = 56, anim_drift = 1, anim_pair = 0;
constexpr uint8_t mode_special = 7;
constexpr uint32_t alpha_only = 0x20;
constexpr uint32_t thirtieth = 0x3D088889;  // 1/30
constexpr uint32_t sixteenth = 0x3D800000;  // 1/16

constexpr int32_t drift_dx = 25, drift_dy = 92;
constexpr int32_t drift_speed_x = 0x30000, drift_accel_y = -0x2000;
constexpr int16_t drift_frames = 30;
constexpr int32_t pair_speed_x = 0x30000, pair_accel_x = -0x3000;
constexpr int16_t pair_frames = 16;

// The entry copies nothing: it checks the owner and pauses; the kind routines copy.
constexpr obj_follow follow = {false, false, false, 0, false, false, true};

void fade(WORK* w, uint32_t step) {
  w->alpha = ps2_float_value(ps2_float_sub_aligned(ps2_float_bits(w->alpha), step));
}

// A puff's start: its own alpha at 1.0, drawn by it alone, at the owner's place and facing.
void puff_start(WORK* w, uint8_t anim) {
  const PLW* o = obj_owner(w);
  obj_begin(w, anim);
  obj_setup(w, 5, false);
  w->alpha = 1.0f;
  w->disp_flags = alpha_only;
  w->facing = o->wk.facing;
  obj_at_owner(w, o);
}

// The puffs' copies: draw stack, priority owner's + 1, scale block.
void puff_follow(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_stack_prio(w, o, 1);
  obj_copy_scale(w, o);
}

void pair_frame(WORK* w) {
  pl_rate_add(w);
  fade(w, sixteenth);
}

}  // namespace

extern "C" {

WORK* pls0a_set(PLW* owner, int32_t a, int32_t b) {
  if (!obj_kind_fits(pls0a_jmp_tbl__44, a, "pls0a_set: kind outside pls0a_jmp_tbl__44")) return nullptr;
  return obj_create(owner, "pls0a_set: owner is not a player record",
                    {obj_list, port_slot_of(pls0a_move), -1, static_cast<uint8_t>(a), static_cast<uint8_t>(b)});
}

void pls0a_move(WORK* w) {
  if (obj_entry(w, follow) != obj_runs) return;
  obj_dispatch(pls0a_jmp_tbl__44, w->kind[work_kind_byte], "pls0a_jmp_tbl__44", w);
}

// ---- Kind 0: on the owner while its special move's frames carry byte +177 ----

void type00_move_00277450(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_stack_prio(w, o, -1);
  w->disp_flags = o->wk.disp_flags;
  obj_copy_scale(w, o);
  obj_copy_colour(w, o);
  obj_dispatch(pls0a_jmp_tbl__53, obj_phase(w), "pls0a_jmp_tbl__53", w);
}

void type00_int_002774D0(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_begin(w, anim_overlay);
  obj_setup(w, 1, false);
  w->facing = o->wk.facing;
  ty00_m00_00277580(w);
}

void type00_mov_00277560(WORK* w) {
  obj_dispatch(obj_one_cell(type00_mov_tbl__63_003F0F68), w->rtn[0], "type00_mov_tbl__63_003F0F68", w);
}

void ty00_m00_00277580(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_step(w);
  obj_at_owner(w, o);
  if (o->wk.frame_b2 != 0 && obj_owner_in(o, 0) && o->wk.rtn[1] == mode_special) return;
  obj_hide_to_die(w);
}

// ---- Kind 1: the drifting puff, 31 frames ----

void type01_move_00277630(WORK* w) {
  puff_follow(w);
  obj_dispatch(pls0a_jmp_tbl__78, obj_phase(w), "pls0a_jmp_tbl__78", w);
}

void type01_int_00277680(WORK* w) {
  const PLW* o = obj_owner(w);
  puff_start(w, anim_drift);
  obj_offset_x(w, o->wk.x_int, obj_scaled(drift_dx, w->scale_x), w->facing == 0);
  w->y_int = static_cast<int16_t>(o->wk.y_int + obj_scaled(drift_dy, w->scale_y));
  w->speed_x = w->facing != 0 ? -drift_speed_x : drift_speed_x;
  w->speed_y = 0;
  w->accel_x = 0;
  w->accel_y = drift_accel_y;
  w->timer0 = drift_frames;
  ty01_m00_00277810(w);
}

void type01_mov_002777F0(WORK* w) { obj_dispatch(obj_one_cell(type01_mov_tbl__93), w->rtn[0], "type01_mov_tbl__93", w); }

void ty01_m00_00277810(WORK* w) {
  pl_rate_add(w);
  fade(w, thirtieth);
  if (obj_timer_out(w)) obj_hide_to_die(w);
}

// ---- Kind 2: one of a sliding pair, its side by the sub-kind alone ----

void type02_move(WORK* w) {
  puff_follow(w);
  obj_dispatch(pls0a_jmp_tbl__104, obj_phase(w), "pls0a_jmp_tbl__104", w);
}

void type02_int(WORK* w) {
  puff_start(w, anim_pair);
  bool to_minus = w->kind[work_sub_kind_byte] != 0;
  w->accel_x = to_minus ? -pair_accel_x : pair_accel_x;
  w->speed_x = to_minus ? -pair_speed_x : pair_speed_x;
  w->timer0 = pair_frames;
  // The start includes the first run frame, without its end test.
  pair_frame(w);
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
}

void type02_mov(WORK* w) {
  pair_frame(w);
  if (obj_timer_out(w)) obj_hide_to_die(w);
}

void pls0a_die(WORK* w) { obj_die_hide(w); }
void pls0a_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
