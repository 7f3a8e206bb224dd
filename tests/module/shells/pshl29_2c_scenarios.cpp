// Fighters 0x29's and 0x2c's shells on the generator's character data (description
// shells_29_2c.json in tests/module/player/characters), made as their starters make them, with
// the deletion effect and 0x2c's vanish steps bound to models of their own rules. The handler
// tables are filled as the boot fills them. "pshl29_2c <dir>" prints "pshl29 2c ok".
//
// Shell animations of the image (cells 10 x animation + frame):
//   0, 1  looping flights with an attack;   2  an attack frame (2), then marker 1 and a hold
//   3  a looping attack frame;   4  an attack frame, a plain one, a hold;   5  sound 5, then a loop
//   6, 7  an attack frame and a hold
//   8  byte 2 set on frames 0 and 2 (attacks), marker 2 on frame 3, a hold marked 1
//   9  byte 2 on frame 0, marker 1 on frame 2;   10  a looping attack with byte 2;   11  a loop
//   12 attack + sound 3, 13 sound 3 without an attack, 14 attack without sound, 15 attack +
//   sound 3, 16 sound 9; 17-79 a frame and a hold
//   80 sounds 3, 3, then a frame marked 1, sounds 3, 9, then a loop without either
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "game/shells/pshl29.h"
#include "port/runtime/guest_image.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;
using flow_test::hole_calls;

