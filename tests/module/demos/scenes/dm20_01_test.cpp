// Scene dm20_01: its objects by kind (ordinary objects, large and small flakes), the camera path
// and the message script with its picture changes, on small tables of the test's own.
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

// Runs the scene's steps and object handlers on tables small enough to work out by hand.
// fresh_dm20_01 points the scene's address tables at the arrays here and replaces the message,
// voice and caption calls with recorders that note events. A test then picks a part in w14, calls
// the steps directly or through Work_move, and reads back the works, the camera, the scene words
// and the events. Objects have to be made by dm20_01_work_set before entry_work can find them, and
// release_dm20_01 gives the replaced calls back at the end of a round.
int8_t entries[2][8][4];
uint32_t tracks[3];
CUT_FRAME track[3][4];
CUT_CAMERA path[2][4];
// Each script is a row of records. A negative duration closes it.
CUT_MESSAGE scripts[5][5];

void rec_put00(int32_t message, int32_t place, int32_t colour) { note("put00", message, place, colour); }
void rec_voice(int32_t id, int32_t pan) { note("voice", id, pan); }
// Notes the member asked for and the work's own number, so a test can tell whose name was
// requested without drawing letters.
void rec_name(WORK* w, int32_t member) { note("name", member, w->kind[3]); }
int32_t rec_voices(int32_t n) {
  note("voices", n);
  return 0;
}

void point(float* table, uint32_t i, float x, float y, float z) {
  table[3 * i] = x;
  table[3 * i + 1] = y;
  table[3 * i + 2] = z;
}

// Part 1's entries: the screen picture (model 54), a figure, large flake 8, small flakes 1
// and 5, a flake numbered 9. Part 0 has one figure.
SYSTEM_WORK* fresh_dm20_01() {
  SYSTEM_WORK* s = fresh_scene();
  stand_in(ec::dm_mes_put00, &rec_put00);
  stand_in(ec::VorqSnd_sl_vo_Req, &rec_voice);
  stand_in(ec::EndingNameSet, &rec_name);
  stand_in(ec::sdDemoVoiceLoadN, &rec_voices);
  // 0xFF makes the first byte of each unused entry -1, which ends the set list after the entries
  // copied in below.
  memset(entries, 0xFF, sizeof entries);
  // The bytes of an entry are model, track, kind and number. {7, 2, 1, 8} is model 7 on track 2,
  // kind 1, flake number 8.
  const int8_t part1[6][4] = {{54, 1, 0, 0}, {5, 0, 0, 0}, {7, 2, 1, 8}, {14, 2, 2, 1}, {14, 2, 2, 5}, {7, 2, 1, 9}};
  memcpy(entries[1], part1, sizeof part1);
  const int8_t part0[1][4] = {{3, 0, 0, 0}};
  memcpy(entries[0], part0, sizeof part0);
  // The parts differ in their entries and camera path but share the same three tracks.
  for (uint32_t p = 0; p < 2; p++) {
    dm20_01_set_tbl[p] = port_addr(entries[p]);
    dm20_01_tbl[p] = port_addr(tracks);
    dm20_01_cam_tbl[p] = port_addr(path[p]);
  }
  for (uint32_t t = 0; t < 3; t++) tracks[t] = port_addr(track[t]);
  // The fields used here are duration, position index, scale index, then in fifth place the colour
  // index, the jump flag and the shown flag.
  track[0][0] = {3, 0, 0, 0, 0, 1, 1};
  track[0][1] = {4, 1, 1, 0, 1, 0, 1};  // scale 0 -> 1 and colour 0 -> 1, position only at jumps
  track[0][2] = {2, 2, 1, 0, 1, 1, 1};
  track[0][3] = {-1, 0, 0, 0, 0, 0, 0};
  track[1][0] = {5, 3, 2, 0, 2, 0, 0};  // a first record without the jump flag
  track[1][1] = {-1, 0, 0, 0, 0, 0, 0};
  // 900 frames outlast the longest flake run below, which is 322 steps, so the flakes stay on this
  // record throughout.
  track[2][0] = {900, 0, 0, 0, 2, 1, 1};
  track[2][1] = {-1, 0, 0, 0, 0, 0, 0};
  // Every entry differs from its neighbours, so comparing 12 bytes shows which index was read.
  for (uint32_t i = 0; i < 38; i++) point(dm20_01_pos_tbl, i, 10.0f * i, 1.0f + i, -2.0f * i);
  for (uint32_t i = 0; i < 203; i++) point(dm20_01_scl_tbl, i, 1.0f + i, 2.0f + i, 3.0f);
  for (uint32_t i = 0; i < 17; i++) {
    float* c = &dm20_01_fad_tbl[4 * i];
    // Alpha comes first, then the three colours. Entry 0 has alpha 1.0, entry 1 has 0.875 and
    // entry 2 has 0.75.
    c[0] = 1.0f - 0.125f * static_cast<float>(i % 8);
    c[1] = 0.5f;
    c[2] = 0.25f * static_cast<float>(i % 4);
    c[3] = 1.0f;
  }
  // Nine start points, numbered 0 to 8, so flake 9 of part 1 is the first number without one.
  for (uint32_t i = 0; i < 9; i++) point(dm20_01_pos_tbl_LomaxeL, i, 100.0f + i, 50.0f, 0.0f);
  for (uint32_t i = 0; i < 8; i++) point(dm20_01_pos_tbl_LomaxeS, i, -100.0f - i, 80.0f, 4.0f);
  return s;
}

