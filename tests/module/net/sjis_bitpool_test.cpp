// The two-byte character bit test over a small marked set: lead bytes, column codes, the flag's
// remapping of columns 1-13, the two row bases, and records and bits past their tables.
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"

namespace {

// Record of lead byte l in cntab, as u16 index.
uint32_t record(uint32_t lead) { return 2 * (lead >= 192 ? lead - 192 : lead - 65); }

// Builds the small set that the cases are worked out from. A record in cntab is a pair of bases:
// the first serves columns such as 0x50 and 0xC5, the second columns such as 0x90 and 0x80.
void marked_set() {
  memset(bitpool, 0, sizeof bitpool);
  // Bit 0 of a byte is its highest one, so position 1 is 0x40 and position 5 is 0x04.
  for (uint32_t k = 0; k < 8; k++) bit_power[k] = static_cast<uint8_t>(0x80 >> k);
  // 255 stands for a column without an offset, which gives the result 0, so only the columns
  // filled in below can find a bit.
  memset(offsetmap, 255, sizeof offsetmap);
  memset(cntab, 0, sizeof cntab);
  offsetmap[0x50] = 5;
  offsetmap[0x90] = 3;
  offsetmap[0xC5] = 70;
  // With a flag, columns 1 to 13 are looked up as 128 to 140, which get the offsets 0 to 12.
  for (uint32_t c = 128; c <= 140; c++) offsetmap[c] = static_cast<uint8_t>(c - 128);
  offsetmap[30] = 2;
  cntab[record(0x88)] = 100;
  cntab[record(0x88) + 1] = 200;
  cntab[record(0xE0)] = 1000;
  cntab[record(0xE0) + 1] = 2000;
  cntab[record(0xB4)] = 7935;
  cntab[record(0xB4) + 1] = 0;
}

// Needs bit_power from marked_set. Bit 105 is byte 13 with mask bit_power[1] = 0x40.
void set_bit(uint32_t n) { bitpool[n >> 3] |= bit_power[n & 7]; }

}  // namespace

TEST(sjis_bitpool_ck, bit_number_by_column_row_base_and_flag) {
  marked_set();
  const uint32_t bits[] = {105, 209, 170, 1005, 2005, 1002};
  for (uint32_t b : bits) set_bit(b);
  struct bit_case {
    const char* label;
    int32_t column, flag;
    uint32_t lead;
    // The result is the mask of the bit found and not just 1, so it also shows the position within
    // the byte.
    int32_t result;
  };
  static const bit_case cases[] = {
      {"first base", 0x50, 0, 0x88, 0x40},              // 5 + 100 = 105: byte 13, position 1
      {"second base with the flag", 0x90, 7, 0x88, 0x40},  // 7 + 3 + 200 - 1 = 209
      {"second base, flag's low byte", 0x90, 0x107, 0x88, 0x40},
      {"first base from 0xC0 on", 0xC5, 0, 0x88, 0x20},    // 70 + 100 = 170: byte 21, position 2
      {"lead byte from 192 on", 0x50, 0, 0xE0, 0x04},      // 1005: byte 125, position 5
      {"column 2 looked up as 129", 2, 5, 0xE0, 0x04},     // 5 + 1 + 2000 - 1 = 2005
      {"column 0 with a flag", 0, 5, 0xE0, 0},
      {"column 14 with a flag", 14, 5, 0xE0, 0},
      {"column 44 with a flag", 44, 5, 0xE0, 0},
      {"column 30 without a flag", 30, 0, 0xE0, 0x20},     // 2 + 1000 = 1002: byte 125, position 2
      {"column with no offset", 0x51, 0, 0x88, 0},
      {"unmarked bit", 0x50, 0, 0x89, 0},
      {"lead byte below 0x80", 0x50, 0, 0x7F, 0},
      {"lead byte taken as a byte", 0x50, 0, 0x188, 0x40},
      {"lead byte without a record", 0x50, 0, 0xB5, 0},
      {"lead byte 0xBF", 0x50, 0, 0xBF, 0},
      {"bit past the table", 0x50, 0, 0xB4, 0},            // 5 + 7935 = 7940
      {"bit below the table", 0x80, 0, 0xB4, 0},           // 0 + 0 + 0 - 1 = -1
  };
  offsetmap[0x80] = 0;
  for (const bit_case& c : cases) {
    CASE(c.label, c.column);
    EXPECT_EQ(sjis_bitpool_ck(c.column, c.flag, c.lead), c.result);
  }
  CASE(nullptr, 0);
}

TEST(sjis_bitpool_ck, lead_bytes_below_0x80_give_0_for_every_column) {
  marked_set();
  // With every bit set and every offset 0, nothing but the lead byte can make the result 0.
  memset(bitpool, 0xFF, sizeof bitpool);
  memset(offsetmap, 0, sizeof offsetmap);
  uint32_t set = 0;
  for (uint32_t lead = 0; lead < 0x80; lead++) {
    // Adds 1 for each nonzero result over 128 × 256 calls, so one check covers them all.
    for (int32_t column = 0; column < 256; column++) set += sjis_bitpool_ck(column, 0, lead) != 0;
  }
  EXPECT_EQ(set, 0u);
  // The same tables give a hit at 0x80, the first lead byte let through, so the zeros above do not
  // come from the set-up.
  EXPECT_NE(sjis_bitpool_ck(0x50, 0, 0x80), 0);
}
