// The switch words from the pads: the button assignment, the lever and start bits, presses and
// releases, the player records' pointers and the replay recording's limits.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/slot_call.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"

extern "C" void sw_set();

namespace {

void put_assignment(uint32_t side, uint32_t button, uint16_t function) {
  memcpy(CS_Option_Work + 32 + 16 * side + 2 * button, &function, 2);
}

// Button i is raw bit 0x10 << i; function f gives the game bit 1 << f.
void fresh_switches() {
  memset(SystemWork, 0, sizeof SystemWork);
  Sys = port_addr(SystemWork);
  memset(Psw, 0, sizeof Psw);
  memset(Csw, 0, sizeof Csw);
  memset(CS_Option_Work, 0, sizeof CS_Option_Work);
  for (uint32_t i = 0; i < 8; i++) init_key_tbl[i] = static_cast<uint16_t>(0x10 << i);
  for (uint32_t f = 0; f < 16; f++) key_data_tbl[f] = static_cast<uint16_t>(1u << f);
  for (uint32_t s = 0; s < 2; s++)
    for (uint32_t i = 0; i < 8; i++) put_assignment(s, i, static_cast<uint16_t>(i + 4));
}

uint16_t switch_after(uint16_t raw) {
  Psw[0].sw = raw;
  sw_set();
  return Csw[0].sw;
}

}  // namespace

TEST(switch_words, assignment_lever_start_and_select) {
  struct row {
    const char* what;
    uint16_t raw, word;
  };
  const row rows[] = {
      {"select adds start and 0x0010", 0x4000, 0x8010}, {"start passes", 0x8000, 0x8000},
      {"lever passes", 0x000F, 0x000F},                  {"button 0 gives function 4", 0x0010, 0x0010},
      {"two buttons, two functions", 0x0110, 0x0110},    {"an unassigned raw bit gives nothing", 0x0000, 0},
  };
  fresh_switches();
  put_assignment(0, 4, 8);  // button 4 (raw 0x0100) gives function 8 (0x0100)
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    EXPECT_EQ(switch_after(r.raw), r.word);
  }
  // Saved options naming a function past the table give no bits.
  put_assignment(0, 0, 16);
  put_assignment(0, 1, 0xFFFF);
  EXPECT_EQ(switch_after(0x0030), 0);
  EXPECT_EQ(key_data_buf[0], 0x0010);
  EXPECT_EQ(key_data_buf[1], 0x0020);
}

TEST(switch_words, presses_releases_and_record_pointers) {
  fresh_switches();
  switch_after(0x0001);
  EXPECT_EQ(Csw[0].sw_new, 0x0001);
  switch_after(0x0001);
  EXPECT_EQ(Csw[0].sw_new, 0);
  EXPECT_EQ(Csw[0].old, 0x0001);
  switch_after(0);
  EXPECT_EQ(Csw[0].sw_off, 0x0001);
  EXPECT_EQ(player_work[0].psw, port_addr(&Psw[0]));
  EXPECT_EQ(player_work[1].psw, port_addr(&Psw[0]) + 20);
  EXPECT_EQ(player_work[0].csw, port_addr(&Csw[0]));
  EXPECT_EQ(player_work[1].csw, port_addr(&Csw[0]) + 20);
}

TEST(switch_words, replay_recording_limits_and_the_start_flag) {
  fresh_switches();
  SystemWork[77] = 2;
  player_work[0].cpu = player_work[1].cpu = 0;
  replay_rec_ptr[0] = replay_rec_ptr[1] = 0;
  replay_key_timer[0] = replay_key_timer[1] = 0;
  replay_start_flag = 1;
  switch_after(0x0001);
  EXPECT_EQ(replay_start_flag, 0);
  EXPECT_EQ(replay_rec_ptr[0], 0u);  // the first frame is skipped
  EXPECT_EQ(replay_key_timer[0], 0);

  replay_rec_ptr[0] = 100;
  replay_rec_ptr[1] = 3416;
  switch_after(0x0002);  // side 0 changes; side 1 is at the limit
  EXPECT_EQ(replay_rec_ptr[0], 101u);
  EXPECT_EQ(replay_rec_ptr[1], 3416u);
  switch_after(0x0002);  // held: side 0's timer grows, side 1 records nothing and keeps its timer
  EXPECT_EQ(replay_key_timer[0], 1);
  EXPECT_EQ(replay_key_timer[1], 0);
  replay_key_timer[0] = -1;
  switch_after(0x0002);  // a count at its top ends the run with a long entry
  EXPECT_EQ(replay_rec_ptr[0], 103u);
  EXPECT_EQ(replay_key_timer[0], 0);

  SystemWork[70] = 5;  // network: no recording
  switch_after(0x0004);
  EXPECT_EQ(replay_rec_ptr[0], 103u);
}

TEST(switch_words, one_sides_conversion_by_name) {
  fresh_switches();
  uint32_t slot = port_function_slot("sw_data_conv_sub");
  ASSERT_TRUE(slot != 0);
  auto convert = [slot](int32_t side, uint16_t raw) {
    Psw[side].sw = raw;
    return port_slot_call<uint32_t(int32_t)>(slot, "sw_data_conv_sub", side);
  };
  // Select alone: the start bit and 0x0010, pressed from nothing; the other side untouched.
  EXPECT_EQ(convert(1, 0x4000), port_addr(&Csw[0]) + 20);
  EXPECT_EQ(Csw[1].sw, 0x8010);
  EXPECT_EQ(Csw[1].sw_new, 0x8010);
  EXPECT_EQ(Csw[1].sw_off, 0);
  EXPECT_EQ(Csw[0].sw, 0);
  // Two raw buttons on one function set its bits once; the old word moves to +2.
  put_assignment(1, 0, 9);
  put_assignment(1, 1, 9);
  EXPECT_EQ(convert(1, 0x0030), port_addr(&Csw[0]) + 20);
  EXPECT_EQ(Csw[1].sw, 0x0200);
  EXPECT_EQ(Csw[1].old, 0x8010);
  EXPECT_EQ(Csw[1].sw_new, 0x0200);
  EXPECT_EQ(Csw[1].sw_off, 0x8010);
  EXPECT_EQ(key_data_buf[8], 0x0010);
  EXPECT_EQ(key_data_buf[9], 0x0020);
  // Raw bits no mask covers give nothing; the lever bits and start pass as they are.
  EXPECT_EQ(convert(0, 0x3000), port_addr(&Csw[0]));
  EXPECT_EQ(Csw[0].sw, 0);
  convert(0, 0xB00F);
  EXPECT_EQ(Csw[0].sw, 0x800F);

  // sw_set makes the same words for both sides.
  const uint16_t raws[][2] = {{0x4000, 0x0030}, {0x0fff, 0x8001}, {0, 0x4ff0}};
  PSW_REC by_name[2], by_set[2];
  for (const auto& r : raws) {
    CASE("raw pair", &r - raws);
    PSW_REC before[2];
    memcpy(before, Csw, sizeof before);
    convert(0, r[0]);
    convert(1, r[1]);
    memcpy(by_name, Csw, sizeof by_name);
    memcpy(Csw, before, sizeof before);
    Psw[0].sw = r[0];
    Psw[1].sw = r[1];
    sw_set();
    memcpy(by_set, Csw, sizeof by_set);
    EXPECT_EQ(memcmp(by_name, by_set, sizeof by_name), 0);
  }
  port_test::case_label = nullptr;
}
