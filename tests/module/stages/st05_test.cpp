// Stage 0x05: the schedule with its two camera shakes, the approach with its engine sound, the
// works the approaching object makes, the scenery that reacts to it, and the arrival sequence of
// gliders, groups and the settling object, stepped as the fight update steps the stage.
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "tests/module/stages/stage_objects_fixture.h"

using namespace stage_objects_test;

namespace {

constexpr float start_z = -1530.0f;  // a step of 1.5 a frame
constexpr int32_t shake_call = 1204;  // the call of stage_set_move that brings shake 4
// 1530 / 1.5 = 1020 steps bring the object from start_z to exactly 0, on call 2224.
constexpr int32_t arrival_call = shake_call + 1020;

// A full round takes 20 + 10 + 30 = 60 frames.
int16_t frame_list[6] = {20, 2, 10, 3, 30, 1};  // {frames, model}
// One angle table for each of the three groups. They live at file scope because the stage reaches
// them through stored addresses.
float swing[3][16];

void put3(float* at, float x, float y, float z) {
  at[0] = x;
  at[1] = y;
  at[2] = z;
}

// One period of a triangle wave starting at 0, for n from 0 to count. With count 8 and amplitude 1
// it runs 0, 0.5, 1, 0.5, 0, -0.5, -1, -0.5.
float triangle(int32_t n, int32_t count, float amplitude) {
  const float phase = static_cast<float>(n) / (static_cast<float>(count) / 4.0f);
  const float v = phase <= 1 ? phase : phase <= 3 ? 2 - phase : phase - 4;
  return amplitude * v;
}

// The stage's tables: the same layout as the synthetic disc's, small exact steps where a test
// asks for an exact end.
void tables() {
  // Cleared first, so that places not set below hold 0 and nothing is left from an earlier test.
  memset(st05_def_tbl, 0, sizeof st05_def_tbl);
  put3(&st05_def_tbl[0], 0.0f, 4.0f, -30.0f);
  put3(&st05_def_tbl[6], 0.0f, 20.0f, 0.0f);
  put3(&st05_def_tbl[9], 0.0f, -20.0f, 0.0f);
  put3(&st05_def_tbl[12], 0.0f, 6.0f, -34.0f);
  // Rows of four floats with 1.0 in front of the three colour values. Row 4 alone has 0.8, which
  // lets a test see that the pieces of kind 13 use it.
  for (int32_t r = 0; r < 5; r++) {
    const float c = r == 0 ? 1.0f : r == 4 ? 0.8f : 0.5f;
    st05_argb_tbl[4 * r] = 1.0f;
    for (int32_t k = 1; k < 4; k++) st05_argb_tbl[4 * r + k] = c;
  }
  memset(st05_01_model_tbl, 0, sizeof st05_01_model_tbl);
  // Pairs of model and flag for models 2 to 11. The flagged ones, 4, 6, 8 and 11, are those that
  // vanish at the arrival.
  for (int32_t e = 0; e < 10; e++) {
    st05_01_model_tbl[2 * e] = static_cast<uint8_t>(2 + e);
    st05_01_model_tbl[2 * e + 1] = e == 2 || e == 4 || e == 6 || e == 9;  // models 4, 6, 8, 11
  }
  // The gliding piece starts at the first place and ends at the second, crossing x from 30 to -30.
  put3(&st05_01_pull_tbl2[0], 30.0f, 8.0f, -40.0f);
  put3(&st05_01_pull_tbl2[3], -30.0f, 8.0f, -20.0f);
  // One record in two halves, for models 13 at x 10 and 14 at x -10. Start and end are the same
  // place, and the differing x makes the two dim at different times.
  for (int32_t h = 0; h < 2; h++) {
    const float x = h == 0 ? 10.0f : -10.0f;
    put3(&st05_01_pull_tbl3[6 * h], x, 14.0f, -40.0f);
    put3(&st05_01_pull_tbl3[6 * h + 3], x, 14.0f, -40.0f);
  }
  // Depths at which the ten kind 6 pieces dim, -1500 to -600 for models 15 to 24.
  for (int32_t i = 0; i < 10; i++) st05_01_tbl4[i] = -1500.0f + 100.0f * static_cast<float>(i);
  // Five depths for ten pieces: models 15 to 19 brighten again, 20 to 24 have no entry and stay
  // dim.
  for (int32_t i = 0; i < 5; i++) st05_01_tbl4_1[i] = -300.0f + 50.0f * static_cast<float>(i);
  // Records of 32 bytes for models 25 to 48: a flag byte, three unused bytes, two places and a
  // depth. The floats begin at byte 4. Model 26 is record 1, with depth -1000 + 40 = -960.
  for (int32_t k = 0; k < 24; k++) {
    uint8_t* r = &st05_01_tbl5[32 * k];
    memset(r, 0, 32);
    r[0] = k % 3 == 0;
    const float x = -46.0f + 4.0f * static_cast<float>(k);
    const float v[7] = {x, 2.0f, -60.0f, x, 6.0f, -30.0f, -1000.0f + 40.0f * static_cast<float>(k)};
    memcpy(r + 4, v, sizeof v);
  }
  // Seven floats a record without a flag, for models 49 to 51; the last is the depth at which the
  // piece hides: -600, -400 and -200.
  for (int32_t k = 0; k < 3; k++) {
    const float x = -20.0f + 20.0f * static_cast<float>(k);
    const float v[7] = {x, 40.0f, -80.0f, x, 20.0f, -40.0f, -600.0f + 200.0f * static_cast<float>(k)};
    memcpy(&st05_01_tbl6[7 * k], v, sizeof v);
  }
  for (int32_t n = 0; n < 8; n++) st05_s008_pos[n] = triangle(n, 8, 1.0f);
  st05_0f_adrs = port_addr(frame_list);
  st05_0f_num[0] = 3;
  // The arrival.
  put3(&st05_03_pull_pos[0], -30.0f, 16.0f, -40.0f);
  put3(&st05_03_pull_pos[3], 30.0f, 16.0f, -40.0f);
  put3(&st05_03_pull_pos[6], 30.0f, 20.0f, -44.0f);
  put3(&st05_03_pull_pos[9], -30.0f, 20.0f, -44.0f);
  // Mirrored sides: the first glider of a pair goes to negative x, the second to positive x.
  for (int32_t f = 0; f < 2; f++) {
    const float side = f == 0 ? -1.0f : 1.0f;
    put3(&st05_05_tbl6[6 * f], 0.0f, 0.0f, -30.0f);
    // Over 360 steps, 45 / 360 = 1/8 and 22.5 / 360 = 1/16. Both are exact in binary, so the end
    // can be compared without a tolerance.
    put3(&st05_05_tbl6[6 * f + 3], 45.0f * side, 22.5f, -30.0f);  // steps 1/8 and 1/16
    put3(&st05_05_tbl6_1[6 * f], 0.0f, 5.0f, -32.0f);
    // One step shorter than the first pair: 44.875 / 359 = 1/8. A 360th step therefore lands on
    // 45.
    put3(&st05_05_tbl6_1[6 * f + 3], 44.875f * side, 5.0f, -32.0f);  // 359 steps of 1/8
  }
  const float thresholds[4] = {-10.0f, -30.0f, 10.0f, 20.0f};
  const float targets[4][3] = {{-30.0f, 18.0f, -32.0f}, {-20.0f, 2.0f, -32.0f}, {30.0f, 18.0f, -32.0f},
                               {20.0f, 2.0f, -32.0f}};
  // Nine floats for each child of a glider: the x its glider must pass, the start place and the
  // target.
  for (int32_t r = 0; r < 4; r++) {
    float* c = &st05_05_tbl6_2[9 * r];
    put3(c, thresholds[r], 0.0f, 0.0f);
    put3(c + 3, 0.0f, 8.0f, -32.0f);
    put3(c + 6, targets[r][0], targets[r][1], targets[r][2]);
  }
  memset(st05_05_tbl2, 0, sizeof st05_05_tbl2);
  // Records of 28 bytes: an s16 model, two unused bytes, then the start and the target. Records 0
  // to 2 are the leaders at x -30, 0 and 30; 3 and 4 are the partners, 6 to the right of leaders 0
  // and 1.
  for (int32_t r = 0; r < 5; r++) {
    const int16_t model = static_cast<int16_t>(62 + r);
    const float x = -30.0f + 30.0f * static_cast<float>(r % 3) + (r >= 3 ? 6.0f : 0.0f);
    const float v[6] = {x, 30.0f, -50.0f, x, 12.0f, -36.0f};
    memcpy(&st05_05_tbl2[28 * r], &model, 2);
    memcpy(&st05_05_tbl2[28 * r + 4], v, sizeof v);
  }
  memset(st05_05_flag, 0, sizeof st05_05_flag);
  const uint8_t counts[3] = {4, 4, 1};
  int16_t model = 67;
  // Each group has room for four records of 16 bytes, hence the stride of 64. The model number
  // runs on through the groups, so the nine members are 67 to 75.
  for (int32_t g = 0; g < 3; g++) {
    st05_05_lp_cnt[g] = counts[g];
    for (int32_t j = 0; j < counts[g]; j++, model++) {
      const float v[3] = {-40.0f + 2.0f * static_cast<float>(j) + 30.0f * static_cast<float>(g), 6.0f, -34.0f};
      memcpy(&st05_05_flag[64 * g + 16 * j], &model, 2);
      memcpy(&st05_05_flag[64 * g + 16 * j + 4], v, sizeof v);
    }
    put3(&st05_05_start_pos[3 * g], -30.0f + 30.0f * static_cast<float>(g), 30.0f, -50.0f);
    // The x a group's leader side is measured against when the members brighten, 2 to the left of
    // the group's start.
    put3(&st05_05_col_chg[3 * g], -32.0f + 30.0f * static_cast<float>(g), 0.0f, 0.0f);
    for (int32_t n = 0; n < 16; n++) swing[g][n] = triangle(n, 16, 10.0f + 5.0f * static_cast<float>(g));
    st05_0c01_ang_adrs[g] = port_addr(swing[g]);
  }
  // Swing lengths in frames by group. Group 2 has the shortest, 32, which is the one the arrival
  // test samples.
  const int32_t lengths[4] = {48, 64, 32, 0};
  memcpy(st05_0c01_mx, lengths, sizeof lengths);
  const int16_t offsets[6] = {0, 1, 2, 1, 0, 0};
  memcpy(st05_s00B_chr, offsets, sizeof offsets);
  for (int32_t n = 0; n < 4; n++) st05_s215_pos[n] = triangle(n, 4, 1.0f);
  // Seven keys of the wave and a closing 0, since the settling object reads this table with a
  // count of 7.
  for (int32_t n = 0; n < 8; n++) st05_s216_ang[n] = n < 7 ? triangle(n, 7, 5.0f) : 0.0f;
}

// The picture offset of a loop of s16 entries, as the select screens' helper answers it.
int32_t mdlmove(uint32_t table, int32_t total, int32_t t, int32_t count) {
  const int32_t i = (t / (total / count)) % count;
  int16_t v;
  memcpy(&v, port_at<const void>(table + 2u * static_cast<uint32_t>(i)), 2);
  return v;
}

// The stage with its approaching object (and whatever else is given), the shake watched.
class stage05 {
 public:
  // The approaching object is always entry 0. The array has four entries, so extra_n may be at
  // most 3. The tables are filled before the stage is made from them.
  explicit stage05(int32_t extra_n = 0, const object* extra = nullptr) {
    tables();
    object objects[4] = {{0x01, 0, 0, 0.0f, 10.0f, start_z, 0}};
    for (int32_t i = 0; i < extra_n; i++) objects[1 + i] = extra[i];
    make_stage(5, objects, 1 + extra_n);
    // 255 means that no shake has been asked for; it is restored after each step, so a request is
    // seen on the update that made it.
    stage_test::scroll().shake_kind = 255;
    port_test::bind(stage_call::stg_mdlmove_calc, mdlmove);
  }
  // Runs on every way out of a test, including an early return from an ASSERT, so the helper does
  // not stay bound.
  ~stage05() { port_test::unbind(stage_call::stg_mdlmove_calc); }
  // One update; the shake kind it requested, or -1.
  int32_t step() {
    calls_made++;
    frame();
    const uint8_t k = stage_test::scroll().shake_kind;
    stage_test::scroll().shake_kind = 255;
    return k == 255 ? -1 : k;
  }
  // Stops after the given update has run; a number already passed does nothing.
  void run_to(int32_t call) {
    while (calls_made < call) step();
  }
  int32_t calls_made = 0;
};

// The work of list 7 of this kind made with this model (the first in list order), or null.
STAGE_WORK* find(int32_t kind, int32_t model) {
  for (uint32_t a = Work_chain_top[work_list_stage]; a != 0; a = work_at(a)->next) {
    STAGE_WORK* w = stage_work_of(work_at(a));
    if (w->kind == kind && (model < 0 || w->round_seen == model)) return w;
  }
  return nullptr;
}

int32_t count_kind(int32_t kind) {
  int32_t n = 0;
  for (uint32_t a = Work_chain_top[work_list_stage]; a != 0; a = work_at(a)->next) n += stage_work_of(work_at(a))->kind == kind;
  return n;
}

// The volume of the first engine volume request recorded from `from` on, or -1.
int32_t volume_since(size_t from) {
  const char* at = strstr(calls + from, "st_vol(8,");
  int32_t v = -1;
  if (at != nullptr) sscanf(at, "st_vol(8,%d)", &v);
  return v;
}

bool near(float a, float b, float tolerance = 1e-4f) { return fabsf(a - b) <= tolerance; }

}  // namespace

