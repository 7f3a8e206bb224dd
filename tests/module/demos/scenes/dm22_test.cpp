// The boss demo's scene dm22: its steps through the runner (music, particles, the closing cut,
// the skip on each route), objects chosen by the variant's mask bit, their tracks with short
// records and alpha-only colour moves, the flashing kind's wobble, the two cameras on one path,
// the message script and bad indices from the disc.
#include <stdint.h>
#include <string.h>

#include "game/demos/endings/ending_calls.h"
#include "port/runtime/call_by_name.h"
#include "tests/module/demos/scenes/boss_scene_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace boss_scene_test;

namespace {

CUT_FRAME track[3][5];
CUT_MESSAGE script[2][6];

void frame(CUT_FRAME* f, int16_t d, int8_t pos, int8_t scl, int8_t col, uint8_t jump, uint8_t shown) {
  *f = {d, pos, scl, 0, col, jump, shown};
}

void camera(uint32_t i, int16_t d, int8_t eye, int8_t tar, uint8_t jump) {
  CUT_CAMERA c = {d, eye, tar, -1, jump, 0, 0};
  memcpy(&dm22_cam_tbl[8 * i], &c, 8);
}

void set_entry(uint32_t k, int8_t kind, uint8_t track_no, uint8_t mask, uint8_t list) {
  const uint8_t e[4] = {static_cast<uint8_t>(kind), track_no, mask, list};
  memcpy(&dm22_set_tbl[4 * k], e, 4);
}

// Track 0: a jump record at place 0 (colour 0), one moving to place 1 with colour 1, the end.
SYSTEM_WORK* fresh_dm22() {
  SYSTEM_WORK* s = fresh_boss_scene();
  memset(dm22_set_tbl, 0xFF, sizeof dm22_set_tbl);
  anon_155_003F0180[0] = 3;
  anon_155_003F0180[1] = 6;
  for (uint32_t i = 0; i < 12; i++) dm22_tbl[i] = port_addr(track[i % 3]);
  for (uint32_t i = 0; i < 8; i++) point(dm22_pos_tbl, i, 10.0f * i, 1.0f + i, 2.0f - 3.0f * i);
  point(dm22_scl_tbl, 0, 1.0f, 1.0f, 1.0f);
  point(dm22_scl_tbl, 1, 2.0f, 3.0f, 4.0f);
  colour(dm22_fad_tbl, 0, 1.0f, 0.5f, 0.25f, 0.125f);
  colour(dm22_fad_tbl, 1, 0.2f, 0.9f, 0.8f, 0.7f);
  frame(&track[0][0], 4, 0, 0, 0, 1, 1);
  frame(&track[0][1], 6, 1, 1, 1, 0, 1);
  frame(&track[0][2], -1, 0, 0, 0, 0, 0);
  memset(dm22_cam_tbl, 0, sizeof dm22_cam_tbl);
  for (uint32_t i = 0; i < 4; i++) {
    point(dm22_campos_tbl, i, 100.0f * i, 10.0f, -300.0f);
    point(dm22_camtar_tbl, i, 0.0f, 5.0f * i, 1.0f + i);
  }
  for (uint32_t v = 0; v < 4; v++) dm22_mes_tbl[v] = port_addr(script[v % 2]);
  scene_step_byte() = 2;
  return s;
}

WORK* top(uint32_t list) {
  WORK* w[8];
  return works(list, w, 8) > 0 ? w[0] : nullptr;
}

void rec_voice(int32_t id, int32_t pan) { note("voice", id, pan); }
int32_t rec_voices(int32_t bank) {
  note("voices", bank);
  return 0;
}

// A scene ready to start through its runner on `route`: an object of that route in list 3, a
// 3-frame jump cut, a 2-frame cut with voice 5 and the fade-out, the closing cut.
SYSTEM_WORK* fresh_steps(uint8_t route) {
  SYSTEM_WORK* s = fresh_dm22();
  scene_test::stand_in(ending_call::VorqSnd_sl_vo_Req, &rec_voice);
  scene_test::stand_in(ending_call::sdDemoVoiceLoadN, &rec_voices);
  s->boss_no = route;
  set_entry(0, 1, 0, static_cast<uint8_t>(1u << route), 0);
  camera(0, 3, 0, 0, 1);
  const CUT_CAMERA fading = {2, 1, 1, 5, 0, 1, 0};
  memcpy(&dm22_cam_tbl[8], &fading, 8);
  camera(2, -1, 0, 0, 0);
  for (uint32_t n = 0; n < 15; n++) point(st08_pos_tbl, n, static_cast<float>(n), 40.0f, -5.0f);
  scene_step_byte() = 0;
  return s;
}

void release_steps() {
  scene_test::release(ending_call::VorqSnd_sl_vo_Req);
  scene_test::release(ending_call::sdDemoVoiceLoadN);
  press_start(false);
  release_boss_scene();
}

// The voices the frames asked for, in order, as digits.
void voices(char* out, uint32_t room) {
  uint32_t n = 0;
  for (int32_t i = 0; i < event_count && n + 1 < room; i++)
    if (strcmp(events[i].what, "voice") == 0) out[n++] = static_cast<char>('0' + events[i].a);
  out[n] = 0;
}

}  // namespace

