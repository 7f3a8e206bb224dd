// The move starters: special and super starts with their rule hooks, the escape, the jump attack,
// the custom combo's activation, state test and chained attacks, the copied CPU attack and the
// small shared tests and starters.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/jump_attack_select.h"
#include "game/player/move_start.h"
#include "port/plugins/rule_hook_call.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/play_steps_fixture.h"
#include "tests/module/player/player_fixture.h"

using namespace play_test;

namespace {

int32_t voices(int32_t id) { return player_test::requests_of(51, id); }

void rec_special_nando(PLW*) { calls.add("special_nando"); }
void rec_super_nando(PLW*) { calls.add("super_nando"); }
// Logs stored_presses as it stands at the moment of the call, so a test can tell whether the
// buffer was still full when this step ran. The log prints decimal: 0x20 appears as 32.
void rec_atck_sub(PLW* p) { calls.add("pl_atck_sub", p->stored_presses); }
int32_t cell_result;
// Stands in the jump attack table for a character's own setter. It logs the presses left at its
// entry and returns cell_result, which pl_jatck_set has to hand back unchanged.
int32_t rec_jatck_cell(PLW* p) {
  calls.add("cell", p->stored_presses);
  return cell_result;
}
int32_t oricom_answer;
int32_t rec_oricom_ok(PLW*) {
  calls.add("oricom_ok_ck");
  return oricom_answer;
}
int32_t rec_mv0E3(PLW* p) {
  // Packs three fields into one logged number, which stays readable only while timer0 and
  // frame_timer are single digits: rtn[2] 3, timer0 5 and frame_timer 1 give 351.
  calls.add("pl_mv0E3", p->wk.rtn[2] * 100 + p->wk.timer0 * 10 + p->wk.frame_timer);
  return 0;
}
int32_t rules_hook;
uint64_t rules_slot;
int64_t rules_answer;
// Takes the place of the rule module's entry. frame is a module address, not a host pointer, so it
// goes through port_at; the first 8 bytes there are the argument slot, in which the starters pass
// the player's address.
int64_t rec_rules(int32_t hook, uint32_t frame) {
  rules_hook = hook;
  memcpy(&rules_slot, port_at<uint8_t>(frame), 8);
  return rules_answer;
}

// The play fixture's players with the starters' own callees recorded too.
struct starters {
  // As a member it is built before the constructor body and destroyed after the destructor body,
  // so the binds and unbinds below both run while the session is alive.
  session held;
  starters() {
    port_test::bind(start_call::special_nando, &rec_special_nando);
    port_test::bind(start_call::super_nando, &rec_super_nando);
    port_test::bind(start_call::oricom_ok_ck, &rec_oricom_ok);
    port_test::bind(start_call::pl_mv0E3, &rec_mv0E3);
    port_test::bind(jatck::calls.pl_atck_sub, &rec_atck_sub);
    port_test::bind(rule_hook::port_rules_call, &rec_rules);
  }
  ~starters() {
    port_test::unbind(start_call::special_nando);
    port_test::unbind(start_call::super_nando);
    port_test::unbind(start_call::oricom_ok_ck);
    port_test::unbind(start_call::pl_mv0E3);
    port_test::unbind(jatck::calls.pl_atck_sub);
    port_test::unbind(rule_hook::port_rules_call);
    // The hook flags are globals and would otherwise send the starts of the next test to the rule
    // module. Hook 0 is not cleared here, so a test that sets it has to reset it itself.
    port_rule_hook_on[1] = port_rule_hook_on[2] = 0;
    player_test::unwatch_sounds();
  }
};

// Gives each case a new player with the recorders back in place. It has to run after starters is
// built and again for every case, since the sound counts and the call log are compared case by
// case.
PLW* start_player() {
  PLW* p = fresh();
  port_test::bind(rule_hook::port_rules_call, &rec_rules);  // fresh() points it at the play log
  player_test::watch_sounds(true);
  return p;
}

// Every field a special or super start clears, set.
void dirty(PLW* p) {
  p->step_507 = p->reaction_end2 = p->step_countdown = p->step_332 = 1;
  p->stored_presses = 0x440;
  pl_step_404(p) = p->step_339 = p->crouching = p->state_433 = 1;
  p->wk.alpha = 0.5f;
  p->wk.disp_flags = 0x99;
  p->attacking = 0;
}

}  // namespace

