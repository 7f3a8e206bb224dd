// The game configuration at mode entry: the standing options, the per-game rules by play style,
// speed, mode, edited grooves and patch block, the network rule record, the hand-over to the game,
// the player records' set-up and the boss-mode check.
#include <stdint.h>
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/menus/config_fixture.h"

using config_test::plw_bytes;
using config_test::plw_u32;
using config_test::sys_bytes;
using config_test::sys_u16;
using config_test::sys_u32;

namespace {

// Fills the option, rule, replay and player records with telling values, calls one set-up function
// and compares the bytes it leaves at fixed offsets. The records are globals shared by the tests,
// so a test opens a config_test::scope before touching them, often one for each case. Destinations
// are often filled with junk such as 0xEE or 9 first, which tells a byte written as 0 from one
// never written. put_u32 stores its word by memcpy, so it works at any byte position in these
// arrays.
void put_u32(uint8_t* p, uint32_t v) { memcpy(p, &v, 4); }

}  // namespace

TEST(game_config, standing_options_reach_the_system_record) {
  config_test::scope scope;
  memset(SystemWork, 0xEE, sizeof SystemWork);
  // Pairs of option byte and value; option bytes 0, 1, 2, 3, 5 and 29 turn up in system bytes 55,
  // 57, 58, 61, 59 and 71.
  const uint8_t bytes[][2] = {{0, 4}, {1, 2}, {2, 3}, {3, 1}, {5, 0}, {29, 9}};
  for (const auto& b : bytes) CS_Option_Work[b[0]] = b[1];
  CS_ConfigSet(0);
  // The first six rows are the options set above; the others are not tied to an option this test
  // sets.
  const uint16_t expected[][2] = {{55, 4}, {57, 2}, {58, 3}, {61, 1}, {59, 0}, {71, 9}, {56, 1}, {60, 1},
                                 {62, 1}, {52, 0}, {53, 0}, {54, 0}, {63, 0}, {78, 0}, {64, 0}, {65, 1}};
  for (const auto& e : expected) {
    CASE("offset", e[0]);
    EXPECT_EQ(sys_bytes()[e[0]], e[1]);
  }
  // Nothing else moves: the game mode and the per-game part keep their bytes.
  EXPECT_EQ(sys_bytes()[70], 0xEE);
  EXPECT_EQ(sys_bytes()[279], 0xEE);
  EXPECT_EQ(config_test::adjust_calls, 1);
}

TEST(game_config, play_style_and_game_speed) {
  struct row {
    uint8_t style, rounds, team, ratio;
  };
  // Style 0 leaves the team size and the ratio rule as the root set-up cleared them (here 0x55).
  const row styles[] = {{1, 2, 1, 2}, {2, 0, 3, 2}, {0, 0, 0x55, 0x55}};
  for (const row& r : styles) {
    CASE("style", r.style);
    config_test::scope scope;
    SystemWork[78] = r.style;
    SystemWork[298] = 9;
    SystemWork[299] = SystemWork[373] = 0x55;
    CS_GameConfigSet(0);
    EXPECT_EQ(SystemWork[298], r.rounds);
    EXPECT_EQ(SystemWork[299], r.team);
    EXPECT_EQ(SystemWork[373], r.ratio);
  }
  // Choices 1 to 4 map to speeds 3, 5, 6 and 7. Any other choice tried here, 0 included, gives
  // speed 0, and the 0x77 put in first proves that the 0 is really written.
  const uint8_t speeds[][2] = {{1, 3}, {2, 5}, {3, 6}, {4, 7}, {9, 0}, {0, 0}, {255, 0}};
  for (const auto& sp : speeds) {
    CASE("speed choice", sp[0]);
    config_test::scope scope;
    SystemWork[61] = sp[0];
    SystemWork[279] = 0x77;
    CS_GameConfigSet(0);
    EXPECT_EQ(SystemWork[279], sp[1]);
  }
}

