// Disc files as byte ranges, reading the executable, the archive-entry handles and the checked
// reading of archive headers.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "port/disc/disc.h"
#include "tests/module/disc/disc_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

using disc_fixture::iso_image;
using disc_fixture::pattern;

constexpr uint32_t block_start = 3655552;
// Almost 235 sectors long, so reads of the whole block cross many sector boundaries.
constexpr uint32_t block_size = 481152;
// Room for the header page and the block, with 64 bytes to spare.
uint8_t elf[0x1000 + block_size + 64];
uint8_t got[block_size + 64];
iso_image image;

// The environment is shared by the whole process. Tests call this before setting their own
// variables, and again at the end so that later tests do not inherit them.
void clear_disc_env() {
  unsetenv("PORT_DISC_DIR");
  unsetenv("PORT_DISC_IMAGE");
  unsetenv("PORT_ELF");
}

// An image whose root holds QXPT_904.17 (at sector 20, elf_size bytes) and PS2/X.BIN.
bool write_image_with_elf(const char* path, uint32_t elf_size) {
  image = iso_image();
  image.root(18, 2048);
  uint32_t at = image.dots(18, 18, 18);
  at = image.record(18, at, "PS2", 19, 2048, true);
  // The recorded size is also the number of executable bytes written below, so the directory and
  // the file agree.
  image.record(18, at, "QXPT_904.17;1", 20, elf_size, false);
  at = image.dots(19, 19, 18);
  image.record(19, at, "X.BIN;1", 17, 4, false);
  memcpy(image.sector(17), "XBIN", 4);
  // The file is written by hand because the executable can be far larger than the 48 sectors
  // iso_image holds. Only sectors 0 to 19 come from memory, which puts the executable at sector
  // 20.
  FILE* f = fopen(path, "wb");
  if (!f) return false;
  bool ok = fwrite(image.bytes, 1, 20 * 2048, f) == 20 * 2048 && fwrite(elf, 1, elf_size, f) == elf_size;
  // Bytes after the executable that a read must never reach.
  static const uint8_t tail[4096] = {0xEE};
  // Without these bytes a read past the executable would fail at the end of the file anyway, and
  // the tests could not tell whether the recorded size was respected.
  ok = ok && fwrite(tail, 1, sizeof tail, f) == sizeof tail;
  // fclose comes first so that it runs even after a failed write. Its result counts because
  // buffered data may only reach the file then.
  return fclose(f) == 0 && ok;
}

// Compares with the pattern starting at block offset from. Each 2048-byte stretch of the block is
// XORed with its own value, 0 to 234, so data displaced by whole sectors does not match.
bool block_matches(const uint8_t* p, uint32_t from, uint32_t count) {
  for (uint32_t i = 0; i < count; i++) {
    if (p[i] != pattern(from + i)) return false;
  }
  return true;
}

}  // namespace

TEST(disc_file, folder_file_is_whole_file_range) {
  disc_fixture::begin();
  clear_disc_env();
  ASSERT_TRUE(disc_fixture::write_file(DISC_FX "disc_file_plain.bin", "0123456789", 10));
  // No successful open yields -5, so it shows whether the outputs were written. A failed open must
  // leave both alone.
  int64_t offset = -5, size = -5;
  FILE* f = port_disc_fopen(DISC_FX "disc_file_plain.bin", &offset, &size);
  ASSERT_TRUE(f != nullptr);
  EXPECT_EQ(offset, int64_t{0});
  EXPECT_EQ(size, int64_t{10});
  // A caller therefore has to seek to offset before its first read.
  EXPECT_EQ(ftello(f), 10ll);  // left at its end
  fclose(f);
  offset = size = -5;
  EXPECT_TRUE(port_disc_fopen(DISC_FX "disc_file_missing.bin", &offset, &size) == nullptr);
  EXPECT_EQ(offset, int64_t{-5});
  EXPECT_EQ(size, int64_t{-5});
  f = port_disc_fopen(DISC_FX "disc_file_plain.bin", nullptr, nullptr);
  EXPECT_TRUE(f != nullptr);
  if (f) fclose(f);
}

