// The ranking tables: insertion with their tie rules, the rules checks that keep a result out,
// the result's boss mark, the entry of a finished game with its name written into both tables,
// the defaults, and the check and rank-mark routines kept beside them.
#include <stdint.h>
#include <string.h>

#include "game/menus/ranking.h"
#include "game/menus/ranking_calls.h"
#include "game/saves/card_records.h"
#include "tests/module/flow/side_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"

namespace {

PLW* const p1 = &player_work[0];

// Table t with keys falling by place (10 x (10 - i)), every entry named, and markers in the bytes
// an insertion must leave alone.
RANK_ENTRY* keyed_table(uint32_t t) {
  RANK_ENTRY* e = rank_table(t);
  for (uint32_t i = 0; i < rank_entries; i++) {
    RANK_ENTRY& r = e[i];
    memset(&r, 0, sizeof r);
    // Entry 0 gets 100, entry 9 gets 10, and the eleventh entry gets 0 and no name. That last slot
    // lies behind the ten ranked places and takes what is pushed out of them.
    int32_t key = i < 10 ? 10 * (10 - static_cast<int32_t>(i)) : 0;
    // The index in the team byte and in rest makes all entries differ, so comparing whole entries
    // shows whether each one moved by exactly one slot.
    r.team[0] = static_cast<uint8_t>(i);
    r.named = i < 10 ? 1 : 0;
    r.score = key;
    r.wins = static_cast<int8_t>(key);
    r.survived = static_cast<int16_t>(key);
    r.clear_time = 500;
    r.rest[0] = static_cast<uint8_t>(0xA0 + i);
  }
  return e;
}

// A game's result on player 1, as the flow leaves it when the side's game ends.
SYSTEM_WORK* fresh_result(int32_t key) {
  SYSTEM_WORK* s = side_test::fresh_side();
  memset(option_init_tbl, 0, sizeof option_init_tbl);
  memset(rank_type_tbl__249, 0, sizeof rank_type_tbl__249);
  memcpy(p1->result_team, "\x05\x07\x30\x30", 4);
  p1->result_groove = 3;
  // The key goes into the running counters as well as the result fields, so a test can call a sort
  // routine directly or come in through pl_entry_init, which starts from the counters. This
  // counter is a byte: a key of 1000 is kept as 232.
  p1->continue_1390 = static_cast<uint8_t>(key);
  p1->score = static_cast<uint32_t>(key);
  p1->result_score = key;
  p1->result_wins = static_cast<int16_t>(key);
  p1->result_time = 500;
  p1->rank_boss = 0x81;
  p1->rank_rule = 0;
  // The places start as unplaced (10), so a routine that does not enter the result leaves a value
  // the tests can recognise.
  p1->game_over[0] = p1->game_over[1] = rank_unplaced;
  p1->survival_place = rank_unplaced;
  return s;
}

}  // namespace

