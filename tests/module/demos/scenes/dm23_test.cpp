// The boss demo's scene dm23: its steps (the variant by route, music and fades, the exit's music
// after a skip), the flying and pulsing kinds, set entries appended in order, alpha turned on by colour index 0,
// objects living only in the move step, long tracks, the camera path with its shake (sample
// choice, the three modes, jumps, a stray negative duration) and the message colours.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "game/demos/endings/ending_calls.h"
#include "port/runtime/call_by_name.h"
#include "tests/module/demos/scenes/boss_scene_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace boss_scene_test;

namespace {

// Drives the dm23 functions one frame at a time against small hand-made tables and compares
// object, camera, message and event state with values worked out in the tests. The arrays below
// are shared by the tests: fresh_dm23 points the game's tables at them and writes default records,
// then a test overwrites the records it needs before calling the function under test. The scene
// words carry the state between calls: w10 is the variant, w16 and w12 the camera cut and its
// timer, w18 and w20 the message and its timer. Tests finish with release_boss_scene.
uint8_t sets[2][5][8];
CUT_FRAME track[2][132];
CUT_CAMERA cameras[6];
CUT_MESSAGE script[6];
const int8_t shake_x[8] = {5, -10, 20, -30, 40, -50, 60, -70};
const int8_t shake_y[8] = {1, 2, 3, 4, 5, 6, 7, 8};

void frame(CUT_FRAME* f, int16_t d, int8_t pos, int8_t scl, int8_t ang, int8_t col, uint8_t jump, uint8_t shown) {
  *f = {d, pos, scl, ang, col, jump, shown};
}

// Bytes 0, 1, 3, 4 and 5 carry the model, track, list choice, routine and parameter. The choice is
// not a list number: it indexes the four bytes fresh_dm23 copies in, so 0 and 3 give list 3, 1
// gives list 5 and 2 gives list 6.
void entry(uint32_t list, uint32_t k, int8_t model, uint8_t track_no, uint8_t choice, uint8_t routine, uint8_t param) {
  const uint8_t e[8] = {static_cast<uint8_t>(model), track_no, 0, choice, routine, param, 0, 0};
  memcpy(sets[list][k], e, 8);
}

// The fourth field, left 0 here, marks a fade-out cut; a test that needs one fills the record by
// hand. The mode is stored as an unsigned byte, so a negative mode keeps its bit pattern.
void camera(uint32_t i, int16_t d, int8_t eye, int8_t tar, uint8_t jump, int8_t mode) {
  cameras[i] = {d, eye, tar, 0, jump, static_cast<uint8_t>(mode), -1};
}

// Leaves the scene in step 2 as variant 0, with default tables. Call it before entry, frame or
// camera, because it wipes the set lists and rewrites track 0.
SYSTEM_WORK* fresh_dm23() {
  SYSTEM_WORK* s = fresh_boss_scene();
  // Entries left at 0xFF produce no object, so a test writes only the entries it wants and the
  // list ends after them.
  memset(sets, 0xFF, sizeof sets);
  memset(dm23_set_tbl, 0, sizeof dm23_set_tbl);
  // Only variants 0 and 2 get a set list; variant 1 stays at zero.
  dm23_set_tbl[0] = port_addr(sets[0]);
  dm23_set_tbl[2] = port_addr(sets[1]);
  const uint8_t lists[4] = {3, 5, 6, 3};
  memcpy(anon_208_003F01A8, lists, 4);
  dm23_tbl[0] = port_addr(track[0]);
  dm23_tbl[1] = port_addr(track[1]);
  // Point i is (10i, 1 + i, -2i), so a position shows which index it came from: point 4 is (40, 5,
  // -8). The last index filled is 32.
  for (uint32_t i = 0; i < 33; i++) point(dm23_pos_tbl, i, 10.0f * i, 1.0f + i, -2.0f * i);
  for (uint32_t i = 0; i < 4; i++) {
    point(dm23_scl_tbl, i, 1.0f + i, 2.0f + i, 3.0f);
    point(dm23_ang_tbl, i, 15.0f * i, 0.0f, 90.0f - i);
  }
  for (uint32_t i = 0; i < 15; i++) colour(dm23_fad_tbl, i, 1.0f - 0.0625f * i, 0.1f * i, 0.5f, 0.25f);
  // Track 0 has records of 2, 2, 3 and 2 frames with colours 0, 2, 0 and 1, closed by duration -1.
  // The colour test counts its frames from these lengths.
  frame(&track[0][0], 2, 0, 0, 0, 0, 1, 1);
  frame(&track[0][1], 2, 1, 1, 1, 2, 0, 1);
  frame(&track[0][2], 3, 2, 1, 1, 0, 0, 0);
  frame(&track[0][3], 2, 2, 1, 1, 1, 0, 1);
  frame(&track[0][4], -1, 0, 0, 0, 0, 0, 0);
  memset(dm23_cam_tbl, 0, sizeof dm23_cam_tbl);
  dm23_cam_tbl[0] = port_addr(cameras);
  point(dm23_campos_tbl, 0, 0.0f, 50.0f, -400.0f);
  point(dm23_campos_tbl, 1, 80.0f, 60.0f, -300.0f);
  // With every target point at zero, the camera target after a step is the shake offset alone.
  memset(dm23_camtar_tbl, 0, sizeof dm23_camtar_tbl);
  memcpy(anon_144_003F0198, shake_x, 8);
  memcpy(anon_145_003F01A0, shake_y, 8);
  memset(dm23_mes_tbl, 0, sizeof dm23_mes_tbl);
  dm23_mes_tbl[0] = port_addr(script);
  scene_words()->w10 = 0;
  scene_step_byte() = 2;
  return s;
}

// Shake samples are hundredths, so 60 gives 0.6. The product uses the console's float multiply
// because results are compared bit for bit.
float sample(const int8_t* s, int32_t n) { return ps2_float_mul(static_cast<float>(s[n]), 0.01f); }

// The offset a constant shake gives between samples i and i + 1 at the step.
float offset(const int8_t* s, int32_t i, int32_t step) { return cut_path(sample(s, i), sample(s, i + 1), 4, step); }

// Camera record 1 at timer t: the target after the camera step (its path point is 0).
void camera_at(int16_t t) {
  // Sets the cut directly instead of playing up to it, so a timer value can be tested alone.
  // Record 0 still matters, as the path starts from the record before.
  scene_words()->w16 = 1;
  scene_words()->w12 = t;
  dm23_cam_move();
}

}  // namespace

