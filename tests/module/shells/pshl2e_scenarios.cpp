// Fighter 0x2e's seven shell kinds on the generator's character data (shell_fixture.h), made by
// its starter and stepped frame by frame under a scripted owner: the starter's books, the shots'
// speeds, sizes, hit pauses, life and vanish, a reflection by the opponent's reflector, the
// reflector's growth, hold and shrink, the reach's slide, the rider's life on special 6 and the
// standing kinds' count. Console-float scales are compared as bits against an oracle of the
// rules. The handler tables are filled as the boot fills them. "pshl2e <dir>" prints "pshl2e ok".
#include <stdint.h>
#include <string.h>

#include "game/chars/pl2e.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;
using flow_test::hole_calls;

namespace {

// One whole unit in the 16.16 places and speeds. `20 * one + 0x1234` is 20 units plus a fraction,
// while `x_int` holds just the whole part.
constexpr int32_t one = 0x10000;

// ---- The oracle: console-float steps on raw bit patterns ----

constexpr uint32_t b_fifth = 0x3E4CCCCD, b_twentieth = 0x3D4CCCCD, b_six_fifths = 0x3F99999A;
// Raw patterns of 0.7, 0.8 and 1.5. Only 1.5 is exact: 0.7 is rounded down and 0.8 up in the last
// bit, so a host-side product of decimal constants need not give the same bits as a chain of
// console steps.
constexpr uint32_t b_seven_tenths = 0x3F333333, b_four_fifths = 0x3F4CCCCD, b_three_halves = 0x3FC00000;

// Scales are compared through their patterns, so a difference in the last bit fails a case that a
// tolerance would let through.
uint32_t bits(float f) { return ps2_float_bits(f); }
uint32_t mul(uint32_t a, uint32_t b) { return ps2_float_mul(a, b); }
uint32_t twice(float f) { return ps2_float_add(bits(f), bits(f)); }
// The step is worked out afresh from the owner's scale `by` and then added to the running value
// `a`. Only the sum carries rounding from frame to frame, so the oracle has to be called once per
// shell step, in the same order.
uint32_t grow(uint32_t a, uint32_t factor, float by) { return ps2_float_add_aligned(a, mul(bits(by), factor)); }
uint32_t shrink(uint32_t a, uint32_t factor, float by) { return ps2_float_sub_aligned(a, mul(bits(by), factor)); }
// The float form of a scaled offset: the coordinate as a float plus k x scale, truncated.
int16_t ahead(int16_t from, int32_t k, float scale) {
  // The sum is truncated, not the offset alone: from -100 with k 72 and scale 1.7 it is -100 +
  // 122.4 = 22.4, giving 22, and from 0 with 52 and 0.9 it is 46.8, giving 46.
  return static_cast<int16_t>(
      ps2_float_to_int(ps2_float_add_aligned(ps2_float_from_int(from), mul(ps2_float_from_int(k), bits(scale)))));
}

// ---- Set-up ----

void start() {
  // A case that calls this begins with no shells of its own. Several cases leave the call out and
  // go on with the shell of the case before, such as kind 1's vanish or the rider's hit, so those
  // cannot be moved or run alone.
  fresh(0x2e);
  port_apply_fixups(port_fixup_list1);
}

// The starter answers 0 when it makes nothing. Turning that into nullptr, not into a pointer to
// guest address 0, lets callers test the result.
HITCK_WORK* at(uint32_t a) { return a != 0 ? port_at<HITCK_WORK>(a) : nullptr; }

// A shell of kind `kind` at strength `strength`, its set-up run.
HITCK_WORK* made2e(PLW* o, int32_t kind, uint8_t strength) {
  // The strength goes in first because the starter copies it from the owner into the shell. The
  // one step then runs phase 0, so a shell comes back in phase 1 with its speeds, scales and
  // animation set and no frame of its life used up.
  o->strength = strength;
  HITCK_WORK* s = at(pshl2e_set(o, kind));
  if (s != nullptr) step(s);
  return s;
}

// The owner state that keeps kind 2 (special 2) and kind 4 (special 6) going: mode 7 in `rtn[1]`,
// the matching special number, and marker 0, since marker 2 would switch the rider to its
// restarting animation.
void in_special(PLW* o, uint16_t special) {
  o->wk.frame_b3 = 0;
  o->wk.phase = 1;
  o->wk.rtn[0] = 0;
  o->wk.rtn[1] = 7;
  o->special_no = special;
}

// Counts the logged requests for one voice. The second bound keeps the reads inside the array when
// the count stands above its capacity. Earlier requests count too, so callers compare two
// readings.
int32_t voices(int32_t id) {
  int32_t n = 0;
  for (int32_t i = 0; i < player_test::request_count && i < player_test::request_capacity; i++) {
    if (player_test::requests[i].id == id) n++;
  }
  return n;
}

// Steps until the phase leaves `phase`; the steps taken, at most `limit`.
int32_t steps_in(HITCK_WORK* s, uint8_t phase, int32_t limit) {
  // The step that changes the phase is included: a shell that stays 29 full frames and leaves on
  // the next gives 30. The limit ends the loop for a shell that stays in the phase, and the
  // caller's comparison then fails.
  int32_t n = 0;
  while (s->wk.phase == phase && n < limit) {
    step(s);
    n++;
  }
  return n;
}

// The hit record pshl_tbl_set selects for list `list` with `hits` left, on a scratch record.
uint32_t record_of(HITCK_WORK* like, uint32_t list, int16_t hits) {
  // The scratch record is cleared on every call, so the selection rests on the character data, the
  // list and the hits left, and nothing remains from the call before.
  static HITCK_WORK scratch;
  memset(&scratch, 0, sizeof scratch);
  scratch.wk.char_data = like->wk.char_data;
  scratch.hit_count = hits;
  pshl_tbl_set(&scratch, list);
  // Three fields folded into one word for a single comparison. The factors 3 and 7 keep equal
  // fields from cancelling each other in the xor. `record_now` has to use the same fold or no
  // comparison would hold.
  return scratch.atck_boxes ^ scratch.box_sets * 3u ^ scratch.vs_boxes * 7u;
}
uint32_t record_now(const HITCK_WORK* s) { return s->atck_boxes ^ s->box_sets * 3u ^ s->vs_boxes * 7u; }

// ---- The starter ----

void starter() {
  CASE("the start: its fields from the owner, +20 and +940 name it, +470 counts it", 0);
  start();
  PLW* o = p1();
  // Starting from 1 shows that the starter adds to the count; a starter that merely stored 1 would
  // pass with a count of 0.
  o->live_shells = 1;
  o->strength = 2;
  o->cc_timer = 77;
  o->vitality_level = 3;
  o->side_no = 1;
  HITCK_WORK* s = at(pshl2e_set(o, 5));
  EXPECT_TRUE(s != nullptr);
  EXPECT_EQ(s->wk.kind[0], 5);
  EXPECT_EQ(s->wk.owner, port_addr(o));
  EXPECT_EQ(s->wk.move, port_slot_of(pshl2e_move));
  EXPECT_EQ(s->strength, 2);
  EXPECT_EQ(s->cc_timer, 77);
  EXPECT_EQ(s->vitality_level, 3);
  EXPECT_EQ(s->wk.side, 1);
  EXPECT_EQ(s->wk.stack, 2);
  EXPECT_EQ(s->wk.live, 1);
  EXPECT_EQ(s->wk.phase, 0);
  EXPECT_EQ(o->wk.target, port_addr(s));
  EXPECT_EQ(o->registered_work, port_addr(s));
  EXPECT_EQ(o->live_shells, 2);

  CASE("a full pool: 0 back and at +940, +20 and +470 untouched", 0);
  start();
  while (Hitck_free_ctr > 0) test_shell(p2());
  // The pool was filled with the other player's shells, so player 1's count and addresses hold
  // just the marks written here, and each mark shows whether the refused start touched its field.
  o = p1();
  o->wk.target = 0x1234;
  o->registered_work = 0x5678;
  o->live_shells = 1;
  EXPECT_EQ(pshl2e_set(o, 0), 0u);
  EXPECT_EQ(o->registered_work, 0u);
  EXPECT_EQ(o->wk.target, 0x1234u);
  EXPECT_EQ(o->live_shells, 1);

  CASE("a kind past the seven makes nothing: one hole naming table and kind, +940 = 0", 0);
  start();
  o = p1();
  o->registered_work = 0x5678;
  // The hole counter keeps running across cases, so it is read first and compared as a difference.
  // The name carries the index, which proves that the bad kind itself reached the report.
  int32_t before = hole_calls("pshl2e_jmp_tbl__44[7]");
  EXPECT_EQ(pshl2e_set(o, 7), 0u);
  EXPECT_EQ(hole_calls("pshl2e_jmp_tbl__44[7]"), before + 1);
  EXPECT_EQ(Hitck_chain_ctr, 0);
  EXPECT_EQ(o->live_shells, 0);
  EXPECT_EQ(o->registered_work, 0u);

  CASE("a kind byte changed past the table later: one hole, the shell given back with its books", 0);
  start();
  o = p1();
  s = made2e(o, 3, 0);
  // The starter has already accepted kind 3, so this exercises the dispatch done on every step.
  // Unlike a refused start there is now a shell to undo: its record, its count and the owner's +20
  // must all be given back.
  s->wk.kind[0] = 9;
  before = hole_calls("pshl2e_jmp_tbl__44[9]");
  step(s);
  EXPECT_EQ(hole_calls("pshl2e_jmp_tbl__44[9]"), before + 1);
  EXPECT_EQ(Hitck_chain_ctr, 0);
  EXPECT_EQ(o->live_shells, 0);
  EXPECT_EQ(o->wk.target, 0u);

  CASE("a phase past the table and a step byte past its two cells: one hole each", 0);
  start();
  s = made2e(p1(), 0, 0);
  // Phases 0 to 3 are set-up, flight, vanish and erase, so 4 is the first past the table. The
  // shell outlives that report, and the same one is then put in the vanish phase with step 2, the
  // first past steps 0 and 1.
  s->wk.phase = 4;
  before = hole_calls("pshl2e_00_jmp_tbl__52[4]");
  step(s);
  EXPECT_EQ(hole_calls("pshl2e_00_jmp_tbl__52[4]"), before + 1);
  s->wk.phase = 2;
  s->wk.rtn[0] = 2;
  before = hole_calls("pshl2e_00_die_tbl__85[2]");
  step(s);
  EXPECT_EQ(hole_calls("pshl2e_00_die_tbl__85[2]"), before + 1);

  CASE("an older shell's end leaves a newer one registered", 0);
  start();
  o = p1();
  // Kind 3 goes to its die phase once the owner's marker is 0. With 1 both shells can be made;
  // clearing it afterwards ends the older one, as the newer is not stepped again.
  o->wk.frame_b3 = 1;
  HITCK_WORK* older = made2e(o, 3, 0);
  HITCK_WORK* newer = made2e(o, 5, 0);
  EXPECT_EQ(o->wk.target, port_addr(newer));
  EXPECT_EQ(o->live_shells, 2);
  o->wk.frame_b3 = 0;
  step(older);  // hidden, to its die phase
  step(older);  // released
  EXPECT_EQ(older->wk.phase, 3);
  // The release may clear +20 only when it names the shell being released. Clearing it regardless
  // would cut the owner off from the newer shell, while the count must drop from 2 to 1 either
  // way.
  EXPECT_EQ(o->wk.target, port_addr(newer));
  EXPECT_EQ(o->live_shells, 1);

  CASE("an owner of another character erases it at once, without giving back its books", 0);
  start();
  o = p1();
  s = made2e(o, 0, 0);
  o->wk.char_id = 0x2f;
  step(s);
  // The counterpart of the changed kind byte: there the count and +20 came back, here just the
  // record does. One common release path for both exits would break one of the two cases.
  EXPECT_EQ(Hitck_chain_ctr, 0);
  EXPECT_EQ(o->live_shells, 1);
  EXPECT_EQ(o->wk.target, port_addr(s));
  finish();
}

// ---- Kinds 0 and 1 ----

void shot() {
  // Speeds are 4 plus the strength up to strength 2, and strength 3 stands still with an animation
  // of its own. The row with facing 0 checks the sign, which turns its speed of 5 into -5.
  struct row {
    uint8_t strength, facing;
    int32_t speed;
  } rows[] = {{0, 1, 4}, {1, 0, 5}, {2, 1, 6}, {3, 1, 0}};
  int i = 0;
  for (const row& r : rows) {
    CASE("kind 0 by strength and facing: speed, animation, the owner's place, twice its scales", i++);
    start();
    PLW* o = p1();
    o->wk.facing = r.facing;
    // The odd fractions show that kind 0 takes the owner's full 16.16 place and not just whole
    // units. The three different scales expose a mixed-up axis, and z must come through undoubled.
    o->wk.x = 20 * one + 0x1234;
    o->wk.y = 5 * one + 0x4321;
    o->wk.z = 0x777;
    o->wk.scale_x = 1.3f;
    o->wk.scale_y = 0.7f;
    o->wk.scale_z = 1.1f;
    HITCK_WORK* s = made2e(o, 0, r.strength);
    EXPECT_EQ(s->wk.phase, 1);
    EXPECT_EQ(s->wk.speed_x, (r.facing ? 1 : -1) * r.speed * one);
    EXPECT_EQ(s->wk.speed_y + s->wk.accel_x + s->wk.accel_y, 0);
    EXPECT_EQ(anim_of(s), r.strength);
    EXPECT_EQ(s->wk.x, o->wk.x);
    EXPECT_EQ(s->wk.y, o->wk.y);
    EXPECT_EQ(s->wk.z, o->wk.z);
    EXPECT_EQ(bits(s->wk.scale_x), twice(1.3f));
    EXPECT_EQ(bits(s->wk.scale_y), twice(0.7f));
    EXPECT_EQ(s->wk.scale_z, 1.1f);
    EXPECT_EQ(s->reflect_class, 1);
    EXPECT_EQ(s->counter_flags[0] + s->counter_flags[1], 2);
    EXPECT_EQ(s->flag380, 0);
    EXPECT_EQ(s->hit_count, 0);
    // Two fields in one check: with `trans_type` below 256, 260 can only mean type 4 and number 1.
    EXPECT_EQ(s->wk.trans_type + 256 * s->wk.trans_no, 260);
    EXPECT_EQ(s->wk.shown, 1);
    int32_t x = s->wk.x;
    step(s);
    EXPECT_EQ(s->wk.x, x + s->wk.speed_x);
  }

  // `owner_4` and `owner_5` are the owner's phase and `rtn[0]`. Either one at 1 keeps the shot
  // flying, so the third row needs 2 and 0 to end it on screen. The last row leaves the owner at
  // 1, so the screen edge alone ends it.
  struct end_row {
    const char* what;
    uint8_t owner_4, owner_5;
    int16_t x;
    int32_t phase, shown;
  } ends[] = {{"owner +4 = 1: flies on", 1, 0, 0, 1, 1},
              {"owner +5 = 1: flies on", 0, 1, 0, 1, 1},
              {"owner +4 and +5 both other than 1: dies still shown", 2, 0, 0, 2, 1},
              {"off the screen: dies hidden", 1, 0, 206, 2, 0}};
  for (const end_row& r : ends) {
    CASE(r.what, i++);
    start();
    HITCK_WORK* s = made2e(p1(), 0, 0);
    p1()->wk.phase = r.owner_4;
    p1()->wk.rtn[0] = r.owner_5;
    s->wk.x_int = r.x;  // 206 + 4 is past the 208 edge
    step(s);
    EXPECT_EQ(s->wk.phase, r.phase);
    EXPECT_EQ(s->wk.shown, r.shown);
  }

  CASE("kind 0's vanish: animation 14 at twice the scales, books given back, erased after the end bit", 0);
  start();
  PLW* o = p1();
  o->wk.scale_x = 1.5f;
  o->live_shells = 0;
  HITCK_WORK* s = made2e(o, 0, 1);
  o->wk.scale_x = 0.9f;  // the vanish takes the owner's scales as they are now
  s->wk.phase = 2;
  step(s);
  EXPECT_EQ(anim_of(s), 14);
  EXPECT_EQ(s->wk.rtn[0], 1);
  EXPECT_EQ(bits(s->wk.scale_x), twice(0.9f));
  // The shot gives its count back in vanish step 0, while animation 14 has still to play. The
  // reflector differs: it stays counted until its shrink is over.
  EXPECT_EQ(o->live_shells, 0);
  EXPECT_EQ(o->registered_work, 0u);
  EXPECT_EQ(o->wk.target, 0u);
  int32_t n = 0;
  bool ended = false;
  while (s->wk.phase == 2 && n < 20) {
    ended = shell_ended(s);
    step(s);
    n++;
  }
  EXPECT_TRUE(ended);  // the frame that erased it had the end bit before
  EXPECT_EQ(s->wk.phase, 3);
  EXPECT_EQ(s->wk.shown, 0);
  step(s);
  EXPECT_EQ(Hitck_chain_ctr, 0);
  finish();
}

void charged_shot() {
  // Strength sets several things at once here: speed 5 plus strength up to 2, as many extra hits
  // as the strength, and animation 3 plus strength. Strength 3 again has speed 0, which makes
  // facing irrelevant in its row.
  struct row {
    uint8_t strength, facing;
    int32_t speed;
  } rows[] = {{0, 1, 5}, {1, 0, 6}, {2, 1, 7}, {3, 0, 0}};
  int i = 0;
  for (const row& r : rows) {
    CASE("kind 1 by strength: speed, hits, list, animation, its start in the truncated scaled form", i++);
    start();
    PLW* o = p1();
    o->wk.facing = r.facing;
    o->wk.x_int = 20;
    o->wk.y_int = 5;
    o->wk.scale_x = 1.5f;
    o->wk.scale_y = 1.26f;  // 72 x 1.26 = 90.72: truncated to 90
    // Filled with ones beforehand so that the set-up's clearing of both bytes can be seen.
    o->char_work[2] = o->char_work[3] = 0xFF;
    HITCK_WORK* s = made2e(o, 1, r.strength);
    EXPECT_EQ(s->wk.speed_x, (r.facing ? 1 : -1) * r.speed * one);
    EXPECT_EQ(s->wk.accel_x, 0);
    // 156 is a whole offset of 104 at scale 1.5, added or taken away by facing. The height goes up
    // by 90 whichever way the owner faces.
    EXPECT_EQ(s->wk.x_int, r.facing ? 20 + 156 : 20 - 156);
    EXPECT_EQ(s->wk.y_int, 5 + 90);
    EXPECT_EQ(s->wk.z, 0);
    EXPECT_EQ(s->hit_count, r.strength);
    EXPECT_EQ(s->hit_count_start, r.strength);
    EXPECT_EQ(s->flag380, 1);
    EXPECT_EQ(s->wk.timer0, 180);
    EXPECT_EQ(anim_of(s), 3 + r.strength);
    EXPECT_EQ(s->wk.scale_x, 1.5f);
    EXPECT_EQ(o->char_work[2] | o->char_work[3], 0);
  }

  CASE("strength 2: records 2, 1, 0 of list 3; after each of the first two hits it stands and re-arms", 0);
  start();
  PLW* o = p1();
  HITCK_WORK* s = made2e(o, 1, 2);
  s->wk.x_int = 0;
  EXPECT_EQ(record_now(s), record_of(s, 3, 2));
  // Each pass is one flight step, one hit and a three-step pause, after which the shot flies on
  // with one hit less. Starting with 2 hits left, it survives two contacts, and the third, with 0
  // left, sends it to its vanish.
  for (int16_t h = 2; h >= 1; h--) {
    step(s);
    hit(s);
    EXPECT_EQ(s->wk.phase, 1);
    EXPECT_EQ(s->wk.live, 2);
    int32_t x = s->wk.x;
    int16_t cell = s->wk.ss_char;
    uint8_t timer = s->wk.frame_timer;
    step(s);  // the pause's first frame: one animation step, no motion
    EXPECT_EQ(s->wk.x, x);
    // A cell can last several frames, so an animation step shows either as a new cell or as a
    // changed timer. The next step must leave both alone.
    EXPECT_TRUE(s->wk.ss_char != cell || s->wk.frame_timer != timer);
    EXPECT_EQ(s->wk.rtn[0], 1);
    cell = s->wk.ss_char;
    timer = s->wk.frame_timer;
    step(s);  // standing
    EXPECT_EQ(s->wk.rtn[0], 1);
    EXPECT_EQ(s->wk.ss_char, cell);
    EXPECT_EQ(s->wk.frame_timer, timer);
    step(s);  // the third: re-armed with the next lower record
    EXPECT_EQ(s->wk.x, x);
    EXPECT_EQ(s->wk.rtn[0], 0);
    EXPECT_EQ(s->wk.live, 1);
    EXPECT_EQ(s->hit_count, h - 1);
    EXPECT_EQ(record_now(s), record_of(s, 3, static_cast<int16_t>(h - 1)));
  }
  hit(s);
  EXPECT_EQ(s->wk.phase, 2);

  CASE("on screen without contact: 180 frames of flight, dead in the 181st, hidden", 0);
  start();
  s = made2e(p1(), 1, 0);
  // Without speed and at the centre the shot cannot leave the screen, which leaves the timer as
  // the one thing that ends it.
  s->wk.speed_x = 0;
  s->wk.x_int = 0;
  s->freeze = 3;  // hit-stop frames do not count
  // 184 is 180 counted frames, the frame that ends the shot, and the 3 hit-stop frames during
  // which the timer stands. The set-up step was taken before counting began.
  EXPECT_EQ(steps_in(s, 1, 400), 184);
  EXPECT_EQ(s->wk.shown, 0);

  CASE("off the screen it dies at once, hidden, whatever its time", 0);
  start();
  s = made2e(p1(), 1, 0);
  s->wk.x_int = 230;
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.shown, 0);
  // The full 180 shows that the screen test comes before the countdown.
  EXPECT_EQ(s->wk.timer0, 180);

