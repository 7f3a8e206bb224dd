// Fighter 0x2f's flames and companion picture on hand-made owners: the four flames on the fire
// points the owner's frame selects (unmirrored, moving together when the selection changes),
// their burning cycle, their going out together through seven dying models, a fire point outside
// memory; the companion that shows only what the owner's frames name, and its freeze.
#include "game/effects/effect_objects.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/objects/pls2f_fixture.h"

using namespace pls2f_test;
using flow_test::hole_calls;

namespace {

// Flame i burns models 20 i + 1 .. 20 i + 8 and dies through 20 i + 10 .. 20 i + 16; the colour
// is 0x3366CC.
uint8_t model_bytes[8];
uint32_t model_records[8];

WORK* light(PLW* p) {
  for (uint32_t i = 0; i < 4; i++) {
    model_bytes[2 * i] = static_cast<uint8_t>(20 * i + 1);
    model_bytes[2 * i + 1] = static_cast<uint8_t>(20 * i + 10);
    model_records[2 * i] = port_addr(&model_bytes[2 * i]);
    model_records[2 * i + 1] = port_addr(&model_bytes[2 * i + 1]);
  }
  ef2f_fire_data[0] = port_addr(model_records);
  ef2f_fire_data[1] = 0x3366CC;
  p->airborne = 1;
  return Fesmar_fire_pull(p);
}

// The four flames, fire index 0 first.
void flames_of(WORK* (&out)[4]) {
  for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) out[work_at(a)->kind[3]] = work_at(a);
}

}  // namespace

TEST(ef2f_fire, the_flames_burn_on_the_selected_fire_points_and_go_out_together) {
  PLW* p = fresh_owner();
  p->wk.y_int = 30;
  frame_byte(17) = 1;
  ASSERT_TRUE(light(p) != nullptr);
  EXPECT_EQ(p->element_running, 1);
  WORK* f[4] = {};
  flames_of(f);
  run_lists();
  for (int i = 0; i < 4; i++) {
    CASE("flame", i);
    EXPECT_EQ(f[i]->x_int, 10 + fire_dx(1, i));  // facing +x, not mirrored
    EXPECT_EQ(f[i]->y_int, 30 + fire_dy(1, i));
    EXPECT_EQ(f[i]->frame_no, 20 * i + 1);
    EXPECT_EQ(f[i]->kind[1], 20 * i + 1);
    EXPECT_EQ(f[i]->disp_flags, 0x411u);
    EXPECT_EQ(f[i]->scale_y, 4.0f);
    EXPECT_EQ(f[i]->rgb[1], ps2_float_div(102.0f, 255.0f));
    EXPECT_EQ(f[i]->rgb[2], ps2_float_div(204.0f, 255.0f));
    EXPECT_EQ(f[i]->model, effect_model_record());
    EXPECT_EQ(f[i]->shown, 1);
  }
  CASE(nullptr, 0);
  // Eight models from the first, then round again; all four follow a new selection.
  int16_t seen[10];
  for (int t = 0; t < 10; t++) {
    if (t == 5) frame_byte(17) = 2;
    run_lists();
    seen[t] = f[2]->frame_no;
  }
  const int16_t cycle[10] = {42, 43, 44, 45, 46, 47, 48, 41, 42, 43};
  for (int t = 0; t < 10; t++) EXPECT_EQ(seen[t], cycle[t]);
  for (int i = 0; i < 4; i++) EXPECT_EQ(f[i]->x_int, 10 + fire_dx(2, i));
  // The pose ends: every flame goes out in the same frame, shows models +0..+6 of its dying
  // run and is hidden and gone on the eighth.
  p->airborne = 0;
  for (int t = 0; t < 7; t++) {
    run_lists();
    EXPECT_EQ(p->element_running, 0);
    for (int i = 0; i < 4; i++) EXPECT_EQ(f[i]->frame_no, 20 * i + 10 + t);
  }
  EXPECT_EQ(Work_chain_ctr[3], 4);
  run_lists();
  for (int i = 0; i < 4; i++) EXPECT_EQ(f[i]->shown, 0);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[3], 0);
  done();
}

TEST(ef2f_fire, a_fire_point_outside_memory_keeps_the_flame_in_place) {
  PLW* p = fresh_owner();
  light(p);
  WORK* f[4] = {};
  flames_of(f);
  run_lists();
  int16_t x = f[0]->x_int;
  uint32_t before = hole_calls("ef2f_fire_sub_ini: body point");
  uint32_t far = 0xF0000000u;  // the fire points' offset leads outside module memory
  memcpy(block + 24, &far, 4);
  p->wk.x_int = 90;
  run_lists();
  EXPECT_EQ(f[0]->x_int, x);
  EXPECT_EQ(f[0]->phase, 1);
  EXPECT_TRUE(hole_calls("ef2f_fire_sub_ini: body point") > before);
  done();
}

TEST(efct2f, the_companion_shows_what_the_owners_frame_names_and_holds_through_the_freeze) {
  PLW* p = fresh_owner();
  p->wk.stack = 4;
  frame_byte(18) = 0;
  uint32_t made = efct2f_set(p);
  ASSERT_TRUE(made != 0);
  WORK* w = work_at(made);
  EXPECT_EQ(w->move, port_slot_of(free_move_002931F0));
  EXPECT_EQ(w->wide_flag, 1);
  EXPECT_EQ(w->side, 1);
  run_lists();
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->stack, 4);
  EXPECT_EQ(w->prio, 5);
  frame_byte(18) = 62;
  p->wk.x_int = 40;
  run_lists();
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->ss_char, 6200);
  EXPECT_EQ(w->x_int, 40);
  run_frames(2);
  EXPECT_EQ(w->ss_char, 6202);
  frame_byte(18) = 63;  // a new number restarts at once
  run_lists();
  EXPECT_EQ(w->ss_char, 6300);
  // The opponent's freeze holds its frame and place; its tint still follows.
  player_work[1].super_freeze = 1;
  p->wk.rgb[0] = 0.5f;
  p->wk.x_int = 70;
  run_frames(3);
  EXPECT_EQ(w->ss_char, 6300);
  EXPECT_EQ(w->x_int, 40);
  EXPECT_EQ(w->rgb[0], 0.5f);
  player_work[1].super_freeze = 0;
  frame_byte(18) = 0;
  run_lists();
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->x_int, 70);
  run_frames(50);
  EXPECT_EQ(w->phase, 1);  // lasts the scene
  // Another character in the owner's record ends it.
  p->wk.char_id = 0x2e;
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  leave_free(0);
  EXPECT_EQ(efct2f_set(p), 0u);
  done();
}
