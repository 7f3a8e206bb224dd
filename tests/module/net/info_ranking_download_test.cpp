// The information, ranking and download menus' pieces: the news titles, tabs and cursor, the
// ranking list and detail page with their cursors, the download texts and cursors.
#include "tests/module/net/net_fixture.h"

using namespace net_test;

namespace {

// The menu record that the pieces read through their link. Byte 8 is the selected row, 9 the field
// on the detail page, 12 is set while the choice is decided, and 13 is the view, 0 for the list
// and 1 for the detail page.
uint8_t record[16];

// The absent formatter's calls: place and text address.
struct html_call {
  float x, y, depth;
  uint32_t text;
};
html_call html[16];
int32_t html_count;
void rec_html_at(float x, float y, float depth, uint32_t text) {
  // Calls past the sixteenth are counted but not stored, so the count stays true when a test draws
  // more than the array holds.
  if (html_count < 16) html[html_count] = {x, y, depth, text};
  html_count++;
}
// The drawn texts' full lengths (the shared recorder keeps 39 characters).
uint32_t lengths[64];
int32_t rec_disp_length(uint32_t s, float x, float y, float depth) {
  // Stored before rec_disp is called, while text_count is still the index this text is about to
  // get. That keeps lengths[i] and texts[i] on the same call.
  if (text_count < 64) lengths[text_count] = static_cast<uint32_t>(strlen(port_at<char>(s)));
  return rec_disp(s, x, y, depth);
}

void text(uint8_t* at, const char* value) { strcpy(reinterpret_cast<char*>(at), value); }

// Sets every table these pieces read to values that differ from entry to entry, so that a wrong
// index shows as a wrong coordinate. fresh() has to come first, because the two recorders are
// bound over what it sets up.
void fresh_menus() {
  fresh();
  port_test::bind(net_call::nwDispStr_Html, &rec_html_at);
  port_test::bind(net_call::nfDisp, &rec_disp_length);
  html_count = 0;
  memset(record, 0, sizeof record);
  for (int i = 0; i < 4; i++) info_pos[i] = 100.0f + 120.0f * i;
  news_pos__88[0] = 30.0f;
  news_pos__88[1] = 90.0f;
  for (int i = 0; i < 20; i++) eff09_cursor_pos[i] = -1.0f - i;
  for (int i = 0; i < 3; i++) rank_index_pos[i] = 5.0f * (i + 1);
  for (int i = 0; i < 24; i++) rank_string_pos[i] = 200.0f + 10.0f * i;
  for (int i = 0; i < 12; i++) rank_kari_pos[i] = 50.0f + 20.0f * i;
  // As the list cursor uses them: x scale, y scale, x, y of row 0, and the distance between rows.
  // Row 3 therefore lies at 100 - 3 x 19.5 = 41.5.
  const float index_y[5] = {1.25f, 0.5f, -20.0f, 100.0f, 19.5f};
  memcpy(eff0c_index_y, index_y, sizeof index_y);
  // The first four are the x of each detail field; the fifth is the y they share and the sixth the
  // y scale.
  const float cursol_y[6] = {-90.0f, -30.0f, 30.0f, 90.0f, -60.0f, 0.75f};
  memcpy(eff0c_cursol_y, cursol_y, sizeof cursol_y);
  for (int i = 0; i < 6; i++) download_pos[i] = 11.0f * (i + 1);
  // Three item rows, then the y and the y scale of the way out.
  const float dcursor[5] = {70.0f, 40.0f, 10.0f, -40.0f, 0.6f};
  memcpy(dcursor_pos, dcursor, sizeof dcursor);
  // Each label gets a text of its own, so a test can tell from the drawn text which label was
  // used. The ones with %d are formats for the numbers.
  text(anon_152_003E0450, "RANKING");
  text(anon_153_003E0460, "#%d");
  text(anon_154_003E0468, "L154");
  text(anon_155_003E0470, "L155");
  text(anon_156_003E0478, "%d");
  text(anon_157_003E0480, "MANY");
  text(anon_158_003E0488, "L158");
  text(anon_159_003E0490, "L159");
  text(anon_160_003E0498, "L160");
  text(anon_161_003E04A0, "L161");
  text(anon_162_003E04A8, "L162");
  text(anon_163_003E04B0, "L163");
  news_suu = top_rank_suu = top_rank_now = download_suu = 0;
  memset(news_tag_buffer, 0, sizeof news_tag_buffer);
  memset(top_rank_tag_buffer, 0, sizeof top_rank_tag_buffer);
  user_ranking2 = user_ranking_total2 = 0;
  user_battle_point21 = user_battle2 = user_invalid2 = user_win2 = user_lose2 = user_draw2 = 0;
}

// Gives the first match only, or null. The comparison is on the recorded text, which is cut at 39
// characters, so a longer text is not found by its full spelling.
const drawn* find_text(const char* t) {
  for (int32_t i = 0; i < text_count && i < 64; i++) {
    if (strcmp(texts[i].text, t) == 0) return &texts[i];
  }
  return nullptr;
}

}  // namespace

