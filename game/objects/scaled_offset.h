// Offsets that grow with a fighter's size: a number of units times one of the owner's scale
// words, under the console's float rules, truncated toward zero (saturating at the 32-bit range)
// and cut to the 16 bits of a position's integer part. Horizontal offsets use the owner's +72,
// vertical ones its +76.
#pragma once
#include <stdint.h>

#include "port/records/player.h"
#include "port/records/work.h"

// k units of `scale`: the low 16 bits of the truncated product.
int16_t obj_scaled(int32_t k, float scale);
// The same product kept whole: the full truncated 32-bit integer (16.16 words are scaled whole).
int32_t obj_scaled_wide(int32_t k, float scale);

inline int16_t obj_scaled_h(const PLW* o, int32_t k) { return obj_scaled(k, o->wk.scale_x); }
inline int16_t obj_scaled_v(const PLW* o, int32_t k) { return obj_scaled(k, o->wk.scale_y); }

// +62 = from + h when `plus`, from - h otherwise (16-bit wrap).
inline void obj_offset_x(WORK* w, int16_t from, int16_t h, bool plus) {
  w->x_int = static_cast<int16_t>(plus ? from + h : from - h);
}

// +66 moved up by, or set to, the owner's vertical offset of k units.
inline void obj_add_y(WORK* w, const PLW* o, int32_t k) {
  w->y_int = static_cast<int16_t>(w->y_int + obj_scaled_v(o, k));
}
inline void obj_store_y(WORK* w, const PLW* o, int32_t k) { w->y_int = obj_scaled_v(o, k); }
