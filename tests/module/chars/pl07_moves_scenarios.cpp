// Character 0x07's move chains played frame by frame on the synthetic character "moves07"
// (tests/module/player/characters/moves07.json): every animation is the generic one of
// moves.json (2-call frames with the markers 1, 0, 2, 0, 3, 0, 0x80, 4, 0x81, 5, 6, 7, then a
// hold frame) but for the four of group 1 that the cases point animations at: 1/1 move 4's hop
// and hold (flash marker 0x80, its end, the take-off frame, then a loop of 4-call frames whose
// markers 1, 2, 3 name dash frames), 1/2 the dash (eight frames of 2..9 calls, then the hold
// frame), 1/3 a fall that falls only on every other frame (markers 1, 0, looping) and 1/4 move
// 7's long animation (marker 1, 0, then 60 one-call frames) and 1/5 a normal whose 2-call frames
// carry the markers 1, 0 in turn, then the hold frame. An animation's end report is bit 7 of
// +179, which a looping frame's jump flag sets too: the loops serve steps that never wait for
// the end.
// Usage: character_moves_07 FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/grapple.h"
#include "game/chars/pl07.h"
#include "game/player/char_frame.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t routine_play = 0, routine_throw = 2, routine_intro = 7;
constexpr uint8_t mode_normal = 5, mode_special = 7, mode_super = 8, mode_throw = 3, mode_intro = 1;
constexpr uint8_t last_dash_frame = 8;  // 1/2's hold frame

// ---- Recorders of the unit's own callees ----

int32_t dm_answer;      // catch_dm_calc3's reply
int32_t escape_answer;  // pl_nige_check's reply
int32_t escape_checks, struggle_checks;

int32_t rec_dm_calc3(PLW*, int32_t row) {
  note("catch_dm_calc3", 1, &row);
  return dm_answer;
}
void rec_cm_vo(PLW*, int32_t id) { note("VorqSnd_cm_vo_Req", 1, &id); }
void rec_furi(PLW*) { struggle_checks++; }
int32_t rec_nige(PLW*, PLW*) {
  escape_checks++;
  return escape_answer;
}
void rec_spcom_ef2(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("pl_spcom_ef2", 2, a);
}
void rec_sd_stop(PLW*) { note("pl_sd_stop"); }
void rec_pls07(PLW*, int32_t kind) { note("pls07_set", 1, &kind); }

PLW* set_up_07(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(grab_call::catch_dm_calc3, rec_dm_calc3);
  bind(grab_call::VorqSnd_cm_vo_Req, rec_cm_vo);
  bind(pl07_call::pl_furi_check, rec_furi);
  bind(pl07_call::pl_nige_check, rec_nige);
  bind(pl07_call::pl_spcom_ef2, rec_spcom_ef2);
  bind(pl07_call::pl_sd_stop, rec_sd_stop);
  bind(pl07_call::pls07_set, rec_pls07);
  dm_answer = 0;
  escape_answer = 0;
  escape_checks = 0;
  struggle_checks = 0;
  return p;
}

void unbind_07() {
  using port_test::unbind;
  unbind(grab_call::catch_dm_calc3);
  unbind(grab_call::VorqSnd_cm_vo_Req);
  unbind(pl07_call::pl_furi_check);
  unbind(pl07_call::pl_nige_check);
  unbind(pl07_call::pl_spcom_ef2);
  unbind(pl07_call::pl_sd_stop);
  unbind(pl07_call::pls07_set);
  unbind_recorders();
}

// ---- The image and its animations ----

const char* fixtures;


// Move 4's hop, hold and dash, the rising roll's falls and move 7 on the animations of group 1.
bool load_image() {
  if (player_test::load_character(fixtures, "moves07.bin", image, sizeof image) == 0) return false;
  for (uint32_t s = 0; s < 3; s++) {
    alias(2, 51 + 2 * s, 1, 1);
    alias(2, 52 + 2 * s, 1, 2);
    alias(2, 28 + 2 * s, 1, 3);
    alias(2, 63 + s, 1, 4);
  }
  return true;
}

// ---- Playing ----

bool super_move(uint16_t m) { return m == 4 || m == 6 || m == 7; }

PLW* move(uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up_07(0x07, facing);
  p->special_no = number;
  p->strength = strength;
  start(p, routine_play, super_move(number) ? mode_super : mode_special);
  return p;
}

