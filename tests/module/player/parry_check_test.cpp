// Parry and just defend: the shared gate, the answers by window, training setting and CPU
// difficulty, and what the two set-ups do to defender and attacker.
#include <string.h>

#include "data_symbols.h"
#include "game/player/command_entry.h"
#include "game/player/routine_word.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/play_fixture.h"

namespace {

using port_test::bind;
using port_test::unbind;

// Shared by all tests here and zeroed by defender(), so a test must fill in its fields after that
// call, not before.
ATCK_BOX box;

// An animation group 0 whose every number up to 95 shows one still frame, so that the number a
// set-up asks for shows in +572.
struct wide_animation {
  // data.anim holds the address of the whole struct, and the two lists hold byte offsets from it:
  // group_list[0] leads to numbers, and each number leads to the same frame. Moving a member is
  // harmless because the offsets come from offsetof.
  CHAR_DATA data;
  int32_t group_list[1];
  int32_t numbers[96];
  CHAR_FRAME frame;
};
wide_animation anims[2];

// Builds a fresh pair of players with a still animation each and returns the one that defends;
// player_work[1] serves as the attacker. Calling it again resets the pair, so each case starts
// from the same state.
PLW* defender() {
  PLW* d = play_test::fresh_play();
  for (int s = 0; s < 2; s++) {
    wide_animation& t = anims[s];
    memset(&t, 0, sizeof t);
    t.data.anim = port_addr(&t);
    t.group_list[0] = static_cast<int32_t>(offsetof(wide_animation, numbers));
    for (int32_t& n : t.numbers) n = static_cast<int32_t>(offsetof(wide_animation, frame));
    t.frame.time = 100;
    t.frame.event = char_frame_no_event;
    player_work[s].wk.char_data = port_addr(&t.data);
    player_work[s].anim_groups = port_addr(t.group_list);
    player_work[s].anim_no = 0;
    player_work[s].wk.list = work_list_player;
    // Both abilities are granted to both sides, so a refusal in a test comes from the condition
    // that test sets up.
    entry::parry_allowed(&player_work[s]) = 1;
    entry::jd_allowed(&player_work[s]) = 1;
  }
  memset(&box, 0, sizeof box);
  return d;
}

// The defender as the damage dispatch leaves it: its state before the hit noted.
void snapshot(PLW* d) {
  // Copies the live routine word, so it has to run after pl_routine_set.
  d->hit_snapshot[0] = d->wk.rtn[0];
  d->hit_snapshot[1] = d->wk.rtn[1];
  d->hit_snapshot[2] = d->wk.rtn[2];
}

// gauge_calls adds up until a test resets it, while gauge_amount holds just the last amount.
int32_t gauge_amount;
int32_t gauge_calls;
void rec_super_calc(PLW*, int32_t amount) {
  gauge_calls++;
  gauge_amount = amount;
}

}  // namespace

TEST(parry_check, human_windows_and_box_flags) {
  struct row {
    const char* label;
    uint8_t window;  // index 0-2 of +445..+447 (or +454..+456), 255 none
    uint8_t flags;
    bool air;
    uint8_t snap_mode, snap_step;
    int32_t parry, jd;
  };
  // Answer 1 is a standing defence, 2 a low one, 3 one in the air. Flag bit 1 bars the standing
  // one and bit 2 the low one, for both abilities; bit 4 bars the air parry but leaves the air
  // just defend at 3. In the air, mode 3 passes at steps 1 and 5 but not at 2, mode 13 passes for
  // the parry alone and mode 18 for the just defend alone.
  const row rows[] = {
      {"stand", 0, 0, false, 0, 0, 1, 1},      {"stand, high barred", 0, 1, false, 0, 0, 0, 0},
      {"low", 1, 0, false, 0, 0, 2, 2},        {"low, low barred", 1, 2, false, 0, 0, 0, 0},
      {"no window", 255, 0, false, 0, 0, 0, 0}, {"air", 2, 0, true, 3, 1, 3, 3},
      {"air step 5", 2, 0, true, 3, 5, 3, 3},  {"air step 2", 2, 0, true, 3, 2, 0, 0},
      {"air, air barred", 2, 4, true, 3, 1, 0, 3}, {"air, no window", 255, 0, true, 3, 1, 0, 0},
      {"air in parry", 2, 0, true, 13, 0, 3, 0}, {"air in just defend", 255, 0, true, 18, 0, 0, 3},
      {"landing", 0, 0, false, 3, 1, 0, 0},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    // Each row runs once per ability, with a new defender, so that the first check cannot affect
    // the second.
    for (int jd = 0; jd < 2; jd++) {
      PLW* d = defender();
      pl_routine_set(d, 0, r.snap_mode, r.snap_step);
      snapshot(d);
      d->airborne = r.air ? -1 : 0;
      // Opens the window of the ability under test alone; with 255 neither is opened.
      if (r.window != 255) (jd ? entry::jd_window(d) : entry::parry_window(d))[r.window] = 3;
      if (jd) {
        // The just defend takes its barring flags from box.guard, the parry from box.parry.
        box.guard = r.flags;
        EXPECT_EQ(jd_ok_ck(d, &box), r.jd);
      } else {
        box.parry = r.flags;
        EXPECT_EQ(blocking_ok_ck(d, &box), r.parry);
      }
    }
  }
}

