// Characters 0x28 and 0x29 played frame by frame on the synthetic character "moves2829"
// (tests/module/player/characters/moves2829.json): the generic animation of moves2526 (2-call
// frames with the markers 1, 0, 2, 0, 3, 0, 0x80, 4, 0x81, 5, 6, 7, the frame values 2, 1, 1 on
// its frames 4, 6 and 10, then a hold frame) everywhere but three poses at the end of group 3,
// past the normals: 3/37 with the markers 1, 2, 3 and 8 (0x29's heavy slide, which only a marker
// 8 ends), 3/38 with two markers 1 and then 2, 3, 4 (0x29's stance super at levels 0 and 1,
// which fires on its second marker 1, and its two rushes, which take off on it), and 3/39, a
// 200-call frame and then a marker 1 (0x29's rival intro, which waits for both its timer and that
// marker). Shells and attached objects are recorders (the shell pool is the test's count of free
// records); the tables of game data are the test's own.
// Usage: character_moves_2829 FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/grapple.h"
#include "game/chars/pl28.h"
#include "game/chars/pl29.h"
#include "game/player/counter_calls.h"
#include "game/player/round_end.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4, routine_intro = 7;
constexpr uint8_t mode_normal = 5, mode_special = 7, mode_super = 8, mode_throw = 3, mode_win = 2, mode_intro = 1;
constexpr int32_t one = 0x10000;

// ---- Recorders of the units' own callees ----

int32_t shells_free;               // records the shell creator may still take; -1 any number
uint32_t shell_record = 0x400000;  // the address a made shell is given
int32_t catch_answer;              // catch_check's answer
int32_t key_press;                 // the two-punch check's answer
int32_t speech_frames;             // pl_speech's answer
int32_t hosei0_calls;

uint32_t make_shell(PLW* p) {
  if (shells_free == 0) {
    p->registered_work = 0;
    return 0;
  }
  if (shells_free > 0) shells_free--;
  p->live_shells++;
  p->registered_work = shell_record;
  return shell_record;
}
uint32_t rec_pshl28(PLW* p, int32_t kind, int32_t part) {
  int32_t a[2] = {kind, part};
  note("pshl28_set", 2, a);
  return make_shell(p);
}
uint32_t rec_pls28(PLW*, int32_t kind) {
  note("pls28_set", 1, &kind);
  return 0;
}
void rec_pshl29(PLW* p, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pshl29_set", 2, a);
  make_shell(p);
}
uint32_t rec_pls29(PLW*, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pls29_set", 2, a);
  return 0;
}
int32_t rec_key_ck(PLW*) { return key_press; }
int32_t rec_hold_ck(PLW*) {
  note("pl29_sp6_key_ck");
  return 0;
}
int32_t rec_catch_check(PLW*, int32_t range) {
  note("catch_check", 1, &range);
  return catch_answer;
}
PLW* rec_ok_catch(PLW* p) {
  note("ok_catch");
  return pl_opponent(p);
}
void rec_catch_sd(PLW*, int32_t) { note("pl_catch_sd"); }
void rec_hosei0(PLW*) { hosei0_calls++; }
void rec_pgcancel(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_pgcancel_set", 2, a);
}
void rec_score_wait_set(PLW*) { note("score_wait_set"); }
int32_t rec_zanzo(PLW*, int32_t kind) {
  note("ef_zanzo_set", 1, &kind);
  return 0;
}
void rec_common(PLW*, int32_t id) { note("VorqSnd_cm_vo_Req", 1, &id); }
int32_t rec_speech_frames(PLW*, int32_t line) {
  note("pl_speech", 1, &line);
  return speech_frames;
}

PLW* set_up_2829(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(pl28_call::pshl28_set, rec_pshl28);
  bind(pl28_call::pls28_set, rec_pls28);
  bind(pl29_call::pshl29_set, rec_pshl29);
  bind(pl29_call::pls29_set, rec_pls29);
  bind(pl29_call::pl29_sp4_key_ck, rec_key_ck);
  bind(pl29_call::pl29_sp6_key_ck, rec_hold_ck);
  bind(throw_call::catch_check, rec_catch_check);
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(throw_call::pl_catch_sd, rec_catch_sd);
  bind(throw_call::catch_hosei0, rec_hosei0);
  bind(counter_call::calls.ef_pgcancel_set, rec_pgcancel);
  bind(round_end_call::score_wait_set, rec_score_wait_set);
  bind(play_call::ef_zanzo_set, rec_zanzo);
  bind(grab_call::VorqSnd_cm_vo_Req, rec_common);
  bind(move_call::pl_speech, rec_speech_frames);
  shells_free = -1;
  catch_answer = 0;
  key_press = 0;
  speech_frames = 0;
  hosei0_calls = 0;
  sys_work()->intro_hold = 0;
  sys_work()->slow_cycles = 0;
  sys_work()->ko_hold = 0;
  return p;
}

void unbind_2829() {
  using port_test::unbind;
  unbind(pl28_call::pshl28_set);
  unbind(pl28_call::pls28_set);
  unbind(pl29_call::pshl29_set);
  unbind(pl29_call::pls29_set);
  unbind(pl29_call::pl29_sp4_key_ck);
  unbind(pl29_call::pl29_sp6_key_ck);
  unbind(throw_call::catch_check);
  unbind(throw_call::ok_catch);
  unbind(throw_call::pl_catch_sd);
  unbind(throw_call::catch_hosei0);
  unbind(counter_call::calls.ef_pgcancel_set);
  unbind(round_end_call::score_wait_set);
  unbind(play_call::ef_zanzo_set);
  unbind(grab_call::VorqSnd_cm_vo_Req);
  unbind_recorders();
}

constexpr fighter_dispatch f28 = {pl28_atck, pl28_special, pl28_nage, pl28_appear, pl28_win};
constexpr fighter_dispatch f29 = {pl29_atck, pl29_special, pl29_nage, pl29_appear, pl29_win};

const fighter_dispatch& fighter_of(const PLW* p) { return p->wk.char_id == 0x28 ? f28 : f29; }
const char* play(PLW* p) { return frame(p, dispatcher_of(fighter_of(p), p)); }
bool to_step(PLW* p, int32_t step) { return play_to_step(fighter_of(p), p, step); }
bool back(PLW* p) { return play_to_hand_back(fighter_of(p), p); }

bool is_super28(uint16_t m) { return m == 4 || m == 5; }
bool is_super29(uint16_t m) { return m >= 6 && m <= 9; }

PLW* move(uint8_t c, uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up_2829(c, facing);
  p->special_no = number;
  p->strength = strength;
  bool super = c == 0x28 ? is_super28(number) : is_super29(number);
  start(p, routine_play, super ? mode_super : mode_special);
  return p;
}