const char* play(PLW* p) {
  int32_t (*d)(PLW*) = p->wk.rtn[0] == routine_throw ? pl07_nage
                       : p->wk.rtn[1] == mode_normal ? pl07_atck
                                                     : pl07_special;
  return frame(p, d);
}

bool to_step(PLW* p, int32_t step) {
  for (int32_t n = 0; n < 400 && mv_step(p) != step; n++) play(p);
  return mv_step(p) == step;
}

bool in(const PLW* p, uint8_t routine, uint8_t mode) { return p->wk.rtn[0] == routine && p->wk.rtn[1] == mode; }

int32_t forward_speed(const PLW* p) { return p->wk.facing != 0 ? p->wk.speed_x : -p->wk.speed_x; }
int32_t forward(const PLW* p, int32_t dx) { return p->wk.facing != 0 ? dx : -dx; }

int16_t own_s16(const PLW* p, uint32_t offset) {
  int16_t v;
  memcpy(&v, &p->char_work[offset - 960], sizeof v);
  return v;
}
void set_own_s16(PLW* p, uint32_t offset, int16_t v) { memcpy(&p->char_work[offset - 960], &v, sizeof v); }

// ---- Standing and crouching normals: the close/far limits and the lever ----

void normals() {
  struct row {
    uint8_t kick, strength;
    int16_t distance, lever;
    int32_t normal;
  } rows[] = {
      {0, 0, 31, 0, 0},  {0, 0, 32, 0, 1},  {0, 1, 47, 0, 2},  {0, 1, 47, pl_lever_forward, 31},
      {0, 1, 47, pl_lever_back, 31},        {0, 1, 48, 0, 3},  {0, 1, 48, pl_lever_forward, 3},
      {0, 2, 57, 0, 4},  {0, 2, 58, 0, 5},  {1, 0, 47, 0, 6},  {1, 0, 48, 0, 7},
      {1, 1, 49, 0, 8},  {1, 1, 50, 0, 9},  {1, 2, 51, 0, 10}, {1, 2, 52, pl_lever_forward, 11},
  };
  for (const row& r : rows) {
    CASE("normal", r.normal * 1000 + r.distance);
    trace_case = "0x07 standing normal";
    PLW* p = set_up_07(0x07, 1);
    p->attack_kind = r.kick;
    p->strength = r.strength;
    p->distance = r.distance;
    p->input_copy = r.lever;
    start(p, routine_play, mode_normal);
    play(p);
    char text[24];
    snprintf(text, sizeof text, "pl_atck_nml(%d)", r.normal);
    EXPECT_EQ(calls_of(text), 1);
    EXPECT_EQ(mv_step(p), 1);
    EXPECT_EQ(p->crouching, 0);
  }
  CASE(nullptr, 0);

  // The heavy crouching punch with the lever forward slides, moving only on its marker frames.
  int32_t saved = *anim_cell(3, 30);
  alias(3, 30, 1, 5);
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("slide", facing);
    trace_case = "0x07 sliding punch";
    PLW* p = set_up_07(0x07, facing);
    p->attack_stance = 1;
    p->strength = 2;
    p->input_copy = pl_lever_forward;
    start(p, routine_play, mode_normal);
    int32_t x = p->wk.x;
    play(p);
    EXPECT_EQ(calls_of("pl_atck_nml(30)"), 1);
    EXPECT_EQ(p->crouching, 1);
    EXPECT_EQ(forward(p, p->wk.x - x), 0x90000);
    EXPECT_EQ(forward_speed(p), 0x90000 - 0x9000);
    int32_t moved = 0, still = 0;
    for (int32_t n = 0; n < 16; n++) {
      bool marked = mv_marker(p) != 0;
      x = p->wk.x;
      play(p);
      if (marked) {
        EXPECT_TRUE(forward(p, p->wk.x - x) > 0);
        moved++;
      } else {
        EXPECT_EQ(p->wk.x, x);
        still++;
      }
    }
    EXPECT_TRUE(moved >= 4 && still >= 4);
    EXPECT_TRUE(in(p, routine_play, mode_normal));
  }
  CASE(nullptr, 0);
  *anim_cell(3, 30) = saved;
  // Without the lever the heavy crouching punch is normal 14, standing still.
  PLW* p = set_up_07(0x07, 1);
  p->attack_stance = 1;
  p->strength = 2;
  start(p, routine_play, mode_normal);
  int32_t x = p->wk.x;
  play(p);
  EXPECT_EQ(calls_of("pl_atck_nml(14)"), 1);
  EXPECT_EQ(p->wk.x, x);
}

