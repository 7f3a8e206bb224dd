// Characters 0x12 and 0x13's move chains played frame by frame on the synthetic character
// "moves1213" (tests/module/player/characters/moves1213.json): every animation the generic one
// (2-call frames with the markers 1, 0, 2, 0, 3, 0, 0x80, 4, 0x81, 5, 6, 7, then a hold frame;
// frame value 2 on the fourth frame, 1 on the sixth and tenth) but those a case points at the
// building blocks the fixture describes as 2/1-2/5 and the test moves to animations neither
// fighter plays: 2/71 a flash marker 2 and three later markers 1, 3, 5; 2/72 a frame whose feet
// are below the floor; 2/97 the frame value 1, then marker 1 two frames later; 2/98 no marker
// at all; 2/99 the markers 1, 3, 4, 2 (2/1-2/5 then play the generic animation). The tables of
// game data are the test's rows.
// Usage: character_moves_1213 FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/grapple.h"
#include "game/chars/pl12.h"
#include "game/chars/pl13.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4, routine_intro = 7;
constexpr uint8_t mode_normal = 5, mode_special = 7, mode_super = 8, mode_throw = 3, mode_win = 2,
                  mode_intro = 1;
constexpr uint32_t anim_shells = 71, anim_below = 72, anim_window = 97, anim_plain = 98, anim_lift = 99;

// ---- Recorders of the units' own callees ----

int32_t bomb_dx[8];
int32_t bombs_set;

void rec_pls12(PLW*, int32_t kind) { note("pls12_set", 1, &kind); }
int32_t rec_pshl12(PLW*, int32_t kind) {
  note("pshl12_00_set", 1, &kind);
  return 0;
}
int32_t rec_pshl13(PLW*, int32_t kind) {
  note("pshl13_00_set", 1, &kind);
  return 0;
}
void rec_bomb(WORK*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_bomb_set", 2, a);
  if (bombs_set < 8) bomb_dx[bombs_set++] = dx;
}
PLW* rec_ok_catch(PLW* p) {
  note("ok_catch");
  return pl_opponent(p);
}
void rec_hosei0(PLW*) {}
void rec_cm_voice(PLW*, int32_t id) { note("VorqSnd_cm_vo_Req", 1, &id); }
// The jump leaves the special, as the jump routine's start does.
int32_t rec_jump_set(PLW* p) {
  note("pl_jump_set");
  pl_routine_set(p, 0, 3, 0);
  return 0;
}
void rec_score_wait_animating(PLW* p) {
  note("score_wait_wait");
  pl_char_move(p);
}

PLW* set_up_1213(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(pl12_call::pls12_set, rec_pls12);
  bind(pl12_call::pshl12_00_set, rec_pshl12);
  bind(pl12_call::ef_bomb_set, rec_bomb);
  bind(pl13_call::pshl13_00_set, rec_pshl13);
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(throw_call::catch_hosei0, rec_hosei0);
  bind(grab_call::VorqSnd_cm_vo_Req, rec_cm_voice);
  bind(play_call::pl_jump_set, rec_jump_set);
  bind(move_call::score_wait_wait, rec_score_wait_animating);
  bombs_set = 0;
  sys_work()->intro_hold = 0;
  sys_work()->slow_cycles = 0;
  p->edge_pushed = 0;
  return p;
}

void unbind_1213() {
  using port_test::unbind;
  unbind(pl12_call::pls12_set);
  unbind(pl12_call::pshl12_00_set);
  unbind(pl12_call::ef_bomb_set);
  unbind(pl13_call::pshl13_00_set);
  unbind(throw_call::ok_catch);
  unbind(throw_call::catch_hosei0);
  unbind(grab_call::VorqSnd_cm_vo_Req);
  unbind(play_call::pl_jump_set);
  unbind_recorders();
}

bool super_12(uint16_t m) { return m == 5 || m == 6; }
bool super_13(uint16_t m) { return m == 0 || m == 7 || m == 8; }

constexpr fighter_dispatch dispatch_12 = {pl12_atck, pl12_special, pl12_nage, pl12_appear, pl12_win};
constexpr fighter_dispatch dispatch_13 = {pl13_atck, pl13_special, pl13_nage, pl13_appear, pl13_win};
const fighter_dispatch& dispatch_of(const PLW* p) { return p->wk.char_id == 0x12 ? dispatch_12 : dispatch_13; }

const char* play(PLW* p) { return frame(p, dispatcher_of(dispatch_of(p), p)); }
bool to_step(PLW* p, int32_t step) { return play_to_step(dispatch_of(p), p, step); }
bool back(PLW* p) { return play_to_hand_back(dispatch_of(p), p); }

PLW* move(uint8_t c, uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up_1213(c, facing);
  p->special_no = number;
  p->strength = strength;
  bool super = c == 0x12 ? super_12(number) : super_13(number);
  start(p, routine_play, super ? mode_super : mode_special);
  return p;
}

