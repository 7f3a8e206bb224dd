// The boss demo's scene dm23: set entries appended in order, alpha turned on by colour index 0,
// objects living only in the move step, long tracks, the camera path with its shake (sample
// choice, the three modes, jumps, a stray negative duration) and the message colours.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "port/runtime/call_by_name.h"
#include "tests/module/demos/scenes/boss_scene_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace boss_scene_test;

namespace {

uint8_t sets[2][5][8];
CUT_FRAME track[2][132];
CUT_CAMERA cameras[6];
CUT_MESSAGE script[6];
const int8_t shake_x[8] = {5, -10, 20, -30, 40, -50, 60, -70};
const int8_t shake_y[8] = {1, 2, 3, 4, 5, 6, 7, 8};

void frame(CUT_FRAME* f, int16_t d, int8_t pos, int8_t scl, int8_t ang, int8_t col, uint8_t jump, uint8_t shown) {
  *f = {d, pos, scl, ang, col, jump, shown};
}

void entry(uint32_t list, uint32_t k, int8_t model, uint8_t track_no, uint8_t choice, uint8_t routine, uint8_t param) {
  const uint8_t e[8] = {static_cast<uint8_t>(model), track_no, 0, choice, routine, param, 0, 0};
  memcpy(sets[list][k], e, 8);
}

void camera(uint32_t i, int16_t d, int8_t eye, int8_t tar, uint8_t jump, int8_t mode) {
  cameras[i] = {d, eye, tar, 0, jump, static_cast<uint8_t>(mode), -1};
}

SYSTEM_WORK* fresh_dm23() {
  SYSTEM_WORK* s = fresh_boss_scene();
  memset(sets, 0xFF, sizeof sets);
  memset(dm23_set_tbl, 0, sizeof dm23_set_tbl);
  dm23_set_tbl[0] = port_addr(sets[0]);
  dm23_set_tbl[2] = port_addr(sets[1]);
  const uint8_t lists[4] = {3, 5, 6, 3};
  memcpy(anon_208_003F01A8, lists, 4);
  dm23_tbl[0] = port_addr(track[0]);
  dm23_tbl[1] = port_addr(track[1]);
  for (uint32_t i = 0; i < 33; i++) point(dm23_pos_tbl, i, 10.0f * i, 1.0f + i, -2.0f * i);
  for (uint32_t i = 0; i < 4; i++) {
    point(dm23_scl_tbl, i, 1.0f + i, 2.0f + i, 3.0f);
    point(dm23_ang_tbl, i, 15.0f * i, 0.0f, 90.0f - i);
  }
  for (uint32_t i = 0; i < 15; i++) colour(dm23_fad_tbl, i, 1.0f - 0.0625f * i, 0.1f * i, 0.5f, 0.25f);
  frame(&track[0][0], 2, 0, 0, 0, 0, 1, 1);
  frame(&track[0][1], 2, 1, 1, 1, 2, 0, 1);
  frame(&track[0][2], 3, 2, 1, 1, 0, 0, 0);
  frame(&track[0][3], 2, 2, 1, 1, 1, 0, 1);
  frame(&track[0][4], -1, 0, 0, 0, 0, 0, 0);
  memset(dm23_cam_tbl, 0, sizeof dm23_cam_tbl);
  dm23_cam_tbl[0] = port_addr(cameras);
  point(dm23_campos_tbl, 0, 0.0f, 50.0f, -400.0f);
  point(dm23_campos_tbl, 1, 80.0f, 60.0f, -300.0f);
  memset(dm23_camtar_tbl, 0, sizeof dm23_camtar_tbl);
  memcpy(anon_144_003F0198, shake_x, 8);
  memcpy(anon_145_003F01A0, shake_y, 8);
  memset(dm23_mes_tbl, 0, sizeof dm23_mes_tbl);
  dm23_mes_tbl[0] = port_addr(script);
  scene_words()->w10 = 0;
  scene_step_byte() = 2;
  return s;
}

float sample(const int8_t* s, int32_t n) { return ps2_float_mul(static_cast<float>(s[n]), 0.01f); }

// The offset a constant shake gives between samples i and i + 1 at the step.
float offset(const int8_t* s, int32_t i, int32_t step) { return cut_path(sample(s, i), sample(s, i + 1), 4, step); }

// Camera record 1 at timer t: the target after the camera step (its path point is 0).
void camera_at(int16_t t) {
  scene_words()->w16 = 1;
  scene_words()->w12 = t;
  dm23_cam_move();
}

}  // namespace

