// Segments: the word structures longest first, where a segment may end, the step that takes a
// word found at a position, the composed text; the candidate window's groups and its moves.
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/text_input/kanji/candidate_fixture.h"

using kanji_test::chain_of;
using kanji_test::word;

namespace {

uint32_t structure(int16_t length, uint8_t pos = 1) {
  BSMEM* b = reinterpret_cast<BSMEM*>(kanji::pool_block(static_cast<uint32_t>(kanji_test::fake_alloc_mem())));
  *b = BSMEM{length, pos, 0, 0};
  return port_addr(b);
}

// The list as "length/pos,...".
const char* lengths(uint32_t head) {
  static char out[128];
  out[0] = 0;
  for (int32_t n = 0; n < 20 && head != 0; n++) {
    const BSMEM* b = port_at<const BSMEM>(head);
    size_t used = strlen(out);
    snprintf(out + used, sizeof out - used, n ? ",%d/%d" : "%d/%d", b->length, b->pos);
    head = b->next;
  }
  return out;
}

struct segment_calls {
  int32_t following[4], following_calls, freed, head_char, head_calls, lengths_asked, segment;
};
segment_calls seen;

int32_t record_pword_list(int32_t at, int32_t end, int32_t pos, int32_t form) {
  seen.following[0] = at;
  seen.following[1] = end;
  seen.following[2] = pos;
  seen.following[3] = form;
  seen.following_calls++;
  return 0x5150;
}
int32_t record_free_pwmemlist(uint32_t list) {
  seen.freed = static_cast<int32_t>(list);
  return 0;
}
int32_t record_not_bhead(int32_t c) {
  seen.head_char = c;
  seen.head_calls++;
  return 1;
}
int32_t record_bunsetu_len(int32_t segment) {
  seen.segment = segment;
  seen.lengths_asked++;
  return 4;
}

}  // namespace

TEST(kanji_segments, where_a_segment_may_end) {
  struct row {
    int32_t h, t, result;
  };
  static const row rows[] = {
      {192, 0, 1}, {255, 9, 1}, {13, 0, 1}, {13, 3, 0}, {0, 5, 0},  {56, 3, 1},  {151, 8, 0}, {151, 5, 1},
      {130, 4, 1}, {45, 0, 1},  {52, 7, 1}, {53, 0, 0}, {127, 0, 0}, {19, 0, 1}, {44, 0, 1},  {12, 0, 0},
      {0, 0, 0},   {20, 1, 0},  {12, 5, 1},  // 12 with a form reads as 139
      {1, 5, 0},   {1, 4, 1},                // 1 with a form reads as 128
      {139, 9, 0}, {139, 10, 1}, {177, 6, 1}, {160, 5, 1}, {160, 4, 0}, {151, 4, 0}, {151, 12, 1},
      {128, 7, 1}, {191, 9, 0},
  };
  for (const row& r : rows) {
    CASE("h", r.h * 1000 + r.t);
    EXPECT_EQ(setu_end(r.h, r.t), r.result);
  }
}

TEST(kanji_segments, word_structures_stay_longest_first) {
  kanji_test::pool_double pool;
  uint32_t five = structure(5, 1), three = structure(3, 1), two = structure(2, 1);
  uint32_t head = ins_bsmem(ins_bsmem(ins_bsmem(0, five), three), two);
  EXPECT_STREQ(lengths(head), "5/1,3/1,2/1");
  // After the nodes of its own length, before the shorter.
  head = ins_bsmem(head, structure(3, 2));
  EXPECT_STREQ(lengths(head), "5/1,3/1,3/2,2/1");
  EXPECT_STREQ(lengths(ins_bsmem(0, structure(3, 7))), "3/7");
  uint32_t shorter = structure(2, 1);
  EXPECT_STREQ(lengths(ins_bsmem(shorter, structure(3, 7))), "3/7,2/1");
  EXPECT_STREQ(lengths(ins_bsmem(head, structure(1, 9))), "5/1,3/1,3/2,2/1,1/9");
  // A node that is no pool block, or the head itself, leaves the list as it was.
  EXPECT_EQ(ins_bsmem(head, 12), head);
  EXPECT_EQ(ins_bsmem(head, head), head);

  // A chain of nodes added to a position, each in order.
  uint32_t a = structure(2, 1), b = structure(4, 2), c = structure(2, 3);
  port_at<BSMEM>(a)->next = b;
  port_at<BSMEM>(b)->next = c;
  hchar[7].bsmem = structure(3, 4);
  hchar_addbsmem(7, a);
  EXPECT_STREQ(lengths(hchar[7].bsmem), "4/2,3/4,2/1,2/3");
  EXPECT_EQ(hchar_addbsmem(80, a), 0);
}

