// The shells that watch their owner, on the generator's character data (shell_fixture.h): 0x0a's
// rider bounded by the owner's marker, 0x0b's straight shot, marker-spending slow shot and
// standing object with its end mark +963, 0x10's rush object on the owner's x and its straight
// shot, 0x12's standing hit object with its ground hit and its shot. The handler tables are filled
// as the boot fills them; speed tables hold 3.0 + strength. "owner_shells <dir>" prints
// "owner shells ok".
#include <stdint.h>
#include <string.h>

#include "port/runtime/guest_image.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;
using flow_test::hole_calls;

namespace {

constexpr int32_t one = 0x10000;
// Its frames are numbered 640 to 646, and 646 is the closing hold. The repeated 1 is not a new
// marker, so one pass gives four new ones: 1, 2, 3, 4.
constexpr uint32_t marker_anim = 64;  // markers 0, 1, 1, 2, 3, 4 over 2-frame frames, then a hold
// Four different lives, so the length of a flight shows which cell was read: strength 2 has 11 and
// flies 12 frames.
const uint8_t straight_lives[4] = {5, 8, 11, 14};

int32_t speed(uint32_t s) { return static_cast<int32_t>(3 + s) * one; }

// Cases call this before they change the owner or redirect an animation. The tables get four
// cells, strengths 0-3; indexes 4 and 5 are used below to reach past them.
void start(uint8_t c) {
  fresh(c);
  port_apply_fixups(port_fixup_list1);
  for (uint32_t s = 0; s < 4; s++) {
    pshl0b_00_spd_tbl[s] = speed(s);
    pshl10_01_spd_tbl[s] = speed(s);
    pshl0b_00_time_tbl[s] = straight_lives[s];
  }
}

// Animation `n` of the image's shell list made to read animation `from`.
void alias_anim(uint32_t n, uint32_t from) {
  // Only the list cell changes. A shell that asks for animation n gets the other's frames with
  // their own numbers, which is why pshl0b_standing expects 64 from a shell that asked for 17.
  uint32_t* list = port_at<uint32_t>(shell_anim_list(p1()));
  list[n] = list[from];
}

// The owner in its special move (routine 0, mode 7) on a frame marked `marker`.
void in_special(PLW* o, uint8_t marker) {
  // Routine, mode and marker are set together because the rider needs all three right; the end
  // cases below then spoil one at a time.
  o->wk.phase = 1;
  o->wk.rtn[0] = 0;
  o->wk.rtn[1] = 7;
  o->wk.frame_b3 = marker;
}

// Compares the full 32-bit words, so a copy of the whole part alone would fail on the fractions
// the cases set.
bool same_position(const HITCK_WORK* s, const PLW* o) { return s->wk.x == o->wk.x && s->wk.y == o->wk.y && s->wk.z == o->wk.z; }

// ---- 0x0a ----

void rider() {
  CASE("on the owner's marked special: the owner's position whole every frame, animation 2's first frame", 0);
  start(0x0a);
  PLW* o = p1();
  in_special(o, 1);
  o->wk.x = 0x00123456;
  o->wk.y = 0x00200004;
  o->wk.z = 0x7;
  o->wk.scale_x = 1.5f;
  o->wk.pal_base = 3;
  HITCK_WORK* s = pshl0a_set(o);
  step(s);
  EXPECT_EQ(s->wk.phase, 1);
  EXPECT_EQ(s->wk.shown, 1);
  EXPECT_TRUE(same_position(s, o));
  EXPECT_EQ(s->hit_count, 0);
  EXPECT_EQ(s->reflect_class + s->counter_flags[0] + s->counter_flags[1], 0);
  EXPECT_EQ(s->wk.scale_x, 1.5f);
  EXPECT_EQ(s->wk.pal_base, 3);
  uint8_t margins[4];
  // The margins are unsigned bytes, so a sum of 0 means that all four are 0.
  memcpy(margins, shell_margins(s), 4);
  EXPECT_EQ(margins[0] + margins[1] + margins[2] + margins[3], 0);
  EXPECT_EQ(o->live_shells, 0);  // the move does not count it
  // The step of 0x18001 is 1.5 plus the lowest bit, so the fraction changes each frame. After 300
  // frames the owner has moved about 450 units, past the screen edge, and the rider must still be
  // alive. The break leaves a mismatch in place for the single check after the loop.
  for (int f = 0; f < 300; f++) {
    o->wk.x += 0x18001;
    o->wk.y -= 0x3;
    step(s);
    if (!same_position(s, o)) break;
  }
  EXPECT_TRUE(same_position(s, o));
  EXPECT_EQ(s->wk.ss_char, 20);  // the 0-frame frame stands: never stepped
  EXPECT_EQ(s->wk.frame_timer, 0);
  EXPECT_EQ(s->wk.phase, 1);

  // Each change spoils one condition of in_special() and leaves the rest, so the three tests are
  // shown to be separate.
  struct end_row {
    const char* what;
    void (*owner_change)(PLW*);
  } ends[] = {{"the marker turns 0", [](PLW* p) { p->wk.frame_b3 = 0; }},
              {"hit out of the special (mode 9)", [](PLW* p) { p->wk.rtn[1] = 9; }},
              {"routine 1", [](PLW* p) { p->wk.rtn[0] = 1; }}};
  int i = 0;
  for (const end_row& r : ends) {
    CASE(r.what, i++);
    start(0x0a);
    in_special(p1(), 1);
    s = pshl0a_set(p1());
    step(s);
    r.owner_change(p1());
    int32_t x = s->wk.x;
    // The owner moves before the step that ends the rider; x must stay where it was, so the
    // condition is tested before the position is copied.
    p1()->wk.x_int = 50;
    step(s);
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(s->wk.shown, 0);
    EXPECT_EQ(s->wk.live, 2);
    EXPECT_EQ(s->wk.x, x);
  }

  struct link_row {
    const char* what;
    bool names_it;
  } links[] = {{"a first marker of 2: dead in its int frame, released two frames later, +940 cleared", true},
               {"the owner's +940 naming another record is kept", false}};
  i = 0;
  for (const link_row& r : links) {
    CASE(r.what, i++);
    start(0x0a);
    in_special(p1(), 2);
    s = pshl0a_set(p1());
    EXPECT_EQ(p1()->registered_work, port_addr(s));
    // Written after the creator, which has just put the shell's own address there, and before the
    // steps that may clear it.
    if (!r.names_it) p1()->registered_work = 0x4440;
    step(s);
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(s->wk.shown, 0);
    EXPECT_EQ(s->wk.live, 2);
    step(s);
    EXPECT_EQ(s->wk.phase, 3);
    EXPECT_EQ(Hitck_chain_ctr, 1);
    step(s);
    EXPECT_EQ(Hitck_chain_ctr, 0);
    EXPECT_EQ(p1()->registered_work, r.names_it ? 0u : 0x4440u);
  }

  CASE("its first hit ends it", 0);
  start(0x0a);
  in_special(p1(), 1);
  s = pshl0a_set(p1());
  step(s);
  // The count is 0, so the hit itself moves the shell to phase 2; no step is needed in between.
  hit(s);
  EXPECT_EQ(s->wk.phase, 2);
  step(s);
  step(s);
  EXPECT_EQ(Hitck_chain_ctr, 0);
  finish();
}

// ---- 0x0b ----

void pshl0b_straight() {
  for (uint8_t strength = 0; strength < 4; strength++) {
    CASE("kind 0 ends in flight frame time_tbl[s] + 1 and still moves in it", strength);
    start(0x0b);
    // Scales of 1.0 leave the offsets 89 and 54 as they are.
    p1()->wk.scale_x = p1()->wk.scale_y = 1.0f;
    HITCK_WORK* s = made(pshl0b_set, p1(), 0, strength);
    EXPECT_EQ(s->wk.x_int, p1()->wk.x_int + 89);
    EXPECT_EQ(s->wk.y_int, p1()->wk.y_int + 54);
    EXPECT_EQ(s->wk.speed_x, speed(strength));
    EXPECT_EQ(s->reflect_class, 1);
    EXPECT_EQ(s->counter_flags[0] + s->counter_flags[1], 2);
    EXPECT_EQ(anim_of(s), strength);
    // x holds the position before the last step made, so the check after the loop shows that the
    // ending frame still moves the shot. With life 5 the count reaches 0 after five frames and the
    // sixth ends it.
    int32_t flights = 0, x = 0;
    while (s->wk.phase == 1 && flights < 100) {
      x = s->wk.x;
      step(s);
      flights++;
    }
    EXPECT_EQ(flights, straight_lives[strength] + 1);
    EXPECT_EQ(s->wk.x, x + speed(strength));
    step(s);
    EXPECT_EQ(anim_of(s), strength + 6);
  }

  CASE("a strength past the speed and life tables: no speed, no life, one hole each", 0);
  start(0x0b);
  // Read before the shell is made, because these counts are not reset between cases; one lookup
  // must add exactly one to each.
  int32_t speed_holes = hole_calls("pshl0b_00_spd_tbl[4]"), life_holes = hole_calls("pshl0b_00_time_tbl[4]");
  HITCK_WORK* s = made(pshl0b_set, p1(), 0, 4);
  EXPECT_EQ(hole_calls("pshl0b_00_spd_tbl[4]"), speed_holes + 1);
  EXPECT_EQ(hole_calls("pshl0b_00_time_tbl[4]"), life_holes + 1);
  EXPECT_EQ(s->wk.speed_x, 0);
  EXPECT_EQ(s->wk.timer0, 0);
  finish();
}

void pshl0b_slow() {
  // With s + 2 hits and four new markers, strength 0 spends 2 and stops at 0, strength 2 spends
  // all 4, and strength 3 starts with 5 and keeps 1.
  struct row {
    uint8_t strength;
    int16_t left;  // after the animation's four new markers
  } rows[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}};
  for (const row& r : rows) {
    CASE("kinds 1-3 of strength s: s + 2 hits, one spent at each new marker, ended by itself: +30 1, vanish s + 9",
         r.strength);
    start(0x0b);
    // Animation s + 3 is the one this strength flies with. It must be redirected before the shell
    // is made, since the set-up already looks it up.
    alias_anim(r.strength + 3u, marker_anim);
    // Strengths 0, 1 and 2 go with kinds 1, 2 and 3; strength 3 uses kind 3 again.
    HITCK_WORK* s = made(pshl0b_set, p1(), r.strength < 3 ? r.strength + 1 : 3, r.strength);
    EXPECT_EQ(s->hit_count, r.strength + 2);
    EXPECT_EQ(s->hit_count_start, r.strength + 2);
    EXPECT_EQ(s->wk.speed_x, 3 * one);
    EXPECT_EQ(s->wk.timer0, 180);
    EXPECT_EQ(s->wk.timer1, 0);
    EXPECT_EQ(s->reflect_class, 0);
    // `spends` counts the frames in which the count changed and must equal the total drop, so one
    // marker costs one hit. `lowest` catches a count that dips below 0 and comes back.
    int32_t lowest = s->hit_count, spends = 0, last = s->hit_count;
    for (int f = 0; f < 40 && s->wk.phase == 1; f++) {
      step(s);
      if (s->hit_count != last) spends++;
      last = s->hit_count;
      if (s->hit_count < lowest) lowest = s->hit_count;
    }
    EXPECT_EQ(s->hit_count, r.left);
    EXPECT_EQ(spends, r.strength + 2 - r.left);
    EXPECT_TRUE(lowest >= 0);
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(s->wk.timer1, 1);
    step(s);
    EXPECT_EQ(anim_of(s), r.strength + 9);
  }

