// The network task bar: the slides, the choice, the cancel and the report to the network mode.
#include "tests/module/net/net_fixture.h"

using namespace net_test;

namespace {

// A mark whose item is not in the mask stays null.
struct bar {
  NET_EFF* panel;
  NET_EFF* overlay;
  NET_EFF* cursor;
  NET_EFF* marks[3];
};

// The bar as its opener builds it, with item mask m.
bar open_bar(int8_t m) {
  for (int k = 0; k < 3; k++) mmenu_cur_pos[k] = -100.0f + 100.0f * k;
  // The opening item comes from this table by the bar's row: mask 7 opens on item 0, mask 3 on
  // item 2.
  const uint8_t init[4] = {0, 2, 2, 0};
  memcpy(task_init_tbl__752, init, 4);
  memset(task_sel_tbl__751, 0, 12);
  task_sel_tbl__751[3 + 1] = 1;  // row 1: item 1 cannot be chosen
  // 255 means that nothing has been reported yet; the bar replaces it only after it has slid out.
  TASK_ACT_FLAG = 255;
  ROOM_EXIT_FLAG = 0;
  bar b{};
  b.panel = make(&tk_mmenu_mv00, 0, m);
  // The other pieces are linked to the panel, so it has to be made first.
  uint32_t p = port_addr(b.panel);
  b.overlay = make(&tk_mmenu_mv02, p);
  b.cursor = make(&tk_mmenu_mv01, p, 0);
  for (int8_t i = 0; i < 3; i++) {
    // Item 0 is bit 4, item 1 bit 2 and item 2 bit 1, so mask 3 gives marks for items 1 and 2
    // only.
    if ((m & (4 >> i)) != 0) b.marks[i] = make(&tk_mmenu_mv01, p, 1, i);
  }
  return b;
}

}  // namespace

TEST(net_task_bar, the_panel_slides_in_in_10_frames_and_ignores_ok_meanwhile) {
  fresh();
  bar b = open_bar(7);
  frames(1);
  EXPECT_EQ(b.panel->y, -60.0f);
  EXPECT_EQ(b.panel->item, 0);
  press(net_pad_ok);
  frames(9);
  EXPECT_EQ(b.panel->sub_step, 0);
  EXPECT_EQ(ROOM_EXIT_FLAG, 0);
  press(0);
  frames(1);
  EXPECT_EQ(b.panel->y, 0.0f);
  EXPECT_EQ(b.panel->sub_step, 1);
  EXPECT_EQ(b.cursor->y, -198.0f);
  // EXPECT_EQ is exact, so the expected sum goes through ps2_float_add_aligned; a plain + could
  // differ in the last bit.
  EXPECT_EQ(b.overlay->z, ps2_float_add_aligned(3.0f, 0.1f));
}

TEST(net_task_bar, ok_reports_the_item_after_the_wait_and_the_slide_out) {
  fresh();
  bar b = open_bar(7);
  frames(11);
  press(0x8);  // right: item 1
  frames(1);
  EXPECT_EQ(b.panel->item, 1);
  EXPECT_EQ(b.cursor->x, 0.0f);
  press(net_pad_ok);
  frames(1);
  press(0);
  // ROOM_EXIT_FLAG gets the item plus 1 in the frame of the press, while TASK_ACT_FLAG waits for
  // the end of the slide out.
  EXPECT_EQ(ROOM_EXIT_FLAG, 2);
  EXPECT_EQ(b.panel->sub_step, 2);
  EXPECT_EQ(sounds[sound_count - 1], net_sound_decide);
  frames(16);
  EXPECT_EQ(b.panel->sub_step, 2);
  frames(1);
  EXPECT_EQ(b.panel->sub_step, 3);
  frames(8);
  EXPECT_EQ(TASK_ACT_FLAG, 255);
  frames(1);
  EXPECT_EQ(TASK_ACT_FLAG, 2);
  // The panel outlives the overlay linked to it by one frame.
  EXPECT_TRUE(live(b.panel));
  EXPECT_FALSE(live(b.overlay));
  frames(1);
  EXPECT_FALSE(live(b.panel));
}

TEST(net_task_bar, a_challenger_cancels_and_flagged_items_cannot_be_reached) {
  fresh();
  bar b = open_bar(3);  // row 1: item 2 first, item 1 flagged
  frames(11);
  EXPECT_EQ(b.panel->item, 2);
  // Left from item 2 passes over the flagged item 1 and lands on item 0.
  press(0x4);
  frames(1);
  EXPECT_EQ(b.panel->item, 0);
  press(0);
  VS_SEARCH_FLAG = 1;
  frames(11);
  // A cancel reports 0, which differs both from a chosen item, counted from 1, and from the 255 of
  // an open bar.
  EXPECT_EQ(TASK_ACT_FLAG, 0);
  EXPECT_EQ(ROOM_EXIT_FLAG, 0);
  EXPECT_EQ(sounds[0], net_sound_cancel);
  EXPECT_TRUE(b.marks[0] == nullptr);
  frames(2);
  EXPECT_FALSE(live(b.cursor));
  EXPECT_FALSE(live(b.marks[1]));
}

TEST(net_task_bar, with_every_item_flagged_ok_chooses_the_first_one) {
  fresh();
  bar b = open_bar(7);
  // This has to follow open_bar, which writes the same table.
  memset(task_sel_tbl__751, 1, 12);
  frames(11);
  press(0x8);
  frames(1);
  EXPECT_EQ(b.panel->item, 0);
  press(net_pad_ok);
  frames(1);
  EXPECT_EQ(ROOM_EXIT_FLAG, 1);
}
