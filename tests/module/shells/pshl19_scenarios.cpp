// Character 0x19's shells on the generator's character data (shell_fixture.h): the projectiles'
// start, speed, life, hit pauses and vanish; the reflector's growth, hold, reflection voice and
// shrink; the anchored kinds' chase, growth, owner-bound life and books. The handler tables are
// filled as the boot fills them. "pshl19 <dir>" prints "pshl19 ok".
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "port/runtime/guest_image.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;
using flow_test::hole_calls;

namespace {

// One pixel in 16.16 fixed point: x and y hold whole pixels in the high half and the fraction in
// the low half, so a speed of 4 * one moves four pixels a frame.
constexpr int32_t one = 0x10000;

// A case that skips this call carries on with the shell, owner and books the case before it left,
// so such pairs must stay together and in order.
void start() {
  fresh(0x19);
  port_apply_fixups(port_fixup_list1);
}

// The shell comes back with its set-up already run: callers read its speed, scale and animation at
// once, and the steps they count begin with the frame after. Cases about the creator itself call
// pshl19_set directly instead.
HITCK_WORK* made19(PLW* o, int32_t kind, uint8_t strength) { return made(pshl19_set, o, kind, strength); }

// The margin grows with the expected value, because scales built by repeated float adds or
// multiplies drift with their size. The small fixed part keeps a target of zero usable. Values the
// shell should set outright are compared with EXPECT_EQ instead.
bool near(float a, float b) { return fabsf(a - b) <= 1e-4f * fabsf(b) + 1e-6f; }

// Steps until the phase leaves 1; the steps taken, at most `limit`.
int32_t steps_in_flight(HITCK_WORK* s, int32_t limit) {
  // The step that ends the flight is counted too, and the limit keeps a shell that never ends from
  // hanging the run.
  int32_t n = 0;
  while (s->wk.phase == 1 && n < limit) {
    step(s);
    n++;
  }
  return n;
}

// The owner running special move 2 in mode 7.
void in_reflector_move(PLW* o) {
  // The hold phase of the reflector depends on rtn[1] staying 7 and special_no staying 2; the end
  // cases in reflector_growth break one of them at a time.
  o->wk.phase = 1;
  o->wk.rtn[0] = 0;
  o->wk.rtn[1] = 7;
  o->special_no = 2;
}

// ---- The creator ----

void creator() {
  CASE("the creator counts the shell and records it at +20 and +940", 0);
  start();
  // Starting from 1 tells an added count from one simply set: the shell must bring it to 2.
  p1()->live_shells = 1;
  HITCK_WORK* s = pshl19_set(p1(), 4);
  EXPECT_EQ(s->wk.kind[0], 4);
  EXPECT_EQ(p1()->wk.target, port_addr(s));
  EXPECT_EQ(p1()->registered_work, port_addr(s));
  EXPECT_EQ(p1()->live_shells, 2);

  CASE("an empty pool: 0 back and at +940, +20 and the count untouched", 0);
  start();
  while (Hitck_free_ctr > 0) test_shell(p2());
  // Made-up nonzero values separate a field that is cleared from one that is left alone:
  // registered_work must turn 0 while target keeps 0x1234.
  p1()->wk.target = 0x1234;
  p1()->registered_work = 0x5678;
  EXPECT_TRUE(pshl19_set(p1(), 0) == nullptr);
  EXPECT_EQ(p1()->registered_work, 0u);
  EXPECT_EQ(p1()->wk.target, 0x1234u);
  EXPECT_EQ(p1()->live_shells, 0);
  finish();
}

// ---- Kinds 0 and 1 ----

void projectiles() {
  // Facing alternates so that both directions are covered for each kind. The row {1, 2, 0, 7, 5}
  // expects a speed of -7 * one, a start at 20 - 156 = -136 and animation 5.
  struct row {
    int32_t kind;
    uint8_t strength, facing;
    int32_t speed;   // pixels a frame toward the facing
    int32_t anim;
  } rows[] = {{0, 0, 1, 4, 0}, {0, 1, 0, 5, 1}, {0, 2, 1, 6, 2}, {0, 3, 1, 0, 3},
              {1, 0, 0, 5, 3}, {1, 1, 1, 6, 4}, {1, 2, 0, 7, 5}, {1, 3, 1, 0, 6}};
  int i = 0;
  for (const row& r : rows) {
    CASE("kind by strength and facing: start, speed, animation", i++);
    start();
    PLW* o = p1();
    o->wk.facing = r.facing;
    // The nonzero low halves show whether a kind copies the owner's whole position or only its
    // pixel part.
    o->wk.x = 20 * one + 0x1234;
    o->wk.y = 5 * one + 0x4321;
    o->wk.z = 0x777;
    o->wk.scale_x = 1.5f;
    o->wk.scale_y = 1.25f;
    HITCK_WORK* s = made19(o, r.kind, r.strength);
    EXPECT_EQ(s->wk.speed_x, (r.facing ? 1 : -1) * r.speed * one);
    EXPECT_EQ(anim_of(s), r.anim);
    EXPECT_EQ(s->wk.facing, r.facing);
    EXPECT_EQ(s->reflect_class, 1);
    EXPECT_EQ(s->counter_flags[0] + s->counter_flags[1], 2);
    EXPECT_EQ(s->wk.scale_y, 1.25f);
    if (r.kind == 0) {
      EXPECT_EQ(s->wk.x, o->wk.x);  // fractional halves included
      EXPECT_EQ(s->wk.y, o->wk.y);
      EXPECT_EQ(s->wk.z, 0x777);
      EXPECT_EQ(s->hit_count, 0);
    } else {
      // The owner's scales of 1.5 and 1.25 are part of these distances: 156 is 104 * 1.5 and 90 is
      // 72 * 1.25.
      EXPECT_EQ(s->wk.x_int, r.facing ? 20 + 156 : 20 - 156);
      EXPECT_EQ(s->wk.y_int, 5 + 90);
      EXPECT_EQ(s->wk.x_frac + s->wk.y_frac, 0);
      EXPECT_EQ(s->hit_count, r.strength);
      EXPECT_EQ(s->hit_count_start, r.strength);
      EXPECT_EQ(s->flag380, 1);
      EXPECT_EQ(s->wk.timer0, 180);
      EXPECT_EQ(s->wk.accel_x, 6);
    }
  }

  struct edge_row {
    const char* what;
    int32_t kind;
    int32_t phase, shown;
  } edges[] = {{"kind 0 moves before its screen test: 206 + 4 is off at once", 0, 2, 0},
               {"kind 1 tests the screen before it moves: 206 is on, then 211", 1, 1, 1}};
  for (const edge_row& r : edges) {
    CASE(r.what, i++);
    start();
    HITCK_WORK* s = made19(p1(), r.kind, 0);
    // At strength 0 the speeds are 4 and 5. 206 is still on screen and 210 is not, so one start
    // value gives the two kinds different results depending on whether the move or the test comes
    // first.
    s->wk.x_int = 206;
    step(s);
    EXPECT_EQ(s->wk.phase, r.phase);
    EXPECT_EQ(s->wk.shown, r.shown);
    EXPECT_EQ(s->wk.x_int, r.kind == 0 ? 210 : 211);
  }

  CASE("kind 0 ends shown when neither owner routine byte +4 nor +5 is 1", 0);
  start();
  HITCK_WORK* s = made19(p1(), 0, 0);
  // With +4 at 0 and +5 at 1 the shell must live on, which shows that one of the two bytes is
  // enough. Only when both differ from 1 does it end.
  p1()->wk.phase = 0;
  p1()->wk.rtn[0] = 1;
  step(s);
  EXPECT_EQ(s->wk.phase, 1);
  p1()->wk.rtn[0] = 0;
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.shown, 1);

