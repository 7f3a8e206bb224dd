// The first scene's routines on small key lists: the turns, the end key's erase, two keys passed
// in one frame, the fade-ins, key 0 before its time, and damaged lists.
#include <stdint.h>
#include <string.h>

#include "game/demos/attract/key_walk.h"
#include "tests/module/demos/attract/attract_fixture.h"
#include "tests/module/framework/module_test.h"

using flow_test::hole_calls;

namespace {

// The tables receive these lists as bare addresses, so the field order and sizes must match what
// ad_item00 reads: the time first, then the values.
struct key8 {
  uint32_t time;
  float value;
};
struct key12 {
  uint32_t time;
  float x, y;
};

// A rise of 1.0 over 20000000 clock units, so a reading of 5000000 gives 5000000 / 20000000 =
// 0.25.
key8 fade_keys[3] = {{0, 0.0f}, {20000000, 1.0f}, {ad_key_end_time, 1.0f}};
// Key 0 lies after clock 0 and has a value other than zero, so a fade that holds key 0 early can
// be told from one that starts at 0 or extrapolates.
key8 late_keys[3] = {{1000, 0.5f}, {2000, 1.0f}, {ad_key_end_time, 1.0f}};
// Even steps of 100 in time and 1.0 in value make each expected result easy to work out by hand.
key8 height_keys[5] = {{100, 1.0f}, {200, 2.0f}, {300, 3.0f}, {400, 4.0f}, {ad_key_end_time, 0.0f}};
key12 width_keys[5] = {{100, 1.0f, 1.0f}, {200, 2.0f, 2.0f}, {300, 3.0f, 3.0f}, {400, 4.0f, 4.0f},
                       {ad_key_end_time, 0, 0}};
// Five points of x, y, z, one for each entry of the five-key lists; point 1 is (10, 20, 30).
float path[15] = {0, 0, 0, 10, 20, 30, 20, 40, 60, 30, 60, 90, 40, 80, 120};
// The fade window of the path object: it opens at 150 and ends at 350.
uint32_t window[3] = {150, 0, 350};
// Zero until the damaged-list test fills it with times 0 to 129 and no end key.
key8 endless[130];

// A work in `list` for routine `routine` with first selector `select`, the tables pointing at
// the lists above.
WORK* object(uint32_t list, uint8_t routine, uint8_t select) {
  ad_item00_d000_fade[0] = port_addr(fade_keys);
  ad_item00_d000_fade[1] = port_addr(fade_keys);
  ad_item00_d000_fade[2] = port_addr(fade_keys);
  ad_item00_d000_fade[3] = port_addr(late_keys);
  // Cell 2 stays empty and cell 3 has no end key on purpose: the damaged-list test selects both.
  ad_time_tbl[0] = port_addr(height_keys);
  ad_time_tbl[1] = port_addr(width_keys);
  ad_time_tbl[2] = 0;
  ad_time_tbl[3] = port_addr(endless);
  ad_item00_pos_tbl[1] = port_addr(path);
  sub_time_tbl[0] = port_addr(window);
  memset(ad_item00_pos, 0, sizeof ad_item00_pos);
  ad_item00_pos[0] = 1.0f;
  ad_item00_pos[1] = 2.0f;
  ad_item00_pos[2] = 3.0f;
  WORK* w = Pull_work(nullptr, list, pull_end);
  w->move = port_slot_of(&ad_item00);
  w->kind[0] = routine;
  w->kind[1] = select;
  return w;
}

// One call is one frame of this object alone. The clock has to be set first, because the routine
// works from ck_sec.
void step(WORK* w, uint32_t t) {
  ck_sec = t;
  ad_item00(w);
}

}  // namespace

// The turn and the grey fade run on separate spans. The angle is -30 * (1 - t / 10000000), so -15
// at 5000000, while the grey level is only 0.25 there. Flag 0x4 stays set while the object turns
// and drops in the frame that reaches 0.
TEST(attract_scene0, grey_fade_variant_1_turns_from_minus_30_and_stops_at_10_seconds) {
  attract_test::fresh_cycle();
  WORK* w = object(0, 0, 1);
  step(w, 0);
  EXPECT_EQ(w->angle[1], -30.0f);
  EXPECT_EQ(w->disp_flags, 0x414u);
  EXPECT_EQ(w->scale_x, 10.0f);
  EXPECT_EQ(w->shown, 1);
  step(w, 5000000);
  EXPECT_TRUE(w->angle[1] > -15.01f && w->angle[1] < -14.99f);
  EXPECT_TRUE(w->rgb[0] > 0.2499f && w->rgb[0] < 0.2501f);
  EXPECT_EQ(w->rgb[1], w->rgb[0]);
  step(w, 9999000);
  EXPECT_TRUE(w->angle[1] < 0.0f);
  EXPECT_EQ(w->disp_flags & 0x4u, 0x4u);
  step(w, 10000000);
  EXPECT_EQ(w->angle[1], 0.0f);
  EXPECT_EQ(w->disp_flags & 0x4u, 0u);
  attract_test::release_cycle();
}

