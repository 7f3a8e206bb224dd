// The command lists of characters 0x10-0x13: every row's start from its completed record, the
// row order on shared frames, and the follow-ups their running specials read.
#include <string.h>

#include "tests/module/player/command_lists_10_1d_fixture.h"

using namespace lists_test;
using command_row::record_at;

TEST(command_lists_10_13, character_10_rows) {
  const Case cases[] = {
      {"2141236+P super 5", {744}, HP, none, 5, 8, 1, 2},
      {"2141236+P with a shell alive", {744}, HP, shell, -1, 0, 0, 0},
      {"236236+P super 6", {752}, MP, none, 6, 8, 1, 1},
      {"63214+K special 4", {736}, HK, none, 4, 7, 1, 2},
      {"623+P special 1", {712}, MP, none, 1, 7, 1, 1},
      {"623+K special 8", {768}, LK, none, 8, 7, 1, 0},
      {"421+K special 2", {720}, MK, none, 2, 7, 1, 1},
      {"236+K special 9", {776}, HK, none, 9, 7, 1, 2},
      {"236+HP special 11", {728}, HP, none, 11, 7, 1, 2},
      {"236+LP special 3", {728}, LP, none, 3, 7, 1, 0},
      {"236+MP special 3", {728}, MP, none, 3, 7, 1, 1},
      {"super row before special row on one frame", {712, 752}, HP, none, 6, 8, 1, 2},
      {"no gauge: the supers pass to the 236 special", {744, 752, 728}, LP, no_gauge, 3, 7, 1, 0},
  };
  run_cases(0x10, pl10_special_ck, cases);
}

TEST(command_lists_10_13, character_10_follow_ups_of_specials_3_and_11) {
  struct FollowCase {
    const char* label;
    uint16_t special;
    uint8_t request;            // +960 before
    uint16_t records[2];        // completed (0 ends)
    uint8_t want;               // +960 after
    bool asked;                 // the strength routine ran on the running move
  };
  const FollowCase cases[] = {
      {"special 3: 236+P", 3, 0, {728}, 1, true},
      {"special 3: 63214+P", 3, 0, {824}, 255, true},
      {"special 3: both on one frame, the 236 record first", 3, 0, {824, 728}, 1, true},
      {"special 11: 63214+P", 11, 0, {824}, 1, true},
      {"special 11: 236+P does not count", 11, 0, {728}, 0, false},
      {"special 3 with a request held: nothing more", 3, 1, {824}, 1, false},
      {"another special: nothing", 4, 0, {824}, 0, false},
  };
  for (const FollowCase& c : cases) {
    CASE(c.label, &c - cases);
    PLW* p = player(0x10);
    running(p, c.special);
    p->char_work[0] = c.request;
    for (uint16_t r : c.records) {
      if (r != 0) list_test::complete(p, r, HP);
    }
    EXPECT_EQ(pl10_special_ck(p), 0);
    EXPECT_EQ(byte_at(p, 960), c.want);
    EXPECT_EQ(p->special_no, c.special);  // no move started
    EXPECT_EQ(p->wk.rtn[1], 7);
    EXPECT_EQ(p->strength, c.asked ? 2 : 0x66);
    EXPECT_EQ(record_at(p, c.records[0])->report != 0, !c.asked);
  }
}

// Kept as the game has it: in special 3 the follow-up and the 236 row both step the record, the
// follow-up judging the lever by the facing and the row toward the opponent, so one frame can
// take a step and spend window time too. Special 11 steps it once.
TEST(command_lists_10_13, character_10_special_3_steps_the_236_record_twice) {
  uint16_t saved[4];
  memcpy(saved, cmd_236p_tbl, sizeof saved);
  const uint16_t pattern[4] = {0x2, 0x6, 0x4 | 0x2000, 0x0700};
  memcpy(cmd_236p_tbl, pattern, sizeof pattern);
  struct StepCase {
    const char* label;
    uint16_t special;
    uint8_t pos, timer;
  };
  const StepCase cases[] = {
      {"special 3: a step by the facing, then a window call", 3, 2, 11},
      {"special 11: one window call toward the opponent", 11, 1, 9},
  };
  for (const StepCase& c : cases) {
    CASE(c.label, &c - cases);
    PLW* p = player(0x10);
    running(p, c.special);
    CMD_REC* r = record_at(p, 728);
    r->state = 1;
    r->pos = 1;
    r->timer = 10;
    p->lever_opponent[lever_current] = 0x2;
    p->lever_face[lever_current] = 0x6;
    pl10_special_ck(p);
    EXPECT_EQ(r->pos, c.pos);
    EXPECT_EQ(r->timer, c.timer);
    EXPECT_EQ(byte_at(p, 960), 0);
  }
  memcpy(cmd_236p_tbl, saved, sizeof saved);
}