TEST(st05, the_schedule_shakes_twice_and_the_object_arrives_exactly) {
  recording r;
  stage05 s;
  STAGE_WORK* o = find(1, -1);
  int32_t shakes[2][2] = {}, arrived = 0, pans[2] = {0, 0}, volumes = 0, volumes_at_arrival = -1;
  for (int32_t call = 1; call <= arrival_call + 200; call++) {
    // The length of the record before the update, so that volume_since sees just the new calls.
    const size_t before = strlen(calls);
    const int32_t k = s.step();
    // The long wait of 1200 frames is in place on the third call; it runs out on call 1204.
    if (call == 3) EXPECT_EQ(state_s16(64), 1200);
    if (k == 4 || k == 5) {
      shakes[k - 4][0]++;
      shakes[k - 4][1] = call;
    }
    if (k == 4) {
      EXPECT_EQ(o->phase, 2);  // in the same update
      EXPECT_EQ(calls_of("sw_vo(8)"), 1);
      EXPECT_EQ(calls_of("st_pan(8,8)"), 1);
    }
    if (k == 5) {
      EXPECT_EQ(o->phase, 3);
      // The first part took 366 of the 1020 steps, which leaves 1020 - 366 = 654.
      EXPECT_EQ(o->timer, 654);
      EXPECT_EQ(calls_of("sw_vo(12)"), 1);
    }
    if (pans[0] == 0 && calls_of("st_pan(8,9)") == 1) pans[0] = call;
    if (pans[1] == 0 && calls_of("st_pan(8,10)") == 1) pans[1] = call;
    const int32_t v = volume_since(before);
    if (v >= 0) {
      volumes++;
      const float z = o->pos[2];
      // Restates the rule for the volume: (z + 1023) / 8, silent from -1024 outwards. At z = 0
      // that is 127.875, cut to 127.
      const int32_t want = z <= -1024.0f ? 0 : static_cast<int32_t>((z + 1023.0f) / 8.0f);
      EXPECT_EQ(v, want);
    }
    // Notes the first frame in phase 4, on which the last volume must be the full one.
    if (arrived == 0 && o->phase == 4) {
      arrived = call;
      volumes_at_arrival = volumes;
      EXPECT_EQ(v, 127);
    }
  }
  EXPECT_EQ(shakes[0][0], 1);
  EXPECT_EQ(shakes[0][1], shake_call);
  EXPECT_EQ(shakes[1][0], 1);
  EXPECT_EQ(shakes[1][1], shake_call + 366);
  EXPECT_EQ(arrived, arrival_call);
  EXPECT_EQ(volumes, volumes_at_arrival);  // none once arrived
  // 1020 / 8 = 127 regular requests, and one more on arrival, because 1020 is not a multiple of 8.
  EXPECT_EQ(volumes, 1020 / 8 + 1);
  EXPECT_EQ(pans[0], shake_call + 128);
  EXPECT_EQ(pans[1], shake_call + 128 + 146);
  // The growth must end on exactly 1.0, with no remainder from its many small steps.
  for (float v : o->scale) EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(o->pos[2], 0.0f);
  EXPECT_EQ(calls_of("sw_vo(8)"), 1);
}

