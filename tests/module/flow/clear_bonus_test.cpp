// The clear bonus of a won fight, the groove-point arithmetic of the signs and scored events,
// and the segment lookup of the time tables.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/cockpit.h"
#include "game/flow/hud_services.h"
#include "tests/module/flow/hud_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace hud_test;
using hud::field;

namespace {

// Put into the bonus slots beforehand to tell a slot that was left alone from one that was set to
// 0. No expected bonus has this value.
constexpr int32_t untouched = 777;

struct gp_call {
  PLW* p;
  int32_t points, message;
};
// The first four credits are kept, while gp_calls counts all of them.
gp_call gp_log[4];
int32_t gp_calls;
void rec_pl_gp_calc(PLW* p, int32_t points, int32_t message) {
  if (gp_calls < 4) gp_log[gp_calls] = {p, points, message};
  gp_calls++;
}

void points_table() {
  // Entry i is worth 1000 + 10 * i, so a result names the entry it came from: 1030 is entry 3 and
  // 1170 entry 17.
  for (int32_t i = 0; i < 44; i++) bonus_gp_pts[i] = 1000 + 10 * i;
}

}  // namespace

// Slot 0 goes by the vitality left: 30,000 at 0, 5,000 up to the low threshold, 10,000 up to three
// quarters and 20,000 when full, where slot 1 adds 50,000. Slot 2 is for hits and slot 3 for
// straight wins.
TEST(clear_bonus, tiers_hits_and_straight_wins) {
  struct row {
    const char* what;
    int16_t vit, max, low;
    uint8_t hits, straight, level, cpu, versus;
    int8_t wins;
    int32_t side;
    int32_t bonus[5];  // untouched: as it stood
    // The total is the sum of the five slots as they stand, so where slot 0 is not written its old
    // 777 is counted too.
    int32_t total;
  };
  const row rows[] = {
      {"full vitality: 20,000 and the perfect 50,000", 1000, 1000, 300, 0, 0, 0, 0, 0, 0, 0,
       {20000, 50000, 0, 0, 0}, 70000},
      {"a win at 0", 0, 1000, 300, 0, 0, 0, 0, 0, 0, 0, {30000, 0, 0, 0, 0}, 30000},
      {"at the low threshold", 300, 1000, 300, 0, 0, 0, 0, 0, 0, 0, {5000, 0, 0, 0, 0}, 5000},
      {"at three quarters", 750, 1000, 300, 0, 0, 0, 0, 0, 0, 0, {10000, 0, 0, 0, 0}, 10000},
      {"three quarters by integer division", 751, 1001, 300, 0, 0, 0, 0, 0, 0, 0,
       {untouched, 0, 0, 0, 0}, untouched},
      {"above three quarters keeps +0", 900, 1000, 300, 0, 0, 0, 0, 0, 0, 0, {untouched, 0, 0, 0, 0}, untouched},
      {"20 hits", 0, 1000, 300, 20, 0, 0, 0, 0, 0, 0, {30000, 0, 72000, 0, 0}, 102000},
      {"third straight win, ratio 2", 0, 1000, 300, 1, 1, 2, 0, 0, 3, 1, {30000, 0, 5000, 30104, 0}, 65104},
      {"seventh straight win takes the second of the pair", 0, 1000, 300, 0, 1, 1, 0, 0, 7, 0,
       {30000, 0, 0, 70103, 0}, 100103},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh();
    // The straight-win bonus is 10,000 a win plus an entry from the pair at 2 * level. Three wins
    // at level 2 give 30,000 + entry 4 = 30,104; seven wins at level 1 take the second entry,
    // 70,000 + 103.
    for (uint32_t k = 0; k < 8; k++) ratio_bonus[k] = 100 + k;
    for (int32_t& b : clr_bonus_wk) b = untouched;
    PLW* p = &player_work[r.side];
    p->vitality = r.vit;
    p->vitality_max = r.max;
    p->vitality_threshold = r.low;
    p->hits_landed = r.hits;
    p->vitality_level = r.level;
    sys_work()->straight_win = r.straight;
    sys_work()->straight_wins = r.wins;
    ClearBonusCalc(r.side);
    for (uint32_t k = 0; k < 5; k++) EXPECT_EQ(clr_bonus_wk[k], r.bonus[k]);
    EXPECT_EQ(p->clear_bonus, r.total);
  }

  // No bonus at all for a computer (its total cleared), in a versus match or for no side.
  struct skip_row {
    // The three cases differ in the old total: a computer's is set to 0, while a versus match or
    // side -1 leaves the 4321 as it was.
    const char* what;
    uint8_t cpu, versus;
    int32_t side, total;
  };
  const skip_row skips[] = {{"computer", 1, 0, 0, 0}, {"versus", 0, 1, 0, 4321}, {"no side", 0, 0, -1, 4321}};
  for (const skip_row& r : skips) {
    CASE(r.what, i++);
    fresh();
    for (int32_t& b : clr_bonus_wk) b = untouched;
    player_work[0].clear_bonus = 4321;
    player_work[0].cpu = r.cpu;
    // Full vitality would earn 70,000, so untouched slots can be put down to the skip and not to a
    // fight that was worth nothing.
    player_work[0].vitality = player_work[0].vitality_max = 1000;
    sys_work()->versus = r.versus;
    ClearBonusCalc(r.side);
    EXPECT_EQ(player_work[0].clear_bonus, r.total);
    for (int32_t b : clr_bonus_wk) EXPECT_EQ(b, untouched);
  }
}

