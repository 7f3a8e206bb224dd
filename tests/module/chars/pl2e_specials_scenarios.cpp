// Fighter 0x2e's specials and supers 7 and 9 played frame by frame on the synthetic character
// "moves2e2f" (tests/module/player/characters/moves2e2f.json): every animation the generic one
// (marker 1 on its second frame, a hold frame last) unless a case points it at 2/2, whose second
// frame carries marker 2 and whose third none.
// Usage: character_moves_2e FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/pl2e.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t routine_play = 0;
constexpr uint8_t mode_special = 7, mode_super = 8;

// ---- Recorders of the unit's own callees ----

uint32_t shell_target;  // what the shell creator leaves at +20
int32_t grab_answer;    // catch_check's

uint32_t rec_shell(PLW* p, int32_t kind) {
  int32_t a[2] = {kind, static_cast<int32_t>(p->strength)};
  note("pshl2e_set", 2, a);
  p->wk.target = shell_target;
  return shell_target;
}
void rec_object(PLW*, int32_t kind) { note("pls2e_set", 1, &kind); }
void rec_wall_hit(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_sp_wall_hit_set", 2, a);
}
void rec_bomb(WORK*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_bomb_set", 2, a);
}
int32_t rec_zanzo(PLW*, int32_t kind) {
  note("ef_zanzo_set", 1, &kind);
  return 0;
}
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

PLW* set_up_2e(uint8_t facing) {
  PLW* p = set_up(0x2e, facing);
  using port_test::bind;
  bind(pl2e_call::pshl2e_set, rec_shell);
  bind(pl2e_call::pls2e_set, rec_object);
  bind(pl2e_call::ef_sp_wall_hit_set, rec_wall_hit);
  bind(pl2e_call::ef_bomb_set, rec_bomb);
  bind(play_call::ef_zanzo_set, rec_zanzo);
  bind(throw_call::catch_check, rec_catch_check);
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(throw_call::pl_catch_sd, rec_catch_sd);
  bind(throw_call::catch_hosei0, rec_hosei0);
  shell_target = 0;
  grab_answer = 0;
  return p;
}

void unbind_2e() {
  using port_test::unbind;
  unbind(pl2e_call::pshl2e_set);
  unbind(pl2e_call::pls2e_set);
  unbind(pl2e_call::ef_sp_wall_hit_set);
  unbind(pl2e_call::ef_bomb_set);
  unbind(play_call::ef_zanzo_set);
  unbind(throw_call::catch_check);
  unbind(throw_call::ok_catch);
  unbind(throw_call::pl_catch_sd);
  unbind(throw_call::catch_hosei0);
  unbind_recorders();
}

bool is_super(uint16_t m) { return m == 7 || m == 9; }

PLW* move(uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up_2e(facing);
  p->special_no = number;
  p->strength = strength;
  start(p, routine_play, is_super(number) ? mode_super : mode_special);
  return p;
}

const char* play(PLW* p) { return frame(p, pl2e_special); }
bool to_step(PLW* p, int32_t step) {
  for (int32_t n = 0; n < 600 && mv_step(p) != step && p->wk.rtn[1] != 0; n++) play(p);
  return mv_step(p) == step;
}
bool back(PLW* p) {
  const char* hole = nullptr;
  bool ok = play_until_back(p, pl2e_special, p->wk.rtn[0], p->wk.rtn[1], 600, &hole) > 0;
  EXPECT_TRUE(hole == nullptr);
  if (hole) port_test::write(hole);
  return ok;
}
int32_t frames_in_step(PLW* p, int32_t limit) {
  int32_t step = mv_step(p), n = 0;
  while (mv_step(p) == step && p->wk.rtn[1] != 0 && n < limit) {
    play(p);
    n++;
  }
  return n;
}
int32_t forward(const PLW* p, int32_t v) { return p->wk.facing != 0 ? v : -v; }
uint8_t own_byte(const PLW* p, uint32_t offset) { return p->char_work[offset - 960]; }

