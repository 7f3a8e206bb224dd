/*
 * Checks host_iso_find, which looks a path up in an ISO 9660 image file and reports the first
 * sector and byte size of what it finds. Some tests use the synthetic disc and compare it with the
 * plain folder copy beside it. The others build a tiny image in memory, may damage it, and save it
 * to a temporary file, because the lookup takes a file path. The expected results are 0 for a file
 * found, -1 when the volume opens but the path leads to no file, and -2 when the image or an
 * argument cannot be used at all.
 */
#include <gtest/gtest.h>

#include <stdio.h>
#include <unistd.h>
#include <string.h>

#include <string>
#include <vector>

#include "host/iso9660.h"

namespace {

constexpr int kSector = 2048;

std::string synth(const char* name) { return std::string(VEXA_SYNTH_DISC_ROOT) + "/" + name; }

std::vector<uint8_t> read_file(const std::string& path) {
  std::vector<uint8_t> out;
  FILE* f = fopen(path.c_str(), "rb");
  // A file that cannot be opened gives the same empty vector as an empty file, so callers must
  // compare sizes to notice it.
  if (!f) return out;
  uint8_t buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) out.insert(out.end(), buffer, buffer + n);
  fclose(f);
  return out;
}

// A small hand-made image: volume descriptor in sector 16, root directory in 18 (two sectors),
// PS2 directory in 20 (which also lists itself as "PS2", a loop), file data from 21.
struct image {
  // Zero filled on purpose: the zero byte after a sector's last record reads as a record length of
  // 0, which ends that sector.
  std::vector<uint8_t> bytes = std::vector<uint8_t>(24 * kSector);

  image() {
    uint8_t* pvd = at(16, 0);
    pvd[0] = 1;
    memcpy(pvd + 1, "CD001", 5);
    // Two sectors long, so the search has to go on into sector 19 to find PS2.
    root(18, 2 * kSector);
    at(17, 0)[0] = 255;
    memcpy(at(17, 1), "CD001", 5);
    int pos = dots(18);
    pos = record(18, pos, "README.;1", 21, 5, false);
    record(18, pos, "QXPT_904.17;1", 21, 100, false);
    // The PS2 folder is listed in the root's second sector.
    record(19, 0, "PS2", 20, kSector, true);
    pos = dots(20);
    pos = record(20, pos, "AFS00.AFS;1", 22, 10, false);
    record(20, pos, "PS2", 20, kSector, true);
  }
  // No bounds check, and the pointer is good only until bytes is resized.
  uint8_t* at(int sector, int pos) { return bytes.data() + sector * kSector + pos; }
  // Rewrites the root's record inside the volume descriptor, so a test can call it again to move
  // or resize the root. Its one-byte name stays 0 from the zero fill.
  void root(uint32_t extent, uint32_t length) {
    uint8_t* r = at(16, 156);
    r[0] = 34;
    put32(r + 2, extent);
    put32(r + 10, length);
    r[25] = 2;
    r[32] = 1;
  }
  // Writes only the little-endian half of ISO 9660's both-endian numbers; the big-endian half
  // stays zero.
  static void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; i++) p[i] = uint8_t(v >> (8 * i));
  }
  // Writes one directory record and returns the position just after it, for the next call. A
  // nonzero length replaces the computed one, even when it is too small for the name.
  int record(int sector, int pos, const std::string& name, uint32_t extent, uint32_t size, bool dir,
             int length = 0) {
    int n = int(name.size());
    // The fixed part is 33 bytes and the total is rounded up to even: a 12-character name gives
    // 45, stored as 46, while an 11-character name gives 44 and stays.
    if (!length) length = (33 + n + 1) & ~1;
    uint8_t* r = at(sector, pos);
    r[0] = uint8_t(length);
    put32(r + 2, extent);
    put32(r + 10, size);
    r[25] = dir ? 2 : 0;
    r[32] = uint8_t(n);
    memcpy(r + 33, name.data(), n);
    return pos + length;
  }
  // Writes the records for the folder itself and its parent, whose names are the single bytes 0
  // and 1. Each takes 34 bytes, so the first real record starts at 68. The parent is the root in
  // sector 18, for the root as well.
  int dots(int sector) {
    int pos = record(sector, 0, std::string(1, '\0'), sector, kSector, true);
    return record(sector, pos, std::string(1, '\1'), 18, kSector, true);
  }
  std::string save(const char* name) {
    // The process id keeps test processes running at once from overwriting each other's images;
    // within one process the name has to differ.
    std::string path = ::testing::TempDir() + "iso_" + std::to_string(getpid()) + "_" + name;
    FILE* f = fopen(path.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    return path;
  }
};

