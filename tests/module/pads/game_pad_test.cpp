// The game's pad library over the emulated console pads: read and configured records, the menu
// pad words with key repeat, the button configuration and the connection checks.
#include <math.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "port/pads/game_pad.h"
#include "port/runtime/absent_services.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/pads/pad_fixture.h"

using namespace pad_test;

namespace {

// The library as start-up leaves it, read until both pads are through their set-up sequence.
struct game_pads : scripted_host {
  game_pads() {
    memset(&MtapPort, 0, sizeof MtapPort);
    memset(&Psw, 0, sizeof Psw);
    memset(&CS_PadInfo, 0, sizeof CS_PadInfo);
    mlPADInitialize();
    reads(10);
  }
  static void reads(int n) {
    for (int i = 0; i < n; i++) CS_IORead();
  }
};

}  // namespace

TEST(game_pad, psw_directions_from_pad_and_stick) {
  game_pads pads;
  ASSERT_EQ(flpad_root[0].state, 1);
  // Left stick straight up (Y byte 0), direction pad idle: the stick steers.
  port_pad_stick_words[0] = 0x00808080;
  pads.reads(1);
  EXPECT_EQ(Psw[0].sw, 0x1);
  EXPECT_EQ(Psw[0].stick_y, -127);
  port_pad_set_keys(0, pad_host_down | pad_host_cross);
  pads.reads(1);
  EXPECT_EQ(Psw[0].sw, 0x12);
  EXPECT_EQ(Psw[0].sw_new, 0x12);
  EXPECT_EQ(Psw[0].sw_off, 0x1);
  EXPECT_EQ(joy_ok_ck(), 1);
  EXPECT_EQ(joy_ok_ck_each(0), 1);
  EXPECT_EQ(joy_ok_ck_each(1), 0);
  EXPECT_EQ(joy_cancel_ck(), 0);
  EXPECT_EQ(joy_ok_ck_each(5), 0);
  pads.reads(1);
  EXPECT_EQ(joy_ok_ck(), 0);  // held, no longer new
}

TEST(game_pad, stick_presses_and_hold_counters) {
  game_pads pads;
  port_pad_set_keys(1, pad_host_l3 | pad_host_start);
  pads.reads(300);
  EXPECT_EQ(flpad_root[1].sw & 0xFFFF, 0x9000u);
  EXPECT_EQ(flpad_root[1].hold[12], 255);
  EXPECT_EQ(flpad_root[1].hold[15], 255);
  EXPECT_EQ(flpad_root[1].hold[4], 0);
  EXPECT_EQ(Psw[1].sw, 0x8000);
  port_pad_set_keys(1, pad_host_start);
  pads.reads(1);
  EXPECT_EQ(flpad_root[1].hold[12], 0);
  EXPECT_EQ(flpad_root[1].sw_off, 0x1000u);
  EXPECT_EQ(flpad_root[1].sw_chg, 0x1000u);
  EXPECT_EQ(Psw[1].sw_off, 0);  // L3 never reached Psw
  pads.reads(1);
  EXPECT_EQ(flpad_root[1].sw_new_copy, 0u);
}

TEST(game_pad, invalid_pad_repeats_its_last_word_as_released) {
  game_pads pads;
  port_pad_set_keys(0, pad_host_triangle);
  pads.reads(2);
  ASSERT_EQ(Psw[0].sw, 0x200);
  port_pad_test_state(0, 7);  // error: the read layer reports busy
  for (int i = 0; i < 3; i++) {
    CASE("read", i);
    pads.reads(1);
    EXPECT_EQ(Psw[0].sw, 0);
    EXPECT_EQ(Psw[0].old, 0x200);
    EXPECT_EQ(Psw[0].sw_off, 0x200);
  }
  EXPECT_EQ(CS_PadInfo[0].connected, 0);
  EXPECT_EQ(CS_PadInfo[0].was_connected, 0);
  EXPECT_EQ(CS_PadInfo[1].connected, 1);
}

