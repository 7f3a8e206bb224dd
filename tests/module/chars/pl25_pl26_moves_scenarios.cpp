// Characters 0x25 and 0x26's move chains played frame by frame on the synthetic character
// "moves2526" (tests/module/player/characters/moves2526.json): the animations of moves1c1d (the
// generic one of 2-call frames with the markers 1, 0, 2, 0, 3, 0, 0x80, 4, 0x81, 5, 6, 7, the
// frame values 2, 1, 1 on its frames 4, 6 and 10, then a hold frame), with 40 normals, and one
// more in group 1: 1/19 (marker 1, then the frame values 3 and 4, then marker 2), which 0x26's
// move 2 plays at medium and heavy (it hops on value 3 and holds on 4). The shells and attached
// objects are recorders (the shell's pool is the test's count of free
// records); the tables of game data are the test's own: win-pose offset 15 - i for pose i, and
// 0x26's kick speeds 1/16, 2.0, 3.0 and 4.5 for frame values 0-3.
// Usage: character_moves_2526 FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/pl07.h"
#include "game/chars/pl0a.h"
#include "game/chars/pl25.h"
#include "game/chars/pl26.h"
#include "game/player/screen_edges.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4, routine_intro = 7;
constexpr uint8_t mode_normal = 5, mode_special = 7, mode_super = 8, mode_throw = 3, mode_win = 2, mode_intro = 1;
constexpr int32_t one = 0x10000;

// ---- Recorders of the units' own callees ----

int32_t shells_free;  // records the shell creator may still take; -1 any number
uint32_t shell_record = 0x400000;  // the address a made shell is given
int32_t hosei0_calls, hosei1_calls;

uint32_t make_shell(PLW* p) {
  if (shells_free == 0) {
    p->registered_work = 0;
    return 0;
  }
  if (shells_free > 0) shells_free--;
  p->live_shells++;
  p->registered_work = shell_record;
  return shell_record;
}
uint32_t rec_pshl25(PLW* p, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pshl25_set", 2, a);
  return make_shell(p);
}
uint32_t rec_pls25(PLW*, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pls25_set", 2, a);
  return 0;
}
uint32_t rec_pshl26(PLW* p, int32_t kind) {
  note("pshl26_set", 1, &kind);
  uint32_t s = make_shell(p);
  if (s != 0) p->wk.target = s;
  return s;
}
uint32_t rec_pls26(PLW*, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pls26_set", 2, a);
  return 0;
}
int32_t rec_jump_set(PLW*) {
  note("pl_jump_set");
  return 0;
}
PLW* rec_ok_catch(PLW* p) {
  note("ok_catch");
  return pl_opponent(p);
}
int32_t rec_catch_check(PLW*, int32_t range) {
  note("catch_check", 1, &range);
  return 0;
}
void rec_hosei0(PLW*) { hosei0_calls++; }
void rec_hosei1(PLW*) { hosei1_calls++; }
void rec_spcom_ef2(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("pl_spcom_ef2", 2, a);
}
void rec_phit_sup(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_phit_sup_set", 2, a);
}

PLW* set_up_2526(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(pl25_call::pshl25_set, rec_pshl25);
  bind(pl25_call::pls25_set, rec_pls25);
  bind(pl26_call::pshl26_set, rec_pshl26);
  bind(pl26_call::pls26_set, rec_pls26);
  bind(play_call::pl_jump_set, rec_jump_set);
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(throw_call::catch_check, rec_catch_check);
  bind(throw_call::catch_hosei0, rec_hosei0);
  bind(throw_call::catch_hosei1, rec_hosei1);
  bind(pl07_call::pl_spcom_ef2, rec_spcom_ef2);
  bind(pl0a_call::ef_phit_sup_set, rec_phit_sup);
  shells_free = -1;
  hosei0_calls = hosei1_calls = 0;
  sys_work()->intro_hold = 0;
  sys_work()->slow_cycles = 0;
  set_camera_x(0);
  return p;
}

void unbind_2526() {
  using port_test::unbind;
  unbind(pl25_call::pshl25_set);
  unbind(pl25_call::pls25_set);
  unbind(pl26_call::pshl26_set);
  unbind(pl26_call::pls26_set);
  unbind(play_call::pl_jump_set);
  unbind(throw_call::ok_catch);
  unbind(throw_call::catch_check);
  unbind(throw_call::catch_hosei0);
  unbind(throw_call::catch_hosei1);
  unbind(pl07_call::pl_spcom_ef2);
  unbind(pl0a_call::ef_phit_sup_set);
  unbind_recorders();
}

constexpr fighter_dispatch f25 = {pl25_atck, pl25_special, pl25_nage, pl25_appear, pl25_win};
constexpr fighter_dispatch f26 = {pl26_atck, pl26_special, pl26_nage, pl26_appear, pl26_win};

const fighter_dispatch& fighter_of(const PLW* p) { return p->wk.char_id == 0x25 ? f25 : f26; }
const char* play(PLW* p) { return frame(p, dispatcher_of(fighter_of(p), p)); }
bool to_step(PLW* p, int32_t step) { return play_to_step(fighter_of(p), p, step); }
bool back(PLW* p) { return play_to_hand_back(fighter_of(p), p); }

bool is_super25(uint16_t m) { return m == 5 || m == 6 || m == 7 || m == 9 || m == 11; }
bool is_super26(uint16_t m) { return m >= 6 && m <= 8; }

