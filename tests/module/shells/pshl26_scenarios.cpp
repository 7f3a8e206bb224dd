// Character 0x26's five shell kinds on the generator's character data (shell_fixture.h), made
// as its starter makes them (hit check on, the owner's +20 and count): the set-ups by kind,
// strength and facing; the shot that moves only on unmarked frames and its life; the reflector's
// contacts, re-arms and timer; the circling pair's symmetry, arming, spiral, convergence and
// end with the owner's move; the held object's hand, release and both throws. The hand placement
// and the vanish steps are bound to models of their own rules. "pshl26 <dir>" prints
// "pshl26 ok".
#include <stdint.h>
#include <string.h>

#include "game/shells/pshl26.h"
#include "game/shells/shell_template.h"
#include "port/runtime/guest_image.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;
using flow_test::hole_calls;

namespace {

// Positions and speeds are 16.16 fixed point with x_int as the whole-pixel half, so a speed of 5 *
// one moves x_int by 5 a frame.
constexpr int32_t one = 0x10000;

// The hand placement: byte 2 of the owner's frame picks {dx, dy}; dx is taken away when the owner
// faces toward larger x.
void model_pos(HITCK_WORK* s) {
  // The frame byte is read as signed, so a byte of 0x80 or more becomes a huge unsigned index for
  // the cell read.
  const PLW* o = shell_owner(s);
  int32_t i = static_cast<int8_t>(o->wk.frame_b2);
  int16_t dx = shell_pair_cell(pshl26_04_pos_tbl__304, static_cast<uint32_t>(i), 0, "pos");
  int16_t dy = shell_pair_cell(pshl26_04_pos_tbl__304, static_cast<uint32_t>(i), 1, "pos");
  // The last argument true adds the offset, false takes it away. With cell 0 at {-10, 60}, an
  // owner at x 0 facing 1 and scale 1, x becomes 0 - (-10) = 10 and y 60.
  s->wk.x_int = shell_offset(o->wk.x_int, dx, o->wk.scale_x, o->wk.facing == 0);
  s->wk.y_int = shell_offset(o->wk.y_int, dy, o->wk.scale_y, true);
}

// The vanish steps: die0 counted and detaching, die1 erasing.
int32_t die0_calls;
// Raising rtn[0] hands the next vanish frame to model_die1. The two release calls are what bring
// the owner's live_shells and target back to 0, which shot() checks after the vanish.
void model_die0(HITCK_WORK* s) {
  die0_calls++;
  s->wk.rtn[0]++;
  shell_detach(s);
  shell_release_move(s);
}
void model_die1(HITCK_WORK* s) { s->wk.phase++; }

// Cases call this again without a stop() between them, so it has to rebuild everything a case may
// have changed, such as a sine table that pair() zeroed. The models and test values go in after
// the fix-ups so that they stand last.
void start() {
  fresh(0x26);
  port_apply_fixups(port_fixup_list1);
  // Neighbouring cells differ by one pixel a frame, so a wrong strength index shows up in the
  // speed: strength 0 gives 4, strength 2 gives 6, and 12 is the first index outside.
  for (int32_t s = 0; s < 12; s++) pshl26_00_spd_tbl[s] = (4 + s) * one;
  // Six pairs from {-10, 60} to {-30, 90}. Both halves change with the index, so reading the wrong
  // pair or swapping dx and dy fails the checks in held().
  for (int32_t i = 0; i < 6; i++) {
    pshl26_04_pos_tbl__304[2 * i] = static_cast<int16_t>(-(10 + 4 * i));
    pshl26_04_pos_tbl__304[2 * i + 1] = static_cast<int16_t>(60 + 6 * i);
  }
  // A sine-like table: positive in the first half turn, negative in the second.
  for (int32_t i = 0; i < 256; i++) aaSin_tbl[i] = i < 128 ? (i + 1) * 400 : -(i - 127) * 400;
  // Four tables cover five kinds: pair() counts a die0 call from kind 2 and another from kind 3
  // with just these entries replaced.
  uint32_t* dies[] = {pshl26_00_die_tbl__87, pshl26_01_die_tbl__152, pshl26_02_die_tbl__261, pshl26_04_die_tbl__385};
  for (uint32_t* t : dies) {
    t[0] = port_slot_of(model_die0);
    t[1] = port_slot_of(model_die1);
  }
  port_test::bind(pshl26_calls::pshl26_04_pos, model_pos);
  // Zeroed here so that die0 counts belong to one case, not to the whole group.
  die0_calls = 0;
}

// The hand placement stays bound between the cases of a group; this releases it before the next
// scenario can see the model.
void stop() {
  port_test::unbind(pshl26_calls::pshl26_04_pos);
  finish();
}

// A shell as the starter makes it, and its set-up run.
HITCK_WORK* make(PLW* o, uint8_t kind, uint8_t strength) {
  // The strength has to be on the owner before the set-up step, which picks hits, timer and speed
  // by it. That step is spent here, so the step counts in the cases start at the first moving
  // frame, with phase at 1.
  o->strength = strength;
  HITCK_WORK* s = shell_create(o, {port_slot_of(pshl26_move), kind, false});
  o->wk.target = port_addr(s);
  shell_count_up(o);
  step(s);
  return s;
}

// The owner in special move 6 past its first steps, angle `angle`, timer running.
void circling_owner(PLW* o, int16_t angle) {
  // These values keep the pair circling: another move, rtn[2] below 2 or a hit ends it, timer0 at
  // 0 starts the spiral, and kind[2] at 1 releases it. Stepping a shell does not run the owner, so
  // timer0 stays at 100 until a case changes it.
  o->special_no = 6;
  o->wk.rtn[2] = 2;
  o->wk.timer1 = angle;
  o->wk.timer0 = 100;
  o->wk.kind[2] = 0;
}

void set_ups() {
  struct row {
    uint8_t kind, strength, facing;
    int16_t hits, timer;
    // dx and dy are the offsets times the owner's scale of 1.25 with the fraction dropped: kind
    // 4's pair {-10, 60} gives 12 and 75, and the circling height of 64 gives 80.
    int32_t anim, dx, dy;
    int8_t reflect, stack_is_owner;
    uint8_t far_margin, stays;
    int32_t speed;
  } rows[] = {
      {0, 0, 1, 0, 180, 0, 45, 65, 1, 0, 32, 0, 4},   {0, 2, 0, 0, 180, 2, -45, 65, 1, 0, 32, 0, -6},
      {1, 0, 1, 1, 30, 3, 67, 75, -1, 1, 32, 0, 0},   {1, 2, 0, 3, 30, 5, -67, 75, -1, 1, 32, 0, 0},
      {2, 1, 1, 3, 128, 7, 0, 80, 0, 0, 64, 0, 0},    {3, 2, 1, 3, 160, 15, 0, 80, 0, 0, 64, 0, 0},
      {4, 1, 1, 2, 0, 10, 12, 75, 0, 0, 32, 1, 0},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE("kind, strength and facing: hits, timer, animation, place, flags, stack, margins, speed", i++);
    start();
    PLW* o = p1();
    o->wk.facing = r.facing;
    o->wk.x_int = 10;
    o->wk.y_int = 0;
    o->wk.scale_x = o->wk.scale_y = 1.25f;
    // Different from the 2 expected of kinds with a stack of their own, so a copied owner value
    // can be told apart.
    o->wk.stack = 5;
    o->wk.timer1 = 0;  // kind 4's v
    o->wk.frame_b2 = 0;
    HITCK_WORK* s = make(o, r.kind, r.strength);
    EXPECT_EQ(s->wk.phase, 1);
    EXPECT_EQ(s->hit_count, r.hits);
    EXPECT_EQ(s->hit_count_start, r.hits);
    EXPECT_EQ(s->wk.timer0, r.timer);
    EXPECT_EQ(anim_of(s), r.anim);
    EXPECT_EQ(s->wk.x_int, 10 + r.dx);
    EXPECT_EQ(s->wk.y_int, r.dy);
    EXPECT_EQ(s->reflect_class, r.reflect);
    EXPECT_EQ(s->stays, r.stays);
    EXPECT_EQ(s->wk.stack, r.stack_is_owner ? 5 : 2);
    EXPECT_EQ(shell_margins(s)[0], 16);
    EXPECT_EQ(shell_margins(s)[3], r.far_margin);
    EXPECT_EQ(s->wk.speed_x, r.speed * one);
    // The owner's 1.25 scales the shell's place but not the shell itself.
    EXPECT_TRUE(s->wk.scale_x == 1.0f && s->wk.scale_y == 1.0f);
    EXPECT_TRUE(s->wk.scale_z == (r.kind == 0 ? 0.0f : 1.0f));
    EXPECT_EQ(s->wk.shown, 1);
    EXPECT_EQ(s->wk.live, 1);
    if (r.kind == 1) {
      EXPECT_EQ(s->wk.prio, -1);
      // timer1 holds the contacts left. For strength 2 it starts at 3, and reflector() sees it at
      // 2 after one hit.
      EXPECT_EQ(s->wk.timer1, r.strength + 1);
    }
    if (r.kind == 2 || r.kind == 3) {
      uint32_t named;
      // Kinds 2 and 3 write their addresses to separate places in the owner's work, so the second
      // of the pair does not overwrite the first.
      memcpy(&named, &o->char_work[r.kind == 3 ? 4 : 0], 4);
      EXPECT_EQ(named, port_addr(s));
      EXPECT_EQ(s->wk.facing, r.kind == 3 ? 0 : 1);
    }
    stop();
  }

  CASE("a strength past the shot's speed table: one named hole, no speed", 0);
  start();
  // Hole counts are compared as a difference, so calls counted earlier do not matter.
  int32_t before = hole_calls("pshl26_00_spd_tbl[12]");
  HITCK_WORK* s = make(p1(), 0, 12);
  EXPECT_EQ(hole_calls("pshl26_00_spd_tbl[12]"), before + 1);
  EXPECT_EQ(s->wk.speed_x, 0);

  CASE("an owner of another character: the entry erases the shell at once, the owner's books stay", 0);
  start();
  s = make(p1(), 1, 0);
  // Changed after the set-up, so the entry's own check is what meets it. The erase skips the
  // vanish steps, which is why live_shells stays at 1 and die0 is not called.
  p1()->wk.char_id = 0x25;
  int32_t used = Hitck_chain_ctr;
  step(s);
  EXPECT_EQ(Hitck_chain_ctr, used - 1);
  EXPECT_EQ(p1()->live_shells, 1);
  EXPECT_EQ(die0_calls, 0);

  CASE("a kind past the kind table: one named hole, the shell left alone", 0);
  start();
  s = make(p1(), 0, 0);
  // Kinds run from 0 to 4, so 5 is the first index past the table. It is set after the set-up,
  // which has to run as a valid kind.
  s->wk.kind[0] = 5;
  before = hole_calls("pshl26_jmp_tbl__44[5]");
  step(s);
  EXPECT_EQ(hole_calls("pshl26_jmp_tbl__44[5]"), before + 1);
  stop();
}

void shot() {
  CASE("the shot moves by its speed on frames whose marker is 0 and stands on the others", 0);
  start();
  HITCK_WORK* s = make(p1(), 0, 1);
  shell_anim(s, 64);  // markers 0, 1, 1, 2, 3, 4, two frames each
  int32_t moved = 0, stood = 0;
  for (int f = 0; f < 14; f++) {
    int32_t x = s->wk.x;
    step(s);
    // The marker is read after the step, so the move is checked against the frame the step left
    // showing. Strength 1 picks cell 1 of the speed table, 5 pixels.
    if (s->wk.frame_b3 == 0) {
      EXPECT_EQ(s->wk.x - x, 5 * one);
      moved++;
    } else {
      EXPECT_EQ(s->wk.x, x);
      stood++;
    }
  }
  // Without this the loop could pass with just one of its two branches taken.
  EXPECT_TRUE(moved > 0 && stood > 0);

  CASE("standing on screen: the 181st step starts the vanish, shown", 0);
  start();
  s = make(p1(), 0, 0);
  // With no speed the shell cannot leave the screen, so its timer of 180 is the one thing left to
  // end it. The limit of 400 stops the loop if it does not.
  s->wk.speed_x = 0;
  int32_t steps = 0;
  while (s->wk.phase == 1 && steps < 400) {
    step(s);
    steps++;
  }
  EXPECT_EQ(steps, 181);
  EXPECT_EQ(s->wk.shown, 1);

  CASE("off screen: the vanish at once, hidden", 0);
  start();
  s = make(p1(), 0, 0);
  s->wk.x_int = 400;
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.shown, 0);
  // The step that leaves the screen just sets phase 2; die0 runs on this next one. The circling
  // pair differs, running die0 in the same step.
  step(s);
  EXPECT_EQ(die0_calls, 1);
  EXPECT_EQ(p1()->live_shells, 0);
  EXPECT_EQ(p1()->wk.target, 0u);