TEST(parry_check, gate_refuses) {
  struct row {
    const char* label;
    void (*set)(PLW*);
  };
  const row rows[] = {
      {"custom combo running", [](PLW* d) { d->cc_timer = 30; }},
      {"mode 5", [](PLW* d) { d->wk.rtn[1] = 5; }},
      {"mode 19", [](PLW* d) { d->wk.rtn[1] = 19; }},
      {"being hit", [](PLW* d) { d->wk.rtn[0] = 1; }},
      {"tries counted", [](PLW* d) { d->guard_tries = 1; }},
      {"round end", [](PLW*) { sys_work()->ko = 1; }},
      {"knocked out", [](PLW* d) { d->ko_sequence = 1; }},
      {"opponent knocked out", [](PLW*) { player_work[1].ko_sequence = 2; }},
      {"round result", [](PLW* d) { d->round_result = 1; }},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* d = defender();
    // Both standing windows are open and auto_parry is set, so the defender would otherwise
    // succeed and the 0 must come from the gate. The row's change is applied last so that nothing
    // overwrites it.
    d->countdown_445[0] = 3;
    d->countdown_454[0] = 3;
    entry::auto_parry(d) = 1;
    r.set(d);
    EXPECT_EQ(blocking_ok_ck(d, &box), 0);
    EXPECT_EQ(jd_ok_ck(d, &box), 0);
  }
  // Mode 20 and above pass the gate.
  PLW* d = defender();
  // Together with the refused row for mode 19 this fixes the boundary: 19 is out, 20 is in.
  d->wk.rtn[1] = 20;
  d->countdown_445[0] = 3;
  EXPECT_EQ(blocking_ok_ck(d, &box), 1);
}

TEST(parry_check, training_settings_and_cpu) {
  // Setting 4: a standing defender parries every hit its flags allow, without any window.
  const struct {
    uint8_t flags;
    int32_t kind;
  } parries[] = {{0, 1}, {1, 2}, {2, 1}, {3, 0}};
  // With no window open the standing answer is tried first: flags 1 bar it and give the low answer
  // 2, and flags 3 bar both and give 0. auto_parry becomes 1 even in that last case.
  for (const auto& r : parries) {
    CASE("parry flags", r.flags);
    PLW* d = defender();
    sys_work()->guard_action[0] = 4;
    box.parry = r.flags;
    EXPECT_EQ(blocking_ok_ck(d, &box), r.kind);
    EXPECT_EQ(entry::auto_parry(d), 1);
  }
  // Setting 6 does the same for just defend; neither without the ability.
  PLW* d = defender();
  sys_work()->guard_action[0] = 6;
  EXPECT_EQ(jd_ok_ck(d, &box), 1);
  d = defender();
  sys_work()->guard_action[0] = 4;
  // Without the ability the check must leave auto_parry at 0, unlike a hit refused by its flags.
  entry::parry_allowed(d) = 0;
  EXPECT_EQ(blocking_ok_ck(d, &box), 0);
  EXPECT_EQ(entry::auto_parry(d), 0);

  // A CPU defender: by its difficulty, never against a super.
  d = defender();
  d->cpu = 1;
  d->cpu_difficulty = 128;  // every draw passes
  // Every draw passes at this difficulty, so the refusal comes from the kind of hit alone.
  box.kind = 2;
  EXPECT_EQ(blocking_ok_ck(d, &box), 0);
  EXPECT_EQ(jd_ok_ck(d, &box), 0);
  box.kind = 1;
  EXPECT_EQ(blocking_ok_ck(d, &box), 1);
  // Barring the standing defence makes the CPU's just defend fall back to the low answer, 2.
  box.guard = 1;
  EXPECT_EQ(jd_ok_ck(d, &box), 2);
  d->cpu_difficulty = 0;  // no draw passes
  EXPECT_EQ(blocking_ok_ck(d, &box), 0);
}

