// Character 0x2f's shells on the generator's character data (shell_fixture.h), made by its
// starter and run through their entry: the thrown objects' set-up, marked-frame jumps, landing,
// pop, bounce and blinking vanish, their blows and the release off screen; the bomb's arc,
// slide and three blasts; the follower; the releases of the system record's +284; the common
// set-up's flags and the tables' bounds. The tables are the test's own. "pshl2f <dir>" prints
// "pshl2f ok".
#include <stdint.h>
#include <string.h>

#include "game/player/char_frame.h"
#include "game/player/hit_boxes.h"
#include "port/records/sys.h"
#include "port/runtime/guest_image.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;
using flow_test::hole_calls;

namespace {

// Positions, speeds and accelerations are 16.16 fixed point: 0x10000 is one pixel, and fields such
// as x_int hold the whole pixels.
constexpr int32_t one = 0x10000;
// Kinds 0 to 2 have an entry, so this count is also the first kind past the table; follower()
// makes a shell of it.
constexpr uint32_t kind_table = 3;  // pshl2f_move_jmp_tbl__44 cells

CHAR_FRAME opponent_frame;
ATCK_BOX attacks[2];
HIT_BOX boxes[2];
uint8_t box_index[8];
WORK followed;

// One record is four cells: speed x, speed y, acceleration x, acceleration y. The x values are for
// a shell facing 1; the set-up negates them for facing 0.
void set_rate(uint32_t k, int32_t vx, int32_t vy, int32_t ax, int32_t ay) {
  int32_t* r = &pshl2f0_rate_tbl__59[4 * k];
  r[0] = vx;
  r[1] = vy;
  r[2] = ax;
  r[3] = ay;
}

// Puts the whole state back before a case. The tables are filled after fresh and the fixups, so
// the values below are the ones the shells read. Sub-kind 1, for example, gets offset (31, 41) and
// animation 10.
void start() {
  fresh(0x2f);
  port_apply_fixups(port_fixup_list1);
  for (uint32_t k = 0; k < 8; k++) {
    pshl2f0_pos_tbl__57[2 * k] = static_cast<int16_t>(30 + k);
    pshl2f0_pos_tbl__57[2 * k + 1] = static_cast<int16_t>(40 + k);
    // Only byte 1 of the four carries the animation number. The others hold 0xEE, so a read of the
    // wrong byte shows up in the animation checks.
    memset(&pshl2f0_chr_tbl__58[4 * k], 0xEE, 4);
    pshl2f0_chr_tbl__58[4 * k + 1] = static_cast<uint8_t>(9 + k);
    // Sub-kind 7 gets no record because the rate table ends at 6, while the offset and animation
    // tables run to 7.
    if (k < 7) set_rate(k, 2 * one, 5 * one, one / 2, -one / 4);
  }
  // Sixteen pairs, x from -8 to 7 and y from 100 to 115. The y value names its row, so bomb() can
  // tell from a blast's height which row was drawn.
  for (int32_t i = 0; i < 16; i++) {
    exp_rnd_tbl__190[2 * i] = static_cast<int16_t>(i - 8);
    exp_rnd_tbl__190[2 * i + 1] = static_cast<int16_t>(100 + i);
  }
  memset(&opponent_frame, 0, sizeof opponent_frame);
  memset(attacks, 0, sizeof attacks);
  // Only entry 1 of the attacks and of the boxes has a size, and box_index[0] leads to it. Entry 0
  // stays empty, so a test that ignored the index would find no touch.
  attacks[1].box = {0, 0, 10, 10};
  boxes[1] = {0, 0, 10, 10};
  memset(box_index, 0, sizeof box_index);
  box_index[0] = 1;
  memset(&followed, 0, sizeof followed);
  PLW* t = p2();
  t->wk.frame = port_addr(&opponent_frame);
  t->box_tables[atck_box_table] = port_addr(attacks);
  for (PLW& p : player_work) p.floor_y = 0;
  p1()->side_no = 0;
  p2()->side_no = 1;
  // Cases leave these set: ko_release ends a row with ko_hold at -1, and off_screen ends one with
  // frozen at 1. The next case must not inherit them.
  sys_work()->ko_hold = 0;
  sys_work()->frozen = 0;
  CS_Option_Work[7] = 3;  // both pads rumble
  sys_work()->game_mode = 0;
  Vib_work[0] = {0, 0};
  Vib_work[1] = {0, 0};
}

void stop() {
  sys_work()->ko_hold = 0;
  finish();
}

// A shell of player 1 as the move makes it, its set-up not run yet.
HITCK_WORK* thrown(uint8_t kind, uint8_t sub) { return port_at<HITCK_WORK>(pshl2f_set(p1(), kind, sub)); }

// The same with its set-up (and first frame) run.
HITCK_WORK* made(uint8_t kind, uint8_t sub) {
  // The set-up reads preset speeds and the followed object in this first step, so cases that need
  // them call thrown, write the fields and then step themselves.
  HITCK_WORK* s = thrown(kind, sub);
  step(s);
  return s;
}

// Either sign is enough: the work has left the shells' list or is no longer live. steps_in_phase
// uses it so as not to step a work that was given back.
bool released(const HITCK_WORK* s) { return s->wk.list != work_list_hitck || s->wk.live == 0; }

// Steps while the phase stays `phase`; the steps taken.
int32_t steps_in_phase(HITCK_WORK* s, uint8_t phase, int32_t limit = 300) {
  // A result equal to `limit` means the phase did not end by itself, so a caller that cares must
  // compare against it.
  int32_t n = 0;
  while (s->wk.phase == phase && !released(s) && n < limit) {
    step(s);
    n++;
  }
  return n;
}

// A shell sent to its die phase (+0 = 2): the die frame, its owner's count `after_die`, +940
// cleared; the erase frame releases it, the count then `after_erase`.
void die_and_erase(HITCK_WORK* s, uint8_t after_die, uint8_t after_erase) {
  // The owner is fetched first because its count is read after the shell is gone. A bomb is
  // counted off by its die frame (2, then 1 and 1), a follower by its erase frame (1, 1, then 0).
  PLW* o = shell_owner(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.live, 2);
  step(s);
  EXPECT_EQ(s->wk.phase, 3);
  EXPECT_EQ(o->live_shells, after_die);
  EXPECT_EQ(o->registered_work, 0u);
  int16_t free_before = Hitck_free_ctr;
  step(s);
  EXPECT_EQ(Hitck_free_ctr, free_before + 1);
  EXPECT_EQ(o->live_shells, after_erase);
}

// ---- Kind 0 ----

void kind0_set_up() {
  struct row {
    uint8_t facing;
    int32_t side;
  } rows[] = {{1, 1}, {0, -1}};
  int i = 0;
  for (const row& r : rows) {
    CASE("preset speeds give the jump offsets; the rate record, offset and animation of the sub-kind", i++);
    start();
    PLW* o = p1();
    o->wk.facing = r.facing;
    o->wk.y_int = 6;
    HITCK_WORK* s = thrown(0, 1);
    EXPECT_EQ(o->live_shells, 1);
    // The set-up keeps the whole pixels of the preset speeds in the timers, 12.5 as 12 and -3.0 as
    // -3, then loads the real speeds from the rate record. marked_frames uses the kept pair as its
    // jump offset.
    s->wk.speed_x = 0xC8000;    // 12.5
    s->wk.speed_y = -0x30000;   // -3.0
    step(s);
    EXPECT_EQ(s->wk.timer0, 12);
    EXPECT_EQ(s->wk.timer1, -3);
    EXPECT_EQ(s->wk.phase, 1);
    EXPECT_EQ(s->wk.shown, 1);
    EXPECT_EQ(s->wk.facing, r.facing);
    EXPECT_EQ(anim_of(s), 10);
    // The first frame already flew: x by its speed (no x acceleration), y by its speed.
    EXPECT_EQ(s->wk.speed_x, r.side * 2 * one);
    EXPECT_EQ(s->wk.accel_x, r.side * one / 2);
    // The move comes before the acceleration: y rose by the full 5 while the speed left for the
    // next frame is 4.75.
    EXPECT_EQ(s->wk.speed_y, 5 * one - one / 4);
    // Facing 1 this is -100 + 31 + 2 = -67, facing 0 it is -100 - 31 - 2 = -133: offset and speed
    // are both mirrored.
    EXPECT_EQ(s->wk.x, (-100 + r.side * 31) * one + r.side * 2 * one);
    EXPECT_EQ(s->wk.y, (6 + 41 + 5) * one);
    const uint8_t* m = shell_margins(s);
    EXPECT_TRUE(m[0] == 16 && m[1] == 16 && m[2] == 32 && m[3] == 32);
    // 1284 is 0x504, so type 4 and number 5 are checked at once.
    EXPECT_EQ(s->wk.trans_type | s->wk.trans_no << 8, 1284);
    EXPECT_EQ(s->wk.scale_x, 1.0f);
    EXPECT_EQ(s->wk.disp_flags, 0u);
    EXPECT_TRUE(s->reflect_class == 0 && s->counter_flags[0] == 0 && s->counter_flags[1] == 0);
  }

  struct flag_row {
    int32_t flags;
    int8_t b0, b1, b2;
  } flags[] = {{5, 1, 0, 1}, {2, 0, 1, 0}, {0, 0, 0, 0}};
  i = 0;
  for (const flag_row& r : flags) {
    CASE("the common set-up's flags: bit 0 to +340, bit 1 to +341, bit 2 to +342", i++);
    start();
    HITCK_WORK* s = thrown(0, 0);
    // Called directly instead of through a step, so the phase check below shows that this function
    // itself moves the shell on to phase 1.
    pshl2f_init_comn(s, p1(), r.flags);
    EXPECT_EQ(s->reflect_class, r.b0);
    EXPECT_EQ(s->counter_flags[0], r.b1);
    EXPECT_EQ(s->counter_flags[1], r.b2);
    EXPECT_EQ(s->wk.phase, 1);
  }

  CASE("sub-kind 7 has no rate record: no speed, one named hole; 9 has no animation or offset", 0);
  start();
  // Hole counts are compared as differences, so holes counted earlier do not matter.
  int32_t rate_before = hole_calls("pshl2f0_rate_tbl__59[7]");
  HITCK_WORK* s = made(0, 7);
  EXPECT_EQ(hole_calls("pshl2f0_rate_tbl__59[7]"), rate_before + 1);
  EXPECT_EQ(s->wk.speed_x, 0);
  EXPECT_EQ(s->wk.speed_y, 0);
  int32_t chr_before = hole_calls("pshl2f0_chr_tbl__58[9]"), pos_before = hole_calls("pshl2f0_pos_tbl__57[9]");
  made(0, 9);
  EXPECT_EQ(hole_calls("pshl2f0_chr_tbl__58[9]"), chr_before + 1);
  EXPECT_EQ(hole_calls("pshl2f0_pos_tbl__57[9]"), pos_before + 1);
  stop();
}

void marked_frames() {
  struct row {
    uint8_t sub, facing;
    int16_t x;
    bool jumps;
  } rows[] = {{4, 1, 100 - 12, true}, {4, 0, 100 + 12, true}, {3, 1, 100 - 12, true}, {2, 1, 0, false}};
  int i = 0;
  for (const row& r : rows) {
    CASE("sub-kinds above 2 jump to the opponent's x -/+ +28 and +30 down at a marked frame", i++);
    start();
    p1()->wk.facing = r.facing;
    // With no speed or acceleration, a change of position in the second step can only come from
    // the jump.
    set_rate(r.sub, 0, 0, 0, 0);
    HITCK_WORK* s = thrown(0, r.sub);
    s->wk.speed_x = 12 * one;
    s->wk.speed_y = -3 * one;
    step(s);
    int16_t x = s->wk.x_int, y = s->wk.y_int;
    // The mark is set by hand on the shell's frame data after the first step. The opponent stands
    // at x 100, so the jump ends at 88 for facing 1 and at 112 for facing 0; y moves by the kept
    // -3.
    s->wk.frame_b3 = 1;
    step(s);
    EXPECT_EQ(s->wk.x_int, r.jumps ? r.x : x);
    EXPECT_EQ(s->wk.y_int, r.jumps ? y - 3 : y);
  }
  stop();
}

void landing_and_vanish() {
  CASE("a landing: voice 45, pops at 10 under 1, bounces at 2 under 0.25, erased at the second landing", 0);
  start();
  PLW* o = p1();
  // Starting 2 above the floor and falling 1 a frame, the shell is at 1 after its set-up, at 0
  // after the next step, and below 0 on the third. Reaching 0 exactly is not yet a landing; going
  // below it is, and y is then put back to 0.
  pshl2f0_pos_tbl__57[0] = 0;
  pshl2f0_pos_tbl__57[1] = 2;
  set_rate(0, 0, -one, 0, 0);
  HITCK_WORK* s = made(0, 0);
  EXPECT_EQ(s->wk.y_int, 1);
  step(s);
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.y, 0);
  int32_t voice_bank = 51 + 17 * s->wk.side;
  EXPECT_EQ(requests_of(voice_bank, 45), 1);
  int16_t x = s->wk.x_int;
  uint8_t shown = s->wk.shown;
  step(s);  // die0
  EXPECT_EQ(o->registered_work, 0u);
  EXPECT_EQ(anim_of(s), 3);
  EXPECT_EQ(s->wk.speed_y, 10 * one);
  EXPECT_EQ(s->wk.accel_y, -one);
  EXPECT_EQ(s->wk.shown, shown ^ 1);
  // Starts at 1 for the toggle die0 made just above.
  int32_t pops = 0, blinks = 1;
  while (s->wk.rtn[0] == 1 && pops < 100) {
    shown = s->wk.shown;
    step(s);
    blinks += s->wk.shown != shown;
    pops++;
  }
  // 10 + 9 + ... - 10 is back at 0 after 21 frames and below it at the 22nd.
  EXPECT_EQ(pops, 22);
  EXPECT_EQ(s->wk.speed_y, 2 * one);
  EXPECT_EQ(s->wk.accel_y, -one / 4);
  int32_t bounce = 0;
  while (s->wk.phase == 2 && bounce < 100) {
    shown = s->wk.shown;
    step(s);
    blinks += s->wk.shown != shown;
    bounce++;
  }
  // 2n - 0.125 n (n - 1) falls below 0 at n = 18.
  EXPECT_EQ(bounce, 18);
  // 1 + 22 + 18 = 41 toggles: the shell blinks on every frame of the vanish, including those that
  // change step.
  EXPECT_EQ(blinks, 1 + pops + bounce);
  EXPECT_EQ(s->wk.phase, 3);
  EXPECT_EQ(s->wk.x_int, x);
  // The vanish clears the owner's registered work at its start but leaves the count alone; the
  // count drops only with the release below.
  EXPECT_EQ(o->live_shells, 1);
  int16_t free_before = Hitck_free_ctr;
  step(s);
  EXPECT_EQ(Hitck_free_ctr, free_before + 1);
  EXPECT_EQ(o->live_shells, 0);
  EXPECT_EQ(requests_of(voice_bank, 45), 1);
  stop();
}

