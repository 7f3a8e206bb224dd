// Shared set-up of the being-hit tests: the two players of the play-step fixture with fresh work
// pools, the tables of routine 1 filled with values of the test's own (damage animation k + 1,
// down animation 50 + k, shake 100 + n, push-back kind k selecting list k), a few push-back lists,
// and routine 1's by-name callees pointed at recorders that log into the play-step call log.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/player/damage_routine.h"
#include "game/player/player_calls.h"
#include "port/plugins/rule_hook_call.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/player/play_steps_fixture.h"

namespace damage_test {

using namespace play_test;

// Push-back lists: the test writes list n into lists[n], ending it with 0x8000.
constexpr uint32_t list_count = 4;
constexpr uint32_t list_length = 24;
alignas(4) inline uint16_t lists[list_count][list_length];
// Groups 0 and 1 of the animation list both lead to the play-step character's animations.
alignas(4) inline int32_t group_offsets[2];
// A hit record whose byte 19 a test may set.
alignas(4) inline uint8_t guard_record[32];

inline void set_list(uint32_t n, const uint16_t* values, uint32_t count) {
  for (uint32_t i = 0; i < list_length; i++) lists[n][i] = i < count ? values[i] : 0x8000;
}

inline void rec_void(const char* name, PLW* p) {
  calls.add(name);
  last_player = p;
}
inline void rec_dm_to_clr(PLW* p) { rec_void("pl_dm_to_clr", p); }
inline void rec_super_add(PLW*, int32_t amount) { calls.add("super_add", amount); }
// Faces toward smaller x: the x speed and acceleration turn round, as the real one does.
inline int32_t rec_rate_x_dir(PLW* p) {
  calls.add("rate_x_dir");
  if (p->wk.facing == 0) {
    p->wk.speed_x = -p->wk.speed_x;
    p->wk.accel_x = -p->wk.accel_x;
  }
  return 0;
}
inline int32_t rec_move20(PLW* p) {
  rec_void("pl_move20", p);
  return 0;
}
inline int32_t rec_em_guard_set(PLW* p) {
  rec_void("em_guard_set", p);
  return 0;
}
inline int32_t rec_nage_nando(PLW* p) {
  rec_void("nage_nando", p);
  return 0;
}
inline void rec_tame(PLW* p) { rec_void("ef_tame_set", p); }
inline int32_t range_checks;
inline void rec_range_ck(PLW*) { range_checks++; }
inline uint32_t rules_arg;
inline int64_t rec_rules(int32_t hook, uint32_t frame) {
  calls.add("port_rules_call", hook);
  memcpy(&rules_arg, port_at<uint8_t>(frame), 4);
  return 0;
}

// Both players of the play-step fixture in routine 1, phase 0, step 0 (player 1 hit with `kind`
// and no hit-stop), the tables and lists of routine 1, the by-name callees recorded.
inline PLW* hit(int8_t kind) {
  flow_test::fresh_pools();
  PLW* p = fresh();
  for (uint32_t k = 0; k < sizeof damage_tbl; k++) damage_tbl[k] = static_cast<uint8_t>(k + 1);
  for (uint32_t k = 0; k < sizeof dm_down0_tbl; k++) dm_down0_tbl[k] = static_cast<uint8_t>(50 + k);
  for (uint32_t n = 0; n < 128; n++) pl_yure_tbl[n] = static_cast<int16_t>(100 + n);
  for (uint32_t k = 0; k < sizeof hit_back_kind; k++) hit_back_kind[k] = static_cast<uint8_t>(k % list_count);
  for (uint32_t n = 0; n < 52; n++) hit_back_tbl[n] = port_addr(lists[n % list_count]);
  for (uint32_t n = 0; n < list_count; n++) set_list(n, nullptr, 0);
  memset(guard_record, 0, sizeof guard_record);
  hit_keeper[0] = hit_keeper[1] = port_addr(guard_record);
  memset(sp_gauge_tbl, 0, sizeof sp_gauge_tbl);
  memset(sp_gauge_tbl2, 0, sizeof sp_gauge_tbl2);
  memset(vit_rcv_ok, 0, sizeof vit_rcv_ok);
  memset(vit_rcv_timer, 0, sizeof vit_rcv_timer);
  for (int32_t h = 0; h < port_rule_hook_count; h++) port_rule_hook_on[h] = 0;
  bind(hit_call::pl_dm_to_clr, &rec_dm_to_clr);
  bind(hit_call::super_add, &rec_super_add);
  bind(hit_call::rate_x_dir, &rec_rate_x_dir);
  bind(hit_call::pl_move20, &rec_move20);
  bind(hit_call::em_guard_set, &rec_em_guard_set);
  bind(hit_call::nage_nando, &rec_nage_nando);
  bind(hit_call::ef_tame_set, &rec_tame);
  bind(player_call::pl_range_ck, &rec_range_ck);
  bind(rule_hook::port_rules_call, &rec_rules);
  range_checks = 0;
  rules_arg = 0;
  group_offsets[0] = group_offsets[1] = character.group_list[0];
  PLW* both[2] = {p1(), p2()};
  for (PLW* q : both) {
    q->anim_groups = port_addr(group_offsets);
    q->floor_y = 0;
    q->wk.y_int = 0;
    q->vitality = 100;
  }
  pl_routine_set(p, dm_routine, dm_phase_init, 0);
  p->hit_kind = kind;
  p->push_direction = 1;
  calls.clear();
  return p;
}

// Held by every test, after play_test::session: routine 1's callees back to their lookups.
struct damage_session : session {
  ~damage_session() {
    release(hit_call::pl_dm_to_clr);
    release(hit_call::super_add);
    release(hit_call::rate_x_dir);
    release(hit_call::pl_move20);
    release(hit_call::em_guard_set);
    release(hit_call::nage_nando);
    release(hit_call::ef_tame_set);
    release(player_call::pl_range_ck);
    release(rule_hook::port_rules_call);
    for (int32_t h = 0; h < port_rule_hook_count; h++) port_rule_hook_on[h] = 0;
  }
};

// Damage animation n (group 1) just started.
inline bool dm_started(const PLW* p, uint32_t n) { return p->anim_group == 1 && started(p, n); }

}  // namespace damage_test
