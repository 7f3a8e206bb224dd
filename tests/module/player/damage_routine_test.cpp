// Routine 1's frame: the hit-stop of hits and of guarded hits with its shake, the frame in which
// the damage mode starts, the pause of a hit-stop set during the mode, the exit back into play in
// its order of tests, and bad routine bytes and hit kinds reported as holes.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/damage_fixture.h"

using namespace damage_test;

namespace {

// Sentinel put into shake_offset before a frame, so a frame that leaves the field alone can be
// told from one that writes a value.
constexpr int16_t no_shake = 0x7777;
uint8_t opponent_attr[4];

// The opponent in a guardable attack frame and the lever held back: pl_guard_ck2 answers 1.
void guard_possible(PLW* p) {
  // The array is static because the opponent's record keeps its address after this function has
  // returned. Its bytes are cleared again here so that a caller starts from the same attribute
  // record.
  memset(opponent_attr, 0, sizeof opponent_attr);
  p2()->attacking = 1;
  p2()->frame_attr = port_addr(opponent_attr);
  lever(p, 0x08, 0x08);
}

// Player placed straight into the exit phase, without running the phases before it. Facing starts
// at 0 so that a turn made by the exit shows up as 1.
PLW* at_exit() {
  PLW* p = hit(3);
  pl_routine_set(p, dm_routine, dm_phase_exit, 0);
  p->wk.facing = 0;
  return p;
}

}  // namespace

TEST(damage_routine, hit_stop_counts_then_the_mode_starts) {
  damage_session held;
  struct row {
    const char* what;
    int8_t kind;
    bool air, cpu;
    uint8_t direction;
    uint8_t c, d;
    // The loop counts calls of pl_move1 from 0. With (3, 0) on a standing hit, frames 1 and 2
    // shake by 102 and 101, and frame 3 leaves the init phase.
    int start;         // frame (0 = init step 0) at whose end the move phase runs
    int16_t shakes[4];  // +524 written in frames 1, 2, ... before the start
  } rows[] = {
      {"standing hit, no hit-stop", 3, false, false, 1, 0, 0, 0, {}},
      {"standing hit (3, 0)", 3, false, false, 1, 3, 0, 3, {102, 101}},
      {"pushed toward -x shakes the other way", 3, false, false, 0, 3, 0, 3, {-102, -101}},
      {"standing hit (2, 3)", 3, false, false, 1, 2, 3, 3, {101, 100}},
      {"air guard (3, 0)", -1, true, false, 1, 3, 0, 4, {102, 101, 100}},
      {"air guard (1, 2)", -1, true, false, 1, 1, 2, 4, {100, 100, 100}},
      {"air guard, no hit-stop", -1, true, false, 1, 0, 0, 0, {}},
      {"human ground guard, no hit-stop", -1, false, false, 1, 0, 0, 1, {}},
      {"human ground guard (2, 1)", -1, false, false, 1, 2, 1, 4, {}},
      {"CPU ground guard, no hit-stop", -1, false, true, 1, 0, 0, 0, {}},
      {"knock-away counts even without hit-stop", 12, false, false, 1, 0, 0, 1, {}},
      // Routine 1 reads the counters as signed bytes: 0x80 is no hit-stop left, not 128 frames.
      {"knock-away with a counter of 0x80", 12, false, false, 1, 0x80, 0, 1, {}},
      {"air guard with a second counter of 0xFF", -1, true, false, 1, 1, 0xFF, 2, {100}},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = hit(r.kind);
    p->airborne = r.air ? -1 : 0;
    p->cpu = r.cpu ? 1 : 0;
    p->push_direction = r.direction;
    p->hit_stop = r.c;
    p->hit_stop_still = r.d;
    // A guard is hit kind -1, and on the ground it counts its hit-stop without any shake. Those
    // rows therefore expect the sentinel in each waiting frame, while an air guard shakes like a
    // hit.
    bool ground_guard = r.kind == -1 && !r.air;
    int started_at = -1;
    // Seven calls are the limit. If the mode never starts, started_at stays -1 and the comparison
    // with the row's start fails instead of the loop hanging.
    for (int f = 0; f <= 6 && started_at < 0; f++) {
      p->shake_offset = no_shake;
      pl_move1(p);
      if (p->wk.rtn[1] != dm_phase_init) {
        started_at = f;
        // The frame that starts the mode must not write a shake any more, even after a shaking
        // hit-stop.
        EXPECT_EQ(p->shake_offset, no_shake);
      } else if (f > 0 && !ground_guard) {
        EXPECT_EQ(p->shake_offset, r.shakes[f - 1]);
      } else {
        EXPECT_EQ(p->shake_offset, no_shake);
      }
    }
    EXPECT_EQ(started_at, r.start);
    // Both counters have to end at exactly 0, including the rows that begin with 0x80 or 0xFF,
    // which are negative when read as signed bytes.
    EXPECT_EQ(p->hit_stop, 0);
    EXPECT_EQ(p->hit_stop_still, 0);
    // Frames 0 to start make start + 1 calls, so this asks for one range check per call, in frozen
    // frames too.
    EXPECT_EQ(range_checks, r.start + 1);
  }
}

