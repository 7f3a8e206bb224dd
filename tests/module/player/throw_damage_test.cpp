// Throw damage and release: the victim placed from the thrower's catch positions with its caught
// pose, the throw's hits with and without a damage level, knock-outs, and the releases into a
// reaction or onto the floor.
#include <stddef.h>
#include <string.h>

#include "data_symbols.h"
#include "game/player/damage_calls.h"
#include "game/player/down_steps.h"
#include "game/player/hit_aftermath.h"
#include "game/player/hit_boxes.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/play_steps_fixture.h"

using namespace play_test;

namespace {

// The thrower's catch positions: [B+16] names the table of one offset per victim character.
struct catch_block {
  uint32_t head[5];
  uint32_t table[48];
  uint8_t records[2][8];
};
struct thrower_data {
  CHAR_DATA record;
  catch_block block;
  CHAR_FRAME frame;  // byte 16 selects the record
  ATCK_BOX hits[3];
};
// The victim's animations: every animation of both groups starts at the three caught poses.
struct victim_data {
  CHAR_DATA record;
  int32_t groups[2];
  int32_t anims[28];
  CHAR_FRAME poses[3];
  uint8_t sets[64];
  uint8_t attrs[64];
};
alignas(16) thrower_data td;
alignas(16) victim_data vd;
uint8_t saved_levels[64];

struct log_t {
  int gp = 0, vib = -1, shake = -1, shock = 0;
  uint8_t* keep = nullptr;
} seen_hits;
void rec_gp(PLW*, PLW*, uint8_t* keep) { seen_hits.gp++, seen_hits.keep = keep; }
void rec_vib(int32_t, int32_t pattern) { seen_hits.vib = pattern; }
void rec_shake(int32_t n) { seen_hits.shake = n; }
void rec_shock(PLW*, PLW*) { seen_hits.shock++; }
void rec_hit_sd(PLW*, int32_t) {}

struct hit_session {
  session play;
  hit_session() {
    memcpy(saved_levels, atck_level_tbl, sizeof saved_levels);
    port_test::bind(aftermath::calls.gp_at_checker, &rec_gp);
    port_test::bind(damage_call::calls.Vib_req, &rec_vib);
    port_test::bind(damage_call::calls.shock_set, &rec_shock);
    port_test::bind(damage_call::calls.pl_hit_tbl_sd, &rec_hit_sd);
    port_test::bind(down_call::cam_shake_set, &rec_shake);
  }
  ~hit_session() {
    memcpy(atck_level_tbl, saved_levels, sizeof saved_levels);
    port_test::unbind(aftermath::calls.gp_at_checker);
    port_test::unbind(damage_call::calls.Vib_req);
    port_test::unbind(damage_call::calls.shock_set);
    port_test::unbind(damage_call::calls.pl_hit_tbl_sd);
    port_test::unbind(down_call::cam_shake_set);
  }
};

// Thrower p1 at (100, 20) facing 1 holding p2; record 0: (30, 10), flip 1, relation, pose 1,
// rotation 0x90; record 1: (-8, 4), no flip, pose 2, rotation 0x10.
PLW* set_up() {
  PLW* t = fresh();
  PLW* v = p2();
  memset(&td, 0, sizeof td);
  memset(&vd, 0, sizeof vd);
  td.record.boxes = port_addr(&td.block);
  td.block.head[4] = offsetof(catch_block, table);
  td.block.table[test_char] = offsetof(catch_block, records);
  const uint8_t r0[8] = {30, 0, 10, 0, 1, 1, 1, 0x90};
  const uint8_t r1[8] = {0xF8, 0xFF, 4, 0, 0, 0, 2, 0x10};
  memcpy(td.block.records[0], r0, 8);
  memcpy(td.block.records[1], r1, 8);
  t->wk.char_data = port_addr(&td.record);
  t->wk.frame = port_addr(&td.frame);
  t->box_tables[atck_box_table] = port_addr(td.hits);
  vd.record.anim = port_addr(&vd.record);
  vd.groups[0] = vd.groups[1] = offsetof(victim_data, anims);
  for (int32_t& a : vd.anims) a = offsetof(victim_data, poses);
  for (int i = 0; i < 3; i++) {
    vd.poses[i].time = static_cast<uint8_t>(10 + i);
    vd.poses[i].flags = char_frame_hold;
    vd.poses[i].shift = static_cast<int8_t>(i);
    vd.poses[i].marker = static_cast<uint8_t>(20 + i);
    vd.poses[i].b4 = static_cast<int16_t>(300 + i);
    vd.poses[i].event = char_frame_no_event;
    vd.poses[i].box_set = static_cast<uint8_t>(i + 1);
    vd.poses[i].attr = static_cast<uint8_t>(i + 2);
    vd.poses[i].b14 = static_cast<uint8_t>(40 + i);
  }
  v->wk.char_data = port_addr(&vd.record);
  v->anim_groups = port_addr(vd.groups);
  v->box_sets = port_addr(vd.sets);
  v->frame_attrs = port_addr(vd.attrs);
  t->wk.x_int = 100;
  t->wk.y_int = 20;
  t->wk.facing = 1;
  v->wk.x_int = 300;
  v->wk.y_int = 0;
  v->wk.facing = 1;
  t->move_priority = 1;
  v->move_priority = -1;
  pl_routine_set(t, 2, 3, 0);
  pl_routine_set(v, 3, 0, 1);
  v->vitality = v->vitality_max = 14400;
  seen_hits = log_t{};
  return t;
}

// Throw record n: damage level, reaction, attack class.
ATCK_BOX& hit(int n, uint8_t level, uint8_t reaction, uint8_t kind) {
  ATCK_BOX& b = td.hits[n];
  b.level = level;
  b.reaction = reaction;
  b.kind = kind;
  b.hit_sound = -1;
  b.shake = -1;
  return b;
}

bool routine_is(const PLW* p, uint8_t r, uint8_t m, uint8_t s) {
  return p->wk.phase == 1 && p->wk.rtn[0] == r && p->wk.rtn[1] == m && p->wk.rtn[2] == s;
}

}  // namespace

