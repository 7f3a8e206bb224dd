// The lethal-hit prediction, the clearing of the damage state, the knock-down and down-escape
// set-ups, the vitality refill and the round-end set-ups of a player.
#include "tests/module/player/aftermath_fixture.h"

#include "game/player/routine_word.h"

using namespace aftermath_test;

namespace {

// The damage table is indexed as level * 32 + skill, so these two constants pick entry 163, and
// the next level's row picks entry 195. Both the set-up and the restore use them, so a change here
// moves both together.
constexpr uint8_t level = 5;
constexpr uint8_t skill = 3;

// Seventy records make index 69, the one under test, the last valid one.
ATCK_BOX attacks[70];
uint8_t saved_level[2];
// Tells whether saved_level holds the real table bytes. While it is set, further calls of
// lethal_setup must not save again.
bool level_saved;

// Attacker p1 with attack 69 of level 5 at difficulty 3; the table gives `base` points (and 7 in
// the row below); the defender p2 at 5,000 of 10,000.
ATCK_BOX* lethal_setup(uint8_t base) {
  fresh();
  memset(attacks, 0, sizeof attacks);
  PLW* a = p1();
  PLW* v = p2();
  // The player finds its attack records through a ported address, so the array needs static
  // storage that outlives each set-up call.
  a->box_tables[atck_box_table] = port_addr(attacks);
  a->cpu_difficulty = skill;
  // Both sides start with gauge type 1, which leaves the plain row at 1,000; a row that sets
  // another type therefore shows that type's effect alone.
  a->groove_kind = 1;
  v->groove_kind = 1;
  v->vitality_max = 10000;
  v->vitality = 5000;
  // The tests call this set-up many times before one restore. Saving on a later call would store
  // the test's own 10 and 7 as if they were the real values.
  if (!level_saved) {
    saved_level[0] = atck_level_tbl[level * 32 + skill];
    saved_level[1] = atck_level_tbl[(level + 1) * 32 + skill];
    level_saved = true;
  }
  atck_level_tbl[level * 32 + skill] = base;
  atck_level_tbl[(level + 1) * 32 + skill] = 7;
  attacks[69].level = level;
  // The chip flag is on by default, so a guarded hit still does damage unless a row clears the
  // flag.
  attacks[69].chip = 1;
  return &attacks[69];
}

// Must run at the end of each test that used lethal_setup, because the table is global. Clearing
// the flag lets the next test save the bytes afresh.
void lethal_restore() {
  atck_level_tbl[level * 32 + skill] = saved_level[0];
  atck_level_tbl[(level + 1) * 32 + skill] = saved_level[1];
  level_saved = false;
}

// Reads a player by byte offset, so the clearing tests can list many bytes without needing a field
// name for each.
uint8_t byte_at(const PLW* p, uint32_t offset) { return reinterpret_cast<const uint8_t*>(p)[offset]; }

void rec_over(PLW* p) { events.add("pl_over_cell:%d", p == p2() ? 2 : 1); }

}  // namespace

