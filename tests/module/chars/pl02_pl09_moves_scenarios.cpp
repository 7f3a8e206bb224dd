// Characters 0x02's and 0x09's move chains played frame by frame on the synthetic character
// "moves0209" (tests/module/player/characters/moves0209.json): every animation is the generic one
// of moves.json (2-frame frames with the markers 1, 0, 2, 0, 3, 0, 0x80, 4, 0x81, 5, 6, 7, then a
// hold frame) but for the supers and held throw in group 2: 2/19-21 (second marker on frame 1,
// marker 2 on frame 3), 2/32-36, the dashes of both (markers 1, 0, 0, 2, 3, 1, 22, 0 with the
// second marker on frame 1), 2/38-39 (second marker 3 on frame 1, marker 2 on frames 3, 5 and 7)
// and 2/41 (markers 0, 2, 0, 2, 0, 3, looping back to frame 1). The units' data tables take the
// test's own rows.
// Usage: character_moves_0209 FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/pl02.h"
#include "game/chars/pl09.h"
#include "game/player/round_end.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4, routine_intro = 7;
constexpr uint8_t mode_neutral = 0, mode_normal = 5, mode_special = 7, mode_super = 8, mode_throw = 3,
                  mode_intro = 1, mode_win = 2;

// ---- Recorders of the two units' own callees ----

int32_t speech_answer;  // pl_speech's reply: speech_answer + the line
int32_t escape_answer;  // pl_nige_check's reply

HITCK_WORK* rec_pshl02_set(PLW*, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pshl02_set", 2, a);
  return nullptr;
}
void rec_pls02_set(PLW*, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pls02_set", 2, a);
}
HITCK_WORK* rec_pshl09_set(PLW* p, int32_t kind) {
  note("pshl09_set", 1, &kind);
  p->registered_work = shell_answer;
  return nullptr;
}
int32_t rec_dm_calc3(PLW*, int32_t row) {
  note("catch_dm_calc3", 1, &row);
  return 0;
}
void rec_furi(PLW*) { note("pl_furi_check"); }
int32_t rec_nige(PLW*, PLW*) { return escape_answer; }
int32_t rec_speech_value(PLW*, int32_t line) {
  note("pl_speech", 1, &line);
  return speech_answer + line;
}
void rec_score_wait_set(PLW*) { note("score_wait_set"); }
int32_t rec_jump_set(PLW*) {
  note("pl_jump_set");
  return 0;
}

PLW* set_up_0209(uint8_t c, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(pl02_call::pshl02_set, rec_pshl02_set);
  bind(pl02_call::pls02_set, rec_pls02_set);
  bind(pl09_call::pshl09_set, rec_pshl09_set);
  bind(pl09_call::catch_dm_calc3, rec_dm_calc3);
  bind(pl09_call::pl_furi_check, rec_furi);
  bind(pl09_call::pl_nige_check, rec_nige);
  bind(move_call::pl_speech, rec_speech_value);
  bind(round_end_call::score_wait_set, rec_score_wait_set);
  bind(play_call::pl_jump_set, rec_jump_set);
  speech_answer = 0;
  escape_answer = 0;
  return p;
}

void unbind_0209() {
  using port_test::unbind;
  unbind(pl02_call::pshl02_set);
  unbind(pl02_call::pls02_set);
  unbind(pl09_call::pshl09_set);
  unbind(pl09_call::catch_dm_calc3);
  unbind(pl09_call::pl_furi_check);
  unbind(pl09_call::pl_nige_check);
  unbind(round_end_call::score_wait_set);
  unbind(play_call::pl_jump_set);
  unbind_recorders();
}

bool super_move(uint8_t c, uint16_t m) { return c == 0x02 ? m == 3 || m == 5 : m >= 5 && m <= 8; }

PLW* move(uint8_t c, uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  PLW* p = set_up_0209(c, facing, label);
  p->special_no = number;
  p->strength = strength;
  start(p, routine_play, super_move(c, number) ? mode_super : mode_special);
  return p;
}

