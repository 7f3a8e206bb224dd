// Character 0x0e's four shots and mirror image, character 0x11's shots, the stationary hit objects
// they leave and the spawner that drops them, on the generator's character data
// (shell_fixture.h), with the handler tables filled as the boot fills them. The data tables hold
// values that differ by strength; the hit-data list a set-up takes is seen by leaving only that
// list readable. "shells_0e_11 <dir>" prints "shells 0e 11 ok".
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "game/objects/attached.h"
#include "game/player/char_frame.h"
#include "game/shells/dark.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;
using flow_test::hole_calls;

namespace {

// One whole unit in 16.16 fixed point: x and y carry the fraction in the low half and x_int and
// y_int are the whole part, so a speed of 3 * one is 0x30000.
constexpr int32_t one = 0x10000;
constexpr uint32_t lists = 16;

// Packs a data word with the life in the low 16 bits and the hit count above it: life_hits(41, 2)
// is 0x20029. The mask keeps the sign bits of a negative life out of the count.
int32_t life_hits(int32_t life, int32_t hits) { return static_cast<int32_t>((life & 0xFFFF) | (hits << 16)); }

// Ground records {life 30 + s, hits 1 + s, x speed 3 + s}; air records add a falling y speed
// -(1 + s); each kind offsets its lives by 10 so the tables cannot be mixed up.
void fill_tables() {
  // Rows are indexed by strength, two words each for ground shots and three for air shots.
  // Strength 1 of esj is thus words 3 to 5: life 61 with 2 hits, x speed 3, y speed -3.
  for (int32_t s = 0; s < 4; s++) {
    // The 9 is a decoy: the set-up cases expect hit_count 0 for 000 and 001, so a set-up that took
    // the count from this record would show.
    pshl0e_00_data[2 * s] = life_hits(30 + s, 9);
    pshl0e_00_data[2 * s + 1] = (3 + s) * one;
    pshl0e_01_data[2 * s] = life_hits(40 + s, 1 + s);
    pshl0e_01_data[2 * s + 1] = (2 + s) * one;
    pshl0e_01_data_00394670[3 * s] = life_hits(50 + s, 9);
    pshl0e_01_data_00394670[3 * s + 1] = (3 + s) * one;
    pshl0e_01_data_00394670[3 * s + 2] = -(1 + s) * one;
    pshl0e_esj_data[3 * s] = life_hits(60 + s, 1 + s);
    pshl0e_esj_data[3 * s + 1] = (2 + s) * one;
    pshl0e_esj_data[3 * s + 2] = -(2 + s) * one;
    pshl11_00_spd_tbl[s] = (5 + s) * one;
    pshl11_01_spd_tbl[s] = (4 + s) * one;
    pshl11_01_time_tbl[s] = static_cast<int16_t>(20 + 10 * s);
  }
}

int32_t darkness_effects, last_effect_flag;
// Takes the place of the real effect while bound, so that cases can count the starts and read the
// last flag without the effect running.
void rec_darkness_eff_set(WORK*, PLW*, int32_t flag) {
  darkness_effects++;
  last_effect_flag = flag;
}

// Begins a case for character c. The tables are filled after fresh and the fixups so the test's
// values are the ones that stay, and both floors go far down so that falling shots meet one only
// where a case raises it.
void start(uint8_t c) {
  fresh(c);
  port_apply_fixups(port_fixup_list1);
  fill_tables();
  for (PLW& p : player_work) p.floor_y = -1000;
  port_test::bind(dark_calls::darkness_eff_set, rec_darkness_eff_set);
  darkness_effects = last_effect_flag = 0;
}

// Called once after a function's last case, early returns included; start may run many times
// before it, but the binding must not outlast the function.
void end() {
  port_test::unbind(dark_calls::darkness_eff_set);
  finish();
}

// The last decimal digit of ss_char is dropped, so 120 and 123 both count as animation 12.
int32_t anim_of(const HITCK_WORK* s) { return s->wk.ss_char / 10; }

// Runs one frame of this object alone through its own move slot; nothing else in the chain
// advances, which is what lets cases count frames exactly.
void step(HITCK_WORK* s) { port_slot_call<void(HITCK_WORK*)>(s->wk.move, "shell entry", s); }

// A hit on the shell as the checks make it.
void hit(HITCK_WORK* s) {
  // The count is lowered before the test, so a shell holding 0 ends at its first hit and one
  // holding 3 takes four (2, 1, 0, -1). The die change comes after the reaction so that the last
  // hit leaves the shell dying, not pausing.
  s->wk.live++;
  shell_to_reaction(s);
  if (--s->hit_count < 0) shell_to_die(s);
}

// The word of the owner's hit-data kind table that leads to list k.
uint32_t list_word(const PLW* o, uint32_t k) {
  // The word 28 bytes into the boxes data is an offset from the start of that data, not an
  // address, hence base is added again; entries are 4 bytes, so list 2 lies 8 bytes into the
  // table.
  uint32_t base = port_read32(o->wk.char_data + offsetof(CHAR_DATA, boxes));
  return base + port_read32(base + 28) + 4 * k;
}

// Every hit-data list but `keep` leads outside module memory: a set-up or re-arm that takes
// another list reports the hole "pshl_tbl_set".
void only_list(const PLW* o, uint32_t keep) {
  // This overwrites the owner's character data in place, so it has to follow start and come before
  // the step that sets the shell up.
  for (uint32_t k = 0; k < lists; k++) {
    if (k != keep) *port_at<uint32_t>(list_word(o, k)) = 0x7FFFFF00u;
  }
}

// Compares addresses only, so it can be asked about a record that has already been released.
bool in_chain(const HITCK_WORK* s) {
  for (uint32_t a = Hitck_chain_top; a != 0; a = port_at<WORK>(a)->next) {
    if (a == port_addr(s)) return true;
  }
  return false;
}

// Gives the first chain member running this move slot, or null if there is none; callers that need
// one particular object must make sure it is the only one of its sort.
HITCK_WORK* find_entry(uint32_t entry) {
  for (uint32_t a = Hitck_chain_top; a != 0; a = port_at<WORK>(a)->next) {
    if (port_at<WORK>(a)->move == entry) return port_at<HITCK_WORK>(a);
  }
  return nullptr;
}

// Hidden and in its die phase: one frame more in the chain, released in the next.
void ends_hidden(HITCK_WORK* s) {
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(s->wk.phase, 2);
  step(s);
  EXPECT_TRUE(in_chain(s));
  step(s);
  EXPECT_TRUE(!in_chain(s));
}

int32_t trail_pieces() {
  int32_t n = 0;
  for (uint32_t a = Work_chain_top[obj_list]; a != 0; a = port_at<WORK>(a)->next) {
    n += port_at<WORK>(a)->move == port_slot_of(yami_polm11_move);
  }
  return n;
}

// ---- 0x0e's shots ----

// The die step draws the vanish at the owner's scale of that moment, x and y times 0.8 for 000,
// 001 and esj (which shares 001's die step) and as they stand for es; z is the owner's either
// way and +142 is back to 0. The owner's 1.5 and 3.0 times 0.8 truncate to 0x3F999999 and
// 0x40199999 (1.2000000179 and 2.4000000358 lie just above those patterns; rounding would give
// ...9A).
void owner_rescaled(PLW* o) {
  // Three different values, so that a swapped axis shows, and none of them the scale the shell was
  // set up with.
  o->wk.scale_x = 1.5f;
  o->wk.scale_y = 3.0f;
  o->wk.scale_z = 0.75f;
}

void vanish_scales(const HITCK_WORK* s, bool shrunk) {
  EXPECT_EQ(s->wk.wide_flag, 0);
  // Bit patterns are compared because the difference between truncating and rounding is a single
  // last bit. 0x3FC00000 is 1.5, 0x40400000 is 3.0 and 0x3F400000 is 0.75.
  EXPECT_EQ(ps2_float_bits(s->wk.scale_x), shrunk ? 0x3F999999u : 0x3FC00000u);
  EXPECT_EQ(ps2_float_bits(s->wk.scale_y), shrunk ? 0x40199999u : 0x40400000u);
  EXPECT_EQ(ps2_float_bits(s->wk.scale_z), 0x3F400000u);
}

HITCK_WORK* thrown(HITCK_WORK* (*creator)(PLW*), uint8_t strength) {
  // The strength must be in place before the creator and the first step, as the table row depends
  // on it. That step is the set-up only: the shell comes back in phase 1 at its starting place,
  // not yet moved.
  p1()->strength = strength;
  HITCK_WORK* s = creator(p1());
  step(s);
  return s;
}

void pshl0e_set_ups() {
  struct row {
    const char* what;
    HITCK_WORK* (*creator)(PLW*);
    uint32_t list, anim;
    int16_t life, hits;
    int16_t dx, dy;  // at owner scale 1.5
    int8_t flags;
    int32_t speed, speed_y;
  } rows[] = {
      {"000 at strength 1", pshl0e_00_set, 0, 4, 31, 0, 13, 81, 1, 4 * one, 0},
      {"es at strength 1", pshl0e_es_set, 4, 12, 41, 2, 13, 81, 0, 3 * one, 0},
      {"001 at strength 1", pshl0e_01_set, 2, 7, 51, 0, 67, 120, 1, 4 * one, -2 * one},
      {"esj at strength 1", pshl0e_esj_set, 7, 16, 61, 2, 67, 120, 0, 3 * one, -3 * one},
  };
  int i = 0;
  for (const row& r : rows) {
    // Both facings are run because the x offset and x speed mirror while y does not: from x 20, an
    // offset of 13 gives 33 at facing 1 and 7 at facing 0.
    for (uint8_t facing = 0; facing < 2; facing++) {
      CASE(r.what, i++);
      start(0x0e);
      PLW* o = p1();
      o->wk.facing = facing;
      o->wk.x_int = 20;
      o->wk.y_int = 5;
      o->wk.scale_x = o->wk.scale_y = 1.5f;
      only_list(o, r.list);
      // The count is compared before and after instead of with zero, so holes reported earlier do
      // not matter. No change means the set-up read the one list left readable.
      int32_t holes = hole_calls("pshl_tbl_set");
      HITCK_WORK* s = thrown(r.creator, 1);
      EXPECT_EQ(hole_calls("pshl_tbl_set"), holes);
      EXPECT_EQ(s->wk.kind[0], 0);
      EXPECT_EQ(s->wk.wide_flag, 1);
      EXPECT_EQ(companion_effects, 1);
      EXPECT_EQ(anim_of(s), static_cast<int32_t>(r.anim));
      EXPECT_EQ(s->wk.timer0, r.life);
      EXPECT_EQ(s->wk.timer1, 0);
      EXPECT_EQ(s->hit_count, r.hits);
      EXPECT_EQ(s->hit_count_start, r.hits);
      EXPECT_EQ(s->reflect_class, r.flags);
      EXPECT_EQ(s->counter_flags[0], r.flags);
      EXPECT_EQ(s->counter_flags[1], r.flags);
      EXPECT_EQ(s->wk.x_int, facing ? 20 + r.dx : 20 - r.dx);
      EXPECT_EQ(s->wk.y_int, 5 + r.dy);
      EXPECT_EQ(s->wk.speed_x, facing ? r.speed : -r.speed);
      EXPECT_EQ(s->wk.speed_y, r.speed_y);  // the same sign either way
    }
  }
  end();
}

void pshl0e_ground_ends() {
  // faded is the expected timer1, and vanish the animation the die step picks. A life that runs
  // out and a hit lead to different vanish animations, 19 against 9 for 000 and 20 against 14 for
  // es.
  struct row {
    const char* what;
    HITCK_WORK* (*creator)(PLW*);
    int16_t life, x;
    bool by_hit;
    int32_t faded, shown, vanish;
  } rows[] = {
      {"000 whose life runs out", pshl0e_00_set, 0, 0, false, 1, 1, 19},
      {"000 off screen", pshl0e_00_set, 30, 1000, false, 1, 0, 19},
      {"000 hit", pshl0e_00_set, 30, 0, true, 0, 1, 9},
      {"es whose life runs out", pshl0e_es_set, 0, 0, false, 1, 1, 20},
      {"es spent by its last hit", pshl0e_es_set, 30, 0, true, 0, 1, 14},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start(0x0e);
    HITCK_WORK* s = thrown(r.creator, 0);
    s->wk.timer0 = r.life;
    s->wk.x_int = r.x;
    // es starts with a count of 1 at strength 0; clearing it makes the next hit the last one.
    s->hit_count = 0;
    if (r.by_hit) {
      hit(s);
    } else {
      shell_anim(s, 0);  // a frame of two: a step counts it down
      int32_t x = s->wk.x;
      step(s);
      EXPECT_EQ(s->wk.phase, 2);
      EXPECT_EQ(s->wk.x, x + s->wk.speed_x);  // still stepped in the ending frame
      EXPECT_EQ(s->wk.frame_timer, 1);
    }
    EXPECT_EQ(s->wk.timer1, r.faded);
    EXPECT_EQ(s->wk.shown, r.shown);
    // The scale changes only after the ending frame, so a vanish that reused the scale from set-up
    // would fail.
    owner_rescaled(p1());
    step(s);  // die0
    EXPECT_EQ(anim_of(s), r.vanish);
    vanish_scales(s, r.creator != pshl0e_es_set);
  }

  CASE("es at strength 2 hits four times, pausing three frames on list 5 after each of the first three", 0);
  start(0x0e);
  only_list(p1(), 5);
  int32_t holes = hole_calls("pshl_tbl_set");
  // The strength 2 record holds 1 + 2 = 3, which allows four hits. List 5 has to serve both the
  // set-up and each re-arm, since reading another would add a hole.
  HITCK_WORK* s = thrown(pshl0e_es_set, 2);
  EXPECT_EQ(s->hit_count, 3);
  int32_t hits = 0;
  // The bound of 10 stops the loop if the shell does not end; the count of 4 checked below then
  // fails.
  while (s->wk.phase == 1 && hits < 10) {
    hit(s);
    hits++;
    if (s->wk.phase != 1) break;
    int32_t x = s->wk.x;
    // Three steps without a change in x are the pause. By the third the shell is out of its
    // reaction, with live back at 1 from the 2 that the hit made it.
    for (int k = 0; k < 3; k++) step(s);
    EXPECT_EQ(s->wk.x, x);
    EXPECT_EQ(s->wk.rtn[0], 0);
    EXPECT_EQ(s->wk.live, 1);
    EXPECT_EQ(s->hit_count, 3 - hits);
  }
  EXPECT_EQ(hits, 4);
  EXPECT_EQ(hole_calls("pshl_tbl_set"), holes);
  end();
}

void pshl0e_air_ends() {
  // Unlike 000, an air shot that leaves the screen is not marked as faded, so it takes the same
  // vanish animation 10 as one that meets the floor; only the end of its life gives 21.
  struct row {
    const char* what;
    int16_t above;  // y relative to the owner's floor
    int16_t life, x;
    int32_t phase, sounds, faded, shown, vanish;
  } rows[] = {
      {"at the floor exactly: ends with the set-off sound", 0, 30, 0, 2, 1, 0, 1, 10},
      {"at the floor as its life runs out: the life wins", 0, 0, 0, 2, 0, 1, 1, 21},
      {"one unit above the floor: flies on", 1, 30, 0, 1, 0, 0, 1, 0},
      {"off screen: hidden at once, not faded", 20, 30, 1000, 2, 0, 0, 0, 10},
  };
  int i = 0;
  for (const row& r : rows) {
    for (int esj = 0; esj < 2; esj++) {
      CASE(r.what, i++);
      start(0x0e);
      p1()->floor_y = 40;
      HITCK_WORK* s = thrown(esj ? pshl0e_esj_set : pshl0e_01_set, 0);
      // With above at 1, y starts at 41 and esj falls two units to 39 in the step, yet it is
      // expected to fly on. The floor is therefore tested against the y from before the move.
      s->wk.y_int = static_cast<int16_t>(40 + r.above);
      s->wk.timer0 = r.life;
      s->wk.x_int = r.x;
      int32_t before = requests_of(17, 42);
      int32_t x = s->wk.x, y = s->wk.y;
      step(s);
      EXPECT_EQ(s->wk.phase, r.phase);
      EXPECT_EQ(requests_of(17, 42) - before, r.sounds);
      EXPECT_EQ(s->wk.timer1, r.faded);
      EXPECT_EQ(s->wk.shown, r.shown);
      EXPECT_EQ(s->wk.x, x + s->wk.speed_x);
      EXPECT_EQ(s->wk.y, y + s->wk.speed_y);
      if (r.phase == 2) {
        owner_rescaled(p1());
        step(s);
        EXPECT_EQ(anim_of(s), r.vanish);
        vanish_scales(s, true);
      }
    }
  }

  CASE("esj at strength 1 re-arms on list 7 between its hits", 0);
  start(0x0e);
  only_list(p1(), 7);
  int32_t holes = hole_calls("pshl_tbl_set");
  HITCK_WORK* s = thrown(pshl0e_esj_set, 1);
  // The count goes from 2 to 1, so the shell survives, pauses and must take its list again during
  // the steps that follow.
  hit(s);
  for (int k = 0; k < 3; k++) step(s);
  EXPECT_EQ(s->wk.phase, 1);
  EXPECT_EQ(s->hit_count, 1);
  EXPECT_EQ(hole_calls("pshl_tbl_set"), holes);
  end();
}

// ---- The mirror image ----

// Owner frame records: byte 9 the attack byte, byte 2 the second marker.
alignas(4) CHAR_FRAME owner_frames[3];

// The image takes over the owner's frame, so these two lines decide both what it attacks with and
// the ss_char it shows.
void owner_on(int n) {
  p1()->wk.frame = port_addr(&owner_frames[n]);
  p1()->wk.ss_char = static_cast<int16_t>(100 + n);
}

// 0x0e in its special 6 at x 100 facing larger x, the opponent at 160, the image made.
HITCK_WORK* image() {
  start(0x0e);
  memset(owner_frames, 0, sizeof owner_frames);
  owner_frames[1].opp_clear = 1;
  owner_frames[2].opp_clear = 2;
  PLW* o = p1();
  // Mode 8, special 6 and character 0x0e together keep the image alive; dark_release breaks them
  // one at a time.
  o->wk.rtn[1] = 8;
  o->special_no = 6;
  o->wk.x_int = 100;
  o->wk.y_int = 7;
  o->wk.facing = 1;
  // The array begins at offset 960 of the player, so offset 973 is element 13. This flag holds the
  // image up, and clearing it starts the fade out.
  o->char_work[973 - 960] = 1;
  p2()->wk.x_int = 160;
  owner_on(0);
  darkness_set(o);
  return find_entry(shell_entry_slot(shell_entries::dark_move));
}

void dark_placement_and_fade() {
  CASE("at 220 facing 0 with the owner's y, following the opponent twice as far", 0);
  HITCK_WORK* s = image();
  EXPECT_TRUE(s != nullptr);
  if (s == nullptr) return end();
  step(s);
  // The owner is mirrored through the opponent: 2 * 160 - 100 = 220. When the opponent moves 10 to
  // 170 this becomes 340 - 100 = 240, a move of 20.
  EXPECT_EQ(s->wk.x_int, 220);
  EXPECT_EQ(s->wk.y_int, 7);
  EXPECT_EQ(s->wk.facing, 0);
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(s->wk.trans_type, 4);
  EXPECT_EQ(s->wk.trans_no, 5);
  EXPECT_EQ(s->box_set, s->box_sets);
  p2()->wk.x_int = 170;
  step(s);
  EXPECT_EQ(s->wk.x_int, 240);
  EXPECT_EQ(s->wk.ss_char, 100);

  CASE("x wraps in 16 bits", 0);
  // 2 * 30000 + 30000 = 90000 does not fit in 16 bits, and 90000 - 65536 leaves 24464.
  p1()->wk.x_int = -30000;
  p2()->wk.x_int = 30000;
  step(s);
  EXPECT_EQ(s->wk.x_int, static_cast<int16_t>(90000));

  CASE("alpha 0 on the first frame, then 1/40 .. 39/40 held; the effect once at the marker", 0);
  s = image();
  step(s);  // set-up
  float alphas[42];
  // 42 samples cover the 40 frames of the ramp, f / 40 for f from 0 to 39 (0.25 at f = 10), and
  // two more that show it holding at 39/40 instead of reaching 1.
  for (int f = 0; f < 42; f++) {
    step(s);
    alphas[f] = s->wk.alpha;
  }
  EXPECT_EQ(s->wk.shown, 1);
  EXPECT_EQ(s->wk.disp_flags, 0x20u);
  int bad = 0;
  for (int f = 0; f < 40; f++) bad += fabsf(alphas[f] - static_cast<float>(f) / 40.0f) > 1e-6f;
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(alphas[41], alphas[39]);
  EXPECT_EQ(alphas[40], alphas[39]);
  EXPECT_EQ(darkness_effects, 0);
  p1()->wk.frame_b2 = 1;
  // The marker stays set through both steps, so a count of 1 shows that the effect is not started
  // again on the second.
  step(s);
  step(s);
  EXPECT_EQ(darkness_effects, 1);
  EXPECT_EQ(last_effect_flag, 1);

  CASE("the fade out after the owner's flag clears: 20/20 .. 1/20, hidden, then released", 0);
  p1()->char_work[973 - 960] = 0;
  step(s);  // notices the flag
  bad = 0;
  // The first fading frame is a full 20/20, slightly above the 39/40 held before; the frame with
  // 1/20 is also the one that hides the image, as ends_hidden expects straight after the loop.
  for (int d = 20; d >= 1; d--) {
    step(s);
    bad += fabsf(s->wk.alpha - static_cast<float>(d) / 20.0f) > 1e-6f;
  }
  EXPECT_EQ(bad, 0);
  ends_hidden(s);

  CASE("variant 29 starts the effect with flag 0", 0);
  s = image();
  p1()->char_work[972 - 960] = 29;
  p1()->wk.frame_b2 = 1;
  // Long enough for the set-up and the whole fade in, with the marker set from the start; the
  // effect must still come just once.
  for (int f = 0; f < 45; f++) step(s);
  EXPECT_EQ(darkness_effects, 1);
  EXPECT_EQ(last_effect_flag, 0);
  end();
}

void dark_release() {
  struct row {
    const char* what;
    uint8_t mode;
    uint16_t special;
    uint8_t char_id;
  } rows[] = {{"owner out of mode 8", 7, 6, 0x0e}, {"owner in special 5", 8, 5, 0x0e}, {"owner's character changed", 8, 6, 0x0f}};
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    HITCK_WORK* s = image();
    for (int f = 0; f < 10; f++) step(s);  // fading in
    p1()->wk.rtn[1] = r.mode;
    p1()->special_no = r.special;
    p1()->wk.char_id = r.char_id;
    // A single step takes the image out of the chain, without the hidden die frame that the fade
    // out goes through.
    step(s);
    EXPECT_TRUE(!in_chain(s));
    EXPECT_EQ(Hitck_chain_ctr, 0);
  }
  end();
}

