// The fifth scene's routines on small lists: the pair spawner (models by the textured time, one
// pair a frame, a failed second pull, its end), the flames' flipbook, the keyed offsets, the
// burst's stages and flares, the colour scroll's wrap, the spark's life and the flare's rise.
#include <stdint.h>
#include <string.h>

#include "game/demos/attract/key_walk.h"
#include "tests/module/demos/attract/attract_fixture.h"
#include "tests/module/framework/module_test.h"

using flow_test::hole_calls;

namespace {

// Laid over the raw spawn and burst tables by reinterpret_cast, so the member order and the
// 16-byte size must match the records those tables hold. The tests see a place multiplied by 10: x
// 1.0 here becomes pos[0] 10.0.
struct place {
  uint32_t time;
  float x, y, z;
};
// One shape serves three lists: flame scales, colours and the spark's path. The time comes first
// and the end record carries a large time, not a count.
struct key16 {
  uint32_t time;
  float a, b, c;
};
struct key12 {
  uint32_t time;
  float alpha, rise;
};

// Each axis has its own slope so that a mixed-up axis shows: over 100 counts x gains 0.01 a count,
// y 0.02 and z 0.03.
key16 flame_keys[3] = {{0, 1.0f, 1.0f, 1.0f}, {100, 2.0f, 3.0f, 4.0f}, {ad_key_end_time, 0, 0, 0}};
key16 colour_keys[3] = {{0, 1.0f, 0.0f, 0.0f}, {1000, 0.0f, 1.0f, 0.0f}, {9999, 0, 0, 0}};
// Pairs of a time and the bits of a float: 0x3F800000 is 1.0, so the alpha goes from 1.0 at count
// 0 to 0 at count 10.
uint32_t alpha_keys[6] = {0, 0x3F800000u, 10, 0, 9999, 0};
// Both keys hold the same place, so the spark stands still and the test can check one fixed
// position. The first time, 500, is also when the spark starts.
key16 spark_path[3] = {{500, 1.0f, 2.0f, 3.0f}, {100000, 1.0f, 2.0f, 3.0f}, {9999, 0, 0, 0}};
key12 flare_keys[3] = {{0, 1.0f, 0.0f}, {10, 0.0f, 5.0f}, {ad_key_end_time, 0, 0}};

// Rewrites the tables from scratch. object() calls it every time, so a test that wants other
// records in these tables must write them after its last object() call.
void tables() {
  ad_item04_honou_tbl[0] = ad_item04_honou_tbl[1] = port_addr(flame_keys);
  ad_item40_data_tbl[0] = port_addr(colour_keys);
  ad_item40_data_tbl[1] = port_addr(alpha_keys);
  for (uint32_t& c : ad_item40_data1_hinoko) c = port_addr(spark_path);
  for (uint32_t& c : ad_item40_data3_tbl) c = port_addr(flare_keys);
  // Each entry holds its own index, so a scroll value read back tells which entry the flipbook
  // used.
  for (uint32_t i = 0; i < 16; i++) ad_item40_uv_honou[i] = static_cast<float>(i);
  memset(ad_item40_data1_set_tbl, 0, sizeof ad_item40_data1_set_tbl);
  place* p = reinterpret_cast<place*>(ad_item40_data1_set_tbl);
  p[0] = {100, 1.0f, 2.0f, 3.0f};
  p[1] = {200, 4.0f, 5.0f, 6.0f};
  p[2] = {9999, 0, 0, 0};
  memset(ad_item40_data1_double_tbl, 0, sizeof ad_item40_data1_double_tbl);
  // Equal to the time of the second spawn record, which is what gives that pair models 11 and 12
  // instead of 48 and 49.
  ad_item40_data1_double_tbl[0] = 200;
  place* b = reinterpret_cast<place*>(ad_item40_data1_set_tbl_00);
  // The burst test selects record 3, so its record goes in that slot. Its time of 1000 separates
  // the waiting frame (500) from the bursting ones.
  b[3] = {1000, 1.0f, 2.0f, 3.0f};
}

// Pulls a work into the given list and fills in what a spawner would set before the first move.
// The model is stored twice, in full in frame_no and cut to 8 bits in kind[2]. The pull is not
// checked, so the pool must have room.
WORK* object(uint8_t list, uint8_t routine, uint8_t select = 0, int16_t model = 1) {
  tables();
  WORK* w = Pull_work(nullptr, list, pull_end);
  w->move = port_slot_of(&ad_item40);
  w->kind[0] = routine;
  w->kind[1] = select;
  w->frame_no = model;
  w->kind[2] = static_cast<uint8_t>(model);
  return w;
}

// List 0 moves before list 1, so an object that a list 0 routine puts into list 1 takes its first
// step in the same frame. Swapping the two calls would shift every count that starts from a spawn
// by one.
void frame(uint32_t t) {
  ck_sec = t;
  Work_move(0);
  Work_move(1);
}

bool near(float a, float b, float tol) { return a > b - tol && a < b + tol; }

// Walks the chain until the zero link. It counts every work but stores no more than `room` models,
// so the result can exceed what was written; callers check the count before they read the array.
uint32_t list_models(uint8_t list, int16_t* out, uint32_t room) {
  uint32_t n = 0;
  for (uint32_t a = Work_chain_top[list]; a != 0; a = work_at(a)->next) {
    if (n < room) out[n] = work_at(a)->frame_no;
    n++;
  }
  return n;
}

}  // namespace