  CASE("freeze frames: the step only counts them down", 0);
  start();
  s = make(p1(), 0, 0);
  s->freeze = 2;
  int32_t x = s->wk.x;
  step(s);
  step(s);
  EXPECT_EQ(s->wk.x, x);
  EXPECT_EQ(s->freeze, 0);
  step(s);
  EXPECT_NE(s->wk.x, x);
  stop();
}

// Contacts on the reflector, each followed by the frames its pause takes.
int32_t contacts_taken(HITCK_WORK* s) {
  // 29 steps stay inside the shell's life of 31, so the timer cannot cut the count short. A pause
  // takes five steps, so strength 2 is hit at f = 0, 5 and 10 and then stays unarmed.
  int32_t n = 0;
  for (int f = 0; f < 29 && s->wk.phase == 1; f++) {
    if (s->wk.live == 1) {
      hit(s);
      n++;
    }
    step(s);
  }
  return n;
}

void reflector() {
  struct row {
    uint8_t strength;
    int32_t contacts;
  } rows[] = {{0, 1}, {1, 2}, {2, 3}};
  int i = 0;
  for (const row& r : rows) {
    CASE("strength s: s + 1 contacts, then no hit check and still on screen until its timer", i++);
    start();
    HITCK_WORK* s = make(p1(), 1, r.strength);
    EXPECT_EQ(contacts_taken(s), r.contacts);
    EXPECT_EQ(s->wk.phase, 1);
    EXPECT_EQ(s->wk.live, 2);
    EXPECT_TRUE(s->hit_count >= 1);
    int32_t left = 0;
    while (s->wk.phase == 1 && left < 100) {
      step(s);
      left++;
    }
    EXPECT_EQ(s->wk.shown, 1);
    EXPECT_EQ(s->wk.phase, 2);
  }

  CASE("a contact: four counting frames after the first, re-armed on the fifth", 0);
  start();
  HITCK_WORK* s = make(p1(), 1, 2);
  hit(s);
  int32_t paused = 0;
  while (s->wk.live != 1 && paused < 20) {
    step(s);
    paused++;
  }
  EXPECT_EQ(paused, 5);
  EXPECT_EQ(s->wk.rtn[0], 0);
  EXPECT_EQ(s->wk.timer1, 2);

  CASE("without contacts: 31 steps, the last ends it with its hit check off, shown", 0);
  start();
  s = make(p1(), 1, 0);
  int32_t steps = 0;
  while (s->wk.phase == 1 && steps < 100) {
    step(s);
    steps++;
  }
  EXPECT_EQ(steps, 31);
  EXPECT_EQ(s->wk.live, 2);
  EXPECT_EQ(s->wk.shown, 1);

  CASE("the owner hit: the vanish at once, hidden, hit check off; it follows the owner's stack", 0);
  start();
  s = make(p1(), 1, 0);
  // The stack is changed a step before the hit, since the hit sends the shell straight to its
  // vanish.
  p1()->wk.stack = 6;
  step(s);
  EXPECT_EQ(s->wk.stack, 6);
  p1()->reaction_402[0] = 1;
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(s->wk.live, 2);
  stop();
}

