// Directory descriptors and getdents called raw: record layout, order, positions and rewinds.
#include "tests/module/framework/module_test.h"
#include "tests/module/imports/imports_fixture.h"

using namespace imports_test;

namespace {

// The fields add up to 8 + 8 + 2 + 1 = 19 bytes before the name. The name may run up to byte 275,
// and five zero bytes fill the record to 280.
constexpr uint32_t record = 280;

// The names in buffer's records, joined by spaces, with a check of each record's fixed fields.
void collect_names(const uint8_t* buffer, int32_t bytes, uint32_t first_position, char* out) {
  // Only whole records are read. The names are appended to out, so it must start as a valid string
  // and can gather several calls.
  for (int32_t at = 0; at + static_cast<int32_t>(record) <= bytes; at += record) {
    const uint8_t* r = buffer + at;
    uint32_t position = first_position + static_cast<uint32_t>(at) / record;
    CASE("position", position);
    // The field at 8 is the byte offset of the following record, counted from the start of the
    // listing: position 0 holds 280, position 1 holds 560.
    EXPECT_EQ(get64(r, 8), (position + 1) * uint64_t{record});
    EXPECT_EQ(get16(r, 16), record);
    // Position 1 is "..", the one entry with the number 2; the others all carry 1.
    EXPECT_EQ(get64(r, 0), position == 1 ? 2u : 1u);
    for (int k = 275; k < 280; k++) EXPECT_EQ(r[k], 0);
    if (out[0]) strcat(out, " ");
    strcat(out, reinterpret_cast<const char*>(r + 19));
    // Type 4 is a folder and 8 a plain file. Any other type adds "?", so a wrong one shows up in
    // the comparison of the joined names.
    strcat(out, r[18] == 4 ? "/" : (r[18] == 8 ? "" : "?"));
  }
  CASE(nullptr, 0);
}

}  // namespace

TEST(imports_dirs, empty_folder_gives_dot_entries_then_nothing) {
  path dir = make_temp_folder();
  int32_t fd = open_path(dir, o_rdonly | o_directory);
  ASSERT_TRUE(fd >= 0);
  uint8_t buffer[1024];
  // The fill pattern shows how far a call writes: two records end at 560, and the byte there must
  // still be 0xAB.
  memset(buffer, 0xAB, sizeof buffer);
  ASSERT_EQ(port_host_getdents(fd, buffer, sizeof buffer), 560);
  char names[64] = "";
  collect_names(buffer, 560, 0, names);
  EXPECT_STREQ(names, "./ ../");
  EXPECT_EQ(buffer[560], 0xAB);
  EXPECT_EQ(port_host_getdents(fd, buffer, sizeof buffer), 0);
  port_host_fd_close(fd);

  // Below one record nothing is written, and the position stays.
  fd = open_path(dir, o_rdonly | o_directory);
  memset(buffer, 0xAB, sizeof buffer);
  EXPECT_EQ(port_host_getdents(fd, buffer, 279), 0);
  EXPECT_EQ(buffer[0], 0xAB);
  // One byte more is enough for a record, and it is ".", so the call with 279 consumed nothing.
  EXPECT_EQ(port_host_getdents(fd, buffer, 280), 280);
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer + 19), ".");
  port_host_fd_close(fd);
  port_host_rmdir(dir.c_str());
}