  CASE("kind 1 flies 180 on-screen steps and ends hidden on the 181st; freeze frames do not count", 0);
  start();
  s = made19(p1(), 1, 0);
  // Standing still in mid-screen leaves the timer as the only thing that can end the flight.
  s->wk.speed_x = 0;
  s->wk.x_int = 0;
  s->freeze = 3;
  // 3 freeze steps, 180 counted steps and the one that ends it make 184.
  EXPECT_EQ(steps_in_flight(s, 400), 184);
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(s->wk.rtn[0] + s->wk.rtn[1] + s->wk.rtn[2], 0);

  CASE("kind 1 of strength 2 hits three times, standing through three frames after each of the first two", 0);
  start();
  s = made19(p1(), 1, 2);
  s->wk.x_int = 0;
  // hit_count holds the hits left after the next one, so a strength of 2 allows three: the loop
  // sees 2, 1 and 0, and the hit taken at 0 sends the shell to phase 2.
  for (int32_t n = 2; n >= 0; n--) {
    step(s);
    EXPECT_EQ(s->hit_count, n);
    hit(s);
    if (n == 0) break;
    // Position and life are saved right after the hit, so the pause must neither move the shell
    // nor use up its flight time.
    int32_t x = s->wk.x;
    int16_t life = s->wk.timer0;
    for (int k = 0; k < 3; k++) {
      step(s);
      EXPECT_EQ(s->wk.x, x);
      EXPECT_EQ(s->wk.timer0, life);
    }
    // After the third paused frame the shell is back in its flying state with the hit check on,
    // ready for the next round of the loop.
    EXPECT_EQ(s->wk.rtn[0], 0);
    EXPECT_EQ(s->wk.live, 1);
    EXPECT_EQ(s->wk.phase, 1);
  }
  EXPECT_EQ(s->wk.phase, 2);
  finish();
}

