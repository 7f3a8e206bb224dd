// Characters 0x21 and 0x22 played frame by frame on the synthetic character "moves2122"
// (tests/module/player/characters/moves2122.json). Its animations are shapes the test points
// each move's animation numbers at: in group 2 a plain four-frame move with marker 1 on its
// second frame (every animation not named), a looping hold with markers 1, a rise marked for
// its first three frames, a dash with a long unmarked frame before a marker-0x80 frame, a super
// with a +177 frame and then a marked frame carrying a flag, marker 1 and marker 2, a move with
// markers 1 and 2, a looping marker-1 dash, a launch with +177 = 4 and markers 1 and 2, and a
// super with +177, marker 2 and marker 1; in group 0 a short pose, an unmarked intro pose and
// intro poses with markers 1 and 2 and with marker 1; in group 3 a normal with marker 1 and a
// short unmarked follow-up. The game-data tables are the test's own rows.
// Usage: character_moves_2122 FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/grapple.h"
#include "game/chars/pl21.h"
#include "game/chars/pl22.h"
#include "game/flow/hud_services.h"
#include "game/player/groove_steps.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

namespace fld = pl22_field;

constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4, routine_intro = 7;
constexpr uint8_t mode_normal = 5, mode_special = 7, mode_super = 8, mode_throw = 3, mode_win = 3, mode_intro = 1;

// ---- The animation shapes ----

enum shape : uint32_t {
  plain,
  hold_loop,
  rise,
  dash,
  super_shells,
  two_markers,
  marker_loop,
  launch,
  super8,
  group0_intro = 1,
  group0_marks = 2,
  group0_voiced = 3,
  group3_short = 1,
};
int32_t shape_cell[4][10];

void keep_shapes() {
  for (uint32_t g = 0; g < 4; g++) {
    for (uint32_t k = 0; k < 10; k++) shape_cell[g][k] = *anim_cell(g, k);
  }
}
void point(uint32_t g, uint32_t n, uint32_t k) { *anim_cell(g, n) = shape_cell[g][k]; }
void point3(uint32_t g, uint32_t first, uint32_t k) {
  for (uint32_t s = 0; s < 3; s++) point(g, first + s, k);
}

// Each character's animation numbers on their shapes, every other one plain.
void point_animations(uint8_t c) {
  for (uint32_t n = 0; n < 60; n++) point(2, n, plain);
  for (uint32_t n = 0; n < 90; n++) point(0, n, 0);
  point(0, 36, group0_intro);
  point(0, 80, group0_marks);
  point(0, 81, group0_voiced);
  for (uint32_t n = 0; n < 32; n++) point(3, n, plain);
  point(3, 30, group3_short);
  point(3, 31, group3_short);
  if (c == 0x21) {
    point3(2, 4, rise);
    point3(2, 13, dash);
    point(2, 17, super_shells);
    point3(2, 21, two_markers);
  } else {
    point(2, 1, hold_loop);
    point3(2, 2, two_markers);
    point3(2, 5, rise);
    point3(2, 11, super_shells);
    point3(2, 19, two_markers);
    point3(2, 34, marker_loop);
    point3(2, 37, launch);
    point(2, 49, super8);
  }
}

// ---- Recorders of the units' own callees ----

int32_t shells_made;  // each made shell gets its own address
int32_t ko_at_hit, hits_dealt;

uint32_t made_shell(PLW* p, const char* creator, int32_t kind) {
  note(creator, 1, &kind);
  p->registered_work = shell_answer != 0 ? shell_answer + 0x100u * static_cast<uint32_t>(shells_made++) : 0;
  return p->registered_work;
}
HITCK_WORK* rec_pshl21(PLW* p, int32_t kind) { return port_at<HITCK_WORK>(made_shell(p, "pshl21_set", kind)); }
uint32_t rec_pshl22(PLW* p, int32_t kind) { return made_shell(p, "pshl22_set", kind); }
uint32_t rec_pls22(PLW*, int32_t type, int32_t flags) {
  int32_t a[2] = {type, flags};
  note("pls22_set", 2, a);
  return 0;
}
uint32_t rec_pls22_cyc(PLW*, int32_t kind) {
  note("pls22_cyc_set", 1, &kind);
  return 0;
}
void rec_fstep(PLW*) { note("pl_fstep_sd"); }
void rec_gauge_up_sub(PLW* p) {
  int32_t side = p->side_no;
  note("sp_gauge_up_sub", 1, &side);
}
void rec_super_calc(PLW* p, int32_t amount) {
  int32_t a[2] = {p->side_no, amount};
  note("super_calc", 2, a);
}
void rec_gp_calc(PLW*, int32_t points, int32_t type) {
  int32_t a[2] = {points, type};
  note("pl_gp_calc", 2, a);
}
// The hold's hits: the victim is knocked out by hit `ko_at_hit` (1 the first).
int32_t rec_dm_calc3(PLW* p, int32_t row) {
  note("catch_dm_calc3", 1, &row);
  if (++hits_dealt == ko_at_hit) pl_opponent(p)->vitality = 0;
  return 0;
}

PLW* set_up_2122(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  point_animations(c);
  using port_test::bind;
  bind(pl21_call::pshl21_set, rec_pshl21);
  bind(pl22_call::pshl22_set, rec_pshl22);
  bind(pl22_call::pls22_set, rec_pls22);
  bind(pl22_call::pls22_cyc_set, rec_pls22_cyc);
  bind(pl21_call::pl_fstep_sd, rec_fstep);
  bind(pl21_call::sp_gauge_up_sub, rec_gauge_up_sub);
  bind(groove_call::super_calc, rec_super_calc);
  bind(hud::svc.pl_gp_calc, rec_gp_calc);
  bind(grab_call::catch_dm_calc3, rec_dm_calc3);
  shells_made = 0;
  ko_at_hit = -1;
  hits_dealt = 0;
  for (int s = 0; s < 2; s++) player_work[s].vitality = 100;
  return p;
}

void unbind_2122() {
  using port_test::unbind;
  unbind(pl21_call::pshl21_set);
  unbind(pl22_call::pshl22_set);
  unbind(pl22_call::pls22_set);
  unbind(pl22_call::pls22_cyc_set);
  unbind(pl21_call::pl_fstep_sd);
  unbind(pl21_call::sp_gauge_up_sub);
  unbind(groove_call::super_calc);
  unbind(hud::svc.pl_gp_calc);
  unbind(grab_call::catch_dm_calc3);
  unbind_recorders();
}