// Each row changes one or two inputs from the plain case, where a base of 10 gives 1,000 points,
// and checks the scaled damage left in dm_buff. Fractions are cut off: the sixth hit gives 1000 *
// 23 / 24 = 958.33, stored as 958.
TEST(knock_out, lethal_damage_follows_the_scaling_steps) {
  session s;
  using setup_fn = void (*)(PLW* a, PLW* v, ATCK_BOX* r);
  // The set-ups are lambdas without captures, so they convert to plain function pointers and can
  // sit in a constant table.
  struct row {
    const char* label;
    setup_fn setup;
    int16_t damage;
  };
  // The last guarded chip row uses the next level's 7 points: 700 / 8 is 87, which is raised to
  // 100. At 808 points the eighth is 101 and needs no raising.
  const row rows[] = {
      {"plain", [](PLW*, PLW*, ATCK_BOX*) {}, 1000},
      {"fifth hit not scaled", [](PLW*, PLW* v, ATCK_BOX*) { v->reaction_388 = 5; }, 1000},
      {"sixth hit 23/24", [](PLW*, PLW* v, ATCK_BOX*) { v->reaction_388 = 6; }, 958},
      {"a super keeps its damage", [](PLW*, PLW* v, ATCK_BOX* r) { v->reaction_388 = 20; r->kind = 2; }, 1000},
      {"custom combo, first hit 9/10", [](PLW* a, PLW* v, ATCK_BOX*) { a->cc_timer = 5; v->reaction_388 = 1; }, 900},
      {"custom combo, tenth hit 100", [](PLW* a, PLW* v, ATCK_BOX*) { a->cc_timer = 5; v->reaction_388 = 10; }, 100},
      {"counter hit 6/5", [](PLW*, PLW* v, ATCK_BOX*) { v->counter_hit = 1; }, 1200},
      {"gauge type 0 below 56", [](PLW* a, PLW*, ATCK_BOX*) { a->groove_kind = 0; a->groove_gauge = 55; }, 1000},
      {"gauge type 0 at 56", [](PLW* a, PLW*, ATCK_BOX*) { a->groove_kind = 0; a->groove_gauge = 56; }, 1010},
      {"gauge type 0 at 112", [](PLW* a, PLW*, ATCK_BOX*) { a->groove_kind = 0; a->groove_gauge = 112; }, 1020},
      {"gauge type 0 full", [](PLW* a, PLW*, ATCK_BOX*) { a->groove_kind = 0; a->groove_gauge = 168; }, 1050},
      {"gauge type 3 in MAX", [](PLW* a, PLW*, ATCK_BOX*) { a->groove_kind = 3; a->max_timer = 1; }, 1150},
      {"gauge type 4 without MAX", [](PLW* a, PLW*, ATCK_BOX*) { a->groove_kind = 4; }, 1000},
      {"gauge type 4 in MAX", [](PLW* a, PLW*, ATCK_BOX*) { a->groove_kind = 4; a->max_timer = 1; }, 1200},
      {"gauge type 5 super", [](PLW* a, PLW*, ATCK_BOX* r) { a->groove_kind = 5; r->kind = 2; }, 1100},
      {"gauge type 5 special in MAX", [](PLW* a, PLW*, ATCK_BOX* r) { a->groove_kind = 5; a->max_timer = 1; r->kind = 1; }, 1300},
      {"gauge type 5 normal in MAX", [](PLW* a, PLW*, ATCK_BOX*) { a->groove_kind = 5; a->max_timer = 1; }, 1350},
      {"gauge type 5 normal without MAX", [](PLW* a, PLW*, ATCK_BOX*) { a->groove_kind = 5; }, 1000},
      {"defender type 5 in MAX", [](PLW*, PLW* v, ATCK_BOX*) { v->groove_kind = 5; v->max_timer = 1; }, 875},
      {"defender at 15%: 3/4", [](PLW*, PLW* v, ATCK_BOX*) { v->vitality = 1500; }, 750},
      {"defender at 30%: 9/10", [](PLW*, PLW* v, ATCK_BOX*) { v->vitality = 3000; }, 900},
      {"guarded, no chip", [](PLW*, PLW* v, ATCK_BOX* r) { v->hit_kind = -1; r->chip = 0; }, 0},
      {"guarded chip: an eighth", [](PLW*, PLW* v, ATCK_BOX*) { v->hit_kind = -1; }, 125},
      {"guarded chip below 808: 100", [](PLW*, PLW* v, ATCK_BOX* r) { v->hit_kind = -1; r->level = level + 1; }, 100},
      {"a thrower's guarded hit is whole", [](PLW* a, PLW* v, ATCK_BOX*) { v->hit_kind = -1; a->move_priority = 1; }, 1000},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    ATCK_BOX* rec = lethal_setup(10);
    r.setup(p1(), p2(), rec);
    // Read after the row's set-up, since two rows lower the vitality. The largest damage here is
    // 1,350 and the smallest vitality 1,500, so each row expects the answer 0; the lethal answer
    // is covered by the next test.
    int16_t vit = p2()->vitality;
    EXPECT_EQ(dm_die_ck_vanilla(p1(), 69), vit < r.damage ? 1 : 0);
    EXPECT_EQ(dm_buff, r.damage);
    EXPECT_STREQ(events.text, "atck_calc_vanilla");
  }
  lethal_restore();
}

