// The demo messages: lines of a small message file drawn in order and colour, names put in at
// their markers, a file that does not hold what it points at, the pending message, and the
// letters of a name on the endings' sprites.
#include <stdint.h>
#include <string.h>

#include "game/demos/scenes/demo_message.h"
#include "game/menus/menu_calls.h"
#include "tests/module/demos/scenes/scene_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace scene_test;

namespace {

// Checks what the message drawer sends to the two draw calls, which are replaced by recorders: a
// colour call sets the current colour, and a text call stores its text with that colour and
// position. Each test starts from fresh_messages, which resets the recorder, the file and the
// write cursors. It then adds messages to the in-memory file, draws them and compares the records.
// release_messages ends each round by giving the replaced calls back.
struct drawn_text {
  int32_t colour;
  float x, y, depth;
  char text[96];
};
drawn_text drawn[16];
int32_t drawn_count;
int32_t colour_now;

void rec_colour(int32_t c) { colour_now = c; }
void rec_text(uint32_t, float x, float y, float depth, uint32_t text) {
  if (drawn_count >= 16) return;
  drawn_text& d = drawn[drawn_count++];
  d = {colour_now, x, y, depth, {}};
  // The assignment above zeroed the whole text, so copying at most 95 bytes leaves a terminator
  // even when the source is longer.
  strncpy(d.text, port_at<char>(text), sizeof d.text - 1);
}

// The file: +0 index at 16, +4 counts at 16 + 4 x 256; message m's lines at `lists`.
alignas(16) uint8_t file[8192];
// Both are offsets from the start of the file. They begin at 1296 and 1808, so there is room for
// 128 line offsets before the lists would run into the texts.
uint32_t lists, texts;

void put32(uint32_t at, uint32_t v) { memcpy(&file[at], &v, 4); }

// Appends at the shared cursors, so it must follow fresh_messages. With message 231 first, its
// list offset 1296 goes to 16 + 924 = 940 and its count to 1040 + 231 = 1271. The texts "ASK",
// "YES" and "NO" land at 1808, 1812 and 1816. m must stay below 256, the size of the index.
void message(uint32_t m, const char* const* lines, uint32_t count) {
  put32(16 + 4 * m, lists);
  file[16 + 4 * 256 + m] = static_cast<uint8_t>(count);
  for (uint32_t i = 0; i < count; i++) {
    put32(lists + 4 * i, texts);
    size_t n = strlen(lines[i]);
    memcpy(&file[texts], lines[i], n + 1);
    texts += static_cast<uint32_t>(n + 1);
  }
  lists += 4 * count;
}

// Stores letters as ASCII minus 32, with '_' as the zero code inside a name: "A_B" becomes 33, 0,
// 34. A name of eight letters has no terminator.
void name(uint8_t* table, uint32_t c, const char* text) {
  memset(&table[8 * c], 0, 8);
  for (uint32_t i = 0; text[i] && i < 8; i++) table[8 * c + i] = text[i] == '_' ? 0 : static_cast<uint8_t>(text[i] - 32);
}

void fresh_messages() {
  fresh_scene();
  scene_test::stand_in(menu_call::nfSetColor, &rec_colour);
  scene_test::stand_in(menu_call::nfDisp_Sprite, &rec_text);
  drawn_count = 0;
  colour_now = -1;
  memset(file, 0, sizeof file);
  put32(0, 16);
  put32(4, 16 + 4 * 256);
  lists = 16 + 4 * 256 + 256;
  texts = lists + 512;
  // The drawer finds the file at dm_mes_file_offset past this base, so the offset is taken off
  // here to make the sum land on the test's array.
  RAM_FREE_WORK_START = port_addr(file) - dm_mes_file_offset;
  dm_mes_file_bytes = sizeof file;
  // Four bytes are the three written characters plus the literal's own terminator. The colon below
  // fills its eight bytes the same way.
  memcpy(anon_1088, "$1\0", 4);
  memcpy(anon_1089, "$2\0", 4);
  memcpy(anon_1090, "$3\0", 4);
  memcpy(anon_1091, ":\0\0\0\0\0\0", 8);
  // Gives each place its own coordinates, so a drawn x of 103 can only have come from place 3.
  for (uint32_t k = 0; k < 8; k++) {
    dm_mespos_tbl[2 * k] = static_cast<int16_t>(100 + k);
    dm_mespos_tbl[2 * k + 1] = static_cast<int16_t>(200 + k);
  }
  PLW& p = player_work[0];
  p.team_char[0] = 1;
  p.team_char[1] = 2;
  p.team_char[2] = 3;
  name(player_name_init_tbl, 1, "KAI");
  name(player_name_init_tbl, 2, "A_B");
  name(player_name_init_tbl, 3, "");
  name(PlayerName, 2, "OWN");
  pl_sex_tbl[1] = 0;
  pl_sex_tbl[2] = 1;
  pl_sex_tbl[3] = 0;
  sys_work()->winner = 0;
}

void release_messages() {
  scene_test::release(menu_call::nfSetColor);
  scene_test::release(menu_call::nfDisp_Sprite);
  release_after_match();
}

// Clears the records first, so drawn_count afterwards covers this one call.
void put00(uint32_t m, int32_t place, int32_t colour) {
  drawn_count = 0;
  dm_mes_put00(static_cast<int32_t>(m), place, colour);
}

}  // namespace