void pair() {
  CASE("the pair circles mirror-symmetric: x swings opposite, y the same, 64 scaled units up", 0);
  start();
  PLW* o = p1();
  o->wk.scale_y = 1.5f;
  circling_owner(o, 0x3000);
  HITCK_WORK* a = make(o, 2, 0);
  HITCK_WORK* b = make(o, 3, 0);
  const int16_t angles[] = {0x3000, 0x5A00, -0x2000};
  for (int16_t angle : angles) {
    o->wk.timer1 = angle;
    step(a);
    step(b);
    // The angle's high byte picks the cell: 0x3000 reads cell 0x30, 49 * 400 = 19600, a swing of
    // about 19 pixels. -0x2000 reads cell 0xE0, which is negative, so the sides change over. The
    // height of 64 is scaled by 1.5 to 96, the swing is not scaled.
    int32_t swing = 64 * aaSin_tbl[(static_cast<uint16_t>(angle) >> 8) & 0xFF];
    EXPECT_EQ(a->wk.x - o->wk.x, -swing);
    EXPECT_EQ(b->wk.x - o->wk.x, swing);
    EXPECT_EQ(a->wk.y, b->wk.y);
    EXPECT_EQ(a->wk.y - o->wk.y, 96 * one + swing);
  }

  CASE("a hit: three hits again, no hit check until the frame the owner's angle is exactly 0", 0);
  hit(a);
  step(a);
  EXPECT_EQ(a->hit_count, 3);
  EXPECT_EQ(a->wk.rtn[0], 0);
  // 0x0001 has the same high byte as 0 and so the same sine cell, yet must not arm the shell: the
  // whole 16-bit angle is compared.
  const int16_t near_zero[] = {0x0100, -0x0100, 0x0001};
  for (int16_t angle : near_zero) {
    o->wk.timer1 = angle;
    step(a);
    EXPECT_EQ(a->wk.live, 2);
  }
  o->wk.timer1 = 0;
  step(a);
  EXPECT_EQ(a->wk.live, 1);

  CASE("its timer (96 + 32 x strength) out: 36 spiral frames without a hit check, then the vanish", 0);
  start();
  o = p1();
  circling_owner(o, 0x1000);
  a = make(o, 2, 1);
  int32_t circling = 0;
  // rtn[2] is the sub-step: 0 circles, 1 spirals, 2 converges on the point above the owner.
  while (a->wk.rtn[2] == 0 && circling < 400) {
    step(a);
    circling++;
  }
  EXPECT_EQ(circling, 128);
  EXPECT_EQ(a->wk.live, 2);
  EXPECT_EQ(a->no_more_hits, 1);
  // A flat sine keeps it in place: the spiral's steps are counted here, its path below.
  memset(aaSin_tbl, 0, sizeof aaSin_tbl);
  // Starting at -1 lets a first radius of 0 count as growth.
  int32_t spiral = 0, last_r = -1;
  bool growing = true;
  while (a->wk.phase == 1 && spiral < 100) {
    o->wk.timer1 = 0;  // the owner's angle at 0 arms nothing in the spiral
    step(a);
    spiral++;
    if (a->wk.count143 <= last_r) growing = false;
    last_r = a->wk.count143;
    EXPECT_EQ(a->wk.live, 2);
  }
  EXPECT_EQ(spiral, 36);
  EXPECT_TRUE(growing);
  EXPECT_EQ(a->wk.shown, 0);

  struct spiral_row {
    uint8_t kind;
    int32_t sign;
  } spirals[] = {{2, -1}, {3, 1}};
  int i = 0;
  for (const spiral_row& r : spirals) {
    CASE("a spiral step: the integer halves moved by r x C and r x S, kind 2 down, kind 3 up", i++);
    start();
    o = p1();
    circling_owner(o, 0x1000);
    a = make(o, r.kind, 0);
    o->wk.timer0 = 0;
    step(a);
    ASSERT_EQ(a->wk.rtn[2], 1);
    // Radius and angle are set by hand so that one step can be worked out. The cosine is the sine
    // a quarter turn, 0x40 cells, further on.
    a->wk.count143 = 3;
    a->wk.timer1 = 0x1000;  // C from cell 0x50, S from cell 0x10
    int16_t x = a->wk.x_int, y = a->wk.y_int;
    step(a);
    // The products go into the whole-pixel half and wrap at 16 bits: 3 * 32400 = 97200 counts as
    // 31664. The y product, 3 * 6800 = 20400, fits.
    EXPECT_EQ(a->wk.x_int, static_cast<int16_t>(x + r.sign * 3 * aaSin_tbl[0x50]));
    EXPECT_EQ(a->wk.y_int, static_cast<int16_t>(y + r.sign * 3 * aaSin_tbl[0x10]));
    EXPECT_EQ(a->wk.count143, 4);
    EXPECT_EQ(a->wk.timer1, 0x2000);
  }

  CASE("the owner's timer at 0 starts the spiral at once", 0);
  start();
  o = p1();
  circling_owner(o, 0x1000);
  a = make(o, 2, 2);
  o->wk.timer0 = 0;
  step(a);
  EXPECT_EQ(a->wk.rtn[2], 1);
  EXPECT_EQ(a->wk.timer0, 36);

  struct from_row {
    const char* what;
    int32_t spiral_frames;
  } froms[] = {{"circling", 0}, {"spiralling", 5}};
  i = 0;
  for (const from_row& r : froms) {
    CASE("the release flag: eight frames toward 128 scaled units above the owner, then hidden", i++);
    start();
    o = p1();
    o->wk.scale_y = 1.0f;
    circling_owner(o, 0x2000);
    a = make(o, 2, 0);
    if (r.spiral_frames > 0) {
      memset(aaSin_tbl, 0, sizeof aaSin_tbl);
      o->wk.timer0 = 0;
      // The first of the five steps enters the spiral and the other four run it, so the release is
      // met in the middle of a spiral.
      for (int f = 0; f < r.spiral_frames; f++) step(a);
      EXPECT_EQ(a->wk.rtn[2], 1);
    }
    o->wk.kind[2] = 1;
    step(a);
    EXPECT_EQ(a->wk.rtn[2], 2);
    // Read after the step that took the release: that step sets the speeds without moving the
    // shell, so they still match this distance divided by 8.
    int32_t x0 = a->wk.x, y0 = a->wk.y;
    EXPECT_EQ(a->wk.speed_x, (o->wk.x - x0) / 8);
    int32_t eighth = (o->wk.y + 128 * one - y0) / 8;
    EXPECT_TRUE(a->wk.speed_y - eighth >= -1 && a->wk.speed_y - eighth <= 1);
    int32_t frames = 0;
    while (a->wk.phase == 1 && frames < 20) {
      step(a);
      frames++;
    }
    EXPECT_EQ(frames, 8);
    EXPECT_EQ(a->wk.shown, 0);
    EXPECT_EQ(a->wk.x, x0 + 7 * a->wk.speed_x);  // the eighth frame ends it without a step
    EXPECT_EQ(a->wk.y, y0 + 7 * a->wk.speed_y);
  }

  CASE("the owner leaving special move 6: both end on the same frame, hidden, die0 at once", 0);
  start();
  o = p1();
  circling_owner(o, 0x2000);
  a = make(o, 2, 0);
  b = make(o, 3, 0);
  step(a);
  step(b);
  o->special_no = 5;
  step(a);
  step(b);
  EXPECT_EQ(a->wk.phase, 2);
  EXPECT_EQ(b->wk.phase, 2);
  EXPECT_EQ(a->wk.shown + b->wk.shown, 0);
  // A sum of 4 stands for both hit checks off, at 2 each.
  EXPECT_EQ(a->wk.live + b->wk.live, 4);
  EXPECT_EQ(die0_calls, 2);
  EXPECT_EQ(a->wk.rtn[0], 1);

  CASE("the owner hit or in its first steps of the move: the same end", 0);
  for (int k = 0; k < 2; k++) {
    start();
    o = p1();
    circling_owner(o, 0x2000);
    a = make(o, 2, 0);
    if (k == 0) o->reaction_402[0] = 1;
    if (k == 1) o->wk.rtn[2] = 1;
    step(a);
    EXPECT_EQ(a->wk.phase, 2);
    EXPECT_EQ(die0_calls, 1);
  }

  CASE("a sub-step past the table: one named hole", 0);
  start();
  o = p1();
  circling_owner(o, 0x2000);
  a = make(o, 2, 0);
  // Sub-steps 0 to 2 exist, so 3 is the first index outside the table.
  a->wk.rtn[2] = 3;
  int32_t before = hole_calls("pshl26_02_mov_tbl__205[3]");
  step(a);
  EXPECT_EQ(hole_calls("pshl26_02_mov_tbl__205[3]"), before + 1);
  stop();
}

