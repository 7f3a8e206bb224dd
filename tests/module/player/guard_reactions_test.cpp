// Guarded hits: the guard posture at the start, the ground guard's push-back and its posture from
// the lever, the guard crush and its stun timer (with rule hook 4 too), the air guard's arc by the
// attack's strength and its landing, the air crush landing as a ground crush.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/damage_fixture.h"

using namespace damage_test;

namespace {

// Player 1 guarding a hit (kind -1), on the ground or in the air.
PLW* guarded(bool air) {
  PLW* p = hit(-1);
  p->airborne = air ? -1 : 0;
  p->guard_value = 20;
  p->wk.facing = 0;
  return p;
}

}  // namespace

TEST(guard_reactions, guard_posture_at_the_start) {
  damage_session held;
  struct row {
    const char* what;
    bool cpu, crouching;
    uint8_t air_step;
    int8_t opp_air;
    uint8_t opp_crouching;
    uint32_t anim;
    uint8_t crouch_after;
  } rows[] = {
      {"human standing", false, false, 0, 0, 0, 12, 0},
      {"human crouching", false, true, 0, 0, 1, 15, 1},
      {"CPU against a standing opponent", true, true, 0, 0, 0, 12, 0},
      {"CPU against a crouching opponent", true, false, 0, 0, 1, 15, 1},
      {"CPU against a jump", true, true, 0, -1, 1, 12, 0},
      {"CPU against an air attack step", true, false, 3, -1, 0, 15, 1},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = guarded(false);
    p->hit_stop = 2;
    p->cpu = r.cpu ? 1 : 0;
    p->crouching = r.crouching ? 1 : 0;
    p2()->air_step = r.air_step;
    p2()->airborne = r.opp_air;
    p2()->crouching = r.opp_crouching;
    p->wk.timer0 = p->wk.timer1 = 5;
    pl_move1(p);
    EXPECT_EQ(routine(p), 0x010002u);
    EXPECT_EQ(p->damage_mode, 1);
    EXPECT_TRUE(dm_started(p, r.anim));
    EXPECT_EQ(p->crouching, r.crouch_after);
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(p->wk.timer0 | p->wk.timer1, 0);
  }
  // In the air: mode 2, the air guard animation, +400 = 10.
  PLW* p = guarded(true);
  p->airborne = 1;
  p->hit_stop = 2;
  pl_move1(p);
  EXPECT_EQ(p->damage_mode, 2);
  EXPECT_EQ(p->airborne, -1);
  EXPECT_EQ(p->step_countdown, 10);
  EXPECT_TRUE(dm_started(p, 18));
}

TEST(guard_reactions, ground_guard_push_back_and_posture) {
  damage_session held;
  struct row {
    const char* what;
    bool cpu;
    uint16_t toward_opponent;
    uint8_t opp_crouching;
    int16_t vitality;
    int32_t anim;  // started; -1: the current guard stepped
    uint8_t crouching;
  } rows[] = {
      {"held away and down", false, 0x0A, 0, 10, 15, 1},
      {"held away", false, 0x08, 1, 10, 12, 0},
      {"not held away", false, 0x02, 0, 10, -1, 0},
      {"CPU against a crouching opponent", true, 0, 1, 10, 15, 1},
      {"CPU against a standing opponent", true, 0x0A, 0, 10, 12, 0},
      {"knocked out", false, 0x0A, 0, -1, -1, 0},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = guarded(false);
    const uint16_t push[] = {2, 2};
    set_list(1, push, 2);
    p->cpu = r.cpu ? 1 : 0;
    p->vitality = r.vitality;
    p2()->crouching = r.opp_crouching;
    lever(p, 0, r.toward_opponent);
    int16_t step = r.vitality < 0 ? 4 : 2;  // knocked out, twice as far
    pl_move1(p);  // init step 0 (a CPU guard starts its mode here)
    if (!r.cpu) pl_move1(p);
    EXPECT_EQ(routine(p), 0x010101u);
    EXPECT_EQ(p->wk.x_int, step);
    if (r.anim >= 0) {
      EXPECT_TRUE(dm_started(p, static_cast<uint32_t>(r.anim)));
    } else {
      EXPECT_EQ(p->wk.frame_timer, 1);
    }
    EXPECT_EQ(p->crouching, r.crouching);
    // The push ends: facing back along it, then the exit or routine 6.
    pl_move1(p);
    pl_move1(p);
    EXPECT_EQ(p->wk.x_int, 2 * step);
    EXPECT_EQ(p->wk.facing, 0);
    EXPECT_EQ(routine(p), r.vitality < 0 ? 0x060000u : 0x010200u);
    if (r.vitality < 0) {
      EXPECT_EQ(p->lying, 1);
      EXPECT_TRUE(dm_started(p, 27));
    } else {
      EXPECT_EQ(p->reaction_end2, 1);
    }
  }
}

