// Character 0x0c's move chains played frame by frame on the synthetic character "moves0c"
// (tests/module/player/characters/moves0c.json): every animation the generic one (2-call frames
// with the markers 1, 0, 2, 0, 3, 0, 0x80, 4, 0x81, 5, 6, 7 and a second marker 2 on the third
// frame, then the end). The air-grab test answers as each case says; the grabs' placements,
// catch, sounds and the effect work are recorded. Move 2's rates, move 3's catch limits, move 6's
// dash speeds, move 7's rise and the win-pose offsets are the test's rows.
// Usage: character_moves_0c FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/grapple.h"
#include "game/chars/pl0c.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4, routine_intro = 7;
constexpr uint8_t mode_normal = 5, mode_special = 7, mode_super = 8, mode_throw = 3, mode_intro = 1, mode_win = 2;
constexpr int16_t level_limit = 40;

// ---- Recorders of the unit's own callees ----

int32_t catch_answer;  // what the air-grab test reports
int32_t rec_jp_catch(PLW*, PLW*, int32_t row) {
  note("jp_catch_ck0", 1, &row);
  return catch_answer;
}
void rec_hosei0(PLW*) { note("catch_hosei0"); }
void rec_hosei1(PLW*) { note("catch_hosei1"); }
PLW* rec_ok_catch(PLW* p) {
  note("ok_catch");
  return pl_opponent(p);
}
void rec_catch_sd(PLW*, int32_t) { note("pl_catch_sd"); }
void rec_cm_voice(PLW*, int32_t id) { note("VorqSnd_cm_vo_Req", 1, &id); }
void rec_eff_set(PLW*, int32_t kind) { note("pl0c_eff_set", 1, &kind); }

uint8_t own_byte(const PLW* p, uint32_t offset) { return p->char_work[offset - 960]; }
void own_set(PLW* p, uint32_t offset, uint8_t v) { p->char_work[offset - 960] = v; }
int16_t own_s16(const PLW* p, uint32_t offset) {
  int16_t v;
  memcpy(&v, &p->char_work[offset - 960], 2);
  return v;
}

PLW* set_up_0c(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(pl0c_call::jp_catch_ck0, rec_jp_catch);
  bind(pl0c_call::pl0c_eff_set, rec_eff_set);
  bind(throw_call::catch_hosei0, rec_hosei0);
  bind(throw_call::catch_hosei1, rec_hosei1);
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(throw_call::pl_catch_sd, rec_catch_sd);
  bind(grab_call::VorqSnd_cm_vo_Req, rec_cm_voice);
  catch_answer = 0;
  return p;
}

void unbind_0c() {
  using port_test::unbind;
  unbind(pl0c_call::jp_catch_ck0);
  unbind(pl0c_call::pl0c_eff_set);
  unbind(throw_call::catch_hosei0);
  unbind(throw_call::catch_hosei1);
  unbind(throw_call::ok_catch);
  unbind(throw_call::pl_catch_sd);
  unbind(grab_call::VorqSnd_cm_vo_Req);
  unbind_recorders();
}

bool is_super(uint16_t m) { return m == 6 || m == 7; }

PLW* move(uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up_0c(0x0c, facing);
  p->special_no = number;
  p->strength = strength;
  start(p, routine_play, is_super(number) ? mode_super : mode_special);
  return p;
}

constexpr fighter_dispatch dispatchers = {pl0c_atck, pl0c_special, pl0c_nage, pl0c_appear, pl0c_win};

const char* play(PLW* p) { return frame(p, dispatcher_of(dispatchers, p)); }
bool to_step(PLW* p, int32_t step) { return play_to_step(dispatchers, p, step); }
bool back(PLW* p) { return play_to_hand_back(dispatchers, p); }
bool in(const PLW* p, uint8_t routine, uint8_t mode) { return p->wk.rtn[0] == routine && p->wk.rtn[1] == mode; }
void camera_at(int16_t x) { memcpy(&scroll_work[6], &x, 2); }

// ---- The image and the unit's tables ----

