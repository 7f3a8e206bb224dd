// Romaji to kana: the composition rewritten as letters are typed, the engine's unit converter,
// the row lookups, and the voicing marks.
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/text_input/text_fixture.h"

using text_test::composition_is;
using text_test::type;

namespace {

// Sets up a composition without typing it, so no conversion runs on the way. The cursor is a byte
// offset and is stored unchecked, which lets a test place it past the text. entry() comes first
// because the text and cursor are written into the state it prepares.
void set_composition(const char* text, uint8_t cursor) {
  text_test::entry();
  strcpy(reinterpret_cast<char*>(inbuf), text);
  kb_work.in_pos = cursor;
}

}  // namespace

// Letters go in one at a time, and the composition is compared only after the last. The cursor is
// in bytes, two for each unit, whether that is a kana or a waiting letter with its \x01.
TEST(roma_ck, typed_letters_become_kana_when_they_spell_a_syllable) {
  text_test::tables();
  struct typing_case {
    const char* label;
    const char* letters;
    int32_t pages[4];
    const char* composition;
    uint8_t cursor;
  };
  // The rows differ in when a letter may be settled. "nk" turns the n into ん at once because no
  // syllable starts that way, but "ny" keeps both letters since "nya" is still possible. "kka"
  // becomes っか, 4 bytes, only when both k were typed on the same page; with the first on page 0
  // and the rest on page 1 that first k stays a letter.
  static const typing_case cases[] = {
      {"vowel", "a", {0}, "\x82\xa0", 2},
      {"ka", "ka", {0, 0}, "\x82\xa9", 2},
      {"upper case on the katakana page", "KA", {1, 1}, "\x83\x4a", 2},
      {"three letters", "kya", {0, 0, 0}, "\x82\xab\x82\xe1", 4},
      {"doubled consonant", "kka", {0, 0, 0}, "\x82\xc1\x82\xa9", 4},
      {"doubled on the katakana page", "kka", {1, 1, 1}, "\x83\x62\x83\x4a", 4},
      {"doubled across pages", "kka", {0, 1, 1}, "k\x01\x83\x4a", 4},
      {"nn", "nn", {0, 0}, "\x82\xf1", 2},
      {"n before a consonant", "nk", {0, 0}, "\x82\xf1k\x01", 4},
      {"n before y stays", "ny", {0, 0}, "n\x01y\x01", 4},
      {"n before upper-case Y stays", "nY", {0, 0}, "n\x01Y\x01", 4},
      {"n then a syllable", "nka", {0, 0, 0}, "\x82\xf1\x82\xa9", 4},
      {"four-letter key never tried", "kkkk", {0, 0, 0, 0}, "k\x01k\x01k\x01k\x01", 8},
  };
  for (const typing_case& c : cases) {
    CASE(c.label, 0);
    text_test::entry();
    // pages runs parallel to letters and has four places, so a case can have at most four letters.
    for (int32_t i = 0; c.letters[i]; i++) type(c.letters[i], c.pages[i]);
    EXPECT_STREQ(reinterpret_cast<const char*>(inbuf), c.composition);
    EXPECT_EQ(kb_work.in_pos, c.cursor);
  }
  CASE(nullptr, 0);
}

TEST(roma_ck, a_vowel_typed_inside_the_composition_turns_only_itself) {
  text_test::tables();
  // ka, then a pending k; the cursor between them.
  set_composition("\x82\xa9k\x01", 2);
  // Only units before the cursor can join the new letter. The k lies after it, so the a becomes あ
  // by itself and the cursor moves from 2 to 4.
  type('a', 0);
  EXPECT_TRUE(composition_is("\x82\xa9\x82\xa0k\x01"));
  EXPECT_EQ(kb_work.in_pos, 4);
  // A pending k before the cursor and a kana after it: the syllable forms, the kana stays.
  set_composition("k\x01\x82\xa0", 2);
  // The k and the a, 4 bytes, shrink to か, 2 bytes, so the cursor ends where it started and あ
  // moves back behind it.
  type('a', 0);
  EXPECT_TRUE(composition_is("\x82\xa9\x82\xa0"));
  EXPECT_EQ(kb_work.in_pos, 2);
}

