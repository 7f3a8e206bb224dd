// Character 0x12's objects: a prop thrown from the win pose that arcs forward, lands and lies
// there; one the intro against 0x01 throws back towards the fighter; one that stands on the
// opponent for that intro; and three one-shot animations where the fighter stood.
#include "game/flow/sys.h"
#include "game/objects/object_steps.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint8_t kind_count = 6;
constexpr int8_t creator_stack = 3;
constexpr uint32_t alpha_flag = 0x20;
constexpr uint8_t blend_flight = 5, blend_shot = 1;

constexpr uint32_t anim_flight = 16, anim_landed = 17, anim_at_opponent = 18;
constexpr uint32_t anim_shot[3] = {6, 10, 8};  // kinds 3, 4, 5

constexpr int32_t lift = 107;          // units of the owner's y scale
constexpr int32_t thrown_ahead = 32;   // kind 0, in front of the owner
constexpr int32_t return_start = 64;   // kind 1, on the owner's side of the opponent
constexpr int32_t return_reach = 72;   // kind 1 ends this close to the owner
constexpr int32_t z_behind = 4 << 16;  // the flying props' third word, integer part minus 4

// 16.16 speeds and accelerations of the flying props.
constexpr int32_t fixed(double v) { return static_cast<int32_t>(v * 65536.0); }
struct flight_form {
  int32_t speed_x, speed_y, accel_x, accel_y;
};
constexpr flight_form thrown = {fixed(3.0), fixed(5.0), 0, fixed(-0.25)};
constexpr flight_form returning = {fixed(-2.0), fixed(4.0), 0, fixed(-0.25)};

constexpr int8_t opponent_stack = 2, opponent_prio = -1;

constexpr obj_follow follow = {true, true, true, alpha_flag, true, false, true};

bool held() { return sys_work()->intro_hold != 0; }
bool on_screen(WORK* w) { return obj_call::screen_lr_ck(w) != 0; }

uint8_t& step_of(WORK* w) { return w->rtn[0]; }

// The start's head with the position of `place`, then animation n; the offsets come after, so
// the animation's first frame sees the copied position.
void begin(WORK* w, const WORK* place, uint8_t facing, uint32_t n) {
  obj_begin_at(w, place, facing);
  obj_anim(w, n);
}

// The flying props: from the owner's place, lifted and pushed back in depth, x set from `from`
// by `dx` units towards +x when `plus`.
void start_flight(WORK* w, int16_t from, int32_t dx, bool plus, const flight_form& f) {
  const PLW* o = obj_owner(w);
  begin(w, &o->wk, o->wk.facing, anim_flight);
  w->z = static_cast<int32_t>(static_cast<uint32_t>(o->wk.z) - static_cast<uint32_t>(z_behind));
  obj_offset_x(w, from, obj_scaled_h(o, dx), plus);
  obj_add_y(w, o, lift);
  w->speed_x = f.speed_x;
  w->speed_y = f.speed_y;
  w->accel_x = f.accel_x;
  w->accel_y = f.accel_y;
  obj_finish_32(w, blend_flight);
}

int32_t add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// One frame of flight: the speeds take their accelerations first; x moves along the facing.
void fly(WORK* w) {
  w->speed_x = add(w->speed_x, w->accel_x);
  w->speed_y = add(w->speed_y, w->accel_y);
  w->y = add(w->y, w->speed_y);
  w->x = w->facing != 0 ? add(w->x, w->speed_x) : add(w->x, -w->speed_x);
}

// Still lying where it stopped: no animation; it ends once off the screen.
void lie(WORK* w) {
  if (!on_screen(w)) obj_to_die(w);
}

// Kind 1's reach test: true while it is still farther from the owner than the reach.
bool short_of_owner(const WORK* w, const PLW* o) {
  uint32_t reach = ps2_float_mul(ps2_float_from_int(return_reach), ps2_float_bits(o->wk.scale_x));
  uint32_t owner_x = ps2_float_from_int(o->wk.x_int);
  float x = ps2_float_value(ps2_float_from_int(w->x_int));
  if (w->facing != 0) return x > ps2_float_value(ps2_float_add(owner_x, reach));
  return x < ps2_float_value(ps2_float_sub(owner_x, reach));
}

}  // namespace