  CASE("kind 1's vanish: animation 15 at twice the scales", 0);
  // The shell of the case above is already in its vanish phase; step 0 is where the animation, the
  // scales and the books are dealt with.
  s->wk.rtn[0] = 0;
  step(s);
  EXPECT_EQ(anim_of(s), 15);
  EXPECT_EQ(bits(s->wk.scale_y), twice(p1()->wk.scale_y));
  EXPECT_EQ(p1()->live_shells, 0);
  finish();
}

// A shot of player 1 turned back by player 2's reflector in a collision check.
void reflection() {
  // `before` and `after` are speeds: 4 becomes -6 and 5 becomes -7.5, written as -15 / 2 to stay
  // in integers. With `p2_names_it` false, a mark is put over player 2's +940, and the shot's
  // release must leave it alone.
  struct row {
    int32_t kind;
    int32_t before, after;  // x speeds, 16.16
    bool p2_names_it;
  } rows[] = {{0, 4 * one, -6 * one, true}, {1, 5 * one, -15 * one / 2, true}, {0, 4 * one, -6 * one, false}};
  int i = 0;
  for (const row& r : rows) {
    CASE("a reflected shot flies back 1.5 times as fast and ends on the opponent's books", i++);
    start();
    PLW* o = p1();
    PLW* q = p2();
    // Special 2 keeps the reflector going through the ten steps below, which take it to full size
    // and into its hold. Without that it would be vanishing before the shot is made.
    in_special(q, 2);
    HITCK_WORK* ref = made2e(q, 2, 0);
    for (int f = 0; f < 10; f++) step(ref);
    HITCK_WORK* shot = made2e(o, r.kind, 0);
    EXPECT_EQ(shot->wk.speed_x, r.before);
    shell_anim(shot, 0);  // a frame with the clash box
    // Putting the shot on the reflector's own place makes their boxes meet in the check, however
    // far apart the owners stand.
    shot->wk.x_int = ref->wk.x_int;
    shot->wk.y_int = ref->wk.y_int;
    check();
    EXPECT_EQ(shot->reflected, 1);
    EXPECT_EQ(shot->wk.speed_x, r.after);
    EXPECT_EQ(ref->wk.phase, 2);
    // The shot's count moves from player 1 to player 2. Player 2 then holds 2, because the
    // reflector, though already vanishing, stays counted until it has shrunk.
    EXPECT_EQ(o->live_shells, 0);
    EXPECT_EQ(q->live_shells, 2);
    // The reflector's vanish calls out for the contact.
    int32_t at_die0 = voices(43);
    step(ref);
    EXPECT_EQ(voices(43) - at_die0, 1);
    EXPECT_EQ(q->wk.target, 0u);
    if (!r.p2_names_it) q->registered_work = 0x4444;
    // A turned shot settles with both players: the count and +940 are player 2's, while +20 is
    // cleared on player 1, who made it. Naming the shot there first makes that visible. Player 2
    // keeps 1, the reflector still shrinking.
    o->wk.target = port_addr(shot);
    shot->wk.phase = 2;
    shot->wk.rtn[0] = 0;
    step(shot);
    EXPECT_EQ(q->live_shells, 1);
    EXPECT_EQ(o->live_shells, 0);
    EXPECT_EQ(q->registered_work, r.p2_names_it ? 0u : 0x4444u);
    EXPECT_EQ(o->wk.target, 0u);
  }
  finish();
}