  CASE("ended by a hit: +30 stays 0, vanish strength + 21", 0);
  start(0x0b);
  HITCK_WORK* s = made(pshl0b_set, p1(), 2, 1);
  // Leaves no further hits, so the next one ends the shell. timer1 stays 0 and selects the other
  // vanish set: 1 + 21 = 22, where an end by itself would give 10.
  s->hit_count = 0;
  step(s);
  hit(s);
  step(s);
  EXPECT_EQ(s->wk.timer1, 0);
  EXPECT_EQ(anim_of(s), 22);

  CASE("a hit pause stops the flight and the marker count", 0);
  start(0x0b);
  alias_anim(4, marker_anim);
  s = made(pshl0b_set, p1(), 2, 1);
  hit(s);
  int32_t x = s->wk.x;
  int16_t left = s->hit_count;
  // The hit took the count from 3 to 2. Two paused steps must leave it there along with x,
  // although the animation was redirected to one with markers.
  step(s);
  step(s);
  EXPECT_EQ(s->wk.x, x);
  EXPECT_EQ(s->hit_count, left);
  finish();
}

void pshl0b_standing() {
  CASE("kind 4: hits = strength, no speed, life word kept, the owner's +963 untouched by the set-up", 0);
  start(0x0b);
  alias_anim(17, marker_anim);
  PLW* o = p1();
  shell_owner_963(o) = 0;
  o->strength = 2;
  HITCK_WORK* s = pshl0b_set(o, 4);
  // Given by hand so that the release has a count to lower; it must read 0 when the shell is gone.
  o->live_shells = 1;
  // Odd values planted before the set-up runs. 77 must survive because this kind has no life of
  // its own, while the 5s must be cleared; the OR of the four words is 0 only if each one is.
  s->wk.timer0 = 77;
  s->wk.speed_y = s->wk.accel_x = s->wk.accel_y = 5;
  step(s);
  EXPECT_EQ(s->hit_count, 2);
  EXPECT_EQ(s->wk.timer0, 77);
  EXPECT_EQ(s->wk.speed_x | s->wk.speed_y | s->wk.accel_x | s->wk.accel_y, 0);
  EXPECT_EQ(anim_of(s), 64);

  CASE("after a hit: 13 frames without a step, +143 12 on the first, out of the checks", 0);
  step(s);
  int32_t x = s->wk.x;
  hit(s);
  uint32_t frame = s->wk.frame;
  uint8_t timer = s->wk.frame_timer;
  int32_t paused = 0;
  // The first step loads 12 and the thirteenth clears rtn[0] and puts the shell back in the
  // checks, so the frozen state is compared only while the pause still lasts.
  for (int f = 0; f < 20 && s->wk.rtn[0] != 0; f++) {
    step(s);
    if (f == 0) EXPECT_EQ(s->wk.count143, 12);
    if (s->wk.rtn[0] != 0) {
      EXPECT_EQ(s->wk.live, 2);
      EXPECT_EQ(s->wk.frame, frame);
      EXPECT_EQ(s->wk.frame_timer, timer);
    }
    paused++;
  }
  EXPECT_EQ(paused, 13);
  EXPECT_EQ(s->wk.live, 1);
  EXPECT_EQ(s->wk.x, x);
  EXPECT_EQ(s->hit_count, 1);

  CASE("the owner hit: hidden at once, the animation runs on unseen, +963 only at its end", 0);
  o->reaction_402[0] = 1;
  step(s);
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(s->wk.phase, 2);
  int32_t frames = 0;
  while (Hitck_chain_ctr != 0 && frames < 60) {
    // Asked before the step, because the step that finds the animation ended is the one that
    // writes +963. The mark must read 0 before each step up to and including that one, and 1 after
    // it.
    bool ended = shell_ended(s);
    EXPECT_EQ(shell_owner_963(o), 0);
    step(s);
    frames++;
    if (ended) break;
  }
  EXPECT_TRUE(frames > 3);
  EXPECT_EQ(shell_owner_963(o), 1);
  EXPECT_EQ(s->wk.ss_char, 646);
  EXPECT_EQ(o->live_shells, 0);

  CASE("strength 0 dies at its first hit and marks +963 at its animation's end", 0);
  start(0x0b);
  o = p1();
  shell_owner_963(o) = 0;
  // Strength is also the number of further hits, so 0 makes the first hit the last.
  s = made(pshl0b_set, o, 4, 0);
  hit(s);
  EXPECT_EQ(s->wk.phase, 2);
  step(s);
  EXPECT_EQ(shell_owner_963(o), 0);
  for (int f = 0; f < 10 && Hitck_chain_ctr != 0; f++) step(s);
  EXPECT_EQ(shell_owner_963(o), 1);
  EXPECT_EQ(Hitck_chain_ctr, 0);
  finish();
}

