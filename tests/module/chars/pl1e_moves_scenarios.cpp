// Character 0x1e's moves played frame by frame on the synthetic character "moves1e"
// (tests/module/player/characters/moves1e.json): in group 0 short two-frame poses, the intro 36
// (four unmarked frames) and the intro 80 (markers 1, 0, 1); in group 2 the blade throw (marker
// 2, then 1), the other throw (frame values 42, 43, 0, 44, 45, then marker 1), the landing pose 3
// and from 4 on the specials' animations (marker 1 on the second of four frames; 41 markers 1
// then 2, 42-44 markers 1, 2, 4, 48 marker 2 twice, 52-54 marker 1 four times); in group 3 one
// normal for all (marker 1 on its second frame). The win-pose offsets, the sine table and the
// specials' tables are the test's own values.
// Usage: character_moves_1e FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/pl07.h"
#include "game/chars/pl1e.h"
#include "game/chars/pl2f.h"
#include "game/player/command_row.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

namespace f = pl1e_field;

constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4, routine_intro = 7;
constexpr uint8_t mode_normal = 5, mode_throw = 3, mode_win = 2, mode_intro = 1;

// ---- Recorders of the unit's own callees ----

int32_t hosei0_calls, hosei1_calls, land_ck2_calls, land_ck2_rising;
PLW* blade_target;
uint32_t object_answer;  // what pls1e_set returns

void rec_hosei0(PLW*) { hosei0_calls++; }
void rec_hosei1(PLW*) { hosei1_calls++; }
void rec_blade(PLW* target, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_phit_blade_set", 2, a);
  blade_target = target;
}
// The throws ask 44 above the ground; the specials ask their own heights.
int32_t rec_land_ck2(PLW* p, int32_t extra) {
  if (p->wk.rtn[0] == routine_throw) {
    land_ck2_calls++;
    if (p->wk.speed_y >= 0) land_ck2_rising++;
    EXPECT_EQ(extra, -44);
  }
  return row_call::land_pos_ck2.real(p, extra);
}
uint32_t rec_pls1e(PLW*, int32_t kind) {
  note("pls1e_set", 1, &kind);
  return object_answer;
}
int32_t rec_pshl1e_set2(PLW*, int32_t kind, int32_t variant) {
  int32_t a[2] = {kind, variant};
  note("pshl1e_set2", 2, a);
  return 0;
}
int32_t kkk_answer;
int32_t rec_kkk(PLW*) { return kkk_answer; }
PLW* rec_ok_catch(PLW* p) {
  note("ok_catch");
  return pl_opponent(p);
}
void rec_spcom_ef2(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("pl_spcom_ef2", 2, a);
}
void rec_sliding_sd(PLW*) { note("pl_sliding_sd"); }

PLW* set_up_1e(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(throw_call::catch_hosei0, rec_hosei0);
  bind(throw_call::catch_hosei1, rec_hosei1);
  bind(move_call::ef_phit_blade_set, rec_blade);
  bind(row_call::land_pos_ck2, rec_land_ck2);
  bind(pl1e_call::pls1e_set, rec_pls1e);
  bind(pl1e_call::pshl1e_set2, rec_pshl1e_set2);
  bind(pl1e_call::cmd_KKK_check, rec_kkk);
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(pl07_call::pl_spcom_ef2, rec_spcom_ef2);
  bind(pl2f_call::pl_sliding_sd, rec_sliding_sd);
  kkk_answer = 0;
  hosei0_calls = hosei1_calls = land_ck2_calls = land_ck2_rising = 0;
  blade_target = nullptr;
  object_answer = 0;
  SYSTEM_WORK* s = sys_work();
  s->intro_hold = 0;
  s->slow_cycles = 0;
  s->time_over = 0;
  s->final_round = 0;
  s->game_mode = 0;
  s->match_format = 0;
  s->rounds_to_win = 2;
  return p;
}

void unbind_1e() {
  using port_test::unbind;
  unbind(throw_call::catch_hosei0);
  unbind(throw_call::catch_hosei1);
  unbind(move_call::ef_phit_blade_set);
  unbind(row_call::land_pos_ck2);
  unbind(pl1e_call::pls1e_set);
  unbind(pl1e_call::pshl1e_set2);
  unbind(pl1e_call::cmd_KKK_check);
  unbind(throw_call::ok_catch);
  unbind(pl07_call::pl_spcom_ef2);
  unbind(pl2f_call::pl_sliding_sd);
  unbind_recorders();
}

constexpr fighter_dispatch f1e = {pl1e_atck, pl1e_special, pl1e_nage, pl1e_appear, pl1e_win};

const char* play(PLW* p) { return frame(p, dispatcher_of(f1e, p)); }
bool back(PLW* p) { return play_to_hand_back(f1e, p); }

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

// Frames while the running throw's own step is `step`, at most `limit`; the frames played.
int32_t play_throw_step(PLW* p, uint8_t step, int32_t limit) {
  int32_t n = 0;
  for (; f::throw_step::get(p) == step && n < limit; n++) play(p);
  return n;
}

