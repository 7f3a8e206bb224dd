// The move start checks a command list asks: the shared state test's rules in their order, the
// ground, air and button forms with their tails, the strength and super-level routines that empty
// the command records, and the one per-move check of the motion family.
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

// A frame whose byte 9 selects attack box 1, and a box table whose box 1 carries byte 30.
CHAR_FRAME cancel_frame;
ATCK_BOX boxes[2];

void attack_box_cancel(PLW* p, uint8_t b30) {
  memset(&cancel_frame, 0, sizeof cancel_frame);
  memset(boxes, 0, sizeof boxes);
  cancel_frame.opp_clear = 1;  // byte 9
  boxes[1].b30 = b30;
  p->wk.frame = port_addr(&cancel_frame);
  p->box_tables[4] = port_addr(boxes);
}

PLW* in_mode(uint8_t mode, uint8_t step) {
  PLW* p = play_test::fresh_play();
  pl_routine_set(p, 0, mode, step);
  return p;
}

int32_t special_sets;
void rec_special_set(PLW*) { special_sets++; }

}  // namespace

TEST(start_checks, state_test_rules_in_order) {
  struct row {
    const char* label;
    uint8_t mode, step;
    void (*set)(PLW*);
    int32_t special, super;  // pl_sp_ok_ck_2 kind 0 and kind 1
    uint8_t state_500;       // after kind 1
  };
  const row rows[] = {
      {"neutral", 0, 0, [](PLW*) {}, 1, 1, 0},
      {"dizzy", 0, 0, [](PLW* p) { p->dizzy_pending = 1; }, 0, 0, 0},
      {"not in play", 0, 0, [](PLW* p) { p->wk.rtn[0] = 1; }, 0, 0, 0},
      {"+345 forbids", 0, 0, [](PLW* p) { p->jump_kind = 0xFF; }, 0, 0, 0},
      {"special", 7, 0, [](PLW*) {}, 0, 0, 0},
      {"super out of special", 7, 0, [](PLW* p) { entry::super_from_special(p) = 1; p->step_339 = 1; }, 0, 1, 2},
      {"special without contact", 7, 0, [](PLW* p) { entry::super_from_special(p) = 1; }, 0, 0, 0},
      {"shell of a special", 7, 0, [](PLW* p) { entry::super_from_special(p) = 1; entry::shell_contact(p) = 1; }, 0, 1, 2},
      {"chain out of level 2", 8, 0, [](PLW* p) { p->strength = 1; p->step_339 = 1; }, 1, 1, 1},
      {"chain by a super's shell", 8, 0, [](PLW* p) { p->strength = 1; entry::shell_contact(p) = 2; }, 1, 1, 1},
      {"level 1 super", 8, 0, [](PLW* p) { p->strength = 0; p->step_339 = 1; }, 0, 0, 0},
      {"level 3 super", 8, 0, [](PLW* p) { p->strength = 2; p->step_339 = 1; }, 0, 0, 0},
      {"type 1 super", 8, 0, [](PLW* p) { p->groove_kind = 1; p->strength = 1; p->step_339 = 1; }, 0, 0, 0},
      {"chain while thrown", 8, 0, [](PLW* p) { p->strength = 1; p->step_339 = 1; p->move_priority = -1; }, 0, 0, 0},
      {"box 30 in special", 7, 0, [](PLW* p) { attack_box_cancel(p, 1); }, 1, 1, 0},
      {"box 30 in super", 8, 0, [](PLW* p) { attack_box_cancel(p, 1); }, 1, 1, 0},
      {"box 30 in 9", 9, 0, [](PLW* p) { attack_box_cancel(p, 1); }, 1, 1, 0},
      {"box 30 of 2", 9, 0, [](PLW* p) { attack_box_cancel(p, 2); }, 0, 0, 0},
      {"normal, windows shut", 5, 0, [](PLW*) {}, 0, 0, 0},
      {"normal, special window", 5, 0, [](PLW* p) { p->rolls = 1; }, 1, 0, 0},
      {"normal, super window", 5, 0, [](PLW* p) { p->rolls2 = 1; }, 0, 1, 0},
      {"jump step 3, shut", 3, 3, [](PLW*) {}, 0, 0, 0},
      {"jump step 2", 3, 2, [](PLW*) {}, 1, 1, 0},
      {"connected normal", 5, 0, [](PLW* p) { entry::special_from_attack(p) = 1; p->step_339 = 1; }, 1, 1, 0},
      {"connected 14 step 4", 14, 4, [](PLW* p) { entry::special_from_attack(p) = 1; p->step_339 = 1; }, 1, 1, 0},
      {"connected 14 step 3", 14, 3, [](PLW* p) { entry::special_from_attack(p) = 1; p->step_339 = 1; }, 0, 0, 0},
      {"combo cancel normal", 5, 0, [](PLW* p) { p->cc_timer = 2; }, 1, 1, 0},
      {"combo cancel connected", 7, 0, [](PLW* p) { p->cc_timer = 2; p->step_339 = 1; }, 1, 1, 0},
      {"combo timer 1", 5, 0, [](PLW* p) { p->cc_timer = 1; }, 0, 0, 0},
      {"combo, alpha not 1", 5, 0, [](PLW* p) { p->cc_timer = 2; p->wk.alpha = 0.5f; }, 0, 0, 0},
      {"combo after a super", 5, 0, [](PLW* p) { p->cc_timer = 2; p->cc_jump_check = 1; }, 0, 0, 0},
      {"combo in mode 15", 15, 0, [](PLW* p) { p->cc_timer = 2; p->step_339 = 1; }, 0, 0, 0},
      {"combo, opponent frozen", 5, 0, [](PLW* p) { p->cc_timer = 2; player_work[1].cc_flash = 1; }, 0, 0, 0},
      {"mode 16", 16, 0, [](PLW*) {}, 1, 1, 0},
      {"mode 11", 11, 0, [](PLW*) {}, 0, 0, 0},
      {"mode 20", 20, 0, [](PLW*) {}, 1, 1, 0},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* p = in_mode(r.mode, r.step);
    p->wk.alpha = 1.0f;
    r.set(p);
    EXPECT_EQ(pl_sp_ok_ck_2(p, 0), r.special);
    p->state_500 = 0;
    EXPECT_EQ(pl_sp_ok_ck_2(p, 1), r.super);
    EXPECT_EQ(p->state_500, r.state_500);
  }
}

