// Fighter 0x20's effect object on hand-made owners: the creator's stores and its kind test, the
// win pose's props that hop out and settle, the camera-held sprites' waits, the riser, the
// super's overlay with its life and priority, and the blinking trail.
#include <string.h>

#include "tests/module/objects/object_view.h"

using namespace object_test;
using flow_test::hole_calls;

namespace {

constexpr uint8_t hold = flag_hold, link = flag_link;

// 0, 1: a plain frame, a frame marked 2 (the props hold it in the air), two more, a hold;
// 2, 3: three frames and a hold; 4: a three-frame loop whose middle frame is marked 4.
void put_pl20_anims() {
  const uint32_t ns[] = {0u, 1u};
  for (uint32_t n : ns) {
    int16_t c = static_cast<int16_t>(1000 * (n + 1));
    const frame8 f[] = {{1, 0, 0, 0, c, -1}, {1, 0, 0, 2, static_cast<int16_t>(c + 1), -1},
                        {1, 0, 0, 0, static_cast<int16_t>(c + 2), -1}, {1, hold, 0, 0, static_cast<int16_t>(c + 3), -1}};
    put_anim(n, f, 4);
  }
  const uint32_t sprite_ns[] = {2u, 3u};
  for (uint32_t n : sprite_ns) {
    int16_t c = static_cast<int16_t>(100 * n);
    const frame8 f[] = {{1, 0, 0, 0, c, -1}, {1, 0, 0, 0, static_cast<int16_t>(c + 1), -1},
                        {1, hold, 0, 0, static_cast<int16_t>(c + 2), -1}};
    put_anim(n, f, 3);
  }
  static const frame8 a4[] = {{1, 0, 0, 0, 400, -1}, {1, 0, 0, 4, 401, -1}, {1, link, 0, 0, 402, -1}};
  put_anim(4, a4, 3);
}

// The camera at 0, its view -200..200 wide and -300..224 high.
void set_camera() {
  set_view(-200, 200);
  int16_t top = 0, bottom = -300;
  memcpy(&scroll_work[10], &top, 2);
  memcpy(&scroll_work[56], &top, 2);
  memcpy(&scroll_work[58], &bottom, 2);
}

// Player 1 of 0x20 at x 0, y 10, floor 0, facing +x, scale 1.5 x 1.25, stack 4, in its super.
PLW* fresh_owner() {
  PLW* p = fresh_owners(0x20);
  put_pl20_anims();
  set_camera();
  p->wk.x = 0;
  p->wk.y_int = 10;
  p->floor_y = 0;
  p->wk.facing = 1;
  p->wk.scale_x = 1.5f;
  p->wk.scale_y = 1.25f;
  p->wk.stack = 4;
  owner_in(p, 0, 8, 0, 0);
  return p;
}

WORK* make(PLW* p, int32_t kind) {
  pl20_eff_set(p, kind, 0);
  return newest();
}

uint32_t table_of(const WORK* w) {
  uint32_t t;
  memcpy(&t, w->data188, 4);
  return t;
}

}  // namespace

TEST(pl20_eff, the_creator_keeps_the_animation_table_and_refuses_kinds_past_7) {
  PLW* p = fresh_owner();
  p->side_no = 1;
  pl20_eff_set(p, 6, 9);
  WORK* w = newest();
  ASSERT_EQ(Work_chain_ctr[0], 1);
  EXPECT_EQ(w->move, port_slot_of(pl20_eff_main));
  EXPECT_EQ(w->kind[0], 6);
  EXPECT_EQ(w->kind[1], 9);
  EXPECT_EQ(w->prio, -1);
  EXPECT_EQ(w->stack, 4);
  EXPECT_EQ(w->side, 1);
  EXPECT_EQ(table_of(w), port_addr(image + sizeof(CHAR_DATA)) + table_at);
  uint32_t before = hole_calls("pl20_eff_set: kind past eff_move_tbl__58_003934F0");
  pl20_eff_set(p, 8, 0);
  pl20_eff_set(p, 255, 0);
  EXPECT_EQ(Work_chain_ctr[0], 1);
  EXPECT_EQ(hole_calls("pl20_eff_set: kind past eff_move_tbl__58_003934F0"), before + 2);
  unbind_models();
}