extern "C" {

void pls12_set(PLW* owner, int32_t a) {
  uint8_t n = static_cast<uint8_t>(a);
  if (n >= kind_count) return;
  WORK* w = obj_create(owner, "pls12_set: owner is not a player record",
                       {obj_list, port_slot_of(pls12_move), creator_stack, n, 0});
  // This object takes the side of the owner's work header, not of its player slot.
  if (w != nullptr) w->side = owner->wk.side;
}

void pls12_move(WORK* w) {
  if (obj_entry_alpha(w, follow) != obj_runs) return;
  obj_dispatch(pls12_mvjmp_tbl__56, w->kind[work_kind_byte], "pls12_mvjmp_tbl__56", w);
}

// ---- Kind routines ----

void pls12_move00(WORK* w) { obj_dispatch(pls12_jmp_tbl__65, obj_phase(w), "pls12_jmp_tbl__65", w); }
void pls12_move01(WORK* w) {
  if (held()) return;
  obj_dispatch(pls12_jmp_tbl1__104, obj_phase(w), "pls12_jmp_tbl1__104", w);
}
void pls12_move02(WORK* w) { obj_dispatch(pls12_jmp_tbl2__151, obj_phase(w), "pls12_jmp_tbl2__151", w); }
void pls12_move03(WORK* w) { obj_dispatch(pls12_jmp_tbl3__187, obj_phase(w), "pls12_jmp_tbl3__187", w); }

// ---- Start routines ----

void pls12_int(WORK* w) {
  const PLW* o = obj_owner(w);
  start_flight(w, o->wk.x_int, thrown_ahead, o->wk.facing != 0, thrown);
}

void pls12_int1(WORK* w) {
  const PLW* o = obj_owner(w);
  start_flight(w, pl_opponent(o)->wk.x_int, return_start, o->wk.facing == 0, returning);
}

void pls12_int2(WORK* w) {
  const PLW* e = pl_opponent(obj_owner(w));
  begin(w, &e->wk, e->wk.facing, anim_at_opponent);
  obj_finish_32(w, blend_flight);
}

void pls12_int3(WORK* w) {
  const PLW* o = obj_owner(w);
  uint32_t k = static_cast<uint32_t>(w->kind[work_kind_byte] - 3);
  begin(w, &o->wk, o->wk.facing, k < 3 ? anim_shot[k] : anim_shot[0]);
  obj_finish_32(w, blend_shot);
}

// ---- Run routines ----

void pls12_mov(WORK* w) { obj_dispatch(pls12_mjmp_tbl0__78, step_of(w), "pls12_mjmp_tbl0__78", w); }
void pls12_mov1(WORK* w) { obj_dispatch(pls12_mjmp_tbl1__119, step_of(w), "pls12_mjmp_tbl1__119", w); }

void pls12_mov2(WORK* w) {
  // From its second frame it is drawn on the opponents' stack, even while held.
  w->prio = opponent_prio;
  w->stack = opponent_stack;
  if (held()) return;
  obj_dispatch(pls12_mjmp_tbl2__161, step_of(w), "pls12_mjmp_tbl2__161", w);
}

void pls12_mov3(WORK* w) {
  obj_step(w);
  if (obj_end(w)) obj_to_die(w);
}

// ---- Steps ----

void pls12_mov00(WORK* w) {
  const PLW* o = obj_owner(w);
  fly(w);
  if (!on_screen(w)) {
    step_of(w) = 1;
  } else if (!obj_owner_holds(o) || w->y_int < o->floor_y) {
    // Landed: on the floor with the landing animation.
    step_of(w) = 1;
    w->y_frac = 0;
    w->y_int = o->floor_y;
    obj_anim(w, anim_landed);
  }
  obj_step(w);
}

void pls12_mov01(WORK* w) { lie(w); }

void pls12_mov10(WORK* w) {
  const PLW* o = obj_owner(w);
  fly(w);
  if (!on_screen(w)) {
    step_of(w) = 1;
  } else if (!obj_owner_holds(o) || !short_of_owner(w, o)) {
    obj_to_die(w);
  }
  obj_step(w);
}

void pls12_mov11(WORK* w) { lie(w); }

void pls12_mov20(WORK* w) {
  if (!on_screen(w)) {
    step_of(w) = 1;
  } else if (!obj_owner_holds(obj_owner(w)) || obj_end(w)) {
    obj_to_die(w);
  }
  obj_step(w);
}

void pls12_mov21(WORK* w) { lie(w); }

// ---- End ----

void pls12_die(WORK* w) { obj_die_next(w); }
void pls12_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
