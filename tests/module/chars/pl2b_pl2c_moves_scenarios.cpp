// Characters 0x2b and 0x2c's move chains played frame by frame on the synthetic character
// "moves2526" (the generic animation of 2-call frames with the markers 1, 0, 2, 0, 3, 0, 0x80,
// 4, 0x81, 5, 6, 7, the frame values 2, 1, 1 on its frames 3, 5 and 9, then a hold frame, and 40
// normals). The shells and attached objects are recorders (a shell made is a record of the test
// whose y the test moves); the tables of game data are the test's own: slide speeds 1.0 x index
// (0x2b's far kicks and super 5: 2.0 x index), 0x2c's rising attack 0.5 + index, win-pose offset
// i for pose i.
// Usage: character_moves_2b2c FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/grapple.h"
#include "game/chars/pl2b.h"
#include "game/chars/pl2c.h"
#include "game/player/round_end.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4, routine_intro = 7;
constexpr uint8_t mode_normal = 5, mode_special = 7, mode_super = 8, mode_throw = 3, mode_win = 2, mode_intro = 1;
constexpr int32_t one = 0x10000;

// ---- Recorders of the units' own callees ----

int32_t shells_free;  // shells the creator may still make; -1 any number
alignas(16) WORK shell;  // the shell a made shell is
int32_t catch_holds;  // catch_check's answer

void rec_pls2b(PLW*, int32_t kind) { note("pls2b_set", 1, &kind); }
uint32_t rec_pls2c(PLW*, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pls2c_set", 2, a);
  return 0;
}
uint32_t rec_pshl2c(PLW* p, int32_t kind) {
  note("pshl2c_set", 1, &kind);
  if (shells_free == 0) {
    p->registered_work = 0;
    return 0;
  }
  if (shells_free > 0) shells_free--;
  p->live_shells++;
  p->registered_work = port_addr(&shell);
  return p->registered_work;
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
  return catch_holds;
}
void rec_hosei(PLW*) {}
void rec_catch_sd(PLW*, int32_t) { note("pl_catch_sd"); }
void rec_vib(int32_t side, int32_t n) {
  int32_t a[2] = {side, n};
  note("Vib_req", 2, a);
}
void rec_cm_voice(PLW*, int32_t id) { note("VorqSnd_cm_vo_Req", 1, &id); }
void rec_score_wait_set(PLW*) { note("score_wait_set"); }

PLW* set_up_2b2c(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(pl2b_call::pls2b_set, rec_pls2b);
  bind(pl2c_call::pls2c_set, rec_pls2c);
  bind(pl2c_call::pshl2c_set, rec_pshl2c);
  bind(play_call::pl_jump_set, rec_jump_set);
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(throw_call::catch_check, rec_catch_check);
  bind(throw_call::catch_hosei0, rec_hosei);
  bind(throw_call::catch_hosei1, rec_hosei);
  bind(throw_call::pl_catch_sd, rec_catch_sd);
  bind(grab_call::Vib_req, rec_vib);
  bind(grab_call::VorqSnd_cm_vo_Req, rec_cm_voice);
  bind(round_end_call::score_wait_set, rec_score_wait_set);
  shells_free = -1;
  catch_holds = 1;
  memset(&shell, 0, sizeof shell);
  sys_work()->intro_hold = 0;
  sys_work()->slow_cycles = 0;
  set_camera_x(0);
  pl_opponent(p)->wk.timer1 = 1;  // an opponent's intro past its first part
  return p;
}

void unbind_2b2c() {
  using port_test::unbind;
  unbind(pl2b_call::pls2b_set);
  unbind(pl2c_call::pls2c_set);
  unbind(pl2c_call::pshl2c_set);
  unbind(play_call::pl_jump_set);
  unbind(throw_call::ok_catch);
  unbind(throw_call::catch_check);
  unbind(throw_call::catch_hosei0);
  unbind(throw_call::catch_hosei1);
  unbind(throw_call::pl_catch_sd);
  unbind(grab_call::Vib_req);
  unbind(grab_call::VorqSnd_cm_vo_Req);
  unbind(round_end_call::score_wait_set);
  unbind_recorders();
}

constexpr fighter_dispatch f2b = {pl2b_atck, pl2b_special, pl2b_nage, pl2b_appear, pl2b_win};
constexpr fighter_dispatch f2c = {pl2c_atck, pl2c_special, pl2c_nage, pl2c_appear, pl2c_win};

const fighter_dispatch& fighter_of(const PLW* p) { return p->wk.char_id == 0x2b ? f2b : f2c; }
const char* play(PLW* p) { return frame(p, dispatcher_of(fighter_of(p), p)); }
bool to_step(PLW* p, int32_t step) { return play_to_step(fighter_of(p), p, step); }
bool back(PLW* p) { return play_to_hand_back(fighter_of(p), p); }

bool is_super2b(uint16_t m) { return m == 4 || m == 5; }
bool is_super2c(uint16_t m) { return m == 5 || m == 6 || m == 8 || m == 9; }

PLW* move(uint8_t c, uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up_2b2c(c, facing);
  p->special_no = number;
  p->strength = strength;
  bool super = c == 0x2b ? is_super2b(number) : is_super2c(number);
  start(p, routine_play, super ? mode_super : mode_special);
  return p;
}

