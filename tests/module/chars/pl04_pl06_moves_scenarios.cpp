// The grapplers 0x04's and 0x06's move chains played frame by frame on the synthetic character
// "moves0406" (tests/module/player/characters/moves0406.json): every animation is the generic
// one of moves.json (2-frame frames with the markers 1, 0, 2, 0, 3, 0, 0x80, 4, 0x81, 5, 6, 7,
// then a hold frame); group 1 also holds a hold loop (1/3: marker 1 on every frame), a walk loop
// (1/4: +177 = 1 on every frame), a flash (1/5: +177 = 1, then marker 1), a dash (1/6: marker 1,
// marker 2 some 60 frames later) and a lift (1/7: markers 1 and 2, marker 4 some 60 frames
// later) and a push-back (1/8: +177 = 1, then the markers 1-4 only), which the cases point the
// animations of the held throws, the type-2 intro, 0x04's specials 2, 8 and 9 and 0x06's dash
// and super throw at. Attack row r of the box
// tables reaches r units and the throw box is a point, so a catch with row r passes at distance
// r and fails at r + 1. The catch tests, the hold's struggle and the catch itself run for real.
// Usage: character_moves_0406 FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/grapple.h"
#include "game/chars/pl04.h"
#include "game/chars/pl06.h"
#include "game/player/char_frame.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t routine_play = 0, routine_throw = 2, routine_held = 3, routine_intro = 7;
constexpr uint8_t mode_normal = 5, mode_special = 7, mode_super = 8, mode_throw = 3, mode_intro = 1;

// ---- Recorders of the grapplers' own callees ----

int32_t rec_dm_calc3(PLW*, int32_t row) {
  note("catch_dm_calc3", 1, &row);
  return 0;
}
void rec_cm_vo(PLW*, int32_t id) { note("VorqSnd_cm_vo_Req", 1, &id); }
void rec_vib(int32_t pad, int32_t pattern) {
  int32_t a[2] = {pad, pattern};
  note("Vib_req", 2, a);
}
void rec_spe_ctr(PLW*, int32_t, int32_t) { note("ef_phit_spe_ctr_set"); }
// A shell recorder answers with a new address each call while the pool has room (shell_answer
// non-zero), 0 once it is empty.
void next_shell(PLW* p) {
  p->registered_work = shell_answer;
  if (shell_answer != 0) shell_answer += 0x180;
}
HITCK_WORK* rec_pshl04(PLW* p, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pshl04_set", 2, a);
  next_shell(p);
  return nullptr;
}
void rec_pls04(PLW*, int32_t flag) { note("pls04_set", 1, &flag); }
HITCK_WORK* rec_pshl06(PLW* p) {
  note("pshl06_set");
  next_shell(p);
  return nullptr;
}
WORK* rec_pls06(PLW*, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pls06_set", 2, a);
  return nullptr;
}

void bind_grapplers() {
  using port_test::bind;
  bind(grab_call::catch_dm_calc3, rec_dm_calc3);
  bind(grab_call::VorqSnd_cm_vo_Req, rec_cm_vo);
  bind(grab_call::Vib_req, rec_vib);
  bind(grab_call::ef_phit_spe_ctr_set, rec_spe_ctr);
  bind(pl04_call::pshl04_set, rec_pshl04);
  bind(pl04_call::pls04_set, rec_pls04);
  bind(pl06_call::pshl06_set, rec_pshl06);
  bind(pl06_call::pls06_set, rec_pls06);
}

void unbind_grapplers() {
  using port_test::unbind;
  unbind(grab_call::catch_dm_calc3);
  unbind(grab_call::VorqSnd_cm_vo_Req);
  unbind(grab_call::Vib_req);
  unbind(grab_call::ef_phit_spe_ctr_set);
  unbind(pl04_call::pshl04_set);
  unbind(pl04_call::pls04_set);
  unbind(pl06_call::pshl06_set);
  unbind(pl06_call::pls06_set);
}

// ---- The image and its animations ----

const char* fixtures;


