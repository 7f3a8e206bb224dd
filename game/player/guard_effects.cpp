// The flashes of a hit that did not land clean: guard, guard crush, parry, just defend and guard
// cancel.
#include "data_symbols.h"
#include "game/player/effect_objects.h"
#include "game/player/hit_boxes.h"
#include "port/runtime/absent_services.h"

using namespace effect_fx;
using effect_call::move;

namespace {

// One count serves the three posture tables, because the asserts keep their sizes equal. A
// character added to only one of them stops the build instead of letting the single range check
// below pass a bad index.
constexpr uint32_t char_count = port_data_size_pl_blocking_pos_stand / sizeof(BLOCK_POS);
static_assert(port_data_size_pl_blocking_pos_air == port_data_size_pl_blocking_pos_stand);
static_assert(port_data_size_pl_blocking_pos_sit == port_data_size_pl_blocking_pos_stand);

constexpr uint32_t flash_flags = 1104;  // 0x450

uint8_t attack_kind(const PLW* p) {
  // Without a hit record the kind reads as 0, so ef_guard_set draws just the small flash.
  uint32_t a = hit_record(p->zero_920, 0, sizeof(ATCK_BOX));
  return a != 0 ? port_at<ATCK_BOX>(a)->kind : 0;
}

}  // namespace

extern "C" {

void ef_guard_set(PLW* p) {
  // Specials and supers add the large flash behind the small one.
  if (attack_kind(p) > 0) ef_mark_comn(p, p->mark_x, p->mark_y, 3, 0);
  ef_mark_comn(p, p->mark_x, p->mark_y, 5, 0);
}

void ef_pguard_sp_set(PLW* p, int32_t dx, int32_t dy) {
  int32_t x = offset_x(&p->wk, dx);
  int32_t y = p->wk.y_int + dy;
  ef_mark_comn(p, x, y, 3, 0);
  ef_mark_comn(p, x, y, 5, 0);
}

void ef_gcrush_set(PLW* p) {
  ef_mark_comn(p, p->mark_x, p->mark_y, 4, 0);
  pl_crash_sd(p, 0);
}

void ef_blocking_set(PLW* p) {
  static const uint8_t model[3] = {125, 126, 138};
  static const uint8_t sub[3] = {0, 2, 5};
  static const int8_t stack[3] = {0, 1, 1};
  uint32_t slot = move_slot(move.ef_blocking_move);
  if (slot == 0) return;
  uint8_t c = p->wk.char_id;
  const char* table = p->airborne != 0 ? "pl_blocking_pos_air" : p->crouching != 0 ? "pl_blocking_pos_sit" : "pl_blocking_pos_stand";
  // Must come before the reference below is bound, since that indexes the table. The hole is
  // reported under the table of the current posture, with the air taking precedence over
  // crouching.
  if (c >= char_count) {
    port_asm_hole(port_hole_name_at(table, c));
    return;
  }
  const BLOCK_POS& at = p->airborne != 0    ? pl_blocking_pos_air[c]
                        : p->crouching != 0 ? pl_blocking_pos_sit[c]
                                            : pl_blocking_pos_stand[c];
  int16_t x = offset_x(&p->wk, at.dx);
  int16_t y = static_cast<int16_t>(p->wk.y_int + at.dy);
  // The three parts share the position worked out once above and differ in model, sub-kind and
  // stacking: part 1 is model 126, sub-kind 2, stack 1.
  for (uint32_t i = 0; i < 3; i++) {
    WORK* w = pull(slot, &p->wk, p->side_no);
    // If no object is left, the parts already set up stay and the rest are dropped.
    if (w == nullptr) return;
    w->kind[0] = static_cast<uint8_t>(i);
    w->kind[1] = model[i];
    w->frame_no = model[i];
    w->kind[2] = sub[i];
    w->stack = stack[i];
    w->timer0 = 0;
    w->timer1 = 22;
    w->x_int = x;
    w->y_int = y;
    w->facing = p->wk.facing;
    unit_scales(w);
    unit_colours(w);
    w->roll = 0;
    model_and_modes(w);
    w->disp_flags = flash_flags;
  }
}

void ef_just_dif_set(PLW* p) {
  for (int32_t k = 0; k < 3; k++) ef_just_dif_public(p, 0, 0, k);
}

void ef_pgcancel_set(PLW* p, int32_t dx, int32_t dy) {
  // Without a move routine for the flash, only the sound is played. Otherwise the offsets are
  // turned into a stage position, x through offset_x and y by plain addition.
  if (move_slot(move.ef_gcancel_move) == 0) {
    pl_gd_cancel_sd(p);
    return;
  }
  ef_pgcancel2_set(p, offset_x(&p->wk, dx), p->wk.y_int + dy);
}

}  // extern "C"