TEST(throw_damage, catch_positions_place_the_victim_or_the_thrower) {
  hit_session held;
  PLW* t = set_up();
  PLW* v = p2();
  catch_hosei0(t);
  EXPECT_EQ(v->wk.x_int, 70);  // the offset mirrored by the thrower's facing
  EXPECT_EQ(v->wk.y_int, 30);
  EXPECT_EQ(v->wk.facing, 0);  // flip 1 against facing 1
  EXPECT_EQ(v->zero_896, static_cast<int16_t>(0x9000));
  EXPECT_EQ(v->wk.roll, 0x8000);  // only the sign of the rotation
  EXPECT_EQ(v->throw_relation, 1);
  // The caught pose: frame 1 of the pose block with its copies.
  EXPECT_EQ(v->wk.frame, port_addr(&vd.poses[1]));
  EXPECT_EQ(v->anim_no, 1u);
  EXPECT_EQ(v->anim_group, 1);
  EXPECT_EQ(v->box_set, port_addr(vd.sets) + 8 * 2);
  EXPECT_EQ(v->frame_attr, port_addr(vd.attrs) + 4 * 3);
  EXPECT_TRUE(v->wk.frame_b2 == 1 && v->wk.frame_b3 == 21 && v->wk.frame_timer == 11 &&
              v->wk.frame_flags == char_frame_hold && v->wk.ss_char == 301 && v->wk.frame_b14 == 41);
  EXPECT_EQ(t->wk.x_int, 100);
  // Byte 16 of the thrower's frame picks record 1; catch_hosei1 moves the thrower, not the victim.
  td.frame.b15[1] = 1;
  v->wk.x_int = 200;
  v->wk.y_int = 50;
  catch_hosei1(t);
  EXPECT_EQ(t->wk.x_int, 192);  // 200 + (-8), facing 1 keeps the sign
  EXPECT_EQ(t->wk.y_int, 46);
  EXPECT_TRUE(v->wk.x_int == 200 && v->wk.y_int == 50);
  EXPECT_EQ(v->wk.facing, 1);
  EXPECT_EQ(v->wk.roll, 0);
  EXPECT_EQ(v->throw_relation, 0);
  EXPECT_EQ(v->anim_no, 2u);
  t->wk.facing = 0;
  catch_hosei1(t);
  EXPECT_EQ(t->wk.x_int, 208);
  // catch_hosei4 turns and poses only, with the whole rotation word.
  td.frame.b15[1] = 0;
  t->wk.facing = 1;
  catch_hosei4(t);
  EXPECT_TRUE(v->wk.x_int == 200 && v->wk.y_int == 50 && t->wk.x_int == 208);
  EXPECT_EQ(v->wk.roll, 0x9000);
  EXPECT_EQ(v->anim_no, 1u);
}

