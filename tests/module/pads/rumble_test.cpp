// Rumble patterns on the way to the host's rumble import, and the button-command recognizer
// drivers with their handler tables.
#include "data_symbols.h"
#include "game/flow/sys.h"
#include "port/pads/game_pad.h"
#include "port/runtime/guest_image.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/pads/pad_fixture.h"

using flow_test::hole_calls;
using namespace pad_test;

namespace {

struct rumble_call {
  uint32_t frame, port, small, large;
};

rumble_call calls[32];
int call_count;
uint32_t frame_now;

void record_rumble(uint32_t port, uint32_t small, uint32_t large) {
  if (call_count < 32) calls[call_count++] = {frame_now, port, small, large};
}

// Both pads plugged in with motors, live input on, a menu scene, synthetic patterns.
struct rumble_host : scripted_host {
  rumble_host() {
    port_pad_use_host_rumble(record_rumble);
    call_count = 0;
    frame_now = 0;
    port_pad_live_on = 1;
    Sys = port_addr(SystemWork);
    sys_work()->main_mode = 3;
    CS_Pause_Work[0] = 0;
    for (int p = 0; p < 2; p++) {
      CS_PadInfo[p].connected = 1;
      flpad_root[p].motors_ready = 1;
      player_work[p].cpu = 0;
    }
    VIB_PATTERN* t = reinterpret_cast<VIB_PATTERN*>(vib_req_tbl__138);
    for (uint32_t n = 0; n < vib_pattern_count; n++) t[n] = {static_cast<int32_t>(n), 0x101, 0x200 + 20 * static_cast<int32_t>(n)};
    Vib_init();
  }
  ~rumble_host() { port_pad_use_host_rumble(nullptr); }
  static void frames(int n) {
    for (int i = 0; i < n; i++, frame_now++) Vib_execute();
  }
};

void request(int player, int32_t pattern) { Vib_work[player] = {-1, pattern}; }

}  // namespace

TEST(rumble, pattern_runs_its_frames) {
  rumble_host host;
  EXPECT_EQ(act_align[1], 1);
  EXPECT_EQ(act_align[2], 255);
  request(0, 4);
  host.frames(6);
  ASSERT_EQ(call_count, 2);
  EXPECT_EQ(calls[0].frame, 0u);
  EXPECT_EQ(calls[0].port, 0u);
  EXPECT_EQ(calls[0].small, 1u);
  EXPECT_EQ(calls[0].large, 80u);  // low byte of 0x250
  EXPECT_EQ(calls[1].frame, 3u);   // n - 1 frames after the start
  EXPECT_EQ(calls[1].small, 0u);
  EXPECT_EQ(calls[1].large, 0u);
  EXPECT_EQ(Vib_work[0].timer, 0);
  // One frame: on and off in the same frame, on player 2's port.
  call_count = 0;
  request(1, 1);
  host.frames(1);
  ASSERT_EQ(call_count, 2);
  EXPECT_EQ(calls[0].port, 1u);
  EXPECT_EQ(calls[1].frame, calls[0].frame);
  EXPECT_EQ(calls[1].large, 0u);
}

TEST(rumble, scene_rules_and_unplugged_pads) {
  rumble_host host;
  sys_work()->main_mode = 2;
  player_work[1].cpu = 1;
  request(0, 3);
  request(1, 3);
  host.frames(1);
  EXPECT_EQ(Vib_work[1].timer, 0);  // the computer's request is dropped
  EXPECT_EQ(Vib_work[1].pattern, 0);
  EXPECT_EQ(Vib_work[0].timer, 2);
  EXPECT_EQ(call_count, 1);
  // Paused, the computer's pad rumbles too; another scene drops every request.
  CS_Pause_Work[0] = 1;
  request(1, 2);
  host.frames(1);
  EXPECT_EQ(Vib_work[1].timer, 1);
  CS_Pause_Work[0] = 0;
  sys_work()->main_mode = 1;
  request(0, 5);
  host.frames(1);
  EXPECT_EQ(Vib_work[0].timer, 0);
  // Unplugged: the timer runs, no call.
  sys_work()->main_mode = 3;
  CS_PadInfo[0].connected = 0;
  call_count = 0;
  request(0, 5);
  host.frames(3);
  EXPECT_EQ(Vib_work[0].timer, 2);
  EXPECT_EQ(call_count, 0);
  EXPECT_EQ(vib_connect_ck(0), 0);
  EXPECT_EQ(vib_connect_ck(1), 1);
  EXPECT_EQ(vib_connect_ck(9), 0);
  Vib_stop();  // pad 1 can rumble: one motors-off call; pad 0 only cleared
  EXPECT_EQ(call_count, 1);
  EXPECT_EQ(calls[0].port, 1u);
  EXPECT_EQ(Vib_work[0].timer, 0);
  EXPECT_EQ(Vib_work[0].pattern, 0);
}