TEST(damage_routine, hit_stop_during_the_mode_pauses_it) {
  damage_session held;
  PLW* p = hit(3);
  const uint16_t push[] = {1, 1, 1, 1, 1, 1};
  set_list(0, push, 6);
  // With no hit-stop, this single call does the init and also the first step of the move phase,
  // which is why one push-back step is already counted below.
  pl_move1(p);
  ASSERT_EQ(p->pushback_steps, 1);
  // A new hit-stop in the move phase: two frozen frames, one animated, then the mode again.
  p->hit_stop = 1;
  p->hit_stop_still = 2;
  // The count holds at 1 for three calls, two for hit_stop_still and one for hit_stop, and reaches
  // 2 in the fourth. Push-back must not advance while either counter runs.
  const int8_t steps[] = {1, 1, 1, 2};
  for (int f = 0; f < 4; f++) {
    CASE("frame", f);
    pl_move1(p);
    EXPECT_EQ(p->pushback_steps, steps[f]);
  }
  EXPECT_EQ(p->hit_stop, 0);
  EXPECT_EQ(p->hit_stop_still, 0);
}

TEST(damage_routine, init_marks_and_damage_state_clear) {
  damage_session held;
  PLW* p = hit(3);
  p->wk.char_id = 0x08;
  pl_move1(p);
  EXPECT_EQ(p->char_work[2], 1);
  EXPECT_EQ(p->char_work[3], 1);
  EXPECT_TRUE(calls.has("pl_dm_to_clr"));
  EXPECT_EQ(last_player, p);
  // The second hit does not set the character id to 0x08, and its mark at index 2 must stay 0, so
  // that mark depends on the character.
  p = hit(3);
  pl_move1(p);
  EXPECT_EQ(p->char_work[2], 0);
}

