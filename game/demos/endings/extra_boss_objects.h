// The objects of the extra-boss endings and their epilogue: works on lists 3, 5 and 6 that carry a
// model of the demo model set and run one of 21 routines under one move slot, `exbs_set_move`.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/demos/endings/ending_work.h"
#include "game/flow/work.h"

// The lists the ending objects go into; the sequences move them in the order 5, 3, 6.
constexpr uint32_t exbs_list_back = 3;
constexpr uint32_t exbs_list_front = 5;
constexpr uint32_t exbs_list_screen = 6;

constexpr uint8_t exbs_phase_release = 99;
constexpr uint32_t exbs_record_size = 6;
constexpr int32_t exbs_routines = 21;
constexpr int32_t exbs_line_pan = 8;

// An object record of a set table.
struct EXBS_RECORD {
  uint8_t routine;
  int8_t end_step;
  int8_t pos;
  int8_t angle;
  int8_t scale;
  int8_t model;
};
static_assert(sizeof(EXBS_RECORD) == exbs_record_size);

// The object's own bytes beside the named WORK fields.
inline uint8_t& exbs_state(WORK* w) { return w->rtn[0]; }     // +5
inline uint8_t& exbs_flicker(WORK* w) { return w->rtn[1]; }   // +6
inline int8_t& exbs_end_step(WORK* w) { return reinterpret_cast<int8_t&>(w->rtn[2]); }  // +7
inline int8_t& exbs_count(WORK* w) { return reinterpret_cast<int8_t&>(w->kind[0]); }    // +32
inline uint8_t& exbs_per(WORK* w) { return w->kind[1]; }                                // +33
inline int8_t& exbs_index(WORK* w) { return reinterpret_cast<int8_t&>(w->kind[2]); }    // +34
inline int8_t& exbs_routine(WORK* w) { return reinterpret_cast<int8_t&>(w->kind[3]); }  // +35
inline float* exbs_target(WORK* w) { return reinterpret_cast<float*>(w->data112); }     // +112..+120
inline int32_t& exbs_base_model(WORK* w) { return w->speed_x; }                         // +144
static_assert(offsetof(WORK, data112) == 112);

// The demo model set: the record at byte 64 of model_work.
inline uint32_t exbs_model_set() { return port_data_addr_model_work + 64; }

// The step byte an object's end step is compared with: the sequence's +4, or the epilogue's +6
// while the epilogue flag +5 is set.
inline int8_t exbs_step_byte() {
  const uint8_t* s = sys_bytes();
  return static_cast<int8_t>(s[5] == 0 ? s[4] : s[6]);
}

// The end test: once the step byte reaches the end step the object hides and goes to phase 99.
bool exbs_end_test(WORK* w);
// A spoken line of the loaded demo voice set.
void exbs_line(int32_t line);
// Position, angles and scale from entries of the three tables, or false (one hole) when an entry
// lies outside its table.
bool exbs_place(WORK* w, int32_t pos, int32_t angle, int32_t scale);
// A new hidden ending object on `list` with the move slot, draw flag 0x1 and the demo model set,
// placed from the given entries, or nullptr when the pool is empty or an entry is bad.
WORK* exbs_object(uint32_t list, int32_t routine, int32_t end_step, int32_t pos, int32_t angle, int32_t scale,
                  int32_t model);
// The camera target sequence's fields (SYSTEM_WORK +12 .. +18).
void exbs_camera_sequence(int16_t record, int16_t pattern, int16_t frames, int16_t spent);
