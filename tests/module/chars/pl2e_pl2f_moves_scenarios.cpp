// Fighters 0x2e and 0x2f's chains played frame by frame on the synthetic character "moves2e2f"
// (tests/module/player/characters/moves2e2f.json): every animation the generic one (marker 1 on
// its second frame, a hold frame last) except 0x2e's punch throw 2/55 (a nudge frame, then two
// marked frames), its kick throw 2/56 (nudge 3 and marker 2 on one frame) and the slide 3/17 =
// 2/44 (17 one-call marked frames, each followed by an unmarked one). The rate record at +900
// holds the gravity -0x5000 in its word +12.
// Usage: character_moves_2e2f FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/pl2e.h"
#include "game/chars/pl2f.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t routine_play = 0, routine_throw = 2;
constexpr uint8_t mode_atck = 5, mode_special = 7, mode_throw = 3;
constexpr int32_t record_gravity = -0x5000;

// ---- Recorders of the units' own callees ----

int32_t hosei_calls;  // counted, not logged: the throws call it every frame
void rec_hosei0(PLW*) { hosei_calls++; }
PLW* thrower;
int32_t sounds_on_opponent;
void rec_tight(PLW* p, int32_t kind) {
  note("pl_tight_sd", 1, &kind);
  if (thrower != nullptr && p == pl_opponent(thrower)) sounds_on_opponent++;
}
void rec_bone(PLW* p, int32_t kind) {
  note("pl_bone_sd", 1, &kind);
  if (thrower != nullptr && p == pl_opponent(thrower)) sounds_on_opponent++;
}
void rec_sliding(PLW*) { note("pl_sliding_sd"); }
uint8_t facing_at_hand_back;
int32_t rec_to_normal_facing(PLW* p) {
  facing_at_hand_back = p->wk.facing;
  return rec_to_normal(p);
}

PLW* set_up_2e2f(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(throw_call::catch_hosei0, rec_hosei0);
  bind(pl2e_call::pl_tight_sd, rec_tight);
  bind(pl2e_call::pl_bone_sd, rec_bone);
  bind(pl2f_call::pl_sliding_sd, rec_sliding);
  bind(play_call::pl_to_normal, rec_to_normal_facing);
  hosei_calls = 0;
  thrower = p;
  sounds_on_opponent = 0;
  facing_at_hand_back = 255;
  return p;
}

void unbind_2e2f() {
  using port_test::unbind;
  unbind(throw_call::catch_hosei0);
  unbind(pl2e_call::pl_tight_sd);
  unbind(pl2e_call::pl_bone_sd);
  unbind(pl2f_call::pl_sliding_sd);
  unbind_recorders();
}

bool load_image(const char* fixtures) {
  if (player_test::load_character(fixtures, "moves2e2f.bin", image, sizeof image) == 0) return false;
  alias(2, 55, 2, 1);
  alias(2, 56, 2, 2);
  alias(3, 17, 3, 1);
  alias(2, 44, 3, 1);
  return true;
}

// Frames of the running dispatcher until the routine bytes leave the ones the chain started in.
bool back(PLW* p, int32_t (*d)(PLW*)) {
  const char* hole = nullptr;
  bool ok = play_until_back(p, d, p->wk.rtn[0], p->wk.rtn[1], 400, &hole) > 0;
  EXPECT_TRUE(hole == nullptr);
  return ok;
}

// ---- 0x2e's throws ----

// The punch throw sounds on its nudge frame and lets go on its first marked frame; the kick
// throw turns about, and on the frame that carries both the nudge and the marker sounds and
// lets go at once; at its end only the facing turns back.
void throws_2e() {
  for (uint8_t kick = 0; kick < 2; kick++) {
    for (uint8_t facing = 0; facing < 2; facing++) {
      CASE(kick ? "0x2e kick throw" : "0x2e punch throw", facing);
      trace_case = kick ? "0x2e kick throw" : "0x2e punch throw";
      PLW* p = set_up_2e2f(0x2e, facing);
      p->throw_kind = kick;
      start(p, routine_throw, mode_throw);
      frame(p, pl2e_nage);
      EXPECT_EQ(mv_step(p), 1);
      EXPECT_EQ(p->anim_group, 2);
      EXPECT_EQ(p->anim_no, kick ? 56u : 55u);
      EXPECT_EQ(p->wk.facing, kick ? facing ^ 1 : facing);
      EXPECT_EQ(p->opponent_side, kick ? facing ^ 1 : facing);
      int32_t frames = 1, release_frame = 0, sound_frame = 0;
      while (mv_step(p) == 1 && frames < 50) {
        frame(p, pl2e_nage);
        frames++;
        if (frame_called("pl_tight_sd(13)") && frame_called("pl_bone_sd(12)")) sound_frame = frames;
        if (frame_called(kick ? "catch_out(66)" : "catch_out(65)")) release_frame = frames;
      }
      EXPECT_EQ(mv_step(p), 2);
      EXPECT_EQ(sounds_on_opponent, 2);
      EXPECT_EQ(calls_of("pl_tight_sd(13)"), 1);
      EXPECT_EQ(calls_of(kick ? "catch_out(66)" : "catch_out(65)"), 1);
      // Frames 2-3 play the throw's first frame; the punch throw's nudge comes on frames 4-5 and
      // its marker on 6; the kick throw's nudge and marker come together on frame 4.
      EXPECT_EQ(sound_frame, 4);
      EXPECT_EQ(release_frame, kick ? 4 : 6);
      EXPECT_TRUE(back(p, pl2e_nage));
      EXPECT_EQ(calls_of("pl_to_normal"), 1);
      EXPECT_EQ(facing_at_hand_back, facing);
      EXPECT_EQ(p->opponent_side, kick ? facing ^ 1 : facing);
      EXPECT_EQ(hosei_calls, trace_frame);  // every throw step is followed by the placement
    }
  }
  CASE(nullptr, 0);
}