void dark_hits() {
  CASE("two attack frames of one byte give one hit; a new byte gives the next; hits never end it", 0);
  HITCK_WORK* s = image();
  PLW* o = p1();
  // With the opponent at 0 the image stands at x 10, close enough to hit.
  o->wk.x_int = -10;
  o->wk.y_int = 30;
  p2()->wk.x_int = 0;
  p2()->wk.y_int = 0;
  // Frame 1 held for three frames hits once, and the change to 2 hits again. The return to 1 at
  // the end counts as new because frame 0 came between, which makes three.
  int sequence[] = {0, 1, 1, 1, 2, 2, 0, 1};
  int hits_after[] = {0, 1, 1, 1, 2, 2, 2, 3};
  step(s);  // set-up
  step(s);  // shown
  int bad = 0;
  // The move has to run before the check in each frame, or the check would still see the owner's
  // previous attack byte.
  for (int f = 0; f < 8; f++) {
    owner_on(sequence[f]);
    Hitck_move(work_list_hitck);  // takes the owner's frame
    pshl_pl_check();
    bad += damage_calls != hits_after[f];
    if (f == 1) {
      EXPECT_EQ(s->wk.live, 2);
      EXPECT_EQ(s->no_more_hits, 1);
    }
  }
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(s->wk.phase, 1);
  EXPECT_EQ(s->hit_count, 0);
  // The owner is still on frame 1 after the third hit; the next move lowers the flag that this hit
  // raised.
  Hitck_move(work_list_hitck);
  EXPECT_EQ(s->no_more_hits, 0);
  end();
}

