// The normals: which registered press chains into which normal, the buttons' strength and kind,
// the buffering of presses, the frame of mode 5 (escape and charge in the cancel window, the
// counters, ground and air chains, the character's cell), the start of a normal and of its
// animation, the rapid repeat of light presses, the escape test, holds and mashing.
#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/play_steps_fixture.h"

using namespace play_test;

namespace {

constexpr uint16_t LP = 0x100, MP = 0x200, HP = 0x400, LK = 0x10, MK = 0x20, HK = 0x40;

int32_t cell_calls;
int32_t rec_cell(PLW*) {
  cell_calls++;
  calls.add("cell");
  return 0;
}

// The session, with the test character's normal-attack cell pointed at a recorder.
struct normals {
  session held;
  uint32_t saved = pl_mv05_jmp[test_char];
  normals() {
    pl_mv05_jmp[test_char] = port_slot_of(&rec_cell);
    cell_calls = 0;
  }
  ~normals() { pl_mv05_jmp[test_char] = saved; }
};

// A human on the ground in a normal: light punch that has made contact.
PLW* attacker() {
  PLW* p = fresh();
  pl_routine_set(p, 0, 5, 1);
  p->strength = 0;
  p->attack_kind = 0;
  p->step_339 = 1;
  p->groove_props490[0] = 1;  // +490: chains on the ground
  return p;
}

}  // namespace

TEST(normal_attacks, the_chain_rule) {
  normals bound;
  struct row {
    const char* name;
    uint8_t strength, kind;
    uint16_t kept, now;
    int8_t air;
    uint8_t ground_ok, air_ok, state_381, cpu, contact;
    int32_t chains;
  };
  const row rows[] = {
      {"LP then MK alone", 0, 0, MK, 0, 0, 1, 0, 0, 0, 1, 1},
      {"LP then MK with MP", 0, 0, MK, MP, 0, 1, 0, 0, 0, 1, 0},
      {"LP then LK", 0, 0, LK, 0, 0, 1, 0, 0, 0, 1, 1},
      {"LP then LP", 0, 0, LP, 0, 0, 1, 0, 0, 0, 1, 0},
      {"LK then LP", 0, 1, LP, 0, 0, 1, 0, 0, 0, 1, 0},
      {"LK then MP", 0, 1, 0x8 | MP, 0, 0, 1, 0, 0, 0, 1, 1},
      {"MP then MK", 1, 0, MK, 0, 0, 1, 0, 0, 0, 1, 1},
      {"MK then MP", 1, 1, MP, 0, 0, 1, 0, 0, 0, 1, 0},
      {"MK then HP", 1, 1, HP, 0, 0, 1, 0, 0, 0, 1, 1},
      {"HP then HK", 2, 0, HK, 0, 0, 1, 0, 0, 0, 1, 1},
      {"HP then MK", 2, 0, MK, 0, 0, 1, 0, 0, 0, 1, 0},
      {"HK then HP", 2, 1, HP, 0, 0, 1, 0, 0, 0, 1, 0},
      {"no contact", 0, 0, MK, 0, 0, 1, 0, 0, 0, 0, 0},
      {"a CPU player", 0, 0, MK, 0, 0, 1, 0, 0, 1, 1, 0},
      {"ground chains off", 0, 0, MK, 0, 0, 0, 1, 1, 0, 1, 0},
      {"air with +499", 0, 0, MK, 0, -1, 0, 1, 0, 0, 1, 1},
      {"air with +381", 0, 0, MK, 0, -1, 0, 0, 1, 0, 1, 1},
      {"air with only ground chains", 0, 0, MK, 0, -1, 1, 0, 0, 0, 1, 0},
      {"nothing kept", 0, 0, 0, MK, 0, 1, 0, 0, 0, 1, 0},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    PLW* p = attacker();
    p->strength = r.strength;
    p->attack_kind = r.kind;
    p->stored_presses = r.kept;
    presses(p, r.now, 0);
    p->airborne = r.air;
    p->groove_props490[0] = r.ground_ok;
    p->groove_props490[9] = r.air_ok;
    p->state_381 = r.state_381;
    p->cpu = r.cpu;
    p->step_339 = r.contact;
    EXPECT_EQ(pl_touroku(p), r.chains);
    // Once the rule applies and something is kept, the new presses join the kept ones, also
    // for a player that may not chain.
    bool joins = r.kept != 0 && (r.air != 0 ? r.air_ok | r.state_381 : r.ground_ok) != 0;
    EXPECT_EQ(p->stored_presses, joins ? r.kept | r.now : r.kept);
  }
}