// ---- The heavy-kick throw: turned about first, then 4.0 backward of the new facing ----

void kick_throw() {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("facing", facing);
    trace_case = "0x07 heavy-kick throw";
    PLW* p = set_up_07(0x07, facing);
    p->throw_kind = 1;
    start(p, routine_throw, mode_throw);
    int32_t x = p->wk.x;
    play(p);
    EXPECT_EQ(p->wk.facing, facing ^ 1);
    EXPECT_EQ(p->opponent_side, facing ^ 1);
    EXPECT_EQ(p->anim_no, 81u);
    EXPECT_EQ(p->step_timer, 120);
    EXPECT_EQ(forward_speed(p), -0x40000);
    // In the direction it faced before the throw.
    EXPECT_EQ(p->wk.x - x, facing ? 0x40000 : -0x40000);
    EXPECT_TRUE(play_until_back(p, pl07_nage, routine_throw, mode_throw, 200, nullptr) > 0);
    EXPECT_EQ(calls_of("catch_out(93)"), 1);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(9)"), 1);
  }
  CASE(nullptr, 0);
}

// ---- The throws' placing: by the marker for the heavy-kick throw, the thrower always after
// the held victim in the hold throw ----

void rec_hosei0(PLW*) { note("catch_hosei0"); }
void rec_hosei1(PLW*) { note("catch_hosei1"); }

void throw_placing() {
  port_test::bind(throw_call::catch_hosei0, rec_hosei0);
  port_test::bind(throw_call::catch_hosei1, rec_hosei1);
  trace_case = "0x07 throw placing";
  PLW* p = set_up_07(0x07, 1);
  p->throw_kind = 1;
  start(p, routine_throw, mode_throw);
  play(p);  // the throw's first frame carries marker 1
  EXPECT_TRUE(frame_called("catch_hosei0") && !frame_called("catch_hosei1"));
  p->wk.frame_b3 = 2;
  p->wk.frame_timer = 5;
  play(p);
  EXPECT_TRUE(frame_called("catch_hosei1") && !frame_called("catch_hosei0"));
  p = set_up_07(0x07, 1);
  p->throw_kind = 0;
  start(p, routine_throw, mode_throw);
  for (int32_t n = 0; n < 6; n++) {
    CASE("hold throw frame", n);
    play(p);
    EXPECT_TRUE(frame_called("catch_hosei1") && !frame_called("catch_hosei0"));
  }
  CASE(nullptr, 0);
  port_test::unbind(throw_call::catch_hosei0);
  port_test::unbind(throw_call::catch_hosei1);
}

// ---- The heavy-punch hold throw ----

// A hold frame with a marker (kept for the frame: the frame lasts).
const char* marker_frame(PLW* p) {
  p->wk.frame_b3 = 1;
  p->wk.frame_timer = 5;
  return play(p);
}

