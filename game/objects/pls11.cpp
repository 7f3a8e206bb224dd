// Character 0x11's attached parts (character 0x1f makes them too, with its own animations): a
// body part pair in front of and behind the fighter through a special move, the two parts of
// its intro against character 0x10 (one placed and told what to play by the fighter's frames,
// one fixed), and a part that stands at a fixed offset while the fighter's frames ask for it.
// The explosion and the shells' trail share the end and erase routines.
#include "game/objects/exp10_11.h"
#include "game/objects/pls10.h"

namespace {

constexpr uint8_t mode_special = 7;
constexpr uint8_t marker_hidden = 0x80;  // frame marker bit 7
constexpr uint8_t blend = 1;
constexpr uint8_t layer_front = 0, layer_back = 1;

// Offsets in units of the owner's scale, placed as an explosion is: unlike character 0x10's,
// they are taken away from x when the owner's facing is set.
constexpr int32_t fr_2_dx = 14, fr_2_dy = 97;
constexpr int32_t fr_3_dx = 25, fr_3_dy = 83;

constexpr uint32_t fr_1_entries = sizeof pls11_fr_1_pos_tbl / sizeof pls11_fr_1_pos_tbl[0] / 2;

struct part_type {
  bool effect_table;  // efct_mv_tbl__67, else free_mv_tbl__60
  uint8_t index, kind;
};

constexpr part_type types[] = {
    {false, 0, 1},  // 0: body part in front, with the one behind
    {false, 1, 5},  // 1: pls11_fr_1
    {false, 2, 4},  // 2: pls11_fr_2
    {false, 3, 6},  // 3: pls11_fr_3
};
constexpr part_type body_behind = {true, 0, 2};

WORK* make(PLW* owner, const part_type& t, uint8_t layer) {
  // The effect table has the one cell.
  uint32_t move = t.effect_table ? efct_mv_tbl__67 : free_mv_tbl__60[t.index];
  WORK* w = obj_create(owner, "pls11_set: owner is not a player record", {obj_list, move, -1, t.kind, 0});
  if (w != nullptr) w->count143 = layer;
  return w;
}

// Starts a front part on animation +32, which +34 keeps.
void begin_front(WORK* w) {
  obj_begin(w, w->kind[work_kind_byte]);
  w->kind[work_kind34_byte] = w->kind[work_kind_byte];
}

}  // namespace

extern "C" {

void pls11_set(PLW* owner, int32_t a) {
  uint8_t n = static_cast<uint8_t>(a);
  if (n >= sizeof types / sizeof types[0]) return;
  // Type 0's front part is made first; the part behind goes to the head of the list ahead of
  // it. With one free work only the front part exists.
  if (make(owner, types[n], layer_front) == nullptr || n != 0) return;
  make(owner, body_behind, layer_back);
}

// ---- Move entries ----

void pls11_move(WORK* w) { pls10_run(w, pls10_shown_part, pls11_jmp_tbl__86, "pls11_jmp_tbl__86"); }
void pls11_fr_1_move(WORK* w) { pls10_run(w, pls10_pose_part, pls11_fr_1_jmp_tbl__99, "pls11_fr_1_jmp_tbl__99"); }
void pls11_fr_2_move(WORK* w) { pls10_run(w, pls10_pose_part, pls11_fr_2_jmp_tbl__110, "pls11_fr_2_jmp_tbl__110"); }
void pls11_fr_3_move(WORK* w) { pls10_run(w, pls10_pose_part, pls11_fr_3_jmp_tbl__121, "pls11_fr_3_jmp_tbl__121"); }

// ---- Body parts and the common end ----

void pls11_int(WORK* w) { obj_start(w, w->kind[work_kind_byte], {false, blend}); }

// Only a special move keeps them: a super move (mode 8) ends them.
void pls11_mov(WORK* w) {
  const PLW* o = obj_owner(w);
  if (obj_end(w) || !obj_owner_in(o, 0) || o->wk.rtn[1] != mode_special) {
    obj_hide_to_die(w);
    return;
  }
  obj_step(w);
  w->x_int = o->wk.x_int;
}

void pls11_die(WORK* w) { obj_die_erase(w); }
void pls11_ers(WORK* w) { obj_ers(w); }

// ---- The intro's frame-driven part ----

void pls11_fr_1_pos_set(WORK* w) {
  pls10_frame_place(w, pls11_fr_1_pos_tbl, fr_1_entries, "pls11_fr_1_pos_tbl",
                    "pls11_fr_1_pos_set: animation frame outside module memory");
}

// The part shows on its first frame even when the owner's frame hides it.
void pls11_fr_1_int(WORK* w) {
  begin_front(w);
  pls11_fr_1_pos_set(w);
  obj_common(w, blend);
}

// While the owner's animation number stays the same the placement steps the animation a second
// time, so the part plays at twice the rate.
void pls11_fr_1_mov(WORK* w) {
  if (obj_owner(w)->wk.frame_b3 & marker_hidden) {
    obj_hide_to_die(w);
    return;
  }
  obj_step(w);
  pls11_fr_1_pos_set(w);
}

// ---- The intro's fixed part; also the run of the shells' trail ----

void pls11_fr_2_int(WORK* w) {
  begin_front(w);
  exp_offset_place(w, obj_owner(w), fr_2_dx, fr_2_dy);
  obj_common(w, blend);
}

// Ends with the owner's animation, whatever its own is doing.
void pls11_fr_2_mov(WORK* w) {
  if (obj_end(&obj_owner(w)->wk)) {
    obj_hide_to_die(w);
    return;
  }
  obj_step(w);
}

// ---- The part of pl11_sp71 ----

WORK* pls11_fr_3_pos_set(WORK* w) {
  exp_offset_place(w, obj_owner(w), fr_3_dx, fr_3_dy);
  return w;
}

void pls11_fr_3_int(WORK* w) {
  begin_front(w);
  pls11_fr_3_pos_set(w);
  obj_common(w, blend);
}

// Lives while byte 2 of the owner's frame is non-zero.
void pls11_fr_3_mov(WORK* w) {
  if (obj_owner(w)->wk.frame_b2 == 0) {
    obj_hide_to_die(w);
    return;
  }
  pls11_fr_3_pos_set(w);
  obj_step(w);
}

}  // extern "C"
