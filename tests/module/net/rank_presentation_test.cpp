// The rank presentation's emblems and cubes, frame by frame.
#include "tests/module/net/net_fixture.h"

using namespace net_test;

namespace {

// Loads small known tables after the reset. The scales go in pairs, one pair for each time: 2.5 at
// frame 0, 1.2 at frame 20, 1.6 at 45, 0.9 at 80 and 1.0 at 130. All eight cubes get the same six
// values, so a cube's number does not change its flight.
void fresh_rank() {
  fresh();
  const int16_t times[5] = {0, 20, 45, 80, 130};
  const float scales[10] = {2.5f, 2.5f, 1.2f, 1.2f, 1.6f, 1.6f, 0.9f, 0.9f, 1.0f, 1.0f};
  memcpy(dm09_02_0000_tm_003B9B48, times, sizeof times);
  memcpy(dm09_02_0000_scl_003B9B20, scales, sizeof scales);
  test_rank[2] = 1.5f;
  rrank_pos[1] = 3.0f;
  for (int c = 0; c < 8; c++) {
    for (int v = 0; v < 6; v++) cube_tbl[6 * c + v] = 0.25f * (v + 1);
  }
}

NET_EFF* emblem(int16_t delay) {
  NET_EFF* e = make(&tk_rankup_eff, 0, 0, 0, 107);
  e->delay = delay;
  // Cleared here so that a later 1 can only come from the piece itself, once its delay has run
  // out.
  e->shown = 0;
  return e;
}

// The cube holds its emblem by address and follows that emblem's steps, so the parent must be made
// first. The delay, the wait and the flight are counted in frames, one after the other.
NET_EFF* cube(NET_EFF* parent, int8_t number, int16_t delay, int16_t wait, int16_t flight) {
  NET_EFF* c = make(&dm09_00_move, 0, number, 0, 9);
  c->parent = port_addr(parent);
  c->delay = delay;
  c->timer = wait;
  c->timer2 = flight;
  c->shown = 0;
  c->flags = 0x31;
  c->sx = c->sy = c->sz = 1.0f;
  return c;
}

}  // namespace

TEST(net_rank, the_old_emblem_fades_in_holds_and_goes_on_its_64th_frame) {
  fresh_rank();
  NET_EFF* e = make(&tk_rank_mark);
  frames(1);
  EXPECT_EQ(e->shown, 1);
  EXPECT_EQ(e->alpha, 0.0f);
  EXPECT_EQ(e->z, 5.0f);
  EXPECT_TRUE((e->flags & 0x20u) != 0);
  for (int16_t t = 1; t <= 10; t++) {
    CASE("fade in", t);
    frames(1);
    // An argument of 16384 is a quarter turn: t = 5 gives 8192 and about 0.71, t = 10 gives 16384
    // and 1. The product is taken before the integer division, and the test must keep that order
    // to match exactly.
    EXPECT_EQ(e->alpha, net_sin(t * 8192 / 5));
  }
  CASE(nullptr, 0);
  EXPECT_TRUE(near(e->alpha, 1.0f, 1e-6f));
  EXPECT_EQ(e->step, 2);
  frames(52);  // 31 held, 21 fading, 1 hidden
  EXPECT_TRUE(live(e));
  EXPECT_EQ(e->shown, 0);
  EXPECT_EQ(e->step, 4);
  // The calls so far are 1 + 10 + 52 = 63, so this is the 64th.
  frames(1);
  EXPECT_FALSE(live(e));
}

TEST(net_rank, the_new_emblem_starts_at_50_when_its_delay_reaches_0_and_stops_at_1) {
  fresh_rank();
  NET_EFF* e = make(&tk_rank_mark2);
  e->shown = 0;
  e->delay = 3;
  frames(2);
  EXPECT_EQ(e->shown, 0);
  EXPECT_EQ(e->step, 0);
  frames(1);
  EXPECT_EQ(e->shown, 1);
  EXPECT_EQ(e->sx, 50.0f);
  EXPECT_EQ(e->z, 3.0f);
  EXPECT_EQ(e->flags & 0x30u, 0x30u);
  float s = 50.0f;
  int32_t n = 0;
  // The limit on n makes a piece that never leaves the step fail the count below instead of
  // hanging the test. The loops on the other emblem have the same guard.
  while (e->step == 1 && n < 100) {
    frames(1);
    n++;
    // The expected scale is worked out with the port's own float routine because the comparison is
    // exact, and plain subtraction might round differently.
    s = ps2_float_sub_aligned(s, 1.5f);
    // After 32 frames the scale is 2.0. The next step would give 0.5, so it is held at 1.
    EXPECT_EQ(e->sx, s <= 1.0f ? 1.0f : s);
    EXPECT_EQ(e->sy, e->sx);
  }
  EXPECT_EQ(n, 33);  // 50 - 33 x 1.5 = 0.5
  frames(5);
  EXPECT_EQ(e->sx, 1.0f);
  EXPECT_TRUE(live(e));
}

