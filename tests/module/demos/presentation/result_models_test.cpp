// The result scenes' creators: the survival scene's objects, the survival result scene's time and
// record texts with their digit objects, pieces and panel, patched formats, an empty pool, the
// opponents' faces, the remainder, and the versus and replay result screens' marks.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/demos/survival/dc13_item.h"
#include "tests/module/demos/presentation/present_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace present_test;

namespace {

// The works that draw a scene model must carry this guest address, 64 bytes into the model work
// block. Hidden pieces and the panel keep 0 instead.
constexpr uint32_t scene_set = port_data_addr_model_work + 64;

// A list-5 snapshot from top to end.
struct scene {
  WORK* w[160];
  int32_t n;
  DC13_ITEM* at(int32_t i) { return dc13_item(w[i]); }
};

// Entries from `n` on are left unset, and `at` does not check its index, so a caller must stay
// below `n`. The pointers follow list order at this moment and are not updated when works come or
// go.
scene list5() {
  scene s;
  s.n = flow_test::list_works(5, s.w, 160);
  return s;
}

// The 16 bytes are cleared first so that nothing of a longer earlier format remains. A text of up
// to 15 characters keeps a terminator; one of 16 or more fills the field without any.
void put_format(uint8_t* format, const char* text) {
  memset(format, 0, 16);
  memcpy(format, text, strlen(text) < 16 ? strlen(text) : 16);
}

// A fresh game with plain formats, an empty text buffer and records telling their fields and
// tables apart: record i of table t is {model 1 + i (record 2: -3), kind i mod 14, i mod 2,
// i mod 4, 10 + i + 70t, 20 + i, 30 + i}.
SYSTEM_WORK* fresh_scene() {
  SYSTEM_WORK* s = flow_test::fresh_game();
  // The formats are written again for each scene, so a test that wants a patched one must write it
  // after this call and before the creator runs.
  put_format(anon_329_003DA440, "%02d:%02d:%02d");
  put_format(anon_330_003DA450, "%08d");
  memset(time_buff, 0, sizeof time_buff);
  uint8_t* tables[3] = {set_data_tbl, set_data_tbl2, set_data_tbl3};
  uint32_t sizes[3] = {sizeof set_data_tbl, sizeof set_data_tbl2, sizeof set_data_tbl3};
  for (uint32_t t = 0; t < 3; t++) {
    // Only whole records of eight bytes are written. The 70t in byte 4 keeps the tables apart: the
    // records used give 10 to 73, 80 to 117 and 150 to 168, so a record taken from the wrong table
    // shows in `pos_index`.
    for (uint32_t i = 0; 8 * i + 8 <= sizes[t]; i++) {
      uint8_t* r = tables[t] + 8 * i;
      const uint8_t rec[8] = {static_cast<uint8_t>(i == 2 ? -3 : 1 + i), static_cast<uint8_t>(i % 14),
                              static_cast<uint8_t>(i % 2), static_cast<uint8_t>(i % 4),
                              static_cast<uint8_t>(10 + i + 70 * t), static_cast<uint8_t>(20 + i),
                              static_cast<uint8_t>(30 + i), 0xEE};
      memcpy(r, rec, 8);
    }
  }
  return s;
}

// The result scene's list: nine number objects (j 8..0), nine time objects (k 8..0), the three
// generic items, the 19 pieces, the panel.
DC13_ITEM* number_object(scene& s, int32_t j) { return s.at(8 - j); }
// The nine number objects fill places 0 to 8, so the time objects begin at 9 with the highest k
// first: k 8 is at 9 and k 0 at 17.
DC13_ITEM* time_object(scene& s, int32_t k) { return s.at(17 - k); }
// The pieces begin after 9 + 9 + 3 = 21 works and stand in table order, unlike the digit objects.
DC13_ITEM* piece(scene& s, int32_t i) { return s.at(21 + i); }

}  // namespace

