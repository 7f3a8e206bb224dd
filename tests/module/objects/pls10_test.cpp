// Fighter 0x10's attached parts on hand-made owners: what each creator type makes, the layers as
// the sorted draw stacks show them, the three move-entry forms' copies and pauses, the body,
// back and front parts' lives, the scaled offsets, and the parts that the owner's animation
// frames place and tell what to play.
#include <stdlib.h>

#include "game/objects/pls10.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/objects/parts_fixture.h"

using namespace object_test;
using namespace parts_test;

namespace {

void stay_put(WORK*) {}

constexpr uint8_t hold = flag_hold, link = flag_link;

// Animations the parts play (cell numbers name the animation and frame). A frame with the link
// flag carries the end bit, so the body parts' animations hold a long frame instead.
void put_part_anims() {
  static const frame8 a7[] = {{50, 0, 0, 0, 170, -1}, {1, hold, 0, 0, 171, -1}};
  static const frame8 a5[] = {{1, 0, 0, 0, 500, -1}, {1, 0, 0, 0, 501, -1}, {1, hold, 0, 0, 502, -1}};
  static const frame8 a6[] = {{1, 0, 0, 0, 600, -1}, {1, hold, 0, 0, 601, -1}};
  static const frame8 a12[] = {{1, 0, 0, 0, 1200, -1}, {1, link, 0, 0, 1201, -1}};
  static const frame8 a15[] = {{1, 0, 0, 0, 1500, -1}, {1, link, 0, 0, 1501, -1}};
  static const frame8 a16[] = {{1, 0, 0, 0, 1600, -1}, {1, link, 0, 0, 1601, -1}};
  static const frame8 a18[] = {{1, 0, 0, 0, 1800, -1}, {1, link, 0, 0, 1801, -1}};
  static const frame8 a20[] = {{50, 0, 0, 0, 2000, -1}, {1, hold, 0, 0, 2001, -1}};
  static const frame8 a19[] = {{1, 0, 0, 0, 1900, -1}, {1, hold, 0, 0, 1901, -1}};
  static const frame8 a23[] = {{1, 0, 0, 0, 2300, -1}, {1, 0, 0, 0, 2301, -1}, {1, hold, 0, 0, 2302, -1}};
  put_anim(5, a5, 3);
  put_anim(7, a7, 2);
  put_anim(6, a6, 2);
  put_anim(12, a12, 2);
  put_anim(15, a15, 2);
  put_anim(16, a16, 2);
  put_anim(18, a18, 2);
  put_anim(19, a19, 2);
  put_anim(20, a20, 2);
  put_anim(23, a23, 3);
}

// Both players of character 0x10, player 1 in its super move at step `step`, its frame record
// marker 0 asking for animation 12.
PLW* fresh_owner(uint8_t step = 0) {
  PLW* p = fresh_owners(0x10);
  put_part_anims();
  point_at_owner_frame(12);
  owner_in(p, 0, 8, step, 0);
  return p;
}

}  // namespace