TEST(move_starts, special_and_super_starts) {
  starters bound;
  for (int super = 0; super < 2; super++) {
    for (int from_combo = 0; from_combo < 2; from_combo++) {
      CASE("super", super * 10 + from_combo);
      PLW* p = start_player();
      dirty(p);
      // state_500 set means the start comes out of a custom combo. Only then are the opponent's
      // air_reactions cleared and sounds 54 and 53 requested, once each; otherwise the 3 given
      // below must survive.
      p->state_500 = static_cast<uint8_t>(from_combo);
      p2()->air_reactions = 3;
      pl_action_flag[0] = 0;
      if (super != 0) {
        pl_super_set(p);
      } else {
        pl_special_set(p);
      }
      // routine() packs three bytes as routine, mode and step, so 0x000700 is mode 7 at step 0
      // (special) and 0x000800 is mode 8 at step 0 (super).
      EXPECT_EQ(routine(p), super != 0 ? 0x000800u : 0x000700u);
      EXPECT_EQ(p->wk.phase, 1);
      EXPECT_EQ(pl_action_flag[0], 1);
      EXPECT_EQ(p->step_507 + p->reaction_end2 + p->step_countdown + p->step_332, 0);
      EXPECT_EQ(p->stored_presses, 0);
      EXPECT_EQ(pl_step_404(p) + p->step_339 + p->crouching + p->state_433, 0);
      EXPECT_TRUE(p->wk.alpha == 1.0f);
      EXPECT_EQ(p->wk.disp_flags, 0u);
      EXPECT_EQ(p->attacking, 1);
      // This field tells a super from a special after the start; oricom_atck_ck refuses to chain
      // while it is 1.
      EXPECT_EQ(p->cc_jump_check, super);
      EXPECT_EQ(p2()->air_reactions, from_combo != 0 ? 0 : 3);
      EXPECT_EQ(voices(54), from_combo);
      EXPECT_EQ(voices(53), from_combo);
      EXPECT_STREQ(calls.text, super != 0 ? "super_nando" : "special_nando");
    }
  }
  CASE(nullptr, 0);
  // Character 0x07 always stops its sound; a side byte past the pair marks nothing.
  PLW* p = start_player();
  p->wk.char_id = 0x07;
  pl_special_set(p);
  EXPECT_EQ(voices(53), 1);
  p = start_player();
  p->side_no = 2;
  pl_action_flag[0] = pl_action_flag[1] = 0;
  // The hole counter keeps running across calls, so it is read first and compared as a difference.
  // With side 2 the start still completes and only the flag write is dropped, with one report.
  uint32_t holes = hole_calls("pl_action_flag: side outside 0-1");
  pl_super_set(p);
  EXPECT_EQ(routine(p), 0x000800u);
  EXPECT_EQ(pl_action_flag[0] + pl_action_flag[1], 0);
  EXPECT_EQ(hole_calls("pl_action_flag: side outside 0-1"), holes + 1);
}

TEST(move_starts, hooks_1_and_2_hand_the_player_to_the_rule_module) {
  starters bound;
  for (int32_t hook = 1; hook <= 2; hook++) {
    CASE("hook", hook);
    PLW* p = start_player();
    port_rule_hook_on[1] = port_rule_hook_on[2] = 0;
    port_rule_hook_on[hook] = 1;
    rules_hook = -1;
    // All ones cannot equal the address of the player, so the slot check below passes only if the
    // hook really delivered it. rules_hook is set to -1 for the same reason.
    rules_slot = ~0ull;
    if (hook == 1) {
      pl_special_set(p);
    } else {
      pl_super_set(p);
    }
    EXPECT_EQ(rules_hook, hook);
    EXPECT_EQ(rules_slot, static_cast<uint64_t>(port_addr(p)));
    EXPECT_EQ(routine(p), 0x000001u);  // the default body did not run
    EXPECT_STREQ(calls.text, "");
    // The other hook stays with the default.
    if (hook == 1) {
      // Runs on the same player with the flag still set, which proves that each start looks at its
      // own hook number and not at whether some hook is on.
      pl_super_set(p);
    } else {
      pl_special_set(p);
    }
    EXPECT_EQ(routine(p), hook == 1 ? 0x000800u : 0x000700u);
  }
}

