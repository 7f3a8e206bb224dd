// Fighter 0x1b's attached object on hand-made owners: what each creator kind makes (the drawn
// kind, the pair, the companion's linked works), the move entries' copies, scales and pauses,
// the mirrored placement, the bound cells' lives, the win pose's flight, the lightning its
// owner's frames place, hide and end, and random owners and frame codes.
#include <stdlib.h>

#include "game/objects/pls1b.h"
#include "tests/module/objects/object_fixture.h"

using namespace object_test;

namespace {

constexpr uint8_t hold = flag_hold, link = flag_link;

// The owner's current 20-byte frame record: byte 12 the lightning's code.
alignas(4) uint8_t owner_frame[20];

// Animations of the cells (cell numbers name the animation and frame).
void put_cell_anims() {
  static const frame8 longer[] = {{50, 0, 0, 0, 1100, -1}, {50, 0, 0, 0, 1101, -1}, {1, hold, 0, 0, 1102, -1}};
  static const frame8 a2[] = {{2, 0, 0, 0, 200, -1}, {2, 0, 0, 0, 201, -1}, {1, hold, 0, 0, 202, -1}};
  static const frame8 a3[] = {{1, 0, 0, 0, 300, -1}, {1, hold, 0, 0, 301, -1}};
  static const frame8 a10[] = {{1, 0, 0, 0, 1000, -1}, {1, 0, 0, 0, 1001, -1}, {1, link, 0, 0, 1002, -1}};
  static const frame8 a54[] = {{1, 0, 0, 0, 5400, -1}, {1, 0, 0, 0, 5401, -1}, {1, 0, 0, 0, 5402, -1},
                               {1, link, 0, 0, 5403, -1}};
  const uint32_t long_ones[] = {1, 9, 11, 12, 13, 14, 15, 20, 56};
  for (uint32_t n : long_ones) put_anim(n, longer, 3);
  put_anim(2, a2, 3);
  put_anim(3, a3, 2);
  put_anim(10, a10, 3);
  put_anim(54, a54, 4);
  put_anim(55, a54, 4);
}

// Both players, player 1 of character 0x1b in special move 7 of animation group 2 (animation 5)
// at x -60 facing 0, player 2 at x 60; scales 2.0 wide and 1.5 high; the cells' offsets row k
// (10 + 2 k, 20 + 3 k) and the lightning's row r (4 + r, 100 + 10 r).
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x1b);
  put_cell_anims();
  for (uint32_t k = 0; k < 12; k++) {
    pls1b_pos_tbl[2 * k] = static_cast<int16_t>(10 + 2 * k);
    pls1b_pos_tbl[2 * k + 1] = static_cast<int16_t>(20 + 3 * k);
  }
  for (uint32_t r = 0; r < 26; r++) {
    sobvel_pos_tbl[2 * r] = static_cast<int16_t>(4 + r);
    sobvel_pos_tbl[2 * r + 1] = static_cast<int16_t>(100 + 10 * r);
  }
  memset(owner_frame, 0, sizeof owner_frame);
  p->wk.frame = port_addr(owner_frame);
  p->wk.scale_x = 2.0f;
  p->wk.scale_y = 1.5f;
  owner_in(p, 0, 7, 0, 0);
  p->anim_group = 2;
  p->anim_no = 5;
  sys_work()->ko_hold = 0;
  return p;
}

void frames(int32_t n) {
  for (int32_t i = 0; i < n; i++) run_lists();
}

WORK* list0(int32_t i) {
  WORK* w = newest();
  while (w != nullptr && i-- > 0) w = w->next ? work_at(w->next) : nullptr;
  return w;
}

WORK* list1_head() { return Work_chain_top[1] ? work_at(Work_chain_top[1]) : nullptr; }

void leave_free(int32_t n) {
  while (Work_free_ctr > n) Pull_work(nullptr, 3, pull_end);
}

}  // namespace