void hold_throw() {
  struct row {
    const char* label;
    int32_t dm;          // catch_dm_calc3's reply on the third hit
    int16_t vitality;    // the opponent's after the second hit
    int32_t escape;      // pl_nige_check's reply from then on
    bool marker;         // the ending frame has a marker
    bool released;
  } rows[] = {
      {"knocked out", 1, 50, 0, true, true},      {"at exactly 0", 0, 0, 0, true, true},
      {"at 1", 0, 1, 0, true, false},             {"escaped", 0, 50, 1, false, true},
      {"escaped on a hit frame", 0, 50, 1, true, true},
  };
  int32_t saved = *anim_cell(2, 0);
  alias(2, 0, 1, 2);  // no marker of its own: the test marks the hit frames
  for (const row& r : rows) {
    CASE(r.label, r.dm);
    trace_case = r.label;
    PLW* p = set_up_07(0x07, 1);
    PLW* o = pl_opponent(p);
    o->vitality = 50;
    p->throw_kind = 0;
    start(p, routine_throw, mode_throw);
    for (int32_t n = 0; n < 4; n++) play(p);
    EXPECT_EQ(p->step_timer, 180);
    EXPECT_EQ(mv_step(p), 1);
    EXPECT_EQ(struggle_checks, 4);
    EXPECT_EQ(escape_checks, 0);  // no escape before the first hit
    escape_answer = 1;            // an escape that is not asked yet changes nothing
    play(p);
    EXPECT_EQ(mv_step(p), 1);
    escape_answer = 0;
    marker_frame(p);
    EXPECT_TRUE(frame_called("catch_dm_calc3(91)"));
    EXPECT_TRUE(frame_called("ef_phit_set(-48,72)"));
    EXPECT_EQ(p->wk.timer0, 1);
    EXPECT_EQ(escape_checks, 1);
    play(p);
    marker_frame(p);
    EXPECT_TRUE(frame_called("catch_dm_calc3(92)"));
    EXPECT_EQ(mv_step(p), 1);
    dm_answer = r.dm;
    o->vitality = r.vitality;
    escape_answer = r.escape;
    int32_t checks = escape_checks;
    if (r.marker) {
      marker_frame(p);
      EXPECT_TRUE(frame_called("catch_dm_calc3(92)"));
    } else {
      play(p);
    }
    EXPECT_EQ(mv_step(p), r.released ? 2 : 1);
    EXPECT_EQ(p->anim_no, r.released ? 1u : 0u);
    // A knock-out or a victim at 0 or below ends the hold before the escape test.
    EXPECT_EQ(escape_checks - checks, r.dm == 1 || r.vitality <= 0 ? 0 : 1);
    if (!r.released) continue;
    marker_frame(p);
    EXPECT_TRUE(frame_called("catch_out(39)"));
    EXPECT_TRUE(frame_called("ef_phit_set(-48,72)"));
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_TRUE(play_until_back(p, pl07_nage, routine_throw, mode_throw, 200, nullptr) > 0);
    EXPECT_TRUE(in(p, routine_play, 0));
  }
  CASE(nullptr, 0);
  *anim_cell(2, 0) = saved;
}

// ---- Move 4: the hold, the dash speed by what is left of it, the dash's start frame ----

struct hold_case {
  const char* label;
  int32_t held;  // frames the kick is held (-1: throughout)
  uint8_t cpu, touch_at;
  int32_t row;
};

