// The command lists of characters 0x19-0x1d: every row's start from its completed record, the
// ground and air forms, and the follow-ups their running specials read.
#include "tests/module/player/command_lists_10_1d_fixture.h"

using namespace lists_test;
using command_row::record_at;

// Each row lists the records completed on one frame, the buttons and the setup, then what must
// follow: special number, mode, facing and strength. The first row gives special 1 in mode 7 (a
// super has mode 8), turned to the opponent, at strength 2 for HP. A -1 means that nothing may
// start.
TEST(command_lists_19_1d, character_19_rows) {
  // The rows stand in the order the list tries them, so a frame with several completed records
  // shows which check comes first. The provoke and guard cancel, numbers 10 and 11, are covered by
  // the test shared by all fourteen lists.
  const Case cases[] = {
      {"641236+P special 1", {712}, HP, none, 1, 7, 1, 2},
      {"641236+P with a shell alive", {712}, HP, shell, -1, 0, 0, 0},
      {"641236+P wins over both supers on one frame", {712, 760, 776}, HP | HK, none, 1, 7, 1, 2},
      {"2363214+P super 7", {760}, MP, none, 7, 8, 1, 1},
      {"236236+K super 9", {776}, HK, none, 9, 8, 1, 2},
      {"623+K special 3", {728}, LK, none, 3, 7, 1, 0},
      {"41236+K special 2", {720}, MK, none, 2, 7, 1, 1},
      {"41236+K with a shell alive", {720}, MK, shell, -1, 0, 0, 0},
      {"63214+P special 4", {736}, LP, none, 4, 7, 1, 0},
      {"236+P in the air special 6, facing kept", {752}, HP, air, 6, 7, 0, 2},
      {"236+P in the air before the ground 236+P", {752, 704}, HP, air, 6, 7, 0, 2},
      {"236+P on the ground special 0", {704}, MP, none, 0, 7, 1, 1},
      {"the air record on the ground", {752}, HP, none, -1, 0, 0, 0},
  };
  run_cases(0x19, pl19_special_ck, cases);
}

// The air special's record steps only in the air, so what it holds from the ground waits; its
// special 1 clears the move's jump byte.
TEST(command_lists_19_1d, character_19_air_record_and_jump_byte) {
  PLW* p = player(0x19);
  // The player is still on the ground here. The list must neither start special 6 nor spend the
  // record, so its report is still 3 after the call.
  list_test::complete(p, 752, HP);
  pl19_special_ck(p);
  EXPECT_EQ(record_at(p, 752)->report, 3);
  // The record is not completed a second time: the report left from the ground call is what starts
  // special 6 once the player is airborne and high enough.
  p->airborne = -1;
  p->wk.y_int = static_cast<int16_t>(p->floor_y + 100);
  pl19_special_ck(p);
  EXPECT_EQ(p->special_no, 6);
  p = player(0x19);
  // char_work[n] is the byte at 960 + n, so this is the byte read back as 966. The 9 makes the
  // clearing visible, where a zero would pass even if nothing were written.
  p->char_work[6] = 9;
  list_test::complete(p, 712, LP);
  pl19_special_ck(p);
  EXPECT_EQ(p->special_no, 1);
  EXPECT_EQ(byte_at(p, 966), 0);
  // 24 above the landing height is enough, 23 is not.
  for (int16_t below = 0; below <= 1; below++) {
    CASE("below", below);
    // A new player for each pass, because the start in the first pass changes the special number
    // and the records that the second one checks.
    p = player(0x19);
    p->airborne = -1;
    p->floor_y = 20;
    // With the floor at 20 the first pass stands at 44, a margin of 24, and starts special 6. The
    // second stands at 43 and must leave the special number untouched.
    p->wk.y_int = static_cast<int16_t>(44 - below);
    list_test::complete(p, 752, HP);
    pl19_special_ck(p);
    EXPECT_EQ(p->special_no, below == 0 ? 6 : untouched);
  }
}

// Record 704 serves two moves: on the ground it gives special 0 and turns the player, in the air
// special 1 with the facing kept. The other specials here are refused in the air, each with a row
// of its own.
TEST(command_lists_19_1d, character_1a_rows) {
  const Case cases[] = {
      {"236236+P super 10", {784}, HP, none, 10, 8, 1, 2},
      {"632163214+K super 3", {728}, MK, none, 3, 8, 1, 1},
      {"632146+P special 5", {744}, LP, none, 5, 7, 1, 0},
      {"632146+P in the air", {744}, LP, air, -1, 0, 0, 0},
      {"41236+P special 6", {752}, HP, none, 6, 7, 1, 2},
      {"41236+P in the air", {752}, HP, air, -1, 0, 0, 0},
      {"623+K special 9", {776}, HK, none, 9, 7, 1, 2},
      {"623+K in the air", {776}, HK, air, -1, 0, 0, 0},
      {"214+K on the ground special 0, turning", {704}, MK, none, 0, 7, 1, 1},
      {"214+K in the air special 1, facing kept", {704}, MK, air, 1, 7, 0, 1},
      {"41236+K special 8", {768}, LK, none, 8, 7, 1, 0},
      {"41236+K in the air", {768}, LK, air, -1, 0, 0, 0},
      {"214+P special 4", {736}, MP, none, 4, 7, 1, 1},
      {"214+P in the air", {736}, MP, air, -1, 0, 0, 0},
  };
  run_cases(0x1a, pl1a_special_ck, cases);
}

