// Character 0x0d's move chains played frame by frame on the synthetic character "moves0d"
// (tests/module/player/characters/moves0d.json): every animation the generic one (2-call frames
// with the markers 1, 0, 2, 0, 3, 0, 0x80, 4, 0x81, 5, 6, 7, then a hold frame; second markers on
// frames 3, 5 and 9) but for those of group 1 the cases point animations at: 1/12 three unmarked
// frames, 1/13 a wind-up marked 3 then 4 (one call each), 1/14 two marked frames, 1/15 a frame
// pair with second markers. Attack rows 0-120 stand in the image (row r reaches r units). The
// grab tests answer as each case says; move 7's leaps are the test's rows.
// Usage: character_moves_0d FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/pl0d.h"
#include "game/player/hit_boxes.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4, routine_intro = 7;
constexpr uint8_t mode_neutral = 0, mode_normal = 5, mode_special = 7, mode_super = 8, mode_throw = 3,
                  mode_intro = 1, mode_win = 2;

// ---- Recorders of the unit's own callees ----

int32_t catch_answer, jp_answer;
struct finish_seen {
  uint8_t mode, step;
  uint8_t finish_kind;  // what the knock-out points made of the state the throw saw
} at_throw;

HITCK_WORK* rec_pshl0d(PLW* p, int32_t kind) {
  note("pshl0d_set", 1, &kind);
  p->registered_work = shell_answer;
  return nullptr;
}
void rec_pls0d(PLW*, int32_t type) { note("pls0d_set", 1, &type); }
void rec_mp_on() {
  note("pelun_mp_on");
  sys_work()->ko_hold = -1;
}
void rec_mp_off(PLW* o) {
  note("pelun_mp_off");
  pl0d_call::pelun_mp_off.real(o);
}
// The finishing throw knocks the opponent out when the case has set its vitality below 0; the
// knock-out points then run on the thrower's state as the throw saw it.
void rec_catch_out2(PLW* p, int32_t row) {
  note("catch_out2", 1, &row);
  at_throw.mode = p->wk.rtn[1];
  at_throw.step = p->wk.rtn[2];
  PLW* o = pl_opponent(p);
  if (o->vitality < 0) {
    ATCK_BOX box;
    memset(&box, 0, sizeof box);
    sys_work()->finish_kind = 9;
    fko_mark_add(p, &box, 100);
    at_throw.finish_kind = sys_work()->finish_kind;
  }
}
int32_t rec_catch_check(PLW*, int32_t row) {
  note("catch_check", 1, &row);
  return catch_answer;
}
int32_t rec_jp_catch(PLW*, PLW*, int32_t row) {
  note("jp_catch_ck0", 1, &row);
  return jp_answer;
}
PLW* rec_ok_catch(PLW* p) {
  note("ok_catch");
  return pl_opponent(p);
}
void rec_catch_sd(PLW*, int32_t) { note("pl_catch_sd"); }
void rec_hosei0(PLW*) { note("catch_hosei0"); }
void rec_hosei1(PLW*) { note("catch_hosei1"); }
int32_t rec_zanzo(PLW*, int32_t kind) {
  note("ef_zanzo_set", 1, &kind);
  return 0;
}
// The win pose's wait animates, as the real one does.
void rec_score_wait_0d(PLW* p) {
  note("score_wait_wait");
  move_call::score_wait_wait.real(p);
}

// The sparks of this frame, and how many of them lay off the held opponent (x 48-79 in front,
// y 32-63 up).
int32_t sparks(int32_t& off) {
  int32_t n = 0;
  for (int32_t i = 0; i < frame_call_count; i++) {
    int32_t dx, dy;
    if (sscanf(frame_calls[i].text, "ef_phit_set(%d,%d)", &dx, &dy) != 2) continue;
    n++;
    if (dx > -48 || dx < -79 || dy < 32 || dy > 63) off++;
  }
  return n;
}