constexpr fighter_dispatch f21 = {pl21_atck, pl21_special, pl21_nage, pl21_appear, pl21_win};
constexpr fighter_dispatch f22 = {pl22_atck, pl22_special, pl22_nage, pl22_appear, pl22_win};
const fighter_dispatch& dispatch_of(const PLW* p) { return p->wk.char_id == 0x21 ? f21 : f22; }

const char* play(PLW* p) { return frame(p, dispatcher_of(dispatch_of(p), p)); }
bool back(PLW* p) { return play_to_hand_back(dispatch_of(p), p); }
// Frames while the step is `step` in the routine and mode the chain is in, at most `limit`; the
// frames played.
int32_t play_step(PLW* p, int32_t step, int32_t limit) {
  uint8_t r = p->wk.rtn[0], m = p->wk.rtn[1];
  int32_t n = 0;
  for (; mv_step(p) == step && p->wk.rtn[0] == r && p->wk.rtn[1] == m && n < limit; n++) play(p);
  return n;
}

// A random state whose next Rnd() passes `want`.
void draw_where(bool (*want)(uint32_t)) {
  for (uint32_t seed = 1; seed < 256; seed++) {
    Krnd0 = static_cast<uint8_t>(seed);
    Krnd1 = 1;
    if (!want(Rnd())) continue;
    Krnd0 = static_cast<uint8_t>(seed);
    Krnd1 = 1;
    return;
  }
  EXPECT_TRUE(false);
}

int32_t calls_named(const char* name) {
  char needle[40];
  snprintf(needle, sizeof needle, "%s(", name);
  int32_t n = 0;
  for (const char* at = chain_calls; (at = strstr(at, needle)) != nullptr; at += strlen(needle)) {
    if (at == chain_calls || at[-1] == ';') n++;
  }
  return n;
}

void start_special(PLW* p, uint16_t number, uint8_t strength, bool super) {
  p->special_no = number;
  p->strength = strength;
  start(p, routine_play, super ? mode_super : mode_special);
}

// The game-data tables the moves read, the test's own rows: speeds by strength 0-2 that run
// out within the synthetic animations, the gauge super's five loops.
void tables() {
  for (int32_t s = 0; s < 3; s++) {
    sp50_rate__617[s] = 0x60000 + 0x10000 * s;
    sp74_rate__719[s] = 0x30000 + 0x8000 * s;
    const int32_t air[4] = {0x20000 + 0x8000 * s, 0, 0x40000, -0x6000};
    memcpy(&spa0_rate__781[4 * s], air, sizeof air);
    sp6_spd_tbl__657[2 * s] = 0x20000 + 0x8000 * s;
    sp6_spd_tbl__657[2 * s + 1] = -0x4000;
  }
  for (int32_t i = 0; i < 5; i++) {
    spb_voice__825[i] = static_cast<uint8_t>(40 + i);
    spb_time__826[i] = static_cast<uint8_t>(3 + i);
    spb_gp__827[i] = 100 * (i + 1);
  }
  for (int32_t i = 0; i < 16; i++) pl22_ap_tbl[i] = static_cast<uint8_t>(i % 5);
}

// ---- Normals of both: near and far by distance, 0x22's own steps ----

void normals() {
  struct row {
    uint8_t c, kick, crouch, strength;
    int16_t distance;
    int32_t number;  // -1: none started
    uint8_t step;
  } rows[] = {
      {0x21, 0, 0, 0, 31, 0, 1},  {0x21, 0, 0, 0, 32, 1, 1},  {0x21, 0, 0, 1, 43, 2, 1},
      {0x21, 0, 0, 1, 44, 3, 1},  {0x21, 0, 0, 2, 57, 4, 1},  {0x21, 0, 0, 2, 58, 5, 1},
      {0x21, 1, 0, 0, 47, 6, 1},  {0x21, 1, 0, 0, 48, 7, 1},  {0x21, 1, 0, 1, 47, 8, 1},
      {0x21, 1, 0, 1, 48, 9, 1},  {0x21, 1, 0, 2, 51, 10, 1}, {0x21, 1, 0, 2, 52, 11, 1},
      {0x21, 0, 1, 1, 0, 13, 1},  {0x21, 1, 1, 2, 0, 17, 1},  {0x21, 0, 0, 3, 0, -1, 1},
      {0x22, 0, 0, 0, 31, 0, 1},  {0x22, 0, 0, 0, 32, 1, 1},  {0x22, 0, 0, 1, 43, 2, 1},
      {0x22, 0, 0, 1, 44, 3, 1},  {0x22, 0, 0, 2, 57, 4, 1},  {0x22, 0, 0, 2, 58, 5, 1},
      {0x22, 1, 0, 0, 47, 6, 1},  {0x22, 1, 0, 0, 48, 7, 1},  {0x22, 1, 0, 1, 47, 8, 3},
      {0x22, 1, 0, 1, 48, 9, 3},  {0x22, 1, 0, 2, 55, 10, 1}, {0x22, 1, 0, 2, 56, 11, 2},
      {0x22, 0, 1, 2, 0, 14, 1},  {0x22, 1, 1, 0, 0, 15, 1},  {0x22, 1, 1, 3, 0, -1, 1},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.c == 0x21 ? "0x21 normal" : "0x22 normal", i++);
    trace_case = "normal";
    PLW* p = set_up_2122(r.c, 1);
    p->attack_kind = r.kick;
    p->attack_stance = r.crouch;
    p->strength = r.strength;
    p->distance = r.distance;
    start(p, routine_play, mode_normal);
    play(p);
    EXPECT_EQ(mv_step(p), r.step);
    char want[24];
    snprintf(want, sizeof want, "pl_atck_nml(%d)", r.number);
    EXPECT_EQ(r.number < 0 ? calls_named("pl_atck_nml") : calls_of(want), r.number < 0 ? 0 : 1);
    if (r.number >= 0) EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// The medium kick and the far heavy kick follow up by themselves after contact only.
void follow_ups() {
  struct row {
    uint8_t strength;
    int16_t distance;
    uint8_t result;  // +339: 0 whiff, 1 hit, 255 guarded, 254 parried
    uint32_t follow_up;  // 0: none
  } rows[] = {
      {1, 30, 0, 0},   {1, 30, 1, 31},  {1, 60, 255, 31}, {1, 30, 254, 31},
      {2, 60, 0, 0},   {2, 60, 1, 30},  {2, 60, 254, 30}, {2, 40, 1, 0},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("follow-up", i++);
    trace_case = "follow-up";
    PLW* p = set_up_2122(0x22, 1);
    p->attack_kind = 1;
    p->strength = r.strength;
    p->distance = r.distance;
    start(p, routine_play, mode_normal);
    play(p);
    p->attack_result = r.result;
    bool seen = false;
    for (int32_t n = 0; n < 60 && p->wk.rtn[1] == mode_normal; n++) {
      play(p);
      if (p->anim_group == 3 && (p->anim_no == 30 || p->anim_no == 31)) {
        seen = true;
        EXPECT_EQ(p->anim_no, r.follow_up);
      }
    }
    EXPECT_EQ(seen, r.follow_up != 0);
    EXPECT_EQ(p->wk.rtn[1], 0);
  }
  CASE(nullptr, 0);

  // The heavy crouching kick slides forward at 8.0 under -0.375, on its marked frames only.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("slide", facing);
    trace_case = "slide";
    PLW* p = set_up_2122(0x22, facing);
    p->attack_kind = 1;
    p->attack_stance = 1;
    p->strength = 2;
    start(p, routine_play, mode_normal);
    play(p);
    EXPECT_EQ(calls_of("pl_atck_nml(17)"), 1);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(p->wk.speed_x, 0x80000);
    EXPECT_EQ(p->wk.accel_x, -0x6000);
    char smoke[32];
    snprintf(smoke, sizeof smoke, "ef_smoke_dash_set(%d)", facing);
    EXPECT_EQ(calls_of(smoke), 1);
    int32_t x0 = p->wk.x;
    int32_t moved_frames = 0;
    for (int32_t n = 0; n < 60 && p->wk.rtn[1] == mode_normal; n++) {
      int32_t x = p->wk.x;
      bool marked = p->wk.frame_b3 != 0;
      play(p);
      if (p->wk.x != x) {
        moved_frames++;
        EXPECT_TRUE(marked || p->wk.frame_b3 != 0);
      }
    }
    EXPECT_TRUE(moved_frames > 0);
    EXPECT_TRUE(facing ? p->wk.x > x0 : p->wk.x < x0);
  }
  CASE(nullptr, 0);
}

