// Fighter 0x25's eight shell kinds on the generator's character data (shell_fixture.h), made as
// its starter makes them (pshl25_fixture.h): kind 0's pair (set-up, timeline, merge or vanish on
// the line, flight, shrinking and its vanish paths), kind 7's fan (arcs and timelines by strength
// and index, the merge of one creation together), the standing and straight kinds 1, 2, 5 and 6
// (placement, ends, floor, pauses), and kinds 3 and 4 that come in from afar (approach, the one
// pull on a contact, creeping, steps by frame byte 2, running out). "pshl25 <dir>" prints
// "pshl25 ok".
#include <math.h>
#include <stdint.h>

#include "game/player/char_frame.h"
#include "port/records/module_range.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/pshl25_fixture.h"

using namespace shell25_test;
using flow_test::hole_calls;

namespace {

// The owner at (x, 0) on its floor, facing `facing`, scales `scale`, strength `strength`.
PLW* owner(int16_t x, uint8_t facing, float scale, uint8_t strength) {
  PLW* o = p1();
  // The strength goes in unchecked, so a case can ask for one past the tables. The count of live
  // shells is zeroed here because the cases compare it with exact numbers after making and ending
  // shells.
  o->wk.x_int = x;
  o->wk.y_int = 0;
  o->wk.facing = facing;
  o->wk.scale_x = o->wk.scale_y = o->wk.scale_z = scale;
  o->strength = strength;
  o->live_shells = 0;
  return o;
}

// An absolute tolerance, needed because scales that lose 0.1 per frame pick up rounding errors.
// Scales that are set in one go are mostly compared exactly instead.
bool near(float a, float b) { return fabsf(a - b) < 1e-5f; }

// Animation n of the fixture's list made to play animation m's frames.
void play_as(PLW* o, uint32_t n, uint32_t m) {
  // Each list entry is a 32-bit offset, so copying entry m over entry n leads both numbers to the
  // same frame records. No frame is copied: a record of animation m edited later shows up under n
  // too.
  uint32_t list = shell_anim_list(o);
  *port_at<uint32_t>(list + 4 * n) = port_read32(list + 4 * m);
}

// ---- Kind 0 ----

// The pair of one creation: upper first.
void pair(PLW* o, HITCK_WORK*& up, HITCK_WORK*& low) {
  uint32_t before = static_cast<uint32_t>(Hitck_chain_ctr);
  // For kind 0 start() makes index 0, then index 1, and returns only the second, so the upper
  // shell has to be found by walking the chain.
  low = start(o, 0, 5);  // the caller's index is not the pair's
  up = nullptr;
  for (uint32_t a = Hitck_chain_top; a != 0; a = port_at<WORK>(a)->next) {
    HITCK_WORK* s = port_at<HITCK_WORK>(a);
    if (s != low && s->wk.kind[0] == 0 && s->wk.kind[1] == 0) up = s;
  }
  EXPECT_EQ(static_cast<uint32_t>(Hitck_chain_ctr), before + 2);
  // The first step of each shell is its set-up. The callers therefore get both shells in phase 1,
  // with the arc still ahead of them.
  step(up);
  step(low);
}

void pair_set_up() {
  struct row {
    uint8_t strength, facing;
    // 16.16 fixed point, written for the upper shell facing larger x. At strength 0 it rises at
    // 0x5A000 (5.625 a frame) and is slowed by 0x5600. The lower one gets -0x5A000 and +0x5600, so
    // the two arcs mirror each other. Facing turns only the x speed.
    int32_t accel, speed_y, speed_x;
    int16_t timer, index;
  } rows[] = {{0, 1, -0x5600, 0x5A000, 0x18000, 2, 8},
              {1, 0, -0x5700, 0x54000, 0x28000, 4, 12},
              {2, 1, -0x5800, 0x48000, 0x38000, 6, 14}};
  int i = 0;
  for (const row& r : rows) {
    CASE("strength and facing: both 72 ahead, 64 up at 0.6 scale; the lower one's y speed and acceleration turned", i++);
    begin();
    PLW* o = owner(10, r.facing, 1.25f, r.strength);
    HITCK_WORK *up, *low;
    pair(o, up, low);
    EXPECT_EQ(o->char_work[0], 1);
    EXPECT_EQ(o->live_shells, 2);
    EXPECT_EQ(o->registered_work, port_addr(low));
    HITCK_WORK* both[] = {up, low};
    for (HITCK_WORK* s : both) {
      int32_t sign = s == up ? 1 : -1;
      EXPECT_EQ(s->wk.phase, 1);
      EXPECT_EQ(s->wk.x_int, r.facing ? 10 + 90 : 10 - 90);  // 72 x 1.25
      EXPECT_EQ(s->wk.y_int, 80);                            // 64 x 1.25
      EXPECT_EQ(s->wk.x_frac + s->wk.y_frac, 0);
      EXPECT_TRUE(near(s->wk.scale_x, 0.75f) && near(s->wk.scale_y, 0.75f));
      EXPECT_EQ(s->wk.scale_z, 1.25f);
      EXPECT_EQ(s->wk.accel_y, sign * r.accel);
      EXPECT_EQ(s->wk.speed_y, sign * r.speed_y);
      EXPECT_EQ(s->wk.speed_x, (r.facing ? 1 : -1) * r.speed_x);
      EXPECT_EQ(s->wk.timer0, r.timer);
      EXPECT_EQ(s->wk.timer1, r.index);
      EXPECT_EQ(s->wk.kind[2], 32);  // the lower one too, though it shows 40
      EXPECT_EQ(s->hit_count, 0);
      // One sum stands for three fields: 3 for kind 0, where the standing and straight kinds
      // expect 0.
      EXPECT_EQ(s->reflect_class + s->counter_flags[0] + s->counter_flags[1], 3);
      EXPECT_EQ(s->wk.shown, 1);
      EXPECT_EQ(s->wk.trans_type, 4);
      EXPECT_EQ(s->wk.trans_no, 1);
      EXPECT_EQ(s->wk.facing, r.facing);
    }
    EXPECT_EQ(anim_of(up), 32);
    EXPECT_EQ(anim_of(low), 40);
  }
  CASE("a strength past the rows: one named hole", 0);
  begin();
  // Holes are counted as a difference because the counter may already hold calls from earlier
  // cases. The expected rise is 2, since each shell of the pair runs its own set-up with strength
  // 3.
  int32_t before = static_cast<int32_t>(hole_calls("pshl25_00_int strength[3]"));
  HITCK_WORK *up, *low;
  pair(owner(0, 1, 1.0f, 3), up, low);
  EXPECT_EQ(static_cast<int32_t>(hole_calls("pshl25_00_int strength[3]")), before + 2);
  finish();
}

void pair_timeline() {
  CASE("the lower shell's first comparison against 32 takes its next entry (40); the upper one keeps 32", 0);
  begin();
  PLW* o = owner(-100, 1, 1.0f, 1);
  HITCK_WORK *up, *low;
  pair(o, up, low);
  step(up);
  step(low);
  EXPECT_EQ(low->wk.kind[2], 40);
  EXPECT_EQ(up->wk.kind[2], 32);
  // Strength 1 starts the index at 12, and one step after the set-up has read entry 12 and moved
  // on to 13.
  EXPECT_EQ(up->wk.timer1, 13);

  CASE("the upper shell changes to 33 on the step that reads entry 20 (index 12 + 8)", 0);
  // Starts at 1 because one step after the set-up has already been taken. Step 1 reads entry 12,
  // step 2 entry 13, and so on, so entry 20, the first that holds 33, is read on step 9.
  int32_t steps = 1;
  while (up->wk.kind[2] == 32 && steps < 40) {
    step(up);
    steps++;
  }
  EXPECT_EQ(steps, 9);
  EXPECT_EQ(anim_of(up), 33);

  CASE("the index stops advancing the choice at 46: entries 46 and 47 are the last read", 0);
  begin();
  pair(owner(-100, 1, 1.0f, 1), up, low);
  // The routine is called directly from here on, so nothing but the timeline code moves the index.
  // It goes 45, 46, 47 and then stays at 47, the last of the 48 entries that fill_tables writes.
  up->wk.timer1 = 45;
  pshl25_00_mov0(up);
  EXPECT_EQ(up->wk.timer1, 46);
  pshl25_00_mov0(up);
  EXPECT_EQ(up->wk.timer1, 47);
  pshl25_00_mov0(up);
  EXPECT_EQ(up->wk.timer1, 47);

  CASE("a negative index reads nothing: one hole naming the timeline", 0);
  int32_t before = static_cast<int32_t>(hole_calls("pshl25_00_mv0_tbl0__92[-5]"));
  up->wk.timer1 = -5;
  // The animation number is kept from before the call, to show that a read outside the timeline
  // leaves the current choice alone.
  uint8_t shown = up->wk.kind[2];
  pshl25_00_mov0(up);
  EXPECT_EQ(static_cast<int32_t>(hole_calls("pshl25_00_mv0_tbl0__92[-5]")), before + 1);
  EXPECT_EQ(up->wk.kind[2], shown);
  finish();
}

bool arcing(const HITCK_WORK* s) { return s->wk.phase == 1 && s->wk.rtn[2] == 0; }

// Each shell stepped while it arcs; the frames taken.
int32_t arc(HITCK_WORK* up, HITCK_WORK* low) {
  // A shell is no longer stepped once it leaves the arc, so the caller sees it exactly as the
  // transition left it. The upper one goes first in each frame, and the lower one is tested after
  // that step. The cap of 100 turns an arc that never ends into a failed check instead of a hang.
  int32_t n = 0;
  while ((arcing(up) || arcing(low)) && n < 100) {
    if (arcing(up)) step(up);
    if (arcing(low)) step(low);
    n++;
  }
  return n;
}

void pair_merge() {
  CASE("the lower shell reaches the line while the upper one arcs: it vanishes there, hidden; the upper one merges", 0);
  begin();
  PLW* o = owner(-100, 1, 1.0f, 1);
  o->floor_y = 0;
  HITCK_WORK *up, *low;
  pair(o, up, low);
  EXPECT_TRUE(arc(up, low) < 100);
  // While the owner's +960 is 1 the upper shell is the one that carries on, so the lower one gives
  // way at the line. The case further down clears +960 first and gets the opposite result.
  EXPECT_EQ(low->wk.phase, 2);
  EXPECT_EQ(low->wk.shown, 0);
  EXPECT_EQ(up->wk.phase, 1);
  EXPECT_EQ(up->wk.rtn[2], 1);
  EXPECT_EQ(up->wk.y_int, 64);
  EXPECT_EQ(up->wk.scale_x, 1.0f);
  EXPECT_EQ(up->wk.scale_y, 1.0f);
  EXPECT_EQ(up->wk.speed_x, 0x70000);
  EXPECT_EQ(anim_of(up), 1);

  CASE("4 frames of flight, 6 shrinking by 0.1, then the vanish: 4 more shrinking frames shown, erased", 0);
  int32_t flight = 0;
  while (up->wk.rtn[2] == 1 && flight < 20) {
    // The whole fixed-point x is compared, not just its integer part, so each flight frame must
    // move exactly 7 units.
    int32_t x = up->wk.x;
    step(up);
    EXPECT_EQ(up->wk.x - x, 0x70000);
    flight++;
  }
  EXPECT_EQ(flight, 4);
  int32_t shrinking = 0;
  float was = up->wk.scale_x;
  while (up->wk.phase == 1 && shrinking < 20) {
    step(up);
    EXPECT_TRUE(near(was - up->wk.scale_x, 0.1f));
    was = up->wk.scale_x;
    shrinking++;
  }
  EXPECT_EQ(shrinking, 6);
  // Still 1 after the phase has changed: +960 is cleared and the shell counted off by the vanish's
  // first sub-step, which runs on the next frame, and not by the move that ended the flight.
  EXPECT_EQ(o->char_work[0], 1);
  step(up);  // die0: no contact
  EXPECT_EQ(o->char_work[0], 0);
  EXPECT_EQ(o->live_shells, 1);
  EXPECT_EQ(up->wk.timer0, 4);
  int32_t coasting = 0;
  while (up->wk.phase == 2 && coasting < 20) {
    // Tested before the step, because the last step of this loop is the one that hides the shell.
    // The six earlier steps took the scale from 1.0 to 0.4, and the vanish takes off the remaining
    // 0.4.
    EXPECT_EQ(up->wk.shown, 1);
    step(up);
    coasting++;
  }
  EXPECT_EQ(coasting, 4);
  EXPECT_TRUE(near(up->wk.scale_x, 0.0f));  // ten tenths off
  EXPECT_EQ(up->wk.shown, 0);
  EXPECT_EQ(up->wk.phase, 3);

  CASE("the upper one's contact clears +960 in its die0 (animation 22): the lower one merges and flies on alone", 0);
  begin();
  o = owner(-100, 0, 1.0f, 1);
  // This owner faces smaller x, so it is moved to 100 to give the lower shell room to fly toward
  // the left.
  o->wk.x_int = 100;
  pair(o, up, low);
  step(up);
  step(low);
  hit(up);
  // A recorded contact makes die0 choose its other branch: sub-step 2 with animation 22, where the
  // case without a contact got a timer of 4 and kept shrinking.
  up->hit_result = 1;
  step(up);
  EXPECT_EQ(o->char_work[0], 0);
  EXPECT_EQ(up->wk.rtn[0], 2);
  EXPECT_EQ(anim_of(up), 22);
  int32_t n = 0;
  while (low->wk.phase == 1 && low->wk.rtn[2] == 0 && n < 100) {
    step(low);
    // The upper shell is stepped only while it is vanishing, so its final phase 3 is kept for the
    // checks after the loop.
    if (up->wk.phase == 2) step(up);
    n++;
  }
  EXPECT_EQ(low->wk.phase, 1);
  EXPECT_EQ(low->wk.rtn[2], 1);
  EXPECT_EQ(low->wk.speed_x, -0x70000);
  EXPECT_EQ(low->wk.y_int, 64);
  EXPECT_EQ(up->wk.phase, 3);  // animation 22 ended: hidden for the erase
  EXPECT_EQ(up->wk.shown, 0);

  CASE("the lower one's vanish leaves +960 and counts itself off", 0);
  EXPECT_EQ(o->live_shells, 1);
  // Set back to 1 by hand, since the upper shell's vanish cleared it. Otherwise the check could
  // not tell a flag left alone from one cleared twice.
  o->char_work[0] = 1;
  hit(low);
  step(low);
  EXPECT_EQ(o->char_work[0], 1);
  EXPECT_EQ(o->live_shells, 0);
  EXPECT_EQ(low->wk.timer0, 4);  // no contact recorded
  finish();
}

void pair_leaves_screen() {
  CASE("off screen during the arc: vanish hidden, then shown again by die0", 0);
  begin();
  PLW* o = owner(-100, 1, 1.0f, 0);
  HITCK_WORK *up, *low;
  pair(o, up, low);
  up->wk.x_int = 400;
  step(up);
  EXPECT_EQ(up->wk.phase, 2);
  EXPECT_EQ(up->wk.shown, 0);
  step(up);
  EXPECT_EQ(up->wk.shown, 1);
  EXPECT_EQ(o->char_work[0], 0);

  CASE("a reflected shell counts itself off the opponent, whose +940 it clears only when named", 0);
  // The two sides get different counts, 2 and 1, and the owner's +940 gets the marker 77, which is
  // no shell's address. The vanish must bring the opponent to 1 and clear its +940 while both
  // owner values stay as they are.
  p2()->live_shells = 2;
  p2()->registered_work = port_addr(low);
  o->live_shells = 1;
  o->registered_work = 77;
  low->reflected = 1;
  hit(low);
  step(low);
  EXPECT_EQ(p2()->live_shells, 1);
  EXPECT_EQ(p2()->registered_work, 0u);
  EXPECT_EQ(o->live_shells, 1);
  EXPECT_EQ(o->registered_work, 77u);
  finish();
}

// ---- Kind 7 ----

void fan() {
  struct row {
    uint8_t strength;
    int32_t shells;
    // The timeline number of each shell, by index. Timeline t holds 24 + t in its first ten
    // entries, so at strength 0 the shells 0 to 3 show animations 24, 27, 29 and 32. Entries past
    // the row's shell count are not read.
    int8_t timelines[6];
  } rows[] = {{0, 4, {0, 3, 5, 8}}, {1, 5, {0, 2, 4, 6, 8}}, {2, 6, {0, 1, 3, 5, 7, 8}}};
  int i = 0;
  for (const row& r : rows) {
    CASE("strength: 4, 5 or 6 shells, each on its arc record and timeline; all merge on the 31st step together", i++);
    begin();
    PLW* o = owner(-60, 1, 1.0f, r.strength);
    HITCK_WORK* fan[6] = {};
    for (int k = 0; k < r.shells; k++) {
      fan[k] = start(o, 7, static_cast<uint8_t>(k));
      step(fan[k]);  // the set-up takes the first arc step too
      EXPECT_EQ(fan[k]->wk.timer0, 30);
      EXPECT_EQ(fan[k]->wk.timer1, 1);
      // The filled arcs have y speed i - 2 and no acceleration, so one step puts index 0 at 62,
      // index 2 at 64 and index 3 at 65.
      EXPECT_EQ(fan[k]->wk.y_int, 64 + (k - 2));
      EXPECT_EQ(anim_of(fan[k]), 24 + r.timelines[k]);
      EXPECT_TRUE(near(fan[k]->wk.scale_x, 0.6f));
    }
    EXPECT_EQ(o->live_shells, r.shells);
    EXPECT_EQ(fan[0]->wk.speed_x, (2 + r.strength) * one);
    // The timer stands at 30 after the set-up step. After 29 more steps every shell must still be
    // on its arc, and the next step must merge them all. Stepping them in turn within each frame
    // keeps the shells of one creation level.
    for (int f = 0; f < 29; f++) {
      for (int k = 0; k < r.shells; k++) step(fan[k]);
    }
    for (int k = 0; k < r.shells; k++) EXPECT_EQ(fan[k]->wk.rtn[2], 0);
    for (int k = 0; k < r.shells; k++) step(fan[k]);
    for (int k = 0; k < r.shells; k++) {
      EXPECT_EQ(fan[k]->wk.rtn[2], 1);
      EXPECT_EQ(fan[k]->wk.timer0, 10);
      EXPECT_EQ(fan[k]->wk.timer1, 31);
      // The arcs differ in y only, so all shells share one x at the merge, and their y is brought
      // back to 64 whatever their arc did.
      EXPECT_EQ(fan[k]->wk.x, fan[0]->wk.x);
      EXPECT_EQ(fan[k]->wk.y_int, 64);
      EXPECT_EQ(fan[k]->wk.speed_x, 0x70000);
      EXPECT_EQ(fan[k]->wk.scale_x, 1.0f);
      EXPECT_EQ(anim_of(fan[k]), r.strength + 19);
    }
  }

  CASE("10 frames of flight, then 6 shrinking: the vanish on the 16th", 0);
  begin();
  PLW* o = owner(-100, 1, 1.0f, 0);
  HITCK_WORK* s = start(o, 7, 0);
  step(s);
  for (int f = 0; f < 30; f++) step(s);
  EXPECT_EQ(s->wk.rtn[2], 1);
  int32_t n = 0;
  while (s->wk.phase == 1 && n < 40) {
    step(s);
    n++;
  }
  EXPECT_EQ(n, 16);

  CASE("an index past the strength's timelines and arcs: no animation change, one hole for the arc", 0);
  begin();
  o = owner(-100, 1, 1.0f, 0);
  int32_t before = static_cast<int32_t>(hole_calls("pshl25_07_rate0__557[4]"));
  // Strength 0 has four arc records, 0 to 3, so index 4 is the first one past them. The y speed
  // stays 0 and the timeline index does not move.
  s = start(o, 7, 4);
  step(s);
  EXPECT_EQ(static_cast<int32_t>(hole_calls("pshl25_07_rate0__557[4]")), before + 1);
  EXPECT_EQ(s->wk.kind[2], 0);
  EXPECT_EQ(s->wk.timer1, 0);
  EXPECT_EQ(s->wk.speed_y, 0);

  CASE("the fan's index 0 clears +960 when it starts to vanish", 0);
  // Set by hand because start() raises +960 only for kind 0, and without it the clearing would not
  // be visible.
  o->char_work[0] = 1;
  HITCK_WORK* first = start(o, 7, 0);
  step(first);
  hit(first);
  step(first);
  EXPECT_EQ(o->char_work[0], 0);
  finish();
}

// ---- Kinds 1, 2, 5 and 6 ----

void standing_and_straight_set_up() {
  struct row {
    uint8_t kind, strength;
    // Distances after the owner's scale of 1.25: 80 is 64 units, 100 is 80 and 120 is 96. The
    // owner faces smaller x, so they are taken off its -40, which puts the first row at -120.
    int32_t anim, hits, ahead;  // ahead -1: at the owner
  } rows[] = {{1, 0, 6, 0, 80}, {1, 2, 8, 0, 120}, {2, 1, 4, 0, -1}, {5, 0, 9, 3, 100},
              {5, 2, 11, 7, 100}, {6, 1, 17, 4, -1}};
  int i = 0;
  for (const row& r : rows) {
    CASE("kind and strength: animation, hits, place and look", i++);
    begin();
    PLW* o = owner(-40, 0, 1.25f, r.strength);
    // A fraction other than 0 tells the two placements apart: kinds 2 and 6 take over the owner's
    // whole fixed-point x, while kinds 1 and 5 are placed on a whole pixel with the fraction
    // cleared.
    o->wk.x_frac = 0x1234;
    o->wk.y_int = 30;
    o->floor_y = 0;
    HITCK_WORK* s = start(o, r.kind);
    step(s);
    EXPECT_EQ(s->wk.phase, 1);
    EXPECT_EQ(anim_of(s), r.anim);
    EXPECT_EQ(s->hit_count, r.hits);
    EXPECT_EQ(s->hit_count_start, r.hits);
    EXPECT_EQ(s->reflect_class + s->counter_flags[0] + s->counter_flags[1], 0);
    EXPECT_EQ(s->wk.y_int, 30);
    if (r.ahead < 0) {
      EXPECT_EQ(s->wk.x, o->wk.x);
      // The filled speed tables hold 3 + strength for x and -1 for y, so strength 1 gives 4 a
      // frame. Facing turns the x speed but not the y speed, which goes down either way.
      EXPECT_EQ(s->wk.speed_x, -(3 + r.strength) * one);
      EXPECT_EQ(s->wk.speed_y, -one);
    } else {
      EXPECT_EQ(s->wk.x_int, -40 - r.ahead);
      EXPECT_EQ(s->wk.x_frac, 0);
      EXPECT_EQ(s->wk.speed_x, 0);
    }
    EXPECT_EQ(s->wk.timer0, r.kind == 5 ? 40 + 20 * r.strength : 0);
    EXPECT_EQ(s->wk.scale_x, 1.25f);
    EXPECT_EQ(s->wk.shown, 1);
    EXPECT_EQ(s->wk.facing, 0);
    // 260 is 4 + 256 x 1, the same type 4 and number 1 that the pair has.
    EXPECT_EQ(s->wk.trans_type + 256 * s->wk.trans_no, 260);
  }
  finish();
}

void standing_ends() {
  CASE("kind 1 ends with its animation: shown, one vanish, counted off once", 0);
  begin();
  PLW* o = owner(-100, 1, 1.0f, 1);
  HITCK_WORK* s = start(o, 1);
  step(s);
  step(s);  // animation 7: its hold
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.shown, 1);
  int32_t n = 0;
  while (s->wk.phase == 2 && n < 10) {
    step(s);
    n++;
  }
  EXPECT_EQ(o->live_shells, 0);
  EXPECT_EQ(s->wk.phase, 3);