TEST(st05, a_new_round_restarts_the_engine_at_pan_8) {
  recording r;
  stage05 s;
  s.run_to(shake_call + 10);
  EXPECT_EQ(calls_of("sw_vo(8)"), 1);
  // The round changes while the object is approaching, so the engine has to be started once more
  // from the middle pan.
  sys_work()->round_no = 1;
  s.step();
  EXPECT_EQ(calls_of("sw_vo(8)"), 2);
  EXPECT_EQ(calls_of("st_pan(8,8)"), 2);
  // Past the second shake at 366, to show that neither the change of part nor the following frames
  // start the sound again.
  s.run_to(shake_call + 400);  // through the second part too
  EXPECT_EQ(calls_of("sw_vo(8)"), 2);
}

TEST(st05, the_set_up_makes_every_piece_right_after_the_object) {
  recording r;
  stage05 s;
  s.step();
  // The last made runs first; a kind-3 piece's children follow it.
  int32_t want[52], n = 0;
  want[n++] = 105;
  want[n++] = 104;
  // The order in which the works run, front to back. Each new piece goes directly behind the
  // object and pushes the earlier ones back, so the models appear in falling order.
  for (int32_t m = 51; m >= 25; m--) want[n++] = m;
  for (int32_t m = 24; m >= 15; m--) want[n++] = m;
  want[n++] = 12;
  // The two children go in behind model 12 in the same manner, 13 first and then 14, so 14 stands
  // in front.
  want[n++] = 14;
  want[n++] = 13;
  for (int32_t m = 11; m >= 2; m--) want[n++] = m;
  ASSERT_EQ(n, 52);
  // The 52 pieces and the object itself.
  ASSERT_EQ(Work_chain_ctr[work_list_stage], 53);
  EXPECT_EQ(nth(0)->kind, 1);
  const int32_t kinds[] = {13, 8, 7, 6, 3, 4, 2, 5};
  // Indexed by kind; 19 places cover kinds 0 to 18.
  int32_t seen[19] = {};
  for (int32_t i = 0; i < 52; i++) {
    STAGE_WORK* w = nth(1 + i);
    CASE("work", i);
    EXPECT_EQ(w->round_seen, want[i]);
    EXPECT_EQ(w->model_no, want[i]);
    EXPECT_EQ(w->model, port_data_addr_model_work);
    EXPECT_EQ(w->move, port_slot_of(stage_wk_move));
    seen[w->kind]++;
    // The kind 4 pieces belong to the gliding piece, model 12; the others belong to the object.
    const uint32_t owner = w->kind == 4 ? port_addr(find(3, 12)) : port_addr(nth(0));
    EXPECT_EQ(w->owner, owner);
  }
  const int32_t counts[] = {2, 3, 24, 10, 1, 2, 9, 1};
  for (int32_t k = 0; k < 8; k++) EXPECT_EQ(seen[kinds[k]], counts[k]);
  EXPECT_EQ(find(5, 3)->draw_flags, 0x1Fu);
  EXPECT_EQ(find(2, 2)->draw_flags, 0x11u);
  EXPECT_EQ(find(4, 14)->pos[0], -10.0f);  // the second half of the record
  EXPECT_EQ(find(13, 105)->colour[0], 0.8f);
  EXPECT_EQ(find(7, 26)->scale[2], -960.0f);  // its depth
  EXPECT_EQ(find(6, 15)->pos0[1], -300.0f);
  // Model 20 is the sixth of the kind 6 pieces and has no depth for brightening, which index 0
  // records.
  EXPECT_EQ(find(6, 20)->index, 0);
  EXPECT_EQ(find(3, 12)->shown, 0);  // it waits hidden for the arrival
  EXPECT_EQ(nth(0)->shown, 0);       // the object is drawn by its pieces
  EXPECT_EQ(calls_of("pull(7,2)"), 52);
}