TEST(pls1b, each_kind_makes_its_works_with_their_entry_and_kind_bytes) {
  struct kind_case {
    int32_t a;
    void (*move)(WORK*);
    uint8_t kind, sub;
  };
  const kind_case kinds[] = {
      {0, pls1b_move3, 10, 0}, {1, pls1b_move, 11, 1},  {4, pls1b_move4, 1, 5},   {5, pls1b_move5, 9, 10},
      {6, pls1b_move2, 2, 6},  {8, pls1b_move8, 3, 9},  {9, pls1b_move9, 54, 0},  {10, pls1b_move9, 54, 3},
      {11, pls1b_move9, 55, 6}, {12, pls1b_move9, 55, 6}, {13, pls1b_movea, 56, 6},
  };
  for (const kind_case& k : kinds) {
    CASE("kind", k.a);
    PLW* p = fresh_owner();
    p->side_no = 1;
    pls1b_set(p, k.a);
    ASSERT_EQ(Work_chain_ctr[0], 1);
    WORK* w = newest();
    EXPECT_EQ(w->live, 1);
    EXPECT_EQ(w->owner, port_addr(p));
    EXPECT_EQ(w->move, port_slot_of(k.move));
    EXPECT_EQ(w->char_id, 0x1b);
    EXPECT_EQ(w->side, 1);
    EXPECT_EQ(w->wide_flag, 0);
    EXPECT_EQ(w->kind[0], k.kind);
    EXPECT_EQ(w->kind[1], k.sub);
  }
  CASE(nullptr, 0);

  // Kind 2: the dash's end, then its wide second cell at the head; with one free work only the
  // first. Arguments past 13 make nothing.
  PLW* p = fresh_owner();
  pls1b_set(p, 2);
  ASSERT_EQ(Work_chain_ctr[0], 2);
  EXPECT_EQ(list0(0)->kind[0], 12);
  EXPECT_EQ(list0(0)->kind[1], 2);
  EXPECT_EQ(list0(1)->kind[0], 20);
  EXPECT_EQ(list0(1)->kind[1], 7);
  EXPECT_EQ(list0(0)->move, port_slot_of(pls1b_move));
  p = fresh_owner();
  leave_free(1);
  pls1b_set(p, 2);
  ASSERT_EQ(Work_chain_ctr[0], 1);
  EXPECT_EQ(newest()->kind[0], 20);
  EXPECT_EQ(newest()->kind[1], 7);
  p = fresh_owner();
  const int32_t past[] = {14, 200, 255, 256 + 14};
  for (int32_t a : past) pls1b_set(p, a);
  EXPECT_EQ(works_accounted(), 300);
  EXPECT_EQ(Work_free_ctr, 300);

  // A record that is not a player's is one hole.
  static PLW stray;
  memset(&stray, 0, sizeof stray);
  const char* hole = "pls1b_set: owner is not a player record";
  uint32_t before = flow_test::hole_calls(hole);
  pls1b_set(&stray, 6);
  EXPECT_EQ(flow_test::hole_calls(hole), before + 1);
  EXPECT_EQ(Work_free_ctr, 300);
  unbind_models();
}

TEST(pls1b, kind_3_draws_its_kind_before_taking_a_work_even_from_an_empty_pool) {
  // From the generator's start the draws are 200, 217, 14: kinds 13, 14, 15.
  PLW* p = fresh_owner();
  RndInit();
  const uint8_t drawn[] = {13, 14, 15};
  for (uint8_t kind : drawn) {
    CASE("kind", kind);
    pls1b_set(p, 3);
    EXPECT_EQ(newest()->kind[0], kind);
    EXPECT_EQ(newest()->kind[1], 4);
    EXPECT_EQ(newest()->move, port_slot_of(pls1b_move2));
  }
  CASE(nullptr, 0);
  EXPECT_EQ(Work_chain_ctr[0], 3);

  // The first call finds no work but still uses draw 200: the second makes kind 14.
  p = fresh_owner();
  RndInit();
  leave_free(0);
  pls1b_set(p, 3);
  Work_init();
  pls1b_set(p, 3);
  ASSERT_EQ(Work_chain_ctr[0], 1);
  EXPECT_EQ(newest()->kind[0], 14);
  unbind_models();
}

TEST(pls1b, the_companion_is_a_shadow_and_a_figure_on_list_1_that_know_each_other) {
  PLW* p = fresh_owner();
  p->wk.stack = 3;
  pls1b_set(p, 7);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  ASSERT_EQ(Work_chain_ctr[1], 2);
  WORK* figure = list1_head();
  WORK* shadow = work_at(figure->next);
  EXPECT_EQ(figure->move, port_slot_of(pls1b_move7));
  EXPECT_EQ(shadow->move, port_slot_of(pls1b_move6));
  EXPECT_EQ(figure->target, port_addr(shadow));
  EXPECT_EQ(shadow->target, port_addr(figure));
  WORK* both[] = {figure, shadow};
  for (WORK* w : both) {
    EXPECT_EQ(w->kind[0], 21);
    EXPECT_EQ(w->kind[1], 8);
    EXPECT_EQ(w->prio, 1);
    EXPECT_EQ(w->stack, 3);
  }

  // One free work: the shadow alone, knowing no figure; none: nothing.
  p = fresh_owner();
  leave_free(1);
  pls1b_set(p, 7);
  ASSERT_EQ(Work_chain_ctr[1], 1);
  EXPECT_EQ(list1_head()->move, port_slot_of(pls1b_move6));
  EXPECT_EQ(list1_head()->target, 0u);
  pls1b_set(p, 7);
  EXPECT_EQ(Work_chain_ctr[1], 1);
  unbind_models();
  Work_init();
}