PLW* move(uint8_t c, uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up_2526(c, facing);
  p->special_no = number;
  p->strength = strength;
  bool super = c == 0x25 ? is_super25(number) : is_super26(number);
  start(p, routine_play, super ? mode_super : mode_special);
  return p;
}

// A move put at step `step` on animation 2/`anim` with the given frame bytes.
PLW* at_step(uint8_t c, uint16_t number, uint8_t step, uint32_t anim, uint8_t marker, uint8_t value, uint8_t facing,
             const char* label) {
  PLW* p = move(c, number, 0, facing, label);
  mv_goto(p, step);
  mv_anim(p, 2, anim);
  p->wk.frame_b3 = marker;
  p->wk.frame_b2 = value;
  return p;
}

int32_t count_calls(const char* name, int32_t arg) {
  char text[40];
  snprintf(text, sizeof text, "%s(%d)", name, arg);
  return calls_of(text);
}
int32_t count_calls2(const char* name, int32_t a, int32_t b) {
  char text[40];
  snprintf(text, sizeof text, "%s(%d,%d)", name, a, b);
  return calls_of(text);
}

// A random state whose next Rnd() & 1 is `want`.
void draw_next(uint32_t want) {
  for (uint32_t seed = 1; seed < 256; seed++) {
    Krnd0 = static_cast<uint8_t>(seed);
    Krnd1 = 1;
    if ((Rnd() & 1) != want) continue;
    Krnd0 = static_cast<uint8_t>(seed);
    Krnd1 = 1;
    return;
  }
  EXPECT_TRUE(false);
}

bool load_image(const char* fixtures) {
  if (player_test::load_character(fixtures, "moves2526.bin", image, sizeof image) == 0) return false;
  alias(2, 19, 1, 19);  // 0x26's move 2 at medium and heavy
  alias(2, 20, 1, 19);
  for (int32_t i = 0; i < 16; i++) {
    win_chr_tbl__57_003909F0[i] = static_cast<uint8_t>(15 - i);
    pl26_win_chr_tbl[i] = static_cast<uint8_t>(15 - i);
  }
  const int32_t kick[4] = {0x1000, 0x20000, 0x30000, 0x48000};
  for (int32_t i = 0; i < 4; i++) pl26_k02_tbl__184[i] = kick[i];
  return true;
}

// ---- Normals: near and far by distance, the second versions by the lever ----