void held() {
  CASE("held while the owner's marker is 119: at the hand of every owner frame, hits only recorded", 0);
  start();
  PLW* o = p1();
  o->wk.x_int = 0;
  o->wk.frame_b3 = 119;
  o->wk.frame_b2 = 0;
  o->wk.timer1 = 1;
  HITCK_WORK* s = make(o, 4, 1);
  EXPECT_EQ(s->stays, 1);
  for (uint8_t i = 0; i < 6; i++) {
    o->wk.frame_b2 = i;
    step(s);
    EXPECT_EQ(s->wk.x_int, 10 + 4 * i);  // -dx taken away facing larger x
    EXPECT_EQ(s->wk.y_int, 60 + 6 * i);
    // kind[2] is the held object's state: 0 in the hand, 1 thrown, 2 after the flight has changed
    // its speeds.
    EXPECT_EQ(s->wk.kind[2], 0);
  }

  struct throw_row {
    int8_t air;
    uint8_t facing;
    // v is the owner's timer1. It leaves the ground throw's first speed at 5 but decides the
    // speeds that follow the flight.
    int16_t v;
    int32_t dx, dy, sx, sy;
  } throws[] = {{0, 1, 0, 56, 52, 5, 0}, {0, 0, 2, -56, 52, -5, 0}, {-1, 1, 1, 40, 82, 4, -4}};
  int i = 0;
  for (const throw_row& r : throws) {
    CASE("released on the first frame with another marker: place and speeds, ground or air", i++);
    start();
    o = p1();
    o->wk.x_int = 0;
    o->wk.y_int = r.air ? 100 : 0;
    o->floor_y = 0;
    o->wk.facing = r.facing;
    o->airborne = r.air;
    o->wk.frame_b3 = 119;
    o->wk.timer1 = r.v;
    s = make(o, 4, 0);
    step(s);
    o->wk.frame_b3 = 0;
    step(s);
    EXPECT_EQ(s->wk.kind[2], 1);
    EXPECT_EQ(s->stays, 0);
    EXPECT_EQ(s->wk.live, 1);
    EXPECT_EQ(s->wk.speed_x, r.sx * one);
    EXPECT_EQ(s->wk.speed_y, r.sy * one);
    EXPECT_EQ(s->wk.x_int, r.dx);
    EXPECT_EQ(s->wk.y_int, o->wk.y_int + r.dy);
    int32_t flight = 0;
    while (s->wk.kind[2] == 1 && flight < 100) {
      step(s);
      flight++;
    }
    if (r.air == 0) {
      EXPECT_EQ(flight, 32);
      // For v = 2 the shell leaves at 5 sideways with no rise, then after 32 frames goes on at 3
      // sideways and 5 up. For v = 0 nothing changes.
      const int32_t rise[] = {0, 4, 5};
      EXPECT_EQ(s->wk.speed_y, rise[r.v] * one);
      EXPECT_EQ(s->wk.speed_x, (r.facing ? 1 : -1) * (5 - r.v) * one);
    } else {
      // From 182 down by 4 a frame: y - 64 falls below the floor once y reaches 62.
      EXPECT_EQ(s->wk.y_int, 62);
      EXPECT_EQ(s->wk.speed_x, 5 * one);
      // Here v = 1 gives (1 + 1) / 2 = 1 pixel a frame upward after the landing.
      EXPECT_EQ(s->wk.speed_y, (r.v + 1) * one / 2);
    }
  }

  CASE("thrown: strength + 2 hits, each re-armed after a countdown of 2", 0);
  start();
  o = p1();
  o->wk.frame_b3 = 0;
  o->wk.x_int = -150;
  s = make(o, 4, 1);
  step(s);
  EXPECT_EQ(s->wk.kind[2], 1);
  // Held still, the shell can be ended by its hits but not by leaving the screen.
  s->wk.speed_x = s->wk.speed_y = 0;
  int32_t hits = 0, frames = 0;
  while (s->wk.phase == 1 && frames < 100) {
    if (s->wk.live == 1) {
      hit(s);
      hits++;
      int32_t paused = 0;
      while (s->wk.phase == 1 && s->wk.live != 1 && paused < 10) {
        step(s);
        paused++;
      }
      // The last hit ends the shell instead of re-arming it, so its pause is left unchecked.
      if (s->wk.phase == 1) EXPECT_EQ(paused, 3);
    } else {
      step(s);
    }
    frames++;
  }
  EXPECT_EQ(hits, 3);

  CASE("held when the owner is hit: the vanish at once, hidden, die0 run", 0);
  start();
  o = p1();
  o->wk.frame_b3 = 119;
  s = make(o, 4, 0);
  o->reaction_402[0] = 1;
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(die0_calls, 1);

  CASE("thrown when the owner is hit: it flies on", 0);
  start();
  o = p1();
  o->wk.frame_b3 = 0;
  s = make(o, 4, 0);
  // This step releases the object before the owner is hit. In the other order it would still be in
  // the hand and vanish with the hit.
  step(s);
  o->reaction_402[0] = 1;
  step(s);
  EXPECT_EQ(s->wk.phase, 1);
  EXPECT_EQ(s->wk.shown, 1);

  CASE("an owner's move strength past the rise table: one named hole, no rise", 0);
  start();
  o = p1();
  o->wk.frame_b3 = 0;
  o->wk.timer1 = 7;
  o->wk.x_int = -150;
  s = make(o, 4, 0);
  int32_t before = hole_calls("pshl26_04 rise by strength[7]");
  // One step releases and 32 fly, so 40 steps pass the single frame that looks up the rise.
  // Further lookups would raise the hole count by more than 1.
  for (int f = 0; f < 40; f++) step(s);
  EXPECT_EQ(hole_calls("pshl26_04 rise by strength[7]"), before + 1);
  EXPECT_EQ(s->wk.kind[2], 2);
  EXPECT_EQ(s->wk.speed_y, 0);
  stop();
}

}  // namespace

// The groups can run in any order, since their cases begin with start().
SCENARIO(pshl26) {
  if (port_test::scenario_usage("usage: pshl26 <dir>\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  set_ups();
  shot();
  reflector();
  pair();
  held();
  port_test::scenario_finish("pshl26");
}
