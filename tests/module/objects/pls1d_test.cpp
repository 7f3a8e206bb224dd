// Fighter 0x1d's prop on hand-made owners: the creator's kinds, the dropped prop's wait, drift,
// fall and landing, the thrown prop's arc that only the screen's sides end, the lit prop's
// marker wait, its following and its alpha limit in run and paused frames.
#include "tests/module/objects/object_view.h"

using namespace object_test;
using flow_test::hole_calls;

namespace {

constexpr uint8_t hold = flag_hold;

// Animation 5 (dropped): two plain frames, then the marked frame that starts the drift, held
// there; 6 (thrown): one long frame; 7 (lit): a marked frame for 4, an unmarked one, a hold.
void put_pls1d_anims() {
  static const frame8 a5[] = {{1, 0, 0, 0, 500, -1}, {1, 0, 0, 0, 501, -1}, {1, hold, 1, 0, 502, -1}};
  static const frame8 a6[] = {{1, 0, 0, 0, 600, -1}, {1, hold, 0, 0, 601, -1}};
  static const frame8 a7[] = {{4, 0, 0, 1, 700, -1}, {2, 0, 0, 0, 701, -1}, {1, hold, 0, 0, 702, -1}};
  put_anim(5, a5, 3);
  put_anim(6, a6, 2);
  put_anim(7, a7, 3);
}

void put_offsets() {
  const int16_t t[8] = {-30, 80, 20, 60, -40, 50, 12, 34};
  for (int i = 0; i < 8; i++) pls1d_pos_tbl[i] = t[i];
}

// Player 1 of 0x1d at x 0, y 10, floor 0, facing +x, scale 1.5 x 1.25; the view -200..200.
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x1d);
  put_pls1d_anims();
  put_offsets();
  set_view(-200, 200);
  p->wk.x = 0;
  p->wk.y_int = 10;
  p->floor_y = 0;
  p->wk.facing = 1;
  p->wk.scale_x = 1.5f;
  p->wk.scale_y = 1.25f;
  p->wk.stack = 4;
  p->wk.prio = 6;
  p->anim_no = 0x12345;
  return p;
}

WORK* make(PLW* p, int32_t kind) {
  pls1d_set(p, kind);
  return newest();
}

}  // namespace

TEST(pls1d, the_creator_makes_kinds_0_to_2_and_nothing_else) {
  struct set_case {
    int32_t kind;
    uint32_t move;
    uint8_t anim;
  };
  const set_case sets[] = {{0, port_slot_of(pls1d_move), 5}, {1, port_slot_of(pls1d_move1), 6},
                           {2, port_slot_of(pls1d_move2), 7}};
  for (const set_case& k : sets) {
    CASE("kind", k.kind);
    PLW* p = fresh_owner();
    p->side_no = 1;
    WORK* w = make(p, k.kind);
    ASSERT_EQ(Work_chain_ctr[0], 1);
    EXPECT_EQ(w->move, k.move);
    EXPECT_EQ(w->kind[0], k.anim);
    EXPECT_EQ(w->kind[1], k.kind);
    EXPECT_EQ(w->side, 1);
    EXPECT_EQ(w->owner, port_addr(p));
    EXPECT_EQ(w->char_id, 0x1d);
    EXPECT_EQ(w->live, 1);
    EXPECT_EQ(w->wide_flag, 0);
    EXPECT_EQ(w->phase, 0);
  }
  CASE(nullptr, 0);
  PLW* p = fresh_owner();
  const int32_t kinds[] = {3, -1, 255};
  for (int32_t kind : kinds) pls1d_set(p, kind);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(Work_free_ctr, 300);
  // An empty pool, and an owner that is no player record, make nothing.
  leave_free(0);
  pls1d_set(p, 0);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  Work_init();
  uint32_t before = hole_calls("pls1d_set: owner is not a player record");
  pls1d_set(reinterpret_cast<PLW*>(image), 0);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(hole_calls("pls1d_set: owner is not a player record"), before + 1);
  unbind_models();
}

