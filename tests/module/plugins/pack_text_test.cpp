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
    {"C1 CSI and NEL as UTF-8", "a\xc2\x9b" "31mb\xc2\x85", 0, "a\\u{9b}31mb\\u{85}"},
    {"C1's first and last", "\xc2\x80" "x\xc2\x9f", 0, "\\u{80}x\\u{9f}"},
    {"C1 as bare bytes", "\x9b\x85", 0, "\\x9b\\x85"},
    {"no-break space, the first after C1", "a\xc2\xa0" "b", 0, "a\xc2\xa0" "b"},
    {"accents, scripts, emoji", "caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80", 0, "caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80"},
    {"right-to-left override", "\xe2\x80\xae" "evil override", 0, "\\u{202e}evil override"},
    {"Arabic letter mark, LRM, RLM", "\xd8\x9c" "a\xe2\x80\x8e" "b\xe2\x80\x8f", 0, "\\u{61c}a\\u{200e}b\\u{200f}"},
    {"embeddings, pop, overrides", "\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad\xe2\x80\xae", 0,
     "\\u{202a}\\u{202b}\\u{202c}\\u{202d}\\u{202e}"},
    {"isolates", "\xe2\x81\xa6" "a\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9", 0, "\\u{2066}a\\u{2067}\\u{2068}\\u{2069}"},
    {"line and paragraph separators", "a\xe2\x80\xa8" "b\xe2\x80\xa9", 0, "a\\u{2028}b\\u{2029}"},
    {"neighbours of the controls stay", "\xd8\x9b\xd8\x9d\xe2\x80\x8d\xe2\x80\x90\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\xd7\x90", 0,
     "\xd8\x9b\xd8\x9d\xe2\x80\x8d\xe2\x80\x90\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\xd7\x90"},
    {"an escape's own text stays", "\\u{202e}\\u{9b}", 0, "\\u{202e}\\u{9b}"},
    {"overlong slash", "\xc0\xaf\xe0\x80\xaf", 0, "\\xc0\\xaf\\xe0\\x80\\xaf"},
    {"surrogate", "\xed\xa0\x80", 0, "\\xed\\xa0\\x80"},
    {"past U+10FFFF and F5", "\xf4\x90\x80\x80\xf5", 0, "\\xf4\\x90\\x80\\x80\\xf5"},
    {"cut character then text", "\xe2\x80x\xc3", 0, "\\xe2\\x80x\\xc3"},
    {"backslashes stay", "a\\x1b\\", 0, "a\\x1b\\"},
    {"empty", "", 0, ""},
};

// Valid UTF-8 holding no control a terminal, a log reader or a page acts on: nothing below 0x20,
// no DEL, no C1 control, no line or paragraph separator, no bidirectional control. Decoded here on its own, not by the rule under test.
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
    if (cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069))
      return false;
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

// A pack as the end words name it: its name and, when it differs, its id, each shown as the rule
// shows it; a name too long for the room is cut, never the id.
TEST(PackText, APackIsNamedByNameAndId) {
  static const struct {
    const char* label;
    const char* name;
    const char* id;
    uint32_t size;
    const char* words;
  } name_rows[] = {
      {"a name", "Long game lists", "walk-crawl", 64, "Long game lists (walk-crawl)"},
      {"the id as its name", "walk-crawl", "walk-crawl", 64, "walk-crawl"},
      {"no name", "", "walk-crawl", 64, "walk-crawl"},
      {"a name that forges a line", "Calm\n[host] ok", "calm", 64, "Calm\\x0a[host] ok (calm)"},
      {"cut in the name", "Long game lists", "walk-crawl", 20, "Long g (walk-crawl)"},
      {"cut before an accent", "caf\xc3\xa9s", "c", 9, "caf (c)"},
  };
  int64_t i = 0;
  for (const auto& r : name_rows) {
    CASE(r.label, i++);
    char out[64];
    uint32_t n = port_pack_name_words(reinterpret_cast<const uint8_t*>(r.name), static_cast<uint32_t>(strlen(r.name)),
                                      reinterpret_cast<const uint8_t*>(r.id), static_cast<uint32_t>(strlen(r.id)), out,
                                      r.size);
    EXPECT_STREQ(out, r.words);
    EXPECT_EQ(n, static_cast<uint32_t>(strlen(r.words)));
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

// Every code point as UTF-8 between two letters: kept as it came when it is plain, else named as
// \u{...} of its code point; a surrogate's bytes (no character) as \xNN.
TEST(PackText, EveryCodePointIsKeptOrNamed) {
  static constexpr char hex[] = "0123456789abcdef";
  for (uint32_t cp = 0x20; cp <= 0x10FFFF; cp++) {
    if (cp == 0x7F || (cp >= 0xD800 && cp < 0xE000)) continue;
    char in[8] = {'a'};
    uint32_t n = 1;
    if (cp < 0x80) {
      in[n++] = static_cast<char>(cp);
    } else if (cp < 0x800) {
      in[n++] = static_cast<char>(0xC0 | cp >> 6);
      in[n++] = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      in[n++] = static_cast<char>(0xE0 | cp >> 12);
      in[n++] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      in[n++] = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      in[n++] = static_cast<char>(0xF0 | cp >> 18);
      in[n++] = static_cast<char>(0x80 | (cp >> 12 & 0x3F));
      in[n++] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      in[n++] = static_cast<char>(0x80 | (cp & 0x3F));
    }
    in[n++] = 'b';
    char named[32] = "a\\u{";
    uint32_t k = 4, digits = 1;
    while (cp >> (4 * digits)) digits++;
    for (uint32_t d = digits; d-- > 0;) named[k++] = hex[cp >> (4 * d) & 15];
    named[k++] = '}';
    named[k++] = 'b';
    char out[32];
    port_pack_text(in, out, sizeof out);
    CASE("code point", cp);
    if (!EXPECT_STREQ(out, plain(in) ? in : named)) return;
  }
  char out[32];
  port_pack_text("\xed\xa0\x80\xed\xbf\xbf", out, sizeof out);
  EXPECT_STREQ(out, "\\xed\\xa0\\x80\\xed\\xbf\\xbf");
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
      {"a\xe2\x80\xae", 9, "a"},  // "\u{202e}" needs 8 and the terminator
      {"a\xe2\x80\xae", 10, "a\\u{202e}"},
      {"abc", 1, ""},
  };
  int64_t i = 0;
  for (const cut_row& c : cuts) {
    CASE("cut", i++);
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
