// The kana buffer, the engine's text functions and its two requests that need only know whether
// a dictionary is open.
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/text_input/kanji/kanji_fixture.h"

using kanji_test::u8;

namespace {

// Fills both tables with 0x5A, so a byte that add_kana_buf leaves unwritten shows up as 0x5A and
// not as a lucky zero. The write positions become 0 rather than the tables' addresses, so the
// first add has to place them itself, as the checks on pkana_buf and p_ustr confirm.
void empty_buffer() {
  memset(kana_buf, 0x5A, port_data_size_kana_buf);
  memset(kana_ustr, 0x5A, port_data_size_kana_ustr);
  pkana_buf = p_ustr = 0;
  kana_len = 0;
}

// The ends are kept as 32-bit addresses and a cell takes 8 bytes, so cell_end(4) is the buffer's
// address plus 32.
uint32_t cell_end(int32_t n) { return port_data_addr_kana_buf + 8u * static_cast<uint32_t>(n); }

// The buffer's ends and count, and its bytes, as they stand.
struct snapshot {
  uint32_t ends[4];
  int32_t count;
  uint8_t cells[36 * 8];
  uint8_t codes[48];
  // The state is copied when the object is made, so it must be declared just before the call that
  // is to change nothing.
  snapshot() : ends{pkana_buf, ekana_buf, p_ustr, e_ustr}, count(kana_len) {
    memcpy(cells, kana_buf, sizeof cells);
    memcpy(codes, kana_ustr, sizeof codes);
  }
  bool same() const {
    snapshot now;
    return memcmp(ends, now.ends, sizeof ends) == 0 && count == now.count && memcmp(cells, now.cells, sizeof cells) == 0 &&
           memcmp(codes, now.codes, sizeof codes) == 0;
  }
};

}  // namespace

TEST(kana_buffer, stores_cells_reading_codes_and_ends_and_drops_bad_bytes) {
  empty_buffer();
  // hiragana a, 'x', a control byte, a lead byte with a trail below 0x40, hiragana n, 0x7F trail,
  // a half-width kana.
  EXPECT_EQ(add_kana_buf(u8("\x82\xa0x\x07\x81\x20\x82\xf1\x82\x7f\xb1")), 4);
  // Shift-JIS 0x82A0 is stored as JIS 0x2422, and its reading code is the low byte with the top
  // bit set: 0x22 + 0x80 = 0xA2.
  EXPECT_EQ(kana_buf[0].code, 0x2422);
  EXPECT_EQ(kana_buf[0].bytes, 2);
  EXPECT_EQ(kana_ustr[0], 0xA2);
  EXPECT_EQ(kana_buf[1].code, 'x');
  EXPECT_EQ(kana_buf[1].bytes, 1);
  // The letter has no reading code, but its 0 still takes a place, so a cell and its code share
  // one index.
  EXPECT_EQ(kana_ustr[1], 0);
  // Cell 2 follows 'x' directly: the control byte and the pair with the bad trail took no cell.
  EXPECT_EQ(kana_buf[2].code, 0x2473);
  EXPECT_EQ(kana_ustr[2], 0xF3);
  EXPECT_EQ(kana_buf[3].code, 0xB1);
  EXPECT_EQ(kana_ustr[3], 0);
  EXPECT_EQ(pkana_buf, cell_end(4));
  EXPECT_EQ(ekana_buf, cell_end(4));
  EXPECT_EQ(p_ustr, port_data_addr_kana_ustr + 4);
  EXPECT_EQ(e_ustr, port_data_addr_kana_ustr + 4);
  // A second text goes after the first; a lead byte at the end of the text is dropped.
  EXPECT_EQ(add_kana_buf(u8("yz\x82")), 6);
  EXPECT_EQ(kana_buf[5].code, 'z');
  EXPECT_EQ(kana_len, 6);
  // The widths are 2 + 1 + 2 + 1 + 1 + 1. In the next check the second argument is an end and not
  // a count: cells 1 and 2 give 1 + 2 = 3.
  EXPECT_EQ(bytesin_kana_buf(0, 6), 8);
  EXPECT_EQ(bytesin_kana_buf(1, 3), 3);
  // Both ends are clamped to the 36 cells.
  EXPECT_EQ(bytesin_kana_buf(-4, 99), bytesin_kana_buf(0, 36));
  EXPECT_EQ(count_byte_kana_buf(0, 3), 5);
  EXPECT_EQ(count_byte_kana_buf(2, 0), 0);
}

