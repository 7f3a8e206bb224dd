// The straight shots of characters 0x00, 0x01, 0x09, 0x0d, 0x0f and 0x13 on the generator's
// character data (shell_fixture.h): their set-ups by kind and strength, placement, the hit pause
// between hits, the floor ends, 0x13's 64-bit step and growing shot, and every index past a
// table as one named hole. The handler tables are filled as the boot fills them; the speed
// tables hold 3.0 + strength (records: y -(1.0 + strength)). "straight_shots <dir>" prints
// "straight shots ok".
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "port/runtime/guest_image.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;
using flow_test::hole_calls;

namespace {

// Steps shells one frame at a time and compares their fields with values worked out by hand. A
// check resets the world with start, overrides table cells if it needs to, makes a shell through
// its creator, then drives it with step and hit. The shell is in flight at phase 1 and ending at
// phase 2, and rtn[0] holds its pause or die step. All checks share the global speed tables and
// players, so an override has to come after start, which refills the tables.
constexpr int32_t one = 0x10000;

// 16.16 fixed point: strength 2 gives 5.0, or 0x50000. Each index has its own value, so a read
// from the wrong index fails the comparison.
int32_t speed(uint32_t s) { return static_cast<int32_t>(3 + s) * one; }

template <size_t N>
void fill_speeds(int32_t (&t)[N]) {
  for (uint32_t s = 0; s < N; s++) t[s] = speed(s);
}
// N counts integers, not records: a record is an x speed followed by a y speed. Record 1 sits at
// indexes 2 and 3 and holds 4.0 and -2.0.
template <size_t N>
void fill_records(int32_t (&t)[N]) {
  for (uint32_t n = 0; n < N / 2; n++) {
    t[2 * n] = speed(n);
    t[2 * n + 1] = -static_cast<int32_t>(1 + n) * one;
  }
}

// A player pair of character c with the tables the boot and the disc give.
void start(uint8_t c) {
  fresh(c);
  port_apply_fixups(port_fixup_list1);
  fill_speeds(pshl00_00_spd_tbl);
  fill_speeds(pshl00_01_spd_tbl);
  fill_speeds(pshl01_00_spd_tbl);
  fill_speeds(pshl09_00_spd_tbl);
  fill_speeds(pshl09_01_spd_tbl);
  fill_speeds(pshl09_02_spd_tbl);
  fill_speeds(pshl0d_00_spd_tbl);
  fill_speeds(pshl0f_00_spd_tbl);
  fill_speeds(pshl0f_01_spd_tbl);
  fill_records(pshl0d_01_spd_tbl);
  fill_records(pshl0d_06_spd_tbl);
  fill_records(pshl13_00_spd_tbl__53);
  fill_records(pshl13_01_spd_tbl__91);
  // Six records of an x and a y offset. Record 2 is 100, 52, which the placement row for 0x13
  // scales by 1.5 to 150, 78.
  for (uint32_t k = 0; k < 6; k++) {
    range13_tbl[2 * k] = static_cast<int16_t>(80 + 10 * k);
    range13_tbl[2 * k + 1] = static_cast<int16_t>(60 - 4 * k);
  }
  for (PLW& p : player_work) p.floor_y = 0;
}

// ---- 0x00 ----

void pshl00_kind_1() {
  CASE("kind 1 at strength 2: animation 5, +30 21, animation 12 in the 21st flight frame", 0);
  start(0);
  HITCK_WORK* s = made(pshl00_set, p1(), 1, 2);
  EXPECT_EQ(anim_of(s), 5);
  EXPECT_EQ(s->wk.timer1, 21);
  EXPECT_EQ(s->reflect_class, 1);
  // Stays 0 if the switch never comes, so the check after the loop fails instead of the loop
  // running on.
  int32_t switched_at = 0;
  for (int32_t f = 1; f <= 30 && switched_at == 0; f++) {
    // Four extra steps that f does not count. If the freeze or the pause ran timer1 down, the
    // switch would come at f = 17 instead of 21.
    if (f == 6) {
      s->freeze = 1;  // a freeze frame
      step(s);
      s->wk.rtn[0] = 1;  // and a hit pause of three frames
      for (int k = 0; k < 3; k++) step(s);
      EXPECT_EQ(s->wk.rtn[0], 0);
      EXPECT_NE(anim_of(s), 12);
    }
    step(s);
    if (anim_of(s) == 12) switched_at = f;
  }
  EXPECT_EQ(switched_at, 21);
  EXPECT_EQ(s->wk.timer1, 0);

  CASE("kind 1 at strength 3: animation 6, +30 0, never switches", 0);
  start(0);
  s = made(pshl00_set, p1(), 1, 3);
  EXPECT_EQ(anim_of(s), 6);
  EXPECT_EQ(s->wk.timer1, 0);
  // Animation 12 is 5 + 7, so 13 is what the same switch would give from animation 6. Thirty
  // frames go well past the 21 of strength 2.
  for (int32_t f = 0; f < 30; f++) {
    step(s);
    EXPECT_NE(anim_of(s), 13);
  }
  EXPECT_EQ(s->wk.speed_x, speed(3));
  finish();
}

// The order matters: the cell is set between start, which would overwrite it, and made, whose
// set-up reads the speed. The second half starts afresh because the first shell has used up its
// hits.
void pshl00_super() {
  CASE("kind 4 at strength 2: hits 4 of 4, flags 0, animation 6", 0);
  start(0);
  pshl00_01_spd_tbl[2] = 1;  // one raw unit a frame, so that a standing frame shows
  HITCK_WORK* s = made(pshl00_set, p1(), 4, 2);
  EXPECT_EQ(s->hit_count, 4);
  EXPECT_EQ(s->hit_count_start, 4);
  EXPECT_EQ(s->reflect_class + s->counter_flags[0] + s->counter_flags[1], 0);
  EXPECT_EQ(anim_of(s), 6);

  CASE("five hits take records 4 down to 0, three standing frames after each of the first four", 0);
  for (int32_t n = 4; n >= 0; n--) {
    step(s);  // a flight frame between hits
    EXPECT_EQ(s->hit_count, n);
    hit(s);
    if (n == 0) break;
    // The whole fixed-point x is kept because the loop below overwrites its integer part. Without
    // the restore, the next flight frame would find the shell off screen and end it.
    int32_t x = s->wk.x;
    int16_t life = s->wk.timer0;
    for (int k = 0; k < 3; k++) {
      s->wk.x_int = 10000;  // off screen: a pause frame does not test the screen
      step(s);
      s->wk.x = x;
      EXPECT_EQ(s->wk.shown, 1);
      EXPECT_EQ(s->wk.timer0, life);
    }
    EXPECT_EQ(s->wk.rtn[0], 0);
    EXPECT_EQ(s->wk.live, 1);
  }
  EXPECT_EQ(s->wk.phase, 2);
  step(s);  // the die step that follows: vanish animation 9
  EXPECT_EQ(anim_of(s), 9);

  CASE("on screen with nothing met: 181 flight frames", 0);
  start(0);
  // With no speed the shell cannot leave the screen, so only its life can end the flight. The
  // bound of 400 stops the loop if the life never runs out.
  pshl00_01_spd_tbl[2] = 0;
  s = made(pshl00_set, p1(), 4, 2);
  int32_t flights = 0;
  while (s->wk.phase == 1 && flights < 400) {
    step(s);
    flights++;
  }
  EXPECT_EQ(flights, 181);
  finish();
}

// ---- Placement and the set-ups of 0x01 and 0x09 ----

void placements() {
  struct row {
    const char* what;
    HITCK_WORK* (*creator)(PLW*, int32_t);
    uint8_t c;
    int32_t kind;
    int16_t dx, dy;  // at owner scale 1.5
  } rows[] = {
      {"pshl00 kind 0", pshl00_set, 0x00, 0, 130, 96},
      {"pshl09 kind 0", pshl09_set, 0x09, 0, 180, 129},
      {"pshl09 kind 1", pshl09_set, 0x09, 1, 159, 76},
      {"pshl0d kind 1", pshl0d_set, 0x0d, 1, 87, 81},
      {"pshl13 kind 2 (range13_tbl 100, 52)", pshl13_00_set, 0x13, 2, 150, 78},
  };
  // Counts rows and facings together, so a failure at index 7 is row 3 with facing 1.
  int i = 0;
  for (const row& r : rows) {
    for (uint8_t facing = 0; facing < 2; facing++) {
      CASE(r.what, i++);
      start(r.c);
      PLW* o = p1();
      o->wk.facing = facing;
      o->wk.x_int = 20;
      o->wk.y_int = 5;
      o->wk.scale_x = o->wk.scale_y = 1.5f;
      HITCK_WORK* s = made(r.creator, o, r.kind, 0);
      // Facing 1 looks towards positive x. For the first row the owner at 20 puts the shell at 150
      // with facing 1 and at -110 with facing 0, while y is 5 + 96 = 101 both ways.
      EXPECT_EQ(s->wk.x_int, facing ? 20 + r.dx : 20 - r.dx);
      EXPECT_EQ(s->wk.y_int, 5 + r.dy);
      EXPECT_EQ(s->wk.x_frac, 0);
      EXPECT_EQ(s->wk.speed_x, facing ? speed(0) : -speed(0));
      EXPECT_EQ(s->wk.facing, facing);
    }
  }

  CASE("pshl09 kind 7 at strength 2: the second super's speeds, animation 8, hits 5, list 7", 0);
  start(0x09);
  // start puts 5.0 at index 2 of all three 0x09 tables, so only a value of its own shows which
  // table the kind reads.
  pshl09_02_spd_tbl[2] = 0x77777;
  HITCK_WORK* s = made(pshl09_set, p1(), 7, 2);
  EXPECT_EQ(s->wk.speed_x, 0x77777);
  EXPECT_EQ(anim_of(s), 8);
  EXPECT_EQ(s->hit_count, 5);
  EXPECT_EQ(s->reflect_class, 0);
  // Forces the ending phase without five hits, so that one step runs the first die step and its
  // animation can be read.
  s->wk.phase = 2;
  step(s);
  EXPECT_EQ(anim_of(s), 10);

  CASE("pshl01 of kind k: the owner's palette + k, reflectable", 0);
  for (int32_t k = 0; k < 3; k++) {
    start(0x01);
    p1()->wk.pal_base = 8;
    s = made(pshl01_set, p1(), k, 1);
    EXPECT_EQ(s->wk.pal_base, 8 + k);
    EXPECT_EQ(s->reflect_class, 1);
    EXPECT_EQ(anim_of(s), 1);
    EXPECT_EQ(s->wk.speed_x, speed(1));
  }

  // Goes on with the shell left by the last round above, kind 2 at strength 1. The same flag holds
  // a 0x00 shell for three frames; here the first step already moves x by 4.0.
  CASE("pshl01 has no hit pause: a pending pause flag does not stop its flight", 0);
  int32_t x = s->wk.x;
  s->wk.rtn[0] = 1;
  step(s);
  EXPECT_EQ(s->wk.x, x + speed(1));
  finish();
}

// ---- 0x0d ----

void pshl0d_floor() {
  struct row {
    const char* what;
    int16_t below;  // y relative to the owner's floor after the set-up
    bool off_screen;
    int32_t phase, sounds, shown;
  } rows[] = {
      {"one unit below the floor on screen: ends with one set-off sound", -1, false, 2, 1, 1},
      {"below the floor off screen: hidden at once, no sound", -1, true, 2, 0, 0},
      {"at the floor: flies on", 0, false, 1, 0, 1},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start(0x0d);
    p1()->floor_y = 40;
    HITCK_WORK* s = made(pshl0d_set, p1(), 1, 0);
    EXPECT_EQ(s->wk.speed_y, -one);  // never negated
    // With the floor at 40 the rows give 39, 39 and 40. The test is strictly below, so a shell
    // exactly at the floor keeps flying.
    s->wk.y_int = static_cast<int16_t>(40 + r.below);
    if (r.off_screen) s->wk.x_int = 1000;
    int32_t before = requests_of(17, 42);
    int32_t y = s->wk.y;
    step(s);
    EXPECT_EQ(s->wk.phase, r.phase);
    EXPECT_EQ(requests_of(17, 42) - before, r.sounds);
    EXPECT_EQ(s->wk.shown, r.shown);
    EXPECT_EQ(s->wk.y, y - one);  // the y step follows the x step in that frame too
  }

  CASE("the floor is not tested once the life is out", 0);
  start(0x0d);
  HITCK_WORK* s = made(pshl0d_set, p1(), 1, 0);
  // Both endings are due in this frame. The life is looked at first, so the shell ends without the
  // set-off sound that being 5 below the floor would have made.
  s->wk.timer0 = 0;
  s->wk.y_int = -5;
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(requests_of(17, 42), 0);

  struct family {
    int32_t kind;
    int16_t hits;
    int32_t anim;
    int8_t flags;
    uint8_t end_at_clash;
    int32_t speed_y;
  } families[] = {{0, 0, 1, 1, 0, 0}, {1, 0, 4, 1, 0, -2 * one}, {3, 1, 7, 1, 1, 0},
                  {6, 1, 10, 0, 0, 0}, {9, 1, 13, 0, 0, 2 * one}};
  for (const family& f : families) {
    CASE("pshl0d kind at strength 1", f.kind);
    start(0x0d);
    // Index 3 is the y speed of record 1, the one strength 1 reads. The fill leaves -2.0 there,
    // the same as in the table of kind 1, so the sign is turned to tell the two tables apart.
    pshl0d_06_spd_tbl[3] = 2 * one;
    s = made(pshl0d_set, p1(), f.kind, 1);
    EXPECT_EQ(s->hit_count, f.hits);
    EXPECT_EQ(s->hit_count_start, f.hits);
    EXPECT_EQ(anim_of(s), f.anim);
    EXPECT_EQ(s->reflect_class, f.flags);
    EXPECT_EQ(s->counter_flags[1], f.flags);
    EXPECT_EQ(s->flag336, f.end_at_clash);
    EXPECT_EQ(s->wk.speed_y, f.speed_y);
  }

  // Both kinds start with one hit left, so a player hit leaves them flying. A clash ends kind 3,
  // whose flag336 is 1, whatever hits it has left; kind 6 has 0 there and survives.
  struct outcome {
    int32_t kind;
    bool clash;
    int32_t phase;
  } outcomes[] = {{3, false, 1}, {3, true, 2}, {6, false, 1}, {6, true, 1}};
  for (const outcome& o : outcomes) {
    CASE(o.clash ? "kind, strength 1, at its first clash" : "kind, strength 1, at its first player hit", o.kind);
    start(0x0d);
    p1()->strength = 1;
    s = made(pshl0d_set, p1(), o.kind, 1);
    s->wk.x_int = 0;
    shell_anim(s, 0);  // a frame whose attack is live
    if (o.clash) {
      flying(p2(), 0, s->wk.y_int, 0);
      pshl_pshl_check();
    } else {
      p2()->wk.x_int = 0;
      s->wk.y_int = 30;
      pshl_pl_check();
      // Phase 1 alone would also pass if the shell had missed, so the damage call proves that the
      // hit took place.
      EXPECT_EQ(damage_calls, 1);
    }
    EXPECT_EQ(s->wk.phase, o.phase);
  }
  finish();
}

// ---- 0x0f ----

void pshl0f_kinds() {
  CASE("kind 5 flies 8.0 a frame at every strength and dies at its fifth hit", 0);
  for (uint8_t strength = 0; strength < 4; strength++) {
    start(0x0f);
    HITCK_WORK* s = made(pshl0f_set, p1(), 5, strength);
    // The filled tables would give 3.0 to 6.0 for these strengths, so 8.0 cannot come from them.
    EXPECT_EQ(s->wk.speed_x, 8 * one);
    int32_t x = s->wk.x;
    step(s);
    EXPECT_EQ(s->wk.x - x, 8 * one);
    EXPECT_EQ(anim_of(s), 10);
    for (int n = 0; n < 4; n++) {
      hit(s);
      for (int k = 0; k < 4; k++) step(s);
      EXPECT_EQ(s->wk.phase, 1);
    }
    hit(s);
    EXPECT_EQ(s->wk.phase, 2);
  }
  CASE("kinds 2-4 take animation 6 and strength + 2 hits left", 0);
  for (uint8_t strength = 0; strength < 3; strength++) {
    start(0x0f);
    // Kind and strength move together: kind 2 at strength 0, 3 at 1 and 4 at 2, with 2, 3 and 4
    // hits left.
    HITCK_WORK* s = made(pshl0f_set, p1(), 2 + strength, strength);
    EXPECT_EQ(anim_of(s), 6);
    EXPECT_EQ(s->hit_count, strength + 2);
    EXPECT_EQ(s->wk.speed_x, speed(strength));
    EXPECT_EQ(s->reflect_class, 0);
  }
  CASE("a kind past the six is one hole and vanishes, giving its count back", 0);
  start(0x0f);
  // Set by hand so that giving the count back shows as 1 going to 0.
  p1()->live_shells = 1;
  int32_t before = hole_calls("pshl0f_00_int kind[6]");
  HITCK_WORK* s = made(pshl0f_set, p1(), 6, 0);
  EXPECT_EQ(hole_calls("pshl0f_00_int kind[6]"), before + 1);
  // Stops as soon as the chain is empty, because s must not be stepped once its shell is gone.
  // Twenty frames bound the wait.
  for (int f = 0; f < 20 && Hitck_chain_ctr != 0; f++) step(s);
  EXPECT_EQ(Hitck_chain_ctr, 0);
  EXPECT_EQ(p1()->live_shells, 0);
  finish();
}

// ---- 0x13 ----

void pshl13_straight() {
  struct row {
    const char* what;
    int16_t y;  // relative to the floor before the frame's step (y speed 0)
    int32_t phase, sounds;
  } rows[] = {{"kind 0 exactly at the floor flies on", 0, 1, 0},
              {"one unit lower ends with the set-off sound", -1, 2, 1}};
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start(0x13);
    p1()->floor_y = 10;
    HITCK_WORK* s = made(pshl13_00_set, p1(), 0, 0);
    s->wk.speed_y = 0;
    s->wk.y_int = static_cast<int16_t>(10 + r.y);
    step(s);
    EXPECT_EQ(s->wk.phase, r.phase);
    EXPECT_EQ(requests_of(17, 42), r.sounds);
  }