// The current frame held for a few more calls with the given marker, value and flags, so that
// the next step sees exactly these.
void hold_frame(PLW* p, uint8_t marker, uint8_t value = 0, uint8_t flags = 0) {
  p->wk.frame_timer = 8;
  p->wk.frame_b3 = marker;
  p->wk.frame_b2 = value;
  p->wk.frame_flags = flags;
}

// The chain's calls of `name` with any arguments.
int32_t calls_named(const char* name) {
  char text[40];
  snprintf(text, sizeof text, "%s(", name);
  int32_t n = 0;
  for (const char* at = strstr(chain_calls, text); at != nullptr; at = strstr(at + 1, text)) {
    if (at == chain_calls || at[-1] == ';') n++;
  }
  return n;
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

// A random state whose next draws pass `want`.
void draws(bool (*want)(uint32_t first, uint32_t second)) {
  for (uint32_t a = 1; a < 256; a++) {
    for (uint32_t b = 1; b < 256; b++) {
      Krnd0 = static_cast<uint8_t>(a);
      Krnd1 = static_cast<uint8_t>(b);
      uint32_t r0 = Rnd(), r1 = Rnd();
      if (!want(r0, r1)) continue;
      Krnd0 = static_cast<uint8_t>(a);
      Krnd1 = static_cast<uint8_t>(b);
      return;
    }
  }
  EXPECT_TRUE(false);
}

const int32_t punch_speeds[8] = {0x1000, 0x21000, 0x32000, 0x43000, 0x54000, 0x65000, 0x76000, 0x87000};
const int32_t kick_speeds[8] = {0x2000, 0x12000, 0x23000, 0x34000, 0x45000, 0x56000, 0x67000, 0x78000};

void set_tables() {
  for (int32_t i = 0; i < 8; i++) {
    pl28_p02_tbl__168[i] = punch_speeds[i];
    pl28_k02_tbl__202[i] = kick_speeds[i];
  }
  for (int32_t s = 0; s < 3; s++) {
    pl29sp3_runtime_tbl0__674[s] = static_cast<int16_t>(30 + 6 * s);
    pl29sp3_runtime_tbl1__675[s] = static_cast<int16_t>(4 + 2 * s);
    hit_range__685[s] = static_cast<uint16_t>(60 + 10 * s);
    pl29_sp6_hit_tbl__984[s] = static_cast<uint8_t>(1 + s);
    pl29_sp6_time_tbl__983[s] = static_cast<uint8_t>(20 + 4 * s);
  }
  // The sequence: three words and the 0 word that ends it; the poses 69 + i.
  const int16_t words[4] = {0x100, 0x200, 0x400, 0};
  for (int32_t i = 0; i < 16; i++) kelbu_sw_tbl[i] = i < 4 ? words[i] : 0;
  for (int32_t i = 0; i < 8; i++) kelbu_char_tbl[i] = static_cast<uint8_t>(69 + i);
}

bool load_image(const char* fixtures) {
  if (player_test::load_character(fixtures, "moves2829.bin", image, sizeof image) == 0) return false;
  alias(2, 27, 3, 37);  // 0x29's heavy slide
  alias(2, 47, 3, 38);  // 0x29's stance super, levels 0 and 1
  alias(2, 48, 3, 38);
  alias(2, 56, 3, 38);  // 0x29's flying rush, whose take-off waits for a marker 1 after the flash
  alias(2, 57, 3, 38);
  alias(2, 58, 3, 38);
  alias(2, 65, 3, 38);  // and its rush super's
  alias(0, 81, 3, 39);  // 0x29's rival intro against 0x16
  set_tables();
  return true;
}

// ---- 0x28's normals: near and far by distance; the far heavy ones, the forward medium kick
// and the heavy crouching punch go on to the moving step ----

void normals_28() {
  struct row {
    uint8_t kick, crouch, strength, forward;
    int16_t distance;
    int32_t number;
    uint8_t step;
  } rows[] = {
      {0, 0, 0, 0, 31, 0, 1},  {0, 0, 0, 0, 32, 1, 1},  {0, 0, 1, 0, 43, 2, 1},  {0, 0, 1, 0, 44, 3, 1},
      {0, 0, 2, 0, 57, 4, 1},  {0, 0, 2, 0, 58, 5, 2},  {1, 0, 0, 0, 47, 6, 1},  {1, 0, 0, 0, 48, 7, 1},
      {1, 0, 1, 0, 49, 8, 1},  {1, 0, 1, 0, 50, 9, 1},  {1, 0, 1, 1, 0, 30, 2},  {1, 0, 2, 0, 53, 10, 1},
      {1, 0, 2, 0, 54, 11, 2}, {1, 0, 2, 1, 54, 11, 2}, {0, 1, 0, 0, 0, 12, 1},  {0, 1, 2, 0, 0, 14, 2},
      {1, 1, 1, 0, 0, 16, 1},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("0x28 normal", i++);
    trace_case = "0x28 normal";
    PLW* p = set_up_2829(0x28, 1);
    p->attack_kind = r.kick;
    p->attack_stance = r.crouch;
    p->strength = r.strength;
    p->distance = r.distance;
    p->input_copy = r.forward ? pl_lever_forward : 0;
    p->wk.accel_x = 0x1234;
    start(p, routine_play, mode_normal);
    play(p);
    EXPECT_EQ(count_calls("pl_atck_nml", r.number), 1);
    EXPECT_EQ(mv_step(p), r.step);
    if (r.number == 30) EXPECT_EQ(p->attack_attribute, 1);
    if (r.number == 5 || r.number == 11) EXPECT_EQ(p->wk.accel_x, 0);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of(r.crouch && r.step == 2 ? "pl_to_sit" : "pl_to_normal"), r.step == 2 ? 1 : 0);
  }
  CASE(nullptr, 0);

  // The moving punch and kick take their x speed from the table by the frame value every frame
  // (entry 0 where there is none), toward the facing; the values 2, 1, 1 of the animation and
  // the 0 of the other frames are the only speeds seen.
  struct moving {
    uint8_t kick, facing;
    const int32_t* speeds;
  } movings[] = {{0, 1, punch_speeds}, {1, 1, kick_speeds}, {0, 0, punch_speeds}};
  for (const moving& m : movings) {
    CASE("0x28 moving step", m.kick * 10 + m.facing);
    trace_case = "0x28 moving step";
    PLW* p = set_up_2829(0x28, m.facing);
    p->attack_kind = m.kick;
    p->strength = 2;
    p->distance = 80;
    start(p, routine_play, mode_normal);
    play(p);
    int32_t seen[3] = {0, 0, 0};
    for (int32_t n = 0; n < 60 && p->wk.rtn[1] == mode_normal; n++) {
      play(p);
      int32_t v = m.facing ? p->wk.speed_x : -p->wk.speed_x;
      int32_t k = v == m.speeds[0] ? 0 : v == m.speeds[1] ? 1 : v == m.speeds[2] ? 2 : -1;
      if (k >= 0) seen[k]++;
      EXPECT_EQ(p->wk.frame_b2, 0);
    }
    EXPECT_EQ(p->wk.rtn[1], 0);
    EXPECT_TRUE(seen[0] > 0 && seen[1] > 0 && seen[2] > 0);
  }
  CASE(nullptr, 0);

  // The heavy crouching punch moves 16 on each of its three valued frames only.
  PLW* p = set_up_2829(0x28, 0);
  trace_case = "0x28 crouching lunge";
  p->attack_stance = 1;
  p->strength = 2;
  start(p, routine_play, mode_normal);
  int16_t x0 = p->wk.x_int;
  play(p);
  EXPECT_TRUE(back(p));
  EXPECT_EQ(p->wk.x_int - x0, -48);
  EXPECT_EQ(calls_of("pl_to_sit"), 1);
}