TEST(game_config, options_copied_for_a_game) {
  config_test::scope scope;
  uint8_t* o = CS_Option_Work;
  o[1] = 4;
  o[8] = 1;
  o[9] = 2;
  o[10] = 0;
  o[31] = 3;
  o[76] = 1;
  o[77] = 1;
  // Eight different values are needed because the bytes do not land in order: option 68 (value 8)
  // goes to 306, 69 to 307, 70 to 302 and 74 to 344.
  for (uint32_t i = 68; i < 76; i++) o[i] = static_cast<uint8_t>(i - 60);  // 8..15
  put_u32(UsePlayer, 0x89ABCDEF);
  put_u32(UsePlayer + 4, 0x0000F00F);
  put_u32(ColPlayer, 0x11112222);
  put_u32(ColPlayer + 4, 0x00003333);
  SystemWork[55] = 6;
  SystemWork[310] = 1;
  // These bytes take no option value; the 9s show that the set-up clears them.
  SystemWork[308] = SystemWork[338] = SystemWork[339] = SystemWork[355] = SystemWork[481] = SystemWork[482] = 9;
  SystemWork[300] = SystemWork[301] = SystemWork[386] = SystemWork[387] = 9;
  CS_GameConfigSet(0);
  const uint16_t expected[][2] = {{296, 1}, {297, 2}, {313, 0}, {377, 3}, {311, 1}, {314, 1}, {312, 1},
                                 {84, 6},  {310, 0}, {308, 0}, {338, 0}, {339, 0}, {355, 0}, {481, 0},
                                 {482, 0}, {300, 0}, {301, 0}, {386, 0}, {387, 0}, {57, 4},
                                 // The extra rules: vitality, guard, super gauge, guard crush per side.
                                 {306, 8}, {307, 9}, {302, 10}, {303, 11}, {304, 12}, {305, 13}, {344, 14},
                                 {345, 15}};
  for (const auto& e : expected) {
    CASE("offset", e[0]);
    EXPECT_EQ(SystemWork[e[0]], e[1]);
  }
  // Each of the two masks is two words long. Four different values would show words that were
  // swapped or taken from the wrong mask.
  EXPECT_EQ(sys_u32(356), 0x89ABCDEFu);
  EXPECT_EQ(sys_u32(360), 0x0000F00Fu);
  EXPECT_EQ(sys_u32(364), 0x11112222u);
  EXPECT_EQ(sys_u32(368), 0x00003333u);
}

TEST(game_config, round_time_by_mode) {
  // Pairs of mode and expected round time. Mode 1 forces 2 and mode 3 forces 3; the other modes
  // listed keep the option's 4, which differs from both forced values.
  const uint8_t modes[][2] = {{0, 4}, {1, 2}, {2, 4}, {3, 3}, {7, 4}};
  for (const auto& m : modes) {
    CASE("mode", m[0]);
    config_test::scope scope;
    CS_Option_Work[1] = 4;
    SystemWork[70] = m[0];
    CS_GameConfigSet(0);
    EXPECT_EQ(SystemWork[57], m[1]);
  }
}

TEST(game_config, edited_grooves_are_packed_only_when_allowed) {
  for (uint8_t allowed = 0; allowed < 2; allowed++) {
    CASE("option byte 10", allowed);
    config_test::scope scope;
    CS_Option_Work[10] = allowed;
    memset(CS_Groove_Work, 0, sizeof CS_Groove_Work);
    // In a 20-byte groove record, byte 3 is the gauge kind and bytes 4 to 19 are sixteen ability
    // flags. Flag n is packed into bit n, so abilities 0 and 2 give 0x0005 and the last one, byte
    // 19, gives 0x8000.
    CS_Groove_Work[3] = 4;  // record 0: gauge kind 4, abilities 0 and 2
    CS_Groove_Work[4] = 1;
    CS_Groove_Work[6] = 1;
    CS_Groove_Work[20 + 3] = 6;  // record 1: no gauge, the last ability
    CS_Groove_Work[20 + 19] = 1;
    // Junk over 468 to 479 shows that, when edited grooves are not allowed, the packed words and
    // gauge kinds are cleared and not merely skipped.
    memset(SystemWork + 468, 0x5A, 12);
    CS_GameConfigSet(0);
    EXPECT_EQ(SystemWork[313], allowed);
    // Both sides get the same packed grooves: 468 and 470 are records 0 and 1 of side 0, 472 and
    // 474 those of side 1.
    EXPECT_EQ(sys_u16(468), allowed ? 0x0005 : 0);
    EXPECT_EQ(sys_u16(472), allowed ? 0x0005 : 0);
    EXPECT_EQ(sys_u16(470), allowed ? 0x8000 : 0);
    EXPECT_EQ(sys_u16(474), allowed ? 0x8000 : 0);
    EXPECT_EQ(SystemWork[476], allowed ? 4 : 0);
    EXPECT_EQ(SystemWork[478], allowed ? 4 : 0);
    EXPECT_EQ(SystemWork[477], allowed ? 6 : 0);
    EXPECT_EQ(SystemWork[479], allowed ? 6 : 0);
  }
}

