// The third scene's routines on small lists: the backdrop, the tilts of the traveller, the
// standing model's keyed life, the texture walk (u of the next key, v clamped between the two),
// the texture switch, the path of the travelling texture object and the empty routine cells.
#include <stdint.h>
#include <string.h>

#include "game/demos/attract/key_walk.h"
#include "tests/module/demos/attract/attract_fixture.h"
#include "tests/module/framework/module_test.h"

using flow_test::hole_calls;

namespace {

struct uv_key {
  uint32_t time;
  float u, v;
};
struct path_key {
  uint32_t time;
  float x, y, z;
};

uint32_t times[4] = {100, 200, 300, ad_key_end_time};
float path[12] = {0, 0, 0, 10, 20, 30, 20, 40, 60, 30, 60, 90};
uv_key uv_keys[4] = {{100, 0.0f, 0.0f}, {200, 0.5f, 1.0f}, {300, 0.25f, 0.5f}, {ad_key_end_time, 0, 0}};
path_key short_path[3] = {{50, 1.0f, 2.0f, 3.0f}, {250, 5.0f, 6.0f, 7.0f}, {ad_key_end_time, 0, 0, 0}};

WORK* object(uint8_t routine, int32_t tilt = 0, int32_t texture_off = 0) {
  ad_item20_time_tbl[0] = port_addr(times);
  ad_item20_pos_tbl[0] = port_addr(path);
  ad_item20_uv_tbl[0] = port_addr(uv_keys);
  ad_item20_post_tbl[0] = port_addr(short_path);
  ad_item20_uv_pos[0] = 7.0f;
  ad_item20_uv_pos[1] = 8.0f;
  ad_item20_uv_pos[2] = 9.0f;
  WORK* w = Pull_work(nullptr, 4, pull_end);
  w->move = port_slot_of(&ad_item20);
  w->kind[0] = routine;
  w->speed_x = tilt;
  w->accel_x = texture_off;
  return w;
}

void step(WORK* w, uint32_t t) {
  ck_sec = t;
  ad_item20(w);
}

bool near(float a, float b, float tol) { return a > b - tol && a < b + tol; }

}  // namespace

TEST(attract_scene2, backdrop_stands_far) {
  attract_test::fresh_cycle();
  WORK* w = object(0);
  step(w, 0);
  EXPECT_EQ(w->pos[2], -35000.0f);
  EXPECT_EQ(w->scale_z, 10.0f);
  EXPECT_EQ(w->disp_flags, 0x11u);
  EXPECT_EQ(w->phase, 1);
  attract_test::release_cycle();
}

TEST(attract_scene2, traveller_tilts_a_quarter_turn_for_its_whole_life) {
  struct row {
    int32_t tilt;
    float angle;
    uint32_t flags;
  };
  static const row rows[] = {{1, 90.0f, 0x13u}, {2, -90.0f, 0x13u}, {0, 0.0f, 0x11u}, {3, 0.0f, 0x11u}};
  for (uint32_t i = 0; i < 4; i++) {
    CASE("tilt", rows[i].tilt);
    attract_test::fresh_cycle();
    WORK* w = object(1, rows[i].tilt);
    step(w, 50);
    EXPECT_EQ(w->shown, 0);
    step(w, 100);
    EXPECT_EQ(w->disp_flags, rows[i].flags);
    step(w, 100);
    step(w, 150);
    EXPECT_TRUE(near(w->pos[1], 100.0f, 0.01f));  // halfway to point 1, by 10
    EXPECT_EQ(w->angle[0], rows[i].angle);
    step(w, 250);
    EXPECT_EQ(w->angle[0], rows[i].angle);
    step(w, 300);  // the last real key: released, never drawn at the last point
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(Work_chain_ctr[4], 0);
  }
  attract_test::release_cycle();
}

TEST(attract_scene2, standing_model_lives_from_key_0_to_the_end_key) {
  attract_test::fresh_cycle();
  WORK* w = object(2);
  step(w, 100);
  EXPECT_EQ(w->pos[2], 0.0f);
  EXPECT_EQ(w->disp_flags, 0x11u);
  static const uint32_t standing[2] = {100, 200};
  for (uint32_t t : standing) {
    step(w, t);
    EXPECT_EQ(w->shown, 1);
  }
  step(w, 300);
  EXPECT_EQ(w->shown, 0);
  attract_test::release_cycle();
}

