// The network menu effects: the notices and marks they make, the rank presentation's pieces, the
// progress bar's console float steps and the default place of a piece.
#include "tests/module/net/lobby_boards_fixture.h"

using namespace net_test;
using namespace lobby_boards_test;

namespace {

// The tests use only its address: each answer and the cursor must carry that address in link, so
// the value held here does not matter.
uint8_t choice;

// Comparing raw patterns catches a last-bit difference and also works for patterns the host treats
// as NaN, where a float == would fail even on identical bits.
uint32_t bits(float f) { return ps2_float_bits(f); }

// Cube rows: timers (10 c, 20 + c), place (c, 2 c, 3 c), scale (0.5 + c, 1, 2).
void cube_rows() {
  for (int c = 0; c < 8; c++) {
    // Two 16-bit timers and six floats make 4 + 24 = 28 bytes with no padding, the row stride used
    // in the copy below. Row 3, for example, holds timers 30 and 23, place (3, 6, 9) and scale
    // (3.5, 1, 2).
    struct {
      int16_t t0, t1;
      float f[6];
    } row = {static_cast<int16_t>(10 * c), static_cast<int16_t>(20 + c),
             {1.0f * c, 2.0f * c, 3.0f * c, 0.5f + c, 1.0f, 2.0f}};
    memcpy(rank_cube_tbl + 28 * c, &row, 28);
  }
  // Start delays in order: the old rank's mark, the new rank's mark, the emblem, then one value
  // shared by all eight cubes.
  const int16_t starts[4] = {1, 20, 40, 60};
  memcpy(rank_start_tbl, starts, sizeof starts);
}

}  // namespace

TEST(net_lobby_effects, notices_and_marks_make_their_pieces) {
  const struct {
    int32_t kind;
    int16_t mark;  // -1: none
  } kinds[] = {{1, 29}, {2, 30}, {3, -1}};
  for (const auto& k : kinds) {
    CASE("kind", k.kind);
    lobby_boards_test::fresh();
    EXPECT_EQ(nwSetEff_AutoFight(k.kind, port_addr(&choice)), 0);
    EXPECT_EQ(dialog_act, 1);
    EXPECT_EQ(timer_calls, 1);
    NET_EFF* got[80];
    int32_t n = pieces(got);
    // Background, the mark, the dialog, its two answers and the cursor.
    int32_t at = 1;
    // Stepping past the mark keeps the later indexes relative to the dialog: at becomes 2 for
    // kinds 1 and 2, and stays 1 for kind 3.
    if (k.mark >= 0) EXPECT_EQ(got[at++]->part, k.mark);
    // Six pieces for kinds 1 and 2, five for kind 3. The assertion must hold before got is read up
    // to at + 3.
    ASSERT_EQ(n, at + 4);
    EXPECT_EQ(got[at]->move, port_slot_of(&tk_dialog_mv00));
    EXPECT_EQ(got[at]->item, 12);
    for (int a = 0; a < 2; a++) {
      const NET_EFF* e = got[at + 1 + a];
      EXPECT_EQ(e->part, a == 0 ? 55 : 170);
      EXPECT_EQ(e->move, port_slot_of(&tk_dialog_mv02_0032E100));
      EXPECT_EQ(e->item, a);
      EXPECT_EQ(e->kind, k.kind);
      EXPECT_EQ(e->link, port_addr(&choice));
    }
    EXPECT_EQ(got[at + 3]->part, 27);
    EXPECT_EQ(got[at + 3]->move, port_slot_of(&tk_dialog_mv03_0032E240));
    EXPECT_EQ(got[at + 3]->link, port_addr(&choice));
  }

  lobby_boards_test::fresh();
  EXPECT_EQ(nwSetEff_AutoSelectMark(3), 0);
  const made mark[] = {{177, &tk_eff_mv7, 0, 0}};
  expect_pieces(mark, 1);
  EXPECT_EQ(net_eff(work_at(Work_chain_top[3]))->item, 3);

  lobby_boards_test::fresh();
  EXPECT_EQ(nwSetEff_OrvaneInfomation(), 0);
  const made info[] = {{10, &tk_eff_dummy, 0, 1}, {8, &tk_eff_moji, 2, 1}, {24, &tk_eff_dummy, 0, 1}};
  expect_pieces(info, 3);
  EXPECT_EQ(net_eff(work_at(Work_chain_end[3]))->y, 15.0f);
  EXPECT_EQ(net_eff(work_at(Work_chain_end[3]))->x, 24.0f);
  EXPECT_EQ(timer_calls, 1);
}

