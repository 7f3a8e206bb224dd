// Character 0x1f's overlays, drawn over the fighter at twice its scale. Types 0 and 4 are two
// layers (behind and in front) that ride on the fighter while it stays in its special (type 0)
// or super (type 4) mode and their animation runs. Type 1 plays the object animation the
// fighter's current frame names, at the height its second marker selects; type 2 stands where
// it was put until the fighter's animation ends; type 3 follows the fighter while its frame
// marker is set.
#include <stddef.h>

#include "game/objects/attached.h"
#include "game/player/char_frame.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr int32_t types = 5;
constexpr uint8_t type_pair_special = 0, type_pair_super = 4;
constexpr uint8_t anim_back = 1, anim_front = 2;
constexpr uint8_t anim_by_type[types] = {anim_back, 5, 4, 6, anim_back};
constexpr uint8_t blend_overlay = 1;
constexpr uint8_t mode_special = 7, mode_super = 8;
constexpr uint8_t hidden_bit = 0x80;  // the owner's second marker: the height overlay is hidden
constexpr uint32_t height_records = 122;

// Type 2 stands 14 units behind and 97 up; type 3 follows 25 behind and 83 up.
constexpr int32_t still_dx = 14, still_dy = 97;
constexpr int32_t follow_dx = 25, follow_dy = 83;

constexpr obj_rules rules(obj_pause_rule pause) {
  return {obj_owner_test::id,   true, 0, obj_scale_form::twice, obj_colour_form::all,
          obj_stack_owner, obj_prio_form::keep, pause};
}
// The layers stop in the owner's own hit-stop too.
constexpr obj_rules layer_rules = rules(obj_pause_rule::own_opp);
constexpr obj_rules single_rules = rules(obj_pause_rule::opponent);

const char* const owner_hole = "pls1f_set: owner is not a player record";

obj_new record(uint32_t move, uint8_t anim, obj_prio_form prio) {
  return {obj_list, move, obj_stack_owner, anim, 0, prio};
}

void run(WORK* w, const obj_rules& r, const uint32_t (&table)[4], const char* name) {
  if (obj_enter(w, r) == obj_runs) obj_dispatch(table, obj_phase(w), name, w);
}

// +4 = 1, the owner's record, animation +32, the display set-up shared by every type.
void start(WORK* w) {
  obj_begin(w, w->kind[work_kind_byte]);
  w->rate[0] = w->rate[1] = 0.0f;
  obj_common(w, blend_overlay);
}

void keep_kind(WORK* w) { w->kind[work_kind34_byte] = w->kind[work_kind_byte]; }

// Owner's x, y, z, then dx units behind it (scaled) and dy up.
void at_owner_offset(WORK* w, int32_t dx, int32_t dy) {
  const PLW* o = obj_owner(w);
  w->x = o->wk.x;
  w->y = o->wk.y;
  w->z = o->wk.z;
  obj_offset_x(w, o->wk.x_int, obj_scaled_h(o, dx), o->wk.facing == 0);
  obj_add_y(w, o, dy);
}

bool owner_in_mode(const PLW* o, uint8_t mode) {
  return o->wk.phase == 1 && o->wk.rtn[0] == 0 && o->wk.rtn[1] == mode;
}

// The layers ride on the owner's x while it keeps the mode and their animation runs.
void ride(WORK* w, uint8_t mode) {
  const PLW* o = obj_owner(w);
  if (!obj_end(w) && owner_in_mode(o, mode)) {
    obj_step(w);
    w->x_int = o->wk.x_int;
    return;
  }
  obj_hide_to_die(w);
}

}  // namespace