// An equal key goes above the entry it ties with: 10 takes place 9 from the tenth, 100 takes place
// 0. A key below the tenth gets place 10, and the checks still find the result written there, in
// the eleventh slot.
TEST(ranking, score_and_win_insertion_keeps_the_newer_result_above) {
  struct row {
    const char* what;
    bool wins;
    int32_t key;
    uint8_t place;
  };
  const row rows[] = {
      {"score equal to the tenth", false, 10, 9}, {"score below the tenth", false, 5, 10},
      {"score above all", false, 200, 0},         {"score equal to the first", false, 100, 0},
      {"wins equal to the tenth", true, 10, 9},   {"wins below the tenth", true, -3, 10},
      {"wins above all", true, 120, 0},
  };
  int32_t n = 0;
  for (const row& r : rows) {
    CASE(r.what, n++);
    SYSTEM_WORK* s = fresh_result(r.key);
    s->match_format = 1;  // tables 1 and 4
    // The play style picks the table within its kind: scores are in tables 0 to 2, wins in 3 to 5
    // and survival from 6.
    uint32_t t = r.wins ? 4 : 1;
    RANK_ENTRY* e = keyed_table(t);
    RANK_ENTRY before[rank_entries];
    memcpy(before, e, sizeof before);
    if (r.wins) {
      sort_win(p1);
    } else {
      sort_score(p1);
    }
    EXPECT_EQ(r.wins ? p1->game_over[1] : p1->game_over[0], r.place);
    // Entries above the place are unchanged, and those below are the old ones moved down one slot,
    // with the old last entry dropped. At place 10 the second loop has nothing to do.
    for (uint32_t i = 0; i < r.place; i++) EXPECT_EQ(memcmp(&e[i], &before[i], 32), 0);
    for (uint32_t i = r.place + 1; i < rank_entries; i++) EXPECT_EQ(memcmp(&e[i], &before[i - 1], 32), 0);
    const RANK_ENTRY& w = e[r.place];
    EXPECT_EQ(memcmp(w.team, "\x05\x07\x30\x30", 4), 0);
    EXPECT_EQ(w.groove, 3);
    // The table keeps wins in a signed byte, so the score row with key 200 stores -56 here. The
    // cast makes the expected value wrap the same way.
    EXPECT_EQ(w.wins, static_cast<int8_t>(r.key));
    EXPECT_EQ(w.score, r.key);
    // Only the score insertion carries the boss mark over; the win insertion writes 0.
    EXPECT_EQ(w.boss_mark, r.wins ? 0 : 0x81);
    const uint8_t name[4] = {2, static_cast<uint8_t>(r.wins ? 14 : 0), static_cast<uint8_t>(r.wins ? 12 : 15), 42};
    EXPECT_EQ(memcmp(w.name, name, 4), 0);
    // What the kind does not write stays as the slot held it.
    EXPECT_EQ(w.named, before[r.place].named);
    // At place 9 this stays 0xA9, the old tenth's marker, even though that entry was also copied
    // whole to the slot below.
    EXPECT_EQ(w.rest[0], before[r.place].rest[0]);
    EXPECT_EQ(w.survived, before[r.place].survived);
    // The other play styles' tables are not touched.
    EXPECT_EQ(rank_table(t - 1)[0].score, 0);
  }
  side_test::release_side();
}

// More survived wins first, then the shorter time, then the higher score. A full tie does not
// enter, the reverse of the score and win tables, where the newer result goes above its equal.
TEST(ranking, survival_order_and_ties) {
  struct row {
    const char* what;
    int16_t count;
    int32_t time, score;
    uint8_t place;  // 10 = not entered
  };
  // The tenth entry: count 10, time 500, score 10.
  const row rows[] = {
      {"full tie with the tenth", 10, 500, 10, 10}, {"lower score", 10, 500, 9, 10},
      {"higher score", 10, 500, 11, 9},            {"faster", 10, 499, 0, 9},
      {"slower", 10, 501, 99, 10},                 {"more survived", 11, 900, 0, 9},
      {"the best", 101, 900, 0, 0},
  };
  int32_t n = 0;
  for (uint32_t style = 0; style < 2; style++) {
    for (const row& r : rows) {
      CASE(r.what, n++);
      SYSTEM_WORK* s = fresh_result(0);
      s->game_mode = 1;
      s->match_format = static_cast<uint8_t>(style);
      RANK_ENTRY* e = keyed_table(6 + style);
      RANK_ENTRY before[rank_entries];
      memcpy(before, e, sizeof before);
      p1->result_wins = r.count;
      p1->result_time = static_cast<uint32_t>(r.time);
      p1->result_score = r.score;
      sort_survival(p1);
      EXPECT_EQ(p1->survival_place, r.place);
      if (r.place == 10) {
        // Here an unplaced result leaves all eleven slots untouched, unlike the score and win
        // insertions, which fill the last one.
        EXPECT_EQ(memcmp(e, before, sizeof before), 0);
        continue;
      }
      EXPECT_EQ(e[r.place].survived, r.count);
      EXPECT_EQ(e[r.place].clear_time, r.time);
      EXPECT_EQ(e[r.place].score, r.score);
      EXPECT_EQ(e[r.place].boss_mark, 0x81);
      EXPECT_EQ(e[r.place].name[1], 0);
      // Whatever the place, the old tenth entry has been pushed down into the eleventh slot.
      EXPECT_EQ(memcmp(&e[10], &before[9], 32), 0);
    }
  }
  // Outside survival the survival tables are left alone.
  SYSTEM_WORK* s = fresh_result(0);
  s->game_mode = 0;
  RANK_ENTRY* e = keyed_table(6);
  // 200 would beat the best count of 100, so only the game mode can be what keeps it out.
  p1->result_wins = 200;
  sort_survival(p1);
  EXPECT_EQ(e[0].survived, 100);
  EXPECT_EQ(p1->survival_place, 10);
  side_test::release_side();
}

