// Dash smoke, jump dust and puffs, attack smoke, ground and wall hits.
#include "tests/module/effects/effect_fixture.h"

using namespace effect_test;

namespace {

// The models a work shows frame by frame until it is erased (-1 for a hidden frame).
int32_t shown_models(WORK* w, int16_t* out, int32_t max) {
  // Each entry is read after a move step, so out[0] is the picture of the first frame, not the
  // state at creation. The step that erases the work adds no entry. A result equal to max does not
  // prove the work gone, so the callers pass more room than the longest run they expect.
  int32_t n = 0;
  while (n < max && step(w)) out[n++] = w->shown ? w->frame_no : static_cast<int16_t>(-1);
  return n;
}

void set_camera_x(int16_t x) { memcpy(&scroll_work[6], &x, 2); }

}  // namespace

TEST(dust, dash_smoke_turns_by_the_turn_shows_81_to_87_and_goes_the_frame_after_it_hides) {
  for (int32_t turn = 0; turn <= 1; turn++) {
    CASE("turn", turn);
    PLW* p = fresh_effects();
    p->floor_y = 12;
    p->wk.stack = 3;
    WORK* w = ef_smoke_dash_set(p, turn);
    ASSERT_TRUE(w != nullptr);
    EXPECT_EQ(w->list, 3);
    EXPECT_EQ(w->disp_flags, turn == 0 ? 0x15u : 0x11u);
    EXPECT_EQ(bits(w->angle[1]), bits(turn == 0 ? 180.0f : 0.0f));
    EXPECT_EQ(w->y_int, 12);
    // fresh_effects leaves the owner at x -60. The ground hit counts from the same place: -60 + 30
    // = -30.
    EXPECT_EQ(w->x_int, -60);
    EXPECT_EQ(w->stack, 3);
    EXPECT_EQ(w->prio, -1);
    EXPECT_EQ(bits(w->scale_z), bits(4.0f));
    int16_t m[20];
    int32_t n = shown_models(w, m, 20);
    EXPECT_EQ(n, 8);
    for (int32_t i = 0; i < 7; i++) EXPECT_EQ(m[i], 81 + i);
    EXPECT_EQ(m[7], -1);
  }
  // The real jump dust of the move code runs the same way from model 205.
  PLW* p = fresh_effects();
  ef_jmp_set(p);
  // The dust has to be picked up before the spawner takes a step, because a step links a new puff
  // into this same place behind it.
  WORK* spawner = newest(3);
  WORK* dust = work_at(spawner->next);
  int16_t m[20];
  EXPECT_EQ(shown_models(dust, m, 20), 8);
  EXPECT_EQ(m[0], 206);
  EXPECT_EQ(m[6], 212);
}

TEST(dust, a_jump_makes_three_puffs_right_after_the_spawner_that_drift_up_through_33_to_47) {
  for (uint8_t facing = 0; facing <= 1; facing++) {
    CASE("facing", facing);
    PLW* p = fresh_effects();
    p->wk.facing = facing;
    p->wk.y_int = 40;
    WORK* spawner = ef_jmp_set(p);
    ASSERT_TRUE(spawner != nullptr);
    int32_t made_in[3], puffs = 0;
    WORK* first = nullptr;
    for (int32_t f = 1; f <= 26; f++) {
      // A changed count of list 3 is the sign that this step made a puff. The loop covers the
      // spawner's whole life: it survives 26 steps, and the 27th, after the loop, ends it.
      uint32_t before = Work_chain_ctr[3];
      ASSERT_TRUE(step(spawner));
      EXPECT_EQ(spawner->shown, 0);
      if (Work_chain_ctr[3] == before) continue;
      ASSERT_TRUE(puffs < 3);
      made_in[puffs++] = f;
      WORK* puff = work_at(spawner->next);  // linked right after the spawner
      EXPECT_EQ(puff->move, port_slot_of(&ef_jmp_move2));
      EXPECT_EQ(puff->target, port_addr(p));
      if (first == nullptr) first = puff;
    }
    EXPECT_EQ(puffs, 3);
    EXPECT_EQ(made_in[0], 1);
    EXPECT_EQ(made_in[1], 4);
    EXPECT_EQ(made_in[2], 7);
    EXPECT_FALSE(step(spawner));
    // The first puff: 1.0 up and 1/16 toward the facing's side a frame, models 33-47.
    ASSERT_TRUE(first != nullptr);
    // The expected place is summed frame by frame, because the comparison is bit for bit. After
    // puff frame 1, x is -59.9375 for facing 0 and -60.0625 for facing 1, and y is 41.
    float x = -60.0f, y = 40.0f;
    for (int32_t a = 1; a <= 15; a++) {
      CASE("puff frame", a);
      ASSERT_TRUE(step(first));
      x = ps2_float_add(x, facing != 0 ? -0.0625f : 0.0625f);
      y = ps2_float_add(y, 1.0f);
      EXPECT_EQ(bits(first->pos[0]), bits(x));
      EXPECT_EQ(first->x_int, static_cast<int16_t>(ps2_float_to_int(x)));
      EXPECT_EQ(first->y_int, static_cast<int16_t>(ps2_float_to_int(y)));
      EXPECT_EQ(first->frame_no, 32 + a);
      EXPECT_EQ(first->shown, 1);
    }
    ASSERT_TRUE(step(first));
    EXPECT_EQ(first->shown, 0);
    EXPECT_FALSE(step(first));
  }
}

