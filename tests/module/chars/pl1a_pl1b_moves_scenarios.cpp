// Characters 0x1a and 0x1b's move chains played frame by frame on the synthetic character
// "moves1a1b" (tests/module/player/characters/moves1a1b.json): every animation the generic one
// (2-call frames with the markers 1, 0, 2, 0, 3, 0, 0x80, 4, 0x81, 5, 6, 7 and the frame values 2,
// 1, 1 on the fourth, sixth and tenth frames, then the end); 1/1 a single 250-call frame without
// marker, to which a case points an animation when it writes the markers itself; 1/3 a loop of
// three frames (2, 2 and 1 calls) whose last one is its end. The objects, shells, grabs, effects
// and voices are recorded; the win tables and 0x1b's strength tables are the test's rows.
// Usage: character_moves_1a1b FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/grapple.h"
#include "game/chars/pl1a.h"
#include "game/chars/pl1b.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t routine_play = 0, routine_win = 4, routine_intro = 7, routine_throw = 2;
constexpr uint8_t mode_normal = 5, mode_special = 7, mode_super = 8, mode_intro = 1, mode_win = 2, mode_throw = 3;

// ---- Recorders of the units' own callees ----

// The shell the recorder of pshl1b_set leaves at +20 (0: it ended at once).
uint32_t live_shell;

void rec_pls1a(PLW*, int32_t type) { note("pls1a_set", 1, &type); }
void rec_pls1b(PLW*, int32_t type) { note("pls1b_set", 1, &type); }
HITCK_WORK* rec_pshl1b(PLW* p, int32_t kind) {
  note("pshl1b_set", 1, &kind);
  p->wk.target = live_shell;
  return nullptr;
}
int32_t rec_dm2(PLW*, int32_t row) {
  note("catch_dm_calc2", 1, &row);
  return 0;
}
void rec_sup(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_phit_sup_set", 2, a);
}
void rec_bomb(WORK*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_bomb_set", 2, a);
}
// The grab tests' answer (0: missed), so that a chain's path does not hang on the positions.
int32_t grab_answer;
int32_t rec_catch_check(PLW*, int32_t row) {
  note("catch_check", 1, &row);
  return grab_answer;
}
int32_t rec_jp_catch(PLW*, PLW*, int32_t row) {
  note("jp_catch_ck0", 1, &row);
  return grab_answer;
}
int32_t rec_dm_catch(PLW*, int32_t row) {
  note("dm_catch_check1", 1, &row);
  return grab_answer;
}
void rec_hosei0(PLW*) { note("catch_hosei0"); }
void rec_hosei1(PLW*) { note("catch_hosei1"); }
PLW* rec_ok_catch(PLW* p) {
  note("ok_catch");
  return pl_opponent(p);
}
void rec_cm_voice(PLW*, int32_t id) { note("VorqSnd_cm_vo_Req", 1, &id); }
void rec_vib(int32_t pad, int32_t pattern) {
  int32_t a[2] = {pad, pattern};
  note("Vib_req", 2, a);
}

PLW* set_up_1a1b(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(pl1a_call::pls1a_set, rec_pls1a);
  bind(pl1a_call::ef_bomb_set, rec_bomb);
  bind(pl1b_call::pls1b_set, rec_pls1b);
  bind(pl1b_call::pshl1b_set, rec_pshl1b);
  bind(pl1b_call::catch_dm_calc2, rec_dm2);
  bind(pl1b_call::ef_phit_sup_set, rec_sup);
  bind(throw_call::catch_hosei0, rec_hosei0);
  bind(throw_call::catch_hosei1, rec_hosei1);
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(grab_call::VorqSnd_cm_vo_Req, rec_cm_voice);
  bind(grab_call::Vib_req, rec_vib);
  bind(throw_call::catch_check, rec_catch_check);
  bind(pl1a_call::jp_catch_ck0, rec_jp_catch);
  bind(pl1a_call::dm_catch_check1, rec_dm_catch);
  grab_answer = 0;
  live_shell = 0;
  sys_work()->time_over = 0;
  sys_work()->slow_cycles = 0;
  return p;
}

void unbind_1a1b() {
  using port_test::unbind;
  unbind(pl1a_call::pls1a_set);
  unbind(pl1a_call::ef_bomb_set);
  unbind(pl1b_call::pls1b_set);
  unbind(pl1b_call::pshl1b_set);
  unbind(pl1b_call::catch_dm_calc2);
  unbind(pl1b_call::ef_phit_sup_set);
  unbind(throw_call::catch_hosei0);
  unbind(throw_call::catch_hosei1);
  unbind(throw_call::ok_catch);
  unbind(grab_call::VorqSnd_cm_vo_Req);
  unbind(grab_call::Vib_req);
  unbind(throw_call::catch_check);
  unbind(pl1a_call::jp_catch_ck0);
  unbind(pl1a_call::dm_catch_check1);
  unbind_recorders();
}

bool super_1a(uint16_t m) { return m == 3 || m == 10; }
bool super_1b(uint16_t m) { return m == 3 || m == 4 || m == 7 || m == 10; }

