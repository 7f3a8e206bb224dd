// The shells of characters 0x02-0x06 on the generator's character data (shell_fixture.h): 0x02's
// shot with its life table and held object, 0x03's shot, eleven-hit standing object with its
// second stage and intro shot, 0x04's held object, 0x05's six kinds by kind and strength, 0x06's
// rider that re-arms after every hit, and every index past a table as one named hole. The handler
// tables are filled as the boot fills them; speeds hold 3.0 + strength, lives 20 + 10 x strength,
// hits left 1 + strength. "held_shells <dir>" prints "held shells ok".
#include <stdint.h>
#include <string.h>

#include "game/player/char_frame.h"
#include "port/records/module_range.h"
#include "port/runtime/guest_image.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;
using flow_test::hole_calls;

namespace {

constexpr int32_t one = 0x10000;

// This fills the speed tables and also gives the expected values, so a check against speed(s)
// shows which cell was read. Strengths 0 and 1 give 3.0 and 4.0; no two strengths share a value.
int32_t speed(uint32_t s) { return static_cast<int32_t>(3 + s) * one; }
// Frames of life for strengths 0-3: 20, 30, 40, 50. A flight that starts with life n ends in
// flight frame n + 1, because the frame that finds the count at 0 is the one that ends it.
int16_t life(uint32_t s) { return static_cast<int16_t>(20 + 10 * s); }

// N is deduced from the table's own declaration, so the whole table is filled and a strength of N
// is the first index past it.
template <size_t N>
void fill(int32_t (&t)[N]) {
  for (uint32_t s = 0; s < N; s++) t[s] = speed(s);
}
// The byte overload. Base 1 and step 1 give 1, 2, 3, 4; a value over 255 would be cut to its low
// byte.
template <size_t N>
void fill(uint8_t (&t)[N], int32_t base, int32_t step) {
  for (uint32_t s = 0; s < N; s++) t[s] = static_cast<uint8_t>(base + step * static_cast<int32_t>(s));
}

// The mode in the case titles is rtn[1]. Cases call this again in mid-run to take the owner out of
// its move. The frame markers frame_b2 and frame_b3 are left alone, so a shell that watches one
// needs it set separately.
void owner_mode(PLW* o, uint8_t mode) {
  o->wk.phase = 1;
  o->wk.rtn[0] = 0;
  o->wk.rtn[1] = mode;
}

// A player pair of character c with the tables the boot and the disc give.
void start(uint8_t c) {
  // The character's state is made first, then the handler slots, then the tables. Refilling the
  // tables here also undoes a case's own edits, such as the tiny speed pshl05_ends puts in
  // type00_spd_tbl[0].
  fresh(c);
  port_apply_fixups(port_fixup_list1);
  fill(pshl02_00_spd_tbl);
  fill(pshl03_00_spd_tbl);
  fill(type00_spd_tbl);
  // Four cells per life table, one for each strength 0-3. Strength 4 is the first past them, and
  // holes() uses it to ask for a cell that is not there.
  uint8_t* const lives[] = {pshl02_00_time_tbl, type01_time_t, type02_time_t, type03_time_t, type04_time_t, type05_time_t};
  for (uint8_t* t : lives) {
    for (uint32_t s = 0; s < 4; s++) t[s] = static_cast<uint8_t>(life(s));
  }
  fill(type03_tama_t, 1, 1);
  fill(type04_tama_t, 1, 1);
  fill(type05_tama_t, 1, 1);
  // Cell k holds 20 + k, so the vanish animation names the cell it came from: in pshl05_ends 24
  // means cell 4 and 25 means cell 5.
  for (uint32_t k = 0; k < 16; k++) die_chr_t[k] = static_cast<uint8_t>(20 + k);
}

// The generated frames are numbered 10 x animation + frame, so the quotient is the animation:
// frames 40 to 49 give 4. It holds while an animation has at most ten frames.
int32_t anim_of(const HITCK_WORK* s) { return s->wk.ss_char / 10; }

// One shell update as Hitck_move makes it.
void step(HITCK_WORK* s) { port_slot_call<void(HITCK_WORK*)>(s->wk.move, "shell entry", s); }

// Strength goes in before the creator runs and stays for the step, so both read the same value.
// The shell comes back after its int frame, which for the held kinds includes one move: their life
// is already one lower.
HITCK_WORK* made3(HITCK_WORK* (*creator)(PLW*, int32_t, int32_t), PLW* o, int32_t kind, uint8_t strength) {
  o->strength = strength;
  HITCK_WORK* s = creator(o, kind, 0);
  step(s);
  return s;
}

// A hit on the shell as the checks make it.
void hit(HITCK_WORK* s) {
  // The order matters. The hit first takes the shell out of the checks (live 1 to 2) and into its
  // reaction; the count may then override that with the end. hit_count is the number of further
  // hits: 0 ends at the first hit, 10 at the eleventh.
  s->wk.live++;
  shell_to_reaction(s);
  if (--s->hit_count < 0) shell_to_die(s);
}

// The first-pointer word (+372) of hit record `index` of list `list` of o's character data.
uint32_t record_of(const PLW* o, uint32_t list, int16_t index) {
  // The probe is static and keeps its contents between calls, so it is cleared each time.
  // pshl_tbl_set picks the record by hits left, which is why the wanted index is put in hit_count.
  // The expected pointer thus comes from the same lookup the shells use.
  static HITCK_WORK probe;
  memset(&probe, 0, sizeof probe);
  probe.wk.char_data = o->wk.char_data;
  probe.hit_count = index;
  pshl_tbl_set(&probe, list);
  return probe.box_sets;
}

// List `list` made a copy of list 0, whose records differ by hits left (the other lists' do not).
void list_as_list_0(const PLW* o, uint32_t list) {
  // The offset at base + 28 leads to a table of four-byte cells, one per list. Copying cell 0 over
  // cell `list` makes both name the same records; the records themselves are not copied.
  uint32_t base = port_read32(o->wk.char_data + offsetof(CHAR_DATA, boxes));
  uint32_t table = base + port_read32(base + 28);
  uint32_t first = port_read32(table);
  memcpy(port_at<uint8_t>(table + 4 * list), &first, 4);
}

// ---- 0x02 ----

void pshl02_shot() {
  // The owner stands at x -100 and the offset is 88 x 1.5 = 132, so facing 1 puts the shot at 32
  // and facing 0 at -232. Position goes with the facing while the speed takes the opposite sign of
  // the position offset.
  struct facing_row {
    uint8_t facing;
    int16_t x;
    int32_t speed;
  } facings[] = {{1, -100 + 132, -speed(1)}, {0, -100 - 132, speed(1)}};
  int i = 0;
  for (const facing_row& r : facings) {
    CASE("kind 0 at strength 1: the table's speed negated toward a +x facing, 88 x 1.5 ahead, life 30", i++);
    start(2);
    p1()->wk.facing = r.facing;
    p1()->wk.scale_x = 1.5f;
    HITCK_WORK* s = made3(pshl02_set, p1(), 0, 1);
    EXPECT_EQ(s->wk.speed_x, r.speed);
    EXPECT_EQ(s->wk.accel_x, 0);
    EXPECT_EQ(s->wk.x_int, r.x);
    EXPECT_EQ(s->wk.y_int, 56);
    // life(1) is 30 and still whole: the int frame of a shot does not count it.
    EXPECT_EQ(s->wk.timer0, 30);
    EXPECT_EQ(anim_of(s), 1);
    EXPECT_EQ(s->reflect_class, 1);
    EXPECT_EQ(p1()->live_shells, 1);
  }

  CASE("life 20 on screen: 21 flight frames though frozen, vanish 5 with +30 = 1, then released", 0);
  start(2);
  HITCK_WORK* s = made3(pshl02_set, p1(), 0, 0);
  // Longer than the 40-step cap below, so a freeze that held the shell would show as an unchanged
  // x in the first flight frame.
  s->freeze = 50;
  int32_t flights = 0;
  // With life 20, twenty frames bring the count to 0 and the 21st ends the flight. That last frame
  // moves too, since x is checked after each step. The cap of 40 stops the loop if the end never
  // comes.
  while (s->wk.phase == 1 && flights < 40) {
    int32_t x = s->wk.x;
    step(s);
    flights++;
    EXPECT_EQ(s->wk.x, x - speed(0));
  }
  EXPECT_EQ(flights, 21);
  EXPECT_EQ(s->wk.timer1, 1);
  EXPECT_EQ(s->wk.live, 2);
  EXPECT_EQ(s->wk.shown, 1);
  // The owner's count and its link to the shell are given up in the first die step, not in the
  // frame that ended the flight. The vanish animation tells the ends apart: 5 for a spent life, 3
  // for leaving the screen.
  step(s);
  EXPECT_EQ(anim_of(s), 5);
  EXPECT_EQ(p1()->live_shells, 0);
  EXPECT_EQ(p1()->registered_work, 0u);
  // Stops once the chain is empty: the record is then back in the pool and must not be stepped
  // again.
  for (int f = 0; f < 4 && Hitck_chain_ctr != 0; f++) step(s);
  EXPECT_EQ(Hitck_chain_ctr, 0);

  CASE("leaving the screen: hidden and out of the checks at once, vanish 3", 0);
  start(2);
  s = made3(pshl02_set, p1(), 0, 0);
  s->wk.x_int = 1000;
  step(s);
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(s->wk.live, 2);
  EXPECT_EQ(s->wk.phase, 2);
  // The life is still 20 here, so the frame that finds the shell off screen ends it without
  // counting.
  EXPECT_EQ(s->wk.timer0, life(0));
  step(s);
  EXPECT_EQ(anim_of(s), 3);
  finish();
}

void pshl02_held() {
  CASE("kind 1 outside mode 8: hidden in its int frame, released two frames later without a hit", 0);
  start(2);
  owner_mode(p1(), 0);
  HITCK_WORK* s = pshl02_set(p1(), 1, 0);
  frame();
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(s->wk.live, 2);
  EXPECT_EQ(s->wk.phase, 2);
  // The opponent is put right on the hidden shell. If it were still in the checks, the next frames
  // would raise damage_calls, which must stay 0.
  p2()->wk.x_int = s->wk.x_int;
  frame();
  EXPECT_EQ(Hitck_chain_ctr, 1);
  frame();
  EXPECT_EQ(Hitck_chain_ctr, 0);
  EXPECT_EQ(damage_calls, 0);

  struct facing_row {
    uint8_t facing;
    int32_t sign;
  } facings[] = {{1, 1}, {0, -1}};
  int i = 0;
  for (const facing_row& r : facings) {
    CASE("kind 1 in mode 8: at 72 x 1.5 ahead, 58 x 2 up on its int frame and five more, then hidden", i++);
    start(2);
    owner_mode(p1(), 8);
    p1()->wk.facing = r.facing;
    p1()->wk.scale_x = 1.5f;
    p1()->wk.scale_y = 2.0f;
    s = pshl02_set(p1(), 1, 0);
    // A value that is not this shell's address, written after the creator so nothing the creator
    // stores can cover it. It must survive the end: a shell clears the link only when the link
    // names it.
    p1()->registered_work = 0x4321;
    // Frame 0 is the int frame, then five more. The owner moves one unit before each step, so the
    // x check fails if the shell keeps its first position instead of reading the owner again.
    // Offsets are 72 x 1.5 = 108 and 58 x 2 = 116.
    for (int f = 0; f < 6; f++) {
      p1()->wk.x_int = static_cast<int16_t>(-100 + f);
      step(s);
      EXPECT_EQ(s->wk.x_int, -100 + f + r.sign * 108);
      EXPECT_EQ(s->wk.y_int, 116);
      EXPECT_EQ(s->wk.phase, 1);
      EXPECT_EQ(s->wk.shown, 1);
      EXPECT_EQ(anim_of(s), 4);
    }
    EXPECT_EQ(s->reflect_class + s->counter_flags[0] + s->counter_flags[1], 0);
    step(s);
    EXPECT_EQ(s->wk.shown, 0);
    EXPECT_EQ(s->wk.phase, 2);
    step(s);
    EXPECT_EQ(s->wk.phase, 3);
    EXPECT_EQ(p1()->live_shells, 0);
    EXPECT_EQ(p1()->registered_work, 0x4321u);
  }
  finish();
}

// ---- 0x03 ----

void pshl03_standing() {
  CASE("kind 1: ten more hits on record 0 of list 0, 92 ahead and 60 up, life 60", 0);
  start(3);
  // Kind 1 stands only while its owner stays in mode 8; the owner leaving the move is tested
  // further down.
  owner_mode(p1(), 8);
  p1()->strength = 2;
  HITCK_WORK* s = pshl03_00_set(p1(), 1);
  step(s);
  EXPECT_EQ(s->hit_count, 10);
  EXPECT_EQ(s->hit_count_start, 10);
  EXPECT_EQ(s->box_sets, record_of(p1(), 0, 0));
  // Shows that list 0's records really differ. Without this the equality above would pass
  // whichever index was used, and the count of 10 is deliberately not the index here.
  EXPECT_NE(s->box_sets, record_of(p1(), 0, 3));
  EXPECT_EQ(anim_of(s), 5);
  EXPECT_EQ(s->wk.x_int, -100 + 92);
  EXPECT_EQ(s->wk.y_int, 60);
  EXPECT_EQ(s->wk.timer0, 60);
  EXPECT_EQ(s->reflect_class, 0);

  CASE("each of the first ten hits: a nine-frame pause stepping the animation, then record 0 again", 0);
  int32_t x = s->wk.x;
  // n is the count before the hit: ten rounds take it from 10 to 0, and each hit leaves the shell
  // standing.
  for (int16_t n = 10; n >= 1; n--) {
    hit(s);
    // Cleared so that the record found after the pause must have been set again by the shell, not
    // left over from before the hit.
    s->box_sets = 0;
    int16_t left = s->wk.timer0;
    // The first paused step loads the count with 8 and the ninth puts the shell back in the
    // checks, so live reads 2 for f = 0 to 7 and 1 at f = 8. The life does not run meanwhile, as
    // the comparison with `left` shows.
    for (int f = 0; f < 9; f++) {
      uint32_t frame_at = s->wk.frame;
      uint8_t t = s->wk.frame_timer;
      step(s);
      EXPECT_TRUE(s->wk.frame != frame_at || s->wk.frame_timer != t);
      if (f == 0) EXPECT_EQ(s->wk.count143, 8);
      EXPECT_EQ(s->wk.live, f < 8 ? 2 : 1);
    }
    EXPECT_EQ(s->wk.rtn[0], 0);
    EXPECT_EQ(s->box_sets, record_of(p1(), 0, 0));
    EXPECT_EQ(s->wk.timer0, left);
    EXPECT_EQ(s->hit_count, n - 1);
    step(s);  // a standing frame between hits
  }
  EXPECT_EQ(s->wk.x, x);

  CASE("the eleventh hit: kind 2 in the same frame, counted again, one more hit while in mode 8", 0);
  // The count is 0 here, so this hit takes it to -1 and the shell dies. The single step that
  // follows drops the first stage and sets up the second in the same record, so the owner's count
  // goes 1, 0, 1 within one frame and the link names the shell again.
  hit(s);
  step(s);
  EXPECT_EQ(s->wk.kind[0], 2);
  EXPECT_EQ(s->wk.phase, 1);
  EXPECT_EQ(s->wk.live, 1);
  EXPECT_EQ(s->hit_count, 0);
  EXPECT_EQ(anim_of(s), 9);
  EXPECT_EQ(p1()->live_shells, 1);
  EXPECT_EQ(p1()->registered_work, port_addr(s));
  step(s);
  EXPECT_EQ(s->wk.phase, 1);
  hit(s);
  step(s);
  EXPECT_EQ(s->wk.rtn[0], 1);
  EXPECT_EQ(p1()->live_shells, 0);
  for (int f = 0; f < 6 && Hitck_chain_ctr != 0; f++) step(s);
  EXPECT_EQ(Hitck_chain_ctr, 0);

  CASE("an owner leaving the move: two dies, the count 1, 0 + 1, 0; the second stage stays hidden", 0);
  start(3);
  owner_mode(p1(), 8);
  s = pshl03_00_set(p1(), 1);
  step(s);
  // Step by step: the first step hides stage one, the next turns it into kind 2 with the count
  // back at 1, the third ends that stage since the owner is still out of mode 8, and the fourth
  // takes the count to 0.
  owner_mode(p1(), 0);
  step(s);
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(p1()->live_shells, 1);
  step(s);
  EXPECT_EQ(s->wk.kind[0], 2);
  EXPECT_EQ(p1()->live_shells, 1);
  EXPECT_EQ(s->wk.shown, 0);
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  step(s);
  EXPECT_EQ(p1()->live_shells, 0);
  EXPECT_EQ(p1()->registered_work, 0u);
  finish();
}

void pshl03_shots() {
  CASE("kind 2 by its creator, owner facing -x: set up before it returns, 29 flight frames, hidden", 0);
  start(3);
  p2()->strength = 1;
  HITCK_WORK* s = pshl03_00_set(p2(), 2);
  // No step has been made yet. Kind 2 is set up inside the creator, unlike kinds 0 and 1, which
  // the other cases step once first.
  EXPECT_EQ(s->wk.phase, 1);
  EXPECT_EQ(s->wk.x_int, 100 - 64);
  EXPECT_EQ(s->wk.y_int, 60);
  // Here the speed goes with the facing: the second player faces -x and gets -4.0. The shots of
  // 0x02 and of 0x05 kind 0 take the opposite sign from the same table values.
  EXPECT_EQ(s->wk.speed_x, -speed(1));
  EXPECT_EQ(anim_of(s), 0);
  int32_t flights = 0;
  while (s->wk.phase == 1 && flights < 40) {
    step(s);
    flights++;
  }
  EXPECT_EQ(flights, 29);
  EXPECT_EQ(s->wk.shown, 0);

  CASE("kind 0: animation = strength, life 180, vanish 6", 0);
  start(3);
  p1()->strength = 2;
  s = pshl03_00_set(p1(), 0);
  step(s);
  EXPECT_EQ(anim_of(s), 2);
  // A fixed life rather than one by strength: life(2) would be 40.
  EXPECT_EQ(s->wk.timer0, 180);
  EXPECT_EQ(s->wk.speed_x, speed(2));
  EXPECT_EQ(s->reflect_class, 1);
  hit(s);
  step(s);
  EXPECT_EQ(anim_of(s), 6);
  EXPECT_EQ(p1()->live_shells, 0);
  finish();
}

// ---- 0x04 ----

void pshl04_held() {
  CASE("0x04: 75 x 1.5 ahead and 71 x 2 up while mode 7 and +177 last, frozen or not, never counted", 0);
  start(4);
  owner_mode(p1(), 7);
  // This shell watches frame_b2, while the 0x06 rider watches frame_b3.
  p1()->wk.frame_b2 = 1;
  p1()->wk.scale_x = 1.5f;
  p1()->wk.scale_y = 2.0f;
  // Starting from 2, both a raise and a drop would show in the check at the end.
  p1()->live_shells = 2;
  p1()->registered_work = 0;
  HITCK_WORK* s = made3(pshl04_set, p1(), 0, 1);
  p1()->registered_work = 0x4321;
  // 75 x 1.5 is 112.5 and the half is dropped; 71 x 2 is 142.
  EXPECT_EQ(s->wk.x_int, -100 + 112);
  EXPECT_EQ(s->wk.y_int, 142);
  EXPECT_EQ(anim_of(s), 1);
  EXPECT_EQ(s->wk.shown, 1);
  // The shell must follow the owner to -90 with the freeze still at 5: this kind neither waits for
  // the freeze nor counts it down.
  s->freeze = 5;
  p1()->wk.x_int = -90;
  step(s);
  EXPECT_EQ(s->wk.x_int, -90 + 112);
  EXPECT_EQ(s->freeze, 5);
  p1()->wk.frame_b2 = 0;
  step(s);
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(s->wk.live, 2);
  EXPECT_EQ(s->wk.phase, 2);
  step(s);
  EXPECT_EQ(s->wk.phase, 3);
  step(s);
  EXPECT_EQ(Hitck_chain_ctr, 0);
  EXPECT_EQ(p1()->live_shells, 2);
  EXPECT_EQ(p1()->registered_work, 0x4321u);
  finish();
}

// ---- 0x05 ----

void pshl05_ints() {
  // Offsets are given before scaling. The animation is the kind's base plus the strength, so kind
  // 3 at strength 2 shows 14. Integer division drops the half as the shell does: 89 x 1.5 = 133.5
  // gives 133.
  struct kind_row {
    uint8_t kind, mode;
    int32_t anim, kx, ky;
    bool several;  // hits left from the kind's table, list strength + 1
  } kinds[] = {{0, 0, 0, 89, 54, false},  {1, 7, 4, 112, 54, false}, {2, 7, 8, 82, 115, false},
               {3, 8, 12, 64, 0, true}, {4, 8, 16, 82, 115, true}, {5, 8, 20, 124, 54, true}};
  for (const kind_row& r : kinds) {
    for (uint8_t strength = 0; strength < 3; strength++) {
      CASE("pshl05 kind, strength", r.kind * 10 + strength);
      start(5);
      owner_mode(p1(), r.mode);
      p1()->wk.scale_x = 1.5f;
      p1()->wk.scale_y = 2.0f;
      // Must come before the shell is made. The records of the other lists are alike, so without
      // the copy a wrong index would go unseen. Strength 2 reads list 3 and, with three hits left,
      // record 3.
      list_as_list_0(p1(), strength + 1u);
      HITCK_WORK* s = made3(pshl05_set, p1(), r.kind, strength);
      EXPECT_EQ(s->wk.phase, 1);
      EXPECT_EQ(s->wk.shown, 1);
      EXPECT_EQ(anim_of(s), r.anim + strength);
      EXPECT_EQ(s->wk.x_int, -100 + (r.kx * 3) / 2);
      EXPECT_EQ(s->wk.y_int, 2 * r.ky);
      EXPECT_EQ(s->reflect_class, r.kind == 0 ? 1 : 0);
      EXPECT_EQ(s->hit_count, r.several ? 1 + strength : 0);
      EXPECT_EQ(s->box_sets, r.several ? record_of(p1(), 0, static_cast<int16_t>(1 + strength)) : record_of(p1(), 0, 0));
      if (r.kind == 0) {
        EXPECT_EQ(s->wk.speed_x, -speed(strength));
        // The owner's scale_y is 2.0, yet kind 0 takes a fixed 1.2 while keeping the owner's
        // scale_x. The range allows for float rounding.
        EXPECT_TRUE(s->wk.scale_y > 1.1999f && s->wk.scale_y < 1.2001f);
        EXPECT_EQ(s->wk.scale_x, 1.5f);
      } else {
        // The mov ran once in the int frame: the life is already counted.
        EXPECT_EQ(s->wk.timer0, life(strength) - 1);
        EXPECT_EQ(s->wk.scale_y, 2.0f);
      }
      EXPECT_EQ(p1()->wk.target, port_addr(s));
    }
  }
  finish();
}

void pshl05_ends() {
  CASE("kind 0 flies without a life while on screen, hidden when it leaves, vanish die_chr_t[0]", 0);
  start(5);
  // 0x100 is 1/256 of a unit a frame, so 300 frames move the shot little more than one unit. It
  // stays on screen and an end could only come from a life.
  type00_spd_tbl[0] = 0x100;
  HITCK_WORK* s = made3(pshl05_set, p1(), 0, 0);
  for (int f = 0; f < 300; f++) step(s);
  EXPECT_EQ(s->wk.phase, 1);
  s->wk.x_int = -1000;
  step(s);
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(s->wk.live, 2);
  EXPECT_EQ(s->wk.phase, 2);
  step(s);
  EXPECT_EQ(anim_of(s), 20);
  // For 0x05 the die step is counted in rtn[2]; the shells of 0x02 and 0x03 use rtn[0] for it.
  EXPECT_EQ(s->wk.rtn[2], 1);

  // Each row breaks one condition and leaves the others good. A life of 30 cannot run out in the
  // single step made, while 0 ends in it. Only a spent life leaves the shell shown.
  struct end_row {
    const char* what;
    uint8_t kind, mode, hurt;
    int16_t life;
    uint8_t shown;
    int32_t vanish;
  } ends[] = {
      {"kind 2, the owner out of mode 7: hidden, die_chr_t[4]", 2, 0, 0, 30, 0, 24},
      {"kind 2, its life out: shown, die_chr_t[5]", 2, 7, 0, 0, 1, 25},
      {"kind 2, the owner damaged in mode 7: hidden, die_chr_t[5]", 2, 7, 1, 30, 0, 25},
      {"kind 1, the owner damaged: hidden, vanish 7", 1, 7, 1, 30, 0, 7},
      {"kind 1, the owner out of mode 7: hidden, vanish 7", 1, 0, 0, 30, 0, 7},
      {"kind 1, its life out: shown, vanish 7", 1, 7, 0, 0, 1, 7},
  };
  int i = 0;
  for (const end_row& r : ends) {
    CASE(r.what, i++);
    start(5);
    // The shell is made with the owner properly in mode 7, so it survives its int frame; the row's
    // state is applied afterwards and the next step is the one that meets it.
    owner_mode(p1(), 7);
    s = made3(pshl05_set, p1(), r.kind, 0);
    s->wk.rtn[0] = 1;  // a hit pending in +5 does not stop the end
    s->wk.timer0 = r.life;
    owner_mode(p1(), r.mode);
    p1()->reaction_402[0] = r.hurt;
    step(s);
    EXPECT_EQ(s->wk.shown, r.shown);
    EXPECT_EQ(s->wk.live, 2);
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(s->wk.rtn[0], 0);
    step(s);
    EXPECT_EQ(anim_of(s), r.vanish);
    EXPECT_EQ(p1()->live_shells, 0);
  }
  finish();
}

// ---- 0x06 ----

void pshl06_rider() {
  CASE("0x06 rides on its owner with 255 hits, re-arms in the frame of each hit, hits again next frame", 0);
  start(6);
  owner_mode(p1(), 8);
  p1()->wk.frame_b3 = 1;
  // The fraction 0x3456 is set on purpose: the check on x then shows that the whole 32-bit
  // position is copied, not just x_int.
  p1()->wk.x = 0x123456;
  p1()->wk.z = 7;
  HITCK_WORK* s = pshl06_set(p1());
  step(s);
  EXPECT_EQ(s->hit_count, 255);
  EXPECT_EQ(s->wk.x, 0x123456);
  EXPECT_EQ(s->wk.z, 7);
  EXPECT_EQ(anim_of(s), 0);
  EXPECT_EQ(s->wk.phase, 1);
  uint32_t record = s->box_sets;
  EXPECT_EQ(record, record_of(p1(), 0, 0));
  // Places the opponent on the rider so that the real checks in frame() make the hit. The count
  // reads 255 afterwards because the re-arm in the same frame restores what the hit took.
  p2()->wk.x_int = s->wk.x_int;
  frame();
  EXPECT_EQ(damage_calls, 1);
  EXPECT_EQ(s->hit_count, 255);
  EXPECT_EQ(s->wk.live, 1);
  EXPECT_EQ(s->wk.rtn[0], 0);
  frame();
  EXPECT_EQ(damage_calls, 2);
  EXPECT_EQ(s->box_sets, record);

  CASE("the re-arm frame does not follow the owner", 0);
  hit(s);
  // The owner moves between the hit and the step. The step that re-arms leaves x alone, and the
  // one after it catches up at 40.
  p1()->wk.x_int = 40;
  int32_t x = s->wk.x;
  step(s);
  EXPECT_EQ(s->wk.x, x);
  step(s);
  EXPECT_EQ(s->wk.x_int, 40);

  CASE("a clash never ends it; the other shell loses its hit", 0);
  HITCK_WORK* other = flying(p2(), s->wk.x_int, s->wk.y_int);
  other->wk.player_no = 1;
  pshl_vs_sub(s, other);
  EXPECT_EQ(other->wk.phase, 2);
  step(s);
  EXPECT_EQ(s->wk.phase, 1);
  EXPECT_EQ(s->hit_count, 255);
  EXPECT_EQ(s->wk.live, 1);

  // The rider needs both mode 8 and the marker; each row takes away one of them and keeps the
  // other.
  struct end_row {
    const char* what;
    uint8_t mode, marker;
  } ends[] = {{"the owner leaves mode 8", 0, 1}, {"the owner's frame loses its marker", 8, 0}};
  int i = 0;
  for (const end_row& r : ends) {
    CASE(r.what, i++);
    start(6);
    owner_mode(p1(), 8);
    p1()->wk.frame_b3 = 1;
    p1()->live_shells = 3;
    s = pshl06_set(p1());
    p1()->registered_work = 0x4321;
    step(s);
    owner_mode(p1(), r.mode);
    p1()->wk.frame_b3 = r.marker;
    step(s);
    EXPECT_EQ(s->wk.shown, 0);
    EXPECT_EQ(s->wk.live, 2);
    EXPECT_EQ(s->wk.phase, 2);
    step(s);
    EXPECT_EQ(s->wk.phase, 3);
    step(s);
    EXPECT_EQ(Hitck_chain_ctr, 0);
    EXPECT_EQ(p1()->live_shells, 3);
    EXPECT_EQ(p1()->registered_work, 0x4321u);
  }
  finish();
}

// ---- Indexes past their tables ----

void holes() {
  // These creators share one signature and can sit in a table. Those of 0x03 and 0x06 take other
  // arguments and are called directly below.
  struct row {
    const char* what;
    uint8_t c, mode;
    HITCK_WORK* (*creator)(PLW*, int32_t, int32_t);
    int32_t kind;
    uint8_t strength;
    const char* hole1;
    const char* hole2;
  } rows[] = {
      {"pshl02 kind 0 strength 4: no speed, no life", 2, 0, pshl02_set, 0, 4, "pshl02_00_spd_tbl[4]", "pshl02_00_time_tbl[4]"},
      {"pshl05 kind 0 strength 200: no speed", 5, 0, pshl05_set, 0, 200, "type00_spd_tbl[200]", nullptr},
      {"pshl05 kind 3 strength 4: no hits, no life", 5, 8, pshl05_set, 3, 4, "type03_tama_t[4]", "type03_time_t[4]"},
      {"pshl05 kind 1 strength 9: no life", 5, 7, pshl05_set, 1, 9, "type01_time_t[9]", nullptr},
      {"pshl05 kind 6: past the kind table", 5, 0, pshl05_set, 6, 0, "pshl05_jmp_tbl__44[6]", nullptr},
      {"pshl02 kind 2: past the kind table", 2, 0, pshl02_set, 2, 0, "pshl02_move_jmp_tbl__44[2]", nullptr},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start(r.c);
    owner_mode(p1(), r.mode);
    // Hole counts run on from earlier cases, so the check is on the difference. Rows that ask for
    // one hole leave the second name null.
    int32_t before1 = hole_calls(r.hole1), before2 = r.hole2 ? hole_calls(r.hole2) : 0;
    HITCK_WORK* s = made3(r.creator, p1(), r.kind, r.strength);
    EXPECT_EQ(hole_calls(r.hole1), before1 + 1);
    if (r.hole2) EXPECT_EQ(hole_calls(r.hole2), before2 + 1);
    EXPECT_EQ(s->wk.speed_x, 0);
    EXPECT_EQ(s->hit_count, 0);
    // No life: a flight ends on its first frame, a held kind in its int frame.
    if (r.kind < 6 && r.kind != 2) {
      if (r.kind == 0 && r.c == 2) step(s);
      EXPECT_EQ(s->wk.phase, r.kind == 0 && r.c == 5 ? 1 : 2);
    }
  }

  CASE("pshl03 strength 4: no speed, one hole", 0);
  start(3);
  p1()->strength = 4;
  int32_t before = hole_calls("pshl03_00_spd_tbl[4]");
  HITCK_WORK* s = pshl03_00_set(p1(), 0);
  step(s);
  EXPECT_EQ(hole_calls("pshl03_00_spd_tbl[4]"), before + 1);
  EXPECT_EQ(s->wk.speed_x, 0);

  // sub5 goes to rtn[0] and sub7 to rtn[2]; the one that counts depends on the shell and phase.
  struct cell_row {
    const char* what;
    uint8_t c, kind;
    uint8_t phase, sub5, sub7;
    const char* hole;
  } cells[] = {{"0x06 a step past its step table", 6, 0, 1, 4, 0, "type00_mov_jp__62[4]"},
               {"0x05 a die step past its die table", 5, 0, 2, 0, 2, "pshl05_die_tbl__211[2]"},
               {"0x05 kind 1 a die step past its die table", 5, 1, 2, 0, 2, "type01_die_tbl__234[2]"},
               {"0x02 a die step past its die table", 2, 0, 2, 2, 0, "pshl02_00_die_tbl__76[2]"},
               {"0x03 a phase past its phase table", 3, 1, 4, 0, 0, "pshl03_01_jmp_tbl__55[4]"}};
  for (const cell_row& r : cells) {
    // i runs on from the rows above, so these cases are numbered 6 to 10.
    CASE(r.what, i++);
    start(r.c);
    owner_mode(p1(), 8);
    p1()->wk.frame_b3 = 1;
    s = r.c == 6 ? pshl06_set(p1()) : r.c == 5 ? pshl05_set(p1(), r.kind, 0) : r.c == 3 ? pshl03_00_set(p1(), r.kind) : pshl02_set(p1(), r.kind, 0);
    s->wk.phase = r.phase;
    s->wk.rtn[0] = r.sub5;
    s->wk.rtn[2] = r.sub7;
    // Copied after the bad step is written and before the shell runs. The comparison then shows
    // that an index without a handler leaves the whole record unchanged.
    HITCK_WORK copy = *s;
    before = hole_calls(r.hole);
    step(s);
    EXPECT_EQ(hole_calls(r.hole), before + 1);
    EXPECT_EQ(memcmp(&copy, s, sizeof copy), 0);
  }
  finish();
}

}  // namespace

// The routines call start() before their cases, which refills the tables, so one routine's table
// edits do not reach the next. If the data does not load, the run returns before the closing
// scenario_finish.
SCENARIO(held_shells) {
  if (port_test::scenario_usage("usage: held_shells <dir>\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  pshl02_shot();
  pshl02_held();
  pshl03_standing();
  pshl03_shots();
  pshl04_held();
  pshl05_ints();
  pshl05_ends();
  pshl06_rider();
  holes();
  port_test::scenario_finish("held shells");
}