TEST(move_starts, escape_roll_and_dodge) {
  starters bound;
  // Only kind 1 rolls (mode 10, three rolls, evasion 27). Kinds 0 and 2 both give the dodge (mode
  // 14), so the choice is a test for 1 and not for nonzero.
  for (uint8_t kind = 0; kind < 3; kind++) {
    CASE("kind", kind);
    PLW* p = start_player();
    p->groove_props[3] = kind;
    // The start moves this mark on: reaction_end must read 1 afterwards and reaction_end2 must
    // read 0.
    p->reaction_end2 = 1;
    // Neither outcome keeps the 9: a roll overwrites it with 27 and a dodge with 0, so a leftover
    // evasion count cannot pass.
    p->evasion = 9;
    p->round_flag = p->countdown_321 = p->crouching = p->step_countdown = p->step_461 = 1;
    EXPECT_EQ(pl_escape_set_vanilla(p), 0);
    bool roll = kind == 1;
    EXPECT_EQ(routine(p), roll ? 0x000A00u : 0x000E00u);
    EXPECT_EQ(p->evasion, roll ? 27 : 0);
    EXPECT_EQ(p->reaction_end, 1);
    EXPECT_EQ(p->reaction_end2, 0);
    EXPECT_EQ(p->round_flag + p->countdown_321 + p->crouching + p->step_countdown + p->step_461, 0);
    EXPECT_EQ(p->roll_mark, 1);
    EXPECT_EQ(pl_direction(p), 1);
    EXPECT_EQ(p->rolls, roll ? 3 : 0);
    EXPECT_EQ(p->rolls2, roll ? 3 : 0);
    EXPECT_EQ(p->wk.timer0, roll ? 0 : 3);
    EXPECT_TRUE(started(p, roll ? 30 : 61));
    EXPECT_STREQ(calls.text, roll ? "ef_zanzo_set:2" : "ef_zanzo_set:7");
    // The roll voice is 6 or 7; the dodge's is 69.
    EXPECT_EQ(voices(6) + voices(7), roll ? 1 : 0);
    EXPECT_EQ(voices(69), roll ? 0 : 1);
  }
}

// Hook 0 gives the rule module's answer; the default escape answers 0.
TEST(move_starts, hook_0_escape_answers_the_rule_module_or_runs_the_default) {
  starters bound;
  for (uint8_t hook = 0; hook < 2; hook++) {
    CASE("hook", hook);
    PLW* p = start_player();
    p->groove_props[3] = 1;
    port_rule_hook_on[0] = hook;
    // Stays -1 when the rule module is not called, which separates that case from a real call with
    // hook number 0.
    rules_hook = -1;
    rules_answer = 0x1234;
    EXPECT_EQ(pl_escape_set(p), hook != 0 ? 0x1234 : 0);
    EXPECT_EQ(rules_hook, hook != 0 ? 0 : -1);
    EXPECT_EQ(calls.has("pl_escape_set_vanilla"), hook == 0);
  }
  // The answer and the hook 0 flag are globals that ~starters leaves alone, so they are put back
  // here for the tests that follow.
  rules_answer = 0;
  port_rule_hook_on[0] = 0;
}