TEST(parry_check, blocking_set) {
  // The recorder replaces the real gauge call until the unbind at the end of the test; leaving it
  // bound would affect later tests.
  bind(entry_call::super_calc, rec_super_calc);
  PLW* d = defender();
  PLW* a = &player_work[1];
  pl_routine_set(d, 0, 3, 5);
  d->airborne = -1;
  d->wk.speed_y = -0x50000;
  d->wk.facing = 0;
  // All six counters of both abilities are filled, since a parry must clear the just defend's
  // windows as well as its own.
  memset(d->countdown_445, 7, 6);
  memset(d->countdown_454, 7, 6);
  d->dash_forward_seen = d->dash_back_seen = 1;
  d->common_cmd[0].state = d->common_cmd[1].state = d->common_cmd[2].state = 1;
  d->stored_presses = 0x123;
  d->hit_kind = 9;
  // Attack centre (x 11, y -20), hurt centre (x -4, y -7): the mark halfway, rounding toward 0.
  d->contact_centre[0] = 11;
  // The order is attack x, hurt x, attack y, hurt y, not two x, y pairs.
  d->contact_centre[1] = -4;
  d->contact_centre[2] = -20;
  d->contact_centre[3] = -7;
  atemi_ok_flag = 0;
  gauge_calls = 0;
  blocking_set(d, a, 3);
  EXPECT_EQ(d->wk.speed_y, 0x18000);
  EXPECT_EQ(atemi_ok_flag, 1);
  EXPECT_EQ(d->parry_596, 1);
  EXPECT_EQ(d->blocking, 1);
  EXPECT_EQ(d->guard_special, 1);
  EXPECT_EQ(d->wk.facing, 1);
  EXPECT_EQ(d->wk.rtn[0], 0);
  // Mode 13 is the one the air check accepts for a parry, so a further hit can be parried from
  // here.
  EXPECT_EQ(d->wk.rtn[1], 13);
  EXPECT_EQ(d->wk.rtn[2], 0);
  for (int i = 0; i < 6; i++) {
    CASE("window", i);
    EXPECT_EQ(d->countdown_445[i], 0);
    EXPECT_EQ(d->countdown_454[i], 0);
  }
  EXPECT_EQ(d->dash_forward_seen + d->dash_back_seen, 0);
  EXPECT_EQ(d->common_cmd[0].state + d->common_cmd[1].state, 0);
  // Only the first two common commands are reset; the third keeps its state.
  EXPECT_EQ(d->common_cmd[2].state, 1);
  EXPECT_EQ(d->stored_presses, 0);
  EXPECT_EQ(entry::auto_parry(d), 6);
  EXPECT_EQ(d->hit_kind, 0);
  EXPECT_EQ(entry::shell_contact(a), 0xFF);
  // A parry leaves 254 here and a just defend 255, which tells the two apart on the attacker.
  EXPECT_EQ(a->step_339, 254);
  EXPECT_EQ(entry::shell_contact(d), 0);
  EXPECT_EQ(d->step_timer, 18);
  EXPECT_EQ(a->hit_stop_still, 17);
  EXPECT_EQ(gauge_calls, 1);
  EXPECT_EQ(gauge_amount, 5);
  EXPECT_EQ(d->anim_no, 66u);
  EXPECT_EQ(d->crouching, 0);
  EXPECT_EQ(d->mark_x, 3);    // -4 + 15 / 2
  // The distance is -20 + 7 = -13; halved toward 0 it is -6, giving -7 - 6 = -13. Rounding down
  // would give -14.
  EXPECT_EQ(d->mark_y, -13);  // -7 + -13 / 2

  // Rising, or on the ground: the speed is left.
  d = defender();
  pl_routine_set(d, 0, 3, 5);
  d->airborne = -1;
  d->wk.speed_y = 0x40000;
  blocking_set(d, a, 3);
  EXPECT_EQ(d->wk.speed_y, 0x40000);
  d = defender();
  d->wk.speed_y = -0x50000;
  blocking_set(d, a, 2);
  EXPECT_EQ(d->wk.speed_y, -0x50000);
  EXPECT_EQ(d->crouching, 1);
  EXPECT_EQ(d->anim_no, 65u);

  // The gauge a parry earns by gauge type.
  struct row {
    uint8_t type;
    int16_t cc_timer, max_timer;
    int32_t calls;
  };
  // Type 0 earns gauge even with max_timer running. Type 1 is stopped by cc_timer, types 4 and 5
  // are refused here with max_timer at 9, and type 6 earns nothing even with both timers at 0.
  const row gauges[] = {{0, 0, 5, 1}, {2, 0, 0, 1}, {1, 0, 0, 1}, {1, 4, 0, 0}, {3, 0, 0, 1},
                        {4, 0, 9, 0}, {5, 0, 9, 0}, {6, 0, 0, 0}};
  for (const row& r : gauges) {
    CASE("type", r.type);
    d = defender();
    d->groove_kind = r.type;
    d->cc_timer = r.cc_timer;
    d->max_timer = r.max_timer;
    gauge_calls = 0;
    blocking_set(d, a, 1);
    EXPECT_EQ(gauge_calls, r.calls);
  }
  unbind(entry_call::super_calc);
}

