// Display codes of texts, character codes and the number field, stopped at meanbuf's end, and
// the display of a candidate with the rest of its segment's reading.
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/text_input/kanji/candidate_fixture.h"

using kanji_test::word;

namespace {

struct render_call {
  int32_t calls, start, length;
  uint32_t out;
};
render_call rendered;

int32_t record_render(int32_t start, int32_t length, uint32_t out) {
  rendered = {rendered.calls + 1, start, length, out};
  return 0;
}

bool codes_are(const uint16_t* got, int32_t n, const uint16_t* want, int32_t m) {
  return n == m && memcmp(got, want, sizeof(uint16_t) * static_cast<uint32_t>(m)) == 0;
}

}  // namespace

TEST(kanji_display, text_to_display_codes) {
  struct row {
    const char* text;
    int32_t type;
    uint16_t codes[6];
    int32_t n;
  };
  static const row rows[] = {
      {"A", 0, {0x0041}, 1},
      {"\xb1", 0, {0x00B1}, 1},                     // half-width kana
      {"\x80\x41", 0, {0x0041}, 1},                 // lead 0x80: the second byte alone
      {"\x86\x9e", 0, {0x0786, 0x089E}, 2},         // 0x86 from 0x9E: an ordinary pair
      {"\x86\x9d", 0, {0x0386, 0x049D}, 2},         // 0x86 below 0x9E: one column
      {"\x85\x40", 0, {0x0385, 0x0440}, 2},
      {"\x82\xa0", 6, {0x6782, 0x68A0}, 2},
      {"\x82\x7f", 0, {0x007F}, 1},                 // bad trail bytes: one code of the trail
      {"\x82\x30", 0, {0x0030}, 1},
      {"\x82", 0, {0}, 0},                          // a lead byte the text ends after
      {"a\x88\x9f" "b", 6, {0x6061, 0x6788, 0x689F, 0x6062}, 4},
  };
  for (const row& r : rows) {
    CASE(r.text, r.type);
    memset(meanbuf, 0, port_data_size_meanbuf);
    int32_t n = sstrtom(meanbuf, kanji_test::u8(r.text), r.type);
    EXPECT_TRUE(codes_are(meanbuf, n, r.codes, r.n));
  }
}

TEST(kanji_display, character_codes_to_display_codes) {
  struct row {
    uint32_t value;
    int32_t type;
    uint16_t codes[2];
    int32_t n;
  };
  static const row rows[] = {
      {0x2474, 0, {0x0525, 0x0674}, 2},  // hiragana vu shows as katakana vu
      {0x2474, 6, {0x6525, 0x6674}, 2},
      {0x2422, 0, {0x0524, 0x0622}, 2},
      {0x82A0, 0, {0x0782, 0x08A0}, 2},
      {0x8640, 0, {0x0386, 0x0440}, 2},
      {0x869E, 0, {0x0786, 0x089E}, 2},
      {0xA041, 0, {0x0041}, 1},  // the half-width kana range is no pair
      {0x827F, 0, {0x007F}, 1},
      {0x2180, 0, {0x0080}, 1},
      {0x0041, 0, {0x0041}, 1},
  };
  for (const row& r : rows) {
    CASE("code", r.value);
    int32_t n = setmean(meanbuf, r.value, r.type);
    EXPECT_TRUE(codes_are(meanbuf, n, r.codes, r.n));
  }
}

TEST(kanji_display, number_field) {
  struct row {
    int32_t n;
    const char* shown;
  };
  static const row rows[] = {{5, "  5"}, {42, " 42"}, {123, "123"}, {-4, "  0"}, {0, "  0"}, {105, "105"}, {1234, "<34"}};
  for (const row& r : rows) {
    CASE("n", r.n);
    EXPECT_EQ(kouho_set_num(r.n, meanbuf), 3);
    for (int32_t k = 0; k < 3; k++) EXPECT_EQ(meanbuf[k], static_cast<uint16_t>(static_cast<uint8_t>(r.shown[k])));
  }
}

