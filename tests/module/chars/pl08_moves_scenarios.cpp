// Character 0x08's move chains played frame by frame on the synthetic character "moves08"
// (tests/module/player/characters/moves08.json): the boxes of moves0406 (attack row r reaches r
// units and the throw box is a point, so the air grab with row 46 takes an opponent up to 46
// away), every animation the generic one (2-frame frames with the markers 1, 0, 2, 0, 3, 0,
// 0x80, 4, 0x81, 5, 6, 7, then a hold frame) but for three of group 1 the cases point animations
// at: 1/9 with a single bit-7 marker after 16 frames (the throw super's held hits, its hang once
// the hop has risen, and the super dive's flash), 1/10 without markers (the rolling hops, which
// then bounce only on landing) and 1/11 with the markers 0, 4, 1, 2 (the ground throws: hit,
// release, turn back); the back flip 2/45 has those markers too (its second hop waits for a 2).
// The unit's strength tables take the test's own rows.
// Usage: character_moves_08 FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/grapple.h"
#include "game/chars/pl08.h"
#include "game/player/char_frame.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4, routine_intro = 7;
constexpr uint8_t mode_neutral = 0, mode_normal = 5, mode_special = 7, mode_super = 8, mode_throw = 3,
                  mode_intro = 1, mode_win = 2;

// ---- Recorders of the unit's own callees ----

void rec_pls08(PLW*, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pls08_set", 2, a);
}
void rec_efct08(PLW*) { note("efct08_set"); }
void rec_cm_vo(PLW*, int32_t id) { note("VorqSnd_cm_vo_Req", 1, &id); }
// The air-grab test's answer: the opponent in reach or not.
bool catch_answer;
int32_t rec_jp_catch(PLW*, PLW*, int32_t row) {
  note("jp_catch_ck0", 1, &row);
  return catch_answer ? 1 : 0;
}

// The camera x, 16.16, at scroll_work +4 (its integer part is +6).
void camera(int32_t x) { memcpy(scroll_work + 4, &x, 4); }

uint8_t own_byte(const PLW* p, uint32_t offset) { return p->char_work[offset - 960]; }
void glide_floor_set(PLW* p, int16_t y) { memcpy(&p->char_work[964 - 960], &y, sizeof y); }

// Both players of 0x08 as pl08_init leaves them (claw and mask worn), the camera at 0.
PLW* set_up_08(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(pl08_call::pls08_set, rec_pls08);
  bind(pl08_call::efct08_set, rec_efct08);
  bind(grab_call::VorqSnd_cm_vo_Req, rec_cm_vo);
  bind(pl08_call::jp_catch_ck0, rec_jp_catch);
  catch_answer = false;
  for (int s = 0; s < 2; s++) {
    player_work[s].variant = 1;
    player_work[s].char_work[0] = 1;
    player_work[s].char_work[1] = 1;
  }
  camera(0);
  return p;
}

void unbind_08() {
  using port_test::unbind;
  unbind(pl08_call::pls08_set);
  unbind(pl08_call::efct08_set);
  unbind(grab_call::VorqSnd_cm_vo_Req);
  unbind(pl08_call::jp_catch_ck0);
  unbind_recorders();
}

bool is_super(uint16_t m) { return m >= 6 && m <= 10; }

PLW* move(uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up_08(0x08, facing);
  p->special_no = number;
  p->strength = strength;
  start(p, routine_play, is_super(number) ? mode_super : mode_special);
  return p;
}

int32_t (*dispatcher(const PLW* p))(PLW*) {
  switch (p->wk.rtn[0]) {
    case routine_intro:
      return pl08_appear;
    case routine_throw:
      return pl08_nage;
    case routine_win:
      return pl08_win;
    default:
      return p->wk.rtn[1] == mode_normal ? pl08_atck : pl08_special;
  }
}

const char* play(PLW* p) { return frame(p, dispatcher(p)); }

bool to_step(PLW* p, int32_t step) {
  for (int32_t n = 0; n < 400 && mv_step(p) != step; n++) play(p);
  return mv_step(p) == step;
}

bool in(const PLW* p, uint8_t routine, uint8_t mode) { return p->wk.rtn[0] == routine && p->wk.rtn[1] == mode; }

// Frames until the routine bytes leave the ones the chain started in; false after 600.
bool back(PLW* p) {
  uint8_t r = p->wk.rtn[0], m = p->wk.rtn[1];
  return play_until_back(p, dispatcher(p), r, m, 600, nullptr) > 0;
}

// A random state whose next Rnd() & 3 is `want`.
void draw_next(uint32_t want) {
  for (uint32_t seed = 1; seed < 256; seed++) {
    Krnd0 = static_cast<uint8_t>(seed);
    Krnd1 = 1;
    if ((Rnd() & 3) != want) continue;
    Krnd0 = static_cast<uint8_t>(seed);
    Krnd1 = 1;
    return;
  }
  EXPECT_TRUE(false);
}

