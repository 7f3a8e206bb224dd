// Character 0x24's moves played frame by frame on the synthetic character "moves24"
// (tests/module/player/characters/moves24.json). Group 2's animation 0, which every move
// animation without its own plays, has markers 1 on frames 1, 3 and 5 (frame 1 also with +177),
// marker 2 on frame 6 and ends on frame 7; the test points 2:3 at the group's animation 1 (a late
// +177), 2:23, 2:34 and 2:54 at 2 (+177 held up to the one marker), 2:29 at 3 (+177 on the first
// frame) and 2:38 at 4 (a held last frame with marker and +177). Group 3's one normal has a marker 0x80 and +177 on frame
// 1 and +177 on frame 3; 0:80 is group 0's animation 1 (a marker on frame 1). The grab tests,
// wall spark, hit sounds and objects are recorders whose answers the test sets.
// Usage: character_moves_24 FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/grapple.h"
#include "game/chars/pl24.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4, routine_intro = 7;
constexpr uint8_t mode_normal = 5, mode_special = 7, mode_super = 8, mode_throw = 3, mode_win = 2, mode_intro = 1;
constexpr int32_t one = 0x10000;

// ---- Recorders of the unit's own callees ----

int32_t hosei0_calls, hosei1_calls;
int32_t grab_answer;        // what jp_catch_ck0, dm_catch_check and catch_check answer
int16_t vitality_after_hit;  // the opponent's vitality a held-throw hit leaves, or 1000
PLW* kick_sound_target;

void rec_hosei0(PLW*) { hosei0_calls++; }
void rec_hosei1(PLW*) { hosei1_calls++; }
int32_t rec_jp_catch(PLW*, PLW*, int32_t range) {
  note("jp_catch_ck0", 1, &range);
  return grab_answer;
}
int32_t rec_dm_catch(PLW*, int32_t range) {
  note("dm_catch_check", 1, &range);
  return grab_answer;
}
int32_t rec_catch_check(PLW*, int32_t range) {
  note("catch_check", 1, &range);
  return grab_answer;
}
PLW* rec_ok_catch(PLW* p) {
  note("ok_catch");
  return pl_opponent(p);
}
void rec_catch_sd(PLW*, int32_t) { note("pl_catch_sd"); }
void rec_kick2(PLW* target, int32_t) {
  note("pl_kick2_sd");
  kick_sound_target = target;
}
void rec_wall_spark(PLW* p, int32_t dx, int32_t dy) {
  int32_t a[3] = {dx, dy, p->wk.facing};
  note("ef_sp_wall_hit_set", 3, a);
}
uint32_t rec_pls24(PLW*, int32_t kind) {
  note("pls24_set", 1, &kind);
  return 0;
}
int32_t rec_dm_calc3(PLW* p, int32_t record) {
  note("catch_dm_calc3", 1, &record);
  pl_opponent(p)->vitality = vitality_after_hit;
  return 0;
}
void rec_common(PLW*, int32_t id) { note("cm", 1, &id); }

void bind_24() {
  using port_test::bind;
  bind(throw_call::catch_hosei0, rec_hosei0);
  bind(throw_call::catch_hosei1, rec_hosei1);
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(throw_call::pl_catch_sd, rec_catch_sd);
  bind(throw_call::catch_check, rec_catch_check);
  bind(pl24_call::jp_catch_ck0, rec_jp_catch);
  bind(pl24_call::dm_catch_check, rec_dm_catch);
  bind(pl24_call::pl_kick2_sd, rec_kick2);
  bind(pl24_call::ef_sp_wall_hit_set, rec_wall_spark);
  bind(pl24_call::pls24_set, rec_pls24);
  bind(grab_call::catch_dm_calc3, rec_dm_calc3);
  bind(grab_call::VorqSnd_cm_vo_Req, rec_common);
}

void unbind_24() {
  using port_test::unbind;
  unbind(throw_call::catch_hosei0);
  unbind(throw_call::catch_hosei1);
  unbind(throw_call::ok_catch);
  unbind(throw_call::pl_catch_sd);
  unbind(throw_call::catch_check);
  unbind(pl24_call::jp_catch_ck0);
  unbind(pl24_call::dm_catch_check);
  unbind(pl24_call::pl_kick2_sd);
  unbind(pl24_call::ef_sp_wall_hit_set);
  unbind(pl24_call::pls24_set);
  unbind(grab_call::catch_dm_calc3);
  unbind(grab_call::VorqSnd_cm_vo_Req);
  unbind_recorders();
}

PLW* set_up_24(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  bind_24();
  hosei0_calls = hosei1_calls = 0;
  grab_answer = 0;
  vitality_after_hit = 1000;
  kick_sound_target = nullptr;
  SYSTEM_WORK* s = sys_work();
  s->intro_hold = 0;
  s->slow_cycles = 0;
  s->time_over = 0;
  s->recovery[0] = s->recovery[1] = 0;
  set_camera_x(0);
  PLW* o = pl_opponent(p);
  o->vitality = 1000;
  o->cpu = 0;
  // The opponent's own intro has passed its step 1 with its timer out, so an intro that waits
  // for it goes on.
  o->wk.rtn[2] = 2;
  o->wk.timer0 = 0;
  return p;
}

constexpr fighter_dispatch f24 = {pl24_atck, pl24_special, pl24_nage, pl24_appear, pl24_win};

const char* play(PLW* p) { return frame(p, dispatcher_of(f24, p)); }
bool back(PLW* p) { return play_to_hand_back(f24, p); }
bool anim_is(const PLW* p, int16_t g, uint32_t n) { return p->anim_group == g && p->anim_no == n; }
// Plays frames while the step is `step`, at most `limit`; the frames played.
int32_t play_step(PLW* p, int32_t step, int32_t limit) {
  int32_t n = 0;
  for (; mv_step(p) == step && p->wk.rtn[1] != 0 && n < limit; n++) play(p);
  return n;
}