TEST(game_config, network_mode_takes_the_rule_record) {
  config_test::scope scope;
  // The extra-rule options hold 5, so a 5 left in the checked bytes would mean the rule record had
  // not replaced them.
  for (uint32_t i = 68; i < 76; i++) CS_Option_Work[i] = 5;
  memset(NET_NETRULE_WORK, 0, sizeof NET_NETRULE_WORK);
  // One rule byte feeds both sides: the 7 must appear at 304 and at 305.
  NET_NETRULE_WORK[4] = 7;
  memset(NET_NETRULE_WORK + 32, 0xFF, 8);
  SystemWork[70] = 5;
  CS_GameConfigSet(0);
  for (uint32_t off = 302; off <= 307; off++) {
    CASE("offset", off);
    EXPECT_EQ(SystemWork[off], off == 304 || off == 305 ? 7 : 0);
  }
  EXPECT_EQ(SystemWork[344], 0);
  EXPECT_EQ(SystemWork[345], 0);
  EXPECT_EQ(SystemWork[84], 2);  // the rule record's difficulty
  EXPECT_EQ(CS_net_rule, port_data_addr_NET_NETRULE_WORK);
}

TEST(game_config, a_replay_plays_with_its_own_patch_block) {
  const uint8_t modes[] = {7, 0};
  for (uint8_t mode : modes) {
    CASE("mode", mode);
    config_test::scope scope;
    // The replay and patch buffers are saved and restored by hand around the case, because the
    // loop below overwrites them.
    uint8_t saved_replay[512], saved_patch[512];
    memcpy(saved_replay, ReplayWork + 500, 512);
    memcpy(saved_patch, PATCH_AREA, 512);
    for (uint32_t i = 0; i < 512; i++) {
      // The two patterns differ at the bytes compared later: byte 2 is 2 x 7 + 1 = 15 in the
      // replay block but 2 x 3 + 2 = 8 in the standing one.
      ReplayWork[500 + i] = static_cast<uint8_t>(i * 7 + 1);
      PATCH_AREA[i] = static_cast<uint8_t>(i * 3 + 2);
    }
    SystemWork[70] = mode;
    SystemWork[92] = 0x21;
    SystemWork[93] = 0x43;
    CS_GameConfigSet(0);
    const uint8_t* from = mode == 7 ? ReplayWork + 500 : PATCH_AREA;
    EXPECT_EQ(memcmp(GAM_PATCH_AREA, from, 512), 0);
    // In mode 7 the two bytes come from offsets 2 and 3 of the replay's block, 15 and 22; in mode
    // 0 they come from system bytes 92 and 93.
    EXPECT_EQ(SystemWork[484], mode == 7 ? from[2] : 0x21);
    EXPECT_EQ(SystemWork[485], mode == 7 ? from[3] : 0x43);
    memcpy(ReplayWork + 500, saved_replay, 512);
    memcpy(PATCH_AREA, saved_patch, 512);
  }
}

