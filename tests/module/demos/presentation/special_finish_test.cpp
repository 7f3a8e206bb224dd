// The special KO's pieces and voice, the finishing-move pieces and board, and the animation
// routines' steps under the console float rules.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "tests/module/demos/presentation/present_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace present_test;

namespace {

// Every piece count in these tests is taken on this list.
constexpr uint32_t finish_list = 5;

// One step of a finishing-move piece: its own counter, then the routine.
void run(int32_t (*routine)(WORK*), PRESENT_WORK* p, int16_t frame) {
  // The routine takes its frame from life, so a test can start it at any frame or jump over some,
  // as the call at frame 31 on a new piece does.
  p->life = frame;
  routine(work_of(p));
}

// The piece goes on list 3, apart from the finish pieces, and gets no move routine here. It
// advances only when run() calls a routine on it, so each expected value depends on nothing but
// the frames passed in.
PRESENT_WORK* loose_piece() { return present_of(Pull_work(nullptr, 3, pull_end)); }

}  // namespace

TEST(special_finish, special_ko_voice_and_pieces) {
  // Voice 134, or 133 once +47 is set; nothing while sound requests are off.
  const struct {
    uint8_t variant, requests;
    int32_t count, voice;
  } voices[] = {{0, 1, 1, 134}, {1, 1, 1, 133}, {0, 0, 0, 0}};
  for (const auto& v : voices) {
    CASE("voice variant", v.variant * 2 + v.requests);
    SYSTEM_WORK* s = flow_test::fresh_game();
    // Both settings are written after fresh_game, so whatever the reset leaves there does not
    // decide the row.
    s->blocking_kind = v.variant;
    flow_test::watch_sounds();
    CS_Option_Work[12] = v.requests;
    dm09_spko_set_vanilla();
    flow_test::unwatch_sounds();
    // This has to hold before the record is read: in the third row no sound is requested, so
    // sounds[0] has nothing to compare.
    ASSERT_EQ(flow_test::sound_count, v.count);
    if (v.count) {
      EXPECT_EQ(flow_test::sounds[0].code, 17);
      EXPECT_EQ(flow_test::sounds[0].id, v.voice);
      EXPECT_EQ(flow_test::sounds[0].pan, 8);
    }
  }

  for (uint32_t i = 0; i < 20; i++) {
    // Record i is (1 + i, -2 - i, 0.01 * i), for example (6, -7, 0.05) for i = 5. No two records
    // agree, so a shard that took its neighbour's record fails the comparison below.
    float rec[3] = {1.0f + i, -2.0f - i, 0.01f * i};
    memcpy(dm09_01_04_arrive + 3 * i, rec, 12);
  }
  flow_test::fresh_game();
  dm09_spko_set_vanilla();
  PRESENT_WORK* p[30];
  // The array has room for 30 although 23 are expected: one core, nineteen shards, one flash and
  // two rays. A surplus piece would change the count instead of being cut off.
  ASSERT_EQ(made_at_tail(finish_list, p, 30), 23);
  uint32_t move = port_function_slot("dm09_01_move");
  for (int32_t i = 0; i < 23; i++) {
    CASE("piece", i);
    EXPECT_EQ(p[i]->shown, 0);
    EXPECT_EQ(p[i]->move, move);
    EXPECT_EQ(p[i]->model_set, present_model_set());
    EXPECT_EQ(p[i]->pos[0], 0.0f);
    EXPECT_EQ(p[i]->scale[0], 1.0f);
    EXPECT_EQ(p[i]->scale[1], 1.0f);
    EXPECT_EQ(p[i]->model_no, static_cast<int16_t>(p[i]->part));
  }
  // The core.
  EXPECT_EQ(p[0]->kind, 0);
  EXPECT_EQ(p[0]->part, 26);
  EXPECT_EQ(p[0]->pos[2], -170.0f);
  EXPECT_EQ(p[0]->scale[2], 0.0f);
  // Only the depth scale starts at 0 and has a goal; x and y are already 1, so the core grows
  // along z alone.
  EXPECT_EQ(p[0]->goal[2], 0.8f);
  EXPECT_EQ(p[0]->draw_flags, 0x11u);
  // Nineteen shards from the arrive records; the twentieth is never read.
  for (uint32_t i = 0; i < 19; i++) {
    CASE("shard", i);
    PRESENT_WORK* q = p[1 + i];
    EXPECT_EQ(q->kind, 3);
    EXPECT_EQ(q->index, i);
    EXPECT_EQ(q->part, static_cast<int32_t>(30 + i));
    EXPECT_EQ(q->scale[2], 1.0f);
    EXPECT_EQ(q->pos[2], -170.0f);
    // Compared as raw bytes: the three floats must arrive in goal exactly, with no arithmetic done
    // on them at creation.
    EXPECT_TRUE(memcmp(q->goal, dm09_01_04_arrive + 3 * i, 12) == 0);
  }
  // The delayed flash and the two rays.
  EXPECT_EQ(p[20]->kind, 1);
  EXPECT_EQ(p[20]->part, 27);
  // The flash's delay is kept in frame and is already set at creation, before any move routine has
  // run.
  EXPECT_EQ(p[20]->frame, 40);
  EXPECT_EQ(p[20]->goal[2], 0.8f);
  EXPECT_EQ(p[20]->scale[2], 0.0f);
  // The rays take their parts in falling order: index 1 has part 29 and index 2 has part 28.
  const int32_t ray_part[2] = {29, 28};
  const float ray_x[2] = {-60.0f, -30.0f}, ray_angle[2] = {0.0f, 60.0f};
  for (uint32_t i = 0; i < 2; i++) {
    CASE("ray", i);
    PRESENT_WORK* q = p[21 + i];
    EXPECT_EQ(q->kind, 2);
    EXPECT_EQ(q->index, i + 1);
    EXPECT_EQ(q->part, ray_part[i]);
    EXPECT_EQ(q->draw_flags, 0x13u);
    EXPECT_EQ(q->pos[2], -1000.0f);
    // A ray's goal mixes three quantities: the target angle about x, the target scale and the
    // target depth. The second ray therefore turns from 60 to -30 while its depth goes from -1000
    // to -770.
    EXPECT_EQ(q->goal[0], ray_x[i]);
    EXPECT_EQ(q->goal[1], 0.7f);
    EXPECT_EQ(q->goal[2], -770.0f);
    EXPECT_EQ(q->angle[0], ray_angle[i]);
  }

  // The pool running out stops the creation there.
  flow_test::fresh_game();
  leave_free(5);
  dm09_spko_set_vanilla();
  // With five works free, five of the 23 pieces are made and stay on the list; a shortage does not
  // undo the ones already created.
  EXPECT_EQ(Work_chain_ctr[finish_list], 5);
}