TEST(dm23, set_entries_append_in_order_and_start_from_the_first_record) {
  fresh_dm23();
  entry(0, 0, 4, 0, 0, 1, 7);
  entry(0, 1, 5, 0, 2, 2, 8);
  entry(0, 2, 6, 1, 3, 3, 9);
  frame(&track[1][0], 9, 3, 2, 3, 4, 1, 0);
  dm23_work_set();
  WORK* w[4];
  ASSERT_EQ(works(3, w, 4), 2);
  EXPECT_EQ(w[0]->speed_x, 0);  // appended: the set list's order
  EXPECT_EQ(w[1]->speed_x, 2);
  WORK* b[2];
  ASSERT_EQ(works(6, b, 2), 1);
  EXPECT_EQ(b[0]->speed_x, 1);
  WORK* a = w[0];
  EXPECT_EQ(a->speed_y, 4);
  EXPECT_EQ(a->frame_no, 4);
  EXPECT_EQ(a->kind[0], 1);
  EXPECT_EQ(a->kind[3], 7);
  EXPECT_EQ(a->kind[2], 0);
  EXPECT_EQ(a->disp_flags, 0x41Fu);
  EXPECT_EQ(a->model, port_data_addr_model_work + 64);
  EXPECT_EQ(a->move, port_function_slot("dm23_work_move"));
  EXPECT_EQ(a->timer0, 2);
  EXPECT_EQ(a->shown, 1);
  WORK* c = w[1];
  EXPECT_EQ(c->timer0, 9);
  EXPECT_EQ(c->shown, 0);
  EXPECT_TRUE(memcmp(c->pos, &dm23_pos_tbl[9], 12) == 0);
  EXPECT_TRUE(memcmp(&c->scale_x, &dm23_scl_tbl[6], 12) == 0);
  EXPECT_TRUE(memcmp(c->angle, &dm23_ang_tbl[9], 12) == 0);
  EXPECT_TRUE(memcmp(&c->alpha, &dm23_fad_tbl[16], 16) == 0);
  // The other variant's list.
  fresh_dm23();
  entry(1, 0, 2, 0, 1, 0, 0);
  scene_words()->w10 = 2;
  dm23_work_set();
  ASSERT_EQ(works(5, w, 4), 1);
  EXPECT_EQ(w[0]->speed_y, 2);
  release_boss_scene();
}

TEST(dm23, colour_index_zero_turns_alpha_on_as_its_record_starts) {
  fresh_dm23();
  entry(0, 0, 0, 0, 0, 0, 0);
  dm23_work_set();
  WORK* w[1];
  ASSERT_EQ(works(3, w, 1), 1);
  WORK* o = w[0];
  EXPECT_EQ(o->disp_flags, 0x41Fu);  // the first record never does
  dm23_work_mov(o);
  dm23_work_mov(o);  // record 1 (colour 2)
  EXPECT_EQ(o->kind[2], 1);
  EXPECT_EQ(o->disp_flags, 0x41Fu);
  dm23_work_mov(o);  // every colour value moves, elapsed 1 of 2
  EXPECT_EQ(ps2_float_bits(o->rgb[0]), ps2_float_bits(cut_path(0.0f, 0.2f, 2, 1)));
  EXPECT_EQ(ps2_float_bits(o->alpha), ps2_float_bits(cut_path(1.0f, 0.875f, 2, 1)));
  EXPECT_EQ(ps2_float_bits(o->angle[0]), ps2_float_bits(cut_path(0.0f, 15.0f, 2, 1)));
  dm23_work_mov(o);  // record 2 (colour 0): alpha on, shown flag of the record
  EXPECT_EQ(o->kind[2], 2);
  EXPECT_EQ(o->disp_flags, 0x43Fu);
  EXPECT_EQ(o->shown, 0);
  for (int32_t f = 0; f < 3; f++) dm23_work_mov(o);  // record 3 (colour 1): alpha stays on
  EXPECT_EQ(o->kind[2], 3);
  EXPECT_EQ(o->disp_flags, 0x43Fu);
  EXPECT_EQ(o->shown, 1);
  dm23_work_mov(o);
  dm23_work_mov(o);  // the track's end: erased at once
  EXPECT_EQ(works(3, w, 1), 0);
  EXPECT_EQ(o->shown, 0);
  release_boss_scene();
}

