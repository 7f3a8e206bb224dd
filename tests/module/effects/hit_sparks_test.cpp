// Sparks, particles and hit marks.
#include "game/effects/hit_sparks.h"
#include "tests/module/effects/effect_fixture.h"

using namespace effect_test;

namespace {

// The result is the new spark only if the creator made one. Refused arguments are therefore tested
// by calling ef_hit_comn directly and comparing the list's count.
WORK* spark(PLW* p, int32_t routine, int32_t record) {
  ef_hit_comn(p, 20, 30, routine, record);
  return newest(3);
}

}  // namespace

TEST(effect_sparks, ef_hit_comn_stores_the_record_and_the_common_fill) {
  PLW* p = fresh_effects(0x05);
  p->side_no = 1;
  // The record is overwritten so the expected fields don't depend on the table's contents: 77 must
  // arrive in frame_no, 6 in stack, -2 in prio and 1.25 in scale_x.
  set02_set_tbl[3] = {77, 6, -2, 1.25f, 0.5f};
  WORK* w = spark(p, 1, 3);
  ASSERT_TRUE(w != nullptr);
  EXPECT_EQ(w->move, port_slot_of(&set02_mv));
  EXPECT_EQ(w->owner, port_addr(p));
  EXPECT_EQ(w->char_id, 0x05);
  EXPECT_EQ(w->side, 1);
  EXPECT_EQ(w->kind[3], 1);
  EXPECT_EQ(w->kind[0], 1);  // record 3 is kind 1
  EXPECT_EQ(w->frame_no, 77);
  EXPECT_EQ(w->stack, 6);
  EXPECT_EQ(w->prio, -2);
  EXPECT_EQ(bits(w->scale_x), bits(1.25f));
  EXPECT_EQ(w->x_int, 20);
  EXPECT_EQ(w->y_int, 30);
  EXPECT_EQ(w->disp_flags, 0x440u);
  EXPECT_EQ(w->trans_type, 4);
  EXPECT_EQ(w->trans_no, 1);
  EXPECT_EQ(w->model, effect_model_record());
  EXPECT_EQ(bits(w->rgb[0]), bits(1.0f));
  EXPECT_EQ(bits(w->scale_z), bits(1.0f));
  // A routine past the table or a record past set02_set_tbl makes nothing.
  int32_t used = Work_chain_ctr[3];
  ef_hit_comn(p, 0, 0, 4, 0);
  ef_hit_comn(p, 0, 0, 0, 26);
  EXPECT_EQ(Work_chain_ctr[3], used);
}

TEST(effect_sparks, routine_0_turns_shows_models_0_to_14_and_ends_in_its_16th_frame) {
  PLW* p = fresh_effects();
  WORK* w = spark(p, 0, 2);
  // The draw is taken in advance and the generator put back, so the step below draws the same
  // number and the roll can be predicted.
  rnd_seed seed;
  uint32_t r = Rnd();
  seed.back();
  step(w);
  // The low four bits pick one of 16 directions and 0x800 adds half a sector: r & 15 = 5 gives
  // 0x5800, or 123.75 degrees.
  EXPECT_EQ(w->roll, static_cast<uint16_t>(((r & 15) << 12) | 0x800));
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->frame_no, 0);
  for (int16_t m = 1; m < 15; m++) {
    step(w);
    EXPECT_EQ(w->frame_no, m);
  }
  EXPECT_FALSE(step(w));
}