void release_dm20_01() {
  release(ec::dm_mes_put00);
  release(ec::VorqSnd_sl_vo_Req);
  release(ec::EndingNameSet);
  release(ec::sdDemoVoiceLoadN);
  release_after_match();
}

// Gives the nth work of a list, or null when the list is shorter. The count is tested first
// because the slots past it are never filled.
WORK* in_list(uint32_t list, int32_t n) {
  WORK* w[8];
  return flow_test::list_works(list, w, 8) > n ? w[n] : nullptr;
}

// The object made from set entry k (list 3, made first at the head, so last at the end).
WORK* entry_work(int32_t k) {
  const uint32_t lists[2] = {3, 6};
  for (uint32_t list : lists) {
    WORK* w[8];
    int32_t n = flow_test::list_works(list, w, 8);
    for (int32_t i = 0; i < n; i++)
      if (w[i]->accel_y == k) return w[i];
  }
  return nullptr;
}

CAMERA_REC* cam0() { return reinterpret_cast<CAMERA_REC*>(cam_w); }

}  // namespace

TEST(dm20_01, objects_go_to_their_lists_and_kind_0_follows_its_track) {
  fresh_dm20_01();
  scene_words()->w14 = 1;
  dm20_01_work_set();
  WORK* screen = in_list(6, 0);
  ASSERT_TRUE(screen != nullptr);
  EXPECT_TRUE(in_list(6, 1) == nullptr);
  EXPECT_EQ(screen->kind[2], 54);
  EXPECT_EQ(screen->accel_y, 0);
  WORK* figure = entry_work(1);
  WORK* flake = entry_work(2);
  ASSERT_TRUE(figure && flake && figure->list == 3);
  EXPECT_EQ(flake->kind[0], 1);
  EXPECT_EQ(flake->kind[3], 8);
  EXPECT_EQ(figure->shown, 0);
  EXPECT_EQ(figure->move, port_function_slot("dm20_01_work_move"));

  dm20_01_work_move_00_00(figure);
  EXPECT_EQ(figure->phase, 1);
  EXPECT_EQ(figure->disp_flags, 0x411u);
  EXPECT_EQ(figure->frame_no, 5);
  EXPECT_EQ(figure->model, port_data_addr_model_work + 64);
  EXPECT_EQ(figure->timer0, 3);
  EXPECT_EQ(figure->shown, 1);
  EXPECT_TRUE(memcmp(figure->pos, &dm20_01_pos_tbl[0], 12) == 0);
  EXPECT_TRUE(memcmp(&figure->alpha, &dm20_01_fad_tbl[0], 16) == 0);
  // Record 1 changes scale and colour: both move, the position stays, alpha comes on.
  figure->accel_x = 1;
  figure->timer0 = 3;  // one frame of four gone
  dm20_01_work_move_00_01(figure);
  EXPECT_EQ(figure->disp_flags, 0x431u);
  // Scale x goes from 1 to 2 over four frames, so after one frame it is 1.25. Alpha, checked next,
  // follows dm20_01_calc_point instead of cut_path.
  EXPECT_EQ(ps2_float_bits(figure->scale_x), ps2_float_bits(cut_path(1.0f, 2.0f, 4, 1)));
  EXPECT_EQ(ps2_float_bits(figure->alpha), ps2_float_bits(dm20_01_calc_point(4, 1, 1.0f, 0.875f)));
  EXPECT_EQ(ps2_float_bits(figure->rgb[1]), ps2_float_bits(cut_path(0.0f, 0.25f, 4, 1)));
  EXPECT_TRUE(memcmp(figure->pos, &dm20_01_pos_tbl[0], 12) == 0);
  // A jump record takes its values at once; the alpha flag stays on.
  figure->accel_x = 2;
  dm20_01_work_move_00_01(figure);
  // Record 2 names position 2, which starts at float 6 of the table. Its scale index 1 gives x =
  // 2.
  EXPECT_TRUE(memcmp(figure->pos, &dm20_01_pos_tbl[6], 12) == 0);
  EXPECT_EQ(figure->scale_x, 2.0f);
  EXPECT_EQ(figure->disp_flags, 0x431u);
  // The screen picture's first record has no jump flag: it is taken as one.
  dm20_01_work_move_00_00(screen);
  dm20_01_work_move_00_01(screen);
  EXPECT_TRUE(memcmp(screen->pos, &dm20_01_pos_tbl[9], 12) == 0);
  EXPECT_EQ(screen->disp_flags, 0x411u);
  release_dm20_01();
}

