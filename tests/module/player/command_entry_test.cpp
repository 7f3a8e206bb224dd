// A human player's frame of command entry: the parry and just-defend windows, the custom-combo and
// MAX starts on a heavy-punch-and-kick press, the guard-cancel roll and attack, the dashes and the
// super jump, the character's list called first, and what a CPU player or a bad id gets.
#include <string.h>

#include "data_symbols.h"
#include "game/player/command_entry.h"
#include "game/player/routine_word.h"
#include "port/plugins/rule_hook_call.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/play_fixture.h"

namespace {

using play_test::fresh_play;
using port_test::bind;
using port_test::unbind;

constexpr uint16_t fwd = 0x4, back = 0x8, down = 0x2, up = 0x1;
constexpr uint16_t hp = 0x400, hk = 0x40;

// One frame of opponent-relative input: the lever now, the word before, the presses and releases.
void input(PLW* p, uint16_t now, uint16_t before) {
  uint16_t* w = p->lever_opponent;
  w[lever_current] = now;
  w[lever_previous] = before;
  w[lever_pressed] = static_cast<uint16_t>(now & ~before);
  w[lever_released] = static_cast<uint16_t>(before & ~now);
  w[lever_changed] = static_cast<uint16_t>(now ^ before);
}

// Facing-relative presses of this frame and the last one.
void presses(PLW* p, uint16_t now, uint16_t last) {
  p->lever_face[lever_pressed] = now;
  p->lever_face[lever_previous_pressed] = last;
}

PLW* fresh_entry() {
  PLW* p = fresh_play();
  for (int s = 0; s < 2; s++) {
    entry::parry_allowed(&player_work[s]) = 1;
    entry::jd_allowed(&player_work[s]) = 1;
  }
  return p;
}

int32_t answer_one(PLW*) { return 1; }

int32_t list_calls;
uint32_t list_player;
int32_t rec_list(PLW* p) {
  list_calls++;
  list_player = port_addr(p);
  return 1;
}

int32_t hook_seen;
uint64_t hook_arg;
int64_t rec_rules(int32_t hook, uint32_t frame) {
  hook_seen = hook;
  hook_arg = *reinterpret_cast<const uint64_t*>(static_cast<uintptr_t>(frame));
  return 0;
}

}  // namespace

TEST(command_entry, parry_windows_arm_extend_and_close) {
  PLW* p = fresh_entry();
  const uint8_t* w = p->countdown_445;  // windows +445..+447, lockouts +448..+450
  input(p, fwd, 0);
  blocking_ck_vanilla(p);
  EXPECT_EQ(w[0], 6);
  EXPECT_EQ(w[1], 0);
  EXPECT_EQ(w[2], 6);
  EXPECT_EQ(w[3], 24);
  EXPECT_EQ(w[4], 0);
  EXPECT_EQ(w[5], 24);
  // Releasing forward with nothing else held extends the ground window by 5, the air one by 3.
  input(p, 0, fwd);
  blocking_ck_vanilla(p);
  EXPECT_EQ(w[0], 11);
  EXPECT_EQ(w[2], 9);
  // A second forward tap inside the window closes both.
  input(p, fwd, 0);
  blocking_ck_vanilla(p);
  EXPECT_EQ(w[0], 0);
  EXPECT_EQ(w[2], 0);
  // While the lockout runs a new tap arms nothing.
  input(p, 0, fwd);
  blocking_ck_vanilla(p);
  input(p, fwd, 0);
  blocking_ck_vanilla(p);
  EXPECT_EQ(w[0], 0);

  // The low window: down tapped from neutral; holding forward with it closes it.
  p = fresh_entry();
  input(p, down, 0);
  blocking_ck_vanilla(p);
  EXPECT_EQ(w[1], 6);
  EXPECT_EQ(w[4], 24);
  input(p, down | fwd, down);
  blocking_ck_vanilla(p);
  EXPECT_EQ(w[1], 0);
  // A tap out of a held direction arms nothing; nor does a tap without the ability.
  p = fresh_entry();
  input(p, fwd | down, down);
  blocking_ck_vanilla(p);
  EXPECT_EQ(w[0], 0);
  entry::parry_allowed(p) = 0;
  input(p, fwd, 0);
  blocking_ck_vanilla(p);
  EXPECT_EQ(w[0], 0);
}

