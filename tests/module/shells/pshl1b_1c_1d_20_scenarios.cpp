// The shells of characters 0x1b, 0x1c, 0x1d and 0x20 on the generator's character data
// (shell_fixture.h): 0x1b's pinned kinds, their hits, pauses, placement and the move they hold;
// 0x1c's growing shot, its landing shot and the standing shell it leaves, the shot that ends with
// its owner's routine and the one that counts its animation's end; 0x1d's straight shots, their
// start, life and hit pauses; 0x20's rider armed by its owner's frames. The handler tables are
// filled as the boot fills them. "pshl1b_1c_1d_20 <dir>" prints "pshl1b 1c 1d 20 ok".
#include <stdint.h>
#include <string.h>

#include "port/runtime/guest_image.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;
using flow_test::hole_calls;

namespace {

// One whole unit in 16.16 fixed point. The upper half of a position is its x_int or y_int, so a
// speed of -one moves y_int from 60 to 59 in one step.
constexpr int32_t one = 0x10000;
// The frame_b3 value under which the pinned shells stand. The pinned_endings row that puts 2 here
// instead ends kind 0.
constexpr uint8_t marker_in_move = 0xFF;

// The tables as the generator writes them, speeds zero where a test needs the shell to stay.
void start(uint8_t c) {
  // The tables are written after fresh, and a case that needs other speeds must overwrite them
  // after start and before the shell's set-up reads them.
  fresh(c);
  port_apply_fixups(port_fixup_list1);
  for (int32_t s = 0; s < 4; s++) {
    pshl1b_00_spd_tbl[s] = (2 + s) * one;
    pshl1d_00_spd_tbl[s] = (4 + s) * one;
    pshl1d_01_spd_tbl[s] = (5 + s) * one;
    pshl1d_02_spd_tbl[s] = (4 + s) * one;
    // Only the even entries are written, capped at 3: strengths 0 to 3 get 1, 2, 3, 3.
    pshl1d_damage_tbl[2 * s] = static_cast<int16_t>(s + 1 < 3 ? s + 1 : 3);
  }
  for (int32_t s = 0; s < 6; s++) pshl1b_damage_tbl[2 * s] = static_cast<int16_t>(s + 1 < 3 ? s + 1 : 3);
  for (int32_t k = 0; k < 8; k++) {
    // Pairs of x and y offsets, one per kind. Under the owner's 1.25 scale kind 2 lands 56 x 1.25
    // = 70 ahead and 50 up.
    pls1b_pos_tbl__216[2 * k] = static_cast<int16_t>(40 + 8 * k);
    pls1b_pos_tbl__216[2 * k + 1] = 40;
  }
  for (int32_t k = 0; k < 16; k++) {
    pshl1c_00_spd_tbl[2 * k] = (3 + k % 3) * one;
    // Only kinds 3, 4 and 5 fall, by one unit a step; the others fly level. Kind 3 gets speeds 3
    // and -1, kind 4 gets 4 and -1.
    pshl1c_00_spd_tbl[2 * k + 1] = k / 3 == 1 ? -one : 0;
    chr1c_tbl[k] = 20 + k;
    // Kind 0 starts 56 x 1.25 = 70 ahead; the height is 48 x 1.25 = 60 for each kind.
    range1c_tbl[2 * k] = static_cast<int16_t>(56 + 2 * k);
    range1c_tbl[2 * k + 1] = 48;
  }
}

// The owner at (100, 0) facing `facing` with scale 1.25, running its move.
PLW* owner(uint8_t facing, uint8_t mode, uint16_t special = 0) {
  // The strength is not set here: made and made1d take it as an argument. Call this after start
  // and change single fields afterwards to break one condition at a time.
  PLW* o = p1();
  o->wk.x_int = 100;
  o->wk.y_int = 0;
  o->wk.facing = facing;
  // 1.25 has an exact float form, so scaled offsets can be checked as integers with x 5 / 4 and
  // the full-grown scale can be compared with ==.
  o->wk.scale_x = o->wk.scale_y = o->wk.scale_z = 1.25f;
  o->wk.rtn[0] = 0;
  o->wk.rtn[1] = mode;
  o->special_no = special;
  o->wk.frame_b3 = marker_in_move;
  return o;
}

// True while `s` stands in the hit-check chain (the erase gave it back otherwise).
bool standing(const HITCK_WORK* s) {
  // Compares addresses rather than fields, because the record of an erased shell can still be read
  // and may look alive.
  for (uint32_t a = Hitck_chain_top; a != 0; a = port_at<WORK>(a)->next) {
    if (a == port_addr(s)) return true;
  }
  return false;
}

// Takes every free record for player 2, so player 1's live_shells still shows only what the
// creator under test did. The loop relies on test_shell lowering Hitck_free_ctr. Returns null if
// the pool was already full.
HITCK_WORK* fill_pool() {
  HITCK_WORK* last = nullptr;
  while (Hitck_free_ctr > 0) last = test_shell(p2());
  return last;
}

// ---- 0x1b ----

void pinned_set_up() {
  // The expected life in the rows of kinds 0, 1 and 4 is 10 + 2 x strength (14, 12, 10); kinds 2
  // and 3 have 60 at either strength. The facings alternate so that both signs of speed and offset
  // are checked.
  struct row {
    int32_t kind;
    uint8_t strength, facing;
    int16_t hits, life;
    int32_t anim;
  } rows[] = {{0, 2, 1, 2, 14, 5}, {1, 1, 0, 0, 12, 7}, {2, 1, 1, 2, 60, 1}, {3, 2, 0, 3, 60, 2}, {4, 0, 1, 0, 10, 3}};
  int i = 0;
  for (const row& r : rows) {
    CASE("kind and strength: hits, life, animation, the move's +20 and the place", i++);
    start(0x1b);
    // Kinds 2 and 3 stand while the owner is in mode 8, the others in mode 7; the wrong mode would
    // end the shell on a later step.
    PLW* o = owner(r.facing, r.kind >= 2 && r.kind <= 3 ? 8 : 7);
    o->wk.x = (100 << 16) | 0x8000;  // the fraction travels with the copy
    HITCK_WORK* s = made(pshl1b_set, o, r.kind, r.strength);
    EXPECT_EQ(o->wk.target, port_addr(s));
    EXPECT_EQ(o->registered_work, port_addr(s));
    EXPECT_EQ(o->live_shells, 1);
    EXPECT_EQ(s->hit_count, r.hits);
    EXPECT_EQ(s->hit_count_start, r.hits);
    EXPECT_EQ(s->wk.timer0, r.life);
    EXPECT_EQ(anim_of(s), r.anim);
    // The speed comes from the strength, not the kind: kind 3 of strength 2 facing 0 gets -(2 + 2)
    // units.
    EXPECT_EQ(s->wk.speed_x, (r.facing ? 1 : -1) * (2 + r.strength) * one);
    int32_t dx = (40 + 8 * r.kind) * 5 / 4;  // truncated product of the table's dx and 1.25
    // Kind 3 facing 0: 64 x 5 / 4 = 80, so x_int is 100 - 80 = 20.
    EXPECT_EQ(s->wk.x_int, r.facing ? 100 + dx : 100 - dx);
    EXPECT_EQ(s->wk.x & 0xFFFF, 0x8000);
    EXPECT_EQ(s->wk.y_int, 50);
  }

  CASE("an empty pool: 0 back, +940 0, +20 kept", 0);
  start(0x1b);
  fill_pool();
  // A nonzero mark, so that "kept" can be told from "cleared": the failed creation zeroes
  // registered_work but must leave target alone.
  p1()->wk.target = 0x1234;
  EXPECT_TRUE(pshl1b_set(p1(), 0) == nullptr);
  EXPECT_EQ(p1()->registered_work, 0u);
  EXPECT_EQ(p1()->wk.target, 0x1234u);
  EXPECT_EQ(p1()->live_shells, 0);

  CASE("a kind past the creator's table: one named hole, nothing made", 0);
  start(0x1b);
  // The counter is read first and compared as a difference, so calls counted earlier do not
  // matter. 5 is the first kind past the table's 0 to 4.
  uint32_t before = hole_calls("pshl1b_set_tbl__38[5]");
  EXPECT_TRUE(pshl1b_set(p1(), 5) == nullptr);
  EXPECT_EQ(hole_calls("pshl1b_set_tbl__38[5]"), before + 1);
  EXPECT_EQ(Hitck_chain_ctr, 0);
  finish();
}

// Kinds 0 and 4 pause 5 frames where the hit found them; kinds 2 and 3 follow the owner.
void pinned_hits() {
  // pause counts the steps after hit(s) up to and including the one that re-arms; 0 marks the kind
  // that its first hit ends.
  struct row {
    int32_t kind;
    uint8_t mode;
    int32_t pause;
    bool follows;
  } rows[] = {{0, 7, 5, false}, {4, 7, 5, false}, {1, 7, 0, false}, {2, 8, 3, true}};
  int i = 0;
  for (const row& r : rows) {
    CASE("a hit: the pause, the placement meanwhile and the re-arm", i++);
    start(0x1b);
    PLW* o = owner(1, r.mode, 3);
    HITCK_WORK* s = made(pshl1b_set, o, r.kind, 1);
    // Read before the hit, which costs one; the count must still be one lower after the re-arm, so
    // the pause itself takes nothing more.
    int16_t hits = s->hit_count;
    step(s);
    hit(s);
    if (r.pause == 0) {  // kind 1: no hit left, its first hit ends it
      EXPECT_EQ(shell_phase(s), 2);
      continue;
    }
    int16_t x = s->wk.x_int;
    // The owner moves during the pause to tell the two placements apart: kind 2 goes to 40 + 56 x
    // 5 / 4 = 110, while kinds 0 and 4 keep the x they were hit at.
    o->wk.x_int = 40;
    // One step fewer than the pause: for 5, four steps stay at live 2 and rtn[0] 1, and the fifth
    // brings back live 1 and rtn[0] 0.
    for (int32_t f = 0; f < r.pause - 1; f++) {
      step(s);
      EXPECT_EQ(s->wk.live, 2);
      EXPECT_EQ(s->wk.rtn[0], 1);
    }
    EXPECT_EQ(s->wk.x_int, r.follows ? 40 + (40 + 8 * r.kind) * 5 / 4 : x);
    step(s);
    EXPECT_EQ(s->wk.live, 1);
    EXPECT_EQ(shell_phase(s), 1);
    EXPECT_EQ(s->wk.rtn[0], 0);
    EXPECT_EQ(s->hit_count, hits - 1);
  }

  CASE("kind 0 of strength 2: three hits, the third ends it", 0);
  start(0x1b);
  HITCK_WORK* s = made(pshl1b_set, owner(1, 7), 0, 2);
  // hit_count starts at 2 and a shell ends when a hit finds none left, so a count of n stands n +
  // 1 hits: 2, 1, 0, then the end.
  for (int32_t n = 0; n < 3; n++) {
    EXPECT_EQ(shell_phase(s), 1);
    hit(s);
    // At most five steps cover one pause; the phase test leaves early after the last hit, so the
    // vanish is not stepped through before it is checked.
    for (int32_t f = 0; f < 5 && shell_phase(s) == 1; f++) step(s);
  }
  EXPECT_EQ(shell_phase(s), 2);
  finish();
}

void pinned_endings() {
  // Each row breaks a condition the shell stands on. hit also decides how it ends: a hit owner
  // hides the shell and leaves live at 2, any other reason leaves it shown with live 1.
  struct row {
    const char* what;
    int32_t kind;
    uint8_t mode;
    uint16_t special;
    uint8_t marker, hit;
    bool shown;
    int32_t vanish;
  } rows[] = {{"kind 1, owner out of mode 7", 1, 8, 0, 0xFF, 0, true, 10},
              {"kind 0, marker not 0xFF", 0, 7, 0, 2, 0, true, 10},
              {"kind 4, owner hit", 4, 7, 0, 0xFF, 1, false, 10},
              {"kind 2, special 2", 2, 8, 2, 0xFF, 0, true, 9},
              {"kind 3, mode 7", 3, 7, 3, 0xFF, 0, true, 9},
              {"kind 3, owner hit", 3, 8, 4, 0xFF, 1, false, 9}};
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    start(0x1b);
    // The shell is set up under an owner that lets it stand, and the row's values go in
    // afterwards, so the end comes from the next step and not from the set-up.
    PLW* o = owner(1, r.kind == 2 || r.kind == 3 ? 8 : 7, 3);
    HITCK_WORK* s = made(pshl1b_set, o, r.kind, 0);
    o->wk.rtn[1] = r.mode;
    o->special_no = r.special;
    o->wk.frame_b3 = r.marker;
    o->reaction_402[0] = r.hit;
    step(s);
    EXPECT_EQ(shell_phase(s), 2);
    EXPECT_EQ(s->wk.shown, r.shown ? 1 : 0);
    EXPECT_EQ(s->wk.live, r.hit ? 2 : 1);
    EXPECT_EQ(o->wk.target, port_addr(s));  // the move still waits
    // The end takes two steps: the first only sets phase 2, and this one starts the vanish
    // animation and gives back target, registered_work and the live count together.
    step(s);
    EXPECT_EQ(anim_of(s), r.vanish);
    EXPECT_EQ(o->wk.target, 0u);
    EXPECT_EQ(o->registered_work, 0u);
    EXPECT_EQ(o->live_shells, 0);
    EXPECT_EQ(s->wk.shown, r.shown ? 1 : 0);
    // Set by hand so that its return to 0 by the time the shell leaves the chain can be seen.
    s->no_more_hits = 1;
    // Bounded at four steps, so a shell that never leaves fails the next check instead of looping
    // forever.
    for (int32_t f = 0; f < 4 && standing(s); f++) step(s);
    EXPECT_FALSE(standing(s));
    EXPECT_EQ(s->no_more_hits, 0);
    EXPECT_EQ(Hitck_chain_ctr, 0);
  }