// ---- 0x29's kicks and crouching punches ----

void normals_29() {
  struct row {
    uint8_t kick, crouch, strength, forward;
    int16_t distance;
    int32_t number;
    uint8_t step;
  } rows[] = {
      {1, 0, 0, 0, 47, 6, 1}, {1, 0, 0, 0, 48, 7, 1},  {1, 0, 1, 0, 47, 8, 1},  {1, 0, 1, 0, 48, 9, 1},
      {1, 0, 1, 1, 0, 30, 2}, {1, 0, 2, 0, 51, 10, 1}, {1, 0, 2, 0, 52, 11, 1}, {0, 1, 0, 0, 0, 12, 1},
      {0, 1, 1, 0, 0, 13, 1}, {0, 1, 2, 0, 0, 14, 2},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("0x29 normal", i++);
    trace_case = "0x29 normal";
    PLW* p = set_up_2829(0x29, 1);
    p->attack_kind = r.kick;
    p->attack_stance = r.crouch;
    p->strength = r.strength;
    p->distance = r.distance;
    p->input_copy = r.forward ? pl_lever_forward : 0;
    start(p, routine_play, mode_normal);
    play(p);
    EXPECT_EQ(count_calls("pl_atck_nml", r.number), 1);
    EXPECT_EQ(mv_step(p), r.step);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // The lunge never slides back: a speed that crossed zero is cleared on the next marker-1
  // frame, and nothing moves on the frames between.
  PLW* p = set_up_2829(0x29, 1);
  trace_case = "0x29 lunge";
  p->attack_stance = 1;
  p->strength = 2;
  start(p, routine_play, mode_normal);
  play(p);
  EXPECT_EQ(p->wk.speed_x, 12 * one);
  EXPECT_EQ(p->wk.accel_x, -0x3C000);
  p->wk.speed_x = -0x8000;
  hold_frame(p, 0);
  int16_t x0 = p->wk.x_int;
  play(p);
  EXPECT_EQ(p->wk.speed_x, -0x8000);
  EXPECT_EQ(p->wk.x_int, x0);
  hold_frame(p, 1);
  play(p);
  EXPECT_EQ(p->wk.speed_x, 0);
  EXPECT_EQ(p->wk.accel_x, 0);
  EXPECT_EQ(p->wk.x_int, x0);
}

// ---- Throws: the heavy punch's turns the thrower about and back ----

void throws() {
  struct row {
    uint8_t c, kind, flipped;
    const char* out;
    const char* effect;
  } rows[] = {
      {0x28, 0, 1, "catch_out(32)", "ef_sp_gr_hit_set(0,0)"}, {0x28, 1, 0, "catch_out(33)", "ef_phit_set(-56,96)"},
      {0x29, 0, 1, "catch_out(73)", "ef_sp_gr_hit_set(64,0)"}, {0x29, 1, 0, "catch_out(74)", "ef_phit_set(-36,76)"},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("throw", i++);
    trace_case = "throw";
    PLW* p = set_up_2829(r.c, 1);
    p->throw_kind = r.kind;
    start(p, routine_throw, mode_throw);
    play(p);
    EXPECT_EQ(p->wk.facing, r.flipped ? 0 : 1);
    EXPECT_EQ(p->anim_no, r.kind == 0 ? 1u : 2u);
    if (r.c == 0x29) {
      // The hit on marker 2, the release on marker 1.
      hold_frame(p, 2);
      play(p);
      EXPECT_EQ(count_calls("catch_dm_calc", r.kind == 0 ? 75 : 76), 1);
      EXPECT_EQ(calls_of("cam_shake_set(0)"), r.kind == 0 ? 1 : 0);
      EXPECT_EQ(mv_step(p), 1);
      hold_frame(p, 1);
    }
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(calls_of(r.out), 1);
    EXPECT_EQ(calls_of(r.effect), 1);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_TRUE(hosei0_calls > 2);
  }
  CASE(nullptr, 0);
}

// ---- Intros ----

void intros() {
  struct row {
    uint8_t c, opponent;
    bool won_last, plays;
    uint32_t anim;
    int32_t line;
  } rows[] = {
      {0x28, 0x03, true, false, 0, -1}, {0x28, 0x24, true, true, 36, 3}, {0x28, 0x24, false, true, 36, 3},
      {0x29, 0x03, true, false, 0, -1}, {0x29, 0x12, true, true, 36, 1}, {0x29, 0x03, false, true, 36, 0},
      {0x29, 0x16, false, true, 81, 3},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("intro", i++);
    trace_case = "intro";
    PLW* p = set_up_2829(r.c, 1);
    pl_opponent(p)->wk.char_id = r.opponent;
    sys_work()->winner = r.won_last ? static_cast<int8_t>(p->side_no) : -1;
    sys_work()->intro_hold = 1;
    speech_frames = 12;
    start(p, routine_intro, mode_intro);
    play(p);
    EXPECT_EQ(calls_of("pl_to_normal"), r.plays ? 0 : 1);
    if (!r.plays) continue;
    EXPECT_EQ(p->anim_no, r.anim);
    EXPECT_EQ(calls_of("pls28_set(0)"), r.c == 0x28 ? 1 : 0);
    for (int32_t n = 0; n < 5; n++) play(p);
    EXPECT_EQ(mv_step(p), 1);  // held while SYSTEM_WORK +322 is set
    sys_work()->intro_hold = 0;
    p->intro_state = 1;
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->intro_state, 0);
    EXPECT_EQ(count_calls("pl_speech", r.line), 1);
    if (r.opponent == 0x16) EXPECT_EQ(count_calls("VorqSnd_pl_vo_Req", 9), 1);
  }
  CASE(nullptr, 0);
  // 0x29's pose speaks line 2 on its marker 1 against 0x12, and plays voice 48 against others.
  const uint8_t opponents[] = {0x12, 0x03};
  for (uint8_t opponent : opponents) {
    CASE("0x29 intro marker", opponent);
    PLW* p = set_up_2829(0x29, 1);
    trace_case = "0x29 intro marker";
    pl_opponent(p)->wk.char_id = opponent;
    start(p, routine_intro, mode_intro);
    play(p);
    play(p);
    EXPECT_EQ(mv_step(p), 2);
    hold_frame(p, 1);
    play(p);
    EXPECT_EQ(count_calls("pl_speech", 2), opponent == 0x12 ? 1 : 0);
    EXPECT_EQ(count_calls("VorqSnd_pl_vo_Req", 48), opponent == 0x12 ? 0 : 1);
    EXPECT_EQ(p->wk.frame_b3, 0);
  }
  CASE(nullptr, 0);
}