TEST(guard_reactions, guard_crush_holds_for_the_stun_timer) {
  damage_session held;
  for (int hooked = 0; hooked < 2; hooked++) {
    CASE("rule hook 4", hooked);
    PLW* p = guarded(false);
    port_rule_hook_on[4] = static_cast<int32_t>(hooked);
    p->guard_value = -1;
    p->stun = 7;
    p->stun_decay = 9;
    p->hit_stop = 2;
    pl_move1(p);
    EXPECT_EQ(p->crush_stun, 60);
    EXPECT_EQ(p->stun, 0);
    EXPECT_EQ(p->stun_decay, 0);
    EXPECT_TRUE(dm_started(p, 12));
    if (hooked != 0) {
      EXPECT_STREQ(calls.text, "pl_dm_to_clr port_rules_call:4");
      EXPECT_EQ(rules_arg, port_addr(p));
      EXPECT_EQ(p->guard_value, -1);
    } else {
      EXPECT_EQ(p->guard_value, 48);
    }
    // Hit-stop frames, then the crush stagger while the timer (counted by the per-frame timers
    // only out of hit-stop and on the ground) runs out.
    int frames = 1;
    while (routine(p) != 0x010200 && frames < 200) {
      timer_dec_sub(p);
      pl_move1(p);
      frames++;
      if (frames == 4) {
        EXPECT_EQ(routine(p), 0x010103u);
        EXPECT_TRUE(p->anim_no == 43);
        EXPECT_EQ(p->escape_block, 1);
      }
    }
    // The init frame, two of hit-stop, sixty of the stun timer (the stagger starts in the first,
    // its end step runs in the last) and the frame that hands the player to the exit.
    EXPECT_EQ(frames, 1 + 2 + 60 + 1);
    EXPECT_EQ(p->pushback_steps, 10);
  }
  // The timer does not count in the air.
  PLW* p = guarded(false);
  p->crush_stun = 5;
  p->airborne = -1;
  timer_dec_sub(p);
  EXPECT_EQ(p->crush_stun, 5);
}

TEST(guard_reactions, air_guard_flies_by_strength) {
  damage_session held;
  struct row {
    const char* what;
    uint8_t strength;
    uint8_t record19;
    uint8_t opponent_side;
    int32_t speed_x;
    int16_t frames;
  } rows[] = {
      {"light", 0, 0, 1, -0x40000, 11},
      {"medium", 1, 0, 1, -0x50000, 15},
      {"medium, opponent at smaller x", 1, 0, 0, 0x50000, 15},
      {"heavy", 2, 0, 1, -0x60000, 19},
      {"strength 5", 5, 0, 1, -0x60000, 19},
      {"light with byte 19 set", 0, 1, 1, -0x60000, 19},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = guarded(true);
    p->opponent_side = r.opponent_side;
    p2()->strength = r.strength;
    guard_record[19] = r.record19;
    p->wk.x = 0;
    pl_move1(p);
    EXPECT_EQ(routine(p), 0x010101u);
    EXPECT_EQ(p->wk.timer0, r.frames);
    EXPECT_EQ(p->wk.speed_x, r.speed_x);
    EXPECT_EQ(p->wk.x, r.speed_x);  // one frame of flight
    EXPECT_EQ(p->wk.accel_x, 0);
    EXPECT_EQ(p->wk.accel_y, -0x6800);
    EXPECT_EQ(p->wk.speed_y, 0x10000 - 0x6800);
    EXPECT_EQ(p->wk.kind[2], 0xFF);
    EXPECT_TRUE(calls.has("rate_x_dir"));
  }
}

