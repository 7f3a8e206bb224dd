// The rival scene: the path formula bit for bit, objects on their tracks, the camera path, the
// message script, bad indices from the disc, and the whole scene through its runner.
#include <stdint.h>
#include <string.h>

#include "game/demos/scenes/demo_message.h"
#include "game/graphics/camera.h"
#include "game/graphics/draw_steps.h"
#include "port/hal/widescreen.h"
#include "tests/module/demos/scenes/scene_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace scene_test;
using scene_test::stand_in;

namespace {

CUT_FRAME track_a[4];   // jump, move, end
CUT_FRAME track_b[3];   // a bad position index on its second record
CUT_MESSAGE script[2][6];

void frame(CUT_FRAME* f, int16_t d, int8_t pos, int8_t scl, int8_t ang, uint8_t jump, uint8_t shown) {
  *f = {d, pos, scl, ang, 0, jump, shown};
}

void camera(uint32_t i, int16_t d, int8_t eye, int8_t tar, uint8_t jump, uint8_t wipe) {
  CUT_CAMERA c = {d, eye, tar, 0, jump, wipe, 0};
  memcpy(&dm20_cam_tbl[8 * i], &c, 8);
}

void point(float* table, uint32_t i, float x, float y, float z) {
  table[3 * i] = x;
  table[3 * i + 1] = y;
  table[3 * i + 2] = z;
}

// Set entries: object 0 on track 0 in list 5, object 1 on track 1 in list 6, object 2 on track 0
// in list 3 (which the runner does not move).
SYSTEM_WORK* fresh_dm20() {
  SYSTEM_WORK* s = fresh_scene();
  stand_in(mc::fog_set_stage, &quiet_void);
  stand_in(mc::light_set_stage, &quiet_void);
  stand_in(mc::stage_set_init, &quiet_void);
  memset(dm20_set_tbl, 0xFF, sizeof dm20_set_tbl);
  const uint8_t entries[3][4] = {{10, 0, 0, 0}, {11, 1, 0, 1}, {12, 0, 0, 2}};
  memcpy(dm20_set_tbl, entries, sizeof entries);
  const uint8_t lists[4] = {5, 6, 3, 5};
  memcpy(anon_154_003F012C, lists, 4);
  dm20_tbl[0] = port_addr(track_a);
  dm20_tbl[1] = port_addr(track_b);
  for (uint32_t i = 0; i < 14; i++) point(dm20_pos_tbl, i, 10.0f * i, 1.0f + i, 2.0f - 3.0f * i);
  for (uint32_t i = 0; i < 17; i++) point(dm20_scl_tbl, i, 1.0f + i, 2.0f + i, 3.0f + i);
  point(dm20_ang_tbl, 0, 0.0f, 90.0f, 0.0f);
  point(dm20_ang_tbl, 1, 30.0f, 0.0f, 7.0f);
  frame(&track_a[0], 3, 0, 0, 0, 1, 1);
  frame(&track_a[1], 4, 1, 0, 1, 0, 1);
  frame(&track_a[2], -1, 2, 2, 0, 0, 0);
  frame(&track_b[0], 2, 3, 1, 0, 1, 0);
  frame(&track_b[1], 5, 14, 1, 0, 0, 1);
  frame(&track_b[2], -1, 0, 0, 0, 0, 0);
  memset(dm20_cam_tbl, 0, sizeof dm20_cam_tbl);
  camera(0, 2, 0, 0, 1, 0);
  camera(1, 4, 1, 0, 0, 0);
  camera(2, 3, 1, 1, 0, 1);
  camera(3, -1, 0, 0, 0, 0);
  point(dm20_campos_tbl, 0, 0.0f, 20.0f, -300.0f);
  point(dm20_campos_tbl, 1, 80.0f, 40.0f, -240.0f);
  point(dm20_camtar_tbl, 0, 1.0f, 2.0f, 3.0f);
  point(dm20_camtar_tbl, 1, 30.0f, 10.0f, 0.0f);
  dm20_lnsang_tbl = 40.0f;
  script[0][0] = {3, 2, 0};
  script[0][1] = {2, 1, 1};
  script[0][2] = {1, 0, -1};
  script[0][3] = {-1, 4, 0};
  script[1][0] = {5, 6, 1};
  script[1][1] = {-1, 0, -1};
  dm20_mes_tbl[0] = port_addr(script[0]);
  dm20_mes_tbl[1] = port_addr(script[1]);
  anon_127_003F0128[0] = 7;
  anon_127_003F0128[1] = 9;
  player_work[0].team_char[0] = 4;
  player_work[1].team_char[0] = 6;
  pl_sex_tbl[4] = 1;
  pl_sex_tbl[6] = 0;
  return s;
}

void release_dm20() {
  scene_test::release(mc::fog_set_stage);
  scene_test::release(mc::light_set_stage);
  scene_test::release(mc::stage_set_init);
  release_after_match();
}

WORK* object(uint32_t list) {
  WORK* w[4];
  return flow_test::list_works(list, w, 4) > 0 ? w[0] : nullptr;
}

float path(float from, float to, int32_t d, int32_t e) {
  float out[3], a[3] = {from, 0, 0}, b[3] = {to, 0, 0};
  dm20_calc_point3(out, a, b, d, e);
  return out[0];
}

CAMERA_REC* cam0() { return reinterpret_cast<CAMERA_REC*>(cam_w); }

}  // namespace