TEST(move_starts, jump_attack_start) {
  starters bound;
  uint32_t saved = pl_jatck_jmp[test_char];
  // The table holds slots and not host pointers, hence port_slot_of. The old entry is saved above
  // and restored after the loop, because the table is shared by the whole test program.
  pl_jatck_jmp[test_char] = port_slot_of(&rec_jatck_cell);
  for (uint8_t fall = 0; fall < 2; fall++) {
    CASE("fall", fall);
    PLW* p = start_player();
    pl_routine_set(p, 0, 0, 2);
    // With fall_attack set the start leaves step_461 at 7; without it the field becomes 2.
    p->fall_attack = fall;
    p->step_461 = 7;
    p->stored_presses = 0x20;
    p->state_531 = p->step_507 = p->air_step = p->step_countdown = p->step_332 = p->step_339 = 1;
    p->wk.alpha = 2.0f;
    cell_result = 5;
    pl_action_flag[0] = 0;
    EXPECT_EQ(pl_jatck_set(p), 5);
    EXPECT_EQ(routine(p), 0x000302u);  // mode 3, the step kept
    // The mark goes to the entry of the player's own side, as it does for the special and super
    // starts.
    EXPECT_EQ(pl_action_flag[0], 1);
    EXPECT_EQ(p->step_461, fall != 0 ? 7 : 2);
    EXPECT_EQ(p->state_531 + p->step_507 + p->air_step + p->step_countdown + p->step_332 + p->step_339, 0);
    EXPECT_EQ(p->attacking, 1);
    EXPECT_TRUE(p->wk.alpha == 1.0f);
    // The buttons are read before the buffer is emptied for the character's setter.
    EXPECT_STREQ(calls.text, "pl_atck_sub:32 cell:0");
  }
  CASE(nullptr, 0);
  pl_jatck_jmp[test_char] = saved;
  // An id past the table calls no cell.
  PLW* p = start_player();
  p->wk.char_id = 48;
  uint32_t holes = hole_calls("pl_jatck_jmp[48]");
  EXPECT_EQ(pl_jatck_set(p), 0);
  EXPECT_EQ(hole_calls("pl_jatck_jmp[48]"), holes + 1);
}

TEST(move_starts, custom_combo_activation) {
  starters bound;
  oricom_answer = 1;
  // One call of oricom_ck: the groove, the controller, the gauge, the buttons of this frame and
  // the one before, the latch on both sides of the call, and whether the state test was reached.
  struct row {
    uint8_t type, cpu;
    int16_t gauge;
    uint16_t now, before;
    uint8_t latch_before;
    int32_t started;
    uint8_t latch_after;
    bool asked;
  };
  // Activation needs 144 gauge and both 0x400 and 0x40, where one may already be held when the
  // other arrives. The latch counts down: found at 2 it drops to 1 and still starts, found at 1 it
  // drops to 0 and does not. A press with 143 gauge fills the latch but stops before the state
  // test. With another groove type, or for a CPU player, the latch is not touched.
  const row rows[] = {
      {1, 0, 144, 0x440, 0, 0, 1, 1, true},  {1, 0, 144, 0x400, 0x40, 0, 1, 1, true},
      {1, 0, 143, 0x440, 0, 0, 0, 1, false}, {1, 0, 144, 0x400, 0, 0, 0, 0, false},
      {1, 0, 144, 0, 0, 1, 0, 0, false},     {1, 0, 144, 0, 0, 2, 1, 1, true},
      {0, 0, 144, 0x440, 0, 0, 0, 0, false}, {1, 1, 144, 0x440, 0, 0, 0, 0, false},
  };
  for (const row& r : rows) {
    CASE("row", static_cast<int32_t>(&r - rows));
    PLW* p = start_player();
    p->groove_kind = r.type;
    p->cpu = r.cpu;
    p->groove_gauge = r.gauge;
    presses(p, r.now, r.before);
    p->common_cmd[11].report = r.latch_before;
    EXPECT_EQ(oricom_ck(p), r.started);
    EXPECT_EQ(p->common_cmd[11].report, r.latch_after);
    // The state test comes last, so it must not appear in the log when the gauge or the latch has
    // already refused.
    EXPECT_EQ(calls.has("oricom_ok_ck"), r.asked);
  }
  CASE(nullptr, 0);
  // The state test decides.
  PLW* p = start_player();
  p->groove_kind = 1;
  p->groove_gauge = 144;
  presses(p, 0x440, 0);
  oricom_answer = 0;
  EXPECT_EQ(oricom_ck(p), 0);
  // A press during a parry (mode 13) keeps the latch and starts on the next frame.
  oricom_answer = 1;
  p->common_cmd[11].report = 0;
  pl_routine_set(p, 0, 13, 0);
  EXPECT_EQ(oricom_ck(p), 0);
  // During mode 13 the latch is filled but not counted down, so it stays at 2. The next call finds
  // no buttons pressed, takes it to 1 and starts from it.
  EXPECT_EQ(p->common_cmd[11].report, 2);
  pl_routine_set(p, 0, 0, 1);
  presses(p, 0, 0);
  EXPECT_EQ(oricom_ck(p), 1);
  // With 143 it never starts, however long the press is held.
  p->groove_gauge = 143;
  for (int f = 0; f < 4; f++) {
    presses(p, 0x440, 0x440);
    EXPECT_EQ(oricom_ck(p), 0);
  }

  // The custom combo's own start.
  pl_routine_set(p, 0, 0, 1);
  p->crouching = 1;
  pl_oricom_set(p);
  // Mode 15 is one of the modes pl_oricom_ok_ck_vanilla refuses, so a running activation cannot be
  // started again from itself.
  EXPECT_EQ(routine(p), 0x000F00u);
  EXPECT_EQ(p->crouching, 0);
  EXPECT_EQ(p->attacking, 1);
  EXPECT_EQ(p->roll_mark, 1);
}