TEST(pls10, each_creator_type_makes_its_part_at_the_head_of_list_0) {
  struct type_case {
    int32_t type;
    void (*move)(WORK*);
    uint8_t kind, layer;
    int8_t stack;
  };
  const type_case types[] = {
      {1, pls10_fr_1_move, 12, 0, 0}, {2, pls10_fr_2_move, 15, 0, 0}, {3, pls10_bk_1_move, 16, 1, 0},
      {4, pls10_fr_3_move, 18, 0, 0}, {5, pls10_move, 20, 0, 0},      {6, pls10_fr_5_move, 12, 0, 0},
      {7, pls10_fr_6_move, 12, 0, 0}, {8, pls10_fr_7_move, 15, 0, 0}, {9, pls10_fr_8_move, 12, 2, 2},
  };
  for (const type_case& k : types) {
    CASE("type", k.type);
    PLW* p = fresh_owner();
    p->side_no = 1;
    p->wk.stack = 5;
    pls10_set(p, k.type);
    ASSERT_EQ(Work_chain_ctr[0], 1);
    WORK* w = newest();
    expect_made(w, p, port_slot_of(k.move), k.kind, k.layer);
    EXPECT_EQ(w->char_id, 0x10);
    EXPECT_EQ(w->stack, k.stack);
    EXPECT_EQ(w->shown, 0);
  }
  CASE(nullptr, 0);

  // Type 0: the front body part is made first, so the one behind it is the head and runs first.
  PLW* p = fresh_owner();
  pls10_set(p, 0);
  ASSERT_EQ(Work_chain_ctr[0], 2);
  WORK* behind = list0(0);
  WORK* front = list0(1);
  EXPECT_EQ(behind->kind[0], 8);
  EXPECT_EQ(behind->count143, 1);
  EXPECT_EQ(front->kind[0], 7);
  EXPECT_EQ(front->count143, 0);
  EXPECT_EQ(behind->move, port_slot_of(pls10_move));
  EXPECT_EQ(front->move, port_slot_of(pls10_move));

  // Types 10 and 255 make nothing; with one free work type 0 makes only the front part; with
  // none, nothing; a record that is not a player's is one hole.
  expect_creator_refusals(pls10_set, fresh_owner(), 10, 7, "pls10_set: owner is not a player record");
  unbind_models();
}

TEST(pls10, layers_put_parts_in_front_of_behind_or_apart_from_the_owner_on_the_draw_stacks) {
  PLW* p = fresh_owner();
  owner_in(p, 0, 7, 0, 0);
  p->wk.shown = 1;
  p->wk.stack = 3;
  p->wk.prio = 40;
  pls10_set(p, 0);
  WORK* behind = list0(0);
  WORK* front = list0(1);
  frames(1);
  EXPECT_EQ(behind->prio, 41);
  EXPECT_EQ(front->prio, 39);
  sorted_stacks();
  ASSERT_EQ(Trans_stk_ctr[3], 3);
  EXPECT_EQ(Trans_stk_ptr[3][0], port_addr(behind));
  EXPECT_EQ(Trans_stk_ptr[3][1], port_addr(p));
  EXPECT_EQ(Trans_stk_ptr[3][2], port_addr(front));

  // The layer rule follows the owner every frame, wrapping at 8 bits; layer 2 keeps its own
  // stack 2 and priority 0 whatever the owner's.
  pls10_set(p, 9);
  WORK* apart = newest();
  p->wk.stack = 4;
  p->wk.prio = 127;
  frames(1);
  EXPECT_EQ(behind->stack, 4);
  EXPECT_EQ(behind->prio, -128);
  EXPECT_EQ(front->prio, 126);
  EXPECT_EQ(apart->stack, 2);
  EXPECT_EQ(apart->prio, 0);
  sorted_stacks();
  EXPECT_EQ(Trans_stk_ctr[4], 3);
  EXPECT_EQ(Trans_stk_ptr[4][0], port_addr(p));
  EXPECT_EQ(Trans_stk_ptr[4][1], port_addr(front));
  EXPECT_EQ(Trans_stk_ptr[4][2], port_addr(behind));
  ASSERT_EQ(Trans_stk_ctr[2], 1);
  EXPECT_EQ(Trans_stk_ptr[2][0], port_addr(apart));

  // The rule alone, as named.
  WORK lone;
  memset(&lone, 0, sizeof lone);
  lone.owner = port_addr(p);
  lone.count143 = 1;
  pls10_prio_set(&lone);
  EXPECT_EQ(lone.stack, 4);
  EXPECT_EQ(lone.prio, -128);
  lone.count143 = 3;
  lone.stack = 6;
  lone.prio = 9;
  pls10_prio_set(&lone);
  EXPECT_TRUE(lone.stack == 6 && lone.prio == 9);
  unbind_models();
}

