// Stage 0x03: the clock with its 32 speed steps and its wrap, the turners, the angle-window
// colours, the picture loops at the clock's speed and the object that answers supers.
#include <math.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "tests/module/stages/stage_objects_fixture.h"

using namespace stage_objects_test;

namespace {

// Byte offsets into scroll_work: two s16 values, then a 32-bit frame count and the clock as a
// float. The tests read and write them by offset, so they must follow the stage's own layout.
constexpr uint32_t step_at = 64, speed_at = 66, frames_at = 68, clock_at = 72;

// Copies the bytes, because scroll_work is addressed by byte and is not an array of floats.
void put_clock(float c) { memcpy(&scroll_work[clock_at], &c, 4); }
void put_speed(int16_t s) { memcpy(&scroll_work[speed_at], &s, 2); }

// A stage of one object of `kind`, its routine started.
STAGE_WORK* one(uint8_t kind, uint8_t param, uint8_t model) {
  // start() has already run the object's first step, so a test can set the clock or the speed
  // afterwards and call the move routine directly.
  const object objects[] = {{kind, param, model, 0.0f, 0.0f, 0.0f, 0}};
  make_stage(3, objects, 1);
  start();
  return nth(0);
}

// Compares in double against values from the host's sin, which cannot be expected to match the
// stage's own arithmetic bit for bit.
bool near(float a, double b) { return fabs(a - b) < 1e-4; }
WORK* wk(STAGE_WORK* w) { return reinterpret_cast<WORK*>(w); }

}  // namespace

TEST(st03, the_speed_steps_every_90_frames_and_the_clock_sums_them) {
  // Even steps give 1, 2, 3 and so on, odd ones -1. Neighbouring steps therefore differ, and a
  // step taken a frame early or late changes the sum.
  for (int32_t n = 0; n < 32; n++) st03_mov_timer_tbl__82[n] = static_cast<int8_t>(n % 2 == 0 ? n / 2 + 1 : -1);
  STAGE_WORK* w = one(0x01, 0, 1);
  double sum = 0.0;
  // 32 steps of 90 frames make 2880, so the last frame is back on step 0.
  for (int32_t f = 1; f <= 2880; f++) {
    frame();
    const int32_t step = (f / 90) % 32;
    // Frame 90 already adds the speed of step 1: the step changes before the clock is moved.
    sum += st03_mov_timer_tbl__82[step];
    if (f == 89 || f == 90 || f == 2879 || f == 2880) {
      CASE("frame", f);
      EXPECT_EQ(state_s16(step_at), step);
      EXPECT_EQ(state_s16(speed_at), st03_mov_timer_tbl__82[step]);
      int32_t into;
      memcpy(&into, &scroll_work[frames_at], 4);
      EXPECT_EQ(into, f % 90);
    }
  }
  EXPECT_EQ(static_cast<double>(state_f32(clock_at)), sum);
  EXPECT_EQ(w->ang[0], ps2_float_add_aligned(0.0f, ps2_float_mul(0.1f, state_f32(clock_at))));
  // Negative speeds take the clock below 0: it wraps only at the top.
  for (int32_t n = 0; n < 32; n++) st03_mov_timer_tbl__82[n] = -5;
  // One frame at -5 gives 2 - 5 = -3; a wrap at the bottom would have given 21,597.
  put_clock(2.0f);
  frame();
  EXPECT_EQ(state_f32(clock_at), -3.0f);
}

TEST(st03, the_clock_wraps_at_21600_and_kind1_jumps_back_to_its_base) {
  for (int32_t n = 0; n < 32; n++) st03_mov_timer_tbl__82[n] = 1;
  STAGE_WORK* w = one(0x01, 0, 1);
  w->ang0[0] = 30.0f;
  // The half keeps the clock off the limit itself: 21,599.5 stays, and the next frame goes past
  // 21,600.
  put_clock(21598.5f);
  frame();
  EXPECT_EQ(state_f32(clock_at), 21599.5f);
  EXPECT_TRUE(fabsf(w->ang[0] - (30.0f + 2159.95f)) < 0.01f);
  frame();
  EXPECT_EQ(state_f32(clock_at), 0.5f);  // 21,600.5 less one cycle
  EXPECT_EQ(w->ang[0], ps2_float_add_aligned(30.0f, ps2_float_mul(0.1f, 0.5f)));
  for (int32_t n = 0; n < 32; n++) st03_mov_timer_tbl__82[n] = 100;
  put_clock(21590.0f);
  frame();
  // 21,590 + 100 - 21,600 = 90.
  EXPECT_EQ(state_f32(clock_at), 90.0f);  // one subtraction a frame
}

