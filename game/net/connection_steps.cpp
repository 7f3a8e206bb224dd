// The connection steps of the network mode: the dial-up entry, the look-up of the lobby server,
// the switch to a direct modem match and the hang-up after an error; the hang-up itself, the
// look-up as a function, the error entry of the connect screen and the interface descriptor.
#include "data_symbols.h"
#include "game/net/connection.h"
#include "port/records/sys.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"
#include "port/runtime/pacing.h"

namespace conn_call {

port_routine<void(uint32_t, uint32_t, int32_t)> screen_fade_set{::screen_fade_set, ::screen_fade_set};
port_routine<int32_t()> sdStreamStopN{::sdStreamStopN, ::sdStreamStopN};
port_routine<void()> VorqSnd_pause_off{::VorqSnd_pause_off, ::VorqSnd_pause_off};

port_named<void()> net_screen_reset{"net_screen_reset"};
port_routine<void()> tk_bg_set{::tk_bg_set, ::tk_bg_set};
port_routine<uint32_t(int32_t)> tk_disp_dialog{::tk_disp_dialog, ::tk_disp_dialog};
port_routine<void()> tk_disp_dialog_matching{::tk_disp_dialog_matching, ::tk_disp_dialog_matching};

port_named<int32_t(int32_t, uint32_t)> PppGetATScript{"PppGetATScript"};
port_named<int32_t()> AvepppInitialize{"AvepppInitialize"};
port_named<int32_t(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t)> AvepppSetDns{"AvepppSetDns"};
port_named<int32_t(uint32_t)> AvepppOpen{"AvepppOpen"};
port_named<int32_t(uint32_t)> AvepppGetStatus{"AvepppGetStatus"};
port_named<int32_t(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t)> AvepppGetDns{"AvepppGetDns"};
port_named<int32_t(int32_t)> AvepppClose{"AvepppClose"};
port_named<int32_t()> AvepppTerminate{"AvepppTerminate"};
port_named<int32_t(uint32_t, uint32_t, uint32_t)> DnsInitialize{"DnsInitialize"};
port_named<int32_t()> DnsDispose{"DnsDispose"};
port_named<int32_t(int32_t)> AT_init{"AT_init"};
port_named<int32_t(int32_t)> AT_disp{"AT_disp"};
port_named<int32_t(uint32_t)> gethostbyname_ps2_0{"gethostbyname_ps2_0"};
port_named<int32_t(int32_t)> gethostbyname_ps2_1{"gethostbyname_ps2_1"};
port_named<int32_t(int32_t)> sock_close{"sock_close"};

}  // namespace conn_call

bool conn_dial_cancelled() {
  uint16_t held = static_cast<uint16_t>(tk_dc_sw[0] | tk_dc_sw[1] << 8);
  if (held & 0x8000) {
    Connect_cansel_ctr++;
  } else {
    Connect_cansel_ctr = 0;
  }
  return Connect_cansel_ctr > 60;
}

void conn_stop_stream() { conn_call::sdStreamStopN(); }

namespace {

// Sub-steps 0 and 1 of the look-up: ask for the lobby server's address, then wait for the
// answer (0 while pending). False from sub-step 2 on: the look-up has failed.
bool lookup_pending() {
  if (COM_R_No_2 == 0) {
    TicketID = -1;
    TicketID = static_cast<int16_t>(conn_call::gethostbyname_ps2_0(port_data_addr_lobby_host_name));
    COM_R_No_2 = 1;
    return true;
  }
  if (COM_R_No_2 == 1) {
    if (conn_call::gethostbyname_ps2_1(TicketID) != 0) COM_R_No_2 = 2;
    return true;
  }
  return false;
}

// Sub-steps 0-3 of both hand-overs: stop the stream, close the socket, wait 60 frames, hang up.
// True on the frame the hang-up finishes.
bool close_and_hang_up() {
  switch (COM_R_No_1) {
    case 0:
      COM_R_No_1 = 1;
      conn_stop_stream();
      return false;
    case 1:
      COM_R_No_1 = 2;
      conn_call::sock_close(net_sock);
      conn_set_step_timer(60);
      COM_R_No_Disconnect = 0;
      COM_R_No_3 = 0;
      return false;
    case 2:
      if (conn_step_timer_gone_negative()) COM_R_No_1 = 3;
      return false;
    case 3:
      return disconnect() == 1;
    default:
      return false;
  }
}

}  // namespace

