// The two-byte character bit test: whether a character, given by its lead byte and column code,
// is marked in the bit table beside the dictionary tables.
#include <string.h>

#include "data_symbols.h"

namespace {

constexpr uint8_t no_column = 255;
constexpr uint32_t record_size = 4;

}  // namespace

extern "C" int32_t sjis_bitpool_ck(int32_t column, int32_t flag, uint32_t lead) {
  uint32_t l = lead & 0xFF;
  if ((l & 0x80) == 0) return 0;
  uint32_t c = static_cast<uint32_t>(column) & 0xFF;
  if (static_cast<uint32_t>(column) < 45 && flag != 0) {
    if (c == 0 || c > 13) return 0;
    c = static_cast<uint32_t>(column) + 127;
  }
  uint8_t g = offsetmap[c];
  if (g == no_column) return 0;
  uint32_t record = record_size * (l >= 192 ? l - 192 : l - 65);
  // Lead bytes 0xB5-0xBF have no record inside the table.
  if (record + record_size > port_data_size_cntab) return 0;
  uint16_t base[2];
  memcpy(base, reinterpret_cast<const uint8_t*>(cntab) + record, sizeof base);
  int32_t bit = c >= 0x80 && c <= 0xBF ? (flag & 0xFF) + g + base[1] - 1 : g + base[0];
  if (bit < 0 || static_cast<uint32_t>(bit) >= 8 * port_data_size_bitpool) return 0;
  return bitpool[bit >> 3] & bit_power[bit & 7];
}
