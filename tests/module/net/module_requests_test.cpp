// The network module's request records: sizes, clamps and cut texts, the replies read back from
// the shared buffer, and every request compared byte for byte with the generator's oracle.
#include "tests/module/framework/fixture_file.h"
#include "tests/module/net/connection_fixture.h"

namespace {

// The arguments of one remote call as the double received them; its last two parameters are not
// kept.
struct rpc_call {
  uint32_t client, number, mode, send;
  int32_t send_size;
  uint32_t receive;
  int32_t receive_size;
};
// Only the newest call is held, and fresh_buffer does not clear it. After a request that makes no
// call it still shows an earlier one, so rpc_calls has to be checked first.
rpc_call last;
int32_t rpc_calls;
// What the module double writes into the buffer as its reply: the count field and the data.
int32_t reply_count;
// While false the double leaves the buffer alone, so it still holds the request as it was built.
bool replying;

// Stands in for sceSifCallRpc. It returns -1 even when it has written a reply, so the tests see
// both the stored result and what is taken from the buffer.
int32_t rec_rpc(uint32_t client, uint32_t number, uint32_t mode, uint32_t send, int32_t send_size, uint32_t receive,
                int32_t receive_size, uint32_t, uint32_t) {
  last = {client, number, mode, send, send_size, receive, receive_size};
  rpc_calls++;
  if (replying) {
    memcpy(SifRPCBuffer + 24, &reply_count, 4);
    // Data bytes start at offset 32 and count up from 0x80, wrapping to 0 at the 129th; 986 is the
    // most a receive asks for.
    for (int i = 0; i < 986; i++) SifRPCBuffer[32 + i] = static_cast<uint8_t>(0x80 + i);
  }
  return -1;
}

// Binds the double and clears the state the tests compare. AveSifRPCResult starts at 0 so that a
// later -1 proves the call's result was stored.
void fresh_buffer() {
  port_test::bind(conn_call::sceSifCallRpc, &rec_rpc);
  memset(SifRPCBuffer, 0, sizeof SifRPCBuffer);
  rpc_calls = 0;
  replying = false;
  AveSifRPCResult = 0;
}

// Reads a 16-bit field low byte first: bytes 0x92, 0x44 give 0x4492.
uint16_t field16(uint32_t offset) { return static_cast<uint16_t>(SifRPCBuffer[offset] | SifRPCBuffer[offset + 1] << 8); }

uint8_t data[2000];
// Larger than the 986 bytes a receive can copy, so a filler byte remains behind the longest copy.
uint8_t caller[1100];
char long_text[700];

}  // namespace

TEST(module_requests, send_stores_the_whole_length_and_sends_at_most_970_bytes) {
  // Since 7 is odd, any 256 neighbouring bytes all differ, and a copy from a shifted position
  // would not match.
  for (int i = 0; i < 2000; i++) data[i] = static_cast<uint8_t>(i * 7 + 3);
  // The sizes fit length + 38 taken to the next multiple of 16 above it: 9 gives 47 and so 48, 10
  // gives 48 and so 64, 970 gives 1008 and so 1024.
  const struct {
    int32_t length, sent, size;
  } cases[] = {{2000, 970, 1024}, {970, 970, 1024}, {1, 1, 48}, {9, 9, 48}, {10, 10, 64}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("length", k++);
    fresh_buffer();
    EXPECT_EQ(Ave_TcpSend(3, port_addr(data), c.length), 0);
    EXPECT_EQ(last.number, 15u);
    EXPECT_EQ(last.send_size, c.size);
    EXPECT_EQ(last.receive_size, c.size);
    EXPECT_EQ(last.client, port_data_addr_AveWrapSif);
    EXPECT_EQ(last.send, port_data_addr_SifRPCBuffer);
    EXPECT_EQ(field16(28), 3);
    // The length field keeps 2000 although 970 bytes are copied.
    EXPECT_EQ(field16(30), static_cast<uint16_t>(c.length));
    EXPECT_EQ(memcmp(SifRPCBuffer + 32, data, c.sent), 0);
    // The buffer was zeroed, so a zero here shows that the copy stopped at its limit.
    EXPECT_EQ(SifRPCBuffer[32 + c.sent], 0);
    // The failed call is visible only here; the send itself still returned 0.
    EXPECT_EQ(AveSifRPCResult, -1);
  }
  fresh_buffer();
  EXPECT_EQ(Ave_TcpSend(3, port_addr(data), 0), 0);
  EXPECT_EQ(rpc_calls, 0);
  EXPECT_EQ(field16(28), 3);  // stored before the length is judged
}