void charge_dash() {
  const int32_t speeds[3][3] = {{0x70000, 0x90000, 0xC0000}, {0x80000, 0xA0000, 0xD0000}, {0x90000, 0xB0000, 0xE0000}};
  const hold_case cases[] = {
      {"held throughout", -1, 0, 0, 2}, {"released at once", 0, 0, 0, 0}, {"held 29, 61 left", 29, 0, 0, 0},
      {"held 30, 60 left", 30, 0, 0, 1}, {"held 45", 45, 0, 0, 1},        {"held 59, 31 left", 59, 0, 0, 1},
      {"held 60, 30 left", 60, 0, 0, 2}, {"CPU", -1, 1, 0, 0},            {"touching", -1, 0, 10, 0},
  };
  for (const hold_case& k : cases) {
    for (uint8_t s = 0; s < 3; s++) {
      uint8_t facing = s & 1;
      CASE(k.label, s);
      PLW* p = move(4, s, facing, k.label);
      p->cpu = k.cpu;
      set_own_s16(p, 970, 0x40);
      EXPECT_TRUE(to_step(p, 5));
      EXPECT_EQ(p->wk.timer0, 90);
      EXPECT_EQ(calls_of("pl_spcom_ef(-32,40)"), 1);
      EXPECT_EQ(calls_of("super_time_set"), 1);
      EXPECT_EQ(calls_of("VorqSnd_cm_vo_Req(61)"), 1);
      int32_t frames = 0;
      int32_t m = -1, t = -1, x = 0;
      while (mv_step(p) == 5 && frames < 200) {
        bool held = k.held < 0 || frames < k.held;
        p->lever_opponent[lever_current] = held ? 0x40 : 0;
        if (k.touch_at != 0 && frames + 1 == k.touch_at) p->pushing = 1;
        // What this frame's animation step will leave: the marker and the time left.
        PLW copy = *p;
        pl_char_move(&copy);
        m = copy.wk.frame_b3;
        t = copy.wk.frame_timer;
        x = p->wk.x;
        play(p);
        frames++;
      }
      int32_t want_frames = k.cpu ? 1 : k.touch_at ? k.touch_at : k.held < 0 ? 90 : k.held + 1;
      EXPECT_EQ(frames, want_frames);
      EXPECT_EQ(mv_step(p), 6);
      EXPECT_EQ(forward(p, p->wk.x - x), speeds[k.row][s]);
      EXPECT_EQ(forward_speed(p), speeds[k.row][s] - 0x1000);
      EXPECT_EQ(p->wk.timer0, 30);
      EXPECT_EQ(p->wk.timer1, s + 1);
      EXPECT_EQ(p->wk.speed_y, 0);
      EXPECT_EQ(calls_of("VorqSnd_cm_vo_Req(48)"), 1);
      EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(24)"), 1);
      // The dash animation starts at its frame m with the hold frame's time left.
      EXPECT_TRUE(m >= 1 && m <= 3);
      EXPECT_EQ(p->anim_no, 52u + 2 * s);
      EXPECT_EQ(p->wk.frame, first_frame(2, 52 + 2 * s) + 20u * static_cast<uint32_t>(m));
      EXPECT_EQ(p->wk.frame_timer, t);
      for (int32_t n = 0; n < t; n++) play(p);
      EXPECT_EQ(p->wk.frame, first_frame(2, 52 + 2 * s) + 20u * static_cast<uint32_t>(m + 1));
      EXPECT_EQ(p->wk.frame_timer, m + 3);  // frame k lasts k + 2 calls
    }
  }
  CASE(nullptr, 0);

  // A marker past the dash animation stops the skip on its last frame, once reported.
  struct skip {
    uint8_t marker;
    uint32_t frame;
    bool hole;
  } skips[] = {{last_dash_frame, last_dash_frame, false},
               {last_dash_frame + 1, last_dash_frame, true},
               {200, last_dash_frame, true}};
  for (const skip& k : skips) {
    CASE("skip", k.marker);
    PLW* p = move(4, 1, 1, "0x07 move 4 skip");
    EXPECT_TRUE(to_step(p, 5));
    p->wk.frame_b3 = k.marker;
    p->wk.frame_timer = 5;
    EXPECT_STREQ(play(p), k.hole ? pl07_dash_skip_hole : nullptr);
    EXPECT_EQ(mv_step(p), 6);
    EXPECT_EQ(p->wk.frame, first_frame(2, 54) + 20u * k.frame);
    EXPECT_EQ(p->wk.frame_timer, 4);
    // The dash plays on from there and ends as usual.
    EXPECT_TRUE(play_until_back(p, pl07_special, routine_play, mode_super, 200, nullptr) > 0);
    EXPECT_EQ(calls_of("pl_to_sit"), 1);
  }
  CASE(nullptr, 0);

  // A strength past the table reads no row: the x speed stays as it was.
  PLW* p = move(4, 0, 1, "0x07 move 4 bad strength");
  EXPECT_TRUE(to_step(p, 5));
  p->strength = 3;
  p->wk.speed_x = 0x12345;
  EXPECT_STREQ(play(p), "pl07_sp45: strength");
  EXPECT_EQ(p->wk.speed_x, 0x12345 - 0x1000);
  EXPECT_EQ(p->wk.timer1, 4);
}

// ---- Move 4's dash: strength + 1 contacts pass, the next rebounds; the edge ahead ends it ----

