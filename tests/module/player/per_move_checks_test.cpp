// The named per-move checks: every name a check of its own in the guest symbol table; the special,
// super, level-3 and air shapes in their order of tests; the start-button and two-button triggers;
// the follow-ups acting on a running super; and the members that behave alike doing so.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/player/command_row.h"
#include "port/runtime/call_by_name.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/command_list_fixture.h"
#include "tests/module/player/per_move_check_names.h"
#include "tests/module/player/player_fixture.h"

namespace {

using port_test::bind;
using port_test::unbind;
using Check = int32_t (*)(PLW*);

// Turns a list entry into its spelling, so the strings come from the same list that names the
// checks and a new entry reaches the first test with no second edit.
#define NAME_OF(check) #check,
const char* const names[] = {PER_MOVE_CHECK_LIST(NAME_OF)};
#undef NAME_OF

// Byte offset of the first command record in the player record. Records are 8 bytes long, so
// char_cmd[n] sits at 704 + 8 * n: 712 is char_cmd[1] and 760 is char_cmd[7].
constexpr uint16_t first_record = 704;
// With 24 records the last one filled is at 704 + 8 * 23 = 888.
constexpr uint16_t record_count = 24;

// Every character record reports as after a completed command, with these buttons.
void complete_all(PLW* p, int16_t buttons) {
  // Filling every record lets a test call a check without knowing which record it reads. The price
  // is that it can't show a check reading the wrong one; the last test covers that with single
  // records.
  for (uint16_t i = 0; i < record_count; i++) list_test::complete(p, first_record + 8 * i, buttons);
}

// The tests rely on the marks this player carries: special_no 0x55, strength 0x66, attacking 0x77,
// facing 0 and rtn[1] 0. A field that still holds its mark was not written.
PLW* ready_player(uint8_t char_id = 0) { return list_test::marked_player(char_id); }

using list_test::calls;
using list_test::refuse;
using list_test::Recorders;

// Stands in a table's counter or strength column for the player's own mark, 0x77 or 0x66. Facing
// is compared as written, so its column needs the real value, 0 when nothing turned the player.
constexpr int16_t unchanged = -1;

}  // namespace

// Looks each name up at run time, as opposed to the later tests, which call the checks directly.
// Two names that share a slot fail here even if they behave alike.
TEST(per_move_checks, every_name_is_a_check_of_its_own) {
  // Zero means no slot, so the array starts at zero and a lookup that yields 0 stops the test
  // before the call.
  uint32_t slots[sizeof names / sizeof names[0]] = {};
  size_t n = 0;
  for (const char* name : names) {
    CASE(name, n);
    for (size_t i = 0; i < n; i++) EXPECT_TRUE(strcmp(names[i], name) != 0);
    const port_guest_symbol* s = port_guest_symbol_find(name);
    ASSERT_TRUE(s != nullptr);
    EXPECT_EQ(s->kind, port_guest_symbol_function);
    slots[n] = port_function_slot(name);
    ASSERT_TRUE(slots[n] != 0);
    // Compares with the slots already found only; every pair is still covered once the loop ends.
    for (size_t i = 0; i < n; i++) EXPECT_TRUE(slots[i] != slots[n]);
    // Called as a rule module calls it: with no command and no button, nothing starts.
    PLW* p = ready_player();
    // The call goes through the slot found by name, so a name tied to a routine that starts
    // something unasked shows up in the marks below.
    EXPECT_EQ(port_slot_call<int32_t(PLW*)>(slots[n], name, p), 0);
    EXPECT_EQ(p->special_no, 0x55);
    EXPECT_EQ(p->wk.rtn[1], 0);
    EXPECT_EQ(p->strength, 0x66);
    n++;
  }
  port_test::case_label = nullptr;
  // Pins the length of the list, since a name dropped from it would otherwise go unnoticed. Adding
  // or removing a check means changing this number.
  EXPECT_EQ(n, 156u);
}