TEST(rumble, pattern_past_the_table_is_dropped) {
  rumble_host host;
  uint32_t holes = hole_calls("vib_req_tbl__138");
  request(0, 10);
  request(1, -1);
  host.frames(1);
  EXPECT_EQ(hole_calls("vib_req_tbl__138"), holes + 2);
  EXPECT_EQ(Vib_work[0].timer, 0);
  EXPECT_EQ(Vib_work[1].pattern, 0);
  EXPECT_EQ(call_count, 0);
}

TEST(rumble, set_act_direct_forwards_two_bytes_while_live) {
  rumble_host host;
  uint8_t data[6] = {1, 0xC8, 7, 7, 7, 7};
  EXPECT_EQ(scePadSetActDirect(2, 5, data), 1);
  EXPECT_EQ(scePadSetActDirect(3, 0, data), 1);
  ASSERT_EQ(call_count, 2);
  EXPECT_EQ(calls[0].port, 0u);
  EXPECT_EQ(calls[0].small, 1u);
  EXPECT_EQ(calls[0].large, 200u);
  EXPECT_EQ(calls[1].port, 1u);
  port_pad_live_on = 0;
  EXPECT_EQ(scePadSetActDirect(0, 0, data), 1);
  request(0, 3);
  host.frames(4);
  EXPECT_EQ(call_count, 2);
}

namespace {

int32_t handler_state;
int32_t recognizer_init(PLW*, CMD_REC* cmd, uint32_t pattern) {
  handler_state = 1;
  return static_cast<int32_t>(pattern) + cmd->state;
}
int32_t recognizer_move(PLW*, CMD_REC*, uint32_t pattern) {
  handler_state = 2;
  return static_cast<int32_t>(pattern) * 2;
}

}  // namespace

TEST(recognizer, delay_tables_and_holes) {
  port_apply_fixups(port_fixup_list1);
  static PLW player;
  memset(&player, 0, sizeof player);
  CMD_REC cmd = {};
  button0_check_tbl__1125[0] = port_slot_of(recognizer_init);
  button0_check_tbl__1125[1] = port_slot_of(recognizer_move);
  EXPECT_EQ(button0_check(&player, &cmd, 5), 5);
  cmd.state = 1;
  EXPECT_EQ(button0_check(&player, &cmd, 5), 10);
  // The re-arm delay: 1 while it was above 1, then the handler in the frame it runs out.
  cmd.report = 2;
  handler_state = 0;
  EXPECT_EQ(button0_check(&player, &cmd, 5), 1);
  EXPECT_EQ(handler_state, 0);
  EXPECT_EQ(button0_check(&player, &cmd, 5), 10);
  EXPECT_EQ(cmd.report, 0);
  // Mode 13 keeps the delay.
  cmd.report = 3;
  reinterpret_cast<uint8_t*>(&player)[6] = 13;
  EXPECT_EQ(button0_check(&player, &cmd, 5), 10);
  EXPECT_EQ(cmd.report, 3);
  // A state byte past the two cells.
  cmd.state = 2;
  uint32_t holes = hole_calls("button0_check_tbl__1125[2]");
  EXPECT_EQ(button0_check(&player, &cmd, 5), 0);
  EXPECT_EQ(hole_calls("button0_check_tbl__1125[2]"), holes + 1);
  // button1: the command reset clears the record first, so the report pending in it is gone
  // and the first state runs.
  button1_check_tbl__1193[0] = port_slot_of(recognizer_init);
  reinterpret_cast<uint8_t*>(&player)[596] = 1;
  reinterpret_cast<uint8_t*>(&player)[6] = 0;
  cmd.state = 1;
  cmd.report = 2;
  cmd.result = 0x700;
  EXPECT_EQ(button1_check(&player, &cmd, 1), 1);
  EXPECT_EQ(handler_state, 1);
  EXPECT_EQ(cmd.report, 0);
  EXPECT_EQ(cmd.result, 0);
  port_apply_fixups(port_fixup_list1);
}
