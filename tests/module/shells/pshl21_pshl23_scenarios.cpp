// Character 0x21's braking shot and character 0x23's returned shell on the generator's character
// data (shell_fixture.h): 0x21's set-up by kind and strength, its life, the hit pauses, the
// braking and the dead stop; 0x23's start height, its speed record, the marked frames that hold
// it, its floor end and vanish, made through the counter reaction as the fight makes it. The
// handler tables are filled as the boot fills them. "pshl21_pshl23 <dir>" prints
// "pshl21 pshl23 ok".
#include <stdint.h>
#include <string.h>

#include "game/player/char_frame.h"
#include "port/runtime/guest_image.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;
using flow_test::hole_calls;

namespace {

// 1.0 in 16.16 fixed point, the form of the speeds, the brake and the places below.
constexpr int32_t one = 0x10000;

// 0x21's speeds 8.0 - strength; 0x23's records {4.0 + s, 0.25 + 0.25 s}.
void start(uint8_t c) {
  // The speeds are written by the test, so the expected numbers do not hang on the loaded data.
  // Entries 0 to 3 are filled, which makes strength 4 the first one past each table.
  fresh(c);
  port_apply_fixups(port_fixup_list1);
  for (int32_t s = 0; s < 4; s++) {
    pshl21_00_spd_tbl[s] = pshl21_01_spd_tbl[s] = (8 - s) * one;
    // Pairs laid flat, x speed then y speed. Strength 2 uses entries 4 and 5, which hold 6.0 and
    // 0.75, the values the flight cases expect.
    pshl23_spd_tbl[2 * s] = (4 + s) * one;
    pshl23_spd_tbl[2 * s + 1] = (1 + s) * one / 4;
  }
}

HITCK_WORK* made21(PLW* o, int32_t kind, uint8_t strength) { return made(pshl21_set, o, kind, strength); }

// ---- 0x21 ----

void shot21_set_up() {
  struct row {
    int32_t kind;
    uint8_t strength, facing;
    int16_t hits, life;
    int32_t anim, speed;
  } rows[] = {{0, 0, 1, 0, 6, 0, 8}, {0, 2, 0, 0, 12, 2, 6}, {1, 0, 1, 2, 14, 3, 8},
              {3, 2, 0, 4, 18, 5, 6}};
  int i = 0;
  for (const row& r : rows) {
    CASE("kind, strength and facing: hits, life, animation, speed and place", i++);
    start(0x21);
    PLW* o = p1();
    o->wk.facing = r.facing;
    o->wk.x_int = 10;
    o->wk.y_int = 4;
    o->wk.scale_x = o->wk.scale_y = 1.25f;
    o->live_shells = 0;
    HITCK_WORK* s = made21(o, r.kind, r.strength);
    EXPECT_EQ(o->registered_work, port_addr(s));
    EXPECT_EQ(o->live_shells, 0);  // the move steps count it
    EXPECT_EQ(o->wk.target, 0u);
    EXPECT_EQ(s->hit_count, r.hits);
    EXPECT_EQ(s->hit_count_start, r.hits);
    EXPECT_EQ(s->wk.timer0, r.life);
    EXPECT_EQ(s->wk.timer1, 0);
    EXPECT_EQ(anim_of(s), r.anim);
    // The table gives a size and the facing gives the sign: strength 2 with facing 0 makes -(8 -
    // 2) = -6.0.
    EXPECT_EQ(s->wk.speed_x, (r.facing ? 1 : -1) * r.speed * one);
    EXPECT_EQ(s->wk.accel_x, 0);
    // The half is dropped before the facing is applied, so both sides use 112: x is 122 or -102,
    // and never -103.
    EXPECT_EQ(s->wk.x_int, r.facing ? 10 + 112 : 10 - 112);  // 90 x 1.25 = 112.5
    EXPECT_EQ(s->wk.y_int, 4 + 85);
    EXPECT_EQ(s->reflect_class + s->counter_flags[0] + s->counter_flags[1], 3);
  }

  CASE("a strength past the speed table: one named hole, no speed", 0);
  start(0x21);
  int32_t before = hole_calls("pshl21_00_spd_tbl[4]");
  // Strength 4 reads past the four speeds. The hole is counted once under its name and the speed
  // stays 0, so the shell is made but does not move.
  HITCK_WORK* s = made21(p1(), 0, 4);
  EXPECT_EQ(hole_calls("pshl21_00_spd_tbl[4]"), before + 1);
  EXPECT_EQ(s->wk.speed_x, 0);
  finish();
}

void shot21_braking() {
  CASE("strength 0: 7 on-screen steps, the 7th starts the vanish shown with its hit check off", 0);
  start(0x21);
  HITCK_WORK* s = made21(p1(), 0, 0);
  // Placed to the left so that the flight stays on screen: 7 steps of 8.0 take it from -150 to
  // -94, and only the life can end it.
  s->wk.x_int = -150;
  int32_t steps = 0;
  while (s->wk.phase == 1 && steps < 50) {
    int32_t x = s->wk.x;
    step(s);
    EXPECT_EQ(s->wk.x - x, 8 * one);
    steps++;
  }
  // A life of 6 gives 7 steps because the step that finds the timer at 0 still moves before it
  // ends the flight.
  EXPECT_EQ(steps, 7);
  EXPECT_EQ(s->wk.shown, 1);
  EXPECT_EQ(s->wk.live, 2);
  EXPECT_EQ(s->wk.timer1, 1);

  CASE("braking from 8.0: 4.0 on the first vanish frame, then 1/24 of 8.0 less each frame, 13 coasting steps", 0);
  // Raised by hand so that the vanish has a count to give back; the check for 0 below would prove
  // nothing from 0.
  p1()->live_shells = 1;
  // Animation 6 of this image is one looping frame, which shows its end at once: that frame is
  // made a long one (256 steps, no loop mark), so that the braking runs out first.
  shell_anim(s, 6);
  // Read after shell_anim, so that it is the frame of animation 6 that is changed and not one of
  // the flight animation.
  CHAR_FRAME* braking = port_at<CHAR_FRAME>(s->wk.frame);
  braking->time = 0;
  braking->flags = static_cast<uint8_t>(braking->flags & ~char_frame_jump);
  int32_t x = s->wk.x;
  step(s);
  EXPECT_EQ(s->wk.x - x, 4 * one);
  EXPECT_EQ(anim_of(s), 6);
  EXPECT_EQ(s->wk.accel_x, -(8 * one) / 24);
  EXPECT_EQ(p1()->registered_work, 0u);
  EXPECT_EQ(p1()->live_shells, 0);
  // Starts at 1 because the first vanish frame, with its move of 4.0, has already been stepped
  // above.
  int32_t coasting = 1, moved = s->wk.x - x;
  for (int f = 0; f < 40 && s->wk.speed_x != 0; f++) {
    int32_t before = s->wk.x;
    step(s);
    if (s->wk.x != before) coasting++;
    moved += s->wk.x - before;
  }
  EXPECT_EQ(coasting, 13);
  EXPECT_EQ(s->wk.speed_x, 0);
  EXPECT_EQ(s->wk.accel_x, 0);
  // The brake is 524288 / 24 = 21845 after dropping the fraction. Twelve of them take 262140 from
  // the 262144 of 4.0, so the 13th step still moves 4 units of 1/65536; one more brake would turn
  // the speed round, and it is set to 0 instead.
  EXPECT_EQ(moved, 13 * 4 * one - 78 * (8 * one / 24));  // 4.0 a step, less 0+1+...+12 brakes
  x = s->wk.x;
  step(s);
  EXPECT_EQ(s->wk.x, x);  // stopped
  EXPECT_EQ(s->wk.phase, 2);

  CASE("off screen: hidden braking, kind 1 with animation 7", 0);
  start(0x21);
  s = made21(p1(), 1, 0);
  s->wk.x_int = 300;
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.shown, 0);
  step(s);
  EXPECT_EQ(anim_of(s), 7);
  // rtn[0] tells the two vanishes apart: 2 is the braking one, 3 the dead stop tested next.
  EXPECT_EQ(s->wk.rtn[0], 2);

