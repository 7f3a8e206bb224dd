// Character 0x10's attached parts: works drawn with the fighter's own object animations at twice
// its scale, just in front of it or behind it. Body parts play through a special or super move;
// the back part fades in behind the fighter; the super moves' front parts follow the fighter, a
// frame marker of its animation or stand where it was; the intro and win-pose parts are placed,
// and told which animation to play, frame by frame by the fighter's own animation.
#include "game/objects/pls10.h"

#include "game/flow/sys.h"
#include "game/player/char_frame.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint8_t mode_special = 7, mode_super = 8;
constexpr uint8_t routine_intro = 7;
constexpr uint8_t marker_hidden = 0x80;  // frame marker bit 7
constexpr uint8_t blend = 1;

// Layers (+143): in front of the owner, behind it, on a draw stack of the part's own.
constexpr uint8_t layer_front = 0, layer_back = 1, layer_own = 2;

constexpr uint8_t kind_front = 12, kind_follower = 15;
constexpr uint8_t anim_closing_fr_3 = 19, anim_closing_fr_5 = 23;

// Offsets in units of the owner's scale.
constexpr int32_t fr_2_dx = 12, fr_2_dy = 40;
constexpr int32_t fr_3_dx = 56;
constexpr int32_t fr_6_dx = 33, fr_6_dy = 96;

// The back part's fade: +0.01 a frame from 0.0, drawn with the alpha of +96 until it passes 1.0.
constexpr uint32_t alpha_flag = 0x20;
constexpr float fade_step = 0.01f;

// What a creator type makes: the move entry's table and index, kind, layer and draw stack (-1:
// copied from the owner by the layer rule).
struct part_type {
  bool effect_table;  // efct_mv_tbl__70, else free_mv_tbl__61
  uint8_t index, kind, layer;
  int8_t stack;
};

constexpr part_type types[] = {
    {false, 0, 7, layer_front, -1},              // 0: body part in front, with the one behind
    {false, 1, kind_front, layer_front, -1},     // 1: pls10_fr_1
    {false, 2, kind_follower, layer_front, -1},  // 2: pls10_fr_2
    {true, 1, 16, layer_back, -1},               // 3: pls10_bk_1
    {false, 3, 18, layer_front, -1},             // 4: pls10_fr_3
    {false, 4, 20, layer_front, -1},             // 5: body part
    {false, 5, kind_front, layer_front, -1},     // 6: pls10_fr_5
    {false, 6, kind_front, layer_front, -1},     // 7: pls10_fr_6
    {false, 7, kind_follower, layer_front, -1},  // 8: pls10_fr_7
    {false, 8, kind_front, layer_own, 2},        // 9: pls10_fr_8
};
constexpr part_type body_behind = {true, 0, 8, layer_back, -1};
constexpr uint8_t type_follower = 8;

WORK* make(PLW* owner, const part_type& t) {
  uint32_t move = t.effect_table ? efct_mv_tbl__70[t.index] : free_mv_tbl__61[t.index];
  WORK* w = obj_create(owner, "pls10_set: owner is not a player record", {obj_list, move, t.stack, t.kind, 0});
  if (w != nullptr) w->count143 = t.layer;
  return w;
}

bool owner_in_move(const PLW* o) {
  return obj_owner_in(o, 0) && (o->wk.rtn[1] == mode_special || o->wk.rtn[1] == mode_super);
}

bool held() { return sys_work()->intro_hold != 0; }

// The owner's position with x moved by k units of its scale: toward +x when the owner's facing
// is set, toward -x when it is 0.
void at_owner_forward(WORK* w, const PLW* o, int32_t k) {
  w->x = o->wk.x;
  w->y = o->wk.y;
  w->z = o->wk.z;
  obj_offset_x(w, o->wk.x_int, obj_scaled_h(o, k), o->wk.facing != 0);
}

// The owner's position, then x and y by table entry {dx, dy}: y is the offset alone, x moves
// toward -x when the owner's facing is set.
void at_entry(WORK* w, const PLW* o, const int16_t* e) {
  w->x = o->wk.x;
  w->y = o->wk.y;
  w->z = o->wk.z;
  obj_store_y(w, o, e[1]);
  obj_offset_x(w, w->x_int, obj_scaled_h(o, e[0]), o->wk.facing == 0);
}

}  // namespace

obj_frame pls10_entry(WORK* w, pls10_entry_form form) {
  bool owns_display = form != pls10_faded_part;
  obj_follow f = {false, false, owns_display, 0, true, owns_display, false};
  if (obj_entry(w, f) == obj_released) return obj_released;
  const PLW* o = obj_owner(w);
  pls10_prio_set(w);
  w->scale_x = ps2_float_add(o->wk.scale_x, o->wk.scale_x);
  w->scale_y = ps2_float_add(o->wk.scale_y, o->wk.scale_y);
  if (pl_opponent(o)->super_freeze != 0) return obj_paused;
  if (form != pls10_pose_part && o->hit_stop_still != 0) return obj_paused;
  return obj_runs;
}

