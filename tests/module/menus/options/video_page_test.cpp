// The VIDEO page: the host's reply read once on entry, preset names, the render-scale ring and
// the filters' wrap, widescreen, the row wrap upward, and leaving by EXIT or cancel with the save
// operation.
#include <stdint.h>
#include <string.h>

#include "game/menus/menu_calls.h"
#include "port/hal/model_draw.h"
#include "port/host_imports.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/options/options_fixture.h"

namespace {

namespace ot = options_test;

uint32_t reply;
uint32_t ops[16], words[16];
int32_t op_count;

uint32_t rec_video(uint32_t operation, uint32_t value) {
  if (op_count < 16) {
    ops[op_count] = operation;
    words[op_count] = value;
  }
  op_count++;
  return reply;
}

void page_frame() { port_video_option_move(0); }

// The text drawn at (x, y) this frame, or nullptr.
const char* text_at(float x, float y) {
  for (int32_t i = 0; i < menu_test::text_count && i < 16; i++) {
    if (menu_test::texts[i].x == x && menu_test::texts[i].y == y) return menu_test::texts[i].text;
  }
  return nullptr;
}

// The page in its input step after the host answered `answer`.
void page_ready(uint32_t answer) {
  reply = answer;
  op_count = 0;
  port_test::bind(menu_call::video_settings, rec_video);
  page_step() = 0;
  page_frame();
  page_frame();
  for (int32_t i = 0; i < 30 && page_step() != 3; i++) page_frame();
}

}  // namespace

TEST(video_page, reads_the_host_once_and_sends_each_change) {
  ot::fresh_options();
  page_ready(0x030002C6u);  // fit 3, sprites 2, widescreen wanted and applied, scale 6
  EXPECT_EQ(page_step(), 3);
  EXPECT_EQ(op_count, 1);
  EXPECT_EQ(ops[0], 0u);
  EXPECT_EQ(port_video_menu_fit, 3u);
  EXPECT_EQ(port_video_menu_wide, 0x80u);
  EXPECT_EQ(port_video_menu_word, 0x000206u);
  port_video_menu_cursor = 1;
  ot::press(page_frame, menu_right);
  EXPECT_EQ(port_video_menu_word & 0xFF, 1u);
  EXPECT_EQ(op_count, 2);
  EXPECT_EQ(ops[1], 1u);
  EXPECT_EQ(words[1], 0x000281u);
  option_timer() = 0;
  ot::press(page_frame, menu_left);
  EXPECT_EQ(port_video_menu_word & 0xFF, 6u);
  EXPECT_EQ(words[2], 0x000286u);
  ot::release();
}

TEST(video_page, steps_of_each_row) {
  struct row {
    const char* what;
    uint32_t word, wide;
    int32_t row, step;
    uint32_t to_word, to_wide;
  };
  const row rows[] = {
      {"picture from normal", 1, 0, 0, 1, 0x020106, 0},    {"picture from crisp", 0x020106, 0, 0, -1, 1, 0},
      {"picture from custom", 0x020101, 0, 0, 1, 1, 0},    {"scale 6 right", 6, 0, 1, 1, 1, 0},
      {"scale 1 left", 1, 0, 1, -1, 6, 0},                 {"scale 3 right", 3, 0, 1, 1, 4, 0},
      {"sprites 4 right", 0x0401, 0, 2, 1, 0x0001, 0},     {"sprites 0 left", 0x0001, 0, 2, -1, 0x0401, 0},
      {"stages 4 right", 0x040001, 0, 3, 1, 0x000001, 0},  {"stages 0 left", 0x000001, 0, 3, -1, 0x040001, 0},
      {"widescreen on", 1, 0, 4, 1, 1, 0x80},              {"widescreen off", 1, 0x80, 4, -1, 1, 0},
      {"other row", 0x7F020106, 0, 9, 1, 0x020106, 0},
  };
  int32_t n = 0;
  for (const row& r : rows) {
    CASE(r.what, n++);
    ot::fresh_options();
    op_count = 0;
    port_test::bind(menu_call::video_settings, rec_video);
    port_video_menu_word = r.word;
    port_video_menu_wide = r.wide;
    port_video_step(r.row, r.step);
    EXPECT_EQ(port_video_menu_word, r.to_word);
    EXPECT_EQ(port_video_menu_wide, r.to_wide);
    EXPECT_EQ(ops[0], 1u);
    EXPECT_EQ(words[0], r.to_word | r.to_wide);
  }
  ot::release();
}

