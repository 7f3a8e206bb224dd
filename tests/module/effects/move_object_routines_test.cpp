// The named move set-ups, the CPU's reaction delay and the kind objects' position, target, rate
// and animation routines.
#include <stdio.h>

#include "game/effects/move_object_routines.h"
#include "game/player/throw_calls.h"
#include "tests/module/effects/effect_fixture.h"

using namespace effect_test;

namespace {

char log_text[256];

// Appends one entry to the log, with a space before it unless the log is empty: "super" and then
// "catch" read "super catch". The length is taken again after the separator, and the size left
// bounds both writes, so a long log is cut short.
void note(const char* fmt, int32_t a = 0, int32_t b = 0) {
  size_t n = strlen(log_text);
  snprintf(log_text + n, sizeof log_text - n, n == 0 ? "%s" : " %s", "");
  n = strlen(log_text);
  snprintf(log_text + n, sizeof log_text - n, fmt, a, b);
}

int32_t rec_char_set(PLW*, int32_t group, uint32_t n) {
  note("anim %d/%d", group, static_cast<int32_t>(n));
  return 0;
}
void rec_super(PLW*) { note("super"); }
void rec_special(PLW*) { note("special"); }
void rec_voice(PLW*, int32_t id) { note("voice %d", id); }
// The set-ups go on after this null answer: the expected logs show the catch sound following it.
PLW* rec_catch(PLW*) {
  note("catch");
  return nullptr;
}
void rec_catch_sd(PLW*, int32_t kind) { note("catch sound %d", kind); }

// Holds the recorders bound for as long as it lives and clears the log first. One made inside a
// loop starts each round with an empty log, and the destructor unbinds even when a test returns
// early.
struct recorded {
  recorded() {
    log_text[0] = 0;
    port_test::bind(routine_call::pl_char_set, &rec_char_set);
    port_test::bind(routine_call::pl_super_set, &rec_super);
    port_test::bind(routine_call::pl_special_set, &rec_special);
    port_test::bind(routine_call::VorqSnd_pl_vo_Req, &rec_voice);
    port_test::bind(throw_call::ok_catch, &rec_catch);
    port_test::bind(throw_call::pl_catch_sd, &rec_catch_sd);
  }
  ~recorded() {
    port_test::unbind(routine_call::pl_char_set);
    port_test::unbind(routine_call::pl_super_set);
    port_test::unbind(routine_call::pl_special_set);
    port_test::unbind(routine_call::VorqSnd_pl_vo_Req);
    port_test::unbind(throw_call::ok_catch);
    port_test::unbind(throw_call::pl_catch_sd);
  }
};

// An object of player 1 on list 0.
WORK* object_of(PLW* p) {
  // The object takes its character data from the player, so its animations are looked up in the
  // same record.
  WORK* o = Pull_work(nullptr, 0, pull_top);
  o->owner = port_addr(p);
  o->char_data = p->wk.char_data;
  return o;
}

}  // namespace

TEST(move_routines, step_set_ups_store_their_step_and_start_their_animation) {
  struct row {
    void (*set)(PLW*);
    uint16_t special;
    uint16_t want_special;
    uint8_t want_step;
    const char* want_log;
  };
  // The special number going in selects the branch. For frupa_set 13 leads to the super, special 7
  // and step 13, while 4 and 7 lead to special 3. A wanted step of 99 means the set-up leaves the
  // step alone, since 99 is stored beforehand.
  const row rows[] = {
      {morivanda_set, 0, 0, 6, "anim 2/10"},
      {s_morivanda_set, 0, 0, 6, "anim 2/31"},
      {frupa_set, 13, 7, 13, "super catch catch sound 9 voice 19"},
      {frupa_set, 4, 3, 99, "special catch catch sound 9"},
      {frupa_set, 7, 3, 99, "special catch catch sound 9"},
      {r_frupa_set, 2, 7, 99, "super catch catch sound 9 voice 19"},
      {spike_bound_set, 0, 0, 4, "anim 2/9"},
      {spike_bound_set, 3, 3, 8, "anim 2/9"},
  };
  for (const row& r : rows) {
    CASE(r.want_log, r.special);
    PLW* p = fresh_effects();
    recorded held;
    p->strength = 2;
    p->special_no = r.special;
    p->wk.rtn[2] = 99;
    r.set(p);
    EXPECT_EQ(p->wk.rtn[2], r.want_step);
    EXPECT_EQ(p->special_no, r.want_special);
    EXPECT_STREQ(log_text, r.want_log);
    // Of the set-ups listed, s_morivanda_set alone marks the player as attacking.
    EXPECT_EQ(p->attacking, r.set == s_morivanda_set ? 1 : 0);
  }
  PLW* p = fresh_effects();
  recorded held;
  spike_bound_set(p);
  EXPECT_EQ(p->state_416, 1);
  // Speeds carry 16 fraction bits: -98304 is -1.5 across, 655360 is 10 up, and the acceleration of
  // -32768 takes 0.5 off the rise.
  EXPECT_EQ(p->wk.speed_x, -98304);
  EXPECT_EQ(p->wk.speed_y, 655360);
  EXPECT_EQ(p->wk.accel_x, 0);
  EXPECT_EQ(p->wk.accel_y, -32768);
}