// Frames until the step byte is `step` (at most 300); false when it never got there.
bool to_step(PLW* p, int32_t step, int32_t (*d)(PLW*)) {
  for (int32_t n = 0; n < 300 && mv_step(p) != step; n++) frame(p, d);
  return mv_step(p) == step;
}

// The character's own bytes from +960 on.
uint8_t own_byte(const PLW* p, uint32_t offset) { return p->char_work[offset - 960]; }
int16_t own_s16(const PLW* p, uint32_t offset) {
  int16_t v;
  memcpy(&v, &p->char_work[offset - 960], sizeof v);
  return v;
}

bool in(const PLW* p, uint8_t routine, uint8_t mode) { return p->wk.rtn[0] == routine && p->wk.rtn[1] == mode; }

// ---- 0x02's intro: the type by the opponent, the skip of type 0, the parity of the draw ----

void intro_types_02() {
  struct row {
    uint8_t opponent, type;
    uint32_t first_anim;  // type 0: by the draw
  } rows[] = {{0x14, 1, 80}, {0x17, 2, 83}, {0x2c, 3, 85}, {0x08, 4, 88}, {0x0d, 4, 88},
              {0x2f, 4, 88}, {0x07, 0, 0}, {0x30, 0, 0}};
  for (const row& r : rows) {
    for (int8_t skipped = 0; skipped < 2; skipped++) {
      CASE("opponent", r.opponent * 10 + skipped);
      PLW* p = set_up_0209(0x02, 1, "0x02 intro type");
      pl_opponent(p)->wk.char_id = r.opponent;
      sys_work()->winner = skipped ? static_cast<int8_t>(p->side_no) : -1;
      start(p, routine_intro, mode_intro);
      uint8_t k0 = Krnd0, k1 = Krnd1;
      uint32_t draw = Rnd();
      Krnd0 = k0;
      Krnd1 = k1;
      EXPECT_TRUE(frame(p, pl02_appear) == nullptr);
      EXPECT_EQ(p->wk.kind[0], r.type);
      if (r.type == 0 && skipped) {
        EXPECT_TRUE(in(p, routine_play, mode_neutral));
        EXPECT_EQ(calls_of("pl_to_normal"), 1);
        continue;
      }
      EXPECT_TRUE(in(p, routine_intro, mode_intro));
      EXPECT_EQ(p->anim_no, r.type == 0 ? ((draw & 1) ? 90u : 36u) : r.first_anim);
      // Drawn on the first frame only: the pose stays until the intro hands back.
      uint8_t after0 = Krnd0, after1 = Krnd1;
      const char* hole = nullptr;
      EXPECT_TRUE(play_until_back(p, pl02_appear, routine_intro, mode_intro, 400, &hole) > 0);
      EXPECT_TRUE(hole == nullptr);
      if (r.type == 0) EXPECT_TRUE(Krnd0 == after0 && Krnd1 == after1);
    }
  }
  sys_work()->winner = -1;
  CASE(nullptr, 0);

  // A count loaded with 0 from pl_speech (a voice entry of none) ends on its next frame.
  PLW* p = set_up_0209(0x02, 1, "0x02 intro type 4, no voice");
  speech_answer = -6;  // line 6 answers 0
  pl_opponent(p)->wk.char_id = 0x08;
  start(p, routine_intro, mode_intro);
  EXPECT_TRUE(to_step(p, 1, pl02_appear));
  int32_t n = 0;
  while (in(p, routine_intro, mode_intro) && n < 100 && own_byte(p, 962) < 3) {
    frame(p, pl02_appear);
    n++;
  }
  EXPECT_EQ(calls_of("pl_speech(6)"), 1);
  EXPECT_EQ(own_byte(p, 962), 3);
  EXPECT_EQ(p->anim_no, 89u);
  EXPECT_TRUE(n < 10);
}

// ---- 0x02's standing kicks: the far light kick's links and the limits ----

