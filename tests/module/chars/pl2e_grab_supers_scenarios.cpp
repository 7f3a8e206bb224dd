// Fighter 0x2e's supers 12 and 13 played frame by frame on the synthetic character "moves2e2f"
// (tests/module/player/characters/moves2e2f.json): every animation the generic one (marker 1 on
// its second frame, a hold frame last) unless a case points it at 3/1, whose frames carry marker
// 1 every other frame seventeen times. The grab test and the attack's result answer as each case
// says; the screen mode is the real one.
// Usage: character_moves_2e_grab FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/pl0d.h"
#include "game/chars/pl2e.h"
#include "game/flow/system_work.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t mode_super = 8;

int32_t grab_answer;
int16_t toggles[16];  // +28 as each shell of super 13 found it
int32_t shells;

uint32_t rec_shell(PLW* p, int32_t kind) {
  int32_t a[2] = {kind, static_cast<int32_t>(p->strength)};
  note("pshl2e_set", 2, a);
  if (shells < 16) toggles[shells] = p->wk.timer0;
  shells++;
  return 0;
}
void rec_object(PLW*, int32_t kind) { note("pls2e_set", 1, &kind); }
int32_t rec_catch_check(PLW*, int32_t row) {
  note("catch_check", 1, &row);
  return grab_answer;
}
PLW* rec_ok_catch(PLW* p) {
  note("ok_catch");
  return pl_opponent(p);
}
void rec_catch_sd(PLW*, int32_t) { note("pl_catch_sd"); }
void rec_hosei0(PLW*) {}
void rec_catch_out2(PLW*, int32_t row) { note("catch_out2", 1, &row); }
void rec_mp_off(PLW* o) {
  note("pelun_mp_off");
  pl0d_call::pelun_mp_off.real(o);
}
int32_t rec_zanzo(PLW*, int32_t kind) {
  note("ef_zanzo_set", 1, &kind);
  return 0;
}

PLW* set_up_2e(uint8_t c, uint8_t facing) {
  (void)c;
  PLW* p = set_up(0x2e, facing);
  using port_test::bind;
  bind(pl2e_call::pshl2e_set, rec_shell);
  bind(pl2e_call::pls2e_set, rec_object);
  bind(throw_call::catch_check, rec_catch_check);
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(throw_call::pl_catch_sd, rec_catch_sd);
  bind(throw_call::catch_hosei0, rec_hosei0);
  bind(pl0d_call::catch_out2, rec_catch_out2);
  bind(pl0d_call::pelun_mp_off, rec_mp_off);
  bind(play_call::ef_zanzo_set, rec_zanzo);
  grab_answer = 0;
  shells = 0;
  sys_work()->ko_hold = 0;
  player_work[0].wk.shown = 1;
  player_work[1].wk.shown = 1;
  return p;
}

void unbind_2e() {
  using port_test::unbind;
  unbind(pl2e_call::pshl2e_set);
  unbind(pl2e_call::pls2e_set);
  unbind(throw_call::catch_check);
  unbind(throw_call::ok_catch);
  unbind(throw_call::pl_catch_sd);
  unbind(throw_call::catch_hosei0);
  unbind(pl0d_call::catch_out2);
  unbind(pl0d_call::pelun_mp_off);
  unbind(play_call::ef_zanzo_set);
  unbind_recorders();
}

PLW* super(uint16_t number, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up_2e(0x2e, facing);
  p->special_no = number;
  p->strength = 0;  // both supers play at level 2 whatever the starter set
  pl_direction(p) = 0x55;
  start(p, 0, mode_super);
  return p;
}

const char* play(PLW* p) { return frame(p, pl2e_special); }
bool to_step(PLW* p, int32_t step) {
  for (int32_t n = 0; n < 200 && mv_step(p) != step && p->wk.rtn[1] == mode_super; n++) play(p);
  return mv_step(p) == step;
}
bool back(PLW* p) {
  const char* hole = nullptr;
  bool ok = play_until_back(p, pl2e_special, p->wk.rtn[0], p->wk.rtn[1], 600, &hole) > 0;
  EXPECT_TRUE(hole == nullptr);
  if (hole) port_test::write(hole);
  return ok;
}
bool both_shown(uint8_t v) { return player_work[0].wk.shown == v && player_work[1].wk.shown == v; }

// Animation 2/n pointed at 3/1 for a case, and back.
struct marked {
  uint32_t n;
  int32_t kept;
  explicit marked(uint32_t number) : n(number), kept(*anim_cell(2, number)) { alias(2, number, 3, 1); }
  ~marked() { *anim_cell(2, n) = kept; }
};

// ---- Super 12 ----