TEST(dm20, the_path_formula_bit_for_bit) {
  // Expected patterns worked out by hand under the console rules: the difference divided first
  // (rounded), then multiplied and added (truncated, the smaller operand aligned first).
  struct row {
    float from, to;
    int32_t duration, elapsed;
    uint32_t bits;
  };
  const row rows[] = {
      {1.0f, 2.0f, 3, 1, 0x3FAAAAAAu},  // 1.3333333 truncated, not rounded up
      {0.0f, 10.0f, 4, 1, 0x40200000u},
      {5.0f, -5.0f, 3, 2, 0xBFD55554u},
      {3.7f, 100.0f, 7, 0, 0x406CCCCDu},  // elapsed 0: from exactly
      {0.0f, 16777218.0f, 16777219, 1, 0x3F800000u},  // the duration converted toward zero
      {-2.0f, 7.0f, 9, 4, 0x40000000u},
      {0.1f, 0.7f, 6, 5, 0x3F199999u},
      {1.0f, 2.0f, 0, 1, 0x7FFFFFFFu},  // a zero duration: the largest magnitude
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("path", i++);
    EXPECT_EQ(ps2_float_bits(path(r.from, r.to, r.duration, r.elapsed)), r.bits);
    EXPECT_EQ(ps2_float_bits(cut_path(r.from, r.to, r.duration, r.elapsed)), r.bits);
  }
}

TEST(dm20, objects_follow_their_tracks_and_are_erased_after_the_end) {
  fresh_dm20();
  scene_step_byte() = 2;
  dm20_work_set();
  WORK* a = object(5);
  WORK* b = object(6);
  WORK* still = object(3);
  ASSERT_TRUE(a && b && still);
  EXPECT_EQ(a->kind[3], 0);
  EXPECT_EQ(still->kind[3], 2);
  EXPECT_EQ(a->frame_no, 10);
  EXPECT_EQ(a->disp_flags, 0x1Fu);
  EXPECT_EQ(a->model, port_data_addr_model_work + 64);
  EXPECT_EQ(a->timer0, 3);
  EXPECT_EQ(a->shown, 1);
  EXPECT_EQ(b->shown, 0);
  EXPECT_TRUE(memcmp(a->pos, &dm20_pos_tbl[0], 12) == 0);
  EXPECT_TRUE(memcmp(a->angle, &dm20_ang_tbl[0], 12) == 0);
  // Frames 1-2 hold the jump record; frame 3 starts the moving record at its start value.
  for (int32_t f = 0; f < 3; f++) Work_move(5);
  EXPECT_EQ(a->speed_x, 1);
  EXPECT_EQ(a->timer0, 4);
  EXPECT_TRUE(memcmp(a->pos, &dm20_pos_tbl[0], 12) == 0);
  // The scale index stays the same: whatever the object has is kept.
  a->scale_x = 99.0f;
  Work_move(5);
  EXPECT_EQ(ps2_float_bits(a->pos[0]), ps2_float_bits(cut_path(0.0f, 10.0f, 4, 1)));
  EXPECT_EQ(ps2_float_bits(a->pos[2]), ps2_float_bits(cut_path(2.0f, -1.0f, 4, 1)));
  EXPECT_EQ(ps2_float_bits(a->angle[0]), ps2_float_bits(cut_path(0.0f, 30.0f, 4, 1)));
  EXPECT_EQ(a->scale_x, 99.0f);
  Work_move(5);
  Work_move(5);
  float last = a->pos[0];
  EXPECT_EQ(ps2_float_bits(last), ps2_float_bits(cut_path(0.0f, 10.0f, 4, 3)));
  // The track's end: hidden in that frame with its values as they were, erased on the next.
  Work_move(5);
  EXPECT_EQ(a->shown, 0);
  EXPECT_EQ(a->phase, 1);
  EXPECT_EQ(a->pos[0], last);
  Work_move(5);
  EXPECT_TRUE(object(5) == nullptr);
  // The object in list 3 never stepped.
  EXPECT_EQ(still->timer0, 3);
  EXPECT_EQ(still->speed_x, 0);
  release_dm20();
}