  struct stop_row {
    int32_t kind;
    int32_t anim;
  } stops[] = {{0, 8}, {2, 9}};
  int i = 0;
  for (const stop_row& r : stops) {
    CASE("hits used up: a dead stop with the burst animation, shown, erased after its end", i++);
    start(0x21);
    s = made21(p1(), r.kind, 0);
    s->wk.x_int = 0;
    // Emptied by hand so that a single hit ends the shell whatever number its kind starts with.
    s->hit_count = 0;
    hit(s);
    EXPECT_EQ(s->wk.phase, 2);
    x = s->wk.x;
    step(s);
    EXPECT_EQ(s->wk.x, x);
    EXPECT_EQ(s->wk.speed_x, 0);
    EXPECT_EQ(anim_of(s), r.anim);
    EXPECT_EQ(s->wk.rtn[0], 3);
    int32_t n = 0;
    while (s->wk.phase == 2 && n < 10) {
      step(s);
      n++;
    }
    EXPECT_TRUE(n < 10);
    EXPECT_EQ(s->wk.shown, 1);
    EXPECT_EQ(s->wk.x, x);
  }

  CASE("the vanish animation ending first erases it while still coasting", 0);
  start(0x21);
  s = made21(p1(), 0, 0);
  s->wk.x_int = 0;
  // With its life used up, the next step ends the flight while still on screen, and the one after
  // it is the first braking frame.
  s->wk.timer0 = 0;
  step(s);
  step(s);  // braking on animation 6, which never ends in this image: take one that does
  shell_anim(s, 8);
  int32_t n = 0;
  while (s->wk.phase == 2 && n < 10) {
    step(s);
    n++;
  }
  EXPECT_EQ(s->wk.phase, 3);
  // A speed still left shows that the animation's end brought phase 3 and that the brake had not
  // run out first.
  EXPECT_NE(s->wk.speed_x, 0);
  finish();
}