constexpr fighter_dispatch dispatch_1a = {pl1a_atck, pl1a_special, pl1a_nage, pl1a_appear, pl1a_win};
constexpr fighter_dispatch dispatch_1b = {pl1b_atck, pl1b_special, pl1b_nage, pl1b_appear, pl1b_win};
const fighter_dispatch& dispatch_of(const PLW* p) { return p->wk.char_id == 0x1a ? dispatch_1a : dispatch_1b; }

const char* play(PLW* p) { return frame(p, dispatcher_of(dispatch_of(p), p)); }
bool back(PLW* p) { return play_to_hand_back(dispatch_of(p), p); }
bool in(const PLW* p, uint8_t routine, uint8_t mode) { return p->wk.rtn[0] == routine && p->wk.rtn[1] == mode; }
// Frames while the step byte is `step`, at most `limit`; the count.
int32_t frames_at(PLW* p, int32_t step, int32_t limit = 400) {
  int32_t n = 0;
  while (n < limit && mv_step(p) == step) {
    play(p);
    n++;
  }
  return n;
}

PLW* move(uint8_t c, uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up_1a1b(c, facing);
  p->special_no = number;
  p->strength = strength;
  bool super = c == 0x1a ? super_1a(number) : super_1b(number);
  start(p, routine_play, super ? mode_super : mode_special);
  return p;
}

uint8_t own(const PLW* p, uint32_t offset) { return p->char_work[offset - 960]; }
void own_set(PLW* p, uint32_t offset, uint8_t v) { p->char_work[offset - 960] = v; }

struct saved_cell {
  int32_t* cell;
  int32_t value;
};
saved_cell saved_cells[16];
int32_t saved_count;
void point(uint32_t g, uint32_t n, uint32_t to_n) {
  if (saved_count < 16) saved_cells[saved_count++] = {anim_cell(g, n), *anim_cell(g, n)};
  alias(g, n, 1, to_n);
}
void long_frame(uint32_t g, uint32_t n) { point(g, n, 1); }
void restore_frames() {
  while (saved_count > 0) {
    saved_count--;
    *saved_cells[saved_count].cell = saved_cells[saved_count].value;
  }
}
void mark(PLW* p, uint8_t marker) { p->wk.frame_b3 = marker; }
uint32_t bits(float f) {
  uint32_t b;
  memcpy(&b, &f, 4);
  return b;
}

bool load_image(const char* fixtures) {
  return player_test::load_character(fixtures, "moves1a1b.bin", image, sizeof image) != 0;
}

void table_rows() {
  for (int32_t i = 0; i < 16; i++) {
    win_chr_tbl__57_0038F4F0[i] = static_cast<uint8_t>(i);
    win_chr_tbl2[i] = static_cast<uint8_t>(20 + i);
    win_chr_tbl__62_0038F710[i] = static_cast<uint8_t>(i);
  }
  for (int32_t s = 0; s < 3; s++) pl1b_sp72_tbl[s] = static_cast<int16_t>(10 + s);
  for (int32_t s = 0; s < 4; s++) {
    pl1b_spa2_tbl[s] = static_cast<int16_t>(30 + s);
    pl1b_spa3_tbl[s] = static_cast<int16_t>(6 - s);
  }
}

// ---- 0x1a: the win walk, the intros, the normals ----

void win_walk_1a() {
  // The opponent 100 pixels ahead: 3 a frame, the walk's 15th frame stops 55 short.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("win walk", facing);
    trace_case = "0x1a win walk";
    PLW* p = set_up_1a1b(0x1a, facing);
    PLW* o = pl_opponent(p);
    p->wk.x = 0;
    o->wk.x = (facing != 0 ? 100 : -100) * 0x10000;
    p->win_random = 2;  // entry 2 walks
    start(p, routine_win, mode_win);
    for (int32_t n = 0; n < 3; n++) play(p);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->anim_no, 2u);
    int32_t walked = frames_at(p, 3);
    EXPECT_EQ(walked, 15);
    EXPECT_EQ(p->wk.x_int, facing != 0 ? 45 : -45);
    EXPECT_EQ(p->anim_group, 0);
    EXPECT_EQ(p->anim_no, 44u + win_chr_tbl2[2]);
    // The end pose has stepped once: one call past its first frame's start.
    PLW ref = *p;
    pl_char_set(&ref, 0, 44u + win_chr_tbl2[2]);
    pl_char_move(&ref);
    EXPECT_EQ(p->wk.frame, ref.wk.frame);
    EXPECT_EQ(p->wk.frame_timer, ref.wk.frame_timer);
    play(p);
    EXPECT_EQ(calls_of("score_wait_wait"), 1);
  }
  // Other entries pose at once; time over always takes pose 1 without a walk.
  const struct {
    uint8_t pose, time_over;
    uint32_t anim;
  } rows[] = {{3, 0, 47}, {5, 0, 49}, {2, 1, 45}, {0, 1, 45}};
  for (const auto& r : rows) {
    CASE("win pose", r.pose * 10 + r.time_over);
    trace_case = "0x1a win pose";
    PLW* p = set_up_1a1b(0x1a, 1);
    int32_t x = p->wk.x;
    p->win_random = r.pose;
    sys_work()->time_over = r.time_over;
    start(p, routine_win, mode_win);
    for (int32_t n = 0; n < 3; n++) play(p);
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_EQ(p->anim_no, r.anim);
    EXPECT_EQ(p->win_random, r.time_over ? 1 : r.pose);
    EXPECT_EQ(p->wk.x, x);
  }
  sys_work()->time_over = 0;
  CASE(nullptr, 0);
}

