// Stage 0x09: the volumes that follow the scroll, the event every 360 frames with its random
// sound and burst, the glowing and bobbing objects, the picture loops with their scales and the
// stage sounds started every round.
#include <stdio.h>

#include "data_symbols.h"
#include "game/graphics/fl_math.h"
#include "tests/module/stages/stage_objects_fixture.h"

using namespace stage_objects_test;

namespace {

// Positions in the stage routine's state. The tests show since_at reading 0 on an event's own
// update and counting up after it, while burst_at is nonzero for 15 updates from the event and
// reads 14 one update later.
constexpr uint32_t burst_at = 61, since_at = 64;

// Formats the expected call text and looks for it in the recorded calls. Surplus arguments are
// ignored by snprintf, so one helper serves texts of one to three numbers. It proves presence
// only; exact counts need calls_of.
bool called(const char* fmt, int32_t a, int32_t b = 0, int32_t c = 0) {
  char text[48];
  snprintf(text, sizeof text, fmt, a, b, c);
  return calls_of(text) > 0;
}

}  // namespace

TEST(st09, volumes_follow_the_scroll) {
  struct at {
    int16_t scroll;
    int32_t rising, falling;
  };
  // The expected pairs fit 96 + 8 * floor(scroll / 48), with the scroll negated for falling and
  // 127 as the cap. Scroll 100 gives 96 + 16 = 112 and 96 - 24 = 72; scroll 192 would give 128 and
  // stops at 127.
  const at cases[] = {{0, 96, 96}, {192, 127, 64}, {-192, 64, 127}, {-240, 56, 127}, {100, 112, 72}};
  for (int32_t c = 0; c < 5; c++) {
    CASE("scroll", c);
    recording r;
    const object objects[] = {{0x03, 4, 0, 0.0f, 0.0f, 0.0f, 0}};
    make_stage(9, objects, 1);
    stage_test::scroll().x.whole = cases[c].scroll;
    start();
    frame();
    EXPECT_TRUE(called("st_vo(%d)", 9));
    EXPECT_TRUE(called("st_vol(%d,%d)", 9, cases[c].falling));
    // One frame has already run, so this ends on update 360, the first event, whose volume call
    // carries the rising value.
    for (int32_t n = 1; n < 360; n++) frame();
    EXPECT_TRUE(called("volume(%d,%d,%d)", 34, 10, cases[c].rising));
    EXPECT_EQ(calls_of("st_vo(9)"), 1);
    char refresh[32];
    snprintf(refresh, sizeof refresh, "st_vol(9,%d)", cases[c].falling);
    EXPECT_EQ(calls_of(refresh), 1 + 3);  // the start, then frames 120, 240 and 360
  }
}

TEST(st09, an_event_every_360_frames_with_a_burst) {
  recording r;
  for (int32_t n = 0; n < 4; n++) st09_s030_pos[n] = 9.0f + n;
  const object objects[] = {{0x05, 0, 1, 0.0f, 0.0f, 0.0f, 0}, {0x02, 0, 1, 0.0f, 0.0f, 0.0f, 0}};
  make_stage(9, objects, 2);
  // Draw 6 leads to st_vo(10) at the first event, and draw 3 to st_vo(11) at the second.
  const uint32_t draws[] = {6, 3};
  script_rnd(draws, 2);
  start();
  int32_t burst_frames[2] = {}, events = 0;
  // Events fall on updates 360 and 720; 734 is the 15th and last update of the second burst (720
  // to 734).
  for (int32_t n = 1; n <= 734; n++) {
    frame();
    for (int32_t k = 0; k < 2; k++) {
      const STAGE_WORK* w = nth(k);
      // Worked out from phase7 as the frame left it, so the check follows each object's own place
      // in the table.
      const float y = stg_tblmove_calc(port_data_addr_st09_s030_pos, 16, w->phase7, 4);
      if (state_u8(burst_at) != 0) {
        burst_frames[k]++;
        EXPECT_EQ(w->pos[1], ps2_float_mul(4.0f, y));
      } else {
        EXPECT_EQ(w->pos[1], y);
      }
    }
    events += state_s16(since_at) == 0;
  }
  EXPECT_EQ(events, 2);
  EXPECT_EQ(burst_frames[0], 15 + 15);
  EXPECT_EQ(burst_frames[1], 15 + 15);
  EXPECT_STREQ(calls, "rnd;st_vo(10);volume(34,10,96);rnd;st_vo(11);volume(34,10,96);");
  EXPECT_EQ(nth(0)->draw_flags, 1u);
  EXPECT_EQ(nth(1)->draw_flags, 0x401u);
}

