// The CPU's per-frame actions run frame by frame as the stance runs them (through the action
// family table), the avoid check, the kind dispatch's guard and the three resets.
#include <string.h>

#include "tests/module/cpu/cpu_moves_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace moves_test;

namespace {

// Frames the selected action runs until it ends (at most `limit`).
int32_t frames_until_end(PLW* p, int32_t limit) {
  for (int32_t i = 1; i <= limit; i++) {
    em_move(p);
    if (!running(p)) return i;
  }
  return limit + 1;
}

}  // namespace

TEST(cpu_actions, timer_rules) {
  struct row {
    uint8_t family, kind;
    int16_t timer;
    int32_t frames;
  };
  const row rows[] = {
      {0, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, -7, 1}, {0, 0, 3, 3},   // rule A
      {0, 8, 1, 1}, {0, 8, 4, 4}, {1, 3, 5, 5}, {1, 4, 2, 2},
      {1, 9, 1, 2}, {1, 9, 0, 1}, {1, 9, 4, 5},                  // rule B: one frame more
  };
  for (const row& r : rows) {
    CASE("action/timer", (r.family * 16 + r.kind) * 1000 + r.timer);
    PLW* p = setup();
    p->wk.rtn[1] = r.family == 1 ? (r.kind == 9 ? 0x10 : 2) : 0;
    p->wk.kind[2] = r.kind == 4 ? 1 : 0;
    p->distance = 500;
    choose_action(p, r.family, r.kind);
    p->cpu_timer = r.timer;
    EXPECT_EQ(frames_until_end(p, 20), r.frames);
    EXPECT_EQ(p->cpu_timer, 0);
  }
  CASE(nullptr, 0);
  teardown();
}

TEST(cpu_actions, walks_to_a_distance) {
  struct row {
    uint8_t kind;
    int16_t distance;
    uint16_t target;
    uint8_t facing, dir, limit;
    bool ends;
    uint8_t request;  // +1185 after the frame (7: untouched)
  };
  const row rows[] = {
      {0, 200, 80, 0, 0, 1, true, 7},    // forward facing left at the left limit
      {0, 200, 80, 1, 0, 1, false, 7},   // the limit behind does not stop it
      {0, 80, 80, 1, 0, 0, true, 7},     {0, 81, 80, 1, 0, 0, false, 7},
      {1, 80, 80, 1, 1, 0, false, 7},    {1, 81, 80, 1, 1, 0, true, 7},
      {1, 50, 80, 1, 1, 1, true, 7},     // backward facing right travels left
      {2, 98, 100, 1, 0, 0, true, 7},    {2, 100, 100, 1, 0, 0, true, 7},
      {2, 102, 100, 1, 0, 0, true, 7},   {2, 97, 100, 1, 0, 0, false, 1},
      {2, 103, 100, 1, 0, 0, false, 0},  {2, 50, 100, 1, 0, 2, true, 7},
      {7, 50, 100, 1, 1, 2, true, 7},    // at the limit it faces before any distance test
      {7, 50, 100, 0, 1, 1, true, 7},    {7, 50, 100, 1, 1, 0, false, 1},
      {7, 150, 100, 1, 1, 1, true, 0},   // turned forward, but stopped at the limit it travels to
      {7, 101, 100, 1, 0, 0, true, 7},
      {5, 81, 80, 0, 0, 1, true, 7},     {5, 81, 80, 0, 0, 2, false, 7},
      {6, 81, 80, 1, 1, 0, true, 7},     {6, 80, 80, 1, 1, 0, false, 7},
      {3, 0, 0, 0, 1, 2, true, 7},       // backward at the limit behind
      {3, 0, 0, 0, 0, 2, false, 7},      {4, 0, 0, 1, 1, 1, true, 7},
  };
  for (const row& r : rows) {
    CASE("kind/distance", r.kind * 1000 + r.distance);
    PLW* p = setup();
    p->wk.rtn[1] = 2;
    p->wk.facing = r.facing;
    p->wk.kind[2] = r.dir;
    p->edge_pushed = r.limit;
    p->distance = r.distance;
    p->cpu_operand = r.target;
    p->cpu_timer = 30;
    p->cpu_direction = 7;
    choose_action(p, 1, r.kind);
    em_move(p);
    EXPECT_EQ(!running(p), r.ends);
    EXPECT_EQ(p->cpu_direction, r.request);
  }
  CASE(nullptr, 0);
  // Mode 0 ends every walk.
  const uint8_t kinds[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10};
  for (uint8_t kind : kinds) {
    CASE("mode 0, kind", kind);
    PLW* p = setup();
    p->distance = 500;
    p->cpu_operand = 10;
    p->cpu_timer = 30;
    choose_action(p, 1, kind);
    em_move(p);
    EXPECT_FALSE(running(p));
  }
  CASE(nullptr, 0);
  teardown();
}

