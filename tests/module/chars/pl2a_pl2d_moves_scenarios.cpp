// Characters 0x2a and 0x2d played frame by frame on the synthetic character "moves2a2d"
// (tests/module/player/characters/moves2a2d.json): every animation the generic one of 0x0d's
// tests (2-call frames with the markers 1, 0, 2, 0, 3, 0, 0x80, 4, 0x81, 5, 6, 7, then a hold
// frame; frame values on frames 3, 5 and 9) but 2/35, pointed at 1/1 (marked 1 twice: 0x2d's
// special 9 shoots on the second), and for 0x2d's cases 2/59, pointed at 1/2 (no markers: the
// drop's miss pose, which a marker would restart). The services of the blackout super, the grab in the
// dark and the shells are recorders; the chain sequences and the blow tables are the test's own.
// Usage: character_moves_2a2d FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/pl07.h"
#include "game/chars/pl0d.h"
#include "game/chars/pl2a.h"
#include "game/chars/pl2d.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4, routine_intro = 7;
constexpr uint8_t mode_normal = 5, mode_special = 7, mode_super = 8, mode_throw = 3, mode_intro = 1, mode_win = 2;

// ---- Recorders ----

int32_t lethal_answer, catch_answer;
PLW* actor;  // the fighter under test; the other one is its opponent

uint32_t rec_pls2a(PLW*, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pls2a_set", 2, a);
  return 0;
}
void rec_mp_off_2a(PLW* o) { note(o != actor ? "tavesh_mp_off(opponent)" : "tavesh_mp_off(self)"); }
int32_t rec_die_ck(PLW*, int32_t row) {
  note("dm_die_ck", 1, &row);
  return lethal_answer;
}
int32_t rec_volume(int32_t level) {
  note("sdStrVolumeSetN", 1, &level);
  return 0;
}
void rec_fade_in(int32_t frames) { note("VorqSnd_BGM_fade_in", 1, &frames); }
uint32_t rec_render_state(uint32_t code, uint32_t value) {
  int32_t a[2] = {static_cast<int32_t>(code), static_cast<int32_t>(value)};
  note("flSetRenderState", 2, a);
  return 0;
}
uint32_t rec_pshl2d(PLW* p, int32_t kind) {
  note("pshl2d_set", 1, &kind);
  p->registered_work = shell_answer;
  return shell_answer;
}
void rec_pls2d(PLW*, int32_t type) { note("pls2d_set", 1, &type); }
int32_t rec_zanzo(PLW*, int32_t kind) {
  note("ef_zanzo_set", 1, &kind);
  return 0;
}
void rec_mp_on() {
  note("pelun_mp_on");
  sys_work()->ko_hold = -1;
}
void rec_mp_off(PLW* o) { note(o != actor ? "pelun_mp_off(opponent)" : "pelun_mp_off(self)"); }
void rec_catch_out2(PLW*, int32_t row) { note("catch_out2", 1, &row); }
int32_t rec_catch_check(PLW*, int32_t row) {
  note("catch_check", 1, &row);
  return catch_answer;
}
PLW* rec_ok_catch(PLW* p) {
  note("ok_catch");
  return pl_opponent(p);
}
void rec_quiet(PLW*) {}
void rec_catch_sd(PLW*, int32_t) { note("pl_catch_sd"); }
void rec_spcom_ef2(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("pl_spcom_ef2", 2, a);
}
// The voices say whose they are: the opponent's are noted with a leading "o:".
void rec_voice_of(PLW* p, int32_t id) { note(p != actor ? "o:VorqSnd_pl_vo_Req" : "VorqSnd_pl_vo_Req", 1, &id); }

// The chain sequences: animations 40 + position, 39 at the end (sequence 1 after seven blows).
void set_chain_tables() {
  uint8_t* tables[3] = {pl2a_sp74_tbl0, pl2a_sp74_tbl1, pl2a_sp74_tbl2};
  for (int32_t s = 0; s < 3; s++) {
    int32_t blows = s == 1 ? 7 : 9;
    for (int32_t i = 0; i < 10; i++) tables[s][i] = static_cast<uint8_t>(i < blows ? 40 + i : 39);
  }
  pl2a_sp74_tbls[0] = port_data_addr_pl2a_sp74_tbl0;
  pl2a_sp74_tbls[1] = port_data_addr_pl2a_sp74_tbl1;
  pl2a_sp74_tbls[2] = port_data_addr_pl2a_sp74_tbl2;
}

