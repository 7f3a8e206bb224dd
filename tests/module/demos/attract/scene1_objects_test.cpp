// The second scene's routines on small key tables: the backdrop, the grey steps of the
// time-product form, the tilted traveller's fade, the snapping keys (tenfold, facing models),
// the clamped pulse, the stretch without factor 10, the flames' flipbooks, and damaged tables.
#include <stdint.h>
#include <string.h>

#include "game/demos/attract/key_walk.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/demos/attract/attract_fixture.h"
#include "tests/module/framework/module_test.h"

using flow_test::hole_calls;

namespace {

struct key8 {
  uint32_t time;
  float value;
};
struct key20 {
  uint32_t time;
  float sx, sy, sz, turn;
};

// Clock keys 100, 200, 300, 400, then the end.
key8 clock_keys[5] = {{100, 1.0f}, {200, 2.0f}, {300, 3.0f}, {400, 4.0f}, {ad_key_end_time, 0.0f}};
key8 long_keys[3] = {{100, 0.5f}, {1000000, 1.0f}, {ad_key_end_time, 0.0f}};
key20 scale_keys[4] = {{100, 1.0f, 1.0f, 1.0f, 30.0f}, {200, 2.0f, 3.0f, 4.0f, 60.0f}, {300, 1.0f, 1.0f, 1.0f, 0.0f},
                       {ad_key_end_time, 0, 0, 0, 0}};
key20 frame_keys[3] = {{1, 1.0f, 1.0f, 1.0f, 0.0f}, {11, 2.0f, 2.0f, 2.0f, 10.0f}, {ad_key_end_time, 0, 0, 0, 0}};
key20 flame_keys[3] = {{1, 1.0f, 1.0f, 1.0f, 0.0f}, {1000, 1.0f, 1.0f, 1.0f, 0.0f}, {ad_key_end_time, 0, 0, 0, 0}};
float path[15] = {0, 0, 0, 10, 20, 30, 20, 40, 60, 30, 60, 90, 40, 80, 120};

WORK* object(uint32_t list, uint8_t routine, uint8_t first, int8_t second, int16_t model = 1) {
  memset(ad_time10_time_tbl, 0, sizeof ad_time10_time_tbl);
  ad_time10_time_tbl[0] = port_addr(clock_keys);
  ad_time10_time_tbl[1] = port_addr(long_keys);
  ad_time10_time_tbl[60] = port_addr(clock_keys);
  ad_time10_time01_tbl[0] = port_addr(scale_keys);
  ad_time10_time01_tbl[1] = port_addr(frame_keys);
  ad_time10_mv_pos_tbl[0] = port_addr(path);
  for (uint32_t& c : ad_item10_honou) c = port_addr(flame_keys);
  for (uint32_t i = 0; i < 8; i++) {
    ad_item10_uv_data[2 * i] = 0.1f * static_cast<float>(i + 1);
    ad_item10_uv_data[2 * i + 1] = 0.5f;
  }
  memset(ad_item10_pos, 0, sizeof ad_item10_pos);
  ad_item10_pos[12] = 1.0f;  // place 4 (first selector 60 splits to it)
  ad_item10_pos[13] = 2.0f;
  ad_item10_pos[14] = 3.0f;
  for (uint32_t i = 0; i < 5; i++) ad_item10_pos0100[i] = static_cast<float>(10 * i);
  WORK* w = Pull_work(nullptr, list, pull_end);
  w->move = port_slot_of(&ad_item10);
  w->kind[0] = routine;
  w->kind[1] = first;
  w->kind[3] = static_cast<uint8_t>(second);
  w->frame_no = model;
  return w;
}

void step(WORK* w, uint32_t t) {
  ck_sec = t;
  ad_item10(w);
}

bool near(float a, float b, float tol) { return a > b - tol && a < b + tol; }

}  // namespace

TEST(attract_scene1, backdrop_stands_far_from_its_first_frame) {
  attract_test::fresh_cycle();
  WORK* w = object(0, 0, 0, 0);
  step(w, 0);
  EXPECT_EQ(w->pos[2], -60000.0f);
  EXPECT_EQ(w->scale_y, 10.0f);
  EXPECT_EQ(w->disp_flags, 0x11u);
  EXPECT_EQ(w->shown, 1);
  w->pos[2] = 5.0f;
  step(w, 100000000);  // never moves, never ends
  EXPECT_EQ(w->pos[2], 5.0f);
  EXPECT_EQ(Work_chain_ctr[0], 1);
  attract_test::release_cycle();
}

