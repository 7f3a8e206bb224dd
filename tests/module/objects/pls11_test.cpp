// Fighter 0x11's attached parts on hand-made owners: what each creator type makes, the body
// parts' layers and their end with the special move, the intro part that the owner's frames
// place and play at twice the rate, the fixed parts' offsets (the opposite way to fighter
// 0x10's), and a random soak of every creator of the object, its explosion and the trail.
#include <stdlib.h>

#include "game/objects/exp10_11.h"
#include "game/objects/pls10.h"
#include "tests/module/objects/parts_fixture.h"

using namespace object_test;
using namespace parts_test;

namespace {

constexpr uint8_t hold = flag_hold, link = flag_link;

// Animations the parts play (cell numbers name the animation and frame).
void put_part_anims() {
  static const frame8 a1[] = {{50, 0, 0, 0, 1100, -1}, {1, hold, 0, 0, 1101, -1}};
  static const frame8 a2[] = {{1, 0, 0, 0, 1200, -1}, {1, hold, 0, 0, 1201, -1}};
  static const frame8 a3[] = {{2, 0, 0, 0, 3000, -1}, {2, 0, 0, 0, 3001, -1}, {2, 0, 0, 0, 3002, -1},
                              {1, hold, 0, 0, 3003, -1}};
  static const frame8 a4[] = {{1, 0, 0, 0, 4000, -1}, {1, hold, 0, 0, 4001, -1}};
  static const frame8 a5[] = {{1, 0, 0, 0, 5000, -1}, {1, hold, 0, 0, 5001, -1}};
  static const frame8 a6[] = {{1, 0, 0, 0, 6000, -1}, {1, link, 0, 0, 6001, -1}};
  put_anim(1, a1, 2);
  put_anim(2, a2, 2);
  put_anim(3, a3, 4);
  put_anim(4, a4, 2);
  put_anim(5, a5, 2);
  put_anim(6, a6, 2);
}

// Both players of character c, player 1 neutral in play, its frame record asking for animation
// 3 at marker 0.
PLW* fresh_owner(uint8_t c = 0x11) {
  PLW* p = fresh_owners(c);
  put_part_anims();
  point_at_owner_frame(3);
  owner_in(p, 0, 0, 0, 0);
  return p;
}

}  // namespace

TEST(pls11, each_creator_type_makes_its_part_at_the_head_of_list_0) {
  struct type_case {
    int32_t type;
    void (*move)(WORK*);
    uint8_t kind;
  };
  const type_case types[] = {
      {1, pls11_fr_1_move, 5}, {2, pls11_fr_2_move, 4}, {3, pls11_fr_3_move, 6}};
  for (const type_case& k : types) {
    CASE("type", k.type);
    PLW* p = fresh_owner(0x1f);  // character 0x1f makes the same parts
    p->side_no = 1;
    p->wk.stack = 5;
    pls11_set(p, k.type);
    ASSERT_EQ(Work_chain_ctr[0], 1);
    WORK* w = newest();
    expect_made(w, p, port_slot_of(k.move), k.kind, 0);
    EXPECT_EQ(w->char_id, 0x1f);
    EXPECT_EQ(w->stack, 0);
  }
  CASE(nullptr, 0);

  // Type 0: the front part (kind 1) first, so the part behind (kind 2) is the head.
  PLW* p = fresh_owner();
  pls11_set(p, 0);
  ASSERT_EQ(Work_chain_ctr[0], 2);
  WORK* behind = list0(0);
  WORK* front = list0(1);
  EXPECT_EQ(behind->kind[0], 2);
  EXPECT_EQ(behind->count143, 1);
  EXPECT_EQ(front->kind[0], 1);
  EXPECT_EQ(front->count143, 0);
  EXPECT_EQ(behind->move, port_slot_of(pls11_move));
  EXPECT_EQ(front->move, port_slot_of(pls11_move));

  // Types 4 and 255 make nothing and report nothing; one free work gives only the front part;
  // none, nothing; a record that is not a player's is one hole.
  p = fresh_owner();
  uint32_t holes = all_hole_calls();
  pls11_set(p, 4);
  EXPECT_EQ(all_hole_calls(), holes);
  expect_creator_refusals(pls11_set, p, 4, 1, "pls11_set: owner is not a player record");
  unbind_models();
}

