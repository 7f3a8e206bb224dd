// Knockback direction and speeds, the hit mark with its shake, spark and sound, and the rumble
// requests by game mode.
#include "tests/module/player/aftermath_fixture.h"

#include "port/pads/game_pad.h"

using namespace aftermath_test;

namespace {

// Has static storage because the defender keeps only its address, in zero_920. Tests may also
// change it after hit_by, and the next call sees the new value.
ATCK_BOX box;

// Copies the caller's box before linking it, so a local box may go out of scope. Call it after
// fresh(), and note that a second call overwrites the box that the first one linked.
PLW* hit_by(ATCK_BOX b) {
  PLW* d = p2();
  box = b;
  d->zero_920 = port_addr(&box);
  return d;
}

// Reads through memcpy since the base is a plain byte array, where a cast to int16_t* could break
// alignment and aliasing rules.
int16_t s16_at(const uint8_t* base, uint32_t offset) {
  int16_t v;
  memcpy(&v, base + offset, 2);
  return v;
}

}  // namespace

TEST(shock, knockback_direction_rules) {
  session s;
  // Direction 1 pushes toward larger x and 0 toward smaller. Rules 0 to 2 use only the attacker's
  // facing: 1 stays 1, turns to 0, or 0 becomes 0 xor 2 = 2. Rule 3 and the negative rules compare
  // the two x positions, with opposite results except at equal x, where both give 1. Rule 4 pushes
  // away as the negative rules do and also changes the class to 5 once the distance passes 24.
  struct row {
    const char* label;
    int8_t rule;
    uint8_t facing;
    int16_t ax, dx, distance;
    uint8_t direction, down_kind;
  };
  const row rows[] = {
      {"rule 0 keeps the facing", 0, 1, 10, 50, 0, 1, 7},
      {"rule 1 turns it", 1, 1, 10, 50, 0, 0, 7},
      {"rule 2 xors the facing", 2, 0, 10, 50, 0, 2, 7},
      {"rule 3 toward the attacker's side", 3, 0, 50, 10, 0, 1, 7},
      {"rule 3 equal x pushes toward larger x", 3, 0, 30, 30, 0, 1, 7},
      {"rule 3 attacker left", 3, 1, 10, 50, 0, 0, 7},
      {"rule 4 far away: class 5", 4, 0, 10, 50, 25, 1, 5},
      {"rule 4 at 24 keeps the class", 4, 0, 50, 10, 24, 0, 7},
      {"negative rule away from the attacker", -1, 0, 10, 50, 0, 1, 7},
      {"negative rule equal x", -3, 0, 40, 40, 0, 1, 7},
      {"negative rule attacker right", -1, 1, 50, 10, 0, 0, 7},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    fresh();
    ATCK_BOX b = quiet_box();
    b.knock_dir = r.rule;
    PLW* d = hit_by(b);
    PLW* a = p1();
    a->wk.facing = r.facing;
    a->wk.x_int = r.ax;
    a->distance = r.distance;
    d->wk.x_int = r.dx;
    // Start values no rule here produces, so an unchanged class reads 7 and a direction that was
    // never written shows as 9.
    d->down_kind = 7;
    d->push_direction = 9;
    shock_set(a, d);
    EXPECT_EQ(d->push_direction, r.direction);
    EXPECT_EQ(d->down_kind, r.down_kind);
  }
}

TEST(shock, hook_8_hands_both_players_to_the_rule_module) {
  session s;
  fresh();
  ATCK_BOX b = quiet_box();
  // Rule 1 would write a direction of its own, so the 9 surviving below proves that the hook
  // replaces the built-in rule instead of running beside it.
  b.knock_dir = 1;
  PLW* d = hit_by(b);
  d->push_direction = 9;
  port_rule_hook_on[8] = 1;
  shock_set(p1(), d);
  EXPECT_STREQ(events.text, "hook:8");
  EXPECT_EQ(rules_slots[0], static_cast<uint64_t>(port_addr(p1())));
  EXPECT_EQ(rules_slots[1], static_cast<uint64_t>(port_addr(d)));
  EXPECT_EQ(d->push_direction, 9);
}