TEST(demo_message, lines_in_order_and_the_choice_colour) {
  fresh_messages();
  const char* choice[] = {"ASK", "YES", "NO"};
  message(231, choice, 3);
  message(5, choice, 2);
  put00(231, 3, 4);
  ASSERT_EQ(drawn_count, 3);
  const int32_t colours[3] = {4, 10, 10};
  for (int32_t i = 0; i < 3; i++) {
    CASE("line", i);
    EXPECT_STREQ(drawn[i].text, choice[i]);
    EXPECT_EQ(drawn[i].colour, colours[i]);
    EXPECT_EQ(drawn[i].x, 103.0f);
    EXPECT_EQ(drawn[i].y, 203.0f + 24.0f * i);
    EXPECT_EQ(drawn[i].depth, 2.0f);
  }
  put00(5, 0, 4);
  ASSERT_EQ(drawn_count, 2);
  EXPECT_EQ(drawn[1].colour, 4);  // only message 231 changes colour
  put00(6, 0, 4);  // no lines
  EXPECT_EQ(drawn_count, 0);
  put00(5, 8, 4);  // a place past dm_mespos_tbl
  EXPECT_EQ(drawn_count, 0);
  release_messages();
}

TEST(demo_message, names_at_markers) {
  struct row {
    const char* what;
    const char* line;
    uint8_t colour1;  // member 1's colour: 8 or more reads the player's own name
    const char* name;
    int32_t name_x, name_colour;
    const char* shown;
  };
  // A name starts 10 units to the right for each character before its marker: "HI $1" has three,
  // so 30. In the shown line the name and a colon replace the marker and all text after it. The
  // name colour follows pl_sex_tbl: 6 for 0 and 8 for 1.
  const row rows[] = {
      {"member 0", "HI $1 THERE", 0, "KAI", 30, 6, "HI KAI:"},
      {"the first marker only", "AB$2CD$1EF", 0, "A B", 20, 8, "ABA B:"},
      {"the player's own name", "$2!", 8, "OWN", 0, 8, "OWN:"},
      {"an empty name", "X$3", 0, "", 10, 6, "X:"},
      {"no marker", "PLAIN $4", 0, nullptr, 0, 0, "PLAIN $4"},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh_messages();
    player_work[0].team_colour[1] = r.colour1;
    message(40, &r.line, 1);
    put00(40, 0, 3);
    // The name is drawn first and the line after it, so the line is always record n - 1.
    int32_t n = r.name ? 2 : 1;
    ASSERT_EQ(drawn_count, n);
    if (r.name) {
      EXPECT_STREQ(drawn[0].text, r.name);
      EXPECT_EQ(drawn[0].x, 100.0f + static_cast<float>(r.name_x));
      EXPECT_EQ(drawn[0].depth, 1.0f);
      EXPECT_EQ(drawn[0].colour, r.name_colour);
      EXPECT_EQ(drawn[1].colour, 0);  // the name leaves font colour 0 for the line
    }
    EXPECT_STREQ(drawn[n - 1].text, r.shown);
    EXPECT_EQ(drawn[n - 1].depth, 2.0f);
    release_messages();
  }
}

