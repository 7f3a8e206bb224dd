// The page cache over an in-memory file, the main index search, and the write-back of the
// header, the pages and the temp area.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/text_input/kanji/kanji_fixture.h"

using kanji_test::clear_log;
using kanji_test::file;
using kanji_test::u8;

namespace {

// Page n lies at page_place0 + 1024 * n. The comparison reads the file's bytes as they are now, so
// a page written back is checked against its changed contents.
bool image_is_page(const uint8_t* image, int32_t n) {
  return memcmp(image, &file.bytes[kanji_test::page_place0 + 1024 * n], 1024) == 0;
}

const uint8_t* front_image() { return port_at<const PAGE_BUF>(page_top)->image; }

// The text sits in one static buffer that the next call overwrites, so a result must be used or
// copied before another is asked for.
const char* one_read(int32_t n) {
  static char text[64];
  int32_t place = kanji_test::page_place0 + 1024 * n;
  snprintf(text, sizeof text, "seek %d;read %d 1024;", place, place);
  return text;
}

}  // namespace

TEST(kanji_pages, thirty_pages_through_the_cache) {
  kanji_test::file_double service;
  init_page_tab();
  // Thirty different page numbers, so each load misses the ten buffers and must cost exactly one
  // seek and one read.
  static const int32_t order[30] = {3, 17, 0, 29, 8, 12, 21, 5, 1, 30, 14, 26, 9, 2, 19,
                                    6, 31, 11, 24, 4, 16, 27, 7, 22, 13, 10, 18, 25, 15, 20};
  for (int32_t i = 0; i < 30; i++) {
    CASE("page", order[i]);
    clear_log();
    const uint8_t* image = load_page(order[i]);
    ASSERT_TRUE(image != nullptr);
    EXPECT_STREQ(file.log, one_read(order[i]));
    EXPECT_TRUE(image_is_page(image, order[i]));
    EXPECT_EQ(front_image(), image);
  }
  CASE(nullptr, 0);
  // The last ten pages loaded remain, latest first; the earlier twenty have been pushed out from
  // the end of the list.
  EXPECT_STREQ(kanji_test::cache_order(), "20,15,25,18,10,13,22,7,27,16");
  for (const PAGE_BUF& b : page_tab) EXPECT_TRUE(image_is_page(b.image, b.page));

  // The page already first costs nothing; one further down moves to the front, also for free.
  clear_log();
  const uint8_t* first = load_page(20);
  EXPECT_EQ(front_image(), first);
  load_page(7);
  EXPECT_STREQ(file.log, "");
  EXPECT_STREQ(kanji_test::cache_order(), "7,20,15,25,18,10,13,22,27,16");
  // Page 16 was in the last buffer, the next to be reused; a hit there still only relinks the
  // list.
  load_page(16);
  EXPECT_STREQ(kanji_test::cache_order(), "16,7,20,15,25,18,10,13,22,27");
  EXPECT_STREQ(file.log, "");
}

TEST(kanji_pages, a_dirty_buffer_is_written_to_its_own_place_before_reuse) {
  kanji_test::file_double service;
  init_page_tab();
  for (int32_t n = 0; n < 10; n++) load_page(n);
  // Page 0 is now last; mark it changed.
  load_page(0);
  // update_nowpage takes no page number and marks the buffer at the front, so the page to change
  // must be loaded just before it.
  update_nowpage();
  PAGE_BUF* changed = port_at<PAGE_BUF>(page_top);
  EXPECT_EQ(changed->dirty, 1);
  changed->image[100] = 0xA5;
  // These loads are all hits; they push page 0 to the end, which makes its buffer the one the next
  // miss reuses.
  for (int32_t n = 1; n < 10; n++) load_page(n);
  EXPECT_STREQ(kanji_test::cache_order(), "9,8,7,6,5,4,3,2,1,0");
  clear_log();
  const uint8_t* image = load_page(25);
  // The old page must be written first because the new one is read into the same 1024 bytes. Page
  // 0 lies at 13312.
  char expected[128];
  snprintf(expected, sizeof expected, "seek 13312;write 13312 1024;%s", one_read(25));
  EXPECT_STREQ(file.log, expected);
  EXPECT_EQ(file.bytes[kanji_test::page_place0 + 100], 0xA5);
  EXPECT_EQ(static_cast<const uint8_t*>(changed->image), image);
  EXPECT_EQ(port_addr(changed), page_top);
  EXPECT_EQ(changed->dirty, 0);
  EXPECT_EQ(changed->page, 25);
  EXPECT_TRUE(image_is_page(image, 25));
}

