// The round call, fight call and result controllers, the lettering and block pieces read from
// their layout tables, and the timed sign's three phases.
#include <stdint.h>
#include <string.h>

#include "tests/module/demos/presentation/present_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace present_test;

namespace {

// An owner outside the presentation list, with the result code its pieces copy.
PRESENT_WORK* owner_with(uint8_t sub_kind) {
  // List 3 keeps the owner out of the counts taken on present_list, so a creator that makes three
  // pieces gives a count of 3 and not 4.
  PRESENT_WORK* o = present_of(Pull_work(nullptr, 3, pull_end));
  o->sub_kind = sub_kind;
  return o;
}

// Checks the state a creator leaves before the piece's first move: still hidden, phase 0, with
// frame holding the controller frame it appears on and life the one it arrives on. Position, scale
// and goal are left to the callers because each layout table stores them at other offsets.
void expect_piece(const PRESENT_WORK* p, const PRESENT_WORK* owner, uint8_t kind, int32_t part, int16_t appear,
                  int16_t arrive, uint8_t vanish, uint32_t flags) {
  EXPECT_EQ(p->kind, kind);
  EXPECT_EQ(p->part, part);
  EXPECT_EQ(p->model_no, static_cast<int16_t>(part));
  EXPECT_EQ(p->frame, appear);
  EXPECT_EQ(p->life, arrive);
  EXPECT_EQ(p->vanish, vanish);
  EXPECT_EQ(p->draw_flags, flags);
  EXPECT_EQ(p->owner, port_addr(owner));
  EXPECT_EQ(p->shown, 0);
  EXPECT_EQ(p->phase, 0);
  EXPECT_EQ(p->model_set, present_model_set());
  EXPECT_EQ(p->move, port_function_slot("dm09_00_move_0016C440"));
}

}  // namespace

TEST(round_call, controllers_and_the_finishes_without_a_result) {
  struct row {
    const char* what;
    int32_t (*make)();
    uint8_t kind;
  };
  const row rows[] = {{"round call", dm09_round_set, 0}, {"fight call", dm09_fight_set, 2}};
  for (const row& r : rows) {
    CASE(r.what, r.kind);
    flow_test::fresh_game();
    EXPECT_EQ(r.make(), 0);
    PRESENT_WORK* c[2];
    // Asking for one more than expected lets a surplus controller show up as a wrong count.
    ASSERT_EQ(made_at_head(present_list, c, 2), 1);
    EXPECT_EQ(c[0]->kind, r.kind);
    EXPECT_EQ(c[0]->model_set, port_addr(&model_work[0]) + 96);
    EXPECT_EQ(c[0]->phase, 0);
    EXPECT_EQ(c[0]->shown, 0);
  }

  // By finish kind: the special KO and the sound-only finishes make no result controller.
  for (uint8_t finish = 0; finish <= 5; finish++) {
    CASE("finish kind", finish);
    SYSTEM_WORK* s = flow_test::fresh_game();
    s->finish_kind = finish;
    dm09_result_set(0x102);  // the code is kept as its low byte
    // Finishes 0, 2 and 3 leave one controller, while 1, 4 and 5 leave the list empty.
    bool made = finish != 1 && finish != 4 && finish != 5;
    PRESENT_WORK* c[2];
    ASSERT_EQ(made_at_head(present_list, c, 2), made ? 1 : 0);
    if (made) {
      EXPECT_EQ(c[0]->kind, 4);
      // 0x102 has the low byte 0x02, so a 2 here shows that the upper byte was dropped.
      EXPECT_EQ(c[0]->sub_kind, 2);
    }
  }

  // An empty pool is no error.
  flow_test::fresh_game();
  // With no free work left both creators have to return without touching the list.
  leave_free(0);
  dm09_round_set();
  dm09_result_set(0);
  EXPECT_EQ(Work_chain_ctr[present_list], 0);
}

