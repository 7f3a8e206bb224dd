// Character codes: JIS and Shift-JIS both ways, the code and class tests, reading codes,
// half-width and full-width forms, display codes and the cursor's character lengths.
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/text_input/text_fixture.h"

namespace {

// Both sides are 32 bits wide so that inputs with bits above the code itself can be given.
struct code_case {
  uint32_t in;
  uint32_t out;
};

const uint8_t* u8(const char* s) { return reinterpret_cast<const uint8_t*>(s); }

}  // namespace

TEST(char_codes, jis_and_shift_jis_known_codes_and_refusals) {
  // Two JIS rows share one lead byte. For 0x2422 the lead is 0x81 + (0x24 - 0x21) / 2 = 0x82, and
  // the even row puts the trail at 0x22 + 0x7E = 0xA0. Row 0x5F is where the lead jumps over 0xA0
  // to 0xDF and becomes 0xE0. Rows or cells outside 0x21 to 0x7E give 0, and bits above the low 16
  // are dropped, as 0x12422 shows.
  static const code_case to_sjis[] = {{0x2121, 0x8140}, {0x2422, 0x82A0}, {0x2572, 0x8392}, {0x3021, 0x889F},
                                      {0x5F21, 0xE040}, {0x7E7E, 0xEFFC}, {0x2120, 0},      {0x217F, 0},
                                      {0x7F21, 0},      {0x2021, 0},      {0x12422, 0x82A0}};
  for (const code_case& c : to_sjis) {
    CASE("ask_jis2sjis", c.in);
    EXPECT_EQ(ask_jis2sjis(c.in), c.out);
  }
  // The refused trails are 0x3F, just below the range, 0x7F, the gap inside it, and 0xFD, just
  // past its end. 0x9FFC and 0xE040 are neighbours on either side of the jump in lead bytes.
  static const code_case to_jis[] = {{0x8140, 0x2121}, {0x82A0, 0x2422}, {0x9FFC, 0x5E7E}, {0xE040, 0x5F21},
                                     {0x889F, 0x3021}, {0x813F, 0},      {0x817F, 0},      {0x81FD, 0}};
  for (const code_case& c : to_jis) {
    CASE("ask_sjis2jis", c.in);
    EXPECT_EQ(ask_sjis2jis(c.in), c.out);
  }
  CASE(nullptr, 0);
}

TEST(char_codes, every_jis_cell_goes_to_a_valid_shift_jis_code_and_back) {
  uint32_t bad = 0;
  for (uint32_t row = 0x21; row <= 0x7E; row++) {
    for (uint32_t cell = 0x21; cell <= 0x7E; cell++) {
      uint32_t j = row << 8 | cell;
      uint16_t s = ask_jis2sjis(j);
      if (!is_shift(s) || ask_sjis2jis(s) != j) {
        // Only the first four bad cells are reported singly, so a broken conversion does not print
        // thousands of lines. The total below still fails on any number of them.
        if (bad++ < 4) EXPECT_EQ(ask_sjis2jis(s), j);
      }
    }
  }
  EXPECT_EQ(bad, 0u);
}

