// The shells of characters 0x1e and 0x15 on the generator's character data (shell_fixture.h),
// with a work of list 8 standing in for 0x1e's companion: the creators' books and the kinds
// they refuse, where each companion kind rides and what ends it, the contacts that hold the
// companion and the re-arm two frames after a hit, the burst of the pecking kind, the
// reflector's place, life, freeze and books; 0x15's four free steps, its hit steps and its end
// with the owner's mode. The handler tables are filled as the boot fills them.
// "pshl1e_15 <dir>" prints "shells 1e 15 ok".
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "port/runtime/guest_image.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;
using flow_test::hole_calls;

namespace {

// Positions and speeds are 16.16 fixed point: 30 * one is 30.0, and x_int and x_frac are the whole
// and fractional parts of x.
constexpr int32_t one = 0x10000;

// Run at the head of each case, which then counts on an empty chain and a live-shell count of 0.
// Works and shells obtained before a start belong to the earlier state, so the cases take new ones
// after it.
void start(uint8_t c) {
  fresh(c);
  port_apply_fixups(port_fixup_list1);
  // A floor at -50 lies well under the companion's height of 40, so no shell ends on the floor
  // unless its case raises floor_y.
  for (PLW& p : player_work) p.floor_y = -50;
}

// char_work begins at +960 of the player, so index 20 is +980, read here as one 32-bit address.
// The reflector writes its own address there and its vanish sets it back to 0.
uint32_t& reflector_of(PLW* p) { return *reinterpret_cast<uint32_t*>(&p->char_work[980 - 960]); }

// The companion of player 1 in `routine` at (30, 40) with speed (2.0, -1.0).
WORK* companion(uint8_t routine) {
  WORK* c = Pull_work(nullptr, 8, pull_top);
  c->owner = port_addr(p1());
  c->char_id = p1()->wk.char_id;
  // Phase 1 together with the routine that belongs to a kind is what keeps that kind in flight.
  // The ending cases change one or the other.
  c->phase = 1;
  c->rtn[0] = routine;
  c->x = 30 * one;
  c->y = 40 * one;
  c->z = 0x50000;
  c->speed_x = 2 * one;
  c->speed_y = -one;
  c->count143 = 0;
  return c;
}

// Strength goes onto the owner before both the creator and the first step, so either may read it.
// The shell returned has had its set-up step and already stands in its place; null comes back when
// the creator made nothing.
HITCK_WORK* companion_shell(WORK* c, int32_t kind, int32_t var = 0, uint8_t strength = 0) {
  p1()->strength = strength;
  HITCK_WORK* s = port_at<HITCK_WORK>(pshl1e_set(c, kind, var));
  if (s != nullptr) step(s);
  return s;
}

// Compares addresses only and never reads through s, so it may be asked about a shell that has
// already been erased.
bool in_chain(const HITCK_WORK* s) {
  for (uint32_t a = Hitck_chain_top; a != 0; a = port_at<WORK>(a)->next) {
    if (a == port_addr(s)) return true;
  }
  return false;
}

// Steps while the shell is in phase 1 (at most `limit`): the steps made.
int32_t steps_in_flight(HITCK_WORK* s, int32_t limit) {
  // The chain is asked before the phase, so an erased shell's phase is not read. The step that
  // leaves phase 1 is counted too, and a result equal to the limit means the flight did not end
  // earlier.
  int32_t n = 0;
  while (in_chain(s) && s->wk.phase == 1 && n < limit) {
    step(s);
    n++;
  }
  return n;
}

// Counts on through the vanish and the erasing until the record leaves the chain. From phase 2
// with nothing to wait for that is two steps: one to phase 3, one out of the chain.
int32_t run_out(HITCK_WORK* s, int32_t limit) {
  int32_t n = 0;
  while (in_chain(s) && n < limit) {
    step(s);
    n++;
  }
  return n;
}

// ---- 0x1e: the creators ----

void pshl1e_creators() {
  int32_t i = 0;
  for (int32_t kind = 0; kind < 5; kind++) {
    CASE("companion kind", kind);
    start(0x1e);
    WORK* c = companion(1);
    // No step follows, so the fields checked below are the creator's own work and not the
    // set-up's.
    uint32_t a = pshl1e_set(c, kind, 1);
    ASSERT_TRUE(a != 0);
    HITCK_WORK* s = port_at<HITCK_WORK>(a);
    EXPECT_EQ(s->wk.move, port_slot_of(pshl1e_move));
    EXPECT_EQ(s->wk.kind[0], kind);
    EXPECT_EQ(s->wk.kind[1], 1);
    // The parent goes into target while owner is the player behind the companion. The count and
    // the live shell are therefore kept on the player, whichever creator is used.
    EXPECT_EQ(s->wk.target, port_addr(c));
    EXPECT_EQ(s->wk.owner, port_addr(p1()));
    EXPECT_EQ(s->wk.prio, -1);
    EXPECT_EQ(s->wk.stack, 2);
    // live 1 is a hit check that is on; after a hit or an ending the cases expect 2, which is off.
    EXPECT_EQ(s->wk.live, 1);
    EXPECT_EQ(p1()->live_shells, 1);
    EXPECT_EQ(p1()->registered_work, a);
  }

  CASE("the fighter's own shell has the fighter as parent and no result", i++);
  start(0x1e);
  // This creator gives 0 back even when it has made a shell, so the shell has to be found through
  // registered_work.
  EXPECT_EQ(pshl1e_set2(p1(), 3, 0), 0);
  ASSERT_EQ(Hitck_chain_ctr, 1);
  HITCK_WORK* s = port_at<HITCK_WORK>(p1()->registered_work);
  EXPECT_EQ(s->wk.target, port_addr(p1()));
  EXPECT_EQ(p1()->live_shells, 1);

  CASE("kinds past the table make nothing and are one hole each", i++);
  start(0x1e);
  WORK* c = companion(1);
  // 5 is the first value past the kinds 0 to 4. -1 narrows to the byte 255, so it shares its hole
  // name with the row before it.
  const int32_t refused[] = {5, 255, -1};
  for (int32_t kind : refused) {
    const char* name = port_hole_name_at("pshl1e_jmp_tbl__50", static_cast<uint8_t>(kind));
    // Read afresh for each kind because 255 and -1 add to the same counter. Each round then adds
    // 2, one for each creator.
    uint32_t before = hole_calls(name);
    // 77 is a mark that no creator would leave: finding 0 afterwards shows that a refusal clears
    // the field and does not merely skip it.
    p1()->registered_work = 77;
    EXPECT_EQ(pshl1e_set(c, kind, 0), 0u);
    EXPECT_EQ(p1()->registered_work, 0u);
    EXPECT_EQ(pshl1e_set2(p1(), kind, 0), 0);
    EXPECT_EQ(hole_calls(name), before + 2);
  }
  EXPECT_EQ(Hitck_chain_ctr, 0);
  EXPECT_EQ(p1()->live_shells, 0);

  CASE("an empty pool: 0, the live shell cleared, nothing counted", i++);
  start(0x1e);
  c = companion(1);
  while (Hitck_free_ctr > 0) Pull_hitck(nullptr, work_list_hitck, pull_top);
  p1()->registered_work = 77;
  EXPECT_EQ(pshl1e_set(c, 0, 0), 0u);
  EXPECT_EQ(p1()->registered_work, 0u);
  EXPECT_EQ(p1()->live_shells, 0);

  CASE("a parent outside module memory makes nothing", i++);
  start(0x1e);
  uint32_t before = hole_calls("pshl1e_set: parent is not a work");
  // The pointer is only handed over, never read here. The creator has to refuse it before reading
  // a field through it.
  EXPECT_EQ(pshl1e_set(port_at<WORK>(0xFFFFFFF0u), 0, 0), 0u);
  EXPECT_EQ(hole_calls("pshl1e_set: parent is not a work"), before + 1);
  EXPECT_EQ(Hitck_chain_ctr, 0);
  CASE(nullptr, 0);
  finish();
}

// ---- 0x1e: the companion's kinds ----

void pshl1e_dive() {
  int32_t i = 0;
  CASE("kind 0 rides where the companion goes this frame, with all hits", i++);
  start(0x1e);
  WORK* c = companion(1);
  HITCK_WORK* s = companion_shell(c, 0, 0, 2);
  EXPECT_EQ(s->hit_count, 255);
  EXPECT_EQ(s->hit_count_start, 255);
  EXPECT_EQ(anim_of(s), 2);
  // The companion stands at (30, 40) with speed (2.0, -1.0) and is not stepped itself, so the
  // shell adds the speed: 30 + 2 = 32 and 40 - 1 = 39.
  EXPECT_EQ(s->wk.x, 32 * one);
  EXPECT_EQ(s->wk.y, 39 * one);
  EXPECT_EQ(s->wk.z, 0x50000);
  EXPECT_EQ(s->wk.shown, 1);
  EXPECT_EQ(s->reflect_class, 0);
  // Its first hit spends it: harmless, still riding, even while the companion is held.
  hit(s);
  // A count143 above 0 holds the companion. Kind 0 still adds the speed, 60 + 2 = 62, where kinds
  // 2 and 4 drop it during a hold.
  c->count143 = 3;
  c->x = 60 * one;
  step(s);
  EXPECT_EQ(s->wk.live, 2);
  EXPECT_EQ(s->wk.phase, 1);
  EXPECT_EQ(s->wk.x, 62 * one);
  EXPECT_EQ(s->wk.shown, 1);

  struct row {
    const char* what;
    uint8_t phase, routine;
    int16_t floor;
    uint8_t shown;
  };
  // Leaving the routine or the phase hides the shell, while the floor alone ends it still shown.
  // Floor 39 equals the shell's height of 40 - 1, so touching is enough, and when both happen at
  // once the hiding wins.
  const row ends[] = {{"the companion leaves routine 1", 1, 2, -50, 0},
                      {"the companion's phase above 1", 2, 1, -50, 0},
                      {"the floor reached", 1, 1, 39, 1},
                      {"both at once", 1, 2, 39, 0}};
  for (const row& r : ends) {
    CASE(r.what, i++);
    start(0x1e);
    c = companion(1);
    s = companion_shell(c, 0);
    // One undisturbed step still in phase 1 shows that the change made next, and not the shell's
    // age, is what ends it.
    step(s);
    ASSERT_EQ(s->wk.phase, 1);
    c->phase = r.phase;
    c->rtn[0] = r.routine;
    p1()->floor_y = r.floor;
    step(s);
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(s->wk.live, 2);
    EXPECT_EQ(s->wk.shown, r.shown);
    // The ending step must leave the count alone, since the vanish step after it gives it back;
    // lowering it in both would take off two for one shell.
    EXPECT_EQ(p1()->live_shells, 1);
    step(s);  // the vanish lowers the count once and hides the shell
    EXPECT_EQ(p1()->live_shells, 0);
    EXPECT_EQ(s->wk.shown, 0);
    EXPECT_EQ(s->wk.phase, 3);
    step(s);
    EXPECT_FALSE(in_chain(s));
    // The owner's live shell keeps naming the erased shell.
    EXPECT_EQ(p1()->registered_work, port_addr(s));
  }

  CASE("kind 1: animation by variant, ended by leaving routine 3 or by its first hit", i++);
  for (int32_t var = 0; var < 2; var++) {
    start(0x1e);
    c = companion(3);
    s = companion_shell(c, 1, var);
    EXPECT_EQ(anim_of(s), 10 + var);
    EXPECT_EQ(s->wk.x, 30 * one);  // the companion's place, not where it goes
    EXPECT_EQ(s->hit_count, 0);
    c->x = 10 * one;
    step(s);
    EXPECT_EQ(s->wk.x, 10 * one);
    if (var == 0) {
      c->rtn[0] = 4;
      step(s);
      EXPECT_EQ(s->wk.shown, 0);
      EXPECT_EQ(s->wk.phase, 2);
    } else {
      // With hit_count 0 there is no hit to spare, so hit(s) alone brings the shell to phase 2 and
      // no further step is made before the check.
      hit(s);
      EXPECT_EQ(s->wk.phase, 2);
    }
    EXPECT_TRUE(run_out(s, 5) <= 2);
    EXPECT_EQ(p1()->live_shells, 0);
  }

  CASE("a freeze holds kinds 0 and 1 in place", i++);
  start(0x1e);
  c = companion(1);
  s = companion_shell(c, 0);
  // Two steps are spent standing at 32. The third takes the companion's present place, 90 + 2 =
  // 92, so a move made during the freeze is picked up at once when it ends.
  s->freeze = 2;
  c->x = 90 * one;
  step(s);
  step(s);
  EXPECT_EQ(s->wk.x, 32 * one);
  step(s);
  EXPECT_EQ(s->wk.x, 92 * one);
  CASE(nullptr, 0);
  finish();
}

// Kinds 2 (companion routine 5) and 4 (routine 11): one word per contact to the companion, the
// re-arm two frames after a hit.
void pshl1e_contacts() {
  struct kind_row {
    int32_t kind;
    uint8_t routine;
    bool follows_y;
  };
  const kind_row kinds[] = {{2, 5, false}, {4, 11, true}};
  for (const kind_row& k : kinds) {
    CASE("kind", k.kind);
    start(0x1e);
    WORK* c = companion(k.routine);
    HITCK_WORK* s = companion_shell(c, k.kind, 0, 1);
    EXPECT_EQ(s->hit_count, k.kind == 2 ? 3 : 2);
    EXPECT_EQ(s->wk.x, 32 * one);
    // Kind 4 adds the companion's speed on both axes, 40 - 1 = 39, while kind 2 adds it to x only
    // and keeps y at 40.
    EXPECT_EQ(s->wk.y, (k.follows_y ? 39 : 40) * one);

    // A hit stop given: the companion is held for 4 frames, told once.
    s->hit_stop = 5;
    step(s);
    EXPECT_EQ(c->count143, 4);
    EXPECT_EQ(s->wk.kind[2], 1);
    // Cleared by hand so that a second telling would show. hit_stop is not cleared by the test
    // here; kind[2] = 1 marks the contact as already told.
    c->count143 = 0;
    step(s);
    EXPECT_EQ(c->count143, 0);
    // While the companion is held, its place without its speed.
    c->count143 = 2;
    step(s);
    EXPECT_EQ(s->wk.x, 30 * one);
    EXPECT_EQ(s->wk.y, 40 * one);
    c->count143 = 0;

    // A hit: the first frame starts the count and clears the contact; two frames later armed.
    hit(s);
    EXPECT_EQ(s->wk.live, 2);
    step(s);
    // This is the shell's own count143, used for the re-arm, not the companion's hold. The step
    // after the hit sets it to 2, the next leaves the check off, and the third turns it on again.
    EXPECT_EQ(s->wk.count143, 2);
    EXPECT_EQ(s->wk.rtn[1], 1);
    EXPECT_EQ(s->wk.kind[2], 0);
    EXPECT_EQ(s->hit_stop, 0);
    step(s);
    EXPECT_EQ(s->wk.live, 2);
    step(s);
    EXPECT_EQ(s->wk.live, 1);
    uint32_t word;
    // Reads phase and the three bytes after it as one little-endian word. The value 1 means phase
    // 1 with rtn[0] and rtn[1] back at 0, so the 1 that rtn[1] held during the re-arm is gone.
    memcpy(&word, &s->wk.phase, 4);
    EXPECT_EQ(word, 1u);
    // A clash tells the companion again.
    s->hit_result = shell_clashed;
    // hit_stop went back to 0 with the hit, so the clash result alone is enough here; kind[2] had
    // to be cleared first for the companion to be told a second time.
    step(s);
    EXPECT_EQ(c->count143, 4);

    // Leaving the routine hides it at once.
    c->count143 = 0;
    c->rtn[0] = 0;
    step(s);
    EXPECT_EQ(s->wk.shown, 0);
    EXPECT_EQ(s->wk.live, 2);
    EXPECT_EQ(s->wk.phase, 2);
  }
  CASE(nullptr, 0);
  finish();
}

void pshl1e_peck_vanish() {
  struct row {
    const char* what;
    int8_t result;
    bool bursts;
  };
  // The second field is the contact result left on the shell: 0 for none, -1 for a guarded hit, 1
  // for a hit. Either sign brings the burst.
  const row rows[] = {{"no contact: gone at once", 0, false},
                      {"a guarded hit: the burst first", -1, true},
                      {"a hit pending as the companion leaves: the burst, not the peck's own loop", 1, true}};
  for (const row& r : rows) {
    CASE(r.what, r.bursts);
    start(0x1e);
    WORK* c = companion(5);
    HITCK_WORK* s = companion_shell(c, 2, 0, 2);
    s->hit_result = r.result;
    // The hit is left waiting for its re-arm when the companion's routine changes on the next
    // line. The ending has to win over the re-arm, or phase would still be 1.
    if (r.result == 1) hit(s);
    c->rtn[0] = 0;
    step(s);
    ASSERT_EQ(s->wk.phase, 2);
    // The vanish goes on following the companion but without its speed: the shell stands at 70,
    // not at 72.
    c->x = 70 * one;
    step(s);
    EXPECT_EQ(s->wk.x, 70 * one);
    if (!r.bursts) {
      EXPECT_EQ(s->wk.phase, 3);
      EXPECT_EQ(p1()->live_shells, 0);
      continue;
    }
    EXPECT_EQ(anim_of(s), 9);  // strength + 7
    EXPECT_EQ(s->wk.rtn[0], 1);
    int32_t n = 0;
    while (s->wk.phase == 2 && n < 20) {
      // The owner's count stays raised for as long as the burst plays and drops only on the step
      // that ends it, so a bursting shell still counts as live.
      EXPECT_EQ(p1()->live_shells, 1);
      step(s);
      n++;
    }
    EXPECT_TRUE(n > 0 && n < 20);
    EXPECT_EQ(p1()->live_shells, 0);
    EXPECT_EQ(s->wk.shown, 0);
    step(s);
    EXPECT_FALSE(in_chain(s));
  }
  CASE(nullptr, 0);
  finish();
}

// ---- 0x1e: the reflector ----

HITCK_WORK* reflector(int32_t var = 0) {
  // The result is always 0, so the shell is taken from registered_work. The step after it is the
  // set-up that places the reflector and gives it its timer.
  pshl1e_set2(p1(), 3, var);
  HITCK_WORK* s = port_at<HITCK_WORK>(p1()->registered_work);
  step(s);
  return s;
}

void pshl1e_reflector() {
  int32_t i = 0;
  struct place_row {
    uint8_t facing;
    float sx, sy;
    int16_t x, y;
  };
  // 80 x 1.25 = 100 ahead, 52 x 1.5 = 78 up; a product past the integers saturates, and the
  // 16 bits of its largest value take one away.
  const place_row places[] = {{1, 1.25f, 1.5f, 100, 78}, {0, 1.25f, 1.5f, -100, 78}, {1, 1e10f, 1.0f, -1, 52}};
  for (const place_row& r : places) {
    CASE("placed", i++);
    start(0x1e);
    p1()->wk.x_int = 0;
    p1()->wk.y_int = 0;
    // A fraction is planted on the owner so that copying its whole fixed-point x would show up in
    // the x_frac check below.
    p1()->wk.x_frac = 0x1234;
    p1()->wk.facing = r.facing;
    p1()->wk.scale_x = r.sx;
    p1()->wk.scale_y = r.sy;
    p1()->strength = 1;
    HITCK_WORK* s = reflector();
    EXPECT_EQ(s->wk.x_int, r.x);
    EXPECT_EQ(s->wk.y_int, r.y);
    EXPECT_EQ(s->wk.x_frac, 0);  // the owner's fraction is not taken
    EXPECT_EQ(s->reflect_class, -1);
    EXPECT_EQ(anim_of(s), 13);
    EXPECT_EQ(reflector_of(p1()), port_addr(s));
  }

  CASE("variant 1 plays animation 15; up for its set-up frame and 7 more", i++);
  start(0x1e);
  HITCK_WORK* s = reflector(1);
  EXPECT_EQ(anim_of(s), 15);
  EXPECT_EQ(s->wk.timer0, 8);
  // Moved after the set-up: ending at -40 + 80 = 40 shows that the place is worked out again from
  // the owner while the reflector is up.
  p1()->wk.x_int = -40;
  int32_t up = steps_in_flight(s, 20);
  EXPECT_EQ(up, 8);  // the 8th step vanishes
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(s->wk.x_int, -40 + 80);

  CASE("made during the owner's freeze: timer 9, first frame, the freeze not counted", i++);
  start(0x1e);
  p1()->hit_stop_still = 3;
  s = reflector();
  EXPECT_EQ(s->wk.timer0, 9);
  int16_t x = s->wk.x_int;
  // The owner moves while frozen. An unchanged x and timer show that the reflector neither follows
  // nor ages during the freeze.
  p1()->wk.x_int = 10;
  step(s);
  step(s);
  EXPECT_EQ(s->wk.timer0, 9);
  EXPECT_EQ(s->wk.x_int, x);
  p1()->hit_stop_still = 0;
  // All 9 counts are still there once the freeze is lifted, so the frozen steps cost no life.
  EXPECT_EQ(steps_in_flight(s, 20), 9);

  CASE("the owner hit: hidden at once, in the set-up or later", i++);
  for (int32_t later = 0; later < 2; later++) {
    start(0x1e);
    // Set before the creator runs, so the set-up step itself has to notice the hit; the other
    // round has one ordinary step before the flag goes up.
    if (later == 0) p1()->reaction_402[0] = 1;
    s = reflector();
    if (later != 0) {
      step(s);
      p1()->reaction_402[0] = 1;
      step(s);
    }
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(s->wk.shown, 0);
  }

  CASE("its vanish: +980 always, the live shell only when it names the reflector", i++);
  for (int32_t names = 0; names < 2; names++) {
    start(0x1e);
    s = reflector();
    // 1234 stands for another shell registered since. The vanish must leave it alone, or the owner
    // would lose track of a shell that is not this one.
    if (names == 0) p1()->registered_work = 1234;
    // Forcing phase 2 goes straight to the vanish without running the timer down.
    s->wk.phase = 2;
    step(s);
    EXPECT_EQ(reflector_of(p1()), 0u);
    EXPECT_EQ(p1()->registered_work, names != 0 ? 0u : 1234u);
    EXPECT_EQ(p1()->live_shells, 0);
    step(s);
    EXPECT_FALSE(in_chain(s));
  }
  CASE(nullptr, 0);
  finish();
}

// ---- 0x15 ----

HITCK_WORK* hit_object() {
  PLW* o = p1();
  // Phase 1, rtn[0] 0 and rtn[1] 7 are together the owner state in which the object lives; the
  // leaving cases below break them one at a time.
  o->wk.phase = 1;
  o->wk.rtn[0] = 0;
  o->wk.rtn[1] = 7;
  int32_t a = pshl15_set(o);
  HITCK_WORK* s = port_at<HITCK_WORK>(static_cast<uint32_t>(a));
  if (s != nullptr) step(s);
  return s;
}

void pshl15_life() {
  int32_t i = 0;
  CASE("the creator's books: +940 the shell, +470 untouched", i++);
  start(0x15);
  // Starting from 3 and not 0 shows both a raise and a lowering, either of which would be wrong
  // for this creator.
  p1()->live_shells = 3;
  p1()->side_no = 1;
  p1()->strength = 2;
  int32_t a = pshl15_set(p1());
  ASSERT_TRUE(a != 0);
  HITCK_WORK* s = port_at<HITCK_WORK>(static_cast<uint32_t>(a));
  EXPECT_EQ(p1()->registered_work, static_cast<uint32_t>(a));
  EXPECT_EQ(p1()->live_shells, 3);
  EXPECT_EQ(s->wk.side, 1);
  EXPECT_EQ(s->strength, 2);
  EXPECT_EQ(s->wk.stack, 2);
  EXPECT_EQ(s->wk.kind[0], 0);
  EXPECT_EQ(s->wk.kind[1], 0);
  while (Hitck_free_ctr > 0) Pull_hitck(nullptr, work_list_hitck, pull_top);
  EXPECT_EQ(pshl15_set(p1()), 0);
  EXPECT_EQ(p1()->registered_work, 0u);

  CASE("undisturbed: four free steps following the owner, hidden on the fourth", i++);
  start(0x15);
  p1()->live_shells = 1;
  s = hit_object();
  EXPECT_EQ(s->hit_count, 255);
  EXPECT_EQ(s->wk.timer0, 3);
  EXPECT_EQ(s->wk.trans_type | (s->wk.trans_no << 8), 260);
  int32_t cell = s->wk.ss_char;
  // n starts at 2 because hit_object has already made the first step, the set-up. Timer 3 covers
  // the remaining three, and the one with n = 4 ends it.
  for (int32_t n = 2; n <= 4; n++) {
    p1()->wk.x_int = static_cast<int16_t>(10 * n);
    step(s);
    EXPECT_EQ(s->wk.x_int, 10 * n);
    EXPECT_EQ(s->wk.phase, n < 4 ? 1 : 2);
  }
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(s->wk.live, 2);
  EXPECT_EQ(s->wk.ss_char, cell);  // its animation never steps
  step(s);
  EXPECT_EQ(s->wk.phase, 3);
  step(s);
  EXPECT_FALSE(in_chain(s));
  // Neither field is touched by this vanish: the count stays at 1 and the live shell goes on
  // naming the erased record, unlike the reflector's.
  EXPECT_EQ(p1()->live_shells, 1);
  EXPECT_EQ(p1()->registered_work, port_addr(s));

  CASE("a hit step restores the hits and the check, neither counting nor following", i++);
  start(0x15);
  s = hit_object();
  hit(s);
  EXPECT_EQ(s->hit_count, 254);
  p1()->wk.x_int = 55;
  step(s);
  // The hit took 255 to 254 and one step puts it back, so hits cannot wear the object out; only
  // its timer or the owner ends it.
  EXPECT_EQ(s->hit_count, 255);
  EXPECT_EQ(s->wk.live, 1);
  EXPECT_EQ(s->wk.rtn[0], 0);
  EXPECT_EQ(s->wk.timer0, 3);
  // The shell keeps its earlier place of -100 although the owner now stands at 55. Following
  // starts again with the next free step.
  EXPECT_EQ(s->wk.x_int, -100);
  EXPECT_EQ(steps_in_flight(s, 20), 3);  // the hit added one step to its life

  CASE("an owner leaving mode 7 ends it at the next free step after one last copy", i++);
  struct row {
    const char* what;
    uint8_t phase, routine, mode;
  };
  const row leaves[] = {{"mode 8", 1, 0, 8}, {"routine 1", 1, 1, 7}, {"not playing", 0, 0, 7}};
  for (const row& r : leaves) {
    CASE(r.what, i++);
    start(0x15);
    s = hit_object();
    p1()->wk.phase = r.phase;
    p1()->wk.rtn[0] = r.routine;
    p1()->wk.rtn[1] = r.mode;
    p1()->wk.x_int = 21;
    step(s);
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(s->wk.shown, 0);
    // The owner's new place is copied before the ending takes effect, so the shell hides at 21 and
    // not where it stood before.
    EXPECT_EQ(s->wk.x_int, 21);
  }

  CASE("a mode byte past its table is one hole and ends the object", i++);
  start(0x15);
  s = hit_object();
  // This is the object's own mode byte, not the owner's. An entry past the table has to end the
  // object, which would otherwise stay in the chain without a step to run.
  s->wk.rtn[0] = 9;
  uint32_t before = hole_calls("type00_mov_jp__62_0039B940[9]");
  step(s);
  EXPECT_EQ(hole_calls("type00_mov_jp__62_0039B940[9]"), before + 1);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_TRUE(run_out(s, 4) <= 2);
  CASE(nullptr, 0);
  finish();
}

}  // namespace

// Each group calls start before it touches a player or a shell, so the groups do not depend on one
// another's order; load has to succeed before the first of them.
SCENARIO(pshl1e_15) {
  if (port_test::scenario_usage("usage: pshl1e_15 <dir>\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  pshl1e_creators();
  pshl1e_dive();
  pshl1e_contacts();
  pshl1e_peck_vanish();
  pshl1e_reflector();
  pshl15_life();
  port_test::scenario_finish("shells 1e 15");
}