TEST(net_info_ranking_download, news_titles_are_centred_by_length_and_the_body_follows_the_choice) {
  const struct {
    uint8_t items, selected;
    // At most four, since there are four title places: with six items the fifth asks for
    // info_pos[4] and is reported.
    int32_t titles;      // drawn
    // Drawn even with no items. It is left out only when the selection lies past the text records,
    // as 4 does.
    bool body;           // the body goes to the formatter
    const char* hole;    // the one hole the frame reports, or 0
  } cases[] = {{0, 0, 0, true, nullptr}, {3, 1, 3, true, nullptr}, {4, 3, 4, true, nullptr},
               {6, 0, 4, true, "info_pos[4]"}, {2, 4, 2, false, "news_text_buffer[4]"}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("news", k++);
    fresh_menus();
    port_holes_reset();
    news_suu = c.items;
    record[8] = c.selected;
    text(news_tag_buffer, "FIRST");
    text(news_tag_buffer + 64, "SECOND ITEM");
    text(news_tag_buffer + 128, "");
    memset(news_tag_buffer + 192, 'Z', 64);  // fills its record without an end
    make(&tk_eff_mv_00331D70, port_addr(record));
    // The piece draws afresh each frame, so two frames double the counts below, while a hole that
    // is met twice still takes one entry.
    frames(2);
    EXPECT_EQ(text_count, 2 * c.titles);
    EXPECT_EQ(html_count, c.body ? 2 : 0);
    if (c.body) {
      EXPECT_EQ(html[0].text, port_addr(news_text_buffer) + 768u * c.selected);
      EXPECT_EQ(html[0].x, 30.0f);
      EXPECT_EQ(html[0].y, 90.0f);
      EXPECT_EQ(html[0].depth, 1245.0f);
    }
    const uint32_t length[4] = {5, 11, 0, 64};
    // Only the first frame's titles are looked at; the second frame's follow them in the record.
    for (int32_t i = 0; i < c.titles; i++) {
      EXPECT_EQ(lengths[i], length[i]);
      // Half the text's width at 8.4 a character is taken off the centre: FIRST is 5 x 8.4 x 0.5 =
      // 21 wide on each side, so it starts at 100 - 21 = 79. The sum is done in double and
      // narrowed once, because the comparison is exact.
      EXPECT_EQ(texts[i].x, static_cast<float>(info_pos[i] - length[i] * 8.4 * 0.5));
      EXPECT_EQ(texts[i].y, 65.0f);
      EXPECT_EQ(texts[i].depth, 1245.0f);
      EXPECT_EQ(texts[i].colour, 0);
    }
    EXPECT_EQ(port_hole_count, c.hole ? 1 : 0);
    if (c.hole) EXPECT_TRUE(flow_test::hole_calls(c.hole) >= 1);
  }
}

TEST(net_info_ranking_download, only_the_selected_news_tab_is_lit_in_front) {
  const struct {
    int8_t kind;
    uint8_t selected;
    bool lit;
    // The lit tab stands at 0, half a unit away from the others.
    float first_z;  // after the first frame when not lit: -0.5 for every tab
  } cases[] = {{0, 0, true, 0.0f}, {2, 2, true, 0.0f}, {0, 1, false, -0.5f}, {3, 1, false, -0.5f}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("tab", k++);
    fresh_menus();
    record[8] = c.selected;
    NET_EFF* e = make(&tk_eff_mv1_00331ED0, port_addr(record), c.kind, 0, 40);
    // Values that the first frame has to replace: the place goes to 0 for each tab, while sub-step
    // 3 survives on a lit tab and is reset to 0 on an unlit one.
    e->x = e->y = 33.0f;
    e->sub_step = 3;
    frames(1);
    EXPECT_EQ(e->step, 1);
    EXPECT_EQ(e->x, 0.0f);
    EXPECT_EQ(e->y, 0.0f);
    EXPECT_EQ(e->z, c.first_z);
    EXPECT_EQ(e->flags, c.lit ? 0x421u : 0x1u);
    EXPECT_EQ(e->r, 1.0f);
    EXPECT_EQ(e->g, c.lit ? 0.1875f : 1.0f);
    EXPECT_EQ(e->b, c.lit ? 0.0f : 1.0f);
    EXPECT_EQ(e->alpha, 1.0f);
    EXPECT_EQ(e->sub_step, c.lit ? 3 : 0);
    // The selection moving onto or off the tab turns it over the next frame.
    record[8] = c.lit ? static_cast<uint8_t>(c.kind + 1) : static_cast<uint8_t>(c.kind);
    frames(1);
    EXPECT_EQ(e->flags, c.lit ? 0x1u : 0x421u);
    EXPECT_EQ(e->z, c.lit ? -0.5f : 0.0f);
  }
}

