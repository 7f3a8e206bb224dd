// The card checks the card screens poll: the presence and room checks of both ports (in file flow,
// on the emulated card and on card doubles), the polling machines with and without the date, and
// the slot objects' checks.
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/saves/memory_card_fixture.h"

namespace {

using namespace mc_test;

// Answers of a two-port check until it answers something other than -1: the number of -1s first.
template <typename F>
int32_t answer(F check, int32_t& busy) {
  int32_t calls = 0;
  int32_t r = run(check, calls);
  busy = calls - 1;
  return r;
}

}  // namespace

TEST(card_presence, file_flow_emulated_card_and_doubles) {
  fresh_card("mc_presence");
  port_save_flow = 0;
  for (int32_t i = 0; i < 3; i++) EXPECT_EQ(Vms_check_unit(), 1);
  EXPECT_EQ(Ps2_card_work.command, 0);
  EXPECT_FALSE(is_dir("mc0"));  // the card emulation is not touched
  port_save_flow = 1;
  int32_t busy = 0;
  EXPECT_EQ(answer([] { return Vms_check_unit(); }, busy), 3);
  EXPECT_EQ(busy, 1);
  EXPECT_TRUE(is_dir("mc0") && is_dir("mc1"));
  struct row {
    const char* what;
    fake_card port0, port1;
    int32_t cards;
  } rows[] = {
      {"only port 1", no_card, good_card, 2},
      {"another kind in port 0", {1, 8000, 1, 0}, good_card, 2},
      {"new cards count", {2, 8000, 0, -2}, {2, 8000, 1, -1}, 3},
      {"failed for good", {2, 8000, 1, -3}, no_card, 0},
  };
  for (int32_t i = 0; i < static_cast<int32_t>(sizeof rows / sizeof rows[0]); i++) {
    CASE(rows[i].what, i);
    fake_cards(rows[i].port0, rows[i].port1);
    EXPECT_EQ(answer([] { return Vms_check_unit__matched(); }, busy), rows[i].cards);
    EXPECT_TRUE(busy >= 1);
  }
  CASE(nullptr, 0);
  // A new formatted card in the autosave's slot while autosaving is on is flagged.
  fake_cards(good_card, {2, 8000, 1, -1});
  CS_Option_Work[option_auto_save] = 1;
  sys_u8(sys_card_slot) = 1;
  sys_u8(sys_card_swapped) = 0;
  EXPECT_EQ(answer([] { return Vms_check_unit__matched(); }, busy), 3);
  EXPECT_EQ(sys_u8(sys_card_swapped), 1);
  release_card();
}

TEST(card_room, room_by_port_for_a_kind) {
  fresh_card("mc_room");
  int32_t busy = 0;
  EXPECT_EQ(answer([] { return Vms_check_block(0); }, busy), 0x33);
  EXPECT_EQ(busy, 1);
  struct row {
    const char* what;
    fake_card port0, port1;
    int32_t mask;
  } rows[] = {
      {"unformatted new card has room", {2, 0, 0, -2}, no_card, 0x11},
      {"unformatted card has room", {2, 0, 0, 0}, no_card, 0x11},
      {"one unit short", {2, 99, 1, 0}, {2, 100, 1, 0}, 0x32},
      {"new formatted card", no_card, {2, 100, 1, -1}, 0x22},
      {"another kind", {1, 8000, 1, 0}, {2, 8000, 1, -5}, 0},
  };
  for (int32_t i = 0; i < static_cast<int32_t>(sizeof rows / sizeof rows[0]); i++) {
    CASE(rows[i].what, i);
    fake_cards(rows[i].port0, rows[i].port1);
    EXPECT_EQ(answer([] { return Vms_check_block(0); }, busy), rows[i].mask);  // kind 0 needs 100
  }
  CASE(nullptr, 0);
  release_card();
}

TEST(card_polling, the_plain_machine_keeps_the_cards_current) {
  fresh_card("mc_poll");
  fake_cards({1, 8000, 1, 0}, good_card);  // answers at once: another kind of card in port 0
  mc_r_no = 0;
  mc_vm_f = 0;
  vms_routine[0] = 5;  // idled by the machine's start
  vm_port_ck();
  EXPECT_EQ(mc_r_no, 2);
  EXPECT_EQ(mc_vm_f, 0);
  vm_port_ck();
  EXPECT_EQ(mc_vm_f, 2);
  EXPECT_EQ(mc_r_no, 0);
  fake_cards(good_card, good_card);
  vm_port_ck();
  vm_port_ck();
  EXPECT_EQ(mc_vm_f, 3);
  // The wait: the check starts on the call that finds the count at 1.
  mc_r_no = 1;
  mc_ctr = 2;
  vm_port_ck();
  EXPECT_EQ(mc_r_no, 1);
  vm_port_ck();
  EXPECT_EQ(mc_r_no, 2);
  mc_r_no = 9;
  mc_vm_f = 0;
  vm_port_ck();
  EXPECT_EQ(mc_vm_f, 0);
  release_card();
}