void standing_kicks_02() {
  for (uint8_t cpu = 0; cpu < 2; cpu++) {
    CASE("cpu", cpu);
    PLW* p = set_up_0209(0x02, 1, "0x02 far light kick");
    p->cpu = cpu;
    p->distance = 48;
    p->strength = 0;
    p->attack_kind = 1;
    start(p, routine_play, mode_normal);
    frame(p, pl02_atck);
    EXPECT_EQ(calls_of("pl_atck_nml(7)"), 1);
    EXPECT_EQ(mv_step(p), 2);
    // Light kick pressed before each next marker frame (as the play routine collects it).
    for (int32_t n = 0; n < 200 && in(p, routine_play, mode_normal); n++) {
      p->stored_presses |= 0x10;
      frame(p, pl02_atck);
    }
    EXPECT_EQ(calls_of("pl_atck_nml(35)"), cpu ? 0 : 1);
    EXPECT_EQ(calls_of("pl_atck_nml(36)"), cpu ? 0 : 1);
    EXPECT_TRUE(in(p, routine_play, mode_neutral));
  }
  struct row {
    uint8_t strength;
    int16_t distance;
    int32_t normal, step;
  } rows[] = {{0, 47, 6, 1}, {1, 51, 8, 1}, {1, 52, 9, 1}, {2, 51, 10, 5}, {2, 52, 11, 1}};
  for (const row& r : rows) {
    CASE("limit", r.strength * 100 + r.distance);
    PLW* p = set_up_0209(0x02, 1, "0x02 kick limits");
    p->distance = r.distance;
    p->strength = r.strength;
    p->attack_kind = 1;
    start(p, routine_play, mode_normal);
    frame(p, pl02_atck);
    char text[24];
    snprintf(text, sizeof text, "pl_atck_nml(%d)", r.normal);
    EXPECT_TRUE(frame_called(text));
    EXPECT_EQ(mv_step(p), r.step);
  }
  CASE(nullptr, 0);

  // The close heavy kick cancels into the high jump once it connected and the command asked.
  PLW* p = set_up_0209(0x02, 1, "0x02 jump cancel");
  p->distance = 40;
  p->strength = 2;
  p->attack_kind = 1;
  start(p, routine_play, mode_normal);
  frame(p, pl02_atck);
  frame(p, pl02_atck);
  EXPECT_EQ(calls_of("pl_jump_set"), 0);
  p->attack_result = 1;
  p->jump_kind = 1;
  pl_opponent(p)->air_reactions = 3;
  frame(p, pl02_atck);
  EXPECT_EQ(calls_of("pl_jump_set"), 1);
  EXPECT_EQ(p->airborne, 1);
  EXPECT_EQ(pl_opponent(p)->air_reactions, 0);
}

// ---- 0x02 special 3: the dash, its length or the touch that ends it ----

void dash_02() {
  for (int32_t touch_at = -1; touch_at < 3; touch_at += 3) {
    for (uint8_t s = 0; s < 3; s++) {
      CASE("dash", s * 10 + touch_at + 1);
      PLW* p = move(0x02, 3, s, 1, "0x02 special 3");
      EXPECT_TRUE(to_step(p, 4, pl02_special));
      EXPECT_EQ(p->wk.speed_x, 0xC0000);
      uint32_t held = p->wk.frame;
      uint8_t timer = p->wk.frame_timer;
      int32_t n = 0;
      while (mv_step(p) == 4 && n < 50) {
        if (n == touch_at) p->pushing = 1;
        frame(p, pl02_special);
        n++;
        if (mv_step(p) == 4) EXPECT_TRUE(p->wk.frame == held && p->wk.frame_timer == timer);
      }
      EXPECT_EQ(n, touch_at >= 0 ? touch_at + 1 : s + 4);
    }
  }
  CASE(nullptr, 0);
}

// ---- 0x02 special 4: the repetitions by the kick pressed ----

