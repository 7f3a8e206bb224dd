// The CPU's decision checks: guard and guard start, jump attack and wall jump, super permission,
// the avoid and watch decisions and the distance.
#include <string.h>

#include "tests/module/cpu/cpu_moves_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace moves_test;

namespace {

CHAR_FRAME frames[2];  // [0] without an attack box, [1] with attack box 1
HITCK_WORK shell;

// A shell of the opponent's in the hit-check chain, shown and live, in the frame with an attack.
void opponent_shell(PLW* o) {
  memset(&shell, 0, sizeof shell);
  memset(frames, 0, sizeof frames);
  frames[1].opp_clear = 1;  // byte 9: attack box 1
  shell.wk.live = 1;
  shell.wk.shown = 1;
  shell.wk.owner = port_addr(o);
  shell.wk.player_no = o->wk.player_no;
  shell.wk.frame = port_addr(&frames[1]);
  Hitck_chain_top = port_addr(&shell);
}

int32_t specials, jump_attacks;
uint32_t rec_special(PLW*) {
  specials++;
  return 1;
}
int32_t rec_jatck(PLW*) {
  jump_attacks++;
  return 0;
}

}  // namespace

TEST(cpu_checks, guard) {
  PLW* p = setup();
  PLW* o = opp();
  uint32_t top = Hitck_chain_top;
  opponent_shell(o);
  EXPECT_EQ(em_guard_ck(p), 1);  // the shell attacks though its owner does not
  EXPECT_EQ(em_guard_sub(p), 0);
  shell.no_more_hits = 1;
  EXPECT_EQ(em_guard_ck(p), 0);
  // A record linked to itself ends the walk.
  shell.wk.next = port_addr(&shell);
  EXPECT_EQ(em_guard_ck(p), 0);
  shell.wk.next = 0;
  shell.no_more_hits = 0;
  shell.wk.frame = port_addr(&frames[0]);
  EXPECT_EQ(em_guard_ck(p), 0);
  // The opponent's super: guard whatever its attack data says; in the air only against the air.
  o->cpu_guard_hint = 1;
  EXPECT_EQ(em_guard_ck(p), 1);
  p->airborne = 1;
  EXPECT_EQ(em_guard_ck(p), 0);
  o->airborne = 1;
  EXPECT_EQ(em_guard_ck(p), 1);
  o->cpu_guard_hint = 0;
  // An attack of the opponent's, unless its class is negative or +437 is set.
  uint8_t entry[4] = {0, 0, 0, 0};
  o->frame_attr = port_addr(entry);
  o->attacking = 1;
  EXPECT_EQ(em_guard_ck(p), 1);
  entry[3] = 0x80;
  EXPECT_EQ(em_guard_ck(p), 0);
  entry[3] = 0;
  o->clear_437 = 1;
  EXPECT_EQ(em_guard_ck(p), 0);
  o->clear_437 = 0;
  // The blocks come first.
  p->cc_timer = 1;
  EXPECT_EQ(em_guard_ck(p), 0);
  p->cc_timer = 0;
  sys_work()->guard_action[1] = 13;
  EXPECT_EQ(em_guard_ck(p), 0);
  EXPECT_EQ(em_guard_sub(p), 1);
  Hitck_chain_top = top;
  teardown();

  struct row {
    int8_t airborne;
    uint8_t crouching, air_step;
    uint8_t step;
    int32_t anim;
  };
  const row rows[] = {{0, 1, 0, 2, 24}, {0, 0, 1, 2, 24}, {0, 0, 0, 0, 21}, {1, 1, 1, 0, 21}};
  for (const row& r : rows) {
    CASE("opponent", r.airborne * 100 + r.crouching * 10 + r.air_step);
    p = setup();
    opp()->airborne = r.airborne;
    opp()->crouching = r.crouching;
    opp()->air_step = r.air_step;
    p->wk.phase = 0;
    p->wk.rtn[0] = 3;
    em_guard_set(p);
    EXPECT_EQ(routine_bytes(p), 0x01000600u | r.step);
    EXPECT_EQ(p->crouching, r.step == 2 ? 1 : 0);
    char want[32];
    snprintf(want, sizeof want, "pl_char_set:%d", r.anim);
    EXPECT_STREQ(moves_test::log, want);
    teardown();
  }
}

