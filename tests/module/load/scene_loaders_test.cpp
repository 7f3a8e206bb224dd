// The scene, player and face loaders against the test disc, with the scene tables filled by the
// tests; and the LZ decoder's format and its limits.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "game/flow/sys.h"
#include "port/runtime/module_address.h"
#include "port/runtime/scene_loaders.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/load/load_fixture.h"

namespace {

using load_fixture::holds_entry;

// The free work area, allocated once for all loader tests.
uint8_t* free_area() {
  // The static initializer runs malloc on the first call alone, so the 8 MiB block and its
  // contents carry over from one test to the next. RAM_FREE_WORK_START is set on each call,
  // because other fixtures point it at memory of their own.
  static uint8_t* area = static_cast<uint8_t*>(malloc(0x800000));
  RAM_FREE_WORK_START = port_addr(area);
  return area;
}

// Requests between the two indices of a ring of 32. The mask keeps the count right after a wrap:
// write index 2 and read index 30 give -28 & 31 = 4. A ring holding 32 requests would read as 0.
uint32_t pending() { return (load_w.write_index - load_w.read_index) & 31; }

// Clears the whole record, so nothing set by an earlier test reaches the loaders. Fields must be
// set after this call, and a second call for the same side wipes them again.
PLW& player(uint32_t side) {
  PLW& p = player_work[side];
  memset(&p, 0, sizeof p);
  p.side_no = static_cast<uint8_t>(side);
  return p;
}

}  // namespace

TEST(scene_load, queued_and_waiting_loads_by_number) {
  load_fixture::disc disc;
  ASSERT_TRUE(disc.ok);
  uint8_t* f = free_area();
  // Scene 34 queues ten menu files; loading it at once takes two more.
  load_req(34);
  EXPECT_EQ(pending(), 10u);
  EXPECT_EQ(LoadQArea[0].file_id, 253u);
  EXPECT_EQ(LoadQArea[0].destination, port_addr(f + 0x22E000));
  EXPECT_EQ(LoadQArea[9].file_id, 262u);
  EXPECT_EQ(LoadQArea[9].destination, port_addr(f + 0x3FC000));
  // Drops the ten requests before load_sub, so that the empty queue seen afterwards is load_sub's
  // own result. The tests also count on the next request landing in LoadQArea[0] again.
  LoadReqKill();
  load_sub(34);
  EXPECT_EQ(pending(), 0u);
  // No LoadTask runs in between: the files must be in memory when load_sub returns. Entries 263
  // and 264 are the two that load_req leaves out.
  EXPECT_TRUE(holds_entry(f + 0x22E000, 2, 253));
  EXPECT_TRUE(holds_entry(f + 0x3FC000, 2, 262));
  EXPECT_TRUE(holds_entry(f + 0x798000, 2, 263));
  EXPECT_TRUE(holds_entry(f + 0x742000, 2, 264));

  // Scene 45 loads its two files and the edit screens' player file at once, queuing nothing.
  load_file_eng[90] = 10;
  // A scene's pair of table entries lies at twice its number: scene 45 uses 90 and 91.
  load_file_eng[91] = 11;
  load_adrs_tbl[90] = 0x1000;
  load_adrs_tbl[91] = 0x3000;
  Sys = port_addr(SystemWork);
  sys_work()->edit_player = 5;
  load_req(45);
  EXPECT_EQ(LoadBusyCheck(), 0);
  EXPECT_TRUE(holds_entry(f + 0x1000, 2, 10));
  EXPECT_TRUE(holds_entry(f + 0x3000, 2, 11));
  EXPECT_TRUE(holds_entry(f + 0x5A0000, 2, 130));

  // Rows with other pairs than the two table entries.
  struct row {
    int32_t number;
    uint32_t count;
    // Describe the last request queued, the one at LoadQArea[count - 1]. Rows with count 0 leave
    // both unused.
    uint32_t last_id, last_offset;
  };
  // Scene 35 queues the first file of its pair alone. Entry 13 in the second place would show as a
  // second request if the loader took both.
  load_file_eng[70] = 12;  // scene 35
  load_file_eng[71] = 13;
  load_adrs_tbl[70] = 0x4000;
  load_file_eng[6] = 14;  // scene 3
  load_file_eng[7] = 15;
  load_adrs_tbl[7] = 0x5000;
  load_file_eng[16] = 16;  // scene 8
  load_file_eng[17] = 17;
  load_file_eng[40] = 18;  // scene 20, the default row
  load_file_eng[41] = 19;
  load_adrs_tbl[41] = 0x6000;
  // Scene 0 takes its files by stage instead: stage_type 1 selects stg_bin_eng[2] and [3], so the
  // last request is entry 21.
  stage_type = 1;
  stg_bin_eng[2] = 20;
  stg_bin_eng[3] = 21;
  const row rows[] = {
      {7, 0, 0, 0},           {35, 1, 12, 0x4000},     {3, 3, 225, 0x236000}, {4, 3, 229, 0x2E9000},
      {8, 2, 17, 0x60000},    {1, 2, 240, 0},          {20, 2, 19, 0x6000},   {0, 2, 21, 0x670000},
      {53, 0, 0, 0},          {55, 0, 0, 0},           {68, 0, 0, 0},         {-1, 0, 0, 0},
  };
  for (const row& r : rows) {
    CASE("scene", r.number);
    load_req(r.number);
    EXPECT_EQ(pending(), r.count);
    if (r.count > 0) {
      const LOAD_REQ& last = LoadQArea[r.count - 1];
      EXPECT_EQ(last.file_id, r.last_id);
      // Scene 1's row gives no address; its 0 is a filler and must not be compared.
      if (r.number != 1) EXPECT_EQ(last.destination, port_addr(f + r.last_offset));
    }
    LoadReqKill();
  }
  CASE("stage_type 12", 0);
  stage_type = 12;
  load_req(0);
  EXPECT_EQ(pending(), 0u);
  EXPECT_EQ(LoadBusyCheck(), 0);
}

