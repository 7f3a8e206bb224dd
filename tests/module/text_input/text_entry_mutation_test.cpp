// Random entry kinds, lengths, initial texts (up to 200 bytes, with or without their end), pad
// words, cursor keys, mode and limit bytes, neighbour entries past the keys and character
// tables at addresses past memory, for 5,000 frames: no trap, the committed text never longer
// than max_len, the composition never longer than 38 bytes, and nothing written past the
// caller's buffer of max_len + 1 bytes.
#include "port/runtime/module_address.h"
#include "tests/module/text_input/entry_fixture.h"

using namespace entry_test;
using namespace text_entry;

namespace {

uint32_t seed = 0x2320u;
uint32_t next_random() {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}
uint8_t random_byte() { return static_cast<uint8_t>(next_random()); }
uint32_t below(uint32_t n) { return next_random() % n; }

constexpr uint32_t guard = 64;
uint8_t area[256 + guard];
uint32_t room;

uint32_t bad_address() {
  switch (below(3)) {
    case 0: return 0;
    case 1: return static_cast<uint32_t>(port_memory_end() - 3);
    default: return 0xFFFFFFF0u;
  }
}

void start_random() {
  int32_t max_len = static_cast<int32_t>(below(220)) - 10;
  int32_t kind = below(4) == 0 ? static_cast<int32_t>(next_random()) : static_cast<int32_t>(below(10));
  room = max_len < 0 ? 1 : static_cast<uint32_t>(max_len > 127 ? 127 : max_len) + 1;
  memset(area, 0xA5, sizeof area);
  uint32_t n = below(201);
  for (uint32_t i = 0; i < n; i++) area[i] = below(3) == 0 ? random_byte() | 0x80 : 'a' + below(26);
  if (below(2) == 0 && n < 200) area[n] = 0;
  // The guard bytes after the caller's buffer: what it sized is max_len + 1.
  memset(area + room, 0xA5, sizeof area - room);
  kb_input_init(static_cast<int32_t>(below(5)), 0, static_cast<int32_t>(port_addr(area)), max_len, kind);
}

void mutate() {
  if (below(3) == 0) {
    constexpr uint16_t buttons[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x100, 0x200, 0x400, 0x800, 0x8000};
    uint16_t held = 0;
    for (uint16_t b : buttons) {
      if (below(4) == 0) held |= b;
    }
    pad(held);
  }
  if (below(40) == 0) kb_work.csr_key = below(3) == 0 ? random_byte() : static_cast<uint8_t>(below(74));
  if (below(60) == 0) kb_work.mode = random_byte();
  if (below(60) == 0) kb_work.limit = random_byte();
  if (below(30) == 0) csr_next[below(sizeof csr_next)] = random_byte();
  if (below(200) == 0) skb_zen_moji[below(4)] = bad_address();
  if (below(200) == 0) skb_han_moji[below(2)] = bad_address();
  if (below(300) == 0) ten_moji = bad_address();
  if (below(300) == 0) ko_moji = bad_address();
  if (below(300) == 0) maru_moji = bad_address();
  if (below(300) == 0) nn_tbl[below(2)] = bad_address();
  if (below(200) == 0) {
    // A character table's byte past the ranges, or the tables back.
    if (below(2) == 0) {
      zen_pages[below(4)][below(128)] = random_byte();
    } else {
      tables();
    }
  }
  if (below(100) == 0) strcpy(reinterpret_cast<char*>(inbuf), "n\x05n\x01");
  if (below(100) == 0) kb_work.henkan_on = 1;
}

}  // namespace

TEST(TextEntryMutation, random_fields_tables_and_pads) {
  fresh();
  start_random();
  uint32_t broken = 0, restarts = 0;
  for (int32_t f = 0; f < 5000; f++) {
    mutate();
    if (below(300) == 0) {
      start_random();
      restarts++;
    }
    int32_t r = kb_input_sub();
    Work_move(3);
    int32_t max_len = kb_work.max_len;
    if (basebuf_length() > static_cast<uint32_t>(max_len) || max_len > 127) broken++;
    if (inbuf_length() > kb_inbuf_limit) broken++;
    for (uint32_t i = room; i < sizeof area; i++) {
      if (area[i] != 0xA5) {
        broken++;
        break;
      }
    }
    if (r != 0) {
      start_random();
      restarts++;
    }
    if (port_hole_count > 1500) port_holes_reset();
  }
  EXPECT_EQ(broken, 0u);
  EXPECT_TRUE(restarts > 10);
}