// The image of character c: 0x04's held throw, type-2 intro and special 8 on the loops and the
// flash of group 1; 0x06's held throw on the hold loop, its dash and super throw on the dash and
// the lift.
bool load_image(uint8_t c) {
  if (player_test::load_character(fixtures, "moves0406.bin", image, sizeof image) == 0) return false;
  if (c == 0x04) {
    alias(2, 46, 1, 3);
    alias(0, 81, 1, 4);
    alias(2, 35, 1, 5);
    for (uint32_t s = 0; s < 3; s++) alias(2, 8 + s, 1, 8);
    alias(2, 48, 1, 8);
  } else {
    alias(2, 1, 1, 3);
    for (uint32_t s = 0; s < 3; s++) alias(2, 8 + s, 1, 6);
    alias(2, 30, 1, 7);
  }
  return true;
}

// ---- Playing ----

int32_t (*dispatcher(uint8_t c, uint8_t routine, uint8_t mode))(PLW*) {
  if (routine == routine_intro) return c == 0x04 ? pl04_appear : pl06_appear;
  if (routine == routine_throw) return c == 0x04 ? pl04_nage : pl06_nage;
  if (mode == mode_normal) return c == 0x04 ? pl04_atck : pl06_atck;
  return c == 0x04 ? pl04_special : pl06_special;
}

bool is_super(uint8_t c, uint16_t number) { return c == 0x04 ? number == 5 || number == 8 : number == 4 || number == 6; }

PLW* move(uint8_t c, uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up(c, facing);
  p->special_no = number;
  p->strength = strength;
  start(p, routine_play, is_super(c, number) ? mode_super : mode_special);
  return p;
}

const char* play(PLW* p) { return frame(p, dispatcher(p->wk.char_id, p->wk.rtn[0], p->wk.rtn[1])); }

bool to_step(PLW* p, int32_t step) {
  for (int32_t n = 0; n < 400 && mv_step(p) != step; n++) play(p);
  return mv_step(p) == step;
}

int32_t frames_in_step(PLW* p) {
  int32_t step = mv_step(p), n = 0;
  while (mv_step(p) == step && n < 400) {
    play(p);
    n++;
  }
  return n;
}

bool back_to_play(PLW* p, uint8_t routine, uint8_t mode) {
  return play_until_back(p, dispatcher(p->wk.char_id, routine, mode), routine, mode, 600, nullptr) > 0;
}

// The opponent where a catch can take it: in play, `d` units ahead on the x axis, not airborne.
PLW* opponent_at(PLW* p, int32_t d) {
  PLW* o = pl_opponent(p);
  pl_routine_set(o, 0, 0, 0);
  o->vitality = 100;
  o->wk.x = p->wk.x + d * 0x10000;
  return o;
}

// The x speed as the player faces (positive forward).
int32_t forward_speed(const PLW* p) { return p->wk.facing != 0 ? p->wk.speed_x : -p->wk.speed_x; }

// The data tables of the specials: the test's own rows (rising at 4.0 under -0.25 unless said).
void rate_rows() {
  for (int32_t s = 0; s < 3; s++) {
    int32_t* fours[] = {sp63_rate_t, sp66_rate_t, sp73_rate_t, sp76_rate_t, sp8_rate_t, sp1_rate_t};
    for (int32_t* t : fours) {
      t[4 * s + 0] = 0x10000;
      t[4 * s + 1] = 0;
      t[4 * s + 2] = 0x40000;
      t[4 * s + 3] = -0x4000;
    }
    sp5_rate_t[2 * s] = 0x50000;
    sp5_rate_t[2 * s + 1] = -0x8000;
    sp61_rate_t[2 * s] = 0x30000;
    sp61_rate_t[2 * s + 1] = 0;
    sp6_time_t[s] = static_cast<uint8_t>(10 + s);
    sp64_rate_t[s] = -0x6000;
    sp74_rate_t[s] = -0x6000;
    sp31_rate_t[2 * s] = 0x20000;
    sp31_rate_t[2 * s + 1] = -0x2000;
    sp4_rate_t[s] = -0x20000;
    for (int32_t k = 0; k < 4; k++) sp5_hit_dt_t[4 * s + k] = static_cast<uint8_t>(100 + 10 * s + k);
    for (int32_t m = 0; m < 5; m++) sp6_pos_t[5 * s + m] = static_cast<int16_t>(m + 10 * s);
  }
  // 0x06's move 1: 4.0 forward slowing by 0.25, 3.0 up.
  for (int32_t s = 0; s < 3; s++) {
    sp1_rate_t[4 * s + 0] = 0x40000;
    sp1_rate_t[4 * s + 1] = -0x4000;
    sp1_rate_t[4 * s + 2] = 0x30000;
    sp1_rate_t[4 * s + 3] = 0;
  }
}