TEST(command_entry, just_defend_windows_move_and_lock) {
  PLW* p = fresh_entry();
  uint8_t* w = p->countdown_454;  // windows +454..+456, lockouts +457..+459
  input(p, back, 0);
  jd_ck(p);
  EXPECT_EQ(w[0], 8);
  EXPECT_EQ(w[1], 0);
  EXPECT_EQ(w[2], 8);
  w[0] = 5;  // a few frames on
  input(p, back | down, back);
  jd_ck(p);
  EXPECT_EQ(w[0], 0);
  EXPECT_EQ(w[1], 5);
  input(p, back, back | down);
  jd_ck(p);
  EXPECT_EQ(w[0], 5);
  EXPECT_EQ(w[1], 0);
  input(p, 0, back);
  jd_ck(p);
  for (int i = 0; i < 3; i++) {
    CASE("window", i);
    EXPECT_EQ(w[i], 0);
    EXPECT_EQ(w[3 + i], 8);
  }
  // Down-back tapped from neutral opens the crouching window and, down ignored, the air one.
  p = fresh_entry();
  input(p, back | down, 0);
  jd_ck(p);
  EXPECT_EQ(w[0], 0);
  EXPECT_EQ(w[1], 8);
  EXPECT_EQ(w[2], 8);
}

TEST(command_entry, a_button_closes_every_window_and_a_cpu_arms_none) {
  PLW* p = fresh_entry();
  memset(p->countdown_445, 0, 6);
  p->countdown_445[0] = p->countdown_445[1] = p->countdown_445[2] = 4;
  p->countdown_454[0] = p->countdown_454[1] = p->countdown_454[2] = 4;
  input(p, fwd | 0x100, fwd);  // light punch pressed
  pl_special_ck(p);
  for (int i = 0; i < 3; i++) {
    CASE("window", i);
    EXPECT_EQ(p->countdown_445[i], 0);
    EXPECT_EQ(p->countdown_454[i], 0);
  }
  p->countdown_445[0] = p->countdown_454[0] = 4;
  input(p, 0x100, 0x100 | back);  // the button let go of together with back
  p->lever_opponent[lever_changed] = 0x100;
  pl_special_ck(p);
  EXPECT_EQ(p->countdown_445[0], 0);
  EXPECT_EQ(p->countdown_454[0], 0);

  p = fresh_entry();
  p->cpu = 1;
  input(p, fwd, 0);
  pl_special_ck(p);
  input(p, back, 0);
  pl_special_ck(p);
  EXPECT_EQ(p->countdown_445[0], 0);
  EXPECT_EQ(p->countdown_445[3], 0);
  EXPECT_EQ(p->countdown_454[0], 0);
  // Hit-stop skips the windows but not the dashes.
  p = fresh_entry();
  p->hit_stop_still = 3;
  p->common_cmd[0].report = 2;
  input(p, fwd, 0);
  pl_special_ck(p);
  EXPECT_EQ(p->countdown_445[0], 0);
  EXPECT_EQ(p->dash_forward_seen, 1);
}

TEST(command_entry, hook_three_replaces_the_parry_windows) {
  PLW* p = fresh_entry();
  port_rule_hook_on[3] = 1;
  bind(rule_hook::port_rules_call, rec_rules);
  hook_seen = -1;
  input(p, fwd, 0);
  blocking_ck(p);
  port_rule_hook_on[3] = 0;
  unbind(rule_hook::port_rules_call);
  EXPECT_EQ(hook_seen, 3);
  EXPECT_EQ(hook_arg, static_cast<uint64_t>(port_addr(p)));
  EXPECT_EQ(p->countdown_445[0], 0);
  blocking_ck(p);
  EXPECT_EQ(p->countdown_445[0], 6);
}