TEST(game_pad, key_repeat_timing) {
  game_pads pads;
  port_pad_set_keys(0, pad_host_up);
  for (int round = 0; round < 2; round++) {
    int repeats[4] = {}, n = 0;
    for (int read = 0; read <= 50; read++) {
      pads.reads(1);
      if (Psw[0].repeat != 0 && n < 4) repeats[n++] = read;
    }
    CASE("round", round);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(repeats[0], 36);
    EXPECT_EQ(repeats[1], 42);
    EXPECT_EQ(repeats[2], 48);
    // Release and press again: the count starts over.
    port_pad_set_keys(0, 0);
    pads.reads(1);
    port_pad_set_keys(0, pad_host_up);
  }
  // The stand-alone step compares the counter as unsigned 16 bits: only -1 of the negative
  // counters fails to repeat.
  struct row {
    int16_t ctr;
    bool repeats;
  };
  const row rows[] = {{34, false}, {35, true}, {-1, false}, {-2, true}};
  for (const row& r : rows) {
    CASE("counter", r.ctr);
    PSW_REC p = {};
    p.sw = p.old = 0x10;
    p.repeat_ctr = r.ctr;
    CS_key_repeat(&p);
    EXPECT_EQ(p.repeat, r.repeats ? 0x10 : 0);
    EXPECT_EQ(p.repeat_ctr, r.repeats ? 30 : r.ctr + 1);
  }
}

TEST(game_pad, configured_records) {
  game_pads pads;
  FLPAD_CONFIG_REC c = fltpad_config_basic;
  c.map[4] = flpad_map_none;  // cross goes nowhere
  c.map[5] = 9;               // circle becomes triangle
  c.flip_dpad = 1;            // left and right exchanged
  EXPECT_EQ(mlPADConfigSet(&c, 0), 0);
  port_pad_set_keys(0, pad_host_cross | pad_host_circle | pad_host_left);
  port_pad_stick_words[0] = 0x80FF8080;  // left stick right
  pads.reads(1);
  EXPECT_EQ(flpad_root[0].sw & 0xFFFF, 0x34u);
  EXPECT_EQ(Psw[0].sw, 0x34);
  EXPECT_EQ(flpad_conf[0].sw & 0xFFFF, 0x208u);
  EXPECT_EQ(flpad_conf[0].pressure[9], 127);  // circle's pressure went with it
  EXPECT_EQ(flpad_conf[0].pressure[3], 127);  // left's pressure is right's now
  EXPECT_EQ(flpad_conf[0].pressure[2], 0);
  // The configured stick is the read one, unflipped (left flip 0), with its radians.
  EXPECT_EQ(flpad_conf[0].left.x, 127);
  EXPECT_EQ(flpad_conf[0].left.radians, 0.0f);
  // Default configuration: configured equals read; flips above 3 act as none.
  c = fltpad_config_basic;
  c.flip_dpad = 200;
  c.flip_left = 9;
  mlPADConfigSet(&c, 1);
  port_pad_set_keys(1, pad_host_up | pad_host_square);
  pads.reads(1);
  EXPECT_EQ(flpad_conf[1].sw, flpad_root[1].sw);
  EXPECT_EQ(memcmp(flpad_conf[1].pressure, flpad_root[1].pressure, 16), 0);
  // Pads outside the four records change nothing.
  FLPAD_CONFIG_REC before[4];
  memcpy(before, &flpad_config, sizeof before);
  mlPADConfigSet(&c, 4);
  mlPADConfigSet(&c, -1);
  mlPADConfigSetACRtoXX(7, 9, 9, 9);
  EXPECT_EQ(memcmp(before, &flpad_config, sizeof before), 0);
  mlPADConfigSetACRtoXX(2, 30, 4, 5);
  EXPECT_EQ(ps2pad_config[2].threshold, 30);
  EXPECT_EQ(ps2pad_config[2].right_dead_zone, 5);
}

TEST(game_pad, stick_flips) {
  struct row {
    uint32_t flip;
    int16_t x, y, degrees;
    int16_t ex, ey, edegrees;
  };
  const row rows[] = {
      {1, 10, -20, 63, -10, -20, 117}, {2, 10, -20, 63, 10, 20, 297},
      {3, 10, -20, 63, -10, 20, 243},  {0, 10, -20, 400, 10, -20, 40},
      {7, 10, -20, 0, 10, -20, 0},     {1, 10, 0, 0, -10, 0, 180},
  };
  for (uint32_t i = 0; i < sizeof rows / sizeof rows[0]; i++) {
    CASE("row", i);
    PAD_STICK s = {rows[i].x, rows[i].y, 22, rows[i].degrees, 1.0f};
    pad_stick_flip(&s, rows[i].flip);
    EXPECT_EQ(s.x, rows[i].ex);
    EXPECT_EQ(s.y, rows[i].ey);
    EXPECT_EQ(s.degrees, rows[i].edegrees);
  }
  PAD_STICK s = {5, -5, 7, 315, 0.0f};
  flupdate_pad_stick_dir(&s);
  EXPECT_EQ(s.radians, static_cast<float>(atan2(-5.0, 5.0)) + 6.2831855f);
  EXPECT_TRUE(fabsf(s.radians - 7.0f / 8.0f * 6.2831855f) < 1e-5f);
}