TEST(throw_damage, no_held_victim_or_no_entry_moves_nothing) {
  hit_session held;
  PLW* t = set_up();
  PLW* v = p2();
  t->move_priority = 0;
  catch_hosei0(t);
  catch_hosei4(t);
  EXPECT_TRUE(v->wk.x_int == 300 && v->wk.facing == 1 && v->anim_no == 0);
  // A victim character past the table's 48 entries reads no entry: reported, nothing moves.
  t->move_priority = 1;
  v->wk.char_id = 48;
  uint32_t holes = hole_calls("catch_hosei: victim character above 0x2f");
  catch_hosei0(t);
  catch_hosei1(t);
  EXPECT_EQ(hole_calls("catch_hosei: victim character above 0x2f"), holes + 2);
  EXPECT_TRUE(v->wk.x_int == 300 && t->wk.x_int == 100 && v->wk.facing == 1 && v->anim_no == 0);
  // An entry that leads outside module memory is refused the same way.
  v->wk.char_id = test_char;
  td.block.table[test_char] = 0x7FFFFFF0;
  catch_hosei0(t);
  EXPECT_TRUE(v->wk.x_int == 300 && v->anim_no == 0);
}

TEST(throw_damage, throw_hits_count_by_their_damage_level) {
  hit_session held;
  struct row {
    const char* what;
    int32_t (*calc)(PLW*, int32_t);
    uint8_t level;
    int combo, gp, vib;
  };
  const row rows[] = {
      {"catch_dm_calc", catch_dm_calc, 1, 1, 1, 4},
      {"catch_dm_calc, level 0", catch_dm_calc, 0, 0, 0, -1},
      {"catch_dm_calc2", catch_dm_calc2, 1, 0, 0, 4},
      {"catch_dm_calc3", catch_dm_calc3, 1, 1, 1, 4},
      {"catch_dm_calc3, level 0", catch_dm_calc3, 0, 0, 0, -1},
  };
  for (const row& r : rows) {
    CASE(r.what, 0);
    PLW* t = set_up();
    PLW* v = p2();
    atck_level_tbl[0] = 10;
    atck_level_tbl[32] = 10;
    hit(1, r.level, 12, 1).shake = 3;
    v->reaction_402[0] = 1;
    EXPECT_EQ(r.calc(t, 1), 0);
    EXPECT_TRUE(v->vitality < 14400 && v->vitality > 0);  // damage in every case
    EXPECT_EQ(v->hit_kind, 12);
    EXPECT_EQ(v->zero_920, port_addr(&td.hits[1]));
    EXPECT_EQ(v->hit_by, port_addr(t));
    EXPECT_EQ(seen_hits.shake, 3);
    EXPECT_EQ(v->reaction_388, r.combo);
    EXPECT_EQ(seen_hits.gp, r.gp);
    if (r.gp != 0) EXPECT_TRUE(seen_hits.keep == keep_pw);
    EXPECT_EQ(seen_hits.vib, r.vib);
    EXPECT_EQ(v->reaction_402[0], r.level != 0 ? 0 : 1);
  }
}

TEST(throw_damage, a_knock_out_leaves_vitality_minus_one_and_ends_the_throw) {
  hit_session held;
  PLW* t = set_up();
  PLW* v = p2();
  atck_level_tbl[32 * 2] = 60;
  hit(2, 2, 5, 2);
  v->vitality = 100;
  EXPECT_EQ(catch_dm_calc(t, 2), 1);
  EXPECT_EQ(v->vitality, -1);
  EXPECT_EQ(v->state_466, 1);
  EXPECT_EQ(v->ko_sequence, 1);  // the knock-out voice was asked for
  EXPECT_EQ(seen_hits.vib, 5);
  // Time over, a decided round or a joining side end the throw without damage.
  for (int k = 0; k < 3; k++) {
    CASE("round state", k);
    t = set_up();
    hit(2, 2, 5, 2);
    SYSTEM_WORK* s = sys_work();
    if (k == 0) s->time_over = 1;
    if (k == 1) s->ko = 1;
    if (k == 2) s->join_hold = 1;
    EXPECT_EQ(catch_dm_calc2(t, 2), 1);
    EXPECT_EQ(p2()->vitality, 14400);
  }
}