TEST(net_info_ranking_download, the_information_cursor_pulses_then_blinks_while_the_item_is_open) {
  fresh_menus();
  NET_EFF* e = make(&tk_eff_mv3_00331FA0, port_addr(record), 0, 0, 26);
  frames(3);
  // The last four of the twenty table entries, in the order x, y, x scale, y scale; the fixture
  // gives them -17 to -20.
  EXPECT_EQ(e->x, eff09_cursor_pos[16]);
  EXPECT_EQ(e->y, eff09_cursor_pos[17]);
  EXPECT_EQ(e->sx, eff09_cursor_pos[18]);
  EXPECT_EQ(e->sy, eff09_cursor_pos[19]);
  EXPECT_TRUE(e->flags & eff_scaled);
  EXPECT_EQ(e->step, 1);
  EXPECT_EQ(e->counter, 3);
  record[12] = 1;
  // The frame that sees the flag only changes the step and clears the state. The blink itself
  // starts a frame later, which is why the counter is read after another frame.
  frames(1);
  EXPECT_EQ(e->step, 2);
  EXPECT_EQ(e->state, 0);  // reset for the blink
  frames(1);
  EXPECT_EQ(e->counter, 16);
  // Closing the item works the same way: one frame to go back to step 1, and the next one counts
  // from 1 again instead of going on from the old pulse.
  record[12] = 0;
  frames(1);
  EXPECT_EQ(e->step, 1);
  EXPECT_EQ(e->state, 0);
  frames(1);
  EXPECT_EQ(e->counter, 1);  // the pulse starts afresh
}

TEST(net_info_ranking_download, the_ranking_list_draws_its_title_and_rows) {
  fresh_menus();
  top_rank_suu = 4;
  const char* names[] = {"ALPHA", "BRAVO", "CHARLIE", "DELTA"};
  for (int i = 0; i < 4; i++) text(top_rank_tag_buffer + 64 * i, names[i]);
  make(&tk_eff_mv_003327E0, port_addr(record));
  frames(1);
  // The title is drawn first, so row i is text 1 + i. The count is asserted because the checks
  // below index the record.
  ASSERT_EQ(text_count, 5);
  EXPECT_EQ(strcmp(texts[0].text, "RANKING"), 0);
  EXPECT_EQ(texts[0].colour, 3);
  EXPECT_EQ(texts[0].x, rank_index_pos[1]);
  EXPECT_EQ(texts[0].y, rank_index_pos[2]);
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(strcmp(texts[1 + i].text, names[i]), 0);
    EXPECT_EQ(texts[1 + i].x, 40.0f);
    EXPECT_EQ(texts[1 + i].colour, 0);
  }
  EXPECT_EQ(texts[1].y, 136.0f);
  // Rows are 19.2 apart: 136 + 3 x 19.2 = 193.6. It is compared with a tolerance because the step
  // is not exact in a float.
  EXPECT_TRUE(near(texts[4].y, 193.6f, 0.0001f));
  EXPECT_EQ(html_count, 0);

  // More rows than the list holds: ten drawn, one hole; a view other than 0 and 1 draws nothing.
  fresh_menus();
  port_holes_reset();
  top_rank_suu = 12;
  make(&tk_eff_mv_003327E0, port_addr(record));
  frames(1);
  // The title and ten rows. The names were cleared by fresh_menus, but an empty row is still a
  // drawn text and counts.
  EXPECT_EQ(text_count, 11);
  EXPECT_EQ(flow_test::hole_calls("top_rank_tag_buffer[10]"), 1u);
  // The same piece goes on running, so the view is read each frame and not only when the piece is
  // made.
  record[13] = 2;
  text_count = 0;
  frames(1);
  EXPECT_EQ(text_count, 0);
  EXPECT_EQ(html_count, 0);
}