TEST(pls10, entry_forms_copy_the_owner_every_frame_and_pause_by_their_own_rules) {
  struct form_case {
    const char* label;
    int32_t type;
    uint8_t routine, mode;
    bool copies_display, stops_for_owner;
  };
  const form_case forms[] = {
      {"body part (A)", 5, 0, 7, true, true},
      {"front part (A)", 2, 0, 8, true, true},
      {"back part (C)", 3, 0, 8, false, true},
      {"win-pose part (B)", 6, 0, 0, true, false},
      {"intro part (B)", 7, 7, 0, true, false},
  };
  for (const form_case& k : forms) {
    CASE(k.label, 0);
    PLW* p = fresh_owner(k.type == 2 ? 4 : 0);
    owner_in(p, k.routine, k.mode, k.type == 2 ? 4 : 0, 0);
    owner_frame_says(p, 3, 15);
    pls10_set(p, k.type);
    WORK* w = newest();
    frames(1);
    uint32_t flags0 = w->disp_flags;
    float alpha0 = w->alpha;
    p->wk.scale_x = 1.25f;
    p->wk.scale_y = 0.75f;
    p->wk.scale_z = 3.0f;
    p->wk.disp_flags = 0x404;
    p->wk.alpha = 0.5f;
    p->wk.rgb[1] = 0.25f;
    p->wk.stack = 6;
    p->wk.prio = 20;
    for (int32_t pause = 0; pause < 3; pause++) {
      CASE(k.label, pause);
      p->hit_stop_still = pause == 1 ? 3 : 0;
      pl_opponent(p)->super_freeze = pause == 2 ? 1 : 0;
      uint32_t frame = w->frame;
      uint8_t timer = w->frame_timer;
      frames(1);
      EXPECT_TRUE(w->scale_x == 2.5f && w->scale_y == 1.5f && w->scale_z == 3.0f);
      EXPECT_TRUE(w->stack == 6 && w->prio == (k.type == 3 ? 21 : 19));
      if (k.copies_display) {
        EXPECT_TRUE(w->disp_flags == 0x404 && w->alpha == 0.5f && w->rgb[1] == 0.25f);
      } else {
        EXPECT_EQ(w->disp_flags, flags0);
        EXPECT_FALSE(w->alpha == 0.5f || w->rgb[1] == 0.25f);
        EXPECT_TRUE(w->alpha != alpha0 || pause != 0);  // the fade is its own
      }
      bool paused = pause == 2 || (pause == 1 && k.stops_for_owner);
      EXPECT_EQ(w->frame == frame && w->frame_timer == timer, paused);
      EXPECT_EQ(w->phase, 1);
    }
  }
  CASE(nullptr, 0);

  // A paused body part does not follow the owner's x either; a changed character id releases a
  // part at once, paused or not.
  PLW* p = fresh_owner();
  owner_in(p, 0, 7, 0, 0);
  pls10_set(p, 5);
  WORK* w = newest();
  frames(1);
  p->hit_stop_still = 1;
  p->wk.x_int = 33;
  frames(2);
  EXPECT_EQ(w->x_int, -60);
  p->hit_stop_still = 0;
  frames(1);
  EXPECT_EQ(w->x_int, 33);
  pl_opponent(p)->super_freeze = 1;
  p->wk.char_id = 0x11;
  frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(Work_free_ctr, 300);
  unbind_models();
}