TEST(st03, kind2_colours_by_its_window) {
  // Four windows of four angles: fade in from the first to the second, full colour up to the
  // third, fade out to the fourth. Window 0 is 0, 30, 60, 90.
  const int16_t windows[16] = {0, 30, 60, 90, 90, 120, 150, 180, 0, 10, 20, 30, 0, 0, 0, 0};
  memcpy(st03_s051_chk, windows, sizeof windows);
  // Three floats a colour. Ten floats hold colours 0 to 2 and one float of colour 3, so a selector
  // for colour 3 would read past the end.
  const float colours[10] = {0.2f, 0.5f, 0.8f, 0.1f, 0.3f, 0.9f, 0.0f, 0.0f, 0.0f, 7.0f};
  memcpy(st03_s051_rgb, colours, sizeof colours);
  // The fades follow a sine. At 15 of the 30 degrees of a ramp the sine is taken at 45, so a
  // channel of 0.2 stands at 1 - 0.8 x 0.7071, about 0.434.
  const double s45 = sin(M_PI / 4);
  // The selector divided by 4 is the colour and the remainder the window, with C's rounding
  // towards 0: 5 gives 1 and 1, 12 gives 3 and 0, -1 gives 0 and -1, -4 gives -1 and 0.
  struct {
    int8_t selector;
    int32_t turn;  // the integer part of 0.1 x clock
    double factor[3];
  } cases[] = {
      {0, 15, {1 - 0.8 * s45, 1 - 0.5 * s45, 1 - 0.2 * s45}},
      {0, 45, {0.2, 0.5, 0.8}},
      {0, 75, {0.2 + 0.8 * s45, 0.5 + 0.5 * s45, 0.8 + 0.2 * s45}},
      {0, 120, {1, 1, 1}},
      {0, 0, {1, 1, 1}},
      {0, 360, {1, 1, 1}},
      {0, 405, {0.2, 0.5, 0.8}},  // the window comes round every turn
      {5, 135, {0.1, 0.3, 0.9}},  // colour 1, window 1: x = 135 - 90
      {12, 45, {1, 1, 1}},        // colour 3 lies past the 40-byte table
      {-1, 45, {1, 1, 1}},        // window -1
      {-4, 45, {1, 1, 1}},        // colour -1
  };
  for (size_t c = 0; c < sizeof cases / sizeof cases[0]; c++) {
    CASE("case", static_cast<int32_t>(c));
    STAGE_WORK* w = one(0x02, static_cast<uint8_t>(cases[c].selector), 1);
    // The extra 5 puts a tenth of the clock halfway between two whole numbers, 15.5 for turn 15,
    // so rounding cannot tip the integer part.
    put_clock(stage_f32(10 * cases[c].turn + 5));
    st03_02_move(wk(w));
    EXPECT_EQ(w->draw_flags, 0x40Fu);
    for (int32_t k = 0; k < 3; k++) EXPECT_TRUE(near(w->colour[k], cases[c].factor[k]));
  }
  STAGE_WORK* w = one(0x02, 0, 1);
  // A NaN clock must still end in a defined colour, here the untinted 1.0.
  put_clock(NAN);
  st03_02_move(wk(w));  // L = 360: x = 0
  for (int32_t k = 0; k < 3; k++) EXPECT_EQ(w->colour[k], 1.0f);
}

TEST(st03, kind3_turns_backward_once_a_cycle) {
  STAGE_WORK* w = one(0x03, 0, 1);
  // Half of the 21,600 cycle gives half a turn, with a minus sign for the direction.
  put_clock(10800.0f);
  st03_03_move(wk(w));
  EXPECT_EQ(w->draw_flags, 0x0Du);
  EXPECT_TRUE(fabsf(w->ang[1] + 180.0f) < 0.001f);
}