PLW* set_up_0d(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(pl0d_call::pshl0d_set, rec_pshl0d);
  bind(pl0d_call::pls0d_set, rec_pls0d);
  bind(pl0d_call::pelun_mp_on, rec_mp_on);
  bind(pl0d_call::pelun_mp_off, rec_mp_off);
  bind(pl0d_call::catch_out2, rec_catch_out2);
  bind(pl0d_call::jp_catch_ck0, rec_jp_catch);
  bind(throw_call::catch_check, rec_catch_check);
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(throw_call::pl_catch_sd, rec_catch_sd);
  bind(throw_call::catch_hosei0, rec_hosei0);
  bind(throw_call::catch_hosei1, rec_hosei1);
  bind(play_call::ef_zanzo_set, rec_zanzo);
  bind(move_call::score_wait_wait, rec_score_wait_0d);
  catch_answer = 0;
  jp_answer = 0;
  at_throw = {};
  sys_work()->ko_hold = 0;
  sys_work()->slow_cycles = 0;
  return p;
}

void unbind_0d() {
  using port_test::unbind;
  unbind(pl0d_call::pshl0d_set);
  unbind(pl0d_call::pls0d_set);
  unbind(pl0d_call::pelun_mp_on);
  unbind(pl0d_call::pelun_mp_off);
  unbind(pl0d_call::catch_out2);
  unbind(pl0d_call::jp_catch_ck0);
  unbind(throw_call::catch_check);
  unbind(throw_call::ok_catch);
  unbind(throw_call::pl_catch_sd);
  unbind(throw_call::catch_hosei0);
  unbind(throw_call::catch_hosei1);
  unbind(play_call::ef_zanzo_set);
  unbind_recorders();
}

bool is_super(uint16_t m) { return m == 5 || m == 7 || m == 9 || m == 11; }

PLW* move(uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up_0d(0x0d, facing);
  p->special_no = number;
  p->strength = strength;
  start(p, routine_play, is_super(number) ? mode_super : mode_special);
  return p;
}

constexpr fighter_dispatch dispatchers = {pl0d_atck, pl0d_special, pl0d_nage, pl0d_appear, pl0d_win};

const char* play(PLW* p) { return frame(p, dispatcher_of(dispatchers, p)); }
bool to_step(PLW* p, int32_t step) { return play_to_step(dispatchers, p, step); }
bool back(PLW* p) { return play_to_hand_back(dispatchers, p); }
bool in(const PLW* p, uint8_t routine, uint8_t mode) { return p->wk.rtn[0] == routine && p->wk.rtn[1] == mode; }

// ---- The image and the unit's tables ----

void table_rows() {
  for (int32_t s = 0; s < 3; s++) {
    pl0d_sp072_tbl__730[2 * s] = 0x30000 + 0x8000 * s;
    pl0d_sp072_tbl__730[2 * s + 1] = 0x60000;
  }
  for (int32_t i = 0; i < 8; i++) win_chr_tbl__57_0038DAC0[i] = static_cast<uint8_t>(i < 6 ? 5 - i : 0);
}

bool load_image(const char* fixtures) {
  if (player_test::load_character(fixtures, "moves0d.bin", image, sizeof image) == 0) return false;
  alias(2, 35, 1, 14);  // move 9's shell comes on a second marker 1
  return true;
}

// ---- Normals, the dive and the throw ----