// The flash, then the glide: 4 still frames, forward on frames 5-47 testing the grab, the miss
// on the 48th with 8 frames of standing recovery.
void glide_misses() {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("0x2e super 12 glide", facing);
    PLW* p = super(12, facing, "0x2e super 12 glide");
    play(p);
    EXPECT_EQ(p->strength, 2);
    EXPECT_EQ(pl_direction(p), facing);
    EXPECT_EQ(calls_of("combo_calc"), 1);
    EXPECT_EQ(p->anim_no, 61u);
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(calls_of("pl_spcom_ef(-14,106)"), 1);
    EXPECT_EQ(p->super_freeze, 1);
    EXPECT_EQ(p->wk.speed_x, facing ? 0x48000 : -0x48000);
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(p->super_freeze, 0);
    EXPECT_EQ(calls_of("super_time_set"), 1);
    EXPECT_EQ(p->chained, 1);
    int32_t n = 0, first_move = 0, last_move = 0;
    while (mv_step(p) == 3 && n < 60) {
      int32_t x = p->wk.x;
      play(p);
      n++;
      if (p->wk.x != x) {
        if (first_move == 0) first_move = n;
        last_move = n;
      }
    }
    EXPECT_EQ(n, 48);
    EXPECT_EQ(first_move, 5);
    EXPECT_EQ(last_move, 47);
    EXPECT_EQ(calls_of("catch_check(87)"), 43);
    EXPECT_EQ(mv_step(p), 7);
    EXPECT_EQ(p->step_timer, 8);
    EXPECT_TRUE(p->anim_group == 0 && p->anim_no == 0);
    EXPECT_TRUE(frame_called("pl_land_sd"));
    int32_t recovery = 0;
    while (p->wk.rtn[1] == mode_super && recovery < 20) {
      play(p);
      recovery++;
    }
    EXPECT_EQ(recovery, 8);
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
  }
  // The screen edge it glides to ends the glide on its first moving frame, without a grab test;
  // the edge behind it does not.
  struct row {
    uint8_t facing, edge;
    bool misses;
  } rows[] = {{1, 2, true}, {0, 1, true}, {1, 1, false}, {0, 2, false}};
  for (const row& r : rows) {
    CASE("0x2e super 12 edge", r.facing * 10 + r.edge);
    PLW* p = super(12, r.facing, "0x2e super 12 edge");
    EXPECT_TRUE(to_step(p, 3));
    p->edge_pushed = r.edge;
    for (int32_t n = 0; n < 5; n++) play(p);
    EXPECT_EQ(mv_step(p), r.misses ? 7 : 3);
    EXPECT_EQ(calls_of("catch_check(87)"), r.misses ? 0 : 1);
  }
  CASE(nullptr, 0);
}

// The sparks and rows the series draws from RndInit: the first two hits.
void catch_and_series() {
  struct row {
    const char* label;
    int16_t vitality;
  } rows[] = {{"0x2e super 12, survived", 100}, {"0x2e super 12, knock-out", -1}};
  for (const row& r : rows) {
    CASE(r.label, r.vitality);
    PLW* p = super(12, 1, r.label);
    PLW* o = pl_opponent(p);
    o->vitality = r.vitality;
    o->wk.y_int = 30;
    EXPECT_TRUE(to_step(p, 3));
    for (int32_t n = 0; n < 5; n++) play(p);
    grab_answer = 1;
    play(p);
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_TRUE(frame_called("ok_catch") && frame_called("pl_catch_sd"));
    EXPECT_EQ(p->anim_no, 62u);
    // 30 frames of hold, the pose held; both fighters hidden on the 30th.
    uint32_t pose_frame = p->wk.frame;
    uint8_t pose_timer = p->wk.frame_timer;
    int32_t hold = 0, moved = 0;
    while (mv_step(p) == 4 && hold < 40) {
      play(p);
      hold++;
      if (mv_step(p) == 4 && (p->wk.frame != pose_frame || p->wk.frame_timer != pose_timer)) moved++;
    }
    EXPECT_EQ(hold, 30);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(p->wk.timer1, 60);
    EXPECT_EQ(sys_work()->ko_hold, -1);
    EXPECT_TRUE(both_shown(0));
    RndInit();
    int32_t frames = 0, hits = 0, wrong_frames = 0;
    bool first_two = true;
    while (mv_step(p) == 5 && frames < 70) {
      play(p);
      frames++;
      bool hit = frame_called("catch_dm_calc(85)") || frame_called("catch_dm_calc(86)");
      if (hit) {
        hits++;
        if (frames % 4 != 0) wrong_frames++;
        if (hits == 1) first_two = first_two && frame_called("ef_phit_set(-56,57)") && frame_called("catch_dm_calc(85)");
        if (hits == 2) first_two = first_two && frame_called("ef_phit_set(-61,44)") && frame_called("catch_dm_calc(85)");
      }
    }
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(hits, 14);
    EXPECT_EQ(wrong_frames, 0);
    EXPECT_TRUE(first_two);
    EXPECT_TRUE(frame_called("catch_out2(87)") && frame_called("pelun_mp_off") &&
                frame_called("VorqSnd_pl_vo_Req(25)") && frame_called("land_pos_set"));
    EXPECT_EQ(o->state_466, 1);
    EXPECT_EQ(o->wk.y_int, 0);
    EXPECT_TRUE(both_shown(1));
    if (r.vitality >= 0) {
      EXPECT_EQ(sys_work()->ko_hold, 0);
      EXPECT_EQ(mv_step(p), 6);
      EXPECT_TRUE(back(p));
      EXPECT_EQ(calls_of("pls2e_set(0)"), 0);
    } else {
      // The knock-out: straight into the win routine's step 3, the screen mode left on.
      EXPECT_EQ(sys_work()->ko_hold, -1);
      EXPECT_TRUE(p->wk.phase == 1 && p->wk.rtn[0] == 4 && p->wk.rtn[1] == 2 && p->wk.rtn[2] == 3);
      EXPECT_TRUE(frame_called("pls2e_set(0)"));
    }
  }
  CASE(nullptr, 0);
}