TEST(pls10, body_parts_live_through_special_and_super_moves_and_their_animation) {
  PLW* p = fresh_owner();
  owner_in(p, 0, 7, 0, 0);
  p->wk.y_int = 50;
  pls10_set(p, 0);
  WORK* behind = list0(0);
  WORK* front = list0(1);
  frames(1);
  EXPECT_EQ(front->ss_char, 170);
  EXPECT_EQ(behind->ss_char, 180);
  EXPECT_EQ(front->y_int, 50);
  p->wk.rtn[1] = 8;  // from the special into a super
  p->wk.x_int = 5;
  p->wk.y_int = 90;
  frames(1);
  EXPECT_EQ(front->phase, 1);
  EXPECT_EQ(front->x_int, 5);
  EXPECT_EQ(front->y_int, 50);  // y stays where it started
  EXPECT_EQ(behind->ss_char, 181);  // kind 8 reached its hold: end bit set
  EXPECT_EQ(behind->shown, 1);
  frames(1);  // the end bit hides it
  EXPECT_EQ(behind->shown, 0);
  EXPECT_EQ(behind->phase, 2);
  frames(1);  // and the next frame erases it
  EXPECT_FALSE(work_linked(behind));
  EXPECT_EQ(Work_chain_ctr[0], 1);

  // Back to neutral (mode 0), or out of play: hidden that frame, erased on the next.
  for (int32_t leave = 0; leave < 2; leave++) {
    CASE("leave", leave);
    p = fresh_owner();
    owner_in(p, 0, 7, 0, 0);
    pls10_set(p, 5);
    WORK* w = newest();
    frames(2);
    if (leave == 0) p->wk.rtn[1] = 0;
    if (leave == 1) p->wk.phase = 2;
    frames(1);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(Work_chain_ctr[0], 1);
    frames(1);
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pls10, the_back_part_fades_in_under_the_console_float_rules) {
  PLW* p = fresh_owner(0);
  p->wk.disp_flags = 0x777;
  p->wk.alpha = 0.5f;
  pls10_set(p, 3);
  WORK* w = newest();
  frames(1);
  EXPECT_EQ(w->disp_flags, 0x20u);
  EXPECT_EQ(ps2_float_bits(w->alpha), 0u);
  EXPECT_EQ(w->ss_char, 1600);
  for (int32_t f = 1; f <= 100; f++) {
    p->wk.rtn[2] = static_cast<uint8_t>(f % 4);  // any step 0-3
    p->wk.x_int = static_cast<int16_t>(f);
    frames(1);
  }
  EXPECT_EQ(ps2_float_bits(w->alpha), 0x3F7FFFF1u);
  EXPECT_EQ(w->disp_flags, 0x20u);
  EXPECT_EQ(w->x_int, 100);
  frames(1);
  EXPECT_EQ(ps2_float_bits(w->alpha), 0x3F8147A6u);
  EXPECT_EQ(w->disp_flags, 0x20u);
  frames(1);
  EXPECT_EQ(w->disp_flags, 0u);
  EXPECT_TRUE(w->alpha == 1.0f);
  frames(1);
  // From then on it alternates between 1.0 and a little above, drawn opaque.
  EXPECT_EQ(ps2_float_bits(w->alpha), ps2_float_bits(ps2_float_add(1.0f, 0.01f)));
  frames(1);
  EXPECT_TRUE(w->alpha == 1.0f);
  EXPECT_EQ(w->disp_flags, 0u);
  EXPECT_EQ(w->shown, 1);

  // It ends when the owner leaves super steps 0-3.
  p->wk.rtn[2] = 4;
  frames(1);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->phase, 2);
  frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
}

