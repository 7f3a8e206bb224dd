// The dial-up of the provider: the PPP open records, the connecting dialog, the link opened after
// 32 frames, the status polled 100 frames before each judgement, the redials after a failure and
// the player's cancel, then the DNS set-up and the hand-over to the look-up.
#include <string.h>

#include "data_symbols.h"
#include "game/net/connection.h"
#include "port/runtime/module_address.h"
#include "port/runtime/pacing.h"
#include "port/runtime/table_call.h"

namespace {

// Dialing steps marked so keep the console's soft reset blocked while they run.
void guard() { reset_NG_flag = 1; }

// A dialing error: the hang-up takes over and hands the code on.
void dial_failed(uint8_t code) {
  COM_R_No_0 = com_step_disconnect;
  COM_R_No_1 = 0;
  conn_stop_stream();
  PPP_ErrorStatus = code;
}

// Another attempt after `disconnect` and 300 frames (dialing_70).
void redial() {
  COM_R_No_1 = 7;
  Connect_cansel_ctr = 0;
  COM_R_No_2 = 0;
}

uint32_t byte_swap(uint32_t v) { return v >> 24 | (v >> 8 & 0xFF00) | (v << 8 & 0xFF0000) | v << 24; }

}  // namespace

extern "C" {

int32_t dialing_proc(int32_t argument) {
  return port_table_call<int32_t(int32_t)>(dial_jmp_tbl, COM_R_No_1, "dial_jmp_tbl", argument);
}

int32_t dialing_00(int32_t) {
  vsInitVSyncProc();
  COM_R_No_1 = 1;
  COM_R_No_2 = 0;
  COM_R_No_3 = 0;
  dialing_10_00();
  return 0;
}

int32_t dialing_10(int32_t) {
  return port_table_call<int32_t()>(dial10_jmp_tbl, COM_R_No_2, "dial10_jmp_tbl");
}

int32_t dialing_10_00() {
  // The absent service leaves the descriptor as it finds it: zero.
  uint8_t script[8] = {};
  conn_call::PppGetATScript(modem_device_no, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(script)));

  PPP_OPEN_PARAM* open = ppp_open_param();
  memcpy(open->at_script, script, sizeof script);
  open->serial = port_data_addr_aSerialParam;
  open->telephone = port_data_addr_aTelephoneParam;
  open->connection = port_data_addr_aConnectionParam;
  open->number = port_data_addr_telephone_no;
  open->user = port_data_addr_login_user;
  open->password = port_data_addr_login_password;
  memset(open->zero40, 0, sizeof open->zero40);

  PPP_SERIAL_PARAM* serial = reinterpret_cast<PPP_SERIAL_PARAM*>(aSerialParam);
  serial->kind = 7;
  serial->stop = 2;
  serial->flow = 0;
  serial->zero16 = serial->zero24 = 0;

  PPP_TELEPHONE_PARAM* phone = reinterpret_cast<PPP_TELEPHONE_PARAM*>(aTelephoneParam);
  phone->dial_type = static_cast<uint16_t>(DialType);
  phone->outline = static_cast<uint16_t>(outline_flag);
  phone->wait = 120;
  phone->pause = 30;
  phone->prefix = port_data_addr_outline_buff;
  phone->zero16 = phone->zero24 = 0;

  PPP_CONNECTION_PARAM* link = reinterpret_cast<PPP_CONNECTION_PARAM*>(aConnectionParam);
  link->kind = 4;
  link->mtu = 1500;
  link->magic = 0x12345678;
  link->zero28 = link->zero32 = 0;
  link->zero36 = 0;
  link->zero40 = link->zero48 = 0;

  // The prefix comes from the network file, which may leave it unterminated: at most 4
  // characters, then the dialling pause.
  memset(outline_buff, 0, sizeof outline_buff);
  if (outline_flag != 0) {
    const uint8_t* prefix = reinterpret_cast<const uint8_t*>(GAISENTelNo);
    uint32_t n = 0;
    while (n < 4 && prefix[n] != 0) {
      outline_buff[n] = prefix[n];
      n++;
    }
    outline_buff[n] = ',';
  }
  COM_R_No_2++;
  return 0;
}

int32_t dialing_10_01() {
  Vs_Cnt_1 = 3;
  Vs_Cnt_2 = 2;
  COM_R_No_2++;
  conn_call::net_screen_reset();
  conn_call::tk_bg_set();
  conn_set_step_timer(32);
  conn_call::tk_disp_dialog(24);
  conn_call::screen_fade_set(0, 20, 0);
  conn_stop_stream();
  return 0;
}

