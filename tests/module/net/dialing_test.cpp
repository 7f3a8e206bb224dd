// The dial-up run frame by frame against the PPP status double: the first frame, the connecting
// dialog and the 32-frame wait, the 100 polls before each judgement, the redials and the error
// codes of each failure reason, the player's cancel, and the hand-over to the look-up.
#include "tests/module/net/connection_fixture.h"

using namespace conn_test;

namespace {

// One frame of connection step 1 as the connection task would run it.
void dial_frame() {
  frame++;
  internet_connect_00();
}

// Runs frames until the connection step leaves the dial-up or `limit` frames have passed.
int32_t dial_until_handed_over(int32_t limit) {
  for (int32_t n = 0; n < limit; n++) {
    dial_frame();
    if (COM_R_No_0 != com_step_dialing) return n + 1;
  }
  return -1;
}

}  // namespace

TEST(dialing, the_first_frame_builds_the_open_records_and_the_dialled_prefix) {
  const struct {
    uint32_t flag;
    const char* prefix;  // GAISENTelNo's 8 bytes
    const char* dialled;
  } cases[] = {
      {1, "90\0\0\0\0\0\0", "90,"},
      {1, "12345678", "1234,"},  // no terminator in the file: four characters at most
      {1, "\0\0\0\0\0\0\0\0", ","},
      {0, "777\0\0\0\0\0", ""},
  };
  int k = 0;
  for (const auto& c : cases) {
    CASE(c.dialled, k++);
    fresh();
    memset(outline_buff, 0xEE, sizeof outline_buff);
    COM_R_No_0 = com_step_dialing;
    outline_flag = c.flag;
    memcpy(GAISENTelNo, c.prefix, 8);
    modem_device_no = 3;
    dial_frame();
    // dialing_00 and dialing_10_00 in one frame.
    EXPECT_EQ(COM_R_No_1, 1);
    EXPECT_EQ(COM_R_No_2, 1);
    EXPECT_EQ(at_script_device, 3);
    EXPECT_EQ(memcmp(outline_buff, c.dialled, strlen(c.dialled) + 1), 0);
    for (size_t i = strlen(c.dialled); i < sizeof outline_buff; i++) EXPECT_EQ(outline_buff[i], 0);
    EXPECT_EQ(ppp_open_param()->number, port_data_addr_telephone_no);
    EXPECT_EQ(ppp_open_param()->serial, port_data_addr_aSerialParam);
    EXPECT_EQ(reinterpret_cast<PPP_TELEPHONE_PARAM*>(aTelephoneParam)->outline, c.flag);
  }
  bool reported = false;
  for (int32_t i = 0; i < port_live_arg_count; i++) {
    if (strcmp(port_live_args[i], "dialing:566") == 0) reported = true;
  }
  EXPECT_TRUE(reported);
}