// ---- The image and the unit's tables ----


constexpr uint8_t hit_row_base = 120;  // sp7_hit_dt_t[4 s + k] = 120 + 4 s + k

void table_rows() {
  for (int32_t s = 0; s < 3; s++) {
    int32_t glide[4] = {0x60000, -0x4000, 0, -0x1000};
    int32_t jump[4] = {-0x30000, 0, 0x70000, -0x8000};
    memcpy(&sp4_rate_t_0038CEA0[4 * s], glide, sizeof glide);
    memcpy(&sp5_rate_t_0038CEE0[4 * s], jump, sizeof jump);
    memcpy(&sp8_rate_t_0038CFD0[4 * s], jump, sizeof jump);
    sp8_irate_t[2 * s] = -0x60000;
    sp8_irate_t[2 * s + 1] = 0x4000;
    for (int32_t k = 0; k < 4; k++) sp7_hit_dt_t[4 * s + k] = static_cast<uint8_t>(hit_row_base + 4 * s + k);
    korogari_t[s] = static_cast<uint8_t>(1 + s);
  }
}

bool load_image(const char* fixtures) {
  if (player_test::load_character(fixtures, "moves08.bin", image, sizeof image) == 0) return false;
  alias(2, 27, 1, 9);
  alias(2, 26, 1, 9);
  alias(2, 48, 1, 11);
  alias(2, 49, 1, 11);
  for (uint32_t s = 0; s < 3; s++) alias(2, 1 + s, 1, 10);
  return true;
}

// ---- Win types: by the opponent's sex byte, the draw and the mask ----

void win_types() {
  struct row {
    uint8_t sex, mask;
    uint32_t draw;
    uint8_t type;
    int32_t effects;
    uint32_t anim;
  } rows[] = {{1, 0, 1, 4, 0, 48}, {1, 1, 2, 4, 0, 48}, {0, 1, 0, 0, 0, 44}, {0, 1, 1, 1, 1, 45},
              {0, 1, 2, 2, 0, 46}, {0, 0, 2, 1, 1, 45}, {0, 0, 3, 3, 0, 47}};
  for (const row& r : rows) {
    CASE("win type", r.sex * 100 + r.mask * 10 + r.draw);
    PLW* p = set_up_08(0x08, 0);
    trace_case = "0x08 win type";
    pl_opponent(p)->sex = r.sex;
    p->opponent_side = 1;
    p->char_work[1] = r.mask;
    start(p, routine_win, mode_win);
    play(p);
    EXPECT_EQ(p->wk.facing, 1);
    draw_next(r.draw);
    play(p);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(p->wk.kind[0], r.type);
    EXPECT_EQ(calls_of("efct08_set"), r.effects);
    play(p);
    EXPECT_EQ(p->anim_no, r.anim);
    for (int32_t n = 0; n < 120; n++) play(p);
    EXPECT_TRUE(calls_of("score_wait_wait") > 0);
    if (r.type == 4) EXPECT_TRUE(calls_of("pls08_set(0,0)") > 0);
  }
  CASE(nullptr, 0);

  // Type 3 leaps at an opponent 100 pixels right: a hundredth of the distance a frame.
  PLW* p = set_up_08(0x08, 1);
  trace_case = "0x08 win type 3";
  p->wk.x = 0;
  pl_opponent(p)->wk.x = 100 * 0x10000;
  start(p, routine_win, mode_win);
  play(p);
  draw_next(3);
  play(p);
  for (int32_t n = 0; n < 40 && own_byte(p, 967) < 2; n++) play(p);
  EXPECT_EQ(own_byte(p, 967), 2);
  EXPECT_EQ(p->wk.speed_x, 0x10000);
  EXPECT_EQ(p->wk.accel_y, -20480);
  for (int32_t n = 0; n < 100 && own_byte(p, 967) < 3; n++) play(p);
  EXPECT_EQ(own_byte(p, 967), 3);
  EXPECT_EQ(p->wk.y, 0);
  EXPECT_EQ(calls_of("pl_land_sd"), 1);

  // A win type past the table is a hole.
  p->wk.kind[0] = 5;
  EXPECT_STREQ(play(p), "win_move_tbl__60[5]");
}

// ---- Intro types, in their order ----