TEST(cpu_actions, runs_clear_their_marker) {
  struct row {
    uint8_t kind, dir, limit;
    int16_t distance;
    bool ends;
  };
  const row rows[] = {
      {9, 1, 1, 500, true}, {9, 0, 2, 500, true}, {9, 1, 2, 500, false}, {9, 0xFF, 1, 500, false},
      {10, 1, 0, 40, true}, {10, 1, 0, 41, false}, {10, 0, 2, 500, true},
  };
  for (const row& r : rows) {
    CASE("kind/dir/limit", r.kind * 1000 + r.dir * 10 + r.limit);
    PLW* p = setup();
    p->wk.rtn[1] = 0x10;
    p->wk.kind[2] = r.dir;
    p->edge_pushed = r.limit;
    p->distance = r.distance;
    p->cpu_operand = 40;
    p->cpu_timer = 30;
    p->input_copy = 4;
    choose_action(p, 1, r.kind);
    em_move(p);
    EXPECT_EQ(!running(p), r.ends);
    EXPECT_EQ(p->input_copy, r.ends ? 0 : 4);
  }
  CASE(nullptr, 0);
  // No other action touches the marker.
  PLW* p = setup();
  p->input_copy = 4;
  choose_action(p, 1, 0);
  em_move(p);
  EXPECT_FALSE(running(p));
  EXPECT_EQ(p->input_copy, 4);
  teardown();
}

TEST(cpu_actions, waits_on_the_opponent) {
  PLW* p = setup();
  PLW* o = opp();
  // Falling opponent: ends at once on the ground; waits however low while rising.
  choose_action(p, 0, 4);
  p->cpu_operand = 10;
  em_move(p);
  EXPECT_FALSE(running(p));
  o->airborne = 1;
  o->wk.y_int = 1;
  o->wk.speed_y = 0x8000;
  choose_action(p, 0, 4);
  EXPECT_EQ(frames_until_end(p, 5), 6);
  o->wk.speed_y = -1;
  EXPECT_EQ(frames_until_end(p, 5), 1);
  // Airborne opponent: waits until it lands.
  choose_action(p, 0, 3);
  EXPECT_EQ(frames_until_end(p, 3), 4);
  o->airborne = 0;
  EXPECT_EQ(frames_until_end(p, 3), 1);
  // Crouch and stand waits.
  choose_action(p, 0, 1);
  p->wk.rtn[1] = 1;
  EXPECT_EQ(frames_until_end(p, 2), 3);
  p->crouching = 1;
  EXPECT_EQ(frames_until_end(p, 2), 1);
  choose_action(p, 0, 2);
  EXPECT_EQ(frames_until_end(p, 2), 3);
  p->crouching = 0;
  EXPECT_EQ(frames_until_end(p, 2), 1);
  // Own shell gone.
  p->live_shells = 1;
  p->registered_work = port_addr(script);
  choose_action(p, 0, 9);
  EXPECT_EQ(frames_until_end(p, 2), 3);
  p->registered_work = 0;
  EXPECT_EQ(frames_until_end(p, 2), 1);
  // Distance waits with a timer.
  choose_action(p, 0, 0xB);
  p->cpu_timer = 10;
  p->cpu_operand = 100;
  p->distance = 101;
  EXPECT_EQ(frames_until_end(p, 2), 3);
  p->distance = 100;
  EXPECT_EQ(frames_until_end(p, 2), 1);
  choose_action(p, 0, 0xC);
  p->cpu_timer = 10;
  EXPECT_EQ(frames_until_end(p, 2), 3);
  p->distance = 101;
  EXPECT_EQ(frames_until_end(p, 2), 1);
  // The one-frame wait.
  choose_action(p, 0, 5);
  EXPECT_EQ(frames_until_end(p, 2), 1);
  teardown();
}

