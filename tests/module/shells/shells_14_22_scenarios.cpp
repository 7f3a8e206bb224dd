// The shells of characters 0x14, 0x16, 0x17, 0x18 and 0x22 on the generator's character data
// (shell_fixture.h): placements by both forms and facings, the bounce of 0x14's projectiles
// after a clash, the pauses between hits and their lengths, the owner's states that end the
// anchored and riding kinds, 0x16's arrival and re-arm, 0x22's attached objects and vanish, and
// the creators' books. The handler tables are filled as the boot fills them.
// "shells_14_22 <dir>" prints "shells 14-22 ok".
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/shells/pshl22.h"
#include "port/runtime/guest_image.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;
using flow_test::hole_calls;

namespace {

// 1.0 in 16.16 fixed point, the form of the positions and speeds here: 3 * one is 3.0 and -one / 2
// is -0.5. The x_int and y_int fields give the whole part of the same position.
constexpr int32_t one = 0x10000;

// The tables the disc gives, in the generator's form.
void start(uint8_t c) {
  // fresh comes first and the table entries after it, so each case starts with the same state and
  // speeds. Cases that need another floor, facing or scale set it after this call.
  fresh(c);
  port_apply_fixups(port_fixup_list1);
  for (int32_t s = 0; s < 3; s++) {
    // The entries differ by strength and by axis, so an expected speed shows which entry was read.
    // Strength 1 gives -4.0 and -2.0, which a shell at facing 0 keeps; at facing 1 the x part is
    // turned, so strength 0 gives +3.0 and still -1.0.
    ty00_rate_t[2 * s] = -(3 + s) * one;
    ty00_rate_t[2 * s + 1] = -(1 + s) * one;
    ty01_rate_t[s] = -(4 + s) * one;
    // This table goes by kind: pshl17_throw makes kind 0 at strength 2 and expects 3.0, the first
    // pair, not 5.0.
    pshl17_00_spd_tbl[2 * s] = (3 + s) * one;
    pshl17_00_spd_tbl[2 * s + 1] = -one / 4;
  }
  for (int32_t k = 0; k < 4; k++) {
    // Pairs of forward distance and height, scaled by the owner. The first pair is 10 and 20, so
    // at scale 1.5 an owner at (100, 10) facing 0 throws from 100 - 15 = 85 and 10 + 30 = 40.
    range17_tbl[2 * k] = static_cast<int16_t>(10 + 10 * k);
    range17_tbl[2 * k + 1] = 20;
    pshl22_00_spd_tbl[k] = (3 + k) * one;
    pshl22_01_spd_tbl[k] = (5 + k) * one;
    // Lifetimes in steps by strength: 20, 40, 60 and 80. Some kinds of 0x22 take a fixed time
    // instead: the set-up rows expect 20 for kind 2 at strength 1 and 60 for kind 11 at strength
    // 0.
    pshl2200_time_tbl__53[k] = static_cast<int16_t>(20 + 20 * k);
  }
  // The starting places that the arrival cases of 0x16 measure against: a shell of side 0 has to
  // pass +64.0 and one of side 1 has to pass -64.0.
  pl_init_pos_tbl[0] = -64 * one;
  pl_init_pos_tbl[3] = 64 * one;
  for (PLW& p : player_work) p.floor_y = 0;
}

// The animation number is ss_char without its last decimal digit, so 90 and 95 would both read as
// animation 9.
int32_t anim_of(const HITCK_WORK* s) { return s->wk.ss_char / 10; }
// Calls the handler in the shell's own move slot, so one shell advances alone, without the hit
// checks and chain updates of a whole frame. Cases that need a hit or a clash make it themselves
// between steps.
void step(HITCK_WORK* s) { port_slot_call<void(HITCK_WORK*)>(s->wk.move, "shell entry", s); }

// The shell a creator makes with the owner's strength, and its set-up run.
template <typename... A>
HITCK_WORK* made(HITCK_WORK* (*creator)(PLW*, A...), PLW* o, uint8_t strength, A... args) {
  // The strength has to be in the owner before the creator and the set-up step run, as both may
  // read it. In a call the strength comes before the creator's own arguments: made(pshl16_set, o,
  // 1, 4, 2) is strength 1, kind 4, sub-kind 2. A creator that gives null is passed on without a
  // step.
  o->strength = strength;
  HITCK_WORK* s = creator(o, args...);
  if (s != nullptr) step(s);
  return s;
}

// A hit on the shell as the checks make it.
void hit(HITCK_WORK* s) {
  // live goes from 1 to 2 and the reaction starts the pause; the end of the pause sets live back
  // to 1. The count is lowered before it is tested, so a shell with hit_count 4 takes five hits,
  // the fifth bringing it to -1 and ending it.
  s->wk.live++;
  shell_to_reaction(s);
  if (--s->hit_count < 0) shell_to_die(s);
}

// Follows the guest addresses in next until the 0 that ends the chain. The pointer s itself stays
// readable after the erase, so being linked is the test of whether a shell still exists.
bool in_chain(const HITCK_WORK* s) {
  for (uint32_t a = Hitck_chain_top; a != 0; a = port_at<WORK>(a)->next) {
    if (a == port_addr(s)) return true;
  }
  return false;
}

// Steps until the shell leaves the chain or `limit` steps; the steps made.
int32_t run_out(HITCK_WORK* s, int32_t limit) {
  // A result equal to limit does not tell a shell that left on the last step from one that never
  // left, so callers ask for a result below the limit.
  int32_t n = 0;
  while (in_chain(s) && n < limit) {
    step(s);
    n++;
  }
  return n;
}

// A frame of 100 steps that no end bit follows, so that only the owner's state ends the shell.
void long_frame(HITCK_WORK* s) {
  // To be called after the set-up step, which picks the shell's own animation. The timer is
  // written after shell_anim so that the start of the animation cannot replace it.
  shell_anim(s, 0);
  s->wk.frame_timer = 100;
}

// The owner in routine 0 mode m running special n.
void in_special(PLW* o, uint8_t mode, uint16_t n) {
  // The four values go together: the shells tied to an owner look at its mode and special, and a
  // case then changes one of them to see the shell end.
  o->wk.phase = 1;
  o->wk.rtn[0] = 0;
  o->wk.rtn[1] = mode;
  o->special_no = n;
}

// Player 1 at (x, y) with `facing` and both scales `scale`.
PLW* owner_at(int16_t x, int16_t y, uint8_t facing, float scale) {
  // Always player 1. Only the whole parts of the position are written, so the callers compare
  // x_int and y_int.
  PLW* o = p1();
  o->wk.x_int = x;
  o->wk.y_int = y;
  o->wk.facing = facing;
  o->wk.scale_x = o->wk.scale_y = scale;
  return o;
}

// The number of pause steps after a hit: steps with the shell standing until it is armed again.
int32_t pause_steps(HITCK_WORK* s) {
  // rtn[0] is nonzero during the pause. The step that arms the shell again is counted too, and a
  // result of 40 means that the pause never ended.
  int32_t n = 0;
  while (s->wk.rtn[0] != 0 && n < 40) {
    step(s);
    n++;
  }
  return n;
}

// ---- 0x14 ----

void pshl14_flying() {
  // The offsets are the unscaled distances times 1.5: 98 ahead gives 147, and 62, 52 and 24 up
  // give 93, 78 and 36. Facing 2 tells two tests apart: kind 0 turns its speed unless the facing
  // is 1, while kind 2 turns it only when the facing is 0.
  struct row {
    const char* what;
    int32_t kind;
    uint8_t strength, facing, pattern;
    int32_t speed;    // 16.16, as stored
    int16_t dx, dy;   // from the owner at scale 1.5
    int32_t anim, hits, flags;
  } rows[] = {
      {"kind 0 strength 1 facing 1", 0, 1, 1, 0, 4 * one, 147, 93, 1, 0, 1},
      {"kind 0 strength 1 facing 0", 0, 1, 0, 0, -4 * one, -147, 93, 1, 0, 1},
      {"kind 0 facing 2: placed behind, speed turned (not 1)", 0, 1, 2, 0, -4 * one, -147, 93, 1, 0, 1},
      {"kind 0 strength 3 keeps speed 0", 0, 3, 1, 0, 0, 147, 93, 3, 0, 1},
      {"kind 2 pattern 2: 8.0 from 52 up", 2, 0, 1, 2, 8 * one, 147, 78, 7, 0, 0},
      {"kind 2 pattern 1: 6.0 from 62 up", 2, 1, 0, 1, -6 * one, -147, 93, 8, 0, 0},
      {"kind 2 pattern 3: 10.0 from 24 up", 2, 2, 1, 3, 10 * one, 147, 36, 9, 1, 0},
      {"kind 2 facing 2: placed behind, speed kept (not 0)", 2, 0, 2, 2, 8 * one, -147, 78, 7, 0, 0},
      {"kind 3 strength 2 pattern 0", 3, 2, 1, 0, 10 * one, 147, 36, 12, 1, 0},
      {"kind 6 at strength 0, pattern 2 ignored", 6, 0, 1, 2, 10 * one, 147, 36, 12, 1, 0},
  };
  // The case number runs on through the tables and the single cases, so a failure names one case
  // of the function.
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start(0x14);
    PLW* o = owner_at(20, 5, r.facing, 1.5f);
    o->char_work[0] = r.pattern;
    // Taken before the creator runs, so that the difference afterwards is the number of works this
    // shell brought.
    int32_t works = Work_chain_ctr[0];
    HITCK_WORK* s = made(pshl14_00_set, o, r.strength, r.kind);
    EXPECT_EQ(s->wk.x_int, 20 + r.dx);
    EXPECT_EQ(s->wk.y_int, 5 + r.dy);
    EXPECT_EQ(s->wk.speed_x, r.speed);
    EXPECT_EQ(anim_of(s), r.anim);
    EXPECT_EQ(s->hit_count, r.hits);
    // One sum stands for three flags that are set or cleared together: 3 when each is 1 and 0 when
    // none is set.
    EXPECT_EQ(s->reflect_class + s->counter_flags[0] + s->counter_flags[1], 3 * r.flags);
    // Packs the transparency type and number into one comparison: type 4 with number 5 is 4 * 256
    // + 5.
    EXPECT_EQ(s->wk.trans_type * 256 + s->wk.trans_no, 4 * 256 + 5);
    EXPECT_EQ(s->wk.timer0, r.kind == 0 ? 0 : 180);
    EXPECT_EQ(o->live_shells, 1);
    // The trailing kinds bring one trail work holding the shell.
    int32_t trail = Work_chain_ctr[0] - works;
    EXPECT_EQ(trail, r.kind == 0 ? 0 : 1);
    if (trail == 1) EXPECT_EQ(port_at<WORK>(Work_chain_top[0])->target, port_addr(s));
  }

