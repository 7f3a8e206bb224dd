// text_codes ORACLE_FOLDER: the synthetic disc's data block loaded as at boot, and the text
// entry's conversions run over the tables the game reads, against the generator's oracle.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "port/runtime/guest_image.h"
#include "tests/module/framework/fixture_file.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/text_input/text_fixture.h"

namespace {

// Shared by the checks, each of which overwrites it with its own file. The size is that of the
// largest, the bit test's two sets of 65,536 results.
uint8_t oracle[2 * 256 * 256];

// Reports a count above 0 and marks the scenario failed without stopping it, so the later checks
// still run.
uint32_t mismatch(const char* what, uint32_t count, uint32_t first) {
  if (count) {
    printf("%s: %u mismatches, first at %u\n", what, count, first);
    port_test::current_failed = true;
  }
  return count;
}

void jis_pairs(const char* dir) {
  uint32_t n = port_test::read_fixture(dir, "jis_sjis.bin", oracle, sizeof oracle);
  uint32_t bad = 0, first = 0, known = 0;
  for (uint32_t i = 0; i + 4 <= n; i += 4) {
    uint16_t j = static_cast<uint16_t>(oracle[i] | oracle[i + 1] << 8);
    uint16_t s = static_cast<uint16_t>(oracle[i + 2] | oracle[i + 3] << 8);
    // A Shift-JIS value of 0 marks a JIS code without a counterpart; it is left out of the
    // comparison and of the known count.
    if (s == 0) continue;
    known++;
    if (ask_jis2sjis(j) != s || ask_sjis2jis(s) != j) {
      if (bad++ == 0) first = j;
    }
  }
  mismatch("JIS and Shift-JIS", bad, first);
  // The file has one four-byte record for each cell of the 94 by 94 grid, 35,344 bytes. The floor
  // of 6,000 keeps a file of mostly empty records from passing.
  if (n != 94 * 94 * 4 || known < 6000) {
    printf("JIS and Shift-JIS: %u bytes, %u codes the codecs know\n", n, known);
    port_test::current_failed = true;
  }
}

void bit_test(const char* dir) {
  uint32_t n = port_test::read_fixture(dir, "bitpool.bin", oracle, sizeof oracle);
  uint32_t bad = 0, first = 0, marked = 0;
  for (uint32_t i = 0; i < n; i++) {
    // The index packs the arguments: the low byte is the column, the next the lead byte, and the
    // upper half of the file uses flag 5. Index 0x18140 is flag 5, lead 0x81, column 0x40.
    int32_t flag = i < 65536 ? 0 : 5;
    uint32_t lead = (i >> 8) & 0xFF;
    int32_t column = static_cast<int32_t>(i & 0xFF);
    int32_t v = sjis_bitpool_ck(column, flag, lead);
    marked += v != 0;
    if (v != oracle[i] && bad++ == 0) first = i;
  }
  mismatch("sjis_bitpool_ck", bad, first);
  // If no result were marked, zeros would be matching zeros, so that counts as a failure too.
  if (n != sizeof oracle || marked == 0) {
    printf("sjis_bitpool_ck: %u cases, %u marked\n", n, marked);
    port_test::current_failed = true;
  }
}

void widths(const char* dir) {
  uint32_t n = port_test::read_fixture(dir, "zenkaku.bin", oracle, 512);
  uint32_t bad = 0, first = 0;
  for (uint32_t b = 1; b < 256 && n == 512; b++) {
    // 0x80 to 0x9F and 0xE0 upwards are skipped: in Shift-JIS they are not single-byte characters,
    // and most of them begin a pair.
    bool single = b < 0x80 || (b >= 0xA0 && b < 0xE0);
    if (!single) continue;
    uint8_t src[2] = {static_cast<uint8_t>(b), 0}, dst[4];
    han2zen(src, dst);
    bool ok = dst[0] == oracle[2 * b] && dst[1] == oracle[2 * b + 1] && dst[2] == 0;
    // asc2jis gives the same full-width form (in katakana for the half-width kana).
    if (b >= 0x20 && b != 0x7F && b != 0xA0) ok &= ask_jis2sjis(to_zenkaku(0x100 | b)) == (dst[0] << 8 | dst[1]);
    if (!ok && bad++ == 0) first = b;
  }
  mismatch("han2zen and asc2jis", bad, first);

  n = port_test::read_fixture(dir, "hankaku.bin", oracle, sizeof oracle);
  bad = 0;
  for (uint32_t i = 0; i + 5 <= n; i += 5) {
    uint16_t code = static_cast<uint16_t>(oracle[i] | oracle[i + 1] << 8);
    uint8_t out[2] = {0, 0};
    int32_t count = to_hankaku(out, code);
    // A record is the code, low byte first, then the count and two bytes. The second byte is
    // compared only when the count is not 1.
    bool ok = count == oracle[i + 2] && out[0] == oracle[i + 3] && (count == 1 || out[1] == oracle[i + 4]);
    if (!ok && bad++ == 0) first = code;
  }
  mismatch("to_hankaku", bad, first);
  if (n != 2 * 83 * 5) port_test::current_failed = true;
}

// Reads pairs of lower-case hex digits up to a space, the end or cap bytes, and returns the number
// of bytes: "82a9" gives 0x82 and 0xA9. A last digit without a partner is dropped.
uint32_t hex_bytes(const char* s, uint8_t* out, uint32_t cap) {
  uint32_t n = 0;
  auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
  for (; s[0] && s[1] && s[0] != ' ' && n < cap; s += 2) out[n++] = static_cast<uint8_t>(digit(s[0]) << 4 | digit(s[1]));
  return n;
}

// Each syllable typed letter by letter on both pages, and converted by the engine.
void syllables(const char* dir) {
  static char list[16384];
  uint32_t n = port_test::read_fixture(dir, "syllables.txt", reinterpret_cast<uint8_t*>(list), sizeof list - 1);
  list[n] = 0;
  uint32_t bad_front = 0, bad_engine = 0, count = 0;
  char* line = list;
  while (*line) {
    char* end = strchr(line, '\n');
    // Only lines closed by a newline are used. The newline then becomes a terminator, so the
    // searches below stay within the line.
    if (!end) break;
    *end = 0;
    char key[8] = {};
    uint8_t hira[8] = {}, kata[8] = {};
    uint16_t codes[2] = {0, 0};
    char* field = strchr(line, ' ');
    // At most 7 letters are copied into the zeroed 8 bytes, so the key stays terminated.
    memcpy(key, line, static_cast<uint32_t>(field - line) < 7 ? field - line : 7);
    field++;
    hex_bytes(field, hira, 7);
    field = strchr(field, ' ') + 1;
    hex_bytes(field, kata, 7);
    uint32_t codes_n = 0;
    // One or two codes of four hex digits end the line, high byte first: "2422" becomes 0x2422.
    for (char* c = strchr(field, ' '); c && codes_n < 2; c = strchr(c + 1, ' ')) {
      uint8_t b[2];
      hex_bytes(c + 1, b, 2);
      codes[codes_n++] = static_cast<uint16_t>(b[0] << 8 | b[1]);
    }
    uint32_t letters = static_cast<uint32_t>(strlen(key));
    count++;
    // Longer spellings are not typed; they go only through to_roman below.
    if (letters <= 3) {
      for (int32_t page = 0; page < 2; page++) {
        text_test::entry();
        for (uint32_t i = 0; i < letters; i++) {
          char c = key[i];
          // Page 1 is typed in capitals and must give the katakana field, page 0 in small letters
          // and the hiragana field. Characters below 'a', such as a hyphen, are sent unchanged.
          text_test::type(page == 1 && c >= 'a' ? static_cast<char>(c - 0x20) : c, page);
        }
        if (!text_test::composition_is(reinterpret_cast<const char*>(page == 0 ? hira : kata))) {
          // Each failure is counted, but only the first three are printed.
          if (bad_front++ < 3) printf("roma_ck page %d: %s\n", page, key);
        }
      }
    }
    uint16_t units[4];
    for (uint32_t i = 0; i < letters && i < 4; i++) units[i] = static_cast<uint8_t>(key[i]);
    uint16_t out[2] = {0, 0};
    uint32_t out_count = 0;
    int32_t used = to_roman(units, static_cast<int32_t>(letters), out, &out_count);
    // The engine has to use up all the letters and give exactly the codes listed, so a partial
    // conversion counts as a mismatch.
    if (used != static_cast<int32_t>(letters) || out_count != codes_n || out[0] != codes[0] ||
        (codes_n == 2 && out[1] != codes[1])) {
      if (bad_engine++ < 3) printf("to_roman: %s gives %d, %u codes %04x %04x\n", key, used, out_count, out[0], out[1]);
    }
    line = end + 1;
  }
  mismatch("roma_ck", bad_front, 0);
  mismatch("to_roman", bad_engine, 0);
  if (count < 200) {
    printf("syllables: %u\n", count);
    port_test::current_failed = true;
  }
}

void filter_and_classes() {
  // The disc's first word stands at the start of a name, then between letters.
  uint32_t length = 0;
  const uint8_t* word = nullptr;
  for (uint32_t w = 0; w < 96 && !word; w++) {
    const uint8_t* t = port_at<const uint8_t>(kinsoku_tbl[w]);
    length = static_cast<uint32_t>(strlen(reinterpret_cast<const char*>(t)));
    if (length >= 2) word = t;
  }
  // Below 16 bytes, the word, the two letters and the terminator fit the 32-byte buffers.
  ASSERT_TRUE(word != nullptr && length < 16);
  char text[32] = {}, expected[32] = {};
  memcpy(text, word, length);
  strcat(text, "ab");
  // The mask replaces whole pairs of bytes, so an odd last byte stays: a word of 5 bytes becomes
  // two marks and its own fifth byte.
  for (uint32_t u = 0; u < length / 2; u++) memcpy(&expected[2 * u], "\x81\x96", 2);
  if (length & 1) expected[length - 1] = static_cast<char>(word[length - 1]);
  strcat(expected, "ab");
  check_kinsi(reinterpret_cast<uint8_t*>(text));
  EXPECT_STREQ(text, expected);
  {
    strcpy(text, "ab");
    memcpy(text + 2, word, length + 1);
    check_kinsi(reinterpret_cast<uint8_t*>(text));
    // After the letters "ab" the same word must come through unchanged.
    EXPECT_EQ(memcmp(text + 2, word, length), 0);
  }
  EXPECT_EQ(mail_check(reinterpret_cast<const uint8_t*>("player@example.net")), 0);
  EXPECT_EQ(mail_check(reinterpret_cast<const uint8_t*>("play er@example.net")), 1);
  EXPECT_NE(is_alpha('q'), 0);
  EXPECT_NE(is_num('5'), 0);
  EXPECT_EQ(is_num('q'), 0);
  EXPECT_NE(is_paren('('), 0);
  EXPECT_EQ(can_daku(0x82A9), 1);     // ka
  EXPECT_EQ(can_handaku(0x82CD), 1);  // ha
  EXPECT_EQ(can_daku(0x82A0), 0);
  EXPECT_EQ(to_ucode(0x213C) != 0, true);
}

}  // namespace

SCENARIO(text_codes) {
  if (port_test::scenario_usage("usage: text_codes ORACLE_FOLDER\n")) return;
  const char* dir = port_test::scenario_argv[0];
  // Loads the data block with the tables, so it has to run before the checks that read them.
  port_guest_image_init();
  jis_pairs(dir);
  bit_test(dir);
  widths(dir);
  syllables(dir);
  filter_and_classes();
  port_test::scenario_finish("text codes");
}