TEST(attract_scene1, grey_level_steps_at_keys_and_frame_keys_scale_and_turn) {
  attract_test::fresh_cycle();
  WORK* w = object(0, 1, 0, 1);
  step(w, 50);
  EXPECT_EQ(w->phase, 0);
  EXPECT_EQ(w->rgb[0], 0.0f);
  step(w, 100);
  EXPECT_EQ(w->rgb[0], 1.0f);
  EXPECT_EQ(w->disp_flags, 0x415u);
  EXPECT_EQ(w->pos[1], 0.0f);  // (base 0 + offset 0) by 10
  step(w, 150);  // the time-product form stays by the key last passed
  EXPECT_TRUE(near(w->rgb[0], 1.0f, 0.001f));
  EXPECT_EQ(w->rgb[2], w->rgb[0]);
  EXPECT_TRUE(near(w->pos[1], 0.0f, 0.1f));  // the y offset of key 0, by 10
  EXPECT_EQ(w->timer0, 1);
  EXPECT_EQ(w->scale_x, 10.0f);
  step(w, 200);  // the clock equal to a key's time: a zero divisor gives the console's largest float
  EXPECT_EQ(ps2_float_bits(w->rgb[0]), 0x7FFFFFFFu);
  for (uint32_t f = 0; f < 4; f++) step(w, 250);
  EXPECT_TRUE(near(w->rgb[0], 2.0f, 0.001f));
  EXPECT_TRUE(near(w->pos[1], 100.0f, 0.1f));  // the y offset of key 1 (10), by 10
  EXPECT_EQ(w->timer0, 6);
  EXPECT_TRUE(near(w->scale_x, 15.0f, 0.01f));  // halfway between frame keys 1 and 11, by 10
  EXPECT_TRUE(near(w->angle[1], 5.0f, 0.01f));
  attract_test::release_cycle();
}

TEST(attract_scene1, tilted_traveller_fades_in_its_120th_move_frame) {
  attract_test::fresh_cycle();
  WORK* w = object(0, 3, 1, 0);
  step(w, 100);
  EXPECT_EQ(w->angle[0], 90.0f);
  EXPECT_EQ(w->disp_flags, 0x17u);
  uint32_t frame = 0;
  for (; frame < 119; frame++) step(w, 200 + frame);
  EXPECT_EQ(w->disp_flags & 0x20u, 0u);
  step(w, 500);
  EXPECT_EQ(w->alpha, 1.0f);
  EXPECT_EQ(w->disp_flags & 0x20u, 0x20u);
  step(w, 501);
  EXPECT_TRUE(near(w->alpha, 0.975f, 0.0001f));
  uint32_t more = 1;
  while (Work_chain_ctr[0] != 0 && more < 100) {
    step(w, 502 + more);
    more++;
  }
  EXPECT_TRUE(more >= 39 && more <= 41);
  EXPECT_EQ(w->shown, 0);
  attract_test::release_cycle();
}

TEST(attract_scene1, snapping_keys_are_ten_times_the_key_and_facing_models_keep_no_turn) {
  struct row {
    int16_t model;
    uint32_t flags;
    float turn;
  };
  static const row rows[] = {{39, 0x111u, 0.0f}, {40, 0x111u, 0.0f}, {45, 0x111u, 0.0f}, {46, 0x111u, 0.0f},
                             {41, 0x15u, 30.0f}};
  for (uint32_t i = 0; i < 5; i++) {
    CASE("model", i);
    attract_test::fresh_cycle();
    WORK* w = object(0, 4, 0, 0, rows[i].model);
    step(w, 100);
    EXPECT_EQ(w->disp_flags, rows[i].flags);
    EXPECT_EQ(w->angle[1], rows[i].turn);
    step(w, 100);  // key 0 reached in the first move frame
    EXPECT_EQ(w->scale_x, 10.0f);
    step(w, 150);
    EXPECT_TRUE(near(w->scale_z, 25.0f, 0.01f));
    EXPECT_TRUE(near(w->pos[1], 100.0f, 0.01f));
    step(w, 200);  // key 1: exactly ten times its values
    EXPECT_EQ(w->scale_y, 30.0f);
    EXPECT_EQ(w->scale_z, 40.0f);
    EXPECT_EQ(w->pos[2], 300.0f);
    EXPECT_EQ(w->angle[1], rows[i].turn);
    step(w, 300);  // the last real key: written, and released in the same frame without factor 10
    EXPECT_EQ(w->scale_y, 1.0f);
    EXPECT_EQ(w->pos[0], 20.0f);
    EXPECT_EQ(w->shown, 0);
  }
  attract_test::release_cycle();
}