PLW* set_up_2a2d(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  actor = p;
  using port_test::bind;
  bind(pl2a_call::pls2a_set, rec_pls2a);
  bind(pl2a_call::tavesh_mp_off, rec_mp_off_2a);
  bind(pl2a_call::dm_die_ck, rec_die_ck);
  bind(pl2a_call::sdStrVolumeSetN, rec_volume);
  bind(pl2a_call::VorqSnd_BGM_fade_in, rec_fade_in);
  bind(pl2a_call::flSetRenderState, rec_render_state);
  bind(pl2d_call::pshl2d_set, rec_pshl2d);
  bind(pl2d_call::pls2d_set, rec_pls2d);
  bind(pl0d_call::pelun_mp_on, rec_mp_on);
  bind(pl0d_call::pelun_mp_off, rec_mp_off);
  bind(pl0d_call::catch_out2, rec_catch_out2);
  bind(throw_call::catch_check, rec_catch_check);
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(throw_call::catch_hosei0, rec_quiet);
  bind(throw_call::catch_hosei1, rec_quiet);
  bind(throw_call::pl_catch_sd, rec_catch_sd);
  bind(pl07_call::pl_spcom_ef2, rec_spcom_ef2);
  bind(move_call::VorqSnd_pl_vo_Req, rec_voice_of);
  bind(play_call::ef_zanzo_set, rec_zanzo);
  lethal_answer = catch_answer = 0;
  set_chain_tables();
  for (int32_t b = 0; b < 32; b++) {
    sp0b_time_tbl__998[b] = 2;
    sp0b_cnt_tbl__999[b] = static_cast<uint8_t>(b % 4);
  }
  SYSTEM_WORK* s = sys_work();
  s->ko_hold = 0;
  s->intro_hold = 0;
  s->slow_cycles = 0;
  for (int32_t i = 0; i < 2; i++) player_work[i].wk.shown = 1;
  return p;
}

void unbind_2a2d() {
  using port_test::unbind;
  unbind(pl2a_call::pls2a_set);
  unbind(pl2a_call::tavesh_mp_off);
  unbind(pl2a_call::dm_die_ck);
  unbind(pl2a_call::sdStrVolumeSetN);
  unbind(pl2a_call::VorqSnd_BGM_fade_in);
  unbind(pl2a_call::flSetRenderState);
  unbind(pl2d_call::pshl2d_set);
  unbind(pl2d_call::pls2d_set);
  unbind(pl0d_call::pelun_mp_on);
  unbind(pl0d_call::pelun_mp_off);
  unbind(pl0d_call::catch_out2);
  unbind(throw_call::catch_check);
  unbind(throw_call::ok_catch);
  unbind(throw_call::catch_hosei0);
  unbind(throw_call::catch_hosei1);
  unbind(throw_call::pl_catch_sd);
  unbind(pl07_call::pl_spcom_ef2);
  unbind(play_call::ef_zanzo_set);
  unbind_recorders();
}

constexpr fighter_dispatch f2a = {pl2a_atck, pl2a_special, pl2a_nage, pl2a_appear, pl2a_win};
constexpr fighter_dispatch f2d = {pl2d_atck, pl2d_special, pl2d_nage, pl2d_appear, pl2d_win};

const char* play2a(PLW* p) { return frame(p, dispatcher_of(f2a, p)); }
const char* play2d(PLW* p) { return frame(p, dispatcher_of(f2d, p)); }

int32_t calls_named(const char* name) {
  char needle[40];
  snprintf(needle, sizeof needle, "%s(", name);
  int32_t n = 0;
  for (const char* at = chain_calls; (at = strstr(at, needle)) != nullptr; at += strlen(needle)) {
    if (at == chain_calls || at[-1] == ';') n++;
  }
  return n;
}

// A special started as the command list leaves it.
PLW* special(uint8_t c, uint16_t number, uint8_t s, uint8_t facing, bool super = false) {
  PLW* p = set_up_2a2d(c, facing);
  p->special_no = number;
  p->strength = s;
  start(p, routine_play, super ? mode_super : mode_special);
  return p;
}

int32_t frames_in_step(const fighter_dispatch& d, PLW* p, int32_t step, int32_t limit) {
  uint8_t routine = p->wk.rtn[0];
  int32_t n = 0;
  for (; mv_step(p) == step && p->wk.rtn[0] == routine && n < limit; n++) frame(p, dispatcher_of(d, p));
  return n;
}

// ---- 0x2a: normals by distance and the near heavy punch's follow-up ----

