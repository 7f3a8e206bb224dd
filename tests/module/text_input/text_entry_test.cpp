// The text entry driven as a screen drives it: started once, stepped once a frame with the
// network pad word, confirmed or cancelled; the kind table, the repeat timing and the copy-back.
#include "tests/module/text_input/entry_fixture.h"

using namespace entry_test;
using namespace text_entry;
using flow_test::hole_calls;

namespace {

struct kind_case {
  int32_t kind;
  uint8_t limit, mode;
  int32_t line_x, line_y, objects;
};

}  // namespace

TEST(TextEntry, kind_table_and_start) {
  const kind_case cases[] = {
      {0, 0x00, 4, 140, 228, 5},    {1, 0x02, 3, 140, 228, 5},    {2, 0x02, 3, 140, 228, 5},
      {3, 0x01, 4, 140, 228, 5},    {4, 0x06, 2, 140, 228, 5},    {5, 0x0A, 2, 140, 228, 5},
      {6, 0x32, 2, 140, 228, 5},    {7, 0x62, 3, 140, 228, 5},    {9, 0x01, 4, 140, 228, 5},
      {-1, 0x01, 4, 0, 0, 4},       {0x86, 0x32, 2, 0, 0, 4},
  };
  for (const kind_case& c : cases) {
    CASE("kind", c.kind);
    fresh();
    KB_WORK* k = start("AB", 16, c.kind);
    EXPECT_EQ(kb, port_addr(&kb_work));
    EXPECT_EQ(k->limit, c.limit);
    EXPECT_EQ(k->mode, c.mode);
    EXPECT_EQ(k->line_x, c.line_x);
    EXPECT_EQ(k->line_y, c.line_y);
    EXPECT_EQ(k->csr_key, 4);
    EXPECT_EQ(k->base_pos, 2);
    EXPECT_EQ(k->skb_on, 1);
    EXPECT_EQ(kbd_act_flag, 1);
    EXPECT_TRUE(text_is(basebuf, "AB"));
    // The window (unless bit 0x80) and the keyboard's panel, width and page marks and cursor.
    EXPECT_EQ(net_test::list3(), c.objects);
    EXPECT_EQ(port_hole_count, 1);
    EXPECT_EQ(hole_calls("apiask_28_OpenDic"), 1u);
  }
  CASE(nullptr, 0);
  fresh();
  EXPECT_EQ(start("", 200, 0)->max_len, 127);
  EXPECT_EQ(start("", -5, 0)->max_len, 0);
}

TEST(TextEntry, keyboard_objects_sit_on_their_keys) {
  fresh();
  KB_WORK* k = start("", 16, 0);
  const NET_EFF* panel = net_eff(work_at(k->obj_panel));
  const NET_EFF* cursor = net_eff(work_at(k->obj_cursor));
  const NET_EFF* width = net_eff(work_at(k->obj_width));
  const NET_EFF* page = net_eff(work_at(k->obj_page));
  EXPECT_EQ(panel->part, 0);
  EXPECT_EQ(panel->z, 105.0f);
  EXPECT_EQ(cursor->part, 4);
  EXPECT_EQ(cursor->move, port_slot_of(&tk_eff_mv_cursor));
  // Key k of the fixture's table is at (4k, -2k), shown 30 higher.
  EXPECT_EQ(cursor->x, 16.0f);
  EXPECT_EQ(cursor->y, 22.0f);
  EXPECT_EQ(cursor->z, 105.2f);
  EXPECT_EQ(width->x, 16.0f);
  EXPECT_EQ(page->x, 0.0f);
  EXPECT_EQ(page->sx, 2.0f);
  EXPECT_TRUE((page->flags & eff_scaled) != 0);
  EXPECT_EQ(cursor->link, kb);
  // Half width marks key 71; the panel shows the page.
  fresh();
  k = start("", 16, 7);
  EXPECT_EQ(net_eff(work_at(k->obj_width))->x, 284.0f);
  EXPECT_EQ(net_eff(work_at(k->obj_panel))->part, 3);
  EXPECT_EQ(net_eff(work_at(k->obj_page))->x, 12.0f);
}

TEST(TextEntry, initial_text_is_cut_to_whole_characters) {
  struct cut_case {
    const char* text;
    int32_t max_len;
    const char* kept;
  };
  const cut_case cases[] = {
      {"ABCDEF", 4, "ABCD"},
      {"A\x82\xa0\x82\xa2", 4, "A\x82\xa0"},
      {"A\x82\xa0\x82\xa2", 5, "A\x82\xa0\x82\xa2"},
      {"\x82\xa0", 1, ""},
  };
  for (const cut_case& c : cases) {
    CASE(c.text, c.max_len);
    fresh();
    KB_WORK* k = start(c.text, c.max_len, 0);
    EXPECT_TRUE(text_is(basebuf, c.kept));
    EXPECT_EQ(k->base_pos, strlen(c.kept));
    // Confirmed at once: the copy-back fits the caller's max_len + 1 bytes.
    EXPECT_EQ(tap(pad_finish), 1);
    EXPECT_TRUE(text_is(caller, c.kept));
  }
  CASE(nullptr, 0);
  // A text without its end: 200 bytes, of which 127 are kept and 128 written back.
  fresh();
  memset(caller, 'x', sizeof caller);
  kb_input_init(0, 0, static_cast<int32_t>(port_addr(caller)), 200, 1);
  EXPECT_EQ(kb_work.base_pos, 127);
  EXPECT_EQ(tap(pad_finish), 1);
  EXPECT_EQ(caller[126], 'x');
  EXPECT_EQ(caller[127], 0);
  EXPECT_EQ(caller[128], 'x');
}

