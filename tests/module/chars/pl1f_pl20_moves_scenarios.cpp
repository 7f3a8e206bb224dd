// Characters 0x1f and 0x20's move chains played frame by frame on the synthetic character
// "moves1f20" (tests/module/player/characters/moves1f20.json): two-frame poses in group 0 (the
// win poses with a marker 9); in group 2 a marked default (a marker-1 frame between plain ones)
// and the shapes the moves wait for: 0x1f's rising attack (marker 1 with a frame value, marker 2),
// the rush's hits (marker 1, then a frame value: the follow-up window), super 6's flash (two
// frame values) and hold (markers 2, 0x80, 1, 2), super 7's run-up (marker 1, frame value 2,
// markers 2, 0x80); 0x20's rising attacks
// (a first marked frame) and the supers' flashes (two 0x80 frames, then marker 1); in group 3
// marked normals and 0x20's jumping punch (two frame values, then plain frames). The tables of
// game data are the synthetic disc's rows unless a case writes its own.
// Usage: character_moves_1f20 FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/grapple.h"
#include "game/chars/pl11.h"
#include "game/chars/pl1f.h"
#include "game/chars/pl20.h"
#include "game/player/round_end.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

// These are values of wk.rtn[0], the outer routine number; the intro case compares that word with
// routine_intro directly.
constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4, routine_intro = 7;
// These are values of wk.rtn[1], the mode inside a routine. Leaving the mode is how the loops
// below notice that a move is over: rush_hits runs while rtn[1] is mode_special and then expects
// 0.
constexpr uint8_t mode_normal = 5, mode_special = 7, mode_super = 8, mode_throw = 3, mode_win = 2, mode_intro = 1;

// ---- Recorders of the units' own callees ----

PLW* rec_ok_catch(PLW* p) {
  // The opponent is returned whatever its state or position, so a grab that asks for a partner
  // gets one and can play on to its release.
  note("ok_catch");
  return pl_opponent(p);
}
void rec_catch_sd(PLW*, int32_t) { note("pl_catch_sd"); }
void rec_hosei0(PLW*) {}
// The recorder's note holds just the voice number, so the player it was requested for is kept
// here. A later request overwrites it; the throw cases compare it with the opponent after the
// chain has ended.
PLW* sound_target;
void rec_cm_voice(PLW* p, int32_t id) {
  note("VorqSnd_cm_vo_Req", 1, &id);
  sound_target = p;
}
void rec_vib(int32_t pad, int32_t pattern) {
  int32_t a[2] = {pad, pattern};
  note("Vib_req", 2, a);
}
void rec_score_wait_set(PLW*) { note("score_wait_set"); }
void rec_blade(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_phit_blade_set", 2, a);
}
void rec_pls11(PLW*, int32_t kind) { note("pls11_set", 1, &kind); }
// The new shell is reported through registered_work and not through the return value, which is
// null even when shell_answer stands for a shell that was made.
HITCK_WORK* rec_pshl11(PLW* p, int32_t kind) {
  note("pshl11_set", 1, &kind);
  p->registered_work = shell_answer;
  return nullptr;
}
void rec_exp11(PLW*, int32_t kind, int32_t dx, int32_t dy) {
  int32_t a[3] = {kind, dx, dy};
  note("exp11_set", 3, a);
}
void rec_pls1f(PLW*, int32_t type) { note("pls1f_set", 1, &type); }
void rec_eff20(PLW*, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pl20_eff_set", 2, a);
}
// Same contract as rec_pshl11: the answer travels in registered_work, and the null return says
// nothing about success.
HITCK_WORK* rec_pshl20(PLW* p, int32_t kind) {
  note("pshl20_00_set", 1, &kind);
  p->registered_work = shell_answer;
  return nullptr;
}

// Runs the harness's own set_up first, then adds the recorders for the callees of these two
// fighters. It has the same parameters as set_up, so the sweep can take it as its set-up function.
PLW* set_up_1f20(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(throw_call::pl_catch_sd, rec_catch_sd);
  bind(throw_call::catch_hosei0, rec_hosei0);
  bind(grab_call::VorqSnd_cm_vo_Req, rec_cm_voice);
  bind(grab_call::Vib_req, rec_vib);
  bind(round_end_call::score_wait_set, rec_score_wait_set);
  bind(move_call::ef_phit_blade_set, rec_blade);
  bind(pl11_call::pls11_set, rec_pls11);
  bind(pl11_call::pshl11_set, rec_pshl11);
  bind(pl11_call::exp11_set, rec_exp11);
  bind(pl1f_call::pls1f_set, rec_pls1f);
  bind(pl20_call::pl20_eff_set, rec_eff20);
  bind(pl20_call::pshl20_00_set, rec_pshl20);
  // Cleared for each case, so a throw cannot pass on the target left by an earlier one.
  sound_target = nullptr;
  SYSTEM_WORK* s = sys_work();
  // Both words live in the system work that all cases share, so a value raised by one case would
  // hold up the next. The intro and win cases raise them by hand after this call.
  s->intro_hold = 0;
  s->slow_cycles = 0;
  return p;
}

// Mirrors the list in set_up_1f20: a bind added there needs its unbind here. It runs once, after
// the last case, since set_up_1f20 simply binds again for each case.
void unbind_1f20() {
  using port_test::unbind;
  unbind(throw_call::ok_catch);
  unbind(throw_call::pl_catch_sd);
  unbind(throw_call::catch_hosei0);
  unbind(grab_call::VorqSnd_cm_vo_Req);
  unbind(grab_call::Vib_req);
  unbind(round_end_call::score_wait_set);
  unbind(move_call::ef_phit_blade_set);
  unbind(pl11_call::pls11_set);
  unbind(pl11_call::pshl11_set);
  unbind(pl11_call::exp11_set);
  unbind(pl1f_call::pls1f_set);
  unbind(pl20_call::pl20_eff_set);
  unbind(pl20_call::pshl20_00_set);
  unbind_recorders();
}

// The entries are positional: normals, specials, throws, intro, win pose. Two swapped entries
// would send a routine to the wrong chain.
constexpr fighter_dispatch f1f = {pl1f_atck, pl1f_special, pl1f_nage, pl1f_appear, pl1f_win};
constexpr fighter_dispatch f20 = {pl20_atck, pl20_special, pl20_nage, pl20_appear, pl20_win};