TEST(start_checks, ground_and_air_tails) {
  // The damage-ended flag lets a special start in a mode the state test refuses.
  PLW* p = in_mode(7, 0);
  p->reaction_end2 = 1;
  p->air_step = p->round_flag = p->crouching = 1;
  EXPECT_EQ(pl_sp_ok_ck(p), 1);
  EXPECT_EQ(p->reaction_end, 1);
  EXPECT_EQ(p->reaction_end2, 0);
  EXPECT_EQ(p->air_step + p->round_flag + p->crouching, 0);
  EXPECT_EQ(pl_sp_ok_ck(p), 0);  // the flag is spent

  // +387 and +388 are cleared also by a late refusal.
  struct late {
    const char* label;
    void (*set)(PLW*);
  };
  const late refusals[] = {
      {"time over", [](PLW*) { sys_work()->time_over = 1; }},
      {"round end", [](PLW*) { sys_work()->ko = 1; }},
      {"fight byte 50", [](PLW*) { sys_work()->join_hold = 1; }},
      {"round result", [](PLW* p) { p->round_result = 2; }},
  };
  for (const late& r : refusals) {
    CASE(r.label, 0);
    p = in_mode(0, 0);
    r.set(p);
    p->air_reactions = 9;
    p->reaction_388 = 9;
    EXPECT_EQ(super_ok_ck(p), 0);
    EXPECT_EQ(p->air_reactions, 0);
    EXPECT_EQ(p->reaction_388, 0);
  }
  // Ground forms refuse in the air, air forms on the ground and at jump step 2.
  p = in_mode(3, 1);
  EXPECT_EQ(pl_sp_ok_ck2(p), 0);
  p->airborne = -1;
  EXPECT_EQ(pl_sp_ok_ck(p), 0);
  EXPECT_EQ(pl_sp_ok_ck2(p), 1);
  EXPECT_EQ(super_ok_ck2(p), 1);
  p->wk.rtn[2] = 2;
  EXPECT_EQ(pl_sp_ok_ck2(p), 0);
  p->wk.rtn[2] = 1;
  p->jump_kind = 0xFF;
  EXPECT_EQ(super_ok_ck2(p), 0);
  // The air forms take no damage-ended shortcut.
  p = in_mode(7, 0);
  p->airborne = -1;
  p->reaction_end2 = 1;
  EXPECT_EQ(pl_sp_ok_ck2(p), 0);
}