void intros_1a() {
  // The markers of the generic animation, signed: against 0x0c the walk back by each one,
  // against 0x0d and 0x0f 47 pixels at each.
  const int8_t markers[] = {1, 2, 3, -128, 4, -127, 5, 6, 7};
  int32_t by_value = 0;
  for (int8_t m : markers) by_value += m;
  const int32_t marker_count = static_cast<int32_t>(sizeof markers);
  const struct {
    uint8_t opponent;
    bool winner_side;
    int32_t anim, forward, back;
  } rows[] = {
      {0x0c, true, 85, 48, by_value},        {0x0d, true, 82, 45, 47 * marker_count},
      {0x0f, false, 82, 45, 47 * marker_count}, {0x19, true, 83, 0, 0},
      {0x03, false, 36, 0, 0},               {0x03, true, -1, 0, 0},
  };
  for (const auto& r : rows) {
    CASE("0x1a intro", r.opponent * 10 + (r.winner_side ? 1 : 0));
    trace_case = "0x1a intro";
    PLW* p = set_up_1a1b(0x1a, 1);
    pl_opponent(p)->wk.char_id = r.opponent;
    sys_work()->winner = static_cast<int8_t>(r.winner_side ? p->side_no : p->side_no ^ 1);
    int16_t x0 = p->wk.x_int;
    start(p, routine_intro, mode_intro);
    sys_work()->intro_hold = 1;
    play(p);
    if (r.anim < 0) {
      EXPECT_FALSE(in(p, routine_intro, mode_intro));
      EXPECT_EQ(calls_of("pl_to_normal"), 1);
      continue;
    }
    EXPECT_EQ(p->anim_no, static_cast<uint32_t>(r.anim));
    EXPECT_EQ(p->wk.x_int, x0 + r.forward);
    EXPECT_EQ(p->scroll_hold, r.forward != 0 ? 1 : 0);
    EXPECT_EQ(calls_of("pls1a_set(5)"), r.opponent == 0x19 ? 1 : 0);
    uint32_t held = p->wk.frame;
    for (int32_t n = 0; n < 20; n++) play(p);
    EXPECT_EQ(p->wk.frame, held);
    EXPECT_EQ(p->wk.x_int, x0 + r.forward);
    sys_work()->intro_hold = 0;
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->wk.x_int, x0 + r.forward - r.back);
    EXPECT_EQ(p->scroll_hold, 0);
    EXPECT_EQ(p->intro_state, 0);
    EXPECT_EQ(p->anim_no, 0u);
  }
  sys_work()->intro_hold = 0;
  CASE(nullptr, 0);
}

void normals() {
  const struct {
    uint8_t c, stance, kick, strength, forward, back;
    int16_t distance;
    int32_t normal, step;
  } rows[] = {
      {0x1a, 0, 0, 0, 0, 0, 31, 0, 1},  {0x1a, 0, 0, 0, 0, 0, 32, 1, 1},  {0x1a, 0, 0, 1, 0, 0, 45, 2, 1},
      {0x1a, 0, 0, 2, 0, 0, 56, 5, 1},  {0x1a, 0, 1, 1, 1, 0, 47, 8, 1},  {0x1a, 0, 1, 2, 0, 0, 52, 11, 1},
      {0x1a, 1, 0, 2, 0, 0, 0, 14, 1},  {0x1a, 1, 1, 0, 0, 0, 0, 15, 1},  {0x1b, 0, 0, 1, 0, 0, 44, 3, 1},
      {0x1b, 0, 0, 2, 0, 0, 57, 4, 1},  {0x1b, 0, 1, 0, 0, 0, 48, 7, 1},  {0x1b, 0, 1, 1, 0, 0, 49, 8, 1},
      {0x1b, 0, 1, 1, 1, 0, 10, 32, 3}, {0x1b, 0, 1, 2, 1, 0, 51, 10, 1}, {0x1b, 0, 1, 2, 0, 0, 52, 11, 2},
      {0x1b, 0, 1, 2, 1, 1, 60, 11, 2}, {0x1b, 0, 1, 2, 1, 0, 60, 11, 2}, {0x1b, 1, 1, 1, 0, 0, 0, 16, 1},
  };
  for (const auto& r : rows) {
    CASE("normal", r.c * 1000000 + r.stance * 100000 + r.kick * 10000 + r.strength * 1000 + r.forward * 100 +
                       r.back * 10000000 + r.distance);
    trace_case = "normal";
    PLW* p = set_up_1a1b(r.c, 1);
    p->attack_stance = r.stance;
    p->attack_kind = r.kick;
    p->strength = r.strength;
    p->distance = r.distance;
    p->input_copy = static_cast<int16_t>((r.forward ? pl_lever_forward : 0) | (r.back ? pl_lever_back : 0));
    start(p, routine_play, mode_normal);
    play(p);
    char text[24];
    snprintf(text, sizeof text, "pl_atck_nml(%d)", r.normal);
    EXPECT_TRUE(frame_called(text));
    EXPECT_EQ(mv_step(p), r.step);
    if (r.c == 0x1b && r.step != 1) {
      // The moving kicks: back is tested first; forward lunges; neither stands.
      int32_t vx = r.back ? -0x30000 : r.forward ? 0x30000 : 0;
      int32_t ax = r.back ? 0x1800 : r.forward ? -0x1800 : 0;
      EXPECT_EQ(p->wk.speed_x, vx);
      EXPECT_EQ(p->wk.accel_x, ax);
    }
    EXPECT_TRUE(back(p));
    EXPECT_TRUE(in(p, 0, 0));
  }
  CASE(nullptr, 0);
}