TEST(cpu_checks, jump_attack_and_wall_jump) {
  // Timing mode 2 with a timer of 1: a special one frame before a normal attack.
  for (int32_t special = 0; special < 2; special++) {
    CASE("special", special);
    PLW* p = setup();
    cpu_call::em_special_set.fn = rec_special;
    cpu_call::pl_jatck_set.fn = rec_jatck;
    specials = jump_attacks = 0;
    p->cpu_jump_control = 2;
    p->cpu_operand = special ? 0x0800 : 0x0000;
    p->cpu_timer = 1;
    if (special) {
      EXPECT_EQ(em_jatck_ck(p), 1);
      EXPECT_EQ(specials, 1);
    } else {
      EXPECT_EQ(em_jatck_ck(p), 0);
      EXPECT_EQ(p->cpu_timer, 0);
      EXPECT_EQ(em_jatck_ck(p), 1);
      EXPECT_EQ(jump_attacks, 1);
      EXPECT_EQ(specials, 0);
    }
    cpu_call::pl_jatck_set.fn = cpu_call::pl_jatck_set.real;
    cpu_call::em_special_set.fn = cpu_call::em_special_set.real;
    teardown();
  }
  // Timing mode 3 with P = 0x4010: within 0x40 and |16 + own y - opponent y| within 32.
  struct row {
    int16_t distance, dy;
    int32_t ready;
  };
  const row rows[] = {{0x40, 16, 1}, {0x41, 16, 0}, {0x40, 17, 0}, {0x40, -48, 1}, {0x40, -49, 0}, {0, 0, 1}};
  for (const row& r : rows) {
    CASE("distance", r.distance * 1000 + r.dy);
    PLW* p = setup();
    cpu_call::pl_jatck_set.fn = rec_jatck;
    p->cpu_jump_control = 3;
    p->cpu_jump_param = 0x4010;
    p->distance = r.distance;
    p->wk.y_int = static_cast<int16_t>(100 + r.dy);
    opp()->wk.y_int = 100;
    EXPECT_EQ(em_jatck_ck(p), r.ready);
    cpu_call::pl_jatck_set.fn = cpu_call::pl_jatck_set.real;
    teardown();
  }
  // Timing modes 0 and 1 by the distance; none close to the floor with the jump flag set.
  PLW* p = setup();
  cpu_call::pl_jatck_set.fn = rec_jatck;
  p->cpu_jump_control = 1;
  p->cpu_jump_param = 50;
  p->distance = 51;
  EXPECT_EQ(em_jatck_ck(p), 0);
  p->distance = 50;
  EXPECT_EQ(em_jatck_ck(p), 1);
  p->cpu_attack_bits = 1;
  p->wk.y_int = 31;
  EXPECT_EQ(em_jatck_ck(p), 0);
  cpu_call::pl_jatck_set.fn = cpu_call::pl_jatck_set.real;

  // Off the wall: bit 7 of the control word, the character allowed, high enough, moving into it.
  uint8_t was = pl_delta_tbl[5];
  pl_delta_tbl[5] = 1;
  p->cpu_jump_control = 0x80;
  p->wk.y_int = 40;
  p->floor_y = 0;
  cpu_moves::direction(p) = 1;
  p->edge_pushed = 1;
  p->wk.speed_x = 0;
  EXPECT_EQ(em_delta_ck(p), 0);
  p->wk.speed_x = -1;
  EXPECT_EQ(em_delta_ck(p), 1);
  p->edge_pushed = 2;
  EXPECT_EQ(em_delta_ck(p), 0);
  p->wk.speed_x = 1;
  EXPECT_EQ(em_delta_ck(p), 1);
  p->wk.y_int = 32;
  EXPECT_EQ(em_delta_ck(p), 0);
  p->wk.y_int = 40;
  pl_delta_tbl[5] = 0;
  EXPECT_EQ(em_delta_ck(p), 0);
  pl_delta_tbl[5] = was;
  teardown();
}