  // The heights are relative to a floor at 30, not 0, so the rows also show that the shell
  // measures from its owner's floor: y 30 flies on and y 29 ends.
  struct end_row {
    const char* what;
    int16_t y;  // relative to the floor
    int16_t x;
    int32_t phase;
  } ends[] = {{"at the floor on screen flies on", 0, 0, 1},
              {"one unit below the floor ends", -1, 0, 2},
              {"off screen ends", 0, 1000, 2}};
  for (const end_row& r : ends) {
    CASE(r.what, i++);
    start(0x14);
    p1()->floor_y = 30;
    HITCK_WORK* s = made(pshl14_00_set, p1(), 1, 0);
    // Without x speed the step judges the x the row gives, not one a step further on.
    s->wk.speed_x = 0;
    s->wk.x_int = r.x;
    s->wk.y_int = static_cast<int16_t>(30 + r.y);
    step(s);
    EXPECT_EQ(s->wk.phase, r.phase);
    EXPECT_EQ(s->wk.shown, 1);
  }

  CASE("a plain end: detached and erased on the vanish step, no animation", i++);
  start(0x14);
  HITCK_WORK* s = made(pshl14_00_set, p1(), 0, 0);
  // x 1000 is off screen. The first step moves the shell to phase 2, the second does the vanish
  // and gives the owner's count and link back in phase 3, and the third takes it off the chain.
  s->wk.x_int = 1000;
  step(s);
  step(s);
  EXPECT_EQ(p1()->live_shells, 0);
  EXPECT_EQ(p1()->registered_work, 0u);
  EXPECT_EQ(s->wk.phase, 3);
  step(s);
  EXPECT_FALSE(in_chain(s));

