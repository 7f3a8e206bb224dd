// Character 0x0f's move chains played frame by frame on the synthetic character "moves0f"
// (tests/module/player/characters/moves0f.json: 0x0d's moves0d with 36 normals, for 0x0f's
// landing 3/32, diving kick 3/33 and follow-up 3/35; every animation the generic one, 2-call
// frames with the markers 1, 0, 2, 0, 3, 0, 0x80, 4, 0x81, 5, 6, 7, then a hold frame, second
// markers on frames 3, 5 and 9; 1/13 a wind-up marked 3 then 4, 1/15 a frame pair with second
// markers). The grab tests answer as each case says; the tables the
// moves read are the test's own. The CPU's attack by reach is tested on its own tables.
// Usage: character_moves_0f FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/pl0d.h"
#include "game/chars/pl0f.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4, routine_intro = 7;
constexpr uint8_t mode_neutral = 0, mode_normal = 5, mode_special = 7, mode_super = 8, mode_throw = 3,
                  mode_intro = 1, mode_win = 2;

// ---- The CPU's attack by reach, on tables the test writes ----

struct reach_case {
  int16_t distance, own_y, opponent_y;
  int8_t entry;  // written at the index the case should read (-2: none written)
  int32_t index;
  int32_t result;
};

TEST(pl0f_auto_atck, the_entry_of_distance_and_height_picks_a_record_or_nothing) {
  int8_t reach_saved[48];
  uint8_t attacks_saved[96];
  memcpy(reach_saved, pl0f_reach_tbl__1419, sizeof reach_saved);
  memcpy(attacks_saved, auto_atck_tbl__1418, sizeof attacks_saved);
  const reach_case cases[] = {
      {240, 0, 127, 5, 36, 1},   // the farthest column of the highest band
      {240, 127, 0, 5, 36, 1},   // the difference, whichever player is higher
      {0, 50, 50, 5, 0, 1},      // close and level
      {100, 20, 0, 5, 7, 1},     // band 1 (4) + column 3 (116 / 32)
      {241, 0, 0, -2, 0, 0},     // out of reach: no entry read
      {0, 0, 128, -2, 0, 0},     // too high
      {100, 0, 0, -1, 3, 0},     // an entry naming no attack
      {100, 0, 0, 24, 3, 0},     // an entry past the 24 records
      {100, 0, 0, 127, 3, 0},
  };
  for (const reach_case& c : cases) {
    CASE("reach", c.distance * 1000 + c.opponent_y);
    memset(pl0f_reach_tbl__1419, 0x7F, sizeof reach_saved);  // any other entry: past the records
    for (int32_t r = 0; r < 24; r++) {
      uint8_t rec[4] = {static_cast<uint8_t>(r & 1), static_cast<uint8_t>((r >> 1) & 1), static_cast<uint8_t>(r % 3),
                        static_cast<uint8_t>(r + 1)};
      memcpy(&auto_atck_tbl__1418[4 * r], rec, 4);
    }
    if (c.entry != -2) pl0f_reach_tbl__1419[c.index] = c.entry;
    PLW* p = dispatch_test::fresh(0x0f);
    p->distance = c.distance;
    p->wk.y_int = c.own_y;
    pl_opponent(p)->wk.y_int = c.opponent_y;
    p->attack_stance = 9;
    p->attack_kind = 9;
    p->strength = 9;
    p->input_copy = 0x77;
    int32_t result = -1;
    const char* hole = dispatch_test::hole_reached([&] { result = pl0f_auto_atck(p); });
    EXPECT_EQ(result, c.result);
    if (c.result == 1) {
      EXPECT_EQ(p->attack_stance, c.entry & 1);
      EXPECT_EQ(p->attack_kind, (c.entry >> 1) & 1);
      EXPECT_EQ(p->strength, c.entry % 3);
      EXPECT_EQ(p->input_copy, (c.entry + 1) << 8);
    } else {
      EXPECT_TRUE(p->attack_stance == 9 && p->attack_kind == 9 && p->strength == 9 && p->input_copy == 0x77);
    }
    char name[32];
    snprintf(name, sizeof name, "auto_atck_tbl__1418[%d]", c.entry);
    if (c.entry >= 24) {
      EXPECT_STREQ(hole, name);
    } else {
      EXPECT_TRUE(hole == nullptr);
    }
  }
  CASE(nullptr, 0);
  memcpy(pl0f_reach_tbl__1419, reach_saved, sizeof reach_saved);
  memcpy(auto_atck_tbl__1418, attacks_saved, sizeof attacks_saved);
}