TEST(guard_reactions, air_guard_lands_in_the_jump_landing) {
  damage_session held;
  PLW* p = guarded(true);
  p->attacking = 1;
  pl_move1(p);
  // Touching the floor while still rising is no landing.
  answer(play_call::land_pos_ck, 1);
  pl_move1(p);
  EXPECT_EQ(routine(p), 0x010101u);
  int frames = 0;
  while (routine(p) == 0x010101 && frames < 20) {
    pl_move1(p);
    frames++;
  }
  EXPECT_EQ(routine(p), 0x000302u);
  EXPECT_TRUE(p->wk.speed_y < 0);
  EXPECT_EQ(p->airborne, 0);
  EXPECT_EQ(p->attacking, 0);
  EXPECT_EQ(p->anim_group, 0);
  EXPECT_TRUE(started(p, 17));
  EXPECT_TRUE(calls.has("pl_land_sd"));
  EXPECT_TRUE(calls.has("ef_gr_set:0"));
  EXPECT_TRUE(calls.has("land_pos_set"));
  // Against the screen edge the guard push-back runs in flight and its end moves on to step 2.
  p = guarded(true);
  const uint16_t push[] = {3};
  set_list(1, push, 1);
  p->edge_pushed = 1;
  pl_move1(p);
  EXPECT_EQ(routine(p), 0x010101u);
  EXPECT_EQ(p->pushback_steps, 1);
  p->edge_pushed = 1;
  pl_move1(p);
  EXPECT_EQ(routine(p), 0x010102u);
}

TEST(guard_reactions, air_crush_lands_as_a_ground_crush) {
  damage_session held;
  PLW* p = guarded(true);
  p->guard_value = -1;
  pl_move1(p);
  EXPECT_TRUE(dm_started(p, 18));
  EXPECT_EQ(p->crush_stun, 60);
  pl_move1(p);  // hit-stop over: the crushed flight starts
  EXPECT_EQ(routine(p), 0x010104u);
  EXPECT_EQ(p->damage_mode, 2);
  EXPECT_EQ(p->escape_block, 1);
  EXPECT_EQ(p->wk.timer0, 19);
  EXPECT_EQ(p->wk.speed_x, -0x60000);
  EXPECT_EQ(p->pushback_steps, 10);
  EXPECT_EQ(p->anim_no, 45u);
  answer(play_call::land_pos_ck, 1);
  int frames = 0;
  while (p->damage_mode == 2 && frames < 20) {
    pl_move1(p);
    frames++;
  }
  EXPECT_EQ(routine(p), 0x010103u);
  EXPECT_EQ(p->damage_mode, 1);
  EXPECT_EQ(p->crush_stun, 60);
  EXPECT_EQ(p->crouching, 1);
  EXPECT_EQ(p->airborne, 0);
  EXPECT_EQ(p->anim_no, 35u);
  EXPECT_TRUE(calls.has("pl_land_sd"));
  // Mode 1's crush steps wait for the timer.
  p->crush_stun = 0;
  pl_move1(p);
  EXPECT_EQ(routine(p), 0x010102u);
  pl_move1(p);
  EXPECT_EQ(routine(p), 0x010200u);
}