namespace {

// Positions and speeds are 16.16 fixed point, so a speed of 8 * one moves x_int by 8 a step and
// 0x6000 is a fraction of one unit.
constexpr int32_t one = 0x10000;

// ---- Models of the other side's routines ----

int32_t effects_made;
// Null until the model has made an effect in the current case; start() clears it along with the
// count, so a case can't read the effect of an earlier one.
WORK* last_effect;
// The deletion effect: a work of the general pool at the shell, kind 7 of the fighter's
// attached objects.
uint32_t model_ef_delshl29_set(HITCK_WORK* s) {
  // An empty pool gives null. The model then returns 0 and leaves the count and last_effect as
  // they were, which super_object_29 relies on after draining the pool.
  WORK* w = Pull_work(nullptr, 0, pull_top);
  if (w == nullptr) return 0;
  PLW* o = shell_owner(s);
  w->kind[0] = 7;
  w->move = port_slot_of(pls29_move);
  w->live = 1;
  w->owner = s->wk.owner;
  w->char_id = o->wk.char_id;
  w->side = o->side_no;
  w->x = s->wk.x;
  w->y = s->wk.y;
  w->z = s->wk.z;
  w->facing = s->wk.facing;
  w->stack = 2;
  // One below the owner's. start() sets both players to 10, so vanish_29 expects 9 here.
  w->prio = static_cast<int8_t>(o->wk.prio - 1);
  effects_made++;
  last_effect = w;
  return port_addr(w);
}

// 0x2c's vanish steps: detach, then the erase one frame after the animation's end.
void model_die0(HITCK_WORK* s) {
  // Moves the vanish from cell 0 of the die table to cell 1, so the next step runs model_die1. The
  // detach in this first step is what gives the owner's count back, before the shell itself is
  // erased.
  s->wk.rtn[0]++;
  shell_detach(s);
}
void model_die1(HITCK_WORK* s) { shell_die1(s); }

// The starters: the common creator fields, +33, +36, the owner's count.
HITCK_WORK* start29(PLW* o, uint8_t kind, uint8_t sub = 0) {
  // A shell that could not be made returns null before the owner's count is touched, so
  // live_shells counts just the shells that exist. The sub-index picks the animation of kind 2:
  // strength + 4 for 0, strength + 7 for 1.
  HITCK_WORK* s = shell_create(o, {port_slot_of(pshl29_move), kind, false});
  if (s == nullptr) return nullptr;
  s->wk.kind[shell_kind2_byte] = sub;
  shell_count_up(o);
  return s;
}
// Unlike start29 it has no sub-index and copies the owner's stack instead; dive_2c gives the owner
// a 3 to see it arrive. The count goes up last, after the null check.
HITCK_WORK* start2c(PLW* o, uint8_t kind) {
  HITCK_WORK* s = shell_create(o, {port_slot_of(pshl2c_move), kind, false});
  if (s == nullptr) return nullptr;
  s->wk.stack = o->wk.stack;
  shell_count_up(o);
  return s;
}

// Returns false when nothing was loaded, and the scenario then ends before its first case. The
// copy takes the whole capacity of the buffer, not just the loaded size.
bool load_image(const char* dir) {
  image_size = player_test::load_character(dir, "shells_29_2c.bin", image, image_cap);
  memcpy(pristine, image, image_cap);
  return image_size != 0;
}

// Sets up one case from nothing. The order matters: fresh() comes first, and the test's own table
// cells are written after the fixups so that nothing in that pass can replace them. Whatever a
// case changes, such as a player's fields or a cell of die_type_tbl__168, has to be set after this
// call or it is lost.
void start(uint8_t c) {
  fresh(c);
  port_apply_fixups(port_fixup_list1);
  port_test::bind(pshl29_calls::ef_delshl29_set, model_ef_delshl29_set);
  pshl2c_00_die_tbl__138[0] = pshl2c_00_die_tbl__207[0] = port_slot_of(model_die0);
  pshl2c_00_die_tbl__138[1] = pshl2c_00_die_tbl__207[1] = port_slot_of(model_die1);
  // The cells are -5, -6 and -7 units for strengths 0 to 2. They are negative although a shot
  // facing 1 moves towards +x, so shot_29 also checks the change of sign.
  for (int32_t s = 0; s < 3; s++) nidel_rate_tbl__57[s] = -(5 + s) * one;
  die_type_tbl__168[0] = die_type_tbl__168[2] = die_type_tbl__168[3] = 0;
  // 0xFF for kind 1 means no deletion effect, even after a clash; the other kinds get 0, which
  // allows it. Written anew for each case because vanish_29 changes these cells.
  die_type_tbl__168[1] = 0xFF;
  // Frame sound n takes cell n - 1: sound 3 is requested as 32 and sound 5 as 34. Sound 9 lies
  // past the eight cells and is expected to request nothing.
  for (int32_t n = 0; n < 8; n++) pshl2c_se_tbl__287[n] = static_cast<uint8_t>(30 + n);
  effects_made = 0;
  last_effect = nullptr;
  for (PLW& p : player_work) p.wk.prio = 10;
}

// Called once at the end of each group, not after each case: start() simply binds the model again
// for the next one.
void stop() {
  port_test::unbind(pshl29_calls::ef_delshl29_set);
  finish();
}

// The owner initialised and playing routine 0 mode `mode`.
void in_mode(PLW* o, uint8_t mode) {
  // The phase counts as well as the mode: super_object_29 sets it to 0 and the shell takes that as
  // its owner having left. 0x29's kinds 2 and 3 last while the mode is 8, 0x2c's box while it is
  // 7, and 0x2c's dive needs 8 for its floor attack.
  o->wk.phase = 1;
  o->wk.rtn[0] = 0;
  o->wk.rtn[1] = mode;
}

// char_work begins at byte 960 of the player, so this is its element 5. Set, it ends kinds 2 and 3
// of 0x29 hidden, which brings the deletion effect. Returned by reference so that cases can write
// it.
uint8_t& flag965(PLW* o) { return o->char_work[965 - 960]; }
// Set to 1, it ends kind 1 of 0x29 on that shell's next step.
uint8_t& flag966(PLW* o) { return o->char_work[966 - 960]; }

// Requests of sound id `id`, whatever their bank.
int32_t voices(int32_t id) {
  // The request counter is bounded by the capacity as well, so the loop stays inside the array
  // even if more requests were counted than stored. Requests add up through a case, so callers
  // usually compare the count before and after.
  int32_t n = 0;
  for (int32_t i = 0; i < player_test::request_count && i < player_test::request_capacity; i++) {
    if (player_test::requests[i].id == id) n++;
  }
  return n;
}

// Steps until the phase leaves 1; the steps taken, at most `limit`.
int32_t steps_in_phase1(HITCK_WORK* s, int32_t limit) {
  // The step that ends the phase is counted too. A shell that never leaves phase 1 returns
  // `limit`, so callers pass a limit above the number they expect, such as 40 for 30.
  int32_t n = 0;
  while (s->wk.phase == 1 && n < limit) {
    step(s);
    n++;
  }
  return n;
}

// The die step and the erase: the shell released, the owner's books given back.
void vanish(HITCK_WORK* s) {
  // Needs a shell that is already in phase 2. The first step settles the effect and the owner's
  // count, the second takes the shell off the chain.
  step(s);
  step(s);
}

// The owner shown, its floor at 0.
void start_2c(PLW* o) {
  // With the floor at 0 a landed shell has y exactly 0. The owner is shown because the dive copies
  // that state from its owner at each step.
  o->floor_y = 0;
  o->wk.shown = 1;
}

// Player 1 of character c facing `facing` at x, with scales sx, sy.
PLW* owner_of(uint8_t c, uint8_t facing, int16_t x, float sx, float sy) {
  // start() resets the players, so the owner's fields can only be set after it. Facing 1 looks
  // towards +x, 0 towards -x.
  start(c);
  PLW* o = p1();
  start_2c(o);
  o->wk.facing = facing;
  o->wk.x_int = x;
  o->wk.scale_x = sx;
  o->wk.scale_y = sy;
  return o;
}

// ---- 0x29 ----

void shot_29() {
  struct row {
    uint8_t strength, facing;
    float scale;
  } rows[] = {{0, 1, 0.7f}, {1, 0, 0.7f}, {2, 1, 1.0f}, {2, 0, 1.0f}};
  int i = 0;
  for (const row& r : rows) {
    CASE("the shot by strength and facing: size, start, speed that never changes", i++);
    // The owner's width of 1.5 shows in the start distance, 64 x 1.5 = 96, while the shot's own
    // size comes from its strength and not from the owner.
    PLW* o = owner_of(0x29, r.facing, 20, 1.5f, 1.0f);
    o->wk.y_int = 7;
    o->strength = r.strength;
    HITCK_WORK* s = start29(o, 0);
    step(s);
    EXPECT_EQ(s->wk.phase, 1);
    EXPECT_TRUE(s->wk.scale_x == r.scale && s->wk.scale_y == r.scale && s->wk.scale_z == r.scale);
    EXPECT_TRUE(s->wk.alpha == 1.0f && s->wk.rgb[2] == 1.0f);
    EXPECT_EQ(s->wk.x_int, r.facing ? 20 + 96 : 20 - 96);
    EXPECT_EQ(s->wk.y_int, 7);
    // Strength 2 facing 1 gives 7 units a step, strength 1 facing 0 gives -6.
    int32_t speed = (r.facing ? 1 : -1) * (5 + r.strength) * one;  // the cells are negative
    EXPECT_EQ(s->wk.speed_x, speed);
    EXPECT_EQ(anim_of(s), r.strength);
    EXPECT_EQ(s->reflect_class + s->counter_flags[0] + s->counter_flags[1], 3);
    // Both fields in one number: 260 = 4 + 256 x 1.
    EXPECT_EQ(s->wk.trans_type + 256 * s->wk.trans_no, 260);
    // The shot starts on a whole unit, so clearing the whole part makes x exactly 0 and five steps
    // must give exactly five times the speed. It also keeps the shot well inside the screen
    // meanwhile.
    s->wk.x_int = 0;
    for (int k = 0; k < 5; k++) step(s);
    EXPECT_EQ(s->wk.x, 5 * speed);
    EXPECT_EQ(s->wk.speed_x, speed);
  }

  CASE("off screen it vanishes shown, without a deletion effect, and gives back its count", 0);
  start(0x29);
  HITCK_WORK* s = start29(p1(), 0);
  step(s);
  // Past the edge of the screen, so the next step ends the shot. It stays shown and has no
  // outcome, and that pair brings no deletion effect.
  s->wk.x_int = 250;
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.live, 2);
  EXPECT_EQ(s->wk.shown, 1);
  vanish(s);
  EXPECT_EQ(effects_made, 0);
  EXPECT_EQ(Hitck_chain_ctr, 0);
  EXPECT_EQ(p1()->live_shells, 0);
  EXPECT_EQ(p1()->registered_work, 0u);