TEST(round_call, lettering_pieces_from_their_label_layouts) {
  struct row {
    const char* what;
    int32_t (*make)(WORK*, int32_t);
    int32_t arg, part;
    uint8_t* table;
    uint8_t kinds[3];
    int16_t appear[3], arrive[3];
    uint8_t vanish[3];
    uint32_t b_target;  // offset of record B's target: B is one triple (36) or two (36 + 12)
    uint32_t c;         // offset of record C
  };
  // The last two rows share one table: dt_etc_set_sub is given the part number itself, dt_etc_set
  // a small number, where 0 has to end up as part 18.
  const row rows[] = {
      {"round", round_etc_set_sub, 7, 7, dm09_round_etc_tbl00, {10, 5, 11}, {35, 60, 35}, {60, 61, 55}, {95, 95, 90}, 36, 48},
      {"judgement", judgement_etc_set_sub, 21, 21, dm09_judgement_etc_tbl00, {10, 5, 13}, {1, 1, 1}, {25, 25, 20},
       {40, 40, 20}, 36, 48},
      {"draw and time over", dt_etc_set_sub, 19, 19, dm09_dt_etc_tbl00, {10, 7, 12}, {20, 30, 15}, {35, 35, 35},
       {90, 90, 90}, 48, 60},
      {"time over by number", dt_etc_set, 0, 18, dm09_dt_etc_tbl00, {10, 7, 12}, {20, 30, 15}, {35, 35, 35},
       {90, 90, 90}, 48, 60},
  };
  const uint32_t flags[3] = {0x1, 0x401, 0x31};
  for (const row& r : rows) {
    CASE(r.what, r.part);
    flow_test::fresh_game();
    // 96 bytes cover the longest layout, where record C starts at 60 and takes 36 bytes.
    number_floats(r.table, 96, 100.0f);
    PRESENT_WORK* o = owner_with(3);
    r.make(work_of(o), r.arg);
    PRESENT_WORK* p[4];
    ASSERT_EQ(made_at_head(present_list, p, 4), 3);
    for (uint32_t i = 0; i < 3; i++)
      expect_piece(p[i], o, r.kinds[i], r.part, r.appear[i], r.arrive[i], r.vanish[i], flags[i]);
    // Record A is three triples: position at 0, scale at 12, goal at 24. Record B therefore starts
    // at 36, and C at 48 or 60 depending on whether B has one triple or two.
    EXPECT_TRUE(same3(p[0]->pos, r.table, 0));
    EXPECT_TRUE(same3(p[0]->scale, r.table, 12));
    EXPECT_TRUE(same3(p[0]->goal, r.table, 24));
    EXPECT_TRUE(same3(p[1]->pos, r.table, 36));
    // With b_target 36 the same triple is both start and goal, so the piece stands still; with 48
    // it travels to a goal of its own.
    EXPECT_TRUE(same3(p[1]->goal, r.table, r.b_target));
    EXPECT_EQ(p[1]->scale[0], 0.0f);
    EXPECT_TRUE(same3(p[2]->pos, r.table, r.c));
    EXPECT_TRUE(same3(p[2]->scale, r.table, r.c + 12));
    EXPECT_TRUE(same3(p[2]->goal, r.table, r.c + 24));
    EXPECT_EQ(p[2]->alpha, 1.0f);
    // The owner carries code 3, so a 0 here shows that the code was not copied.
    EXPECT_EQ(p[0]->sub_kind, 0);  // only the block and KO creators copy the code
  }

  // The pool runs out after the first piece: the rest is left out.
  flow_test::fresh_game();
  PRESENT_WORK* o = owner_with(0);
  // The owner has to be pulled first, or it would take the one work meant for the first piece.
  leave_free(1);
  round_etc_set_sub(work_of(o), 12);
  EXPECT_EQ(Work_chain_ctr[present_list], 1);
}

TEST(round_call, fight_call_pieces) {
  flow_test::fresh_game();
  for (uint32_t i = 0; i < 3; i++) {
    uint8_t* r = dm09_round_common_tbl01 + 36 * i;
    // The floats go in first over the whole record. Part, kind and the two frames then overwrite
    // bytes 0 to 9, which leaves the position at 12 and the goal at 24 as numbered.
    number_floats(r, 36, 10.0f * static_cast<float>(i));
    put<int32_t>(r, 40 + static_cast<int32_t>(i));
    r[4] = static_cast<uint8_t>(5 + i);
    put<int16_t>(r + 6, static_cast<int16_t>(i));
    put<int16_t>(r + 8, static_cast<int16_t>(30 + i));
  }
  PRESENT_WORK* o = owner_with(0);
  fight_common_set(work_of(o));
  PRESENT_WORK* p[4];
  ASSERT_EQ(made_at_head(present_list, p, 4), 3);
  // Vanish frames and flags are not among the values written to the records above, so the creator
  // has to supply them by itself.
  const uint8_t vanish[3] = {20, 15, 25};
  const uint32_t flags[3] = {0x1, 0x401, 0x411};
  for (uint32_t i = 0; i < 3; i++) {
    CASE("piece", i);
    const uint8_t* r = dm09_round_common_tbl01 + 36 * i;
    expect_piece(p[i], o, static_cast<uint8_t>(5 + i), 40 + static_cast<int32_t>(i), static_cast<int16_t>(i),
                 static_cast<int16_t>(30 + i), vanish[i], flags[i]);
    EXPECT_TRUE(same3(p[i]->pos, r, 12));
    EXPECT_TRUE(same3(p[i]->goal, r, 24));
    EXPECT_EQ(p[i]->vanish_style, i == 2 ? 1 : 0);
  }
  // The third piece has vanish style 1, which darkens the colour instead of lowering the alpha, so
  // it needs a full colour to start from.
  EXPECT_EQ(p[2]->colour[0], 1.0f);
  EXPECT_EQ(p[2]->colour[2], 1.0f);
  EXPECT_EQ(p[2]->scale[1], 1.0f);
  EXPECT_EQ(p[2]->scale[2], 0.0f);
}

