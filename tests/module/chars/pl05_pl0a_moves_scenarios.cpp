// Characters 0x05's and 0x0a's move chains played frame by frame on two synthetic characters:
// "moves050a" (tests/module/player/characters/moves050a.json): group 0 the generic animation of
// moves.json (2-frame frames with the markers 1, 0, 2, 0, 3, 0, 0x80, 4, 0x81, 5, 6, 7 and some
// second markers, then a hold frame); group 2 a short one (markers 1, 0, 2, 0, 3, no second
// markers, then the hold frame: 12 frames) but for 2/4 (markers 0, 1, 0, 2, 0, 3: the hold
// throw's first hit after its first frame), 2/7 (a fade-out of 6 frames, marker 1 first)
// and 2/45 (a marker on each of 20 frames); group 3 a marker on each of 20 frames; and
// "moves0209", whose generic 2/7 and 2/8 last 26 frames (a fade-out longer than 10 frames) and
// whose group 3 has frames without marker. The units' data tables take the test's own values.
// Usage: character_moves_050a FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/grapple.h"
#include "game/chars/pl05.h"
#include "game/chars/pl0a.h"
#include "game/player/round_end.h"
#include "game/stages/stage_calls.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4, routine_intro = 7;
constexpr uint8_t mode_neutral = 0, mode_jump = 3, mode_normal = 5, mode_special = 7, mode_super = 8,
                  mode_throw = 3, mode_intro = 1, mode_win = 2;

const char* fixtures;

// The image the chains play on: "moves050a.bin" or "moves0209.bin".
bool load(const char* name) { return player_test::load_character(fixtures, name, image, sizeof image) != 0; }

// ---- Recorders of the two units' own callees ----

HITCK_WORK* rec_pshl05_set(PLW* p, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pshl05_set", 2, a);
  p->registered_work = shell_answer;
  return nullptr;
}
void rec_pls05_set(PLW*, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pls05_set", 2, a);
}
WORK* rec_pls0a_set(PLW*, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pls0a_set", 2, a);
  return nullptr;
}
HITCK_WORK* rec_pshl0a_set(PLW* p) {
  note("pshl0a_set");
  p->registered_work = shell_answer;
  return nullptr;
}
int32_t rec_dm_calc3(PLW*, int32_t row) {
  note("catch_dm_calc3", 1, &row);
  return 0;
}
void rec_score_wait_set(PLW*) { note("score_wait_set"); }
void rec_spe(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_phit_spe_set", 2, a);
}
void rec_sup(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_phit_sup_set", 2, a);
}
void rec_cm_voice(PLW*, int32_t id) { note("VorqSnd_cm_vo_Req", 1, &id); }
void rec_vib(int32_t pad, int32_t pattern) {
  int32_t a[2] = {pad, pattern};
  note("Vib_req", 2, a);
}

PLW* set_up_050a(uint8_t c, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(pl05_call::pshl05_set, rec_pshl05_set);
  bind(pl05_call::pls05_set, rec_pls05_set);
  bind(pl0a_call::pls0a_set, rec_pls0a_set);
  bind(pl0a_call::pshl0a_set, rec_pshl0a_set);
  bind(pl0a_call::ef_phit_spe_set, rec_spe);
  bind(pl0a_call::ef_phit_sup_set, rec_sup);
  bind(grab_call::catch_dm_calc3, rec_dm_calc3);
  bind(grab_call::VorqSnd_cm_vo_Req, rec_cm_voice);
  bind(grab_call::Vib_req, rec_vib);
  bind(round_end_call::score_wait_set, rec_score_wait_set);
  memset(stage_scroll(), 0, sizeof(SCROLL_WORK));
  return p;
}

void unbind_050a() {
  using port_test::unbind;
  unbind(pl05_call::pshl05_set);
  unbind(pl05_call::pls05_set);
  unbind(pl0a_call::pls0a_set);
  unbind(pl0a_call::pshl0a_set);
  unbind(pl0a_call::ef_phit_spe_set);
  unbind(pl0a_call::ef_phit_sup_set);
  unbind(grab_call::catch_dm_calc3);
  unbind(grab_call::VorqSnd_cm_vo_Req);
  unbind(grab_call::Vib_req);
  unbind(round_end_call::score_wait_set);
  unbind_recorders();
}

bool super_05(uint16_t m) { return m == 6 || (m >= 8 && m <= 10); }
bool super_0a(uint16_t m) { return m == 6 || m == 11 || m == 14; }

PLW* move(uint8_t c, uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  PLW* p = set_up_050a(c, facing, label);
  p->special_no = number;
  p->strength = strength;
  bool super = c == 0x05 ? super_05(number) : super_0a(number);
  start(p, routine_play, super ? mode_super : mode_special);
  return p;
}