TEST(attract_scene0, alpha_fade_turn_reaches_0_on_its_653rd_frame) {
  attract_test::fresh_cycle();
  WORK* w = object(1, 6, 1);
  step(w, 0);
  EXPECT_EQ(w->disp_flags, 0x24u);  // no scale outside list 0
  uint32_t frames = 0;
  // The clock moves by only 1 a call, so this turn is counted in frames, not in time. The set-up
  // call above is not part of the count, and the limit of 1000 ends the loop if the flag never
  // clears.
  while ((w->disp_flags & 0x4u) != 0 && frames < 1000) {
    step(w, 1000 + frames);
    frames++;
  }
  EXPECT_EQ(frames, 653u);
  EXPECT_EQ(w->angle[1], 0.0f);
  attract_test::release_cycle();
}

TEST(attract_scene0, far_variants_stand_by_their_list) {
  struct row {
    uint32_t list;
    uint8_t routine;
    float y, z, scale;
  };
  // List 3 gets a tenth of the place (24 / 10 = 2.4, 3800 / 10 = 380) and no scale, so scale_x
  // stays 0.
  static const row rows[] = {{0, 6, 24.0f, 3800.0f, 10.0f}, {3, 6, 2.4f, 380.0f, 0.0f}, {4, 0, 24.0f, 3800.0f, 10.0f}};
  for (uint32_t i = 0; i < 3; i++) {
    CASE("row", i);
    attract_test::fresh_cycle();
    WORK* w = object(rows[i].list, rows[i].routine, 2);
    step(w, 0);
    EXPECT_EQ(w->pos[1], rows[i].y);
    EXPECT_EQ(w->pos[2], rows[i].z);
    EXPECT_EQ(w->scale_x, rows[i].scale);
    EXPECT_EQ(w->disp_flags & 0x1u, 0x1u);
  }
  attract_test::release_cycle();
}

TEST(attract_scene0, fades_before_key_0_take_its_value) {
  attract_test::fresh_cycle();
  WORK* w = object(0, 0, 3);
  step(w, 0);
  EXPECT_EQ(w->rgb[0], 0.5f);
  // Extending the first segment backwards would give 0.5 - 0.5 * 500 / 1000 = 0.25; the fade holds
  // 0.5 instead and the key index stays 0.
  step(w, 500);
  EXPECT_EQ(w->rgb[0], 0.5f);
  EXPECT_EQ(w->rtn[2], 0);
  attract_test::release_cycle();
}

TEST(attract_scene0, keyed_objects_wait_for_key_0_and_are_erased_at_the_end_key) {
  struct row {
    uint8_t routine, list_select;
    uint32_t path;
  };
  static const row rows[] = {{1, 0, 0}, {2, 1, 0}, {2, 1, 1}, {4, 0, 1}, {5, 0, 1}};
  for (uint32_t i = 0; i < 5; i++) {
    CASE("row", i);
    attract_test::fresh_cycle();
    WORK* w = object(0, rows[i].routine, rows[i].list_select);
    // speed_x carries the path number here; 1 is the one cell of ad_item00_pos_tbl that object()
    // fills.
    w->speed_x = static_cast<int32_t>(rows[i].path);
    step(w, 50);
    EXPECT_EQ(w->phase, 0);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->scale_y, 0.0f);
    step(w, 100);
    EXPECT_EQ(w->phase, 1);
    EXPECT_EQ(w->shown, 1);
    step(w, 200);
    step(w, 300);
    // Kept to show that the closing frame writes no new scale: key 3's value is never shown, nor
    // anything interpolated toward the end key. The checks read w after it has left the list, so
    // they must come before the next object() call.
    float last = w->scale_y;
    step(w, 400);  // the last real key's time: the walk meets the end key
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->scale_y, last);
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  attract_test::release_cycle();
}