TEST(normal_attacks, strength_and_kind_from_the_buttons_and_the_gauge_they_feed) {
  normals bound;
  struct row {
    uint16_t kept, now;
    uint8_t cpu, kind_of_gauge;
    uint8_t strength, kick;
    int16_t gauge;
  };
  const row rows[] = {
      {0, HP | HK, 0, 0, 2, 1, 11},        // within a strength the kick
      {0, HP | MK, 0, 0, 2, 0, 11},        // heavy over medium
      {0, MP | LK, 0, 1, 1, 0, 11},        // medium over light
      {0, MK, 0, 2, 1, 1, 11},
      {0, LP | LK, 0, 4, 0, 1, 10},        // light feeds no gauge
      {LK, HP, 0, 0, 0, 1, 10},            // the kept press comes first
      {0, HP, 0, 3, 2, 0, 10},             // the charge gauge is fed by hand only
      {0, HP, 0, 5, 2, 0, 10},
      {0, HP, 0, 255, 2, 0, 10},
      {0, 0x4, 0, 0, 2, 1, 11},            // no button: the strength kept still feeds it
      {MK, HP, 1, 0, 2, 1, 10},            // a CPU player: nothing read, nothing fed
  };
  int i = 0;
  for (const row& r : rows) {
    CASE("buttons", i++);
    PLW* p = attacker();
    p->strength = 2;
    p->attack_kind = 1;
    p->stored_presses = r.kept;
    presses(p, r.now, 0);
    p->cpu = r.cpu;
    p->groove_kind = r.kind_of_gauge;
    p->groove_gauge = 10;
    pl_atck_sub(p);
    EXPECT_EQ(p->strength, r.strength);
    EXPECT_EQ(p->attack_kind, r.kick);
    EXPECT_EQ(p->groove_gauge, r.gauge);
    EXPECT_EQ(p->stored_presses, r.cpu != 0 ? r.kept : 0);
  }
}

TEST(normal_attacks, attack_presses_are_registered) {
  normals bound;
  struct row {
    const char* name;
    uint16_t now, kept;
    uint8_t mode, ground_ok, air_ok, cpu;
    int32_t answer;
  };
  const row rows[] = {
      {"a new button", MK | 0x4, 0, 0, 0, 0, 0, 1},
      {"kept in a normal", 0x4, HP, 5, 1, 0, 0, 1},
      {"kept in a normal, +490 not 1", 0x4, HP, 5, 2, 0, 0, 0},
      {"kept in a jump", 0x2, HP, 3, 0, 1, 0, 1},
      {"kept in a jump, ground chains only", 0x2, HP, 3, 1, 0, 0, 0},
      {"kept lever bits only", 0, 0x4, 5, 1, 0, 0, 0},
      {"a CPU player", MK, 0, 0, 0, 0, 1, 0},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    PLW* p = attacker();
    pl_routine_set(p, 0, r.mode, 0);
    presses(p, r.now, 0);
    p->stored_presses = r.kept;
    p->groove_props490[0] = r.ground_ok;
    p->groove_props490[9] = r.air_ok;
    p->cpu = r.cpu;
    EXPECT_EQ(pl_atck_ck(p), r.answer);
    // A registered press replaces what was kept, even with no button in it.
    EXPECT_EQ(p->stored_presses, r.answer != 0 ? r.now : r.kept);
  }
}