// ---- 0x11's shots, hit objects and spawner ----

HITCK_WORK* shot(int32_t kind, uint8_t strength) {
  // As in thrown, the strength is set first and the one step is the set-up, so the shot has not
  // moved yet.
  p1()->strength = strength;
  HITCK_WORK* s = pshl11_set(p1(), kind);
  step(s);
  return s;
}

void pshl11_shots() {
  for (int32_t kind = 0; kind < 2; kind++) {
    for (uint8_t strength = 0; strength < 4; strength++) {
      CASE(kind == 0 ? "kind 0 set-up by strength" : "kind 1 set-up by strength", strength);
      start(0x11);
      p1()->wk.x_int = 20;
      p1()->wk.y_int = 9;
      p1()->wk.scale_x = 1.5f;
      only_list(p1(), 0);
      int32_t holes = hole_calls("pshl_tbl_set");
      HITCK_WORK* s = shot(kind, strength);
      EXPECT_EQ(hole_calls("pshl_tbl_set"), holes);
      // At strength 3 both kinds play animation 3; the speed (8 against 7) and the life (180
      // against 50) still tell them apart.
      EXPECT_EQ(anim_of(s), kind == 0 ? strength : 3);
      EXPECT_EQ(s->wk.speed_x, ((kind == 0 ? 5 : 4) + strength) * one);
      EXPECT_EQ(s->wk.timer0, kind == 0 ? 180 : 20 + 10 * strength);
      EXPECT_EQ(s->reflect_class, kind == 0 ? 1 : 0);
      EXPECT_EQ(s->hit_count, 0);
      EXPECT_EQ(s->wk.x_int, 20 + 72);
      EXPECT_EQ(s->wk.y_int, 9);
    }
  }

  CASE("one trail piece for each frame whose marker is set, the marker cleared", 0);
  for (int32_t kind = 0; kind < 2; kind++) {
    start(0x11);
    HITCK_WORK* s = shot(kind, 0);
    // A marker of 3 makes one piece, just as 1 does: what counts is that it is not zero, not its
    // value.
    int marks[] = {1, 0, 3, 3, 0};
    int pieces[] = {1, 1, 2, 3, 3};
    for (int f = 0; f < 5; f++) {
      s->wk.frame_timer = 2;  // the frame stays: its bytes are not taken again
      s->wk.frame_b3 = static_cast<uint8_t>(marks[f]);
      step(s);
      EXPECT_EQ(s->wk.frame_b3, 0);
      EXPECT_EQ(trail_pieces(), pieces[f]);
    }
    EXPECT_EQ(s->wk.phase, 1);
  }
  end();
}