// Each call of the check stands for one frame, so the number and order of the calls are part of
// what is tested.
TEST(per_move_checks, a_refused_start_is_taken_on_the_reports_second_frame) {
  // 623 with heavy punch completes while the start test refuses; on the next frame it passes.
  static int32_t refusals;
  // The first start test sees 1 and refuses, the second sees 0 and goes on to the real test. The
  // counter is static because a lambda converted to a plain function pointer can't capture a
  // local.
  refusals = 1;
  bind(row_call::pl_sp_ok_ck, +[](PLW* p) { return refusals-- > 0 ? 0 : pl_sp_ok_ck(p); });
  PLW* p = ready_player();
  list_test::complete(p, 704, 0x400);
  // A second completed record with another button. It shows that the strength of 2 below comes
  // from the 0x400 in record 704, and that a start clears records other than its own.
  list_test::complete(p, 712, 0x100);
  EXPECT_EQ(cmd_bevint_ck(p), 0);
  // A refused frame must leave the marks alone; a number or counter written before the start test
  // would show here.
  EXPECT_EQ(p->special_no, 0x55);
  EXPECT_EQ(p->attacking, 0x77);
  EXPECT_EQ(p->wk.facing, 0);
  EXPECT_EQ(cmd_bevint_ck(p), 1);
  unbind(row_call::pl_sp_ok_ck);
  // Mode 7 is what a started special leaves in rtn[1]; the supers leave 8.
  EXPECT_EQ(p->wk.rtn[1], 7);
  EXPECT_EQ(p->special_no, 0);
  EXPECT_EQ(p->attacking, 1);
  EXPECT_EQ(p->wk.facing, 1);
  EXPECT_EQ(p->strength, 2);
  EXPECT_EQ(p->char_cmd[1].report, 0);  // every record cleared

  // Past the two report frames the command has to be entered again.
  p = ready_player();
  list_test::complete(p, 704, 0x400);
  // This time the refusal holds for both report frames, so that the third call fails for want of a
  // report and not because of the start test.
  bind(row_call::pl_sp_ok_ck, +[](PLW*) { return 0; });
  EXPECT_EQ(cmd_bevint_ck(p), 0);
  EXPECT_EQ(cmd_bevint_ck(p), 0);
  unbind(row_call::pl_sp_ok_ck);
  // The real start test is back by now, so only the used-up report can keep the move from
  // starting.
  EXPECT_EQ(cmd_bevint_ck(p), 0);
  EXPECT_EQ(p->special_no, 0x55);
}