TEST(game_pad, kinds_and_valid_pads) {
  game_pads pads;
  EXPECT_EQ(NumOfValidPads, 2);
  EXPECT_EQ(flpad_root[0].motors_ready, 1);
  PAD_RAW_DATA b = {};
  b.id = 0x63;
  b.buttons[0] = b.buttons[1] = 0xFF;
  port_pad_test_raw(1, port_addr(&b));
  pads.reads(10);
  EXPECT_EQ(flpad_root[1].kind, pad_kind_unsupported);
  EXPECT_EQ(CS_PadInfo[1].connected, 0);
  EXPECT_EQ(CS_PadInfo[0].connected, 1);
  EXPECT_EQ(NumOfValidPads, 1);
  EXPECT_EQ(get_pad_type(0), 0);
  CS_PadInfo[2].type = 1;
  EXPECT_EQ(get_pad_type(2), 1);
  EXPECT_EQ(get_pad_type(4), 0);
  EXPECT_EQ(flpad_adr[0], port_data_addr_flpad_root);
  EXPECT_EQ(flpad_adr[1], port_data_addr_flpad_conf);
}

TEST(game_pad, depth_masks_and_clears) {
  uint8_t bytes[20];
  memset(bytes, 5, sizeof bytes);
  padconf_setup_depth(bytes, 9, 0x8005);
  EXPECT_EQ(bytes[0], 9);
  EXPECT_EQ(bytes[1], 5);
  EXPECT_EQ(bytes[2], 9);
  EXPECT_EQ(bytes[15], 9);
  padconf_setup_depth(bytes, 3, 0x2);
  EXPECT_EQ(bytes[1], 5);  // never lowered
  flpad_ram_clear(bytes, -3);
  EXPECT_EQ(bytes[0], 9);
  flpad_ram_clear__matched(bytes, -3);  // the game's version clears n AND 3 bytes: one
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[1], 5);
  flpad_ram_clear__matched(bytes, 7);
  EXPECT_EQ(bytes[6], 0);
  EXPECT_EQ(bytes[7], 5);
}

