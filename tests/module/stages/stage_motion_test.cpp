// The stage helpers: keyed interpolation, the loop walked forward and backward (round the loop,
// bad counts), the colour fades' phases, the set record's position index and the sand storm.
#include <string.h>

#include "data_symbols.h"
#include "game/stages/stage_work.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/stages/stage_fixture.h"

using namespace stage_test;

namespace {

const int16_t keys[4] = {10, 0, 30, 10};  // (value, frame): (10, 0), (30, 10)
// With a total of 40 the four values stand 10 frames apart, and the last span runs from 30 back to
// 0. Frame 39 is nine tenths through that span: 30 - 0.9 * 30 = 3.
const float loop[4] = {0.0f, 10.0f, 20.0f, 30.0f};

}  // namespace

// Between two keys the value is linear: frame 5 is halfway from 10 to 30 and gives 20. Frames
// before the first key or past the last one hold the end value, so -1 gives 10 and 99 gives 30.
TEST(stage_motion, keyed_motion) {
  struct row {
    int32_t t;
    float v;
  } rows[] = {{5, 20.0f}, {0, 10.0f}, {10, 30.0f}, {99, 30.0f}, {-1, 10.0f}};
  for (const row& r : rows) {
    CASE("t", r.t);
    EXPECT_EQ(stg_mtnmove_calc_l(port_addr(keys), r.t, 2), r.v);
  }
  CASE(nullptr, -1);
  // The count so far is kept so that only the rise is checked. A key count of 0 and an address
  // outside module memory must each answer 0 and add one report.
  uint32_t holes = flow_test::hole_calls("stg_mtnmove_calc_l");
  EXPECT_EQ(stg_mtnmove_calc_l(port_addr(keys), 5, 0), 0.0f);
  EXPECT_EQ(stg_mtnmove_calc_l(0xFFFFFFF0u, 5, 2), 0.0f);
  EXPECT_EQ(flow_test::hole_calls("stg_mtnmove_calc_l"), holes + 2);
}

// Times outside the loop wrap by the total: 55 - 40 and -25 + 40 both land on 15. A total of 43
// still gives spans of 10, the integer part of 43 / 4. Walked backward, the loop starts at 30 and,
// once down at 0, holds it to the end, as frames 31 and 35 show.
TEST(stage_motion, loop_walks) {
  struct row {
    bool backward;
    int32_t total, t;
    float v;
  } rows[] = {
      {false, 40, 15, 15.0f}, {false, 40, 39, 3.0f},  {false, 40, 0, 0.0f},  {false, 40, 55, 15.0f},
      {false, 40, -25, 15.0f}, {false, 43, 39, 3.0f}, {true, 40, 0, 30.0f},  {true, 40, 5, 25.0f},
      {true, 40, 35, 0.0f},   {true, 40, 31, 0.0f},   {true, 40, 45, 25.0f},
  };
  for (const row& r : rows) {
    CASE(r.backward ? "backward t" : "forward t", r.t);
    const float v = r.backward ? stg_tblrevs_calc(port_addr(loop), r.total, r.t, 4)
                               : stg_tblmove_calc(port_addr(loop), r.total, r.t, 4);
    EXPECT_EQ(v, r.v);
  }
  CASE(nullptr, -1);
  uint32_t forward = flow_test::hole_calls("stg_tblmove_calc"), backward = flow_test::hole_calls("stg_tblrevs_calc");
  EXPECT_EQ(stg_tblmove_calc(port_addr(loop), 40, 5, 0), 0.0f);
  // A total of 3 for 4 values leaves a span of 0 frames by integer division, so it is refused like
  // a count of 0.
  EXPECT_EQ(stg_tblmove_calc(port_addr(loop), 3, 1, 4), 0.0f);
  EXPECT_EQ(stg_tblrevs_calc(port_addr(loop), 40, 5, -1), 0.0f);
  EXPECT_EQ(stg_tblrevs_calc(0xFFFFFFF0u, 40, 5, 4), 0.0f);
  EXPECT_EQ(flow_test::hole_calls("stg_tblmove_calc"), forward + 2);
  EXPECT_EQ(flow_test::hole_calls("stg_tblrevs_calc"), backward + 2);
}