// ---- 0x21's throw ----

void throw_21() {
  for (uint8_t kind = 0; kind < 2; kind++) {
    for (uint8_t facing = 0; facing < 2; facing++) {
      CASE("0x21 throw", kind * 10 + facing);
      trace_case = "0x21 throw";
      PLW* p = set_up_2122(0x21, facing);
      p->throw_kind = kind;
      start(p, routine_throw, mode_throw);
      play(p);
      EXPECT_EQ(p->wk.facing, facing ^ 1);
      EXPECT_EQ(p->anim_no, 0u);
      play_step(p, 1, 20);
      EXPECT_EQ(calls_of(kind ? "catch_out(88)" : "catch_out(87)"), 1);
      EXPECT_EQ(calls_named("catch_out"), 1);
      play_step(p, 2, 20);
      EXPECT_EQ(mv_step(p), 3);
      EXPECT_EQ(p->wk.facing, facing);
      EXPECT_EQ(p->anim_no, kind ? 28u : 27u);
      EXPECT_EQ(p->crouching, kind);
      // 32 frames of timer: the 33rd hands back, crouching after the kick throw.
      EXPECT_EQ(play_step(p, 3, 60), 33);
      EXPECT_EQ(calls_of(kind ? "pl_to_sit" : "pl_to_normal"), 1);
    }
  }
  CASE(nullptr, 0);
}

// ---- 0x21's intros ----

bool odd(uint32_t r) { return (r & 1) != 0; }
bool even(uint32_t r) { return (r & 1) == 0; }

void intros_21() {
  // The side SYSTEM_WORK +273 names skips the common intro; the rival intros play all the same.
  {
    CASE("0x21 intro skipped", 0);
    trace_case = "0x21 intro skipped";
    PLW* p = set_up_2122(0x21, 1);
    sys_work()->winner = 0;
    start(p, routine_intro, mode_intro);
    play(p);
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
    EXPECT_EQ(p->wk.rtn[0], routine_play);
  }
  struct row {
    const char* label;
    uint8_t opponent;
    bool (*draw)(uint32_t);
    uint32_t first_anim;
    int32_t voice, wait;
  } rows[] = {
      {"common odd", 0x21, odd, 36, 58, 102},   {"common even", 0x21, even, 36, 16, 72},
      {"vs 0x09 odd", 0x09, odd, 80, 56, 96},   {"vs 0x09 even", 0x09, even, 80, 57, 90},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.label, i++);
    trace_case = r.label;
    PLW* p = set_up_2122(0x21, 1);
    pl_opponent(p)->wk.char_id = r.opponent;
    start(p, routine_intro, mode_intro);
    play(p);
    EXPECT_EQ(mv_step(p), 1);
    EXPECT_EQ(p->anim_no, r.first_anim);
    // Held: no draw, no count, no animation.
    sys_work()->intro_hold = 1;
    uint32_t held = p->wk.frame;
    int8_t timer = p->wk.frame_timer;
    for (int32_t n = 0; n < 5; n++) play(p);
    EXPECT_EQ(p->wk.frame, held);
    EXPECT_EQ(p->wk.frame_timer, timer);
    EXPECT_EQ(mv_step(p), 1);
    EXPECT_EQ(calls_named("VorqSnd_pl_vo_Req"), 0);
    sys_work()->intro_hold = 0;
    draw_where(r.draw);
    play(p);
    char voice[32];
    snprintf(voice, sizeof voice, "VorqSnd_pl_vo_Req(%d)", r.voice);
    EXPECT_EQ(calls_of(voice), 1);
    EXPECT_EQ(p->wk.timer0, r.wait);
    // Play begins in the frame the timer was 1.
    EXPECT_EQ(play_step(p, 2, 400), r.wait);
    EXPECT_EQ(p->wk.rtn[0], routine_play);
    EXPECT_EQ(p->wk.phase, 1);
    EXPECT_EQ(p->intro_state, 0);
    EXPECT_EQ(p->anim_no, 0u);
  }
  CASE(nullptr, 0);

  // The rival intros against 0x1c and 0x22: a wait, the voiced pose, then further waits.
  struct rival {
    uint8_t opponent;
    int32_t first_wait, voice, second_wait, third_wait;  // third_wait 0: none
  } rivals[] = {{0x1c, 140, 19, 96, 90}, {0x22, 224, 16, 72, 0}};
  for (const rival& r : rivals) {
    CASE("rival intro", r.opponent);
    trace_case = "0x21 rival intro";
    PLW* p = set_up_2122(0x21, 1);
    pl_opponent(p)->wk.char_id = r.opponent;
    sys_work()->winner = 0;
    start(p, routine_intro, mode_intro);
    play(p);
    EXPECT_EQ(p->wk.timer0, r.first_wait);
    EXPECT_EQ(p->anim_no, 0u);
    sys_work()->intro_hold = 1;
    for (int32_t n = 0; n < 5; n++) play(p);
    EXPECT_EQ(p->wk.timer0, r.first_wait);
    sys_work()->intro_hold = 0;
    EXPECT_EQ(play_step(p, 1, 400), r.first_wait);
    char voice[32];
    snprintf(voice, sizeof voice, "VorqSnd_pl_vo_Req(%d)", r.voice);
    EXPECT_EQ(calls_of(voice), 1);
    EXPECT_EQ(p->anim_no, 36u);
    EXPECT_EQ(p->wk.timer0, r.second_wait);
    if (r.third_wait != 0) {
      EXPECT_EQ(play_step(p, 2, 400), r.second_wait);
      EXPECT_EQ(p->anim_no, 46u);
      EXPECT_EQ(p->wk.timer0, r.third_wait);
      EXPECT_EQ(play_step(p, 3, 400), r.third_wait);
    } else {
      EXPECT_EQ(play_step(p, 2, 400), r.second_wait);
    }
    EXPECT_EQ(p->wk.rtn[0], routine_play);
    EXPECT_EQ(calls_named("VorqSnd_pl_vo_Req"), 1);
  }
  CASE(nullptr, 0);
}