TEST(result_models, the_survival_scene_objects_come_from_their_table) {
  struct row {
    uint8_t team, sides;
    int32_t records;
    const uint8_t* table;
    int32_t owner;
  };
  // A format of 0 uses the first table with 64 records; 1 and 2 both use the second with 38. The
  // owner is player 0 when `sides_in` is 1 and player 1 for the other values tried, including 0.
  const row rows[] = {{0, 1, 64, set_data_tbl, 0}, {1, 2, 38, set_data_tbl2, 1}, {2, 0, 38, set_data_tbl2, 1}};
  for (const row& r : rows) {
    CASE("team", r.team);
    SYSTEM_WORK* s = fresh_scene();
    s->match_format = r.team;
    s->sides_in = r.sides;
    EXPECT_EQ(Dc13_model_set(), 0);
    scene l = list5();
    ASSERT_EQ(l.n, 3 + r.records);
    // The records at the head, newest first; the generic items below them.
    for (int32_t i = 0; i < r.records; i++) {
      // Each new record goes in at the head and pushes the older ones down, so record i is at
      // records - 1 - i: of 64, record 0 is at 63 and record 63 at 0.
      DC13_ITEM* it = l.at(r.records - 1 - i);
      const uint8_t* rec = r.table + 8 * i;
      EXPECT_EQ(it->shown, 1);
      EXPECT_EQ(it->move, port_slot_of(&dc13_move));
      // The same byte is kept in two forms. For record 2 the byte is 253: `model_no` takes it as
      // signed, -3, and `model_copy` keeps 253.
      EXPECT_EQ(it->model_no, static_cast<int8_t>(rec[0]));
      EXPECT_EQ(it->model_copy, rec[0]);
      EXPECT_EQ(it->model_set, scene_set);
      EXPECT_EQ(it->dc13_id, rec[1]);
      EXPECT_EQ(it->item_var, rec[2]);
      EXPECT_EQ(it->item_var2, rec[3]);
      EXPECT_EQ(it->pos_index, rec[4]);
      EXPECT_EQ(it->entry_no, rec[5]);
      EXPECT_EQ(it->scale_index, rec[6]);
      EXPECT_EQ(it->owner_plw, port_addr(&player_work[r.owner]));
      EXPECT_EQ(it->phase, 0);
    }
    EXPECT_EQ(l.at(r.records - 3)->model_no, -3);  // record 2's model is signed
    EXPECT_EQ(l.at(r.records)->move, port_slot_of(&sel_item00));
  }
  CASE(nullptr, 0);
  // An empty pool ends the creation: the three items and ten records.
  fresh_scene();
  // Thirteen free works are enough for the three generic items and ten records. The creator must
  // stop at the failed pull and leave those made in the list.
  leave_free(13);
  Dc13_model_set();
  EXPECT_EQ(list5().n, 13);
}

TEST(result_models, the_time_shows_minutes_seconds_and_hundredths) {
  struct row {
    int32_t frames;
    const char* text;
  };
  // Frames count at 60 per second and hundredths are cut, not rounded: 59 x 100 / 60 gives 98.
  // From 360000 frames, which is 100 minutes, the text stays at 99:59:99, a value no real frame
  // count produces.
  const row rows[] = {{0, "00:00:00"},          {30, "00:00:50"},       {59, "00:00:98"},
                      {3600 * 12 + 60 * 34 + 45, "12:34:75"}, {359999, "99:59:98"}, {360000, "99:59:99"},
                      {2000000000, "99:59:99"}};
  for (const row& r : rows) {
    CASE(r.text, r.frames);
    SYSTEM_WORK* s = fresh_scene();
    s->fight_frames = r.frames;
    Dc13_result_set();
    scene l = list5();
    ASSERT_EQ(l.n, 9 + 9 + 3 + 19 + 1);
    for (int32_t k = 0; k < 9; k++) {
      DC13_ITEM* t = time_object(l, k);
      EXPECT_EQ(t->shown, 1);
      EXPECT_EQ(t->dc13_id, 0);
      EXPECT_EQ(t->item_var, k);
      EXPECT_EQ(t->model_no, 53 + k);
      EXPECT_EQ(t->model_copy, 0);
      EXPECT_EQ(t->model_set, scene_set);
      EXPECT_EQ(t->pos[2], -9.22f);
      EXPECT_EQ(t->move, port_slot_of(&dc13_move));
      // Objects 0 to 6 take their texture offset from the character of the same index, 0.09375 per
      // cell. A colon is ten places after '0' in the character set and so lands on cell 10, right
      // after the nine. The last two objects have a fixed picture.
      if (k < 7) {
        EXPECT_EQ(t->draw_flags, 0x4001u);
        EXPECT_EQ(t->uv_ofs[0], (r.text[k] - '0') * 0.09375f);
      } else {
        EXPECT_EQ(t->draw_flags, 0x1u);
        EXPECT_EQ(t->uv_ofs[0], 0.0f);
      }
    }
  }
}