TEST(pls1b, move_entries_copy_the_owners_display_and_pause_by_their_own_rules) {
  // The cells: the owner's stack and scale block, alpha but not the colour words, flags with
  // 0x20, priority -1 (kinds 5, 8 and the lightning keep their own), kind 13 on stack 2.
  struct entry_case {
    int32_t a;
    int8_t stack, prio;
  };
  const entry_case entries[] = {{1, 4, -1}, {3, 4, -1}, {0, 4, -1}, {4, 4, -1}, {5, 4, -1},
                                {8, 4, -20}, {10, 4, -1}, {13, 2, -1}};
  for (const entry_case& e : entries) {
    CASE("kind", e.a);
    PLW* p = fresh_owner();
    owner_frame[12] = 1;
    pls1b_set(p, e.a);
    WORK* w = newest();
    p->wk.stack = 4;
    p->wk.prio = 30;
    p->wk.disp_flags = 0x101;
    p->wk.scale_z = 3.0f;
    p->wk.alpha = 0.5f;
    p->wk.rgb[0] = 0.25f;
    frames(2);
    EXPECT_EQ(w->stack, e.stack);
    EXPECT_EQ(w->prio, e.prio);
    EXPECT_EQ(w->disp_flags, 0x121u);
    EXPECT_EQ(w->scale_x, 2.0f);
    EXPECT_EQ(w->scale_y, 1.5f);
    EXPECT_EQ(w->scale_z, 3.0f);
    EXPECT_EQ(w->alpha, 0.5f);
    EXPECT_EQ(w->rgb[0], 0.0f);
  }
  CASE(nullptr, 0);

  // Kind 2's second cell is drawn 1.375 times as wide and 0.75 times as high; the first at the
  // owner's scale.
  PLW* p = fresh_owner();
  pls1b_set(p, 2);
  frames(1);
  EXPECT_EQ(list0(0)->scale_x, 2.75f);
  EXPECT_EQ(list0(0)->scale_y, 1.125f);
  EXPECT_EQ(list0(1)->scale_x, 2.0f);
  EXPECT_EQ(list0(1)->scale_y, 1.5f);

  // The opponent's hit-stop stands every cell still; the owner's hit-stop counter only kinds 3
  // and 6. Kind 1 animates on.
  const int32_t standing[] = {1, 3, 6};
  for (int32_t a : standing) {
    CASE("kind", a);
    p = fresh_owner();
    pls1b_set(p, a);
    WORK* w = newest();
    frames(1);
    uint8_t timer = w->frame_timer;
    p->hit_stop_still = 1;
    frames(4);
    EXPECT_EQ(w->frame_timer == timer, a != 1);
    p->hit_stop_still = 0;
    player_work[1].super_freeze = 1;
    timer = w->frame_timer;
    frames(4);
    EXPECT_EQ(w->frame_timer, timer);
    EXPECT_EQ(w->phase, 1);
  }
  CASE(nullptr, 0);

  // A changed owner character releases a cell at once.
  p = fresh_owner();
  pls1b_set(p, 6);
  frames(1);
  p->wk.char_id = 0x1a;
  frames(1);
  EXPECT_EQ(Work_free_ctr, 300);
  unbind_models();
}