TEST(move_starts, custom_combo_state_test) {
  starters bound;
  struct row {
    uint8_t routine, mode, step, dizzy, cancel;
    int32_t ok;
  };
  // Mode 3 is allowed at step 1 but not at step 3, the fall. Mode 5, a normal attack, is allowed
  // only once step_461 is set. A pending dizzy refuses even the neutral state of the first row,
  // and so does a nonzero routine byte.
  const row rows[] = {{0, 0, 1, 0, 0, 1},  {0, 2, 0, 0, 0, 1},  {0, 3, 1, 0, 0, 1}, {0, 3, 3, 0, 0, 0},
                      {0, 4, 0, 0, 0, 1},  {0, 5, 0, 0, 0, 0},  {0, 5, 0, 0, 1, 1}, {0, 6, 0, 0, 0, 0},
                      {0, 15, 0, 0, 0, 0}, {0, 16, 0, 0, 0, 1}, {0, 18, 0, 0, 0, 0}, {0, 20, 0, 0, 0, 1},
                      {1, 0, 0, 0, 0, 0},  {0, 0, 1, 1, 0, 0}};
  for (const row& r : rows) {
    CASE("row", static_cast<int32_t>(&r - rows));
    PLW* p = start_player();
    pl_routine_set(p, r.routine, r.mode, r.step);
    p->dizzy_pending = r.dizzy;
    p->step_461 = r.cancel;
    // Calls the default body directly, because the other tests replace this check with a recorder
    // that gives a fixed answer.
    EXPECT_EQ(pl_oricom_ok_ck_vanilla(p), r.ok);
  }
}