TEST(cpu_checks, super_permission) {
  struct row {
    uint8_t rule;
    int16_t gauge;
    uint8_t strength;
    bool low, max;
    int32_t allowed;
    uint8_t after;
    int32_t level3;
  };
  const row rows[] = {
      {0, 170, 2, false, false, 1, 2, 0}, {0, 150, 2, false, false, 1, 1, 0}, {0, 100, 2, false, false, 1, 0, 0},
      {0, 50, 2, false, false, 0, 2, 0},  {0, 168, 1, false, false, 1, 1, 1}, {0, 56, 0, false, false, 1, 0, 0},
      {1, 72, 2, false, false, 1, 0, 0},  {1, 71, 2, false, false, 0, 2, 0},  {2, 192, 0, false, false, 1, 2, 1},
      {2, 191, 0, false, false, 0, 0, 0}, {3, 0, 1, true, false, 1, 0, 0},    {3, 0, 1, false, true, 1, 0, 0},
      {3, 0, 1, true, true, 1, 2, 1},     {3, 0, 1, false, false, 0, 1, 0},   {4, 72, 1, false, true, 1, 2, 1},
      {4, 72, 1, false, false, 1, 0, 0},  {5, 0, 0, false, true, 1, 2, 1},    {6, 192, 1, true, true, 0, 1, 0},
  };
  for (const row& r : rows) {
    CASE("rule", r.rule * 1000 + r.gauge);
    PLW* p = setup();
    p->groove_kind = r.rule;
    p->groove_gauge = r.gauge;
    p->strength = r.strength;
    p->vitality = 100;
    p->vitality_threshold = r.low ? 100 : 99;
    p->max_timer = r.max ? 1 : 0;
    EXPECT_EQ(em_super3_ck(p), r.level3);
    EXPECT_EQ(em_super_ck(p), r.allowed);
    EXPECT_EQ(p->strength, r.after);
    teardown();
  }
  // The next instruction decides: 3 yes, 5 as super_ck, 4 without a live shell.
  PLW* p = setup();
  uint16_t words[1];
  p->cpu_read_pos = port_addr(words);
  const uint16_t next[] = {0x0300, 0x0500, 0x0400, 0x0100};
  const int32_t ok[] = {1, 1, 1, 0};
  answers.super = 1;
  for (int32_t i = 0; i < 4; i++) {
    CASE("word", next[i]);
    words[0] = next[i];
    a0_cnt = 7;
    EXPECT_EQ(em_supercom_ck(p), ok[i]);
    EXPECT_EQ(a0_cnt, 0);
  }
  p->live_shells = 1;
  words[0] = 0x0400;
  EXPECT_EQ(em_supercom_ck(p), 0);
  words[0] = 0x0300;
  opp()->vitality = -1;
  EXPECT_EQ(em_supercom_ck(p), 0);
  teardown();
}

