// Characters 0x1c and 0x1d's move chains played frame by frame on the synthetic character
// "moves1c1d" (tests/module/player/characters/moves1c1d.json): the animations of moves1617 (the
// generic one of 2-call frames with the markers 1, 0, 2, 0, 3, 0, 0x80, 4, 0x81, 5, 6, 7, the
// frame values 2, 1, 1 on its frames 4, 6 and 10, then a hold frame) with 32 normals, and two
// more in group 1: 1/17 (a frame value, then marker 1 for 200 frames: the rising attacks rise
// only on marked frames) and 1/18 (0x1d's backstep and leap of super 8: two frame values, markers
// 1 and 2, then marker 3 for 120 frames of flight). The tables of game data are the test's rows.
// Usage: character_moves_1c1d FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/grapple.h"
#include "game/chars/pl0a.h"
#include "game/chars/pl1c.h"
#include "game/chars/pl1d.h"
#include "game/player/command_entry.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4, routine_intro = 7;
constexpr uint8_t mode_normal = 5, mode_special = 7, mode_super = 8, mode_throw = 3, mode_win = 2, mode_intro = 1;

// ---- Recorders of the units' own callees ----

int32_t hosei_calls;   // counted, not logged: the grabs call it every frame
int32_t speech_frames;  // pl_speech's answer

PLW* rec_ok_catch(PLW* p) {
  note("ok_catch");
  return pl_opponent(p);
}
void rec_catch_sd(PLW*, int32_t) { note("pl_catch_sd"); }
void rec_hosei0(PLW*) { hosei_calls++; }
void rec_cm_voice(PLW*, int32_t id) { note("VorqSnd_cm_vo_Req", 1, &id); }
HITCK_WORK* rec_shell1c(PLW* p, int32_t kind) {
  note("pshl1c_00_set", 1, &kind);
  p->registered_work = shell_answer;
  return nullptr;
}
void rec_shell1d(PLW* p, int32_t kind) {
  note("pshl1d_set", 1, &kind);
  p->registered_work = shell_answer;
}
void rec_object1d(PLW*, int32_t type) { note("pls1d_set", 1, &type); }
void rec_spark(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_phit_spe_set", 2, a);
}
void rec_special_set(PLW* p) {
  note("pl_special_set");
  pl_routine_set(p, 0, mode_special, 0);
}
int32_t rec_speech_frames(PLW*, int32_t line) {
  note("pl_speech", 1, &line);
  return speech_frames;
}

PLW* set_up_1c1d(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(throw_call::pl_catch_sd, rec_catch_sd);
  bind(throw_call::catch_hosei0, rec_hosei0);
  bind(grab_call::VorqSnd_cm_vo_Req, rec_cm_voice);
  bind(pl1c_call::pshl1c_00_set, rec_shell1c);
  bind(pl1d_call::pshl1d_set, rec_shell1d);
  bind(pl1d_call::pls1d_set, rec_object1d);
  bind(pl0a_call::ef_phit_spe_set, rec_spark);
  bind(entry_call::pl_special_set, rec_special_set);
  bind(move_call::pl_speech, rec_speech_frames);
  hosei_calls = 0;
  speech_frames = 0;
  sys_work()->intro_hold = 0;
  sys_work()->slow_cycles = 0;
  sys_work()->finish_kind = 0;
  return p;
}

void unbind_1c1d() {
  using port_test::unbind;
  unbind(throw_call::ok_catch);
  unbind(throw_call::pl_catch_sd);
  unbind(throw_call::catch_hosei0);
  unbind(grab_call::VorqSnd_cm_vo_Req);
  unbind(pl1c_call::pshl1c_00_set);
  unbind(pl1d_call::pshl1d_set);
  unbind(pl1d_call::pls1d_set);
  unbind(pl0a_call::ef_phit_spe_set);
  unbind(entry_call::pl_special_set);
  unbind_recorders();
}

constexpr fighter_dispatch f1c = {pl1c_atck, pl1c_special, pl1c_nage, pl1c_appear, pl1c_win};
constexpr fighter_dispatch f1d = {pl1d_atck, pl1d_special, pl1d_nage, pl1d_appear, pl1d_win};