// ---- 0x10 ----

void rush_object() {
  CASE("kind 0: on the owner, twice its scale, x follows the owner, the height stays, life never counted", 0);
  start(0x10);
  alias_anim(0, marker_anim);
  PLW* o = p1();
  o->wk.x = 0x00141234;
  o->wk.y = 0x00308000;
  o->wk.scale_x = 1.5f;
  o->wk.scale_y = 0.75f;
  o->strength = 2;
  HITCK_WORK* s = pshl10_set(o, 0);
  // The owner's target is set by the creator, before the shell has run a single step.
  EXPECT_EQ(o->wk.target, port_addr(s));
  step(s);
  EXPECT_TRUE(same_position(s, o));
  EXPECT_EQ(s->hit_count, 2);
  EXPECT_EQ(s->hit_count_start, 0);
  // Twice the owner's scales: 2 x 1.5 = 3.0 and 2 x 0.75 = 1.5. The two differ so that swapped
  // axes would show.
  EXPECT_EQ(s->wk.scale_x, 3.0f);
  EXPECT_EQ(s->wk.scale_y, 1.5f);
  EXPECT_EQ(s->reflect_class, 0);
  EXPECT_EQ(s->wk.timer0, 180);
  // The owner moves on both axes, but the shell follows in x alone and keeps the height 0x30 from
  // its set-up.
  for (int f = 0; f < 4; f++) {
    o->wk.x_int = static_cast<int16_t>(o->wk.x_int + 7);
    o->wk.y_int = static_cast<int16_t>(o->wk.y_int + 5);
    step(s);
    EXPECT_EQ(s->wk.x_int, o->wk.x_int);
    EXPECT_EQ(s->wk.y_int, 0x30);
  }
  EXPECT_EQ(s->wk.x_frac, 0x1234);
  EXPECT_EQ(s->wk.timer0, 180);

  CASE("strength 2 takes three hits with three-frame pauses in which x does not follow", 0);
  // Strength 2 starts with two further hits, so two rounds are survived and the third hit takes
  // the count to -1. The owner moves before each paused step and x must not change.
  for (int n = 0; n < 2; n++) {
    hit(s);
    int16_t x = s->wk.x_int;
    for (int k = 0; k < 3; k++) {
      o->wk.x_int = static_cast<int16_t>(o->wk.x_int + 3);
      step(s);
      EXPECT_EQ(s->wk.x_int, x);
    }
    EXPECT_EQ(s->wk.rtn[0], 0);
    EXPECT_EQ(s->wk.phase, 1);
  }
  hit(s);
  EXPECT_EQ(s->wk.phase, 2);

  CASE("the owner hit: hidden at once, x still follows while it runs out", 0);
  start(0x10);
  alias_anim(0, marker_anim);
  o = p1();
  s = made(pshl10_set, o, 0, 0);
  o->live_shells = 1;
  step(s);
  o->reaction_402[0] = 1;
  // Changed together with the hit flag: the step that hides the shell and ends it still takes the
  // owner's x, so 33 is expected at once.
  o->wk.x_int = 33;
  step(s);
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.x_int, 33);
  for (int f = 0; f < 30 && Hitck_chain_ctr != 0; f++) {
    o->wk.x_int = static_cast<int16_t>(o->wk.x_int + 1);
    step(s);
    // Read only while the shell is in the chain; after its release the record belongs to the pool.
    if (Hitck_chain_ctr != 0) EXPECT_EQ(s->wk.x_int, o->wk.x_int);
  }
  EXPECT_EQ(Hitck_chain_ctr, 0);
  EXPECT_EQ(o->wk.target, 0u);
  EXPECT_EQ(o->live_shells, 0);

  CASE("kind 0 ends with its animation", 0);
  start(0x10);
  alias_anim(0, marker_anim);
  s = made(pshl10_set, p1(), 0, 0);
  int32_t frames = 0;
  while (s->wk.phase == 1 && frames < 60) {
    step(s);
    frames++;
  }
  EXPECT_EQ(s->wk.phase, 2);
  // 646 is the closing hold of the redirected animation, so the end came after the whole pass and
  // not earlier.
  EXPECT_EQ(s->wk.ss_char, 646);
  finish();
}

