// Fighter 0x22's effects on hand-made owners and a hand-made shell record: the creators, the
// shell-bound kinds that follow the shell and fade once it dies (kind 1's life rules), the intro's
// sliding pair, the special's spot that ends with the move, the pair of kinds 5 and 6, pls222's
// single play, and the pause of both players' flashes.
#include "tests/module/objects/cell_runs.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;
using flow_test::hole_calls;

namespace {

bool near(float a, float b, float eps = 1e-5f) { return a - b < eps && b - a < eps; }

// Player 1 of 0x22 at x -60 facing +x, stack 3, priority 20; animations 2, 6-9 as cell runs.
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x22);
  put_cell_run(2, 3);
  put_cell_run(6, 4);
  put_cell_run(7, 16);
  put_cell_run(8, 4);
  put_cell_run(9, 5);
  p->wk.facing = 1;
  p->wk.stack = 3;
  p->wk.prio = 20;
  p->wk.y_int = 30;
  return p;
}

// A live shell of player 1 at (100, 40), stack 5, priority 9.
HITCK_WORK* fresh_shell(PLW* p) {
  Hitck_init();
  HITCK_WORK* s = Pull_hitck(nullptr, 0, pull_top);
  s->wk.owner = port_addr(p);
  s->wk.phase = 1;
  s->wk.x_int = 100;
  s->wk.y_int = 40;
  s->wk.stack = 5;
  s->wk.prio = 9;
  return s;
}

WORK* on_shell(HITCK_WORK* s, int32_t kind) {
  pls22_set2(s, kind);
  return newest();
}

// Frames until the work is released, at most `limit`.
int32_t frames_to_release(int32_t limit) {
  int32_t n = 0;
  while (Work_chain_ctr[0] != 0 && n < limit) {
    run_lists();
    n++;
  }
  return n;
}

}  // namespace

TEST(pls22, the_creators_store_their_owner_shell_and_kind_and_refuse_what_they_cannot_make) {
  PLW* p = fresh_owner();
  uint32_t made = pls22_set(p, 3, 129);
  WORK* w = newest();
  ASSERT_TRUE(w != nullptr);
  EXPECT_EQ(made, port_addr(w));
  EXPECT_EQ(w->move, port_slot_of(pls22_move));
  EXPECT_EQ(w->kind[0], 3);
  EXPECT_EQ(w->kind[1], 129);
  EXPECT_EQ(w->stack, 3);
  EXPECT_EQ(w->prio, 19);
  EXPECT_EQ(w->target, 0u);

  HITCK_WORK* s = fresh_shell(p);
  w = on_shell(s, 1);
  EXPECT_EQ(w->target, port_addr(s));
  EXPECT_EQ(w->owner, port_addr(p));
  EXPECT_EQ(pls22_cyc_set(p, 0), port_addr(newest()));
  EXPECT_EQ(newest()->move, port_slot_of(pls22_move2));
  ASSERT_EQ(Work_chain_ctr[0], 3);

  // Kinds past the table and records that are no shell make nothing.
  uint32_t kinds = hole_calls("pls22_set: kind past pls22_jmp_tbl__56");
  uint32_t strays = hole_calls("pls22_set2: not a shell record");
  EXPECT_EQ(pls22_set(p, 7, 0), 0u);
  EXPECT_EQ(hole_calls("pls22_set: kind past pls22_jmp_tbl__56"), kinds + 1);
  HITCK_WORK* askew = reinterpret_cast<HITCK_WORK*>(reinterpret_cast<uint8_t*>(s) + 4);
  pls22_set2(askew, 0);
  EXPECT_EQ(hole_calls("pls22_set2: not a shell record"), strays + 1);
  pls22_set2(s, 9);
  EXPECT_EQ(Work_chain_ctr[0], 3);
  leave_free(0);
  EXPECT_EQ(pls22_set(p, 0, 0), 0u);
  EXPECT_EQ(pls22_cyc_set(p, 0), 0u);
  unbind_models();
}