TEST(kanji_segments, a_word_found_at_a_position) {
  kanji_test::pool_double pool;
  port_test::bound<int32_t(int32_t, int32_t, int32_t, int32_t)> following{kanji::following_words, record_pword_list};
  port_test::bound<int32_t(uint32_t)> freed{kanji::free_following, record_free_pwmemlist};
  port_test::bound<int32_t(int32_t)> head{kanji::no_segment_head, record_not_bhead};
  for (uint32_t i = 0; i < 48; i++) kana_ustr[i] = static_cast<uint8_t>(0xA1 + i);
  struct row {
    int32_t start, end;
    WORD_INFO word;
    bool head_asked, block_taken;
  };
  static const row rows[] = {
      {1, 5, {2, 25, 0, 0, 0}, true, true},     // ends before the span's end: the next character asked
      {1, 3, {2, 25, 0, 0, 0}, false, true},    // ends at the span's end
      {1, 5, {0, 25, 0, 0, 0}, false, false},   // no length
      {1, 5, {2, 0, 5, 0, 0}, false, false},    // a segment may not end after it
      {40, 60, {10, 25, 0, 0, 0}, false, true}, // the next character lies past the reading codes
  };
  for (const row& r : rows) {
    CASE("start", r.start * 100 + r.word.length);
    seen = {};
    int32_t allocs = kanji_test::calls.allocs;
    static WORD_INFO w;
    w = r.word;
    EXPECT_EQ(make_bsmem(r.start, r.end, &w), 0);
    EXPECT_EQ(seen.following_calls, 1);
    EXPECT_EQ(seen.following[0], r.start + r.word.length);
    EXPECT_EQ(seen.following[1], r.end);
    EXPECT_EQ(seen.following[2], r.word.pos);
    EXPECT_EQ(seen.following[3], r.word.form);
    EXPECT_EQ(seen.freed, 0x5150);
    EXPECT_EQ(seen.head_calls, r.head_asked ? 1 : 0);
    if (r.head_asked) EXPECT_EQ(seen.head_char, 0xA1 + r.start + r.word.length);
    EXPECT_EQ(kanji_test::calls.allocs - allocs, r.block_taken ? 1 : 0);
  }
  CASE(nullptr, 0);
  seen = {};
  EXPECT_EQ(make_bsmem(1, 5, nullptr), 0);
  EXPECT_EQ(seen.following_calls, 0);
}

TEST(kanji_segments, composed_text_asks_the_first_segment_and_is_empty) {
  port_test::bound<int32_t(int32_t)> length{kanji::segment_length, record_bunsetu_len};
  struct row {
    int32_t first, count, asked;
  };
  static const row rows[] = {{2, 3, 1}, {2, 0, 0}, {2, -1, 0}};
  for (const row& r : rows) {
    CASE("count", r.count);
    seen = {};
    memcpy(outbuf, "old", 4);
    EXPECT_TRUE(select_subtostr(r.first, r.count) == outbuf);
    EXPECT_EQ(outbuf[0], 0);
    EXPECT_EQ(seen.lengths_asked, r.asked);
    if (r.asked) EXPECT_EQ(seen.segment, r.first);
  }
  CASE(nullptr, 0);
  seen = {};
  memcpy(outbuf, "old", 4);
  EXPECT_TRUE(select_tostr() == outbuf);
  EXPECT_EQ(outbuf[0], 0);
  EXPECT_EQ(seen.segment, 0);
  EXPECT_EQ(seen.lengths_asked, 1);
}

TEST(kanji_window, group_size_by_the_window_width) {
  kanji_test::pool_double pool;
  cur_len = 3;
  struct row {
    int32_t width;
    const char* words[12];
    int32_t size;
  };
  // Each word covers the segment, so its width is its length; a candidate takes 4 columns more.
  static const row rows[] = {
      {40, {"aaaaaaaaaa", "bbbbbbbbbb", "cccccccccc"}, 2},  // sums 14, 28, 42 against 30
      {42, {"aaaaaaaaaa", "bbbbbbbbbb", "cccccccccc"}, 2},
      {52, {"aaaaaaaaaa", "bbbbbbbbbb", "cccccccccc"}, 3},
      {20, {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "b"}, 1},  // wider than the window: a group of 1
      {200, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}, 9},
      {200, {"a", "b"}, 2},
  };
  for (const row& r : rows) {
    CASE("kwin_len", r.width);
    pool.reset();
    kwin_len = r.width;
    uint32_t head = 0, previous = 0;
    for (const char* w : r.words) {
      if (!w) break;
      uint32_t c = word(w);
      if (previous) {
        kanji_test::last_node(previous)->next = c;
      } else {
        head = c;
      }
      previous = c;
    }
    EXPECT_EQ(inc_gun(head), r.size);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(inc_gun(0), 0);
}