int32_t (*special_of(uint8_t c))(PLW*) { return c == 0x05 ? pl05_special : pl0a_special; }

// Frames until the step byte is `step` (at most 300); false when it never got there.
bool to_step(PLW* p, int32_t step, int32_t (*d)(PLW*)) {
  for (int32_t n = 0; n < 300 && mv_step(p) != step; n++) frame(p, d);
  return mv_step(p) == step;
}

template <typename T>
T own(const PLW* p, uint32_t offset) {
  T v;
  memcpy(&v, &p->char_work[offset - 960], sizeof v);
  return v;
}

bool in(const PLW* p, uint8_t routine, uint8_t mode) { return p->wk.rtn[0] == routine && p->wk.rtn[1] == mode; }

uint32_t bits(float f) { return ps2_float_bits(f); }
uint32_t quotient(int32_t n, float d) { return ps2_float_div(ps2_float_from_int(n), ps2_float_bits(d)); }

// The test's own rows of 0x0a's tables, one a strength: speeds along the facing written for a
// player facing negative x, dash times, hit budgets, the shake and the spark positions.
void fill_0a_tables() {
  for (int32_t s = 0; s < 3; s++) {
    const int32_t take_off[4] = {0x30000 + 0x8000 * s, 0, 0x60000, -0x6000};
    const int32_t flight1[4] = {-0x40000 - 0x10000 * s, 0, 0x50000, -0x6000};
    const int32_t flight2[4] = {-0x20000, 0, 0x40000, -0x6000};
    memcpy(&sp0_rate_t[4 * s], take_off, sizeof take_off);
    memcpy(&sp63_rate_t_0038D3D0[4 * s], flight1, sizeof flight1);
    memcpy(&sp64_rate_t_0038D400[4 * s], flight2, sizeof flight2);
    sp51_rate_t[s] = -0x60000 - 0x10000 * s;
    sp51_time_t[s] = static_cast<int16_t>(20 + 4 * s);
    sp51_hit_cnt_t[s] = static_cast<int16_t>(2 + s);
    spa0_rate_t[2 * s] = -0x60000 - 0x10000 * s;
    spa0_rate_t[2 * s + 1] = 0;
    spa1_rate_t[2 * s] = -0x40000;
    spa1_rate_t[2 * s + 1] = 0x4000;
    spb0_rate_t[2 * s] = -0x80000 - 0x10000 * s;
    spb0_rate_t[2 * s + 1] = 0x8000;
    spa0_time_t[s] = static_cast<uint8_t>(10 + 2 * s);
    spb0_time_t[s] = static_cast<uint8_t>(16 + 4 * s);
  }
  const int16_t shake[4] = {2, -2, 1, -1};
  memcpy(heart_buru_t, shake, sizeof shake);
  for (int32_t i = 0; i < 8; i++) {
    mark_pos_t[2 * i] = static_cast<int16_t>(10 * i);
    mark_pos_t[2 * i + 1] = static_cast<int16_t>(20 + 5 * i);
  }
  for (int32_t i = 0; i < 8; i++) win_chr_tbl__57_003F06F0[i] = static_cast<uint8_t>(i < 6 ? i : 0);
}

// ---- 0x05's teleports: the fades, the travel, the two endings ----