void dash_contacts() {
  for (uint8_t s = 0; s < 3; s++) {
    for (uint8_t facing = 0; facing < 2; facing++) {
      CASE("contacts", s * 10 + facing);
      PLW* p = move(4, s, facing, "0x07 move 4 contacts");
      EXPECT_TRUE(to_step(p, 6));
      for (int32_t c = 0; c <= s; c++) {
        p->attack_result = 1;
        play(p);
        EXPECT_EQ(mv_step(p), 6);
        EXPECT_EQ(p->attack_result, 0);
      }
      EXPECT_EQ(p->wk.timer1, 0);
      EXPECT_EQ(p->state_416, 0);
      p->attack_result = 1;
      play(p);
      EXPECT_EQ(mv_step(p), 7);
      EXPECT_EQ(p->state_416, 1);
      EXPECT_EQ(p->airborne, 1);
      EXPECT_EQ(p->hits_spent, 1);
      EXPECT_EQ(forward_speed(p), -0x28000);
      EXPECT_EQ(p->wk.speed_y, 0x90000);
      EXPECT_EQ(p->wk.accel_y, -0x8000);
      EXPECT_TRUE(play_until_back(p, pl07_special, routine_play, mode_super, 300, nullptr) > 0);
      EXPECT_EQ(calls_of("pl_to_sit"), 1);
    }
  }
  CASE(nullptr, 0);

  // The edge flag the facing selects ends the dash at once; the other edge's does not.
  for (uint8_t facing = 0; facing < 2; facing++) {
    for (uint8_t ahead = 0; ahead < 2; ahead++) {
      CASE("edge", facing * 10 + ahead);
      PLW* p = move(4, 2, facing, "0x07 move 4 edge");
      EXPECT_TRUE(to_step(p, 6));
      play(p);
      uint8_t bit = facing ? 2 : 1;
      p->edge_pushed = ahead ? bit : static_cast<uint8_t>(bit ^ 3);
      p->attack_result = 1;
      int32_t x = p->wk.x;
      play(p);
      if (ahead) {
        EXPECT_EQ(mv_step(p), 8);
        EXPECT_EQ(p->wk.timer0, 14);
        EXPECT_EQ(p->anim_no, 11u);
        EXPECT_EQ(p->wk.x, x);
        EXPECT_EQ(p->attack_result, 1);  // nothing else that frame
        EXPECT_EQ(p->state_416, 0);
      } else {
        EXPECT_EQ(mv_step(p), 6);
        EXPECT_TRUE(forward(p, p->wk.x - x) > 0);
      }
    }
  }
  CASE(nullptr, 0);

  // Without an edge or contacts the dash runs its 30 frames.
  PLW* p = move(4, 0, 1, "0x07 move 4 runs out");
  EXPECT_TRUE(to_step(p, 6));
  int32_t n = 0;
  while (mv_step(p) == 6 && n < 100) {
    play(p);
    n++;
  }
  EXPECT_EQ(n, 30);
  EXPECT_EQ(mv_step(p), 8);
}

// ---- Move 5: the rapid punches' windows, the heaviest press, the closing ----

void rapid_punches() {
  struct row {
    const char* label;
    uint8_t s;
    uint16_t press;  // on the first loop frame
    int16_t vitality;
    uint8_t ko;
    int32_t frames;  // in the loop step
    uint32_t closing;
  } rows[] = {
      {"light, no press", 0, 0, 100, 0, 15, 18},   {"heavy, no press", 2, 0, 100, 0, 15, 20},
      {"light", 1, 0x100, 100, 0, 17, 18},         {"medium", 0, 0x200, 100, 0, 15, 19},
      {"heavy", 0, 0x400, 100, 0, 13, 20},         {"heavy and light", 1, 0x500, 100, 0, 13, 20},
      {"opponent below 0", 2, 0x700, -1, 0, 15, 20}, {"opponent at 0", 0, 0x400, 0, 0, 13, 20},
      {"round over", 1, 0x400, 100, 1, 15, 19},
  };
  for (const row& r : rows) {
    CASE(r.label, r.s);
    PLW* p = move(5, r.s, 1, r.label);
    pl_opponent(p)->vitality = r.vitality;
    sys_work()->ko = r.ko;
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(p->wk.timer0, 15);
    EXPECT_EQ(own_s16(p, 966), 0x100 << r.s);
    int32_t n = 0;
    while (mv_step(p) == 2 && n < 100) {
      // Presses that do not count go on every frame.
      p->lever_opponent[lever_pressed] = n == 0 || r.vitality < 0 || r.ko ? r.press : 0;
      play(p);
      n++;
      if (n == 1 && p->chained) EXPECT_EQ(p->wk.timer0, r.frames - 1);
    }
    EXPECT_EQ(n, r.frames);
    EXPECT_EQ(p->anim_no, r.closing);
    EXPECT_EQ(calls_of("pl_sd_stop"), 1);
    bool counted = r.press != 0 && r.vitality >= 0 && r.ko == 0;
    EXPECT_EQ(p->chained, counted ? 1 : 0);
    EXPECT_TRUE(play_until_back(p, pl07_special, routine_play, mode_special, 100, nullptr) > 0);
  }
  sys_work()->ko = 0;
  CASE(nullptr, 0);

  // Heavy and light on one frame re-arm the heavy loop; pressing on, it restarts as 2/17.
  PLW* p = move(5, 0, 1, "0x07 move 5 looping");
  EXPECT_TRUE(to_step(p, 2));
  p->lever_opponent[lever_pressed] = 0x500;
  play(p);
  EXPECT_EQ(p->wk.timer0, 12);
  EXPECT_EQ(own_s16(p, 966), 0x400);
  bool restarted = false;
  for (int32_t n = 0; n < 80; n++) {
    p->lever_opponent[lever_pressed] = n % 8 == 7 ? 0x400 : 0;
    play(p);
    if (p->anim_no == 17u) restarted = true;
  }
  EXPECT_EQ(mv_step(p), 2);
  EXPECT_TRUE(restarted);

  // A CPU closes at the end of the animation, past the window, and no press counts.
  p = move(5, 1, 1, "0x07 move 5 CPU");
  p->cpu = 1;
  EXPECT_TRUE(to_step(p, 2));
  int32_t n = 0;
  while (mv_step(p) == 2 && n < 100) {
    p->lever_opponent[lever_pressed] = 0x400;
    play(p);
    n++;
  }
  EXPECT_TRUE(n > 15 && n < 100);
  EXPECT_EQ(p->anim_no, 19u);
  EXPECT_EQ(p->chained, 0);
}