// add_gp_calc adds the points of one event to the running total held in the work. The rows cover
// which table entry each kind takes and the limits at both ends.
TEST(clear_bonus, event_points_and_their_limits) {
  struct row {
    const char* what;
    uint8_t kind, count;
    int32_t start, want;
  };
  // For kind 3 the count picks the entry, two above the count and no higher than 17. The limits
  // apply after the addition: 999,000 + 1,030 is cut to 999,999, and -1,001,030 + 1,030 =
  // -1,000,000 is raised to -999,999.
  const row rows[] = {
      {"combo of 1 takes entry 3", 3, 1, 0, 1030},
      {"combo of 2 takes entry 4", 3, 2, 0, 1040},
      {"combo of 20 takes entry 17", 3, 20, 0, 1170},
      {"kinds 4-17 take entry 3", 17, 0, 5, 1035},
      {"kind 18 adds nothing", 18, 0, 5, 5},
      {"kind 2 adds nothing", 2, 9, 5, 5},
      {"capped at 999,999", 4, 0, 999000, 999999},
      {"floored at -999,999", 4, 0, -1001030, -999999},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh();
    points_table();
    WORK* w = Pull_work(nullptr, 6, pull_end);
    // The event is read by byte offset: its kind at 36, its count at 142 and the running total at
    // 144.
    field<uint8_t>(w, 36) = r.kind;
    field<uint8_t>(w, 142) = r.count;
    field<int32_t>(w, 144) = r.start;
    add_gp_calc(w);
    EXPECT_EQ(field<int32_t>(w, 144), r.want);
  }
}