TEST(command_lists_10_13, character_11_rows) {
  const Case cases[] = {
      {"2363214+P super 6", {752}, HP, none, 6, 8, 1, 2},
      {"2141236+P super 7", {760}, MP, none, 7, 8, 1, 1},
      {"2141236+P with a shell alive", {760}, MP, shell, -1, 0, 0, 0},
      {"632146+P special 3", {728}, LP, none, 3, 7, 1, 0},
      {"63214+K special 5", {744}, HK, none, 5, 7, 1, 2},
      {"623+P special 0", {704}, MP, none, 0, 7, 1, 1},
      {"236+P special 1", {712}, HP, none, 1, 7, 1, 2},
      {"236+P with a shell alive", {712}, HP, shell, -1, 0, 0, 0},
      {"214+P special 4", {736}, LP, none, 4, 7, 1, 0},
      {"no gauge: 2363214 passes to 632146", {752, 728}, HP, no_gauge, 3, 7, 1, 2},
  };
  run_cases(0x11, pl11_special_ck, cases);
}

// In special 4 each 214+P is a repeat: it ends the list (the provoke trigger is not stepped), no
// move starts; a frame without it goes on to the provoke and guard-cancel rows.
TEST(command_lists_10_13, character_11_repeats_special_4) {
  PLW* p = player(0x11);
  running(p, 4);
  p->char_work[1] = 5;
  provoke_pressed(p);
  list_test::complete(p, 736, MP);
  EXPECT_EQ(cmd_lisomer_ck(p), 1);
  EXPECT_EQ(byte_at(p, 960), 1);
  EXPECT_EQ(byte_at(p, 961), 6);
  EXPECT_EQ(p->strength, 1);
  EXPECT_EQ(record_at(p, 736)->report, 0);
  list_test::complete(p, 736, MP);
  pl11_special_ck(p);
  EXPECT_EQ(byte_at(p, 961), 7);
  EXPECT_EQ(p->start_cmd.report, 0);  // the provoke row was not reached
  EXPECT_EQ(p->special_no, 4);
  EXPECT_EQ(p->wk.rtn[1], 7);
  pl11_special_ck(p);  // no repeat this frame
  EXPECT_EQ(byte_at(p, 961), 7);
  EXPECT_EQ(p->start_cmd.report, 1);  // the provoke trigger was asked
  // The count wraps as a byte.
  p->char_work[1] = 255;
  list_test::complete(p, 736, MP);
  pl11_special_ck(p);
  EXPECT_EQ(byte_at(p, 961), 0);
}

TEST(command_lists_10_13, character_12_rows) {
  const Case cases[] = {
      {"charge 28+P special 2", {720}, MP, none, 2, 7, 1, 1},
      {"21416+P super 5", {744}, HP, none, 5, 8, 1, 2},
      {"236236+K super 6", {752}, HK, none, 6, 8, 1, 2},
      {"236236+K with a shell alive", {752}, HK, shell, -1, 0, 0, 0},
      {"236+P special 0", {704}, LP, none, 0, 7, 1, 0},
      {"236+P with a shell alive", {704}, LP, shell, -1, 0, 0, 0},
      {"623+K special 7", {760}, MK, none, 7, 7, 1, 1},
      {"214+P special 1", {712}, HP, none, 1, 7, 1, 2},
      {"214+K special 3", {728}, LK, none, 3, 7, 1, 0},
      {"charge special wins over a super on one frame", {744, 720, 752}, HP | HK, none, 2, 7, 1, 2},
  };
  run_cases(0x12, pl12_special_ck, cases);
}

TEST(command_lists_10_13, character_13_rows) {
  const Case cases[] = {
      {"2363214+P super 7", {760}, MP, none, 7, 8, 1, 1},
      {"236236+P level-3 super 8", {768}, LP, none, 8, 8, 1, 2},
      {"236236+P with level-1 gauge passes to 623+P", {768, 728}, LP, level1, 3, 7, 1, 0},
      {"236236+P with level-1 gauge alone", {768}, LP, level1, -1, 0, 0, 0},
      {"641236+P super 0", {704}, HP, none, 0, 8, 1, 2},
      {"641236+P with a shell alive", {704}, HP, shell, -1, 0, 0, 0},
      {"623+P special 3", {728}, MP, none, 3, 7, 1, 1},
      {"646+P special 2", {720}, HP, none, 2, 7, 1, 2},
      {"63214+P special 9", {776}, LP, none, 9, 7, 1, 0},
      {"charge 16+K special 4", {736}, MK, none, 4, 7, 1, 1},
      {"421+P special 5", {744}, HP, none, 5, 7, 1, 2},
      {"236+P on the ground special 1, turning", {712}, MP, none, 1, 7, 1, 1},
      {"236+P in the air special 1, facing kept", {712}, MP, air, 1, 7, 0, 1},
      {"236+P falling high up", {712}, MP, air | falling, 1, 7, 0, 1},
      {"236+P rising low", {712}, MP, low_air, 1, 7, 0, 1},
      {"236+P falling low", {712}, MP, low_air | falling, -1, 0, 0, 0},
      {"236+P with a shell alive", {712}, MP, shell, -1, 0, 0, 0},
  };
  run_cases(0x13, pl13_special_ck, cases);
}

// Falling, 32 above the ground is too low and 33 is not.
TEST(command_lists_10_13, character_13_air_special_height_edge) {
  const int16_t heights[] = {32, 33};
  for (int16_t h : heights) {
    CASE("height", h);
    PLW* p = player(0x13, falling);
    p->airborne = -1;
    p->floor_y = 40;
    p->wk.y_int = static_cast<int16_t>(40 + h);
    list_test::complete(p, 712, LP);
    EXPECT_EQ(com_vupa_ck2(p), h > 32 ? 1 : 0);
  }
}