TEST(char_codes, code_tests) {
  struct test_case {
    const char* name;
    int32_t (*fn)(uint32_t);
    uint32_t in;
    int32_t out;
  };
  // The inputs sit on both sides of each limit. The narrower tests do not check the whole code:
  // is_jiskig accepts 0x2120 and is_jisknj accepts 0x3020, though is_jis refuses a cell of 0x20.
  // Unlike the conversion, is_kanji and is_shift refuse extra high bits, as 0x180 and 0x18140
  // show.
  static const test_case cases[] = {
      {"is_jis", is_jis, 0x2121, 1},       {"is_jis", is_jis, 0x2120, 0},       {"is_jis", is_jis, 0x7E7E, 1},
      {"is_jis", is_jis, 0x7F21, 0},       {"is_jiskig", is_jiskig, 0x2422, 1}, {"is_jiskig", is_jiskig, 0x2522, 0},
      {"is_jiskig", is_jiskig, 0x3020, 0}, {"is_jiskig", is_jiskig, 0x2120, 1}, {"is_jisknj", is_jisknj, 0x3020, 1},
      {"is_jisknj", is_jisknj, 0x301F, 0}, {"is_kanji", is_kanji, 0x81, 1},     {"is_kanji", is_kanji, 0xA0, 0},
      {"is_kanji", is_kanji, 0xFC, 1},     {"is_kanji", is_kanji, 0xFD, 0},     {"is_kanji", is_kanji, 0x180, 0},
      {"is_shift", is_shift, 0xA040, 0},   {"is_shift", is_shift, 0x817F, 0},   {"is_shift", is_shift, 0x8140, 1},
      {"is_shift", is_shift, 0xFCFC, 1},   {"is_shift", is_shift, 0x18140, 0},  {"is_shift", is_shift, 0xE03F, 0},
      {"check_code", check_code, 0x7F, 1}, {"check_code", check_code, 0x80, 0}, {"check_code", check_code, 0xA0, 1},
      {"check_code", check_code, 0xE0, 0},
  };
  for (const test_case& c : cases) {
    CASE(c.name, c.in);
    EXPECT_EQ(c.fn(c.in), c.out);
  }
  CASE(nullptr, 0);
  // The long-vowel mark lies in the symbol row, so it counts as katakana only when the second
  // argument asks for it.
  EXPECT_EQ(is_kata(0x213C, 0), 0);
  EXPECT_EQ(is_kata(0x213C, 1), 1);
  EXPECT_EQ(is_kata(0x2574, 0), 1);
  // The first argument gives only its low byte, the cell. Bit 0x100 of the second picks the
  // katakana row 0x25 instead of the hiragana row 0x24.
  EXPECT_EQ(ext_jis(0x122, 0), 0x2422u);
  EXPECT_EQ(ext_jis(0x22, 0x100), 0x2522u);
}

// The answer is the class bit itself and not 1, so callers must test for nonzero. is_alphanum
// gives whichever bit matched, and a flag above the low byte does not disturb the lookup.
TEST(char_codes, class_tests_give_their_bits_of_rmtype) {
  text_test::tables();
  EXPECT_EQ(is_alpha('a'), 0x40);
  EXPECT_EQ(is_alpha(0x100 | 'a'), 0x40);
  EXPECT_EQ(is_num('1'), 0x80);
  EXPECT_EQ(is_alphanum('1'), 0x80);
  EXPECT_EQ(is_alphanum('k'), 0x40);
  EXPECT_EQ(is_paren('('), 0x20);
  EXPECT_EQ(is_alpha('('), 0);
}

TEST(char_codes, one_column_codes_and_jodo) {
  // The offset changes twice. Codes up to 0x5F add 0x851F, those from 0x60 add 0x8520 because
  // trail 0x7F is skipped, and those from 0xA1 add 0x84FE. Only the low byte is used, so 0x141 is
  // treated as 0x41.
  static const code_case ascii[] = {{0x20, 0x853F}, {0x21, 0x8540}, {0x5F, 0x857E}, {0x60, 0x8580},
                                    {0x7E, 0x859E}, {0xA1, 0x859F}, {0xDF, 0x85DD}, {0x141, 0x8560}};
  for (const code_case& c : ascii) {
    CASE("check_ascii", c.in);
    EXPECT_EQ(check_ascii(c.in), c.out);
  }
  // Numbers 1 to 13 become 0x7F plus the number, so 13 gives 0x8C. Anything else in the low byte
  // gives 0.
  static const code_case jodo[] = {{0, 0}, {1, 0x80}, {13, 0x8C}, {14, 0}, {0x101, 0x80}};
  for (const code_case& c : jodo) {
    CASE("g2jodo", c.in);
    EXPECT_EQ(g2jodo(c.in), c.out);
  }
  CASE(nullptr, 0);
}