TEST(roma_ck, a_longer_result_is_cut_to_the_units_that_fit_38_bytes) {
  text_test::tables();
  text_test::entry();
  // 17 vowels of 2 bytes fill 34 of the 38 bytes. The tables turn x and q into three kana, 6
  // bytes, which would make 40. The cut falls between units, so no half character is left at the
  // end.
  for (int32_t i = 0; i < 17; i++) type('a', 0);
  type('x', 0);
  type('q', 0);
  // 34 bytes kept, room for two of the result's three units.
  EXPECT_EQ(strlen(reinterpret_cast<const char*>(inbuf)), 38u);
  EXPECT_EQ(memcmp(&inbuf[34], "\x82\xad\x82\xad", 4), 0);
  EXPECT_EQ(kb_work.in_pos, 38);
  // The same result with room to spare is whole.
  text_test::entry();
  type('x', 0);
  type('q', 0);
  EXPECT_TRUE(composition_is("\x82\xad\x82\xad\x82\xad"));
  EXPECT_EQ(kb_work.in_pos, 6);
}

TEST(roma_ck, no_entry_or_a_cursor_past_the_text_changes_nothing) {
  text_test::tables();
  // The text is 2 bytes long and the cursor stands at 6, so there is no valid unit in front of it
  // to convert.
  set_composition("k\x01", 6);
  roma_ck(0);
  EXPECT_TRUE(composition_is("k\x01"));
  kb = 0;
  // The count is compared with its value just before the call, so earlier reports do not matter.
  uint32_t holes = text_test::hole_calls("roma_ck: no text entry");
  roma_ck(0);
  EXPECT_EQ(text_test::hole_calls("roma_ck: no text entry"), holes + 1);
}