TEST(parry_check, jd_set) {
  struct row {
    const char* label;
    int16_t vitality;
    uint8_t level;
    uint8_t game_mode;
    void (*set)(PLW* d, PLW* a);
    int16_t after;
  };
  // Level 0 gives back 100 and 0x7F gives 800, cut off at the maximum: 9950 ends at 10000. In game
  // mode 2 the limit is vitality_max_27, so 11900 can reach 12000 although vitality_max is 10000.
  const row rows[] = {
      {"gain 100", 5000, 0x00, 0, [](PLW*, PLW*) {}, 5100},
      {"gain 800", 5000, 0x7F, 0, [](PLW*, PLW*) {}, 5800},
      {"full", 10000, 0x30, 0, [](PLW*, PLW*) {}, 10000},
      {"near full", 9950, 0x10, 0, [](PLW*, PLW*) {}, 10000},
      {"mode 2 maximum", 11900, 0x00, 2, [](PLW*, PLW*) {}, 12000},
      {"attacker in combo", 5000, 0x00, 0, [](PLW*, PLW* a) { a->cc_timer = 5; }, 5000},
      {"round end", 5000, 0x00, 0, [](PLW*, PLW*) { sys_work()->ko = 1; }, 5000},
      {"defender knocked out", 5000, 0x00, 0, [](PLW* d, PLW*) { d->ko_sequence = 1; }, 5000},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* d = defender();
    PLW* a = &player_work[1];
    d->vitality = r.vitality;
    d->vitality_max = 10000;
    d->vitality_max_27 = 12000;
    sys_work()->game_mode = r.game_mode;
    box.level = r.level;
    box.hit_stop = -1;
    r.set(d, a);
    jd_set(d, a, 1, &box);
    EXPECT_EQ(d->vitality, r.after);
  }

  // The set-up itself, in the air, with a hit-stop row of our own.
  bind(entry_call::super_calc, rec_super_calc);
  PLW* d = defender();
  PLW* a = &player_work[1];
  uint8_t kept[8];
  // The table is global, so the bytes changed below are saved and put back right after the call.
  memcpy(kept, &hs_timer_tbl[4], 8);
  hs_timer_tbl[4 + 2] = 9;
  hs_timer_tbl[4 + 3] = 11;
  box.hit_stop = 1;
  box.knock = 21;
  box.knock_class = 4;
  pl_routine_set(d, 0, 3, 4);
  d->airborne = -1;
  d->wk.speed_x = -0x40003;
  d->wk.accel_x = 0x8002;
  d->countdown_454[0] = 5;
  d->reaction_402[3] = 7;
  d->pushback_steps = 3;
  // Starts at 2 and must end at 3: the value already there is added to, not replaced.
  atemi_ok_flag = 2;
  gauge_calls = 0;
  // The knockback speeds of our own, which the just defend then quarters.
  bind(entry_call::dm_rate_set, +[](PLW* p, int32_t) {
    p->wk.speed_x = -0x40003;
    p->wk.accel_x = 0x8002;
  });
  jd_set(d, a, 3, &box);
  unbind(entry_call::dm_rate_set);
  memcpy(&hs_timer_tbl[4], kept, 8);
  unbind(entry_call::super_calc);
  EXPECT_EQ(atemi_ok_flag, 3);
  EXPECT_EQ(d->wk.rtn[1], 18);
  EXPECT_EQ(d->blocking, -1);
  EXPECT_EQ(d->state_506, 127);
  EXPECT_EQ(d->countdown_454[0], 0);
  EXPECT_EQ(a->step_339, 255);
  EXPECT_EQ(entry::shell_contact(a), 0xFF);
  EXPECT_EQ(d->pushback_kind, 21);
  EXPECT_EQ(d->down_kind, 4);
  // -0x40003 / 4 drops the remainder and gives -0x10000; an arithmetic shift would give -0x10001.
  EXPECT_EQ(d->wk.speed_x, -0x10000);  // divided toward zero
  EXPECT_EQ(d->wk.accel_x, 0x2000);
  EXPECT_EQ(d->reaction_402[3], 0);
  EXPECT_EQ(d->pushback_steps, 0);
  // The attacker gets the 9 from the table plus 3, the defender the plain 11.
  EXPECT_EQ(a->hit_stop_still, 12);
  EXPECT_EQ(d->hit_stop_still, 11);
  EXPECT_EQ(gauge_amount, 6);
  EXPECT_EQ(d->anim_no, 28u);
  // No hit-stop row: both 0, the attacker's 3 added.
  d = defender();
  box.hit_stop = -1;
  // A leftover value, to show that the defender's stop is overwritten with 0 and not merely left
  // alone.
  d->hit_stop_still = 5;
  jd_set(d, a, 2, &box);
  EXPECT_EQ(a->hit_stop_still, 3);
  EXPECT_EQ(d->hit_stop_still, 0);
  EXPECT_EQ(d->crouching, 1);
  EXPECT_EQ(d->anim_no, 25u);
}