// Move 2's rates hold the player in the air for long (a slow fall from wherever it starts).
void table_rows() {
  for (int32_t s = 0; s < 3; s++) {
    sp21_rate_tbl[4 * s] = 0x30000;
    sp21_rate_tbl[4 * s + 1] = 0x10000;
    sp21_rate_tbl[4 * s + 2] = 0;
    sp21_rate_tbl[4 * s + 3] = -0x2000;
    pl0c_sp62_tbl[s] = 0x60000 + 0x10000 * s;
    sp73_tbl[2 * s] = 0x80000;
    sp73_tbl[2 * s + 1] = -0x800;
  }
  for (int16_t& limit : pl0e_sp50_tbl) limit = level_limit;
  const uint8_t offsets[8] = {5, 4, 3, 2, 1, 0, 7, 6};
  memcpy(win_chr_tbl__57_0038D7B0, offsets, sizeof offsets);
}

bool load_image(const char* fixtures) {
  return player_test::load_character(fixtures, "moves0c.bin", image, sizeof image) != 0;
}

// ---- Normals: a distance equal to a limit picks the far normal ----

void normals() {
  struct row {
    uint8_t stance, kick, strength;
    int16_t distance;
    int32_t normal;
  } rows[] = {
      {0, 0, 0, 31, 0},  {0, 0, 0, 32, 1},  {0, 0, 1, 43, 2},  {0, 0, 1, 44, 3},  {0, 0, 2, 57, 4},
      {0, 0, 2, 58, 5},  {0, 1, 0, 39, 6},  {0, 1, 0, 40, 7},  {0, 1, 1, 47, 8},  {0, 1, 1, 48, 9},
      {0, 1, 2, 47, 10}, {0, 1, 2, 48, 11}, {1, 0, 1, 10, 13}, {1, 1, 2, 90, 17},
  };
  for (const row& r : rows) {
    CASE("normal", r.stance * 10000 + r.kick * 1000 + r.strength * 100 + r.distance);
    PLW* p = set_up_0c(0x0c, 1);
    trace_case = "0x0c normal";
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
    EXPECT_EQ(p->crouching, r.stance);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- Win poses and intros ----

void win_poses() {
  const uint8_t offsets[8] = {5, 4, 3, 2, 1, 0, 7, 6};
  for (uint8_t i = 0; i < 9; i++) {
    CASE("win", i);
    PLW* p = set_up_0c(0x0c, 0);
    trace_case = "0x0c win";
    p->win_random = i;
    p->opponent_side = 1;
    start(p, routine_win, mode_win);
    const char* hole = nullptr;
    for (int32_t n = 0; n < 4; n++) {
      const char* h = play(p);
      if (hole == nullptr) hole = h;
    }
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(mv_step(p), 3);
    if (i < 8) {
      EXPECT_EQ(p->anim_no, 44u + offsets[i]);
      EXPECT_TRUE(hole == nullptr);
    } else {
      EXPECT_EQ(p->anim_no, 0u);  // no offset read: the stance stays
      EXPECT_STREQ(hole, "win_chr_tbl__57_0038D7B0[8]");
    }
    play(p);
    EXPECT_TRUE(frame_called("score_wait_wait"));
  }
  CASE(nullptr, 0);
}

void intros() {
  struct row {
    uint8_t opponent;
    bool winner_side;
    bool plays;
    bool effect;
  } rows[] = {{0x1a, true, true, false}, {0x1a, false, true, false}, {0x03, false, true, true},
              {0x03, true, false, false}};
  for (const row& r : rows) {
    CASE("intro", r.opponent * 10 + (r.winner_side ? 1 : 0));
    PLW* p = set_up_0c(0x0c, 1);
    trace_case = "0x0c intro";
    pl_opponent(p)->wk.char_id = r.opponent;
    sys_work()->winner = r.winner_side ? static_cast<int8_t>(p->side_no) : static_cast<int8_t>(p->side_no ^ 1);
    start(p, routine_intro, mode_intro);
    play(p);
    EXPECT_EQ(in(p, routine_intro, mode_intro), r.plays);
    EXPECT_EQ(calls_of("pl0c_eff_set(0)"), r.effect ? 1 : 0);
    if (!r.plays) {
      EXPECT_EQ(calls_of("pl_to_normal"), 1);
      continue;
    }
    EXPECT_EQ(p->anim_no, r.opponent == 0x1a ? 80u : 36u);
    // Held while SYSTEM_WORK +322 is set: the first pose does not move on.
    sys_work()->intro_hold = 1;
    uint32_t held_frame = p->wk.frame;
    for (int32_t n = 0; n < 50; n++) play(p);
    EXPECT_EQ(mv_step(p), 1);
    EXPECT_EQ(p->wk.frame, held_frame);
    sys_work()->intro_hold = 0;
    if (r.opponent == 0x1a) {
      EXPECT_TRUE(to_step(p, 2));
      EXPECT_EQ(own_s16(p, 970), 180);
      int32_t counted = 0;
      while (mv_step(p) == 2 && counted < 400) {
        play(p);
        counted++;
      }
      EXPECT_EQ(counted, 180);
    }
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->intro_state, 0);
    EXPECT_EQ(p->anim_no, 0u);
    // The general intro speaks once, on the second marker 2.
    if (r.opponent != 0x1a) EXPECT_EQ(calls_of("pl_speech(0)") + calls_of("pl_speech(1)"), 1);
    EXPECT_EQ(calls_of("pl0c_eff_set(0)"), r.effect ? 1 : 0);
  }
  sys_work()->winner = -1;
  CASE(nullptr, 0);
}

// ---- Throws ----

PLW* throw_start(uint8_t kind, bool air, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up_0c(0x0c, facing);
  p->throw_kind = kind;
  p->attack_stance = air ? 1 : 0;
  if (air) {
    p->airborne = 1;
    p->wk.y = 60 * 0x10000;
    p->wk.accel_y = -0x6000;
  }
  start(p, routine_throw, mode_throw);
  return p;
}

void throws() {
  // Each throw's table by button and stance, and its end.
  struct row {
    uint8_t kind;
    bool air;
    uint32_t anim;
    bool turns;
    const char* out;
  } rows[] = {{0, false, 30, false, "catch_out(85)"},
              {1, false, 29, true, "catch_out(199)"},
              {0, true, 32, false, "catch_out(87)"},
              {1, true, 31, true, "catch_out(88)"}};
  for (const row& r : rows) {
    CASE("throw", r.kind * 10 + (r.air ? 1 : 0));
    PLW* p = throw_start(r.kind, r.air, 1, "0x0c throw");
    play(p);
    EXPECT_EQ(p->anim_no, r.anim);
    EXPECT_EQ(p->wk.facing, r.turns ? 0 : 1);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of(r.out), 1);
    EXPECT_EQ(p->airborne, 0);
  }
  CASE(nullptr, 0);

  // The air throws hang the pair for 12 frames without animating, the pair placed every frame.
  for (uint8_t kind = 0; kind < 2; kind++) {
    CASE("hang", kind);
    PLW* p = throw_start(kind, true, 1, "0x0c air throw hang");
    play(p);
    uint32_t held = p->wk.frame;
    int32_t y = p->wk.y;
    int32_t frames = 0;
    chain_calls[0] = 0;
    while (mv_step(p) == 1 && frames < 40) {
      play(p);
      frames++;
    }
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(p->wk.frame, held);
    EXPECT_EQ(p->wk.y, y);
    EXPECT_EQ(calls_of(kind == 0 ? "catch_hosei0" : "catch_hosei1"), 12);
  }
  CASE(nullptr, 0);

  // The heavy-punch air throw's direction: a CPU toward the screen centre, a human turned about
  // by back on the opponent-relative lever.
  struct facing_row {
    uint8_t cpu;
    int16_t x;
    uint8_t facing;
    uint16_t lever;
    uint8_t after;
  } facings[] = {{1, 50, 1, 0, 0},   {1, -50, 0, 0, 1},  {1, 50, 0, 0, 0},
                 {1, -50, 1, 0, 1},  {0, 50, 1, 0x8, 0}, {0, 50, 0, 0x8, 1},
                 {0, 50, 1, 0x4, 1}, {1, 50, 1, 0x8, 0}};
  for (const facing_row& f : facings) {
    CASE("air throw facing", f.cpu * 1000 + (f.x > 0 ? 100 : 0) + f.facing * 10 + f.lever);
    PLW* p = throw_start(0, true, f.facing, "0x0c air throw facing");
    camera_at(0);
    p->cpu = f.cpu;
    p->wk.x = f.x * 0x10000;
    p->lever_opponent[lever_current] = f.lever;
    play(p);
    EXPECT_EQ(p->wk.facing, f.after);
  }
  CASE(nullptr, 0);
}