// ---- Super 13 ----

// A hit on the grab's marker catches and counts 12 markers: 11 hits each with a shell, then the
// final pose whose marker releases with a twelfth shell; +28 toggles with every shell. Anything
// else recovers without a catch.
void multi_hit() {
  struct row {
    const char* label;
    uint8_t result;
  } rows[] = {{"0x2e super 13 hit", 1}, {"0x2e super 13 miss", 0}, {"0x2e super 13 guarded", 0xFF},
              {"0x2e super 13 parried", 0xFE}};
  for (const row& r : rows) {
    CASE(r.label, r.result);
    marked grab_pose(65);
    marked hit_pose(66);
    PLW* p = super(13, 1, r.label);
    play(p);
    EXPECT_EQ(p->strength, 2);
    EXPECT_EQ(calls_of("combo_calc"), 1);
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(calls_of("pl_spcom_ef(-20,108)"), 1);
    EXPECT_TRUE(to_step(p, 3));
    EXPECT_EQ(calls_of("super_time_set"), 1);
    p->attack_result = r.result;
    p->wk.timer0 = 7;
    while (mv_step(p) == 3 && trace_frame < 300) play(p);
    if (r.result != 1) {
      EXPECT_EQ(mv_step(p), 4);
      EXPECT_TRUE(back(p));
      EXPECT_EQ(calls_of("ok_catch"), 0);
      EXPECT_EQ(shells, 0);
      continue;
    }
    EXPECT_EQ(mv_step(p), 5);
    EXPECT_EQ(p->wk.timer1, 12);
    EXPECT_EQ(p->wk.timer0, 0);
    EXPECT_TRUE(frame_called("ok_catch") && frame_called("VorqSnd_pl_vo_Req(57)"));
    EXPECT_EQ(p->anim_no, 66u);
    EXPECT_TRUE(to_step(p, 6));
    EXPECT_EQ(calls_of("catch_dm_calc(93)"), 11);
    EXPECT_EQ(calls_of("pshl2e_set(6,2)"), 11);
    EXPECT_EQ(p->anim_no, 67u);
    EXPECT_TRUE(to_step(p, 7));
    EXPECT_TRUE(frame_called("pshl2e_set(6,2)") && frame_called("catch_out(96)"));
    EXPECT_EQ(shells, 12);
    int32_t alternating = 0;
    for (int32_t i = 0; i < 12; i++) {
      // Each of the eleven hits toggles before its shell, the release after.
      int16_t want = i < 11 ? static_cast<int16_t>((i + 1) & 1) : 1;
      if (toggles[i] == want) alternating++;
    }
    EXPECT_EQ(alternating, 12);
    EXPECT_EQ(p->wk.timer0, 0);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- The sweep: both supers from every strength and facing hand back ----

bool is_super(uint16_t m) { return m == 12 || m == 13; }

void sweep() {
  marked grab_pose(65);
  const sweep_chain chains[] = {
      {"0x2e super 12", 0, mode_super, 12, 0, 0, 0},
      {"0x2e super 13", 0, mode_super, 13, 0, 0, 0},
  };
  constexpr int32_t count = sizeof chains / sizeof chains[0];
  const sweep_fighter f = {0x2e, pl2e_atck, pl2e_special, pl2e_nage, pl2e_appear, 0, is_super, set_up_2e};
  EXPECT_EQ(sweep_character(f, chains, count), 12 * count);
}

}  // namespace

SCENARIO(character_moves_2e_grab) {
  if (port_test::scenario_usage("usage: character_moves_2e_grab FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (player_test::load_character(port_test::scenario_argv[0], "moves2e2f.bin", image, sizeof image) == 0) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  glide_misses();
  catch_and_series();
  multi_hit();
  sweep();
  unbind_2e();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x2e supers 12 and 13");
}