TEST(parry_check, shell_attacker_writes_inside_its_record) {
  PLW* d = defender();
  PLW* owner = &player_work[1];
  // The second record is a zeroed guard area: a write at a player-sized offset through the cast
  // pointer below would land beyond the first record and show up there.
  static HITCK_WORK shell[2];
  memset(shell, 0, sizeof shell);
  shell[0].wk.list = 3;
  shell[0].wk.owner = port_addr(owner);
  PLW* a = reinterpret_cast<PLW*>(&shell[0]);
  blocking_set(d, a, 1);
  // With a shell attacking, the contact mark goes to the defender itself; with a player attacking
  // it went to the attacker and the defender's stayed 0.
  EXPECT_EQ(entry::shell_contact(d), 0xFF);
  EXPECT_EQ(shell[0].hit_result, -2);  // +339 = 254
  // Nothing past the shell's 384 bytes.
  uint8_t after[sizeof(HITCK_WORK)];
  memset(after, 0, sizeof after);
  EXPECT_EQ(memcmp(&shell[1], after, sizeof after), 0);
  // The owner's combo timer stops the just defend's recovery.
  owner->cc_timer = 3;
  d->vitality = 100;
  d->vitality_max = 1000;
  box.hit_stop = -1;
  jd_set(d, a, 1, &box);
  EXPECT_EQ(d->vitality, 100);
}