// The result tells the caller what to do with the input. A positive value is the number of units
// used up, 0 means that more letters are needed, -1 that the output holds for now but a further
// unit could change it (a lone n), and -2 that the units spell nothing. The output is in JIS
// codes, 0x24xx for hiragana and 0x25xx for katakana.
TEST(to_roman, units_by_available_count) {
  text_test::tables();
  constexpr uint16_t kata = 0x100;
  struct roman_case {
    const char* label;
    uint16_t units[5];
    int32_t available;
    int32_t result;
    uint32_t count;
    uint16_t out0, out1;
  };
  // A doubled consonant uses up only its first letter: k, k, a gives っ (0x2443) and result 1,
  // leaving "ka" for the next call. n, y, a uses all 3 and gives two codes, 0x244B and 0x2463. A
  // half-width kana works the same way: 0xB6 followed by the mark 0xDE uses 2 units and gives
  // 0x242C.
  static const roman_case cases[] = {
      {"consonant alone", {'k'}, 1, 0, 1, 0, 0},
      {"n alone", {'n'}, 1, -1, 1, 0x2473, 0},
      {"vowel alone", {'a'}, 1, 1, 1, 0x2422, 0},
      {"vowel alone, katakana", {kata | 'e'}, 1, 1, 1, 0x2528, 0},
      {"doubled consonant", {'k', 'k', 'a'}, 3, 1, 1, 0x2443, 0},
      {"doubled, katakana second", {'k', kata | 'k'}, 2, 1, 1, 0x2543, 0},
      {"n apostrophe", {'n', '\''}, 2, 2, 1, 0x2473, 0},
      {"nn", {'n', 'n'}, 2, 2, 1, 0x2473, 0},
      {"n before a consonant", {'n', 'k', 'a'}, 3, 1, 1, 0x2473, 0},
      {"na", {'n', 'a'}, 2, 2, 1, 0x244A, 0},
      {"nya", {'n', 'y', 'a'}, 3, 3, 2, 0x244B, 0x2463},
      {"ka", {'k', 'a'}, 2, 2, 1, 0x242B, 0},
      {"KA katakana", {kata | 'K', kata | 'A'}, 2, 2, 1, 0x252B, 0},
      {"kya", {'k', 'y', 'a'}, 4, 3, 2, 0x242D, 0x2463},
      {"tsu from the special list", {'t', 's', 'u'}, 3, 3, 1, 0x2444, 0},
      {"ky needs more", {'k', 'y'}, 2, 0, 1, 0, 0},
      {"kyk needs more", {'k', 'y', 'k'}, 3, 0, 1, 0, 0},
      {"kykk needs more", {'k', 'y', 'k', 'k'}, 4, 0, 1, 0, 0},
      {"kykk spells nothing", {'k', 'y', 'k', 'k', 'a'}, 5, -2, 1, 0, 0},
      {"ky then a digit", {'k', 'y', '1'}, 3, -2, 1, 0, 0},
      {"no row for v", {'v', 'a'}, 2, -2, 1, 0, 0},
      {"class 0", {'#', 'a'}, 2, -2, 1, 0, 0},
      {"digit", {'1'}, 1, 1, 1, 0x2331, 0},
      {"special form off", {'-'}, 1, 1, 1, 0x215D, 0},
      {"half-width ka alone", {0xB6}, 1, -1, 1, 0x242B, 0},
      {"half-width ka, voiced", {0xB6, 0xDE}, 2, 2, 1, 0x242C, 0},
      {"half-width ha, semi-voiced", {0xCA, 0xDF}, 2, 2, 1, 0x2451, 0},
      {"half-width ha, semi-voiced, katakana", {kata | 0xCA, 0xDF}, 2, 2, 1, 0x2551, 0},
      {"half-width u, voiced", {0xB3, kata | 0xDE}, 2, 2, 1, 0x2574, 0},
      {"half-width ka, then a letter", {0xB6, 'a'}, 2, 1, 1, 0x242B, 0},
  };
  for (const roman_case& c : cases) {
    CASE(c.label, c.available);
    uint16_t out[2] = {0, 0};
    // Starts at 9, which no case expects, so a count that was never written is noticed.
    uint32_t count = 9;
    EXPECT_EQ(to_roman(c.units, c.available, out, &count), c.result);
    EXPECT_EQ(count, c.count);
    // A row with 0 here does not check the output. Those rows still expect a count of 1, so the
    // count does not tell success; the result does.
    if (c.out0 != 0) EXPECT_EQ(out[0], c.out0);
    if (c.count == 2) EXPECT_EQ(out[1], c.out1);
  }
  CASE(nullptr, 0);
  // Switched on only after the loop, whose '-' row needs it off and expects 0x215D; with it on,
  // the same unit becomes the long vowel mark 0x213C.
  roman_japan = 1;
  const uint16_t dash[] = {'-'};
  uint16_t out[2] = {};
  uint32_t count = 0;
  EXPECT_EQ(to_roman(dash, 1, out, &count), 1);
  EXPECT_EQ(out[0], 0x213C);
}

// The good lookups come first, because the later steps damage the shared tables on purpose. A test
// that needs them intact has to call tables() again.
TEST(to_roman, row_lookups_stay_inside_their_tables) {
  text_test::tables();
  const uint16_t ka[] = {'k', 'a'}, kya[] = {'k', 'y', 'a'};
  const uint8_t* k = reinterpret_cast<const uint8_t*>(ka);
  const uint8_t* ky = reinterpret_cast<const uint8_t*>(kya);
  // The arguments are byte pointers to the first unit and to the current position, and the
  // distance between them picks the row. 0, 2 and 4 bytes give offsets 1, 12 and 23, so rows are
  // 11 apart; 6 bytes or a negative distance gives 0.
  EXPECT_EQ(getrda1(k, k), port_data_addr_rmtab + 1);
  EXPECT_EQ(getrda1(k, k + 2), port_data_addr_rmtab + 12);
  EXPECT_EQ(getrda1(ky, ky + 4), port_data_addr_rmtab + 23);
  EXPECT_EQ(getrda1(ky, ky + 6), 0u);
  EXPECT_EQ(getrda1(k + 2, k), 0u);
  // A group address outside rmtab leads nowhere.
  prmtab['k' - 'a'] = port_data_addr_rmtab + 520;
  EXPECT_EQ(getrda1(k, k + 2), 0u);
  prmtab['k' - 'a'] = 0x10;
  uint16_t out[2] = {};
  uint32_t count = 0;
  // The same two letters gave 2 with good tables. A failed row lookup has to come out as -2 and
  // not as a read through the bad address.
  EXPECT_EQ(to_roman(ka, 2, out, &count), -2);
  // An rmspec record whose cells would lie past the table's end is no match.
  const uint16_t tsu[] = {'t', 's', 'u'};
  const uint8_t* t = reinterpret_cast<const uint8_t*>(tsu);
  EXPECT_EQ(getrda2(t, t + 6), port_data_addr_rmspec + 4);
  rmspec[0] = 46;
  EXPECT_EQ(getrda2(t, t + 6), 0u);
}

