// Pieces several attached objects build their own start, entry and run steps from.
#pragma once

#include "game/objects/attached.h"
#include "game/player/char_frame.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"

// The owner test of the run steps: it holds while the owner's +4 is 1 (in play) or its routine
// byte +5 is 1; the object ends once it fails.
inline bool obj_owner_holds(const PLW* o) { return o->wk.phase == 1 || o->wk.rtn[0] == 1; }

// The position words +60..+71 of `from`.
inline void obj_at_owner(WORK* w, const WORK* from) {
  w->x = from->x;
  w->y = from->y;
  w->z = from->z;
}
inline void obj_at_owner(WORK* w, const PLW* o) { obj_at_owner(w, &o->wk); }

// The move entry of objects that take the owner's alpha (+96) but not its colour words: the
// head of obj_entry, then the alpha, also while paused.
inline obj_frame obj_entry_alpha(WORK* w, const obj_follow& f) {
  obj_frame r = obj_entry(w, f);
  if (r != obj_released) w->alpha = obj_owner(w)->wk.alpha;
  return r;
}

// The head of a start that places the object itself: +4 += 1, the owner's character record,
// the position of `place`, set up, the owner's palette and `facing`; nothing is drawn until the
// animation service draws a cell.
inline void obj_begin_at(WORK* w, const WORK* place, uint8_t facing) {
  const PLW* o = obj_owner(w);
  w->phase = static_cast<uint8_t>(w->phase + 1);
  w->char_data = o->wk.char_data;
  obj_at_owner(w, place);
  w->set_up = 1;
  w->pal_base = o->wk.pal_base;
  w->facing = facing;
  w->ss_char = -1;
}

// The tail: drawing mode 4 with `blend`, all four margins 32, shown.
inline void obj_finish_32(WORK* w, uint8_t blend) {
  constexpr uint8_t draw_mode = 4, margin = 32;
  w->trans_type = draw_mode;
  w->trans_no = blend;
  uint8_t* m = work_margins(w);
  m[0] = m[1] = m[2] = m[3] = margin;
  w->shown = 1;
}

// Byte 12 of the owner's current 20-byte frame: the effect number its objects follow; 0 (and the
// hole `hole`) when the frame record does not lie in module memory.
inline uint8_t obj_owner_effect(const PLW* o, const char* hole) {
  if (!port_in_module(o->wk.frame, sizeof(CHAR_FRAME))) {
    port_asm_hole(hole);
    return 0;
  }
  return port_at<const CHAR_FRAME>(o->wk.frame)->voice23;
}