// ---- The held throws: hits until the hold runs out, shortened by the victim's mashing ----

struct hold_case {
  const char* label;
  uint16_t change;  // the victim's changed bits on each of frames 10-14
  int16_t vitality;
  int32_t release;  // frame on which the release animation starts
};

void held_throw(uint8_t c, int32_t first_row, int32_t later_row, uint32_t release_anim, int32_t out_row) {
  // The hold of 180: the 181st struggle frame ends it, the next marker hits once more and lets go.
  const hold_case cases[] = {
      {"no mashing", 0, 100, 183},
      {"lever changes", pl_lever_forward, 100, 183 - 5 * 3},
      {"button changes", 0x100, 100, 183 - 5},
      {"knocked out", 0, 0, 2},
  };
  for (const hold_case& k : cases) {
    CASE(k.label, c);
    trace_case = k.label;
    PLW* p = set_up(c, 1);
    PLW* o = opponent_at(p, 0);
    o->vitality = k.vitality;
    throw_call::ok_catch(p);
    p->throw_kind = 1;
    start(p, routine_throw, mode_throw);
    char first[32], later[32], out[32];
    snprintf(first, sizeof first, "catch_dm_calc3(%d)", first_row);
    snprintf(later, sizeof later, "catch_dm_calc3(%d)", later_row);
    snprintf(out, sizeof out, "catch_out(%d)", out_row);
    int32_t release = 0, firsts = 0, laters = 0;
    for (int32_t n = 1; n <= 400 && release == 0; n++) {
      o->lever_face[lever_changed] = n >= 10 && n < 15 ? k.change : 0;
      play(p);
      firsts += frame_called(first) ? 1 : 0;
      laters += frame_called(later) ? 1 : 0;
      if (p->anim_group == 2 && p->anim_no == release_anim) release = n;
    }
    EXPECT_EQ(release, k.release);
    EXPECT_EQ(firsts, 1);
    EXPECT_EQ(laters, k.release - 2);  // a hit on every held frame
    EXPECT_EQ(o->wk.rtn[0], routine_held);
    play(p);  // the release animation's first marker throws the victim out
    EXPECT_TRUE(frame_called(out));
    EXPECT_TRUE(back_to_play(p, routine_throw, mode_throw));
    if (c == 0x04) EXPECT_EQ(o->round_flag, 1);
  }
  CASE(nullptr, 0);
}

// ---- 0x04: the grab rows of specials 1 and 7, special 7's hand-over to special 6 ----

