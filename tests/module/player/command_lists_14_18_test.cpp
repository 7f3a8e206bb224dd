// The command lists of characters 0x14-0x18: every row's start from its completed record, the
// air rows' heights, and the requests the running moves read: 0x15's buffered super, 0x16's
// button chain, 0x17's repeat, 0x18's follow-ups and its three hold-and-release kicks.
#include <string.h>

#include "tests/module/player/command_lists_10_1d_fixture.h"
#include "tests/module/player/player_fixture.h"

using namespace lists_test;
using command_row::record_at;

TEST(command_lists_14_18, character_14_rows) {
  const Case cases[] = {
      {"214214+P air super 9, facing kept", {776}, HP, air, 9, 8, 0, 2},
      {"214214+P on the ground", {776}, HP, none, -1, 0, 0, 0},
      {"214214+P in the air but low", {776}, HP, low_air, -1, 0, 0, 0},
      {"2141236+K super 5", {744}, HK, none, 5, 8, 1, 2},
      {"236236+P super 3", {728}, MP, none, 3, 8, 1, 1},
      {"236236+P with a shell alive", {728}, MP, shell, -1, 0, 0, 0},
      {"236+P special 0", {704}, LP, none, 0, 7, 1, 0},
      {"214+P special 2", {720}, MP, none, 2, 7, 1, 1},
      {"214+P air special 6, facing kept", {752}, HP, air, 6, 7, 0, 2},
      {"214+P air special on the ground", {752}, HP, none, -1, 0, 0, 0},
      {"charge 28+P special 8", {768}, HP, none, 8, 7, 1, 2},
      {"charge 28+K special 7", {760}, MK, none, 7, 7, 1, 1},
      {"41236+K special 4", {736}, LK, none, 4, 7, 1, 0},
      {"air super before the ground supers on one frame", {744, 776}, HP | HK, air, 9, 8, 0, 2},
  };
  run_cases(0x14, pl14_special_ck, cases);
}

// Settled as the game does: +966 takes the record's lever bits after the strength routine has
// emptied the record, so the jump direction the move reads is 0.
TEST(command_lists_14_18, character_14_charge_special_writes_a_cleared_direction) {
  PLW* p = player(0x14);
  p->char_work[6] = 0xAA;
  p->char_work[7] = 0xBB;
  list_test::complete(p, 768, static_cast<int16_t>(HP | 0x6));
  pl14_special_ck(p);
  EXPECT_EQ(p->special_no, 8);
  EXPECT_EQ(byte_at(p, 966), 0);
  EXPECT_EQ(byte_at(p, 967), 0);
}

TEST(command_lists_14_18, character_15_rows) {
  const Case cases[] = {
      {"2363214+K air super 8, facing kept", {768}, HK, air, 8, 8, 0, 2},
      {"2363214+K on the ground", {768}, HK, none, -1, 0, 0, 0},
      {"21416+K super 7", {760}, MK, none, 7, 8, 1, 1},
      {"236236+K super 10", {784}, HK, none, 10, 8, 1, 2},
      {"214+K special 1", {712}, LK, none, 1, 7, 1, 0},
      {"236+K air special 4, facing kept", {736}, HK, air, 4, 7, 0, 2},
      {"236+K on the ground", {736}, HK, none, -1, 0, 0, 0},
      {"charge 46+K special 12", {800}, MK, none, 12, 7, 1, 1},
      {"charge 28+K special 2", {720}, HK, none, 2, 7, 1, 2},
      {"charge 28+P special 6", {752}, LP, none, 6, 7, 1, 0},
      {"22+K special 3", {728}, MK, none, 3, 7, 1, 1},
      {"21416+K without gauge passes to 214+K", {760, 712}, MK, no_gauge, 1, 7, 1, 1},
  };
  run_cases(0x15, pl15_special_ck, cases);
}

// During special 3 the super's start is refused; with gauge for it one request is recorded, at
// the level the buttons give, and the running move keeps its strength.
TEST(command_lists_14_18, character_15_records_one_super_request_in_special_3) {
  struct GaspoCase {
    const char* label;
    uint16_t special;
    uint16_t setup;
    uint8_t held;  // +963 before
    uint8_t request, level;
  };
  const GaspoCase cases[] = {
      {"special 3 with gauge", 3, none, 0, 1, 2},
      {"a request already held", 3, none, 1, 1, 0x44},
      {"no gauge", 3, no_gauge, 0, 0, 0x44},
      {"another special", 4, none, 0, 0, 0x44},
  };
  for (const GaspoCase& c : cases) {
    CASE(c.label, &c - cases);
    PLW* p = player(0x15, c.setup);
    running(p, c.special, 7, 2);
    p->char_work[3] = c.held;
    p->char_work[4] = 0x44;
    list_test::complete(p, 760, HK);
    EXPECT_EQ(cmd_gaspo_ck(p), 0);
    EXPECT_EQ(byte_at(p, 963), c.request);
    EXPECT_EQ(byte_at(p, 964), c.level);
    EXPECT_EQ(p->strength, 0x66);
    EXPECT_EQ(p->special_no, c.special);
    bool recorded = c.held == 0 && c.request == 1;
    EXPECT_EQ(record_at(p, 760)->report == 0, recorded);  // the level routine empties the records
  }
}

