// Character 0x20's effect object. One entry and one phase table serve every kind; the move phase
// runs the kind's routine, which runs the kind's steps. The win pose makes kinds 0 and 1, two
// props that hop out in front of and behind the fighter and settle on its floor; the super makes
// kinds 5 and 6, an overlay on the fighter that runs at two animation frames a game frame and
// steps in front of it on frames marked 4. Kinds 2 and 3 stand by the camera and wait for the
// fighter, kind 4 rises from the floor and kind 7 is a trail shown every other frame.
#include <string.h>

#include "game/flow/screen_scroll.h"
#include "game/objects/obj_display.h"

namespace {

constexpr uint32_t anim_table_at = 188;  // the owner's object animation table, from creation
constexpr uint32_t front_marker_at = 192;  // kinds 5 and 6: their +176, which sets the priority
constexpr uint8_t blend_effect = 5;
constexpr uint8_t mode_super = 8;
constexpr uint8_t end_bit = 0x80;
constexpr uint8_t wide_margin = 64;
constexpr uint8_t front_marker = 4;

constexpr int32_t fixed(double v) { return static_cast<int32_t>(v * 65536.0); }

// The props: 70 units out and 87 up, hopping at 1.0 out and 1.0 up under -0.25.
constexpr int32_t prop_dx = 70, prop_dy = 87;
constexpr int32_t prop_speed = fixed(1.0), prop_fall = fixed(-0.25);
constexpr int16_t prop_settle = 16;
// The camera-held sprites: 8 units beside the camera (kind 2) running at 12.0 once the owner is
// within 176 + 352 scaled units; 70 units the other side (kind 3) waiting within 112 + 224.
constexpr int32_t runner_dx = 8, runner_reach = 176, runner_window = 352;
constexpr int32_t runner_speed = fixed(12.0);
constexpr int32_t waiter_dx = 70, waiter_reach = 112, waiter_window = 224;
constexpr int16_t waiter_linger = 32;
// The riser: 48 units behind, on the floor, rising at 0.1875 a frame more each frame.
constexpr int32_t riser_dx = 48, riser_rise = 0x3000;
// The overlay lives at most 120 frames; the trail stands 80 units behind.
constexpr int16_t overlay_life = 120;
constexpr int32_t trail_dx = 80;

const obj_rules rules = obj_display_rules(-1, obj_prio_form::keep, obj_pause_rule::opponent);

uint8_t& step_of(WORK* w) { return w->rtn[0]; }
uint8_t& state_of(WORK* w) { return w->rtn[1]; }
uint8_t& front_of(WORK* w) { return w->data188[front_marker_at - anim_table_at]; }

uint32_t anim_table(const WORK* w) {
  uint32_t t;
  memcpy(&t, w->data188, 4);
  return t;
}

void anim(WORK* w, uint32_t n) { obj_call::ef_char_set(w, anim_table(w), n); }

int32_t kind_of(const WORK* w) { return w->kind[work_kind_byte]; }

// Step 0's head: +5 = 1, the owner's facing, animation n.
void first_step(WORK* w, uint32_t n) {
  step_of(w) = 1;
  w->facing = obj_owner(w)->wk.facing;
  anim(w, n);
}

// dx units in front of the owner (plus when it faces right), or behind it.
void x_from(WORK* w, int16_t from, int32_t dx, bool in_front) {
  const PLW* o = obj_owner(w);
  bool right = o->wk.facing != 0;
  obj_offset_x(w, from, obj_scaled_h(o, dx), in_front == right);
}

int16_t camera_x() { return reinterpret_cast<const SCROLL_WORK*>(scroll_work)->x.whole; }

// The camera-held sprites' start: animation n, dx units from the camera's x, the owner's y,
// margins 64.
void camera_start(WORK* w, uint32_t n, int32_t dx, bool in_front) {
  first_step(w, n);
  x_from(w, camera_x(), dx, in_front);
  w->y_int = obj_owner(w)->wk.y_int;
  uint8_t* m = work_margins(w);
  m[0] = m[1] = m[2] = m[3] = wide_margin;
}

// The x speed applied toward where the object faces; the speed takes its acceleration.
void move_x_facing(WORK* w) {
  w->x += w->facing != 0 ? w->speed_x : -w->speed_x;
  w->speed_x += w->accel_x;
}

void move_y(WORK* w) {
  w->y += w->speed_y;
  w->speed_y += w->accel_y;
}

// The camera-held sprites' wait: owner x - object x - `reach` scaled, as a 16-bit difference,
// at most `window`, on the owner's frames whose second marker has bit 7.
bool owner_near(WORK* w, int32_t reach, int32_t window) {
  const PLW* o = obj_owner(w);
  if ((o->wk.frame_b3 & end_bit) == 0) return false;
  int16_t d = static_cast<int16_t>(o->wk.x_int - w->x_int - obj_scaled_h(o, reach));
  return d <= window;
}

void run_steps(WORK* w, const uint32_t (&table)[4], const char* name) {
  obj_dispatch(table, step_of(w), name, w);
}

void run_kind(WORK* w) {
  obj_dispatch(eff_move_tbl__58_003934F0, kind_of(w), "eff_move_tbl__58_003934F0", w);
}

void prop_start(WORK* w, bool in_front, int32_t speed_x, uint32_t n) {
  const PLW* o = obj_owner(w);
  first_step(w, n);
  obj_at_owner(w, o);
  x_from(w, o->wk.x_int, prop_dx, in_front);
  obj_add_y(w, o, prop_dy);
  w->speed_x = speed_x;
  w->speed_y = prop_speed;
  w->accel_x = 0;
  w->accel_y = prop_fall;
}

}  // namespace

