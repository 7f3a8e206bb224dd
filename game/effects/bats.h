// Fighter 0x0e's bats: the fields a bat keeps beyond the effect-object ones, the per-bat record
// readers and the steps its kinds share. The creator, move entry and dispatchers are in bats.cpp,
// the fourteen kinds in bat_kinds.cpp.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/objects/attached.h"
#include "game/objects/object_steps.h"
#include "port/runtime/absent_services.h"

// The bat's own fields, +188..+240.
struct BAT_FIELDS {
  uint8_t data188[5];
  uint8_t kind;        // +193: the kind being run, 0-13
  int16_t dx, dy;      // +194, +196: offset from the owner, in pixels
  int16_t base_x;      // +198: kinds 2, 3: base offset, whole pixels
  int16_t base_y;      // +200
  uint16_t path_pos;   // +202: kinds 2, 3: position in 16-bit words from the path table's start
  uint32_t path;       // +204: kinds 2, 3: module address of the path table
  uint8_t backward;    // +208: kinds 2, 3: path direction
  uint8_t high;        // +209: kinds 2, 3: height flag
  uint16_t mask;       // +210: kinds 2, 3: path mask
  int32_t dec_x;       // +212: kind 8: per-frame decrement of the varying speed
  int32_t dec_y;       // +216
  uint32_t anim;       // +220: the effect animation table of the owner's character
  int32_t work_x;      // +224: kinds 2, 3: working position
  int32_t work_y;      // +228
  int32_t aux_x;       // +232: kinds 11, 13: decrements; hover of kinds 8, 13: the hover point
  int32_t aux_y;       // +236
  uint8_t layer;       // +240: 4 behind the owner, anything else in front
};
static_assert(offsetof(BAT_FIELDS, kind) + 188 == 193);
static_assert(offsetof(BAT_FIELDS, path) + 188 == 204);
static_assert(offsetof(BAT_FIELDS, mask) + 188 == 210);
static_assert(offsetof(BAT_FIELDS, anim) + 188 == 220);
static_assert(offsetof(BAT_FIELDS, aux_x) + 188 == 232);
static_assert(offsetof(BAT_FIELDS, layer) + 188 == 240);
static_assert(sizeof(BAT_FIELDS) <= sizeof(WORK::data188));

constexpr uint32_t bat_count = 8;
constexpr uint8_t bat_layer_behind = 4, bat_layer_front = 8;

inline BAT_FIELDS* bat_of(WORK* w) { return reinterpret_cast<BAT_FIELDS*>(w->data188); }
inline uint8_t bat_number(const WORK* w) { return w->kind[work_kind_byte]; }

// A value times the bat's x (+72) or y (+76) scale under the console float rules, truncated back
// to a whole 32-bit integer; 16.16 values are scaled whole.
inline int32_t bat_sx(const WORK* w, int32_t v) { return obj_scaled_wide(v, w->scale_x); }
inline int32_t bat_sy(const WORK* w, int32_t v) { return obj_scaled_wide(v, w->scale_y); }

// Record `index` of `size` bytes of a game-data table; nullptr and the hole "name[index]" when
// the record lies past the table (an index from the owner's frame data or a broken rule module).
template <typename T, size_t N>
inline const uint8_t* bat_record(const T (&table)[N], uint32_t index, uint32_t size, const char* name) {
  if (static_cast<uint64_t>(index + 1) * size > sizeof table) {
    port_asm_hole(port_hole_name_at(name, static_cast<int32_t>(index)));
    return nullptr;
  }
  return reinterpret_cast<const uint8_t*>(table) + index * size;
}

template <typename T>
inline T bat_field(const uint8_t* rec, uint32_t at) {
  T v;
  memcpy(&v, rec + at, sizeof v);
  return v;
}

// The owner's position words +60..+71.
inline void bat_at_owner(WORK* w) { obj_at_owner(w, obj_owner(w)); }

// Starts animation n of the bats' table.
inline void bat_anim(WORK* w, uint32_t n) { obj_call::ef_char_set(w, bat_of(w)->anim, n); }

// The end of every frame a bat is drawn: its animation steps, then the draw step.
inline void bat_step_draw(WORK* w) {
  obj_call::ef_char_move(w);
  bat_prio_set(w);
}
