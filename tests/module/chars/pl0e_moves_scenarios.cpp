// Character 0x0e's move chains played frame by frame on the synthetic character "moves0e"
// (tests/module/player/characters/moves0e.json): every animation the generic one (2-call frames
// with the markers 1, 0, 2, 0, 3, 0, 0x80, 4, 0x81, 5, 6, 7, then a hold frame) but the hops'
// (2/9-11, 2/44-46, 2/49), pointed at 1/16: markers 1, 0, 0x80, 0, 2, then the hold, so a hop
// takes off, rises on an unmarked frame and strikes on the marker after it. The run reads
// the test's run record at +916; the fly-off super a camera at x 0; the held throw an opponent
// put against a screen edge by the case; the command throw's grab box (attack row 23) is
// answered by the case; the hopping slash's speeds are the test's rows.
// Usage: character_moves_0e FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/grapple.h"
#include "game/chars/pl0e.h"
#include "game/player/down_steps.h"
#include "game/player/play_routine.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4;
constexpr uint8_t mode_normal = 5, mode_special = 7, mode_super = 8, mode_throw = 3, mode_win = 2,
                  mode_run = 0x10;
constexpr int32_t one = 0x10000;

// ---- Recorders of the unit's own callees ----

int32_t grab_answer;       // catch_check's answer
int32_t nage_answer;       // pl_nage_ck's
int32_t atck_answer;       // pl_atck_ck's

int32_t rec_catch_check(PLW*, int32_t row) {
  note("catch_check", 1, &row);
  return grab_answer;
}
PLW* rec_ok_catch(PLW* p) {
  note("ok_catch");
  return pl_opponent(p);
}
void rec_catch_sd(PLW*, int32_t) { note("pl_catch_sd"); }
void rec_hosei0(PLW*) {}
int32_t rec_nage_ck(PLW*) { return nage_answer; }
int32_t rec_atck_ck(PLW*) { return atck_answer; }
void rec_nage_set(PLW*) { note("pl_nage_set"); }
int32_t rec_jatck_set(PLW*) {
  note("pl_jatck_set");
  return 0;
}
void rec_cm_voice(PLW*, int32_t id) { note("VorqSnd_cm_vo_Req", 1, &id); }
int32_t rec_shell(PLW* p) {
  note("shell");
  p->registered_work = shell_answer;
  return static_cast<int32_t>(shell_answer);
}
int32_t rec_darkness(PLW*) {
  note("darkness_set");
  return 0;
}
// The score wait animates the pose, as the round's own does.
void rec_score_wait_animating(PLW* p) {
  note("score_wait_wait");
  pl_char_move(p);
}
void rec_gr_hit(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_gr_hit_set", 2, a);
}
void rec_darkness_eff(WORK*, PLW*, int32_t kind) { note("darkness_eff_set", 1, &kind); }
void rec_bat(PLW*, int32_t kind) { note("pl0e_bat_set", 1, &kind); }
WORK* rec_eff(PLW*, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pl0e_eff_set", 2, a);
  return nullptr;
}

int32_t run_record[4] = {0x30000, 0, 0, 0};  // the run's x speed 3.0

PLW* set_up_0e(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(throw_call::catch_check, rec_catch_check);
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(throw_call::pl_catch_sd, rec_catch_sd);
  bind(throw_call::catch_hosei0, rec_hosei0);
  bind(play_call::pl_nage_ck, rec_nage_ck);
  bind(play_call::pl_atck_ck, rec_atck_ck);
  bind(play_call::pl_nage_set, rec_nage_set);
  bind(play_call::pl_jatck_set, rec_jatck_set);
  bind(grab_call::VorqSnd_cm_vo_Req, rec_cm_voice);
  bind(pl0e_call::pshl0e_00_set, rec_shell);
  bind(pl0e_call::pshl0e_01_set, rec_shell);
  bind(pl0e_call::pshl0e_es_set, rec_shell);
  bind(pl0e_call::pshl0e_esj_set, rec_shell);
  bind(pl0e_call::darkness_set, rec_darkness);
  bind(pl0e_call::darkness_eff_set, rec_darkness_eff);
  bind(pl0e_call::pl0e_bat_set, rec_bat);
  bind(pl0e_call::pl0e_eff_set, rec_eff);
  bind(move_call::score_wait_wait, rec_score_wait_animating);
  bind(down_call::ef_gr_hit_set, rec_gr_hit);
  grab_answer = nage_answer = atck_answer = 0;
  p->rates[4] = port_addr(run_record);
  pl_opponent(p)->edge_pushed = 0;
  int32_t camera = 0;
  memcpy(scroll_work + 4, &camera, 4);
  return p;
}

