// The connection layer under the network screens: the PPP open records the dial-up fills, the
// fields of the network task record it writes, and what it calls in other areas. The absent
// modem, PPP, resolver and TCP services and the network screens' openers are called by name, so
// a test can play a modem or a resolver by binding a double; in the product the names find the
// holes.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "data_symbols.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

// aOpenParam: what the PPP library's open takes.
struct PPP_OPEN_PARAM {
  uint32_t serial;        // +0: module address of aSerialParam
  uint32_t telephone;     // +4: aTelephoneParam
  uint32_t connection;    // +8: aConnectionParam
  uint8_t at_script[8];   // +12: the AT-script descriptor
  uint32_t number;        // +20: telephone_no
  uint32_t user;          // +24: login_user
  uint32_t password;      // +28: login_password
  uint8_t pad32[8];
  uint8_t zero40[16];     // +40
  uint8_t pad56[8];
};
static_assert(sizeof(PPP_OPEN_PARAM) == 64);
static_assert(offsetof(PPP_OPEN_PARAM, at_script) == 12);
static_assert(offsetof(PPP_OPEN_PARAM, number) == 20);
static_assert(offsetof(PPP_OPEN_PARAM, password) == 28);
static_assert(offsetof(PPP_OPEN_PARAM, zero40) == 40);

// aSerialParam.
struct PPP_SERIAL_PARAM {
  uint32_t kind;       // +0: 7
  uint32_t stop;       // +4: 2
  uint16_t flow;       // +8: 0
  uint8_t pad10[6];
  uint64_t zero16;     // +16
  uint64_t zero24;     // +24
};
static_assert(sizeof(PPP_SERIAL_PARAM) == 32);
static_assert(offsetof(PPP_SERIAL_PARAM, zero16) == 16);

// aTelephoneParam.
struct PPP_TELEPHONE_PARAM {
  uint16_t dial_type;      // +0: DialType
  uint16_t outline;        // +2: outline_flag
  uint32_t wait;           // +4: 120
  uint16_t pause;          // +8: 30
  uint8_t pad10[2];
  uint32_t prefix;         // +12: module address of outline_buff
  uint64_t zero16;         // +16
  uint64_t zero24;         // +24
};
static_assert(sizeof(PPP_TELEPHONE_PARAM) == 32);
static_assert(offsetof(PPP_TELEPHONE_PARAM, prefix) == 12);

// aConnectionParam.
struct PPP_CONNECTION_PARAM {
  uint8_t pad0[16];
  uint16_t kind;      // +16: 4
  uint16_t mtu;       // +18: 1500
  uint8_t pad20[4];
  uint32_t magic;     // +24: 0x12345678
  uint32_t zero28;    // +28
  uint32_t zero32;    // +32
  uint16_t zero36;    // +36
  uint8_t pad38[2];
  uint64_t zero40;    // +40
  uint64_t zero48;    // +48
  uint8_t pad56[8];
};
static_assert(sizeof(PPP_CONNECTION_PARAM) == 64);
static_assert(offsetof(PPP_CONNECTION_PARAM, kind) == 16);
static_assert(offsetof(PPP_CONNECTION_PARAM, magic) == 24);
static_assert(offsetof(PPP_CONNECTION_PARAM, zero36) == 36);
static_assert(offsetof(PPP_CONNECTION_PARAM, zero48) == 48);

inline PPP_OPEN_PARAM* ppp_open_param() { return reinterpret_cast<PPP_OPEN_PARAM*>(aOpenParam); }

// The two fields of the PPP status record the steps read.
inline uint16_t ppp_link_state() { return static_cast<uint16_t>(statpara_00554840[0] | statpara_00554840[1] << 8); }
inline uint16_t ppp_failure_reason() {
  return static_cast<uint16_t>(statpara_00554840[2] | statpara_00554840[3] << 8);
}
constexpr uint16_t ppp_connected = 4, ppp_ended = 5, ppp_closed_or_ended = 8;

// The network task record's fields the connection layer writes.
constexpr uint32_t dcon_connect_step = 4, dcon_connect_sub_step = 5, dcon_timer = 8, dcon_error_dialog = 10;
inline int16_t& dcon_task_timer() { return *reinterpret_cast<int16_t*>(dcon_tk_w + dcon_timer); }
// Counts the task's timer down and gives its value before.
inline int16_t dcon_task_timer_tick() {
  int16_t& t = dcon_task_timer();
  int16_t before = t;
  t = static_cast<int16_t>(before - 1);
  return before;
}

// The steps' frame timer, signed as the steps count it.
inline int16_t conn_step_timer() { return static_cast<int16_t>(Vs_Cnt_0); }
inline void conn_set_step_timer(int32_t v) { Vs_Cnt_0 = static_cast<uint16_t>(v); }
// Counts the step timer down; true once it has gone below 0.
inline bool conn_step_timer_gone_negative() {
  conn_set_step_timer(conn_step_timer() - 1);
  return conn_step_timer() < 0;
}

// Error codes handed to the connection task.
constexpr uint8_t ppp_error_cancelled = 237, ppp_error_lookup = 239, ppp_error_reason3 = 242,
                  ppp_error_reason6 = 243, ppp_error_reason2 = 244, ppp_error_dial = 248;

// Connection steps this layer hands over to.
constexpr uint8_t com_step_dialing = 1, com_step_lookup = 2, com_step_disconnect = 5, com_step_modem_match = 8,
                  com_step_wait = 16;

namespace conn_call {

// Landed routines, through pointers a test may point at recorders.
extern port_routine<void(uint32_t, uint32_t, int32_t)> screen_fade_set;
extern port_routine<int32_t()> sdStreamStopN;
extern port_routine<void()> VorqSnd_pause_off;
extern port_routine<int32_t(uint32_t, uint32_t, uint32_t, uint32_t, int32_t, uint32_t, int32_t, uint32_t, uint32_t)>
    sceSifCallRpc;

// The network screens' routines (the screen reset by name until the network mode is in).
extern port_named<void()> net_screen_reset;
extern port_routine<void()> tk_bg_set;
extern port_routine<uint32_t(int32_t)> tk_disp_dialog;
extern port_routine<void()> tk_disp_dialog_matching;

// The absent services.
extern port_named<int32_t(int32_t, uint32_t)> PppGetATScript;
extern port_named<int32_t()> AvepppInitialize;
extern port_named<int32_t(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t)> AvepppSetDns;
extern port_named<int32_t(uint32_t)> AvepppOpen;
extern port_named<int32_t(uint32_t)> AvepppGetStatus;
extern port_named<int32_t(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t)> AvepppGetDns;
extern port_named<int32_t(int32_t)> AvepppClose;
extern port_named<int32_t()> AvepppTerminate;
extern port_named<int32_t(uint32_t, uint32_t, uint32_t)> DnsInitialize;
extern port_named<int32_t()> DnsDispose;
extern port_named<int32_t(int32_t)> AT_init;
extern port_named<int32_t(int32_t)> AT_disp;
extern port_named<int32_t(uint32_t)> gethostbyname_ps2_0;
extern port_named<int32_t(int32_t)> gethostbyname_ps2_1;
extern port_named<int32_t(int32_t)> sock_close;

}  // namespace conn_call

// The dial-up's cancel test, once a frame: bit 15 of player 1's held pad word counts frames; more
// than 60 in a row cancel.
bool conn_dial_cancelled();
// Stops the music stream (every hand-over of the layer does).
void conn_stop_stream();