TEST(ranking, changed_rules) {
  // Any extra rule in force away from its default keeps the result out of every table.
  const uint16_t extras[8] = {302, 303, 304, 305, 306, 307, 344, 345};
  // Rounds 0 to 7 each set one rule byte against a default of 0. Round 8 leaves the rules at 0 and
  // moves a default to 1, which shows that the two are compared and not just tested for zero.
  for (uint32_t k = 0; k < 9; k++) {
    CASE("extra rule", k);
    for (uint32_t mode = 0; mode < 2; mode++) {
      // A score of 1000 is ten times the best key, so an unchanged table can only come from the
      // rules check.
      SYSTEM_WORK* s = fresh_result(1000);
      s->game_mode = static_cast<uint8_t>(mode);
      if (k < 8) reinterpret_cast<uint8_t*>(s)[extras[k]] = 1;
      if (k == 8) option_init_tbl[68] = 1;  // the default moved instead
      keyed_table(0);
      keyed_table(3);
      keyed_table(6);
      uint8_t before[2816];
      // The whole ranking area is compared, 8 tables of 11 entries of 32 bytes = 2816, so a write
      // to a wrong table is caught as well.
      memcpy(before, RankingWork, sizeof before);
      pl_entry_init(p1);
      EXPECT_EQ(memcmp(RankingWork, before, sizeof before), 0);
      EXPECT_EQ(p1->rank_rule, 1);
      EXPECT_EQ(p1->participation, 4);  // straight to the game-over message
      EXPECT_EQ(p1->continue_count, 200);
      EXPECT_EQ(s->name_sides, 0);
    }
  }
  // The GAME options 0-2 away from their defaults enter, marked; option 3 is not compared.
  for (uint32_t k = 0; k < 4; k++) {
    CASE("game option", k);
    SYSTEM_WORK* s = fresh_result(1000);
    uint8_t* b = reinterpret_cast<uint8_t*>(s);
    const uint16_t at[4] = {55, 57, 58, 59};
    // The defaults were zeroed by fresh_result, so 2 differs from the default for each option.
    b[at[k]] = 2;
    keyed_table(0);
    pl_entry_init(p1);
    EXPECT_EQ(p1->game_over[0], 0);
    EXPECT_EQ(rank_table(0)[0].rule_changed, k < 3 ? 1 : 0);
  }
  side_test::release_side();
}

TEST(ranking, boss_mark) {
  struct row {
    uint8_t flag, boss, join, mark;
  };
  // With the flag set, boss 1 or 2 gives 1, boss 3 or 4 gives 2 and boss 0 gives 0; a join byte of
  // 0 adds 0x80, so boss 3 without a join gives 0x82. With the flag clear the mark is 0 whatever
  // the other bytes hold.
  const row rows[] = {{1, 1, 1, 1}, {1, 2, 1, 1}, {1, 3, 1, 2}, {1, 4, 1, 2}, {1, 3, 0, 0x82},
                      {1, 0, 0, 0x80}, {1, 0, 1, 0}, {0, 3, 0, 0}};
  int32_t n = 0;
  for (const row& r : rows) {
    CASE("boss", n++);
    SYSTEM_WORK* s = fresh_result(0);
    uint8_t* b = reinterpret_cast<uint8_t*>(s);
    b[264] = r.flag;
    b[265] = r.boss;
    b[266] = r.join;
    p1->score = 123456;
    rank_data_set(p1);
    EXPECT_EQ(p1->rank_boss, r.mark);
    EXPECT_EQ(p1->result_score, 123456);
  }
  side_test::release_side();
}

