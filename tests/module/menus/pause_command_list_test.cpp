// The pause's command list: the pausing side's list scrolls only while entries lie below the
// three shown, the title carries the character's first name, the header colour and the note
// follow the flags, and lists the data does not hold have no entries.
#include <stdint.h>
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/pause_pages_fixture.h"

using namespace pages_test;

namespace {

constexpr uint32_t list_at = 1400;  // text-area offset of the test's list

// A list of n entries for the character of side 0 (cmd_order_tbl[cmd_list[0]]); entry i is named
// "M<i>" with flags[i].
uint32_t give_list(int32_t n, const uint8_t* flags = nullptr) {
  uint32_t list = pause_test::text_area + list_at;
  memset(port_at<void>(list), 0, 20 * 7);
  for (int32_t i = 0; i < n; i++) {
    uint32_t* e = port_at<uint32_t>(list + 20 * i);
    char name[4] = {'M', static_cast<char>('0' + i), 0, 0};
    e[0] = pause_test::put_text(1360 + 4 * i, name);
    e[1] = i % 2 == 0 ? pause_test::put_text(1300, "LINE A") : 0;
    e[2] = pause_test::put_text(1320, "LINE B");
    port_at<uint8_t>(list + 20 * i)[16] = flags != nullptr ? flags[i] : 0;
  }
  memset(cmdlist_tbl, 0, sizeof cmdlist_tbl);
  cmd_list[0] = 4;
  cmdlist_tbl[cmd_order_tbl[4]] = list;
  cmd_top[0] = 0;
  return list;
}

}  // namespace

TEST(pause_command_list, scrolls_only_past_three_entries) {
  struct row {
    const char* what;
    int32_t entries;
    int32_t downs;
    int8_t top;
    int32_t sounds;
  };
  const row rows[] = {{"three entries", 3, 2, 0, 0},
                      {"four entries", 4, 3, 1, 1},
                      {"six entries", 6, 5, 3, 3},
                      {"no list", 0, 1, 0, 0}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    CS_PAUSE* p = on_page(4);
    EXPECT_EQ(p->list_side, 0);
    give_list(r.entries);
    if (r.entries == 0) cmdlist_tbl[cmd_order_tbl[4]] = 0;
    for (int32_t n = 0; n < r.downs; n++) press(0x0002);
    EXPECT_EQ(cmd_top[0], r.top);
    EXPECT_EQ(pause_test::sound_total, r.sounds);
    // Up comes back to 0 and no further.
    for (int32_t n = 0; n < r.downs + 1; n++) press(0x0001);
    EXPECT_EQ(cmd_top[0], 0);
    EXPECT_EQ(pause_test::sound_total, 2 * r.sounds);
    EXPECT_EQ(p->pause_step, 1);
    done();
  }
}

TEST(pause_command_list, confirm_or_cancel_leaves) {
  const uint16_t presses[] = {0x0010, 0x0020};
  int32_t i = 0;
  for (uint16_t press_bits : presses) {
    CASE("press", i++);
    CS_PAUSE* p = on_page(4);
    give_list(2);
    press(press_bits);
    EXPECT_EQ(p->pause_step, 2);
    EXPECT_EQ(pause_test::last_id, 147);
    press();
    EXPECT_EQ(p->pause_page, 0);
    EXPECT_EQ(p->item_chosen, 0);
    done();
  }
}

TEST(pause_command_list, list_of_the_pausing_side) {
  CS_PAUSE* p = pause_test::fresh_pause(3);
  button_tables();
  port_test::unbind(pause_call::CS_PauseMove04);
  // Player 2 pauses: its list is shown and scrolled with its pad.
  pause_test::frame(0, 0x8000);
  for (int32_t n = 0; n < 10; n++) pause_test::frame();
  uint32_t list = give_list(5);
  cmdlist_tbl[cmd_order_tbl[4]] = 0;
  cmd_list[1] = 9;
  cmdlist_tbl[cmd_order_tbl[9]] = list;
  cmd_top[1] = 0;
  p->pause_page = 4;
  p->pause_step = 0;
  pause_test::frame();
  EXPECT_EQ(p->list_side, 1);
  pause_test::frame(0x0002, 0);
  EXPECT_EQ(cmd_top[1], 0);
  pause_test::frame(0, 0x0002);
  EXPECT_EQ(cmd_top[1], 1);
  done();
}

