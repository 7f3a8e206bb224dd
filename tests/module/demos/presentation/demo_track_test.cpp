// Keyframe tracks: the segment a clock value falls in, the interpolated keys, the end of a -1
// list, the angle set 255, the stage picture's texture offset, and lists and key sets outside
// their tables.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "game/demos/presentation/demo_track.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

using flow_test::hole_calls;

// A clock value picks a segment between two keys: up to 100 it runs from key 0 to key 1, up to 200
// from key 1 to key 2. The closing -1 lets dm_end_check end the object at the last time.
int16_t times_two[3] = {100, 200, -1};
// Closed by 0 instead of -1: the object is never ended and stays on its last key.
int16_t times_one[2] = {50, 0};
int16_t times_none[1] = {0};
int16_t times_endless[130];
// Keys k: x = 10 k, y = -10 k, z = 100 + k.
float keys[8][3];
// Clock 150 lies halfway from alpha 0.5 to 1.0, which gives 0.75.
float alphas[4] = {0.0f, 0.5f, 1.0f, 0.25f};

SYSTEM_WORK* setup() {
  SYSTEM_WORK* s = flow_test::fresh_game();
  for (int32_t k = 0; k < 8; k++) {
    keys[k][0] = 10.0f * k;
    keys[k][1] = -10.0f * k;
    keys[k][2] = 100.0f + k;
  }
  // Every position and angle set shares one key array, so a test that must tell sets apart
  // replaces an entry. Calling setup again puts such entries back.
  for (uint32_t i = 0; i < 20; i++) dm03_ang_tbl[i] = port_addr(keys);
  for (uint32_t i = 0; i < 172; i++) dm03_pos_tbl[i] = port_addr(keys);
  dm03_alp_tbl[0] = port_addr(alphas);
  return s;
}

// The angle set goes in key_b; key_a stays 0 unless a test changes it afterwards.
DM_WORK* object(const int16_t* times, int16_t start, uint8_t angle_set = 0) {
  DM_WORK* w = dm_of(Pull_work(nullptr, demo_list, pull_end));
  w->times = port_addr(times);
  w->count = w->start = start;
  w->key_a = 0;
  w->key_b = angle_set;
  return w;
}

bool linked(DM_WORK* w) {
  WORK* all[64];
  int32_t n = flow_test::list_works(demo_list, all, 64);
  for (int32_t i = 0; i < n; i++)
    if (all[i] == work_of(w)) return true;
  return false;
}

// One frame of a track object with position, angles and alpha, as the object routines run it.
void frame(DM_WORK* w) {
  // Phase 0 means not started. When dm_start refuses, the setters must not run, because no segment
  // has been found yet.
  if (w->phase == 0) {
    if (!dm_start(w)) return;
  } else {
    dm_seek(w);
  }
  dm_pos(w, dm03_keys);
  dm_ang(w, dm03_keys);
  dm_alp(w);
  w->shown = 1;
}

}  // namespace

TEST(demo_track, segments_by_the_clock) {
  struct row {
    int16_t start, now;
    int8_t segment;
    int16_t count, length;
  };
  // count over length is the fraction between two keys: clock 60 gives (60 - 20) / 80, clock 199
  // gives 99 / 100. From the last time on both fields take the clock itself, so 450 / 450 remains
  // 1.
  const row rows[] = {
      {20, 20, 0, 0, 80},      // first time after the start frame: key 0
      {20, 60, 0, 40, 80},
      {20, 100, 1, 0, 100},    // the clock on T[0]: segment 1 at its start
      {20, 199, 1, 99, 100},
      {20, 200, 1, 200, 200},  // on the last time: held at t = 1 towards the last key
      {20, 450, 1, 450, 450},
  };
  for (const row& r : rows) {
    CASE("clock", r.now);
    SYSTEM_WORK* s = setup();
    DM_WORK* w = object(times_two, r.start);
    // One frame early, dm_start has to refuse and leave the object hidden.
    s->seq_clock = static_cast<int16_t>(r.start - 1);
    EXPECT_FALSE(dm_start(w));
    EXPECT_EQ(w->shown, 0);
    s->seq_clock = r.start;
    ASSERT_TRUE(dm_start(w));
    EXPECT_EQ(w->last, 1);
    EXPECT_EQ(w->phase, 1);
    EXPECT_EQ(w->shown, 1);
    s->seq_clock = r.now;
    // The clock jumps from the start frame straight to the row's value, so one seek must find the
    // segment without passing through the frames between.
    dm_seek(w);
    EXPECT_EQ(w->segment, r.segment);
    EXPECT_EQ(w->count, r.count);
    EXPECT_EQ(w->length, r.length);
  }
}