// ---- 0x1a: move 0, the dashes, the follow-up, the object frames ----

void repeated_attack() {
  // Light and medium stay on the floor; the animation (the loop 1/3) runs strength + 1 times.
  int32_t run[2] = {0, 0};
  for (uint8_t s = 0; s < 2; s++) {
    CASE("move 0", s);
    point(2, s, 3);
    PLW* p = move(0x1a, 0, s, 1, "0x1a move 0");
    play(p);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->wk.timer0, s + 1);
    bool floor = true;
    int32_t n = 0;
    while (mv_step(p) == 3 && n < 100) {
      play(p);
      n++;
      floor = floor && p->airborne == 0 && p->wk.y == 0;
    }
    run[s] = n;
    EXPECT_TRUE(floor);
    EXPECT_EQ(p->anim_no, s + 3u);
    EXPECT_TRUE(back(p));
    restore_frames();
  }
  EXPECT_EQ(run[1] - run[0], 5);  // one more pass of the five-call loop
  // The heavy one hops on its first marker and lands 18 pixels further than the hop carried it.
  CASE("move 0 heavy", 2);
  PLW* p = move(0x1a, 0, 2, 1, "0x1a move 0 heavy");
  play(p);
  EXPECT_EQ(mv_step(p), 1);
  EXPECT_EQ(frames_at(p, 1), 1);  // the generic animation's first frame has marker 1
  EXPECT_EQ(p->airborne, 1);
  EXPECT_EQ(p->wk.speed_x, 0x40000);
  EXPECT_EQ(p->wk.speed_y, 0x40000);
  EXPECT_EQ(p->wk.accel_x, -0x1000);
  EXPECT_EQ(p->wk.accel_y, -0x8000);
  // The rate moves x by a step that shrinks by the acceleration each frame; the landing frame's
  // step is 18 pixels longer.
  int32_t xs[3] = {p->wk.x, p->wk.x, p->wk.x};
  int32_t hop = 0;
  while (mv_step(p) == 2 && hop < 200) {
    play(p);
    hop++;
    xs[0] = xs[1];
    xs[1] = xs[2];
    xs[2] = p->wk.x;
  }
  EXPECT_EQ(mv_step(p), 3);
  EXPECT_TRUE(hop >= 3);
  EXPECT_EQ(p->airborne, 0);
  EXPECT_EQ(p->wk.y_int, 0);
  EXPECT_EQ((xs[2] - xs[1]) - (xs[1] - xs[0]), 18 * 0x10000 - 0x1000);
  EXPECT_EQ(calls_of("pl_land_sd"), 1);
  EXPECT_TRUE(back(p));
  CASE(nullptr, 0);
}

