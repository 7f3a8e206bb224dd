// The engine's kana buffer: the reading as typed, one cell per character with its reading code,
// at most 36 cells and 79 half-width columns.
#include <string.h>

#include "data_symbols.h"
#include "port/runtime/module_address.h"

namespace {

constexpr int32_t cells_max = 36;
constexpr int32_t columns_max = 79;

bool single_byte(uint8_t b) { return b < 0x81 || (b >= 0xA0 && b <= 0xDF) || b >= 0xFD; }
bool printable(uint8_t b) { return (b >= 0x20 && b <= 0x7E) || (b >= 0xA0 && b <= 0xDF); }
bool bad_trail(uint8_t b) { return b < 0x40 || b > 0xFC || b == 0x7F; }

// The cells in use, from the end pointer; one that does not point into the buffer means none.
int32_t cells_used() {
  uint32_t start = port_data_addr_kana_buf;
  if (pkana_buf < start || pkana_buf > start + port_data_size_kana_buf) return 0;
  return static_cast<int32_t>((pkana_buf - start) / sizeof(KANA_CELL));
}

int32_t clamp_cell(int32_t i) { return i < 0 ? 0 : i > cells_max ? cells_max : i; }

}  // namespace

extern "C" {

int32_t add_kana_buf(const uint8_t* text) {
  int32_t used = cells_used();
  int32_t columns = 0;
  for (int32_t i = 0; i < used; i++) columns += kana_buf[i].bytes == 2 ? 2 : 1;
  // The new characters are gathered first, so that a full buffer keeps its former state whole.
  KANA_CELL added[cells_max];
  uint8_t codes[cells_max];
  int32_t n = 0;
  for (uint32_t i = 0; text[i] != 0; i++) {
    uint8_t b = text[i];
    KANA_CELL cell{};
    if (single_byte(b)) {
      if (!printable(b)) continue;
      cell.code = b;
      cell.bytes = 1;
    } else {
      uint8_t trail = text[i + 1];
      if (trail == 0) break;
      i++;
      if (bad_trail(trail)) continue;
      cell.code = ask_sjis2jis(static_cast<uint32_t>(b) << 8 | trail);
      cell.bytes = 2;
    }
    if (used + n >= cells_max || columns + cell.bytes > columns_max) return -1;
    codes[n] = cell.bytes == 2 ? static_cast<uint8_t>(to_ucode(cell.code)) : 0;
    added[n++] = cell;
    columns += cell.bytes;
  }
  memcpy(&kana_buf[used], added, sizeof(KANA_CELL) * static_cast<uint32_t>(n));
  memcpy(&kana_ustr[used], codes, static_cast<uint32_t>(n));
  kana_len = used + n;
  pkana_buf = ekana_buf = port_addr(&kana_buf[kana_len]);
  p_ustr = e_ustr = port_addr(&kana_ustr[kana_len]);
  return kana_len;
}

int32_t bytesin_kana_buf(int32_t first, int32_t end) {
  int32_t columns = 0;
  for (int32_t i = clamp_cell(first); i < clamp_cell(end); i++) columns += kana_buf[i].bytes == 2 ? 2 : 1;
  return columns;
}

int32_t count_byte_kana_buf(int32_t index, int32_t n) {
  int32_t bytes = 0;
  int32_t from = clamp_cell(index);
  int32_t to = n > 0 ? clamp_cell(from + (n < cells_max ? n : cells_max)) : from;
  for (int32_t i = from; i < to; i++) bytes += kana_buf[i].bytes == 2 ? 2 : 1;
  return bytes;
}

}  // extern "C"