TEST(dm22, the_variant_picks_objects_by_the_sign_extended_mask) {
  struct row {
    uint8_t mask;
    int32_t variant;
    bool exists;
  };
  const row rows[] = {
      {0x01, 0, true},   {0x01, 1, false}, {0x08, 3, true},  {0x80, 7, true},
      {0x80, 8, true},   {0x80, 31, true}, {0x7F, 8, false}, {0x7F, 31, false},  // bit 7 stands for 8-31
      {0x04, 34, true},  {0x02, -31, true},                                     // the bit number mod 32
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("mask", i++);
    fresh_dm22();
    set_entry(0, 1, 0, r.mask, 0);
    set_entry(1, 2, 0, 0xFF, 0);
    dm22_work_set(r.variant);
    WORK* w[4];
    int32_t n = works(3, w, 4);
    ASSERT_EQ(n, r.exists ? 2 : 1);
    // Each is put at the head; the skipped entry still counts, so the second is entry 1.
    EXPECT_EQ(w[0]->kind[3], 1);
    EXPECT_EQ(w[0]->kind[0], static_cast<uint8_t>(r.variant));
    if (r.exists) EXPECT_EQ(w[1]->kind[3], 0);
  }
  release_boss_scene();
}

TEST(dm22, objects_start_from_their_first_record) {
  fresh_dm22();
  set_entry(0, 5, 0, 0x0F, 1);
  set_entry(1, 14, 1, 0x00, 0);  // in no variant
  set_entry(2, 7, 0, 0x04, 0);
  dm22_work_set(2);
  WORK* a = top(6);
  WORK* b = top(3);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->kind[3], 0);
  EXPECT_EQ(b->kind[3], 2);
  EXPECT_EQ(a->disp_flags, 0x31u);
  EXPECT_EQ(a->frame_no, 5);
  EXPECT_EQ(a->accel_y, 5);
  EXPECT_EQ(a->model, port_data_addr_model_work + 64);
  EXPECT_EQ(a->timer0, 4);
  EXPECT_EQ(a->shown, 1);
  EXPECT_EQ(a->speed_x, 0);
  EXPECT_EQ(a->move, port_function_slot("dm22_work_move"));
  EXPECT_TRUE(memcmp(a->pos, &dm22_pos_tbl[0], 12) == 0);
  EXPECT_TRUE(memcmp(&a->scale_x, &dm22_scl_tbl[0], 12) == 0);
  // The colour record waits for the first frame step.
  EXPECT_EQ(a->alpha, 0.0f);
  dm22_work_mov00(a);
  EXPECT_EQ(a->alpha, 1.0f);
  EXPECT_EQ(a->rgb[0], 0.5f);
  // dm22_work_ini restarts the track from its first record.
  for (int32_t f = 0; f < 5; f++) dm22_work_mov00(a);
  EXPECT_EQ(a->speed_x, 1);
  dm22_work_ini(a);
  EXPECT_EQ(a->speed_x, 0);
  EXPECT_EQ(a->timer0, 4);
  EXPECT_TRUE(memcmp(a->pos, &dm22_pos_tbl[0], 12) == 0);
  release_boss_scene();
}