TEST(stage_motion, colour_fades) {
  static WORK work;
  // This is a view of the same memory as the work, so clearing the work also resets the phase,
  // colours and steps seen through it.
  STAGE_WORK* w = stage_work_of(&work);
  // Toward full colour in 4 frames; a channel already full keeps a zero step.
  memset(&work, 0, sizeof work);
  w->colour[0] = 0.5f;
  w->colour[1] = 0.75f;
  w->colour[2] = 1.0f;
  EXPECT_EQ(color_add(1.0f, 2.0f, &work, 4), 0u);  // a below b: still waiting
  EXPECT_EQ(w->fade_phase, 0);
  // Equal values are enough to start the fade. This call only works out the steps, (1 - 0.5) / 4 =
  // 0.125 for the first channel, and the colour moves from the next call on.
  EXPECT_EQ(color_add(2.0f, 2.0f, &work, 4), 0u);
  EXPECT_EQ(w->fade_phase, 1);
  EXPECT_EQ(w->fade_step[2], 0.0f);
  const float red[4] = {0.625f, 0.75f, 0.875f, 1.0f};
  // The first argument is now below the second again, which no longer matters once the fade has
  // started.
  for (int32_t i = 0; i < 4; i++) {
    CASE("step", i);
    EXPECT_EQ(color_add(0.0f, 9.0f, &work, 4), 0u);
    EXPECT_EQ(w->colour[0], red[i]);
  }
  CASE(nullptr, -1);
  EXPECT_EQ(w->colour[1], 1.0f);
  EXPECT_EQ(w->colour[2], 1.0f);
  EXPECT_EQ(color_add(0.0f, 0.0f, &work, 4), 0u);
  EXPECT_EQ(w->fade_phase, 2);
  // The finished answer comes one call after the phase reaches 2.
  EXPECT_EQ(color_add(0.0f, 0.0f, &work, 4), 1u);
  // Away from full colour toward the targets kept in the step fields.
  memset(&work, 0, sizeof work);
  for (int32_t k = 0; k < 3; k++) w->colour[k] = 1.0f;
  w->fade_step[0] = 0.5f;
  w->fade_step[1] = 1.0f;
  w->fade_step[2] = 0.0f;
  color_sub(1.0f, 1.0f, &work, 2);
  color_sub(1.0f, 1.0f, &work, 2);
  // One starting call and two frames bring the first channel down by 0.25 a frame, from 1 to 0.5.
  EXPECT_EQ(color_sub(1.0f, 1.0f, &work, 2), 0u);
  EXPECT_EQ(w->colour[0], 0.5f);
  EXPECT_EQ(w->colour[1], 1.0f);
  EXPECT_EQ(w->colour[2], 0.0f);
  EXPECT_EQ(color_sub(1.0f, 1.0f, &work, 2), 0u);
  EXPECT_EQ(color_sub(1.0f, 1.0f, &work, 2), 1u);
}

TEST(stage_motion, set_record_position_and_sand_storm) {
  const STAGE_SET records[2] = {{1, 4, 0, 0, 0, 0, {0, 0}}, {2, -3, 0, 0, 0, 0, {0, 0}}};
  fresh_stage(6);
  // The index is read from the record's second, signed byte, so a negative one must come back as
  // -3.
  stage_set_tbl[6] = port_addr(records);
  EXPECT_EQ(stg_get_initpos(0), 4);
  EXPECT_EQ(stg_get_initpos(1), -3);
  stage_type = 11;
  EXPECT_EQ(stg_get_initpos(0), 0);
  // The sand storm: one list-5 work for its routine, and the sequence clock stopped.
  fresh_stage(0);
  const int16_t free_works = Work_free_ctr;
  sys_work()->seq_clock = 5;
  sand_storm_set();
  EXPECT_EQ(Work_free_ctr, free_works - 1);
  // The next check reads the work at the top of list 5, so the test must stop here if the list is
  // empty.
  ASSERT_EQ(Work_chain_ctr[5], 1);
  EXPECT_EQ(work_at(Work_chain_top[5])->move, port_slot_of(&sand_storm));
  EXPECT_EQ(sys_work()->seq_clock, -1);
}