// Each row is one call on a new player, and the log of recorded calls shows how far the check got.
// A row that fails at some test must log the calls before it and none after, which is how the
// order is pinned.
TEST(per_move_checks, shapes_test_in_order_and_write_their_move) {
  struct Case {
    const char* label;
    Check check;
    int8_t airborne;
    uint8_t shell;
    uint16_t changed;  // facing-relative changed word
    // Name of the recorded call that is to answer no, such as "super" or "land16"; empty when none
    // refuses.
    const char* refuse;
    int32_t started;
    // Each logged name is followed by a blank, so an expected string ends in one too, and a call
    // too many or out of order breaks the match.
    const char* calls;
    // The counter is the attacking field. The number of the started move is not in the table, so a
    // wrong special_no after a start is not caught here.
    int16_t counter, facing, strength;  // unchanged: as before the call
  };
  // Pairs of rows place a test between two calls. With a shell alive cmd_sp_fanop_ck logs "super "
  // and stops, so the shell is tested after the gauge and before super_ok. Likewise
  // cmd_sp_snorbel_ck stops after "super3 " for 0x20 but goes on for 0x30, which adds the light
  // kick bit 0x10.
  const Case cases[] = {
      {"special", cmd_bevint_ck, 0, 0, 0, "", 1, "S special_set sp_punch ", 1, 1, unchanged},
      {"shell-throwing special, shell alive", cmd_dumet_ck, 0, 1, 0, "", 0, "", unchanged, 0, unchanged},
      {"counter kept", cmd_tebrolin_ck, 0, 0, 0, "", 1, "S special_set sp_punch ", 1, 1, unchanged},
      {"start-button special keeps strength and records", cmd_fgoro_ck, 0, 0, 0, "", 1, "S special_set ", 1, 1,
       unchanged},
      {"ground special in the air", cmd_black_ck, -1, 0, 0, "", 0, "", unchanged, 0, unchanged},
      {"both-halves special on the ground", cmd_sword_ck, 0, 0, 0, "", 1, "S special_set sp_punch ", 1, 1, unchanged},
      {"both-halves special in the air", cmd_sword_ck, -1, 0, 0, "", 1, "S2 special_set sp_punch ", 1, 0, unchanged},
      {"super", cmd_sp_fanop_ck, 0, 0, 0, "", 1, "super super_ok super_set combo_punch ", 1, 1, unchanged},
      {"super, shell alive: no start test", cmd_sp_fanop_ck, 0, 1, 0, "", 0, "super ", unchanged, 0, unchanged},
      {"super, gauge short: no start test", cmd_sp_mufar_ck, 0, 0, 0, "super", 0, "super ", unchanged, 0, unchanged},
      {"counter cleared", cmd_sp_dolvex_ck, 0, 0, 0, "", 1, "super super_ok super_set combo_punch ", 0, 1, unchanged},
      {"level 3", cmd_sp_bevint_ck, 0, 0, 0, "", 1, "super3 super_ok super_set all_clr ", 1, 1, 2},
      {"level 3 keeping the records", cmd_pelun_ck, 0, 0, 0, "", 1, "super3 super_ok super_set ", 1, 1, 2},
      {"level 3 keeping the records, 0x2b", cmd_sp_mufar_ck_00253ED0, 0, 0, 0, "", 1, "super3 super_ok super_set ", 1,
       1, 2},
      {"button-sequence level 3", cmd_dolvimar_ck, 0, 0, 0, "", 1, "super3 btn super_set all_clr ", 1, 1, 2},
      {"start-button super is light", cmd_molfira_ck, 0, 0, 0, "", 1, "super super_ok super_set ", 1, 1, 0},
      {"light kick tested after the gauge", cmd_sp_snorbel_ck, 0, 0, 0x20, "", 0, "super3 ", unchanged, 0,
       unchanged},
      {"light kick changed", cmd_sp_snorbel_ck, 0, 0, 0x30, "", 1, "super3 super_ok super_set all_clr ", 1, 1, 2},
      {"air super on the ground", cmd_tolvamirex_ck, 0, 0, 0, "", 0, "", unchanged, 0, unchanged},
      {"air super too near the ground", cmd_tolvamirex_ck, -1, 0, 0, "land16", 0, "land16 ", unchanged, 0,
       unchanged},
      {"air super high enough keeps its facing", cmd_tolvamirex_ck, -1, 0, 0, "", 1,
       "land16 super super_ok2 super_set combo_punch ", 1, 0, unchanged},
      {"air super with the larger margin", cmd_gulpi_ck, -1, 0, 0, "land24", 0, "land24 ", unchanged, 0, unchanged},
      {"air super, shell between its halves", cmd_sp_volep_ck, -1, 1, 0, "", 0, "super ", unchanged, 0, unchanged},
      {"air super", cmd_sp_arrow_ck, -1, 0, 0, "", 1, "super super_ok2 super_set combo_kick ", 1, 0, unchanged},
      {"air level 3", cmd_sp_ranbu_ck_00256FB0, -1, 0, 0, "", 1, "super3 super_ok2 super_set all_clr ", 1, 0, 2},
  };
  for (const Case& c : cases) {
    CASE(c.label, &c - cases);
    // Made anew for each row because the log has to start empty. Tests that share one Recorders
    // over several cases empty the log themselves with calls[0] = 0.
    Recorders rec;
    refuse = c.refuse;
    PLW* p = ready_player();
    // Heavy punch 0x400 and heavy kick 0x40 together, so that punch rows and kick rows can share
    // one setup.
    complete_all(p, 0x440);
    p->airborne = c.airborne;
    p->clear_470 = c.shell;
    // Set last, on top of the completed records: this word is the current frame's change, separate
    // from the buttons stored with a command.
    p->lever_face[lever_changed] = c.changed;
    EXPECT_EQ(c.check(p), c.started);
    EXPECT_STREQ(calls, c.calls);
    if (c.started == 0) EXPECT_EQ(p->special_no, 0x55);
    EXPECT_EQ(p->attacking, c.counter == unchanged ? 0x77 : c.counter);
    EXPECT_EQ(p->wk.facing, c.facing);
    EXPECT_EQ(p->strength, c.strength == unchanged ? 0x66 : c.strength);
  }
}

