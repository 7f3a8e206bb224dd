// Shared by the extra-boss ending tests: a fresh game with the ending's tables filled by the test,
// lines, messages and the skip button recorded, and helpers that make and run ending objects.
#pragma once
#include <stdint.h>
#include <string.h>

#include "game/demos/endings/ending_calls.h"
#include "game/demos/endings/extra_boss_objects.h"
#include "tests/module/demos/scenes/scene_fixture.h"

namespace extra_boss_test {

using namespace scene_test;
using scene_test::stand_in;
namespace ec = ending_call;

inline int32_t last_put = -1;  // message of the last dm_mes_put of the frame, -1 none
inline int32_t last_colour = -1;
inline int32_t put_count = 0;
inline void rec_put(int32_t message, int32_t colour, const float*) {
  last_put = message;
  last_colour = colour;
  put_count++;
}
inline void rec_line(int32_t id, int32_t) { note("line", id); }
inline int32_t skip_button() { return skip_pressed; }

// Entry k of the position table is (k, 10 + k, 20 + k); angle entry 0 is (0, 0, 0), entry 1
// (3, 4, 5); scale entry 0 is (1, 1, 1), entry 1 (2, 2, 2).
inline SYSTEM_WORK* fresh_extra_boss() {
  SYSTEM_WORK* s = fresh_scene();
  stand_in(ec::dm_mes_put, &rec_put);
  stand_in(ec::VorqSnd_sl_vo_Req, &rec_line);
  stand_in(ec::Start_demo_cut, &skip_button);
  last_put = last_colour = -1;
  put_count = 0;
  for (int32_t k = 0; k < 12; k++) {
    end_pos_tbl[3 * k] = static_cast<float>(k);
    end_pos_tbl[3 * k + 1] = static_cast<float>(10 + k);
    end_pos_tbl[3 * k + 2] = static_cast<float>(20 + k);
  }
  const float angles[6] = {0.0f, 0.0f, 0.0f, 3.0f, 4.0f, 5.0f};
  const float scales[6] = {1.0f, 1.0f, 1.0f, 2.0f, 2.0f, 2.0f};
  memcpy(end_ang_tbl, angles, sizeof angles);
  memcpy(end_scl_tbl, scales, sizeof scales);
  ending_free = 0;
  ending_mes_no = -1;
  ending_window = 0;
  return s;
}

inline void release_extra_boss() {
  release(ec::dm_mes_put);
  release(ec::VorqSnd_sl_vo_Req);
  release(ec::Start_demo_cut);
  release_after_match();
}

// Writes one 6-byte record.
inline void record(uint8_t* at, uint8_t routine, int8_t end, int8_t pos, int8_t angle, int8_t scale, int8_t model) {
  const uint8_t r[6] = {routine,
                        static_cast<uint8_t>(end),
                        static_cast<uint8_t>(pos),
                        static_cast<uint8_t>(angle),
                        static_cast<uint8_t>(scale),
                        static_cast<uint8_t>(model)};
  memcpy(at, r, 6);
}

// One object of `routine` on list 3 made from a record (end step `end`, entry 0 everywhere).
inline WORK* object(uint8_t routine, int8_t end = 100, int8_t model = 7) {
  static uint8_t one[6];
  record(one, routine, end, 0, 0, 0, model);
  uint32_t before = Work_chain_top[exbs_list_back];
  ending_set_sub(one, 1);
  uint32_t top = Work_chain_top[exbs_list_back];
  return top != before ? work_at(top) : nullptr;
}

// The works of a list, newest first.
inline int32_t list_works(uint32_t list, WORK** out, int32_t max) {
  int32_t n = 0;
  for (uint32_t a = Work_chain_top[list]; a != 0 && n < max; a = work_at(a)->next) out[n++] = work_at(a);
  return n;
}

}  // namespace extra_boss_test
