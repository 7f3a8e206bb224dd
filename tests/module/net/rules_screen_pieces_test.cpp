// The rules and regulations screen's pieces: the list and page pictures with the change flag,
// the terms pictures, the frame, the texts and arrows, the title mark and the cursor through
// the list, the pages and the agreement choice.
#include <stdio.h>

#include "tests/module/net/net_fixture.h"

using namespace net_test;

namespace {

uint8_t record[16];
// Three regulations' page lists: page count, then one part a page.
int16_t page_lists[3][4] = {{1, 60, 0, 0}, {3, 70, 71, 72}, {2, 80, 81, 0}};

struct html_call {
  float x, y;
  uint32_t text;
};
html_call html[16];
int32_t html_count;
void rec_html_at(float x, float y, float, uint32_t text) {
  if (html_count < 16) html[html_count] = {x, y, text};
  html_count++;
}

void fresh_rules() {
  fresh();
  port_holes_reset();
  port_test::bind(net_call::nwDispStr_Html, &rec_html_at);
  html_count = 0;
  memset(record, 0, sizeof record);
  for (int i = 0; i < 17; i++) {
    kiyaku_tbl[i] = static_cast<int16_t>(i < 8 ? 10 : 11);
    sub_kiyaku_tbl[i] = port_addr(page_lists[i % 3]);
    kiyaku_cursor_pos[i] = 150.0f - 10.0f * i;
  }
  for (int i = 0; i < 16; i++) kiyaku_cursor_pos2[i] = -50.0f - 5.0f * i;
  kiyaku_pos[0] = -200.0f;
  kiyaku_pos[1] = 120.0f;
  for (int i = 0; i < 8; i++) yajirusi_pos[i] = 3.0f * (i + 1);
  const float agree[4] = {-80.0f, 80.0f, -150.0f, 2.5f};
  memcpy(agree_cursor_pos, agree, sizeof agree);
  strcpy(reinterpret_cast<char*>(anon_277_003E2028), "DOWN");
  strcpy(reinterpret_cast<char*>(anon_278_003E2030), "UP");
  reguration_read_num = 3;
}

}  // namespace

TEST(net_rules_screen, the_list_pictures_follow_the_row_on_the_change_flag) {
  fresh_rules();
  NET_EFF* first = make(&tk_eff0_mv_003410A0, port_addr(record), 0, 0, 2);
  NET_EFF* second = make(&tk_eff0_mv_003410A0, port_addr(record), 1, 0, 33);
  frames(1);
  EXPECT_EQ(first->shown, 1);
  EXPECT_EQ(second->shown, 0);
  EXPECT_EQ(first->part, 2);
  // A new row without the flag leaves the part; with it the part follows and the flag clears.
  record[7] = 8;
  frames(1);
  EXPECT_EQ(first->part, 2);
  EXPECT_EQ(second->shown, 1);
  record[12] = 1;
  frames(1);
  EXPECT_EQ(first->part, 11);
  EXPECT_EQ(record[12], 0);
  // Out of the list state both hide and the flag is left to the pages.
  record[14] = 1;
  record[12] = 1;
  frames(1);
  EXPECT_EQ(first->shown, 0);
  EXPECT_EQ(second->shown, 0);
  EXPECT_EQ(record[12], 1);
  // A row past the table: the flag clears, the part stays, one hole.
  record[14] = 0;
  record[7] = 17;
  frames(1);
  EXPECT_EQ(record[12], 0);
  EXPECT_EQ(first->part, 11);
  EXPECT_EQ(flow_test::hole_calls("kiyaku_tbl[17]"), 1u);

  const struct {
    uint32_t titles;
    uint8_t row;
    bool shown;
  } second_cases[] = {{3, 7, false}, {3, 8, true}, {3, 16, true}, {0, 9, false}};
  int k = 0;
  for (const auto& c : second_cases) {
    CASE("second picture", k++);
    fresh_rules();
    reguration_read_num = c.titles;
    record[7] = c.row;
    NET_EFF* e = make(&tk_eff0_mv_003410A0, port_addr(record), 1, 0, 33);
    frames(1);
    EXPECT_EQ(e->shown, c.shown ? 1 : 0);
  }
}

