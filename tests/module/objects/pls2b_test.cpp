// Fighter 0x2b's effects on hand-made owners: the creator's stores and refusals, the placing
// behind the fighter's facing, the spawns on marked frames and their size, the ends by floor,
// screen and animation, the hold through the fighter's hit-stop, and the first frame's flags.
#include "port/runtime/ps2_float.h"
#include "tests/module/objects/cell_runs.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;

namespace {

// Player 1 of 0x2b at x 10, y 20 (its floor), scale 2.0 x 1.5, alpha 0.5 and flags 0x20.
// Animation 51: five frames, marked on the second and fourth; 52 and 87: cell runs of 4.
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x2b);
  static const frame8 marked[] = {{1, 0, 0, 0, 5100, -1}, {1, 0, 0, 1, 5101, -1}, {1, 0, 0, 0, 5102, -1},
                                  {1, 0, 0, 1, 5103, -1}, {1, flag_hold, 0, 0, 5104, -1}};
  put_anim(51, marked, 5);
  put_cell_run(52, 4);
  put_cell_run(87, 4);
  set_view(-400, 400);
  p->wk.x_int = 10;
  p->wk.y_int = 20;
  p->floor_y = 20;
  p->wk.scale_x = 2.0f;
  p->wk.scale_y = 1.5f;
  p->wk.alpha = 0.5f;
  p->wk.disp_flags = obj_alpha_flag;
  p->wk.side = 1;
  return p;
}

int32_t count_kind(uint8_t kind) {
  int32_t n = 0;
  for (uint32_t a = Work_chain_top[0]; a != 0; a = work_at(a)->next) n += work_at(a)->kind[0] == kind ? 1 : 0;
  return n;
}

}  // namespace

TEST(pls2b, the_creator_places_each_kind_and_runs_its_first_frame_at_once) {
  struct place_case {
    int32_t kind;
    uint8_t facing;
    int16_t x;
    int8_t stack;
    int16_t cell;
  };
  const place_case places[] = {
      {0, 0, -118, 2, 5100}, {0, 1, 138, 2, 5100}, {1, 0, -118, 1, 5200}, {2, 1, 10, 2, 8700}};
  for (const place_case& k : places) {
    CASE("kind", k.kind * 2 + k.facing);
    PLW* p = fresh_owner();
    p->wk.facing = k.facing;
    pls2b_set(p, k.kind);
    WORK* w = newest();
    ASSERT_TRUE(w != nullptr);
    EXPECT_EQ(w->move, port_slot_of(pls2b_move));
    EXPECT_EQ(w->side, 1);  // the owner's +140
    EXPECT_EQ(w->phase, 1);
    EXPECT_EQ(w->x_int, k.x);
    EXPECT_EQ(w->y_int, 20);
    EXPECT_EQ(w->stack, k.stack);
    EXPECT_EQ(w->ss_char, k.cell);
    EXPECT_EQ(w->disp_flags, 0u);  // opaque and untinted on its first frame
    EXPECT_EQ(w->alpha, 1.0f);
    EXPECT_EQ(w->scale_x, 2.0f);
    EXPECT_EQ(w->trans_no, 1);
    EXPECT_EQ(work_margins(w)[0], 32);
  }
  CASE(nullptr, 0);
  PLW* p = fresh_owner();
  pls2b_set(p, 3);
  pls2b_set(p, 255);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
}

TEST(pls2b, kind_0_spawns_one_copy_on_each_marked_frame_and_ends_with_its_animation) {
  PLW* p = fresh_owner();
  pls2b_set(p, 0);
  WORK* w = newest();
  run_lists();  // to the first marked frame: one copy, made and started at once
  EXPECT_EQ(w->disp_flags, obj_alpha_flag);
  EXPECT_EQ(count_kind(1), 1);
  WORK* copy = newest();
  EXPECT_EQ(copy->kind[0], 1);
  EXPECT_EQ(copy->phase, 1);
  EXPECT_EQ(copy->stack, 1);
  EXPECT_EQ(copy->disp_flags, 0u);
  run_lists();
  EXPECT_EQ(copy->scale_x, ps2_float_mul(2.0f, 1.1f));
  EXPECT_EQ(copy->scale_y, ps2_float_mul(1.5f, 1.1f));
  EXPECT_EQ(copy->disp_flags, obj_alpha_flag);
  run_lists();
  EXPECT_EQ(count_kind(1), 2);
  run_lists();  // the end frame: die, still shown
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(w->shown, 1);
  run_lists();
  EXPECT_EQ(w->phase, 3);
  run_lists();
  EXPECT_EQ(count_kind(0), 0);
  run_frames(2);
  EXPECT_EQ(count_kind(1), 0);  // the copies ended with their own animation
  unbind_models();
}

TEST(pls2b, kinds_0_and_1_end_below_the_floor_off_screen_or_out_of_play) {
  enum { below, off_screen, out_of_play, stands };
  for (int c = below; c <= stands; c++) {
    CASE("end", c);
    PLW* p = fresh_owner();
    pls2b_set(p, c == stands ? 1 : c % 2);
    WORK* w = newest();
    if (c == below) p->floor_y = 21;
    if (c == off_screen) set_view(200, 600);
    if (c == out_of_play) {
      owner_in(p, 2, 0, 0, 0);
      p->wk.phase = 2;
    }
    int32_t made = Work_chain_ctr[0];
    run_lists();
    EXPECT_EQ(w->phase, c == stands ? 1 : 2);
    // Gone before the marked frame's step: no copy.
    if (c != stands) EXPECT_EQ(Work_chain_ctr[0], made);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pls2b, kind_2_holds_its_frame_through_the_owners_hit_stop) {
  PLW* p = fresh_owner();
  pls2b_set(p, 2);
  WORK* w = newest();
  p->hit_stop_still = 3;
  run_frames(5);
  EXPECT_EQ(w->ss_char, 8700);
  EXPECT_EQ(w->disp_flags, 0u);  // never takes the owner's flags
  p->hit_stop_still = 0;
  run_frames(2);
  EXPECT_EQ(w->ss_char, 8702);
  run_lists();
  EXPECT_EQ(w->phase, 2);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 1);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
}

TEST(pls2b, a_changed_owner_releases_every_kind_at_once) {
  PLW* p = fresh_owner();
  pls2b_set(p, 2);
  p->wk.char_id = 0x2c;
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
}