TEST(dm23, objects_live_only_in_the_move_step) {
  const uint8_t steps[] = {0, 1, 3};
  int32_t i = 0;
  for (uint8_t step : steps) {
    CASE("step", i++);
    fresh_dm23();
    entry(0, 0, 0, 0, 0, 0, 0);
    dm23_work_set();
    WORK* w[1];
    ASSERT_EQ(works(3, w, 1), 1);
    scene_step_byte() = step;
    dm23_work_mov(w[0]);
    EXPECT_EQ(w[0]->shown, 0);
    EXPECT_EQ(works(3, w, 1), 0);
  }
  // A bad index erases the object too, with one hole.
  fresh_dm23();
  entry(0, 0, 0, 0, 0, 0, 0);
  frame(&track[0][1], 2, 40, 1, 1, 2, 0, 1);
  dm23_work_set();
  WORK* w[1];
  works(3, w, 1);
  uint32_t holes = flow_test::hole_calls("dm23_pos_tbl");
  dm23_work_mov(w[0]);
  dm23_work_mov(w[0]);
  EXPECT_EQ(works(3, w, 1), 0);
  EXPECT_EQ(flow_test::hole_calls("dm23_pos_tbl"), holes + 1);
  release_boss_scene();
}

TEST(dm23, a_track_longer_than_its_index_holds_its_last_record) {
  fresh_dm23();
  entry(0, 0, 0, 1, 0, 0, 0);
  for (int32_t i = 0; i < 132; i++) frame(&track[1][i], 1, static_cast<int8_t>(i % 30), 0, 0, 1, 1, 1);
  dm23_work_set();
  WORK* w[1];
  ASSERT_EQ(works(3, w, 1), 1);
  WORK* o = w[0];
  for (int32_t f = 0; f < 127; f++) dm23_work_mov(o);
  EXPECT_EQ(o->kind[2], 127);
  for (int32_t f = 0; f < 10; f++) dm23_work_mov(o);
  EXPECT_EQ(works(3, w, 1), 1);
  EXPECT_EQ(static_cast<int8_t>(o->kind[2]), 127);
  EXPECT_EQ(o->shown, 1);
  EXPECT_TRUE(memcmp(o->pos, &dm23_pos_tbl[3 * (127 % 30)], 12) == 0);
  release_boss_scene();
}

TEST(dm23, the_shake_walks_its_samples_by_the_camera_timer) {
  struct row {
    int8_t mode;
    int16_t timer;
    int32_t sample;  // the segment's first sample, -1 for no shake
    int32_t step;
  };
  const row rows[] = {
      {1, 28, 6, 4}, {1, 27, 0, 1}, {1, 26, 0, 2}, {1, 24, 0, 4}, {1, 23, 1, 1}, {1, 4, 5, 4},
      {1, 3, 6, 1},  {1, 56, 6, 4},                          // the loop repeats every 28 frames
      {static_cast<int8_t>(0x80), 27, 0, 1},               // bit 7 set reads as a constant shake
      {0, 27, -1, 0},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("timer", i++);
    fresh_dm23();
    camera(0, 10, 0, 0, 1, 0);
    camera(1, 60, 0, 0, 0, r.mode);
    camera_at(r.timer);
    if (r.sample < 0) {
      EXPECT_EQ(cam(0)->target[0], 0.0f);
      EXPECT_EQ(cam(0)->target[1], 0.0f);
      continue;
    }
    EXPECT_EQ(ps2_float_bits(cam(0)->target[0]), ps2_float_bits(offset(shake_x, r.sample, r.step)));
    EXPECT_EQ(ps2_float_bits(cam(0)->target[1]), ps2_float_bits(offset(shake_y, r.sample, r.step)));
    EXPECT_EQ(cam(0)->target[2], 0.0f);
  }
  release_boss_scene();
}

TEST(dm23, the_three_shake_modes_over_a_record) {
  fresh_dm23();
  camera(0, 10, 0, 0, 1, 1);
  camera(1, 175, 0, 0, 0, 1);
  // Mode 1 repeats without decay.
  for (int16_t t = 1; t <= 28; t++) {
    CASE("constant", t);
    camera_at(t);
    float x = cam(0)->target[0], y = cam(0)->target[1];
    camera_at(static_cast<int16_t>(t + 28 * 5));
    EXPECT_EQ(cam(0)->target[0], x);
    EXPECT_EQ(cam(0)->target[1], y);
  }
  // Mode 2 starts at full amplitude at 175 and dies away toward the record's end.
  cameras[1].b6 = 2;
  camera_at(175);
  float full = offset(shake_x, 6 - (175 / 4) % 7, 4 - 175 % 4);
  EXPECT_TRUE(fabsf(cam(0)->target[0] - full) < 1e-6f);
  camera_at(88);
  float middle = offset(shake_x, 6 - (88 / 4) % 7, 4) * sinf(88.0f / 1.9444444f * 3.1415927f / 180.0f);
  EXPECT_TRUE(fabsf(cam(0)->target[0] - middle) < 1e-5f);
  for (int16_t t = 1; t <= 3; t++) {
    CASE("decayed", t);
    camera_at(t);
    EXPECT_TRUE(fabsf(cam(0)->target[0]) < 0.02f * 0.7f);
    EXPECT_TRUE(fabsf(cam(0)->target[0]) > 0.0f);
  }
  // Mode 0 leaves the target on its path, which moves every frame.
  point(dm23_camtar_tbl, 1, 30.0f, 12.0f, -6.0f);
  camera(1, 40, 0, 1, 0, 0);
  camera_at(30);
  float want[3], from[3] = {0, 0, 0};
  cut_path3(want, from, &dm23_camtar_tbl[3], 40, 10);
  EXPECT_TRUE(same_bits(cam(0)->target, want, 3));
  release_boss_scene();
}

