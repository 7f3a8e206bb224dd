// The services under the connection layer that this system does not have: the connection steps
// after the dial-up (the direct modem match), the modem's start steps, the modem and match input
// and output, the PPP library, the name resolver and the TCP layer, and the lobby's level query.
// Each is a hole under its own name; the four resolver and TCP set-up calls of the layer are real
// and forward to theirs.
#include "data_symbols.h"
#include "game/net/absent_members.h"
#include "game/net/connection.h"

extern "C" {

// Connection steps.
NET_ABSENT(dummy_00)
NET_ABSENT(internet_lobby_act)
NET_ABSENT(dummy_function)
NET_ABSENT(call_init)
NET_ABSENT(modem_connect_00)
NET_ABSENT(modem_connect_10)
NET_ABSENT(modem_connect_20)
NET_ABSENT(modem_connect_30)
NET_ABSENT(modem_connect_40)
NET_ABSENT(modem_connect_50)
NET_ABSENT(modem_connect_60)
NET_ABSENT(modem_connect_70)
NET_ABSENT(modem_connect_wait)
NET_ABSENT(call_select)
NET_ABSENT(dial_select)
NET_ABSENT(modem_connect_00R)
NET_ABSENT(modem_connect_err_10)

// Modem start steps.
NET_ABSENT(modem_module_initialize_00)
NET_ABSENT(modem_module_initialize_01)
NET_ABSENT(modem_module_initialize_02)
NET_ABSENT(modem_module_initialize_03)
NET_ABSENT(modem_module_initialize_04)
NET_ABSENT(modem_module_initialize_05)
NET_ABSENT(modem_module_initialize_06)
NET_ABSENT(modem_module_initialize_07)
NET_ABSENT(modem_module_initialize_08)
NET_ABSENT(modem_module_initialize_09)
NET_ABSENT(modem_module_initialize_10)
NET_ABSENT(modem_module_initialize_11)
NET_ABSENT(modem_module_initialize_12)
NET_ABSENT(modem_module_initialize_13)
NET_ABSENT(modem_module_initialize_14)
NET_ABSENT(modem_module_initialize_15)

// Modem and match input and output.
NET_ABSENT(modem_connect_init)
NET_ABSENT(modem_connect)
NET_ABSENT(modem_IO_sync_init)
NET_ABSENT(modem_finish)
NET_ABSENT(match_IO_get)
NET_ABSENT(match_IO_read)
NET_ABSENT(match_IO_sync)

// PPP library.
NET_ABSENT(AvepppInitialize)
NET_ABSENT(AvepppOpen, uint32_t)
NET_ABSENT(AvepppClose, int32_t)
NET_ABSENT(AvepppTerminate)
NET_ABSENT(AvepppGetStatus, uint32_t)
NET_ABSENT(AvepppGetDns, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t)
NET_ABSENT(AvepppSetDns, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t)
NET_ABSENT(PppGetATScript, int32_t, uint32_t)

// Name resolver and TCP.
NET_ABSENT(DnsInitialize, uint32_t, uint32_t, uint32_t)
NET_ABSENT(DnsDispose)
NET_ABSENT(AT_init, int32_t)
NET_ABSENT(AT_disp, int32_t)
NET_ABSENT(gethostbyname_ps2_0, uint32_t)
NET_ABSENT(gethostbyname_ps2_1, int32_t)
NET_ABSENT(connect_ps2)
NET_ABSENT(sock_close, int32_t)

// The lobby's level query, called every frame by the tournament board's objects.
NET_ABSENT(GetMaxLevel)

int32_t ADNS_Initialize(uint32_t domain, uint32_t dns1, uint32_t dns2) {
  return conn_call::DnsInitialize(domain, dns1, dns2);
}

int32_t ADNS_Finalize() { return conn_call::DnsDispose(); }

int32_t avetcp_initialize() { return conn_call::AT_init(0); }

int32_t avetcp_terminate() { return conn_call::AT_disp(0); }

}  // extern "C"