TEST(st05, a_small_pool_stops_the_first_step_and_makes_nothing_else) {
  recording r;
  stage05 s;
  // Taken after the stage is built, so the object exists and just five pieces can still be made.
  stage_test::pool_of(5);
  s.step();
  EXPECT_EQ(Work_chain_ctr[work_list_stage], 6);
  // Models 2 to 6 were made in that order and stand in reverse behind the object: i = 1 is 6, i =
  // 5 is 2.
  for (int32_t i = 1; i <= 5; i++) EXPECT_EQ(nth(i)->round_seen, 7 - i);  // models 6 .. 2
  EXPECT_EQ(nth(0)->phase, 1);  // the object goes on waiting
}

TEST(st05, the_second_pair_of_lit_pieces_lies_past_the_table) {
  recording r;
  stage05 s;
  s.step();
  const int16_t before = Work_chain_ctr[work_list_stage];
  // Pair 1 has no record in the table. The call must answer null and leave the list as it was,
  // which the count shows.
  EXPECT_TRUE(st05_01_pull_sub3(1, reinterpret_cast<WORK*>(nth(0))) == nullptr);
  EXPECT_EQ(Work_chain_ctr[work_list_stage], before);
  // Pair 0 makes both pieces and returns the one made last, model 14.
  WORK* second = st05_01_pull_sub3(0, reinterpret_cast<WORK*>(nth(0)));
  ASSERT_TRUE(second != nullptr);
  EXPECT_EQ(stage_work_of(second)->round_seen, 14);
  EXPECT_EQ(stage_work_of(second)->kind, 4);
}