// A random state whose next Rnd() & 1 is `want`.
void draw_next(uint32_t want) {
  for (uint32_t seed = 1; seed < 256; seed++) {
    Krnd0 = static_cast<uint8_t>(seed);
    Krnd1 = 1;
    if ((Rnd() & 1) != want) continue;
    Krnd0 = static_cast<uint8_t>(seed);
    Krnd1 = 1;
    return;
  }
  EXPECT_TRUE(false);
}

// How many calls of the chain were of `name`, whatever their arguments.
int32_t calls_named(const char* name) {
  char needle[40];
  snprintf(needle, sizeof needle, "%s(", name);
  int32_t n = 0;
  for (const char* at = chain_calls; (at = strstr(at, needle)) != nullptr; at += strlen(needle)) {
    if (at == chain_calls || at[-1] == ';') n++;
  }
  return n;
}

bool load_image(const char* fixtures) {
  if (player_test::load_character(fixtures, "moves24.bin", image, sizeof image) == 0) return false;
  alias(2, 38, 2, 4);
  alias(2, 34, 2, 2);
  alias(2, 29, 2, 3);
  alias(2, 23, 2, 2);
  alias(2, 54, 2, 2);
  alias(2, 3, 2, 1);
  alias(0, 80, 0, 1);
  return true;
}

PLW* special(uint16_t number, uint8_t strength, uint8_t facing, bool super = false) {
  PLW* p = set_up_24(0x24, facing);
  p->special_no = number;
  p->strength = strength;
  start(p, routine_play, super ? mode_super : mode_special);
  return p;
}

// ---- Normals: near and far by distance, the far heavy kick's step-in ----

void normals() {
  struct row {
    const char* label;
    uint8_t kick, crouch, strength;
    int16_t distance;
    int32_t number;
    uint8_t step;
  } rows[] = {
      {"light punch near", 0, 0, 0, 31, 0, 2},    {"light punch far", 0, 0, 0, 32, 1, 2},
      {"medium punch near", 0, 0, 1, 45, 2, 1},   {"medium punch far", 0, 0, 1, 46, 3, 1},
      {"heavy punch near", 0, 0, 2, 57, 4, 1},    {"heavy punch far", 0, 0, 2, 58, 5, 1},
      {"light kick near", 1, 0, 0, 47, 6, 1},     {"light kick far", 1, 0, 0, 48, 7, 1},
      {"medium kick near", 1, 0, 1, 47, 8, 1},    {"medium kick far", 1, 0, 1, 48, 9, 1},
      {"heavy kick near", 1, 0, 2, 41, 10, 1},    {"heavy kick far", 1, 0, 2, 42, 11, 2},
      {"far is signed", 1, 0, 2, -300, 10, 1},    {"crouching light punch", 0, 1, 0, 0, 12, 1},
      {"crouching heavy punch", 0, 1, 2, 99, 14, 1}, {"crouching medium kick", 1, 1, 1, 0, 16, 1},
      {"strength 3 starts nothing", 0, 0, 3, 0, -1, 1},
  };
  for (const row& r : rows) {
    for (uint8_t facing = 0; facing < 2; facing++) {
      CASE(r.label, facing);
      trace_case = r.label;
      PLW* p = set_up_24(0x24, facing);
      p->attack_kind = r.kick;
      p->attack_stance = r.crouch;
      p->strength = r.strength;
      p->distance = r.distance;
      start(p, routine_play, mode_normal);
      play(p);
      char want[40];
      snprintf(want, sizeof want, "pl_atck_nml(%d)", r.number);
      EXPECT_EQ(calls_of(want), r.number < 0 ? 0 : 1);
      if (r.number < 0) EXPECT_EQ(calls_named("pl_atck_nml"), 0);
      EXPECT_EQ(mv_step(p), r.step);
      if (r.number != 11) continue;
      // Only the far heavy kick moves: 8.0 toward the facing side, 8 pixels on each +177 frame.
      EXPECT_EQ(p->wk.speed_x, facing ? 8 * one : -8 * one);
      int32_t x = p->wk.x;
      EXPECT_TRUE(back(p));
      EXPECT_EQ(p->wk.x - x, facing ? 16 * one : -16 * one);
      EXPECT_EQ(p->wk.speed_x, facing ? 8 * one : -8 * one);
    }
  }
  CASE(nullptr, 0);
}

// ---- The light punch's chain ----

// A light punch at step 2 that made contact, with the pressed buttons and the lever given.
PLW* light_punch(uint8_t facing, uint16_t pressed, uint16_t lever, uint8_t cpu) {
  PLW* p = set_up_24(0x24, facing);
  p->strength = 0;
  start(p, routine_play, mode_normal);
  play(p);
  EXPECT_EQ(mv_step(p), 2);
  p->cpu = cpu;
  p->attack_result = 1;
  p->lever_face[lever_pressed] = pressed;
  p->lever_face[lever_current] = lever;
  return p;
}