void repeated_kicks_02() {
  PLW* p = move(0x02, 4, 0, 1, "0x02 special 4 presses");
  EXPECT_TRUE(to_step(p, 2, pl02_special));
  EXPECT_EQ(own_s16(p, 964), 16);
  EXPECT_EQ(p->wk.timer0, 16);
  p->lever_opponent[lever_pressed] = 0x50;  // heavy and light kick on one frame
  frame(p, pl02_special);
  EXPECT_EQ(own_s16(p, 964), 64);
  EXPECT_EQ(p->wk.timer0, 12);
  EXPECT_EQ(own_byte(p, 960), 1);
  EXPECT_EQ(p->chained, 1);
  // Heavy kick kept pressed: the repeating animation restarts for it once the current one ends.
  for (int32_t n = 0; n < 100 && own_byte(p, 960) != 0; n++) {
    p->lever_opponent[lever_pressed] = 0x40;
    frame(p, pl02_special);
  }
  EXPECT_EQ(own_byte(p, 960), 0);
  EXPECT_EQ(mv_step(p), 2);
  EXPECT_EQ(p->anim_no, 22u);

  // With the opponent knocked out no press counts, and the count closes the chain.
  for (uint8_t s = 0; s < 3; s++) {
    CASE("knocked out", s);
    p = move(0x02, 4, s, 1, "0x02 special 4 KO");
    EXPECT_TRUE(to_step(p, 2, pl02_special));
    pl_opponent(p)->vitality = -1;
    int32_t n = 0;
    while (mv_step(p) == 2 && n < 100) {
      p->lever_opponent[lever_pressed] = 0x70;
      frame(p, pl02_special);
      n++;
      EXPECT_EQ(own_s16(p, 966), 0);
    }
    EXPECT_EQ(n, 16 - 4 * s);
    EXPECT_EQ(p->anim_no, 23u + s);
    EXPECT_EQ(own_byte(p, 960), 0);
  }
  CASE(nullptr, 0);
}

// ---- 0x02's throws: the kind chosen once, the air throw turned by the lever ----

void throws_02() {
  struct row {
    uint8_t stance, kick;
    int16_t lever;
    uint8_t kind;
    uint32_t anim;
    uint8_t facing;
    const char* row;
  } rows[] = {{0, 0, 0, 0, 0, 1, "catch_out(81)"},
              {0, 1, 0, 2, 3, 1, "catch_out(82)"},
              {1, 0, 0, 1, 1, 1, nullptr},
              {1, 0, pl_lever_back, 1, 1, 0, nullptr}};
  for (const row& r : rows) {
    CASE("throw", r.stance * 100 + r.kick * 10 + (r.lever ? 1 : 0));
    PLW* p = set_up_0209(0x02, 1, "0x02 throw");
    p->attack_stance = r.stance;
    p->throw_kind = r.kick;
    p->input_copy = r.lever;
    if (r.stance) {
      p->airborne = 1;
      p->wk.y_int = 40;
      p->wk.accel_y = -0x6000;
    }
    start(p, routine_throw, mode_throw);
    frame(p, pl02_nage);
    EXPECT_EQ(p->wk.kind[0], r.kind);
    EXPECT_EQ(p->anim_no, r.anim);
    EXPECT_EQ(p->wk.facing, r.facing);
    const char* hole = nullptr;
    EXPECT_TRUE(play_until_back(p, pl02_nage, routine_throw, mode_throw, 300, &hole) > 0);
    EXPECT_TRUE(hole == nullptr);
    if (r.row) EXPECT_TRUE(calls_of(r.row) > 0);  // one for each marked frame
    if (r.stance) EXPECT_EQ(p->wk.y, 0);
  }
  CASE(nullptr, 0);

  // A kind outside the throw table is a hole, and runs nothing.
  PLW* p = set_up_0209(0x02, 1, "0x02 bad throw kind");
  start(p, routine_throw, mode_throw);
  frame(p, pl02_nage);
  p->wk.kind[0] = 3;
  EXPECT_STREQ(frame(p, pl02_nage), "pl02_nage_mov_tbl__811[3]");
}

// ---- 0x09's held throw ----

