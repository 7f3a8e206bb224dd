// Shared by the tests of the roll, dodge, gauge-pose, parry, just-defend and recovery steps: the
// play-step set-up, the further by-name callees of these steps pointed at recorders in the same
// call log, animations of a test's own frames, and effect objects made from a fresh pool.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/player/groove_steps.h"
#include "game/player/player_calls.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/player/play_steps_fixture.h"
#include "tests/module/player/player_fixture.h"

namespace groove_test {

using namespace play_test;

// What the recorders answer.
inline int32_t gauge_up_result;
inline int32_t push_back_result;
inline int32_t stored_throw_result;
// Command recognition may start a move: the mode it writes, or -1 for none.
inline int32_t special_mode;

inline void rec_super_calc(PLW*, int32_t amount) { calls.add(amount < 0 ? "super_calc-" : "super_calc", amount < 0 ? -amount : amount); }
inline int32_t rec_gauge_up(PLW*) {
  calls.add("sp_gauge_up");
  return gauge_up_result;
}
inline int32_t rec_hit_back(PLW*, int32_t variant) {
  calls.add("hit_back_sub", variant);
  return push_back_result;
}
inline int32_t rec_block_nage(PLW*) {
  calls.add("block_nage_ck");
  return stored_throw_result;
}
inline void rec_atck_sub(PLW*) { calls.add("pl_atck_sub"); }
// The real rule: the speed turns round when the player faces smaller x.
inline int32_t rec_rate_x_dir(PLW* p) {
  calls.add("rate_x_dir");
  if (p->wk.facing == 0) p->wk.speed_x = -p->wk.speed_x;
  return 0;
}
inline int32_t rec_em_guard_set(PLW*) {
  calls.add("em_guard_set");
  return 0;
}
inline void rec_special_ck(PLW* p) {
  calls.add("pl_special_ck");
  if (special_mode >= 0) pl_routine_set(p, 0, static_cast<uint8_t>(special_mode), 0);
}

// Frames of a test's own for animation n of the play-step character (offsets are taken from the
// character record, so any module address will do).
inline void own_animation(uint32_t n, const CHAR_FRAME* frames) {
  character.anims[n] = static_cast<int32_t>(port_addr(frames) - port_addr(&character));
}

inline PLW* fresh_groove() {
  flow_test::fresh_pools();
  PLW* p = fresh();
  using port_test::bind;
  namespace gc = groove_call;
  bind(gc::super_calc, &rec_super_calc);
  bind(gc::sp_gauge_up, &rec_gauge_up);
  bind(gc::hit_back_sub, &rec_hit_back);
  bind(gc::block_nage_ck, &rec_block_nage);
  bind(gc::pl_atck_sub, &rec_atck_sub);
  bind(gc::rate_x_dir, &rec_rate_x_dir);
  bind(gc::em_guard_set, &rec_em_guard_set);
  bind(player_call::pl_special_ck, &rec_special_ck);
  gauge_up_result = 0;
  push_back_result = 0;
  stored_throw_result = 0;
  special_mode = -1;
  return p;
}

struct groove_session : session {
  ~groove_session() {
    namespace gc = groove_call;
    release(gc::super_calc);
    release(gc::sp_gauge_up);
    release(gc::hit_back_sub);
    release(gc::block_nage_ck);
    release(gc::pl_atck_sub);
    release(gc::rate_x_dir);
    release(gc::em_guard_set);
    release(player_call::pl_special_ck);
  }
};

// The works of list 3, top first; returns their count.
inline int32_t effects(WORK** out, int32_t max) {
  int32_t n = 0;
  for (uint32_t a = Work_chain_top[3]; a != 0 && n < max; a = work_at(a)->next) out[n++] = work_at(a);
  return n;
}

// Leaves exactly `free_works` works in the pool.
inline void leave_free(uint32_t free_works) {
  while (Work_free_ctr > static_cast<int16_t>(free_works)) Pull_work(nullptr, 0, 0);
}

// A sound request with that code and id since watch_sounds (voices of side 0 are code 51).
inline bool requested(int32_t code, int32_t id) {
  for (int32_t i = 0; i < player_test::request_count && i < player_test::request_capacity; i++) {
    if (player_test::requests[i].code == code && player_test::requests[i].id == id) return true;
  }
  return false;
}

}  // namespace groove_test
