// The connection clock's text and object, the rest time object, the recency query, the versus
// parameter record and the message-set selection.
#include "tests/module/net/net_fixture.h"
#include "game/net/select_screens.h"

using namespace net_test;

namespace {

// The translucency last passed to rec_trnsl, and its value at each of the first eight draws, so a
// test can tell what was in force while the text was drawn from what was left afterwards.
float trnsl_now, trnsl_at_draw[8];
int32_t trnsl_calls;
void rec_trnsl(float t) {
  trnsl_now = t;
  trnsl_calls++;
}
int32_t rec_clock_disp(uint32_t s, float x, float y, float depth) {
  // Sampled before rec_disp runs, while text_count is still this draw's index: the first draw
  // fills slot 0. Draws past the eighth are not sampled.
  if (text_count < 8) trnsl_at_draw[text_count] = trnsl_now;
  return rec_disp(s, x, y, depth);
}

void fresh_clock() {
  fresh();
  port_test::bind(ss_call::nfSetTrnsl, &rec_trnsl);
  port_test::bind(net_call::nfDisp, &rec_clock_disp);
  trnsl_now = 1.0f;
  trnsl_calls = 0;
  // The hours have no fixed width, so the text grows from 7 characters at 0:00:00 to 10 at
  // 1000:00:00.
  strcpy(reinterpret_cast<char*>(anon_202_003DFE38), "%d:%02d:%02d");
}

// The message file lies 0x300000 past the free work area's start; the tests point that start
// so the file is this buffer.
uint8_t message_file[256];
uint8_t* file() { return message_file; }
void put32(uint32_t offset, uint32_t v) { memcpy(file() + offset, &v, 4); }

}  // namespace

// The timer counts sixtieths of a second: 2159999 / 60 is 35999 whole seconds, 9:59:59, and one
// tick more gives 10:00:00. The largest int32_t still formats, as 9942:03:14.
TEST(net_timers, the_clock_text_moves_right_as_the_hours_grow) {
  const struct {
    int32_t timer;
    const char* text;
    // Each hour digit after the first adds 6: 28, 34, 40, then 46 for four digits.
    float x;
  } cases[] = {{0, "0:00:00", 28.0f},
               {2159999, "9:59:59", 28.0f},
               {2160000, "10:00:00", 34.0f},
               {21600000, "100:00:00", 40.0f},
               {216000000, "1000:00:00", 46.0f},
               {2147483647, "9942:03:14", 46.0f}};
  int k = 0;
  for (const auto& c : cases) {
    CASE(c.text, k++);
    fresh_clock();
    isp_connect_timer = c.timer;
    net_time_str(0.25f);
    ASSERT_EQ(text_count, 1);
    EXPECT_STREQ(texts[0].text, c.text);
    EXPECT_EQ(texts[0].x, c.x);
    EXPECT_EQ(texts[0].y, 434.0f);
    EXPECT_EQ(texts[0].depth, 1139.0f);
    EXPECT_EQ(texts[0].colour, 0);
    EXPECT_EQ(trnsl_at_draw[0], 0.25f);
    // The draw saw 0.25, so 1 here means net_time_str put full opacity back after drawing.
    EXPECT_EQ(trnsl_now, 1.0f);
  }
  port_test::unbind(ss_call::nfSetTrnsl);
  port_test::unbind(net_call::nfDisp);
}

TEST(net_timers, the_clock_object_is_made_only_in_the_lobby) {
  fresh();
  COM_R_No_0 = 2;
  // A value the call would not write itself, so finding 7 afterwards shows the flag was left
  // alone.
  net_time_flag = 7;
  net_time_disp();
  EXPECT_EQ(list3(), 0);
  EXPECT_EQ(net_time_flag, 7u);
  COM_R_No_0 = 3;
  net_time_flag = 0;
  net_time_disp();
  ASSERT_EQ(list3(), 1);
  NET_EFF* e = net_eff(work_at(Work_chain_top[3]));
  EXPECT_EQ(e->part, 43);
  EXPECT_EQ(e->move, port_slot_of(&net_time_move));
  EXPECT_EQ(e->shown, 0);
  EXPECT_EQ(e->flags & 0x20u, 0x20u);
  EXPECT_EQ(net_time_flag, 1u);
  COM_R_No_0 = 0;

  // Starts again with list 3 empty, so the count of 1 below is the rest time object alone.
  fresh();
  EXPECT_EQ(set_rest_time(), 0);
  ASSERT_EQ(list3(), 1);
  e = net_eff(work_at(Work_chain_top[3]));
  EXPECT_EQ(e->move, port_slot_of(&rest_time_move));
  EXPECT_EQ(e->flags & 0x10u, 0x10u);
  EXPECT_EQ(e->x, 28.0f);
  EXPECT_EQ(e->y, -207.0f);
  EXPECT_EQ(e->sx, 2.15f);
}

// The first field of an entry marks it in use (1 and 2 both count) and the second is its recency.
TEST(net_timers, the_largest_recency_counts_entries_in_use_only) {
  memset(entid_tab, 0, sizeof entid_tab);
  entid_tab[5] = {1, 9, 0, 0, -1};
  entid_tab[7] = {0, 200, 0, 0, -1};  // free
  entid_tab[127] = {2, 3, 0, 0, -1};
  // Four pairs of 8 bytes, the id first in each. Id 5 gives 9, id 7 is free so its 200 is ignored,
  // and id 127 gives 3: the largest is 9. A start 16 bytes on skips two pairs and leaves 3.
  uint32_t ids[8] = {5, 0, 200, 0, 7, 0, 127, 0};
  uint32_t at = port_addr(ids);
  EXPECT_EQ(get_maxtime(at, 4), 9);
  EXPECT_EQ(get_maxtime(at, 0), 0);
  EXPECT_EQ(get_maxtime(at, -3), 0);
  EXPECT_EQ(get_maxtime(at + 16, 2), 3);
}

