// Stage 0x08: the flash cycle, the objects that darken or change model under it, the bolts with
// their thunder, the model cycles, the falling object and the demo objects' creator.
#include "data_symbols.h"
#include "tests/module/stages/stage_objects_fixture.h"

using namespace stage_objects_test;

namespace {

constexpr uint32_t flash_at = 61, cycle_at = 64;

void bolt_tables() {
  for (int32_t n = 0; n < 16; n++) st08_s006_pos[n] = static_cast<int8_t>(n % 11);
  for (int32_t v = 0; v < 4; v++) {
    for (int32_t f = 0; f < 8; f++) st08_s006_chr[8 * v + f] = static_cast<uint8_t>(f == 3 ? 0 : 20 + 8 * v + f);
  }
}

}  // namespace

TEST(st08, the_flash_is_on_15_of_every_360_updates_and_objects_see_it_at_once) {
  recording r;
  const object objects[] = {{0x04, 0, 5, 0.0f, 0.0f, 0.0f, 0}, {0x02, 0, 1, 0.0f, 0.0f, 0.0f, 0}};
  make_stage(8, objects, 2);
  start();
  int32_t on = 0, first = -1, darkened = 0;
  for (int32_t n = 1; n <= 734; n++) {
    frame();
    const bool flash = state_u8(flash_at) != 0;
    if (flash) {
      on++;
      if (first < 0) first = n;
      EXPECT_EQ(nth(0)->model_no, 6);  // seen on the flash's own update
      darkened += nth(1)->draw_flags == 0x400u && nth(1)->colour[0] == 0.1f;
    } else {
      EXPECT_EQ(nth(0)->model_no, 5);
      EXPECT_EQ(nth(1)->draw_flags, 0u);
    }
  }
  EXPECT_EQ(first, 360);
  EXPECT_EQ(on, 30);
  EXPECT_EQ(darkened, 30);
  EXPECT_EQ(state_s16(cycle_at), 14);
}

TEST(st08, model_cycles_hold_with_a_zero_length) {
  const object objects[] = {{0x06, 0, 4, 0.0f, 0.0f, 0.0f, 0}, {0x07, 0, 4, 0.0f, 0.0f, 0.0f, 0},
                            {0x06, 3, 4, 0.0f, 0.0f, 0.0f, 0}, {0x07, 2, 4, 0.0f, 0.0f, 0.0f, 0}};
  make_stage(8, objects, 4);
  int32_t hidden7 = 0;
  for (int32_t f = 1; f <= 8; f++) {
    frame();
    EXPECT_EQ(nth(0)->model_no, 4);
    EXPECT_EQ(nth(1)->model_no, 4);
    EXPECT_EQ(nth(1)->shown, 1);
    EXPECT_EQ(nth(2)->model_no, 4 + (f % 6) / 2);  // counts 0..5
    const int32_t t = f % 8;
    EXPECT_EQ(nth(3)->shown, (t & 2) ? 0 : 1);
    hidden7 += nth(3)->shown == 0;
    if ((t & 2) == 0) EXPECT_EQ(nth(3)->model_no, 4 + t / 4);
  }
  EXPECT_EQ(hidden7, 4);
}

TEST(st08, the_falling_object_restarts_at_the_top) {
  const object objects[] = {{0x01, 0, 2, 3.0f, -40.0f, 0.0f, 0}, {0x01, 0, static_cast<uint8_t>(-3), 3.0f, 0.0f, 0.0f, 0}};
  make_stage(8, objects, 2);
  nth(0)->pos[0] = 9.0f;
  frame();
  EXPECT_EQ(nth(0)->pos[1], 38.0f);  // back at 40.0, then two units down
  EXPECT_EQ(nth(0)->pos[0], ps2_float_add_aligned(3.0f, 0.1f));
  EXPECT_EQ(nth(0)->model_no, 3);  // (0 + 2) mod 5 + 1
  EXPECT_EQ(nth(0)->counter, 1);
  EXPECT_EQ(nth(1)->model_no, static_cast<uint16_t>(-3 % 5 + 1));
  for (int32_t f = 0; f < 4; f++) frame();
  EXPECT_EQ(nth(0)->counter, 0);  // above 3: back to 0
}