TEST(round_call, ko_and_draw_blocks_and_lettering) {
  flow_test::fresh_game();
  for (uint32_t i = 0; i < 7; i++) {
    uint8_t* k = dm09_ko_cube_tbl00 + 32 * i;
    // A KO block record is 32 bytes: appear frame at 0, position at 4, arrive frame at 16, goal at
    // 20. The two frames are written after the floats because they overwrite part of them.
    number_floats(k, 32, 200.0f + 10 * i);
    put<int16_t>(k, static_cast<int16_t>(i));
    put<int16_t>(k + 16, static_cast<int16_t>(50 + i));
    uint8_t* d = dm09_dt_cube_tbl00 + 44 * i;
    // A draw block record is 44 bytes, as it has a start scale at 4 before the position at 16; the
    // arrive frame follows at 28 and the goal at 32.
    number_floats(d, 44, 300.0f + 20 * i);
    put<int16_t>(d, static_cast<int16_t>(2 * i));
    put<int16_t>(d + 28, static_cast<int16_t>(60 + i));
  }
  for (uint8_t code = 0; code <= 1; code++) {
    CASE("KO blocks for code", code);
    flow_test::fresh_game();
    PRESENT_WORK* o = owner_with(code);
    dm09_ko_cube_set(work_of(o));
    PRESENT_WORK* p[8];
    ASSERT_EQ(made_at_head(present_list, p, 8), 7);
    for (uint32_t i = 0; i < 7; i++) {
      const uint8_t* k = dm09_ko_cube_tbl00 + 32 * i;
      // The result code picks the vanish frame, 110 for code 0 and 70 for code 1. The lettering of
      // both results uses the same frames, so blocks and letters start to vanish together.
      expect_piece(p[i], o, 7, 20, static_cast<int16_t>(i), static_cast<int16_t>(50 + i), code == 0 ? 110 : 70, 0x1);
      EXPECT_EQ(p[i]->sub_kind, code);
      EXPECT_TRUE(same3(p[i]->pos, k, 4));
      EXPECT_TRUE(same3(p[i]->goal, k, 20));
    }
  }
  flow_test::fresh_game();
  PRESENT_WORK* o = owner_with(2);
  dm09_dt_cube_set(work_of(o));
  PRESENT_WORK* p[8];
  ASSERT_EQ(made_at_head(present_list, p, 8), 7);
  for (uint32_t i = 0; i < 7; i++) {
    CASE("draw block", i);
    const uint8_t* d = dm09_dt_cube_tbl00 + 44 * i;
    // Kind 10 moves its scale and not its position, so the goal at 32 is a target scale and the
    // position at 16 stays fixed. The KO blocks are kind 7, whose goal is a position.
    expect_piece(p[i], o, 10, 20, static_cast<int16_t>(2 * i), static_cast<int16_t>(60 + i), 90, 0x11);
    EXPECT_EQ(p[i]->sub_kind, 2);
    EXPECT_TRUE(same3(p[i]->scale, d, 4));
    EXPECT_TRUE(same3(p[i]->pos, d, 16));
    EXPECT_TRUE(same3(p[i]->goal, d, 32));
  }
}

