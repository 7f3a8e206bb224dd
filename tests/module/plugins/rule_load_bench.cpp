// Benchmark of reading, checking and linking a large rule module (tools/bench.sh "rules-load"):
// a generated module of 4 MiB of code in 2,000 functions, loaded the way the boot loads a pack's.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "port/plugins/rule_binding.h"
#include "port/plugins/rule_host.h"
#include "tests/module/framework/module_test.h"

namespace {

constexpr uint32_t functions = 2000;
constexpr uint32_t body_size = 4 * 1024 * 1024 / functions;

struct writer {
  uint8_t* p;
  uint32_t n;
  void u8(uint32_t v) { p[n++] = static_cast<uint8_t>(v); }
  void leb(uint32_t v) {
    do {
      uint8_t x = v & 0x7F;
      v >>= 7;
      u8(v ? x | 0x80 : x);
    } while (v);
  }
  // A section whose size is written once its bytes are: five bytes of padded LEB128.
  uint32_t open(uint8_t id) {
    u8(id);
    uint32_t at = n;
    n += 5;
    return at;
  }
  void close(uint32_t at) {
    uint32_t size = n - at - 5;
    for (int i = 0; i < 5; i++) p[at + i] = static_cast<uint8_t>(((size >> (7 * i)) & 0x7F) | (i < 4 ? 0x80 : 0));
  }
};

// One body: the frame's two locals worked on in blocks, loads and stores, a call of the previous
// function, padded to the size with nops; it returns its parameter.
void body(writer& w, uint32_t index) {
  uint32_t start = w.n;
  w.u8(1), w.u8(2), w.u8(0x7F);  // two i32 locals
  static const uint8_t unit[] = {
      0x20, 0, 0x41, 3, 0x6A, 0x21, 1,                     // local1 = p0 + 3
      0x02, 0x40, 0x20, 1, 0x0D, 0, 0x20, 1, 0x28, 2, 0, 0x21, 2, 0x0B,  // block: br_if, load
      0x20, 2, 0x20, 0, 0x6C, 0x1A,                        // p0 * local2, dropped
  };
  while (w.n - start + sizeof unit + 8 < body_size) {
    memcpy(w.p + w.n, unit, sizeof unit);
    w.n += sizeof unit;
  }
  if (index > 0) {
    w.u8(0x20), w.u8(0), w.u8(0x10), w.leb(index - 1), w.u8(0x1A);
  }
  while (w.n - start < body_size - 3) w.u8(0x01);
  w.u8(0x20), w.u8(0), w.u8(0x0B);  // the result: the parameter
}

uint8_t* make_module(uint32_t* size) {
  writer w = {static_cast<uint8_t*>(malloc(5 * 1024 * 1024)), 0};
  if (!w.p) return nullptr;
  static const uint8_t head[] = {0, 0x61, 0x73, 0x6D, 1, 0, 0, 0};
  memcpy(w.p, head, 8);
  w.n = 8;
  uint32_t at = w.open(0);
  w.leb(8);
  for (const char* c = "dylink.0"; *c; c++) w.u8(static_cast<uint8_t>(*c));
  w.u8(1), w.u8(4), w.u8(64), w.u8(2), w.u8(0), w.u8(0);
  w.close(at);
  at = w.open(1);
  w.u8(1), w.u8(0x60), w.u8(1), w.u8(0x7F), w.u8(1), w.u8(0x7F);
  w.close(at);
  at = w.open(2);  // the game's memory, as every side module imports it
  w.u8(1), w.u8(3), w.u8('e'), w.u8('n'), w.u8('v'), w.u8(6);
  for (const char* c = "memory"; *c; c++) w.u8(static_cast<uint8_t>(*c));
  w.u8(2), w.u8(0), w.u8(1);
  w.close(at);
  at = w.open(3);
  w.leb(functions);
  for (uint32_t i = 0; i < functions; i++) w.u8(0);
  w.close(at);
  at = w.open(10);
  w.leb(functions);
  for (uint32_t i = 0; i < functions; i++) {
    uint32_t b = w.n;
    w.n += 5;
    body(w, i);
    uint32_t n = w.n - b - 5;
    for (int k = 0; k < 5; k++) w.p[b + k] = static_cast<uint8_t>(((n >> (7 * k)) & 0x7F) | (k < 4 ? 0x80 : 0));
  }
  w.close(at);
  *size = w.n;
  return w.p;
}

double now_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

}  // namespace

SCENARIO(rules_load_bench) {
  int runs = port_test::scenario_argc >= 1 ? atoi(port_test::scenario_argv[0]) : 5;
  uint32_t size = 0;
  uint8_t* file = make_module(&size);
  ASSERT_TRUE(file != nullptr);
  pw_host host = port_rules_host();
  char message[256];
  double best = 1e9;
  for (int r = 0; r < runs; r++) {
    double start = now_ms();
    pw_module* m = pw_load(file, size, &host, port_rules_stack_size, message, sizeof message);
    double spent = now_ms() - start;
    if (!m) {
      printf("refused: %s\n", message);
      port_test::current_failed = true;
      break;
    }
    pw_free(m);
    if (spent < best) best = spent;
  }
  free(file);
  port_rules_reset();
  printf("%u bytes, %u functions: read, checked and linked in %.1f ms (best of %d; target < 100 ms)\n", size,
         functions, best, runs);
}