TEST(pls11, body_parts_stand_either_side_of_the_owner_and_end_with_its_special_move) {
  PLW* p = fresh_owner();
  owner_in(p, 0, 7, 0, 0);
  p->wk.shown = 1;
  p->wk.stack = 3;
  p->wk.prio = 40;
  p->wk.scale_x = 1.25f;
  p->wk.y_int = 50;
  pls11_set(p, 0);
  WORK* behind = list0(0);
  WORK* front = list0(1);
  frames(1);
  EXPECT_EQ(front->ss_char, 1100);
  EXPECT_EQ(behind->ss_char, 1200);
  EXPECT_TRUE(front->scale_x == 2.5f && behind->scale_x == 2.5f);
  sorted_stacks();
  ASSERT_EQ(Trans_stk_ctr[3], 3);
  EXPECT_EQ(Trans_stk_ptr[3][0], port_addr(behind));
  EXPECT_EQ(Trans_stk_ptr[3][1], port_addr(p));
  EXPECT_EQ(Trans_stk_ptr[3][2], port_addr(front));

  // They follow the owner's x only; the part whose animation reaches its end bit is hidden on
  // the next frame and erased on the one after.
  p->wk.x_int = 5;
  p->wk.y_int = 90;
  frames(1);
  EXPECT_EQ(front->x_int, 5);
  EXPECT_EQ(front->y_int, 50);
  EXPECT_EQ(behind->ss_char, 1201);
  EXPECT_EQ(behind->shown, 1);
  frames(1);
  EXPECT_EQ(behind->shown, 0);
  frames(1);
  EXPECT_FALSE(work_linked(behind));
  EXPECT_EQ(Work_chain_ctr[0], 1);

  // The owner's hit-stop stops them, as the opponent's does.
  for (int32_t pause = 0; pause < 2; pause++) {
    CASE("pause", pause);
    p->hit_stop_still = pause == 0 ? 2 : 0;
    pl_opponent(p)->super_freeze = pause == 1 ? 1 : 0;
    p->wk.x_int = static_cast<int16_t>(20 + pause);
    frames(1);
    EXPECT_EQ(front->x_int, 5);
    EXPECT_EQ(front->shown, 1);
  }
  CASE(nullptr, 0);
  p->hit_stop_still = 0;
  pl_opponent(p)->super_freeze = 0;

  // From the special into a super: hidden that frame, erased on the next, while fighter 0x10's
  // body part (kind 20) stays on.
  static const frame8 a20[] = {{50, 0, 0, 0, 2000, -1}, {1, hold, 0, 0, 2001, -1}};
  put_anim(20, a20, 2);
  pls10_set(p, 5);
  WORK* other = newest();
  frames(1);
  p->wk.rtn[1] = 8;
  frames(1);
  EXPECT_EQ(front->shown, 0);
  EXPECT_EQ(front->phase, 2);
  EXPECT_EQ(other->shown, 1);
  frames(1);
  EXPECT_FALSE(work_linked(front));
  EXPECT_TRUE(work_linked(other));
  EXPECT_EQ(other->phase, 1);

  // Out of play or out of the move: the same end.
  for (int32_t leave = 0; leave < 3; leave++) {
    CASE("leave", leave);
    p = fresh_owner();
    owner_in(p, 0, 7, 0, 0);
    pls11_set(p, 0);
    WORK* w = list0(1);
    frames(1);
    if (leave == 0) p->wk.phase = 2;
    if (leave == 1) p->wk.rtn[0] = 1;
    if (leave == 2) p->wk.rtn[1] = 0;
    frames(1);
    EXPECT_EQ(w->shown, 0);
    frames(1);
    EXPECT_FALSE(work_linked(w));
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pls11, the_intro_part_takes_place_and_animation_from_the_owners_frames_at_twice_the_rate) {
  PLW* p = fresh_owner();
  owner_in(p, 7, 0, 0, 0);
  pls11_fr_1_pos_tbl[2 * 9] = 20;
  pls11_fr_1_pos_tbl[2 * 9 + 1] = 44;
  pls11_fr_1_pos_tbl[2 * 55] = -6;
  pls11_fr_1_pos_tbl[2 * 55 + 1] = 70;
  p->wk.facing = 1;
  p->wk.x_int = 100;
  p->wk.y_int = 33;
  owner_frame_says(p, 9, 3);
  pls11_set(p, 1);
  WORK* w = newest();
  frames(1);
  // Animation 5 started, then byte 12 asked for 3.
  EXPECT_EQ(w->kind[2], 3);
  EXPECT_EQ(w->ss_char, 3000);
  EXPECT_EQ(w->x_int, 80);
  EXPECT_EQ(w->y_int, 44);  // the offset alone
  EXPECT_EQ(w->shown, 1);
  // Byte 12 stays 3: each 2-frame record lasts one game frame.
  const int16_t cells[] = {3001, 3002, 3003};
  for (int16_t cell : cells) {
    CASE("cell", cell);
    frames(1);
    EXPECT_EQ(w->ss_char, cell);
  }
  CASE(nullptr, 0);
  // The last marker of the table, facing 0; the owner's hit-stop does not stop the part.
  p->wk.facing = 0;
  p->hit_stop_still = 3;
  owner_frame_says(p, 55, 6);
  frames(1);
  EXPECT_EQ(w->x_int, 94);
  EXPECT_EQ(w->y_int, 70);
  EXPECT_EQ(w->ss_char, 6000);  // a new number restarts it once
  // A marker past the table keeps the place and names table and index.
  owner_frame_says(p, 56, 6);
  p->wk.x_int = 0;
  uint32_t before = flow_test::hole_calls("pls11_fr_1_pos_tbl[56]");
  frames(1);
  EXPECT_EQ(flow_test::hole_calls("pls11_fr_1_pos_tbl[56]"), before + 1);
  EXPECT_EQ(w->x_int, 94);
  EXPECT_EQ(w->shown, 1);
  // Marker bit 7: hidden at once, without a step, and erased on the next frame.
  int16_t cell = w->ss_char;
  owner_frame_says(p, 0x80, 6);
  frames(1);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(w->ss_char, cell);
  frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);

  // Its first frame shows even when the owner's record hides it; the opponent's hit-stop stops
  // it.
  p = fresh_owner();
  owner_frame[3] = 0x90;
  pls11_set(p, 1);
  w = newest();
  frames(1);
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->ss_char, 5000);
  owner_frame_says(p, 0, 3);
  pl_opponent(p)->super_freeze = 1;
  frames(2);
  EXPECT_EQ(w->ss_char, 5000);
  unbind_models();
}