void grab_rows() {
  struct row {
    uint16_t special;
    uint8_t s, step_countdown;
    int32_t distance;
    bool caught;
  } rows[] = {
      {1, 0, 0, 74, true},  {1, 0, 0, 75, false}, {1, 2, 0, 76, true},  {1, 0, 1, 77, true},
      {1, 0, 1, 78, false}, {1, 1, 0, 78, false}, {1, 2, 1, 79, true},  {7, 0, 0, 80, true},
      {7, 0, 0, 81, false}, {7, 1, 1, 81, true},  {7, 2, 1, 82, false},
  };
  for (const row& r : rows) {
    CASE("grab", r.special * 10000 + r.s * 1000 + r.step_countdown * 100 + r.distance);
    PLW* p = move(0x04, r.special, r.s, 1, "0x04 grab rows");
    PLW* o = opponent_at(p, r.distance);
    p->step_countdown = r.step_countdown;
    play(p);
    if (r.special == 7) play(p);  // the check runs once, in step 1
    EXPECT_EQ(o->wk.rtn[0], r.caught ? routine_held : routine_play);
    if (r.special == 1) {
      EXPECT_EQ(mv_step(p), r.caught ? 1 : 6);
      EXPECT_EQ(p->anim_no, r.caught ? 5u : 2u + r.s);
      EXPECT_EQ(calls_of("super_add(4)"), r.caught ? 1 : 0);
    } else if (r.caught) {
      EXPECT_EQ(mv_step(p), 2);
      EXPECT_EQ(p->anim_no, 31u);
    } else {
      // The miss: special 6 from its first step on the next frame, the strength unchanged.
      EXPECT_EQ(p->special_no, 6);
      EXPECT_EQ(mv_step(p), 0);
      play(p);
      EXPECT_EQ(mv_step(p), 1);
      EXPECT_EQ(p->anim_no, 22u + r.s);
      EXPECT_EQ(p->strength, r.s);
    }
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(8)"), r.caught ? 1 : 0);
    EXPECT_TRUE(back_to_play(p, routine_play, mode_special));
  }
  CASE(nullptr, 0);
}

// ---- 0x04 special 8: only an airborne opponent, only while rising ----

void air_grab() {
  struct row {
    const char* label;
    uint8_t s;
    bool airborne;
    int32_t rising_distance;  // the opponent's distance while the thrower rises (then 0)
    int32_t caught_step;      // 0: never caught
    uint32_t caught_anim;
  } rows[] = {
      {"light", 0, true, 0, 5, 36},         {"medium", 1, true, 0, 7, 39},
      {"heavy", 2, true, 0, 12, 42},        {"grounded", 1, false, 0, 0, 0},
      {"in reach past the apex", 2, true, -40, 0, 0},
  };
  for (const row& r : rows) {
    CASE(r.label, r.s);
    PLW* p = move(0x04, 8, r.s, 1, r.label);
    PLW* o = opponent_at(p, r.rising_distance);
    o->airborne = r.airborne ? 1 : 0;
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(p->airborne, 1);
    EXPECT_EQ(calls_of("pl_spcom_ef(-71,59)"), 1);
    EXPECT_EQ(calls_of("super_time_set"), 1);
    int32_t caught_at = 0;
    while (mv_step(p) == 2 && trace_frame < 300) {
      play(p);
      if (o->wk.rtn[0] == routine_held && caught_at == 0) caught_at = mv_step(p);
    }
    EXPECT_EQ(caught_at, r.caught_step);
    if (r.caught_step != 0) {
      EXPECT_EQ(p->anim_no, r.caught_anim);
    } else {
      // Past the apex: falling, and no catch even with the opponent in reach.
      EXPECT_EQ(mv_step(p), 3);
      EXPECT_EQ(p->anim_no, 37u);
      o->wk.x = p->wk.x;
    }
    bool held = caught_at != 0;
    for (int32_t n = 0; n < 600 && p->wk.rtn[1] == mode_super; n++) {
      play(p);
      held = held || o->wk.rtn[0] == routine_held;
    }
    EXPECT_EQ(p->wk.rtn[1], 0);
    EXPECT_EQ(p->super_freeze, 0);
    EXPECT_EQ(held, r.caught_step != 0);
  }
  CASE(nullptr, 0);
}

// ---- 0x04's intro against 0x23: 1.5 forward, the bounce at -6.0, 1.5 again, 3.0 back ----

