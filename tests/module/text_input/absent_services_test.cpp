// The absent keyboard and conversion services: every member gives 0 (the refused USB keyboard
// calls -1) and is reported once under its own name however often it is called; the request
// table and the result table hold them in their order. The "text_holes" scenario calls each
// member twice for the whole-program checks of the printed lines and of PORT_BOOT_STRICT.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/console_services.h"
#include "port/runtime/slot_call.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

// The calls share one signature without arguments, so that the table can run them in a loop.
// Members that take buffers are wrapped in lambdas without captures, which convert to plain
// function pointers.
struct member {
  const char* name;
  int32_t (*call)();
};

// These sit at namespace scope because a lambda without captures can reach them only there. The
// wrapped calls share them, so a write by one of them to the first two bytes of b1 shows up at the
// end of the test.
uint8_t b1[128], b2[128], b3[128];
uint16_t scratch;

// The name is the one the report carries, which need not be the function's own: disp_select is
// reported as bunsetu_len. Names must not repeat, because the number of reports is compared with
// the number of rows.
const member members[] = {
    {"api_none", api_none},
    {"api_Rstrconv", api_Rstrconv},
    {"api_henkan", api_henkan},
    {"api_movekh", api_movekh},
    {"api_moveblk", api_moveblk},
    {"api_allfix", api_allfix},
    {"api_select", api_select},
    {"api_dicopen", api_dicopen},
    {"api_dicclose", api_dicclose},
    {"api_touroku", api_touroku},
    {"apis_dicname", apis_dicname},
    {"api_khlong", api_khlong},
    {"api_khshort", api_khshort},
    {"api_backbunsetu", api_backbunsetu},
    {"api_nextbunsetu", api_nextbunsetu},
    {"api_khhenkan", api_khhenkan},
    {"apiask_19_Henkan", [] { return apiask_19_Henkan(b1, b2, b3); }},
    {"apiask_20_PrevKouho", [] { return apiask_20_PrevKouho(b2, b3); }},
    {"apiask_21_NextKouho", [] { return apiask_21_NextKouho(b2, b3); }},
    {"apiask_24_AllKakutei", [] { return apiask_24_AllKakutei(b1); }},
    {"apiask_25_FirstKakutei", [] { return apiask_25_FirstKakutei(0, b1, b2, b3, &scratch); }},
    {"apiask_28_OpenDic", apiask_28_OpenDic},
    {"apiask_33_LongerKouho", [] { return apiask_33_LongerKouho(b2, b3); }},
    {"apiask_34_ShorterKouho", [] { return apiask_34_ShorterKouho(b2, b3); }},
    {"apiask_35_PrevBunsetu", [] { return apiask_35_PrevBunsetu(b2, b3); }},
    {"apiask_36_NextBunsetu", [] { return apiask_36_NextBunsetu(b2, b3); }},
    {"apiask_37_FirstHenkanToKata", [] { return apiask_37_FirstHenkanToKata(b2, b3); }},
    {"apiask_38_FirstHenkanToHira", [] { return apiask_38_FirstHenkanToHira(b2, b3); }},
    {"SetResult_GetInfo", SetResult_GetInfo},
    {"SetResult_Read", SetResult_Read},
    {"SetResult_GetLocation", SetResult_GetLocation},
    {"SetResult_SetLEDStatus", SetResult_SetLEDStatus},
    {"SetResult_SetLEDMode", SetResult_SetLEDMode},
    {"usbkbdm_irxLoad", usbkbdm_irxLoad},
    {"usbkbdm_Init", usbkbdm_Init},
    {"usbkbdm_getInfo", usbkbdm_getInfo},
    {"usbkbdm_setLEDMD", usbkbdm_setLEDMD},
    {"usbkbdm_setting", usbkbdm_setting},
    {"usbkbdm_end", usbkbdm_end},
    {"usbkbdm_init_0036ABF0", usbkbdm_init_0036ABF0},
    {"getPS2KbData", getPS2KbData},
    {"roman_makedisp", roman_makedisp},
    {"trans_roman", trans_roman},
    {"bunsetu_len", disp_select},
};