TEST(dm20_01, large_flakes_spin_fall_and_come_back) {
  fresh_dm20_01();
  scene_words()->w14 = 1;
  dm20_01_work_set();
  WORK* flake = entry_work(2);  // flake 8: tint 3, first respawn 36, start angle 288
  // The start handler has to run before the move handler, since it sets the angle, the fall rate
  // and the respawn timer that each step uses.
  dm20_01_work_move_01_00(flake);
  EXPECT_EQ(flake->disp_flags, 0x403u);
  EXPECT_EQ(flake->speed_y, 3);
  EXPECT_EQ(flake->timer1, 36);
  EXPECT_EQ(flake->speed_x, 180);
  EXPECT_EQ(flake->angle[0], 288.0f);
  EXPECT_EQ(flake->angle[1], 18.0f);
  EXPECT_EQ(ps2_float_bits(flake->rate[0]), ps2_float_bits(-1.0f / 30.0f));
  EXPECT_TRUE(memcmp(flake->pos, &dm20_01_pos_tbl_LomaxeL[24], 12) == 0);
  // 288 + 4 x 18 = 360 stays 360, the next step wraps to 18.
  const float angles[6] = {306.0f, 324.0f, 342.0f, 360.0f, 18.0f, 36.0f};
  for (int32_t f = 0; f < 6; f++) {
    CASE("frame", f);
    dm20_01_work_move_01_01(flake);
    EXPECT_EQ(flake->angle[0], angles[f]);
  }
  // The record's colour (entry 2) tinted by entry 3, alpha untinted.
  EXPECT_EQ(flake->alpha, dm20_01_fad_tbl[8]);
  // Entry 2 is 0.5 in both channels and the tint entry 3 is 0.5 and 0.75, so the results are 0.25
  // and 0.375.
  EXPECT_EQ(flake->rgb[0], ps2_float_mul(0.5f, 0.5f));
  EXPECT_EQ(flake->rgb[1], ps2_float_mul(0.5f, 0.75f));
  EXPECT_EQ(flake->pos[1], 50.0f - 6 * 0.125f);
  // Back at its start point when the respawn timer ends (36 frames after creation).
  for (int32_t f = 6; f < 35; f++) dm20_01_work_move_01_01(flake);
  EXPECT_NE(flake->pos[1], 50.0f);
  dm20_01_work_move_01_01(flake);
  EXPECT_EQ(flake->timer1, 180);
  // The step that restarts the flake also moves it, so it stands one step below its start, at
  // 49.875 and not 50. The timer is then set to the full 180 frames.
  EXPECT_EQ(ps2_float_bits(flake->pos[1]), ps2_float_bits(ps2_float_add_aligned(50.0f, -0.125f)));
  // Flake number 9 lies past the start points: hidden and released, one hole.
  WORK* bad = entry_work(5);
  // The hole counter runs on between tests, so only its growth from here is meaningful.
  uint32_t holes = flow_test::hole_calls("dm20_01 flake number");
  dm20_01_work_move_01_00(bad);
  EXPECT_EQ(flow_test::hole_calls("dm20_01 flake number"), holes + 1);
  EXPECT_TRUE(entry_work(5) == nullptr);
  release_dm20_01();
}