TEST(ranking, a_result_in_both_tables_shows_the_better_place_and_gets_its_name_in_both) {
  struct row {
    const char* what;
    int32_t score, wins;
    uint8_t shown, wins_shown;
  };
  // Keys 100, 90, ... 10 in both tables.
  const row rows[] = {{"wins better", 65, 95, 1, 1}, {"equal places", 85, 85, 2, 0}, {"score better", 95, 15, 1, 0}};
  // In the first row, score 65 lands at place 4 (below 70) and wins 95 at place 1, so the wins
  // place is shown. With 85 in both, each lands at place 2 and the score table is the one shown.
  int32_t n = 0;
  for (const row& r : rows) {
    CASE(r.what, n++);
    SYSTEM_WORK* s = fresh_result(0);
    s->match_format = 2;
    // 7 appears nowhere else in this set-up, so finding it in flag90 shows that it was looked up
    // by play style.
    rank_type_tbl__249[2] = 7;
    keyed_table(2);
    keyed_table(5);
    p1->score = static_cast<uint32_t>(r.score);
    p1->continue_1390 = static_cast<uint8_t>(r.wins);
    p1->participation = 3;
    pl_entry_init(p1);
    EXPECT_EQ(p1->survival_place, r.shown);
    EXPECT_EQ(s->flag38, r.wins_shown);
    EXPECT_EQ(s->name_sides, 1);
    EXPECT_EQ(s->flag88, 2);
    EXPECT_EQ(s->flag90, 7);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(&p1->participation)[1], 1);  // pl_entry_mv next
    EXPECT_EQ(memcmp(p1->rank_name, "\x2b\x2b\x2b\x2a", 4), 0);
    EXPECT_EQ(p1->continue_count, 3600);
    EXPECT_EQ(p1->continue_frames, 2400);
    EXPECT_EQ(p1->name_step, 0);
    EXPECT_EQ(p1->name_letters, 0);
    // The closing display's last frame writes the name into both entries.
    memcpy(p1->rank_name, "\x0a\x0b\x0c\x2a", 4);
    // keyed_table names its first ten entries and an insertion leaves that byte alone, so it has
    // to be cleared for the check below to prove that the closing step sets it.
    rank_table(2)[p1->game_over[0]].named = 0;
    rank_table(5)[p1->game_over[1]].named = 0;
    p1->name_step = 5;
    // One frame left, so this single call is the one that ends the display and writes the names.
    p1->continue_count = 1;
    pl_entry_mv03(p1);
    const uint32_t tables[2] = {2, 5};
    for (uint32_t t : tables) {
      const RANK_ENTRY& e = rank_table(t)[t == 2 ? p1->game_over[0] : p1->game_over[1]];
      EXPECT_EQ(e.named, 1);
      EXPECT_EQ(memcmp(e.name, "\x0a\x0b\x0c", 3), 0);
    }
    EXPECT_EQ(p1->participation, 4);
  }
  // In survival the demo's table index is 0 whatever the play style; the win place plays no part.
  SYSTEM_WORK* s = fresh_result(0);
  s->game_mode = 1;
  s->match_format = 1;
  keyed_table(7);
  p1->result_wins = 50;
  pl_entry_init(p1);
  EXPECT_EQ(p1->survival_place, 6);  // below the equal count with the higher score
  EXPECT_EQ(s->flag88, 0);
  EXPECT_EQ(s->flag38, 0);
  memcpy(p1->rank_name, "\x01\x02\x03\x2a", 4);
  p1->continue_count = 1;
  pl_entry_mv03(p1);
  EXPECT_EQ(memcmp(rank_table(7)[6].name, "\x01\x02\x03", 3), 0);
  EXPECT_EQ(rank_table(7)[6].named, 1);
  side_test::release_side();
}