// A kind-1 shot of strength `strength` whose life runs out: its spawner, set up, the shot gone.
HITCK_WORK* spawner(uint8_t strength) {
  start(0x11);
  HITCK_WORK* s = shot(1, strength);
  s->wk.timer0 = 0;
  step(s);  // the flight ends
  // Read after the frame that ends the flight, which is where the spawner has to appear, and
  // before the step that releases the shot.
  int32_t x = s->wk.x;
  step(s);  // die: hidden, the spawner made
  HITCK_WORK* b = find_entry(shell_entry_slot(shell_entries::bemorithal_move));
  step(s);  // released
  if (b == nullptr) return nullptr;
  EXPECT_EQ(b->wk.x, x);
  step(b);  // set-up
  return b;
}

void bemorithal_drops() {
  CASE("strength 2: eight drops in 71 frames, 45 units apart, kinds 1, 0, ..., released two frames on", 0);
  HITCK_WORK* b = spawner(2);
  EXPECT_TRUE(b != nullptr);
  if (b == nullptr) return end();
  EXPECT_EQ(b->wk.shown, 0);
  EXPECT_EQ(b->wk.timer0, 8);
  // 0x48000 is 4.5 units a frame, so the 10 frames between drops cover 45 units.
  EXPECT_EQ(b->wk.speed_x, 0x48000);
  int32_t x0 = b->wk.x;
  PLW* o = p1();
  uint8_t count = o->live_shells;
  int32_t drops = 0, bad = 0;
  // Drops fall on frames 1, 11, 21 and so on; the eighth comes at 1 + 10 * 7 = 71, the last frame
  // of the loop.
  for (int f = 1; f <= 71; f++) {
    uint32_t before = o->registered_work;
    step(b);
    // A drop is noticed by the owner's registered_work changing to the new object; frames that
    // leave it alone made none.
    if (o->registered_work == before) continue;
    HITCK_WORK* h = port_at<HITCK_WORK>(o->registered_work);
    bad += f != 1 + 10 * drops;
    bad += h->wk.x != x0 + drops * 45 * one;
    bad += h->wk.kind[0] != (drops % 2 == 0 ? 1 : 0);
    bad += h->wk.move != shell_entry_slot(shell_entries::pshl11_02_move);
    drops++;
    bad += o->live_shells != count + drops;
  }
  EXPECT_EQ(drops, 8);
  EXPECT_EQ(bad, 0);
  ends_hidden(b);

  CASE("strength 1 drops four", 0);
  b = spawner(1);
  EXPECT_EQ(b->wk.timer0, 4);

  CASE("nothing counts or moves while a player's hit-stop flag is set", 0);
  b = spawner(2);
  player_work[1].cc_flash = 1;
  int32_t x = b->wk.x;
  for (int f = 0; f < 5; f++) step(b);
  EXPECT_EQ(b->wk.x, x);
  // The set-up leaves timer1 at 1, so the first free frame counts it to zero, drops and reloads it
  // with 10.
  EXPECT_EQ(b->wk.timer1, 1);
  player_work[1].cc_flash = 0;
  step(b);
  EXPECT_EQ(b->wk.timer1, 10);

  CASE("two free records: two objects, the count raised by two, +940 cleared by the skipped drops", 0);
  b = spawner(2);
  o = p1();
  while (Hitck_free_ctr > 2) test_shell(p2());
  // Taken after the pool has been filled, so that only the spawner's own drops are measured.
  count = o->live_shells;
  // 71 frames of drops and the first die frame. One step more would release the spawner and its
  // record, and the free count below would no longer be 0.
  for (int f = 0; f < 72; f++) step(b);  // the drops and the die frame
  EXPECT_EQ(o->live_shells, count + 2);
  EXPECT_EQ(o->registered_work, 0u);
  EXPECT_EQ(Hitck_free_ctr, 0);
  end();
}