TEST(pls10, scaled_offsets_truncate_toward_zero_and_keep_16_bits) {
  struct offset_case {
    int32_t k;
    float scale;
    int16_t want;
  };
  const offset_case offsets[] = {
      {12, 1.0625f, 12}, {-12, 1.0625f, -12}, {12, -1.0625f, -12}, {40, 1.0625f, 42},
      {30000, 1e30f, -1},  // saturates at 0x7FFFFFFF
      {-30000, 1e30f, 0},  // saturates at 0x80000000
      {7, 0.1f, 0},
  };
  for (const offset_case& k : offsets) {
    CASE("k", k.k);
    EXPECT_EQ(obj_scaled(k.k, k.scale), k.want);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pls10, super_front_parts_stand_by_scaled_offsets_and_follow_their_own_rules) {
  // pls10_fr_2: 12 across (by facing) and 40 up on its first frame, then the owner's x.
  struct fr2_case {
    uint8_t facing;
    float scale;
    int16_t x, y;
  };
  const fr2_case fr2[] = {{0, 1.0f, 88, 60}, {1, 1.0f, 112, 60}, {0, 1.0625f, 88, 62}};
  for (const fr2_case& k : fr2) {
    CASE("fr_2 facing", k.facing);
    PLW* p = fresh_owner(4);
    p->wk.facing = k.facing;
    p->wk.scale_x = p->wk.scale_y = k.scale;
    p->wk.x_int = 100;
    p->wk.y_int = 20;
    pls10_set(p, 2);
    WORK* w = newest();
    frames(1);
    EXPECT_EQ(w->x_int, k.x);
    EXPECT_EQ(w->y_int, k.y);
    EXPECT_EQ(w->facing, k.facing);
    p->wk.x_int = 150;
    p->wk.y_int = 0;
    frames(1);
    EXPECT_EQ(w->x_int, 150);
    EXPECT_EQ(w->y_int, k.y);
    EXPECT_EQ(w->ss_char, 1501);
    // Held: shown, neither animating nor following.
    sys_work()->intro_hold = 1;
    p->wk.x_int = 170;
    frames(3);
    EXPECT_EQ(w->x_int, 150);
    EXPECT_EQ(w->ss_char, 1501);
    EXPECT_EQ(w->shown, 1);
    sys_work()->intro_hold = 0;
    p->wk.rtn[2] = 5;
    frames(1);
    EXPECT_EQ(w->shown, 0);
    frames(1);
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);

  // pls10_fr_1: the owner's marker picks its entry; the height is the offset alone.
  PLW* p = fresh_owner(2);
  pls10_fr_1_pos_tbl[0] = 10;
  pls10_fr_1_pos_tbl[1] = 30;
  pls10_fr_1_pos_tbl[6] = -4;
  pls10_fr_1_pos_tbl[7] = 8;
  p->wk.facing = 1;
  p->wk.x_int = 100;
  p->wk.y_int = 77;
  pls10_set(p, 1);
  WORK* w = newest();
  frames(1);
  EXPECT_EQ(w->x_int, 90);
  EXPECT_EQ(w->y_int, 30);
  p->wk.facing = 0;
  p->wk.frame_b3 = 3;
  p->wk.y_int = -15;
  frames(1);
  EXPECT_EQ(w->x_int, 96);
  EXPECT_EQ(w->y_int, 8);
  // A marker past the table keeps the place and names table and index.
  p->wk.frame_b3 = 4;
  p->wk.x_int = 0;
  uint32_t before = flow_test::hole_calls("pls10_fr_1_pos_tbl[4]");
  frames(1);
  EXPECT_EQ(flow_test::hole_calls("pls10_fr_1_pos_tbl[4]"), before + 1);
  EXPECT_EQ(w->x_int, 96);
  EXPECT_EQ(w->y_int, 8);
  p->wk.rtn[2] = 4;
  frames(1);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->phase, 2);

  // pls10_fr_3: 56 across where the owner stood, then its closing animation 19 once the owner
  // leaves step 5 (on the first unpaused frame), hidden after it ends.
  p = fresh_owner(5);
  p->wk.facing = 1;
  p->wk.x_int = 10;
  p->wk.y_int = 4;
  pls10_set(p, 4);
  w = newest();
  frames(1);
  EXPECT_EQ(w->x_int, 66);
  EXPECT_EQ(w->y_int, 4);
  EXPECT_EQ(w->ss_char, 1800);
  p->wk.x_int = 200;
  frames(1);
  EXPECT_EQ(w->x_int, 66);
  EXPECT_EQ(w->ss_char, 1801);
  p->hit_stop_still = 1;
  p->wk.rtn[2] = 6;
  frames(2);
  EXPECT_EQ(w->ss_char, 1801);
  EXPECT_EQ(w->rtn[0], 0);
  p->hit_stop_still = 0;
  frames(1);
  EXPECT_EQ(w->rtn[0], 1);
  EXPECT_EQ(w->ss_char, 1900);
  EXPECT_EQ(w->shown, 1);
  frames(1);
  EXPECT_EQ(w->ss_char, 1901);  // the hold: end bit
  EXPECT_EQ(w->shown, 1);
  frames(1);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->rtn[0], 0);
  EXPECT_EQ(w->phase, 2);
  frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
}

