// The progress bar and the lobby texts, read through a recorder of the font's text output.
#include <math.h>

#include "tests/module/net/net_fixture.h"

using namespace net_test;

namespace {

// The zero fill gives a shorter text its end mark. A text of room bytes or more is cut to room and
// gets no end mark, so its reader has to stop at the field's size.
void set_text(uint8_t* at, size_t room, const char* text) {
  memset(at, 0, room);
  memcpy(at, text, strlen(text) < room ? strlen(text) : room);
}
// The symbol must be an array: for a pointer, sizeof would give the pointer's own size and most of
// the text would be lost.
#define SET_TEXT(symbol, text) set_text(symbol, sizeof symbol, text)

// The full-width form of a short text, as the pieces draw ids and numbers.
const char* full(const char* half) {
  // Four buffers taken in turn keep the last four results valid, so one table can hold several; a
  // fifth call overwrites the oldest. The input is cut to 19 characters, which at two bytes each
  // plus an end mark fit in 40.
  static uint8_t out[4][40];
  static int next;
  uint8_t in[20] = {};
  strncpy(reinterpret_cast<char*>(in), half, sizeof in - 1);
  uint8_t* o = out[next++ & 3];
  han2zen(in, o);
  return reinterpret_cast<const char*>(o);
}

// Neighbouring entries of the position tables get different values, so a drawn coordinate tells
// which entry was read: 50 is bar_str_pos[4], 102 is str_pos__99[2]. Ids, handles, comment and
// friends start empty, and a test fills in just what it needs.
void fresh_texts() {
  fresh();
  for (int i = 0; i < 8; i++) bar_str_pos[i] = 10.0f * (i + 1);
  for (int i = 0; i < 8; i++) str_pos__99[i] = 100.0f + i;
  for (int i = 0; i < 12; i++) net_mess_pos_tbl[i] = 200.0f + i;
  net04_pos[0] = 40.0f;
  net04_pos[1] = 44.0f;
  rank_pos = 330.0f;
  for (int i = 0; i < 4; i++) eff7_pos[i] = 60.0f + i;
  SET_TEXT(anon_89_003DFCF8, "%d");
  SET_TEXT(anon_90_003DFD00, "PCT");
  SET_TEXT(anon_116_003DFD08, "EMPTY");
  SET_TEXT(anon_108_003DFDB8, "%d");
  SET_TEXT(anon_96_003DFDA0, "%d/%d");
  SET_TEXT(anon_97_003DFDB0, "P%d");
  SET_TEXT(anon_129_003DFFF0, "V%d");
  memset(tmp_user_id, 0, sizeof tmp_user_id);
  memset(tmp_user_handle, 0, sizeof tmp_user_handle);
  memset(USER_COMMENT, 0, sizeof USER_COMMENT);
  memset(Friend_data, 0, sizeof Friend_data);
  memset(SEARCH_ID, 0, sizeof SEARCH_ID);
  memset(eff07_cursol_xy, 0, sizeof eff07_cursol_xy);
  memset(eff01_cursol_xy, 0, sizeof eff01_cursol_xy);
  routine_1 = routine_4 = 0;
  D_003F27D8 = 0;
  COM_R_No_1 = 0;
}

}  // namespace

