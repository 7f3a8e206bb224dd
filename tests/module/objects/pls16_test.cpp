// Fighter 0x16's attached pictures on hand-made owners: what the creator stores and refuses,
// the pairs on either side of the fighter in its draw stack, how long each kind lives, kind 3's
// switch to its second animations and kind 4's fade, which does not build up.
#include <stdlib.h>

#include "port/runtime/ps2_float.h"
#include "tests/module/objects/object_fixture.h"

using namespace object_test;

namespace {

constexpr uint8_t hold = flag_hold;

// Animations 1-9 each: a 1-frame frame, a 1-frame frame, then a hold (cells 100 n + frame);
// animation 10 two 1-frame frames and a hold.
void put_picture_anims() {
  for (uint32_t n = 1; n <= 10; n++) {
    int16_t c = static_cast<int16_t>(100 * n);
    const frame8 a[] = {{1, 0, 0, 0, c, -1}, {1, 0, 0, 0, static_cast<int16_t>(c + 1), -1},
                        {1, hold, 0, 0, static_cast<int16_t>(c + 2), -1}};
    put_anim(n, a, 3);
  }
}

// Both players of character 0x16, player 1 in special move mode 7.
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x16);
  put_picture_anims();
  owner_in(p, 0, 7, 1, 0);
  return p;
}

void frames(int32_t n) {
  for (int32_t i = 0; i < n; i++) run_lists();
}

void sorted_stacks() {
  WorkStackClear();
  Player_trans();
  Work_trans(0);
  WorkStackSort();
}

}  // namespace

TEST(pls16, the_creator_stores_kind_and_sub_kind_and_refuses_kinds_past_4) {
  for (int32_t kind = 0; kind <= 4; kind++) {
    CASE("kind", kind);
    PLW* p = fresh_owner();
    p->side_no = 1;
    WORK* w = pls16_set(p, kind, 1);
    ASSERT_TRUE(w != nullptr && w == newest());
    EXPECT_EQ(w->live, 1);
    EXPECT_EQ(w->owner, port_addr(p));
    EXPECT_EQ(w->move, port_slot_of(pls16_move));
    EXPECT_EQ(w->char_id, 0x16);
    EXPECT_EQ(w->side, 1);
    EXPECT_EQ(w->kind[0], kind);
    EXPECT_EQ(w->kind[1], 1);
    EXPECT_EQ(w->wide_flag, 0);
  }
  CASE(nullptr, 0);

  PLW* p = fresh_owner();
  const char* hole = "pls16_set: kind past 4";
  uint32_t before = flow_test::hole_calls(hole);
  EXPECT_TRUE(pls16_set(p, 5, 0) == nullptr);
  EXPECT_TRUE(pls16_set(p, 255, 1) == nullptr);
  EXPECT_EQ(flow_test::hole_calls(hole), before + 2);
  EXPECT_EQ(Work_free_ctr, 300);
  while (Pull_work(nullptr, 3, pull_end) != nullptr) {
  }
  EXPECT_TRUE(pls16_set(p, 1, 0) == nullptr);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
}