// Three entries in one set list are spread over two object lists, and the fields each object
// starts with are checked against its entry and its track's first record.
TEST(dm23, set_entries_append_in_order_and_start_from_the_first_record) {
  fresh_dm23();
  entry(0, 0, 4, 0, 0, 1, 7);
  entry(0, 1, 5, 0, 2, 2, 8);
  entry(0, 2, 6, 1, 3, 3, 9);
  frame(&track[1][0], 9, 3, 2, 3, 4, 1, 0);
  dm23_work_set();
  WORK* w[4];
  // Choices 0 and 3 both map to list 3, so the first and third entries meet there while the second
  // goes to list 6.
  ASSERT_EQ(works(3, w, 4), 2);
  // speed_x holds the number of the set entry here, not a speed, and speed_y below holds the model
  // number.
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
  // Bit 0x20, the alpha bit, is still clear at creation.
  EXPECT_EQ(a->disp_flags, 0x41Fu);
  EXPECT_EQ(a->model, port_data_addr_model_work + 64);
  EXPECT_EQ(a->move, port_function_slot("dm23_work_move"));
  EXPECT_EQ(a->timer0, 2);
  EXPECT_EQ(a->shown, 1);
  WORK* c = w[1];
  EXPECT_EQ(c->timer0, 9);
  EXPECT_EQ(c->shown, 0);
  // The first record of track 1 names position 3, scale 2, angle 3 and colour 4. Tables of three
  // floats put these at offsets 9, 6 and 9, and the colour table of four floats at 16.
  EXPECT_TRUE(memcmp(c->pos, &dm23_pos_tbl[9], 12) == 0);
  EXPECT_TRUE(memcmp(&c->scale_x, &dm23_scl_tbl[6], 12) == 0);
  EXPECT_TRUE(memcmp(c->angle, &dm23_ang_tbl[9], 12) == 0);
  EXPECT_TRUE(memcmp(&c->alpha, &dm23_fad_tbl[16], 16) == 0);
  // The other variant's list.
  fresh_dm23();
  // sets[1] is the list of variant 2; choice 1 sends its object to list 5.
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
  // Record 0 lasts 2 frames: the first call takes the timer from 2 to 1, the second uses it up and
  // starts record 1.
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
  // Record 2 lasts 3 frames, so the third call starts record 3. Its colour is not 0, yet the alpha
  // bit set earlier must survive.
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
  // Step 2, the move step, is left out: in the other steps a single call must hide the object and
  // take it off its list.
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
  // Position 40 lies beyond the points filled. The first call stays in record 0, so the bad index
  // is met when the second call starts record 1.
  frame(&track[0][1], 2, 40, 1, 1, 2, 0, 1);
  dm23_work_set();
  WORK* w[1];
  works(3, w, 1);
  uint32_t holes = flow_test::hole_calls("dm23_pos_tbl");
  dm23_work_mov(w[0]);
  dm23_work_mov(w[0]);
  EXPECT_EQ(works(3, w, 1), 0);
  // The counter is compared with its earlier value, so the bad lookup must be reported exactly
  // once over both calls.
  EXPECT_EQ(flow_test::hole_calls("dm23_pos_tbl"), holes + 1);
  release_boss_scene();
}

