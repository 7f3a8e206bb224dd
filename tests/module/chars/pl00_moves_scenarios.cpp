// Character 0x00's move chains played frame by frame on the synthetic character "moves"
// (tests/module/player/characters/moves.json: every animation is one generic animation of
// 2-frame frames with the markers 1, 0, 2, 0, 3, 0, 0x80, 4, 0x81, 5, 6, 7 and second markers
// 0, 0, 0, 2, 0, 1, 0, 0, 0, 1, 0, 0, then a hold frame; object animation 0 loops on cells 1, 2
// of 4 frames each, 1 shows cell 3 for 3 frames, then holds on cell 4). Usage: character_moves
// FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "tests/module/chars/move_harness.h"
#include "tests/module/objects/object_fixture.h"

using namespace move_test;

namespace {

constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4, routine_intro = 7;
constexpr uint8_t mode_normal = 5, mode_special = 7, mode_super = 8, mode_throw = 3, mode_intro = 1;

int32_t marker_before;  // +176 as the previous frame left it

const char* step_frame(PLW* p, int32_t (*d)(PLW*)) {
  marker_before = mv_marker(p);
  return frame(p, d);
}

PLW* special(uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up(0x00, facing);
  p->special_no = number;
  p->strength = strength;
  start(p, routine_play, mode_special);
  return p;
}

// Frames until the step byte is `step` (at most 200); false when it never got there.
bool until_step(PLW* p, int32_t step, int32_t (*d)(PLW*) = pl00_special) {
  for (int32_t n = 0; n < 200; n++) {
    if (mv_step(p) == step) return true;
    step_frame(p, d);
  }
  return mv_step(p) == step;
}

// ---- Special 0: the jumping attack, by strength and facing ----

void jumping_attack() {
  struct row {
    uint8_t s;
    int32_t rise_frames, travel;
  } rows[] = {{0, 8, 18}, {1, 12, 39}, {2, 16, 68}};
  for (const row& r : rows) {
    for (uint8_t facing = 0; facing < 2; facing++) {
      CASE("strength", r.s * 10 + facing);
      PLW* p = special(0, r.s, facing, "special 0");
      int32_t sign = facing ? 1 : -1;
      EXPECT_TRUE(step_frame(p, pl00_special) == nullptr);
      EXPECT_EQ(mv_step(p), 1);
      EXPECT_EQ(p->wk.speed_x, sign * (0x40000 + 0x20000 * r.s));
      EXPECT_EQ(p->wk.speed_y, 0x50000 + 0x20000 * r.s);
      EXPECT_EQ(p->wk.accel_x, -sign * 0x8000);
      EXPECT_EQ(p->wk.accel_y, -0x6000);
      EXPECT_EQ(p->anim_group, 2);
      EXPECT_EQ(p->anim_no, r.s);
      // Take-off on the first frame that starts on a marker-0 frame, not before.
      while (mv_step(p) == 1 && trace_frame < 50) {
        step_frame(p, pl00_special);
        EXPECT_EQ(p->airborne, marker_before == 0 ? 1 : 0);
      }
      EXPECT_TRUE(frame_called("pl_jump_sd") && frame_called("ef_jmp_set"));
      int32_t x0 = p->wk.x_int, rise = 0;
      while (mv_step(p) == 2 && rise < 50) {
        step_frame(p, pl00_special);
        rise++;
      }
      EXPECT_EQ(rise, r.rise_frames);
      EXPECT_EQ(p->wk.speed_x, 0);
      EXPECT_EQ(p->wk.x_int - x0, sign * r.travel);
      while (mv_step(p) == 3 && trace_frame < 200) step_frame(p, pl00_special);
      EXPECT_EQ(mv_step(p), 4);
      EXPECT_EQ(p->wk.y, 0);
      EXPECT_EQ(p->airborne, 0);
      EXPECT_EQ(p->attacking, 0);
      EXPECT_TRUE(frame_called("ef_gr_set(0,0)"));
      EXPECT_EQ(p->anim_no, 3u + r.s);
      // The recovery hands back without animating the stance it set.
      while (mv_step(p) == 4 && p->wk.rtn[1] == mode_special && trace_frame < 200) step_frame(p, pl00_special);
      EXPECT_TRUE(p->wk.phase == 1 && p->wk.rtn[0] == 0 && p->wk.rtn[1] == 0 && p->wk.rtn[2] == 0);
      EXPECT_EQ(p->anim_no, 0u);
      EXPECT_EQ(p->wk.frame_timer, 2);
      EXPECT_EQ(calls_of("super_add(4)"), 1);
      EXPECT_EQ(calls_of("pl_to_normal"), 1);
    }
  }
  CASE(nullptr, 0);
}

// ---- Standing normals: near and far, and the forward moves ----

void standing_normals() {
  struct row {
    uint8_t kick, s;
    int16_t distance;
    bool forward;
    int32_t normal, step;
    uint8_t stance = 0;
  } rows[] = {
      {0, 0, 10, true, 12, 1, 1}, {0, 2, 90, false, 14, 1, 1}, {1, 0, 90, true, 15, 1, 1},
      {1, 2, 10, false, 17, 1, 1},
      {0, 0, 31, false, 0, 1},  {0, 0, 32, false, 1, 1},  {0, 1, 45, false, 2, 1},
      {0, 1, 46, false, 3, 1},  {0, 2, 57, false, 4, 1},  {0, 2, 58, false, 5, 1},
      {0, 1, 10, true, 30, 2},  {0, 2, 10, true, 33, 3},  {0, 0, 10, true, 0, 1},
      {1, 0, 47, false, 6, 1},  {1, 0, 48, false, 7, 1},  {1, 1, 47, false, 8, 1},
      {1, 1, 48, false, 9, 1},  {1, 2, 51, false, 10, 1}, {1, 2, 52, false, 11, 1},
      {1, 1, 10, true, 31, 2},  {1, 2, 10, true, 10, 1},
  };
  for (const row& r : rows) {
    CASE("normal", r.normal * 1000 + r.distance);
    trace_case = "standing normal";
    PLW* p = set_up(0x00, 1);
    p->strength = r.s;
    p->attack_kind = r.kick;
    p->distance = r.distance;
    p->input_copy = r.forward ? pl_lever_forward : 0;
    p->attack_stance = r.stance;
    start(p, routine_play, mode_normal);
    step_frame(p, pl00_atck);
    char nml[24];
    snprintf(nml, sizeof nml, "pl_atck_nml(%d)", r.normal);
    EXPECT_EQ(calls_of(nml), 1);
    EXPECT_EQ(mv_step(p), r.step);
    EXPECT_EQ(p->anim_group, 3);
    if (r.normal == 33) {
      EXPECT_EQ(p->wk.speed_x, 0xA0000);
      EXPECT_EQ(p->wk.accel_x, -0xC000);
    }
    if (r.normal == 31) {
      EXPECT_EQ(p->wk.speed_x, 0x36000);
      EXPECT_EQ(p->wk.speed_y, 0x40000);
      EXPECT_EQ(p->wk.accel_y, -0x6000);
      EXPECT_EQ(calls_of("ef_jmp_set"), 1);
    }
  }
  CASE(nullptr, 0);

  // Medium punch: with the lever forward it runs its own step and cannot chain; neutral, it
  // runs pl_atck_move and chains on the first window frame with light punch newly pressed.
  for (int forward = 0; forward < 2; forward++) {
    CASE("forward", forward);
    trace_case = forward ? "medium punch forward" : "medium punch";
    PLW* p = set_up(0x00, 1);
    p->strength = 1;
    p->distance = 10;
    p->input_copy = forward ? pl_lever_forward : 0;
    start(p, routine_play, mode_normal);
    step_frame(p, pl00_atck);
    p->lever_face[lever_pressed] = 0x100;
    bool chained = false;
    int32_t x0 = p->wk.x_int;
    for (int32_t n = 0; n < 60 && p->wk.rtn[1] == mode_normal && !chained; n++) {
      step_frame(p, pl00_atck);
      chained = p->chained == 1;
      if (forward) EXPECT_EQ(mv_step(p) == 2 || p->wk.rtn[1] != mode_normal, true);
    }
    EXPECT_EQ(chained, forward == 0);
    if (forward) {
      // Forward 2.0 on each frame that starts with a second marker (frames 3, 5 and 9 of the
      // animation, two frames each).
      EXPECT_EQ(p->wk.x_int - x0, 12);
      EXPECT_EQ(calls_of("pl_to_normal"), 1);
    } else {
      EXPECT_EQ(mv_step(p), 0);
    }
  }
  CASE(nullptr, 0);
}

// ---- Special 2: drops on the first, third or fourth marker frame after the apex ----

void hanging_hop() {
  const int32_t drop_at[3] = {1, 3, 4};
  for (uint8_t s = 0; s < 3; s++) {
    CASE("strength", s);
    PLW* p = special(2, s, 1, "special 2");
    step_frame(p, pl00_special);
    EXPECT_EQ(p->wk.speed_x, 0x28000 + 0xA000 * s);
    EXPECT_EQ(p->attack_attribute, 1);
    EXPECT_EQ(p->airborne, 1);
    EXPECT_TRUE(until_step(p, 2));
    EXPECT_TRUE(p->wk.speed_y <= 0);
    EXPECT_EQ(p->anim_no, 13u + s);
    int32_t markers = 0, y = p->wk.y;
    while (mv_step(p) == 2 && trace_frame < 200) {
      step_frame(p, pl00_special);
      if (marker_before != 0) markers++;
      if (mv_step(p) == 2) EXPECT_EQ(p->wk.y, y);  // drifts at constant height
    }
    EXPECT_EQ(markers, drop_at[s]);
    EXPECT_EQ(p->wk.speed_y, -0x2000);
    EXPECT_EQ(p->wk.accel_y, -0x6000);
    EXPECT_EQ(p->anim_no, 16u);
    EXPECT_TRUE(until_step(p, 4));
    EXPECT_EQ(p->anim_group, 0);
    EXPECT_EQ(p->anim_no, 17u);
    EXPECT_EQ(calls_of("pl_land_sd"), 1);
  }
  CASE(nullptr, 0);
}

// ---- Special 3's set-up: extra x speed and low gravity only while rising ----

void air_special_set_up() {
  struct row {
    const char* label;
    int32_t vx, vy;
    int16_t height;
    uint8_t facing, s;
    int32_t want_vx, want_ay;
  } rows[] = {
      {"rising forward, low", 0x10000, 0x10000, 40, 1, 0, 0x20000, -0x6000},
      {"rising high", 0x10000, 0x10000, 41, 1, 2, 0x30000, -0x2000},
      {"rising backward", -0x10000, 0, 10, 1, 1, -0x28000, -0x6000},
      {"still, facing negative x", 0, 0, 10, 0, 0, -0x10000, -0x6000},
      {"falling", 0x10000, -1, 80, 1, 2, 0x10000, -0x6000},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* p = special(3, r.s, r.facing, "special 3");
    mv_speeds(p, r.vx, r.vy, 0x1234, -0x6000);
    p->wk.y_int = r.height;
    p->airborne = 1;
    step_frame(p, pl00_special);
    EXPECT_EQ(p->wk.speed_x, r.want_vx);
    EXPECT_EQ(p->wk.accel_x, 0);
    EXPECT_EQ(p->wk.accel_y, r.want_ay);
    EXPECT_EQ(p->wk.timer0, 2);
    EXPECT_EQ(p->anim_no, 17u + r.s);
    // It lands on the special-3 landing, from whichever step it is in.
    EXPECT_TRUE(until_step(p, 4));
    EXPECT_EQ(p->anim_no, 20u);
    EXPECT_EQ(p->airborne, 0);
  }
  CASE(nullptr, 0);
}

// ---- Special 10: the miss, and the hit follow-up ----

void rushing_super() {
  for (int hit = 0; hit < 2; hit++) {
    CASE("hit", hit);
    PLW* p = special(10, 0, 0, hit ? "special 10 hit" : "special 10 miss");
    start(p, routine_play, mode_super);
    step_frame(p, pl00_special);
    EXPECT_EQ(p->strength, 2);
    EXPECT_EQ(calls_of("combo_calc"), 1);
    step_frame(p, pl00_special);
    EXPECT_EQ(p->super_freeze, 1);
    EXPECT_EQ(calls_of("pl_spcom_ef(28,56)"), 1);
    EXPECT_TRUE(until_step(p, 3));
    EXPECT_EQ(p->super_freeze, 0);
    EXPECT_EQ(p->wk.speed_x, -0x80000);
    EXPECT_EQ(p->wk.accel_x, 0x8000);
    EXPECT_EQ(p->wk.speed_y, 0xA0000);
    EXPECT_EQ(calls_of("super_time_set"), 1);
    // Step 3 starts on the animation's second frame; its first marker frame is the third.
    int32_t frames = 0;
    bool hit_cleared = false;
    while (mv_step(p) == 3 && frames < 100) {
      if (hit) p->attack_result = 1;
      step_frame(p, pl00_special);
      frames++;
      if (p->attack_result == 0) hit_cleared = true;
    }
    if (!hit) {
      EXPECT_EQ(frames, 2);
      EXPECT_EQ(mv_step(p), 6);
      EXPECT_EQ(p->airborne, 1);
      EXPECT_EQ(p->anim_no, 34u);
      EXPECT_TRUE(until_step(p, 8));
      EXPECT_EQ(p->anim_no, 35u);
    } else {
      // Past the marker frames on a hit; the second marker 2 lets it hit again, 1 hops on.
      EXPECT_TRUE(hit_cleared);
      EXPECT_EQ(mv_step(p), 4);
      EXPECT_EQ(p->airborne, 1);
      EXPECT_TRUE(until_step(p, 5));
      EXPECT_EQ(p->anim_no, 33u);
    }
    EXPECT_EQ(p->airborne, 0);
    EXPECT_EQ(p->wk.y, 0);
  }
  CASE(nullptr, 0);
}

// ---- Special 5: the rising super with its companion object ----

void rising_super() {
  for (uint8_t s = 0; s < 3; s += 2) {
    CASE("strength", s);
    PLW* p = special(5, s, 1, "special 5");
    start(p, routine_play, mode_super);
    EXPECT_TRUE(until_step(p, 4));
    EXPECT_EQ(calls_of("pl_spcom_ef(40,29)"), 1);
    EXPECT_EQ(calls_of("super_time_set"), 1);
    EXPECT_EQ(calls_of("pls00_set(0)"), 1);  // on the first rising frame only
    EXPECT_EQ(calls_of("ef_jmp_set"), 1);
    EXPECT_TRUE(p->wk.speed_y < 0);
    EXPECT_EQ(p->step_timer, 2 * s + 1);
    EXPECT_EQ(p->anim_no, 22u + s);
    // The slow climb until the marker count runs out.
    int32_t markers = 0, y = p->wk.y;
    while (mv_step(p) == 4 && trace_frame < 300) {
      step_frame(p, pl00_special);
      if (marker_before != 0) {
        markers++;
      } else {
        EXPECT_EQ(p->wk.y, y + 0x2000);
      }
      y = p->wk.y;
    }
    EXPECT_EQ(markers, 2 * s + 1);
    EXPECT_EQ(p->anim_no, 25u + s);
    EXPECT_TRUE(until_step(p, 6));
    EXPECT_EQ(p->anim_no, 28u);
    EXPECT_EQ(p->wk.y, 0);
  }
  CASE(nullptr, 0);
}

// The rise's floor object, made by the built creator: one work on list 0 that stands on the floor
// under the fighter while the move stays at step 4 or below, plays its end animation once the
// move passes step 4 and is released when that ends.
void rising_super_object() {
  PLW* p = special(5, 0, 1, "special 5 object");
  Work_init();
  start(p, routine_play, mode_super);
  port_test::unbind(pl00_call::pls00_set);
  object_test::bind_models();
  int32_t shown_frames = 0;
  bool on_floor = true, under = true;
  while (mv_step(p) <= 4 && trace_frame < 300) {
    frame_with_objects(p, pl00_special);
    if (Work_chain_ctr[0] == 0) continue;
    const WORK* w = work_at(Work_chain_top[0]);
    if (w->phase != 1) continue;
    shown_frames++;
    on_floor = on_floor && w->y_int == 0 && w->shown == 1;
    under = under && w->x_int == p->wk.x_int;
  }
  EXPECT_EQ(Work_chain_ctr[0], 1);
  EXPECT_TRUE(shown_frames > 0);
  EXPECT_TRUE(on_floor);
  EXPECT_TRUE(under);
  ASSERT_TRUE(Work_chain_ctr[0] == 1);
  const WORK* w = work_at(Work_chain_top[0]);
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(w->ss_char, 3);
  int32_t n = 0;
  while (Work_chain_ctr[0] != 0 && n < 10) {
    frame_with_objects(p, pl00_special);
    n++;
  }
  EXPECT_EQ(n, 4);  // cell 3 for 3 frames, the hold frame's end bit, then the release
  EXPECT_EQ(Work_free_ctr, 300);
  object_test::unbind_models();
}

// ---- The intro against 0x13 lands on its side's start position ----

void intro_against_0x13() {
  const int32_t row[2][3] = {{-0x500000, 0x30000, 7}, {0x480000, 0x20000, 9}};
  for (uint32_t side = 0; side < 2; side++) {
    CASE("side", side);
    trace_case = "intro against 0x13";
    set_up(0x00, 1);
    PLW* p = &player_work[side];
    p->wk.facing = static_cast<uint8_t>(side ^ 1);
    pl_opponent(p)->wk.char_id = 0x13;
    for (uint32_t s = 0; s < 2; s++) {
      for (uint32_t i = 0; i < 3; i++) pl_init_pos_tbl[3 * s + i] = row[s][i];
    }
    start(p, routine_intro, mode_intro);
    step_frame(p, pl00_appear);
    EXPECT_EQ(p->wk.x_int, side ? 18 : -18);
    EXPECT_EQ(p->scroll_hold, 1);
    sys_work()->intro_hold = 1;
    for (int32_t n = 0; n < 30; n++) step_frame(p, pl00_appear);
    EXPECT_EQ(mv_step(p), 1);  // held: the count does not run
    sys_work()->intro_hold = 0;
    int32_t counted = 0;
    while (mv_step(p) == 1 && counted < 50) {
      step_frame(p, pl00_appear);
      counted++;
    }
    EXPECT_EQ(counted, 12);
    EXPECT_TRUE(until_step(p, 3, pl00_appear));
    EXPECT_EQ(p->airborne, 1);
    EXPECT_EQ(p->wk.speed_x, side ? 0x20000 : -0x20000);  // backwards
    while (mv_step(p) == 3 && trace_frame < 300) step_frame(p, pl00_appear);
    EXPECT_EQ(p->wk.x, row[side][0]);
    EXPECT_EQ(p->wk.y, row[side][1]);
    EXPECT_EQ(p->wk.z, row[side][2]);
    EXPECT_EQ(p->scroll_hold, 0);
    EXPECT_EQ(p->anim_no, 17u);
    const char* hole = nullptr;
    EXPECT_TRUE(play_until_back(p, pl00_appear, routine_intro, mode_intro, 100, &hole) > 0);
    EXPECT_TRUE(hole == nullptr);
    EXPECT_TRUE(p->wk.rtn[0] == 0 && p->wk.rtn[1] == 0 && p->wk.rtn[2] == 0);
  }
  CASE(nullptr, 0);
}

// ---- Bad step bytes and the shell count ----

void bad_step_and_shells() {
  PLW* p = special(0, 0, 1, "bad step");
  p->wk.rtn[2] = 5;
  static PLW before;
  memcpy(&before, p, sizeof before);
  EXPECT_STREQ(step_frame(p, pl00_special), "pl00_sp0_tbl__488[5]");
  EXPECT_EQ(memcmp(&before, p, sizeof before), 0);
  p->wk.rtn[2] = 0xFF;  // read signed: -1
  EXPECT_STREQ(step_frame(p, pl00_special), "pl00_sp0_tbl__488[-1]");

  // Specials 1 and 9: the projectile's kind; +470 counts only a shell that was made.
  struct row {
    uint16_t number;
    uint32_t answer;
    int32_t kind;
    uint32_t anim, shells;
  } rows[] = {{1, 0, 0, 6, 0}, {1, 0x400000, 0, 6, 1}, {9, 0x400000, 1, 9, 1}, {9, 0, 1, 9, 0}};
  for (const row& r : rows) {
    CASE("special", r.number * 10 + (r.answer != 0));
    p = special(r.number, 1, 1, "projectile");
    shell_answer = r.answer;
    step_frame(p, pl00_special);
    EXPECT_EQ(p->anim_no, r.anim + 1);
    EXPECT_EQ(calls_of("super_add(4)"), 1);
    EXPECT_TRUE(until_step(p, 2));
    char made[24];
    snprintf(made, sizeof made, "pshl00_set(%d)", r.kind);
    EXPECT_EQ(calls_of(made), 1);
    EXPECT_EQ(p->live_shells, r.shells);
  }
  CASE(nullptr, 0);

  // The shell-stream super: one shell per marker frame of its last step, kinds 2 + strength.
  p = special(4, 2, 1, "special 4");
  start(p, routine_play, mode_super);
  shell_answer = 0x400000;
  const char* hole = nullptr;
  EXPECT_TRUE(play_until_back(p, pl00_special, routine_play, mode_super, 200, &hole) > 0);
  EXPECT_TRUE(hole == nullptr);
  EXPECT_EQ(calls_of("pl_spcom_ef(13,70)"), 1);
  EXPECT_EQ(calls_of("shl_super_time_set"), 1);
  EXPECT_TRUE(calls_of("pshl00_set(4)") > 0);
  EXPECT_EQ(p->live_shells, 1);  // the recorder hands back the same shell every time
}

// ---- The taunt, the intros' voice and the throws ----

void voices_and_throws() {
  for (uint8_t seed = 0; seed < 4; seed++) {
    CASE("seed", seed);
    PLW* p = special(6, 0, 1, "taunt");
    Krnd0 = seed;
    Krnd1 = static_cast<uint8_t>(seed * 37);
    uint32_t want = 0x10 + (Rnd() & 1);
    Krnd0 = seed;
    Krnd1 = static_cast<uint8_t>(seed * 37);
    p->crouching = 1;
    step_frame(p, pl00_special);
    char voice[32];
    snprintf(voice, sizeof voice, "VorqSnd_pl_vo_Req(%u)", want);
    EXPECT_EQ(calls_of(voice), 1);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(16)") + calls_of("VorqSnd_pl_vo_Req(17)"), 1);
    EXPECT_EQ(calls_of("provoke_gauge_up"), 1);
    EXPECT_EQ(p->crouching, 0);
    EXPECT_EQ(p->anim_no, 30u);

    trace_case = "general intro";
    p = set_up(0x00, 1);
    start(p, routine_intro, mode_intro);
    step_frame(p, pl00_appear);
    EXPECT_EQ(p->anim_no, 36u);
    Krnd0 = seed;
    Krnd1 = static_cast<uint8_t>(seed * 37);
    want = 1 + (Rnd() & 1);
    Krnd0 = seed;
    Krnd1 = static_cast<uint8_t>(seed * 37);
    sys_work()->intro_hold = 1;
    uint32_t frame_at = p->wk.frame;
    uint8_t timer = p->wk.frame_timer;
    step_frame(p, pl00_appear);
    EXPECT_TRUE(mv_step(p) == 1 && p->wk.frame == frame_at && p->wk.frame_timer == timer);
    sys_work()->intro_hold = 0;
    step_frame(p, pl00_appear);
    snprintf(voice, sizeof voice, "pl_speech(%u)", want);
    EXPECT_EQ(calls_of(voice), 1);
  }
  CASE(nullptr, 0);

  // The intro of the side SYSTEM_WORK +273 names is skipped.
  trace_case = "skipped intro";
  PLW* p = set_up(0x00, 1);
  sys_work()->winner = 0;
  start(p, routine_intro, mode_intro);
  step_frame(p, pl00_appear);
  EXPECT_TRUE(p->wk.rtn[0] == 0 && p->wk.rtn[1] == 0);
  EXPECT_EQ(calls_of("pl_to_normal"), 1);

  for (uint8_t kick = 0; kick < 2; kick++) {
    CASE("kick throw", kick);
    trace_case = "throw";
    p = set_up(0x00, 1);
    p->throw_kind = kick;
    start(p, routine_throw, mode_throw);
    step_frame(p, pl00_nage);
    EXPECT_EQ(p->wk.facing, 0);
    EXPECT_EQ(p->anim_no, kick ? 37u : 36u);
    const char* hole = nullptr;
    EXPECT_TRUE(play_until_back(p, pl00_nage, routine_throw, mode_throw, 200, &hole) > 0);
    EXPECT_TRUE(hole == nullptr);
    EXPECT_EQ(calls_of(kick ? "catch_out(63)" : "catch_out(62)"), 1);
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_TRUE(p->wk.rtn[0] == 0 && p->wk.rtn[1] == 0);
  }
  CASE(nullptr, 0);

  // Win poses: the wait on +293, the pose by +473, then score_wait_wait for good.
  trace_case = "win";
  p = set_up(0x00, 0);
  p->opponent_side = 1;
  p->win_random = 5;
  sys_work()->slow_cycles = 1;
  start(p, routine_win, 2);
  step_frame(p, pl00_win);
  EXPECT_EQ(p->wk.facing, 1);
  for (int32_t n = 0; n < 5; n++) step_frame(p, pl00_win);
  EXPECT_EQ(mv_step(p), 1);
  sys_work()->slow_cycles = 0;
  step_frame(p, pl00_win);
  step_frame(p, pl00_win);
  EXPECT_EQ(p->anim_no, 49u);
  for (int32_t n = 0; n < 10; n++) step_frame(p, pl00_win);
  EXPECT_EQ(mv_step(p), 3);
  EXPECT_EQ(calls_of("score_wait_wait"), 10);
}

// ---- pl_suki_move ----

void recovery_step() {
  trace_case = "recovery";
  PLW* p = set_up(0x00, 1);
  start(p, routine_play, mode_special);
  p->special_no = 8;
  step_frame(p, pl00_special);
  EXPECT_EQ(p->anim_no, 31u);
  uint8_t timer = p->wk.frame_timer;
  step_frame(p, pl00_special);
  EXPECT_EQ(p->wk.frame_timer, timer - 1);  // animates while the animation runs
  EXPECT_EQ(mv_step(p), 1);
  p->wk.frame_flags = 0x80;
  step_frame(p, pl00_special);
  EXPECT_TRUE(p->wk.rtn[0] == 0 && p->wk.rtn[1] == 0 && p->wk.rtn[2] == 0);
  EXPECT_EQ(p->wk.frame_timer, 2);  // the stance is set, not animated
}

// ---- The sweep: every cell of 0x00's tables from step 0 hands back ----

void sweep() {
  struct chain {
    const char* label;
    uint8_t routine, mode;
    uint16_t number;
    uint8_t kind, stance, opponent;
    int32_t (*dispatcher)(PLW*);
  } chains[] = {
      {"intro", routine_intro, mode_intro, 0, 0, 0, 0x02, pl00_appear},
      {"intro against 0x01", routine_intro, mode_intro, 0, 0, 0, 0x01, pl00_appear},
      {"intro against 0x09", routine_intro, mode_intro, 0, 0, 0, 0x09, pl00_appear},
      {"intro against 0x10", routine_intro, mode_intro, 0, 0, 0, 0x10, pl00_appear},
      {"intro against 0x13", routine_intro, mode_intro, 0, 0, 0, 0x13, pl00_appear},
      {"standing punch", routine_play, mode_normal, 0, 0, 0, 0, pl00_atck},
      {"standing kick", routine_play, mode_normal, 0, 1, 0, 0, pl00_atck},
      {"crouching punch", routine_play, mode_normal, 0, 0, 1, 0, pl00_atck},
      {"crouching kick", routine_play, mode_normal, 0, 1, 1, 0, pl00_atck},
      {"punch throw", routine_throw, mode_throw, 0, 0, 0, 0, pl00_nage},
      {"kick throw", routine_throw, mode_throw, 0, 1, 0, 0, pl00_nage},
  };
  int32_t played = 0;
  for (uint8_t s = 0; s < 3; s++) {
    for (uint8_t facing = 0; facing < 2; facing++) {
      for (uint8_t forward = 0; forward < 2; forward++) {
        auto run = [&](const chain& c) {
          trace_case = c.label;
          PLW* p = set_up(0x00, facing);
          p->strength = s;
          p->special_no = c.number;
          p->attack_kind = c.kind;
          p->throw_kind = c.kind;
          p->attack_stance = c.stance;
          p->input_copy = forward ? pl_lever_forward : 0;
          pl_opponent(p)->wk.char_id = c.opponent;
          start(p, c.routine, c.mode);
          const char* hole = nullptr;
          int32_t n = play_until_back(p, c.dispatcher, c.routine, c.mode, 600, &hole);
          EXPECT_TRUE(n > 0);
          EXPECT_TRUE(hole == nullptr);
          if (hole) port_test::write(hole);
          EXPECT_TRUE(p->wk.rtn[0] == 0 && p->wk.rtn[1] == 0);
          played++;
        };
        for (const chain& c : chains) {
          CASE(c.label, s * 100 + facing * 10 + forward);
          run(c);
        }
        for (uint16_t m = 0; m <= 10; m++) {
          CASE("special", m * 1000 + s * 100 + facing * 10 + forward);
          chain c = {"special", routine_play, m == 4 || m == 5 || m == 10 ? mode_super : mode_special,
                     m, 0, 0, 0, pl00_special};
          run(c);
        }
      }
    }
  }
  CASE(nullptr, 0);
  EXPECT_EQ(played, 12 * 22);
}

}  // namespace

SCENARIO(character_moves) {
  if (port_test::scenario_usage("usage: character_moves FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (player_test::load_character(port_test::scenario_argv[0], "moves.bin", image, sizeof image) == 0) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  jumping_attack();
  standing_normals();
  hanging_hop();
  air_special_set_up();
  rushing_super();
  rising_super();
  rising_super_object();
  intro_against_0x13();
  bad_step_and_shells();
  voices_and_throws();
  recovery_step();
  sweep();
  unbind_recorders();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves");
}