TEST(st03, picture_loops_step_at_the_clock_speed) {
  // Kind 5 adds an entry of this table to its base model. Steps of 2 tell it apart from kind 4,
  // which adds the picture number itself.
  const int8_t offsets[6] = {0, 2, 4, 6, 8, 10};
  memcpy(st03_s010_chr, offsets, sizeof offsets);
  // A picture lasts 14 less the speed in frames. Speed 13 leaves one frame; 20 would leave -6 and
  // must act like one frame.
  struct {
    uint8_t kind, pictures;
    int16_t speed;
    int32_t models[7];
  } cases[] = {
      {0x04, 3, 13, {11, 12, 10, 11, 12, 10, 11}},  // a picture every frame
      {0x04, 3, 20, {11, 12, 10, 11, 12, 10, 11}},
      {0x04, 0, 13, {10, 10, 10, 10, 10, 10, 10}},  // no pictures to count: picture 0
      {0x04, static_cast<uint8_t>(-2), 13, {10, 10, 10, 10, 10, 10, 10}},
      {0x05, 0, 13, {12, 14, 16, 18, 20, 10, 12}},
  };
  for (size_t c = 0; c < sizeof cases / sizeof cases[0]; c++) {
    CASE("case", static_cast<int32_t>(c));
    STAGE_WORK* w = one(cases[c].kind, cases[c].pictures, 10);
    put_speed(cases[c].speed);
    for (int32_t f = 0; f < 7; f++) {
      // Calls the routine alone, so the speed set above is not replaced by the clock object's
      // table.
      cases[c].kind == 0x04 ? st03_04_move(wk(w)) : st03_05_move(wk(w));
      EXPECT_EQ(w->model_no, cases[c].models[f]);
    }
  }
  STAGE_WORK* w = one(0x04, 3, 10);
  put_speed(4);
  int32_t changes = 0;
  for (int32_t f = 1; f <= 30; f++) {
    const uint16_t before = w->model_no;
    st03_04_move(wk(w));
    changes += w->model_no != before;
    if (w->model_no != before) EXPECT_EQ(f % 10, 0);  // every 14 - 4 frames
  }
  // 30 frames at 10 a picture.
  EXPECT_EQ(changes, 3);
}

TEST(st03, kind6_hides_or_tints_under_supers) {
  // A set ko_hold hides the object whatever else holds. Otherwise finish 2 together with a flash
  // on either player tints it, unless the flashing player's face_variant asks for the stage to be
  // hidden.
  struct {
    int16_t ko_hold;
    uint8_t finish, flash0, flash1, hides1;
    uint8_t shown;
    uint32_t flags;
    float green;
    bool steps;
  } cases[] = {
      {0, 0, 0, 0, 0, 1, 0x1, 0.5f, true},
      {1, 0, 0, 0, 0, 0, 0x0, 0.5f, false},  // a full-screen super
      {1, 2, 1, 0, 0, 0, 0x0, 0.5f, false},
      {0, 2, 1, 0, 0, 1, 0x401, 0.0f, false},  // a finishing super: tinted, held
      {0, 2, 0, 1, 1, 0, 0x0, 0.5f, false},    // this super hides the stage
      {0, 2, 1, 1, 1, 0, 0x0, 0.5f, false},
      {0, 2, 0, 0, 1, 1, 0x1, 0.5f, true},     // no super on screen
      {0, 0, 1, 0, 0, 1, 0x1, 0.5f, true},     // a super without a finishing blow
  };
  for (size_t c = 0; c < sizeof cases / sizeof cases[0]; c++) {
    CASE("case", static_cast<int32_t>(c));
    STAGE_WORK* w = one(0x06, 4, 10);
    // Speed 13 moves the picture on each frame, so a model still at 10 proves that the animation
    // was held.
    put_speed(13);
    sys_work()->ko_hold = cases[c].ko_hold;
    sys_work()->finish_kind = cases[c].finish;
    player_work[0].cc_flash = cases[c].flash0;
    player_work[1].cc_flash = cases[c].flash1;
    player_work[1].face_variant = static_cast<int8_t>(cases[c].hides1);
    w->draw_flags = 0;
    // A value the routine does not write itself: 0.5 afterwards means that the colour was left
    // alone, 0 that the tint was set.
    w->colour[1] = 0.5f;
    Work_move(work_list_stage);
    EXPECT_EQ(w->shown, cases[c].shown);
    EXPECT_EQ(w->draw_flags, cases[c].flags);
    EXPECT_EQ(w->colour[1], cases[c].green);
    // With green at 0, red and blue add up to 2, which is a full magenta.
    if (cases[c].flags == 0x401u) EXPECT_EQ(w->colour[0] + w->colour[2], 2.0f);
    EXPECT_EQ(w->model_no, cases[c].steps ? 11 : 10);
  }
}
