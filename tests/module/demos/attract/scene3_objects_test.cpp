// The fourth scene's routines on small lists: the clock step (start values as stored, one key a
// frame, the end), the colour list, the spawner's groups, their failure and end, the children's
// timers, key skips and flipbook, the catching-up depth model and both flashes.
#include <stdint.h>
#include <string.h>

#include "game/demos/attract/key_walk.h"
#include "tests/module/demos/attract/attract_fixture.h"
#include "tests/module/framework/module_test.h"

using flow_test::hole_calls;

namespace {

struct key16 {
  uint32_t time;
  float a, b, c;
};
struct key12 {
  uint32_t time;
  float scale_z, z;
};
struct spawn {
  uint32_t time;
  int16_t start;
  uint16_t unused;
  float x, y, z;
};

key16 path[4] = {{100, 1.0f, 2.0f, 3.0f}, {200, 3.0f, 4.0f, 5.0f}, {300, 5.0f, 6.0f, 7.0f}, {ad_key_end_time, 0, 0, 0}};
key16 colours[3] = {{100, 1.0f, 1.0f, 1.0f}, {300, 0.0f, 0.5f, 1.0f}, {ad_key_end_time, 0, 0, 0}};
// Frame keys of the children: the scale grows from 1 to 3 over 20 frames, then to 5 by 40.
key16 frames[4] = {{0, 1.0f, 1.0f, 1.0f}, {20, 3.0f, 3.0f, 3.0f}, {40, 5.0f, 5.0f, 5.0f}, {ad_key_end_time, 0, 0, 0}};
key12 depth[5] = {{100, 1.0f, 10.0f}, {200, 2.0f, 20.0f}, {300, 2.0f, 20.0f}, {400, 4.0f, 40.0f},
                  {ad_key_end_time, 0, 0}};
struct key28 {
  uint32_t time;
  float scale[3], offset[3];
};
key28 offsets[4] = {{0, {1, 1, 1}, {0, 0, 0}}, {20, {3, 3, 3}, {1, 2, 3}}, {40, {5, 5, 5}, {2, 4, 6}},
                    {ad_key_end_time, {0, 0, 0}, {0, 0, 0}}};
uint32_t flash_times[2][2] = {{500, 600}, {700, 800}};

void tables() {
  for (uint32_t i = 0; i < 20; i++) ad_item30_data1_tbl[i] = port_addr(path);
  ad_item30_data1_tbl[1] = port_addr(colours);
  for (uint32_t i = 11; i <= 13; i++) ad_item30_data1_tbl[i] = port_addr(frames);
  for (uint32_t i = 0; i < 20; i++) ad_item31_data3_tbl[i] = port_addr(depth);
  ad_item30_data2_tbl[2] = port_addr(offsets);
  ad_item32_time_tbl[0] = port_addr(flash_times[0]);
  ad_item32_time_tbl[1] = port_addr(flash_times[1]);
  memset(ad_item31_pos, 0, sizeof ad_item31_pos);
  ad_item31_pos[3] = 7.0f;
  ad_item31_pos[4] = 8.0f;
  ad_item31_pos[5] = 9.0f;
  for (uint32_t i = 0; i < 16; i++) ad_item30_uv_honou[i] = static_cast<float>(i);
}

WORK* object(uint8_t routine, uint8_t select = 0, uint8_t select2 = 0, int16_t model = 1) {
  tables();
  WORK* w = Pull_work(nullptr, 0, pull_end);
  w->move = port_slot_of(&ad_item30);
  w->kind[0] = routine;
  w->kind[1] = select;
  w->kind[3] = select2;
  w->frame_no = model;
  w->kind[2] = static_cast<uint8_t>(model);
  return w;
}

void step(WORK* w, uint32_t t) {
  ck_sec = t;
  ad_item30(w);
}

void frame(uint32_t t) {
  ck_sec = t;
  attract_section_frames() = static_cast<int16_t>(attract_section_frames() + 1);
  Work_move(0);
}

bool near(float a, float b, float tol) { return a > b - tol && a < b + tol; }

void spawn_table(uint32_t records) {
  memset(ad_item30_data1_set_tbl, 0, sizeof ad_item30_data1_set_tbl);
  spawn* s = reinterpret_cast<spawn*>(ad_item30_data1_set_tbl);
  for (uint32_t i = 0; i < records; i++) s[i] = {1000u * (i + 1), static_cast<int16_t>(i), 0, 1.0f * i, 2.0f, 3.0f};
  if (records < 31) s[records].time = 9999;
}

// Every work of list 0 after the first.
uint32_t children(WORK** out, uint32_t room) {
  uint32_t n = 0;
  uint32_t a = work_at(Work_chain_top[0])->next;
  for (; a != 0; a = work_at(a)->next) {
    if (n < room) out[n] = work_at(a);
    n++;
  }
  return n;
}

}  // namespace

