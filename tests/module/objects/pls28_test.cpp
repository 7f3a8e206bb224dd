// Fighter 0x28's effects on hand-made owners: the intro sprite that shows what the owner's
// frames name beside it and then flies off with its sound (also through hit-stop, and ending at
// the screen's edge), and the win pose's sprite that travels in from 472 units on either side.
#include <string.h>

#include "game/objects/pls28.h"
#include "tests/module/objects/cell_runs.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;
using flow_test::hole_calls;

namespace {

int32_t sounds, last_sound;
void rec_sound(WORK*, int32_t v) {
  sounds++;
  last_sound = v;
}

// Player 1 of 0x28 at x 0, y 0, facing +x, scale 1.5, priority 4; the camera at 0 with a wide view.
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x28);
  const uint32_t ns[] = {5u, 7u, 13u, 14u, 15u};
  for (uint32_t n : ns) put_cell_run(n, 8);
  set_view(-1000, 1000);
  memset(&scroll_work[4], 0, 4);
  p->wk.x = 0;
  p->wk.facing = 1;
  p->wk.scale_x = 1.5f;
  p->wk.prio = 4;
  p->wk.side = 1;
  sounds = 0;
  port_test::bind(pls28_call::VorqSnd_cw_vo_Req, rec_sound);
  return p;
}

void done() {
  port_test::unbind(pls28_call::VorqSnd_cw_vo_Req);
  unbind_models();
}

}  // namespace

TEST(pls28, the_creator_takes_the_owners_side_byte_and_stack_2_and_refuses_other_kinds) {
  PLW* p = fresh_owner();
  p->side_no = 0;
  uint32_t made = pls28_set(p, 1);
  ASSERT_EQ(Work_chain_ctr[0], 1);
  WORK* w = newest();
  EXPECT_EQ(made, port_addr(w));
  EXPECT_EQ(w->move, port_slot_of(pls28_move));
  EXPECT_EQ(w->side, 1);
  EXPECT_EQ(w->stack, 2);
  uint32_t before = hole_calls("pls28_set: kind past pls28_jmp_tbl__130");
  EXPECT_EQ(pls28_set(p, 2), 0u);
  EXPECT_EQ(hole_calls("pls28_set: kind past pls28_jmp_tbl__130"), before + 1);
  leave_free(0);
  EXPECT_EQ(pls28_set(p, 0), 0u);
  done();
}

TEST(pls28, the_intro_sprite_shows_what_the_owner_names_then_flies_32_moves_with_sound_63) {
  PLW* p = fresh_owner();
  p->wk.frame_b2 = 5;
  pls28_set(p, 0);
  WORK* w = newest();
  run_lists();
  EXPECT_EQ(w->x_int, -96);  // 64 units of scale 1.5 behind an owner facing +x
  EXPECT_EQ(w->ss_char, 500);
  EXPECT_EQ(w->stack, 2);
  EXPECT_EQ(w->prio, 3);
  EXPECT_EQ(w->trans_no, 5);
  // Every frame starts the named animation anew; the place stays.
  p->wk.x_int = 50;
  run_lists();
  EXPECT_EQ(w->ss_char, 500);
  p->wk.frame_b2 = 7;
  run_frames(2);
  EXPECT_EQ(w->ss_char, 700);
  EXPECT_EQ(w->x_int, -96);
  EXPECT_EQ(sounds, 0);
  // The launch: animation 13, one move outward, sound 63.
  p->wk.frame_b2 = 0;
  run_lists();
  EXPECT_EQ(w->ss_char, 1300);
  EXPECT_EQ(w->x_int, -100);
  EXPECT_EQ(w->y, 0x10000);
  EXPECT_EQ(w->speed_y, 0xE000);
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(last_sound, 63);
  // It flies through either player's freeze; 31 more moves, then it hides and goes.
  player_work[0].super_freeze = player_work[1].super_freeze = 1;
  int32_t frames = 0;
  while (w->phase == 1 && frames < 100) {
    run_lists();
    frames++;
  }
  EXPECT_EQ(frames, 32);  // the 32nd frame finds the count at 1
  EXPECT_EQ(w->x_int, -96 - 4 * 32);
  EXPECT_EQ(w->y, -30 * 0x10000);  // 32 rises from 1.0 falling by 0.125
  EXPECT_EQ(w->ss_char, 1300);     // not stepped in flight
  run_lists();
  EXPECT_EQ(w->shown, 0);
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(sounds, 1);
  done();
}

TEST(pls28, the_intro_sprite_ends_once_it_leaves_the_screen) {
  PLW* p = fresh_owner();
  set_view(-120, 120);  // in view down to x -152
  pls28_set(p, 0);
  WORK* w = newest();
  run_frames(2);  // the owner names nothing: it launches on its first mov step
  EXPECT_EQ(w->x_int, -100);
  run_frames(15);  // 14 moves to x -156, which is out of view
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(w->x_int, -156);
  run_lists();
  EXPECT_EQ(w->phase, 3);
  EXPECT_EQ(w->shown, 0);
  done();
}

TEST(pls28, the_win_sprite_travels_in_from_472_units_and_stops_88_units_short) {
  struct side_case {
    int16_t owner_x;
    uint8_t facing;
    int32_t speed;
    int16_t start, stop;
  };
  const side_case sides[] = {{100, 1, 0x40000, -372, 12}, {-100, 0, -0x40000, 372, -12}, {0, 0, -0x40000, 472, 88}};
  for (const side_case& k : sides) {
    CASE("owner x", k.owner_x);
    PLW* p = fresh_owner();
    // A fraction that the start drops (not for the owner level with the camera).
    p->wk.x = k.owner_x * 0x10000 + (k.owner_x != 0 ? 0x8000 : 0);
    pls28_set(p, 1);
    WORK* w = newest();
    run_lists();
    EXPECT_EQ(w->facing, k.facing);
    EXPECT_EQ(w->speed_x, k.speed);
    EXPECT_EQ(w->x_int, k.start);
    EXPECT_EQ(w->x_frac, 0);
    EXPECT_EQ(w->ss_char, 1400);
    run_frames(95);
    EXPECT_EQ(w->rtn[0], 0);
    EXPECT_EQ(w->ss_char, 1407);  // stepped every frame
    run_lists();
    EXPECT_EQ(w->rtn[0], 1);
    EXPECT_EQ(w->x_int, k.stop);
    EXPECT_EQ(w->ss_char, 1500);
    run_frames(3);
    EXPECT_EQ(w->x_int, k.stop);
    EXPECT_EQ(w->ss_char, 1503);
    EXPECT_EQ(w->phase, 1);  // it stays for the rest of the pose
  }
  CASE(nullptr, 0);
  done();
}