TEST(net_lobby_texts, the_bar_scales_by_the_progress_prints_its_whole_part_and_closes_at_200) {
  // The scale is progress / 100 and follows negative progress too, while the printed number drops
  // the fraction and stops at 0. NAN gives 0 for both. The quotients come from ps2_float_div
  // because EXPECT_EQ compares them exactly.
  const struct {
    float progress;
    float scale;
    const char* number;
  } cases[] = {{50.0f, 0.5f, "50"}, {199.9f, ps2_float_div(199.9f, 100.0f), "199"}, {-5.5f, ps2_float_div(-5.5f, 100.0f), "0"},
               {NAN, 0.0f, "0"}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("progress", k++);
    fresh_texts();
    progress_bar_ptr = c.progress;
    // Both pieces get the address of the progress, not its value, so a later change reaches them;
    // the closing part below relies on that.
    NET_EFF* frame = make(&tk_bar_mv, port_addr(&progress_bar_ptr), 0);
    NET_EFF* bar = make(&tk_bar_mv, port_addr(&progress_bar_ptr), 1);
    // No case expects 7, so a matching scale shows that the frame wrote it.
    bar->sx = 7.0f;
    frames(1);
    EXPECT_EQ(bar->sx, c.scale);
    ASSERT_EQ(text_count, 2);  // the frame draws no text
    EXPECT_STREQ(texts[0].text, full(c.number));
    EXPECT_EQ(texts[0].x, 50.0f);
    EXPECT_EQ(texts[0].y, 60.0f);
    EXPECT_EQ(texts[0].depth, 2.0f);
    EXPECT_STREQ(texts[1].text, "PCT");
    EXPECT_EQ(texts[1].x, 70.0f);
    EXPECT_TRUE(live(frame) && live(bar));
  }
  // At 199.9 both pieces were still alive; at 200 one frame ends them both. The count is cleared
  // after the frame at 10, so 0 means that the closing frame drew nothing.
  fresh_texts();
  progress_bar_ptr = 10.0f;
  NET_EFF* frame = make(&tk_bar_mv, port_addr(&progress_bar_ptr), 0);
  NET_EFF* bar = make(&tk_bar_mv, port_addr(&progress_bar_ptr), 1);
  frames(1);
  progress_bar_ptr = 200.0f;
  text_count = 0;
  frames(1);
  EXPECT_FALSE(live(frame));
  EXPECT_FALSE(live(bar));
  EXPECT_EQ(text_count, 0);
}

TEST(net_lobby_texts, money_rank_and_messages_draw_from_their_records) {
  // A sum of more than eight digits is shown as 99999999; that limit itself and smaller sums print
  // unchanged.
  const struct {
    uint32_t money;
    const char* shown;
  } cases[] = {{123456789u, "99999999"}, {99999999u, "99999999"}, {4321u, "4321"}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("money", k++);
    fresh_texts();
    USER_MONEY = c.money;
    make(&tk_eff_mv1);
    frames(1);
    ASSERT_EQ(text_count, 1);
    EXPECT_STREQ(texts[0].text, c.shown);
    EXPECT_EQ(texts[0].x, 430.0f);
    EXPECT_EQ(texts[0].y, 405.0f);
  }
  CASE(nullptr, 0);
  fresh_texts();
  SET_TEXT(USER_HANDLE, "HANDLE");
  USER_RANKING = 12;
  USER_RANKING_TOTAL = 345;
  PLAZA_JOIN = 7;
  make(&tk_eff_mv_00329FF0);
  frames(1);
  ASSERT_EQ(text_count, 2);
  EXPECT_STREQ(texts[1].text, "12/345");
  EXPECT_EQ(texts[1].x, 330.0f);
  // Texts add up across frames: two from the first frame, then three once COM_R_No_1 is 1. That
  // makes five, with the PLAZA_JOIN text last at index 4.
  COM_R_No_1 = 1;
  frames(1);
  ASSERT_EQ(text_count, 5);
  EXPECT_STREQ(texts[4].text, "P7");
  EXPECT_EQ(texts[4].x, 479.0f);

  fresh_texts();
  for (int i = 0; i < 6; i++) snprintf(reinterpret_cast<char*>(edit_serifu_work + 18 * i), 18, "MESSAGE %d", i);
  memset(edit_serifu_work + 18 * 5, 'M', 18);  // the last slot fills its 18 bytes
  make(&tk_eff_mv_003126B0);
  frames(1);
  ASSERT_EQ(text_count, 6);
  EXPECT_STREQ(texts[2].text, "MESSAGE 2");
  // Entries 4 and 5 of net_mess_pos_tbl, the x and y pair of message 2.
  EXPECT_EQ(texts[2].x, 204.0f);
  EXPECT_EQ(texts[2].y, 205.0f);
  EXPECT_EQ(strlen(texts[5].text), 18u);
}

