// The neutral stance and its starters: the decision order of the standing and crouching steps,
// the two-button windows behind the roll and the gauge charge, the guard check against shells
// and attacks, walks, dashes and runs, and the auto-guard timer.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/play_steps_fixture.h"

using namespace play_test;

namespace {

alignas(16) HITCK_WORK shell;
CHAR_FRAME shell_frame;
uint8_t opponent_attr[4];

// A shell of side 1 on the hit-check chain: shown, active, harmful, with an attack box.
void put_shell() {
  memset(&shell, 0, sizeof shell);
  memset(&shell_frame, 0, sizeof shell_frame);
  shell.wk.live = 1;
  shell.wk.shown = 1;
  shell.wk.player_no = 1;
  shell_frame.opp_clear = 1;
  shell.wk.frame = port_addr(&shell_frame);
  Hitck_chain_top = port_addr(&shell);
}

// The opponent in an attack whose current frame attribute byte 3 is `b3`.
void opponent_attacks(int8_t b3) {
  memset(opponent_attr, 0, sizeof opponent_attr);
  opponent_attr[3] = static_cast<uint8_t>(b3);
  p2()->attacking = 1;
  p2()->frame_attr = port_addr(opponent_attr);
}

}  // namespace

TEST(neutral_steps, two_button_window) {
  session held;
  struct row {
    uint16_t now, before;
    uint8_t window_in, mode;
    bool ok;
    uint8_t window_out;
  } rows[] = {
      {0x110, 0, 0, 0, true, 1},        // both in one frame
      {0x010, 0x100, 0, 0, true, 1},    // one frame after the other
      {0x010, 0, 0, 0, false, 0},       // only one of the pair
      {0x000, 0, 1, 0, false, 0},       // the armed window runs out
      {0x000, 0, 2, 0, true, 1},        // still armed from the frame before
      {0x110, 0, 0, 0x0D, false, 2},    // pressed in a parry: armed, not taken
      {0x000, 0, 2, 0x0D, false, 2},    // held through the parry
  };
  for (const row& r : rows) {
    CASE("window", &r - rows);
    PLW* p = fresh();
    presses(p, r.now, r.before);
    p->wk.rtn[1] = r.mode;
    uint8_t w = r.window_in;
    EXPECT_EQ(play_pair_window(p, 0x110, w), r.ok);
    EXPECT_EQ(w, r.window_out);
    // The light pair's own check runs the same test on its window byte +677.
    PLW* q = fresh();
    presses(q, r.now, r.before);
    q->wk.rtn[1] = r.mode;
    uint8_t* window = reinterpret_cast<uint8_t*>(q) + 677;
    *window = r.window_in;
    EXPECT_EQ(pl_lplk_ck(q), r.ok ? 1 : 0);
    EXPECT_EQ(*window, r.window_out);
  }
}

TEST(neutral_steps, roll_needs_both_presses_on_neighbouring_frames) {
  session held;
  // Frames of presses: light punch then light kick rolls on the second; a gap between them does not.
  struct row {
    uint16_t frames[3];
    int rolls_at;
  } rows[] = {
      {{0x100, 0x010, 0}, 1},
      {{0x100, 0, 0x010}, -1},
      {{0x110, 0, 0}, 0},
  };
  for (const row& r : rows) {
    CASE("presses", &r - rows);
    PLW* p = fresh();
    p->groove_props[3] = 1;  // the groove rolls
    uint16_t before = 0;
    int rolled = -1;
    for (int f = 0; f < 3 && rolled < 0; f++) {
      presses(p, r.frames[f], before);
      before = r.frames[f];
      calls.clear();
      pl_mv001(p);
      if (calls.has("pl_escape_set")) rolled = f;
    }
    EXPECT_EQ(rolled, r.rolls_at);
    if (rolled >= 0) EXPECT_EQ(last_player, p);
  }
  // No roll without an evasion kind, in the air, or for a CPU player.
  for (int k = 0; k < 3; k++) {
    CASE("refused", k);
    PLW* p = fresh();
    p->groove_props[3] = k == 0 ? 0 : 255;
    p->airborne = k == 1 ? 1 : 0;
    p->cpu = k == 2 ? 1 : 0;
    presses(p, 0x110, 0);
    pl_mv001(p);
    EXPECT_FALSE(calls.has("pl_escape_set"));
  }
}

