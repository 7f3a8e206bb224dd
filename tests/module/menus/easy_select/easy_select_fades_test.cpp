// The easy select's colour fades: the cursor blink's cycle and the fade's turn.
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/easy_select/easy_select_fixture.h"

using namespace easy_test;

TEST(easy_select_fades, cursor_blink_cycle) {
  fresh_easy(0);
  WORK w{};
  ESEL_ITEM* it = esel_item(&w);
  esel_cur_blink_ini(&w, 0);
  EXPECT_EQ(it->draw_flags, 0x20u);  // entry 0: opacity only
  float angles[20];
  bool plain[20];
  for (int32_t f = 0; f < 20; f++) {
    esel_cur_blink_mov(&w, 0);
    angles[f] = it->rot[1];
    plain[f] = it->alpha == esel_fad_tbl[0] && it->tint[1] == esel_fad_tbl[2];
  }
  EXPECT_EQ(angles[0], 18.0f);
  EXPECT_EQ(angles[8], 162.0f);
  for (int32_t f = 0; f < 9; f++) EXPECT_FALSE(plain[f]);
  for (int32_t f = 9; f < 19; f++) EXPECT_TRUE(plain[f]);
  EXPECT_EQ(angles[19], 18.0f);  // the next cycle's first pulse frame
  // With entry 0 the four fields pulse together.
  EXPECT_EQ(it->alpha, it->tint[0]);

  WORK t{};
  esel_cur_blink_ini(&t, 6);
  EXPECT_EQ(t.disp_flags, 0x400u);
  esel_cur_blink_mov(&t, 6);
  EXPECT_EQ(esel_item(&t)->alpha, 1.0f);
  EXPECT_TRUE(esel_item(&t)->tint[0] < esel_fad_tbl[4 * 6 + 1]);
}

TEST(easy_select_fades, fade_turns_on_its_last_call) {
  fresh_easy(0);
  WORK w{};
  ESEL_ITEM* it = esel_item(&w);
  it->alpha_step = 0.25f;
  esel_com_blink00_ini(&w, 1, 2, 32);  // two opaque entries: the opacity step stays
  EXPECT_EQ(it->alpha_step, 0.25f);
  EXPECT_EQ(it->draw_flags, 0x400u);
  float start = it->tint[0];
  float step = it->tint_step[0];
  EXPECT_TRUE(step > 0.0f);
  for (int32_t f = 0; f < 31; f++) esel_com_blink00_mov(&w);
  EXPECT_TRUE(it->tint[0] > start);
  EXPECT_EQ(it->tint_step[0], step);
  esel_com_blink00_mov(&w);  // the 32nd call turns before its step
  EXPECT_EQ(it->tint_step[0], -step);
  EXPECT_EQ(it->timer, 32);

  WORK v{};
  esel_com_blink00_ini(&v, 0, 4, 32);  // entry 4 is translucent
  EXPECT_EQ(v.disp_flags, 0x420u);
  EXPECT_TRUE(esel_item(&v)->alpha_step < 0.0f);
}