TEST(throw_damage, release_into_a_reaction) {
  hit_session held;
  struct row {
    const char* what;
    int16_t vitality;
    uint8_t reaction, kind;
    int8_t end_kind;
    uint8_t b531, b478, b585, b320;
  };
  const row rows[] = {
      {"a crumple that knocks out falls", 100, 33, 1, 34, 7, 0, 0, 0},
      {"a crumple that does not", 14400, 33, 1, 33, 7, 0, 0, 0},
      {"a super release", 14400, 10, 2, 10, 1, 1, 0, 0},
      {"a normal release is invincible", 14400, 10, 0, 10, 7, 0, 1, 1},
  };
  for (const row& r : rows) {
    CASE(r.what, 0);
    PLW* t = set_up();
    PLW* v = p2();
    atck_level_tbl[32] = 60;
    ATCK_BOX& b = hit(1, 1, r.reaction, r.kind);
    b.knock = 2;
    b.knock_class = 3;
    b.b23 = 7;
    b.b28 = 9;
    v->vitality = r.vitality;
    v->escape_block = 1;
    v->wk.facing = 3;
    v->zero_896 = 0x100;
    v->wk.roll = 0x8000;
    catch_out(t, 1);
    EXPECT_TRUE(routine_is(v, 1, 0, 0));
    EXPECT_EQ(v->hit_kind, r.end_kind);
    EXPECT_EQ(v->vitality < 0, r.vitality == 100);
    if (r.vitality == 100) EXPECT_EQ(v->vitality, -1);
    EXPECT_TRUE(v->down_kind == 3 && v->pushback_kind == 2 && v->lying_frames == 9);
    EXPECT_EQ(v->state_531, r.b531);
    EXPECT_EQ(v->escape_block, r.b478);
    EXPECT_EQ(v->state_585, r.b585);
    EXPECT_EQ(v->round_flag, r.b320);
    EXPECT_EQ(v->wk.facing, 1);  // bit 1 cleared
    EXPECT_TRUE(v->zero_896 == 0 && v->wk.roll == 0);
    EXPECT_TRUE(t->move_priority == 0 && v->move_priority == 0);
    EXPECT_EQ(t->draw_lock, 1);
    EXPECT_EQ(seen_hits.shock, 1);
    EXPECT_EQ(v->reaction_388, 1);
    EXPECT_EQ(sys_work()->first_hit, 2);  // player index 1 plus 1
  }
  CASE(nullptr, 0);
  // The first-hit marker is set once; a CPU thrower counts it on the victim.
  PLW* t = set_up();
  t->cpu = 1;
  hit(1, 1, 10, 1);
  catch_out(t, 1);
  EXPECT_EQ(p2()->arcade_state[0], 1);
  t = set_up();
  sys_work()->first_hit = 1;
  t->cpu = 1;
  hit(1, 1, 10, 1);
  catch_out(t, 1);
  EXPECT_TRUE(sys_work()->first_hit == 1 && p2()->arcade_state[0] == 0);
}

TEST(throw_damage, release_onto_the_floor) {
  hit_session held;
  PLW* t = set_up();
  PLW* v = p2();
  atck_level_tbl[32] = 60;
  hit(1, 1, 10, 2).b28 = 5;
  v->airborne = -1;
  t->wk.facing = 0;
  catch_out2(t, 1);
  EXPECT_TRUE(v->wk.phase == 1 && v->wk.rtn[0] == 1 && v->wk.rtn[1] == 1 && v->wk.rtn[2] == 1);
  EXPECT_EQ(v->damage_mode, 7);
  EXPECT_EQ(v->hit_kind, 32);
  EXPECT_EQ(v->wk.timer0, 40);
  EXPECT_TRUE(v->airborne == 0 && v->state_466 == 1 && v->state_399 == 1 && v->lying_frames == 5);
  EXPECT_TRUE(v->state_531 == 1 && v->escape_block == 1);
  EXPECT_EQ(v->push_direction, 0);
  EXPECT_TRUE(v->anim_no == 27 && v->anim_group == 1);
  EXPECT_TRUE(t->move_priority == 0 && v->move_priority == 0 && t->draw_lock == 1);
  EXPECT_TRUE(v->vitality < 14400);
  EXPECT_EQ(seen_hits.vib, 5);
  EXPECT_EQ(seen_hits.shock, 0);
}
