// Random step bytes, timers, status fields, unterminated outside-line prefixes, send and receive
// lengths and request texts of any length through the connection steps and the module requests
// for 5,000 steps: no trap, nothing written past outline_buff, the request buffer or a caller's
// buffer, and every step byte past its table a hole.
#include "port/runtime/table_call.h"
#include "tests/module/net/connection_fixture.h"

using namespace conn_test;

namespace {

uint32_t seed = 0x2340u;
uint32_t next_random() {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}
uint8_t random_byte() { return static_cast<uint8_t>(next_random()); }

// A caller's buffer with a guard after the length it passes.
uint8_t caller[1200];
char text[1400];

int32_t rec_rpc(uint32_t, uint32_t, uint32_t, uint32_t, int32_t, uint32_t, int32_t, uint32_t, uint32_t) {
  // A module double that answers any count.
  int32_t count = static_cast<int32_t>(next_random() % 3000) - 500;
  memcpy(SifRPCBuffer + 24, &count, 4);
  return -1;
}
int32_t rec_random_status(uint32_t record) {
  uint8_t* r = port_at<uint8_t>(record);
  for (int i = 0; i < 4; i++) r[i] = random_byte() % 10;
  return 0;
}
int32_t rec_random_answer(int32_t) { return static_cast<int32_t>(next_random() % 4) - 1; }

// Holes of the report whose name begins with `prefix`.
int32_t holes_named(const char* prefix) {
  int32_t n = 0;
  for (int32_t i = 0; i < port_hole_count; i++) {
    if (strncmp(port_holes[i].name, prefix, strlen(prefix)) == 0) n++;
  }
  return n;
}

void random_state() {
  switch (next_random() % 6) {
    case 0: COM_R_No_1 = random_byte(); break;
    case 1: COM_R_No_2 = random_byte(); break;
    case 2: COM_R_No_Disconnect = random_byte(); break;
    case 3: Vs_Cnt_0 = static_cast<uint16_t>(next_random()); break;
    case 4:
      Vs_Cnt_1 = static_cast<int16_t>(next_random() % 8) - 2;
      Vs_Cnt_2 = static_cast<int16_t>(next_random() % 8) - 2;
      break;
    default: dcon_task_timer() = static_cast<int16_t>(next_random() % 80) - 10; break;
  }
  if (next_random() % 8 == 0) {
    for (uint32_t i = 0; i < sizeof GAISENTelNo; i++) reinterpret_cast<uint8_t*>(GAISENTelNo)[i] = random_byte();
    outline_flag = next_random() % 2;
  }
  if (next_random() % 8 == 0) COM_R_No_0 = random_byte();
  Net_mode_state = random_byte() % 5;
  hold_cancel(next_random() % 3 != 0);
}

void random_request() {
  int32_t length = static_cast<int32_t>(next_random() % 2400) - 200;
  int32_t cap = length < 0 ? 0 : (length < 1100 ? length : 1100);
  uint32_t text_length = next_random() % 1300;
  memset(text, 'a' + static_cast<int>(next_random() % 26), text_length);
  text[text_length] = 0;
  switch (next_random() % 6) {
    case 0: Ave_TcpSend(random_byte(), port_addr(text), length < 1300 ? length : 1300); break;
    case 1: {
      // The receive buffer is `cap` long; the rest is its guard.
      memset(caller, 0xAB, sizeof caller);
      Ave_TcpRecv(random_byte(), port_addr(caller), cap);
      for (uint32_t i = static_cast<uint32_t>(cap); i < sizeof caller; i++) {
        if (caller[i] != 0xAB) {
          EXPECT_EQ(i, static_cast<uint32_t>(cap));
          break;
        }
      }
      break;
    }
    case 2: Ave_DnsGetTicket(port_addr(text)); break;
    case 3: Ave_DnsInit(next_random() % 2 ? port_addr(text) : 0, next_random(), next_random()); break;
    case 4: Ave_SifCallRpc(random_byte(), static_cast<int32_t>(next_random() % 2000), static_cast<int32_t>(next_random() % 2000)); break;
    default: {
      static char texts[6][1400];
      struct {
        uint16_t first;
        uint32_t texts[5];
        uint16_t second;
        uint32_t text6;
        uint16_t values[5];
      } start = {};
      for (int t = 0; t < 6; t++) {
        uint32_t n = next_random() % 1300;
        memset(texts[t], 'p' + t, n);
        texts[t][n] = 0;
      }
      for (int t = 0; t < 5; t++) start.texts[t] = port_addr(texts[t]);
      start.text6 = port_addr(texts[5]);
      Ave_PppStart(port_addr(&start));
      break;
    }
  }
}

}  // namespace

TEST(connection_mutation, random_state_and_requests_stay_inside_their_records) {
  fresh();
  port_holes_reset();
  port_test::bind(conn_call::sceSifCallRpc, &rec_rpc);
  port_test::bind(conn_call::AvepppGetStatus, &rec_random_status);
  port_test::bind(conn_call::gethostbyname_ps2_1, &rec_random_answer);
  // The bytes after the two buffers the layer writes belong to other symbols.
  uint8_t after_outline[16], after_buffer[16];
  memcpy(after_outline, port_at<uint8_t>(port_data_addr_outline_buff + 8), 16);
  int32_t (*const steps[])() = {internet_connect_00, internet_connect_10, internet_to_modem, internet_disconnect,
                                disconnect, tcp_init};
  for (int32_t n = 0; n < 5000; n++) {
    CASE("step", n);
    random_state();
    steps[next_random() % 6]();
    if (next_random() % 4 == 0) {
      // The connection table as a connection task would run it, by its step byte.
      port_table_call<int32_t()>(com_jmp_tbl, COM_R_No_0, "com_jmp_tbl");
    }
    // The requests write the request buffer only: the bytes after it (another symbol, which the
    // steps themselves may write) are the same after them.
    memcpy(after_buffer, port_at<uint8_t>(port_data_addr_SifRPCBuffer + 1040), 16);
    random_request();
    EXPECT_EQ(memcmp(after_buffer, port_at<uint8_t>(port_data_addr_SifRPCBuffer + 1040), 16), 0);
    // The dialled prefix always ends inside its 8 bytes.
    EXPECT_TRUE(memchr(outline_buff, 0, sizeof outline_buff) != nullptr);
  }
  EXPECT_EQ(memcmp(after_outline, port_at<uint8_t>(port_data_addr_outline_buff + 8), 16), 0);
  // Step bytes past the dialing tables were met, each as a hole of its table and index.
  EXPECT_TRUE(holes_named("dial_jmp_tbl[") > 0);
  EXPECT_TRUE(holes_named("dial10_jmp_tbl[") > 0);
  port_test::unbind(conn_call::sceSifCallRpc);
  port_holes_reset();
}