TEST(shock, knockback_speeds_from_the_class_rows) {
  session s;
  fresh();
  PLW* w = p2();
  // The tables are shared globals. The parts overwritten here are saved first and put back at the
  // end, or later tests would read these made-up rows.
  uint8_t saved_bound[4];
  int32_t saved_vector[8];
  memcpy(saved_bound, &dm_bound_tbl[6], 4);
  memcpy(saved_vector, &dm_vector_tbl[4 * 140], sizeof saved_vector);
  // The bound table is indexed by class * 2 + variant, so class 3 uses entries 6 and 7. Each entry
  // names a row of four values in the vector table, so row 140 starts at element 560.
  dm_bound_tbl[6] = 140;  // class 3, variant 0
  dm_bound_tbl[7] = 141;  // class 3, variant 1
  // Each row holds x speed, x acceleration, y speed and y acceleration, in that order.
  const int32_t rows[8] = {0x30000, -0x800, 0x50000, -0x6000, 0x10000, 0, -0x20000, 0x100};
  memcpy(&dm_vector_tbl[4 * 140], rows, sizeof rows);
  w->down_kind = 3;
  w->push_direction = 1;
  dm_rate_set(w, 0);
  EXPECT_EQ(w->wk.speed_x, 0x30000);
  EXPECT_EQ(w->wk.accel_x, -0x800);
  EXPECT_EQ(w->wk.speed_y, 0x50000);
  EXPECT_EQ(w->wk.accel_y, -0x6000);
  w->push_direction = 0;
  dm_rate_set(w, 1);
  // Direction 0 negates the x pair only: 0x10000 becomes -0x10000, while the y speed keeps the
  // table's sign.
  EXPECT_EQ(w->wk.speed_x, -0x10000);
  EXPECT_EQ(w->wk.accel_x, 0);
  EXPECT_EQ(w->wk.speed_y, -0x20000);
  EXPECT_EQ(w->wk.accel_y, 0x100);

  // A row past the vector records and a class past the bound table are refused, speeds kept.
  dm_bound_tbl[6] = 145;
  // The refusal counter is cumulative, so the test compares it with its value just before the
  // call.
  uint32_t rows_before = hole_calls("dm_vector_tbl[145]");
  dm_rate_set(w, 0);
  EXPECT_EQ(hole_calls("dm_vector_tbl[145]"), rows_before + 1);
  EXPECT_EQ(w->wk.speed_x, -0x10000);
  // Class 152 with variant 0 gives index 152 * 2 = 304, the number in the refusal's name.
  w->down_kind = 152;
  uint32_t class_before = hole_calls("dm_bound_tbl[304]");
  dm_rate_set(w, 0);
  EXPECT_EQ(hole_calls("dm_bound_tbl[304]"), class_before + 1);
  EXPECT_EQ(w->wk.speed_y, -0x20000);
  memcpy(&dm_bound_tbl[6], saved_bound, 4);
  memcpy(&dm_vector_tbl[4 * 140], saved_vector, sizeof saved_vector);
}

TEST(shock, hit_mark_takes_the_closest_touched_box) {
  session s;
  // The smallest distance wins and a tie goes to the later box: 10 10 30 picks box 1, 10 12 10
  // picks box 2. A distance of -1 means untouched and must not count as the smallest, so three of
  // them tie and leave box 2.
  struct row {
    const char* label;
    int16_t c0, c1, c2;
    int k;
  };
  const row rows[] = {
      {"10 10 30: box 1", 10, 10, 30, 1},
      {"10 12 10: box 2", 10, 12, 10, 2},
      {"5 9 30: box 0", 5, 9, 30, 0},
      {"untouched boxes are the farthest", 40, -1, -1, 0},
      {"only box 1", -1, 8, -1, 1},
      {"none touched: box 2", -1, -1, -1, 2},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    fresh();
    PLW* d = hit_by(quiet_box());
    d->hit_choice[0] = r.c0;
    d->hit_choice[1] = r.c1;
    d->hit_choice[2] = r.c2;
    for (int k = 0; k < 3; k++) {
      // attack x, attack y, hurt x, hurt y
      d->contact_box[k][0] = static_cast<int16_t>(100 * k + 11);
      d->contact_box[k][1] = static_cast<int16_t>(100 * k + 22);
      d->contact_box[k][2] = static_cast<int16_t>(100 * k + 33);
      d->contact_box[k][3] = static_cast<int16_t>(100 * k + 44);
    }
    d->clear_440 = 2;
    hit_mark_set(d);
    int base = 100 * r.k;
    // The chosen record is reordered on the way: the box stores both attack values first, the
    // centre stores both x values first.
    EXPECT_EQ(d->contact_centre[0], base + 11);
    EXPECT_EQ(d->contact_centre[1], base + 33);
    EXPECT_EQ(d->contact_centre[2], base + 22);
    EXPECT_EQ(d->contact_centre[3], base + 44);
    EXPECT_EQ(d->mark_x, base + 22);  // 33 + (11 - 33) / 2
    EXPECT_EQ(d->mark_y, base + 33);  // 44 + (22 - 44) / 2
    EXPECT_EQ(d->clear_440, 3);
  }
}