TEST(dm20_01, small_flakes_start_spread_and_appear_at_their_respawn) {
  fresh_dm20_01();
  scene_words()->w14 = 1;
  dm20_01_work_set();
  struct row {
    int32_t entry, number;
    uint8_t shown;
    int32_t first_respawn;
  };
  // A flake's cycle is 600 frames. Number 1 has 320 left and is visible at once. Number 5 has 20
  // left and stays hidden until it respawns.
  const row rows[] = {{3, 1, 1, 320}, {4, 5, 0, 20}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("flake", i++);
    WORK* w = entry_work(r.entry);
    dm20_01_work_move_02_00(w);
    EXPECT_EQ(w->disp_flags, 0x401u);
    EXPECT_EQ(w->kind[1], 14);
    EXPECT_EQ(w->speed_x, 600);
    EXPECT_EQ(w->shown, r.shown);
    EXPECT_EQ(w->timer1, r.first_respawn);
    EXPECT_EQ(w->count143, r.number * 6);
    // Numbers 1 and 5 both give start point 1. Each begins 280 frames along its fall, so y is 80 -
    // 0.9375 x 280 = -182.5.
    const float* start = &dm20_01_pos_tbl_LomaxeS[3 * (r.number % 4)];
    EXPECT_EQ(ps2_float_bits(w->pos[1]),
              ps2_float_bits(ps2_float_add_aligned(start[1], ps2_float_mul(-0.9375f, 280.0f))));
    EXPECT_EQ(ps2_float_bits(w->pos[0]),
              ps2_float_bits(ps2_float_add_aligned(start[0], ps2_float_mul(-0.25f, 280.0f))));
    // Runs to the frame before the respawn, so the next call is the one that shows a hidden flake
    // and sets its timer to 600.
    for (int32_t f = 1; f < r.first_respawn; f++) dm20_01_work_move_02_01(w);
    EXPECT_EQ(w->shown, r.shown);
    dm20_01_work_move_02_01(w);
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->timer1, 600);
    EXPECT_EQ(ps2_float_bits(w->pos[2]), ps2_float_bits(ps2_float_add_aligned(start[2], -0.375f)));
    // The animation: a picture every 8 frames, models 14, 15, 2, 15.
    const int16_t models[4] = {14, 15, 2, 15};
    // Flake 5 starts its count at 30 and has made 20 steps. 50 / 8 = 6 and 6 mod 4 = 2, so it
    // shows model 2.
    EXPECT_EQ(w->frame_no, models[(w->count143 / 8) % 4]);
  }
  WORK* w = entry_work(3);
  w->count143 = 7;
  dm20_01_work_move_02_01(w);
  EXPECT_EQ(w->frame_no, 15);
  // The count wraps from 255 to 0. 256 is a whole number of 32-frame cycles, so the pictures go on
  // from the fourth to the first without a skip.
  w->count143 = 255;
  dm20_01_work_move_02_01(w);
  EXPECT_EQ(w->count143, 0);
  EXPECT_EQ(w->frame_no, 14);
  release_dm20_01();
}