TEST(command_lists_14_18, character_16_rows) {
  const Case cases[] = {
      {"1632143+P super 3", {728}, HP, none, 3, 8, 1, 2},
      {"1632143+P with a shell alive", {728}, HP, shell, -1, 0, 0, 0},
      {"632146+K with LK changed: level-3 super 7", {760}, LK, lk_changed, 7, 8, 1, 2},
      {"632146+K without LK changed", {760}, LK, none, -1, 0, 0, 0},
      {"632146+K with LK changed but level-1 gauge", {760}, LK, lk_changed | level1, -1, 0, 0, 0},
      {"236+P special 0", {704}, MP, none, 0, 7, 1, 1},
      {"214+P air special 2, facing kept", {720}, HP, air, 2, 7, 0, 2},
      {"214+P on the ground", {720}, HP, none, -1, 0, 0, 0},
      {"63214+P special 1", {712}, LP, none, 1, 7, 1, 0},
      {"63214+K special 4", {736}, HK, none, 4, 7, 1, 2},
  };
  run_cases(0x16, pl16_special_ck, cases);
}

// During super 7, on frames that take input, each stage wants its exact button word; the zero
// entry lets 214 with heavy punch start super 8 with no gauge test. A stage past the table reads
// nothing.
TEST(command_lists_14_18, character_16_button_chain_of_super_7) {
  int16_t saved[16];
  memcpy(saved, dead_sw_t, sizeof saved);
  memset(dead_sw_t, 0, sizeof saved);
  dead_sw_t[0] = LP;
  dead_sw_t[1] = static_cast<int16_t>(0x8440);  // a word with its top bit set still matches
  dead_sw_t[2] = 0;
  struct ChainCase {
    const char* label;
    uint8_t stage;
    uint8_t frame_b2;
    uint16_t pressed;
    uint16_t setup;
    bool complete;
    int32_t answer;
    uint8_t matched;       // +963 after
    uint16_t number;       // +512 after
  };
  const ChainCase cases[] = {
      {"stage 0 answered", 0, 1, LP, none, false, 1, 1, 7},
      {"stage 0 with another word too", 0, 1, LP | MP, none, false, 0, 0, 7},
      {"stage 1, the top bit set", 1, 1, 0x8440, none, false, 1, 1, 7},
      {"a frame without input", 0, 0, LP, none, false, 0, 0, 7},
      {"end of the chain: 214+P with HP changed, no gauge", 2, 1, 0, hp_changed | no_gauge, true, 1, 0, 8},
      {"end of the chain without HP changed", 2, 1, 0, none, true, 0, 0, 7},
      {"stage past the table", 16, 1, 0, hp_changed, true, 0, 0, 7},
      {"stage far past the table", 200, 1, 0, hp_changed, true, 0, 0, 7},
  };
  for (const ChainCase& c : cases) {
    CASE(c.label, &c - cases);
    PLW* p = player(0x16, c.setup);
    running(p, 7, 8, 5);
    p->wk.frame_b2 = c.frame_b2;
    p->char_work[1] = c.stage;
    p->lever_face[lever_pressed] = c.pressed;
    if (c.complete) list_test::complete(p, 768, HP);
    uint32_t holes = flow_test::hole_calls("dead_sw_t: chain stage past the table");
    EXPECT_EQ(com_dead_sw(p), c.answer);
    EXPECT_EQ(byte_at(p, 963), c.matched);
    EXPECT_EQ(p->special_no, c.number);
    EXPECT_EQ(flow_test::hole_calls("dead_sw_t: chain stage past the table"), holes + (c.stage >= 16 ? 1 : 0));
    if (c.number == 8) {
      EXPECT_EQ(p->wk.rtn[1], 8);
      EXPECT_EQ(p->wk.facing, 1);
      EXPECT_EQ(p->strength, 0);  // the level the (empty) gauge gives
    }
  }
  // An answered stage ends the list: the provoke trigger is not asked.
  PLW* p = player(0x16);
  running(p, 7, 8, 5);
  p->wk.frame_b2 = 1;
  p->lever_face[lever_pressed] = LP;
  provoke_pressed(p);
  pl16_special_ck(p);
  EXPECT_EQ(byte_at(p, 963), 1);
  EXPECT_EQ(p->start_cmd.report, 0);
  memcpy(dead_sw_t, saved, sizeof saved);
}