TEST(damage_routine, exit_tries_escape_charge_throw_attack_guard_in_order) {
  damage_session held;
  struct row {
    const char* what;
    void (*set)(PLW*);
    // Names of the recorded calls in order, separated by spaces. The whole text is compared, so an
    // extra, absent or swapped call fails the row.
    const char* log;
    // The value 0x010200 is the state at_exit set up: the recorded callee was reached, but the
    // routine bytes did not move. Other values are routines the exit sets up without such a
    // callee.
    uint32_t routine;  // 0xFFFFFFFF: left to the callee
  } rows[] = {
      {"nothing held stands", [](PLW*) {}, "land_pos_set pl_nage_ck pl_to_normal", 0x010200},
      {"down held crouches", [](PLW* p) { lever(p, 0x02); }, "land_pos_set pl_nage_ck pl_to_sit", 0x010200},
      {"light punch and kick escape", [](PLW* p) {
         p->groove_props[3] = 1;
         presses(p, 0x110, 0);
         // A throw would succeed here as well. The log has no pl_nage_ck, which proves that the
         // escape is tested before the throw is even asked for.
         answer(play_call::pl_nage_ck, 1);
       },
       "land_pos_set pl_escape_set_vanilla", 0x010200},
      {"light punch before light kick escapes", [](PLW* p) {
         p->groove_props[3] = 1;
         presses(p, 0x010, 0x100);
       },
       "land_pos_set pl_escape_set_vanilla", 0x010200},
      {"the escape with rule hook 0", [](PLW* p) {
         p->groove_props[3] = 1;
         presses(p, 0x110, 0);
         // The hook takes the place of pl_escape_set_vanilla in the log, while the conditions that
         // lead to the escape stay the same.
         port_rule_hook_on[0] = 1;
       },
       "land_pos_set port_rules_call:0", 0x010200},
      {"no escape without the groove's", [](PLW* p) { presses(p, 0x110, 0); },
       "land_pos_set pl_nage_ck pl_atck_set", 0x010200},
      {"a throw before an attack", [](PLW* p) {
         presses(p, 0x400, 0);
         // The same press could start an attack. Since the throw check answers 1, the exit goes to
         // routine 2 and pl_atck_set is not reached.
         answer(play_call::pl_nage_ck, 1);
       },
       "land_pos_set pl_nage_ck super_add:5 nage_nando", 0x020000},
      {"an attack before the guard", [](PLW* p) {
         // Guarding is possible too, yet the press wins. The next guard row has the same setup
         // without the press and ends in the guard routine.
         guard_possible(p);
         presses(p, 0x020, 0);
       },
       "land_pos_set pl_nage_ck pl_atck_set", 0x010200},
      {"the guard", [](PLW* p) { guard_possible(p); }, "land_pos_set pl_nage_ck", 0x000600},
      {"the gauge charge", [](PLW* p) {
         p->groove_kind = 3;
         presses(p, 0x440, 0);
         // The throw is again made available to show the order: the charge is taken and pl_nage_ck
         // is not called.
         answer(play_call::pl_nage_ck, 1);
       },
       "land_pos_set ef_tame_set", 0x000B00},
      {"no charge during MAX", [](PLW* p) {
         p->groove_kind = 3;
         // A running timer blocks the charge, so the same buttons fall through to the throw check
         // and then to the attack.
         p->max_timer = 10;
         presses(p, 0x440, 0);
       },
       "land_pos_set pl_nage_ck pl_atck_set", 0x010200},
      {"a CPU player stands", [](PLW* p) {
         p->cpu = 1;
         p->groove_props[3] = 1;
         presses(p, 0x110, 0);
         lever(p, 0x0A, 0x0A);
         // This row offers an escape, a held lever and a throw at once. The log holds none of
         // their checks, so a CPU player's exit ignores these inputs and asks em_guard_ck alone.
         answer(play_call::pl_nage_ck, 1);
       },
       "land_pos_set em_guard_ck land_pos_set", 0x000000},
      {"a CPU player crouched crouches", [](PLW* p) {
         p->cpu = 1;
         p->crouching = 1;
       },
       "land_pos_set em_guard_ck land_pos_set", 0x000002},
      {"a CPU player guards", [](PLW* p) {
         p->cpu = 1;
         answer(play_call::em_guard_ck, 1);
       },
       "land_pos_set em_guard_ck em_guard_set", 0x010200},
      {"a CPU script reset", [](PLW* p) {
         p->cpu = 1;
         p->cpu_reset_kind = 1;
       },
       "land_pos_set enemy_reset em_guard_ck land_pos_set", 0x000000},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = at_exit();
    // The fields checked after the call are first given values the exit must replace, so that a
    // clear which was skipped cannot pass unnoticed.
    p->state_399 = 1;
    p->step_countdown = 0;
    p->reaction_402[3] = 2;
    p->state_506 = 3;
    p->dizzy_pending = 1;
    p->cpu_reading_done = p->cpu_action = p->cpu_action_kind = 5;
    r.set(p);
    // Read after the row's own setup and before the call, because a CPU player that does not guard
    // must keep its stance.
    uint8_t crouched = p->crouching;
    pl_move1(p);
    EXPECT_STREQ(calls.text, r.log);
    EXPECT_EQ(routine(p), r.routine);
    EXPECT_EQ(range_checks, 1);
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(p->step_countdown, 6);
    EXPECT_EQ(p->reaction_402[3], 0);
    EXPECT_EQ(p->state_506, 0);
    EXPECT_EQ(p->dizzy_pending, 0);
    EXPECT_EQ(p->state_399, 0);
    if (p->cpu != 0) {
      EXPECT_EQ(p->cpu_reading_done + p->cpu_action + p->cpu_action_kind, 0);
      if (!calls.has("em_guard_set")) {
        EXPECT_EQ(p->crouching, crouched);
        // The stance byte doubles as the animation number here: 0 for standing, 1 for crouching.
        // The guard row is left out because em_guard_set decides what starts.
        EXPECT_TRUE(started(p, crouched));
      }
    } else {
      // The CPU fields are cleared for a CPU player; a human's reading flag must keep the 5 it was
      // given.
      EXPECT_EQ(p->cpu_reading_done, 5);
    }
  }
}