TEST(dm20_01, the_camera_path) {
  fresh_dm20_01();
  SCENE_WORDS* c = scene_words();
  c->w14 = 0;
  path[0][0] = {10, 0, 1, 0, 1, 0, 0};
  path[0][1] = {4, 1, 1, 0, 0, 0, 0};
  path[0][2] = {5, 0, 0, 0, 0, 0, 0};
  point(dm20_01_campos_tbl, 0, 0.0f, 10.0f, -100.0f);
  point(dm20_01_campos_tbl, 1, 40.0f, 30.0f, -60.0f);
  point(dm20_01_camtar_tbl, 0, 1.0f, 1.0f, 1.0f);
  point(dm20_01_camtar_tbl, 1, 9.0f, 9.0f, 9.0f);
  dm20_01_lnsang_tbl[0] = 33.0f;
  dm20_01_lnsang_tbl[1] = 99.0f;
  // A leftover record index, so the start has to set it back to 0 itself.
  c->w18 = 2;
  dm20_01_cam_init();
  EXPECT_EQ(c->w18, 0);
  EXPECT_EQ(c->w16, 10);
  EXPECT_TRUE(memcmp(cam0()->eye, &dm20_01_campos_tbl[0], 12) == 0);
  EXPECT_TRUE(memcmp(cam0()->target, &dm20_01_camtar_tbl[3], 12) == 0);
  // The record uses eye 0 and target 1, and the lens is entry 0, so it does not follow the target
  // index.
  EXPECT_EQ(cam0()->fovy, 33.0f);
  // Record 1 moves the eye only (the target index stays 1).
  c->w18 = 1;
  // w16 counts the frames left in the record. One left of four means three gone, which puts eye x
  // at 30.
  c->w16 = 1;
  // Neither this value nor the lens below is in the tables, so any write to them by the move would
  // show.
  cam0()->target[0] = 5.0f;
  cam0()->fovy = 20.0f;
  dm20_01_cam_move();
  EXPECT_EQ(ps2_float_bits(cam0()->eye[0]), ps2_float_bits(cut_path(0.0f, 40.0f, 4, 3)));
  EXPECT_EQ(cam0()->target[0], 5.0f);
  EXPECT_EQ(cam0()->fovy, 20.0f);
  // An eye index past the table keeps the camera, with one hole.
  path[0][2].eye = 3;
  c->w18 = 2;
  cam0()->eye[0] = 7.0f;
  uint32_t holes = flow_test::hole_calls("dm20_01_campos_tbl");
  dm20_01_cam_move();
  EXPECT_EQ(cam0()->eye[0], 7.0f);
  EXPECT_EQ(flow_test::hole_calls("dm20_01_campos_tbl"), holes + 1);
  release_dm20_01();
}