TEST(command_lists_14_18, character_17_rows) {
  const Case cases[] = {
      {"632163214+P super 10", {784}, HP, none, 10, 8, 1, 2},
      {"236236+P super 9", {776}, MP, none, 9, 8, 1, 1},
      {"632146+P special 5", {744}, LP, none, 5, 7, 1, 0},
      {"623+K special 7", {760}, HK, none, 7, 7, 1, 2},
      {"623+P special 3", {728}, MP, none, 3, 7, 1, 1},
      {"41236+K special 2", {720}, MK, none, 2, 7, 1, 1},
      {"214+K special 4", {736}, LK, none, 4, 7, 1, 0},
      {"236+P special 6", {752}, HP, none, 6, 7, 1, 2},
      {"236+P with a shell alive", {752}, HP, shell, -1, 0, 0, 0},
      {"214+P special 0", {704}, MP, none, 0, 7, 1, 1},
      {"623+K before 623+P on one frame", {728, 760}, MP | MK, none, 7, 7, 1, 1},
  };
  run_cases(0x17, pl17_special_ck, cases);
}

// In special 4 a refused 214+P records the repeat with its strength; the running move keeps its
// own.
TEST(command_lists_14_18, character_17_records_the_repeat_in_special_4) {
  const uint16_t specials[] = {4, 3};
  for (uint16_t n : specials) {
    CASE("special", n);
    PLW* p = player(0x17);
    running(p, n);
    list_test::complete(p, 704, MP);
    EXPECT_EQ(com_sp_snake_ck(p), 0);
    EXPECT_EQ(byte_at(p, 962), n == 4 ? 1 : 0);
    EXPECT_EQ(byte_at(p, 963), n == 4 ? 1 : 0);
    EXPECT_EQ(p->strength, 0x66);
    EXPECT_EQ(p->special_no, n);
  }
}

TEST(command_lists_14_18, character_18_rows) {
  const Case cases[] = {
      {"round 2+K super 10", {784}, HK, none, 10, 8, 1, 2},
      {"632163214+P super 1", {712}, MP, none, 1, 8, 1, 1},
      {"632163214+P with a shell alive", {712}, MP, shell, -1, 0, 0, 0},
      {"236236+P super 12", {800}, HP, none, 12, 8, 1, 2},
      {"round 1+K special 6", {752}, LK, none, 6, 7, 1, 0},
      {"63214+P special 0", {704}, HP, none, 0, 7, 1, 2},
      {"63214+P with a shell alive", {704}, HP, shell, -1, 0, 0, 0},
      {"623+P special 5", {744}, MP, none, 5, 7, 1, 1},
      {"421+P special 7", {760}, LP, none, 7, 7, 1, 0},
      {"charge 46+P special 3", {728}, HP, none, 3, 7, 1, 2},
  };
  run_cases(0x18, pl18_special_ck, cases);
}

// During special 7, on frames whose byte +176 is set, 214+P asks for follow-up 1 and 214+K for 2;
// the first request empties the other records, so on a shared frame the punch's stands.
TEST(command_lists_14_18, character_18_follow_ups_of_special_7) {
  struct CombiCase {
    const char* label;
    uint16_t records[2];
    uint8_t frame_b3;
    uint8_t request;
    uint8_t strength;
  };
  const CombiCase cases[] = {
      {"214+P", {768}, 1, 1, 2},
      {"214+K", {776}, 1, 2, 2},
      {"both on one frame", {768, 776}, 1, 1, 2},
      {"a frame whose byte is clear", {768}, 0, 0, 0x66},
  };
  for (const CombiCase& c : cases) {
    CASE(c.label, &c - cases);
    PLW* p = player(0x18);
    running(p, 7);
    p->wk.frame_b3 = c.frame_b3;
    for (uint16_t r : c.records) {
      if (r != 0) list_test::complete(p, r, HP | HK);
    }
    EXPECT_EQ(pl18_special_ck(p), 0);
    EXPECT_EQ(byte_at(p, 960), c.request);
    EXPECT_EQ(p->strength, c.strength);
    EXPECT_EQ(p->special_no, 7);
  }
}