void intro_types() {
  struct row {
    uint8_t sex, id;
    bool winner_side;
    int32_t type;  // -1: neutral at once
    uint32_t anim;
  } rows[] = {{1, 0x08, false, 1, 80}, {1, 0x03, true, 1, 80}, {0, 0x08, false, 2, 81}, {0, 0x0a, false, 2, 81},
              {0, 0x1b, true, 2, 81},  {0, 0x25, false, 2, 81}, {0, 0x04, false, 3, 82}, {0, 0x05, false, 3, 82},
              {0, 0x06, false, 3, 82}, {0, 0x07, true, 3, 82},  {0, 0x17, false, 3, 82}, {0, 0x18, false, 3, 82},
              {0, 0x20, false, 3, 82}, {0, 0x27, false, 3, 82}, {0, 0x03, false, 0, 36}, {0, 0x19, false, 0, 36},
              {0, 0x03, true, -1, 0},  {0, 0x26, true, -1, 0}};
  for (const row& r : rows) {
    CASE("intro", r.sex * 1000 + r.id * 10 + (r.winner_side ? 1 : 0));
    PLW* p = set_up_08(0x08, 1);
    trace_case = "0x08 intro type";
    PLW* o = pl_opponent(p);
    o->sex = r.sex;
    o->wk.char_id = r.id;
    sys_work()->winner = r.winner_side ? static_cast<int8_t>(p->side_no) : static_cast<int8_t>(p->side_no ^ 1);
    start(p, routine_intro, mode_intro);
    EXPECT_TRUE(play(p) == nullptr);
    if (r.type < 0) {
      EXPECT_TRUE(in(p, routine_play, mode_neutral));
      EXPECT_EQ(calls_of("pl_to_normal"), 1);
      continue;
    }
    EXPECT_EQ(p->wk.kind[0], r.type);
    EXPECT_EQ(p->anim_no, r.anim);
    EXPECT_TRUE(back(p));
    EXPECT_TRUE(in(p, routine_play, mode_neutral));
    if (r.type == 0) EXPECT_EQ(calls_of("pls08_set(1,0)"), 1);
    if (r.type == 2) EXPECT_TRUE(calls_of("pls08_set(0,0)") > 0);
  }
  sys_work()->winner = -1;
  CASE(nullptr, 0);

  // The intros wait while SYSTEM_WORK +322 holds them.
  PLW* p = set_up_08(0x08, 1);
  trace_case = "0x08 intro held";
  pl_opponent(p)->wk.char_id = 0x04;
  sys_work()->intro_hold = 1;
  start(p, routine_intro, mode_intro);
  for (int32_t n = 0; n < 60; n++) play(p);
  EXPECT_TRUE(in(p, routine_intro, mode_intro));
  sys_work()->intro_hold = 0;
  EXPECT_TRUE(back(p));
}

// ---- Normals: the claw, the distance and the lever ----

void normals() {
  struct row {
    uint8_t stance, kick, strength;
    int16_t distance;
    uint8_t claw;
    bool forward;
    int32_t normal, step;
  } rows[] = {
      {0, 0, 0, 31, 1, false, 0, 1},  {0, 0, 0, 32, 1, false, 1, 1},  {0, 0, 0, 31, 0, false, 32, 1},
      {0, 0, 0, 32, 0, false, 33, 1}, {0, 0, 1, 43, 1, false, 2, 1},  {0, 0, 2, 58, 1, false, 5, 1},
      {0, 1, 0, 47, 1, false, 6, 1},  {0, 1, 1, 48, 1, false, 9, 1},  {0, 1, 1, 10, 1, true, 31, 2},
      {0, 1, 2, 10, 1, true, 30, 5},  {0, 1, 2, 51, 1, false, 10, 2}, {0, 1, 2, 52, 1, false, 11, 2},
      {1, 0, 0, 10, 1, false, 12, 1}, {1, 0, 0, 10, 0, false, 34, 1}, {1, 0, 2, 10, 0, false, 14, 1},
      {1, 1, 1, 10, 1, false, 16, 1}, {1, 1, 2, 10, 1, false, 17, 2},
  };
  for (const row& r : rows) {
    CASE("normal", r.stance * 10000 + r.kick * 1000 + r.strength * 100 + r.distance + (r.claw ? 0 : 50));
    PLW* p = set_up_08(0x08, 1);
    trace_case = "0x08 normal";
    p->attack_stance = r.stance;
    p->attack_kind = r.kick;
    p->strength = r.strength;
    p->distance = r.distance;
    p->char_work[0] = r.claw;
    p->variant = r.claw;
    p->input_copy = r.forward ? pl_lever_forward : 0;
    start(p, routine_play, mode_normal);
    play(p);
    char text[24];
    snprintf(text, sizeof text, "pl_atck_nml(%d)", r.normal);
    EXPECT_TRUE(frame_called(text));
    EXPECT_EQ(mv_step(p), r.step);
    if (r.stance == 1 && r.kick == 1 && r.strength == 2) EXPECT_EQ(p->wk.speed_x, 0x80000);
  }
  CASE(nullptr, 0);

  // The forward heavy kick leaps 24 pixels forward on its marker and lands on its feet.
  PLW* p = set_up_08(0x08, 1);
  trace_case = "0x08 leaping kick";
  p->attack_kind = 1;
  p->strength = 2;
  p->input_copy = pl_lever_forward;
  start(p, routine_play, mode_normal);
  int16_t x0 = p->wk.x_int;
  while (mv_step(p) != 6 && trace_frame < 100) play(p);
  EXPECT_EQ(p->airborne, 1);
  EXPECT_EQ(p->wk.x_int - x0, 24);
  EXPECT_EQ(p->wk.speed_x, 0x50000);
  EXPECT_TRUE(back(p));
  EXPECT_EQ(calls_of("ef_gr_set(0,0)"), 1);
  EXPECT_EQ(p->wk.y, 0);
}