void unbind_0e() {
  using port_test::unbind;
  unbind(throw_call::catch_check);
  unbind(throw_call::ok_catch);
  unbind(throw_call::pl_catch_sd);
  unbind(throw_call::catch_hosei0);
  unbind(play_call::pl_nage_ck);
  unbind(play_call::pl_atck_ck);
  unbind(play_call::pl_nage_set);
  unbind(play_call::pl_jatck_set);
  unbind(grab_call::VorqSnd_cm_vo_Req);
  unbind(pl0e_call::pshl0e_00_set);
  unbind(pl0e_call::pshl0e_01_set);
  unbind(pl0e_call::pshl0e_es_set);
  unbind(pl0e_call::pshl0e_esj_set);
  unbind(pl0e_call::darkness_set);
  unbind(pl0e_call::darkness_eff_set);
  unbind(pl0e_call::pl0e_bat_set);
  unbind(pl0e_call::pl0e_eff_set);
  unbind(down_call::ef_gr_hit_set);
  unbind_recorders();
}

bool is_super(uint16_t m) { return m == 0 || m == 6 || m == 7 || m == 9 || m == 12 || m == 13; }

PLW* move(uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up_0e(0x0e, facing);
  p->special_no = number;
  p->strength = strength;
  start(p, routine_play, is_super(number) ? mode_super : mode_special);
  return p;
}

constexpr fighter_dispatch dispatchers = {pl0e_atck, pl0e_special, pl0e_nage, pl0e_appear, pl0e_win};

const char* play(PLW* p) { return frame(p, p->wk.rtn[1] == mode_run ? pl_mv10 : dispatcher_of(dispatchers, p)); }
bool to_step(PLW* p, int32_t step) {
  for (int32_t n = 0; n < 400 && mv_step(p) != step; n++) play(p);
  return mv_step(p) == step;
}
bool back(PLW* p) {
  uint8_t r = p->wk.rtn[0], m = p->wk.rtn[1];
  for (int32_t n = 0; n < 600; n++) {
    play(p);
    if (p->wk.rtn[0] != r || p->wk.rtn[1] != m) return true;
  }
  return false;
}

void press(PLW* p, uint16_t buttons) { p->lever_opponent[lever_pressed] = buttons; }

// Whether a frame left the animation where it was.
struct anim_mark {
  uint32_t frame;
  uint8_t timer;
};
anim_mark mark_of(const PLW* p) { return {p->wk.frame, p->wk.frame_timer}; }
bool same_mark(const anim_mark& a, const PLW* p) { return a.frame == p->wk.frame && a.timer == p->wk.frame_timer; }

bool load_image(const char* fixtures) {
  if (player_test::load_character(fixtures, "moves0e.bin", image, sizeof image) == 0) return false;
  for (uint32_t s = 0; s < 3; s++) {
    alias(2, 9 + s, 1, 16);
    alias(2, 44 + s, 1, 16);
  }
  alias(2, 49, 1, 16);
  return true;
}

void table_rows() {
  for (int32_t s = 0; s < 3; s++) {
    int32_t* row = &blade_rate_tbl__629[4 * s];
    row[0] = 0x20000 + s * 0x1000;  // x speed
    row[1] = -0x800 - s;            // x acceleration
    row[2] = 0x50000 + s * 0x100;   // y speed
    row[3] = -0x5000 - s;           // y acceleration
  }
  for (int32_t i = 0; i < 16; i++) win_chr_tbl__62[i] = static_cast<uint8_t>(i + 2);
}

// ---- Normals: the distance limits ----