void teleports_05() {
  if (!load("moves0209.bin")) return;
  struct row {
    uint16_t number;
    uint8_t kick, facing;
    int32_t speed;  // the travel's x speed after the facing
    int32_t moves, frames;
  } rows[] = {{3, 0, 1, 0x40000, 34, 33}, {3, 1, 0, -0x80000, 34, 33}, {11, 0, 1, 0x40000, 34, 33},
              {7, 0, 1, -0x700000, 25, 24}, {7, 1, 0, 0xF00000, 25, 24}};
  for (const row& r : rows) {
    CASE("teleport", r.number * 100 + r.kick * 10 + r.facing);
    PLW* p = move(0x05, r.number, 0, r.facing, "0x05 teleport");
    p->attack_kind = r.kick;
    pl_opponent(p)->wk.x_int = 77;
    frame(p, pl05_special);
    EXPECT_EQ(p->cc_jump_check, 1);
    EXPECT_EQ(own<int16_t>(p, 964), 77);
    EXPECT_EQ(own<int32_t>(p, 968), 10);
    EXPECT_EQ(p->roll_mark, 1);
    // Fade-out: n / 10 for n = 9 ... 0, each bit for bit, drawn with the fade factor.
    uint32_t seen = 0;
    while (mv_step(p) == 1 && trace_frame < 100) {
      p->roll_mark = 0;
      frame(p, pl05_special);
      EXPECT_EQ(p->roll_mark, 1);
      int32_t n = own<int32_t>(p, 968);
      EXPECT_EQ(bits(p->wk.alpha), quotient(n, 10.0f));
      EXPECT_EQ(p->wk.disp_flags, 32u);
      seen |= 1u << n;
    }
    EXPECT_EQ(seen, 0x3FFu);
    // The travel: from the frame the fade-out ended (the backward one moves in it) to the
    // frame of the fade-in's start.
    int32_t x0 = p->wk.x - (r.number == 7 ? r.speed : 0);
    EXPECT_EQ(p->wk.speed_x, r.speed);
    int32_t frames = r.number == 7 ? 1 : 0;
    while (mv_step(p) == 2 && frames < 100) {
      frame(p, pl05_special);
      frames++;
      EXPECT_EQ(bits(p->wk.alpha), bits(0.0f));
    }
    EXPECT_EQ(frames, r.frames);
    EXPECT_EQ(p->wk.x - x0, r.moves * r.speed);
    EXPECT_EQ(p->wk.facing, p->wk.x_int < 77 ? 1 : 0);
    EXPECT_EQ(p->anim_no, 8u);
    // Fade-in: n / 20 up to 1.0, then the ground ending on the landing pose.
    int32_t last = 0;
    while (mv_step(p) == 3 && trace_frame < 300) {
      frame(p, pl05_special);
      if (mv_step(p) != 3) break;
      last = own<int32_t>(p, 968);
      EXPECT_EQ(bits(p->wk.alpha), quotient(last, 20.0f));
    }
    EXPECT_EQ(last, 20);
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_EQ(p->wk.disp_flags, 0u);
    EXPECT_EQ(bits(p->wk.alpha), bits(1.0f));
    EXPECT_EQ(p->anim_no, 44u);
    EXPECT_TRUE(play_until_back(p, pl05_special, routine_play, mode_special, 100, nullptr) > 0);
  }
  CASE(nullptr, 0);

  // A fade-out shorter than 10 frames leaves the factor where the counter stopped until the
  // travel's last frame; in the air the short fade-in ends in a fall from rest that keeps the
  // fade where it got to.
  if (!load("moves050a.bin")) return;
  PLW* p = move(0x05, 3, 0, 1, "0x05 air teleport, short fade");
  p->airborne = 1;
  p->wk.y_int = 120;
  frame(p, pl05_special);
  EXPECT_TRUE(to_step(p, 2, pl05_special));
  int32_t stopped = own<int32_t>(p, 968);
  EXPECT_TRUE(stopped > 0 && stopped < 10);
  while (mv_step(p) == 2 && trace_frame < 100) {
    EXPECT_EQ(bits(p->wk.alpha), quotient(stopped, 10.0f));
    frame(p, pl05_special);
  }
  EXPECT_EQ(bits(p->wk.alpha), bits(0.0f));
  for (int32_t n = 0; n < 100 && in(p, routine_play, mode_special); n++) frame(p, pl05_special);
  EXPECT_TRUE(in(p, routine_play, mode_jump));
  EXPECT_EQ(mv_step(p), 1);
  int32_t reached = own<int32_t>(p, 968);
  EXPECT_TRUE(reached > 0 && reached < 20);
  EXPECT_EQ(bits(p->wk.alpha), quotient(reached, 20.0f));
  EXPECT_EQ(p->wk.disp_flags, 32u);
  EXPECT_TRUE(p->wk.speed_x == 0 && p->wk.speed_y == 0 && p->wk.accel_x == 0);
  EXPECT_EQ(p->wk.accel_y, -0x5000);
  EXPECT_EQ(pl_direction(p), 0);
  EXPECT_EQ(p->cc_jump_check, 0);
}

// ---- 0x05's win poses: the sway on the sine table and the score wait ----

void win_poses_05() {
  for (int32_t i = 0; i < 256; i++) aaSin_tbl[i] = 3 * i - 200;
  for (uint8_t type = 0; type < 2; type++) {
    CASE("win type", type);
    PLW* p = set_up_050a(0x05, 1, "0x05 win pose");
    p->win_random = type;
    p->floor_y = 7;
    p->wk.y = 0x123;
    start(p, routine_win, mode_win);
    frame(p, pl05_win);
    frame(p, pl05_win);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(p->wk.kind[0], type);
    frame(p, pl05_win);  // the type's first frame
    EXPECT_EQ(p->anim_no, 44u + type);
    EXPECT_EQ(p->wk.timer0, 120);
    int32_t entry = 68, calls_at = -1;
    for (int32_t n = 1; n <= 200; n++) {
      int32_t y = p->wk.y;
      frame(p, pl05_win);
      if (type == 1 || mv_marker(p) == 0) {
        EXPECT_EQ(p->wk.y, y);
      } else {
        EXPECT_EQ(p->wk.y, 7 + 10 * aaSin_tbl[entry]);
        entry += 4;
      }
      if (calls_at < 0 && calls_of("score_wait_set") == 1) calls_at = n;
    }
    EXPECT_EQ(calls_at, 121);
    EXPECT_EQ(calls_of("score_wait_set"), 1);
    if (type == 0) EXPECT_TRUE(entry > 68);
  }
  CASE(nullptr, 0);

  // A type past the six cells of the type table is a hole and runs nothing.
  PLW* p = set_up_050a(0x05, 1, "0x05 bad win type");
  p->win_random = 6;
  start(p, routine_win, mode_win);
  frame(p, pl05_win);
  frame(p, pl05_win);
  EXPECT_STREQ(frame(p, pl05_win), "win_move_tbl__57[6]");
  EXPECT_EQ(p->anim_no, 0u);
}

