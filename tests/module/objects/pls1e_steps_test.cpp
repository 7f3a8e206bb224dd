// The run steps of fighter 0x1e's aura layer and win-pose figure, on a work set up as their
// start routines leave it and run through their step tables.
#include <math.h>

#include "game/chars/pl1e.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;

namespace {

void put_pls1e_anims() {
  static const frame8 a26[] = {{1, 0, 0, 0, 2600, -1}, {1, flag_link, 0, 0, 2601, -1}};
  // Moved on by marker 1, nudged by byte 2, the signal on the held marker-2 frame.
  static const frame8 a27[] = {
      {1, 0, 0, 0, 2700, -1}, {1, 0, 0, 1, 2701, -1}, {1, 0, 5, 0, 2702, -1}, {9, flag_hold, 0, 2, 2703, -1}};
  put_anim(26, a26, 2);
  put_anim(27, a27, 4);
}

// A work of player 1 in its run phase at step 0.
WORK* object_of(PLW* p) {
  WORK* w = Pull_work(nullptr, 0, pull_top);
  w->owner = port_addr(p);
  w->char_id = p->wk.char_id;
  w->char_data = p->wk.char_data;
  w->phase = 1;
  w->shown = 1;
  return w;
}

void aura_step(WORK* w) { obj_dispatch(type01_mov_tbl__110, w->rtn[0], "type01_mov_tbl__110", w); }
void figure_step(WORK* w) { obj_dispatch(type05_mov_tbl__213, w->rtn[0], "type05_mov_tbl__213", w); }

}  // namespace

TEST(pls1e_steps, the_aura_waits_for_the_end_flag_then_widens_and_fades_for_41_frames) {
  PLW* p = fresh_owners(0x1e);
  p->wk.scale_x = 2.0f;
  WORK* w = object_of(p);
  w->scale_x = 1.0f;
  w->alpha = 1.0f;
  for (int i = 0; i < 5; i++) aura_step(w);
  EXPECT_EQ(w->rtn[0], 0);
  EXPECT_EQ(w->timer0, 0);

  pl1e_field::special2_phase::set(p, 1);
  aura_step(w);
  EXPECT_EQ(w->rtn[0], 1);
  EXPECT_EQ(w->timer0, 40);
  EXPECT_EQ(w->alpha, 1.0f);

  float alpha = 1.0f;
  int32_t frames = 0;
  while (w->phase == 1 && frames < 60) {
    aura_step(w);
    alpha = ps2_float_sub_aligned(alpha, 0.025f);
    EXPECT_EQ(w->alpha, alpha);
    frames++;
  }
  EXPECT_EQ(frames, 41);
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(w->shown, 0);
  // 1/80 of the owner's scale a frame.
  EXPECT_TRUE(fabsf(w->scale_x - (1.0f + 41 * 0.025f)) < 1e-4f);
  EXPECT_TRUE(fabsf(w->alpha - (1.0f - 41 * 0.025f)) < 1e-4f);
  unbind_models();
}

TEST(pls1e_steps, the_figure_walks_71_times_in_72_frames_then_signals_arrival_and_its_marker) {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("facing", facing);
    PLW* p = fresh_owners(0x1e);
    put_pls1e_anims();
    p->wk.x = 0;
    p->wk.facing = facing;
    pl1e_field::win_signal::set(p, 0);
    // As its start leaves it: 430 on the side the owner faces away from, walking towards it.
    WORK* w = object_of(p);
    w->facing = facing;
    int32_t speed = facing != 0 ? 0x38000 : -0x38000;
    w->x = facing != 0 ? -(430 << 16) : 430 << 16;
    w->speed_x = speed;
    w->timer0 = 72;
    obj_anim(w, 26);

    for (int32_t f = 1; f <= 71; f++) figure_step(w);
    int32_t arrived = (facing != 0 ? -(430 << 16) : 430 << 16) + 71 * speed;
    EXPECT_EQ(w->x, arrived);  // 248.5 closer
    EXPECT_EQ(w->rtn[0], 0);
    EXPECT_EQ(pl1e_field::win_signal::get(p), 0);
    figure_step(w);
    EXPECT_EQ(w->rtn[0], 1);
    EXPECT_EQ(pl1e_field::win_signal::get(p), 1);
    EXPECT_EQ(w->x, arrived);  // no move on the 72nd
    EXPECT_EQ(w->ss_char, 2700);

    figure_step(w);  // marker 1: on by its speed
    EXPECT_EQ(w->x, arrived + speed);
    figure_step(w);  // byte 2 of 5: nudged once along its facing, and cleared
    EXPECT_EQ(w->x_int, static_cast<int16_t>((arrived + speed) >> 16) + (facing != 0 ? 5 : -5));
    EXPECT_EQ(w->frame_b2, 0);
    int32_t x = w->x;
    figure_step(w);  // marker 2: the second signal, the marker cleared
    EXPECT_EQ(pl1e_field::win_signal::get(p), 2);
    EXPECT_EQ(w->frame_b3, 0);
    pl1e_field::win_signal::set(p, 9);
    figure_step(w);
    figure_step(w);
    EXPECT_EQ(pl1e_field::win_signal::get(p), 9);
    EXPECT_EQ(w->x, x);
  }
  CASE(nullptr, 0);
  unbind_models();
}