TEST(ranking, defaults_and_the_lowest_named_place) {
  // The pattern changes from byte to byte, so a copy from a shifted start would not compare equal.
  for (uint32_t i = 0; i < sizeof ranking_init_tbl; i++) ranking_init_tbl[i] = static_cast<uint8_t>(i * 7 + 1);
  memset(RankingWork, 0, sizeof RankingWork);
  Rank_work_init();
  EXPECT_EQ(memcmp(RankingWork, ranking_init_tbl, 2816), 0);
  EXPECT_EQ(sizeof RankingWork, 2816u);

  struct row {
    int32_t lowest;  // -1 none named
    uint8_t result;
  };
  const row rows[] = {{-1, 0}, {0, 1}, {4, 5}, {8, 9}, {9, 10}};
  for (const row& r : rows) {
    CASE("lowest named", r.lowest);
    RANK_ENTRY* t = keyed_table(3);
    // The eleventh entry is always named here although it is no ranked place; the row with none
    // named must still give 0.
    for (int32_t i = 0; i < 11; i++) t[i].named = i <= r.lowest || i == 10 ? 1 : 0;
    // The routine is handed the tenth entry and has to look back towards the first. The result is
    // a place counted from 1, so index 4 gives 5 and 0 is free to mean that nobody is named.
    EXPECT_EQ(get_rankin(&t[9]), r.result);
  }
}

TEST(ranking, demo_child_object) {
  flow_test::fresh_game();
  WORK* parent = Pull_work(nullptr, 5, pull_end);
  WORK* follow = Pull_work(nullptr, 5, pull_end);
  WORK* last = Pull_work(nullptr, 5, pull_end);
  parent->target = 0x1234;
  follow->kind[0] = 6;
  WORK* w = rank_pull_sub(parent, follow, -1, 77, 3);
  ASSERT_TRUE(w != nullptr);
  // The new object goes into the chain directly behind `follow`, not at the end: `last`, which
  // came after it, is now its next.
  EXPECT_EQ(w->prev, port_addr(follow));
  EXPECT_EQ(w->next, port_addr(last));
  EXPECT_EQ(w->frame_no, 77);
  EXPECT_EQ(w->rtn[2], 77);
  // The -1 is kept in a byte and reads back as 0xFF.
  EXPECT_EQ(w->kind[1], 0xFF);
  EXPECT_EQ(w->kind[0], 6);
  EXPECT_EQ(w->kind[3], 3);
  EXPECT_EQ(w->owner, port_addr(parent));
  EXPECT_EQ(w->target, 0x1234u);
  EXPECT_EQ(w->disp_flags, 0x1000u);
  EXPECT_EQ(w->model, port_addr(&model_work[0]) + 64);
  EXPECT_EQ(w->move, port_slot_of(&dm08_mv));
  uint32_t link;
  memcpy(&link, w->data188, 4);
  // The link is the address of a spot 192 bytes into the parent, not a copy of what is there.
  EXPECT_EQ(link, port_addr(parent) + 192);
  EXPECT_EQ(rank_pull_sub(parent, follow, 12, 1, 0)->kind[1], 12);
  // Takes objects until Pull_work has none left, so that the call below meets an empty pool and
  // must return null.
  while (Pull_work(nullptr, 9, pull_end) != nullptr) {
  }
  EXPECT_TRUE(rank_pull_sub(parent, follow, 1, 1, 1) == nullptr);
}

namespace {

WORK rank_mark;
int32_t mark_model;
uint32_t mark_move;
WORK* rec_eff_set(int32_t kind, int32_t model, uint32_t move) {
  // A kind other than 2 is recorded as model -1, which matches no row, so one variable checks both
  // arguments.
  mark_model = kind == 2 ? model : -1;
  mark_move = move;
  return &rank_mark;
}
WORK* rec_no_object(int32_t, int32_t, uint32_t) { return nullptr; }

}  // namespace

