// Every absent lobby and transport service: present in the guest symbol table under its own
// name, 0 as its result, reported once as a hole and counted after; and the handler tables that
// hold them.
#include <stdio.h>
#include <string.h>

#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/slot_call.h"

namespace {

// The lobby's acts, sub-acts, rematch checks and requests.
const char* const lobby_members[] = {
    "lobby_act_00", "lobby_act_01", "lobby_act_02", "lobby_act_03", "lobby_act_04", "lobby_act_05",
    "lobby_act_06", "lobby_act_07", "lobby_act_08", "lobby_act_09", "lobby_act_11", "lobby_act_13",
    "lobby_act_14", "lobby_act_15", "lobby_act_16", "lobby_act_17", "lobby_act_18", "lobby_act_19",
    "lobby_act_20", "lobby_act_21", "lobby_act_22", "lobby_act_23", "lobby_act_24", "lobby_act_25",
    "lobby_act_26", "lobby_act_27", "lobby_act_28", "lobby_act_00_00", "lobby_act_00_01", "lobby_act_00_02",
    "lobby_act_00_03", "lobby_act_00_04", "lobby_act_00_05", "lobby_act_00_06", "lobby_act_00_07",
    "lobby_act_00_08", "lobby_act_00_09", "lobby_act_00_10", "lobby_act_01_00", "lobby_act_01_01",
    "lobby_act_01_02", "lobby_act_01_03", "lobby_act_01_04", "lobby_act_01_05", "lobby_act_01_06",
    "lobby_act_02_00", "lobby_act_02_01", "lobby_act_02_02", "lobby_act_02_03", "lobby_act_02_04",
    "lobby_act_02_05", "lobby_act_02_06", "lobby_act_03_00", "lobby_act_03_01", "lobby_act_03_02",
    "lobby_act_04_00", "lobby_act_04_01", "lobby_act_04_02", "lobby_act_04_03", "lobby_act_04_04",
    "lobby_act_04_05", "lobby_act_05_00", "lobby_act_05_01", "lobby_act_05_02", "lobby_act_05_03",
    "lobby_act_08_00", "lobby_act_08_01", "lobby_act_08_02", "lobby_act_10_00", "lobby_act_10_01",
    "lobby_act_10_02", "lobby_act_10_03", "lobby_act_10x_00", "lobby_act_10x_01", "lobby_act_10x_02",
    "lobby_act_10x_03", "lobby_act_10x_04", "lobby_act_10x_05", "lobby_act_10x_06", "lobby_act_10xx_00",
    "lobby_act_10xx_01", "lobby_act_11_00", "lobby_act_11_01", "lobby_act_11_02", "lobby_act_11_03",
    "lobby_act_11_04", "lobby_act_11_05", "lobby_act_11_06", "lobby_act_13_00", "lobby_act_13_01",
    "lobby_act_13_02", "lobby_act_13_03", "lobby_act_13_04", "lobby_act_13_05", "lobby_act_14_00",
    "lobby_act_14_01", "lobby_act_14_02", "lobby_act_14_03", "lobby_act_16_00", "lobby_act_16_01",
    "lobby_act_16_02", "lobby_act_16_03", "lobby_act_17_00", "lobby_act_17_01", "lobby_act_17_02",
    "lobby_act_17_03", "lobby_act_17_04", "lobby_act_17_05", "lobby_act_17_06", "lobby_act_17_07",
    "lobby_act_17_08", "lobby_act_17_09", "lobby_act_17_10", "lobby_act_18_00", "lobby_act_18_01",
    "lobby_act_18_02", "lobby_act_18_03", "lobby_act_18_04", "lobby_act_18_05", "lobby_act_18_06",
    "lobby_act_18_07", "lobby_act_18_08", "lobby_act_18_09", "lobby_act_19_00", "lobby_act_19_01",
    "lobby_act_19_02", "lobby_act_19_03", "lobby_act_19_04", "lobby_act_19_05", "lobby_act_19_06",
    "lobby_act_19_07", "lobby_act_20_00", "lobby_act_20_01", "lobby_act_20_02", "lobby_act_20_03",
    "lobby_act_20_04", "lobby_act_20_05", "lobby_act_21_00", "lobby_act_21_01", "lobby_act_21_02",
    "lobby_act_21_03", "lobby_act_22_00", "lobby_act_22_01", "lobby_act_23_00", "lobby_act_23_01",
    "lobby_act_23_02", "lobby_act_24_00", "lobby_act_24_01", "lobby_act_24_02", "lobby_act_25_00",
    "lobby_act_25_01", "lobby_act_25_02", "lobby_act_25_03", "lobby_act_26_00", "lobby_act_26_01",
    "lobby_act_26_02", "lobby_act_26_03", "lobby_act_27_00", "lobby_act_27_01", "lobby_act_27_02",
    "lobby_act_28_00", "lobby_act_28_01", "lobby_act_28_02", "lobby_act_28_03", "rebattle_check",
    "rebattle_check00", "rebattle_check01", "rebattle_check02", "rebattle_check03", "rebattle_check04",
    "rebattle_check06", "ReBattle_Rule_Check", "Hall_search_request", "Hall_search_return",
    "Koso_message_request", "Reqest_SiteMovement", "Request_UserSite", "Return_BattleApplyMode",
    "Task_bar_ck",
};
static_assert(sizeof lobby_members / sizeof lobby_members[0] == 179);

// The transport's holes that take no argument.
const char* const transport_plain[] = {
    "dummy_00", "internet_lobby_act", "dummy_function", "call_init", "modem_connect_00", "modem_connect_10",
    "modem_connect_20", "modem_connect_30", "modem_connect_40", "modem_connect_50", "modem_connect_60",
    "modem_connect_70", "modem_connect_wait", "call_select", "dial_select", "modem_connect_00R",
    "modem_connect_err_10", "modem_module_initialize_00", "modem_module_initialize_01",
    "modem_module_initialize_02", "modem_module_initialize_03", "modem_module_initialize_04",
    "modem_module_initialize_05", "modem_module_initialize_06", "modem_module_initialize_07",
    "modem_module_initialize_08", "modem_module_initialize_09", "modem_module_initialize_10",
    "modem_module_initialize_11", "modem_module_initialize_12", "modem_module_initialize_13",
    "modem_module_initialize_14", "modem_module_initialize_15", "modem_connect_init", "modem_connect",
    "modem_IO_sync_init", "modem_finish", "match_IO_get", "match_IO_read", "match_IO_sync",
    "AvepppInitialize", "AvepppTerminate", "DnsDispose", "connect_ps2", "GetMaxLevel",
};

// Calls the named function with no arguments, or with the arguments its type takes.
int32_t call_named(const char* name, uint32_t slot) {
  if (strcmp(name, "AvepppOpen") == 0 || strcmp(name, "AvepppGetStatus") == 0 ||
      strcmp(name, "gethostbyname_ps2_0") == 0) {
    return port_slot_call<int32_t(uint32_t)>(slot, name, 0x100u);
  }
  if (strcmp(name, "AvepppClose") == 0 || strcmp(name, "AT_init") == 0 || strcmp(name, "AT_disp") == 0 ||
      strcmp(name, "gethostbyname_ps2_1") == 0 || strcmp(name, "sock_close") == 0) {
    return port_slot_call<int32_t(int32_t)>(slot, name, 5);
  }
  if (strcmp(name, "AvepppGetDns") == 0 || strcmp(name, "AvepppSetDns") == 0) {
    return port_slot_call<int32_t(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t)>(slot, name, 1u, 2u, 3u,
                                                                                               4u, 5u, 6u);
  }
  if (strcmp(name, "PppGetATScript") == 0) return port_slot_call<int32_t(int32_t, uint32_t)>(slot, name, 1, 0x100u);
  if (strcmp(name, "DnsInitialize") == 0) return port_slot_call<int32_t(uint32_t, uint32_t, uint32_t)>(slot, name, 1u, 2u, 3u);
  return port_slot_call<int32_t()>(slot, name);
}

const char* const transport_typed[] = {
    "AvepppOpen", "AvepppClose", "AvepppGetStatus", "AvepppGetDns", "AvepppSetDns", "PppGetATScript",
    "DnsInitialize", "AT_init", "AT_disp", "gethostbyname_ps2_0", "gethostbyname_ps2_1", "sock_close",
};

void check_reported_once(const char* name) {
  CASE(name, 0);
  uint32_t slot = port_function_slot(name);
  ASSERT_TRUE(slot != 0);
  port_holes_reset();
  EXPECT_EQ(call_named(name, slot), 0);
  ASSERT_EQ(port_hole_count, 1);
  EXPECT_STREQ(port_holes[0].name, name);
  EXPECT_EQ(port_holes[0].calls, 1u);
  EXPECT_EQ(call_named(name, slot), 0);
  EXPECT_EQ(port_hole_count, 1);
  EXPECT_EQ(port_holes[0].calls, 2u);
}

}  // namespace