TEST(dm23, a_track_longer_than_its_index_holds_its_last_record) {
  fresh_dm23();
  entry(0, 0, 0, 1, 0, 0, 0);
  // 132 one-frame records reach past index 127, the largest a signed byte holds. The hold is
  // therefore caused by the index, not by the track running out.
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
  // Record 127 names position 127 % 30 = 7, so the object must sit at float offset 21 even after
  // ten more frames.
  EXPECT_TRUE(memcmp(o->pos, &dm23_pos_tbl[3 * (127 % 30)], 12) == 0);
  release_boss_scene();
}

// Eight samples give seven segments of 4 frames, a loop of 28. The timer counts down, so segment =
// 6 - (timer / 4) % 7 and step = 4 - timer % 4. Timer 23 gives 6 - 5 = 1 and step 1; timer 28
// gives segment 6 at step 4, which is its end.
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
    // The shaking record must be the second one and have no jump flag, since a jump never shakes.
    // Equal eye and target indices keep the path itself still.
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
    // 140 frames are five whole loops, and the largest timer, 168, still fits the 175-frame
    // record.
    camera_at(static_cast<int16_t>(t + 28 * 5));
    EXPECT_EQ(cam(0)->target[0], x);
    EXPECT_EQ(cam(0)->target[1], y);
  }
  // Mode 2 starts at full amplitude at 175 and dies away toward the record's end.
  cameras[1].b6 = 2;
  camera_at(175);
  // 175 / 4 = 43 and 43 % 7 = 1, so the segment starts at sample 5; 175 % 4 = 3 gives step 1. The
  // amplitude is the sine of timer / 1.9444444 degrees, which is 90 degrees here, so the offset is
  // undiminished.
  float full = offset(shake_x, 6 - (175 / 4) % 7, 4 - 175 % 4);
  EXPECT_TRUE(fabsf(cam(0)->target[0] - full) < 1e-6f);
  camera_at(88);
  // Timer 88 ends segment 5 on sample 6, which is 0.6, and 88 / 1.9444444 is about 45.3 degrees,
  // so the offset is about 0.6 * 0.71 = 0.43.
  float middle = offset(shake_x, 6 - (88 / 4) % 7, 4) * sinf(88.0f / 1.9444444f * 3.1415927f / 180.0f);
  EXPECT_TRUE(fabsf(cam(0)->target[0] - middle) < 1e-5f);
  for (int16_t t = 1; t <= 3; t++) {
    CASE("decayed", t);
    camera_at(t);
    // The bound is 0.014. The largest of the three is at timer 3, about 0.275 * 0.027 = 0.007; the
    // lower check shows the shake has faded but not stopped.
    EXPECT_TRUE(fabsf(cam(0)->target[0]) < 0.02f * 0.7f);
    EXPECT_TRUE(fabsf(cam(0)->target[0]) > 0.0f);
  }
  // Mode 0 leaves the target on its path, which moves every frame.
  point(dm23_camtar_tbl, 1, 30.0f, 12.0f, -6.0f);
  camera(1, 40, 0, 1, 0, 0);
  camera_at(30);
  float want[3], from[3] = {0, 0, 0};
  // Timer 30 of 40 means 10 frames have elapsed on the way from target point 0 to point 1.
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
  // Record 0 asks for shake mode 1, yet the target must equal its point exactly, because a jump
  // suppresses the shake.
  EXPECT_TRUE(memcmp(cam(0)->target, &dm23_camtar_tbl[3], 12) == 0);
  camera_at(27);
  EXPECT_TRUE(memcmp(cam(0)->target, &dm23_camtar_tbl[0], 12) == 0);
  EXPECT_TRUE(memcmp(cam(0)->eye, &dm23_campos_tbl[0], 12) == 0);
  // The eye moves where its index changes; the target starts again from its path point.
  scene_words()->w16 = 2;
  scene_words()->w12 = 30;
  // A stale value is planted to show that the step rewrites the target even when its index does
  // not change. Otherwise shake offsets would add up from frame to frame.
  cam(0)->target[0] = 99.0f;
  dm23_cam_move();
  EXPECT_EQ(ps2_float_bits(cam(0)->eye[0]), ps2_float_bits(cut_path(0.0f, 80.0f, 40, 10)));
  EXPECT_EQ(cam(0)->target[0], 1.0f);
  // Timer -5 reads as a one-frame record at timer 1: elapsed 0, samples 6 and 7 at step 3.
  scene_words()->w16 = 3;
  scene_words()->w12 = -5;
  dm23_cam_move();
  EXPECT_TRUE(memcmp(cam(0)->eye, &dm23_campos_tbl[3], 12) == 0);
  // Timer 1 gives segment 6 at step 3: 0.6 on the way to -0.7 is -0.375, so the target x is about
  // 0.625.
  EXPECT_EQ(ps2_float_bits(cam(0)->target[0]), ps2_float_bits(ps2_float_add_aligned(1.0f, offset(shake_x, 6, 3))));
  // A bad eye keeps the camera where it is, shake and all.
  uint32_t holes = flow_test::hole_calls("dm23_campos_tbl");
  // Both values are saved after the shaken frame, so a step that reset the target to its path
  // point would be noticed.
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
  // Each record holds a duration, a line number and a position; position -1 shows nothing and
  // duration -1 closes the script.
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
  // A timer of -1 marks the script as finished from the start, as variant 1 has no script address.
  EXPECT_EQ(scene_words()->w20, -1);
  EXPECT_EQ(message_frame(dm23_mes_move).number, -1);
  release_boss_scene();
}