TEST(dm20_01, the_message_script_by_part_and_route_and_its_pictures) {
  SYSTEM_WORK* s = fresh_dm20_01();
  // Script 4 (part 1, the boss demo): a picture change on each record with byte 3 of 2 or more.
  scripts[4][0] = {2, 40, 0};
  scripts[4][1] = {1, 41, 2};
  scripts[4][2] = {1, 42, 3};
  scripts[4][3] = {1, 43, 1};
  scripts[4][4] = {-1, 44, 0};
  // The other scripts carry messages 50 to 53, so the message number alone tells which script was
  // read.
  for (uint32_t k = 0; k < 4; k++) scripts[k][0] = {3, static_cast<uint8_t>(50 + k), 0};
  D_003866FC = port_addr(scripts[0]);
  for (uint32_t k = 0; k < 4; k++) dm20_01_mes_tbl[k] = port_addr(scripts[k + 1]);
  s->winner = 1;
  player_work[1].side_no = 1;
  SCENE_WORDS* c = scene_words();
  c->w14 = 1;
  reload_flag = 0;
  dm20_01_mes_init();
  EXPECT_EQ(c->w10, 2);
  EXPECT_EQ(c->w12, 0);
  EXPECT_EQ(s->edit_player, 3);
  struct step {
    int32_t message;  // -1: nothing shown
    int8_t picture;
    uint32_t reload;
  };
  // Record 0 lasts 2 but shows for one frame here, because the step counts down before it shows: 2
  // becomes 1 and message 40 is drawn, then 1 becomes 0 and record 1 starts. Each picture change
  // adds one to edit_player and sets reload_flag to 9.
  const step steps[5] = {{40, 3, 0}, {41, 4, 9}, {42, 5, 9}, {43, 5, 0}, {-1, 5, 0}};
  for (int32_t f = 0; f < 5; f++) {
    CASE("frame", f);
    event_count = 0;
    reload_flag = 0;
    dm20_01_mes_move();
    const event* put = first("put00");
    EXPECT_EQ(put ? put->a : -1, steps[f].message);
    if (put) {
      EXPECT_EQ(put->b, 1);
      EXPECT_EQ(put->c, 0);
    }
    EXPECT_EQ(s->edit_player, steps[f].picture);
    EXPECT_EQ(reload_flag, steps[f].reload);
  }
  EXPECT_EQ(c->w10, -1);
  // Part 0 follows the winner's member count, a count above 3 taking script 3, none script 1.
  c->w14 = 0;
  const uint8_t counts[5] = {0, 1, 2, 3, 7};
  // A count of 0 is treated as 1 and 7 as 3. No count leads to message 50, the script behind
  // D_003866FC.
  const int32_t messages[5] = {51, 51, 52, 53, 53};
  for (int32_t k = 0; k < 5; k++) {
    CASE("members", counts[k]);
    player_work[1].team_count = counts[k];
    event_count = 0;
    dm20_01_mes_init();
    dm20_01_mes_move();
    const event* put = first("put00");
    EXPECT_EQ(put ? put->a : -1, messages[k]);
  }
  release_dm20_01();
}

TEST(dm20_01, the_steps_choose_the_part_and_start_the_scene) {
  struct row {
    uint8_t past_limit, skipping;
    uint8_t step;
    int16_t part;
  };
  // past_limit 0 selects part 1 and 1 selects part 0. The last row is a skipped demo: the step
  // returns to 0 and nothing is loaded.
  const row rows[] = {{0, 0, 1, 1}, {1, 0, 1, 0}, {1, 1, 0, -1}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("init", i++);
    SYSTEM_WORK* s = fresh_dm20_01();
    path[0][0] = {6, 0, 0, 2, 1, 0, 0};
    path[1][0] = {8, 0, 0, -1, 1, 0, 0};
    s->past_limit = r.past_limit;
    s->demo_cut_taken = r.skipping;
    s->winner = 1;
    // No part has this number, so in the skipped case it shows that the part was never chosen.
    scene_words()->w14 = -1;
    dm20_01_init();
    EXPECT_EQ(scene_step_byte(), r.step);
    EXPECT_EQ(scene_words()->w14, r.part);
    EXPECT_EQ(frames_of("load"), r.skipping ? 0 : 1);
    if (r.skipping) {
      release_dm20_01();
      continue;
    }
    EXPECT_EQ(first("load")->a, 23);
    EXPECT_EQ(first("voices")->a, 0);
    EXPECT_EQ(scene_words()->w16, r.part == 1 ? 8 : 6);
    EXPECT_EQ(s->edit_player, 3);
    // The wait makes the objects, fades in, starts music 34 and the first cut's voice.
    load_w.busy = 1;
    dm20_01_wait();
    EXPECT_EQ(scene_step_byte(), 1);
    load_w.busy = 0;
    dm20_01_wait();
    EXPECT_EQ(scene_step_byte(), 2);
    EXPECT_TRUE(in_list(3, 0) != nullptr);
    EXPECT_EQ(first("stream")->a, 34);
    // Part 0's first camera record names voice 2. Part 1's has -1, which plays none.
    EXPECT_EQ(frames_of("voice"), r.part == 1 ? 0 : 1);
    release_dm20_01();
  }
}