// ---- Win poses ----

void wins() {
  for (int32_t i = 0; i < 16; i++) win_chr_tbl__57_00390240[i] = static_cast<uint8_t>(i < 6 ? 5 - i : 0);
  const int16_t times[8] = {0, 1, 7, 3, 4, 5, 6, 2};
  memcpy(win_chr_time__58, times, sizeof times);
  struct row {
    uint8_t opponent, selector, want_selector;
  } rows[] = {{0x09, 1, 3}, {0x09, 3, 3}, {0x21, 3, 0}, {0x21, 2, 2}, {0x1c, 5, 5}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("0x21 win", i++);
    trace_case = "0x21 win";
    PLW* p = set_up_2122(0x21, 0);
    pl_opponent(p)->wk.char_id = r.opponent;
    p->opponent_side = 1;
    p->win_random = r.selector;
    start(p, routine_win, mode_win);
    play(p);
    EXPECT_EQ(p->wk.facing, 1);
    sys_work()->slow_cycles = 1;
    play(p);
    EXPECT_EQ(mv_step(p), 1);
    sys_work()->slow_cycles = 0;
    play(p);
    play(p);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->win_random, r.want_selector);
    uint8_t v = static_cast<uint8_t>(5 - r.want_selector);
    EXPECT_EQ(p->anim_no, 44u + v);
    EXPECT_EQ(p->step_timer, times[v]);
    // The pose lasts its time: a time of 0 or 1 ends in step 3's first frame.
    int32_t frames = 0;
    while (calls_of("score_wait_wait") == 0 && frames < 20) {
      play(p);
      frames++;
    }
    EXPECT_EQ(frames, times[v] < 1 ? 1 : times[v]);
  }
  CASE(nullptr, 0);

  // 0x22: the pose of the index, 44 + index; an index past the six is the table's hole.
  for (uint8_t pose = 0; pose < 7; pose++) {
    CASE("0x22 win", pose);
    trace_case = "0x22 win";
    PLW* p = set_up_2122(0x22, 0);
    p->opponent_side = 1;
    p->win_random = pose;
    start(p, routine_win, mode_win);
    play(p);
    play(p);
    EXPECT_EQ(mv_step(p), 2);
    const char* hole = play(p);
    EXPECT_EQ(mv_step(p), 3);
    if (pose < 6) {
      EXPECT_TRUE(hole == nullptr);
      EXPECT_EQ(p->anim_no, 44u + pose);
    } else {
      EXPECT_STREQ(hole, "pl22_win_chr_tbl[6]");
      EXPECT_EQ(p->anim_no, 0u);
    }
    play(p);
    EXPECT_EQ(calls_of("score_wait_wait"), 1);
  }
  CASE(nullptr, 0);
}

// ---- 0x21's specials ----

bool variant_draw(uint32_t r) { return (r & 7) == 3; }
bool plain_draw(uint32_t r) { return (r & 7) != 3; }

// Move 0: one start in eight flashes (+394 = 6) and refuses throws (+320) for three frames of
// its second step; +400 refuses them until take-off either way.
void rising_attack() {
  for (int32_t variant = 0; variant < 2; variant++) {
    CASE("rising attack", variant);
    trace_case = "0x21 rising attack";
    PLW* p = set_up_2122(0x21, 1);
    draw_where(variant ? variant_draw : plain_draw);
    start_special(p, 0, 1, false);
    play(p);
    EXPECT_EQ(calls_of("super_add(4)"), 1);
    EXPECT_EQ(p->anim_no, 5u);
    EXPECT_EQ(p->wk.speed_x, 0x50000);
    EXPECT_EQ(p->wk.speed_y, 0x70000);
    EXPECT_EQ(p->step_countdown, 16);
    EXPECT_EQ(p->element_running, variant ? 6 : 0);
    EXPECT_EQ(p->round_flag, variant ? 1 : 0);
    for (int32_t n = 1; n <= 3; n++) {
      CASE("step 1 frame", variant * 10 + n);
      play(p);
      EXPECT_EQ(mv_step(p), 1);
      EXPECT_EQ(p->element_running, variant ? 6 : 0);
      EXPECT_EQ(p->round_flag, variant ? 1 : 0);
      EXPECT_EQ(p->step_countdown, 16);
    }
    play(p);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(p->element_running, 0);
    EXPECT_EQ(p->round_flag, 0);
    EXPECT_EQ(p->step_countdown, 0);
    EXPECT_EQ(p->airborne, 1);
    EXPECT_EQ(calls_of("pl_jump_sd"), 1);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->airborne, 0);
    EXPECT_EQ(calls_of("pl_land_sd"), 1);
  }
  CASE(nullptr, 0);
}