// Nine calls that give -1 each add up to -9. A call added here changes that total, which the test
// below compares.
int32_t refused_results() {
  int32_t sum = 0;
  sum += sceUsbKbGetInfo(0) + sceUsbKbInit(0) + sceUsbKbRead(0, 0) + sceUsbKbSetArrangement(0, 0);
  sum += sceUsbKbSetCodeType(0, 0) + sceUsbKbSetLEDMode(0, 0) + sceUsbKbSetReadMode(0, 0);
  sum += sceUsbKbSetRepeat(0, 0, 0) + sceUsbKbSync(0, 0);
  return sum;
}

}  // namespace

TEST(AbsentServices, each_member_gives_0_and_is_reported_once) {
  // The list is emptied first because its whole length is compared below, not its growth.
  port_holes_reset();
  // Three bytes take in the terminator, so b1 holds one double-byte character as a proper string.
  memcpy(b1, "\x82\xa9", 3);
  // The second round runs after the whole table has been reported once, so a repeated call must
  // find its own entry among the others instead of adding a new one.
  for (int32_t round = 0; round < 2; round++) {
    for (const member& m : members) {
      CASE(m.name, round);
      EXPECT_EQ(m.call(), 0);
    }
  }
  CASE(nullptr, 0);
  EXPECT_EQ(port_hole_count, static_cast<int32_t>(sizeof members / sizeof members[0]));
  for (const member& m : members) {
    CASE(m.name, 0);
    // One entry with a count of 2 shows that the repeat was counted even though it added no line.
    EXPECT_EQ(flow_test::hole_calls(m.name), 2u);
  }
  CASE(nullptr, 0);
  // The buffers passed stay as they were.
  EXPECT_EQ(b1[0], 0x82);
  EXPECT_EQ(b1[1], 0xa9);
  // The refused calls come after the length check, so the table's members alone decide that count.
  EXPECT_EQ(refused_results(), -9);
}

TEST(AbsentServices, request_and_result_tables_hold_the_members) {
  flow_test::fresh_pools();
  struct cell {
    uint32_t request;
    int32_t (*entry)();
  };
  // Some requests share an entry: 15 and 16 both go to api_Rstrconv, 37 and 44 both to
  // api_khhenkan. Others go to api_none, which keeps their cells callable.
  const cell cells[] = {{1, api_none},      {14, api_none},       {15, api_Rstrconv},   {16, api_Rstrconv},
                        {17, api_none},     {19, api_henkan},     {21, api_movekh},     {23, api_moveblk},
                        {24, api_allfix},   {25, api_select},     {27, api_none},       {28, api_dicopen},
                        {29, api_dicclose}, {31, api_touroku},    {32, apis_dicname},   {33, api_khlong},
                        {34, api_khshort},  {35, api_backbunsetu}, {36, api_nextbunsetu}, {37, api_khhenkan},
                        {44, api_khhenkan}, {45, api_none},       {63, api_none}};
  for (const cell& c : cells) {
    CASE("request", c.request);
    // Requests count from 1 and cells from 0, so request 15 is read from cell 14. The cells hold
    // 32-bit slots and not native pointers, hence the conversion before comparing.
    EXPECT_EQ(api_func_tbl[c.request - 1], port_slot_of(c.entry));
  }
  CASE(nullptr, 0);
  // The order is part of what is checked, since a result handler is found by its index.
  int32_t (*const results[])() = {SetResult_GetInfo, SetResult_Read, SetResult_GetLocation, SetResult_SetLEDStatus,
                                  SetResult_SetLEDMode};
  for (uint32_t i = 0; i < 5; i++) EXPECT_EQ(usbkb_result_tbl[i], port_slot_of(results[i]));
}

// Each member twice, then the refused calls' results.
SCENARIO(text_holes) {
  // Two calls a member make the printed count 2 while each name still takes one line.
  for (int32_t round = 0; round < 2; round++) {
    for (const member& m : members) m.call();
  }
  printf("refused %d\n", refused_results());
  // The list is not reset in this scenario, so a report made earlier in the run would be printed
  // too.
  for (int32_t i = 0; i < port_hole_count; i++) printf("hole %s calls %u\n", port_holes[i].name, port_holes[i].calls);
}