void held_throw_09() {
  for (uint8_t later = 0; later < 2; later++) {
    for (uint8_t end_by = 0; end_by < 2; end_by++) {  // 0: the opponent's vitality, 1: the escape
      CASE("held throw", later * 10 + end_by);
      PLW* p = set_up_0209(0x09, 1, "0x09 held throw");
      p->throw_kind = 1;
      pl_opponent(p)->vitality = 50;
      start(p, routine_throw, mode_throw);
      frame(p, pl09_nage);
      EXPECT_EQ(p->step_timer, 100);
      EXPECT_EQ(p->anim_no, 41u);
      while (mv_step(p) == 1 && trace_frame < 50) {
        // The frame that hands over: cut short, the first hit falls on a later frame.
        if (later && mv_marker(p) == 2) p->wk.frame_timer = 1;
        frame(p, pl09_nage);
      }
      EXPECT_EQ(mv_step(p), 2);
      EXPECT_EQ(calls_of("catch_dm_calc3(132)"), later ? 0 : 1);
      int32_t hits = calls_of("catch_dm_calc3(132)") + calls_of("catch_dm_calc3(133)");
      // Marker-3 frames go by while the opponent stands and holds on.
      int32_t marker3 = 0;
      while (marker3 < 3 && trace_frame < 200) {
        frame(p, pl09_nage);
        if (p->wk.frame_b3 == 3) marker3++;
      }
      EXPECT_EQ(mv_step(p), 2);
      EXPECT_TRUE(calls_of("catch_dm_calc3(133)") + calls_of("catch_dm_calc3(132)") > hits);
      if (end_by == 0) {
        pl_opponent(p)->vitality = 0;
      } else {
        escape_answer = 1;
      }
      int32_t n = 0;
      while (mv_step(p) == 2 && n < 20) {
        frame(p, pl09_nage);
        n++;
      }
      EXPECT_EQ(mv_step(p), 3);
      EXPECT_TRUE(n <= 12);  // at the next marker-3 frame of the 11-frame loop
      EXPECT_EQ(p->anim_no, 42u);
      EXPECT_EQ(calls_of("catch_dm_calc3(132)"), later ? 0 : 1);
      EXPECT_TRUE(play_until_back(p, pl09_nage, routine_throw, mode_throw, 100, nullptr) > 0);
      EXPECT_EQ(calls_of("catch_out(131)"), 1);
    }
  }
  CASE(nullptr, 0);
}

// ---- 0x09 super 5: two hops at level 2, the second from row 3; bad strength ----

// The hop rows of super 5: x speed 3.0 (plus `step` a strength), y speed 5.0, decelerating.
void hop_rows(int32_t step) {
  for (int32_t s = 0; s < 4; s++) {
    int32_t row[4] = {0x30000 + step * s, 0x50000, -0x8000, -0x6000};
    memcpy(&pl09_sp56_tbl__568[4 * s], row, sizeof row);
  }
}

void hop_super_09() {
  hop_rows(0x1000);
  for (uint8_t s = 0; s < 3; s++) {
    CASE("hop super", s);
    PLW* p = move(0x09, 5, s, 1, "0x09 super 5");
    int32_t take_offs = 0, second_row = 0;
    for (int32_t n = 0; n < 600 && in(p, routine_play, mode_super); n++) {
      int32_t before = mv_step(p);
      frame(p, pl09_special);
      if (before == 6 && mv_step(p) == 7) {
        take_offs++;
        if (p->wk.speed_x == 0x33000) second_row++;
      }
    }
    EXPECT_EQ(take_offs, s == 2 ? 2 : 1);
    EXPECT_EQ(second_row, s == 2 ? 1 : 0);
    EXPECT_EQ(p->strength, s);
    EXPECT_EQ(calls_of("pl_spcom_ef(-40,98)"), 1);
    EXPECT_TRUE(in(p, routine_play, mode_neutral));
  }
  CASE(nullptr, 0);

  // Strength 4 reads no row: one hole, the speeds left as they were.
  PLW* p = move(0x09, 5, 0, 1, "0x09 super 5 bad strength");
  EXPECT_TRUE(to_step(p, 6, pl09_special));
  p->strength = 4;
  const char* hole = nullptr;
  int32_t vy = 0;
  for (int32_t n = 0; n < 50 && mv_step(p) == 6; n++) {
    vy = p->wk.speed_y;
    hole = frame(p, pl09_special);
  }
  EXPECT_STREQ(hole, "pl09_sp56_tbl__568[4]");
  EXPECT_EQ(p->wk.speed_y, vy);
}