TEST(st09, kind02_turns_its_glow_by_its_step) {
  const object objects[] = {{0x02, 7, 1, 0.0f, 0.0f, 0.0f, 0}};
  make_stage(9, objects, 1);
  // 51 steps of 7 make 357, still below 360. The next step would be 364, and the counter restarts
  // at 0 rather than carrying the 4 over, so the colour is exactly 0.9.
  for (int32_t n = 0; n < 51; n++) frame();
  const STAGE_WORK* w = nth(0);
  EXPECT_EQ(w->counter, 357);
  const float f = ps2_float_add_aligned(0.9f, ps2_float_mul(0.1f, flSin(stage_radians(357.0f))));
  EXPECT_EQ(w->colour[0], f);
  EXPECT_EQ(w->colour[2], f);
  frame();
  EXPECT_EQ(w->counter, 0);
  EXPECT_EQ(w->colour[1], 0.9f);
}

TEST(st09, kind01_starts_its_sound_every_round_and_refreshes_the_volume) {
  recording r;
  const object objects[] = {{0x01, 0, 1, 0.0f, 0.0f, 0.0f, 0}};
  make_stage(9, objects, 1);
  sys_work()->round_no = 0;
  frame();
  EXPECT_STREQ(calls, "st_vo(8);");
  const STAGE_WORK* w = nth(0);
  EXPECT_EQ(w->draw_flags, 0x4400u);
  EXPECT_EQ(w->round_seen, 0);
  for (int32_t n = 1; n < 120; n++) frame();
  EXPECT_EQ(calls_of("st_vol(8,127)"), 1);
  // After 120 frames the texture offset has moved 119 steps: the first frame draws it at 0. The
  // colour below, after 122 frames, already uses 122 degrees.
  EXPECT_EQ(w->uv[0], ps2_float_mul(0.0005f, 119.0f));
  sys_work()->round_no = 1;
  frame();
  EXPECT_EQ(calls_of("st_vo(8)"), 2);
  frame();
  EXPECT_EQ(calls_of("st_vo(8)"), 2);
  const float f = ps2_float_add_aligned(0.75f, ps2_float_mul(0.25f, flSin(stage_radians(122.0f))));
  EXPECT_EQ(w->colour[1], f);
  // Shows the timer's upper end: the step after 999 gives 0.
  nth(0)->timer = 999;
  frame();
  EXPECT_EQ(w->timer, 0);
}

TEST(st09, picture_loops_and_only_the_owner_touches_sound_9) {
  recording r;
  for (int32_t n = 0; n < 48; n++) st09_s018_scl[n] = 1.0f + n;
  const object objects[] = {{0x03, 2, 10, 0.0f, 0.0f, 0.0f, 0}, {0x03, 0, 10, 0.0f, 0.0f, 0.0f, 0},
                            {0x04, 3, 10, 0.0f, 0.0f, 0.0f, 0}, {0x03, static_cast<uint8_t>(-2), 10, 0.0f, 0.0f, 0.0f, 0}};
  make_stage(9, objects, 4);
  // 40 frames take each loop past its wrap, the longest being 12 pictures of 3 frames. The
  // parameter is the number of frames per picture, and -2 acts as 1 just like 0.
  for (int32_t n = 1; n <= 40; n++) {
    frame();
    EXPECT_EQ(nth(0)->model_no, 10 + (n % 32) / 2);
    EXPECT_EQ(nth(1)->model_no, 10 + n % 16);  // +34 = 0 counts as 1
    EXPECT_EQ(nth(2)->model_no, 10 + (n % 36) / 3);
    EXPECT_EQ(nth(3)->model_no, 10 + n % 16);
  }
  EXPECT_STREQ(calls, "");
  for (int32_t i = 0; i < 3; i++) {
    CASE("object", i);
    EXPECT_EQ(nth(i)->draw_flags, 0x11u);
    // The table holds 1, 2, 3 and so on in rows of three, so object 0 reads row 1: 4, 5, 6.
    EXPECT_EQ(nth(i)->scale[0], 1.0f + 3 * (i + 1));  // the row of its own position index
    EXPECT_EQ(nth(i)->scale[2], 3.0f + 3 * (i + 1));
  }
}

TEST(st09, with_the_option_off_the_states_still_advance) {
  recording r;
  CS_Option_Work[12] = 0;
  const object objects[] = {{0x03, 4, 0, 0.0f, 0.0f, 0.0f, 0}};
  make_stage(9, objects, 1);
  start();
  // One update past the event, hence the 1 in since_at, the 14 in burst_at and the object's
  // refresh count of 1.
  for (int32_t n = 1; n <= 361; n++) frame();
  EXPECT_EQ(calls_of("volume(34,10,96)"), 0);  // the routine tests the option itself
  EXPECT_EQ(calls_of("st_vo(10)"), 1);          // the requests test it in the sound layer
  EXPECT_EQ(state_s16(since_at), 1);
  EXPECT_EQ(state_u8(burst_at), 14);
  EXPECT_EQ(nth(0)->refresh, 1);  // refreshed at 360
  EXPECT_EQ(nth(0)->round_seen, 0);
  // The option is global, so it is put back for the tests that run later.
  CS_Option_Work[12] = 1;
}