// ---- Throws: the kind by stance and button, the facing turned and turned back ----

void throws() {
  struct row {
    uint8_t air, kick, kind;
    uint32_t anim;
    const char* calls[3];
  } rows[] = {{0, 0, 0, 48, {"catch_dm_calc(95)", "catch_out(45)", "ef_sp_gr_hit_set(64,0)"}},
              {1, 0, 1, 50, {"catch_out(47)", "pl_land_sd", nullptr}},
              {1, 1, 2, 51, {"catch_out(64)", "pl_land_sd", nullptr}},
              {0, 1, 3, 49, {"catch_out(139)", "ef_sp_gr_hit_set(-80,0)", "pl_land_sd"}}};
  for (const row& r : rows) {
    CASE("throw", r.kind);
    PLW* p = set_up_08(0x08, 1);
    trace_case = "0x08 throw";
    p->attack_stance = r.air;
    p->throw_kind = r.kick;
    if (r.air) {
      p->airborne = 1;
      p->wk.y_int = 40;
      p->wk.accel_y = -0x6000;
    }
    start(p, routine_throw, mode_throw);
    play(p);
    EXPECT_EQ(p->wk.kind[0], r.kind);
    EXPECT_EQ(p->anim_no, r.anim);
    EXPECT_EQ(p->wk.facing, r.kind == 0 ? 0 : 1);
    EXPECT_EQ(p->opponent_side, r.kind == 0 ? 0 : 1);
    EXPECT_TRUE(back(p));
    EXPECT_TRUE(in(p, routine_play, mode_neutral));
    EXPECT_EQ(p->wk.facing, 1);
    for (const char* c : r.calls) {
      if (c) EXPECT_EQ(calls_of(c), 1);
    }
    if (r.kind == 2) EXPECT_EQ(pl_opponent(p)->round_flag, 1);
    EXPECT_EQ(p->wk.y, 0);
  }
  CASE(nullptr, 0);

  PLW* p = set_up_08(0x08, 1);
  trace_case = "0x08 bad throw kind";
  start(p, routine_throw, mode_throw);
  play(p);
  p->wk.kind[0] = 4;
  EXPECT_STREQ(play(p), "pl08_nage_mov_tbl__1374[4]");
}

// ---- The wall jump: aim, cling, landing without a wall ----