void normals() {
  struct row {
    uint8_t stance, kick, strength;
    int16_t distance;
    int32_t normal;
  } rows[] = {
      {0, 0, 0, 35, 0},  {0, 0, 0, 36, 1},  {0, 0, 1, 43, 2},  {0, 0, 1, 44, 3},  {0, 0, 2, 55, 4},
      {0, 0, 2, 56, 5},  {0, 1, 0, 47, 6},  {0, 1, 0, 48, 7},  {0, 1, 1, 47, 8},  {0, 1, 1, 48, 9},
      {0, 1, 2, 53, 10}, {0, 1, 2, 54, 11}, {1, 0, 1, 10, 13}, {1, 1, 2, 90, 17},
  };
  for (const row& r : rows) {
    CASE("normal", r.stance * 10000 + r.kick * 1000 + r.strength * 100 + r.distance);
    trace_case = "0x0e normal";
    PLW* p = set_up_0e(0x0e, 1);
    p->attack_stance = r.stance;
    p->attack_kind = r.kick;
    p->strength = r.strength;
    p->distance = r.distance;
    start(p, routine_play, mode_normal);
    play(p);
    char text[24];
    snprintf(text, sizeof text, "pl_atck_nml(%d)", r.normal);
    EXPECT_TRUE(frame_called(text));
    EXPECT_EQ(mv_step(p), 1);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- The diving jump kick ----

PLW* diving_kick(uint8_t facing, int32_t vx, const char* label) {
  trace_case = label;
  PLW* p = set_up_0e(0x0e, facing);
  p->attack_stance = 2;
  p->airborne = 1;
  p->wk.y_int = 150;
  p->wk.speed_x = vx;
  p->wk.speed_y = 0x30001;
  start(p, routine_play, mode_normal);
  play(p);
  return p;
}

void diving_jump_kick() {
  // The set-up: half the x speed plus 1.0 its way; from rest 1.0 against the facing.
  struct row {
    uint8_t facing;
    int32_t vx, expect;
  } rows[] = {{1, 0, -one}, {0, 0, one}, {1, 1, -one}, {0, -1, one}, {1, 0x30001, 0x18000 + one},
              {0, -0x30001, -0x18000 - one}};
  for (const row& r : rows) {
    CASE("dive set-up", r.facing * 1000000 + r.vx);
    PLW* p = diving_kick(r.facing, r.vx, "0x0e diving kick set-up");
    EXPECT_EQ(mv_step(p), 1);
    EXPECT_EQ(p->wk.speed_x, r.expect);
    EXPECT_EQ(p->wk.speed_y, 0x18000);
    EXPECT_EQ(p->wk.accel_y, -0x6800);
    EXPECT_EQ(p->attack_attribute, 1);
  }
  CASE(nullptr, 0);

  // From rest it drifts 1.0 a frame backward; the third connect bounces it; a connect frame
  // leaves the animation where it was.
  PLW* p = diving_kick(1, 0, "0x0e diving kick connects");
  p->wk.accel_y = 0;
  p->wk.speed_y = 0;
  int32_t x0 = p->wk.x;
  play(p);
  EXPECT_EQ(p->wk.x - x0, -one);
  for (int32_t c = 1; c <= 3; c++) {
    CASE("connect", c);
    anim_mark m = mark_of(p);
    p->attack_result = 1;
    play(p);
    EXPECT_EQ(p->attack_result, 0);
    EXPECT_EQ(p->char_work[961 - 960], c);
    if (c < 3) {
      EXPECT_EQ(mv_step(p), 1);
      EXPECT_TRUE(same_mark(m, p));
    }
  }
  CASE(nullptr, 0);
  EXPECT_EQ(mv_step(p), 2);
  EXPECT_EQ(p->anim_group, 2);
  EXPECT_EQ(p->anim_no, 41u);
  p->wk.accel_y = -0x6800;
  EXPECT_TRUE(back(p));

  // The landing waits 7 frames after a short hop before the end test.
  const uint8_t hops[] = {255, 0, 1};
  for (uint8_t hop : hops) {
    CASE("landing wait", hop);
    p = diving_kick(1, 0, "0x0e diving kick landing");
    p->jump_kind = hop;
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(p->anim_no, 42u);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_EQ(p->jump_kind, 0);
    int16_t wait = hop == 255 ? 7 : 0;
    EXPECT_EQ(p->step_timer, wait);
    for (int32_t n = 0; n < wait; n++) {
      anim_mark m = mark_of(p);
      play(p);
      EXPECT_TRUE(same_mark(m, p));
    }
    EXPECT_EQ(p->step_timer, 0);
    p->lever_face[lever_current] = pl_lever_down;
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pl_to_sit"), 1);
  }
  CASE(nullptr, 0);
}

// ---- The run ----

PLW* run(uint8_t facing, uint16_t lever, const char* label) {
  trace_case = label;
  PLW* p = set_up_0e(0x0e, facing);
  p->lever_face[lever_current] = lever;
  start(p, routine_play, mode_run);
  return p;
}

// Plays the run to its glide and checks the take-off.
void take_off(PLW* p) {
  EXPECT_TRUE(to_step(p, 1));
  EXPECT_EQ(p->wk.speed_x, p->wk.facing != 0 ? 0x30000 : -0x30000);
  EXPECT_EQ(p->wk.speed_y, 0x20000);
  EXPECT_EQ(p->wk.accel_x, 0);
  EXPECT_EQ(p->wk.accel_y, -0x5000);
  EXPECT_EQ(p->wk.timer0, 12);
  EXPECT_EQ(p->wk.timer1, 127);
  EXPECT_EQ(p->airborne, 1);
  EXPECT_EQ(p->anim_no, 37u);
}

void the_run() {
  // Nothing held: 12 frames of glide, then the fall with half the x speed.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("run release", facing);
    PLW* p = run(facing, 0, "0x0e run, released");
    take_off(p);
    for (int32_t n = 0; n < 12; n++) play(p);
    EXPECT_EQ(mv_step(p), 1);
    int32_t vx = p->wk.speed_x;
    play(p);
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_EQ(p->wk.speed_x, vx / 2);
    EXPECT_EQ(p->wk.speed_y, 0);
    EXPECT_EQ(p->anim_no, 51u);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
  }
  CASE(nullptr, 0);

  // Forward held: the glide climbs to floor + 128 and no higher, which spends the flight time,
  // and the run falls at that check.
  PLW* p = run(1, pl_lever_forward, "0x0e run, gliding to the ceiling");
  take_off(p);
  int16_t highest = 0;
  for (int32_t n = 0; n < 200 && mv_step(p) == 1; n++) {
    play(p);
    if (p->wk.y_int > highest) highest = p->wk.y_int;
  }
  EXPECT_EQ(highest, 128);
  EXPECT_EQ(mv_step(p), 4);
  EXPECT_TRUE(p->wk.timer1 <= 0);
  EXPECT_TRUE(back(p));

  // Up held rises at 5.5 with half the x speed.
  p = run(1, pl_lever_up, "0x0e run, rising");
  take_off(p);
  for (int32_t n = 0; n < 13; n++) play(p);
  EXPECT_EQ(mv_step(p), 2);
  EXPECT_EQ(p->wk.speed_y, 0x58000);
  EXPECT_EQ(p->wk.speed_x, 0x18000);
  EXPECT_EQ(p->anim_no, 32u);
  p->lever_face[lever_current] = 0;
  play(p);
  EXPECT_EQ(mv_step(p), 3);
  EXPECT_TRUE(back(p));

  // The throw check comes before the attack check; the attack halves the x speed; a CPU player
  // makes neither and glides at the ceiling.
  struct row {
    const char* label;
    uint8_t cpu;
    int32_t nage, atck;
    const char* handed;
  } rows[] = {{"throw before attack", 0, 1, 1, "pl_nage_set"},
              {"attack", 0, 0, 1, "pl_jatck_set"},
              {"CPU, no checks", 1, 1, 1, nullptr}};
  for (const row& r : rows) {
    CASE(r.label, r.cpu);
    p = run(1, pl_lever_forward, "0x0e run, checks");
    p->cpu = r.cpu;
    take_off(p);
    nage_answer = r.nage;
    atck_answer = r.atck;
    for (int32_t n = 0; n < 12; n++) play(p);
    EXPECT_EQ(calls_of("pl_nage_set") + calls_of("pl_jatck_set"), 0);
    play(p);
    if (r.handed == nullptr) {
      for (int32_t n = 0; n < 200; n++) play(p);
      EXPECT_EQ(calls_of("pl_nage_set") + calls_of("pl_jatck_set"), 0);
      EXPECT_EQ(mv_step(p), 1);
      EXPECT_EQ(p->wk.y_int, 128);
      continue;
    }
    EXPECT_EQ(calls_of(r.handed), 1);
    EXPECT_EQ(calls_of("pl_nage_set") + calls_of("pl_jatck_set"), 1);
    EXPECT_EQ(p->wk.speed_y, 0);
    EXPECT_EQ(p->wk.accel_y, -0x5000);
    EXPECT_EQ(p->wk.speed_x, strcmp(r.handed, "pl_jatck_set") == 0 ? 0x18000 : 0x30000);
  }
  CASE(nullptr, 0);

  // A run record outside module memory: no speed, one hole.
  p = run(1, 0, "0x0e run, record outside");
  p->rates[4] = 0xFFFFFFF0u;
  const char* hole = nullptr;
  for (int32_t n = 0; n < 5 && mv_step(p) == 0; n++) {
    const char* h = play(p);
    if (h) hole = h;
  }
  EXPECT_EQ(mv_step(p), 1);
  EXPECT_EQ(p->wk.speed_x, 0);
  EXPECT_STREQ(hole, "rate0e_run0: run record");
}

// ---- The throws ----

void throws() {
  // The held throw deals its release hit only against the edge the thrower faces.
  struct row {
    uint8_t facing, edge;
    bool hit;
  } rows[] = {{1, 2, true}, {1, 1, false}, {0, 1, true}, {0, 2, false}};
  for (const row& r : rows) {
    CASE("held throw edge", r.facing * 10 + r.edge);
    trace_case = "0x0e held throw";
    PLW* p = set_up_0e(0x0e, r.facing);
    PLW* o = pl_opponent(p);
    p->throw_kind = 1;
    start(p, routine_throw, mode_throw);
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(o->wk.x_int, p->wk.x_int + (r.facing != 0 ? 96 : -96));
    EXPECT_EQ(o->wk.speed_x, r.facing != 0 ? 2 * one : -2 * one);
    EXPECT_EQ(o->airborne, 1);
    for (int32_t n = 0; n < 20; n++) play(p);
    EXPECT_EQ(calls_of("catch_out(22)"), 0);
    o->edge_pushed = r.edge;
    play(p);
    EXPECT_EQ(calls_of("catch_out(22)"), r.hit ? 1 : 0);
    EXPECT_EQ(mv_step(p), r.hit ? 3 : 2);
    if (!r.hit) continue;
    EXPECT_EQ(p->scroll_hold, 1);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->scroll_hold, 0);
  }
  CASE(nullptr, 0);

  // The command throw: grab box row 23; a miss plays 0/56, waits 10 frames after its end and
  // stands; a grab adds 4 to the gauge and carries the opponent up.
  for (int32_t grab = 0; grab < 2; grab++) {
    CASE("command throw", grab);
    PLW* p = move(4, 0, 1, "0x0e command throw");
    grab_answer = grab;
    EXPECT_TRUE(to_step(p, 1));
    for (int32_t n = 0; n < 100 && mv_step(p) == 1; n++) play(p);
    EXPECT_EQ(calls_of("catch_check(23)"), 1);
    EXPECT_EQ(calls_of("super_add(4)"), grab);
    if (grab == 0) {
      EXPECT_EQ(mv_step(p), 2);
      EXPECT_EQ(p->anim_group, 0);
      EXPECT_EQ(p->anim_no, 56u);
      EXPECT_TRUE(to_step(p, 12));
      EXPECT_EQ(p->wk.timer0, 10);
      int32_t n = 0;
      while (p->wk.rtn[1] == mode_special && n < 20) {
        play(p);
        n++;
      }
      EXPECT_EQ(n, 10);
      EXPECT_EQ(calls_of("pl_to_normal"), 1);
      continue;
    }
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(calls_of("ok_catch"), 1);
    EXPECT_TRUE(to_step(p, 9));
    EXPECT_EQ(p->wk.y_int, p->floor_y - 32);
    EXPECT_TRUE(frame_called("catch_dm_calc(65)"));
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("catch_out(66)"), 1);
  }
  CASE(nullptr, 0);
}

