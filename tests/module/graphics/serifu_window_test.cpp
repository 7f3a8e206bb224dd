// Speech windows: the press, the frames a message shows, the conditions, and where each side's
// window and text are drawn; the news ticker's end handshake.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/graphics/font_fixture.h"

using font_test::font_scope;
using font_test::rect;

namespace {

rect rects[64];
uint16_t pads[2][10];

class speech_scope : public font_scope {
 public:
  speech_scope() {
    memcpy(saved_, player_work, sizeof saved_);
    memcpy(sys_, SystemWork, sizeof sys_);
    for (int32_t side = 0; side < 2; side++) {
      player_work[side].psw = port_addr(pads[side]);
      player_work[side].cpu = 0;
    }
    memset(pads, 0, sizeof pads);
    SerifuInit();
    on();
  }
  ~speech_scope() {
    memcpy(player_work, saved_, sizeof saved_);
    memcpy(SystemWork, sys_, sizeof sys_);
  }
  static void on() {
    SYSTEM_WORK* s = sys_work();
    s->entry_code = 0x60;
    s->speech_338 = 1;
    s->game_mode = 5;
    CS_Pause_Work[0] = 0;
  }
  static void press(int32_t side, uint16_t buttons) {
    pads[side][0] = 0x8000;
    pads[side][2] = buttons;
  }
  static void release(int32_t side) { pads[side][0] = pads[side][2] = 0; }

 private:
  PLW saved_[2];
  uint8_t sys_[516];
};

}  // namespace

TEST(serifu, a_press_shows_its_message_for_181_frames) {
  speech_scope s;
  struct row {
    uint16_t buttons;
    uint8_t message;
  };
  static const row rows[] = {{0x40 | 0x100, 6}, {0x20 | 0x400, 4}, {0x10, 3}, {0x400 | 0x200, 5}, {0x200 | 0x100, 2},
                             {0x100, 1}};
  for (const row& r : rows) {
    CASE("buttons", r.buttons);
    speech_scope::press(1, r.buttons);
    SerifuMove();
    EXPECT_EQ(player_work[1].speech_no, r.message);
    EXPECT_EQ(player_work[1].speech_timer, 180);
  }
  speech_scope::release(1);
  int32_t shown = 1;  // the press frame
  for (int32_t frame = 0; frame < 400 && player_work[1].speech_no != 0; frame++) {
    SerifuMove();
    shown += player_work[1].speech_no != 0;
  }
  EXPECT_EQ(shown, 181);
  EXPECT_EQ(player_work[0].speech_no, 0);

  // A press needs the pad word's sign bit, and no step runs while paused, in another mode or
  // without the network fight's flag.
  pads[0][2] = 0x40;
  SerifuMove();
  EXPECT_EQ(player_work[0].speech_no, 0);
  for (uint32_t which = 0; which < 4; which++) {
    CASE("condition", which);
    speech_scope::on();
    if (which == 0) CS_Pause_Work[0] = 1;
    if (which == 1) sys_work()->game_mode = 3;
    if (which == 2) sys_work()->speech_338 = 0;
    if (which == 3) sys_work()->entry_code = 0x20;
    speech_scope::press(0, 0x40);
    SerifuMove();
    EXPECT_EQ(player_work[0].speech_no, 0);
  }
}

TEST(serifu, each_side_draws_its_text_and_window) {
  speech_scope s;
  memcpy(SerifuWork + 16 * 5, "AB", 3);
  static uint8_t other[96];
  memset(other, 'C', sizeof other);  // sixteen bytes without a NUL: cut at 16
  CS_net_vsconf = port_addr(other);
  USER_PL_ID = 0;
  player_work[0].speech_no = 6;
  player_work[1].speech_no = 1;
  SerifuDraw();
  uint32_t n = s.take(rects, 64);
  ASSERT_EQ(n, 2u + 2u + 16u + 2u);
  EXPECT_EQ(rects[0].x0, 100.0f);
  EXPECT_EQ(rects[0].y0, 75.0f);  // game mode 5
  // The emitter puts untextured rectangles on pixel centres: half a pixel on.
  EXPECT_EQ(rects[2].x0, 96.5f);  // background
  EXPECT_EQ(rects[2].x1, 264.5f);
  EXPECT_EQ(rects[3].x0, 94.5f);  // frame
  EXPECT_EQ(rects[3].x1, 266.5f);
  EXPECT_EQ(rects[4].x0, 380.0f);
  EXPECT_EQ(rects[19].x0, 380.0f + 15 * 12);
  EXPECT_EQ(rects[20].x0, 376.5f);
  EXPECT_EQ(rects[20].x1, 544.5f);
  EXPECT_EQ(rects[20].y0, 68.5f);
  EXPECT_EQ(rects[20].y1, 100.5f);
  EXPECT_EQ(rects[21].x0, 374.5f);
  EXPECT_EQ(rects[21].x1, 546.5f);

  // A CPU side, a side without a message or a number past the six show nothing.
  player_work[0].cpu = 1;
  player_work[1].speech_no = 7;
  SerifuDraw();
  EXPECT_EQ(s.take(rects, 64), 0u);
}

TEST(serifu, the_ticker_ends_with_the_handshake) {
  // The ticker draws its characters with the font.
  font_scope font;
  static uint8_t news[8192];
  static uint8_t work[320];
  uint32_t base = NET_PUB_PTR;
  uint8_t number = PUB_CURRENT_NO;
  memset(news, 0, sizeof news);
  memset(work, 0, sizeof work);
  NET_PUB_PTR = port_addr(news);
  PUB_CURRENT_NO = 1;
  uint8_t* text = news + 4096 + 768;
  const uint8_t records[] = {2, 'A', 2, 0x82, 0xA0, 0};
  memcpy(text, records, sizeof records);
  FONT_MOVE_END = 0;
  // 576 down to 52 is 524 frames for the first character; then 64 down to 40 for the second.
  int32_t frames = 0;
  while (work[4] != 3 && frames < 2000) {
    font_disp_type0(port_addr(work));
    frames++;
  }
  EXPECT_EQ(frames, 524 + 25 + 1 + 1);
  EXPECT_EQ(FONT_MOVE_END, 1);
  font_disp_type0(port_addr(work));
  EXPECT_EQ(work[4], 3);  // waits
  FONT_MOVE_END = 0;
  font_disp_type0(port_addr(work));
  EXPECT_EQ(work[4], 0);  // starts again
  NET_PUB_PTR = base;
  PUB_CURRENT_NO = number;
}