TEST(imports_dirs, listing_is_sorted_taken_once_and_rewound_by_seek) {
  path dir = make_temp_folder();
  // Made out of order on purpose. The expected order is by byte value: "Z" before "_", "_" before
  // the lower-case letters, and "a" before "aa".
  const char* files[] = {"b", "a", "Z", "_u", "aa"};
  for (const char* f : files) ASSERT_TRUE(write_file(dir / f, ""));
  ASSERT_EQ(port_host_mkdirat(at_cwd, (dir / "m").c_str(), 0), 0);
  int32_t fd = open_path(dir, o_rdonly | o_directory);
  ASSERT_TRUE(fd >= 0);

  // Three records at a time; the buffer's slack below a record stays unused.
  uint8_t buffer[3 * record + 279];
  char names[256] = "";
  uint32_t position = 0;
  int32_t n = port_host_getdents(fd, buffer, sizeof buffer);
  EXPECT_EQ(n, static_cast<int32_t>(3 * record));
  collect_names(buffer, n, position, names);
  position += 3;
  // A file made now is not in the listing already taken.
  ASSERT_TRUE(write_file(dir / "c", ""));
  // The listing has eight entries: the two dot entries, five files and the folder "m". They arrive
  // as 3, 3 and 2 records, then 0 ends the loop.
  while ((n = port_host_getdents(fd, buffer, sizeof buffer)) > 0) {
    collect_names(buffer, n, position, names);
    position += static_cast<uint32_t>(n) / record;
  }
  EXPECT_EQ(n, 0);
  EXPECT_STREQ(names, "./ ../ Z _u a aa b m/");

  uint64_t at = 5;
  // Seeking to 0 also drops the listing taken before, so the next call reads the folder afresh and
  // finds "c", which makes nine records.
  EXPECT_EQ(port_host_fd_seek(fd, 0, 0, &at), 0);
  // collect_names appends, so the earlier names have to go first.
  names[0] = 0;
  uint8_t big[16 * record];
  n = port_host_getdents(fd, big, sizeof big);
  EXPECT_EQ(n, static_cast<int32_t>(9 * record));
  collect_names(big, n, 0, names);
  EXPECT_STREQ(names, "./ ../ Z _u a aa b c m/");

  port_host_fd_close(fd);
  // rmdir refuses a folder that still has entries, so everything made inside is removed first.
  for (const char* f : files) port_host_unlinkat(at_cwd, (dir / f).c_str(), 0);
  port_host_unlinkat(at_cwd, (dir / "c").c_str(), 0);
  port_host_rmdir((dir / "m").c_str());
  port_host_rmdir(dir.c_str());
}

TEST(imports_dirs, getdents_needs_a_directory_descriptor) {
  path dir = make_temp_folder();
  path file = dir / "f";
  ASSERT_TRUE(write_file(file, "x"));
  int32_t fd = open_path(file, o_rdonly);
  uint8_t buffer[record];
  EXPECT_EQ(port_host_getdents(fd, buffer, sizeof buffer), -54);
  EXPECT_EQ(port_host_getdents(1, buffer, sizeof buffer), -54);
  port_host_fd_close(fd);
  // A closed descriptor gives the same -54 as an open one of the wrong kind, where fcntl and fstat
  // answer -8 for a closed one.
  EXPECT_EQ(port_host_getdents(fd, buffer, sizeof buffer), -54);
  // A duplicate of a directory descriptor is a plain descriptor.
  int32_t dirfd = open_path(dir, o_rdonly | o_directory);
  int32_t dup = port_host_fcntl(dirfd, 0, nullptr);
  EXPECT_EQ(port_host_getdents(dup, buffer, sizeof buffer), -54);
  port_host_fd_close(dup);
  port_host_fd_close(dirfd);
  port_host_unlinkat(at_cwd, file.c_str(), 0);
  port_host_rmdir(dir.c_str());
}

TEST(imports_dirs, sixteen_directory_descriptors_with_listings) {
  path dir = make_temp_folder();
  int32_t fds[16];
  uint8_t buffer[record];
  // All sixteen stay open at once. The buffer holds a single record, so each descriptor ends up
  // just past ".".
  for (int i = 0; i < 16; i++) {
    CASE("descriptor", i);
    fds[i] = open_path(dir, o_rdonly | o_directory);
    ASSERT_TRUE(fds[i] >= 0);
    EXPECT_EQ(port_host_getdents(fds[i], buffer, sizeof buffer), static_cast<int32_t>(record));
  }
  CASE(nullptr, 0);
  // Sixteen is the limit for open directories; the next open fails and must leave the others
  // working, as the reads below show.
  EXPECT_EQ(open_path(dir, o_rdonly | o_directory), -33);
  // Each descriptor keeps its own position.
  EXPECT_EQ(port_host_getdents(fds[7], buffer, sizeof buffer), static_cast<int32_t>(record));
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer + 19), "..");
  EXPECT_EQ(port_host_getdents(fds[8], buffer, sizeof buffer), static_cast<int32_t>(record));
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer + 19), "..");
  // Closing frees both the descriptor entry and the listing slot; a new one starts at ".".
  EXPECT_EQ(port_host_fd_close(fds[3]), 0);
  fds[3] = open_path(dir, o_rdonly | o_directory);
  ASSERT_TRUE(fds[3] >= 0);
  EXPECT_EQ(port_host_getdents(fds[3], buffer, sizeof buffer), static_cast<int32_t>(record));
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer + 19), ".");
  // Closing all of them gives the slots back for whatever runs next.
  for (int32_t fd : fds) EXPECT_EQ(port_host_fd_close(fd), 0);
  port_host_rmdir(dir.c_str());
}
