// The temp area: its start-up, record allocation at the page end, the ring of pages and what
// emptying a page frees; the hash index's buckets and chain order.
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/text_input/kanji/kanji_fixture.h"

using kanji_test::u8;

namespace {

uint32_t page_at(uint32_t p) { return port_data_addr_temp_pages + 1024 * p; }

// A record at an address: size, reading, part of speech 1, attribute 0, one word byte.
void put_record(uint32_t at, const char* reading, uint32_t size = 0) {
  uint8_t* r = port_at<uint8_t>(at);
  uint32_t length = static_cast<uint32_t>(strlen(reading));
  if (size == 0) size = 6 + length;
  r[0] = static_cast<uint8_t>(size);
  r[1] = static_cast<uint8_t>(size >> 8);
  r[2] = static_cast<uint8_t>(length);
  memcpy(r + 3, reading, length);
  r[3 + length] = 1;
  r[4 + length] = 0;
  r[5 + length] = 0x41;
}

// Links a record into its bucket as a registering caller does.
HASH_NODE* index_record(uint32_t at) {
  const uint8_t* r = port_at<const uint8_t>(at);
  HASH_NODE* next = nullptr;
  uint32_t* link = srch_node(r + 3, r[2], &next);
  HASH_NODE* n = alloc_node();
  n->record = at;
  n->next = port_addr(next);
  *link = port_addr(n);
  return n;
}

bool on_free_list(const HASH_NODE* node) {
  uint32_t at = freelist;
  for (int32_t i = 0; i < 512 && at != 0; i++) {
    if (at == port_addr(node)) return true;
    at = port_at<HASH_NODE>(at)->next;
  }
  return false;
}

void fresh_area() {
  kanji_test::file_double service;
  init_temp();
  init_entid_tab();
}

}  // namespace

