// The sign boards: both boards built in list order with their heads and fields, a row started
// and ended, every column's glyph, the count digits, the slide and the column places, the three
// pop-up marks frame by frame, and the clear bonuses queued at the round end.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/cockpit.h"
#include "tests/module/flow/hud_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace hud_test;
using flow_test::list_walk;
using hud::field;

namespace {

// Message number of a board work. The reference lets a test plant the byte before a call and read
// it back afterwards.
uint8_t& message_of(WORK* w) { return field<uint8_t>(w, 36); }
int32_t& points_of(WORK* w) { return field<int32_t>(w, 144); }
// Absolute tolerance, for the alphas and angles that build up over several frames and may miss
// their end value by a rounding error.
bool near(float a, float b) { return fabsf(a - b) < 1e-5f; }

// One row of a board made by the set-up: the head and its eleven columns.
struct row12 {
  // col[0] is the head and col[d] the work whose kind[0] is d, so tests index by column number.
  WORK* col[12];
};

// The board keeps its row heads' addresses in three words from byte 160, and the other columns
// follow the head through next. It needs a finished row and an untouched list order: an address of
// 0 is not tested for, and a work linked in between would shift every later column.
row12 row_of_board(uint32_t board, uint32_t row) {
  row12 r{};
  WORK* w = work_at(field<uint32_t>(work_at(ctrl_work[board]), 160 + 4 * row));
  for (uint32_t d = 0; d < 12; d++) {
    r.col[d] = w;
    w = work_at(w->next);
  }
  return r;
}

// Fills the tables with values that give away the index they were read from, so a wrong entry
// shows in the result. Call it after fresh() and before the sign routines that read them.
void sign_tables() {
  // Two entries for each message: the head shows 500 + 2 x message and column 1 the next one, so
  // message 3 gives 506 and 507.
  for (uint32_t k = 0; k < 88; k++) sign_mes_mdl[k] = static_cast<int16_t>(500 + k);
  for (uint32_t k = 0; k < 36; k++) {
    // Each row has four places of three floats: the starts of boards 0 and 1, then their ends. Row
    // 2 of board 1 thus starts at entry 9, which holds 27, 28, 29.
    sign_pos_tbl[k] = static_cast<float>(k);
    sign_ofst_pos[k] = 0.5f * k;
    sign_ofst_pos1[k] = -0.25f * k;
  }
  // A gain names its entry: 300 points came from entry 3 and 1700 from entry 17.
  for (int32_t k = 0; k < 44; k++) bonus_gp_pts[k] = 100 * k;
}

}  // namespace