TEST(result_models, the_record_number_hides_its_leading_zeros) {
  struct row {
    int32_t score;
    const char* text;
    const char* shown;  // objects 0-8
  };
  // Object 0 is visible only for a negative number and object 8 in every row. Objects 1 to 7
  // appear from the first digit that is not zero: "00010203" shows 3 to 7 and keeps its inner
  // zeros.
  const row rows[] = {
      {123, "00000123", "000001111"},      {-45, "-0000045", "100000111"},    {10203, "00010203", "000111111"},
      {12345678, "12345678", "011111111"}, {0, "00000000", "000000001"},      {-1234567, "-1234567", "111111111"},
  };
  for (const row& r : rows) {
    CASE(r.text, r.score);
    SYSTEM_WORK* s = fresh_scene();
    // A `joined` of 2 selects player 1. Player 0 gets a different score, so taking the wrong
    // record would change the text.
    s->joined = 2;
    // The field is unsigned, so -45 is stored in its wrapped form and must be read back as signed
    // for the text to come out as "-0000045".
    player_work[1].score = static_cast<uint32_t>(r.score);
    player_work[0].score = 777;
    Dc13_result_set();
    EXPECT_STREQ(reinterpret_cast<const char*>(time_buff), r.text);
    scene l = list5();
    for (int32_t j = 0; j < 9; j++) {
      DC13_ITEM* d = number_object(l, j);
      EXPECT_EQ(d->shown, r.shown[j] - '0');
      EXPECT_EQ(d->model_no, 62 + j);
      EXPECT_EQ(d->item_var, j);
      EXPECT_EQ(d->pos[2], -9.3f);
      bool digit = j >= 1 && j <= 7;
      EXPECT_EQ(d->draw_flags, digit ? 0x4001u : 0x1u);
      // Hidden digits are checked too: a leading zero still gets its offset, 0 cells, and the two
      // end objects stay at 0.
      EXPECT_EQ(d->uv_ofs[0], digit ? (r.text[j] - '0') * 0.0546875f : 0.0f);
    }
  }
}

