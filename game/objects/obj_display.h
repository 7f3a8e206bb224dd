// Start and move-entry pieces of the attached objects whose starts or kind routines set their
// display fields one by one: the set-up without the facing, the margins left to the object, and
// the owner's scale and colour blocks copied outside the move entry.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "game/flow/screen_scroll.h"
#include "game/flow/sys.h"
#include "game/objects/attached.h"
#include "game/objects/object_steps.h"
#include "port/runtime/absent_services.h"

// A table of one cell is a single u32 in the registry: the same cell as a table of one, for the
// dispatchers and the kind test.
using obj_table1 = const uint32_t[1];
inline obj_table1& obj_one_cell(const uint32_t& cell) { return *reinterpret_cast<obj_table1*>(&cell); }

// The creators store their kind unchecked and rule modules reach them by name: a kind past the
// kind table creates nothing and is the hole `hole`.
template <size_t N>
inline bool obj_kind_fits(const uint32_t (&table)[N], int32_t a, const char* hole) {
  if (static_cast<uint8_t>(a) < N) return true;
  port_asm_hole(hole);
  return false;
}

// Record `index` of a table of {s16 dx, s16 dy} records that an owner's or shell's byte selects;
// an index outside [first, records) reads nothing and is the hole "table[index]".
template <size_t N>
inline const int16_t* obj_offset_record(const int16_t (&table)[N], int32_t index, int32_t first, const char* name) {
  if (index < first || index >= static_cast<int32_t>(N / 2)) {
    port_asm_hole(port_hole_name_at(name, index));
    return nullptr;
  }
  return &table[2 * index];
}

// Set up, the owner's palette, shown (or not), drawing mode 4 with blend `blend`; the margins
// 16, 16, 32, 32 only when `margins`. The facing is the caller's.
inline void obj_setup(WORK* w, uint8_t blend, bool margins, bool shown = true) {
  const PLW* o = obj_owner(w);
  w->set_up = 1;
  w->pal_base = o->wk.pal_base;
  w->shown = shown ? 1 : 0;
  if (margins) {
    uint8_t* m = work_margins(w);
    m[0] = m[1] = 16;
    m[2] = m[3] = 32;
  }
  w->trans_type = 4;
  w->trans_no = blend;
}

// The draw stack and a priority `prio_by` from the owner's, as the kind routines copy them.
inline void obj_stack_prio(WORK* w, const PLW* o, int32_t prio_by) {
  w->stack = o->wk.stack;
  w->prio = static_cast<int8_t>(o->wk.prio + prio_by);
}

// The owner's scale block +72..+83 and colour block +96..+111.
inline void obj_copy_scale(WORK* w, const PLW* o) {
  w->scale_x = o->wk.scale_x;
  w->scale_y = o->wk.scale_y;
  w->scale_z = o->wk.scale_z;
}
inline void obj_copy_colour(WORK* w, const PLW* o) {
  w->alpha = o->wk.alpha;
  for (int i = 0; i < 3; i++) w->rgb[i] = o->wk.rgb[i];
}

// The whole display block: +40, the scale block and the colour block.
inline void obj_copy_display(WORK* w, const PLW* o) {
  w->disp_flags = o->wk.disp_flags;
  obj_copy_scale(w, o);
  obj_copy_colour(w, o);
}

// The screen-held pictures' place: x the camera's, y the owner's floor plus `rise` and half the
// vertical shake (truncated toward zero).
inline void obj_screen_place(WORK* w, const PLW* o, int32_t rise) {
  const SCROLL_WORK* s = reinterpret_cast<const SCROLL_WORK*>(scroll_work);
  w->x_int = s->x.whole;
  w->y_int = static_cast<int16_t>(s->shake_y / 2 + o->floor_y + rise);
}

// The screen-held pictures' run: the hold-off timer counts down first; after it, the picture
// hides and goes to die on the first frame the fight's special mode (SYSTEM_WORK +284) is over.
inline void obj_hold_while_special(WORK* w) {
  if (w->timer0 != 0) {
    w->timer0 = static_cast<int16_t>(w->timer0 - 1);
    return;
  }
  if (sys_work()->ko_hold == 0) obj_hide_to_die(w);
}

// +28 -= 1; true when it was 0 before (the timers that end a fade after their last frame).
inline bool obj_timer_out(WORK* w) {
  int16_t t = w->timer0;
  w->timer0 = static_cast<int16_t>(t - 1);
  return t == 0;
}