// The comparison is strict: damage equal to the vitality does not count as lethal. With 1,000
// damage, 999 is lethal, while 1,000 and 1,001 are not.
TEST(knock_out, lethal_answer_against_the_vitality) {
  session s;
  struct row {
    int16_t vitality;
    int32_t answer;
  };
  // 1,000 damage at 99% of a 1,010 maximum: no low-vitality reduction.
  const row rows[] = {{999, 1}, {1000, 0}, {1001, 0}};
  for (const row& r : rows) {
    CASE("vitality", r.vitality);
    lethal_setup(10);
    // The maximum is lowered together with the vitality. Against the usual 10,000, a vitality near
    // 1,000 would be about 10% and would bring in the low-vitality reduction.
    p2()->vitality_max = 1010;
    p2()->vitality = r.vitality;
    EXPECT_EQ(dm_die_ck(p1(), 69), r.answer);
  }
  // The hook-7 result stands for the rest of the steps; a result of 1-100 becomes 100.
  lethal_setup(10);
  atck_calc_set = 40;
  // A vitality of 99 lies between the raw result of 40 and the raised 100, so the answer 1 proves
  // that the comparison uses the raised value.
  p2()->vitality = 99;
  EXPECT_EQ(dm_die_ck_vanilla(p1(), 69), 1);
  EXPECT_EQ(dm_buff, 100);
  lethal_restore();
}

// Each refusal has to come before the damage calculation, which the empty event text shows. The
// vitality of 1 makes any calculated damage lethal, so an answer of 0 can only come from the
// refusal.
TEST(knock_out, lethal_check_refusals) {
  session s;
  using setup_fn = void (*)(PLW* a, ATCK_BOX* r);
  struct row {
    const char* label;
    setup_fn setup;
  };
  const row rows[] = {
      {"cannot knock out", [](PLW*, ATCK_BOX* r) { r->level = level | 0x80; }},
      {"mode without knock-outs", [](PLW*, ATCK_BOX*) { sys_work()->entry_code = 64; }},
      {"training setting 1", [](PLW*, ATCK_BOX*) { sys_work()->recovery[0] = 1; }},
      {"training setting 3", [](PLW*, ATCK_BOX*) { sys_work()->recovery[0] = 3; }},
      {"no damage points", [](PLW*, ATCK_BOX*) { atck_level_tbl[level * 32 + skill] = 0; }},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    ATCK_BOX* rec = lethal_setup(10);
    r.setup(p1(), rec);
    // Set after the row's set-up, so that every row faces the same nearly empty vitality.
    p2()->vitality = 1;
    EXPECT_EQ(dm_die_ck_vanilla(p1(), 69), 0);
    EXPECT_STREQ(events.text, "");
  }
  // The defender's own training setting does not matter.
  lethal_setup(10);
  sys_work()->recovery[1] = 2;
  p2()->vitality = 1;
  EXPECT_EQ(dm_die_ck_vanilla(p1(), 69), 1);
  lethal_restore();
}

// Hook 10 replaces the whole check, while hook 7 replaces only the damage calculation inside it.
// The event text tells which of the two was reached.
TEST(knock_out, hooks_10_and_7_go_to_the_rule_module) {
  session s;
  lethal_setup(10);
  port_rule_hook_on[10] = 1;
  rules_result = 1;
  // 1,000 damage against 5,000 would answer 0, so the answer 1 can only be the rule module's
  // result.
  p2()->vitality = 5000;
  EXPECT_EQ(dm_die_ck(p1(), 69), 1);
  EXPECT_STREQ(events.text, "hook:10");
  EXPECT_EQ(rules_slots[0], static_cast<uint64_t>(port_addr(p1())));
  EXPECT_EQ(rules_slots[1], 69u);
  // Hook 10 has to be off again, or it would answer first and hook 7 would never be reached.
  port_rule_hook_on[10] = 0;

  lethal_setup(10);
  port_rule_hook_on[7] = 1;
  dm_die_ck(p1(), 69);
  EXPECT_STREQ(events.text, "hook:7");
  EXPECT_EQ(rules_slots[0], static_cast<uint64_t>(port_addr(p1())));
  lethal_restore();
}