TEST(cpu_actions, opponent_open) {
  static uint8_t frame_rec[20];
  struct row {
    uint8_t phase, routine, state321, hurt;
    int8_t airborne;
    uint8_t damage, count400;
    bool open_a, open_d;
  };
  const row rows[] = {
      {1, 0, 0, 3, 0, 0, 0, true, true},   {1, 0, 1, 3, 0, 0, 0, false, false},
      {1, 0, 0, 0, 0, 0, 0, false, false}, {1, 0, 0, 3, 1, 0, 0, false, false},
      {1, 1, 0, 0, 1, 6, 0, true, true},   {1, 1, 0, 0, 0, 5, 0, false, false},
      {1, 2, 0, 3, 0, 6, 0, false, false}, {0, 0, 0, 3, 0, 0, 0, false, false},
      {1, 0, 0, 3, 0, 0, 2, true, false},
  };
  for (const row& r : rows) {
    CASE("row", r.routine * 100 + r.state321 * 10 + r.hurt);
    PLW* p = setup();
    PLW* o = opp();
    o->wk.phase = r.phase;
    o->wk.rtn[0] = r.routine;
    o->countdown_321 = r.state321;
    o->airborne = r.airborne;
    o->damage_mode = r.damage;
    o->step_countdown = r.count400;
    memset(frame_rec, 0, sizeof frame_rec);
    frame_rec[8] = r.hurt;
    o->wk.frame = port_addr(frame_rec);
    choose_action(p, 0, 0xA);
    em_move(p);
    EXPECT_EQ(!running(p), r.open_a);
    choose_action(p, 0, 0xD);
    em_move(p);
    EXPECT_EQ(!running(p), r.open_d);
  }
  CASE(nullptr, 0);
  // A frame record outside module memory is no hurt box.
  PLW* p = setup();
  opp()->wk.frame = 0xFFFFFFF0u;
  choose_action(p, 0, 0xA);
  em_move(p);
  EXPECT_TRUE(running(p));
  teardown();
}

TEST(cpu_actions, shell_comes_near) {
  static HITCK_WORK shell;
  static uint8_t frame_rec[20];
  static uint8_t boxes[32];
  PLW* p = setup();
  PLW* o = opp();
  choose_action(p, 0, 7);
  em_move(p);
  EXPECT_FALSE(running(p));  // no shell
  memset(&shell, 0, sizeof shell);
  put16(boxes, 0, 10);  // offset 10, half-width 30
  put16(boxes, 4, 30);
  shell.wk.frame = port_addr(frame_rec);
  shell.atck_boxes = port_addr(boxes);
  shell.wk.phase = 2;  // any active phase
  shell.wk.facing = 1;
  o->live_shells = 1;
  o->registered_work = port_addr(&shell);
  p->wk.x_int = 300;
  p->cpu_operand = 0;
  const int16_t xs[] = {279, 281, 280};
  const bool ends[] = {false, false, true};  // target 0: only the edge exactly at x
  for (int32_t i = 0; i < 3; i++) {
    CASE("shell x", xs[i]);
    shell.wk.x_int = xs[i];
    choose_action(p, 0, 7);
    em_move(p);
    EXPECT_EQ(!running(p), ends[i]);
  }
  CASE(nullptr, 0);
  shell.wk.x_int = 100;
  shell.wk.phase = 0;
  choose_action(p, 0, 7);
  em_move(p);
  EXPECT_FALSE(running(p));
  teardown();
}