// Animations 2/first .. 2/(first + count - 1) pointed at 2/2 (marker 2 on the second frame) for a
// case, and back.
struct marked {
  uint32_t first, count;
  int32_t kept[4];
  marked(uint32_t first_anim, uint32_t n) : first(first_anim), count(n < 4 ? n : 4), kept{} {
    for (uint32_t i = 0; i < count; i++) {
      kept[i] = *anim_cell(2, first + i);
      alias(2, first + i, 2, 2);
    }
  }
  ~marked() {
    for (uint32_t i = 0; i < count; i++) *anim_cell(2, first + i) = kept[i];
  }
};

// ---- Move 1: the charge ----

void charge() {
  struct row {
    uint8_t cpu, strength;
    uint16_t button;
    int32_t release;  // the frame of the charge step that finds the button let go; 0: never
    int32_t frames;   // frames in the charge step
    uint8_t shot;     // the strength it releases with
    uint32_t pose;    // the level's pose on the last frame it stayed
  } rows[] = {
      {0, 0, 0x100, 24, 24, 0, 4}, {0, 0, 0x100, 25, 25, 1, 4}, {0, 0, 0x100, 49, 49, 1, 5},
      {0, 0, 0x100, 50, 50, 2, 5}, {0, 0, 0x100, 0, 75, 2, 6},  {0, 2, 0x400, 30, 30, 1, 5},
      {0, 1, 0x100, 0, 1, 0, 4},  // another button than the strength's is no hold
      {1, 0, 0x100, 0, 1, 0, 4},  // a CPU releases at once
  };
  for (const row& r : rows) {
    CASE("0x2e charge", r.cpu * 10000 + r.strength * 1000 + r.release);
    PLW* p = move(1, r.strength, 1, "0x2e charge");
    p->cpu = r.cpu;
    p->char_work[0] = 0x55;  // the move's start clears counter and level
    p->char_work[1] = 0x55;
    p->attacking = 1;
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(p->attacking, 0);
    EXPECT_EQ(own_byte(p, 961), 0);
    int32_t n = 0;
    uint32_t pose = p->anim_no;
    while (mv_step(p) == 2 && n < 300) {
      n++;
      p->lever_opponent[0] = r.release != 0 && n >= r.release ? 0 : r.button;
      p->lever_face[0] = r.button;  // the facing-relative word is not the one read
      play(p);
      if (mv_step(p) == 2) pose = p->anim_no;
    }
    EXPECT_EQ(n, r.frames);
    EXPECT_EQ(p->strength, r.shot);
    EXPECT_EQ(p->anim_no, 7u);
    EXPECT_EQ(p->attacking, 1);
    EXPECT_EQ(pose, r.pose);
    EXPECT_TRUE(back(p));
    char want[24];
    snprintf(want, sizeof want, "pshl2e_set(1,%d)", r.shot);
    EXPECT_EQ(calls_of(want), 1);
    EXPECT_EQ(calls_of("super_add(4)"), 1);
  }
  CASE(nullptr, 0);
}

// ---- Moves 0, 2 and 6: the other shells ----