TEST(normal_attacks, the_cancel_window_starts_the_escape_or_the_charge_first) {
  for (int hook = 0; hook < 2; hook++) {
    normals bound;
    CASE("hook", hook);
    PLW* p = attacker();
    port_rule_hook_on[0] = static_cast<uint8_t>(hook);
    p->step_461 = 2;
    p->groove_props[3] = 1;  // +488: the roll
    p->rolls = 4;
    p->stored_presses = MK;  // a chain would also be ready
    presses(p, LP | LK, 0);
    pl_mv05(p);
    EXPECT_STREQ(calls.text, hook != 0 ? "port_rules_call:0" : "pl_escape_set_vanilla");
    EXPECT_EQ(p->step_461, 1);
    EXPECT_EQ(p->rolls, 4);  // the frame ends before the counters
  }
  struct row {
    const char* name;
    uint8_t window, evasion, gauge_kind;
    uint16_t now;
    int16_t max_timer;
    const char* text;
  };
  const row rows[] = {
      {"window closed", 0, 1, 3, LP | LK, 0, "cell"},
      {"no escape kind", 2, 0, 3, LP | LK, 0, "cell"},
      {"charge", 2, 1, 3, HP | HK, 0, "sp_gauge_up_set"},
      {"charge while MAX runs", 2, 1, 3, HP | HK, 5, "cell"},
      {"charge, other gauge", 2, 1, 1, HP | HK, 0, "cell"},
      {"charge, window closed", 0, 1, 3, HP | HK, 0, "cell"},
  };
  int i = 0;
  for (const row& r : rows) {
    normals bound;
    CASE(r.name, i++);
    PLW* p = attacker();
    p->step_461 = r.window;
    p->groove_props[3] = r.evasion;
    p->groove_kind = r.gauge_kind;
    p->max_timer = r.max_timer;
    presses(p, r.now, 0);
    pl_mv05(p);
    EXPECT_STREQ(calls.text, r.text);
  }
}

TEST(normal_attacks, the_frame_of_a_normal_counts_down_and_runs_the_character) {
  normals bound;
  PLW* p = attacker();
  p->escape_block = 1;
  p->step_461 = 1;
  p->rolls = 1;
  p->rolls2 = 0;
  pl_mv05(p);
  EXPECT_EQ(p->escape_block, 0);
  EXPECT_EQ(p->step_461, 0);
  EXPECT_EQ(p->rolls, 0);
  EXPECT_EQ(p->rolls2, 0);  // stops at 0
  EXPECT_EQ(cell_calls, 1);
  EXPECT_STREQ(calls.text, "cell");
  // A character id past the table runs no cell: reported, nothing else changes.
  p = attacker();
  p->wk.char_id = 48;
  uint32_t holes = hole_calls("pl_mv05_jmp[48]");
  pl_mv05(p);
  EXPECT_EQ(hole_calls("pl_mv05_jmp[48]"), holes + 1);
  EXPECT_EQ(cell_calls, 1);
  EXPECT_EQ(routine(p), 0x000501u);
}

TEST(normal_attacks, a_chain_restarts_the_normal_in_the_same_frame) {
  normals bound;
  PLW* p = attacker();
  p->stored_presses = MK;
  p->step_461 = 0;
  pl_action_flag[0] = 0;
  pl_mv05(p);
  EXPECT_EQ(routine(p), 0x000500u);
  EXPECT_EQ(p->strength, 1);
  EXPECT_EQ(p->attack_kind, 1);
  EXPECT_EQ(p->fall_attack, 1);
  EXPECT_EQ(p->fall_attack2, 1);
  EXPECT_EQ(p->step_461, 0);  // a chain opens no cancel window
  EXPECT_EQ(p->stored_presses, 0);
  EXPECT_EQ(pl_action_flag[0], 1);
  // The nested frame finds nothing kept and runs the character's first step; then the
  // registration is counted.
  EXPECT_STREQ(calls.text, "cell touroku_nando__as_i32_i32");
}

TEST(normal_attacks, in_the_air_only_an_air_normal_chains_into_a_jump_attack) {
  for (uint8_t stance = 1; stance <= 2; stance++) {
    normals bound;
    CASE("stance", stance);
    PLW* p = attacker();
    pl_routine_set(p, 0, 5, 2);
    p->airborne = -1;
    p->attack_stance = stance;
    p->groove_props490[9] = 1;
    p->stored_presses = HP;
    presses(p, 0, 0);
    pl_mv05(p);
    EXPECT_STREQ(calls.text, stance == 2 ? "pl_jatck_set touroku_nando__as_i32_i32" : "cell");
    EXPECT_EQ(p->fall_attack2, stance == 2 ? 1 : 0);
    EXPECT_EQ(p->fall_attack, stance == 2 ? 1 : 0);
    EXPECT_EQ(p->wk.rtn[2], 2);
  }
}

