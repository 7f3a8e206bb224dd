// The soft reset: the SELECT + START combination (and the network keyboard's), the check's modes
// and blocks, and the reset's steps in order.
#include <stdint.h>
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/pause_fixture.h"

using pause_test::fresh_pause;

namespace {

// The text is compared as a whole, so a missing, additional or reordered call in the reset fails
// the test.
constexpr const char* reset_calls =
    "LoadReqKill GameTransReset SysTransReset Work_chain_init Work_init_all_all flSetRenderState CS_ConfigSet "
    "sdStreamStopN sdAllSoundOffN Vib_stop nwInit_WorkSoftReset Texture_Init Palette_Init";

// A newly pressed button is also put into the held word, as a real pad would report it, so callers
// need not repeat it.
void pads(uint16_t held1, uint16_t new1, uint16_t held2 = 0, uint16_t new2 = 0) {
  Psw[0].sw = held1 | new1;
  Psw[0].sw_new = new1;
  Psw[1].sw = held2 | new2;
  Psw[1].sw_new = new2;
}

// Counts resets by their first call, which appears once in each reset's list. Moving on by one
// character after a hit keeps strstr from finding the same place again.
int32_t resets() {
  int32_t n = 0;
  for (const char* c = scene_test::calls.text; (c = strstr(c, "LoadReqKill")) != nullptr; c++) n++;
  return n;
}

}  // namespace

TEST(soft_reset, reset_steps_in_order) {
  fresh_pause(1);
  SYSTEM_WORK* s = sys_work();
  uint8_t* b = SystemWork;
  // Filling with 7 tells cleared bytes from untouched ones. game_mode and reset_off are set after
  // the fill, because a leftover 7 in reset_off would block the reset.
  memset(b, 7, 92);
  s->game_mode = 1;
  s->reset_off = 0;
  memset(ScreenWork, 0xAB, sizeof ScreenWork);
  bg_type = 3;
  kbd[2] = 0x4C;
  net_cut_r_no = 9;
  pads(0x4000, 0x8000);
  EXPECT_EQ(CS_SoftResetCheck(1), 1);
  EXPECT_STREQ(scene_test::calls.text, reset_calls);
  EXPECT_EQ(pause_test::chain_list, 9u);
  EXPECT_EQ(SystemSleep, 30u);
  const uint32_t zeroed[] = {1, 2, 3, 4, 5, 6, 7, 38, 85, 88, 90};
  for (uint32_t o : zeroed) {
    CASE("zeroed byte", static_cast<int32_t>(o));
    EXPECT_EQ(b[o], 0);
  }
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[48], 64);
  EXPECT_EQ(b[39], 5);
  // Bytes 85 and 88 on either side are cleared, so this one shows that the reset writes single
  // bytes and does not wipe the whole range.
  EXPECT_EQ(b[86], 7);  // untouched
  for (uint32_t i = 0; i < sizeof ScreenWork / 4; i++) EXPECT_EQ(ScreenWork[i], 0u);
  EXPECT_EQ(bg_type, 0u);
  EXPECT_EQ(kbd[2], 0);
  EXPECT_EQ(net_cut_r_no, 0u);
  pause_test::release();
}