TEST(net_rank, the_rankup_emblem_spins_to_121_holds_121_frames_fades_21_and_goes) {
  fresh_rank();
  NET_EFF* e = emblem(2);
  frames(1);
  EXPECT_EQ(e->shown, 0);
  EXPECT_EQ(menu_sound, 0);
  frames(1);  // its delay reaches 0: shown, with its sound, and a first step-1 frame
  EXPECT_EQ(e->shown, 1);
  EXPECT_EQ(menu_sound, 105);
  EXPECT_EQ(e->flags, 0x19u);
  EXPECT_EQ(e->z, -9.0f);
  EXPECT_EQ(e->rot[2], 3.0f);
  EXPECT_EQ(e->key, 1);
  // Key 1 is 1.2 at frame 20: the first step covers a twentieth of the way from 2.5.
  float speed = ps2_float_div(ps2_float_sub(1.2f, 2.5f), 20.0f);
  // The speed is -1.3 / 20 = -0.065 a frame, which brings the scale to about 2.435 on this first
  // frame.
  EXPECT_EQ(e->scale_speed[0], speed);
  EXPECT_EQ(e->sx, ps2_float_add_aligned(2.5f, speed));
  // Starts at 1 because the frame that showed the emblem has already run one frame of step 1.
  int32_t frame = 1;
  while (e->step == 1 && frame < 400) {
    float angle = e->rot[2];
    frames(1);
    frame++;
    // The turning stops at frame 121, but the scale keys run on to the last one, so the step lasts
    // ten frames longer.
    if (frame <= 121) EXPECT_TRUE(e->rot[2] > angle);
    if (frame > 121 && e->step == 1) EXPECT_EQ(e->rot[2], angle);
  }
  EXPECT_EQ(frame, 131);  // the fifth key's time passes
  EXPECT_EQ(e->timer, 120);
  int32_t held = 0;
  while (e->step == 2 && held < 400) {
    frames(1);
    held++;
  }
  // The timer counts from 120 down through 0 and the step ends below 0, which makes 121 frames.
  EXPECT_EQ(held, 121);
  EXPECT_EQ(e->alpha, 1.0f);
  int32_t faded = 0;
  while (live(e) && faded < 400) {
    frames(1);
    faded++;
    // The fade runs the quarter turn backwards: timer 20 gives 16384 and full alpha, 10 gives 8192
    // and 0.71, 0 gives 0. The work is released on the last frame, so it is read only while live.
    if (live(e)) EXPECT_EQ(e->alpha, net_sin(e->timer * 4096 / 5));
  }
  EXPECT_EQ(faded, 21);
}

TEST(net_rank, cubes_show_after_delay_and_wait_fly_and_fade_with_their_emblem) {
  fresh_rank();
  NET_EFF* e = emblem(1);
  NET_EFF* flying = cube(e, 3, 2, 1, 2);
  NET_EFF* still = cube(e, 7, 0, 0, 0);
  frames(3);
  EXPECT_EQ(flying->shown, 0);
  EXPECT_EQ(still->shown, 1);  // its first call
  frames(1);                   // the flying cube's (2 + 1 + 1)th call
  EXPECT_EQ(flying->shown, 1);
  EXPECT_EQ(flying->alpha, 1.0f);
  EXPECT_EQ(still->step, 2);  // no flight: step 2 on its first step-1 frame
  EXPECT_EQ(still->x, 0.0f);
  frames(2);
  EXPECT_EQ(flying->x, -0.5f);
  EXPECT_EQ(flying->sx, -1.0f);
  EXPECT_EQ(flying->sz, -2.0f);
  frames(1);
  EXPECT_EQ(flying->step, 2);
  EXPECT_EQ(flying->x, -0.5f);
  // They wait for the emblem's fade, then fade over 21 frames.
  while (e->step < 3) frames(1);
  EXPECT_EQ(flying->step, 3);
  frames(20);
  EXPECT_TRUE(live(flying));
  frames(1);
  EXPECT_FALSE(live(flying));
  EXPECT_FALSE(live(still));
}

TEST(net_rank, a_cube_whose_emblem_is_gone_or_replaced_fades_at_once) {
  const char* cases[] = {"released", "given to another piece", "never linked"};
  for (int k = 0; k < 3; k++) {
    CASE(cases[k], k);
    fresh_rank();
    // A delay of 50 keeps the emblem waiting through the whole case, so only the broken link can
    // start the cube's fade.
    NET_EFF* e = emblem(50);
    NET_EFF* c = cube(e, 0, 0, 0, 0);
    frames(2);
    EXPECT_EQ(c->step, 2);
    if (k == 0) net_release(e);
    if (k == 1) {
      // The address still leads to a live work, so the cube has to look at which piece runs there
      // and not just at whether the link is 0.
      e->move = port_slot_of(&tk_rank_mark);  // still on list 3, now another piece
    }
    if (k == 2) c->parent = 0;
    frames(1);
    EXPECT_EQ(c->step, 3);
    // The same start as in the normal fade, which therefore also lasts 21 frames.
    EXPECT_EQ(c->timer, 20);
  }
}