  CASE("kind 1 at strength 2: record 5, animation 5, life 100; 101 flight frames with nothing met", 0);
  start(0x13);
  // Kind 1 starts at record 3, so strength 2 reads record 5, at indexes 10 and 11. Zero x speed
  // keeps the shell on screen, and the small positive y speed lifts it only about 7 units in 101
  // frames, so neither the screen nor the floor ends the flight early.
  pshl13_00_spd_tbl__53[10] = 0;
  pshl13_00_spd_tbl__53[11] = 0x1234;
  HITCK_WORK* s = made(pshl13_00_set, p1(), 1, 2);
  EXPECT_EQ(anim_of(s), 5);
  EXPECT_EQ(s->wk.speed_y, 0x1234);
  EXPECT_EQ(s->wk.timer0, 100);
  EXPECT_EQ(p1()->live_shells, 1);
  int32_t flights = 0;
  while (s->wk.phase == 1 && flights < 300) {
    step(s);
    flights++;
  }
  EXPECT_EQ(flights, 101);

  CASE("an x of -0x1000 plus an x speed of 0x2000 carries one unit into y", 0);
  start(0x13);
  s = made(pshl13_00_set, p1(), 0, 0);
  // x is the low half and y the high half of one 64-bit sum. 0xFFFFF000 + 0x2000 leaves 0x1000 in
  // the low half and carries 1, so y goes from 0x500000 to 0x500001. Two separate 32-bit additions
  // would leave y unchanged.
  s->wk.x = -0x1000;
  s->wk.y = 0x500000;
  s->wk.speed_x = 0x2000;
  s->wk.speed_y = 0;
  step(s);
  EXPECT_EQ(s->wk.x, 0x1000);
  EXPECT_EQ(s->wk.y, 0x500001);
  finish();
}

