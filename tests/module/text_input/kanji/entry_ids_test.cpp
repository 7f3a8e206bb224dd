// The entry-id table and the bitmap of the readings' first two characters.
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/text_input/kanji/kanji_fixture.h"

using kanji_test::u8;

TEST(kanji_entry_ids, fill_match_read_and_release) {
  init_entid_tab();
  EXPECT_EQ(set_entid_tab(10, 20, 0x1004, 7), 0);
  EXPECT_EQ(set_entid_tab(10, 21, 0x1004, 7), 1);
  // A match counts one more use and keeps its recency.
  EXPECT_EQ(set_entid_tab(10, 20, 0x1004, 9), 0);
  EXPECT_EQ(entid_tab[0].count, 2);
  EXPECT_EQ(entid_tab[0].rtime, 7);
  // Keys compare as the entry keeps them: 16 bits.
  EXPECT_EQ(set_entid_tab(10 + 0x10000, 20, 0x1004, 1), 0);
  EXPECT_EQ(set_entid_tab(10, -1, -1, 3), 2);
  EXPECT_EQ(set_entid_tab(10, 0xFFFF, 0xFFFF, 3), 2);

  int32_t key2 = 0, temp = 0, rtime = 0;
  EXPECT_EQ(get_entid_tab(0, &key2, &temp, &rtime), 10);
  EXPECT_EQ(key2, 20);
  EXPECT_EQ(temp, 0x1004);
  EXPECT_EQ(rtime, 7);
  EXPECT_EQ(get_entid_tab(2, &key2, &temp, &rtime), 10);
  EXPECT_EQ(key2, -1);
  EXPECT_EQ(temp, -1);
  static const int32_t refused[] = {128, -1, 5, 1 << 20};
  for (int32_t i : refused) {
    CASE("index", i);
    EXPECT_EQ(get_entid_tab(i, &key2, &temp, &rtime), -1);
    EXPECT_EQ(free_entid_tab(i), -1);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(entid_tab[0].count, 3);
  for (int32_t k = 0; k < 3; k++) EXPECT_EQ(free_entid_tab(0), 0);
  EXPECT_EQ(free_entid_tab(0), -1);
  EXPECT_EQ(get_entid_tab(0, &key2, &temp, &rtime), -1);
  // The freed entry is the first free one again.
  EXPECT_EQ(set_entid_tab(99, 1, 2, 3), 0);
  // A count never wraps to free.
  for (int32_t k = 0; k < 300; k++) set_entid_tab(99, 1, 2, 3);
  EXPECT_EQ(entid_tab[0].count, 255);
}

TEST(kanji_entry_ids, a_full_table_refuses_and_temp_offsets_clear) {
  init_entid_tab();
  for (int32_t i = 0; i < 128; i++) EXPECT_EQ(set_entid_tab(i, 0, 0x1000 + 4 * i, 0), i);
  uint8_t before[1024];
  memcpy(before, entid_tab, sizeof before);
  EXPECT_EQ(set_entid_tab(500, 0, 0, 0), -1);
  EXPECT_EQ(memcmp(before, entid_tab, sizeof before), 0);
  // Still matched when full.
  EXPECT_EQ(set_entid_tab(127, 0, 0x1000 + 4 * 127, 0), 127);

  entid_tab[5].tempoffset = 0x2010;
  entid_tab[6].tempoffset = 0x2010;
  entid_tab[7].tempoffset = 0x0FFF;
  clear_entid_tmp(0x2010);
  EXPECT_EQ(entid_tab[5].tempoffset, -1);
  EXPECT_EQ(entid_tab[6].tempoffset, -1);
  EXPECT_EQ(entid_tab[7].tempoffset, 0x0FFF);
  clear_entid_tmpall(1);
  int32_t left = 0;
  for (const ENTID& e : entid_tab) left += e.tempoffset != -1;
  EXPECT_EQ(left, 1);
  EXPECT_EQ(entid_tab[7].tempoffset, 0x0FFF);
  // Page 7's offsets are the highest ones a 16-bit offset holds.
  entid_tab[8].tempoffset = static_cast<int16_t>(0x73FF);
  clear_entid_tmpall(7);
  EXPECT_EQ(entid_tab[8].tempoffset, -1);
}

TEST(kanji_bitmap, bits_of_the_first_two_characters) {
  uint8_t bitmap[913 + 8];
  memset(bitmap, 0, sizeof bitmap);
  entry2code = port_addr(bitmap);
  entry2upd = 0;
  EXPECT_EQ(chk_entry2(u8("\xa2\xa4"), 0), 1);
  set_entry2(u8("\xa2\xa4"), 0);
  EXPECT_EQ(entry2upd, 1);
  // (0xa2 - 161) x 11 + (0xa4 - 160) / 8 = 11, bit 4.
  EXPECT_EQ(bitmap[11], 0x10);
  EXPECT_EQ(chk_entry2(u8("\xa2\xa4\xb0"), 0), 0);
  EXPECT_EQ(chk_entry2(u8("\xa2\xa5"), 0), 1);
  // One character: column 0, whatever follows.
  EXPECT_EQ(chk_entry2(u8("\xa2"), 1), 1);
  set_entry2(u8("\xa2\xf3"), 1);
  EXPECT_EQ(bitmap[11], 0x11);
  EXPECT_EQ(chk_entry2(u8("\xa2\xcc"), 1), 0);
  // The last pair is the bitmap's last byte.
  set_entry2(u8("\xf3\xf3"), 0);
  EXPECT_EQ(bitmap[912], 0x08);

  entry2upd = 0;
  uint8_t before[sizeof bitmap];
  memcpy(before, bitmap, sizeof bitmap);
  static const char* no_kana[] = {"\xa0\xa4", "\xa2\xa0", "\xf4\xa2", "\xa2\xf4", "\x41\xa2", "\xa2", "\xff\xff"};
  for (const char* r : no_kana) {
    CASE(r, 0);
    EXPECT_EQ(chk_entry2(u8(r), 0), 0);
    set_entry2(u8(r), 0);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(chk_entry2(u8("\xf4"), 1), 0);
  EXPECT_EQ(chk_entry2(u8("\xa0"), 1), 0);
  EXPECT_EQ(entry2upd, 0);
  EXPECT_EQ(memcmp(before, bitmap, sizeof bitmap), 0);
  entry2code = 0;
  EXPECT_EQ(chk_entry2(u8("\xa2\xa4"), 0), 0);
  set_entry2(u8("\xa2\xa4"), 0);
  EXPECT_EQ(entry2upd, 0);
}