// ---- Kind 2: the reflector ----

void reflector() {
  // Hold timers by strength. Like the shots' speeds, the value for strength 3 is 0.
  int16_t holds[] = {30, 60, 75, 0};
  for (uint8_t strength = 0; strength < 4; strength++) {
    CASE("set-up by strength: 0.2 of the owner's scales, 72 ahead and 52 up, reflects, hold timer", strength);
    start();
    PLW* o = p1();
    o->wk.scale_x = 1.7f;
    o->wk.scale_y = 0.9f;
    o->wk.scale_z = 3.0f;
    HITCK_WORK* s = made2e(o, 2, strength);
    EXPECT_EQ(s->wk.x_int, ahead(-100, 72, 1.7f));
    EXPECT_EQ(s->wk.y_int, ahead(0, 52, 0.9f));
    EXPECT_EQ(bits(s->wk.scale_x), mul(bits(1.7f), b_fifth));
    EXPECT_EQ(bits(s->wk.scale_y), mul(bits(0.9f), b_fifth));
    EXPECT_EQ(s->wk.scale_z, 3.0f);
    EXPECT_EQ(s->reflect_class, -1);
    EXPECT_EQ(s->counter_flags[0] + s->counter_flags[1], 0);
    // `speed_x` is no speed in this kind but a frame counter: 10 for the growth here and 20 for
    // the shrink. Kinds 5 and 6 use it the same way, counting down from 88.
    EXPECT_EQ(s->wk.speed_x, 10);
    EXPECT_EQ(s->wk.timer0, holds[strength]);
    EXPECT_EQ(anim_of(s), 6 + strength);
  }

  CASE("growth: each axis by 0.2 of the owner's on that axis, exactly twice the owner's on the tenth", 0);
  start();
  PLW* o = p1();
  o->wk.scale_x = 1.7f;
  o->wk.scale_y = 0.9f;
  in_special(o, 2);
  HITCK_WORK* s = made2e(o, 2, 0);
  // The set-up leaves 0.2 of the owner's scale, and nine additions of 0.2 bring it to about 2.0
  // with rounding gathered on the way. The tenth step stores the exact double, so the oracle stops
  // at nine.
  uint32_t ox = mul(bits(1.7f), b_fifth), oy = mul(bits(0.9f), b_fifth);
  for (int f = 1; f <= 9; f++) {
    step(s);
    ox = grow(ox, b_fifth, 1.7f);
    oy = grow(oy, b_fifth, 0.9f);
    EXPECT_EQ(bits(s->wk.scale_x), ox);
    EXPECT_EQ(bits(s->wk.scale_y), oy);
    EXPECT_EQ(s->wk.rtn[0], 0);
  }
  o->wk.x_int = -90;  // it follows the owner
  step(s);
  EXPECT_EQ(s->wk.rtn[0], 1);
  EXPECT_EQ(bits(s->wk.scale_x), twice(1.7f));
  EXPECT_EQ(bits(s->wk.scale_y), twice(0.9f));
  EXPECT_EQ(s->wk.x_int, ahead(-90, 72, 1.7f));

  CASE("a timer of 30 holds 29 frames; the 30th ends it shown, without a voice", 0);
  // The last of the 30 steps is the one that leaves the phase, so 29 were held.
  int32_t held = steps_in(s, 1, 100) - 1;
  EXPECT_EQ(held, 29);
  EXPECT_EQ(s->wk.shown, 1);
  // Read before the vanish step: a reflector that runs out of time stays silent, while one that
  // turned a shot asks for voice 43 in this same step.
  int32_t voiced = voices(43);
  step(s);
  EXPECT_EQ(voices(43), voiced);

  // The growth takes ten steps, so frame 4 falls inside it and frame 14 inside the hold, which at
  // strength 1 has a timer of 60. The loop runs one step fewer than `at`, and the cause is set
  // just before the last.
  struct end_row {
    const char* what;
    int32_t at;  // frames after the set-up
    int32_t cause;
    int32_t shown;
  } ends[] = {{"owner hit during the growth: hidden at once", 4, 0, 0},
              {"owner's own attack connected during the growth: hidden", 4, 1, 0},
              {"owner hit during the hold: shown", 14, 0, 1},
              {"owner out of special 2 during the hold: shown, no voice", 14, 2, 1},
              {"owner out of mode 7 during the hold: shown, no voice", 14, 3, 1}};
  int i = 0;
  for (const end_row& r : ends) {
    CASE(r.what, i++);
    start();
    in_special(p1(), 2);
    s = made2e(p1(), 2, 1);
    for (int f = 1; f < r.at; f++) step(s);
    EXPECT_EQ(s->wk.phase, 1);
    switch (r.cause) {
      case 0: p1()->reaction_402[0] = 1; break;
      case 1: p1()->attack_result = 1; break;
      case 2: p1()->special_no = 3; break;
      default: p1()->wk.rtn[1] = 8; break;
    }
    step(s);
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(s->wk.shown, r.shown);
    EXPECT_EQ(p1()->wk.target, port_addr(s));
    voiced = voices(43);
    step(s);  // vanish step 0 lets special 2 go on
    EXPECT_EQ(p1()->wk.target, 0u);
    EXPECT_EQ(voices(43), voiced);
  }

  CASE("the vanish: twice the owner's scales shrinking by 0.05 of them to once over 20 frames", 0);
  start();
  o = p1();
  o->wk.scale_x = 1.5f;
  o->wk.scale_y = 0.75f;
  o->live_shells = 1;
  s = made2e(o, 2, 0);
  // The shell is still at 0.2 of the owner's scales here. Sending it straight to its vanish shows
  // that the shrink starts from twice the owner's scales and not from the size the shell had.
  s->wk.phase = 2;
  step(s);
  EXPECT_EQ(anim_of(s), 9);
  EXPECT_EQ(s->wk.speed_x, 20);
  EXPECT_EQ(s->wk.rtn[1], 1);
  ox = twice(1.5f);
  oy = twice(0.75f);
  EXPECT_EQ(bits(s->wk.scale_x), ox);
  for (int f = 1; f <= 20; f++) {
    EXPECT_EQ(s->wk.phase, 2);
    // Checked before each of the 20 steps, so the count and +940 must hold right up to the step
    // that ends the shrink. The other shell counted beforehand makes the drop 2 to 1.
    EXPECT_EQ(o->live_shells, 2);
    EXPECT_EQ(o->registered_work, port_addr(s));
    step(s);
    ox = shrink(ox, b_twentieth, 1.5f);
    oy = shrink(oy, b_twentieth, 0.75f);
    EXPECT_EQ(bits(s->wk.scale_x), ox);
    EXPECT_EQ(bits(s->wk.scale_y), oy);
  }
  // 2 less twenty times 0.05 is 1, so the scale ends near the owner's 1.5. The range allows for
  // the gathered rounding; the exact bits were compared in the loop.
  EXPECT_TRUE(s->wk.scale_x > 1.49f && s->wk.scale_x < 1.51f);
  EXPECT_EQ(s->wk.phase, 3);
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(o->live_shells, 1);
  EXPECT_EQ(o->registered_work, 0u);
  step(s);
  EXPECT_EQ(Hitck_chain_ctr, 0);
  finish();
}