// 0x1a's follow-ups of specials 5 and 4 count only after a hit; 0x1b's of special 2 after any
// contact, at the kick's strength, the running move keeping its own.
TEST(command_lists_19_1d, follow_ups_of_1a_and_1b) {
  struct FollowCase {
    const char* label;
    uint8_t id;
    uint16_t special;
    uint16_t record;
    uint8_t result;  // +339
    // Offset of the byte that holds the request: 965 for 0x1a, 960 for 0x1b.
    uint16_t field;
    uint8_t want;
  };
  // By the labels +339 is 0 before contact, 1 after a hit, 254 after a parry and 255 after a
  // guard. 0x1a takes only the 1, while 0x1b takes 1, 254 and 255. The rows with the other record
  // make sure that specials 4 and 5 do not answer to each other's command.
  const FollowCase cases[] = {
      {"0x1a special 5, 623+P after a hit", 0x1a, 5, 800, 1, 965, 1},
      {"0x1a special 5 guarded", 0x1a, 5, 800, 255, 965, 0},
      {"0x1a special 5 before contact", 0x1a, 5, 800, 0, 965, 0},
      {"0x1a special 4, 623+K after a hit", 0x1a, 4, 792, 1, 965, 1},
      {"0x1a special 4 parried", 0x1a, 4, 792, 254, 965, 0},
      {"0x1a special 4 with the other record", 0x1a, 4, 800, 1, 965, 0},
      {"0x1a special 5 with the other record", 0x1a, 5, 792, 1, 965, 0},
      {"0x1b special 2 after a hit", 0x1b, 2, 800, 1, 960, 1},
      {"0x1b special 2 guarded", 0x1b, 2, 800, 255, 960, 1},
      {"0x1b special 2 parried", 0x1b, 2, 800, 254, 960, 1},
      {"0x1b special 2 before contact", 0x1b, 2, 800, 0, 960, 0},
      {"0x1b special 3", 0x1b, 3, 800, 1, 960, 0},
  };
  for (const FollowCase& c : cases) {
    CASE(c.label, &c - cases);
    PLW* p = player(c.id);
    running(p, c.special);
    p->step_339 = c.result;
    // MK is used even for the 623+P record, since for 0x1a only the request byte is checked. For
    // 0x1b the button matters: MK must show up as strength 1 in byte 961.
    list_test::complete(p, c.record, MK);
    EXPECT_EQ((c.id == 0x1a ? pl1a_special_ck : pl1b_special_ck)(p), 0);
    EXPECT_EQ(byte_at(p, c.field), c.want);
    EXPECT_EQ(p->special_no, c.special);
    // 0x66 is a strength that no button gives, so finding it again proves that the request did not
    // overwrite the running move's own.
    EXPECT_EQ(p->strength, 0x66);
    if (c.id == 0x1b) EXPECT_EQ(byte_at(p, 961), c.want == 1 ? 1 : 0);  // MK: strength 1
  }
}

// Strength follows the button's weight for punches and kicks alike: light 0, medium 1, heavy 2.
// Special 2, started by the last row, is the one whose follow-up is checked above.
TEST(command_lists_19_1d, character_1b_rows) {
  const Case cases[] = {
      {"632163214+P super 10", {784}, HP, none, 10, 8, 1, 2},
      {"236236+K super 7", {760}, LK, none, 7, 8, 1, 0},
      {"236236+P super 3", {728}, MP, none, 3, 8, 1, 1},
      {"236236+P with a shell alive", {728}, MP, shell, -1, 0, 0, 0},
      {"632146+P special 9", {776}, HP, none, 9, 7, 1, 2},
      {"623+P special 1", {712}, LP, none, 1, 7, 1, 0},
      {"623+P with a shell alive", {712}, LP, shell, -1, 0, 0, 0},
      {"623+K special 8", {768}, MK, none, 8, 7, 1, 1},
      {"63214+K special 6", {752}, HK, none, 6, 7, 1, 2},
      {"236+P special 0", {704}, MP, none, 0, 7, 1, 1},
      {"236+K special 2", {720}, LK, none, 2, 7, 1, 0},
  };
  run_cases(0x1b, pl1b_special_ck, cases);
}