TEST(per_move_checks, further_writes_of_a_started_move) {
  Recorders rec;
  // The kicks that completed the charge super, for the move code of 0x07.
  PLW* p = ready_player();
  complete_all(p, 0x40);
  // 0x0468 is heavy punch 0x400, heavy kick 0x40, medium kick 0x20 and lever bit 0x8. Only the two
  // kicks may be kept, 0x40 + 0x20 = 0x60.
  p->lever_face[lever_changed] = 0x0468;
  EXPECT_EQ(cmd_grdshape_ck(p), 1);
  int16_t kicks;
  // char_work begins at offset 960 of the player record, so offset 970 is its byte 10. The value
  // is two bytes wide inside a byte array, hence the copy.
  memcpy(&kicks, &p->char_work[970 - 960], sizeof kicks);
  EXPECT_EQ(kicks, 0x60);

  // The air level 3's version by the opponent-relative kick: heavy 2, medium 1, else 0.
  const uint16_t changed[] = {0x60, 0x20, 0x10};
  const uint8_t version[] = {2, 1, 0};
  for (int i = 0; i < 3; i++) {
    CASE("air level 3 version", i);
    p = ready_player();
    complete_all(p, 0x40);
    p->airborne = -1;
    // A mark other than 0, 1 and 2, so that version 0 is seen to be written and not just left
    // over.
    p->wk.kind[2] = 0x55;
    p->lever_opponent[lever_changed] = changed[i];
    EXPECT_EQ(cmd_sp_ranbu_ck_00256FB0(p), 1);
    EXPECT_EQ(p->wk.kind[2], version[i]);
  }
  port_test::case_label = nullptr;

  // The follow-up count of 0x19 and 0x2e starts from 0.
  const Check gortun[] = {cmd_gortun_ck, cmd_gortun_ck_0025DD10};
  for (Check check : gortun) {
    p = ready_player();
    complete_all(p, 0x400);
    // A leftover count from an earlier use; a start that forgot to reset it would leave the 9.
    p->char_work[966 - 960] = 9;
    EXPECT_EQ(check(p), 1);
    EXPECT_EQ(p->char_work[966 - 960], 0);
  }

  // 0x27's super tests the signed parameter of its registered object between gauge and start.
  static uint8_t object[64];
  // A value below 2 lets the super start. The -1 is stored as 0xFF, so a check reading the byte as
  // unsigned would see 255 and refuse it.
  const int8_t parameter[] = {1, -1, 2, 127};
  const int32_t started[] = {1, 1, 0, 0};
  for (int i = 0; i < 4; i++) {
    CASE("registered object parameter", i);
    calls[0] = 0;
    p = ready_player();
    complete_all(p, 0x40);
    object[34] = static_cast<uint8_t>(parameter[i]);
    p->registered_work = port_addr(object);
    EXPECT_EQ(cmd_sp_bramo_ck(p), started[i]);
    // A refused start still logs "super " but not super_ok, which places the parameter test
    // between the two.
    EXPECT_STREQ(calls, started[i] ? "super super_ok super_set combo_kick " : "super ");
  }
}