TEST(soft_reset, when_the_combination_counts) {
  struct row {
    const char* what;
    int32_t mode;
    uint16_t held1, new1, held2, new2;
    uint32_t ng_flag;
    uint8_t reset_off, game_mode, keyboard_on, key, modifiers;
    int32_t result, resets, request;
  };
  // START must be the new press while SELECT is held, not the other way round. Mode 1 resets, mode
  // 0 raises the request and mode 2 does neither, though all three return 1. The keyboard needs
  // game mode 5, its in-use flag, key 0x4C and both modifiers: 0x05 is left Control 0x01 plus left
  // Alt 0x04, and 0x50 is the right-hand pair.
  const row rows[] = {
      {"player 1", 1, 0x4000, 0x8000, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0},
      {"player 2", 1, 0, 0, 0x4000, 0x8000, 0, 0, 0, 0, 0, 0, 1, 1, 0},
      {"both in one frame reset once", 1, 0x4000, 0x8000, 0x4000, 0x8000, 0, 0, 0, 0, 0, 0, 1, 1, 0},
      {"START held, SELECT pressed", 1, 0x8000, 0x4000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"START alone", 1, 0, 0x8000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"attract cycle: only the request", 0, 0x4000, 0x8000, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1},
      {"another mode only reports", 2, 0x4000, 0x8000, 0x4000, 0x8000, 0, 0, 0, 0, 0, 0, 1, 0, 0},
      {"blocked by the network screens", 1, 0x4000, 0x8000, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
      {"blocked by Sys+66", 1, 0x4000, 0x8000, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
      {"keyboard: Control + Alt + Delete", 1, 0, 0, 0, 0, 0, 0, 5, 1, 0x4C, 0x05, 1, 1, 0},
      {"keyboard: right Control + right Alt", 1, 0, 0, 0, 0, 0, 0, 5, 1, 0x4C, 0x50, 1, 1, 0},
      {"keyboard: Alt missing", 1, 0, 0, 0, 0, 0, 0, 5, 1, 0x4C, 0x01, 0, 0, 0},
      {"keyboard: not in use", 1, 0, 0, 0, 0, 0, 0, 5, 0, 0x4C, 0x05, 0, 0, 0},
      {"keyboard: outside the network mode", 1, 0, 0, 0, 0, 0, 0, 3, 1, 0x4C, 0x05, 0, 0, 0},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh_pause();
    SYSTEM_WORK* s = sys_work();
    s->game_mode = r.game_mode;
    s->reset_off = r.reset_off;
    reset_NG_flag = r.ng_flag;
    dcon_tk_w[0] = r.keyboard_on;
    kbd[2] = r.key;
    kbd[3] = r.modifiers;
    pads(r.held1, r.new1, r.held2, r.new2);
    EXPECT_EQ(CS_SoftResetCheck(r.mode), r.result);
    // The return value doesn't tell whether a reset ran, so the calls are counted separately. Both
    // players pressing together must still give 1.
    EXPECT_EQ(resets(), r.resets);
    EXPECT_EQ(CS_ResetReq, static_cast<uint32_t>(r.request));
    EXPECT_EQ(reset_NG_flag, 0u);  // cleared every frame
  }
  // The network screens' block lasts one frame.
  fresh_pause();
  reset_NG_flag = 1;
  pads(0x4000, 0x8000);
  EXPECT_EQ(CS_SoftResetCheck(1), 0);
  // The pads are unchanged since the blocked call. The first check cleared the flag, so the same
  // press is accepted now.
  EXPECT_EQ(CS_SoftResetCheck(1), 1);
  dcon_tk_w[0] = 0;
  kbd[2] = kbd[3] = 0;
  pause_test::release();
}

TEST(soft_reset, from_the_open_pause) {
  CS_PAUSE* p = fresh_pause();
  pause_test::frame(0x8000);
  ASSERT_EQ(p->pause_state, 1);
  for (int32_t n = 0; n < 10; n++) pause_test::frame();
  // The pause check does not act on the combination; the reset check takes it.
  pause_test::frame(0x8000, 0, 0x4000);
  EXPECT_EQ(p->pause_state, 1);
  EXPECT_EQ(p->pause_req[0], 2);
  // 0xC000 is SELECT and START held together, with START alone as the new press. The pads are
  // written directly here so that the reset check sees the combination.
  Psw[0].sw = 0xC000;
  Psw[0].sw_new = 0x8000;
  EXPECT_EQ(CS_SoftResetCheck(1), 1);
  EXPECT_EQ(sys_work()->main_mode, 1);
  pause_test::release();
}

TEST(soft_reset, network_state_cleared) {
  kbd[2] = 0x4C;
  kbd[3] = 0x05;
  net_cut_r_no = 77;
  // Called directly, without a reset around it. It clears the key and the network cut state but
  // keeps the modifier byte, which the test then has to clear itself.
  nwInit_WorkSoftReset();
  EXPECT_EQ(kbd[2], 0);
  EXPECT_EQ(kbd[3], 0x05);
  EXPECT_EQ(net_cut_r_no, 0u);
  kbd[3] = 0;
}