  CASE("kind 1 placed off screen leaving on the frame its animation ends: one vanish, shown", 0);
  begin();
  o = owner(170, 1, 1.0f, 1);
  s = start(o, 1);
  step(s);
  step(s);
  // Two reasons to end fall on the same frame here. If each of them raised the phase it would be
  // 3, and if leaving the screen decided the look, the shell would be hidden.
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.rtn[0], 0);
  EXPECT_EQ(s->wk.shown, 1);
  step(s);
  EXPECT_EQ(s->wk.rtn[0], 1);
  EXPECT_EQ(o->live_shells, 0);

  struct floor_row {
    uint8_t kind;
    // Height above the floor before the move. The shell falls 1 a frame, so from 11 it lands on
    // 10, the floor itself, and goes on, while from 10 it reaches 9 and ends.
    int16_t from;
    int32_t phase, shown;
  } floors[] = {{2, 1, 1, 1}, {2, 0, 2, 0}, {6, 1, 1, 1}, {6, 0, 2, 0}};
  int i = 0;
  for (const floor_row& r : floors) {
    CASE("kinds 2 and 6: exactly at the floor after the move go on, one pixel below end hidden", i++);
    begin();
    o = owner(-100, 1, 1.0f, 0);
    o->floor_y = 10;
    o->wk.y_int = 30;
    play_as(o, 3, 64);  // strength 0's animations made long, so they do not end the shot
    play_as(o, 16, 64);
    s = start(o, r.kind);
    step(s);
    // Set after the set-up step, which places the shell at the owner's height of 30 and would
    // overwrite an earlier value.
    s->wk.y_int = static_cast<int16_t>(10 + r.from);
    step(s);
    EXPECT_EQ(s->wk.phase, r.phase);
    EXPECT_EQ(s->wk.shown, r.shown);
  }

  CASE("kind 2 off screen: hidden", 0);
  begin();
  o = owner(-100, 1, 1.0f, 0);
  o->wk.y_int = 30;
  s = start(o, 2);
  step(s);
  s->wk.x_int = 300;
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.shown, 0);
  finish();
}