TEST(pls1b, cells_stand_by_the_owners_scaled_offset_mirrored_when_it_faces_the_other_way) {
  // Offsets row k are (10 + 2 k, 20 + 3 k) at scale 2.0 x 1.5, from the owner at (-60, 0).
  struct place_case {
    int32_t a;
    uint8_t row;
  };
  const place_case places[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 5}, {5, 10}, {6, 6}, {8, 9}, {13, 6}};
  for (uint8_t facing = 0; facing < 2; facing++) {
    for (const place_case& c : places) {
      CASE(facing ? "kind, facing set" : "kind", c.a);
      PLW* p = fresh_owner();
      p->wk.facing = facing;
      p->wk.y_int = 7;
      pls1b_set(p, c.a);
      WORK* w = newest();
      frames(1);
      int32_t dx = 2 * (10 + 2 * c.row);
      int32_t dy = (3 * (20 + 3 * c.row)) / 2;  // 1.5 x, truncated
      EXPECT_EQ(w->x_int, facing ? -60 - dx : -60 + dx);
      EXPECT_EQ(w->y_int, 7 + dy);
      EXPECT_EQ(w->facing, facing);
      EXPECT_EQ(w->shown, 1);
      EXPECT_EQ(w->phase, 1);
    }
  }
  CASE(nullptr, 0);

  // A row past the table keeps the owner's place and is one hole.
  PLW* p = fresh_owner();
  pls1b_set(p, 6);
  WORK* w = newest();
  frames(1);
  w->kind[1] = 12;
  uint32_t before = flow_test::hole_calls("pls1b_pos_tbl[12]");
  pls1b_pos_set(w);
  EXPECT_EQ(flow_test::hole_calls("pls1b_pos_tbl[12]"), before + 1);
  unbind_models();
}

TEST(pls1b, bound_cells_live_by_the_owners_move_animation_catch_or_their_own_end) {
  // Kind 1 follows the owner while it stays in the animation it started with.
  PLW* p = fresh_owner();
  pls1b_set(p, 1);
  WORK* w = newest();
  frames(1);
  EXPECT_EQ(w->timer0, 5);
  p->wk.x_int = -40;
  frames(1);
  EXPECT_EQ(w->x_int, -40 + 24);
  EXPECT_EQ(w->shown, 1);
  p->anim_no = 6;
  frames(1);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->phase, 2);
  frames(1);
  EXPECT_EQ(Work_free_ctr, 300);
  // ... and ends as well in another animation group, out of the move, or at its end bit.
  for (int32_t cause = 0; cause < 3; cause++) {
    CASE("cause", cause);
    p = fresh_owner();
    pls1b_set(p, 1);
    w = newest();
    frames(2);
    ASSERT_EQ(w->shown, 1);
    if (cause == 0) p->anim_group = 3;
    if (cause == 1) p->wk.rtn[1] = 5;
    if (cause == 2) w->frame_flags = 0x80;
    frames(1);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->phase, 2);
  }
  CASE(nullptr, 0);

  // Kind 6 keeps its start place and lives until its animation's end bit.
  p = fresh_owner();
  pls1b_set(p, 6);
  w = newest();
  frames(1);
  int16_t x0 = w->x_int;
  p->wk.x_int = 100;
  int32_t lived = 0;
  while (w->phase == 1 && lived < 20) {
    EXPECT_EQ(w->x_int, x0);
    frames(1);
    lived++;
  }
  EXPECT_EQ(lived, 5);  // four steps to the held frame, then its end bit ends it
  EXPECT_EQ(w->shown, 0);
  // ... or when the owner leaves its special or super move.
  p = fresh_owner();
  owner_in(p, 0, 8, 3, 0);
  pls1b_set(p, 6);
  w = newest();
  frames(2);
  EXPECT_EQ(w->shown, 1);
  p->wk.rtn[0] = 1;
  frames(1);
  EXPECT_EQ(w->shown, 0);

  // Kind 13 takes the opponent's x every frame, also on the frame it ends, and keeps its y.
  p = fresh_owner();
  p->move_priority = 1;
  pls1b_set(p, 13);
  w = newest();
  frames(1);
  int16_t y0 = w->y_int;
  player_work[1].wk.x_int = 33;
  p->wk.y_int = 50;
  frames(1);
  EXPECT_EQ(w->x_int, 33);
  EXPECT_EQ(w->y_int, y0);
  EXPECT_EQ(w->shown, 1);
  p->move_priority = 0;
  player_work[1].wk.x_int = 44;
  frames(1);
  EXPECT_EQ(w->x_int, 44);
  EXPECT_EQ(w->y_int, y0);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->phase, 2);

  // Kind 0 animates in step 0 while the owner's frame byte 2 is 0, then in step 1 until it is 0
  // again, and goes to its end unhidden.
  p = fresh_owner();
  pls1b_set(p, 0);
  w = newest();
  frames(4);
  EXPECT_EQ(w->rtn[0], 0);
  EXPECT_EQ(w->ss_char, 1000);  // its loop: 1000, 1001, 1002, 1000
  p->wk.frame_b2 = 3;
  frames(2);
  EXPECT_EQ(w->rtn[0], 1);
  EXPECT_EQ(w->phase, 1);
  p->wk.frame_b2 = 0;
  frames(1);
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(w->shown, 1);
  frames(1);
  EXPECT_EQ(Work_free_ctr, 300);

  // Kind 8 ends at its end bit but still follows the owner on that frame.
  p = fresh_owner();
  pls1b_set(p, 8);
  w = newest();
  EXPECT_EQ(w->move, port_slot_of(pls1b_move8));
  frames(2);
  EXPECT_EQ(w->phase, 1);
  p->wk.x_int = 10;
  frames(1);
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->x_int, 10 + 2 * (10 + 2 * 9));

  // The end clears +132 before the work goes back to the pool.
  p = fresh_owner();
  pls1b_set(p, 6);
  w = newest();
  frames(1);
  uint32_t marked = 0xDEADBEEF;
  memcpy(&w->angle[2], &marked, 4);
  p->wk.rtn[1] = 0;
  frames(2);
  uint32_t cleared;
  memcpy(&cleared, &w->angle[2], 4);
  EXPECT_EQ(cleared, 0u);
  EXPECT_EQ(Work_free_ctr, 300);
  unbind_models();
}

