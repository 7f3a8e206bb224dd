// The input modes: each field's restrictions against every mode command and key, the half-width
// filter of each kind, and what a change does to the composition and to small-kana mode.
#include "tests/module/text_input/entry_fixture.h"

using namespace entry_test;
using namespace text_entry;

namespace {

enum command : uint8_t { tab0, tab1, tab2, tab3, cycle, width, full_key, half_key };

void run(command c) {
  switch (c) {
    case tab0: case tab1: case tab2: case tab3: press_key(static_cast<uint8_t>(c)); break;
    case cycle: tap(pad_page); break;
    case width: tap(pad_width); break;
    case full_key: press_key(key_full); break;
    case half_key: press_key(key_half); break;
  }
}

struct mode_case {
  uint8_t limit, mode;
  command c;
  int32_t after;  // -1: refused
};

}  // namespace

TEST(Modes, every_command_under_every_limit) {
  const mode_case cases[] = {
      {0x32, 0x02, tab3, -1},      {0x32, 0x02, cycle, -1},     {0x32, 0x02, tab2, -1},
      {0x62, 0x03, cycle, 0x02},   {0x62, 0x02, cycle, -1},     {0x62, 0x03, tab2, -1},
      {0x01, 0x04, half_key, -1},  {0x01, 0x04, width, -1},     {0x01, 0x04, tab2, 0x06},
      {0x02, 0x03, full_key, -1},  {0x02, 0x03, tab0, -1},      {0x02, 0x03, width, -1},
      {0x20, 0x04, tab2, -1},      {0x20, 0x04, tab1, 0x05},    {0x04, 0x06, tab3, -1},
      {0x00, 0x0D, tab0, 0x04},    {0x00, 0x0D, tab1, 0x0D},    {0x00, 0x0E, tab3, 0x07},
      {0x00, 0x0D, width, 0x0B},   {0x00, 0x0B, width, 0x0C},   {0x00, 0x03, full_key, 0x04},
      {0x00, 0x0B, full_key, 0x0C}, {0x00, 0x04, full_key, 0x04}, {0x00, 0x06, half_key, 0x02},
      {0x00, 0x0C, half_key, 0x0B}, {0x00, 0x03, half_key, 0x03}, {0x00, 0x04, cycle, 0x05},
      {0x00, 0x0D, cycle, 0x0E},   {0x00, 0x06, cycle, 0x07},   {0x00, 0x07, cycle, 0x04},
      {0x00, 0x0B, cycle, 0x0A},   {0x00, 0x03, cycle, 0x02},
  };
  for (uint32_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
    const mode_case& c = cases[i];
    CASE("row", i);
    fresh();
    KB_WORK* k = start("", 16, 0);
    k->limit = c.limit;
    k->mode = c.mode;
    rebuild();
    uint32_t panel = k->obj_panel;
    run(c.c);
    EXPECT_EQ(k->mode, c.after < 0 ? c.mode : c.after);
    // A refused change or no change rebuilds nothing; a change shows the new page.
    if (k->mode == c.mode) {
      EXPECT_EQ(k->obj_panel, panel);
    } else {
      EXPECT_EQ(net_eff(work_at(k->obj_panel))->part, k->mode & 3);
    }
  }
}

TEST(Modes, width_changes_commit_and_small_kana) {
  fresh();
  KB_WORK* k = start("", 16, 0);
  press_key(key_ka);
  tap(pad_width);
  EXPECT_EQ(k->mode, 0x03);
  EXPECT_TRUE(text_is(basebuf, "\x82\xa9"));
  EXPECT_EQ(inbuf[0], 0);
  // The full-width and half-width keys keep small-kana mode; a tab change ends it.
  tap(pad_width);
  press_key(38);
  press_key(key_half);
  EXPECT_EQ(k->mode, 0x03);
  EXPECT_EQ(k->komoji_on, 1);
  press_key(key_full);
  EXPECT_EQ(k->komoji_on, 1);
  k->mode = 0x0D;
  press_key(0);
  EXPECT_EQ(k->mode, 0x04);
  EXPECT_EQ(k->komoji_on, 0);
  EXPECT_EQ(k->obj_sub, 0u);
  // The small functions of the mode byte.
  EXPECT_EQ(inp_mode_set(1), 1);
  EXPECT_EQ(k->mode, 0x05);
  EXPECT_EQ(inp_mode_get(), 1);
  kanainp_set();
  EXPECT_EQ(kanainp_ck(), 8);
  kanainp_chg();
  EXPECT_EQ(kanainp_ck(), 0);
  kanainp_chg();
  kanainp_clr();
  EXPECT_EQ(k->mode, 0x05);
}

TEST(Modes, half_width_filter_of_each_kind) {
  struct filter_case {
    int32_t kind;
    const char* taken;
    const char* refused;
  };
  const filter_case cases[] = {
      {1, "09AZa-#*", ""},
      {4, "059", "A-#*a"},
      {5, "05-", "A#*a"},
      {6, "05AZ", "-#*a"},
      {7, "05#*-", "AZa"},
  };
  fresh();
  for (const filter_case& c : cases) {
    CASE("kind", c.kind);
    uint8_t limit = start("", 16, c.kind)->limit;
    for (const char* p = c.taken; *p; p++) EXPECT_TRUE(half_width_ok(limit, static_cast<uint8_t>(*p)));
    for (const char* p = c.refused; *p; p++) EXPECT_FALSE(half_width_ok(limit, static_cast<uint8_t>(*p)));
  }
  CASE(nullptr, 0);
  // Typed on the keyboard: kind 7 on page 3 takes '#' and '0' and drops 'A'.
  fresh();
  KB_WORK* k = start("", 16, 7);
  press_key(10 + 37);
  press_key(10 + 10);
  press_key(10 + 0);
  EXPECT_TRUE(text_is(basebuf, "#0"));
  EXPECT_EQ(k->base_pos, 2);
  // A half-width character key on page 0 types nothing and still sounds.
  k->mode = 0x00;
  net_test::sound_count = 0;
  press_key(key_ka);
  EXPECT_TRUE(text_is(basebuf, "#0"));
  EXPECT_EQ(net_test::sounds[0], sound_key);
}
