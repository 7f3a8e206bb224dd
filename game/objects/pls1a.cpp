// Character 0x1a's cells: some stand at the opponent and stretch while they count down, some
// rise or sink there until their animation ends, one is thrown from behind the fighter in an
// arc, and the cells the fighter's own frames name stay on it while its +274 names them.
#include "game/flow/sys.h"
#include "game/objects/object_steps.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint8_t kind_thrown = 5;
constexpr uint8_t first_fixed = 43;  // kinds 43-127 stay on the fighter
constexpr uint8_t last_direct = 8;
constexpr int8_t creator_stack = 2, fixed_stack = 3;
constexpr uint32_t alpha_flag = 0x20;
constexpr uint8_t margin = 32;
constexpr uint8_t draw_mode = 4, blend_cell = 1, blend_thrown = 5;
constexpr uint32_t owner_cell_byte = 274;  // the fighter's byte naming the cell it shows

// Stretching: from 27 frames left it grows taller, from 17 also thinner.
constexpr int32_t taller_from = 27, thinner_from = 17;
constexpr float taller = 1.2f, thinner = 0.8f;

// The thrown cell (16.16): 58 units behind the fighter, 7.0 forward, 5.5 up, falling 0.25.
constexpr int32_t fixed(double v) { return static_cast<int32_t>(v * 65536.0); }
constexpr int32_t thrown_behind = 58;
constexpr int32_t thrown_speed_x = fixed(7.0), thrown_speed_y = fixed(5.5), thrown_fall = fixed(-0.25);

// The cells at the opponent by kind byte 1-8: animation (-1: 32 at strength 1, else 36; -2: 40
// + strength), frames to live, scale factor (0: the owner's), height in units of the owner's
// y scale, x offset towards the owner's side.
struct cell_form {
  int32_t anim;
  int32_t life;
  float scale;
  int32_t dy;
  int32_t dx;
};
constexpr int32_t anim_by_strength = -1, anim_plus_strength = -2;
constexpr cell_form cells[last_direct + 1] = {
    {0, 0, 0.0f, 0, 0},
    {32, 88, 1.5f, 0, 16},
    {anim_by_strength, 98, 1.5f, 0, 16},
    {41, 30, 0.0f, 16, 40},
    {anim_plus_strength, 30, 0.0f, -16, -36},
    {54, 0, 0.0f, 0, 0},
    {41, 30, 0.0f, -16, -36},
    {32, 88, 1.2f, 0, 16},
    {anim_by_strength, 98, 1.2f, 0, 16},
};

int8_t kind_of(const WORK* w) { return static_cast<int8_t>(w->kind[work_kind_byte]); }
uint8_t owner_cell(const PLW* o) { return reinterpret_cast<const uint8_t*>(o)[owner_cell_byte]; }
bool on_screen(WORK* w) { return obj_call::screen_lr_ck(w) != 0; }

void make(PLW* owner, uint8_t kind) {
  obj_create(owner, "pls1a_set: owner is not a player record",
             {obj_list, port_slot_of(pls1a_move), creator_stack, kind, 0});
}

uint32_t mul(uint32_t a, float b) { return ps2_float_mul(a, ps2_float_bits(b)); }

int32_t animation(const cell_form& c, const PLW* o) {
  if (c.anim == anim_by_strength) return o->strength == 1 ? 32 : 36;
  if (c.anim == anim_plus_strength) return o->strength + 40;
  return c.anim;
}

// The cell's x: d units (of the owner's x scale) from the opponent towards the owner's side,
// as one console float sum, truncated.
void at_opponent(WORK* w, const PLW* o, int32_t d) {
  uint32_t from = ps2_float_from_int(pl_opponent(o)->wk.x_int);
  uint32_t off = mul(ps2_float_from_int(d), o->wk.scale_x);
  uint32_t x = w->facing != 0 ? ps2_float_add(from, off) : ps2_float_sub(from, off);
  w->x_int = static_cast<int16_t>(ps2_float_to_int(x));
}

void start_thrown(WORK* w, const PLW* o) {
  w->trans_no = blend_thrown;
  w->stack = creator_stack;
  bool plus = w->facing != 0;
  w->speed_x = plus ? -thrown_speed_x : thrown_speed_x;
  w->speed_y = thrown_speed_y;
  w->accel_x = 0;
  w->accel_y = thrown_fall;
  obj_offset_x(w, o->wk.x_int, obj_scaled_h(o, thrown_behind), plus);
}

void start_cell(WORK* w, const PLW* o, const cell_form& c) {
  w->speed_x = c.life;
  if (c.scale != 0.0f) {
    w->scale_x = ps2_float_mul(w->scale_x, c.scale);
    w->scale_y = ps2_float_mul(w->scale_y, c.scale);
  }
  if (c.dy != 0) obj_add_y(w, o, c.dy);
  at_opponent(w, o, c.dx);
}