void normals_2a() {
  struct row {
    uint8_t kick, strength;
    int16_t distance;
    int32_t number, step;
  } rows[] = {
      {0, 0, 31, 0, 1},  {0, 0, 32, 1, 1}, {0, 1, 53, 2, 1}, {0, 1, 54, 3, 1},  {0, 2, 57, 4, 2},   {0, 2, 58, 5, 1},
      {1, 0, 47, 6, 1},  {1, 0, 48, 7, 1}, {1, 1, 51, 8, 1}, {1, 1, 52, 9, 2},  {1, 2, 51, 10, 1},  {1, 2, 52, 11, 1},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("0x2a normal", i++);
    trace_case = "0x2a normal";
    PLW* p = set_up_2a2d(0x2a, 1);
    p->attack_kind = r.kick;
    p->strength = r.strength;
    p->distance = r.distance;
    start(p, routine_play, mode_normal);
    play2a(p);
    char want[24];
    snprintf(want, sizeof want, "pl_atck_nml(%d)", r.number);
    EXPECT_EQ(calls_of(want), 1);
    EXPECT_EQ(mv_step(p), r.step);
    EXPECT_TRUE(play_to_hand_back(f2a, p));
  }
  // The far medium kick moves by its frame values' speeds (0.5 per unit here).
  {
    CASE("0x2a far medium kick", 0);
    for (int32_t v = 0; v < 16; v++) pl2a_k02_tbl__265[v] = 0x8000 * v;
    PLW* p = set_up_2a2d(0x2a, 0);
    p->attack_kind = 1;
    p->strength = 1;
    p->distance = 80;
    start(p, routine_play, mode_normal);
    int32_t x0 = p->wk.x;
    EXPECT_TRUE(play_to_hand_back(f2a, p));
    EXPECT_TRUE(p->wk.x < x0);  // toward the facing, negative x
  }
  // Heavy punch held on a frame with a frame value: a human follows up, a CPU does not.
  for (uint8_t cpu = 0; cpu < 2; cpu++) {
    CASE("0x2a near heavy punch follow-up", cpu);
    trace_case = "0x2a follow-up";
    PLW* p = set_up_2a2d(0x2a, 1);
    p->strength = 2;
    p->distance = 40;
    p->cpu = cpu;
    p->lever_face[lever_current] = 0x400;
    start(p, routine_play, mode_normal);
    EXPECT_TRUE(play_to_hand_back(f2a, p));
    EXPECT_EQ(calls_of("pl_atck_nml(30)"), cpu ? 0 : 1);
  }
  CASE(nullptr, 0);
}

// ---- 0x2a special 1: the held dash ----

void held_dash_2a() {
  for (uint8_t s = 0; s < 3; s++) {
    // Held all the way: 10 + 10 s frames of run-up, 60 + 30 s of dash, then the stop.
    CASE("0x2a held dash", s);
    trace_case = "0x2a held dash";
    PLW* p = special(0x2a, 1, s, 1);
    p->distance = 100;
    p->lever_face[lever_current] = 0x100;
    play2a(p);
    EXPECT_EQ(p->roll_mark, 1);
    EXPECT_EQ(p->wk.speed_x, 0x60000);
    EXPECT_EQ(frames_in_step(f2a, p, 1, 200), 10 + 10 * s);
    EXPECT_EQ(frames_in_step(f2a, p, 2, 300), 60 + 30 * s);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->anim_no, 14u + s);
    EXPECT_EQ(p->wk.accel_x, -0x2000);
    EXPECT_TRUE(play_to_hand_back(f2a, p));
  }
  // Let go in the run-up: the dash branches on its first frame, by distance (32 strikes).
  struct row {
    int16_t distance;
    int32_t step;
    uint32_t anim;
  } rows[] = {{32, 5, 17}, {33, 3, 14}};
  for (const row& r : rows) {
    CASE("0x2a released dash", r.distance);
    trace_case = "0x2a released dash";
    PLW* p = special(0x2a, 1, 0, 0);
    p->distance = 100;
    p->lever_face[lever_current] = 0x100;
    play2a(p);
    play2a(p);
    p->lever_face[lever_current] = 0;
    EXPECT_TRUE(play_to_step(f2a, p, 2));
    p->distance = r.distance;
    EXPECT_EQ(frames_in_step(f2a, p, 2, 10), 1);
    EXPECT_EQ(mv_step(p), r.step);
    EXPECT_EQ(p->anim_no, r.anim);
    if (r.step == 5) EXPECT_EQ(p->wk.speed_x, -0xA0000);
    EXPECT_TRUE(play_to_hand_back(f2a, p));
  }
  CASE(nullptr, 0);
}

// ---- 0x2a special 6: the blackout ----