TEST(pls1b, the_win_pose_cell_flies_beside_the_owner_in_20_frames) {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("facing", facing);
    PLW* p = fresh_owner();
    p->wk.facing = facing;
    p->wk.x = 0x123456;
    p->wk.y = -0x4321;
    pls1b_set(p, 4);
    WORK* w = newest();
    frames(1);
    EXPECT_EQ(w->trans_no, 5);
    EXPECT_EQ(w->timer1, 20);
    EXPECT_EQ(w->accel_x, 0);
    EXPECT_EQ(w->accel_y, 0);
    int32_t tx = p->wk.x + (facing ? -0x130000 : 0x130000), ty = p->wk.y + 0x860000;
    // Away from the owner's new place too: the target is fixed at the start.
    p->wk.x += 0x500000;
    frames(19);
    EXPECT_EQ(w->shown, 1);
    frames(1);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->phase, 2);
    EXPECT_TRUE(abs(w->x - tx) < 0x10000);
    EXPECT_TRUE(abs(w->y - ty) < 0x10000);
  }
  CASE(nullptr, 0);

  // The entry-slot-1 start turns the cell about and faces it the other way.
  PLW* p = fresh_owner();
  p->wk.facing = 1;
  pls1b_set(p, 1);
  WORK* w = newest();
  w->move = port_slot_of(pls1b_move1);
  frames(1);
  EXPECT_EQ(w->roll, 180);
  EXPECT_EQ(w->facing, 0);
  unbind_models();
}