// ---- Kind 3: the reach ----

void reach() {
  CASE("facing 1: 96 ahead, 4 x scale a frame to 116 ahead, then following the owner", 0);
  start();
  PLW* o = p1();
  o->wk.x_int = 0;
  o->wk.scale_x = o->wk.scale_y = 1.25f;
  o->wk.frame_b3 = 1;
  o->registered_work = 0;
  HITCK_WORK* s = made2e(o, 3, 0);
  // All distances are multiplied by the scale of 1.25: 96 gives 120, 68 gives 85, the 4 a frame
  // gives 5, and the end point 116 gives 145.
  EXPECT_EQ(s->wk.x_int, 120);
  EXPECT_EQ(s->wk.y_int, 85);
  EXPECT_EQ(s->reflect_class + s->counter_flags[0] + s->counter_flags[1], 0);
  EXPECT_EQ(anim_of(s), 10);
  uint32_t sx = mul(bits(1.25f), b_fifth);
  EXPECT_EQ(bits(s->wk.scale_x), sx);
  int16_t xs[] = {125, 130, 135, 140, 145};
  for (int f = 0; f < 5; f++) {
    step(s);
    sx = mul(sx, b_six_fifths);
    EXPECT_EQ(s->wk.x_int, xs[f]);
    EXPECT_EQ(bits(s->wk.scale_x), sx);  // 0.24, 0.288, 0.3456, 0.41472, 0.497664 of the owner's
  }
  step(s);  // the sixth: at the point, 0.7 of the owner's
  EXPECT_EQ(s->wk.x_int, 145);
  EXPECT_EQ(s->wk.rtn[2], 1);
  // One more growth by 1.2 would give about 0.597; the size is set to 0.7 instead when the slide
  // ends. From then on the place is the owner's plus 145, hence 30 + 145 = 175.
  EXPECT_EQ(bits(s->wk.scale_x), mul(bits(1.25f), b_seven_tenths));
  o->wk.x_int = 30;
  step(s);
  EXPECT_EQ(s->wk.x_int, 175);
  EXPECT_EQ(s->wk.y_int, 85);

  CASE("the owner's marker 0 on screen: hidden; erased the next frame, +470 lowered, +940 kept", 0);
  o->wk.frame_b3 = 0;
  o->live_shells = 1;
  o->registered_work = port_addr(s);
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.shown, 0);
  step(s);
  EXPECT_EQ(s->wk.phase, 3);
  EXPECT_EQ(o->live_shells, 0);
  EXPECT_EQ(o->wk.target, 0u);
  // The reach leaves +940 naming it after its release, as kinds 5 and 6 do. The shots, the
  // reflector and the rider clear theirs.
  EXPECT_EQ(o->registered_work, port_addr(s));
  step(s);
  EXPECT_EQ(Hitck_chain_ctr, 0);
  finish();
}