TEST(attract_scene4, pair_spawner_makes_one_pair_a_frame_with_the_textured_time) {
  attract_test::fresh_cycle();
  WORK* s = object(0, 1);
  // Earlier than the first record's time of 100, so nothing may be spawned yet.
  frame(50);
  EXPECT_EQ(Work_chain_ctr[1], 0);
  EXPECT_EQ(s->shown, 0);
  frame(5000);  // both records are due: one pair this frame
  int16_t m[8];
  ASSERT_EQ(list_models(1, m, 8), 2u);
  EXPECT_EQ(m[0], 48);
  EXPECT_EQ(m[1], 49);
  WORK* first = work_at(Work_chain_top[1]);
  EXPECT_EQ(first->phase, 1);          // ran in the frame it was made
  EXPECT_EQ(first->pos[0], 10.0f);     // the record's place by 10
  EXPECT_EQ(first->disp_flags, 0x111u);
  frame(5000);  // the second record's time is the textured time; then the end record
  ASSERT_EQ(list_models(1, m, 8), 4u);
  EXPECT_EQ(m[2], 11);
  EXPECT_EQ(m[3], 12);
  for (uint32_t a = Work_chain_top[1]; a != 0; a = work_at(a)->next) {
    CASE("model", work_at(a)->frame_no);
    bool textured = work_at(a)->frame_no == 11 || work_at(a)->frame_no == 12;
    // The textured pair differs by the one bit 0x4000 on top of 0x111.
    EXPECT_EQ(work_at(a)->disp_flags, textured ? 0x4111u : 0x111u);
  }
  EXPECT_EQ(Work_chain_ctr[0], 0);  // the spawner has left
  attract_test::release_cycle();
}

TEST(attract_scene4, a_failed_second_pull_leaves_the_first_flame_and_repeats_the_pair) {
  attract_test::fresh_cycle();
  // The spawner must be pulled before the pool is drained, or there would be no work left for it.
  WORK* s = object(0, 1);
  WORK* held[work_pool_size];
  uint32_t n = 0;
  while (WORK* w = Pull_work(nullptr, 9, pull_end)) held[n++] = w;
  // Exactly one free work: the pair's first pull succeeds and its second fails. One flame stays in
  // list 1 and rtn[2] does not advance.
  Push_work(held[--n]);
  frame(100);
  EXPECT_EQ(Work_chain_ctr[1], 1);
  EXPECT_EQ(s->rtn[2], 0);
  // With two works free the same record is tried again from its first flame, so list 1 holds the
  // stray flame plus a full pair, 3 in all, and now rtn[2] moves on.
  Push_work(held[--n]);
  Push_work(held[--n]);
  frame(100);
  EXPECT_EQ(Work_chain_ctr[1], 3);
  EXPECT_EQ(s->rtn[2], 1);
  while (n > 0) Push_work(held[--n]);
  attract_test::release_cycle();
}

TEST(attract_scene4, spawner_without_its_end_record_stops_at_its_room) {
  attract_test::fresh_cycle();
  WORK* s = object(0, 1);
  tables();
  place* p = reinterpret_cast<place*>(ad_item40_data1_set_tbl);
  // Times 0 to 290 are all due at 1000 and overwrite the end record, so nothing but the table's
  // room can stop the spawner.
  for (uint32_t i = 0; i < 30; i++) p[i] = {10u * i, 0, 0, 0};
  uint32_t before = hole_calls("ad_item40_data1_set_tbl");
  // Thirty passes use up the 30 records at one a pass; the 31st finds no record, reports the hole
  // once and the spawner leaves. List 1 is reset after each pass so that the flames do not pile
  // up.
  for (uint32_t i = 0; i < 31; i++) {
    ck_sec = 1000;
    Work_move(0);
    Work_chain_init(1);
  }
  EXPECT_EQ(hole_calls("ad_item40_data1_set_tbl"), before + 1);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  (void)s;
  attract_test::release_cycle();
}