TEST(kanji_pages, pages_the_index_does_not_name_and_a_broken_list) {
  kanji_test::file_double service;
  init_page_tab();
  // Pages 0 to 23 are now valid; a number outside them gives null without touching the file or the
  // order of the buffers.
  mainupper = 24;
  clear_log();
  EXPECT_TRUE(load_page(-1) == nullptr);
  EXPECT_TRUE(load_page(24) == nullptr);
  EXPECT_TRUE(load_page(1 << 20) == nullptr);
  EXPECT_STREQ(file.log, "");
  EXPECT_STREQ(kanji_test::cache_order(), "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1");
  // A list that does not hold the ten buffers once each is laid out afresh.
  page_tab[3].next = port_addr(&page_tab[1]);
  EXPECT_TRUE(image_is_page(load_page(23), 23));
  EXPECT_STREQ(kanji_test::cache_order(), "23,-1,-1,-1,-1,-1,-1,-1,-1,-1");
  page_top = 12345;
  EXPECT_TRUE(image_is_page(load_page(2), 2));
  // Page 23 is gone too: laying the list out afresh also empties the buffers, and -1 marks an
  // empty one.
  EXPECT_STREQ(kanji_test::cache_order(), "2,-1,-1,-1,-1,-1,-1,-1,-1,-1");
}

namespace {

// Keys: a2 | a2 c0 | a6 | a6 b0 b1 b2 | aa.
void hand_index() {
  memset(mainindex, 0, port_data_size_mainindex);
  static const char* keys[] = {"\xa2", "\xa2\xc0", "\xa6", "\xa6\xb0\xb1\xb2", "\xaa"};
  // Entries are 4 bytes wide with zeros after a shorter key; the fourth key fills its entry and
  // has no terminator.
  for (uint32_t i = 0; i < 5; i++) memcpy(&mainindex[4 * i], keys[i], strlen(keys[i]));
  mainlower = 0;
  mainupper = 5;
}

}  // namespace

TEST(kanji_pages, the_index_search_and_the_prefix_check) {
  hand_index();
  struct search_case {
    const char* reading;
    int32_t page;
  };
  // The result is the last entry whose key is not above the reading: a6 b0 b1 b1 f3 sorts below a6
  // b0 b1 b2 and so gives 2. A reading below the first key gives -1.
  static const search_case cases[] = {
      {"\xa2", 0},         {"\xa2\xa4", 0},         {"\xa2\xc0", 1},         {"\xa2\xc5\xa1", 1},
      {"\xa6", 2},         {"\xa6\xb0\xb1\xb2\xb3", 3}, {"\xa6\xb0\xb1\xb1\xf3", 2}, {"\xaa", 4},
      {"\xab", 4},         {"\xf3\xf3", 4},         {"\xa1\xf3", -1},        {"", -1},
  };
  for (const search_case& c : cases) {
    CASE(c.reading, c.page);
    EXPECT_EQ(srch_page(u8(c.reading)), c.page);
  }
  CASE(nullptr, 0);
  // Even with mainlower at 2, a reading that belongs to entry 1 is still found there.
  mainlower = 2;
  EXPECT_EQ(srch_page(u8("\xa2\xc0")), 1);
  EXPECT_EQ(srch_page(u8("\xa6\xb0")), 2);
  mainlower = 0;
  struct fix_case {
    int32_t key;
    const char* reading;
    int32_t fix;
  };
  // The result is 0 when the reading equals the key or is a prefix of it, and 1 when it runs past
  // the key or sorts after it. Key number 1024 lies outside the index and gives 0.
  static const fix_case fixes[] = {
      {0, "\xa2", 0}, {0, "\xa2\xa4", 1}, {3, "\xa6\xb0\xb1\xb2", 0}, {3, "\xa6\xb0\xb1\xb2\xb3", 1},
      {3, "\xa6\xb0", 0}, {2, "\xa7", 1}, {1, "\xa2\xc0\xa2", 1}, {1024, "\xa2", 0},
  };
  for (const fix_case& c : fixes) {
    CASE(c.reading, c.key);
    EXPECT_EQ(page_fix(c.key, u8(c.reading)), c.fix);
  }
  CASE(nullptr, 0);
}