TEST(video_page, rows_wrap_and_leaving_saves) {
  for (int32_t by_cancel = 0; by_cancel < 2; by_cancel++) {
    CASE("by cancel", by_cancel);
    ot::fresh_options();
    page_ready(0x00000001u);
    ot::press(page_frame, menu_up);
    EXPECT_EQ(port_video_menu_cursor, 5u);
    option_timer() = 0;
    ot::press(page_frame, menu_down);
    EXPECT_EQ(port_video_menu_cursor, 0u);
    option_timer() = 0;
    if (by_cancel) {
      ot::press(page_frame, menu_cancel);
    } else {
      port_video_menu_cursor = 5;
      ot::press(page_frame, menu_ok);
    }
    EXPECT_EQ(page_step(), 7);
    page_frame();
    EXPECT_EQ(op_count, 2);
    EXPECT_EQ(ops[1], 2u);
    EXPECT_EQ(words[1], 1u);
    int32_t frames = 0;
    while (list_step() != 0 || option_step() != 1) {
      if (++frames > 40) break;
      page_frame();
    }
    EXPECT_EQ(frames, 21);
  }
  CASE("confirm on a value row does nothing", 2);
  ot::fresh_options();
  page_ready(1);
  port_video_menu_cursor = 2;
  ot::press(page_frame, menu_ok);
  EXPECT_EQ(page_step(), 3);
  EXPECT_EQ(op_count, 1);
  ot::release();
}

TEST(video_page, value_texts) {
  struct row {
    const char* what;
    uint32_t word, wide, fit;
    const char* preset;
    const char* scale;
    const char* sprites;
    const char* stages;
    const char* widescreen;
  };
  const row rows[] = {
      {"normal", 1, 0, 2, "NORMAL", "1X", "NATIVE", "NATIVE", "OFF"},
      {"4k crisp", 0x020106, 0x80, 3, "4K CRISP", "FIT (3X)", "NEAREST", "BILINEAR", "16:9"},
      {"custom", 0x040301, 0, 3, "CUSTOM", "1X", "SCALE2X", "SCALE4X", "OFF"},
  };
  int32_t n = 0;
  for (const row& r : rows) {
    CASE(r.what, n++);
    ot::fresh_options();
    page_ready(1);
    port_video_menu_word = r.word;
    port_video_menu_wide = r.wide;
    port_video_menu_fit = r.fit;
    option_timer() = 0;
    menu_test::new_frame();
    page_frame();
    const char* values[5] = {r.preset, r.scale, r.sprites, r.stages, r.widescreen};
    for (int32_t i = 0; i < 5; i++) {
      const char* shown = text_at(360.0f, static_cast<float>(184 + 28 * i));
      ASSERT_TRUE(shown != nullptr);
      EXPECT_EQ(strcmp(shown, values[i]), 0);
    }
    const menu_test::text_draw* e = menu_test::drawn("EXIT");
    ASSERT_TRUE(e != nullptr);
    EXPECT_EQ(e->x, 300.0f);
    EXPECT_EQ(port_option_caption, port_addr(port_caption_video));
  }
  ot::release();
}

// With the real host and no press of the player's the host handed over: the page's own step and
// its leaving (step 7) change nothing, nor does the change sent straight to the host (as a slot of
// the routine planted in a game function pointer would), while a reading is answered anywhere.
// The GPU start after the game's first start of its renderer is refused the same way.
TEST(video_page, the_host_takes_no_change_the_player_did_not_press) {
  ot::fresh_options();
  page_ready(1);
  port_test::unbind(menu_call::video_settings);
  uint32_t before = port_host_video_settings(0, 0);
  uint32_t scale = (before & 0x3F) == 2 ? 3 : 2;
  EXPECT_EQ(port_host_video_settings(1, (before & 0xFFFF00u & ~0x80u) | scale), before);
  port_video_menu_word = (before & 0xFFFF00u) | scale;
  EXPECT_EQ(port_video_step(4, 1), before);
  page_step() = 7;
  page_frame();
  EXPECT_EQ(page_step(), 8);
  EXPECT_EQ(port_host_video_settings(0, 0), before);
  EXPECT_EQ(port_host_gpu_init(640, 448, 1.0f, 0.0f, 1), 0);
  ot::release();
}