TEST(sign_board, boards_built_in_list_order) {
  fresh();
  PullSign();
  uint32_t a[80];
  // Two boards of one control work and three rows of twelve: 2 x (1 + 36) = 74. The array is
  // larger, so extra works would show in the count.
  ASSERT_EQ(list_walk(6, a, 80), 74);
  // Board 1 was taken last from the top: it comes first, each board followed by rows 0, 1, 2.
  EXPECT_EQ(a[0], ctrl_work[1]);
  EXPECT_EQ(a[37], ctrl_work[0]);
  for (uint32_t b = 0; b < 2; b++) {
    WORK* board = work_at(ctrl_work[b]);
    CASE("board", b);
    EXPECT_EQ(board->move, port_slot_of(&sign_control));
    EXPECT_EQ(board->side, b);
    // The owner is the player of the other side, while side is the board's own number.
    EXPECT_EQ(board->owner, port_addr(b == 0 ? p2() : p1()));
    uint32_t first = b == 0 ? 37 : 0;
    for (uint32_t r = 0; r < 3; r++) {
      row12 row = row_of_board(b, r);
      // Board 0's control work is at 37, so its rows begin at 38, 50 and 62; board 1's begin at 1,
      // 13 and 25.
      EXPECT_EQ(port_addr(row.col[0]), a[first + 1 + 12 * r]);
      for (uint32_t d = 0; d < 12; d++) {
        WORK* w = row.col[d];
        CASE("column", static_cast<int64_t>(100 * b + 10 * r + d));
        EXPECT_EQ(w->move, port_slot_of(&sign_mv));
        EXPECT_EQ(w->shown, 0);
        EXPECT_EQ(w->side, b);
        EXPECT_EQ(w->kind[0], d);
        EXPECT_EQ(w->kind[3], r);
        // Links run upwards: a column targets its head and the head targets the board.
        EXPECT_EQ(w->target, port_addr(d == 0 ? board : row.col[0]));
        EXPECT_EQ(w->owner, board->owner);
        // On board 1 only the head and column 5 are turned about the y axis, and they carry flag 4
        // as well.
        bool turned = b == 1 && (d == 0 || d == 5);
        EXPECT_EQ(w->disp_flags, turned ? 0x5u : 0x1u);
        EXPECT_EQ(w->angle[1], turned ? 180.0f : 0.0f);
      }
    }
  }
  EXPECT_EQ(p1()->sign_1339, 255);
  EXPECT_EQ(p2()->sign_1339, 255);

  CASE("a pool that runs out ends the build early", -1);
  fresh();
  p1()->sign_1339 = 0;
  // Leaves twenty free works. Board 0 takes one and its row 2 twelve, as rows are made from the
  // last to the first, so seven remain for row 1 and the build stops there.
  for (int32_t k = 0; k < 300 - 20; k++) Pull_work(nullptr, 0, pull_end);
  PullSign();
  EXPECT_EQ(Work_chain_ctr[6], 20);
  EXPECT_NE(field<uint32_t>(work_at(ctrl_work[0]), 168), 0u);
  EXPECT_EQ(field<uint32_t>(work_at(ctrl_work[0]), 164), 0u);  // row 1 never finished
  // The 255 is written only at the end of a complete build, so the value planted before the call
  // survives.
  EXPECT_EQ(p1()->sign_1339, 0);
}