bool load_image(const char* fixtures) {
  return player_test::load_character(fixtures, "moves1e.bin", image, sizeof image) != 0;
}

// ---- Normals: near and far by distance, the stamp and the slide ----

void normals() {
  struct row {
    const char* label;
    uint8_t kick, crouch, strength, forward, facing;
    int16_t distance;
    int32_t number;  // -1: none started
    uint8_t step;
  } rows[] = {
      {"light punch near", 0, 0, 0, 0, 1, 31, 0, 1},   {"light punch far", 0, 0, 0, 0, 1, 32, 1, 1},
      {"medium punch near", 0, 0, 1, 0, 1, 49, 2, 1},  {"medium punch far", 0, 0, 1, 0, 1, 50, 3, 1},
      {"heavy punch near", 0, 0, 2, 1, 0, 57, 4, 1},   {"heavy punch far", 0, 0, 2, 0, 1, 58, 5, 1},
      {"light kick near", 1, 0, 0, 0, 1, 47, 6, 1},    {"light kick far", 1, 0, 0, 0, 1, 48, 7, 1},
      {"medium kick near", 1, 0, 1, 0, 0, 47, 8, 1},   {"medium kick far", 1, 0, 1, 0, 1, 48, 9, 1},
      {"heavy kick near", 1, 0, 2, 0, 1, 47, 10, 2},   {"heavy kick far", 1, 0, 2, 1, 0, 48, 11, 2},
      {"crouching light punch", 0, 1, 0, 1, 1, 0, 12, 1},
      {"crouching medium punch", 0, 1, 1, 0, 1, 0, 13, 1},
      {"crouching heavy punch", 0, 1, 2, 0, 1, 0, 14, 1},
      {"slide facing +x", 0, 1, 2, 1, 1, 0, 30, 2},    {"slide facing -x", 0, 1, 2, 1, 0, 0, 30, 2},
      {"crouching light kick", 1, 1, 0, 0, 1, 0, 15, 1},
      {"crouching heavy kick", 1, 1, 2, 1, 1, 0, 17, 1},
      {"standing strength 3", 0, 0, 3, 0, 1, 0, -1, 1},  {"crouching strength 3", 1, 1, 3, 0, 1, 0, -1, 1},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.label, i++);
    trace_case = r.label;
    PLW* p = set_up_1e(0x1e, r.facing);
    p->attack_kind = r.kick;
    p->attack_stance = r.crouch;
    p->strength = r.strength;
    p->distance = r.distance;
    p->input_copy = r.forward ? pl_lever_forward : 0;
    p->wk.speed_x = 0x1234;
    p->wk.accel_x = 0x777;
    start(p, routine_play, mode_normal);
    play(p);
    EXPECT_EQ(mv_step(p), r.step);
    char want[24];
    snprintf(want, sizeof want, "pl_atck_nml(%d)", r.number);
    EXPECT_EQ(calls_of(want), r.number < 0 ? 0 : 1);
    if (r.number < 0) {
      EXPECT_EQ(calls_named("pl_atck_nml"), 0);
      continue;
    }
    bool slide = r.number == 30;
    if (slide) {
      EXPECT_EQ(p->wk.speed_x, r.facing ? 0x40000 : -0x40000);
      EXPECT_EQ(p->wk.accel_x, 0);
    } else {
      EXPECT_EQ(p->wk.speed_x, 0x1234);
    }
    int32_t x0 = p->wk.x;
    EXPECT_TRUE(back(p));
    // Back to crouching (step 2 of neutral) or standing, as the stance was.
    EXPECT_EQ(mv_step(p), r.crouch ? 2 : 0);
    EXPECT_EQ(p->crouching, r.crouch);
    // The heavy standing kick stamps once, on its marker-1 frame.
    bool stamp = r.number == 10 || r.number == 11;
    EXPECT_EQ(calls_of("ef_gr_set(0,0)"), stamp ? 1 : 0);
    EXPECT_EQ(calls_of("pl_land_sd"), stamp ? 1 : 0);
    // The slide moves 4.0 a frame on each unmarked frame it plays before the end: forward only.
    if (slide) {
      int32_t moved = p->wk.x - x0;
      EXPECT_TRUE(r.facing ? moved > 0 : moved < 0);
      EXPECT_EQ(moved % 0x40000, 0);
    } else if (r.number != 10 && r.number != 11) {
      EXPECT_EQ(p->wk.x, x0);
    }
  }
  CASE(nullptr, 0);
}

// ---- Throws: the blade throw (+476 = 0) and the three-hit one (+476 = 1) ----