void struck() {
  struct row {
    uint8_t sub, opponent;
    bool voiced;
  } rows[] = {{6, 0x2A, true}, {6, 0x05, false}, {5, 0x2A, false}};
  int i = 0;
  for (const row& r : rows) {
    CASE("struck by the opponent's attack: the vanish; sub-kind 6 voices 36 against character 0x2a", i++);
    start();
    p2()->wk.char_id = r.opponent;
    HITCK_WORK* s = made(0, r.sub);
    opponent_frame.opp_clear = 1;
    // The opponent is placed after the set-up frame, when the shell's position is known. The next
    // step moves the shell only 2 across and less than 5 up, well within the boxes' reach.
    p2()->wk.x_int = s->wk.x_int;
    p2()->wk.y_int = s->wk.y_int;
    s->vs_boxes = port_addr(boxes);
    s->box_set = port_addr(box_index);
    int32_t bank = 51 + 17 * s->wk.side;
    step(s);
    EXPECT_EQ(s->wk.phase, 2);
    // The vanish must begin at its first step, so the step counters have to be zero along with the
    // phase change.
    EXPECT_TRUE(s->wk.rtn[0] == 0 && s->wk.rtn[1] == 0 && s->wk.rtn[2] == 0);
    EXPECT_EQ(requests_of(bank, 36), r.voiced ? 1 : 0);
  }

  CASE("the attack test: an attack 21 pixels away does not touch", 0);
  start();
  HITCK_WORK* s = made(0, 0);
  opponent_frame.opp_clear = 1;
  // The boxes reach 10 to each side, so they touch up to a distance of 10 + 10 = 20. Edges that
  // just meet count as a touch, and 21 is the first miss.
  p2()->wk.x_int = static_cast<int16_t>(s->wk.x_int + 21);
  p2()->wk.y_int = s->wk.y_int;
  s->vs_boxes = port_addr(boxes);
  s->box_set = port_addr(box_index);
  EXPECT_EQ(pshl2f_pl_atck_ck(s), 0);
  p2()->wk.x_int = static_cast<int16_t>(s->wk.x_int + 20);
  EXPECT_EQ(pshl2f_pl_atck_ck(s), 1);
  // An address outside module memory: the test must report no touch and one hole instead of
  // reading through it.
  s->vs_boxes = 0xFFFFFF00u;
  int32_t before = hole_calls("pshl2f box");
  EXPECT_EQ(pshl2f_pl_atck_ck(s), 0);
  EXPECT_EQ(hole_calls("pshl2f box"), before + 1);

  // The result is a signed byte, so -2 is 254 and -3 is 253. Of the non-zero results here only 254
  // still pops, as does 0, no hit at all.
  struct result_row {
    int8_t result;
    bool pops;
  } results[] = {{0, true}, {-2, true}, {1, false}, {-3, false}};
  i = 0;
  for (const result_row& r : results) {
    CASE("a hit or clash other than 254 skips the pop: erased next frame", i++);
    start();
    s = made(0, 0);
    s->hit_result = r.result;
    // Sends the shell to phase 2 at step 0 by hand, so the next step runs the first die frame with
    // the result under test.
    pshl2f_routine(&s->wk, 2, 0, 0, 0);
    step(s);
    EXPECT_EQ(s->wk.phase, r.pops ? 2 : 3);
    EXPECT_EQ(anim_of(s) == 3, r.pops);
  }
  stop();
}

