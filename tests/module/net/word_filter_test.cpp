// The forbidden-word filter, the chat's entry to it, the handle name check and the mail address
// check, over a small word list and symbol list.
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/flow/flow_fixture.h"

namespace {

// The words are arrays with static storage because the table keeps their addresses. This one is
// two two-byte characters, four bytes in all.
const char word_nupe[] = "\x82\xca\x82\xd8";
// One two-byte character and a single byte, for a length that the two-byte mask characters cannot
// cover evenly.
const char word_three[] = "\x82\xefQ";
const char word_one[] = "Z";
const char word_mask[] = "\x81\x96\x81\x96";
const char word_end[] = "";

// The same bytes as macros, so that they can be joined to other literals. Keeping them as separate
// literals matters: in "\xd8abc" the letters would be read as further hex digits of the escape.
#define NUPE "\x82\xca\x82\xd8"
#define STARS "\x81\x96\x81\x96"
#define OPEN "\x81\x69"
#define CLOSE "\x81\x6a"
#define SPACE "\x81\x40"

template <typename... W>
void words(W... w) {
  const char* list[] = {w...};
  uint32_t i = 0;
  for (const char* word : list) kinsoku_tbl[i++] = port_addr(word);
  // The rest of the 96 entries point to the empty word, which ends the list, so words left by an
  // earlier test cannot be reached.
  for (; i < 96; i++) kinsoku_tbl[i] = port_addr(word_end);
}

void symbols(const char* list) {
  // Clearing the whole table first leaves no symbols of a longer earlier list behind the new
  // terminator.
  memset(kigou_zen_dat, 0, sizeof kigou_zen_dat);
  strcpy(reinterpret_cast<char*>(kigou_zen_dat), list);
}

void standard_lists() {
  words(word_one, word_nupe, word_three, word_end);
  symbols(SPACE OPEN CLOSE);
}

struct filter_case {
  const char* label;
  const char* in;
  const char* out;
};

}  // namespace

TEST(check_kinsi, masks_a_word_at_the_start_or_between_symbols) {
  standard_lists();
  // A word at the start is masked whatever follows it. Elsewhere it needs a symbol before it and a
  // symbol or the end of the text after it. The first occurrence that fails this ends the search
  // for that word, so in the second case even the bracketed copy stays. The mask works in two-byte
  // characters: a three-byte word gets one and keeps its last byte, and a one-byte word gets none.
  static const filter_case cases[] = {
      {"start, then a letter", NUPE "abc", STARS "abc"},
      {"middle between letters, and every later occurrence", "ab" NUPE "c" OPEN NUPE CLOSE,
       "ab" NUPE "c" OPEN NUPE CLOSE},
      {"between symbols, twice", OPEN NUPE CLOSE OPEN NUPE CLOSE, OPEN STARS CLOSE OPEN STARS CLOSE},
      {"at the end after a symbol", "ab" OPEN NUPE, "ab" OPEN STARS},
      {"at the end after a letter", "abc" NUPE, "abc" NUPE},
      {"at byte 1", "a" NUPE SPACE, "a" NUPE SPACE},
      {"symbol before, letter after", OPEN NUPE "a", OPEN NUPE "a"},
      {"three-byte word keeps its third byte", "\x82\xefQz", "\x81\x96Qz"},
      {"one-byte word skipped", NUPE "Z", STARS "Z"},
      {"empty text", "", ""},
  };
  for (const filter_case& c : cases) {
    CASE(c.label, 0);
    char text[64];
    strcpy(text, c.in);
    // The filter edits the text in place and returns 0 whether or not it masked something, so only
    // the text shows the outcome.
    EXPECT_EQ(check_kinsi(reinterpret_cast<uint8_t*>(text)), 0);
    EXPECT_STREQ(text, c.out);
  }
  CASE(nullptr, 0);
}

TEST(check_kinsi, list_end_empty_symbols_and_a_word_the_mask_spells) {
  char text[32];
  // The empty word stands first, so the word behind it is not looked for.
  words(word_end, word_nupe);
  symbols(SPACE);
  strcpy(text, NUPE);
  check_kinsi(reinterpret_cast<uint8_t*>(text));
  EXPECT_STREQ(text, NUPE);
  // No symbols: only the start of the text counts.
  words(word_nupe, word_end);
  symbols("");
  strcpy(text, NUPE SPACE NUPE);
  check_kinsi(reinterpret_cast<uint8_t*>(text));
  EXPECT_STREQ(text, STARS SPACE NUPE);
  // A word that the mask itself spells is found again at once: the filter moves on and returns.
  words(word_mask, word_nupe, word_end);
  // Masking leaves this text as it was, so a filter that searched again from the same place would
  // not return.
  strcpy(text, STARS NUPE);
  check_kinsi(reinterpret_cast<uint8_t*>(text));
  EXPECT_STREQ(text, STARS NUPE);
  // A word address outside module memory ends the list.
  uint32_t holes = flow_test::hole_calls("check_kinsi: word outside module memory");
  // Hole counts add up over the run, so the test compares with the count taken before. Exactly one
  // more shows that the filter stopped at the bad entry.
  kinsoku_tbl[0] = 0xFFFFFFF0u;
  check_kinsi(reinterpret_cast<uint8_t*>(text));
  EXPECT_EQ(flow_test::hole_calls("check_kinsi: word outside module memory"), holes + 1);
}

