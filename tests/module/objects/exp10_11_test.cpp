// The explosions of fighters 0x10, 0x11 and 0x1f on hand-made owners: exp11's creator and the
// offsets its start applies by the owner's facing and scale, exp10's creator handing each layer
// to the effects' creators, and both explosions' one-shot lives: standing still, drawn by the
// layer rule, paused only by the opponent.
#include "game/objects/exp10_11.h"
#include "game/objects/pls10.h"
#include "tests/module/objects/parts_fixture.h"

using namespace object_test;
using namespace parts_test;

namespace {

constexpr uint8_t hold = flag_hold;

void unbind_all() { unbind_models(); }

// Animations 0 (exp10) and 3 (exp11): three records, the last a hold.
PLW* fresh_owner(uint8_t c) {
  PLW* p = fresh_owners(c);
  static const frame8 a0[] = {{1, 0, 0, 0, 10, -1}, {1, 0, 0, 0, 11, -1}, {1, hold, 0, 0, 12, -1}};
  static const frame8 a3[] = {{1, 0, 0, 0, 30, -1}, {1, 0, 0, 0, 31, -1}, {1, hold, 0, 0, 32, -1}};
  put_anim(0, a0, 3);
  put_anim(3, a3, 3);
  owner_in(p, 0, 7, 0, 0);
  p->wk.stack = 3;
  p->wk.prio = 40;
  p->wk.x = (100 << 16) | 0x4321;
  p->wk.y_int = 30;
  p->wk.z = 9;
  return p;
}

}  // namespace

TEST(exp11, the_start_places_the_kept_offsets_by_the_owners_facing_and_scale) {
  struct place_case {
    int32_t layer, dx, dy;
    uint8_t facing;
    float scale;
    int16_t x, y;
    int8_t prio;
  };
  // The owner stands at (100, 30) with priority 40.
  const place_case places[] = {
      {0, -82, 7, 1, 1.0f, 182, 37, 39},  {0, -82, 7, 0, 1.0f, 18, 37, 39},
      {0, -47, 41, 1, 1.5f, 170, 91, 39},  // -70 (from -70.5), 61 (from 61.5)
      {0, -47, 41, 0, 1.5f, 30, 91, 39},   {1, 28, 14, 1, 1.0f, 72, 44, 41},
  };
  for (const place_case& k : places) {
    CASE("dx and facing", k.dx * 10 + k.facing);
    PLW* p = fresh_owner(0x11);
    p->side_no = 1;
    p->wk.facing = k.facing;
    p->wk.scale_x = p->wk.scale_y = k.scale;
    exp11_set(p, k.layer, k.dx, k.dy);
    ASSERT_EQ(Work_chain_ctr[0], 1);
    WORK* w = newest();
    expect_made(w, p, port_slot_of(&exp11_move), 3, static_cast<uint8_t>(k.layer));
    EXPECT_EQ(w->speed_x, k.dx);
    EXPECT_EQ(w->speed_y, k.dy);
    frames(1);
    EXPECT_EQ(w->x_int, k.x);
    EXPECT_EQ(w->y_int, k.y);
    EXPECT_EQ(w->x_frac, 0x4321);
    EXPECT_EQ(w->z, 9);
    EXPECT_EQ(w->prio, k.prio);
    EXPECT_EQ(w->stack, 3);
    EXPECT_EQ(w->facing, k.facing);
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->ss_char, 30);
    EXPECT_TRUE(w->scale_x == 2 * k.scale && w->scale_y == 2 * k.scale);
  }
  CASE(nullptr, 0);

  // The offsets are 16-bit; layers other than 0 and 1 make nothing and report nothing; an empty
  // pool makes nothing; a record that is not a player's is one hole.
  PLW* p = fresh_owner(0x1f);
  exp11_set(p, 0, 0x10000 - 82, 0x30007);
  ASSERT_EQ(Work_chain_ctr[0], 1);
  EXPECT_EQ(newest()->speed_x, -82);
  EXPECT_EQ(newest()->speed_y, 7);
  EXPECT_EQ(newest()->char_id, 0x1f);
  Work_init();
  uint32_t holes = all_hole_calls();
  exp11_set(p, 2, -82, 7);
  exp11_set(p, 255, -82, 7);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(all_hole_calls(), holes);
  while (Pull_work(nullptr, 3, pull_end) != nullptr) {
  }
  exp11_set(p, 0, -82, 7);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  Work_init();
  static PLW stray;
  memset(&stray, 0, sizeof stray);
  const char* hole = "exp11_set: owner is not a player record";
  uint32_t before = flow_test::hole_calls(hole);
  exp11_set(&stray, 1, 28, 14);
  EXPECT_EQ(flow_test::hole_calls(hole), before + 1);
  EXPECT_EQ(Work_free_ctr, 300);
  unbind_all();
}