TEST(move_starts, custom_combo_chains_attacks) {
  starters bound;
  struct row {
    uint8_t cpu;
    int16_t cc_timer;
    uint8_t in_super, contact, contact404, mode;
    int8_t airborne;
    uint8_t flash;
    float speed;
    int8_t thrown;
    bool chains;
  };
  // The first two rows chain, one for each kind of contact. Every later row changes a single field
  // of the first row, so each refusal is pinned to one condition: for example cc_timer 2 chains
  // and 1 does not.
  const row rows[] = {
      {0, 2, 0, 1, 0, 7, 0, 0, 1.0f, 0, true},   {0, 2, 0, 0, 1, 7, 0, 0, 1.0f, 0, true},
      {1, 2, 0, 1, 0, 7, 0, 0, 1.0f, 0, false},  {0, 1, 0, 1, 0, 7, 0, 0, 1.0f, 0, false},
      {0, 2, 1, 1, 0, 7, 0, 0, 1.0f, 0, false},  {0, 2, 0, 0, 0, 7, 0, 0, 1.0f, 0, false},
      {0, 2, 0, 1, 0, 9, 0, 0, 1.0f, 0, false},  {0, 2, 0, 1, 0, 7, -1, 0, 1.0f, 0, false},
      {0, 2, 0, 1, 0, 7, 0, 1, 1.0f, 0, false},  {0, 2, 0, 1, 0, 7, 0, 0, 0.5f, 0, false},
      {0, 2, 0, 1, 0, 7, 0, 0, 1.0f, 1, false},
  };
  for (const row& r : rows) {
    CASE("row", static_cast<int32_t>(&r - rows));
    PLW* p = start_player();
    pl_routine_set(p, 0, r.mode, 0);
    p->cpu = r.cpu;
    p->cc_timer = r.cc_timer;
    p->cc_jump_check = r.in_super;
    p->step_339 = r.contact;
    pl_step_404(p) = r.contact404;
    p->airborne = r.airborne;
    p2()->cc_flash = r.flash;
    // The speed column is stored in alpha: 1.0 lets the chain through and 0.5 stops it.
    p->wk.alpha = r.speed;
    p2()->move_priority = r.thrown;
    presses(p, 0x20, 0);
    // Emptied after the buttons are set up, so a 0x20 found at the end can only have been stored
    // by oricom_atck_ck itself.
    p->stored_presses = 0;
    // Makes the recorded attack check report a press, which leaves the fields of the row as the
    // only reason to refuse.
    answer(play_call::pl_atck_ck, 1);
    oricom_atck_ck(p);
    EXPECT_EQ(calls.has("pl_atck_set"), r.chains);
    // A contact of the second kind keeps this frame's presses for the next attack.
    EXPECT_EQ(p->stored_presses, r.chains && r.contact404 != 0 ? 0x20 : 0);
  }
  CASE(nullptr, 0);
  // No attack press: nothing starts.
  PLW* p = start_player();
  pl_routine_set(p, 0, 7, 0);
  p->cc_timer = 5;
  p->step_339 = 1;
  p->wk.alpha = 1.0f;
  oricom_atck_ck(p);
  // All the gates are open here, so the attack check is reached, and its answer alone keeps
  // pl_atck_set from running.
  EXPECT_TRUE(calls.has("pl_atck_ck"));
  EXPECT_FALSE(calls.has("pl_atck_set"));
}

TEST(move_starts, copied_cpu_attack) {
  starters bound;
  static CHAR_FRAME frames[4];
  struct row {
    uint8_t attack_at, stop_at;
    int32_t copied;
  };
  // The scan goes frame by frame from the current one; a frame with flags above 63 ends it.
  const row rows[] = {{0, 9, 1}, {2, 9, 1}, {3, 1, 0}, {2, 2, 1}};
  for (const row& r : rows) {
    CASE("row", static_cast<int32_t>(&r - rows));
    memset(frames, 0, sizeof frames);
    for (uint8_t i = 0; i < 4; i++) {
      if (i == r.attack_at) frames[i].opp_clear = 3;
      if (i == r.stop_at) frames[i].flags = 64;
    }
    // Closes the animation in every row, whatever stop_at says, so the scan cannot run past the
    // array.
    frames[3].flags = 0xC0;
    PLW* p = start_player();
    PLW* o = p2();
    pl_routine_set(p, 0, 5, 0);
    o->wk.frame = port_addr(&frames[0]);
    o->attack_stance = 2;
    o->attack_kind = 1;
    o->strength = 2;
    o->input_copy = 0x0404;
    EXPECT_EQ(auto_atck_set(p), r.copied);
    EXPECT_EQ(p->strength, r.copied != 0 ? 2 : 0);
    EXPECT_EQ(p->input_copy, r.copied != 0 ? 0x0404 : 0);
    // Stance 2 plus kind 1 makes 3; when nothing is copied both must still be 0.
    EXPECT_EQ(p->attack_stance + p->attack_kind, r.copied != 0 ? 3 : 0);
  }
  CASE(nullptr, 0);
  // Only during a normal attack.
  PLW* p = start_player();
  p2()->wk.frame = port_addr(&frames[0]);
  // Puts an attack on the very first frame, so the 0 below can only come from the player's mode.
  frames[0].opp_clear = 1;
  EXPECT_EQ(auto_atck_set(p), 0);
  // An animation that runs off module memory finds nothing.
  pl_routine_set(p, 0, 5, 0);
  p2()->wk.frame = 0xFFFFFFF0u;
  EXPECT_EQ(auto_atck_set(p), 0);
}