TEST(st05, the_scenery_dims_moves_and_vanishes_with_the_depth) {
  recording r;
  stage05 s;
  s.step();
  STAGE_WORK* o = find(1, -1);
  STAGE_WORK* back = find(6, 15);   // dims at -1500, brightens at -300
  STAGE_WORK* stays = find(6, 20);  // dims at -1000 and stays dim
  STAGE_WORK* mover = find(7, 26);  // dims at -960, stays
  STAGE_WORK* flyer = find(8, 49);  // hides at -600
  // The targets are copied now, because pos0 is worked on while the piece moves.
  const float flyer_target[3] = {flyer->pos0[0], flyer->pos0[1], flyer->pos0[2]};
  const float mover_target[3] = {mover->pos0[0], mover->pos0[1], mover->pos0[2]};
  int32_t dimming = 0, brightening = 0, moved = 0, flown = 0, hover = 0, hidden_at = 0, hidden_z_at = 0;
  int32_t vanished_at = 0, flagged_faded_at = 0;
  float last_colour = back->colour[0], mover_last[3], flyer_last[3];
  memcpy(mover_last, mover->pos, 12);
  memcpy(flyer_last, flyer->pos, 12);
  for (int32_t call = 2; call <= arrival_call; call++) {
    // The phase before the step is needed to tell a frame spent in the hover from the frame that
    // enters or leaves it.
    const uint8_t flyer_phase = flyer->phase;
    s.step();
    if (back->colour[0] < last_colour) dimming++;
    if (back->colour[0] > last_colour) brightening++;
    last_colour = back->colour[0];
    // Compares the three floats as bytes, so a frame counts as a move even for the smallest
    // change.
    if (memcmp(mover_last, mover->pos, 12) != 0) moved++;
    memcpy(mover_last, mover->pos, 12);
    if (flyer->phase == 2 && memcmp(flyer_last, flyer->pos, 12) != 0) flown++;
    if (flyer_phase == 3 && flyer->phase == 3) hover++;
    memcpy(flyer_last, flyer->pos, 12);
    if (hidden_at == 0 && flyer->shown == 0) hidden_at = call;
    // The depth is watched separately from the piece, so the two frames can be compared: the flyer
    // must hide on the update that brings the object to -600.
    if (hidden_z_at == 0 && o->pos[2] >= -600.0f) hidden_z_at = call;
    // Model 25 is flagged and gets erased, so it is looked up anew each time instead of through a
    // kept pointer.
    if (flagged_faded_at == 0 && find(7, 25) != nullptr && find(7, 25)->shown == 0) flagged_faded_at = call;
    if (vanished_at == 0 && find(7, 25) == nullptr) vanished_at = call;
    if (flyer_phase == 3 && flyer->phase == 4) EXPECT_EQ(flyer->counter, 80);  // the hover's last counter
  }
  EXPECT_EQ(dimming, 80);
  EXPECT_EQ(brightening, 80);
  EXPECT_TRUE(near(back->colour[0], 1.0f) && near(back->colour[1], 1.0f) && near(back->colour[2], 1.0f));
  // The dimmed colour differs by channel, 0.4, 0.55 and 0.75, so swapped channels would be
  // noticed.
  EXPECT_TRUE(near(stays->colour[0], 0.4f) && near(stays->colour[1], 0.55f) && near(stays->colour[2], 0.75f));
  EXPECT_EQ(stays->phase, 3);
  EXPECT_EQ(moved, 50);
  for (int32_t k = 0; k < 3; k++) EXPECT_TRUE(near(mover->pos[k], mover_target[k], 1e-3f));
  EXPECT_EQ(mover->shown, 1);  // unflagged: stays
  EXPECT_EQ(flown, 340);
  EXPECT_EQ(hover, 80);
  // After the hover the target must be back at its first value, so the swing may not gather a
  // drift in pos0.
  EXPECT_TRUE(near(flyer->pos0[0], flyer_target[0], 1e-3f) && near(flyer->pos0[1], flyer_target[1], 1e-3f));
  EXPECT_EQ(hidden_at, hidden_z_at);
  EXPECT_EQ(flyer->phase, 5);
  EXPECT_NE(flagged_faded_at, 0);
  // Hidden on one update and erased on the next.
  EXPECT_EQ(vanished_at, flagged_faded_at + 1);
}