TEST(pls11, fixed_parts_stand_back_from_the_facing_the_other_way_to_fighter_0x10s) {
  struct place_case {
    int32_t type;
    uint8_t facing;
    float scale;
    int16_t x, y;
  };
  // The owner stands at (100, 20).
  const place_case places[] = {
      {2, 1, 1.0f, 86, 117}, {2, 0, 1.0f, 114, 117}, {2, 1, 1.5f, 79, 165},  // 21, 145 (from 145.5)
      {3, 0, 1.0f, 125, 103}, {3, 1, 1.0f, 75, 103}, {3, 0, 0.5f, 112, 61},  // 12 (from 12.5), 41
  };
  for (const place_case& k : places) {
    CASE("type and facing", k.type * 10 + k.facing);
    PLW* p = fresh_owner();
    p->wk.facing = k.facing;
    p->wk.scale_x = p->wk.scale_y = k.scale;
    p->wk.x = (100 << 16) | 0x1234;
    p->wk.y_int = 20;
    p->wk.z = 77;
    p->wk.frame_b2 = 1;
    pls11_set(p, k.type);
    WORK* w = newest();
    frames(1);
    EXPECT_EQ(w->x_int, k.x);
    EXPECT_EQ(w->y_int, k.y);
    EXPECT_EQ(w->x_frac, 0x1234);
    EXPECT_EQ(w->z, 77);
    EXPECT_EQ(w->facing, k.facing);
    EXPECT_EQ(w->kind[2], k.type == 2 ? 4 : 6);
  }
  CASE(nullptr, 0);

  // The named placement returns its work.
  PLW* p = fresh_owner();
  p->wk.facing = 0;
  pls11_set(p, 3);
  WORK* w = newest();
  EXPECT_EQ(pls11_fr_3_pos_set(w), w);
  EXPECT_EQ(w->x_int, -60 + 25);

  // pls11_fr_2 stays where it started, plays its own animation through its end bit and ends on
  // the frame the owner's animation shows its end bit.
  p = fresh_owner();
  p->wk.facing = 0;
  pls11_set(p, 2);
  w = newest();
  frames(1);
  EXPECT_EQ(w->ss_char, 4000);
  p->wk.x_int = 300;
  frames(3);
  EXPECT_EQ(w->x_int, -60 + 14);
  EXPECT_EQ(w->ss_char, 4001);
  EXPECT_EQ(w->shown, 1);
  p->wk.frame_flags = 0x80;
  frames(1);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->phase, 2);
  frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);

  // pls11_fr_3 is placed again each frame the owner's frame byte 2 is non-zero, before it
  // steps; the first frame it is 0 hides it, and the next erases it.
  p = fresh_owner();
  p->wk.facing = 0;
  p->wk.frame_b2 = 2;
  pls11_set(p, 3);
  w = newest();
  frames(1);
  EXPECT_EQ(w->ss_char, 6000);
  p->wk.x_int = 10;
  p->wk.y_int = 5;
  frames(1);
  EXPECT_EQ(w->x_int, 35);
  EXPECT_EQ(w->y_int, 88);
  EXPECT_EQ(w->ss_char, 6001);
  p->hit_stop_still = 4;  // not a pause for this part
  p->wk.x_int = 40;
  frames(1);
  EXPECT_EQ(w->x_int, 65);
  EXPECT_EQ(w->ss_char, 6000);  // looped
  p->wk.frame_b2 = 0;
  p->wk.x_int = 90;
  frames(1);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->x_int, 65);
  frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
}

