// The result screens' plates, the highlight bar's pulse and move with the menu line, and the
// side labels' models and colours.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "tests/module/demos/presentation/present_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace present_test;

namespace {

PRESENT_WORK* part(uint8_t role, uint8_t kind, uint8_t flag) {
  PRESENT_WORK* p = present_pull(5, pull_top, port_slot_of(&dc15_mv), kind);
  p->index = role;
  p->vanish_style = flag;
  return p;
}

}  // namespace

TEST(result_screen_parts, plates_and_labels) {
  flow_test::fresh_game();
  const float colours[12] = {1, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.05f, 0.01f};
  memcpy(color_tbl__842, colours, sizeof colours);
  PRESENT_WORK* plain = part(0, 6, 0);
  PRESENT_WORK* tinted = part(0, 1, 0);
  dc15_mv(work_of(plain));
  dc15_mv(work_of(tinted));
  EXPECT_EQ(plain->shown, 1);
  EXPECT_EQ(plain->model_no, 6);
  EXPECT_EQ(plain->draw_flags, 0u);
  EXPECT_EQ(plain->model_set, port_addr(&model_work[0]) + 64);
  EXPECT_EQ(tinted->draw_flags, 0x421u);
  EXPECT_EQ(tinted->alpha, 0.7f);
  EXPECT_EQ(tinted->colour[0], 0.149f);
  EXPECT_EQ(tinted->pos[2], -100.0f);

  struct row {
    uint8_t side, flag;
    int16_t model;
    uint32_t entry;
  };
  // Winner, loser, a draw, and a damaged flag shown as a draw.
  const row rows[] = {{0, 0, 4, 0}, {1, 1, 5, 1}, {1, 255, 7, 2}, {0, 9, 7, 2}};
  for (const row& r : rows) {
    CASE("flag", r.flag);
    PRESENT_WORK* l = part(2, r.side, r.flag);
    dc15_mv(work_of(l));
    EXPECT_EQ(l->shown, 1);
    EXPECT_EQ(l->model_no, r.model);
    EXPECT_EQ(l->draw_flags, 0x401u);
    EXPECT_EQ(l->alpha, colours[4 * r.entry]);
    EXPECT_EQ(l->colour[2], colours[4 * r.entry + 3]);
    EXPECT_EQ(l->pos[0], 40.0f * r.side);
    l->alpha = 0.25f;  // only the first run sets it up
    dc15_mv(work_of(l));
    EXPECT_EQ(l->alpha, 0.25f);
  }
  PRESENT_WORK* other = part(3, 0, 0);
  dc15_mv(work_of(other));
  EXPECT_EQ(other->shown, 0);
}

TEST(result_screen_parts, bar_pulses_and_follows_the_menu_line) {
  flow_test::fresh_game();
  sel_mode = 1;
  cursor_h = 24.0f;
  PRESENT_WORK* b = part(1, 0, 0);
  dc15_mv(work_of(b));
  EXPECT_EQ(b->shown, 1);
  EXPECT_EQ(b->draw_flags, 0x421u);
  EXPECT_EQ(b->model_no, 3);
  EXPECT_EQ(b->pos[2], -50.0f);
  EXPECT_EQ(b->pos[1], 24.0f);
  EXPECT_EQ(b->alpha, 1.0f);
  EXPECT_EQ(b->colour[0], 0.95f);
  // Down to 0 in 30 frames and back up to 1 in 30 more.
  float low = 1.0f;
  for (int32_t f = 1; f <= 30; f++) dc15_mv(work_of(b));
  low = b->alpha;
  for (int32_t f = 31; f <= 60; f++) dc15_mv(work_of(b));
  EXPECT_TRUE(fabsf(low) < 1e-5f);
  EXPECT_TRUE(fabsf(b->alpha - 1.0f) < 1e-5f);
  dc15_mv(work_of(b));
  EXPECT_TRUE(b->alpha < 1.0f);

  // A new line: the bar moves at once, the pulse restarts at 1.0 on the next frame.
  sel_mode = 3;
  dc15_mv(work_of(b));
  EXPECT_EQ(b->pos[1], 72.0f);
  EXPECT_EQ(b->phase, 1);
  b->alpha = 0.3f;
  dc15_mv(work_of(b));
  EXPECT_EQ(b->alpha, 1.0f);
  EXPECT_EQ(b->frame, 30);
}