void off_screen() {
  struct row {
    uint8_t others;       // other counted shells of the owner
    uint8_t freeze_kind;  // 0 none, 1 the opponent's +420, 2 the slow-motion frame
  } rows[] = {{0, 0}, {1, 0}, {0, 1}, {0, 2}};
  int i = 0;
  for (const row& r : rows) {
    CASE("off screen a thrown object is released at once, counted off, +940 cleared at 0; frozen too", i++);
    start();
    PLW* o = p1();
    HITCK_WORK* s = made(0, 0);
    o->live_shells = static_cast<uint8_t>(o->live_shells + r.others);
    if (r.freeze_kind == 1) p2()->super_freeze = 1;
    if (r.freeze_kind == 2) sys_work()->frozen = 1;
    s->wk.x_int = -300;
    int16_t free_before = Hitck_free_ctr;
    step(s);
    EXPECT_EQ(Hitck_free_ctr, free_before + 1);
    EXPECT_EQ(o->live_shells, r.others);
    // While another shell is still counted, the owner keeps pointing at this one even though it
    // has been released; the pointer is cleared only when the count reaches 0.
    EXPECT_EQ(o->registered_work, r.others == 0 ? 0u : port_addr(s));
  }

  CASE("its hit stop counts down before anything else, off screen or not", 0);
  start();
  HITCK_WORK* s = made(0, 0);
  // Two steps use up the hit stop without looking at the position; only the third sees the shell
  // off screen and releases it.
  s->freeze = 2;
  s->wk.x_int = -300;
  int16_t free_before = Hitck_free_ctr;
  step(s);
  step(s);
  EXPECT_EQ(Hitck_free_ctr, free_before);
  EXPECT_EQ(s->freeze, 0);
  step(s);
  EXPECT_EQ(Hitck_free_ctr, free_before + 1);

  CASE("frozen it does not fly", 0);
  start();
  s = made(0, 0);
  p2()->super_freeze = 1;
  int32_t x = s->wk.x, y = s->wk.y;
  step(s);
  EXPECT_TRUE(s->wk.x == x && s->wk.y == y);
  stop();
}