void blade_throw() {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("gomsi", facing);
    trace_case = "gomsi";
    PLW* p = set_up_1e(0x1e, facing);
    p->throw_kind = 0;
    p->char_work[973 - 960] = 9;
    start(p, routine_throw, mode_throw);
    play(p);
    EXPECT_EQ(mv_step(p), 1);
    EXPECT_EQ(p->wk.kind[0], 0);
    EXPECT_EQ(f::throw_step::get(p), 0);
    EXPECT_EQ(p->anim_group, 2);
    EXPECT_EQ(p->anim_no, 0u);
    // To the release: the cut first, then the leap away from the facing.
    play_throw_step(p, 0, 40);
    EXPECT_EQ(f::throw_step::get(p), 1);
    EXPECT_EQ(calls_of("catch_dm_calc(40)"), 1);
    EXPECT_EQ(calls_of("ef_phit_blade_set(-16,22)"), 1);
    EXPECT_TRUE(blade_target == pl_opponent(p));
    EXPECT_EQ(calls_of("catch_out(41)"), 1);
    EXPECT_TRUE(strstr(chain_calls, "catch_dm_calc(40);ef_phit_blade_set(-16,22);") != nullptr);
    EXPECT_EQ(p->wk.speed_x, facing ? -0x30000 : 0x30000);
    EXPECT_EQ(p->wk.speed_y, 0x60000);
    EXPECT_EQ(p->wk.accel_x, 0);
    EXPECT_EQ(p->wk.accel_y, static_cast<int32_t>(0xFFFFB000));
    // The landing pose starts 44 above the ground, asked for only while falling.
    play_throw_step(p, 1, 100);
    EXPECT_EQ(f::throw_step::get(p), 2);
    EXPECT_EQ(p->anim_no, 3u);
    EXPECT_TRUE(p->wk.y_int < 44 && p->wk.y_int > 0);
    EXPECT_TRUE(land_ck2_calls > 0);
    EXPECT_EQ(land_ck2_rising, 0);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
    EXPECT_EQ(calls_of("pl_land_sd"), 1);
    EXPECT_EQ(calls_of("ef_gr_set(0,0)"), 1);
    EXPECT_EQ(p->wk.y_int, 0);
    EXPECT_TRUE(facing ? p->wk.x < -60 * 0x10000 : p->wk.x > -60 * 0x10000);
    // The heavy-punch throw carries the opponent: the thrower is never placed by it.
    EXPECT_EQ(hosei1_calls, 0);
    EXPECT_TRUE(hosei0_calls > 0);
  }
  CASE(nullptr, 0);
}

void three_hit_throw() {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("vostran", facing);
    trace_case = "vostran";
    PLW* p = set_up_1e(0x1e, facing);
    p->throw_kind = 1;
    start(p, routine_throw, mode_throw);
    int32_t frames = play_throw_step(p, 0, 40);
    EXPECT_EQ(p->wk.kind[0], 1);
    const char* hits[] = {"catch_dm_calc(42)", "catch_dm_calc(43)", "catch_dm_calc(44)", "catch_dm_calc(45)"};
    for (const char* h : hits) EXPECT_EQ(calls_of(h), 1);
    EXPECT_EQ(calls_named("catch_dm_calc"), 4);
    EXPECT_EQ(calls_named("ef_phit_set"), 3);
    // Sparks for 42-44 only, each before its damage.
    EXPECT_TRUE(strstr(chain_calls, "ef_phit_set(-71,55);catch_dm_calc(42);") != nullptr);
    EXPECT_TRUE(strstr(chain_calls, "ef_phit_set(-102,56);catch_dm_calc(43);") != nullptr);
    EXPECT_TRUE(strstr(chain_calls, "ef_phit_set(-18,2);catch_dm_calc(44);") != nullptr);
    EXPECT_EQ(calls_of("catch_out(45)"), 1);
    EXPECT_EQ(p->wk.speed_x, facing ? -0x18000 : 0x18000);
    EXPECT_EQ(p->wk.speed_y, 0x60000);
    EXPECT_EQ(p->wk.accel_y, static_cast<int32_t>(0xFFFFB000));
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
    EXPECT_EQ(calls_of("pl_land_sd"), 1);
    EXPECT_EQ(p->wk.speed_x, 0);
    EXPECT_EQ(p->wk.speed_y, 0);
    EXPECT_EQ(p->wk.accel_y, 0);
    // With +476 = 1 the thrower is placed by the opponent every frame.
    EXPECT_EQ(hosei0_calls, 0);
    EXPECT_TRUE(hosei1_calls > frames);
  }
  CASE(nullptr, 0);
}

// A throw kind past the table is the table's hole; nothing runs.
void throw_kind_past_the_table() {
  trace_case = "throw kind 2";
  PLW* p = set_up_1e(0x1e, 1);
  p->throw_kind = 2;
  start(p, routine_throw, mode_throw);
  play(p);
  EXPECT_STREQ(play(p), "pl1e_nage_mov_tbl__1013[2]");
  EXPECT_EQ(mv_step(p), 1);
}

// ---- Intros ----