void shells() {
  {
    // Move 0 lets go on marker 2 and hands back at its animation's end, no recovery step.
    CASE("0x2e move 0", 0);
    PLW* p = move(0, 2, 1, "0x2e move 0");
    int32_t top = 0;
    while (p->wk.rtn[1] == mode_special && trace_frame < 100) {
      play(p);
      if (mv_step(p) > top) top = mv_step(p);
    }
    EXPECT_EQ(top, 1);
    EXPECT_EQ(calls_of("pshl2e_set(0,2)"), 1);
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
    EXPECT_EQ(p->anim_group, 0);
  }
  // Move 2 waits in step 2 while its shell lives, and on the frame +20 reads 0 plays 11 + s.
  for (uint8_t s = 0; s < 3; s++) {
    CASE("0x2e move 2", s);
    PLW* p = move(2, s, 0, "0x2e move 2");
    shell_target = 0x1234;
    play(p);
    EXPECT_EQ(p->anim_no, 8u + s);
    p->wk.frame_b3 = 2;
    play(p);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(calls_of("pshl2e_set(2,0)") + calls_of("pshl2e_set(2,1)") + calls_of("pshl2e_set(2,2)"), 1);
    for (int32_t n = 0; n < 100; n++) play(p);
    EXPECT_EQ(mv_step(p), 2);
    p->wk.target = 0;
    play(p);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->anim_no, 11u + s);
    EXPECT_TRUE(back(p));
  }
  // Move 6 makes its shell at once and dives on marker 2: 7.0 forward, 3.0 down, -0.0625.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("0x2e move 6", facing);
    PLW* p = move(6, 1, facing, "0x2e move 6");
    p->airborne = 1;
    p->wk.y_int = 80;
    play(p);
    EXPECT_EQ(calls_of("pshl2e_set(4,1)"), 1);
    EXPECT_EQ(p->anim_no, 31u);
    p->wk.frame_b3 = 2;
    int32_t x = p->wk.x;
    play(p);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(p->wk.x, x);  // no move on that frame
    EXPECT_EQ(p->wk.speed_x, forward(p, 0x70000));
    EXPECT_EQ(p->wk.speed_y, -0x30000);
    EXPECT_EQ(p->wk.accel_y, -0x1000);
    EXPECT_EQ(p->wk.accel_x, 0);
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(p->anim_no, 33u);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_EQ(p->wk.y_int, 0);
    EXPECT_TRUE(back(p));
  }
  // Move 5 (no starter reaches it) slides only at strengths 1 and 2, and only from step 2.
  for (uint8_t s = 0; s < 3; s++) {
    CASE("0x2e move 5", s);
    PLW* p = move(5, s, 1, "0x2e move 5");
    int16_t x0 = p->wk.x_int;
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(p->wk.x_int, x0);
    p->wk.frame_b3 = 2;
    play(p);
    EXPECT_EQ(calls_of("pshl2e_set(3,0)") + calls_of("pshl2e_set(3,1)") + calls_of("pshl2e_set(3,2)"), 1);
    EXPECT_EQ(mv_marker(p), 1);  // the shell's marker stays set
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->wk.x_int > x0, s != 0);
  }
  CASE(nullptr, 0);
}

// ---- Move 3: the rising leap ----

void leap() {
  struct row {
    uint8_t s;
    int32_t vy, ay, vx;
    uint32_t anims[4];  // the poses in order from the rise
  } rows[] = {
      {0, 0x50000, -0x6000, 0x8000, {14, 17, 20, 0}},
      {1, 0x70000, -0x6000, 0xC000, {15, 18, 21, 0}},
      {2, 0x50000, -0x4000, 0x10000, {16, 77, 22, 0}},
  };
  for (const row& r : rows) {
    CASE("0x2e leap", r.s);
    PLW* p = move(3, r.s, 1, "0x2e leap");
    play(p);
    EXPECT_EQ(p->wk.speed_y, r.vy);
    EXPECT_EQ(p->wk.accel_y, r.ay);
    EXPECT_EQ(p->wk.speed_x, r.vx);
    // While the marker is set the leap does not start.
    int32_t x = p->wk.x, y = p->wk.y;
    p->wk.frame_b3 = 1;
    play(p);
    EXPECT_EQ(p->wk.x, x);
    EXPECT_EQ(p->wk.y, y);
    uint32_t seen[8] = {p->anim_no};
    int32_t count = 1;
    while (p->wk.rtn[1] == mode_special && trace_frame < 400) {
      play(p);
      if (p->anim_group == 2 && p->anim_no != seen[count - 1] && count < 8) seen[count++] = p->anim_no;
    }
    EXPECT_EQ(count, 3);
    for (int32_t i = 0; i < 3; i++) EXPECT_EQ(seen[i], r.anims[i]);
    EXPECT_EQ(calls_of("ef_gr_set(0,0)"), 1);
    EXPECT_EQ(p->wk.y_int, 0);
  }
  CASE(nullptr, 0);
}

// ---- Move 4: the catching dash and the carry ----

// Move 4 (or super 7) caught at once, the carry standing still at x.
PLW* carrying(uint16_t number, uint8_t s, uint8_t facing, int16_t x) {
  PLW* p = move(number, s, facing, "0x2e carry");
  EXPECT_TRUE(to_step(p, number == 4 ? 2 : 4));
  p->attack_result = 1;
  play(p);
  p->attack_result = 0;
  mv_speeds(p, 0, 0, 0, 0);
  p->airborne = 0;
  p->wk.x_int = x;
  return p;
}

