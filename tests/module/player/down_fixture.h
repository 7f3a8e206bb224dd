// Shared set-up of the knock-down, dizzy, hold and round-end tests: the two players of the
// play-step fixture on a character whose animations exist in groups 0 and 1 (each runs two frames
// and holds; the ground roll loops every three steps), a floor the landing test looks at, the
// by-name callees of the damage modes pointed at recorders, and a way to make the random
// generator give wanted draws.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/char_frame.h"
#include "game/player/down_steps.h"
#include "game/player/player_calls.h"
#include "game/player/round_end.h"
#include "port/runtime/slot_call.h"
#include "port/runtime/table_call.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/player/play_steps_fixture.h"
#include "tests/module/player/player_fixture.h"

namespace down_test {

using play_test::calls;
using port_test::bind;
using port_test::unbind;

constexpr uint32_t anims = 64;
constexpr uint32_t loop_anim = dm_anim_roll;
constexpr int16_t floor_y = 40;

struct down_character {
  CHAR_DATA record;
  int32_t groups[2];
  int32_t anim_at[anims];
  CHAR_FRAME frames[anims][3];  // two frames, then a hold or a jump record back to the first
};
alignas(16) inline down_character character;

inline void build_character() {
  down_character& c = character;
  memset(&c, 0, sizeof c);
  c.record.anim = port_addr(&c);
  c.groups[0] = c.groups[1] = offsetof(down_character, anim_at);
  for (uint32_t n = 0; n < anims; n++) {
    int32_t first = static_cast<int32_t>(offsetof(down_character, frames) + sizeof(CHAR_FRAME) * 3 * n);
    c.anim_at[n] = first;
    c.frames[n][0].time = 2;
    c.frames[n][0].event = char_frame_no_event;
    c.frames[n][1].time = 1;
    c.frames[n][1].event = char_frame_no_event;
    c.frames[n][1].flags = n == loop_anim ? char_frame_jump : char_frame_hold;
    memcpy(&c.frames[n][2], &first, 4);
  }
}

// The landing test of the fixture: the integer y below the floor.
inline int32_t rec_land_pos_ck(PLW* p) { return p->wk.y_int < p->floor_y ? 1 : 0; }
inline int32_t rec_land_pos_set(PLW* p) {
  calls.add("land_pos_set");
  p->wk.y_frac = 0;
  p->wk.y_int = p->floor_y;
  return 0;
}

inline void rec_down1_sd(PLW*) { calls.add("pl_down1_sd"); }
inline void rec_gr_hit(PLW*, int32_t a, int32_t b) { calls.add("ef_gr_hit_set", a * 10 + b); }
inline void rec_cam_shake(int32_t kind) { calls.add("cam_shake_set", kind); }
inline int32_t rec_dm_down0(PLW*) {
  calls.add("dm_down0");
  return 0;
}
inline int32_t hit_back_answer;
inline int32_t rec_hit_back(PLW*, int32_t variant) {
  calls.add("hit_back_sub", variant);
  return hit_back_answer;
}
// A hold tick of the opponent takes this much from the player it holds.
inline int16_t tick_damage;
inline int32_t rec_catch_dm(PLW* attacker, int32_t index) {
  calls.add("catch_dm_calc", index);
  PLW* victim = port_at<PLW>(attacker->opponent);
  victim->vitality = static_cast<int16_t>(victim->vitality - tick_damage);
  return 0;
}
inline void rec_score_wait_set(PLW* p) { calls.add("score_wait_set", static_cast<int8_t>(p->side_no)); }
inline void rec_range_ck(PLW*) { calls.add("pl_range_ck"); }

inline PLW* p1() { return &player_work[0]; }
inline PLW* p2() { return &player_work[1]; }

// Both players standing on the floor, human, groove kind 255, the work pools and the handler
// tables fresh; routines of other subsystems recorded.
inline PLW* fresh() {
  flow_test::fresh_pools();
  build_character();
  play_test::fresh();
  PLW* both[] = {p1(), p2()};
  for (PLW* p : both) {
    p->wk.char_data = port_addr(&character.record);
    p->anim_groups = port_addr(character.groups);
    p->floor_y = floor_y;
    p->wk.y_int = floor_y;
    p->vitality = 100;
    pl_char_set(p, 0, 0);
  }
  bind(play_call::land_pos_ck, &rec_land_pos_ck);
  bind(play_call::land_pos_set, &rec_land_pos_set);
  bind(down_call::pl_down1_sd, &rec_down1_sd);
  bind(down_call::ef_gr_hit_set, &rec_gr_hit);
  bind(down_call::cam_shake_set, &rec_cam_shake);
  bind(down_call::dm_down0, &rec_dm_down0);
  bind(down_call::hit_back_sub, &rec_hit_back);
  bind(down_call::catch_dm_calc, &rec_catch_dm);
  bind(round_end_call::score_wait_set, &rec_score_wait_set);
  bind(player_call::pl_range_ck, &rec_range_ck);
  hit_back_answer = 0;
  tick_damage = 0;
  memset(dm_bound_tbl, 0, sizeof dm_bound_tbl);
  memset(dm_vector_tbl, 0, sizeof dm_vector_tbl);
  memset(pl_piyori_tbl__2814, 0, sizeof pl_piyori_tbl__2814);
  memset(pl_piyo_time_tbl, 0, sizeof pl_piyo_time_tbl);
  calls.clear();
  return p1();
}

struct session {
  play_test::session play;
  ~session() {
    unbind(down_call::pl_down1_sd);
    unbind(down_call::ef_gr_hit_set);
    unbind(down_call::cam_shake_set);
    unbind(down_call::dm_down0);
    unbind(down_call::hit_back_sub);
    unbind(down_call::catch_dm_calc);
    unbind(round_end_call::score_wait_set);
    unbind(player_call::pl_range_ck);
    player_test::unwatch_sounds();
    port_apply_fixups(port_fixup_list1);
  }
};

// Points a handler-table cell at a test function (the session fills the tables again).
template <typename F>
void poke(uint32_t* cell, F* fn) {
  *cell = port_slot_of(fn);
}

// Sets the generator so that its next draws satisfy `wanted`; false when no state does.
inline bool seed(bool (*wanted)(const uint32_t* draws)) {
  for (uint32_t s = 0; s < 0x10000; s++) {
    Krnd0 = static_cast<uint8_t>(s >> 8);
    Krnd1 = static_cast<uint8_t>(s);
    uint32_t d[3] = {Rnd(), 0, 0};
    // States the first draw leaves unchanged repeat their draw for ever: no use here.
    if ((static_cast<uint32_t>(Krnd0) << 8 | Krnd1) == s) continue;
    d[1] = Rnd();
    d[2] = Rnd();
    if (wanted(d)) {
      Krnd0 = static_cast<uint8_t>(s >> 8);
      Krnd1 = static_cast<uint8_t>(s);
      return true;
    }
  }
  return false;
}
// The generator's state, to see whether a step drew.
inline uint32_t rnd_state() { return static_cast<uint32_t>(Krnd0) << 8 | Krnd1; }

// A player in routine 1's move phase, damage mode `mode` at step `step`.
inline void in_mode(PLW* p, uint8_t mode, uint8_t step) {
  pl_routine_set(p, 1, 1, step);
  p->damage_mode = mode;
}
// One frame of the damage mode, through its cell of the routine's mode table.
inline void frame(PLW* p) {
  port_table_call<int32_t(PLW*)>(damage_jmp_tbl__2537, p->damage_mode, "damage_jmp_tbl__2537", p);
}

using play_test::routine;

}  // namespace down_test