// ---- 0x09 move 0: the forward motion stops on the first frame the x speed is below zero ----

void rising_attack_09() {
  PLW* p = move(0x09, 0, 0, 1, "0x09 move 0");
  EXPECT_TRUE(to_step(p, 3, pl09_special));
  int32_t vx = 0, below_zero = 0;
  while (mv_step(p) == 3 && trace_frame < 200) {
    vx = p->wk.speed_x;
    if (vx < 0) below_zero++;
    frame(p, pl09_special);
  }
  EXPECT_EQ(mv_step(p), 4);
  EXPECT_EQ(below_zero, 1);  // the frame after the speed passed zero
  EXPECT_TRUE(vx < 0 && vx >= -0x8000);
  EXPECT_EQ(p->wk.speed_x, 0);
  EXPECT_EQ(p->wk.accel_x, 0);
  EXPECT_EQ(p->airborne, 1);
}

// ---- 0x09's win pose: the voice wait by the marker, then the score wait ----

void win_pose_09() {
  for (int32_t i = 0; i < 16; i++) win_chr_tbl__57_0038D0B0[i] = static_cast<uint8_t>(i + 1);
  struct row {
    int8_t marker;
    int16_t wait;  // speech_answer 3: line 2 gives 5, line 1 gives 4 + 20
  } rows[] = {{1, 5}, {4, 24}};
  for (const row& r : rows) {
    CASE("win marker", r.marker);
    PLW* p = set_up_0209(0x09, 1, "0x09 win pose");
    speech_answer = 3;
    p->win_random = 2;
    start(p, routine_win, mode_win);
    for (int32_t n = 0; n < 3; n++) frame(p, pl09_win);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->anim_no, 47u);
    p->wk.frame_b3 = static_cast<uint8_t>(r.marker);  // the marker of a frame that lasts
    p->wk.frame_timer = 5;
    frame(p, pl09_win);
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_EQ(p->step_timer, r.wait);
    int32_t frames = 0;
    while (calls_of("score_wait_set") == 0 && frames < 100) {
      frame(p, pl09_win);
      frames++;
    }
    EXPECT_EQ(frames, r.wait + 1);
    frame(p, pl09_win);
    frame(p, pl09_win);
    EXPECT_EQ(calls_of("score_wait_set"), 3);
  }
  CASE(nullptr, 0);

  // An index past the offsets reads none: one hole, the stance left.
  PLW* p = set_up_0209(0x09, 1, "0x09 win pose bad index");
  p->win_random = 20;
  start(p, routine_win, mode_win);
  frame(p, pl09_win);
  frame(p, pl09_win);
  EXPECT_STREQ(frame(p, pl09_win), "win_chr_tbl__57_0038D0B0[20]");
  EXPECT_EQ(p->anim_no, 0u);
  EXPECT_EQ(mv_step(p), 3);
}

// ---- 0x09's shells: one a marked frame, counted only when made ----