TEST(net_lobby_effects, the_connection_mark_goes_first_on_the_second_model) {
  // Of these values only 24 selects number 2 with selector 0. The row with -24 shows that the sign
  // counts, and 0 takes the same pair as 81.
  const struct {
    int32_t value;
    int16_t number;
    int8_t selector;
  } cases[] = {{24, 2, 0}, {81, 4, 1}, {0, 4, 1}, {-24, 4, 1}};
  for (const auto& c : cases) {
    CASE("value", c.value);
    lobby_boards_test::fresh();
    // A piece already on the list makes the order visible: the mark is made later, yet must be
    // found at got[0].
    tk_eff_set(1, 5, port_slot_of(&tk_eff_dummy));
    EXPECT_EQ(nwSetEff_ConnectChar(c.value), 0);
    NET_EFF* got[80];
    ASSERT_EQ(pieces(got), 2);
    const NET_EFF* e = got[0];
    EXPECT_EQ(e->part, c.number);
    EXPECT_EQ(e->kind, c.selector);
    EXPECT_EQ(e->item, static_cast<int8_t>(c.value));
    EXPECT_EQ(e->shown, 0);
    EXPECT_EQ(e->model, net_model2());
    EXPECT_EQ(e->move, port_slot_of(&tk_dialog_mv04));
    EXPECT_EQ(e->r, 1.0f);
  }
  lobby_boards_test::fresh();
  // With no free work left the call still returns 0 and list 3 stays empty.
  leave_free(0);
  EXPECT_EQ(nwSetEff_ConnectChar(24), 0);
  EXPECT_EQ(list3(), 0);
}

TEST(net_lobby_effects, the_rank_change_builds_both_marks_the_emblem_and_eight_cubes) {
  // In these rows a mark's piece is 110 plus the rank, with the rank held at 19: 5 gives 115,
  // while 200 and 255 both give 129. The direction, not the two ranks, picks the emblem and the
  // last cube: 1 gives 107 and 42, 0 gives 106 and 186.
  const struct {
    uint8_t old_rank, new_rank;
    int32_t direction;
    int16_t old_piece, new_piece, emblem, last_cube;
  } cases[] = {{4, 4, 1, 114, 114, 107, 42},     // equal ranks still build both marks
               {5, 4, 0, 115, 114, 106, 186},
               {200, 255, 1, 129, 129, 107, 42}};  // ranks past the table show rank 19's
  for (const auto& c : cases) {
    CASE("ranks", c.old_rank);
    lobby_boards_test::fresh();
    cube_rows();
    Rank_Old = c.old_rank;
    USER_RANK = c.new_rank;
    EXPECT_EQ(nwSetEff_RankUpDown(c.direction), 0);
    NET_EFF* got[80];
    ASSERT_EQ(pieces(got), 11);
    const struct {
      int16_t number;
      void (*move)(WORK*);
      int16_t delay;
    } heads[] = {{c.old_piece, &tk_rank_mark, 1}, {c.new_piece, &tk_rank_mark2, 20}, {c.emblem, &tk_rankup_eff, 40}};
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(got[i]->part, heads[i].number);
      EXPECT_EQ(got[i]->move, port_slot_of(heads[i].move));
      EXPECT_EQ(got[i]->delay, heads[i].delay);
      EXPECT_EQ(got[i]->shown, 0);
    }
    // The cubes follow the three heads, so cube i is got[3 + i]. Its timers, place and scale must
    // come from row i of the table, and its parent is the emblem at got[2].
    for (int i = 0; i < 8; i++) {
      CASE("cube", i);
      const NET_EFF* e = got[3 + i];
      EXPECT_EQ(e->part, i < 7 ? 9 : c.last_cube);
      EXPECT_EQ(e->move, port_slot_of(&dm09_00_move));
      EXPECT_EQ(e->flags, 0x31u);
      EXPECT_EQ(e->kind, i);
      EXPECT_EQ(e->parent, port_addr(got[2]));
      EXPECT_EQ(e->timer, 10 * i);
      EXPECT_EQ(e->timer2, 20 + i);
      EXPECT_EQ(e->x, 1.0f * i);
      EXPECT_EQ(e->z, 3.0f * i);
      EXPECT_EQ(e->sx, 0.5f + i);
      EXPECT_EQ(e->sz, 2.0f);
      EXPECT_EQ(e->delay, 60);
      EXPECT_EQ(e->shown, 0);
    }
    EXPECT_EQ(timer_calls, 1);
  }
  // Short of works: the pieces in order as far as they go.
  lobby_boards_test::fresh();
  cube_rows();
  // Five works cover the three heads and cubes 0 and 1, so the last piece made has kind 1 and
  // still finds its parent.
  leave_free(5);
  EXPECT_EQ(nwSetEff_RankUpDown(1), 0);
  NET_EFF* got[80];
  ASSERT_EQ(pieces(got), 5);
  EXPECT_EQ(got[4]->kind, 1);
  EXPECT_EQ(got[4]->parent, port_addr(got[2]));
}