// Any character number other than 0x1f gets 0x20's functions, so set_up_1f20 must have been given
// one of the two.
const fighter_dispatch& fighter_of(const PLW* p) { return p->wk.char_id == 0x1f ? f1f : f20; }
// Plays one frame and passes on the string that frame returns; short_dash_20 uses it to see which
// table was read past its end.
const char* play(PLW* p) { return frame(p, dispatcher_of(fighter_of(p), p)); }
bool back(PLW* p) { return play_to_hand_back(fighter_of(p), p); }

// The super numbers differ between the fighters: 7 is a super for both, 6 just for 0x1f and 8 just
// for 0x20. They decide between mode_super and mode_special, here in move and again in the sweep.
bool is_super1f(uint16_t m) { return m == 6 || m == 7; }
bool is_super20(uint16_t m) { return m == 7 || m == 8; }

// Sets up a special and enters its routine without playing the first frame, so callers can still
// plant contact, CPU or position fields that the first frame reads. special_no and strength are
// written before start.
PLW* move(uint8_t c, uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up_1f20(c, facing);
  p->special_no = number;
  p->strength = strength;
  bool super = c == 0x1f ? is_super1f(number) : is_super20(number);
  start(p, routine_play, super ? mode_super : mode_special);
  return p;
}

// Frames played while the step byte is `step` (at most `limit`).
int32_t frames_in_step(PLW* p, int32_t step, int32_t limit) {
  int32_t n = 0;
  // The frame that leaves the step is counted too. A result equal to the limit can mean that the
  // step did not end, and 0 that the fighter was not in it.
  while (mv_step(p) == step && n < limit) {
    play(p);
    n++;
  }
  return n;
}

bool to_step(PLW* p, int32_t step) {
  // Stops right after the frame that wrote the step, so the caller sees the state as the step is
  // entered. If the fighter is already there no frame is played; the bound of 600 turns a stuck
  // chain into a false result instead of a hang.
  for (int32_t n = 0; n < 600 && mv_step(p) != step; n++) play(p);
  return mv_step(p) == step;
}

// A random state whose next Rnd() & 1 is `want`.
void draw_next(uint32_t want) {
  for (uint32_t seed = 1; seed < 256; seed++) {
    // The trial draw changes the generator's state, so the matching seed is written again before
    // returning; otherwise the caller would get the draw after the wanted one.
    Krnd0 = static_cast<uint8_t>(seed);
    Krnd1 = 1;
    if ((Rnd() & 1) != want) continue;
    Krnd0 = static_cast<uint8_t>(seed);
    Krnd1 = 1;
    return;
  }
  // Reached when none of the 255 seeds gives the wanted bit, which fails the case.
  EXPECT_TRUE(false);
}

int32_t gap(const PLW* p) {
  // Whole pixels, without the fraction and without regard to which side the opponent is on.
  int32_t d = p->wk.x_int - pl_opponent(p)->wk.x_int;
  return d < 0 ? -d : d;
}

bool load_image(const char* fixtures) {
  return player_test::load_character(fixtures, "moves1f20.bin", image, sizeof image) != 0;
}

// The test's rows of the tables of game data: win pose i plays 0/44 + i; 0x1f's rush dashes at
// 5.0 + 0.5 s under -0.125, its grab runs 20 + 4 s frames, its jumping super leaps at
// (6.0 + 0.5 s, 6.0 + s); 0x20's short dash at 4.0 + s/16 and its shell super's at 8.0 + s.
void table_rows() {
  for (uint8_t i = 0; i < 8; i++) {
    // Row i holds i, so the pose number tells which row was read: win_random 2 must show pose 44 +
    // 2 = 46.
    win_chr_tbl__57_003F0C28[i] = i;
    win_chr_tbl__57_003900E0[i] = i;
  }
  for (int32_t s = 0; s < 3; s++) {
    // Each strength takes two neighbouring entries, speed then acceleration, in 16.16 fixed point:
    // 0x8000 is 0.5 and -0x2000 is -0.125.
    brimsa1f_rate_tbl__553[2 * s] = 0x50000 + 0x8000 * s;
    brimsa1f_rate_tbl__553[2 * s + 1] = -0x2000;
    sp5_time_tbl__571[s] = static_cast<int16_t>(20 + 4 * s);
    // Again a pair per strength, here x speed and y speed. Strength 1 gives 0x68000 and 0x70000,
    // the two values jump_super_1f expects at the leap.
    pl1f_sp72_tbl__761[2 * s] = 0x60000 + 0x8000 * s;
    pl1f_sp72_tbl__761[2 * s + 1] = 0x60000 + 0x10000 * s;
    sp73_tbl_003901D8[s] = 0x80000 + 0x10000 * s;
  }
  // Ten rows, for strengths 0 to 9; short_dash_20 uses strength 10 as the first one past the end.
  for (int32_t s = 0; s < 10; s++) sp51_tbl[s] = 0x40000 + 0x1000 * s;
}

// ---- 0x1f's punches: near and far, forward, and the target combo ----