  CASE("a freeze frame holds it", 0);
  start(0x29);
  s = start29(p1(), 0);
  step(s);
  int32_t x = s->wk.x;
  // Each of the next two steps takes one off the counter and moves nothing, 2 to 1 to 0; the third
  // finds 0 and moves the shot again.
  s->freeze = 2;
  step(s);
  step(s);
  EXPECT_EQ(s->wk.x, x);
  EXPECT_EQ(s->freeze, 0);
  step(s);
  EXPECT_TRUE(s->wk.x != x);
  stop();
}

void vanish_29() {
  // The rule under test has two parts: the effect is wanted when the shell is hidden or its
  // outcome is the clash mark -2, and then the kind's table entry can still forbid it with 0xFF.
  struct row {
    const char* what;
    uint8_t kind;
    int8_t outcome;
    uint8_t shown;
    uint8_t entry;
    int32_t effects;
  } rows[] = {{"a clash marks it: the effect", 0, -2, 1, 0, 1},
              {"a clash, its kind's entry 0xFF: none", 0, -2, 1, 0xFF, 0},
              {"hidden: the effect", 2, 0, 0, 0, 1},
              {"hidden, entry 0xFF: none", 2, 0, 0, 0xFF, 0},
              {"shown, no outcome: none", 3, 0, 1, 0, 0},
              {"kind 1's own entry: none even after a clash", 1, -2, 1, 0xFF, 0}};
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start(0x29);
    // Kinds 2 and 3 would end by themselves if their owner were not in mode 8, and the rows need a
    // shell that is still alive after its first step.
    in_mode(p1(), 8);
    HITCK_WORK* s = start29(p1(), r.kind);
    step(s);
    // Values the shell would not have by itself, so that the effect's place and facing are seen to
    // come from the shell.
    s->wk.x_int = 33;
    s->wk.facing = 0;
    // Has to follow start(), which fills this table again.
    die_type_tbl__168[r.kind] = r.entry;
    s->hit_result = r.outcome;
    s->wk.shown = r.shown;
    // Sends the shell straight to its vanish, so the outcome and visibility set above reach it
    // unchanged. The next step makes the effect and gives back the count; the one after that
    // erases the shell.
    shell_to_die(s);
    step(s);
    EXPECT_EQ(effects_made, r.effects);
    EXPECT_EQ(s->wk.phase, 3);
    EXPECT_EQ(p1()->live_shells, 0);
    if (r.effects == 1) {
      WORK* w = last_effect;
      EXPECT_TRUE(w != nullptr && w->x_int == 33 && w->facing == 0 && w->kind[0] == 7 && w->prio == 9);
    }
    step(s);
    EXPECT_EQ(Hitck_chain_ctr, 0);
  }

  CASE("a reflected shell gives back its opponent's count, not its owner's", 0);
  start(0x29);
  HITCK_WORK* s = start29(p1(), 0);
  step(s);
  // From here the shell belongs to the opponent's books. Those are filled by hand, since setting
  // the flag moves nothing; player 1's count of 1 and registered shell must then survive the
  // vanish.
  s->reflected = 1;
  p2()->live_shells = 1;
  p2()->registered_work = port_addr(s);
  shell_to_die(s);
  step(s);
  EXPECT_EQ(p1()->live_shells, 1);
  EXPECT_EQ(p1()->registered_work, port_addr(s));
  EXPECT_EQ(p2()->live_shells, 0);
  EXPECT_EQ(p2()->registered_work, 0u);

  CASE("an owner of another character erases it at once, its books kept", 0);
  start(0x29);
  s = start29(p1(), 3);
  step(s);
  // The character check comes before the ordinary vanish: the shell leaves the chain in this one
  // step, and as no die step runs, the count stays 1.
  p1()->wk.char_id = 0x2a;
  step(s);
  EXPECT_EQ(Hitck_chain_ctr, 0);
  EXPECT_EQ(p1()->live_shells, 1);
  EXPECT_EQ(effects_made, 0);

  CASE("a kind past the four: one hole naming the table and the kind", 0);
  start(0x29);
  // Kinds 0 to 3 have cells, so 4 is the first index past the table. The calls are counted by
  // name, hence the difference and not the total.
  int32_t before = hole_calls("pshl29_move_jmp_tbl__44[4]");
  s = start29(p1(), 4);
  step(s);
  EXPECT_EQ(hole_calls("pshl29_move_jmp_tbl__44[4]"), before + 1);
  stop();
}

void side_object_29() {
  struct row {
    const char* what;
    int32_t set_966_at, set_402_at;  // before step n (1-based), 0 never
    int32_t steps;
  } rows[] = {{"left alone: 25 steps go on, the 26th ends it", 0, 0, 26},
              {"the owner's shot launched (+966 = 1): its next step ends it", 4, 0, 4},
              {"the owner hit (+402): its next step ends it", 0, 7, 7}};
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    PLW* o = owner_of(0x29, 0, 40, 1.5f, 1.0f);
    HITCK_WORK* s = start29(o, 1);
    step(s);
    EXPECT_EQ(s->wk.x_int, 40 - 84);
    EXPECT_EQ(anim_of(s), 3);
    EXPECT_TRUE(s->wk.scale_x == 1.0f && s->wk.scale_z == 1.0f);
    EXPECT_EQ(s->reflect_class, 0);
    int32_t n = 0;
    // The flag is set just before step n, so a shell that reacts in that same step leaves the loop
    // with n equal to the row's set_..._at: 4 for +966, 7 for +402. With neither, the object's own
    // time runs out on step 26. The cap of 40 turns an endless shell into a failed count.
    while (s->wk.phase == 1 && n < 40) {
      n++;
      if (n == r.set_966_at) flag966(o) = 1;
      if (n == r.set_402_at) o->reaction_402[0] = 1;
      step(s);
    }
    EXPECT_EQ(n, r.steps);
    EXPECT_EQ(s->wk.live, 2);
    EXPECT_EQ(s->wk.shown, 1);
  }
  stop();
}

