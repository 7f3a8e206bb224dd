// Learning: the previous word built part by part and registered, the new word from the reading,
// temp records written from word records, the identifiers handed to the dictionary's learning
// and the recency of entry ids.
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/text_input/kanji/candidate_fixture.h"

using kanji_test::word;

namespace {

struct registered {
  int32_t calls;
  WORD_REC word;
  uint8_t yomi[96], tango[96];
};
registered reg;

// Copies a fixed 80 bytes of each text, whatever its length, so both source buffers must be
// readable that far.
int32_t record_tmptouroku(uint32_t w) {
  reg.calls++;
  memcpy(&reg.word, port_at<WORD_REC>(w), sizeof reg.word);
  memcpy(reg.yomi, port_at<uint8_t>(reg.word.yomi), 80);
  memcpy(reg.tango, port_at<uint8_t>(reg.word.tango), 80);
  return 0;
}

// The arguments of the last learning call. An identifier takes 8 bytes, so ids has room for 128 of
// them.
struct learned {
  int32_t calls, value, count;
  uint8_t chosen[8], ids[1024];
};
learned learn;

// Takes the whole 1024-byte list whatever the count, so entries from count onwards are just what
// the caller's buffer held.
int32_t record_dic_learn(uint32_t id, int32_t value, uint32_t ids, int32_t count) {
  learn.calls++;
  learn.value = value;
  learn.count = count;
  memcpy(learn.chosen, port_at<uint8_t>(id), 8);
  memcpy(learn.ids, port_at<uint8_t>(ids), 1024);
  return 0;
}

struct encoded {
  int32_t calls;
  uint32_t text, at;
};
encoded enc;

// Keeps the two addresses and writes nothing at the target, so a record under test holds only the
// bytes set_record itself puts there.
int32_t record_setkbuf(uint32_t text, uint32_t at) {
  enc = {enc.calls + 1, text, at};
  return 0;
}

struct asked {
  int32_t calls, segment;
};
asked lengths;

// The answer is deliberately not 0, so that it can be told apart from the 0 that wd_learn returns.
int32_t record_bunsetu_len(int32_t segment) {
  lengths = {lengths.calls + 1, segment};
  return 4;
}

// Reading codes 0xA1.. in every cell; cell one_byte, when given, holds a one-byte character (0).
void reading(int32_t one_byte = -1) {
  // Each cell gets a different code, so an expected string shows which cells were read: cell 2 is
  // 0xA3 and cell 47, the last, is 0xD0.
  for (uint32_t i = 0; i < 48; i++) kana_ustr[i] = static_cast<uint8_t>(0xA1 + i);
  if (one_byte >= 0) kana_ustr[one_byte] = 0;
}

const char* yomi() { return reinterpret_cast<const char*>(prev_yomi); }
const char* tango() { return reinterpret_cast<const char*>(prev_tango); }

}  // namespace

// The word grows in prev_yomi and prev_tango across calls, so the order of the steps matters. A
// last argument of 1 starts a new word and 0 adds to the present one; an empty prev_yomi means
// there is no word.
TEST(kanji_learning, previous_word_built_part_by_part) {
  kanji_test::pool_double pool;
  reading();
  add_prevwd(2, 3, word("first", 3), 1);
  EXPECT_STREQ(yomi(), "\xa3\xa4\xa5");
  EXPECT_STREQ(tango(), "first");
  // Further parts append as many reading characters as each word covers.
  add_prevwd(5, 9, word("next", 2), 0);
  // The part adds cells 5 and 6, two codes for a word of length 2; the second argument, 9, does
  // not lengthen it.
  EXPECT_STREQ(yomi(), "\xa3\xa4\xa5\xa6\xa7");
  EXPECT_STREQ(tango(), "firstnext");
  clear_prevwd();
  EXPECT_EQ(prev_yomi[0], 0);

  // A one-byte character in the span drops the whole word.
  add_prevwd(0, 2, word("ab", 2), 1);
  // The part at cell 6 covers cells 6 and 7, so it meets the 0. The codes already gathered from
  // cells 0 and 1 go too.
  reading(7);
  add_prevwd(6, 2, word("cd", 2), 0);
  EXPECT_EQ(prev_yomi[0], 0);
  reading();
  // A part that does not fit the 80 bytes drops the word as well.
  memset(prev_yomi, 0xA1, 77);
  // 77 codes and 2 more make 79, which with the terminator just fills 80 bytes. One further code
  // is then too many.
  prev_yomi[77] = 0;
  add_prevwd(0, 0, word("x", 2), 0);
  EXPECT_EQ(strlen(yomi()), 79u);
  add_prevwd(0, 0, word("y", 1), 0);
  EXPECT_EQ(prev_yomi[0], 0);
  add_prevwd(0, 2, word("ab", 2), 1);
  memset(prev_tango, 'z', 77);
  prev_tango[77] = 0;
  add_prevwd(2, 0, word("long", 1), 0);
  EXPECT_EQ(prev_yomi[0], 0);
  // The four letters would make 81 characters. Dropping the word empties the reading but leaves
  // the old text as it was, so prev_tango must not be used to tell whether a word exists.
  EXPECT_EQ(strlen(tango()), 77u);
  // A span outside the reading codes drops it too.
  add_prevwd(46, 3, word("ab", 3), 1);
  // Three characters from cell 46 would need cell 48, one past the last that reading() fills.
  EXPECT_EQ(prev_yomi[0], 0);
}