// Throw kind 2 takes the air throw: released with row 4 on the first marked frame, then it falls
// to the floor and stands.
void air_throw_2e() {
  CASE("0x2e air throw", 0);
  trace_case = "0x2e air throw";
  PLW* p = set_up_2e2f(0x2e, 1);
  p->throw_kind = 2;
  p->airborne = 1;
  p->wk.y_int = 40;
  p->wk.accel_y = -0x6000;
  start(p, routine_throw, mode_throw);
  EXPECT_TRUE(back(p, pl2e_nage));
  EXPECT_EQ(calls_of("catch_out(4)"), 1);
  EXPECT_EQ(calls_of("pl_to_normal"), 1);
  EXPECT_EQ(p->airborne, 0);
  EXPECT_EQ(p->wk.y_int, 0);
  EXPECT_EQ(p->wk.rtn[0], 0);
  CASE(nullptr, 0);
}

// ---- 0x2f's slide and hop kick ----

// The heavy crouching kick and special 10 slide 10.0 forward, slowing by 0.625 on each marked
// frame only: 17 marked frames cover 85 pixels and leave the speed past zero; they end crouching.
void slides_2f() {
  for (uint8_t special = 0; special < 2; special++) {
    for (uint8_t facing = 0; facing < 2; facing++) {
      CASE(special ? "0x2f special 10" : "0x2f slide", facing);
      trace_case = special ? "0x2f special 10" : "0x2f slide";
      PLW* p = set_up_2e2f(0x2f, facing);
      p->strength = 2;
      p->attack_kind = 1;
      p->attack_stance = 1;
      p->special_no = 10;
      int16_t x0 = p->wk.x_int;
      int32_t (*d)(PLW*) = special ? pl2f_special : pl2f_atck;
      start(p, routine_play, special ? mode_special : mode_atck);
      frame(p, d);
      EXPECT_EQ(mv_step(p), special ? 1 : 2);
      EXPECT_EQ(p->wk.speed_x, facing ? 0xA0000 : -0xA0000);
      EXPECT_EQ(p->wk.accel_x, facing ? -0xA000 : 0xA000);
      EXPECT_EQ(p->anim_group, special ? 2 : 3);
      EXPECT_EQ(p->anim_no, special ? 44u : 17u);
      EXPECT_EQ(calls_of("pl_sliding_sd"), 1);
      EXPECT_EQ(calls_of("pl_atck_nml(17)"), special ? 0 : 1);
      EXPECT_TRUE(back(p, d));
      EXPECT_EQ(p->wk.x_int - x0, facing ? 85 : -85);
      EXPECT_EQ(static_cast<uint32_t>(p->wk.speed_x), facing ? 0xFFFF6000u : 0xA000u);
      EXPECT_EQ(calls_of("pl_to_sit"), 1);
      EXPECT_EQ(p->crouching, 1);
    }
  }
  CASE(nullptr, 0);
}

// The hop kick leaves the floor at its start on the record's gravity and comes down at its end.
void hop_kick_2f() {
  CASE("0x2f hop kick", 0);
  trace_case = "0x2f hop kick";
  PLW* p = set_up_2e2f(0x2f, 1);
  p->strength = 1;
  p->attack_kind = 1;
  p->input_copy = pl_lever_forward;
  start(p, routine_play, mode_atck);
  frame(p, pl2f_atck);
  EXPECT_EQ(mv_step(p), 2);
  EXPECT_EQ(p->airborne, 1);
  EXPECT_EQ(p->wk.accel_y, record_gravity);
  EXPECT_EQ(calls_of("pl_atck_nml(30)"), 1);
  int32_t frames = 1;
  while (p->wk.rtn[1] == mode_atck && frames < 50) {
    EXPECT_EQ(p->airborne, 1);
    frame(p, pl2f_atck);
    frames++;
  }
  EXPECT_EQ(p->wk.rtn[1], 0);
  EXPECT_EQ(p->airborne, 0);
  EXPECT_EQ(calls_of("pl_to_normal"), 1);
  CASE(nullptr, 0);
}