TEST(dm22, short_records_show_the_previous_values_and_the_end_erases) {
  const int16_t durations[] = {0, 1};
  int32_t i = 0;
  for (int16_t d : durations) {
    CASE("duration", i++);
    fresh_dm22();
    set_entry(0, 0, 1, 0x01, 0);
    frame(&track[1][0], 2, 0, 0, 0, 1, 1);
    frame(&track[1][1], d, 1, 0, 0, 0, 0);
    frame(&track[1][2], 3, 2, 0, 0, 0, 1);
    frame(&track[1][3], -1, 3, 0, 0, 0, 1);
    dm22_work_set(0);
    WORK* w = top(3);
    ASSERT_TRUE(w != nullptr);
    dm22_work_mov00(w);
    dm22_work_mov00(w);  // record 1 starts: elapsed 0, the values of record 0
    EXPECT_EQ(w->speed_x, 1);
    EXPECT_EQ(w->shown, 0);
    EXPECT_TRUE(memcmp(w->pos, &dm22_pos_tbl[0], 12) == 0);
    dm22_work_mov00(w);  // one frame only: record 2 starts from record 1's values
    EXPECT_EQ(w->speed_x, 2);
    EXPECT_EQ(w->shown, 1);
    EXPECT_TRUE(memcmp(w->pos, &dm22_pos_tbl[3], 12) == 0);
    dm22_work_mov00(w);
    EXPECT_EQ(ps2_float_bits(w->pos[0]), ps2_float_bits(cut_path(10.0f, 20.0f, 3, 1)));
    dm22_work_mov00(w);
    float last = w->pos[0];
    dm22_work_mov00(w);  // the end: hidden, its values kept, erased on the next frame
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->phase, 1);
    EXPECT_EQ(w->pos[0], last);
    dm22_work_mov01(w);
    EXPECT_TRUE(top(3) == nullptr);
  }
  release_boss_scene();
}

TEST(dm22, only_alpha_moves_between_records_and_equal_indices_hold) {
  fresh_dm22();
  set_entry(0, 0, 0, 0x01, 0);
  dm22_work_set(0);
  WORK* w = top(3);
  ASSERT_TRUE(w != nullptr);
  for (int32_t f = 0; f < 4; f++) dm22_work_mov00(w);
  ASSERT_EQ(w->speed_x, 1);
  dm22_work_mov00(w);  // elapsed 1 of 6
  EXPECT_EQ(ps2_float_bits(w->alpha), ps2_float_bits(cut_path(1.0f, 0.2f, 6, 1)));
  EXPECT_EQ(w->rgb[0], 0.5f);  // red, green and blue change at jump records only
  EXPECT_EQ(w->rgb[2], 0.125f);
  EXPECT_EQ(ps2_float_bits(w->scale_y), ps2_float_bits(cut_path(1.0f, 3.0f, 6, 1)));
  // A record with the previous indices leaves what the object has.
  frame(&track[0][1], 6, 0, 0, 0, 0, 1);
  w->pos[0] = -7.0f;
  w->alpha = 0.75f;
  w->scale_x = 9.0f;
  dm22_work_mov00(w);
  EXPECT_EQ(w->pos[0], -7.0f);
  EXPECT_EQ(w->alpha, 0.75f);
  EXPECT_EQ(w->scale_x, 9.0f);
  // A jump record takes the whole colour record.
  frame(&track[0][1], 6, 1, 1, 1, 1, 1);
  dm22_work_mov00(w);
  EXPECT_TRUE(same_bits(&w->alpha, &dm22_fad_tbl[4], 4));
  release_boss_scene();
}