  CASE("the timer: kind 1 of strength 0 stands 9 frames and ends shown on the 10th", 0);
  start(0x1b);
  // Strength 0 has a life of 10, and the tenth step is the one that ends it.
  HITCK_WORK* s = made(pshl1b_set, owner(1, 7), 1, 0);
  for (int32_t f = 0; f < 9; f++) step(s);
  EXPECT_EQ(shell_phase(s), 1);
  step(s);
  EXPECT_EQ(shell_phase(s), 2);
  EXPECT_EQ(s->wk.shown, 1);

  CASE("a frozen shell keeps the move waiting and stays put", 0);
  start(0x1b);
  PLW* o = owner(1, 7);
  s = made(pshl1b_set, o, 0, 0);
  s->freeze = 3;
  // The owner leaves mode 7 before the first frozen step, yet the shell stays in phase 1 for the
  // three steps that count freeze down to 0; the fourth looks at the owner and ends.
  o->wk.rtn[1] = 0;
  for (int32_t f = 0; f < 3; f++) step(s);
  EXPECT_EQ(shell_phase(s), 1);
  EXPECT_EQ(s->freeze, 0);
  step(s);
  EXPECT_EQ(shell_phase(s), 2);
  finish();
}

// ---- 0x1c ----

void growing_shot() {
  struct row {
    uint8_t strength;
    int16_t hits;
  } rows[] = {{0, 1}, {1, 2}, {2, 4}};
  int i = 0;
  for (const row& r : rows) {
    CASE("strength: hits left, the third of the owner's size, the timer", i++);
    start(0x1c);
    PLW* o = owner(1, 7);
    o->wk.x_int = 0;
    // Kind and strength are the same number here, so the rows cover kinds 0 to 2 and each takes
    // its own offset: 70, 72 (72.5 truncated) and 75.
    HITCK_WORK* s = made(pshl1c_00_set, o, r.strength, r.strength);
    EXPECT_EQ(o->live_shells, 1);
    EXPECT_EQ(s->hit_count, r.hits);
    EXPECT_EQ(s->wk.timer0, 300);
    EXPECT_EQ(anim_of(s), r.strength);
    EXPECT_TRUE(s->wk.scale_x > 0.37f && s->wk.scale_x < 0.38f);  // 0.3 x 1.25
    EXPECT_EQ(s->wk.scale_x, s->wk.scale_y);
    EXPECT_EQ(s->wk.x_int, (56 + 2 * r.strength) * 5 / 4);
    EXPECT_EQ(s->wk.y_int, 60);
  }

  CASE("growth by 0.2 a frame, during the pause too, then the owner's three scales exactly", 0);
  start(0x1c);
  PLW* o = owner(1, 7);
  o->wk.x_int = 0;
  HITCK_WORK* s = made(pshl1c_00_set, o, 1, 1);
  // Changed after set-up has copied 1.25, so scale_z shows when the owner's scales are copied
  // again: not during growth, only at its end.
  o->wk.scale_z = 0.75f;
  step(s);
  EXPECT_TRUE(s->wk.scale_x > 0.57f && s->wk.scale_x < 0.58f);
  // The hit adds no growth of its own: 0.575 before it and two steps of 0.2 after it make 0.975.
  hit(s);
  step(s);
  step(s);
  EXPECT_TRUE(s->wk.scale_x > 0.97f && s->wk.scale_x < 0.98f);
  EXPECT_EQ(s->wk.scale_z, 1.25f);  // the owner's, from set-up
  step(s);
  // The steps would reach 1.175 and then 1.375, past the owner's 1.25; the owner's values replace
  // the sum, which is why == holds for these floats.
  step(s);
  EXPECT_EQ(s->wk.scale_x, 1.25f);
  EXPECT_EQ(s->wk.scale_y, 1.25f);
  EXPECT_EQ(s->wk.scale_z, 0.75f);

  // A count of -1 means the shot was spent by hits, 0 that it still had one to give. The voice
  // needs both a spent count and result 1.
  struct voice_row {
    const char* what;
    int8_t result;
    int16_t hits_left;
    int32_t voices;
  } voices[] = {{"spent by a clean hit: voice 2 once", 1, -1, 1},
                {"spent by a guarded hit: no voice", 2, -1, 0},
                {"ended by its time after a clean hit: no voice", 1, 0, 0}};
  i = 0;
  for (const voice_row& r : voices) {
    CASE(r.what, i++);
    start(0x1c);
    s = made(pshl1c_00_set, owner(1, 7), 0, 0);
    s->hit_result = r.result;
    s->hit_count = r.hits_left;
    shell_to_die(s);
    // Taken after shell_to_die and compared after two steps, so a voice repeated on the second
    // step would show as 2.
    int32_t before = player_test::request_count;
    step(s);
    step(s);
    EXPECT_EQ(player_test::request_count - before, r.voices);
    EXPECT_EQ(anim_of(s), 15);
  }
  finish();
}