void pshl10_shot() {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("kind 1: owner x +- 48 sx at the owner's y, twice its scales, 181 flight frames on screen", facing);
    start(0x10);
    PLW* o = p1();
    o->wk.facing = facing;
    o->wk.x_int = 0;
    o->wk.y_int = 20;
    o->wk.scale_x = o->wk.scale_y = 1.5f;
    HITCK_WORK* s = made(pshl10_set, o, 1, 1);
    EXPECT_EQ(s->wk.x_int, facing ? 72 : -72);
    EXPECT_EQ(s->wk.y_int, 20);
    EXPECT_EQ(s->wk.speed_x, facing ? speed(1) : -speed(1));
    EXPECT_EQ(s->wk.scale_x, 3.0f);
    EXPECT_EQ(s->wk.scale_y, 3.0f);
    EXPECT_EQ(s->reflect_class, 1);
    EXPECT_EQ(anim_of(s), 2);
    // Stopped so that it cannot leave the screen; the life alone ends it. 180 frames bring the
    // count to 0 and the 181st ends the flight, still shown.
    s->wk.speed_x = 0;
    s->wk.rtn[0] = 1;  // no hit pause: a pending one does not stop the flight
    int32_t flights = 0;
    while (s->wk.phase == 1 && flights < 400) {
      step(s);
      flights++;
    }
    EXPECT_EQ(flights, 181);
    EXPECT_EQ(s->wk.shown, 1);
  }

  CASE("kind 1 leaving the screen is hidden at once", 0);
  start(0x10);
  HITCK_WORK* s = made(pshl10_set, p1(), 1, 0);
  s->wk.x_int = 400;
  step(s);
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(s->wk.phase, 2);

  CASE("a strength past the speed table: no speed, one hole", 0);
  start(0x10);
  int32_t before = hole_calls("pshl10_01_spd_tbl[5]");
  s = made(pshl10_set, p1(), 1, 5);
  EXPECT_EQ(hole_calls("pshl10_01_spd_tbl[5]"), before + 1);
  EXPECT_EQ(s->wk.speed_x, 0);
  finish();
}