// ---- Move 6: the dash-and-grab super ----

PLW* dash(const char* label, bool in_air) {
  PLW* p = move(6, 0, 1, label);
  if (in_air) p->airborne = 1;
  EXPECT_TRUE(to_step(p, 3));
  return p;
}

void dash_and_grab() {
  // No contact: 47 frames of dash at 7.0.
  PLW* p = dash("0x0e dash, no contact", false);
  EXPECT_EQ(p->wk.speed_x, 7 * one);
  int32_t x0 = p->wk.x, frames = 0;
  while (mv_step(p) == 3 && frames < 200) {
    play(p);
    frames++;
  }
  EXPECT_EQ(frames, 48);
  EXPECT_EQ(p->wk.x - x0, 47 * 7 * one);
  EXPECT_TRUE(back(p));

  // Guarded: the bounce back.
  p = dash("0x0e dash, guarded", false);
  play(p);
  p->attack_result = 255;
  play(p);
  EXPECT_EQ(mv_step(p), 6);
  EXPECT_EQ(p->wk.speed_x, -0x18000);
  EXPECT_EQ(p->wk.speed_y, 7 * one);
  EXPECT_EQ(p->anim_no, 32u);
  EXPECT_TRUE(back(p));

  // A hit grabs: both hit-stops 60, the hold at 64.0 from the opponent for 10 frames, the base
  // by where each stood.
  struct row {
    const char* label;
    bool player_air;
    int16_t opponent_y;
    uint32_t base;
  } rows[] = {{"ground vs standing", false, 0, 29}, {"air vs standing", true, 0, 34}, {"ground vs airborne", false, 40, 34}};
  for (const row& r : rows) {
    CASE(r.label, r.base);
    p = dash("0x0e dash, hit", r.player_air);
    PLW* o = pl_opponent(p);
    o->wk.y_int = r.opponent_y;
    p->attack_result = 1;
    play(p);
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_EQ(p->hit_stop, 60);
    EXPECT_EQ(o->hit_stop, 60);
    EXPECT_EQ(p->round_flag, 1);
    EXPECT_EQ(p->wk.x, o->wk.x - 64 * one);
    EXPECT_EQ(p->wk.y, o->wk.y);
    EXPECT_EQ(p->anim_no, r.base + 1);
    EXPECT_EQ(calls_of("darkness_set"), 1);
    int32_t hold = 0;
    while (mv_step(p) == 4 && hold < 50) {
      o->wk.x += 3 * one;
      p->wk.y += one;
      play(p);
      hold++;
      EXPECT_EQ(p->wk.x, o->wk.x - 64 * one);
      EXPECT_EQ(o->wk.y, p->wk.y);
    }
    EXPECT_EQ(hold, 10);
    EXPECT_EQ(p->anim_no, r.base + 2);
    EXPECT_TRUE(to_step(p, 6));
    EXPECT_EQ(calls_of(r.base == 29 ? "darkness_eff_set(0)" : "darkness_eff_set(1)"), 1);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- Move 7: the fly-off super ----

void fly_off() {
  struct row {
    uint8_t facing, cpu;
    int16_t lever;
    int32_t rise;
  } rows[] = {{1, 0, 0, 80}, {1, 0, pl_lever_up, 128}, {1, 0, pl_lever_down, 33}, {0, 0, 0, 80}, {0, 1, pl_lever_up, 80}};
  for (const row& r : rows) {
    CASE("fly-off", r.facing * 1000 + r.cpu * 100 + r.lever);
    PLW* p = move(7, 0, r.facing, "0x0e fly-off");
    p->opponent_side = r.facing;
    p->cpu = r.cpu;
    p->input_copy = r.lever;
    EXPECT_TRUE(to_step(p, 6));
    // Off screen (+34 = 1) from 160.0 to 384.0 away from the camera at x 0.
    for (int32_t n = 0; n < 200 && mv_step(p) == 6; n++) {
      play(p);
      int32_t d = p->wk.x < 0 ? -p->wk.x : p->wk.x;
      if (mv_step(p) == 6) EXPECT_EQ(p->wk.kind[2], d > 160 * one ? 1 : 0);
    }
    EXPECT_EQ(p->wk.kind[2], 0);
    EXPECT_TRUE(p->wk.x > 384 * one || p->wk.x < -384 * one);
    EXPECT_TRUE(to_step(p, 8));
    EXPECT_EQ(p->wk.facing, r.facing ^ 1);
    // The return frame moves once: x by the speed of 8.0 set, y from the return height.
    EXPECT_EQ(p->wk.speed_x - p->wk.accel_x, r.facing == 1 ? -8 * one : 8 * one);
    EXPECT_EQ(p->wk.accel_x, r.facing == 1 ? 0x1000 : -0x1000);
    EXPECT_EQ(p->wk.y_int - p->floor_y, r.rise);
    EXPECT_EQ(p->anim_no, 57u);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- Shells and the hopping slash ----

void shells_and_slash() {
  // A shell move raises +470 only for a shell the pool gave.
  struct row {
    uint16_t number;
    uint32_t answer;
    uint8_t shells;
  } rows[] = {{0, 0, 0}, {0, 0x3000, 1}, {1, 0, 0}, {1, 0x3000, 1}, {2, 0, 0}, {2, 0x3000, 1}, {9, 0, 0}, {9, 0x3000, 1}};
  for (const row& r : rows) {
    CASE("shell", r.number * 10 + r.shells);
    PLW* p = move(r.number, 0, 1, "0x0e shell");
    p->airborne = r.number == 2 || r.number == 9;
    p->wk.y_int = p->airborne ? 60 : 0;
    shell_answer = r.answer;
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("shell"), 1);
    EXPECT_EQ(p->live_shells, r.shells);
  }
  CASE(nullptr, 0);

  // The hopping slash takes the row of its strength, x values turned by the facing; a strength
  // past the rows reads none.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("slash", facing);
    PLW* p = move(3, 1, facing, "0x0e slash");
    play(p);
    const int32_t* row = &blade_rate_tbl__629[4];
    EXPECT_EQ(p->wk.speed_x, facing != 0 ? row[0] : -row[0]);
    EXPECT_EQ(p->wk.accel_x, facing != 0 ? row[1] : -row[1]);
    EXPECT_EQ(p->wk.speed_y, row[2]);
    EXPECT_EQ(p->wk.accel_y, row[3]);
    EXPECT_EQ(p->anim_no, 10u);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
  PLW* p = move(3, 3, 1, "0x0e slash, strength 3");
  p->wk.speed_x = 123;
  EXPECT_STREQ(play(p), "blade_rate_tbl__629[3]");
  EXPECT_EQ(p->wk.speed_x, 123);
}

// ---- Win pose 3 floats ----

void win_poses() {
  for (uint8_t choice = 0; choice < 6; choice++) {
    CASE("win", choice);
    trace_case = "0x0e win";
    PLW* p = set_up_0e(0x0e, 0);
    p->win_random = choice;
    start(p, routine_win, mode_win);
    for (int32_t n = 0; n < 3; n++) play(p);
    EXPECT_EQ(p->anim_no, 44u + choice + 2);
    EXPECT_EQ(calls_of("pl0e_bat_set(4)") + calls_of("pl0e_bat_set(7)"), 2);
    for (int32_t n = 0; n < 100; n++) play(p);
    EXPECT_EQ(calls_of("score_wait_wait"), 100);
    if (choice == 3) {
      EXPECT_TRUE(p->wk.y_int > 10);
      int32_t y = p->wk.y;
      for (int32_t n = 0; n < 10; n++) play(p);
      EXPECT_EQ(p->wk.y, y);  // the float is over
    } else {
      EXPECT_EQ(p->wk.y_int, 0);
    }
  }
  CASE(nullptr, 0);
}

// ---- The sweep: every chain of 0x0e's tables from step 0 hands back ----

// The held throw's victim is already against the edge the thrower faces.
PLW* sweep_set_up(uint8_t c, uint8_t facing) {
  PLW* p = set_up_0e(c, facing);
  pl_opponent(p)->edge_pushed = facing != 0 ? 2 : 1;
  return p;
}
bool super_0e(uint16_t m) { return is_super(m); }

void sweep() {
  const sweep_chain chains[] = {
      {"0x0e intro", 7, 1, 0, 0, 0, 0x03},
      {"0x0e standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x0e standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x0e crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x0e crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x0e ground throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x0e held throw", routine_throw, mode_throw, 0, 1, 0, 0},
      {"0x0e air throw", routine_throw, mode_throw, 0, 0, 1, 0},
  };
  const sweep_fighter f = {0x0e, pl0e_atck, pl0e_special, pl0e_nage, pl0e_appear, 15, super_0e, sweep_set_up};
  EXPECT_EQ(sweep_character(f, chains, 8), 12 * (8 + 15));
}

}  // namespace

SCENARIO(character_moves_0e) {
  if (port_test::scenario_usage("usage: character_moves_0e FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (!load_image(port_test::scenario_argv[0])) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  table_rows();
  normals();
  diving_jump_kick();
  the_run();
  throws();
  dash_and_grab();
  fly_off();
  shells_and_slash();
  win_poses();
  sweep();
  unbind_0e();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x0e");
}
