// The selection rules: a character already in the team, a character already in an opponent
// sequence, and the select-grid cells open to a player.
#include <stdint.h>
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/config_fixture.h"

namespace {

void put_team(PLW& p, uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  p.team_char[0] = a;
  p.team_char[1] = b;
  p.team_char[2] = c;
  p.team_char[3] = d;
}

// One bit per grid cell, with cell n in bit n % 32 of word n / 32. Cell 40 is therefore bit 8 of
// the second word, and cell 48 is bit 16.
struct mask {
  uint32_t w[2];
};

mask open_cells(PLW& p) {
  // The words start with a pattern that no row expects, so a word the function fails to write
  // shows up as a wrong result.
  mask m = {{0xDEADBEEF, 0xDEADBEEF}};
  EXPECT_EQ(setbit_sel_ok_player(&p, port_addr(&m)), 0);
  return m;
}

}  // namespace

TEST(select_rules, same_character_in_the_team) {
  struct row {
    const char* name;
    uint8_t repeat_ok, chosen;
    int32_t character, answer;
  };
  // An answer of 0 means the character is already taken and 1 that it may be chosen. Members count
  // only up to the chosen number: with 2 chosen, 12 in the third place is still free. A count of
  // 200 is cut to 3, so 12 is found but 40 in the fourth byte is not.
  const row rows[] = {
      {"first member", 0, 2, 5, 0},
      {"second member", 0, 2, 9, 0},
      {"third member not chosen yet", 0, 2, 12, 1},
      {"no member yet", 0, 0, 5, 1},
      {"other character", 0, 2, 30, 1},
      {"compared as a byte", 0, 2, 0x105, 0},
      {"repeats allowed", 1, 2, 5, 1},
      {"a count above 3 reads three members", 0, 200, 12, 0},
      {"and never the fourth byte", 0, 200, 40, 1},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    config_test::scope scope;
    PLW& p = player_work[1];
    p.side_no = 1;
    put_team(p, 5, 9, 12, 40);
    SystemWork[311] = r.repeat_ok;
    SelectWork[6] = 3;  // the other side's count is not this player's
    SelectWork[7] = r.chosen;
    EXPECT_EQ(same_char_ck(&p, r.character), r.answer);
  }
}

TEST(select_rules, same_opponent_in_a_sequence) {
  config_test::scope scope;
  uint8_t saved[2][32];
  memcpy(saved[0], Enemy_seq_work, 32);
  memcpy(saved[1], Enemy_seq_work2, 32);
  memset(Enemy_seq_work, 0xFF, 32);
  memset(Enemy_seq_work2, 0xFF, 32);
  // Each row has 15 places, so the last place of row 1 is byte 29. The second argument of the
  // check picks the row and the third picks the table; a hit returns -1 and a miss returns the
  // character itself.
  Enemy_seq_work[15 + 14] = 0x22;  // row 1, last place
  Enemy_seq_work2[0] = 0x07;       // row 0, first place
  EXPECT_EQ(same_em_check(0x22, 1, 0), -1);
  EXPECT_EQ(same_em_check(0x22, 0, 0), 0x22);
  EXPECT_EQ(same_em_check(0x22, 1, 1), 0x22);
  EXPECT_EQ(same_em_check(0x07, 0, 1), -1);
  EXPECT_EQ(same_em_check(0x07, 0, 0), 0x07);
  EXPECT_EQ(same_em_check(0x1F, 1, 0), 0x1F);
  // Both tables are global, so their saved contents go back before the test ends.
  memcpy(Enemy_seq_work, saved[0], 32);
  memcpy(Enemy_seq_work2, saved[1], 32);
}

TEST(select_rules, open_cells_of_a_player) {
  constexpr uint32_t cell48 = 1u << 16, cell49 = 1u << 17, cell50 = 1u << 18;
  struct row {
    const char* name;
    uint8_t team_style, team_size, kind, repeat_ok;
    uint32_t word1_in, word0, word1;
  };
  // Members 3 and 40 (and 50 as a third, 60 as a fourth byte).
  const row rows[] = {
      {"no team yet closes 48", 0, 0, 0, 0, 0x0000FFFF | cell48, 0xFFFFFFFF, 0x0000FFFF | cell49 | cell50},
      {"a team opens 48 and closes its members", 0, 2, 0, 0, 0x0000FFFF, 0xFFFFFFF7,
       (0x0000FFFF & ~(1u << 8)) | cell48 | cell49 | cell50},
      {"team play closes 48", 1, 2, 0, 0, 0x0000FFFF | cell48, 0xFFFFFFF7, (0x0000FFFF & ~(1u << 8)) | cell49 | cell50},
      {"kind 4 leaves 49 and 50", 0, 0, 4, 0, 0x0000FFFF | cell49, 0xFFFFFFFF, 0x0000FFFF | cell49},
      {"repeats keep the members open", 0, 2, 0, 1, 0x0000FFFF, 0xFFFFFFFF, 0x0000FFFF | cell48 | cell49 | cell50},
      {"a size above 3 counts 3", 0, 9, 4, 0, 0x1FFFFFFF, 0xFFFFFFF7, (0x1FFFFFFF & ~(1u << 8) & ~cell50) | cell48},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    config_test::scope scope;
    PLW& p = player_work[0];
    put_team(p, 3, 40, 50, 60);
    p.team_count = r.team_size;
    SystemWork[299] = r.team_style;
    SystemWork[311] = r.repeat_ok;
    SelectWork[31] = r.kind;
    uint32_t w0 = 0xFFFFFFFF;
    // The two words at 356 and 360 are the incoming open cells, which the function then narrows or
    // widens.
    memcpy(SystemWork + 356, &w0, 4);
    memcpy(SystemWork + 360, &r.word1_in, 4);
    mask m = open_cells(p);
    EXPECT_EQ(m.w[0], r.word0);
    EXPECT_EQ(m.w[1], r.word1);
  }
  // A member byte past the grid (an empty slot) closes nothing.
  config_test::scope scope;
  PLW& p = player_work[0];
  // The empty slot comes first to show that the loop goes on past it: member 3 still closes its
  // bit. If 0xFF were wrapped into the grid as cell 63, the top bit of the second word would be
  // lost.
  put_team(p, 0xFF, 3, 0, 0);
  p.team_count = 2;
  uint32_t w = 0xFFFFFFFF;
  memcpy(SystemWork + 356, &w, 4);
  memcpy(SystemWork + 360, &w, 4);
  SelectWork[31] = 4;
  mask m = open_cells(p);
  EXPECT_EQ(m.w[0], 0xFFFFFFF7u);
  EXPECT_EQ(m.w[1], 0xFFFFFFFFu);
}