void chain() {
  // Each follow-up: its button alone on a contact with a neutral lever, a 16-pixel step.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("medium, heavy, heavy kick", facing);
    trace_case = "chain";
    PLW* p = light_punch(facing, 0x200, 0, 0);
    int32_t x = p->wk.x;
    play(p);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_TRUE(anim_is(p, 3, 31));
    EXPECT_EQ(p->strength, 1);
    EXPECT_EQ(p->attack_result, 0);
    EXPECT_EQ(p->wk.x - x, facing ? 16 * one : -16 * one);
    p->attack_result = 1;
    p->lever_face[lever_pressed] = 0x400;
    play(p);
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_TRUE(anim_is(p, 3, 32));
    EXPECT_EQ(p->strength, 2);
    p->attack_result = 1;
    p->lever_face[lever_pressed] = 0x40;
    x = p->wk.x;
    play(p);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_TRUE(anim_is(p, 3, 33));
    EXPECT_EQ(p->attack_kind, 1);
    EXPECT_EQ(p->wk.x - x, facing ? 8 * one : -8 * one);
    // With the kick flag set, step 2 is the kick table's: it steps on 8 pixels on each +177
    // frame to its end, and a medium punch no longer follows up.
    p->attack_result = 1;
    p->lever_face[lever_pressed] = 0x200;
    x = p->wk.x;
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->wk.x - x, facing ? 16 * one : -16 * one);
    EXPECT_FALSE(anim_is(p, 3, 31));
  }
  // No follow-up: a computer player, two punches together, a lever held, no contact.
  struct refusal {
    const char* label;
    uint16_t pressed, lever;
    uint8_t cpu, contact;
  } refusals[] = {
      {"cpu", 0x200, 0, 1, 1},        {"medium with heavy", 0x600, 0, 0, 1},
      {"lever forward", 0x200, 4, 0, 1}, {"no contact", 0x200, 0, 0, 0},
      {"kick", 0x20, 0, 0, 1},
  };
  for (const refusal& r : refusals) {
    CASE(r.label, 0);
    PLW* p = light_punch(1, r.pressed, r.lever, r.cpu);
    p->attack_result = r.contact;
    play(p);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(p->strength, 0);
    EXPECT_FALSE(anim_is(p, 3, 31));
  }
  // A light punch pressed again on the marker starts the light normal once more.
  CASE("repeat", 0);
  {
    PLW* p = light_punch(1, 0x100, 0, 0);
    p->fall_attack = 1;
    for (int32_t n = 0; n < 6 && mv_step(p) == 2; n++) play(p);
    EXPECT_EQ(mv_step(p), 0);
    EXPECT_EQ(p->fall_attack, 0);
    EXPECT_EQ(p->attack_kind, 0);
  }
  // The grab from the heavy follow-up: heavy punch alone with the lever straight down.
  struct grab {
    const char* label;
    int32_t answer;
    uint8_t contact;
    uint8_t step;
  } grabs[] = {
      {"grab on a hit", 1, 1, 5},
      {"no grab when guarded", 1, 255, 6},
      {"no grab out of reach", 0, 1, 6},
  };
  for (const grab& g : grabs) {
    CASE(g.label, g.step);
    trace_case = g.label;
    PLW* p = light_punch(1, 0x200, 0, 0);
    play(p);
    p->attack_result = 1;
    p->lever_face[lever_pressed] = 0x400;
    play(p);
    EXPECT_EQ(mv_step(p), 4);
    grab_answer = g.answer;
    p->attack_result = g.contact;
    p->lever_face[lever_pressed] = 0x400;
    p->lever_face[lever_current] = 2;
    play(p);
    EXPECT_EQ(calls_of("dm_catch_check(40)"), 1);
    EXPECT_EQ(mv_step(p), g.step);
    EXPECT_EQ(p->attack_result, 0);
    EXPECT_EQ(calls_of("ok_catch"), g.step == 5 ? 1 : 0);
    EXPECT_TRUE(g.step == 5 ? anim_is(p, 2, 1) : anim_is(p, 0, 56));
    EXPECT_EQ(hosei1_calls, g.step == 5 ? 1 : 0);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("catch_out(40)"), g.step == 5 ? 1 : 0);
  }
  CASE(nullptr, 0);
}

// ---- Throws ----

void throws() {
  CASE("heavy-punch throw", 0);
  trace_case = "heavy-punch throw";
  PLW* p = set_up_24(0x24, 1);
  p->throw_kind = 0;
  pl_opponent(p)->state_585 = 1;
  start(p, routine_throw, mode_throw);
  EXPECT_TRUE(back(p));
  EXPECT_EQ(calls_of("catch_out(39)"), 1);
  EXPECT_EQ(pl_opponent(p)->state_585, 0);

  // The held throw: 69 first, 70 after; the struggle only counts once the first hit landed.
  CASE("held throw", 0);
  trace_case = "held throw";
  p = set_up_24(0x24, 1);
  p->throw_kind = 1;
  start(p, routine_throw, mode_throw);
  play(p);
  EXPECT_EQ(p->step_timer, 180);
  EXPECT_EQ(p->wk.timer0, 0);
  EXPECT_TRUE(anim_is(p, 2, 53));
  for (int32_t n = 0; n < 3 && p->wk.timer0 == 0; n++) {
    play(p);
    if (p->wk.timer0 == 0) EXPECT_EQ(p->step_timer, 180);
  }
  EXPECT_EQ(calls_of("catch_dm_calc3(69)"), 1);
  EXPECT_TRUE(back(p));
  EXPECT_TRUE(calls_of("catch_dm_calc3(70)") >= 1);
  EXPECT_EQ(calls_of("catch_dm_calc3(69)"), 1);
  EXPECT_EQ(calls_of("catch_out(68)"), 1);
  EXPECT_EQ(calls_of("ef_phit_set(-72,80)"), 1);

  // A knock-out lets go at once, before the struggle is asked.
  CASE("knock-out", 0);
  trace_case = "held throw knock-out";
  p = set_up_24(0x24, 1);
  p->throw_kind = 1;
  vitality_after_hit = 0;
  start(p, routine_throw, mode_throw);
  play(p);
  for (int32_t n = 0; n < 10 && mv_step(p) == 1; n++) play(p);
  EXPECT_EQ(calls_of("catch_dm_calc3(69)"), 1);
  EXPECT_EQ(p->step_timer, 180);
  // The hit's frame still has its +177, which plays out before the throw-out.
  EXPECT_EQ(mv_step(p), 2);
  for (int32_t n = 0; n < 10 && mv_step(p) == 2; n++) play(p);
  EXPECT_EQ(mv_step(p), 3);
  EXPECT_TRUE(anim_is(p, 2, 54));
  CASE(nullptr, 0);
}

// ---- Win poses and intros ----