TEST(char_codes, reading_codes_and_half_width_forms) {
  memset(btoudata, 0, sizeof btoudata);
  // Two symbols with reading codes: the long-vowel mark and the full-width exclamation mark.
  const uint8_t records[] = {0x2A, 0x21, 0x21, 0, 0x3C, 0x21, 0x9D, 0};
  memcpy(btoudata, records, sizeof records);
  // The remaining records get the key 0xFFFF, which none of the codes tried below equals, so a
  // symbol that is not listed really goes unfound.
  for (uint32_t k = 2; k < 45; k++) memcpy(&btoudata[4 * k], "\xff\xff\0\0", 4);
  memset(u2han_tbl, 0, sizeof u2han_tbl);
  // The table starts at reading code 0x98. The low byte of a cell is the half-width character, and
  // bits 0x8000 and 0x4000 ask for a mark after it.
  u2han_tbl[0x9D - 0x98] = 0xB0;
  u2han_tbl[0xA2 - 0x98] = 0xB1;
  u2han_tbl[0xAC - 0x98] = 0x80B6;  // ga: ka and the voicing mark
  u2han_tbl[0xD1 - 0x98] = 0x40CA;  // pa: ha and the semi-voicing mark
  // A hiragana cell becomes its low byte plus 0x80, so 0x2422 gives 0xA2. Row 0x23 gives plain
  // ASCII, and row 0x21 goes through the records, whose keys are stored low byte first. Katakana
  // has no reading code of its own and gives 0.
  static const code_case ucode[] = {{0x2422, 0xA2}, {0x2330, 0x30}, {0x2522, 0}, {0x41, 0},
                                    {0x213C, 0x9D}, {0x212A, 0x21}, {0x2129, 0}, {0x2141, 0}};
  for (const code_case& c : ucode) {
    CASE("to_ucode", c.in);
    EXPECT_EQ(to_ucode(c.in), c.out);
  }
  struct half_case {
    uint32_t code;
    int32_t n;
    uint8_t b0, b1;
  };
  // Katakana is folded onto hiragana before the lookup, so 0x2522 and 0x2422 both give 0xB1. A
  // voiced character takes two bytes: 0x242C has reading code 0xAC, whose cell 0x80B6 becomes 0xB6
  // and 0xDE. Rows without a half-width form give a space, but a symbol missing from the records
  // gives one zero byte and still counts as 1.
  static const half_case half[] = {{0x0041, 1, 0x41, 0},    {0x2341, 1, 0x41, 0},    {0x2621, 1, 0x20, 0},
                                   {0x3021, 1, 0x20, 0},    {0x2422, 1, 0xB1, 0},    {0x2522, 1, 0xB1, 0},
                                   {0x242C, 2, 0xB6, 0xDE}, {0x2551, 2, 0xCA, 0xDF}, {0x212A, 1, 0x21, 0},
                                   {0x213C, 1, 0xB0, 0},    {0x2129, 1, 0, 0}};
  for (const half_case& c : half) {
    CASE("to_hankaku", c.code);
    // Two bytes hold the longest form, and the third shows that nothing is written after it.
    uint8_t out[3] = {0xEE, 0xEE, 0xEE};
    EXPECT_EQ(to_hankaku(out, c.code), c.n);
    EXPECT_EQ(out[0], c.b0);
    if (c.n == 2) EXPECT_EQ(out[1], c.b1);
    EXPECT_EQ(out[c.n], 0xEE);  // not terminated
  }
  CASE(nullptr, 0);
}

TEST(char_codes, full_width_units_through_asc2jis_and_the_special_list) {
  text_test::tables();
  EXPECT_EQ(to_zenkaku(0xB6), 0x242Bu);  // katakana row turned into hiragana
  EXPECT_EQ(to_zenkaku(0x1B6), 0x252Bu);  // unless the unit is flagged katakana
  EXPECT_EQ(to_zenkaku('1'), 0x2331u);
  EXPECT_EQ(to_zenkaku_spec('-'), 0x213Cu);
  EXPECT_EQ(to_zenkaku_spec('1'), 0u);
  // A zero unit must not match the zero that ends the key list.
  EXPECT_EQ(to_zenkaku_spec(0), 0u);
  // A position past the eight spec_tran entries reads on into u2han_tbl, where the game has it.
  memcpy(spec_key, "0123456789", 10);
  // The key 9 is at position 9, one past the first cell after the eight entries, so it reads
  // u2han_tbl[1]. This relies on the two tables lying next to each other in memory.
  u2han_tbl[1] = 0x2525;
  EXPECT_EQ(to_zenkaku_spec('9'), 0x2425u);
  EXPECT_EQ(to_zenkaku_spec(0x100 | '9'), 0x2525u);
  // No terminator inside the 16 bytes: the search stops at the list's end.
  memset(spec_key, 'z', sizeof spec_key);
  EXPECT_EQ(to_zenkaku_spec('y'), 0u);
}