TEST(command_entry, heavy_pair_starts_custom_combo_or_max) {
  struct row {
    const char* label;
    uint8_t type;
    int16_t gauge;
    int16_t max_timer;
    bool apart;   // the two presses two frames apart
    uint8_t mode;  // routine-0 mode after the second press
  };
  const row rows[] = {
      {"combo", 1, 144, 0, false, 0x0F}, {"combo apart", 1, 144, 0, true, 0},
      {"combo 143", 1, 143, 0, false, 0}, {"combo 145", 1, 145, 0, false, 0},
      {"max", 4, 72, 0, false, 0x11},     {"max apart", 4, 72, 0, true, 0},
      {"max 71", 4, 71, 0, false, 0},     {"max running", 4, 72, 30, false, 0},
      {"type 0", 0, 144, 0, false, 0},
  };
  bind(entry_call::pl_oricom_ok_ck_vanilla, answer_one);
  bind(entry_call::max_start_ok_ck, answer_one);
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* p = fresh_entry();
    p->groove_kind = r.type;
    p->groove_gauge = r.gauge;
    p->max_timer = r.max_timer;
    presses(p, hp, 0);
    pl_special_ck(p);
    EXPECT_EQ(p->wk.rtn[1], 0);
    if (r.apart) {
      presses(p, 0, hp);
      pl_special_ck(p);
      presses(p, hk, 0);
    } else {
      presses(p, hk, hp);
    }
    pl_special_ck(p);
    EXPECT_EQ(p->wk.phase, 1);
    EXPECT_EQ(p->wk.rtn[0], 0);
    EXPECT_EQ(p->wk.rtn[1], r.mode);
    EXPECT_EQ(p->wk.rtn[2], 0);
    EXPECT_EQ(p->roll_mark, r.mode != 0 ? 1 : 0);
    if (r.mode == 0x0F) EXPECT_EQ(p->attacking, 1);
    if (r.mode == 0x11) EXPECT_EQ(p->max_timer, 0);
  }
  unbind(entry_call::pl_oricom_ok_ck_vanilla);
  unbind(entry_call::max_start_ok_ck);
}

TEST(command_entry, custom_combo_check_tail_and_hook_six) {
  bind(entry_call::pl_oricom_ok_ck_vanilla, answer_one);
  PLW* p = fresh_entry();
  p->air_reactions = 3;
  p->reaction_388 = 4;
  p->crouching = 1;
  EXPECT_EQ(oricom_ok_ck(p), 1);
  EXPECT_EQ(p->air_reactions, 0);
  EXPECT_EQ(p->reaction_388, 0);
  EXPECT_EQ(p->crouching, 0);
  p->cc_timer = 2;
  EXPECT_EQ(oricom_ok_ck(p), 0);
  p->cc_timer = 0;
  sys_work()->time_over = 1;
  EXPECT_EQ(oricom_ok_ck(p), 0);
  sys_work()->time_over = 0;
  // In the air at jump step 2: refused before the state test.
  p->airborne = -1;
  p->wk.rtn[1] = 3;
  p->wk.rtn[2] = 2;
  EXPECT_EQ(oricom_ok_ck(p), 0);
  unbind(entry_call::pl_oricom_ok_ck_vanilla);
  // Hook 6 answers in place of the default test (a hole here, which would refuse).
  p = fresh_entry();
  port_rule_hook_on[6] = 1;
  bind(rule_hook::port_rules_call, rec_rules);
  hook_seen = -1;
  int32_t got = oricom_ok_ck(p);
  port_rule_hook_on[6] = 0;
  unbind(rule_hook::port_rules_call);
  EXPECT_EQ(hook_seen, 6);
  EXPECT_EQ(got, 0);  // the recorder answers 0
  // The damage-ended flag skips the state test on the ground and is turned into +421.
  p->reaction_end2 = 1;
  EXPECT_EQ(oricom_ok_ck(p), 1);
  EXPECT_EQ(p->reaction_end, 1);
  EXPECT_EQ(p->reaction_end2, 0);
}