namespace {

// Seven candidates of width 10 in segment 0: with a window of 38 columns the groups hold 2, 2,
// 2 and 1.
uint32_t seven[7];
void seven_candidates(kanji_test::pool_double& pool) {
  pool.reset();
  static const char* const words[] = {"aaaaaaaaaa", "bbbbbbbbbb", "cccccccccc", "dddddddddd", "eeeeeeeeee", "ffffffffff",
                                      "gggggggggg"};
  for (uint32_t i = 0; i < 7; i++) seven[i] = word(words[i]);
  hchar[0].chain = chain_of(seven[0], seven[1], seven[2], seven[3], seven[4], seven[5], seven[6]);
  cur_pos = 0;
  cur_len = 3;
  kwin_len = 38;
  kanji_test::fake_init_kouho();
  kanji_test::calls = kanji_test::pool_log{};
}

}  // namespace

TEST(kanji_window, next_group_forward_and_at_the_end) {
  kanji_test::pool_double pool;
  seven_candidates(pool);
  EXPECT_EQ(gun_num, 2);
  struct row {
    int32_t mode, wrap, result;
    uint32_t to;
    int32_t size, selected, draws;
  };
  // Each step starts with the second candidate of the group selected. On the last group without
  // wrap nothing changes; with wrap the window goes to the first group.
  static const row steps[] = {
      {0, 0, 1, 2, 2, 0, 0}, {1, 0, 1, 4, 2, 0, 1}, {0, 0, 1, 6, 1, 0, 1}, {1, 0, 0, 6, 1, 1, 1}, {0, 1, 1, 0, 2, 0, 1},
  };
  for (const row& r : steps) {
    CASE("to", r.to * 10 + static_cast<uint32_t>(r.wrap));
    gun_nkh = 1;
    EXPECT_EQ(next_gun(r.mode, r.wrap), r.result);
    EXPECT_EQ(top_kh, seven[r.to]);
    EXPECT_EQ(gun_num, r.size);
    EXPECT_EQ(gun_nkh, r.selected);
    EXPECT_EQ(kanji_test::calls.draws, r.draws);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(kanji_test::calls.first_groups, 1);
}

TEST(kanji_window, previous_group_back_and_at_the_start) {
  kanji_test::pool_double pool;
  seven_candidates(pool);
  struct row {
    uint32_t from;
    int32_t from_size, wrap, result;
    uint32_t to;
    int32_t to_size;
  };
  static const row rows[] = {
      {4, 2, 0, 1, 2, 2},  // third group back to the second
      {2, 2, 0, 1, 0, 2},  // second back to the first
      {6, 1, 0, 1, 4, 2},
      {0, 2, 0, 0, 0, 2},  // the first group without wrap stays
      {0, 2, 1, 1, 6, 1},  // with wrap: the last group
  };
  for (const row& r : rows) {
    CASE("from", r.from * 10 + static_cast<uint32_t>(r.wrap));
    top_kh = seven[r.from];
    gun_num = r.from_size;
    gun_nkh = 1;
    EXPECT_EQ(back_gun(0, r.wrap), r.result);
    EXPECT_EQ(top_kh, seven[r.to]);
    EXPECT_EQ(gun_num, r.to_size);
    EXPECT_EQ(gun_nkh, 0);
  }
  CASE(nullptr, 0);
  // Mode 1 redraws after a move.
  top_kh = seven[2];
  gun_num = 2;
  EXPECT_EQ(back_gun(1, 0), 1);
  EXPECT_EQ(kanji_test::calls.draws, 1);

  // A remembered group that begins at no group boundary is not found in one pass: the window
  // stays on the first group.
  top_kh = seven[3];
  gun_num = 2;
  EXPECT_EQ(back_gun(1, 0), 0);
  EXPECT_EQ(top_kh, seven[0]);
  EXPECT_EQ(gun_num, 2);
  EXPECT_EQ(gun_nkh, 0);
  EXPECT_EQ(kanji_test::calls.draws, 1);
  // A chain that loops back on itself ends the search as well.
  kanji_test::last_node(seven[6])->next = seven[1];
  top_kh = seven[3];
  gun_num = 2;
  EXPECT_EQ(back_gun(0, 0), 0);
  EXPECT_EQ(top_kh, seven[0]);
}