void wins() {
  struct row {
    uint8_t pose, odd;
    const char* line;
    int16_t timer;
  } rows[] = {
      {0, 1, "pl_speech(6)", 78}, {0, 0, "pl_speech(3)", 78}, {3, 1, "pl_speech(5)", 60},
      {3, 0, "pl_speech(4)", 78}, {4, 1, "pl_speech(6)", 78}, {6, 1, nullptr, 0},
  };
  for (const row& r : rows) {
    CASE("win pose", r.pose * 10 + r.odd);
    trace_case = "win";
    PLW* p = set_up_24(0x24, 0);
    p->opponent_side = 1;
    p->win_random = r.pose;
    start(p, routine_win, mode_win);
    play(p);
    EXPECT_EQ(p->wk.facing, 1);
    sys_work()->slow_cycles = 1;
    play(p);
    EXPECT_EQ(mv_step(p), 1);
    sys_work()->slow_cycles = 0;
    play(p);
    play(p);
    EXPECT_TRUE(anim_is(p, 0, 44u + r.pose));
    draw_next(r.odd);
    play(p);
    EXPECT_EQ(mv_step(p), 4);
    if (r.line) EXPECT_EQ(calls_of(r.line), 1);
    EXPECT_EQ(calls_named("pl_speech"), r.line ? 1 : 0);
    EXPECT_EQ(p->wk.timer0, r.timer);
    for (int32_t n = 0; n < r.timer; n++) play(p);
    EXPECT_EQ(calls_of("score_wait_wait"), 0);
    play(p);
    EXPECT_EQ(calls_of("score_wait_wait"), 1);
  }
  CASE(nullptr, 0);
}

void intros() {
  // Against 0x28: still in step 1 until the opponent's intro has passed its step 1 with its
  // timer out.
  struct wait {
    int8_t step;
    int16_t timer;
    bool goes_on;
  } waits[] = {{1, 0, false}, {2, 5, false}, {2, 0, true}, {3, 0, true}};
  for (const wait& w : waits) {
    CASE("vs 0x28 wait", w.step * 100 + w.timer);
    trace_case = "intro vs 0x28";
    PLW* p = set_up_24(0x24, 1);
    PLW* o = pl_opponent(p);
    o->wk.char_id = 0x28;
    o->wk.rtn[2] = static_cast<uint8_t>(w.step);
    o->wk.timer0 = w.timer;
    start(p, routine_intro, mode_intro);
    play(p);
    EXPECT_TRUE(anim_is(p, 0, 80));
    uint32_t frame_before = p->wk.frame;
    uint8_t timer_before = p->wk.frame_timer;
    for (int32_t n = 0; n < (w.goes_on ? 1 : 5); n++) play(p);
    EXPECT_EQ(mv_step(p), w.goes_on ? 2 : 1);
    if (!w.goes_on) {
      EXPECT_EQ(p->wk.frame, frame_before);
      EXPECT_EQ(p->wk.frame_timer, timer_before);
      continue;
    }
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pl_speech(1)"), 1);
  }
  // Its line's frame count runs the timer; in the frame it was 1 the pose 81 starts.
  CASE("vs 0x28 line", 0);
  static const uint8_t voices[2] = {0, 3};
  static const uint16_t frames[2] = {0, 4};
  set_voice_lines(0x24, voices, frames, 2);
  PLW* p = set_up_24(0x24, 1);
  port_test::unbind(move_call::pl_speech);
  pl_opponent(p)->wk.char_id = 0x28;
  start(p, routine_intro, mode_intro);
  for (int32_t n = 0; n < 20 && mv_step(p) < 3; n++) play(p);
  EXPECT_EQ(mv_step(p), 3);
  EXPECT_EQ(p->wk.timer0, 4);
  for (int32_t n = 0; n < 3; n++) play(p);
  EXPECT_EQ(mv_step(p), 3);
  play(p);
  EXPECT_EQ(mv_step(p), 4);
  EXPECT_TRUE(anim_is(p, 0, 81));
  // Against 0x17 and the common intro hold while SYSTEM_WORK +322 is set.
  struct opening {
    uint8_t opponent;
    uint32_t anim;
    int8_t held_step;
  } openings[] = {{0x17, 82, 1}, {0x03, 36, 1}};
  for (const opening& o : openings) {
    CASE("intro hold", o.opponent);
    trace_case = "intro hold";
    p = set_up_24(0x24, 1);
    pl_opponent(p)->wk.char_id = o.opponent;
    start(p, routine_intro, mode_intro);
    play(p);
    EXPECT_TRUE(anim_is(p, 0, o.anim));
    sys_work()->intro_hold = 1;
    uint32_t at = p->wk.frame;
    for (int32_t n = 0; n < 5; n++) play(p);
    EXPECT_EQ(mv_step(p), o.held_step);
    EXPECT_EQ(p->wk.frame, at);
    sys_work()->intro_hold = 0;
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->intro_state, 0);
  }
  // The side that won the last round has no intro.
  CASE("no intro", 0);
  p = set_up_24(0x24, 1);
  sys_work()->winner = 0;
  start(p, routine_intro, mode_intro);
  play(p);
  EXPECT_EQ(calls_of("pl_to_normal"), 1);
  CASE(nullptr, 0);
}

// ---- Specials 0, 1 and 10: the dash and the runs ----

