// Scene dm21: the objects of the scene's variant, shown on their tracks' timetables without
// moving, the camera path and the message script.
#include <stdint.h>
#include <string.h>

#include "game/demos/endings/ending_calls.h"
#include "game/graphics/camera.h"
#include "tests/module/demos/scenes/scene_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace scene_test;
using scene_test::stand_in;

namespace {

namespace ec = ending_call;

CUT_FRAME track[3][3];

void rec_put00(int32_t message, int32_t place, int32_t colour) { note("put00", message, place, colour); }
void rec_voice(int32_t id, int32_t pan) { note("voice", id, pan); }

void point(float* table, uint32_t i, float x, float y, float z) {
  table[3 * i] = x;
  table[3 * i + 1] = y;
  table[3 * i + 2] = z;
}

// Entries: model 0 for both variants, model 8 for variant 2 only, model 9 for variant 1.
SYSTEM_WORK* fresh_dm21(int16_t variant) {
  SYSTEM_WORK* s = fresh_scene();
  stand_in(ec::dm_mes_put00, &rec_put00);
  memset(dm21_set_tbl, 0xFF, sizeof dm21_set_tbl);
  const uint8_t entries[3][4] = {{0, 0, 3, 0}, {8, 1, 2, 0}, {9, 2, 1, 0}};
  memcpy(dm21_set_tbl, entries, sizeof entries);
  for (uint32_t t = 0; t < 3; t++) dm21_tbl[t] = port_addr(track[t]);
  track[0][0] = {2, 1, 0, 0, 0, 0, 1};
  track[0][1] = {2, 3, 0, 0, 0, 1, 0};  // a later position index is never taken
  track[0][2] = {-1, 0, 0, 0, 0, 0, 0};
  track[1][0] = {5, 2, 0, 0, 0, 0, 0};
  track[1][1] = {-1, 0, 0, 0, 0, 0, 0};
  track[2][0] = {5, 0, 0, 0, 0, 0, 1};
  track[2][1] = {-1, 0, 0, 0, 0, 0, 0};
  for (uint32_t i = 0; i < 4; i++) point(dm21_pos_tbl, i, 10.0f * i, 20.0f, 30.0f);
  scene_words()->w16 = variant;
  scene_step_byte() = 2;
  return s;
}

void release_dm21() {
  release(ec::dm_mes_put00);
  release_after_match();
}

WORK* first_in(uint32_t list) {
  WORK* w[4];
  return flow_test::list_works(list, w, 4) > 0 ? w[0] : nullptr;
}

CAMERA_REC* cam0() { return reinterpret_cast<CAMERA_REC*>(cam_w); }

}  // namespace

TEST(dm21, the_variants_objects_keep_their_place_and_follow_their_timetable) {
  fresh_dm21(1);
  dm21_work_set();
  WORK* screen = first_in(6);
  WORK* model = first_in(3);
  ASSERT_TRUE(screen && model);
  WORK* all[4];
  EXPECT_EQ(flow_test::list_works(3, all, 4), 1);
  // Entry 1 (variant 2 only) made nothing but counts: the variant-1 model is entry 2.
  EXPECT_EQ(model->kind[3], 2);
  EXPECT_EQ(model->frame_no, 9);
  EXPECT_EQ(model->accel_y, 9);
  EXPECT_EQ(screen->kind[3], 0);
  EXPECT_EQ(screen->frame_no, 0);
  EXPECT_EQ(screen->disp_flags, 0x1u);
  EXPECT_EQ(screen->move, port_function_slot("dm21_work_move"));
  EXPECT_TRUE(memcmp(screen->pos, &dm21_pos_tbl[3], 12) == 0);
  EXPECT_EQ(screen->shown, 1);
  // Shown on record 0, hidden on record 1, the position never changes; the end hides it.
  const uint8_t shown[4] = {1, 0, 0, 0};
  for (int32_t f = 0; f < 4; f++) {
    CASE("frame", f);
    dm21_work_mov00(screen);
    EXPECT_EQ(screen->shown, shown[f]);
    EXPECT_TRUE(memcmp(screen->pos, &dm21_pos_tbl[3], 12) == 0);
  }
  EXPECT_EQ(screen->phase, 1);
  dm21_work_mov01(screen);
  EXPECT_TRUE(first_in(6) == nullptr);
  // Set up again from its entry; out of the scene's steps it hides and leaves.
  model->timer0 = 1;
  dm21_work_mov00(model);
  EXPECT_EQ(model->speed_x, 1);
  dm21_work_ini(model);
  EXPECT_EQ(model->speed_x, 0);
  EXPECT_EQ(model->timer0, 5);
  scene_step_byte() = 0;
  dm21_work_mov00(model);
  EXPECT_EQ(model->shown, 0);
  EXPECT_EQ(model->phase, 1);
  // Variant 2 makes entries 0 and 1.
  fresh_dm21(2);
  dm21_work_set();
  model = first_in(3);
  ASSERT_TRUE(model != nullptr);
  EXPECT_EQ(model->kind[3], 1);
  EXPECT_EQ(model->shown, 0);
  // A first entry with a negative model makes nothing.
  fresh_dm21(3);
  dm21_set_tbl[0] = 0xFF;
  dm21_work_set();
  EXPECT_TRUE(first_in(3) == nullptr && first_in(6) == nullptr);
  release_dm21();
}