void dash() {
  // The dash's length and speed by strength, then the recovery pose without a catch.
  for (uint8_t s = 0; s < 3; s++) {
    CASE("0x2e dash", s);
    PLW* p = move(4, s, 0, "0x2e dash");
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(p->wk.speed_x, forward(p, 0x60000 + s * 0x10000));
    EXPECT_EQ(frames_in_step(p, 200), 30 + 15 * s);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->anim_no, 25u);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("ok_catch"), 0);
  }
  // The screen edge and the bodies' push stop it at once; guarded or parried goes to step 6.
  struct stop_row {
    uint8_t edge, push, result, step;
    uint32_t anim;
  } stops[] = {{1, 0, 0, 3, 25}, {2, 0, 1, 3, 25}, {0, 1, 1, 3, 25}, {0, 0, 0xFF, 6, 27}, {0, 0, 0xFE, 6, 27}};
  for (const stop_row& r : stops) {
    CASE("0x2e dash stop", r.edge * 1000 + r.push * 100 + r.result);
    PLW* p = move(4, 1, 1, "0x2e dash stop");
    EXPECT_TRUE(to_step(p, 2));
    p->edge_pushed = r.edge;
    p->pushing = r.push;
    p->attack_result = r.result;
    play(p);
    EXPECT_EQ(mv_step(p), r.step);
    EXPECT_EQ(p->anim_no, r.anim);
    EXPECT_EQ(calls_of("ok_catch"), 0);
    p->edge_pushed = 0;
    p->pushing = 0;
    EXPECT_TRUE(back(p));
  }
  // A hit lifts the caught opponent into the carry.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("0x2e dash hit", facing);
    PLW* p = move(4, 0, facing, "0x2e dash hit");
    EXPECT_TRUE(to_step(p, 2));
    p->attack_result = 1;
    play(p);
    p->wk.x_int = 0;  // far from both walls
    EXPECT_EQ(mv_step(p), 5);
    EXPECT_EQ(p->anim_no, 26u);
    EXPECT_EQ(p->wk.speed_x, forward(p, 0xA0000));
    EXPECT_EQ(p->wk.speed_y, 0x18000);
    EXPECT_EQ(p->wk.accel_y, -0x3000);
    EXPECT_EQ(own_byte(p, 960), 120);
    EXPECT_EQ(p->airborne, 1);
    EXPECT_EQ(calls_of("ok_catch"), 1);
    EXPECT_EQ(calls_of("pl_catch_sd"), 1);
    // Landing does not end the carry: it slides on.
    p->attack_result = 0;
    bool landed = false;
    for (int32_t n = 0; n < 60 && !landed; n++) {
      play(p);
      landed = p->airborne == 0;
    }
    EXPECT_TRUE(landed);
    EXPECT_EQ(mv_step(p), 5);
    EXPECT_EQ(p->anim_no, 29u);
    EXPECT_EQ(calls_of("ef_smoke_attack_set(16)"), 1);
    EXPECT_EQ(calls_of(facing ? "ef_smoke_dash_set(1)" : "ef_smoke_dash_set(0)"), 1);
  }
  CASE(nullptr, 0);
  // The wall: x 272 or more facing +x, -272 or less facing -x.
  struct wall_row {
    uint8_t facing;
    int16_t x;
    bool wall;
  } walls[] = {{1, 272, true}, {1, 271, false}, {1, 384, true}, {1, -272, false},
               {0, -272, true}, {0, -271, false}, {0, -384, true}, {0, 272, false}};
  for (const wall_row& r : walls) {
    CASE("0x2e wall", r.facing * 10000 + r.x);
    PLW* p = carrying(4, 0, r.facing, r.x);
    play(p);
    EXPECT_EQ(mv_step(p), r.wall ? 6 : 5);
    if (r.wall) {
      EXPECT_EQ(p->anim_no, 28u);
      EXPECT_EQ(calls_of("ef_sp_wall_hit_set(-112,72)"), 1);
    }
  }
  CASE(nullptr, 0);
  // 120 frames without a wall stop it the same way without the spark; the release is 25 + s.
  for (uint8_t s = 0; s < 3; s++) {
    CASE("0x2e carry timeout", s);
    PLW* p = carrying(4, s, 1, 0);
    EXPECT_EQ(frames_in_step(p, 300), 120);
    EXPECT_EQ(mv_step(p), 6);
    EXPECT_EQ(p->anim_no, 28u);
    EXPECT_EQ(calls_of("ef_sp_wall_hit_set(-112,72)"), 0);
    EXPECT_TRUE(back(p));
    char want[20];
    snprintf(want, sizeof want, "catch_out(%d)", 25 + s);
    EXPECT_EQ(calls_of(want), 1);
    EXPECT_EQ(calls_of("ef_bomb_set(-112,80)"), 1);
    EXPECT_EQ(calls_of("cam_shake_set(3)"), 1);
  }
  CASE(nullptr, 0);
}

