// Characters 0x14 and 0x15's move chains played frame by frame on the synthetic character
// "moves1415" (tests/module/player/characters/moves1415.json): every animation the generic one
// (2-call frames with the markers 1, 0, 2, 0, 3, 0, 0x80, 4, 0x81, 5, 6, 7 and the frame values 2,
// 1, 1 on the fourth, sixth and tenth frames, then the end); 1/1 a single 250-call frame without
// marker, to which a case points an animation when it writes the markers itself; 1/2 the markers
// 2, 0, 2, 0 (a super's flash, then the dash on a second marker 2). The
// shells, grabs, placements, effects and voices are recorded; the win offsets and 0x15's strength
// tables are the test's rows.
// Usage: character_moves_1415 FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/grapple.h"
#include "game/chars/pl14.h"
#include "game/chars/pl15.h"
#include "game/player/command_row.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4, routine_intro = 7;
constexpr uint8_t mode_normal = 5, mode_special = 7, mode_super = 8, mode_throw = 3, mode_intro = 1, mode_win = 2;
constexpr uint16_t lp = 0x100, mp = 0x200, hp = 0x400, lk = 0x10, mk = 0x20, hk = 0x40;

// ---- Recorders of the units' own callees ----

struct shot {
  int32_t kind;
  uint8_t order;  // +960 when it was fired
};
shot shots[16];
int32_t shot_count;
int32_t super_answer;

int32_t rec_shell14(PLW* p, int32_t kind) {
  note("pshl14_00_set", 1, &kind);
  if (shot_count < 16) shots[shot_count++] = {kind, p->char_work[0]};
  p->registered_work = shell_answer;
  return static_cast<int32_t>(shell_answer);
}
int32_t rec_shell15(PLW* p) {
  note("pshl15_set");
  p->registered_work = shell_answer;
  return static_cast<int32_t>(shell_answer);
}
void rec_hosei0(PLW*) { note("catch_hosei0"); }
void rec_hosei1(PLW*) { note("catch_hosei1"); }
PLW* rec_ok_catch(PLW* p) {
  note("ok_catch");
  return pl_opponent(p);
}
void rec_cm_voice(PLW*, int32_t id) { note("VorqSnd_cm_vo_Req", 1, &id); }
void rec_gr_hit(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_gr_hit_set", 2, a);
}
int32_t rec_super_ck(PLW*) {
  note("super_ck");
  return super_answer;
}
void rec_super_set(PLW* p) {
  note("pl_super_set");
  row_call::pl_super_set.real(p);
}

PLW* set_up_1415(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(pl14_call::pshl14_00_set, rec_shell14);
  bind(pl15_call::pshl15_set, rec_shell15);
  bind(throw_call::catch_hosei0, rec_hosei0);
  bind(throw_call::catch_hosei1, rec_hosei1);
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(grab_call::VorqSnd_cm_vo_Req, rec_cm_voice);
  bind(down_call::ef_gr_hit_set, rec_gr_hit);
  bind(row_call::super_ck, rec_super_ck);
  bind(row_call::pl_super_set, rec_super_set);
  shot_count = 0;
  super_answer = 0;
  set_camera_x(0);
  return p;
}

void unbind_1415() {
  using port_test::unbind;
  unbind(pl14_call::pshl14_00_set);
  unbind(pl15_call::pshl15_set);
  unbind(throw_call::catch_hosei0);
  unbind(throw_call::catch_hosei1);
  unbind(throw_call::ok_catch);
  unbind(grab_call::VorqSnd_cm_vo_Req);
  unbind(down_call::ef_gr_hit_set);
  unbind(row_call::super_ck);
  unbind(row_call::pl_super_set);
  unbind_recorders();
}

bool super_14(uint16_t m) { return m == 3 || m == 5 || m == 9; }
bool super_15(uint16_t m) { return m == 7 || m == 8 || m == 10; }

constexpr fighter_dispatch dispatch_14 = {pl14_atck, pl14_special, pl14_nage, pl14_appear, pl14_win};
constexpr fighter_dispatch dispatch_15 = {pl15_atck, pl15_special, pl15_nage, pl15_appear, pl15_win};
const fighter_dispatch& dispatch_of(const PLW* p) { return p->wk.char_id == 0x14 ? dispatch_14 : dispatch_15; }

const char* play(PLW* p) { return frame(p, dispatcher_of(dispatch_of(p), p)); }
bool to_step(PLW* p, int32_t step) { return play_to_step(dispatch_of(p), p, step); }
bool back(PLW* p) { return play_to_hand_back(dispatch_of(p), p); }
bool in(const PLW* p, uint8_t routine, uint8_t mode) { return p->wk.rtn[0] == routine && p->wk.rtn[1] == mode; }