TEST(attract_scene3, clock_step_starts_as_stored_then_takes_one_key_a_frame) {
  attract_test::fresh_cycle();
  WORK* w = object(3);
  step(w, 50);
  EXPECT_EQ(w->shown, 0);
  step(w, 100);  // the start: key 0 as stored, not yet by 10
  EXPECT_EQ(w->pos[0], 1.0f);
  EXPECT_EQ(w->disp_flags, 0x11u);
  EXPECT_EQ(w->shown, 1);
  step(w, 100);  // key 0 exactly, by 10
  EXPECT_EQ(w->pos[2], 30.0f);
  step(w, 150);
  EXPECT_TRUE(near(w->pos[0], 20.0f, 0.001f));
  step(w, 250);  // key 1 passed and key 2 too: key 1's values this frame
  EXPECT_EQ(w->pos[0], 30.0f);
  step(w, 250);  // halfway to key 2
  EXPECT_TRUE(near(w->pos[0], 40.0f, 0.001f));
  step(w, 300);  // the key before the end key: the object ends
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(Work_chain_ctr[0], 0);

  WORK* b = object(11);
  static const uint32_t k28[] = {100, 0x3F800000u, 0x40000000u, 0x40400000u, 0x40800000u, 0x40A00000u, 0x40C00000u,
                                 200, 0, 0, 0, 0, 0, 0, ad_key_end_time, 0, 0, 0, 0, 0, 0};
  ad_item30_data2_tbl[0] = port_addr(k28);
  step(b, 100);  // the multiplied position from the start
  EXPECT_EQ(b->pos[0], 40.0f);
  EXPECT_EQ(b->scale_z, 3.0f);
  WORK* f = object(5);
  step(f, 100);
  EXPECT_EQ(f->pos[0], 4.0f);
  attract_test::release_cycle();
}

TEST(attract_scene3, colour_list_runs_beside_the_position_list_unless_model_27) {
  static const int16_t models[2] = {1, 27};
  for (int16_t model : models) {
    CASE("model", model);
    attract_test::fresh_cycle();
    WORK* w = object(4, 0, 1, model);
    step(w, 100);
    EXPECT_EQ(w->disp_flags, model == 27 ? 0x11u : 0x411u);
    step(w, 100);
    step(w, 200);
    EXPECT_TRUE(near(w->rgb[1], model == 27 ? 0.0f : 0.75f, 0.0001f));
    EXPECT_EQ(w->pos[0], 30.0f);
    step(w, 300);  // both lists at their last key: the position list ends the object first
    EXPECT_EQ(w->shown, 0);
  }
  attract_test::release_cycle();
}

TEST(attract_scene3, spawner_makes_a_group_a_frame_and_ends_at_its_end_record) {
  attract_test::fresh_cycle();
  spawn_table(2);
  WORK* s = object(6);
  attract_section_frames() = 0;
  frame(500);
  EXPECT_EQ(Work_chain_ctr[0], 1);
  EXPECT_EQ(s->shown, 0);
  frame(5000);  // both records are due: one group this frame
  WORK* c[8];
  ASSERT_EQ(children(c, 8), 4u);
  static const int16_t models[4] = {32, 33, 34, 35};
  static const uint8_t routines[4] = {7, 7, 7, 8};
  static const uint8_t lists[4] = {11, 12, 13, 2};
  for (uint32_t i = 0; i < 4; i++) {
    CASE("child", i);
    EXPECT_EQ(c[i]->frame_no, models[i]);
    EXPECT_EQ(c[i]->kind[0], routines[i]);
    EXPECT_EQ(c[i]->kind[1], lists[i]);
    EXPECT_EQ(c[i]->kind[2], static_cast<uint8_t>(models[i]));
    EXPECT_EQ(c[i]->model, port_data_addr_model_work + 64);
    EXPECT_EQ(c[i]->phase, 1);  // ran in the frame that made it
  }
  EXPECT_EQ(c[0]->pos[1], 20.0f);  // the record's place by 10
  frame(5000);  // the second group, and the end record: the spawner leaves
  EXPECT_EQ(Work_chain_ctr[0], 8);
  EXPECT_NE(Work_chain_top[0], port_addr(s));
  attract_test::release_cycle();
}