TEST(attract_scene0, two_keys_passed_in_one_frame_overshoot) {
  attract_test::fresh_cycle();
  WORK* w = object(0, 1, 0);
  step(w, 100);
  EXPECT_EQ(w->scale_y, 10.0f);
  EXPECT_EQ(w->pos[0], 10.0f);  // the place, by 10
  step(w, 350);  // keys 1 and 2 both passed: one key consumed
  EXPECT_EQ(w->rtn[2], 2);
  // The segment from key 1 to key 2 is extended past its end: 2 + (350 - 200) / 100 = 3.5, by 10
  // gives 35. Key 3 becomes the target only in a later frame.
  EXPECT_TRUE(w->scale_y > 34.99f && w->scale_y < 35.01f);
  attract_test::release_cycle();
}

TEST(attract_scene0, path_object_moves_between_points_with_the_keys) {
  attract_test::fresh_cycle();
  WORK* w = object(0, 4, 0);
  w->speed_x = 1;
  step(w, 100);
  EXPECT_EQ(w->pos[1], 0.0f);
  EXPECT_EQ(w->alpha, 0.0f);
  step(w, 150);  // halfway to point 1; the fade window opens
  EXPECT_TRUE(w->pos[1] > 9.99f && w->pos[1] < 10.01f);
  EXPECT_EQ(w->rtn[1], 1);
  EXPECT_EQ(w->alpha, 0.0f);
  // Halfway through the window alpha is still under 0.01, so it is not the elapsed share of the
  // window; full opacity comes as a jump at the end.
  step(w, 250);
  EXPECT_TRUE(w->alpha > 0.0f && w->alpha < 0.01f);
  EXPECT_EQ(w->disp_flags & 0x20u, 0x20u);
  step(w, 350);  // the window's end: opaque, no longer alpha-blended
  EXPECT_EQ(w->alpha, 1.0f);
  EXPECT_EQ(w->disp_flags & 0x20u, 0u);
  EXPECT_EQ(w->rtn[1], 2);
  attract_test::release_cycle();
}

TEST(attract_scene0, fade_in_is_opaque_in_the_frame_its_end_passes) {
  attract_test::fresh_cycle();
  WORK* w = object(0, 3, 0);  // keys 0 and 1 of the height list: 100 and 200
  step(w, 100);
  EXPECT_EQ(w->alpha, 0.0f);
  EXPECT_EQ(w->disp_flags, 0x21u);
  EXPECT_EQ(w->pos[0], 1.0f);  // no factor 10
  step(w, 150);
  EXPECT_EQ(w->alpha, 0.01f);
  // The end time 200 falls between two frames, so alpha goes from 0.01 straight to 1.0, flag 0x20
  // clears and rtn[0] moves on; later frames leave alpha alone.
  step(w, 205);
  EXPECT_EQ(w->alpha, 1.0f);
  EXPECT_EQ(w->disp_flags, 0x1u);
  EXPECT_EQ(w->rtn[0], 1);
  step(w, 300);
  EXPECT_EQ(w->alpha, 1.0f);
  attract_test::release_cycle();
}

TEST(attract_scene0, damaged_lists_end_the_object_with_a_hole) {
  for (uint32_t i = 0; i < 130; i++) endless[i] = {i, 1.0f};
  struct row {
    uint8_t routine, select;
    uint32_t frames;
    const char* table;
  };
  static const row rows[] = {
      {1, 2, 1, "ad_time_tbl"},    // an empty cell
      {1, 40, 1, "ad_time_tbl"},   // a selector past the table
      {0, 9, 1, "ad_item00_d000_fade"},
      {1, 3, 200, "ad_time_tbl"},  // no end key: the index would pass 127
  };
  for (uint32_t i = 0; i < 4; i++) {
    CASE("row", i);
    attract_test::fresh_cycle();
    WORK* w = object(0, rows[i].routine, rows[i].select);
    // Several rows report under the same table name, so each row compares with its own starting
    // count.
    uint32_t before = hole_calls(rows[i].table);
    // The loop stops once the object has left list 0, so the routine is not run on a released
    // work, and the exact count shows that the hole was reported once.
    for (uint32_t f = 0; f < rows[i].frames && Work_chain_ctr[0] != 0; f++) step(w, 1000 + f);
    EXPECT_EQ(hole_calls(rows[i].table), before + 1);
    EXPECT_EQ(Work_chain_ctr[0], 0);
    EXPECT_EQ(w->shown, 0);
  }
  attract_test::release_cycle();
}