const fighter_dispatch& fighter_of(const PLW* p) { return p->wk.char_id == 0x1c ? f1c : f1d; }
const char* play(PLW* p) { return frame(p, dispatcher_of(fighter_of(p), p)); }
bool to_step(PLW* p, int32_t step) {
  for (int32_t n = 0; n < 600 && mv_step(p) != step; n++) play(p);
  return mv_step(p) == step;
}
bool back(PLW* p) { return play_to_hand_back(fighter_of(p), p); }

bool is_super1c(uint16_t m) { return m >= 7 && m <= 9; }
bool is_super1d(uint16_t m) { return m >= 7 && m <= 9; }

PLW* move(uint8_t c, uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up_1c1d(c, facing);
  p->special_no = number;
  p->strength = strength;
  bool super = c == 0x1c ? is_super1c(number) : is_super1d(number);
  start(p, routine_play, super ? mode_super : mode_special);
  return p;
}

int32_t count_calls(const char* name, int32_t arg) {
  char text[40];
  snprintf(text, sizeof text, "%s(%d)", name, arg);
  return calls_of(text);
}

bool load_image(const char* fixtures) {
  if (player_test::load_character(fixtures, "moves1c1d.bin", image, sizeof image) == 0) return false;
  // The rising attacks of 0x1c (moves 4, 5 and 10) rise on marked frames only.
  const uint32_t rising[] = {33, 34, 35, 42, 92};
  for (uint32_t n : rising) alias(2, n, 1, 17);
  alias(2, 45, 1, 18);  // 0x1d's super 8 (0x1c's taunt plays it to its end as well)
  return true;
}

const int32_t sequences[3][3] = {{62, 63, 61}, {62, 63, 61}, {64, 61, 0}};

void table_rows() {
  for (int32_t i = 0; i < 16; i++) {
    win_chr_tbl__57_0038F8E0[i] = static_cast<uint8_t>(i);
    win_chr_tbl__57_0038FAE0[i] = static_cast<uint8_t>(i);
  }
  for (int32_t s = 0; s < 4; s++) {
    pl1c_sp82_tbl[2 * s] = 0x20000 + 0x8000 * s;      // the finish's forward magnitude
    pl1c_sp82_tbl[2 * s + 1] = 0x60000 + 0x8000 * s;  // its y speed
    pl1d_sp72_spy[2 * s] = 0x70000 + 0x8000 * s;
    pl1d_sp72_spy[2 * s + 1] = -0x6000;
  }
  for (int32_t s = 0; s < 3; s++) {
    anon_751[2 * s] = 0x30000 + 0x8000 * s;
    anon_751[2 * s + 1] = 0;
    for (int32_t i = 0; i < 10; i++) dancing_tbl_003CF870[10 * s + i] = i < 3 ? sequences[s][i] : 0;
  }
}

// ---- The normals' thresholds: the far version from the threshold up ----