void wall_jump() {
  struct aim {
    uint8_t cpu;
    uint16_t raw;
    int32_t x;  // pixels; the camera at 0
    bool left;
  } aims[] = {{0, 0x8, 0, false}, {0, 0x4, 0, true}, {0, 0x4, 50, true}, {0, 0, 0, true},
              {0, 0, 1, false},   {1, 0x8, 0, true}, {1, 0x4, 10, false}};
  for (const aim& a : aims) {
    CASE("aim", a.cpu * 1000 + a.raw * 100 + a.x);
    PLW* p = move(4, 0, 1, "0x08 wall jump aim");
    p->cpu = a.cpu;
    p->lever_raw[lever_current] = a.raw;
    p->wk.x = a.x * 0x10000;
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_TRUE(calls_of("VorqSnd_cm_vo_Req(59)") == 1);
    int32_t target = a.left ? -0xC00000 : 0xC00000;
    EXPECT_EQ(p->wk.speed_x, 12 * ((target - a.x * 0x10000) / 256));
    EXPECT_EQ(p->wk.speed_y, 0x4E666);
    EXPECT_EQ(p->wk.accel_y, -12288);
    EXPECT_EQ(p->wk.facing, a.left ? 0 : 1);
    EXPECT_EQ(p->airborne, 1);
    EXPECT_EQ(p->chained, 1);
  }
  CASE(nullptr, 0);
  PLW* p = move(2, 0, 1, "0x08 wall jump from 0");
  p->wk.x = 0;
  p->lever_raw[lever_current] = 0x8;
  EXPECT_TRUE(to_step(p, 2));
  EXPECT_EQ(p->wk.speed_x, 0x90000);
  EXPECT_EQ(p->anim_no, 4u);

  // The cling: the edge it moves toward, more than 24 above the floor.
  static const uint16_t wall_specials[] = {4, 6};
  struct cling {
    uint16_t raw;
    uint8_t edge;
    int16_t height;
    bool clings;
  } clings[] = {{0x4, 1, 100, true}, {0x4, 2, 100, false}, {0x4, 1, 20, false}, {0x4, 0, 100, false},
                {0x8, 2, 30, true},  {0x8, 1, 100, false}};
  for (const cling& c : clings) {
    for (uint16_t number : wall_specials) {
      CASE("cling", number * 10000 + c.raw * 1000 + c.edge * 100 + c.height);
      p = move(number, 1, 1, "0x08 cling");
      p->lever_raw[lever_current] = c.raw;
      EXPECT_TRUE(to_step(p, 2));
      p->wk.y_int = c.height;
      p->wk.speed_y = 0x100;
      p->wk.accel_y = 0;
      p->edge_pushed = c.edge;
      play(p);
      EXPECT_EQ(mv_step(p), c.clings ? 3 : 2);
      if (!c.clings) continue;
      EXPECT_EQ(p->step_timer, 4);
      EXPECT_EQ(p->scroll_hold, 1);
      EXPECT_EQ(p->anim_no, number == 4 ? 7u : 26u);
      play(p);
      EXPECT_EQ(p->wk.x_int, c.raw == 0x4 ? -160 : 160);
      EXPECT_TRUE(to_step(p, 4));
      EXPECT_EQ(p->scroll_hold, 0);
      EXPECT_EQ(calls_of("VorqSnd_cm_vo_Req(61)"), 1);
      if (number == 6) {
        EXPECT_EQ(calls_of("pl_spcom_ef(35,96)"), 1);
        EXPECT_EQ(calls_of("super_time_set"), 1);
        EXPECT_EQ(p->super_freeze, 0);
      }
    }
  }
  CASE(nullptr, 0);

  // No wall on the way: back on the floor crouching, with dust for the special only.
  static const uint16_t no_wall_specials[] = {2, 4, 13, 6};
  for (uint16_t number : no_wall_specials) {
    CASE("no wall", number);
    p = move(number, 0, 1, "0x08 no wall");
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pl_to_sit"), 1);
    EXPECT_EQ(calls_of("pl_land_sd"), 1);
    EXPECT_EQ(calls_of("ef_gr_set(0,0)"), number == 6 ? 0 : 1);
    EXPECT_EQ(p->wk.rtn[0], routine_play);
  }
  CASE(nullptr, 0);
}

// ---- The dives: aim, steering, the decision, the rebound ----

// A dive in the air at `step`, high above the floor, still.
PLW* diving(uint16_t number, uint8_t step, int16_t height, const char* label) {
  PLW* p = move(number, 0, 1, label);
  mv_goto(p, step);
  p->airborne = 1;
  p->wk.y_int = height;
  mv_speeds(p, 0, 0, 0, 0);
  mv_anim(p, 2, 5);
  return p;
}