TEST(disc_file, image_file_is_extent_range) {
  disc_fixture::begin();
  clear_disc_env();
  disc_fixture::make_elf(elf, sizeof elf, block_start, 64);
  ASSERT_TRUE(write_image_with_elf(DISC_FX "disc_file.iso", 0x1000 + 64));
  int64_t offset = -5, size = -5;
  // Without PORT_DISC_IMAGE there is no image to look in.
  EXPECT_TRUE(port_disc_fopen("iso:/PS2/X.BIN", &offset, &size) == nullptr);
  setenv("PORT_DISC_IMAGE", DISC_FX "disc_file.iso", 1);
  FILE* f = port_disc_fopen("iso:/PS2/X.BIN", &offset, &size);
  ASSERT_TRUE(f != nullptr);
  // The range is counted from the start of the image: sector 17 begins at byte 34816.
  EXPECT_EQ(offset, int64_t{17 * 2048});
  EXPECT_EQ(size, int64_t{4});
  char text[5] = "";
  EXPECT_EQ(fseeko(f, offset, SEEK_SET), 0);
  EXPECT_EQ(fread(text, 1, 4, f), 4u);
  EXPECT_STREQ(text, "XBIN");
  fclose(f);
  offset = size = -5;
  EXPECT_TRUE(port_disc_fopen("iso:/PS2/NONE.BIN", &offset, &size) == nullptr);
  EXPECT_EQ(offset, int64_t{-5});
  clear_disc_env();
}

TEST(disc_file, elf_read_from_folder_image_and_given_path) {
  disc_fixture::begin();
  clear_disc_env();
  uint32_t length = disc_fixture::make_elf(elf, sizeof elf, block_start, block_size);
  mkdir(DISC_FX "elf_disc", 0755);
  mkdir(DISC_FX "elf_disc/PS2", 0755);
  // The executable lies beside the PS2 folder, while PORT_DISC_DIR names PS2 itself, so the lookup
  // has to go one level up.
  ASSERT_TRUE(disc_fixture::write_file(DISC_FX "elf_disc/QXPT_904.17", elf, length));
  ASSERT_TRUE(write_image_with_elf(DISC_FX "elf_disc.iso", length));
  ASSERT_TRUE(disc_fixture::write_file(DISC_FX "elf_given.elf", elf, length));

  struct row {
    const char* label;
    const char* dir;
    const char* image;
    const char* elf;
  };
  // A null leaves the variable unset. The PORT_ELF row names a disc folder that is never created,
  // so only the given path can supply the data. The last row shows that an empty PORT_ELF counts
  // as unset.
  static const row rows[] = {
      {"folder", DISC_FX "elf_disc/PS2", nullptr, nullptr},
      {"image", nullptr, DISC_FX "elf_disc.iso", nullptr},
      {"PORT_ELF", DISC_FX "nowhere/PS2", nullptr, DISC_FX "elf_given.elf"},
      {"empty PORT_ELF", DISC_FX "elf_disc/PS2", nullptr, ""},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.label, i++);
    clear_disc_env();
    if (r.dir) setenv("PORT_DISC_DIR", r.dir, 1);
    if (r.image) setenv("PORT_DISC_IMAGE", r.image, 1);
    if (r.elf) setenv("PORT_ELF", r.elf, 1);
    // Wipes the previous row's bytes, which would otherwise match even if nothing were read.
    memset(got, 0, sizeof got);
    EXPECT_EQ(port_elf_read(block_start, got, block_size), 0);
    EXPECT_TRUE(block_matches(got, 0, block_size));
    // An inner range comes from its own place in the segment.
    EXPECT_EQ(port_elf_read(block_start + 1001, got, 77), 0);
    EXPECT_TRUE(block_matches(got, 1001, 77));
  }
  clear_disc_env();
}