// ---- Kind 1 ----

// The works of the blasts' first parts (part 0 of each explosion) made since `mark` free works.
int32_t blast_parts(int16_t* ys, int32_t cap) {
  int32_t n = 0;
  // Follows guest addresses through one work chain until a 0 link. Each explosion has several
  // works, and taking only its part 0 makes the result the number of explosions. At most `cap`
  // heights are written.
  for (uint32_t a = Work_chain_top[3]; a != 0 && n < cap; a = port_at<WORK>(a)->next) {
    const WORK* w = port_at<WORK>(a);
    if (w->move == port_slot_of(&set09_mv) && w->kind[0] == 0) ys[n++] = w->y_int;
  }
  return n;
}

void bomb() {
  CASE("a bomb: 17 above its owner after its first frame, lands, slides at 1.125, three blasts", 0);
  start();
  PLW* o = p1();
  o->wk.y_int = 4;
  o->floor_y = 4;
  o->strength = 1;
  HITCK_WORK* s = made(1, 0);
  EXPECT_EQ(s->wk.y, (4 + 17) * one);
  EXPECT_EQ(s->wk.x, -100 * one + 0x12000);
  EXPECT_EQ(s->wk.speed_y, 16 * one - 0x18000);
  EXPECT_EQ(anim_of(s), 4);
  // After 21 steps the bomb is still 6.5 above the floor: 17 + 14.5 * 21 - 1.5 * 210. The 22nd
  // would take it to 10.5 below, so it lands there and is put on the floor.
  int32_t flight = 0;
  while (s->wk.rtn[1] == 0 && flight < 100) {
    step(s);
    flight++;
  }
  // 17 + 14.5 + 13 + ... falls below the floor (y 4 + 0) at the 22nd frame.
  EXPECT_EQ(flight, 22);
  EXPECT_EQ(s->wk.y, 4 * one);
  EXPECT_EQ(s->wk.speed_y, 0);
  EXPECT_EQ(s->wk.accel_y, 0);
  EXPECT_EQ(anim_of(s), 5);
  int32_t x = s->wk.x;
  int32_t sounds = requests_of(17, 0x51);
  // The random state is kept from before the slide so that the blasts' draws can be replayed
  // afterwards.
  uint8_t r0 = Krnd0, r1 = Krnd1;
  int32_t slide = 0;
  while (s->wk.rtn[1] == 1 && slide < 100) {
    step(s);
    slide++;
  }
  // The frame that ends the slide still moves the bomb, so every counted step adds 1.125.
  EXPECT_EQ(s->wk.x, x + slide * 0x12000);
  EXPECT_EQ(s->wk.rtn[1], 2);
  EXPECT_EQ(anim_of(s), 13);  // strength + 12
  EXPECT_EQ(requests_of(17, 0x51) - sounds, 3);
  EXPECT_EQ(Vib_work[p2()->side_no].pattern, 4);
  // The draws: each explosion draws once for its spin, each of the two random blasts once
  // before its explosion for its offset.
  uint8_t a0 = Krnd0, a1 = Krnd1;
  Krnd0 = r0;
  Krnd1 = r1;
  uint32_t d[5];
  for (uint32_t& v : d) v = Rnd();
  // Three spins and two offsets make five draws. Reaching the same state after replaying five
  // shows that the blasts drew that many.
  EXPECT_TRUE(Krnd0 == a0 && Krnd1 == a1);
  int16_t ys[8];
  int32_t n = blast_parts(ys, 8);
  EXPECT_EQ(n, 3);
  // The first blast is a fixed 16 above the floor. The others take the table row given by the low
  // four bits of draws 1 and 3: low bits 5, for example, give 4 + 105 = 109. The chain's order is
  // not assumed, hence the search below.
  int32_t want[3] = {4 + 16, 4 + 100 + static_cast<int32_t>(d[1] & 15), 4 + 100 + static_cast<int32_t>(d[3] & 15)};
  for (int32_t w : want) {
    bool found = false;
    for (int32_t k = 0; k < n; k++) found = found || ys[k] == w;
    EXPECT_TRUE(found);
  }
  // The blast's animation ends: die counts it off once, the erase releases it.
  o->live_shells = 2;
  steps_in_phase(s, 1);
  die_and_erase(s, 1, 1);

  CASE("a bomb off screen goes to its die phase, frozen or not", 0);
  start();
  s = made(1, 0);
  p2()->super_freeze = 1;
  // Unlike a thrown object, which is released at once, a bomb off screen still goes through its
  // die and erase frames.
  s->wk.x_int = -300;
  step(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.live, 2);
  stop();
}