TEST(dm20, restarting_hiding_and_bad_indices) {
  fresh_dm20();
  scene_step_byte() = 2;
  dm20_work_set();
  WORK* a = object(5);
  WORK* b = object(6);
  for (int32_t f = 0; f < 4; f++) Work_move(5);
  EXPECT_EQ(a->speed_x, 1);
  dm20_work_ini(a);
  EXPECT_EQ(a->speed_x, 0);
  EXPECT_EQ(a->timer0, 3);
  EXPECT_EQ(a->list, 5);
  EXPECT_EQ(a->phase, 0);
  EXPECT_TRUE(memcmp(a->pos, &dm20_pos_tbl[0], 12) == 0);
  // Track b's second record names position 14, past dm20_pos_tbl's 176 bytes.
  uint32_t holes = flow_test::hole_calls("dm20_pos_tbl");
  Work_move(6);
  Work_move(6);
  EXPECT_EQ(b->shown, 0);
  EXPECT_EQ(b->phase, 1);
  EXPECT_EQ(flow_test::hole_calls("dm20_pos_tbl"), holes + 1);
  Work_move(6);
  EXPECT_TRUE(object(6) == nullptr);
  // Out of the move step every object hides and is erased a frame later.
  scene_step_byte() = 3;
  Work_move(5);
  EXPECT_EQ(a->shown, 0);
  Work_move(5);
  EXPECT_TRUE(object(5) == nullptr);
  // A set entry with a list choice past anon_154_003F012C makes nothing.
  fresh_dm20();
  dm20_set_tbl[3] = 4;
  dm20_set_tbl[4] = 0xFF;
  holes = flow_test::hole_calls("anon_154_003F012C");
  dm20_work_set();
  EXPECT_TRUE(object(5) == nullptr);
  EXPECT_EQ(flow_test::hole_calls("anon_154_003F012C"), holes + 1);
  release_dm20();
}