// Fills the player with a marker byte, runs pl_dm_to_clr and compares offsets. This catches both a
// field that is no longer cleared and a neighbour that is cleared by mistake.
TEST(knock_out, damage_state_cleared) {
  session s;
  static const uint16_t cleared[] = {467, 431, 506, 435, 407, 408, 421, 585, 403, 433, 434, 332, 479,
                                     416, 430, 417, 418, 516, 517, 397, 507, 500, 501, 580, 581, 381};
  // These four bytes are cleared only when +585 was 0 on entry. Since +585 is itself in the
  // cleared list, its value has to be looked at before it is wiped.
  static const uint16_t kept_by_585[] = {597, 335, 320, 321};
  static const uint16_t untouched[] = {322, 388, 402, 409, 436, 466, 962, 964};
  for (int keep = 0; keep < 2; keep++) {
    CASE("+585 set", keep);
    fresh();
    PLW* p = p2();
    uint8_t* bytes = reinterpret_cast<uint8_t*>(p);
    // The fill comes before the named fields are set, because it covers offsets 320 to 1019 and
    // would overwrite them.
    memset(bytes + 320, 0x5A, 700);
    memset(bytes + 144, 0x5A, 16);
    p->wk.char_id = 0x05;
    p->state_585 = keep ? 1 : 0;
    p->cc_timer = 41;
    pl_dm_to_clr(p);
    EXPECT_EQ(p->cc_timer, 0);
    // The custom combo's remaining time turns into gauge: 41 leaves 20, which is half of it
    // rounded down.
    EXPECT_EQ(p->groove_gauge, 20);
    EXPECT_EQ(p->wk.alpha, 1.0f);
    for (uint16_t o : cleared) EXPECT_EQ(byte_at(p, o), 0);
    for (uint16_t o : kept_by_585) EXPECT_EQ(byte_at(p, o), keep ? 0x5A : 0);
    for (uint16_t o : untouched) EXPECT_EQ(byte_at(p, o), 0x5A);
    for (uint32_t o = 144; o < 160; o++) EXPECT_EQ(byte_at(p, o), 0);
    // Byte 963 is cleared for character 5 only, as the second part shows with character 6. Its
    // neighbours 962 and 964 are in the untouched list.
    EXPECT_EQ(byte_at(p, 963), 0);
  }
  // Another character keeps +963; a player without a custom combo keeps its gauge.
  fresh();
  PLW* p = p1();
  p->wk.char_id = 0x06;
  p->char_work[3] = 7;
  p->groove_gauge = 90;
  pl_dm_to_clr(p);
  EXPECT_EQ(p->char_work[3], 7);
  EXPECT_EQ(p->groove_gauge, 90);
}

// Settings 1 and 2 restart the delay at 60 and withdraw the permission to refill; settings 0 and 3
// leave both alone.
TEST(knock_out, training_refill_restarts_its_delay) {
  session s;
  struct row {
    uint8_t setting;
    bool restarts;
  };
  const row rows[] = {{0, false}, {1, true}, {2, true}, {3, false}};
  for (const row& r : rows) {
    CASE("setting", r.setting);
    // The first pass calls vit_rcv_time_set directly and the second goes through pl_dm_to_clr,
    // which must have the same effect on the delay.
    for (int which = 0; which < 2; which++) {
      fresh();
      sys_work()->recovery[1] = r.setting;
      vit_rcv_ok[1] = 1;
      vit_rcv_timer[1] = 5;
      // Side 0 gets the same start values so that a write to the wrong side's entry shows up.
      vit_rcv_ok[0] = 1;
      vit_rcv_timer[0] = 5;
      if (which == 0) {
        vit_rcv_time_set(p2());
      } else {
        pl_dm_to_clr(p2());
      }
      EXPECT_EQ(vit_rcv_ok[1], r.restarts ? 0 : 1);
      EXPECT_EQ(vit_rcv_timer[1], r.restarts ? 60 : 5);
      EXPECT_EQ(vit_rcv_ok[0], 1);
      EXPECT_EQ(vit_rcv_timer[0], 5);
    }
  }
}