// ---- 0x05's slides, its dive height, its floating taunt ----

void slides_05() {
  struct row {
    const char* image;
    bool every_frame;  // group 3 marks each frame
  } rows[] = {{"moves050a.bin", true}, {"moves0209.bin", false}};
  for (const row& r : rows) {
    if (!load(r.image)) return;
    for (uint8_t s = 0; s < 3; s++) {
      CASE(r.image, s);
      PLW* p = set_up_050a(0x05, 1, "0x05 slide");
      p->strength = s;
      p->attack_stance = 1;
      p->attack_kind = 1;
      start(p, routine_play, mode_normal);
      frame(p, pl05_atck);
      EXPECT_EQ(calls_of("ef_smoke_dash_set(1)"), 1);
      EXPECT_EQ(mv_step(p), 2);
      int32_t moves = 0, x0 = p->wk.x;
      p->wk.speed_x = 0x80000;  // 8.0 and -1.0 for every strength
      while (mv_step(p) == 2 && trace_frame < 200) {
        int32_t x = p->wk.x;
        frame(p, pl05_atck);
        bool marked = mv_marker(p) != 0;
        if (marked) moves++;
        if (!marked) EXPECT_EQ(p->wk.x, x);
      }
      EXPECT_EQ(moves, 9);
      EXPECT_EQ(p->wk.x - x0, 36 * 0x10000);
      EXPECT_EQ(mv_step(p), 1);
      EXPECT_EQ(p->anim_no, 36u + s);
      EXPECT_TRUE(p->wk.speed_x == 0 && p->wk.accel_x == 0);
      if (r.every_frame) EXPECT_TRUE(moves == trace_frame - 1);
    }
  }
  CASE(nullptr, 0);

  // The dive needs more than 48 above the floor.
  struct height {
    int16_t above;
    uint8_t kick, s;
    uint32_t normal;
    uint8_t air_table;
  } heights[] = {{49, 1, 0, 52, 1}, {48, 1, 0, 42, 0}, {49, 0, 2, 51, 1}, {48, 0, 2, 41, 0}};
  for (const height& h : heights) {
    CASE("dive height", h.above * 10 + h.kick);
    PLW* p = set_up_050a(0x05, 1, "0x05 dive");
    p->floor_y = 10;
    p->wk.y_int = static_cast<int16_t>(10 + h.above);
    p->airborne = 1;
    p->attack_kind = h.kick;
    p->strength = h.s;
    p->input_copy = pl_lever_down;
    start(p, routine_play, mode_jump);
    pl05_jatck_set(p);
    EXPECT_EQ(p->anim_no, h.normal);
    EXPECT_EQ(p->attack_stance == 2 && p->wk.rtn[1] == mode_normal, h.air_table == 1);
  }
  CASE(nullptr, 0);

  // The float taunt: 240 frames in the air, never faster than 2.0 downward.
  PLW* p = move(0x05, 5, 0, 1, "0x05 float taunt");
  p->airborne = 1;
  p->wk.y_int = 600;
  int32_t n = 0, fastest = 0;
  while (in(p, routine_play, mode_special) && n < 400) {
    frame(p, pl05_special);
    n++;
    if (p->wk.speed_y < fastest) fastest = p->wk.speed_y;
  }
  EXPECT_EQ(n, 241);  // the start frame and 240 frames afloat
  EXPECT_EQ(fastest, -0x20000);
  EXPECT_TRUE(in(p, routine_play, mode_jump));
  EXPECT_TRUE(p->wk.y_int > 0);
}

// ---- 0x05's hold throw: the first hit, the struggle only after it ----