TEST(kanji_learning, previous_word_registered_with_its_codes) {
  kanji_test::pool_double pool;
  port_test::bound<int32_t(uint32_t)> registering{kanji::register_word, record_tmptouroku};
  reg = {};
  // With an empty reading prev_learn returns 0 and registers nothing.
  prev_yomi[0] = 0;
  EXPECT_EQ(prev_learn(0), 0);
  EXPECT_EQ(reg.calls, 0);

  memcpy(prev_yomi, "\xa2\xa4", 3);
  memcpy(prev_tango, "\x88\xa4", 3);
  BSMEM* longest = reinterpret_cast<BSMEM*>(kanji::pool_block(static_cast<uint32_t>(kanji_test::fake_alloc_mem())));
  *longest = BSMEM{2, 31, 4, 0};
  hchar[5].bsmem = port_addr(longest);
  hchar[6].bsmem = 0;
  struct row {
    uint32_t position;
    uint8_t pos, sub;
  };
  // The codes 31 and 4 come from the BSMEM when the position is the address of an hchar cell that
  // has one. Position 0, a cell without a BSMEM and an address 2 bytes into a cell all give 40 and
  // 0.
  const row rows[] = {{0, 40, 0}, {port_addr(&hchar[6]), 40, 0}, {port_addr(&hchar[5]), 31, 4}, {port_addr(&hchar[5]) + 2, 40, 0}};
  for (const row& r : rows) {
    CASE("position", r.position);
    reg = {};
    // The word is set once before the loop, so each pass also relies on prev_learn leaving
    // prev_yomi and prev_tango intact.
    prev_learn(r.position);
    EXPECT_EQ(reg.calls, 1);
    EXPECT_EQ(reg.word.pos, r.pos);
    EXPECT_EQ(reg.word.sub, r.sub);
    EXPECT_EQ(reg.word.yomi_len, 2);
    EXPECT_EQ(reg.word.zero, 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(reg.yomi), "\xa2\xa4");
    EXPECT_STREQ(reinterpret_cast<const char*>(reg.tango), "\x88\xa4");
  }
}

TEST(kanji_learning, new_word_from_the_reading) {
  kanji_test::pool_double pool;
  reading();
  // The result is the shared newwd, with its texts in yomi_buf and tango_buf, so the next call
  // overwrites it.
  WORD_REC* w = raw_newwd(3, 4, word("\x8a\xbf\x8e\x9a", 4));
  EXPECT_EQ(w, &newwd);
  EXPECT_STREQ(reinterpret_cast<const char*>(yomi_buf), "\xa4\xa5\xa6\xa7");
  EXPECT_STREQ(reinterpret_cast<const char*>(tango_buf), "\x8a\xbf\x8e\x9a");
  EXPECT_EQ(newwd.yomi, port_data_addr_yomi_buf);
  EXPECT_EQ(newwd.tango, port_data_addr_tango_buf);
  EXPECT_EQ(newwd.yomi_len, 4);
  EXPECT_EQ(newwd.pos, 25);
  EXPECT_EQ(newwd.sub, 0);
  // At most the reading codes there are and 79 bytes of text, in whole characters.
  static char text[120];
  memset(text, 'x', 100);
  text[0] = '\x88';
  text[1] = '\x9f';
  text[78] = '\x88';
  text[79] = '\x9f';
  raw_newwd(40, 200, word(text, 1));
  // Only cells 40 to 47 remain of the 200 asked for. The two-byte character at bytes 78 and 79
  // would be split by the 79-byte limit, so the text stops at 78.
  EXPECT_EQ(newwd.yomi_len, 8);
  EXPECT_EQ(strlen(reinterpret_cast<const char*>(yomi_buf)), 8u);
  EXPECT_EQ(strlen(reinterpret_cast<const char*>(tango_buf)), 78u);
  raw_newwd(-3, 5, 0);
  EXPECT_EQ(newwd.yomi_len, 0);
  EXPECT_EQ(tango_buf[0], 0);
}