TEST(pls16, pairs_lie_on_either_side_of_the_fighter_and_follow_its_alpha_alone) {
  for (int32_t kind = 1; kind <= 3; kind++) {
    CASE("kind", kind);
    PLW* p = fresh_owner();
    if (kind == 3) owner_in(p, 0, 8, 1, 3);
    p->wk.shown = 1;
    p->wk.stack = 3;
    p->wk.prio = 40;
    p->wk.disp_flags = 0x400;
    p->wk.alpha = 0.5f;
    p->wk.rgb[0] = 0.25f;
    p->wk.scale_y = 2.0f;
    pls16_set(p, kind, 0);
    WORK* under = newest();
    pls16_set(p, kind, 1);
    WORK* over = newest();
    frames(1);
    EXPECT_EQ(under->prio, 39);
    EXPECT_EQ(over->prio, 41);
    EXPECT_EQ(under->disp_flags, 0x420u);
    EXPECT_TRUE(over->alpha == 0.5f && over->rgb[0] == 0.0f && over->scale_y == 2.0f);
    EXPECT_EQ(work_margins(over)[0], 0);
    sorted_stacks();
    ASSERT_EQ(Trans_stk_ctr[3], 3);
    EXPECT_EQ(Trans_stk_ptr[3][0], port_addr(over));
    EXPECT_EQ(Trans_stk_ptr[3][1], port_addr(p));
    EXPECT_EQ(Trans_stk_ptr[3][2], port_addr(under));
  }
  CASE(nullptr, 0);

  // Kind 0 keeps the entry's priority; kind 4 stands over the fighter.
  PLW* p = fresh_owner();
  p->wk.prio = 40;
  pls16_set(p, 0, 1);
  WORK* zero = newest();
  pls16_set(p, 4, 0);
  WORK* four = newest();
  frames(1);
  EXPECT_EQ(zero->prio, 39);
  EXPECT_EQ(four->prio, 41);
  unbind_models();
}

TEST(pls16, kinds_0_to_2_live_through_mode_7_and_their_animation) {
  struct life_case {
    int32_t kind, sub;
    int16_t cell;  // the animation's first cell
  };
  const life_case lives[] = {{0, 0, 100}, {0, 1, 100}, {1, 0, 300}, {1, 1, 200}, {2, 0, 400}, {2, 1, 500}};
  for (const life_case& k : lives) {
    CASE("kind", k.kind * 10 + k.sub);
    PLW* p = fresh_owner();
    p->wk.x = 0x00280008;
    p->wk.z = 5;
    p->wk.facing = 1;
    p->wk.pal_base = 8;
    WORK* w = pls16_set(p, k.kind, k.sub);
    frames(1);
    EXPECT_EQ(w->ss_char, k.cell);
    EXPECT_EQ(w->x, 0x00280008);
    EXPECT_EQ(w->z, 5);
    EXPECT_EQ(w->facing, 1);
    EXPECT_EQ(w->pal_base, 8);
    EXPECT_EQ(w->trans_type, 4);
    EXPECT_EQ(w->trans_no, 1);
    p->wk.x_int = 12;
    frames(1);
    EXPECT_EQ(w->x_int, 12);
    EXPECT_EQ(w->ss_char, k.cell + 1);
    frames(1);
    EXPECT_EQ(w->ss_char, k.cell + 2);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->phase, 2);
    frames(1);
    EXPECT_EQ(w->phase, 3);
    frames(1);
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);

  // A kind 1 pair made by the intro, its owner not in routine 0 mode 7: drawn on its start frame
  // and its first run frame, hidden and erased on the two frames after.
  PLW* p = fresh_owner();
  owner_in(p, 7, 0, 2, 0);
  pls16_set(p, 1, 0);
  WORK* a = newest();
  pls16_set(p, 1, 1);
  WORK* b = newest();
  for (int32_t f = 0; f < 2; f++) {
    frames(1);
    EXPECT_TRUE(a->shown == 1 && b->shown == 1);
    EXPECT_EQ(a->ss_char, 300);
  }
  frames(1);
  EXPECT_TRUE(a->shown == 0 && b->shown == 0);
  EXPECT_EQ(Work_chain_ctr[0], 2);
  frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
}

