// The operations the ending sequences share: the camera target sequence, the ending messages,
// the scene voice fade, the face reload and the routine that hides an ending object at a step.
#include <stdint.h>
#include <string.h>

#include "game/demos/endings/ending_calls.h"
#include "game/demos/endings/scene_voice.h"
#include "game/graphics/camera.h"
#include "tests/module/demos/scenes/scene_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace scene_test;
using scene_test::stand_in;

namespace {

namespace ec = ending_call;

struct shake {
  int16_t frames;
  uint8_t x2[2];
  float point[3];
};
shake pattern_b[3];
struct timed {
  int8_t message;
  uint8_t x1;
  int16_t end_frame;
  int32_t colour;
};
timed set_c[3];

int32_t volumes[600];
int32_t volume_count;
int32_t volume_id;
void rec_volume(int32_t id, int32_t volume) {
  volume_id = id;
  if (volume_count < 600) volumes[volume_count] = volume;
  volume_count++;
}
float put_at[3];
void rec_put(int32_t message, int32_t colour, const float* at) {
  memcpy(put_at, at, sizeof put_at);
  note("put", message, colour);
}
void rec_face(uint32_t source, uint32_t texture) { note("face", static_cast<int32_t>(source), static_cast<int32_t>(texture)); }

CAMERA_REC* cam0() { return reinterpret_cast<CAMERA_REC*>(cam_w); }

SYSTEM_WORK* fresh_shared() {
  SYSTEM_WORK* s = fresh_scene();
  stand_in(ec::VorqSnd_sl_vol_Req, &rec_volume);
  stand_in(ec::dm_mes_put, &rec_put);
  stand_in(ec::face_picture_reload, &rec_face);
  volume_count = 0;
  pattern_b[0] = {2, {0, 0}, {1.0f, 2.0f, 3.0f}};
  pattern_b[1] = {1, {0, 0}, {-1.0f, -2.0f, -3.0f}};
  pattern_b[2] = {9, {0, 0}, {7.0f, 7.0f, 7.0f}};  // past the pattern's count: never reached
  ending_cam_pos_adrs[1] = port_addr(pattern_b);
  ending_cam_max[1] = 2;
  set_c[0] = {20, 0, 3, 5};
  set_c[1] = {21, 0, 5, 6};
  set_c[2] = {22, 0, 9, 7};
  mes_sub2_adrs[2] = port_addr(set_c);
  mes_sub2_max[2] = 2;
  for (int32_t k = 0; k < 8; k++) {
    dm_mespos_tbl[2 * k] = static_cast<int16_t>(100 + k);
    dm_mespos_tbl[2 * k + 1] = static_cast<int16_t>(200 + k);
  }
  return s;
}

void release_shared() {
  release(ec::VorqSnd_sl_vol_Req);
  release(ec::dm_mes_put);
  release(ec::face_picture_reload);
  release_after_match();
}

}  // namespace