void runs() {
  // Special 0: the dash's speeds by strength, applied forward, and its smoke once.
  for (uint8_t s = 0; s < 3; s++) {
    CASE("dash", s);
    trace_case = "dash";
    PLW* p = special(0, s, 0);
    play(p);
    EXPECT_EQ(p->wk.speed_x, 4 * one + 2 * one * s);
    EXPECT_EQ(p->wk.accel_x, -(0x4000 + 0x2000 * s));
    EXPECT_TRUE(anim_is(p, 2, 5 + s));
    int32_t x = p->wk.x;
    EXPECT_TRUE(back(p));
    EXPECT_TRUE(p->wk.x < x);
    EXPECT_EQ(calls_of("ef_smoke_dash_set(0)"), 1);
    EXPECT_EQ(calls_of("super_add(4)"), 1);
  }
  // A human's run: 60 frames then the stop; the kicks pick the exits.
  struct exit_row {
    const char* label;
    uint16_t pressed;
    uint8_t step;
    uint32_t anim;
  } exits[] = {
      {"no kick", 0, 2, 12}, {"light kick", 0x10, 2, 12}, {"medium kick", 0x20, 3, 13}, {"heavy kick", 0x40, 4, 14}};
  for (const exit_row& e : exits) {
    for (uint8_t facing = 0; facing < 2; facing++) {
      CASE(e.label, facing);
      trace_case = e.label;
      PLW* p = special(1, 0, facing);
      play(p);
      EXPECT_EQ(p->wk.speed_x, facing ? 8 * one : -8 * one);
      EXPECT_EQ(p->wk.timer0, 60);
      p->lever_face[lever_pressed] = e.pressed;
      int32_t n = play_step(p, 1, 100);
      EXPECT_EQ(n, e.pressed ? 1 : 60);
      EXPECT_EQ(mv_step(p), e.step);
      EXPECT_TRUE(anim_is(p, 2, e.anim));
      int32_t against = facing ? -1 : 1;  // the sign against a run toward the facing side
      if (e.step == 2) EXPECT_EQ(p->wk.accel_x, against * 0x8000);
      if (e.step == 3) {
        EXPECT_EQ(p->attack_attribute, 1);
        EXPECT_EQ(p->wk.accel_x, against * 0x4000);
      }
      if (e.step == 4) {
        EXPECT_EQ(p->wk.speed_y, 0x78000);
        EXPECT_EQ(p->wk.speed_x, facing ? 4 * one : -4 * one);
        EXPECT_EQ(p->airborne, 1);
      }
      p->lever_face[lever_pressed] = 0;
      EXPECT_TRUE(back(p));
    }
  }
  // The jump attack: a hit in its landing frame still grabs (step 9).
  CASE("jump attack lands on a hit", 0);
  trace_case = "jump attack hit on landing";
  PLW* p = special(1, 0, 1);
  play(p);
  p->lever_face[lever_pressed] = 0x40;
  play(p);
  p->lever_face[lever_pressed] = 0;
  for (int32_t n = 0; n < 200 && mv_step(p) == 4; n++) {
    if (p->wk.speed_y < 0 && p->wk.y + p->wk.speed_y < 0) p->attack_result = 1;
    play(p);
  }
  EXPECT_EQ(mv_step(p), 9);
  EXPECT_EQ(p->airborne, 0);
  EXPECT_EQ(calls_of("land_pos_set"), 1);
  EXPECT_TRUE(anim_is(p, 2, 16));
  EXPECT_EQ(calls_of("ok_catch"), 1);
  // A guarded slide goes on to its end; a slide that hit grabs.
  const uint8_t results[] = {255, 1};
  for (uint8_t result : results) {
    CASE("slide", result);
    trace_case = "slide";
    p = special(1, 0, 1);
    play(p);
    p->lever_face[lever_pressed] = 0x20;
    play(p);
    p->lever_face[lever_pressed] = 0;
    p->attack_result = result;
    play(p);
    EXPECT_EQ(mv_step(p), result == 1 ? 5 : 3);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("catch_out(42)"), result == 1 ? 1 : 0);
    EXPECT_TRUE(result == 1 ? kick_sound_target == pl_opponent(p) : kick_sound_target == nullptr);
  }
  // The computer's run: by its word's low four bits and the distance.
  struct cpu_row {
    const char* label;
    uint16_t word;
    int16_t distance;
    uint8_t opponent_facing;
    uint8_t step;  // after one running frame
    uint16_t special_no;
  } cpus[] = {
      {"c 0 near", 0x0100, 47, 0, 2, 1},    {"c 0 far", 0x0100, 48, 0, 1, 1},
      {"c 2 near", 0x0102, 111, 0, 3, 1},   {"c 2 far", 0x0102, 112, 0, 1, 1},
      {"c 3 near", 0x0103, 95, 0, 4, 1},    {"c 4 turns", 0x0124, 60, 0, 0, 10},
      {"c 6 far", 0x0106, 64, 0, 1, 1},     {"c 4 behind", 0x0124, -5, 0, 0, 10},
      {"c 7 passed far", 0x0107, 128, 1, 2, 1}, {"c 7 passed near", 0x0107, 127, 1, 1, 1},
      {"c 7 not passed", 0x0107, 300, 0, 1, 1},
  };
  for (const cpu_row& r : cpus) {
    CASE(r.label, r.word);
    trace_case = r.label;
    p = special(1, 0, 1);
    p->cpu = 1;
    pl_opponent(p)->wk.facing = r.opponent_facing;
    play(p);
    p->cpu_operand = r.word;
    p->distance = r.distance;
    play(p);
    EXPECT_EQ(mv_step(p), r.step);
    EXPECT_EQ(p->special_no, r.special_no);
    if (r.special_no == 10) {
      EXPECT_EQ(pl_direction(p), 1);
      EXPECT_EQ(p->cpu_operand, r.word - 3);
      // The backward run starts braking the forward one.
      play(p);
      EXPECT_EQ(mv_step(p), 6);
      EXPECT_EQ(p->wk.accel_x, -0x8000);
      EXPECT_TRUE(anim_is(p, 2, 61));
    }
  }
  // The backward run and its turn back into the forward run, and its kick exits into jumps.
  CASE("backward run", 0);
  trace_case = "backward run";
  p = special(10, 0, 1);
  play(p);
  EXPECT_EQ(p->wk.speed_x, -8 * one);
  EXPECT_EQ(play_step(p, 1, 100), 60);
  EXPECT_EQ(mv_step(p), 2);
  EXPECT_TRUE(anim_is(p, 2, 60));
  EXPECT_EQ(p->wk.accel_x, 0x8000);
  struct kick_jump {
    uint16_t pressed;
    uint8_t kind;
  } jumps[] = {{0x20, 1}, {0x40, 255}};
  for (const kick_jump& j : jumps) {
    CASE("backward run kick", j.pressed);
    p = special(10, 0, 1);
    play(p);
    p->lever_face[lever_pressed] = j.pressed;
    play(p);
    p->lever_face[lever_pressed] = 0;
    for (int32_t n = 0; n < 100 && p->wk.rtn[1] == mode_special; n++) play(p);
    EXPECT_EQ(p->wk.rtn[1], 3);
    EXPECT_EQ(pl_direction(p), j.kind);
    EXPECT_EQ(p->airborne, 1);
  }
  // The computer's backward run takes its exit only once +28 is below 20.
  CASE("cpu backward run", 0);
  p = special(10, 0, 1);
  p->cpu = 1;
  play(p);
  p->cpu_operand = 2;
  EXPECT_EQ(play_step(p, 1, 100), 42);
  EXPECT_EQ(mv_step(p), 4);
  CASE(nullptr, 0);
}

