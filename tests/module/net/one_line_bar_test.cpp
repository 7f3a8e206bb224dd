// The one-line bar's icon, wall and text pieces over a data block of the test's own.
#include "tests/module/net/net_fixture.h"

using namespace net_test;

namespace {

// It sits in static storage because the pieces reach it through the address in NET_PUB_PTR, long
// after one_entry has returned.
NET_PUB_BLOCK block;

// Fills entry 1 only and points PUB_CURRENT_NO at it. Entry 0 stays zero, so a piece that read the
// wrong entry would find no icon and no wall. Call it after fresh() and before the first frame.
void one_entry(uint8_t icon, uint8_t wall, uint8_t style) {
  memset(&block, 0, sizeof block);
  block.flags[1].icon = icon;
  block.flags[1].wall = wall;
  block.header[1].style = style;
  NET_PUB_PTR = port_addr(&block);
  PUB_CURRENT_NO = 1;
  PUB_DATA_OK = 2;
  FONT_MOVE_END = 0;
}

}  // namespace

TEST(net_one_line, the_icon_draws_two_halves_and_changes_its_frame_every_60_frames) {
  fresh();
  one_entry(1, 0, 0);
  NET_EFF* icon = make(&cm_1line_icon);
  frames(1);
  ASSERT_EQ(sprite_count, 2);
  for (int h = 0; h < 2; h++) {
    CASE("half", h);
    const SPRITE_REC& r = sprites[h].rec;
    // The halves are pictures 21 and 22, side by side over x 32 to 96.
    EXPECT_EQ(sprites[h].number, 5u + 16 + static_cast<uint32_t>(h));
    EXPECT_EQ(r.corner[0].x, 32.0f + 32 * h);
    EXPECT_EQ(r.corner[0].y, 386.0f);
    EXPECT_EQ(r.corner[1].x, 64.0f + 32 * h);
    EXPECT_EQ(r.corner[1].y, 418.0f);
    EXPECT_EQ(r.corner[0].z, 1242.0f);
    EXPECT_EQ(r.corner[1].u, 1.0f);
    EXPECT_EQ(r.corner[0].colour, 0xFFFFFFFFu);
  }
  CASE(nullptr, 0);
  frames(58);
  // Restarts the recording, so that sprites[0] is the first sprite of the 60th frame (1 + 58 + 1),
  // which has moved on to picture 23. The same is done for the 120th, which is back at 21.
  sprite_count = 0;
  frames(1);
  EXPECT_EQ(sprites[0].number, 5u + 16 + 2);
  frames(59);
  sprite_count = 0;
  frames(1);
  EXPECT_EQ(sprites[0].number, 5u + 16);
  FONT_MOVE_END = 255;
  frames(1);
  EXPECT_FALSE(live(icon));
}

TEST(net_one_line, the_wall_tiles_lie_deeper_under_the_icon_and_at_the_end) {
  fresh();
  one_entry(0, 1, 0);
  NET_EFF* icon = make(&cm_1line_icon);
  make(&cm_1line_kabe);
  frames(1);
  ASSERT_EQ(sprite_count, 18);
  for (int i = 0; i < 18; i++) {
    CASE("tile", i);
    EXPECT_EQ(sprites[i].number, 25u);
    // Tiles 0 and 1 cover x 32 to 96, just where the icon's halves lie at depth 1242. Tile 17, at
    // x 576, is the last.
    EXPECT_EQ(sprites[i].rec.corner[0].z, i == 0 || i == 1 || i == 17 ? 1243.0f : 1245.0f);
    EXPECT_EQ(sprites[i].rec.corner[0].x, 32.0f + 32 * i);
  }
  CASE(nullptr, 0);
  // An icon whose entry shows none stays idle and a switch does not end it.
  FONT_MOVE_END = 255;
  frames(1);
  EXPECT_TRUE(live(icon));
  EXPECT_EQ(icon->step, 0);
  // Two pieces were made and one is left: the wall went on the 255 while the idle icon stayed.
  EXPECT_EQ(list3(), 1);
}

TEST(net_one_line, the_text_runs_in_its_style_and_nothing_shows_without_an_entry_or_a_block) {
  struct row {
    const char* name;
    uint8_t data_ok, style;
    uint32_t block;
    // The 20 sprites are the icon's 2 and the wall's 18. An unknown style still draws them and
    // only leaves both text counters at 0.
    int32_t sprites, style0, style1;
  } rows[] = {
      {"scrolling", 2, 0, 1, 20, 1, 0},
      {"paged", 2, 1, 1, 20, 0, 1},
      {"unknown style", 2, 7, 1, 20, 0, 0},
      {"nothing loaded", 0, 0, 1, 0, 0, 0},
      {"block at 0", 2, 0, 0, 0, 0, 0},
      {"block past memory", 2, 0, 0xFFFFF000u, 0, 0, 0},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    fresh();
    one_entry(1, 1, r.style);
    PUB_DATA_OK = r.data_ok;
    // A block of 1 is the table's mark for keeping the address that one_entry set. The other
    // values replace it.
    if (r.block != 1) NET_PUB_PTR = r.block;
    make(&cm_1line_icon);
    make(&cm_1line_kabe);
    make(&cm_1line_font);
    frames(1);
    EXPECT_EQ(sprite_count, r.sprites);
    EXPECT_EQ(font_styles[0], r.style0);
    EXPECT_EQ(font_styles[1], r.style1);
    // Pieces with nothing to show stay on the list instead of ending.
    EXPECT_EQ(list3(), 3);
  }
}