void standing_pauses() {
  CASE("kind 5 at strength 0 lives 40 of its own steps; frozen frames do not count", 0);
  begin();
  PLW* o = owner(-100, 1, 1.0f, 0);
  HITCK_WORK* s = start(o, 5);
  step(s);
  s->freeze = 5;
  int32_t n = 0, frames = 0;
  while (s->wk.phase == 1 && frames < 200) {
    // Read before the step, which may itself count the freeze down. Five frozen frames and 40
    // counted ones make the 45 expected below.
    bool frozen = s->freeze != 0;
    step(s);
    frames++;
    if (!frozen) n++;
  }
  EXPECT_EQ(n, 40);
  EXPECT_EQ(frames, 45);
  EXPECT_EQ(s->wk.shown, 1);

  CASE("kind 5 ends as soon as its owner is in the air, hits and time left", 0);
  begin();
  o = owner(-100, 1, 1.0f, 2);
  s = start(o, 5);
  step(s);
  step(s);
  EXPECT_EQ(s->wk.phase, 1);
  o->airborne = -1;
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  // Hits are all still there and the timer of 80 has barely started, so only the owner's airborne
  // flag can have ended the shell.
  EXPECT_EQ(s->hit_count, 7);

  struct pause_row {
    uint8_t kind;
    int32_t contacts, still;
  } pauses[] = {{5, 4, 9}, {6, 4, 3}};
  int i = 0;
  for (const pause_row& r : pauses) {
    CASE("strength 0: three contacts each pause the shell (its timer too), the fourth ends it", i++);
    begin();
    o = owner(-100, 1, 1.0f, 0);
    play_as(o, 16, 64);
    s = start(o, r.kind);
    step(s);
    step(s);
    for (int32_t c = 1; c <= r.contacts; c++) {
      hit(s);
      // The last contact gets no step after it: phase 2 must already be set when hit() returns.
      if (c == r.contacts) break;
      int32_t x = s->wk.x;
      int16_t t = s->wk.timer0;
      int32_t still = 0;
      // In phase 1 a sub-step other than 0 means the shell is pausing. The pause must hold both
      // its place and its timer, and the cap of 20 stops a pause that never ends.
      while (s->wk.rtn[0] != 0 && still < 20) {
        step(s);
        EXPECT_EQ(s->wk.x, x);
        EXPECT_EQ(s->wk.timer0, t);
        still++;
      }
      EXPECT_EQ(still, r.still);
      EXPECT_EQ(s->wk.live, 1);
      EXPECT_EQ(s->wk.phase, 1);
    }
    EXPECT_EQ(s->wk.phase, 2);
    step(s);
    // Kind 5's first vanish sub-step starts animation 12. Kind 6 only steps the animation it
    // already has, so there is no number to check.
    if (r.kind == 5) EXPECT_EQ(anim_of(s), 12);
  }
  finish();
}