void dashes() {
  struct row {
    const char* label;
    uint16_t number;
    uint8_t edge, pushing, marked;  // marked: frames with a marker, not counted
    int32_t frames;                 // frames of the dash step
  } rows[] = {
      {"move 4", 4, 0, 0, 0, 23}, {"move 4 at the edge", 4, 1, 0, 0, 6}, {"move 4 touching", 4, 0, 1, 0, 6},
      {"move 4 marked", 4, 0, 0, 3, 26}, {"move 4 marked at the edge", 4, 1, 0, 3, 9}, {"move 13", 13, 0, 0, 0, 20},
      {"move 13 at the edge", 13, 1, 0, 0, 6},
  };
  for (const row& r : rows) {
    CASE(r.label, r.number);
    long_frame(2, r.number == 4 ? 22 : 79);
    PLW* p = move(0x1a, r.number, 1, 1, r.label);
    play(p);
    EXPECT_EQ(own(p, 960), r.number == 4 ? 23 : 20);
    EXPECT_EQ(own(p, 961), 0);
    EXPECT_EQ(p->wk.speed_x, r.number == 4 ? 0x90000 : 0x80000);
    p->edge_pushed = r.edge;
    p->pushing = r.pushing;
    int32_t n = 0;
    while (mv_step(p) == 1 && n < 100) {
      mark(p, n >= 1 && n <= r.marked ? 1 : 0);
      play(p);
      n++;
    }
    EXPECT_EQ(n, r.frames);
    EXPECT_EQ(p->anim_no, r.number == 4 ? 25u : 80u);
    EXPECT_TRUE(back(p));
    restore_frames();
  }
  CASE(nullptr, 0);

  // The speed turns on the frame +960 goes from 7 to 6, with its smoke.
  long_frame(2, 22);
  PLW* p = move(0x1a, 4, 1, 1, "0x1a dash slowing");
  play(p);
  while (own(p, 960) > 7) play(p);
  EXPECT_EQ(p->wk.speed_x, 0x90000);
  chain_calls[0] = 0;
  play(p);
  EXPECT_EQ(own(p, 960), 6);
  EXPECT_EQ(p->wk.speed_x, 0x60000);
  EXPECT_EQ(p->wk.accel_x, -0x4000);
  EXPECT_EQ(calls_of("ef_smoke_attack_set(8)"), 1);
  restore_frames();

  // A follow-up asked while the dash has hit changes it into move 11; without the hit it does not.
  for (uint8_t hit = 0; hit < 2; hit++) {
    CASE("follow-up", hit);
    long_frame(2, 21);
    PLW* q = move(0x1a, 4, 0, 0, "0x1a follow-up");
    play(q);
    play(q);
    own_set(q, 965, 1);
    q->attack_result = hit;
    q->opponent_side = 1;
    play(q);
    EXPECT_EQ(q->special_no, hit ? 11 : 4);
    if (hit) {
      EXPECT_EQ(mv_step(q), 0);
      EXPECT_EQ(q->strength, 1);
      EXPECT_EQ(q->attacking, 1);
      EXPECT_EQ(q->wk.facing, 1);
      q->attack_result = 0;
      EXPECT_TRUE(back(q));
    }
    restore_frames();
  }
  CASE(nullptr, 0);
}

// Super 3 caught: two slams, the leap, the landing hit, the release in the last jump and the
// landing; on a marker-7 frame the thrower follows the opponent.
void grab_super_1a() {
  long_frame(2, 17);
  PLW* p = move(0x1a, 3, 1, 1, "0x1a super 3");
  p->wk.rtn[2] = 3;
  grab_answer = 1;
  pl_char_set(p, 2, 17);
  const struct {
    uint8_t marker, value;
    int32_t step;  // after the frame
  } marks[] = {{1, 0, 5}, {7, 0, 5}, {1, 0, 5}, {10, 0, 6}, {8, 0, 6}, {3, 0, 7}};
  for (const auto& m : marks) {
    mark(p, m.marker);
    p->wk.frame_b2 = m.value;
    play(p);
    EXPECT_EQ(mv_step(p), m.step);
  }
  EXPECT_EQ(calls_of("catch_check(39)"), 1);
  EXPECT_EQ(calls_of("catch_hosei1"), 1);
  EXPECT_EQ(calls_of("catch_dm_calc(66)"), 2);
  EXPECT_EQ(p->airborne, 1);
  EXPECT_EQ(p->wk.speed_y, 0x88000);
  mark(p, 0);
  EXPECT_TRUE(frames_at(p, 7) > 1);
  EXPECT_EQ(calls_of("catch_dm_calc(72)"), 1);
  EXPECT_EQ(p->airborne, 0);
  mark(p, 5);
  play(p);
  EXPECT_EQ(mv_step(p), 9);
  EXPECT_EQ(calls_of("catch_out(83)"), 1);
  EXPECT_EQ(p->wk.speed_y, 0xA0000);
  mark(p, 0);
  p->wk.frame_b2 = 4;
  EXPECT_TRUE(frames_at(p, 9) > 1);
  EXPECT_EQ(calls_of("pls1a_set(4)"), 1);
  EXPECT_EQ(p->anim_no, 20u);
  EXPECT_EQ(own(p, 962), 0);
  EXPECT_TRUE(back(p));
  grab_answer = 0;
  restore_frames();
}