TEST(net_info_ranking_download, the_detail_page_shows_the_users_or_a_rankers_record_line) {
  struct line_text {
    const char* text;
    // Added to the case's base x. A label stands 48 after its number in both lines; in the user's
    // line the next number follows 19.2 after the label, so each pair takes 67.2.
    float offset;
    int32_t colour;
  };
  // The user's line from K10: battles, wins, losses with draws, invalid games.
  const line_text user_line[] = {{"18", 0.0f, 0}, {"L158", 48.0f, 4},  {"10", 67.2f, 0},  {"L159", 115.2f, 4},
                                 {"8", 134.4f, 0}, {"L160", 182.4f, 4}, {"3", 201.6f, 0}, {"L161", 249.6f, 4}};
  // A ranker's line from K11: points, battles, invalid games.
  const line_text ranker_line[] = {{"4321", 67.2f, 0}, {"L162", 115.2f, 4}, {"77", 172.8f, 0},
                                   {"L163", 220.8f, 4}, {"3", 259.2f, 0},   {"L161", 307.2f, 4}};
  const struct {
    // 0 is the user's own page; another value is the row of the ranker shown, and it also picks
    // the name.
    uint8_t now;
    const line_text* line;
    int32_t count;
    // Entries 10 and 11 of rank_kari_pos, 250 and 270 with the fixture's values.
    float base;
  } cases[] = {{0, user_line, 8, 50.0f + 20.0f * 10}, {2, ranker_line, 6, 50.0f + 20.0f * 11}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("now", k++);
    fresh_menus();
    record[13] = 1;
    top_rank_now = c.now;
    text(top_rank_tag_buffer + 64 * c.now, "NAMED");
    user_ranking2 = 12;
    user_ranking_total2 = 3456;
    // The user's line adds these up: 10 + 5 + 3 = 18 battles, and 5 + 3 = 8 losses with the draws
    // counted in.
    user_win2 = 10, user_lose2 = 5, user_draw2 = 3, user_invalid2 = 3;
    user_battle_point21 = 4321, user_battle2 = 77;
    make(&tk_eff_mv_003327E0, port_addr(record));
    frames(1);
    const drawn* name = find_text("NAMED");
    ASSERT_TRUE(name != nullptr);
    EXPECT_EQ(name->x, 290.0f);  // 320 - 5 x 6
    EXPECT_EQ(name->y, rank_string_pos[13]);
    ASSERT_EQ(html_count, 5);
    for (uint32_t p = 0; p < 5; p++) {
      EXPECT_EQ(html[p].text, port_addr(top_ranker_buffer) + 768u * p);
      EXPECT_EQ(html[p].x, rank_string_pos[0]);
      // The five texts share one x and take their y from the odd entries 1, 3, 5, 7 and 9, here
      // 210 to 290. The name's y comes from entry 13.
      EXPECT_EQ(html[p].y, rank_string_pos[1 + 2 * p]);
    }
    const float* K = rank_kari_pos;
    const drawn* ranking = find_text("#12");
    ASSERT_TRUE(ranking != nullptr);
    EXPECT_EQ(ranking->x, K[0]);
    EXPECT_EQ(ranking->y, K[1]);
    const drawn* total = find_text("#3456");
    ASSERT_TRUE(total != nullptr);
    // With K[0] at 50 the total starts at 184.4, between its two labels at 146 and 280.4.
    EXPECT_TRUE(near(total->x, K[0] + 134.4f));
    EXPECT_EQ(total->y, K[5]);
    EXPECT_TRUE(near(find_text("L154")->x, K[0] + 96.0f));
    EXPECT_TRUE(near(find_text("L155")->x, K[0] + 230.4f));
    // Name, ranking, two labels and the total before the line.
    ASSERT_EQ(text_count, 5 + c.count);
    for (int32_t i = 0; i < c.count; i++) {
      const drawn& d = texts[5 + i];
      CASE("line text", i);
      EXPECT_EQ(strcmp(d.text, c.line[i].text), 0);
      EXPECT_TRUE(near(d.x, c.base + c.line[i].offset));
      EXPECT_EQ(d.y, K[9]);
      EXPECT_EQ(d.colour, c.line[i].colour);
    }
  }
}