TEST(pause_command_list, title_and_entries) {
  const uint8_t flags[] = {0x80, 0x20, 0xA0, 0x00, 0x00};
  on_page(4);
  give_list(5, flags);
  pause_str[3] = pause_test::put_text(1340, "MOVES");
  pause_test::put_symbol(anon_1378, sizeof anon_1378, "%s (");
  pause_test::put_symbol(anon_1359, sizeof anon_1359, "%d.");
  lv3_max_msg = pause_test::put_text(1560, "LV3");
  uint8_t c = cmd_order_tbl[4];
  const uint8_t name[8] = {'K' - 32, 'E' - 32, 'N' - 32, 0, 'Z' - 32, 0, 0, 0};  // "KEN" then a space
  memcpy(player_name_init_tbl + 8 * c, name, 8);
  cmd_top[0] = 1;
  pause_test::new_frame();
  CS_PauseDraw04();
  ASSERT_TRUE(pause_test::line_count > 0);
  EXPECT_STREQ(pause_test::lines[0].text, "MOVES (KEN)");
  EXPECT_EQ(pause_test::lines[0].x, 320 - 7 * 11);
  EXPECT_EQ(pause_test::lines[0].y, 80);
  // Entries 1-3 in rows 0-2: number, name, note (flag 0x20 alone), description lines.
  const pause_test::line* number = pause_test::printed("2.");
  ASSERT_TRUE(number != nullptr);
  EXPECT_EQ(number->x, 64 + 8);
  EXPECT_EQ(number->y, 120 + 3);
  EXPECT_EQ(number->attribute, 8);
  EXPECT_EQ(pages_test::font_size, 1.0f);
  EXPECT_EQ(pages_test::font_translucency, 1.0f);
  EXPECT_EQ(pages_test::font_colour, 32);
  EXPECT_TRUE(pause_test::printed("4.") != nullptr);
  EXPECT_TRUE(pause_test::printed("5.") == nullptr);
  const pause_test::line* note = pause_test::printed("LV3");
  ASSERT_TRUE(note != nullptr);
  EXPECT_EQ(note->x, 64 + 366);
  EXPECT_EQ(note->y, 120 + 3);  // entry 1 (0x20 alone) only
  int32_t notes = 0;
  for (int32_t i = 0; i < pause_test::line_count; i++)
    if (strcmp(pause_test::lines[i].text, "LV3") == 0) notes++;
  EXPECT_EQ(notes, 1);
  // Header bars after the two windows: 0x20 pink, 0xA0 blue, none red.
  const uint32_t colours[] = {0xFFCF006Fu, 0xFF0000FFu, 0xFFFF0000u};
  for (int32_t row = 0; row < 3; row++) {
    const pause_test::rect& bar = pause_test::rects[10 + row];
    EXPECT_EQ(bar.colour, colours[row]);
    EXPECT_EQ(bar.x0, 64.0f);
    EXPECT_EQ(bar.x1, 64.0f + 512);
    EXPECT_EQ(bar.y0, 120.0f + 96 * row);
    EXPECT_EQ(bar.y1, 120.0f + 96 * row + 20);
  }
  // Entry 1 has no first line: its second goes up to y' + 36; entry 2 has both.
  int32_t b_rows[2] = {0, 0};
  for (int32_t i = 0; i < pause_test::line_count; i++) {
    const pause_test::line& l = pause_test::lines[i];
    if (strcmp(l.text, "LINE B") == 0 && l.y == 120 + 36) b_rows[0]++;
    if (strcmp(l.text, "LINE B") == 0 && l.y == 120 + 96 + 66) b_rows[1]++;
  }
  EXPECT_EQ(b_rows[0], 1);
  EXPECT_EQ(b_rows[1], 1);
  done();
}

TEST(pause_command_list, header_colours) {
  struct row {
    uint8_t flags;
    uint32_t colour;
  };
  const row rows[] = {{0x80, 0xFF0000FFu}, {0xA0, 0xFF0000FFu}, {0x20, 0xFFCF006Fu}, {0x40, 0xFFFF0000u}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("flags", i++);
    on_page(4);
    uint32_t list = give_list(1, &r.flags);
    pause_test::new_frame();
    command_draw(port_data_addr_CS_Pause_Work, 64, 120, list, 1);
    ASSERT_TRUE(pause_test::rect_count >= 1);
    EXPECT_EQ(pause_test::rects[0].colour, r.colour);
    EXPECT_EQ(pause_test::rects[0].y0, 216.0f);
    done();
  }
}

TEST(pause_command_list, lists_the_data_does_not_hold) {
  enum fault { character_past_table, list_outside_data, position_past_table };
  struct row {
    const char* what;
    fault f;
  };
  const row rows[] = {{"a character id past the table", character_past_table},
                      {"a list outside the game data", list_outside_data},
                      {"a list position past the order table", position_past_table}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    on_page(4);
    give_list(5);
    if (r.f == character_past_table) cmd_order_tbl[4] = 200;
    if (r.f == list_outside_data) cmdlist_tbl[cmd_order_tbl[4]] = 16;
    // A position past the table reads position 0, whose character has no list here.
    if (r.f == position_past_table) cmd_list[0] = 250;
    press(0x0002);
    EXPECT_EQ(cmd_top[0], 0);
    pause_test::new_frame();
    CS_PauseDraw04();
    EXPECT_EQ(pause_test::rect_count, 10);  // the two windows, no entry
    done();
  }
}
