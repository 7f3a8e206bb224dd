// Candidate chains: walks over continuation nodes, looping and dangling links, widths, the merge
// of lists by priority without repeated texts, raw candidates, keeping the chosen candidate and
// the pool's set-up.
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/text_input/kanji/candidate_fixture.h"

using kanji_test::chain_of;
using kanji_test::node;
using kanji_test::texts;
using kanji_test::word;

TEST(kanji_candidates, walks_pass_continuation_nodes_and_stop_at_bad_links) {
  kanji_test::pool_double pool;
  // "abcdefghijkl" takes two nodes.
  uint32_t a = word("abcdefghijkl"), b = word("b"), c = word("c");
  uint32_t chain = chain_of(a, b, c);
  EXPECT_EQ(node(a)->flags, kouho_continues);
  EXPECT_STREQ(texts(chain), "abcdefghijkl|b|c");
  EXPECT_EQ(take_kouho(a, 0), a);
  EXPECT_EQ(take_kouho(a, 1), b);
  EXPECT_EQ(take_kouho(a, 2), c);
  EXPECT_EQ(take_kouho(a, 3), 0u);
  EXPECT_EQ(kh_followed(a), b);
  EXPECT_EQ(kh_count(0), 0);
  EXPECT_EQ(kh_endof(0), 0u);
  EXPECT_EQ(kh_count(chain), 3);
  EXPECT_EQ(kh_endof(chain), c);
  EXPECT_EQ(kh_endof(a), c);

  EXPECT_EQ(kh_skip(a), b);
  EXPECT_EQ(kanji_test::last_node(a)->next, 0u);
  EXPECT_EQ(kh_count(a), 1);
  EXPECT_EQ(kh_skip(0), 0u);

  // A chain that loops back ends after the pool's size; a link into no block ends it at once.
  node(c)->next = b;
  EXPECT_TRUE(kh_count(b) <= 2000);
  EXPECT_EQ(take_kouho(b, 5000), 0u);
  EXPECT_TRUE(kh_endof(b) != 0);
  static const uint32_t dangling[] = {port_data_addr_univ_mem + 5, port_data_addr_univ_mem + 24 * 2000, 12, 0xFFFFFFF0u};
  for (uint32_t link : dangling) {
    CASE("link", link);
    node(c)->next = link;
    EXPECT_EQ(kh_count(b), 2);
    EXPECT_EQ(kh_endof(b), c);
    EXPECT_EQ(take_kouho(b, 2), 0u);
    EXPECT_EQ(kh_count(link), 0);
  }
  // A continuation node whose link leads nowhere: the candidate has no end.
  node(a)->next = 12;
  EXPECT_EQ(kh_followed(a), 0u);
  EXPECT_EQ(kh_count(a), 1);
}