// ---- Recorders of the unit's own callees ----

int32_t catch_answer;
int32_t speech_frames;

HITCK_WORK* rec_pshl0f(PLW* p, int32_t kind) {
  note("pshl0f_set", 1, &kind);
  p->registered_work = shell_answer;
  return nullptr;
}
void rec_pls0f(PLW*, int32_t kind) { note("pls0f_set", 1, &kind); }
void rec_mp_on() { note("pelun_mp_on"); }
void rec_mp_off(PLW*) { note("pelun_mp_off"); }
void rec_catch_out2(PLW*, int32_t row) { note("catch_out2", 1, &row); }
int32_t rec_catch_check(PLW*, int32_t row) {
  note("catch_check", 1, &row);
  return catch_answer;
}
PLW* rec_ok_catch(PLW* p) {
  note("ok_catch");
  return pl_opponent(p);
}
void rec_catch_sd(PLW*, int32_t) { note("pl_catch_sd"); }
void rec_hosei0(PLW*) { note("catch_hosei0"); }
int32_t rec_zanzo(PLW*, int32_t kind) {
  note("ef_zanzo_set", 1, &kind);
  return 0;
}
int32_t rec_speech_0f(PLW*, int32_t line) {
  note("pl_speech", 1, &line);
  return speech_frames;
}

PLW* set_up_0f(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(pl0f_call::pshl0f_set, rec_pshl0f);
  bind(pl0f_call::pls0f_set, rec_pls0f);
  bind(pl0d_call::catch_out2, rec_catch_out2);
  bind(pl0d_call::pelun_mp_off, rec_mp_off);
  bind(pl0d_call::pelun_mp_on, rec_mp_on);
  bind(throw_call::catch_check, rec_catch_check);
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(throw_call::pl_catch_sd, rec_catch_sd);
  bind(throw_call::catch_hosei0, rec_hosei0);
  bind(play_call::ef_zanzo_set, rec_zanzo);
  bind(move_call::pl_speech, rec_speech_0f);
  catch_answer = 0;
  speech_frames = 0;
  sys_work()->slow_cycles = 0;
  return p;
}

void unbind_0f() {
  using port_test::unbind;
  unbind(pl0f_call::pshl0f_set);
  unbind(pl0f_call::pls0f_set);
  unbind(pl0d_call::catch_out2);
  unbind(pl0d_call::pelun_mp_off);
  unbind(pl0d_call::pelun_mp_on);
  unbind(throw_call::catch_check);
  unbind(throw_call::ok_catch);
  unbind(throw_call::pl_catch_sd);
  unbind(throw_call::catch_hosei0);
  unbind(play_call::ef_zanzo_set);
  unbind_recorders();
}

bool is_super(uint16_t m) { return m == 4 || m == 5 || m == 7 || m == 10 || m == 11 || m == 14; }

PLW* move(uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up_0f(0x0f, facing);
  p->special_no = number;
  p->strength = strength;
  start(p, routine_play, is_super(number) ? mode_super : mode_special);
  return p;
}

constexpr fighter_dispatch dispatchers = {pl0f_atck, pl0f_special, pl0f_nage, pl0f_appear, pl0f_win};

const char* play(PLW* p) { return frame(p, dispatcher_of(dispatchers, p)); }
bool to_step(PLW* p, int32_t step) { return play_to_step(dispatchers, p, step); }
bool back(PLW* p) { return play_to_hand_back(dispatchers, p); }
bool in(const PLW* p, uint8_t routine, uint8_t mode) { return p->wk.rtn[0] == routine && p->wk.rtn[1] == mode; }

// The draw Rnd() will give next, the generator left as it was.
uint8_t next_rnd() {
  uint8_t k0 = Krnd0, k1 = Krnd1;
  uint8_t r = static_cast<uint8_t>(Rnd());
  Krnd0 = k0;
  Krnd1 = k1;
  return r;
}

// ---- The image and the unit's tables ----

void table_rows() {
  for (int32_t s = 0; s < 4; s++) {
    pl0f_sp0b2_tbl[2 * s] = 0x30000 + 0x8000 * s;
    pl0f_sp0b2_tbl[2 * s + 1] = 0x60000;
  }
  for (int32_t i = 0; i < 16; i++) win_chr_tbl__57_0038DFA0[i] = static_cast<uint8_t>(i < 6 ? 5 - i : 0);
}