TEST(game_config, network_rule_record) {
  config_test::scope scope;
  static uint8_t vs[560];
  memset(vs, 0, sizeof vs);
  put_u32(vs + 488, 0x00000100);
  put_u32(vs + 492, 0x00000002);
  // The gauge kind sits one byte before its sixteen flags, so ability 1 of record 0 is at 517.
  // Record 1 lies 20 bytes on: gauge at 535, ability 15 at 551.
  vs[515] = 3;  // the remote player's groove-edit record 0: gauge kind 3, ability 1
  vs[517] = 1;
  vs[535] = 5;  // record 1: gauge kind 5, ability 15
  vs[551] = 1;
  vs[552] = 4;
  CS_net_vsconf = port_addr(vs);
  uint8_t rule[48];
  // Byte i holds i + 1, so an expected value names its source: the 6 at offset 311 came from rule
  // byte 5.
  for (uint32_t i = 0; i < 20; i++) rule[i] = static_cast<uint8_t>(i + 1);
  memset(rule + 20, 0, 28);
  put_u32(rule + 32, 0x0000FF0F);  // allowed, word 0
  put_u32(rule + 36, 0x00000003);  // allowed, word 1
  put_u32(rule + 40, 0x00000001);  // added, word 0
  put_u32(rule + 44, 0x00000001);
  // Set after the fill: team size 1 with 2 rounds, the pair that gives play style 1 at offset 78.
  rule[9] = 1;
  rule[10] = 2;
  put_u32(UsePlayer, 0x00000008);
  put_u32(UsePlayer + 4, 0);
  // This 1 and the remote player's 4 at vs[552] combine into the 5 expected at offset 377.
  CS_Option_Work[31] = 1;
  for (uint8_t user = 0; user < 2; user++) {
    CASE("user side", user);
    // The grooves received belong to the side the local user does not play, so both values of
    // USER_PL_ID are run.
    USER_PL_ID = user;
    memset(SystemWork + 468, 0, 12);
    SystemWork[314] = 9;
    EXPECT_EQ(net_rule_set(port_addr(rule)), 4);
    EXPECT_EQ(memcmp(NET_NETRULE_WORK, rule, 48), 0);
    EXPECT_EQ(CS_net_rule, port_data_addr_NET_NETRULE_WORK);
    const uint16_t expected[][2] = {{58, 1},  {56, 2},   {57, 3},   {61, 4},   {311, 6},  {312, 7}, {313, 8},
                                   {314, 0}, {338, 9},  {339, 0},  {299, 1},  {298, 2},  {372, 12},
                                   {373, 13}, {355, 17}, {481, 18}, {482, 19}, {84, 2},   {78, 1},
                                   {304, 5}, {305, 5},  {302, 0},  {306, 0},  {377, 5}};
    for (const auto& e : expected) {
      CASE("offset", e[0]);
      EXPECT_EQ(SystemWork[e[0]], e[1]);
    }
    // The remote, local and added masks are joined, then cut by the allowed one: 0x100 | 0x8 | 0x1
    // = 0x109 lies wholly inside 0xFF0F. In word 1, 0x2 | 0x1 = 3 passes the mask 3.
    EXPECT_EQ(sys_u32(356), (0x100u | 0x8u | 0x1u) & 0xFF0Fu);
    EXPECT_EQ(sys_u32(360), (0x2u | 0x1u) & 0x3u);
    uint32_t remote = user ^ 1u;
    // With user 0 the remote side is 1, so the words are read at 472 and 474 and the gauge kinds
    // at 478 and 479.
    EXPECT_EQ(sys_u16(468 + 4 * remote), 0x0002);
    EXPECT_EQ(sys_u16(470 + 4 * remote), 0x8000);
    EXPECT_EQ(SystemWork[476 + 2 * remote], 3);
    EXPECT_EQ(SystemWork[477 + 2 * remote], 5);
    // The local side's grooves are not the rule record's to set.
    EXPECT_EQ(sys_u16(468 + 4 * user), 0);
    EXPECT_EQ(SystemWork[476 + 2 * user], 0);
  }
}

TEST(game_config, network_play_style_from_the_rule_record) {
  // Columns are team size, rounds and expected play style. The rows with 0 rounds give style 2 for
  // team sizes 1 and 3; with 2 rounds, team size 1 gives style 1, while 0 and 3 give 0.
  const uint8_t rows[][3] = {{0, 2, 0}, {1, 0, 2}, {3, 0, 2}, {1, 2, 1}, {3, 2, 0}};
  for (const auto& r : rows) {
    CASE("team size", r[0] * 10 + r[1]);
    config_test::scope scope;
    uint8_t rule[48] = {};
    rule[9] = r[0];
    rule[10] = r[1];
    // Starting from 9 shows that style 0 is written and not just left in place.
    SystemWork[78] = 9;
    net_rule_set(port_addr(rule));
    EXPECT_EQ(SystemWork[78], r[2]);
  }
}

