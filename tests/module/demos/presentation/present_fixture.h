// Shared by the presentation tests: a fresh game, the works of a list in the order they were
// made, and layout tables filled with values that tell every field apart.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/demos/presentation/present_work.h"
#include "port/runtime/call_by_name.h"
#include "tests/module/flow/game_flow_fixture.h"

namespace present_test {

// Works of a list oldest first: pulled to the head, the newest stands on top.
inline int32_t made_at_head(uint32_t list, PRESENT_WORK** out, int32_t max) {
  WORK* w[64];
  int32_t n = flow_test::list_works(list, w, max < 64 ? max : 64);
  for (int32_t i = 0; i < n; i++) out[i] = present_of(w[n - 1 - i]);
  return n;
}

inline int32_t made_at_tail(uint32_t list, PRESENT_WORK** out, int32_t max) {
  WORK* w[64];
  int32_t n = flow_test::list_works(list, w, max < 64 ? max : 64);
  for (int32_t i = 0; i < n; i++) out[i] = present_of(w[i]);
  return n;
}

// Every float of a table its own value: base + float index.
inline void number_floats(uint8_t* table, uint32_t size, float base) {
  for (uint32_t i = 0; i + 4 <= size; i += 4) {
    float v = base + static_cast<float>(i / 4);
    memcpy(table + i, &v, 4);
  }
}

inline float float_at(const uint8_t* table, uint32_t offset) {
  float v;
  memcpy(&v, table + offset, 4);
  return v;
}

inline bool same3(const float* a, const uint8_t* table, uint32_t offset) {
  return memcmp(a, table + offset, 12) == 0;
}

template <typename T>
inline void put(uint8_t* p, T v) {
  memcpy(p, &v, sizeof v);
}

// Entry i of a demo scene table: {s16 part, u8 A, u8 B, s8 time list, u8 kind, s16 start}.
inline void put_scene_entry(uint8_t* table, uint32_t i, int16_t part, uint8_t a, uint8_t b, int8_t list,
                            uint8_t kind, int16_t start) {
  uint8_t* e = table + 8 * i;
  memcpy(e, &part, 2);
  e[2] = a;
  e[3] = b;
  e[4] = static_cast<uint8_t>(list);
  e[5] = kind;
  memcpy(e + 6, &start, 2);
}

// The pool with only `left` works still free.
inline void leave_free(uint32_t left) {
  while (Work_free_ctr > static_cast<int32_t>(left)) Pull_work(nullptr, 0, pull_end);
}

}  // namespace present_test