PLW* move(uint8_t c, uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up_1415(c, facing);
  p->special_no = number;
  p->strength = strength;
  bool super = c == 0x14 ? super_14(number) : super_15(number);
  start(p, routine_play, super ? mode_super : mode_special);
  return p;
}

// A move put straight at `step`, in the air `height` pixels above the floor, still.
PLW* at_step(uint8_t c, uint16_t number, uint8_t strength, uint8_t step, int16_t height, const char* label) {
  PLW* p = move(c, number, strength, 1, label);
  p->wk.rtn[2] = step;
  p->airborne = height > 0 ? 1 : 0;
  p->wk.y_int = height;
  mv_speeds(p, 0, 0, 0, 0);
  return p;
}

uint8_t own(const PLW* p, uint32_t offset) { return p->char_work[offset - 960]; }
void own_set(PLW* p, uint32_t offset, uint8_t v) { p->char_work[offset - 960] = v; }
// An animation pointed at the long frame until restore_frames puts every such one back.
struct saved_cell {
  int32_t* cell;
  int32_t value;
};
saved_cell saved_cells[16];
int32_t saved_count;
void long_frame(uint32_t g, uint32_t n) {
  if (saved_count < 16) saved_cells[saved_count++] = {anim_cell(g, n), *anim_cell(g, n)};
  alias(g, n, 1, 1);
}
void restore_frames() {
  while (saved_count > 0) {
    saved_count--;
    *saved_cells[saved_count].cell = saved_cells[saved_count].value;
  }
}
void mark(PLW* p, uint8_t marker) { p->wk.frame_b3 = marker; }

bool load_image(const char* fixtures) {
  return player_test::load_character(fixtures, "moves1415.bin", image, sizeof image) != 0;
}

void table_rows() {
  for (int32_t i = 0; i < 16; i++) {
    win_chr_tbl__57_0038E920[i] = static_cast<uint8_t>(i + 1);
    win_chr_tbl__57_0038EA70[i] = static_cast<uint8_t>(i + 3);
  }
  for (int32_t s = 0; s < 3; s++) {
    pl15_sp61_tbl[2 * s] = 0x30000 + 0x1000 * s;  // x speed
    pl15_sp61_tbl[2 * s + 1] = 0x60000 + s;      // y speed
    pl15_sp76_tbl[s] = 0x70000 + 0x100 * s;
    pl15_sp73_tbl[s] = static_cast<int16_t>(12 + 3 * s);
  }
}

// ---- Win poses and intros ----

void win_poses() {
  for (uint8_t c = 0x14; c <= 0x15; c++) {
    for (uint8_t pose = 0; pose < 6; pose += 5) {
      CASE("win", c * 10 + pose);
      trace_case = "win";
      PLW* p = set_up_1415(c, 0);
      p->win_random = pose;
      start(p, routine_win, mode_win);
      for (int32_t n = 0; n < 3; n++) play(p);
      EXPECT_EQ(p->wk.facing, p->opponent_side);
      EXPECT_EQ(p->anim_group, 0);
      EXPECT_EQ(p->anim_no, 44u + pose + (c == 0x14 ? 1 : 3));
      play(p);
      EXPECT_EQ(calls_of("score_wait_wait"), 1);
    }
  }
  CASE(nullptr, 0);
}

void intros() {
  struct row {
    uint8_t c, opponent;
    bool winner_side;
    int32_t anim;  // -1: no intro
  } rows[] = {
      {0x14, 0x22, true, 81}, {0x14, 0x02, true, 80}, {0x14, 0x03, false, 36}, {0x14, 0x03, true, -1},
      {0x15, 0x0f, true, 80}, {0x15, 0x2f, true, 80}, {0x15, 0x15, true, 81}, {0x15, 0x27, false, 82},
      {0x15, 0x14, false, 36}, {0x15, 0x14, true, -1},
  };
  for (const row& r : rows) {
    CASE("intro", r.c * 1000 + r.opponent * 10 + (r.winner_side ? 1 : 0));
    trace_case = "intro";
    PLW* p = set_up_1415(r.c, 1);
    pl_opponent(p)->wk.char_id = r.opponent;
    sys_work()->winner = static_cast<int8_t>(r.winner_side ? p->side_no : p->side_no ^ 1);
    start(p, routine_intro, mode_intro);
    play(p);
    if (r.anim < 0) {
      EXPECT_FALSE(in(p, routine_intro, mode_intro));
      EXPECT_EQ(calls_of("pl_to_normal"), 1);
      continue;
    }
    EXPECT_EQ(p->anim_group, 0);
    EXPECT_EQ(p->anim_no, static_cast<uint32_t>(r.anim));
    sys_work()->intro_hold = 1;
    uint32_t held = p->wk.frame;
    for (int32_t n = 0; n < 20; n++) play(p);
    EXPECT_EQ(p->wk.frame, held);
    sys_work()->intro_hold = 0;
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->anim_no, 0u);
    EXPECT_EQ(p->intro_state, 0);
    // Against 0x15 the speech of the side on marker 1, against 0x27 voice 16 on marker 2.
    int32_t line = p->side_no == 1 ? 6 : 0;
    char speech[24];
    snprintf(speech, sizeof speech, "pl_speech(%d)", line);
    EXPECT_EQ(calls_of(speech), r.opponent == 0x15 ? 1 : 0);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(16)"), r.opponent == 0x27 ? 1 : 0);
  }
  CASE(nullptr, 0);
}

