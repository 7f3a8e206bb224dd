// The archive layer and the load queue on a disc folder the tests write: sector reads with the
// zero-filled tail, file ids, the ring served in order, the cancel calls and a full ring.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/load/load_fixture.h"

namespace {

using load_fixture::entry_size;
using load_fixture::holds_entry;

uint8_t target[4][8192];

}  // namespace

TEST(adxf, sector_reads_fill_the_tail_and_track_the_position) {
  load_fixture::disc disc;
  ASSERT_TRUE(disc.ok);
  port_afs_handle* h = ADXF_OpenAfs(2, load_fixture::big_entry);
  ASSERT_TRUE(h != nullptr);
  EXPECT_EQ(ADXF_GetFsizeSct(h), 3);
  memset(target[0], 0xAA, sizeof target[0]);
  EXPECT_EQ(ADXF_ReadNw(h, 3, target[0]), 3);
  EXPECT_TRUE(holds_entry(target[0], 2, load_fixture::big_entry));
  bool tail_zero = true;
  for (uint32_t i = 5000; i < 6144; i++) tail_zero = tail_zero && target[0][i] == 0;
  EXPECT_TRUE(tail_zero);
  EXPECT_EQ(target[0][6144], uint8_t{0xAA});
  EXPECT_EQ(ADXF_GetStat(h), 3);
  EXPECT_EQ(h->position, int64_t{5000});
  // At the end: nothing delivered, the sectors asked are zeros, still status 3.
  memset(target[0], 0xAA, 4096);
  EXPECT_EQ(ADXF_ReadNw(h, 2, target[0]), 0);
  EXPECT_EQ(ADXF_GetStat(h), 3);
  EXPECT_TRUE(target[0][0] == 0 && target[0][4095] == 0);
  ADXF_Close(h);
  EXPECT_EQ(h->in_use, 0);
  // A closed or null handle: status 4, size 0, read -1 writing nothing.
  target[0][0] = 0x55;
  EXPECT_EQ(ADXF_ReadNw(h, 1, target[0]), -1);
  EXPECT_EQ(target[0][0], uint8_t{0x55});
  EXPECT_EQ(ADXF_GetStat(nullptr), 4);
  EXPECT_EQ(ADXF_GetFsizeSct(h), 0);
  ADXF_Close(nullptr);
}

TEST(adxf, opens_refused_past_the_table_and_with_every_handle_taken) {
  load_fixture::disc disc;
  ASSERT_TRUE(disc.ok);
  EXPECT_TRUE(ADXF_OpenAfs(2, load_fixture::afs02_entries) == nullptr);
  EXPECT_TRUE(ADXF_OpenAfs(2, -1) == nullptr);
  EXPECT_TRUE(ADXF_OpenAfs(3, 0) == nullptr);  // no such archive in the folder
  port_afs_handle* last = ADXF_OpenAfs(2, load_fixture::afs02_entries - 1);
  EXPECT_TRUE(last != nullptr);
  port_afs_handle* taken[16] = {last};
  for (int i = 1; i < 16; i++) taken[i] = ADXF_OpenAfs(1, 0);
  EXPECT_TRUE(taken[15] != nullptr);
  EXPECT_TRUE(ADXF_OpenAfs(1, 0) == nullptr);
  for (port_afs_handle* h : taken) ADXF_Close(h);
  // A header of "AFS" and a nonzero byte is no archive.
  FILE* f = fopen(LOAD_FX "/AFS03.AFS", "wb");
  ASSERT_TRUE(f != nullptr);
  uint8_t head[64] = {'A', 'F', 'S', 1, 1};
  disc_fixture::put32(head + 8, 16);
  disc_fixture::put32(head + 12, 4);
  fwrite(head, 1, sizeof head, f);
  fclose(f);
  EXPECT_TRUE(ADXF_OpenAfs(3, 0) == nullptr);
  unlink(LOAD_FX "/AFS03.AFS");
  // A partition name set by the game stands in for the archive's file.
  EXPECT_EQ(ADXF_LoadPartitionNw(3, "host0:" LOAD_FX "/AFS01.AFS"), 0);
  port_afs_handle* h = ADXF_OpenAfs(3, 1);
  ASSERT_TRUE(h != nullptr);
  EXPECT_EQ(ADXF_ReadNw(h, 1, target[0]), 1);
  EXPECT_TRUE(holds_entry(target[0], 1, 1));
  ADXF_Close(h);
  EXPECT_EQ(ADXF_LoadPartitionNw(16, "x"), -1);
  port_adxf_partitions[3][0] = 0;
}

TEST(load_bin, reads_whole_sectors_of_the_named_entry) {
  load_fixture::disc disc;
  ASSERT_TRUE(disc.ok);
  memset(target, 0xAA, sizeof target);
  EXPECT_EQ(LoadBin(load_fixture::big_entry, port_addr(target[0])), 3);
  EXPECT_TRUE(holds_entry(target[0], 2, load_fixture::big_entry));
  uint32_t zeros = 0;
  for (uint32_t i = 5000; i < 6144; i++) zeros += target[0][i] == 0;
  EXPECT_EQ(zeros, 1144u);
  EXPECT_EQ(target[0][6144], uint8_t{0xAA});
  // 2 and 0x20002 are entry 2 of AFS02; 0x10000 is entry 0 of AFS01.
  EXPECT_EQ(LoadBin(2, port_addr(target[1])), 1);
  EXPECT_EQ(LoadBin(0x20002, port_addr(target[2])), 1);
  EXPECT_TRUE(holds_entry(target[1], 2, 2) && holds_entry(target[2], 2, 2));
  EXPECT_EQ(LoadBin(0x10000, port_addr(target[3])), 1);
  EXPECT_TRUE(holds_entry(target[3], 1, 0));
  // An empty entry of the gap loads as no sectors and writes nothing.
  target[0][0] = 0x5A;
  EXPECT_EQ(LoadBin(load_fixture::gap_first + 1, port_addr(target[0])), 0);
  EXPECT_EQ(target[0][0], uint8_t{0x5A});
  for (const port_afs_handle& h : port_afs_handles) EXPECT_EQ(h.in_use, 0);
  // The loads made a current stream handle for the sound layer.
  EXPECT_TRUE(port_adxt_current == &port_adxt_handles[0]);
  EXPECT_EQ(port_adxt_handles[0].voice, -1);
}