  CASE("kind 0 at strength 3 keeps the record's x speed and acceleration", i++);
  start(0x14);
  p1()->strength = 3;
  // The creator is called without made because the speed and acceleration have to be changed
  // between the creation and the set-up step, which at this strength leaves them alone.
  s = pshl14_00_set(p1(), 0);
  s->wk.speed_x = 0x1234;
  s->wk.accel_x = 0x56;
  step(s);
  EXPECT_EQ(s->wk.speed_x, 0x1234);
  EXPECT_EQ(s->wk.accel_x, 0x56);

  CASE("the creator: a full pool gives 0 and clears +940; a kind past 6 makes nothing", i++);
  start(0x14);
  while (Hitck_free_ctr > 0) test_shell(p2());
  // A nonzero mark, so that the 0 expected below shows the creator clearing the field.
  p1()->registered_work = 0x1234;
  EXPECT_TRUE(pshl14_00_set(p1(), 0) == nullptr);
  EXPECT_EQ(p1()->registered_work, 0u);
  EXPECT_EQ(p1()->live_shells, 0);
  start(0x14);
  // The count of calls to the empty table entry runs on through the whole program, so the case
  // compares it with its value just before.
  uint32_t before = hole_calls("pshl14_jmp_tbl__44[7]");
  EXPECT_TRUE(pshl14_00_set(p1(), 7) == nullptr);
  EXPECT_EQ(hole_calls("pshl14_jmp_tbl__44[7]"), before + 1);
  EXPECT_EQ(Hitck_chain_ctr, 0);
  EXPECT_EQ(p1()->live_shells, 0);
  finish();
}

void pshl14_pause_and_bounce() {
  struct row {
    const char* what;
    int32_t kind;
    uint8_t strength;
  } rows[] = {{"kind 2 at strength 2", 2, 2}, {"kind 3 at strength 2", 3, 2}, {"kind 6 at strength 0", 6, 0}};
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start(0x14);
    HITCK_WORK* s = made(pshl14_00_set, p1(), r.strength, r.kind);
    // Puts the shell on screen, so that nothing but the hits can end it here.
    s->wk.x_int = 0;
    step(s);
    hit(s);
    // Read after the hit: the shell must keep this x through the freeze and the pause. All three
    // rows start with hit_count 1, so this hit leaves 0 and the second one below ends the shell.
    int32_t x = s->wk.x;
    s->freeze = 1;  // a freeze step is not a pause step
    step(s);
    EXPECT_EQ(pause_steps(s), 3);
    EXPECT_EQ(s->wk.x, x);
    EXPECT_EQ(s->wk.live, 1);
    EXPECT_EQ(s->hit_count, 0);
    // The step that ends the pause does not move the shell yet; this is the first step that does.
    step(s);
    EXPECT_NE(s->wk.x, x);
    hit(s);
    EXPECT_EQ(s->wk.phase, 2);
  }

  struct bounce_row {
    const char* what;
    uint8_t facing;
    int32_t vx;
  } bounces[] = {{"a clashed kind 0 facing 1 bounces back at -2.0", 1, -2 * one},
                 {"a clashed kind 0 facing 0 bounces back at +2.0", 0, 2 * one}};
  for (const bounce_row& r : bounces) {
    CASE(r.what, i++);
    start(0x14);
    p1()->wk.facing = r.facing;
    p1()->floor_y = 0;
    HITCK_WORK* s = made(pshl14_00_set, p1(), 0, 0);
    s->wk.x_int = 0;
    s->wk.y_int = 40;
    shell_anim(s, 0);
    // A shell of player 2 on the same spot, so that pshl_pshl_check finds the two clashing.
    HITCK_WORK* other = flying(p2(), 0, 40, 0);
    pshl_pshl_check();
    EXPECT_EQ(s->wk.phase, 2);
    // The clash leaves hit_result nonzero, and the vanish step reads it to choose the bounce
    // instead of the end. The bounce clears it, so the next vanish is final.
    EXPECT_NE(s->hit_result, 0);
    // The other shell goes back to the pool at once, so that it cannot clash again during the
    // flight.
    Push_hitck(other);
    step(s);
    EXPECT_EQ(s->wk.phase, 1);
    EXPECT_EQ(s->hit_result, 0);
    EXPECT_EQ(anim_of(s), 3);
    EXPECT_EQ(s->wk.speed_x, r.vx);
    EXPECT_EQ(s->wk.speed_y, 2 * one);
    EXPECT_EQ(s->wk.accel_y, -one / 2);
    EXPECT_EQ(p1()->live_shells, 1);
    // It rises, falls below the floor on screen, vanishes for good and is erased.
    int16_t highest = s->wk.y_int;
    int32_t steps = 0;
    while (in_chain(s) && steps < 100) {
      step(s);
      if (s->wk.y_int > highest) highest = s->wk.y_int;
      steps++;
    }
    EXPECT_TRUE(steps < 100);
    // The acceleration is added before each move: from 40 the speeds are 1.5, 1.0, 0.5 and 0, so
    // the top is 43. Moving first would add 2.0, 1.5, 1.0 and 0.5 and reach 45.
    EXPECT_EQ(highest, 43);
    EXPECT_TRUE(s->wk.y_int < 0);
    EXPECT_EQ(p1()->live_shells, 0);
  }

  CASE("a multi-hit shot that clashed keeps +339 and bounces at its later end", i++);
  start(0x14);
  // Kind 6 at strength 0 has hit_count 1, so the clash uses one hit and sends it into a pause, not
  // into its vanish.
  HITCK_WORK* s = made(pshl14_00_set, p1(), 0, 6);
  s->wk.x_int = 0;
  s->wk.y_int = 40;
  shell_anim(s, 0);
  HITCK_WORK* other = flying(p2(), 0, 40, 0);
  pshl_pshl_check();
  Push_hitck(other);
  EXPECT_EQ(s->wk.phase, 1);
  EXPECT_NE(s->hit_result, 0);
  EXPECT_EQ(pause_steps(s), 3);
  s->wk.x_int = 1000;  // off screen: the vanish
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  // The vanish step finds the hit_result left by the earlier clash and sends the shell back to
  // phase 1 with the bounce's animation and speed.
  step(s);
  EXPECT_EQ(s->wk.phase, 1);
  EXPECT_EQ(anim_of(s), 3);
  EXPECT_EQ(s->wk.speed_x, -2 * one);
  finish();
}