// A contact that grabs and one that does not (0xFE a parried flight, 255 a guard); none or a hit.
constexpr uint8_t grab_contacts[] = {1, 0xFE, 255};
constexpr uint8_t hit_or_not[] = {0, 1};

int32_t fix(int32_t v) { return v * 0x10000; }
int32_t along(uint8_t facing, int32_t v) { return facing != 0 ? v : -v; }

// Whether a frame left the animation where it was.
struct anim_mark {
  uint32_t frame;
  uint8_t timer;
};
anim_mark mark_of(const PLW* p) { return {p->wk.frame, p->wk.frame_timer}; }
bool same_mark(const anim_mark& a, const PLW* p) { return a.frame == p->wk.frame && a.timer == p->wk.frame_timer; }

bool load_image(const char* fixtures) {
  if (player_test::load_character(fixtures, "moves1213.bin", image, sizeof image) == 0) return false;
  const uint32_t blocks[] = {anim_shells, anim_below, anim_window, anim_plain, anim_lift};
  for (uint32_t k = 0; k < 5; k++) {
    alias(2, blocks[k], 2, k + 1);
    alias(2, k + 1, 2, 0);
  }
  return true;
}

void table_rows() {
  for (int32_t i = 0; i < 16; i++) {
    win_chr_tbl__57_0038E5C0[i] = static_cast<uint8_t>(i + 2);
    win_chr_tbl__57_0038E730[i] = static_cast<uint8_t>(i + 5);
  }
  for (int32_t s = 0; s < 3; s++) {
    pl13_sp73_sp[2 * s] = 0x30000 + s * 0x8000;  // y speed
    pl13_sp73_sp[2 * s + 1] = -0x4000;           // y acceleration
    pl13_sp73_tbl[s] = static_cast<int16_t>(20 + 4 * s);
  }
}

// ---- Normals: the distance limits, the lever and the close heavy punch's own step ----