void normals() {
  struct row {
    uint8_t c, kick, crouch, strength, forward;
    int16_t distance;
    int32_t number;
    uint8_t step;
  } rows[] = {
      {0x25, 0, 0, 0, 0, 31, 0, 1},  {0x25, 0, 0, 0, 0, 32, 1, 1},  {0x25, 0, 0, 1, 0, 45, 2, 1},
      {0x25, 0, 0, 1, 0, 46, 3, 1},  {0x25, 0, 0, 2, 0, 57, 4, 1},  {0x25, 0, 0, 2, 0, 58, 5, 1},
      {0x25, 1, 0, 0, 0, 47, 6, 1},  {0x25, 1, 0, 0, 0, 48, 7, 1},  {0x25, 1, 0, 1, 0, 49, 8, 1},
      {0x25, 1, 0, 1, 0, 50, 9, 1},  {0x25, 1, 0, 2, 0, -20, 11, 1}, {0x25, 1, 0, 2, 1, 0, 11, 1},
      {0x25, 1, 0, 2, 0, 300, 11, 1}, {0x25, 0, 1, 2, 0, 0, 14, 1}, {0x25, 1, 1, 0, 1, 0, 15, 1},
      {0x25, 1, 1, 1, 1, 0, 16, 1},  {0x25, 1, 1, 2, 0, 0, 17, 1},  {0x25, 1, 1, 2, 1, 0, 10, 2},
      {0x26, 0, 0, 0, 0, 31, 0, 1},  {0x26, 0, 0, 0, 0, 32, 1, 1},  {0x26, 0, 0, 1, 0, 43, 2, 2},
      {0x26, 0, 0, 1, 0, 44, 3, 1},  {0x26, 0, 0, 2, 0, 53, 4, 1},  {0x26, 0, 0, 2, 0, 54, 5, 1},
      {0x26, 1, 0, 0, 0, 47, 6, 1},  {0x26, 1, 0, 0, 0, 48, 7, 1},  {0x26, 1, 0, 1, 0, 47, 8, 1},
      {0x26, 1, 0, 1, 0, 48, 9, 1},  {0x26, 1, 0, 1, 1, 0, 30, 2},  {0x26, 1, 0, 2, 0, 51, 10, 1},
      {0x26, 1, 0, 2, 0, 52, 11, 1}, {0x26, 1, 0, 2, 1, 52, 11, 1}, {0x26, 0, 1, 1, 0, 0, 13, 1},
      {0x26, 1, 1, 2, 1, 0, 17, 1},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("normal", r.c * 1000 + i++);
    trace_case = "normal";
    PLW* p = set_up_2526(r.c, 1);
    p->attack_kind = r.kick;
    p->attack_stance = r.crouch;
    p->strength = r.strength;
    p->distance = r.distance;
    p->input_copy = r.forward ? pl_lever_forward : 0;
    p->jump_kind = 1;
    p->attack_result = 1;
    pl_opponent(p)->countdown_462 = 9;
    start(p, routine_play, mode_normal);
    play(p);
    EXPECT_EQ(count_calls("pl_atck_nml", r.number), 1);
    EXPECT_EQ(mv_step(p), r.step);
    // 0x25's second crouching heavy kick starts clean: no jump entered, no hit, the opponent's
    // juggle mark cleared.
    if (r.c == 0x25 && r.number == 10) {
      EXPECT_EQ(p->jump_kind, 0);
      EXPECT_EQ(p->attack_result, 0);
      EXPECT_EQ(pl_opponent(p)->countdown_462, 0);
    }
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- 0x25's jump cancels: the kick's second version and super 9 ----

void jump_cancels() {
  struct row {
    bool super;
    uint8_t result, jump, lever, hit404;
    bool cancelled;
  } rows[] = {
      {false, 1, 1, 0, 0, true},    {false, 1, 0, 1, 0, true},    {false, 1, 0, 0, 0, false},
      {false, 255, 1, 1, 0, false}, {false, 254, 1, 0, 0, false}, {false, 0, 1, 1, 0, false},
      {true, 0, 1, 0, 2, true},     {true, 0, 0, 1, 2, true},     {true, 1, 1, 1, 1, false},
      {true, 0, 0, 0, 2, false},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.super ? "super 9 cancel" : "kick cancel", i++);
    PLW* p;
    if (r.super) {
      p = at_step(0x25, 9, 4, 30, 0, 0, 1, "super 9 cancel");
    } else {
      trace_case = "kick cancel";
      p = set_up_2526(0x25, 1);
      p->attack_kind = 1;
      p->attack_stance = 1;
      start(p, routine_play, mode_normal);
      mv_goto(p, 2);
      mv_anim(p, 3, 10);
    }
    p->attack_result = r.result;
    p->jump_kind = r.jump;
    p->input_copy = r.lever;
    pl_step_404(p) = r.hit404;
    PLW* o = pl_opponent(p);
    o->air_reactions = 3;
    play(p);
    EXPECT_EQ(calls_of("pl_jump_set"), r.cancelled ? 1 : 0);
    EXPECT_EQ(o->air_reactions, r.cancelled ? 0 : 3);
    EXPECT_EQ(p->state_381, r.cancelled ? 1 : 0);
    EXPECT_EQ(p->airborne, r.cancelled ? 1 : 0);
    if (r.cancelled) EXPECT_EQ(p->jump_kind, 1);
  }
  CASE(nullptr, 0);
}

// ---- Throws ----

void throws() {
  // 0x25: marker 2 sparks and lets go on its frame, marker 1 lets go without a spark; a frame
  // value set moves the thrower (catch_hosei1) unless the spark's frame cleared it.
  struct row {
    uint8_t kind, marker, value;
    bool spark, released;
    int32_t hosei1;
  } rows25[] = {
      {0, 2, 1, true, true, 0}, {1, 2, 0, true, true, 0}, {1, 1, 1, false, true, 1}, {0, 0, 1, false, false, 1},
  };
  int32_t i = 0;
  for (const row& r : rows25) {
    CASE("0x25 throw", i++);
    trace_case = "0x25 throw";
    PLW* p = set_up_2526(0x25, 1);
    p->throw_kind = r.kind;
    start(p, routine_throw, mode_throw);
    play(p);
    EXPECT_EQ(p->wk.facing, r.kind == 0 ? 0 : 1);  // the heavy-punch throw turns about
    EXPECT_EQ(p->anim_no, r.kind == 0 ? 1u : 2u);
    p->wk.frame_b3 = r.marker;
    p->wk.frame_b2 = r.value;
    hosei1_calls = 0;
    play(p);
    EXPECT_EQ(calls_of("ef_phit_set(-94,78)"), r.spark ? 1 : 0);
    EXPECT_EQ(count_calls("catch_out", r.kind ? 35 : 34), r.released ? 1 : 0);
    EXPECT_EQ(mv_step(p), r.released ? 2 : 1);
    EXPECT_EQ(hosei1_calls, r.hosei1);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // 0x26 on the ground: the heavy-punch throw turns about and back, the other makes its object.
  for (uint8_t kind = 0; kind < 2; kind++) {
    CASE("0x26 throw", kind);
    trace_case = "0x26 throw";
    PLW* p = set_up_2526(0x26, 1);
    p->throw_kind = kind;
    start(p, routine_throw, mode_throw);
    play(p);
    EXPECT_EQ(p->scroll_hold, 1);
    EXPECT_EQ(p->wk.facing, kind == 0 ? 0 : 1);
    EXPECT_EQ(count_calls2("pls26_set", 13, 54), kind);
    play(p);  // the first frame is marked
    EXPECT_EQ(p->scroll_hold, 0);
    EXPECT_EQ(count_calls("catch_out", kind ? 33 : 32), 1);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->wk.facing, 1);
  }
  CASE(nullptr, 0);

  // 0x26 in the air: let go on the marker, leaping back 4.0 and up 6.0, landing on 2/4.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("0x26 air throw", facing);
    trace_case = "0x26 air throw";
    PLW* p = set_up_2526(0x26, facing);
    p->attack_stance = 1;
    p->airborne = 1;
    p->wk.y = 40 * one;
    start(p, routine_throw, mode_throw);
    play(p);
    EXPECT_EQ(p->anim_no, 3u);
    play(p);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(count_calls("catch_out", 31), 1);
    EXPECT_EQ(p->wk.speed_x, facing ? -4 * one : 4 * one);
    EXPECT_EQ(p->wk.speed_y, 6 * one);
    EXPECT_EQ(p->wk.accel_y, -0x6000);
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(p->anim_no, 4u);
    EXPECT_EQ(p->wk.y_int, p->floor_y);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- Intros and win poses ----

void intros_and_wins() {
  struct row {
    uint8_t c, opponent;
    bool skipped_side, plays;
    uint32_t anim;
  } rows[] = {
      {0x25, 0x03, true, false, 0}, {0x25, 0x1b, true, true, 36}, {0x25, 0x03, false, true, 36},
      {0x26, 0x03, true, false, 0}, {0x26, 0x0b, true, true, 80}, {0x26, 0x0b, false, true, 80},
      {0x26, 0x05, false, true, 36},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("intro", i++);
    trace_case = "intro";
    PLW* p = set_up_2526(r.c, 1);
    pl_opponent(p)->wk.char_id = r.opponent;
    sys_work()->winner = r.skipped_side ? static_cast<int8_t>(p->side_no) : -1;
    sys_work()->intro_hold = 1;
    start(p, routine_intro, mode_intro);
    play(p);
    EXPECT_EQ(calls_of("pl_to_normal"), r.plays ? 0 : 1);
    if (!r.plays) continue;
    EXPECT_EQ(p->anim_no, r.anim);
    play(p);
    EXPECT_EQ(mv_step(p), 1);  // held while SYSTEM_WORK +322 is set
    sys_work()->intro_hold = 0;
    p->intro_state = 1;
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->intro_state, 0);
    EXPECT_EQ(calls_of("pl_speech(0)"), r.c == 0x25 ? 1 : 0);
    // 0x26's intro objects come from the pose's frame values 1 and 2 (twice 1, once 2 here).
    EXPECT_EQ(count_calls2("pls26_set", 10, 60), r.c == 0x26 ? 2 : 0);
    EXPECT_EQ(count_calls2("pls26_set", 10, 61), r.c == 0x26 ? 1 : 0);
  }
  CASE(nullptr, 0);

  // 0x25's pose holds 186 frames on an odd draw, 162 on an even one, then the score wait.
  struct win {
    uint8_t c, odd, pose;
    int32_t hold, line;
  } wins[] = {{0x25, 1, 3, 186, 1}, {0x25, 0, 5, 162, 2}, {0x26, 0, 4, 0, -1}};
  for (const win& w : wins) {
    CASE("win", w.c * 10 + w.odd);
    trace_case = "win";
    PLW* p = set_up_2526(w.c, 0);
    p->win_random = w.pose;
    p->opponent_side = 1;
    start(p, routine_win, mode_win);
    play(p);
    EXPECT_EQ(p->wk.facing, 1);
    play(p);
    draw_next(w.odd);
    play(p);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->anim_no, 44u + 15u - w.pose);
    if (w.line >= 0) EXPECT_EQ(count_calls("pl_speech", w.line), 1);
    int32_t n = 0;
    while (calls_of("score_wait_wait") == 0 && n < 400) {
      play(p);
      n++;
    }
    EXPECT_EQ(n, w.hold + 1);
  }
  CASE(nullptr, 0);
}