int32_t dialing_10_02() {
  int16_t before = conn_step_timer();
  conn_set_step_timer(before - 1);
  if (before >= 2) return 0;
  conn_set_step_timer(100);
  guard();
  COMconnect = 1;
  COM_R_No_1++;
  COM_R_No_2 = 0;
  COM_R_No_3 = 0;
  Connect_cansel_ctr = 0;
  avetcp_initialize();
  conn_call::AvepppInitialize();
  conn_call::AvepppSetDns(0, 0, 0, 0, 0, 0);
  AveOpenHandle = conn_call::AvepppOpen(port_data_addr_aOpenParam);
  return 0;
}

int32_t dialing_20(int32_t) {
  guard();
  if (conn_dial_cancelled()) {
    conn_set_step_timer(-1);
    COM_R_No_1++;
    return 0;
  }
  if (conn_step_timer_gone_negative()) {
    COM_R_No_1++;
  } else {
    conn_call::AvepppGetStatus(port_data_addr_statpara_00554840);
  }
  return 0;
}

int32_t dialing_30(int32_t) {
  guard();
  PPP_ErrorStatus = ppp_error_dial;
  uint16_t state = ppp_link_state();
  if (state == ppp_connected) {
    COM_R_No_1++;
    return 0;
  }
  if (conn_dial_cancelled()) {
    dial_failed(ppp_error_cancelled);
    return 0;
  }
  if (state != ppp_ended && state != ppp_closed_or_ended) {
    conn_set_step_timer(100);
    COM_R_No_1 = 2;
    return 0;
  }
  uint8_t code;
  switch (ppp_failure_reason()) {
    case 1: {
      int16_t left = Vs_Cnt_1;
      Vs_Cnt_1 = static_cast<int16_t>(left - 1);
      if (left != 1) {
        redial();
        return 0;
      }
      Vs_Cnt_1 = 0;
      code = ppp_error_dial;
      break;
    }
    case 2:
      code = ppp_error_reason2;
      break;
    case 3:
      if (Net_mode_state == 3) {
        int16_t left = Vs_Cnt_2;
        Vs_Cnt_2 = static_cast<int16_t>(left - 1);
        if (left != 1) {
          redial();
          return 0;
        }
      }
      Vs_Cnt_2 = 0;
      code = ppp_error_reason3;
      break;
    case 6:
      code = ppp_error_reason6;
      break;
    default:
      code = ppp_error_dial;
      break;
  }
  dial_failed(code);
  return 0;
}

int32_t dialing_40(int32_t) {
  guard();
  memset(DnsName, 0, sizeof DnsName);
  for (uint32_t i = 0; i + 1 < sizeof dns_domain_text && dns_domain_text[i] != 0; i++) DnsName[i] = dns_domain_text[i];
  conn_call::AvepppGetDns(port_data_addr_myip, port_data_addr_hisip, port_data_addr_mydns1, port_data_addr_mydns2,
                          port_data_addr_hisdns1, port_data_addr_hisdns2);
  PPP_DnsServer1 = byte_swap(mydns1[0]);
  PPP_DnsServer2 = byte_swap(mydns2[0]);
  ADNS_Initialize(port_data_addr_DnsName, static_cast<uint32_t>(PPP_DnsServer1),
                  static_cast<uint32_t>(PPP_DnsServer2));
  COM_R_No_1++;
  return 0;
}

int32_t dialing_50(int32_t) {
  // Runs down what the connect screen left in the task's timer.
  if (dcon_task_timer_tick() >= 2) return 0;
  conn_stop_stream();
  COM_R_No_1++;
  return 0;
}

int32_t dialing_60(int32_t) {
  if (dcon_task_timer_tick() <= 1) {
    COM_R_No_0++;
    COM_R_No_1 = COM_R_No_2 = COM_R_No_3 = 0;
  }
  return 0;
}

int32_t dialing_70(int32_t) {
  switch (COM_R_No_2) {
    case 0:
      COM_R_No_2 = 1;
      COM_R_No_Disconnect = 0;
      break;
    case 1:
      if (disconnect() == 1) {
        conn_set_step_timer(300);
        COM_R_No_2 = 2;
      }
      break;
    default:
      if (conn_dial_cancelled()) {
        COM_R_No_0 = com_step_disconnect;
        COM_R_No_1 = 0;
        conn_set_step_timer(0);
        conn_stop_stream();
        PPP_ErrorStatus = ppp_error_cancelled;
        break;
      }
      if (conn_step_timer_gone_negative()) {
        // Back to the link's opening with the connecting dialog still up.
        COM_R_No_1 = 1;
        conn_set_step_timer(0);
      }
      break;
  }
  return 0;
}

}  // extern "C"