TEST(command_entry, guard_cancel_roll) {
  struct row {
    const char* label;
    uint8_t setting;  // SYSTEM_WORK +302 + side
    uint16_t lever;
    int8_t direction;
  };
  const row rows[] = {
      {"input forward", 0, fwd, 1}, {"input back", 0, back, -1}, {"setting 10", 10, back, 1},
      {"setting 11", 11, fwd, -1},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* p = fresh_entry();
    PLW* o = &player_work[1];
    entry::gc_roll_allowed(p) = 1;
    p->groove_kind = 0;
    p->groove_gauge = 56;
    pl_routine_set(p, 1, 0, 0);
    p->damage_mode = 1;
    p->hit_kind = -1;
    p->guard_value = 7;
    pl_action_flag[0] = 0;
    sys_work()->guard_action[0] = r.setting;
    input(p, r.lever, r.lever);
    presses(p, r.setting == 0 ? 0x110 : 0, 0);
    pl_special_ck(p);
    EXPECT_EQ(p->wk.rtn[0], 0);
    EXPECT_EQ(p->wk.rtn[1], 0x13);
    EXPECT_EQ(static_cast<int8_t>(p->wk.kind[2]), r.direction);
    EXPECT_EQ(p->guard_value, 0);  // 7 - 10 is not above 0
    EXPECT_EQ(p->hit_stop_still, 16);
    EXPECT_EQ(p->evasion, 27);
    EXPECT_EQ(o->hit_stop_still, 16);
    EXPECT_EQ(p->guard_cancel, 1);
    EXPECT_EQ(pl_action_flag[0], 1);
    EXPECT_EQ(p->reaction_end, 1);
  }
  // Not enough gauge, or up held with the buttons: no roll.
  PLW* p = fresh_entry();
  entry::gc_roll_allowed(p) = 1;
  pl_routine_set(p, 1, 0, 0);
  p->damage_mode = 1;
  p->hit_kind = -1;
  p->groove_gauge = 55;
  presses(p, 0x110, 0);
  pl_special_ck(p);
  EXPECT_EQ(p->wk.rtn[0], 1);
  p->groove_gauge = 56;
  p->lever_face[lever_current] = up | back;
  EXPECT_EQ(cmd_gc_r_check(p), 0);
  p->lever_face[lever_current] = back;
  EXPECT_EQ(cmd_gc_r_check(p), 1);
  presses(p, 0x10, 0x100);  // the two buttons on consecutive frames
  EXPECT_EQ(cmd_gc_r_check(p), 1);
}

TEST(command_entry, guard_cancel_start_check_by_gauge_type) {
  struct row {
    uint8_t type;
    int16_t gauge;
    int16_t max_timer;
    int32_t ok;
  };
  const row rows[] = {
      {0, 55, 0, 0}, {0, 56, 0, 1}, {1, 71, 0, 0}, {1, 72, 0, 1}, {4, 72, 0, 1}, {2, 191, 0, 0},
      {2, 192, 0, 1}, {3, 100, 0, 0}, {3, 0, 5, 1}, {5, 35, 0, 0}, {5, 36, 0, 1}, {5, 0, 1, 1},
      {6, 192, 1, 0},
  };
  for (const row& r : rows) {
    CASE("type", r.type);
    PLW* p = fresh_entry();
    pl_routine_set(p, 1, 0, 0);
    p->damage_mode = 1;
    p->hit_kind = -1;
    p->groove_kind = r.type;
    p->groove_gauge = r.gauge;
    p->max_timer = r.max_timer;
    EXPECT_EQ(pl_sp_ok_ck3(p), r.ok);
  }
  // Only out of guard stun, on the ground, pushed back at most 5 steps.
  PLW* p = fresh_entry();
  pl_routine_set(p, 1, 0, 0);
  p->damage_mode = 1;
  p->hit_kind = -1;
  p->groove_gauge = 100;
  p->pushback_steps = 6;
  EXPECT_EQ(pl_sp_ok_ck3(p), 0);
  p->pushback_steps = -3;
  EXPECT_EQ(pl_sp_ok_ck3(p), 1);
  p->hit_kind = 5;
  EXPECT_EQ(pl_sp_ok_ck3(p), 0);
}

TEST(command_entry, list_first_then_system_commands) {
  PLW* p = fresh_entry();
  uint32_t kept = pl_sp_ck_jmp[0];
  pl_sp_ck_jmp[0] = port_slot_of(rec_list);
  list_calls = 0;
  input(p, fwd, 0);
  pl_special_ck(p);
  pl_sp_ck_jmp[0] = kept;
  EXPECT_EQ(list_calls, 1);
  EXPECT_EQ(list_player, port_addr(p));
  EXPECT_EQ(p->countdown_445[0], 6);  // the windows still run after the list
  // An id past the table calls no list and goes on with the system commands.
  p = fresh_entry();
  p->wk.char_id = 60;
  input(p, fwd, 0);
  pl_special_ck(p);
  EXPECT_EQ(p->countdown_445[0], 6);
}