TEST(absent_network_services, each_member_is_named_returns_0_and_is_reported_once_then_counted) {
  for (const char* name : lobby_members) check_reported_once(name);
  for (const char* name : transport_plain) check_reported_once(name);
  for (const char* name : transport_typed) check_reported_once(name);
  port_holes_reset();
}

TEST(absent_network_services, the_tables_hold_their_members) {
  EXPECT_EQ(lobby_act_tbl[10], port_function_slot("lobby_act_09"));
  EXPECT_EQ(lobby_act_tbl[12], port_function_slot("lobby_act_09"));
  EXPECT_EQ(lobby_act_tbl[11], port_function_slot("lobby_act_11"));
  EXPECT_EQ(lobby_act_tbl[28], port_function_slot("lobby_act_28"));
  EXPECT_EQ(lobby_act_sub_tbl[0], port_function_slot("lobby_act_16_00"));
  EXPECT_EQ(lobby_act_sub_tbl[132], port_function_slot("lobby_act_10_00"));
  EXPECT_EQ(lobby_act_sub_tbl[147], port_function_slot("lobby_act_10_03"));
  for (uint32_t cell : lobby_act_sub_tbl) EXPECT_TRUE(port_slot_valid(cell));
  EXPECT_EQ(rebattle_check_tbl[5], port_function_slot("rebattle_check06"));
  EXPECT_EQ(lobby_act_22_tbl[1], port_function_slot("lobby_act_22_01"));
  EXPECT_EQ(com_jmp_tbl[1], port_function_slot("internet_connect_00"));
  EXPECT_EQ(com_jmp_tbl[5], port_function_slot("internet_disconnect"));
  EXPECT_EQ(com_jmp_tbl[22], port_function_slot("dummy_function"));
  EXPECT_EQ(modem_init_jmp_tbl[15], port_function_slot("modem_module_initialize_15"));
  EXPECT_EQ(dial_jmp_tbl[7], port_function_slot("dialing_70"));
  EXPECT_EQ(dial10_jmp_tbl[2], port_function_slot("dialing_10_02"));
  // The sub-act block lies right after the dialing steps, the act table right after it.
  EXPECT_EQ(port_data_addr_lobby_act_sub_tbl, port_data_addr_dial_jmp_tbl + 32);
  EXPECT_EQ(port_data_addr_lobby_act_tbl, port_data_addr_lobby_act_sub_tbl + 148 * 4);
}

// Two calls of one lobby act: one printed line; with PORT_BOOT_STRICT the first stops the run.
SCENARIO(net_hole_twice) {
  lobby_act_00();
  lobby_act_00();
  printf("lobby act calls %u\n", flow_test::hole_calls("lobby_act_00"));
}