TEST(cpu_actions, attack_chain) {
  static uint16_t next_words[2];
  PLW* p = setup();
  PLW* o = opp();
  p->cpu_read_pos = port_addr(next_words);
  next_words[0] = 0x0300;
  // A miss waits until the attack's mode is over.
  p->wk.rtn[1] = 5;
  p->cancel_count = 3;
  choose_action(p, 3, 1);
  EXPECT_EQ(frames_until_end(p, 4), 5);
  p->wk.rtn[1] = 0;
  EXPECT_EQ(frames_until_end(p, 4), 1);
  struct row {
    uint8_t hit, cancel;
    int16_t vitality;
    uint16_t next;
    uint8_t shells;
    int32_t super;
    bool ends;
  };
  const row rows[] = {
      {1, 3, 10, 0x0300, 0, 0, true},   {1, 0, 10, 0x0300, 0, 0, false}, {1, 3, -1, 0x0300, 0, 0, false},
      {1, 3, 10, 0x0400, 0, 0, true},   {1, 3, 10, 0x0400, 1, 0, false}, {1, 3, 10, 0x0500, 0, 1, true},
      {1, 3, 10, 0x0500, 0, 0, false},  {1, 3, 10, 0x0000, 0, 0, false}, {0, 3, 10, 0x0300, 0, 0, false},
  };
  for (const row& r : rows) {
    CASE("next", r.next + r.hit * 10 + r.cancel);
    p->wk.rtn[1] = 5;
    p->step_339 = r.hit;
    p->cancel_count = r.cancel;
    o->vitality = r.vitality;
    next_words[0] = r.next;
    p->live_shells = r.shells;
    answers.super = r.super;
    p->cpu_attack_flag = 1;
    choose_action(p, 3, 1);
    em_move(p);
    EXPECT_EQ(!running(p), r.ends);
    EXPECT_EQ(p->cpu_attack_flag, r.hit != 0 && r.cancel != 0 ? 0 : 1);
    // Looking ahead consumes nothing: the cursor sits at the read position.
    if (r.hit != 0 && r.cancel != 0 && r.vitality >= 0) {
      EXPECT_EQ(script_a0, port_addr(next_words));
      EXPECT_EQ(a0_cnt, 0);
    }
  }
  CASE(nullptr, 0);
  teardown();
}

TEST(cpu_actions, gauge_charge_hold) {
  const int16_t timers[] = {0, 1, 4};
  for (int16_t n : timers) {
    CASE("timer", n);
    PLW* p = setup();
    p->wk.rtn[1] = 0x11;
    p->cpu_timer = n;
    choose_action(p, 3, 2);
    for (int16_t i = 0; i < n; i++) {
      p->lever_face[lever_current] = 0x0001;
      em_move(p);
      EXPECT_TRUE(running(p));
      EXPECT_EQ(p->lever_face[lever_current], 0x0441);
    }
    EXPECT_STREQ(log, "");
    p->lever_face[lever_current] = 0;
    em_move(p);
    EXPECT_FALSE(running(p));
    EXPECT_EQ(p->lever_face[lever_current], 0);
    EXPECT_EQ(p->cpu_timer, 0);
    EXPECT_STREQ(log, "pl_vc_stop pl_kiai_off_sd pl_char_set:40");
  }
  CASE(nullptr, 0);
  PLW* p = setup();
  p->cpu_timer = 9;
  choose_action(p, 3, 2);
  em_move(p);  // mode 0 already: at once
  EXPECT_FALSE(running(p));
  EXPECT_EQ(p->cpu_timer, 0);
  EXPECT_STREQ(log, "pl_vc_stop pl_kiai_off_sd pl_char_set:40");
  teardown();
}