TEST(attract_scene3, an_empty_pool_mid_group_makes_the_whole_group_again) {
  attract_test::fresh_cycle();
  spawn_table(2);
  WORK* s = object(6);
  WORK* held[work_pool_size];
  uint32_t n = 0;
  while (WORK* w = Pull_work(nullptr, 9, pull_end)) held[n++] = w;
  Push_work(held[--n]);
  Push_work(held[--n]);
  frame(1000);
  WORK* c[8];
  EXPECT_EQ(children(c, 8), 2u);
  EXPECT_EQ(s->rtn[2], 0);  // the record not used up
  for (uint32_t i = 0; i < 4; i++) Push_work(held[--n]);
  frame(1000);
  EXPECT_EQ(children(c, 8), 6u);  // the two made before stay
  EXPECT_EQ(c[2]->frame_no, 32);
  EXPECT_EQ(c[5]->frame_no, 35);
  EXPECT_EQ(s->rtn[2], 1);
  while (n > 0) Push_work(held[--n]);
  attract_test::release_cycle();
}

TEST(attract_scene3, spawn_table_without_its_end_record_stops_at_its_room) {
  attract_test::fresh_cycle();
  spawn_table(31);
  WORK* s = object(6);
  (void)s;
  uint32_t before = hole_calls("ad_item30_data1_set_tbl");
  for (uint32_t i = 0; i < 40; i++) {
    frame(100000);
    // The children are not wanted here: release them as they come.
    uint32_t a = work_at(Work_chain_top[0])->next;
    while (Work_chain_top[0] != 0 && a != 0) {
      uint32_t next = work_at(a)->next;
      Push_work(work_at(a));
      a = next;
    }
  }
  EXPECT_EQ(hole_calls("ad_item30_data1_set_tbl"), before + 1);
  attract_test::release_cycle();
}

TEST(attract_scene3, child_timer_counts_from_its_start_frame_with_past_keys_skipped) {
  attract_test::fresh_cycle();
  WORK* w = object(7, 11, 0, 32);
  attract_section_frames() = 25;
  w->timer0 = 3;  // the start frame the spawner stored
  ad_item30(w);
  EXPECT_EQ(w->timer0, 23);  // 25 - 3, then the first frame step
  EXPECT_EQ(w->rtn[2], 2);   // keys 0 and 1 behind it
  EXPECT_TRUE(near(w->scale_x, 3.3f, 0.0001f));
  EXPECT_EQ(w->disp_flags, 0x111u);
  WORK* late = object(7, 11, 0, 32);
  attract_section_frames() = 45;
  ad_item30(late);  // past key 2 as well: the end key follows, never shown
  EXPECT_EQ(late->shown, 0);
  EXPECT_EQ(Work_chain_ctr[0], 1);
  attract_test::release_cycle();
}

TEST(attract_scene3, flipbook_of_model_34_and_the_offset_of_model_33) {
  attract_test::fresh_cycle();
  WORK* a = object(7, 11, 0, 34);
  WORK* b = object(7, 11, 0, 33);
  attract_section_frames() = 0;
  ad_item30(a);
  ad_item30(b);
  EXPECT_EQ(a->disp_flags, 0x4111u);
  float u_at[40];
  float b_at[40];
  for (int32_t t = 2; t < 40; t++) {
    ad_item30(a);
    ad_item30(b);
    u_at[t] = a->tex_scroll[0];
    b_at[t] = b->tex_scroll[0];
  }
  EXPECT_EQ(u_at[7], 0.0f);   // the state turns at timer 7, the offset from 8
  EXPECT_EQ(u_at[8], 0.0f);   // entry 0: u 0.0
  EXPECT_EQ(u_at[9], 0.0f);
  EXPECT_EQ(u_at[10], 2.0f);  // entry 1
  EXPECT_EQ(u_at[12], 2.0f);
  EXPECT_EQ(u_at[13], 4.0f);
  EXPECT_EQ(u_at[30], 14.0f);  // entry 7
  EXPECT_EQ(u_at[31], 0.0f);   // back to entry 0
  EXPECT_EQ(b_at[4], 0.0f);
  EXPECT_EQ(b_at[5], 0.375f);
  EXPECT_EQ(b_at[39], 0.375f);
  attract_test::release_cycle();
}