TEST(attract_scene1, pulse_is_held_by_the_segment_clamp) {
  attract_test::fresh_cycle();
  WORK* w = object(0, 5, 0, 4);
  step(w, 100);
  EXPECT_EQ(w->pos[2], 30.0f);  // place 4, by 10
  step(w, 250);  // past key 1 already: 4.0 unclamped, held at key 1's 3.0
  EXPECT_EQ(w->scale_y, 30.0f);
  step(w, 350);  // a falling segment overshot: 0.0 unclamped, held at key 2's 1.0
  EXPECT_EQ(w->scale_y, 10.0f);
  EXPECT_EQ(w->scale_z, 10.0f);
  attract_test::release_cycle();
}

TEST(attract_scene1, stretch_snaps_and_interpolates_product_first_without_factor_10) {
  attract_test::fresh_cycle();
  WORK* w = object(0, 6, 0, 0);
  step(w, 100);
  EXPECT_EQ(w->scale_x, 1.0f);
  EXPECT_EQ(w->scale_y, 1.0f);
  step(w, 100);
  step(w, 150);
  EXPECT_EQ(w->scale_y, 1.5f);
  EXPECT_EQ(w->pos[1], 10.0f);
  EXPECT_EQ(w->scale_x, 1.0f);
  step(w, 200);
  EXPECT_EQ(w->scale_y, 2.0f);
  EXPECT_EQ(w->pos[2], 30.0f);
  attract_test::release_cycle();
}

TEST(attract_scene1, flame_textures_by_type) {
  // Type 2: entry i of the flipbook is (0.1 (i + 1), 0.5); nothing before timer 8.
  attract_test::fresh_cycle();
  WORK* w = object(0, 7, 60, 2);
  step(w, 100);
  EXPECT_EQ(w->disp_flags, 0x4011u);
  EXPECT_EQ(w->pos[0], 10.0f);  // place 4 by 10
  for (int32_t f = 1; f <= 33; f++) {
    step(w, 200);
    CASE("timer", f);
    float u = w->tex_scroll[0];
    if (f <= 7) {
      EXPECT_EQ(u, 0.0f);
    } else if (f <= 9 || f >= 31) {
      EXPECT_TRUE(near(u, 0.1f, 0.0001f));
    } else {
      EXPECT_TRUE(near(u, 0.1f * static_cast<float>((f - 7) / 3 + 1), 0.0001f));
    }
  }
  struct row {
    int8_t type;
    uint32_t flags;
  };
  static const row rows[] = {{0, 0x11u}, {1, 0x4011u}, {3, 0x11u}};
  for (uint32_t i = 0; i < 3; i++) {
    CASE("type", rows[i].type);
    attract_test::fresh_cycle();
    w = object(0, 7, 0, rows[i].type);
    step(w, 100);
    EXPECT_EQ(w->disp_flags, rows[i].flags);
    for (int32_t f = 1; f <= 6; f++) {
      step(w, 200);
      float expect = rows[i].type == 1 && f >= 5 ? 0.375f : 0.0f;
      EXPECT_EQ(w->tex_scroll[0], expect);
      EXPECT_EQ(w->tex_scroll[1], 0.0f);
    }
  }
  attract_test::release_cycle();
}

TEST(attract_scene1, damaged_tables_end_the_object_with_a_hole) {
  struct row {
    uint8_t routine, first;
    int8_t second;
    const char* table;
  };
  static const row rows[] = {
      {2, 2, 0, "ad_time10_time_tbl"},      // an empty cell
      {2, 200, 0, "ad_time10_time_tbl"},    // past the 116 cells
      {3, 0, 45, "ad_time10_mv_pos_tbl"},   // past the 40 cells
      {5, 0, -1, "ad_item10_pos"},          // a negative place
      {1, 0, 30, "ad_time10_time01_tbl"},   // past the 24 cells
  };
  for (uint32_t i = 0; i < 5; i++) {
    CASE("row", i);
    attract_test::fresh_cycle();
    WORK* w = object(0, rows[i].routine, rows[i].first, rows[i].second);
    uint32_t before = hole_calls(rows[i].table);
    step(w, 100);
    EXPECT_EQ(hole_calls(rows[i].table), before + 1);
    EXPECT_EQ(Work_chain_ctr[0], 0);
    EXPECT_EQ(w->shown, 0);
  }
  attract_test::release_cycle();
}