void pshl14_anchored() {
  struct row {
    const char* what;
    int32_t kind;
    uint8_t strength;
    uint16_t special;
    int32_t anim;
    bool held_by_owner_stop;
  } rows[] = {{"kind 1 in special 2", 1, 1, 2, 5, true},
              {"kind 4 in any special", 4, 0, 99, 13, false},
              {"kind 5 in special 10", 5, 2, 10, 5, false}};
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start(0x14);
    PLW* o = p1();
    in_special(o, 7, r.special);
    o->wk.scale_x = 1.5f;
    o->wk.scale_y = 0.75f;
    // The fraction bits are set as well, so the comparison shows that the shell takes the full
    // 16.16 position and not just the whole part.
    o->wk.x = 0x123456;
    o->wk.y = 0x20000;
    o->wk.z = 0x777;
    HITCK_WORK* s = made(pshl14_00_set, o, r.strength, r.kind);
    EXPECT_EQ(anim_of(s), r.anim);
    // The anchored kinds have twice the owner's scale, each axis by itself: 1.5 becomes 3.0 and
    // 0.75 becomes 1.5.
    EXPECT_TRUE(s->wk.scale_x == 3.0f);
    EXPECT_TRUE(s->wk.scale_y == 1.5f);
    EXPECT_EQ(s->wk.x, 0x123456);
    EXPECT_EQ(s->wk.z, 0x777);
    EXPECT_EQ(s->wk.trans_type * 256 + s->wk.trans_no, 4 * 256 + 1);
    EXPECT_EQ(s->reflect_class, 0);
    long_frame(s);
    o->wk.x = 0x200000;
    step(s);
    EXPECT_EQ(s->wk.x, 0x200000);
    EXPECT_EQ(s->wk.phase, 1);
    // The owner's hit stop: kind 1 stands entirely, its own freeze too; the others run on.
    o->hit_stop_still = 1;
    // The freeze shows who stands still. Kinds 4 and 5 use it up in the first step and follow the
    // owner to 0x300000 in the second; kind 1 keeps both its freeze and its old x while the owner
    // is stopped.
    s->freeze = 1;
    o->wk.x = 0x300000;
    step(s);
    EXPECT_EQ(s->freeze, r.held_by_owner_stop ? 1 : 0);
    step(s);
    EXPECT_EQ(s->wk.x == 0x300000, !r.held_by_owner_stop);
    o->hit_stop_still = 0;
    // Two steps, because kind 1 still has its freeze to use up before it can follow; the other
    // kinds are there already.
    step(s);
    step(s);
    EXPECT_EQ(s->wk.x, 0x300000);
    // The owner hit on screen: hidden, vanished, the count lowered and +940 kept.
    o->reaction_402[0] = 1;
    step(s);
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(s->wk.shown, 0);
    step(s);
    EXPECT_EQ(o->live_shells, 0);
    // The anchored kinds leave the owner's link to the shell in place, whereas the flying kind 0
    // sets it to 0 when it vanishes.
    EXPECT_EQ(o->registered_work, port_addr(s));
  }

  CASE("kind 1 ends with its special: on screen hidden, off screen shown", i++);
  for (int off = 0; off < 2; off++) {
    start(0x14);
    in_special(p1(), 7, 2);
    HITCK_WORK* s = made(pshl14_00_set, p1(), 0, 1);
    shell_anim(s, 0);
    p1()->special_no = 3;
    // Both are moved, as the shell takes its owner's place again in the step that ends it.
    if (off) p1()->wk.x_int = s->wk.x_int = 2000;
    step(s);
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(s->wk.shown, off ? 1 : 0);
    EXPECT_EQ(s->wk.x_int, p1()->wk.x_int);
  }
  finish();
}

// ---- 0x16 ----