TEST(damage_routine, exit_starts_and_its_details) {
  damage_session held;
  // The throw: the side's action flag, full colour, facing the opponent, the stance byte.
  PLW* p = at_exit();
  p->wk.disp_flags = 9;
  p->wk.alpha = 0.5f;
  answer(play_call::pl_nage_ck, 1);
  pl_move1(p);
  EXPECT_EQ(pl_action_flag[0], 1);
  EXPECT_EQ(p->wk.alpha, 1.0f);
  EXPECT_EQ(p->wk.disp_flags, 0u);
  EXPECT_EQ(p->attack_stance, 0);
  EXPECT_EQ(p->reaction_end2, 0);
  // The attack keeps its buttons.
  p = at_exit();
  presses(p, 0x0120, 0x0400);
  pl_move1(p);
  // The first of the two press values is stored, not the second, 0x0400.
  EXPECT_EQ(p->stored_presses, 0x0120);
  // The charge rate by the vitality line; +422 handed on to +421.
  for (int low = 0; low < 2; low++) {
    CASE("charge, low vitality", low);
    p = at_exit();
    sp_gauge_tbl[0] = 7;
    sp_gauge_tbl2[0] = 9;
    p->groove_kind = 3;
    p->vitality_threshold = 30;
    // The line itself counts as low: with a threshold of 30, vitality 30 takes the 9 from
    // sp_gauge_tbl2 and 31 takes the 7 from sp_gauge_tbl.
    p->vitality = low ? 30 : 31;
    presses(p, 0x440, 0);
    pl_move1(p);
    EXPECT_EQ(p->gauge_counter, low ? 9 : 7);
    EXPECT_EQ(p->reaction_end, 1);
    EXPECT_EQ(p->reaction_end2, 0);
    EXPECT_EQ(p->crouching, 0);
    EXPECT_TRUE(started(p, 39));
    EXPECT_EQ(p->anim_group, 0);
  }
  // The escape leaves +422 set for the escape's own start; the window byte counts down.
  p = at_exit();
  p->groove_props[3] = 1;
  presses(p, 0x110, 0);
  pl_move1(p);
  EXPECT_EQ(p->reaction_end2, 1);
  EXPECT_EQ(p->common_cmd[9].report, 1);
  // Rule hook 0 gets the player and the default is not run.
  p = at_exit();
  p->groove_props[3] = 1;
  presses(p, 0x110, 0);
  port_rule_hook_on[0] = 1;
  pl_move1(p);
  EXPECT_EQ(rules_arg, port_addr(p));
  EXPECT_FALSE(calls.has("pl_escape_set_vanilla"));
}