TEST(neutral_steps, standing_decides_in_order) {
  session held;
  // Each row makes several tests hold at once; the first in the step's order wins alone, and the
  // log shows which by-name checks were asked on the way.
  constexpr const char* end = "pl_round_end_ck:1";
  constexpr const char* asked = "pl_round_end_ck:1 pl_nage_ck pl_atck_ck";
  struct row {
    const char* what;
    void (*set)(PLW*);
    const char* log;
    uint32_t routine;
    int32_t anim;  // started animation, or -1: animation 0 advanced
  } rows[] = {
      {"knock-out only animates",
       [](PLW* p) {
         sys_work()->ko = 1;
         p->wk.facing = 0;
         answer(play_call::pl_nage_ck, 1);
       },
       end, 0x000001, -1},
      {"a crossed-over player turns",
       [](PLW* p) {
         p->wk.facing = 0;
         answer(play_call::pl_nage_ck, 1);
       },
       end, 0x000400, 10},
      {"a CPU player only animates",
       [](PLW* p) {
         p->cpu = 1;
         answer(play_call::pl_nage_ck, 1);
         lever(p, 0x01);
       },
       end, 0x000001, -1},
      {"throw before attack",
       [](PLW*) {
         answer(play_call::pl_nage_ck, 1);
         answer(play_call::pl_atck_ck, 1);
       },
       "pl_round_end_ck:1 pl_nage_ck pl_nage_set", 0x000001, 0},
      {"attack before crouch",
       [](PLW* p) {
         answer(play_call::pl_atck_ck, 1);
         lever(p, 0x02);
       },
       "pl_round_end_ck:1 pl_nage_ck pl_atck_ck pl_atck_set", 0x000001, 0},
      {"crouch before jump", [](PLW* p) { lever(p, 0x03); }, asked, 0x000100, 7},
      {"jump", [](PLW* p) { lever(p, 0x01); }, "pl_round_end_ck:1 pl_nage_ck pl_atck_ck pl_jump_set", 0x000001, 0},
      {"walk toward", [](PLW* p) { lever(p, 0x04, 0x04); }, asked, 0x000201, 2},
      {"diagonal up jumps, not walks", [](PLW* p) { lever(p, 0x05, 0x04); },
       "pl_round_end_ck:1 pl_nage_ck pl_atck_ck pl_jump_set", 0x000001, 0},
      {"nothing held", [](PLW*) {}, asked, 0x000001, -1},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = fresh();
    r.set(p);
    pl_mv001(p);
    EXPECT_STREQ(calls.text, r.log);
    EXPECT_EQ(routine(p), r.routine);
    if (r.anim >= 0) EXPECT_TRUE(started(p, static_cast<uint32_t>(r.anim)));
    if (r.anim < 0) EXPECT_TRUE(advanced(p, 0));
  }
  PLW* p = fresh();
  lever(p, 0x04, 0x04);
  pl_mv001(p);
  EXPECT_EQ(pl_direction(p), 0);
  EXPECT_EQ(p->wk.speed_x, -walk_toward);  // facing larger x negates the speed
}

TEST(neutral_steps, round_end_check_ends_the_step) {
  session held;
  PLW* p = fresh();
  round_end_result = 1;
  lever(p, 0x01);
  answer(play_call::pl_atck_ck, 1);
  pl_mv001(p);
  EXPECT_STREQ(calls.text, "pl_round_end_ck:1");
  EXPECT_TRUE(started(p, 0));
  p = fresh();
  round_end_result = 1;
  p->wk.facing = 0;
  pl_mv002(p);
  EXPECT_STREQ(calls.text, "pl_round_end_ck:1");
  EXPECT_EQ(p->wk.facing, 0);
}

TEST(neutral_steps, entry_step_picks_the_stance) {
  session held;
  // A CPU player that is crouching enters crouched; everyone else stands. The body step runs too.
  for (int cpu = 0; cpu < 2; cpu++) {
    CASE("cpu", cpu);
    PLW* p = fresh();
    p->cpu = static_cast<uint8_t>(cpu);
    p->crouching = 1;
    p->state_436 = 5;
    pl_routine_set(p, 0, 0, 0);
    pl_mv000(p);
    EXPECT_EQ(p->state_436, 0);
    EXPECT_EQ(p->wk.rtn[2], cpu ? 2 : 1);
    EXPECT_EQ(p->crouching, cpu ? 1 : 0);
    EXPECT_TRUE(advanced(p, cpu ? 1 : 0));
    EXPECT_TRUE(calls.has("pl_round_end_ck"));
  }
}