void pshl16_kinds() {
  // The offset is cut to a whole number before it is applied: 89 * 1.5 is 133.5, used as 133, so
  // the owner at 100 gives -33 or 233. The others are 54, 56 and 12 times 1.5, which is 81, 84 and
  // 18.
  struct row {
    const char* what;
    int32_t kind, sub;
    uint8_t strength, facing;
    int16_t x, y;  // owner at x 100, y 10, scale 1.5
    int32_t speed_x, speed_y, anim, flags, hits;
  } rows[] = {
      {"kind 0 facing 0: the aligned 133.5 back, 81 up", 0, 0, 1, 0, -33, 91, -4 * one, -2 * one, 1, 1, 0},
      {"kind 0 facing 1 turns the table's speed", 0, 0, 0, 1, 233, 91, 3 * one, -one, 0, 1, 0},
      {"kind 1 facing 1", 1, 0, 2, 1, 184, 10, 6 * one, 0, 5, 1, 0},
      {"kind 2", 2, 0, 1, 1, 184, 10, 0, 0, 6, 0, 0},
      {"kind 3: record 0, then 255 hits", 3, 0, 1, 0, 82, 10, 0, 0, 15, 0, 255},
      {"kind 4 sub-kind 0", 4, 0, 1, 1, 118, 10, 0, 0, 8, 0, 0},
      {"kind 4 sub-kind 2", 4, 2, 1, 1, 118, 10, 0, 0, 11, 0, 0},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start(0x16);
    PLW* o = owner_at(100, 10, r.facing, 1.5f);
    HITCK_WORK* s = made(pshl16_set, o, r.strength, r.kind, r.sub);
    EXPECT_EQ(s->wk.x_int, r.x);
    EXPECT_EQ(s->wk.y_int, r.y);
    EXPECT_EQ(s->wk.speed_x, r.speed_x);
    EXPECT_EQ(s->wk.speed_y, r.speed_y);
    EXPECT_EQ(anim_of(s), r.anim);
    EXPECT_EQ(s->reflect_class + s->counter_flags[0] + s->counter_flags[1], 3 * r.flags);
    EXPECT_EQ(s->hit_count, r.hits);
    EXPECT_EQ(s->wk.kind[1], r.sub);
    EXPECT_EQ(o->live_shells, 1);
  }

  CASE("kind 0 ends on the first on-screen step at or below the floor, shown, with the clash sound", i++);
  start(0x16);
  // The shell starts far below this floor but on screen, so the end comes from the floor test and
  // not from leaving the screen.
  p1()->floor_y = 200;  // above the start: the first step ends it
  HITCK_WORK* s = made(pshl16_set, p1(), 0, 0, 0);
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.live, 2);
  EXPECT_EQ(s->wk.shown, 1);
  EXPECT_EQ(requests_of(17, 42), 1);
  float size = s->wk.scale_x;
  step(s);
  EXPECT_EQ(anim_of(s), 14);
  // The vanish shrinks the shell to 0.8 of its size; the bounds leave room for float rounding.
  EXPECT_TRUE(s->wk.scale_x < size && s->wk.scale_x > 0.79f * size && s->wk.scale_x < 0.81f * size);
  EXPECT_EQ(p1()->live_shells, 0);

  CASE("kind 1 vanishes with animation 13 at full size; off screen hidden", i++);
  start(0x16);
  s = made(pshl16_set, p1(), 0, 1, 0);
  s->wk.x_int = 1000;
  step(s);
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(s->wk.phase, 2);
  step(s);
  EXPECT_EQ(anim_of(s), 13);
  EXPECT_TRUE(s->wk.scale_x == 1.0f);

  // owner30 is the expected timer1 of the owner, set by the arrival together with the screen
  // shake. Sub-kind 0 flies through the same place and changes neither.
  struct arrival_row {
    const char* what;
    int32_t sub;
    int32_t phase_past, shakes, owner30;
  } arrivals[] = {{"kind 1 sub-kind 1 stops past the opponent side's start", 1, 2, 1, 1},
                  {"kind 1 sub-kind 0 never tests it", 0, 1, 0, 0}};
  for (const arrival_row& r : arrivals) {
    CASE(r.what, i++);
    start(0x16);
    SCROLL_WORK* c = reinterpret_cast<SCROLL_WORK*>(scroll_work);
    // A value that is not the arrival's 3, so that a 3 found later was written by the shell.
    c->shake_kind = 255;
    p1()->side_no = 0;
    p2()->side_no = 1;
    s = made(pshl16_set, p1(), 0, 1, r.sub);
    s->wk.speed_x = one;
    // With speed 1.0 the first step ends at exactly 64.0 and the second at 65.0, which shows that
    // the shell must be past the start and not just on it.
    s->wk.x = 63 * one;
    step(s);
    EXPECT_EQ(s->wk.phase, 1);  // at 64.0, not past it
    step(s);
    EXPECT_EQ(s->wk.phase, r.phase_past);
    EXPECT_EQ(c->shake_kind == 3 ? 1 : 0, r.shakes);
    EXPECT_EQ(p1()->wk.timer1, r.owner30);
    EXPECT_EQ(s->wk.shown, 1);
  }

  CASE("the arrival from side 1 runs toward smaller x", i++);
  start(0x16);
  p1()->side_no = 0;
  p2()->side_no = 1;
  s = made(pshl16_set, p2(), 0, 1, 1);
  s->wk.speed_x = -one;
  // The mirror of the case above: -64.0 after the first step, -65.0 and arrived after the second.
  s->wk.x = -63 * one;
  step(s);
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(p2()->wk.timer1, 1);
  finish();
}

// live tells how a shell ended: 2 when it leaves the hit checks at once, 1 when it is still
// checked although its phase is already 2, as for sub-kind 1.
void pshl16_standing() {
  struct row {
    const char* what;
    int32_t sub;
    uint8_t owner_phase, owner_rtn0, owner_mode, launched;
    int32_t phase, live, shown;
  } rows[] = {
      {"kind 2: the owner's launch hides it", 0, 1, 0, 7, 1, 2, 2, 0},
      {"kind 2 sub-kind 0 in mode 7 stays", 0, 1, 0, 7, 0, 1, 1, 1},
      {"kind 2 sub-kind 0 out of mode 7 ends shown", 0, 1, 0, 6, 0, 2, 2, 1},
      {"kind 2 sub-kind 1 in the intro stays", 1, 1, 7, 0, 0, 1, 1, 1},
      {"kind 2 sub-kind 1 out of the intro ends, still checked", 1, 1, 0, 7, 0, 2, 1, 1},
      {"kind 2 sub-kind 2 ignores the owner", 2, 0, 3, 3, 0, 1, 1, 1},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start(0x16);
    // The shell is made and set up before the owner's state is written, so that state first acts
    // in the one step the row judges.
    HITCK_WORK* s = made(pshl16_set, p1(), 0, 2, r.sub);
    PLW* o = p1();
    o->wk.phase = r.owner_phase;
    o->wk.rtn[0] = r.owner_rtn0;
    o->wk.rtn[1] = r.owner_mode;
    o->char_work[2] = r.launched;
    step(s);
    EXPECT_EQ(s->wk.phase, r.phase);
    EXPECT_EQ(s->wk.live, r.live);
    EXPECT_EQ(s->wk.shown, r.shown);
  }

  CASE("kind 3 re-arms to 255 on the step after each hit and stays 12 ahead", i++);
  start(0x16);
  in_special(p1(), 8, 0);
  p1()->wk.scale_x = 2.0f;
  HITCK_WORK* s = made(pshl16_set, p1(), 0, 3, 0);
  // A single step after each hit brings the count from 254 back to 255 with rtn[0] at 0, so this
  // kind has no pause and its hits never run out while its owner stays in mode 8.
  for (int n = 0; n < 3; n++) {
    hit(s);
    EXPECT_EQ(s->hit_count, 254);
    // The owner moves on every round, and 12 * 2.0 is 24, so the shell is expected at -76, -66 and
    // -56 even in the steps that re-arm it.
    p1()->wk.x_int = static_cast<int16_t>(-100 + 10 * n);
    step(s);
    EXPECT_EQ(s->hit_count, 255);
    EXPECT_EQ(s->wk.live, 1);
    EXPECT_EQ(s->wk.rtn[0], 0);
    EXPECT_EQ(s->wk.x_int, -100 + 10 * n + 24);
  }
  // There is no new start: this goes on with the shell and owner of the case before, and changing
  // the mode from 8 to 7 is what ends the shell.
  CASE("kind 3 follows its owner on the step it starts to vanish", i++);
  p1()->wk.rtn[1] = 7;
  p1()->wk.x_int = 50;
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.shown, 1);
  EXPECT_EQ(s->wk.x_int, 74);
  step(s);
  EXPECT_EQ(p1()->live_shells, 0);
  EXPECT_EQ(p1()->registered_work, 0u);

  CASE("kind 4 stands four steps and ends on the fifth; +960 hides it at once", i++);
  for (int hold = 0; hold < 2; hold++) {
    start(0x16);
    in_special(p1(), 8, 0);
    s = made(pshl16_set, p1(), 0, 4, 0);
    if (hold) p1()->char_work[0] = 1;
    int32_t steps = 0;
    while (s->wk.phase == 1 && steps < 10) {
      step(s);
      steps++;
    }
    EXPECT_EQ(steps, hold ? 1 : 5);
    EXPECT_EQ(s->wk.shown, hold ? 0 : 1);
    EXPECT_EQ(s->wk.live, 2);
  }

  CASE("a reflected kind 0 gives back the opponent's books", i++);
  start(0x16);
  s = made(pshl16_set, p1(), 0, 0, 0);
  s->reflected = 1;
  // Only the flag is set by hand, without the reflection itself, so player 2's count and link are
  // filled in here too. Player 1 keeps the count of 1 from the creator, as the shell no longer
  // gives back its books.
  p2()->live_shells = 1;
  p2()->registered_work = port_addr(s);
  s->wk.x_int = 1000;
  step(s);
  step(s);
  EXPECT_EQ(p2()->live_shells, 0);
  EXPECT_EQ(p2()->registered_work, 0u);
  EXPECT_EQ(p1()->live_shells, 1);
  finish();
}