TEST(dm20_01, the_cuts_follow_the_member_count_and_the_boss_demo_fades_its_music) {
  for (uint8_t m = 1; m <= 3; m++) {
    CASE("members", m);
    SYSTEM_WORK* s = fresh_dm20_01();
    path[0][0] = {1, 0, 0, -1, 1, 0, 0};
    path[0][1] = {1, 0, 0, -1, 1, 1, 0};
    path[0][2] = {1, 0, 0, -1, 1, 2, 0};
    path[0][3] = {1, 0, 0, 5, 1, 2, 1};
    CUT_CAMERA rest[2] = {{1, 0, 0, -1, 1, 0, 0}, {-1, 0, 0, -1, 0, 0, 0}};
    static CUT_CAMERA long_path[6];
    // path has only four records per part, so an ordinary cut and the closing record are added in
    // a longer array. It is static because the scene reads it through the address put in its
    // table.
    memcpy(long_path, path[0], sizeof path[0]);
    memcpy(&long_path[4], rest, sizeof rest);
    dm20_01_cam_tbl[0] = port_addr(long_path);
    player_work[0].team_count = m;
    s->winner = 0;
    scene_step_byte() = 2;
    SCENE_WORDS* c = scene_words();
    c->w14 = 0;
    // One frame left in record 0, so the first move already picks the next cut. w10 at -1 is the
    // state of a finished script, so no message records are needed.
    c->w16 = 1;
    c->w10 = -1;
    int16_t seen[4] = {0, 0, 0, 0};
    int32_t n = 0;
    while (scene_step_byte() == 2 && n < 4) {
      dm20_01_move();
      seen[n++] = c->w18;
    }
    const int16_t chosen[3] = {1, 2, 3};
    // Records 1 to 3 are alternatives, one for each member count. With two members the scene goes
    // 0, 2, 4 and never plays 1 or 3.
    EXPECT_EQ(seen[0], chosen[m - 1]);
    EXPECT_EQ(seen[1], 4);
    EXPECT_EQ(seen[2], 5);
    EXPECT_EQ(scene_step_byte(), 3);
    // Only the third alternative carries the fade-out and voice 5.
    EXPECT_EQ(frames_of("fade"), m == 3 ? 1 : 0);
    EXPECT_EQ(frames_of("voice"), m == 3 ? 1 : 0);
    EXPECT_EQ(frames_of("fade_out"), 0);
    release_dm20_01();
  }
  // The boss demo's music fades over 60 frames when cut 7 begins.
  for (int16_t part = 0; part < 2; part++) {
    CASE("part", part);
    fresh_dm20_01();
    static CUT_CAMERA nine[9];
    for (int32_t k = 0; k < 8; k++) nine[k] = {1, 0, 0, -1, 1, 0, 0};
    nine[8] = {-1, 0, 0, -1, 0, 0, 0};
    dm20_01_cam_tbl[part] = port_addr(nine);
    scene_step_byte() = 2;
    SCENE_WORDS* c = scene_words();
    c->w14 = part;
    c->w16 = 1;
    c->w10 = -1;
    int32_t at7 = -1;
    for (int32_t f = 0; f < 12 && scene_step_byte() == 2; f++) {
      // Events are stamped with this frame number, which lets the fade be compared with the frame
      // where cut 7 began.
      frame_now = f;
      dm20_01_move();
      if (c->w18 == 7 && at7 < 0) at7 = f;
    }
    int32_t frames[2];
    EXPECT_EQ(frames_of("fade_out", frames, 2), part == 1 ? 1 : 0);
    if (part == 1) {
      EXPECT_EQ(first("fade_out")->a, 60);
      EXPECT_EQ(frames[0], at7);
    }
    release_dm20_01();
  }
}