TEST(cpu_actions, reflex_attack_wait) {
  PLW* p = setup();
  p->opponent_side = 0;
  choose_action(p, 0, 6);
  p->cpu_timer = 5;
  em_move(p);
  EXPECT_TRUE(running(p));
  EXPECT_EQ(action(p), 0x0006);
  answers.auto_atck = 1;
  em_move(p);
  EXPECT_EQ(action(p), 0x0300);
  EXPECT_TRUE(running(p));
  EXPECT_EQ(routine_bytes(p), 0x01000500u);
  EXPECT_EQ(p->wk.facing, 0);
  EXPECT_EQ(p->attacking, 1);
  EXPECT_STREQ(log, "cancel_time_set");
  // The attack then runs until the mode returns to neutral.
  em_move(p);
  EXPECT_TRUE(running(p));
  p->wk.rtn[1] = 0;
  em_move(p);
  EXPECT_FALSE(running(p));
  // The timer running out ends it before any attack.
  choose_action(p, 0, 6);
  p->cpu_timer = 1;
  em_move(p);
  EXPECT_FALSE(running(p));
  EXPECT_EQ(action(p), 0x0000);
  teardown();
}

TEST(cpu_actions, neutral_waits) {
  // Families 2, 4, 5 and 7 and kinds 1/8, 3/0 and 3/3 end when the mode returns to 0; family 6
  // when the player stands in routine 0 mode 0.
  const uint16_t sel[] = {0x0200, 0x0400, 0x0500, 0x0700, 0x0108, 0x0300, 0x0303, 0x0600};
  for (uint16_t s : sel) {
    CASE("action", s);
    PLW* p = setup();
    p->wk.rtn[1] = 7;
    choose_action(p, static_cast<uint8_t>(s >> 8), static_cast<uint8_t>(s));
    EXPECT_EQ(frames_until_end(p, 2), 3);
    p->wk.rtn[1] = 0;
    if (s == 0x0600) {
      p->wk.rtn[0] = 1;
      EXPECT_EQ(frames_until_end(p, 2), 3);
      p->wk.rtn[0] = 0;
    }
    EXPECT_EQ(frames_until_end(p, 2), 1);
  }
  CASE(nullptr, 0);
  teardown();
}

TEST(cpu_actions, avoid_check_where_it_runs) {
  struct row {
    uint16_t sel;
    bool avoid;
  };
  const row rows[] = {
      {0x0000, true},  {0x0001, true},  {0x0002, true},  {0x0003, true},  {0x0004, true},  {0x0005, false},
      {0x0006, true},  {0x0007, true},  {0x0008, false}, {0x0009, true},  {0x000A, true},  {0x000B, true},
      {0x000C, true},  {0x000D, true},  {0x0100, true},  {0x0101, true},  {0x0102, true},  {0x0103, true},
      {0x0104, true},  {0x0105, true},  {0x0106, true},  {0x0107, true},  {0x0108, false}, {0x0109, true},
      {0x010A, true},  {0x0200, false}, {0x0300, false}, {0x0301, false}, {0x0302, false}, {0x0303, false},
      {0x0400, false}, {0x0500, false}, {0x0600, false}, {0x0700, false},
  };
  for (const row& r : rows) {
    CASE("action", r.sel);
    PLW* p = setup();
    answers.yoke = 1;
    p->wk.rtn[1] = 2;
    p->cpu_timer = 5;
    p->distance = 500;
    choose_action(p, static_cast<uint8_t>(r.sel >> 8), static_cast<uint8_t>(r.sel));
    em_move(p);
    EXPECT_EQ(yoke_asks, r.avoid ? 1 : 0);
    EXPECT_EQ(logged("em_yoke_set"), r.avoid);
    // The switch does nothing more in that frame: the timer is left as it was.
    if (r.avoid) EXPECT_EQ(p->cpu_timer, 5);
  }
  CASE(nullptr, 0);
  // A no from the check lets the wait count down.
  PLW* p = setup();
  choose_action(p, 0, 0);
  p->cpu_timer = 5;
  em_move(p);
  EXPECT_EQ(yoke_asks, 1);
  EXPECT_EQ(p->cpu_timer, 4);
  EXPECT_STREQ(log, "");
  teardown();
}

