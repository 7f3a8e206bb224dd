// The hang-up over status sequences, the host look-up over pending and failed answers, the switch
// to a direct modem match and the hang-up after an error step by step, the connect screen's error
// entry and the interface descriptor.
#include "tests/module/net/connection_fixture.h"

using namespace conn_test;

namespace {

// Runs `step` until it has run `limit` frames or `done` holds; the frames run.
template <typename Step, typename Done>
int32_t run_until(Step step, Done done, int32_t limit) {
  // The frame counter moves before the step and `done` is tested after it, so the result counts
  // from 1 and at least one step runs even if `done` held beforehand. Reaching the limit gives -1,
  // which no expected count can match.
  for (int32_t n = 1; n <= limit; n++) {
    frame++;
    step();
    if (done()) return n;
  }
  return -1;
}

}  // namespace

// Each status that does not end the hang-up costs another 102 frames: 104 for one query, 104 + 102
// = 206 for two, 206 + 102 = 308 for three.
TEST(disconnect, returns_1_only_on_the_frame_after_a_closed_status_and_waits_again_otherwise) {
  const struct {
    link_status statuses[3];
    int32_t length;
    int32_t finished_on;
  } cases[] = {
      {{{0, 0}}, 1, 104},
      {{{8, 0}}, 1, 104},
      {{{5, 0}, {8, 0}}, 2, 206},
      {{{4, 0}, {12, 0}, {0, 0}}, 3, 308},  // 12 is not 8: the bit test masks bit 3 only
  };
  int k = 0;
  for (const auto& c : cases) {
    CASE("statuses", k++);
    fresh();
    // All three slots are copied, but the unused ones are zero, the same as a closed status.
    // `script_length` marks how many belong to the case, and the query count below must equal it.
    memcpy(script, c.statuses, sizeof c.statuses);
    script_length = c.length;
    COMconnect = 1;
    // The high half is non-zero so that a close given the full 32-bit value would not compare
    // equal to 5.
    AveOpenHandle = 0x7FFF0005;
    int32_t finished = -1;
    for (int32_t n = 1; n <= 400 && finished < 0; n++) {
      // Cleared before every call, so the check after it proves that this very call raised the
      // flag, the finishing call included.
      reset_NG_flag = 0;
      int32_t r = disconnect();
      EXPECT_EQ(reset_NG_flag, 1u);
      if (r == 1) finished = n;
      // The connected flag must hold through the whole wait and drop just with the return of 1,
      // since callers could otherwise take a line still closing for a closed one.
      if (r != 1) EXPECT_EQ(COMconnect, 1);
    }
    EXPECT_EQ(finished, c.finished_on);
    EXPECT_EQ(status_queries, c.length);
    EXPECT_EQ(close_handle, 5);  // the handle as a 16-bit value
    EXPECT_EQ(COMconnect, 0);
    EXPECT_EQ(COM_R_No_Disconnect, 0);
    EXPECT_EQ(calls("close"), 1);
    EXPECT_EQ(calls("dns_dispose;terminate;at_disp"), 1);
  }
}

// The first call starts the look-up and asks for no answer. Calls 2 and 3 read 0 and stay on
// sub-step 1. Call 4 reads 5 and moves to sub-step 2 but still returns -2, so the failure shows
// from call 5 on.
TEST(host_lookup, tcp_init_is_pending_while_the_answer_is_0_and_failed_from_sub_step_2) {
  fresh();
  answers[0] = 0;
  answers[1] = 0;
  answers[2] = 5;
  answer_count = 3;
  // 17 and 2 are marker values: `tcp_init` must leave the error and the main step alone, because
  // setting them is the work of the connection step tested next.
  PPP_ErrorStatus = 17;
  COM_R_No_0 = 2;
  const int32_t results[] = {-2, -2, -2, -2, -1, -1};
  const uint8_t sub_steps[] = {1, 1, 1, 2, 2, 2};
  for (int i = 0; i < 6; i++) {
    CASE("call", i);
    EXPECT_EQ(tcp_init(), results[i]);
    EXPECT_EQ(COM_R_No_2, sub_steps[i]);
  }
  EXPECT_EQ(asked_host, port_data_addr_lobby_host_name);
  EXPECT_EQ(TicketID, 77);
  EXPECT_EQ(asked_ticket, 77);
  // Three queries over six calls: none on the starting call and none once sub-step 2 is reached.
  EXPECT_EQ(answer_queries, 3);
  EXPECT_EQ(PPP_ErrorStatus, 17);
  EXPECT_EQ(COM_R_No_0, 2);
}