TEST(damage_routine, exit_recovery_pause_and_facing) {
  damage_session held;
  struct row {
    uint8_t setting;
    bool pause;
  } rows[] = {{0, false}, {1, true}, {2, true}, {3, false}};
  for (const row& r : rows) {
    CASE("recovery setting", r.setting);
    PLW* p = at_exit();
    // Side 1 is used so that a write indexed by the wrong side would show, either in entry 0 or as
    // an unchanged entry 1.
    p->side_no = 1;
    p->wk.player_no = 1;
    sys_work()->recovery[1] = r.setting;
    vit_rcv_ok[1] = 1;
    vit_rcv_timer[1] = 5;
    pl_move1(p);
    EXPECT_EQ(vit_rcv_ok[1], r.pause ? 0 : 1);
    EXPECT_EQ(vit_rcv_timer[1], r.pause ? 60 : 5);
    EXPECT_EQ(vit_rcv_ok[0], 0);
  }
  // The opponent's no-turn flag keeps the facing.
  PLW* p = at_exit();
  p2()->no_turn = 1;
  pl_move1(p);
  EXPECT_EQ(p->wk.facing, 0);
}

TEST(damage_routine, bad_routine_bytes_and_kinds_are_holes) {
  damage_session held;
  struct row {
    const char* what;
    void (*set)(PLW*);
    // Table name and rejected index as the hole report spells them. Kinds 50 and -2 lie just
    // outside the accepted range, which runs from -1 for a guard to 49.
    const char* hole;
  } rows[] = {
      {"hit kind 50", [](PLW* p) { p->hit_kind = 50; }, "pl_dm_init0_jmp__2264[50]"},
      {"hit kind -2", [](PLW* p) { p->hit_kind = -2; }, "pl_dm_init0_jmp__2264[-2]"},
      {"phase 3", [](PLW* p) { p->wk.rtn[1] = 3; }, "pl_move1_jmp__2254[3]"},
      {"init step 3", [](PLW* p) { p->wk.rtn[2] = 3; }, "pl_dm_init_jmp__2259[3]"},
      {"damage mode 10", [](PLW* p) {
         pl_routine_set(p, 1, 1, 0);
         p->damage_mode = 10;
       },
       "damage_jmp_tbl__2537[10]"},
      {"stagger step 4", [](PLW* p) {
         pl_routine_set(p, 1, 1, 4);
         p->damage_mode = 0;
       },
       "dm0_jmp_tbl__2552[4]"},
      {"guard step -1", [](PLW* p) {
         // The step byte is read as signed, so 0xFF is reported as index -1 and not as 255.
         pl_routine_set(p, 1, 1, 0xFF);
         p->damage_mode = 1;
       },
       "dm1_jmp_tbl__2593[-1]"},
      {"air guard step 5", [](PLW* p) {
         pl_routine_set(p, 1, 1, 5);
         p->damage_mode = 2;
       },
       "dm2_jmp_tbl__2666[5]"},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = hit(3);
    r.set(p);
    // The count is compared with its value before the call, so earlier reports of the same hole do
    // not matter.
    uint32_t before = hole_calls(r.hole);
    uint32_t bytes = routine(p);
    int16_t x = p->wk.x_int;
    pl_move1(p);
    EXPECT_EQ(hole_calls(r.hole), before + 1);
    // Rows that change the hit kind are exempt from this test. For the others a bad byte must
    // leave the routine where it was.
    if (p->hit_kind == 3) EXPECT_EQ(routine(p), bytes);
    EXPECT_EQ(p->wk.x_int, x);
    // The range check still runs, so a skipped table call does not end the frame early.
    EXPECT_EQ(range_checks, 1);
  }
}