TEST(demo_track, keys_interpolated_and_the_end_of_the_list) {
  SYSTEM_WORK* s = setup();
  DM_WORK* w = object(times_two, 20);
  s->seq_clock = 20;
  frame(w);
  EXPECT_EQ(w->pos[0], 0.0f);
  EXPECT_EQ(w->pos[2], 100.0f);
  s->seq_clock = 60;
  frame(w);
  EXPECT_EQ(w->pos[0], 5.0f);  // halfway through segment 0
  EXPECT_EQ(w->angle[1], -5.0f);
  EXPECT_EQ(w->alpha, 0.25f);
  EXPECT_FALSE(dm_end_check(w));
  s->seq_clock = 100;
  frame(w);
  EXPECT_EQ(w->pos[0], 10.0f);  // exactly key 1
  s->seq_clock = 150;
  frame(w);
  EXPECT_EQ(w->pos[0], 15.0f);
  EXPECT_EQ(w->alpha, 0.75f);
  EXPECT_FALSE(dm_end_check(w));
  EXPECT_TRUE(linked(w));
  s->seq_clock = 200;
  frame(w);
  EXPECT_EQ(w->pos[0], 20.0f);  // on its last key, after its setters, then erased
  // The final position is checked before this call, since the object is out of the list once it
  // returns true.
  EXPECT_TRUE(dm_end_check(w));
  EXPECT_FALSE(linked(w));
}

TEST(demo_track, a_list_of_one_time_holds_key_one_for_good) {
  SYSTEM_WORK* s = setup();
  DM_WORK* w = object(times_one, 0);
  s->seq_clock = 0;
  frame(w);
  EXPECT_EQ(w->segment, 0);
  // On the only time, one frame past it and far past it: count equals length in each case, so x
  // stays at key 1's 10.
  const int16_t clocks[3] = {50, 51, 700};
  for (int16_t now : clocks) {
    CASE("clock", now);
    s->seq_clock = now;
    frame(w);
    EXPECT_EQ(w->segment, 0);
    EXPECT_EQ(w->count, now);
    EXPECT_EQ(w->length, now);
    EXPECT_EQ(w->pos[0], 10.0f);
    EXPECT_FALSE(dm_end_check(w));
  }
  EXPECT_TRUE(linked(w));
}

TEST(demo_track, angle_set_255_gives_zero_angles) {
  SYSTEM_WORK* s = setup();
  DM_WORK* w = object(times_two, 0, 255);
  // Non-zero values beforehand prove that dm_ang writes the zeros rather than leaving the angles
  // alone.
  w->angle[0] = w->angle[1] = w->angle[2] = 7.0f;
  dm03_ang_tbl[0] = 0;  // no key is read
  s->seq_clock = 150;
  frame(w);
  EXPECT_EQ(w->angle[0], 0.0f);
  EXPECT_EQ(w->angle[1], 0.0f);
  EXPECT_EQ(w->angle[2], 0.0f);
  EXPECT_EQ(w->pos[0], 15.0f);
}

TEST(demo_track, fixed_key_and_scale_with_a_fixed_set) {
  SYSTEM_WORK* s = setup();
  float other[8][3] = {};
  // Keys 1 and 2 have x = 2 and 3, so halfway is 2.5; the shared keys would give 15.
  for (int32_t k = 0; k < 8; k++) other[k][0] = 1.0f + k;
  dm03_ang_tbl[7] = port_addr(other);
  DM_WORK* w = object(times_two, 0, 3);
  // Sets key 2 directly, without a clock or a segment: x = 10 * 2, z = 100 + 2.
  EXPECT_EQ(dm03_tbl_set(work_of(w), 2), 0);
  EXPECT_EQ(w->pos[0], 20.0f);
  EXPECT_EQ(w->angle[2], 102.0f);
  s->seq_clock = 150;
  dm_start(w);
  EXPECT_TRUE(dm_scl_with(w, dm03_keys, 7));
  EXPECT_EQ(w->scale[0], 2.5f);
  EXPECT_EQ(w->key_b, 3);  // put back after the call
}

