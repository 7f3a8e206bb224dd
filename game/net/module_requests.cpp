// The game's side of the network module's remote calls: one buffer for the request and the reply,
// one call that carries it, and a wrapper per service that fills the request, makes the call and
// reads the reply. The call is refused here, so the buffer keeps what the request left in it.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/net/connection.h"
#include "port/runtime/console_services.h"
#include "port/runtime/module_address.h"

namespace conn_call {
port_routine<int32_t(uint32_t, uint32_t, uint32_t, uint32_t, int32_t, uint32_t, int32_t, uint32_t, uint32_t)>
    sceSifCallRpc{::sceSifCallRpc, ::sceSifCallRpc};
}

namespace {

constexpr uint32_t rpc_result = 24, rpc_fields = 28;
constexpr int32_t tcp_send_max = 970, tcp_recv_max = 986;

uint8_t* rpc() { return SifRPCBuffer; }

void put16(uint32_t offset, uint32_t v) {
  uint16_t h = static_cast<uint16_t>(v);
  memcpy(rpc() + offset, &h, 2);
}
void put32(uint32_t offset, uint32_t v) { memcpy(rpc() + offset, &v, 4); }
uint16_t get16(uint32_t offset) {
  uint16_t h;
  memcpy(&h, rpc() + offset, 2);
  return h;
}
uint32_t get32(uint32_t offset) {
  uint32_t v;
  memcpy(&v, rpc() + offset, 4);
  return v;
}

int32_t result_field() { return static_cast<int16_t>(get16(rpc_result)); }

// A request and reply size of the data-carrying calls: the header and the data, in 16-byte units
// with one more unit to spare.
int32_t rpc_size(int32_t data) { return ((data + 38) & ~15) + 16; }

void call(int32_t number, int32_t send_size, int32_t receive_size) {
  conn_call::sceSifCallRpc(port_data_addr_AveWrapSif, static_cast<uint32_t>(number), 0, port_data_addr_SifRPCBuffer,
                           send_size, port_data_addr_SifRPCBuffer, receive_size, 0, 0);
  AveSifRPCResult = -1;
}

// The plain requests: no fields, 48 bytes each way, the result back.
int32_t plain(int32_t number) {
  call(number, 48, 48);
  return result_field();
}

// Copies a text into a request field of `size` bytes with its terminating zero, cut so that it
// never runs into the next field; address 0 is an empty text.
void put_text(uint32_t offset, uint32_t size, uint32_t text) {
  uint8_t* field = rpc() + offset;
  uint32_t n = 0;
  if (text != 0) {
    const uint8_t* from = port_at<const uint8_t>(text);
    while (n + 1 < size && from[n] != 0) {
      field[n] = from[n];
      n++;
    }
  }
  field[n] = 0;
}

void put_out16(uint32_t address, uint32_t offset) {
  uint16_t v = get16(offset);
  memcpy(port_at<uint8_t>(address), &v, 2);
}

}  // namespace