TEST(kanji_temp, start_up_reads_the_area_then_empties_every_page) {
  kanji_test::file_double service;
  memset(temp_pages, 0x77, port_data_size_temp_pages);
  temp_updated = 1;
  hash_tab[5] = 1234;
  freelist = 0;
  init_temp();
  EXPECT_STREQ(kanji_test::file.log, "seek 5120;read 5120 8192;");
  for (uint32_t p = 0; p < 8; p++) {
    CASE("page", p);
    EXPECT_EQ(port_read16(page_at(p)), 0);
    // The rest of the page is what the file held.
    EXPECT_EQ(temp_pages[1024 * p + 2], kanji_test::file.bytes[5120 + 1024 * p + 2]);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(temp_page, 0);
  EXPECT_EQ(temp_top, page_at(0));
  EXPECT_EQ(temp_end, page_at(1));
  EXPECT_EQ(temp_updated, 0);
  EXPECT_EQ(hash_tab[5], 0u);
  EXPECT_EQ(freelist, port_addr(&node_tab[0]));
  EXPECT_EQ(node_tab[511].next, 0u);
}

TEST(kanji_temp, a_record_and_its_end_mark_fit_exactly_or_move_on) {
  fresh_area();
  temp_top = temp_end - 102;
  uint32_t at = temp_top;
  EXPECT_EQ(port_addr(alloc_record(100)), at);
  EXPECT_EQ(temp_page, 0);
  EXPECT_EQ(temp_top, temp_end - 2);
  EXPECT_EQ(port_read16(temp_top), 0);

  fresh_area();
  temp_top = temp_end - 101;
  EXPECT_EQ(port_addr(alloc_record(100)), page_at(1));
  EXPECT_EQ(temp_page, 1);
  EXPECT_EQ(temp_top, page_at(1) + 100);
  EXPECT_EQ(temp_end, page_at(2));
  // The page left ends with a size field of 0.
  EXPECT_EQ(port_read16(page_at(1) - 101), 0);

  // No page holds a record of 1,023 bytes and its end mark; 1,022 fills a page whole.
  EXPECT_TRUE(alloc_record(1023) == nullptr);
  EXPECT_TRUE(alloc_record(-1) == nullptr);
  EXPECT_EQ(temp_page, 1);
  EXPECT_EQ(port_addr(alloc_record(1022)), page_at(2));
  EXPECT_EQ(temp_top, page_at(3) - 2);

  // The ring: from page 7 the next is page 0.
  temp_page = 7;
  temp_top = page_at(7) + 1000;
  temp_end = page_at(8);
  EXPECT_EQ(port_addr(alloc_record(40)), page_at(0));
  EXPECT_EQ(temp_page, 0);
}

TEST(kanji_temp, emptying_a_page_frees_its_records_nodes_and_temp_entry_ids) {
  fresh_area();
  uint32_t p1 = page_at(1);
  put_record(p1, "\xa4\xa2");
  put_record(p1 + 8, "\xa4\xa2\xa4");
  // A reading over 95 bytes is not looked up: its node stays.
  char long_reading[101];
  memset(long_reading, 0xA6, 100);
  long_reading[100] = 0;
  put_record(p1 + 17, long_reading);
  put_record(p1 + 123, "\xa8");
  port_at<uint8_t>(p1 + 130)[0] = 0;
  port_at<uint8_t>(p1 + 130)[1] = 0;
  put_record(page_at(2), "\xa4\xa2\xa6");
  HASH_NODE* a = index_record(p1);
  HASH_NODE* b = index_record(p1 + 8);
  HASH_NODE* longer = index_record(p1 + 17);
  HASH_NODE* d = index_record(p1 + 123);
  HASH_NODE* other = index_record(page_at(2));
  set_entid_tab(1, 1, 0x1008, 0);
  set_entid_tab(2, 2, 0x2000, 0);
  set_entid_tab(3, 3, 0x0010, 0);

  temp_page = 0;
  temp_top = page_at(0) + 10;
  temp_end = page_at(1);
  page_gc();
  EXPECT_EQ(temp_page, 1);
  EXPECT_EQ(temp_top, p1);
  EXPECT_EQ(port_read16(page_at(0) + 10), 0);
  EXPECT_TRUE(on_free_list(a));
  EXPECT_TRUE(on_free_list(b));
  EXPECT_TRUE(on_free_list(d));
  EXPECT_FALSE(on_free_list(longer));
  EXPECT_FALSE(on_free_list(other));
  // The chain of bucket 4 keeps the record of page 2 alone.
  EXPECT_EQ(hash_tab[4], port_addr(other));
  EXPECT_EQ(other->next, 0u);
  EXPECT_EQ(hash_tab[6], port_addr(longer));
  EXPECT_EQ(entid_tab[0].tempoffset, -1);
  EXPECT_EQ(entid_tab[1].tempoffset, 0x2000);
  EXPECT_EQ(entid_tab[2].tempoffset, 0x0010);
}

TEST(kanji_temp, a_bad_size_field_ends_the_walk_and_an_empty_page_still_clears_ids) {
  fresh_area();
  uint32_t p1 = page_at(1);
  put_record(p1, "\xa4\xa2");
  put_record(p1 + 8, "\xa4\xa2\xa4", 4);  // below 3 + its reading
  put_record(p1 + 17, "\xa4\xa6");
  HASH_NODE* a = index_record(p1);
  HASH_NODE* after = index_record(p1 + 17);
  temp_page = 0;
  page_gc();
  EXPECT_TRUE(on_free_list(a));
  EXPECT_FALSE(on_free_list(after));

  // A record running past the page's end ends it too.
  fresh_area();
  put_record(p1, "\xa4\xa2");
  put_record(p1 + 8, "\xa4\xa8", 1020);
  HASH_NODE* past = index_record(p1 + 8);
  temp_page = 0;
  page_gc();
  EXPECT_FALSE(on_free_list(past));

  fresh_area();
  set_entid_tab(1, 1, 0x3004, 0);
  set_entid_tab(2, 2, 0x3FFF, 0);
  put_record(page_at(4), "\xb0");
  HASH_NODE* elsewhere = index_record(page_at(4));
  temp_page = 2;
  page_gc();
  EXPECT_EQ(temp_page, 3);
  EXPECT_EQ(entid_tab[0].tempoffset, -1);
  EXPECT_EQ(entid_tab[1].tempoffset, -1);
  EXPECT_FALSE(on_free_list(elsewhere));
}

TEST(kanji_temp, nodes_run_out_and_come_back_from_an_emptied_page) {
  fresh_area();
  // Every node in use by records of page 1: the next one takes page_gc into page 1.
  uint32_t p1 = page_at(1);
  put_record(p1, "\xa4\xa2");
  HASH_NODE* a = index_record(p1);
  HASH_NODE* n = nullptr;
  for (int32_t i = 1; i < 512; i++) n = alloc_node();
  EXPECT_TRUE(n != nullptr);
  EXPECT_EQ(freelist, 0u);
  temp_page = 0;
  EXPECT_EQ(alloc_node(), a);
  EXPECT_EQ(temp_page, 1);
  // Nothing to free on the next page either: no node is given.
  EXPECT_TRUE(alloc_node() == nullptr);
  EXPECT_EQ(temp_page, 2);
  free_node(a);
  EXPECT_EQ(freelist, port_addr(a));
  free_node(reinterpret_cast<HASH_NODE*>(port_data_addr_node_tab + 3));
  EXPECT_EQ(freelist, port_addr(a));
}

TEST(kanji_temp, temp_offsets_both_ways) {
  uint32_t t = port_data_addr_temp_pages;
  struct offset_case {
    uint32_t address;
    int32_t offset;
  };
  static const offset_case cases[] = {{0, 0}, {1023, 1023}, {1024, 0x1000}, {7 * 1024 + 5, 0x7005}, {8191, 0x73FF}};
  for (const offset_case& c : cases) {
    CASE("offset", c.offset);
    EXPECT_EQ(tmpoffset(port_at<uint8_t>(t + c.address)), c.offset);
    EXPECT_EQ(port_addr(load_temp(c.offset)), t + c.address);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(tmpoffset(port_at<uint8_t>(t + 8192)), -1);
  EXPECT_EQ(tmpoffset(port_at<uint8_t>(t - 1)), -1);
  static const int32_t outside[] = {0x8000, 0x0400, 0x7FFF, -1, 0xF000};
  for (int32_t o : outside) {
    CASE("outside", o);
    EXPECT_TRUE(load_temp(o) == nullptr);
  }
  CASE(nullptr, 0);
}

TEST(kanji_hash, buckets_and_the_order_of_a_chain) {
  static const uint32_t buckets[][2] = {{0xA2, 2}, {0xA0, 0}, {0xEF, 79}, {0xF0, 0}, {0x9F, 0}, {0x41, 0}};
  for (const auto& b : buckets) {
    CASE("hashfunc", b[0]);
    uint8_t reading[2] = {static_cast<uint8_t>(b[0]), 0};
    EXPECT_EQ(hashfunc(reading), static_cast<int32_t>(b[1]));
  }
  CASE(nullptr, 0);

  fresh_area();
  HASH_NODE* found = reinterpret_cast<HASH_NODE*>(1);
  EXPECT_EQ(srch_node(u8("\xa4\xa2"), 2, &found), &hash_tab[4]);
  EXPECT_TRUE(found == nullptr);

  static const char* readings[] = {"\xa4\xa6", "\xa4\xa2\xa4", "\xa4", "\xa4\xa2"};
  HASH_NODE* nodes[4];
  for (uint32_t i = 0; i < 4; i++) {
    put_record(page_at(0) + 16 * i, readings[i]);
    nodes[i] = index_record(page_at(0) + 16 * i);
  }
  // Ascending, a prefix first: a4 | a4 a2 | a4 a2 a4 | a4 a6.
  uint32_t order[4] = {port_addr(nodes[2]), port_addr(nodes[3]), port_addr(nodes[1]), port_addr(nodes[0])};
  uint32_t at = hash_tab[4];
  for (uint32_t i = 0; i < 4; i++) {
    CASE("chain", i);
    EXPECT_EQ(at, order[i]);
    at = port_at<HASH_NODE>(at)->next;
  }
  CASE(nullptr, 0);
  EXPECT_EQ(at, 0u);
  // Equal: the node and the link that leads to it; greater than all: the last next word and 0.
  EXPECT_EQ(srch_node(u8("\xa4\xa2\xa4"), 3, &found), &nodes[3]->next);
  EXPECT_EQ(found, nodes[1]);
  EXPECT_EQ(srch_node(u8("\xa4\xf3"), 2, &found), &nodes[0]->next);
  EXPECT_TRUE(found == nullptr);
  // Between: the first greater node.
  EXPECT_EQ(srch_node(u8("\xa4\xa3"), 2, &found), &nodes[1]->next);
  EXPECT_EQ(found, nodes[0]);
  EXPECT_EQ(srch_node(u8("\xa4"), 1, &found), &hash_tab[4]);
  EXPECT_EQ(found, nodes[2]);
  // A chain that loops back ends after every node once.
  nodes[0]->next = port_addr(nodes[2]);
  EXPECT_TRUE(srch_node(u8("\xa4\xf3"), 2, &found) != nullptr);
}