TEST(special_finish, finishing_move_pieces_and_board) {
  flow_test::fresh_game();
  // The three tables start at 1, 20 and 40, so their values never coincide and a field filled from
  // the wrong table or record is noticed.
  for (uint32_t i = 0; i < 12; i++) {
    rimtaso_init_pos[i] = 1.0f + i;
    rimtaso_init_scl[i] = 20.0f + i;
    rimtaso_init_ang[i] = 40.0f + i;
  }
  dm09_rimtaso_set();
  PRESENT_WORK* p[4];
  ASSERT_EQ(made_at_head(finish_list, p, 4), 3);
  for (uint32_t i = 0; i < 3; i++) {
    CASE("piece", i);
    EXPECT_EQ(p[i]->index, i);
    EXPECT_EQ(p[i]->shown, 0);
    EXPECT_EQ(p[i]->move, port_function_slot("dm09_02_move"));
    EXPECT_TRUE(memcmp(p[i]->pos, rimtaso_init_pos + 3 * i, 12) == 0);
    EXPECT_EQ(p[i]->scale[0], 1.0f);
    EXPECT_EQ(p[i]->scale[1], 1.0f);
    // Only z comes from the scale table, entry 8 (value 28) for the last piece; x and y are 1
    // whatever the table holds.
    EXPECT_EQ(p[i]->scale[2], rimtaso_init_scl[3 * i + 2]);
    EXPECT_TRUE(memcmp(p[i]->angle, rimtaso_init_ang + 3 * i, 12) == 0);
    EXPECT_EQ(p[i]->draw_flags, 0x11u);
    EXPECT_EQ(p[i]->part, static_cast<int32_t>(49 + i));
  }

  flow_test::fresh_game();
  dm09_rimtaso_set2();
  ASSERT_EQ(made_at_head(finish_list, p, 4), 1);
  EXPECT_EQ(p[0]->shown, 1);
  // The board's index follows the pieces' 0 to 2, and unlike them it is shown from its creation.
  EXPECT_EQ(p[0]->index, 3);
  EXPECT_EQ(p[0]->pos[2], 110.0f);
  EXPECT_EQ(p[0]->draw_flags, 0x10420u);
  EXPECT_EQ(p[0]->alpha, 0.9f);
  EXPECT_EQ(p[0]->colour[0], 0.0f);

  flow_test::fresh_game();
  leave_free(2);
  dm09_rimtaso_set();
  // Two free works give two of the three pieces.
  EXPECT_EQ(Work_chain_ctr[finish_list], 2);
}

