// The winner's quote: nothing before frame 120, a byte every second frame, one and two lines in
// their places and colours, a skip, the drawing-only frames, a line cut to its buffer, and a line
// outside module memory.
#include <stdint.h>
#include <string.h>

#include "game/menus/menu_calls.h"
#include "tests/module/demos/presentation/after_match_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace after_match_test;

namespace {

struct drawn_line {
  int32_t colour;
  float x, y, depth;
};
drawn_line drawn[8];
int32_t drawn_count;
int32_t colour_now;

void rec_colour(int32_t c) { colour_now = c; }
void rec_sprite(uint32_t state, float x, float y, float depth, uint32_t) {
  if (state != np) return;
  if (drawn_count < 8) drawn[drawn_count] = {colour_now, x, y, depth};
  drawn_count++;
}

// A block of 4 KiB at the quote block's place: the line table at +16 names two lines.
alignas(16) uint8_t block[4096];
const char line0[] = "HELLO";
const char line1[] = "WORLD!";

void bind_drawing() {
  scene_test::stand_in(menu_call::nfSetColor, &rec_colour);
  scene_test::stand_in(menu_call::nfDisp_Sprite, &rec_sprite);
}

void done() {
  scene_test::release(menu_call::nfSetColor);
  scene_test::release(menu_call::nfDisp_Sprite);
  release_after_match();
}

void put32(uint32_t offset, uint32_t v) { memcpy(&block[offset], &v, 4); }

SYSTEM_WORK* quote(int16_t lines, uint16_t layout) {
  SYSTEM_WORK* s = fresh_after_match();
  bind_drawing();
  memset(block, 0, sizeof block);
  RAM_FREE_WORK_START = port_addr(block) - 0x300000;
  put32(16, 100);
  put32(20, 200);
  memcpy(&block[100], line0, sizeof line0);
  memcpy(&block[200], line1, sizeof line1);
  mes_adrs = port_addr(block) + 16;
  mes_cnt = lines;
  mes_kind = layout;
  mes_r_no = 0;
  mes_end = 0;
  s->seq_clock = 120;
  s->winner = 0;
  PLW& w = player_work[0];
  w.team_count = 2;
  w.team_member = 0;
  w.team_order[0] = 0;
  w.team_order[1] = 1;
  w.team_char[0] = 3;
  w.team_char[1] = 5;
  for (uint32_t c = 0; c < 48; c++) {
    pl_sex_tbl[c] = static_cast<uint8_t>(c % 2);
    mes_color_tbl[c] = static_cast<uint8_t>(20 + c);
  }
  drawn_count = 0;
  return s;
}

void frame(int32_t flag) {
  drawn_count = 0;
  win_message(flag);
}

}  // namespace

TEST(win_quote, nothing_before_frame_120_then_a_byte_every_second_frame) {
  SYSTEM_WORK* s = quote(2, 2);
  s->seq_clock = 119;
  frame(1);
  EXPECT_EQ(mes_r_no, 0);
  EXPECT_EQ(drawn_count, 0);
  s->seq_clock = 120;
  frame(1);  // the set-up frame types the first byte
  EXPECT_EQ(mes_r_no, 1);
  EXPECT_STREQ(reinterpret_cast<char*>(mes_disp_buff0), "H");
  EXPECT_EQ(mes_len[0], 5);
  EXPECT_EQ(mes_len[1], 6);
  int32_t frames = 1;
  while (mes_end == 0 && frames < 100) {
    frame(1);
    frames++;
    if (frames == 2) EXPECT_STREQ(reinterpret_cast<char*>(mes_disp_buff0), "H");
    if (frames == 3) EXPECT_STREQ(reinterpret_cast<char*>(mes_disp_buff0), "HE");
  }
  // 5 + 6 bytes and the two line ends, every second frame from the first.
  EXPECT_EQ(frames, 2 * (5 + 1 + 6 + 1) - 1);
  EXPECT_EQ(mes_r_no, 3);
  EXPECT_STREQ(reinterpret_cast<char*>(mes_disp_buff0), line0);
  EXPECT_STREQ(reinterpret_cast<char*>(mes_disp_buff1), line1);
  // Two lines in layout 2, at size 13 in colour 2s + 6 (s of character 3 is 1).
  ASSERT_EQ(drawn_count, 2);
  EXPECT_EQ(drawn[0].x, 122.0f);
  EXPECT_EQ(drawn[0].y, 354.0f);
  EXPECT_EQ(drawn[1].y, 388.0f);
  EXPECT_EQ(drawn[0].depth, 13.0f);
  EXPECT_EQ(drawn[0].colour, 8);
  EXPECT_EQ(drawn[1].colour, 8);
  done();
}