bool load_image(const char* fixtures) {
  return player_test::load_character(fixtures, "moves0f.bin", image, sizeof image) != 0;
}

// ---- Normals ----

void normals() {
  struct row {
    uint8_t stance, kick, strength;
    int16_t distance;
    bool forward;
    int32_t normal, step;
  } rows[] = {
      {0, 0, 0, 31, false, 0, 1},  {0, 0, 0, 32, false, 1, 1},  {0, 0, 1, 47, false, 2, 3},
      {0, 0, 1, 48, false, 3, 1},  {0, 0, 2, 57, false, 4, 1},  {0, 0, 2, 58, false, 5, 1},
      {0, 1, 0, 47, false, 6, 1},  {0, 1, 0, 48, false, 7, 1},  {0, 1, 1, 49, false, 8, 1},
      {0, 1, 1, 50, false, 9, 1},  {0, 1, 2, 51, false, 10, 1}, {0, 1, 2, 52, false, 11, 1},
      {0, 0, 1, 10, true, 30, 2},  {0, 0, 1, 90, true, 30, 2},  {0, 1, 1, 10, true, 31, 2},
      {0, 0, 0, 10, true, 0, 1},   {0, 1, 2, 90, true, 11, 1},  {1, 0, 2, 10, false, 14, 1},
      {1, 1, 0, 90, false, 15, 1},
  };
  for (const row& r : rows) {
    CASE("normal", r.stance * 10000 + r.kick * 1000 + r.strength * 100 + r.distance + (r.forward ? 50 : 0));
    PLW* p = set_up_0f(0x0f, 1);
    trace_case = "0x0f normal";
    p->attack_stance = r.stance;
    p->attack_kind = r.kick;
    p->strength = r.strength;
    p->distance = r.distance;
    p->input_copy = r.forward ? pl_lever_forward : 0;
    start(p, routine_play, mode_normal);
    play(p);
    char text[24];
    snprintf(text, sizeof text, "pl_atck_nml(%d)", r.normal);
    EXPECT_TRUE(frame_called(text));
    EXPECT_EQ(mv_step(p), r.step);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // The forward medium punch slides at 2.0 along the facing on each call of a frame with a frame
  // value, and only on those.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("slide", facing);
    PLW* p = set_up_0f(0x0f, facing);
    trace_case = "0x0f slide";
    alias(3, 30, 1, 15);
    p->strength = 1;
    p->input_copy = pl_lever_forward;
    start(p, routine_play, mode_normal);
    play(p);
    EXPECT_EQ(p->wk.speed_x, facing != 0 ? 0x20000 : -0x20000);
    int32_t slides = 0;
    for (int32_t n = 0; n < 40 && in(p, routine_play, mode_normal); n++) {
      int32_t x = p->wk.x;
      bool valued = mv_marker2(p) != 0;
      play(p);
      if (!in(p, routine_play, mode_normal)) break;
      EXPECT_EQ(p->wk.x - x, valued ? p->wk.speed_x : 0);
      slides += valued ? 1 : 0;
    }
    EXPECT_EQ(slides, 4);
    EXPECT_TRUE(in(p, routine_play, mode_neutral));
  }
  CASE(nullptr, 0);

  // The near medium punch: a human's heavy punch with no lever after a contact chains into 3/35.
  struct follow_up {
    const char* label;
    uint8_t cpu, contact;
    uint16_t stored, pressed, lever;
    bool chains;
  } follow_ups[] = {
      {"heavy punch", 0, 1, 0, 0x400, 0, true},
      {"buffered heavy punch", 0, 1, 0x400, 0, 0, true},
      {"a buffered button is read first", 0, 1, 0x200, 0x400, 0, false},
      {"lever held", 0, 1, 0, 0x400, 0x1, false},
      {"no contact", 0, 0, 0, 0x400, 0, false},
      {"guarded", 0, 0xFF, 0, 0x400, 0, true},
      {"cpu", 1, 1, 0, 0x400, 0, false},
  };
  for (const follow_up& f : follow_ups) {
    CASE(f.label, 0);
    PLW* p = set_up_0f(0x0f, 1);
    trace_case = f.label;
    p->strength = 1;
    p->distance = 40;
    start(p, routine_play, mode_normal);
    play(p);
    EXPECT_EQ(mv_step(p), 3);
    p->cpu = f.cpu;
    p->attack_result = f.contact;
    p->stored_presses = f.stored;
    p->lever_face[lever_pressed] = f.pressed;
    p->lever_face[lever_current] = f.lever;
    play(p);
    EXPECT_EQ(mv_step(p), f.chains ? 1 : 3);
    EXPECT_EQ(p->anim_no, f.chains ? 35u : 2u);
    if (f.chains) EXPECT_EQ(p->attack_result, 0);
    if (f.cpu == 0 && f.contact != 0) EXPECT_EQ(p->stored_presses, 0);
    p->lever_face[lever_pressed] = 0;
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // The forward medium kick hops: off the floor after its marker-1 frame, landing on 3/32.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("hop", facing);
    PLW* p = set_up_0f(0x0f, facing);
    trace_case = "0x0f hop";
    p->attack_kind = 1;
    p->strength = 1;
    p->input_copy = pl_lever_forward;
    start(p, routine_play, mode_normal);
    play(p);
    EXPECT_EQ(p->wk.speed_x, facing != 0 ? 0x36000 : -0x36000);
    EXPECT_TRUE(p->wk.speed_y == 0x40000 && p->wk.accel_y == -0x6000 && p->wk.accel_x == 0);
    EXPECT_TRUE(frame_called("ef_jmp_set"));
    int32_t top = 0, still = 0;
    for (int32_t n = 0; n < 200 && mv_step(p) == 2; n++) {
      int32_t y = p->wk.y;
      bool marked = mv_marker(p) == 1;
      play(p);
      if (marked) {
        EXPECT_EQ(p->wk.y, y);
        still++;
      }
      if (p->wk.y > top) top = p->wk.y;
    }
    EXPECT_TRUE(still >= 1 && top > 0);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->anim_no, 32u);
    EXPECT_TRUE(p->airborne == 0 && p->attacking == 0 && p->wk.y_int == 0);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // The diving kick: -4.75 down and 4.0 along the facing, still on the marked frames.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("dive", facing);
    PLW* p = set_up_0f(0x0f, facing);
    trace_case = "0x0f dive";
    p->attack_stance = 2;
    p->airborne = 1;
    p->wk.y = 120 * 0x10000;
    start(p, routine_play, mode_normal);
    int32_t frames = 0, moves = 0;
    while (in(p, routine_play, mode_normal) && frames < 100) {
      int32_t y = p->wk.y;
      play(p);
      frames++;
      if (!in(p, routine_play, mode_normal)) break;
      EXPECT_EQ(p->wk.speed_x, facing != 0 ? 0x40000 : -0x40000);
      EXPECT_EQ(p->wk.speed_y, -0x4C000);
      EXPECT_EQ(p->wk.y, mv_marker(p) != 0 ? y : y - 0x4C000);
      moves += p->wk.y != y ? 1 : 0;
    }
    EXPECT_EQ(moves, 25);
    EXPECT_TRUE(frames > moves + 1);
    EXPECT_TRUE(in(p, routine_play, 3) && mv_step(p) == 2);  // the landing of a jump
    EXPECT_EQ(calls_of("pl_land_sd"), 1);
    EXPECT_EQ(calls_of("ef_gr_set(0,0)"), 1);
  }
  CASE(nullptr, 0);

  // The throws turn the player round, release on the marked frame and turn back.
  struct throw_row {
    uint8_t kind;
    uint32_t anim;
    const char* out;
  } throws[] = {{0, 46, "catch_out(62)"}, {1, 47, "catch_out(63)"}};
  for (const throw_row& r : throws) {
    CASE("throw", r.kind);
    PLW* p = set_up_0f(0x0f, 1);
    trace_case = "0x0f throw";
    p->throw_kind = r.kind;
    start(p, routine_throw, mode_throw);
    play(p);
    EXPECT_EQ(p->wk.facing, 0);
    EXPECT_EQ(p->anim_no, r.anim);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of(r.out), 1);
    EXPECT_EQ(p->wk.facing, 1);
  }
  CASE(nullptr, 0);
}