// ---- Normals: the distance limits, 0x14's lunge and slide, 0x15's heavy kick ----

void normals() {
  struct row {
    uint8_t c, stance, kick, strength, forward;
    int16_t distance;
    int32_t normal, step;
  } rows[] = {
      {0x14, 0, 0, 0, 0, 31, 0, 1},  {0x14, 0, 0, 2, 0, 58, 5, 1},  {0x14, 0, 1, 0, 0, 47, 6, 1},
      {0x14, 0, 1, 1, 0, 39, 8, 1},  {0x14, 0, 1, 1, 1, 39, 8, 1},  {0x14, 0, 1, 1, 0, 40, 9, 1},
      {0x14, 0, 1, 1, 1, 40, 9, 2},  {0x14, 0, 1, 2, 1, 52, 11, 1}, {0x14, 1, 0, 2, 0, 0, 14, 1},
      {0x14, 1, 1, 0, 0, 0, 15, 1},  {0x14, 1, 1, 1, 0, 0, 16, 2},  {0x15, 0, 0, 1, 0, 44, 3, 1},
      {0x15, 0, 1, 0, 0, 41, 6, 1},  {0x15, 0, 1, 0, 0, 42, 7, 1},  {0x15, 0, 1, 1, 0, 48, 9, 1},
      {0x15, 0, 1, 2, 0, 51, 10, 2}, {0x15, 0, 1, 2, 0, 52, 11, 2}, {0x15, 0, 1, 2, 1, 10, 30, 2},
      {0x15, 1, 1, 2, 0, 0, 17, 1},
  };
  for (const row& r : rows) {
    CASE("normal", r.c * 100000 + r.stance * 10000 + r.kick * 1000 + r.strength * 100 + r.distance);
    trace_case = "normal";
    PLW* p = set_up_1415(r.c, 1);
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
    if (r.c == 0x14 && r.normal == 9) EXPECT_EQ(p->wk.speed_x, r.step == 2 ? 0x14000 : 0);
    if (r.c == 0x15 && r.step == 2) {
      EXPECT_EQ(own(p, 960), r.forward ? 8 : 9);
      EXPECT_EQ(own(p, 961), hk);
    }
    p->input_copy = 0;
    EXPECT_TRUE(back(p));
    EXPECT_TRUE(in(p, 0, 0));
  }
  CASE(nullptr, 0);

  // The slide: its dust toward the facing, then the recovery 3/30 once its speed turns.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("slide", facing);
    trace_case = "0x14 slide";
    PLW* p = set_up_1415(0x14, facing);
    p->attack_stance = 1;
    p->attack_kind = 1;
    p->strength = 1;
    start(p, routine_play, mode_normal);
    play(p);
    char dust[32];
    snprintf(dust, sizeof dust, "ef_smoke_dash_set(%d)", facing);
    EXPECT_TRUE(frame_called(dust));
    EXPECT_EQ(p->wk.speed_x, 0x98000);
    int32_t x = p->wk.x;
    EXPECT_TRUE(to_step(p, 1));
    EXPECT_EQ(p->anim_group, 3);
    EXPECT_EQ(p->anim_no, 30u);
    EXPECT_EQ(p->wk.speed_x, 0);
    EXPECT_TRUE(facing != 0 ? p->wk.x > x : p->wk.x < x);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // The heavy kick becomes the stance only if the kick is still held on a marker frame; the CPU's
  // own kick starts it from its special table with the near limit 48.
  for (uint8_t held = 0; held < 2; held++) {
    CASE("heavy kick", held);
    trace_case = "0x15 heavy kick";
    PLW* p = set_up_1415(0x15, 1);
    p->attack_kind = 1;
    p->strength = 2;
    p->distance = 60;
    start(p, routine_play, mode_normal);
    play(p);
    p->input_copy = held ? hk : 0;
    play(p);
    EXPECT_EQ(in(p, routine_play, mode_special), held != 0);
    if (held) {
      EXPECT_EQ(p->special_no, 0);
      EXPECT_EQ(p->anim_group, 2);
      EXPECT_EQ(p->anim_no, 9u);
      EXPECT_EQ(p->attacking, 0);
      p->input_copy = 0;  // released: the stance ends
    }
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
  const int16_t distances[] = {47, 48};
  for (int16_t d : distances) {
    CASE("cpu heavy kick", d);
    trace_case = "0x15 cpu heavy kick";
    PLW* p = set_up_1415(0x15, 1);
    p->distance = d;
    p->wk.facing = 0;
    start(p, routine_play, mode_special);
    frame(p, pl15_sp0_em);
    EXPECT_TRUE(frame_called(d < 48 ? "pl_atck_nml(10)" : "pl_atck_nml(11)"));
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(p->attacking, 1);
    EXPECT_EQ(own(p, 960), 9);
    EXPECT_EQ(own(p, 961), hk);
  }
  CASE(nullptr, 0);
}

// ---- Throws of 0x14 ----

void throws() {
  for (uint8_t kick = 0; kick < 2; kick++) {
    CASE("0x14 throw", kick);
    trace_case = "0x14 throw";
    PLW* p = set_up_1415(0x14, 1);
    p->throw_kind = kick;
    start(p, routine_throw, mode_throw);
    play(p);
    EXPECT_EQ(p->anim_no, kick ? 54u : 53u);
    EXPECT_EQ(p->wk.facing, kick ? 0 : 1);
    EXPECT_EQ(p->opponent_side, kick ? 0 : 1);
    play(p);  // marker 1: the release, nothing else that frame
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_TRUE(frame_called(kick ? "catch_out(22)" : "catch_out(21)"));
    EXPECT_EQ(p->wk.frame_b3, 0);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->wk.facing, 1);
  }
  CASE(nullptr, 0);

  // The air throw drops onto the floor, bounces back up and lands on 2/15.
  trace_case = "0x14 air throw";
  PLW* p = set_up_1415(0x14, 1);
  p->attack_stance = 1;
  p->airborne = 1;
  p->wk.y_int = 80;
  start(p, routine_throw, mode_throw);
  play(p);
  EXPECT_EQ(p->wk.accel_y, -0x8000);
  EXPECT_TRUE(to_step(p, 2));
  EXPECT_EQ(p->wk.speed_x, -0x30000);
  EXPECT_EQ(p->wk.speed_y, 0x98000);
  EXPECT_EQ(p->wk.y_int, 1);
  EXPECT_EQ(p->airborne, 0);
  EXPECT_EQ(calls_of("cam_shake_set(1)"), 1);
  EXPECT_EQ(calls_of("ef_sp_gr_hit_set(0,0)"), 1);
  EXPECT_TRUE(to_step(p, 3));
  EXPECT_EQ(calls_of("catch_out(47)"), 1);
  EXPECT_TRUE(back(p));
  EXPECT_EQ(calls_of("ef_gr_set(0,0)"), 1);
}