void held_object_29() {
  struct row {
    const char* what;
    uint8_t strength, sub;
    int32_t anim;
  } anims[] = {{"sub-index 0: animation s + 4", 1, 0, 5}, {"sub-index 1: animation s + 7", 0, 1, 7}};
  int i = 0;
  for (const row& r : anims) {
    CASE(r.what, i++);
    start(0x29);
    p1()->strength = r.strength;
    HITCK_WORK* s = start29(p1(), 2, r.sub);
    step(s);
    EXPECT_EQ(anim_of(s), r.anim);
  }

  CASE("kind 2 keeps its first frame and place and ends on its fifth step", 0);
  start(0x29);
  PLW* o = p1();
  in_mode(o, 8);
  o->wk.scale_x = 2.0f;
  o->wk.scale_y = 0.5f;
  HITCK_WORK* s = start29(o, 2);
  step(s);
  // The owner stands at -100 and the offset grows with its width: 12 x 2.0 = 24.
  EXPECT_EQ(s->wk.x_int, -100 + 24);
  EXPECT_TRUE(s->wk.scale_x == 2.0f && s->wk.scale_y == 0.5f);
  int16_t cell = s->wk.ss_char;
  // Moving the owner shows that kind 2 is placed once and then left alone: it must still be at -76
  // after its five steps, where kind 3 would have followed.
  o->wk.x_int = 50;
  EXPECT_EQ(steps_in_phase1(s, 10), 5);
  EXPECT_EQ(s->wk.ss_char, cell);
  EXPECT_EQ(s->wk.x_int, -76);
  EXPECT_EQ(s->wk.shown, 1);

  // The two ways to end early differ in visibility, and that decides the effect: hidden by +965
  // brings it, shown after the owner left mode 8 does not.
  struct end_row {
    const char* what;
    bool flag965;
    uint8_t shown;
  } ends[] = {{"kind 2 with +965 set ends hidden", true, 0}, {"kind 2 when the owner leaves mode 8 ends shown", false, 1}};
  for (const end_row& r : ends) {
    CASE(r.what, i++);
    start(0x29);
    in_mode(p1(), 8);
    s = start29(p1(), 2);
    step(s);
    step(s);
    if (r.flag965) flag965(p1()) = 1;
    else p1()->wk.rtn[1] = 7;
    step(s);
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(s->wk.live, 2);
    EXPECT_EQ(s->wk.shown, r.shown);
    step(s);
    EXPECT_EQ(effects_made, r.flag965 ? 1 : 0);
  }
  stop();
}

void super_object_29() {
  CASE("kind 3 refills its 255 hits one frame after every hit and follows its owner", 0);
  start(0x29);
  PLW* o = p1();
  in_mode(o, 8);
  o->wk.scale_x = 1.5f;
  HITCK_WORK* s = start29(o, 3);
  step(s);
  EXPECT_EQ(s->hit_count, 255);
  EXPECT_EQ(anim_of(s), 10);
  EXPECT_EQ(s->wk.x_int, -100 + 18);
  // hit() takes one of the 255 hits and the step puts it back, so the object never runs out, and
  // neither its state nor its routine changes. The owner moves 10 each time to show that the place
  // is computed anew at each step: owner + 12 x 1.5 = owner + 18.
  for (int k = 0; k < 4; k++) {
    hit(s);
    EXPECT_EQ(s->hit_count, 254);
    o->wk.x_int = static_cast<int16_t>(o->wk.x_int + 10);
    step(s);
    EXPECT_EQ(s->hit_count, 255);
    EXPECT_EQ(s->wk.live, 1);
    EXPECT_EQ(s->wk.rtn[0], 0);
    EXPECT_EQ(s->wk.x_int, o->wk.x_int + 18);
  }
  // The owner's facing is read at each step too, so the object jumps to the other side at once.
  o->wk.facing = 0;
  step(s);
  EXPECT_EQ(s->wk.x_int, o->wk.x_int - 18);

  struct end_row {
    const char* what;
    bool flag965;
    int8_t outcome;
    uint8_t shown;
    int32_t effects;
  } ends[] = {{"+965 set: hidden, with the deletion effect", true, 0, 0, 1},
              {"the owner left mode 8: shown, no effect", false, 0, 1, 0},
              {"the owner left mode 8 after a clash marked it: the effect", false, -2, 1, 1}};
  int i = 0;
  for (const end_row& r : ends) {
    CASE(r.what, i++);
    start(0x29);
    in_mode(p1(), 8);
    s = start29(p1(), 3);
    step(s);
    // Together with the third row this shows that the clash mark alone is enough: the shell ends
    // shown and the effect still comes.
    s->hit_result = r.outcome;
    if (r.flag965) flag965(p1()) = 1;
    else p1()->wk.phase = 0;
    // Moved in the very frame that ends the object. At width 1.0 the offset is 12, so 72 proves
    // that the placing still ran in that frame.
    p1()->wk.x_int = 60;
    step(s);
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(s->wk.shown, r.shown);
    EXPECT_EQ(s->wk.x_int, 60 + 12);  // placed on its last frame too
    step(s);
    EXPECT_EQ(effects_made, r.effects);
    step(s);
    EXPECT_EQ(Hitck_chain_ctr, 0);
    EXPECT_EQ(p1()->live_shells, 0);
  }

  CASE("an empty work pool: the shell vanishes without the effect", 0);
  start(0x29);
  in_mode(p1(), 8);
  s = start29(p1(), 3);
  step(s);
  // Takes work records until none is left. The effect is then refused, and the shell must still
  // finish its vanish and give back its count.
  while (Pull_work(nullptr, 0, pull_top) != nullptr) {
  }
  flag965(p1()) = 1;
  // Three steps are needed in all: the first sees +965 and ends phase 1, the second is the die
  // step with the refused effect, and the third erases the shell.
  vanish(s);
  step(s);
  EXPECT_EQ(effects_made, 0);
  EXPECT_EQ(Hitck_chain_ctr, 0);
  EXPECT_EQ(p1()->live_shells, 0);
  stop();
}