TEST(dm20, the_camera_path_wipe_and_close) {
  fresh_dm20();
  scene_step_byte() = 2;
  SCENE_WORDS* c = scene_words();
  dm20_cam_init();
  EXPECT_EQ(c->w18, 0);
  EXPECT_EQ(c->w16, 2);
  EXPECT_TRUE(memcmp(cam0()->eye, &dm20_campos_tbl[0], 12) == 0);
  EXPECT_TRUE(memcmp(cam0()->target, &dm20_camtar_tbl[0], 12) == 0);
  EXPECT_EQ(cam0()->fovy, 40.0f);
  EXPECT_EQ(cam0()->scene52, 0.0f);
  dm20_move();
  dm20_move();  // record 1 starts: the eye moves, the target's index is unchanged
  EXPECT_EQ(c->w18, 1);
  EXPECT_TRUE(memcmp(cam0()->eye, &dm20_campos_tbl[0], 12) == 0);
  cam0()->fovy = 12.0f;
  cam0()->target[0] = -5.0f;
  dm20_move();
  EXPECT_EQ(ps2_float_bits(cam0()->eye[0]), ps2_float_bits(cut_path(0.0f, 80.0f, 4, 1)));
  EXPECT_EQ(cam0()->target[0], -5.0f);
  EXPECT_EQ(cam0()->fovy, 12.0f);  // the lens changes only at jump records
  EXPECT_TRUE(first("fade") == nullptr);
  for (int32_t f = 0; f < 3; f++) dm20_move();
  EXPECT_EQ(c->w18, 2);
  const event* wipe = first("fade");
  ASSERT_TRUE(wipe != nullptr);
  EXPECT_EQ(static_cast<uint32_t>(wipe->a), 0xFFFFFFFFu);
  EXPECT_EQ(wipe->b, 40);
  EXPECT_EQ(wipe->c, 6);
  dm20_move();
  dm20_move();
  int16_t message_timer = c->w12;
  float eye = cam0()->eye[0];
  dm20_move();  // the closing record: step 3, no camera or message step in this frame
  EXPECT_EQ(scene_step_byte(), 3);
  EXPECT_EQ(c->w12, message_timer);
  EXPECT_EQ(cam0()->eye[0], eye);
  release_dm20();
}

TEST(dm20, short_and_negative_camera_records_last_one_frame) {
  struct row {
    int16_t frames;
    int32_t lasts;
  };
  const row rows[] = {{0, 1}, {1, 1}, {-5, 1}, {3, 3}, {-32768, 32768}};  // -32768 wraps to 32767
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("record", i++);
    fresh_dm20();
    scene_step_byte() = 2;
    memset(dm20_cam_tbl, 0, sizeof dm20_cam_tbl);
    camera(0, 1, 0, 0, 1, 0);
    camera(1, r.frames, 0, 0, 1, 0);
    camera(2, -1, 0, 0, 1, 0);
    dm20_cam_init();
    dm20_move();  // record 1 begins
    ASSERT_EQ(scene_words()->w18, 1);
    int32_t n = 0;
    while (scene_step_byte() == 2 && n < 40000) {
      dm20_move();
      n++;
    }
    // The frame that reaches the closing record ends the move step.
    EXPECT_EQ(n, r.lasts);
    EXPECT_EQ(scene_words()->w18, 2);
    release_dm20();
  }
}

TEST(dm20, the_message_script) {
  SYSTEM_WORK* s = fresh_dm20();
  SCENE_WORDS* c = scene_words();
  DM_MES_WORK* m = dm_mes_request();
  memset(m, 0xAA, 4);
  dm20_mes_init();
  EXPECT_EQ(m->pending, 0);  // cleared by the start
  EXPECT_EQ(c->w12, 3);
  // Record 0 (3 frames) shows for 2, record 1 for 2, record 2 shows nothing, the closing record
  // its one frame.
  const struct {
    int32_t number, place, colour;
  } want[] = {{196, 2, 9}, {196, 2, 9}, {198, 1, 7}, {198, 1, 7}, {-1, 0, 0}, {196, 4, 9}, {-1, 0, 0}, {-1, 0, 0}};
  int32_t i = 0;
  for (const auto& w : want) {
    CASE("frame", i++);
    memset(m, 0, 4);
    game_trans_num = 0;
    dm20_mes_move();
    EXPECT_EQ(m->pending, w.number >= 0 ? 1 : 0);
    EXPECT_EQ(queued(port_slot_of(&draw_dm_mes)), w.number >= 0);
    if (w.number < 0) continue;
    EXPECT_EQ(m->number, w.number);
    EXPECT_EQ(m->place, w.place);
    EXPECT_EQ(m->colour, w.colour);
  }
  // Two human players read the second script.
  s->sides_in = 3;
  dm20_mes_init();
  EXPECT_EQ(c->w12, 5);
  dm20_mes_move();
  EXPECT_EQ(m->number, 198);
  // A script whose first duration is negative shows nothing.
  script[1][0].duration = -4;
  dm20_mes_init();
  memset(m, 0, 4);
  dm20_mes_move();
  EXPECT_EQ(m->pending, 0);
  release_dm20();
}