TEST(card_polling, the_date_of_the_selected_card) {
  fresh_card("mc_poll_date");
  int32_t calls = 0;
  ASSERT_EQ(run([] { return Vms_save_data(0, 1); }, calls), 0);
  // Slot 1 selected, a system-data request: the date of its file is read.
  mc_w[1] = 1;
  mc_w[2] = 0x21;
  mc_r_no = 0;
  for (int32_t i = 0; i < 12 && mc_r_no != 1; i++) vm_port_ck2();
  EXPECT_EQ(mc_r_no, 1);
  EXPECT_EQ(mc_vm_f, 3);
  EXPECT_EQ(vm_date_flag, 1);
  uint16_t year;
  memcpy(&year, vm_date_w, 2);
  EXPECT_TRUE(year >= 2024);
  // The next check follows after one frame's wait; the selection moves while its date is read:
  // the date is dropped, not the other slot's shown.
  ASSERT_EQ(run([] { return Vms_save_data(0, 0); }, calls), 0);
  vm_port_ck2();
  EXPECT_EQ(mc_r_no, 2);
  vm_port_ck2();
  ASSERT_EQ(mc_r_no, 3);  // the date read is under way
  EXPECT_EQ(vm_date_flag, 1);
  mc_w[1] = 0;
  vm_port_ck2();
  EXPECT_EQ(vm_date_flag, -1);
  EXPECT_EQ(mc_r_no, 1);
  int32_t i = 0;
  // Replay requests read no date.
  mc_w[1] = 1;
  const uint8_t replay_modes[] = {0x10, 0x71};
  for (uint8_t mode : replay_modes) {
    CASE("mode", mode);
    mc_w[2] = mode;
    mc_r_no = 0;
    memset(vm_date_w, 0, sizeof vm_date_w);
    for (i = 0; i < 12 && mc_r_no != 1; i++) vm_port_ck2();
    EXPECT_EQ(mc_r_no, 1);
    EXPECT_EQ(vm_date_flag, -1);
    EXPECT_EQ(vm_date_w[0], 0);
  }
  CASE(nullptr, 0);
  // The network class reads the network file's date: there is none.
  mc_w[2] = 0x41;
  mc_r_no = 0;
  for (i = 0; i < 12 && mc_r_no != 1; i++) vm_port_ck2();
  EXPECT_EQ(vm_date_flag, -1);
  release_card();
}

TEST(card_slot_objects, colours_shown_flags_and_the_selected_slot) {
  fresh_card("mc_objects");
  for (uint32_t i = 0; i < 56; i++) op_argb_tbl[i] = static_cast<float>(i);
  mc_vm_f = 2;
  mc_w[1] = 1;
  struct row {
    uint8_t slot, cancel;
    int32_t answer;
    float alpha;  // 0: entry 0, 20: entry 5, -1: left alone
    uint8_t shown;
  } rows[] = {{1, 0, 1, 0, 1}, {0, 0, 0, 20, 0}, {1, 1, 1, 20, 1}, {255, 0, 0, -1, 0}};
  for (int32_t i = 0; i < static_cast<int32_t>(sizeof rows / sizeof rows[0]); i++) {
    CASE("row", i);
    WORK w;
    memset(&w, 0, sizeof w);
    w.alpha = -1;
    w.shown = 9;
    w.kind[1] = rows[i].slot;
    mc_ng_f = rows[i].cancel;
    EXPECT_EQ(vm_col_set(&w), rows[i].answer);
    EXPECT_EQ(w.alpha, rows[i].alpha);
    if (rows[i].alpha >= 0) EXPECT_EQ(w.rgb[2], rows[i].alpha + 3);
    vm_disp_ck(&w);
    EXPECT_EQ(w.shown, rows[i].shown);
  }
  CASE(nullptr, 0);
  mc_ng_f = 0;
  EXPECT_EQ(vm_ok_ck(), 1);
  mc_w[1] = 0;
  EXPECT_EQ(vm_ok_ck(), 0);
  // The drive check of the selected slot: a card there answers 0 and idles the card operation.
  sys_u8(sys_save_step) = 0;
  vms_routine[0] = 4;
  EXPECT_EQ(vm_left_check(), 0);
  EXPECT_EQ(sys_u8(sys_save_step), 1);
  EXPECT_EQ(vms_routine[0], 0);
  fake_cards(no_card, no_card);
  int32_t r = 0, calls = 0;
  do {
    r = vm_left_check();
  } while (r == 0 && ++calls < 10);
  EXPECT_EQ(r, 1);
  release_card();
}