TEST(move_routines, the_cpu_reaction_delay_adds_a_random_correction_and_stops_at_0) {
  struct row {
    uint8_t level;
    int16_t base, adjust, want;
  };
  // The delay is base plus adjustment, held at 0 from below: 2 - 5 gives 0, 10 + 3 gives 13. A
  // base of -1 is stored as 0xFFFF and must still count as negative. Level 31 is the last one the
  // table has.
  const row rows[] = {{0, 2, -5, 0}, {31, 10, 3, 13}, {5, -1, 0, 0}, {7, 200, -50, 150}};
  for (const row& r : rows) {
    CASE("level", r.level);
    PLW* p = fresh_effects();
    p->cpu_difficulty = r.level;
    p->cpu_timer = 77;
    em_hansya__2098[r.level] = static_cast<uint16_t>(r.base);
    // The correction is picked at random, so all entries get the same value to make the result
    // certain.
    for (int16_t& a : em_nando_adj__2097) a = r.adjust;
    hansya_set(p);
    EXPECT_EQ(p->cpu_timer, r.want);
  }
  // A level past the table is a hole and leaves the delay.
  PLW* p = fresh_effects();
  p->cpu_difficulty = 32;
  p->cpu_timer = 77;
  port_holes_reset();
  hansya_set(p);
  EXPECT_EQ(p->cpu_timer, 77);
  EXPECT_EQ(flow_test::hole_calls("em_hansya__2098[32]"), 1u);
}

TEST(object_routines, ty01_offset_mirrors_by_the_objects_own_facing) {
  for (uint8_t facing = 0; facing <= 1; facing++) {
    CASE("object facing", facing);
    PLW* p = fresh_effects();
    // The player faces the other way from the object, so mirroring by the wrong one would give the
    // wrong side.
    p->wk.facing = static_cast<uint8_t>(facing ^ 1);
    p->wk.x = (40 << 16) | 0x1234;
    p->wk.y = (-20 * 65536) | 0x0800;
    p->wk.z = 0x30000;
    p->wk.frame_b2 = 6;
    // Offsets are stored as x, y pairs, so frame 6 reads entries 12 and 13.
    ty01_pos_tbl__110[12] = 7;
    ty01_pos_tbl__110[13] = 9;
    WORK* o = object_of(p);
    o->facing = facing;
    ty01_ofst_sub(o);
    // Facing 1 subtracts the x offset, 40 - 7 = 33, and facing 0 adds it, 47. The y offset is
    // never mirrored: -20 + 9 = -11.
    EXPECT_EQ(o->x_int, facing != 0 ? 33 : 47);
    EXPECT_EQ(o->y_int, -11);
    EXPECT_EQ(o->x_frac, 0x1234);
    EXPECT_EQ(o->y_frac, 0x0800);
    EXPECT_EQ(o->z, 0x30000);
  }
  PLW* p = fresh_effects();
  p->wk.frame_b2 = 8;
  WORK* o = object_of(p);
  o->x = 5;
  port_holes_reset();
  ty01_ofst_sub(o);
  EXPECT_EQ(o->x, 5);
  EXPECT_EQ(flow_test::hole_calls("ty01_pos_tbl__110[8]"), 1u);
}