TEST(clear_bonus, small_lookups) {
  fresh();
  // Six entries for each level, valued 100 * level + column, so a result shows both parts of the
  // index: 201 is level 2, column 1.
  for (int32_t k = 0; k < 36; k++) fko_level_tbl[k] = 100 * (k / 6) + k % 6;
  struct fko_row {
    const char* what;
    uint8_t kind, sub, flag;
    int32_t level, want;
  };
  const fko_row fkos[] = {
      {"kind 5", 5, 0, 0, 2, 201},   {"kind 3 sub 3", 3, 3, 0, 0, 1}, {"kind 3 sub 2", 3, 2, 0, 0, 0},
      {"kind 7", 7, 0, 0, 1, 102},   {"kind 8 flagged", 8, 0, 1, 5, 505},
      {"kind 8 plain", 8, 0, 0, 5, 504}, {"other", 9, 3, 1, 3, 300},
  };
  int i = 0;
  for (const fko_row& r : fkos) {
    CASE(r.what, i++);
    // Byte 1 is the kind, byte 2 the sub-kind and byte 4 the flag. The sub-kind matters for kind 3
    // and the flag for kind 8, where it moves the column from 4 to 5.
    uint8_t hit[8] = {0, r.kind, r.sub, 0, r.flag, 0, 0, 0};
    EXPECT_EQ(gp_fko_calc(port_addr(hit), r.level), r.want);
  }

  CASE("digits and the human's bonus points", -1);
  // A stored 0xFF has to come back as -1 and not as 255.
  gp_buff[3] = 0xFF;
  gp_buff[4] = 7;
  EXPECT_EQ(get_gp_pts(3), -1);
  EXPECT_EQ(get_gp_pts(4), 7);
  bonus_gp[5] = 0;
  bonus_gp_calc(p1(), 1234);
  EXPECT_EQ(bonus_gp[5], 1234);
  // Once the player is a computer the call changes nothing, so the 1234 from before must still be
  // there.
  p1()->cpu = 1;
  bonus_gp_calc(p1(), 99);
  EXPECT_EQ(bonus_gp[5], 1234);

  CASE("bits of the bit array, and numbers outside it", -1);
  for (int32_t k = 0; k < 8; k++) bit_power[k] = static_cast<uint8_t>(1u << k);
  memset(bitpool, 0, sizeof bitpool);
  // Bit number n lives in byte n / 8 at bit n % 8. Number 2 is bit 2 of byte 0, and getbit returns
  // the mask 0x04 rather than 1.
  bitpool[0] = 0x04;
  bitpool[123] = 0x80;
  bitpool[991] = 0x01;
  EXPECT_EQ(getbit(2), 0x04);
  EXPECT_EQ(getbit(3), 0);
  EXPECT_EQ(getbit(123 * 8 + 7), 0x80);
  EXPECT_EQ(getbit(991 * 8), 0x01);
  // The report counts are read before the calls, so the checks compare the increase and do not
  // depend on earlier tests.
  uint32_t past = flow_test::hole_calls("bitpool[7936]"), below = flow_test::hole_calls("bitpool[-1]");
  // With byte 0 all ones, an outside number that was led back to the start of the array would
  // return a bit instead of 0. Byte 991 is the last one, so 7936 is the first number outside.
  bitpool[0] = 0xFF;
  EXPECT_EQ(getbit(992 * 8), 0);
  EXPECT_EQ(getbit(-1), 0);
  EXPECT_EQ(flow_test::hole_calls("bitpool[7936]"), past + 1);
  EXPECT_EQ(flow_test::hole_calls("bitpool[-1]"), below + 1);
}