// Moves 1 and 4 (and 0x22's shell moves): a shell is counted only when one was made; move 4's
// marked frame with a flag set releases nothing.
void shells() {
  struct row {
    const char* label;
    uint8_t c;
    uint16_t number;
    bool super;
    const char* kinds;  // the creator's calls, in order
  } rows[] = {
      {"0x21 shell", 0x21, 1, false, "pshl21_set(0);"},
      {"0x21 super shell", 0x21, 4, true, "pshl21_set(2);pshl21_set(2);"},
      {"0x22 projectile", 0x22, 1, false, "pshl22_set(0);pshl22_set(7);"},
      {"0x22 shell super", 0x22, 3, true, "pshl22_set(2);pshl22_set(5);"},
      {"0x22 launch super", 0x22, 4, true, "pshl22_set(8);pshl22_set(9);"},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    const uint32_t answers[2] = {0, 0x3A0000};  // the pool empty, then shells made
    for (uint32_t answer : answers) {
      CASE(r.label, i++);
      trace_case = r.label;
      PLW* p = set_up_2122(r.c, 1);
      shell_answer = answer;
      start_special(p, r.number, 1, r.super);
      EXPECT_TRUE(back(p));
      char made[128] = "";
      for (const char* at = chain_calls; (at = strstr(at, "pshl2")) != nullptr; at++) {
        size_t n = strcspn(at, ";") + 1;
        strncat(made, at, n);
      }
      EXPECT_STREQ(made, r.kinds);
      int32_t calls = calls_named(r.c == 0x21 ? "pshl21_set" : "pshl22_set");
      EXPECT_EQ(p->live_shells, answer != 0 ? calls : 0);
      if (r.super) {
        EXPECT_EQ(calls_of("combo_calc"), 1);
        EXPECT_EQ(calls_named("pl_spcom_ef"), 1);
        EXPECT_EQ(p->super_freeze, 0);
      }
    }
  }
  CASE(nullptr, 0);
}

// Moves 8 and 9: the same steps, forward at 4.0 or back at 3.0, then their poses.
void step_and_pose() {
  for (uint16_t number = 8; number <= 9; number++) {
    for (uint8_t facing = 0; facing < 2; facing++) {
      CASE("step and pose", number * 10 + facing);
      trace_case = "0x21 step and pose";
      PLW* p = set_up_2122(0x21, facing);
      p->opponent_side = facing ^ 1;
      start_special(p, number, 0, false);
      play(p);
      int32_t v = number == 8 ? 0x40000 : -0x30000;
      EXPECT_EQ(p->wk.speed_x, facing ? v : -v);
      EXPECT_EQ(p->anim_no, number == 8 ? 18u : 19u);
      EXPECT_EQ(calls_of("pl_fstep_sd"), 1);
      play_step(p, 1, 40);
      EXPECT_EQ(p->anim_no, number == 8 ? 20u : 49u);
      EXPECT_EQ(p->wk.facing, facing ^ 1);
      EXPECT_EQ(calls_of("provoke_gauge_up"), 1);
      EXPECT_EQ(play_step(p, 2, 100), 72);
      EXPECT_EQ(calls_of("pl_to_normal"), 1);
    }
  }
  CASE(nullptr, 0);
}