TEST(check_kinsi, chat_entry_filters_texts_with_content) {
  standard_lists();
  static const filter_case cases[] = {
      {"two full-width spaces", SPACE SPACE, SPACE SPACE},
      {"one byte", "a", "a"},
      {"a space and an odd byte, which is not looked at", SPACE "a", SPACE "a"},
      {"a word after a space", SPACE NUPE, SPACE STARS},
  };
  // The text is looked at in two-byte steps, and 1 means a step held something other than the
  // full-width space. A single byte fills no step, so "a" gives 0, with or without a space before
  // it.
  static const int32_t results[] = {0, 0, 0, 1};
  for (uint32_t i = 0; i < 4; i++) {
    CASE(cases[i].label, i);
    char text[32];
    strcpy(text, cases[i].in);
    EXPECT_EQ(check_chat_kinsoku(reinterpret_cast<uint8_t*>(text)), results[i]);
    EXPECT_STREQ(text, cases[i].out);
  }
  CASE(nullptr, 0);
}

TEST(check_kinsoku, a_name_starting_with_a_full_width_space_is_wiped) {
  standard_lists();
  uint8_t name[20];
  memset(name, 0xEE, sizeof name);
  // Eight spaces of two bytes and the terminator make 17 bytes, so byte 17 still holds 0xEE and
  // shows that the wipe covers the full length of 18, not just the string.
  memcpy(name, SPACE SPACE SPACE SPACE SPACE SPACE SPACE SPACE "\0", 17);
  EXPECT_EQ(check_kinsoku(name, 18), 0);
  for (uint32_t i = 0; i < 18; i++) EXPECT_EQ(name[i], 0);
  EXPECT_EQ(name[18], 0xEE);
  // Only a full-width space in first place wipes the name. An ASCII space there, or a full-width
  // one further on, leaves the name to the word filter.
  static const filter_case filtered[] = {
      {"ASCII space first", " " SPACE NUPE, " " SPACE STARS},
      {"full-width space second", NUPE SPACE, STARS SPACE},
      {"empty", "", ""},
  };
  for (const filter_case& c : filtered) {
    CASE(c.label, 0);
    char text[20];
    strcpy(text, c.in);
    check_kinsoku(reinterpret_cast<uint8_t*>(text), 18);
    EXPECT_STREQ(text, c.out);
  }
  CASE(nullptr, 0);
  // With length 0 nothing is wiped and the filter does not run either; it would have masked this
  // word, which follows a symbol and ends the text.
  char text[20] = SPACE NUPE;
  check_kinsoku(reinterpret_cast<uint8_t*>(text), 0);
  EXPECT_STREQ(text, SPACE NUPE);
}

TEST(mail_check, acceptable_addresses) {
  memset(mail_check_tbl, 0, sizeof mail_check_tbl);
  // The table is indexed by the character less 0x20, and a negative entry refuses the character.
  // Both -1 and -128 are used, so the sign decides and not one value.
  for (const char* c = " ()<>,;:\"[]\\"; *c; c++) mail_check_tbl[*c - 0x20] = -1;
  mail_check_tbl[0x7F - 0x20] = -128;
  static char long_text[201];
  // Apart from its 200 bytes this address is well formed, so its refusal comes from the length
  // alone. The 127 bytes of the other text are accepted.
  memset(long_text, 'a', 200);
  long_text[1] = '@';
  long_text[3] = '.';
  static char fits[128];
  memset(fits, 'b', 127);
  fits[1] = '@';
  fits[3] = '.';
  struct mail_case {
    const char* text;
    int32_t result;
  };
  // 0 means accepted. The dot may follow the @ directly or end the text, and a second @ passes.
  // Bytes 0x1F and 0x80 lie on either side of the table's range and are refused.
  const mail_case cases[] = {
      {"", 1},       {"@ab.c", 1},  {"a@bc", 1},      {"a.b@c", 1},         {"a@.b", 0},       {"a@b.", 0},
      {"a@b.c", 0},  {"a b@c.d", 1}, {"a@b.c\x7f", 1}, {"a@b.c\x80", 1},    {"a@b.c\x1f", 1},  {"a@@b.c", 0},
      {long_text, 1}, {fits, 0},
  };
  for (const mail_case& c : cases) {
    CASE(c.text, static_cast<int64_t>(strlen(c.text)));
    EXPECT_EQ(mail_check(reinterpret_cast<const uint8_t*>(c.text)), c.result);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(long_text[200], 0);
}