TEST(pls10, frame_driven_parts_take_place_and_animation_from_the_owners_frames) {
  // Byte 12 = 5, 5, 6: animation 5 starts, steps once, then 6 starts.
  PLW* p = fresh_owner();
  owner_in(p, 0, 0, 0, 0);
  pls10_fr_5_pos_tbl[2 * 2] = 20;
  pls10_fr_5_pos_tbl[2 * 2 + 1] = 44;
  p->wk.facing = 0;
  p->wk.x_int = -60;
  p->wk.y_int = 100;
  owner_frame_says(p, 2, 5);
  pls10_set(p, 6);
  WORK* w = newest();
  frames(1);
  EXPECT_EQ(w->ss_char, 500);
  EXPECT_EQ(w->kind[2], 5);
  EXPECT_EQ(w->x_int, -40);
  EXPECT_EQ(w->y_int, 44);
  frames(1);
  EXPECT_EQ(w->ss_char, 501);
  owner_frame_says(p, 2, 6);
  frames(1);
  EXPECT_EQ(w->ss_char, 600);
  EXPECT_EQ(w->kind[2], 6);

  // The win pose's part plays animation 23 to its end when the marker reaches 0x80 and is
  // erased in the frame the end bit is set; in an intro the same, hidden.
  const uint8_t routines[] = {0, 7};
  for (uint8_t routine : routines) {
    CASE("routine", routine);
    p = fresh_owner();
    owner_in(p, routine, 0, 0, 0);
    owner_frame_says(p, 1, 12);
    pls10_set(p, 6);
    w = newest();
    frames(2);
    owner_frame_says(p, 0x80, 12);
    frames(1);
    EXPECT_EQ(w->ss_char, 2300);
    EXPECT_EQ(w->shown, routine == 7 ? 0 : 1);
    frames(1);
    EXPECT_EQ(w->ss_char, 2301);
    EXPECT_EQ(Work_chain_ctr[0], 1);
    frames(1);  // 2302 holds: the end bit, and the part is gone
    EXPECT_EQ(w->ss_char, 2302);
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);

  // pls10_fr_8: a marked frame hides it without a step; it comes back restarted unless byte 12
  // is 0; it ends with its own animation.
  p = fresh_owner();
  owner_in(p, 0, 0, 0, 0);
  p->wk.stack = 5;
  p->wk.prio = 30;
  owner_frame_says(p, 1, 6);
  pls10_set(p, 9);
  w = newest();
  frames(1);
  EXPECT_EQ(w->ss_char, 600);
  owner_frame_says(p, 0x81, 6);
  frames(2);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->kind[2], 0);
  EXPECT_EQ(w->ss_char, 600);
  owner_frame_says(p, 1, 6);
  frames(1);
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->ss_char, 600);  // restarted
  frames(1);
  EXPECT_EQ(w->ss_char, 601);  // the hold: end bit
  frames(1);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->phase, 2);
  frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);

  // A marker past the 28 entries keeps the place for that frame and names table and index;
  // the first frame of a part is shown even when the owner's frame hides it.
  p = fresh_owner();
  owner_in(p, 0, 0, 0, 0);
  owner_frame_says(p, 0x90, 12);
  pls10_set(p, 6);
  w = newest();
  frames(1);
  EXPECT_EQ(w->shown, 1);
  owner_frame_says(p, 2, 12);
  frames(1);
  int16_t x = w->x_int;
  owner_frame_says(p, 28, 12);
  p->wk.x_int = 300;
  uint32_t before = flow_test::hole_calls("pls10_fr_5_pos_tbl[28]");
  frames(1);
  EXPECT_EQ(flow_test::hole_calls("pls10_fr_5_pos_tbl[28]"), before + 1);
  EXPECT_EQ(w->x_int, x);
  EXPECT_EQ(w->shown, 1);
  unbind_models();
}