TEST(net_info_ranking_download, counts_of_100000_or_more_show_the_fixed_text) {
  fresh_menus();
  record[13] = 1;
  // The sum is the smallest that no longer shows as a number. It also does not fit in 16 bits,
  // where it would wrap to 34464 and be drawn as if it were an ordinary count.
  user_win2 = 60000, user_lose2 = 30000, user_draw2 = 10000;  // 100,000 battles
  user_invalid2 = 65535;
  make(&tk_eff_mv_003327E0, port_addr(record));
  frames(1);
  int32_t many = 0;
  for (int32_t i = 0; i < text_count; i++) many += strcmp(texts[i].text, "MANY") == 0;
  // Only the battles reach the limit. Wins, losses with draws (30000 + 10000) and invalid games
  // stay below it and are drawn as numbers.
  EXPECT_EQ(many, 1);
  EXPECT_TRUE(find_text("60000") != nullptr);
  EXPECT_TRUE(find_text("40000") != nullptr);
  EXPECT_TRUE(find_text("65535") != nullptr);

  // A ranker's row past the list: its name is not drawn (one hole), the rest is.
  fresh_menus();
  port_holes_reset();
  record[13] = 1;
  // Rows 0 to 9 exist, so 10 is the first one past the list.
  top_rank_now = 10;
  make(&tk_eff_mv_003327E0, port_addr(record));
  frames(1);
  EXPECT_EQ(flow_test::hole_calls("top_rank_tag_buffer[10]"), 1u);
  // Ranking, total and their two labels make four, and the ranker's line adds six; the name is the
  // one missing.
  EXPECT_EQ(text_count, 4 + 6);
  EXPECT_EQ(html_count, 5);
}

TEST(net_info_ranking_download, each_ranking_cursor_shows_in_its_own_view) {
  const struct {
    int8_t kind;
    uint8_t view, row, field;
    // Kind 0 belongs to the list, view 0, and kind 1 to the detail page, view 1.
    bool shown;
    float x, y, sx, sy;
  } cases[] = {
      {0, 0, 0, 0, true, -20.0f, 100.0f, 1.25f, 0.5f},
      {0, 0, 3, 0, true, -20.0f, 41.5f, 1.25f, 0.5f},  // 100 - 3 x 19.5
      {0, 1, 3, 0, false, 7.0f, 7.0f, 7.0f, 7.0f},
      {1, 1, 0, 2, true, 30.0f, -60.0f, 1.0f, 0.75f},
      {1, 1, 0, 3, true, 90.0f, -60.0f, 1.0f, 0.75f},
      {1, 0, 0, 2, false, 7.0f, 7.0f, 7.0f, 7.0f},
      {1, 1, 0, 4, true, 7.0f, 7.0f, 7.0f, 7.0f},  // a field past the table keeps the place
  };
  int k = 0;
  for (const auto& c : cases) {
    CASE("cursor", k++);
    fresh_menus();
    port_holes_reset();
    record[13] = c.view;
    record[8] = c.row;
    record[9] = c.field;
    NET_EFF* e = make(&tk_eff_mv3_00332FE0, port_addr(record), c.kind, 0, c.kind == 0 ? 56 : 27);
    // 7 is in none of the tables, so it marks a place or scale the piece did not write: a hidden
    // cursor, or a field without an entry.
    e->x = e->y = e->sx = e->sy = 7.0f;
    frames(1);
    EXPECT_EQ(e->shown, c.shown ? 1 : 0);
    EXPECT_EQ(e->x, c.x);
    EXPECT_EQ(e->y, c.y);
    EXPECT_EQ(e->sx, c.sx);
    EXPECT_EQ(e->sy, c.sy);
    EXPECT_TRUE(e->flags & eff_scaled);
    EXPECT_EQ(port_hole_count, c.field >= 4 ? 1 : 0);
  }

  // The choice undone passes sub-step 0 again, so the pulse restarts; a hidden cursor cycles on.
  fresh_menus();
  NET_EFF* list = make(&tk_eff_mv3_00332FE0, port_addr(record), 0, 0, 56);
  NET_EFF* detail = make(&tk_eff_mv3_00332FE0, port_addr(record), 1, 0, 27);
  // Both cursors are compared because the detail cursor is hidden in view 0 and must still keep in
  // time with the list's.
  frames(4);
  EXPECT_EQ(list->counter, 4);
  EXPECT_EQ(detail->counter, 4);
  record[12] = 1;
  // One frame to take up the choice and one of blinking, which sets the counter to 16.
  frames(2);
  EXPECT_EQ(list->sub_step, 2);
  EXPECT_EQ(list->counter, 16);
  record[12] = 0;
  frames(1);
  EXPECT_EQ(list->sub_step, 0);
  EXPECT_EQ(detail->sub_step, 0);
  frames(1);
  EXPECT_EQ(list->sub_step, 1);
  EXPECT_EQ(list->counter, 1);
  EXPECT_EQ(detail->counter, 1);
}