void hold_throw_05() {
  if (!load("moves050a.bin")) return;
  PLW* p = set_up_050a(0x05, 1, "0x05 hold throw");
  pl_opponent(p)->vitality = 50;
  start(p, routine_throw, mode_throw);
  frame(p, pl05_nage);
  EXPECT_EQ(p->anim_no, 4u);
  EXPECT_EQ(mv_step(p), 1);
  // Before the first hit the hold time does not run down.
  EXPECT_EQ(p->step_timer, 180);
  while (calls_of("catch_dm_calc3(2)") == 0 && trace_frame < 20) frame(p, pl05_nage);
  EXPECT_EQ(calls_of("catch_dm_calc3(2)"), 1);
  EXPECT_EQ(calls_of("ef_phit_set(-46,70)"), 1);
  p->step_timer = -1;  // the hold has run out: one more hit, then the release
  int32_t n = 0;
  while (mv_step(p) == 1 && n < 20) {
    frame(p, pl05_nage);
    n++;
  }
  EXPECT_EQ(mv_step(p), 2);
  EXPECT_EQ(calls_of("catch_dm_calc3(3)"), 1);
  EXPECT_EQ(p->anim_no, 5u);
  EXPECT_TRUE(play_until_back(p, pl05_nage, routine_throw, mode_throw, 100, nullptr) > 0);
  EXPECT_EQ(calls_of("catch_out(1)"), 3);  // one for each marked frame of 2/5
}

// ---- 0x0a's heavy crouching kick: the slide with the animation held ----

void slide_0a() {
  if (!load("moves050a.bin")) return;
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("facing", facing);
    PLW* p = set_up_050a(0x0a, facing, "0x0a heavy crouching kick");
    p->strength = 2;
    p->attack_stance = 1;
    p->attack_kind = 1;
    start(p, routine_play, mode_normal);
    frame(p, pl0a_atck);
    EXPECT_EQ(calls_of("pl_atck_nml(17)"), 1);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_TRUE(to_step(p, 3, pl0a_atck));
    int32_t x0 = p->wk.x, n = 0;
    uint32_t held = p->wk.frame;
    uint8_t timer = p->wk.frame_timer;
    while (mv_step(p) == 3 && n < 50) {
      int32_t x = p->wk.x;
      frame(p, pl0a_atck);
      n++;
      int32_t moved = facing ? p->wk.x - x : x - p->wk.x;
      EXPECT_EQ(moved, 0xE0000 - 0x8000 * (n - 1));
      if (mv_step(p) == 3) EXPECT_TRUE(p->wk.frame == held && p->wk.frame_timer == timer);
    }
    EXPECT_EQ(n, 28);
    EXPECT_EQ(facing ? p->wk.x - x0 : x0 - p->wk.x, 203 * 0x10000);
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_TRUE(play_until_back(p, pl0a_atck, routine_play, mode_normal, 100, nullptr) > 0);
  }
  CASE(nullptr, 0);
}

// ---- 0x0a's teleports: the placement by the move number, the invisible wait, the fades ----

void teleports_0a() {
  if (!load("moves050a.bin")) return;
  struct row {
    uint16_t number;
    uint8_t facing;
    int16_t x;  // after the placement; the player starts at -60, the scroll edges are -100, 100
  } rows[] = {{3, 1, -156}, {3, 0, 36}, {4, 1, 36}, {4, 0, -156}, {1, 1, -164}, {1, 0, 164}, {13, 1, 164}, {13, 0, -164}};
  for (const row& r : rows) {
    CASE("teleport", r.number * 10 + r.facing);
    PLW* p = move(0x0a, r.number, 0, r.facing, "0x0a teleport");
    stage_scroll()->left_edge = -100;
    stage_scroll()->right_edge = 100;
    pl_opponent(p)->wk.x_int = 0;
    EXPECT_TRUE(to_step(p, 2, pl0a_special));
    EXPECT_EQ(calls_of("pls0a_set(2,0)"), 1);
    EXPECT_EQ(calls_of("pls0a_set(2,1)"), 1);
    int32_t fades = 0;
    while (mv_step(p) == 2 && trace_frame < 100) {
      frame(p, pl0a_special);
      int16_t n = own<int16_t>(p, 964);
      if (mv_step(p) == 2) {
        EXPECT_EQ(bits(p->wk.alpha), quotient(n, 10.0f));
        fades++;
      }
    }
    EXPECT_EQ(fades, 11);  // +28 = 12 counts out on the 12th frame
    EXPECT_EQ(p->wk.x_int, r.x);
    EXPECT_EQ(p->wk.facing, r.x < 0 ? 1 : 0);
    EXPECT_EQ(bits(p->wk.alpha), bits(0.0f));
    EXPECT_EQ(p->anim_no, 60u);
    int32_t invisible = 0;
    while (mv_step(p) == 3 && invisible < 50) {
      frame(p, pl0a_special);
      invisible++;
      EXPECT_EQ(p->wk.x_int, r.x);
    }
    EXPECT_EQ(invisible, 16);
    for (int32_t n = 1; n <= 10; n++) {
      frame(p, pl0a_special);
      EXPECT_EQ(bits(p->wk.alpha), quotient(n, 10.0f));
      EXPECT_EQ(p->wk.disp_flags, 32u);
    }
    frame(p, pl0a_special);
    EXPECT_EQ(mv_step(p), 5);
    EXPECT_EQ(p->wk.disp_flags, 0u);
    EXPECT_EQ(bits(p->wk.alpha), bits(1.0f));
    EXPECT_TRUE(play_until_back(p, pl0a_special, routine_play, mode_special, 100, nullptr) > 0);
  }
  CASE(nullptr, 0);
}