TEST(pls10, the_intro_part_hands_over_to_its_follower_on_marker_0) {
  PLW* p = fresh_owner();
  owner_in(p, 7, 0, 0, 0);
  p->wk.facing = 1;
  p->wk.x_int = 0;
  p->wk.y_int = 10;
  owner_frame_says(p, 2, 0);
  pls10_set(p, 7);
  WORK* w = newest();
  frames(1);
  EXPECT_EQ(w->x_int, 33);
  EXPECT_EQ(w->y_int, 106);
  EXPECT_EQ(w->ss_char, 1200);
  sys_work()->intro_hold = 1;
  frames(2);
  EXPECT_EQ(w->ss_char, 1200);
  EXPECT_EQ(w->shown, 1);
  // Marker 0 while held: it still hands over.
  owner_frame_says(p, 0, 0);
  frames(1);
  EXPECT_EQ(w->shown, 0);
  ASSERT_EQ(Work_chain_ctr[0], 2);
  WORK* f = newest();
  EXPECT_EQ(f->move, port_slot_of(pls10_fr_7_move));
  EXPECT_EQ(f->kind[0], 15);
  EXPECT_EQ(f->count143, 0);
  EXPECT_EQ(f->phase, 0);  // starts on the next frame
  p->wk.x_int = 50;
  frames(1);
  EXPECT_FALSE(work_linked(w));
  EXPECT_EQ(f->x_int, 62);
  EXPECT_EQ(f->y_int, 50);
  EXPECT_EQ(f->ss_char, 1500);
  frames(1);
  EXPECT_EQ(f->ss_char, 1500);  // held
  sys_work()->intro_hold = 0;
  frames(1);
  EXPECT_EQ(f->ss_char, 1501);
  EXPECT_EQ(f->x_int, 62);  // stays where it started
  p->wk.rtn[0] = 0;
  frames(1);
  EXPECT_EQ(f->shown, 0);
  frames(1);
  EXPECT_EQ(Work_chain_ctr[0], 0);

  // Marker 0 on the first run frame: it ends at once; with no free work no follower comes.
  for (int32_t pool = 0; pool < 2; pool++) {
    CASE("empty pool", pool);
    p = fresh_owner();
    owner_in(p, 7, 0, 0, 0);
    owner_frame_says(p, 0, 0);
    pls10_set(p, 7);
    w = newest();
    if (pool == 1) {
      // The fillers must have a routine: a work with none is let go by its list's run.
      while (WORK* filler = Pull_work(nullptr, 3, pull_end)) filler->move = port_slot_of(stay_put);
    }
    frames(2);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->phase, 2);
    EXPECT_EQ(Work_chain_ctr[0], pool == 1 ? 1 : 2);
  }
  CASE(nullptr, 0);

  // Leaving the intro routine ends it without a follower.
  p = fresh_owner();
  owner_in(p, 7, 0, 0, 0);
  owner_frame_says(p, 3, 0);
  pls10_set(p, 7);
  w = newest();
  frames(1);
  p->wk.rtn[0] = 0;
  frames(1);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(Work_chain_ctr[0], 1);
  unbind_models();
}

TEST(pls10, random_types_markers_and_owner_states_never_trap_or_lose_a_work) {
  fresh_owner();
  srand(173);
  bool kept = true;
  for (int32_t f = 0; f < 2000; f++) {
    for (int s = 0; s < 2; s++) {
      PLW& q = player_work[s];
      q.wk.phase = static_cast<uint8_t>(rand() % 3);
      for (int i = 0; i < 3; i++) q.wk.rtn[i] = static_cast<uint8_t>(rand() % 10);
      q.wk.frame_b3 = static_cast<uint8_t>(rand());
      q.wk.facing = static_cast<uint8_t>(rand() & 1);
      q.wk.prio = static_cast<int8_t>(rand());
      q.hit_stop_still = static_cast<uint8_t>(rand() % 6 == 0);
      q.super_freeze = static_cast<uint8_t>(rand() % 8 == 0);
      if (rand() % 60 == 0) q.wk.char_id = rand() % 3 == 0 ? 0x11 : 0x10;
      if (rand() % 2 == 0) pls10_set(&q, rand() % 3 == 0 ? rand() % 256 : rand() % 10);
    }
    owner_frame[3] = static_cast<uint8_t>(rand());
    owner_frame[12] = static_cast<uint8_t>(rand() % anim_count);  // the fixture's table size
    sys_work()->intro_hold = static_cast<uint8_t>(rand() % 4 == 0);
    run_lists();
    kept = kept && works_accounted() == 300;
  }
  EXPECT_TRUE(kept);
  unbind_models();
  Work_init();
}