// The hit kind selects the fall animation through damage_tbl. Ground contact changes only the
// height: the player is put on floor_y, while the animation and the airborne state are the same
// either way.
TEST(knock_out, knock_down_fall_start) {
  session s;
  uint8_t saved = damage_tbl[30];
  damage_tbl[30] = 44;
  for (int ground = 0; ground < 2; ground++) {
    CASE("ground contact", ground);
    fresh();
    PLW* p = p1();
    land_answer = ground;
    p->hit_kind = 30;
    p->air_reactions = 2;
    p->floor_y = 40;
    p->wk.y = 0x123456;
    dm_down_init(p);
    EXPECT_EQ(p->airborne, -1);
    EXPECT_EQ(p->air_reactions, 3);
    // Heights are 16.16 fixed point, so floor 40 is stored as 40 << 16. Without contact even the
    // fractional part has to stay as it was.
    EXPECT_EQ(p->wk.y, ground ? 40 << 16 : 0x123456);
    EXPECT_STREQ(events.text, "land_pos_ck pl_char_set:1/44");
  }
  damage_tbl[30] = saved;
  fresh();
  // A hit kind of -1 is read as the unsigned byte 255. That lookup is counted as a hole and no
  // animation is requested, though the landing check still runs.
  p1()->hit_kind = -1;
  uint32_t before = hole_calls("damage_tbl[255]");
  dm_down_init(p1());
  EXPECT_EQ(hole_calls("damage_tbl[255]"), before + 1);
  EXPECT_STREQ(events.text, "land_pos_ck");
}

TEST(knock_out, down_escape_and_routine_set_ups) {
  session s;
  fresh();
  PLW* p = p1();
  uint8_t* bytes = reinterpret_cast<uint8_t*>(p);
  static const uint16_t cleared[] = {388, 405, 506, 333, 334, 410, 402, 399, 331};
  // The fields start at a value other than the expected one, so a set-up that skips a write cannot
  // pass by luck.
  for (uint16_t o : cleared) bytes[o] = 9;
  p->round_flag = 0;
  p->reaction_385 = 0;
  p->state_407 = 9;
  down_esc_set(p);
  EXPECT_EQ(p->wk.phase, 1);
  EXPECT_EQ(p->wk.rtn[0], 0);
  EXPECT_EQ(p->wk.rtn[1], 12);
  EXPECT_EQ(p->wk.rtn[2], 0);
  for (uint16_t o : cleared) EXPECT_EQ(bytes[o], 0);
  EXPECT_EQ(p->round_flag, 1);
  EXPECT_EQ(p->reaction_385, 1);
  // pl_dm_to_clr clears this field, but down_esc_set must leave it alone.
  EXPECT_EQ(p->state_407, 9);
  EXPECT_STREQ(events.text, "pl_to_clr pl_dm_stop auto_grd_time_set");

  // The following set-ups run on the same player without a reset, so the events are emptied to
  // show only what these calls add.
  events.clear();
  move1_exit_set(p);
  EXPECT_EQ(p->reaction_end2, 1);
  EXPECT_EQ(p->wk.rtn[0], 1);
  EXPECT_EQ(p->wk.rtn[1], 2);
  sleep_param_set(p);
  EXPECT_EQ(p->lying, 1);
  EXPECT_EQ(p->wk.rtn[0], 6);
  EXPECT_EQ(p->wk.rtn[1], 0);
  EXPECT_STREQ(events.text, "");
  // Reset so that the second set-up has to write it again. pl_sleep_set ends in the same routine 6
  // as sleep_param_set, but also requests animation 27.
  p->lying = 0;
  pl_sleep_set(p);
  EXPECT_EQ(p->lying, 1);
  EXPECT_EQ(p->wk.rtn[0], 6);
  EXPECT_STREQ(events.text, "pl_char_set:1/27");
}

// The amount grows with the time left, up to 3,000. For 30 of 59 the share is 50.8%, and the
// expected 1,500 matches whole percents (50 * 30), not the unrounded 1,525.
TEST(knock_out, refill_amount_by_timer) {
  session s;
  struct row {
    const char* label;
    int8_t type;
    int16_t length, timer;
    int32_t amount;
    const char* hole;
  };
  // A length of -1 is valid for type 3, where the amount is 1,600 whatever the timer; for type 2
  // it counts as a hole and gives 0.
  const row rows[] = {
      {"full timer", 0, 99, 99, 3000, nullptr},
      {"timer 0", 0, 99, 0, 0, nullptr},
      {"half a 60 round", 1, 59, 30, 1500, nullptr},
      {"no timer", 3, -1, 5, 1600, nullptr},
      {"timer below 0", 0, 99, -1, 0, nullptr},
      {"a length of -1", 2, -1, 20, 0, "round_timer_type_tbl[2]"},
      {"a type past the table", 4, 0, 20, 0, "round_timer_type_tbl[4]"},
      {"a negative type", -2, 0, 20, 0, "round_timer_type_tbl[-2]"},
  };
  int16_t saved[4];
  memcpy(saved, round_timer_type_tbl, sizeof saved);
  for (const row& r : rows) {
    CASE(r.label, 0);
    fresh();
    // The table has four entries, so the rows with types 4 and -2 must not be written into it.
    if (r.type >= 0 && r.type < 4) round_timer_type_tbl[r.type] = r.length;
    sys_work()->timer_type = r.type;
    sys_work()->round_timer = r.timer;
    uint32_t before = r.hole ? hole_calls(r.hole) : 0;
    EXPECT_EQ(recover_hp_calc(), r.amount);
    if (r.hole) EXPECT_EQ(hole_calls(r.hole), before + 1);
  }
  memcpy(round_timer_type_tbl, saved, sizeof saved);
}