// ---- 0x2c ----

void dive_2c() {
  // The distances behind are 160, 128 and 96 times the owner's width of 1.5. In the last row sy is
  // the largest float below 1: added to 208 in plain float arithmetic it would round to 209, so
  // 208 is reached only if the smaller number's low bits are dropped first.
  struct row {
    uint8_t strength, facing;
    float sy;
    int32_t behind, up;
  } rows[] = {{0, 1, 1.25f, 240, 209}, {1, 0, 1.25f, 192, 209}, {2, 1, 1.25f, 144, 209},
              {2, 0, 0.99999994f, 144, 208}};  // 208 + sy aligned and truncated, not rounded up
  int i = 0;
  for (const row& r : rows) {
    CASE("the dive by strength and facing: start behind and above, speeds, look", i++);
    PLW* o = owner_of(0x2c, r.facing, 10, 1.5f, r.sy);
    o->wk.y_int = 5;
    o->wk.stack = 3;
    o->strength = r.strength;
    HITCK_WORK* s = start2c(o, 0);
    step(s);
    EXPECT_EQ(s->wk.x_int, r.facing ? 10 - r.behind : 10 + r.behind);
    EXPECT_EQ(s->wk.y_int, 5 + r.up);
    EXPECT_EQ(s->wk.speed_x, r.facing ? 8 * one : -8 * one);
    EXPECT_EQ(s->wk.speed_y, -9 * one);
    EXPECT_EQ(s->stays, 1);
    EXPECT_EQ(s->wk.prio, -1);
    EXPECT_EQ(s->wk.stack, 3);
    EXPECT_EQ(s->wk.trans_type + 256 * s->wk.trans_no, 1284);
    uint8_t* m = shell_margins(s);
    EXPECT_TRUE(m[0] == 16 && m[1] == 16 && m[2] == 64 && m[3] == 64);
    EXPECT_TRUE(s->wk.scale_x == 1.0f && s->wk.scale_y == 1.0f);
    int32_t x = s->wk.x, y = s->wk.y;
    // The first step only places the dive; this is the first one that moves it, by exactly its
    // speed.
    step(s);
    EXPECT_EQ(s->wk.x - x, r.facing ? 8 * one : -8 * one);
    EXPECT_EQ(s->wk.y - y, -9 * one);
  }

  CASE("once its hit is recorded x stands still while it drops; it shows as the owner shows", 0);
  start(0x2c);
  start_2c(p1());
  HITCK_WORK* s = start2c(p1(), 0);
  step(s);
  // A recorded hit stops the sideways movement alone; the fall of 9 a step goes on.
  s->hit_result = 1;
  int32_t x = s->wk.x, y = s->wk.y;
  p1()->wk.shown = 0;
  step(s);
  EXPECT_EQ(s->wk.x, x);
  EXPECT_EQ(s->wk.y, y - 9 * one);
  EXPECT_EQ(s->wk.shown, 0);

  // The floor attack needs both a landed hit (1) and an owner still in mode 8. With either
  // missing, the dive goes to the plain landing in sub-step 1.
  struct land_row {
    const char* what;
    int8_t outcome;
    uint8_t mode;
    uint8_t strength;
    uint8_t sub;
    int32_t anim;
  } lands[] = {{"a landed hit in the special: the floor attack, s + 8", 1, 8, 1, 3, 9},
               {"a landed hit after the special: the landing", 1, 7, 1, 1, 2},
               {"a guarded dive in the special: the landing", -1, 8, 0, 1, 2}};
  for (const land_row& r : lands) {
    CASE(r.what, i++);
    start(0x2c);
    start_2c(p1());
    in_mode(p1(), r.mode);
    p1()->strength = r.strength;
    s = start2c(p1(), 0);
    step(s);
    s->hit_result = r.outcome;
    // Leaves the dive as a spent attack. Going on to the floor attack has to arm it again, with
    // no_more_hits 0 and state 1, which is the sum of 1 checked below.
    s->no_more_hits = 1;
    s->wk.live = 2;
    // At 4 and a fraction, a fall of 9 passes the floor within one step. The fraction is there to
    // show that landing clears all of y, not just its whole part.
    s->wk.y_int = 4;
    s->wk.y_frac = 0x1234;
    step(s);
    EXPECT_EQ(s->wk.rtn[2], r.sub);
    EXPECT_EQ(anim_of(s), r.anim);
    EXPECT_EQ(s->wk.y, 0);
    if (r.sub == 3) {
      EXPECT_EQ(s->hit_result, 0);
      EXPECT_EQ(s->no_more_hits + s->wk.live, 1);
    }
  }

  CASE("landing: on its first marker 30 frames of fly-off with both speeds reversed, then hidden", 0);
  start(0x2c);
  start_2c(p1());
  s = start2c(p1(), 0);
  step(s);
  s->wk.y_int = 4;
  // This step lands the dive in sub-step 1. The landing's first frame lasts through the next step,
  // and the one after that reaches marker 1 and starts the fly-off.
  step(s);
  step(s);
  EXPECT_EQ(s->wk.rtn[2], 1);
  step(s);
  EXPECT_EQ(s->wk.rtn[2], 2);
  EXPECT_EQ(s->wk.timer0, 30);
  EXPECT_EQ(s->wk.speed_x, -8 * one);
  EXPECT_EQ(s->wk.speed_y, 9 * one);
  s->wk.x_int = 600;  // never ends by leaving the screen
  EXPECT_EQ(steps_in_phase1(s, 40), 30);
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(s->wk.rtn[2], 0);
  EXPECT_EQ(p1()->live_shells, 1);
  step(s);  // die0
  EXPECT_EQ(p1()->live_shells, 0);
  int32_t n = 0;
  // The second vanish step waits for the end of the animation, so the number of steps depends on
  // the image; the bound of 10 keeps a shell that never ends from hanging the test. One more step
  // then erases it.
  while (s->wk.phase == 2 && n < 10) {
    step(s);
    n++;
  }
  step(s);
  EXPECT_EQ(Hitck_chain_ctr, 0);
  stop();
}