void ko_release() {
  struct row {
    uint8_t kind, phase;
    // 1 means the release counted the shell off. A bomb in phase 3 stays at 2 because its die
    // frame does the counting, while a follower in phase 3 has yet to be counted.
    uint8_t count_after;  // of 2
  } rows[] = {{1, 1, 1}, {1, 2, 1}, {1, 3, 2}, {2, 1, 1}, {2, 3, 1}};
  int i = 0;
  for (const row& r : rows) {
    CASE("+284 = -1 releases bombs and followers, counting each off once (not a bomb its die did)", i++);
    start();
    PLW* o = p1();
    followed.rtn[0] = 0;
    HITCK_WORK* s = thrown(r.kind, 0);
    s->wk.target = port_addr(&followed);
    step(s);
    // The phase is written directly, without its die frame being run, so the count of 2 set next
    // is changed only by the release.
    s->wk.phase = r.phase;
    o->live_shells = 2;
    sys_work()->ko_hold = -1;
    int16_t free_before = Hitck_free_ctr;
    step(s);
    EXPECT_EQ(Hitck_free_ctr, free_before + 1);
    EXPECT_EQ(o->live_shells, r.count_after);
    EXPECT_EQ(o->registered_work, 0u);
  }

  CASE("thrown objects do not look at +284", 0);
  start();
  HITCK_WORK* s = made(0, 0);
  sys_work()->ko_hold = -1;
  int16_t free_before = Hitck_free_ctr;
  step(s);
  EXPECT_EQ(Hitck_free_ctr, free_before);
  stop();
}