void pshl11_02_objects() {
  struct row {
    const char* what;
    uint8_t kind;
    int32_t anim;
  } rows[] = {{"kind 1 plays animation 6", 1, 6}, {"kind 0 plays animation 4", 0, 4}};
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start(0x11);
    HITCK_WORK* from = shot(0, 0);
    // The object is made from a shot, not from a player, and is reached through the owner's
    // registered_work. Its speed must be 0 although the shot it came from is flying.
    pshl11_02_set(from, r.kind);
    HITCK_WORK* h = port_at<HITCK_WORK>(p1()->registered_work);
    step(h);
    EXPECT_EQ(anim_of(h), r.anim);
    EXPECT_EQ(h->wk.shown, 1);
    EXPECT_EQ(h->wk.speed_x, 0);
  }

  CASE("no hits on a poisoned opponent, read again every frame; a hit ends it at once", 0);
  start(0x11);
  HITCK_WORK* from = shot(0, 0);
  pshl11_02_set(from, 1);
  HITCK_WORK* h = port_at<HITCK_WORK>(p1()->registered_work);
  p2()->step_331 = 1;
  step(h);
  EXPECT_EQ(h->no_more_hits, 1);
  h->wk.x_int = 0;
  h->wk.y_int = 30;
  p2()->wk.x_int = 0;
  // The object is put in reach on an attacking frame, so that no_more_hits alone accounts for the
  // missing damage.
  shell_anim(h, 0);  // an attacking frame
  pshl_pl_check();
  EXPECT_EQ(damage_calls, 0);
  p2()->step_331 = 0;
  // The step is needed before the second check, because the object reads the opponent's state
  // there and only then lowers no_more_hits.
  step(h);
  EXPECT_EQ(h->no_more_hits, 0);
  pshl_pl_check();
  EXPECT_EQ(damage_calls, 1);
  EXPECT_EQ(h->wk.phase, 2);

  CASE("kind 0 ends with its animation", 0);
  start(0x11);
  from = shot(0, 0);
  pshl11_02_set(from, 0);
  h = port_at<HITCK_WORK>(p1()->registered_work);
  int frames = 0;
  // Phase 0 is included because the object has not been set up yet; the limit of 20 keeps an
  // animation that does not end from hanging the test.
  while (h->wk.phase <= 1 && frames < 20) {
    step(h);
    frames++;
  }
  EXPECT_EQ(h->wk.phase, 2);
  EXPECT_TRUE(frames < 20);
  end();
}