// Move 10 adds the table's speed to the jump's, or after a backward jump (+34 bit 7) halves the
// jump's and takes the table's away.
void air_attack() {
  spa0_rate__781[4] = 0x28000;  // strength 1: x speed 2.5
  struct row {
    uint8_t facing, direction;
    int32_t before, after;
  } rows[] = {
      {1, 0, 0x10000, 0x38000}, {0, 0, -0x10000, -0x38000}, {1, 0x80, -0x30000, -0x18000 - 0x28000},
      {0, 0x81, 0x30000, 0x18000 + 0x28000},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("air attack", i++);
    trace_case = "0x21 air attack";
    PLW* p = set_up_2122(0x21, r.facing);
    pl_direction(p) = r.direction;
    p->wk.speed_x = r.before;
    start_special(p, 10, 1, false);
    play(p);
    EXPECT_EQ(p->wk.speed_x, r.after);
    EXPECT_EQ(p->wk.speed_y, spa0_rate__781[6]);
    EXPECT_EQ(p->anim_no, 40u);
    EXPECT_EQ(play_step(p, 1, 100) > 0, true);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(p->crouching, 1);
    EXPECT_EQ(p->anim_no, 16u);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// Move 11: five poses with the tables' voices, waits and points, the jump, and on landing both
// gauges filled by their grooves.
void gauge_super() {
  for (uint8_t groove = 0; groove <= 6; groove++) {
    CASE("gauge super", groove);
    trace_case = "0x21 gauge super";
    PLW* p = set_up_2122(0x21, 1);
    PLW* o = pl_opponent(p);
    p->groove_kind = groove;
    o->groove_kind = static_cast<uint8_t>(6 - groove);
    p->groove_gauge = 96;
    start_special(p, 11, 0, true);
    play(p);
    EXPECT_EQ(p->groove_gauge, 0);
    EXPECT_EQ(p->strength, 2);
    EXPECT_EQ(p->cc_jump_check, 1);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pl_spcom_ef(-38,62)"), 1);
    EXPECT_EQ(calls_of("super_time_set"), 1);
    // The five voices, then 21 at the end; the points of each pose and of the jump.
    char want[512] = "";
    for (int32_t l = 0; l < 5; l++) {
      char one[64];
      snprintf(one, sizeof one, "VorqSnd_pl_vo_Req(%d);pl_gp_calc(%d,-1);", 40 + l, 100 * (l + 1));
      strcat(want, one);
    }
    char seen[512] = "";
    for (const char* at = chain_calls; *at; at += strcspn(at, ";") + 1) {
      if (strncmp(at, "VorqSnd_pl_vo_Req(", 18) == 0 || strncmp(at, "pl_gp_calc(", 11) == 0) {
        strncat(seen, at, strcspn(at, ";") + 1);
      }
    }
    strcat(want, "pl_gp_calc(100000,-1);pl_gp_calc(100000,-1);VorqSnd_pl_vo_Req(21);");
    EXPECT_STREQ(seen, want);
    EXPECT_EQ(calls_of("provoke_gauge_up"), 5);
    EXPECT_EQ(p->step_timer, 5);
    EXPECT_EQ(p->wk.rtn[1], 0);
    // The gauges: own by its groove, the opponent's share by the opponent's.
    const int32_t full[7] = {168, 144, 192, 100, 216, 72, 0}, share[7] = {64, 55, 73, 37, 82, 28, 0};
    char own[40], theirs[40];
    snprintf(own, sizeof own, "super_calc(0,%d)", full[groove]);
    snprintf(theirs, sizeof theirs, "super_calc(1,%d)", share[6 - groove]);
    EXPECT_EQ(calls_of(own), groove <= 5 ? 1 : 0);
    EXPECT_EQ(calls_of(theirs), 6 - groove <= 5 ? 1 : 0);
    EXPECT_EQ(calls_named("super_calc"), groove == 0 || groove == 6 ? 1 : 2);
    EXPECT_EQ(calls_of("sp_gauge_up_sub(0)"), 1);
    EXPECT_EQ(calls_of("sp_gauge_up_sub(1)"), 1);
    EXPECT_TRUE(strstr(chain_calls, "super_calc(0,") == nullptr ||
                strstr(chain_calls, "super_calc(0,") < strstr(chain_calls, "sp_gauge_up_sub(0)"));
  }
  CASE(nullptr, 0);

  // A round ended on time with the fight paused stops the super: crouching at the end of the
  // pose, or standing on landing.
  for (int32_t where = 0; where < 2; where++) {
    CASE("gauge super stopped", where);
    trace_case = "0x21 gauge super stopped";
    PLW* p = set_up_2122(0x21, 1);
    start_special(p, 11, 0, true);
    int32_t stop_step = where == 0 ? 4 : 16;
    EXPECT_TRUE(play_to_step(f21, p, stop_step));
    SYSTEM_WORK* s = sys_work();
    s->ko = 1;
    s->time_over = 1;
    s->here_flag = 1;
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of(where == 0 ? "pl_to_sit" : "pl_to_normal"), 1);
    EXPECT_EQ(calls_named("super_calc"), 0);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(21)"), 0);
    s->ko = s->time_over = s->here_flag = 0;
  }
  CASE(nullptr, 0);
}

// ---- 0x22's throws ----

void throws_22() {
  // The punch throw: turned about, let go on the marker, turned back at the end.
  {
    CASE("0x22 punch throw", 0);
    trace_case = "0x22 punch throw";
    PLW* p = set_up_2122(0x22, 1);
    p->throw_kind = 0;
    start(p, routine_throw, mode_throw);
    play(p);
    EXPECT_EQ(p->wk.facing, 0);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("catch_out(21)"), 1);
    EXPECT_EQ(p->wk.facing, 1);
  }
  // The kick hold: rows 33 then 34 with the spark before each; an escape answered between hits
  // ends the hold at the next hit; a knock-out ends it at the hit.
  struct row {
    const char* label;
    int32_t ko_at;       // the hit that knocks out, -1 none
    bool escape;         // the victim escapes after the second hit
    uint16_t mash;       // the victim's changed-input word each frame
    uint8_t cpu_level;   // a CPU victim's +477 (0: human)
  } rows[] = {
      {"escape", -1, true, 0, 0},          {"knock-out at the first hit", 1, false, 0, 0},
      {"knock-out at the third hit", 3, false, 0, 0}, {"mashing lever", -1, false, pl_lever_forward, 0},
      {"mashing button", -1, false, 0x10, 0},          {"CPU victim", -1, false, 0, 127},
  };
  for (const row& r : rows) {
    for (uint8_t facing = 0; facing < 2; facing++) {
      CASE(r.label, facing);
      trace_case = r.label;
      PLW* p = set_up_2122(0x22, facing);
      PLW* o = pl_opponent(p);
      ko_at_hit = r.ko_at;
      o->cpu = r.cpu_level != 0 ? 1 : 0;
      o->cpu_difficulty = r.cpu_level;
      p->throw_kind = 1;
      start(p, routine_throw, mode_throw);
      play(p);
      EXPECT_EQ(mv_step(p), 1);
      EXPECT_EQ(p->anim_no, 1u);
      // No escape is asked before the first hit.
      while (hits_dealt == 0 && mv_step(p) == 1) {
        EXPECT_EQ(p->step_timer, 180);
        play(p);
      }
      int32_t n = 0;
      for (; mv_step(p) == 1 && n < 400; n++) {
        o->lever_face[lever_changed] = r.mash;
        if (r.escape && hits_dealt == 2 && p->wk.timer1 == 0) p->step_timer = 0;
        int32_t hits = hits_dealt;
        play(p);
        if (mv_step(p) == 2) {
          // The hold ends at a hit, with the finishing pose.
          EXPECT_EQ(hits_dealt, hits + 1);
          break;
        }
      }
      EXPECT_EQ(mv_step(p), 2);
      EXPECT_EQ(p->anim_no, 18u);
      EXPECT_TRUE(strstr(chain_calls, "ef_phit_set(-80,64);catch_dm_calc3(33);") != nullptr);
      EXPECT_EQ(calls_of("catch_dm_calc3(33)"), 1);
      EXPECT_EQ(calls_of("catch_dm_calc3(34)"), hits_dealt - 1);
      EXPECT_EQ(calls_named("ef_phit_set"), hits_dealt);
      if (r.ko_at > 0) EXPECT_EQ(hits_dealt, r.ko_at);
      if (r.escape) EXPECT_EQ(hits_dealt, 3);
      // The victim's struggle shortens the 180 frames of hold.
      if (r.mash != 0 || r.cpu_level != 0) EXPECT_TRUE(n < 120);
      // The finish: thrown out with the spark after it, 32 forward at the end.
      o->lever_face[lever_changed] = 0;
      int16_t x = p->wk.x_int;
      EXPECT_TRUE(back(p));
      EXPECT_TRUE(strstr(chain_calls, "catch_out(22);ef_phit_set(-103,70);") != nullptr);
      EXPECT_EQ(p->wk.x_int, static_cast<int16_t>(x + (facing ? 32 : -32)));
      EXPECT_EQ(calls_of("pl_to_normal"), 1);
    }
  }
  CASE(nullptr, 0);
}

// ---- 0x22's intros ----

uint32_t wanted_row;
bool row_draw(uint32_t r) { return (r & 15) == wanted_row; }