TEST(normal_attacks, starting_a_normal) {
  struct row {
    uint8_t cpu, chained;
    uint16_t held;
    uint8_t stance, window;
  };
  const row rows[] = {
      {0, 0, 0x2, 1, 2},  // a human holding down crouches
      {0, 0, 0x4, 0, 2},
      {1, 0, 0x2, 0, 2},  // a CPU player never takes the lever
      {0, 1, 0, 0, 7},    // a chained start keeps the window
  };
  int i = 0;
  for (const row& r : rows) {
    normals bound;
    CASE("start", i++);
    PLW* p = attacker();
    pl_routine_set(p, 0, 0, 1);
    p->cpu = r.cpu;
    p->fall_attack = r.chained;
    p->step_461 = 7;
    p->wk.facing = 0;
    p->opponent_side = 1;
    lever(p, r.held);
    presses(p, LK, 0);
    p->attacking = 0;
    pl_step_404(p) = p->step_339 = p->step_507 = p->air_step = p->step_countdown = p->step_332 = 1;
    p->wk.alpha = 0.5f;
    p->wk.disp_flags = 0x1234;
    pl_action_flag[0] = 0;
    pl_atck_set(p);
    EXPECT_EQ(routine(p), 0x000500u);
    EXPECT_EQ(pl_action_flag[0], 1);
    // The window opened is counted down by the first frame, run at once.
    EXPECT_EQ(p->step_461, r.window - 1);
    EXPECT_EQ(p->attack_stance, r.stance);
    EXPECT_EQ(p->crouching, r.stance);
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(p->attacking, 1);
    EXPECT_EQ(pl_step_404(p) + p->step_339 + p->step_507 + p->air_step + p->step_countdown + p->step_332, 0);
    EXPECT_TRUE(p->wk.alpha == 1.0f);
    EXPECT_EQ(p->wk.disp_flags, 0u);
    EXPECT_EQ(p->attack_kind, r.cpu != 0 ? 0 : 1);
    EXPECT_STREQ(calls.text, "cell");
  }
}

TEST(normal_attacks, a_normal_animation_loads_its_cancel_counters) {
  normals bound;
  uint8_t saved[32];
  memcpy(saved, cancel_cnt_tbl, sizeof saved);
  for (uint32_t k = 0; k < 32; k++) cancel_cnt_tbl[k] = static_cast<uint8_t>(100 + k);
  constexpr uint32_t n = 12;
  struct row {
    uint8_t chained, state_381, id;
    uint8_t rolls, rolls2, opponent_462;
  };
  const row rows[] = {
      {0, 0, test_char, 106, 107, 9},
      {1, 0, test_char, 1, 2, 9},  // a chained normal keeps its counters
      {1, 1, test_char, 106, 107, 9},
      {0, 0, 0x25, 106, 107, 0},   // this character's normals clear the opponent's +462
      {0, 1, 0x25, 106, 107, 9},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE("counters", i++);
    PLW* p = attacker();
    character.frames[n][0].flags = 0x23;  // cancel class 3
    character.frames[n][0].shift = -3;
    p->wk.char_id = r.id;
    p->fall_attack = r.chained;
    p->state_381 = r.state_381;
    p->rolls = 1;
    p->rolls2 = 2;
    p2()->countdown_462 = 9;
    p->stored_presses = MK;
    p->escape_block = p->step_339 = 1;
    p->wk.facing = 0;
    p->wk.x_int = 100;
    pl_atck_nml(p, n);
    EXPECT_EQ(p->anim_group, 3);
    EXPECT_EQ(p->anim_no, n);
    EXPECT_EQ(p->rolls, r.rolls);
    EXPECT_EQ(p->rolls2, r.rolls2);
    EXPECT_EQ(p2()->countdown_462, r.opponent_462);
    EXPECT_EQ(p->stored_presses, 0);
    EXPECT_EQ(p->escape_block + p->step_339, 0);
    EXPECT_EQ(p->attacking, 1);
    // The first frame's displacement of -3, facing smaller x, moves 3 toward larger x, once.
    EXPECT_EQ(p->wk.x_int, 103);
    EXPECT_EQ(p->wk.frame_b2, 0);
  }
  memcpy(cancel_cnt_tbl, saved, sizeof saved);
  build_character();
}