void intro_against_0x23() {
  pl_init_pos_tbl[0] = -0x500000;
  pl_init_pos_tbl[3] = 0x500000;
  for (uint32_t side = 0; side < 2; side++) {
    CASE("side", side);
    trace_case = "0x04 intro against 0x23";
    set_up(0x04, 1);
    PLW* p = &player_work[side];
    p->wk.facing = static_cast<uint8_t>(side ^ 1);
    pl_opponent(p)->wk.char_id = 0x23;
    start(p, routine_intro, mode_intro);
    int32_t speeds[8] = {}, frames[8] = {}, runs = 0;
    int32_t x = p->wk.x;
    for (int32_t n = 0; n < 400 && p->wk.rtn[0] == routine_intro; n++) {
      uint8_t phase = p->char_work[965 - 960];
      play(p);
      int32_t dx = p->wk.x - x;
      x = p->wk.x;
      // Moving frames of the walk and the step back (not the frame that puts x on the start).
      if (dx == 0 || phase != p->char_work[965 - 960] || (phase != 1 && phase != 2)) continue;
      int32_t forward = p->wk.facing != 0 ? dx : -dx;
      if (runs == 0 || speeds[runs - 1] != forward) {
        if (runs == 8) break;
        speeds[runs++] = forward;
      }
      frames[runs - 1]++;
    }
    EXPECT_EQ(runs, 4);
    const int32_t want[4] = {0x18000, -0x60000, 0x18000, -0x30000};
    const int32_t want_frames[4] = {22, 5, 20, 7};
    for (int32_t i = 0; i < 4; i++) {
      CASE("run", static_cast<int32_t>(side) * 10 + i);
      EXPECT_EQ(speeds[i], want[i]);
      EXPECT_EQ(frames[i], want_frames[i]);
    }
    CASE("side", side);
    EXPECT_EQ(p->wk.rtn[0], routine_play);
    EXPECT_EQ(p->wk.x, side == 0 ? -0x500000 : 0x500000);
    EXPECT_EQ(p->scroll_hold, 0);
    EXPECT_EQ(calls_of("VorqSnd_cm_vo_Req(42)"), 2);
    int32_t opponent_pad = static_cast<int32_t>(side ^ 1);
    char vib[32];
    snprintf(vib, sizeof vib, "Vib_req(%d,4)", opponent_pad);
    EXPECT_EQ(calls_of(vib), 2);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(16)"), 1);
  }
  CASE(nullptr, 0);
}

// ---- 0x04 specials 2 and 9: the push-back by the marker, a disc value ----

void push_back() {
  PLW* p = move(0x04, 2, 1, 1, "0x04 special 2 push-back");
  play(p);
  EXPECT_EQ(calls_of("super_add(4)"), 1);
  int16_t x = p->wk.x_int;
  p->wk.frame_b3 = 3;
  p->wk.frame_timer = 5;
  EXPECT_TRUE(play(p) == nullptr);
  EXPECT_EQ(p->wk.x_int, x - sp6_pos_t[5 + 3]);  // against the facing
  EXPECT_EQ(p->wk.frame_b3, 0);
  x = p->wk.x_int;
  p->wk.frame_b3 = 7;
  p->wk.frame_timer = 5;
  EXPECT_STREQ(play(p), "sp6_pos_t[12]");
  EXPECT_EQ(p->wk.x_int, x);
  EXPECT_TRUE(back_to_play(p, routine_play, mode_special));
  EXPECT_EQ(calls_of("pshl04_set(0,0)"), 1);

  // Special 9 always reads the light row.
  p = move(0x04, 9, 2, 0, "0x04 special 9 push-back");
  play(p);
  EXPECT_EQ(p->strength, 0);
  x = p->wk.x_int;
  p->wk.frame_b3 = 4;
  p->wk.frame_timer = 5;
  play(p);
  EXPECT_EQ(p->wk.x_int, x + sp6_pos_t[4]);
}

// ---- 0x06 move 0: the dash and its three ends ----