// ---- 0x25's specials ----

void shells_25() {
  // Special 5: 4, 5, 6 kind-7 shells with sub-kinds from 0, all in one frame, whatever the pool
  // gives; a level past 2 makes none.
  struct row {
    uint8_t level;
    int32_t free, made, live;
  } rows[] = {{0, -1, 4, 4}, {1, -1, 5, 5}, {2, -1, 6, 6}, {2, 2, 6, 2}, {3, -1, 0, 0}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("spread", i++);
    PLW* p = move(0x25, 5, r.level, 1, "0x25 spread");
    shells_free = r.free;
    EXPECT_TRUE(to_step(p, 3));
    int32_t before = calls_of("pshl25_set(7,0)");
    EXPECT_EQ(before, 0);
    while (mv_step(p) == 3) play(p);
    int32_t in_frame = 0;
    for (int32_t k = 0; k < frame_call_count; k++) in_frame += strncmp(frame_calls[k].text, "pshl25_set(7,", 13) == 0;
    EXPECT_EQ(in_frame, r.made);
    for (int32_t k = 0; k < 7; k++) EXPECT_EQ(count_calls2("pshl25_set", 7, k), k < r.made ? 1 : 0);
    EXPECT_EQ(p->live_shells, r.live);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // Special 0 on an empty pool still recovers.
  CASE("pair on an empty pool", 0);
  PLW* p = move(0x25, 0, 1, 0, "0x25 pair, empty pool");
  shells_free = 0;
  EXPECT_TRUE(back(p));
  EXPECT_EQ(count_calls2("pshl25_set", 0, 0), 1);
  EXPECT_EQ(p->live_shells, 0);
  CASE(nullptr, 0);
}

void grab_super_25() {
  // The grab on a marked frame of a hit.
  const uint8_t results[] = {1, 255};
  for (uint8_t result : results) {
    CASE("grab", result);
    PLW* p = at_step(0x25, 7, 3, 39, 1, 0, 1, "0x25 grab");
    p->attack_result = result;
    PLW* o = pl_opponent(p);
    o->caught_or_out = 1;
    o->airborne = 1;
    o->crouching = 1;
    o->air_reactions = 2;
    o->wk.y = 30 * one;
    play(p);
    bool caught = result == 1;
    EXPECT_EQ(calls_of("ok_catch"), caught ? 1 : 0);
    EXPECT_EQ(p->scroll_hold, caught ? 1 : 0);
    EXPECT_EQ(o->caught_or_out + o->airborne + o->crouching + o->air_reactions, caught ? 0 : 5);
    if (caught) {
      EXPECT_EQ(mv_step(p), 4);
      EXPECT_EQ(o->wk.y_int, o->floor_y);
      EXPECT_EQ(p->wk.speed_x, 2 * one);
      EXPECT_EQ(p->anim_no, 40u);
    } else {
      EXPECT_TRUE(back(p));  // the grab animation ends: back to standing
      EXPECT_EQ(calls_of("pl_to_normal"), 1);
    }
  }
  CASE(nullptr, 0);

  // The carry: the first unmarked frame puts both on the floor, the opponent 208 above it and 80
  // from the camera on the facing's side.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("carry", facing);
    PLW* p = at_step(0x25, 7, 5, 40, 0, 0, facing, "0x25 carry");
    set_camera_x(16 * one);
    PLW* o = pl_opponent(p);
    p->wk.y = 50 * one;
    o->wk.y = 90 * one;
    o->wk.speed_x = 5;
    play(p);
    EXPECT_EQ(mv_step(p), 6);
    EXPECT_EQ(p->wk.y, 0);
    EXPECT_EQ(o->wk.y, 208 * one);
    EXPECT_EQ(o->wk.x, facing ? 96 * one : -64 * one);
    EXPECT_EQ(o->wk.speed_x, 0);
    EXPECT_EQ(o->wk.speed_y, 0);
    EXPECT_EQ(o->wk.accel_y, -0x6000);
    EXPECT_EQ(count_calls2("pshl25_set", 3, 0), 1);
    // A marked frame with a frame value throws the opponent toward that point and flies on.
    p = at_step(0x25, 7, 5, 40, 1, 1, facing, "0x25 carry, marked");
    set_camera_x(16 * one);
    o = pl_opponent(p);
    o->wk.x = 60 * one;
    p->wk.speed_x = 3 * one;
    int32_t x0 = p->wk.x;
    play(p);
    EXPECT_EQ(mv_step(p), 5);
    EXPECT_EQ(p->wk.x, x0 + 3 * one);
    EXPECT_EQ(o->wk.speed_x, (facing ? 36 * one : -124 * one) / 64);
    EXPECT_EQ(o->wk.speed_y, 12 * one);
    EXPECT_EQ(p->wk.frame_b2, 0);
  }
  CASE(nullptr, 0);

  // The leap onto the opponent by the console's float rules: the gap (made a float toward zero)
  // less or plus 64.0 x the x scale, back to an integer, over 34.
  struct leap {
    uint8_t facing;
    float scale;
    int32_t gap, speed;
  } leaps[] = {
      {1, 1.0f, 100 * one, 69391},          // 2,359,296 / 34
      {0, 1.0f, 100 * one, 316114},         // 10,747,904 / 34
      {0, 2.0f, 100 * one, 439476},         // 14,942,208 / 34
      {1, 1.0f, 1073741900, 31457280},      // the gap truncates to 2^30 (nearest would be +128)
  };
  int32_t i = 0;
  for (const leap& l : leaps) {
    CASE("leap", i++);
    PLW* p = at_step(0x25, 7, 7, 40, 1, 0, l.facing, "0x25 leap");
    p->wk.scale_x = l.scale;
    p->wk.x = 0;
    pl_opponent(p)->wk.x = l.gap;
    play(p);
    EXPECT_EQ(mv_step(p), 8);
    EXPECT_EQ(p->wk.speed_x, l.speed);
    EXPECT_EQ(p->wk.speed_y, 8 * one);
    EXPECT_EQ(p->wk.accel_y, -0x6000);
  }
  CASE(nullptr, 0);

  // The throw-off leaps toward the camera's far side over 32 frames.
  CASE("throw off", 0);
  PLW* p = at_step(0x25, 7, 4, 40, 1, 0, 1, "0x25 throw off");
  set_camera_x(16 * one);
  p->wk.x = -60 * one;
  play(p);
  EXPECT_EQ(p->wk.speed_x, (-112 * one + 60 * one) / 32);
  EXPECT_EQ(p->wk.speed_y, 10 * one);
  EXPECT_EQ(calls_of("ef_phit_sup_set(-104,110)"), 1);
  EXPECT_EQ(count_calls("catch_out", 31), 1);
  CASE(nullptr, 0);
}