void intros() {
  // The side SYSTEM_WORK +273 names: no intro, +1364 as it was.
  {
    CASE("intro skipped", 0);
    trace_case = "intro skipped";
    PLW* p = set_up_1e(0x1e, 1);
    sys_work()->winner = static_cast<int8_t>(p->side_no);
    p->clear_1364 = 9;
    start(p, routine_intro, mode_intro);
    play(p);
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
    EXPECT_EQ(p->wk.rtn[0], routine_play);
    EXPECT_EQ(p->clear_1364, 9);
  }
  // Even draw: the object's intro.
  {
    CASE("intro 80", 0);
    trace_case = "intro 80";
    PLW* p = set_up_1e(0x1e, 1);
    start(p, routine_intro, mode_intro);
    draw_next(0);
    play(p);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(p->anim_no, 80u);
    EXPECT_EQ(calls_of("pls1e_set(4)"), 1);
    EXPECT_EQ(p->clear_1364, 1);
    EXPECT_EQ(f::command::get(p), 0);
    // Held by SYSTEM_WORK +322: the pose keeps its frame.
    sys_work()->intro_hold = 1;
    uint32_t held = p->wk.frame;
    for (int32_t n = 0; n < 5; n++) play(p);
    EXPECT_EQ(p->wk.frame, held);
    sys_work()->intro_hold = 0;
    bool marker_seen = false;
    for (int32_t n = 0; n < 40 && p->wk.rtn[0] == routine_intro; n++) {
      play(p);
      if (p->wk.frame_b3 != 0) marker_seen = true;
    }
    EXPECT_TRUE(!marker_seen);
    EXPECT_EQ(p->wk.rtn[0], routine_play);
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
  }
  // Odd draw: the companion's intro, its first frame played at once.
  {
    CASE("intro 36", 0);
    trace_case = "intro 36";
    PLW* p = set_up_1e(0x1e, 1);
    p->clear_1364 = 1;
    start(p, routine_intro, mode_intro);
    draw_next(1);
    play(p);
    EXPECT_EQ(mv_step(p), 1);
    EXPECT_EQ(p->anim_no, 36u);
    EXPECT_EQ(p->wk.frame_timer, 1);
    EXPECT_EQ(f::command::get(p), pl1e_cmd_intro);
    EXPECT_EQ(p->clear_1364, 0);
    EXPECT_EQ(calls_of("pls1e_set(4)"), 0);
    // The command is sent again every frame, held or not (the companion clears it).
    sys_work()->intro_hold = 1;
    f::command::set(p, 0);
    uint32_t held = p->wk.frame;
    play(p);
    EXPECT_EQ(f::command::get(p), pl1e_cmd_intro);
    EXPECT_EQ(p->wk.frame, held);
    sys_work()->intro_hold = 0;
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
  }
  CASE(nullptr, 0);
}

// ---- Win poses ----

void wins() {
  for (int32_t i = 0; i < 8; i++) win_chr_tbl__53[i] = static_cast<uint8_t>(7 - i);
  struct row {
    const char* label;
    uint8_t after_80, final_round, game_mode, match_format, rounds_won, member, pose, ready;
    uint8_t want_pose, want_command;
    int16_t camera;  // the camera x; the fighter stands at -60
  } rows[] = {
      {"final round forces the scene", 1, 1, 1, 0, 0, 9, 2, 0, 3, pl1e_cmd_win3, -100},
      {"rounds won to win force it", 1, 0, 0, 1, 2, 9, 0, 1, 3, pl1e_cmd_win3, 0},
      {"rounds short of it do not", 1, 0, 0, 1, 1, 9, 3, 1, 1, 0, 0},
      {"the remembered member forces it", 1, 0, 0, 0, 0, 4, 5, 0, 3, pl1e_cmd_win3, -100},
      {"a new member does not", 1, 0, 0, 0, 0, 9, 5, 0, 5, 0, 0},
      {"not in survival", 1, 0, 1, 0, 0, 4, 2, 0, 2, 0, 0},
      {"not after the intro 36", 0, 1, 0, 0, 0, 4, 4, 0, 4, 0, 0},
      {"pose 0 without the companion", 0, 0, 0, 0, 0, 9, 0, 0, 1, 0, 0},
      {"pose 0 with it", 0, 0, 0, 0, 0, 9, 0, 1, 0, pl1e_cmd_win0, 0},
      {"pose 3 unforced", 0, 0, 0, 0, 0, 9, 3, 0, 1, 0, 0},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.label, i++);
    trace_case = r.label;
    PLW* p = set_up_1e(0x1e, 0);
    PLW* o = pl_opponent(p);
    p->opponent_side = 1;
    p->clear_1364 = r.after_80;
    SYSTEM_WORK* s = sys_work();
    s->final_round = r.final_round;
    s->game_mode = r.game_mode;
    s->match_format = r.match_format;
    p->rounds_won = r.rounds_won;
    o->team_member = r.member;
    f::opponent_member::set(p, 4);
    p->win_random = r.pose;
    f::ready::set(p, r.ready);
    f::win_signal::set(p, 7);
    set_camera_x(r.camera * 0x10000);
    object_answer = 0x3A0000;
    start(p, routine_win, mode_win);
    play(p);
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(mv_step(p), 1);
    s->slow_cycles = 1;
    play(p);
    play(p);
    EXPECT_EQ(mv_step(p), 1);
    s->slow_cycles = 0;
    play(p);
    EXPECT_EQ(mv_step(p), 2);
    play(p);
    bool scene = r.want_pose == 3;
    EXPECT_EQ(p->win_random, r.want_pose);
    EXPECT_EQ(p->anim_no, 44u + 7u - r.want_pose);
    EXPECT_EQ(mv_step(p), scene ? 4 : 3);
    EXPECT_EQ(f::command::get(p), r.want_command);
    EXPECT_EQ(calls_of("pls1e_set(5)"), scene ? 1 : 0);
    if (scene) {
      EXPECT_EQ(f::win_signal::get(p), 0);
      EXPECT_EQ(f::win_object::get(p), 0x3A0000u);
      EXPECT_EQ(p->wk.facing, r.camera < -60 ? 1 : 0);
      // The scene holds its frame until the object has arrived.
      uint32_t held = p->wk.frame;
      for (int32_t n = 0; n < 10; n++) {
        play(p);
        EXPECT_EQ(p->wk.frame_timer, 1);
      }
      EXPECT_EQ(p->wk.frame, held);
      EXPECT_EQ(calls_of("score_wait_wait"), 0);
      f::win_signal::set(p, 1);
    } else {
      EXPECT_EQ(f::win_signal::get(p), 7);
    }
    play(p);
    EXPECT_EQ(calls_of("score_wait_wait"), 1);
  }
  // A scene whose object the pool could not make does not wait for its signal.
  CASE("no object", 0);
  trace_case = "win scene without its object";
  PLW* p = set_up_1e(0x1e, 0);
  p->clear_1364 = 1;
  sys_work()->final_round = 1;
  object_answer = 0;
  start(p, routine_win, mode_win);
  for (int32_t n = 0; n < 3; n++) play(p);
  EXPECT_EQ(mv_step(p), 4);
  EXPECT_EQ(calls_of("pls1e_set(5)"), 1);
  play(p);
  EXPECT_EQ(calls_of("score_wait_wait"), 1);
  CASE(nullptr, 0);
}