TEST(object_routines, type02_target_mirrors_by_the_players_facing_and_scales_the_record) {
  struct row {
    uint8_t facing;
    float scale;
    int32_t selector;
    int16_t want_x, want_y;
  };
  const row rows[] = {{1, 1.0f, 2, -60 - 10, 30 - 4}, {0, 1.0f, 2, -60 + 10, 30 - 4}, {0, 1.5f, 2, -60 + 15, 30 - 6}};
  for (const row& r : rows) {
    CASE("scale", static_cast<int32_t>(r.scale * 10));
    PLW* p = fresh_effects(20);
    p->wk.facing = r.facing;
    p->wk.y_int = 30;
    p->wk.scale_x = p->wk.scale_y = r.scale;
    // The record is the character id plus the selector, 20 + 2 = 22, with two values to a record.
    pls2902_offset[2 * 22] = 10;
    pls2902_offset[2 * 22 + 1] = -4;
    WORK* o = object_of(p);
    // The answer is the record's y offset before scaling: it stays -4 at scale 1.5, although the
    // target moves by -6.
    EXPECT_EQ(type02_target_set(o, p, r.selector), -4);
    EXPECT_EQ(o->timer0, r.want_x);
    EXPECT_EQ(o->timer1, r.want_y);
  }
  // A selector leading past the 96 records, or before the first, answers 0 and changes nothing.
  const int32_t bad[] = {76, -21};
  for (int32_t s : bad) {
    CASE("selector", s);
    PLW* p = fresh_effects(20);
    WORK* o = object_of(p);
    o->timer0 = 3;
    port_holes_reset();
    EXPECT_EQ(type02_target_set(o, p, s), 0);
    EXPECT_EQ(o->timer0, 3);
    char hole[40];
    snprintf(hole, sizeof hole, "pls2902_offset[%d]", 20 + s);
    EXPECT_EQ(flow_test::hole_calls(hole), 1u);
  }
}

TEST(object_routines, type03_steps_until_the_owners_animation_ends_then_starts_the_one_two_on) {
  PLW* p = fresh_effects();
  WORK* o = object_of(p);
  ef_char_set(o, obj_anim_table(&p->wk), 0);  // two 2-frame frames, cells 100 and 101
  // All the low flag bits are set without the top one, which shows that 0x80 alone marks the end
  // of the animation.
  p->wk.frame_flags = 0x7F;
  type03_mv00(o);
  type03_mv00(o);
  EXPECT_EQ(o->ss_char, 101);
  EXPECT_EQ(o->rtn[0], 0);
  p->wk.frame_flags = 0x80;
  type03_mv00(o);
  EXPECT_EQ(o->rtn[0], 1);
  // The object started with animation 0, so two on is 2.
  EXPECT_EQ(o->kind[2], 2);
  EXPECT_EQ(o->ss_char, 120);  // animation 2
  type03_mv01(o);
  EXPECT_EQ(o->ss_char, 121);
  // An owner whose character record leads nowhere starts nothing.
  p->wk.char_data = 0xF0000000u;
  port_holes_reset();
  // The end flag is still set, so this call does try to start the next animation; kind[2] would
  // become 4 if the lookup went through.
  type03_mv00(o);
  EXPECT_EQ(o->kind[2], 2);
  EXPECT_EQ(o->rtn[0], 1);
}

namespace {

// A character data record whose block +24 leads to 48 offsets (block +16) by opponent; the
// opponent id 5's records are {dx = 10 n + 1, dy = -n} by frame byte n.
alignas(16) uint8_t pos_image[1024];
alignas(4) uint8_t owner_frame[20];

// Builds the chain the routine walks: character data +24 holds the address of the block, the block
// +16 an offset to the table of offsets, the opponent's entry there an offset to its records, and
// the frame byte picks the record. All but the first are relative to the block.
void make_positions(PLW* p, uint8_t n) {
  memset(pos_image, 0, sizeof pos_image);
  uint32_t block = port_addr(pos_image + 64);
  memcpy(pos_image + 24, &block, 4);
  uint32_t header = 32;
  memcpy(pos_image + 64 + 16, &header, 4);
  // The records follow straight after the 48 offsets, at 32 + 192 = 224.
  uint32_t records = 32 + 4 * 48;
  memcpy(pos_image + 64 + 32 + 4 * 5, &records, 4);
  for (int16_t i = 0; i < 8; i++) {
    int16_t rec[2] = {static_cast<int16_t>(10 * i + 1), static_cast<int16_t>(-i)};
    // Records are 8 bytes apart, but only the first 4 bytes are filled, with dx and dy. Record 3
    // is {31, -3}.
    memcpy(pos_image + 64 + records + 8 * i, rec, 4);
  }
  memset(owner_frame, 0, sizeof owner_frame);
  owner_frame[16] = n;
  p->wk.char_data = port_addr(pos_image);
  p->wk.frame = port_addr(owner_frame);
}

}  // namespace