void shot21_hits() {
  CASE("kind 3 of strength 2 hits five times, standing through three frames after each of the first four", 0);
  start(0x21);
  HITCK_WORK* s = made21(p1(), 3, 2);
  s->wk.x_int = -150;
  // n is the number of hits still to spare. The set-up gives 4 for this kind and strength, which
  // makes five hits in all.
  for (int32_t n = 4; n >= 0; n--) {
    step(s);
    EXPECT_EQ(s->wk.phase, 1);
    hit(s);
    // The last hit has no pause to check: it ends the flight at once, so the loop is left before
    // the standing frames.
    if (n == 0) break;
    int32_t x = s->wk.x;
    int16_t life = s->wk.timer0;
    for (int k = 0; k < 3; k++) {
      step(s);
      EXPECT_EQ(s->wk.x, x);
      // The pause costs no life. If the timer ran here, four hits would take 12 steps off the
      // shell's 18.
      EXPECT_EQ(s->wk.timer0, life);
    }
    // The third standing frame turns the check on again and returns to the flying routine, so the
    // step at the head of the loop moves the shell before the next hit.
    EXPECT_EQ(s->wk.live, 1);
    EXPECT_EQ(s->wk.rtn[0], 0);
  }
  EXPECT_EQ(s->wk.phase, 2);
  step(s);
  EXPECT_EQ(anim_of(s), 9);
  finish();
}

// ---- 0x23 ----

// An incoming shell of player 1 at height y, knocked back by player 2 (0x23) as the fight does.
HITCK_WORK* knocked_back(int16_t y, uint8_t strength = 0) {
  // Goes through the counter reaction, which takes the incoming shell in the type of a player,
  // hence the cast. The returned shell is a new one, found through player 2's registered_work and
  // given its set-up step; null means that none was made.
  HITCK_WORK* in = flying(p1(), 100, y);
  in->counter_flags[1] = 1;
  p2()->strength = strength;
  pl23_golf_set(p2(), reinterpret_cast<PLW*>(in));
  HITCK_WORK* s = port_at<HITCK_WORK>(p2()->registered_work);
  if (s != nullptr) step(s);
  return s;
}