TEST(pls16, kind_3_switches_animations_once_the_follow_up_starts_and_stands_during_hit_stop) {
  PLW* p = fresh_owner();
  owner_in(p, 0, 8, 1, 3);
  pls16_set(p, 3, 0);
  WORK* under = newest();
  pls16_set(p, 3, 1);
  WORK* over = newest();
  frames(1);
  // The start runs the first step at once.
  EXPECT_EQ(under->ss_char, 601);
  EXPECT_EQ(over->ss_char, 801);

  // With the hit-stop counter running the pictures follow the owner but do not animate, even
  // when +960 is set.
  p->hit_stop_still = 3;
  p->char_work[0] = 1;
  p->wk.y_int = 44;
  frames(2);
  EXPECT_EQ(under->ss_char, 601);
  EXPECT_EQ(under->y_int, 44);
  EXPECT_EQ(under->rtn[0], 0);

  // The first unpaused frame steps the first animation once more, then switches.
  p->hit_stop_still = 0;
  frames(1);
  EXPECT_EQ(under->rtn[0], 1);
  EXPECT_EQ(under->ss_char, 700);
  EXPECT_EQ(over->ss_char, 900);
  frames(2);
  EXPECT_EQ(under->ss_char, 702);
  EXPECT_EQ(under->shown, 0);
  EXPECT_EQ(under->phase, 2);

  // Leaving special 3 ends the pair: to die, then hidden, then erased.
  p = fresh_owner();
  owner_in(p, 0, 8, 1, 3);
  WORK* w = pls16_set(p, 3, 0);
  frames(1);
  p->special_no = 2;
  frames(1);
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(w->shown, 1);
  frames(2);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
}

TEST(pls16, kind_4_is_drawn_at_the_owners_alpha_less_a_thirtieth_for_30_frames) {
  PLW* p = fresh_owner();
  owner_in(p, 7, 0, 0, 0);
  p->wk.alpha = 1.0f;
  WORK* w = pls16_set(p, 4, 0);
  // The console's aligned subtraction: 1/30 (0x3D088889) loses its bits below 1.0's precision
  // first, so the result is one unit above the plain truncated 0x3F777777.
  const uint32_t faded = 0x3F777778;
  int32_t drawn = 0;
  for (int32_t call = 1; call <= 31; call++) {
    frames(1);
    if (w->shown) drawn++;
    EXPECT_EQ(ps2_float_bits(w->alpha), faded);
    EXPECT_EQ(w->ss_char, 1000);
    EXPECT_EQ(w->trans_no, 5);
  }
  EXPECT_EQ(drawn, 30);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->disp_flags & 0x20, 0x20u);

  // The fade is taken from the alpha copied that frame: it follows the owner, and a pause holds
  // the life timer.
  p = fresh_owner();
  p->wk.alpha = 0.5f;
  w = pls16_set(p, 4, 0);
  frames(1);
  EXPECT_TRUE(w->alpha == ps2_float_sub_aligned(0.5f, 0.033333335f));
  int16_t t = w->timer0;
  pl_opponent(p)->super_freeze = 1;
  p->wk.alpha = 0.75f;
  frames(3);
  EXPECT_EQ(w->timer0, t);
  EXPECT_TRUE(w->alpha == 0.75f);
  unbind_models();
}

TEST(pls16, random_kinds_sub_kinds_and_owner_states_never_trap_or_lose_a_work) {
  fresh_owner();
  srand(1716);
  bool kept = true;
  for (int32_t f = 0; f < 2000; f++) {
    for (int s = 0; s < 2; s++) {
      PLW& q = player_work[s];
      q.wk.phase = static_cast<uint8_t>(rand() % 3);
      for (int i = 0; i < 3; i++) q.wk.rtn[i] = static_cast<uint8_t>(rand() % 10);
      q.special_no = static_cast<uint16_t>(rand() % 5);
      q.char_work[0] = static_cast<uint8_t>(rand() % 4 == 0);
      q.hit_stop_still = static_cast<uint8_t>(rand() % 5 == 0);
      q.super_freeze = static_cast<uint8_t>(rand() % 8 == 0);
      q.wk.alpha = static_cast<float>(rand() % 100) / 50.0f;
      if (rand() % 60 == 0) q.wk.char_id = rand() % 3 == 0 ? 0x17 : 0x16;
      if (rand() % 2 == 0) pls16_set(&q, rand() % 4 == 0 ? rand() % 256 : rand() % 5, rand() % 256);
    }
    run_lists();
    kept = kept && works_accounted() == 300;
  }
  EXPECT_TRUE(kept);
  unbind_models();
  Work_init();
}