// ---- The companion's direction routines ----

void directions() {
  struct row {
    int32_t x0, y0, x1, y1;
    int32_t dir;
  } rows[] = {
      {0, 0, 0, 0, 8},       {0, 0, 100, 0, 8},    {0, 0, 0, 100, 0},      {0, 0, -100, 0, 24},
      {0, 0, 0, -100, 16},   {0, 0, 100, 100, 4},  {0, 0, 5, 1, 4},        {0, 0, 50, 10, 8},
      {0, 0, -100, -100, 20}, {0, 0, -100, 40, 25}, {30, 30, 30, 130, 0},  {0, 0, 100, -70, 10},
      {0, 0, -20, -100, 16},  {INT32_MIN, 0, INT32_MAX, 0, 24},
  };
  for (const row& r : rows) {
    CASE("get_dir", r.x1 * 1000 + r.y1);
    int32_t from[2] = {r.x0, r.y0}, to[2] = {r.x1, r.y1};
    EXPECT_EQ(pl1e_get_dir(from, to), r.dir);
  }
  CASE(nullptr, 0);

  int32_t saved[256];
  memcpy(saved, aaSin_tbl, sizeof saved);
  for (int32_t j = 0; j < 32; j++) aaSin_tbl[8 * j] = (j % 2 ? -1 : 1) * (1001 + 10 * j);
  aaSin_tbl[8 * 5] = INT32_MAX;
  struct step {
    uint8_t k;
    int32_t percent;
    int32_t dx, dy;
  } steps[] = {
      {0, 50, 500, (1001 + 80) / 2},           // k 0: x from entry 0, y from entry 8
      {1, 50, -(1011 / 2), -(1091 / 2)},       // odd entries negative: truncated toward 0
      {40, 100, 1081, 1161},                   // k taken mod 32
      {29, 3, -((1001 + 10 * 29) * 3 / 100), 21474836},  // entry 5's product wraps
  };
  for (const step& s : steps) {
    CASE("rate_sub", s.k);
    WORK w{};
    w.kind[2] = s.k;
    w.x = 1000;
    w.y = -1000;
    pl1e_rate_sub(&w, s.percent);
    EXPECT_EQ(w.x, 1000 + s.dx);
    EXPECT_EQ(w.y, -1000 + s.dy);
  }
  CASE(nullptr, 0);
  memcpy(aaSin_tbl, saved, sizeof saved);
}

// ---- Specials: the heal, the ride, the diving super and the strike's follow-up ----

constexpr uint8_t mode_special = 7, mode_super = 8;

