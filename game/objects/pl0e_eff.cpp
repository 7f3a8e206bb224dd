// Character 0x0e's effect object: short animations its moves place beside the fighter or the
// opponent. Kinds 0-3 are a mark that holds beside the fighter while its move lasts, then plays
// out; kind 4 sparks that fly off at a share of the fighter's speed; kind 5 an animation viewer
// steered by the fighter's lever; kinds 6 and 7 flashes beside the fighter or at a table offset;
// kind 8 the throw flash that follows the thrown opponent until neither fighter holds a throw.
// Most kinds count their steps in +7; each one starts its animation on the start frame.
#include <string.h>

#include "game/objects/attached.h"
#include "game/objects/obj_display.h"
#include "game/flow/system_work.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr uint8_t kind_count = 9;
constexpr uint8_t mode_super = 8;
constexpr uint16_t special_mark = 7;
constexpr uint32_t flash_offsets = 6;  // move_07_pos records {x, y}

// Offsets in units of the scale; the 16.16 ones as raw fixed-point words.
constexpr int32_t mark_rise = 327680;     // 5.0 in 16.16
constexpr int32_t mark_mirror_rise = 5;   // the mirrored mark's height, by the x scale
constexpr int32_t spark_rise = 40;
constexpr int32_t viewer_ahead = 5242880;  // 80.0 in 16.16
constexpr int32_t flash_ahead = 32;
constexpr int32_t throw_ahead = 106, throw_rise = 69, throw_follow = 34;

constexpr uint8_t anim_flash = 0, anim_spark_a = 2, anim_spark_b = 3, anim_spark_end = 4, anim_mark = 5,
                  anim_throw = 7;
constexpr uint8_t viewer_anims = 6, viewer_wrap_down = 4;  // down from 0 lands on 4, as the game has it
constexpr uint16_t lever_up = 0x1, lever_down = 0x2, button_lp = 0x100;
constexpr uint8_t blend = 1, blend_throw = 5;
constexpr int8_t throw_stack = 1;

constexpr obj_follow follow = {false, false, true, 0, true, true, true};

// +7: the kind's step; +192 the animation table its first step found; +196 the mark's x offset.
uint8_t& step_of(WORK* w) { return w->rtn[2]; }
uint32_t& table_of(WORK* w) { return *reinterpret_cast<uint32_t*>(w->data188 + 4); }
int32_t& offset_of(WORK* w) { return *reinterpret_cast<int32_t*>(w->data188 + 8); }
uint8_t& sub_of(WORK* w) { return w->kind[work_sub_kind_byte]; }

void first_anim(WORK* w, uint32_t n) {
  table_of(w) = obj_anim_table(w);
  obj_call::ef_char_set(w, table_of(w), n);
}
void anim(WORK* w, uint32_t n) { obj_call::ef_char_set(w, table_of(w), n); }

void floats_of_owner(WORK* w, const PLW* o) { memcpy(w->pos, o->wk.pos, sizeof w->pos); }

uint32_t mirrored(int32_t about, int32_t x) { return 2u * static_cast<uint32_t>(about) - static_cast<uint32_t>(x); }

// To die once the animation has ended, else one more frame of it.
void play_out(WORK* w) {
  if (obj_end(w)) {
    obj_to_die(w);
    return;
  }
  obj_step(w);
}

void fly_out(WORK* w) {
  if (obj_end(w)) {
    obj_to_die(w);
    return;
  }
  pl_rate_add(w);
  obj_step(w);
}

}  // namespace