TEST(attract_scene2, texture_walk_takes_the_next_u_and_moves_v) {
  attract_test::fresh_cycle();
  WORK* w = object(3);
  step(w, 100);
  EXPECT_EQ(w->disp_flags, 0x4001u);
  EXPECT_EQ(w->pos[0], 7.0f);  // no factor 10
  step(w, 100);  // key 0 again
  EXPECT_EQ(w->tex_scroll[0], 0.0f);
  step(w, 150);
  EXPECT_EQ(w->tex_scroll[0], 0.5f);  // the next key's u already
  EXPECT_TRUE(near(w->tex_scroll[1], 0.5f, 0.0001f));
  step(w, 200);  // at the key both are its own
  EXPECT_EQ(w->tex_scroll[0], 0.5f);
  EXPECT_EQ(w->tex_scroll[1], 1.0f);
  step(w, 299);
  EXPECT_EQ(w->tex_scroll[0], 0.25f);
  EXPECT_TRUE(w->tex_scroll[1] >= 0.5f && w->tex_scroll[1] < 0.51f);
  attract_test::release_cycle();
}

TEST(attract_scene2, texture_v_stays_between_its_keys_when_two_pass_in_one_frame) {
  attract_test::fresh_cycle();
  WORK* w = object(3);
  step(w, 100);
  step(w, 100);
  step(w, 280);  // past key 1 as well: key 1's values, one key a frame
  EXPECT_EQ(w->tex_scroll[1], 1.0f);
  EXPECT_EQ(w->rtn[2], 2);
  step(w, 280);  // then within the segment toward key 2's v
  EXPECT_TRUE(near(w->tex_scroll[1], 0.6f, 0.0001f));
  EXPECT_EQ(w->tex_scroll[0], 0.25f);
  attract_test::release_cycle();
}

TEST(attract_scene2, texture_switch_leaves_a_plain_model_until_its_end_key) {
  attract_test::fresh_cycle();
  WORK* w = object(3, 0, 1);
  step(w, 100);
  EXPECT_EQ(w->disp_flags, 0x1u);
  static const uint32_t plain[4] = {100, 150, 200, 250};
  for (uint32_t t : plain) {
    step(w, t);
    EXPECT_EQ(w->tex_scroll[0], 0.0f);
    EXPECT_EQ(w->tex_scroll[1], 0.0f);
    EXPECT_EQ(w->shown, 1);
  }
  step(w, 300);
  EXPECT_EQ(w->shown, 0);
  attract_test::release_cycle();
}

TEST(attract_scene2, travelling_texture_object_follows_its_path_and_ends_at_the_first_end) {
  for (int32_t off = 0; off <= 1; off++) {
    CASE("switch", off);
    attract_test::fresh_cycle();
    WORK* w = object(4, 0, off);
    step(w, 100);
    EXPECT_EQ(w->pos[0], 1.0f);
    EXPECT_EQ(w->disp_flags, off == 0 ? 0x4001u : 0x1u);
    step(w, 100);  // both lists' key 0 consumed: a quarter of the way to the path's key 1
    EXPECT_TRUE(near(w->pos[0], 2.0f, 0.001f));
    step(w, 150);  // whatever the switch, the path moves without factor 10
    EXPECT_TRUE(near(w->pos[0], 3.0f, 0.001f));
    EXPECT_TRUE(near(w->pos[2], 5.0f, 0.001f));
    EXPECT_EQ(w->tex_scroll[0], off == 0 ? 0.5f : 0.0f);
    step(w, 250);  // the path reaches its end key before the texture list does
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(Work_chain_ctr[4], 0);
  }
  attract_test::release_cycle();
}

TEST(attract_scene2, empty_routine_cells_are_holes_of_the_table) {
  attract_test::fresh_cycle();
  uint32_t before = hole_calls("ad_item20_jmp__64[5]");
  WORK* w = object(5);
  step(w, 100);
  EXPECT_EQ(hole_calls("ad_item20_jmp__64[5]"), before + 1);
  attract_test::release_cycle();
}