TEST(net_rules_screen, the_page_picture_follows_the_pages_only_in_their_state) {
  fresh_rules();
  record[7] = 1;  // the regulation of three pages
  NET_EFF* e = make(&tk_eff1_mv, port_addr(record), 0, 0, 2);
  e->shown = 0;
  record[12] = 1;
  frames(1);
  EXPECT_EQ(e->step, 1);  // the list state's flag is not its own
  EXPECT_EQ(record[12], 1);
  record[14] = 1;
  frames(1);
  EXPECT_EQ(e->step, 2);
  EXPECT_EQ(e->shown, 0);
  EXPECT_EQ(e->part, 70);
  EXPECT_EQ(record[12], 0);
  frames(1);
  EXPECT_EQ(e->shown, 1);
  record[9] = 2;
  record[12] = 1;
  frames(1);
  EXPECT_EQ(e->part, 72);
  // A page past the regulation's count keeps the part and names the list.
  record[9] = 3;
  record[12] = 1;
  frames(1);
  EXPECT_EQ(e->part, 72);
  EXPECT_EQ(record[12], 0);
  EXPECT_EQ(flow_test::hole_calls("sub_kiyaku_tbl pages[3]"), 1u);
  // A list outside module memory likewise.
  sub_kiyaku_tbl[1] = 0xFFFFFFF0u;
  record[9] = 0;
  record[12] = 1;
  frames(1);
  EXPECT_EQ(e->part, 72);
  EXPECT_EQ(flow_test::hole_calls("sub_kiyaku_tbl[1]"), 1u);
  // Leaving the pages hides it.
  record[14] = 2;
  frames(1);
  EXPECT_EQ(e->shown, 0);
  EXPECT_EQ(e->step, 1);
}

TEST(net_rules_screen, terms_pictures_frame_and_title_mark_follow_the_view) {
  const struct {
    uint8_t view, terms;
    int32_t terms_shown, frame_part, mark_shown;
    float mark_x, mark_y;
  } cases[] = {{0, 0, 1, 4, 1, 170.0f, -139.0f},
               {0, 1, 1, 4, 0, 170.0f, -139.0f},
               {1, 0, 0, 6, 1, 180.0f, -189.0f},
               {1, 1, 0, 6, 1, 180.0f, -189.0f},
               {2, 0, 7, 9, 7, 5.0f, 5.0f}};  // other views leave everything
  int k = 0;
  for (const auto& c : cases) {
    CASE("view", k++);
    fresh_rules();
    record[6] = c.terms;
    NET_EFF* terms = make(&tk_eff2_mv, port_addr(record), 0, 0, 5);
    NET_EFF* frame = make(&tk_eff_waku, port_addr(record), 0, 0, 9);
    NET_EFF* mark = make(&tk_eff3_mv, port_addr(record), 0, 0, 39);
    frames(1);
    EXPECT_EQ(frame->shown, 1);
    EXPECT_EQ(frame->part, 9);  // the first frame takes the view as it is
    terms->shown = mark->shown = 7;
    mark->x = mark->y = 5.0f;
    record[13] = c.view;
    frames(1);
    EXPECT_EQ(terms->shown, c.terms_shown);
    EXPECT_EQ(frame->part, c.view == 0 ? 9 : c.frame_part);
    EXPECT_EQ(mark->shown, c.mark_shown);
    EXPECT_EQ(mark->x, c.mark_x);
    EXPECT_EQ(mark->y, c.mark_y);
    EXPECT_EQ(mark->z, 0.15f);
    // Back to the list view: the list's frame.
    record[13] = 0;
    frames(1);
    EXPECT_EQ(frame->part, c.view == 0 ? 9 : 4);
  }
}

TEST(net_rules_screen, texts_go_to_the_formatter_and_the_arrows_tell_where_more_lies) {
  const struct {
    uint8_t state, view, row, pages, page;
    const char* arrows;  // drawn arrows and their places, in order
    int32_t html;        // -1 none, 0 the titles, 1 the page
  } cases[] = {
      {0, 0, 0, 0, 0, "DOWN@0", -1},  {0, 0, 7, 0, 0, "DOWN@0", -1},     {0, 0, 8, 0, 0, "UP@1", -1},
      {1, 1, 0, 3, 0, "DOWN@3", -1},  {1, 1, 0, 3, 1, "UP@2 DOWN@3", -1}, {1, 1, 0, 3, 2, "UP@2", -1},
      {1, 1, 0, 1, 0, "", -1},        {1, 0, 0, 3, 1, "", -1},          {2, 0, 0, 3, 0, "", 0},
      {3, 1, 0, 2, 1, "", 1},         {2, 1, 0, 12, 0, "", -1},
  };
  int k = 0;
  for (const auto& c : cases) {
    CASE("texts", k++);
    fresh_rules();
    record[14] = c.state;
    record[13] = c.view;
    record[7] = c.row;
    record[8] = c.pages;
    record[9] = c.page;
    make(&tk_eff_mv_00340DD0, port_addr(record));
    frames(1);
    char seen[64] = {};
    for (int32_t i = 0; i < text_count; i++) {
      int place = -1;
      for (int p = 0; p < 4; p++) {
        if (texts[i].x == yajirusi_pos[2 * p] && texts[i].y == yajirusi_pos[2 * p + 1]) place = p;
      }
      EXPECT_EQ(texts[i].colour, 4);
      EXPECT_EQ(texts[i].depth, 1245.0f);
      snprintf(seen + strlen(seen), sizeof seen - strlen(seen), "%s%s@%d", i ? " " : "", texts[i].text, place);
    }
    EXPECT_EQ(strcmp(seen, c.arrows), 0);
    if (c.html < 0) {
      EXPECT_EQ(html_count, 0);
    } else if (c.html == 0) {
      ASSERT_EQ(html_count, 3);
      for (uint32_t i = 0; i < 3; i++) {
        EXPECT_EQ(html[i].text, port_addr(reguration_tag_buffer) + 128u * i);
        EXPECT_EQ(html[i].x, -200.0f);
        EXPECT_EQ(html[i].y, 120.0f + 24.0f * i);
      }
    } else {
      ASSERT_EQ(html_count, 1);
      EXPECT_EQ(html[0].text, port_addr(reguration_text_buffer) + 768u * c.pages);
      EXPECT_EQ(html[0].x, -200.0f);
      EXPECT_EQ(html[0].y, 120.0f);
    }
  }
  EXPECT_EQ(flow_test::hole_calls("reguration_text_buffer[12]"), 1u);

  // More titles than the records hold: ten go to the formatter, one hole.
  fresh_rules();
  reguration_read_num = 40;
  record[14] = 2;
  make(&tk_eff_mv_00340DD0, port_addr(record));
  frames(1);
  EXPECT_EQ(html_count, 10);
  EXPECT_EQ(flow_test::hole_calls("reguration_tag_buffer[10]"), 1u);
}