// ---- Kind 2 ----

void follower() {
  CASE("the follower waits shown at its owner while its object is not at step 3, then follows it", 0);
  start();
  PLW* o = p1();
  o->wk.x_int = -60;
  o->wk.y_int = 3;
  followed.rtn[0] = 2;
  // The extra 5 is a fraction of a pixel, so the comparison below also shows that the full
  // fixed-point position is taken over.
  followed.x = 40 * one + 5;
  followed.y = 70 * one;
  followed.z = 9;
  HITCK_WORK* s = thrown(2, 0);
  s->wk.target = port_addr(&followed);
  step(s);
  EXPECT_EQ(s->wk.shown, 1);
  EXPECT_EQ(anim_of(s), 16);
  uint32_t frame = s->wk.frame;
  uint8_t timer = s->wk.frame_timer;
  for (int f = 0; f < 5; f++) step(s);
  EXPECT_EQ(s->wk.x_int, -60);
  EXPECT_EQ(s->wk.y_int, 3);
  // While waiting, the follower's animation stands still as well as its position.
  EXPECT_TRUE(s->wk.frame == frame && s->wk.frame_timer == timer);
  followed.rtn[0] = 3;
  // During the owner's freeze the follower still takes its object's position, z included, but its
  // animation does not advance. With the freeze lifted, the animation runs out and ends phase 1.
  p1()->super_freeze = 1;
  step(s);
  EXPECT_EQ(s->wk.x, followed.x);
  EXPECT_EQ(s->wk.y, followed.y);
  EXPECT_EQ(s->wk.z, 9);
  EXPECT_TRUE(s->wk.frame == frame && s->wk.frame_timer == timer);
  p1()->super_freeze = 0;
  int32_t n = steps_in_phase(s, 1);
  EXPECT_TRUE(n >= 1 && n < 300);
  die_and_erase(s, 1, 0);

  CASE("a followed object outside module memory: the follower waits, one hole", 0);
  start();
  s = thrown(2, 0);
  s->wk.target = 0xFFFFFF00u;
  int32_t before = hole_calls("pshl2f2_mov: followed object");
  step(s);
  EXPECT_EQ(hole_calls("pshl2f2_mov: followed object"), before + 1);
  EXPECT_EQ(s->wk.phase, 1);

  CASE("a kind past the entry table: one hole, the shell counted off and released", 0);
  start();
  before = hole_calls("pshl2f_move_jmp_tbl__44[3]");
  s = thrown(kind_table, 0);
  // The shell is counted when made, before its kind is looked up, so the failed lookup has to undo
  // the count and clear the registration itself.
  EXPECT_EQ(p1()->live_shells, 1);
  int16_t free_mark = Hitck_free_ctr;
  step(s);
  EXPECT_EQ(hole_calls("pshl2f_move_jmp_tbl__44[3]"), before + 1);
  EXPECT_EQ(Hitck_free_ctr, free_mark + 1);
  EXPECT_EQ(p1()->live_shells, 0);
  EXPECT_EQ(p1()->registered_work, 0u);
  stop();
}

}  // namespace

// The argument names the directory of the character data; without it, or if loading fails, no case
// runs. Each function starts its cases with start and ends with stop, so none depends on the one
// before.
SCENARIO(pshl2f) {
  if (port_test::scenario_usage("usage: pshl2f <dir>\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  kind0_set_up();
  marked_frames();
  landing_and_vanish();
  struck();
  off_screen();
  bomb();
  ko_release();
  follower();
  port_test::scenario_finish("pshl2f");
}