TEST(per_move_checks, start_button_and_two_button_triggers) {
  // Start with light kick held: the provoke starts without strength or clearing.
  PLW* p = ready_player();
  // The records are completed only so that the report of 3 checked below can show that a provoke
  // leaves them standing.
  complete_all(p, 0x400);
  p->lever_opponent[lever_pressed] = 0x8000;
  // 0x8000 is start and 0x10 light kick. Start has to be newly pressed, while the kick need only
  // be held.
  p->lever_opponent[lever_current] = 0x8010;
  EXPECT_EQ(cmd_provoke_ck(p), 1);
  EXPECT_EQ(p->wk.rtn[1], 7);
  EXPECT_EQ(p->special_no, 6);
  EXPECT_EQ(p->attacking, 0);
  EXPECT_EQ(p->wk.facing, 1);
  EXPECT_EQ(p->strength, 0x66);
  EXPECT_EQ(p->char_cmd[3].report, 3);
  // Start alone fires nothing.
  p = ready_player();
  p->lever_opponent[lever_pressed] = 0x8000;
  p->lever_opponent[lever_current] = 0x8000;
  EXPECT_EQ(cmd_provoke_ck(p), 0);

  // Pressed during parry: the window waits and the provoke starts on the first frame after.
  p = ready_player();
  // Mode 0x0D is the parry. The press is taken into start_cmd, but the check answers 0 for as long
  // as this mode lasts.
  p->wk.rtn[1] = 0x0D;
  p->lever_opponent[lever_pressed] = 0x8000;
  p->lever_opponent[lever_current] = 0x8010;
  EXPECT_EQ(cmd_provoke_ck_001C66A0(p), 0);
  EXPECT_EQ(p->start_cmd.report, 2);
  p->wk.rtn[1] = 0;
  // Both words are emptied, so the start on the next call can come only from the press remembered
  // in start_cmd.
  p->lever_opponent[lever_pressed] = 0;
  p->lever_opponent[lever_current] = 0;
  EXPECT_EQ(cmd_provoke_ck_001C66A0(p), 1);
  EXPECT_EQ(p->special_no, 7);
  EXPECT_EQ(cmd_provoke_ck_001C66A0(p), 0);  // a seen press fires once

  // A provoke refused by the start test: 0x18's answers 1 all the same, and nothing starts.
  const Check provokes[] = {cmd_provoke_ck, cmd_provoke_ck_002160C0};
  bind(row_call::pl_sp_ok_ck, +[](PLW*) { return 0; });
  for (int i = 0; i < 2; i++) {
    CASE("refused provoke", i);
    p = ready_player();
    p->lever_opponent[lever_pressed] = 0x8000;
    p->lever_opponent[lever_current] = 0x8010;
    // The index doubles as the expected answer: 0 from the first check, 1 from the second. A
    // caller therefore can't read 1 from the second as proof that a provoke started.
    EXPECT_EQ(provokes[i](p), i);
    EXPECT_EQ(p->wk.rtn[1], 0);
    EXPECT_EQ(p->special_no, 0x55);
    EXPECT_EQ(p->attacking, 0x77);
  }
  unbind(row_call::pl_sp_ok_ck);
  port_test::case_label = nullptr;

  // Two buttons changed together, pressed or released.
  struct Case {
    const char* label;
    Check check;
    uint16_t changed, lever;
    int32_t started;
    int16_t number;
    uint8_t counter, strength;
  };
  // Punches are 0x100, 0x200 and 0x400, kicks 0x10, 0x20 and 0x40, from light to heavy. So 0x500
  // is light and heavy punch and 0x50 light and heavy kick. For cmd_spr_fb_ck the lever bit 0x8
  // turns number 8 into 9.
  const Case cases[] = {
      {"two punches released", cmd_delta_atck_ck, 0x300, 0, 1, 5, 1, 0x66},
      {"light and heavy punch", cmd_delta_atck_ck, 0x500, 0, 1, 5, 1, 0x66},
      {"one punch", cmd_delta_atck_ck, 0x400, 0, 0, 0x55, 0x77, 0x66},
      {"two kicks", cmd_spr_fb_ck, 0x60, 0, 1, 8, 0, 0},
      {"two kicks, lever back", cmd_spr_fb_ck, 0x60, 0x8, 1, 9, 0, 0},
      {"two kicks, 0x2a", cmd_sake_ck, 0x50, 0, 1, 4, 1, 0x66},
      {"two punches do not fire the kick pair", cmd_sake_ck, 0x300, 0, 0, 0x55, 0x77, 0x66},
  };
  for (const Case& c : cases) {
    CASE(c.label, &c - cases);
    p = ready_player();
    p->lever_face[lever_changed] = c.changed;
    p->input_copy = static_cast<int16_t>(c.lever);
    EXPECT_EQ(c.check(p), c.started);
    EXPECT_EQ(p->special_no, c.number);
    EXPECT_EQ(p->attacking, c.counter);
    EXPECT_EQ(p->strength, c.strength);
  }
  port_test::case_label = nullptr;

  // The warps need the motion and the pair in one frame; the pair's window steps only then.
  const Check warps[] = {cmd_warp_CL_ck, cmd_warp_LL_ck};
  // Medium and heavy punch for the first warp, light and medium kick for the second.
  const uint16_t pairs[] = {0x600, 0x30};
  const uint8_t windows[] = {5, 6};  // common records of the punch and kick pairs
  for (int i = 0; i < 2; i++) {
    CASE("warp", i);
    p = ready_player();
    p->lever_face[lever_changed] = pairs[i];
    EXPECT_EQ(warps[i](p), 0);  // no motion reported
    // A pair pressed without the motion must not be remembered, or it could join a motion that
    // completes later.
    EXPECT_EQ(p->common_cmd[windows[i]].report, 0);
    complete_all(p, static_cast<int16_t>(0x440));
    p->lever_face[lever_changed] = 0;
    // This call also uses up one frame of the motion's report. The next call still succeeds
    // without completing the motion again, so the report outlasts one frame.
    EXPECT_EQ(warps[i](p), 0);  // motion without the pair
    p->lever_face[lever_changed] = pairs[i];
    // Set to a nonzero value so that the clearing by the warp can be seen.
    p->attack_kind = 1;
    p->wk.kind[2] = 0;
    EXPECT_EQ(warps[i](p), 1);
    // The motion was completed with heavy buttons, which would give 2 if the strength were taken
    // from them.
    EXPECT_EQ(p->strength, 0);  // whatever button completed the motion
    EXPECT_EQ(p->attacking, 0);
    EXPECT_EQ(p->attack_kind, 0);
    EXPECT_EQ(p->wk.kind[2], p->opponent_side);
    EXPECT_EQ(p->wk.facing, p->opponent_side);
  }
}