// The specials' tables of game data, the values of the synthetic disc's generator: by strength the
// dash 4.0 + s forward for 8 + 2 s frames, the leap 3.0 + 0.5 s forward and 5.0 up for 6 + s
// frames, the dives off the ride 2.0 + s and 4.0 + s forward falling at 6.0 (x written for facing
// 0: negative is forward); the ride's lever directions for facing 0 and a sway of 0, 1, 1, 0, 0,
// -1, -1, 0.
void set_tables() {
  for (int32_t s = 0; s < 3; s++) {
    sp11_rate_t[s] = -(0x40000 + 0x10000 * s);
    sp11_time_t[s] = static_cast<uint8_t>(8 + 2 * s);
    sp41_rate_t_003CF990[2 * s] = 0x30000 + 0x8000 * s;
    sp41_rate_t_003CF990[2 * s + 1] = 0x50000;
    sp41_time_t_003CF9A8[s] = static_cast<uint8_t>(6 + s);
    sefol_rate_t[2 * s] = -(0x20000 + 0x10000 * s);
    sefol_rate_t[2 * s + 1] = -0x60000;
    spb2_rate_tbl__881[2 * s] = -(0x40000 + 0x10000 * s);
    spb2_rate_tbl__881[2 * s + 1] = -0x60000;
  }
  static const int8_t directions[16] = {-1, 0, 16, -1, 24, 28, 20, -1, 8, 4, 12, -1, -1, -1, -1, -1};
  memcpy(lever_dir_t, directions, sizeof directions);
  static const int16_t sway[16] = {0, 1, 1, 0, 0, -1, -1, 0, 0, 1, 1, 0, 0, -1, -1, 0};
  memcpy(yurayura_t, sway, sizeof sway);
}

// A special move of the fighter from its step 0, played to step `step`.
PLW* special_at(uint16_t number, uint8_t strength, uint8_t facing, int32_t step) {
  PLW* p = set_up_1e(0x1e, facing);
  p->special_no = number;
  p->strength = strength;
  bool super = number == 2 || number == 9 || number == 11;
  start(p, routine_play, super ? mode_super : mode_special);
  EXPECT_TRUE(play_to_step(f1e, p, step));
  return p;
}

// 300 on the heal's first frame and every 10 after; it stops on the limit (+1304 in game modes 7
// and 2), on a frame the two-kick check reports, and after 130 frames at most.
void heal() {
  struct row {
    const char* label;
    uint8_t game_mode;
    int16_t vitality, limit, limit_27;
    int32_t cut_at;  // the frame of the heal the check reports on, 0 never
    int32_t frames;  // frames of the heal
    int16_t healed;  // vitality at its end
  } rows[] = {
      {"from 400 below", 0, 600, 1000, 800, 0, 11, 1000},
      {"mode 7's limit", 7, 200, 1000, 800, 0, 21, 800},
      {"mode 2's limit", 2, 200, 1000, 800, 0, 21, 800},
      {"exactly reached", 0, 400, 1000, 800, 0, 21, 1000},
      {"two kicks", 0, 0, 1000, 800, 15, 15, 600},
      {"all its time", 0, 0, 30000, 30000, 0, 130, 3900},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.label, i++);
    trace_case = r.label;
    PLW* p = special_at(2, 0, 1, 3);
    sys_work()->game_mode = r.game_mode;
    p->vitality = r.vitality;
    p->vitality_max = r.limit;
    p->vitality_max_27 = r.limit_27;
    EXPECT_EQ(p->strength, 2);
    EXPECT_EQ(f::command::get(p), 0);  // the fly-away order is taken back at the flash
    EXPECT_EQ(calls_of("pl_spcom_ef2(-1,67)"), 1);
    EXPECT_EQ(calls_of("pls1e_set(0)"), 1);
    EXPECT_EQ(calls_of("pls1e_set(1)"), 1);
    int32_t n = 0;
    while (mv_step(p) == 3 && n < 200) {
      n++;
      kkk_answer = n == r.cut_at;
      play(p);
      if (n == 1) EXPECT_EQ(p->vitality, r.vitality + 300);
    }
    kkk_answer = 0;
    EXPECT_EQ(n, r.frames);
    EXPECT_EQ(p->vitality, r.healed);
    // The companion stays away 40 more frames, then the recovery.
    play(p);
    EXPECT_EQ(f::special2_phase::get(p), 1);
    EXPECT_EQ(f::special2_count::get(p), 40);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(f::special2_count::get(p), -1);
  }
  CASE(nullptr, 0);
  sys_work()->game_mode = 0;
}