TEST(object_routines, type05_position_follows_the_opponent_and_mirrors_by_its_facing) {
  for (uint8_t facing = 0; facing <= 1; facing++) {
    CASE("opponent facing", facing);
    PLW* p = fresh_effects();
    PLW* e = &player_work[1];
    e->wk.char_id = 5;
    e->wk.facing = facing;
    e->wk.y_int = 12;
    make_positions(p, 3);
    WORK* o = object_of(p);
    o->speed_x = 5 << 16;  // +146 = 5
    o->speed_y = 2 << 16;  // +150 = 2
    type05_pos_set(o);
    EXPECT_EQ(o->facing, facing);
    // The object's own 5 and the record's 31 make 36, which is subtracted from the opponent's x of
    // 60 for facing 1 and added for facing 0.
    EXPECT_EQ(o->x_int, facing != 0 ? 60 - 36 : 60 + 36);
    EXPECT_EQ(o->y_int, 2 + 12 - 3);
  }
  // Each address or index that leaves its table or memory is one hole and changes nothing.
  struct fault {
    const char* hole;
    void (*spoil)(PLW* p, PLW* e);
  };
  // Each case breaks one link of the chain and leaves the others whole, so the hole's name shows
  // which check caught it.
  const fault faults[] = {
      {"type05_pos_set: character data[0]", [](PLW* p, PLW*) { p->wk.char_data = 0xFFFFFFF0u; }},
      {"type05_pos_set: position block[0]", [](PLW*, PLW*) {
         uint32_t far = 0xFFFFFF00u;
         memcpy(pos_image + 24, &far, 4);
       }},
      {"type05_pos_set: opponent offsets[48]", [](PLW*, PLW* e) { e->wk.char_id = 48; }},
      {"type05_pos_set: position record[3]", [](PLW*, PLW*) {
         // Added to the block's address in 32 bits, this offset would wrap to 16 bytes before the
         // block, yet it must count as outside memory.
         uint32_t far = 0xFFFFFFF0u;
         memcpy(pos_image + 64 + 32 + 4 * 5, &far, 4);
       }},
      {"type05_pos_set: frame[-268435456]", [](PLW* p, PLW*) { p->wk.frame = 0xF0000000u; }},
      {"type05_pos_set: opponent", [](PLW* p, PLW*) { p->opponent = 0xFFFFFF00u; }},
  };
  for (const fault& f : faults) {
    CASE(f.hole, 0);
    PLW* p = fresh_effects();
    PLW* e = &player_work[1];
    e->wk.char_id = 5;
    make_positions(p, 3);
    // Spoiling comes after make_positions, which rewrites the image and the player's pointers and
    // would undo it.
    f.spoil(p, e);
    WORK* o = object_of(p);
    o->x_int = 9;
    port_holes_reset();
    type05_pos_set(o);
    EXPECT_EQ(o->x_int, 9);
    EXPECT_EQ(flow_test::hole_calls(f.hole), 1u);
  }
}

TEST(object_routines, type05_rates_take_a_random_record_in_their_order) {
  // Entry values spell out their place, record times 100 plus field: entry 6 holds 102, record 1
  // and field 2.
  for (uint32_t i = 0; i < 16; i++) type05_rate_tbl__254[i] = static_cast<int32_t>(100 * (i / 4) + i % 4);
  for (int32_t n = 0; n < 8; n++) {
    CASE("draw", n);
    rnd_seed seed;
    uint32_t r = Rnd() & 3;
    // The seed is put back after the look ahead so that type05_rate_set draws the same number.
    seed.back();
    WORK o{};
    type05_rate_set(&o);
    // The fields of a record go to x speed, x acceleration, y speed and y acceleration in that
    // order; exchanging two would show in the last digit.
    EXPECT_EQ(o.speed_x, static_cast<int32_t>(100 * r));
    EXPECT_EQ(o.accel_x, static_cast<int32_t>(100 * r + 1));
    EXPECT_EQ(o.speed_y, static_cast<int32_t>(100 * r + 2));
    EXPECT_EQ(o.accel_y, static_cast<int32_t>(100 * r + 3));
  }
}