// ---- Kinds 4-6 ----

void rider() {
  CASE("set-up: record 1 of list 0, animation 16, the owner's place, twice its scales", 0);
  start();
  PLW* o = p1();
  in_special(o, 6);
  o->wk.x = 10 * one + 5;
  o->wk.y = 3 * one;
  o->wk.z = 9;
  o->wk.scale_x = 1.1f;
  HITCK_WORK* s = made2e(o, 4, 1);
  EXPECT_EQ(s->hit_count, 1);
  EXPECT_EQ(s->hit_count_start, 1);
  EXPECT_EQ(record_now(s), record_of(s, 0, 1));
  // Guards the check above it: if both records folded to the same word, a wrong selection would
  // pass unseen.
  EXPECT_TRUE(record_of(s, 0, 1) != record_of(s, 0, 0));
  EXPECT_EQ(anim_of(s), 16);
  EXPECT_EQ(s->wk.x, o->wk.x);
  EXPECT_EQ(s->wk.z, 9);
  EXPECT_EQ(bits(s->wk.scale_x), twice(1.1f));

  CASE("it takes the owner's place every frame of special 6", 0);
  for (int f = 0; f < 3; f++) {
    o->wk.x += one;
    o->wk.y += 2 * one;
    step(s);
    EXPECT_EQ(s->wk.x, o->wk.x);
    EXPECT_EQ(s->wk.y, o->wk.y);
  }

  CASE("while the owner's marker is 2 animation 10 starts again from its first frame every frame", 0);
  o->wk.frame_b3 = 2;
  step(s);
  EXPECT_EQ(anim_of(s), 10);
  // A running animation would move its timer or its cell on. Both staying the same over three
  // steps shows a restart on every frame.
  uint32_t frame = s->wk.frame;
  uint8_t timer = s->wk.frame_timer;
  for (int f = 0; f < 3; f++) {
    step(s);
    EXPECT_EQ(s->wk.frame, frame);
    EXPECT_EQ(s->wk.frame_timer, timer);
  }
  // Back to 0, since the restart would otherwise go on into the hit case that uses this same
  // shell.
  o->wk.frame_b3 = 0;

  CASE("its hit: was-hit state, hits left 0, a standing pause, then out of the checks for good", 0);
  hit(s);
  EXPECT_EQ(s->wk.phase, 1);
  EXPECT_EQ(s->wk.rtn[0], 1);
  EXPECT_EQ(s->hit_count, 0);
  int32_t x = s->wk.x;
  o->wk.x += 7 * one;
  step(s);
  step(s);
  EXPECT_EQ(s->wk.x, x);
  step(s);
  EXPECT_EQ(s->wk.rtn[0], 0);
  // The hits and the record come back after the pause, but `live` stays 2, the value kind 1 has
  // during its pause; kind 1 returns to 1 when it is re-armed. So the rider hits once and still
  // follows its owner afterwards.
  EXPECT_EQ(s->wk.live, 2);
  EXPECT_EQ(s->hit_count, 1);
  EXPECT_EQ(record_now(s), record_of(s, 0, 1));
  step(s);
  EXPECT_EQ(s->wk.x, o->wk.x);

  struct end_row {
    const char* what;
    int32_t cause;
  } ends[] = {{"the owner's special no longer 6", 0}, {"the owner's mode no longer 7", 1}, {"the owner hit", 2}};
  int i = 0;
  for (const end_row& r : ends) {
    CASE(r.what, i++);
    start();
    o = p1();
    in_special(o, 6);
    // With another shell already counted, the count must go 1, 2, 1, which tells a decrease from a
    // reset to 0.
    o->live_shells = 1;
    s = made2e(o, 4, 0);
    step(s);
    switch (r.cause) {
      case 0: o->special_no = 7; break;
      case 1: o->wk.rtn[1] = 8; break;
      default: o->reaction_402[0] = 1; break;
    }
    // The frame that ends the rider must not advance its animation. In that same step it is hidden
    // and its books are returned, so no die phase is needed.
    int16_t cell = s->wk.ss_char;
    uint8_t timer = s->wk.frame_timer;
    step(s);
    EXPECT_EQ(s->wk.phase, 3);  // no die phase
    EXPECT_EQ(s->wk.shown, 0);
    EXPECT_EQ(s->wk.ss_char, cell);
    EXPECT_EQ(s->wk.frame_timer, timer);
    EXPECT_EQ(o->wk.target, 0u);
    EXPECT_EQ(o->registered_work, 0u);
    EXPECT_EQ(o->live_shells, 1);
    step(s);
    EXPECT_EQ(Hitck_chain_ctr, 0);
  }

  CASE("off the screen: its die phase gives the books back the next frame", 0);
  start();
  o = p1();
  in_special(o, 6);
  s = made2e(o, 4, 0);
  s->wk.x_int = 300;
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  // Leaving the screen takes two steps: the shell is still counted in its die phase, and the books
  // come back on the step after.
  EXPECT_EQ(o->live_shells, 1);
  step(s);
  EXPECT_EQ(s->wk.phase, 3);
  EXPECT_EQ(o->live_shells, 0);
  EXPECT_EQ(o->registered_work, 0u);
  EXPECT_EQ(o->wk.target, 0u);
  finish();
}