TEST(char_codes, han2zen_widens_single_bytes_and_keeps_double_bytes) {
  static uint8_t wide[512];
  // Each byte widens to 0x82 and itself, so the output shows which entry was read.
  for (uint32_t b = 0; b < 256; b++) {
    wide[2 * b] = 0x82;
    wide[2 * b + 1] = static_cast<uint8_t>(b);
  }
  zen_tbl = port_addr(wide);
  struct widen_case {
    const char* in;
    const char* out;
  };
  // 0xB1 is a single-byte code and is widened, while 0xE0 is a lead byte and is copied together
  // with its trail.
  static const widen_case cases[] = {
      {"", ""},
      {"A1", "\x82\x41\x82\x31"},
      {"\x88\x9f" "b", "\x88\x9f\x82\x62"},
      {"\xb1\xe0\x40", "\x82\xb1\xe0\x40"},
      {"a\x82", "\x82\x61\x82"},  // a lead byte before the terminator ends the text
  };
  for (const widen_case& c : cases) {
    CASE(c.in, 0);
    uint8_t out[16];
    memset(out, 0xEE, sizeof out);
    han2zen(u8(c.in), out);
    EXPECT_STREQ(reinterpret_cast<const char*>(out), c.out);
    // The byte after the terminator is untouched, so one zero ends the text and nothing follows
    // it.
    EXPECT_EQ(out[strlen(c.out) + 1], 0xEE);
  }
  CASE(nullptr, 0);
  uint32_t holes = text_test::hole_calls("han2zen: zen_tbl outside module memory");
  zen_tbl = 0xFFFFFF00u;
  uint8_t out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
  han2zen(u8("a"), out);
  // Even with an unusable table the output is ended, so the caller gets an empty string and not
  // old bytes.
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(text_test::hole_calls("han2zen: zen_tbl outside module memory"), holes + 1);
}

TEST(char_codes, han2zen2_widens_typed_letters_of_the_composition) {
  struct widen_case {
    const char* in;
    const char* out;
  };
  // The input comes in units of two bytes. A typed letter is followed by a small mark byte, which
  // is dropped, while a double-byte character fills its unit and is copied. Small letters count up
  // from 0x8281 and capitals from 0x8260, so K, ten after A, becomes 0x826A.
  static const widen_case cases[] = {
      {"k\x01" "a\x01", "\x82\x8b\x82\x81"},
      {"K\x02\x82\xa0", "\x82\x6a\x82\xa0"},
      {"z\x01Z\x01", "\x82\x9a\x82\x79"},
      {"\x82\xa0" "a", "\x82\xa0\x82\x81"},  // a last unit cut short by the terminator
      {"", ""},
  };
  for (const widen_case& c : cases) {
    CASE(c.in, 0);
    uint8_t out[16];
    memset(out, 0xEE, sizeof out);
    EXPECT_EQ(han2zen2(u8(c.in), out), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(out), c.out);
  }
  CASE(nullptr, 0);
}

TEST(char_codes, meantosjis_pairs_kinds_and_drops_broken_pairs) {
  struct display_case {
    const char* label;
    uint16_t codes[4];
    int32_t count;
    const char* out;
  };
  // The low byte is the character byte and the next four bits are its kind; the top four are
  // ignored. Kind 0 is a single byte. An odd kind opens a pair that the next even kind must close:
  // 5 and 6 carry JIS, so 0x24 and 0x22 become 0x82A0, while 3 and 4 or 7 and 8 are copied as they
  // are. A half without its partner is dropped.
  static const display_case cases[] = {
      {"byte, JIS pair", {0x0041, 0x0524, 0x0622}, 3, "\x41\x82\xa0"},
      {"Shift-JIS pair", {0x0782, 0x08A0}, 2, "\x82\xa0"},
      {"odd kind, then a byte", {0x0524, 0x0041}, 2, "\x41"},
      {"odd kind at the end", {0x0041, 0x0324}, 2, "\x41"},
      {"even kind alone", {0x0422, 0x0042}, 2, "\x42"},
      {"type bits ignored", {0xF041, 0x3385, 0x4440}, 3, "\x41\x85\x40"},
      {"count 0", {0x0041}, 0, ""},
  };
  for (const display_case& c : cases) {
    CASE(c.label, c.count);
    uint8_t out[16];
    memset(out, 0xEE, sizeof out);
    int32_t n = meantosjis(c.codes, out, c.count);
    // The returned length leaves out the terminator.
    EXPECT_EQ(n, static_cast<int32_t>(strlen(c.out)));
    EXPECT_STREQ(reinterpret_cast<const char*>(out), c.out);
  }
  CASE(nullptr, 0);
}

