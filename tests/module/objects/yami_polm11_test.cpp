// The trail of fighter 0x11's shells: a stand-in shell that runs as the pshl11 shells do (its
// frame markers drop pieces before its x moves on, and list 0 runs after it), the pieces'
// fields, places and facing, their copies of the player at its own scale, their common end with
// the player's animation, their pauses, and the creator's bad input.
#include "game/objects/pls10.h"
#include "tests/module/objects/parts_fixture.h"

using namespace object_test;
using namespace parts_test;

namespace {

constexpr uint8_t hold = flag_hold;

// A shell of player 1 at (x, 40) with x speed 8 units a frame.
HITCK_WORK* fresh_shell(PLW* p, int16_t x, uint8_t facing) {
  Hitck_init();
  HITCK_WORK* s = Pull_hitck(nullptr, 0, pull_top);
  s->wk.owner = port_addr(p);
  s->wk.x = (x << 16) | 0x8000;
  s->wk.y_int = 40;
  s->wk.z = 3;
  s->wk.facing = facing;
  s->wk.speed_x = 8 << 16;
  return s;
}

// One game frame: the shell's run (its animation step gives `marker`; a marked frame drops a
// piece before the shell's x moves on), then the object lists.
void shell_frame(HITCK_WORK* s, uint8_t marker) {
  s->wk.frame_b3 = marker;
  if (s->wk.frame_b3 != 0) {
    s->wk.frame_b3 = 0;
    yami_polm11_set(s);
  }
  s->wk.x += s->wk.speed_x;
  run_lists();
}

// Both players of character 0x11; animation 0 of the pieces is two records, the last a hold.
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x11);
  static const frame8 a0[] = {{2, 0, 0, 0, 10, -1}, {1, hold, 0, 0, 11, -1}};
  put_anim(0, a0, 2);
  owner_in(p, 0, 7, 0, 0);
  p->side_no = 0;
  p->wk.stack = 4;
  p->wk.prio = 30;
  p->wk.facing = 0;
  return p;
}

}  // namespace

TEST(yami_polm11, a_shell_leaves_one_piece_per_marked_frame_where_it_was) {
  PLW* p = fresh_owner();
  HITCK_WORK* s = fresh_shell(p, 100, 1);
  const uint8_t markers[] = {0, 1, 0, 2, 9};
  for (uint8_t m : markers) shell_frame(s, m);
  ASSERT_EQ(Work_chain_ctr[0], 3);
  // Newest first: dropped on the shell's frames 5, 4 and 2, before its x moved on.
  const int16_t xs[] = {132, 124, 108};
  for (int32_t i = 0; i < 3; i++) {
    CASE("piece", i);
    WORK* w = list0(i);
    EXPECT_EQ(w->x_int, xs[i]);
    EXPECT_EQ(w->x_frac, 0x8000);
    EXPECT_EQ(w->y_int, 40);
    EXPECT_EQ(w->z, 3);
    EXPECT_EQ(w->owner, port_addr(p));  // the player, not the shell
    EXPECT_EQ(w->move, port_slot_of(&yami_polm11_move));
    EXPECT_EQ(w->char_id, 0x11);
    EXPECT_EQ(w->wide_flag, 0);
    EXPECT_EQ(w->count143, 0);
    EXPECT_EQ(w->kind[0], 0);
    EXPECT_EQ(w->facing, 1);  // the shell's; the player's is 0
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->phase, 1);
    EXPECT_EQ(w->pal_base, p->wk.pal_base);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(list0(0)->ss_char, 10);  // started in the frame it was made
  EXPECT_EQ(list0(2)->ss_char, 11);

  // They stay put and keep the shell's facing after the player turns; each is drawn just in
  // front of the player with its flags and colour at the player's own scale.
  p->wk.facing = 1;
  p->wk.x_int = 300;
  p->wk.scale_x = 1.5f;
  p->wk.scale_y = 0.5f;
  p->wk.disp_flags = 0x404;
  p->wk.alpha = 0.25f;
  p->wk.prio = 31;
  shell_frame(s, 0);
  for (int32_t i = 0; i < 3; i++) {
    CASE("piece", i);
    WORK* w = list0(i);
    EXPECT_EQ(w->facing, 1);
    EXPECT_EQ(w->x_int, xs[i]);
    EXPECT_TRUE(w->scale_x == 1.5f && w->scale_y == 0.5f);
    EXPECT_TRUE(w->disp_flags == 0x404 && w->alpha == 0.25f);
    EXPECT_TRUE(w->stack == 4 && w->prio == 30);
  }
  CASE(nullptr, 0);

  // The shell's end does not touch them; the player's end bit hides them all in one frame and
  // erases them in the next.
  Push_hitck(s);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 3);
  p->wk.frame_flags = 0x80;
  run_lists();
  for (int32_t i = 0; i < 3; i++) EXPECT_EQ(list0(i)->shown, 0);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
  Hitck_init();
}