// Object frames: the frame value is the object's type, once; 99 marks it done, 0 clears +962.
void object_frames() {
  PLW* p = move(0x1a, 10, 1, 1, "0x1a object frames");
  p->wk.rtn[2] = 11;
  p->airborne = 1;
  p->wk.y_int = 60;
  mv_speeds(p, 0, 0, 0, 0);
  pl_char_set(p, 1, 1);
  const struct {
    uint8_t value, after, kept;
    int32_t made;
  } frames[] = {{7, 99, 7, 7}, {99, 99, 7, -1}, {0, 0, 0, -1}, {200, 99, 200, 200}};
  for (const auto& f : frames) {
    CASE("object frame", f.value);
    mark(p, 3);  // held: no fall
    p->wk.frame_b2 = f.value;
    chain_calls[0] = 0;
    play(p);
    EXPECT_EQ(p->wk.frame_b2, f.after);
    EXPECT_EQ(own(p, 962), f.kept);
    char text[24];
    snprintf(text, sizeof text, "pls1a_set(%d)", f.made);
    EXPECT_EQ(calls_of(text), f.made >= 0 ? 1 : 0);
    EXPECT_EQ(mv_step(p), 11);
  }
  CASE(nullptr, 0);

  // Move 6's hold makes its objects on its markers only; its frame values are only kept.
  PLW* q = move(0x1a, 6, 1, 1, "0x1a move 6 hold");
  q->wk.rtn[2] = 3;
  pl_char_set(q, 1, 1);
  const struct {
    uint8_t marker, value, kept;
  } hold[] = {{2, 0, 0}, {0, 9, 9}, {4, 99, 9}, {0, 0, 0}, {1, 12, 0}};
  for (const auto& h : hold) {
    mark(q, h.marker);
    q->wk.frame_b2 = h.value;
    play(q);
    EXPECT_EQ(own(q, 962), h.kept);
  }
  EXPECT_EQ(calls_of("pls1a_set(7)"), 1);
  EXPECT_EQ(calls_of("pls1a_set(2)"), 1);
  EXPECT_EQ(calls_of("pls1a_set(6)"), 1);
  EXPECT_EQ(calls_of("pls1a_set(9)"), 0);
  EXPECT_EQ(calls_of("catch_out(45)"), 1);
  EXPECT_EQ(calls_of("Vib_req(0,4)"), 1);
  EXPECT_EQ(q->wk.frame_b2, 99);
  EXPECT_EQ(mv_step(q), 4);
}

// ---- 0x1b: the win poses, the diving kick's landing ----

void win_poses_1b() {
  const struct {
    uint8_t sex, opponent, drawn, pose;
    bool speech, voice19, object;
  } rows[] = {
      {1, 0x03, 0, 3, false, false, false}, {1, 0x03, 5, 3, false, false, false},
      {0, 0x03, 3, 0, false, false, false}, {0, 0x25, 3, 1, true, false, false},
      {1, 0x25, 0, 1, true, false, false},  {0, 0x03, 4, 4, false, true, false},
      {0, 0x03, 2, 2, false, false, true},  {0, 0x03, 5, 5, false, false, true},
  };
  for (const auto& r : rows) {
    CASE("0x1b win", r.sex * 1000 + r.opponent * 10 + r.drawn);
    trace_case = "0x1b win";
    PLW* p = set_up_1a1b(0x1b, 0);
    PLW* o = pl_opponent(p);
    o->sex = r.sex;
    o->wk.char_id = r.opponent;
    p->win_random = r.drawn;
    start(p, routine_win, mode_win);
    for (int32_t n = 0; n < 3; n++) play(p);
    EXPECT_EQ(p->win_random, r.pose);
    EXPECT_EQ(p->anim_no, 44u + win_chr_tbl__62_0038F710[r.pose]);
    EXPECT_EQ(calls_of("pl_speech(6)"), r.speech ? 1 : 0);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(19)"), r.voice19 ? 1 : 0);
    EXPECT_EQ(calls_of("pls1b_set(4)"), r.object ? 1 : 0);
    play(p);
    EXPECT_EQ(calls_of("score_wait_wait"), 1);
  }
  CASE(nullptr, 0);
}

void diving_kick_landing() {
  const struct {
    uint8_t jump_kind, cpu, down;
    int32_t hold;
    const char* end;
  } rows[] = {
      {0, 0, 1, 0, "pl_to_sit"},   {255, 0, 1, 7, "pl_to_sit"}, {255, 0, 0, 7, "pl_to_normal"},
      {0, 1, 1, 0, "pl_to_normal"}, {255, 1, 1, 7, "pl_to_normal"},
  };
  int32_t plain = -1;
  for (const auto& r : rows) {
    CASE("diving kick landing", r.jump_kind + r.cpu * 1000 + r.down * 10000);
    trace_case = "0x1b diving kick";
    point(3, 31, 3);
    PLW* p = set_up_1a1b(0x1b, 1);
    p->attack_stance = 2;
    p->attack_kind = 1;
    p->strength = 2;
    p->jump_kind = r.jump_kind;
    p->cpu = r.cpu;
    p->airborne = 1;
    p->wk.speed_y = -0x40000;  // the dive, just above the floor
    start(p, routine_play, mode_normal);
    p->wk.rtn[2] = 1;
    mark(p, 0);
    play(p);  // below the floor at once: the landing
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(p->step_timer, r.hold);
    EXPECT_EQ(p->jump_kind, 0);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_EQ(p->anim_group, 3);
    EXPECT_EQ(p->anim_no, 31u);
    uint32_t landing = p->wk.frame;
    for (int32_t n = 0; n < r.hold; n++) {
      play(p);
      EXPECT_EQ(p->wk.frame, landing);
    }
    p->lever_face[lever_current] = r.down ? pl_lever_down : 0;
    int32_t n = 0;
    while (in(p, routine_play, mode_normal) && n < 50) {
      play(p);
      n++;
    }
    if (r.hold == 0 && plain < 0) plain = n;
    if (plain >= 0) EXPECT_EQ(n, plain);
    EXPECT_EQ(calls_of(r.end), 1);
    restore_frames();
  }
  CASE(nullptr, 0);
}