TEST(special_finish, scale_routines_wait_step_and_stop) {
  flow_test::fresh_game();
  // scale_xy_move01: waits below frame 10, then steps toward (150, 10) over 30 - frame frames.
  PRESENT_WORK* p = loose_piece();
  p->scale[0] = 30.0f;
  p->scale[1] = 5.0f;
  run(scale_xy_move01, p, 9);
  EXPECT_EQ(p->state, 0);
  EXPECT_EQ(p->scale[0], 30.0f);
  run(scale_xy_move01, p, 10);
  EXPECT_EQ(p->state, 1);
  EXPECT_EQ(p->goal[0], 6.0f);   // (150 - 30) / 20
  EXPECT_EQ(p->goal[1], 0.25f);  // (10 - 5) / 20
  EXPECT_EQ(p->scale[0], 36.0f);  // the set-up frame already steps
  // Frame 10 and frames 11 to 30 make 21 steps, and frame 31 only changes the state. The scale
  // ends at 30 + 126 = 156, one step past the target of 150.
  for (int16_t f = 11; f <= 31; f++) run(scale_xy_move01, p, f);
  EXPECT_EQ(p->state, 2);
  EXPECT_EQ(p->scale[0], 30.0f + 21 * 6.0f);
  // First called past frame 30: steps computed, straight to the end, scale untouched.
  p = loose_piece();
  p->scale[0] = 1.0f;
  // The divisor is 30 - 31 = -1, so the step becomes (150 - 1) / -1 = -149. It is stored but must
  // not be applied.
  run(scale_xy_move01, p, 31);
  EXPECT_EQ(p->state, 2);
  EXPECT_EQ(p->scale[0], 1.0f);
  EXPECT_EQ(p->goal[0], -149.0f);

  // scale_xy_move02: from frame 40 toward scale 100 and angles 225, 90 over 60 - frame frames.
  p = loose_piece();
  p->scale[1] = 60.0f;
  p->scale[2] = 80.0f;
  p->angle[0] = 25.0f;
  p->angle[1] = 10.0f;
  run(scale_xy_move02, p, 39);
  EXPECT_EQ(p->state, 0);
  run(scale_xy_move02, p, 40);
  // Here step holds the scale steps, (100 - 60) / 20 and (100 - 80) / 20, while goal holds the
  // angle steps, (225 - 25) / 20 and (90 - 10) / 20. In scale_xy_move01 goal held the scale steps.
  EXPECT_EQ(p->step[1], 2.0f);
  EXPECT_EQ(p->step[2], 1.0f);
  EXPECT_EQ(p->goal[0], 10.0f);
  EXPECT_EQ(p->goal[1], 4.0f);
  EXPECT_EQ(p->scale[1], 62.0f);
  for (int16_t f = 41; f <= 60; f++) run(scale_xy_move02, p, f);
  // Frame 60 still steps, the 21st time, so the state is unchanged until frame 61 and the angles
  // end at 235 and 94.
  EXPECT_EQ(p->state, 1);
  EXPECT_EQ(p->angle[0], 25.0f + 21 * 10.0f);
  EXPECT_EQ(p->angle[1], 10.0f + 21 * 4.0f);
  run(scale_xy_move02, p, 61);
  EXPECT_EQ(p->state, 2);
  EXPECT_EQ(p->scale[2], 80.0f + 21 * 1.0f);

  // scale_z_move00 and its copy: 3 degrees a frame about z up to frame 120.
  int32_t (*const spins[2])(WORK*) = {scale_z_move00, scale_z_move00_00329330};
  for (auto routine : spins) {
    CASE("spin", routine == scale_z_move00 ? 0 : 1);
    p = loose_piece();
    p->draw_flags = 0x11;
    // Frames 1 to 120 turn the piece by 3 degrees each and frame 121 only ends the motion. The
    // angle stays at 360 and is not wrapped to 0.
    for (int16_t f = 1; f <= 121; f++) run(routine, p, f);
    EXPECT_EQ(p->draw_flags, 0x19u);
    EXPECT_EQ(p->goal[2], 3.0f);
    EXPECT_EQ(p->angle[2], 360.0f);
    EXPECT_EQ(p->state, 2);
  }
}

TEST(special_finish, board_fade_leaves_one_part_in_190) {
  flow_test::fresh_game();
  PRESENT_WORK* p = loose_piece();
  p->alpha = 0.9f;
  run(alp_move03, p, 49);
  EXPECT_EQ(p->state, 0);
  run(alp_move03, p, 50);
  EXPECT_EQ(p->state, 1);
  EXPECT_EQ(p->alpha, 0.9f);  // the set-up frame only computes the step
  int32_t steps = 0;
  for (int16_t f = 51; f <= 245; f++) {
    float before = p->alpha;
    run(alp_move03, p, f);
    // Steps are counted by a change of alpha, so calls that leave it alone, after the end of the
    // fade, add nothing.
    if (p->alpha != before) steps++;
  }
  // The step is 0.9 / 190 and 189 are taken, which leaves one step, about 0.0047, instead of 0.
  // The tolerance below absorbs the rounding of the repeated subtraction.
  EXPECT_EQ(steps, 189);
  EXPECT_EQ(p->state, 2);
  EXPECT_TRUE(fabsf(p->alpha - 0.9f / 190.0f) < 1e-5f);
}