TEST(net_info_ranking_download, the_download_items_go_to_the_formatter_at_their_places) {
  fresh_menus();
  // Made without a record and with download_suu at 0: the three items are sent whatever the count
  // is.
  make(&tk_eff_mv_00333AF0);
  frames(1);
  ASSERT_EQ(html_count, 3);
  for (uint32_t i = 0; i < 3; i++) {
    // Each item's text takes 768 bytes, and its x and y are neighbours in the table: (11, 22),
    // (33, 44) and (55, 66).
    EXPECT_EQ(html[i].text, port_addr(download_tag_buffer) + 768u * i);
    EXPECT_EQ(html[i].x, download_pos[2 * i]);
    EXPECT_EQ(html[i].y, download_pos[2 * i + 1]);
    EXPECT_EQ(html[i].depth, 1245.0f);
  }
  EXPECT_EQ(text_count, 0);
}

TEST(net_info_ranking_download, download_cursors_split_the_items_and_the_way_out) {
  const struct {
    // A row below the number of items is an item, a row equal to it is the way out, and a row
    // beyond shows neither cursor. With no items, row 0 is therefore the way out.
    uint8_t items, row;
    bool item_cursor, way_out;
    float item_y;  // 7: kept
    const char* hole;
  } cases[] = {{3, 0, true, false, 70.0f, nullptr},  {3, 2, true, false, 10.0f, nullptr},
               {3, 3, false, true, 7.0f, nullptr},   {2, 2, false, true, 7.0f, nullptr},
               {2, 3, false, false, 7.0f, nullptr},  {0, 0, false, true, 7.0f, nullptr},
               {5, 3, true, false, 7.0f, "dcursor_pos[3]"}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("download", k++);
    fresh_menus();
    port_holes_reset();
    download_suu = c.items;
    record[8] = c.row;
    NET_EFF* item = make(&tk_eff_mv3_00333B80, port_addr(record), 0, 0, 152);
    NET_EFF* out = make(&tk_eff_mv3_00333B80, port_addr(record), 1, 0, 26);
    item->x = item->y = out->x = out->y = 7.0f;
    frames(2);
    EXPECT_EQ(item->shown, c.item_cursor ? 1 : 0);
    EXPECT_EQ(out->shown, c.way_out ? 1 : 0);
    EXPECT_EQ(item->y, c.item_y);
    // With five items row 3 is a real item, so its cursor shows, but the table holds three rows.
    // Neither x nor y is then written and both stay at 7.
    EXPECT_EQ(item->x, c.item_cursor && c.hole == nullptr ? 0.0f : 7.0f);
    if (c.way_out) {
      EXPECT_EQ(out->x, 140.0f);
      EXPECT_EQ(out->y, -40.0f);
      EXPECT_EQ(out->sy, 0.6f);
      EXPECT_EQ(out->sx, 1.0f);
    } else {
      EXPECT_EQ(out->x, 7.0f);
    }
    EXPECT_EQ(item->sx, 1.0f);
    EXPECT_EQ(item->sy, 1.0f);
    EXPECT_EQ(item->sz, 1.0f);
    if (c.hole) EXPECT_TRUE(flow_test::hole_calls(c.hole) >= 1);
  }

  // Decided: sub-step 3 blinks; undone: sub-step 0, then the pulse afresh.
  fresh_menus();
  download_suu = 2;
  NET_EFF* e = make(&tk_eff_mv3_00333B80, port_addr(record), 0, 0, 152);
  frames(2);
  EXPECT_EQ(e->sub_step, 1);
  record[12] = 1;
  // The first frame leaves the pulse and the second blinks, so both the sub-step and the counter
  // of 16 can be checked.
  frames(2);
  EXPECT_EQ(e->sub_step, 3);
  EXPECT_EQ(e->counter, 16);
  record[12] = 0;
  frames(1);
  EXPECT_EQ(e->sub_step, 0);
  frames(1);
  EXPECT_EQ(e->sub_step, 1);
  EXPECT_EQ(e->counter, 1);
}