void normals() {
  struct row {
    uint8_t c, stance, kick, strength, forward;
    int16_t distance;
    int32_t normal, step;
  } rows[] = {
      {0x12, 0, 0, 0, 0, 31, 0, 1},   {0x12, 0, 0, 0, 0, 32, 1, 1},   {0x12, 0, 0, 1, 0, 45, 2, 1},
      {0x12, 0, 0, 1, 1, 46, 3, 1},   {0x12, 0, 0, 2, 0, 57, 4, 2},   {0x12, 0, 0, 2, 0, 58, 5, 1},
      {0x12, 0, 1, 0, 0, 47, 6, 1},   {0x12, 0, 1, 1, 0, 48, 9, 1},   {0x12, 0, 1, 2, 0, 51, 10, 1},
      {0x12, 0, 1, 2, 0, 52, 11, 1},  {0x12, 1, 0, 1, 0, 90, 13, 1},  {0x12, 1, 0, 2, 0, 0, 14, 1},
      {0x12, 1, 0, 2, 1, 0, 30, 2},   {0x12, 1, 1, 2, 1, 0, 17, 1},   {0x13, 0, 0, 0, 0, 31, 0, 1},
      {0x13, 0, 0, 1, 0, 43, 2, 1},   {0x13, 0, 0, 1, 0, 44, 3, 1},   {0x13, 0, 0, 1, 1, 10, 30, 1},
      {0x13, 0, 0, 2, 1, 57, 4, 1},   {0x13, 0, 0, 2, 0, 58, 5, 1},   {0x13, 0, 1, 1, 0, 55, 8, 1},
      {0x13, 0, 1, 1, 0, 56, 9, 1},   {0x13, 1, 0, 2, 0, 0, 14, 1},   {0x13, 1, 1, 0, 0, 0, 15, 1},
  };
  for (const row& r : rows) {
    CASE("normal", r.c * 100000 + r.stance * 10000 + r.kick * 1000 + r.strength * 100 + r.distance);
    trace_case = "normal";
    PLW* p = set_up_1213(r.c, 1);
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
    if (r.normal == 30 && r.stance != 0) EXPECT_EQ(p->crouching, 0);  // it plays standing
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// The close heavy punch chains into normal 30 for a human's heavy punch alone on contact with
// the lever down-forward; from then on the crouching table plays it, standing.
void target_combo() {
  struct row {
    uint8_t contact, cpu;
    uint16_t presses, lever;
    bool chains;
  } rows[] = {
      {1, 0, 0x400, 0x6, true},  {1, 0, 0x400, 0x16, true}, {1, 0, 0x600, 0x6, false},
      {1, 0, 0x400, 0x2, false}, {1, 0, 0x400, 0x4, false}, {1, 1, 0x400, 0x6, false},
      {0, 0, 0x400, 0x6, false}, {255, 0, 0x400, 0x6, true},
  };
  for (const row& r : rows) {
    CASE("target combo", r.contact * 100000 + r.cpu * 10000 + r.presses + r.lever);
    trace_case = "0x12 target combo";
    PLW* p = set_up_1213(0x12, 1);
    p->strength = 2;
    p->distance = 57;
    start(p, routine_play, mode_normal);
    play(p);
    EXPECT_EQ(mv_step(p), 2);
    p->attack_result = r.contact;
    p->cpu = r.cpu;
    p->stored_presses = r.presses;
    p->lever_face[lever_current] = r.lever;
    play(p);
    EXPECT_EQ(frame_called("pl_atck_nml(30)"), r.chains);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(p->attack_stance, r.chains ? 1 : 0);
    EXPECT_EQ(p->attack_kind, 0);
    if (r.chains) {
      EXPECT_EQ(p->strength, 2);
      EXPECT_EQ(p->crouching, 0);
      EXPECT_EQ(p->anim_no, 30u);
      play(p);  // the crouching table's step 2
      EXPECT_EQ(p->crouching, 0);
      EXPECT_FALSE(frame_called("pl_atck_nml(30)"));
    }
    p->cpu = 0;
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- 0x12's shell super and dashing super ----

void shell_super() {
  for (uint8_t s = 0; s < 3; s++) {
    CASE("shell super", s);
    PLW* p = move(0x12, 5, s, 1, "0x12 shell super");
    alias(2, 21 + s, 2, anim_shells);
    p->char_work[0] = 9;  // the count starts again with the move
    EXPECT_TRUE(back(p));
    char kind[24];
    snprintf(kind, sizeof kind, "pshl12_00_set(%d)", s);
    EXPECT_EQ(calls_of(kind), 3);
    EXPECT_EQ(calls_of("pshl12_00_set(6)") + calls_of("pshl12_00_set(7)"), 0);
    EXPECT_EQ(bombs_set, 3);
    EXPECT_EQ(bomb_dx[0], -80);
    EXPECT_EQ(bomb_dx[1], -16);
    EXPECT_EQ(bomb_dx[2], -80);
    EXPECT_EQ(calls_of("cam_shake_set(1)"), 3);
    EXPECT_EQ(p->char_work[0], 3);  // kept after the move
    EXPECT_EQ(calls_of("pl_spcom_ef(0,112)"), 1);
    EXPECT_EQ(calls_of("super_time_set"), 1);
    EXPECT_EQ(calls_of("combo_calc"), 1);
    EXPECT_EQ(p->super_freeze, 0);
    alias(2, 21 + s, 2, 0);
  }
  CASE(nullptr, 0);
}

void dash_super() {
  // The take-off's y speed by level, the same whichever way the player faces.
  const int32_t rise[3] = {0x5000, 0x8000, 0xA000};
  for (uint8_t s = 0; s < 3; s++) {
    CASE("dash super rise", s);
    PLW* p = move(0x12, 6, s, 0, "0x12 dash super");
    play(p);
    EXPECT_EQ(p->wk.speed_y, rise[s]);
    EXPECT_EQ(p->wk.speed_x, -0xC0000);
    EXPECT_EQ(p->anim_no, 24u + s);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // A contact lands the player into the hit sequence; when the contact pose's feet are below
  // the floor the floor test of that frame moves on at once.
  struct row {
    uint8_t s, facing;
    bool feet_below;
    int32_t step;
    uint32_t anim;
  } rows[] = {{0, 1, true, 7, 30}, {1, 0, false, 6, 28}, {2, 1, true, 7, 32}};
  for (const row& r : rows) {
    CASE("dash super contact", r.s);
    PLW* p = move(0x12, 6, r.s, r.facing, "0x12 dash super contact");
    if (r.feet_below) alias(2, 27 + r.s, 2, anim_below);
    EXPECT_TRUE(to_step(p, 4));
    play(p);
    EXPECT_EQ(p->airborne, 1);
    p->attack_result = 1;
    play(p);
    EXPECT_EQ(mv_step(p), r.step);
    EXPECT_EQ(p->anim_no, r.anim);
    EXPECT_TRUE(frame_called("cam_shake_set(2)"));
    EXPECT_EQ(p->airborne, 0);
    EXPECT_EQ(p->attack_result, 0);
    EXPECT_EQ(p->wk.y_int, 0);
    EXPECT_EQ(p->wk.speed_x, along(r.facing, 0x20000));
    EXPECT_EQ(p->wk.accel_x, along(r.facing, -0x1000));
    EXPECT_TRUE(back(p));
    if (!r.feet_below) EXPECT_EQ(p->char_work[1], 1);  // the slide's stop on marker 2
    alias(2, 27 + r.s, 2, 0);
  }
  CASE(nullptr, 0);

  // Without a contact the dash lands into its recovery.
  PLW* p = move(0x12, 6, 1, 1, "0x12 dash super miss");
  EXPECT_TRUE(to_step(p, 5));
  EXPECT_EQ(p->anim_no, 31u);
  EXPECT_EQ(p->attacking, 0);
  EXPECT_EQ(calls_of("pls12_set(5)"), 1);
  EXPECT_EQ(calls_of("pl_land_sd") + calls_of("ef_gr_set(0,0)"), 0);  // no landing sound or dust
  EXPECT_TRUE(back(p));
}

// The leap re-arms its hit once, when the rise slows below 0x5A000.
void leap() {
  PLW* p = move(0x12, 7, 0, 1, "0x12 leap");
  EXPECT_TRUE(to_step(p, 2));
  p->attack_result = 1;
  EXPECT_TRUE(to_step(p, 3));
  EXPECT_EQ(p->attack_result, 0);
  EXPECT_TRUE(p->wk.speed_y < 0x5A000);
  p->attack_result = 1;
  EXPECT_TRUE(to_step(p, 5));
  EXPECT_EQ(p->attack_result, 1);
  EXPECT_EQ(p->anim_no, 42u);
  EXPECT_TRUE(back(p));
}

// ---- 0x12's intros and win pose ----

void intros_12() {
  struct row {
    uint8_t opponent;
    bool skipped_side;
    uint32_t first_anim;
    const char* objects;  // the attached objects of the chain, in order
  } rows[] = {
      {0x01, false, 81, "pls12_set(2);pls12_set(1);"}, {0x01, true, 81, "pls12_set(2);pls12_set(1);"},
      {0x16, true, 80, ""}, {0x17, false, 82, ""}, {0x29, true, 85, ""}, {0x05, false, 36, ""},
  };
  for (const row& r : rows) {
    CASE("0x12 intro", r.opponent * 10 + r.skipped_side);
    trace_case = "0x12 intro";
    PLW* p = set_up_1213(0x12, 1);
    PLW* o = pl_opponent(p);
    o->wk.char_id = r.opponent;
    if (r.skipped_side) sys_work()->winner = static_cast<int8_t>(p->side_no);
    start(p, routine_intro, mode_intro);
    play(p);
    EXPECT_EQ(p->anim_no, r.first_anim);
    EXPECT_EQ(mv_step(p), 1);
    bool saw_84 = false;
    for (int32_t n = 0; n < 200 && p->wk.rtn[0] == routine_intro; n++) {
      if (r.opponent == 0x17 && mv_step(p) == 2 && n == 40) o->wk.frame_b3 = 2;  // it has come
      play(p);
      saw_84 = saw_84 || p->anim_no == 84;
    }
    EXPECT_EQ(p->wk.rtn[0], 0);
    EXPECT_EQ(p->wk.rtn[1], 0);
    EXPECT_EQ(p->wk.phase, 1);
    EXPECT_EQ(p->intro_state, 0);
    EXPECT_EQ(p->anim_no, 0u);
    EXPECT_EQ(calls_of("pl_to_normal"), 0);
    EXPECT_EQ(r.opponent == 0x17, saw_84);
    char objects[64] = "";
    for (const char* s = chain_calls; (s = strstr(s, "pls12_set(")) != nullptr; s++) {
      size_t used = strlen(objects);
      snprintf(objects + used, sizeof objects - used, "%.13s", s);
    }
    EXPECT_STREQ(objects, r.objects);
  }
  CASE(nullptr, 0);

  // Another opponent: the side SYSTEM_WORK +273 names starts at once.
  PLW* p = set_up_1213(0x12, 1);
  pl_opponent(p)->wk.char_id = 0x05;
  sys_work()->winner = static_cast<int8_t>(p->side_no);
  start(p, routine_intro, mode_intro);
  play(p);
  EXPECT_EQ(calls_of("pl_to_normal"), 1);
  EXPECT_EQ(p->wk.rtn[0], 0);

  // While SYSTEM_WORK +322 holds, the intro step does nothing, not even animate.
  p = set_up_1213(0x12, 1);
  pl_opponent(p)->wk.char_id = 0x05;
  start(p, routine_intro, mode_intro);
  play(p);
  sys_work()->intro_hold = 1;
  anim_mark m = mark_of(p);
  for (int32_t n = 0; n < 40; n++) play(p);
  EXPECT_TRUE(same_mark(m, p));
  EXPECT_EQ(p->wk.rtn[0], routine_intro);
  sys_work()->intro_hold = 0;
  EXPECT_TRUE(back(p));
}

// The intro against 0x17 waits for the opponent's marker 2 at most 600 frames counted while
// SYSTEM_WORK +322 is 0, then goes on and reports the wait once.
void intro_17_wait() {
  PLW* p = set_up_1213(0x12, 0);
  trace_case = "0x12 intro against 0x17, no marker";
  pl_opponent(p)->wk.char_id = 0x17;
  start(p, routine_intro, mode_intro);
  EXPECT_TRUE(to_step(p, 2));
  EXPECT_EQ(p->anim_no, 83u);
  int32_t frames = 0, holes = 0;
  const char* last_hole = nullptr;
  while (mv_step(p) == 2 && frames < 1000) {
    sys_work()->intro_hold = frames >= 100 && frames < 110 ? 1 : 0;
    const char* h = play(p);
    if (h) {
      holes++;
      last_hole = h;
    }
    frames++;
  }
  sys_work()->intro_hold = 0;
  EXPECT_EQ(frames, 610);
  EXPECT_EQ(holes, 1);
  EXPECT_STREQ(last_hole, "intro wait 0x12 against 0x17");
  EXPECT_EQ(p->anim_no, 84u);
  EXPECT_TRUE(back(p));
}

void win_poses() {
  struct row {
    uint8_t c, opponent, choice;
    uint32_t anim;
  } rows[] = {{0x12, 0x05, 0, 46}, {0x12, 0x05, 3, 49}, {0x12, 0x29, 3, 86}, {0x12, 0x29, 5, 86},
              {0x13, 0x29, 0, 49}, {0x13, 0x05, 4, 53}};
  for (const row& r : rows) {
    CASE("win", r.c * 1000 + r.opponent * 10 + r.choice);
    trace_case = "win";
    PLW* p = set_up_1213(r.c, 0);
    p->win_random = r.choice;
    pl_opponent(p)->wk.char_id = r.opponent;
    p->opponent_side = 1;
    start(p, routine_win, mode_win);
    for (int32_t n = 0; n < 3; n++) play(p);
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->anim_no, r.anim);
    for (int32_t n = 0; n < 40; n++) play(p);
    EXPECT_EQ(calls_of("score_wait_wait"), 40);
    EXPECT_EQ(calls_of("pls12_set(0)"), r.c == 0x12 ? 1 : 0);  // on the pose's marker 5
  }
  CASE(nullptr, 0);
}

// ---- 0x13's intro against 0x00 ----

void intro_13_vs00() {
  trace_case = "0x13 intro against 0x00";
  PLW* p = set_up_1213(0x13, 1);
  EXPECT_EQ(pl_side(p), 0u);
  pl_opponent(p)->wk.char_id = 0x00;
  pl_init_pos_tbl[0] = fix(-70) + 0x8000;
  pl_init_pos_tbl[1] = fix(2);
  pl_init_pos_tbl[2] = fix(5);
  start(p, routine_intro, mode_intro);
  play(p);
  EXPECT_EQ(p->wk.x_int, -18);
  EXPECT_EQ(p->step_timer, 10);
  EXPECT_EQ(mv_step(p), 1);
  int32_t calls = 0;
  for (int32_t n = 0; n < 40 && mv_step(p) == 1; n++) {
    sys_work()->intro_hold = n % 3 == 0 ? 1 : 0;
    play(p);
    if (sys_work()->intro_hold == 0) calls++;
  }
  sys_work()->intro_hold = 0;
  EXPECT_EQ(calls, 12);
  EXPECT_EQ(p->anim_no, 16u);
  EXPECT_TRUE(to_step(p, 3));
  EXPECT_EQ(p->airborne, 1);
  EXPECT_EQ(p->anim_no, 20u);
  EXPECT_EQ(p->wk.speed_x, -0x20000);  // back, against the facing
  EXPECT_EQ(calls_of("pl_jump_sd"), 1);
  EXPECT_TRUE(to_step(p, 4));
  EXPECT_EQ(p->wk.x, fix(-70) + 0x8000);
  EXPECT_EQ(p->wk.y, fix(2));
  EXPECT_EQ(p->wk.z, fix(5));
  EXPECT_EQ(p->airborne, 0);
  EXPECT_EQ(p->anim_no, 17u);
  EXPECT_EQ(calls_of("pl_land_sd"), 1);
  EXPECT_EQ(calls_of("ef_gr_set(0,0)"), 1);
  EXPECT_TRUE(back(p));
  EXPECT_EQ(p->intro_state, 0);
  EXPECT_EQ(p->anim_no, 0u);

  // Side 1 starts 18 to the right; against 0x1C the plain intro never skips.
  p = set_up_1213(0x13, 0);
  PLW* o = pl_opponent(p);
  p->wk.char_id = 0x00;
  start(o, routine_intro, mode_intro);
  frame(o, pl13_appear);
  EXPECT_EQ(pl_side(o), 1u);
  EXPECT_EQ(o->wk.x_int, 18);
  p->wk.char_id = 0x13;
  o->wk.char_id = 0x1C;
  sys_work()->winner = static_cast<int8_t>(p->side_no);
  start(p, routine_intro, mode_intro);
  play(p);
  EXPECT_EQ(p->anim_no, 80u);
  EXPECT_EQ(calls_of("pl_to_normal"), 0);
  o->wk.char_id = 0x05;
  start(p, routine_intro, mode_intro);
  play(p);
  EXPECT_EQ(calls_of("pl_to_normal"), 1);
}

// ---- 0x13's grabs ----

void grab_strike() {
  for (uint8_t contact : grab_contacts) {
    CASE("grab strike", contact);
    PLW* p = move(0x13, 2, 1, 1, "0x13 grab strike");
    PLW* o = pl_opponent(p);
    alias(2, 18, 2, anim_lift);
    play(p);
    EXPECT_EQ(p->attack_result, 0);
    o->airborne = 1;
    o->crouching = 1;
    o->caught_or_out = 1;
    o->wk.y_int = 10;
    p->attack_result = contact;
    play(p);
    if (contact == 1) {
      EXPECT_EQ(mv_step(p), 3);
      EXPECT_EQ(p->anim_no, 18u);
      EXPECT_EQ(calls_of("ok_catch"), 1);
      EXPECT_EQ(o->airborne + o->crouching + o->caught_or_out, 0);
      EXPECT_EQ(p->cc_jump_check, 1);
      EXPECT_TRUE(to_step(p, 5));
      EXPECT_EQ(calls_of("catch_out(21)"), 1);
      EXPECT_EQ(o->wk.y_int, 16);  // two lifts of 3 before the marker 2
      EXPECT_EQ(p->cc_jump_check, 0);
    } else {
      EXPECT_EQ(mv_step(p), 1);
      EXPECT_TRUE(to_step(p, 2));
      EXPECT_EQ(p->anim_no, 15u);
      EXPECT_EQ(calls_of("ok_catch") + calls_of("catch_out(21)"), 0);
    }
    EXPECT_TRUE(back(p));
    alias(2, 18, 2, 0);
  }
  CASE(nullptr, 0);
}

void flying_grab() {
  // A contact 1 holds the opponent and releases it with hit record 50; a parried flight (0xFE)
  // puts the opponent on the floor, holds no one and releases nothing; a guarded one flies on.
  for (uint8_t contact : grab_contacts) {
    CASE("flying grab", contact);
    PLW* p = move(0x13, 7, 0, 1, "0x13 flying grab");
    PLW* o = pl_opponent(p);
    EXPECT_TRUE(to_step(p, 4));
    EXPECT_EQ(p->anim_no, 54u);
    EXPECT_EQ(p->wk.speed_x, 0x80000);
    EXPECT_EQ(p->wk.speed_y, 0x30000);
    EXPECT_EQ(p->wk.timer0, 20);
    o->airborne = 1;
    o->crouching = 1;
    o->caught_or_out = 1;
    o->wk.y_int = 30;
    play(p);
    p->attack_result = contact;
    play(p);
    if (contact == 255) {  // a guarded flight flies on
      EXPECT_EQ(mv_step(p), 4);
      EXPECT_EQ(o->caught_or_out, 1);
      EXPECT_TRUE(back(p));
      EXPECT_EQ(calls_of("ok_catch") + calls_of("catch_out(50)"), 0);
      continue;
    }
    EXPECT_EQ(mv_step(p), 5);
    EXPECT_EQ(p->anim_no, 57u);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_EQ(p->wk.y_int, 0);
    EXPECT_EQ(o->airborne + o->crouching + o->caught_or_out, 0);
    EXPECT_EQ(o->wk.y_int, contact == 0xFE ? 0 : 30);
    EXPECT_EQ(calls_of("ok_catch"), contact == 1 ? 1 : 0);
    EXPECT_TRUE(to_step(p, 6));
    EXPECT_EQ(calls_of("catch_out(50)"), contact == 1 ? 1 : 0);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // The flight lasts its strength's time unless the edge ahead ends it.
  struct row {
    uint8_t s, facing, edge;
    int32_t frames;
  } rows[] = {{0, 1, 0, 20}, {2, 0, 0, 28}, {1, 1, 2, 1}, {1, 0, 1, 1}, {1, 1, 1, 24}};
  for (const row& r : rows) {
    CASE("flying grab flight", r.s * 100 + r.facing * 10 + r.edge);
    PLW* p = move(0x13, 7, r.s, r.facing, "0x13 flying grab flight");
    EXPECT_TRUE(to_step(p, 4));
    p->edge_pushed = r.edge;
    int32_t frames = 0;
    while (mv_step(p) == 4 && frames < 100) {
      play(p);
      frames++;
    }
    EXPECT_EQ(frames, r.frames);
    EXPECT_EQ(mv_step(p), 13);
    EXPECT_EQ(p->anim_no, 92u);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_EQ(p->wk.y_int, 0);
    EXPECT_TRUE(frame_called("VorqSnd_cm_vo_Req(54)"));
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // A strength past the game's rows reads none.
  PLW* p = move(0x13, 7, 4, 1, "0x13 flying grab, strength 4");
  EXPECT_TRUE(to_step(p, 3));
  p->wk.speed_x = 55;
  p->wk.speed_y = 77;
  p->wk.timer0 = 99;
  const char* hole = nullptr;
  for (int32_t n = 0; n < 100 && mv_step(p) == 3; n++) {
    const char* h = play(p);
    if (h && !hole) hole = h;
  }
  EXPECT_STREQ(hole, "several holes");  // pl13_sp73_sp[4] and pl13_sp73_tbl[4] in one frame
  EXPECT_EQ(p->wk.speed_x, 55);
  EXPECT_EQ(p->wk.speed_y, 77);
  EXPECT_EQ(p->wk.timer0, 99);
}

// ---- 0x13's dashing strike and third-level super ----

void dashing_strike() {
  // The frame value 1 clears the contact and the jump request; on marker 1 after it a contact
  // with the high jump requested cancels into a jump.
  struct row {
    uint8_t contact, jump;
    bool cancels;
  } rows[] = {{1, 1, true}, {255, 1, true}, {0, 1, false}, {1, 0, false}, {1, 255, false}};
  for (const row& r : rows) {
    CASE("dashing strike", r.contact * 1000 + r.jump);
    PLW* p = move(0x13, 9, 0, 1, "0x13 dashing strike");
    PLW* o = pl_opponent(p);
    alias(2, 78, 2, anim_window);
    alias(2, 81, 2, anim_window);
    EXPECT_TRUE(to_step(p, 6));
    p->jump_kind = 1;
    p->attack_result = 1;
    play(p);  // the frame value 1
    EXPECT_EQ(p->jump_kind, 0);
    EXPECT_EQ(p->attack_result, 0);
    p->attack_result = r.contact;
    p->jump_kind = r.jump;
    o->air_reactions = 4;
    for (int32_t n = 0; n < 4 && p->wk.rtn[1] == mode_special; n++) play(p);
    EXPECT_EQ(calls_of("pl_jump_set"), r.cancels ? 1 : 0);
    EXPECT_EQ(o->air_reactions, r.cancels ? 0 : 4);
    EXPECT_EQ(p->airborne, r.cancels ? 1 : 0);
    if (!r.cancels) EXPECT_TRUE(back(p));
    alias(2, 78, 2, 0);
    alias(2, 81, 2, 0);
  }
  CASE(nullptr, 0);

  // The dash moves 2.5 on each marked frame; the end chooses the follow-through by the contact.
  for (uint8_t contact : hit_or_not) {
    CASE("dashing strike dash", contact);
    PLW* p = move(0x13, 9, 1, 0, "0x13 dashing strike dash");
    play(p);
    int32_t x = p->wk.x;
    p->attack_result = contact;
    EXPECT_TRUE(to_step(p, 6));
    EXPECT_EQ(p->anim_no, contact == 1 ? 82u : 79u);
    // The first marked frame was shown by step 0 and counts once, the eight others twice.
    EXPECT_EQ(p->wk.x, x - 17 * 0x28000);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

void third_level_super() {
  for (uint8_t contact : hit_or_not) {
    CASE("third-level super", contact);
    PLW* p = move(0x13, 8, 0, 1, "0x13 third-level super");
    play(p);
    EXPECT_EQ(p->strength, 2);
    EXPECT_TRUE(to_step(p, 3));
    p->attack_result = contact;
    int16_t x = p->wk.x_int;
    bool step_4 = false;
    for (int32_t n = 0; n < 100 && p->wk.rtn[1] == mode_super && !step_4; n++) {
      play(p);
      step_4 = mv_step(p) == 4;
    }
    EXPECT_EQ(step_4, contact == 1);
    if (contact == 1) {
      EXPECT_EQ(p->anim_no, 74u);
      EXPECT_EQ(p->wk.x_int, x);
      EXPECT_TRUE(back(p));
    } else {
      EXPECT_EQ(p->wk.x_int, x + 16);
    }
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
  }
  CASE(nullptr, 0);
}

// ---- 0x13's projectiles ----

void projectiles_13() {
  // In the air: the shell of kind 1, then 8 frames hanging still before the fall.
  PLW* p = move(0x13, 1, 0, 1, "0x13 air projectile");
  p->airborne = 1;
  p->wk.y_int = 60;
  p->wk.speed_x = 0x10000;
  p->wk.speed_y = 0;
  p->wk.accel_y = -0x6000;
  play(p);
  EXPECT_EQ(mv_step(p), 4);
  EXPECT_EQ(p->anim_no, 7u);
  EXPECT_TRUE(to_step(p, 5));
  EXPECT_EQ(calls_of("pshl13_00_set(1)"), 1);
  EXPECT_EQ(p->wk.accel_x, 0);
  int32_t x = p->wk.x, y = p->wk.y;
  for (int32_t n = 0; n < 8; n++) play(p);
  EXPECT_EQ(p->wk.x, x);
  EXPECT_EQ(p->wk.y, y);
  play(p);  // the fall starts: the speeds of before, then the acceleration
  EXPECT_EQ(p->wk.x, x + 0x10000);
  play(p);
  EXPECT_TRUE(p->wk.y < y);
  EXPECT_TRUE(to_step(p, 6));
  EXPECT_EQ(p->anim_no, 10u);
  EXPECT_EQ(p->airborne, 0);
  EXPECT_TRUE(back(p));

  // On the ground kind 0; the super's kind 2 after the 50-frame freeze with its voices.
  p = move(0x13, 1, 2, 1, "0x13 projectile");
  EXPECT_TRUE(back(p));
  EXPECT_EQ(calls_of("pshl13_00_set(0)"), 1);
  EXPECT_EQ(calls_of("super_add(4)"), 1);
  p = move(0x13, 0, 1, 1, "0x13 super projectile");
  memset(p->char_work, 0xAA, 4);
  play(p);
  EXPECT_EQ(p->char_work[0] | p->char_work[1] | p->char_work[2] | p->char_work[3], 0);
  EXPECT_TRUE(to_step(p, 2));
  EXPECT_EQ(p->super_freeze, 1);
  int32_t frames = 0;
  while (mv_step(p) == 2 && frames < 100) {
    play(p);
    frames++;
  }
  EXPECT_EQ(frames, 50);
  EXPECT_EQ(p->super_freeze, 0);
  EXPECT_EQ(p->anim_no, 2u);
  EXPECT_TRUE(frame_called("VorqSnd_pl_vo_Req(30)") && frame_called("VorqSnd_pl_vo_Req(41)"));
  EXPECT_TRUE(frame_called("shl_super_time_set"));
  EXPECT_TRUE(back(p));
  EXPECT_EQ(calls_of("pshl13_00_set(2)"), 9);  // one per nonzero marker: the generic animation has nine
}

// ---- The sweep: every chain of both fighters' tables from step 0 hands back ----

// The intro against 0x17 finds the opponent's marker 2 at once.
PLW* sweep_set_up(uint8_t c, uint8_t facing) {
  PLW* p = set_up_1213(c, facing);
  pl_opponent(p)->wk.frame_b3 = 2;
  return p;
}

void sweep() {
  const sweep_chain chains_12[] = {
      {"0x12 intro", 7, 1, 0, 0, 0, 0x05},          {"0x12 intro vs 0x01", 7, 1, 0, 0, 0, 0x01},
      {"0x12 intro vs 0x16", 7, 1, 0, 0, 0, 0x16},  {"0x12 intro vs 0x17", 7, 1, 0, 0, 0, 0x17},
      {"0x12 intro vs 0x29", 7, 1, 0, 0, 0, 0x29},  {"0x12 standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x12 standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x12 crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x12 crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x12 punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x12 kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
      {"0x12 air throw", routine_throw, mode_throw, 0, 2, 1, 0},
  };
  const sweep_fighter f12 = {0x12, pl12_atck, pl12_special, pl12_nage, pl12_appear, 10, super_12, sweep_set_up};
  EXPECT_EQ(sweep_character(f12, chains_12, 12), 12 * (12 + 10));
  const sweep_chain chains_13[] = {
      {"0x13 intro", 7, 1, 0, 0, 0, 0x05},         {"0x13 intro vs 0x00", 7, 1, 0, 0, 0, 0x00},
      {"0x13 intro vs 0x1c", 7, 1, 0, 0, 0, 0x1C}, {"0x13 standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x13 standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x13 crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x13 crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x13 punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x13 kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
  };
  const sweep_fighter f13 = {0x13, pl13_atck, pl13_special, pl13_nage, pl13_appear, 12, super_13, sweep_set_up};
  EXPECT_EQ(sweep_character(f13, chains_13, 9), 12 * (9 + 12));
}

}  // namespace

SCENARIO(character_moves_1213) {
  if (port_test::scenario_usage("usage: character_moves_1213 FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (!load_image(port_test::scenario_argv[0])) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  table_rows();
  normals();
  target_combo();
  shell_super();
  dash_super();
  leap();
  intros_12();
  intro_17_wait();
  win_poses();
  intro_13_vs00();
  grab_strike();
  flying_grab();
  dashing_strike();
  third_level_super();
  projectiles_13();
  sweep();
  unbind_1213();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x12 and 0x13");
}