void blackout_2a() {
  for (int32_t lethal = 0; lethal < 2; lethal++) {
    for (int32_t ko = 0; ko < 2; ko++) {
      if (!lethal && ko) continue;
      CASE("0x2a blackout", lethal * 10 + ko);
      trace_case = "0x2a blackout";
      PLW* p = special(0x2a, 6, 0, 1, true);
      PLW* o = pl_opponent(p);
      lethal_answer = lethal;
      EXPECT_TRUE(play_to_step(f2a, p, 3));
      EXPECT_EQ(p->strength, 2);
      EXPECT_EQ(calls_of("pl_spcom_ef2(40,29)"), 1);
      EXPECT_EQ(calls_of("pls2a_set(1,4)"), 1);
      // The strike hits on a frame with a frame value: the screen goes dark.
      p->wk.frame_b2 = 1;
      p->attack_result = 1;
      chain_calls[0] = 0;
      play2a(p);
      EXPECT_EQ(mv_step(p), 4);
      EXPECT_EQ(sys_work()->ko_hold, -1);
      EXPECT_EQ(p->wk.shown, 0);
      EXPECT_EQ(o->wk.shown, 0);
      EXPECT_STREQ(chain_calls, "ok_catch;sdStrVolumeSetN(0);pls2a_set(0,0);dm_die_ck(69);");
      EXPECT_EQ(p->anim_no, lethal ? 60u : 58u);
      EXPECT_EQ(p->wk.timer1, lethal);
      // The next marker: both back on a background of -1, their objects hidden for 72 frames.
      EXPECT_TRUE(play_to_step(f2a, p, 5));
      EXPECT_EQ(calls_of("flSetRenderState(20,-1)"), 1);
      EXPECT_EQ(p->wk.shown + o->wk.shown, 2);
      EXPECT_EQ(p->element_running, 5);
      EXPECT_EQ(o->element_running, 5);
      EXPECT_EQ(p->wk.timer0, 72);
      EXPECT_EQ(frames_in_step(f2a, p, 5, 100), 72);
      EXPECT_EQ(p->element_running + o->element_running, 0);
      EXPECT_EQ(p->anim_no, lethal ? 61u : 59u);
      EXPECT_EQ(calls_of("VorqSnd_BGM_fade_in(30)"), 1);
      EXPECT_EQ(calls_of("tavesh_mp_off(opponent)"), 1);
      // The release; a knock-out goes straight to the win pose's step 5, 72 frames to wait.
      o->vitality = ko ? -1 : 40;
      int32_t n = 0;
      while (calls_of("catch_out(69)") == 0 && n++ < 40) play2a(p);
      EXPECT_EQ(calls_of("pls2a_set(3,0)"), 1);
      if (ko) {
        EXPECT_EQ(p->wk.phase, 1);
        EXPECT_EQ(p->wk.rtn[0], routine_win);
        EXPECT_EQ(p->wk.rtn[1], 2);
        EXPECT_EQ(mv_step(p), 5);
        EXPECT_EQ(p->wk.timer0, 72);
      } else {
        EXPECT_TRUE(play_to_hand_back(f2a, p));
        EXPECT_EQ(calls_of("pl_to_normal"), 1);
      }
    }
  }
  // The strike missed: the move ends without any of it.
  CASE("0x2a blackout missed", 0);
  PLW* p = special(0x2a, 6, 0, 1, true);
  EXPECT_TRUE(play_to_hand_back(f2a, p));
  EXPECT_EQ(calls_named("dm_die_ck") + calls_named("sdStrVolumeSetN"), 0);
  CASE(nullptr, 0);
}

// ---- 0x2a special 7: the chain as a computer player plays it ----

void chain_2a() {
  struct row {
    uint16_t sequence;
    int32_t blows;
    uint32_t finisher;  // 0: none, the chain waits for the end
  } rows[] = {{0, 9, 49}, {1, 7, 0}, {2, 9, 56}, {3, 0, 0}};
  for (const row& r : rows) {
    CASE("0x2a cpu chain", r.sequence);
    trace_case = "0x2a cpu chain";
    PLW* p = special(0x2a, 7, 2, 1, true);
    p->cpu = 1;
    p->cpu_operand = static_cast<uint16_t>(0x30 | r.sequence);  // only the low four bits count
    p->distance = 20;
    EXPECT_TRUE(play_to_step(f2a, p, 4));
    EXPECT_EQ(p->wk.timer0, r.sequence);
    int32_t blows = 0, n = 0;
    while ((mv_step(p) == 4 || mv_step(p) == 5) && p->wk.rtn[1] == mode_super && n++ < 400) {
      if (mv_step(p) == 4) {
        play2a(p);
        if (r.sequence <= 2) {
          EXPECT_EQ(p->anim_no, 40u + blows);
          blows++;
        }
        continue;
      }
      p->attack_result = 1;  // each blow makes contact
      play2a(p);
    }
    EXPECT_EQ(blows, r.blows);
    if (r.finisher != 0) {
      play2a(p);
      EXPECT_EQ(p->anim_no, r.finisher);
      EXPECT_TRUE(play_to_hand_back(f2a, p));
    } else {
      EXPECT_EQ(p->wk.rtn[1], 0);  // the chain waited for the animation's end
      EXPECT_EQ(calls_of("pl_to_normal"), 1);
    }
  }
  // A human's chain waits on the command list: without a button it ends with the animation.
  CASE("0x2a human chain", 0);
  PLW* p = special(0x2a, 7, 2, 0, true);
  p->distance = 20;
  EXPECT_TRUE(play_to_step(f2a, p, 5));
  EXPECT_EQ(p->anim_no, 40u);
  p->attack_result = 1;
  EXPECT_TRUE(play_to_hand_back(f2a, p));
  EXPECT_EQ(calls_of("pl_to_normal"), 1);
  CASE(nullptr, 0);
}