// ---- 0x0a's decelerating moves and the dashes' stopping distance ----

void dashes_0a() {
  if (!load("moves050a.bin")) return;
  fill_0a_tables();
  // The wrapped product: -8.0 x 0.21875 is 0x40000000 (no move); a speed against its
  // acceleration moves until the speed has run out.
  struct row {
    int32_t vx, ax, moved;
  } rows[] = {{-0x80000, 0x3800, 0}, {-0x3000, 0x1000, -0x6000}, {0x3000, -0x1000, 0x6000}, {0x40000, 0x1000, 0}};
  for (const row& r : rows) {
    CASE("decelerate", r.vx / 0x1000);
    PLW* p = move(0x0a, 12, 1, 0, "0x0a decelerating move");
    p->distance = 0;
    EXPECT_TRUE(to_step(p, 2, pl0a_special));
    mv_speeds(p, r.vx, 0, r.ax, 0);
    int32_t x = p->wk.x, frames = 0;
    while (mv_step(p) == 2 && frames < 100) {
      frame(p, pl0a_special);
      frames++;
    }
    EXPECT_EQ(p->wk.x - x, r.moved);
    if (r.moved != 0) EXPECT_EQ(p->wk.speed_x, 0);
  }
  // -4.0 with 1/16: the product is negative, so the slow-down moves every frame.
  PLW* slow = move(0x0a, 12, 1, 0, "0x0a slow-down");
  EXPECT_TRUE(to_step(slow, 2, pl0a_special));
  EXPECT_EQ(slow->wk.speed_x, -0x40000);
  EXPECT_EQ(slow->wk.accel_x, 0x1000);
  int32_t x = slow->wk.x;
  frame(slow, pl0a_special);
  EXPECT_EQ(slow->wk.x - x, -0x40000);
  CASE(nullptr, 0);

  // Moves 10 and 12 stop on the first marker frame with the distance 55 or less.
  const uint16_t numbers[] = {10, 12};
  const int16_t distances[] = {55, 56};
  for (uint16_t number : numbers) {
    for (int16_t distance : distances) {
      CASE("stopping distance", number * 100 + distance);
      PLW* p = move(0x0a, number, 1, 1, "0x0a stopping dash");
      p->distance = distance;
      frame(p, pl0a_special);
      p->wk.timer0 = 3;  // time for four marker frames
      EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(6)"), 1);
      EXPECT_EQ(calls_of("VorqSnd_cm_vo_Req(61)"), 1);
      int32_t marked = 0;
      while (mv_step(p) == 1 && trace_frame < 100) {
        frame(p, pl0a_special);
        if (mv_marker(p) != 0) marked++;
      }
      EXPECT_EQ(marked, distance == 55 ? 1 : 4);
      EXPECT_EQ(p->anim_no, number == 12 ? 57u : 42u);
      EXPECT_TRUE(play_until_back(p, pl0a_special, routine_play, mode_special, 200, nullptr) > 0);
    }
  }
  CASE(nullptr, 0);

  // Move 5's dash: the budget of hits used up sets +332; the screen edge ahead ends it at once.
  for (uint8_t edge = 0; edge < 2; edge++) {
    CASE("counted dash", edge);
    PLW* p = move(0x0a, 5, 0, 1, "0x0a counted dash");
    EXPECT_TRUE(to_step(p, 2, pl0a_special));
    EXPECT_EQ(p->wk.speed_x, 0x60000);
    EXPECT_EQ(p->wk.timer0, 20);
    EXPECT_EQ(p->wk.timer1, 2);
    if (edge) {
      p->edge_pushed = 2;  // the positive-x limit, ahead of a player facing it
      frame(p, pl0a_special);
      EXPECT_EQ(mv_step(p), 3);
      EXPECT_EQ(p->pushing, 1);
      continue;
    }
    for (int32_t hit = 0; hit < 2; hit++) {
      p->attack_result = 1;
      frame(p, pl0a_special);
      EXPECT_EQ(p->attack_result, 0);
      EXPECT_EQ(p->hits_spent, hit == 1 ? 1 : 0);
    }
    int32_t n = 2;
    while (mv_step(p) == 2 && n < 100) {
      frame(p, pl0a_special);
      n++;
    }
    EXPECT_EQ(n, 21);  // the time of 20 reads 0 on the 21st frame
    EXPECT_EQ(p->anim_no, 10u);
  }
  CASE(nullptr, 0);

  // Move 7 with the opponent 80.0 ahead leaps at ((80.0 / 80) x 24) / 16.
  PLW* p = move(0x0a, 7, 0, 1, "0x0a leap");
  pl_opponent(p)->wk.x = p->wk.x + 0x500000;
  EXPECT_TRUE(to_step(p, 2, pl0a_special));
  EXPECT_EQ(p->wk.speed_x, 0x18000);
  EXPECT_EQ(p->airborne, 1);
  EXPECT_EQ(calls_of("pl_jump_sd"), 1);

  // A strength past the rows reads none: one hole, the speeds left as they were.
  p = move(0x0a, 0, 3, 1, "0x0a bad strength");
  const char* hole = nullptr;
  while (mv_step(p) <= 1 && trace_frame < 50) {
    const char* h = frame(p, pl0a_special);
    if (h && !hole) hole = h;
  }
  EXPECT_STREQ(hole, "sp0_rate_t[3]");
  EXPECT_TRUE(p->wk.speed_x == 0 && p->wk.speed_y == 0 && p->wk.accel_y == 0);
}