TEST(st05, the_frame_list_steps_its_records) {
  struct frame_case {
    uint8_t count, param;
    int32_t changes_in_120;  // model changes seen
    uint16_t model_at_1;     // the model after the first update
  };
  // Three records, one record, none, and a parameter without a list. The last two must leave the
  // model at the 9 it was made with.
  const frame_case cases[] = {{3, 0, 5, 3}, {1, 0, 0, 2}, {0, 0, 0, 9}, {3, 1, 0, 9}};
  for (int32_t c = 0; c < 4; c++) {
    CASE("list", c);
    recording r;
    const object spinner = {0x0f, cases[c].param, 9, 0.0f, 0.0f, 0.0f, 0};
    stage05 s(1, &spinner);
    // Set after the stage is built, because its constructor fills the tables anew.
    for (uint8_t& n : st05_0f_num) n = cases[c].count;  // parameter 1 has a count but no list
    STAGE_WORK* w = find(15, -1);
    s.step();
    EXPECT_EQ(w->model_no, cases[c].model_at_1);
    EXPECT_EQ(w->shown, 1);
    int32_t changes = 0, refreshes = 0;
    uint16_t last = w->model_no;
    for (int32_t f = 2; f <= 120; f++) {
      // The counter runs down, so a rise means that a record was loaded, even when the model stays
      // the same.
      const int16_t before = w->counter;
      s.step();
      if (w->model_no != last) changes++;
      if (w->counter > before) refreshes++;
      last = w->model_no;
    }
    EXPECT_EQ(changes, cases[c].changes_in_120);
    if (cases[c].count == 1) {
      EXPECT_EQ(w->timer, 0);
      // With a single record the list returns to it: between updates 2 and 120 it is loaded again
      // on 21, 41, 61, 81 and 101.
      EXPECT_EQ(refreshes, 5);  // every 20 frames
    }
    if (cases[c].count == 3) EXPECT_EQ(w->timer, 0);  // records 1, 2, 0, 1, 2, 0 from frames 1, 11, 41, 61, 71, 101
  }
}