TEST(check_routines, sums) {
  // The sums take 32-bit game addresses, so the text has to lie in the game data and not on the
  // stack.
  uint8_t* text = port_at<uint8_t>(port_data_addr_ranking_init_tbl);
  memcpy(text, "abc", 3);
  uint32_t a = port_addr(text);
  // The end is exclusive and the sum keeps its low byte: 0x61 + 0x62 + 0x63 = 0x126 gives 0x26.
  // The first byte is added before the end is tested, so even an empty range returns it.
  EXPECT_EQ(check_sum(a, a + 3), 0x26);
  EXPECT_EQ(check_sum2(a, a + 2), 0x88);
  EXPECT_EQ(check_sum(a, a), 0x61);      // an empty range: its first byte
  EXPECT_EQ(check_sum(a + 1, a), 0x62);
  // check_sum2 includes its end address: equal addresses cover one byte, and only an end before
  // the start gives 0.
  EXPECT_EQ(check_sum2(a + 1, a), 0);
  EXPECT_EQ(check_sum2(a, a), 0x61);

  uint8_t record[8];
  memset(record, 0x55, sizeof record);
  EXPECT_EQ(check_ok(record, -2), 1);
  int16_t v;
  memcpy(&v, record + 6, 2);
  EXPECT_EQ(v, -2);
  EXPECT_EQ(record[5], 2);
  check_reset(record);
  EXPECT_EQ(record[0], 0);
  EXPECT_EQ(record[4], 0);
  // The 0x55 fill shows that the reset clears bytes 0 and 4 but keeps byte 1 and the state byte at
  // 5.
  EXPECT_EQ(record[1], 0x55);
  EXPECT_EQ(record[5], 2);
}

TEST(check_routines, card_out_check) {
  struct row {
    uint8_t auto_save, code;
    int32_t state;
    uint8_t set;
  };
  // The first row meets all three conditions: auto-save on, the code equal to the argument 7, and
  // a card result of -1. Each other row breaks just one of them, and byte 75 then stays 0.
  const row rows[] = {{1, 7, -1, 1}, {0, 7, -1, 0}, {1, 6, -1, 0}, {1, 7, 0, 0}};
  int32_t n = 0;
  for (const row& r : rows) {
    CASE("card", n++);
    SYSTEM_WORK* s = flow_test::fresh_game();
    uint8_t* b = reinterpret_cast<uint8_t*>(s);
    CS_Option_Work[6] = r.auto_save;
    b[74] = r.code;
    reinterpret_cast<PS2_CARD_WORK*>(&Ps2_card_work)->result = r.state;
    check_out_ck(7);
    EXPECT_EQ(b[75], r.set);
  }
  CS_Option_Work[6] = 0;
}

TEST(check_routines, rank_mark) {
  // Twenty models for ranks 0 to 19. A higher rank uses the last one, so ranks 25 and 30 both give
  // 319, while rank 3 gives 303.
  for (int16_t r = 0; r < 20; r++) rank_set_tbl[r] = static_cast<int16_t>(300 + r);
  const float places[4] = {10.0f, 20.0f, 30.0f, 40.0f};
  // One x and y pair per side: side 0 stands at 10, 20 and side 1 at 30, 40.
  memcpy(re_rank_pos_tbl, places, sizeof places);
  struct row {
    int32_t side;
    uint8_t own_side, own, other;
    int32_t model;
    float x, y;
  };
  const row rows[] = {{0, 0, 3, 25, 303, 10.0f, 20.0f}, {1, 0, 3, 25, 319, 30.0f, 40.0f},
                      {0, 1, 3, 25, 319, 10.0f, 20.0f}, {1, 1, 30, 2, 319, 30.0f, 40.0f}};
  int32_t n = 0;
  port_test::bind(rank_call::tk_eff_set, rec_eff_set);
  for (const row& r : rows) {
    CASE("mark", n++);
    // Filled with 0xFF so that the zeros expected in kind[0] and side must have been written by
    // re_rank_set.
    memset(&rank_mark, 0xFF, sizeof rank_mark);
    USER_PL_ID = r.own_side;
    USER_RANK = r.own;
    // The side that equals USER_PL_ID shows USER_RANK and the other side shows this one. In the
    // third row the user is side 1, so side 0 takes 25.
    VS_USER_RANK = r.other;
    re_rank_set(r.side);
    EXPECT_EQ(mark_model, r.model);
    EXPECT_EQ(mark_move, port_function_slot("tk_eff_dummy"));
    EXPECT_EQ(rank_mark.pos[0], r.x);
    EXPECT_EQ(rank_mark.pos[1], r.y);
    EXPECT_EQ(rank_mark.side, r.side);
    EXPECT_EQ(rank_mark.kind[0], 0);
  }
  // No object: nothing more is written.
  port_test::bind(rank_call::tk_eff_set, rec_no_object);
  re_rank_set(0);
  port_test::unbind(rank_call::tk_eff_set);
}