TEST(attract_scene4, flames_scale_by_keys_and_run_their_flipbook) {
  attract_test::fresh_cycle();
  WORK* a = object(1, 2, 0, 12);
  WORK* b = object(1, 2, 1, 11);
  float u_a[20], u_b[20];
  // Starts at 1 so that the index equals the flame's own counter after that frame. ck_sec stays at
  // 0 throughout, which shows that the counter runs by moves and not by the clock.
  for (int32_t i = 1; i < 20; i++) {
    frame(0);
    u_a[i] = a->tex_scroll[0];
    u_b[i] = b->tex_scroll[0];
  }
  EXPECT_EQ(a->timer0, 19);
  // The z scale gains 0.03 a count, so 19 counts give 1.57, and by 10 that is 15.7.
  EXPECT_TRUE(near(a->scale_z, 10.0f * (1.0f + 19.0f * 0.03f), 0.001f));
  EXPECT_EQ(u_a[7], 0.0f);
  EXPECT_EQ(u_a[8], 0.0f);
  EXPECT_EQ(u_a[10], 2.0f);
  EXPECT_EQ(u_a[13], 4.0f);
  EXPECT_EQ(u_b[4], 0.0f);
  // 0.375 is not one of the whole numbers in the filled table: the flame with select 1 takes its
  // scroll from elsewhere, and still has this value at frame 19.
  EXPECT_EQ(u_b[5], 0.375f);
  EXPECT_EQ(u_b[19], 0.375f);
  attract_test::release_cycle();
}

TEST(attract_scene4, keyed_offsets_move_from_the_base_position) {
  attract_test::fresh_cycle();
  struct key28 {
    uint32_t time;
    float scale[3], offset[3];
  };
  // tables() does not touch this list, so it may be filled before object() is called.
  key28* k = reinterpret_cast<key28*>(ad_item40_data2002);
  k[0] = {0, {1, 1, 1}, {0, 0, 0}};
  k[1] = {10, {2, 2, 2}, {1, 2, 3}};
  k[2] = {ad_key_end_time, {0, 0, 0}, {0, 0, 0}};
  WORK* w = object(1, 3);
  ad_set3(w->pos, 1.0f, 1.0f, 1.0f);
  frame(0);  // counter 1, a tenth of the way
  // The offset is added to the base before the scaling: (1 + 0.2) by 10 is 12. Likewise the scale
  // is 1.1 by 10, or 11.
  EXPECT_TRUE(near(w->pos[1], 12.0f, 0.0001f));
  EXPECT_TRUE(near(w->scale_x, 11.0f, 0.0001f));
  EXPECT_EQ(w->disp_flags, 0x111u);
  for (int32_t i = 0; i < 9; i++) frame(0);
  EXPECT_EQ(w->shown, 0);  // counter 10: the next key is the end key
  attract_test::release_cycle();
}

TEST(attract_scene4, burst_swells_fades_and_throws_five_flares) {
  attract_test::fresh_cycle();
  // Select 3 picks the record filled in tables(). The burst runs in list 0 and throws its flares
  // into list 1.
  WORK* w = object(0, 4, 3);
  frame(500);
  EXPECT_EQ(w->scale_y, 0.0f);  // flat while it waits
  EXPECT_EQ(w->pos[2], 30.0f);
  EXPECT_EQ(w->shown, 1);
  frame(1000);
  int16_t m[8];
  ASSERT_EQ(list_models(1, m, 8), 5u);
  for (uint32_t i = 0; i < 5; i++) {
    CASE("flare", i);
    EXPECT_EQ(m[i], static_cast<int16_t>(6 + i));
  }
  WORK* flare = work_at(Work_chain_top[1]);
  EXPECT_EQ(flare->disp_flags, 0x31u);
  EXPECT_TRUE(near(flare->alpha, 0.9f, 0.0001f));  // its first step in the frame it was made
  // Every step multiplies by 10 and adds 0.7: 0 gives 0.7, then 7.7, then 77.7. The tolerance is
  // relative because the values grow so fast.
  static const float swell[3] = {0.7f, 7.7f, 77.7f};
  for (float s : swell) {
    frame(1000);
    EXPECT_TRUE(near(w->scale_y, s, s * 0.0001f));
  }
  // Nine swelling steps in all, which brings the scale to about 7.78e7.
  for (int32_t i = 0; i < 6; i++) frame(1000);
  EXPECT_TRUE(w->scale_y > 7e7f);  // tenfold a frame
  frame(1000);  // the 10th: the stage change
  EXPECT_TRUE(near(w->scale_y, 7.0f, 0.00001f));  // 0.7 by 10 under the console's truncation
  EXPECT_EQ(w->alpha, 1.0f);
  EXPECT_EQ(w->disp_flags, 0x31u);
  frame(1000);
  EXPECT_TRUE(near(w->alpha, 0.95f, 0.0001f));
  EXPECT_TRUE(near(w->scale_y, 70.15f, 0.01f));
  // The alpha loses 0.05 a frame, so 19 fading frames leave 0.05 and the burst is still shown; the
  // 20th reaches zero and removes it.
  for (int32_t i = 0; i < 18; i++) frame(1000);
  EXPECT_EQ(w->shown, 1);
  frame(1000);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  // Select 190 lies past the burst table: the routine reports one hole and gives its work back
  // instead of reading a record.
  WORK* bad = object(0, 4, 190);
  uint32_t before = hole_calls("ad_item40_data1_set_tbl_00");
  frame(1000);
  EXPECT_EQ(hole_calls("ad_item40_data1_set_tbl_00"), before + 1);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  (void)bad;
  attract_test::release_cycle();
}