TEST(dialing, a_connected_link_opens_after_32_frames_is_judged_after_100_polls_and_hands_over) {
  fresh();
  COM_R_No_0 = com_step_dialing;
  dcon_task_timer() = 3;  // what the connect screen left for dialing_50 and dialing_60
  script[0] = {ppp_connected, 0};
  memset(dns_domain_text, 0, sizeof dns_domain_text);
  strcpy(reinterpret_cast<char*>(dns_domain_text), "domain.test");
  dial_frame();  // dialing_00 + dialing_10_00
  dial_frame();  // dialing_10_01
  EXPECT_EQ(calls("screen_reset"), 1);
  EXPECT_EQ(calls("bg"), 1);
  EXPECT_EQ(calls("dialog 24"), 1);
  EXPECT_EQ(calls("fade 0 20 0"), 1);
  EXPECT_EQ(stream_stops, 1);
  EXPECT_EQ(Vs_Cnt_1, 3);
  EXPECT_EQ(Vs_Cnt_2, 2);
  reset_NG_flag = 0;
  for (int i = 0; i < 31; i++) dial_frame();
  EXPECT_EQ(open_calls, 0);
  EXPECT_EQ(reset_NG_flag, 0u);  // not guarded while the dialog waits
  dial_frame();                  // the 32nd frame of the wait
  ASSERT_EQ(open_calls, 1);
  EXPECT_EQ(open_argument, port_data_addr_aOpenParam);
  EXPECT_EQ(AveOpenHandle, 0x12345);
  EXPECT_EQ(COMconnect, 1);
  EXPECT_EQ(reset_NG_flag, 1u);
  EXPECT_EQ(calls("at_init;initialize;set_dns;open"), 1);
  for (uint32_t v : set_dns_args) EXPECT_EQ(v, 0u);
  EXPECT_EQ(COM_R_No_1, 2);
  for (int i = 0; i < 100; i++) dial_frame();
  EXPECT_EQ(status_queries, 100);
  EXPECT_EQ(COM_R_No_1, 2);
  dial_frame();  // below 0: on to the judgement
  EXPECT_EQ(COM_R_No_1, 3);
  dial_frame();  // connected
  EXPECT_EQ(COM_R_No_1, 4);
  EXPECT_EQ(PPP_ErrorStatus, ppp_error_dial);
  dial_frame();  // the DNS set-up
  EXPECT_STREQ(reinterpret_cast<const char*>(DnsName), "domain.test");
  EXPECT_EQ(get_dns_args[0], port_data_addr_myip);
  EXPECT_EQ(get_dns_args[5], port_data_addr_hisdns2);
  EXPECT_EQ(PPP_DnsServer1, 0x0D0C0B0Au);
  EXPECT_EQ(PPP_DnsServer2, 0x04030201u);
  EXPECT_EQ(dns_args[0], port_data_addr_DnsName);
  EXPECT_EQ(dns_args[1], 0x0D0C0B0Au);
  EXPECT_EQ(COM_R_No_1, 5);
  // dialing_50 runs the task timer down from 3 to 1, then dialing_60 from 1.
  dial_frame();
  dial_frame();
  EXPECT_EQ(COM_R_No_1, 5);
  dial_frame();
  EXPECT_EQ(COM_R_No_1, 6);
  dial_frame();
  EXPECT_EQ(COM_R_No_0, com_step_lookup);
  EXPECT_EQ(COM_R_No_1, 0);
  EXPECT_EQ(COM_R_No_2, 0);
}

TEST(dialing, each_failure_reason_redials_as_often_as_it_may_then_hands_its_code_to_the_hang_up) {
  const struct {
    uint16_t reason;
    uint8_t mode_state;
    int32_t attempts;
    uint8_t code;
  } cases[] = {
      {1, 0, 3, ppp_error_dial}, {2, 0, 1, ppp_error_reason2}, {3, 3, 2, ppp_error_reason3},
      {3, 1, 1, ppp_error_reason3}, {6, 3, 1, ppp_error_reason6}, {9, 0, 1, ppp_error_dial},
  };
  int k = 0;
  for (const auto& c : cases) {
    CASE("reason", k++);
    fresh();
    COM_R_No_0 = com_step_dialing;
    Net_mode_state = c.mode_state;
    // State 8: the attempt has ended, and the link counts as closed for the redial's hang-up.
    script[0] = {ppp_closed_or_ended, c.reason};
    int32_t closed_at[4] = {}, closes = 0;
    uint8_t was_connected = 0;
    for (int32_t n = 0; n < 5000 && COM_R_No_0 == com_step_dialing; n++) {
      dial_frame();
      if (was_connected && COMconnect == 0 && closes < 4) closed_at[closes++] = frame;
      was_connected = COMconnect;
    }
    EXPECT_EQ(COM_R_No_0, com_step_disconnect);
    EXPECT_EQ(COM_R_No_1, 0);
    EXPECT_EQ(PPP_ErrorStatus, c.code);
    EXPECT_EQ(open_calls, c.attempts);
    EXPECT_EQ(calls("dialog 24"), 1);  // the redials keep the connecting dialog
    EXPECT_EQ(closes, c.attempts - 1);
    // Each redial opens the link 300 frames after its hang-up has finished.
    for (int32_t i = 0; i + 1 < c.attempts; i++) EXPECT_EQ(open_frames[i + 1] - closed_at[i], 302);
    EXPECT_EQ(stream_stops, 2);  // dialing_10_01 and the failure
    // The judged attempt counters end at 0 once their last attempt has gone.
    if (c.reason == 1) EXPECT_EQ(Vs_Cnt_1, 0);
    if (c.reason == 3) EXPECT_EQ(Vs_Cnt_2, 0);
  }
}