TEST(ending_shared, the_camera_target_sequence) {
  fresh_shared();
  SCENE_WORDS* c = scene_words();
  // Stopped: target x and y are put back to 0 every frame, z is left.
  ending_camera_shake_set(1);
  cam0()->target[0] = 5.0f;
  cam0()->target[1] = 6.0f;
  cam0()->target[2] = 7.0f;
  for (int32_t f = 0; f < 2; f++) {
    ending_camera_shake();
    EXPECT_EQ(cam0()->target[0], 0.0f);
    EXPECT_EQ(cam0()->target[1], 0.0f);
    EXPECT_EQ(cam0()->target[2], 7.0f);
  }
  // Running 6 frames: records 0, 1, 0, 0, 1, 0. A record's frames are counted before the test,
  // so the first record shows one frame less the first time; the index goes round at 2.
  c->w16 = 6;
  const float expect_x[6] = {1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
  for (int32_t f = 0; f < 6; f++) {
    CASE("frame", f);
    ending_camera_shake();
    EXPECT_EQ(cam0()->target[0], expect_x[f]);
    EXPECT_EQ(cam0()->target[2], expect_x[f] * 3.0f);
  }
  EXPECT_EQ(c->w16, 0);
  ending_camera_shake();
  EXPECT_EQ(cam0()->target[0], 0.0f);
  EXPECT_EQ(cam0()->target[2], 3.0f);
  // A pattern outside the table keeps the camera where it is, with one hole.
  ending_camera_shake_set(4);
  c->w16 = 3;
  cam0()->target[0] = 8.0f;
  uint32_t holes = flow_test::hole_calls("ending_cam_max");
  ending_camera_shake();
  EXPECT_EQ(cam0()->target[0], 8.0f);
  EXPECT_EQ(flow_test::hole_calls("ending_cam_max"), holes + 1);
  release_shared();
}

TEST(ending_shared, the_ending_messages) {
  SYSTEM_WORK* s = fresh_shared();
  struct row {
    int32_t message, colour, position;
    uint8_t window;
    bool put;
  };
  const row rows[] = {{12, 3, 0, 1, true}, {13, 0, 4, 0, true}, {-1, 2, 0, 7, false}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("message", i++);
    event_count = 0;
    ending_window = 7;
    ending_mes_sub(r.message, r.colour, r.position);
    EXPECT_EQ(ending_mes_no, r.message);
    EXPECT_EQ(ending_window, r.window);
    const event* put = first("put");
    EXPECT_EQ(put != nullptr, r.put);
    if (!put) continue;
    EXPECT_EQ(put->a, r.message);
    EXPECT_EQ(put->b, r.colour);
    EXPECT_EQ(put_at[0], static_cast<float>(100 + r.position));
    EXPECT_EQ(put_at[1], static_cast<float>(200 + r.position));
    EXPECT_EQ(put_at[2], 2.0f);
  }
  // The timed set: each record up to and including its end frame, the last one stays.
  ending_free = 0;
  const int32_t shown[12] = {20, 20, 20, 20, 21, 21, 22, 22, 22, 22, 22, 22};
  for (int32_t f = 0; f < 12; f++) {
    CASE("frame", f);
    event_count = 0;
    s->gameover_timer = static_cast<int16_t>(f);
    ending_window = 1;
    ending_mes_sub2(2);
    EXPECT_EQ(ending_window, 0);
    const event* put = first("put");
    ASSERT_TRUE(put != nullptr);
    EXPECT_EQ(put->a, shown[f]);
    EXPECT_EQ(put->b, shown[f] - 15);
    EXPECT_EQ(put_at[0], 101.0f);
  }
  EXPECT_EQ(ending_free, 2);
  release_shared();
}

TEST(ending_shared, the_voice_fade_steps) {
  struct row {
    int32_t fade_in, frames;
    int32_t count, first, second, last;
  };
  const row rows[] = {
      {1, 20, 19, 6, 12, 114},  {0, 20, 18, 120, 113, 1}, {0, 1, 0, -1, -1, -1},
      {1, 2, 1, 63, -1, 63},    {0, 60, 42, 124, 121, 1},
      {0, 480, 479, 126, 125, 0},  // past 127 frames it reaches 0 and goes on sending 0
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("fade", i++);
    fresh_shared();
    ending_sl_vo_init(r.fade_in, 0x105, r.frames);
    EXPECT_EQ(ending_code, 5);
    for (int32_t f = 0; f < r.frames + 3; f++) ending_sl_vo_move();
    EXPECT_EQ(volume_count, r.count);
    if (r.count > 0) {
      EXPECT_EQ(volume_id, 5);
      EXPECT_EQ(volumes[0], r.first);
      EXPECT_EQ(volumes[r.count - 1], r.last);
    }
    if (r.count > 1) EXPECT_EQ(volumes[1], r.second);
    EXPECT_EQ(ending_timer, 0);
    EXPECT_EQ(ending_vol, 0);
    EXPECT_EQ(ending_code, 0);
    release_shared();
  }
  // The cut-scenes' two-value form fades out; a new start replaces the running fade.
  fresh_shared();
  ending_sl_vo_init(1, 3, 20);
  ending_sl_vo_move();
  ending_sl_vo_init(2, 20);
  ending_sl_vo_move();
  EXPECT_EQ(volume_count, 2);
  EXPECT_EQ(volumes[1], 120);
  EXPECT_EQ(volume_id, 2);
  ending_sl_vo_work_init();
  ending_sl_vo_move();
  EXPECT_EQ(volume_count, 2);
  release_shared();
}

TEST(ending_shared, the_face_reload_and_the_hiding_routine) {
  SYSTEM_WORK* s = fresh_shared();
  dm20_tex_conv[3] = 11;
  // Face block 4 of the free work area lies in a buffer of the test's own, not wherever the
  // area's address happens to point.
  alignas(16) static uint8_t face_block[0x15000];
  const uint32_t free_before = RAM_FREE_WORK_START;
  RAM_FREE_WORK_START = port_addr(face_block) - (0x758000 + 4 * 0x15000);
  uint32_t block = RAM_FREE_WORK_START + 0x758000 + 4 * 0x15000;
  uint32_t offset = 0x40;
  memcpy(port_at<uint8_t>(block), &offset, 4);
  s->edit_player = 4;
  end_face_reload();
  RAM_FREE_WORK_START = free_before;
  const event* face = first("face");
  ASSERT_TRUE(face != nullptr);
  EXPECT_EQ(static_cast<uint32_t>(face->a), block + 0x40);
  EXPECT_EQ(face->b, 11);
  // Six pictures, three a side: a seventh is a hole.
  event_count = 0;
  s->edit_player = 6;
  uint32_t holes = flow_test::hole_calls("end_face_reload picture");
  end_face_reload();
  EXPECT_TRUE(first("face") == nullptr);
  EXPECT_EQ(flow_test::hole_calls("end_face_reload picture"), holes + 1);

  // Hidden once the step byte (+4, or +6 while +5 is set) reaches the work's +7.
  WORK* w = Pull_work(nullptr, 5, pull_top);
  w->rtn[2] = 3;
  s->body_step = 2;
  s->sub_step[1] = 5;
  end_comm00(w);
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->phase, 1);
  s->sub_step[0] = 1;
  end_comm00(w);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->phase, 99);
  WORK* in_list[2];
  EXPECT_EQ(flow_test::list_works(5, in_list, 2), 1);
  end_comm00(w);
  EXPECT_EQ(flow_test::list_works(5, in_list, 2), 0);
  // Signed: a step byte of 0x80 is below the work's +7.
  w = Pull_work(nullptr, 5, pull_top);
  w->rtn[2] = 1;
  s->sub_step[0] = 0;
  s->body_step = 0x80;
  end_comm00(w);
  EXPECT_EQ(w->shown, 1);
  release_shared();
}