// ---- The taunt: the third marker frame hands back, animated too ----

void taunt() {
  PLW* p = move(2, 0, 1, "0x07 taunt");
  p->attacking = 1;
  int32_t n = play_until_back(p, pl07_special, routine_play, mode_special, 100, nullptr);
  // Markers on frames 0, 2 and 4 of 2-call frames: seen on calls 2, 6 and 10.
  EXPECT_EQ(n, 10);
  EXPECT_EQ(calls_of("provoke_gauge_up"), 1);
  EXPECT_EQ(calls_of("pl_to_normal"), 1);
  EXPECT_EQ(p->attacking, 0);
  EXPECT_EQ(p->anim_no, 0u);
  EXPECT_EQ(p->wk.frame_timer, 1);  // the stance's first frame, already stepped
}

// ---- Move 7: 50 frames or the hit budget; mashing plays it twice as fast ----

void multi_hit() {
  for (uint8_t s = 0; s < 3; s++) {
    for (int32_t hits = 0; hits < 2; hits++) {
      CASE("budget", s * 10 + hits);
      PLW* p = move(7, s, 1, "0x07 move 7");
      EXPECT_TRUE(to_step(p, 3));
      EXPECT_EQ(p->wk.timer0, 50);
      EXPECT_EQ(p->wk.timer1, 4 * s + 6);
      EXPECT_EQ(calls_of("pl_spcom_ef2(8,104)"), 1);
      EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(57)"), 1);
      EXPECT_EQ(p->super_freeze, 0);
      int32_t n = 0;
      while (mv_step(p) == 3 && n < 100) {
        if (hits) p->attack_result = 1;
        play(p);
        n++;
      }
      EXPECT_EQ(n, hits ? 4 * s + 6 : 50);
      EXPECT_EQ(p->anim_no, 66u + s);
      EXPECT_EQ(calls_of("pl_sd_stop"), 1);
      EXPECT_TRUE(play_until_back(p, pl07_special, routine_play, mode_super, 100, nullptr) > 0);
    }
  }
  CASE(nullptr, 0);

  struct row {
    const char* label;
    uint8_t cpu;
    uint16_t changed;
    uint32_t frames_moved;  // over 10 frames
  } rows[] = {{"no change", 0, 0, 10}, {"a button each frame", 0, 0x10, 20}, {"the lever", 0, 0x4, 10},
              {"CPU", 1, 0x10, 10}};
  for (const row& r : rows) {
    CASE(r.label, r.changed);
    PLW* p = move(7, 0, 1, r.label);
    p->cpu = r.cpu;
    EXPECT_TRUE(to_step(p, 3));
    p->lever_face[lever_changed] = r.changed;
    play(p);  // past the flash's last 2-call frame onto the 1-call frames
    uint32_t at = p->wk.frame;
    for (int32_t n = 0; n < 10; n++) {
      p->lever_face[lever_changed] = r.changed;
      play(p);
    }
    EXPECT_EQ((p->wk.frame - at) / 20, r.frames_moved);
  }
  CASE(nullptr, 0);
}

// ---- Moves 0 and 3: the ground roll's ends, the rising roll's hang and bad strength ----