// Three books are followed through the vanish: the owner's target, the live-shell count and
// registered_work. Target is cleared only if it still names this shell, while the other two are
// released on the side that holds the shell now.
void projectile_vanish() {
  struct row {
    const char* what;
    int32_t kind;
    bool reflected, names_20;
    int32_t anim;
  } rows[] = {{"kind 0", 0, false, true, 14},
              {"kind 1, +20 naming another shell", 1, false, false, 15},
              {"kind 0 reflected", 0, true, true, 14},
              {"kind 1 reflected", 1, true, true, 15}};
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start();
    PLW* o = p1();
    HITCK_WORK* s = made19(o, r.kind, 0);
    // A foreign value stands for a newer shell in the owner's target; the vanish must leave it
    // alone.
    if (!r.names_20) o->wk.target = 0x4444;
    if (r.reflected) {
      // The reflection is set up by hand, with the shell entered in the second player's books. Its
      // count and record must then be released, while those of the first player stay as they were.
      s->reflected = 1;
      p2()->live_shells = 1;
      p2()->registered_work = port_addr(s);
    }
    shell_to_die(s);
    step(s);
    EXPECT_EQ(anim_of(s), r.anim);
    EXPECT_EQ(o->wk.target, r.names_20 ? 0u : 0x4444u);
    EXPECT_EQ(o->live_shells, r.reflected ? 1 : 0);
    EXPECT_EQ(o->registered_work, r.reflected ? port_addr(s) : 0u);
    EXPECT_EQ(p2()->live_shells, 0);
    EXPECT_EQ(p2()->registered_work, 0u);
    EXPECT_EQ(s->wk.shown, 1);
    int32_t n = 0;
    // The bound stops a vanish animation that never reaches its end.
    while (s->wk.phase == 2 && n < 10) {
      step(s);
      n++;
    }
    EXPECT_TRUE(n >= 2 && n < 10);  // the vanish animation's end, then hidden
    EXPECT_EQ(s->wk.shown, 0);
    step(s);
    EXPECT_EQ(Hitck_chain_ctr, 0);
  }
  finish();
}