namespace {

int32_t rec_voices(int32_t bank) {
  note("voices", bank);
  return 0;
}

// Complements first(): the scan does not stop at a match, so the newest event wins. Returns null
// when nothing of that name was logged.
const event* last(const char* what) {
  const event* e = nullptr;
  for (int32_t i = 0; i < event_count; i++)
    if (strcmp(events[i].what, what) == 0) e = &events[i];
  return e;
}

}  // namespace

// Runs the scene from init to the end of its camera path for each route. Routes 2 and 3 share
// variant 0, which starts no stream; routes 0 and 1 take variants 1 and 2 with stream 35 and
// shorter fades.
TEST(dm23, the_route_chooses_the_variant_its_music_and_its_fades) {
  struct row {
    uint8_t route;
    int16_t variant;
    int32_t stream;  // -1 none
    int32_t fade, music_fade;
  };
  const row rows[] = {{3, 0, -1, 175, 191}, {2, 0, -1, 175, 191}, {0, 1, 35, 60, 60}, {1, 2, 35, 60, 60}};
  for (const row& r : rows) {
    CASE("route", r.route);
    SYSTEM_WORK* s = fresh_dm23();
    scene_test::stand_in(ending_call::sdDemoVoiceLoadN, &rec_voices);
    // The three variants share one camera path and one script, so any difference in the results
    // comes from the route.
    for (uint32_t v = 0; v < 3; v++) {
      dm23_cam_tbl[v] = port_addr(cameras);
      dm23_mes_tbl[v] = port_addr(script);
    }
    camera(0, 2, 0, 0, 1, 0);
    cameras[1] = {3, 1, 0, 1, 0, 0, -1};  // the fade-out cut
    camera(2, -1, 0, 0, 0, 0);
    script[0] = {-1, 0, 0};
    s->boss_no = r.route;
    // 9 is no variant, so the value found after init must have been written by it.
    scene_words()->w10 = 9;
    scene_step_byte() = 0;
    dm23_init();
    EXPECT_EQ(scene_step_byte(), 1);
    EXPECT_EQ(scene_words()->w10, r.variant);
    EXPECT_EQ(scene_words()->w12, 2);
    EXPECT_EQ(first("load")->a, 26);
    EXPECT_EQ(first("voices")->a, 0);
    dm23_wait();
    EXPECT_EQ(scene_step_byte(), 2);
    const event* music = first("stream");
    EXPECT_EQ(music ? music->a : -1, r.stream);
    EXPECT_EQ(frames_of("stop"), r.stream < 0 ? 0 : 1);
    // Cut 0 lasts 2 frames: this call only counts down, and the next one enters cut 1 and starts
    // both fades.
    dm23_move();
    EXPECT_EQ(frames_of("fade_out"), 0);
    dm23_move();
    const event* out = last("fade");
    ASSERT_TRUE(out != nullptr);
    EXPECT_EQ(static_cast<uint32_t>(out->a), 0xFFFF0000u);
    EXPECT_EQ(out->b, r.fade);
    EXPECT_EQ(out->c, 1);
    ASSERT_TRUE(first("fade_out") != nullptr);
    EXPECT_EQ(first("fade_out")->a, r.music_fade);
    EXPECT_EQ(scene_words()->w16, 1);
    // Cut 1 lasts 3 frames; the third call reaches the closing duration of -1 and moves the scene
    // to its exit step.
    for (int32_t f = 0; f < 3; f++) dm23_move();
    EXPECT_EQ(scene_step_byte(), 3);
    scene_test::release(ending_call::sdDemoVoiceLoadN);
    release_boss_scene();
  }
  // Entered after a skip it ends at once and keeps the skip for the next scene.
  SYSTEM_WORK* s = fresh_dm23();
  s->demo_cut_taken = 1;
  scene_step_byte() = 0;
  // Variant 1 is planted here to show that init returns before it touches the variant.
  scene_words()->w10 = 1;
  dm23_init();
  EXPECT_EQ(scene_step_byte(), 0);
  EXPECT_EQ(s->demo_cut_taken, 1);
  EXPECT_EQ(scene_words()->w10, 1);
  EXPECT_EQ(event_count, 0);
  release_boss_scene();
}