TEST(demo_track, stage_picture_texture_offset) {
  SYSTEM_WORK* s = setup();
  id06_uv_tbl__347[0] = 0.0f;
  id06_uv_tbl__347[1] = 0.5f;
  id06_uv_tbl__347[2] = 1.0f;
  struct row {
    int32_t stage;
    int16_t part;
    float v;
  };
  // The offsets are 0, 85/256 and 170/256, the thirds of a 256-texel picture. The u value is
  // halfway from 0.5 to 1.0, so 0.75 for each stage.
  const row rows[] = {{9, 98, 0.0f}, {10, 98, 0.33203125f}, {2, 95, 0.6640625f}, {4, 96, 0.33203125f}};
  for (const row& r : rows) {
    CASE("stage", r.stage);
    stage_type = static_cast<uint32_t>(r.stage);
    DM_WORK* w = object(times_two, 0);
    s->seq_clock = 150;
    dm_start(w);
    ASSERT_TRUE(dm_uv(w));
    EXPECT_EQ(w->part, r.part);
    EXPECT_EQ(w->uv[1], r.v);
    EXPECT_EQ(w->uv[0], 0.75f);
    EXPECT_EQ(w->model_set, scene_model_set());
  }

  // Segment 0: part 98 in its lowest third, trembling by the sine of 512 degrees a frame.
  DM_WORK* w = object(times_two, 0);
  // stage_type is still 4 from the last row, which gave part 96; in segment 0 the part is 98 all
  // the same.
  s->seq_clock = 10;
  dm_start(w);
  for (int32_t f = 1; f <= 3; f++) {
    CASE("frame", f);
    dm_uv(w);
    // The angle grows with each dm_uv call, not with the clock, which stands at 10 throughout.
    EXPECT_EQ(w->turn, 512 * f);
    EXPECT_EQ(w->part, 98);
    EXPECT_EQ(w->uv[1], 0.6640625f);
    // Uses the PS2 float helpers step by step because the result is compared exactly; host
    // arithmetic could differ in the last bit.
    float r = ps2_float_div(ps2_float_mul(static_cast<float>(512 * f), 3.1415927f), 180.0f);
    EXPECT_EQ(w->uv[0], ps2_float_mul(ps2_float_mul(sinf(r), 16.0f), 0.00390625f));
  }
  EXPECT_TRUE(w->uv[0] > 0.0f);  // sine of 152 degrees
}

TEST(demo_track, lists_without_terminator_or_time_and_keys_outside_their_tables) {
  SYSTEM_WORK* s = setup();
  // The values run from 10 to 139, so neither 0 nor -1 occurs and only the reader's own bound can
  // stop it.
  for (int32_t i = 0; i < 130; i++) times_endless[i] = static_cast<int16_t>(10 + i);
  uint32_t endless = hole_calls("time list without terminator");
  DM_WORK* w = object(times_endless, 0);
  s->seq_clock = 5000;
  ASSERT_TRUE(dm_start(w));
  EXPECT_EQ(hole_calls("time list without terminator"), endless + 1);
  // The last index is 126, time 136, although the array goes on to index 129.
  EXPECT_EQ(w->last, 126);
  EXPECT_EQ(w->segment, 126);
  EXPECT_FALSE(dm_end_check(w));  // ends as if by 0
  EXPECT_TRUE(linked(w));

  uint32_t empty = hole_calls("time list without a time");
  w = object(times_none, 0);
  // The clock is far past the start, so the refusal comes from the empty list, and the object is
  // removed as well.
  EXPECT_FALSE(dm_start(w));
  EXPECT_EQ(hole_calls("time list without a time"), empty + 1);
  EXPECT_FALSE(linked(w));

  struct row {
    const char* table;
    int8_t a;
    uint8_t b;
    int16_t alpha_set;
  };
  // Each row breaks one index: key_a below zero, angle set 20 just past sets 0 to 19, alpha set 8.
  const row rows[] = {{"dm03_pos_tbl", -1, 0, 0}, {"dm03_pos_tbl", -128, 0, 0}, {"dm03_ang_tbl", 0, 20, 0},
                      {"dm03_alp_tbl", 0, 0, 8}};
  for (const row& r : rows) {
    CASE(r.table, r.a);
    uint32_t before = hole_calls(r.table);
    w = object(times_two, 0);
    w->key_a = r.a;
    w->key_b = r.b;
    w->alpha_set = r.alpha_set;
    s->seq_clock = 10;
    dm_start(w);
    // The && stops at the first setter that fails, so nothing more runs on the removed object and
    // just one hole is counted.
    bool ok = dm_pos(w, dm03_keys) && dm_ang(w, dm03_keys) && dm_alp(w);
    EXPECT_FALSE(ok);
    EXPECT_EQ(hole_calls(r.table), before + 1);
    EXPECT_FALSE(linked(w));
  }
}