// The scales follow the owner's 2.0: 0.3 gives 0.6 at the start and 1.2 gives 2.4 when grown. The
// later hit check uses the same shell, so the hit taken while growing counts among its three.
void pshl13_growing() {
  CASE("kind 2 at strength 1: 0.3 of the owner's scale, 1.2 after 9 growth frames, a pause among them", 0);
  start(0x13);
  p1()->wk.scale_x = p1()->wk.scale_y = 2.0f;
  HITCK_WORK* s = made(pshl13_00_set, p1(), 2, 1);
  EXPECT_EQ(s->hit_count, 2);
  EXPECT_EQ(s->hit_count_start, 2);
  EXPECT_EQ(s->wk.timer0, 60);
  EXPECT_EQ(s->wk.timer1, 9);
  EXPECT_EQ(anim_of(s), 7);
  EXPECT_EQ(s->reflect_class, 0);
  EXPECT_TRUE(fabsf(s->wk.scale_x - 0.6f) < 1e-5f);
  for (int f = 1; f <= 9; f++) {
    if (f == 4) hit(s);  // frames 4-6 are pause frames
    step(s);
  }
  // Nine steps, three of them paused, still bring timer1 to 0, so growth goes on through a pause.
  // If the pause held it, timer1 would be 3 here.
  EXPECT_EQ(s->wk.timer1, 0);
  EXPECT_TRUE(fabsf(s->wk.scale_x - 2.4f) < 1e-4f);
  EXPECT_TRUE(fabsf(s->wk.scale_y - 2.4f) < 1e-4f);
  float grown = s->wk.scale_x;
  step(s);
  // Exact comparison on purpose: once timer1 is 0 the scale is not touched again, not even by a
  // rounding error.
  EXPECT_EQ(s->wk.scale_x, grown);

  CASE("kind 2 at strength 1 hits three times", 0);
  // Second hit: hit_count goes from 1 to 0 and the shell still flies. The third hit finds 0 and
  // ends it.
  hit(s);
  for (int k = 0; k < 3; k++) step(s);
  EXPECT_EQ(s->wk.phase, 1);
  EXPECT_EQ(s->hit_count, 0);
  hit(s);
  EXPECT_EQ(s->wk.phase, 2);

  struct end_row {
    const char* what;
    int16_t life;
    int16_t x;
    int32_t shown;
  } ends[] = {{"the life out: no animation step, +339 cleared", 0, 0, 1},
              {"off screen with life left: hidden, no animation step, +339 cleared", 30, 1000, 0}};
  int i = 0;
  for (const end_row& r : ends) {
    CASE(r.what, i++);
    start(0x13);
    s = made(pshl13_00_set, p1(), 2, 1);
    s->wk.timer0 = r.life;
    s->wk.x_int = r.x;
    s->hit_result = 1;
    s->wk.frame_timer = 1;  // a step now would take the next frame
    uint32_t frame = s->wk.frame;
    step(s);
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(s->hit_result, 0);
    // With frame_timer at 1, one animation step would have changed the frame, so an equal frame
    // proves that none ran.
    EXPECT_EQ(s->wk.frame, frame);
    EXPECT_EQ(s->wk.shown, r.shown);
  }
  finish();
}