TEST(sign_board, column_glyphs) {
  struct row {
    const char* what;
    int32_t points;
    uint8_t cpu;
    // Expected frame_no for each column, the head first.
    int16_t glyph[12];  // -1 hidden
  };
  // Columns 6 to 9 show the digits above the tens as 221 + digit, and column 10 shows 233 for the
  // last two places. Thus 123,400 gives 222, 223, 224, 225, 233. The sign, 231 for plus or 232 for
  // minus, stands just left of the first digit: column 7 for 1,500 and column 6 for 10,000. With
  // six digits column 6 is taken, so the sign goes to column 11.
  const row rows[] = {
      {"a human's -1,500", -1500, 0, {506, 507, -1, -1, -1, 253, -1, 232, 222, 226, 233, -1}},
      {"a human's 123,400", 123400, 0, {506, 507, -1, -1, -1, 179, 222, 223, 224, 225, 233, 231}},
      {"a human's 10,000 shows the sign in column 6", 10000, 0, {506, 507, -1, -1, -1, 179, 231, 222, 221, 221, 233, -1}},
      {"-999,999", -999999, 0, {506, 507, -1, -1, -1, 253, 230, 230, 230, 230, 233, 232}},
      {"a computer's board shows no points", 123400, 1, {506, 507, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
  };
  int i = 0;
  for (const row& r : rows) {
    fresh();
    sign_tables();
    PullSign();
    p1()->cpu = r.cpu;  // board 0 is player 1's
    row12 rw = row_of_board(0, 1);
    for (uint32_t d = 0; d < 12; d++) {
      CASE(r.what, i++);
      WORK* w = rw.col[d];
      points_of(w) = r.points;
      // Start from the opposite of the expected state, so the checks below prove that the call
      // writes shown and clears the timer and flag 0x10.
      w->shown = 0;
      w->timer0 = 9;
      w->disp_flags |= 0x10;
      sign_mess_set(w, 3);
      EXPECT_EQ(w->shown, r.glyph[d] >= 0 ? 1 : 0);
      EXPECT_EQ(w->timer0, 0);
      EXPECT_EQ(w->disp_flags & 0x10u, 0u);
      if (r.glyph[d] >= 0) {
        EXPECT_EQ(w->frame_no, r.glyph[d]);
        EXPECT_EQ(w->model, hud::cockpit_model());
      }
    }
  }

  CASE("the head takes its start place, one lower with +49", -1);
  for (uint8_t choice = 0; choice < 2; choice++) {
    fresh();
    sign_tables();
    PullSign();
    sys_work()->config_choice = choice;
    WORK* head = row_of_board(1, 2).col[0];
    sign_mess_set(head, 0);
    // All three axes are checked because only y may depend on the choice.
    EXPECT_EQ(head->pos[0], 27.0f);  // entry 4 x 2 + 1
    EXPECT_EQ(head->pos[1], choice ? 27.0f : 28.0f);
    EXPECT_EQ(head->pos[2], 29.0f);
  }
}

TEST(sign_board, row_start_end_and_count_digits) {
  struct row {
    const char* what;
    uint8_t message, count, versus, cpu;
    int32_t start, points;
    // Expected state of columns 2 to 11 together; the head and column 1 are shown in each case.
    bool digits_shown;
  };
  // The gain is added to the points already there: 50 + 1700 = 1750. The sum stops at 999,999, and
  // the points are still counted when the digits are hidden.
  const row rows[] = {
      {"combo of 1 gains entry 3", 3, 1, 0, 0, 0, 300, true},
      {"combo of 20 gains entry 17", 3, 20, 0, 0, 50, 1750, true},
      {"kinds 4-17 gain entry 3 but show no points", 9, 0, 0, 0, 0, 300, false},
      {"a plain message keeps its points", 20, 0, 0, 0, 1200, 1200, true},
      {"clamped", 3, 2, 0, 0, 999900, 999999, true},
      {"versus hides the points", 20, 0, 1, 0, 5, 5, false},
      {"a computer's board hides them", 20, 0, 0, 1, 5, 5, false},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh();
    sign_tables();
    PullSign();
    sys_work()->versus = r.versus;
    p2()->cpu = r.cpu;  // board 1 is player 2's
    row12 rw = row_of_board(1, 0);
    WORK* head = rw.col[0];
    // Only the head gets the message, count and points; the columns must receive theirs from
    // sign_type00_set.
    message_of(head) = r.message;
    field<uint8_t>(head, 142) = r.count;
    // Leftovers of an earlier use of the row: byte 37, the scale, flag 0x10 and the eight bytes at
    // 256. Starting a row must reset them, or the new message would inherit its predecessor's
    // state.
    field<uint8_t>(head, 37) = 6;
    points_of(head) = r.start;
    head->scale_y = 0.0f;
    head->disp_flags |= 0x10;
    field<uint64_t>(head, 256) = ~0ull;
    sign_type00_set(head);
    EXPECT_EQ(points_of(head), r.points);
    EXPECT_EQ(head->live, 1);
    EXPECT_EQ(head->shown, 1);
    EXPECT_EQ(head->scale_y, 1.0f);
    EXPECT_EQ(field<uint8_t>(head, 37), 0);
    EXPECT_EQ(field<uint64_t>(head, 256), 0ull);
    EXPECT_EQ(head->disp_flags & 0x10u, 0u);
    EXPECT_EQ(head->frame_no, 500 + 2 * r.message);
    for (uint32_t d = 1; d < 12; d++) {
      WORK* w = rw.col[d];
      EXPECT_EQ(w->live, 1);
      EXPECT_EQ(message_of(w), r.message);
      EXPECT_EQ(points_of(w), r.points);
      // Starting a row shows or hides these columns as a group, even for 300 points, which do not
      // fill them. Picking a glyph, and hiding a column that has none, is the work of
      // sign_mess_set.
      if (d >= 2) EXPECT_EQ(w->shown, r.digits_shown ? 1 : 0);
    }
    EXPECT_EQ(rw.col[1]->shown, 1);

    // Given the head alone, the end must reach the other eleven columns too.
    sign_type00_end(head);
    EXPECT_EQ(head->live, 0);
    EXPECT_EQ(head->shown, 0);
    for (uint32_t d = 1; d < 12; d++) {
      EXPECT_EQ(rw.col[d]->live, 0);
      EXPECT_EQ(rw.col[d]->shown, 0);
    }
  }

  struct num_row {
    const char* what;
    uint8_t message;
    int32_t n;
    int16_t glyph[3];  // columns 2-4, -1 hidden
  };
  // Digit frames are 240 + digit, set flush right in columns 2 to 4 with leading zeros hidden: 40
  // hides column 2 and shows 244 and 240.
  const num_row nums[] = {
      {"7", 3, 7, {-1, -1, 247}}, {"123", 3, 123, {241, 242, 243}}, {"40", 3, 40, {-1, 244, 240}},
      {"not a combo: hidden", 5, 123, {-1, -1, -1}},
  };
  for (const num_row& r : nums) {
    CASE(r.what, i++);
    fresh();
    PullSign();
    row12 rw = row_of_board(0, 0);
    for (uint32_t d = 2; d < 5; d++) {
      WORK* w = rw.col[d];
      message_of(w) = r.message;
      w->shown = 1;
      sign_num_set(w, r.n);
      EXPECT_EQ(w->shown, r.glyph[d - 2] >= 0 ? 1 : 0);
      // Scale and flag 0x10 are set even on a column hidden as a leading zero. The frame of such a
      // column is left open, so it is compared with itself.
      if (r.message == 3) {
        EXPECT_EQ(w->frame_no, r.glyph[d - 2] >= 0 ? r.glyph[d - 2] : w->frame_no);
        EXPECT_EQ(w->scale_y, 0.18f);
        EXPECT_EQ(w->disp_flags & 0x10u, 0x10u);
      }
    }
    WORK* other = rw.col[5];
    message_of(other) = 3;
    other->shown = 1;
    sign_num_set(other, r.n);
    EXPECT_EQ(other->shown, 1);  // other columns are left alone
  }
}

TEST(sign_board, slide_and_column_places) {
  for (uint32_t b = 0; b < 2; b++) {
    CASE("six slides carry the head to its end place", b);
    fresh();
    sign_tables();
    // The x end goes far from its start, so x needs a different step from y and z: board 0 travels
    // from 12 to 100 in x but only 6 in the others. It is written before the head is placed.
    sign_pos_tbl[(4 * 1 + 2 + b) * 3 + 0] = 100.0f;
    PullSign();
    row12 rw = row_of_board(b, 1);
    WORK* head = rw.col[0];
    sign_mess_set(head, 0);
    // The six steps of x are not exact in binary (88 / 6), hence the tolerance in the check below.
    for (int k = 0; k < 6; k++) sign_pos_calc(head);
    const float* end = &sign_pos_tbl[(4 * 1 + 2 + b) * 3];
    for (uint32_t a = 0; a < 3; a++) EXPECT_TRUE(fabsf(head->pos[a] - end[a]) < 1e-3f);

    // Give the head a flag and scale that the column lacks, to show that the column takes them
    // over along with the place.
    head->disp_flags |= 0x10;
    hud::set_scale(head, 0.5f, 0.25f, 1.0f);
    WORK* col = rw.col[7];
    sign_pos_calc_cw(col, head);
    // Column 7 reads floats 21 to 23. The tables have opposite signs, so using the wrong board's
    // table puts the column on the wrong side of the head.
    const float* off = &(b == 1 ? sign_ofst_pos1 : sign_ofst_pos)[7 * 3];
    for (uint32_t a = 0; a < 3; a++) EXPECT_EQ(col->pos[a], head->pos[a] + off[a]);
    EXPECT_EQ(col->disp_flags & 0x10u, 0x10u);
    EXPECT_EQ(col->scale_y, 0.25f);
  }
}

TEST(sign_board, pop_up_marks) {
  for (uint8_t b = 0; b < 2; b++) {
    CASE("the flying mark: two legs of four frames", b);
    fresh();
    // The points of successive legs lie 40 apart, so a leg of four frames moves 10 a frame.
    for (uint32_t k = 0; k < 6; k++) {
      init_point__703[k] = 10.0f * k;
      half_point__704[k] = 10.0f * k + 40.0f;
      end_point__705[k] = 10.0f * k + 80.0f;
    }
    WORK* m = piece(&sign_pit_mv, 6, p1(), 1, 0);
    m->side = b;
    sign_pit00_mv(m);
    EXPECT_EQ(m->frame_no, 236);
    EXPECT_EQ(m->disp_flags & 0xDu, 0xDu);
    EXPECT_EQ(m->angle[1], b ? 180.0f : 0.0f);
    EXPECT_EQ(m->pos[0], b ? -20.0f : 20.0f);
    EXPECT_EQ(m->pos[1], 30.0f);
    EXPECT_EQ(m->rate[0], 10.0f);
    // Calls 2 to 4: y goes from 30 to 60, and the phase changes one call before the leg's last
    // move.
    for (int f = 0; f < 3; f++) sign_pit00_mv(m);
    EXPECT_EQ(m->phase, 1);
    EXPECT_EQ(m->pos[1], 60.0f);
    sign_pit00_mv(m);
    EXPECT_EQ(m->phase, 2);
    EXPECT_EQ(m->angle[2], 45.0f);
    EXPECT_EQ(m->pos[0], 60.0f);
    EXPECT_EQ(m->pos[1], 70.0f);
    // Calls 6 to 9 fly the second leg, from y 70 to 110. The mark stays on the list at its end
    // point, and the tenth call removes it.
    for (int f = 0; f < 4; f++) sign_pit00_mv(m);
    EXPECT_EQ(m->pos[1], 110.0f);
    EXPECT_EQ(Work_chain_ctr[6], 1);
    sign_pit00_mv(m);
    EXPECT_EQ(Work_chain_ctr[6], 0);
  }

  CASE("the flash rises for six frames and falls for six", -1);
  fresh();
  WORK* f = piece(&sign_pit_mv, 6, p1(), 0, 4);
  float alpha[12];
  for (float& a : alpha) {
    sign_pit04_mv(f);
    a = f->alpha;
  }
  EXPECT_EQ(f->frame_no, 202);
  // The sixth call is the peak and the twelfth is back at 0. The mark is still on the list then; a
  // thirteenth call frees it.
  EXPECT_TRUE(near(alpha[5], 1.0f));
  EXPECT_TRUE(alpha[4] < alpha[5] && alpha[6] < alpha[5]);
  EXPECT_TRUE(near(alpha[11], 0.0f));
  EXPECT_TRUE(near(f->angle[2], 90.0f));
  EXPECT_EQ(Work_chain_ctr[6], 1);
  sign_pit04_mv(f);
  EXPECT_EQ(Work_chain_ctr[6], 0);

  for (uint8_t negative = 0; negative < 2; negative++) {
    CASE("the points mark fades over its last frames", negative);
    fresh();
    WORK* p = piece(&sign_pit_mv, 6, p1(), 2, 5);
    p->kind[1] = negative;
    int frames = 0;
    float seen_alpha[26];
    // The limit of 26 ends the loop if the mark is never removed. The expected 25 includes the
    // call that takes it off the list.
    while (Work_chain_ctr[6] == 1 && frames < 26) {
      sign_pit05_mv(p);
      seen_alpha[frames++] = p->alpha;
    }
    EXPECT_EQ(frames, 25);
    EXPECT_EQ(p->frame_no, negative ? 252 : 220);
    EXPECT_EQ(p->pos[2], -10.05f);
    EXPECT_EQ(p->disp_flags & 0x4020u, 0x4020u);
    // Full alpha lasts through the fifteenth call; the next one is an eighth lower.
    EXPECT_EQ(seen_alpha[14], 1.0f);  // new counter 9
    EXPECT_TRUE(near(seen_alpha[15], 0.875f));
    EXPECT_TRUE(near(p->tex_scroll[0], -1.0f));
  }
}

TEST(sign_board, clear_bonuses_on_the_board) {
  struct row {
    const char* what;
    int32_t p, flag;
    uint8_t cpu, versus, past, boss;
    int32_t bonus[5];
    uint8_t want_msg[4];
    int32_t want_points[4];
    // Number of messages expected. 0 means none queued although the active row is still ended; -1
    // means that the call changes nothing.
    int32_t n;
  };
  // Flag 0 draws on the first three bonuses and flag 1 on the last two plus the boss, so the rows
  // fill the unused entries with values that would show up if they were queued.
  const row rows[] = {
      {"flag 0: vitality always, perfect and hits when earned", 0, 0, 0, 0, 0, 0, {20000, 50000, 72000, 5, 6},
       {27, 25, 29}, {20000, 50000, 72000}, 3},
      {"flag 0: only the vitality bonus", 1, 0, 0, 0, 0, 0, {0, 0, 0, 5, 6}, {27}, {0}, 1},
      {"flag 1: wins, the fifth and the boss bonus", 1, 1, 0, 0, 1, 3, {1, 2, 3, 40000, 9}, {28, 30, 30},
       {40000, 9, 300000}, 3},
      {"flag 1: boss 2 earns nothing extra", 0, 1, 0, 0, 1, 2, {1, 2, 3, 0, 0}, {}, {}, 0},
      {"a computer gets nothing", 0, 0, 1, 0, 0, 0, {1, 2, 3, 4, 5}, {}, {}, -1},
      {"versus gets nothing", 0, 0, 0, 1, 0, 0, {1, 2, 3, 4, 5}, {}, {}, -1},
      {"no side", -1, 0, 0, 0, 0, 0, {1, 2, 3, 4, 5}, {}, {}, -1},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh();
    PullSign();
    SYSTEM_WORK* s = sys_work();
    s->versus = r.versus;
    s->past_limit = r.past;
    s->boss_beaten = r.boss;
    memcpy(clr_bonus_wk, r.bonus, sizeof r.bonus);
    // Without a side, board 0 is watched to show that it stays untouched.
    int32_t p = r.p < 0 ? 0 : r.p;
    player_work[p].cpu = r.cpu;
    WORK* board = work_at(ctrl_work[p]);
    // The messages form a ring of sixteen with the next slot in byte 253. Starting at 14, three
    // messages fill slots 14, 15 and 0 and leave 1.
    field<uint8_t>(board, 253) = 14;
    WORK* active = row_of_board(static_cast<uint32_t>(p), 1).col[0];
    active->live = 1;
    active->phase = 1;
    WORK* idle = row_of_board(static_cast<uint32_t>(p), 2).col[0];
    idle->phase = 1;
    SignBoardSet(r.p, r.flag);
    int32_t n = r.n < 0 ? 0 : r.n;
    EXPECT_EQ(field<uint8_t>(board, 253), (14 + n) & 15);
    for (int32_t k = 0; k < n; k++) {
      uint32_t at = (14u + static_cast<uint32_t>(k)) & 15;
      EXPECT_EQ(field<uint8_t>(board, 172 + at), r.want_msg[k]);
      EXPECT_EQ(field<int32_t>(board, 188 + 4 * at), r.want_points[k]);
    }
    // A new set of bonuses sends the live row to phase 2 to make room; a row that is not live
    // keeps its phase.
    EXPECT_EQ(active->phase, r.n < 0 ? 1 : 2);
    EXPECT_EQ(idle->phase, 1);
  }

  CASE("seventeen messages overwrite the first; erasing ends the active rows", -1);
  fresh();
  PullSign();
  WORK* board = work_at(ctrl_work[1]);
  // With all other bonuses 0, each call queues just the vitality message, so seventeen calls are
  // seventeen messages.
  memset(clr_bonus_wk, 0, sizeof clr_bonus_wk);
  for (int32_t k = 0; k < 17; k++) {
    clr_bonus_wk[0] = 100 + k;
    SignBoardSet(1, 0);
  }
  EXPECT_EQ(field<uint8_t>(board, 253), 1);
  // Slot 0 holds the seventeenth message, 100 + 16, and slot 1 still holds the second, 101.
  EXPECT_EQ(field<int32_t>(board, 188), 116);
  EXPECT_EQ(field<int32_t>(board, 192), 101);
  for (uint32_t r = 0; r < 3; r++) {
    WORK* head = row_of_board(1, r).col[0];
    head->live = r != 1;
    head->phase = 1;
  }
  SignBoardErase(1);
  // Side -1 names no board, and the phases stay as the call before left them.
  SignBoardErase(-1);
  EXPECT_EQ(row_of_board(1, 0).col[0]->phase, 2);
  EXPECT_EQ(row_of_board(1, 1).col[0]->phase, 1);
  EXPECT_EQ(row_of_board(1, 2).col[0]->phase, 2);
}