TEST(dm21, the_camera_path_and_the_message_script) {
  fresh_dm21(1);
  SCENE_WORDS* c = scene_words();
  const CUT_CAMERA path[3] = {{6, 0, 0, 0, 1, 0, 2}, {4, 1, 0, 0, 0, 0, -1}, {-1, 0, 0, 0, 0, 0, -1}};
  memcpy(dm21_cam_tbl, path, sizeof path);
  point(dm21_campos_tbl, 0, 0.0f, 0.0f, -50.0f);
  point(dm21_campos_tbl, 1, 8.0f, 4.0f, -10.0f);
  point(dm21_camtar_tbl, 0, 1.0f, 2.0f, 3.0f);
  c->w18 = 0;
  dm21_cam_init();
  EXPECT_EQ(c->w20, 6);
  EXPECT_TRUE(memcmp(cam0()->eye, &dm21_campos_tbl[0], 12) == 0);
  EXPECT_TRUE(memcmp(cam0()->target, &dm21_camtar_tbl[0], 12) == 0);
  c->w18 = 1;
  c->w20 = 3;
  dm21_cam_move();
  EXPECT_EQ(ps2_float_bits(cam0()->eye[0]), ps2_float_bits(cut_path(0.0f, 8.0f, 4, 1)));
  EXPECT_TRUE(memcmp(cam0()->target, &dm21_camtar_tbl[0], 12) == 0);
  // Mid-scene the start restarts the current record's timer.
  dm21_cam_init();
  EXPECT_EQ(c->w18, 1);
  EXPECT_EQ(c->w20, 4);

  const CUT_MESSAGE script[4] = {{2, 60, 0}, {1, 61, -1}, {1, 62, 1}, {-1, 63, 0}};
  memcpy(dm21_mes_tbl, script, sizeof script);
  dm21_mes_init();
  EXPECT_EQ(c->w14, 0);
  EXPECT_EQ(c->w12, 2);
  const int32_t shown[5] = {60, -1, 62, -1, -1};
  for (int32_t f = 0; f < 5; f++) {
    CASE("frame", f);
    event_count = 0;
    dm21_mes_move();
    const event* put = first("put00");
    EXPECT_EQ(put ? put->a : -1, shown[f]);
    if (put) EXPECT_EQ(put->b, 1);
  }
  EXPECT_EQ(c->w12, -1);
  release_dm21();
}

TEST(dm21, the_whole_scene_through_its_runner) {
  SYSTEM_WORK* s = fresh_dm21(0);
  stand_in(ec::VorqSnd_sl_vo_Req, &rec_voice);
  // Cuts: 3 frames with voice 4, 2 frames with the fade-out, then the end.
  const CUT_CAMERA path[3] = {{3, 0, 0, 0, 1, 0, 4}, {2, 0, 0, 0, 1, 1, -1}, {-1, 0, 0, 0, 0, 0, -1}};
  memcpy(dm21_cam_tbl, path, sizeof path);
  const CUT_MESSAGE script[2] = {{9, 60, 0}, {-1, 0, 0}};
  memcpy(dm21_mes_tbl, script, sizeof script);
  scene_step_byte() = 0;
  int32_t frames = 0;
  int32_t done = 0;
  while (done == 0 && frames < 50) {
    frame_now = frames++;
    done = Dm21_set(0);
    if (frames == 1) {
      EXPECT_TRUE(scene_words()->w16 == 1 || scene_words()->w16 == 2);
      EXPECT_EQ(s->rank_hold, 1);
      EXPECT_EQ(s->flag46, 1);
    }
  }
  EXPECT_EQ(done, 1);
  // init, wait, 3 + 2 frames of cuts (the closing cut's frame included), the exit
  EXPECT_EQ(frames, 1 + 1 + 5 + 1);
  EXPECT_EQ(first("load")->a, 24);
  const event* music = first("fade_out");
  ASSERT_TRUE(music != nullptr);
  EXPECT_EQ(music->a, 480);
  int32_t fades[2];
  ASSERT_EQ(frames_of("fade", fades, 2), 2);
  const event* out = nullptr;
  const event* last_voice = nullptr;
  for (int32_t i = 0; i < event_count; i++) {
    if (strcmp(events[i].what, "fade") == 0) out = &events[i];
    if (strcmp(events[i].what, "voice") == 0) last_voice = &events[i];
  }
  EXPECT_EQ(static_cast<uint32_t>(out->a), 0xFFFFFFFFu);
  EXPECT_EQ(out->b, 20);
  EXPECT_EQ(out->c, 1);
  int32_t voices[2];
  ASSERT_EQ(frames_of("voice", voices, 2), 2);
  EXPECT_EQ(first("voice")->a, 4);
  EXPECT_EQ(voices[0], 1);
  // The fade cut replaced the music's long voice fade with request 2's.
  EXPECT_EQ(ending_code, 2);
  EXPECT_EQ(last_voice->a, 3);  // the exit's
  EXPECT_EQ(last_voice->frame, frames - 1);
  release(ec::VorqSnd_sl_vo_Req);
  release_dm21();
}