TEST(face_load, files_by_team_variant_and_side_in_id_order) {
  load_fixture::disc disc;
  ASSERT_TRUE(disc.ok);
  uint8_t* f = free_area();
  PLW& p2 = player(1);
  p2.team_count = 1;
  // 0x23 is 35. By the id + 17 rule checked further down it would take entry 52, but this
  // character has entries of its own, one for each of the three variants tried.
  p2.team_char[0] = 0x23;
  const struct {
    int8_t variant;
    uint32_t entry;
  } own[] = {{1, 122}, {-1, 69}, {0, 121}};
  for (const auto& c : own) {
    CASE("variant", c.variant);
    p2.face_variant = c.variant;
    // The argument is a mask of sides: 1 is player 1, 2 is player 2 and 3 is both. Player 1's
    // record is not set up yet, and must not add a request here.
    load_req_player_face(2);
    EXPECT_EQ(pending(), 1u);
    EXPECT_EQ(LoadQArea[0].file_id, c.entry);
    EXPECT_EQ(LoadQArea[0].destination, port_addr(f + 0x797000));
    LoadReqKill();
  }
  CASE("", -1);
  PLW& p1 = player(0);
  p1.team_count = 3;
  p1.team_char[0] = 40;
  p1.team_char[1] = 3;
  p1.team_char[2] = 60;
  p2.team_count = 3;
  p2.face_variant = 0;
  p2.team_char[0] = 5;
  p2.team_char[1] = 96;
  p2.team_char[2] = 2;
  uint32_t list[12];
  // The result counts pairs, while list holds two words a pair, an id and its destination. Twelve
  // words are just enough for two teams of three.
  ASSERT_EQ(sort_player_face(3, list), 6);
  const uint32_t ids[6] = {2, 3, 5, 40, 60, 96};
  // Sorting reorders the ids, but an address still follows from side and team position. Id 2 is
  // player 2's third member, so it goes to 0x797000 + 2 * 0x15000. Player 1's three slots end at
  // 0x758000 + 3 * 0x15000 = 0x797000, where player 2's begin.
  const uint32_t at[6] = {0x797000 + 2 * 0x15000, 0x758000 + 0x15000, 0x797000, 0x758000, 0x758000 + 2 * 0x15000,
                          0x797000 + 0x15000};
  for (int i = 0; i < 6; i++) {
    CASE("pair", i);
    EXPECT_EQ(list[2 * i], ids[i]);
    EXPECT_EQ(list[2 * i + 1], port_addr(f + at[i]));
  }
  CASE("", -1);
  load_req_player_face(3);
  EXPECT_EQ(pending(), 6u);
  for (int i = 0; i < 6; i++) EXPECT_EQ(LoadQArea[i].file_id, ids[i] + 17);
  LoadReqKill();
  // Player 1's variant above 0 takes the second set; only the selected side is listed; a team
  // count past three lists three.
  p1.face_variant = 1;
  // Without the limit of three, 200 members would run far past both team_char and the twelve words
  // of list.
  p1.team_count = 200;
  ASSERT_EQ(sort_player_face(1, list), 3);
  EXPECT_EQ(list[0], 3u + 48);
  EXPECT_EQ(list[4], 60u + 48);
}