// ---- 0x17 and 0x18 ----

void pshl17_throw() {
  struct row {
    const char* what;
    uint8_t facing;
    int16_t x, y;
    int32_t speed_x;
  } rows[] = {{"owner at 100 facing 0, scale 1.5, dx 10: 85; dy 20 up", 0, 85, 40, -3 * one},
              {"facing 1: 115, the same height", 1, 115, 40, 3 * one}};
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start(0x17);
    PLW* o = owner_at(100, 10, r.facing, 1.5f);
    HITCK_WORK* s = made(pshl17_00_set, o, 2, 0);
    EXPECT_EQ(s->wk.x_int, r.x);
    EXPECT_EQ(s->wk.y_int, r.y);
    EXPECT_EQ(s->wk.speed_x, r.speed_x);
    EXPECT_EQ(s->wk.speed_y, -one / 4);
    EXPECT_EQ(s->wk.timer0, 60);
    EXPECT_EQ(s->reflect_class + s->counter_flags[0] + s->counter_flags[1], 3);
    EXPECT_EQ(o->live_shells, 1);
  }

  CASE("at most 60 on-screen steps, off-screen steps not counted; animation 3 on the 61st", i++);
  start(0x17);
  HITCK_WORK* s = made(pshl17_00_set, p1(), 0, 0);
  s->wk.speed_x = s->wk.speed_y = 0;
  s->wk.y_int = 50;
  int32_t x = s->wk.x;
  int32_t steps = 0;
  while (s->wk.phase == 1 && steps < 100) {
    if (steps == 10) s->wk.x_int = 1000;
    step(s);
    if (steps == 10) {
      EXPECT_EQ(s->wk.phase, 2);  // off screen ends it
      // Puts the shell back into flight with its old x and its time unchanged, so the loop can go
      // on and show that the step off screen took nothing from the 60.
      s->wk.phase = 1;
      s->wk.x = x;
    }
    steps++;
  }
  EXPECT_EQ(steps, 62);  // 61 on screen and the one off it
  EXPECT_EQ(s->wk.shown, 1);
  step(s);
  EXPECT_EQ(anim_of(s), 3);
  EXPECT_EQ(p1()->live_shells, 0);
  EXPECT_EQ(run_out(s, 10) < 10, true);

  CASE("below the owner's floor it vanishes hidden", i++);
  start(0x17);
  // The shell starts at 20 times the owner's scale above the owner, still below this floor, so the
  // first step ends it.
  p1()->floor_y = 100;
  s = made(pshl17_00_set, p1(), 0, 1);
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.shown, 0);
  finish();
}