TEST(result_models, the_result_scene_pieces_panel_and_fields) {
  SYSTEM_WORK* s = fresh_scene();
  s->joined = 1;
  player_work[0].survival_wins = 47;
  s->screen_step = 5;
  s->wait_long = 9;
  s->screen_sub = 9;
  s->screen_sub2 = 9;
  Dc13_result_set();
  // The win count of the joined player replaces the 5 stored before, while the wait counter and
  // the sub-step start again from 0.
  EXPECT_EQ(s->screen_step, 47);
  EXPECT_EQ(s->wait_long, 0);
  EXPECT_EQ(s->screen_sub, 0);
  EXPECT_EQ(s->screen_sub2, 9);  // +22 is not the result scene's
  scene l = list5();
  ASSERT_EQ(l.n, 41);
  for (int32_t i = 0; i < 19; i++) {
    CASE("piece", i);
    DC13_ITEM* p = piece(l, i);
    const uint8_t* rec = set_data_tbl3 + 8 * i;
    EXPECT_EQ(p->move, port_slot_of(&dc13_move));
    EXPECT_EQ(p->model_copy, rec[0]);
    EXPECT_EQ(p->dc13_id, rec[1]);
    EXPECT_EQ(p->item_var, rec[2]);
    EXPECT_EQ(p->item_var2, rec[3]);
    EXPECT_EQ(p->pos_index, rec[4]);
    EXPECT_EQ(p->entry_no, rec[5]);
    EXPECT_EQ(p->scale_index, rec[6]);
    EXPECT_EQ(p->owner_plw, port_addr(&player_work[0]));
    // Kind 13 is a piece without a model. The kind is i mod 14, so among the 19 pieces only number
    // 13 has it. Its record fields are still copied, `model_copy` included, but it stays hidden
    // with no model or model set.
    bool hidden = rec[1] == 13;
    EXPECT_EQ(p->shown, hidden ? 0 : 1);
    EXPECT_EQ(p->model_no, hidden ? 0 : static_cast<int8_t>(rec[0]));
    EXPECT_EQ(p->model_set, hidden ? 0u : scene_set);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(piece(l, 2)->model_no, -3);
  // The panel is the last of the 41 works and also has kind 13. Unlike the hidden piece it is
  // shown, as a half-transparent black surface without a model set.
  DC13_ITEM* panel = l.at(40);
  EXPECT_EQ(panel->dc13_id, 13);
  EXPECT_EQ(panel->shown, 1);
  EXPECT_EQ(panel->move, port_slot_of(&dc13_move));
  EXPECT_EQ(panel->pos[2], -8.9f);
  EXPECT_EQ(panel->alpha, 0.5f);
  EXPECT_EQ(panel->tint[0] + panel->tint[1] + panel->tint[2], 0.0f);
  EXPECT_EQ(panel->draw_flags, 0x40421u);
  EXPECT_EQ(panel->model_set, 0u);

  // An empty pool ends the set-up with what it has made.
  struct cut {
    uint32_t left;
    int32_t made;
  };
  // A full set-up takes 41 works, so every row stops it early and the last leaves out a single
  // one. The number in the list must equal the number that was free.
  const cut cuts[] = {{2, 2}, {16, 16}, {30, 30}, {40, 40}};
  for (const cut& c : cuts) {
    CASE("left", static_cast<int32_t>(c.left));
    fresh_scene();
    leave_free(c.left);
    Dc13_result_set();
    EXPECT_EQ(list5().n, c.made);
  }
}

TEST(result_models, patched_formats_print_nothing_or_stay_in_the_buffer) {
  struct row {
    const char* time_format;
    const char* record_format;
    const char* time_text;    // of the nine time objects' characters 0-6, "" for an empty buffer
    const char* record_text;  // time_buff afterwards
    bool time_hole, record_hole;
  };
  // A format is refused as a whole when it has an unsupported conversion or asks for more values
  // than there are. It then prints nothing and counts one hole under its own symbol, and the other
  // text is still made. Flags and widths are honoured: "%-3u" gives "1" and two spaces.
  const row rows[] = {
      {"%n%n%n", "%08d", "", "00000042", true, false},
      {"%s", "%08d", "", "00000042", true, false},
      {"%02d%02d%02d%02d", "%08d", "", "00000042", true, false},  // more conversions than values
      {"%d.%d.%d", "%d%d", "1.2.3", "", false, true},
      {"%02d:%02d:%02d", "%016d", "01:02:03", "000000000000004", false, false},  // cut at 15
      {"%-3u|%x|%#x", "%+d", "1  |2|0", "+42", false, false},
      {"%02d:%02d:%02d", "%lld", "01:02:03", "", false, true},
      {"%02d:%02d:%02d", "%08.2d", "01:02:03", "", false, true},
  };
  for (const row& r : rows) {
    CASE(r.time_format, 0);
    SYSTEM_WORK* s = fresh_scene();
    s->fight_frames = 3600 + 120 + 2;  // 1 minute, 2 seconds and 2 frames: 3 hundredths
    // These replace the plain formats that `fresh_scene` has just written, so the order of the two
    // matters.
    put_format(anon_329_003DA440, r.time_format);
    put_format(anon_330_003DA450, r.record_format);
    s->joined = 1;
    player_work[0].score = 42;
    uint32_t time_holes = flow_test::hole_calls("anon_329_003DA440");
    uint32_t record_holes = flow_test::hole_calls("anon_330_003DA450");
    Dc13_result_set();
    EXPECT_EQ(flow_test::hole_calls("anon_329_003DA440"), time_holes + (r.time_hole ? 1 : 0));
    EXPECT_EQ(flow_test::hole_calls("anon_330_003DA450"), record_holes + (r.record_hole ? 1 : 0));
    // `time_buff` ends up holding the record's text, so the time's text is checked through the
    // digit offsets further down. Sixteen digits are cut to 15, which leaves the last byte for the
    // terminator.
    EXPECT_STREQ(reinterpret_cast<const char*>(time_buff), r.record_text);
    EXPECT_EQ(time_buff[15], 0);
    scene l = list5();
    ASSERT_EQ(l.n, 41);
    for (int32_t k = 0; k < 7; k++) {
      size_t len = strlen(r.time_text);
      // Characters beyond the text count as 0. An empty buffer therefore gives (0 - 48) x 0.09375
      // = -4.5 for each of the seven digits.
      int32_t c = static_cast<size_t>(k) < len ? r.time_text[k] : 0;
      EXPECT_EQ(time_object(l, k)->uv_ofs[0], (c - '0') * 0.09375f);
    }
  }
}

TEST(result_models, opponent_faces_by_course_or_by_the_coming_ten) {
  struct row {
    const char* what;
    uint8_t team, course, var;
    int32_t pos_index;
    int16_t d;
    uint8_t code;
    int32_t shown;  // -1 untouched
    bool face;
    const char* hole;
  };
  // Format 0 looks the code up at course x 48 + `timer2`; the others use `timer2` mod 10 in the
  // list of ten, so 13 reads slot 3 and 32767 slot 7. Codes run from 0 to 63, and 0xFF counts as
  // -1. A refused table index leaves the object shown but its model untouched.
  const row rows[] = {
      {"course face 21", 0, 2, 0, 1, 5, 21, 1, true, nullptr},
      {"course, second card model", 0, 1, 1, 3, 47, 21, 1, true, nullptr},
      {"team face 21", 1, 0, 0, 1, 13, 21, 1, true, nullptr},
      {"team, a large number", 2, 0, 1, 1, 32767, 21, 1, true, nullptr},
      {"no portrait", 0, 2, 0, 0, 5, 21, -1, false, nullptr},
      {"no opponent", 0, 2, 0, 1, -1, 21, 0, false, nullptr},
      {"code 64", 0, 2, 0, 1, 5, 64, 0, false, nullptr},
      {"negative code", 1, 0, 0, 1, 3, 0xFF, 0, false, nullptr},
      {"past the course table", 0, 3, 0, 1, 48, 21, 1, false, "survival_em_tbl"},
      {"past the card models", 0, 2, 2, 1, 5, 63, 1, false, "mdl_tbl__491"},
  };
  for (const row& r : rows) {
    CASE(r.what, r.d);
    SYSTEM_WORK* s = fresh_scene();
    s->match_format = r.team;
    for (uint32_t i = 0; i < sizeof mdl_tbl__491; i++) mdl_tbl__491[i] = static_cast<uint8_t>(100 + i);
    memset(survival_em_tbl, 0, sizeof survival_em_tbl);
    memset(next_pl_work, 0, sizeof next_pl_work);
    // The code is written only where the index is inside the 192 entries. Course 3 with 48 gives
    // 192, one past the end, and is the row that must be refused.
    if (r.course < 4 && r.d >= 0 && r.course * 48 + r.d < 192) survival_em_tbl[r.course * 48 + r.d] = r.code;
    if (r.d >= 0) next_pl_work[static_cast<uint16_t>(r.d) % 10] = r.code;
    player_work[1].line_choice = static_cast<uint8_t>(r.course | 0x40);  // only the low bits name the course
    WORK* w = Pull_work(nullptr, 5, pull_top);
    DC13_ITEM* it = dc13_item(w);
    // The 7 and -9 are values the creator does not produce here, so "untouched" can be told from
    // hidden and from a model of 0.
    it->shown = 7;
    it->model_no = -9;
    it->pos_index = r.pos_index;
    it->timer2 = r.d;
    it->item_var = r.var;
    uint32_t holes = r.hole ? flow_test::hole_calls(r.hole) : 0;
    EXPECT_EQ(dc13_mv08_mdl(w, &player_work[1]), 0);
    if (r.hole) EXPECT_EQ(flow_test::hole_calls(r.hole), holes + 1);
    EXPECT_EQ(it->shown, r.shown < 0 ? 7 : r.shown);
    if (r.face) {
      // A page holds 16 faces in a 4 by 4 grid, and each page has two card models. Code 21 is cell
      // 5 of page 1, at u 0.25 and v 0.25, with table index variant + 2, so model 102 or 103. Code
      // 63 with variant 2 gives index 8, past the table.
      int32_t cell = r.code % 16;
      EXPECT_EQ(it->uv_ofs[0], (cell % 4) * 0.25f);
      EXPECT_EQ(it->uv_ofs[1], (cell / 4) * 0.25f);
      EXPECT_EQ(it->model_no, 100 + r.var + 2 * (r.code / 16));
      EXPECT_EQ(it->model_copy, 100 + r.var + 2 * (r.code / 16));
      EXPECT_EQ(it->model_set, scene_set);
    } else {
      EXPECT_EQ(it->model_no, -9);
      EXPECT_EQ(it->model_set, 0u);
    }
  }
  CASE(nullptr, 0);
  // Face 21 of course 2: cell 5 of page 1.
  fresh_scene();
  survival_em_tbl[2 * 48 + 5] = 21;
  player_work[0].line_choice = 2;
  // Index 2 is variant 0 + 2 x page 1. The expected values are written out here, so this case does
  // not depend on the arithmetic repeated in the loop above.
  mdl_tbl__491[2] = 33;
  WORK* w = Pull_work(nullptr, 5, pull_top);
  dc13_item(w)->pos_index = 1;
  dc13_item(w)->timer2 = 5;
  dc13_mv08_mdl(w, &player_work[0]);
  EXPECT_EQ(dc13_item(w)->uv_ofs[0], 0.25f);
  EXPECT_EQ(dc13_item(w)->uv_ofs[1], 0.25f);
  EXPECT_EQ(dc13_item(w)->model_no, 33);
}

TEST(result_models, dc13_mod_truncates_toward_zero) {
  struct row {
    int32_t a, b, r;
  };
  // The sign follows the first number, as with C's own operator. INT32_MIN by -1 has to be handled
  // apart, because its quotient does not fit in 32 bits, and must give 0. A divisor of 0 also
  // gives 0 but counts a hole.
  const row rows[] = {{7, 3, 1}, {-7, 3, -1}, {7, -3, 1}, {-7, -3, -1}, {6, 3, 0}, {INT32_MIN, -1, 0}, {INT32_MIN, 7, -2},
                      {5, 0, 0}};
  for (const row& r : rows) {
    CASE("a", r.a);
    uint32_t holes = flow_test::hole_calls("dc13_mod: remainder by 0");
    EXPECT_EQ(dc13_mod(r.a, r.b), r.r);
    EXPECT_EQ(flow_test::hole_calls("dc13_mod: remainder by 0"), holes + (r.b == 0 ? 1 : 0));
  }
}

TEST(result_models, result_screens_give_each_side_its_mark) {
  struct row {
    bool replay;
    int8_t system_winner;
    uint8_t replay_winner;
    uint8_t mark1, mark2;
  };
  // The versus screen takes the result from `winner` and the replay screen from `ReplayWork[18]`,
  // and most rows give the two different values to show which one is read. The winning side gets 0
  // and the other 1; -1 or 255 marks neither, and 2 in versus gives both sides 1.
  const row rows[] = {{false, -1, 0, 255, 255}, {false, 0, 1, 0, 1},  {false, 1, 0, 1, 0}, {false, 2, 0, 1, 1},
                      {true, 0, 255, 255, 255},  {true, 1, 0, 0, 1},   {true, -1, 1, 1, 0}};
  for (const row& r : rows) {
    CASE(r.replay ? "replay" : "versus", r.system_winner * 1000 + r.replay_winner);
    SYSTEM_WORK* s = flow_test::fresh_game();
    s->winner = r.system_winner;
    ReplayWork[18] = r.replay_winner;
    EXPECT_EQ(r.replay ? dc15_model_set2() : dc15_model_set(), 0);
    PRESENT_WORK* p[8];
    ASSERT_EQ(made_at_head(5, p, 8), 6);
    const uint8_t roles[6] = {0, 0, 0, 1, 2, 2};
    // The two creators build the same six works except for the first one's kind, which is 6 for a
    // replay and 0 otherwise. Only the last two works carry the sides' marks.
    const uint8_t kinds[6] = {static_cast<uint8_t>(r.replay ? 6 : 0), 1, 2, 0, 0, 1};
    for (int32_t i = 0; i < 6; i++) {
      EXPECT_EQ(p[i]->move, port_slot_of(&dc15_mv));
      EXPECT_EQ(p[i]->index, roles[i]);
      EXPECT_EQ(p[i]->kind, kinds[i]);
      EXPECT_EQ(p[i]->shown, 0);
    }
    EXPECT_EQ(p[0]->vanish_style + p[1]->vanish_style + p[2]->vanish_style + p[3]->vanish_style, 0);
    EXPECT_EQ(p[4]->vanish_style, r.mark1);
    EXPECT_EQ(p[5]->vanish_style, r.mark2);
  }
  CASE(nullptr, 0);
  // An empty pool: the works already taken keep their move slot.
  flow_test::fresh_game();
  // Two free works cover the first two of the six, so the set-up ends before it reaches the works
  // that carry the marks.
  leave_free(2);
  dc15_model_set();
  PRESENT_WORK* p[8];
  ASSERT_EQ(made_at_head(5, p, 8), 2);
  EXPECT_EQ(p[0]->move, port_slot_of(&dc15_mv));
  EXPECT_EQ(p[1]->move, port_slot_of(&dc15_mv));
  EXPECT_EQ(p[1]->kind, 1);
}