TEST(disc_file, elf_read_refusals) {
  disc_fixture::begin();
  clear_disc_env();
  uint32_t length = disc_fixture::make_elf(elf, sizeof elf, block_start, block_size);
  setenv("PORT_ELF", DISC_FX "elf_bad.elf", 1);
  struct row {
    const char* label;
    uint32_t address;
    uint32_t count;
    uint32_t file_length;  // bytes of the executable written
    bool foreign;          // header not ELF
  };
  // The segment's memory size is a page larger than its file size, so the second row's address is
  // valid in memory but has no file bytes behind it. The two program headers span bytes 52 to 116
  // and the loadable one starts at 84, so 90 bytes cut it short. 40 bytes do not even complete the
  // 52-byte ELF header.
  static const row rows[] = {
      {"starts before the segment", block_start - 4, 8, 0, false},
      {"ends past the file size (into the memory-only part)", block_start + block_size - 4, 8, 0, false},
      {"truncated inside the segment", block_start, block_size, 0x1000 + 1000, false},
      {"truncated inside the program headers", block_start, 16, 90, false},
      {"truncated inside the ELF header", block_start, 16, 40, false},
      {"not ELF", block_start, 16, 0, true},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.label, i++);
    // elf is shared by all rows, so the changed byte is put back once the file is written.
    uint8_t saved = elf[0];
    if (r.foreign) elf[0] = 'M';
    // A file_length of 0 writes the whole executable.
    ASSERT_TRUE(disc_fixture::write_file(DISC_FX "elf_bad.elf", elf, r.file_length ? r.file_length : length));
    elf[0] = saved;
    EXPECT_EQ(port_elf_read(r.address, got, r.count), -1);
  }
  CASE(nullptr, 0);
  setenv("PORT_ELF", DISC_FX "elf_missing.elf", 1);
  EXPECT_EQ(port_elf_read(block_start, got, 4), -1);

  // Inside an image the executable ends at its recorded size even when the image goes on.
  clear_disc_env();
  setenv("PORT_DISC_IMAGE", DISC_FX "elf_cut.iso", 1);
  ASSERT_TRUE(write_image_with_elf(DISC_FX "elf_cut.iso", 0x1000 + 1000));
  // The file holds 5096 executable bytes, 1000 of them in the segment. The program header still
  // claims the full block, so only the recorded size can refuse byte 1001, which is the first tail
  // byte.
  EXPECT_EQ(port_elf_read(block_start, got, 1000), 0);
  EXPECT_EQ(port_elf_read(block_start, got, 1001), -1);
  clear_disc_env();
}

TEST(disc_afs, pool_of_16_handles) {
  disc_fixture::begin();
  ASSERT_TRUE(disc_fixture::write_file(DISC_FX "afs_pool.bin", "0123456789abcdef", 16));
  port_afs_handle* taken[port_afs_handle_count];
  for (int i = 0; i < port_afs_handle_count; i++) {
    CASE("handle", i);
    FILE* f = fopen(DISC_FX "afs_pool.bin", "rb");
    // Offsets run from 0 to 7 with size 8, so each range ends by byte 15 of the 16.
    taken[i] = port_afs_handle_open(f, i % 8, 8);
    ASSERT_TRUE(taken[i] != nullptr);
    // Slots are handed out lowest first, which requires an empty pool when the test starts.
    EXPECT_TRUE(taken[i] == &port_afs_handles[i]);
    EXPECT_TRUE(taken[i]->file == f);
    EXPECT_EQ(taken[i]->offset, int64_t{i % 8});
    EXPECT_EQ(taken[i]->size, int64_t{8});
    EXPECT_EQ(taken[i]->position, int64_t{0});
    EXPECT_EQ(taken[i]->status, port_afs_status_open);
    EXPECT_NE(taken[i]->in_use, 0);
  }
  CASE(nullptr, 0);
  // The seventeenth gets no handle and its stream is closed.
  FILE* extra = fopen(DISC_FX "afs_pool.bin", "rb");
  EXPECT_TRUE(port_afs_handle_open(extra, 0, 4) == nullptr);
  // A freed handle is the next one taken.
  fclose(taken[5]->file);
  // Releasing a handle takes two steps: close its stream, then clear in_use. Clearing the flag
  // alone would leave the stream open.
  taken[5]->in_use = 0;
  FILE* again = fopen(DISC_FX "afs_pool.bin", "rb");
  EXPECT_TRUE(port_afs_handle_open(again, 0, 4) == &port_afs_handles[5]);
  // Empties the pool for the tests that follow.
  for (port_afs_handle& h : port_afs_handles) {
    if (h.in_use) fclose(h.file);
    h.in_use = 0;
  }
}