void dives() {
  // The CPU steers toward 8 pixels left of the opponent, a human by the raw lever.
  struct steering {
    uint8_t cpu;
    int16_t d;
    uint16_t raw;
    int32_t moved;
  } steers[] = {{1, 8, 0, 0},   {1, 9, 0, 4},  {1, 7, 0, -4}, {1, -30, 0, -4},
                {0, 8, 0x4, -4}, {0, 8, 0x8, 4}, {0, 8, 0xC, -4}, {0, 8, 0, 0}};
  for (const steering& s : steers) {
    CASE("steering", s.cpu * 1000 + s.d * 10 + s.raw);
    PLW* p = diving(2, 6, 200, "0x08 dive steering");
    p->cpu = s.cpu;
    p->lever_raw[lever_current] = s.raw;
    pl_opponent(p)->wk.x_int = static_cast<int16_t>(p->wk.x_int + s.d);
    int16_t x0 = p->wk.x_int;
    play(p);
    EXPECT_EQ(p->wk.x_int - x0, s.moved);
    EXPECT_EQ(mv_step(p), 6);
  }
  CASE(nullptr, 0);

  // The jump off the wall at the opponent (special 2, 8.75 added to the aim).
  PLW* p = diving(2, 4, 100, "0x08 dive aim");
  p->wk.x = 0;
  pl_opponent(p)->wk.x = 100 * 0x10000;
  play(p);
  EXPECT_EQ(p->wk.speed_x, 400 * 256);
  EXPECT_EQ(p->wk.speed_y, -100 * 0x600 + 0x8C000);
  EXPECT_EQ(p->wk.accel_y, -0x7000);
  EXPECT_EQ(p->wk.facing, 1);
  EXPECT_EQ(p->wk.y_int, 119);
  EXPECT_EQ(calls_of("super_add(4)"), 1);

  // The super's jump from the 16.16 distance, truncated toward zero.
  struct aim {
    int32_t dx;
    uint8_t facing;
    int32_t vx;
  } aims[] = {{-64, 0, -1}, {-63, 1, 0}, {0, 1, 0}, {100 * 0x10000, 1, 100 * 0x10000 * 4 / 256}};
  for (const aim& a : aims) {
    CASE("super aim", a.dx);
    p = diving(6, 4, 0, "0x08 super dive aim");
    p->wk.x = 0;
    pl_opponent(p)->wk.x = a.dx;
    play(p);
    EXPECT_EQ(p->wk.facing, a.facing);
    EXPECT_EQ(p->wk.speed_x, a.vx);
    EXPECT_EQ(p->wk.speed_y, 0x8C000);
    EXPECT_EQ(p->wk.y_int, 19);
  }
  CASE(nullptr, 0);

  // Falling: the decision between flying on, the dive attack and the grab.
  enum outcome { flies, attack, grab };
  struct decision {
    uint16_t number;
    uint8_t cpu;
    bool punch;
    uint16_t lever;
    int16_t distance, height;
    outcome result;
  } decisions[] = {
      {2, 0, false, pl_lever_down, 20, 200, flies},   {2, 0, true, 0, 20, 200, attack},
      {2, 0, true, pl_lever_down, 20, 200, grab},     {2, 0, true, pl_lever_back, 47, 200, attack},
      {2, 1, false, 0, 20, 200, grab},                {2, 1, false, 0, 90, 30, attack},
      {2, 1, false, 0, 90, 200, flies},               {13, 0, true, pl_lever_forward, 40, 200, grab},
      {6, 0, true, pl_lever_forward, 40, 200, grab},  {6, 1, false, 0, 90, 30, attack},
  };
  for (const decision& d : decisions) {
    CASE("decision", d.number * 100000 + d.cpu * 10000 + d.lever * 1000 + d.distance * 10 + d.punch);
    p = diving(d.number, 5, d.height, "0x08 dive decision");
    p->cpu = d.cpu;
    p->wk.speed_y = -0x10000;
    p->input_copy = static_cast<int16_t>(d.lever);
    p->lever_face[lever_current] = d.lever;
    p->lever_face[lever_pressed] = d.punch ? 0x100 : 0;
    PLW* o = pl_opponent(p);
    o->wk.x = p->wk.x + d.distance * 0x10000;
    o->wk.y = p->wk.y;
    o->airborne = 1;
    pl_routine_set(o, 0, 0, 0);
    catch_answer = d.distance <= 46;
    play(p);
    if (d.result != flies || d.cpu != 0) EXPECT_EQ(calls_of("jp_catch_ck0(46)"), d.punch && d.lever == 0 ? 0 : 1);
    bool super = d.number == 6;
    switch (d.result) {
      case flies:
        EXPECT_EQ(mv_step(p), 5);
        break;
      case attack:
        EXPECT_EQ(mv_step(p), 6);
        EXPECT_EQ(p->anim_no, super ? 29u : 8u);
        EXPECT_EQ(p->special_no, d.number);
        break;
      case grab:
        EXPECT_EQ(o->wk.rtn[0], 3);  // held
        EXPECT_EQ(p->special_no, d.number == 2 ? 3 : 7);
        EXPECT_EQ(p->wk.rtn[1], d.number == 2 ? mode_special : mode_super);
        EXPECT_EQ(mv_step(p), d.number == 13 ? 13 : 0);
        EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(19)"), d.number == 2 ? 0 : 1);
        break;
    }
  }
  CASE(nullptr, 0);

  // The rebound away from the opponent; the super's raises no dust.
  static const uint16_t dive_specials[] = {2, 6};
  for (uint16_t number : dive_specials) {
    for (uint8_t right = 0; right < 2; right++) {
      CASE("rebound", number * 10 + right);
      p = diving(number, 6, -40, "0x08 rebound");  // 32 below the floor: landed
      p->opponent_side = right;
      play(p);
      EXPECT_EQ(mv_step(p), 7);
      EXPECT_EQ(p->wk.speed_x, right ? -0x30000 : 0x30000);
      EXPECT_EQ(p->wk.facing, right);
      EXPECT_EQ(p->wk.speed_y, 0xC0000);
      EXPECT_EQ(p->anim_no, 11u);
      EXPECT_EQ(calls_of("ef_gr_set(0,0)"), number == 2 ? 1 : 0);
      EXPECT_TRUE(back(p));
    }
  }
  CASE(nullptr, 0);

  // Cells 10 and 11 of the dive table hold nothing: a hole, never a call.
  p = diving(2, 10, 200, "0x08 empty cell");
  EXPECT_STREQ(play(p), "pl08_sp2_tbl__557[10]");
}