// ---- 0x2a: the intro against 0x2f lands on the start position whatever its x ----

void intro_vs_2f() {
  CASE("0x2a intro vs 0x2f", 0);
  trace_case = "0x2a intro vs 0x2f";
  PLW* p = set_up_2a2d(0x2a, 1);
  pl_opponent(p)->wk.char_id = 0x2f;
  start(p, routine_intro, mode_intro);
  play2a(p);
  EXPECT_EQ(p->wk.timer0, 111);
  EXPECT_EQ(p->scroll_hold, 1);
  EXPECT_EQ(frames_in_step(f2a, p, 1, 200), 111);
  EXPECT_TRUE(play_to_step(f2a, p, 4));
  EXPECT_EQ(p->wk.x, pl_init_pos_tbl[3 * pl_side(p)]);
  EXPECT_TRUE(play_to_step(f2a, p, 5));
  EXPECT_EQ(frames_in_step(f2a, p, 5, 200), 40 + 32);
  EXPECT_EQ(calls_of("pl_speech(1)"), 1);
  EXPECT_EQ(p->scroll_hold, 0);
  EXPECT_EQ(p->wk.rtn[0], routine_play);
  CASE(nullptr, 0);
}

// ---- 0x2a: the win poses speak twice except poses 0 and 3 ----

void win_2a() {
  for (uint8_t pose = 0; pose < 6; pose++) {
    CASE("0x2a win", pose);
    trace_case = "0x2a win";
    PLW* p = set_up_2a2d(0x2a, 1);
    p->win_random = pose;
    start(p, routine_win, mode_win);
    EXPECT_TRUE(play_to_step(f2a, p, 3));
    EXPECT_EQ(p->anim_no, 44u + pose);
    bool speaks = pose != 0 && pose != 3;
    for (int32_t n = 0; n < 400 && calls_named("score_wait_wait") == 0; n++) play2a(p);
    EXPECT_EQ(calls_of("pl_speech(4)") + calls_of("pl_speech(5)"), speaks ? 2 : 0);
    EXPECT_EQ(p->anim_no, speaks ? 80u : 44u + pose);
  }
  CASE(nullptr, 0);
}

// ---- 0x2d: the medium punch, its follow-up and the win pose ----

void punches_2d() {
  struct row {
    uint8_t forward;
    int16_t distance;
    int32_t step;
    const char* started;
  } rows[] = {{1, 10, 2, "pl_atck_nml(30)"}, {1, 100, 2, "pl_atck_nml(30)"}, {0, 47, 3, "pl_atck_nml(2)"},
              {0, 48, 1, "pl_atck_nml(3)"}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("0x2d medium punch", i++);
    PLW* p = set_up_2a2d(0x2d, 0);
    p->strength = 1;
    p->distance = r.distance;
    p->input_copy = r.forward ? pl_lever_forward : 0;
    start(p, routine_play, mode_normal);
    play2d(p);
    EXPECT_EQ(calls_of(r.started), 1);
    EXPECT_EQ(mv_step(p), r.step);
    if (r.forward) EXPECT_EQ(p->wk.speed_x, -0x20000);
    EXPECT_TRUE(play_to_hand_back(f2d, p));
  }
  // The near one follows up with contact, heavy punch (the remembered buttons first) and no lever.
  struct follow {
    const char* label;
    uint8_t contact, cpu;
    uint16_t stored, pressed, lever;
    bool follows;
  } follows[] = {
      {"remembered heavy punch", 1, 0, 0x400, 0, 0, true},
      {"pressed heavy punch", 1, 0, 0, 0x400, 0, true},
      {"remembered medium, pressed heavy", 1, 0, 0x200, 0x400, 0, false},
      {"no contact", 0, 0, 0x400, 0x400, 0, false},
      {"lever held", 1, 0, 0x400, 0, 0x2, false},
      {"cpu", 1, 1, 0x400, 0x400, 0, false},
  };
  for (const follow& f : follows) {
    CASE(f.label, 0);
    PLW* p = set_up_2a2d(0x2d, 1);
    p->strength = 1;
    p->distance = 20;
    p->cpu = f.cpu;
    start(p, routine_play, mode_normal);
    play2d(p);
    EXPECT_EQ(mv_step(p), 3);
    p->attack_result = f.contact;
    p->stored_presses = f.stored;
    p->lever_face[lever_pressed] = f.pressed;
    p->lever_face[lever_current] = f.lever;
    play2d(p);
    EXPECT_EQ(mv_step(p), f.follows ? 1 : 3);
    EXPECT_EQ(p->anim_no, f.follows ? 32u : 2u);
    if (f.follows) EXPECT_EQ(p->attack_result, 0);
    if (f.contact && !f.cpu) EXPECT_EQ(p->stored_presses, 0);
    EXPECT_TRUE(play_to_hand_back(f2d, p));
  }
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("0x2d win", facing);
    PLW* p = set_up_2a2d(0x2d, facing);
    p->opponent_side = facing;
    start(p, routine_win, mode_win);
    EXPECT_TRUE(play_to_step(f2d, p, 3));
    EXPECT_EQ(p->anim_no, 44u + facing);
    EXPECT_EQ(p->wk.facing, 0);
    EXPECT_TRUE(play_to_step(f2d, p, 4));
    EXPECT_EQ(p->step_timer, 60);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(18)") + calls_of("VorqSnd_pl_vo_Req(19)"), 1);
    EXPECT_EQ(frames_in_step(f2d, p, 4, 100), 60);
  }
  CASE(nullptr, 0);
}