TEST(kana_buffer, a_full_buffer_refuses_and_keeps_its_state) {
  empty_buffer();
  char ones[37];
  memset(ones, 'a', 36);
  ones[36] = 0;
  EXPECT_EQ(add_kana_buf(u8(ones)), 36);
  {
    snapshot before;
    EXPECT_EQ(add_kana_buf(u8("b")), -1);
    EXPECT_TRUE(before.same());
  }
  // 36 two-byte characters fill the buffer at 72 columns, below the 79-column limit.
  empty_buffer();
  char wide[73];
  for (int32_t i = 0; i < 36; i++) memcpy(&wide[2 * i], "\x82\xa0", 2);
  wide[72] = 0;
  EXPECT_EQ(add_kana_buf(u8(wide)), 36);
  EXPECT_EQ(bytesin_kana_buf(0, 36), 72);
  {
    // One more column would make only 73, so this refusal comes from the cell count and not from
    // the column limit.
    snapshot before;
    EXPECT_EQ(add_kana_buf(u8("a")), -1);
    EXPECT_TRUE(before.same());
  }
  // A text that overflows part-way stores none of its characters.
  empty_buffer();
  // With 35 cells taken there is room for 'b' but not for 'c'.
  ones[35] = 0;
  EXPECT_EQ(add_kana_buf(u8(ones)), 35);
  snapshot before;
  EXPECT_EQ(add_kana_buf(u8("bc")), -1);
  EXPECT_TRUE(before.same());
}

TEST(kanji_text, backspace_and_delete_cut_and_restart_the_blink) {
  memset(&kb_work, 0, sizeof kb_work);
  kb = port_addr(&kb_work);
  struct edit_case {
    bool backspace;
    const char* text;
    int32_t n;
    const char* after;
    int32_t result;
    bool changed;
  };
  // backspace_all cuts n bytes from the front and returns n even when the text is shorter (5 for
  // "abc"). delete_all cuts from n to the end and returns the length before the cut (6 for
  // "abcdef").
  static const edit_case cases[] = {
      {true, "abcdef", 2, "cdef", 2, true},   {true, "abc", 0, "abc", 0, false},  {true, "abc", 5, "", 5, true},
      {false, "abcdef", 3, "abc", 6, true},   {false, "abc", 3, "abc", 3, false}, {false, "abc", 9, "abc", 3, false},
  };
  for (const edit_case& c : cases) {
    CASE(c.text, c.n);
    char text[16];
    strcpy(text, c.text);
    // Starts at 9, so a restart to 0 can be told from a blink left alone.
    kb_work.blink = 9;
    uint8_t* t = reinterpret_cast<uint8_t*>(text);
    EXPECT_EQ(c.backspace ? backspace_all(t, c.n) : delete_all(t, c.n), c.result);
    EXPECT_STREQ(text, c.after);
    EXPECT_EQ(kb_work.blink, c.changed ? 0 : 9);
  }
  CASE(nullptr, 0);
  // With no kb set the cut must still work, with no blink to restart.
  kb = 0;
  char text[8] = "abc";
  EXPECT_EQ(backspace_all(reinterpret_cast<uint8_t*>(text), 1), 1);
  EXPECT_STREQ(text, "bc");
}

TEST(kanji_text, insert_keeps_the_limit_and_the_tail) {
  struct insert_case {
    const char* text;
    const char* piece;
    int32_t offset;
    int32_t limit;
    const char* after;
    int32_t result;
  };
  // A piece that fits goes in whole, even up to the limit (2 + 2 = 4). One that does not is cut to
  // one less than the room: 10 - 7 leaves 3, so 2 go in; 4 - 3 leaves 1, so none do. An offset
  // past the end appends, and a text already over the limit stays as it is.
  static const insert_case cases[] = {
      {"abcdefg", "123456", 3, 10, "abc12defg", 2},
      {"ab", "xy", 1, 10, "axyb", 2},
      {"ab", "xy", 0, 4, "xyab", 2},
      {"ab", "xy", 7, 10, "abxy", 2},
      {"abcdefg", "xy", 2, 5, "abcdefg", 0},
      {"abc", "xyz", 1, 4, "abc", 0},
  };
  for (const insert_case& c : cases) {
    CASE(c.text, c.limit);
    char text[32];
    strcpy(text, c.text);
    EXPECT_EQ(insert(reinterpret_cast<uint8_t*>(text), u8(c.piece), c.offset, c.limit), c.result);
    EXPECT_STREQ(text, c.after);
  }
  CASE(nullptr, 0);
  // A tail over 127 bytes is cut to 127.
  char text[200];
  // The text is 151 long and the tail after offset 1 is 150, so the result is 1 + 2 + 127 = 130.
  text[0] = 'a';
  memset(text + 1, 'b', 150);
  text[151] = 0;
  EXPECT_EQ(insert(reinterpret_cast<uint8_t*>(text), u8("xy"), 1, 400), 2);
  EXPECT_EQ(strlen(text), 130u);
  EXPECT_EQ(memcmp(text, "axyb", 4), 0);
}