// One call adds up to 100 vitality to each player and takes 100 off the pending amount. Outside
// network play a pending amount that falls below 0 becomes 0 and ends the refill.
TEST(knock_out, vitality_refill_steps) {
  session s;
  struct row {
    const char* label;
    uint8_t mode, cpu;
    int16_t vitality, pending, calls, vitality_after, pending_after;
  };
  // In network play the pending amount does not end the refill: from 50, three calls give -50,
  // -150 and -250 while the vitality goes from 500 to 800. Five calls reach 1,000, and the sixth
  // must not go past it.
  const row rows[] = {
      {"100 a call", 0, 0, 500, 300, 2, 700, 100},
      {"a pending 50 ends after one step", 0, 0, 500, 50, 1, 600, 0},
      {"network play keeps refilling", 5, 0, 500, 50, 3, 800, -250},
      {"network play stops at the target", 5, 0, 500, 50, 6, 1000, 0},
      {"capped at the target", 0, 0, 950, 300, 1, 1000, 0},
      {"at the target the pending ends", 0, 0, 1000, 300, 1, 1000, 0},
      {"survival skips a CPU player", 1, 1, 500, 300, 1, 500, 300},
      {"survival refills a human", 1, 0, 500, 300, 1, 600, 200},
      {"team modes refill to the kept value", 2, 0, 500, 300, 3, 700, 0},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    fresh();
    sys_work()->game_mode = r.mode;
    for (PLW& p : player_work) {
      p.cpu = r.cpu;
      p.vitality = r.vitality;
      p.vitality_max = 1000;
      // In team modes this lower value is the target instead of vitality_max: 500 becomes 600,
      // then 700, and the third call adds nothing.
      p.vitality_max_27 = 700;
      p.vitality_restore = r.pending;
    }
    for (int i = 0; i < r.calls; i++) pl_hp_recover();
    for (const PLW& p : player_work) {
      EXPECT_EQ(p.vitality, r.vitality_after);
      EXPECT_EQ(p.vitality_restore, r.pending_after);
    }
  }
}