// ---- The throw super: the hold after special 13's grab, and its hits by strength ----

void throw_super() {
  static const int16_t heights[] = {200, 10};
  for (int16_t height : heights) {
    for (uint8_t s = 0; s < 3; s++) {
      CASE("throw super", height * 10 + s);
      PLW* p = diving(13, 5, height, "0x08 throw super");
      p->strength = s;
      p->wk.speed_y = -0x10000;
      p->input_copy = pl_lever_down;
      p->lever_face[lever_current] = pl_lever_down;
      p->lever_face[lever_pressed] = 0x100;
      PLW* o = pl_opponent(p);
      o->wk.x = p->wk.x + 20 * 0x10000;
      o->wk.y = p->wk.y;
      o->airborne = 1;
      pl_routine_set(o, 0, 0, 0);
      catch_answer = true;
      play(p);
      EXPECT_TRUE(in(p, routine_play, mode_super));
      EXPECT_EQ(p->special_no, 7);
      EXPECT_EQ(mv_step(p), 13);
      p->lever_face[lever_pressed] = 0;
      play(p);
      EXPECT_EQ(mv_step(p), 14);
      EXPECT_EQ(p->wk.kind[0], height > 24 ? 3 : 1);
      EXPECT_EQ(calls_of("pl_spcom_ef(-37,114)"), 1);
      int32_t held = 0;
      while (mv_step(p) == 14 && held < 100) {
        EXPECT_EQ(p->super_freeze, 1);
        play(p);
        held++;
      }
      EXPECT_EQ(held, 51);
      EXPECT_EQ(mv_step(p), height > 24 ? 3 : 1);
      EXPECT_EQ(p->super_freeze, 0);
      EXPECT_TRUE(back(p));
      const bool dealt[3][4] = {{true, false, false, true}, {true, true, false, true}, {true, true, true, true}};
      for (uint8_t k = 0; k < 4; k++) {
        for (uint8_t t = 0; t < 3; t++) {
          char text[32];
          snprintf(text, sizeof text, "catch_dm_calc(%d)", hit_row_base + 4 * t + k);
          EXPECT_EQ(calls_of(text), t == s && dealt[s][k] ? 1 : 0);
        }
      }
      EXPECT_EQ(calls_of("catch_out(63)"), 1);
    }
  }
  CASE(nullptr, 0);
}

// ---- Special 1's hops, the glide's ends, the claw super's catch, bad strengths ----

void hops() {
  for (uint8_t s = 0; s < 3; s++) {
    CASE("hops", s);
    PLW* p = move(1, s, 1, "0x08 hops");
    int32_t bounces = 0;
    for (int32_t n = 0; n < 300 && in(p, routine_play, mode_special); n++) {
      int32_t before = mv_step(p);
      play(p);
      if (before == 2 && mv_step(p) != 2) bounces++;
    }
    EXPECT_EQ(bounces, s + 1);
    EXPECT_EQ(calls_of("pl_land_sd"), s + 1);
    EXPECT_EQ(calls_of("pl_to_sit"), 1);
  }
  CASE(nullptr, 0);

  // A marked frame in the air bounces where the player is, without moving.
  PLW* p = move(1, 1, 1, "0x08 marker bounce");
  EXPECT_TRUE(to_step(p, 2));
  play(p);
  EXPECT_EQ(p->airborne, 1);
  int32_t x = p->wk.x;
  p->wk.frame_b3 = 1;
  play(p);
  EXPECT_EQ(mv_step(p), 1);
  EXPECT_EQ(p->wk.timer1, 0);
  EXPECT_EQ(p->wk.x, x);
  EXPECT_EQ(p->airborne, 0);
  EXPECT_EQ(p->wk.y, 0);
}