TEST(kanji_display, codes_stop_at_the_end_of_meanbuf) {
  memset(meanbuf, 0, port_data_size_meanbuf);
  // Two pairs from code 150: the first fits, the second does not, and no half pair is written.
  EXPECT_EQ(sstrtom(&meanbuf[150], kanji_test::u8("\x88\x9f\x88\x9f"), 0), 2);
  EXPECT_EQ(sstrtom(&meanbuf[151], kanji_test::u8("\x88\x9f"), 0), 0);
  EXPECT_EQ(meanbuf[151], 0x089F);
  EXPECT_EQ(sstrtom(&meanbuf[151], kanji_test::u8("ab"), 0), 1);
  EXPECT_EQ(setmean(&meanbuf[151], 0x82A0, 0), 0);
  EXPECT_EQ(setmean(&meanbuf[151], 0x41, 0), 1);
  EXPECT_EQ(kouho_set_num(7, &meanbuf[150]), 2);
  // Outside meanbuf nothing is written at all.
  static uint16_t elsewhere[8];
  EXPECT_EQ(sstrtom(elsewhere, kanji_test::u8("abc"), 0), 0);
  EXPECT_EQ(setmean(elsewhere, 0x41, 0), 0);
  EXPECT_EQ(kouho_set_num(7, elsewhere), 0);
  EXPECT_EQ(elsewhere[0], 0);

  // A candidate of more text than the buffer holds fills it and stops.
  kanji_test::pool_double pool;
  static char long_text[200];
  memset(long_text, 'x', 199);
  uint32_t c = word(long_text);
  EXPECT_EQ(jiritu_makedisp(c, meanbuf), 152);
  EXPECT_EQ(jiritu_makedisp(c, &meanbuf[100]), 52);
}

TEST(kanji_display, a_candidate_with_the_rest_of_its_reading) {
  kanji_test::pool_double pool;
  port_test::bound<int32_t(int32_t, int32_t, uint32_t)> render{kanji::render_reading, record_render};
  uint32_t c = word("abcdefghijkl", 2);
  memset(meanbuf, 0, port_data_size_meanbuf);
  EXPECT_EQ(jiritu_makedisp(c, meanbuf), 12);
  EXPECT_EQ(meanbuf[0], 0x6061);
  EXPECT_EQ(meanbuf[11], 0x606C);
  uint8_t text[160];
  EXPECT_EQ(kanji::word_part_text(c, text), 12);
  EXPECT_STREQ(reinterpret_cast<const char*>(text), "abcdefghijkl");

  rendered = {};
  EXPECT_EQ(kouho_makedisp(3, 5, c, meanbuf), 12);
  EXPECT_EQ(rendered.calls, 1);
  EXPECT_EQ(rendered.start, 5);
  EXPECT_EQ(rendered.length, 3);
  EXPECT_EQ(rendered.out, port_addr(&meanbuf[12]));
  // A raw or missing candidate: the reading alone.
  uint32_t raw = kanji_test::make_candidate(kanji_test::u8("r"), 1, 0, 0, -1, kouho_raw);
  const uint32_t candidates[] = {raw, 0u};
  for (uint32_t candidate : candidates) {
    CASE("candidate", candidate);
    rendered = {};
    EXPECT_EQ(kouho_makedisp(3, 5, candidate, meanbuf), 0);
    EXPECT_EQ(rendered.start, 3);
    EXPECT_EQ(rendered.length, 5);
    EXPECT_EQ(rendered.out, port_addr(meanbuf));
  }
  CASE(nullptr, 0);

  // The current candidate: the segment's first, or the window's selection while one is made.
  uint32_t first = word("one"), second = word("second");
  hchar[3].chain = kanji_test::chain_of(first, second);
  top_kh = first;
  gun_nkh = 1;
  EXPECT_EQ(first_makedisp(3, 3, meanbuf), 3);
  struct row {
    int32_t job, mode, codes;
  };
  static const row rows[] = {{0, 0, 3}, {0, 2, 3}, {1, 0, 6}, {0, 3, 6}, {2, 5, 6}};
  for (const row& r : rows) {
    CASE("func_mode", r.mode);
    sel_job = r.job;
    func_mode = r.mode;
    EXPECT_EQ(current_makedisp(3, 3, meanbuf), r.codes);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(first_makedisp(80, 3, meanbuf), 0);
}