// ---- 0x2d special 8: the glide ----

void glide_2d() {
  // The screen edge ahead stops it on its first glide frame, at any speed: the speed has taken
  // one slow-down only.
  for (uint8_t direction = 0; direction < 2; direction++) {
    CASE("0x2d glide into the edge", direction);
    trace_case = "0x2d glide edge";
    PLW* p = special(0x2d, 8, 0, 1);
    pl_direction(p) = direction;
    p->edge_pushed = direction == 1 ? 2 : 1;
    EXPECT_TRUE(play_to_hand_back(f2d, p));
    EXPECT_EQ(p->roll_mark, 1);
    EXPECT_EQ(calls_of("pl_land_sd"), 1);
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
    EXPECT_EQ(p->wk.speed_x, 0xB8000 - 0x3000);
  }
  // Away from the opponent it still faces it; it ends once no faster than 2.25 or 3.0.
  for (uint8_t kick = 0; kick < 2; kick++) {
    static const uint16_t numbers[] = {8, 15, 16, 17};
    for (uint16_t number : numbers) {
      CASE("0x2d glide", kick * 100 + number);
      trace_case = "0x2d glide";
      PLW* p = special(0x2d, number, 0, 0);
      p->attack_kind = kick;
      p->opponent_side = 1;
      pl_direction(p) = 0;
      play2d(p);
      EXPECT_EQ(p->wk.speed_x, kick ? 0x80000 : 0xB8000);
      EXPECT_EQ((mv_char_field<960, uint8_t>::get(p)), 1);
      EXPECT_TRUE(play_to_step(f2d, p, 2));
      int32_t n = 0, x = p->wk.x;
      while (p->wk.rtn[1] == mode_special && n++ < 200) {
        play2d(p);
        if (p->wk.rtn[1] == mode_special) EXPECT_EQ(p->wk.facing, 1);
        EXPECT_TRUE(p->wk.x < x);
        x = p->wk.x;
      }
      int32_t limit = kick ? 0x24000 : 0x30000;
      EXPECT_TRUE(p->wk.speed_x <= limit && p->wk.speed_x > limit - 0x3000);
      EXPECT_EQ(p->roll_mark, 0);
    }
  }
  CASE(nullptr, 0);
}

// ---- 0x2d special 11: the grab in the dark ----