// ---- Move 8: the dashing grab ----

void grab() {
  struct row {
    uint8_t s, opponent_air;
    int16_t distance;
    bool jumps;
    int32_t speed, row;
    uint8_t frames;
  } rows[] = {
      {0, 0, 63, false, 0x70000, 67, 10}, {1, 0, 64, true, 0x88000, 98, 30},
      {2, 1, 10, true, 0xA0000, 68, 30},
  };
  for (const row& r : rows) {
    for (uint8_t facing = 0; facing < 2; facing++) {
      CASE("0x2e grab", r.s * 10 + facing);
      PLW* p = move(8, r.s, facing, "0x2e grab");
      p->distance = r.distance;
      pl_opponent(p)->airborne = static_cast<int8_t>(r.opponent_air);
      int16_t x0 = p->wk.x_int;
      EXPECT_TRUE(to_step(p, 2));
      EXPECT_EQ(p->wk.x_int - x0, r.jumps ? forward(p, 63) : 0);
      EXPECT_EQ(p->wk.speed_x, forward(p, r.speed));
      EXPECT_EQ(own_byte(p, 960), r.frames);
      EXPECT_EQ(p->anim_no, 71u + r.s);
      EXPECT_EQ(calls_of("pls2e_set(5)"), 1);
      grab_answer = 1;
      play(p);
      EXPECT_EQ(mv_step(p), 4);
      EXPECT_EQ(calls_of("catch_check(38)"), 1);
      EXPECT_EQ(calls_of("ok_catch"), 1);
      EXPECT_TRUE(back(p));
      char want[20];
      snprintf(want, sizeof want, "catch_out(%d)", r.row);
      EXPECT_EQ(calls_of(want), 1);
      EXPECT_EQ(calls_of("ef_bomb_set(-66,131)"), 1);
    }
  }
  {
    // No catch: the dash runs out on 2/75.
    CASE("0x2e grab miss", 0);
    PLW* p = move(8, 0, 1, "0x2e grab miss");
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(frames_in_step(p, 100), 10);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->anim_no, 75u);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- Moves 14-17: the glide ----

void glide() {
  struct row {
    uint16_t number;
    uint8_t kick, dir, edge;
    int32_t frames;  // glide frames
    int32_t end_speed;
    uint8_t stopped;  // +412
  } rows[] = {
      {14, 0, 1, 0, 27, 0x2F000, 0}, {15, 1, 1, 0, 50, 0x22000, 0}, {16, 0, 0, 0, 27, 0x2F000, 0},
      {17, 1, 0, 0, 50, 0x22000, 0}, {14, 0, 1, 2, 1, 0x7D000, 1},  {14, 1, 0, 1, 1, 0xB5000, 1},
      {14, 0, 1, 1, 27, 0x2F000, 0},  // the other edge does not stop it
      {16, 1, 0, 2, 50, 0x22000, 0},
  };
  for (const row& r : rows) {
    CASE("0x2e glide", r.number * 1000 + r.kick * 100 + r.dir * 10 + r.edge);
    PLW* p = move(r.number, 0, 1, "0x2e glide");
    p->attack_kind = r.kick;
    pl_direction(p) = r.dir;
    p->edge_pushed = r.edge;
    play(p);
    EXPECT_EQ(calls_of("ef_zanzo_set(3)"), 1);
    EXPECT_EQ(p->cc_jump_check, 1);
    EXPECT_EQ(p->wk.speed_x, r.kick ? 0xB8000 : 0x80000);
    EXPECT_EQ(p->wk.accel_x, -0x3000);
    int32_t glides = 0, x = p->wk.x;
    while (p->wk.rtn[1] == mode_special && trace_frame < 200) {
      play(p);
      if (p->wk.x != x) glides++;
      EXPECT_TRUE(r.dir ? p->wk.x >= x : p->wk.x <= x);
      x = p->wk.x;
    }
    EXPECT_EQ(glides, r.frames);
    EXPECT_EQ(p->wk.speed_x, r.end_speed);
    EXPECT_EQ(p->roll_mark, r.stopped);
    EXPECT_EQ(calls_of("pl_land_sd"), 1);
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
  }
  CASE(nullptr, 0);
}

// ---- Super 7 ----

void super_7() {
  marked flash(34, 1);
  {
    // +420 from the flash marker until it clears, then super_time_set.
    CASE("0x2e super 7 flash", 0);
    PLW* p = move(7, 0, 1, "0x2e super 7 flash");
    play(p);
    EXPECT_EQ(calls_of("combo_calc"), 1);
    EXPECT_EQ(own_byte(p, 960), 30);
    int32_t on = 0, frames = 0;
    while (mv_step(p) < 3 && frames < 50) {
      play(p);
      frames++;
      if (p->super_freeze) on++;
      EXPECT_EQ(p->super_freeze != 0, mv_step(p) == 2);
    }
    EXPECT_TRUE(on > 0);
    EXPECT_EQ(calls_of("pl_spcom_ef(48,88)"), 1);
    EXPECT_EQ(calls_of("super_time_set"), 1);
    EXPECT_EQ(p->super_freeze, 0);
  }
  // The paths by level, at the wall: level 0 one trip (2/37), 1 and 2 the toss, hit and turn.
  struct row {
    uint8_t level;
    int32_t shells, wall_hits, row, hit_row;
  } rows[] = {{0, 1, 1, 31, 0}, {1, 1, 2, 32, 69}, {2, 2, 2, 33, 70}};
  for (const row& r : rows) {
    CASE("0x2e super 7", r.level);
    PLW* p = move(7, r.level, 1, "0x2e super 7");
    EXPECT_TRUE(to_step(p, 4));
    EXPECT_EQ(p->wk.speed_x, 0x60000 + r.level * 0x10000);
    p->attack_result = 1;
    play(p);
    p->attack_result = 0;
    EXPECT_EQ(mv_step(p), r.level == 0 ? 10 : 7);
    EXPECT_EQ(p->anim_no, r.level == 0 ? 37u : 38u);
    EXPECT_EQ(own_byte(p, 964), 4);
    p->wk.x_int = 300;
    play(p);
    if (r.level != 0) {
      EXPECT_EQ(mv_step(p), 8);
      EXPECT_EQ(p->wk.speed_x, -0xA0000);  // back from the wall
      EXPECT_EQ(p->anim_no, 41u);
      EXPECT_TRUE(to_step(p, 10));
      EXPECT_EQ(p->wk.facing, 0);
      EXPECT_EQ(p->opponent_side, 0);
      p->wk.x_int = -300;
      play(p);
    }
    EXPECT_EQ(mv_step(p), 11);
    EXPECT_EQ(p->anim_no, 44u);
    EXPECT_TRUE(back(p));
    char want[24];
    snprintf(want, sizeof want, "catch_out(%d)", r.row);
    EXPECT_EQ(calls_of(want), 1);
    snprintf(want, sizeof want, "pshl2e_set(5,%d)", r.level);
    EXPECT_EQ(calls_of(want), r.shells);
    EXPECT_EQ(calls_of("ef_sp_wall_hit_set(-112,72)"), r.wall_hits);
    EXPECT_EQ(calls_of("cam_shake_set(2)"), r.wall_hits);
    if (r.hit_row != 0) {
      snprintf(want, sizeof want, "catch_dm_calc(%d)", r.hit_row);
      EXPECT_EQ(calls_of(want), 1);
    }
  }
  CASE(nullptr, 0);
  {
    // A first carry that finds no wall in 120 frames tosses forward, without the blow.
    CASE("0x2e super 7 no wall", 0);
    PLW* p = carrying(7, 1, 0, 0);
    EXPECT_EQ(mv_step(p), 7);
    EXPECT_EQ(frames_in_step(p, 300), 120);
    EXPECT_EQ(mv_step(p), 8);
    EXPECT_EQ(p->wk.speed_x, forward(p, 0xA0000));
    EXPECT_EQ(own_byte(p, 960), 120);
    EXPECT_EQ(calls_of("ef_sp_wall_hit_set(-112,72)"), 0);
    EXPECT_TRUE(back(p));
  }
  {
    // On the floor the carried body alternates between the floor and 2 pixels above it.
    CASE("0x2e super 7 floor shake", 0);
    PLW* p = carrying(7, 0, 1, 0);
    int16_t ys[4];
    for (int16_t& y : ys) {
      play(p);
      y = p->wk.y_int;
    }
    EXPECT_TRUE(ys[0] != ys[1] && ys[0] == ys[2] && ys[1] == ys[3]);
    EXPECT_EQ(ys[0] + ys[1], 2);
  }
  CASE(nullptr, 0);
}

// ---- Super 9 ----

void super_9() {
  marked flash(45, 3);
  struct row {
    uint8_t level;
    uint32_t anims[5];
    int32_t count;
  } rows[] = {{0, {45, 48, 51, 52}, 4}, {1, {46, 49, 51, 52}, 4}, {2, {47, 50, 53, 52}, 4}};
  for (const row& r : rows) {
    CASE("0x2e super 9", r.level);
    PLW* p = move(9, r.level, 1, "0x2e super 9");
    uint32_t seen[8] = {};
    int32_t count = 0;
    while (p->wk.rtn[1] == mode_super && trace_frame < 400) {
      play(p);
      if (p->anim_group == 2 && (count == 0 || p->anim_no != seen[count - 1]) && count < 8) seen[count++] = p->anim_no;
    }
    EXPECT_EQ(count, r.count);
    for (int32_t i = 0; i < r.count && i < count; i++) EXPECT_EQ(seen[i], r.anims[i]);
    EXPECT_EQ(calls_of("pl_spcom_ef(-42,118)"), 1);
    EXPECT_EQ(calls_of("super_time_set"), 1);
    EXPECT_EQ(p->wk.y_int, 0);
  }
  CASE(nullptr, 0);
}

// ---- Strengths past 2 set no speed, timer or entry ----

void strength_past_2() {
  struct row {
    uint16_t number;
    int32_t step;  // the step after the one that sets them
    const char* hole;
  } rows[] = {{3, 1, "pl2e_sp30: strength"}, {4, 1, "pl2e_sp40: strength"}, {7, 1, "pl2e_sp70: level"},
            {5, 1, "pl2e_sp50: strength"}};
  for (const row& r : rows) {
    CASE(r.hole, r.number);
    PLW* p = move(r.number, 3, 1, "0x2e strength 3");
    mv_speeds(p, 0x77, 0x66, 0, 0x55);
    p->char_work[0] = 9;
    const char* hole = play(p);
    EXPECT_STREQ(hole, r.hole);
    EXPECT_EQ(mv_step(p), r.step);
    EXPECT_EQ(p->wk.speed_y, 0x66);
    EXPECT_EQ(own_byte(p, 960), 9);
    EXPECT_TRUE(p->wk.speed_x == 0x77 || p->wk.speed_x == -0x77);
  }
  CASE(nullptr, 0);
}

// ---- Records at random: no trap, no step past a table ----

void mutation_run() {
  static constexpr int32_t sizes[18] = {2, 5, 4, 5, 7, 4, 4, 12, 5, 8, 2, 4, 0, 0, 3, 3, 3, 3};
  uint32_t seed = 0x2E170u;
  auto next = [&seed]() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  int32_t ran = 0;
  for (int32_t run = 0; run < 3000; run++) {
    CASE("0x2e mutation", run);
    uint16_t number;
    do {
      number = static_cast<uint16_t>(next() % 18);
    } while (sizes[number] == 0);
    PLW* p = move(number, static_cast<uint8_t>(next() % 4 ? next() % 3 : next()), static_cast<uint8_t>(next() % 2),
                  "0x2e mutation");
    p->wk.rtn[2] = static_cast<uint8_t>(next() % sizes[number]);
    p->attack_result = static_cast<uint8_t>(next() % 2 ? next() : 0);
    p->pushing = static_cast<uint8_t>(next() % 4 == 0);
    p->edge_pushed = static_cast<uint8_t>(next() % 4 == 0 ? next() % 3 : 0);
    p->wk.frame_b3 = static_cast<uint8_t>(next() % 2 ? next() : 0);
    p->wk.frame_flags = static_cast<uint8_t>(next() % 4 == 0 ? 0x80 : 0);
    p->wk.x_int = static_cast<int16_t>(next() % 800) - 400;
    p->char_work[0] = static_cast<uint8_t>(next());
    p->lever_opponent[0] = static_cast<uint16_t>(next());
    p->cpu = static_cast<uint8_t>(next() % 2);
    grab_answer = static_cast<int32_t>(next() % 2);
    shell_target = next() % 2 ? 0 : 0x40;
    for (int32_t f = 0; f < 8 && p->wk.rtn[1] != 0; f++) {
      if (play(p) == nullptr) ran++;
      if (p->wk.rtn[1] != 0) EXPECT_TRUE(mv_step(p) >= 0 && mv_step(p) < sizes[number]);
    }
  }
  CASE(nullptr, 0);
  EXPECT_TRUE(ran > 1000);  // the run reaches the steps, not only holes
}

// ---- The sweep: every built move at every strength hands back ----

PLW* sweep_set_up(uint8_t c, uint8_t facing) {
  (void)c;
  PLW* p = set_up_2e(facing);
  pl_direction(p) = facing;
  return p;
}

void sweep() {
  marked flash_7(34, 1);
  marked flash_9(45, 3);
  marked dive(30, 3);
  marked second_shell(8, 3);
  const sweep_chain chains[] = {
      {"0x2e move 0", routine_play, mode_special, 0, 0, 0, 0},
      {"0x2e move 1", routine_play, mode_special, 1, 0, 0, 0},
      {"0x2e move 2", routine_play, mode_special, 2, 0, 0, 0},
      {"0x2e move 3", routine_play, mode_special, 3, 0, 0, 0},
      {"0x2e move 4", routine_play, mode_special, 4, 0, 0, 0},
      {"0x2e move 5", routine_play, mode_special, 5, 0, 0, 0},
      {"0x2e move 6", routine_play, mode_special, 6, 0, 0, 0},
      {"0x2e super 7", routine_play, mode_super, 7, 0, 0, 0},
      {"0x2e move 8", routine_play, mode_special, 8, 0, 0, 0},
      {"0x2e super 9", routine_play, mode_super, 9, 0, 0, 0},
      {"0x2e taunt", routine_play, mode_special, 10, 0, 0, 0},
      {"0x2e guard cancel", routine_play, mode_special, 11, 0, 0, 0},
      {"0x2e glide punch", routine_play, mode_special, 14, 0, 0, 0},
      {"0x2e glide kick", routine_play, mode_special, 15, 1, 0, 0},
      {"0x2e glide 16", routine_play, mode_special, 16, 0, 0, 0},
      {"0x2e glide 17", routine_play, mode_special, 17, 1, 0, 0},
  };
  constexpr int32_t count = sizeof chains / sizeof chains[0];
  const sweep_fighter f = {0x2e, pl2e_atck, pl2e_special, pl2e_nage, pl2e_appear, 0, is_super, sweep_set_up};
  EXPECT_EQ(sweep_character(f, chains, count), 12 * count);
}

}  // namespace

SCENARIO(character_moves_2e) {
  if (port_test::scenario_usage("usage: character_moves_2e FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (player_test::load_character(port_test::scenario_argv[0], "moves2e2f.bin", image, sizeof image) == 0) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  charge();
  shells();
  leap();
  dash();
  grab();
  glide();
  super_7();
  super_9();
  strength_past_2();
  mutation_run();
  sweep();
  unbind_2e();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x2e");
}