TEST(game_config, network_record_at_a_bad_address_does_not_trap) {
  config_test::scope scope;
  memset(NET_NETRULE_WORK, 0, sizeof NET_NETRULE_WORK);
  NET_NETRULE_WORK[0] = 3;
  CS_net_vsconf = 0xFFFFFF00u;  // outside memory: reads as zeros
  // A 48-byte record starting here would run past the end of the 32-bit address range, so the copy
  // has to be given up while the call still returns 4.
  EXPECT_EQ(net_rule_set(0xFFFFFFF0u), 4);
  EXPECT_EQ(NET_NETRULE_WORK[0], 3);  // the record in place is applied
  EXPECT_EQ(SystemWork[58], 3);
  // The record applied onto itself, as the game configuration of mode 5 does.
  NET_NETRULE_WORK[0] = 2;
  // Source and destination are the same bytes here, so the copy must leave the record intact.
  EXPECT_EQ(net_rule_set(port_data_addr_NET_NETRULE_WORK), 4);
  EXPECT_EQ(SystemWork[58], 2);
}

TEST(game_config, game_entrance_hands_the_main_loop_to_the_game) {
  struct row {
    int32_t players;
    uint8_t both_human, entered;
  };
  // The last column is a bit mask of the sides entered: player 1 is bit 0, player 2 is bit 1, and
  // player 1 with both sides human gives 3.
  const row rows[] = {{1, 1, 3}, {2, 0, 2}, {1, 0, 1}};
  for (const row& r : rows) {
    CASE("players", r.players * 10 + r.both_human);
    config_test::scope scope;
    // The first sixteen bytes start as junk because the hand-over has to set byte 0 to 2 and clear
    // the other fifteen.
    memset(SystemWork, 0x33, 16);
    SystemWork[54] = r.both_human;
    memset(player_work, 0x44, sizeof player_work);
    GameEntrance(r.players);
    EXPECT_EQ(SystemWork[48], 0x60);
    EXPECT_EQ(SystemWork[260], r.entered);
    EXPECT_EQ(SystemWork[44], r.entered);
    EXPECT_EQ(SystemWork[0], 2);
    for (uint32_t i = 1; i < 16; i++) {
      CASE("scene byte", i);
      EXPECT_EQ(SystemWork[i], 0);
    }
    for (uint32_t side = 0; side < 2; side++) {
      CASE("side", side);
      PLW& p = player_work[side];
      EXPECT_EQ(p.participation, (r.entered >> side & 1) ? 1 : 0);
      EXPECT_EQ(p.side_bit, side + 1);
      EXPECT_EQ(p.side_no, side);
      EXPECT_EQ(p.wk.list, 255);
      EXPECT_EQ(p.score, 0u);  // the whole record was cleared
      EXPECT_EQ(p.wk.pal_base, side ? 8 : 0);
    }
  }
}

TEST(game_config, player_record_init_keeps_the_persisting_part) {
  config_test::scope scope;
  const int32_t args[] = {1, 3};  // a side byte above 1 works on side & 1
  for (int32_t arg : args) {
    CASE("argument", arg);
    memset(player_work, 0xAB, sizeof player_work);
    PLW& p = player_work[1];
    // The side has to be restored after the fill, since the init reads it from the record.
    p.side_no = 1;
    p.sel_char = 0x21;
    p.sel_colour = 5;
    // Holds everything from plw_persist_start to the end of the record, taken after the selections
    // were written, for comparison with the record after the init.
    uint8_t kept[plw_size - plw_persist_start];
    memcpy(kept, plw_bytes(1) + plw_persist_start, sizeof kept);
    EXPECT_EQ(Player_work_init(arg), static_cast<int32_t>(port_addr(&p)));
    EXPECT_EQ(memcmp(plw_bytes(1) + plw_persist_start, kept, sizeof kept), 0);
    EXPECT_EQ(plw_bytes(1)[3], 255);
    // The chosen character and colour are copied from the persisting part down into bytes 1 and
    // 37, which the init has just rebuilt.
    EXPECT_EQ(plw_bytes(1)[1], 0x21);
    EXPECT_EQ(plw_bytes(1)[37], 5);
    // The table is entered at 64 bytes for side 1 and at its start for side 0.
    EXPECT_EQ(plw_u32(1, 160), port_data_addr_pl_table_bin + 64);
    EXPECT_EQ(plw_bytes(1)[166], 8);
    EXPECT_EQ(plw_bytes(1)[167], 0);
    // The word at 944 is the address of the other side's record: side 1 points to player 0, and
    // the later case checks the reverse.
    EXPECT_EQ(plw_u32(1, 944), port_addr(&player_work[0]));
    EXPECT_EQ(plw_bytes(1)[4], 0);  // cleared below the persisting part
    EXPECT_EQ(plw_bytes(1)[1227], 0);
    EXPECT_EQ(plw_bytes(0)[4], 0xAB);  // the other record untouched
  }
  // The sides are taken from +1352, not from the argument.
  memset(player_work, 0, sizeof player_work);
  player_work[0].side_no = 0;
  Player_work_init(0);
  EXPECT_EQ(plw_u32(0, 160), port_data_addr_pl_table_bin);
  EXPECT_EQ(plw_u32(0, 944), port_addr(&player_work[1]));
  EXPECT_EQ(plw_bytes(0)[166], 0);
}