// ---- Records at random: no step traps ----

// One frame of a dispatcher on the record's bytes at random (fixed seed): the step byte, move
// number, throw kind, stance, kind, strength, distance and the rate record's address. A move
// number past a table is the hole of table and index, and runs nothing.
void mutation_run() {
  uint32_t seed = 0x2E2Fu;
  auto next = [&seed]() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  int32_t ran = 0;
  for (int32_t run = 0; run < 2000; run++) {
    CASE("mutation", run);
    trace_case = "mutation";
    uint8_t c = next() % 2 ? 0x2e : 0x2f;
    PLW* p = set_up_2e2f(c, static_cast<uint8_t>(next() % 2));
    uint32_t which = next() % 3;
    start(p, which == 2 ? routine_throw : routine_play,
          which == 0 ? mode_atck : which == 1 ? mode_special : mode_throw);
    p->wk.rtn[2] = static_cast<uint8_t>(next() % 4 ? next() % 4 : next());
    p->special_no = static_cast<uint16_t>(next() % 4 ? next() % 20 : next());
    p->throw_kind = static_cast<uint8_t>(next() % 4);
    p->attack_stance = static_cast<uint8_t>(next() % 4);
    p->attack_kind = static_cast<uint8_t>(next() % 2);
    p->strength = static_cast<uint8_t>(next() % 4);
    p->distance = static_cast<int16_t>(next());
    p->input_copy = static_cast<int16_t>(next());
    p->wk.frame_b2 = static_cast<uint8_t>(next() % 2 ? next() : 0);
    p->wk.frame_b3 = static_cast<uint8_t>(next() % 2 ? next() : 0);
    if (next() % 8 == 0) p->rates[0] = next() % 2 ? 0xFFFFFFF0u : 0;
    int32_t (*d)(PLW*) = which == 0   ? (c == 0x2e ? pl2e_atck : pl2f_atck)
                         : which == 1 ? (c == 0x2e ? pl2e_special : pl2f_special)
                                      : (c == 0x2e ? pl2e_nage : pl2f_nage);
    const char* hole = frame(p, d);
    uint32_t moves = c == 0x2e ? 18 : 13;
    if (which == 1 && p->special_no >= moves) {
      char want[40];
      snprintf(want, sizeof want, c == 0x2e ? "pl2e_sp_tbl__474[%u]" : "pl2f_sp_tbl__637[%u]", p->special_no);
      EXPECT_STREQ(hole, want);
    }
    if (hole == nullptr) ran++;
  }
  CASE(nullptr, 0);
  EXPECT_TRUE(ran > 300);  // the run reaches built steps, not only holes
}

// ---- The sweep: every built chain of both fighters' tables from step 0 hands back ----

bool no_super(uint16_t) { return false; }

PLW* sweep_set_up(uint8_t c, uint8_t facing) { return set_up_2e2f(c, facing); }

void sweep() {
  const sweep_chain chains2e[] = {
      {"0x2e standing punch", routine_play, mode_atck, 0, 0, 0, 0},
      {"0x2e standing kick", routine_play, mode_atck, 0, 1, 0, 0},
      {"0x2e crouching punch", routine_play, mode_atck, 0, 0, 1, 0},
      {"0x2e crouching kick", routine_play, mode_atck, 0, 1, 1, 0},
      {"0x2e punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x2e kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
      {"0x2e air throw", routine_throw, mode_throw, 0, 2, 1, 0},
  };
  // The lever forward of half the runs turns the medium standing kick into the hop kick.
  const sweep_chain chains2f[] = {
      {"0x2f standing punch", routine_play, mode_atck, 0, 0, 0, 0},
      {"0x2f standing kick", routine_play, mode_atck, 0, 1, 0, 0},
      {"0x2f crouching punch", routine_play, mode_atck, 0, 0, 1, 0},
      {"0x2f crouching kick", routine_play, mode_atck, 0, 1, 1, 0},
      {"0x2f special 10", routine_play, mode_special, 10, 0, 0, 0},
  };
  const sweep_fighter a = {0x2e, pl2e_atck, pl2e_special, pl2e_nage, pl2e_appear, 0, no_super, sweep_set_up};
  const sweep_fighter b = {0x2f, pl2f_atck, pl2f_special, pl2f_nage, pl2f_appear, 0, no_super, sweep_set_up};
  EXPECT_EQ(sweep_character(a, chains2e, 7), 12 * 7);
  EXPECT_EQ(sweep_character(b, chains2f, 5), 12 * 5);
}

}  // namespace

SCENARIO(character_moves_2e2f) {
  if (port_test::scenario_usage("usage: character_moves_2e2f FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (!load_image(port_test::scenario_argv[0])) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  throws_2e();
  air_throw_2e();
  slides_2f();
  hop_kick_2f();
  mutation_run();
  sweep();
  unbind_2e2f();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x2e and 0x2f");
}