// ---- 0x12 ----

int32_t ground_hits_at(const PLW* o) {
  // Walks every work list, so the count does not depend on which list the effect is put in. Owner,
  // handler and x must all match; the handler is compared by its slot, the form in which `move`
  // holds it.
  int32_t n = 0;
  for (uint32_t l = 0; l < work_list_count; l++) {
    for (uint32_t a = Work_chain_top[l]; a != 0; a = port_at<WORK>(a)->next) {
      const WORK* w = port_at<WORK>(a);
      if (w->owner == port_addr(o) && w->move == port_slot_of(ef_gr_hit_move) && w->x_int == o->wk.x_int) n++;
    }
  }
  return n;
}

void standing_object() {
  // 48 x 1.5 = 72, plus 40 for each unit of +960. Step 2 gives 72 + 80 = 152, so from an owner at
  // 10 the object stands at 162 or -142.
  struct row {
    uint8_t facing, step;
    int16_t x;  // owner at 10, scale 1.5: 72 + 40 x step out
  } rows[] = {{1, 0, 82}, {1, 2, 162}, {0, 0, -62}, {0, 2, -142}};
  int i = 0;
  for (const row& r : rows) {
    CASE("pshl12_00 by facing and +960: owner x +- (trunc(48 sx) + 40 x +960), twice the scales, a ground hit at the owner",
         i++);
    start(0x12);
    PLW* o = p1();
    o->wk.facing = r.facing;
    o->wk.x_int = 10;
    o->wk.y_int = 6;
    o->wk.scale_x = 1.5f;
    o->wk.scale_y = 1.25f;
    // This is +960, and it must be in place before the shell is made, since the set-up reads it
    // for the distance.
    o->char_work[0] = r.step;
    HITCK_WORK* s = made(pshl12_00_set, o, 1, 0);
    EXPECT_EQ(s->wk.x_int, r.x);
    EXPECT_EQ(s->wk.y_int, 6);
    EXPECT_EQ(s->wk.facing, r.facing);
    EXPECT_EQ(s->wk.scale_x, 3.0f);
    EXPECT_EQ(s->wk.scale_y, 2.5f);
    EXPECT_EQ(s->wk.speed_x, 0);
    EXPECT_EQ(s->hit_count, 0);
    EXPECT_EQ(anim_of(s), 1);
    EXPECT_EQ(o->live_shells, 1);
    EXPECT_EQ(ground_hits_at(o), 2);
  }

  CASE("off screen it ends yet stays shown until its animation ends, then lowers +470 and clears +940", 0);
  start(0x12);
  PLW* o = p1();
  HITCK_WORK* s = made(pshl12_00_set, o, 0, 0);
  // Far off screen. Phase 2 begins at once, but the object stays visible; it is hidden in the same
  // step that moves it to phase 3, and the step after that frees the record.
  s->wk.x_int = 600;
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.shown, 1);
  int32_t frames = 0;
  while (s->wk.phase == 2 && frames < 30) {
    EXPECT_EQ(s->wk.shown, 1);
    step(s);
    frames++;
  }
  EXPECT_EQ(s->wk.phase, 3);
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(o->live_shells, 0);
  EXPECT_EQ(o->registered_work, 0u);
  step(s);
  EXPECT_EQ(Hitck_chain_ctr, 0);

  CASE("after its hit it plays on without player tests (+332) until its animation ends", 0);
  start(0x12);
  o = p1();
  s = made(pshl12_00_set, o, 0, 0);
  // The hit does not remove the object: it stays shown and still counts among the owner's shells,
  // but no_more_hits keeps it from hitting a player again.
  hit(s);
  step(s);
  EXPECT_EQ(s->no_more_hits, 1);
  EXPECT_EQ(s->wk.shown, 1);
  EXPECT_EQ(o->live_shells, 1);

  // Phase 1 or routine 1 alone is enough to keep the object; it ends when the owner has neither.
  struct state_row {
    const char* what;
    uint8_t phase, routine;
    int32_t after;
  } states[] = {{"an owner initialised stands", 1, 0, 1},
                {"an owner in routine 1 stands", 0, 1, 1},
                {"an owner in neither ends it", 0, 2, 2}};
  i = 0;
  for (const state_row& r : states) {
    CASE(r.what, i++);
    start(0x12);
    s = made(pshl12_00_set, p1(), 0, 0);
    p1()->wk.phase = r.phase;
    p1()->wk.rtn[0] = r.routine;
    step(s);
    EXPECT_EQ(s->wk.phase, r.after);
  }

  CASE("a kind past the nine cells is one hole", 0);
  start(0x12);
  s = pshl12_00_set(p1(), 9);
  // Taken after the creator, so the one call counted belongs to the step. Kinds 0 to 8 have cells;
  // with 9 no handler runs and the phase stays 0.
  int32_t before = hole_calls("pshl12_jmp_tbl__44[9]");
  step(s);
  EXPECT_EQ(hole_calls("pshl12_jmp_tbl__44[9]"), before + 1);
  EXPECT_EQ(s->wk.phase, 0);
  finish();
}