TEST(host_lookup, the_connection_step_fails_with_239_into_the_hang_up) {
  const struct {
    int32_t answers[2];
    int32_t count;
    int32_t failed_on;  // call on which the step hands over, -1 none within 50
  } cases[] = {{{0}, 1, -1}, {{-1}, 1, 3}, {{0, 3}, 2, 4}};
  // With the answer -1 the calls are start, read, fail, which gives 3. The answers 0 and 3 add one
  // pending read, which gives 4. A negative and a positive answer both end in the hang-up here.
  int k = 0;
  for (const auto& c : cases) {
    CASE("answers", k++);
    fresh();
    memcpy(answers, c.answers, sizeof c.answers);
    answer_count = c.count;
    COM_R_No_0 = com_step_lookup;
    int32_t n = run_until([] { internet_connect_10(); }, [] { return COM_R_No_0 != com_step_lookup; }, 50);
    EXPECT_EQ(n, c.failed_on);
    EXPECT_EQ(calls("lookup"), 1);
    if (c.failed_on > 0) {
      EXPECT_EQ(PPP_ErrorStatus, ppp_error_lookup);
      EXPECT_EQ(COM_R_No_0, com_step_disconnect);
    } else {
      // A look-up still pending after 50 calls keeps its sub-step and records no error; the step
      // itself sets no time limit within that span.
      EXPECT_EQ(COM_R_No_2, 1);
      EXPECT_EQ(PPP_ErrorStatus, 0);
    }
  }
}

TEST(internet_to_modem, closes_hangs_up_shows_the_matching_dialog_and_starts_the_modem_match) {
  const struct {
    uint8_t user_id;
    uint8_t paused;
    uint8_t player;
  } cases[] = {{0, 0, 1}, {1, 1, 2}, {7, 0, 2}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("user", k++);
    fresh(0);
    COM_R_No_0 = 4;
    USER_PL_ID = c.user_id;
    sys_work()->sound_paused = c.paused;
    net_sock = 42;
    internet_to_modem();
    EXPECT_EQ(stream_stops, 1);
    EXPECT_EQ(COM_R_No_1, 1);
    internet_to_modem();
    EXPECT_EQ(closed_socket, 42);
    EXPECT_EQ(conn_step_timer(), 60);
    // 61 frames to go below 0, then the hang-up's 104.
    EXPECT_EQ(run_until([] { internet_to_modem(); }, [] { return COM_R_No_1 == 3; }, 200), 61);
    EXPECT_EQ(run_until([] { internet_to_modem(); }, [] { return COM_R_No_1 == 4; }, 400), 104);
    EXPECT_EQ(reset_NG_flag, 1u);
    EXPECT_EQ(sys_work()->sound_paused, 0);
    // The flag ends at 0 in every case, but the call that lifts the pause is expected just where
    // the sound was paused, so the count equals the starting flag.
    EXPECT_EQ(calls("pause_off"), c.paused);
    internet_to_modem();
    EXPECT_EQ(calls("matching"), 1);
    // This timer is done on reaching 0, so 32 takes 32 frames, unlike the 60 above, which has to
    // pass below 0 and takes 61.
    EXPECT_EQ(dcon_task_timer(), 32);
    EXPECT_EQ(reset_NG_flag, 0u);
    // 32 frames of the matching dialog.
    EXPECT_EQ(run_until([] { internet_to_modem(); }, [] { return COM_R_No_1 == 6; }, 100), 32);
    EXPECT_EQ(reset_NG_flag, 0u);
    EXPECT_EQ(stream_stops, 2);
    internet_to_modem();
    EXPECT_EQ(COM_R_No_0, com_step_modem_match);
    EXPECT_EQ(COM_R_No_1, 0);
    EXPECT_EQ(SEL_PLAYER, c.player);
  }
}