TEST(start_checks, button_moves) {
  // Out of a connected special with the ability: yes at once, +500 untouched.
  PLW* p = in_mode(7, 0);
  entry::super_from_special(p) = 1;
  p->step_339 = 1;
  p->air_reactions = 5;
  EXPECT_EQ(pl_btn_ck(p), 1);
  EXPECT_EQ(p->state_500, 0);
  EXPECT_EQ(p->air_reactions, 5);  // no tail
  // Chain out of a level-2 super writes +500 = 1.
  p = in_mode(8, 0);
  p->strength = 1;
  p->step_339 = 1;
  EXPECT_EQ(pl_btn_ck(p), 1);
  EXPECT_EQ(p->state_500, 1);
  // Modes refused, and allowed ones that the state test would not (11) or would gate (5, 10).
  const struct {
    uint8_t mode;
    int32_t ok;
  } modes[] = {{7, 0}, {10, 0}, {11, 1}, {12, 0}, {16, 1}, {5, 1}, {19, 0}, {20, 1}};
  for (const auto& m : modes) {
    CASE("mode", m.mode);
    p = in_mode(m.mode, 0);
    EXPECT_EQ(pl_btn_ck(p), m.ok);
  }
  // pl_btn_ck2 wants the air, refuses +345 = 255 before its cancel rules.
  p = in_mode(3, 1);
  EXPECT_EQ(pl_btn_ck2(p), 0);
  p->airborne = -1;
  EXPECT_EQ(pl_btn_ck2(p), 1);
  EXPECT_EQ(pl_btn_ck(p), 0);
  attack_box_cancel(p, 1);
  p->jump_kind = 0xFF;
  EXPECT_EQ(pl_btn_ck2(p), 0);
  // The damage-ended flag goes straight to the tail.
  p = in_mode(9, 0);
  p->airborne = -1;
  p->reaction_end2 = 1;
  EXPECT_EQ(pl_btn_ck(p), 1);
  EXPECT_EQ(p->reaction_end, 1);
}