TEST(dm22, the_flashing_kind_wobbles_every_second_frame_across_the_wrap) {
  struct row {
    int16_t counter;
    float angles[7];
  };
  const row rows[] = {{0, {0, 8, 8, 0, 0, 8, 8}}, {252, {0, 8, 8, 0, 0, 8, 8}}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("from", i++);
    WORK w;
    memset(&w, 0, sizeof w);
    w.disp_flags = 0x31;
    w.timer1 = r.counter;
    for (int32_t f = 0; f < 7; f++) {
      dm22_work_flash(&w);
      EXPECT_EQ(w.angle[2], r.angles[f]);
    }
    EXPECT_EQ(w.timer1, static_cast<int16_t>((r.counter + 7) & 0xFF));
    EXPECT_EQ(w.disp_flags, 0x39u);  // rotation about z added once
    EXPECT_EQ(w.rtn[0], 1);
  }
  // Only kind 14 wobbles as it moves.
  fresh_dm22();
  set_entry(0, 14, 0, 0x01, 0);
  set_entry(1, 13, 0, 0x01, 0);
  dm22_work_set(0);
  WORK* w[2];
  ASSERT_EQ(works(3, w, 2), 2);
  for (int32_t f = 0; f < 2; f++) {
    dm22_work_mov00(w[0]);
    dm22_work_mov00(w[1]);
  }
  EXPECT_EQ(w[0]->angle[2], 0.0f);
  EXPECT_EQ(w[0]->disp_flags, 0x31u);
  EXPECT_EQ(w[1]->angle[2], 8.0f);
  EXPECT_EQ(w[1]->disp_flags, 0x39u);
  release_boss_scene();
}

TEST(dm22, camera_one_follows_the_entries_after_camera_zero) {
  fresh_dm22();
  SCENE_WORDS* c = scene_words();
  camera(0, 5, 0, 1, 1);
  camera(1, 4, 1, 1, 0);
  camera(2, 3, 3, 1, 1);  // camera 1's eye would be entry 4, past the table
  dm22_cam_init();
  EXPECT_EQ(c->w16, 0);
  EXPECT_EQ(c->w20, 5);
  EXPECT_TRUE(memcmp(cam(0)->eye, &dm22_campos_tbl[0], 12) == 0);
  EXPECT_TRUE(memcmp(cam(0)->target, &dm22_camtar_tbl[3], 12) == 0);
  EXPECT_TRUE(memcmp(cam(1)->eye, &dm22_campos_tbl[3], 12) == 0);
  EXPECT_TRUE(memcmp(cam(1)->target, &dm22_camtar_tbl[6], 12) == 0);
  // Record 1 moves both eyes (elapsed 1 of 4); the target indices are equal and stay.
  c->w16 = 1;
  c->w20 = 3;
  cam(0)->target[1] = -1.0f;
  cam(1)->target[1] = -2.0f;
  dm22_cam_move();
  EXPECT_EQ(ps2_float_bits(cam(0)->eye[0]), ps2_float_bits(cut_path(0.0f, 100.0f, 4, 1)));
  EXPECT_EQ(ps2_float_bits(cam(1)->eye[0]), ps2_float_bits(cut_path(100.0f, 200.0f, 4, 1)));
  EXPECT_EQ(cam(0)->target[1], -1.0f);
  EXPECT_EQ(cam(1)->target[1], -2.0f);
  // A jump whose camera-1 eye lies outside: camera 0 moves, camera 1 keeps its place.
  uint32_t holes = flow_test::hole_calls("dm22_campos_tbl");
  float eye1 = cam(1)->eye[0];
  c->w16 = 2;
  dm22_cam_move();
  EXPECT_EQ(cam(0)->eye[0], 300.0f);
  EXPECT_EQ(cam(1)->eye[0], eye1);
  EXPECT_EQ(flow_test::hole_calls("dm22_campos_tbl"), holes + 1);
  // A camera index past the table moves nothing.
  c->w16 = 38;
  dm22_cam_move();
  EXPECT_EQ(cam(0)->eye[0], 300.0f);
  release_boss_scene();
}