TEST(module_requests, receive_asks_at_most_986_bytes_and_takes_what_the_count_allows) {
  // The count stands for the reply's field at offset 24, asked for the length field at 30, size
  // for both transfer sizes and taken for the return value. A negative count is returned as it is
  // and copies nothing.
  const struct {
    int32_t length;
    bool reply;
    int32_t count;
    uint16_t asked;
    int32_t size, taken;
  } cases[] = {
      {5000, false, 0, 986, 1040, 0},  // the refused call: count 0, nothing copied
      {5000, true, 2000, 986, 1040, 986},
      {100, true, 40, 100, 144, 40},
      {100, true, 101, 100, 144, 100},  // more than asked: the diagnostic line, then the asked length
      {100, true, -3, 100, 144, -3},
      {0, true, 40, 0, 0, 0},  // no call at all
  };
  int k = 0;
  for (const auto& c : cases) {
    CASE("length", k++);
    fresh_buffer();
    replying = c.reply;
    reply_count = c.count;
    memset(caller, 0xAA, sizeof caller);
    EXPECT_EQ(Ave_TcpRecv(4, port_addr(caller), c.length), c.taken);
    EXPECT_EQ(rpc_calls, c.length > 0 ? 1 : 0);
    // No call was made for length 0, so last still describes the case before.
    if (c.length <= 0) continue;
    EXPECT_EQ(last.number, 18u);
    EXPECT_EQ(field16(30), c.asked);
    EXPECT_EQ(last.send_size, c.size);
    EXPECT_EQ(last.receive_size, c.size);
    int32_t copied = c.taken > 0 ? c.taken : 0;
    for (int32_t i = 0; i < copied; i++) EXPECT_EQ(caller[i], static_cast<uint8_t>(0x80 + i));
    // The first byte behind the copy keeps its filler, whether 986, 40 or no bytes were taken.
    EXPECT_EQ(caller[copied], 0xAA);
  }
}

TEST(module_requests, texts_are_cut_to_their_fields_and_an_absent_domain_is_empty) {
  memset(long_text, 'h', 600);
  long_text[600] = 0;
  fresh_buffer();
  // Filled with 0x77 after the reset, so that bytes the request leaves alone can be told from
  // zeros it writes.
  memset(SifRPCBuffer, 0x77, sizeof SifRPCBuffer);
  Ave_DnsGetTicket(port_addr(long_text));
  EXPECT_EQ(last.send_size, 560);
  // 511 characters are kept, at 28 to 538, and the terminator takes 539.
  EXPECT_EQ(SifRPCBuffer[28 + 510], 'h');
  EXPECT_EQ(SifRPCBuffer[539], 0);
  EXPECT_EQ(SifRPCBuffer[540], 0x77);  // the field is 512 bytes: 28 .. 539

  fresh_buffer();
  memset(SifRPCBuffer, 0x77, sizeof SifRPCBuffer);
  // Without a domain only the field's first byte is cleared. The two addresses follow at 284 and
  // 288, low byte first, so 291 holds the top byte of the second.
  Ave_DnsInit(0, 0x01020304, 0x05060708);
  EXPECT_EQ(SifRPCBuffer[28], 0);
  EXPECT_EQ(SifRPCBuffer[29], 0x77);
  EXPECT_EQ(SifRPCBuffer[284], 0x04);
  EXPECT_EQ(SifRPCBuffer[291], 0x05);
  Ave_DnsInit(port_addr(long_text), 0, 0);
  EXPECT_EQ(SifRPCBuffer[28 + 254], 'h');
  EXPECT_EQ(SifRPCBuffer[28 + 255], 0);  // cut: the field keeps its terminator before the servers
  EXPECT_EQ(SifRPCBuffer[284], 0);
}

TEST(module_requests, the_general_call_rounds_its_sizes_and_answers_minus_2) {
  // Sizes are rounded down to 16 and then raised by 16, so an exact multiple grows as well: 16
  // becomes 32 and 48 becomes 64, while 15 becomes 16.
  const struct {
    int32_t send, receive, send_out, receive_out;
  } cases[] = {{0, 48, 16, 64}, {16, 20, 32, 32}, {15, 47, 16, 48}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("sizes", k++);
    fresh_buffer();
    EXPECT_EQ(Ave_SifCallRpc(40, c.send, c.receive), -2);
    EXPECT_EQ(last.number, 40u);
    EXPECT_EQ(last.mode, 0u);
    EXPECT_EQ(last.send_size, c.send_out);
    EXPECT_EQ(last.receive_size, c.receive_out);
    EXPECT_EQ(AveSifRPCResult, -1);
  }
}