// ---- 0x0a's intros: the type by the opponent, the waits of types 1 and 2 ----

void intros_0a() {
  if (!load("moves050a.bin")) return;
  struct row {
    uint8_t opponent, type;
  } rows[] = {{0x11, 2}, {0x16, 1}, {0x19, 3}, {0x03, 0}};
  for (const row& r : rows) {
    CASE("intro", r.opponent);
    PLW* p = set_up_050a(0x0a, 1, "0x0a intro skipped side");
    pl_opponent(p)->wk.char_id = r.opponent;
    sys_work()->winner = static_cast<int8_t>(p->side_no);
    start(p, routine_intro, mode_intro);
    frame(p, pl0a_appear);
    EXPECT_EQ(p->wk.kind[0], r.type);
    EXPECT_EQ(in(p, routine_play, mode_neutral), r.type == 0);
  }
  sys_work()->winner = -1;
  CASE(nullptr, 0);

  // Type 1 holds in its third phase until the opponent's +30 is set.
  PLW* p = set_up_050a(0x0a, 1, "0x0a intro type 1");
  pl_opponent(p)->wk.char_id = 0x16;
  start(p, routine_intro, mode_intro);
  for (int32_t n = 0; n < 60; n++) frame(p, pl0a_appear);
  EXPECT_EQ(own<uint8_t>(p, 969), 2);
  pl_opponent(p)->wk.timer1 = 1;
  frame(p, pl0a_appear);
  EXPECT_EQ(own<uint8_t>(p, 969), 3);
  EXPECT_EQ(p->anim_no, 82u);
  EXPECT_EQ(calls_of("Vib_req(0,4)"), 1);
  EXPECT_EQ(calls_of("ef_phit_spe_set(26,0)"), 1);
  for (int32_t i = 0; i < 16; i++) mark_pos_t[i] = static_cast<int16_t>(i + 1);
  // The eight sparks of mark_pos_t, last entry first, one a frame.
  for (int32_t i = 7; i >= 0; i--) {
    frame(p, pl0a_appear);
    char text[40];
    snprintf(text, sizeof text, "ef_phit_spe_set(%d,%d)", 2 * i + 1, 2 * i + 2);
    EXPECT_TRUE(frame_called(text));
  }
  EXPECT_TRUE(play_until_back(p, pl0a_appear, routine_intro, mode_intro, 200, nullptr) > 0);
  EXPECT_EQ(p->wk.timer0, 0);
  EXPECT_EQ(calls_of("ef_phit_spe_set(1,2)"), 1);  // no ninth spark

  // Type 2's jump: (start x - x) / 48, truncated toward zero, and the landing on the start x.
  p = set_up_050a(0x0a, 1, "0x0a intro type 2");
  pl_init_pos_tbl[0] = 0x123457;
  pl_opponent(p)->wk.char_id = 0x11;
  start(p, routine_intro, mode_intro);
  frame(p, pl0a_appear);
  EXPECT_EQ(p->wk.x, 0x123457 + 0xB00000);
  EXPECT_EQ(p->scroll_hold, 1);
  for (int32_t n = 0; n < 300 && own<uint8_t>(p, 969) < 5; n++) {
    int32_t x = p->wk.x;
    frame(p, pl0a_appear);
    if (own<uint8_t>(p, 969) == 5) EXPECT_EQ(p->wk.speed_x, (0x123457 - x) / 48);
    if (own<uint8_t>(p, 969) >= 3) EXPECT_EQ(p->wk.timer1, 1);
  }
  EXPECT_EQ(own<uint8_t>(p, 969), 5);
  EXPECT_TRUE(play_until_back(p, pl0a_appear, routine_intro, mode_intro, 300, nullptr) > 0);
  EXPECT_EQ(p->wk.x, 0x123457);
  EXPECT_EQ(p->scroll_hold, 0);
  pl_init_pos_tbl[0] = 0;

  // A win-pose index past the eight offsets reads none: one hole, the stance left.
  p = set_up_050a(0x0a, 1, "0x0a bad win pose");
  p->win_random = 8;
  start(p, routine_win, mode_win);
  frame(p, pl0a_win);
  frame(p, pl0a_win);
  EXPECT_STREQ(frame(p, pl0a_win), "win_chr_tbl__57_003F06F0[8]");
  EXPECT_EQ(p->anim_no, 0u);
}