TEST(attract_scene3, depth_model_passes_every_reached_key_and_holds_at_key_values) {
  attract_test::fresh_cycle();
  WORK* w = object(9, 0, 1);
  step(w, 100);
  EXPECT_EQ(w->pos[0], 7.0f);
  EXPECT_EQ(w->pos[2], 10.0f);
  EXPECT_EQ(w->scale_x, 1.0f);
  step(w, 100);
  EXPECT_EQ(w->rtn[2], 1);
  step(w, 150);
  EXPECT_TRUE(near(w->pos[2], 15.0f, 0.0001f));
  step(w, 250);  // keys 1 passed; key 2's time not yet
  EXPECT_EQ(w->pos[2], 20.0f);
  step(w, 280);  // between two keys of equal value: held
  EXPECT_EQ(w->pos[2], 20.0f);
  EXPECT_EQ(w->scale_z, 2.0f);
  step(w, 350);  // key 2 reached
  step(w, 350);
  EXPECT_TRUE(near(w->pos[2], 30.0f, 0.0001f));
  WORK* c = object(9);
  step(c, 100);
  step(c, 350);  // keys 0, 1 and 2 in one frame: key 2's values at once
  EXPECT_EQ(c->rtn[2], 3);
  EXPECT_EQ(c->pos[2], 20.0f);
  step(c, 400);  // key 3, then the end key: ended
  EXPECT_EQ(c->shown, 0);
  attract_test::release_cycle();
}

TEST(attract_scene3, flashes_grow_and_end) {
  attract_test::fresh_cycle();
  WORK* v0 = object(10, 0, 1);
  step(v0, 599);
  EXPECT_EQ(v0->shown, 0);
  step(v0, 600);  // start time of array 0, entry 1
  EXPECT_EQ(v0->scale_x, 0.8f);
  EXPECT_TRUE(near(v0->pos[2], 9.1f, 0.0001f));
  static const float grown[5] = {0.84f, 0.88f, 0.92f, 0.96f, 1.0f};
  for (float g : grown) {
    step(v0, 600);
    EXPECT_TRUE(near(v0->scale_y, g, 0.0001f));
    EXPECT_EQ(v0->shown, 1);
  }
  step(v0, 600);
  EXPECT_EQ(v0->shown, 0);

  WORK* v1 = object(10, 1, 0);
  step(v1, 700);
  EXPECT_EQ(v1->disp_flags, 0x411u);
  EXPECT_TRUE(near(v1->pos[2], -0.1f, 0.0001f));
  for (int32_t i = 0; i < 5; i++) step(v1, 700);
  EXPECT_EQ(v1->scale_x, 1.0f);
  for (int32_t i = 0; i < 10; i++) step(v1, 700);
  EXPECT_TRUE(near(v1->scale_x, 2.0f, 0.0001f));
  EXPECT_TRUE(near(v1->rgb[2], 0.0f, 0.0001f));
  EXPECT_EQ(v1->shown, 1);
  step(v1, 700);
  EXPECT_EQ(v1->shown, 0);

  WORK* other = object(10, 5, 0);  // no start time array: a hole, the object ended
  uint32_t before = hole_calls("ad_item32_time_tbl");
  step(other, 700);
  EXPECT_EQ(hole_calls("ad_item32_time_tbl"), before + 1);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  attract_test::release_cycle();
}

TEST(attract_scene3, offset_child_moves_from_its_base_by_keyed_offsets) {
  attract_test::fresh_cycle();
  WORK* w = object(8, 2, 0, 35);
  ad_set3(w->pos, 1.0f, 2.0f, 3.0f);
  attract_section_frames() = 0;
  ad_item30(w);  // timer 1, between keys 0 and 1
  EXPECT_EQ(w->disp_flags, 0x11u);
  EXPECT_TRUE(near(w->pos[0], 10.5f, 0.0001f));
  EXPECT_TRUE(near(w->pos[2], 31.5f, 0.0001f));
  EXPECT_TRUE(near(w->scale_y, 1.1f, 0.0001f));
  for (int32_t i = 0; i < 19; i++) ad_item30(w);  // timer 20: key 1 reached, toward key 2
  EXPECT_TRUE(near(w->pos[1], 40.0f, 0.0001f));
  EXPECT_EQ(w->rtn[2], 2);
  attract_test::release_cycle();
}