TEST(net_lobby_texts, the_handle_slots_show_ids_or_the_empty_text) {
  fresh_texts();
  // Ids lie 8 bytes apart and handles 18, so offsets 16 and 36 both mean slot 2. The copies bring
  // no end mark; the zeros behind them serve as one.
  memcpy(tmp_user_id, "AB12", 4);
  memcpy(tmp_user_id + 16, "CD34", 4);  // slot 1 empty, slot 2 not
  memcpy(tmp_user_handle, "ONE", 3);
  memcpy(tmp_user_handle + 36, "THREE", 5);
  make(&tk_eff_moji, 0, 0);
  frames(1);
  ASSERT_EQ(text_count, 6);
  // A slot draws its id and then its handle. The x alternates between entries 0 and 1 of
  // str_pos__99 while y walks through entries 2 to 7. An empty id turns into EMPTY in colour 1
  // instead of 17.
  const struct {
    const char* text;
    int32_t colour;
    float x, y;
  } want[] = {{full("AB12"), 17, 100.0f, 102.0f}, {"ONE", 1, 101.0f, 103.0f}, {"EMPTY", 1, 100.0f, 104.0f},
              {"EMPTY", 1, 101.0f, 105.0f},       {full("CD34"), 17, 100.0f, 106.0f}, {"THREE", 1, 101.0f, 107.0f}};
  for (int i = 0; i < 6; i++) {
    CASE("text", i);
    EXPECT_STREQ(texts[i].text, want[i].text);
    EXPECT_EQ(texts[i].colour, want[i].colour);
    EXPECT_EQ(texts[i].x, want[i].x);
    EXPECT_EQ(texts[i].y, want[i].y);
  }
  CASE(nullptr, 0);
  fresh_texts();
  // Byte 8 starts slot 1, the one select_handle picks. This kind draws a single id and takes the
  // handle from inp_user_handle, not from the stored handles.
  memcpy(tmp_user_id + 8, "EF56", 4);
  SET_TEXT(inp_user_handle, "TYPING");
  select_handle = 1;
  make(&tk_eff_moji, 0, 1);
  frames(1);
  ASSERT_EQ(text_count, 2);
  EXPECT_STREQ(texts[0].text, full("EF56"));
  EXPECT_EQ(texts[0].x, 90.0f);
  EXPECT_EQ(texts[0].y, 134.0f);
  EXPECT_STREQ(texts[1].text, "TYPING");
  EXPECT_EQ(texts[1].y, 273.0f);
  select_handle = 3;  // past the three ids: only the handle
  frames(1);
  // Two texts from the frame before plus one handle. The lookup with index 3 shows up in
  // hole_calls instead of as a text.
  EXPECT_EQ(text_count, 3);
  EXPECT_TRUE(flow_test::hole_calls("tmp_user_id[3]") >= 1);
}

TEST(net_lobby_texts, the_comment_breaks_into_lines_of_24_and_friends_without_a_name_show_no_value) {
  // Four lines are the most, so 128 bytes show just their first 96. A length of 30 gives lines of
  // 24 and 6, and -1 stands for a line that is not drawn.
  const struct {
    size_t length;
    int32_t lines[4];
  } cases[] = {{30, {24, 6, -1, -1}}, {96, {24, 24, 24, 24}}, {0, {-1, -1, -1, -1}}, {128, {24, 24, 24, 24}}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("comment", k++);
    fresh_texts();
    // The letters repeat every 26 bytes but a line takes 24, so the lines start with a, y, w and
    // u, and a line cut at a wrong offset shows in its first letter.
    for (size_t i = 0; i < c.length; i++) USER_COMMENT[i] = static_cast<uint8_t>('a' + i % 26);
    make(&tk_eff_mv8, 0, 0, 0);
    frames(1);
    // The id, then the comment's lines, then three friends' names and texts.
    int32_t lines = 0;
    for (int n = 0; n < 4; n++) lines += c.lines[n] >= 0;
    // The 6 is a name and a text for each of three friends; their zeroed records have no name, so
    // no value follows.
    ASSERT_EQ(text_count, 1 + lines + 6);
    for (int n = 0; n < lines; n++) {
      EXPECT_EQ(strlen(texts[1 + n].text), static_cast<size_t>(c.lines[n]));
      EXPECT_EQ(texts[1 + n].text[0], static_cast<char>('a' + (24 * n) % 26));
      EXPECT_EQ(texts[1 + n].x, 44.0f);
      EXPECT_EQ(texts[1 + n].y, 250.0f + 26.0f * n);
    }
  }
  CASE(nullptr, 0);
  fresh_texts();
  NET_FRIEND* f = reinterpret_cast<NET_FRIEND*>(Friend_data);
  routine_4 = 48;  // records 48 and 49 of the fifty, then one past them
  memcpy(f[48].name, "FRIEND", 6);
  memcpy(f[48].text, "HELLO", 5);
  f[48].value = 77;
  memcpy(f[49].text, "NONAME", 6);
  f[49].value = 88;
  make(&tk_eff_mv8, 0, 0, 0);
  frames(1);
  // After the id come name, text and value of record 48, then an empty name and the text of record
  // 49. The 88 is left out for want of a name, and index 50 adds nothing.
  ASSERT_EQ(text_count, 1 + 5);
  EXPECT_STREQ(texts[1].text, "FRIEND");
  EXPECT_EQ(texts[1].x, 372.0f);
  EXPECT_EQ(texts[1].y, 161.0f);
  EXPECT_STREQ(texts[2].text, "HELLO");
  EXPECT_EQ(texts[2].y, 185.0f);
  EXPECT_STREQ(texts[3].text, "V77");
  EXPECT_EQ(texts[3].x, 500.0f);
  EXPECT_STREQ(texts[4].text, "");
  EXPECT_EQ(texts[4].y, 220.0f);
  EXPECT_STREQ(texts[5].text, "NONAME");
  EXPECT_TRUE(flow_test::hole_calls("Friend_data[50]") >= 1);
}