TEST(per_move_checks, follow_ups_act_on_the_running_super) {
  Recorders rec;
  // The table is shared by the whole program, so its 16 entries are saved here and put back once
  // the sequence cases are done.
  uint16_t kept[16];
  memcpy(kept, snorbel_sw_tbl, sizeof kept);
  // Clearing the table first leaves entries 2 to 15 at zero, and a zero entry marks the end of the
  // sequence, where the finish is accepted.
  memset(snorbel_sw_tbl, 0, sizeof kept);
  snorbel_sw_tbl[0] = 0x100;
  snorbel_sw_tbl[1] = 0x20;
  // Puts the player in mode 8, a running super, with the super's number in special_no and its step
  // in rtn[2]. The follow-ups read these to decide whether they apply.
  auto in_super = [](uint16_t number, uint8_t step) {
    PLW* p = ready_player(0x29);
    complete_all(p, 0x400);
    p->wk.rtn[0] = 0;
    p->wk.rtn[1] = 8;
    p->wk.rtn[2] = step;
    p->special_no = number;
    return p;
  };

  // The button sequence: each entry pressed alone marks a hit for the move code.
  struct Case {
    const char* label;
    uint16_t number;
    uint8_t frame_byte, index;
    uint16_t pressed, changed;
    int32_t answer;
    uint8_t hit;
    uint16_t number_after;
  };
  // Entry 0 is 0x100, so 0x110 fails for its extra kick. Index 200 comes with heavy punch changed,
  // which would be the finish if a read past the table counted as a zero entry; the answer must be
  // 0.
  const Case cases[] = {
      {"entry pressed alone", 8, 1, 0, 0x100, 0, 1, 1, 8},
      {"entry with an extra button", 8, 1, 0, 0x110, 0, 0, 0, 8},
      {"other entry", 8, 1, 1, 0x20, 0, 1, 1, 8},
      {"not the sequence's super", 7, 1, 0, 0x100, 0, 0, 0, 7},
      {"frame byte 0", 8, 0, 0, 0x100, 0, 0, 0, 8},
      {"zero entry: the finish", 8, 1, 2, 0x400, 0x400, 1, 0, 9},
      {"zero entry without heavy punch changed", 8, 1, 2, 0x200, 0x200, 0, 0, 8},
      {"index past the table", 8, 1, 16, 0, 0, 0, 0, 8},
      {"index far past the table", 8, 1, 200, 0x100, 0x400, 0, 0, 8},
  };
  for (const Case& c : cases) {
    CASE(c.label, &c - cases);
    calls[0] = 0;
    PLW* p = in_super(c.number, 4);
    p->wk.frame_b2 = c.frame_byte;
    // Offset 963 holds the position in the sequence, and offset 964 receives the hit mark.
    p->char_work[963 - 960] = c.index;
    p->lever_face[lever_pressed] = c.pressed;
    p->lever_face[lever_changed] = c.changed;
    EXPECT_EQ(cmd_sp_snorbel_ck2(p), c.answer);
    EXPECT_EQ(p->char_work[964 - 960], c.hit);
    EXPECT_EQ(p->special_no, c.number_after);
    // Only the finish moves the number from 8 to 9, so the number tells which set of checks
    // applies.
    if (c.number_after == 9) {
      // No gauge and no start test; level 2; the records stay.
      EXPECT_STREQ(calls, "super_set ");
      EXPECT_EQ(p->strength, 2);
      EXPECT_EQ(p->attacking, 1);
      EXPECT_EQ(p->wk.facing, 1);
      EXPECT_EQ(p->char_cmd[0].report, 3);
    } else {
      EXPECT_STREQ(calls, "");
    }
  }
  port_test::case_label = nullptr;
  // The two rows with index 16 and 200 each report once. A row added with an index of 16 or more
  // raises this count.
  EXPECT_EQ(player_test::hole_calls("snorbel_sw_tbl: sequence index past the table"), 2u);
  memcpy(snorbel_sw_tbl, kept, sizeof kept);

  // The follow-up shot: only at step 3 of super 6 with +508 = 1; the record does not step before.
  struct Shot {
    const char* label;
    uint16_t number;
    uint8_t step;
    int16_t timer;
    int32_t answer;
  };
  // The first row meets every condition and each of the others breaks just one, so a refusal
  // points to that condition.
  const Shot shots[] = {
      {"step 3", 6, 3, 1, 1}, {"step 2", 6, 2, 1, 0}, {"+508 not 1", 6, 3, 0, 0}, {"other super", 5, 3, 1, 0}};
  for (const Shot& c : shots) {
    CASE(c.label, &c - shots);
    calls[0] = 0;
    PLW* p = in_super(c.number, c.step);
    p->step_timer = c.timer;
    p->lever_face[lever_changed] = 0x200;
    // A mark, so that a refused shot can be seen to leave the field alone.
    p->wk.timer1 = 0x55;
    EXPECT_EQ(cmd_sp_shoot_ck(p), c.answer);
    if (c.answer == 1) {
      EXPECT_STREQ(calls, "super_set ");
      EXPECT_EQ(p->special_no, 7);
      EXPECT_EQ(p->wk.timer1, 1);  // medium punch
      // The button's strength goes to timer1 for this move, and the strength field keeps its mark.
      EXPECT_EQ(p->strength, 0x66);
    } else {
      EXPECT_EQ(p->char_cmd[7].report, 3);  // +760 not stepped
      EXPECT_EQ(p->wk.timer1, 0x55);
    }
  }
  port_test::case_label = nullptr;

  // The finisher: heavy kick alone at step 5 of super 7 jumps the super to step 10.
  struct Fenri {
    const char* label;
    uint16_t changed;
    int16_t timer0;
    bool reported;
    int32_t answer;
    uint8_t step;
  };
  // 0x4F is 0x40 plus four lever bits, which are masked off before the comparison. 0x440 still
  // holds a punch after the masking and fails.
  const Fenri fenri[] = {
      {"heavy kick alone", 0x40, 2, true, 1, 10},
      {"heavy kick and a punch", 0x440, 2, true, 0, 5},
      {"lever bits do not count", 0x4F, 2, true, 1, 10},
      {"+28 not 2", 0x40, 1, true, 0, 5},
      {"no motion", 0x40, 2, false, 0, 5},
  };
  for (const Fenri& c : fenri) {
    CASE(c.label, &c - fenri);
    calls[0] = 0;
    PLW* p = in_super(7, 5);
    // Undoes the completed records from in_super, leaving the button right but no motion to go
    // with it.
    if (!c.reported) memset(p->char_cmd, 0, sizeof p->char_cmd);
    p->step_339 = 1;
    p->wk.timer0 = c.timer0;
    p->wk.timer1 = 9;
    p->lever_face[lever_changed] = c.changed;
    EXPECT_EQ(cmd_sp_fenri(p), c.answer);
    EXPECT_EQ(p->wk.rtn[2], c.step);
    // Nothing is logged because the finisher starts no new super: it moves the step of the running
    // one from 5 to 10 and leaves its number at 7.
    EXPECT_STREQ(calls, "");
    EXPECT_EQ(p->special_no, 7);
  }
}