TEST(st08, two_bolts_take_turns_and_both_thunder) {
  recording r;
  bolt_tables();
  const object objects[] = {{0x05, 0, 1, 0.0f, 9.0f, 0.0f, 0}, {0x05, 1, 1, 0.0f, 9.0f, 0.0f, 0},
                            {0x05, 2, 1, 0.0f, 9.0f, 0.0f, 0}, {0x05, 3, 1, 0.0f, 9.0f, 0.0f, 0}};
  make_stage(8, objects, 4);
  const uint32_t draws[] = {0, 1, 1, 0};
  script_rnd(draws, 4);
  start();
  for (int32_t n = 1; n < 360; n++) frame();
  EXPECT_STREQ(calls, "");
  int32_t drawn[4] = {}, strikes[4] = {}, one_of_two = 0, both = 0;
  for (int32_t n = 0; n < 20; n++) {
    frame();
    for (int32_t b = 0; b < 4; b++) {
      STAGE_WORK* w = nth(b);
      if (w->shown) {
        drawn[b]++;
        EXPECT_EQ(w->model_no, 20 + 8 * b + w->timer - 1);
      }
      if (w->phase == 1 && w->timer == 0) strikes[b]++;
    }
    one_of_two += nth(0)->shown + nth(1)->shown == 1;
    both += nth(0)->shown + nth(1)->shown == 2;
  }
  EXPECT_EQ(one_of_two, 14);  // every bolt frame but the blank one of each strike
  EXPECT_EQ(both, 0);
  for (int32_t b = 0; b < 4; b++) EXPECT_EQ(strikes[b], 2);
  // Strike 1 (places 1): variant 0 at an odd place draws; strike 2 (places 2): the others.
  EXPECT_EQ(drawn[0], 7);  // 8 bolt frames less the blank one
  EXPECT_EQ(drawn[1], 7);
  EXPECT_EQ(drawn[2], 7);
  EXPECT_EQ(drawn[3], 7);
  EXPECT_STREQ(calls, "rnd;sw_vo(8);st_pan(8,1);rnd;sw_vo(11);st_pan(11,1);"
                      "rnd;sw_vo(9);st_pan(9,2);rnd;sw_vo(10);st_pan(10,2);");
  EXPECT_EQ(nth(0)->pos[0], stage_f32((2 - 5) * 15));
}

TEST(st08, the_demo_particles_fall_and_cycle_their_models) {
  recording r;
  stage_test::fresh_stage(8);
  for (int32_t n = 0; n < 16; n++) {
    st08_pos_tbl[3 * n] = static_cast<float>(n);
    st08_pos_tbl[3 * n + 1] = 40.0f;
    st08_pos_tbl[3 * n + 2] = 2.0f;
  }
  const uint32_t last = st08_01_set();
  EXPECT_EQ(Work_chain_ctr[4], 15);
  EXPECT_EQ(last, Work_chain_end[4]);
  const STAGE_WORK* p[15];
  uint32_t a = Work_chain_top[4];
  for (int32_t n = 0; n < 15 && a != 0; n++, a = work_at(a)->next) {
    CASE("particle", n);
    p[n] = stage_work_of(work_at(a));
    EXPECT_EQ(p[n]->move, port_slot_of(&st08_01_move));
    EXPECT_EQ(p[n]->index, n);  // the first numbers first, each at the tail
    EXPECT_EQ(p[n]->model, port_data_addr_model_work + 64);
    EXPECT_EQ(p[n]->model_no, 9 + n % 5);
    EXPECT_EQ(p[n]->base_model, 9 + n % 5);
    EXPECT_EQ(p[n]->pos0[0], static_cast<float>(n));
    EXPECT_EQ(p[n]->draw_flags, 1u);
    EXPECT_EQ(p[n]->shown, 1);
  }
  // Down 2 and right 0.1 a frame: y -40 after 40 frames, back at 40 and the start x on the next.
  // The model cycles 9-13 from the particle's own phase.
  const uint16_t phase0[5] = {13, 9, 10, 11, 12}, phase3[5] = {11, 12, 13, 9, 10};
  for (int32_t f = 1; f <= 41; f++) {
    Work_move(4);
    CASE("frame", f);
    const float y = f <= 40 ? 40.0f - 2.0f * f : 38.0f;
    EXPECT_EQ(p[0]->pos[1], y);
    EXPECT_EQ(p[0]->model_no, phase0[(f - 1) % 5]);
    EXPECT_EQ(p[3]->model_no, phase3[(f - 1) % 5]);
  }
  EXPECT_EQ(p[7]->pos[0], ps2_float_add_aligned(7.0f, 0.1f));
  // A full pool: fewer particles, the first numbers first.
  stage_test::fresh_stage(8);
  stage_test::pool_of(7);
  EXPECT_EQ(st08_01_set(), 0u);
  EXPECT_EQ(Work_chain_ctr[4], 7);
  EXPECT_EQ(stage_work_of(work_at(Work_chain_end[4]))->index, 6);
}