TEST(net_timers, the_versus_record_carries_the_local_settings_in_its_fixed_layout) {
  static uint8_t record[640];
  // The fill shows which bytes the call leaves alone: byte 553, just past the last one written,
  // must still hold it.
  memset(record, 0xEE, sizeof record);
  for (uint32_t i = 0; i < sizeof SerifuWork; i++) SerifuWork[i] = static_cast<uint8_t>(i);
  for (uint32_t i = 0; i < sizeof PlayerName; i++) PlayerName[i] = static_cast<uint8_t>(i * 3);
  for (uint32_t i = 0; i < 8; i++) ColPlayer[i] = static_cast<uint8_t>(0x40 + i), UsePlayer[i] = static_cast<uint8_t>(0x50 + i);
  for (uint32_t i = 0; i < sizeof CS_Option_Work; i++) CS_Option_Work[i] = static_cast<uint8_t>(0x80 + i);
  for (uint32_t i = 0; i < sizeof CS_Groove_Work; i++) CS_Groove_Work[i] = static_cast<uint8_t>(0x10 + i);
  uint8_t grooves[40];
  memcpy(grooves, CS_Groove_Work, sizeof grooves);
  EXPECT_EQ(set_net_vsconf(port_addr(record)), 0);
  EXPECT_EQ(CS_net_vsconf, port_addr(record));
  EXPECT_EQ(memcmp(record, SerifuWork, 96), 0);
  EXPECT_EQ(memcmp(record + 96, PlayerName, 384), 0);
  EXPECT_EQ(record[480], 0x40);
  EXPECT_EQ(record[495], 0x57);
  EXPECT_EQ(record[496], 0x80 + 32);
  EXPECT_EQ(record[511], 0x80 + 47);
  EXPECT_EQ(record[512], 0x10);
  // Groove byte 2, and byte 22 at 534, become 2 in the record while option byte 10 is nonzero.
  // CS_Groove_Work itself stays unchanged, and with the option at 0 the record gets the groove's
  // own 0x12.
  EXPECT_EQ(record[514], 2);  // option byte 10 is set
  EXPECT_EQ(record[534], 2);
  EXPECT_EQ(record[551], 0x10 + 39);
  EXPECT_EQ(record[552], 0x80 + 31);
  EXPECT_EQ(record[553], 0xEE);
  EXPECT_EQ(memcmp(CS_Groove_Work, grooves, sizeof grooves), 0);
  CS_Option_Work[10] = 0;
  set_net_vsconf(port_addr(record));
  EXPECT_EQ(record[514], 0x12);
  EXPECT_EQ(get_net_vsconf(0x1234), 0);
  EXPECT_EQ(CS_net_vsconf, 0x1234u);
  CS_net_vsconf = port_data_addr_VS_GAME_PARAM;
}

TEST(net_timers, message_sets_are_found_through_the_file_tables_and_nothing_outside_memory) {
  uint32_t free_area_before = RAM_FREE_WORK_START;
  // If this subtraction wraps below zero, adding 0x300000 wraps back to the buffer, as the
  // arithmetic is unsigned.
  RAM_FREE_WORK_START = port_addr(message_file) - 0x300000;
  memset(file(), 0, sizeof message_file);
  // Every entry is an offset from the file's start. Group 0, set 1: word 0 leads to 16, which
  // holds 40; the set's entry at 44 holds 88, the message table, whose first word 120 is the
  // message. Its count comes through word 4: 32 holds 64, and byte 65 is 1.
  put32(0, 16);    // group table
  put32(4, 32);    // count table
  put32(16, 40);   // group 0: set table
  put32(20, 48);   // group 1: set table
  put32(32, 64);   // group 0's count bytes
  put32(36, 68);   // group 1's count bytes
  put32(40, 80);   // group 0 set 0: message table
  put32(44, 88);   // group 0 set 1
  put32(48, 96);   // group 1 set 0
  file()[64] = 2;
  file()[65] = 1;
  file()[68] = 0;
  put32(88, 120);
  put32(96, 0xFFFFFFF0u);  // a message outside memory
  EXPECT_EQ(set_mess_adrs(0, 1), RAM_FREE_WORK_START);
  EXPECT_EQ(mes_adrs, RAM_FREE_WORK_START + 0x300000 + 88);
  EXPECT_EQ(mes_cnt, 1);
  EXPECT_EQ(get_mess_adrs(0), RAM_FREE_WORK_START + 0x300000 + 120);
  set_mess_adrs(1, 0);
  EXPECT_EQ(mes_cnt, 0);
  EXPECT_EQ(get_mess_adrs(0), 0u);
  // A table that cannot be reached clears both the address and the count, so get_mess_adrs then
  // returns 0. A negative group clears the address too.
  put32(20, 0x7FFFFFF0u);  // group 1's set table outside memory
  set_mess_adrs(1, 0);
  EXPECT_EQ(mes_adrs, 0u);
  EXPECT_EQ(mes_cnt, 0);
  EXPECT_EQ(get_mess_adrs(0), 0u);
  set_mess_adrs(-5, 0);
  EXPECT_EQ(mes_adrs, 0u);
  RAM_FREE_WORK_START = free_area_before;
}