TEST(char_codes, character_lengths_for_the_cursor) {
  struct length_case {
    const char* s;
    int32_t n;
    int32_t b, u;
  };
  // letlenB gives the length of the character before position n and letlenU that of the one at n,
  // with -1 when n falls inside a character. In a text of A followed by a double-byte character,
  // position 1 has 1 byte behind it and 2 ahead. Empty text and a negative n give 0 for both.
  static const length_case cases[] = {
      {"ab", 5, 1, 1},  // the text ends first
      {"ab", 0, 0, 1},
      {"", 1, 0, 0},
      {"\x82\xa0" "a", 1, 2, -1},  // n inside a double-byte character
      {"\x82\xa0" "a", 2, 2, 1},
      {"a\x82\xa0", 1, 1, 2},
      {"a\x82\xa0", 2, 2, -1},
      {"a\x82", 2, 2, -1},  // a lead byte before the terminator is the last character
      {"a\x82", 3, 2, 1},
      {"ab", -1, 0, 0},
  };
  for (const length_case& c : cases) {
    CASE(c.s, c.n);
    EXPECT_EQ(letlenB(u8(c.s), c.n), c.b);
    EXPECT_EQ(letlenU(u8(c.s), c.n), c.u);
  }
  CASE(nullptr, 0);
}

TEST(char_codes, strncmp_and_cut) {
  EXPECT_EQ(ask_strncmp(u8("abc"), u8("abd"), 2), 0);
  EXPECT_EQ(ask_strncmp(u8("abc"), u8("abd"), 3), 'c' - 'd');
  EXPECT_EQ(ask_strncmp(u8("\x82\xa0"), u8("\x81\xa0"), 1), 1);  // unsigned bytes
  EXPECT_EQ(ask_strncmp(u8("ab"), u8("ab"), 5), 0);  // stops at the terminator
  // The shorter text ends first, and its terminator is compared as a byte: 0 - 1 = -1.
  EXPECT_EQ(ask_strncmp(u8("ab"), u8("ab\x01"), 5), -1);
  EXPECT_EQ(ask_strncmp(u8("a"), u8("b"), 0), 0);
  uint8_t s[8] = "abcdefg";
  EXPECT_EQ(check_until(s), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(s), "abcd");
  // The cut writes a single zero at the fifth byte and leaves the rest of the buffer as it was.
  EXPECT_EQ(s[5], 'f');
}

TEST(char_codes, full_width_mode_of_the_running_entry) {
  KB_WORK* k = text_test::entry();
  // Full-width mode is bit 4 of the mode byte. zenkaku_chg flips only that bit, so the low two
  // stay set throughout, and zenkaku_ck gives the bit's value, 4, rather than 1.
  k->mode = 0x03;
  EXPECT_EQ(zenkaku_ck(), 0);
  EXPECT_EQ(zenkaku_chg(), 0);
  EXPECT_EQ(k->mode, 0x07);
  EXPECT_EQ(zenkaku_ck(), 4);
  zenkaku_chg();
  EXPECT_EQ(k->mode, 0x03);
  // Without a running entry there is no mode to read, so the answer is 0, the same as for
  // half-width mode, and only the report tells the two apart.
  kb = 0;
  uint32_t holes = text_test::hole_calls("zenkaku_ck: no text entry");
  EXPECT_EQ(zenkaku_ck(), 0);
  EXPECT_EQ(text_test::hole_calls("zenkaku_ck: no text entry"), holes + 1);
}