void ride() {
  // A sine of 32 directions by a triangle: 1.0 along direction 8, -1.0 along 24.
  int32_t sine[256];
  memcpy(sine, aaSin_tbl, sizeof sine);
  for (int32_t j = 0; j < 32; j++) aaSin_tbl[8 * j] = (j <= 8 ? j : j <= 24 ? 16 - j : j - 32) * 0x2000;
  // Mounted once 80 above the ground, 32 lower on the companion.
  trace_case = "ride up";
  CASE("mount", 0);
  PLW* p = special_at(6, 0, 1, 2);
  EXPECT_EQ(f::riding::get(p), 1);
  EXPECT_EQ(p->anim_no, 25u);
  EXPECT_TRUE(p->wk.y_int >= 80 - 32 && p->wk.y_int < 80 - 32 + 8);
  EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(46)"), 1);
  EXPECT_EQ(calls_of("pl_jump_sd"), 1);

  // Any lever, with the sway table zero: between the ground and 128 above it.
  int16_t sway[16];
  memcpy(sway, yurayura_t, sizeof sway);
  memset(yurayura_t, 0, sizeof sway);
  refill_pools();
  WORK* c = Pull_work(nullptr, 0, pull_top);
  for (uint8_t lever = 0; lever < 16; lever++) {
    CASE("lever", lever);
    trace_case = "ride lever";
    p = special_at(6, 0, lever & 1, 3);
    p->wk.target = port_addr(c);
    p->input_copy = lever;
    int16_t low = p->wk.y_int, high = p->wk.y_int;
    for (int32_t n = 0; n < 200; n++) {
      c->frame_b2 = static_cast<uint8_t>(n & 15);
      play(p);
      low = p->wk.y_int < low ? p->wk.y_int : low;
      high = p->wk.y_int > high ? p->wk.y_int : high;
      EXPECT_EQ(c->frame_b2, 0);
    }
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_TRUE(low >= 0 && high <= 128);
    // Straight up or down it reaches the bound.
    if (lever == 1) EXPECT_EQ(high, 128);
    if (lever == 2) EXPECT_EQ(low, 0);
  }
  memcpy(yurayura_t, sway, sizeof sway);
  refill_pools();

  // A computer rider restarts as special 8 or 7 by its lever bits, at the strength of bits 13-15,
  // once its 30 frames are out.
  struct cpu_row {
    uint16_t word;
    uint16_t special;  // 6: rides on
    uint8_t strength;
  } cpu_rows[] = {{2 | 1 << 13, 8, 1}, {1 | 2 << 13, 7, 2}, {3 | 1 << 13, 6, 0}, {4, 6, 0}};
  for (const cpu_row& r : cpu_rows) {
    CASE("cpu", r.word);
    trace_case = "ride cpu";
    PLW* q = set_up_1e(0x1e, 1);
    q->cpu = 1;
    q->special_no = 6;
    start(q, routine_play, mode_special);
    EXPECT_TRUE(play_to_step(f1e, q, 3));
    q->cpu_operand = r.word;
    for (int32_t n = 0; n < 40 && mv_step(q) == 3; n++) play(q);
    EXPECT_EQ(q->special_no, r.special);
    EXPECT_EQ(mv_step(q), r.special == 6 ? 3 : 0);
    if (r.special != 6) {
      EXPECT_EQ(q->strength, r.strength);
      EXPECT_EQ(q->attacking, 1);
      continue;
    }
    // Bits that come later, once the wait is out, still restart the move.
    q->cpu_operand = 2;
    play(q);
    EXPECT_EQ(q->special_no, 8);
    EXPECT_EQ(mv_step(q), 0);
  }

  // Heavy punch jumps off forward: attacking, 24 higher, animation 30.
  CASE("heavy punch", 0);
  trace_case = "ride off";
  p = special_at(6, 0, 1, 3);
  play(p);
  int16_t y = p->wk.y_int;
  p->lever_face[lever_pressed] = 0x400;
  p->lever_face[lever_current] = pl_lever_forward;
  play(p);
  EXPECT_EQ(mv_step(p), 4);
  EXPECT_EQ(p->attacking, 1);
  EXPECT_EQ(p->wk.y_int, y + 24);
  EXPECT_EQ(p->anim_no, 30u);
  EXPECT_EQ(p->wk.speed_x, 0x30000);
  EXPECT_EQ(f::riding::get(p), 0);
  p->lever_face[lever_pressed] = 0;
  EXPECT_TRUE(back(p));
  EXPECT_EQ(mv_step(p), 2);  // crouching
  // A light kick attacks from the ride and rides on.
  CASE("light kick", 0);
  p = special_at(6, 0, 1, 3);
  play(p);
  p->lever_face[lever_pressed] = 0x10;
  play(p);
  EXPECT_EQ(mv_step(p), 6);
  EXPECT_EQ(p->anim_no, 31u);
  p->lever_face[lever_pressed] = 0;
  EXPECT_TRUE(play_to_step(f1e, p, 3));
  EXPECT_EQ(p->attacking, 0);
  CASE(nullptr, 0);
  memcpy(aaSin_tbl, sine, sizeof sine);
}

