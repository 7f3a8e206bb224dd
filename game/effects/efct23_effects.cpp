// Fighter 0x23's resident effect, which follows the first number of the fighter's frames and draws
// numbers 7-127 soft on draw stack 2 (the others, 128-255 counting as negative, plain on the
// fighter's stack), and the smoke of its special: effect animation 5 while the fighter's frames
// name first number 4, then animation 6 once.
#include "game/effects/resident_effects.h"
#include "game/objects/object_steps.h"

namespace {

constexpr int8_t soft_from = 7;  // +34 as a signed byte
constexpr int8_t upper_stack = 2;
constexpr uint32_t smoke_anim = 5, smoke_end_anim = 6;
constexpr uint8_t smoke_number = 4;

enum : uint8_t { smoking, fading };

uint8_t blend_of(uint8_t n) {
  return static_cast<int8_t>(n) >= soft_from ? resident_blend_soft : resident_blend;
}

}  // namespace

extern "C" {

void efct23_set(PLW* p) { resident_make(p, efct23_move); }
void efct23_smoke_set(PLW* p) { resident_make(p, smoke23_move); }

void efct23_move(WORK* w) {
  bool runs = resident_enter(w, -1) == obj_runs;
  if (runs) obj_dispatch(efct23_jmp_tbl__44, obj_phase(w), "efct23_jmp_tbl__44", w);
  // The owner's stack, taken each frame, gives way to stack 2 for the soft numbers.
  if (work_linked(w) && static_cast<int8_t>(w->kind[work_kind34_byte]) >= soft_from) w->stack = upper_stack;
}

// The plain step; the blend byte is chosen only when an animation starts.
void efct23_char_set(WORK* w) {
  uint8_t before = w->kind[work_kind34_byte];
  free_char_set(w);
  uint8_t n = w->kind[work_kind34_byte];
  if (n != 0 && n != before) w->trans_no = blend_of(n);
}

void efct23_int(WORK* w) {
  resident_int(w, efct23_char_set, resident_blend);
  w->trans_no = blend_of(w->kind[work_kind34_byte]);
}

void efct23_mov(WORK* w) { resident_mov(w, efct23_char_set); }
void efct23_die(WORK* w) { resident_die(w); }
void efct23_ers(WORK* w) { resident_ers(w); }

void smoke23_move(WORK* w) { resident_entry(w, smoke23_jmp_tbl__105, "smoke23_jmp_tbl__105", -1); }

void smoke23_int(WORK* w) {
  w->rtn[0] = smoking;
  obj_start(w, smoke_anim, {false, resident_blend});
}

void smoke23_mov(WORK* w) {
  if (!resident_owner_kept(w)) return;
  const PLW* o = obj_owner(w);
  w->facing = o->wk.facing;
  obj_at_owner(w, o);
  // It steps through the owner's hit-stop too.
  obj_call::ef_char_move(w);
  if (w->rtn[0] != smoking) {
    if (obj_end(w)) Push_work(w);
    return;
  }
  if (obj_end(w) && resident_number(w->owner, resident_first, "smoke23_mov: owner's frame") != smoke_number) {
    w->rtn[0] = fading;
    obj_call::ef_char_set(w, obj_anim_table(w), smoke_end_anim);
  }
}

}  // extern "C"