// ---- Special 2: the air grab to the screen edge ----

PLW* airborne_special_2(uint8_t s, uint8_t facing) {
  PLW* p = special(2, s, facing);
  p->airborne = 1;
  p->wk.y_int = 60;
  p->wk.accel_y = -0x2000;
  return p;
}

void air_grab() {
  for (uint8_t s = 0; s < 3; s++) {
    for (uint8_t facing = 0; facing < 2; facing++) {
      CASE("reach", s * 10 + facing);
      trace_case = "air grab reach";
      PLW* p = airborne_special_2(s, facing);
      play(p);
      int16_t x = p->wk.x_int;
      for (int32_t n = 0; n < 10 && p->wk.x_int == x; n++) play(p);
      EXPECT_EQ(calls_named("jp_catch_ck0"), 0);  // the opponent stands: no test
      EXPECT_EQ(p->wk.x_int - x, (facing ? 1 : -1) * (4 + 4 * s));
      EXPECT_TRUE(back(p));
    }
  }
  // Only an airborne opponent is tested, with range 77 + strength.
  CASE("airborne opponent", 0);
  trace_case = "air grab";
  PLW* p = airborne_special_2(1, 1);
  pl_opponent(p)->airborne = 1;
  grab_answer = 1;
  set_camera_x(256 * one);
  play(p);
  for (int32_t n = 0; n < 10 && mv_step(p) == 1; n++) play(p);
  EXPECT_EQ(calls_of("jp_catch_ck0(78)"), 1);
  EXPECT_EQ(mv_step(p), 2);
  EXPECT_EQ(calls_of("ok_catch"), 1);
  // The flight's speed from the camera: (256 + 192 - 128) / 256 x 12, taken once.
  p->wk.x = 128 * one;
  for (int32_t n = 0; n < 10 && mv_step(p) == 2; n++) play(p);
  EXPECT_EQ(mv_step(p), 3);
  EXPECT_EQ(p->wk.speed_x, 0xF0000);
  EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(8)"), 1);
  EXPECT_EQ(calls_of("cm(84)"), 1);
  set_camera_x(-400 * one);
  for (int32_t n = 0; n < 5; n++) play(p);
  EXPECT_EQ(p->wk.speed_x, 0xF0000);
  EXPECT_EQ(mv_step(p), 3);
  // The wall behind does not stop the flight; the one ahead, touched by either fighter, does.
  p->edge_pushed = 1;
  play(p);
  EXPECT_EQ(mv_step(p), 3);
  pl_opponent(p)->edge_pushed = 2;
  play(p);
  EXPECT_EQ(mv_step(p), 4);
  EXPECT_EQ(calls_of("catch_dm_calc(72)"), 1);
  EXPECT_EQ(calls_of("ef_sp_wall_hit_set(-32,62,1)"), 1);
  EXPECT_EQ(calls_of("cm(52)"), 1);
  EXPECT_TRUE(kick_sound_target == pl_opponent(p));
  EXPECT_TRUE(back(p));
  EXPECT_EQ(calls_of("catch_dm_calc(78)"), 1);
  EXPECT_EQ(calls_of("catch_out(45)"), 1);
  EXPECT_EQ(p->wk.facing, 0);  // turned round at the end
  // Facing left the edge lies 192 left of the camera.
  CASE("edge speed facing left", 0);
  p = airborne_special_2(0, 0);
  set_camera_x(100 * one);
  p->wk.x = 0;
  EXPECT_EQ(pl24_edge_flight_speed(p), ((100 - 192) * one / 256) * 12);
  CASE(nullptr, 0);
}

// ---- Special 3: the wall moves ----

void wall_moves() {
  struct row {
    const char* label;
    uint8_t kick, strength, wall;
    uint8_t step;
    uint32_t anim;
    int32_t gauge;
  } rows[] = {
      {"light punch", 0, 0, 1, 1, 29, 0}, {"light kick", 1, 0, 2, 1, 29, 0},
      {"medium kick", 1, 1, 1, 4, 25, 1}, {"heavy punch", 0, 2, 2, 6, 27, 1},
  };
  for (const row& r : rows) {
    CASE(r.label, r.wall);
    trace_case = r.label;
    PLW* p = special(3, r.strength, 0);
    p->attack_kind = r.kick;
    p->edge_pushed = r.wall;
    play(p);
    EXPECT_EQ(p->wk.facing, r.wall == 1 ? 1 : 0);
    EXPECT_EQ(mv_step(p), r.step);
    EXPECT_TRUE(anim_is(p, 2, r.anim));
    EXPECT_EQ(calls_of("super_add(4)"), r.gauge);
    // The light punch jumps off on +177, the light kick drops.
    play(p);
    if (r.strength == 0) {
      EXPECT_EQ(p->wk.rtn[1], r.kick ? mode_special : 3);
      if (!r.kick) {
        EXPECT_EQ(mv_step(p), 1);
        EXPECT_EQ(pl_direction(p), 1);
        EXPECT_EQ(p->wk.speed_x, 0x78000);
        EXPECT_EQ(p->wk.speed_y, 0x38000);
        EXPECT_EQ(p->wk.accel_x, 0x800);
        EXPECT_EQ(p->wk.accel_y, -0x6000);
        EXPECT_TRUE(anim_is(p, 0, 19));
        continue;
      }
    }
    for (int32_t n = 0; n < 300 && p->wk.rtn[1] == mode_special; n++) play(p);
    EXPECT_EQ(p->wk.rtn[1], 0);
  }
  // Sliding down the wall it grabs a grounded opponent and goes on as special 1's air grab.
  for (uint8_t opponent_air = 0; opponent_air < 2; opponent_air++) {
    CASE("wall grab", opponent_air);
    trace_case = "wall grab";
    PLW* p = special(3, 1, 0);
    p->edge_pushed = 1;
    p->wk.y_int = 80;
    p->airborne = 1;
    pl_opponent(p)->airborne = opponent_air;
    grab_answer = 1;
    for (int32_t n = 0; n < 20 && mv_step(p) != 7 && p->special_no == 3; n++) play(p);
    for (int32_t n = 0; n < 20 && mv_step(p) == 7 && p->special_no == 3; n++) play(p);
    EXPECT_EQ(calls_of("jp_catch_ck0(47)"), opponent_air ? 0 : 1);
    EXPECT_EQ(p->special_no, opponent_air ? 3 : 1);
    if (opponent_air) continue;
    EXPECT_EQ(mv_step(p), 9);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(38)"), 1);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("catch_dm_calc(41)"), 1);
    EXPECT_EQ(calls_of("catch_out(83)"), 1);
  }
  CASE(nullptr, 0);
}