// ---- 0x14's wall jump (move 8) ----

void wall_jump() {
  // The speed toward the point 192 pixels from the camera centre, D = C + e - x; the facing
  // after the lever choice; rate_x_dir after.
  struct row {
    uint8_t facing;
    uint16_t lever;
    int32_t x;
    uint8_t facing_after;
    int32_t vx;
    uint32_t anim;
  } rows[] = {
      {1, 0, 0, 1, -0x70000, 37},
      {1, 0x8, 0, 0, -0x70000, 40},
      {1, 0x4, 0, 1, -0x70000, 37},  // facing 1 turns only for bit 0x8
      {1, 0, -0xC00000 + 257, 1, -12, 37},  // trunc(-257 / 256) x 12, not a shift's -24
      {1, 0, -0xC00000 - 0x955600, 1, 0x70000, 37},
      {1, 0, -0xC00000 - 0x9555FF, 1, 0x6FFFC, 37},
      {0, 0, 0, 0, 0x70000, 37},
      {0, 0x4, 0, 1, 0x70000, 40},
  };
  for (const row& r : rows) {
    CASE("wall jump", r.facing * 10000000 + r.lever * 1000000 + (r.x & 0xFFFFF));
    PLW* p = move(0x14, 8, 0, r.facing, "0x14 wall jump start");
    memcpy(&p->char_work[966 - 960], &r.lever, 2);
    p->wk.x = r.x;
    play(p);
    EXPECT_EQ(p->wk.facing, r.facing_after);
    EXPECT_EQ(p->wk.speed_x, r.vx);
    EXPECT_EQ(p->wk.speed_y, 0x90000);
    EXPECT_EQ(p->wk.accel_y, -0x6000);
    EXPECT_EQ(p->anim_no, r.anim);
    EXPECT_EQ(p->pushing, 1);
    EXPECT_EQ(p->airborne, 1);
    EXPECT_EQ(own(p, 961), 50);
    EXPECT_TRUE(frame_called("super_add(4)"));
  }
  CASE(nullptr, 0);

  // Never above 176 pixels over the floor.
  {
    PLW* p = at_step(0x14, 8, 0, 1, 177, "0x14 wall jump ceiling");
    own_set(p, 961, 50);
    long_frame(2, 37);
    mv_anim(p, 2, 37);
    play(p);
    EXPECT_EQ(p->wk.y_int, 176);
  }

  // No edge in 50 counted frames: the fall on 2/43, landing on 0/17. A marker frame is not counted.
  {
    PLW* p = move(0x14, 8, 0, 1, "0x14 wall jump fall");
    play(p);
    mv_anim(p, 2, 37);  // now the long frame
    mark(p, 5);
    for (int32_t n = 0; n < 3; n++) play(p);
    EXPECT_EQ(own(p, 961), 50);
    mark(p, 0);
    for (int32_t n = 1; n < 50; n++) play(p);
    EXPECT_EQ(mv_step(p), 1);
    play(p);
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_EQ(p->anim_no, 43u);
    EXPECT_EQ(p->wk.speed_x, 0x10000);
    EXPECT_EQ(p->wk.speed_y, 0);
    EXPECT_EQ(p->wk.accel_y, -0x8000);
    EXPECT_TRUE(to_step(p, 5));
    EXPECT_EQ(p->anim_group, 0);
    EXPECT_EQ(p->anim_no, 17u);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_TRUE(back(p));
  }

  // At a screen edge 64 pixels or more above the floor the dive, faster by strength; lower none.
  struct edge {
    uint8_t strength;
    int16_t height;
    bool dives;
  } edges[] = {{0, 100, true}, {1, 100, true}, {2, 64, true}, {0, 63, false}};
  for (const edge& e : edges) {
    CASE("wall dive", e.strength * 1000 + e.height);
    PLW* p = at_step(0x14, 8, e.strength, 1, e.height, "0x14 wall dive");
    own_set(p, 961, 50);
    p->pushing = 1;
    p->edge_pushed = 2;
    long_frame(2, 37);
    mv_anim(p, 2, 37);
    play(p);
    EXPECT_EQ(mv_step(p), e.dives ? 2 : 1);
    if (!e.dives) continue;
    EXPECT_EQ(p->wk.speed_x, 0x70000 + e.strength * 0x1C000);
    EXPECT_EQ(p->wk.speed_y, -0x50000);
    EXPECT_EQ(p->pushing, 0);
    EXPECT_EQ(p->anim_no, 44u + e.strength);
    // While the dive's marker is set the player stays 160 pixels behind the camera centre.
    set_camera_x(0x50000);
    play(p);
    EXPECT_EQ(p->wk.x, 0x50000 - 0xA00000);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("ef_gr_set(0,0)"), 1);
  }
  CASE(nullptr, 0);
  restore_frames();
}