TEST(kanji_learning, record_lengths_and_temp_records) {
  port_test::bound<int32_t(uint32_t, uint32_t)> encoding{kanji::encode_word, record_setkbuf};
  static uint8_t yomi_codes[100] = {0xA2, 0xA4, 0xA6, 0xA8};
  static uint8_t text[] = "\x88\x9f";
  struct row {
    int16_t length;
    uint8_t pos, sub;
    int32_t newlen, updlen;
  };
  // Here newlen is two size bytes, the reading length, the reading, pos and one more byte: 2 + 1 +
  // 4 + 1 + 1 = 9. For pos 44 and 45 a sub byte is added, even when sub is 0.
  static const row rows[] = {{4, 25, 0, 9, 2}, {4, 45, 0, 10, 3}, {4, 44, 1, 10, 3}, {0, 1, 0, 5, 2}};
  for (const row& r : rows) {
    CASE("pos", r.pos);
    WORD_REC w{port_addr(yomi_codes), r.length, 0, r.pos, r.sub, {}, port_addr(text)};
    EXPECT_EQ(newwdlen(&w), r.newlen);
    EXPECT_EQ(updwdlen(&w), r.updlen);
  }
  CASE(nullptr, 0);

  static uint8_t record[128];
  WORD_REC w{port_addr(yomi_codes), 4, 0, 45, 7, {}, port_addr(text)};
  memset(record, 0xEE, sizeof record);
  enc = {};
  set_record(record, 20, &w, 0x33);
  // The size comes first, low byte first, then the reading length, the reading, pos, the last
  // argument and sub. The encoded text follows at byte 10.
  static const uint8_t want[] = {20, 0, 4, 0xA2, 0xA4, 0xA6, 0xA8, 45, 0x33, 7};
  EXPECT_EQ(memcmp(record, want, sizeof want), 0);
  EXPECT_EQ(enc.calls, 1);
  EXPECT_EQ(enc.text, port_addr(text));
  EXPECT_EQ(enc.at, port_addr(&record[10]));
  // No sub-code byte for a plain word.
  w.pos = 25;
  w.sub = 0;
  set_record(record, 300, &w, 1);
  // 300 is 1 * 256 + 44.
  EXPECT_EQ(record[0], 44);
  EXPECT_EQ(record[1], 1);
  EXPECT_EQ(record[8], 1);
  EXPECT_EQ(enc.at, port_addr(&record[9]));

  // Larger than its size, or a reading over 95: nothing written.
  struct refused {
    int16_t length;
    int32_t size;
  };
  // A reading of 4 needs 9 bytes before the text, so 8 is too small. Lengths 96 and -1 are refused
  // although the size would be enough.
  static const refused refusals[] = {{4, 8}, {96, 200}, {-1, 20}};
  for (const refused& r : refusals) {
    CASE("size", r.size);
    memset(record, 0xEE, sizeof record);
    enc = {};
    w.yomi_len = r.length;
    set_record(record, r.size, &w, 1);
    EXPECT_EQ(record[0], 0xEE);
    EXPECT_EQ(enc.calls, 0);
  }
  CASE(nullptr, 0);
  w.yomi_len = 95;
  set_record(record, 101, &w, 1);
  EXPECT_EQ(record[2], 95);
}