TEST(st05, the_arrival_sequence_runs_its_gliders_groups_and_settling_object) {
  recording r;
  stage05 s;
  // Stops one update short, so that the arrival frame can be checked on its own.
  s.run_to(arrival_call - 1);
  STAGE_WORK* o = find(1, -1);
  STAGE_WORK* lifted = find(3, 12);
  STAGE_WORK* lit[2] = {find(4, 13), find(4, 14)};
  const float lit_start = lit[0]->colour[0];
  float lifted_x = lifted->pos[0];
  // The gliding piece is counted by hand for the two updates before the loop, otherwise two of its
  // 240 moves would be missing.
  int32_t lifted_moves = 0;
  s.step();
  lifted_moves += lifted->pos[0] != lifted_x;
  lifted_x = lifted->pos[0];
  ASSERT_EQ(o->phase, 4);
  const int32_t a = s.calls_made;
  const int32_t flagged[4] = {4, 6, 8, 11};
  for (int32_t m : flagged) EXPECT_EQ(find(2, m)->shown, 0);  // hidden on the arrival frame
  EXPECT_EQ(find(13, 105)->shown, 0);
  EXPECT_EQ(find(2, 5)->shown, 1);
  EXPECT_EQ(count_kind(9), 4);
  EXPECT_EQ(count_kind(10), 4);
  EXPECT_EQ(calls_of("sw_vo(9)"), 1);
  s.step();
  EXPECT_TRUE(find(2, 4) == nullptr);  // and erased on the next
  EXPECT_TRUE(find(13, 105) == nullptr);
  lifted_moves += lifted->pos[0] != lifted_x;
  lifted_x = lifted->pos[0];

  int32_t groups_at = 0, glider_end = 0, leader_moves = 0, leader_rest = 0, signal = 0;
  int32_t dims[2] = {0, 0}, dim_first[2] = {0, 0}, children_gone = 0, settled_at = 0;
  float leader_last[3] = {};
  float child_at_end[4][3] = {};
  STAGE_WORK* children[4];
  // These pointers outlive their works; the loop first confirms that a work is still linked and
  // then reads it.
  for (int32_t i = 0; i < 4; i++) children[i] = find(10, 58 + i);
  float lit_last[2] = {lit_start, lit_start};
  STAGE_WORK* leader = nullptr;
  STAGE_WORK* driver2 = nullptr;
  int32_t counters[80], swing_n = 0;
  float swing_angle[80];
  for (int32_t f = a + 2; f <= a + 1500; f++) {
    s.step();
    if (glider_end == 0 && find(9, 52)->phase == 2) glider_end = f;
    for (int32_t i = 0; i < 4; i++) {
      // One bit for each child, set once it has left the list; 15 in the end means that all four
      // have gone.
      if (children_gone & (1 << i)) continue;
      bool alive = false;
      for (uint32_t ad = Work_chain_top[work_list_stage]; ad != 0; ad = work_at(ad)->next) alive |= work_at(ad) == reinterpret_cast<WORK*>(children[i]);
      if (!alive) {
        children_gone |= 1 << i;
        continue;
      }
      // The place is stored again on each frame after the glide, so the last one before the
      // erasure is kept for the check below.
      if (children[i]->phase >= 2) memcpy(child_at_end[i], children[i]->pos, 12);
    }
    if (groups_at == 0 && count_kind(11) > 0) {
      groups_at = f;
      leader = find(11, 62);
      driver2 = find(14, -1);
      for (uint32_t ad = Work_chain_top[work_list_stage]; ad != 0; ad = work_at(ad)->next) {
        STAGE_WORK* w = stage_work_of(work_at(ad));
        // base_model holds the group number of a driver, and group 2 is the one sampled.
        if (w->kind == 14 && w->base_model == 2) driver2 = w;
      }
      memcpy(leader_last, leader->pos, 12);
    } else if (leader != nullptr) {
      if (memcmp(leader_last, leader->pos, 12) != 0) leader_moves++;
      memcpy(leader_last, leader->pos, 12);
      if (leader_rest == 0 && leader->phase == 2) leader_rest = f;
      if (signal == 0 && leader->timer == 1) signal = f;
      // Sampling starts with the first frame in phase 4 and then takes 80 frames in a row whatever
      // the phase, so the hold frames are part of the series.
      if (driver2->phase == 4 || (swing_n > 0 && swing_n < 80)) {
        if (swing_n < 80) {
          swing_angle[swing_n] = driver2->ang[0];
          counters[swing_n++] = driver2->counter;
        }
      }
    }
    if (lifted->pos[0] != lifted_x) lifted_moves++;
    lifted_x = lifted->pos[0];
    for (int32_t i = 0; i < 2; i++) {
      // Counts the frames on which the colour falls and keeps the first of them, which gives both
      // the length and the start of each dimming.
      if (lit[i]->colour[0] < lit_last[i]) {
        dims[i]++;
        if (dim_first[i] == 0) dim_first[i] = f;
      }
      lit_last[i] = lit[i]->colour[0];
    }
    if (settled_at == 0 && find(17, 109) != nullptr && find(17, 109)->phase == 2) settled_at = f;
  }
  // Gliders: 52 and 53 exactly on their targets, 56 and 57 one step of 1/8 past and swapped.
  EXPECT_EQ(glider_end, a + 360);
  EXPECT_EQ(find(9, 52)->pos[0], -45.0f);
  EXPECT_EQ(find(9, 52)->pos[1], 22.5f);
  EXPECT_EQ(find(9, 53)->pos[0], 45.0f);
  ASSERT_TRUE(find(9, 54) != nullptr && find(9, 55) != nullptr);
  EXPECT_EQ(find(9, 54)->pos[0], -45.0f);
  EXPECT_EQ(find(9, 55)->pos[0], 45.0f);
  EXPECT_EQ(find(9, 54)->model_no, 54);
  EXPECT_TRUE(find(9, 56) == nullptr);
  // Their children reach their targets with the glider's end, and leave.
  EXPECT_EQ(children_gone, 15);
  const float targets[4][3] = {{-30.0f, 18.0f, -32.0f}, {30.0f, 18.0f, -32.0f}, {-20.0f, 2.0f, -32.0f},
                               {20.0f, 2.0f, -32.0f}};  // models 58, 59, 60, 61
  for (int32_t i = 0; i < 4; i++) {
    CASE("child", i);
    for (int32_t k = 0; k < 3; k++) EXPECT_TRUE(near(child_at_end[i][k], targets[i][k], 1e-3f));
  }
  // The groups: made at A + 361, leaders glide 20 frames, the drivers signal 51 updates after.
  EXPECT_EQ(groups_at, a + 361);
  // Three leaders and two partners.
  EXPECT_EQ(count_kind(11), 5);  // group 2 has no partner
  EXPECT_EQ(count_kind(14), 3);
  EXPECT_EQ(count_kind(12), 9);
  EXPECT_EQ(leader_moves, 20);
  EXPECT_EQ(leader_rest, groups_at + 21);
  EXPECT_EQ(signal, leader_rest + 51);
  EXPECT_EQ(calls_of("sw_vo(10)"), 1);
  EXPECT_EQ(calls_of("sw_vo(11)"), 5);
  EXPECT_EQ(calls_of("sw_vo(13)"), 2);  // group 1's leader and partner
  EXPECT_EQ(find(11, 63)->model_no, 63 + 2);  // the pictures end on the third, 24 frames on
  EXPECT_EQ(find(11, 63)->phase, 4);
  EXPECT_EQ(find(11, 65)->model_no, 65 + 2);  // the partner shows the leader's picture
  // Group 2's swing: counters 1 .. 31, then one frame of hold at 32, again from 1.
  ASSERT_EQ(swing_n, 80);
  for (int32_t i = 0; i < 80; i++) {
    CASE("swing", i);
    // The counter shows 1 to 32 and starts again at 1: sample 31 is 32, and sample 32 is 1.
    EXPECT_EQ(counters[i], i % 32 + 1);
    // On the hold frame the angle of the frame before is kept instead of a new table value.
    if (i % 32 == 31) EXPECT_EQ(swing_angle[i], swing_angle[i - 1]);
  }
  for (uint32_t ad = Work_chain_top[work_list_stage]; ad != 0; ad = work_at(ad)->next) {
    const STAGE_WORK* w = stage_work_of(work_at(ad));
    if (w->kind != 12) continue;
    CASE("member", w->round_seen);
    EXPECT_TRUE(near(w->colour[0], 1.0f, 1e-5f));  // brightened once past its group's x
    EXPECT_EQ(w->phase, 3);
  }
  // The gliding piece: 240 frames; its children dim in 10 frames, 80 frames apart (x 10, then -10).
  EXPECT_EQ(lifted_moves, 240);
  EXPECT_EQ(lifted->pos[0], -30.0f);
  for (int32_t i = 0; i < 2; i++) {
    CASE("lit", i);
    EXPECT_EQ(dims[i], 10);
    EXPECT_TRUE(near(lit[i]->colour[0], 0.6f, 1e-5f) && near(lit[i]->colour[1], 0.7f, 1e-5f) &&
                near(lit[i]->colour[2], 0.9f, 1e-5f));
  }
  // The piece crosses 60 units in 240 frames, 0.25 a frame, so the 20 units between x 10 and x -10
  // take 80.
  EXPECT_EQ(dim_first[1] - dim_first[0], 80);
  // The hover gliders stop one step short; the first made the settling object and its children.
  EXPECT_TRUE(near(find(16, 107)->pos[0], 30.0f - 60.0f / 300.0f, 1e-2f));
  EXPECT_TRUE(near(find(16, 108)->pos[0], -30.0f + 60.0f / 340.0f, 1e-2f));
  STAGE_WORK* k = find(17, 109);
  ASSERT_TRUE(k != nullptr && find(18, 110) != nullptr && find(18, 114) != nullptr);
  EXPECT_EQ(find(18, 110)->owner_matrix, port_addr(k) + 192);
  EXPECT_NE(settled_at, 0);
  // The same holds for the settling object: a step of 30 / 120 = 0.25 leaves it at 6.25, with the
  // step itself still in pos0.
  EXPECT_TRUE(near(k->pos[1], 6.0f + 30.0f / 120.0f, 1e-4f));
  EXPECT_EQ(k->pos0[1], -0.25f);
  // The resting angle is the table's value at the running timer less 0.25, computed with the same
  // float helpers so that it can be compared exactly.
  EXPECT_EQ(k->ang[0], ps2_float_add_aligned(stg_tblmove_calc(port_data_addr_st05_s216_ang, 168, k->timer, 7), -0.25f));
  EXPECT_EQ(find(18, 110)->ang[0], k->ang[0]);
}