void thrown_off_2c() {
  struct row {
    uint8_t facing;
    int32_t vx;
  } rows[] = {{1, -6 * one}, {0, 6 * one}};
  int i = 0;
  for (const row& r : rows) {
    CASE("an owner hit during the dive sends it off against its facing, then animation 4 to its end", i++);
    start(0x2c);
    start_2c(p1());
    p1()->wk.facing = r.facing;
    HITCK_WORK* s = start2c(p1(), 0);
    step(s);
    p1()->reaction_402[0] = 1;
    // The step that notices the hit only sets the speeds and the animation. The next one moves by
    // the full 8 units and lowers the speed afterwards, to 8 * one - 0x6000.
    step(s);
    EXPECT_EQ(s->wk.rtn[2], 4);
    EXPECT_EQ(s->wk.speed_x, r.vx);
    EXPECT_EQ(s->wk.speed_y, 8 * one);
    EXPECT_EQ(s->wk.accel_y, -0x6000);
    EXPECT_EQ(anim_of(s), 3);
    int32_t x = s->wk.x, y = s->wk.y;
    step(s);
    EXPECT_EQ(s->wk.x - x, r.vx);
    EXPECT_EQ(s->wk.y - y, 8 * one);
    EXPECT_EQ(s->wk.speed_y, 8 * one - 0x6000);
    // One unit up and falling by 2, it passes the floor in the next step. Landing sets y to 0 and
    // arms the shell again, which is why no_more_hits is set first.
    s->wk.y_int = 1;
    s->wk.speed_y = -2 * one;
    s->no_more_hits = 1;
    step(s);
    EXPECT_EQ(s->wk.rtn[2], 5);
    EXPECT_EQ(s->wk.y, 0);
    EXPECT_EQ(s->no_more_hits, 0);
    EXPECT_EQ(anim_of(s), 4);
    EXPECT_EQ(steps_in_phase1(s, 10), 2);
    EXPECT_EQ(s->wk.shown, 0);
  }
  stop();
}

// The dive landed on its hit in the special: the floor attack of strength `strength`.
HITCK_WORK* floor_attack(uint8_t strength) {
  // The first step places the dive; the hit and the low height are set after it, so the second
  // step lands and finds both conditions of the floor attack. The shell comes back showing frame 0
  // of animation strength + 8, before any step of the attack itself.
  start(0x2c);
  start_2c(p1());
  in_mode(p1(), 8);
  p1()->strength = strength;
  HITCK_WORK* s = start2c(p1(), 0);
  step(s);
  s->hit_result = 1;
  s->wk.y_int = 4;
  step(s);
  return s;
}

void floor_attack_2c() {
  CASE("frames with byte 2 re-arm it and move it by half its speed; every other contact asks voice 41", 0);
  // Strength 2 plays animation 10, where byte 2 is set on each frame, so all six steps below move
  // and arm the shell.
  HITCK_WORK* s = floor_attack(2);
  EXPECT_EQ(s->wk.rtn[2], 3);
  int32_t voice = voices(41);
  // An odd speed, to fix the rounding: 327681 / 2 is 163840, with the half dropped.
  s->wk.speed_x = 5 * one + 1;
  for (int k = 0; k < 6; k++) {
    int32_t x = s->wk.x;
    // A new contact is written before each step because the step clears it again. Six contacts ask
    // for the voice three times.
    s->hit_result = 1;
    s->no_more_hits = 1;
    s->wk.live = 2;
    step(s);
    EXPECT_EQ(s->wk.x - x, (5 * one + 1) / 2);
    EXPECT_EQ(s->no_more_hits, 0);
    EXPECT_EQ(s->wk.live, 1);
    EXPECT_EQ(s->hit_result, 0);
  }
  EXPECT_EQ(voices(41) - voice, 3);

  CASE("a frame without byte 2 keeps it still and unarmed", 0);
  s = floor_attack(0);
  // Strength 0 plays animation 8, whose frame 1 has no byte 2. The flag must therefore stay set,
  // where a frame with byte 2 would clear it.
  s->no_more_hits = 1;
  int32_t x = s->wk.x;
  step(s);  // frame 1
  EXPECT_EQ(s->wk.x, x);
  EXPECT_EQ(s->no_more_hits, 1);

  struct row {
    const char* what;
    bool clean_hit;
    uint8_t sub;
    int32_t anim;
  } rows[] = {{"marker 2 without a clean hit: back to the landing", false, 1, 2},
              {"marker 2 after a clean hit: it attacks on", true, 3, 8}};
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    s = floor_attack(0);
    step(s);
    step(s);
    // Set only after the two steps to frame 2: that frame has byte 2 and would clear a hit
    // recorded earlier, and marker 2 on frame 3 would then find none.
    if (r.clean_hit) s->hit_result = 1;
    step(s);  // frame 3, marker 2
    EXPECT_EQ(s->wk.rtn[2], r.sub);
    EXPECT_EQ(anim_of(s), r.anim);
    EXPECT_EQ(s->wk.frame_b3, 0);
  }

  struct fly_row {
    const char* what;
    int16_t camera;
    int32_t voices;
  } flies[] = {{"marker 1 on screen: fly-off with voice 22", 0, 1}, {"marker 1 off screen: no voice", 1000, 0}};
  for (const fly_row& r : flies) {
    CASE(r.what, i++);
    s = floor_attack(1);
    // Has to follow floor_attack(), which starts the case anew. At 1000 the shell is off screen:
    // this silences the voice but doesn't shorten the fly-off, which still takes 30 steps.
    camera(r.camera);
    int32_t before = voices(22);
    // Only the vertical speed turns round here, while the fly-off after a plain landing reverses
    // both.
    int32_t vx = s->wk.speed_x, vy = s->wk.speed_y;
    step(s);
    step(s);  // frame 2, marker 1
    EXPECT_EQ(s->wk.rtn[2], 2);
    EXPECT_EQ(s->wk.timer0, 30);
    EXPECT_EQ(s->wk.speed_x, vx);
    EXPECT_EQ(s->wk.speed_y, -vy);
    EXPECT_EQ(voices(22) - before, r.voices);
    EXPECT_EQ(steps_in_phase1(s, 40), 30);
  }
  stop();
}

