// The scroll step's dispatch, the camera over the scroll with its shake (vertical and horizontal
// kinds, the sign by the scroll's place, kinds that only count, bad kinds and lists), and the
// camera-record copy.
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/camera.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/stages/stage_fixture.h"

using namespace stage_test;

namespace {

CAMERA_REC& fight_camera() { return *reinterpret_cast<CAMERA_REC*>(cam_w); }

const int8_t amplitudes[3] = {2, 4, -1};

// Kind `kind` with a period of 3 frames and the list {2, 4, -1}, the scroll at (x, y).
void shake_ready(int32_t kind, int16_t x, int16_t y) {
  fresh_stage(0);
  scroll().x.v = x * 65536;
  scroll().y.v = y * 65536;
  shake_time_tbl[kind] = 3;
  if (kind < 8) shake_tbl_tbl[kind] = port_addr(amplitudes);
  cam_shake_set(kind);
}

}  // namespace

TEST(scroll_camera, scroll_step_runs_the_routine_byte) {
  fresh_stage(0);
  scroll().routine = 0;
  scroll().left_limit = 5;
  ScrollMainMove();
  EXPECT_EQ(scroll().left_limit, -192);
  EXPECT_EQ(scroll().routine, 1);
  scroll().routine = 7;
  uint32_t holes = flow_test::hole_calls("scr_main_jmp__38[7]");
  ScrollMainMove();
  EXPECT_EQ(flow_test::hole_calls("scr_main_jmp__38[7]"), holes + 1);
}

TEST(scroll_camera, camera_follows_the_scroll) {
  fresh_stage(0);
  scroll().x.v = 100 * 65536 + 0x8000;  // the fraction is not seen
  scroll().y.v = 10 * 65536;
  scroll().shake_kind = 255;
  CAMERA_REC& c = fight_camera();
  c.eye[2] = 500.0f;
  camera_move(1);
  EXPECT_EQ(c.eye[0], 162.5f);
  EXPECT_EQ(c.target[0], 162.5f);
  EXPECT_EQ(c.eye[1], 105.0f);
  EXPECT_EQ(c.target[1], 105.0f);
  EXPECT_EQ(c.eye[2], 500.0f);
  // Any other mode leaves the camera and a running shake alone.
  shake_ready(0, 40, 0);
  memset(cam_w, 0x11, 24);
  uint8_t before[176];
  memcpy(before, scroll_work, sizeof before);
  camera_move(0);
  camera_move(2);
  EXPECT_EQ(memcmp(before, scroll_work, sizeof before), 0);
  uint8_t marks[24];
  memset(marks, 0x11, sizeof marks);
  EXPECT_EQ(memcmp(cam_w, marks, sizeof marks), 0);
}

TEST(scroll_camera, shake_offsets_by_kind_and_place) {
  struct row {
    const char* label;
    int32_t kind;
    int16_t x, y;
    int16_t dx[6], dy[6];  // +82 and +84 after each of six updates
  } rows[] = {
      {"vertical near the floor", 0, 0, 0, {0, 0, 0, 0, 0, 0}, {4, 4, 8, 8, 8, 0}},
      {"vertical high up", 5, 0, 16, {0, 0, 0, 0, 0, 0}, {-4, -4, -8, -8, -8, 0}},
      {"across, scroll left", 2, -5, 0, {2, 2, 4, 4, 4, 0}, {0, 0, 0, 0, 0, 0}},
      {"across, scroll right", 3, 5, 0, {-2, -2, -4, -4, -4, 0}, {0, 0, 0, 0, 0, 0}},
      {"counting only", 6, 0, 0, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
  };
  for (const row& r : rows) {
    CASE(r.label, r.kind);
    shake_ready(r.kind, r.x, r.y);
    for (int32_t i = 0; i < 6; i++) {
      port_test::case_index = i;
      camera_move(1);
      EXPECT_EQ(scroll().shake_x, r.dx[i]);
      EXPECT_EQ(scroll().shake_y, r.dy[i]);
      EXPECT_EQ(scroll().shake_kind, i < 5 ? r.kind : 255);
    }
  }
  CASE(nullptr, -1);
  // The shake moves the camera with it.
  shake_ready(0, 0, 0);
  camera_move(1);
  EXPECT_EQ(fight_camera().eye[1], 99.0f);
  // A new shake replaces a running one at once; its offsets stay until the new kind writes.
  shake_ready(0, 0, 0);
  camera_move(1);
  cam_shake_set(6);
  EXPECT_EQ(scroll().shake_kind, 6);
  EXPECT_EQ(scroll().shake_step, 0);
  EXPECT_EQ(scroll().shake_y, 4);
}

TEST(scroll_camera, bad_kinds_and_lists) {
  // A kind past the time table starts nothing.
  shake_ready(0, 0, 0);
  uint32_t holes = flow_test::hole_calls("shake_time_tbl[60]");
  cam_shake_set(60);
  EXPECT_EQ(scroll().shake_kind, 0);
  EXPECT_EQ(flow_test::hole_calls("shake_time_tbl[60]"), holes + 1);
  cam_shake_set(-1);
  EXPECT_EQ(scroll().shake_kind, 0);
  // A kind without an amplitude list, or a list outside memory, ends the shake.
  struct row {
    const char* label;
    int32_t kind;
    uint32_t list;
  } rows[] = {{"kind 9", 9, 0}, {"list outside memory", 1, 0xFFFFFFF0u}, {"no list", 4, 0}};
  for (const row& r : rows) {
    CASE(r.label, r.kind);
    shake_ready(r.kind, 0, 0);
    if (r.kind < 8) shake_tbl_tbl[r.kind] = r.list;
    scroll().shake_x = 3;
    scroll().shake_y = 3;
    cam_shake_move();
    EXPECT_EQ(scroll().shake_kind, 255);
    EXPECT_EQ(scroll().shake_x, 0);
    EXPECT_EQ(scroll().shake_y, 0);
  }
}

TEST(scroll_camera, camera_record_copy) {
  const float pos[2][3] = {{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}};
  const float tar[2][3] = {{7.0f, 8.0f, 9.0f}, {10.0f, 11.0f, 12.0f}};
  CAMERA_REC c;
  memset(&c, 0, sizeof c);
  c.fovy = 50.0f;
  cam_move_pos_tar_set(port_addr(&c), port_addr(pos), port_addr(tar), 99, 1);
  EXPECT_EQ(memcmp(c.eye, pos[1], 12), 0);
  EXPECT_EQ(memcmp(c.target, tar[1], 12), 0);
  EXPECT_EQ(c.fovy, 50.0f);
  cam_move_pos_tar_set(port_addr(&c), 0xFFFFFFF0u, port_addr(tar), 0, 0);
  EXPECT_EQ(memcmp(c.eye, pos[1], 12), 0);
}