// ---- Kinds 3 and 4 ----

// The owner at -100 facing larger x, its opponent at 60; animations 13-15 of the fixture made to
// play animation 64's marked frames.
PLW* pull_owner() {
  // Resets everything through begin(), so callers set scales and other fields after this call, and
  // shells from an earlier case must not be used again.
  begin();
  PLW* o = owner(-100, 1, 1.0f, 0);
  p2()->wk.x_int = 60;
  p2()->wk.facing = 0;
  for (uint32_t n = 13; n <= 15; n++) play_as(o, n, 64);
  return o;
}

void comes_in() {
  CASE("kind 3: faces away from the owner, drawn 1284, 400 beyond the opponent, then slides in with the camera", 0);
  PLW* o = pull_owner();
  int16_t cam = 20;
  camera(cam);
  HITCK_WORK* s = start(o, 3);
  step(s);
  EXPECT_EQ(s->wk.x_int, 60 + 400);
  EXPECT_EQ(s->wk.facing, 0);
  EXPECT_EQ(s->wk.trans_type + 256 * s->wk.trans_no, 1284);
  EXPECT_EQ(s->stays, 1);
  EXPECT_EQ(s->wk.timer0, 26);
  int32_t n = 0;
  while (s->wk.rtn[2] == 0 && n < 40) {
    step(s);
    n++;
    // The place is worked out afresh from the camera each frame and not moved by a speed. With the
    // camera at -30 and the timer at 15 the shell stands at -30 + 144 + 240 = 354, so a camera
    // jump halfway shifts it at once.
    if (s->wk.rtn[2] == 0) EXPECT_EQ(s->wk.x, (cam + 144 + 16 * s->wk.timer0) * one);
    if (n == 10) {
      camera(cam = -30);
      s->hit_result = 1;  // a contact during the slide-in
    }
  }
  EXPECT_EQ(n, 26);
  // A contact from the slide-in is dropped when the next sub-step begins, so it cannot set off the
  // pull there.
  EXPECT_EQ(s->hit_result, 0);

  CASE("kind 4: 454 down to 74 units on the owner's side of the opponent in 39 frames", 0);
  o = pull_owner();
  o->wk.scale_x = 0.5f;
  HITCK_WORK* k4 = start(o, 4);
  step(k4);
  EXPECT_EQ(k4->wk.x_int, 60 - 192);  // 384 x 0.5
  EXPECT_EQ(k4->wk.facing, 0);
  step(k4);
  EXPECT_EQ(k4->wk.x_int, 60 - 227);  // 454 x 0.5
  // At full scale the distance shrinks by 10 a frame: 454 - 38 x 10 = 74. The owner's scale of 0.5
  // halves every distance, so the shell ends 37 away.
  for (int f = 0; f < 38; f++) step(k4);
  EXPECT_EQ(k4->wk.x_int, 60 - 37);  // 74 x 0.5
  EXPECT_EQ(k4->wk.rtn[2], 0);
  step(k4);
  EXPECT_EQ(k4->wk.rtn[2], 1);
  finish();
}