// The double landed and mirroring animation `a` of its owner at 100 against the opponent at 160.
HITCK_WORK* mirroring(int8_t a) {
  start(0x2c);
  PLW* o = p1();
  start_2c(o);
  o->wk.x_int = 100;
  o->wk.y_int = 0;
  p2()->wk.x_int = 160;
  // The owner's byte 2 names the animation to mirror and must be set before the landing, since the
  // landing step already shows it. A height of 3 against a fall of 8 makes the second step land.
  o->wk.frame_b2 = static_cast<uint8_t>(a);
  HITCK_WORK* s = start2c(o, 1);
  step(s);
  s->wk.y_int = 3;
  step(s);
  return s;
}

void double_2c() {
  // Ahead is 256 x 1.5 = 384 on the side the owner faces, and the double then moves back towards
  // it. The height is 208 + 2.0 = 210.
  struct row {
    uint8_t facing;
    int32_t x, vx;
  } rows[] = {{1, 20 + 384, -4 * one}, {0, 20 - 384, 4 * one}};
  int i = 0;
  for (const row& r : rows) {
    CASE("the double drops from 256 x scale ahead at -4, -8 with its first frame's sound", i++);
    PLW* o = owner_of(0x2c, r.facing, 20, 1.5f, 2.0f);
    HITCK_WORK* s = start2c(o, 1);
    step(s);
    EXPECT_EQ(s->wk.x_int, r.x);
    EXPECT_EQ(s->wk.y_int, 210);
    EXPECT_EQ(s->wk.speed_x, r.vx);
    EXPECT_EQ(s->wk.speed_y, -8 * one);
    EXPECT_EQ(s->wk.prio, 1);
    EXPECT_EQ(anim_of(s), 5);
    // timer1 keeps the last sound number, so the same number on a following frame is not requested
    // again.
    EXPECT_EQ(s->wk.timer1, 5);
    EXPECT_EQ(voices(34), 1);
    int32_t x = s->wk.x;
    step(s);
    EXPECT_EQ(s->wk.x - x, r.vx);
  }

  CASE("on the floor it stands at the owner's mirror point: 2 x 160 - 100 = 220", 0);
  HITCK_WORK* s = mirroring(12);
  EXPECT_EQ(s->wk.rtn[2], 1);
  EXPECT_EQ(s->wk.x_int, 220);
  EXPECT_EQ(s->wk.y, 0);
  EXPECT_EQ(anim_of(s), 12);
  // Both players are read at each step: x becomes 2 x 150 - 100 = 200, and y is the owner's own.
  p2()->wk.x_int = 150;
  p1()->wk.y_int = 7;
  step(s);
  EXPECT_EQ(s->wk.x_int, 200);
  EXPECT_EQ(s->wk.y_int, 7);

  CASE("its animation changes only when the owner's byte 2 changes, and it never steps it", 0);
  s = mirroring(17);
  for (int k = 0; k < 3; k++) step(s);
  // The cell is 10 x 17 + 0, still frame 0 after three steps.
  EXPECT_EQ(s->wk.ss_char, 170);
  p1()->wk.frame_b2 = 18;
  step(s);
  step(s);
  EXPECT_EQ(s->wk.ss_char, 180);

  struct arm_row {
    const char* what;
    int8_t a;
    uint8_t armed;
  } arms[] = {{"a frame without an attack re-arms it", 13, 1}, {"an attack frame leaves it unarmed", 12, 0}};
  for (const arm_row& r : arms) {
    CASE(r.what, i++);
    s = mirroring(r.a);
    // Spent by hand in both rows; only the frame without an attack may undo it.
    s->no_more_hits = 1;
    s->wk.live = 2;
    step(s);
    EXPECT_EQ(s->wk.live == 1 && s->no_more_hits == 0, r.armed == 1);
  }

  CASE("frames with sound numbers 3, 3, 0, 3 request the sound twice, 9 never", 0);
  s = mirroring(17);
  int32_t before = voices(32);
  // Animation 12 asks for sound 3, 13 repeats it and is silent, 14 has none and clears the memory,
  // so 15 asks again. The 9 of animation 16 neither sounds nor replaces the remembered 3.
  int8_t seq[] = {12, 13, 14, 15, 16, 16};
  for (int8_t a : seq) {
    p1()->wk.frame_b2 = static_cast<uint8_t>(a);
    step(s);
  }
  EXPECT_EQ(voices(32) - before, 2);
  EXPECT_EQ(s->wk.timer1, 3);
  EXPECT_EQ(player_test::request_count, 3);  // the drop's sound 5, then two of sound 3

  struct leave_row {
    const char* what;
    uint8_t facing;
    int16_t camera;
    int32_t voices;
  } leaves[] = {{"byte 2 of 0: it flies off with animation 80 and voice 21", 1, 0, 1},
                {"off screen it flies off without the voice", 0, 1000, 0}};
  for (const leave_row& r : leaves) {
    CASE(r.what, i++);
    s = mirroring(17);
    // Set on the shell and not on its owner, since the fly-off takes its direction from the
    // shell's own facing.
    s->wk.facing = r.facing;
    camera(r.camera);
    int32_t v = voices(21);
    p1()->wk.frame_b2 = 0;
    step(s);
    EXPECT_EQ(s->wk.rtn[2], 2);
    EXPECT_EQ(anim_of(s), 80);
    EXPECT_EQ(s->wk.speed_x, r.facing ? -4 * one : 4 * one);
    EXPECT_EQ(s->wk.speed_y, 8 * one);
    EXPECT_EQ(voices(21) - v, r.voices);
    EXPECT_EQ(steps_in_phase1(s, 40), 30);
    EXPECT_EQ(s->wk.shown, 0);
  }

  CASE("the fly-off's marked frame holds it; its sounds 3, 3, 0, 3, 9 ask twice", 0);
  s = mirroring(17);
  p1()->wk.frame_b2 = 0;
  step(s);  // frame 0 shown, no step yet
  int32_t sounds = voices(32);
  int32_t ys[6];
  // The first step shows frame 1 and moves, the second reaches the marked frame 2 and stands
  // still, and the third shows frame 3 and rises by 8 again.
  for (int k = 0; k < 6; k++) {
    step(s);
    ys[k] = s->wk.y;
  }
  EXPECT_EQ(ys[1] - ys[0], 0);  // frame 2 is marked
  EXPECT_EQ(ys[2] - ys[1], 8 * one);
  EXPECT_EQ(voices(32) - sounds, 2);  // frames 1 (3), 2 (0), 3 (3), 4 (9); frame 0 is never stepped
  stop();
}