void landing_shot() {
  CASE("at the owner's floor on screen: hidden, the standing shell made in its place, the sound", 0);
  start(0x1c);
  PLW* o = owner(1, 7);
  o->wk.x_int = 0;
  HITCK_WORK* s = made(pshl1c_00_set, o, 4, 1);
  EXPECT_EQ(anim_of(s), 24);
  EXPECT_EQ(s->wk.speed_y, -one);
  o->floor_y = 100;  // already below it: lands on its first step
  // The landing step must not move the shot, and the shell that replaces it must take over the
  // full position, fraction included.
  int32_t x = s->wk.x, y = s->wk.y;
  int32_t before = player_test::request_count;
  step(s);
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(shell_phase(s), 2);
  EXPECT_EQ(s->wk.x, x);
  EXPECT_EQ(s->wk.y, y);
  EXPECT_EQ(player_test::request_count - before, 1);
  // The new shell has replaced the landing shot in registered_work. Both count in live_shells,
  // because the landing shot gives its own back only on its next step. Keep n: after that step
  // registered_work no longer leads to it.
  HITCK_WORK* n = port_at<HITCK_WORK>(o->registered_work);
  EXPECT_TRUE(n != nullptr && n != s);
  EXPECT_EQ(shell_kind(n), 13);
  EXPECT_EQ(n->wk.x, x);
  EXPECT_EQ(n->wk.y, y);
  EXPECT_EQ(o->live_shells, 2);

  CASE("one frame later the landing shot's vanish clears +940 while the count stays right", 0);
  step(s);
  EXPECT_EQ(o->registered_work, 0u);
  EXPECT_EQ(o->live_shells, 1);
  EXPECT_EQ(anim_of(s), 16);

  CASE("the standing shell plays its animation once in place, shown, then gives its count back", 0);
  // This first step is the new shell's set-up. The second leaves it in phase 1, the third ends it,
  // the fourth returns the count and the fifth takes it out of the chain.
  step(n);
  EXPECT_EQ(anim_of(n), 7);  // the owner's strength 1 + 6
  EXPECT_EQ(n->wk.speed_x, 0);
  EXPECT_EQ(n->wk.timer0, 300);
  step(n);
  EXPECT_EQ(shell_phase(n), 1);
  step(n);
  EXPECT_EQ(shell_phase(n), 2);
  EXPECT_EQ(n->wk.shown, 1);
  EXPECT_EQ(n->wk.x, x);
  step(n);
  EXPECT_EQ(o->live_shells, 0);
  step(n);
  EXPECT_FALSE(standing(n));

  CASE("above the floor it flies on both axes", 0);
  start(0x1c);
  o = owner(1, 7);
  o->wk.x_int = 0;
  // The shot starts at y 60, well above this floor, so kind 3 moves by its table speeds, 3 across
  // and 1 down.
  o->floor_y = -100;
  s = made(pshl1c_00_set, o, 3, 0);
  int16_t y0 = s->wk.y_int, x0 = s->wk.x_int;
  step(s);
  EXPECT_EQ(s->wk.y_int, y0 - 1);
  EXPECT_EQ(s->wk.x_int, x0 + 3);

  CASE("the pool full at the landing: it still vanishes with the sound and clears +940", 0);
  start(0x1c);
  o = owner(1, 7);
  o->wk.x_int = 0;
  s = made(pshl1c_00_set, o, 3, 0);
  fill_pool();
  // Set again once the pool is full, so that the 0 expected below is the result of the landing.
  // The live count stays 1: no second shell was made and the shot has not yet returned its own.
  o->registered_work = port_addr(s);
  o->floor_y = 100;
  before = player_test::request_count;
  step(s);
  EXPECT_EQ(shell_phase(s), 2);
  EXPECT_EQ(player_test::request_count - before, 1);
  EXPECT_EQ(o->registered_work, 0u);
  EXPECT_EQ(o->live_shells, 1);
  finish();
}