void rolls() {
  const int32_t roll_frames[3] = {25, 32, 40};
  for (uint8_t s = 0; s < 3; s++) {
    for (int32_t end = 0; end < 4; end++) {  // runs out, contact, edge ahead, touch
      CASE("roll", s * 10 + end);
      PLW* p = move(0, s, end & 1, "0x07 ground roll");
      play(p);
      EXPECT_EQ(forward_speed(p), static_cast<int32_t>(0x60000 + 0x20000 * s));
      EXPECT_EQ(calls_of("super_add(4)"), 1);
      EXPECT_TRUE(to_step(p, 2));
      int32_t n = 0;
      while (mv_step(p) == 2 && n < 100) {
        if (n == 3 && end == 1) p->attack_result = 1;
        if (n == 3 && end == 2) p->edge_pushed = p->wk.facing ? 2 : 1;
        if (n == 3 && end == 3) p->pushing = 1;
        play(p);
        n++;
      }
      EXPECT_EQ(n, end == 0 ? roll_frames[s] : 4);
      EXPECT_EQ(mv_step(p), end == 1 ? 3 : 4);
      if (end == 1) {
        EXPECT_EQ(p->state_416, 1);
        EXPECT_EQ(forward_speed(p), -0x28000);
        EXPECT_EQ(p->wk.speed_y, 0x90000);
      } else {
        EXPECT_EQ(p->anim_no, 7u + 2 * s);
        EXPECT_EQ(p->airborne, 0);
      }
      EXPECT_TRUE(play_until_back(p, pl07_special, routine_play, mode_special, 300, nullptr) > 0);
      EXPECT_EQ(calls_of("pl_to_sit"), 1);
    }
  }
  CASE(nullptr, 0);

  // The rising roll falls only on marker frames.
  for (uint8_t s = 0; s < 3; s++) {
    CASE("rising roll", s);
    PLW* p = move(3, s, 1, "0x07 rising roll");
    int32_t x = p->wk.x;
    play(p);
    int32_t k = s;
    EXPECT_EQ(forward(p, p->wk.x - x), 0x40000 + 0x80000 * k);
    EXPECT_EQ(forward_speed(p), 0x40000 + 0x80000 * k - 0x4000 - 0x6000 * k);
    EXPECT_EQ(p->wk.speed_y, 0x88000 + 0x2C000 * k);
    EXPECT_EQ(p->wk.accel_y, -0x8000 - 0x3400 * k);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(25)"), 1);
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(p->wk.speed_x, 0);
    int32_t hung = 0, fell = 0;
    while (mv_step(p) == 2 && trace_frame < 400) {
      bool marked = mv_marker(p) != 0;
      int32_t y = p->wk.y;
      play(p);
      if (mv_step(p) != 2) break;
      if (marked) {
        EXPECT_TRUE(p->wk.y <= y);
        if (p->wk.y < y) fell++;
      } else {
        EXPECT_EQ(p->wk.y, y);
        hung++;
      }
    }
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->anim_no, 33u + s);
    EXPECT_TRUE(hung > 3 && fell > 3);
  }
  CASE(nullptr, 0);

  // A strength past 2 writes no speeds.
  PLW* p = move(3, 3, 1, "0x07 rising roll bad strength");
  p->wk.speed_x = 0x11111;
  p->wk.speed_y = 0x22222;
  EXPECT_STREQ(play(p), "pl07_sp30: strength");
  EXPECT_EQ(p->wk.speed_y, 0x22222);
  EXPECT_EQ(p->wk.x, -60 * 0x10000 + 0x11111);
}

// ---- The sweep: every chain of 0x07's tables from step 0 hands back ----

PLW* sweep_set_up(uint8_t c, uint8_t facing) {
  PLW* p = set_up_07(c, facing);
  escape_answer = 1;
  return p;
}

void sweep() {
  const sweep_chain chains[] = {
      {"0x07 intro", routine_intro, mode_intro, 0, 0, 0, 0x02},
      {"0x07 standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x07 standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x07 crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x07 crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x07 hold throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x07 kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
  };
  const sweep_fighter f07 = {0x07, pl07_atck, pl07_special, pl07_nage, pl07_appear, 11, super_move, sweep_set_up};
  EXPECT_EQ(sweep_character(f07, chains, 7), 12 * (7 + 11));
}

}  // namespace

SCENARIO(character_moves_07) {
  if (port_test::scenario_usage("usage: character_moves_07 FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  fixtures = port_test::scenario_argv[0];
  EXPECT_TRUE(load_image());
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  normals();
  kick_throw();
  throw_placing();
  hold_throw();
  charge_dash();
  dash_contacts();
  rapid_punches();
  taunt();
  multi_hit();
  rolls();
  sweep();
  unbind_07();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x07");
}