// ---- Kind 2, the reflector ----

void reflector_growth() {
  CASE("set-up: 0.1 of the owner's scales, 72 ahead and 52 up, not reflectable, timers by strength", 0);
  int16_t times[] = {30, 60, 75, 0};
  for (uint8_t strength = 0; strength < 4; strength++) {
    start();
    PLW* o = p1();
    o->wk.scale_x = 2.0f;
    o->wk.scale_y = 1.5f;
    o->wk.scale_z = 3.0f;
    HITCK_WORK* s = made19(o, 2, strength);
    // The owner stands at -100 with a scale of 2 across and 1.5 up, so 72 ahead becomes 144 and 52
    // up becomes 78. The depth scale is taken whole, not by a tenth.
    EXPECT_EQ(s->wk.x_int, -100 + 144);
    EXPECT_EQ(s->wk.y_int, 78);
    EXPECT_TRUE(near(s->wk.scale_x, 0.2f));
    EXPECT_TRUE(near(s->wk.scale_y, 0.15f));
    EXPECT_EQ(s->wk.scale_z, 3.0f);
    EXPECT_EQ(s->reflect_class, -1);
    EXPECT_EQ(s->counter_flags[0] + s->counter_flags[1], 0);
    EXPECT_EQ(s->wk.timer0, times[strength]);
    EXPECT_EQ(anim_of(s), 6 + strength);
  }

  CASE("growth: both axes by 0.1 of the vertical scale, the owner's scales exactly on the tenth frame", 0);
  start();
  PLW* o = p1();
  o->wk.scale_x = 2.0f;
  o->wk.scale_y = 1.5f;
  in_reflector_move(o);
  HITCK_WORK* s = made19(o, 2, 0);
  // Each step adds 0.1 * 1.5 = 0.15 to both axes. After nine, the width is only 0.2 + 1.35 = 1.55,
  // so the exact 2.0 on the tenth must be assigned from the owner rather than reached by adding.
  for (int f = 1; f <= 9; f++) step(s);
  EXPECT_TRUE(near(s->wk.scale_x, 0.2f + 9 * 0.15f));
  EXPECT_TRUE(near(s->wk.scale_y, 0.15f + 9 * 0.15f));
  EXPECT_EQ(s->wk.rtn[0], 0);
  o->wk.x_int = -90;  // it follows the owner
  step(s);
  EXPECT_EQ(s->wk.rtn[0], 1);
  EXPECT_EQ(s->wk.scale_x, 2.0f);
  EXPECT_EQ(s->wk.scale_y, 1.5f);
  EXPECT_EQ(s->wk.x_int, -90 + 144);

  CASE("a timer of 30 gives 29 hold steps; the 30th ends it shown, the animation not stepped", 0);
  int32_t held = 0;
  while (s->wk.phase == 1 && held < 100) {
    // The animation state is taken before each step, because only the step that leaves phase 1 is
    // compared with it.
    uint32_t frame = s->wk.frame;
    uint8_t timer = s->wk.frame_timer;
    step(s);
    if (s->wk.phase == 1) {
      held++;
    } else {
      EXPECT_EQ(s->wk.frame, frame);
      EXPECT_EQ(s->wk.frame_timer, timer);
    }
  }
  EXPECT_EQ(held, 29);
  EXPECT_EQ(s->wk.shown, 1);

  // A row runs at - 1 quiet steps and then the one under test. With 4 that is the fourth growth
  // frame; with 14 it is ten growth frames, three of hold and then the end. Strength 1 has a timer
  // of 60, so the hold cannot run out by itself.
  struct end_row {
    const char* what;
    int32_t at;  // frames after the set-up
    int32_t what_ends;
    int32_t shown;
  } ends[] = {{"owner hit during the growth: hidden", 4, 0, 0},
              {"owner's attack connected during the growth: hidden", 4, 1, 0},
              {"owner hit during the hold: shown", 14, 0, 1},
              {"owner out of mode 7 during the hold: shown", 14, 2, 1},
              {"owner out of special 2 during the hold: shown", 14, 3, 1}};
  int i = 0;
  for (const end_row& r : ends) {
    CASE(r.what, i++);
    start();
    in_reflector_move(p1());
    s = made19(p1(), 2, 1);
    for (int f = 1; f < r.at; f++) step(s);
    EXPECT_EQ(s->wk.phase, 1);
    switch (r.what_ends) {
      case 0: p1()->reaction_402[0] = 1; break;
      case 1: p1()->attack_result = 1; break;
      case 2: p1()->wk.rtn[1] = 8; break;
      default: p1()->special_no = 3; break;
    }
    step(s);
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(s->wk.shown, r.shown);
    EXPECT_EQ(s->wk.rtn[0], 0);
  }
  finish();
}

