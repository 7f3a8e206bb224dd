// The port pad state: polls against a scripted host, the key words on top, the operations by name.
#include "data_symbols.h"
#include "port/runtime/module_address.h"
#include "port/runtime/pacing.h"
#include "port/runtime/slot_call.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/pads/pad_fixture.h"

using namespace pad_test;

TEST(pad_state, boot_values) {
  reset_state();
  EXPECT_EQ(port_pad_live_on, 0u);
  EXPECT_EQ(port_pad_stick_words[0], 0x80808080u);
  EXPECT_EQ(port_pad_stick_words[1], 0x80808080u);
  EXPECT_EQ(port_pad_test_states[0], -1);
  EXPECT_EQ(port_pad_test_states[1], -1);
}

TEST(pad_state, not_live_never_asks_the_host) {
  scripted_host host;
  host.queue(0, 0x4000, 0x11223344, 0x8, 0x55667788);
  port_pad_set_keys(0, pad_host_start);
  port_pad_set_keys(3, pad_host_cross);  // port 3 is player 2
  port_pad_poll();
  port_pad_poll();
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(port_pad_button_words[0], pad_host_start);
  EXPECT_EQ(port_pad_button_words[1], pad_host_cross);
  EXPECT_EQ(port_pad_stick_words[0], 0x80808080u);
}

TEST(pad_state, failed_read_keeps_sticks_and_drops_buttons) {
  scripted_host host;
  port_pad_live(1);
  host.queue(0, pad_host_cross | pad_host_up, 0x10203040, pad_host_square, 0x50607080);
  host.queue(0xFFFFFFFFu, 0, 0, 0, 0);
  port_pad_set_keys(1, pad_host_select);
  port_pad_poll();
  EXPECT_EQ(port_pad_button_words[0], pad_host_cross | pad_host_up);
  EXPECT_EQ(port_pad_button_words[1], pad_host_square | pad_host_select);
  EXPECT_EQ(port_pad_stick_words[0], 0x10203040u);
  EXPECT_EQ(port_pad_stick_words[1], 0x50607080u);
  port_pad_poll();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(port_pad_button_words[0], 0u);
  EXPECT_EQ(port_pad_button_words[1], pad_host_select);  // the key word is not cleared by a poll
  EXPECT_EQ(port_pad_stick_words[0], 0x10203040u);
  EXPECT_EQ(port_pad_stick_words[1], 0x50607080u);
  // Player 2's stick word, asked for through port 3.
  uint8_t sticks[4] = {};
  EXPECT_EQ(port_pad_analog(3, port_addr(sticks)), 0);
  EXPECT_EQ(sticks[0], 0x80);
  EXPECT_EQ(sticks[1], 0x70);
  EXPECT_EQ(sticks[3], 0x50);
  EXPECT_EQ(port_pad_buttons(3), pad_host_select);
  EXPECT_EQ(port_pad_buttons(2), 0u);
}

// The real import: this host has no input source yet, so the record stays unwritten.
TEST(pad_state, host_without_input) {
  reset_state();
  port_pad_live(1);
  port_pad_set_keys(0, pad_host_circle);
  port_pad_poll();
  EXPECT_EQ(port_pad_button_words[0], pad_host_circle);
  EXPECT_EQ(port_pad_button_words[1], 0u);
  EXPECT_EQ(port_pad_stick_words[1], 0x80808080u);
  reset_state();
}

TEST(pad_state, test_raw_block) {
  scripted_host host;
  uint8_t block[32];
  for (int i = 0; i < 32; i++) block[i] = static_cast<uint8_t>(i + 1);
  port_pad_test_raw(2, port_addr(block));
  EXPECT_EQ(port_pad_test_raw_on[0], 1u);
  EXPECT_EQ(port_pad_test_raw_blocks[0][31], 32);
  // Address 0 turns the block off and keeps it; a later address replaces all 32 bytes.
  port_pad_test_raw(0, 0);
  EXPECT_EQ(port_pad_test_raw_on[0], 0u);
  EXPECT_EQ(port_pad_test_raw_blocks[0][0], 1);
  for (int i = 0; i < 32; i++) block[i] = static_cast<uint8_t>(0xA0 + i);
  port_pad_test_raw(0, port_addr(block));
  EXPECT_EQ(memcmp(port_pad_test_raw_blocks[0], block, 32), 0);
  EXPECT_EQ(port_pad_test_raw_on[1], 0u);
}