TEST(effect_sparks, routine_1_widens_seven_frames_then_three_more_faster) {
  PLW* p = fresh_effects();
  // Both scales start at 1.0, so the sums below have a known beginning.
  set02_set_tbl[3] = {0, 1, 0, 1.0f, 1.0f};
  WORK* w = spark(p, 1, 3);
  step(w);
  EXPECT_EQ(bits(w->rate[0]), 0x3EAAAAABu);
  EXPECT_EQ(bits(w->rate[1]), 0xBD088888u);
  // x and y hold float bit patterns, not numbers. They are summed one frame at a time because each
  // addition rounds, and 7 × rate added at once could differ in the last bit. The rates are about
  // 1/3 and -1/30, so after seven frames the scales are near 3.33 and 0.77.
  uint32_t x = bits(1.0f), y = bits(1.0f);
  x = ps2_float_add(x, 0x3EAAAAABu);
  y = ps2_float_add(y, 0xBD088888u);
  EXPECT_EQ(bits(w->scale_x), x);
  EXPECT_EQ(bits(w->scale_y), y);
  for (int32_t f = 2; f <= 7; f++) {
    step(w);
    x = ps2_float_add(x, 0x3EAAAAABu);
    y = ps2_float_add(y, 0xBD088888u);
  }
  EXPECT_EQ(bits(w->scale_x), x);
  // Frame 7 still adds the old rates and only then stores the new ones, about 2/3 and -0.25, for
  // the frames that follow.
  EXPECT_EQ(bits(w->rate[0]), 0x3F2AAAABu);
  EXPECT_EQ(bits(w->rate[1]), bits(-0.25f));
  for (int32_t f = 8; f <= 10; f++) EXPECT_TRUE(step(w));
  EXPECT_FALSE(step(w));
}

TEST(effect_sparks, routine_2_follows_its_kind_curves_to_the_last_age) {
  PLW* p = fresh_effects();
  WORK* w = spark(p, 2, 7);
  // Ages 0 to 10 are eleven live steps; the twelfth returns false.
  for (int32_t a = 0; a <= 10; a++) {
    CASE("age", a);
    EXPECT_TRUE(step(w));
    EXPECT_EQ(bits(w->scale_y), bits(effect_curve(grow_curve, a, 2)));
    EXPECT_EQ(bits(w->rgb[2]), bits(effect_curve(fade_curve, a, 2)));
  }
  EXPECT_FALSE(step(w));
}

TEST(effect_sparks, routine_3_pieces_show_their_durations_and_other_kinds_never_show) {
  struct row {
    int32_t record;
    int32_t shown;      // frames shown
    int32_t erased_in;  // the frame that erases it
    bool alpha;
  };
  // In the first three rows one hidden step lies between the last shown frame and the erasing one:
  // record 8 shows 8, hides for the ninth and goes in the tenth. Record 5 lives two hidden steps
  // and goes in the third.
  static const row rows[] = {{8, 8, 10, false}, {12, 19, 21, false}, {16, 11, 13, true}, {5, 0, 3, false}};
  for (const row& r : rows) {
    CASE("record", r.record);
    PLW* p = fresh_effects();
    WORK* w = spark(p, 3, r.record);
    int32_t frames = 0, seen = 0;
    bool alpha_flag = false;
    while (step(w)) {
      frames++;
      seen += w->shown;
      alpha_flag |= (w->disp_flags & 0x20) != 0;
    }
    EXPECT_EQ(seen, r.shown);
    // The loop ends on the erasing step without counting it, hence the + 1.
    EXPECT_EQ(frames + 1, r.erased_in);
    EXPECT_EQ(alpha_flag, r.alpha);
  }
}