TEST(dm22, the_message_script_by_variant) {
  fresh_dm22();
  SCENE_WORDS* c = scene_words();
  script[1][0] = {3, 40, 0x01};
  script[1][1] = {2, 41, static_cast<int8_t>(0x82)};  // bit 7: nothing during the record
  script[1][2] = {4, 42, 0x13};                       // bits 0-3 the window
  script[1][3] = {1, 43, 0x02};
  script[1][4] = {-1, 44, 0x01};
  c->w18 = 3;
  dm22_mes_init();
  EXPECT_EQ(c->w14, 0);
  EXPECT_EQ(c->w12, 3);
  // The first record shows for 2 frames (one less than its duration), the others for theirs.
  const drawn_line want[] = {{40, 1, 3}, {40, 1, 3}, {-1, 0, 0},  {-1, 0, 0},  {42, 3, 3}, {42, 3, 3},
                             {42, 3, 3}, {42, 3, 3}, {43, 2, 3}, {-1, 0, 0}, {-1, 0, 0}};
  expect_lines(dm22_mes_move, want, "frame");
  // A first record of duration 0 shows one frame, then the script stops.
  script[0][0] = {0, 50, 0x00};
  script[0][1] = {5, 51, 0x00};
  c->w18 = 0;
  dm22_mes_init();
  EXPECT_EQ(message_frame(dm22_mes_move).number, 50);
  EXPECT_EQ(message_frame(dm22_mes_move).number, -1);
  EXPECT_EQ(message_frame(dm22_mes_move).number, -1);
  // A variant past dm22_mes_tbl has no script.
  uint32_t holes = flow_test::hole_calls("dm22_mes_tbl");
  c->w18 = 4;
  dm22_mes_init();
  EXPECT_EQ(c->w12, -1);
  EXPECT_EQ(message_frame(dm22_mes_move).number, -1);
  EXPECT_TRUE(flow_test::hole_calls("dm22_mes_tbl") > holes);
  release_boss_scene();
}

TEST(dm22, bad_indices_and_the_first_step_hide_and_erase) {
  struct row {
    uint8_t track_no;
    int8_t pos;
    const char* table;
  };
  const row rows[] = {{0, 8, "dm22_pos_tbl"}, {12, 0, "dm22_tbl"}, {0, -1, "dm22_pos_tbl"}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("index", i++);
    fresh_dm22();
    frame(&track[0][0], 4, r.pos, 0, 0, 1, 1);
    set_entry(0, 0, r.track_no, 0x01, 0);
    uint32_t holes = flow_test::hole_calls(r.table);
    dm22_work_set(0);
    WORK* w = top(3);
    ASSERT_TRUE(w != nullptr);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->phase, 1);
    EXPECT_EQ(flow_test::hole_calls(r.table), holes + 1);
  }
  // In step 0 an object hides and goes to its erase phase.
  fresh_dm22();
  set_entry(0, 0, 0, 0x01, 0);
  dm22_work_set(0);
  WORK* w = top(3);
  scene_step_byte() = 0;
  dm22_work_mov00(w);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->phase, 1);
  EXPECT_EQ(w->timer0, 4);  // nothing counted
  release_boss_scene();
}