void normals() {
  struct row {
    uint8_t c, crouch, kick, s;
    int16_t distance;
    uint16_t lever;
    int32_t index;
    uint8_t step;  // after the first frame's advance
  } rows[] = {
      {0x1c, 0, 1, 0, 43, 0, 6, 1},    {0x1c, 0, 1, 0, 44, 0, 7, 1},   {0x1c, 0, 0, 2, 57, 0, 4, 1},
      {0x1c, 0, 0, 2, 58, 0, 5, 1},    {0x1c, 0, 1, 1, 48, 0, 9, 1},   {0x1c, 0, 1, 1, 0, 4, 30, 2},
      {0x1c, 0, 1, 1, 200, 4, 30, 2},  {0x1c, 0, 1, 2, 52, 4, 11, 1},  {0x1c, 1, 1, 2, 0, 4, 17, 1},
      {0x1d, 0, 1, 2, 47, 0, 10, 1},   {0x1d, 0, 1, 2, 48, 0, 11, 1},  {0x1d, 0, 0, 2, 57, 0, 4, 1},
      {0x1d, 0, 0, 2, 58, 0, 5, 1},    {0x1d, 0, 1, 0, 48, 0, 7, 1},   {0x1d, 0, 1, 1, 51, 0, 8, 1},
      {0x1d, 1, 1, 2, 0, 4, 30, 2},    {0x1d, 1, 1, 2, 0, 0, 17, 1},   {0x1d, 1, 1, 1, 0, 4, 16, 1},
      {0x1d, 1, 0, 2, 99, 0, 14, 1},
  };
  for (const row& r : rows) {
    CASE("normal", r.c * 100000 + r.crouch * 10000 + r.kick * 1000 + r.s * 100 + r.distance);
    trace_case = "normal";
    PLW* p = set_up_1c1d(r.c, 1);
    p->strength = r.s;
    p->attack_stance = r.crouch;
    p->attack_kind = r.kick;
    p->distance = r.distance;
    p->input_copy = r.lever;
    start(p, routine_play, mode_normal);
    play(p);
    EXPECT_EQ(count_calls("pl_atck_nml", r.index), 1);
    EXPECT_EQ(mv_step(p), r.step);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- 0x1d's slide: 12 frames of motion from 0xC0000, then it ends crouched ----

void slide() {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("0x1d slide", facing);
    trace_case = "0x1d slide";
    PLW* p = set_up_1c1d(0x1d, facing);
    p->strength = 2;
    p->attack_stance = 1;
    p->attack_kind = 1;
    p->input_copy = pl_lever_forward;
    start(p, routine_play, mode_normal);
    EXPECT_TRUE(to_step(p, 4));
    EXPECT_EQ(p->wk.speed_x, facing != 0 ? 0xC0000 : -0xC0000);
    EXPECT_EQ(calls_of(facing != 0 ? "ef_smoke_dash_set(1)" : "ef_smoke_dash_set(0)"), 1);
    int32_t x0 = p->wk.x, moving = 0;
    while (mv_step(p) == 4 && moving < 40) {
      play(p);
      moving++;
    }
    EXPECT_EQ(moving, 12);
    EXPECT_EQ(p->wk.speed_x, 0);
    int32_t travelled = (p->wk.x - x0) / 0x10000;
    EXPECT_EQ(facing != 0 ? travelled : -travelled, 78);  // 12 + 11 + ... + 1 pixels
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pl_to_sit"), 1);
    EXPECT_EQ(p->wk.rtn[2], 2);  // crouching
  }
  CASE(nullptr, 0);
}

// ---- 0x1c's dash grab (move 3) ----

void dash_grab() {
  // The dash without contact ends on the 20th, 32nd or 44th call of step 1, at once at the edge
  // ahead; a guard hops back, anything else slides to a stop in 20 frames.
  struct row {
    uint8_t s, facing, edge;
    int8_t contact;
    int32_t calls;
  } rows[] = {{0, 1, 0, 0, 20}, {1, 0, 0, 0, 32}, {2, 1, 0, 0, 44}, {2, 1, 2, 0, 1},
              {1, 0, 1, 0, 1},  {0, 1, 1, 0, 20}, {1, 1, 0, -1, 1}};
  for (const row& r : rows) {
    CASE("0x1c dash", r.s * 1000 + r.facing * 100 + r.edge * 10 + (r.contact != 0));
    PLW* p = move(0x1c, 3, r.s, r.facing, "0x1c dash");
    play(p);
    EXPECT_EQ(p->char_work[0], 12 * r.s + 20);
    EXPECT_EQ(p->wk.speed_x, r.facing != 0 ? 0x60000 : -0x60000);
    p->edge_pushed = r.edge;
    p->attack_result = static_cast<uint8_t>(r.contact);
    int32_t calls = 0;
    while (mv_step(p) == 1 && calls < 100) {
      play(p);
      calls++;
    }
    EXPECT_EQ(calls, r.calls);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(calls_of(r.facing != 0 ? "ef_smoke_dash_set(1)" : "ef_smoke_dash_set(0)"), 2);
    if (r.contact < 0) {
      EXPECT_EQ(p->anim_no, r.s + 27u);
      EXPECT_EQ(p->airborne, 1);
      EXPECT_EQ(p->wk.speed_x, r.facing != 0 ? -0x22222 : 0x22222);
    } else {
      EXPECT_EQ(p->anim_no, r.s + 30u);
      EXPECT_EQ(p->wk.accel_x, p->wk.speed_x / -20);
    }
    p->attack_result = 0;
    p->edge_pushed = 0;
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
  // At the edge ahead the slide stops at once on 2/96.
  {
    CASE("0x1c dash stopped at the edge", 0);
    PLW* p = move(0x1c, 3, 0, 0, "0x1c dash stopped at the edge");
    EXPECT_TRUE(to_step(p, 2));
    p->edge_pushed = 1;
    play(p);
    EXPECT_EQ(mv_step(p), 5);
    EXPECT_EQ(p->anim_no, 96u);
    p->edge_pushed = 0;
    EXPECT_TRUE(back(p));
  }
  // The grab lasts s + 2 markers; each frame value but 2 deals catch_dm_calc(s + 85), every one
  // shows the spark; the release's spark and catch_out 88 follow.
  struct grab_row {
    uint8_t s;
    int32_t damage, sparks;
  } grabs[] = {{0, 0, 1}, {1, 0, 2}, {2, 1, 3}};
  for (const grab_row& g : grabs) {
    CASE("0x1c dash grab", g.s);
    PLW* p = move(0x1c, 3, g.s, 1, "0x1c dash grab");
    play(p);
    p->attack_result = 1;
    play(p);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->wk.timer0, g.s + 2);
    EXPECT_EQ(p->anim_no, g.s + 21u);
    EXPECT_EQ(calls_of("ok_catch"), 1);
    EXPECT_EQ(calls_of("ef_phit_spe_set(-50,60)"), 1);
    EXPECT_TRUE(to_step(p, 4));
    EXPECT_EQ(p->anim_no, g.s + 24u);
    EXPECT_TRUE(to_step(p, 5));
    EXPECT_EQ(count_calls("catch_dm_calc", g.s + 85), g.damage);
    EXPECT_EQ(calls_of("ef_phit_spe_set(-31,78)"), g.sparks);
    EXPECT_EQ(calls_of("catch_out(88)"), 1);
    EXPECT_TRUE(hosei_calls > 0);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- 0x1c's super 9: the dash, the lift and the finish ----

void juggle() {
  struct row {
    uint8_t s;
    int32_t marks;
    uint8_t finish_step;
    uint32_t finish_anim;
  } rows[] = {{0, 3, 5, 75}, {1, 5, 5, 76}, {2, 7, 8, 74}};
  for (const row& r : rows) {
    CASE("0x1c juggle", r.s);
    PLW* p = move(0x1c, 9, r.s, 1, "0x1c juggle");
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(p->wk.timer0, 30);
    EXPECT_EQ(p->wk.speed_x, 0x80000);
    p->attack_result = 1;
    EXPECT_TRUE(to_step(p, 4));
    EXPECT_EQ(calls_of("catch_out(81)"), 1);
    EXPECT_EQ(p->round_flag, 1);
    EXPECT_EQ(pl_opponent(p)->airborne, 0);
    EXPECT_EQ(p->wk.timer0, r.marks);
    int32_t marks = 0, y = p->wk.y;
    bool steady = true;
    while (mv_step(p) == 4 && marks < 20) {
      int16_t before = p->wk.timer0;
      y = p->wk.y;
      steady = steady && p->wk.speed_y == 0x1800 && p->wk.accel_y == 0;
      play(p);
      if (p->wk.timer0 != before) marks++;
    }
    EXPECT_TRUE(steady);
    EXPECT_EQ(marks, r.marks);
    EXPECT_EQ(mv_step(p), r.finish_step);
    EXPECT_EQ(p->anim_no, r.finish_anim);
    if (r.s == 2) {
      EXPECT_EQ(p->wk.speed_x, -0x18000);
      EXPECT_EQ(p->wk.speed_y, 0x6C000);
    } else {
      EXPECT_EQ(p->wk.y - y, 0x1800 + 0x200000);  // the frame's rise and the 32 pixels raised
      EXPECT_EQ(p->wk.speed_y, 0x7B6DB);
    }
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
  // A missed dash slows by 0xAAAA a frame past 0 until its animation ends.
  {
    CASE("0x1c juggle missed", 0);
    PLW* p = move(0x1c, 9, 0, 1, "0x1c juggle missed");
    EXPECT_TRUE(to_step(p, 7));
    EXPECT_EQ(p->wk.accel_x, -0xAAAA);
    EXPECT_EQ(p->anim_no, 71u);
    int32_t lowest = p->wk.speed_x;
    while (p->wk.rtn[1] == mode_super && lowest > -0x1000000) {
      play(p);
      if (p->wk.speed_x < lowest) lowest = p->wk.speed_x;
    }
    EXPECT_TRUE(lowest < 0);
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
  }
  // A guard sends the player back in a jump, that frame not animated.
  {
    CASE("0x1c juggle guarded", 0);
    PLW* p = move(0x1c, 9, 1, 0, "0x1c juggle guarded");
    EXPECT_TRUE(to_step(p, 3));
    while (mv_marker(p) != 0) play(p);
    p->attack_result = 0xFF;
    play(p);
    EXPECT_EQ(mv_step(p), 6);
    EXPECT_EQ(p->anim_no, 66u);
    EXPECT_EQ(p->wk.speed_x, 0x38000);
    EXPECT_EQ(p->wk.frame, first_frame(2, 66));
    p->attack_result = 0;
    EXPECT_TRUE(back(p));
  }
}

// ---- 0x1c's move 4 and its follow-up into move 5 ----

void follow_up() {
  struct row {
    uint8_t s, cpu, request;
    bool chained;
  } rows[] = {{2, 0, 1, true}, {2, 1, 1, false}, {2, 0, 0, false}};
  for (const row& r : rows) {
    CASE("0x1c move 4 follow-up", r.s * 100 + r.cpu * 10 + r.request);
    PLW* p = move(0x1c, 4, r.s, 1, "0x1c move 4 follow-up");
    p->cpu = r.cpu;
    p->char_work[1] = r.request;
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(calls_of("pl_special_set"), 0);
    play(p);
    EXPECT_EQ(calls_of("pl_special_set"), r.chained ? 1 : 0);
    if (r.chained) {
      EXPECT_EQ(p->special_no, 5);
      EXPECT_EQ(p->strength, 2);
      EXPECT_EQ(p->attacking, 1);
      EXPECT_EQ(mv_step(p), 0);
      play(p);
      EXPECT_EQ(p->anim_no, 42u);  // move 5's leap
      EXPECT_TRUE(back(p));
    } else {
      EXPECT_EQ(p->special_no, 4);
      EXPECT_TRUE(back(p));
    }
  }
  CASE(nullptr, 0);
}

// ---- 0x1c's intro and win: the speech's length, and a speech of none ----

void intro_and_win_1c() {
  // Against 0x13 the leap and the speech; a speech of no length ends step 3 on its first call.
  for (int32_t frames = 0; frames < 6; frames += 5) {
    CASE("0x1c intro vs 0x13", frames);
    trace_case = "0x1c intro vs 0x13";
    PLW* p = set_up_1c1d(0x1c, 1);
    speech_frames = frames;
    pl_opponent(p)->wk.char_id = 0x13;
    start(p, routine_intro, mode_intro);
    play(p);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(p->anim_no, 81u);
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(calls_of("pl_speech(1)"), 1);
    int32_t calls = 0;
    while (mv_step(p) == 3 && calls < 50) {
      play(p);
      calls++;
    }
    EXPECT_EQ(calls, frames == 0 ? 1 : frames);
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->intro_state, 0);
  }
  CASE(nullptr, 0);
  // The intro by opponent: 0x21 waits 140 frames on 0/47, then 0/83; the side SYSTEM_WORK +273
  // names skips only against the others.
  struct intro_row {
    uint8_t opponent, on_side;
    int32_t step;  // -1 skipped
    uint32_t anim;
  } intros[] = {{0x21, 1, 5, 47}, {0x0b, 1, 1, 80}, {0x13, 1, 2, 81}, {0x05, 1, -1, 0}};
  for (const intro_row& r : intros) {
    CASE("0x1c intro", r.opponent);
    trace_case = "0x1c intro";
    PLW* p = set_up_1c1d(0x1c, 1);
    pl_opponent(p)->wk.char_id = r.opponent;
    if (r.on_side) sys_work()->winner = static_cast<int8_t>(p->side_no);
    start(p, routine_intro, mode_intro);
    play(p);
    if (r.step < 0) {
      EXPECT_EQ(calls_of("pl_to_normal"), 1);
      continue;
    }
    EXPECT_EQ(mv_step(p), r.step);
    EXPECT_EQ(p->anim_no, r.anim);
    if (r.opponent == 0x21) {
      int32_t calls = 0;
      while (mv_step(p) == 5 && calls < 300) {
        play(p);
        calls++;
      }
      EXPECT_EQ(calls, 140);
      EXPECT_EQ(p->anim_no, 83u);
    }
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
  // The win: the speech on the pose's marker holds the pose its length; none goes on at once; a
  // pose without a marker reaches the score wait at its end; SYSTEM_WORK +283 = 1 plays 0/46.
  struct win_row {
    uint8_t pose, finish;
    int32_t frames;
    bool marked;
    uint32_t anim;
  } wins[] = {{2, 0, 0, true, 46}, {3, 0, 7, true, 47}, {0, 0, 0, false, 44}, {4, 1, 0, true, 46}};
  int32_t generic_44 = *anim_cell(0, 44);
  for (const win_row& r : wins) {
    CASE("0x1c win", r.pose * 100 + r.frames);
    trace_case = "0x1c win";
    if (!r.marked) alias(0, 44, 1, 11);
    PLW* p = set_up_1c1d(0x1c, 0);
    speech_frames = r.frames;
    sys_work()->finish_kind = r.finish;
    p->win_random = r.pose;
    start(p, routine_win, mode_win);
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(p->anim_no, r.anim);
    EXPECT_EQ(p->step_timer, 1200);
    int32_t calls = 0;
    while (mv_step(p) != 5 && calls < 200) {
      play(p);
      calls++;
    }
    EXPECT_EQ(mv_step(p), 5);
    EXPECT_EQ(calls_of("pl_speech(1)"), r.marked ? 1 : 0);
    if (r.marked) EXPECT_EQ(calls, 1 + (r.frames == 0 ? 1 : r.frames));
    play(p);
    EXPECT_EQ(calls_of("score_wait_wait"), 1);
    *anim_cell(0, 44) = generic_44;
  }
  CASE(nullptr, 0);
}

// ---- 0x1d's win: held 96 or 70 frames from the frame value ----

void win_1d() {
  struct row {
    uint8_t pose, value;
    int32_t hold;
    bool object;
  } rows[] = {{0, 0, 96, false}, {1, 1, 70, true}, {2, 3, 96, true}, {5, 4, 70, false}};
  for (const row& r : rows) {
    CASE("0x1d win", r.pose * 10 + r.value);
    trace_case = "0x1d win";
    win_chr_tbl__57_0038FAE0[r.pose] = r.value;
    PLW* p = set_up_1c1d(0x1d, 1);
    p->win_random = r.pose;
    start(p, routine_win, mode_win);
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(p->anim_no, 44u + r.value);
    EXPECT_EQ(calls_of("pls1d_set(0)"), r.object ? 1 : 0);
    EXPECT_TRUE(to_step(p, 4));
    EXPECT_EQ(p->step_timer, r.hold);
    int32_t held = 0;
    while (calls_of("score_wait_wait") == 0 && held < 200) {
      play(p);
      held++;
    }
    EXPECT_EQ(held, r.hold + 1);
    play(p);
    EXPECT_EQ(calls_of("score_wait_wait"), 2);
    win_chr_tbl__57_0038FAE0[r.pose] = r.pose;
  }
  CASE(nullptr, 0);
}

// ---- 0x1d's super 8: the grab sequence from its row ----

// Plays super 8 to its grab and on; the animations started in step 5 and the leap's.
struct sequence_run {
  uint32_t anims[12];
  int32_t count;
  int32_t holes;
};
sequence_run play_sequence(PLW* p) {
  sequence_run run = {};
  EXPECT_TRUE(to_step(p, 4));
  p->attack_result = 1;
  play(p);
  EXPECT_EQ(mv_step(p), 5);
  EXPECT_EQ(calls_of("catch_out(108)"), 1);
  EXPECT_EQ(p->airborne, 0);
  uint32_t last = p->anim_no;
  for (int32_t f = 0; f < 600 && mv_step(p) == 5; f++) {
    const char* hole = play(p);
    if (hole != nullptr) {
      EXPECT_STREQ(hole, "dancing_tbl_003CF870: a row without its end");
      run.holes++;
    }
    if (p->anim_no != last && run.count < 12) run.anims[run.count++] = p->anim_no;
    last = p->anim_no;
  }
  return run;
}

void sequence_1d() {
  {
    CASE("0x1d sequence", 1);
    PLW* p = move(0x1d, 8, 1, 1, "0x1d sequence");
    sequence_run run = play_sequence(p);
    EXPECT_EQ(run.count, 3);
    EXPECT_EQ(run.anims[0], 62u);
    EXPECT_EQ(run.anims[1], 63u);
    EXPECT_EQ(run.anims[2], 73u);  // the leap, 2/(s + 72)
    EXPECT_EQ(run.holes, 0);
    EXPECT_EQ(mv_step(p), 6);
    EXPECT_EQ(p->wk.speed_y, 0x48000);
    EXPECT_EQ(p->wk.speed_x, 0x38000);
    EXPECT_EQ(p->wk.accel_x, -0x240);
    EXPECT_EQ(p->wk.timer0, 3);
    EXPECT_TRUE(back(p));
  }
  {
    CASE("0x1d sequence without its end", 0);
    for (int32_t i = 0; i < 10; i++) dancing_tbl_003CF870[i] = 62 + (i & 1);
    dancing_tbl_003CF870[10] = 99;  // the next row is never read
    PLW* p = move(0x1d, 8, 0, 0, "0x1d sequence without its end");
    sequence_run run = play_sequence(p);
    EXPECT_EQ(run.count, 11);
    EXPECT_EQ(run.anims[9], 63u);
    EXPECT_EQ(run.anims[10], 61u);  // the leap at s = 0
    EXPECT_EQ(run.holes, 1);
    EXPECT_EQ(p->wk.speed_x, -0x38000);
    EXPECT_TRUE(back(p));
    table_rows();
  }
  CASE(nullptr, 0);
}

// ---- 0x1d's move 6: the dive's rebound ----

void rebound_1d() {
  struct row {
    int8_t contact;
    bool hangs;
    int32_t back_speed;
  } rows[] = {{1, true, 0x32000}, {-1, false, 0x12000}};
  for (const row& r : rows) {
    CASE("0x1d rebound", r.contact);
    PLW* p = move(0x1d, 6, 0, 1, "0x1d rebound");
    EXPECT_TRUE(to_step(p, 3));
    p->attack_result = static_cast<uint8_t>(r.contact);
    play(p);
    EXPECT_EQ(mv_step(p), 5);
    EXPECT_EQ(p->wk.speed_x, 0);
    p->wk.frame_b3 = 0;
    int32_t y = p->wk.y;
    play(p);
    if (r.hangs) {
      EXPECT_EQ(mv_step(p), 5);
      EXPECT_EQ(p->wk.y, y);
      EXPECT_TRUE(to_step(p, 6));
    }
    EXPECT_EQ(mv_step(p), 6);
    EXPECT_EQ(p->wk.speed_x, -r.back_speed);
    EXPECT_EQ(p->anim_no, 33u);
    p->attack_result = 0;
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- The sweep: every chain of both fighters' tables from step 0 hands back ----

void sweep() {
  const sweep_chain chains1c[] = {
      {"0x1c intro", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"0x1c intro vs 0x21", routine_intro, mode_intro, 0, 0, 0, 0x21},
      {"0x1c intro vs 0x13", routine_intro, mode_intro, 0, 0, 0, 0x13},
      {"0x1c intro vs 0x0b", routine_intro, mode_intro, 0, 0, 0, 0x0b},
      {"0x1c standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x1c standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x1c crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x1c crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x1c punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x1c kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
      {"0x1c air throw", routine_throw, mode_throw, 0, 0, 1, 0},
  };
  const sweep_chain chains1d[] = {
      {"0x1d intro", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"0x1d intro vs 0x22", routine_intro, mode_intro, 0, 0, 0, 0x22},
      {"0x1d intro vs 0x09", routine_intro, mode_intro, 0, 0, 0, 0x09},
      {"0x1d standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x1d standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x1d crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x1d crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x1d punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x1d kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
      {"0x1d air throw", routine_throw, mode_throw, 0, 0, 1, 0},
  };
  const sweep_fighter a = {0x1c, pl1c_atck, pl1c_special, pl1c_nage, pl1c_appear, 11, is_super1c, set_up_1c1d};
  const sweep_fighter b = {0x1d, pl1d_atck, pl1d_special, pl1d_nage, pl1d_appear, 12, is_super1d, set_up_1c1d};
  EXPECT_EQ(sweep_character(a, chains1c, 11), 12 * (11 + 11));
  EXPECT_EQ(sweep_character(b, chains1d, 10), 12 * (10 + 12));
}

}  // namespace

SCENARIO(character_moves_1c1d) {
  if (port_test::scenario_usage("usage: character_moves_1c1d FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (!load_image(port_test::scenario_argv[0])) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  table_rows();
  normals();
  slide();
  dash_grab();
  juggle();
  follow_up();
  intro_and_win_1c();
  win_1d();
  sequence_1d();
  rebound_1d();
  sweep();
  unbind_1c1d();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x1c and 0x1d");
}