TEST(normal_attacks, the_shared_step_hands_back_or_repeats_a_light_press) {
  normals bound;
  // At the animation's end: crouch or stand, then the stance animation steps once.
  for (uint8_t stance = 0; stance < 2; stance++) {
    CASE("end", stance);
    PLW* p = attacker();
    pl_char_set(p, 3, 4);
    p->attack_stance = stance;
    p->wk.frame_flags |= pl_frame_end;
    presses(p, LP, 0);
    p->wk.frame_b3 = 0x80;
    pl_atck_move(p);
    EXPECT_EQ(routine(p), stance != 0 ? 0x000002u : 0x000000u);
    EXPECT_EQ(p->crouching, stance);
    EXPECT_TRUE(advanced(p, stance));
  }
  struct row {
    const char* name;
    uint8_t marker;
    uint16_t now, held;
    uint8_t time_over, opponent_ko;
    int16_t join;
    uint8_t repeats, kick, stance;
  };
  const row rows[] = {
      {"light punch and kick", 0x80, LP | LK, 0, 0, 0, 0, 1, 0, 0},
      {"light kick crouching", 0x80, LK, 0x2, 0, 0, 0, 1, 1, 1},
      {"a medium press", 0x80, MP, 0, 0, 0, 0, 0, 1, 1},
      {"time over", 0x80, LP, 0, 1, 0, 0, 0, 1, 1},
      {"a side joining", 0x80, LP, 0, 0, 0, 1, 0, 1, 1},
      {"opponent knocked out", 0x80, LP, 0, 0, 1, 0, 0, 1, 1},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    PLW* p = attacker();
    pl_char_set(p, 3, 4);
    p->attack_kind = 1;
    p->attack_stance = 1;
    p->clear_437 = 7;
    p->wk.facing = 0;
    p->opponent_side = 1;
    p->wk.frame_b3 = r.marker;
    presses(p, r.now, 0);
    lever(p, r.held);
    sys_work()->time_over = r.time_over;
    sys_work()->join_hold = r.join;
    p2()->ko_sequence = r.opponent_ko;
    pl_atck_move(p);
    EXPECT_EQ(p->clear_437, r.repeats);
    EXPECT_EQ(p->wk.rtn[2], r.repeats != 0 ? 0 : 1);
    EXPECT_EQ(p->wk.facing, r.repeats);
    EXPECT_EQ(p->attack_kind, r.kick);
    EXPECT_EQ(p->attack_stance, r.stance);
    EXPECT_TRUE(advanced(p, 4));
  }
  // Off a marker frame the repeat flag stays as it is; the displacement is applied once.
  PLW* p = attacker();
  pl_char_set(p, 3, 4);
  p->clear_437 = 1;
  p->wk.frame_b3 = 0x7F;
  presses(p, LP, 0);
  p->wk.facing = 0;
  p->wk.x_int = 50;
  p->wk.frame_b2 = static_cast<uint8_t>(-3);
  pl_atck_move(p);
  EXPECT_EQ(p->clear_437, 1);
  EXPECT_EQ(p->wk.rtn[2], 1);
  EXPECT_EQ(p->wk.x_int, 53);
  EXPECT_EQ(p->wk.frame_b2, 0);
}

TEST(normal_attacks, rapid_repeat_answers_and_keeps_its_answer) {
  normals bound;
  PLW* p = attacker();
  p->wk.facing = 0;
  p->opponent_side = 1;
  presses(p, LP, 0);
  lever(p, 0x2);
  EXPECT_EQ(pl_rensya(p), 1);
  EXPECT_EQ(p->clear_437, 1);
  EXPECT_EQ(p->wk.facing, 1);
  EXPECT_EQ(p->attack_kind, 0);
  EXPECT_EQ(p->attack_stance, 1);
  p = attacker();
  p->clear_437 = 1;
  p->attack_kind = 1;
  presses(p, LP, 0);
  p2()->ko_sequence = 2;
  EXPECT_EQ(pl_rensya(p), 0);
  EXPECT_EQ(p->clear_437, 0);
  EXPECT_EQ(p->attack_kind, 1);
}

TEST(normal_attacks, the_escape_test) {
  normals bound;
  struct row {
    const char* name;
    uint8_t evasion, cpu;
    int8_t air;
    uint16_t now;
    int32_t answer;
  };
  const row rows[] = {
      {"light punch and kick", 1, 0, 0, LP | LK, 1},
      {"the dodge kind", 2, 0, 0, LP | LK, 1},
      {"one button", 1, 0, 0, LP, 0},
      {"no escape", 0, 0, 0, LP | LK, 0},
      {"a CPU player", 1, 1, 0, LP | LK, 0},
      {"in the air", 1, 0, -1, LP | LK, 0},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    PLW* p = attacker();
    p->groove_props[3] = r.evasion;
    p->cpu = r.cpu;
    p->airborne = r.air;
    presses(p, r.now, 0);
    EXPECT_EQ(pl_escape_ck(p), r.answer);
  }
}