void dash_attack() {
  const int32_t dash_frames[3] = {10, 13, 41};
  for (uint8_t s = 0; s < 3; s++) {
    for (int32_t end = 0; end < 4; end++) {  // runs out, connects, edge ahead, push contact
      CASE("dash", s * 10 + end);
      PLW* p = move(0x06, 0, s, end & 1, "0x06 move 0");
      play(p);
      EXPECT_EQ(forward_speed(p), static_cast<int32_t>(0x60000 + 0x20000 * s));
      EXPECT_TRUE(to_step(p, 2));
      EXPECT_EQ(p->airborne, 1);
      EXPECT_EQ(frames_in_step(p), 1);
      EXPECT_EQ(mv_step(p), 3);
      int32_t n = 0;
      while (mv_step(p) == 3 && n < 100) {
        if (n == 4 && end == 1) p->attack_result = 1;
        if (n == 4 && end == 2) p->edge_pushed = static_cast<uint8_t>(p->wk.facing + 1);
        if (n == 4 && end == 3) p->pushing = 1;
        play(p);
        n++;
      }
      if (end == 0) {
        EXPECT_EQ(n, dash_frames[s]);
        EXPECT_EQ(mv_step(p), 5);
        EXPECT_EQ(p->wk.speed_x, 0);
      } else {
        EXPECT_EQ(n, 5);
        EXPECT_EQ(mv_step(p), end == 1 ? 4 : end == 2 ? 5 : 6);
      }
      if (end == 1) {
        play(p);
        EXPECT_EQ(forward_speed(p), -0x40000);
        EXPECT_EQ(p->wk.accel_x, p->wk.facing != 0 ? 0x2000 : -0x2000);
      }
      EXPECT_TRUE(back_to_play(p, routine_play, mode_special));
    }
  }
  CASE(nullptr, 0);
}

// ---- 0x06 move 3: the window of the heaviest pressed punch; a CPU plays one loop ----

void repeated_punches() {
  struct row {
    const char* label;
    uint8_t s;
    uint16_t press;  // opponent-relative newly pressed word on the first looping frame
    uint8_t cpu;
    int16_t vitality;
    int32_t frames;  // in the looping step
    uint32_t closing;
  } rows[] = {
      {"light, no press", 0, 0, 0, 100, 16, 22},    {"medium, no press", 1, 0, 0, 100, 14, 23},
      {"heavy, no press", 2, 0, 0, 100, 12, 24},    {"light and heavy", 0, 0x500, 0, 100, 13, 24},
      {"medium at heavy", 2, 0x200, 0, 100, 15, 23}, {"light at medium", 1, 0x100, 0, 100, 17, 22},
      {"opponent out", 0, 0x400, 0, -1, 16, 22},
  };
  for (const row& r : rows) {
    CASE(r.label, r.s);
    PLW* p = move(0x06, 3, r.s, 1, r.label);
    pl_opponent(p)->vitality = r.vitality;
    EXPECT_TRUE(to_step(p, 2));
    int32_t n = 0;
    while (mv_step(p) == 2 && n < 100) {
      p->lever_opponent[lever_pressed] = n == 0 ? r.press : 0;
      play(p);
      n++;
    }
    EXPECT_EQ(n, r.frames);
    EXPECT_EQ(p->anim_no, r.closing);
    EXPECT_EQ(p->chained, r.press != 0 && r.vitality > 0 ? 1 : 0);
  }
  CASE(nullptr, 0);

  // Pressing every 8 frames keeps the loop going, the loop animation restarting at each end.
  PLW* p = move(0x06, 3, 1, 1, "0x06 move 3 looping");
  EXPECT_TRUE(to_step(p, 2));
  bool restarted = false;
  for (int32_t n = 0; n < 120; n++) {
    p->lever_opponent[lever_pressed] = n % 8 == 0 ? 0x200 : 0;
    play(p);
    if (p->anim_no == 20u) restarted = true;
  }
  EXPECT_EQ(mv_step(p), 2);
  EXPECT_TRUE(restarted);

  // A CPU plays one loop and no press counts.
  p = move(0x06, 3, 0, 1, "0x06 move 3 CPU");
  p->cpu = 1;
  EXPECT_TRUE(to_step(p, 2));
  int32_t n = 0;
  while (mv_step(p) == 2 && n < 100) {
    p->lever_opponent[lever_pressed] = 0x100;
    play(p);
    n++;
  }
  EXPECT_TRUE(n > 16);  // to the end of the animation, past the light window
  EXPECT_EQ(p->anim_no, 22u);
  EXPECT_EQ(p->chained, 0);
}