TEST(demo_message, long_lines_are_cut_and_a_file_that_does_not_hold_its_lines_draws_nothing) {
  fresh_messages();
  // 119 letters against a limit of 79. The recorder itself keeps 95, so the cut measured here is
  // the drawer's.
  char longer[120];
  memset(longer, 'L', sizeof longer);
  longer[sizeof longer - 1] = 0;
  const char* one[] = {longer};
  message(7, one, 1);
  put00(7, 0, 1);
  ASSERT_EQ(drawn_count, 1);
  EXPECT_EQ(strlen(drawn[0].text), 79u);
  // A name put in near the end is cut at the line's 79 bytes too.
  memcpy(longer + 76, "$1", 3);
  // 76 letters and the three of "KAI" make exactly 79, which leaves no room for the colon.
  message(8, one, 1);
  put00(8, 0, 1);
  ASSERT_EQ(drawn_count, 2);
  EXPECT_EQ(strlen(drawn[1].text), 79u);
  EXPECT_EQ(memcmp(drawn[1].text + 76, "KAI", 3), 0);
  // Line offsets past the file, a line count past the file's lines, a file not read.
  uint32_t holes = flow_test::hole_calls("demo message outside its file");
  const char* two[] = {"A", "B"};
  message(9, two, 2);
  // lists - 4 is the entry of the message's last line. The first line is still valid, yet it is
  // not drawn either.
  put32(lists - 4, sizeof file + 10);
  put00(9, 0, 1);
  EXPECT_EQ(drawn_count, 0);
  const char* tail[] = {"TAIL"};
  message(10, tail, 1);
  dm_mes_file_bytes = texts - 1;  // the last text's terminator lies outside
  put00(10, 0, 1);
  EXPECT_EQ(drawn_count, 0);
  dm_mes_file_bytes = 0;
  put00(7, 0, 1);
  EXPECT_EQ(drawn_count, 0);
  // One hole for each of the three refused messages, counted from the value read before them.
  EXPECT_EQ(flow_test::hole_calls("demo message outside its file"), holes + 3);
  release_messages();
}

// dm_mes_put01 only files the request. draw_dm_mes draws it and clears pending, which is why the
// second call adds nothing.
TEST(demo_message, the_pending_message_is_drawn_once) {
  fresh_messages();
  const char* one[] = {"ONCE"};
  message(200, one, 1);
  dm_mes_put01(200, 2, 5);
  DM_MES_WORK* m = dm_mes_request();
  EXPECT_EQ(m->number, 200);
  EXPECT_EQ(m->place, 2);
  EXPECT_EQ(m->colour, 5);
  EXPECT_EQ(m->pending, 1);
  drawn_count = 0;
  draw_dm_mes();
  draw_dm_mes();
  ASSERT_EQ(drawn_count, 1);
  EXPECT_STREQ(drawn[0].text, "ONCE");
  EXPECT_EQ(drawn[0].x, 102.0f);
  EXPECT_EQ(drawn[0].colour, 5);
  EXPECT_EQ(m->pending, 0);
  dm_mes_ini();
  EXPECT_EQ(m->number, 0);
  release_messages();
}

TEST(demo_message, name_codes_and_letters) {
  fresh_messages();
  struct row {
    const char* what;
    uint8_t bytes[8];
    int32_t length;
    const char* codes;
  };
  const row rows[] = {
      {"eight zeros", {0, 0, 0, 0, 0, 0, 0, 0}, 0, "        "},
      {"a zero inside is a space", {33, 0, 34, 0, 0, 0, 0, 0}, 3, "A B     "},
      {"all eight", {33, 34, 35, 36, 37, 38, 39, 40}, 8, "ABCDEFGH"},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    uint8_t out[12];
    // A nonzero fill shows that the spaces and the terminator at out[8] were really written.
    memset(out, 0x55, sizeof out);
    // The length runs to the last nonzero code, so 33, 0, 34 gives 3, while the output is padded
    // to eight characters.
    EXPECT_EQ(no2code2(r.bytes, out), r.length);
    EXPECT_EQ(memcmp(out, r.codes, 8), 0);
    EXPECT_EQ(out[8], 0);
  }
  // Letters of member 0's name "KAI" (codes 75, 65, 73): U = code mod 16 / 16, V = (code - 32) / 16
  // / 16.
  WORK w;
  memset(&w, 0, sizeof w);
  w.owner = port_addr(&player_work[0]);
  // For 'K', 75 mod 16 = 11 gives 11 / 16 = 0.6875, and (75 - 32) / 16 = 2 gives 2 / 16 = 0.125.
  // Letters 3 and 7 lie past the name's end, so they are hidden and their scroll stays 0.
  const struct {
    uint8_t n, shown;
    float u, v;
  } letters[] = {{0, 1, 0.6875f, 0.125f}, {1, 1, 0.0625f, 0.125f}, {2, 1, 0.5625f, 0.125f}, {3, 0, 0, 0}, {7, 0, 0, 0}};
  i = 0;
  for (const auto& l : letters) {
    CASE("letter", i++);
    w.kind[3] = l.n;
    // 7 is neither result, so the check passes only if EndingNameSet writes the field.
    w.shown = 7;
    w.tex_scroll[0] = w.tex_scroll[1] = 0.0f;
    EndingNameSet(&w, 0);
    EXPECT_EQ(w.shown, l.shown);
    EXPECT_EQ(w.tex_scroll[0], l.u);
    EXPECT_EQ(w.tex_scroll[1], l.v);
  }
  // Member 2's name is empty: every letter hidden.
  w.kind[3] = 0;
  EndingNameSet(&w, 2);
  EXPECT_EQ(w.shown, 0);
  release_messages();
}