// ---- Specials 4, 8, 9 ----

void beats() {
  struct row {
    uint16_t number;
    int16_t vitality;
    uint8_t setting;
    int16_t left;
  } rows[] = {
      {4, 500, 0, 0}, {4, 600, 0, 0}, {4, 1000, 0, 400}, {4, 1000, 3, 1000}, {4, -40, 0, 0}, {9, 500, 0, 500},
  };
  for (const row& r : rows) {
    CASE("beats", r.number * 10000 + r.vitality);
    trace_case = "beats";
    PLW* p = special(r.number, 0, 1);
    p->vitality = r.vitality;
    p->attack_result = 1;
    sys_work()->recovery[0] = r.setting;
    play(p);
    EXPECT_EQ(p->vitality, r.left);
    EXPECT_EQ(p->attack_result, r.number == 4 ? 0 : 1);
    for (int32_t n = 0; n < 40 && mv_step(p) == 1; n++) play(p);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(p->wk.timer0, 0);
    EXPECT_TRUE(anim_is(p, 2, r.number == 4 ? 9 : 56));
    EXPECT_EQ(calls_of("pls24_set(1)"), 1);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("land_pos_set"), r.number == 4 ? 1 : 0);
    EXPECT_EQ(calls_of("pls24_set(1)"), 1);
  }
  CASE("taunt", 0);
  trace_case = "taunt";
  PLW* p = special(8, 0, 1);
  play(p);
  EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(17)"), 1);
  EXPECT_EQ(calls_of("provoke_gauge_up"), 1);
  EXPECT_EQ(play_step(p, 1, 200), 84);
  EXPECT_TRUE(anim_is(p, 2, 58));
  EXPECT_TRUE(back(p));
  CASE(nullptr, 0);
}

// ---- Supers 5 and 7 ----

void supers_5_7() {
  for (uint8_t s = 0; s < 3; s++) {
    CASE("super 5", s);
    trace_case = "super 5";
    PLW* p = special(5, s, 1, true);
    play(p);
    EXPECT_TRUE(anim_is(p, 2, 49 + s));
    for (int32_t n = 0; n < 40 && mv_step(p) < 3; n++) play(p);
    EXPECT_EQ(calls_of("pl_spcom_ef(32,80)"), 1);
    EXPECT_EQ(calls_of("super_time_set"), 1);
    EXPECT_EQ(p->super_freeze, 0);
    EXPECT_EQ(p->wk.speed_x, 16 * one);
    for (int32_t n = 0; n < 40 && mv_step(p) == 3; n++) play(p);
    EXPECT_EQ(p->wk.speed_y, 4 * one + 2 * one * s);
    EXPECT_EQ(p->airborne, 1);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("land_pos_set"), 1);
  }
  // Super 7: 60 frames of running unless a kick comes; the kick runs on 24 frames.
  for (uint8_t kick = 0; kick < 2; kick++) {
    CASE("super 7", kick);
    trace_case = "super 7";
    PLW* p = special(7, 2, 0, true);
    for (int32_t n = 0; n < 40 && mv_step(p) < 4; n++) play(p);
    EXPECT_EQ(calls_of("pl_spcom_ef(10,53)"), 1);
    EXPECT_EQ(p->wk.timer0, 60);
    EXPECT_EQ(p->wk.speed_x, -6 * one);
    if (kick) {
      play(p);
      p->lever_face[lever_pressed] = 0x20;
      play(p);
      p->lever_face[lever_pressed] = 0;
      EXPECT_EQ(mv_step(p), 5);
      EXPECT_TRUE(anim_is(p, 2, 45));
      EXPECT_EQ(p->wk.speed_x, -8 * one);
      EXPECT_EQ(p->wk.timer0, 24);
    } else {
      EXPECT_EQ(play_step(p, 4, 100), 60);
      EXPECT_EQ(mv_step(p), 6);
      EXPECT_TRUE(anim_is(p, 2, 65));
      EXPECT_EQ(p->wk.accel_x, 0x4000);
    }
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
  }
  CASE(nullptr, 0);
}

// ---- Super 6: wall to wall ----

// Plays super 6 from its reach to the end, touching the wall each leap flies to.
void carry(PLW* p) {
  for (int32_t n = 0; n < 600 && p->wk.rtn[1] == mode_super; n++) {
    int32_t step = mv_step(p);
    if (step == 5 || step == 7) {
      uint8_t wall = pl_direction(p);
      p->edge_pushed = (n % 2 == 0) ? wall : 0;
      pl_opponent(p)->edge_pushed = (n % 2 == 0) ? 0 : wall;
    } else {
      p->edge_pushed = pl_opponent(p)->edge_pushed = 0;
    }
    play(p);
  }
}