void owner_bound_shots() {
  CASE("family 2: ends hidden at once when the owner leaves routine 0", 0);
  start(0x1c);
  PLW* o = owner(1, 7);
  o->wk.x_int = 0;
  HITCK_WORK* s = made(pshl1c_00_set, o, 7, 1);
  EXPECT_EQ(s->reflect_class, 1);
  // A free step first, so the shot is in flight; the x saved after it shows that the ending step
  // does not move it.
  step(s);
  int16_t x = s->wk.x_int;
  o->wk.rtn[0] = 2;
  step(s);
  EXPECT_EQ(shell_phase(s), 2);
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(s->wk.x_int, x);
  step(s);
  EXPECT_EQ(o->live_shells, 0);
  EXPECT_EQ(shell_phase(s), 3);

  // The rows with leave false run the timer out; the one with leave true changes special_no before
  // the animation's end has been seen, when the shell still follows its owner.
  struct row {
    uint8_t strength;
    bool leave;
  } rows[] = {{0, false}, {2, false}, {1, true}};
  int i = 0;
  for (const row& r : rows) {
    CASE("family 3: strength + 1 end frames go on, the next ends it; or the owner leaves first", i++);
    start(0x1c);
    o = owner(1, 7, 2);
    o->wk.x_int = 0;
    s = made(pshl1c_00_set, o, 9 + r.strength, r.strength);
    EXPECT_EQ(s->wk.timer0, r.strength + 1);
    EXPECT_EQ(s->reflect_class, 0);
    if (r.leave) {
      o->special_no = 1;
      step(s);
      EXPECT_EQ(shell_phase(s), 2);
      EXPECT_EQ(s->wk.shown, 0);
      continue;
    }
    step(s);  // the bit clear: held by the owner's move while its animation reaches its end
    EXPECT_TRUE(shell_ended(s));
    EXPECT_EQ(s->wk.timer0, r.strength + 1);
    o->wk.rtn[1] = 0;  // once the bit is set the owner is not looked at
    int32_t ends = 0;
    // Strength 0 starts with timer0 1: one step goes on and the second ends it, so ends is 2;
    // strength 2 gives 4. The cap of 40 stops a shell that never ends from hanging the test.
    while (ends < 40 && shell_phase(s) == 1) {
      ends++;
      step(s);
    }
    EXPECT_EQ(ends, r.strength + 2);
    EXPECT_EQ(shell_phase(s), 2);
  }
  finish();
}