void grab_2d() {
  // Into the edge in its direction, or no catch in the 48 frames (the first 4 only wait).
  for (uint8_t edge = 0; edge < 2; edge++) {
    CASE("0x2d grab missed", edge);
    trace_case = "0x2d grab missed";
    PLW* p = special(0x2d, 11, 0, 1, true);
    EXPECT_TRUE(play_to_step(f2d, p, 3));
    EXPECT_EQ(p->wk.speed_x, 0x80000);
    EXPECT_EQ(calls_of("pl_spcom_ef2(-13,101)"), 1);
    if (edge) p->edge_pushed = 2;
    EXPECT_EQ(frames_in_step(f2d, p, 3, 100), edge ? 5 : 48);
    EXPECT_EQ(calls_named("catch_check"), edge ? 0 : 43);
    EXPECT_EQ(mv_step(p), 7);
    EXPECT_EQ(p->anim_no, 0u);
    EXPECT_EQ(p->anim_group, 0);
    EXPECT_EQ(frames_in_step(f2d, p, 7, 100), 8);
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
  }
  for (uint8_t ko = 0; ko < 2; ko++) {
    CASE("0x2d grab", ko);
    trace_case = "0x2d grab";
    PLW* p = special(0x2d, 11, 0, 1, true);
    PLW* o = pl_opponent(p);
    p->opponent_side = 1;
    catch_answer = 1;
    EXPECT_TRUE(play_to_step(f2d, p, 4));
    EXPECT_EQ(p->anim_no, 42u);
    EXPECT_EQ(frames_in_step(f2d, p, 4, 100), 30);
    EXPECT_EQ(p->wk.timer0, 12);
    EXPECT_EQ(p->wk.timer1, 32);
    EXPECT_EQ(calls_of("pelun_mp_on"), 1);
    EXPECT_EQ(calls_of("o:VorqSnd_pl_vo_Req(23)"), 1);
    // 32 blows, the first after 12 frames, then 2 apart; rows 89 + (blows left mod 4).
    EXPECT_EQ(frames_in_step(f2d, p, 5, 12 + 31 * 2 - 1), 12 + 31 * 2 - 1);
    EXPECT_EQ(calls_named("catch_dm_calc"), 31);
    play2d(p);
    EXPECT_EQ(calls_named("catch_dm_calc"), 32);
    for (int32_t row = 89; row < 93; row++) {
      char want[24];
      snprintf(want, sizeof want, "catch_dm_calc(%d)", row);
      EXPECT_EQ(calls_of(want), 8);
    }
    EXPECT_EQ(p->wk.timer1, 0);
    play2d(p);  // the timer of the last blow runs out
    EXPECT_EQ(mv_step(p), 5);
    o->vitality = ko ? -1 : 10;
    // The release's spark: two draws, x then y.
    uint8_t k0 = Krnd0, k1 = Krnd1;
    int32_t dx = -48 - static_cast<int32_t>(Rnd() & 31), dy = 32 + static_cast<int32_t>(Rnd() & 31);
    Krnd0 = k0;
    Krnd1 = k1;
    chain_calls[0] = 0;
    play2d(p);
    char want[160];
    snprintf(want, sizeof want, "ef_phit_set(%d,%d);catch_out2(83);pelun_mp_off(opponent);", dx, dy);
    EXPECT_TRUE(strncmp(chain_calls, want, strlen(want)) == 0);
    EXPECT_EQ(o->caught_or_out, 1);
    if (ko) {
      EXPECT_EQ(p->wk.rtn[0], routine_win);
      EXPECT_EQ(mv_step(p), 4);
      EXPECT_EQ(p->step_timer, 60);
      EXPECT_EQ(p->wk.facing, 0);
      EXPECT_EQ(p->anim_no, 51u);
      EXPECT_EQ((mv_char_field<961, uint8_t>::get(p)), 1);
      EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(56)"), 1);
      EXPECT_EQ(calls_of("pls2d_set(7)"), 1);
    } else {
      EXPECT_EQ(mv_step(p), 6);
      EXPECT_EQ(calls_of("pls2d_set(8)"), 1);
      EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(18)"), 1);
      EXPECT_TRUE(play_to_hand_back(f2d, p));
    }
  }
  CASE(nullptr, 0);
}

// ---- 0x2d: the shells count only when made; the drop and the counters come down above ----

void shells_2d() {
  struct row {
    uint16_t number;
    bool super;
    const char* kind;
  } rows[] = {{1, false, "pshl2d_set(0)"}, {10, false, "pshl2d_set(3)"}, {5, true, "pshl2d_set(6)"},
              {9, true, "pshl2d_set(9)"}};
  for (const row& r : rows) {
    for (uint32_t made = 0; made < 2; made++) {
      CASE(r.kind, static_cast<int32_t>(made));
      PLW* p = special(0x2d, r.number, 1, 1, r.super);
      shell_answer = made ? 0x1234 : 0;
      EXPECT_TRUE(play_to_hand_back(f2d, p));
      EXPECT_TRUE(calls_of(r.kind) >= 1);
      EXPECT_EQ(p->live_shells, made);  // a second shell at the same address is not a new one
    }
  }
  for (uint8_t hit = 0; hit < 2; hit++) {
    CASE("0x2d drop", hit);
    trace_case = "0x2d drop";
    PLW* p = special(0x2d, 12, 0, 1, true);
    PLW* o = pl_opponent(p);
    EXPECT_TRUE(play_to_step(f2d, p, 3));
    EXPECT_EQ(p->wk.y_int, p->floor_y + 192);
    EXPECT_EQ(p->wk.x_int, o->wk.x_int + (p->opponent_side ? -16 : 16));
    EXPECT_EQ(p->wk.speed_y, -0xE4000);
    EXPECT_EQ(calls_of("pls2d_set(6)"), 1);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(42)"), 1);
    EXPECT_TRUE(play_to_step(f2d, p, 5));
    EXPECT_EQ(calls_of("cam_shake_set(1)"), 1);
    p->attack_result = hit;
    EXPECT_TRUE(play_to_hand_back(f2d, p));
    EXPECT_EQ(calls_of(hit ? "pls2d_set(4)" : "pls2d_set(5)"), 1);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(44)"), hit);
  }
  CASE(nullptr, 0);
}