// ---- 0x14's timed stance, multi-hit supers and volley ----

void stance_and_contacts() {
  for (uint8_t s = 0; s < 3; s++) {
    CASE("timed stance", s);
    PLW* p = move(0x14, 7, s, 1, "0x14 timed stance");
    play(p);
    int32_t frames = 0;
    while (mv_step(p) == 1 && frames < 200) {
      play(p);
      frames++;
    }
    EXPECT_EQ(frames, 70 + 15 * s);
    EXPECT_EQ(p->anim_no, 34u + s);
    EXPECT_TRUE(back(p));

    p = move(0x14, 7, s, 1, "0x14 timed stance, contact");
    play(p);
    for (int32_t n = 0; n < 5; n++) play(p);
    p->attack_result = 1;
    play(p);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(own(p, 961), 0);
  }
  CASE(nullptr, 0);

  // The attack is spent from the 4th, 6th or 9th contact of move 5, the (s + 3)-th of move 9.
  struct row {
    uint16_t number;
    uint8_t strength;
    int32_t limit;
  } rows[] = {{5, 0, 4}, {5, 1, 6}, {5, 2, 9}, {9, 0, 3}, {9, 2, 5}};
  for (const row& r : rows) {
    CASE("contacts", r.number * 10 + r.strength);
    PLW* p = at_step(0x14, r.number, r.strength, 4, 150, "0x14 contacts");
    mv_anim(p, 2, r.number == 5 ? 16 + r.strength : 49 + r.strength);
    for (int32_t k = 1; k <= r.limit + 1; k++) {
      p->attack_result = 1;
      play(p);
      EXPECT_EQ(p->attack_result, 0);
      EXPECT_EQ(own(p, 968), k);
      EXPECT_EQ(p->hits_spent, k >= r.limit ? 1 : 0);
    }
    p->wk.y_int = 0;
    p->wk.speed_y = -0x10000;
    play(p);
    EXPECT_EQ(mv_step(p), 5);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_EQ(p->hits_spent, r.number == 5 ? 0 : 1);  // only move 5's landing clears it
    EXPECT_EQ(p->anim_no, r.number == 5 ? 19u + r.strength : 52u);
  }
  CASE(nullptr, 0);

  // The volley: markers 1-3 fire, marker 4 ends it and stays; no step counts a shell in +470.
  struct volley {
    uint8_t level;
    int32_t kinds[3];
  } volleys[] = {{2, {2, 2, 6}}, {1, {2, 2, 3}}};
  for (const volley& v : volleys) {
    CASE("volley", v.level);
    PLW* p = move(0x14, 3, v.level, 1, "0x14 volley");
    long_frame(2, 7 + v.level);
    shell_answer = 0x3000;
    play(p);
    mark(p, 2);
    play(p);
    EXPECT_EQ(p->super_freeze, 1);
    EXPECT_EQ(calls_of("pl_spcom_ef(36,54)"), 1);
    mark(p, 0);
    play(p);
    EXPECT_EQ(calls_of("shl_super_time_set"), 1);
    EXPECT_EQ(mv_step(p), 3);
    for (uint8_t m = 1; m <= 4; m++) {
      mark(p, m);
      play(p);
      EXPECT_EQ(p->wk.frame_b3, m == 4 ? 4 : 0);
    }
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_EQ(shot_count, 3);
    for (int32_t i = 0; i < 3 && i < shot_count; i++) {
      EXPECT_EQ(shots[i].kind, v.kinds[i]);
      EXPECT_EQ(shots[i].order, i + 1);
    }
    EXPECT_EQ(p->live_shells, 0);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
  restore_frames();
}

// ---- 0x15's stance: the player's rules and the CPU's choice ----

PLW* stance(uint16_t held, uint16_t presses, uint16_t lever, const char* label) {
  PLW* p = at_step(0x15, 0, 0, 1, 0, label);
  own_set(p, 961, hk);
  mv_anim(p, 2, 0);
  p->input_copy = static_cast<int16_t>(held | lever);
  p->lever_face[lever_pressed] = presses;
  return p;
}

void stance_rules() {
  struct row {
    uint16_t held, presses, lever;
    uint8_t mode, step;
    uint32_t anim;
    int32_t vx, ax;
  } rows[] = {
      {0, mp, 0, mode_special, 2, 1, 0, 0},  // the release wins over a press
      {hk, mp, pl_lever_forward, mode_special, 2, 2, 0x30000, -0x1800},
      {hk, mp, pl_lever_back, mode_special, 2, 2, -0x28000, 0x1800},
      {hk, mp | lp, 0, mode_special, 2, 2, 0, 0},
      {hk, lp, 0, mode_normal, 1, 3, 0, 0},
      {hk, mk | hp | lk, 0, mode_special, 2, 4, 0, 0},
      {hk, hp | lk, 0, mode_special, 2, 5, 0, 0},
      {hk, lk, 0, mode_special, 2, 6, 0, 0},
  };
  for (const row& r : rows) {
    CASE("stance", r.held * 100000 + r.presses * 10 + r.lever);
    PLW* p = stance(r.held, r.presses, r.lever, "0x15 stance");
    p->wk.speed_x = 0x1234;
    play(p);
    p->lever_face[lever_pressed] = 0;
    EXPECT_TRUE(in(p, routine_play, r.mode));
    EXPECT_EQ(mv_step(p), r.step);
    EXPECT_EQ(p->anim_group, 2);
    EXPECT_EQ(p->anim_no, r.anim);
    if (r.held) {
      EXPECT_EQ(p->attacking, 1);
      EXPECT_EQ(p->wk.speed_x, r.vx);
      EXPECT_EQ(p->wk.accel_x, r.ax);
    }
    if (r.mode == mode_normal) {
      // The class pair 11, 11, less the frame of the normal-attack mode already run.
      EXPECT_EQ(p->rolls2, 11 - 1);
      EXPECT_EQ(p->cancel_count, 11 - 1);
      EXPECT_TRUE(p->wk.alpha == 1.0f);
    }
    p->input_copy = 0;
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // Nothing pressed: the stance turns to the opponent and waits while the kick is held.
  PLW* p = stance(hk, 0, 0, "0x15 stance turn");
  p->wk.facing = 0;
  for (int32_t n = 0; n < 100; n++) play(p);
  EXPECT_EQ(mv_step(p), 1);
  EXPECT_EQ(p->wk.facing, 1);
  EXPECT_EQ(p->anim_no, 7u);
  p->input_copy = 0;
  EXPECT_TRUE(back(p));

  // The CPU's stance acts on its second frame, by the low four bits of +1178.
  struct choice {
    uint16_t operand;
    uint8_t mode;
    uint32_t anim;
  } choices[] = {{1, mode_normal, 3}, {2, mode_special, 2}, {3, mode_special, 5},
                 {4, mode_special, 6}, {5, mode_special, 4}, {0x1235, mode_special, 4}};
  for (const choice& c : choices) {
    CASE("cpu stance", c.operand);
    trace_case = "0x15 cpu stance";
    PLW* q = at_step(0x15, 0, 0, 3, 0, "0x15 cpu stance");
    mv_anim(q, 2, 0);
    q->wk.timer0 = 2;
    q->cpu_operand = c.operand;
    q->input_copy = pl_lever_forward;
    frame(q, pl15_sp0_em);
    EXPECT_EQ(mv_step(q), 3);
    frame(q, pl15_sp0_em);
    EXPECT_TRUE(in(q, routine_play, c.mode));
    EXPECT_EQ(mv_step(q), c.mode == mode_normal ? 1 : 4);
    EXPECT_EQ(q->anim_no, c.anim);
    EXPECT_EQ(q->attacking, 1);
    if (c.mode == mode_normal) {
      EXPECT_EQ(q->rolls2, 8 - 1);
      EXPECT_EQ(q->cancel_count, 5 - 1);
    }
    if (c.operand == 2) EXPECT_EQ(q->wk.speed_x, 0x30000);
  }
  CASE(nullptr, 0);

  // Any other choice draws once: odd keeps the stance, even lets go of it.
  for (uint8_t want_odd = 0; want_odd < 2; want_odd++) {
    CASE("cpu stance draw", want_odd);
    uint8_t r0 = 1, r1 = 0;
    for (;;) {
      Krnd0 = r0;
      Krnd1 = r1;
      if ((Rnd() & 1) == want_odd) break;
      r1++;
    }
    PLW* q = at_step(0x15, 0, 0, 3, 0, "0x15 cpu stance draw");
    mv_anim(q, 2, 0);
    q->wk.timer0 = 1;
    q->cpu_operand = 7;
    Krnd0 = r0;
    Krnd1 = r1;
    frame(q, pl15_sp0_em);
    EXPECT_EQ(mv_step(q), 4);
    EXPECT_EQ(q->anim_no, want_odd ? 0u : 1u);
    EXPECT_EQ(q->attacking, want_odd ? 1 : 0);
  }
  CASE(nullptr, 0);
}

// ---- 0x15's low strike: its shell, the super cancel and the switch into the stance ----

void low_strike() {
  struct row {
    uint8_t request, contact, gauge;
  } rows[] = {{1, 1, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}};
  for (const row& r : rows) {
    CASE("cancel", r.request * 100 + r.contact * 10 + r.gauge);
    PLW* p = move(0x15, 3, 0, 1, "0x15 super cancel");
    long_frame(2, 26);
    play(p);
    EXPECT_EQ(own(p, 963), 0);
    own_set(p, 963, r.request);
    own_set(p, 964, 2);
    p->attack_result = r.contact;
    super_answer = r.gauge;
    mark(p, 3);
    play(p);
    bool cancel = r.request && r.contact && r.gauge;
    EXPECT_EQ(calls_of("pl_super_set"), cancel ? 1 : 0);
    EXPECT_EQ(p->special_no, cancel ? 7 : 3);
    EXPECT_EQ(p->strength, cancel ? 2 : 0);
    EXPECT_EQ(p->attacking, cancel ? 1 : 0);
    if (cancel) EXPECT_TRUE(in(p, routine_play, mode_super));
  }
  CASE(nullptr, 0);

  // The shell on marker 2 leaves +470 alone, with or without a shell from the pool.
  const uint32_t answers[] = {0x3000, 0};
  for (uint32_t a : answers) {
    CASE("0x15 shell", a);
    PLW* p = move(0x15, 3, 1, 1, "0x15 shell");
    shell_answer = a;
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pshl15_set"), 1);
    EXPECT_EQ(calls_of("cam_shake_set(0)"), 1);
    EXPECT_EQ(calls_of("VorqSnd_cm_vo_Req(52)"), 1);
    EXPECT_EQ(calls_of("ef_gr_set(-32,0)"), 1);
    EXPECT_EQ(p->live_shells, 0);
  }
  CASE(nullptr, 0);

  // At level 2 a heavy kick held on marker 1 switches into the stance on 2/29.
  PLW* p = move(0x15, 3, 2, 1, "0x15 low strike to stance");
  play(p);
  p->input_copy = hk;
  play(p);
  EXPECT_TRUE(in(p, routine_play, mode_special));
  EXPECT_EQ(p->special_no, 0);
  EXPECT_EQ(mv_step(p), 0);
  EXPECT_EQ(p->anim_no, 29u);
  p->input_copy = 0;
  EXPECT_TRUE(back(p));
  restore_frames();
}

// ---- 0x15's jumping kick follow-up and dashing throw super ----

void follow_up_and_dash() {
  struct row {
    uint8_t strength, cpu, difficulty;
    uint16_t lever, presses;
    bool asked;
  } rows[] = {
      {2, 0, 0, pl_lever_down, hk, true}, {1, 0, 0, pl_lever_down, hk, false}, {2, 0, 0, 0, hk, false},
      {2, 1, 25, 0, 0, true},             {2, 1, 24, 0, 0, false},
  };
  for (const row& r : rows) {
    CASE("follow-up", r.strength * 1000 + r.cpu * 100 + r.difficulty + r.lever * 10);
    PLW* p = at_step(0x15, 2, r.strength, 2, 100, "0x15 follow-up");
    long_frame(2, 16 + r.strength);
    mv_anim(p, 2, 16 + r.strength);
    p->cpu = r.cpu;
    p->cpu_difficulty = r.difficulty;
    p->input_copy = static_cast<int16_t>(r.lever);
    p->lever_opponent[lever_pressed] = r.presses;
    p->wk.frame_b2 = 1;
    p->attack_result = 1;
    play(p);
    EXPECT_EQ(own(p, 962), r.asked ? 1 : 0);
    EXPECT_EQ(mv_step(p), r.asked ? 3 : 2);
    EXPECT_EQ(p->attack_result, r.asked ? 0 : 1);
    p->wk.frame_b2 = 0;  // no frame value: on to the last air step
    play(p);
    EXPECT_EQ(mv_step(p), 4);
  }
  CASE(nullptr, 0);

  // The dash by its contact result: a hit grabs and releases; a parry goes the same way without
  // either; a guard reaction goes up; none waits for the dash time.
  struct dash {
    uint8_t result;
    int16_t time;
    uint8_t step;
    int32_t grabs;
  } dashes[] = {{1, 5, 5, 1}, {0xFE, 5, 5, 0}, {0xFF, 5, 9, 0}, {0, 5, 4, 0}, {0, 1, 9, 0}};
  for (const dash& d : dashes) {
    CASE("dash", d.result * 100 + d.time);
    PLW* p = at_step(0x15, 7, 1, 4, 0, "0x15 dash");
    p->attack_result = d.result;
    p->wk.timer0 = d.time;
    p->wk.accel_y = -0x1800;  // as the dash's start leaves it
    play(p);
    EXPECT_EQ(mv_step(p), d.step);
    EXPECT_EQ(calls_of("ok_catch"), d.grabs);
    if (d.result == 0xFF) {
      EXPECT_EQ(p->airborne, 1);
      EXPECT_EQ(p->wk.speed_y, 0x10000);
    }
    if (d.step == 5) {
      EXPECT_EQ(p->anim_no, 49u);
      EXPECT_TRUE(to_step(p, 6));
      EXPECT_EQ(calls_of("catch_out(156)"), d.grabs);
    }
    if (d.step != 4) EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // The dash itself: its time and launch come from the tables by level.
  PLW* p = move(0x15, 7, 2, 0, "0x15 dash start");
  EXPECT_TRUE(to_step(p, 4));
  EXPECT_EQ(p->wk.timer0, pl15_sp73_tbl[2]);
  EXPECT_EQ(p->wk.speed_x, -(0x80000 + 2 * 0x1C000));
  EXPECT_EQ(calls_of("ef_smoke_attack_set(16)"), 1);
  restore_frames();
}

// ---- The sweep: every chain of both fighters' tables from step 0 hands back ----

// The stance needs its kick held: the mask is set, no kick is.
PLW* sweep_set_up(uint8_t c, uint8_t facing) {
  PLW* p = set_up_1415(c, facing);
  own_set(p, 961, hk);
  return p;
}

void sweep() {
  for (uint32_t s = 0; s < 3; s++) alias(2, 16 + s, 1, 2);  // 0x14's move 5 dashes on a second marker 2
  const sweep_chain chains[] = {
      {"intro", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"intro 2", routine_intro, mode_intro, 0, 0, 0, 0x02},
      {"standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
      {"air throw", routine_throw, mode_throw, 0, 0, 1, 0},
  };
  const sweep_fighter f14 = {0x14, pl14_atck, pl14_special, pl14_nage, pl14_appear, 11, super_14, sweep_set_up};
  EXPECT_EQ(sweep_character(f14, chains, 9), 12 * (9 + 11));
  const sweep_fighter f15 = {0x15, pl15_atck, pl15_special, pl15_nage, pl15_appear, 13, super_15, sweep_set_up};
  EXPECT_EQ(sweep_character(f15, chains, 8), 12 * (8 + 13));
}

}  // namespace

SCENARIO(character_moves_1415) {
  if (port_test::scenario_usage("usage: character_moves_1415 FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (!load_image(port_test::scenario_argv[0])) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  table_rows();
  win_poses();
  intros();
  normals();
  throws();
  wall_jump();
  stance_and_contacts();
  stance_rules();
  low_strike();
  follow_up_and_dash();
  sweep();
  unbind_1415();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x14 and 0x15");
}