extern "C" {

int32_t internet_connect_00() {
  // The connection task passes no argument here; the dialing steps do not read it.
  port_live_arg("dialing:566");
  return dialing_proc(0);
}

int32_t internet_connect_10() {
  if (!lookup_pending()) {
    PPP_ErrorStatus = ppp_error_lookup;
    COM_R_No_0 = com_step_disconnect;
  }
  return 0;
}

int32_t tcp_init() { return lookup_pending() ? -2 : -1; }

int32_t internet_to_modem() {
  reset_NG_flag = 1;
  if (COM_R_No_1 <= 3) {
    if (close_and_hang_up()) {
      SYSTEM_WORK* s = sys_work();
      if (s->sound_paused != 0) {
        s->sound_paused = 0;
        conn_call::VorqSnd_pause_off();
      }
      COM_R_No_1 = 4;
      COM_R_No_3 = 0;
      COM_R_No_2 = 0;
    }
    return 0;
  }
  switch (COM_R_No_1) {
    case 4:
      dcon_task_timer() = 32;
      COM_R_No_1 = 5;
      reset_NG_flag = 0;
      conn_call::tk_disp_dialog_matching();
      break;
    case 5:
      reset_NG_flag = 0;
      if (dcon_task_timer_tick() <= 1) {
        COM_R_No_1 = 6;
        conn_stop_stream();
      }
      break;
    case 6:
      COM_R_No_0 = com_step_modem_match;
      COM_R_No_2 = 0;
      COM_R_No_3 = 0;
      COM_R_No_1 = 0;
      SEL_PLAYER = USER_PL_ID != 0 ? 2 : 1;
      break;
    default:
      break;
  }
  return 0;
}

int32_t internet_disconnect() {
  if (close_and_hang_up()) {
    conn_stop_stream();
    COM_R_No_0 = com_step_wait;
    COM_RET = PPP_ErrorStatus;
  }
  return 0;
}

int32_t disconnect() {
  reset_NG_flag = 1;
  switch (COM_R_No_Disconnect) {
    case 0:
      conn_set_step_timer(100);
      COM_R_No_Disconnect = 1;
      conn_call::AvepppClose(static_cast<int16_t>(AveOpenHandle));
      return 0;
    case 1:
      if (conn_step_timer_gone_negative()) COM_R_No_Disconnect = 2;
      return 0;
    case 2:
      conn_call::AvepppGetStatus(port_data_addr_statpara_00554840);
      // States 0 and 8 are closed; anything else waits another 100 frames.
      if ((ppp_link_state() & ~8u) != 0) {
        conn_set_step_timer(100);
        COM_R_No_Disconnect = 1;
      } else {
        COM_R_No_Disconnect = 3;
      }
      return 0;
    case 3:
      ADNS_Finalize();
      conn_call::AvepppTerminate();
      avetcp_terminate();
      vsFinishVSyncProc();
      COM_R_No_Disconnect = 0;
      COMconnect = 0;
      return 1;
    default:
      return 0;
  }
}

int32_t Set_PPPModemError(int32_t code) {
  dcon_tk_w[dcon_error_dialog] = static_cast<uint8_t>(code);
  dcon_tk_w[dcon_connect_step] = 4;
  dcon_tk_w[dcon_connect_sub_step] = 0;
  return 0;
}

}  // extern "C"

namespace {

void set_interface(uint32_t descriptor, uint32_t letter) {
  uint8_t sub = 0;
  uint16_t type;
  switch (letter) {
    case 0: type = 0; break;
    case 'A': type = 1; break;
    case 'c': type = 8; break;
    case 's': type = 1, sub = 96; break;
    case 'y': type = 1, sub = 115; break;
    default: type = 0x8000; break;
  }
  uint8_t* d = port_at<uint8_t>(descriptor);
  d[1] = sub;
  d[2] = static_cast<uint8_t>(type);
  d[3] = static_cast<uint8_t>(type >> 8);
}

}  // namespace

extern "C" {

int32_t Set_Interface_Type(uint32_t descriptor, int32_t letter) {
  set_interface(descriptor, static_cast<uint32_t>(letter));
  return 0;
}

int32_t Set_Interface_Type__matched(uint32_t descriptor, int32_t letter) {
  set_interface(descriptor, static_cast<uint32_t>(letter) & 0xFF);
  return 0;
}

}  // extern "C"