// The dive of special 11 catches only an opponent it hit that stands and is not knocked out; a
// guarded dive bounces and hands back without the finish.
void wantoba() {
  struct row {
    const char* label;
    uint8_t result;
    int8_t airborne;
    int16_t vitality;
    int32_t catches;
    bool finish;  // the finishing hits follow the bounce
  } rows[] = {
      {"hit standing", 1, 0, 100, 1, true},
      {"hit airborne", 1, 1, 100, 0, true},
      {"hit knocked out", 1, 0, -1, 0, false},
      {"guarded", 255, 0, 100, 0, false},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.label, i++);
    trace_case = r.label;
    PLW* p = special_at(11, 1, 1, 3);
    EXPECT_EQ(calls_of("pl_spcom_ef(16,76)"), 1);
    EXPECT_EQ(f::riding::get(p), 0);
    PLW* o = pl_opponent(p);
    o->airborne = r.airborne;
    o->vitality = r.vitality;
    p->attack_result = r.result;
    play(p);
    EXPECT_EQ(mv_step(p), 5);
    EXPECT_EQ(p->wk.speed_y, 0x48000);
    EXPECT_EQ(p->wk.speed_x, -0x3000);  // facing +x: backward
    EXPECT_EQ(calls_of("ok_catch"), r.catches);
    EXPECT_TRUE(play_to_step(f1e, p, 6));
    o->airborne = 0;
    if (!r.finish) {
      EXPECT_TRUE(back(p));
      EXPECT_EQ(calls_of("pl_to_normal"), 1);
      continue;
    }
    EXPECT_TRUE(play_to_step(f1e, p, 7));
    EXPECT_EQ(p->wk.timer0, 2);
    EXPECT_EQ(p->anim_no, 53u);
    // Two marks of the hits, then strength 1 goes on to the companion's finish.
    EXPECT_TRUE(play_to_step(f1e, p, 9));
    EXPECT_EQ(p->anim_no, 56u);
    EXPECT_TRUE(play_to_step(f1e, p, 10));
    EXPECT_TRUE(play_to_step(f1e, p, 11));
    EXPECT_EQ(f::command::get(p), pl1e_cmd_second_dive);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// The strike's follow-up comes only with a punch pressed in the marker-bit-1 window and a result.
void vandok() {
  struct row {
    uint16_t pressed;
    uint8_t result;
    bool follow;
  } rows[] = {{0x100, 1, true}, {0x400, 255, true}, {0x100, 0, false}, {0, 1, false}, {0x10, 1, false}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("vandok", i++);
    trace_case = "vandok";
    PLW* p = special_at(10, 1, 0, 1);
    p->lever_face[lever_pressed] = r.pressed;
    p->attack_result = r.result;
    EXPECT_TRUE(play_to_step(f1e, p, 2));
    EXPECT_EQ(calls_of("pshl1e_set2(3,0)"), 1);
    EXPECT_EQ(p->anim_no, r.follow ? 46u : 43u);
    EXPECT_EQ(f::follow_up::get(p), (r.pressed & 0x700) != 0 ? 1 : 0);
    p->lever_face[lever_pressed] = 0;
    EXPECT_TRUE(back(p));
    // Without a punch in the window the hand-back plays on into neutral's next frame.
    EXPECT_EQ(mv_step(p), (r.pressed & 0x700) != 0 ? 0 : 1);
    EXPECT_EQ(f::follow_up::get(p), 0);
  }
  CASE(nullptr, 0);
}

// Super 9's flash stands 5 pixels in front of the companion and 34 above it, and its end sends
// the companion swooping.
void oske() {
  refill_pools();
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("oske", facing);
    trace_case = "oske";
    PLW* p = special_at(9, 0, facing, 1);
    WORK* c = Pull_work(nullptr, 0, pull_top);
    p->wk.target = port_addr(c);
    c->x_int = static_cast<int16_t>(p->wk.x_int + (facing ? -40 : 40));
    c->y_int = static_cast<int16_t>(p->wk.y_int + 100);
    EXPECT_TRUE(play_to_step(f1e, p, 2));
    EXPECT_EQ(calls_of("pl_spcom_ef(35,134)"), 1);
    EXPECT_EQ(p->super_freeze, 1);
    EXPECT_TRUE(play_to_step(f1e, p, 3));
    EXPECT_EQ(p->super_freeze, 0);
    EXPECT_EQ(calls_of("super_time_set"), 1);
    EXPECT_TRUE(play_to_step(f1e, p, 4));
    EXPECT_EQ(f::command::get(p), pl1e_cmd_swoop);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
  refill_pools();
}

// ---- The sweep: every chain from step 0 hands back ----

bool is_super(uint16_t m) { return m == 2 || m == 9 || m == 11; }

void sweep() {
  const sweep_chain chains[] = {
      {"0x1e intro", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"0x1e standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x1e standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x1e crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x1e crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x1e heavy-punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x1e other throw", routine_throw, mode_throw, 0, 1, 0, 0},
  };
  const sweep_fighter fighter = {0x1e, pl1e_atck, pl1e_special, pl1e_nage, pl1e_appear, 13, is_super, set_up_1e};
  EXPECT_EQ(sweep_character(fighter, chains, 7), 12 * (7 + 13));
}

}  // namespace

SCENARIO(character_moves_1e) {
  if (port_test::scenario_usage("usage: character_moves_1e FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (!load_image(port_test::scenario_argv[0])) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  normals();
  blade_throw();
  three_hit_throw();
  throw_kind_past_the_table();
  intros();
  wins();
  directions();
  set_tables();
  heal();
  ride();
  wantoba();
  vandok();
  oske();
  sweep();
  unbind_1e();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x1e");
}