void run_thrown(WORK* w, const PLW* o) {
  if (sys_work()->intro_hold != 0) return;
  if (!on_screen(w)) {
    obj_to_die(w);
    return;
  }
  if (!obj_owner_holds(o)) obj_hide_to_die(w);
  obj_step(w);
  // It moves only on frames whose marker is set.
  if (w->frame_b3 != 0) pl_rate_add(w);
}

}  // namespace

extern "C" {

void pls1a_set(PLW* owner, int32_t a) {
  uint8_t n = static_cast<uint8_t>(a);
  if (n <= 3) {
    make(owner, static_cast<uint8_t>(n + 1));
  } else if (n == kind_thrown || (n >= first_fixed && n <= INT8_MAX)) {
    free_set_0027FF30(owner, n);
  } else if (n >= 6 && n <= last_direct) {
    make(owner, n);
  }
  // 4, 9-42 and 128-255 name no cell.
}

void pls1a_move(WORK* w) {
  bool fixed_cell = kind_of(w) >= static_cast<int8_t>(first_fixed);
  obj_frame f = obj_entry_alpha(w, {false, false, fixed_cell, alpha_flag, fixed_cell, false, fixed_cell});
  if (f == obj_released) return;
  if (!fixed_cell) {
    // The cells at the opponent run on through its hit-stop, with their own flags and scale.
    w->disp_flags |= alpha_flag;
    obj_dispatch(pls1a_jmp_tbl__63, obj_phase(w), "pls1a_jmp_tbl__63", w);
    return;
  }
  if (f == obj_runs) obj_dispatch(pls1a_jmp_tbl1__64, obj_phase(w), "pls1a_jmp_tbl1__64", w);
}

void pls1a_int(WORK* w) {
  const PLW* o = obj_owner(w);
  w->phase = static_cast<uint8_t>(w->phase + 1);
  uint8_t* m = work_margins(w);
  m[0] = m[1] = m[2] = m[3] = margin;
  w->shown = 1;
  w->char_data = o->wk.char_data;
  w->rate[0] = w->rate[1] = 0.0f;
  obj_at_owner(w, &o->wk);
  w->alpha = 1.0f;
  w->disp_flags = o->wk.disp_flags | alpha_flag;
  w->scale_x = o->wk.scale_x;
  w->scale_y = o->wk.scale_y;
  w->scale_z = o->wk.scale_z;
  w->set_up = 1;
  w->trans_type = draw_mode;
  w->trans_no = blend_cell;
  w->pal_base = o->wk.pal_base;
  w->facing = o->wk.facing;
  uint8_t k = w->kind[work_kind_byte];
  if (k == 0 || k > last_direct) return;
  // Until the animation service draws a cell, nothing is drawn.
  w->ss_char = -1;
  obj_anim(w, static_cast<uint32_t>(animation(cells[k], o)));
  if (k == kind_thrown) {
    start_thrown(w, o);
  } else {
    start_cell(w, o, cells[k]);
  }
}

void pls1a_mov(WORK* w) {
  const PLW* o = obj_owner(w);
  uint8_t k = w->kind[work_kind_byte];
  if (k == kind_thrown) {
    run_thrown(w, o);
    return;
  }
  if (!on_screen(w)) {
    // Not hidden: die erases it on the next frame.
    obj_to_die(w);
    obj_step(w);
    return;
  }
  if (k == 3 || k == 4 || k == 6) {
    obj_add_y(w, o, k == 4 ? 4 : 3);
    if (!obj_owner_holds(o) || obj_end(w)) obj_hide_to_die(w);
  } else {
    int32_t left = w->speed_x - 1;
    w->speed_x = left;
    if (left <= taller_from) w->scale_y = ps2_float_mul(w->scale_y, taller);
    if (left <= thinner_from) w->scale_x = ps2_float_mul(w->scale_x, thinner);
  }
  if (!obj_owner_holds(o) || w->speed_x == 0) obj_hide_to_die(w);
  obj_step(w);
}

void pls1a_int1(WORK* w) {
  obj_begin_at(w, &obj_owner(w)->wk, obj_owner(w)->wk.facing);
  w->rate[0] = w->rate[1] = 0.0f;
  w->stack = fixed_stack;
  obj_anim(w, w->kind[work_kind_byte]);
  obj_finish_32(w, blend_cell);
}

// Fixed to the fighter, on the first frame of its animation, while the fighter names it.
void pls1a_mov1(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_at_owner(w, &o->wk);
  if (!on_screen(w)) {
    obj_to_die(w);
  } else if (w->kind[work_kind_byte] != owner_cell(o) || !obj_owner_holds(o)) {
    obj_hide_to_die(w);
  }
}

void pls1a_die(WORK* w) { obj_die_erase(w); }
void pls1a_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