// ---- 0x1d ----

// The shell pshl1d_set made (it gives nothing back), its set-up run.
HITCK_WORK* made1d(PLW* o, int32_t kind, uint8_t strength) {
  // pshl1d_set takes only the owner and the kind, so the strength must be on the owner before the
  // call.
  o->strength = strength;
  pshl1d_set(o, kind);
  // The creator leaves its shell in registered_work, or 0 when the pool is empty; callers get null
  // then, and no set-up is run.
  HITCK_WORK* s = port_at<HITCK_WORK>(o->registered_work);
  if (s != nullptr) step(s);
  return s;
}

void straight_set_up() {
  // kind_after is the kind byte once set-up has run: kind 4 becomes 2, the others keep theirs.
  struct row {
    int32_t kind;
    uint8_t strength, kind_after;
    int16_t x, y, hits;
    int32_t anim, speed, flags;
  } rows[] = {{0, 1, 0, 10, 80, 0, 1, 5, 3}, {1, 0, 1, 10, 80, 0, 3, 5, 3}, {2, 2, 2, 10, 80, 0, 8, 7, 3},
              {3, 1, 3, 8, 65, 2, 10, 5, 0}, {4, 2, 2, 8, 65, 3, 8, 6, 0}};
  int i = 0;
  for (const row& r : rows) {
    CASE("kind: start ahead in the aligned form, speed, hits, animation, +32", i++);
    start(0x1d);
    PLW* o = owner(0, 7);
    HITCK_WORK* s = made1d(o, r.kind, r.strength);
    EXPECT_TRUE(s != nullptr);
    if (s == nullptr) continue;
    EXPECT_EQ(o->live_shells, 1);
    EXPECT_EQ(s->wk.x_int, r.x);  // 100 - 72 x 1.25, or 100 - 73 x 1.25 truncated
    EXPECT_EQ(s->wk.y_int, r.y);
    EXPECT_EQ(s->wk.x & 0xFFFF, 0);
    // The bases tell the speed tables apart: kind 1 of strength 0 gets 5 and kind 2 of strength 2
    // gets 7, both from the table starting at 5, while kind 4 of strength 2 gets 6 from one
    // starting at 4.
    EXPECT_EQ(s->wk.speed_x, -r.speed * one);
    EXPECT_EQ(s->hit_count, r.hits);
    EXPECT_EQ(s->hit_count_start, r.hits);
    EXPECT_EQ(anim_of(s), r.anim);
    EXPECT_EQ(shell_kind(s), r.kind_after);
    EXPECT_EQ(s->reflect_class + s->counter_flags[0] + s->counter_flags[1], r.flags);
    EXPECT_EQ(s->wk.timer0, 180);
  }

  CASE("an empty pool: nothing made, +940 0", 0);
  start(0x1d);
  fill_pool();
  p1()->registered_work = 0x1234;
  pshl1d_set(p1(), 0);
  EXPECT_EQ(p1()->registered_work, 0u);
  EXPECT_EQ(p1()->live_shells, 0);
  finish();
}