TEST(game_pad, matched_versions_read_game_tables) {
  game_pads pads;
  for (int i = 0; i < 64; i++) ps2lever_analog_to_digital[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(lever_analog_to_digital__matched(127, -128), 7u);
  EXPECT_EQ(lever_analog_to_digital__matched(-500, 500), 56u);
  // Game tables equal to the port's, and a combined mask in the mapping.
  memcpy(fllever_flip_data, pad_lever_flip, sizeof pad_lever_flip);
  memcpy(fllever_depth_flip_data, pad_depth_flip, sizeof pad_depth_flip);
  FLPAD_CONFIG_REC c = fltpad_config_basic;
  c.map[4] = 0x30;  // cross raises bits 4 and 5
  mlPADConfigSet__matched(&c, 0);
  port_pad_set_keys(0, pad_host_cross);
  mlPADGetALL__matched();
  EXPECT_EQ(flpad_conf[0].sw & 0xFFFF, 0x30u);
  EXPECT_EQ(flpad_conf[0].pressure[5], 127);
  flPADACRConf();  // the port's version ignores such a byte
  EXPECT_EQ(flpad_conf[0].sw & 0xFFFF, 0u);
  flPADWorkClear__matched();
  EXPECT_EQ(flpad_root[0].sw, 0u);
  EXPECT_EQ(flpad_conf[3].hold[23], 0);
}

TEST(game_pad, button_configuration) {
  for (int i = 0; i < 128; i++) option_init_tbl[i] = static_cast<uint8_t>(i * 7 + 1);
  option_init_tbl[7] = 0x2;
  key_cfg_def(1);
  EXPECT_EQ(btn_w[9], option_init_tbl[48]);
  EXPECT_EQ(btn_w[16], option_init_tbl[62]);
  EXPECT_EQ(btn_w[17], 1);
  key_cfg_def(0);
  EXPECT_EQ(btn_w[0], option_init_tbl[32]);
  EXPECT_EQ(btn_w[8], 0);
  CS_Option_Work[7] = 0xFD;
  btn_w[8] = 0;
  btn_w[17] = 1;
  btn_w[3] = 0xF0;  // widened with its sign
  key_cfg_st();
  EXPECT_EQ(CS_Option_Work[7], 2);
  EXPECT_EQ(CS_Option_Work[38], 0xF0);
  EXPECT_EQ(CS_Option_Work[39], 0xFF);
  memset(btn_w, 0, sizeof btn_w);
  key_cfg_ld();
  EXPECT_EQ(btn_w[3], 0xF0);
  EXPECT_EQ(btn_w[17], 1);
  EXPECT_EQ(btn_w[8], 0);
}

TEST(game_pad, default_options_copy_the_tables) {
  struct table {
    uint8_t* from;
    uint32_t size;
  };
  const table tables[] = {
      {option_init_tbl, sizeof option_init_tbl},         {groove_edit_init_tbl, sizeof groove_edit_init_tbl},
      {use_player_init_tbl, sizeof use_player_init_tbl}, {col_player_init_tbl, sizeof col_player_init_tbl},
      {edit_color_init_tbl, sizeof edit_color_init_tbl}, {player_name_init_tbl, sizeof player_name_init_tbl},
      {serifu_init_tbl, sizeof serifu_init_tbl},
  };
  uint8_t seed = 3;
  for (const table& t : tables) {
    for (uint32_t i = 0; i < t.size; i++) t.from[i] = seed = static_cast<uint8_t>(seed * 13 + 7);
  }
  CS_Adjust_X = 3.5f;
  CS_Adjust_Y = -1.0f;
  Sys = port_addr(SystemWork);
  memset(&SystemWork, 0, sizeof SystemWork);
  EXPECT_EQ(CS_ConfDefault(), 0);
  // The defaults are applied through the adapter: the difficulty and byte 29 reach the system record.
  EXPECT_EQ(SystemWork[55], option_init_tbl[0]);
  EXPECT_EQ(SystemWork[71], option_init_tbl[29]);
  EXPECT_EQ(memcmp(CS_Option_Work, option_init_tbl, 128), 0);
  EXPECT_EQ(memcmp(CS_Groove_Work, groove_edit_init_tbl, 20), 0);
  EXPECT_EQ(memcmp(CS_Groove_Work + 20, groove_edit_init_tbl, 20), 0);
  EXPECT_EQ(memcmp(UsePlayer, use_player_init_tbl, 8), 0);
  EXPECT_EQ(memcmp(ColPlayer, col_player_init_tbl, 8), 0);
  EXPECT_EQ(memcmp(EditColor, edit_color_init_tbl, 1536), 0);
  EXPECT_EQ(memcmp(PlayerName, player_name_init_tbl, 384), 0);
  EXPECT_EQ(memcmp(SerifuWork, serifu_init_tbl, 96), 0);
  // The defaults' screen adjust is applied with them (AdjustScreen through CS_ConfigSet).
  EXPECT_EQ(memcmp(&CS_Adjust_X, option_init_tbl + 16, 4), 0);
  EXPECT_EQ(memcmp(&CS_Adjust_Y, option_init_tbl + 20, 4), 0);
}

TEST(game_pad, configuration_page_pad_check) {
  Sys = port_addr(SystemWork);
  memset(&SystemWork, 0, 24);
  int16_t timer = 77;
  CS_PadInfo[1].connected = 1;
  EXPECT_EQ(button_conf_pad_check(1, &timer), 0);  // newly connected
  EXPECT_EQ(timer, 0);
  timer = 77;
  EXPECT_EQ(button_conf_pad_check(1, &timer), 0);
  EXPECT_EQ(timer, 77);
  CS_PadInfo[1].connected = 0;
  EXPECT_EQ(button_conf_pad_check(1, &timer), 1);  // just unplugged
  EXPECT_EQ(timer, 10);
  timer = 4;
  EXPECT_EQ(button_conf_pad_check(1, &timer), 1);
  EXPECT_EQ(timer, 4);
  // Pad 0 keeps its own last-seen word; a pad number past the records reads as unplugged.
  CS_PadInfo[0].connected = 1;
  EXPECT_EQ(button_conf_pad_check(0, &timer), 0);
  EXPECT_EQ(SystemWork[18], 1);
  EXPECT_EQ(SystemWork[20], 0);
  timer = 4;
  EXPECT_EQ(button_conf_pad_check(0x104, &timer), 1);
  EXPECT_EQ(timer, 4);
}