TEST(pls1b, the_lightning_is_placed_hidden_or_ended_by_the_owners_frame_code) {
  // Kind 10 on code 1 uses row 3: (7, 130) at 2.0 x 1.5 from the owner at (-60, 0).
  PLW* p = fresh_owner();
  owner_frame[12] = 1;
  pls1b_set(p, 10);
  WORK* w = newest();
  frames(1);
  EXPECT_EQ(w->x_int, -60 + 14);
  EXPECT_EQ(w->y_int, 195);
  EXPECT_EQ(w->prio, -1);
  EXPECT_EQ(w->shown, 1);
  // Kinds 11 and 12 from row 6, kind 9 from row 0; code 3 two rows on; mirrored when facing.
  struct code_case {
    int32_t a;
    uint8_t code, facing;
    int16_t x;
  };
  const code_case codes[] = {{9, 1, 0, -60 + 8}, {11, 1, 0, -60 + 20}, {12, 3, 1, -60 - 24}, {10, 3, 0, -60 + 18}};
  for (const code_case& c : codes) {
    CASE("kind", c.a);
    p = fresh_owner();
    p->wk.facing = c.facing;
    owner_frame[12] = c.code;
    pls1b_set(p, c.a);
    w = newest();
    frames(2);
    EXPECT_EQ(w->x_int, c.x);
  }
  CASE(nullptr, 0);

  // Code 0 hides it where it was, its animation still stepping; any other code shows it again.
  p = fresh_owner();
  owner_frame[12] = 1;
  pls1b_set(p, 10);
  w = newest();
  frames(1);
  int16_t cell = w->ss_char;
  owner_frame[12] = 0;
  p->wk.x_int = 0;
  frames(1);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->x_int, -60 + 14);
  EXPECT_EQ(w->ss_char, cell + 1);
  EXPECT_EQ(w->phase, 1);
  owner_frame[12] = 2;
  frames(1);
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->x_int, 16);  // row 4 from x 0
  // Code 255 ends it: the end runs on the next frame.
  owner_frame[12] = 255;
  frames(1);
  EXPECT_EQ(w->phase, 2);
  frames(1);
  EXPECT_EQ(Work_free_ctr, 300);

  // It ends hidden when the owner leaves modes 7 and 8, whatever its initialised byte.
  p = fresh_owner();
  owner_frame[12] = 1;
  owner_in(p, 0, 8, 2, 0);
  pls1b_set(p, 11);
  w = newest();
  p->wk.phase = 0;
  frames(2);
  EXPECT_EQ(w->shown, 1);
  p->wk.rtn[1] = 3;
  frames(1);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->phase, 2);

  // A code past the table's 26 rows keeps its place and is one hole; a frame record outside
  // module memory too.
  p = fresh_owner();
  owner_frame[12] = 1;
  pls1b_set(p, 11);
  w = newest();
  frames(1);
  owner_frame[12] = 21;  // row 26
  p->wk.x_int = 0;
  uint32_t before = flow_test::hole_calls("sobvel_pos_tbl[26]");
  frames(1);
  EXPECT_EQ(flow_test::hole_calls("sobvel_pos_tbl[26]"), before + 1);
  EXPECT_EQ(w->x_int, -60 + 20);
  EXPECT_EQ(w->shown, 1);
  owner_frame[12] = 20;  // row 25, the last
  frames(1);
  EXPECT_EQ(w->x_int, 2 * 29);
  p->wk.frame = 0xFFFFFFF0u;
  const char* outside = "sobvel_pos: owner's animation frame outside module memory";
  before = flow_test::hole_calls(outside);
  frames(1);
  EXPECT_EQ(flow_test::hole_calls(outside), before + 1);
  EXPECT_EQ(w->x_int, 2 * 29);
  unbind_models();
}

TEST(pls1b, random_kinds_owner_states_and_frame_codes_never_trap_or_lose_a_work) {
  fresh_owner();
  for (uint32_t i = 0; i < 64; i++) {
    lupeth_tbl__393[i] = static_cast<uint8_t>(23 + i % 20);
    s_lupeth_tbl__399[i] = static_cast<uint8_t>(30 + i % 20);
  }
  for (uint32_t t = 0; t < 32; t++) lupeth_pos_tbl__496[t] = static_cast<int16_t>(t * 7 - 90);
  for (uint32_t i = 0; i < 4; i++) pls1b_mov7_01_tbl__343[i] = static_cast<int16_t>(1 + 3 * i);
  for (int s = 0; s < 2; s++) player_work[s].wk.frame = port_addr(owner_frame);
  srand(175);
  bool kept = true;
  for (int32_t f = 0; f < 2000; f++) {
    for (int s = 0; s < 2; s++) {
      PLW& q = player_work[s];
      q.wk.phase = static_cast<uint8_t>(rand() % 3);
      for (int i = 0; i < 3; i++) q.wk.rtn[i] = static_cast<uint8_t>(rand() % 10);
      q.wk.frame_b2 = static_cast<uint8_t>(rand() % 3);
      q.wk.facing = static_cast<uint8_t>(rand() & 1);
      q.wk.x = static_cast<int32_t>(static_cast<uint32_t>(rand()) * 977u);
      q.anim_group = static_cast<int16_t>(rand() % 4);
      q.anim_no = static_cast<uint32_t>(rand() % 3);
      q.move_priority = static_cast<int8_t>(rand() % 3 - 1);
      q.hit_stop_still = static_cast<uint8_t>(rand() % 6 == 0);
      q.super_freeze = static_cast<uint8_t>(rand() % 8 == 0);
      if (rand() % 40 == 0) q.wk.char_id = rand() % 2 == 0 ? 0x10 : 0x1b;
      if (rand() % 2 == 0) pls1b_set(&q, rand() % 3 == 0 ? rand() % 256 : rand() % 14);
    }
    owner_frame[12] = static_cast<uint8_t>(rand() % 4 == 0 ? rand() : rand() % 4);
    stage_type = static_cast<uint32_t>(rand() % 20);
    sys_work()->ko_hold = static_cast<int16_t>(rand() % 4 == 0);
    run_lists();
    kept = kept && works_accounted() == 300;
  }
  EXPECT_TRUE(kept);
  stage_type = 0;
  sys_work()->ko_hold = 0;
  unbind_models();
  Work_init();
}