std::string repeat(const char* part, int times) {
  std::string s;
  for (int i = 0; i < times; i++) s += part;
  return s;
}

}  // namespace

TEST(IsoFind, ConsolePathAndIsoPathFindTheSameFile) {
  std::string iso = synth("synth.iso");
  uint32_t sector_a = 0, size_a = 0, sector_b = 0, size_b = 0;
  ASSERT_EQ(host_iso_find(iso.c_str(), "cdrom0:\\PS2\\AFS00.AFS;1", &sector_a, &size_a), 0);
  ASSERT_EQ(host_iso_find(iso.c_str(), "iso:/ps2/afs00.afs", &sector_b, &size_b), 0);
  EXPECT_EQ(sector_a, sector_b);
  EXPECT_EQ(size_a, size_b);
  // The extent holds exactly the folder copy's bytes.
  std::vector<uint8_t> image = read_file(iso), file = read_file(synth("synth/PS2/AFS00.AFS"));
  // These two stop the test on failure, since the memcmp below would otherwise read past a buffer.
  ASSERT_EQ(size_a, file.size());
  ASSERT_LE(uint64_t(sector_a) * kSector + size_a, image.size());
  EXPECT_EQ(0, memcmp(image.data() + uint64_t(sector_a) * kSector, file.data(), file.size()));
}

TEST(IsoFind, EveryDiscFileIsFoundWithItsSize) {
  std::string iso = synth("synth.iso");
  for (const char* name : {"QXPT_904.17", "PS2/AFS00.AFS", "PS2/AFS01.AFS", "PS2/AFS02.AFS", "PS2/AFS03.AFS"}) {
    uint32_t sector = 0, size = 0;
    ASSERT_EQ(host_iso_find(iso.c_str(), name, &sector, &size), 0) << name;
    EXPECT_EQ(size, read_file(synth("synth/") + name).size()) << name;
  }
  // Both outputs may be null when only the result matters.
  EXPECT_EQ(host_iso_find(iso.c_str(), "QXPT_904.17", nullptr, nullptr), 0);
}

TEST(IsoFind, WhatIsNotAFile) {
  std::string iso = synth("synth.iso");
  const struct { const char* path; int result; } rows[] = {
      {"PS2", -1}, {"PS2/", -1}, {"", -1}, {"iso:/", -1}, {"cdrom0:\\", -1}, {"NOPE.BIN", -1},
      {"PS2/AFS04.AFS", -1}, {"QXPT_904.17/PS2", -1}, {"AFS00.AFS", -1},
  };
  for (const auto& r : rows) EXPECT_EQ(host_iso_find(iso.c_str(), r.path, nullptr, nullptr), r.result) << r.path;
  // A readable file that is no disc image gives -2, like a missing one.
  EXPECT_EQ(host_iso_find(synth("synth/QXPT_904.17").c_str(), "QXPT_904.17", nullptr, nullptr), -2);
  EXPECT_EQ(host_iso_find(synth("missing.iso").c_str(), "QXPT_904.17", nullptr, nullptr), -2);
  EXPECT_EQ(host_iso_find(nullptr, "QXPT_904.17", nullptr, nullptr), -2);
  EXPECT_EQ(host_iso_find(iso.c_str(), nullptr, nullptr, nullptr), -2);
}

TEST(IsoFind, PathForms) {
  std::string path = image().save("forms");
  // The record stored as "README.;1" answers to "README" but not to "readme." with its dot.
  const struct { const char* path; int result; } rows[] = {
      {"PS2/AFS00.AFS", 0}, {"cdrom:/ps2/./afs00.afs", 0}, {"../PS2/AFS00.AFS", 0},
      {"PS2/../PS2/AFS00.AFS;1", 0}, {"//PS2\\\\AFS00.AFS;1", 0}, {"README", 0}, {"readme.", -1},
      {"PS2/AFS00.AFS/X", -1}, {"PS2/AFS00", -1},
  };
  for (const auto& r : rows) EXPECT_EQ(host_iso_find(path.c_str(), r.path, nullptr, nullptr), r.result) << r.path;
  uint32_t sector = 0, size = 0;
  ASSERT_EQ(host_iso_find(path.c_str(), "PS2/AFS00.AFS", &sector, &size), 0);
  // The extent and size the constructor gave AFS00.AFS.
  EXPECT_EQ(sector, 22u);
  EXPECT_EQ(size, 10u);
}