// The table is a run of 4-byte records, the character to find and then its replacement, ended by a
// zero byte. Only the character just before the cursor is looked up, so the あ after it stays
// although it has a record too.
TEST(dakuten_ck, replaces_the_character_before_the_cursor) {
  static const char pairs[] = "\x82\xa0\x82\x9f\x82\xa9\x82\xaa";  // a -> small a, ka -> ga
  set_composition("\x82\xa9\x82\xa0", 2);
  kb_work.blink = 9;
  EXPECT_EQ(dakuten_ck(reinterpret_cast<const uint8_t*>(pairs)), 1);
  EXPECT_TRUE(composition_is("\x82\xaa\x82\xa0"));
  EXPECT_EQ(kb_work.blink, 0);
  // blink is set to 9 again to show that a call that replaces nothing also leaves the cursor's
  // blinking alone.
  kb_work.blink = 9;
  EXPECT_EQ(dakuten_ck(reinterpret_cast<const uint8_t*>(pairs)), 0);  // ga has no record
  EXPECT_EQ(kb_work.blink, 9);
  set_composition("\x82\xa9", 0);
  EXPECT_EQ(dakuten_ck(reinterpret_cast<const uint8_t*>(pairs)), 0);
  set_composition("\x82\xa9", 2);
  EXPECT_EQ(dakuten_ck(reinterpret_cast<const uint8_t*>("")), 0);
  // The record matches か but breaks off inside its replacement. It must count as no match, or half
  // a character would be written.
  EXPECT_EQ(dakuten_ck(reinterpret_cast<const uint8_t*>("\x82\xa9\x82")), 0);
  EXPECT_TRUE(composition_is("\x82\xa9"));
}

TEST(dakuten_ck, can_daku_and_can_handaku_by_the_half_width_class) {
  text_test::tables();
  memset(btoudata, 0xFF, sizeof btoudata);
  // Emptied so that only the four characters entered below have a half-width class. The index is
  // the low byte of the katakana's Unicode value less 0x98: カ is U+30AB, giving 0xAB - 0x98.
  memset(u2han_tbl, 0, sizeof u2han_tbl);
  u2han_tbl[0xAB - 0x98] = 0xB6;    // ka
  u2han_tbl[0xAC - 0x98] = 0x80B6;  // ga
  u2han_tbl[0xCF - 0x98] = 0xCA;    // ha
  u2han_tbl[0xA2 - 0x98] = 0xB1;    // a
  struct mark_case {
    uint32_t code;
    int32_t daku, handaku;
  };
  // か appears as Shift-JIS hiragana (0x82A9), JIS (0x242B), Shift-JIS katakana (0x834A) and half
  // width (0xB6), and must get the same answer each time. が, 0x82AA, is already voiced and takes
  // neither mark.
  static const mark_case cases[] = {
      {0x82A9, 1, 0}, {0x242B, 1, 0}, {0x834A, 1, 0}, {0x82AA, 0, 0}, {0x82CD, 0, 1}, {0x82A0, 0, 0}, {0xB6, 1, 0},
  };
  for (const mark_case& c : cases) {
    CASE("can_daku", c.code);
    EXPECT_EQ(can_daku(c.code), c.daku);
    EXPECT_EQ(can_handaku(c.code), c.handaku);
  }
  CASE(nullptr, 0);
}