void normals() {
  struct row {
    uint8_t stance, kick, strength;
    int16_t distance;
    bool forward;
    int32_t normal;
  } rows[] = {
      {0, 0, 0, 31, false, 0},  {0, 0, 0, 32, false, 1},  {0, 0, 1, 47, false, 2},  {0, 0, 1, 48, false, 3},
      {0, 0, 2, 57, false, 4},  {0, 0, 2, 58, false, 5},  {0, 1, 0, 47, false, 6},  {0, 1, 0, 48, false, 7},
      {0, 1, 1, 49, false, 8},  {0, 1, 1, 50, false, 9},  {0, 1, 2, 51, false, 10}, {0, 1, 2, 52, false, 11},
      {0, 0, 1, 10, true, 30},  {0, 0, 1, 90, true, 30},  {0, 0, 0, 10, true, 0},   {0, 0, 2, 90, true, 5},
      {0, 1, 1, 10, true, 8},   {1, 0, 2, 10, false, 14}, {1, 1, 0, 90, false, 15},
  };
  for (const row& r : rows) {
    CASE("normal", r.stance * 10000 + r.kick * 1000 + r.strength * 100 + r.distance + (r.forward ? 50 : 0));
    PLW* p = set_up_0d(0x0d, 1);
    trace_case = "0x0d normal";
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
    EXPECT_EQ(mv_step(p), r.normal == 30 ? 2 : 1);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // The forward medium punch slides at 2.0 on each call of a frame with a second marker, along
  // the facing, and only on those.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("slide", facing);
    PLW* p = set_up_0d(0x0d, facing);
    trace_case = "0x0d slide";
    alias(3, 30, 1, 15);
    p->strength = 1;
    p->input_copy = pl_lever_forward;
    start(p, routine_play, mode_normal);
    play(p);
    EXPECT_EQ(p->wk.accel_x, 0);
    EXPECT_EQ(p->wk.speed_x, facing != 0 ? 0x20000 : -0x20000);
    int32_t slides = 0;
    for (int32_t n = 0; n < 40 && in(p, routine_play, mode_normal); n++) {
      int32_t x = p->wk.x;
      bool marked = mv_marker2(p) != 0;
      play(p);
      if (!in(p, routine_play, mode_normal)) break;
      EXPECT_EQ(p->wk.x - x, marked ? p->wk.speed_x : 0);
      slides += marked ? 1 : 0;
    }
    EXPECT_EQ(slides, 4);  // two frames of two calls
    EXPECT_TRUE(in(p, routine_play, mode_neutral));
  }
  CASE(nullptr, 0);

  // The dive: -4.75 down and 4.0 along the facing, still on the marked frames, until it lands.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("dive", facing);
    PLW* p = set_up_0d(0x0d, facing);
    trace_case = "0x0d dive";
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
    EXPECT_EQ(moves, 25);  // 120 above the floor at 4.75, landing on the 26th move
    EXPECT_TRUE(frames > moves + 1);
    // The landing of a jump: routine 0, mode 3, its step 2.
    EXPECT_TRUE(in(p, routine_play, 3) && mv_step(p) == 2);
    EXPECT_EQ(calls_of("pl_land_sd"), 1);
    EXPECT_EQ(calls_of("ef_gr_set(0,0)"), 1);
  }
  CASE(nullptr, 0);

  struct throw_row {
    uint8_t kind;
    uint32_t anim;
    const char* out;
  } throws[] = {{1, 67, "catch_out(63)"}, {0, 45, "catch_out(62)"}};
  for (const throw_row& r : throws) {
    CASE("throw", r.kind);
    PLW* p = set_up_0d(0x0d, 1);
    trace_case = "0x0d throw";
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

// ---- Win poses and the intro ----

void win_and_intro() {
  // The pose of the offset table; one attached object per marker frame of it.
  for (uint8_t choice = 0; choice < 6; choice++) {
    CASE("win", choice);
    PLW* p = set_up_0d(0x0d, 0);
    trace_case = "0x0d win";
    alias(0, 44 + 5 - choice, 1, 14);
    p->win_random = choice;
    p->opponent_side = 1;
    start(p, routine_win, mode_win);
    for (int32_t n = 0; n < 3; n++) play(p);
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(p->anim_no, 44u + 5 - choice);
    for (int32_t n = 0; n < 30; n++) play(p);
    EXPECT_EQ(calls_of("pls0d_set(2)"), 2);
    EXPECT_TRUE(calls_of("score_wait_wait") >= 30);
  }
  CASE(nullptr, 0);
  PLW* p = set_up_0d(0x0d, 0);
  p->win_random = 8;  // past the table: no offset read, the pose unchanged
  start(p, routine_win, mode_win);
  play(p);
  play(p);
  EXPECT_STREQ(play(p), "win_chr_tbl__57_0038DAC0[8]");
  EXPECT_EQ(p->anim_no, 0u);

  struct row {
    bool winner_side;
    bool plays;
  } rows[] = {{false, true}, {true, false}};
  for (const row& r : rows) {
    CASE("intro", r.winner_side);
    p = set_up_0d(0x0d, 1);
    trace_case = "0x0d intro";
    sys_work()->winner = r.winner_side ? static_cast<int8_t>(p->side_no) : static_cast<int8_t>(p->side_no ^ 1);
    start(p, routine_intro, mode_intro);
    play(p);
    EXPECT_EQ(in(p, routine_intro, mode_intro), r.plays);
    if (!r.plays) continue;
    EXPECT_EQ(p->anim_no, 36u);
    sys_work()->intro_hold = 1;
    uint32_t frame0 = p->wk.frame;
    for (int32_t n = 0; n < 80; n++) play(p);
    EXPECT_EQ(p->wk.frame, frame0);  // held without animating
    sys_work()->intro_hold = 0;
    EXPECT_TRUE(back(p));
    EXPECT_TRUE(in(p, routine_play, mode_neutral));
    EXPECT_EQ(p->anim_no, 0u);
  }
  sys_work()->winner = -1;
  CASE(nullptr, 0);
}

// ---- The rising moves ----

void rising() {
  // Move 0 lands on 2/(3 + strength) without a landing sound.
  for (uint8_t s = 0; s < 3; s++) {
    CASE("rising attack", s);
    PLW* p = move(0, s, 1, "0x0d rising attack");
    play(p);
    EXPECT_EQ(p->wk.speed_x, 0x40000 + 0x20000 * s);
    EXPECT_EQ(p->wk.speed_y, 0x50000 + 0x20000 * s);
    EXPECT_TRUE(to_step(p, 4));
    EXPECT_EQ(p->anim_no, 3u + s);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_EQ(calls_of("pl_land_sd"), 0);
    EXPECT_EQ(calls_of("pl_jump_sd"), 1);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // Move 2 rises exactly 8 frames at 2.921875 whatever the strength, then holds its height for
  // 1, 3 or 4 marker frames.
  const int32_t spins[3] = {1, 3, 4};
  for (uint8_t s = 0; s < 3; s++) {
    CASE("rising spin", s);
    PLW* p = move(2, s, 1, "0x0d rising spin");
    play(p);
    int32_t rises = 0;
    while (mv_step(p) == 1 && rises < 20) {
      int32_t y = p->wk.y;
      play(p);
      EXPECT_EQ(p->wk.y - y, 0x2EC00);
      rises++;
    }
    EXPECT_EQ(rises, 8);
    EXPECT_EQ(p->anim_no, 10u + s);
    int32_t y = p->wk.y, marks = 0;
    while (mv_step(p) == 2 && marks < 20) {
      if (mv_marker(p) != 0) marks++;
      play(p);
      if (mv_step(p) == 2) EXPECT_EQ(p->wk.y, y);
    }
    EXPECT_EQ(marks, spins[s]);
    EXPECT_EQ(p->anim_no, 13u);
    EXPECT_EQ(p->wk.speed_y, -0x2000);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pl_to_sit"), 1);
  }
  CASE(nullptr, 0);

  // Move 3 lands from each of its air steps: only the landing from the last makes two dusts and
  // the landing sound.
  struct landing {
    int16_t height;
    uint32_t fall_anim;  // 0: none
    int32_t from_step;
    int32_t dusts, sounds;
  } landings[] = {{2, 0, 1, 1, 0}, {10, 0, 2, 1, 0}, {200, 51, 3, 2, 1}};
  for (const landing& l : landings) {
    CASE("air spin", l.from_step);
    PLW* p = move(3, 0, 1, "0x0d air spin");
    alias(2, 13, 1, 12);
    p->airborne = 1;
    p->wk.y_int = l.height;
    p->wk.accel_y = -0x6000;  // a jump's fall; above 40 the spin floats at -0x2000
    play(p);
    EXPECT_EQ(p->wk.speed_x, 0x10000);  // the boost while not falling
    int32_t last = 0;
    while (mv_step(p) != 4 && in(p, routine_play, mode_special)) {
      last = mv_step(p);
      play(p);
    }
    EXPECT_EQ(last, l.from_step);
    EXPECT_EQ(p->anim_no, 17u);
    EXPECT_EQ(calls_of("ef_gr_set(0,0)"), l.dusts);
    EXPECT_EQ(calls_of("pl_land_sd"), l.sounds);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- The shots: kinds, and the live-shell count raised only for a shell that was made ----

void shots() {
  struct row {
    uint16_t number;
    uint8_t strength;
    bool air;
    const char* kind;
  } rows[] = {
      {1, 2, false, "pshl0d_set(0)"}, {4, 1, true, "pshl0d_set(1)"},   {10, 2, false, "pshl0d_set(4)"},
      {5, 1, false, "pshl0d_set(6)"}, {9, 2, false, "pshl0d_set(10)"},
  };
  const uint32_t answers[] = {0x2000, 0};  // a shell made, the pool empty
  for (const row& r : rows) {
    for (uint32_t answer : answers) {
      CASE(r.kind, answer);
      PLW* p = move(r.number, r.strength, 1, r.kind);
      shell_answer = answer;
      if (r.air) {
        p->airborne = 1;
        p->wk.y_int = 200;
        p->wk.accel_y = -0x6000;
      }
      EXPECT_TRUE(back(p));
      int32_t made = calls_of(r.kind);
      EXPECT_TRUE(made >= 1);
      if (r.number != 5) EXPECT_EQ(made, 1);
      EXPECT_EQ(p->live_shells, answer != 0 ? 1 : 0);
    }
  }
  CASE(nullptr, 0);

  // Move 5's last animation makes a shell on each of its marker frames, the count rising each
  // time a new one is made.
  PLW* p = move(5, 0, 1, "0x0d shell super");
  alias(2, 25, 1, 14);
  EXPECT_TRUE(to_step(p, 2));
  EXPECT_TRUE(calls_of("pl_spcom_ef(30,48)") == 1);
  EXPECT_EQ(p->super_freeze, 1);
  for (int32_t n = 0; n < 49; n++) play(p);
  EXPECT_EQ(mv_step(p), 2);
  play(p);
  EXPECT_EQ(mv_step(p), 3);
  EXPECT_EQ(p->super_freeze, 0);
  int32_t shells = 0;
  while (in(p, routine_play, mode_super) && shells < 10) {
    shell_answer += 0x100;
    play(p);
    shells += frame_called("pshl0d_set(5)") ? 1 : 0;
  }
  EXPECT_EQ(shells, 2);
  EXPECT_EQ(p->live_shells, 2);
}

// ---- Move 7: the leap's row, and a strength past the rows ----

void dash_super() {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("dash super", facing);
    PLW* p = move(7, 1, facing, "0x0d dash super");
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(p->wk.speed_x, facing != 0 ? 0x38000 : -0x38000);
    EXPECT_EQ(p->wk.speed_y, 0x60000);
    EXPECT_EQ(p->jump_kind, 0);
    EXPECT_EQ(calls_of("super_time_set"), 1);
    EXPECT_TRUE(calls_of("pl_spcom_ef(-15,54)") == 1);
    EXPECT_TRUE(to_step(p, 6));
    EXPECT_EQ(p->anim_no, 32u);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
  PLW* p = move(7, 3, 1, "0x0d dash super, strength 3");
  const char* hole = nullptr;
  for (int32_t n = 0; n < 100 && mv_step(p) < 3; n++) {
    int32_t vy = p->wk.speed_y;
    const char* h = play(p);
    if (h != nullptr) {
      hole = h;
      EXPECT_EQ(p->wk.speed_y, vy);  // no row read
    }
  }
  EXPECT_STREQ(hole, "pl0d_sp072_tbl__730[3]");
}

// ---- Move 8: the rush ----

void rush() {
  struct row {
    const char* label;
    uint8_t kick, direction, edge;
    int32_t first, limit;
  } rows[] = {
      {"punch toward +x", 0, 1, 0, 0xB8000, 0x30000}, {"kick toward -x", 1, 0, 0, 0x80000, 0x24000},
      {"punch, edge behind", 0, 1, 1, 0xB8000, 0x30000}, {"kick at the edge ahead", 1, 1, 2, 0x80000, 0},
      {"punch at the -x edge", 0, 0, 1, 0xB8000, 0},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* p = move(8, 0, 1, r.label);
    alias(2, 34, 1, 13);
    p->attack_kind = r.kick;
    pl_direction(p) = r.direction;
    p->opponent_side = 0;  // the rush faces the opponent as it goes
    play(p);
    EXPECT_EQ(p->wk.speed_x, r.first);
    EXPECT_TRUE(frame_called("ef_zanzo_set(3)"));
    EXPECT_EQ(p->cc_jump_check, 1);
    // The wind-up moves by its markers whatever the facing.
    int16_t x0 = p->wk.x_int;
    int32_t shift = 0;
    while (mv_step(p) == 1) {
      if (!pl_anim_ended(p)) shift += mv_marker(p);
      play(p);
    }
    EXPECT_EQ(shift, 7);
    p->edge_pushed = r.edge;
    int32_t rushes = mv_step(p) == 2 ? 0 : 1;
    int32_t last_speed = p->wk.speed_x;
    while (mv_step(p) == 2 && rushes < 100) {
      last_speed = p->wk.speed_x;
      play(p);
      rushes++;
    }
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->step_timer, 10);
    EXPECT_EQ(p->anim_no, 0u);
    EXPECT_EQ(p->wk.facing, 0);
    if (r.limit == 0) {
      EXPECT_EQ(rushes, 1);  // stopped at once by the edge ahead
      EXPECT_EQ(p->roll_mark, 1);
    } else {
      EXPECT_EQ(p->roll_mark, 0);
      EXPECT_TRUE(p->wk.speed_x <= r.limit);
      EXPECT_TRUE(last_speed - 0x3000 == p->wk.speed_x);
      EXPECT_TRUE(p->wk.speed_x + 0x3000 > r.limit);  // the first speed at or below the limit
      EXPECT_TRUE(r.direction != 0 ? p->wk.x_int > x0 : p->wk.x_int < x0);
    }
    // Ten frames later it faces the opponent and hands back.
    p->opponent_side = 1;
    int32_t recovery = 0;
    while (in(p, routine_play, mode_special) && recovery < 20) {
      play(p);
      recovery++;
    }
    EXPECT_EQ(recovery, 10);
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(calls_of("pl_land_sd"), 1);
  }
  CASE(nullptr, 0);
}

// ---- Move 11: the grab super ----

PLW* grab_super(const char* label) {
  PLW* p = move(11, 0, 1, label);
  play(p);
  EXPECT_EQ(p->strength, 2);
  EXPECT_TRUE(to_step(p, 3));
  EXPECT_TRUE(calls_of("pl_spcom_ef(-13,101)") == 1);
  EXPECT_EQ(p->wk.speed_x, 0x48000);
  EXPECT_EQ(p->chained, 1);
  return p;
}

void grab_misses() {
  // Without a grab: 4 frames of pause, 43 of rush testing row 83, the miss on the 48th.
  PLW* p = grab_super("0x0d grab super, miss");
  int32_t frames = 0, paused = 0, tests = 0, followed = 0;
  while (mv_step(p) == 3 && frames < 100) {
    int32_t x = p->wk.x;
    play(p);
    frames++;
    if (p->wk.x == x && mv_step(p) == 3) paused++;
    tests += frame_called("catch_check(83)") ? 1 : 0;
    followed += frame_called("catch_hosei0") ? 1 : 0;  // after every step
  }
  EXPECT_EQ(frames, 48);
  EXPECT_EQ(paused, 4);
  EXPECT_EQ(tests, 43);
  EXPECT_EQ(followed, 48);
  EXPECT_EQ(mv_step(p), 7);
  EXPECT_EQ(p->step_timer, 8);
  EXPECT_EQ(p->anim_group, 0);
  EXPECT_EQ(p->anim_no, 0u);
  int32_t recovery = 0;
  while (in(p, routine_play, mode_super) && recovery < 20) {
    play(p);
    recovery++;
  }
  EXPECT_EQ(recovery, 8);

  // At the screen edge ahead the first rush frame misses, without a grab test.
  p = grab_super("0x0d grab super, edge");
  p->edge_pushed = 2;
  for (int32_t n = 0; n < 5; n++) play(p);
  EXPECT_EQ(mv_step(p), 7);
  EXPECT_EQ(calls_of("catch_check(83)"), 0);
}

// The hits of the hold: row 89 or 90 by the third of each hit's three draws.
void expected_rows(int32_t* rows, int32_t hits) {
  uint8_t k0 = Krnd0, k1 = Krnd1;
  for (int32_t i = 0; i < hits; i++) {
    Rnd();
    Rnd();
    rows[i] = 89 + static_cast<int32_t>(Rnd() & 1);
  }
  Krnd0 = k0;
  Krnd1 = k1;
}

void grab_hits() {
  struct row {
    const char* label;
    int16_t vitality;
  } rows[] = {{"0x0d grab super, survived", 100}, {"0x0d grab super, knock-out", -1}};
  for (const row& r : rows) {
    CASE(r.label, r.vitality);
    PLW* p = grab_super(r.label);
    PLW* o = pl_opponent(p);
    o->vitality = r.vitality;
    for (int32_t n = 0; n < 6; n++) play(p);  // the pause and two rush frames
    catch_answer = 1;
    play(p);
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_TRUE(frame_called("ok_catch") && frame_called("pl_catch_sd"));
    EXPECT_EQ(p->anim_no, 42u);
    // 30 frames of hold; both players hidden on the 30th.
    int32_t hold = 0;
    while (mv_step(p) == 4 && hold < 40) {
      play(p);
      hold++;
    }
    EXPECT_EQ(hold, 30);
    EXPECT_TRUE(frame_called("pelun_mp_on"));
    EXPECT_EQ(sys_work()->ko_hold, -1);
    // 59 frames of hits, the finishing throw on the 60th.
    int32_t want[14];
    expected_rows(want, 14);
    int32_t hits = 0, frames = 0, wrong = 0, spark_count = 0, off = 0;
    while (mv_step(p) == 5 && frames < 70) {
      play(p);
      frames++;
      spark_count += sparks(off);
      if (frame_called("catch_dm_calc(89)") || frame_called("catch_dm_calc(90)")) {
        char text[24];
        snprintf(text, sizeof text, "catch_dm_calc(%d)", hits < 14 ? want[hits] : 0);
        if (!frame_called(text)) wrong++;
        hits++;
      }
    }
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(hits, 14);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(spark_count, 15);  // one a hit and the last with the throw
    EXPECT_EQ(off, 0);
    EXPECT_TRUE(frame_called("catch_out2(83)"));
    EXPECT_TRUE(frame_called("pelun_mp_off"));
    EXPECT_EQ(o->state_466, 1);
    EXPECT_EQ(at_throw.mode, mode_super);
    EXPECT_EQ(at_throw.step, 6);
    if (r.vitality >= 0) {
      EXPECT_EQ(sys_work()->ko_hold, 0);
      EXPECT_TRUE(frame_called("pls0d_set(1)"));
      EXPECT_TRUE(frame_called("VorqSnd_pl_vo_Req(18)"));
      EXPECT_TRUE(back(p));
      EXPECT_EQ(calls_of("pls0d_set(5)"), 0);
    } else {
      // The knock-out: the win routine's waiting step, the grab super's special finish.
      EXPECT_EQ(sys_work()->ko_hold, -1);
      EXPECT_EQ(at_throw.finish_kind, 4);
      EXPECT_TRUE(p->wk.phase == 1 && p->wk.rtn[0] == 4 && p->wk.rtn[1] == 2 && p->wk.rtn[2] == 3);
      EXPECT_EQ(p->anim_group, 2);
      EXPECT_EQ(p->anim_no, 43u);
      EXPECT_TRUE(frame_called("pls0d_set(5)") && frame_called("pls0d_set(4)"));
      EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(18)"), 0);
      play(p);
      EXPECT_TRUE(frame_called("score_wait_wait"));
    }
  }
  CASE(nullptr, 0);
}

// ---- Move 14: the somersault's follow-ups ----

void follow_ups() {
  struct row {
    const char* label;
    uint16_t buttons, lever;
    uint8_t crouching, edge, cpu;
    int32_t jp;
    int32_t step;  // -1: no follow-up, the landing
    uint32_t anim;
    const char* test;  // the grab test asked, or nullptr
  } rows[] = {
      {"punch grab", 0x100, 0x4, 0, 0, 0, 1, 6, 47, "jp_catch_ck0(114)"},
      {"punch grab, lever back", 0x200, 0x8, 0, 0, 0, 1, 6, 47, "jp_catch_ck0(114)"},
      {"punch out of range", 0x100, 0x4, 0, 0, 0, 0, 17, 64, "jp_catch_ck0(114)"},
      {"punch, no lever", 0x100, 0, 0, 0, 0, 1, 17, 64, nullptr},
      {"punch, lever down", 0x100, 0x2, 0, 0, 0, 1, 17, 64, nullptr},
      {"punch, opponent crouching", 0x100, 0x4, 1, 0, 0, 1, 17, 64, nullptr},
      {"punch, opponent at an edge", 0x100, 0x4, 0, 1, 0, 1, 17, 64, nullptr},
      {"kick grab", 0x10, 0x8, 0, 0, 0, 1, 12, 60, "jp_catch_ck0(117)"},
      {"kick out of range", 0x20, 0x4, 0, 0, 0, 0, 9, 56, "jp_catch_ck0(117)"},
      {"kick, opponent at the other edge", 0x10, 0x4, 0, 2, 0, 1, 9, 56, nullptr},
      {"punch and kick", 0x110, 0x4, 0, 0, 0, 1, 6, 47, "jp_catch_ck0(114)"},
      {"cpu punch", 0x100, 0x4, 0, 0, 1, 1, -1, 50 + 1, nullptr},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* p = move(14, 1, 1, r.label);
    PLW* o = pl_opponent(p);
    o->crouching = r.crouching;
    o->edge_pushed = r.edge;
    p->cpu = r.cpu;
    jp_answer = r.jp;
    p->lever_opponent[lever_current] = r.lever;
    EXPECT_TRUE(to_step(p, 3));
    // Rising, a press does nothing; falling, it picks the follow-up.
    p->lever_opponent[lever_pressed] = r.buttons;
    while (mv_step(p) == 3 && p->wk.speed_y >= 0) play(p);
    int32_t guard = 0;
    while (mv_step(p) == 3 && guard++ < 100) play(p);
    p->lever_opponent[lever_pressed] = 0;
    if (r.step < 0) {
      EXPECT_EQ(mv_step(p), 4);  // landed without a follow-up
    } else {
      EXPECT_EQ(mv_step(p), r.step);
    }
    EXPECT_EQ(p->anim_no, r.anim);
    if (r.test != nullptr) EXPECT_EQ(calls_of(r.test), 1);
    if (r.test == nullptr) EXPECT_EQ(calls_of("jp_catch_ck0(114)") + calls_of("jp_catch_ck0(117)"), 0);
    bool grab = r.step == 6 || r.step == 12;
    EXPECT_EQ(calls_of("ok_catch"), grab ? 1 : 0);
    EXPECT_EQ(calls_of("catch_hosei1"), grab ? 1 : 0);
    if (grab) EXPECT_EQ(p->wk.speed_y, r.step == 6 ? 0x40000 : 0x58000);
    if (r.step == 17 || r.step == 9) EXPECT_EQ(p->attacking, 1);
    EXPECT_TRUE(back(p));
    if (r.step == 6) EXPECT_TRUE(calls_of("catch_dm_calc(114)") == 1 && calls_of("catch_out(120)") == 1);
    if (r.step == 12) EXPECT_TRUE(calls_of("catch_dm_calc(117)") == 1 && calls_of("catch_out(119)") == 1);
    if (r.step == 12) EXPECT_EQ(o->round_flag, 1);
    if (r.step == 6) EXPECT_EQ(sys_work()->slow_cycles, 10);
  }
  CASE(nullptr, 0);

  // The landing slide ends once the speed has passed zero, not at zero.
  for (uint8_t s = 0; s < 3; s++) {
    CASE("slide", s);
    PLW* p = move(14, s, 0, "0x0d somersault slide");
    EXPECT_TRUE(to_step(p, 4));
    EXPECT_EQ(p->wk.speed_x, -0x30000);
    EXPECT_EQ(p->wk.accel_x, 0x3800 + 0x1000 * s);
    EXPECT_TRUE(to_step(p, 5));
    EXPECT_TRUE(p->wk.speed_x > 0);
    EXPECT_EQ(p->anim_no, 53u);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- The sweep: every chain of 0x0d's tables from step 0 hands back ----

PLW* sweep_set_up(uint8_t c, uint8_t facing) {
  PLW* p = set_up_0d(c, facing);
  p->wk.accel_y = -0x6000;
  return p;
}
bool super_0d(uint16_t m) { return is_super(m); }

void sweep() {
  const sweep_chain chains[] = {
      {"0x0d intro", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"0x0d standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x0d standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x0d crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x0d crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x0d throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x0d kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
  };
  const sweep_fighter f = {0x0d, pl0d_atck, pl0d_special, pl0d_nage, pl0d_appear, 19, super_0d, sweep_set_up};
  EXPECT_EQ(sweep_character(f, chains, 7), 12 * (7 + 19));
}

}  // namespace

SCENARIO(character_moves_0d) {
  if (port_test::scenario_usage("usage: character_moves_0d FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (!load_image(port_test::scenario_argv[0])) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  table_rows();
  normals();
  win_and_intro();
  rising();
  shots();
  dash_super();
  rush();
  grab_misses();
  grab_hits();
  follow_ups();
  sweep();
  unbind_0d();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x0d");
}