TEST(round_call, ko_and_double_ko_lettering) {
  flow_test::fresh_game();
  uint8_t* tables[2] = {dm09_ko_etc_tbl00, dm09_ko_etc_tbl01};
  for (uint32_t t = 0; t < 2; t++) {
    for (uint32_t i = 0; i < (t == 0 ? 3u : 2u); i++) {
      uint8_t* r = tables[t] + 36 * i;
      number_floats(r, 36, 500.0f + 100 * t + 10 * i);
      // Table 0 gets parts 0, 1 and 2, table 1 gets 10 and 11, so a part number tells which table
      // a piece was read from.
      put<int32_t>(r, static_cast<int32_t>(10 * t + i));
      r[4] = static_cast<uint8_t>(8 + i);
      put<int16_t>(r + 6, static_cast<int16_t>(3 + i));
      put<int16_t>(r + 20, static_cast<int16_t>(40 + i));
    }
  }
  PRESENT_WORK* o = owner_with(0);
  dm09_ko_etc_set(work_of(o));
  PRESENT_WORK* p[5];
  ASSERT_EQ(made_at_head(present_list, p, 5), 3);
  const uint32_t ko_flags[3] = {0x1, 0x401, 0x11};
  for (uint32_t i = 0; i < 3; i++) {
    CASE("KO letter", i);
    const uint8_t* r = dm09_ko_etc_tbl00 + 36 * i;
    expect_piece(p[i], o, static_cast<uint8_t>(8 + i), static_cast<int32_t>(i), static_cast<int16_t>(3 + i),
                 static_cast<int16_t>(40 + i), 110, ko_flags[i]);
    EXPECT_TRUE(same3(p[i]->pos, r, 8));
    EXPECT_TRUE(same3(p[i]->goal, r, 24));
    EXPECT_EQ(p[i]->scale[0], 1.0f);
    EXPECT_EQ(p[i]->scale[2], 1.0f);
  }

  flow_test::fresh_game();
  o = owner_with(1);
  dm09_dko_etc_set(work_of(o));
  ASSERT_EQ(made_at_head(present_list, p, 5), 4);
  // The double KO's own pair first, then the first two KO letters.
  const int32_t parts[4] = {10, 11, 0, 1};
  // The double KO's own pair starts with no width but full height, while the two borrowed KO
  // letters are set to 0.75 on both axes.
  const float scale_x[4] = {0.0f, 0.0f, 0.75f, 0.75f};
  const uint32_t dko_flags[4] = {0x11, 0x411, 0x11, 0x411};
  for (uint32_t i = 0; i < 4; i++) {
    CASE("double KO letter", i);
    // Pieces 0 and 1 read records 0 and 1 of the second table, pieces 2 and 3 the same records of
    // the first. Piece 3, for example, is part 1, kind 9, appearing at 4 and arriving at 41. The
    // third KO letter is not used.
    const uint8_t* r = tables[i < 2 ? 1 : 0] + 36 * (i % 2);
    expect_piece(p[i], o, static_cast<uint8_t>(8 + i % 2), parts[i], static_cast<int16_t>(3 + i % 2),
                 static_cast<int16_t>(40 + i % 2), 70, dko_flags[i]);
    EXPECT_EQ(p[i]->sub_kind, 1);
    EXPECT_TRUE(same3(p[i]->pos, r, 8));
    EXPECT_EQ(p[i]->scale[0], scale_x[i]);
    EXPECT_EQ(p[i]->scale[1], i < 2 ? 1.0f : 0.75f);
  }
}

TEST(round_call, timed_sign_shows_counts_and_erases) {
  // The two lifetimes differ so that index 7 can be seen to take the last entry, 1, and not the
  // first.
  dm09_timer_tbl[0] = 3;
  dm09_timer_tbl[1] = 1;
  const uint8_t indices[2] = {0, 7};
  for (uint8_t index : indices) {
    CASE("index", index);
    flow_test::fresh_game();
    PRESENT_WORK* p = present_of(Pull_work(nullptr, present_list, pull_top));
    p->index = index;
    p->goal[0] = 12.0f;
    p->goal[2] = -4.0f;
    dm09_00_100(work_of(p));
    EXPECT_EQ(p->shown, 1);
    EXPECT_EQ(p->phase, 1);
    EXPECT_EQ(p->draw_flags, 0x1u);
    EXPECT_EQ(p->pos[0], 0.0f);  // the target is taken from the next frame on
    int16_t life = index == 0 ? 3 : 1;  // an index past the table takes its last lifetime
    EXPECT_EQ(p->frame, life);
    for (int16_t f = 1; f <= life; f++) {
      // Clearing the position before each call shows that the goal is copied again on every frame,
      // including the one that hides the sign.
      p->pos[0] = 0.0f;
      dm09_00_100(work_of(p));
      EXPECT_EQ(p->pos[0], 12.0f);
      EXPECT_EQ(p->pos[2], -4.0f);
      // The set-up call already counts as a visible frame. With lifetime 3 the sign shows on that
      // call and on f = 1 and 2, then hides on f = 3; with lifetime 1 it hides on the very next
      // call.
      EXPECT_EQ(p->shown, f == life ? 0 : 1);
    }
    EXPECT_EQ(p->phase, 2);
    EXPECT_EQ(Work_chain_ctr[present_list], 1);
    // Hiding and freeing are separate steps: the sign stays in the list for one more call after it
    // is hidden.
    dm09_00_100(work_of(p));
    EXPECT_EQ(Work_chain_ctr[present_list], 0);
  }
}