extern "C" {

void pl20_eff_set(PLW* owner, int32_t kind, int32_t sub) {
  if (!obj_kind_fits(eff_move_tbl__58_003934F0, kind, "pl20_eff_set: kind past eff_move_tbl__58_003934F0")) return;
  WORK* w = obj_create(owner, "pl20_eff_set: owner is not a player record",
                       {obj_list, port_slot_of(pl20_eff_main), obj_stack_owner, static_cast<uint8_t>(kind),
                        static_cast<uint8_t>(sub), obj_prio_form::fixed_below});
  if (w == nullptr) return;
  uint32_t t = obj_anim_table(&owner->wk);
  memcpy(w->data188, &t, 4);
}

void pl20_eff_main(WORK* w) {
  if (obj_enter(w, rules) == obj_runs) obj_dispatch(eff_jmp_tbl__45, obj_phase(w), "eff_jmp_tbl__45", w);
}

void pl20_eff_init(WORK* w) {
  const PLW* o = obj_owner(w);
  w->phase = 1;
  w->char_data = o->wk.char_data;
  w->pal_base = o->wk.pal_base;
  w->shown = 1;
  w->trans_type = 4;
  w->trans_no = blend_effect;
  w->facing = 0;
  // Until the animation service draws a cell, nothing is drawn.
  w->ss_char = -1;
  run_kind(w);
}

void pl20_eff_move(WORK* w) { run_kind(w); }

void pl20_eff_die(WORK* w) {
  w->shown = 0;
  w->phase = 3;
}

void pl20_eff_erase(WORK* w) { obj_ers(w); }

// ---- Kind routines ----

void type_0000_00285130(WORK* w) { run_steps(w, type_0000_jp__63, "type_0000_jp__63"); }
void type_1000(WORK* w) { run_steps(w, type_1000_jp__86, "type_1000_jp__86"); }
void type_2000(WORK* w) { run_steps(w, type_2000_jp__98, "type_2000_jp__98"); }
void type_3000(WORK* w) { run_steps(w, type_3000_jp__125, "type_3000_jp__125"); }
void type_4000(WORK* w) { run_steps(w, type_4000_jp__153, "type_4000_jp__153"); }

void type_5000(WORK* w) {
  run_steps(w, type_5000_jp__172, "type_5000_jp__172");
  w->stack = obj_owner(w)->wk.stack;
  w->prio = front_of(w) == front_marker ? 1 : -1;
}

void type_7000(WORK* w) { run_steps(w, type_7000_jp__200, "type_7000_jp__200"); }

// ---- Kinds 0 and 1: the props ----

void move_0000_00285150(WORK* w) { prop_start(w, true, prop_speed, 0); }
void move_1000(WORK* w) { prop_start(w, false, -prop_speed, 1); }

// In the air it holds the first marked frame of its animation; on the floor it animates on.
void move_0001_00285240(WORK* w) {
  if (state_of(w) != 0) {
    obj_step(w);
    return;
  }
  move_x_facing(w);
  move_y(w);
  int16_t floor = obj_owner(w)->floor_y;
  if (floor >= w->y_int) {
    w->y_int = floor;
    w->timer0 = prop_settle;
    state_of(w) = 1;
  }
  if (w->frame_b3 == 0) obj_step(w);
}

// ---- Kind 2: beside the camera, running off once the owner comes near ----

void move_2000(WORK* w) { camera_start(w, 2, runner_dx, true); }

void move_2001(WORK* w) {
  switch (state_of(w)) {
    case 0:
      if (owner_near(w, runner_reach, runner_window)) state_of(w) = 1;
      return;
    case 1:
      w->accel_x = 0;
      w->speed_x = runner_speed;
      state_of(w) = 2;
      obj_step(w);
      return;
    default:
      move_x_facing(w);
      if (obj_call::screen_in_ck(w) != 0) {
        obj_step(w);
      } else {
        obj_to_die(w);
      }
      return;
  }
}

// ---- Kind 3: the other side of the camera, lingering 32 frames after its animation ----

void move_3000(WORK* w) { camera_start(w, 3, waiter_dx, false); }

void move_3001(WORK* w) {
  switch (state_of(w)) {
    case 0:
      if (owner_near(w, waiter_reach, waiter_window)) state_of(w) = 1;
      obj_step(w);
      return;
    case 1:
      if (obj_end(w)) {
        w->timer0 = waiter_linger;
        state_of(w) = 2;
      }
      obj_step(w);
      return;
    default:
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      if (w->timer0 < 0) obj_to_die(w);
      return;
  }
}

// ---- Kind 4: rising from the floor behind the owner ----

void move_4000(WORK* w) {
  const PLW* o = obj_owner(w);
  first_step(w, 4);
  x_from(w, o->wk.x_int, riser_dx, false);
  w->y_int = o->floor_y;
  w->accel_y = riser_rise;
  w->speed_y = 0;
}

void move_4001(WORK* w) {
  move_y(w);
  if (obj_end(w)) {
    obj_to_die(w);
    return;
  }
  obj_step(w);
}

// ---- Kinds 5 and 6: the super's overlay ----

void move_5000(WORK* w) {
  first_step(w, 4);
  obj_at_owner(w, obj_owner(w));
  w->shown = 0;
  front_of(w) = 0;
}

void move_5001(WORK* w) {
  const PLW* o = obj_owner(w);
  if (state_of(w) == 0) {
    if (o->wk.frame_b2 == 0) return;
    w->timer0 = overlay_life;
    state_of(w) = 1;
    w->shown = 1;
  }
  obj_step(w);
  if ((o->wk.frame_b2 & end_bit) == 0 && o->wk.rtn[1] == mode_super) {
    int16_t t = w->timer0;
    w->timer0 = static_cast<int16_t>(t - 1);
    if (t >= 2) {
      obj_step(w);
      obj_at_owner(w, o);
      front_of(w) = w->frame_b3;
      return;
    }
  }
  obj_to_die(w);
}

// ---- Kind 7: the trail ----

void move_7000(WORK* w) {
  front_of(w) = 0;
  w->timer0 = 0;
  first_step(w, 4);
  obj_at_owner(w, obj_owner(w));
}

void move_7001(WORK* w) {
  const PLW* o = obj_owner(w);
  if (o->wk.speed_x < 0 || o->wk.rtn[1] != mode_super) {
    obj_to_die(w);
    return;
  }
  x_from(w, o->wk.x_int, trail_dx, false);
  obj_step(w);
  uint8_t on = (w->timer0 & 1) == 0 ? 1 : 0;
  w->timer0 = on;
  w->shown = on;
}

}  // extern "C"