void intros_22() {
  const uint8_t voices[3] = {70, 71, 72};
  const int16_t waits[3] = {9, 13, 5};
  memcpy(pl22_ap_tbl0__92, voices, sizeof voices);
  memcpy(pl22_ap_tbl1__93, waits, sizeof waits);
  struct row {
    const char* label;
    uint8_t opponent;
    int8_t winner;    // SYSTEM_WORK +273; the player is side 0
    uint32_t row;     // the random row drawn
    int32_t variant;  // -1: skipped
  } rows[] = {
      {"vs 0x09", 0x09, 0, 4, 2}, {"vs 0x1d", 0x1d, 0, 4, 2}, {"vs 0x21", 0x21, 0, 4, 0},
      {"skipped", 0x22, 0, 1, -1}, {"drawn 1", 0x22, 1, 1, 1}, {"drawn 4", 0x22, 1, 9, 4},
      {"drawn 3", 0x05, -1, 3, 3},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    trace_case = r.label;
    PLW* p = set_up_2122(0x22, 1);
    pl_opponent(p)->wk.char_id = r.opponent;
    sys_work()->winner = r.winner;
    wanted_row = r.row;
    draw_where(row_draw);
    start(p, routine_intro, mode_intro);
    play(p);
    if (r.variant < 0) {
      EXPECT_EQ(calls_of("pl_to_normal"), 1);
      EXPECT_EQ(p->wk.rtn[0], routine_play);
      continue;
    }
    EXPECT_EQ(p->wk.kind[1], r.variant);
    EXPECT_EQ(p->anim_no, r.variant <= 2 ? 81u : 36u);
    sys_work()->intro_hold = 1;
    uint32_t held = p->wk.frame;
    for (int32_t n = 0; n < 4; n++) play(p);
    EXPECT_EQ(p->wk.frame, held);
    sys_work()->intro_hold = 0;
    if (r.variant <= 2) {
      play_step(p, 1, 40);
      char voice[32];
      snprintf(voice, sizeof voice, "VorqSnd_pl_vo_Req(%d)", voices[r.variant]);
      EXPECT_EQ(calls_of(voice), 1);
      EXPECT_EQ(p->wk.timer0, waits[r.variant]);
      EXPECT_EQ(play_step(p, 2, 40), waits[r.variant]);
      EXPECT_EQ(p->anim_no, 82u);
    } else {
      play(p);
      EXPECT_EQ(mv_step(p), 3);
      EXPECT_EQ(calls_named("VorqSnd_pl_vo_Req"), 0);
    }
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->wk.rtn[0], routine_play);
    EXPECT_EQ(p->wk.kind[1], 0);
    EXPECT_EQ(p->anim_no, 0u);
  }
  CASE(nullptr, 0);

  // Against 0x14: a pair of objects on each marker, then the last pose, no voice.
  CASE("vs 0x14", 0);
  trace_case = "0x22 vs 0x14";
  PLW* p = set_up_2122(0x22, 1);
  pl_opponent(p)->wk.char_id = 0x14;
  start(p, routine_intro, mode_intro);
  play(p);
  EXPECT_EQ(p->anim_no, 80u);
  EXPECT_TRUE(play_to_step(f22, p, 4));
  EXPECT_EQ(p->anim_no, 36u);
  EXPECT_TRUE(strstr(chain_calls, "pls22_set(3,0);pls22_set(3,1);pls22_set(3,128);pls22_set(3,129);") != nullptr);
  EXPECT_EQ(calls_named("pls22_set"), 4);
  EXPECT_TRUE(back(p));
  EXPECT_EQ(calls_named("VorqSnd_pl_vo_Req"), 0);
  EXPECT_EQ(p->wk.rtn[0], routine_play);
  CASE(nullptr, 0);
}

// ---- 0x22's specials ----