TEST(exp10, the_creator_hands_each_layer_to_the_effects_creator_of_that_side) {
  PLW* p = fresh_owner(0x10);
  p->wk.facing = 1;
  exp10_set(p, 0, -34, 124);
  ASSERT_EQ(Work_chain_ctr[0], 1);
  WORK* front = newest();
  EXPECT_EQ(front->count143, 0);
  exp10_set(p, 1, -50, 108);
  ASSERT_EQ(Work_chain_ctr[0], 2);
  WORK* back = newest();
  EXPECT_EQ(back->count143, 1);
  uint32_t holes = all_hole_calls();
  exp10_set(p, 2, -18, 116);
  exp10_set(p, 255, -18, 116);
  EXPECT_EQ(Work_chain_ctr[0], 2);
  EXPECT_EQ(all_hole_calls(), holes);

  // The start keeps the place it was given and plays animation 0 on the owner's layers.
  frames(1);
  EXPECT_EQ(front->x_int, 134);
  EXPECT_EQ(front->y_int, 154);
  EXPECT_EQ(back->x_int, 150);
  EXPECT_EQ(back->y_int, 138);
  EXPECT_EQ(front->prio, 39);
  EXPECT_EQ(back->prio, 41);
  EXPECT_TRUE(front->shown == 1 && back->shown == 1);
  EXPECT_EQ(front->ss_char, 10);
  EXPECT_EQ(front->facing, 1);
  EXPECT_EQ(front->pal_base, p->wk.pal_base);

  unbind_all();
}

TEST(explosions, play_once_where_placed_and_pause_only_for_the_opponent) {
  for (int32_t which = 0; which < 2; which++) {
    CASE(which == 0 ? "exp10" : "exp11", which);
    PLW* p = fresh_owner(which == 0 ? 0x10 : 0x11);
    if (which == 0) {
      exp10_set(p, 0, 10, 20);
    } else {
      exp11_set(p, 0, 10, 20);
    }
    WORK* w = newest();
    int16_t base = which == 0 ? 10 : 30;
    frames(1);
    EXPECT_EQ(w->ss_char, base);
    int16_t x = w->x_int, y = w->y_int;

    // The owner's hit-stop does not stop it, nor does it follow the owner.
    p->hit_stop_still = 5;
    p->wk.x_int = -200;
    p->wk.y_int = 90;
    frames(1);
    EXPECT_EQ(w->ss_char, base + 1);
    EXPECT_TRUE(w->x_int == x && w->y_int == y);

    // The opponent's hit-stop does, while the copies of the owner go on.
    pl_opponent(p)->super_freeze = 1;
    p->wk.scale_x = 0.75f;
    p->wk.disp_flags = 0x404;
    p->wk.rgb[2] = 0.25f;
    p->wk.prio = 10;
    frames(2);
    EXPECT_EQ(w->ss_char, base + 1);
    EXPECT_TRUE(w->scale_x == 1.5f && w->disp_flags == 0x404 && w->rgb[2] == 0.25f);
    EXPECT_EQ(w->prio, 9);
    EXPECT_EQ(w->phase, 1);

    // The hold is reached with its end bit: shown that frame, hidden on the next, erased on the
    // one after.
    pl_opponent(p)->super_freeze = 0;
    frames(1);
    EXPECT_EQ(w->ss_char, base + 2);
    EXPECT_EQ(w->shown, 1);
    frames(1);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->phase, 2);
    EXPECT_EQ(Work_chain_ctr[0], 1);
    frames(1);
    EXPECT_EQ(Work_chain_ctr[0], 0);

    // An animation that is one held record: shown by the start and by the run frame whose step
    // sets the end bit, hidden on the next, erased on the one after.
    static const frame8 lone[] = {{1, hold, 0, 0, 77, -1}};
    put_anim(which == 0 ? 0 : 3, lone, 1);
    if (which == 0) {
      exp10_set(p, 1, 0, 0);
    } else {
      exp11_set(p, 1, 0, 0);
    }
    w = newest();
    frames(1);
    EXPECT_EQ(w->ss_char, 77);
    EXPECT_EQ(w->frame_flags, hold);
    frames(1);
    EXPECT_EQ(w->frame_flags, 255);
    EXPECT_EQ(w->shown, 1);
    frames(1);
    EXPECT_EQ(w->shown, 0);
    frames(1);
    EXPECT_EQ(Work_chain_ctr[0], 0);

    // A changed character id releases it at once, paused or not.
    if (which == 0) {
      exp10_set(p, 0, 0, 0);
    } else {
      exp11_set(p, 0, 0, 0);
    }
    frames(1);
    pl_opponent(p)->super_freeze = 1;
    p->wk.char_id = 0x1f;
    frames(1);
    EXPECT_EQ(Work_chain_ctr[0], 0);
    EXPECT_EQ(Work_free_ctr, 300);
    unbind_all();
  }
  CASE(nullptr, 0);
}