void glide() {
  enum cause { none, hit, bodies, edge, slow };
  struct row {
    cause c;
    uint8_t facing;
    int32_t vx;
    uint32_t anim;
  } rows[] = {{hit, 1, -0x10000, 17}, {hit, 0, 0x10000, 17}, {bodies, 1, 0, 18}, {edge, 1, 0, 18},
              {edge, 0, 0, 18},       {slow, 1, 0x30000, 17}, {slow, 0, -0x30000, 17}, {none, 1, 0, 0}};
  for (const row& r : rows) {
    CASE("glide", r.c * 10 + r.facing);
    PLW* p = move(4, 0, r.facing, "0x08 glide");
    mv_goto(p, 5);
    p->airborne = 1;
    p->wk.y_int = 100;
    glide_floor_set(p, 50);
    p->cpu = 1;
    int32_t fast = r.facing ? 0x80000 : -0x80000;
    mv_speeds(p, r.c == slow ? 0x40000 : fast, 0, 0, 0);
    p->attack_result = r.c == hit ? 1 : 0;
    p->pushing = r.c == bodies ? 1 : 0;
    p->edge_pushed = r.c == edge ? static_cast<uint8_t>(r.facing + 1) : static_cast<uint8_t>(2 - r.facing);
    play(p);
    EXPECT_EQ(own_byte(p, 966), 1);
    if (r.c == none) {
      EXPECT_EQ(mv_step(p), 5);
      EXPECT_EQ(p->anim_no, 14u);
      continue;
    }
    EXPECT_EQ(mv_step(p), 6);
    EXPECT_EQ(p->anim_no, r.anim);
    EXPECT_EQ(p->wk.speed_x, r.vx);
    EXPECT_EQ(p->wk.accel_y, -0x4800);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // Below its floor the glide stops sinking.
  PLW* p = move(4, 2, 1, "0x08 glide floor");
  mv_goto(p, 5);
  p->airborne = 1;
  p->wk.y_int = 4;
  glide_floor_set(p, 8);
  mv_speeds(p, 0x80000, -0x20000, 0, -0x1000);
  play(p);
  EXPECT_EQ(p->wk.speed_y, 0);
  EXPECT_EQ(p->wk.accel_y, 0);
  EXPECT_EQ(p->wk.y_int, 4);
  EXPECT_EQ(mv_step(p), 5);
}

void claw_grab() {
  struct row {
    uint8_t result;
    bool caught;
  } rows[] = {{1, true}, {255, false}, {0, false}};
  for (const row& r : rows) {
    CASE("claw grab", r.result);
    PLW* p = move(9, 0, 1, "0x08 claw grab");
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(p->strength, 2);
    p->attack_result = r.result;
    play(p);
    EXPECT_EQ(mv_step(p), r.caught ? 4 : 3);
    if (r.caught) {
      EXPECT_EQ(p->anim_no, 39u);
      pl_opponent(p)->state_585 = 1;
    } else {
      p->attack_result = 0;
    }
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("catch_out(97)"), r.caught ? 1 : 0);
    if (r.caught) EXPECT_EQ(pl_opponent(p)->state_585, 0);
  }
  CASE(nullptr, 0);
}

// A strength past the three rows reads none: one hole, the speeds left as they were.
void bad_strength() {
  struct row {
    uint16_t number;
    uint8_t step;
    const char* hole;
  } rows[] = {{5, 1, "sp5_rate_t_0038CEE0[3]"}, {4, 4, "sp4_rate_t_0038CEA0[3]"}, {8, 2, "sp8_irate_t[3]"},
              {8, 3, "sp8_rate_t_0038CFD0[3]"}, {10, 0, "korogari_t[3]"},         {7, 4, "sp7_hit_dt_t[3]"}};
  for (const row& r : rows) {
    CASE(r.hole, r.number);
    PLW* p = move(r.number, 0, 1, "0x08 bad strength");
    mv_goto(p, r.step);
    p->strength = 3;
    mv_speeds(p, 0x1234, r.number == 7 ? -0x10000 : 0x5678, 0, 0);
    const char* hole = nullptr;
    for (int32_t n = 0; n < 60 && mv_step(p) == r.step && hole == nullptr; n++) hole = play(p);
    EXPECT_STREQ(hole, r.hole);
    if (r.number != 7 && r.number != 10) EXPECT_EQ(p->wk.speed_y, 0x5678);
  }
  CASE(nullptr, 0);
}

// ---- The sweep: every chain of 0x08's tables from step 0 hands back ----

PLW* sweep_set_up(uint8_t c, uint8_t facing) { return set_up_08(c, facing); }
bool super_08(uint16_t m) { return is_super(m); }

void sweep() {
  const sweep_chain chains[] = {
      {"0x08 intro type 0", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"0x08 intro type 2", routine_intro, mode_intro, 0, 0, 0, 0x0a},
      {"0x08 intro type 3", routine_intro, mode_intro, 0, 0, 0, 0x20},
      {"0x08 standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x08 standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x08 crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x08 crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x08 punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x08 kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
      {"0x08 air punch throw", routine_throw, mode_throw, 0, 0, 1, 0},
      {"0x08 air kick throw", routine_throw, mode_throw, 0, 1, 1, 0},
  };
  const sweep_fighter f = {0x08, pl08_atck, pl08_special, pl08_nage, pl08_appear, 15, super_08, sweep_set_up};
  EXPECT_EQ(sweep_character(f, chains, 11), 12 * (11 + 15));
}

}  // namespace

SCENARIO(character_moves_08) {
  if (port_test::scenario_usage("usage: character_moves_08 FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (!load_image(port_test::scenario_argv[0])) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  table_rows();
  win_types();
  intro_types();
  normals();
  throws();
  wall_jump();
  dives();
  throw_super();
  hops();
  glide();
  claw_grab();
  bad_strength();
  sweep();
  unbind_08();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x08");
}