TEST(load_queue, three_requests_are_served_in_order_over_twelve_frames) {
  load_fixture::disc disc;
  ASSERT_TRUE(disc.ok);
  memset(target, 0xAA, sizeof target);
  LoadBinReq(1, port_addr(target[0]));
  LoadBinReq(0x10002, port_addr(target[1]));
  LoadBinReq(load_fixture::big_entry, port_addr(target[2]));
  EXPECT_EQ(LoadBusyCheck(), 1);
  EXPECT_EQ(load_w.write_index, uint16_t{3});
  // Frame f (1-12): request (f - 1) / 4 opens, reads, waits and closes.
  for (int frame = 1; frame <= 12; frame++) {
    CASE("frame", frame);
    LoadTask();
    int done = frame / 4;
    EXPECT_EQ(load_w.read_index, static_cast<uint16_t>(done));
    EXPECT_EQ(LoadBusyCheck(), frame < 12 ? 1 : 0);
    EXPECT_EQ(target[0][0] != 0xAA, frame >= 2);  // read in the second frame
    if (frame % 4 == 1) EXPECT_TRUE(adxf != 0);
    if (frame % 4 == 0) EXPECT_EQ(adxf, 0u);
  }
  CASE("", -1);
  EXPECT_TRUE(holds_entry(target[0], 2, 1));
  EXPECT_TRUE(holds_entry(target[1], 1, 2));
  EXPECT_TRUE(holds_entry(target[2], 2, load_fixture::big_entry));
  EXPECT_EQ(LoadQArea[2].sectors, 3u);
  EXPECT_EQ(load_w.status, uint8_t{3});
  LoadTask();  // an empty ring does nothing
  EXPECT_EQ(load_w.state, uint8_t{0});
}

TEST(load_queue, kill_empties_the_ring_and_fclose_force_reads_again) {
  load_fixture::disc disc;
  ASSERT_TRUE(disc.ok);
  LoadBinReq(1, port_addr(target[0]));
  LoadBinReq(2, port_addr(target[1]));
  LoadTask();  // the first is open
  ASSERT_TRUE(adxf != 0);
  port_afs_handle* open = port_at<port_afs_handle>(adxf);
  LoadReqKill();
  EXPECT_EQ(open->in_use, 0);
  EXPECT_EQ(adxf, 0u);
  EXPECT_EQ(LoadBusyCheck(), 0);
  EXPECT_EQ(load_w.read_index, uint16_t{0});
  EXPECT_EQ(load_w.write_index, uint16_t{0});
  EXPECT_EQ(load_w.state, uint8_t{0});
  LoadBinReq(0x10001, port_addr(target[2]));
  EXPECT_EQ(LoadQArea[0].file_id, 0x10001u);
  EXPECT_EQ(load_w.write_index, uint16_t{1});

  // Closed between the read and the wait: the wait sees status 4, so the entry is opened and
  // read again.
  memset(target[2], 0xAA, 2048);
  LoadTask();  // open
  LoadTask();  // read
  EXPECT_EQ(FcloseForce(), 0);
  EXPECT_EQ(adxf, 0u);
  EXPECT_EQ(LoadBusyCheck(), 1);
  LoadTask();  // wait: status 4
  EXPECT_EQ(load_w.status, uint8_t{4});
  EXPECT_EQ(load_w.state, uint8_t{1});
  memset(target[2], 0xAA, 2048);
  for (int i = 0; i < 4; i++) LoadTask();
  EXPECT_TRUE(holds_entry(target[2], 1, 1));
  EXPECT_EQ(LoadBusyCheck(), 0);
  EXPECT_EQ(load_w.read_index, uint16_t{1});
}

TEST(load_queue, a_request_past_thirty_two_pending_is_dropped) {
  load_fixture::disc disc;
  ASSERT_TRUE(disc.ok);
  for (uint32_t i = 0; i < 32; i++) LoadBinReq(100 + i, port_addr(target[0]));
  EXPECT_EQ(load_w.write_index, uint16_t{0});
  LoadBinReq(0x10003, port_addr(target[1]));  // dropped, record 0 kept
  EXPECT_EQ(LoadQArea[0].file_id, 100u);
  EXPECT_EQ(load_w.write_index, uint16_t{0});
  // Once one is served there is room again, at the record it freed.
  for (int i = 0; i < 4; i++) LoadTask();
  EXPECT_EQ(load_w.read_index, uint16_t{1});
  LoadBinReq(0x10003, port_addr(target[1]));
  EXPECT_EQ(LoadQArea[0].file_id, 0x10003u);
  EXPECT_EQ(load_w.write_index, uint16_t{1});
  for (int i = 0; i < 32 * 4; i++) LoadTask();
  EXPECT_EQ(LoadBusyCheck(), 0);
  EXPECT_TRUE(holds_entry(target[1], 1, 3));
}