void punches_1f() {
  // The distances straddle each limit: light changes from near to far at 32, medium at 44, heavy
  // at 62. Forward turns the near medium punch into number 32, but leaves the far heavy one at 5.
  struct row {
    uint8_t strength, forward;
    int16_t distance;
    int32_t number;
    uint8_t step;
  } rows[] = {
      {0, 0, 31, 0, 1}, {0, 0, 32, 1, 1},  {1, 0, 43, 2, 2}, {1, 0, 44, 3, 2},
      {1, 1, 43, 32, 1}, {2, 0, 61, 4, 1}, {2, 0, 62, 5, 1}, {2, 1, 62, 5, 1},
  };
  for (const row& r : rows) {
    // The case number packs the row in decimal: strength 1, forward, distance 43 gives 1143.
    CASE("0x1f punch", r.strength * 1000 + r.forward * 100 + r.distance);
    trace_case = "0x1f punch";
    PLW* p = set_up_1f20(0x1f, 1);
    p->strength = r.strength;
    p->distance = r.distance;
    p->input_copy = r.forward ? pl_lever_forward : 0;
    // 9 is a marker value: it must survive a punch that goes to step 1 and be cleared by the
    // medium punch that goes to step 2, where the combo request is kept.
    pl1f_field::sub_step::set(p, 9);
    start(p, routine_play, mode_normal);
    play(p);
    char want[24];
    snprintf(want, sizeof want, "pl_atck_nml(%d)", r.number);
    EXPECT_EQ(calls_of(want), 1);
    EXPECT_EQ(mv_step(p), r.step);
    // Only the combo's step clears the request.
    EXPECT_EQ(pl1f_field::sub_step::get(p), r.step == 2 ? 0 : 9);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // The combo: the words read on the frame after the start, the follow-up on the next marked one.
  struct combo {
    const char* label;
    uint8_t cpu, contact;
    uint16_t stored, pressed, lever;
    uint8_t asked;  // +962 after the first frame of step 2
    bool follow_up;
  } combos[] = {
      {"pressed, lever forward", 0, 1, 0, 0x200, 0x4, 1, true},
      {"stored word", 0, 1, 0x200, 0, 0x4, 1, true},
      {"stored word beats the pressed one", 0, 1, 0x100, 0x200, 0x4, 0, true},
      {"lever forward and down", 0, 1, 0, 0x200, 0x6, 0, false},
      {"lever back", 0, 1, 0, 0x200, 0x8, 0, false},
      {"a computer player", 1, 1, 0, 0x200, 0x4, 0, false},
      {"a whiff", 0, 0, 0, 0x200, 0x4, 0, false},
      {"guarded counts as contact", 0, 255, 0, 0x200, 0x4, 1, true},
      {"heavy punch pressed", 0, 1, 0, 0x400, 0x4, 0, false},
  };
  int32_t i = 0;
  // In the row where the stored word wins, the first frame reads 0x100, which asks for nothing,
  // and empties the word. The next frame finds it empty, reads the pressed 0x200, which is still
  // set, and that is the marked frame: asked is 0, yet the follow-up comes.
  for (const combo& r : combos) {
    CASE(r.label, i++);
    trace_case = r.label;
    PLW* p = set_up_1f20(0x1f, 1);
    p->strength = 1;
    // 40 is under the medium punch's limit of 44, so with no lever the near punch starts and the
    // chain enters step 2, the one that listens for the combo.
    p->distance = 40;
    p->cpu = r.cpu;
    start(p, routine_play, mode_normal);
    play(p);
    EXPECT_EQ(mv_step(p), 2);
    // Contact and buttons are planted after the first frame, because step 2 reads them and the
    // chain has just reached it.
    p->attack_result = r.contact;
    p->stored_presses = r.stored;
    p->lever_face[lever_pressed] = r.pressed;
    p->lever_face[lever_current] = r.lever;
    play(p);
    EXPECT_EQ(pl1f_field::sub_step::get(p), r.asked);
    // The stored word is consumed when read, whatever it holds; a CPU player or a whiff reads none.
    EXPECT_EQ(p->stored_presses, r.cpu == 0 && r.contact != 0 ? 0 : r.stored);
    play(p);  // the marker-1 frame
    EXPECT_EQ(calls_of("pl_atck_nml(33)"), r.follow_up ? 1 : 0);
    // The follow-up punch moves the chain to step 1; without it the first punch stays in step 2
    // until it ends.
    EXPECT_EQ(mv_step(p), r.follow_up ? 1 : 2);
    p->lever_face[lever_pressed] = 0;
    p->attack_result = 0;
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- 0x1f special 0: the rise lasts until the x speed is spent ----

void rising_1f() {
  for (uint8_t s = 0; s < 3; s++) {
    CASE("0x1f rising attack", s);
    // The facing alternates with the strength, so both directions are played without doubling the
    // cases.
    PLW* p = move(0x1f, 0, s, s & 1, "0x1f rising attack");
    play(p);
    // In fixed point this is 5.0, 7.0 and 9.0 for the three strengths.
    EXPECT_EQ(p->wk.speed_y, static_cast<int32_t>(0x50000 + 0x20000 * s));
    EXPECT_EQ(calls_of("super_add(4)"), 1);
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(calls_of("pls11_set(0)"), 1);
    EXPECT_EQ(p->airborne, 1);
    // 8, 12 and 16 frames, including the one that ends the rise. The x speed must then be exactly
    // 0, with nothing left over from the last subtraction.
    EXPECT_EQ(frames_in_step(p, 2, 100), 8 + 4 * s);
    EXPECT_EQ(p->wk.speed_x, 0);
    EXPECT_TRUE(to_step(p, 4));
    EXPECT_EQ(p->anim_no, 3u + s);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- 0x1f special 1: the live-shell count follows the shells made ----

void projectile_1f() {
  const uint32_t answers[] = {0, 0x123400};
  for (uint32_t answer : answers) {
    CASE("0x1f projectile", answer);
    PLW* p = move(0x1f, 1, 0, 1, "0x1f projectile");
    // The recorder copies this into registered_work. Zero plays a shell that could not be made:
    // the request is still issued once, but live_shells must stay 0.
    shell_answer = answer;
    // A value left here from before could be taken for a new shell.
    p->registered_work = 0;
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pshl11_set(0)"), 1);
    EXPECT_EQ(p->live_shells, answer != 0 ? 1 : 0);
  }
  CASE(nullptr, 0);
}

// ---- 0x1f special 4: the rush, one hit per request ----

int32_t rush_hits(PLW* p, uint8_t s) {
  bool seen[3] = {false, false, false};
  for (int32_t n = 0; n < 400 && p->wk.rtn[1] == mode_special; n++) {
    play(p);
    for (uint32_t h = 0; h < 3; h++) {
      // Hit h at strength s plays pose 12 + 3h + s of group 2, so strength 1 shows 13, 16 and 19.
      // Poses are ticked off rather than counted by frame, since each one lasts several frames.
      if (p->anim_group == 2 && p->anim_no == 12 + 3 * h + s) seen[h] = true;
    }
  }
  // Mode 0 means the rush handed back by itself; running out of the 400 frames fails here.
  EXPECT_EQ(p->wk.rtn[1], 0);
  return seen[0] + seen[1] + seen[2];
}

void rush_1f() {
  // Just the low digit of the script counts: 0xFFF0 acts as 0, 0x0011 as 1, 0x1232 as 2. The
  // scripts give 1, 2, 3 and 2 hits, so the hit count does not simply grow with the number. The
  // human row carries script 2 and still gets one hit, which shows that the word is ignored
  // without the CPU flag.
  struct row {
    const char* label;
    uint8_t cpu;
    uint16_t script;
    int32_t hits;
  } rows[] = {
      {"a human who never repeats", 0, 2, 1}, {"script 0", 1, 0xFFF0, 1}, {"script 1", 1, 0x0011, 2},
      {"script 2", 1, 0x1232, 3},             {"script 3", 1, 0x0003, 2},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.label, i++);
    PLW* p = move(0x1f, 4, 1, 1, r.label);
    p->cpu = r.cpu;
    p->cpu_operand = r.script;
    // Requests left over from before the move: if the first frame kept them, the human who never
    // repeats could get further hits.
    pl1f_field::requests::set(p, 0x0505);
    EXPECT_EQ(rush_hits(p, 1), r.hits);
    if (r.cpu) EXPECT_EQ(p->step_timer, static_cast<int16_t>(r.script & 0xF));
    EXPECT_EQ(calls_of("super_add(4)"), 1);
  }
  // A human's request made before the window waits for it; the third hit's request stays set.
  CASE("requested early", 0);
  PLW* p = move(0x1f, 4, 0, 0, "0x1f rush, requested early");
  play(p);
  EXPECT_EQ(pl1f_field::requests::get(p), 0);
  // The request is made right after the first frame, well ahead of the window. Step 2 is reached
  // when the window opens, and taking the request clears it.
  pl1f_field::follow_up::set(p, 1);
  EXPECT_TRUE(to_step(p, 2));
  EXPECT_EQ(pl1f_field::follow_up::get(p), 0);
  EXPECT_EQ(p->anim_no, 15u);
  // The second hit forgets the first one's contact; a hit after its dash clears the opponent's
  // airborne reactions.
  p->attack_result = 1;
  play(p);
  EXPECT_EQ(p->attack_result, 0);
  pl_opponent(p)->air_reactions = 7;
  // Contact is planted again before each frame, so it is present on whichever frame the dash ends
  // and the opponent's air reactions are cleared.
  while (pl1f_field::sub_step::get(p) < 2 && mv_step(p) == 2) {
    p->attack_result = 1;
    play(p);
  }
  EXPECT_EQ(pl_opponent(p)->air_reactions, 0);
  // The same request for the third hit: pose 18 is 12 + 3 * 2 at strength 0. There is no fourth
  // hit to use the request up, so it is still set in step 3.
  pl1f_field::follow_up::set(p, 1);
  EXPECT_TRUE(to_step(p, 3));
  EXPECT_EQ(pl1f_field::follow_up::get(p), 1);
  EXPECT_EQ(p->anim_no, 18u);
  EXPECT_EQ(p->airborne, 0);
  // Waits for the last part of the third hit, which has its own pose 21 and must be back on the
  // ground; the bound keeps a missed sub-step from hanging the test.
  for (int32_t n = 0; n < 200 && pl1f_field::sub_step::get(p) != 3; n++) play(p);
  EXPECT_EQ(pl1f_field::sub_step::get(p), 3);
  EXPECT_EQ(p->anim_no, 21u);
  EXPECT_EQ(p->wk.y_int, 0);
  EXPECT_TRUE(back(p));
  CASE(nullptr, 0);
}

// ---- 0x1f special 5: the dashing grab ----

void dash_grab_1f() {
  for (uint8_t s = 0; s < 3; s++) {
    CASE("0x1f dash grab near", s);
    PLW* p = move(0x1f, 5, s, 1, "0x1f dash grab near");
    EXPECT_TRUE(to_step(p, 2));
    int32_t last = gap(p);
    while (mv_step(p) == 2) {
      // Taken before each frame, so after the loop it holds the gap seen just before the last
      // frame of the run. Together with the gap afterwards it shows that the run ends on the first
      // frame under 64 pixels, neither earlier nor later.
      last = gap(p);
      play(p);
    }
    EXPECT_TRUE(last >= 64);
    EXPECT_TRUE(gap(p) < 64);
    // Step 3 is the recovery of a run that reached nobody, so a run that gets close must skip it
    // and go to the grab in step 4.
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_EQ(p->anim_no, 30u + s);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
  }
  // Facing away from the opponent the gap only grows: timer + 1 counted frames, then recovery.
  for (uint8_t s = 0; s < 3; s++) {
    CASE("0x1f dash grab away", s);
    PLW* p = move(0x1f, 5, s, 0, "0x1f dash grab away");
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(p->wk.timer0, 20 + 4 * s);
    EXPECT_EQ(frames_in_step(p, 2, 100), 21 + 4 * s);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->anim_no, 27u + s);
    EXPECT_TRUE(back(p));
  }
  // A hit grabs and slams: the release row 79 + s.
  CASE("0x1f dash grab hit", 0);
  // Strength 2 picks the last row of each group: the release is 79 + 2 = 81.
  PLW* p = move(0x1f, 5, 2, 1, "0x1f dash grab hit");
  EXPECT_TRUE(to_step(p, 4));
  // The contact has to be planted once step 4 is reached, because that is the step that turns it
  // into a catch.
  p->attack_result = 1;
  play(p);
  EXPECT_EQ(mv_step(p), 6);
  EXPECT_EQ(p->anim_no, 38u);
  EXPECT_EQ(calls_of("ok_catch"), 1);
  EXPECT_TRUE(back(p));
  EXPECT_EQ(calls_of("catch_out(81)"), 1);
  EXPECT_EQ(calls_of("cam_shake_set(1)"), 1);
  EXPECT_EQ(calls_of("exp11_set(0,-82,7)"), 1);
  CASE(nullptr, 0);
}

// ---- 0x1f special 6: the grabbing super ----

void grab_super_1f() {
  for (uint8_t s = 0; s < 3; s++) {
    CASE("0x1f grab super whiff", s);
    PLW* p = move(0x1f, 6, s, 1, "0x1f grab super whiff");
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(calls_of("pl_spcom_ef(0,108)"), 1);
    EXPECT_EQ(calls_of("super_time_set"), 1);
    EXPECT_EQ(p->super_freeze, 0);
    // 16, 32 and 48 frames of running, counted with no contact, before the whiff goes to step 6.
    EXPECT_EQ(frames_in_step(p, 3, 100), 16 + 16 * s);
    EXPECT_EQ(mv_step(p), 6);
    EXPECT_EQ(p->wk.speed_x, 0x30000);
    EXPECT_EQ(p->wk.accel_x, 0);
    EXPECT_TRUE(back(p));
  }
  // A knock-out in the grab: the recovery step instead of the hold.
  const int16_t vitalities[] = {-1, 0};
  // The two values sit on either side of the limit: -1 is a knock-out, while 0 still counts as
  // alive and goes on to the hold.
  for (int16_t vitality : vitalities) {
    CASE("0x1f grab super hit", vitality);
    PLW* p = move(0x1f, 6, 1, 1, "0x1f grab super hit");
    EXPECT_TRUE(to_step(p, 3));
    p->attack_result = 1;
    play(p);
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_EQ(p->anim_no, 45u);
    EXPECT_EQ(p->round_flag, 1);
    // Written while the grab in step 4 still plays, since the choice between steps 8 and 5 is made
    // as that step ends. The contact is dropped at the same time, so it is not there for the
    // following steps to read.
    pl_opponent(p)->vitality = vitality;
    p->attack_result = 0;
    while (mv_step(p) == 4) play(p);
    EXPECT_EQ(calls_of("catch_out(45)"), 1);
    EXPECT_EQ(mv_step(p), vitality < 0 ? 8 : 5);
    EXPECT_EQ(p->anim_no, vitality < 0 ? 48u : 51u);
    EXPECT_TRUE(back(p));
    // The hold's medium slam and release.
    EXPECT_EQ(calls_of("catch_dm_calc(57)"), vitality < 0 ? 0 : 1);
    EXPECT_EQ(calls_of("catch_out(54)"), vitality < 0 ? 0 : 1);
  }
  CASE(nullptr, 0);
}

// ---- 0x1f special 7: the jumping rush super ----

void jump_super_1f() {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("0x1f jump super", facing);
    PLW* p = move(0x1f, 7, 1, facing, "0x1f jump super");
    EXPECT_TRUE(to_step(p, 2));
    // The freeze covers the flash: on when step 2 is entered and off again as the leap of step 3
    // begins.
    EXPECT_EQ(p->super_freeze, 1);
    EXPECT_EQ(calls_of("pl_spcom_ef(-16,41)"), 1);
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(p->super_freeze, 0);
    EXPECT_EQ(calls_of("super_time_set"), 1);
    EXPECT_EQ(p->wk.speed_x, 0x68000);
    EXPECT_EQ(p->wk.speed_y, 0x70000);
    // The start is taken at full precision as the leap begins, so the check after landing depends
    // on the direction alone: facing 1 must gain x and facing 0 must lose it.
    int32_t x = p->wk.x;
    EXPECT_TRUE(to_step(p, 6));
    EXPECT_TRUE(facing ? p->wk.x > x : p->wk.x < x);
    EXPECT_EQ(p->anim_no, 66u);
    EXPECT_EQ(calls_of("ef_jmp_set"), 1);
    EXPECT_EQ(calls_of("pls1f_set(4)"), 1);
    EXPECT_EQ(p->wk.y_int, 0);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- 0x1f's win pose: voice 19 on an odd draw, except against 0x10 ----

void win_1f() {
  struct row {
    uint32_t draw;
    uint8_t opponent;
    int32_t voice;
  } rows[] = {{0, 0x05, 18}, {1, 0x05, 19}, {1, 0x10, 18}, {0, 0x10, 18}};
  for (const row& r : rows) {
    // The draw goes above the opponent's byte: draw 1 against 0x10 gives 272.
    CASE("0x1f win", r.draw * 256 + r.opponent);
    trace_case = "0x1f win";
    PLW* p = set_up_1f20(0x1f, 0);
    // The fighter starts with facing 0 and the opponent on side 1, so the first frame has to turn
    // it round.
    p->opponent_side = 1;
    p->win_random = 2;
    // The index is written as a byte offset less 960, the offset where char_work begins. The 5 is
    // planted to show that the first frame clears the byte.
    p->char_work[963 - 960] = 5;
    pl_opponent(p)->wk.char_id = r.opponent;
    start(p, routine_win, mode_win);
    play(p);
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(p->char_work[963 - 960], 0);
    play(p);
    // The generator is set directly before the frame that draws; any draw in between would use up
    // the prepared one.
    draw_next(r.draw);
    play(p);
    char want[32];
    snprintf(want, sizeof want, "VorqSnd_pl_vo_Req(%d)", r.voice);
    EXPECT_EQ(calls_of(want), 1);
    EXPECT_EQ(p->anim_no, 46u);
    play(p);
    EXPECT_EQ(calls_of("score_wait_wait"), 1);
  }
  CASE(nullptr, 0);
}

// ---- 0x20 specials 0-3: the dash on its budget ----

void charge_dash_20() {
  // The starting gap is measured from x = -60: an opponent at 3 is 63 pixels away and stops the
  // dash before it moves, while one at 4 is 64 away and allows a single frame. Edge value 2 blocks
  // a fighter facing +x and value 1 one facing -x; an edge behind does not matter.
  struct row {
    const char* label;
    uint16_t number;
    uint8_t strength, facing, push, edge;
    int16_t opponent_x;  // the fighter starts at -60
    int32_t dash_frames;
  } rows[] = {
      {"light", 0, 0, 1, 0, 0, 1000, 8},
      {"heavy", 1, 2, 0, 0, 0, -1000, 24},
      {"push contact", 0, 0, 1, 1, 0, 1000, 0},
      {"63 apart", 0, 1, 1, 0, 0, 3, 0},
      {"64 apart", 0, 0, 1, 0, 0, 4, 1},
      {"edge ahead facing +x", 2, 0, 1, 0, 2, 1000, 0},
      {"edge behind facing +x", 3, 0, 1, 0, 1, 1000, 8},
      {"edge ahead facing -x", 2, 0, 0, 0, 1, -1000, 0},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.label, i++);
    PLW* p = move(0x20, r.number, r.strength, r.facing, r.label);
    PLW* o = pl_opponent(p);
    o->wk.x = r.opponent_x * 0x10000;
    p->pushing = r.push;
    p->edge_pushed = r.edge;
    play(p);
    // speed_y serves as the distance budget here. Light has 0x400000, 64 pixels, which at 8 pixels
    // a frame gives 8 frames; heavy has 0xC00000, 192 pixels, which gives 24.
    EXPECT_EQ(p->wk.speed_y, static_cast<int32_t>(0x400000 + 0x400000 * r.strength));
    EXPECT_EQ(p->wk.accel_y, 64);
    EXPECT_EQ(p->crouching, r.number >= 2 ? 1 : 0);
    EXPECT_EQ(p->anim_no, 11u + 3 * r.number + r.strength);
    EXPECT_EQ(calls_of("VorqSnd_cm_vo_Req(61)"), 1);
    int32_t moved = 0;
    while (mv_step(p) == 1) {
      int32_t x = p->wk.x;
      play(p);
      // Frames without movement are not counted, so the frame that merely ends the dash does not
      // add to the total.
      if (p->wk.x != x) {
        EXPECT_EQ(p->wk.x - x, r.facing ? 0x80000 : -0x80000);
        moved++;
      }
      // The stop holds this pixel the opponent was closer than.
      if (r.opponent_x == 4) o->wk.x = p->wk.x + 63 * 0x10000;
    }
    EXPECT_EQ(moved, r.dash_frames);
    EXPECT_EQ(p->wk.accel_x, -0xA000);
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(calls_of("VorqSnd_cm_vo_Req(54)"), 1);
    // Speeds are measured along the facing, so the sign is the same for both directions while x
    // itself rises or falls with the facing.
    EXPECT_TRUE(p->wk.speed_x < 0);
    EXPECT_TRUE(back(p));
    // Numbers 2 and 3 are the crouching versions and must hand back to sitting, 0 and 1 to
    // standing.
    EXPECT_EQ(calls_of("pl_to_sit"), r.number >= 2 ? 1 : 0);
    EXPECT_EQ(calls_of("pl_to_normal"), r.number >= 2 ? 0 : 1);
  }
  CASE(nullptr, 0);
}

// ---- 0x20 special 5: the two-button charges' ten strengths ----

void short_dash_20() {
  // The first and last rows of the speed table; the pose, the repeats byte and the speed must all
  // follow the strength.
  const uint8_t strengths[] = {0, 9};
  for (uint8_t s : strengths) {
    CASE("0x20 short dash", s);
    PLW* p = move(0x20, 13, s, 1, "0x20 short dash");
    play(p);
    EXPECT_EQ(p->anim_no, 23u + s);
    EXPECT_EQ(pl20_field::repeats::get(p), s);
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(p->wk.speed_x, 0x40000 + 0x1000 * s);
    EXPECT_EQ(p->wk.accel_x, -0x6000);
    EXPECT_TRUE(back(p));
    EXPECT_TRUE(p->wk.x > -60 * 0x10000);
  }
  // A strength past the table reads no speed.
  CASE("0x20 short dash past its table", 10);
  PLW* p = move(0x20, 5, 10, 1, "0x20 short dash past its table");
  play(p);
  // A marker speed: the frame must report the read past the table, yet still enter step 2 with the
  // old speed untouched.
  p->wk.speed_x = 0x1234;
  EXPECT_STREQ(play(p), "sp51_tbl[10]");
  EXPECT_EQ(mv_step(p), 2);
  EXPECT_EQ(p->wk.speed_x, 0x1234);
  CASE(nullptr, 0);
}

// ---- 0x20 special 8: s + 2 dashes ----

void dash_super_20() {
  // first is the pose of the opening dash and repeat the pose of each later one. They are chosen
  // separately, so a held kick gives 44 and then 43, and a held punch 42 and then 40.
  struct row {
    const char* label;
    uint8_t strength, cpu;
    uint16_t held;
    int8_t airborne;
    uint32_t first, repeat;
  } rows[] = {
      {"level 1, no kick", 0, 0, 0, 0, 40, 40},       {"level 2, kick held", 1, 0, 0x10, 0, 44, 43},
      {"level 3, punch held", 2, 0, 0x100, 0, 42, 40}, {"CPU on the ground", 1, 1, 0, 0, 41, 43},
      {"CPU in the air", 2, 1, 0x20, 1, 45, 40},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.label, i++);
    PLW* p = move(0x20, 8, r.strength, 1, r.label);
    p->cpu = r.cpu;
    p->lever_opponent[lever_current] = r.held;
    play(p);
    // The counter runs below zero: at level 1 it starts at 1 and passes 0 to end at -1, which
    // makes two dashes, so strength + 2 in general.
    EXPECT_EQ(pl20_field::repeats::get(p), r.strength + 1);
    EXPECT_EQ(pl20_field::repeats_start::get(p), r.strength + 1);
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(p->super_freeze, 1);
    EXPECT_EQ(calls_of("pl_spcom_ef(-21,84)"), 1);
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(p->super_freeze, 0);
    EXPECT_EQ(p->anim_no, r.first);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(39)"), 1);
    EXPECT_EQ(calls_of("ef_smoke_attack_set(20)"), 1);
    // Set after the first dash has chosen its pose, so it affects just the repeats.
    p->airborne = r.airborne;
    int32_t dashes = 1;
    uint32_t frame_before = p->wk.frame;
    while (mv_step(p) == 3) {
      play(p);
      // The pose number cannot reveal a new dash, because level 1 plays 40 after 40. A restart is
      // seen instead as the frame pointer changing back to the first frame of the pose while the
      // step is still 3.
      bool restarted = p->wk.frame != frame_before && mv_step(p) == 3 && p->wk.frame == first_frame(2, p->anim_no);
      if (restarted) {
        dashes++;
        EXPECT_EQ(p->anim_no, r.repeat);
      }
      frame_before = p->wk.frame;
      EXPECT_TRUE(p->wk.speed_x >= 0);
    }
    EXPECT_EQ(dashes, r.strength + 2);
    EXPECT_EQ(pl20_field::repeats::get(p), -1);
    EXPECT_EQ(p->anim_no, 46u + r.strength);
    EXPECT_EQ(calls_of("VorqSnd_cm_vo_Req(61)"), r.strength + 2);
    // The planted value is taken back, so the recovery starts from the ground.
    p->airborne = 0;
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- 0x20 special 7: the shell's dash at the heavy speed, whatever the level ----

void shell_super_20() {
  // The case writes its own speeds, different for each row, and puts table_rows' values back at
  // the end for the sweep that follows.
  const int32_t saved[3] = {sp73_tbl_003901D8[0], sp73_tbl_003901D8[1], sp73_tbl_003901D8[2]};
  sp73_tbl_003901D8[0] = 0x11000;
  sp73_tbl_003901D8[1] = 0x22000;
  sp73_tbl_003901D8[2] = 0x50000;
  for (uint8_t s = 0; s < 3; s++) {
    CASE("0x20 shell super", s);
    PLW* p = move(0x20, 7, s, 0, "0x20 shell super");
    play(p);
    // The level is overwritten with the heavy strength on the first frame, so at each level the
    // dash reads the last row, 0x50000.
    EXPECT_EQ(p->strength, 2);
    EXPECT_EQ(calls_of("pl20_eff_set(5,0)"), 1);
    EXPECT_EQ(calls_of("pl20_eff_set(6,0)"), 1);
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(calls_of("pl_spcom_ef(50,68)"), 1);
    EXPECT_TRUE(to_step(p, 4));
    EXPECT_EQ(calls_of("pshl20_00_set(0)"), 1);
    EXPECT_EQ(p->wk.speed_x, 0x50000);
    EXPECT_EQ(p->live_shells, 0);
    // The two voices are counted together: two requests in all, whichever of the numbers they use.
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(22)") + calls_of("VorqSnd_pl_vo_Req(41)"), 2);
    EXPECT_TRUE(back(p));
    EXPECT_TRUE(p->wk.x < -60 * 0x10000);
  }
  for (int32_t k = 0; k < 3; k++) sp73_tbl_003901D8[k] = saved[k];
  CASE(nullptr, 0);
}

// ---- 0x20 special 4 and 12: up, then straight down ----

void rising_20() {
  // Number 12 is played at strength 2 but expects number 4's light speeds, its own pose 7 and no
  // meter gain.
  struct row {
    uint16_t number;
    uint8_t strength;
    int32_t speed_x, accel_x;
    uint32_t anim;
  } rows[] = {{4, 0, 0x68000, -0x5800, 34}, {4, 1, 0x88000, -0x2800, 35}, {4, 2, 0xA8000, 0, 36},
              {12, 2, 0x68000, -0x5800, 7}};
  for (const row& r : rows) {
    CASE("0x20 rising", r.number * 10 + r.strength);
    PLW* p = move(0x20, r.number, r.strength, 1, "0x20 rising");
    play(p);
    EXPECT_EQ(p->wk.speed_x, r.speed_x);
    EXPECT_EQ(p->wk.accel_x, r.accel_x);
    EXPECT_EQ(p->anim_no, r.anim);
    EXPECT_EQ(calls_of("super_add(4)"), r.number == 4 ? 1 : 0);
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(38)"), 1);
    EXPECT_EQ(p->wk.speed_x, 0);
    EXPECT_EQ(p->wk.accel_y, -0x7000);
    // From step 3 the fighter must fall straight down, so x is compared at full precision between
    // the top and the landing.
    int32_t x = p->wk.x;
    EXPECT_TRUE(to_step(p, 4));
    EXPECT_EQ(p->wk.x, x);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- 0x20's heavy jumping punch, steered on its frame-value frames ----

void jump_punch_20() {
  // speed_x is measured along the facing, so lever 0x4 gives +2.5 with facing 1 and -2.5 with
  // facing 0. The size depends on the jump: 2.5 for kind 1, 1.5 for kind 0 and 1.0 for kind 255.
  // Lever 0x1 has no sideways part and gives 0.
  struct row {
    uint8_t kind, facing;
    uint16_t lever;
    int32_t steer;
  } rows[] = {
      {1, 1, 0x4, 0x28000},   {1, 0, 0x4, -0x28000}, {1, 1, 0x8, -0x28000}, {0, 1, 0x4, 0x18000},
      {255, 0, 0x8, 0x10000}, {0, 1, 0x0, 0},        {0, 1, 0x1, 0},
  };
  for (const row& r : rows) {
    CASE("0x20 jumping punch", r.kind * 100 + r.facing * 10 + r.lever);
    trace_case = "0x20 jumping punch";
    PLW* p = set_up_1f20(0x20, r.facing);
    pl_routine_set(p, 0, 3, 0);
    p->attack_kind = 0;
    p->strength = 2;
    pl_direction(p) = 0;
    p->jump_kind = r.kind;
    p->airborne = 1;
    // 90 pixels up leaves time for both kinds of frame to play before the landing.
    p->wk.y = 90 * 0x10000;
    mv_speeds(p, 0, 0, 0, -0x6000);
    pl20_jatck_set(p);
    EXPECT_EQ(p->wk.rtn[0], 0);
    EXPECT_EQ(p->wk.rtn[1], 5);
    EXPECT_EQ(p->wk.rtn[2], 0);
    EXPECT_EQ(p->attack_stance, 2);
    EXPECT_EQ(p->anim_no, 20u);
    p->input_copy = static_cast<int16_t>(r.lever);
    int32_t steered = 0, straight = 0;
    for (int32_t n = 0; n < 200 && p->wk.rtn[1] == 5; n++) {
      // A marker speed before each frame shows that the punch writes speed_x itself each time, the
      // zero on plain frames included.
      p->wk.speed_x = 0x7777;
      frame(p, pl20_atck);
      // On the landing frame the mode has already changed and the speed no longer belongs to the
      // punch, so it is not compared.
      if (p->wk.rtn[1] != 5) break;
      bool value = p->wk.frame_b2 != 0;
      EXPECT_EQ(p->wk.speed_x, value ? r.steer : 0);
      (value ? steered : straight)++;
    }
    EXPECT_TRUE(steered > 0);
    EXPECT_TRUE(straight > 0);
    EXPECT_TRUE(p->wk.rtn[1] != 5);
    EXPECT_EQ(calls_of("pl_land_sd"), 1);
    EXPECT_EQ(calls_of("ef_gr_set(0,0)"), 1);
  }
  CASE(nullptr, 0);
}

// ---- 0x20's throws ----

void throws_20() {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("0x20 kick throw", facing);
    trace_case = "0x20 kick throw";
    PLW* p = set_up_1f20(0x20, facing);
    p->throw_kind = 1;
    start(p, routine_throw, mode_throw);
    play(p);
    // The kick throw turns the thrower round on its first frame and hands back with the original
    // facing, which is checked after the chain.
    EXPECT_EQ(p->wk.facing, facing ^ 1);
    EXPECT_EQ(p->opponent_side, facing ^ 1);
    EXPECT_EQ(p->anim_no, 5u);
    p->scroll_hold = 1;
    p->opponent_side = facing;  // the side may change while the throw runs
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("catch_out(98)"), 1);
    EXPECT_EQ(calls_of("VorqSnd_cm_vo_Req(5)"), 1);
    // The voice must be asked for the thrown player, not for the thrower.
    EXPECT_TRUE(sound_target == pl_opponent(p));
    char vib[24];
    snprintf(vib, sizeof vib, "Vib_req(%d,3)", p->side_no);
    EXPECT_EQ(calls_of(vib), 1);
    EXPECT_EQ(calls_of("ef_sp_gr_hit_set(0,0)"), 1);
    EXPECT_EQ(calls_of("cam_shake_set(0)"), 1);
    EXPECT_EQ(p->scroll_hold, 0);
    EXPECT_EQ(p->wk.facing, facing);
  }
  CASE(nullptr, 0);
  // 2/1 is 0x1f's rising attack here, with two marked frames: the throw plays a one-marker pose.
  int32_t saved = *anim_cell(2, 1);
  alias(2, 1, 2, 10);
  trace_case = "0x20 punch throw";
  PLW* p = set_up_1f20(0x20, 1);
  p->throw_kind = 0;
  start(p, routine_throw, mode_throw);
  play(p);
  EXPECT_EQ(p->anim_no, 1u);
  EXPECT_TRUE(back(p));
  *anim_cell(2, 1) = saved;
  EXPECT_EQ(calls_of("catch_out(92)"), 1);
  // The calls must stand next to each other in this order: hit effect, release, voice. Separate
  // counts would not show a changed order.
  EXPECT_TRUE(strstr(chain_calls, "ef_phit_set(-72,56);catch_out(92);VorqSnd_cm_vo_Req(2);") != nullptr);
  EXPECT_TRUE(sound_target == pl_opponent(p));
  EXPECT_EQ(p->wk.facing, 1);
}

// ---- 0x20's intro and win pose ----

void intro_and_win_20() {
  {
    CASE("0x20 intro", 0);
    trace_case = "0x20 intro";
    PLW* p = set_up_1f20(0x20, 1);
    sys_work()->intro_hold = 1;
    // With this side as the winner the intro is skipped, but the hold comes first: the hand-back
    // appears on the first frame after the hold is lifted. Winner -1 below plays the whole intro.
    sys_work()->winner = static_cast<int8_t>(p->side_no);
    start(p, routine_intro, mode_intro);
    play(p);
    // Held: not even the skip.
    EXPECT_EQ(p->wk.rtn[0], routine_intro);
    EXPECT_EQ(calls_of("pl_to_normal"), 0);
    sys_work()->intro_hold = 0;
    play(p);
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
    sys_work()->winner = -1;
    start(p, routine_intro, mode_intro);
    p->intro_state = 1;
    play(p);
    EXPECT_EQ(p->anim_no, 36u);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->intro_state, 0);
    EXPECT_EQ(p->wk.phase, 1);
  }
  // A step of 5 plays poses 0 and 5 only.
  for (uint8_t pose = 0; pose < 6; pose += 5) {
    CASE("0x20 win", pose);
    trace_case = "0x20 win";
    PLW* p = set_up_1f20(0x20, 0);
    p->opponent_side = 1;
    p->win_random = pose;
    start(p, routine_win, mode_win);
    play(p);
    // While slow_cycles is set the chain must wait in step 1; once it is cleared, two frames take
    // it to step 3.
    sys_work()->slow_cycles = 1;
    play(p);
    EXPECT_EQ(mv_step(p), 1);
    sys_work()->slow_cycles = 0;
    play(p);
    play(p);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->anim_no, 44u + pose);
    EXPECT_EQ(p->wk.timer0, 30);
    int32_t ended_frames = 0, wait_at = 0;
    for (int32_t n = 0; n < 80; n++) {
      // Sampled before the frame, as the chain will see it. The timer of 30 runs just on frames
      // where the animation has ended, so the request must come on the 30th of those; the
      // remaining frames show that it is made once.
      bool ended = pl_anim_ended(p);
      if (ended) ended_frames++;
      play(p);
      if (frame_called("score_wait_set")) wait_at = ended_frames;
      if (!ended) EXPECT_EQ(calls_of("score_wait_set"), 0);
    }
    EXPECT_EQ(calls_of("score_wait_set"), 1);
    EXPECT_EQ(wait_at, 30);
    EXPECT_EQ(calls_of("pl20_eff_set(0,0)"), 1);
    EXPECT_EQ(calls_of("pl20_eff_set(1,0)"), 1);
  }
  CASE(nullptr, 0);
}

// ---- The sweep: every chain of both fighters' tables from step 0 hands back ----

void sweep() {
  const sweep_chain chains1f[] = {
      {"0x1f intro", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"0x1f standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x1f standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x1f crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x1f crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x1f punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x1f kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
  };
  const sweep_chain chains20[] = {
      {"0x20 intro", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"0x20 standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x20 standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x20 crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x20 crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x20 punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x20 kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
  };
  const sweep_fighter a = {0x1f, pl1f_atck, pl1f_special, pl1f_nage, pl1f_appear, 9, is_super1f, set_up_1f20};
  const sweep_fighter b = {0x20, pl20_atck, pl20_special, pl20_nage, pl20_appear, 15, is_super20, set_up_1f20};
  // The returned count shows that no chain was left out: 12 * (7 + 9) = 192 here and 12 * (7 + 15)
  // = 264 for 0x20. Adding a chain or a special changes the expected number.
  EXPECT_EQ(sweep_character(a, chains1f, 7), 12 * (7 + 9));
  EXPECT_EQ(sweep_character(b, chains20, 7), 12 * (7 + 15));
}

}  // namespace

SCENARIO(character_moves_1f20) {
  if (port_test::scenario_usage("usage: character_moves_1f20 FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (!load_image(port_test::scenario_argv[0])) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  // Must come before the cases, which expect these rows in their speeds, timers and win poses.
  table_rows();
  punches_1f();
  rising_1f();
  projectile_1f();
  rush_1f();
  dash_grab_1f();
  grab_super_1f();
  jump_super_1f();
  win_1f();
  charge_dash_20();
  short_dash_20();
  dash_super_20();
  shell_super_20();
  rising_20();
  jump_punch_20();
  throws_20();
  intro_and_win_20();
  sweep();
  // Done after the sweep, which still sets its fighters up through set_up_1f20 and so binds the
  // recorders again.
  unbind_1f20();
  if (trace) fclose(trace);
  // Cleared so that nothing can write through the closed file later.
  trace = nullptr;
  port_test::scenario_finish("character moves 0x1f and 0x20");
}
