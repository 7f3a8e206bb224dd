// What the staff roll's steps and its objects share: the roll's words of the system record, the
// ending kind, the object fields the roll's routines give their own meaning, and the two
// neighbours not built yet, reached by name.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/demos/endings/ending_work.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

// Work lists: letters, logo and epilogue in 3 (demo camera grid 1), the rest in 4 and 5.
constexpr uint32_t staff_list_front = 3;
constexpr uint32_t staff_list_back = 4;
constexpr uint32_t staff_list_burst = 5;

// Object kinds (+35).
constexpr uint8_t staff_kind_background = 0;
constexpr uint8_t staff_kind_decoration = 1;
constexpr uint8_t staff_kind_turning = 2;
constexpr uint8_t staff_kind_finale = 4;
constexpr uint8_t staff_kind_epilogue = 5;
constexpr uint8_t staff_kind_letter = 6;
constexpr uint8_t staff_kind_logo = 7;
constexpr uint8_t staff_kind_member = 8;
constexpr uint8_t staff_kind_follower = 9;
constexpr uint8_t staff_kind_name_letter = 10;

// The roll's s16 words of the system record.
constexpr uint32_t staff_next_line = 8;
constexpr uint32_t staff_clock = 10;
constexpr uint32_t staff_batch_a = 12;
constexpr uint32_t staff_batch_b = 14;
constexpr uint32_t staff_flash = 20;
constexpr uint32_t staff_finale = 22;

inline int16_t& staff_word(uint32_t offset) { return *reinterpret_cast<int16_t*>(sys_bytes() + offset); }

// The ending kind as the roll reads it (+265, signed).
inline int32_t staff_kind() { return static_cast<int8_t>(sys_work()->boss_beaten); }
// The kind as an index of the five-entry timing tables: outside 0-4 it counts as kind 0.
inline uint32_t staff_timing_kind() {
  int32_t k = staff_kind();
  return k >= 0 && k < 5 ? static_cast<uint32_t>(k) : 0;
}

// The staff roll's model set, filled by its resource load.
inline uint32_t staff_model_set_address() { return port_data_addr_model_work + 64; }

// Object fields of the roll's routines.
inline uint8_t& staff_id(WORK* w) { return w->kind[0]; }       // +32 id, letter code
inline uint8_t& staff_variant(WORK* w) { return w->kind[1]; }  // +33 variant, colour, part
inline uint8_t& staff_index(WORK* w) { return w->kind[2]; }    // +34 font size, key, line
inline uint8_t& staff_object_kind(WORK* w) { return w->kind[3]; }
inline uint8_t& staff_sub_phase(WORK* w) { return w->rtn[0]; }  // +5
inline float& staff_step_a(WORK* w) { return w->rate[0]; }       // +84
inline float& staff_step_b(WORK* w) { return w->rate[1]; }       // +88

// A table index from the disc inside the table's `count` entries; otherwise one hole under the
// table's name.
bool staff_inside(uint32_t index, uint32_t count, const char* table);
// The object is dropped: released, as if it had never been made.
void staff_drop(WORK* w);

// A roll object of the kind, moved by staff_mv.
void staff_object(WORK* w, uint8_t kind);
// Texture offset of font cell c (nine cells a row).
void staff_font_cell(WORK* w, uint32_t c);
void staff_tint(WORK* w, float value);

// The end of the script buffer that holds `at` (the disc's script or the credit's copy), or 0
// when `at` lies in neither, so the reader reads nothing there.
uint32_t staff_script_end(uint32_t at);
// One frame of the decoration batches.
void staff_batches();

namespace staff_call {
// The effects subsystem's curve sampler: keys' module address, time, key count.
extern port_routine<float(uint32_t, int32_t, int32_t)> motion_float_liner;
}  // namespace staff_call