TEST(kanji_text, whole_characters_prefixes_widths_and_symbol_codes) {
  struct copy_case {
    const char* source;
    int32_t n;
    const char* copied;
  };
  // n counts bytes, but a two-byte character is never split: 3 bytes of two such characters copy
  // only the first. A lone lead byte at the end is left out.
  static const copy_case copies[] = {
      {"\x82\xa0\x82\xa2", 3, "\x82\xa0"}, {"ab\x82\xa0", 3, "ab"}, {"ab\x82\xa0", 4, "ab\x82\xa0"},
      {"abc", 10, "abc"},                 {"a\x82", 5, "a"},       {"\xe0\x40z", 2, "\xe0\x40"},
  };
  for (const copy_case& c : copies) {
    CASE(c.source, c.n);
    char out[16];
    // The fill is not zero, so the string comparison also proves that a terminator was written.
    memset(out, 0x55, sizeof out);
    EXPECT_EQ(kstrncpy(reinterpret_cast<uint8_t*>(out), u8(c.source), c.n), static_cast<int32_t>(strlen(c.copied)));
    EXPECT_STREQ(out, c.copied);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(prefix(u8("abcd"), u8("abxy"), 10), 2);
  EXPECT_EQ(prefix(u8("ab"), u8("abcd"), 10), 2);
  EXPECT_EQ(prefix(u8("abcd"), u8("abcd"), 3), 3);
  // The last row shows that bits above the low 16 are ignored: 0x18540 is measured as 0x8540.
  static const uint32_t widths[][2] = {{0x8640, 1}, {0x869D, 1}, {0x869E, 2}, {0x86A0, 2}, {0x0041, 2},
                                       {0x8000, 1}, {0x85FF, 1}, {0x8140, 2}, {0x18540, 1}};
  for (const auto& w : widths) {
    CASE("shiftlen", w[0]);
    EXPECT_EQ(shiftlen(w[0]), static_cast<int32_t>(w[1]));
  }
  CASE(nullptr, 0);
  // The real table is put back at the end, since the engine shares it with whatever runs next.
  uint8_t saved[180];
  memcpy(saved, btoudata, sizeof saved);
  memset(btoudata, 0xFF, sizeof saved);
  // An entry is four bytes, the code's low byte first: 0x26, 0x21 matches 0x2126 and gives the
  // third byte, 0x21.
  static const uint8_t two[] = {0x26, 0x21, 0x21, 0, 0x30, 0x21, 0x30, 0};
  memcpy(btoudata, two, sizeof two);
  EXPECT_EQ(srch_ucode(0x2126), 0x21u);
  EXPECT_EQ(srch_ucode(0x2130), 0x30u);
  EXPECT_EQ(srch_ucode(0x2127), 0u);
  EXPECT_EQ(srch_ucode(0x2100), 0u);
  memset(btoudata, 0, sizeof saved);
  memcpy(btoudata, two, sizeof two);
  // Past the last of the 45 entries the scan ends with 0.
  EXPECT_EQ(srch_ucode(0x2200), 0u);
  memcpy(btoudata, saved, sizeof saved);
}

namespace {

char modes_seen[32];
// Adds the mode as a digit, and only when the other three arguments arrive as 1, 2, 3. modes_seen
// must be zeroed first, because strlen finds the place to write.
int32_t record_set_num(int32_t a, int32_t b, int32_t c, int32_t mode) {
  size_t n = strlen(modes_seen);
  if (a == 1 && b == 2 && c == 3 && n + 1 < sizeof modes_seen) modes_seen[n] = static_cast<char>('0' + mode);
  return 0;
}
int32_t open_requests;
int32_t record_open_request() { return ++open_requests; }

}  // namespace

TEST(kanji_requests, number_candidates_in_every_mode_and_the_open_request) {
  port_test::bound<int32_t(int32_t, int32_t, int32_t, int32_t)> numbers{kanji::number_candidates, record_set_num};
  int32_t result = 7;
  memset(modes_seen, 0, sizeof modes_seen);
  dic_fd = -1;
  suji_mode = 2;
  // With no dictionary open the call returns before it touches the result or asks for any mode.
  EXPECT_EQ(dic_getallnum(1, 2, 3, &result), -3);
  EXPECT_EQ(result, 7);
  EXPECT_STREQ(modes_seen, "");
  dic_fd = 1;
  EXPECT_EQ(dic_getallnum(1, 2, 3, &result), 1);
  EXPECT_EQ(result, 0);
  // The current mode is asked first and the others follow in rising order without repeating it, so
  // mode 2 gives 2, 0, 1, 3.
  EXPECT_STREQ(modes_seen, "2013");
  memset(modes_seen, 0, sizeof modes_seen);
  suji_mode = 0;
  EXPECT_EQ(dic_getallnum(1, 2, 3, &result), 1);
  EXPECT_STREQ(modes_seen, "0123");
  dic_fd = -1;

  port_test::bound<int32_t()> request{kanji::open_dic_request, record_open_request};
  open_requests = 0;
  // The recorder answers 1, so the 0 returned here is not simply the recorder's answer passed on.
  EXPECT_EQ(comkan_init(), 0);
  EXPECT_EQ(open_requests, 1);
}