void pshl18_riding() {
  CASE("kind 1 strength 2: five hits, nine steps after each, not following the owner", 0);
  start(0x18);
  PLW* o = p1();
  in_special(o, 8, 1);
  HITCK_WORK* s = made(pshl18_00_set, o, 2, 1);
  EXPECT_EQ(s->hit_count, 4);
  EXPECT_EQ(s->hit_count_start, 4);
  EXPECT_EQ(anim_of(s), 5);
  EXPECT_EQ(o->wk.target, port_addr(s));
  EXPECT_EQ(s->wk.trans_type * 256 + s->wk.trans_no, 4 * 256 + 1);
  long_frame(s);
  // n is the hit_count before the hit, from 4 down to 0, which makes five hits. The owner stands
  // elsewhere each round, so the shell has to follow again after every pause.
  for (int n = 4; n >= 0; n--) {
    o->wk.x = (n + 1) * one;
    step(s);
    EXPECT_EQ(s->wk.x, o->wk.x);
    hit(s);
    if (n == 0) break;
    // The owner is moved away during the pause, and the shell must stay at the x it was hit at for
    // all nine steps.
    o->wk.x = 77 * one;
    int32_t at = s->wk.x;
    EXPECT_EQ(pause_steps(s), 9);
    EXPECT_EQ(s->wk.x, at);
    EXPECT_EQ(s->hit_count, n - 1);
    EXPECT_EQ(s->wk.live, 1);
  }
  EXPECT_EQ(s->wk.phase, 2);

  struct row {
    const char* what;
    int32_t kind;
    bool in_pause, leave_special, owner_hit;
    int32_t phase, shown;
  } rows[] = {{"the owner hit in a pause ends it hidden at once", 1, true, false, true, 2, 0},
              {"kind 1: the owner out of special 1 ends it hidden", 1, false, true, false, 2, 0},
              {"kind 0 ignores the owner's special", 0, false, true, false, 1, 1},
              {"kind 0: the owner's hit ends it hidden", 0, false, false, true, 2, 0}};
  int i = 1;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start(0x18);
    in_special(p1(), 8, 1);
    s = made(pshl18_00_set, p1(), 0, r.kind);
    shell_anim(s, 0);
    // The hit and one step put the shell inside its pause, where it does not follow the owner; the
    // owner's hit must still be noticed there.
    if (r.in_pause) {
      hit(s);
      step(s);
    }
    if (r.leave_special) p1()->special_no = 4;
    p1()->reaction_402[0] = r.owner_hit ? 1 : 0;
    p1()->wk.x = 0x50000;
    step(s);
    EXPECT_EQ(s->wk.phase, r.phase);
    EXPECT_EQ(s->wk.shown, r.shown);
    EXPECT_EQ(s->wk.x, 0x50000);  // it takes the owner's place in the step that ends it
  }

  CASE("kind 0: its die0 hides it, the next step erases it; +20 cleared only while it names it", i++);
  for (int other = 0; other < 2; other++) {
    start(0x18);
    s = made(pshl18_00_set, p1(), 0, 0);
    EXPECT_EQ(s->wk.trans_type * 256 + s->wk.trans_no, 4 * 256 + 5);
    // Another address in the owner's link stands for an object attached later. The vanish compares
    // the link with its own shell first and must leave this one alone.
    if (other) p1()->wk.target = 0x4444;
    s->wk.x_int = 1000;
    step(s);
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(s->wk.shown, 1);
    // Kind 0 hides in its vanish step and reaches phase 3 at once; the erase waits for one more
    // step.
    step(s);
    EXPECT_EQ(s->wk.shown, 0);
    EXPECT_EQ(s->wk.phase, 3);
    EXPECT_EQ(p1()->wk.target, other ? 0x4444u : 0u);
    EXPECT_EQ(p1()->live_shells, 0);
    step(s);
    EXPECT_FALSE(in_chain(s));
  }

  CASE("kind 1 plays its animation out before it is erased", i++);
  start(0x18);
  in_special(p1(), 8, 1);
  s = made(pshl18_00_set, p1(), 0, 1);
  shell_anim(s, 7);  // a frame, then a hold
  // The phase is set by hand to enter the vanish directly. The owner's link stays until the
  // animation is over and is cleared in the same step that brings phase 3.
  s->wk.phase = 2;
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(p1()->wk.target, port_addr(s));
  for (int k = 0; k < 5 && s->wk.phase == 2; k++) step(s);
  EXPECT_EQ(s->wk.phase, 3);
  EXPECT_EQ(p1()->wk.target, 0u);
  finish();
}

// ---- 0x22 ----

char objects[64];
// Takes the place of pls22_set2 and notes each call in order as the kind, then the shell's
// animation at that moment. "0@9;2@9;" is kind 0, then kind 2, both with animation 9 already
// chosen. It appends, so a case must empty objects first.
void rec_pls22_set2(HITCK_WORK* s, int32_t kind) {
  size_t n = strlen(objects);
  snprintf(objects + n, sizeof objects - n, "%d@%d;", static_cast<int>(kind), static_cast<int>(anim_of(s)));
}

// The distances ahead are scaled: 64, 80 and 96 times 1.5 give 96, 120 and 144. Kinds 11 and 12
// stand one unit from the owner whatever its scale, on the side it faces.
void pshl22_set_ups() {
  struct row {
    const char* what;
    int32_t kind;
    uint8_t strength, facing;
    int32_t anim, hits, list_flags, speed, steps;
    int16_t dx;  // at scale 1.5
    const char* objects;
  } rows[] = {
      {"kind 0 strength 2: animation 9", 0, 2, 1, 9, 0, 3, 5 * one, 60, 96, "0@9;2@9;"},
      {"kind 7 strength 2: animation 9", 7, 2, 0, 9, 0, 3, -5 * one, 60, -96, "0@9;2@9;"},
      {"kind 7 strength 1", 7, 1, 1, 1, 0, 3, 4 * one, 40, 96, "0@1;2@1;"},
      {"kind 8 strength 1: animation 12", 8, 1, 1, 12, 0, 3, 4 * one, 40, 96, "0@12;2@12;"},
      {"kind 10: animation 0", 10, 2, 1, 0, 0, 3, 5 * one, 60, 96, "0@0;2@0;"},
      {"kind 2: standing, 80 ahead, 20 steps", 2, 1, 1, 4, 0, 0, 0, 20, 120, "0@4;2@4;"},
      {"kind 5 strength 2: four hits, 96 ahead", 5, 2, 0, 8, 4, 0, -7 * one, 60, -144, "1@8;"},
      {"kind 11: twelve hits at the owner + 1", 11, 0, 1, 14, 11, 0, 0, 60, 1, "5@14;6@14;"},
      {"kind 12 facing 0: the owner - 1", 12, 0, 0, 14, 11, 0, 0, 60, -1, "5@14;6@14;"},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start(0x22);
    port_test::bind(pshl22_calls::pls22_set2, rec_pls22_set2);
    objects[0] = 0;
    PLW* o = owner_at(20, 7, r.facing, 1.5f);
    // Unlike the 8 and 2 of the other kinds, so the checks below show that kinds 11 and 12 take
    // the owner's own prio and stack.
    o->wk.prio = 9;
    o->wk.stack = 5;
    HITCK_WORK* s = made(pshl22_set, o, r.strength, r.kind);
    EXPECT_EQ(anim_of(s), r.anim);
    EXPECT_EQ(s->hit_count, r.hits);
    EXPECT_EQ(s->hit_count_start, r.hits);
    EXPECT_EQ(s->reflect_class + s->counter_flags[0] + s->counter_flags[1], r.list_flags);
    EXPECT_EQ(s->wk.speed_x, r.speed);
    EXPECT_EQ(s->wk.speed_y, 0);
    EXPECT_EQ(s->wk.timer0, r.steps);
    EXPECT_EQ(s->wk.x_int, 20 + r.dx);
    EXPECT_EQ(s->wk.y_int, 7);
    EXPECT_EQ(memcmp(shell_margins(s), "\x10\x10\x20\x20", 4), 0);
    bool staying = r.kind >= 11;
    EXPECT_EQ(s->wk.prio, staying ? 9 : 8);
    EXPECT_EQ(s->wk.stack, staying ? 5 : 2);
    EXPECT_STREQ(objects, r.objects);
    EXPECT_EQ(o->live_shells, 0);  // the move counts it
    port_test::unbind(pshl22_calls::pls22_set2);
  }

  CASE("a kind past 12 makes nothing; a full pool starts no object", i++);
  start(0x22);
  port_test::bind(pshl22_calls::pls22_set2, rec_pls22_set2);
  objects[0] = 0;
  uint32_t before = hole_calls("pshl22_set_tbl__38[13]");
  EXPECT_TRUE(pshl22_set(p1(), 13) == nullptr);
  EXPECT_EQ(hole_calls("pshl22_set_tbl__38[13]"), before + 1);
  while (Hitck_free_ctr > 0) test_shell(p2());
  // With the pool full the creator must clear this mark, and it must return before it attaches any
  // object to a shell that does not exist.
  p1()->registered_work = 5;
  EXPECT_TRUE(pshl22_set(p1(), 0) == nullptr);
  EXPECT_EQ(p1()->registered_work, 0u);
  EXPECT_STREQ(objects, "");
  port_test::unbind(pshl22_calls::pls22_set2);
  finish();
}