// Addresses from rule modules: a range that passes the end of memory changes nothing.
TEST(pad_state, ranges_past_memory_end) {
  scripted_host host;
  uint32_t end = memory_end();
  uint8_t* last = port_at<uint8_t>(end - 4);
  memset(last, 0x5A, 4);
  EXPECT_EQ(port_pad_analog(0, end - 3), 0);
  EXPECT_EQ(port_pad_analog(0, 0xFFFFFFFFu), 0);
  EXPECT_EQ(last[1], 0x5A);
  EXPECT_EQ(port_pad_analog(0, end - 4), 0);
  EXPECT_EQ(last[1], 0x80);
  port_pad_test_raw(1, end - 31);
  EXPECT_EQ(port_pad_test_raw_on[1], 0u);
  port_pad_test_raw(1, end - 32);
  EXPECT_EQ(port_pad_test_raw_on[1], 1u);
  EXPECT_EQ(port_pad_sdl_read(end - 7, end - 8), -1);
  EXPECT_EQ(last[3], 0x80);
}

TEST(pad_state, inert_operations) {
  uint32_t buttons[2] = {7, 7}, sticks[2] = {7, 7};
  EXPECT_EQ(port_pad_sdl_read(port_addr(buttons), port_addr(sticks)), -1);
  EXPECT_EQ(buttons[0] | buttons[1], 0u);
  EXPECT_EQ(sticks[0], 0x80808080u);
  EXPECT_EQ(sticks[1], 0x80808080u);
  EXPECT_EQ(port_pad_quit_requested(), 0);
}

namespace {

uint32_t symbol_value(const char* name, uint32_t kind) {
  for (uint32_t k = 0; k < port_guest_symbol_count; k++) {
    if (strcmp(port_guest_symbols[k].name, name) == 0 && port_guest_symbols[k].kind == kind) {
      return port_guest_symbols[k].value;
    }
  }
  return 0;
}

}  // namespace

// The port's pad operations are named in the guest symbol table without a slot, so no pointer
// planted in game memory reaches them; the game's and the console's pad routines keep theirs.
TEST(pad_state, operations_named_without_a_slot) {
  scripted_host host;
  EXPECT_EQ(port_pad_live(1), 0);
  EXPECT_EQ(port_pad_live_on, 1u);
  uint32_t out[2] = {};
  port_pad_script_held(port_addr("3:4000:1:1"), 3, port_addr(out));
  EXPECT_EQ(out[1], 0x4000u);
  const char* runtime[] = {"port_pad_live", "port_pad_script_held", "port_pad_poll", "port_pad_buttons",
                           "port_pad_analog", "port_pad_set_keys", "port_pad_test_state", "port_pad_test_raw",
                           "port_pad_quit_requested", "port_pad_script_write", "port_pad_sdl_read",
                           "port_pad_sdl_watch_run"};
  for (const char* name : runtime) {
    CASE(name, 0);
    EXPECT_EQ(symbol_value(name, port_guest_symbol_function), 0u);
  }
  const char* game[] = {"scePadRead", "tarPADInit", "tarPADRead", "lever_analog_to_digital", "update_pad_stick_dir"};
  for (const char* name : game) {
    CASE(name, 1);
    EXPECT_TRUE(port_slot_valid(symbol_value(name, port_guest_symbol_function)));
  }
  CASE(nullptr, 0);
  EXPECT_EQ(symbol_value("tarpad_root", port_guest_symbol_data), port_data_addr_tarpad_root);
}

namespace {

int64_t fake_ns;
int64_t fake_clock() { return fake_ns += 20000000; }  // every wait is already late: no sleep
void no_sleep(double) {}

}  // namespace

// Every vertical-blank wait polls once.
TEST(pad_state, vertical_blank_polls) {
  scripted_host host;
  port_pad_live(1);
  host.queue(0, pad_host_r1, 0x01020304, 0, pad_sticks_at_rest);
  port_pacing_use_clock(fake_clock, no_sleep);
  port_pace_deadline = 0;
  port_wait_vsync();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(port_pad_button_words[0], pad_host_r1);
  EXPECT_EQ(port_pad_stick_words[0], 0x01020304u);
  port_wait_vsync();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(port_pad_button_words[0], 0u);
  port_pacing_use_clock(nullptr, nullptr);
  port_pace_deadline = 0;
  port_vsync_counter = 0;
}