// ---- 0x1b: the projectiles, the kick flurry, super 7 ----

void projectiles() {
  const struct {
    uint16_t number;
    int32_t kind;
    uint32_t after;  // + strength for moves 0 and 1
    bool by_strength;
  } rows[] = {{0, 0, 66, true}, {1, 1, 69, true}, {3, 2, 14, false}, {4, 3, 18, false}};
  for (const auto& r : rows) {
    CASE("projectile", r.number);
    PLW* p = move(0x1b, r.number, 1, 1, "0x1b projectile");
    live_shell = 0x1234;
    int32_t wait_step = r.number <= 1 ? 2 : 4;
    int32_t n = 0;
    while (mv_step(p) != wait_step && n < 100) {
      play(p);
      n++;
    }
    EXPECT_EQ(mv_step(p), wait_step);
    char text[24];
    snprintf(text, sizeof text, "pshl1b_set(%d)", r.kind);
    EXPECT_EQ(calls_of(text), 1);
    // A shell that lives holds the step; its end lets the move go on.
    for (int32_t k = 0; k < 300; k++) play(p);
    EXPECT_EQ(mv_step(p), wait_step);
    p->wk.target = 0;
    play(p);
    EXPECT_EQ(mv_step(p), wait_step + 1);
    EXPECT_EQ(p->anim_no, r.after + (r.by_strength ? 1u : 0u));
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

void kick_flurry() {
  struct row {
    const char* label;
    uint8_t mode;
    int32_t pair_after;  // the marker after which the kick pair comes, -1 never
    int32_t markers;     // markers until the flurry ends
    uint8_t buffer;      // +669 on the frame after the pair
  } rows[] = {
      {"flurry", mode_special, -1, 4, 0},
      {"flurry cut", mode_special, 1, 2, 1},
      {"flurry in parry mode", 13, 1, 4, 2},
  };
  for (const row& r : rows) {
    CASE(r.label, r.mode);
    long_frame(2, 22);
    PLW* p = move(0x1b, 6, 1, 1, r.label);
    p->wk.rtn[1] = r.mode;
    play(p);
    EXPECT_EQ(p->step_timer, 4);
    int32_t markers = 0;
    while (mv_step(p) == 1 && markers < 10) {
      play(p);  // a frame without marker
      if (markers == r.pair_after) {
        p->lever_face[lever_changed] = 0x50;
        play(p);
        p->lever_face[lever_changed] = 0;
        EXPECT_EQ(p->common_cmd[8].report, r.buffer);
        EXPECT_EQ(mv_step(p), 1);
      }
      mark(p, 1);
      play(p);
      markers++;
    }
    EXPECT_EQ(markers, r.markers);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(p->anim_no, 25u);
    EXPECT_TRUE(back(p));
    restore_frames();
  }
  CASE(nullptr, 0);
}

// The fade's bit patterns frame by frame, from tools/console_fade_model.py.
constexpr uint32_t fade_bits[20] = {
    0x3F733334, 0x3F666667, 0x3F59999A, 0x3F4CCCCD, 0x3F400000, 0x3F333333, 0x3F266666,
    0x3F199999, 0x3F0CCCCC, 0x3EFFFFFF, 0x3EE66665, 0x3ECCCCCB, 0x3EB33331, 0x3E999997,
    0x3E7FFFFB, 0x3E4CCCC8, 0x3E199995, 0x3DCCCCC4, 0x3D4CCCBB, 0xB3900000,
};

void dashing_super() {
  // The dash: the flash on a frame value, its length from the table; without contact it ends.
  long_frame(2, 27);
  PLW* p = move(0x1b, 7, 1, 1, "0x1b super 7 dash");
  play(p);
  play(p);
  EXPECT_EQ(mv_step(p), 1);
  p->wk.frame_b2 = 1;
  play(p);
  EXPECT_EQ(mv_step(p), 2);
  EXPECT_EQ(p->super_freeze, 1);
  EXPECT_EQ(p->wk.speed_x, 0x80000);
  EXPECT_EQ(calls_of("pl_spcom_ef(7,35)"), 1);
  p->wk.frame_b2 = 0;
  play(p);
  EXPECT_EQ(mv_step(p), 3);
  EXPECT_EQ(p->super_freeze, 0);
  EXPECT_EQ(p->wk.timer1, 3);
  EXPECT_EQ(p->step_timer, pl1b_sp72_tbl[1]);
  EXPECT_EQ(calls_of("pls1b_set(1)"), 1);
  EXPECT_EQ(frames_at(p, 3), pl1b_sp72_tbl[1]);
  EXPECT_EQ(mv_step(p), 5);
  EXPECT_EQ(calls_of("VorqSnd_cm_vo_Req(64)"), 1);
  EXPECT_EQ(p->roll_mark, 1);
  EXPECT_TRUE(back(p));
  restore_frames();

  // On a hit: the fade lasts 20 frames whatever the hits do; strength + 1 hits, three frames
  // apart, the first on the third.
  for (uint8_t s = 0; s < 3; s++) {
    CASE("super 7 fade", s);
    long_frame(2, 28);
    PLW* q = move(0x1b, 7, s, 1, "0x1b super 7 fade");
    q->wk.rtn[2] = 3;
    q->wk.timer1 = static_cast<int16_t>(s + 2);
    q->step_timer = 10;
    q->attack_result = 1;
    play(q);
    EXPECT_EQ(mv_step(q), 4);
    EXPECT_EQ(q->wk.timer0, 3);
    EXPECT_EQ(q->no_turn, 1);
    EXPECT_EQ(bits(q->wk.alpha), 0x3F800000u);
    EXPECT_EQ(q->wk.disp_flags, 32u);
    char hit[24];
    snprintf(hit, sizeof hit, "catch_dm_calc(%d)", s + 75);
    int32_t hits_on[8];
    int32_t hits = 0;
    for (int32_t f = 0; f < 20; f++) {
      EXPECT_EQ(mv_step(q), 4);
      play(q);
      if (frame_called(hit) && hits < 8) hits_on[hits++] = f + 1;
      if (f < 19) EXPECT_EQ(bits(q->wk.alpha), fade_bits[f]);
    }
    EXPECT_EQ(hits, s + 1);
    for (int32_t h = 0; h < hits; h++) EXPECT_EQ(hits_on[h], 3 * (h + 1));
    EXPECT_EQ(mv_step(q), 5);
    EXPECT_EQ(bits(q->wk.alpha), 0x3F800000u);
    EXPECT_EQ(q->wk.disp_flags, 0u);
    EXPECT_EQ(calls_of("pls1b_set(2)"), 1);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(33)"), 1);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(44)"), 1);
    EXPECT_EQ(calls_of("ef_phit_sup_set(-43,43)"), s + 1);
    restore_frames();
  }
  CASE(nullptr, 0);
}