// The shell stepped into sub-step 1 with a contact recorded on its first frame there.
HITCK_WORK* holding(PLW* o, uint8_t kind) {
  HITCK_WORK* s = start(o, kind);
  step(s);
  while (s->wk.rtn[2] == 0) step(s);
  // The contact is written straight into the shell and no step follows, so the callers can place
  // it first and then run the sub-step's routine once by name.
  s->hit_result = 1;
  s->no_more_hits = 1;
  return s;
}

void pulls() {
  CASE("kind 3's contact: the opponent turned to the owner's facing, kept, pulled once 64 ahead of the shell", 0);
  PLW* o = pull_owner();
  o->wk.scale_x = 1.5f;
  HITCK_WORK* s = holding(o, 3);
  s->wk.x_int = 150;
  s->wk.rtn[2] = 1;
  s->wk.frame_b3 = 0;
  shell_anim(s, 7);  // a frame without marker or attack, then a hold
  pshl25_03_01(s);
  PLW* e = p2();
  EXPECT_EQ(e->wk.facing, 1);
  EXPECT_EQ(o->no_turn, 1);
  EXPECT_EQ(e->wk.x_int, 150 - 96);  // 64 x 1.5 ahead of a shell facing smaller x
  EXPECT_EQ(e->wk.x_frac, s->wk.x_frac);
  EXPECT_EQ(s->wk.timer0, 1);
  EXPECT_EQ(s->no_more_hits, 0);  // the frame does not hit: re-armed
  EXPECT_EQ(s->wk.live, 1);
  // The opponent is moved away to see whether a second call brings it back. The timer reads 1
  // after the first pull, and the opponent must now stay at 0.
  e->wk.x_int = 0;
  pshl25_03_01(s);
  EXPECT_EQ(e->wk.x_int, 0);  // once

  CASE("kind 4's contact: turned to the shell's facing, pulled 80 behind it", 0);
  o = pull_owner();
  s = holding(o, 4);
  s->wk.x_int = -20;
  shell_anim(s, 7);
  pshl25_04_01(s);
  EXPECT_EQ(p2()->wk.facing, 0);
  EXPECT_EQ(o->no_turn, 1);
  EXPECT_EQ(p2()->wk.x_int, -20 + 80);
  finish();
}