void pshl12_shot() {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("pshl12_08 strength 1: 4.0 a frame, x +- trunc(57 sx), the owner's scales, reflectable", facing);
    start(0x12);
    PLW* o = p1();
    o->wk.facing = facing;
    o->wk.x_int = 0;
    o->wk.scale_x = o->wk.scale_y = 1.5f;
    HITCK_WORK* s = made(pshl12_00_set, o, 7, 1);
    // 57 x 1.5 is 85.5, cut toward zero to 85 on both sides.
    EXPECT_EQ(s->wk.x_int, facing ? 85 : -85);
    EXPECT_EQ(s->wk.speed_x, facing ? 4 * one : -4 * one);
    EXPECT_EQ(s->wk.scale_x, 1.5f);
    EXPECT_EQ(s->reflect_class, 1);
    EXPECT_EQ(anim_of(s), 8);
    int32_t x = s->wk.x;
    step(s);
    EXPECT_EQ(s->wk.x, x + s->wk.speed_x);
  }

  CASE("no life: a standing shot on screen flies on for 500 frames", 0);
  start(0x12);
  HITCK_WORK* s = made(pshl12_00_set, p1(), 6, 0);
  EXPECT_EQ(s->wk.speed_x, 3 * one);
  // Standing still keeps it on screen, so 500 frames without an end show that no life is counted.
  s->wk.speed_x = 0;
  for (int f = 0; f < 500; f++) step(s);
  EXPECT_EQ(s->wk.phase, 1);

  CASE("the x step comes before the screen test: the frame that steps off ends it, hidden", 0);
  start(0x12);
  s = made(pshl12_00_set, p1(), 8, 2);
  EXPECT_EQ(s->wk.speed_x, 5 * one);
  // 205 is still inside the edge at 208. One step of 5.0 takes it to 210, so it ends in this frame
  // only if the move comes before the test; the other order would leave it in phase 1.
  s->wk.x_int = 192 + 16 - 3;
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.shown, 0);
  step(s);
  EXPECT_EQ(anim_of(s), 12);

  CASE("reflected it flies back at 6.0 a frame", 0);
  start(0x12);
  s = made(pshl12_00_set, p1(), 7, 1);
  shell_anim(s, 0);  // a frame with a box
  HITCK_WORK* r = flying(p2(), s->wk.x_int, s->wk.y_int, 0, 0);
  // The other shell sits on the same spot and is made a reflector by hand. The check marks the
  // shot as reflected, and the next step moves it the opposite way at 6.0 instead of its own 4.0.
  r->reflect_class = -1;
  pshl_pshl_check();
  EXPECT_EQ(s->reflected, 1);
  int32_t x = s->wk.x;
  step(s);
  EXPECT_EQ(s->wk.x, x - 6 * one);

  CASE("strength 3 gets no speed and no life", 0);
  start(0x12);
  s = made(pshl12_00_set, p1(), 8, 3);
  EXPECT_EQ(s->wk.speed_x, 0);
  finish();
}

}  // namespace

// The routines call start() with their own character before their cases, so they do not depend on
// the tables the previous one left. Without the data the run returns before scenario_finish.
SCENARIO(owner_shells) {
  if (port_test::scenario_usage("usage: owner_shells <dir>\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  rider();
  pshl0b_straight();
  pshl0b_slow();
  pshl0b_standing();
  rush_object();
  pshl10_shot();
  standing_object();
  pshl12_shot();
  port_test::scenario_finish("owner shells");
}
