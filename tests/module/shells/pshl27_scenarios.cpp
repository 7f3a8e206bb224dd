// Character 0x27's companion and circling object on the generator's character data
// (shell_fixture.h), made as the starter makes them (hit check 0, only the companion at the
// owner's +940): the companion's set-up, hold poses, knock-back, walk-in, grab and walk; the
// circling object's turn, arming and end; the attack scripts' dashes, leaps, hops and advance.
// The idle, walk and damage checks run as built (their own cases are the pet scenario's). The
// owner's frame is a record of the test's own whose byte 19 is the command. "pshl27 <dir>" prints "pshl27 ok".
#include <stdint.h>
#include <string.h>

#include "game/flow/screen_scroll.h"
#include "game/player/char_frame.h"
#include "game/shells/pshl27.h"
#include "game/shells/shell_template.h"
#include "port/runtime/guest_image.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;
using flow_test::hole_calls;

namespace {

// Positions, speeds and accelerations are compared in 16.16 fixed point: x_int is the whole part
// of x, 6 * one is six pixels a step and 0x18000 is one and a half.
constexpr int32_t one = 0x10000;

// Every player work's frame points at this one record, so a change here is seen through the owner
// and the opponent alike.
CHAR_FRAME owner_frame;
// b15 begins at byte 15, so its element 4 is byte 19. Call it after start(), which clears the
// whole record back to command 0.
void command(uint8_t c) { owner_frame.b15[4] = c; }

// Each case begins here. The order matters: the state is made fresh and the fixups are applied
// first, and the tables and player fields the tests rely on are written over the result.
void start() {
  fresh(0x27);
  port_apply_fixups(port_fixup_list1);
  for (int32_t i = 0; i < 256; i++) aaSin_tbl[i] = i < 128 ? (i + 1) * 400 : -(i - 127) * 400;
  // One x, y pair for each of the 48 opponent ids. Id 5 gets 25 and -5, which the grab cases
  // expect as 25 pixels against the companion's facing and 5 pixels up.
  for (int32_t c = 0; c < 48; c++) {
    hosei_tbl__734[2 * c] = static_cast<int16_t>(20 + c);
    hosei_tbl__734[2 * c + 1] = static_cast<int16_t>(-c);
  }
  memset(&owner_frame, 0, sizeof owner_frame);
  for (PLW& q : player_work) {
    PLW* p = &q;
    p->wk.frame = port_addr(&owner_frame);
    p->wk.shown = 1;
    p->floor_y = 0;
  }
}

void stop() { finish(); }

// Made as the starter makes it: no hit check; only the companion is the owner's live shell.
HITCK_WORK* make(PLW* o, uint8_t kind, uint8_t strength) {
  o->strength = strength;
  // The owner's registration is saved before the shell is created and put back for any kind but 0,
  // so a circling object made after a companion leaves the companion registered.
  uint32_t live = o->registered_work;
  HITCK_WORK* s = shell_create(o, {port_slot_of(pshl27_move), kind, false});
  // Cleared before the first step, because the set-up runs in that step and must find the hit
  // check at 0.
  s->wk.live = 0;
  if (kind != 0) o->registered_work = live;
  // This step runs the set-up, so callers receive a shell that is already placed and animated.
  step(s);
  return s;
}

// A companion standing in state `state` on the floor at x, facing larger x.
HITCK_WORK* companion_in(uint8_t state, int16_t x, uint8_t strength = 0) {
  PLW* o = p1();
  HITCK_WORK* s = make(o, 0, strength);
  // The set-up has just placed the companion relative to the owner, so position and facing can be
  // overwritten only now. The state is set last, which makes the caller's next step the first one
  // of that state.
  s->wk.x_int = x;
  s->wk.y_int = 0;
  s->wk.facing = 1;
  s->strength = strength;
  pshl27::to_state(s, state);
  return s;
}

uint8_t state_of(HITCK_WORK* s) { return pshl27::state(s); }
uint8_t sub_of(HITCK_WORK* s) { return pshl27::sub(s); }

// Steps until the state leaves `state` or the sub-step leaves `sub`; the steps taken.
int32_t steps_while(HITCK_WORK* s, uint8_t state, int32_t sub, int32_t limit = 400) {
  // A negative `sub` means that only the state is watched. The step that causes the change is
  // counted too. A shell that never leaves gives back `limit` instead of hanging, and the caller's
  // next check then fails.
  int32_t n = 0;
  while (state_of(s) == state && (sub < 0 || sub_of(s) == sub) && n < limit) {
    step(s);
    n++;
  }
  return n;
}

// The free counter falls as works are taken, so this is a net number: a work given back in between
// would lower it.
int32_t works_made(int16_t free_before) { return free_before - Work_free_ctr; }

// ---- The companion ----

void set_up() {
  // The owner's scale is 1.5, so 64 becomes 96. The extra 112 of command 16 is not scaled: 96 +
  // 112 = 208. The sign is against the facing, so facing 1 from x 10 gives -86, or -198 with the
  // command.
  struct row {
    uint8_t facing, command;
    int32_t dx;
  } rows[] = {{1, 0, -96}, {0, 0, 96}, {1, 16, -208}, {0, 16, 208}};
  int i = 0;
  for (const row& r : rows) {
    CASE("64 scaled units behind the owner, 112 more for command 16; hidden, hit check off", i++);
    start();
    PLW* o = p1();
    o->wk.facing = r.facing;
    o->wk.x_int = 10;
    o->wk.y_int = 7;
    o->wk.scale_x = 1.5f;
    o->wk.stack = 4;
    command(r.command);
    HITCK_WORK* s = make(o, 0, 2);
    EXPECT_EQ(o->registered_work, port_addr(s));
    EXPECT_EQ(s->wk.x_int, 10 + r.dx);
    EXPECT_EQ(s->wk.y_int, 7);
    EXPECT_EQ(s->wk.shown, 0);
    EXPECT_EQ(s->wk.live, 2);
    EXPECT_EQ(s->stays, 1);
    EXPECT_EQ(s->hit_count, 0);
    EXPECT_EQ(anim_of(s), 2);
    // One below the owner's 4. It holds for the set-up step only, as the end of the loop shows.
    EXPECT_EQ(s->wk.stack, 3);
    EXPECT_EQ(s->wk.prio, -1);
    EXPECT_EQ(s->wk.facing, r.facing);
    const uint8_t* m = shell_margins(s);
    EXPECT_TRUE(m[0] == 64 && m[1] == 64 && m[2] == 128 && m[3] == 128);
    // The shift binds tighter than the OR, so one number checks both bytes: 1284 is 5 * 256 + 4,
    // which means trans_no 5 and trans_type 4.
    EXPECT_EQ(s->wk.trans_type | s->wk.trans_no << 8, 1284);
    EXPECT_EQ(state_of(s), 0);
    // The next frame takes the owner's draw stack.
    s->wk.kind[2] = 2;
    step(s);
    EXPECT_EQ(s->wk.stack, 4);
  }
  stop();
}

void holds() {
  // In each row the command is the state plus one. State 0x0f is left out because it is the
  // walk-in, which ends by itself and has its own cases.
  struct row {
    uint8_t state, command;
  } rows[] = {{0x0a, 11}, {0x0b, 12}, {0x0c, 13}, {0x0d, 14}, {0x0e, 15}, {0x10, 17}};
  int i = 0;
  for (const row& r : rows) {
    CASE("a hold pose lasts while the owner's command stays, then the run home", i++);
    start();
    HITCK_WORK* s = companion_in(r.state, -150);
    command(r.command);
    for (int f = 0; f < 5; f++) step(s);
    EXPECT_EQ(state_of(s), r.state);
    // The next number up is often another pose's command: 12 belongs to state 0x0b, yet it ends
    // state 0x0a. A pose is kept by its own command and not by just any hold command.
    command(static_cast<uint8_t>(r.command + 1));
    step(s);
    EXPECT_EQ(state_of(s), pshl27::state_run_home);
    EXPECT_EQ(sub_of(s), 0);
  }

  CASE("a state past the table: one hole naming table and index", 0);
  start();
  HITCK_WORK* s = companion_in(0x12, -150);
  // The hole counter is a running total, so the test compares it before and after the step. The
  // name carries the index in decimal: state 0x12 is 18, the first one after the grab's 0x11.
  int32_t before = hole_calls("pshl27_00_mov_tbl__77[18]");
  step(s);
  EXPECT_EQ(hole_calls("pshl27_00_mov_tbl__77[18]"), before + 1);

  CASE("freeze frames: the step only counts them down", 0);
  start();
  s = companion_in(0x0a, -150);
  command(0);
  // The command is already 0, so the pose would end on the next free step. Two steps use up the
  // freeze and the third one sees the command.
  s->freeze = 2;
  step(s);
  step(s);
  EXPECT_EQ(state_of(s), 0x0a);
  step(s);
  EXPECT_EQ(state_of(s), pshl27::state_run_home);

  CASE("the opponent's hit-stop: the companion does nothing", 0);
  start();
  s = companion_in(0x0a, -150);
  command(0);
  // The flag is set on the opponent, not on the shell. With command 0 an ordinary step would start
  // the run home, so an unchanged state shows that the step did nothing.
  p2()->super_freeze = 1;
  step(s);
  EXPECT_EQ(state_of(s), 0x0a);
  stop();
}

void knock_back() {
  struct row {
    uint8_t facing;
    int32_t sx;
  } rows[] = {{1, -4}, {0, 4}};
  int i = 0;
  for (const row& r : rows) {
    CASE("knocked back: voices, backward at 4.0 and up at 6.0 falling by 0.375, landing, run home", i++);
    start();
    HITCK_WORK* s = companion_in(pshl27::state_knocked, 0);
    s->wk.facing = r.facing;
    // Set to 1 so that the change to 2 in the first step can be seen.
    s->wk.live = 1;
    int32_t sounds = player_test::request_count;
    step(s);
    EXPECT_EQ(player_test::request_count - sounds, 2);
    EXPECT_EQ(s->wk.live, 2);
    EXPECT_EQ(anim_of(s), 8);
    EXPECT_EQ(s->wk.speed_x, r.sx * one);
    EXPECT_EQ(s->wk.speed_y, 6 * one);
    EXPECT_EQ(s->wk.accel_y, -0x6000);
    int32_t flight = steps_while(s, pshl27::state_knocked, 1);
    // y after n steps: 6n - 0.375 n(n-1)/2 is back at 0 at n = 33 and below it at n = 34.
    EXPECT_EQ(flight, 34);
    // On the 34th step the sum gives 204 - 210.375 = -6.375. The landing puts y back exactly on
    // the floor, while x keeps the full 34 moves of 4 pixels, 136 in all.
    EXPECT_EQ(s->wk.y, 0);
    EXPECT_EQ(s->wk.x_int, r.sx * 34);
    EXPECT_EQ(anim_of(s), 9);
    steps_while(s, pshl27::state_knocked, 2);
    EXPECT_EQ(state_of(s), pshl27::state_run_home);
  }
  stop();
}

// The first step sets the place from the owner and ignores the -150 given here: facing 1 from x 20
// starts at -92. After 48 steps of 1.0 it stands at -44, which is 64 behind, the same distance the
// set-up uses at scale 1.
void walk_in() {
  struct row {
    uint8_t facing;
    int32_t side;
  } rows[] = {{1, -1}, {0, 1}};
  int i = 0;
  for (const row& r : rows) {
    CASE("walk in: 112 behind the owner at 1.0 for 48 frames, then animation 46, then stand", i++);
    start();
    PLW* o = p1();
    o->wk.facing = r.facing;
    o->wk.x_int = 20;
    o->wk.y_int = 5;
    HITCK_WORK* s = companion_in(0x0f, -150);
    step(s);
    EXPECT_EQ(s->wk.x_int, 20 + r.side * 112);
    EXPECT_EQ(s->wk.y_int, 5);
    EXPECT_EQ(anim_of(s), 38);
    int32_t frames = steps_while(s, 0x0f, 1);
    EXPECT_EQ(frames, 48);
    EXPECT_EQ(s->wk.x_int, 20 + r.side * (112 - 48));
    EXPECT_EQ(anim_of(s), 46);
    steps_while(s, 0x0f, 2);
    EXPECT_EQ(state_of(s), 0);
  }
  stop();
}

void grab() {
  // Id 0x2f is 47, the last entry of the table. With facing 0 the opponent goes from the
  // companion's 30, 10 to 30 + 67 = 97 and 10 + 47 = 57. With id 5 and facing 1 it goes to 5 and
  // 15.
  struct row {
    uint8_t facing, opponent_id;
    int32_t dx_sign;
  } rows[] = {{1, 0x05, -1}, {0, 0x2f, 1}};
  int i = 0;
  for (const row& r : rows) {
    CASE("each recorded contact of the grab puts the opponent by its own id's offsets", i++);
    start();
    HITCK_WORK* s = companion_in(0x11, 30);
    s->wk.facing = r.facing;
    s->wk.y_int = 10;
    shell_anim(s, 1);  // four frames before its hold, so the grab lasts
    PLW* t = p2();
    t->wk.char_id = r.opponent_id;
    s->hit_result = 1;
    step(s);
    EXPECT_EQ(t->wk.x_int, 30 + r.dx_sign * (20 + r.opponent_id));
    EXPECT_EQ(t->wk.y_int, 10 + r.opponent_id);
    // The contact is cleared once it is used. The next step therefore leaves the opponent at the
    // planted 99, until a new contact is recorded.
    EXPECT_EQ(s->hit_result, 0);
    t->wk.x_int = 99;
    step(s);
    EXPECT_EQ(t->wk.x_int, 99);  // no contact, no move
    s->hit_result = 1;
    step(s);
    EXPECT_EQ(t->wk.x_int, 30 + r.dx_sign * (20 + r.opponent_id));
  }

  CASE("an opponent id past the offsets: one named hole, the opponent left where it is", 0);
  start();
  HITCK_WORK* s = companion_in(0x11, 30);
  shell_anim(s, 0);
  // 48 is one past the last id. The planted x of 77 must survive, since there is no offset to
  // place the opponent by.
  p2()->wk.char_id = 48;
  p2()->wk.x_int = 77;
  s->hit_result = 1;
  int32_t before = hole_calls("hosei_tbl__734[48]");
  step(s);
  EXPECT_EQ(hole_calls("hosei_tbl__734[48]"), before + 1);
  EXPECT_EQ(p2()->wk.x_int, 77);

  CASE("the grab's animation at its end: stand", 0);
  start();
  s = companion_in(0x11, 30);
  // Animation 41 is set by hand to reach the end quickly. The sub-step of -1 makes the helper wait
  // for the state alone.
  shell_anim(s, 41);
  steps_while(s, 0x11, -1);
  EXPECT_EQ(state_of(s), 0);
  stop();
}

void walking() {
  // Here the new state has the same number as the command, unlike the hold poses, whose state is
  // one lower.
  struct row {
    uint8_t command;
  } rows[] = {{3}, {4}, {5}, {6}, {9}};
  int i = 0;
  for (const row& r : rows) {
    CASE("walking: an attack command starts its state with the owner's strength", i++);
    start();
    HITCK_WORK* s = companion_in(1, -150, 0);
    // These two are left over from an earlier hit on purpose. Command 5 clears them, while the
    // other four attacks must carry them along unchanged. The companion starts at strength 0, so a
    // 2 afterwards must have come from the owner.
    s->hit_result = 1;
    s->hit_stop = 3;
    p1()->strength = 2;
    command(r.command);
    step(s);
    EXPECT_EQ(state_of(s), r.command);
    EXPECT_EQ(sub_of(s), 0);
    EXPECT_EQ(s->strength, 2);
    EXPECT_EQ(s->hit_result, r.command == 5 ? 0 : 1);
    EXPECT_EQ(s->hit_stop, r.command == 5 ? 0 : 3);
  }

  // The owner at -100 facing larger x: home is -164, the strip -227..-101.
  CASE("walking: moved by its speed while the walk check says so, not once a check acted", 0);
  start();
  HITCK_WORK* s = companion_in(1, -210);
  // -210 lies inside the strip but away from home, so neither check acts and the whole 1.5 pixels
  // are added.
  s->wk.speed_x = 0x18000;
  int32_t x = s->wk.x;
  step(s);
  EXPECT_EQ(s->wk.x - x, 0x18000);
  s->wk.x_int = -164;  // home: the walk check stops it
  // x is read again after the companion is moved by hand, so that the comparison covers the step
  // alone.
  x = s->wk.x;
  step(s);
  EXPECT_EQ(s->wk.x, x);
  EXPECT_EQ(state_of(s), 0);
  // The stop at home has put the companion in state 0, so walking has to be set again before the
  // second check is tried.
  pshl27::to_state(s, 1);
  s->wk.x_int = -250;  // outside the strip: the run check acts first
  x = s->wk.x;
  step(s);
  EXPECT_EQ(s->wk.x, x);
  EXPECT_EQ(state_of(s), pshl27::state_run_home);
  stop();
}

// ---- The circling object ----

// The owner running special move 0 with its frames flagged.
void circling_owner(PLW* o) {
  // These values have to hold together for the object to keep circling. The failing cases in
  // circle() break rtn[1] or frame_b2, or mark the owner as hit, one at a time.
  o->wk.phase = 1;
  o->wk.rtn[0] = 0;
  o->wk.rtn[1] = 7;
  o->wk.frame_b2 = 0x80;
}

void circle() {
  CASE("set-up: at the owner 144 up, animation strength + 34, shown, hit check still 0", 0);
  start();
  PLW* o = p1();
  o->wk.x_int = 10;
  o->wk.y_int = 4;
  HITCK_WORK* pet = make(o, 0, 0);
  HITCK_WORK* s = make(o, 1, 1);
  EXPECT_EQ(o->registered_work, port_addr(pet));
  EXPECT_EQ(s->wk.x_int, 10);
  EXPECT_EQ(s->wk.y_int, 148);
  EXPECT_EQ(anim_of(s), 35);
  EXPECT_EQ(s->wk.shown, 1);
  EXPECT_EQ(s->wk.live, 0);
  EXPECT_EQ(s->wk.stack, 2);

  CASE("a turn in 32 frames, armed only on the frame its angle is 0, 112 x S ahead", 0);
  circling_owner(o);
  int32_t armed = 0;
  // 64 steps are two turns, since 32 steps of 0x800 bring a 16-bit angle back to its start. live
  // and no_more_hits are spoiled before every step, so an arming shows up as live 1 in that very
  // step.
  for (int f = 0; f < 64; f++) {
    uint16_t angle = static_cast<uint16_t>(s->wk.timer0);
    s->wk.live = 2;
    s->no_more_hits = 1;
    step(s);
    if (s->wk.live == 1) {
      EXPECT_EQ(angle, 0);
      EXPECT_EQ(s->no_more_hits, 0);
      armed++;
    }
    uint16_t now = static_cast<uint16_t>(angle + 0x800);
    EXPECT_EQ(static_cast<uint16_t>(s->wk.timer0), now);
    // The top byte of the new angle is the table index, so each step moves 8 entries on. At angle
    // 0x800 the entry is 3600, and 112 * 3600 = 403200 is a little over 6 pixels ahead of the
    // owner.
    EXPECT_EQ(s->wk.x - o->wk.x, 112 * aaSin_tbl[now >> 8]);
  }
  // One arming for each turn, on the step that begins with angle 0.
  EXPECT_EQ(armed, 2);

  CASE("facing smaller x: the swing mirrored", 0);
  o->wk.facing = 0;
  step(s);
  EXPECT_EQ(s->wk.x - o->wk.x, -112 * aaSin_tbl[static_cast<uint16_t>(s->wk.timer0) >> 8]);

  struct end_row {
    const char* what;
    int32_t which;
  } ends[] = {{"owner out of the move", 0}, {"frame flag gone", 1}, {"owner hit", 2}};
  int i = 0;
  for (const end_row& r : ends) {
    CASE("a condition fails: hidden, the vanish, then the erase; the owner's books untouched", i++);
    start();
    o = p1();
    pet = make(o, 0, 0);
    // A count planted by hand. The object was never added to it, so its end must not take one
    // away.
    o->live_shells = 1;
    s = make(o, 1, 0);
    circling_owner(o);
    step(s);
    if (r.which == 0) o->wk.rtn[1] = 8;
    // 0x7f sets every bit except 0x80, so this shows that the top bit alone is the flag.
    if (r.which == 1) o->wk.frame_b2 = 0x7f;
    if (r.which == 2) o->reaction_402[0] = 1;
    step(s);
    EXPECT_EQ(s->wk.shown, 0);
    EXPECT_EQ(s->wk.phase, 2);
    step(s);
    EXPECT_EQ(s->wk.phase, 3);
    // The object is hidden in phase 2 and goes to phase 3 on the next step, still in the chain.
    // The record is given back one step later, so the count is read just before that step.
    int32_t used = Hitck_chain_ctr;
    step(s);
    EXPECT_EQ(Hitck_chain_ctr, used - 1);
    EXPECT_EQ(o->registered_work, port_addr(pet));
    EXPECT_EQ(o->live_shells, 1);
  }

  CASE("the opponent's hit-stop: the circling object does nothing", 0);
  start();
  o = p1();
  s = make(o, 1, 0);
  // With the owner's move running, a free step would add 0x800 to the angle. An unchanged angle
  // therefore proves the hold.
  circling_owner(o);
  p2()->super_freeze = 1;
  int16_t angle = s->wk.timer0;
  step(s);
  EXPECT_EQ(s->wk.timer0, angle);
  stop();
}

// ---- Attack scripts ----

void dashes() {
  struct row {
    uint8_t state, strength;
    int32_t frames, reach, end_anim, leap_x, leap_y, landing;
  } rows[] = {{3, 0, 16, 31, 11, 0x40000, 8 * one, 14}, {3, 2, 48, 31, 13, 0x50000, 10 * one, 14},
              {9, 1, 60, 63, 32, 3 * one, 9 * one, 33}};
  int i = 0;
  for (const row& r : rows) {
    CASE("a dash at 6.0 for its time with a trail every 8th timer value, the burst, the leap", i++);
    start();
    p2()->wk.x_int = 3000;  // far away: the dash runs its whole time
    HITCK_WORK* s = companion_in(r.state, -600, r.strength);
    camera(-600);
    // Read before the first step, so that works taken while the dash is being armed are counted as
    // well. x is read only after that step, so the distance covers the dash alone.
    int16_t works = Work_free_ctr;
    step(s);
    EXPECT_EQ(s->wk.live, 1);
    EXPECT_EQ(s->wk.speed_x, 6 * one);
    int32_t x = s->wk.x;
    int32_t frames = steps_while(s, r.state, 1);
    EXPECT_EQ(frames, r.frames);
    EXPECT_EQ(s->wk.x - x, r.frames * 6 * one);
    // Whole-number division: 60 frames give 7 + 3 = 10 works, 16 give 5 and 48 give 9.
    EXPECT_EQ(works_made(works), r.frames / 8 + 3);
    EXPECT_EQ(anim_of(s), r.end_anim);
    step(s);  // the take-off on the first unmarked frame
    EXPECT_EQ(sub_of(s), 3);
    EXPECT_EQ(s->wk.speed_x, r.leap_x);
    EXPECT_EQ(s->wk.speed_y, r.leap_y);
    // This is -0.125 a step. A leap that starts at 4.0 would need 32 steps to lose its forward
    // speed by this alone.
    EXPECT_EQ(s->wk.accel_x, -0x2000);
    int32_t arc = steps_while(s, r.state, 3);
    EXPECT_TRUE(arc > 10);
    EXPECT_EQ(s->wk.y, 0);
    EXPECT_EQ(s->wk.speed_x, 0);  // the drift stopped at the top
    EXPECT_EQ(anim_of(s), r.landing);
    steps_while(s, r.state, 4);
    EXPECT_EQ(state_of(s), pshl27::state_run_home);
  }

  // The gap is meant after the move of that step, so the opponent is placed 6 pixels further on:
  // for a gap of 31 it stands 37 ahead before the step. The row with -31 shows that the distance
  // counts on both sides. Strength 2 keeps the dash's own time from ending it.
  struct near_row {
    uint8_t state;
    int16_t gap;
    bool ends;
  } nears[] = {{3, 31, true}, {3, 32, false}, {3, -31, true}, {9, 63, true}, {9, 64, false}};
  i = 0;
  for (const near_row& r : nears) {
    CASE("the dash ends as soon as the opponent is within reach (31, or 63 for state 9)", i++);
    start();
    HITCK_WORK* s = companion_in(r.state, 0, 2);
    step(s);
    p2()->wk.x_int = static_cast<int16_t>(s->wk.x_int + 6 + r.gap);
    step(s);
    EXPECT_EQ(sub_of(s), r.ends ? 2 : 1);
  }

  struct knock_row {
    uint8_t state;
    bool interrupted;
  } knocks[] = {{3, true}, {9, false}};
  i = 0;
  for (const knock_row& r : knocks) {
    CASE("the damage check interrupts state 3's leap, never state 9's", i++);
    start();
    HITCK_WORK* s = companion_in(r.state, 0, 0);
    // The sub-step is set directly to get into the leap without the dash. With speed 1.0, a leap
    // that goes on moves y from 50 to 51, and an interrupted one leaves it at 50.
    pshl27::sub(s) = 3;
    s->wk.y_int = 50;
    s->wk.speed_y = one;
    p1()->reaction_402[0] = 1;  // the owner is hit: the damage check acts
    step(s);
    EXPECT_EQ(state_of(s), r.interrupted ? pshl27::state_knocked : r.state);
    EXPECT_EQ(s->wk.y_int, r.interrupted ? 50 : 51);
  }
  stop();
}

void leap_back() {
  // In the last row the floor is 40 while the companion starts at y 0, so it lands early, before
  // it is 192 left of the camera, and goes to sub-step 6 instead of the dash in 3.
  struct row {
    int16_t camera_x, floor;
    int32_t last_sub;
  } rows[] = {{0, 0, 3}, {-100, 0, 3}, {0, 40, 6}};
  int i = 0;
  for (const row& r : rows) {
    CASE("state 4's back leap toward 224 from the camera; landing before 192 skips the dash", i++);
    start();
    camera(r.camera_x);
    p1()->floor_y = r.floor;
    HITCK_WORK* s = companion_in(4, 0, 0);
    step(s);  // arm, facing the owner's
    EXPECT_EQ(s->wk.live, 1);
    step(s);  // the leap on the first unmarked frame
    EXPECT_EQ(sub_of(s), 2);
    int32_t target = (r.camera_x - 224) * one;
    // A twentieth of the way to the target for each step, cut toward zero. From x 0 with the
    // camera at 0 it is -224 / 20 = -11.2, and with the camera at -100 it is -16.2.
    EXPECT_EQ(s->wk.speed_x, (target - s->wk.x) / 20);
    steps_while(s, 4, 2);
    EXPECT_EQ(sub_of(s), r.last_sub);
    if (r.last_sub == 3) EXPECT_TRUE(s->wk.x < (r.camera_x - 192) * one);
    if (r.last_sub == 6) EXPECT_EQ(s->wk.y, r.floor * one);
  }

  CASE("the flying dash: 8.0 toward the facing for 10 x strength + 10 frames, then a fall to the floor", 0);
  start();
  HITCK_WORK* s = companion_in(4, 0, 1);
  // Starts the dash directly at height 40. Strength 1 gives 10 + 10 = 20 frames, flown level, and
  // the fall begins after them.
  pshl27::sub(s) = 3;
  s->wk.y_int = 40;
  step(s);
  EXPECT_EQ(sub_of(s), 4);
  EXPECT_EQ(s->wk.speed_x, 8 * one);
  EXPECT_EQ(steps_while(s, 4, 4), 20);
  EXPECT_EQ(s->wk.speed_y, 0);
  steps_while(s, 4, 5);
  EXPECT_EQ(sub_of(s), 6);
  EXPECT_EQ(s->wk.y, 0);
  stop();
}

void hops() {
  CASE("state 5: the first contact of the run-up takes off at once, with the owner's facing", 0);
  start();
  HITCK_WORK* s = companion_in(5, 0, 2);
  int16_t works = Work_free_ctr;
  step(s);
  EXPECT_EQ(s->wk.timer0, 50);
  EXPECT_EQ(s->wk.timer1, 3);
  step(s);
  EXPECT_EQ(sub_of(s), 1);
  s->hit_result = 1;
  step(s);
  EXPECT_EQ(sub_of(s), 2);
  EXPECT_EQ(s->wk.speed_x, 3 * one);
  EXPECT_EQ(s->wk.speed_y, 6 * one);
  EXPECT_EQ(works_made(works), 1);

  CASE("state 5: a contact on a marked frame re-arms from the budget: strength + 2 hits at most", 0);
  start();
  s = companion_in(5, 0, 1);
  step(s);
  shell_anim(s, 3);  // a hold the run-up stands on
  // The arming at the start counts as the first contact, so 3 at strength 1 means two re-arms. Ten
  // tries are more than the budget allows, which shows that it runs out.
  int32_t contacts = 1;
  for (int f = 0; f < 10; f++) {
    s->wk.frame_b3 = 1;
    s->hit_result = 1;
    s->wk.live = 2;
    s->no_more_hits = 1;
    // Sub-step, speed and acceleration are set again before every step. Otherwise the hop would
    // turn into its fall and the loop would stop testing the contacts.
    pshl27::sub(s) = 2;  // the rising hop, kept rising
    s->wk.speed_y = one;
    s->wk.accel_y = 0;
    step(s);
    if (s->wk.live == 1) contacts++;
    if (s->wk.live == 1) EXPECT_EQ(s->wk.frame_b2, 0);
  }
  EXPECT_EQ(contacts, 3);

  CASE("state 5: the hit-stop of its last hit is spent first", 0);
  start();
  s = companion_in(5, 0, 0);
  // Two steps use up the 2 and the third one starts the run-up.
  s->hit_stop = 2;
  step(s);
  step(s);
  EXPECT_EQ(sub_of(s), 0);
  step(s);
  EXPECT_EQ(sub_of(s), 1);

  CASE("state 5: the hop's fall lands on the floor with animation 25, then the run home", 0);
  start();
  s = companion_in(5, 0, 0);
  step(s);
  step(s);
  s->hit_result = 1;
  step(s);
  // The waits below start from sub-step 2, so the case stops here if the take-off did not happen.
  ASSERT_EQ(sub_of(s), 2);
  steps_while(s, 5, 2);
  EXPECT_EQ(anim_of(s), 24);
  steps_while(s, 5, 3);
  EXPECT_EQ(anim_of(s), 25);
  EXPECT_EQ(s->wk.y, 0);
  steps_while(s, 5, 4);
  EXPECT_EQ(state_of(s), pshl27::state_run_home);
  stop();
}

void advance() {
  CASE("state 6: a 32-frame charge without a hit check, then the advance armed at strength x 0.5", 0);
  start();
  HITCK_WORK* s = companion_in(6, 0, 2);
  // Set to 1 so that switching the hit check off in the first step can be seen.
  s->wk.live = 1;
  int16_t works = Work_free_ctr;
  step(s);
  EXPECT_EQ(s->wk.live, 2);
  EXPECT_EQ(s->wk.timer1, 7);
  EXPECT_EQ(steps_while(s, 6, 1), 32);
  EXPECT_EQ(s->wk.live, 1);
  EXPECT_EQ(s->wk.speed_x, one);
  EXPECT_EQ(s->wk.timer0, 120);
  EXPECT_EQ(works_made(works), 1);

  CASE("state 6: re-armed only on frames without an attack box, 2 x strength + 3 hits at most", 0);
  // Goes on with the companion of the case above, which is already armed and advancing. 20
  // contacts are offered, and the 7 counted include the first arming, so there are six re-arms.
  shell_anim(s, 6);  // frames without an attack box
  int32_t contacts = 1;
  for (int f = 0; f < 20; f++) {
    s->hit_result = 1;
    s->wk.live = 2;
    step(s);
    if (s->wk.live == 1) contacts++;
  }
  EXPECT_EQ(contacts, 7);
  start();
  s = companion_in(6, 0, 0);
  step(s);
  steps_while(s, 6, 1);
  shell_anim(s, 0);  // frames with an attack box
  s->hit_result = 1;
  s->wk.live = 2;
  step(s);
  EXPECT_EQ(s->wk.live, 2);
  // A contact on a frame with an attack box does not re-arm, and it does not use up the budget
  // either: strength 0 still has its 3.
  EXPECT_EQ(s->wk.timer1, 3);

  struct side_row {
    uint8_t facing;
    int16_t x;
    bool moves;
  } sides[] = {{1, -150, true}, {1, -161, false}, {0, 150, true}, {0, 161, false}};
  int i = 0;
  for (const side_row& r : sides) {
    CASE("state 6 advances only inside 160 pixels of the camera", i++);
    start();
    p1()->wk.facing = r.facing;
    s = companion_in(6, r.x, 2);
    s->wk.facing = r.facing;
    step(s);
    // Jumps over the charge, so the timer and speed that the charge would leave behind have to be
    // set by hand.
    pshl27::sub(s) = 2;
    s->wk.timer0 = 50;
    s->wk.speed_x = r.facing ? -one : one;  // toward the edge
    int32_t x = s->wk.x;
    step(s);
    EXPECT_EQ(s->wk.x != x, r.moves);
  }
  stop();
}

}  // namespace

// Each function starts its own cases from fresh state, so their order is free. A usage request or
// a failed load returns before the closing call.
SCENARIO(pshl27) {
  if (port_test::scenario_usage("usage: pshl27 <dir>\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  set_up();
  holds();
  knock_back();
  walk_in();
  grab();
  walking();
  circle();
  dashes();
  leap_back();
  hops();
  advance();
  port_test::scenario_finish("pshl27");
}