TEST(effect_particles, the_first_frame_draws_three_randoms_in_order_and_moves_nothing) {
  PLW* p = fresh_effects();
  p->down_kind = 3;
  p->opponent_side = 1;
  set02_set_tbl[0].model = 0;
  hit_efct_set(p, 40, -20);
  WORK* w = newest(3);
  ASSERT_TRUE(w != nullptr);
  // The group has to be set before the first step, which takes the starting speed from it.
  w->kind[0] = 1;  // group 1: speed 6.0
  rnd_seed seed;
  // The order of the draws matters: r1 goes to the speed, r2 to the deceleration and r3 to the
  // angle.
  uint32_t r1 = Rnd(), r2 = Rnd(), r3 = Rnd();
  seed.back();
  step(w);
  // The speed is 6 plus 0, 1 or 2.
  EXPECT_EQ(bits(w->rate[0]), ps2_float_add(bits(6.0f), ps2_float_from_int(static_cast<int32_t>(r1 % 3))));
  float d;
  memcpy(&d, w->data112, 4);
  uint32_t tenth = ps2_float_div(bits(0.5f), bits(10.0f));
  // The deceleration starts at 0.5 and grows by up to five tenths of itself, so it lies between
  // about 0.5 and 0.75.
  EXPECT_EQ(bits(d), ps2_float_add(bits(0.5f), ps2_float_mul(tenth, ps2_float_from_int(static_cast<int32_t>(r2 % 6)))));
  // down_kind 3 adds 3 × 256 to the angle, and the cast wraps a negative sum: r3 = 100 gives
  // -3228, stored as 62308.
  EXPECT_EQ(w->roll, static_cast<uint16_t>(3 * 256 + static_cast<int32_t>(r3) - 4096));
  EXPECT_EQ(w->facing, 1);
  EXPECT_EQ(w->x_int, 40);
  EXPECT_EQ(w->y_int, -20);
  EXPECT_EQ(w->shown, 1);
}

TEST(effect_particles, a_particle_slows_after_its_hold_and_ends_unmoved_below_speed_1) {
  PLW* p = fresh_effects();
  hit_efct_set(p, 0, 0);
  WORK* w = newest(3);
  w->kind[0] = 0;
  step(w);
  // The first step writes speed, deceleration and angle itself, so the test's own values can go in
  // only after it. Roll 0 with facing 0 flies toward larger x.
  w->rate[0] = 1.25f;  // below 1 after the first deceleration
  float d = 0.5f;
  memcpy(w->data112, &d, 4);
  w->roll = 0;
  w->facing = 0;
  for (int32_t f = 1; f <= 3; f++) {
    step(w);
    // The fraction is dropped on each move: three frames at 1.25 give 3, not 3.75 cut at the end.
    EXPECT_EQ(w->x_int, f);  // the hold: speed 1.25, one unit a frame
  }
  step(w);  // age 4 > hold 3: 0.75 < 1
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->x_int, 3);
  EXPECT_FALSE(step(w));
}

TEST(effect_particles, a_particle_off_the_screen_hides_and_is_erased_next_frame) {
  PLW* p = fresh_effects();
  hit_efct_set(p, 995, 0);
  WORK* w = newest(3);
  w->kind[0] = 2;
  step(w);
  w->facing = 0;
  w->roll = 0;
  // The loop also stops if a step erases the particle; the link check below rules that out, and
  // the x check shows it hid at the edge, not from slowing down.
  while (w->shown != 0 && step(w)) {
  }
  EXPECT_TRUE(work_linked(w));
  EXPECT_TRUE(w->x_int - 16 > 1000);
  EXPECT_FALSE(step(w));
}

TEST(effect_marks, each_region_moves_its_box_into_the_mark_box) {
  using mark = void (*)(PLW*, int32_t);
  static const mark marks[3] = {hit_mark_head, hit_mark_body, hit_mark_foot};
  for (uint32_t k = 0; k < 3; k++) {
    CASE("region", k);
    PLW* p = fresh_effects();
    for (uint32_t b = 0; b < 3; b++) {
      // All twelve values differ, so a wrong box or a wrong order shows up. Region 1 holds 11, 12,
      // 13, 14 and must arrive as 11, 13, 12, 14, with the middle two swapped.
      for (uint32_t i = 0; i < 4; i++) p->contact_box[b][i] = static_cast<int16_t>(10 * b + i + 1);
    }
    marks[k](p, 99);
    const int16_t* b = p->contact_box[k];
    EXPECT_EQ(p->contact_centre[0], b[0]);
    EXPECT_EQ(p->contact_centre[1], b[2]);
    EXPECT_EQ(p->contact_centre[2], b[1]);
    EXPECT_EQ(p->contact_centre[3], b[3]);
  }
}