void returned_height() {
  struct row {
    int16_t met, start;
  } rows[] = {{10, 41}, {41, 41}, {42, 42}, {83, 83}, {84, 83}, {200, 83}};  // scale 1.3: 41.6, 83.2
  // The meeting height is kept within limits that grow with the scale, here 41 and 83 once their
  // fractions are dropped: 10 is raised to 41, 42 is kept, 84 is lowered to 83.
  int i = 0;
  for (const row& r : rows) {
    CASE("met at height: starts at", i++);
    start(0x23);
    p2()->wk.scale_x = p2()->wk.scale_y = 1.3f;
    p2()->live_shells = 0;
    HITCK_WORK* s = knocked_back(r.met);
    EXPECT_EQ(s->wk.y_int, r.start);
    EXPECT_EQ(s->wk.y_frac, 0);
    EXPECT_EQ(p2()->live_shells, 1);
  }

  CASE("it stands 64 x scale ahead, its x speed turned for facing 0, its y speed never", 0);
  start(0x23);
  // An arbitrary pattern on the owner, so that finding it on the shell shows that the flags were
  // copied.
  p2()->wk.disp_flags = 0x55;
  HITCK_WORK* s = knocked_back(40, 2);
  EXPECT_EQ(s->wk.kind[0], 2);
  EXPECT_EQ(s->wk.x_int, 100 - 64);
  EXPECT_EQ(s->wk.speed_x, -6 * one);
  EXPECT_EQ(s->wk.speed_y, 3 * one / 4);
  EXPECT_EQ(s->wk.disp_flags, 0x55u);
  EXPECT_EQ(s->wk.timer0, 180);
  EXPECT_EQ(s->hit_count, 0);
  EXPECT_EQ(anim_of(s), 0);

  CASE("+342 = 1: an opposing 0x23 knocks it back again", 0);
  EXPECT_EQ(s->counter_flags[1], 1);
  EXPECT_EQ(s->reflect_class, 1);
  // The returned shell belongs to player 2, so player 1 now has to be the 0x23 that meets it. The
  // result is a separate record owned by player 1, not the same shell turned round.
  p1()->wk.char_id = 0x23;
  pl23_golf_set(p1(), reinterpret_cast<PLW*>(s));
  HITCK_WORK* again = port_at<HITCK_WORK>(p1()->registered_work);
  EXPECT_TRUE(again != nullptr && again != s);
  EXPECT_EQ(again->wk.owner, port_addr(p1()));

  CASE("a strength past the four records: one named hole, standing still", 0);
  start(0x23);
  int32_t before = hole_calls("pshl23_spd_tbl[4]");
  s = knocked_back(40, 4);
  EXPECT_EQ(hole_calls("pshl23_spd_tbl[4]"), before + 1);
  EXPECT_EQ(s->wk.speed_x + s->wk.speed_y, 0);
  finish();
}

void returned_flight() {
  CASE("frames of its own animation with a marker hold it in place while its time runs", 0);
  start(0x23);
  HITCK_WORK* s = knocked_back(40);
  uint32_t frame = s->wk.frame;
  // Both frames carry the marker because the animation goes on through them; one left unmarked
  // would let the shell move within the six steps.
  for (uint32_t f = 0; f < 2; f++) port_at<CHAR_FRAME>(frame)[f].marker = 1;  // both frames of animation 0
  shell_anim(s, 0);  // taken again with its marker
  int32_t x = s->wk.x, y = s->wk.y;
  for (int k = 0; k < 6; k++) step(s);
  EXPECT_EQ(s->wk.x, x);
  EXPECT_EQ(s->wk.y, y);
  // 180 - 6 = 174: the timer runs on while the place is held, so marked frames do use up the
  // flight, unlike the hit pauses of 0x21.
  EXPECT_EQ(s->wk.timer0, 174);
  for (uint32_t f = 0; f < 2; f++) port_at<CHAR_FRAME>(frame)[f].marker = 0;
  for (int k = 0; k < 3; k++) step(s);  // the marker is read as the next frame is taken
  EXPECT_TRUE(s->wk.x != x);
  EXPECT_TRUE(s->wk.y > y);

  CASE("dropping below the owner's floor ends it shown; the vanish starts animation 1 unstepped", 0);
  start(0x23);
  s = knocked_back(40);
  p2()->floor_y = 41;
  // Without a y speed the shell stays at 40, just under the floor of 41 set above, so this one
  // step has to end it.
  s->wk.speed_y = 0;
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.shown, 1);
  step(s);
  EXPECT_EQ(anim_of(s), 1);
  EXPECT_EQ(s->wk.ss_char, 10);
  EXPECT_EQ(p2()->live_shells, 0);
  EXPECT_EQ(p2()->registered_work, 0u);
  int32_t n = 0;
  while (s->wk.phase == 2 && n < 10) {
    step(s);
    n++;
  }
  EXPECT_TRUE(n >= 2 && n < 10);
  EXPECT_EQ(s->wk.shown, 1);

  CASE("181 on-screen steps with nothing met; off screen it ends hidden", 0);
  start(0x23);
  s = knocked_back(40);
  // With no speed it can reach neither the floor nor the screen's edge, which leaves only the
  // timer: 180 counted down plus the step that finds 0 makes 181.
  s->wk.speed_x = s->wk.speed_y = 0;
  n = 0;
  while (s->wk.phase == 1 && n < 400) {
    step(s);
    n++;
  }
  EXPECT_EQ(n, 181);
  EXPECT_EQ(s->wk.shown, 1);
  start(0x23);
  s = knocked_back(40);
  s->wk.x_int = -500;
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.shown, 0);
  finish();
}