// Super 10 holds the opponent for its table's frames, a hit every interval (the first full, the
// later ones held), then throws.
void grab_super() {
  long_frame(2, 46);
  PLW* p = move(0x1b, 10, 1, 1, "0x1b super 10");
  p->wk.rtn[2] = 3;
  p->wk.timer0 = pl1b_spa2_tbl[1];
  p->wk.timer1 = 1;
  p->wk.kind[0] = 15;
  p->wk.kind[1] = 0;
  own_set(p, 962, 0);
  int32_t n = frames_at(p, 3);
  EXPECT_EQ(n, pl1b_spa2_tbl[1]);
  EXPECT_EQ(calls_of("catch_dm_calc(67)"), 1);
  int32_t later = (pl1b_spa2_tbl[1] - 1) / pl1b_spa3_tbl[1];
  EXPECT_EQ(calls_of("catch_dm_calc2(67)"), later);
  EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(44)"), 2);  // at 15 and 30 frames; then 100 apart
  EXPECT_EQ(pl_opponent(p)->element_running, 3);
  restore_frames();
}

// ---- The sweep: every chain of both fighters' tables from step 0 hands back ----

// 0x1a's air special lands only from the air: every chain starts 40 pixels up, falling, which
// the ground steps leave as it is.
PLW* sweep_set_up(uint8_t c, uint8_t facing) {
  PLW* p = set_up_1a1b(c, facing);
  if (c == 0x1a) {
    p->wk.y_int = 40;
    p->wk.accel_y = -0x6000;
  }
  return p;
}

void sweep() {
  const sweep_chain chains[] = {
      {"intro", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"intro 0x0c", routine_intro, mode_intro, 0, 0, 0, 0x0c},
      {"intro 0x0d", routine_intro, mode_intro, 0, 0, 0, 0x0d},
      {"intro 0x19", routine_intro, mode_intro, 0, 0, 0, 0x19},
      {"intro 0x25", routine_intro, mode_intro, 0, 0, 0, 0x25},
      {"standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
      {"air throw", routine_throw, mode_throw, 0, 0, 1, 0},
      {"diving kick", routine_play, mode_normal, 0, 1, 2, 0},
  };
  const sweep_fighter f1a = {0x1a, pl1a_atck, pl1a_special, pl1a_nage, pl1a_appear, 14, super_1a, sweep_set_up};
  EXPECT_EQ(sweep_character(f1a, chains, 11), 12 * (11 + 14));
  const sweep_fighter f1b = {0x1b, pl1b_atck, pl1b_special, pl1b_nage, pl1b_appear, 12, super_1b, set_up_1a1b};
  EXPECT_EQ(sweep_character(f1b, chains, 13), 12 * (13 + 12));
}

}  // namespace

SCENARIO(character_moves_1a1b) {
  if (port_test::scenario_usage("usage: character_moves_1a1b FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (!load_image(port_test::scenario_argv[0])) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  table_rows();
  win_walk_1a();
  intros_1a();
  normals();
  repeated_attack();
  dashes();
  grab_super_1a();
  object_frames();
  win_poses_1b();
  diving_kick_landing();
  projectiles();
  kick_flurry();
  dashing_super();
  grab_super();
  sweep();
  unbind_1a1b();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x1a and 0x1b");
}