TEST(net_lobby_texts, the_search_cursors_stand_at_minus_154_on_their_first_frame_only) {
  fresh_texts();
  // Both tables hold records of four floats, and routine_1 = 2 picks record 2. The fourth float
  // ends up in sx.
  float* r7 = eff07_cursol_xy + 4 * 2;
  r7[0] = 12.0f, r7[1] = 34.0f, r7[3] = 1.5f;
  float* r8 = eff01_cursol_xy + 4 * (8 + 2);  // kind 1, record 2
  // The third float, 1, equals the item of match but not that of other, and just match is shown
  // below.
  r8[0] = 56.0f, r8[1] = 78.0f, r8[2] = 1.0f, r8[3] = 2.0f;
  routine_1 = 2;
  SET_TEXT(SEARCH_ID, "ID77");
  NET_EFF* result = make(&tk_eff_mv7_0032BDA0);
  NET_EFF* match = make(&tk_eff_mv8, 0, 1, 1);
  NET_EFF* other = make(&tk_eff_mv8, 0, 1, 2);
  frames(1);
  EXPECT_EQ(result->x, -154.0f);
  EXPECT_EQ(match->x, -154.0f);
  EXPECT_EQ(result->flags & 0x410u, 0x410u);
  EXPECT_STREQ(texts[0].text, full("ID77"));
  EXPECT_EQ(texts[0].x, 60.0f);
  EXPECT_EQ(text_count, 1);  // items 1 and 2 draw no texts; the site text goes to its formatter
  frames(1);
  EXPECT_EQ(result->x, 12.0f);
  EXPECT_EQ(result->y, 34.0f);
  EXPECT_EQ(result->sx, 1.5f);
  EXPECT_EQ(result->sy, 1.0f);
  EXPECT_EQ(match->x, 56.0f);
  EXPECT_EQ(match->sx, 2.0f);
  EXPECT_EQ(match->shown, 1);
  EXPECT_EQ(other->shown, 0);
  EXPECT_EQ(other->x, 56.0f);
  EXPECT_EQ(other->counter, match->counter);  // hidden, it pulses all the same
  EXPECT_EQ(other->counter, 2);
  // A decision blinks; the item pieces go on pulsing after 16 frames of blinking.
  D_003F27D8 = 1;
  frames(1);
  EXPECT_EQ(result->sub_step, 2);
  EXPECT_EQ(match->sub_step, 2);
  // With the frame above, these outlast the 16 frames of the blink: match moves on to sub-step 3,
  // while result stays at 2 until the decision is taken back.
  frames(17);
  EXPECT_EQ(match->sub_step, 3);
  EXPECT_EQ(result->sub_step, 2);
  D_003F27D8 = 0;
  frames(1);
  EXPECT_EQ(match->sub_step, 1);
  EXPECT_EQ(result->sub_step, 0);
  EXPECT_EQ(match->state, 0);
}