TEST(clear_bonus, point_mark_shown_once_and_credited) {
  struct row {
    const char* what;
    uint8_t versus, opp_cpu, kind;
    int32_t points;
    // When leave_one_free is false the pool is emptied first. marked and credited agree in each
    // row: points are credited when the mark appears.
    bool leave_one_free, marked, credited;
  };
  const row rows[] = {
      {"player 2's board earns player 1 points", 0, 0, 3, 1500, true, true, true},
      {"a loss shows the negative mark", 0, 0, 19, -1000, true, true, true},
      {"versus: nothing", 1, 0, 3, 1500, true, false, false},
      {"the earner is a computer", 0, 1, 3, 1500, true, false, false},
      {"kinds 4-17 earn nothing", 0, 0, 9, 1500, true, false, false},
      {"no free work: no mark, no points", 0, 0, 3, 1500, false, false, false},
  };
  int i = 0;
  for (const row& r : rows) {
    // Each row runs for both sides, since the earner is the opponent of the player the board
    // belongs to: side 0 earns from player 2's board, side 1 from player 1's.
    for (uint32_t side = 0; side < 2; side++) {
      CASE(r.what, i++);
      fresh();
      gp_calls = 0;
      bind(hud::svc.pl_gp_calc, &rec_pl_gp_calc);
      sys_work()->versus = r.versus;
      PLW* watched = &player_work[1 - side];  // the board's +24 player
      PLW* earner = &player_work[side];
      earner->cpu = r.opp_cpu;
      WORK* head = Pull_work(nullptr, 6, pull_end);
      head->kind[3] = 2;
      field<uint8_t>(head, 36) = r.kind;
      field<int32_t>(head, 144) = r.points;
      if (!r.leave_one_free) {
        // Pulls into list 0 until nothing is left, so list 6 keeps just the board and its count
        // stays comparable.
        while (Pull_work(nullptr, 0, pull_end) != nullptr) {
        }
      }
      int16_t before = Work_chain_ctr[6];
      gp_point_set(head, watched);
      gp_point_set(head, watched);  // a second call shows and credits nothing more
      // Two calls may add one work at most; the counter taken before them already includes the
      // board.
      EXPECT_EQ(Work_chain_ctr[6], before + (r.marked ? 1 : 0));
      EXPECT_EQ(gp_calls, r.credited ? 1 : 0);
      if (r.credited) {
        EXPECT_EQ(gp_log[0].p, earner);
        EXPECT_EQ(gp_log[0].points, r.points);
        EXPECT_EQ(gp_log[0].message, -1);
      }
      if (r.marked) {
        // The mark is looked up at the top of list 6, so it has to go in ahead of the board that
        // was pulled first.
        WORK* m = work_at(Work_chain_top[6]);
        EXPECT_EQ(m->move, port_slot_of(&sign_pit_mv));
        EXPECT_EQ(m->kind[3], 5);
        EXPECT_EQ(m->kind[0], 2);
        EXPECT_EQ(m->kind[1], r.points < 0 ? 1 : 0);
        EXPECT_EQ(m->shown, 1);
        EXPECT_EQ(m->disp_flags & 5u, 5u);
        EXPECT_EQ(m->side, earner->side_no);
        // Side 1 shows the mark turned by half a turn.
        EXPECT_EQ(m->angle[1], side == 1 ? 180.0f : 0.0f);
      }
      unbind(hud::svc.pl_gp_calc);
    }
  }
}

TEST(clear_bonus, time_table_segments) {
  struct row {
    const char* what;
    // The boundaries end at 0 or -1, and entries left out of a row are 0. Three boundaries enclose
    // two segments, two enclose one.
    int16_t table[5];
    int16_t clock;
    int16_t segments, segment, time, length;
  };
  const row rows[] = {
      {"before the first boundary", {100, 200, 0}, 50, 1, 0, 30, 80},
      {"inside the one segment", {100, 200, 0}, 150, 1, 1, 50, 100},
      {"past the last boundary", {100, 200, 0}, 250, 1, 1, 250, 250},
      {"second of two, ended by -1", {100, 200, 260, -1}, 230, 2, 2, 30, 60},
      {"on a boundary", {100, 200, 260, -1}, 200, 2, 2, 0, 60},
      {"no boundary", {0, 100, 0}, 5, 0, 0, 5, 5},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh();
    WORK* w = Pull_work(nullptr, 1, pull_end);
    // The start time used before the first boundary. With clock 50 and boundary 100 the time is 50
    // - 20 = 30 and the length 100 - 20 = 80.
    field<uint16_t>(w, 166) = 20;
    if (r.table[0] == 0) field<uint16_t>(w, 166) = 0;
    get_tbl_num(w, r.table);
    EXPECT_EQ(field<int16_t>(w, 164), r.segments);
    sys_work()->seq_clock = r.clock;
    get_seq_idx(w, r.table);
    // A clock on a boundary already belongs to the segment that starts there, with time 0. Past
    // the last boundary the segment number stays at the last one, but time and length both become
    // the clock itself, 250 in the third row.
    EXPECT_EQ(field<uint8_t>(w, 34), r.segment);
    EXPECT_EQ(field<int16_t>(w, 28), r.time);
    EXPECT_EQ(field<int16_t>(w, 30), r.length);
  }
}