// ---- Win poses ----

void wins_28() {
  // Pose 2 brings out the object and lasts as long as line 7 or 8 (by the draw's low bit);
  // the others end at the first frame of step 4.
  struct row {
    uint8_t pose, odd;
    int32_t hold;
  } rows[] = {{2, 1, 30}, {2, 0, 30}, {4, 0, 1}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("0x28 win", i++);
    trace_case = "0x28 win";
    PLW* p = set_up_2829(0x28, 0);
    p->win_random = r.pose;
    p->opponent_side = 1;
    speech_frames = 30;
    start(p, routine_win, mode_win);
    play(p);
    EXPECT_EQ(p->wk.facing, 1);
    play(p);
    play(p);
    EXPECT_EQ(p->anim_no, 44u + r.pose);
    EXPECT_EQ(calls_of("pls28_set(1)"), r.pose == 2 ? 1 : 0);
    if (r.pose == 2) {
      draws([](uint32_t, uint32_t) { return true; });
      uint32_t k0 = Krnd0, k1 = Krnd1;
      uint32_t odd = Rnd() & 1;
      Krnd0 = static_cast<uint8_t>(k0);
      Krnd1 = static_cast<uint8_t>(k1);
      hold_frame(p, 1);
      play(p);
      EXPECT_EQ(count_calls("pl_speech", odd ? 8 : 7), 1);
    } else {
      play(p);
    }
    EXPECT_EQ(mv_step(p), 4);
    int32_t n = 0;
    while (calls_of("score_wait_wait") == 0 && n < 400) {
      play(p);
      n++;
    }
    EXPECT_EQ(n, r.hold);
  }
  CASE(nullptr, 0);
}

void wins_29() {
  struct row {
    uint8_t round, final_round, finisher, type;
    uint32_t anim;
  } rows[] = {
      {0, 0, 7, 0, 44}, {1, 0, 0, 1, 45}, {0, 1, 6, 3, 47}, {1, 1, 8, 3, 47},
      {2, 0, 9, 3, 47}, {1, 0, 7, 2, 46}, {1, 0, 5, 1, 45},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("0x29 win type", i++);
    trace_case = "0x29 win type";
    PLW* p = set_up_2829(0x29, 1);
    sys_work()->round_no = r.round;
    sys_work()->final_round = r.final_round;
    pl29_win_phase::set(p, 1);
    pl29_finisher::set(p, r.finisher);
    start(p, routine_win, mode_win);
    play(p);
    play(p);
    play(p);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->wk.kind[0], r.type);
    EXPECT_EQ(p->anim_no, r.anim);
    EXPECT_EQ(pl29_win_phase::get(p), 0);
    EXPECT_EQ(pl29_finisher::get(p), 0);
  }
  sys_work()->round_no = 0;
  sys_work()->final_round = 0;
  CASE(nullptr, 0);

  // Type 0: three marker-1 frames, then pose 0/83 until +30's 60 frames are out.
  PLW* p = set_up_2829(0x29, 1);
  trace_case = "0x29 win type 0";
  start(p, routine_win, mode_win);
  mv_goto(p, 2);
  play(p);
  for (int32_t n = 0; n < 3; n++) {
    EXPECT_EQ(p->anim_no, 44u);
    hold_frame(p, 1);
    play(p);
  }
  EXPECT_EQ(p->anim_no, 83u);
  int32_t n = 3;
  while (calls_of("score_wait_wait") == 0 && n < 200) {
    play(p);
    n++;
  }
  EXPECT_EQ(n, 60);

  // Type 1: 42 frames after its marker 1.
  p = set_up_2829(0x29, 1);
  trace_case = "0x29 win type 1";
  sys_work()->round_no = 1;
  start(p, routine_win, mode_win);
  mv_goto(p, 2);
  play(p);
  hold_frame(p, 1);
  play(p);
  EXPECT_EQ(p->wk.timer1, 42);
  n = 0;
  while (calls_of("score_wait_wait") == 0 && n < 200) {
    play(p);
    n++;
  }
  EXPECT_EQ(n, 43);

  // Type 2: its object on marker 1, then 180 frames, or none once +970 is set from outside.
  for (int32_t early = 0; early < 2; early++) {
    CASE("0x29 win type 2", early);
    p = set_up_2829(0x29, 1);
    trace_case = "0x29 win type 2";
    sys_work()->round_no = 1;
    pl29_finisher::set(p, 7);
    start(p, routine_win, mode_win);
    mv_goto(p, 2);
    play(p);
    EXPECT_EQ(p->wk.kind[0], 2);
    hold_frame(p, 1);
    play(p);
    EXPECT_EQ(calls_of("pls29_set(2,0)"), 1);
    EXPECT_EQ(p->wk.timer0, 180);
    n = 0;
    while (calls_of("score_wait_set") == 0 && n < 400) {
      if (early && n == 5) pl29_win_end::set(p, 1);
      play(p);
      n++;
    }
    EXPECT_EQ(n, early ? 6 : 180);
  }
  CASE(nullptr, 0);

  // Type 3: object 3/0 on marker 1, 48 frames, pose 0/84, its marker 1, 144 frames and the end.
  p = set_up_2829(0x29, 1);
  trace_case = "0x29 win type 3";
  sys_work()->round_no = 1;
  pl29_finisher::set(p, 9);
  start(p, routine_win, mode_win);
  mv_goto(p, 2);
  play(p);
  hold_frame(p, 1);
  play(p);
  EXPECT_EQ(calls_of("pls29_set(3,0)"), 1);
  for (n = 0; n < 48 && p->anim_no != 84; n++) play(p);
  EXPECT_EQ(n, 48);
  EXPECT_EQ(pl29_win_phase::get(p), 2);
  n = 0;
  while (calls_of("score_wait_set") == 0 && n < 400) {
    play(p);
    n++;
  }
  EXPECT_EQ(pl29_win_phase::get(p), 3);
  EXPECT_TRUE(n >= 144 && n < 160);
  sys_work()->round_no = 0;
}