TEST(attract_scene4, colour_scroll_wraps_and_the_alpha_model_fades) {
  attract_test::fresh_cycle();
  WORK* c = object(1, 5, 0);
  WORK* a = object(1, 5, 1);
  frame(0);
  EXPECT_EQ(c->disp_flags, 0x4410u);
  EXPECT_EQ(a->disp_flags, 0x31u);
  EXPECT_EQ(a->pos[1], -549.5f);
  EXPECT_EQ(c->rgb[0], 1.0f);
  for (int32_t i = 0; i < 5; i++) frame(0);
  EXPECT_TRUE(near(a->alpha, 0.5f, 0.0001f));
  // Brings the total to 512 frames. The first ran at count 0, so the scroll is 511/512, or
  // 0.998046875; one more frame makes a whole turn and wraps to 0.
  for (int32_t i = 5; i < 511; i++) frame(0);
  EXPECT_EQ(c->tex_scroll[0], 0.998046875f);
  frame(0);
  EXPECT_EQ(c->tex_scroll[0], 0.0f);
  // The colour keys do not wrap with the scroll: count 512 of 1000 gives green 0.512.
  EXPECT_TRUE(near(c->rgb[1], 0.512f, 0.0001f));
  attract_test::release_cycle();
}

TEST(attract_scene4, spark_lives_fifty_move_frames_with_falling_alpha) {
  attract_test::fresh_cycle();
  WORK* w = object(1, 6, 7);
  frame(100);
  EXPECT_EQ(w->phase, 0);
  EXPECT_EQ(w->shown, 0);
  frame(500);
  EXPECT_EQ(w->disp_flags, 0x1B1u);
  EXPECT_EQ(w->pos[1], 20.0f);
  // Forty frames at alpha 0, nine falling by 0.1 each, and the frame that removes the spark make
  // up the fifty.
  for (int32_t i = 0; i < 40; i++) {
    frame(600);
    EXPECT_EQ(w->alpha, 0.0f);
  }
  static const float fading[9] = {-0.1f, -0.2f, -0.3f, -0.4f, -0.5f, -0.6f, -0.7f, -0.8f, -0.9f};
  for (float f : fading) {
    frame(600);
    EXPECT_TRUE(near(w->alpha, f, 0.0001f));
  }
  EXPECT_EQ(w->shown, 1);
  frame(600);
  EXPECT_EQ(Work_chain_ctr[1], 0);
  attract_test::release_cycle();
}

TEST(attract_scene4, flare_rises_by_keyed_offsets_from_its_base) {
  attract_test::fresh_cycle();
  WORK* w = object(1, 7, 2, 8);
  ad_set3(w->pos, 1.0f, 2.0f, 3.0f);
  frame(0);  // counter 1: a tenth of the rise and of the fade
  // The base y of 2 plus a tenth of the rise of 5 is 2.5, and by 10 that is 25. The x has no
  // offset and is just scaled.
  EXPECT_TRUE(near(w->pos[1], 25.0f, 0.0001f));
  EXPECT_TRUE(near(w->alpha, 0.9f, 0.0001f));
  EXPECT_EQ(w->pos[0], 10.0f);
  for (int32_t i = 0; i < 9; i++) frame(0);
  EXPECT_EQ(w->shown, 0);
  attract_test::release_cycle();
}