void box_2c() {
  CASE("the box takes the owner's place and its state from the owner's marker while in mode 7", 0);
  start(0x2c);
  PLW* o = p1();
  in_mode(o, 7);
  // Needed before the first step, as a box that finds marker 0 ends at once.
  o->wk.frame_b3 = 1;
  // The odd fraction shows that the whole fixed-point place is copied, not just its whole part.
  o->wk.x = 30 * one + 5;
  o->wk.y = 2 * one;
  o->wk.z = 9;
  o->live_shells = 0;
  HITCK_WORK* s = start2c(o, 2);
  step(s);
  EXPECT_EQ(s->wk.phase, 1);
  EXPECT_EQ(s->wk.live, 1);
  EXPECT_EQ(s->wk.x, 30 * one + 5);
  EXPECT_EQ(s->wk.z, 9);
  EXPECT_EQ(anim_of(s), 11);
  EXPECT_EQ(s->stays, 0);
  // The marker becomes the box's state as it is. The order lets the state go back from 2 to 1, and
  // 5 shows that other values pass unchanged.
  struct { uint8_t marker; uint8_t state; } marks[] = {{2, 2}, {1, 1}, {5, 5}};
  for (auto m : marks) {
    o->wk.frame_b3 = m.marker;
    o->wk.x_int = static_cast<int16_t>(o->wk.x_int + 3);
    step(s);
    EXPECT_EQ(s->wk.live, m.state);
    EXPECT_EQ(s->wk.x, o->wk.x);
  }

  struct row {
    const char* what;
    uint8_t marker, mode;
  } rows[] = {{"marker 0: hidden, state 2, its vanish", 0, 7}, {"another mode: the same", 1, 8}};
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start(0x2c);
    in_mode(p1(), 7);
    p1()->wk.frame_b3 = 1;
    s = start2c(p1(), 2);
    step(s);
    // Each row changes one of the two conditions and leaves the other as it was. The count is kept
    // through this step and given back by the die step after it.
    p1()->wk.frame_b3 = r.marker;
    p1()->wk.rtn[1] = r.mode;
    step(s);
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(s->wk.shown, 0);
    EXPECT_EQ(s->wk.live, 2);
    EXPECT_EQ(p1()->live_shells, 1);
    step(s);
    EXPECT_EQ(p1()->live_shells, 0);
    EXPECT_EQ(p1()->registered_work, 0u);
    step(s);
    EXPECT_EQ(Hitck_chain_ctr, 0);
  }

  CASE("a marker 0 on its first frame ends it in the frame it is made", 0);
  start(0x2c);
  in_mode(p1(), 7);
  s = start2c(p1(), 2);
  // The owner's marker is still 0 here, so the step that sets the box up also runs its check and
  // ends it.
  step(s);
  EXPECT_EQ(s->wk.phase, 2);

  for (uint8_t cell = 1; cell <= 3; cell++) {
    CASE("sub-step cells 1-3 send it to its vanish hidden", cell);
    start(0x2c);
    in_mode(p1(), 7);
    p1()->wk.frame_b3 = 1;
    s = start2c(p1(), 2);
    step(s);
    s->wk.rtn[2] = cell;
    step(s);
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(s->wk.shown + s->wk.live, 2);
  }
  stop();
}

void tables_2c() {
  struct row {
    const char* what;
    uint8_t kind, sub;
    const char* hole;
  } rows[] = {{"kind 3", 3, 0, "pshl2c_jmp_tbl__44[3]"},
              {"kind 0 sub-step 6", 0, 6, "pshl2c_00_jmp_tbl__71[6]"},
              {"kind 1 sub-step 3", 1, 3, "pshl2c_01_jmp_tbl__176[3]"},
              {"kind 2 sub-step 200", 2, 200, "pshl2c_02_jmp_tbl__242[200]"}};
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start(0x2c);
    in_mode(p1(), 7);
    p1()->wk.frame_b3 = 1;
    HITCK_WORK* s = start2c(p1(), r.kind);
    // The first step sets the shell up, so the sub-step written below is what the next step looks
    // up. Kind 3 has no routine to set it up and is already the hole itself.
    if (r.kind < 3) step(s);
    s->wk.rtn[2] = r.sub;
    int32_t before = hole_calls(r.hole);
    step(s);
    EXPECT_EQ(hole_calls(r.hole), before + 1);
  }

  CASE("an owner of another character erases it at once, its books kept", 0);
  start(0x2c);
  HITCK_WORK* s = start2c(p1(), 1);
  step(s);
  // The same rule as for 0x29's shells: no die step runs, so the count stays 1.
  p1()->wk.char_id = 0x2b;
  step(s);
  EXPECT_EQ(Hitck_chain_ctr, 0);
  EXPECT_EQ(p1()->live_shells, 1);
  stop();
}

}  // namespace

SCENARIO(pshl29_2c) {
  if (port_test::scenario_usage("usage: pshl29_2c <dir>\n")) return;
  // The cases play the image's animations, so nothing runs without it. The groups can run in any
  // order, since each case calls start() anew.
  if (!load_image(port_test::scenario_argv[0])) return;
  shot_29();
  vanish_29();
  side_object_29();
  held_object_29();
  super_object_29();
  dive_2c();
  thrown_off_2c();
  floor_attack_2c();
  double_2c();
  box_2c();
  tables_2c();
  port_test::scenario_finish("pshl29 2c");
}