TEST(net_rules_screen, the_cursor_runs_the_list_the_pages_and_the_agreement_choice) {
  fresh_rules();
  NET_EFF* e = make(&tk_eff_cursor1_mv_003412B0, port_addr(record), 0, 0, 1);
  e->x = 44.0f;
  record[7] = 5;
  frames(1);
  EXPECT_EQ(e->x, 0.0f);
  EXPECT_EQ(e->shown, 1);
  EXPECT_EQ(e->sx, 1.0f);
  EXPECT_EQ(e->sy, 1.0f);
  EXPECT_TRUE(e->flags & eff_scaled);
  EXPECT_EQ(e->y, kiyaku_cursor_pos[5]);
  EXPECT_EQ(e->counter, 1);
  // The pages: the y of byte +8; hidden in the pages view.
  record[14] = 1;
  record[8] = 3;
  record[13] = 1;
  frames(1);
  EXPECT_EQ(e->y, kiyaku_cursor_pos2[3]);
  EXPECT_EQ(e->shown, 0);
  record[8] = 16;
  frames(1);
  EXPECT_EQ(e->y, kiyaku_cursor_pos2[3]);
  EXPECT_EQ(flow_test::hole_calls("kiyaku_cursor_pos2[16]"), 1u);

  // Entering the choice: hidden one frame as its own picture, then at the choice.
  record[14] = 3;
  record[13] = 0;
  record[9] = 1;
  float z = e->z;
  frames(1);
  EXPECT_EQ(e->shown, 0);
  EXPECT_EQ(e->part, 26);
  EXPECT_EQ(e->z, 0.05f);
  EXPECT_EQ(e->step, 2);
  EXPECT_TRUE(z != 0.05f);
  frames(1);
  EXPECT_EQ(e->shown, 1);
  EXPECT_EQ(e->x, 80.0f);
  EXPECT_EQ(e->y, -150.0f);
  EXPECT_EQ(e->sx, 2.5f);
  EXPECT_EQ(e->counter, 1);
  record[9] = 2;  // a choice past the two keeps the x
  frames(1);
  EXPECT_EQ(e->x, 80.0f);
  EXPECT_EQ(flow_test::hole_calls("agree_cursor_pos[2]"), 1u);
  // Decided: blinks; undone: back to the choice with a fresh pulse.
  record[9] = 0;
  record[12] = 1;
  frames(2);
  EXPECT_EQ(e->step, 3);
  EXPECT_EQ(e->counter, 16);
  record[12] = 0;
  frames(2);
  EXPECT_EQ(e->step, 2);
  EXPECT_EQ(e->counter, 1);
  EXPECT_EQ(e->x, -80.0f);
  // Leaving the choice brings the list picture back behind, shown again the next frame.
  record[14] = 0;
  frames(1);
  EXPECT_EQ(e->part, 1);
  EXPECT_EQ(e->z, -0.1f);
  EXPECT_EQ(e->shown, 0);
  EXPECT_EQ(e->step, 0);
  frames(1);
  EXPECT_EQ(e->shown, 1);
  EXPECT_EQ(e->step, 1);
  EXPECT_EQ(e->y, kiyaku_cursor_pos[5]);
}