// Follows the same order as the change to a modem match: stop the stream, close the socket, wait
// 61 frames, hang up in 104. It differs in the end, where the error is handed on.
TEST(internet_disconnect, hangs_up_and_hands_the_error_code_to_the_connection_task) {
  fresh(8);
  COM_R_No_0 = com_step_disconnect;
  COMconnect = 1;
  PPP_ErrorStatus = ppp_error_reason6;
  net_sock = 9;
  internet_disconnect();
  EXPECT_EQ(stream_stops, 1);
  internet_disconnect();
  EXPECT_EQ(closed_socket, 9);
  EXPECT_EQ(COM_R_No_1, 2);
  EXPECT_EQ(run_until([] { internet_disconnect(); }, [] { return COM_R_No_1 == 3; }, 200), 61);
  // The code is still held back after the wait; the connection task may see it once the line is
  // down, together with the return to the wait step.
  EXPECT_EQ(COM_RET, 0);
  EXPECT_EQ(run_until([] { internet_disconnect(); }, [] { return COM_R_No_0 != com_step_disconnect; }, 400), 104);
  EXPECT_EQ(COM_R_No_0, com_step_wait);
  EXPECT_EQ(COM_RET, ppp_error_reason6);
  EXPECT_EQ(COMconnect, 0);
  EXPECT_EQ(stream_stops, 2);
}

TEST(connection_errors, the_error_entry_sets_the_connect_screens_error_step) {
  fresh();
  // A non-zero fill shows both that the sub-step is really cleared and, in the loop below, that no
  // byte beyond the three named ones is written.
  memset(dcon_tk_w, 0x5A, sizeof dcon_tk_w);
  EXPECT_EQ(Set_PPPModemError(0x1F0), 0);  // stored as a byte: 240
  EXPECT_EQ(dcon_tk_w[dcon_error_dialog], 240);
  EXPECT_EQ(dcon_tk_w[dcon_connect_step], 4);
  EXPECT_EQ(dcon_tk_w[dcon_connect_sub_step], 0);
  for (uint32_t i = 0; i < sizeof dcon_tk_w; i++) {
    if (i != dcon_error_dialog && i != dcon_connect_step && i != dcon_connect_sub_step) EXPECT_EQ(dcon_tk_w[i], 0x5A);
  }
}

TEST(interface_type, letters_give_their_type_and_sub_code_and_leave_byte_0) {
  const struct {
    int32_t letter;
    uint16_t type, matched_type;
    uint8_t sub, matched_sub;
  } cases[] = {
      {0, 0, 0, 0, 0},           {'A', 1, 1, 0, 0},         {'c', 8, 8, 0, 0},
      {'s', 1, 1, 96, 96},       {'y', 1, 1, 115, 115},     {'B', 0x8000, 0x8000, 0, 0},
      {'A' + 256, 0x8000, 1, 0, 0}, {'s' + 512, 0x8000, 1, 0, 96}, {256, 0x8000, 0, 0, 0},
  };
  int k = 0;
  for (const auto& c : cases) {
    CASE("letter", k++);
    uint8_t d[6];
    memset(d, 0xC3, sizeof d);
    EXPECT_EQ(Set_Interface_Type(port_addr(d), c.letter), 0);
    EXPECT_EQ(d[0], 0xC3);
    EXPECT_EQ(d[1], c.sub);
    EXPECT_EQ(static_cast<uint16_t>(d[2] | d[3] << 8), c.type);
    EXPECT_EQ(d[4], 0xC3);
    // Filled afresh so that the second function cannot pass on bytes the first one left.
    memset(d, 0xC3, sizeof d);
    Set_Interface_Type__matched(port_addr(d), c.letter);
    EXPECT_EQ(d[0], 0xC3);
    EXPECT_EQ(d[1], c.matched_sub);
    EXPECT_EQ(static_cast<uint16_t>(d[2] | d[3] << 8), c.matched_type);
  }
}