TEST(st05, a_late_child_takes_its_place_at_once_and_a_short_swing_keeps_its_angle) {
  recording r;
  tables();
  // An empty stage: the works are pulled and filled by hand, and the routines are called directly,
  // so nothing but the values set here takes part.
  stage_test::fresh_stage(5);
  WORK* g = Pull_work(nullptr, work_list_stage, pull_end);
  STAGE_WORK* glider = stage_work_of(g);
  glider->phase = 1;
  // With one frame left there is no time for a glide, so the child has to be put on its target.
  glider->counter = 1;  // one frame left
  glider->pos[0] = -50.0f;
  WORK* c = Pull_work(g, work_list_stage, pull_next);
  STAGE_WORK* child = stage_work_of(c);
  child->owner = port_addr(g);
  // The glider at -50 is already beyond -10, so the child starts on its first call.
  child->fade_step[0] = -10.0f;  // threshold met
  put3(child->pos0, 7.0f, 8.0f, 9.0f);
  st05_0A_move(c);
  EXPECT_EQ(child->phase, 2);
  EXPECT_EQ(child->shown, 1);
  EXPECT_EQ(child->pos[0], 7.0f);
  EXPECT_EQ(child->pos[2], 9.0f);
  // A driver whose swing length is below 1, and one whose angle table lies outside memory.
  for (int32_t variant = 0; variant < 2; variant++) {
    CASE("driver", variant);
    WORK* l = Pull_work(nullptr, work_list_stage, pull_end);
    // Phase 2 is the leader at rest, which is what its driver waits for.
    stage_work_of(l)->phase = 2;
    WORK* d = Pull_work(l, work_list_stage, pull_next);
    STAGE_WORK* dw = stage_work_of(d);
    dw->owner = port_addr(l);
    dw->base_model = 0;
    dw->phase = 3;
    // An angle that the swing table does not contain, so any write by the driver would be seen.
    dw->ang[0] = 33.0f;
    st05_0c01_mx[0] = variant == 0 ? 0 : 48;
    // The other value is kept good in each variant, so that just one cause is tested at a time.
    st05_0c01_ang_adrs[0] = variant == 0 ? port_addr(swing[0]) : 0xFFFFFF00u;
    for (int32_t f = 0; f < 5; f++) st05_0E_move(d);
    EXPECT_EQ(dw->ang[0], 33.0f);
  }
}