// ---- 0x28's volleys ----

void volleys_28() {
  // The ground and rising volleys: parts 0-2 of their kind in one frame, and the super's six.
  struct row {
    uint16_t number;
    int32_t kind, parts;
  } rows[] = {{0, 0, 3}, {1, 1, 3}, {4, 3, 6}};
  for (const row& r : rows) {
    CASE("volley", r.number);
    PLW* p = move(0x28, r.number, 1, 1, "0x28 volley");
    for (int32_t n = 0; n < 60 && calls_named("pshl28_set") == 0; n++) {
      play(p);
      int32_t made = 0;
      for (int32_t f = 0; f < frame_call_count; f++) made += strncmp(frame_calls[f].text, "pshl28_set(", 11) == 0;
      if (made) EXPECT_EQ(made, r.parts);
    }
    for (int32_t part = 0; part < r.parts; part++) EXPECT_EQ(count_calls2("pshl28_set", r.kind, part), 1);
    EXPECT_EQ(p->live_shells, r.parts);
    EXPECT_EQ(calls_of("super_add(4)"), r.number == 4 ? 0 : 1);
    EXPECT_EQ(calls_of("combo_calc"), r.number == 4 ? 1 : 0);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // Two free records: two shells, +470 up by two, and the failed third leaves +940 = 0.
  PLW* p = move(0x28, 0, 0, 1, "0x28 short pool");
  shells_free = 2;
  EXPECT_TRUE(to_step(p, 2));
  EXPECT_EQ(calls_named("pshl28_set"), 3);
  EXPECT_EQ(p->live_shells, 2);
  EXPECT_EQ(p->registered_work, 0u);

  // The air volley: a marked last frame advances twice and releases (no fall speeds); a last
  // frame without the marker moves on with none.
  for (uint8_t marked = 0; marked < 2; marked++) {
    CASE("air volley", marked);
    p = move(0x28, 2, 0, 1, "0x28 air volley");
    play(p);
    p->wk.speed_y = 0x1234;
    hold_frame(p, marked, 0, pl_frame_end);
    play(p);
    EXPECT_EQ(mv_step(p), marked ? 3 : 2);
    EXPECT_EQ(calls_named("pshl28_set"), marked ? 3 : 0);
    EXPECT_EQ(p->wk.speed_y, 0x1234);
  }
  CASE(nullptr, 0);
  // Unmarked, the release comes on a marked frame and the fall starts at 2.0 under -0.375,
  // landing on 2/12 without the landing sound.
  p = move(0x28, 2, 2, 1, "0x28 air volley fall");
  EXPECT_TRUE(to_step(p, 3));
  EXPECT_EQ(calls_of("pshl28_set(2,2)"), 1);
  EXPECT_EQ(p->wk.accel_y, -0x6000);
  EXPECT_TRUE(to_step(p, 4));
  EXPECT_EQ(p->anim_no, 12u);
  EXPECT_EQ(calls_of("ef_gr_set(0,0)"), 1);
  EXPECT_EQ(calls_of("pl_land_sd"), 0);
  EXPECT_TRUE(back(p));
}

// ---- 0x28's grabs ----

void grabs_28() {
  // The command grab reaches and releases with record s + 34; a miss plays to its end.
  for (int32_t caught = 0; caught < 2; caught++) {
    CASE("command grab", caught);
    PLW* p = move(0x28, 3, 1, 1, "0x28 command grab");
    catch_answer = caught;
    play(p);
    EXPECT_EQ(p->anim_no, 14u);
    if (caught) {
      EXPECT_TRUE(to_step(p, 3));
      EXPECT_EQ(p->anim_no, 20u);
    }
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("catch_check(35)"), caught ? 1 : 9);  // a miss tries on every marked frame
    EXPECT_EQ(calls_of("ok_catch"), caught);
    EXPECT_EQ(calls_of("catch_out(35)"), caught);
    EXPECT_EQ(calls_of("pl_to_normal"), 1);  // the miss at its end, the throw after its recovery
  }
  CASE(nullptr, 0);

  // The counter super's stance frame is held 20, 30 or 40 frames by strength, and nothing moves
  // on until the step is raised from outside; unanswered it ends standing.
  int32_t stance[3];
  for (uint8_t s = 0; s < 3; s++) {
    CASE("counter stance", s);
    PLW* p = move(0x28, 5, s, 1, "0x28 counter stance");
    p->countdown_321 = 7;
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(p->wk.frame_timer, 20 + 10 * s);
    EXPECT_EQ(p->countdown_321, 0);
    EXPECT_EQ(p->super_freeze, 0);
    EXPECT_EQ(calls_of("pl_spcom_ef(-32,80)"), 1);
    stance[s] = 0;
    while (p->wk.rtn[1] == mode_super && stance[s] < 400) {
      play(p);
      stance[s]++;
    }
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(stance[1] - stance[0], 10);
  EXPECT_EQ(stance[2] - stance[0], 20);

  // Answered: the grab, its hits on the frame values and the release with +349 set.
  PLW* p = move(0x28, 5, 1, 1, "0x28 counter grab");
  EXPECT_TRUE(to_step(p, 3));
  for (int32_t n = 0; n < 5; n++) play(p);
  EXPECT_EQ(mv_step(p), 3);
  mv_advance(p);
  play(p);
  EXPECT_EQ(pl_opponent(p)->hit_stop, 10);
  EXPECT_EQ(calls_of("ok_catch"), 1);
  EXPECT_EQ(calls_of("pl_catch_sd"), 1);
  EXPECT_EQ(p->anim_no, 26u);
  EXPECT_EQ(calls_of("ef_pgcancel_set(-42,68)"), 1);
  EXPECT_TRUE(to_step(p, 7));
  EXPECT_EQ(calls_of("catch_out(40)"), 1);
  EXPECT_EQ(p->clear_349, 1);
  EXPECT_EQ(p->anim_no, 29u);
  EXPECT_EQ(calls_of("catch_dm_calc(46)"), 3);  // the animation's three valued frames
  EXPECT_EQ(calls_of("ef_sp_gr_hit_set(-96,0)"), 3);
  EXPECT_TRUE(back(p));
}

// ---- 0x29's specials ----

void shell_and_dash_29() {
  // Move 0: marker 1 the shell of kind 0, marker 2 of kind 1, marker 4 the recovery.
  PLW* p = move(0x29, 0, 0, 1, "0x29 shell");
  EXPECT_TRUE(to_step(p, 2));
  EXPECT_EQ(calls_of("pshl29_set(0,0)"), 1);
  EXPECT_EQ(calls_of("pshl29_set(1,0)"), 1);
  EXPECT_EQ(pl29_shell_made::get(p), 1);
  EXPECT_TRUE(back(p));
  EXPECT_EQ(p->wk.rtn[2], 1);  // standing again at step 1

  // Move 2: the trail's subs 2, 1, 0, 0 ...; the heavy dash that connects in the air goes to its
  // own landing, never to 18 + s.
  for (int32_t hit = 0; hit < 2; hit++) {
    CASE("0x29 dash", hit);
    p = move(0x29, 2, 2, 1, "0x29 dash");
    EXPECT_TRUE(to_step(p, 2));
    play(p);
    play(p);
    play(p);
    EXPECT_EQ(calls_of("pls29_set(6,2)"), 1);
    EXPECT_EQ(calls_of("pls29_set(6,1)"), 1);
    EXPECT_EQ(calls_of("pls29_set(6,0)"), 1);
    if (hit) p->attack_result = 1;
    play(p);
    EXPECT_EQ(mv_step(p), hit ? 5 : 2);
    if (hit) {
      EXPECT_EQ(p->anim_no, 21u);
      EXPECT_EQ(p->wk.accel_x, -one);
    }
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pls29_set(5,1)"), hit);
  }
  CASE(nullptr, 0);
}

void run_29() {
  // Move 3 keeps running while +30 is non-zero even in range; +28 out first stops it on 28 + s.
  PLW* p = move(0x29, 3, 1, 1, "0x29 run in range");
  pl_opponent(p)->wk.x_int = static_cast<int16_t>(p->wk.x_int + 10);
  play(p);
  EXPECT_EQ(p->wk.timer1, 6);
  for (int32_t n = 0; n < 5; n++) play(p);
  EXPECT_EQ(mv_step(p), 1);
  play(p);
  EXPECT_EQ(mv_step(p), 1);
  play(p);
  EXPECT_EQ(mv_step(p), 2);
  EXPECT_EQ(p->anim_no, 29u);

  p = move(0x29, 3, 0, 0, "0x29 run out");
  play(p);
  EXPECT_EQ(p->wk.speed_x, -0x68000);
  EXPECT_TRUE(to_step(p, 2));
  EXPECT_EQ(p->anim_no, 28u);
  EXPECT_EQ(p->wk.accel_x, 0x8000);

  // The heavy slide fades by 0.1 (not below 0.1) and comes back by 0.2 (not above 1.0), and its
  // marker 8 leaves the fighter facing the other way.
  p = move(0x29, 3, 2, 1, "0x29 heavy slide");
  pl_opponent(p)->wk.x_int = static_cast<int16_t>(p->wk.x_int + 10);
  p->wk.timer1 = 0;
  mv_goto(p, 1);
  p->strength = 2;
  play(p);
  EXPECT_EQ(mv_step(p), 4);
  EXPECT_TRUE(p->wk.alpha == 0.9f);
  EXPECT_EQ(p->wk.disp_flags, 32u);
  float low = 1.0f;
  for (int32_t n = 0; n < 12; n++) {
    hold_frame(p, 1);
    play(p);
    if (p->wk.alpha < low) low = p->wk.alpha;
  }
  EXPECT_TRUE(low == 0.1f);
  for (int32_t n = 0; n < 6; n++) {
    hold_frame(p, 2);
    play(p);
  }
  EXPECT_TRUE(p->wk.alpha == 1.0f);
  hold_frame(p, 1);
  play(p);
  EXPECT_TRUE(p->wk.alpha > 0.89f && p->wk.alpha < 0.91f);
  p->edge_pushed = 2;
  hold_frame(p, 3);
  play(p);
  EXPECT_EQ(p->roll_mark, 1);
  EXPECT_TRUE(p->wk.alpha == 1.0f);
  EXPECT_EQ(count_calls("VorqSnd_cm_vo_Req", 75), 1);
  hold_frame(p, 8);
  play(p);
  EXPECT_EQ(p->wk.rtn[1], 0);
  EXPECT_EQ(p->wk.rtn[2], 1);
  EXPECT_EQ(p->wk.facing, 0);

  // A CPU at marker 4 with a value at most its level turns the slide into the command throw on
  // a draw whose low two bits are 0.
  for (int32_t pass = 0; pass < 2; pass++) {
    CASE("0x29 slide to throw", pass);
    p = move(0x29, 3, 2, 1, "0x29 slide to throw");
    mv_goto(p, 4);
    p->cpu = 1;
    p->cpu_difficulty = 5;
    p->opponent_side = 0;
    if (pass) {
      draws([](uint32_t r, uint32_t) { return (r & 3) == 0; });
    } else {
      draws([](uint32_t r, uint32_t) { return (r & 3) != 0; });
    }
    hold_frame(p, 4, 5);
    play(p);
    EXPECT_EQ(p->special_no, pass ? 4 : 3);
    EXPECT_EQ(mv_step(p), pass ? 0 : 4);
    EXPECT_EQ(p->wk.facing, pass ? 0 : 1);
    EXPECT_EQ(p->wk.frame_b2, 0);
  }
  CASE(nullptr, 0);
}

// Move 4 held at step 3 just after the catch (+28 = 16).
PLW* caught_29(uint8_t cpu, const char* label) {
  PLW* p = move(0x29, 4, 0, 1, label);
  p->cpu = cpu;
  catch_answer = 1;
  EXPECT_TRUE(to_step(p, 3));
  EXPECT_EQ(p->wk.timer0, 16);
  return p;
}

void command_throw_29() {
  // A human presses two punches within the window and holds them: +961 = 1 and +962 = 180 once
  // the count passes 6; one who lets go is released (255); a press after the window counts for
  // nothing.
  struct row {
    int32_t press_at;  // frame of the press after the catch; -1 none
    int32_t hold_for;  // frames the punches stay held from the press
    uint8_t hold, count;
  } rows[] = {{3, 40, 1, 180}, {3, 2, 255, 2}, {15, 40, 1, 180}, {16, 40, 0, 0}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("0x29 extension", i++);
    PLW* p = caught_29(0, "0x29 extension");
    for (int32_t n = 0; n < 24; n++) {
      key_press = n == r.press_at;
      bool held = n >= r.press_at && n < r.press_at + r.hold_for;
      p->lever_face[0] = held ? 0x300 : 0;
      hold_frame(p, 0);
      play(p);
    }
    EXPECT_EQ(pl29_pressed::get(p), r.press_at < 16 ? 1 : 0);
    EXPECT_EQ(pl29_hold::get(p), r.hold);
    EXPECT_EQ(pl29_hold_count::get(p), r.count);
    // Marker 1 lets go of the opponent: holding goes on to the extension, else to the end.
    hold_frame(p, 1);
    play(p);
    EXPECT_EQ(calls_of("catch_out(48)"), 1);
    EXPECT_EQ(mv_step(p), r.hold == 1 ? 4 : 6);
  }
  CASE(nullptr, 0);
  key_press = 0;

  // A CPU decides on marker 2 (one in four) and on marker 1 (one in two).
  struct cpu_row {
    bool first, second;
    uint8_t step;
  } cpu_rows[] = {{true, true, 4}, {true, false, 6}, {false, true, 6}};
  i = 0;
  for (const cpu_row& r : cpu_rows) {
    CASE("0x29 CPU extension", i++);
    PLW* p = caught_29(1, "0x29 CPU extension");
    if (r.first && r.second) draws([](uint32_t a, uint32_t b) { return (a & 3) == 0 && (b & 1) != 0; });
    if (r.first && !r.second) draws([](uint32_t a, uint32_t b) { return (a & 3) == 0 && (b & 1) == 0; });
    if (!r.first) draws([](uint32_t a, uint32_t) { return (a & 3) != 0; });
    hold_frame(p, 2);
    play(p);
    EXPECT_EQ(pl29_pressed::get(p), r.first ? 1 : 0);
    EXPECT_EQ(p->anim_no, r.first ? 34u : 33u);
    hold_frame(p, 1);
    play(p);
    EXPECT_EQ(mv_step(p), r.step);
    if (r.step == 4) EXPECT_EQ(pl29_hold_count::get(p), 30);
  }
  CASE(nullptr, 0);

  // The extension: the object once on marker 1 while +962 runs, then the finish on 2/37.
  PLW* p = caught_29(1, "0x29 extension object");
  pl29_pressed::set(p, 1);
  pl29_hold::set(p, 1);
  pl29_hold_count::set(p, 30);
  mv_goto(p, 4);
  hold_frame(p, 3);
  play(p);
  EXPECT_EQ(mv_step(p), 5);
  EXPECT_EQ(p->anim_no, 36u);
  EXPECT_EQ(p->wk.facing, 0);
  for (int32_t n = 0; n < 3; n++) {
    hold_frame(p, 1);
    play(p);
  }
  EXPECT_EQ(calls_of("pls29_set(3,1)"), 1);
  pl29_hold_count::set(p, 1);
  hold_frame(p, 1);
  play(p);
  EXPECT_EQ(mv_step(p), 7);
  EXPECT_EQ(p->anim_no, 37u);
  EXPECT_EQ(p->step_507, 1);
  EXPECT_TRUE(to_step(p, 6));
  EXPECT_EQ(calls_of("ef_zanzo_set(8)"), 1);
  EXPECT_TRUE(back(p));
  EXPECT_EQ(p->wk.rtn[2], 1);

  // A miss recovers on 2/35.
  p = move(0x29, 4, 0, 1, "0x29 command throw miss");
  EXPECT_TRUE(to_step(p, 2));
  EXPECT_EQ(p->anim_no, 35u);
  EXPECT_EQ(calls_of("catch_check(48)"), 1);
  EXPECT_TRUE(back(p));
}

void counter_29() {
  // Unstruck, the stance ends through the common recovery at step 2.
  PLW* p = move(0x29, 5, 1, 1, "0x29 counter stance");
  EXPECT_TRUE(to_step(p, 2));
  EXPECT_EQ(calls_of("super_add(2)"), 1);
  EXPECT_TRUE(back(p));
  EXPECT_EQ(calls_of("pl_to_normal"), 1);
  // Sprung (steps 3-5): the leap, its landing on 44 + s and the recovery.
  p = move(0x29, 5, 2, 1, "0x29 counter");
  mv_goto(p, 3);
  mv_anim(p, 2, 43);
  play(p);
  EXPECT_EQ(mv_step(p), 4);
  EXPECT_EQ(p->airborne, 1);
  EXPECT_EQ(p->wk.speed_y, 5 * one);
  EXPECT_TRUE(to_step(p, 5));
  EXPECT_EQ(p->anim_no, 46u);
  EXPECT_EQ(calls_of("pl_land_sd"), 1);
  EXPECT_TRUE(back(p));
}

// ---- 0x29's supers ----

void supers_29() {
  // Super 6: levels 0 and 1 fire straight from the flash; level 2 charges while a punch is held
  // and fires at the next marker 2 once it is let go.
  for (uint8_t s = 0; s < 3; s++) {
    CASE("0x29 stance super", s);
    PLW* p = move(0x29, 6, s, 1, "0x29 stance super");
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(p->super_freeze, 1);
    EXPECT_EQ(calls_of(s == 2 ? "pl_spcom_ef(-2,70)" : "pl_spcom_ef(3,114)"), 1);
    play(p);
    while (mv_step(p) == 2) play(p);
    EXPECT_EQ(mv_step(p), s == 2 ? 3 : 4);
    EXPECT_EQ(p->super_freeze, 0);
    if (s == 2) {
      p->input_copy = 0x200;
      hold_frame(p, 2);
      p->wk.timer0 = 10;
      play(p);
      EXPECT_EQ(mv_step(p), 3);
      EXPECT_EQ(calls_of("pls29_set(3,2)"), 1);
      EXPECT_EQ(p->wk.timer0, 9);
      p->input_copy = 0;
      hold_frame(p, 2);
      play(p);
      EXPECT_EQ(mv_step(p), 4);
      EXPECT_EQ(p->anim_no, 52u);
      EXPECT_EQ(calls_of("pls29_set(3,2)"), 1);
    }
    EXPECT_TRUE(to_step(p, 5));
    EXPECT_EQ(pl29_hits_left::get(p), 1 + s);
    EXPECT_EQ(p->wk.timer0, 20 + 4 * s);
    EXPECT_EQ(calls_of("pshl29_set(3,0)"), 1);
    EXPECT_EQ(calls_of("pls29_set(1,4)"), s == 2 ? 1 : 0);
    EXPECT_EQ(calls_of("pls29_set(1,3)"), s == 2 ? 0 : 1);
    EXPECT_TRUE(to_step(p, 6));
    EXPECT_EQ(pl29_stance_done::get(p), 1);
    EXPECT_EQ(p->anim_no, 53u + s);
    EXPECT_TRUE(back(p));
    EXPECT_TRUE(calls_of("pl29_sp6_key_ck") >= 3);
  }
  CASE(nullptr, 0);

  // Super 7: a clean hit at level 2 on marker 1 goes on to the follow-up; a guarded one lands.
  for (uint8_t clean = 0; clean < 2; clean++) {
    CASE("0x29 flying rush", clean);
    PLW* p = move(0x29, 7, 2, 1, "0x29 flying rush");
    EXPECT_TRUE(to_step(p, 4));
    EXPECT_EQ(p->wk.speed_x, 12 * one);
    EXPECT_EQ(p->wk.speed_y, 0xA000);
    EXPECT_EQ(calls_of("pls29_set(10,2)"), 1);
    p->attack_result = clean ? 1 : 255;
    hold_frame(p, 1);
    play(p);
    EXPECT_EQ(mv_step(p), clean ? 7 : 4);
    if (clean) {
      EXPECT_EQ(p->anim_no, 62u);
      EXPECT_TRUE(to_step(p, 8));
      EXPECT_EQ(p->wk.speed_y, 9 * one);
      EXPECT_TRUE(to_step(p, 6));
      EXPECT_EQ(p->anim_no, 64u);
    } else {
      EXPECT_TRUE(to_step(p, 5));
      EXPECT_EQ(p->anim_no, 61u);
    }
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // Super 8: a rush that touches nothing recovers after 40 frames.
  PLW* p = move(0x29, 8, 0, 1, "0x29 rush miss");
  EXPECT_TRUE(to_step(p, 4));
  EXPECT_EQ(p->strength, 2);
  int32_t n = 0;
  while (mv_step(p) == 4 && n < 100) {
    play(p);
    n++;
  }
  EXPECT_EQ(n, 40);
  EXPECT_EQ(mv_step(p), 6);
  EXPECT_EQ(p->anim_no, 67u);

  // The sequence of a CPU: each valued frame 2 plays the next pose; the 0 word takes it into
  // super 9 at once.
  p = move(0x29, 8, 0, 1, "0x29 CPU sequence");
  p->cpu = 1;
  EXPECT_TRUE(to_step(p, 4));
  p->attack_result = 1;
  p->wk.speed_x = 0x68000;
  play(p);
  EXPECT_EQ(mv_step(p), 5);
  EXPECT_EQ(p->wk.speed_x, 0x1A000);
  EXPECT_EQ(p->anim_no, 68u);
  for (int32_t k = 0; k < 3; k++) {
    hold_frame(p, 0, 2);
    play(p);
    EXPECT_EQ(p->anim_no, 69u + k);
    EXPECT_EQ(pl29_sequence::get(p), k + 1);
  }
  hold_frame(p, 0, 1);
  play(p);
  EXPECT_EQ(pl29_sequence::get(p), 3);
  hold_frame(p, 0, 2);
  play(p);
  EXPECT_EQ(p->special_no, 9);
  EXPECT_EQ(mv_step(p), 0);

  // A human's correct button (set by the command list) plays the pose; a place past the eight
  // poses keeps the current one and is a hole.
  p = move(0x29, 8, 0, 1, "0x29 human sequence");
  mv_goto(p, 5);
  pl29_sequence::set(p, 1);
  pl29_correct::set(p, 1);
  hold_frame(p, 0, 1);
  play(p);
  EXPECT_EQ(p->anim_no, 70u);
  EXPECT_EQ(pl29_correct::get(p), 0);
  pl29_sequence::set(p, 8);
  pl29_correct::set(p, 1);
  hold_frame(p, 0, 1);
  EXPECT_TRUE(play(p) != nullptr);
  EXPECT_EQ(p->anim_no, 70u);
  EXPECT_EQ(pl29_sequence::get(p), 9);

  // Super 9 holds the round-end waits at -1 and gives them back on marker 2, only while still
  // held.
  for (int32_t meanwhile = 0; meanwhile < 2; meanwhile++) {
    CASE("0x29 finisher", meanwhile);
    p = move(0x29, 9, 2, 1, "0x29 finisher");
    play(p);
    EXPECT_EQ(sys_work()->ko_hold, -1);
    EXPECT_EQ(calls_of("pls29_set(9,0)"), 1);
    EXPECT_EQ(p->step_507, 1);
    if (meanwhile) sys_work()->ko_hold = 5;
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(sys_work()->ko_hold, meanwhile ? 5 : 0);
    EXPECT_TRUE(back(p));
  }
  sys_work()->ko_hold = 0;
  CASE(nullptr, 0);
}

// ---- The sweep: every chain of both fighters' tables from step 0 hands back ----

// The steps of 0x29's second table (its standing punch, crouching kick and taunt start) belong
// to another unit; the sweep plays the taunt on a stand-in first step and leaves out the two
// normals.
int32_t taunt_stand_in(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 0);
  return 0;
}

PLW* set_up_sweep(uint8_t c, uint8_t facing) {
  PLW* p = set_up_2829(c, facing);
  shells_free = 0;
  pl29_spa_tbl__1163[0] = port_slot_of(&taunt_stand_in);
  return p;
}

void sweep() {
  const sweep_chain chains28[] = {
      {"0x28 intro", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"0x28 intro vs 0x24", routine_intro, mode_intro, 0, 0, 0, 0x24},
      {"0x28 standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x28 standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x28 crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x28 crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x28 heavy-punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x28 other throw", routine_throw, mode_throw, 0, 1, 0, 0},
  };
  const sweep_chain chains29[] = {
      {"0x29 intro", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"0x29 intro vs 0x12", routine_intro, mode_intro, 0, 0, 0, 0x12},
      {"0x29 intro vs 0x16", routine_intro, mode_intro, 0, 0, 0, 0x16},
      {"0x29 standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x29 crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x29 heavy-punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x29 other throw", routine_throw, mode_throw, 0, 1, 0, 0},
  };
  uint32_t taunt_cell = pl29_spa_tbl__1163[0];
  const sweep_fighter a = {0x28, pl28_atck, pl28_special, pl28_nage, pl28_appear, 8, is_super28, set_up_sweep};
  const sweep_fighter b = {0x29, pl29_atck, pl29_special, pl29_nage, pl29_appear, 12, is_super29, set_up_sweep};
  EXPECT_EQ(sweep_character(a, chains28, 8), 12 * (8 + 8));
  EXPECT_EQ(sweep_character(b, chains29, 7), 12 * (7 + 12));
  pl29_spa_tbl__1163[0] = taunt_cell;
}

}  // namespace

SCENARIO(character_moves_2829) {
  if (port_test::scenario_usage("usage: character_moves_2829 FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (!load_image(port_test::scenario_argv[0])) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  normals_28();
  normals_29();
  throws();
  intros();
  wins_28();
  wins_29();
  volleys_28();
  grabs_28();
  shell_and_dash_29();
  run_29();
  command_throw_29();
  counter_29();
  supers_29();
  sweep();
  unbind_2829();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x28 and 0x29");
}