void reflector_shrink() {
  CASE("a class-1 shell met: turned back with voice 43 at once and again as the reflector starts to shrink", 0);
  start();
  PLW* o = p2();
  in_reflector_move(o);
  HITCK_WORK* r = made19(o, 2, 0);
  // Ten steps finish the growth, so the shot meets a full-size reflector in its hold.
  for (int f = 0; f < 10; f++) step(r);
  HITCK_WORK* shot = flying(p1(), r->wk.x_int, r->wk.y_int);
  shot->reflect_class = 1;
  p1()->live_shells = 1;
  int32_t before = player_test::request_count;
  check();
  // The number of requests one voice makes is measured here, not assumed; the shrink must then
  // make the same number again.
  int32_t voiced = player_test::request_count - before;
  EXPECT_TRUE(voiced > 0);
  EXPECT_EQ(shot->reflected, 1);
  EXPECT_NE(r->hit_result, 0);
  EXPECT_EQ(r->wk.phase, 2);
  before = player_test::request_count;
  // The contact has already put the reflector in phase 2; this step runs the shrink set-up, which
  // sounds the voice because hit_result is nonzero.
  step(r);
  EXPECT_EQ(player_test::request_count - before, voiced);
  EXPECT_EQ(anim_of(r), 9);
  EXPECT_EQ(r->wk.speed_x, 20);
  EXPECT_EQ(o->wk.target, 0u);

  CASE("shrinking 20 frames by 0.05 of the vertical scale: the 20th clears +940, lowers +470 and erases it", 0);
  start();
  o = p1();
  o->wk.scale_x = 2.0f;
  o->wk.scale_y = 1.5f;
  r = made19(o, 2, 0);
  o->live_shells = 2;
  // Phase 2 is forced straight after the set-up, while the scale is still 0.2 by 0.15. The shrink
  // set-up must therefore take the owner's full scales itself, as the check for 2.0 shows.
  r->wk.phase = 2;
  before = player_test::request_count;
  step(r);  // the shrink set-up: no voice without a contact
  EXPECT_EQ(player_test::request_count, before);
  EXPECT_EQ(r->wk.scale_x, 2.0f);
  // Each frame takes 0.05 * 1.5 = 0.075 from both axes. After 19 the height is down to 0.075 and
  // the width to 0.575, and the books must still be untouched.
  for (int f = 1; f <= 19; f++) step(r);
  EXPECT_TRUE(near(r->wk.scale_x, 2.0f - 19 * 0.075f));
  EXPECT_TRUE(near(r->wk.scale_y, 1.5f - 19 * 0.075f));
  EXPECT_EQ(r->wk.phase, 2);
  EXPECT_EQ(o->registered_work, port_addr(r));
  step(r);
  EXPECT_EQ(r->wk.phase, 3);
  EXPECT_EQ(r->wk.shown, 0);
  EXPECT_EQ(r->wk.rtn[0] + r->wk.rtn[1], 0);
  EXPECT_EQ(o->registered_work, 0u);
  EXPECT_EQ(o->live_shells, 1);
  step(r);
  EXPECT_EQ(Hitck_chain_ctr, 0);
  finish();
}