extern "C" {

WORK* pl0e_eff_set(PLW* owner, int32_t kind, int32_t sub) {
  uint8_t k = static_cast<uint8_t>(kind);
  if (k >= kind_count) {
    port_asm_hole("pl0e_eff_set: kind past 8");
    return nullptr;
  }
  WORK* w = obj_create(owner, "pl0e_eff_set: owner is not a player record",
                       {obj_list, port_slot_of(pl0e_eff_main), -1, k, static_cast<uint8_t>(sub)});
  if (w != nullptr) w->player_no = owner->wk.player_no;
  return w;
}

void pl0e_eff_main(WORK* w) {
  if (obj_entry(w, follow) != obj_runs) return;
  obj_dispatch(eff_jmp_tbl__44_00392E60, obj_phase(w), "eff_jmp_tbl__44_00392E60", w);
}

// Neither +34 nor the margins are touched: the effect never tests the screen.
void pl0e_eff_init(WORK* w) {
  const PLW* o = obj_owner(w);
  w->phase = work_phase_move;
  w->set_up = 1;
  w->char_data = o->wk.char_data;
  w->pal_base = o->wk.pal_base;
  w->shown = 1;
  w->trans_type = 4;
  w->trans_no = blend;
  w->facing = 0;
  obj_dispatch(eff_move_tbl__57, w->kind[work_kind_byte], "eff_move_tbl__57", w);
}

void pl0e_eff_move(WORK* w) { obj_dispatch(eff_move_tbl__57, w->kind[work_kind_byte], "eff_move_tbl__57", w); }
void pl0e_eff_die(WORK* w) { obj_die_hide(w); }
void pl0e_eff_erase(WORK* w) { obj_ers(w); }

// ---- Kind routines ----

void type_0000_00278A60(WORK* w) {
  obj_stack_prio(w, obj_owner(w), 1);
  obj_dispatch(type_0000_jp__62, step_of(w), "type_0000_jp__62", w);
}

void type_0004(WORK* w) {
  obj_stack_prio(w, obj_owner(w), 1);
  obj_dispatch(type_0004_jp__105, step_of(w), "type_0004_jp__105", w);
}

void type_0006(WORK* w) {
  obj_stack_prio(w, obj_owner(w), 1);
  obj_dispatch(type_0006_jp__159, step_of(w), "type_0006_jp__159", w);
}

void type_0007(WORK* w) {
  obj_stack_prio(w, obj_owner(w), 1);
  obj_dispatch(type_0007_jp__179, step_of(w), "type_0007_jp__179", w);
}

// Kind 8 keeps the draw stack and priority its first step gives it.
void type_0008(WORK* w) { obj_dispatch(type_0008_jp__192, step_of(w), "type_0008_jp__192", w); }

// ---- Kinds 0-3: the mark bound to the owner's move ----

// Named in the guest symbol table, though no table holds it.
void pos_set_00(WORK* w) {
  const PLW* o = obj_owner(w);
  const PLW* v = pl_opponent(o);
  int32_t f = obj_scaled_wide(pos_00_tbl[w->kind[work_kind_byte]], w->scale_x);
  obj_at_owner(w, o);
  w->y = static_cast<int32_t>(static_cast<uint32_t>(w->y) + static_cast<uint32_t>(obj_scaled_wide(mark_rise, w->scale_y)));
  int32_t d = o->wk.facing != 0 ? -f : f;
  offset_of(w) = d;
  int32_t x = static_cast<int32_t>(static_cast<uint32_t>(o->wk.x) + static_cast<uint32_t>(d));
  w->x = x;
  if (sub_of(w) != 0) {
    w->facing ^= 1;
    w->x = static_cast<int32_t>(mirrored(v->wk.x, x));
  }
}

void move_0000(WORK* w) {
  step_of(w) = 1;
  first_anim(w, anim_mark);
  w->facing = obj_owner(w)->wk.facing ^ 1;
  pos_set_00(w);
}

// Holds the first frame of the mark beside the owner; the mark does not step its animation here.
void move_0001(WORK* w) {
  const PLW* o = obj_owner(w);
  w->facing = o->wk.facing ^ 1;
  if (sub_of(w) == 0 && (obj_owner_hit(o) || o->wk.rtn[1] != mode_super || o->special_no != special_mark)) {
    step_of(w) = 2;
    return;
  }
  if (o->wk.kind[work_kind34_byte] != 0) {
    step_of(w) = 2;
    return;
  }
  w->x = static_cast<int32_t>(static_cast<uint32_t>(o->wk.x) + static_cast<uint32_t>(offset_of(w)));
  if (sub_of(w) != 0) {
    w->x_int = static_cast<int16_t>(2 * pl_opponent(o)->wk.x_int - w->x_int);
    // The mirrored mark's height follows the x scale, as the game has it.
    w->y_int = static_cast<int16_t>(o->wk.y_int + obj_scaled(mark_mirror_rise, w->scale_x));
  }
}

void move_0002(WORK* w) { play_out(w); }

// ---- Kind 4: sparks ----

void move_0400(WORK* w) {
  const PLW* o = obj_owner(w);
  step_of(w) = 1;
  w->facing = o->wk.facing;
  obj_at_owner(w, o);
  int32_t r = static_cast<int32_t>(Rnd() & 15) - 8;
  w->y_int = static_cast<int16_t>(w->y_int + obj_scaled(r, w->scale_y));
  w->y_int = static_cast<int16_t>(w->y_int + obj_scaled(spark_rise, w->scale_y));
  w->speed_y = w->accel_x = w->accel_y = 0;
  uint8_t d = sub_of(w) & 15;
  sub_of(w) = d;
  if (d == 0) {
    // The game divides by zero here; the sparks stand still instead.
    port_asm_hole("move_0400: sub-kind without a speed divisor");
    w->speed_x = 0;
  } else {
    w->speed_x = o->wk.speed_x / (2 * d);
  }
  if (w->facing == 0) w->speed_x = -w->speed_x;
  uint32_t s = Rnd();
  first_anim(w, (s & 0x10) ? anim_spark_a : anim_spark_b);
  w->timer0 = static_cast<int16_t>(s & 31);
}

void move_0401(WORK* w) {
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  if (w->timer0 <= 0) {
    step_of(w) = 2;
    anim(w, anim_spark_end);
  }
  pl_rate_add(w);
  obj_step(w);
}

void move_0402(WORK* w) { fly_out(w); }

// ---- Kind 5: the animation viewer; +7 tells its start frame from the later ones ----

void type_0005(WORK* w) {
  obj_stack_prio(w, obj_owner(w), 1);
  const PLW* o = obj_owner(w);
  uint8_t& n = sub_of(w);
  if (step_of(w) == 0) {
    step_of(w) = 1;
    obj_at_owner(w, o);
    w->x = static_cast<int32_t>(static_cast<uint32_t>(w->x) + static_cast<uint32_t>(obj_scaled_wide(viewer_ahead, w->scale_x)));
    first_anim(w, n);
    return;
  }
  uint16_t pressed = o->lever_face[lever_pressed];
  if (pressed & lever_up) {
    n = static_cast<uint8_t>(n + 1 == viewer_anims ? 0 : n + 1);
    first_anim(w, n);
  } else if (pressed & lever_down) {
    n = static_cast<uint8_t>(n == 0 ? viewer_wrap_down : n - 1);
    first_anim(w, n);
  } else if (o->lever_face[lever_current] & button_lp) {
    obj_step(w);
  }
}

// ---- Kinds 6 and 7: flashes ----

void move_0600(WORK* w) {
  const PLW* o = obj_owner(w);
  step_of(w) = 1;
  w->facing = o->wk.facing;
  obj_at_owner(w, o);
  obj_offset_x(w, o->wk.x_int, obj_scaled(flash_ahead, w->scale_x), o->wk.facing == 0);
  first_anim(w, anim_flash);
}

void move_0601(WORK* w) { play_out(w); }

// The offsets are added to the position the work holds, which no step has set (0 from the
// creator); both use the x scale, as the game has it.
void move_0700(WORK* w) {
  const PLW* o = obj_owner(w);
  step_of(w) = 1;
  w->facing = o->wk.facing;
  floats_of_owner(w, o);
  uint8_t i = sub_of(w);
  if (i < flash_offsets) {
    int32_t dx = obj_scaled_wide(move_07_pos[2 * i], w->scale_x);
    int32_t dy = obj_scaled_wide(move_07_pos[2 * i + 1], w->scale_x);
    uint32_t x = static_cast<uint32_t>(w->x);
    w->x = static_cast<int32_t>(o->wk.facing != 0 ? x + static_cast<uint32_t>(dx) : x - static_cast<uint32_t>(dx));
    w->y = static_cast<int32_t>(static_cast<uint32_t>(w->y) + static_cast<uint32_t>(dy));
  } else {
    port_asm_hole(port_hole_name_at("move_07_pos", i));
  }
  first_anim(w, anim_flash);
}

// ---- Kind 8: the throw flash ----

void move_0800(WORK* w) {
  const PLW* o = obj_owner(w);
  w->trans_no = blend_throw;
  step_of(w) = 1;
  w->facing = o->wk.facing;
  w->stack = throw_stack;
  floats_of_owner(w, o);
  obj_at_owner(w, o);
  obj_offset_x(w, o->wk.x_int, obj_scaled(throw_ahead, w->scale_x), o->wk.facing != 0);
  w->y_int = static_cast<int16_t>(o->wk.y_int + obj_scaled(throw_rise, w->scale_y));
  first_anim(w, anim_throw);
}

void move_0801(WORK* w) {
  const PLW* o = obj_owner(w);
  const PLW* v = pl_opponent(o);
  if (o->move_priority == 0 && v->move_priority == 0) {
    obj_to_die(w);
    obj_step(w);
    return;
  }
  if (obj_owner_step(o) >= 2) {
    obj_offset_x(w, v->wk.x_int, obj_scaled(throw_follow, w->scale_x), w->facing != 0);
    w->y_int = static_cast<int16_t>(o->wk.y_int + obj_scaled(throw_rise, w->scale_y));
  }
  obj_step(w);
}

}  // extern "C"