TEST(move_starts, shared_tests_and_starters) {
  starters bound;
  // pl_sp_ok_ck_1 clears the juggle and combo counts even when it refuses.
  struct row {
    uint8_t jump_kind, time_over, ko, join_hold, result;
    int32_t flag, ok;
  };
  const row rows[] = {{0, 0, 0, 0, 0, 0, 1},   {0, 0, 0, 0, 0, 1, 1}, {255, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0},
                      {0, 0, 1, 0, 0, 0, 0},   {0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 2, 0, 0}};
  for (const row& r : rows) {
    CASE("row", static_cast<int32_t>(&r - rows));
    PLW* p = start_player();
    p->jump_kind = r.jump_kind;
    // Every row writes all three system flags, so a refusal cannot be caused by a value left from
    // the row before.
    sys_work()->time_over = r.time_over;
    sys_work()->ko = r.ko;
    sys_work()->join_hold = r.join_hold;
    p->round_result = r.result;
    p->air_reactions = p->reaction_388 = 5;
    p->reaction_end2 = 1;
    p->air_step = p->round_flag = p->crouching = 1;
    EXPECT_EQ(pl_sp_ok_ck_1(p, r.flag), r.ok);
    EXPECT_EQ(p->air_reactions + p->reaction_388, 0);
    // A refusal must leave all three at 1, hence the 3, even though the two counts checked above
    // are already gone.
    EXPECT_EQ(p->air_step + p->round_flag + p->crouching, r.ok ? 0 : 3);
    // Flag 0 marks the start as out of a damage reaction.
    bool marked = r.ok && r.flag == 0;
    // The mark moves from reaction_end2 to reaction_end only when the start is allowed and the
    // flag is 0. With flag 1 the start is allowed too, but both fields keep their values.
    EXPECT_EQ(p->reaction_end, marked ? 1 : 0);
    EXPECT_EQ(p->reaction_end2, marked ? 0 : 1);
  }
  CASE(nullptr, 0);

  PLW* p = start_player();
  pl_routine_set(p, 0, 7, 3);
  p->wk.target = 0x1234;
  action_set(p, 4);
  // action_set writes its number into the routine byte and zeroes mode and step, so the old 7 and
  // 3 are gone.
  EXPECT_EQ(routine(p), 0x040000u);
  EXPECT_EQ(p->wk.target, 0u);

  // These four characters are refused only while the CPU controls them; 0x0e below shows that
  // being a CPU player is not enough by itself.
  const uint8_t picky[] = {0x0d, 0x19, 0x2d, 0x2e};
  for (uint8_t c : picky) {
    CASE("char", c);
    p->wk.char_id = c;
    p->cpu = 1;
    EXPECT_EQ(pl_na_check(p), 0);
    p->cpu = 0;
    EXPECT_EQ(pl_na_check(p), 1);
  }
  CASE(nullptr, 0);
  p->wk.char_id = 0x0e;
  p->cpu = 1;
  EXPECT_EQ(pl_na_check(p), 1);

  p1()->cc_flash = p2()->cc_flash = 0;
  EXPECT_EQ(special_req_ck(), 0);
  // One player's flash is enough for the request to count, and the form taking an argument gives
  // the same answer.
  p2()->cc_flash = 1;
  EXPECT_EQ(special_req_ck(), 1);
  EXPECT_EQ(special_req_ck__as_i32_i32(7), 1);
  p2()->cc_flash = 0;

  // The dodge's exit step runs at once with its step, timer and frame count set.
  pl_routine_set(p, 0, 14, 1);
  pl_mv0E3_exit_set(p);
  // The logged 351 reads as step 3, timer0 5 and frame_timer 1. The recorder sees them only if all
  // three are written before the step is called, starting here from step 1.
  EXPECT_STREQ(calls.text, "pl_mv0E3:351");
}