TEST(kanji_learning, identifiers_of_a_choice) {
  kanji_test::pool_double pool;
  port_test::bound<int32_t(uint32_t, int32_t, uint32_t, int32_t)> learning{kanji::learn_choice, record_dic_learn};
  uint32_t a1 = word("a", 1, 0, 7), a2 = word("a", 1, 0, 7), none = word("n", 1, 0, -1), b = word("b", 1, 0, 9), a3 = word("a", 1, 0, 7);
  static LEARN_REC chain[5];
  const uint32_t named[] = {a1, a2, none, b, a3};
  // The chain is linked by port addresses and ends at 0.
  for (uint32_t i = 0; i < 5; i++) chain[i] = LEARN_REC{named[i], 0, 0, i + 1 < 5 ? port_addr(&chain[i + 1]) : 0};
  static LEARN_REC chosen;
  chosen = LEARN_REC{b, -2, 0, 0};
  learn = {};
  kh_learn(port_addr(&chosen), port_addr(chain));
  EXPECT_EQ(learn.calls, 1);
  EXPECT_EQ(learn.value, -2);
  // The identifiers 7, 7, -1, 9, 7 become 7, 9, 7: -1 is skipped and a repeat is dropped only
  // directly after its equal, so the later 7 stays.
  EXPECT_EQ(learn.count, 3);
  EXPECT_EQ(learn.chosen[0], 9);
  EXPECT_EQ(learn.ids[0], 7);
  EXPECT_EQ(learn.ids[8], 9);
  EXPECT_EQ(learn.ids[16], 7);

  // No chain: the chosen one alone.
  static const uint32_t no_chains[] = {0u, 0xFFFFFFFFu};
  for (uint32_t no_chain : no_chains) {
    CASE("chain", no_chain);
    learn = {};
    kh_learn(port_addr(&chosen), no_chain);
    EXPECT_EQ(learn.count, 1);
    EXPECT_EQ(learn.ids[0], 9);
  }
  CASE(nullptr, 0);
  // No candidate chosen: no learning.
  learn = {};
  chosen.candidate = 0;
  kh_learn(port_addr(&chosen), port_addr(chain));
  kh_learn(0, port_addr(chain));
  EXPECT_EQ(learn.calls, 0);

  // A chain naming more than wdsbuf holds gives 128, and a looping chain ends.
  static LEARN_REC many[300];
  // The last record points back to the first. Neighbours have different identifiers, so none is
  // merged and the list fills with 0 to 127.
  for (uint32_t i = 0; i < 300; i++) many[i] = LEARN_REC{word("w", 1, 0, static_cast<int32_t>(i)), 0, 0, port_addr(&many[(i + 1) % 300])};
  chosen.candidate = b;
  kh_learn(port_addr(&chosen), port_addr(many));
  EXPECT_EQ(learn.count, 128);
  EXPECT_EQ(learn.ids[127 * 8], 127);
}

TEST(kanji_learning, recency_and_segments) {
  init_entid_tab();
  entid_tab[3].count = 1;
  entid_tab[5].count = 0;
  entid_tab[127].count = 2;
  static uint8_t ids[5 * 8];
  const uint32_t index[] = {3, 5, 127, 128, 0x103};
  // The index is the first 4 bytes of each 8-byte identifier; the rest stay zero.
  for (uint32_t i = 0; i < 5; i++) memcpy(&ids[8 * i], &index[i], 4);
  update_entid_rtime(ids, 5, 77);
  EXPECT_EQ(entid_tab[3].rtime, 77);
  // An entry whose count is 0 keeps its old time.
  EXPECT_EQ(entid_tab[5].rtime, 0);
  EXPECT_EQ(entid_tab[127].rtime, 77);
  update_entid_rtime(ids, 1, 9);
  EXPECT_EQ(entid_tab[3].rtime, 9);
  EXPECT_EQ(entid_tab[127].rtime, 77);
  update_entid_rtime(ids, 0, 1);
  update_entid_rtime(ids, -5, 1);
  EXPECT_EQ(entid_tab[3].rtime, 9);

  // Learning over segments asks the first segment's length only when there is a segment before
  // the end (a signed comparison), and answers 0 whatever the length.
  port_test::bound<int32_t(int32_t)> length{kanji::segment_length, record_bunsetu_len};
  struct row {
    int32_t first, end, asked;
  };
  // The rows with -1 would come out the other way round if compared as unsigned.
  static const row rows[] = {{2, 5, 1}, {4, 5, 1}, {5, 5, 0}, {6, 5, 0}, {-1, 0, 1}, {0, -1, 0}};
  for (const row& r : rows) {
    CASE("wd_learn first", r.first);
    lengths = {};
    EXPECT_EQ(wd_learn(r.first, r.end), 0);
    EXPECT_EQ(lengths.calls, r.asked);
    if (r.asked) EXPECT_EQ(lengths.segment, r.first);
  }
}