TEST(player_load, four_files_then_tables_palette_slots_and_melt_record) {
  load_fixture::disc disc;
  ASSERT_TRUE(disc.ok);
  uint8_t* f = free_area();
  PLW& p = player(1);
  p.sel_char = 7;
  p.wk.colour = 3;
  pl_pak_tbl[7] = load_fixture::pak_entry;
  pl_tbl_tbl[7] = load_fixture::tbl_entry;
  pl_hit_tbl[7] = load_fixture::hit_entry;
  pl_tbl_tbl[7] = load_fixture::tbl_entry;
  em_tbl_tbl[7] = load_fixture::em_entry;
  Sys = port_addr(SystemWork);
  load_player(&p);
  // Side 1's files lie 0x180000 past side 0's: the character data is at 0x200000 for side 0 and at
  // 0x380000 for side 1.
  uint8_t* b = f + 0x180000;
  uint32_t d = port_addr(b + 0x200000);
  EXPECT_EQ(p.wk.char_id, uint8_t{7});
  EXPECT_EQ(p.wk.list, uint8_t{0xFF});
  EXPECT_EQ(p.wk.pal_base, int16_t{8});
  // A side's record in the table is 16 words, or 64 bytes, so side 1's starts at byte 64, which is
  // pl_table_bin[16] below.
  EXPECT_EQ(p.wk.char_data, port_data_addr_pl_table_bin + 64);
  EXPECT_EQ(p.char_data_start, d);
  EXPECT_TRUE(holds_entry(b + 0x200000, 2, load_fixture::pak_entry));
  EXPECT_TRUE(holds_entry(b + 0x350000, 2, load_fixture::tbl_entry));
  EXPECT_TRUE(holds_entry(b + 0x35A000, 2, load_fixture::hit_entry));
  EXPECT_TRUE(holds_entry(b + 0x367000, 2, load_fixture::em_entry));
  const uint32_t* t = &pl_table_bin[16];
  const uint32_t em = port_addr(b + 0x367000);
  // Words 0 to 3 point into the first file, word 4 is zero, and words 5 to 7 are the starts of the
  // other three files. Words 8 to 15 step by 4 from 0x40 into the last one: word 15 is 0x40 + 7 *
  // 4 = 0x5C.
  const uint32_t want[16] = {d + 0x100, d + 0x200, d + 0x300, d + 0x400, 0, port_addr(b + 0x350000),
                             port_addr(b + 0x35A000), em, em + 0x40, em + 0x44, em + 0x48, em + 0x4C,
                             em + 0x50, em + 0x54, em + 0x58, em + 0x5C};
  for (int i = 0; i < 16; i++) {
    CASE("word", i);
    EXPECT_EQ(t[i], want[i]);
  }
  CASE("", -1);
  EXPECT_EQ(pl_mt[1].data, d);
  EXPECT_EQ(pl_mt[1].pak0, d + 0x100);
  EXPECT_EQ(pl_mt[1].pak1, d + 0x200);
  EXPECT_EQ(pl_mt[1].cache, port_data_addr_MeltCache + 3072);

  // Side 0 gets its own slots, table record and half of the area.
  PLW& q = player(0);
  q.sel_char = 7;
  load_player(&q);
  EXPECT_EQ(q.wk.pal_base, int16_t{0});
  EXPECT_EQ(q.char_data_start, port_addr(f + 0x200000));
  EXPECT_EQ(pl_table_bin[0], port_addr(f + 0x200000) + 0x100);
  EXPECT_EQ(pl_mt[0].cache, port_data_addr_MeltCache);

  // A character id past the tables loads nothing.
  memset(b + 0x200000, 0xEE, 64);
  p.sel_char = 0x30;
  // p is side 1, so a load would overwrite the 0xEE bytes at b + 0x200000.
  load_player(&p);
  EXPECT_EQ(b[0x200000], uint8_t{0xEE});

  // The copy takes the area's first 0x180000 bytes to the character data.
  f[0] = 0x11;
  // Marks the last byte of the range; it must arrive at 0x200000 + 0x17FFFF = 0x37FFFF, just below
  // side 1's data.
  f[0x17FFFF] = 0x22;
  load_cpy_player(&q);
  EXPECT_EQ(f[0x200000], uint8_t{0x11});
  EXPECT_EQ(f[0x37FFFF], uint8_t{0x22});
}