void standing() {
  // `owner_28` goes to the owner's `timer0`. Animation 13 appears for both kinds, for kind 5 with
  // that field at 0 and for kind 6 with it at 1. The distance `dx` is seen at scale 1.
  struct row {
    int32_t kind;
    uint8_t strength;
    int16_t owner_28;
    int32_t anim, dx;
  } rows[] = {{5, 0, 1, 11, 80}, {5, 2, 0, 13, 80}, {6, 2, 0, 12, 26}, {6, 0, 1, 13, 26}};
  int i = 0;
  for (const row& r : rows) {
    CASE("kinds 5 and 6: animation, place, 1.5 of the scales, colours, voice 51 at each start", i++);
    start();
    PLW* o = p1();
    o->wk.x_int = 0;
    o->wk.y_int = 12;
    o->wk.scale_x = 1.0f;
    o->wk.scale_y = 0.8f;
    o->wk.timer0 = r.owner_28;
    int32_t voiced = voices(51);
    HITCK_WORK* s = made2e(o, r.kind, r.strength);
    EXPECT_EQ(voices(51), voiced + 1);
    EXPECT_EQ(anim_of(s), r.anim);
    EXPECT_EQ(s->wk.x_int, r.dx);
    EXPECT_EQ(s->wk.y_int, 12);
    EXPECT_EQ(bits(s->wk.scale_y), mul(bits(0.8f), b_three_halves));
    EXPECT_EQ(s->wk.speed_x, 88);
    uint8_t* m = shell_margins(s);
    EXPECT_EQ(m[0] + m[1] + m[2] + m[3], 128);
    bool dark = r.kind == 6;
    EXPECT_EQ(s->wk.disp_flags, dark ? 0x400u : 0u);
    EXPECT_EQ(s->wk.rgb[1], dark ? 0.35f : 1.0f);
    EXPECT_EQ(s->wk.alpha, 1.0f);
  }

  for (int32_t kind = 5; kind <= 6; kind++) {
    CASE("on screen: 88 counted frames, y x 1.2 from 47, x x 0.8 from 27, hidden at 0", kind);
    start();
    PLW* o = p1();
    o->wk.x_int = 0;
    o->live_shells = 1;
    HITCK_WORK* s = made2e(o, kind, 0);
    uint32_t sx = bits(s->wk.scale_x), sy = bits(s->wk.scale_y);
    // `g` is the count expected after the step, so 87 down to 0 makes 88 steps. The width shrinks
    // in the last 28 of them and the height grows in the last 48, leaving the shape narrow and
    // tall before it is hidden.
    for (int32_t g = 87; g >= 0; g--) {
      EXPECT_EQ(s->wk.phase, 1);
      step(s);
      if (g <= 27) sx = mul(sx, b_four_fifths);
      if (g <= 47) sy = mul(sy, b_six_fifths);
      EXPECT_EQ(s->wk.speed_x, g);
    }
    EXPECT_EQ(bits(s->wk.scale_x), sx);
    EXPECT_EQ(bits(s->wk.scale_y), sy);
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(s->wk.shown, 0);
    EXPECT_EQ(o->live_shells, 2);
    step(s);
    EXPECT_EQ(s->wk.phase, 3);
    EXPECT_EQ(o->live_shells, 1);
    EXPECT_EQ(o->wk.target, 0u);
    EXPECT_EQ(o->registered_work, port_addr(s));
  }

  // `counted` shows the order within a step: off the screen the counter stays at 88, so that test
  // comes before the countdown, while an owner hit on screen still uses up a frame and leaves 87.
  struct end_row {
    const char* what;
    int16_t x;
    bool hit;
    int32_t shown, counted;
  } ends[] = {{"off the screen: to its end without counting, shown", 260, false, 1, 88},
              {"off the screen with the owner hit: hidden", 260, true, 0, 88},
              {"the owner hit on screen: hidden", 0, true, 0, 87}};
  for (const end_row& r : ends) {
    CASE(r.what, i++);
    start();
    HITCK_WORK* s = made2e(p1(), 5, 0);
    s->wk.x_int = r.x;
    p1()->reaction_402[0] = r.hit ? 1 : 0;
    step(s);
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(s->wk.shown, r.shown);
    EXPECT_EQ(s->wk.speed_x, r.counted);
  }
  finish();
}