TEST(per_move_checks, empty_checks_touch_nothing) {
  const Check empty[] = {cmd_shell_ck, cmd_kemlas_ck};
  static PLW before;
  for (Check check : empty) {
    PLW* p = ready_player();
    // 0x770 is all three punches and all three kicks, so with start and the lever words below
    // there is plenty of input to react to.
    complete_all(p, 0x770);
    p->lever_opponent[lever_pressed] = 0x8000;
    p->lever_opponent[lever_current] = 0x8010;
    p->lever_face[lever_changed] = 0x770;
    // Taken after the setup, which itself writes the record; the comparison then covers just what
    // the check does.
    memcpy(&before, p, sizeof before);
    EXPECT_EQ(check(p), 0);
    EXPECT_EQ(memcmp(&before, p, sizeof before), 0);
  }
}

TEST(per_move_checks, members_that_behave_alike_do_so) {
  // One scripted input through the real start tests: each name of a group starts and leaves the
  // player record as the first name does.
  struct Group {
    // Groups shorter than four leave the rest null, and the loop stops at the first null. A group
    // of five needs a larger array and a larger loop limit.
    Check names[4];
    int8_t airborne;
  };
  const Group groups[] = {
      {{cmd_bevint_ck, cmd_bevint_ck_001C62E0, cmd_gabreth_ck_0022E9C0, cmd_bevint_ck_00254000}, 0},
      {{cmd_csp_ck, cmd_yorpi_ck}, 0},
      {{cmd_pulvemar_ck_001FFD10, cmd_pulvemar_ck_0022E930}, 0},
      {{cmd_dumet_ck, cmd_libdam_ck}, 0},
      {{cmd_gortun_ck, cmd_gortun_ck_0025DD10}, 0},
      {{cmd_provoke, cmd_proboke_ck}, 0},
      {{cmd_sp_fanop_ck, cmd_sp_fanop_ck_00233BF0}, 0},
      {{cmd_sp_fanop_ck_001EECB0, cmd_sp_fanop_ck_00259D30}, 0},
      {{cmd_dolvimar_ck, cmd_dolvimar_ck_00259BE0}, 0},
      {{cmd_sp_volep_ck, cmd_sp_volep_ck_00259C80}, -1},
      {{cmd_nidko_ck_001EED60, cmd_nidko_ck_0022E890}, 0},
      {{cmd_dafnel_ck, cmd_sp_rage_ck}, 0},
      {{cmd_cudrane_ck, cmd_cudrane_ck_0022E7F0, cmd_sp_kindrel_ck}, 0},
      {{cmd_tanvulet_ck, cmd_tanvulet_ck_0025DE60}, 0},
      {{cmd_sp_ranbu_ck_0023C320, cmd_sp_vosk_ck}, 0},
      {{cmd_sp_kick_ck, cmd_sp_shine_ck}, 0},
  };
  static PLW first;
  for (const Group& group : groups) {
    CASE("group", &group - groups);
    for (size_t i = 0; i < 4 && group.names[i] != nullptr; i++) {
      const Check check = group.names[i];
      PLW* p = ready_player();
      // A heavy punch and a medium kick give different strengths, 2 and 1, so members reading
      // different button groups would tend to leave different records.
      complete_all(p, 0x420);
      p->airborne = group.airborne;
      // Start with light kick is given to all groups, since the provoke group needs it and one
      // common input keeps the loop simple.
      p->lever_opponent[lever_pressed] = 0x8000;
      p->lever_opponent[lever_current] = 0x8010;
      // Without this, two checks that both did nothing would match and pass.
      EXPECT_EQ(check(p), 1);
      if (i == 0) {
        memcpy(&first, p, sizeof first);
      } else {
        // Compares the whole record byte by byte, so any field written by one member and not by
        // another counts as a difference.
        EXPECT_EQ(memcmp(&first, p, sizeof first), 0);
      }
    }
  }
}