void straight_flight() {
  struct row {
    int32_t kind;
    bool shown_at_end;
  } rows[] = {{0, false}, {2, false}, {3, false}, {4, true}};
  int i = 0;
  for (const row& r : rows) {
    CASE("on screen: 180 steps on its way, the 181st starts the vanish", i++);
    start(0x1d);
    // With no speed the shell stays on screen, so only its 180 steps of life can end it. This must
    // follow start, which refills the tables, and precede made1d, whose set-up reads them.
    for (int32_t s = 0; s < 4; s++) pshl1d_00_spd_tbl[s] = pshl1d_01_spd_tbl[s] = pshl1d_02_spd_tbl[s] = 0;
    HITCK_WORK* s = made1d(owner(0, 7), r.kind, 0);
    for (int32_t f = 0; f < 180; f++) step(s);
    EXPECT_EQ(shell_phase(s), 1);
    EXPECT_EQ(s->wk.shown, 1);
    step(s);
    EXPECT_EQ(shell_phase(s), 2);
    // Running out of time leaves kind 4 shown; the next case shows that leaving the screen hides
    // it.
    EXPECT_EQ(s->wk.shown, r.shown_at_end ? 1 : 0);
    step(s);
    EXPECT_EQ(anim_of(s), 9);
    EXPECT_EQ(p1()->live_shells, 0);
    EXPECT_EQ(p1()->registered_work, 0u);
  }

  CASE("off screen: kind 4 hides and ends", 0);
  start(0x1d);
  HITCK_WORK* s = made1d(owner(0, 7), 4, 0);
  s->wk.x_int = 2000;
  step(s);
  EXPECT_EQ(shell_phase(s), 2);
  EXPECT_EQ(s->wk.shown, 0);

  struct pause_row {
    int32_t kind;
  } pauses[] = {{3}, {4}};
  i = 0;
  for (const pause_row& r : pauses) {
    CASE("a hit pending: no move, no time, no screen test until re-armed", i++);
    start(0x1d);
    s = made1d(owner(0, 7), r.kind, 1);
    hit(s);
    s->wk.x_int = 2000;  // off screen, unnoticed during the pause
    int32_t x = s->wk.x;
    int16_t t = s->wk.timer0;
    // The third step re-arms the shell without moving it or testing the screen; the step after the
    // loop is the first to notice x 2000 and end it.
    for (int32_t f = 0; f < 3; f++) {
      step(s);
      EXPECT_EQ(s->wk.x, x);
      EXPECT_EQ(s->wk.timer0, t);
      EXPECT_EQ(shell_phase(s), 1);
    }
    EXPECT_EQ(s->wk.live, 1);
    EXPECT_EQ(s->wk.rtn[0], 0);
    step(s);
    EXPECT_EQ(shell_phase(s), 2);
  }

  CASE("a reflected shot gives the opponent's books back", 0);
  start(0x1d);
  s = made1d(owner(0, 7), 0, 0);
  s->reflected = 1;
  // The opponent's count and registration are filled in by hand, as no reflection is run here.
  // Player 1's count must stay 1, which shows that only one side is paid back.
  p2()->live_shells = 1;
  p2()->registered_work = port_addr(s);
  shell_to_die(s);
  step(s);
  EXPECT_EQ(p2()->live_shells, 0);
  EXPECT_EQ(p2()->registered_work, 0u);
  EXPECT_EQ(p1()->live_shells, 1);
  finish();
}