TEST(neutral_steps, holding_away_guards_only_against_a_threat) {
  session held;
  struct row {
    const char* what;
    void (*set)(PLW*);
    bool guards;
  } rows[] = {
      {"nothing on screen: walk back", [](PLW*) {}, false},
      {"live shell of the other side", [](PLW*) { put_shell(); }, true},
      {"shell of the player's own side",
       [](PLW*) {
         put_shell();
         shell.wk.player_no = 0;
       },
       false},
      {"harmless shell",
       [](PLW*) {
         put_shell();
         shell.no_more_hits = 1;
       },
       false},
      {"shell frame without an attack box",
       [](PLW*) {
         put_shell();
         shell_frame.opp_clear = 0;
       },
       false},
      {"hidden shell",
       [](PLW*) {
         put_shell();
         shell.wk.shown = 0;
       },
       false},
      {"inactive shell",
       [](PLW*) {
         put_shell();
         shell.wk.live = 2;
       },
       false},
      {"shell behind another object on the chain",
       [](PLW*) {
         static HITCK_WORK first;
         put_shell();
         memset(&first, 0, sizeof first);
         first.wk.next = port_addr(&shell);
         Hitck_chain_top = port_addr(&first);
       },
       true},
      {"guardable attack frame", [](PLW*) { opponent_attacks(0); }, true},
      {"unguardable attack frame", [](PLW*) { opponent_attacks(-1); }, false},
      {"guard setting 13",
       [](PLW* p) {
         put_shell();
         sys_work()->guard_action[p->side_no] = 13;
       },
       false},
      {"guard-crush stun",
       [](PLW* p) {
         put_shell();
         p->crush_stun = 1;
       },
       false},
      {"custom combo running",
       [](PLW* p) {
         put_shell();
         p->cc_timer = 3;
       },
       false},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = fresh();
    lever(p, 0x08, 0x08);
    r.set(p);
    pl_mv001(p);
    if (r.guards) {
      EXPECT_EQ(routine(p), 0x000600u);
      EXPECT_TRUE(started(p, 21));
      EXPECT_EQ(p->crouching, 0);
      EXPECT_EQ(pl_action_flag[0], 1);
    } else {
      EXPECT_EQ(routine(p), 0x000201u);
      EXPECT_EQ(pl_direction(p), 1);
      EXPECT_TRUE(started(p, 3));
      EXPECT_EQ(p->wk.speed_x, -walk_away);  // facing larger x negates the speed
    }
  }
  // The side-1 player faces smaller x: its speed is the record's.
  fresh();
  lever(p2(), 0x08, 0x08);
  pl_mv001(p2());
  EXPECT_EQ(p2()->wk.speed_x, walk_away);
}

TEST(neutral_steps, guard_timer_counts_to_40_and_resets) {
  session held;
  PLW* p = fresh();
  lever(p, 0x08, 0x08);
  for (int i = 0; i < 45; i++) pl_guard_ck(p);
  EXPECT_EQ(gp_guard_timer[0], 40);
  EXPECT_EQ(gp_guard_timer[1], 0);
  p->airborne = 1;
  put_shell();
  EXPECT_EQ(pl_guard_ck2(p), 0);  // counted, but no guard in the air
  EXPECT_EQ(gp_guard_timer[0], 40);
  lever(p, 0, 0x04);
  EXPECT_EQ(pl_guard_ck(p), 0);
  EXPECT_EQ(gp_guard_timer[0], 0);
}

TEST(neutral_steps, guard_start_by_posture) {
  session held;
  struct row {
    uint16_t held;
    int8_t airborne;
    uint32_t routine;
    uint32_t anim;
    uint8_t crouching;
  } rows[] = {
      {0x08, 0, 0x000600, 21, 0},
      {0x0A, 0, 0x000602, 24, 1},
      {0x08, 1, 0x000304, 27, 0},
  };
  for (const row& r : rows) {
    CASE("posture", &r - rows);
    PLW* p = fresh();
    p->wk.facing = 0;
    p->crouching = r.crouching ? 0 : 1;
    p->airborne = r.airborne;
    lever(p, r.held, 0x08);
    pl_guard_set(p);
    EXPECT_EQ(routine(p), r.routine);
    EXPECT_TRUE(started(p, r.anim));
    if (!r.airborne) EXPECT_EQ(p->crouching, r.crouching);
    if (!r.airborne) EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(pl_action_flag[0], 1);
  }
}

TEST(neutral_steps, crouching_neutral) {
  session held;
  // Up stands up first (no jump); down and away with a threat guards crouched; a crossed-over
  // opponent turns the crouch.
  PLW* p = fresh();
  lever(p, 0x01);
  pl_mv002(p);
  EXPECT_EQ(routine(p), 0x000102u);
  EXPECT_TRUE(started(p, 4));
  EXPECT_EQ(p->crouching, 1);
  EXPECT_FALSE(calls.has("pl_jump_set"));

  p = fresh();
  put_shell();
  lever(p, 0x0A, 0x08);
  pl_mv002(p);
  EXPECT_EQ(routine(p), 0x000602u);
  EXPECT_TRUE(started(p, 24));

  p = fresh();
  lever(p, 0x02);
  pl_mv002(p);
  EXPECT_EQ(routine(p), 0x000001u);
  EXPECT_TRUE(advanced(p, 0));

  p = fresh();
  p->wk.facing = 0;
  pl_mv002(p);
  EXPECT_EQ(routine(p), 0x000401u);
  EXPECT_EQ(p->wk.facing, 1);
  EXPECT_TRUE(started(p, 13));
}