TEST(pl20_eff, the_props_hop_out_hold_their_marked_frame_in_the_air_and_settle_on_the_floor) {
  struct prop_case {
    int32_t kind;
    uint8_t facing;
    int16_t x;
    int32_t dx;  // a frame's move in the air
  };
  // 70 x 1.5 in front (kind 0) or behind (kind 1); kind 1's -1.0 runs toward its back.
  const prop_case props[] = {{0, 1, 105, 1}, {0, 0, -105, -1}, {1, 1, -105, -1}, {1, 0, 105, 1}};
  for (const prop_case& k : props) {
    CASE("kind and facing", k.kind * 2 + k.facing);
    PLW* p = fresh_owner();
    p->wk.facing = k.facing;
    WORK* w = make(p, k.kind);
    run_lists();
    EXPECT_EQ(w->phase, 1);
    EXPECT_EQ(w->rtn[0], 1);
    EXPECT_EQ(w->x_int, k.x);
    EXPECT_EQ(w->y_int, 118);
    EXPECT_EQ(w->facing, k.facing);
    EXPECT_EQ(w->trans_no, 5);
    int16_t first = static_cast<int16_t>(1000 * (k.kind + 1));
    EXPECT_EQ(w->ss_char, first);
    run_lists();
    EXPECT_EQ(w->x_int, k.x + k.dx);
    EXPECT_EQ(w->y_int, 119);
    EXPECT_EQ(w->ss_char, first + 1);
    int16_t last_y = y_before_change(w, w->rtn[1], 0, 200);
    // It held its marked frame in the air.
    EXPECT_EQ(w->ss_char, first + 1);
    ASSERT_EQ(w->rtn[1], 1);
    EXPECT_TRUE(last_y > 0);
    EXPECT_EQ(w->y_int, 0);
    EXPECT_EQ(w->timer0, 16);
    int16_t x = w->x_int;
    run_frames(40);
    EXPECT_EQ(w->x_int, x);
    EXPECT_EQ(w->y_int, 0);
    EXPECT_EQ(w->ss_char, first + 3);
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(Work_chain_ctr[0], 1);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pl20_eff, the_overlay_waits_for_the_owner_then_lives_119_frames_in_front_on_marked_frames) {
  const int32_t kinds[] = {5, 6};
  for (int32_t kind : kinds) {
    CASE("kind", kind);
    PLW* p = fresh_owner();
    WORK* w = make(p, kind);
    run_frames(3);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->rtn[1], 0);
    p->wk.frame_b2 = 1;
    int32_t lived = 0;
    bool prio_by_mark = true;
    while (w->phase == 1 && lived < 200) {
      p->wk.x_int = static_cast<int16_t>(lived);
      run_lists();
      if (w->phase != 1) break;
      lived++;
      EXPECT_EQ(w->shown, 1);
      EXPECT_EQ(w->x_int, lived - 1);
      prio_by_mark = prio_by_mark && w->prio == (w->ss_char == 401 ? 1 : -1);
    }
    EXPECT_EQ(lived, 119);
    EXPECT_TRUE(prio_by_mark);
    EXPECT_EQ(w->stack, 4);
    run_lists();
    EXPECT_EQ(w->shown, 0);
    run_lists();
    EXPECT_EQ(Work_chain_ctr[0], 0);
  }
  CASE(nullptr, 0);
  // Two animation frames a game frame; the owner's end marker or another mode ends it.
  for (int32_t ending = 0; ending < 2; ending++) {
    CASE("ending", ending);
    PLW* p = fresh_owner();
    p->wk.frame_b2 = 1;
    WORK* w = make(p, 5);
    run_frames(2);
    EXPECT_EQ(w->ss_char, 402);  // 400, then two steps
    if (ending == 0) p->wk.frame_b2 = 0x81;
    if (ending == 1) owner_in(p, 0, 7, 0, 0);
    run_lists();
    EXPECT_EQ(w->phase, 2);
    EXPECT_EQ(w->ss_char, 400);  // one step only
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(pl20_eff, the_camera_sprites_wait_for_the_owner_the_runner_leaves_and_the_waiter_lingers) {
  PLW* p = fresh_owner();
  WORK* w = make(p, 2);
  run_lists();
  // 8 x 1.5 ahead of the camera for a right-facing owner, at the owner's y; margins 64.
  EXPECT_EQ(w->x_int, 12);
  EXPECT_EQ(w->y_int, 10);
  EXPECT_EQ(work_margins(w)[0], 64);
  EXPECT_EQ(work_margins(w)[3], 64);
  run_frames(3);
  EXPECT_EQ(w->rtn[1], 0);
  p->wk.frame_b3 = 0x80;
  run_lists();
  EXPECT_EQ(w->rtn[1], 1);
  run_lists();
  EXPECT_EQ(w->speed_x, 0xC0000);
  int32_t frames = 0;
  while (w->phase == 1 && frames < 100) {
    int16_t x = w->x_int;
    run_lists();
    frames++;
    EXPECT_EQ(w->x_int, x + 12);
  }
  // Off the view's right side (200) by more than the margin 64.
  EXPECT_TRUE(w->x_int - 64 > 200);
  EXPECT_TRUE(w->x_int - 64 - 12 <= 200);

  // The waiter, 70 x 1.5 behind the camera, ends on the 33rd frame after its animation's end.
  p = fresh_owner();
  w = make(p, 3);
  run_lists();
  EXPECT_EQ(w->x_int, -105);
  p->wk.frame_b3 = 0x80;
  while (w->rtn[1] != 2) run_lists();
  run_frames(32);
  EXPECT_EQ(w->phase, 1);
  run_lists();
  EXPECT_EQ(w->phase, 2);

  // Too far: owner x - object x - 112 x 1.5 above 224 keeps it waiting, whichever way it faces.
  p = fresh_owner();
  w = make(p, 3);
  run_lists();
  p->wk.frame_b3 = 0x80;
  p->wk.x_int = static_cast<int16_t>(-105 + 168 + 225);
  run_frames(5);
  EXPECT_EQ(w->rtn[1], 0);
  p->wk.x_int = static_cast<int16_t>(-105 + 168 + 224);
  run_lists();
  EXPECT_EQ(w->rtn[1], 1);
  unbind_models();
}

TEST(pl20_eff, the_riser_climbs_from_the_floor_and_the_trail_blinks_until_the_owner_turns) {
  PLW* p = fresh_owner();
  static const frame8 rise[] = {{3, 0, 0, 0, 400, -1}, {1, hold, 0, 0, 401, -1}};
  put_anim(4, rise, 2);
  p->floor_y = -20;
  WORK* w = make(p, 4);
  run_lists();
  EXPECT_EQ(w->x_int, -72);  // 48 x 1.5 behind
  EXPECT_EQ(w->y_int, -20);
  run_frames(3);
  // Speeds 0, 0.1875, 0.375 added: y -20 + 0.5625.
  EXPECT_EQ(w->y, -20 * 65536 + 0x3000 * 3);
  EXPECT_EQ(w->phase, 1);
  run_lists();
  EXPECT_EQ(w->phase, 2);

  p = fresh_owner();
  w = make(p, 7);
  run_lists();
  uint8_t shown[6];
  for (uint8_t& s : shown) {
    run_lists();
    s = w->shown;
    EXPECT_EQ(w->x_int, -120);
  }
  const uint8_t blink[6] = {1, 0, 1, 0, 1, 0};
  EXPECT_EQ(memcmp(shown, blink, 6), 0);
  p->wk.speed_x = -1;
  run_lists();
  EXPECT_EQ(w->phase, 2);
  p = fresh_owner();
  w = make(p, 7);
  run_frames(2);
  owner_in(p, 0, 7, 0, 0);
  run_lists();
  EXPECT_EQ(w->phase, 2);
  unbind_models();
}