TEST(knock_out, time_over_and_round_end_set_ups) {
  session s;
  for (int side = 0; side < 2; side++) {
    CASE("side", side);
    fresh();
    PLW* p = &player_work[side];
    // Side 1 wins in both passes, so side 0 is a human loser who gets routine 5, and side 1 a CPU
    // winner who gets routine 4.
    sys_work()->winner = 1;
    p->opponent_side = 1;
    p->cpu = static_cast<uint8_t>(side);
    // Starts from nonzero steps so that the zeros expected below have to be written by
    // pl_time_over.
    pl_routine_set(p, 1, 3, 4);
    pl_time_over(p);
    EXPECT_EQ(p->wk.phase, 1);
    EXPECT_EQ(p->wk.rtn[0], side == 1 ? 4 : 5);
    EXPECT_EQ(p->wk.rtn[1], 0);
    EXPECT_EQ(p->wk.rtn[2], 0);
    EXPECT_EQ(p->arcade_state[2], side == 0 ? 1 : 0);
    EXPECT_EQ(p->round_flag, 1);
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_STREQ(events.text, "pl_char_set:0/0");
  }

  // Win: routine 4 and a pose from the next draw; a custom combo ends with an empty gauge.
  fresh();
  PLW* p = p1();
  p->round_result = 1;
  p->cc_timer = 30;
  p->groove_gauge = 15;
  p->opponent_side = 1;
  pl_routine_set(p, 1, 3, 4);
  Krnd0 = 5;
  Krnd1 = 9;
  // Takes the draw once to learn the pose, then sets the same seed again so that pl_win_set makes
  // the identical draw.
  uint32_t expected_pose = Rnd() % 6;
  Krnd0 = 5;
  Krnd1 = 9;
  pl_win_set(p);
  EXPECT_EQ(p->cc_timer, 0);
  // Unlike pl_dm_to_clr, which turns the remaining combo time into gauge, the win set-up empties
  // the gauge.
  EXPECT_EQ(p->groove_gauge, 0);
  EXPECT_EQ(p->wk.rtn[0], 4);
  EXPECT_EQ(p->wk.rtn[1], 0);
  EXPECT_EQ(p->wk.rtn[2], 0);
  EXPECT_EQ(p->win_random, expected_pose);
  EXPECT_EQ(p->wk.facing, 1);
  EXPECT_EQ(p->round_flag, 1);
  EXPECT_STREQ(events.text, "pl_char_set:0/0");

  // Lose, already in the standing pose: no new animation, no draw, the gauge kept.
  events.clear();
  p->round_result = 2;
  p->groove_gauge = 15;
  // Puts the player into the standing pose beforehand. The combo timer is still 0 from the win
  // above, which is why the gauge of 15 survives.
  pl_routine_set(p, 0, 0, 1);
  uint8_t k0 = Krnd0, k1 = Krnd1;
  pl_win_set(p);
  EXPECT_EQ(p->wk.rtn[0], 5);
  EXPECT_EQ(p->wk.rtn[2], 0);
  EXPECT_EQ(p->groove_gauge, 15);
  EXPECT_EQ(Krnd0, k0);
  EXPECT_EQ(Krnd1, k1);
  EXPECT_STREQ(events.text, "");
}

TEST(knock_out, finished_sides_and_special_state) {
  session s;
  fresh();
  SYSTEM_WORK* sw = sys_work();
  score_wait_set(p2());
  EXPECT_EQ(sw->finished, 2);
  score_wait_set(p1());
  // Each side owns one bit: side 2 sets 2, side 1 adds 1, and together they make 3. A nonzero
  // ko_hold of 1 blocks the mark.
  EXPECT_EQ(sw->finished, 3);
  sw->finished = 0;
  sw->ko_hold = 1;
  score_wait_set(p1());
  EXPECT_EQ(sw->finished, 0);

  struct row {
    int16_t hold, vitality, hold_after;
  };
  // A hold of -1 is released to 0 when the vitality is not negative and stays for a player at -1.
  // Other holds, such as 2, are left as they are.
  const row rows[] = {{-1, 0, 0}, {-1, -1, -1}, {2, 10, 2}};
  for (const row& r : rows) {
    CASE("hold", r.hold);
    fresh();
    sys_work()->ko_hold = r.hold;
    p1()->vitality = r.vitality;
    pelun_mp_off(p1());
    EXPECT_EQ(sys_work()->ko_hold, r.hold_after);
    EXPECT_EQ(p1()->wk.shown, 1);
    // Both players become visible although only p1 is passed in.
    EXPECT_EQ(p2()->wk.shown, 1);
  }
}

TEST(knock_out, participation_dispatch) {
  session s;
  fresh();
  // Replaces the handler for state 2 in the shared table with a recorder, to prove that the state
  // is the index and that the player is passed on.
  pl_over_jmp__102[2] = port_slot_of(&rec_over);
  p2()->participation = 2;
  pl_over_main(p2());
  EXPECT_STREQ(events.text, "pl_over_cell:2");
  events.clear();
  // States outside the valid cells, including a negative one, must end in their own named hole and
  // call no handler.
  const int16_t states[] = {5, 8, -1};
  for (int16_t state : states) {
    CASE("state", state);
    p2()->participation = state;
    const char* name = port_hole_name_at("pl_over_jmp__102", state);
    uint32_t before = hole_calls(name);
    pl_over_main(p2());
    EXPECT_EQ(hole_calls(name), before + 1);
  }
  EXPECT_STREQ(events.text, "");
  // The recorder was written into the shared table itself, so the table's entries are applied
  // again for the tests that follow.
  port_apply_fixups(port_fixup_list1);
}