void shells_09() {
  struct row {
    uint16_t number;
    uint8_t strength;
    uint32_t answer;
    const char* made;
    int32_t count;
    uint8_t crouching;
  } rows[] = {{1, 1, 0x400000, "pshl09_set(0)", 1, 0}, {2, 0, 0, "pshl09_set(1)", 1, 1},
              {7, 1, 0x400000, "pshl09_set(3)", 3, 0}, {8, 2, 0, "pshl09_set(7)", 3, 1}};
  for (const row& r : rows) {
    CASE("shells", r.number);
    PLW* p = move(0x09, r.number, r.strength, 1, "0x09 shells");
    shell_answer = r.answer;
    uint32_t before = 0;
    uint8_t attribute = 0;
    const char* hole = nullptr;
    for (int32_t n = 0; n < 300 && in(p, routine_play, super_move(0x09, r.number) ? mode_super : mode_special); n++) {
      if (r.answer) shell_answer = ++before * 0x100 + 0x400000;  // a new shell each time
      const char* h = frame(p, pl09_special);
      if (h && !hole) hole = h;
      if (in(p, routine_play, mode_special)) EXPECT_EQ(p->crouching, r.crouching);
      if (in(p, routine_play, mode_special) || in(p, routine_play, mode_super)) attribute |= p->attack_attribute;
    }
    EXPECT_TRUE(hole == nullptr);
    EXPECT_EQ(calls_of(r.made), r.count);
    EXPECT_EQ(p->live_shells, r.answer ? r.count : 0);
    EXPECT_EQ(attribute, r.number == 2 ? 0 : 1);  // the hand-back clears it
  }
  CASE(nullptr, 0);
}

// ---- The sweep: every chain of 0x02's and 0x09's tables from step 0 hands back ----

// The sweep's players: the units' recorders bound, and the held throw escaped at its first
// marker-3 frame.
PLW* sweep_set_up(uint8_t c, uint8_t facing) {
  PLW* p = set_up_0209(c, facing, trace_case);
  escape_answer = 1;
  return p;
}

bool super_02(uint16_t m) { return super_move(0x02, m); }
bool super_09(uint16_t m) { return super_move(0x09, m); }

void sweep() {
  hop_rows(0);
  const sweep_chain chains_02[] = {
      {"0x02 intro type 0", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"0x02 intro type 1", routine_intro, mode_intro, 0, 0, 0, 0x14},
      {"0x02 intro type 2", routine_intro, mode_intro, 0, 0, 0, 0x17},
      {"0x02 intro type 3", routine_intro, mode_intro, 0, 0, 0, 0x2c},
      {"0x02 intro type 4", routine_intro, mode_intro, 0, 0, 0, 0x2e},
      {"0x02 standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x02 standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x02 crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x02 crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x02 punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x02 kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
      {"0x02 air throw", routine_throw, mode_throw, 0, 0, 1, 0},
  };
  const sweep_chain chains_09[] = {
      {"0x09 intro", routine_intro, mode_intro, 0, 0, 0, 0x02},
      {"0x09 intro against 0x00", routine_intro, mode_intro, 0, 0, 0, 0x00},
      {"0x09 intro against 0x1d", routine_intro, mode_intro, 0, 0, 0, 0x1d},
      {"0x09 standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x09 standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x09 crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x09 crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x09 plain throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x09 held throw", routine_throw, mode_throw, 0, 1, 0, 0},
  };
  const sweep_fighter f02 = {0x02, pl02_atck, pl02_special, pl02_nage, pl02_appear, 7, super_02, sweep_set_up};
  const sweep_fighter f09 = {0x09, pl09_atck, pl09_special, pl09_nage, pl09_appear, 10, super_09, sweep_set_up};
  int32_t played = sweep_character(f02, chains_02, 12) + sweep_character(f09, chains_09, 9);
  EXPECT_EQ(played, 12 * (12 + 7) + 12 * (9 + 10));
}

}  // namespace

SCENARIO(character_moves_0209) {
  if (port_test::scenario_usage("usage: character_moves_0209 FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (player_test::load_character(port_test::scenario_argv[0], "moves0209.bin", image, sizeof image) == 0) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  intro_types_02();
  standing_kicks_02();
  dash_02();
  repeated_kicks_02();
  throws_02();
  held_throw_09();
  hop_super_09();
  rising_attack_09();
  win_pose_09();
  shells_09();
  sweep();
  unbind_0209();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x02 and 0x09");
}