// The move steps that start the shells, on the built starter.
void starting_steps() {
  // `marker` is the frame marker given to the owner before the move step is called. The shell
  // itself is not stepped, so the kind and the books checked are as the starter left them.
  struct row {
    const char* what;
    int32_t (*step)(PLW*);
    uint8_t marker;
    int32_t kind;
  } rows[] = {{"special 0, step 1", pl2e_sp01, 2, 0}, {"special 1, step 3", pl2e_sp13, 1, 1},
              {"special 2, step 1", pl2e_sp21, 2, 2}, {"special 5, step 2", pl2e_sp52, 2, 3},
              {"special 6, step 0", pl2e_sp60, 0, 4}};
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start();
    PLW* o = p1();
    o->wk.frame_b3 = r.marker;
    r.step(o);
    HITCK_WORK* s = at(o->registered_work);
    EXPECT_TRUE(s != nullptr);
    // A step that starts nothing has failed the check above; going on to the next row avoids
    // reading through nullptr.
    if (s == nullptr) continue;
    EXPECT_EQ(s->wk.kind[0], r.kind);
    EXPECT_EQ(o->wk.target, port_addr(s));
    EXPECT_EQ(o->live_shells, 1);
  }
  finish();
}

}  // namespace

// The character data must be loaded before anything else, as the shells are built on it. Each
// group begins its first case with `start()`, so none relies on a shell left by the group before.
SCENARIO(pshl2e) {
  if (port_test::scenario_usage("usage: pshl2e <dir>\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  starter();
  shot();
  charged_shot();
  reflection();
  reflector();
  reach();
  rider();
  standing();
  starting_steps();
  port_test::scenario_finish("pshl2e");
}