TEST(dm22, the_steps_start_the_music_and_the_particles_and_close_on_the_last_cut) {
  SYSTEM_WORK* s = fresh_steps(2);
  s->boss_voice = 0;
  EXPECT_EQ(Dm22_set(0), 0);
  EXPECT_EQ(scene_step_byte(), 1);
  EXPECT_EQ(scene_words()->w18, 2);  // the variant is the route
  EXPECT_EQ(s->rank_hold, 1);
  EXPECT_EQ(s->flag46, 1);
  EXPECT_EQ(first("load")->a, 25);
  EXPECT_EQ(first("voices")->a, 0);
  EXPECT_EQ(scene_words()->w20, 3);
  EXPECT_TRUE(memcmp(cam(1)->eye, &dm22_campos_tbl[3], 12) == 0);
  // The wait waits for the load queue, then makes the objects and the 15 particles.
  load_w.busy = 1;
  EXPECT_EQ(Dm22_set(0), 0);
  EXPECT_EQ(scene_step_byte(), 1);
  EXPECT_EQ(frames_of("stream"), 0);
  load_w.busy = 0;
  EXPECT_EQ(Dm22_set(0), 0);
  EXPECT_EQ(scene_step_byte(), 2);
  EXPECT_EQ(scene_words()->w10, 1);
  EXPECT_EQ(first("stream")->a, 31);
  EXPECT_EQ(frames_of("stop"), 1);
  const event* in = first("fade");
  ASSERT_TRUE(in != nullptr);
  EXPECT_EQ(static_cast<uint32_t>(in->a), 0xFFFFFFFFu);
  EXPECT_EQ(in->b, 20);
  EXPECT_EQ(in->c, 0);
  EXPECT_EQ(Work_chain_ctr[4], 15);
  EXPECT_EQ(Work_chain_ctr[3], 1);
  // The runner moved list 4 on the wait's frame: the particles fall.
  EXPECT_EQ(work_at(Work_chain_top[4])->pos[1], 38.0f);
  char said[16];
  voices(said, sizeof said);
  EXPECT_STREQ(said, "28");
  // Cuts of 3 and 2 frames; the second fades out red with voice 5; the closing cut ends it.
  int32_t frames = 0, done = 0;
  while (done == 0 && frames < 20) {
    frame_now = ++frames;
    done = Dm22_set(0);
  }
  EXPECT_EQ(frames, 3 + 2 + 1);
  const event* out = nullptr;
  for (int32_t i = 0; i < event_count; i++)
    if (strcmp(events[i].what, "fade") == 0) out = &events[i];
  ASSERT_TRUE(out != nullptr);
  EXPECT_EQ(static_cast<uint32_t>(out->a), 0xFFFF0000u);
  EXPECT_EQ(out->b, 20);
  EXPECT_EQ(out->c, 1);
  EXPECT_EQ(out->frame, 3);
  EXPECT_EQ(ending_code, 8);
  voices(said, sizeof said);
  EXPECT_STREQ(said, "28539");  // the exit asks 3 and 9
  // Not skipped on route 2: nothing is kept for the fight, nothing to clear.
  EXPECT_EQ(s->boss_voice, 0);
  EXPECT_EQ(s->demo_cut_taken, 0);
  EXPECT_EQ(Work_chain_ctr[3], 0);
  release_steps();
}

TEST(dm22, a_skip_ends_the_prologue_on_routes_0_and_1_and_passes_on_after) {
  for (uint8_t route = 0; route < 4; route++) {
    CASE("route", route);
    SYSTEM_WORK* s = fresh_steps(route);
    s->boss_voice = 0;
    Dm22_set(0);
    Dm22_set(0);
    ASSERT_EQ(scene_step_byte(), 2);
    press_start(true);
    EXPECT_EQ(Dm22_set(0), 0);
    EXPECT_EQ(scene_step_byte(), 3);
    press_start(false);
    // The skip's fade-out runs first; the exit waits for it.
    EXPECT_NE(screen_work()->counter, 0u);
    EXPECT_EQ(Dm22_set(0), 0);
    screen_work()->counter = 0;
    EXPECT_EQ(Dm22_set(0), 1);
    // The wait had started the prologue's music: it plays on into the fight.
    EXPECT_EQ(s->boss_voice, 1);
    EXPECT_EQ(s->demo_cut_taken, route < 2 ? 0 : 1);
    if (route >= 2) {
      scene_step_byte() = 0;
      EXPECT_EQ(Dm23_set(0), 1);
      EXPECT_EQ(s->demo_cut_taken, 1);
      EXPECT_EQ(frames_of("load"), 1);  // dm22's only
    }
    release_steps();
  }
}

TEST(dm22, entered_after_a_skip_it_makes_nothing_and_leaves_the_music) {
  for (uint8_t route = 0; route < 4; route++) {
    CASE("route", route);
    SYSTEM_WORK* s = fresh_steps(route);
    s->demo_cut_taken = 1;
    s->boss_voice = 0;
    EXPECT_EQ(Dm22_set(0), 1);
    EXPECT_EQ(s->demo_cut_taken, route < 2 ? 0 : 1);
    EXPECT_EQ(s->boss_voice, 0);
    EXPECT_EQ(event_count, 0);
    EXPECT_EQ(Work_chain_ctr[3] + Work_chain_ctr[4], 0);
    release_steps();
  }
}