TEST(lz_ext3, items_references_and_the_end) {
  static uint8_t out[64];
  struct row {
    const char* label;
    uint8_t in[16];
    uint32_t in_size;
    // Offset in out of the end handed to the decoder, which stops there even in the middle of a
    // reference.
    uint32_t end;
    int32_t result;
    uint8_t want[24];
    uint32_t want_size;
  };
  // A flag byte covers eight items, highest bit first: 0 is a literal byte, 1 a reference. A
  // reference's high nibble plus 1 is the distance and its low nibble plus 2 the length. So 0x20
  // means two literals, then a reference, and 0x11 copies 3 bytes from 2 back: A B becomes A B A B
  // A. The copy must go byte by byte, since it may read what it has just written.
  const row rows[] = {
      {"literals then a repeating reference", {0x20, 0x41, 0x42, 0x11}, 4, 5, 0, {0x41, 0x42, 0x41, 0x42, 0x41}, 5},
      {"reference cut at the end", {0x20, 0x41, 0x42, 0x11}, 4, 4, 0, {0x41, 0x42, 0x41, 0x42}, 4},
      {"longest reference of distance 1", {0x40, 0x41, 0x0F}, 3, 18, 0, {0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41,
        0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41}, 18},
      {"a second flag byte after eight items", {0, 1, 2, 3, 4, 5, 6, 7, 8, 0x80, 0x21}, 11, 11, 0,
       {1, 2, 3, 4, 5, 6, 7, 8, 6, 7, 8}, 11},
      {"reference before the destination", {0x40, 0x61, 0x10}, 3, 8, -1, {0x61}, 1},
      {"nothing to write", {0x00, 0x41}, 2, 0, 0, {}, 0},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    static uint8_t source[64];
    memset(source, 0, sizeof source);
    memcpy(source, r.in, r.in_size);
    memset(out, 0xCC, sizeof out);
    EXPECT_EQ(lz_ext3(source, out, out + r.end), r.result);
    EXPECT_EQ(memcmp(out, r.want, r.want_size), 0);
    // The byte after the permitted range must be untouched. In the failing row end is 8 and
    // want_size 1, so byte 8 is checked and bytes 1 to 7 are left open.
    EXPECT_EQ(out[r.end > r.want_size ? r.end : r.want_size], uint8_t{0xCC});
  }
  // A stream that runs into the end of module memory stops there.
  CASE("stream past memory", 0);
  // The flag byte announces eight literals, but a single byte follows before memory ends. The
  // decoder writes that one and then returns -1, although four were asked for.
  uint8_t* last = port_at<uint8_t>(static_cast<uint32_t>(port_memory_end()) - 2);
  last[0] = 0x00;
  last[1] = 0x41;
  memset(out, 0xCC, sizeof out);
  EXPECT_EQ(lz_ext3(last, out, out + 4), -1);
  EXPECT_EQ(out[0], uint8_t{0x41});
  EXPECT_EQ(out[1], uint8_t{0xCC});
}