TEST(dm20_01, the_exit_after_a_skip_and_the_objects_at_the_end) {
  for (int16_t part = 0; part < 2; part++) {
    CASE("part", part);
    SYSTEM_WORK* s = fresh_dm20_01();
    scene_words()->w14 = part;
    s->demo_cut_taken = 1;
    scene_step_byte() = 3;
    // A nonzero counter holds the exit in step 3. Once it is 0 the exit finishes, clearing w14 but
    // leaving demo_cut_taken set.
    screen_work()->counter = 1;
    dm20_01_exit();
    EXPECT_EQ(scene_step_byte(), 3);
    screen_work()->counter = 0;
    dm20_01_exit();
    EXPECT_EQ(scene_step_byte(), 0);
    EXPECT_EQ(scene_words()->w14, 0);
    EXPECT_EQ(s->demo_cut_taken, 1);
    EXPECT_EQ(frames_of("stop"), part == 1 ? 1 : 0);
    const event* voice = first("voice");
    EXPECT_EQ(voice ? voice->a : -1, part == 1 ? 1 : -1);
    release_dm20_01();
  }
  // Past the move step every object is hidden and released by its move entry.
  fresh_dm20_01();
  scene_words()->w14 = 1;
  dm20_01_work_set();
  scene_step_byte() = 2;
  Work_move(3);
  WORK* figure = entry_work(1);
  ASSERT_TRUE(figure != nullptr);
  EXPECT_EQ(figure->phase, 1);
  EXPECT_EQ(figure->shown, 1);
  // In step 2 the figure was started and shown. From step 3 on, one more move of each list is
  // enough to empty it.
  scene_step_byte() = 3;
  Work_move(3);
  Work_move(6);
  EXPECT_TRUE(in_list(3, 0) == nullptr);
  EXPECT_TRUE(in_list(6, 0) == nullptr);
  release_dm20_01();
}

TEST(dm20_01, team_members_and_their_name_caption) {
  SYSTEM_WORK* s = fresh_dm20_01();
  // Members in slots 0 and 2 and a caption (slot 1), on track 0 (shown from its first record).
  const int8_t ending[4][4] = {{20, 0, 3, 0}, {20, 0, 3, 2}, {21, 0, 4, 1}, {-1, 0, 0, 0}};
  memset(entries[0], 0xFF, sizeof entries[0]);
  memcpy(entries[0], ending, sizeof ending);
  // One row of four for each member count, one column for each slot. Two members read the second
  // row, so slot 0 stands at position 6.
  const uint8_t places[12] = {5, 0, 0, 0, 6, 7, 0, 0, 8, 9, 10, 0};
  memcpy(dm20_01_plobj_posno, places, sizeof places);
  // Byte 3 is the named member plus one: 2 names member 1, and 0 in the next record names nobody.
  scripts[2][0] = {2, 30, 2};
  scripts[2][1] = {5, 31, 0};
  dm20_01_mes_tbl[1] = port_addr(scripts[2]);
  s->winner = 0;
  // Slot 2 lies past a team of two, so the third member is never shown and ends in phase 2.
  player_work[0].team_count = 2;
  SCENE_WORDS* c = scene_words();
  c->w14 = 0;
  c->w12 = 0;
  dm20_01_work_set();
  scene_step_byte() = 2;
  WORK* first_member = entry_work(0);
  WORK* third_member = entry_work(1);
  WORK* caption = entry_work(2);
  ASSERT_TRUE(first_member && third_member && caption);
  for (int32_t f = 0; f < 3; f++) {
    CASE("frame", f);
    event_count = 0;
    // The message step does not run here, so the script's record index is moved by hand.
    if (f == 2) c->w12 = 1;  // the message that names nobody
    Work_move(3);
    EXPECT_EQ(first_member->shown, 1);
    EXPECT_EQ(third_member->shown, 0);
    EXPECT_EQ(frames_of("name"), f < 2 ? 1 : 0);
    if (f < 2) EXPECT_EQ(first("name")->a, 1);
  }
  EXPECT_TRUE(memcmp(first_member->pos, &dm20_01_pos_tbl[3 * 6], 12) == 0);
  EXPECT_EQ(third_member->phase, 2);
  EXPECT_EQ(first_member->disp_flags, 0x401u);
  EXPECT_EQ(caption->disp_flags, 0x4401u);
  EXPECT_EQ(caption->owner, port_addr(&player_work[0]));
  EXPECT_TRUE(memcmp(caption->pos, &dm20_01_pos_tbl[3 * 1], 12) == 0);
  EXPECT_EQ(caption->phase, 3);
  // Going back to the naming record does not bring the caption back: it is already in phase 3,
  // past the phase that asks for names.
  c->w12 = 0;
  Work_move(3);
  EXPECT_EQ(frames_of("name"), 0);
  release_dm20_01();
}