extern "C" {

void pls1f_set(PLW* owner, int32_t type) {
  if (type < 0 || type >= types) return;
  uint8_t t = static_cast<uint8_t>(type);
  obj_new first = record(free_mv_tbl__61_00393470[t], anim_by_type[t], obj_prio_form::fixed_below);
  if (t != type_pair_special && t != type_pair_super) {
    obj_create(owner, owner_hole, first);
    return;
  }
  uint32_t second = free_mv_tbl__68[t == type_pair_special ? 0 : 1];
  obj_create_pair(owner, owner_hole, first, record(second, anim_front, obj_prio_form::fixed_above));
}

void pls1f_move(WORK* w) { run(w, layer_rules, pls1f_jmp_tbl__87, "pls1f_jmp_tbl__87"); }
void pls1f_fr_1_move(WORK* w) { run(w, single_rules, pls1f_fr_1_jmp_tbl__100, "pls1f_fr_1_jmp_tbl__100"); }
void pls1f_fr_2_move(WORK* w) { run(w, single_rules, pls1f_fr_2_jmp_tbl__111, "pls1f_fr_2_jmp_tbl__111"); }
void pls1f_fr_3_move(WORK* w) { run(w, single_rules, pls1f_fr_3_jmp_tbl__122, "pls1f_fr_3_jmp_tbl__122"); }
void pls1f_fr_4_move(WORK* w) { run(w, layer_rules, pls1f_fr_4_jmp_tbl__133, "pls1f_fr_4_jmp_tbl__133"); }

void pls1f_int(WORK* w) {
  start(w);
  const PLW* o = obj_owner(w);
  w->x = o->wk.x;
  w->y = o->wk.y;
  w->z = o->wk.z;
}

void pls1f_fr_1_int(WORK* w) {
  start(w);
  keep_kind(w);
  pls1f_fr_1_pos_set(w);
}

void pls1f_fr_2_int(WORK* w) {
  start(w);
  keep_kind(w);
  at_owner_offset(w, still_dx, still_dy);
}

void pls1f_fr_3_int(WORK* w) {
  start(w);
  keep_kind(w);
  pls1f_fr_3_pos_set(w);
}

void pls1f_mov(WORK* w) { ride(w, mode_special); }
void pls1f_fr_4_mov(WORK* w) { ride(w, mode_super); }

void pls1f_fr_1_mov(WORK* w) {
  if ((obj_owner(w)->wk.frame_b3 & hidden_bit) != 0) {
    obj_hide_to_die(w);
    return;
  }
  obj_step(w);
  pls1f_fr_1_pos_set(w);
}

void pls1f_fr_2_mov(WORK* w) {
  if (obj_end(&obj_owner(w)->wk)) {
    obj_hide_to_die(w);
    return;
  }
  obj_step(w);
}

void pls1f_fr_3_mov(WORK* w) {
  if (obj_owner(w)->wk.frame_b2 == 0) {
    obj_hide_to_die(w);
    return;
  }
  pls1f_fr_3_pos_set(w);
  obj_step(w);
}

void pls1f_die(WORK* w) { obj_die_erase(w); }
void pls1f_ers(WORK* w) { obj_ers(w); }

// At the owner's x plus the scaled table offset, at the scaled table height measured from 0;
// the owner's frame names the animation and hides the overlay with bit 7 of its byte 3.
void pls1f_fr_1_pos_set(WORK* w) {
  const PLW* o = obj_owner(w);
  uint8_t m = o->wk.frame_b3;
  if ((m & hidden_bit) == 0 && m >= height_records) {
    // Past the table: the overlay keeps its place this frame.
    port_asm_hole(port_hole_name_at("pls1f_fr_1_pos_tbl", m));
  } else {
    w->x = o->wk.x;
    w->y = o->wk.y;
    w->z = o->wk.z;
    if ((m & hidden_bit) == 0) {
      obj_offset_x(w, o->wk.x_int, obj_scaled_h(o, pls1f_fr_1_pos_tbl[2 * m]), o->wk.facing == 0);
      obj_store_y(w, o, pls1f_fr_1_pos_tbl[2 * m + 1]);
    }
  }
  if (!port_in_module(o->wk.frame, sizeof(CHAR_FRAME))) {
    port_asm_hole("pls1f_fr_1_pos_set: owner's frame");
    return;
  }
  const CHAR_FRAME* f = port_at<const CHAR_FRAME>(o->wk.frame);
  if ((f->marker & hidden_bit) != 0) {
    w->shown = 0;
    w->kind[work_kind34_byte] = 0;
    return;
  }
  w->shown = 1;
  uint8_t n = f->voice23;
  if (w->kind[work_kind34_byte] == n) {
    obj_step(w);
    return;
  }
  w->kind[work_kind34_byte] = n;
  obj_anim(w, n);
}

void pls1f_fr_3_pos_set(WORK* w) { at_owner_offset(w, follow_dx, follow_dy); }

}  // extern "C"