TEST(kanji_candidates, width_of_a_candidate) {
  kanji_test::pool_double pool;
  cur_len = 5;
  struct row {
    const char* text;
    uint8_t consumed, flags;
    int32_t width;
  };
  static const row rows[] = {
      {"", 0, kouho_raw, 10},          // the raw mark alone: the whole segment
      {"abcd", 5, 0, 4},               // the word covers the segment
      {"abcd", 3, 0, 2 * 2 + 4},       // two characters of the reading follow as kana
      {"abcdefghijkl", 5, 0, 12},      // pieces of all nodes
      {"abcdefghijkl", 0, kouho_raw, 2 * 5 + 12},  // raw with a continuation is no raw mark alone
  };
  for (const row& r : rows) {
    CASE(r.text, r.consumed);
    uint32_t c = kanji_test::make_candidate(kanji_test::u8(r.text), static_cast<uint32_t>(strlen(r.text)), r.consumed, 0, 0, r.flags);
    EXPECT_EQ(kh_length(c), r.width);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(kh_length(0), 0);
}

TEST(kanji_candidates, taking_the_best_candidate_of_the_lists) {
  kanji_test::pool_double pool;
  static WORD_INFO low{2, 25, 0, 300, 0}, high{2, 30, 0, 500, 0};
  EXPECT_EQ(kh_priority(port_addr(&low), 0), 300u);
  EXPECT_EQ(kh_priority(port_addr(&low), 5), 1005u);
  EXPECT_EQ(kh_priority(0, 0), 0u);

  // Every list empty: nothing taken, nothing changed.
  uint32_t empty2 = kanji_test::make_list(&high, 0);
  uint32_t empty1 = kanji_test::make_list(&low, 0, empty2);
  uint8_t before[48];
  memcpy(before, port_at<uint8_t>(empty1), 24);
  memcpy(before + 24, port_at<uint8_t>(empty2), 24);
  EXPECT_EQ(kh_merge_getone(empty1), 0u);
  EXPECT_EQ(kh_merge_getone(0), 0u);
  EXPECT_EQ(memcmp(before, port_at<uint8_t>(empty1), 24), 0);
  EXPECT_EQ(memcmp(before + 24, port_at<uint8_t>(empty2), 24), 0);

  // Equal keys: the earlier list gives first. After the take each key is its next candidate's.
  uint32_t b1 = word("b1"), b2 = word("b2", 3, 5);
  uint32_t a1 = word("a1"), a2 = word("a2");
  uint32_t lb = kanji_test::make_list(&low, chain_of(b1, b2));
  uint32_t la = kanji_test::make_list(&low, chain_of(a1, a2), lb);
  KH_LIST* list_a = port_at<KH_LIST>(la);
  KH_LIST* list_b = port_at<KH_LIST>(lb);
  EXPECT_EQ(kh_merge_getone(la), a1);
  EXPECT_EQ(node(a1)->next, 0u);
  EXPECT_EQ(list_a->chain, a2);
  EXPECT_EQ(list_a->key, 300);
  EXPECT_EQ(kh_merge_getone(la), a2);
  EXPECT_EQ(list_a->key, 0);
  EXPECT_EQ(list_a->chain, 0u);
  EXPECT_EQ(kh_merge_getone(la), b1);
  EXPECT_EQ(list_b->key, 1005);
  EXPECT_EQ(kh_merge_getone(la), b2);
  EXPECT_EQ(kh_merge_getone(la), 0u);
}

TEST(kanji_candidates, merge_keeps_the_chain_first_then_priority_order_without_repeats) {
  kanji_test::pool_double pool;
  static WORD_INFO base300{3, 25, 0, 300, 0}, base500{3, 30, 0, 500, 0}, base900{3, 40, 0, 900, 0};
  // The segment already holds "kept" and "dup"; lists bring "dup" again, "word" twice, a learned
  // candidate and an empty list.
  hchar[2].chain = chain_of(word("kept"), word("dup"));
  uint32_t l3 = kanji_test::make_list(&base900, 0);
  uint32_t l2 = kanji_test::make_list(&base500, chain_of(word("c500"), word("word"), word("dup")), l3);
  uint32_t l1 = kanji_test::make_list(&base300, chain_of(word("learned", 3, 5), word("word"), word("a300")), l2);
  int32_t allocs = kanji_test::calls.allocs;
  EXPECT_EQ(kh_mergesort(2, l1), 0);
  EXPECT_STREQ(texts(hchar[2].chain), "kept|dup|learned|c500|word|a300");
  EXPECT_EQ(kh_count(hchar[2].chain), 6);
  // The two repeats were given back, and one block was asked for after the merge.
  EXPECT_EQ(kanji_test::calls.chain_frees, 2);
  EXPECT_EQ(kanji_test::calls.allocs, allocs + 1);
  // The store holds the chain's texts in order.
  EXPECT_EQ(e_khstr, port_data_addr_wdsbuf + 5 + 4 + 8 + 5 + 5 + 5);
  EXPECT_EQ(exist_kouho(kanji_test::u8("a300"), 4), 1);
  EXPECT_EQ(exist_kouho(kanji_test::u8("a30"), 3), 0);

  // A position outside the 80 records changes nothing.
  EXPECT_EQ(kh_mergesort(80, l1), 0);
  EXPECT_EQ(kh_mergesort(-1, l1), 0);
}

TEST(kanji_candidates, append_gives_back_repeats_and_a_full_store_still_appends) {
  kanji_test::pool_double pool;
  uint32_t head = 0, tail = 0;
  kh_append_init(0, 0);
  EXPECT_EQ(e_khstr, port_data_addr_wdsbuf);
  uint32_t first = word("abcdefghijkl");
  kh_append(0, &head, &tail, first);
  EXPECT_EQ(head, first);
  EXPECT_EQ(tail, node(first)->next);
  // Raw candidates have the empty key: the second is a repeat.
  uint32_t raw1 = kanji_test::make_candidate(kanji_test::u8("r1"), 2, 0, 0, -1, kouho_raw);
  uint32_t raw2 = kanji_test::make_candidate(kanji_test::u8("r2"), 2, 0, 0, -1, kouho_raw);
  kh_append(0, &head, &tail, raw1);
  kh_append(0, &head, &tail, raw2);
  EXPECT_EQ(kanji_test::calls.chain_frees, 1);
  EXPECT_EQ(kanji_test::calls.last_freed_chain, raw2);
  EXPECT_EQ(tail, raw1);
  EXPECT_STREQ(texts(head), "abcdefghijkl|r1");

  // A store one byte short of the next entry: the candidate is appended, its text not recorded.
  e_khstr = port_data_addr_wdsbuf + 1024 - 4;
  uint32_t e = e_khstr;
  uint32_t late = word("late");
  kh_append(0, &head, &tail, late);
  EXPECT_EQ(e_khstr, e);
  EXPECT_EQ(tail, late);
  EXPECT_EQ(kh_count(head), 3);
  // So the same text is not found again.
  kh_append(0, &head, &tail, word("late"));
  EXPECT_EQ(kh_count(head), 4);
  // A store end outside the store counts as an empty store.
  e_khstr = 5;
  EXPECT_EQ(exist_kouho(kanji_test::u8(""), 0), 0);
}

TEST(kanji_candidates, raw_and_empty_candidates) {
  kanji_test::pool_double pool;
  cur_pos = 4;
  cur_len = 2;
  hchar[4].chain = chain_of(word("old"), word("older"));
  uint32_t c = khmem_raw(1);
  EXPECT_EQ(kanji_test::calls.chain_frees, 1);
  EXPECT_EQ(hchar[4].chain, c);
  ASSERT_TRUE(node(c) != nullptr);
  EXPECT_EQ(node(c)->flags, kouho_raw);
  EXPECT_EQ(node(c)->next, 0u);
  EXPECT_EQ(kh_length(c), 4);
  // The raw word record the candidate came from.
  static const uint8_t head[6] = {0xFF, 0xFF, 0, 0, 0, 0};
  EXPECT_EQ(memcmp(wdsbuf, head, 6), 0);
  static const uint8_t no_id[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(memcmp(node(c)->id, no_id, 8), 0);

  // From a record of the same form: the text in whole characters, as much as one node holds.
  static uint8_t record[32] = {0xFF, 0xFF, 0, 0, 0};
  memcpy(record + 5, "\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8", 11);
  c = create_kouho(record);
  EXPECT_STREQ(reinterpret_cast<const char*>(node(c)->text), "\x82\xa0\x82\xa2\x82\xa4\x82\xa6");
  uint32_t empty = null_kouho();
  EXPECT_EQ(node(empty)->flags, 0);
  EXPECT_EQ(node(empty)->text[0], 0);
  EXPECT_EQ(memcmp(node(empty)->id, no_id, 8), 0);

  kanji_test::pool_dry = true;
  EXPECT_EQ(create_kouho(record), 0u);
  EXPECT_EQ(null_kouho(), 0u);
  EXPECT_EQ(khmem_raw(0), 0u);
  EXPECT_EQ(hchar[4].chain, 0u);
  cur_pos = 80;
  EXPECT_EQ(khmem_raw(0), 0u);
}

TEST(kanji_candidates, unify_keeps_the_chosen_candidate) {
  kanji_test::pool_double pool;
  int32_t free_blocks = mem_count;
  uint32_t a = word("abcdefghijkl"), b = word("b"), c = word("c"), d = word("d");
  hchar[0].chain = chain_of(a, b, c, d);
  // Mode 0: the first candidate alone.
  unify_khmem(0, 0);
  EXPECT_STREQ(texts(hchar[0].chain), "abcdefghijkl");
  EXPECT_EQ(kanji_test::calls.chain_frees, 1);
  EXPECT_EQ(kanji_test::calls.last_freed_chain, b);

  // Mode 1 with a window choice in force: the selected candidate is kept, those before it and
  // after it given back.
  struct row {
    int32_t job, mode;
    const char* kept;
  };
  static const row rows[] = {{1, 0, "c"}, {0, 3, "c"}, {0, 2, "abcdefghijkl"}};
  for (const row& r : rows) {
    CASE("func_mode", r.mode);
    pool.reset();
    a = word("abcdefghijkl");
    b = word("b");
    c = word("c");
    d = word("d");
    hchar[0].chain = chain_of(a, b, c, d);
    sel_job = r.job;
    func_mode = r.mode;
    top_kh = b;
    gun_nkh = 1;
    unify_khmem(0, 1);
    EXPECT_STREQ(texts(hchar[0].chain), r.kept);
    EXPECT_EQ(mem_count, free_blocks - 1 - (strlen(r.kept) > 9 ? 1 : 0));
  }
  CASE(nullptr, 0);
  // A selection outside the segment's chain keeps its first candidate.
  pool.reset();
  a = word("a");
  hchar[0].chain = chain_of(a, word("b"));
  sel_job = 1;
  top_kh = word("elsewhere");
  gun_nkh = 0;
  unify_khmem(0, 1);
  EXPECT_STREQ(texts(hchar[0].chain), "a");
  EXPECT_EQ(kanji_test::calls.frees, 0);
  hchar[1].chain = 0;
  EXPECT_EQ(unify_khmem(1, 1), 0);
  EXPECT_EQ(unify_khmem(99, 0), 0);
}

TEST(kanji_candidates, lists_give_back_their_first_blocks_and_the_pool_sets_up_once) {
  kanji_test::pool_double pool;
  static WORD_INFO info{1, 1, 0, 1, 0};
  uint32_t c1 = word("x"), c2 = word("y");
  uint32_t l3 = kanji_test::make_list(&info, 0);
  uint32_t l2 = kanji_test::make_list(&info, c2, l3);
  uint32_t l1 = kanji_test::make_list(&info, c1, l2);
  int32_t before = mem_count;
  free_kouholists(l1);
  EXPECT_EQ(kanji_test::calls.frees, 2);
  EXPECT_EQ(mem_count, before + 2);
  EXPECT_EQ(free_univ, c2);

  // Set up: 2,000 blocks chained in address order, the last one ending the chain.
  first_init = 1;
  init_univmem();
  EXPECT_EQ(mem_count, 2000);
  EXPECT_EQ(first_init, 0);
  EXPECT_EQ(free_univ, port_data_addr_univ_mem);
  EXPECT_EQ(univ_mem[0].next_free, port_data_addr_univ_mem + 24);
  EXPECT_EQ(univ_mem[1999].next_free, 0u);
  // Once set up and whole, it is left alone; a count short of whole sets it up again.
  free_univ = 0;
  init_univmem();
  EXPECT_EQ(free_univ, 0u);
  mem_count = 1999;
  init_univmem();
  EXPECT_EQ(free_univ, port_data_addr_univ_mem);
}