TEST(normal_attacks, a_hold_against_a_struggling_victim) {
  normals bound;
  attacker();
  PLW* w = p1();
  PLW* v = p2();
  // A human changing lever and buttons every frame takes 5 a frame.
  w->step_timer = 10;
  v->lever_face[lever_changed] = 0x4 | LP;
  EXPECT_EQ(pl_nige_check(w, v), 0);
  EXPECT_EQ(w->step_timer, 5);
  EXPECT_EQ(v->shake, 2);
  EXPECT_EQ(pl_nige_check(w, v), 0);
  EXPECT_EQ(w->step_timer, 0);  // still 0 or more: held
  EXPECT_EQ(pl_nige_check(w, v), 1);
  EXPECT_EQ(w->step_timer, 0);
  // A lever change alone takes 4, a still victim 1 and stays calm.
  w->step_timer = 10;
  v->shake = 0;
  v->lever_face[lever_changed] = 0x8;
  pl_nige_check(w, v);
  EXPECT_EQ(w->step_timer, 6);
  v->lever_face[lever_changed] = 0;
  v->shake = 0;
  pl_nige_check(w, v);
  EXPECT_EQ(w->step_timer, 5);
  EXPECT_EQ(v->shake, 0);
  // A knocked-out victim keeps the hold as it is.
  v->vitality = -1;
  EXPECT_EQ(pl_nige_check(w, v), 0);
  EXPECT_EQ(w->step_timer, 5);
  // Time over breaks it at once.
  sys_work()->time_over = 1;
  EXPECT_EQ(pl_nige_check(w, v), 1);
  EXPECT_EQ(w->step_timer, 0);
  sys_work()->time_over = 0;
  v->vitality = 100;
  // A CPU victim struggles by its difficulty: the skill test draws once, and only a struggle
  // draws the lever and button tests.
  v->cpu = 1;
  const uint8_t skills[] = {0, 200};
  for (uint8_t skill : skills) {
    CASE("skill", skill);
    v->cpu_difficulty = skill;
    v->shake = 0;
    w->step_timer = 20;
    Krnd0 = 1;
    Krnd1 = 195;
    uint32_t draws = skill != 0 ? 3 : 1;
    for (uint32_t k = 0; k < draws; k++) Rnd();
    uint8_t after0 = Krnd0, after1 = Krnd1;
    Krnd0 = 1;
    Krnd1 = 195;
    EXPECT_EQ(pl_nige_check(w, v), 0);
    EXPECT_EQ(w->step_timer, skill != 0 ? 15 : 19);
    EXPECT_EQ(v->shake, skill != 0 ? 2 : 0);
    EXPECT_EQ(Krnd0, after0);
    EXPECT_EQ(Krnd1, after1);
  }
}

TEST(normal_attacks, mashing_steps_the_animation) {
  normals bound;
  struct row {
    uint16_t change;
    uint8_t timer;
  };
  const row rows[] = {{0, 10}, {0x1, 9}, {LK, 9}, {0x8 | HP, 8}, {0x8000, 10}};
  int i = 0;
  for (const row& r : rows) {
    CASE("change", i++);
    PLW* p = attacker();
    character.frames[3][0].time = 10;
    pl_char_set(p, 0, 3);
    p->lever_face[lever_changed] = r.change;
    pl_furi_check(p);
    EXPECT_EQ(p->wk.frame_timer, r.timer);
  }
  // The second name steps the same way.
  PLW* p = attacker();
  character.frames[3][0].time = 10;
  pl_char_set(p, 0, 3);
  EXPECT_EQ(char_move(p), 0);
  EXPECT_EQ(p->wk.frame_timer, 9);
  build_character();
}

TEST(normal_attacks, the_modes_run_them) {
  EXPECT_EQ(pl_move0_tbl[5], port_function_slot("pl_mv05"));
  EXPECT_EQ(pl_mv0E_tbl__2023[4], port_function_slot("pl_atck_move"));
  EXPECT_NE(port_function_slot("pl_atck_move"), 0u);
}