TEST(pls11, random_creators_markers_and_owner_states_never_trap_or_lose_a_work) {
  fresh_owner();
  static const frame8 a0[] = {{2, 0, 0, 0, 10, -1}, {1, hold, 0, 0, 11, -1}};
  put_anim(0, a0, 2);
  Hitck_init();
  HITCK_WORK* shell = Pull_hitck(nullptr, 0, pull_top);
  shell->wk.owner = port_addr(&player_work[1]);
  srand(174);
  bool kept = true;
  for (int32_t f = 0; f < 2000; f++) {
    for (int s = 0; s < 2; s++) {
      PLW& q = player_work[s];
      q.wk.phase = static_cast<uint8_t>(rand() % 3);
      for (int i = 0; i < 3; i++) q.wk.rtn[i] = static_cast<uint8_t>(rand() % 10);
      q.wk.frame_b3 = static_cast<uint8_t>(rand());
      q.wk.frame_b2 = static_cast<uint8_t>(rand() % 3);
      q.wk.frame_flags = static_cast<uint8_t>(rand() % 5 == 0 ? 0x80 : 0);
      q.wk.facing = static_cast<uint8_t>(rand() & 1);
      q.hit_stop_still = static_cast<uint8_t>(rand() % 6 == 0);
      q.super_freeze = static_cast<uint8_t>(rand() % 8 == 0);
      if (rand() % 60 == 0) q.wk.char_id = rand() % 3 == 0 ? 0x1f : 0x11;
      switch (rand() % 4) {
        case 0:
          pls11_set(&q, rand() % 3 == 0 ? rand() % 256 : rand() % 4);
          break;
        case 1:
          exp11_set(&q, rand() % 3, rand() % 400 - 200, rand() % 400 - 200);
          break;
        case 2:
          yami_polm11_set(shell);
          break;
        default:
          break;
      }
    }
    owner_frame[3] = static_cast<uint8_t>(rand());
    owner_frame[12] = static_cast<uint8_t>(rand() % anim_count);  // the fixture's table size
    run_lists();
    kept = kept && works_accounted() == 300;
  }
  EXPECT_TRUE(kept);
  unbind_models();
  Work_init();
  Hitck_init();
}