// ---- Win pose and intro ----

void win_and_intro() {
  // The pose of the offset table, voice 19 on an even draw.
  for (uint8_t choice = 0; choice < 6; choice++) {
    CASE("win", choice);
    PLW* p = set_up_0f(0x0f, 0);
    trace_case = "0x0f win";
    p->win_random = choice;
    p->opponent_side = 1;
    start(p, routine_win, mode_win);
    play(p);
    play(p);
    bool even = (next_rnd() & 1) == 0;
    play(p);
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(p->anim_no, 44u + 5 - choice);
    EXPECT_EQ(frame_called("VorqSnd_pl_vo_Req(19)"), even);
    for (int32_t n = 0; n < 5; n++) play(p);
    EXPECT_EQ(calls_of("score_wait_wait"), 5);
  }
  CASE(nullptr, 0);
  PLW* p = set_up_0f(0x0f, 0);
  p->win_random = 16;  // past the table: no offset read
  start(p, routine_win, mode_win);
  play(p);
  play(p);
  EXPECT_STREQ(play(p), "win_chr_tbl__57_0038DFA0[16]");
  EXPECT_EQ(p->anim_no, 0u);

  // The intro holds its pose (a marked frame) until the voice line's frames have passed; a line
  // of 0 frames or less ends the wait at once.
  struct row {
    bool skipped;
    int32_t frames, waited;
  } rows[] = {{false, 40, 40}, {false, 5, 5}, {false, 0, 1}, {false, -3, 1}, {true, 40, 0}};
  for (const row& r : rows) {
    CASE("intro", r.frames);
    p = set_up_0f(0x0f, 1);
    trace_case = "0x0f intro";
    speech_frames = r.frames;
    sys_work()->winner = r.skipped ? static_cast<int8_t>(p->side_no) : static_cast<int8_t>(p->side_no ^ 1);
    start(p, routine_intro, mode_intro);
    play(p);
    EXPECT_EQ(in(p, routine_intro, mode_intro), !r.skipped);
    if (r.skipped) continue;
    EXPECT_EQ(p->anim_no, 36u);
    sys_work()->intro_hold = 1;
    for (int32_t n = 0; n < 10; n++) play(p);
    EXPECT_EQ(mv_step(p), 1);
    sys_work()->intro_hold = 0;
    play(p);
    EXPECT_EQ(calls_of("pl_speech(0)") + calls_of("pl_speech(1)") + calls_of("pl_speech(2)"), 1);
    int32_t waited = 0;
    while (mv_step(p) == 2 && waited < 100) {
      play(p);
      waited++;
    }
    EXPECT_EQ(waited, r.waited);
    EXPECT_TRUE(back(p));
    EXPECT_TRUE(in(p, routine_play, mode_neutral));
    EXPECT_EQ(p->intro_state, 0);
  }
  sys_work()->winner = -1;
  CASE(nullptr, 0);
}