TEST(kanji_pages, write_back_of_what_changed) {
  kanji_test::file_double service;
  init_page_tab();
  // The header is written when temp_page or suji_mode differs from its old_ copy or entry2upd is
  // set; here none of these holds.
  temp_page = old_temp = 3;
  suji_mode = old_suji = 2;
  gaku_mode = 0x1234;
  entry2upd = 0;
  clear_log();
  EXPECT_EQ(flush_head(), 0);
  EXPECT_STREQ(file.log, "");
  struct change {
    int32_t temp, suji, upd;
  };
  // Each row departs from the unchanged state 3, 2, 0 in one value, showing that each alone causes
  // the write.
  static const change changes[] = {{4, 2, 0}, {3, 1, 0}, {3, 2, 1}};
  for (const change& c : changes) {
    CASE("change", c.temp * 100 + c.suji * 10 + c.upd);
    temp_page = c.temp;
    suji_mode = c.suji;
    entry2upd = c.upd;
    clear_log();
    // The result is -1 when the header was written and 0 when there was nothing to write.
    EXPECT_EQ(flush_head(), -1);
    EXPECT_STREQ(file.log, "seek 0;write 0 1024;");
    // Three 16-bit fields, low byte first, from header offset 48: temp_page, gaku_mode, suji_mode.
    // gaku_mode 0x1234 is stored as 34 12.
    static const uint8_t fields[] = {0, 0, 0x34, 0x12, 0, 0};
    uint8_t expected[6];
    memcpy(expected, fields, 6);
    expected[0] = static_cast<uint8_t>(c.temp);
    expected[4] = static_cast<uint8_t>(c.suji);
    EXPECT_EQ(memcmp(&dic_header[48], expected, 6), 0);
    EXPECT_EQ(memcmp(&file.bytes[48], expected, 6), 0);
    // The flush leaves the old_ copies and entry2upd alone, so the same difference would cause
    // another write at the next flush.
    EXPECT_EQ(old_temp, 3);
    EXPECT_EQ(old_suji, 2);
    EXPECT_EQ(entry2upd, c.upd);
  }
  CASE(nullptr, 0);
  entry2upd = 0;

  load_page(4);
  update_nowpage();
  load_page(9);
  load_page(6);
  update_nowpage();
  clear_log();
  EXPECT_EQ(flush_pages(), 0);
  // Buffers are written from the front of the list, so page 6 at 19456 comes before page 4 at
  // 17408; page 9 was not marked and is skipped.
  EXPECT_STREQ(file.log, "seek 19456;write 19456 1024;seek 17408;write 17408 1024;");
  // flush_pages does not clear the mark, unlike the reuse of a buffer by load_page.
  EXPECT_EQ(port_at<PAGE_BUF>(page_top)->dirty, 1);

  temp_updated = 0;
  clear_log();
  flush_temp();
  EXPECT_STREQ(file.log, "");
  temp_updated = 1;
  flush_temp();
  // The area goes out whole, 8192 bytes from 5120, ending where page 0 begins at 13312.
  EXPECT_STREQ(file.log, "seek 5120;write 5120 8192;");
  EXPECT_EQ(temp_updated, 1);
  temp_updated = 0;
}