// ---- 0x06 move 4: two, three, or two shells and a slide, none counted live; an empty pool changes
// nothing else ----

void shell_dash() {
  const int32_t shells[3] = {2, 3, 2};
  for (uint8_t s = 0; s < 3; s++) {
    for (int32_t pool = 0; pool < 2; pool++) {
      CASE("strength, pool", s * 10 + pool);
      PLW* p = move(0x06, 4, s, 1, "0x06 move 4");
      shell_answer = pool ? 0x400000 : 0;
      play(p);
      EXPECT_EQ(forward_speed(p), s == 0 ? 0x80000 : 0xA0000);
      EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(28)"), 1);
      bool slid = false;
      int32_t n = 0;
      for (; n < 600 && p->wk.rtn[1] == mode_super; n++) {
        play(p);
        if (mv_step(p) == 9 && !slid) {
          slid = true;
          EXPECT_EQ(p->wk.speed_x, 0xA0000);
          EXPECT_EQ(p->wk.accel_x, -0x8000);
        }
      }
      EXPECT_TRUE(n < 600);
      EXPECT_EQ(calls_of("pshl06_set"), shells[s]);
      EXPECT_EQ(p->live_shells, 0);  // the riders are never counted, made or not
      EXPECT_EQ(slid, s == 2);
      EXPECT_EQ(calls_of("pl_spcom_ef(13,90)"), 1);
      EXPECT_EQ(calls_of("pl_to_sit"), 1);
    }
  }
  CASE(nullptr, 0);
}

// ---- 0x06's jump attack: the lever steers by the jump kind ----

void steered_jump() {
  struct row {
    uint8_t jump_kind;
    uint16_t lever;
    int32_t forward;  // per frame, positive forward
    const char* hole;
  } rows[] = {
      {255, pl_lever_forward, 0x10000, nullptr}, {0, pl_lever_forward, 0x18000, nullptr},
      {1, pl_lever_forward, 0x28000, nullptr},   {1, pl_lever_back, -0x28000, nullptr},
      {0, 0, 0, nullptr},                         {7, pl_lever_forward, 0, "pl06_jatck00: jump kind"},
  };
  for (uint8_t facing = 0; facing < 2; facing++) {
    for (const row& r : rows) {
      CASE("jump kind, lever", facing * 100000 + r.jump_kind * 100 + r.lever);
      trace_case = "0x06 jump attack";
      PLW* p = set_up(0x06, facing);
      p->attack_stance = 2;
      p->jump_kind = r.jump_kind;
      p->input_copy = static_cast<int16_t>(r.lever);
      p->airborne = 1;
      p->wk.y_int = 80;
      start(p, routine_play, mode_normal);
      mv_anim(p, 1, 4);  // +177 = 1 on every frame
      int32_t x = p->wk.x;
      EXPECT_STREQ(play(p), r.hole);
      EXPECT_EQ(p->wk.x - x, facing ? r.forward : -r.forward);
    }
  }
  CASE(nullptr, 0);
}

// ---- The sweep: every chain from step 0 hands back, with the opponent out of reach and held ----

struct chain {
  const char* label;
  uint8_t routine, mode;
  uint8_t kind, stance, opponent;
  uint8_t mode_after;  // the jump attack lands through the landing mode
};