// Each hold-and-release record answers a level on the frame its buttons are let go; the
// heaviest pair wins, the level gives the strength, and only the released record is emptied.
TEST(command_lists_14_18, character_18_hold_and_release_kicks) {
  uint16_t saved[3] = {schg_MHK_tbl, schg_LHK_tbl, schg_LMK_tbl};
  schg_MHK_tbl = MK | HK;
  schg_LHK_tbl = LK | HK;
  schg_LMK_tbl = LK | MK;
  struct HoldCase {
    const char* label;
    uint16_t released[3];  // records let go after their holds (0 ends)
    int16_t held;          // frames held
    int16_t number;
    uint8_t strength;
  };
  const HoldCase cases[] = {
      {"MK+HK level 1", {808}, 100, 13, 0},
      {"MK+HK level 2", {808}, 200, 13, 0},
      {"MK+HK level 3", {808}, 300, 13, 1},
      {"MK+HK level 4", {808}, 500, 13, 1},
      {"MK+HK level 5", {808}, 1000, 13, 2},
      {"MK+HK level 8", {808}, 2500, 13, 2},
      {"MK+HK level 9", {808}, 2900, 13, 3},
      {"MK+HK level 10", {808}, 3400, 13, 3},
      {"LK+HK", {792}, 300, 11, 1},
      {"LK+MK", {736}, 1000, 4, 2},
      {"all three on one frame: MK+HK", {736, 792, 808}, 300, 13, 1},
      {"LK+HK over LK+MK", {736, 792}, 300, 11, 1},
  };
  const uint16_t hold_records[] = {808, 792, 736};
  for (const HoldCase& c : cases) {
    CASE(c.label, &c - cases);
    PLW* p = player(0x18);
    for (uint16_t r : c.released) {
      if (r == 0) continue;
      CMD_REC* rec = record_at(p, r);
      rec->state = 2;
      rec->result = c.held;
    }
    EXPECT_EQ(pl18_special_ck(p), 0);
    EXPECT_EQ(p->special_no, c.number);
    EXPECT_EQ(p->wk.rtn[1], 7);
    EXPECT_EQ(p->strength, c.strength);
    EXPECT_EQ(p->wk.facing, 1);
    // The started record is emptied; a released one the list did not reach keeps its hold.
    uint16_t started = c.number == 13 ? 808 : c.number == 11 ? 792 : 736;
    for (uint16_t r : c.released) {
      if (r == 0) continue;
      CASE(c.label, r);
      EXPECT_EQ(record_at(p, r)->state, r == started ? 0 : 2);
      EXPECT_EQ(record_at(p, r)->result, r == started ? 0 : c.held);
    }
  }
  // A start of another move leaves the holds counting.
  PLW* p = player(0x18);
  for (uint16_t r : hold_records) {
    record_at(p, r)->state = 1;
    record_at(p, r)->result = 50;
  }
  p->lever_opponent[lever_current] = LK | MK | HK;
  list_test::complete(p, 704, HP);
  pl18_special_ck(p);
  EXPECT_EQ(p->special_no, 0);
  for (uint16_t r : hold_records) {
    CASE("hold kept", r);
    EXPECT_EQ(record_at(p, r)->state, 1);
    EXPECT_EQ(record_at(p, r)->result, 50);
  }
  schg_MHK_tbl = saved[0];
  schg_LHK_tbl = saved[1];
  schg_LMK_tbl = saved[2];
}

// Air rows of 0x14 and 0x15 want a margin above the landing height: one less is refused.
TEST(command_lists_14_18, air_rows_margins) {
  struct MarginCase {
    const char* label;
    uint8_t id;
    int32_t (*check)(PLW*);
    uint16_t record;
    int16_t margin;
    uint16_t number;
  };
  const MarginCase cases[] = {
      {"0x14 214214+P", 0x14, pl14_special_ck, 776, 16, 9},
      {"0x14 214+P", 0x14, pl14_special_ck, 752, 22, 6},
      {"0x15 2363214+K", 0x15, pl15_special_ck, 768, 24, 8},
      {"0x15 236+K", 0x15, pl15_special_ck, 736, 24, 4},
  };
  for (const MarginCase& c : cases) {
    for (int16_t below = 0; below <= 1; below++) {
      CASE(c.label, below);
      PLW* p = player(c.id);
      p->airborne = -1;
      p->floor_y = 20;
      p->wk.y_int = static_cast<int16_t>(20 + c.margin - below);
      list_test::complete(p, c.record, HP | HK);
      c.check(p);
      EXPECT_EQ(p->special_no, below == 0 ? c.number : untouched);
    }
  }
}