// ---- 0x20 ----

alignas(4) uint8_t rider_frame[20];

void rider() {
  CASE("made: stack 5, side from +140, not counted, +940 = it; set up at the owner with 255 hits", 0);
  start(0x20);
  PLW* o = owner(1, 8);
  // side and side_no differ on purpose, so the check on the shell's side shows which of them was
  // copied.
  o->wk.side = 1;
  o->side_no = 0;
  o->live_shells = 0;
  o->wk.frame = port_addr(rider_frame);
  HITCK_WORK* s = made(pshl20_00_set, o, 0, 1);
  EXPECT_EQ(s->wk.stack, 5);
  EXPECT_EQ(s->wk.side, 1);
  EXPECT_EQ(o->live_shells, 0);
  EXPECT_EQ(o->registered_work, port_addr(s));
  EXPECT_EQ(s->hit_count, 255);
  EXPECT_EQ(s->hit_count_start, 255);
  EXPECT_EQ(s->wk.x_int, 100);
  EXPECT_EQ(s->wk.live, 1);
  // Saved right after set-up, to check that a free step returns to the first cell of the
  // animation.
  int32_t first_cell = s->wk.ss_char;

  struct row {
    uint8_t byte18;
    uint8_t live;
  } rows[] = {{3, 1}, {0, 2}, {255, 1}};
  int i = 0;
  for (const row& r : rows) {
    CASE("a free step: the owner's place, armed by byte 18 of its frame, animation entry 0 again", i++);
    rider_frame[18] = r.byte18;
    // CASE has already advanced i, so the rows place the owner at 21, 22 and 23; the 23 expected
    // in the later cases is the last of these.
    o->wk.x_int = static_cast<int16_t>(20 + i);
    o->wk.y_int = 7;
    // A mark in the low half: the shell takes only the owner's whole coordinate and keeps its own
    // fraction.
    s->wk.x = (s->wk.x & 0xFFFF0000) | 0x1234;
    // Moves the animation on by hand, so that staying at the first cell cannot pass for going back
    // to it.
    shell_char_move(s);
    step(s);
    EXPECT_EQ(s->wk.x_int, 20 + i);
    EXPECT_EQ(s->wk.x & 0xFFFF, 0x1234);
    EXPECT_EQ(s->wk.y_int, 7);
    EXPECT_EQ(s->wk.live, r.live);
    EXPECT_EQ(s->wk.ss_char, first_cell);
  }

  CASE("the hit step: 255 hits and armed again without looking at the owner", 0);
  // A free step with byte 18 at 0 gives live 2, so the live 1 expected after the hit step can only
  // come from the re-arm. The freeze, the new x and the lost mode must all go unnoticed in that
  // step.
  rider_frame[18] = 0;
  step(s);
  hit(s);
  s->freeze = 5;
  o->wk.x_int = -50;
  o->wk.rtn[1] = 0;
  step(s);
  EXPECT_EQ(s->hit_count, 255);
  EXPECT_EQ(s->wk.live, 1);
  EXPECT_EQ(s->wk.rtn[0], 0);
  EXPECT_EQ(s->wk.x_int, 23);

  CASE("the owner out of mode 8: ends unmoved, hidden, only +940 cleared, then erased", 0);
  // A count above 0, so that a wrong decrement would show. The owner is still in mode 0 from the
  // case before, which is what ends the shell on this step.
  o->live_shells = 2;
  step(s);
  EXPECT_EQ(shell_phase(s), 2);
  EXPECT_EQ(s->wk.x_int, 23);
  EXPECT_EQ(s->wk.shown, 1);
  step(s);
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(o->registered_work, 0u);
  EXPECT_EQ(o->live_shells, 2);
  step(s);
  EXPECT_FALSE(standing(s));
  finish();
}

}  // namespace

// load must succeed before any group runs. Each group calls start before it makes an owner or a
// shell, so none depends on what the one before it left.
SCENARIO(pshl1b_1c_1d_20) {
  if (port_test::scenario_usage("usage: pshl1b_1c_1d_20 <dir>\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  pinned_set_up();
  pinned_hits();
  pinned_endings();
  growing_shot();
  landing_shot();
  owner_bound_shots();
  straight_set_up();
  straight_flight();
  rider();
  port_test::scenario_finish("pshl1b 1c 1d 20");
}