// The stream is kept only when all three conditions hold: variant 0, a cut below 3 and a skip.
// Each of the other rows breaks one of them.
TEST(dm23, the_exit_keeps_the_stream_only_after_an_early_skip_of_the_prologue) {
  struct row {
    const char* what;
    int16_t variant, cut;
    uint8_t taken;
    uint8_t kept;
  };
  const row rows[] = {{"skipped before cut 3", 0, 2, 1, 1},
                      {"skipped from cut 3", 0, 3, 1, 0},
                      {"played to its end", 0, 2, 0, 0},
                      {"an ending's variant", 1, 1, 1, 0}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    SYSTEM_WORK* s = fresh_dm23();
    entry(0, 0, 1, 0, 0, 0, 0);
    entry(0, 1, 2, 0, 1, 0, 0);
    dm23_work_set();
    EXPECT_EQ(Work_chain_ctr[3] + Work_chain_ctr[5], 2);
    // Set after the objects are made, because variant 1 has no set list to make them from.
    scene_words()->w10 = r.variant;
    scene_words()->w16 = r.cut;
    s->demo_cut_taken = r.taken;
    // 7 is neither outcome, so the exit must write the flag both when it keeps the stream and when
    // it stops it.
    s->boss_voice = 7;
    scene_step_byte() = 3;
    // While the screen counter is above zero the exit only waits in step 3; clean-up happens on
    // the first call that finds it at 0.
    screen_work()->counter = 2;
    dm23_exit();
    EXPECT_EQ(scene_step_byte(), 3);
    screen_work()->counter = 0;
    dm23_exit();
    EXPECT_EQ(scene_step_byte(), 0);
    EXPECT_EQ(s->boss_voice, r.kept);
    EXPECT_EQ(frames_of("stop"), r.kept ? 0 : 1);
    EXPECT_EQ(s->demo_cut_taken, r.taken);
    EXPECT_EQ(scene_words()->w10, 0);
    EXPECT_EQ(Work_chain_ctr[3] + Work_chain_ctr[5], 0);
  }
  release_boss_scene();
}