TEST(dm20, the_scene_from_its_runner_to_its_end) {
  SYSTEM_WORK* s = fresh_dm20();
  load_w.busy = 1;
  EXPECT_EQ(Dm20_set(0), 0);
  EXPECT_EQ(scene_step_byte(), 0);
  load_w.busy = 0;
  s->demo_cut_taken = 1;
  s->wait_long = 7;  // +18, the camera index
  EXPECT_EQ(Dm20_set(0), 0);
  EXPECT_EQ(scene_step_byte(), 2);
  EXPECT_EQ(s->demo_cut_taken, 0);
  EXPECT_EQ(scene_words()->w18, 0);
  EXPECT_EQ(stage_type, 7u);
  const event* wipe = first("fade");
  ASSERT_TRUE(wipe != nullptr);
  EXPECT_EQ(static_cast<uint32_t>(wipe->a), 0xFFFFFFFFu);
  EXPECT_EQ(wipe->b, 40);
  EXPECT_EQ(wipe->c, 5);
  const event* music = first("stream");
  ASSERT_TRUE(music != nullptr);
  EXPECT_EQ(music->a, 30);
  EXPECT_EQ(frames_of("load"), 2);
  EXPECT_EQ(first("load")->a, 33);
  const event* text = first("LoadBin");
  ASSERT_TRUE(text != nullptr);
  EXPECT_EQ(text->a, 6);
  EXPECT_EQ(static_cast<uint32_t>(text->b), RAM_FREE_WORK_START + 0x4A9000);
  EXPECT_TRUE(object(5) != nullptr);
  EXPECT_TRUE(queued(port_slot_of(&draw_dm20)));
  // The camera path lasts 2 + 4 + 3 frames, then the fade wait and the exit.
  int32_t frames = 1;
  while (Dm20_set(0) == 0 && frames < 100) frames++;
  EXPECT_EQ(frames, 1 + 9 + 1);
  EXPECT_EQ(scene_step_byte(), 0);
  EXPECT_EQ(s->demo_cut_taken, 0);
  EXPECT_EQ(frames_of("stop"), 2);
  release_dm20();
}

namespace {

char drawn[32];
int32_t wide_while_drawing;

void note_draw(char what) {
  size_t n = strlen(drawn);
  if (n + 1 < sizeof drawn) {
    drawn[n] = what;
    drawn[n + 1] = 0;
  }
  wide_while_drawing &= port_wide.middle_only;
}
void draw_list(uint32_t list) { note_draw(static_cast<char>('0' + list)); }
void stage_grid(int32_t camera) { note_draw(camera == 0 ? 'S' : '?'); }
void cockpit_grid() { note_draw('C'); }

}  // namespace

TEST(dm20, the_draw_is_full_width_and_in_order) {
  auto work_model = draw_steps::draw_work_model;
  auto stage = draw_steps::camera_set_on_stage_grid;
  auto cockpit = draw_steps::camera_set_on_cockpit_grid;
  draw_steps::draw_work_model = draw_list;
  draw_steps::camera_set_on_stage_grid = stage_grid;
  draw_steps::camera_set_on_cockpit_grid = cockpit_grid;
  drawn[0] = 0;
  wide_while_drawing = 1;
  port_wide.margin = 107;
  port_wide.right = 3;
  port_wide.left = 4;
  port_wide_probe.scene_full_width = 1;
  draw_dm20();
  EXPECT_STREQ(drawn, "S7C5C6");
  EXPECT_EQ(wide_while_drawing, 1);
  EXPECT_EQ(port_wide.right, 107);
  EXPECT_EQ(port_wide.left, 107);
  EXPECT_EQ(port_wide.middle_only, 0);
  EXPECT_EQ(port_wide_probe.scene_full_width, 0);
  port_wide.margin = 0;
  port_wide.right = port_wide.left = 0;
  draw_steps::draw_work_model = work_model;
  draw_steps::camera_set_on_stage_grid = stage;
  draw_steps::camera_set_on_cockpit_grid = cockpit;
}