TEST(TextEntry, confirm_copies_back_and_cancel_leaves_the_buffer) {
  fresh();
  start("Q", 16, 0);
  press_key(key_ka);
  EXPECT_TRUE(text_is(inbuf, "\x82\xa9"));
  // The finish button with a composition commits it and editing goes on.
  net_test::sound_count = 0;
  EXPECT_EQ(tap(pad_finish), 0);
  EXPECT_EQ(net_test::sounds[0], sound_key);
  EXPECT_TRUE(text_is(basebuf, "Q\x82\xa9"));
  EXPECT_EQ(inbuf[0], 0);
  // Key 70 with an empty composition confirms.
  net_test::sound_count = 0;
  EXPECT_EQ(press_key(70), 1);
  EXPECT_EQ(net_test::sounds[0], sound_finish);
  EXPECT_TRUE(text_is(caller, "Q\x82\xa9"));
  EXPECT_EQ(caller[4], 0x5A);
  EXPECT_EQ(kbd_act_flag, 0);
  // Every object of the entry ends itself on the frame of the result.
  EXPECT_EQ(net_test::list3(), 0);

  fresh();
  start("QR", 16, 0);
  uint8_t before[sizeof caller];
  memcpy(before, caller, sizeof caller);
  press_key(key_ka);
  tap(pad_finish);
  tap(pad_cancel);
  net_test::sound_count = 0;
  EXPECT_EQ(press_key(9), -1);
  EXPECT_EQ(net_test::sounds[0], sound_finish);
  EXPECT_EQ(memcmp(caller, before, sizeof caller), 0);
  EXPECT_EQ(kbd_act_flag, 0);
  EXPECT_EQ(net_test::list3(), 0);
}

TEST(TextEntry, held_decide_repeats_at_30_then_every_4) {
  fresh();
  start("", 60, 0);
  kb_work.csr_key = key_i;
  int32_t typed_on[8], typed = 0;
  for (int32_t f = 0; f < 40; f++) {
    uint32_t before = text_entry::inbuf_length();
    frame(pad_decide);
    if (text_entry::inbuf_length() != before && typed < 8) typed_on[typed++] = f;
  }
  ASSERT_EQ(typed, 4);
  EXPECT_EQ(typed_on[0], 0);
  EXPECT_EQ(typed_on[1], 30);
  EXPECT_EQ(typed_on[2], 34);
  EXPECT_EQ(typed_on[3], 38);
  // Left pressed meanwhile takes the repeat over: the cursor moves, the typing stops.
  uint32_t length = text_entry::inbuf_length();
  frame(pad_decide | pad_left);
  EXPECT_EQ(kb_work.csr_key, key_i - 1);
  for (int32_t f = 0; f < 40; f++) frame(pad_decide | pad_left);
  EXPECT_EQ(text_entry::inbuf_length(), length);
  EXPECT_EQ(kb_work.csr_key, key_i - 1 - 3);
}

TEST(TextEntry, button_held_at_the_start_waits_for_a_new_press) {
  fresh();
  pad(pad_decide);
  start("", 16, 0);
  kb_work.csr_key = key_i;
  for (int32_t f = 0; f < 60; f++) frame(pad_decide);
  EXPECT_EQ(inbuf[0], 0);
  frame(0);
  frame(pad_decide);
  EXPECT_TRUE(text_is(inbuf, "\x82\xa2"));
}

TEST(TextEntry, key_repeat_and_a_key_held_at_the_start) {
  fresh();
  kbd[0] = 0x04;
  start("", 16, 0);
  for (int32_t f = 0; f < 40; f++) frame(0);
  EXPECT_EQ(kbd_input_calls, 0);
  kbd[0] = 0;
  frame(0);
  kbd[0] = 0x05;
  int32_t fired_on[8], fired = 0;
  for (int32_t f = 0; f < 40; f++) {
    int32_t before = kbd_input_calls;
    frame(0);
    if (kbd_input_calls != before && fired < 8) fired_on[fired++] = f;
  }
  ASSERT_EQ(fired, 4);
  EXPECT_EQ(fired_on[1], 30);
  EXPECT_EQ(fired_on[3], 38);
  // Another key counts as a new press at once.
  kbd[0] = 0x06;
  frame(0);
  EXPECT_EQ(kbd_input_calls, 5);
  // The line is drawn while editing.
  EXPECT_TRUE(disp_calls > 80);
}

TEST(TextEntry, finish_check_and_outside_cancel) {
  fresh();
  start("", 16, 0);
  struct ck_case {
    uint16_t pressed;
    uint8_t raw;
    int32_t typing;
  };
  const ck_case cases[] = {{0x200, 0, 1}, {0x20, 0, 0}, {0, 0x04, 1}, {0, 0x28, 1}, {0, 0x29, 0},
                           {0, 0x31, 0}, {0, 0x35, 0}, {0, 0x38, 1}, {0, 0x87, 1}, {0, 0x88, 0}};
  for (const ck_case& c : cases) {
    CASE("raw key", c.raw);
    net_test::press(c.pressed);
    kbd[2] = c.raw;
    EXPECT_EQ(kb_input_ck(), c.typing);
  }
  CASE(nullptr, 0);
  kbd_exit();
  EXPECT_EQ(kb_work.result, -1);
  EXPECT_EQ(kbd_act_flag, 0);
  kb_work.result = 0;
  kbd_exit();
  EXPECT_EQ(kb_work.result, 0);
}