TEST(game_config, start_of_game_reset_of_a_player) {
  config_test::scope scope;
  memset(player_work, 0xCD, sizeof player_work);
  memset(SystemWork + 330, 0x66, 4);
  memset(SystemWork + 378, 0x66, 4);
  PLW& p = player_work[1];
  p.side_no = 1;
  CS_Option_Work[80] = 1;
  Psw[1].sw = boss_mode_buttons | 0x000F;  // levers held too
  to_game_init(&p);
  uint8_t* b = plw_bytes(1);
  EXPECT_EQ(b[1306], 1);
  EXPECT_EQ(p.score, 100000u);
  EXPECT_EQ(b[1361], 10);
  EXPECT_EQ(b[1362], 10);
  const uint32_t zeros[] = {1241, 1243, 1252, 1253, 1254, 1255, 1327, 1347, 1348, 1349, 1350, 1351, 1355, 1368, 1379};
  for (uint32_t off : zeros) {
    CASE("offset", off);
    EXPECT_EQ(b[off], 0);
  }
  EXPECT_EQ(b[1242], 1);
  EXPECT_EQ(b[1380], 0xCD);  // the chosen colour stays
  // The system bytes lie in pairs indexed by side. Resetting side 1 clears 331, 333, 379 and 381,
  // while the side 0 neighbours keep their 0x66.
  const uint16_t sys_rows[][2] = {{330, 0x66}, {331, 0}, {332, 0x66}, {333, 0}, {378, 0x66}, {379, 0}, {380, 0x66}, {381, 0}};
  for (const auto& r : sys_rows) {
    CASE("system offset", r[0]);
    EXPECT_EQ(SystemWork[r[0]], r[1]);
  }
}

TEST(game_config, boss_mode_check) {
  struct row {
    const char* name;
    uint8_t unlocked;
    uint16_t held;
    uint8_t mode, flag;
  };
  // The low four bits, the levers, are ignored: 0x014F still counts as 0x0140. The remaining
  // buttons must match exactly, so 0x0340 with one extra and 0x0100 with one missing both fail.
  const row rows[] = {
      {"held in arcade", 1, 0x0140, 0, 1},
      {"held with the levers", 1, 0x014F, 0, 1},
      {"held in versus", 1, 0x0140, 2, 0},
      {"locked", 0, 0x0140, 0, 0},
      {"one more attack button", 1, 0x0340, 0, 0},
      {"only one of the two", 1, 0x0100, 0, 0},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    config_test::scope scope;
    CS_Option_Work[80] = r.unlocked;
    Psw[0].sw = r.held;
    SystemWork[70] = r.mode;
    BossModeCk(&player_work[0]);
    EXPECT_EQ(player_work[0].extra_stage, r.flag);
  }
  // Outside game mode 0 a flag already set is cleared.
  config_test::scope scope;
  // The flag is raised by hand first, so that a check that merely returned early in mode 1 would
  // leave it at 1.
  SystemWork[70] = 1;
  player_work[0].extra_stage = 1;
  BossModeCk(&player_work[0]);
  EXPECT_EQ(player_work[0].extra_stage, 0);
}