TEST(pls1d, the_dropped_prop_waits_drifts_forward_lands_on_the_floor_and_rests) {
  const uint8_t facings[] = {1, 0};
  for (uint8_t facing : facings) {
    CASE("facing", facing);
    PLW* p = fresh_owner();
    p->wk.facing = facing;
    WORK* w = make(p, 0);
    run_frames(3);
    EXPECT_EQ(w->phase, 0);
    EXPECT_EQ(w->shown, 0);
    p->wk.frame_b2 = 1;
    run_lists();
    // 30 units in front at scale 1.5, 80 up at 1.25.
    EXPECT_EQ(w->phase, 1);
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->x_int, facing ? 45 : -45);
    EXPECT_EQ(w->y_int, 110);
    EXPECT_EQ(w->ss_char, 500);
    EXPECT_EQ(w->trans_no, 5);
    EXPECT_EQ(w->timer0, 0x2345);
    EXPECT_EQ(w->facing, facing);
    EXPECT_EQ(w->stack, 4);
    EXPECT_EQ(w->prio, -1);
    run_frames(2);
    // Its own marker starts the drift.
    EXPECT_EQ(w->rtn[0], 1);
    EXPECT_EQ(w->speed_x, facing ? 0x4400 : -0x4400);
    EXPECT_EQ(w->speed_y, -0x2C00);
    EXPECT_EQ(w->accel_y, -0x580);
    int16_t last_y = y_before_change(w, w->rtn[0], 1, 200);
    ASSERT_EQ(w->rtn[0], 2);
    EXPECT_TRUE(last_y > 0);
    EXPECT_EQ(w->y_int, 0);
    EXPECT_EQ(w->ss_char, 180);
    EXPECT_TRUE(facing ? w->x_int > 45 : w->x_int < -45);
    int16_t x = w->x_int;
    run_frames(30);
    EXPECT_EQ(w->rtn[0], 3);
    EXPECT_EQ(w->x_int, x);
    EXPECT_EQ(w->y_int, 0);
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(Work_chain_ctr[0], 1);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pls1d, the_thrown_prop_flies_back_on_its_first_frame_until_it_leaves_the_screen_sideways) {
  PLW* p = fresh_owner();
  WORK* w = make(p, 1);
  p->wk.frame_b2 = 3;
  run_lists();
  // 20 units behind a right-facing owner.
  EXPECT_EQ(w->x_int, -30);
  EXPECT_EQ(w->y_int, 85);
  EXPECT_EQ(w->speed_x, -0x6C000);
  EXPECT_EQ(w->speed_y, 0x3C000);
  EXPECT_EQ(w->accel_x, 0);
  EXPECT_EQ(w->accel_y, -0x3800);
  EXPECT_EQ(w->stack, 2);
  EXPECT_EQ(w->prio, 5);
  // A wide view: left edge -2000 with the right margin 32, in view while x >= -2032. It falls
  // far below the floor long before.
  set_view(-2000, 200);
  int32_t frames = 0;
  while (w->shown && frames < 400) {
    run_lists();
    frames++;
    if (w->shown) EXPECT_TRUE(w->x_int + 32 >= -2000);
    EXPECT_EQ(w->ss_char, 600);
  }
  EXPECT_TRUE(w->x_int + 32 < -2000);
  EXPECT_TRUE(w->y_int < -1000);
  EXPECT_EQ(w->phase, 2);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(Work_free_ctr, 300);
  unbind_models();
}

TEST(pls1d, the_lit_prop_waits_for_marker_2_follows_the_owner_and_ends_with_its_animation) {
  PLW* p = fresh_owner();
  WORK* w = make(p, 2);
  const uint8_t ms[] = {1, 3, 0};
  for (uint8_t m : ms) {
    p->wk.frame_b2 = m;
    run_lists();
    EXPECT_EQ(w->phase, 0);
  }
  p->wk.frame_b2 = 2;
  run_lists();
  EXPECT_EQ(w->phase, 1);
  EXPECT_EQ(w->trans_no, 1);
  // 40 units in front, 50 up.
  EXPECT_EQ(w->x_int, 60);
  EXPECT_EQ(w->y_int, 72);
  p->wk.x_int = 100;
  p->wk.y_int = 0;
  run_lists();
  EXPECT_EQ(w->x_int, 160);
  EXPECT_EQ(w->y_int, 62);
  run_frames(4);
  EXPECT_EQ(w->ss_char, 701);
  run_lists();
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->phase, 2);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
}

TEST(pls1d, the_lit_prop_is_never_brighter_than_0_7_on_marked_frames_even_while_paused) {
  struct alpha_case {
    float owner_alpha;
    bool marked, paused;
    float alpha;
    bool owner_colours;
  };
  const alpha_case cases[] = {
      {0.8f, true, false, 0.7f, false}, {0.5f, true, false, 0.5f, true}, {0.8f, false, false, 0.8f, true},
      {0.7f, true, false, 0.7f, false}, {0.8f, true, true, 0.7f, false}, {0.5f, true, true, 0.5f, true},
      {0.9f, false, true, 0.9f, true},
  };
  int32_t i = 0;
  for (const alpha_case& k : cases) {
    CASE("case", i++);
    PLW* p = fresh_owner();
    static const frame8 marked[] = {{200, 0, 0, 1, 700, -1}, {1, hold, 0, 1, 701, -1}};
    static const frame8 plain[] = {{200, 0, 0, 0, 700, -1}, {1, hold, 0, 0, 701, -1}};
    put_anim(7, k.marked ? marked : plain, 2);
    WORK* w = make(p, 2);
    p->wk.frame_b2 = 2;
    run_lists();
    w->rgb[0] = w->rgb[1] = w->rgb[2] = 0.25f;
    p->wk.alpha = k.owner_alpha;
    p->wk.rgb[0] = 0.1f;
    p->wk.rgb[1] = 0.2f;
    p->wk.rgb[2] = 0.3f;
    p->wk.scale_x = 2.0f;
    player_work[1].super_freeze = k.paused ? 1 : 0;
    uint8_t timer = w->frame_timer;
    run_lists();
    EXPECT_EQ(w->frame_timer, k.paused ? timer : timer - 1);
    EXPECT_EQ(w->scale_x, 2.0f);
    EXPECT_EQ(w->alpha, k.alpha);
    EXPECT_EQ(w->rgb[0], k.owner_colours ? 0.1f : 0.25f);
    EXPECT_EQ(w->rgb[2], k.owner_colours ? 0.3f : 0.25f);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pls1d, a_past_the_table_kind_byte_is_a_hole_and_moves_nothing) {
  PLW* p = fresh_owner();
  WORK* w = make(p, 2);
  p->wk.frame_b2 = 2;
  run_lists();
  w->kind[1] = 4;
  int16_t x = w->x_int;
  p->wk.x_int = 50;
  uint32_t before = hole_calls("pls1d_pos_tbl[4]");
  pls1d_pos_set(w);
  EXPECT_EQ(hole_calls("pls1d_pos_tbl[4]"), before + 1);
  EXPECT_EQ(w->x_int, x);
  unbind_models();
}
