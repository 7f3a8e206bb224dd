// The demo camera: the roll and view-angle rules, the stepping rule on small tracks (between
// keys, on a key, two keys in one frame, before key 0, at the last key), the tenfold views and
// copies of the scenes' sections, the catch-up of scene 3, scene 5's swing, loop and shake, and
// the types that do nothing.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/demos/attract/attract_camera.h"
#include "game/demos/attract/key_walk.h"
#include "game/graphics/camera.h"
#include "tests/module/demos/attract/attract_fixture.h"
#include "tests/module/framework/module_test.h"

using flow_test::hole_calls;

namespace {

CAMERA_REC* view(int32_t n) { return reinterpret_cast<CAMERA_REC*>(cam_w) + n; }
uint8_t& key_byte(uint32_t n) { return sys_bytes()[n]; }
bool near(float a, float b, float tol) { return a > b - tol && a < b + tol; }
float roll_degrees(int32_t n) {
  float f;
  memcpy(&f, view(n)->data40, 4);
  return f;
}

// A track of `count` keys: key i at time times[i], eye (i x 10, i x 20, i x 30) and target
// (i, 2i, 3i), the rest of the tables zero.
void fill(uint32_t* t, uint32_t t_cells, float* eyes, uint32_t eye_floats, float* targets, uint32_t target_floats,
          const uint32_t* times, uint32_t count) {
  memset(t, 0, 4 * t_cells);
  memset(eyes, 0, 4 * eye_floats);
  memset(targets, 0, 4 * target_floats);
  for (uint32_t i = 0; i < count; i++) {
    t[i] = times[i];
    for (uint32_t j = 0; j < 3; j++) {
      eyes[3 * i + j] = static_cast<float>(10 * (j + 1) * i);
      targets[3 * i + j] = static_cast<float>((j + 1) * i);
    }
  }
}
#define FILL(T, P, Q, TIMES, N)                                                                              \
  fill(T, port_data_size_##T / 4, P, port_data_size_##P / 4, Q, port_data_size_##Q / 4, TIMES, N)

const uint32_t times[4] = {0, 1000000, 2000000, 3000000};

void run(int32_t type, uint32_t clock) {
  ck_sec = clock;
  ad_cam_set(type);
}

void expect_eye(int32_t n, float x, float y, float z) {
  EXPECT_EQ(view(n)->eye[0], x);
  EXPECT_EQ(view(n)->eye[1], y);
  EXPECT_EQ(view(n)->eye[2], z);
}

}  // namespace

TEST(attract_camera, roll_and_view_angle_rules) {
  struct roll_row {
    float degrees;
    uint16_t units;
  };
  static const roll_row rolls[] = {{10.0f, 1820}, {90.0f, 16384}, {-90.0f, 0xC001}, {0.0f, 0}};
  for (uint32_t i = 0; i < 4; i++) {
    CASE("roll", i);
    EXPECT_EQ(ad_cam_roll16(rolls[i].degrees), rolls[i].units);
  }
  struct angle_row {
    uint32_t bits;
    float degrees;
  };
  static const angle_row angles[] = {{0x3EF5BE0Bu, 42.65f}, {0x3F060A92u, 46.83f}, {0x3F9C61ABu, 128.23f}};
  for (uint32_t i = 0; i < 3; i++) {
    CASE("angle", i);
    float h;
    memcpy(&h, &angles[i].bits, 4);
    EXPECT_TRUE(near(ad_cam_view_angle(h), angles[i].degrees, 0.01f));
  }
}

TEST(attract_camera, types_past_11_change_nothing) {
  attract_test::fresh_cycle();
  camera_init(0);
  for (uint32_t i = 3; i <= 5; i++) key_byte(i) = static_cast<uint8_t>(i);
  uint8_t before[256];
  memcpy(before, cam_w, sizeof before);
  static const int32_t ignored[] = {12, -1, 0x7FFFFFFF};
  for (int32_t t : ignored) run(t, 5000000);
  EXPECT_EQ(memcmp(before, cam_w, sizeof before), 0);
  for (uint32_t i = 3; i <= 5; i++) EXPECT_EQ(key_byte(i), i);
  attract_test::release_cycle();
}

TEST(attract_camera, scene0_tracks_step_between_and_onto_keys) {
  attract_test::fresh_cycle();
  camera_init(0);
  FILL(ad_demo_cam_time, ad_cam_pos, ad_cam_tar, times, 4);
  FILL(ad_demo_cam_time2, ad_cam_pos2, ad_cam_tar2, times, 4);
  FILL(ad_demo_cam_time3, ad_cam_pos3, ad_cam_tar3, times, 4);
  run(0, 0);
  expect_eye(0, 0.0f, 0.0f, 0.0f);
  EXPECT_TRUE(near(view(0)->fovy, 46.83f, 0.01f));
  EXPECT_TRUE(near(view(3)->fovy, 42.65f, 0.01f));
  run(1, 0);  // key 0 reached: taken, the key bytes move on
  EXPECT_EQ(key_byte(3), 1);
  EXPECT_EQ(key_byte(4), 1);
  EXPECT_EQ(key_byte(5), 1);
  run(1, 500000);
  expect_eye(0, 50.0f, 100.0f, 150.0f);  // tenfold
  expect_eye(1, 50.0f, 100.0f, 150.0f);  // the copy of view 0
  expect_eye(3, 5.0f, 10.0f, 15.0f);     // unscaled
  expect_eye(2, 50.0f, 100.0f, 150.0f);
  EXPECT_EQ(view(0)->target[2], 15.0f);
  EXPECT_EQ(key_byte(3), 1);
  run(1, 1000000);  // the clock equal to T[1]: key 1 itself
  expect_eye(3, 10.0f, 20.0f, 30.0f);
  EXPECT_EQ(key_byte(4), 2);
  run(1, 3100000);  // keys 2 and 3 both passed: one a frame
  expect_eye(3, 20.0f, 40.0f, 60.0f);
  EXPECT_EQ(key_byte(4), 3);
  run(1, 3100000);
  expect_eye(3, 30.0f, 60.0f, 90.0f);
  EXPECT_EQ(key_byte(4), 4);
  attract_test::release_cycle();
}

TEST(attract_camera, before_key_0_and_past_the_last_key_the_view_takes_a_key) {
  attract_test::fresh_cycle();
  camera_init(0);
  static const uint32_t late[4] = {2000000, 3000000, 4000000, 5000000};
  FILL(ad_demo_cam_time11, ad_cam_pos11, ad_cam_tar11, late, 4);
  // Every key of the span: the eye table's 28 floats hold 9 keys.
  for (uint32_t i = 4; i < 12; i++) ad_demo_cam_time11[i] = 6000000 + i;
  for (uint32_t i = 0; i < 27; i++) ad_cam_pos11[i] = static_cast<float>(i);
  run(2, 0);
  run(3, 1000000);  // key byte 0, the clock below T[0]
  EXPECT_EQ(key_byte(4), 0);
  expect_eye(1, 0.0f, 1.0f, 2.0f);
  key_byte(4) = 8;
  run(3, 9000000);
  EXPECT_EQ(key_byte(4), 8);  // held at the last key
  expect_eye(1, 24.0f, 25.0f, 26.0f);
  key_byte(4) = 100;  // a byte past the tables reads their last key
  run(3, 9000000);
  EXPECT_EQ(key_byte(4), 100);
  expect_eye(1, 24.0f, 25.0f, 26.0f);
  attract_test::release_cycle();
}

TEST(attract_camera, scene1_and_2_sections_roll_and_scale_their_views) {
  attract_test::fresh_cycle();
  camera_init(0);
  FILL(ad_demo_cam_time10, ad_cam_pos10, ad_cam_tar10, times, 4);
  FILL(ad_demo_cam_time11, ad_cam_pos11, ad_cam_tar11, times, 4);
  memset(ad_cam_rol10, 0, sizeof ad_cam_rol10);
  ad_cam_rol10[0] = 90.0f;
  ad_cam_rol10[1] = -90.0f;
  run(2, 0);
  EXPECT_EQ(view(1)->roll, 1820);
  EXPECT_TRUE(near(view(1)->fovy, 128.23f, 0.01f));
  EXPECT_TRUE(near(view(0)->fovy, 42.65f, 0.01f));
  EXPECT_EQ(view(0)->roll, 0);
  run(3, 0);  // the first run frame converts view 0's roll
  EXPECT_EQ(roll_degrees(0), 90.0f);
  EXPECT_EQ(view(0)->roll, 16384);
  EXPECT_EQ(view(1)->roll, 1820);
  run(3, 500000);  // halfway: the roll interpolated, the eye tenfold, view 1 unscaled
  EXPECT_TRUE(near(roll_degrees(0), 0.0f, 0.001f));
  EXPECT_EQ(view(0)->roll, 0);
  expect_eye(0, 50.0f, 100.0f, 150.0f);
  expect_eye(1, 5.0f, 10.0f, 15.0f);
  run(3, 1000000);
  EXPECT_EQ(view(0)->roll, 0xC001);

  camera_init(0);
  FILL(ad_demo_cam_time20, ad_cam_pos20, ad_cam_tar20, times, 4);
  FILL(ad_demo_cam_time21, ad_cam_pos21, ad_cam_tar21, times, 4);
  memset(ad_cam_rol20, 0, sizeof ad_cam_rol20);
  memset(ad_cam_rol21, 0, sizeof ad_cam_rol21);
  ad_cam_rol21[0] = 10.0f;
  key_byte(5) = 7;
  run(4, 0);
  EXPECT_EQ(key_byte(3), 0);
  EXPECT_EQ(key_byte(5), 7);  // not the scene's
  EXPECT_TRUE(near(view(1)->fovy, 42.65f, 0.01f));
  EXPECT_EQ(view(1)->roll, 0);
  run(5, 0);
  EXPECT_EQ(view(1)->roll, 1820);
  expect_eye(1, 0.0f, 0.0f, 0.0f);
  run(5, 250000);
  expect_eye(0, 25.0f, 50.0f, 75.0f);
  expect_eye(1, 2.5f, 5.0f, 7.5f);
  EXPECT_TRUE(near(roll_degrees(1), 7.5f, 0.001f));
  attract_test::release_cycle();
}

TEST(attract_camera, scene3_tracks_catch_up_to_the_last_key_passed) {
  attract_test::fresh_cycle();
  camera_init(0);
  static const uint32_t five[5] = {0, 1000000, 2000000, 3000000, 4000000};
  FILL(ad_demo_cam_time30, ad_cam_pos30, ad_cam_tar30, five, 5);
  FILL(ad_demo_cam_time31, ad_cam_pos31, ad_cam_tar31, five, 3);
  FILL(ad_demo_cam_time32, ad_cam_pos32, ad_cam_tar32, five, 5);
  memset(ad_cam_rol31, 0, sizeof ad_cam_rol31);
  ad_cam_rol31[1] = 90.0f;
  ad_cam_pos30[0] = 1.5f;
  key_byte(3) = key_byte(4) = key_byte(5) = 9;
  run(6, 0);
  EXPECT_EQ(view(0)->eye[0], 15.0f);  // tenfold from the set-up on
  EXPECT_EQ(view(1)->eye[0], 0.0f);
  for (int32_t v = 0; v < 3; v++) EXPECT_TRUE(near(view(v)->fovy, 42.65f, 0.01f));
  for (uint32_t i = 3; i <= 5; i++) EXPECT_EQ(key_byte(i), 0);
  run(7, 0);
  EXPECT_EQ(key_byte(3), 1);
  run(7, 2500000);  // keys 1 and 2 passed in one frame: the view stands on key 2
  EXPECT_EQ(key_byte(3), 3);
  expect_eye(0, 200.0f, 400.0f, 600.0f);
  expect_eye(2, 20.0f, 40.0f, 60.0f);
  EXPECT_EQ(key_byte(5), 3);
  // Track B's tables hold three keys: it holds at the last, its roll converted every frame.
  expect_eye(1, 20.0f, 40.0f, 60.0f);
  EXPECT_EQ(key_byte(4), 2);
  run(7, 2500000);  // the next frame interpolates from key 2
  expect_eye(0, 250.0f, 500.0f, 750.0f);
  expect_eye(2, 25.0f, 50.0f, 75.0f);
  run(7, 500000 + 3000000);
  EXPECT_EQ(key_byte(3), 4);
  ad_cam_rol31[1] = 0.0f;
  ad_cam_rol31[2] = 90.0f;
  key_byte(4) = 2;
  run(7, 1500000);  // halfway from key 1's 0 degrees to key 2's 90
  EXPECT_TRUE(near(roll_degrees(1), 45.0f, 0.001f));
  EXPECT_EQ(view(1)->roll, 8192);
  EXPECT_EQ(view(0)->roll, 0);
  attract_test::release_cycle();
}

TEST(attract_camera, scene4_track_takes_one_key_a_frame_and_view_1_copies_it) {
  attract_test::fresh_cycle();
  camera_init(0);
  static const uint32_t five[5] = {0, 1000000, 2000000, 3000000, 4000000};
  FILL(ad_demo_cam_time40, ad_cam_pos40, ad_cam_tar40, five, 5);
  memset(ad_cam_rol40, 0, sizeof ad_cam_rol40);
  ad_cam_rol40[2] = 90.0f;
  key_byte(5) = 7;
  run(8, 0);
  EXPECT_EQ(key_byte(5), 7);
  EXPECT_TRUE(near(view(1)->fovy, 42.65f, 0.01f));
  view(1)->fovy = 50.0f;  // its own angle stays through the run
  run(9, 0);
  run(9, 2500000);  // key 1 only, although key 2 has passed too
  EXPECT_EQ(key_byte(3), 2);
  expect_eye(0, 100.0f, 200.0f, 300.0f);
  run(9, 2500000);
  EXPECT_EQ(key_byte(3), 3);
  expect_eye(0, 200.0f, 400.0f, 600.0f);
  EXPECT_EQ(view(0)->roll, 16384);
  expect_eye(1, 200.0f, 400.0f, 600.0f);
  EXPECT_EQ(view(1)->target[2], 60.0f);
  EXPECT_EQ(view(1)->roll, 16384);
  EXPECT_EQ(view(1)->fovy, 50.0f);
  attract_test::release_cycle();
}

TEST(attract_camera, scene5_swings_view_0_and_shakes_view_1) {
  attract_test::fresh_cycle();
  camera_init(0);
  memset(ad_cam_pos50, 0, sizeof ad_cam_pos50);
  memset(ad_cam_tar50, 0, sizeof ad_cam_tar50);
  ad_set3(ad_cam_pos50, 1.0f, 2.0f, 3.0f);
  ad_set3(ad_cam_tar50, 4.0f, 5.0f, 6.0f);
  static const int32_t loop[4] = {2, 4, 5, 9999};
  memcpy(ad_demo_cam_time50, loop, sizeof loop);
  static const int32_t shake[5] = {1, 3, 5, 20, 9999};
  memset(ad_demo_cam_shake_time50, 0, sizeof ad_demo_cam_shake_time50);
  memcpy(ad_demo_cam_shake_time50, shake, sizeof shake);
  memset(ad_cam_shake_pos50, 0, sizeof ad_cam_shake_pos50);
  static const float ys[5] = {0.0f, 2.0f, 0.0f, 4.0f, 4.0f};
  for (uint32_t i = 0; i < 5; i++) ad_cam_shake_pos50[3 * i + 1] = ys[i];
  view(0)->scene[0] = 359.7f;
  run(10, 0);
  expect_eye(0, 10.0f, 20.0f, 30.0f);
  EXPECT_EQ(view(0)->target[2], 60.0f);
  expect_eye(1, 0.0f, 0.0f, 1.0f);
  EXPECT_TRUE(near(view(1)->fovy, 73.74f, 0.01f));
  EXPECT_TRUE(near(view(0)->fovy, 42.65f, 0.01f));
  EXPECT_EQ(view(0)->scene[0], 359.7f);  // the swing goes on from where the reset left it
  run(11, 0);
  EXPECT_TRUE(near(view(0)->scene[0], 0.3f, 0.001f));
  EXPECT_TRUE(near(view(0)->eye[1], 11100.0f, 0.5f));
  expect_eye(0, 10.0f, view(0)->eye[1], 30.0f);
  // Counter 1: the shake key moves to 1 and the offset is key 0's.
  EXPECT_EQ(key_byte(4), 1);
  EXPECT_EQ(view(1)->eye[1], 0.0f);
  run(11, 0);  // counter 2: halfway from key 0 (frame 1) to key 1 (frame 3)
  EXPECT_EQ(key_byte(3), 1);
  EXPECT_EQ(view(1)->eye[1], 1.0f);
  run(11, 0);  // counter 3: key 1 reached, 2.0 more
  EXPECT_EQ(key_byte(4), 2);
  EXPECT_EQ(view(1)->eye[1], 3.0f);
  EXPECT_EQ(view(1)->target[1], 3.0f);
  run(11, 0);  // counter 4: loop key 2 reached; 2 + (4 - 3) x (-2 / 2) more
  EXPECT_EQ(key_byte(3), 2);
  EXPECT_EQ(view(1)->eye[1], 4.0f);
  run(11, 0);  // counter 5: the loop's marker: counter and key back to 1, the shake key stays
  EXPECT_EQ(key_byte(3), 1);
  EXPECT_EQ(key_byte(4), 2);
  // The offset then uses counter 1, below key 1's frame 3: 2 + (1 - 3) x (-2 / 2) = 4 more.
  EXPECT_EQ(view(1)->eye[1], 8.0f);
  run(11, 0);
  EXPECT_EQ(view(1)->eye[1], 11.0f);
  float before = 0.0f;
  // With the shake key on its marker the view stays.
  key_byte(4) = 4;
  before = view(1)->eye[1];
  for (int32_t i = 0; i < 3; i++) run(11, 0);
  EXPECT_EQ(view(1)->eye[1], before);
  attract_test::release_cycle();
}

TEST(attract_camera, scene5_lists_without_markers_stay_inside_their_tables) {
  attract_test::fresh_cycle();
  camera_init(0);
  for (int32_t& t : ad_demo_cam_time50) t = 1;
  for (int32_t& t : ad_demo_cam_shake_time50) t = 1;
  memset(ad_cam_shake_pos50, 0, sizeof ad_cam_shake_pos50);
  run(10, 0);
  uint32_t loop_holes = hole_calls("ad_demo_cam_time50");
  uint32_t shake_holes = hole_calls("ad_cam_shake_pos50");
  for (int32_t i = 0; i < 40; i++) run(11, 0);
  EXPECT_TRUE(static_cast<int8_t>(key_byte(3)) >= 1 && key_byte(3) < 28);
  EXPECT_EQ(key_byte(4), 11);  // the last of the 12 offsets
  EXPECT_TRUE(hole_calls("ad_demo_cam_time50") > loop_holes);
  EXPECT_TRUE(hole_calls("ad_cam_shake_pos50") > shake_holes);
  attract_test::release_cycle();
}