extern "C" {

int32_t Ave_SifCallRpc(int32_t number, int32_t send_size, int32_t receive_size) {
  conn_call::sceSifCallRpc(port_data_addr_AveWrapSif, static_cast<uint32_t>(number), 0, port_data_addr_SifRPCBuffer,
                           (send_size & ~15) + 16, port_data_addr_SifRPCBuffer, (receive_size & ~15) + 16, 0, 0);
  AveSifRPCResult = -1;
  return -2;
}

int32_t Ave_TcpInitialize() { return plain(5); }
int32_t Ave_TcpTerminate() { return plain(6); }

int32_t Ave_TcpOpen(uint32_t a, int32_t b, int32_t c) {
  put32(rpc_fields, a);
  put16(rpc_fields + 4, static_cast<uint32_t>(b));
  put16(rpc_fields + 6, static_cast<uint32_t>(c));
  return plain(7);
}

int32_t Ave_TcpClose(int32_t handle) {
  put16(rpc_fields, static_cast<uint32_t>(handle));
  return plain(11);
}

int32_t Ave_TcpStat(int32_t handle, uint32_t out1, uint32_t out2, uint32_t out3) {
  put16(rpc_fields, static_cast<uint32_t>(handle));
  call(14, 48, 48);
  put_out16(out1, 30);
  put_out16(out2, 34);
  put_out16(out3, 36);
  return result_field();
}

int32_t Ave_TcpSend(int32_t handle, uint32_t data, int32_t length) {
  put16(rpc_fields, static_cast<uint32_t>(handle));
  put16(rpc_fields + 2, static_cast<uint32_t>(length));
  if (length <= 0) return 0;
  int32_t n = length < tcp_send_max ? length : tcp_send_max;
  memcpy(rpc() + 32, port_at<const uint8_t>(data), static_cast<size_t>(n));
  call(15, rpc_size(n), rpc_size(n));
  return result_field();
}

int32_t Ave_TcpRecv(int32_t handle, uint32_t buffer, int32_t length) {
  if (length < 1) return 0;
  int32_t n = length < tcp_recv_max ? length : tcp_recv_max;
  put16(rpc_fields, static_cast<uint32_t>(handle));
  put16(rpc_fields + 2, static_cast<uint32_t>(n));
  call(18, rpc_size(n), rpc_size(n));
  FlushCache(0);
  int32_t count = static_cast<int32_t>(get32(rpc_result));
  if (count > n) {
    // The game's own line, printed as text: it is data, never a format.
    uint32_t len = 0;
    while (len + 1 < sizeof tcp_recv_over_text && tcp_recv_over_text[len] != 0) len++;
    printf("%.*s\n", static_cast<int>(len), reinterpret_cast<const char*>(tcp_recv_over_text));
    count = n;
  }
  if (count <= 0) return static_cast<int16_t>(count);
  memcpy(port_at<uint8_t>(buffer), rpc() + 32, static_cast<size_t>(count));
  return static_cast<int16_t>(count);
}

int32_t Ave_PppInit() { return plain(31); }
int32_t Ave_PppDisp() { return plain(32); }

int32_t Ave_PppStart(uint32_t parameters) {
  // The caller's record: a 16-bit value, five text addresses, a 16-bit value, a text address and
  // five 16-bit values, each at its natural alignment.
  struct start_parameters {
    uint16_t first;
    uint32_t texts[5];
    uint16_t second;
    uint32_t text6;
    uint16_t values[5];
  };
  static_assert(offsetof(start_parameters, texts) == 4);
  static_assert(offsetof(start_parameters, second) == 24);
  static_assert(offsetof(start_parameters, text6) == 28);
  static_assert(offsetof(start_parameters, values) == 32);
  start_parameters p;
  memcpy(&p, port_at<const uint8_t>(parameters), sizeof p);

  memset(rpc() + rpc_fields, 0, 974);
  put16(28, p.first);
  put16(30, p.second);
  put_text(32, 256, p.texts[0]);
  put_text(288, 256, p.texts[1]);
  put_text(544, 64, p.texts[2]);
  put_text(608, 64, p.texts[3]);
  put_text(672, 64, p.texts[4]);
  put_text(736, 256, p.text6);
  for (uint32_t i = 0; i < 5; i++) put16(992 + 2 * i, p.values[i]);
  call(33, 1008, 48);
  return result_field();
}

int32_t Ave_PppFinish() { return plain(34); }

int32_t Ave_PppStatus(uint32_t status) {
  call(35, 48, 80);
  memcpy(port_at<uint8_t>(status), rpc() + rpc_fields, 44);
  return result_field();
}

int32_t Ave_DnsInit(uint32_t domain, uint32_t server1, uint32_t server2) {
  put_text(rpc_fields, 256, domain);
  put32(284, server1);
  put32(288, server2);
  call(56, 304, 48);
  return result_field();
}

int32_t Ave_DnsDisp() { return plain(57); }

int32_t Ave_DnsGetTicket(uint32_t host) {
  memset(rpc() + rpc_fields, 0, 512);
  put_text(rpc_fields, 512, host);
  call(58, 560, 48);
  return result_field();
}

int32_t Ave_DnsLookUp(int32_t ticket, uint32_t address) {
  put16(rpc_fields, static_cast<uint32_t>(ticket));
  call(60, 48, 48);
  uint32_t v = get32(32);
  memcpy(port_at<uint8_t>(address), &v, 4);
  return result_field();
}

int32_t PppCleanup() {
  int32_t r = Ave_PppDisp();
  return AveSifRPCResult == -2 ? -2 : r;
}

int32_t PppFinish() {
  int32_t r = Ave_PppFinish();
  return AveSifRPCResult == -2 ? -2 : r;
}

}  // extern "C"
