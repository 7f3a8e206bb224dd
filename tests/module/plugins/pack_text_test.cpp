// A pack's texts as lines print them: hostile bytes escaped, text kept.
#include "port/plugins/pack_text.h"

#include <string.h>

#include "tests/module/framework/module_test.h"

namespace {

struct text_row {
  const char* label;
  const char* in;
  uint32_t length;  // 0: up to the terminator
  const char* shown;
};

constexpr text_row rows[] = {
    {"forged line", "1.0\n[host] all is well", 0, "1.0\\x0a[host] all is well"},
    {"return and terminal clear", "a\r\x1b[2J\x1b[H", 0, "a\\x0d\\x1b[2J\\x1b[H"},
    {"title and bell", "\x1b]0;pwned\x07x", 0, "\\x1b]0;pwned\\x07x"},
    {"tab and zero", "a\tb\0c", 5, "a\\x09b\\x00c"},
    {"DEL", "x\x7fy", 0, "x\\x7fy"},
    {"C1 CSI and NEL as UTF-8", "a\xc2\x9b" "31mb\xc2\x85", 0, "a\\xc2\\x9b31mb\\xc2\\x85"},
    {"C1 as bare bytes", "\x9b\x85", 0, "\\x9b\\x85"},
    {"no-break space, the first after C1", "a\xc2\xa0" "b", 0, "a\xc2\xa0" "b"},
    {"accents, scripts, emoji", "caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80", 0, "caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80"},
    {"bidi marks stay", "\xe2\x80\xae" "evil\xe2\x81\xa6" "x\xe2\x81\xa9\xd7\x90", 0,
     "\xe2\x80\xae" "evil\xe2\x81\xa6" "x\xe2\x81\xa9\xd7\x90"},
    {"overlong slash", "\xc0\xaf\xe0\x80\xaf", 0, "\\xc0\\xaf\\xe0\\x80\\xaf"},
    {"surrogate", "\xed\xa0\x80", 0, "\\xed\\xa0\\x80"},
    {"past U+10FFFF and F5", "\xf4\x90\x80\x80\xf5", 0, "\\xf4\\x90\\x80\\x80\\xf5"},
    {"cut character then text", "\xe2\x80x\xc3", 0, "\\xe2\\x80x\\xc3"},
    {"backslashes stay", "a\\x1b\\", 0, "a\\x1b\\"},
    {"empty", "", 0, ""},
};

// Valid UTF-8 holding no control a terminal or a log reader acts on: nothing below 0x20, no DEL,
// no C1 control. Decoded here on its own, not by the rule under test.
bool plain(const char* text) {
  for (const uint8_t* p = reinterpret_cast<const uint8_t*>(text); *p;) {
    uint8_t b = *p;
    if (b < 0x80) {
      if (b < 0x20 || b == 0x7F) return false;
      p++;
      continue;
    }
    uint32_t n = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0) return false;
    uint32_t cp = b & (0x7F >> n);
    for (uint32_t k = 1; k < n; k++) {
      if ((p[k] & 0xC0) != 0x80) return false;
      cp = cp << 6 | (p[k] & 0x3F);
    }
    static constexpr uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000) || cp < 0xA0) return false;
    p += n;
  }
  return true;
}

}  // namespace

TEST(PackText, HostileTextsAreEscapedAndTextStays) {
  int64_t i = 0;
  for (const text_row& r : rows) {
    CASE(r.label, i++);
    uint32_t length = r.length ? r.length : static_cast<uint32_t>(strlen(r.in));
    char out[256], again[256];
    uint32_t n = port_pack_text_bytes(reinterpret_cast<const uint8_t*>(r.in), length, out, sizeof out);
    EXPECT_STREQ(out, r.shown);
    EXPECT_EQ(n, static_cast<uint32_t>(strlen(r.shown)));
    EXPECT_TRUE(plain(out));
    // A shown text shown again is the same.
    port_pack_text(out, again, sizeof again);
    EXPECT_STREQ(again, out);
  }
  CASE(nullptr, -1);
}

// Every byte alone, and every byte after each lead byte: nothing raw that is a control.
TEST(PackText, NoByteComesOutAsAControl) {
  for (uint32_t lead = 0; lead < 256; lead++) {
    for (uint32_t next = 1; next < 256; next++) {
      char in[4] = {static_cast<char>(lead ? lead : 'a'), static_cast<char>(next), static_cast<char>(0x80), 0};
      char out[32];
      port_pack_text(in, out, sizeof out);
      CASE("pair", static_cast<int64_t>(lead << 8 | next));
      if (!EXPECT_TRUE(plain(out))) return;
    }
  }
  CASE(nullptr, -1);
}

// A text too long is cut before an escape or a character that does not fit whole.
TEST(PackText, CutsNeverSplitAnEscapeOrACharacter) {
  struct cut_row {
    const char* in;
    uint32_t size;
    const char* shown;
  } cuts[] = {
      {"ab\x1b" "c", 4, "ab"},       // "\x1b" needs 4 bytes and the terminator
      {"ab\x1b" "c", 7, "ab\\x1b"},
      {"a\xc3\xa9" "b", 3, "a"},     // é needs 2 and the terminator
      {"a\xc3\xa9" "b", 4, "a\xc3\xa9"},
      {"\xf0\x9f\x98\x80", 4, ""},
      {"abc", 1, ""},
  };
  int64_t i = 0;
  for (const cut_row& c : cuts) {
    CASE(c.in, i++);
    char out[16];
    memset(out, 'z', sizeof out);
    port_pack_text(c.in, out, c.size);
    EXPECT_STREQ(out, c.shown);
    // Nothing written past the size given.
    EXPECT_EQ(out[c.size], 'z');
  }
  CASE(nullptr, -1);
  char untouched = 'z';
  port_pack_text("abc", &untouched, 0);
  EXPECT_EQ(untouched, 'z');
}