TEST(module_requests, replies_are_read_from_the_shared_buffer) {
  fresh_buffer();
  // Laid down from offset 24, so 0x33 and 0x44 land at 30 and 31 and read back as 0x4433. The
  // double writes no reply here, which leaves these bytes for the calls to find.
  const uint8_t reply[] = {0xFE, 0xFF, 0, 0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA};
  memcpy(SifRPCBuffer + 24, reply, sizeof reply);
  uint16_t outs[3] = {};
  EXPECT_EQ(Ave_TcpStat(6, port_addr(&outs[0]), port_addr(&outs[1]), port_addr(&outs[2])), -2);
  EXPECT_EQ(outs[0], 0x4433);  // offsets 30, 34, 36; 28 was overwritten by the handle
  EXPECT_EQ(outs[1], 0x8877);
  EXPECT_EQ(outs[2], 0xAA99);
  uint32_t address = 0;
  // The buffer is not reset between the calls: the address comes from offsets 32 to 35 of the same
  // bytes.
  EXPECT_EQ(Ave_DnsLookUp(0x2345, port_addr(&address)), -2);
  EXPECT_EQ(address, 0x88776655u);
  uint8_t status[48];
  memset(status, 0xCC, sizeof status);
  for (int i = 0; i < 44; i++) SifRPCBuffer[28 + i] = static_cast<uint8_t>(i + 1);
  EXPECT_EQ(Ave_PppStatus(port_addr(status)), -2);
  for (int i = 0; i < 44; i++) EXPECT_EQ(status[i], i + 1);
  // 44 bytes are copied out and the 45th of the caller's record stays untouched.
  EXPECT_EQ(status[44], 0xCC);
  EXPECT_EQ(PppCleanup(), -2);
  EXPECT_EQ(PppFinish(), -2);
}