void taunt_25() {
  for (uint8_t odd = 0; odd < 2; odd++) {
    CASE("taunt", odd);
    PLW* p = move(0x25, 8, 0, 1, "0x25 taunt");
    draw_next(odd);
    play(p);
    EXPECT_EQ(count_calls("VorqSnd_pl_vo_Req", 0x10 + odd), 1);
    int32_t n = 1;
    while (p->wk.rtn[1] == mode_special && n < 400) {
      play(p);
      n++;
    }
    EXPECT_EQ(n, odd ? 79 : 97);  // longer than the animation
  }
  CASE(nullptr, 0);
}

// ---- 0x26: the chain, the kick step and the dive kick ----

void chain_26() {
  struct row {
    uint8_t cpu, result;
    uint16_t stored, pressed, lever;
    uint8_t value;
    bool chains;
  } rows[] = {
      {0, 1, 0, 0x20, 0x04, 1, true},      {0, 255, 0, 0x20, 0x204, 2, true}, {0, 1, 0x20, 0, 0x04, 1, true},
      {0, 0, 0, 0x20, 0x04, 1, false},     {1, 1, 0, 0x20, 0x04, 1, false},   {0, 1, 0x10, 0x20, 0x04, 1, false},
      {0, 1, 0, 0x20, 0x04, 0, false},     {0, 1, 0, 0x20, 0x05, 1, false},   {0, 1, 0, 0x10, 0x04, 1, false},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("chain", i++);
    trace_case = "0x26 chain";
    PLW* p = set_up_2526(0x26, 1);
    start(p, routine_play, mode_normal);
    mv_goto(p, 2);
    mv_anim(p, 3, 2);
    p->cpu = r.cpu;
    p->attack_result = r.result;
    p->stored_presses = r.stored;
    p->lever_face[lever_pressed] = r.pressed;
    p->lever_face[lever_current] = r.lever;
    p->wk.frame_b2 = r.value;
    play(p);
    EXPECT_EQ(p->attack_kind, r.chains ? 1 : 0);
    EXPECT_EQ(p->anim_no, r.chains ? 30u : 2u);
    if (r.chains) EXPECT_EQ(p->attack_result, 0);
    if (r.cpu == 0 && r.result != 0) EXPECT_EQ(p->stored_presses, 0);  // taken even when it blocks
    EXPECT_EQ(mv_step(p), 2);
  }
  CASE(nullptr, 0);

  // The kick step: the x speed of table entry [+177] along the facing, the value taken.
  struct kick {
    uint8_t facing, value;
    int32_t speed;
    const char* hole;
  } kicks[] = {{1, 3, 0x48000, nullptr}, {0, 2, -0x30000, nullptr}, {1, 0, 0x1000, nullptr},
               {1, 4, 0x1234, "pl26_k02_tbl__184[4]"}};
  i = 0;
  for (const kick& k : kicks) {
    CASE("kick step", i++);
    trace_case = "0x26 kick step";
    PLW* p = set_up_2526(0x26, k.facing);
    p->attack_kind = 1;
    start(p, routine_play, mode_normal);
    mv_goto(p, 2);
    mv_anim(p, 3, 30);
    p->wk.frame_b2 = k.value;
    p->wk.speed_x = 0x1234;
    int32_t x0 = p->wk.x;
    const char* hole = play(p);
    EXPECT_TRUE(hole == k.hole || (hole && k.hole && strcmp(hole, k.hole) == 0));
    EXPECT_EQ(p->wk.speed_x, k.speed);
    EXPECT_EQ(p->wk.x, x0 + k.speed);
    EXPECT_EQ(p->wk.frame_b2, 0);
  }
  CASE(nullptr, 0);
}