TEST(shock, mark_midpoint_halves_truncate_toward_zero) {
  session s;
  fresh();
  PLW* d = hit_by(quiet_box());
  // Odd differences of both signs fix the rounding. A right shift would turn -5 into -3 and give
  // 12 and -5 instead of 13 and -4, and halving the sum of the x values would give 12.
  d->contact_centre[0] = 10;  // attack x
  d->contact_centre[1] = 15;  // hurt x: 15 + (-5 / 2) = 13
  d->contact_centre[2] = -7;  // attack y
  d->contact_centre[3] = -2;  // hurt y: -2 + (-5 / 2) = -4
  hit_mark_sub(d);
  EXPECT_EQ(d->mark_x, 13);
  EXPECT_EQ(d->mark_y, -4);
  d->contact_centre[0] = 16;  // 15 + 1 / 2 = 15
  d->contact_centre[2] = 1;   // -2 + 3 / 2 = -1
  hit_mark_sub(d);
  EXPECT_EQ(d->mark_x, 15);
  EXPECT_EQ(d->mark_y, -1);
}

TEST(shock, hit_mark_shakes_the_screen_within_the_table) {
  session s;
  fresh();
  ATCK_BOX b = quiet_box();
  b.shake = 3;
  PLW* d = hit_by(b);
  int8_t saved = shake_time_tbl[3];
  shake_time_tbl[3] = -6;
  // A leftover value that the shake must clear.
  scroll_work[77] = 9;
  hit_mark_sub(d);
  EXPECT_EQ(scroll_work[76], 3);
  EXPECT_EQ(scroll_work[77], 0);
  // The table's signed byte has to arrive sign-extended in both 16-bit fields; copied as unsigned
  // it would read 250.
  EXPECT_EQ(s16_at(scroll_work, 88), -6);
  EXPECT_EQ(s16_at(scroll_work, 90), -6);
  shake_time_tbl[3] = saved;

  // Index 48 lies past the table. The request must be refused before anything is written, which
  // the 255 set below would reveal.
  box.shake = 48;
  scroll_work[76] = 255;
  uint32_t before = hole_calls("shake_time_tbl[48]");
  hit_mark_sub(d);
  EXPECT_EQ(hole_calls("shake_time_tbl[48]"), before + 1);
  EXPECT_EQ(scroll_work[76], 255);
}

TEST(shock, hit_mark_effects_and_sounds) {
  session s;
  // A negative hit_kind means guarded. The box's sound number matters for clean hits only: a guard
  // logs s45 even with -1. A negative spark drops the flash but not the guard sound, and a crushed
  // guard replaces both with its own effect.
  struct row {
    const char* label;
    int8_t hit_kind;
    uint8_t crushed;
    int8_t spark, sound;
    const char* log;
  };
  const row rows[] = {
      {"clean hit: spark, then the hit sound", 3, 0, 0, 1, "ef_hit_set v54@1 s1/1"},
      {"clean hit without spark or sound", 3, 0, -1, -1, ""},
      {"guarded: flash and guard sound", -1, 0, 2, 1, "ef_guard_set v54@1 s45/1"},
      {"guarded with a negative spark still sounds", -1, 0, -1, -1, "v54@1 s45/1"},
      {"guard crushed: the crush effect alone", -1, 1, 2, 1, "ef_gcrush_set"},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    fresh();
    ATCK_BOX b = quiet_box();
    b.spark = r.spark;
    b.hit_sound = r.sound;
    PLW* d = hit_by(b);
    hit_keeper[1] = port_addr(&box);
    d->hit_kind = r.hit_kind;
    d->crush_417 = r.crushed;
    hit_mark_sub(d);
    EXPECT_STREQ(events.text, r.log);
  }
}