// ---- Kinds 3-5, anchored to the owner ----

void chasing_kind() {
  // At scale 1 the shell starts 96 ahead and gains 4 a frame toward 116; at 1.5 all three
  // distances grow by half, to 144, 6 and 174.
  struct row {
    const char* what;
    float scale;
    uint8_t facing;
    int16_t start_dx, point_dx, step;
  } rows[] = {{"scale 1 facing 1", 1.0f, 1, 96, 116, 4}, {"scale 1.5 facing 0", 1.5f, 0, 144, 174, 6}};
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start();
    PLW* o = p1();
    o->wk.facing = r.facing;
    o->wk.x_int = 0;
    o->wk.scale_x = o->wk.scale_y = r.scale;
    // The shell lives only while its owner's marker is nonzero, so the marker is set before the
    // first step.
    o->wk.frame_b3 = 1;
    int32_t dir = r.facing ? 1 : -1;
    HITCK_WORK* s = made19(o, 3, 0);
    EXPECT_EQ(s->wk.x_int, dir * r.start_dx);
    EXPECT_EQ(s->wk.y_int, static_cast<int16_t>(68 * r.scale));
    EXPECT_TRUE(near(s->wk.scale_x, 0.2f * r.scale));
    EXPECT_EQ(s->reflect_class + s->counter_flags[0] + s->counter_flags[1], 0);
    EXPECT_EQ(anim_of(s), 10);
    float grown = s->wk.scale_x;
    // Five steps of 4 already cover 96 to 116, yet rtn[2] stays 0 until the sixth. The scale has
    // then grown only to 0.2 * 1.2^5, about 0.498, so the 0.7 on the sixth frame is a jump.
    for (int f = 1; f <= 5; f++) {
      step(s);
      EXPECT_EQ(s->wk.x_int, dir * (r.start_dx + f * r.step));
      grown *= 1.2f;
      EXPECT_TRUE(near(s->wk.scale_x, grown));
    }
    EXPECT_EQ(s->wk.rtn[2], 0);
    step(s);  // the sixth frame: at the point, 0.7 of the owner's scale
    EXPECT_EQ(s->wk.x_int, dir * r.point_dx);
    EXPECT_EQ(s->wk.rtn[2], 1);
    EXPECT_TRUE(near(s->wk.scale_x, 0.7f * r.scale));
    EXPECT_TRUE(near(s->wk.scale_y, 0.7f * r.scale));
    // Once at the point the shell no longer chases: it moves with the owner in the same frame,
    // from 116 to 86 at scale 1.
    o->wk.x_int = static_cast<int16_t>(-dir * 30);  // the owner steps back
    step(s);
    EXPECT_EQ(s->wk.x_int, dir * (r.point_dx - 30));
    EXPECT_EQ(s->wk.y_int, static_cast<int16_t>(68 * r.scale));
  }

  CASE("while growing, an owner step back leaves it past the point: it snaps there in the same frame", 0);
  start();
  p1()->wk.frame_b3 = 1;
  HITCK_WORK* s = made19(p1(), 3, 0);  // at -4, the point at 16
  step(s);
  // The first step brought the shell to 0, and the point now lies behind it. Chasing forward by 4
  // would carry it farther off, so the position must be set to the point.
  p1()->wk.x_int = -150;  // the point at -34
  step(s);
  EXPECT_EQ(s->wk.x_int, -34);

  struct end_row {
    const char* what;
    bool hit, unmarked, off;
    int32_t shown;
  } ends[] = {{"owner hit: hidden", true, false, false, 0},
              {"owner's marker back to 0: hidden", false, true, false, 0},
              {"off screen: shown", false, false, true, 1}};
  for (const end_row& r : ends) {
    CASE(r.what, i++);
    start();
    PLW* o = p1();
    o->wk.frame_b3 = 1;
    o->live_shells = 1;
    s = made19(o, 3, 0);
    step(s);
    o->reaction_402[0] = r.hit ? 1 : 0;
    if (r.unmarked) o->wk.frame_b3 = 0;
    if (r.off) s->wk.x_int = 1000;
    step(s);
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(s->wk.shown, r.shown);
    step(s);  // the vanish: release at once, +940 left naming the record
    EXPECT_EQ(s->wk.phase, 3);
    EXPECT_EQ(o->wk.target, 0u);
    // The count was 1 before the shell and 2 with it, so 1 means released exactly once.
    EXPECT_EQ(o->live_shells, 1);
    EXPECT_EQ(o->registered_work, port_addr(s));
  }
  finish();
}