TEST(yami_polm11, pieces_start_still_pause_for_the_opponent_only_and_go_with_the_players_end) {
  // Made while the player's end bit is already set: drawn in that frame, hidden in the next,
  // erased in the one after; the start clears speeds and accelerations.
  PLW* p = fresh_owner();
  p->wk.frame_flags = 0x80;
  HITCK_WORK* s = fresh_shell(p, 0, 0);
  WORK* w = yami_polm11_set(s);
  ASSERT_TRUE(w != nullptr);
  EXPECT_EQ(w, newest());
  w->speed_x = w->speed_y = w->accel_x = w->accel_y = 99;
  shell_frame(s, 0);
  EXPECT_EQ(w->shown, 1);
  EXPECT_TRUE(w->speed_x == 0 && w->speed_y == 0 && w->accel_x == 0 && w->accel_y == 0);
  EXPECT_EQ(w->x_int, 0);
  shell_frame(s, 0);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(Work_chain_ctr[0], 1);
  shell_frame(s, 0);
  EXPECT_EQ(Work_chain_ctr[0], 0);

  // The player's hit-stop does not stop a piece; the opponent's stops it from animating and
  // from vanishing.
  p = fresh_owner();
  s = fresh_shell(p, 0, 0);
  shell_frame(s, 1);
  w = newest();
  p->hit_stop_still = 4;
  shell_frame(s, 0);
  shell_frame(s, 0);
  EXPECT_EQ(w->ss_char, 11);
  p->hit_stop_still = 0;
  pl_opponent(p)->super_freeze = 1;
  p->wk.frame_flags = 0x80;
  p->wk.scale_x = 2.0f;
  shell_frame(s, 0);
  shell_frame(s, 0);
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->phase, 1);
  EXPECT_TRUE(w->scale_x == 2.0f);  // the copies go on
  pl_opponent(p)->super_freeze = 0;
  shell_frame(s, 0);
  EXPECT_EQ(w->shown, 0);

  // A changed character id releases the pieces at once.
  p = fresh_owner();
  s = fresh_shell(p, 0, 0);
  shell_frame(s, 1);
  p->wk.char_id = 0x1f;
  pl_opponent(p)->super_freeze = 1;
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  unbind_models();
  Hitck_init();
}

TEST(yami_polm11, the_creator_refuses_what_is_not_a_pooled_shell_of_a_player) {
  PLW* p = fresh_owner();
  HITCK_WORK* s = fresh_shell(p, 0, 0);
  const char* not_shell = "yami_polm11_set: not a shell record";
  const char* no_owner = "yami_polm11_set: shell owner is not a player record";
  static HITCK_WORK loose;
  memset(&loose, 0, sizeof loose);
  loose.wk.owner = port_addr(p);
  HITCK_WORK* askew = reinterpret_cast<HITCK_WORK*>(reinterpret_cast<uint8_t*>(&Hitck_work[1]) + 4);
  HITCK_WORK* past = &Hitck_work[0] + sizeof Hitck_work / sizeof Hitck_work[0];
  HITCK_WORK* bad[] = {&loose, askew, past, nullptr};
  for (int32_t i = 0; i < 4; i++) {
    CASE("bad shell", i);
    uint32_t before = flow_test::hole_calls(not_shell);
    EXPECT_TRUE(yami_polm11_set(bad[i]) == nullptr);
    EXPECT_EQ(flow_test::hole_calls(not_shell), before + 1);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(Work_chain_ctr[0], 0);

  // A pooled shell whose owner is not a player's record: one hole, nothing made.
  s->wk.owner = port_addr(s);
  uint32_t before = flow_test::hole_calls(no_owner);
  EXPECT_TRUE(yami_polm11_set(s) == nullptr);
  EXPECT_EQ(flow_test::hole_calls(no_owner), before + 1);

  // An empty pool: nothing, and the shell flies on unchanged.
  s->wk.owner = port_addr(p);
  while (Pull_work(nullptr, 3, pull_end) != nullptr) {
  }
  int32_t x = s->wk.x;
  EXPECT_TRUE(yami_polm11_set(s) == nullptr);
  EXPECT_EQ(s->wk.x, x);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  Work_init();
  unbind_models();
  Hitck_init();
}