TEST(shock, hit_sound_table_by_number) {
  session s;
  fresh();
  pl_hit_tbl_sd(p1(), -1);
  EXPECT_STREQ(events.text, "");
  // The number is a table index and not always the sound code: 5 gives s6 with a voice entry
  // before it, 22 gives s22 alone. A negative number plays nothing.
  pl_hit_tbl_sd(p1(), 5);
  EXPECT_STREQ(events.text, "v54 s6/0");
  events.clear();
  pl_hit_tbl_sd(p1(), 22);
  EXPECT_STREQ(events.text, "s22/0");
}

TEST(shock, rumble_requests_by_mode_and_priority) {
  session s;
  // The record is the pad's own, except in network play, where the user's pad 1 lands on record 0.
  // A lower or equal pattern number replaces the running one: 2 replaces 5, but 5 leaves 2 running
  // with its timer at 7. An accepted request stores timer -1. Option and pause pads are bit masks
  // by pad: option 1 leaves pad 1 off, and pause pads 2 admits it.
  struct row {
    const char* label;
    uint8_t mode, user, paused, pause_pads, train, option;
    int32_t pad, running_pattern, pattern;
    int record;
    int32_t timer, stored;
  };
  const row rows[] = {
      {"arcade", 0, 0, 0, 0, 0, 3, 1, 0, 3, 1, -1, 3},
      {"rumble off for that pad", 0, 0, 0, 0, 0, 1, 1, 0, 3, 1, 0, 0},
      {"replay: nothing", 7, 0, 0, 0, 0, 3, 0, 0, 5, 0, 0, 0},
      {"network: the user's pad on record 0", 5, 1, 0, 0, 0, 3, 1, 0, 4, 0, -1, 4},
      {"network: another pad", 5, 1, 0, 0, 0, 3, 0, 0, 4, 0, 0, 0},
      {"training, not paused: nothing", 3, 0, 0, 0, 0, 3, 0, 0, 2, 0, 0, 0},
      {"training paused", 3, 0, 1, 0, 0, 3, 0, 0, 2, 0, -1, 2},
      {"training, pad bit of the pause record", 3, 0, 0, 2, 0, 3, 1, 0, 2, 1, -1, 2},
      {"training, display 4", 3, 0, 0, 0, 4, 3, 0, 0, 2, 0, -1, 2},
      {"5 while 2 runs is dropped", 0, 0, 0, 0, 0, 3, 0, 2, 5, 0, 7, 2},
      {"2 while 5 runs replaces it", 0, 0, 0, 0, 0, 3, 0, 5, 2, 0, -1, 2},
      {"equal pattern restarts", 0, 0, 0, 0, 0, 3, 0, 4, 4, 0, -1, 4},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    fresh();
    SYSTEM_WORK* sw = sys_work();
    sw->game_mode = r.mode;
    USER_PL_ID = r.user;
    CS_Pause_Work[0] = r.paused;
    CS_Pause_Work[1] = r.pause_pads;
    CS_Train_Work[2] = r.train;
    CS_Option_Work[7] = r.option;
    Vib_work[0] = {0, 0};
    Vib_work[1] = {0, 0};
    // Timer 7 stands for a rumble under way, so a dropped request leaves 7 and an accepted one
    // shows -1.
    if (r.running_pattern != 0) Vib_work[r.record] = {7, r.running_pattern};
    Vib_req(r.pad, r.pattern);
    EXPECT_EQ(Vib_work[r.record].timer, r.timer);
    EXPECT_EQ(Vib_work[r.record].pattern, r.stored);
    // The other record must stay idle, which catches a request stored under the wrong pad.
    EXPECT_EQ(Vib_work[r.record ^ 1].timer, 0);
  }
  Vib_work[0] = {0, 0};
  Vib_work[1] = {0, 0};
  // There are two records, so pad 2 must be refused without touching either.
  uint32_t before = hole_calls("Vib_work[2]");
  Vib_req(2, 3);
  EXPECT_EQ(hole_calls("Vib_work[2]"), before + 1);
  EXPECT_EQ(Vib_work[0].timer, 0);
  EXPECT_EQ(Vib_work[1].timer, 0);
  // These settings are globals that the rows changed; they go back to zero so that later tests do
  // not inherit a pause or a rumble option.
  CS_Pause_Work[0] = CS_Pause_Work[1] = 0;
  CS_Train_Work[2] = 0;
  CS_Option_Work[7] = 0;
  USER_PL_ID = 0;
}