TEST(per_move_checks, rows_run_their_recognizer_on_their_own_record) {
  // A sample of recognizer kinds through the real start tests: the row starts from its own
  // record only, with the strength its routine takes from that record's buttons.
  struct Case {
    const char* label;
    Check check;
    // Offset of the record the check should read, 704 + 8 * n; 728 is therefore record 3.
    uint16_t record;
    int16_t buttons;
    uint8_t mode, strength;
  };
  // Strength follows the button stored in the record: 0x200 gives 1, 0x40 gives 2, 0x100 gives 0.
  // The start-button motion takes none and keeps the mark 0x66.
  const Case cases[] = {
      {"motion, punch", cmd_golf_ck, 728, 0x200, 7, 1},
      {"motion, kick", cmd_stinger_ck, 736, 0x40, 7, 2},
      {"charge", cmd_muzelan_ck, 720, 0x100, 7, 0},
      {"full circle", cmd_dr_bomb_ck, 752, 0x20, 7, 1},
      {"start-button motion", cmd_bgoro_ck, 776, 0, 7, 0x66},
      {"charge super", cmd_nupra_ck, 768, 0x400, 8, 2},
      {"full-circle super", cmd_death_dp_ck, 784, 0x40, 8, 2},
      {"button-sequence super", cmd_dolvimar_ck_0025DBE0, 800, 0x40, 8, 2},
  };
  for (const Case& c : cases) {
    CASE(c.label, &c - cases);
    PLW* p = ready_player();
    // Completes the records on either side first, for 728 those at 720 and 736. A check that is
    // one record off would start on the call below.
    list_test::complete(p, c.record - 8, c.buttons);
    list_test::complete(p, c.record + 8, c.buttons);
    EXPECT_EQ(c.check(p), 0);
    EXPECT_EQ(p->special_no, 0x55);
    // The same player is used again, so the start must come from this one record being completed.
    list_test::complete(p, c.record, c.buttons);
    EXPECT_EQ(c.check(p), 1);
    EXPECT_EQ(p->wk.rtn[1], c.mode);
    EXPECT_EQ(p->strength, c.strength);
  }
}