void sitting_kind() {
  CASE("kind 4 follows its owner, hits once and stays drawn, hit check off, with one hit in hand", 0);
  start();
  PLW* o = p1();
  o->wk.frame_b3 = 1;
  o->live_shells = 1;
  o->wk.x = 30 * one + 5;
  HITCK_WORK* s = made19(o, 4, 1);
  EXPECT_EQ(s->wk.x, o->wk.x);
  EXPECT_EQ(s->hit_count, 1);
  EXPECT_EQ(s->hit_count_start, 1);
  EXPECT_EQ(anim_of(s), 10);
  o->wk.x_int = 40;
  o->wk.y_int = 12;
  step(s);
  EXPECT_EQ(s->wk.x_int, 40);
  EXPECT_EQ(s->wk.y_int, 12);
  hit(s);
  EXPECT_EQ(s->wk.phase, 1);
  for (int k = 0; k < 3; k++) step(s);
  // The hit uses up nothing: hit_count stays 1 and live becomes 2. From here only the owner or the
  // screen edge can end the shell, which the 30 further steps bear out.
  EXPECT_EQ(s->wk.rtn[0], 0);
  EXPECT_EQ(s->wk.live, 2);
  EXPECT_EQ(s->hit_count, 1);
  for (int k = 0; k < 30; k++) step(s);
  EXPECT_EQ(s->wk.phase, 1);
  EXPECT_EQ(s->wk.shown, 1);

  CASE("the owner's marker back to 0 on screen: hidden and straight to the erase, +940 cleared", 0);
  // This goes on with the shell of the case above, still in phase 1 after its hit. Phase 2 is
  // skipped, so the books must be released in this very step.
  o->wk.frame_b3 = 0;
  step(s);
  EXPECT_EQ(s->wk.phase, 3);
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(o->wk.target, 0u);
  EXPECT_EQ(o->registered_work, 0u);
  EXPECT_EQ(o->live_shells, 1);

  CASE("off screen: the vanish phase, then released with +940 cleared", 0);
  start();
  o = p1();
  o->wk.frame_b3 = 1;
  s = made19(o, 4, 0);
  s->wk.x_int = 1000;
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.shown, 1);
  step(s);
  EXPECT_EQ(s->wk.phase, 3);
  // Unlike kind 3, which leaves registered_work naming the record, this kind clears it on both
  // ways out.
  EXPECT_EQ(o->registered_work, 0u);
  EXPECT_EQ(o->live_shells, 0);
  finish();
}