void dive_26() {
  for (uint8_t hit = 0; hit < 2; hit++) {
    CASE("dive kick", hit);
    trace_case = hit ? "dive kick, contact" : "dive kick, miss";
    PLW* p = set_up_2526(0x26, 1);
    p->attack_stance = 2;
    start(p, routine_play, mode_normal);
    mv_anim(p, 3, 31);
    p->airborne = 1;
    p->wk.y = 60 * one;
    mv_speeds(p, 3 * one, -2 * one, 0x100, 0);
    p->attack_result = hit;
    play(p);
    if (hit) {
      EXPECT_EQ(pl_direction(p), 255);
      EXPECT_EQ(p->wk.timer0, 8);
      EXPECT_EQ(mv_step(p), 1);
      EXPECT_EQ(p->attack_result, 0);
      EXPECT_EQ(p->wk.speed_y, 0x80000);
      EXPECT_EQ(p->wk.speed_x, -(3 * one + 0x100));
      EXPECT_EQ(p->wk.accel_x, -0x100);
      EXPECT_EQ(p->anim_no, 32u);
      for (int32_t n = 1; n <= 8; n++) {
        play(p);
        EXPECT_EQ(p->wk.rtn[1], n < 8 ? mode_normal : 3);
      }
      EXPECT_TRUE(p->wk.rtn[0] == 0 && p->wk.rtn[1] == 3 && p->wk.rtn[2] == 1);
    } else {
      int32_t n = 0;
      while (p->wk.rtn[1] == mode_normal && n < 100) {
        play(p);
        n++;
      }
      EXPECT_TRUE(p->wk.rtn[0] == 0 && p->wk.rtn[1] == 3 && p->wk.rtn[2] == 2);  // pl_land_set's landing
      EXPECT_EQ(calls_of("pl_land_sd"), 1);
      EXPECT_EQ(calls_of("ef_gr_set(0,0)"), 1);
    }
  }
  CASE(nullptr, 0);
}

// ---- 0x26's specials ----

alignas(16) HITCK_WORK gate_shells[2];