// ---- The sweep: every chain of 0x05's and 0x0a's tables from step 0 hands back ----

// The opponent's +30 set, so the intros that wait for it go on.
PLW* sweep_set_up(uint8_t c, uint8_t facing) {
  PLW* p = set_up_050a(c, facing, trace_case);
  pl_opponent(p)->wk.timer1 = 1;
  return p;
}

bool no_super(uint16_t) { return false; }

void sweep() {
  if (!load("moves050a.bin")) return;
  fill_0a_tables();
  // 0x05's floating taunt (move 5) ends in the jump mode, played in slides_05.
  const sweep_chain chains_05[] = {
      {"0x05 intro", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"0x05 standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x05 standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x05 crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x05 crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x05 punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x05 kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
      {"0x05 special 0", routine_play, mode_special, 0, 0, 0, 0},
      {"0x05 special 1", routine_play, mode_special, 1, 0, 0, 0},
      {"0x05 special 2", routine_play, mode_special, 2, 0, 0, 0},
      {"0x05 special 3", routine_play, mode_special, 3, 0, 0, 0},
      {"0x05 special 3 kick", routine_play, mode_special, 3, 1, 0, 0},
      {"0x05 special 4", routine_play, mode_special, 4, 0, 0, 0},
      {"0x05 super 6", routine_play, mode_super, 6, 0, 0, 0},
      {"0x05 special 7", routine_play, mode_special, 7, 0, 0, 0},
      {"0x05 super 8", routine_play, mode_super, 8, 0, 0, 0},
      {"0x05 super 9", routine_play, mode_super, 9, 0, 0, 0},
      {"0x05 super 10", routine_play, mode_super, 10, 0, 0, 0},
      {"0x05 special 11", routine_play, mode_special, 11, 0, 0, 0},
      {"0x05 special 12", routine_play, mode_special, 12, 0, 0, 0},
      {"0x05 special 13", routine_play, mode_special, 13, 0, 0, 0},
  };
  const sweep_chain chains_0a[] = {
      {"0x0a intro type 0", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"0x0a intro type 1", routine_intro, mode_intro, 0, 0, 0, 0x16},
      {"0x0a intro type 2", routine_intro, mode_intro, 0, 0, 0, 0x11},
      {"0x0a intro type 3", routine_intro, mode_intro, 0, 0, 0, 0x19},
      {"0x0a standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x0a standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x0a crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x0a crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x0a punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x0a kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
  };
  constexpr int32_t count_05 = sizeof chains_05 / sizeof chains_05[0];
  constexpr int32_t count_0a = sizeof chains_0a / sizeof chains_0a[0];
  const sweep_fighter f05 = {0x05, pl05_atck, pl05_special, pl05_nage, pl05_appear, 0, no_super, sweep_set_up};
  const sweep_fighter f0a = {0x0a, pl0a_atck, pl0a_special, pl0a_nage, pl0a_appear, 15, super_0a, sweep_set_up};
  int32_t played = sweep_character(f05, chains_05, count_05) + sweep_character(f0a, chains_0a, count_0a);
  EXPECT_EQ(played, 12 * count_05 + 12 * (count_0a + 15));
}

}  // namespace

SCENARIO(character_moves_050a) {
  if (port_test::scenario_usage("usage: character_moves_050a FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  fixtures = port_test::scenario_argv[0];
  if (!load("moves050a.bin")) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  teleports_05();
  win_poses_05();
  slides_05();
  hold_throw_05();
  slide_0a();
  teleports_0a();
  dashes_0a();
  intros_0a();
  sweep();
  unbind_050a();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x05 and 0x0a");
}