// Special 6: a press re-arms the timer by its button and asks for one more punch; six at most.
void rapid_punches() {
  struct row {
    const char* label;
    uint16_t press;       // pressed each frame of the punches (0 none)
    int32_t press_frames; // for how many frames
    bool knocked_out;
    uint8_t cpu_level;    // 0: human
    int32_t repeats;      // punches restarted
    uint32_t finish;      // the finishing animation
  } rows[] = {
      {"no press", 0, 0, false, 0, 0, 31},
      {"one press", 0x200, 1, false, 0, 1, 32},
      {"mashing", 0x100, 120, false, 0, 6, 31},
      {"two buttons", 0x300, 1, false, 0, 1, 0},
      {"knocked out", 0x400, 60, true, 0, 0, 31},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    trace_case = r.label;
    PLW* p = set_up_2122(0x22, 1);
    if (r.knocked_out) pl_opponent(p)->vitality = -1;
    start_special(p, 6, 0, false);
    EXPECT_TRUE(play_to_step(f22, p, 2));
    EXPECT_EQ(p->wk.timer0, 16);
    EXPECT_EQ(fld::button::get(p), 0x100);
    EXPECT_EQ(fld::presses_left::get(p), 6);
    int32_t repeats = 0, timer_keeps = 0;
    int32_t frames = 0;
    for (; mv_step(p) == 2 && frames < 400; frames++) {
      bool pressing = frames < r.press_frames;
      p->lever_opponent[lever_pressed] = pressing ? r.press : 0;
      int16_t t = p->wk.timer0;
      uint8_t left = fld::presses_left::get(p);
      play(p);
      if (fld::presses_left::get(p) < left) repeats++;
      if (pressing && r.press == 0x300 && p->wk.timer0 == t) timer_keeps++;
      // The mashing past the six presses holds the countdown.
      if (pressing && left == 0 && !r.knocked_out) EXPECT_EQ(p->wk.timer0, t);
    }
    EXPECT_EQ(repeats, r.repeats);
    if (r.press == 0x300) {
      EXPECT_EQ(timer_keeps, 1);
      EXPECT_TRUE(p->anim_no == 25u);  // no animation for two buttons
    }
    if (r.press == 0x100 && r.press_frames > 100) EXPECT_TRUE(frames > r.press_frames);
    EXPECT_EQ(mv_step(p), 3);
    if (r.finish != 0) EXPECT_EQ(p->anim_no, r.finish);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // A CPU presses heavy punch at its level's rate; at 32 every frame, so it stays in its punches.
  CASE("CPU presses", 0);
  trace_case = "0x22 CPU punches";
  PLW* p = set_up_2122(0x22, 1);
  p->cpu = 1;
  p->cpu_difficulty = 32;
  start_special(p, 6, 2, false);
  EXPECT_TRUE(play_to_step(f22, p, 2));
  for (int32_t n = 0; n < 200; n++) play(p);
  EXPECT_EQ(mv_step(p), 2);
  EXPECT_EQ(fld::button::get(p), 0x400);
  EXPECT_EQ(fld::presses_left::get(p), 0);
  EXPECT_EQ(fld::pressed::get(p), 0x400);
  CASE(nullptr, 0);
}

alignas(16) HITCK_WORK big_shell;

// Special 8 stands still while its shell is paused and recovers once the timer ran out and the
// shell is gone.
void level3_super() {
  trace_case = "0x22 level-3 super";
  CASE("level-3 super", 0);
  PLW* p = set_up_2122(0x22, 1);
  memset(&big_shell, 0, sizeof big_shell);
  big_shell.wk.live = 1;
  big_shell.hit_data333[1] = 5;
  shell_answer = port_addr(&big_shell);
  p->countdown_321 = 3;
  start_special(p, 8, 0, true);
  play(p);
  EXPECT_EQ(p->strength, 2);
  EXPECT_EQ(p->anim_no, 49u);
  EXPECT_TRUE(play_to_step(f22, p, 4));
  EXPECT_EQ(calls_of("pl_spcom_ef(0,58)"), 1);
  EXPECT_EQ(calls_of("shl_super_time_set"), 1);
  EXPECT_EQ(p->countdown_321, 7);
  EXPECT_TRUE(strstr(chain_calls, "pls22_cyc_set(0);pshl22_set(11);") != nullptr);
  EXPECT_EQ(p->live_shells, 1);
  EXPECT_EQ(p->wk.timer0, 88);
  // Paused: nothing moves.
  uint32_t held = p->wk.frame;
  for (int32_t n = 0; n < 10; n++) play(p);
  EXPECT_EQ(p->wk.frame, held);
  EXPECT_EQ(p->wk.timer0, 88);
  big_shell.hit_data333[1] = 0;
  for (int32_t n = 0; n < 100; n++) play(p);
  EXPECT_EQ(mv_step(p), 4);
  EXPECT_TRUE(p->wk.timer0 < 0);
  p->registered_work = 0;
  play(p);
  EXPECT_EQ(mv_step(p), 5);
  EXPECT_EQ(p->anim_no, 50u);
  EXPECT_TRUE(back(p));
  shell_answer = 0;
  CASE(nullptr, 0);
}

// Special 2 waits in its pose until within 112 of the opponent; landing before that ends it
// without the attack frames.
void low_kick() {
  for (int32_t near = 0; near < 2; near++) {
    CASE("low kick", near);
    trace_case = "0x22 low kick";
    PLW* p = set_up_2122(0x22, 1);
    pl_opponent(p)->wk.x = (near ? 60 : 400) * 0x10000;
    start_special(p, 2, 0, false);
    play(p);
    EXPECT_EQ(p->airborne, 1);
    EXPECT_EQ(p->wk.speed_x, 0x70000);
    bool attacked = false;
    for (int32_t n = 0; n < 200 && mv_step(p) < 4; n++) {
      play(p);
      if (mv_step(p) == 3) attacked = true;
    }
    EXPECT_EQ(attacked, near == 1);
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_EQ(p->anim_no, 15u);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- The sweep: every chain of both fighters' tables hands back ----

bool super_21(uint16_t m) { return m == 4 || m == 5 || m == 7 || m == 11; }

// The sweep starts every special from the floor; the air taunt falls as from a jump, with the
// jump's gravity left in the record (the moves that leave the floor set their own).
PLW* set_up_sweep(uint8_t c, uint8_t facing) {
  PLW* p = set_up_2122(c, facing);
  p->wk.accel_y = -0x6000;
  return p;
}
bool super_22(uint16_t m) { return m == 3 || m == 4 || m == 8; }

void sweep() {
  const sweep_chain chains_21[] = {
      {"0x21 intro", routine_intro, mode_intro, 0, 0, 0, 0x21},
      {"0x21 intro vs 0x09", routine_intro, mode_intro, 0, 0, 0, 0x09},
      {"0x21 intro vs 0x1c", routine_intro, mode_intro, 0, 0, 0, 0x1c},
      {"0x21 intro vs 0x22", routine_intro, mode_intro, 0, 0, 0, 0x22},
      {"0x21 standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x21 standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x21 crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x21 crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x21 punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x21 kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
  };
  const sweep_fighter fighter_21 = {0x21, pl21_atck, pl21_special, pl21_nage, pl21_appear, 13, super_21, set_up_sweep};
  EXPECT_EQ(sweep_character(fighter_21, chains_21, 10), 12 * (10 + 13));
  const sweep_chain chains_22[] = {
      {"0x22 intro", routine_intro, mode_intro, 0, 0, 0, 0x22},
      {"0x22 intro vs 0x09", routine_intro, mode_intro, 0, 0, 0, 0x09},
      {"0x22 intro vs 0x1d", routine_intro, mode_intro, 0, 0, 0, 0x1d},
      {"0x22 intro vs 0x21", routine_intro, mode_intro, 0, 0, 0, 0x21},
      {"0x22 intro vs 0x14", routine_intro, mode_intro, 0, 0, 0, 0x14},
      {"0x22 standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x22 standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x22 crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x22 crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x22 punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x22 kick hold", routine_throw, mode_throw, 0, 1, 0, 0},
  };
  const sweep_fighter fighter_22 = {0x22, pl22_atck, pl22_special, pl22_nage, pl22_appear, 10, super_22, set_up_sweep};
  EXPECT_EQ(sweep_character(fighter_22, chains_22, 11), 12 * (11 + 10));
}

}  // namespace

SCENARIO(character_moves_2122) {
  if (port_test::scenario_usage("usage: character_moves_2122 FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (player_test::load_character(port_test::scenario_argv[0], "moves2122.bin", image, sizeof image) == 0) return;
  keep_shapes();
  tables();
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  normals();
  follow_ups();
  throw_21();
  intros_21();
  wins();
  rising_attack();
  shells();
  step_and_pose();
  air_attack();
  gauge_super();
  throws_22();
  intros_22();
  rapid_punches();
  level3_super();
  low_kick();
  sweep();
  unbind_2122();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x21 and 0x22");
}