// The PS2 folder lists itself, so a path may go round it; at most 32 components are followed.
TEST(IsoFind, LoopingFolderStopsAtThirtyTwoComponents) {
  std::string path = image().save("loop");
  // 31 folders and the file make exactly 32 components; the next line has 33.
  EXPECT_EQ(host_iso_find(path.c_str(), (repeat("PS2/", 31) + "AFS00.AFS").c_str(), nullptr, nullptr), 0);
  EXPECT_EQ(host_iso_find(path.c_str(), (repeat("PS2/", 32) + "AFS00.AFS").c_str(), nullptr, nullptr), -1);
  // The 40 "." parts do not count towards the limit.
  EXPECT_EQ(host_iso_find(path.c_str(), (repeat("./", 40) + repeat("PS2/", 31) + "AFS00.AFS").c_str(), nullptr, nullptr), 0);
  // Within the limit, but the path ends on a folder.
  EXPECT_EQ(host_iso_find(path.c_str(), repeat("PS2/", 32).c_str(), nullptr, nullptr), -1);
}

TEST(IsoFind, MalformedImages) {
  struct row {
    const char* name;
    void (*change)(image&);
    size_t keep_bytes;  // 0: whole image
    int result;
  };
  const row rows[] = {
      {"intact", [](image&) {}, 0, 0},
      {"cut_inside_descriptor", [](image&) {}, 16 * kSector + 100, -2},
      {"cut_before_root", [](image&) {}, 18 * kSector, -1},
      {"cut_inside_ps2_folder", [](image&) {}, 20 * kSector + 1000, -1},
      {"other_volume_type", [](image& i) { i.at(16, 0)[0] = 2; }, 0, -2},
      {"other_standard_id", [](image& i) { i.at(16, 5)[0] = '2'; }, 0, -2},
      {"root_length_zero", [](image& i) { i.root(18, 0); }, 0, -1},
      {"root_length_over_8_mib", [](image& i) { i.root(18, 8388609); }, 0, -1},
      // 8 MiB is allowed, but the sectors past the file cannot be read.
      // 8 MiB is allowed; the root then runs over every later sector, the PS2 folder's too, and on
      // past the end of the file.
      {"root_length_8_mib", [](image& i) { i.root(18, 8388608); }, 0, 0},
      {"root_length_8_mib_past_end", [](image& i) { i.root(18, 8388608); i.record(19, 0, "PS3", 20, kSector, true); i.record(20, 112, "PS3", 20, kSector, true); }, 0, -1},
      {"root_extent_past_end", [](image& i) { i.root(4000000, kSector); }, 0, -1},
      // A record length of 0 only ends the sector: PS2 in the second sector is still found.
      {"zero_length_record_ends_sector", [](image& i) { i.at(18, 0)[0] = 0; }, 0, 0},
      {"record_length_33", [](image& i) { i.at(18, 0)[0] = 33; }, 0, -1},
      {"record_past_sector_end", [](image& i) { i.record(18, 2030, "LONGNAME.BIN", 21, 1, false); }, 0, -1},
      // Shorter than its name: passed over, the search goes on.
      {"record_shorter_than_name", [](image& i) {
         // Clears the README and executable records. The two new records end at 68 + 40 + 34 =
         // 142, where the old executable record kept its name length, 13, which would be read as
         // the length of another record.
         memset(i.at(18, 68), 0, kSector - 68);
         // The name needs 33 + 20 = 53 bytes but the record claims 40, so the next record
         // overwrites the name's tail.
         int pos = i.record(18, 68, "A_VERY_LONG_NAME.BIN", 21, 1, false, 40);
         i.record(18, pos, "X", 21, 1, false);
       }, 0, 0},
      {"ps2_is_a_file", [](image& i) { i.at(19, 25)[0] = 0; }, 0, -1},
      {"ps2_folder_length_over_8_mib", [](image& i) { image::put32(i.at(19, 10), 9000000); }, 0, -1},
  };
  for (const row& r : rows) {
    // A new image for each row, so that one row's damage does not reach the next.
    image i;
    r.change(i);
    // The cut comes after the change, which writes at fixed offsets and needs the full buffer.
    if (r.keep_bytes) i.bytes.resize(r.keep_bytes);
    std::string path = i.save(r.name);
    EXPECT_EQ(host_iso_find(path.c_str(), "cdrom0:\\PS2\\AFS00.AFS;1", nullptr, nullptr), r.result) << r.name;
  }
}