void column_kind() {
  CASE("kind 5: 80 ahead at 1.5 of the scale, voice 51 at its set-up, 88 on-screen frames", 0);
  start();
  PLW* o = p1();
  o->wk.scale_x = o->wk.scale_y = 2.0f;
  o->wk.y_int = 7;
  // The count is read before the shell is made, since the voice sounds during the set-up that
  // made19 runs.
  int32_t before = player_test::request_count;
  HITCK_WORK* s = made19(o, 5, 2);
  EXPECT_TRUE(player_test::request_count > before);
  EXPECT_EQ(s->wk.x_int, -100 + 160);
  EXPECT_EQ(s->wk.y_int, 7);
  EXPECT_EQ(s->wk.scale_x, 3.0f);
  EXPECT_EQ(anim_of(s), 13);
  EXPECT_EQ(shell_margins(s)[0], 32);
  EXPECT_EQ(s->reflect_class + s->counter_flags[0] + s->counter_flags[1], 0);
  float sx = 3.0f, sy = 3.0f;
  int32_t frames = 0;
  while (s->wk.phase == 1 && frames < 200) {
    // Both freeze steps pass outside the count; if they used up life, the loop would end before
    // 88.
    if (frames == 10) {
      s->freeze = 2;  // freeze frames are not counted
      step(s);
      step(s);
    }
    step(s);
    frames++;
    // g is the life left after this step. Height starts growing at g = 47, frame 41, and width
    // starts shrinking at g = 27, frame 61.
    int32_t g = 88 - frames;
    if (g <= 27) sx *= 0.8f;
    if (g <= 47) sy *= 1.2f;
    // These frames are the last before any change, the first of the height growth, the first of
    // the width shrink and the last one alive. By frame 87 the height has been multiplied by 1.2
    // 47 times, to nearly 16000, which is why near needs a relative margin.
    if (frames == 40 || frames == 41 || frames == 61 || frames == 87) {
      EXPECT_TRUE(near(s->wk.scale_x, sx));
      EXPECT_TRUE(near(s->wk.scale_y, sy));
    }
  }
  EXPECT_EQ(frames, 88);
  EXPECT_EQ(s->wk.shown, 0);
  step(s);
  EXPECT_EQ(s->wk.phase, 3);
  EXPECT_EQ(o->registered_work, port_addr(s));

  CASE("kind 5 ends hidden when its owner is hit on screen, shown when it leaves the screen", 0);
  for (int off = 0; off < 2; off++) {
    start();
    s = made19(p1(), 5, 0);
    step(s);
    // Pushing the shell to 1000 leaves the owner unhurt, and hitting the owner leaves the shell on
    // screen, so each pass tests one cause; off is also the expected shown value.
    if (off) s->wk.x_int = 1000;
    else p1()->reaction_402[0] = 1;
    step(s);
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(s->wk.shown, off);
  }
  finish();
}

void tables() {
  // 6 is the first kind past the table's end and 200 lies far beyond it.
  struct row {
    int32_t kind;
    const char* hole;
  } rows[] = {{6, "pshl19_jmp_tbl__44[6]"}, {200, "pshl19_jmp_tbl__44[200]"}};
  int i = 0;
  for (const row& r : rows) {
    CASE("a kind past the six: one hole, given back at once with its owner's books", i++);
    start();
    // The hole counter is compared with its earlier value, so calls made before this case do not
    // matter.
    int32_t before = hole_calls(r.hole);
    HITCK_WORK* s = pshl19_set(p1(), r.kind);
    step(s);
    EXPECT_EQ(hole_calls(r.hole), before + 1);
    EXPECT_EQ(Hitck_chain_ctr, 0);
    EXPECT_EQ(p1()->live_shells, 0);
    EXPECT_EQ(p1()->registered_work, 0u);
    EXPECT_EQ(p1()->wk.target, 0u);
  }
  finish();
}

}  // namespace

// Each group calls start() before its first check, so groups can be added or reordered freely;
// only cases inside a group may lean on one another. Without the data directory, or if loading it
// fails, no case runs.
SCENARIO(pshl19) {
  if (port_test::scenario_usage("usage: pshl19 <dir>\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  creator();
  projectiles();
  projectile_vanish();
  reflector_growth();
  reflector_shrink();
  chasing_kind();
  sitting_kind();
  column_kind();
  tables();
  port_test::scenario_finish("pshl19");
}