TEST(disc_afs, entries_outside_their_file_get_no_handle) {
  disc_fixture::begin();
  ASSERT_TRUE(disc_fixture::write_file(DISC_FX "afs_range.bin", "0123456789abcdef", 16));
  struct row {
    int64_t offset, size;
    bool ok;
  };
  // An empty entry may sit exactly at the end of the file (16, 0) but not beyond it (17, 0). Bytes
  // 8 to 17 are one too many.
  static const row rows[] = {{0, 16, true}, {16, 0, true}, {8, 8, true}, {8, 9, false},
                             {17, 0, false}, {-1, 4, false}, {0, -1, false}};
  int i = 0;
  for (const row& r : rows) {
    CASE("range", i++);
    // The stream belongs to the call even when it refuses, so only accepted ones are closed below.
    port_afs_handle* h = port_afs_handle_open(fopen(DISC_FX "afs_range.bin", "rb"), r.offset, r.size);
    EXPECT_EQ(h != nullptr, r.ok);
    if (h) {
      fclose(h->file);
      h->in_use = 0;
    }
  }
}

namespace {

// A file of 400 bytes holding, at byte 100, a 200-byte archive with the given header count and
// three entries: [64, 96), [96, 200) which ends exactly at the archive's end, [150, 251) past it.
uint8_t afs_file[400];
// The archive starts at byte 100 so that an offset not counted from the archive's start gives a
// wrong answer: entry 0 lies at 100 + 64 = 164. The 0xAA filler makes stray reads return large
// nonzero values.
FILE* write_archive(uint32_t count, char fourth) {
  memset(afs_file, 0xAA, sizeof afs_file);
  uint8_t* a = afs_file + 100;
  memcpy(a, "AFS", 3);
  a[3] = static_cast<uint8_t>(fourth);
  disc_fixture::put32(a + 4, count);
  static const uint32_t entries[6] = {64, 32, 96, 104, 150, 101};
  for (int i = 0; i < 6; i++) disc_fixture::put32(a + 8 + 4 * i, entries[i]);
  if (!disc_fixture::write_file(DISC_FX "afs_header.bin", afs_file, sizeof afs_file)) return nullptr;
  return fopen(DISC_FX "afs_header.bin", "rb");
}

}  // namespace

TEST(disc_afs, archive_headers_are_checked_against_the_archive) {
  disc_fixture::begin();
  struct row {
    const char* label;
    uint32_t count;
    char fourth;
    int64_t start, archive_size;
    int32_t entry;
    int32_t result;
    int64_t offset, size;
  };
  // The header takes 8 bytes and each entry 8 more, so 24 entries fill the 200 bytes exactly and
  // 25 need 208. For the huge count that sum would wrap to 0 in 32 bits and seem to fit. A start
  // of 396 leaves 4 bytes of the file.
  static const row rows[] = {
      {"first entry", 3, 0, 100, 200, 0, 0, 164, 32},
      {"entry ending at the archive's end", 3, 0, 100, 200, 1, 0, 196, 104},
      {"entry past the archive's end", 3, 0, 100, 200, 2, -1, 0, 0},
      {"entry number equal to the count", 3, 0, 100, 200, 3, -1, 0, 0},
      {"negative entry number", 3, 0, 100, 200, -1, -1, 0, 0},
      {"entry table filling the archive", 24, 0, 100, 200, 0, 0, 164, 32},
      {"entry table one past the archive", 25, 0, 100, 200, 0, -1, 0, 0},
      {"huge count", 0xFFFFFFFF, 0, 100, 200, 0, -1, 0, 0},
      {"AFS and a nonzero byte", 3, 'X', 100, 200, 0, -1, 0, 0},
      {"header cut by the archive's end", 3, 0, 100, 7, 0, -1, 0, 0},
      {"header cut by the file's end", 3, 0, 396, 200, 0, -1, 0, 0},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.label, i++);
    FILE* f = write_archive(r.count, r.fourth);
    ASSERT_TRUE(f != nullptr);
    int64_t offset = -5, size = -5;
    EXPECT_EQ(port_afs_entry_find(f, r.start, r.archive_size, r.entry, &offset, &size), r.result);
    EXPECT_EQ(offset, r.result == 0 ? r.offset : -5);
    EXPECT_EQ(size, r.result == 0 ? r.size : -5);
    fclose(f);
  }
}