TEST(win_quote, a_skip_shows_both_lines_and_flag_0_only_draws) {
  SYSTEM_WORK* s = quote(2, 2);
  frame(1);
  frame(1);
  frame(1);
  EXPECT_STREQ(reinterpret_cast<char*>(mes_disp_buff0), "HE");
  // Flag 0: the typed part stands and is drawn.
  for (int32_t i = 0; i < 5; i++) {
    frame(0);
    EXPECT_STREQ(reinterpret_cast<char*>(mes_disp_buff0), "HE");
    EXPECT_EQ(drawn_count, 2);
  }
  skip_pressed = 1;
  frame(1);
  EXPECT_EQ(mes_r_no, 4);
  EXPECT_EQ(mes_end, 1);
  EXPECT_STREQ(reinterpret_cast<char*>(mes_disp_buff0), line0);
  EXPECT_STREQ(reinterpret_cast<char*>(mes_disp_buff1), line1);
  EXPECT_EQ(drawn_count, 2);
  frame(1);
  EXPECT_EQ(mes_r_no, 4);
  EXPECT_STREQ(reinterpret_cast<char*>(mes_disp_buff1), line1);
  (void)s;
  done();
}

TEST(win_quote, places_and_colours_by_layout_and_speaker) {
  struct row {
    uint16_t layout;
    int16_t lines;
    uint8_t now, next;
    int32_t count;
    drawn_line l0, l1;
  };
  const row rows[] = {
      {2, 1, 3, 5, 1, {8, 122, 372, 13}, {}},
      {2, 2, 0x27, 5, 2, {8, 122, 354, 13}, {10, 122, 388, 13}},
      {1, 1, 2, 5, 1, {7, 122, 372, 13}, {}},
      {1, 2, 0x27, 5, 2, {9, 122, 352, 13}, {10, 122, 386, 13}},
      {0, 1, 3, 4, 2, {8, 108, 300, 13}, {7, 154, 380, 13}},
      {0, 2, 0x27, 0x08, 2, {11, 108, 300, 13}, {7, 154, 380, 13}},
      {0, 2, 0x27, 0x27, 2, {11, 108, 300, 13}, {20 + 0x27, 154, 380, 13}},
      {0, 2, 4, 0x27, 2, {6, 108, 300, 13}, {20 + 4, 154, 380, 13}},
      {2, 1, 200, 5, 1, {6, 122, 372, 13}, {}},  // an id past the tables counts as entry 0
  };
  for (const row& r : rows) {
    CASE("row", r.layout * 1000 + r.now);
    quote(r.lines, r.layout);
    player_work[0].team_char[0] = r.now;
    player_work[0].team_char[1] = r.next;
    frame(1);
    ASSERT_EQ(drawn_count, r.count);
    const drawn_line* want[2] = {&r.l0, &r.l1};
    for (int32_t i = 0; i < r.count; i++) {
      EXPECT_EQ(drawn[i].colour, want[i]->colour);
      EXPECT_EQ(drawn[i].x, want[i]->x);
      EXPECT_EQ(drawn[i].y, want[i]->y);
      EXPECT_EQ(drawn[i].depth, want[i]->depth);
    }
    // A one-line quote's second state ends at its first tick.
    if (r.lines == 1 && r.layout != 0) {
      for (int32_t f = 0; f < 2 * 6 + 2; f++) frame(1);
      EXPECT_EQ(mes_end, 1);
      EXPECT_EQ(mes_disp_buff1[0], 0);
    }
  }
  done();
}

TEST(win_quote, a_long_line_is_cut_and_a_line_outside_memory_types_nothing) {
  quote(2, 2);
  memset(&block[300], 'A', 100);
  block[400] = 0;
  put32(16, 300);
  memset(mes_disp_buff1, 0x55, sizeof mes_disp_buff1);  // cleared by the set-up
  skip_pressed = 1;
  frame(1);  // set-up, then the skip
  EXPECT_EQ(mes_len[0], 79);
  EXPECT_EQ(strlen(reinterpret_cast<char*>(mes_disp_buff0)), 79u);
  EXPECT_EQ(mes_disp_buff0[79], 0);
  EXPECT_STREQ(reinterpret_cast<char*>(mes_disp_buff1), line1);

  quote(2, 2);
  put32(16, 0xFFFFFF00u);  // far past module memory
  uint32_t before = flow_test::hole_calls("win quote line outside module memory");
  frame(1);
  EXPECT_EQ(mes_len[0], 0);
  EXPECT_EQ(mes_disp_buff0[0], 0);
  EXPECT_EQ(flow_test::hole_calls("win quote line outside module memory"), before + 1);
  // No quote at all (no line table): both lines empty, no hole.
  quote(2, 2);
  mes_adrs = 0;
  skip_pressed = 1;
  frame(1);
  EXPECT_EQ(mes_end, 1);
  EXPECT_EQ(mes_disp_buff0[0], 0);
  EXPECT_EQ(flow_test::hole_calls("win quote line outside module memory"), before + 1);
  done();
}