void stance_26() {
  // The set-up of the hold: its time, the window of super 7 and the two shells.
  for (uint8_t s = 0; s < 3; s++) {
    CASE("stance set-up", s);
    PLW* p = move(0x26, 6, s, 1, "0x26 stance");
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(p->step_timer, 1);
    EXPECT_EQ(p->wk.timer0, 128 + 32 * s);
    EXPECT_EQ(p->super_freeze, 0);
    EXPECT_EQ(count_calls("pshl26_set", 2) + count_calls("pshl26_set", 3), 2);
    EXPECT_EQ(count_calls2("pls26_set", 4, 0), s == 2 ? 1 : 0);
    EXPECT_EQ(calls_of("super_time_set"), 1);
  }
  CASE(nullptr, 0);

  // The gate: a shell at +960 or +964 whose byte +334 is set stops the move's steps.
  struct gate {
    int32_t a, b;  // -1 none, else the shell's byte +334
    bool steps;
  } gates[] = {{-1, -1, true}, {0, 0, true}, {1, -1, false}, {-1, 1, false}, {0, 5, false}};
  int32_t i = 0;
  for (const gate& g : gates) {
    CASE("gate", i++);
    PLW* p = at_step(0x26, 6, 3, 27, 0, 0, 1, "0x26 gate");
    p->wk.timer0 = 100;
    memset(gate_shells, 0, sizeof gate_shells);
    reinterpret_cast<uint8_t*>(&gate_shells[0])[pl26_shell_hold_byte] = static_cast<uint8_t>(g.a < 0 ? 0 : g.a);
    reinterpret_cast<uint8_t*>(&gate_shells[1])[pl26_shell_hold_byte] = static_cast<uint8_t>(g.b < 0 ? 0 : g.b);
    pl26_field::shell_a::set(p, g.a < 0 ? 0 : port_addr(&gate_shells[0]));
    pl26_field::shell_b::set(p, g.b < 0 ? 0 : port_addr(&gate_shells[1]));
    play(p);
    EXPECT_EQ(p->wk.timer0, g.steps ? 99 : 100);
  }
  CASE(nullptr, 0);

  // Two punches pressed together end the hold at strength 1 and 2, on that frame; never at 0.
  struct press {
    uint8_t s;
    uint16_t pressed;
    bool ends;
  } presses[] = {{0, 0x300, false}, {1, 0x300, true}, {2, 0x500, true}, {2, 0x700, true}, {1, 0x100, false}, {2, 0x30, false}};
  i = 0;
  for (const press& r : presses) {
    CASE("two punches", i++);
    PLW* p = at_step(0x26, 6, 3, 27, 0, 0, 1, "0x26 two punches");
    p->strength = r.s;
    p->wk.timer0 = 100;
    p->lever_face[lever_pressed] = r.pressed;
    play(p);
    EXPECT_EQ(mv_step(p), r.ends ? 6 : 3);
    EXPECT_EQ(count_calls("VorqSnd_pl_vo_Req", 53), r.ends ? 1 : 0);
    if (r.ends) EXPECT_EQ(p->anim_no, r.s == 2 ? 33u : 29u);
  }
  CASE(nullptr, 0);

  // The window of super 7 closes once fewer than 32 frames remain; in the air the hold ends on
  // the fall.
  CASE("window", 0);
  PLW* p = at_step(0x26, 6, 3, 35, 0, 0, 1, "0x26 window");
  p->step_timer = 1;
  p->wk.timer0 = 33;
  play(p);
  EXPECT_EQ(p->step_timer, 1);
  EXPECT_EQ(p->wk.timer1, 2048);
  play(p);
  EXPECT_EQ(p->step_timer, 0);
  p->airborne = 1;
  p->wk.y = 30 * one;
  p->wk.timer0 = 1;
  play(p);
  EXPECT_EQ(mv_step(p), 4);
  EXPECT_EQ(p->anim_no, 37u);
  EXPECT_TRUE(back(p));
  EXPECT_EQ(p->airborne, 0);
  CASE(nullptr, 0);
}

void dives_26() {
  // Super 8 at level 2 dives five times from the saved point: voice 31 on the first, 32 on the
  // last, the last dive on 52 + s and the landing after it on 49 + s.
  PLW* p = move(0x26, 8, 2, 1, "0x26 dives");
  p->wk.y = 24 * one;
  EXPECT_TRUE(to_step(p, 3));
  int32_t x0 = p->wk.x, y0 = p->wk.y;
  EXPECT_EQ(p->wk.accel_x, x0);
  EXPECT_EQ(p->wk.accel_y, y0);
  EXPECT_EQ(p->wk.speed_x, 8 * one);
  int32_t dives = 0, restarts = 0;
  uint32_t last_anim = 0;
  for (int32_t n = 0; n < 600 && mv_step(p) != 5; n++) {
    int32_t before = mv_step(p);
    play(p);
    if (before == 3 && mv_step(p) == 4) dives++;
    if (before == 4 && mv_step(p) == 3) {
      restarts++;
      EXPECT_EQ(p->wk.x, x0);  // each dive from the start point
      EXPECT_EQ(p->wk.y, y0);
      last_anim = p->anim_no;
    }
  }
  EXPECT_EQ(dives, 5);
  EXPECT_EQ(restarts, 4);
  EXPECT_EQ(last_anim, 54u);
  EXPECT_EQ(p->anim_no, 51u);
  EXPECT_EQ(count_calls2("pls26_set", 5, 0), 4);
  EXPECT_EQ(count_calls2("pls26_set", 9, 59), 4);
  EXPECT_EQ(count_calls("VorqSnd_pl_vo_Req", 31), 1);
  EXPECT_EQ(count_calls("VorqSnd_pl_vo_Req", 32), 1);
  const char* first = strstr(chain_calls, "VorqSnd_pl_vo_Req(31)");
  const char* last = strstr(chain_calls, "VorqSnd_pl_vo_Req(32)");
  EXPECT_TRUE(first && last && first < last);
  EXPECT_EQ(p->scroll_hold, 0);
  EXPECT_TRUE(back(p));
}

void dash_26() {
  // The dash is untouchable (+335 = 127) for 12, 24, 36 frames, an afterimage every eighth.
  struct row {
    uint8_t s;
    int32_t frames, afterimages;
  } rows[] = {{0, 12, 1}, {1, 24, 3}, {2, 36, 4}};
  for (const row& r : rows) {
    CASE("dash", r.s);
    PLW* p = move(0x26, 5, r.s, 0, "0x26 dash");
    int32_t untouchable = 0;
    for (int32_t n = 0; n < 200 && mv_step(p) < 3; n++) {
      play(p);
      if (p->evasion == 127) untouchable++;
    }
    EXPECT_EQ(untouchable, r.frames);
    EXPECT_EQ(count_calls2("pls26_set", 9, 56), r.afterimages);
    EXPECT_EQ(p->roll_mark, 1);
    EXPECT_EQ(p->anim_no, 57u);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // At the screen edge ahead the dash stops at once and nudges the opponent a pixel.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("dash at the edge", facing);
    PLW* p = move(0x26, 5, 2, facing, "0x26 dash at the edge");
    EXPECT_TRUE(to_step(p, 2));
    int16_t ox = pl_opponent(p)->wk.x_int;
    p->edge_pushed = static_cast<uint8_t>(facing + 1);
    play(p);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->evasion, 0);
    EXPECT_EQ(p->roll_mark, 1);
    EXPECT_EQ(pl_opponent(p)->wk.x_int, ox + (facing ? -1 : 1));
  }
  CASE(nullptr, 0);
}

