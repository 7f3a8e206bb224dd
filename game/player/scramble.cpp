// The scrambled 5,022-byte block of the free work area: bytes 0-5019 combined with two bytes that
// the block's last two bytes pick from the game's tables, so scrambling twice gives it back.
#include "data_symbols.h"
#include "game/graphics/module_range.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr uint32_t block_size = 5022;
constexpr uint32_t scrambled = 5020;

void scramble(bool m_first) {
  uint32_t at = RAM_FREE_WORK_START;
  if (!port_in_module(at, block_size)) {
    port_asm_hole("scramble_set: block outside module memory");
    return;
  }
  uint8_t* b = port_at<uint8_t>(at);
  uint8_t m = xor_tbl00[b[scrambled]];
  uint8_t n = xor_tbl01[b[scrambled + 1]];
  uint8_t first = m_first ? m : n, second = m_first ? n : m;
  for (uint32_t i = 0; i < scrambled; i++) b[i] = static_cast<uint8_t>((b[i] ^ first) ^ second);
}

}  // namespace

extern "C" {

void scramble_set() { scramble(true); }
void scramble_reset() { scramble(false); }

}  // extern "C"