// ---- Indexes past their tables ----

void holes() {
  struct row {
    const char* what;
    HITCK_WORK* (*creator)(PLW*, int32_t);
    uint8_t c;
    int32_t kind;
    uint8_t strength;
    const char* hole;
  } rows[] = {
      {"pshl00 strength 4", pshl00_set, 0x00, 0, 4, "pshl00_00_spd_tbl[4]"},
      {"pshl00 super strength 200", pshl00_set, 0x00, 3, 200, "pshl00_01_spd_tbl[200]"},
      {"pshl0d kind 1 strength 4", pshl0d_set, 0x0d, 1, 4, "pshl0d_01_spd_tbl[4]"},
      {"pshl13 kind 1 strength 3: record 6 of six", pshl13_00_set, 0x13, 1, 3, "pshl13_00_spd_tbl__53[6]"},
      {"pshl13 kind 2 strength 4", pshl13_00_set, 0x13, 2, 4, "pshl13_01_spd_tbl__91[4]"},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start(r.c);
    // Hole counts run on from case to case, so the difference is checked, not the total.
    int32_t before = hole_calls(r.hole);
    HITCK_WORK* s = made(r.creator, p1(), r.kind, r.strength);
    EXPECT_EQ(hole_calls(r.hole), before + 1);
    // A missing speed reads as 0 and the set-up still finishes: the shell reaches its flight phase
    // and stands still.
    EXPECT_EQ(s->wk.speed_x, 0);
    EXPECT_EQ(s->wk.phase, 1);
  }

  CASE("range13_tbl past its six records: placed at the owner, one hole", 0);
  start(0x13);
  // Calls the creator directly, without made, because the kind must be changed before the first
  // step, which does the placement and looks up the offset.
  HITCK_WORK* s = pshl13_00_set(p1(), 0);
  s->wk.kind[0] = 6;
  int32_t before = hole_calls("range13_tbl[6]");
  step(s);
  EXPECT_EQ(hole_calls("range13_tbl[6]"), before + 1);
  EXPECT_EQ(s->wk.x_int, p1()->wk.x_int);

  struct cell_row {
    const char* what;
    uint8_t phase, sub;
    const char* hole;
  } cells[] = {{"a phase past the phase table", 4, 0, "pshl00_00_jmp_tbl__47[4]"},
               {"a die step past the die table", 2, 2, "pshl00_00_die_tbl__129[2]"}};
  for (const cell_row& r : cells) {
    // i carries on from the rows above, so these two cases are numbered 5 and 6.
    CASE(r.what, i++);
    start(0);
    s = made(pshl00_set, p1(), 0, 0);
    s->wk.phase = r.phase;
    s->wk.rtn[0] = r.sub;
    // Taken after the phase and step are forced, so the comparison shows that a step with no
    // handler writes nothing to the shell.
    HITCK_WORK copy = *s;
    before = hole_calls(r.hole);
    step(s);
    EXPECT_EQ(hole_calls(r.hole), before + 1);
    EXPECT_EQ(memcmp(&copy, s, sizeof copy), 0);
  }
  finish();
}

}  // namespace

// The disc data is loaded once, before any check, and a failed load returns without the closing
// line. Each check calls start itself, so none relies on what the one before it left behind.
SCENARIO(straight_shots) {
  if (port_test::scenario_usage("usage: straight_shots <dir>\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  pshl00_kind_1();
  pshl00_super();
  placements();
  pshl0d_floor();
  pshl0f_kinds();
  pshl13_straight();
  pshl13_growing();
  holes();
  port_test::scenario_finish("straight shots");
}