bool pls10_owner_in_super(const PLW* o, uint8_t first, uint8_t last) {
  return obj_owner_in(o, 0) && o->wk.rtn[1] == mode_super && o->wk.rtn[2] >= first && o->wk.rtn[2] <= last;
}

void pls10_frame_place(WORK* w, const int16_t* table, uint32_t entries, const char* name, const char* no_frame) {
  const PLW* o = obj_owner(w);
  if (!port_in_module(o->wk.frame, sizeof(CHAR_FRAME))) {
    port_asm_hole(no_frame);
    return;
  }
  const CHAR_FRAME* f = port_at<const CHAR_FRAME>(o->wk.frame);
  if (f->marker & marker_hidden) {
    w->kind[work_kind34_byte] = 0;
    w->shown = 0;
    return;
  }
  uint32_t m = o->wk.frame_b3;
  if (m < entries) {
    at_entry(w, o, table + 2 * m);
  } else {
    port_asm_hole(port_hole_name_at(name, static_cast<int32_t>(m)));
  }
  w->shown = 1;
  uint8_t n = f->voice23;
  if (w->kind[work_kind34_byte] == n) {
    obj_step(w);
  } else {
    w->kind[work_kind34_byte] = n;
    obj_anim(w, n);
  }
}

extern "C" {

void pls10_set(PLW* owner, int32_t a) {
  uint8_t n = static_cast<uint8_t>(a);
  if (n >= sizeof types / sizeof types[0]) return;
  // Type 0's front part is made first; each goes to the head of the list, so the part behind
  // runs first. With one free work only the front part exists.
  if (make(owner, types[n]) == nullptr || n != 0) return;
  make(owner, body_behind);
}

void pls10_prio_set(WORK* w) {
  const PLW* o = obj_owner(w);
  if (w->count143 == layer_front) {
    w->stack = o->wk.stack;
    w->prio = static_cast<int8_t>(o->wk.prio - 1);
  } else if (w->count143 == layer_back) {
    w->stack = o->wk.stack;
    w->prio = static_cast<int8_t>(o->wk.prio + 1);
  }
}

// ---- Move entries ----

void pls10_move(WORK* w) { pls10_run(w, pls10_shown_part, pls10_jmp_tbl__95, "pls10_jmp_tbl__95"); }
void pls10_fr_1_move(WORK* w) { pls10_run(w, pls10_shown_part, pls10_fr_1_jmp_tbl__108, "pls10_fr_1_jmp_tbl__108"); }
void pls10_fr_2_move(WORK* w) { pls10_run(w, pls10_shown_part, pls10_fr_2_jmp_tbl__121, "pls10_fr_2_jmp_tbl__121"); }
void pls10_fr_3_move(WORK* w) { pls10_run(w, pls10_shown_part, pls10_fr_3_jmp_tbl__134, "pls10_fr_3_jmp_tbl__134"); }
void pls10_fr_5_move(WORK* w) { pls10_run(w, pls10_pose_part, pls10_fr_5_jmp_tbl__147, "pls10_fr_5_jmp_tbl__147"); }
void pls10_fr_6_move(WORK* w) { pls10_run(w, pls10_pose_part, pls10_fr_6_jmp_tbl__158, "pls10_fr_6_jmp_tbl__158"); }
void pls10_fr_7_move(WORK* w) { pls10_run(w, pls10_pose_part, pls10_fr_7_jmp_tbl__169, "pls10_fr_7_jmp_tbl__169"); }
void pls10_fr_8_move(WORK* w) { pls10_run(w, pls10_pose_part, pls10_fr_8_jmp_tbl__180, "pls10_fr_8_jmp_tbl__180"); }
void pls10_bk_1_move(WORK* w) { pls10_run(w, pls10_faded_part, pls10_bk_1_jmp_tbl__191, "pls10_bk_1_jmp_tbl__191"); }

// ---- Body parts and the common end ----

void pls10_int(WORK* w) { obj_start(w, w->kind[work_kind_byte], {false, blend}); }

void pls10_mov(WORK* w) {
  const PLW* o = obj_owner(w);
  if (obj_end(w) || !owner_in_move(o)) {
    obj_hide_to_die(w);
    return;
  }
  obj_step(w);
  w->x_int = o->wk.x_int;
}

void pls10_die(WORK* w) { obj_die_erase(w); }
void pls10_ers(WORK* w) { obj_ers(w); }

// ---- The back part ----

void pls10_bk_1_int(WORK* w) {
  obj_start(w, w->kind[work_kind_byte], {false, blend});
  w->alpha = 0.0f;
  w->disp_flags = alpha_flag;
}

void pls10_bk_1_mov(WORK* w) {
  const PLW* o = obj_owner(w);
  if (!pls10_owner_in_super(o, 0, 3)) {
    obj_hide_to_die(w);
    return;
  }
  if (w->alpha <= 1.0f) {
    w->alpha = ps2_float_add(w->alpha, fade_step);
  } else {
    w->disp_flags = 0;
    w->alpha = 1.0f;
  }
  obj_step(w);
  w->x_int = o->wk.x_int;
}

// ---- The super moves' front parts ----

void pls10_fr_1_pos_set(WORK* w) {
  const PLW* o = obj_owner(w);
  uint32_t m = o->wk.frame_b3;
  if (m >= sizeof pls10_fr_1_pos_tbl / sizeof pls10_fr_1_pos_tbl[0] / 2) {
    port_asm_hole(port_hole_name_at("pls10_fr_1_pos_tbl", static_cast<int32_t>(m)));
    return;
  }
  at_entry(w, o, &pls10_fr_1_pos_tbl[2 * m]);
}

void pls10_fr_1_int(WORK* w) {
  obj_begin(w, w->kind[work_kind_byte]);
  pls10_fr_1_pos_set(w);
  obj_common(w, blend);
}

void pls10_fr_1_mov(WORK* w) {
  if (!pls10_owner_in_super(obj_owner(w), 0, 3)) {
    obj_hide_to_die(w);
    return;
  }
  obj_step(w);
  pls10_fr_1_pos_set(w);
}

void pls10_fr_2_int(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_begin(w, w->kind[work_kind_byte]);
  at_owner_forward(w, o, fr_2_dx);
  obj_add_y(w, o, fr_2_dy);
  obj_common(w, blend);
}

void pls10_fr_2_mov(WORK* w) {
  const PLW* o = obj_owner(w);
  if (!pls10_owner_in_super(o, 4, 4)) {
    obj_hide_to_die(w);
    return;
  }
  if (held()) return;
  obj_step(w);
  w->x_int = o->wk.x_int;
}

void pls10_fr_3_int(WORK* w) {
  obj_begin(w, w->kind[work_kind_byte]);
  at_owner_forward(w, obj_owner(w), fr_3_dx);
  obj_common(w, blend);
}

void pls10_fr_3_mov(WORK* w) {
  obj_dispatch(pls10_fr_3_jmp_tbl__300, w->rtn[0], "pls10_fr_3_jmp_tbl__300", w);
}

void pls10_fr_30_mv(WORK* w) {
  const PLW* o = obj_owner(w);
  if (pls10_owner_in_super(o, 5, 5)) {
    obj_step(w);
    return;
  }
  w->rtn[0] = 1;
  w->char_data = o->wk.char_data;
  obj_anim(w, anim_closing_fr_3);
}

void pls10_fr_31_mv(WORK* w) {
  if (obj_end(w)) {
    w->rtn[0] = 0;
    obj_hide_to_die(w);
    return;
  }
  obj_step(w);
}

// ---- The intro and win-pose parts ----

void pls10_fr_5_pos_set(WORK* w) {
  pls10_frame_place(w, pls10_fr_5_pos_tbl, sizeof pls10_fr_5_pos_tbl / sizeof pls10_fr_5_pos_tbl[0] / 2,
                    "pls10_fr_5_pos_tbl", "pls10_fr_5_pos_set: animation frame outside module memory");
}

// Also the start of pls10_fr_8. The part shows on its first frame even when the owner's frame
// hides it.
void pls10_fr_5_int(WORK* w) {
  obj_begin(w, w->kind[work_kind_byte]);
  w->kind[work_kind34_byte] = w->kind[work_kind_byte];
  pls10_fr_5_pos_set(w);
  obj_common(w, blend);
}

void pls10_fr_5_mov(WORK* w) {
  const PLW* o = obj_owner(w);
  if ((o->wk.frame_b3 & marker_hidden) == 0) {
    pls10_fr_5_pos_set(w);
    return;
  }
  obj_to_die(w);
  w->char_data = o->wk.char_data;
  obj_anim(w, anim_closing_fr_5);
  // In an intro the closing animation runs unseen.
  if (o->wk.rtn[0] == routine_intro) w->shown = 0;
}

// Erased in the frame its closing animation ends: pls10_ers never runs for this part.
void pls10_fr_5_die(WORK* w) {
  obj_step(w);
  if (obj_end(w)) obj_die_erase(w);
}

void pls10_fr_6_int(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_begin(w, kind_front);
  at_owner_forward(w, o, fr_6_dx);
  obj_add_y(w, o, fr_6_dy);
  obj_common(w, blend);
}

// On the owner's marker 0 it hands over to pls10_fr_7, which starts on the next frame (list 0
// has already passed its head).
void pls10_fr_6_mov(WORK* w) {
  PLW* o = obj_owner(w);
  if (o->wk.rtn[0] != routine_intro) {
    obj_hide_to_die(w);
    return;
  }
  if (o->wk.frame_b3 == 0) {
    obj_hide_to_die(w);
    make(o, types[type_follower]);
    return;
  }
  if (!held()) obj_step(w);
}

void pls10_fr_7_mov(WORK* w) {
  if (obj_owner(w)->wk.rtn[0] != routine_intro) {
    obj_hide_to_die(w);
    return;
  }
  if (!held()) obj_step(w);
}

void pls10_fr_8_mov(WORK* w) {
  if (obj_end(w)) {
    obj_hide_to_die(w);
    return;
  }
  pls10_fr_5_pos_set(w);
}

}  // extern "C"