TEST(net_lobby_effects, the_progress_bar_steps_by_the_console_float_rules) {
  const struct {
    uint32_t maximum;
    uint32_t rate;
    // A zero pattern ends the list early. No expected fill is zero, so the last row can check a
    // single addition.
    uint32_t fills[5];
  } cases[] = {
      {4, bits(25.0f), {bits(25.0f), bits(50.0f), bits(75.0f), bits(100.0f), bits(100.0f)}},
      {3, bits(33.33333206176758f), {bits(33.33333206176758f), bits(66.66666412353516f), bits(99.99999237060547f),
                                    bits(100.0f), bits(100.0f)}},
      {0, 0x7FFFFFFF, {bits(100.0f), bits(100.0f), bits(100.0f), bits(100.0f), bits(100.0f)}},
      // 2^24 + 3 truncates to 2^24 + 2 (to nearest it would be 2^24 + 4) before the division.
      {16777219u, 0x36C7FFFE, {0x36C7FFFE}},
  };
  for (const auto& c : cases) {
    CASE("maximum", static_cast<int32_t>(c.maximum));
    lobby_boards_test::fresh();
    // A leftover fill, so the check for 0 below proves that the init resets it.
    progress_bar_ptr = 42.0f;
    EXPECT_EQ(nwInit_ProgressBar(c.maximum), 0);
    EXPECT_EQ(bits(progress_rate), c.rate);
    EXPECT_EQ(progress_bar_ptr, 0.0f);
    for (int i = 0; i < 5 && c.fills[i] != 0; i++) {
      CASE("addition", i);
      // The fill stops at 100. With maximum 3, three additions reach only 99.99999237060547 and
      // the fourth would pass 100, so it is held there; with maximum 0 the huge rate fills the bar
      // on the first addition.
      nwAdd_ProgressBar();
      EXPECT_EQ(bits(progress_bar_ptr), c.fills[i]);
    }
  }
  // The two bar pieces read the fill; the bar starts empty at x -120.
  lobby_boards_test::fresh();
  nwInit_ProgressBar(4);
  NET_EFF* got[80];
  ASSERT_EQ(pieces(got), 2);
  EXPECT_EQ(got[0]->part, 41);
  EXPECT_EQ(got[0]->kind, 0);
  EXPECT_EQ(got[1]->part, 40);
  EXPECT_EQ(got[1]->kind, 1);
  for (int i = 0; i < 2; i++) EXPECT_EQ(got[i]->link, port_addr(&progress_bar_ptr));
  EXPECT_EQ(got[1]->sx, 0.0f);
  EXPECT_EQ(got[1]->sy, 1.0f);
  EXPECT_EQ(got[1]->x, -120.0f);
  EXPECT_TRUE(got[1]->flags & 0x10);

  // Full, erased, and additions after either; a fill above 200 (any pattern) stays.
  nwSetMax_ProgressBar();
  EXPECT_EQ(progress_bar_ptr, 100.0f);
  nwAdd_ProgressBar();
  EXPECT_EQ(progress_bar_ptr, 100.0f);
  // Erasing stores 255, which is above 200, so the addition that follows leaves it alone.
  nwErase_ProgressBar();
  EXPECT_EQ(progress_bar_ptr, 255.0f);
  nwAdd_ProgressBar();
  EXPECT_EQ(progress_bar_ptr, 255.0f);
  // The first three are NaN to the host, whose comparisons with them are false; the console's
  // floats have no NaN and order them as very large numbers, so they count as above 200.
  const uint32_t stays[] = {0x7FC00000, 0x7FFFFFFF, 0x7F800001, bits(200.5f)};
  for (uint32_t p : stays) {
    CASE("pattern", static_cast<int32_t>(p));
    progress_bar_ptr = ps2_float_value(p);
    nwAdd_ProgressBar();
    EXPECT_EQ(bits(progress_bar_ptr), p);
  }
  // A negative pattern of the largest magnitude is below full: it takes the step.
  progress_rate = 1.0f;
  // Also a NaN to the host, but its sign bit makes it a huge negative number on the console. The
  // expected sum therefore comes from the console addition, not the host's.
  progress_bar_ptr = ps2_float_value(0xFFC00000);
  nwAdd_ProgressBar();
  EXPECT_EQ(bits(progress_bar_ptr), ps2_float_add(0xFFC00000u, bits(1.0f)));
}