TEST(dust, attack_smoke_loops_for_its_frames_then_finishes_the_loop) {
  struct row {
    int32_t frames;
    int16_t models[20];
    int32_t count;
  };
  // With 1 frame the count is over inside the first pass, which still plays to 87 and adds a
  // hidden frame: 7 + 1 = 8. With 10 frames the first pass takes 8 (81 to 87, then 80), the count
  // ends on 82 of the second, and that pass also runs out: 8 + 7 + 1 = 16.
  const row rows[] = {
      {1, {81, 82, 83, 84, 85, 86, 87, -1}, 8},
      {10, {81, 82, 83, 84, 85, 86, 87, 80, 81, 82, 83, 84, 85, 86, 87, -1}, 16},
  };
  for (const row& r : rows) {
    CASE("frames", r.frames);
    PLW* p = fresh_effects();
    WORK* w = ef_smoke_attack_set(p, r.frames);
    int16_t m[30];
    int32_t n = shown_models(w, m, 30);
    EXPECT_EQ(n, r.count);
    for (int32_t i = 0; i < r.count; i++) EXPECT_EQ(m[i], r.models[i]);
  }
  // It follows its owner along the floor and ends when the owner's character changes.
  PLW* p = fresh_effects();
  WORK* w = ef_smoke_attack_set(p, 30);
  p->wk.x_int = 25;
  p->floor_y = 7;
  p->wk.facing = 1;
  step(w);
  EXPECT_EQ(w->x_int, 25);
  EXPECT_EQ(w->y_int, 7);
  EXPECT_EQ(w->facing, 1);
  p->wk.char_id = 9;
  // The step that meets the changed character only hides the smoke; the work is released by the
  // step after it.
  step(w);
  EXPECT_EQ(w->shown, 0);
  EXPECT_FALSE(step(w));
}

TEST(ground_hits, a_hit_shows_each_picture_for_its_frames_and_the_wall_hit_keeps_to_the_screen_edge) {
  PLW* p = fresh_effects();
  p->wk.y_int = 20;
  WORK* w = ef_gr_hit_public(p, 30, -4, 2);
  ASSERT_TRUE(w != nullptr);
  EXPECT_EQ(w->x_int, -30);
  EXPECT_EQ(w->y_int, 16);
  EXPECT_EQ(w->kind[0], 2);
  EXPECT_EQ(w->stack, 2);
  EXPECT_EQ(w->disp_flags, 0x40u);
  EXPECT_EQ(bits(w->scale_x), bits(2.0f));
  int16_t m[20];
  EXPECT_EQ(shown_models(w, m, 20), 12);
  // Each model stays for three frames: entries 0 to 2 are 18 and entries 9 to 11 are 21. Unlike
  // the smoke, no hidden frame comes before the release.
  for (int32_t i = 0; i < 12; i++) EXPECT_EQ(m[i], 18 + i / 3);
  // Drawing mode 5 keeps the flags clear.
  EXPECT_EQ(ef_gr_hit_public(p, 0, 0, 4)->disp_flags, 0u);
  // Kind 3 at camera x -/+ 192 by the owner's facing, moving with the camera.
  for (uint8_t facing = 0; facing <= 1; facing++) {
    CASE("wall facing", facing);
    p->wk.facing = facing;
    set_camera_x(100);
    WORK* wall = ef_gr_hit_public(p, 55, 0, 3);
    // The 55 passed as x leaves no trace here: 100 + 192 = 292 and 100 - 192 = -92. Once the
    // camera is at 140, both places have moved by the same 40.
    EXPECT_EQ(wall->x_int, facing ? 292 : -92);
    EXPECT_EQ(wall->facing, facing);
    step(wall);
    set_camera_x(140);
    step(wall);
    EXPECT_EQ(wall->x_int, facing ? 332 : -52);
  }
  // Past the table: nothing made, one hole.
  port_holes_reset();
  int32_t free_before = Work_free_ctr;
  EXPECT_TRUE(ef_gr_hit_public(p, 0, 0, 11) == nullptr);
  EXPECT_EQ(Work_free_ctr, free_before);
  EXPECT_EQ(flow_test::hole_calls("ef_gr_hit_tbl[11]"), 1u);
  Work_init();
}