// ---- Moves 0, 6 and 10: the rising kicks ----

void rising_kicks() {
  // Seven frames of slide after the take-off, then the rise by strength.
  struct rise {
    uint16_t move;
    uint8_t strength;
    int32_t speed;
  } rises[] = {{0, 0, 0x60000}, {0, 1, 0x80000}, {0, 2, 0xA0000}, {10, 2, 0x60000}};
  for (const rise& r : rises) {
    CASE("rise", r.move * 10 + r.strength);
    PLW* p = move(r.move, r.strength, 1, "0x0c rising kick");
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(p->airborne, 1);
    EXPECT_EQ(own_byte(p, 960), 7);
    int32_t slid = 0;
    while (mv_step(p) == 2 && slid < 20) {
      play(p);
      slid++;
    }
    EXPECT_EQ(slid, 7);
    EXPECT_EQ(p->wk.speed_y, r.speed);
    EXPECT_EQ(p->wk.accel_y, -0x6000);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->state_416, 0);
  }
  CASE(nullptr, 0);

  // Any connect (hit, guard, parry) on the slide or the rise rebounds.
  struct bounce {
    uint16_t move;
    int32_t step;
    uint8_t result;
    uint32_t anim;
  } bounces[] = {{0, 2, 1, 9},   {0, 2, 255, 9},   {0, 3, 254, 9},
                 {10, 2, 1, 104}, {10, 3, 255, 104}};
  for (const bounce& b : bounces) {
    CASE("rebound", b.move * 1000 + b.step * 100 + b.result);
    PLW* p = move(b.move, 1, 0, "0x0c rebound");
    EXPECT_TRUE(to_step(p, b.step));
    play(p);  // one frame into the step
    EXPECT_EQ(mv_step(p), b.step);
    p->attack_result = b.result;
    play(p);
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_EQ(p->state_416, 1);
    EXPECT_EQ(p->wk.speed_x, -0x18000);
    EXPECT_EQ(p->wk.speed_y, 0xA0000);
    EXPECT_EQ(p->wk.accel_x, 0);
    EXPECT_EQ(p->wk.accel_y, -0x8000);
    EXPECT_EQ(p->anim_group, 2);
    EXPECT_EQ(p->anim_no, b.anim);
    // Backwards: the facing is 0, so a negative speed moves toward larger x.
    int32_t x = p->wk.x;
    play(p);
    EXPECT_TRUE(p->wk.x > x);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // Move 6's kick rebounds only off a connect on a marked frame; on others the connect is
  // forgotten.
  for (int32_t step = 6; step <= 7; step++) {
    CASE("super rebound", step);
    PLW* p = move(6, 0, 1, "0x0c super rebound");
    EXPECT_TRUE(to_step(p, step));
    p->wk.frame_b3 = 0;
    p->attack_result = 1;
    play(p);
    EXPECT_TRUE(mv_step(p) != 8);
    EXPECT_EQ(p->attack_result, 0);
    EXPECT_EQ(p->state_416, 0);
    p->wk.frame_b3 = 3;
    p->attack_result = 255;
    play(p);
    EXPECT_EQ(mv_step(p), 8);
    EXPECT_EQ(p->state_416, 1);
    EXPECT_EQ(p->wk.speed_y, 0xA0000);
    EXPECT_EQ(p->anim_no, 9u);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- Move 2: in the air it drops after its time; on the ground it slides ----

void air_kick() {
  struct row {
    uint8_t strength;
    uint8_t result;
    int32_t drop_after;  // frames of step 2, 0: no drop
  } rows[] = {{0, 0, 12}, {1, 1, 16}, {2, 0, 20}, {0, 255, 0}, {2, 254, 0}};
  for (const row& r : rows) {
    CASE("air kick", r.strength * 1000 + r.result);
    trace_case = "0x0c air kick";
    PLW* p = set_up_0c(0x0c, 1);
    p->airborne = 1;
    p->wk.y = 200 * 0x10000;
    p->special_no = 2;
    p->strength = r.strength;
    start(p, routine_play, mode_special);
    play(p);
    EXPECT_EQ(p->anim_no, 49u + r.strength);
    EXPECT_EQ(p->attack_attribute, 1);
    EXPECT_EQ(own_byte(p, 961), 1);
    EXPECT_TRUE(to_step(p, 2));
    p->attack_result = r.result;
    int32_t frames = 0;
    while (mv_step(p) == 2 && frames < 200) {
      play(p);
      frames++;
    }
    if (r.drop_after != 0) {
      EXPECT_EQ(frames, r.drop_after);
      EXPECT_EQ(mv_step(p), 6);
      EXPECT_EQ(p->anim_no, 52u);
      EXPECT_EQ(p->wk.speed_x, 0x20000);
      EXPECT_EQ(p->wk.speed_y, 0);
      EXPECT_EQ(p->wk.accel_y, -0x6000);
      EXPECT_TRUE(to_step(p, 3));
      EXPECT_EQ(p->anim_no, 53u);
    } else {
      EXPECT_TRUE(frames > 20);
      EXPECT_EQ(mv_step(p), 3);  // fell to the slide
      EXPECT_EQ(p->anim_no, 16u);
    }
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pl_to_sit"), 1);
  }
  CASE(nullptr, 0);

  // On the ground: up, down onto the slide, which stops once its speed turns negative without
  // animating, and the crouch.
  for (uint8_t s = 0; s < 3; s++) {
    CASE("ground kick", s);
    PLW* p = move(2, s, 1, "0x0c ground kick");
    play(p);
    EXPECT_EQ(p->anim_no, 13u + s);
    EXPECT_EQ(own_byte(p, 961), 0);
    EXPECT_TRUE(to_step(p, 3));
    const int32_t slows[3] = {-0x4000, -0x3800, -0x3000};
    EXPECT_EQ(p->wk.speed_x, 0x30000);
    EXPECT_EQ(p->wk.accel_x, slows[s]);
    EXPECT_EQ(p->airborne, 0);
    uint32_t still = p->wk.frame;
    int32_t frames = 0;
    while (mv_step(p) == 3 && frames < 100) {
      EXPECT_TRUE(p->wk.speed_x >= 0);
      play(p);
      frames++;
    }
    EXPECT_EQ(frames, 0x30000 / -slows[s] + 1);
    EXPECT_EQ(p->wk.frame, still);
    EXPECT_EQ(p->wk.speed_x, 0);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pl_to_sit"), 1);
  }
  CASE(nullptr, 0);
}

// ---- Move 3: the high jump's follow-ups ----

// The player at step 3 falling from height y (above floor 0) at half a unit a frame.
PLW* falling_from(int32_t y, uint8_t strength, const char* label) {
  PLW* p = move(3, strength, 1, label);
  EXPECT_TRUE(to_step(p, 3));
  EXPECT_EQ(own_s16(p, 968), level_limit);
  p->wk.y = y * 0x10000;
  p->wk.speed_y = -0x8000;
  p->wk.accel_y = 0;
  chain_calls[0] = 0;
  return p;
}

void high_jump() {
  enum opponent_pose : uint8_t { airborne, standing, crouching };
  struct row {
    const char* label;
    uint8_t cpu;
    uint16_t punch;  // changed buttons +1278
    uint16_t lever;  // opponent-relative lever +1280
    uint8_t kick;    // +972
    int32_t answer;  // of the air grab
    opponent_pose pose;
    int16_t below;   // the opponent's y below the player's start (one more than after the frame)
    int32_t y;
    int32_t step;    // the step after the frame (3: nothing chosen)
    uint32_t anim;
    bool grab_asked;
  } rows[] = {
      {"air opponent", 0, 0x100, 0x4, 0, 1, airborne, 90, 100, 5, 25, true},
      {"level opponent", 0, 0x200, 0x8, 0, 1, standing, 40, 100, 5, 25, true},
      {"standing at the limit", 0, 0x400, 0x4, 0, 1, standing, 41, 100, 4, 24, true},
      {"crouching", 0, 0x100, 0x4, 0, 1, crouching, 10, 100, 4, 24, true},
      {"no lever", 0, 0x100, 0x1, 0, 1, standing, 10, 100, 7, 27, false},
      {"no catch", 0, 0x100, 0x4, 0, 0, standing, 10, 100, 7, 27, true},
      {"kick armed", 0, 0, 0x4, 1, 1, standing, 10, 100, 8, 23, false},
      {"punch over kick", 0, 0x100, 0, 1, 1, standing, 10, 100, 7, 27, false},
      {"nothing pressed", 0, 0, 0x4, 0, 1, standing, 10, 100, 3, 23, false},
      {"within 16", 0, 0x100, 0x4, 1, 1, airborne, 10, 17, 3, 23, false},
      {"just above 16", 0, 0x100, 0x4, 0, 1, airborne, 10, 18, 5, 25, true},
      {"cpu catches", 1, 0, 0, 0, 1, crouching, 10, 100, 4, 24, true},
      {"cpu misses", 1, 0x100, 0x4, 1, 0, standing, 10, 100, 3, 23, true},
  };
  for (const row& r : rows) {
    CASE(r.label, r.step);
    PLW* p = falling_from(r.y, 1, r.label);
    PLW* o = pl_opponent(p);
    p->cpu = r.cpu;
    catch_answer = r.answer;
    p->lever_face[lever_changed] = r.punch;
    p->lever_opponent[lever_current] = r.lever;
    own_set(p, 972, r.kick);
    o->airborne = r.pose == airborne ? 1 : 0;
    o->crouching = r.pose == crouching ? 1 : 0;
    o->wk.y = (r.y - r.below) * 0x10000;
    play(p);
    EXPECT_EQ(mv_step(p), r.step);
    EXPECT_EQ(p->anim_no, r.anim);
    EXPECT_EQ(calls_of("jp_catch_ck0(89)"), r.grab_asked ? 1 : 0);
    bool caught = r.step == 4 || r.step == 5;
    EXPECT_EQ(calls_of("ok_catch"), caught ? 1 : 0);
    EXPECT_EQ(calls_of("pl_catch_sd"), caught ? 1 : 0);
    if (r.step == 5) EXPECT_TRUE(frame_called("catch_hosei0"));
    if (r.step == 4) EXPECT_TRUE(frame_called("catch_hosei1"));
    if (r.step == 7) EXPECT_EQ(p->attacking, 0);
    // Every follow-up plays on to its hand-back.
    p->lever_face[lever_changed] = 0;
    EXPECT_TRUE(back(p));
    if (r.step == 4) {
      EXPECT_EQ(calls_of("catch_dm_calc(91)"), 1);
      EXPECT_EQ(calls_of("catch_out(96)"), 1);
      EXPECT_EQ(o->caught_or_out, 1);
      EXPECT_EQ(calls_of("pl_to_normal"), 1);
    }
    if (r.step == 5) {
      EXPECT_EQ(calls_of("catch_dm_calc(90)"), 1);
      EXPECT_EQ(calls_of("catch_out(97)"), 1);
      EXPECT_EQ(calls_of("cam_shake_set(0)"), 1);
      EXPECT_EQ(calls_of("pl_to_sit"), 1);
    }
  }
  CASE(nullptr, 0);

  // The slam of pl0c_tavik holds the pair 16 frames without animating.
  {
    PLW* p = falling_from(100, 0, "0x0c tavik hold");
    catch_answer = 1;
    p->lever_face[lever_changed] = 0x100;
    p->lever_opponent[lever_current] = 0x4;
    pl_opponent(p)->airborne = 1;
    play(p);
    p->lever_face[lever_changed] = 0;
    EXPECT_EQ(mv_step(p), 5);
    for (int32_t n = 0; n < 300 && own_byte(p, 967) != 3; n++) play(p);
    EXPECT_EQ(own_byte(p, 967), 3);
    EXPECT_EQ(p->caught_or_out, 1);  // the slam marks the player itself
    uint32_t held = p->wk.frame;
    int32_t frames = 0;
    while (own_byte(p, 967) == 3 && frames < 40) {
      play(p);
      frames++;
    }
    EXPECT_EQ(frames, 16);
    EXPECT_EQ(p->wk.frame, held);
    EXPECT_EQ(p->wk.speed_x, -0x20000);
    EXPECT_TRUE(back(p));
  }

  // The kick follow-up at the kick's strength, turned forward by the facing for pl_rate_add.
  for (uint8_t facing = 0; facing < 2; facing++) {
    for (uint8_t s = 0; s < 3; s++) {
      CASE("strike", facing * 10 + s);
      PLW* p = falling_from(100, 0, "0x0c strike");
      p->wk.facing = facing;
      own_set(p, 972, 1);
      own_set(p, 973, s);
      play(p);
      EXPECT_EQ(mv_step(p), 8);
      play(p);
      EXPECT_EQ(p->strength, s);
      EXPECT_EQ(p->anim_no, 106u + s);
      EXPECT_EQ(p->wk.speed_y, -0x40000);
      EXPECT_TRUE(frame_called("super_add(4)"));
      for (int32_t n = 0; n < 30 && own_byte(p, 967) == 1; n++) play(p);
      EXPECT_EQ(own_byte(p, 967), 2);
      int32_t vx = 0x40000 + 0x20000 * s, ax = -0x1000 - 0x800 * s;
      EXPECT_EQ(p->wk.speed_x, facing != 0 ? vx : -vx);
      EXPECT_EQ(p->wk.accel_x, facing != 0 ? ax : -ax);
      int32_t x = p->wk.x;
      play(p);
      EXPECT_TRUE(facing != 0 ? p->wk.x > x : p->wk.x < x);
      EXPECT_TRUE(back(p));
    }
  }
  CASE(nullptr, 0);

  // Landing first: the plain landing, its slide and the end standing.
  for (uint8_t s = 0; s < 3; s++) {
    CASE("landing", s);
    PLW* p = falling_from(1, s, "0x0c high jump landing");
    p->wk.speed_y = -0x20000;
    p->wk.speed_x = 0x20000;
    play(p);
    EXPECT_EQ(mv_step(p), 6);
    EXPECT_EQ(p->anim_no, 109u + s);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
  }
  CASE(nullptr, 0);

  // An opponent id past the limit table: limit 0 and one hole.
  {
    trace_case = "0x0c high jump, opponent 48";
    PLW* p = set_up_0c(0x0c, 1);
    pl_opponent(p)->wk.char_id = 48;
    own_set(p, 968, 99);
    p->special_no = 3;
    start(p, routine_play, mode_special);
    EXPECT_STREQ(play(p), "pl0e_sp50_tbl[48]");
    EXPECT_EQ(own_s16(p, 968), 0);
    EXPECT_EQ(mv_step(p), 1);
  }

  // The follow-up dispatchers index their tables by +967: a phase past the cells is a hole; the
  // ground grab places the pair after the cell, the player following on bit-7 marker frames.
  struct phase_row {
    int32_t step;
    uint8_t phase, marker;
    const char* hole;
    const char* placed;
  } phases[] = {{4, 6, 0x80, "pl16_bruvo_tbl__628[6]", "catch_hosei1"},
                {4, 6, 0x01, "pl16_bruvo_tbl__628[6]", "catch_hosei0"},
                {5, 5, 0, "pl16_tavik_tbl__672[5]", nullptr},
                {6, 3, 0, "pl16_gorno_tbl__719[3]", nullptr},
                {7, 2, 0, "pl16_miss_tbl__746[2]", nullptr},
                {8, 5, 0, "pl16_str_tbl__765[5]", nullptr}};
  for (const phase_row& r : phases) {
    CASE(r.hole, r.marker);
    PLW* p = move(3, 0, 1, "0x0c follow-up phase");
    p->wk.rtn[2] = static_cast<uint8_t>(r.step);
    own_set(p, 967, r.phase);
    p->wk.frame_b3 = r.marker;
    EXPECT_STREQ(play(p), r.hole);
    if (r.placed != nullptr) {
      EXPECT_EQ(frame_call_count, 1);
      EXPECT_TRUE(frame_called(r.placed));
    } else {
      EXPECT_EQ(frame_call_count, 0);
    }
  }
  CASE(nullptr, 0);
}

// ---- Move 7: the hit count of a light super in a custom combo ----

void vertical_super() {
  struct row {
    uint8_t strength;
    int16_t cc_timer;
    bool counts;
  } rows[] = {{0, 30, true}, {1, 30, false}, {0, 0, false}};
  for (const row& r : rows) {
    CASE("hit count", r.strength * 10 + (r.cc_timer != 0 ? 1 : 0));
    PLW* p = move(7, r.strength, 1, "0x0c vertical super");
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(p->wk.timer0, 9);
    EXPECT_EQ(p->super_freeze, 0);
    EXPECT_EQ(calls_of("pl_spcom_ef(9,76)"), 1);
    EXPECT_EQ(calls_of("super_time_set"), 1);
    EXPECT_TRUE(to_step(p, 4));
    p->cc_timer = r.cc_timer;
    for (int32_t hit = 1; hit <= 9; hit++) {
      p->attack_result = 1;
      play(p);
      EXPECT_EQ(mv_step(p), 4);
      EXPECT_EQ(p->attack_result, r.counts ? 0 : 1);
      EXPECT_EQ(p->hits_spent, r.counts && hit == 9 ? 1 : 0);
    }
    p->attack_result = 0;
    for (int32_t n = 0; n < 400 && mv_step(p) == 4; n++) play(p);
    EXPECT_EQ(mv_step(p), 5);
    EXPECT_EQ(p->hits_spent, 1);  // the top of the rise sets it in any case
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // Pressing while rising speeds the animation up: one frame a call.
  for (int32_t pressing = 0; pressing < 2; pressing++) {
    CASE("hurry", pressing);
    PLW* p = move(7, 1, 1, "0x0c vertical super hurry");
    EXPECT_TRUE(to_step(p, 4));
    pl_char_set(p, 2, 56);  // from the first frame of a fresh animation
    uint32_t first = p->wk.frame;
    for (int32_t n = 0; n < 4; n++) {
      p->lever_opponent[lever_pressed] = pressing ? 0x10 : 0;
      play(p);
    }
    uint32_t frames_moved = (p->wk.frame - first) / 20;
    if (pressing) EXPECT_EQ(frames_moved, 4u);
    if (!pressing) EXPECT_TRUE(frames_moved < 4u);
  }
  CASE(nullptr, 0);
}

// ---- The sweep: every chain of 0x0c's tables from step 0 hands back ----

bool super_0c(uint16_t m) { return is_super(m); }

void sweep() {
  const sweep_chain chains[] = {
      {"0x0c intro", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"0x0c intro vs 0x1a", routine_intro, mode_intro, 0, 0, 0, 0x1a},
      {"0x0c standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x0c standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x0c crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x0c crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x0c punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x0c kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
      {"0x0c air punch throw", routine_throw, mode_throw, 0, 0, 1, 0},
      {"0x0c air kick throw", routine_throw, mode_throw, 0, 1, 1, 0},
  };
  const sweep_fighter f = {0x0c, pl0c_atck, pl0c_special, pl0c_nage, pl0c_appear, 11, super_0c, set_up_0c};
  EXPECT_EQ(sweep_character(f, chains, 10), 12 * (10 + 11));
}

}  // namespace

SCENARIO(character_moves_0c) {
  if (port_test::scenario_usage("usage: character_moves_0c FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (!load_image(port_test::scenario_argv[0])) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  table_rows();
  normals();
  win_poses();
  intros();
  throws();
  rising_kicks();
  air_kick();
  high_jump();
  vertical_super();
  sweep();
  unbind_0c();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x0c");
}