TEST(start_checks, strength_and_super_level) {
  struct row {
    const char* label;
    uint8_t type;
    int16_t gauge;
    int16_t buttons;
    bool kick;
    int16_t vitality, threshold, max_timer;
    uint8_t level;
  };
  const row rows[] = {
      {"0 HP 150", 0, 150, 0x400, false, 0, 0, 0, 1}, {"0 HP 168", 0, 168, 0x400, false, 0, 0, 0, 2},
      {"0 HP 111", 0, 111, 0x400, false, 0, 0, 0, 0}, {"0 MP 111", 0, 111, 0x200, false, 0, 0, 0, 0},
      {"0 MP 168", 0, 168, 0x200, false, 0, 0, 0, 1}, {"0 LP", 0, 192, 0x100, false, 0, 0, 0, 0},
      {"0 HK 170", 0, 170, 0x40, true, 0, 0, 0, 2},   {"0 HP by kick", 0, 170, 0x400, true, 0, 0, 0, 0},
      {"1", 1, 192, 0x400, false, 0, 0, 0, 0},        {"2", 2, 0, 0, false, 0, 0, 0, 2},
      {"5", 5, 0, 0x10, true, 0, 0, 0, 2},            {"3 low, MAX", 3, 0, 0, false, 30, 30, 1, 2},
      {"3 high, MAX", 3, 0, 0, false, 31, 30, 1, 0},  {"3 low", 3, 0, 0, false, 30, 30, 0, 0},
      {"4 MAX", 4, 0, 0, false, 0, 0, 5, 2},          {"4", 4, 100, 0x400, false, 0, 0, 0, 0},
      {"7 HK", 7, 0, 0x40, true, 0, 0, 0, 2},         {"7 MP", 7, 0, 0x200, false, 0, 0, 0, 1},
      {"255 LK", 255, 0, 0x10, true, 0, 0, 0, 0},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* p = play_test::fresh_play();
    p->groove_kind = r.type;
    p->groove_gauge = r.gauge;
    p->vitality = r.vitality;
    p->vitality_threshold = r.threshold;
    p->max_timer = r.max_timer;
    p->strength = 9;
    CMD_REC* rec = &p->char_cmd[3];
    rec->result = r.buttons;
    if (r.kick) {
      combo_kick(p, rec);
    } else {
      combo_punch(p, rec);
    }
    EXPECT_EQ(p->strength, r.level);
  }
  // Specials: heavy before medium; every record emptied, the provoke window kept.
  PLW* p = play_test::fresh_play();
  for (CMD_REC& r : p->common_cmd) r.state = 1;
  for (CMD_REC& r : p->char_cmd) r.state = 1;
  p->start_cmd.report = 2;
  p->char_cmd[5].result = 0x60;
  pl_sp_kick(p, &p->char_cmd[5]);
  EXPECT_EQ(p->strength, 2);
  int32_t left = 0;
  for (CMD_REC& r : p->common_cmd) left += r.state;
  for (CMD_REC& r : p->char_cmd) left += r.state;
  EXPECT_EQ(left, 0);
  EXPECT_EQ(p->start_cmd.report, 2);
  p->char_cmd[0].result = 0x260;
  pl_sp_punch(p, &p->char_cmd[0]);
  EXPECT_EQ(p->strength, 1);
  p->char_cmd[0].result = 0x20;
  pl_sp_punch(p, &p->char_cmd[0]);
  EXPECT_EQ(p->strength, 0);
  // A character id past the clear table empties the common records only.
  p->wk.char_id = 50;
  p->common_cmd[4].state = 1;
  p->char_cmd[0].state = 1;
  pl_com_all_clr(p);
  EXPECT_EQ(p->common_cmd[4].state, 0);
  EXPECT_EQ(p->char_cmd[0].state, 1);
}

TEST(start_checks, motion_check_family_entry) {
  bind(entry_call::pl_special_set, rec_special_set);
  // On the ground: special 0 facing the opponent, strength from the record's punch.
  PLW* p = play_test::fresh_play();
  special_sets = 0;
  p->wk.facing = 0;
  p->char_cmd[0].report = 2;  // the 236+P record reporting
  p->char_cmd[0].result = 0x400;
  EXPECT_EQ(cms_nml_ate_ck(p), 1);
  EXPECT_EQ(special_sets, 1);
  EXPECT_EQ(p->special_no, 0);
  EXPECT_EQ(p->wk.facing, 1);
  EXPECT_EQ(p->attacking, 1);
  EXPECT_EQ(p->strength, 2);
  EXPECT_EQ(p->char_cmd[0].report, 0);  // records emptied
  // In the air: special 2, the facing kept.
  p = in_mode(3, 1);
  p->airborne = -1;
  p->wk.facing = 0;
  p->char_cmd[0].report = 2;
  p->char_cmd[0].result = 0x100;
  EXPECT_EQ(cms_nml_ate_ck(p), 1);
  EXPECT_EQ(p->special_no, 2);
  EXPECT_EQ(p->wk.facing, 0);
  EXPECT_EQ(p->strength, 0);
  // A shell alive, or a refused start: nothing started.
  p = play_test::fresh_play();
  special_sets = 0;
  p->char_cmd[0].report = 2;
  p->clear_470 = 1;
  EXPECT_EQ(cms_nml_ate_ck(p), 0);
  p = in_mode(7, 0);
  p->char_cmd[0].report = 2;
  EXPECT_EQ(cms_nml_ate_ck(p), 0);
  EXPECT_EQ(special_sets, 0);
  unbind(entry_call::pl_special_set);
}