TEST(dialing, an_unchanged_status_polls_again_for_100_frames) {
  fresh(0);
  COM_R_No_0 = com_step_dialing;
  for (int i = 0; i < 34 + 101; i++) dial_frame();
  EXPECT_EQ(COM_R_No_1, 3);
  dial_frame();
  EXPECT_EQ(COM_R_No_1, 2);
  EXPECT_EQ(conn_step_timer(), 100);
  for (int i = 0; i < 2000; i++) dial_frame();
  EXPECT_EQ(COM_R_No_0, com_step_dialing);  // never connected, never ended: polls for ever
  EXPECT_EQ(open_calls, 1);
}

TEST(dialing, the_cancel_bit_held_61_frames_in_a_row_cancels_and_60_do_not) {
  const struct {
    int32_t release_at;  // frame of the polling on which the bit is let go once, 0 never
    int32_t hold_for;    // frames held in all, 0 for ever
    int32_t handed_over;  // polling frame on which the code is set, -1 never within 400
  } cases[] = {
      {0, 0, 62},   // 61 frames cancel the polling, the judgement frame sets the code
      {30, 0, 92},  // one frame released restarts the count
      {0, 60, -1},
  };
  int k = 0;
  for (const auto& c : cases) {
    CASE("cancel", k++);
    fresh(0);
    COM_R_No_0 = com_step_dialing;
    for (int i = 0; i < 34; i++) dial_frame();  // up to the open
    ASSERT_EQ(COM_R_No_1, 2);
    int32_t n = 0, over = -1;
    for (n = 1; n <= 400 && over < 0; n++) {
      bool held = (c.hold_for == 0 || n <= c.hold_for) && n != c.release_at;
      hold_cancel(held);
      dial_frame();
      if (COM_R_No_0 != com_step_dialing) over = n;
    }
    EXPECT_EQ(over, c.handed_over);
    if (c.handed_over > 0) {
      EXPECT_EQ(PPP_ErrorStatus, ppp_error_cancelled);
      EXPECT_EQ(COM_R_No_0, com_step_disconnect);
      EXPECT_EQ(stream_stops, 2);
    }
  }
}

TEST(dialing, the_cancel_bit_also_ends_the_wait_before_a_redial) {
  fresh();
  COM_R_No_0 = com_step_dialing;
  script[0] = {ppp_closed_or_ended, 1};
  while (COM_R_No_1 != 7 && frame < 2000) dial_frame();
  while (COM_R_No_2 != 2 && frame < 2000) dial_frame();
  ASSERT_EQ(COM_R_No_2, 2);
  int32_t start = frame;
  hold_cancel(true);
  EXPECT_EQ(dial_until_handed_over(100), 61);
  EXPECT_EQ(frame - start, 61);
  EXPECT_EQ(PPP_ErrorStatus, ppp_error_cancelled);
  EXPECT_EQ(open_calls, 1);
  EXPECT_EQ(conn_step_timer(), 0);
}

TEST(dialing, a_step_byte_past_its_table_is_one_hole) {
  fresh();
  const struct {
    uint8_t step, sub_step;
    const char* hole;
  } cases[] = {{8, 0, "dial_jmp_tbl[8]"}, {200, 0, "dial_jmp_tbl[200]"}, {1, 3, "dial10_jmp_tbl[3]"}};
  int k = 0;
  for (const auto& c : cases) {
    CASE(c.hole, k++);
    COM_R_No_1 = c.step;
    COM_R_No_2 = c.sub_step;
    uint32_t before = flow_test::hole_calls(c.hole);
    EXPECT_EQ(dialing_proc(0), 0);
    EXPECT_EQ(flow_test::hole_calls(c.hole), before + 1);
    EXPECT_EQ(COM_R_No_1, c.step);
  }
}