void kind3_runs_out() {
  CASE("kind 3 after the marker: three markers creeping at 1.0, backing off at 4.0 on marked frames, 30 frames at 8.0", 0);
  PLW* o = pull_owner();
  HITCK_WORK* s = start(o, 3);
  step(s);
  while (s->wk.rtn[2] == 0) step(s);
  int32_t n = 0;
  while (s->wk.rtn[2] == 1 && n < 40) {
    step(s);
    n++;
  }
  EXPECT_EQ(s->wk.rtn[2], 2);
  // The shell faces smaller x, so the negative speed is forward and the positive speeds further
  // down carry it backward.
  EXPECT_EQ(s->wk.speed_x, -one);
  EXPECT_EQ(s->wk.timer0, 3);
  int32_t creep = 0, moved = 0;
  while (s->wk.rtn[2] == 2 && creep < 40) {
    int32_t x = s->wk.x;
    step(s);
    moved += s->wk.x - x;
    creep++;
  }
  EXPECT_EQ(creep, 6);  // the next three marked records, two steps apart
  EXPECT_EQ(moved, -6 * one);
  EXPECT_EQ(s->wk.speed_x, 4 * one);
  int32_t back = 0, steps = 0;
  while (s->wk.rtn[2] == 3 && steps < 40) {
    int32_t x = s->wk.x;
    step(s);
    // Frames without movement are allowed but not counted as backing off. A frame that does move
    // must move by exactly 4.0.
    if (s->wk.x != x) {
      EXPECT_EQ(s->wk.x - x, 4 * one);
      back++;
    }
    steps++;
  }
  EXPECT_EQ(steps, 12);  // six 2-frame records, the hold ends it
  EXPECT_EQ(back, 11);   // every step but the first (an unmarked record), the hold's included
  EXPECT_EQ(s->wk.speed_x, 8 * one);
  int32_t out = 0;
  while (s->wk.phase == 1 && out < 40) {
    step(s);
    out++;
  }
  EXPECT_EQ(out, 30);
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(s->wk.phase, 2);
  finish();
}