// ---- Indexes past their tables ----

void holes() {
  struct row {
    const char* what;
    uint8_t c;
    HITCK_WORK* (*creator)(PLW*);
    int32_t kind;
    const char* hole;
  } rows[] = {
      {"000 at strength 4", 0x0e, pshl0e_00_set, 0, "pshl0e_00_data[4]"},
      {"es at strength 4", 0x0e, pshl0e_es_set, 0, "pshl0e_01_data[4]"},
      {"001 at strength 4", 0x0e, pshl0e_01_set, 0, "pshl0e_01_data_00394670[4]"},
      {"esj at strength 4", 0x0e, pshl0e_esj_set, 0, "pshl0e_esj_data[4]"},
      {"pshl11 kind 0 at strength 4", 0x11, nullptr, 0, "pshl11_00_spd_tbl[4]"},
      {"pshl11 kind 1 at strength 4", 0x11, nullptr, 1, "pshl11_01_spd_tbl[4]"},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start(r.c);
    int32_t before = hole_calls(r.hole);
    // The tables have four rows, so strength 4 is the first index past them. The read must report
    // one hole and give speed 0, and the set-up still has to finish in phase 1.
    HITCK_WORK* s = r.creator ? thrown(r.creator, 4) : shot(r.kind, 4);
    EXPECT_EQ(hole_calls(r.hole), before + 1);
    EXPECT_EQ(s->wk.speed_x, 0);
    EXPECT_EQ(s->wk.phase, 1);
  }

  struct cell_row {
    const char* what;
    uint8_t phase;
    const char* hole;
  } cells[] = {{"the image's phase past its table", 4, "dark_jmp_tbl__44[4]"},
               {"the spawner's phase past its table", 5, "pls11_bemorithal_jmp_tbl__44[5]"}};
  for (const cell_row& r : cells) {
    CASE(r.what, i++);
    // The phase also picks the object: the image's table has 4 entries and the spawner's 5, so
    // each is given the first index beyond its own.
    HITCK_WORK* s = r.phase == 4 ? image() : spawner(2);
    s->wk.phase = r.phase;
    int32_t before = hole_calls(r.hole);
    step(s);
    EXPECT_EQ(hole_calls(r.hole), before + 1);
    // A phase without a handler must leave the object where it is, not release it.
    EXPECT_TRUE(in_chain(s));
  }
  end();
}

}  // namespace

SCENARIO(shells_0e_11) {
  if (port_test::scenario_usage("usage: shells_0e_11 <dir>\n")) return;
  // The character data has to be loaded before any case runs. The functions after it do not depend
  // on each other, since each one starts its cases afresh.
  if (!load(port_test::scenario_argv[0])) return;
  pshl0e_set_ups();
  pshl0e_ground_ends();
  pshl0e_air_ends();
  dark_placement_and_fade();
  dark_release();
  dark_hits();
  pshl11_shots();
  bemorithal_drops();
  pshl11_02_objects();
  holes();
  port_test::scenario_finish("shells 0e 11");
}
