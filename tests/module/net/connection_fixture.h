// Doubles for the connection layer's tests: a PPP library whose status record plays a script of
// link states, a resolver with scripted answers, and recorders of the stream, dialog, fade and
// socket calls, all kept in one call log.
#pragma once
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/net/connection.h"
#include "port/records/sys.h"
#include "port/runtime/module_address.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/call_log.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"

namespace conn_test {

// Being inline, these variables are one copy shared by the test files of a program that include
// this header, so fresh has to reset them between tests.
inline char calls_text[8192];
inline int32_t frame;
inline void note(const char* text) {
  size_t n = strlen(calls_text);
  // The 2 covers the separator and the closing zero. An entry that does not fit is dropped without
  // a sign: 1170 entries of "status;" fill the log, and later calls no longer show in it.
  if (n + strlen(text) + 2 < sizeof calls_text) {
    strcat(calls_text, text);
    strcat(calls_text, ";");
  }
}
inline int32_t calls(const char* text) { return port_test::call_log_count(calls_text, text); }

// The PPP status double: each status query takes the next {state, reason} of the script; the
// last one repeats.
struct link_status {
  uint16_t state, reason;
};
// Holds up to 8 entries. A test that writes its own script must set script_length to match.
inline link_status script[8];
inline int32_t script_length, status_queries;
inline int32_t open_calls, open_frames[8], close_handle;
inline uint32_t open_argument;

inline int32_t rec_status(uint32_t record) {
  // With two entries the queries get entries 0, 1, 1, 1 and so on. script_length must be at least
  // 1, as 0 would give index -1.
  int32_t i = status_queries < script_length ? status_queries : script_length - 1;
  status_queries++;
  uint8_t* r = port_at<uint8_t>(record);
  // The state fills the record's first two bytes and the reason the next two; nothing beyond them
  // is written.
  memcpy(r, &script[i].state, 2);
  memcpy(r + 2, &script[i].reason, 2);
  note("status");
  return 0;
}
inline int32_t rec_open(uint32_t parameters) {
  open_argument = parameters;
  // Only the first eight frames are kept while open_calls goes on counting. The frame number is
  // the test's to advance, as nothing in this header moves it.
  if (open_calls < 8) open_frames[open_calls] = frame;
  open_calls++;
  note("open");
  return 0x12345;  // the handle, closed as a 16-bit value
}
// The handle is kept just as it arrives: 0x12345 cut to 16 bits comes back as 0x2345, so a test
// can tell the narrowed handle from the full one.
inline int32_t rec_close(int32_t handle) {
  close_handle = handle;
  note("close");
  return 0;
}
// note returns nothing, so the comma supplies the 0 that the caller reads as the result.
inline int32_t rec_initialize() { return note("initialize"), 0; }
inline int32_t rec_terminate() { return note("terminate"), 0; }
inline uint32_t set_dns_args[6];
inline int32_t rec_set_dns(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f) {
  uint32_t v[6] = {a, b, c, d, e, f};
  // Arguments are stored as passed. Where one is an address, the data behind it is not copied and
  // may have changed by the time a test looks.
  memcpy(set_dns_args, v, sizeof v);
  note("set_dns");
  return 0;
}
inline uint32_t get_dns_args[6];
// Answers the DNS query with a fixed own DNS pair.
inline int32_t rec_get_dns(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f) {
  // The third and fourth arguments must be valid addresses, because the answer is written through
  // them. Its bytes all differ, so a swapped pair or byte order would show.
  uint32_t v[6] = {a, b, c, d, e, f};
  memcpy(get_dns_args, v, sizeof v);
  *port_at<uint32_t>(c) = 0x0A0B0C0Du;
  *port_at<uint32_t>(d) = 0x01020304u;
  note("get_dns");
  return 0;
}
inline int32_t at_script_device;
inline int32_t rec_at_script(int32_t device, uint32_t) {
  at_script_device = device;
  note("at_script");
  return 0;
}
inline uint32_t dns_args[3];
inline int32_t rec_dns_init(uint32_t domain, uint32_t a, uint32_t b) {
  dns_args[0] = domain, dns_args[1] = a, dns_args[2] = b;
  note("dns_init");
  return 0;
}
inline int32_t rec_dns_dispose() { return note("dns_dispose"), 0; }
inline int32_t rec_at_init(int32_t) { return note("at_init"), 0; }
inline int32_t rec_at_disp(int32_t) { return note("at_disp"), 0; }

// The resolver double: the ticket 77, then the answers of the script (0 pending), the last
// repeating.
inline int32_t answers[4], answer_count, answer_queries;
inline uint32_t asked_host;
inline int32_t rec_host0(uint32_t host) {
  asked_host = host;
  note("lookup");
  return 77;
}
inline int32_t asked_ticket;
inline int32_t rec_host1(int32_t ticket) {
  asked_ticket = ticket;
  // Follows the same rule as the link script. Polls are counted but not noted, so a long wait
  // leaves the call log readable.
  int32_t i = answer_queries < answer_count ? answer_queries : answer_count - 1;
  answer_queries++;
  return answers[i];
}
inline int32_t closed_socket;
inline int32_t rec_sock_close(int32_t s) {
  closed_socket = s;
  note("sock_close");
  return 0;
}

inline int32_t stream_stops;
// Counted only, so a test must read stream_stops and will find no entry in the call log.
inline int32_t rec_stream_stop() { return stream_stops++, 0; }
// Colour and frames are written as unsigned decimals, so a test must look for white as 16777215
// and not in hex. The longest text is 38 characters and fits the buffer.
inline void rec_fade(uint32_t colour, uint32_t frames, int32_t mode) {
  char t[48];
  snprintf(t, sizeof t, "fade %u %u %d", colour, frames, mode);
  note(t);
}
inline void rec_pause_off() { note("pause_off"); }
inline void rec_screen_reset() { note("screen_reset"); }
inline void rec_bg() { note("bg"); }
inline uint32_t rec_dialog(int32_t id) {
  char t[24];
  snprintf(t, sizeof t, "dialog %d", id);
  note(t);
  return 0;
}
inline void rec_matching() { note("matching"); }

// Every double is bound again at each start, so a test that wants one of its own must bind it
// after fresh.
inline void bind_all() {
  port_test::bind(conn_call::AvepppGetStatus, &rec_status);
  port_test::bind(conn_call::AvepppOpen, &rec_open);
  port_test::bind(conn_call::AvepppClose, &rec_close);
  port_test::bind(conn_call::AvepppInitialize, &rec_initialize);
  port_test::bind(conn_call::AvepppTerminate, &rec_terminate);
  port_test::bind(conn_call::AvepppSetDns, &rec_set_dns);
  port_test::bind(conn_call::AvepppGetDns, &rec_get_dns);
  port_test::bind(conn_call::PppGetATScript, &rec_at_script);
  port_test::bind(conn_call::DnsInitialize, &rec_dns_init);
  port_test::bind(conn_call::DnsDispose, &rec_dns_dispose);
  port_test::bind(conn_call::AT_init, &rec_at_init);
  port_test::bind(conn_call::AT_disp, &rec_at_disp);
  port_test::bind(conn_call::gethostbyname_ps2_0, &rec_host0);
  port_test::bind(conn_call::gethostbyname_ps2_1, &rec_host1);
  port_test::bind(conn_call::sock_close, &rec_sock_close);
  port_test::bind(conn_call::sdStreamStopN, &rec_stream_stop);
  port_test::bind(conn_call::screen_fade_set, &rec_fade);
  port_test::bind(conn_call::VorqSnd_pause_off, &rec_pause_off);
  port_test::bind(conn_call::net_screen_reset, &rec_screen_reset);
  port_test::bind(conn_call::tk_bg_set, &rec_bg);
  port_test::bind(conn_call::tk_disp_dialog, &rec_dialog);
  port_test::bind(conn_call::tk_disp_dialog_matching, &rec_matching);
}

// The connection state as the network mode's start leaves it, with the doubles bound; the status
// double answers `state` (reason 0) until a test gives it a script.
inline void fresh(uint16_t state = 0) {
  bind_all();
  COM_R_No_0 = COM_R_No_1 = COM_R_No_2 = COM_R_No_3 = COM_R_No_Disconnect = 0;
  COM_RET = COMconnect = PPP_ErrorStatus = Net_mode_state = 0;
  reset_NG_flag = 0;
  Vs_Cnt_0 = 0;
  Vs_Cnt_1 = Vs_Cnt_2 = 0;
  Connect_cansel_ctr = 0;
  TicketID = 0;
  net_sock = 0;
  AveOpenHandle = 0;
  SEL_PLAYER = 0;
  USER_PL_ID = 0;
  outline_flag = 0;
  DialType = 0;
  memset(GAISENTelNo, 0, sizeof GAISENTelNo);
  memset(dcon_tk_w, 0, sizeof dcon_tk_w);
  memset(tk_dc_sw, 0, sizeof tk_dc_sw);
  memset(statpara_00554840, 0, sizeof statpara_00554840);
  sys_work()->sound_paused = 0;
  // One zero is enough to empty the log, as note appends at the first zero it finds.
  calls_text[0] = 0;
  frame = 0;
  // A script of one entry repeats for ever, so the link keeps this state until the test changes
  // it.
  script[0] = {state, 0};
  script_length = 1;
  status_queries = open_calls = 0;
  // -1 means nothing was closed yet, which 0 could not show, since the handle and socket
  // themselves start at 0. The other recorded arguments keep their last values and count only
  // after a call has been noted.
  close_handle = closed_socket = -1;
  answers[0] = 0;
  answer_count = 1;
  answer_queries = 0;
  stream_stops = 0;
}

// Both pad bytes are written, so any other held button is released too. The cancel bit is 0x80 of
// the second byte, the top bit of the pad word.
inline void hold_cancel(bool held) {
  tk_dc_sw[0] = 0;
  tk_dc_sw[1] = held ? 0x80 : 0;
}

}  // namespace conn_test