// ---- Shells: kinds, and the live-shell count raised only for a shell that was made ----

void shells() {
  struct row {
    uint16_t number;
    uint8_t strength;
    const char* kind;
  } rows[] = {{1, 2, "pshl0f_set(0)"}, {9, 0, "pshl0f_set(1)"}, {4, 1, "pshl0f_set(3)"}, {14, 0, "pshl0f_set(5)"}};
  const uint32_t answers[] = {0x2000, 0};
  for (const row& r : rows) {
    for (uint32_t answer : answers) {
      CASE(r.kind, answer);
      PLW* p = move(r.number, r.strength, 1, r.kind);
      shell_answer = answer;
      EXPECT_TRUE(back(p));
      EXPECT_TRUE(calls_of(r.kind) >= 1);
      if (r.number == 1 || r.number == 9) EXPECT_EQ(calls_of(r.kind), 1);
      EXPECT_EQ(p->live_shells, answer != 0 ? 1 : 0);
    }
  }
  CASE(nullptr, 0);
  PLW* p = move(9, 1, 1, "0x0f second projectile");
  play(p);
  EXPECT_EQ(p->anim_no, 10u);
}

// ---- Spins and the hover: their counts of marked frames ----

void spins_and_hover() {
  // The ground spin holds its height for +28 + 1 marked frames, then 2/16.
  const int32_t spin_marks[3] = {1, 4, 5};
  for (uint8_t s = 0; s < 3; s++) {
    CASE("ground spin", s);
    PLW* p = move(2, s, 1, "0x0f ground spin");
    play(p);
    EXPECT_EQ(p->wk.speed_x, 0x28000 + 0xA000 * s);
    EXPECT_EQ(p->attack_attribute, 1);
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(p->anim_no, 13u + s);
    int32_t y = p->wk.y, marks = 0;
    while (mv_step(p) == 2 && marks < 20) {
      marks += mv_marker(p) != 0 ? 1 : 0;
      play(p);
      EXPECT_EQ(p->wk.y, y);
    }
    EXPECT_EQ(marks, spin_marks[s]);
    EXPECT_EQ(p->anim_no, 16u);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pl_land_sd"), 1);
  }
  CASE(nullptr, 0);

  // A hover of strength s lasts 2s + 1 marked frames at the top, rising 1/8 pixel a frame.
  for (uint8_t s = 0; s < 3; s++) {
    CASE("hover", s);
    PLW* p = move(5, s, 1, "0x0f hover");
    EXPECT_TRUE(to_step(p, 4));
    EXPECT_EQ(calls_of("pl_spcom_ef(38,29)"), 1);
    EXPECT_EQ(calls_of("ef_jmp_set"), 1);
    EXPECT_EQ(p->anim_no, 22u + s);
    int32_t marks = 0;
    while (mv_step(p) == 4 && marks < 20) {
      int32_t y = p->wk.y;
      marks += mv_marker(p) != 0 ? 1 : 0;
      play(p);
      if (mv_step(p) == 4) EXPECT_EQ(p->wk.y - y, 0x2000);
    }
    EXPECT_EQ(marks, 2 * s + 1);
    EXPECT_EQ(p->anim_no, 25u + s);
    EXPECT_TRUE(to_step(p, 6));
    EXPECT_EQ(p->anim_no, 28u);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // The air spins land on 2/20 from whichever step touches the floor; the second form stays
  // level at 5.0 along its motion, then crouches.
  const uint16_t air_spins[] = {3, 15};
  for (uint16_t number : air_spins) {
    CASE("air spin", number);
    PLW* p = move(number, 1, 1, "0x0f air spin");
    p->airborne = 1;
    p->wk.y_int = 100;
    p->wk.speed_x = -0x10000;  // moving back: the spin keeps that direction
    p->wk.accel_y = -0x6000;
    play(p);
    EXPECT_EQ(p->wk.speed_x, number == 3 ? -0x28000 : -0x50000);
    EXPECT_EQ(p->wk.accel_y, number == 3 ? -0x2000 : 0);
    EXPECT_TRUE(to_step(p, 4));
    EXPECT_EQ(p->anim_no, 20u);
    EXPECT_TRUE(p->airborne == 0 && p->attacking == 0);
    EXPECT_EQ(calls_of("pl_land_sd"), 1);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pl_to_sit"), number == 15 ? 1 : 0);
  }
  CASE(nullptr, 0);
}

// ---- The leaping super: its drift after a contact depends on the facing ----

void leap_super() {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("leap, contact", facing);
    PLW* p = move(10, 0, facing, "0x0f leaping super");
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(p->strength, 2);
    EXPECT_EQ(p->round_flag, 10);  // +320: invulnerable
    EXPECT_EQ(p->wk.speed_x, facing != 0 ? -0x80000 : 0x80000);
    p->attack_result = 1;
    while (mv_step(p) == 3) play(p);
    EXPECT_EQ(mv_step(p), 4);
    int32_t x = p->wk.x;
    play(p);
    if (facing != 0) {
      EXPECT_TRUE(p->wk.speed_x == 0 && p->wk.accel_x == 0);
    } else {
      EXPECT_EQ(p->wk.speed_x, 0x78000);
      EXPECT_TRUE(p->wk.x > x);
    }
    EXPECT_TRUE(to_step(p, 5));
    EXPECT_EQ(p->anim_no, 33u);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
  PLW* p = move(10, 0, 1, "0x0f leaping super, no contact");
  EXPECT_TRUE(to_step(p, 3));
  while (mv_step(p) == 3) play(p);
  EXPECT_EQ(mv_step(p), 6);
  EXPECT_EQ(p->anim_no, 34u);
  EXPECT_TRUE(to_step(p, 8));
  EXPECT_EQ(p->anim_no, 35u);
  EXPECT_TRUE(p->airborne == 0 && p->attacking == 0);
  EXPECT_TRUE(back(p));

  // The lunging super leaps with its strength's row; a strength past the rows reads none.
  for (uint8_t s = 0; s < 2; s++) {
    CASE("lunge", s);
    p = move(11, s, 0, "0x0f lunging super");
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(p->wk.speed_x, -(0x30000 + 0x8000 * s));
    EXPECT_EQ(p->wk.speed_y, 0x60000);
    EXPECT_TRUE(to_step(p, 6));
    EXPECT_EQ(p->anim_no, 39u + s);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
  p = move(11, 4, 1, "0x0f lunging super, strength 4");
  const char* hole = nullptr;
  for (int32_t n = 0; n < 100 && mv_step(p) < 3; n++) {
    const char* h = play(p);
    if (h != nullptr) hole = h;
  }
  EXPECT_STREQ(hole, "pl0f_sp0b2_tbl[4]");
}

// ---- The dash: along +34, facing the opponent, stopped by its speed or the edge ahead ----

void dash() {
  struct row {
    const char* label;
    uint8_t kick, direction, facing, edge;
    int32_t first, last;  // the x speed set and the one it stops with
    bool at_edge;
  } rows[] = {
      {"kick toward +x", 1, 1, 1, 0, 0x80000, 0x23000, false},
      {"punch toward -x", 0, 0, 1, 0, 0xB8000, 0x2E000, false},
      {"punch, the edge behind", 0, 1, 0, 1, 0xB8000, 0x2E000, false},
      {"kick at the edge ahead", 1, 1, 1, 2, 0x80000, 0x7D000, true},
      {"punch at the -x edge", 0, 0, 0, 1, 0xB8000, 0xB5000, true},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* p = move(12, 0, r.facing, r.label);
    alias(2, 42, 1, 13);
    p->attack_kind = r.kick;
    pl_direction(p) = r.direction;
    p->opponent_side = r.facing ^ 1;  // the opponent behind: the dash turns to it as it goes
    play(p);
    EXPECT_EQ(p->wk.speed_x, r.first);
    EXPECT_EQ(p->wk.accel_x, -0x3000);
    EXPECT_EQ(p->cc_jump_check, 1);
    EXPECT_TRUE(frame_called("ef_zanzo_set(3)"));
    int16_t x0 = p->wk.x_int;
    int32_t shift = 0;
    p->edge_pushed = r.edge;
    while (mv_step(p) == 1) {
      if (!pl_anim_ended(p)) shift += mv_marker(p);
      play(p);
    }
    EXPECT_EQ(shift, 7);  // the wind-up's markers, whatever the facing
    while (mv_step(p) == 2) play(p);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->wk.speed_x, r.last);
    EXPECT_EQ(p->step_timer, 10);
    EXPECT_EQ(p->anim_no, 0u);
    EXPECT_EQ(p->wk.facing, r.facing ^ 1);
    EXPECT_EQ(p->roll_mark, r.at_edge ? 1 : 0);
    if (!r.at_edge) EXPECT_TRUE(r.direction != 0 ? p->wk.x_int > x0 + 7 : p->wk.x_int < x0);
    p->opponent_side = r.facing;
    int32_t recovery = 0;
    while (in(p, routine_play, mode_special) && recovery < 20) {
      play(p);
      recovery++;
    }
    EXPECT_EQ(recovery, 10);
    EXPECT_EQ(p->wk.facing, r.facing);
    EXPECT_EQ(calls_of("pl_land_sd"), 1);
  }
  CASE(nullptr, 0);
}

// ---- The grab super ----

PLW* grab_super(const char* label) {
  PLW* p = move(7, 0, 1, label);
  play(p);
  EXPECT_EQ(p->strength, 2);
  EXPECT_TRUE(to_step(p, 3));
  EXPECT_EQ(calls_of("pl_spcom_ef(-13,101)"), 1);
  EXPECT_EQ(p->wk.speed_x, 0x48000);
  EXPECT_EQ(p->chained, 1);
  return p;
}

void grab_misses() {
  // A 4-frame pause, then 43 frames of dash testing row 83; the miss on the 48th.
  PLW* p = grab_super("0x0f grab super, miss");
  int32_t frames = 0, paused = 0, tests = 0, followed = 0;
  while (mv_step(p) == 3 && frames < 100) {
    int32_t x = p->wk.x;
    play(p);
    frames++;
    if (p->wk.x == x && mv_step(p) == 3) paused++;
    tests += frame_called("catch_check(83)") ? 1 : 0;
    followed += frame_called("catch_hosei0") ? 1 : 0;
  }
  EXPECT_EQ(frames, 48);
  EXPECT_EQ(paused, 4);
  EXPECT_EQ(tests, 43);
  EXPECT_EQ(followed, 48);
  EXPECT_EQ(mv_step(p), 7);
  EXPECT_EQ(p->step_timer, 8);
  EXPECT_TRUE(p->anim_group == 0 && p->anim_no == 0u);
  int32_t recovery = 0;
  while (in(p, routine_play, mode_super) && recovery < 20) {
    play(p);
    recovery++;
  }
  EXPECT_EQ(recovery, 8);

  // At the screen edge ahead the first dash frame misses without a grab test, opponent or not.
  p = grab_super("0x0f grab super, edge");
  p->edge_pushed = 2;
  catch_answer = 1;
  for (int32_t n = 0; n < 5; n++) play(p);
  EXPECT_EQ(mv_step(p), 7);
  EXPECT_EQ(calls_of("catch_check(83)"), 0);
}

// The rows of the hold's hits: 86 or 87 by the third of each hit's three draws.
void expected_rows(int32_t* rows, int32_t hits) {
  uint8_t k0 = Krnd0, k1 = Krnd1;
  for (int32_t i = 0; i < hits; i++) {
    Rnd();
    Rnd();
    rows[i] = 86 + static_cast<int32_t>(Rnd() & 1);
  }
  Krnd0 = k0;
  Krnd1 = k1;
}

void grab_hits() {
  struct row {
    const char* label;
    int16_t vitality;
  } rows[] = {{"0x0f grab super, survived", 100}, {"0x0f grab super, knock-out", -1}};
  for (const row& r : rows) {
    CASE(r.label, r.vitality);
    PLW* p = grab_super(r.label);
    PLW* o = pl_opponent(p);
    o->vitality = r.vitality;
    for (int32_t n = 0; n < 6; n++) play(p);
    catch_answer = 1;
    play(p);
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_TRUE(frame_called("ok_catch") && frame_called("pl_catch_sd"));
    EXPECT_EQ(p->anim_no, 44u);
    int32_t hold = 0;
    while (mv_step(p) == 4 && hold < 40) {
      play(p);
      hold++;
    }
    EXPECT_EQ(hold, 16);
    EXPECT_TRUE(frame_called("pelun_mp_on"));
    int32_t want[14];
    expected_rows(want, 14);
    int32_t hits = 0, frames = 0, wrong = 0, sparks = 0;
    while (mv_step(p) == 5 && frames < 70) {
      play(p);
      frames++;
      for (int32_t i = 0; i < frame_call_count; i++) {
        int32_t dx, dy;
        if (sscanf(frame_calls[i].text, "ef_phit_set(%d,%d)", &dx, &dy) != 2) continue;
        sparks++;
        if (dx > -48 || dx < -79 || dy < 32 || dy > 63) wrong++;
      }
      if (frame_called("catch_dm_calc(86)") || frame_called("catch_dm_calc(87)")) {
        char text[24];
        snprintf(text, sizeof text, "catch_dm_calc(%d)", hits < 14 ? want[hits] : 0);
        if (!frame_called(text) || frames % 4 != 0) wrong++;
        hits++;
      }
    }
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(hits, 14);
    EXPECT_EQ(sparks, 15);
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(frame_called("catch_out2(83)") && frame_called("pelun_mp_off"));
    EXPECT_EQ(o->state_466, 1);
    if (r.vitality >= 0) {
      EXPECT_TRUE(frame_called("VorqSnd_pl_vo_Req(17)"));
      EXPECT_EQ(mv_step(p), 6);
      EXPECT_TRUE(back(p));
      EXPECT_EQ(calls_of("pls0f_set(0)"), 0);
    } else {
      EXPECT_TRUE(p->wk.phase == 1 && p->wk.rtn[0] == 4 && p->wk.rtn[1] == 2 && p->wk.rtn[2] == 3);
      EXPECT_TRUE(p->anim_group == 2 && p->anim_no == 45u);
      EXPECT_TRUE(frame_called("pls0f_set(0)"));
      EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(17)"), 0);
      play(p);
      EXPECT_TRUE(frame_called("score_wait_wait"));
    }
  }
  CASE(nullptr, 0);
}

// ---- The sweep: every chain of 0x0f's tables from step 0 hands back ----

PLW* sweep_set_up(uint8_t c, uint8_t facing) {
  PLW* p = set_up_0f(c, facing);
  p->wk.accel_y = -0x6000;
  return p;
}

void sweep() {
  const sweep_chain chains[] = {
      {"0x0f intro", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"0x0f standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x0f standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x0f crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x0f crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x0f throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x0f kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
  };
  const sweep_fighter f = {0x0f, pl0f_atck, pl0f_special, pl0f_nage, pl0f_appear, 19, is_super, sweep_set_up};
  EXPECT_EQ(sweep_character(f, chains, 7), 12 * (7 + 19));
}

}  // namespace

SCENARIO(character_moves_0f) {
  if (port_test::scenario_usage("usage: character_moves_0f FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (!load_image(port_test::scenario_argv[0])) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  table_rows();
  normals();
  win_and_intro();
  shells();
  spins_and_hover();
  leap_super();
  dash();
  grab_misses();
  grab_hits();
  sweep();
  unbind_0f();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x0f");
}