TEST(net_lobby_effects, a_piece_goes_back_to_its_default_place_by_kind) {
  // Set 4 has no table, and 7 and -1 lie outside the range; for those three the piece must keep
  // its place.
  const struct {
    int32_t set;
    bool moved;
  } sets[] = {{0, true}, {1, true}, {2, true}, {3, true}, {4, false}, {5, true}, {6, true}, {7, false}, {-1, false}};
  for (const auto& s : sets) {
    CASE("set", s.set);
    lobby_boards_test::fresh();
    float* tables[] = {dc20_model_pos_tbl__56, dc21_model_pos_tbl__57, dc22_model_pos_tbl__58, dc23_model_pos_tbl__59,
                       nullptr,                dc25_model_pos_tbl__60, dc26_model_pos_tbl__61};
    if (s.set >= 0 && s.set < 7 && tables[s.set] != nullptr) {
      // Three floats per piece put piece 9 at indexes 27 to 29. The x differs by set, 95 for set 5
      // for instance, so reading another set's table would show.
      tables[s.set][3 * 9] = 90.0f + s.set;
      tables[s.set][3 * 9 + 1] = 1.5f;
      tables[s.set][3 * 9 + 2] = -2.0f;
    }
    NET_EFF* e = make(&tk_eff_dummy);
    // 7 matches none of the table values written above, so a piece left alone can be told from one
    // that was moved.
    e->x = e->y = e->z = 7.0f;
    EXPECT_EQ(nwSet_ModelDefaultPos(net_work(e), s.set, 9), 0);
    EXPECT_EQ(e->x, s.moved ? 90.0f + s.set : 7.0f);
    EXPECT_EQ(e->y, s.moved ? 1.5f : 7.0f);
    EXPECT_EQ(e->z, s.moved ? -2.0f : 7.0f);
  }
}