// The request records against the oracle of tools/make_network_connection_data.py, and the PPP
// open records built by the dial-up's first sub-step for each of its cases.
SCENARIO(net_transport_records) {
  if (port_test::scenario_usage("usage: net_transport_records ORACLE_FOLDER\n")) return;
  const char* dir = port_test::scenario_argv[0];
  // Room for 32 records, each a head of three 32-bit numbers (12 bytes) and a 1040-byte image of
  // the buffer.
  static uint8_t oracle[32 * (12 + 1040)];
  uint32_t n = port_test::read_fixture(dir, "requests.bin", oracle, sizeof oracle);
  for (int i = 0; i < 2000; i++) data[i] = static_cast<uint8_t>(i * 7 + 3);
  for (int i = 0; i < 600; i++) long_text[i] = static_cast<char>(0x41 + i % 26);
  long_text[600] = 0;
  static char start_texts[6][320];
  // Text lengths from empty to 300, among them the neighbours 63 and 64. Each fits its 320 bytes
  // with the terminator.
  const struct {
    char c;
    int n;
  } texts[] = {{'a', 300}, {'b', 255}, {'c', 63}, {'d', 64}, {'e', 0}, {'f', 10}};
  for (int t = 0; t < 6; t++) {
    memset(start_texts[t], texts[t].c, texts[t].n);
    start_texts[t][texts[t].n] = 0;
  }
  // Ave_PppStart reads this through its address, so the order and widths of the members matter.
  // The compiler pads behind first and second to align the 32-bit text addresses.
  struct {
    uint16_t first;
    uint32_t texts[5];
    uint16_t second;
    uint32_t text6;
    uint16_t values[5];
  } start = {0x1111, {}, 0x2222, port_addr(start_texts[5]), {0x3001, 0x3002, 0x3003, 0x3004, 0x3005}};
  for (int t = 0; t < 5; t++) start.texts[t] = port_addr(start_texts[t]);
  // Static, as is long_domain, because the request lambdas become plain function pointers and so
  // cannot capture locals. Requests that need the local outputs or start are called from the
  // switch instead.
  static char domain[] = "synth.invalid";
  static char long_domain[401];
  // The last of the 401 bytes stays 0 from static initialisation and ends the text.
  memset(long_domain, 'z', 400);
  uint16_t outs[3];
  uint32_t address;
  uint8_t status[44];

  // The same cases in the same order as the generator's REQUESTS.
  void (*const requests[])() = {
      [] { Ave_TcpInitialize(); },
      [] { Ave_TcpTerminate(); },
      [] { Ave_TcpOpen(0x11223344, 0x5566, 0x7788); },
      [] { Ave_TcpClose(0x1234); },
      [] {},  // Ave_TcpStat, below: it takes the test's outputs
      [] { Ave_TcpSend(7, port_addr(data), 2000); },
      [] { Ave_TcpSend(7, port_addr(data), 1); },
      [] { Ave_TcpRecv(9, port_addr(caller), 5000); },
      [] { Ave_TcpRecv(9, port_addr(caller), 10); },
      [] { Ave_PppInit(); },
      [] { Ave_PppDisp(); },
      [] {},  // Ave_PppStart, below
      [] { Ave_PppFinish(); },
      [] {},  // Ave_PppStatus, below
      [] { Ave_DnsInit(port_addr(domain), 0x0A000001, 0x0A000002); },
      [] { Ave_DnsInit(0, 1, 2); },
      [] { Ave_DnsInit(port_addr(long_domain), 3, 4); },
      [] { Ave_DnsDisp(); },
      [] { Ave_DnsGetTicket(port_addr(long_text)); },
      [] {},  // Ave_DnsLookUp, below
      [] { Ave_SifCallRpc(99, 0, 48); },
      [] { Ave_SifCallRpc(99, 20, 31); },
  };
  uint32_t count = sizeof requests / sizeof requests[0];
  // A wrong size fails the scenario at once, yet the records that were read whole are still
  // compared below.
  if (n != count * (12 + 1040)) {
    port_test::write("oracle size does not match the cases\n");
    port_test::current_failed = true;
  }
  for (uint32_t i = 0; i < count && (i + 1) * (12 + 1040) <= n; i++) {
    CASE("request", i);
    // Each request starts from a zeroed buffer, so the full 1040 bytes can be compared, including
    // those the request never writes.
    fresh_buffer();
    // These indexes are the empty entries in requests; inserting a case before one of them means
    // moving its number here too.
    switch (i) {
      case 4: Ave_TcpStat(0x4321, port_addr(&outs[0]), port_addr(&outs[1]), port_addr(&outs[2])); break;
      case 11: Ave_PppStart(port_addr(&start)); break;
      case 13: Ave_PppStatus(port_addr(status)); break;
      case 19: Ave_DnsLookUp(0x2345, port_addr(&address)); break;
      default: requests[i](); break;
    }
    const uint8_t* expect = oracle + i * (12 + 1040);
    int32_t head[3];
    memcpy(head, expect, 12);
    EXPECT_EQ(static_cast<int32_t>(last.number), head[0]);
    EXPECT_EQ(last.send_size, head[1]);
    EXPECT_EQ(last.receive_size, head[2]);
    for (uint32_t b = 0; b < 1040; b++) {
      if (SifRPCBuffer[b] != expect[12 + b]) {
        // b stays below 1040, so this check must fail, and its report carries the offset. The
        // break keeps it to one report per request.
        EXPECT_EQ(b, 0xFFFFFFFFu);  // names the first byte that differs
        break;
      }
    }
  }

  static uint8_t records[3 * 200];
  uint32_t m = port_test::read_fixture(dir, "ppp_records.bin", records, sizeof records);
  // The second number fills all eight copied bytes and leaves no terminator among them; the others
  // are padded with zeros.
  const struct {
    uint32_t dial_type, flag;
    const char* prefix;
  } cases[] = {{1, 1, "90\0\0\0\0\0\0"}, {0, 1, "12345678"}, {1, 0, "777\0\0\0\0\0"}};
  for (uint32_t i = 0; i < 3 && (i + 1) * 200 <= m; i++) {
    CASE("records", i);
    conn_test::bind_all();  // the PPP library's AT script leaves the descriptor as it is
    // Zeroed for each case, since whole records are compared and leftovers of the case before
    // would count as differences.
    memset(aOpenParam, 0, sizeof aOpenParam);
    memset(aSerialParam, 0, sizeof aSerialParam);
    memset(aTelephoneParam, 0, sizeof aTelephoneParam);
    memset(aConnectionParam, 0, sizeof aConnectionParam);
    DialType = cases[i].dial_type;
    outline_flag = cases[i].flag;
    memcpy(GAISENTelNo, cases[i].prefix, 8);
    COM_R_No_2 = 0;
    dialing_10_00();
    // A record of 200 bytes holds the parts in this order: open 64, serial 32, telephone 32,
    // connection 64 and the outside-line text 8.
    const uint8_t* expect = records + i * 200;
    EXPECT_EQ(memcmp(aOpenParam, expect, 64), 0);
    EXPECT_EQ(memcmp(aSerialParam, expect + 64, 32), 0);
    EXPECT_EQ(memcmp(aTelephoneParam, expect + 96, 32), 0);
    EXPECT_EQ(memcmp(aConnectionParam, expect + 128, 64), 0);
    EXPECT_EQ(memcmp(outline_buff, expect + 192, 8), 0);
  }
  // A short file ends the loop early without a failed comparison, so the size is judged on its
  // own.
  if (m != 3 * 200) port_test::current_failed = true;
  port_test::scenario_finish("net transport records");
}