void waits_for_shell_26() {
  // Move 2 ends only once its kind-1 shell has cleared +20; light never hops.
  PLW* p = move(0x26, 2, 0, 1, "0x26 shell wait");
  EXPECT_TRUE(to_step(p, 4));
  EXPECT_EQ(count_calls("pshl26_set", 1), 1);
  EXPECT_EQ(p->airborne, 0);
  EXPECT_TRUE(p->wk.target != 0);
  for (int32_t n = 0; n < 50; n++) play(p);
  EXPECT_EQ(mv_step(p), 4);
  p->wk.target = 0;
  play(p);
  EXPECT_EQ(mv_step(p), 5);
  EXPECT_EQ(p->anim_no, 63u);
  EXPECT_TRUE(back(p));

  // Medium and heavy hop on frame value 3.
  for (uint8_t s = 1; s < 3; s++) {
    CASE("hop", s);
    p = at_step(0x26, 2, 1, 19, 0, 3, 0, "0x26 hop");
    p->strength = s;
    play(p);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(p->airborne, 1);
    EXPECT_EQ(p->wk.speed_x, s == 1 ? -0x18000 : -3 * one);
    EXPECT_EQ(p->wk.speed_y, 4 * one);
  }
  CASE(nullptr, 0);
}

void rising_26() {
  // The rising attack's hits: +28 of them, then the attack stops hitting; each writes +404.
  PLW* p = move(0x26, 1, 0, 1, "0x26 rising");
  EXPECT_TRUE(to_step(p, 2));
  EXPECT_EQ(p->wk.timer0, 2);
  EXPECT_EQ(p->wk.speed_x, 4 * one);
  EXPECT_EQ(p->wk.accel_x, -0x8000);
  EXPECT_EQ(calls_of("pl_jump_sd"), 1);
  p->attack_result = 1;
  play(p);
  EXPECT_EQ(p->wk.timer0, 1);
  EXPECT_EQ(p->hits_spent, 0);
  EXPECT_EQ(pl_step_404(p), 1);
  p->attack_result = 255;
  play(p);
  EXPECT_EQ(p->hits_spent, 1);
  EXPECT_EQ(p->attack_result, 0);
  EXPECT_TRUE(back(p));

  // In the air it keeps +343 and plays no jump sound.
  p = move(0x26, 1, 1, 0, "0x26 rising in the air");
  p->airborne = 1;
  p->wk.y = 80 * one;
  play(p);
  EXPECT_EQ(p->anim_no, 67u);
  EXPECT_TRUE(back(p));
  EXPECT_EQ(calls_of("pl_jump_sd"), 0);
}

// ---- The sweep: every chain of both fighters' tables from step 0 hands back ----

// The sweep's shells find the pool empty: a kind-1 shell of 0x26's move 2 would hold the move
// until it ends, which the shell code decides (the wait is played above).
PLW* set_up_sweep(uint8_t c, uint8_t facing) {
  PLW* p = set_up_2526(c, facing);
  shells_free = 0;
  return p;
}

void sweep() {
  const sweep_chain chains25[] = {
      {"0x25 intro", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"0x25 intro vs 0x1b", routine_intro, mode_intro, 0, 0, 0, 0x1b},
      {"0x25 standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x25 standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x25 crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x25 crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x25 heavy-punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x25 other throw", routine_throw, mode_throw, 0, 1, 0, 0},
  };
  const sweep_chain chains26[] = {
      {"0x26 intro", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"0x26 intro vs 0x0b", routine_intro, mode_intro, 0, 0, 0, 0x0b},
      {"0x26 standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x26 standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x26 crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x26 crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x26 heavy-punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x26 other throw", routine_throw, mode_throw, 0, 1, 0, 0},
      {"0x26 air throw", routine_throw, mode_throw, 0, 0, 1, 0},
  };
  const sweep_fighter a = {0x25, pl25_atck, pl25_special, pl25_nage, pl25_appear, 12, is_super25, set_up_sweep};
  const sweep_fighter b = {0x26, pl26_atck, pl26_special, pl26_nage, pl26_appear, 11, is_super26, set_up_sweep};
  EXPECT_EQ(sweep_character(a, chains25, 8), 12 * (8 + 12));
  EXPECT_EQ(sweep_character(b, chains26, 9), 12 * (9 + 11));
}

}  // namespace

SCENARIO(character_moves_2526) {
  if (port_test::scenario_usage("usage: character_moves_2526 FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (!load_image(port_test::scenario_argv[0])) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  normals();
  jump_cancels();
  throws();
  intros_and_wins();
  shells_25();
  grab_super_25();
  taunt_25();
  chain_26();
  dive_26();
  stance_26();
  dives_26();
  dash_26();
  waits_for_shell_26();
  rising_26();
  sweep();
  unbind_2526();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x25 and 0x26");
}