TEST(dm23, camera_jumps_never_shake_and_the_path_keeps_bad_indices_out) {
  fresh_dm23();
  point(dm23_camtar_tbl, 0, 1.0f, 2.0f, 3.0f);
  point(dm23_camtar_tbl, 1, 4.0f, 5.0f, 6.0f);
  camera(0, 10, 1, 1, 0, 1);  // a first record without the jump flag counts as a jump
  camera(1, 60, 0, 0, 1, 1);
  camera(2, 40, 1, 0, 0, 0);
  camera(3, -5, 0, 0, 0, 1);  // a stray negative duration: one frame
  camera(4, 30, 2, 0, 0, 1);  // eye 2 lies past dm23_campos_tbl
  dm23_cam_init();
  EXPECT_EQ(scene_words()->w16, 0);
  EXPECT_EQ(scene_words()->w12, 10);
  EXPECT_TRUE(memcmp(cam(0)->eye, &dm23_campos_tbl[3], 12) == 0);
  dm23_cam_move();
  EXPECT_TRUE(memcmp(cam(0)->target, &dm23_camtar_tbl[3], 12) == 0);
  camera_at(27);
  EXPECT_TRUE(memcmp(cam(0)->target, &dm23_camtar_tbl[0], 12) == 0);
  EXPECT_TRUE(memcmp(cam(0)->eye, &dm23_campos_tbl[0], 12) == 0);
  // The eye moves where its index changes; the target starts again from its path point.
  scene_words()->w16 = 2;
  scene_words()->w12 = 30;
  cam(0)->target[0] = 99.0f;
  dm23_cam_move();
  EXPECT_EQ(ps2_float_bits(cam(0)->eye[0]), ps2_float_bits(cut_path(0.0f, 80.0f, 40, 10)));
  EXPECT_EQ(cam(0)->target[0], 1.0f);
  // Timer -5 reads as a one-frame record at timer 1: elapsed 0, samples 6 and 7 at step 3.
  scene_words()->w16 = 3;
  scene_words()->w12 = -5;
  dm23_cam_move();
  EXPECT_TRUE(memcmp(cam(0)->eye, &dm23_campos_tbl[3], 12) == 0);
  EXPECT_EQ(ps2_float_bits(cam(0)->target[0]), ps2_float_bits(ps2_float_add_aligned(1.0f, offset(shake_x, 6, 3))));
  // A bad eye keeps the camera where it is, shake and all.
  uint32_t holes = flow_test::hole_calls("dm23_campos_tbl");
  float eye = cam(0)->eye[0], target = cam(0)->target[0];
  scene_words()->w16 = 4;
  scene_words()->w12 = 20;
  dm23_cam_move();
  EXPECT_EQ(cam(0)->eye[0], eye);
  EXPECT_EQ(cam(0)->target[0], target);
  EXPECT_EQ(flow_test::hole_calls("dm23_campos_tbl"), holes + 1);
  release_boss_scene();
}

TEST(dm23, messages_at_position_one_take_colour_zero) {
  fresh_dm23();
  script[0] = {3, 60, 1};
  script[1] = {2, 61, 0};
  script[2] = {2, 62, -1};
  script[3] = {1, 63, 4};
  script[4] = {-1, 64, 1};
  dm23_mes_init();
  EXPECT_EQ(scene_words()->w18, 0);
  EXPECT_EQ(scene_words()->w20, 3);
  const drawn_line want[] = {{60, 1, 0}, {60, 1, 0}, {61, 0, 3}, {61, 0, 3}, {-1, 0, 0},
                             {-1, 0, 0}, {63, 4, 3}, {-1, 0, 0}, {-1, 0, 0}};
  expect_lines(dm23_mes_move, want, "frame");
  // The variant's own script; a variant without one shows nothing.
  scene_words()->w10 = 1;
  dm23_mes_init();
  EXPECT_EQ(scene_words()->w20, -1);
  EXPECT_EQ(message_frame(dm23_mes_move).number, -1);
  release_boss_scene();
}