TEST(cpu_checks, avoid_and_watch) {
  uint32_t masks[32];
  const uint32_t mask_rows[] = {0u, 0xFFFFFFFFu};
  for (uint32_t m : mask_rows) {
    CASE("mask", m);
    PLW* p = setup();
    for (uint32_t& v : masks) v = m;
    cpu_test::data_record[12] = port_addr(masks);  // character data +48
    opp()->attacking = 1;
    for (int32_t i = 0; i < 40; i++) {
      int32_t was = draws;
      EXPECT_EQ(em_yoke_ck(p), m == 0 ? 0 : 1);
      EXPECT_EQ(draws, was + 1);
    }
    // Its other tests come first and draw nothing.
    int32_t was = draws;
    p->cpu_avoid_lock = 1;
    EXPECT_EQ(em_yoke_ck(p), 0);
    p->cpu_avoid_lock = 0;
    p->wk.rtn[1] = 5;  // not free
    EXPECT_EQ(em_yoke_ck(p), 0);
    p->wk.rtn[1] = 20;
    opp()->attacking = 0;
    EXPECT_EQ(em_yoke_ck(p), 0);
    EXPECT_EQ(draws, was);
    teardown();
  }
  // A level above 31 reads the last row.
  PLW* p = setup();
  for (uint32_t i = 0; i < 32; i++) masks[i] = i == 31 ? 0xFFFFFFFFu : 0u;
  p->cpu_difficulty = 200;
  EXPECT_EQ(kakuritu_sub(p, port_addr(masks)), 1);
  teardown();

  // Watch: reason 0 before reason 1; reason 1 sets +421 though its distance test fails.
  CHAR_FRAME f;
  memset(&f, 0, sizeof f);
  f.box_set = 1;
  p = setup();
  PLW* o = opp();
  o->wk.frame = port_addr(&f);
  o->attacking = 1;
  p->cpu_flags = 3;
  p->reaction_end2 = 1;
  p->distance = 40;
  EXPECT_EQ(em_eye_ck(p), 1);
  EXPECT_EQ(p->cpu_watch_script, 0);
  EXPECT_EQ(p->reaction_end, 0);
  p->cpu_flags = 2;
  p->distance = 64;
  EXPECT_EQ(em_eye_ck(p), 0);
  EXPECT_EQ(p->reaction_end, 1);
  p->distance = 63;
  p->opponent_side = 1;
  p->wk.facing = 0;
  EXPECT_EQ(em_eye_ck(p), 1);
  EXPECT_EQ(p->cpu_watch_script, 1);
  EXPECT_EQ(p->step_countdown, 6);
  EXPECT_EQ(p->wk.facing, 1);
  p->cpu_stance = 3;  // already watching
  EXPECT_EQ(em_eye_ck(p), 0);
  // Reasons 2 and 3: the opponent knocked down near, or dizzy.
  p->cpu_stance = 0;
  p->cpu_flags = 0x0C;
  o->wk.phase = 1;
  o->wk.rtn[0] = o->wk.rtn[1] = o->wk.rtn[2] = 1;
  o->damage_mode = 2;
  o->caught_or_out = 1;
  p->distance = 95;
  EXPECT_EQ(em_eye_ck(p), 1);
  EXPECT_EQ(p->cpu_watch_script, 2);
  p->distance = 96;
  o->damage_mode = 6;
  EXPECT_EQ(em_eye_ck(p), 1);
  EXPECT_EQ(p->cpu_watch_script, 3);
  teardown();
}

TEST(cpu_checks, distance_and_walk) {
  PLW* p = setup();
  PLW* o = opp();
  p->distance = 77;
  o->wk.x_int = 300;
  target_dist(p);
  EXPECT_EQ(p->distance, 77);  // an inactive player is left alone
  p->wk.live = 1;
  p->wk.x_int = 100;
  target_dist(p);
  EXPECT_EQ(p->distance, 200);
  // Toward the opponent's hurt box: its centre and half width.
  uint8_t set[4] = {0, 0, 0, 1};
  int16_t boxes[8] = {0, 0, 0, 0, 30, 0, 10, 0};  // box 1: centre 30, width 10
  o->box_set = port_addr(set);
  o->box_tables[3] = port_addr(boxes);
  p->opponent_side = 1;
  target_dist(p);
  EXPECT_EQ(p->distance, 220);
  p->opponent_side = 0;
  target_dist(p);
  EXPECT_EQ(p->distance, 180);

  // The vertical step moves the target by the mover's speed, then accelerates the mover.
  p->wk.speed_y = 0x20000;
  p->wk.accel_y = -0x8000;
  o->wk.y = 0x10000;
  em_rate_sub(p, o);
  EXPECT_EQ(o->wk.y, 0x30000);
  EXPECT_EQ(p->wk.speed_y, 0x18000);
  teardown();
}