// ---- The sweeps: every chain built here hands back ----

bool no_supers(uint16_t) { return false; }

// The air moves start as from a jump: under gravity.
PLW* sweep_set_up(uint8_t c, uint8_t facing) {
  PLW* p = set_up_2a2d(c, facing);
  p->wk.accel_y = -0x6000;
  return p;
}

void sweep_2a2d() {
  const sweep_chain chains_2a[] = {
      {"0x2a intro", routine_intro, mode_intro, 0, 0, 0, 0x00},
      {"0x2a intro vs 0x2f", routine_intro, mode_intro, 0, 0, 0, 0x2f},
      {"0x2a standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x2a standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x2a punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x2a kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
      {"0x2a special 1", routine_play, mode_special, 1, 0, 0, 0},
      {"0x2a special 3", routine_play, mode_special, 3, 0, 0, 0},
      {"0x2a special 4", routine_play, mode_special, 4, 0, 0, 0},
      {"0x2a special 5", routine_play, mode_super, 5, 0, 0, 0},
      {"0x2a special 6", routine_play, mode_super, 6, 0, 0, 0},
      {"0x2a special 7", routine_play, mode_super, 7, 0, 0, 0},
  };
  const sweep_fighter f2a_sweep = {0x2a, pl2a_atck, pl2a_special, pl2a_nage, pl2a_appear, 0, no_supers, sweep_set_up};
  int32_t n2a = sizeof chains_2a / sizeof chains_2a[0];
  EXPECT_EQ(sweep_character(f2a_sweep, chains_2a, n2a), 12 * n2a);
  const sweep_chain chains_2d[] = {
      {"0x2d standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x2d throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x2d kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
      {"0x2d special 0", routine_play, mode_special, 0, 0, 0, 0},
      {"0x2d special 1", routine_play, mode_special, 1, 0, 0, 0},
      {"0x2d special 2", routine_play, mode_special, 2, 0, 0, 0},
      {"0x2d special 3", routine_play, mode_special, 3, 0, 0, 0},
      {"0x2d special 4", routine_play, mode_special, 4, 0, 0, 0},
      {"0x2d special 6", routine_play, mode_special, 6, 0, 0, 0},
      {"0x2d special 8", routine_play, mode_special, 8, 0, 0, 0},
      {"0x2d special 10", routine_play, mode_special, 10, 0, 0, 0},
      {"0x2d special 13", routine_play, mode_special, 13, 0, 0, 0},
      {"0x2d special 14", routine_play, mode_special, 14, 0, 0, 0},
      {"0x2d special 15", routine_play, mode_special, 15, 0, 0, 0},
      {"0x2d special 5", routine_play, mode_super, 5, 0, 0, 0},
      {"0x2d special 7", routine_play, mode_super, 7, 0, 0, 0},
      {"0x2d special 9", routine_play, mode_super, 9, 0, 0, 0},
      {"0x2d special 11", routine_play, mode_super, 11, 0, 0, 0},
      {"0x2d special 12", routine_play, mode_super, 12, 0, 0, 0},
  };
  const sweep_fighter f2d_sweep = {0x2d, pl2d_atck, pl2d_special, pl2d_nage, pl2d_appear, 0, no_supers, sweep_set_up};
  int32_t n2d = sizeof chains_2d / sizeof chains_2d[0];
  EXPECT_EQ(sweep_character(f2d_sweep, chains_2d, n2d), 12 * n2d);
}

}  // namespace

SCENARIO(character_moves_2a2d) {
  if (port_test::scenario_usage("usage: character_moves_2a2d FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (player_test::load_character(port_test::scenario_argv[0], "moves2a2d.bin", image, sizeof image) == 0) return;
  alias(2, 35, 1, 1);
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  normals_2a();
  held_dash_2a();
  blackout_2a();
  chain_2a();
  intro_vs_2f();
  win_2a();
  alias(2, 59, 1, 2);  // 0x2a's blackout releases on a marker of its 2/59
  punches_2d();
  glide_2d();
  grab_2d();
  shells_2d();
  sweep_2a2d();
  unbind_2a2d();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x2a and 0x2d");
}