// A shell alive refuses super 7 and specials 1 and 0, so each of these has a second row with the
// same record and button that must start nothing.
TEST(command_lists_19_1d, character_1c_rows) {
  const Case cases[] = {
      {"2363214+K super 9", {776}, HK, none, 9, 8, 1, 2},
      {"23623+P super 8", {768}, MP, none, 8, 8, 1, 1},
      {"641236+P super 7", {760}, HP, none, 7, 8, 1, 2},
      {"641236+P with a shell alive", {760}, HP, shell, -1, 0, 0, 0},
      {"63214+K special 3", {728}, LK, none, 3, 7, 1, 0},
      {"623+P special 4", {736}, HP, none, 4, 7, 1, 2},
      {"214+P special 2", {720}, MP, none, 2, 7, 1, 1},
      {"236+P special 1", {712}, LP, none, 1, 7, 1, 0},
      {"236+P with a shell alive", {712}, LP, shell, -1, 0, 0, 0},
      {"236+K special 0", {704}, HK, none, 0, 7, 1, 2},
      {"236+K with a shell alive", {704}, HK, shell, -1, 0, 0, 0},
  };
  run_cases(0x1c, pl1c_special_ck, cases);
}

// The heavy special 4 past its first steps, not landing, takes 623 with heavy punch changed as a
// follow-up that ends the list (the provoke trigger is not asked); special 4 starts with it clear.
TEST(command_lists_19_1d, character_1c_follow_up_of_special_4) {
  struct UpCase {
    const char* label;
    // The step is compared as a signed byte: 2 passes and 1 does not, and 0x80 counts as -128, so
    // it is refused although it is large when unsigned.
    uint8_t strength, step;
    uint16_t setup;
    bool landing;
    // Both the value the check returns and the value byte 961 holds afterwards.
    int32_t answer;
  };
  const UpCase cases[] = {
      {"heavy, step 2, HP changed", 2, 2, hp_changed, false, 1},
      {"medium", 1, 2, hp_changed, false, 0},
      {"step 1", 2, 1, hp_changed, false, 0},
      {"step 0x80 reads as negative", 2, 0x80, hp_changed, false, 0},
      {"HP not changed", 2, 2, none, false, 0},
      {"landing", 2, 2, hp_changed, true, 0},
  };
  for (const UpCase& c : cases) {
    CASE(c.label, &c - cases);
    PLW* p = player(0x1c, c.setup);
    running(p, 4, 7, c.step);
    // Set after running, because the strength of the move under way decides whether the follow-up
    // is open.
    p->strength = c.strength;
    // One unit below the floor height counts as landing, which closes the follow-up even when
    // everything else fits.
    if (c.landing) p->wk.y_int = static_cast<int16_t>(p->floor_y - 1);
    provoke_pressed(p);
    list_test::complete(p, 744, HP);
    EXPECT_EQ(com_sp_upesno_ck(p), c.answer);
    EXPECT_EQ(byte_at(p, 961), c.answer);
    EXPECT_EQ(p->special_no, 4);
    // The direct call may have spent the record and raised the byte, so both are put back before
    // the whole list runs on the same state.
    p->char_work[1] = 0;
    list_test::complete(p, 744, HP);
    pl1c_special_ck(p);
    // A report of 1 means the list got as far as asking for the provoke; 0 means the accepted
    // follow-up ended it earlier.
    EXPECT_EQ(p->start_cmd.report, c.answer == 1 ? 0 : 1);
  }
  PLW* p = player(0x1c);
  // Raised beforehand, so the 0 expected at the end can only come from the start of special 4
  // clearing it.
  p->char_work[1] = 1;
  list_test::complete(p, 736, LP);
  pl1c_special_ck(p);
  EXPECT_EQ(p->special_no, 4);
  EXPECT_EQ(byte_at(p, 961), 0);
}

// 236236+K is a special here, mode 7, and starts without gauge. In the last row both supers are
// completed but lack gauge, so the list goes on to 63214+K, where MK gives strength 1.
TEST(command_lists_19_1d, character_1d_rows) {
  const Case cases[] = {
      {"214214+K super 7", {760}, HK, none, 7, 8, 1, 2},
      {"2363214+K super 8", {768}, MK, none, 8, 8, 1, 1},
      {"236236+K special 5 with no gauge", {744}, HK, no_gauge, 5, 7, 1, 2},
      {"236236+K with a shell alive", {744}, HK, shell, -1, 0, 0, 0},
      {"63214+K special 1", {712}, LK, none, 1, 7, 1, 0},
      {"623+K special 6", {752}, MK, none, 6, 7, 1, 1},
      {"421+K special 4", {736}, HK, none, 4, 7, 1, 2},
      {"214+P special 3", {728}, HP, none, 3, 7, 1, 2},
      {"236+K special 0", {704}, LK, none, 0, 7, 1, 0},
      {"236+K with a shell alive", {704}, LK, shell, -1, 0, 0, 0},
      {"no gauge: the supers pass to 63214+K", {760, 768, 712}, MK, no_gauge, 1, 7, 1, 1},
  };
  run_cases(0x1d, pl1d_special_ck, cases);
}