TEST(pls22, kinds_0_and_2_ride_the_shell_and_fade_ten_frames_once_it_dies) {
  const int32_t kind_cases[] = {0, 2};
  for (int32_t kind : kind_cases) {
    CASE("kind", kind);
    PLW* p = fresh_owner();
    HITCK_WORK* s = fresh_shell(p);
    WORK* w = on_shell(s, kind);
    run_lists();
    EXPECT_EQ(w->x_int, kind == 0 ? 100 : 92);  // kind 2: 8 units behind, the object facing +x
    EXPECT_EQ(w->stack, 2);
    EXPECT_EQ(w->prio, -1);
    // The shell's own stand-still does not hold them.
    s->freeze = 3;
    s->wk.x_int = 120;
    int16_t cell = w->ss_char;
    run_lists();
    EXPECT_EQ(w->x_int, kind == 0 ? 120 : 112);
    EXPECT_NE(w->ss_char, cell);
    s->wk.phase = 2;
    run_lists();
    EXPECT_EQ(w->phase, 2);
    run_lists();
    EXPECT_EQ(w->disp_flags & 0x20, 0x20u);
    EXPECT_TRUE(near(w->alpha, 0.9f));
    EXPECT_EQ(frames_to_release(20), 9);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pls22, kind_1_keeps_twenty_frames_of_a_long_life_only_when_its_shell_ends_without_a_hit) {
  struct Case {
    int32_t frames;  // shell frames before the one it dies on
    int8_t hit;      // the shell's +339
    int16_t left;    // the life left as the die phase starts
  } cases[] = {{10, 0, 20}, {10, 1, 49}, {45, 0, 14}, {38, 0, 20}, {39, 0, 20}, {40, 0, 19}};
  for (const Case& c : cases) {
    CASE("frames", c.frames);
    PLW* p = fresh_owner();
    HITCK_WORK* s = fresh_shell(p);
    WORK* w = on_shell(s, 1);
    run_lists();  // the int counts its first frame
    run_frames(c.frames - 1);
    s->hit_result = c.hit;
    s->wk.phase = 2;
    run_lists();
    EXPECT_EQ(w->phase, 2);
    EXPECT_EQ(w->timer0, c.left);
    // The rest of the life animates unfaded, then 16 frames of fade.
    run_frames(c.left - 1);
    EXPECT_EQ(w->timer1, -1);
    run_lists();
    EXPECT_EQ(w->timer1, 16);
    EXPECT_EQ(frames_to_release(40), 16);
  }
  CASE(nullptr, 0);

  // Frames of the shell's stand-still count no life and keep the cell; the shell's stack and
  // priority are followed while it lives and kept after.
  PLW* p = fresh_owner();
  HITCK_WORK* s = fresh_shell(p);
  WORK* w = on_shell(s, 1);
  run_frames(5);
  EXPECT_EQ(w->timer0, 55);
  EXPECT_EQ(w->stack, 5);
  EXPECT_EQ(w->prio, 9);
  s->freeze = 1;
  int16_t cell = w->ss_char;
  s->wk.x_int = 130;
  run_frames(4);
  EXPECT_EQ(w->timer0, 55);
  EXPECT_EQ(w->ss_char, cell);
  EXPECT_EQ(w->x_int, 130);
  s->freeze = 0;
  s->wk.phase = 2;
  s->wk.stack = 7;
  run_lists();
  EXPECT_EQ(w->stack, 5);
  unbind_models();
}

TEST(pls22, kind_3_slides_three_units_a_frame_for_its_travel_and_then_fades_standing) {
  struct Case {
    uint8_t sub, facing;
    int16_t start, end;
  } cases[] = {{0, 1, 4, 52}, {0, 0, -124, -172}, {1, 1, -4, 44}, {128, 1, 4, 88}, {129, 0, -116, -200}};
  for (const Case& c : cases) {
    CASE("sub", c.sub);
    PLW* p = fresh_owner();
    p->wk.facing = c.facing;
    pls22_set(p, 3, c.sub);
    WORK* w = newest();
    run_lists();
    EXPECT_EQ(w->x_int, static_cast<int16_t>(c.start + (c.facing ? 3 : -3)));
    EXPECT_EQ(w->y_int, 30);
    int32_t moves = 1;
    while (w->phase == 1 && moves < 40) {
      run_lists();
      moves++;
    }
    EXPECT_EQ(moves, (c.sub & 0x80) ? 28 : 16);
    EXPECT_EQ(w->x_int, c.end);
    EXPECT_EQ(frames_to_release(20), 10);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pls22, kind_4_stays_while_the_move_runs_and_pls222_plays_once_mirrored) {
  PLW* p = fresh_owner();
  owner_in(p, 0, 7, 0, 0);
  pls22_set(p, 4, 0);
  WORK* w = newest();
  run_lists();
  EXPECT_EQ(w->x_int, -60);
  p->wk.x_int = 0;
  p->hit_stop_still = 2;
  int16_t cell = w->ss_char;
  run_lists();
  EXPECT_EQ(w->ss_char, cell);
  EXPECT_EQ(w->x_int, -60);
  p->hit_stop_still = 0;
  p->wk.rtn[1] = 8;
  run_lists();
  EXPECT_NE(w->ss_char, cell);
  p->wk.rtn[1] = 9;
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);

  // pls222: animation 2 (three frames) beside the owner, facing away, released the frame after.
  p = fresh_owner();
  pls22_cyc_set(p, 0);
  w = newest();
  run_lists();
  EXPECT_EQ(w->facing, 0);
  EXPECT_EQ(w->x_int, -66);
  EXPECT_EQ(w->prio, 19);
  EXPECT_EQ(frames_to_release(10), 3);
  unbind_models();
}

TEST(pls22, kinds_5_and_6_stand_before_and_behind_and_go_at_once_when_the_owner_is_hit) {
  PLW* p = fresh_owner();
  HITCK_WORK* s = fresh_shell(p);
  WORK* front = on_shell(s, 5);
  WORK* back = on_shell(s, 6);
  run_lists();
  EXPECT_EQ(front->x_int, 12);
  EXPECT_EQ(front->stack, 4);
  EXPECT_EQ(front->prio, 21);
  EXPECT_EQ(front->facing, 1);
  EXPECT_EQ(back->x_int, -108);
  EXPECT_EQ(back->stack, 2);
  EXPECT_EQ(back->prio, 19);
  EXPECT_EQ(back->facing, 0);
  p->reaction_402[0] = 1;
  run_lists();
  EXPECT_EQ(front->phase, 2);
  EXPECT_EQ(front->timer0, 0);
  run_lists();
  EXPECT_EQ(front->timer1, 16);
  EXPECT_EQ(frames_to_release(40), 16);
  unbind_models();
}

TEST(pls22, either_players_flash_holds_every_object_and_a_stray_shell_address_ends_the_ride) {
  for (int side = 0; side < 2; side++) {
    CASE("side", side);
    PLW* p = fresh_owner();
    HITCK_WORK* s = fresh_shell(p);
    WORK* w = on_shell(s, 1);
    pls22_set(p, 3, 0);
    WORK* slide = newest();
    run_frames(2);
    player_work[side].super_freeze = 1;
    s->wk.x_int = 150;
    int16_t cells[2] = {w->ss_char, slide->ss_char};
    int32_t x = slide->x;
    run_frames(3);
    EXPECT_EQ(w->timer0, 58);
    EXPECT_EQ(w->x_int, 100);
    EXPECT_EQ(w->ss_char, cells[0]);
    EXPECT_EQ(slide->ss_char, cells[1]);
    EXPECT_EQ(slide->x, x);
    player_work[side].super_freeze = 0;
    run_lists();
    EXPECT_EQ(w->x_int, 150);
  }
  CASE(nullptr, 0);

  PLW* p = fresh_owner();
  HITCK_WORK* s = fresh_shell(p);
  WORK* w = on_shell(s, 0);
  run_lists();
  uint32_t strays = hole_calls("pls22: +20 is not a shell record");
  w->target = port_addr(s) + 8;
  run_lists();
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(hole_calls("pls22: +20 is not a shell record"), strays + 1);
  EXPECT_EQ(frames_to_release(20), 10);
  unbind_models();
}
