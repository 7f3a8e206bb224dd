// The shells of characters 0x28, 0x2b and 0x2d on the generator's character data
// (shell_fixture.h), made as their starters make them: 0x28's staggered rows, their places,
// priorities and delayed first frames, the floor row that hops and re-arms at each replay, and how
// the rows end; 0x2b's shot at its own size, its life of 181 steps and its freeze; 0x2d's five
// families, their start in the aligned form, their hits and pauses, life, floor and clashes. The
// vanish steps and 0x2b's kind mover are models bound into their table cells.
// "pshl28_2b_2d <dir>" prints "pshl28 2b 2d ok".
#include <stdint.h>
#include <string.h>

#include "game/shells/shell_template.h"
#include "port/runtime/guest_image.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/shell_fixture.h"
#include "tests/module/shells/shells_28_2b_2d_models.h"

using namespace shell_test;
using namespace shells_28_2b_2d;

namespace {

// Whole pixels sit in the upper 16 bits and the fraction in the lower 16, so 0x8000 in x is half a
// pixel.
constexpr int32_t one = 0x10000;

// ---- Models of the steps the starters' issue builds ----

// 0x2b's: a clean hit shows animation 3 at the player hit, anything else animation 4.
void model_2b_die0(HITCK_WORK* s) {
  // The detach belongs to the first vanish step: the tests read the owner's live-shell count as 0
  // right after it.
  model_detach(s);
  if (s->hit_result == 1) {
    const PLW* o = shell_owner(s);
    // A reflected shot hits its own owner, any other one the owner's opponent. The shot is moved
    // to that player's x before the animation starts.
    s->wk.x_int = (s->reflected != 0 ? o : shell_opponent(o))->wk.x_int;
    shell_anim(s, 3);
  } else {
    shell_anim(s, 4);
  }
}

// 0x2d's: its first vanish animation (only what the tests read).
void model_2d_die0(HITCK_WORK* s) {
  model_detach(s);
  shell_anim(s, 15);
}

// ---- Set-up ----

// The tables as the generator writes them (speeds zero where a test needs the shell to stay), the
// models in the cells that wait for them.
void start(uint8_t c) {
  fresh(c);
  port_apply_fixups(port_fixup_list1);
  // The index is the strength. The first table is negative although its row stands ahead: strength
  // 1 gives -48, and with facing 1 the first member is at 100 + 48. The last two tables hold x and
  // y speeds in pairs, so strength s reads entries 2s and 2s + 1.
  for (int32_t s = 0; s < 3; s++) {
    pshl28_00_pos__57[s] = static_cast<int16_t>(-(40 + 8 * s));
    pshl28_02_posx__110[s] = static_cast<int16_t>(48 + 8 * s);
    pshl28_02_posy__111[s] = static_cast<int16_t>(72 + 8 * s);
    pshl2b_00_spd_tbl[s] = (4 + s) * one;
    pshl2d_00_spd_tbl[s] = (3 + s) * one;
    pshl2d_01_spd_tbl[2 * s] = (3 + s) * one;
    pshl2d_01_spd_tbl[2 * s + 1] = -one;
    pshl2d_06_spd_tbl[2 * s] = (4 + s) * one;
    pshl2d_06_spd_tbl[2 * s + 1] = -2 * one;
  }
  // Bound after the fixups, so that the models are what the cells hold when a shell starts to
  // vanish.
  bind_models(port_slot_of(model_2b_die0), port_slot_of(model_2d_die0));
  for (PLW& p : player_work) p.floor_y = 0;
}

// The owner at (x, y) facing `facing` with scales (sx, sy).
PLW* owner(int16_t x, int16_t y, uint8_t facing, float sx = 1.0f, float sy = 1.0f) {
  PLW* o = p1();
  // Writing the whole of x and y clears their fractions. A test that needs a fraction adds it
  // after this call.
  o->wk.x = x * one;
  o->wk.y = y * one;
  o->wk.facing = facing;
  o->wk.scale_x = sx;
  o->wk.scale_y = sy;
  o->wk.scale_z = 1.0f;
  // 5 tells a draw stack copied from the owner apart from the 2 that some kinds set for
  // themselves.
  o->wk.stack = 5;
  return o;
}

// The starters' records: 0x28's entry, kind and member, the owner's draw stack, counted; 0x2b's
// entry with the owner's draw stack; 0x2d's entry by kind, counted as its move step counts it.
HITCK_WORK* made28(PLW* o, uint8_t kind, uint8_t n, uint8_t strength) {
  o->strength = strength;
  HITCK_WORK* s = started(o, port_slot_of(pshl28_move), kind, n);
  // Copied before the set-up step, because that step may replace it: kinds 0 to 2 keep the 5, and
  // kind 3 ends with 2.
  s->wk.stack = o->wk.stack;
  step(s);
  return s;
}

HITCK_WORK* made2b(PLW* o, uint8_t strength) {
  o->strength = strength;
  HITCK_WORK* s = started(o, port_slot_of(pshl2b_move), 0);
  // Given here as for the other starter, yet the set-up replaces it: shot_2b expects 2 afterwards.
  s->wk.stack = o->wk.stack;
  step(s);
  return s;
}

HITCK_WORK* made2d(PLW* o, uint8_t kind, uint8_t strength) {
  o->strength = strength;
  // The entry is read from the table by kind, so the kind must be inside that table. The tests use
  // 0 to 10.
  HITCK_WORK* s = started(o, pshl2d_set_tbl__38[kind], kind);
  step(s);
  return s;
}

// Follows the chain of hit-check records from its top until an address of 0. A shell that is not
// found has been erased, which its phase alone could not tell.
bool standing(const HITCK_WORK* s) {
  for (uint32_t a = Hitck_chain_top; a != 0; a = port_at<WORK>(a)->next) {
    if (a == port_addr(s)) return true;
  }
  return false;
}

// Steps until the phase leaves `phase` (at most `limit` steps); the steps taken.
int32_t run_while(HITCK_WORK* s, int32_t phase, int32_t limit = 400) {
  // The step that changes the phase is counted. If the phase never changes, the result is `limit`,
  // so the count fails its check instead of the loop hanging.
  int32_t n = 0;
  while (shell_phase(s) == phase && n < limit) {
    step(s);
    n++;
  }
  return n;
}

// ---- 0x28 ----

void rows_set_up() {
  // Row two as an example: strength 2 gives 56, times 1.25 is 70, so the first member stands at
  // 100 - 70 = 30. The spacing of 16 and 8 becomes 20 and 10. Kind 0's animation is 3 x strength +
  // member, here 6, 7 and 8.
  struct row {
    const char* what;
    uint8_t kind, strength, facing;
    float scale;
    int16_t x[3], y[3];
    int32_t anim[3];
    int8_t prio[3];
    // -1 means that the first frame's time is not checked for that member.
    int32_t delay[3];  // first frame's time beyond the animation's own (1)
    float size;
    // Whether the shell takes over the owner's x fraction and z. Kind 1 stands at fixed places and
    // clears both.
    bool owner_fraction;
  } rows[] = {
      {"kind 0: a row ahead, each member lower and in front of the last", 0, 1, 1, 1.0f,
       {148, 164, 180}, {30, 22, 14}, {3, 4, 5}, {-3, -2, -1}, {-1, -1, -1}, 1.0f, true},
      {"kind 0 facing 0 at scale 1.25: the offsets mirrored and scaled", 0, 2, 0, 1.25f,
       {30, 10, -10}, {30, 20, 10}, {6, 7, 8}, {-3, -2, -1}, {-1, 0, 0}, 1.0f, true},
      {"kind 1 at strength 2: the fixed places, first frames 2, 3, 4 longer, scale 0.75", 1, 2, 1, 1.0f,
       {113, 129, 145}, {140, 136, 132}, {11, 11, 11}, {-1, -1, -1}, {2, 3, 4}, 0.75f, false},
      {"kind 2: the table's base plus 16 and -8 per member, first frames 0, 1, 2 longer", 2, 0, 0, 1.0f,
       {52, 36, 20}, {102, 94, 86}, {12, 12, 12}, {-1, -1, -1}, {0, 1, 2}, 1.0f, true},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start(0x28);
    PLW* o = owner(100, 30, r.facing, r.scale, r.scale);
    // Half a pixel and an odd z are planted so that a value carried over from the owner can be
    // told from a cleared one.
    o->wk.x |= 0x8000;
    o->wk.z = 0x12345;
    HITCK_WORK* m[3];
    for (uint8_t n = 0; n < 3; n++) m[n] = made28(o, r.kind, n, r.strength);
    EXPECT_EQ(o->live_shells, 3);
    // Each new member replaces the registration, so the last one made is left there, while the
    // count covers all three.
    EXPECT_EQ(o->registered_work, port_addr(m[2]));
    for (int n = 0; n < 3; n++) {
      HITCK_WORK* s = m[n];
      EXPECT_EQ(shell_phase(s), 1);
      EXPECT_EQ(s->wk.x_int, r.x[n]);
      EXPECT_EQ(s->wk.y_int, r.y[n]);
      EXPECT_EQ(s->wk.x_frac, r.owner_fraction ? 0x8000 : 0);
      EXPECT_EQ(s->wk.z, r.owner_fraction ? 0x12345 : 0);
      EXPECT_EQ(anim_of(s), r.anim[n]);
      EXPECT_EQ(s->wk.prio, r.prio[n]);
      if (r.delay[n] >= 0) EXPECT_EQ(s->wk.frame_timer, 1 + r.delay[n]);
      EXPECT_TRUE(s->wk.scale_x == r.size && s->wk.scale_y == r.size && s->wk.scale_z == 1.0f);
      EXPECT_EQ(s->wk.stack, 5);
      EXPECT_EQ(s->hit_count, 0);
      EXPECT_EQ(s->stays, 0);
      EXPECT_EQ(s->reflect_class + s->counter_flags[0] + s->counter_flags[1], 0);
      // 260 is 1 * 256 + 4, so both bytes are checked at once: trans_no 1 and trans_type 4.
      EXPECT_EQ(s->wk.trans_type | s->wk.trans_no << 8, 260);
      EXPECT_EQ(s->wk.shown, 1);
      EXPECT_EQ(shell_margins(s)[3], 16);
    }
  }

  CASE("kind 0, a member past the row: no priority of its own", 0);
  start(0x28);
  HITCK_WORK* s = made28(owner(100, 30, 1), 0, 5, 1);
  EXPECT_EQ(s->wk.prio, 0);

  // The distance is 96 + 32n against an owner at 100: member 1 stands at 100 - 128 = -28. Members
  // 6 and 200 are past the row's six and get the first distance, 96.
  struct floor_row {
    uint8_t n;
    int16_t x;
    int32_t timer;
  } floors[] = {{0, 4}, {1, -28}, {2, -60}, {3, -92}, {4, -124}, {5, -156}, {6, 4}, {200, 4}};
  for (const floor_row& r : floors) {
    CASE("kind 3 facing 0: the member's distance and first-frame delay 6n + 1 (byte)", r.n);
    start(0x28);
    PLW* o = owner(100, 30, 0);
    o->floor_y = -20;
    s = made28(o, 3, r.n, 2);
    EXPECT_EQ(s->wk.x_int, r.x);
    EXPECT_EQ(s->wk.y_int, 30);  // the floor is taken from the first flight step on
    // The time is kept in a byte and wraps: member 200 gives 1 + 1200 + 1 = 1202, which is stored
    // as 178.
    EXPECT_EQ(s->wk.frame_timer, static_cast<uint8_t>(1 + 6 * r.n + 1));
    EXPECT_EQ(anim_of(s), 17);
    EXPECT_EQ(s->stays, 1);
    EXPECT_EQ(s->wk.timer0, 3);
    EXPECT_EQ(s->wk.stack, 2);
    EXPECT_EQ(s->wk.prio, 0);
    EXPECT_EQ(shell_margins(s)[1], 16);
    EXPECT_EQ(shell_margins(s)[2], 64);
    EXPECT_EQ(shell_margins(s)[3], 64);
  }

  CASE("a strength past the offset tables: one named hole, the offset 0", 0);
  start(0x28);
  // Strength 3 is the first one past the three entries. The counter runs on between cases, so its
  // growth is checked and not its value.
  uint32_t before = flow_test::hole_calls("pshl28_00_pos__57[3]");
  s = made28(owner(100, 30, 1), 0, 0, 3);
  EXPECT_EQ(flow_test::hole_calls("pshl28_00_pos__57[3]"), before + 1);
  EXPECT_EQ(s->wk.x_int, 100);
  finish();
}

void rows_end() {
  CASE("an animation that ends: vanish shown, erased on the third frame after", 0);
  start(0x28);
  PLW* o = owner(100, 0, 1);
  HITCK_WORK* s = made28(o, 1, 0, 2);  // first frame 3 frames, then the hold
  // Three steps play the first frame and the fourth finds the end. The shell is still shown then,
  // and the owner's books are given back one step later.
  EXPECT_EQ(run_while(s, 1), 4);
  EXPECT_EQ(s->wk.shown, 1);
  step(s);
  EXPECT_EQ(o->live_shells, 0);
  EXPECT_EQ(o->registered_work, 0u);
  step(s);
  EXPECT_EQ(shell_phase(s), 3);
  step(s);
  EXPECT_FALSE(standing(s));

  CASE("a hit: vanishes shown, plays its animation to the end first", 0);
  start(0x28);
  s = made28(owner(100, 0, 1), 0, 1, 2);  // animation 7: one frame, then the hold
  // The hit does not cut the animation short. The first step leaves it running, and the vanish
  // phase is there once the end is reached on the second.
  hit(s);
  step(s);
  EXPECT_FALSE(shell_ended(s));
  step(s);
  EXPECT_EQ(shell_phase(s), 2);
  EXPECT_TRUE(shell_ended(s));
  step(s);
  EXPECT_EQ(shell_phase(s), 3);
  EXPECT_EQ(s->wk.shown, 1);

  CASE("off screen: hidden at once", 0);
  start(0x28);
  s = made28(owner(100, 0, 1), 2, 0, 0);
  s->wk.x_int = 300;
  step(s);
  EXPECT_EQ(shell_phase(s), 2);
  EXPECT_EQ(s->wk.shown, 0);

  CASE("frozen: neither animates nor tests the screen", 0);
  start(0x28);
  s = made28(owner(100, 0, 1), 1, 2, 2);
  s->freeze = 2;
  // Put off screen at the same time, so any screen test would show at once. It comes on the third
  // step, after both freeze steps are spent.
  s->wk.x_int = 300;
  uint8_t t = s->wk.frame_timer;
  step(s);
  step(s);
  EXPECT_EQ(s->wk.frame_timer, t);
  EXPECT_EQ(shell_phase(s), 1);
  step(s);
  EXPECT_EQ(shell_phase(s), 2);

  CASE("the owner's character changed: erased at once, the books kept", 0);
  start(0x28);
  o = owner(100, 0, 1);
  s = made28(o, 3, 0, 0);
  // A different character means that the shell's data no longer belongs to the owner. It is erased
  // without a vanish step, so the count and the registration that such a step would give back stay
  // as they were.
  o->wk.char_id = 0x29;
  step(s);
  EXPECT_FALSE(standing(s));
  EXPECT_EQ(o->live_shells, 1);
  EXPECT_EQ(o->registered_work, port_addr(s));

  CASE("a kind past the kind table: one named hole", 0);
  start(0x28);
  o = owner(100, 0, 1);
  // Kinds 0 to 3 have entries, so 4 is the first one past the table.
  uint32_t before = flow_test::hole_calls("pshl28_jmp_tbl__44[4]");
  s = made28(o, 4, 0, 0);
  EXPECT_EQ(flow_test::hole_calls("pshl28_jmp_tbl__44[4]"), before + 1);
  finish();
}

void floor_row() {
  // The first place is 96 ahead of the owner: -250 + 96 = -154, then 38, then 230. The second row
  // mirrors this.
  struct row {
    int16_t from;
    uint8_t facing;
    int16_t at[3];
  } rows[] = {{-250, 1, {-154, 38, 230}}, {250, 0, {154, -38, -230}}};
  int i = 0;
  for (const row& r : rows) {
    CASE("strength 2: three plays, each 192 further forward, on the owner's floor", i++);
    start(0x28);
    PLW* o = owner(r.from, 40, r.facing);
    o->floor_y = 12;
    HITCK_WORK* s = made28(o, 3, 0, 2);
    int32_t plays = 0;
    // A value the row never takes, so the first place is counted as a play too. Later plays are
    // recognised by the change of x.
    int16_t last = -9999;
    for (int32_t f = 0; f < 100 && shell_phase(s) == 1; f++) {
      if (s->wk.x_int != last) {
        // The guard keeps a fourth play from reading past the array. It is still counted, and the
        // total below then fails.
        if (plays < 3) EXPECT_EQ(s->wk.x_int, r.at[plays]);
        plays++;
        last = s->wk.x_int;
      }
      if (f == 3) o->wk.y_int = 90;  // the owner jumps: the row keeps to the floor
      step(s);
      EXPECT_EQ(s->wk.y_int, 12);
    }
    EXPECT_EQ(plays, 3);
    EXPECT_EQ(shell_phase(s), 2);
    EXPECT_EQ(s->wk.shown, 1);
  }

  CASE("a hit on a player: recorded once, no more hits until the replay re-arms it", 0);
  start(0x28);
  PLW* o = owner(-250, 0, 1);
  HITCK_WORK* s = made28(o, 3, 0, 1);
  // The hit routine is called directly, so no real contact between the two is needed.
  pshl_pl_hit(s, p2());
  EXPECT_EQ(shell_phase(s), 1);
  EXPECT_EQ(s->wk.live, 2);
  EXPECT_EQ(s->no_more_hits, 1);
  int16_t x = s->wk.x_int;
  // Waits for the hop, and checks on each step before it that the hit check is still off. The
  // limit of 20 ends the loop if no replay comes.
  for (int32_t f = 0; f < 20 && s->wk.x_int == x; f++) {
    step(s);
    if (s->wk.x_int == x) EXPECT_EQ(s->wk.live, 2);
  }
  EXPECT_EQ(s->wk.x_int, x + 192);
  EXPECT_EQ(s->wk.live, 1);
  EXPECT_EQ(s->no_more_hits, 0);
  EXPECT_EQ(shell_phase(s), 1);

  CASE("strength 0: one play, vanishes shown at its end", 0);
  start(0x28);
  s = made28(owner(-250, 0, 1), 3, 0, 0);
  // Strength 0 gets a single play, so the shell never leaves its first place at -250 + 96.
  run_while(s, 1, 100);
  EXPECT_EQ(s->wk.x_int, -154);
  EXPECT_EQ(s->wk.shown, 1);

  CASE("a hop off the screen (margin 64): hidden", 0);
  start(0x28);
  s = made28(owner(-200, 0, 1), 3, 0, 2);
  run_while(s, 1, 100);
  // Two hops from -104: 88, then 280. With the same margin of 64, the 230 reached in the cases
  // above still counts as on screen and 280 does not.
  EXPECT_EQ(s->wk.x_int, 280);
  EXPECT_EQ(s->wk.shown, 0);
  finish();
}

// ---- 0x2b ----

void shot_2b() {
  // 72 x 1.5 is 108, so with facing 0 the shot starts at 100 - 108 = -8. The owner's half pixel,
  // added below, must not reach the shot.
  struct row {
    uint8_t strength, facing;
    float scale;
    int16_t x;
  } rows[] = {{0, 1, 1.0f, 172}, {1, 0, 1.5f, -8}, {2, 1, 1.5f, 208}};
  int i = 0;
  for (const row& r : rows) {
    CASE("strength s: animation and speed s, T(72 x scale) ahead at the owner's height, size 1.0", i++);
    start(0x2b);
    PLW* o = owner(100, 25, r.facing, r.scale, r.scale);
    o->wk.x |= 0x8000;
    HITCK_WORK* s = made2b(o, r.strength);
    EXPECT_EQ(shell_phase(s), 1);
    EXPECT_EQ(anim_of(s), r.strength);
    EXPECT_EQ(s->wk.speed_x, (r.facing ? 1 : -1) * (4 + r.strength) * one);
    EXPECT_EQ(s->wk.x_int, r.x);
    EXPECT_EQ(s->wk.x_frac, 0);
    EXPECT_EQ(s->wk.y_int, 25);
    // The owner's scale moves the start but not the size: even at 1.5 the shot itself stays at
    // 1.0.
    EXPECT_TRUE(s->wk.scale_x == 1.0f && s->wk.scale_y == 1.0f && s->wk.scale_z == 1.0f);
    EXPECT_EQ(s->wk.stack, 2);
    EXPECT_EQ(s->wk.timer0, 180);
    EXPECT_EQ(s->hit_count, 0);
    EXPECT_EQ(s->reflect_class + s->counter_flags[0] + s->counter_flags[1], 3);
  }

  CASE("181 steps on screen, the 182nd starts the vanish, shown and still moving", 0);
  start(0x2b);
  // 1/256 of a pixel a step, so 182 steps move the shot by less than one pixel and the screen test
  // cannot end it. It is set before the shot is made, because the set-up reads the speed.
  pshl2b_00_spd_tbl[0] = 0x100;
  PLW* o = owner(0, 0, 1);
  HITCK_WORK* s = made2b(o, 0);
  int32_t x = s->wk.x;
  EXPECT_EQ(run_while(s, 1), 182);
  // The timer starts at 180 and drops on every step, the last one included. The shot also still
  // moves on that last step, but not in the vanish step after it.
  EXPECT_EQ(s->wk.timer0, -2);
  EXPECT_EQ(s->wk.x, x + 182 * 0x100);
  EXPECT_EQ(s->wk.shown, 1);
  step(s);
  EXPECT_EQ(anim_of(s), 4);  // no clean hit: the die table's first step ran
  EXPECT_EQ(o->live_shells, 0);
  EXPECT_EQ(s->wk.x, x + 182 * 0x100);

  CASE("frozen: no life counted, no move, no animation", 0);
  start(0x2b);
  s = made2b(owner(0, 0, 1), 1);
  s->freeze = 3;
  x = s->wk.x;
  uint8_t t = s->wk.frame_timer;
  for (int32_t f = 0; f < 3; f++) step(s);
  EXPECT_EQ(s->wk.x, x);
  EXPECT_EQ(s->wk.timer0, 180);
  EXPECT_EQ(s->wk.frame_timer, t);
  // Three steps use up the freeze. The fourth counts one off the life and moves by 4 + 1 = 5
  // pixels.
  step(s);
  EXPECT_EQ(s->wk.timer0, 179);
  EXPECT_EQ(s->wk.x, x + 5 * one);

  CASE("off screen: hidden, vanish", 0);
  start(0x2b);
  s = made2b(owner(180, 0, 1), 2);
  step(s);
  EXPECT_EQ(shell_phase(s), 2);
  EXPECT_EQ(s->wk.shown, 0);

  CASE("a clean hit: the die table by +5, then the erase", 0);
  start(0x2b);
  o = owner(0, 0, 1);
  p2()->wk.x_int = 77;
  s = made2b(o, 0);
  // A clean hit is marked before the hit is reported. The vanish then begins at step 1 of the die
  // table, and the bound model puts the shot at the opponent's 77.
  s->hit_result = 1;
  hit(s);
  step(s);
  EXPECT_EQ(s->wk.rtn[0], 1);
  EXPECT_EQ(s->wk.x_int, 77);
  EXPECT_EQ(anim_of(s), 3);
  run_while(s, 2);
  step(s);
  EXPECT_FALSE(standing(s));

  CASE("the owner's character changed: released at once", 0);
  start(0x2b);
  o = owner(0, 0, 1);
  s = made2b(o, 0);
  o->wk.char_id = 0x2c;
  step(s);
  EXPECT_FALSE(standing(s));
  EXPECT_EQ(o->live_shells, 1);
  finish();
}

// ---- 0x2d ----

void families_set_up() {
  // Kinds 3 and 4 have 1 and 2 hits. Kinds 5, 7, 9 and 10 have 2 x strength + 3, so strength 1
  // gives 5. From kind 3 on, the animation is the kind plus 4. Kinds 0 and 3 to 7 start 87 ahead
  // and 64 up, kind 1 58 and 54, and kinds 9 and 10 62 and 49.
  struct row {
    uint8_t kind, strength, facing;
    int16_t hits;
    uint8_t end_at_clash, flags;
    int32_t anim, vx, vy;
    int16_t x, y;
  } rows[] = {{0, 1, 1, 0, 0, 3, 1, 4 * one, 0, 187, 74},      {1, 0, 0, 0, 0, 3, 3, -3 * one, -one, 42, 64},
              {3, 1, 1, 1, 1, 3, 7, 4 * one, 0, 187, 74},      {4, 2, 0, 2, 1, 3, 8, -5 * one, 0, 13, 74},
              {7, 2, 1, 7, 0, 0, 11, 5 * one, 0, 187, 74},     {5, 0, 0, 3, 0, 0, 9, -3 * one, 0, 13, 74},
              {9, 1, 0, 5, 0, 0, 13, -5 * one, -2 * one, 38, 59}, {10, 2, 1, 7, 0, 0, 14, 6 * one, -2 * one, 162, 59}};
  int i = 0;
  for (const row& r : rows) {
    CASE("kind and strength: hits, clash end, flags, animation, velocity, start", i++);
    start(0x2d);
    HITCK_WORK* s = made2d(owner(100, 10, r.facing), r.kind, r.strength);
    EXPECT_EQ(shell_phase(s), 1);
    EXPECT_EQ(s->hit_count, r.hits);
    EXPECT_EQ(s->hit_count_start, r.hits);
    EXPECT_EQ(s->flag336, r.end_at_clash);
    EXPECT_EQ(s->reflect_class + s->counter_flags[0] + s->counter_flags[1], r.flags);
    EXPECT_EQ(anim_of(s), r.anim);
    EXPECT_EQ(s->wk.speed_x, r.vx);
    EXPECT_EQ(s->wk.speed_y, r.vy);
    EXPECT_EQ(s->wk.x_int, r.x);
    EXPECT_EQ(s->wk.y_int, r.y);
    EXPECT_EQ(s->wk.timer0, 180);
  }

  // 87 x 1.00575 and 64 x 1.0103 carry a half: the aligned form truncates the sum, family 8-10's
  // y adds the truncated offset.
  struct place_row {
    uint8_t kind, facing;
    int16_t x, y;
  } places[] = {{0, 0, 12, -35}, {0, 1, 187, -35}, {8, 0, 37, -51}};
  i = 0;
  for (const place_row& r : places) {
    CASE("a start offset with a fraction: truncated after the sum, but family 8-10's y", i++);
    start(0x2d);
    HITCK_WORK* s = made2d(owner(100, -100, r.facing, 1.00575f, 1.0103f), r.kind, 0);
    EXPECT_EQ(s->wk.x_int, r.x);
    EXPECT_EQ(s->wk.y_int, r.y);
    EXPECT_EQ(s->wk.x_frac | s->wk.y_frac, 0);
  }

  CASE("a strength past the speed table: one named hole, no speed", 0);
  start(0x2d);
  // The table holds pairs, but the hole is named by strength: [3] is the fourth pair. The hits do
  // not come from this table, so strength 3 still gives 2 x 3 + 3 = 9.
  uint32_t before = flow_test::hole_calls("pshl2d_06_spd_tbl[3]");
  HITCK_WORK* s = made2d(owner(100, 10, 1), 8, 3);
  EXPECT_EQ(flow_test::hole_calls("pshl2d_06_spd_tbl[3]"), before + 1);
  EXPECT_EQ(s->wk.speed_x | s->wk.speed_y, 0);
  EXPECT_EQ(s->hit_count, 9);
  finish();
}

void families_flight() {
  CASE("180 flight steps, the 181st vanishes shown", 0);
  start(0x2d);
  // Without speed the shot stays on screen, so its life alone can end it. From the same 180 it
  // ends on step 181, one step earlier than 0x2b's shot.
  pshl2d_00_spd_tbl[0] = 0;
  PLW* o = owner(0, 10, 1);
  HITCK_WORK* s = made2d(o, 0, 0);
  EXPECT_EQ(run_while(s, 1), 181);
  EXPECT_EQ(s->wk.shown, 1);
  step(s);
  EXPECT_EQ(o->live_shells, 0);

  CASE("a dropping shot ends below the owner's floor with the cancel sound", 0);
  start(0x2d);
  o = owner(-100, 0, 1);
  o->floor_y = 20;
  s = made2d(o, 1, 0);  // starts at 54, falls 1.0 a frame
  // The sound requests are a running total, so the test looks for exactly one more.
  int32_t requests = player_test::request_count;
  int32_t n = run_while(s, 1);
  EXPECT_EQ(n, 36);  // 54 - 35 steps = 19 is below 20 on the 36th step's test
  EXPECT_EQ(s->wk.shown, 1);
  EXPECT_EQ(player_test::request_count, requests + 1);

  CASE("off screen: hidden", 0);
  start(0x2d);
  s = made2d(owner(190, 10, 1), 5, 0);
  step(s);
  EXPECT_EQ(shell_phase(s), 2);
  EXPECT_EQ(s->wk.shown, 0);

  CASE("a hit that leaves hits: three frames of recoil, one animated, then re-armed", 0);
  start(0x2d);
  s = made2d(owner(0, 10, 1), 7, 2);
  // The short first frame makes the recoil visible: one animated step goes on to the second frame,
  // and its time still at 3 shows that the other two steps did not animate.
  shell_anim(s, 1);  // a 1-frame frame, then a 3-frame one
  hit(s);
  s->wk.x_int = 400;  // off screen, unnoticed during the recoil
  int32_t x = s->wk.x;
  step(s);
  EXPECT_EQ(s->wk.ss_char, 11);
  for (int32_t f = 0; f < 2; f++) {
    EXPECT_EQ(s->wk.live, 2);
    step(s);
  }
  EXPECT_EQ(s->wk.ss_char, 11);
  EXPECT_EQ(s->wk.frame_timer, 3);
  EXPECT_EQ(s->wk.x, x);
  // The recoil costs no life and no movement. The screen test waits as well, so the shot ends on
  // the first step after the re-arm.
  EXPECT_EQ(s->wk.timer0, 180);
  EXPECT_EQ(s->wk.live, 1);
  EXPECT_EQ(shell_phase(s), 1);
  EXPECT_EQ(s->wk.rtn[0], 0);
  EXPECT_EQ(s->hit_count, 6);
  step(s);
  EXPECT_EQ(shell_phase(s), 2);

  // Kind 4 at strength 2 still has 2 hits and ends all the same. Kind 7 has 7 and kind 10 has 3,
  // so both fly on after losing one.
  struct clash_row {
    uint8_t kind, strength;
    bool ends;
  } clashes[] = {{2, 0, true}, {4, 2, true}, {7, 2, false}, {10, 0, false}};
  int i = 0;
  for (const clash_row& r : clashes) {
    CASE("a clash: kinds 2-4 end whatever is left, the others spend a hit", i++);
    start(0x2d);
    s = made2d(owner(0, 10, 1), r.kind, r.strength);
    pshl_damage(s);
    EXPECT_EQ(shell_phase(s), r.ends ? 2 : 1);
  }

  CASE("a reflected shot keeps its y speed; its vanish gives the opponent's books back", 0);
  start(0x2d);
  o = owner(-100, 100, 1);
  s = made2d(o, 9, 0);
  // The reflection is made by hand: the flag, the reversed x speed, and the shot entered in the
  // opponent's books. The owner's own count is left at 1, so the last check shows that the vanish
  // takes the shot from the opponent alone.
  s->reflected = 1;
  s->wk.speed_x = -s->wk.speed_x;
  p2()->live_shells = 1;
  p2()->registered_work = port_addr(s);
  int32_t y = s->wk.y;
  step(s);
  EXPECT_EQ(s->wk.y, y - 2 * one);
  shell_to_die(s);
  step(s);
  EXPECT_EQ(p2()->live_shells, 0);
  EXPECT_EQ(p2()->registered_work, 0u);
  EXPECT_EQ(o->live_shells, 1);

  CASE("the owner's character changed: erased at once", 0);
  start(0x2d);
  o = owner(0, 10, 1);
  s = made2d(o, 8, 0);
  o->wk.char_id = 0x2c;
  step(s);
  EXPECT_FALSE(standing(s));
  EXPECT_EQ(o->live_shells, 1);
  finish();
}

}  // namespace

// Every function builds its own shells from fresh state. When the arguments are wrong or the data
// does not load, the scenario returns before any case and before the closing call.
SCENARIO(pshl28_2b_2d) {
  if (port_test::scenario_usage("usage: pshl28_2b_2d <dir>\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  rows_set_up();
  rows_end();
  floor_row();
  shot_2b();
  families_set_up();
  families_flight();
  port_test::scenario_finish("pshl28 2b 2d");
}