TEST(dm23, kind_2_flies_through_script_entry_2_only) {
  // The step of 19 gives just two passes, path 1 and path 20.
  for (uint8_t path = 1; path <= 20; path += 19) {
    CASE("path", path);
    fresh_dm23();
    // Path 1 flies from entry 4 (40, 5, -8) to entry 5 (50, 6, -10); path 20 has no points.
    entry(0, 0, 1, 1, 0, 2, path);
    // Records of 2, 2, 4 and 2 frames put entry 2 on frames 4 to 7, which is why the expected
    // values are indexed by f - 4. Nine frames stop one short of the track's end.
    for (int32_t k = 0; k < 4; k++) frame(&track[1][k], k == 2 ? 4 : 2, 0, 0, 0, 0, 1, 1);
    frame(&track[1][4], -1, 0, 0, 0, 0, 0, 0);
    uint32_t holes = flow_test::hole_calls("dm23_pos_tbl");
    dm23_work_set();
    ASSERT_EQ(Work_chain_ctr[3], 1);
    WORK* w = work_at(Work_chain_top[3]);
    // The flight is divided over the 4 frames of entry 2: 10 / 4 = 2.5 in x and 1 / 4 = 0.25 in y
    // per frame.
    const float xs[4] = {40.0f, 42.5f, 45.0f, 47.5f}, ys[4] = {5.0f, 5.25f, 5.5f, 5.75f};
    for (int32_t f = 1; f <= 9; f++) {
      CASE("frame", f);
      dm23_work_move(w);
      int32_t at = w->kind[2];  // the script entry
      bool flying = path == 1 && at == 2;
      // On frame 1 the routine's set-up puts the object at the path's start, x = 40. Outside the
      // flight the track's own position 0 applies again, as it does throughout for path 20.
      EXPECT_EQ(w->pos[0], flying ? xs[f - 4] : f == 1 && path == 1 ? 40.0f : 0.0f);
      if (flying) EXPECT_EQ(w->pos[1], ys[f - 4]);
    }
    EXPECT_EQ(w->kind[2], 3);
    EXPECT_EQ(w->phase, 2);  // landed for good
    // The missing path is reported once, not on every frame.
    EXPECT_EQ(flow_test::hole_calls("dm23_pos_tbl"), holes + (path == 1 ? 0 : 1));
  }
  release_boss_scene();
}

TEST(dm23, kind_3_pulses_its_scale_every_second_frame) {
  fresh_dm23();
  // Scale steps are hundredths: 100 gives scale 1 and 25 gives 0.25.
  const int32_t steps[4] = {100, 50, 200, 25};
  memcpy(anon_260_00387540, steps, sizeof steps);
  entry(0, 0, 2, 1, 0, 3, 0);
  frame(&track[1][0], 9, 0, 0, 0, 0, 1, 1);
  frame(&track[1][1], -1, 0, 0, 0, 0, 0, 0);
  dm23_work_set();
  WORK* w = work_at(Work_chain_top[3]);
  // The timer after each frame: 8, 7, .., 2; the step is (timer / 2) mod 4.
  const int32_t step_of[7] = {0, 3, 3, 2, 2, 1, 1};
  for (int32_t f = 0; f < 7; f++) {
    CASE("frame", f);
    dm23_work_move(w);
    float v = ps2_float_mul(static_cast<float>(steps[step_of[f]]), 0.01f);
    EXPECT_EQ(w->scale_x, v);
    EXPECT_EQ(w->scale_y, v);
    EXPECT_EQ(w->disp_flags & 0x10u, 0x10u);
  }
  release_boss_scene();
}