void pshl22_behaviours() {
  CASE("behaviour 02 at strength 2: five hits, four still steps after each, its time not counted", 0);
  start(0x22);
  HITCK_WORK* s = made(pshl22_set, p1(), 2, 4);
  s->wk.x_int = 0;
  for (int n = 4; n >= 0; n--) {
    step(s);
    hit(s);
    if (n == 0) break;
    int32_t x = s->wk.x;
    // The remaining time is read after the hit and must be the same after the four pause steps, so
    // a hit does not shorten the flight.
    int16_t t = s->wk.timer0;
    EXPECT_EQ(pause_steps(s), 4);
    EXPECT_EQ(s->wk.x, x);
    EXPECT_EQ(s->wk.timer0, t);
    EXPECT_EQ(s->wk.live, 1);
  }
  EXPECT_EQ(s->wk.phase, 2);

  CASE("behaviour 03: twelve hits, five steps after each, never moving", 1);
  start(0x22);
  s = made(pshl22_set, p1(), 0, 11);
  // Unlike behaviour 02, this one is not put at x 0 and has no speed, so its x must stay the same
  // through all twelve hits and pauses.
  int16_t x = s->wk.x_int;
  for (int n = 11; n >= 0; n--) {
    step(s);
    hit(s);
    if (n == 0) break;
    EXPECT_EQ(pause_steps(s), 5);
    EXPECT_EQ(s->wk.x_int, x);
  }
  EXPECT_EQ(s->wk.phase, 2);

  struct row {
    const char* what;
    int32_t kind;
    bool in_pause;
    int32_t phase;
  } rows[] = {{"behaviour 03: the owner's hit ends it, shown", 11, false, 2},
              {"behaviour 03: the owner's hit ends it in a pause too", 11, true, 2},
              {"behaviour 02 ignores the owner's hit", 5, false, 1}};
  int i = 2;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start(0x22);
    s = made(pshl22_set, p1(), 0, r.kind);
    s->wk.x_int = 0;
    if (r.in_pause) {
      hit(s);
      step(s);
    }
    // The same state that ends an anchored shell: behaviour 03 obeys it even inside a pause, while
    // behaviour 02 flies on.
    p1()->reaction_402[0] = 1;
    step(s);
    EXPECT_EQ(s->wk.phase, r.phase);
    EXPECT_EQ(s->wk.shown, 1);
  }

  // A lifetime of 20 means 20 full steps; the shell goes to phase 2 on the step after them, so the
  // loop counts 21, and 61 for a lifetime of 60.
  struct end_row {
    const char* what;
    int32_t kind;
    bool off_screen;
    int32_t steps, shown;
  } ends[] = {{"behaviour 00 strength 0 runs out after 20 steps, shown", 0, false, 21, 1},
              {"behaviour 01 lasts 20 steps", 1, false, 21, 1},
              {"behaviour 03 lasts 60 steps", 11, false, 61, 1},
              {"behaviour 00 off screen vanishes hidden", 0, true, 1, 0}};
  for (const end_row& r : ends) {
    CASE(r.what, i++);
    start(0x22);
    s = made(pshl22_set, p1(), 0, r.kind);
    s->wk.speed_x = 0;
    s->wk.x_int = r.off_screen ? 1000 : 0;
    int32_t steps = 0;
    while (s->wk.phase == 1 && steps < 100) {
      step(s);
      steps++;
    }
    EXPECT_EQ(steps, r.steps);
    EXPECT_EQ(s->wk.shown, r.shown);
  }

  CASE("the vanish: animation 10, held by the freeze, lowering the count the move raised", i++);
  start(0x22);
  // pshl22_set does not raise the count, so the case does it in the place of the move. Without
  // this the vanish would lower a count that is already 0.
  p1()->live_shells = 1;
  s = made(pshl22_set, p1(), 0, 0);
  s->wk.phase = 2;
  // Two steps are spent on the freeze with the count and rtn[0] untouched; the third starts the
  // vanish animation and gives the count and link back.
  s->freeze = 2;
  step(s);
  step(s);
  EXPECT_EQ(p1()->live_shells, 1);
  EXPECT_EQ(s->wk.rtn[0], 0);
  step(s);
  EXPECT_EQ(anim_of(s), 10);
  EXPECT_EQ(p1()->live_shells, 0);
  EXPECT_EQ(p1()->registered_work, 0u);
  EXPECT_TRUE(run_out(s, 20) < 20);
  finish();
}

}  // namespace

// The data must be loaded before any group runs. Each group begins by setting up its state again
// through start, so none relies on shells left by the one before.
SCENARIO(shells_14_22) {
  if (port_test::scenario_usage("usage: shells_14_22 <dir>\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  pshl14_flying();
  pshl14_pause_and_bounce();
  pshl14_anchored();
  pshl16_kinds();
  pshl16_standing();
  pshl17_throw();
  pshl18_riding();
  pshl22_set_ups();
  pshl22_behaviours();
  port_test::scenario_finish("shells 14-22");
}