void kind4_steps() {
  CASE("kind 4's frame byte 2: 3 moves 15 against its facing, 20 moves nothing and is one hole; cleared either way", 0);
  PLW* o = pull_owner();
  uint32_t list = shell_anim_list(o);
  // The list entry is an offset from the character data's animation base, and the sum is the
  // address of animation 64's first record. The frame bytes are changed there because play_as
  // leads animations 13 to 15 to the same records.
  uint32_t first = port_at<CHAR_DATA>(o->wk.char_data)->anim + port_read32(list + 4 * 64);
  port_at<CHAR_FRAME>(first + 20)->shift = 3;
  port_at<CHAR_FRAME>(first + 60)->shift = 20;
  HITCK_WORK* s = start(o, 4);
  step(s);
  while (s->wk.rtn[2] == 0) step(s);
  int32_t before = static_cast<int32_t>(hole_calls("pshl25_04_step_tbl[20]"));
  int16_t x = s->wk.x_int;
  int32_t n = 0;
  while (s->wk.rtn[2] == 1 && n < 40) {
    step(s);
    // The byte must be used up within the step that reads it. Left standing, it would move the
    // shell again on the following frames, and the total below would be more than 15.
    EXPECT_EQ(s->wk.frame_b2, 0);
    n++;
  }
  EXPECT_EQ(s->wk.x_int, x + 15);  // facing smaller x: moved toward larger
  EXPECT_EQ(static_cast<int32_t>(hole_calls("pshl25_04_step_tbl[20]")), before + 1);
  EXPECT_EQ(s->wk.speed_x, -8 * one);

  CASE("then 30 frames forward at 8.0 and the vanish hidden, counted off", 0);
  int32_t out = 0;
  while (s->wk.phase == 1 && out < 40) {
    step(s);
    out++;
  }
  EXPECT_EQ(out, 30);
  EXPECT_EQ(s->wk.shown, 0);
  int32_t k = 0;
  while (s->wk.phase == 2 && k < 20) {
    step(s);
    k++;
  }
  EXPECT_EQ(s->wk.phase, 3);
  EXPECT_EQ(o->live_shells, 0);
  finish();
}

}  // namespace

SCENARIO(pshl25) {
  if (port_test::scenario_usage("usage: pshl25 <dir>\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  // Each group sets up its own state through begin() or pull_owner(), so no shell or count is
  // handed from one to the next.
  pair_set_up();
  pair_timeline();
  pair_merge();
  pair_leaves_screen();
  fan();
  standing_and_straight_set_up();
  standing_ends();
  standing_pauses();
  comes_in();
  pulls();
  kind3_runs_out();
  kind4_steps();
  port_test::scenario_finish("pshl25");
}