TEST(neutral_steps, dashes_and_runs) {
  session held;
  struct row {
    uint8_t kind;
    bool forward, back;
    uint32_t routine;
    uint32_t anim;
    uint8_t direction;
    int32_t smoke;
  } rows[] = {
      {1, true, false, 0x000900, 32, 1, 1},
      {255, true, false, 0x001000, 32, 1, 1},
      {255, false, true, 0x000900, 33, 255, 0},
      {1, false, true, 0x000900, 33, 255, 0},
      {1, true, true, 0x000900, 32, 1, 1},  // forward first
      {0, true, false, 0x000001, 0, 0, -1},  // a groove without dashes stands
  };
  for (const row& r : rows) {
    CASE("dash", &r - rows);
    PLW* p = fresh();
    p->groove_props[0] = r.kind;
    p->dash_forward_seen = r.forward;
    p->dash_back_seen = r.back;
    p->common_cmd[0].state = 3;
    p->common_cmd[1].state = 4;
    p->crouching = 1;
    pl_mv001(p);
    EXPECT_EQ(routine(p), r.routine);
    if (r.smoke < 0) {
      EXPECT_TRUE(advanced(p, 0));
      continue;
    }
    EXPECT_TRUE(started(p, r.anim));
    EXPECT_EQ(pl_direction(p), r.direction);
    EXPECT_EQ(p->crouching, 0);
    EXPECT_TRUE(calls.has(r.smoke ? "ef_smoke_dash_set:1" : "ef_smoke_dash_set:0"));
    EXPECT_EQ(p->common_cmd[r.forward ? 0 : 1].state, 0);
    EXPECT_EQ(p->common_cmd[r.forward ? 1 : 0].state, r.forward ? 4 : 3);
  }
}

TEST(neutral_steps, gauge_charge_check) {
  session held;
  struct row {
    uint8_t kind, cpu;
    int8_t airborne;
    int16_t max;
    uint16_t now;
    int32_t result;
  } rows[] = {
      {3, 0, 0, 0, 0x440, 1}, {3, 0, 0, 5, 0x440, 0}, {3, 0, 1, 0, 0x440, 0},
      {3, 1, 0, 0, 0x440, 0}, {2, 0, 0, 0, 0x440, 0}, {3, 0, 0, 0, 0x400, 0},
  };
  for (const row& r : rows) {
    CASE("charge", &r - rows);
    PLW* p = fresh();
    p->groove_kind = r.kind;
    p->cpu = r.cpu;
    p->airborne = r.airborne;
    p->max_timer = r.max;
    presses(p, r.now, 0);
    EXPECT_EQ(sp_gauge_up_ck(p), r.result);
  }
  // Through the standing step the charge starts before a throw is looked at.
  PLW* p = fresh();
  p->groove_kind = 3;
  presses(p, 0x440, 0);
  answer(play_call::pl_nage_ck, 1);
  pl_mv001(p);
  EXPECT_TRUE(calls.has("sp_gauge_up_set"));
  EXPECT_FALSE(calls.has("pl_nage_ck"));
}

TEST(neutral_steps, jump_check_and_auto_guard_timer) {
  session held;
  PLW* p = fresh();
  lever(p, 0x01);
  EXPECT_EQ(pl_jump_ck(p), 1);
  p->cpu = 1;
  sys_work()->ko = 1;
  sys_work()->time_over = 1;
  EXPECT_EQ(pl_jump_ck(p), 1);
  sys_work()->join_hold = 1;
  EXPECT_EQ(pl_jump_ck(p), 0);
  p->cpu = 0;
  EXPECT_EQ(pl_jump_ck(p), 1);
  lever(p, 0x02);
  EXPECT_EQ(pl_jump_ck(p), 0);

  for (uint8_t setting = 0; setting < 3; setting++) {
    CASE("guard setting", setting);
    PLW* q = fresh();
    sys_work()->guard_action[1] = setting;
    auto_grd_timer[1] = 7;
    auto_grd_time_set(p2());
    auto_grd_time_set(q);
    EXPECT_EQ(auto_grd_timer[1], setting == 1 ? 60 : 7);
    EXPECT_EQ(auto_grd_timer[0], 0);
  }
}

TEST(neutral_steps, turn_keeps_the_stance) {
  session held;
  for (uint8_t crouching = 0; crouching < 2; crouching++) {
    CASE("crouching", crouching);
    PLW* p = fresh();
    pl_routine_set(p, 2, 7, 9);
    p->crouching = crouching;
    p->wk.facing = 0;
    pl_turn_set(p);
    EXPECT_EQ(routine(p), crouching ? 0x000401u : 0x000400u);
    EXPECT_EQ(p->wk.phase, 1);
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_TRUE(started(p, crouching ? 13 : 10));
  }
}