int32_t sweep_character(uint8_t c, const chain* chains, int32_t count, uint16_t specials) {
  int32_t played = 0;
  auto run = [&](const chain& ch, uint16_t number, uint8_t s, uint8_t facing, uint8_t forward, bool reach) {
    trace_case = ch.label;
    PLW* p = set_up(c, facing);
    p->strength = s;
    p->special_no = number;
    p->attack_kind = ch.kind;
    p->throw_kind = ch.kind;
    p->attack_stance = ch.stance;
    p->input_copy = forward ? pl_lever_forward : 0;
    if (ch.stance == 2) {
      p->airborne = 1;
      p->wk.y_int = 40;
      p->wk.accel_y = -0x6000;
    }
    PLW* o = pl_opponent(p);
    o->wk.char_id = ch.opponent;
    if (reach) {
      opponent_at(p, 0);
      o->airborne = number == 8 && c == 0x04 ? 1 : 0;
      if (ch.routine == routine_throw) throw_call::ok_catch(p);
    }
    start(p, ch.routine, ch.mode);
    const char* hole = nullptr;
    int32_t n = play_until_back(p, dispatcher(c, ch.routine, ch.mode), ch.routine, ch.mode, 600, &hole);
    EXPECT_TRUE(n > 0);
    EXPECT_TRUE(hole == nullptr);
    if (hole) port_test::write(hole);
    EXPECT_TRUE(p->wk.rtn[0] == 0 && p->wk.rtn[1] == ch.mode_after);
    played++;
  };
  for (uint8_t s = 0; s < 3; s++) {
    for (uint8_t facing = 0; facing < 2; facing++) {
      for (uint8_t forward = 0; forward < 2; forward++) {
        for (int32_t reach = 0; reach < 2; reach++) {
          int32_t id = c * 100000 + s * 1000 + facing * 100 + forward * 10 + reach;
          for (int32_t i = 0; i < count; i++) {
            CASE(chains[i].label, id);
            run(chains[i], 0, s, facing, forward, reach != 0);
          }
          for (uint16_t m = 0; m < specials; m++) {
            CASE("special", id + m * 1000000);
            chain sp = {"special", routine_play, is_super(c, m) ? mode_super : mode_special, 0, 0, 0, 0};
            run(sp, m, s, facing, forward, reach != 0);
          }
        }
      }
    }
  }
  CASE(nullptr, 0);
  return played;
}

void sweep() {
  const chain chains_04[] = {
      {"0x04 intro", routine_intro, mode_intro, 0, 0, 0x02, 0},
      {"0x04 intro against 0x18", routine_intro, mode_intro, 0, 0, 0x18, 0},
      {"0x04 intro against 0x23", routine_intro, mode_intro, 0, 0, 0x23, 0},
      {"0x04 standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x04 standing kick", routine_play, mode_normal, 1, 0, 0, 0},
      {"0x04 crouching punch", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x04 crouching kick", routine_play, mode_normal, 1, 1, 0, 0},
      {"0x04 punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x04 kick throw", routine_throw, mode_throw, 1, 0, 0, 0},
  };
  const chain chains_06[] = {
      {"0x06 intro", routine_intro, mode_intro, 0, 0, 0x02, 0},
      {"0x06 standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x06 standing kick", routine_play, mode_normal, 1, 0, 0, 0},
      {"0x06 crouching punch", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x06 crouching kick", routine_play, mode_normal, 1, 1, 0, 0},
      {"0x06 jump attack", routine_play, mode_normal, 0, 2, 0, 3},
      {"0x06 punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x06 kick throw", routine_throw, mode_throw, 1, 0, 0, 0},
  };
  EXPECT_TRUE(load_image(0x04));
  int32_t played = sweep_character(0x04, chains_04, 9, 10);
  EXPECT_TRUE(load_image(0x06));
  played += sweep_character(0x06, chains_06, 8, 8);
  EXPECT_EQ(played, 24 * (9 + 10) + 24 * (8 + 8));
}

}  // namespace

SCENARIO(character_moves_0406) {
  if (port_test::scenario_usage("usage: character_moves_0406 FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  fixtures = port_test::scenario_argv[0];
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  bind_grapplers();
  rate_rows();
  if (load_image(0x04)) {
    held_throw(0x04, 109, 110, 47, 117);
    grab_rows();
    air_grab();
    intro_against_0x23();
    push_back();
  }
  if (load_image(0x06)) {
    held_throw(0x06, 89, 94, 2, 133);
    dash_attack();
    repeated_punches();
    shell_dash();
    steered_jump();
  }
  sweep();
  unbind_grapplers();
  unbind_recorders();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x04 and 0x06");
}