// A chain put at step `step` on animation g/`anim` with the given frame bytes.
PLW* at_step(uint8_t c, uint8_t routine, uint8_t mode, uint16_t number, uint8_t step, uint32_t g, uint32_t anim,
             uint8_t marker, uint8_t value, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up_2b2c(c, facing);
  p->special_no = number;
  start(p, routine, mode);
  mv_goto(p, step);
  mv_anim(p, g, anim);
  p->wk.frame_b3 = marker;
  p->wk.frame_b2 = value;
  return p;
}
PLW* special_at(uint8_t c, uint16_t number, uint8_t step, uint32_t anim, uint8_t marker, uint8_t value,
                uint8_t facing, const char* label) {
  bool super = c == 0x2b ? is_super2b(number) : is_super2c(number);
  return at_step(c, routine_play, super ? mode_super : mode_special, number, step, 2, anim, marker, value, facing,
                 label);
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

// A random state whose next Rnd() % `mod` is `want`.
void draw_next(uint32_t mod, uint32_t want) {
  for (uint32_t seed = 1; seed < 256; seed++) {
    Krnd0 = static_cast<uint8_t>(seed);
    Krnd1 = 1;
    if (Rnd() % mod != want) continue;
    Krnd0 = static_cast<uint8_t>(seed);
    Krnd1 = 1;
    return;
  }
  EXPECT_TRUE(false);
}

bool anim_is(const PLW* p, int16_t g, uint32_t n) { return p->anim_group == g && p->anim_no == n; }

bool load_image(const char* fixtures) {
  if (player_test::load_character(fixtures, "moves2526.bin", image, sizeof image) == 0) return false;
  for (int32_t i = 0; i < 4; i++) {
    pl2b_p02_tbl__207[i] = i * one;
    pl2b_k02_tbl__234[i] = 2 * i * one;
    pl2b_k03_tbl__244[i] = 2 * i * one;
    pl2b_sp54_tbl__605[i] = 2 * i * one;
    pl2c_k02_tbl__353[i] = i * one;
    pl2c_sit_k02_tbl__420[i] = i * one;
  }
  for (int32_t i = 0; i < 8; i++) pl2c_sp01_tbl__682[i] = one / 2 + i * one;
  for (int32_t i = 0; i < 16; i++) win_chr_tbl__57_00391690[i] = static_cast<uint8_t>(i);
  return true;
}

// ---- 0x2b's normals: near and far by distance, the custom-combo heavy punches ----

void normals_2b() {
  struct row {
    uint8_t kick, crouch, strength;
    int16_t distance;
    bool custom_combo;
    int32_t number;
    uint8_t step;
  } rows[] = {
      {0, 0, 0, 31, false, 0, 1},  {0, 0, 0, 32, false, 1, 1},   {0, 0, 1, 67, false, 2, 1},
      {0, 0, 1, 68, false, 3, 1},  {0, 0, 2, 71, false, 4, 1},   {0, 0, 2, 71, true, 31, 1},
      {0, 0, 2, 72, false, 5, 2},  {0, 0, 2, 72, true, 30, 2},   {1, 0, 0, 47, false, 6, 1},
      {1, 0, 0, 48, false, 7, 1},  {1, 0, 1, 53, false, 8, 1},   {1, 0, 1, 54, false, 9, 3},
      {1, 0, 2, 51, false, 10, 1}, {1, 0, 2, 52, false, 11, 2},  {1, 0, 2, -5, false, 10, 1},
      {1, 1, 0, 0, false, 15, 1},  {1, 1, 1, 0, false, 16, 1},   {1, 1, 2, 0, false, 17, 2},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("0x2b normal", i++);
    trace_case = "0x2b normal";
    PLW* p = set_up_2b2c(0x2b, 1);
    p->attack_kind = r.kick;
    p->attack_stance = r.crouch;
    p->strength = r.strength;
    p->distance = r.distance;
    p->cc_timer = r.custom_combo ? 40 : 0;
    p->wk.accel_x = 0x1234;
    start(p, routine_play, mode_normal);
    play(p);
    EXPECT_EQ(count_calls("pl_atck_nml", r.number), 1);
    EXPECT_EQ(mv_step(p), r.step);
    if (r.step != 1 && !r.crouch) EXPECT_EQ(p->wk.accel_x, 0);  // the far slides start unaccelerated
    if (r.crouch && r.step == 2) {
      EXPECT_EQ(p->wk.speed_x, 8 * one);  // unmirrored: the slide turns it by the facing
      EXPECT_EQ(p->wk.accel_x, -0x6000);
    }
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// The slides read their table every frame: entry +177, then entry 0 on a frame without a value;
// a value past the table reads no speed.
void slides_2b() {
  struct row {
    uint8_t kick, step;
    const char* table;
    int32_t per_entry;
  } rows[] = {{0, 2, "pl2b_p02_tbl__207", one}, {1, 2, "pl2b_k02_tbl__234", 2 * one},
              {1, 3, "pl2b_k03_tbl__244", 2 * one}};
  int32_t i = 0;
  for (const row& r : rows) {
    for (uint8_t facing = 0; facing < 2; facing++) {
      CASE(r.table, i++);
      PLW* p = at_step(0x2b, routine_play, mode_normal, 0, r.step, 3, 5, 0, 3, facing, r.table);
      p->attack_kind = r.kick;
      int32_t x = p->wk.x;
      play(p);
      int32_t want = facing ? 3 * r.per_entry : -3 * r.per_entry;
      EXPECT_EQ(p->wk.speed_x, want);
      EXPECT_EQ(p->wk.x, x + want);
      EXPECT_EQ(p->wk.frame_b2, 0);
      play(p);
      EXPECT_EQ(p->wk.speed_x, 0);  // no value on this frame: entry 0
      p->wk.frame_b2 = 4;
      p->wk.speed_x = 7;
      char hole[40];
      snprintf(hole, sizeof hole, "%s[4]", r.table);
      const char* h = play(p);
      EXPECT_TRUE(h != nullptr && strcmp(h, hole) == 0);
      EXPECT_EQ(p->wk.speed_x, 7);
      EXPECT_TRUE(back(p));
    }
  }
  CASE(nullptr, 0);

  // The crouching heavy kick slides on marked frames only while its speed is positive.
  struct kick {
    uint8_t marker;
    int32_t speed, moved;
  } kicks[] = {{1, 8 * one, 8 * one}, {0, 8 * one, 0}, {1, 0, 0}, {1, -one, 0}};
  for (const kick& k : kicks) {
    CASE("0x2b crouching slide", k.marker * 100 + k.speed / one);
    PLW* p = at_step(0x2b, routine_play, mode_normal, 0, 2, 3, 17, k.marker, 0, 0, "0x2b crouching slide");
    p->attack_kind = 1;
    p->attack_stance = 1;
    p->wk.speed_x = k.speed;
    p->wk.accel_x = -0x6000;
    int32_t x = p->wk.x;
    play(p);
    EXPECT_EQ(p->wk.x, x - k.moved);  // facing 0: forward is -x
  }
  CASE(nullptr, 0);
}

void throws_2b() {
  // The heavy-punch throw turns the thrower round at its start and back at its end.
  for (uint8_t kind = 0; kind < 2; kind++) {
    CASE("0x2b throw", kind);
    trace_case = "0x2b throw";
    PLW* p = set_up_2b2c(0x2b, 1);
    p->throw_kind = kind;
    start(p, routine_throw, mode_throw);
    play(p);
    EXPECT_EQ(p->wk.facing, kind ? 1 : 0);
    EXPECT_TRUE(anim_is(p, 2, kind ? 2 : 1));
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(count_calls("catch_out", kind ? 32 : 31), 1);
    EXPECT_EQ(count_calls2("ef_phit_set", -32, 32), kind ? 1 : 0);
    EXPECT_EQ(count_calls2("ef_sp_gr_hit_set", 96, 0), kind ? 0 : 1);
    EXPECT_EQ(count_calls2("Vib_req", 0, 3), 1);
  }
  CASE(nullptr, 0);
}

void intros_2b() {
  // An even draw goes straight to step 4 on 81 and hands over at its end.
  PLW* p = set_up_2b2c(0x2b, 1);
  trace_case = "0x2b short intro";
  start(p, routine_intro, mode_intro);
  draw_next(2, 0);
  play(p);
  EXPECT_EQ(mv_step(p), 4);
  EXPECT_TRUE(anim_is(p, 0, 81));
  p->intro_state = 1;
  EXPECT_TRUE(back(p));
  EXPECT_EQ(p->intro_state, 0);
  EXPECT_EQ(calls_of("pl_speech(1)"), 0);

  // An odd one: 36 held while SYSTEM_WORK +322 is set, the speech at its marker, 120 frames,
  // then 82 for at least 12.
  p = set_up_2b2c(0x2b, 1);
  trace_case = "0x2b long intro";
  start(p, routine_intro, mode_intro);
  sys_work()->intro_hold = 1;
  draw_next(2, 1);
  play(p);
  EXPECT_TRUE(anim_is(p, 0, 36));
  play(p);
  EXPECT_EQ(mv_step(p), 1);
  sys_work()->intro_hold = 0;
  EXPECT_TRUE(to_step(p, 3));
  EXPECT_EQ(calls_of("pl_speech(1)"), 1);
  int32_t counted = 0;
  while (mv_step(p) == 3 && counted < 300) {
    play(p);
    counted++;
  }
  EXPECT_EQ(counted, 120);
  EXPECT_TRUE(anim_is(p, 0, 82));
  int32_t in_4 = 0;
  while (p->wk.rtn[0] == routine_intro && in_4 < 300) {
    play(p);
    in_4++;
  }
  EXPECT_TRUE(in_4 >= 12 && in_4 < 300);
  EXPECT_TRUE(p->wk.rtn[0] == 0 && p->wk.rtn[1] == 0);

  // The rival intro against 0x0d, 0x1e, 0x2a and 0x2d; speech 3 for 0x0d and 0x2d.
  struct rival {
    uint8_t opponent;
    bool rival_intro;
    int32_t line;
  } rivals[] = {{0x0d, true, 3}, {0x1e, true, 2}, {0x2a, true, 2}, {0x2d, true, 3}, {0x2c, false, -1}};
  for (const rival& r : rivals) {
    CASE("0x2b rival intro", r.opponent);
    p = set_up_2b2c(0x2b, 1);
    trace_case = "0x2b rival intro";
    pl_opponent(p)->wk.char_id = r.opponent;
    start(p, routine_intro, mode_intro);
    draw_next(2, 1);
    play(p);
    EXPECT_TRUE(anim_is(p, 0, r.rival_intro ? 80 : 36));
    if (!r.rival_intro) continue;
    EXPECT_TRUE(back(p));
    EXPECT_EQ(count_calls("pl_speech", r.line), 1);
    EXPECT_EQ(count_calls("pl_speech", 5 - r.line), 0);
  }
  CASE(nullptr, 0);
}

void wins_2b() {
  // Selectors 0, 2 and 4 face by the camera, speak at the marker and hold 66 frames; 1, 3 and 5
  // wait for the score from step 4's first frame.
  for (uint8_t pose = 0; pose < 6; pose++) {
    CASE("0x2b win", pose);
    trace_case = "0x2b win";
    PLW* p = set_up_2b2c(0x2b, 0);
    p->win_random = pose;
    p->opponent_side = 0;
    p->wk.x = 100 * one;  // right of the camera
    start(p, routine_win, mode_win);
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_TRUE(anim_is(p, 0, 44u + pose));
    bool even = pose % 2 == 0;
    EXPECT_EQ(p->wk.facing, even ? 1 : 0);
    EXPECT_TRUE(to_step(p, 4));
    int32_t n = 0;
    while (calls_of("score_wait_wait") == 0 && n < 400) {
      play(p);
      n++;
    }
    EXPECT_EQ(n, even ? 67 : 1);
    EXPECT_EQ(calls_of("pl_speech(5)"), even ? 1 : 0);
  }
  CASE(nullptr, 0);
}

// ---- 0x2b's specials ----

void rising_2b() {
  // The run-up forward while the marker is set (a marker 2 makes the trail once and goes on as
  // 1), the take-off by strength, the fall straight down once the forward speed is spent.
  for (uint8_t s = 0; s < 3; s++) {
    CASE("0x2b rising strike", s);
    PLW* p = move(0x2b, 0, s, 1, "0x2b rising strike");
    play(p);
    static const int32_t run_up[3] = {one / 4, one / 2, one};
    EXPECT_EQ(p->wk.speed_x, run_up[s]);
    EXPECT_TRUE(anim_is(p, 2, 6u + s));
    EXPECT_EQ(count_calls("super_add", 4), 1);
    p->wk.frame_b3 = 2;
    int32_t x = p->wk.x;
    play(p);
    EXPECT_EQ(count_calls("pls2b_set", 2), 1);
    EXPECT_EQ(p->wk.x, x + run_up[s]);
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(count_calls("pls2b_set", 2), 1);
    EXPECT_EQ(p->airborne, 1);
    EXPECT_EQ(p->wk.speed_x, (4 + 2 * s) * one);
    EXPECT_EQ(p->wk.speed_y, (7 + 2 * s) * one);
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_TRUE(p->wk.speed_x < 0);
    int32_t stopped_at = p->wk.x;
    EXPECT_TRUE(to_step(p, 4));
    EXPECT_EQ(p->wk.x, stopped_at);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_TRUE(anim_is(p, 2, 9u + s));
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // The guard-cancel strike has the medium speeds whatever the stored strength.
  for (uint8_t s = 0; s < 3; s += 2) {
    CASE("0x2b guard-cancel strike", s);
    PLW* p = move(0x2b, 7, s, 1, "0x2b guard-cancel strike");
    play(p);
    EXPECT_EQ(p->wk.speed_x, one / 2);
    EXPECT_TRUE(anim_is(p, 2, 31));
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(p->wk.speed_x, 6 * one);
    EXPECT_EQ(p->wk.speed_y, 9 * one);
    EXPECT_TRUE(to_step(p, 4));
    EXPECT_TRUE(anim_is(p, 2, 32));
    EXPECT_EQ(calls_of("super_add(4)"), 0);
  }
  CASE(nullptr, 0);

  // The hop: speeds by strength, the landing burst and animation 15 + s.
  for (uint8_t s = 0; s < 3; s++) {
    CASE("0x2b hop", s);
    PLW* p = move(0x2b, 2, s, 0, "0x2b hop");
    play(p);
    static const int32_t forward[3] = {3 * one, 0x48000, 6 * one};
    EXPECT_EQ(p->wk.speed_x, -forward[s]);
    EXPECT_EQ(p->wk.speed_y, (4 + s) * one);
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(count_calls("pls2b_set", 0), 1);
    EXPECT_TRUE(anim_is(p, 2, 15u + s));
    EXPECT_EQ(calls_of("pl_land_sd"), 1);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

void supers_2b() {
  // Super 4: level + 1 beats, then the leap whose x speed 8.0 falls by 0.5 to exactly 0 in 16
  // frames; then straight down.
  for (uint8_t s = 0; s < 3; s++) {
    CASE("0x2b super 4", s);
    PLW* p = move(0x2b, 4, s, 1, "0x2b super 4");
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(p->super_freeze, 0);
    EXPECT_EQ(p->wk.timer0, s + 1);
    EXPECT_EQ(p->wk.speed_x, one + s * one / 2);
    EXPECT_EQ(calls_of("super_time_set"), 1);
    EXPECT_TRUE(to_step(p, 4));
    EXPECT_EQ(p->wk.timer0, 0);
    EXPECT_TRUE(anim_is(p, 2, 24u + s));
    EXPECT_TRUE(to_step(p, 5));
    EXPECT_EQ(p->wk.speed_x, 8 * one);
    EXPECT_EQ(p->wk.accel_x, -one / 2);
    EXPECT_EQ(p->wk.speed_y, (9 + 2 * s) * one);
    EXPECT_EQ(count_calls("pls2b_set", 2), 1);
    int32_t frames = 0;
    while (mv_step(p) == 5 && frames < 100) {
      play(p);
      frames++;
    }
    EXPECT_EQ(frames, 16);
    EXPECT_EQ(p->wk.speed_x, 0);
    EXPECT_TRUE(to_step(p, 7));
    EXPECT_TRUE(anim_is(p, 2, 27u + s));
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // Super 5: the slide by its table, voice 48 once per hit.
  PLW* p = special_at(0x2b, 5, 4, 30, 0, 2, 0, "0x2b super 5");
  p->attack_result = 1;
  play(p);
  EXPECT_EQ(p->wk.speed_x, -4 * one);
  EXPECT_EQ(p->attack_result, 0);
  play(p);
  EXPECT_EQ(count_calls("VorqSnd_pl_vo_Req", 48), 1);
  p->attack_result = 1;
  play(p);
  EXPECT_EQ(count_calls("VorqSnd_pl_vo_Req", 48), 2);
  EXPECT_TRUE(back(p));
  p = move(0x2b, 5, 0, 1, "0x2b super 5 set-up");
  p->attack_result = 1;
  play(p);
  EXPECT_EQ(p->strength, 2);
  EXPECT_EQ(p->attack_result, 0);
  EXPECT_TRUE(anim_is(p, 2, 30));
}

// ---- 0x2c's normals and follow-ups ----

void normals_2c() {
  struct row {
    uint8_t kick, crouch, strength, forward;
    int16_t distance;
    int32_t number;
    uint8_t step;
  } rows[] = {
      {0, 0, 0, 0, 31, 0, 5},  {0, 0, 0, 0, 32, 1, 5},  {0, 0, 1, 0, 43, 2, 2},  {0, 0, 1, 0, 44, 3, 2},
      {0, 0, 2, 0, 57, 4, 1},  {0, 0, 2, 0, 58, 5, 1},  {1, 0, 0, 0, 47, 6, 1},  {1, 0, 0, 0, 48, 7, 1},
      {1, 0, 1, 0, 47, 8, 6},  {1, 0, 1, 0, 48, 9, 6},  {1, 0, 1, 1, 10, 30, 2}, {1, 0, 2, 0, 47, 10, 4},
      {1, 0, 2, 0, 48, 11, 3}, {1, 1, 0, 0, 0, 15, 1},  {1, 1, 1, 0, 0, 16, 1},  {1, 1, 2, 0, 0, 17, 2},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("0x2c normal", i++);
    trace_case = "0x2c normal";
    PLW* p = set_up_2b2c(0x2c, 0);
    p->attack_kind = r.kick;
    p->attack_stance = r.crouch;
    p->strength = r.strength;
    p->distance = r.distance;
    p->input_copy = r.forward ? pl_lever_forward : 0;
    p->jump_kind = 1;
    start(p, routine_play, mode_normal);
    play(p);
    EXPECT_EQ(count_calls("pl_atck_nml", r.number), 1);
    EXPECT_EQ(mv_step(p), r.step);
    if (r.number == 30) EXPECT_EQ(p->wk.speed_y, 4 * one);
    if (r.number == 8 || r.number == 9) EXPECT_EQ(p->jump_kind, 0);
    if (r.number == 17) EXPECT_EQ(p->wk.speed_x, -3 * one);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // The medium kick cancels into a jump after contact when the jump command was entered.
  struct cancel {
    uint8_t result, jump;
    bool cancelled;
  } cancels[] = {{1, 1, true}, {255, 1, true}, {0, 1, false}, {1, 0, false}, {1, 255, false}};
  for (const cancel& c : cancels) {
    CASE("0x2c kick cancel", c.result * 1000 + c.jump);
    PLW* p = at_step(0x2c, routine_play, mode_normal, 0, 6, 3, 8, 0, 0, 1, "0x2c kick cancel");
    p->attack_kind = 1;
    p->attack_result = c.result;
    p->jump_kind = c.jump;
    pl_opponent(p)->air_reactions = 2;
    play(p);
    EXPECT_EQ(calls_of("pl_jump_set"), c.cancelled ? 1 : 0);
    EXPECT_EQ(pl_opponent(p)->air_reactions, c.cancelled ? 0 : 2);
  }
  CASE(nullptr, 0);

  // The hop kick: its table's speed, on the floor on a marked frame, airborne on others; the far
  // heavy kick's 16-pixel shift on a frame value.
  PLW* p = at_step(0x2c, routine_play, mode_normal, 0, 2, 3, 30, 1, 2, 1, "0x2c hop kick");
  p->attack_kind = 1;
  p->wk.y = 9 * one + 5;
  int32_t x = p->wk.x;
  play(p);
  EXPECT_EQ(p->wk.x, x + 2 * one);
  EXPECT_EQ(p->wk.y, 0);
  EXPECT_EQ(p->airborne, 0);
  p->wk.frame_b3 = 0;
  p->wk.speed_y = one;
  p->wk.accel_y = 0;
  play(p);
  EXPECT_EQ(p->airborne, 1);
  EXPECT_EQ(p->wk.y, one);
  p = at_step(0x2c, routine_play, mode_normal, 0, 3, 3, 11, 0, 1, 0, "0x2c far heavy kick");
  p->attack_kind = 1;
  x = p->wk.x;
  play(p);
  EXPECT_EQ(p->wk.x, x - 16 * one);
  play(p);
  EXPECT_EQ(p->wk.x, x - 16 * one);
}

void follow_ups_2c() {
  struct row {
    const char* label;
    uint8_t step;
    uint32_t anim;
    uint8_t cpu, result;
    uint16_t buffered, pressed, lever;
    int32_t step_after;
    uint32_t anim_after;  // of group 3, or 0: unchanged
  } rows[] = {
      {"light punch, light kick", 5, 0, 0, 1, 0, 0x10, 0, 6, 6},
      {"light kick from the buffer", 5, 0, 0, 1, 0x10, 0, 0, 6, 6},
      {"a buffer without it blocks", 5, 0, 0, 1, 0x100, 0x10, 0, 5, 0},
      {"no contact", 5, 0, 0, 0, 0, 0x10, 0, 5, 0},
      {"a guarded punch counts", 5, 0, 0, 255, 0, 0x10, 0, 6, 6},
      {"a CPU never", 5, 0, 1, 1, 0, 0x10, 0, 5, 0},
      {"light kick needs neutral", 5, 0, 0, 1, 0, 0x10, 2, 5, 0},
      {"then medium punch", 6, 6, 0, 1, 0, 0x200, 0, 4, 35},
      {"medium then heavy punch", 2, 2, 0, 1, 0, 0x400, 0, 3, 33},
      {"heavy needs neutral there", 2, 2, 0, 1, 0, 0x400, 8, 2, 0},
      {"heavy with the lever at 8", 3, 33, 0, 1, 0, 0x400, 8, 7, 34},
      {"0xa is not 8", 3, 33, 0, 1, 0, 0x400, 0xa, 3, 0},
      {"a CPU never follows up", 3, 33, 1, 1, 0, 0x400, 8, 3, 0},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.label, i++);
    PLW* p = at_step(0x2c, routine_play, mode_normal, 0, r.step, 3, r.anim, 0, 0, 1, r.label);
    p->cpu = r.cpu;
    p->attack_result = r.result;
    p->stored_presses = r.buffered;
    p->lever_face[lever_pressed] = r.pressed;
    p->lever_face[lever_current] = r.lever;
    int32_t x = p->wk.x;
    play(p);
    EXPECT_EQ(mv_step(p), r.step_after);
    bool taken = r.step_after != r.step;
    if (r.result != 0 && r.cpu == 0) EXPECT_EQ(p->stored_presses, 0);  // the buffer is read once
    if (r.result == 0) EXPECT_EQ(p->stored_presses, r.buffered);
    EXPECT_EQ(p->attack_result, taken ? 0 : r.result);
    if (taken) EXPECT_TRUE(anim_is(p, 3, r.anim_after));
    EXPECT_EQ(p->wk.x, x + (r.step_after == 7 ? 28 * one : 0));
    EXPECT_EQ(count_calls2("pls2c_set", 2, 0), r.step_after == 7 ? 1 : 0);
  }
  CASE(nullptr, 0);

  // The last follow-up gives its hit the property 6.
  PLW* p = at_step(0x2c, routine_play, mode_normal, 0, 7, 3, 34, 0, 0, 1, "0x2c hit property");
  p->attack_result = 1;
  play(p);
  EXPECT_EQ(p->rolls2, 6);
  EXPECT_EQ(p->attack_result, 0);
  EXPECT_TRUE(back(p));
}

void throws_2c() {
  // The kick throw turns the thrower round; the heavy-punch throw clears the opponent's +585.
  for (uint8_t kind = 0; kind < 2; kind++) {
    CASE("0x2c throw", kind);
    trace_case = "0x2c throw";
    PLW* p = set_up_2b2c(0x2c, 1);
    p->throw_kind = kind;
    pl_opponent(p)->state_585 = 1;
    start(p, routine_throw, mode_throw);
    play(p);
    EXPECT_EQ(p->wk.facing, kind ? 0 : 1);
    EXPECT_TRUE(anim_is(p, 2, kind ? 1 : 2));
    EXPECT_TRUE(back(p));
    EXPECT_EQ(count_calls("catch_out", kind ? 48 : 49), 1);
    EXPECT_EQ(pl_opponent(p)->state_585, kind ? 1 : 0);
  }
  CASE(nullptr, 0);
}

// ---- 0x2c's intros and win poses ----

void intros_2c() {
  // The fly-in: 80 above the floor and 356 beyond the start, a 16-frame wait, the landing 24
  // from the start x, the end on the start x.
  for (uint8_t side = 0; side < 2; side++) {
    CASE("0x2c fly-in", side);
    trace_case = "0x2c fly-in";
    PLW* p = set_up_2b2c(0x2c, static_cast<uint8_t>(1 - side));
    p->side_no = side;
    p->wk.x = pl_init_pos_tbl[3 * side];
    int16_t start_int = p->wk.x_int;
    start(p, routine_intro, mode_intro);
    draw_next(3, 1);
    play(p);
    EXPECT_EQ(p->wk.kind[0], 1);
    EXPECT_EQ(p->wk.y_int, 80);
    EXPECT_EQ(p->wk.x_int, start_int + (side == 0 ? 356 : -356));
    EXPECT_EQ(p->wk.facing, side);
    EXPECT_EQ(p->state_433, 1);
    EXPECT_EQ(p->scroll_hold, 1);
    EXPECT_EQ(count_calls("VorqSnd_cm_vo_Req", 84), 1);
    int32_t x = p->wk.x;
    for (int32_t n = 0; n < 16; n++) play(p);
    EXPECT_EQ(p->wk.x, x);  // the wait where the intro put the fighter
    int32_t n = 0;
    while (p->wk.timer1 == 0 && n < 400) {
      play(p);
      n++;
    }
    EXPECT_EQ(p->wk.timer1, 1);
    EXPECT_EQ(p->wk.x_int, start_int + (side == 0 ? 24 : -24));
    EXPECT_EQ(p->wk.y, 0);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->wk.x, pl_init_pos_tbl[3 * side]);
    EXPECT_EQ(p->wk.facing, 1 - side);
    EXPECT_EQ(p->scroll_hold, 0);
    EXPECT_EQ(p->wk.kind[0], 0);
  }
  CASE(nullptr, 0);

  // The spoken intros wait their line's length; a line without a voice (255) lets them move on
  // the next frame.
  struct spoken {
    uint8_t variant, voice;
    uint32_t end_anim;
    int32_t frames;
  } spokens[] = {{0, 255, 80, 1}, {0, 3, 80, 5}, {2, 255, 83, 1}, {2, 3, 83, 5}};
  for (const spoken& s : spokens) {
    CASE("0x2c spoken intro", s.variant * 1000 + s.voice);
    const uint8_t voices[3] = {s.voice, s.voice, s.voice};
    const uint16_t frames[3] = {5, 5, 5};
    set_voice_lines(0x2c, voices, frames, 3);
    trace_case = "0x2c spoken intro";
    PLW* p = set_up_2b2c(0x2c, 1);
    port_test::unbind(move_call::pl_speech);
    start(p, routine_intro, mode_intro);
    draw_next(3, s.variant);
    play(p);
    EXPECT_EQ(count_calls2("pls2c_set", 0, 0), s.variant == 2 ? 1 : 0);
    int32_t n = 0;
    while (p->wk.timer1 == 0 && n < 100) {
      play(p);
      n++;
    }
    EXPECT_EQ(p->wk.timer1, 1);
    int32_t waited = 0;
    while (mv_step(p) == 1 && waited < 100) {
      play(p);
      waited++;
    }
    EXPECT_EQ(waited, s.frames);
    EXPECT_TRUE(anim_is(p, 0, s.end_anim));
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // Against 0x02: the rival intro waits while the opponent's +30 is below 1; a voiceless line
  // lets it move on the next frame.
  const uint8_t voices[1] = {255};
  const uint16_t frames[1] = {5};
  set_voice_lines(0x2c, voices, frames, 1);
  PLW* p = set_up_2b2c(0x2c, 1);
  trace_case = "0x2c rival intro";
  port_test::unbind(move_call::pl_speech);
  pl_opponent(p)->wk.char_id = 0x02;
  pl_opponent(p)->wk.timer1 = 0;
  start(p, routine_intro, mode_intro);
  play(p);
  EXPECT_TRUE(anim_is(p, 0, 84));
  EXPECT_EQ(p->wk.speed_y, 4 * one);
  int32_t y = p->wk.y;
  for (int32_t n = 0; n < 30; n++) play(p);
  EXPECT_EQ(p->wk.y, y);
  EXPECT_EQ(mv_step(p), 1);
  pl_opponent(p)->wk.timer1 = 1;
  play(p);
  EXPECT_TRUE(p->wk.y != y);
  EXPECT_TRUE(back(p));
  EXPECT_TRUE(anim_is(p, 0, 0));

  // An opponent whose intro never signals holds it 600 frames at most, reported once.
  p = set_up_2b2c(0x2c, 1);
  trace_case = "0x2c rival intro without the opponent";
  pl_opponent(p)->wk.char_id = 0x02;
  pl_opponent(p)->wk.timer1 = 0;
  start(p, routine_intro, mode_intro);
  play(p);
  const char* hole = nullptr;
  int32_t n = 0;
  for (; n < 700 && hole == nullptr; n++) hole = play(p);
  EXPECT_EQ(n, mv_intro_wait_limit);
  EXPECT_TRUE(hole != nullptr && strcmp(hole, "intro wait vs02_appear1_00255C30") == 0);
  EXPECT_TRUE(back(p));
}

void wins_2c() {
  // Offset 2 holds the previous frame 35 frames with the attached object, then plays 46.
  struct win {
    uint8_t pose, odd;
    int32_t line, hold;
  } wins[] = {{0, 0, 6, 30}, {4, 0, 6, 30}, {1, 1, 5, 72}, {3, 0, 7, 54}, {5, 1, 5, 72}};
  for (const win& w : wins) {
    CASE("0x2c win", w.pose);
    trace_case = "0x2c win";
    PLW* p = set_up_2b2c(0x2c, 0);
    p->win_random = w.pose;
    start(p, routine_win, mode_win);
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_TRUE(anim_is(p, 0, 44u + w.pose));
    draw_next(2, w.odd);
    int32_t n = 0;
    while (count_calls("pl_speech", w.line) == 0 && n < 100) {
      play(p);
      n++;
    }
    EXPECT_EQ(count_calls("pl_speech", w.line), 1);
    EXPECT_EQ(p->wk.timer0, w.hold - 1);  // counting from the marker's frame
    n = 0;
    while (calls_of("score_wait_set") == 0 && n < 400) {
      play(p);
      n++;
    }
    EXPECT_TRUE(n >= w.hold - 1 && n < 400);
    EXPECT_EQ(p->wk.timer0, 0);
  }
  CASE(nullptr, 0);

  PLW* p = set_up_2b2c(0x2c, 0);
  trace_case = "0x2c win hold";
  p->win_random = 2;
  start(p, routine_win, mode_win);
  EXPECT_TRUE(to_step(p, 4));
  EXPECT_EQ(count_calls2("pls2c_set", 1, 0), 1);
  uint32_t held = p->wk.frame;
  for (int32_t n = 0; n < 34; n++) play(p);
  EXPECT_EQ(p->wk.frame, held);
  play(p);
  EXPECT_TRUE(anim_is(p, 0, 46));
  EXPECT_EQ(calls_of("score_wait_wait"), 0);
  play(p);
  EXPECT_EQ(calls_of("score_wait_wait"), 1);
}

// ---- 0x2c's specials ----

void specials_2c() {
  // Number 0: the strength's constant on frame value 2, else the table's entry.
  static const int32_t rise[3] = {16 * one, 43 * one, 36 * one};
  for (uint8_t s = 0; s < 3; s++) {
    CASE("0x2c rising attack", s);
    PLW* p = special_at(0x2c, 0, 1, 15u + s, 0, 2, 1, "0x2c rising attack");
    p->strength = s;
    play(p);
    EXPECT_EQ(p->wk.speed_x, rise[s]);
    play(p);
    EXPECT_EQ(p->wk.speed_x, one / 2);
    p->wk.frame_b2 = 3;
    play(p);
    EXPECT_EQ(p->wk.speed_x, one / 2 + 3 * one);
  }
  CASE(nullptr, 0);

  // Number 2: light takes the short jump and ends crouching, medium and heavy the long jump.
  for (uint8_t s = 0; s < 3; s++) {
    CASE("0x2c kick", s);
    PLW* p = move(0x2c, 2, s, 1, "0x2c kick");
    p->scroll_hold = 1;
    play(p);
    EXPECT_EQ(mv_step(p), s == 0 ? 4 : 1);
    int32_t x = p->wk.x;
    EXPECT_TRUE(to_step(p, s == 0 ? 5 : 2));
    EXPECT_TRUE(p->wk.x >= x + 32 * one);
    EXPECT_EQ(p->wk.speed_y, s == 0 ? 5 * one : (5 + 2 * s) * one);
    EXPECT_TRUE(to_step(p, s == 0 ? 6 : 7));
    EXPECT_TRUE(anim_is(p, 2, s == 0 ? 9 : 12u + s));
    EXPECT_EQ(p->scroll_hold, s == 0 ? 1 : 0);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pl_to_sit"), s == 0 ? 1 : 0);
  }
  CASE(nullptr, 0);

  // Number 4: a failed catch plays the miss in the recovery and throws nothing.
  for (int32_t holds = 0; holds < 2; holds++) {
    CASE("0x2c command throw", holds);
    PLW* p = move(0x2c, 4, 0, 1, "0x2c command throw");
    catch_holds = holds;
    EXPECT_TRUE(to_step(p, holds ? 2 : 3));
    EXPECT_EQ(count_calls("catch_check", 47), 1);
    EXPECT_EQ(calls_of("ok_catch"), holds);
    if (!holds) EXPECT_TRUE(anim_is(p, 2, 30));
    if (holds) {
      EXPECT_TRUE(to_step(p, 3));
      EXPECT_EQ(count_calls("catch_out", 47), 1);
      EXPECT_EQ(p->no_turn, 1);
      EXPECT_EQ(p->wk.facing, 0);
    }
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // Number 5: a frame value 2 shifts 41 pixels back, and a later value 1 shifts back again.
  PLW* p = special_at(0x2c, 5, 3, 22, 0, 2, 1, "0x2c dash super");
  p->wk.speed_x = 20 * one;
  int32_t x = p->wk.x;
  play(p);
  EXPECT_EQ(p->wk.x, x - 41 * one);
  play(p);  // the next frame of the animation, without a value
  EXPECT_EQ(p->wk.x, x - 41 * one);
  p->wk.frame_b2 = 1;
  play(p);
  EXPECT_EQ(p->wk.x, x - 82 * one);

  // Number 8 waits frozen while its shell lives; without a shell it goes on at once.
  for (int32_t made = 0; made < 2; made++) {
    CASE("0x2c shell super", made);
    p = move(0x2c, 8, 0, 1, "0x2c shell super");
    shells_free = made ? -1 : 0;
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(count_calls("pshl2c_set", 0), 1);
    uint32_t held = p->wk.frame;
    uint8_t timer = p->wk.frame_timer;
    for (int32_t n = 0; n < 20 && made; n++) play(p);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->wk.frame, held);
    EXPECT_EQ(p->wk.frame_timer, timer);
    p->registered_work = 0;
    play(p);
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

void dive_grab_2c() {
  // A guard rebounds (33) and lands in 34; a miss lands in 34 without a rebound.
  struct dive {
    uint8_t result;
    bool rebound;
  } dives[] = {{255, true}, {254, true}, {0, false}};
  for (const dive& d : dives) {
    CASE("0x2c dive", d.result);
    PLW* p = special_at(0x2c, 9, 3, 32, 0, 0, 1, "0x2c dive");
    p->airborne = 1;
    p->wk.y = 40 * one;
    mv_speeds(p, 4 * one, 0, 0, -one / 2);
    p->attack_result = d.result;
    play(p);
    if (d.rebound) {
      EXPECT_EQ(mv_step(p), 4);
      EXPECT_TRUE(anim_is(p, 2, 33));
      EXPECT_EQ(p->wk.speed_x, -3 * one);
      EXPECT_EQ(p->wk.speed_y, 6 * one);
    }
    EXPECT_TRUE(to_step(p, 5));
    EXPECT_TRUE(anim_is(p, 2, 34));
    EXPECT_EQ(p->airborne, 0);
    EXPECT_EQ(calls_of("ok_catch"), 0);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // A hit grabs, makes the ridden shell and waits until that shell reaches the floor height.
  PLW* p = special_at(0x2c, 9, 3, 32, 0, 0, 1, "0x2c dive grab");
  p->airborne = 1;
  p->wk.y = 40 * one;
  p->attack_result = 1;
  PLW* o = pl_opponent(p);
  o->caught_or_out = 1;
  o->airborne = 1;
  o->crouching = 1;
  play(p);
  EXPECT_EQ(mv_step(p), 6);
  EXPECT_EQ(calls_of("ok_catch"), 1);
  EXPECT_EQ(count_calls("pshl2c_set", 1), 1);
  EXPECT_EQ(count_calls2("pls2c_set", 5, 0), 1);
  EXPECT_EQ(count_calls("VorqSnd_pl_vo_Req", 31), 1);
  EXPECT_TRUE(anim_is(p, 2, 35));
  EXPECT_EQ(p->airborne, 0);
  EXPECT_TRUE(o->caught_or_out == 0 && o->airborne == 0 && o->crouching == 0);
  shell.y_int = 120;
  uint32_t held = p->wk.frame;
  for (int32_t n = 0; n < 10; n++) play(p);
  EXPECT_EQ(mv_step(p), 6);
  EXPECT_EQ(p->wk.frame, held);
  shell.y_int = 1;
  play(p);
  EXPECT_EQ(mv_step(p), 6);
  shell.y_int = 0;
  play(p);
  EXPECT_EQ(mv_step(p), 7);
  // The let-go on the frame whose flags are exactly 1, then the step back on marker 1.
  mv_anim(p, 2, 35);
  p->wk.frame_flags = 1;
  play(p);
  EXPECT_EQ(count_calls("catch_out", 75), 1);
  EXPECT_EQ(p->wk.frame_flags, 0);
  EXPECT_EQ(mv_step(p), 8);
  EXPECT_EQ(p->wk.speed_x, -3 * one);

  // With no shell made there is none to watch: the ride ends at once.
  p = special_at(0x2c, 9, 6, 35, 0, 0, 1, "0x2c dive grab without a shell");
  p->registered_work = 0;
  play(p);
  EXPECT_EQ(mv_step(p), 7);
}

// ---- The sweep: every chain from step 0 hands back ----

// The sweep's shells find the pool empty (the waits on a live shell are played above), and the
// opponent's intro has passed its first part.
PLW* set_up_sweep(uint8_t c, uint8_t facing) {
  PLW* p = set_up_2b2c(c, facing);
  shells_free = 0;
  catch_holds = 0;
  return p;
}

bool no_super(uint16_t) { return false; }

void sweep() {
  // The specials whose steps are the shared routines of fighters 0x29-0x2d (0x2b's 1, 3 and 6,
  // 0x2c's 3 and 7) and the crouching punches and 0x2c's air table are played where those are.
  const sweep_chain chains2b[] = {
      {"0x2b intro", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"0x2b intro vs 0x0d", routine_intro, mode_intro, 0, 0, 0, 0x0d},
      {"0x2b intro vs 0x2a", routine_intro, mode_intro, 0, 0, 0, 0x2a},
      {"0x2b standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x2b standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x2b crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x2b heavy-punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x2b other throw", routine_throw, mode_throw, 0, 1, 0, 0},
      {"0x2b special 0", routine_play, mode_special, 0, 0, 0, 0},
      {"0x2b special 2", routine_play, mode_special, 2, 0, 0, 0},
      {"0x2b super 4", routine_play, mode_super, 4, 0, 0, 0},
      {"0x2b super 5", routine_play, mode_super, 5, 0, 0, 0},
      {"0x2b special 7", routine_play, mode_special, 7, 0, 0, 0},
  };
  const sweep_chain chains2c[] = {
      {"0x2c intro", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"0x2c intro vs 0x02", routine_intro, mode_intro, 0, 0, 0, 0x02},
      {"0x2c standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x2c standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x2c crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x2c heavy-punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x2c other throw", routine_throw, mode_throw, 0, 1, 0, 0},
      {"0x2c special 0", routine_play, mode_special, 0, 0, 0, 0},
      {"0x2c special 1", routine_play, mode_special, 1, 0, 0, 0},
      {"0x2c special 2", routine_play, mode_special, 2, 0, 0, 0},
      {"0x2c special 4", routine_play, mode_special, 4, 0, 0, 0},
      {"0x2c super 5", routine_play, mode_super, 5, 0, 0, 0},
      {"0x2c super 6", routine_play, mode_super, 6, 0, 0, 0},
      {"0x2c super 8", routine_play, mode_super, 8, 0, 0, 0},
      {"0x2c super 9", routine_play, mode_super, 9, 0, 0, 0},
      {"0x2c special 10", routine_play, mode_special, 10, 0, 0, 0},
  };
  constexpr int32_t n2b = sizeof chains2b / sizeof chains2b[0];
  constexpr int32_t n2c = sizeof chains2c / sizeof chains2c[0];
  const sweep_fighter a = {0x2b, pl2b_atck, pl2b_special, pl2b_nage, pl2b_appear, 0, no_super, set_up_sweep};
  const sweep_fighter b = {0x2c, pl2c_atck, pl2c_special, pl2c_nage, pl2c_appear, 0, no_super, set_up_sweep};
  EXPECT_EQ(sweep_character(a, chains2b, n2b), 12 * n2b);
  EXPECT_EQ(sweep_character(b, chains2c, n2c), 12 * n2c);
}

}  // namespace

SCENARIO(character_moves_2b2c) {
  if (port_test::scenario_usage("usage: character_moves_2b2c FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (!load_image(port_test::scenario_argv[0])) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  normals_2b();
  slides_2b();
  throws_2b();
  intros_2b();
  wins_2b();
  rising_2b();
  supers_2b();
  normals_2c();
  follow_ups_2c();
  throws_2c();
  intros_2c();
  wins_2c();
  specials_2c();
  dive_grab_2c();
  sweep();
  unbind_2b2c();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x2b and 0x2c");
}