void super_6() {
  struct row {
    uint8_t level, air;
  } rows[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}};
  for (const row& r : rows) {
    CASE("super 6", r.level * 10 + r.air);
    trace_case = "super 6";
    PLW* p = special(6, r.level, 1, true);
    if (r.air) {
      p->airborne = 1;
      p->wk.y_int = 40;
      pl_opponent(p)->airborne = 1;
    }
    grab_answer = 1;
    set_camera_x(0);
    play(p);
    EXPECT_TRUE(anim_is(p, 2, r.air ? 38 : 3));
    EXPECT_EQ(p->wk.count143, r.air);
    for (int32_t n = 0; n < 40 && mv_step(p) < 4; n++) play(p);
    EXPECT_EQ(mv_step(p), 4);
    char reach[40];
    snprintf(reach, sizeof reach, r.air ? "jp_catch_ck0(%d)" : "catch_check(%d)", (r.air ? 48 : 74) + r.level);
    EXPECT_EQ(calls_of(reach), 1);
    EXPECT_EQ(calls_of("ok_catch"), 1);
    carry(p);
    EXPECT_EQ(p->wk.rtn[1], 0);
    int32_t trips = r.level == 2 ? 2 : 1;
    EXPECT_EQ(calls_named("ef_sp_wall_hit_set"), 2 * trips);
    char hit[40];
    snprintf(hit, sizeof hit, "catch_dm_calc(%d)", 80 + r.level);
    EXPECT_EQ(calls_of(hit), 2 * trips);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(35)"), r.level == 2 ? 1 : 0);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(36)"), r.level == 2 ? 1 : 0);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(34)"), 1);
    EXPECT_EQ(calls_of(r.level == 2 ? "VorqSnd_pl_vo_Req(39)" : "VorqSnd_pl_vo_Req(37)"), 1);
    EXPECT_EQ(calls_of("pls24_set(0)"), r.level == 0 ? 0 : 1);
    char out[40];
    snprintf(out, sizeof out, "catch_out(%d)", (r.air ? 48 : 74) + r.level);
    EXPECT_EQ(calls_of(out), 1);
    // Each back-wall spark faces the wall behind.
    EXPECT_EQ(calls_of("ef_sp_wall_hit_set(-32,62,0)"), trips);
  }
  // The kind-0 effect comes on the way down at y 95, not above it.
  CASE("drop effect height", 0);
  PLW* p = special(6, 1, 1, true);
  p->wk.rtn[2] = 9;
  p->wk.timer0 = 5;
  p->wk.kind[1] = 1;
  p->wk.y_int = 97;
  p->wk.speed_y = -one;
  p->wk.accel_y = 0;
  play(p);
  EXPECT_EQ(calls_of("pls24_set(0)"), 0);
  play(p);
  EXPECT_EQ(calls_of("pls24_set(0)"), 1);
  // A reach that misses ends with the animation on the ground and with the landing in the air.
  for (uint8_t air = 0; air < 2; air++) {
    CASE("miss", air);
    trace_case = "super 6 miss";
    p = special(6, 0, 1, true);
    if (air) {
      p->airborne = 1;
      p->wk.y_int = 40;
    }
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("land_pos_set"), air);
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
  }
  CASE(nullptr, 0);
}

// ---- The sweep: every chain from step 0 ends without a hole ----

bool super_of(uint16_t n) { return n >= 5 && n <= 7; }

void sweep() {
  const sweep_chain chains[] = {
      {"0x24 intro", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"0x24 intro vs 0x17", routine_intro, mode_intro, 0, 0, 0, 0x17},
      {"0x24 intro vs 0x28", routine_intro, mode_intro, 0, 0, 0, 0x28},
      {"0x24 standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x24 standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x24 crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x24 crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x24 heavy-punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x24 held throw", routine_throw, mode_throw, 0, 1, 0, 0},
  };
  constexpr int32_t count = sizeof chains / sizeof chains[0];
  // The specials on their own below: some start in the air or at a wall.
  const sweep_fighter fighter = {0x24, pl24_atck, pl24_special, pl24_nage, pl24_appear, 0, super_of, set_up_24};
  EXPECT_EQ(sweep_character(fighter, chains, count), 12 * count);
  int32_t played = 0;
  for (uint16_t m = 0; m <= 10; m++) {
    for (uint8_t s = 0; s < 3; s++) {
      for (uint8_t facing = 0; facing < 2; facing++) {
        for (uint8_t kind = 0; kind < 2; kind++) {
          for (uint8_t cpu = 0; cpu < 2; cpu++) {
            CASE("special", m * 1000 + s * 100 + facing * 10 + kind * 2 + cpu);
            trace_case = "special sweep";
            PLW* p = special(m, s, facing, super_of(m));
            p->attack_kind = kind;
            p->cpu = cpu;
            p->cpu_operand = static_cast<uint16_t>(kind * 3 + s);
            p->distance = 50;
            if (m == 2 || (m == 6 && kind)) {
              p->airborne = 1;
              p->wk.y_int = 50;
              p->wk.accel_y = -0x4000;
            }
            if (m == 3) p->edge_pushed = static_cast<uint8_t>(1 + facing);
            const char* hole = nullptr;
            int32_t n = play_until_back(p, pl24_special, routine_play, p->wk.rtn[1], 900, &hole);
            EXPECT_TRUE(n > 0);
            EXPECT_TRUE(hole == nullptr);
            if (hole) port_test::write(hole);
            // A special hands back to neutral, or (the backward run's kicks, the wall jump) to a jump.
            EXPECT_TRUE(p->wk.rtn[0] == 0 && (p->wk.rtn[1] == 0 || p->wk.rtn[1] == 3));
            played++;
          }
        }
      }
    }
  }
  EXPECT_EQ(played, 11 * 24);
  CASE(nullptr, 0);
}

}  // namespace

SCENARIO(character_moves_24) {
  if (port_test::scenario_usage("usage: character_moves_24 FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (!load_image(port_test::scenario_argv[0])) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  normals();
  chain();
  throws();
  wins();
  intros();
  runs();
  air_grab();
  wall_moves();
  beats();
  supers_5_7();
  super_6();
  sweep();
  unbind_24();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x24");
}