TEST(cpu_actions, dispatch_guard) {
  struct row {
    uint8_t family, kind;
    const char* hole;
  };
  const row rows[] = {
      {0, 14, "em_read_tbl__1654"}, {0, 15, "em_read_tbl__1654"}, {0, 200, "em_read_tbl__1654"},
      {1, 11, "em_move1_tbl__1790"}, {3, 4, "em_move3_tbl__1975"}, {8, 0, "em_read_tbl__1649"},
      {255, 0, "em_read_tbl__1649"},
  };
  for (const row& r : rows) {
    CASE(r.hole, r.family * 1000 + r.kind);
    PLW* p = setup();
    uint32_t before = cpu_test::hole_calls(r.hole);
    choose_action(p, r.family, r.kind);
    em_move(p);
    EXPECT_EQ(cpu_test::hole_calls(r.hole), before + 1);
    EXPECT_FALSE(running(p));
    EXPECT_EQ(action(p), 0x0000);
  }
  CASE(nullptr, 0);
  teardown();
}

TEST(cpu_actions, resets) {
  // Kind 0: the action ends; script and stance stay.
  PLW* p = setup();
  p->cpu_stance = 1;
  p->cpu_reset_kind = 0;
  choose_action(p, 1, 3);
  enemy_reset(p);
  EXPECT_FALSE(running(p));
  EXPECT_EQ(p->cpu_stance, 1);

  // Kind 1 at an ordinary instruction: back to the level script where it was left.
  static uint16_t level_words[4] = {0x0103, 15, 0x0000, 20};
  p = setup();
  p->cpu_stance = 1;
  p->cpu_reset_kind = 1;
  p->cpu_saved_reset_kind = 0x44;
  p->cpu_saved_pos[0] = port_addr(level_words) + 4;
  p->cpu_if_depth = 2;
  p->cpu_switch_depth = 3;
  p->cpu_avoid_lock = 1;
  choose_action(p, 1, 3);
  enemy_reset(p);
  EXPECT_EQ(p->cpu_stance, 0);
  EXPECT_EQ(p->cpu_reset_kind, 0x44);
  EXPECT_EQ(p->cpu_read_pos, port_addr(level_words) + 4);
  EXPECT_EQ(p->cpu_word, 0x0000);
  EXPECT_EQ(p->cpu_if_depth + p->cpu_switch_depth, 0);
  EXPECT_EQ(p->cpu_avoid_lock, 1);
  EXPECT_EQ(action(p), 0x0103);  // the running action keeps its selection
  EXPECT_TRUE(running(p));

  // Kind 1 at 0xFF00: the level script reloaded and a new attack script entered.
  static uint16_t control_word[1] = {0xFF00};
  p = setup();
  uint32_t level = cpu_test::entry(cpu_test::table(0), 1);
  uint32_t attack = port_addr(cpu_test::file) + attack_at;
  p->cpu_stance = 1;
  p->cpu_reset_kind = 1;
  p->cpu_saved_pos[0] = port_addr(control_word);
  p->cpu_avoid_lock = 1;
  choose_action(p, 0, 6);
  enemy_reset(p);
  EXPECT_EQ(p->cpu_stance, 1);
  EXPECT_EQ(p->cpu_saved_pos[1], attack + 2);
  EXPECT_EQ(p->cpu_saved_pos[0], level + 2);
  EXPECT_EQ(p->cpu_reset_kind, attack_header);
  EXPECT_EQ(p->cpu_avoid_lock, 0);
  EXPECT_EQ(action(p), 0x0006);
  EXPECT_TRUE(running(p));
  EXPECT_EQ(em_err_w[1], 0);

  // Kind 2: one draw; a full mask acts as kind 0, an empty one as kind 1.
  const uint32_t masks[] = {0xFFFFFFFFu, 0u};
  for (uint32_t mask : masks) {
    CASE("mask", mask & 1);
    p = setup();
    for (uint32_t i = 0; i < 32; i++) reset_ritu_tbl[i] = i == 31 ? mask : ~mask;
    p->cpu_difficulty = 77;  // above 31 reads the last row
    p->cpu_stance = 1;
    p->cpu_reset_kind = 2;
    p->cpu_saved_pos[0] = port_addr(level_words);
    choose_action(p, 1, 3);
    enemy_reset(p);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(running(p), mask == 0);
    EXPECT_EQ(p->cpu_stance, mask == 0 ? 0 : 1);
  }
  CASE(nullptr, 0);
  teardown();
}