// ---- Shared by the three families ----

void reflected_release() {
  struct row {
    const char* what;
    uint8_t c;
    int32_t kind;
  } rows[] = {{"0x19 kind 0", 0x19, 0}, {"0x19 kind 1", 0x19, 1}, {"0x21 kind 0", 0x21, 0}, {"0x23", 0x23, 0}};
  int i = 0;
  for (const row& r : rows) {
    CASE("a reflected shell's vanish releases the opponent's live-shell fields", i++);
    start(r.c);
    PLW* o = p2();
    HITCK_WORK* s;
    if (r.c == 0x23) {
      s = knocked_back(40);
    } else {
      o->strength = 0;
      s = r.c == 0x19 ? pshl19_set(o, r.kind) : pshl21_set(o, r.kind);
      step(s);
    }
    // Both players start with a count of 1, so the checks show which of the two was lowered. The
    // owner's has to stay, because a reflected shell is on the opponent's books.
    o->live_shells = 1;
    s->reflected = 1;
    p1()->live_shells = 1;
    // Player 1's field has to name this very shell, as it would after a real reflection, before
    // the vanish is asked to clear it.
    p1()->registered_work = port_addr(s);
    shell_to_die(s);
    step(s);
    EXPECT_EQ(p1()->live_shells, 0);
    EXPECT_EQ(p1()->registered_work, 0u);
    EXPECT_EQ(o->live_shells, 1);
    EXPECT_EQ(o->registered_work, port_addr(s));
  }

  struct empty_row {
    const char* what;
    int32_t creator;
  } empties[] = {{"pshl19_set", 0}, {"pshl21_set", 1}, {"pshl23_set", 2}};
  for (const empty_row& r : empties) {
    CASE("an empty pool: 0 back, +940 0, the count untouched", i++);
    start(0x19);
    // Taken before the pool is drained, since the third creator needs an incoming shell to be
    // given.
    HITCK_WORK* in = test_shell(p1());
    while (Hitck_free_ctr > 0) test_shell(p1());
    p2()->registered_work = 0x1234;
    p2()->live_shells = 1;
    // pshl23_set is called directly here and not through the reaction, so the null and the cleared
    // field are the creator's own answer to an empty pool.
    HITCK_WORK* s = r.creator == 0 ? pshl19_set(p2(), 0) : r.creator == 1 ? pshl21_set(p2(), 0) : pshl23_set(p2(), in);
    EXPECT_TRUE(s == nullptr);
    EXPECT_EQ(p2()->registered_work, 0u);
    EXPECT_EQ(p2()->live_shells, 1);
  }
  finish();
}

}  // namespace

// Each group starts its own state and the order among them is free, but load has to come first,
// because every start builds on what it read.
SCENARIO(pshl21_pshl23) {
  if (port_test::scenario_usage("usage: pshl21_pshl23 <dir>\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  shot21_set_up();
  shot21_braking();
  shot21_hits();
  returned_height();
  returned_flight();
  reflected_release();
  port_test::scenario_finish("pshl21 pshl23");
}