TEST(command_entry, dashes_and_super_jump) {
  PLW* p = fresh_entry();
  p->common_cmd[0].report = 2;  // a forward double tap reported
  p->dash_back_seen = 1;
  p->common_cmd[2].report = 2;  // the super jump reported
  p->common_cmd[2].state = 1;
  pl_special_ck(p);
  EXPECT_EQ(p->dash_forward_seen, 1);
  EXPECT_EQ(p->dash_back_seen, 0);
  EXPECT_EQ(p->jump_kind, 1);
  EXPECT_EQ(p->common_cmd[2].state, 0);
  EXPECT_EQ(p->common_cmd[2].report, 0);
  // Already jumping: the record is cleared, +345 is left.
  p = fresh_entry();
  pl_routine_set(p, 0, 3, 1);
  p->common_cmd[2].report = 2;
  p->common_cmd[2].state = 1;
  pl_special_ck(p);
  EXPECT_EQ(p->jump_kind, 0);
  EXPECT_EQ(p->common_cmd[2].state, 0);
  // A report waits out a parry: the driver neither counts it nor answers.
  p = fresh_entry();
  pl_routine_set(p, 0, 0x0D, 0);
  p->common_cmd[0].report = 2;
  EXPECT_EQ(fdash_check(p), 0);
  EXPECT_EQ(p->common_cmd[0].report, 2);
}

TEST(command_entry, guard_cancel_attack_entry) {
  PLW* p = fresh_entry();
  PLW* o = &player_work[1];
  entry::gc_attack_allowed(p) = 1;
  pl_routine_set(p, 1, 0, 0);
  p->damage_mode = 1;
  p->hit_kind = -1;
  p->groove_gauge = 100;
  p->guard_value = 12;
  p->wk.facing = 0;
  input(p, fwd, fwd);
  presses(p, 0x20, 0x200);
  EXPECT_EQ(cmd_gc00_ck(p), 1);
  EXPECT_EQ(p->special_no, 7);
  EXPECT_EQ(p->strength, 1);
  EXPECT_EQ(p->attacking, 1);
  EXPECT_EQ(p->wk.facing, 1);
  EXPECT_EQ(p->wk.rtn[0], 0);
  EXPECT_EQ(p->wk.rtn[1], 7);
  EXPECT_EQ(p->countdown_321, 18);
  EXPECT_EQ(p->guard_value, 0);  // 12 - 15, not -3
  EXPECT_EQ(p->hit_stop_still, 16);
  EXPECT_EQ(o->hit_stop_still, 8);
  // Forward with down is not exactly forward; without the ability nothing is asked.
  p = fresh_entry();
  entry::gc_attack_allowed(p) = 1;
  pl_routine_set(p, 1, 0, 0);
  p->damage_mode = 1;
  p->hit_kind = -1;
  p->groove_gauge = 100;
  input(p, fwd | down, fwd | down);
  presses(p, 0x220, 0);
  EXPECT_EQ(cmd_gc0a_ck(p), 0);
  input(p, fwd, fwd);
  EXPECT_EQ(cmd_gc0a_ck(p), 1);
  EXPECT_EQ(p->special_no, 12);
  p = fresh_entry();
  sys_work()->guard_action[0] = 8;
  EXPECT_EQ(cmd_gc_check(p), 1);
  EXPECT_EQ(cmd_gc05_ck(p), 0);  // +497 clear
}

TEST(command_entry, side_byte_outside_the_pair_reads_no_setting) {
  PLW* p = fresh_entry();
  p->side_no = 2;
  SYSTEM_WORK* s = sys_work();
  s->guard_action[0] = s->guard_action[1] = 11;
  s->guard_hold[0] = s->guard_hold[1] = 1;
  s->gauge_rule[0] = 11;  // the bytes after each pair
  s->rival_pending = 1;
  pl_action_flag[0] = pl_action_flag[1] = 0;
  p->guard_value = 20;
  input(p, fwd, fwd);
  pl_gc_roll_set(p);
  EXPECT_EQ(static_cast<int8_t>(p->wk.kind[2]), 1);  // by the lever
  EXPECT_EQ(p->guard_value, 20);
  EXPECT_EQ(pl_action_flag[0], 0);
  EXPECT_EQ(pl_action_flag[1], 0);
  EXPECT_EQ(cmd_gc_r_check(p), 0);
}
