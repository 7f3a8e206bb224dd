// The file imports called raw: transfers, opening rules, descriptor control, seeking, the stat
// record, and making, removing and renaming.
#include "tests/module/framework/module_test.h"
#include "tests/module/imports/imports_fixture.h"

using namespace imports_test;

TEST(imports_files, write_gathers_entries_skipping_empty_ones) {
  path dir = make_temp_folder();
  path file = dir / "data";
  int32_t fd = open_path(file, o_rdwr | o_creat | o_trunc);
  ASSERT_TRUE(fd > 2);
  char a[] = "hello", b[] = "unused", c[] = "abc";
  // The middle entry has a buffer but length 0. It must neither add to the total, 5 + 0 + 3 = 8,
  // nor end the list.
  port_iovec list[3] = {{a, 5}, {b, 0}, {c, 3}};
  uint32_t total = 0xDEAD;
  EXPECT_EQ(port_host_fd_write(fd, list, 3, &total), 0);
  EXPECT_EQ(total, 8u);

  uint64_t at = 99;
  // Reading and writing share one position, which is at 8 after the write, so it has to go back to
  // 0.
  EXPECT_EQ(port_host_fd_seek(fd, 0, 0, &at), 0);
  EXPECT_EQ(at, 0u);
  // The second entry comes back short, which ends the list: the third stays untouched.
  char r1[4], r2[10], r3[4] = {'q', 'q', 'q', 'q'};
  // Eight bytes are in the file: the first entry takes 4 and the second asks for 10 but gets the
  // remaining 4.
  port_iovec reads[3] = {{r1, 4}, {r2, 10}, {r3, 4}};
  EXPECT_EQ(port_host_fd_read(fd, reads, 3, &total), 0);
  EXPECT_EQ(total, 8u);
  EXPECT_EQ(memcmp(r1, "hell", 4), 0);
  EXPECT_EQ(memcmp(r2, "oabc", 4), 0);
  EXPECT_EQ(r3[0], 'q');
  // At the end of the file a read succeeds with a total of 0; it is not an error.
  EXPECT_EQ(port_host_fd_read(fd, reads, 1, &total), 0);
  EXPECT_EQ(total, 0u);

  EXPECT_EQ(port_host_fd_close(fd), 0);
  // A closed descriptor fails with EBADF and stores no total.
  total = 77;
  // The fd_ calls return their error as a positive number, here 8, while openat, fcntl and the
  // stat calls return it negated, as in -8.
  EXPECT_EQ(port_host_fd_write(fd, list, 1, &total), 8);
  EXPECT_EQ(total, 77u);
  EXPECT_EQ(port_host_fd_close(fd), 8);
  EXPECT_EQ(port_host_unlinkat(at_cwd, file.c_str(), 0), 0);
  EXPECT_EQ(port_host_rmdir(dir.c_str()), 0);
}

TEST(imports_files, append_flag_writes_at_the_end) {
  path dir = make_temp_folder();
  path file = dir / "log";
  ASSERT_TRUE(write_file(file, "one"));
  // The file is opened without o_trunc and never seeked, so only o_append puts "two" after "one"
  // and makes the length 3 + 3 = 6.
  int32_t fd = open_path(file, o_wronly | o_append);
  ASSERT_TRUE(fd >= 0);
  port_iovec v{const_cast<char*>("two"), 3};
  uint32_t total;
  EXPECT_EQ(port_host_fd_write(fd, &v, 1, &total), 0);
  port_host_fd_close(fd);
  char text[16];
  EXPECT_EQ(read_file(file, text, sizeof text), 6);
  EXPECT_STREQ(text, "onetwo");
  port_host_unlinkat(at_cwd, file.c_str(), 0);
  port_host_rmdir(dir.c_str());
}

TEST(imports_files, openat_rules) {
  path dir = make_temp_folder();
  path file = dir / "f";
  ASSERT_TRUE(write_file(file, "x"));
  int32_t dirfd = open_path(dir, o_rdonly | o_directory);
  ASSERT_TRUE(dirfd >= 0);
  uint32_t mode = 0644;
  struct row { const char* label; int32_t dirfd; const char* path; int32_t flags; int32_t result; };
  // Kept in a named variable because rows stores the pointer from c_str(), which points into the
  // path object. A temporary would be gone before the loop runs.
  const path missing = dir / "missing";
  // The first two rows show that a name which is not absolute cannot be opened under a real
  // directory descriptor, not even one that exists there. Asking for a directory gives -54 when
  // the path is a file and -44 when nothing is there.
  const row rows[] = {
      {"relative path under a real descriptor", dirfd, "f", o_rdonly, -8},
      {"empty path under a real descriptor", dirfd, "", o_rdonly, -8},
      {"directory for writing", at_cwd, dir.c_str(), o_wronly, -31},
      {"directory for reading and writing", at_cwd, dir.c_str(), o_rdwr, -31},
      {"file as a directory", at_cwd, file.c_str(), o_rdonly | o_directory, -54},
      {"missing path as a directory", at_cwd, missing.c_str(), o_rdonly | o_directory, -44},
      {"missing file", at_cwd, missing.c_str(), o_rdonly, -44},
      {"exclusive create of an existing file", at_cwd, file.c_str(), o_wronly | o_creat | o_excl, -20},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.label, i++);
    EXPECT_EQ(port_host_openat(r.dirfd, r.path, r.flags, &mode), r.result);
  }
  CASE(nullptr, 0);
  // An absolute path under a real descriptor opens; unknown flag bits are ignored.
  int32_t fd = port_host_openat(dirfd, file.c_str(), o_rdonly | o_cloexec | 0x4000000, &mode);
  EXPECT_TRUE(fd >= 0);
  EXPECT_EQ(port_host_fd_close(fd), 0);
  EXPECT_EQ(port_host_fd_close(dirfd), 0);

  // With -100 a relative path is taken from the current directory.
  path name("vexa-imports-relative-");
  // This file lands in the current directory, outside the test's own folder, so the time is added
  // to keep its name from meeting an existing one. o_excl below makes the open fail if it still
  // does.
  append_hex(name.text, static_cast<uint64_t>(port_host_date_now()));
  fd = port_host_openat(at_cwd, name.c_str(), o_wronly | o_creat | o_excl, &mode);
  EXPECT_TRUE(fd >= 0);
  port_host_fd_close(fd);
  uint8_t st[96];
  EXPECT_EQ(port_host_stat(name.c_str(), st), 0);
  // mode_type keeps the top four bits of the 16-bit mode: 0x8000 is a plain file, 0x4000 a folder.
  EXPECT_EQ(mode_type(st), 0x8000u);
  EXPECT_EQ(port_host_unlinkat(at_cwd, name.c_str(), 0), 0);
  EXPECT_EQ(port_host_stat(name.c_str(), st), -44);
  // "." through -100 is the current directory.
  fd = port_host_openat(at_cwd, ".", o_rdonly | o_directory, nullptr);
  EXPECT_TRUE(fd >= 0);
  EXPECT_EQ(port_host_fstat(fd, st), 0);
  EXPECT_EQ(mode_type(st), 0x4000u);
  port_host_fd_close(fd);

  port_host_unlinkat(at_cwd, file.c_str(), 0);
  port_host_rmdir(dir.c_str());
}

TEST(imports_files, fcntl_commands) {
  path dir = make_temp_folder();
  path file = dir / "f";
  ASSERT_TRUE(write_file(file, "abc"));
  int32_t fd = open_path(file, o_rdonly);
  int32_t dirfd = open_path(dir, o_rdonly | o_directory);
  ASSERT_TRUE(fd >= 0 && dirfd >= 0);
  uint8_t lock[32];
  memset(lock, 0xEE, sizeof lock);
  // Commands that take a record expect the address of a pointer to it, so a second level of
  // indirection is passed.
  void* lock_ptr = lock;
  struct row { int32_t cmd; int32_t file_result; int32_t dir_result; };
  // Each row is a command, then the result for the file and for the directory. Only command 3
  // tells the two apart: 2 for the file, even though it was opened with o_rdonly, and 0 for the
  // directory. Commands that are not supported give -28 for both.
  const row rows[] = {{1, 0, 0}, {2, 0, 0}, {3, 2, 0}, {4, 0, 0}, {13, 0, 0}, {14, 0, 0}, {5, -28, -28}, {99, -28, -28}};
  for (const row& r : rows) {
    CASE("command", r.cmd);
    EXPECT_EQ(port_host_fcntl(fd, r.cmd, &lock_ptr), r.file_result);
    EXPECT_EQ(port_host_fcntl(dirfd, r.cmd, &lock_ptr), r.dir_result);
  }
  CASE(nullptr, 0);
  // Get-lock: the argument holds the record's address; only its 16-bit type changes, to unlocked.
  EXPECT_EQ(port_host_fcntl(fd, 12, &lock_ptr), 0);
  EXPECT_EQ(get16(lock, 0), 2);
  // The byte right after the 16-bit type still has its fill value, so nothing beyond the type was
  // written there.
  EXPECT_EQ(lock[2], 0xEE);

  // Duplicate: a new descriptor on the same open file, sharing its position.
  int32_t dup = port_host_fcntl(fd, 0, nullptr);
  EXPECT_TRUE(dup >= 0 && dup != fd);
  char c;
  port_iovec v{&c, 1};
  uint32_t total;
  // This read takes "a" through the first descriptor. The duplicate then gets "b", which proves
  // the shared position.
  port_host_fd_read(fd, &v, 1, &total);
  EXPECT_EQ(port_host_fd_read(dup, &v, 1, &total), 0);
  EXPECT_EQ(c, 'b');
  port_host_fd_close(dup);

  EXPECT_EQ(port_host_ioctl(fd, 0x5401, nullptr), -59);
  // Still open: closing the duplicate did not close the original.
  EXPECT_EQ(port_host_fd_close(fd), 0);
  EXPECT_EQ(port_host_fd_close(dirfd), 0);
  // Closed descriptors: -8 whatever the command.
  EXPECT_EQ(port_host_fcntl(fd, 3, nullptr), -8);
  EXPECT_EQ(port_host_fcntl(fd, 99, nullptr), -8);
  // ioctl does not look at the descriptor: open or closed, the answer is -59.
  EXPECT_EQ(port_host_ioctl(fd, 0, nullptr), -59);
  port_host_unlinkat(at_cwd, file.c_str(), 0);
  port_host_rmdir(dir.c_str());
}

TEST(imports_files, seek_and_sync) {
  path dir = make_temp_folder();
  path file = dir / "f";
  ASSERT_TRUE(write_file(file, "0123456789"));
  int32_t fd = open_path(file, o_rdwr);
  int32_t dirfd = open_path(dir, o_rdonly | o_directory);
  uint64_t at = 1234;
  // 3 and -1 are not valid origins. The call fails with 28 and leaves the stored position alone.
  EXPECT_EQ(port_host_fd_seek(fd, 0, 3, &at), 28);
  EXPECT_EQ(port_host_fd_seek(fd, 0, -1, &at), 28);
  EXPECT_EQ(at, 1234u);
  // Origin 2 counts from the end, 10 - 2 = 8, and origin 1 from the current position, 8 - 3 = 5.
  EXPECT_EQ(port_host_fd_seek(fd, -2, 2, &at), 0);
  EXPECT_EQ(at, 8u);
  EXPECT_EQ(port_host_fd_seek(fd, -3, 1, &at), 0);
  EXPECT_EQ(at, 5u);
  // Far past the end of the ten-byte file, which is allowed. The value needs more than 32 bits, so
  // it would come back as 0 if it were cut to 32.
  EXPECT_EQ(port_host_fd_seek(fd, 0x100000000ll, 0, &at), 0);
  EXPECT_EQ(at, 0x100000000ull);
  EXPECT_EQ(port_host_fd_seek(fd, -1, 0, &at), 28);
  EXPECT_EQ(port_host_fd_sync(fd), 0);
  EXPECT_EQ(port_host_fd_sync(dirfd), 0);
  EXPECT_EQ(port_host_fd_sync(-5), 8);
  port_host_fd_close(fd);
  port_host_fd_close(dirfd);
  port_host_unlinkat(at_cwd, file.c_str(), 0);
  port_host_rmdir(dir.c_str());
}

TEST(imports_files, stat_record_layout) {
  path dir = make_temp_folder();
  path file = dir / "f";
  char text[1001];
  memset(text, 'a', 1000);
  text[1000] = 0;
  ASSERT_TRUE(write_file(file, text));
  uint64_t now_ns;
  port_host_clock_time_get(0, 0, &now_ns);
  // Four bytes longer than the 96-byte record, so a write past its end is caught.
  uint8_t st[100];
  memset(st, 0xCC, sizeof st);
  ASSERT_EQ(port_host_stat(file.c_str(), st), 0);
  EXPECT_EQ(mode_type(st), 0x8000u);
  EXPECT_TRUE((get32(st, 4) & 0600) == 0600);
  EXPECT_TRUE(get32(st, 8) >= 1);
  EXPECT_EQ(get32(st, 12), 0u);
  EXPECT_EQ(get32(st, 16), 0u);
  EXPECT_EQ(get64(st, 24), 1000u);
  EXPECT_EQ(get32(st, 32), 4096u);
  // The size in 512-byte blocks, rounded up: 1000 bytes need 2.
  EXPECT_EQ(get32(st, 36), 2u);
  int64_t seconds = static_cast<int64_t>(now_ns / 1000000000);
  // Three times of 16 bytes each: 64-bit seconds, 32-bit nanoseconds at + 8 and padding at + 12.
  const int times[] = {40, 56, 72};
  for (int at : times) {
    CASE("time at", at);
    int64_t t = static_cast<int64_t>(get64(st, at));
    // The file was written just before now_ns was taken. The window leaves room for a coarse file
    // clock and a slow run.
    EXPECT_TRUE(t <= seconds + 2 && t >= seconds - 60);
    // The nanoseconds are whole milliseconds.
    EXPECT_EQ(get32(st, at + 8) % 1000000, 0u);
    EXPECT_EQ(get32(st, at + 12), 0u);  // padding
  }
  CASE(nullptr, 0);
  EXPECT_EQ(get64(st, 88), 0u);
  EXPECT_EQ(st[96], 0xCC);  // nothing past the record

  uint8_t again[96];
  ASSERT_EQ(port_host_lstat(file.c_str(), again), 0);
  // For a plain file lstat must agree with stat byte for byte, padding included.
  EXPECT_EQ(memcmp(st, again, 96), 0);
  int32_t fd = open_path(file, o_rdonly);
  ASSERT_EQ(port_host_fstat(fd, again), 0);
  EXPECT_EQ(get64(again, 24), 1000u);
  EXPECT_EQ(mode_type(again), 0x8000u);
  // The descriptor itself through fstatat's empty-path flag.
  memset(again, 0, sizeof again);
  ASSERT_EQ(port_host_fstatat(fd, "", again, 0x1000), 0);
  EXPECT_EQ(get64(again, 24), 1000u);
  port_host_fd_close(fd);

  // Folders, with and without a trailing separator, and through a directory descriptor.
  path slashed = dir / "";
  ASSERT_EQ(port_host_stat(slashed.c_str(), st), 0);
  EXPECT_EQ(mode_type(st), 0x4000u);
  int32_t dirfd = open_path(dir, o_rdonly | o_directory);
  // Cleared before each call, so a record left by the previous one cannot satisfy the check.
  memset(st, 0, sizeof st);
  ASSERT_EQ(port_host_fstat(dirfd, st), 0);
  EXPECT_EQ(mode_type(st), 0x4000u);
  memset(st, 0, sizeof st);
  ASSERT_EQ(port_host_fstatat(dirfd, "", st, 0x1000), 0);
  EXPECT_EQ(mode_type(st), 0x4000u);
  EXPECT_EQ(port_host_fstatat(dirfd, "f", st, 0), -8);
  // Without the 0x1000 flag an empty path counts as a relative one and fails like "f" above. An
  // absolute path works, since the descriptor then plays no part.
  EXPECT_EQ(port_host_fstatat(dirfd, "", st, 0), -8);
  EXPECT_EQ(port_host_fstatat(dirfd, file.c_str(), st, 0x100), 0);
  EXPECT_EQ(get64(st, 24), 1000u);
  EXPECT_EQ(port_host_fstatat(at_cwd, file.c_str(), st, 0), 0);
  // An empty path with -100 is a stat of that empty path.
  EXPECT_EQ(port_host_fstatat(at_cwd, "", st, 0x1000), -44);
  port_host_fd_close(dirfd);
  EXPECT_EQ(port_host_fstat(dirfd, st), -8);
  EXPECT_EQ(port_host_stat((dir / "missing").c_str(), st), -44);
  // A file used as a folder in the path gives -54, not the -44 of a missing name.
  EXPECT_EQ(port_host_stat((file / "below").c_str(), st), -54);

  port_host_unlinkat(at_cwd, file.c_str(), 0);
  port_host_rmdir(dir.c_str());
}

TEST(imports_files, make_remove_and_rename) {
  path dir = make_temp_folder();
  path sub = dir / "sub";
  path a = dir / "a", b = dir / "b";
  EXPECT_EQ(port_host_mkdirat(at_cwd, sub.c_str(), 0), 0);
  EXPECT_EQ(port_host_mkdirat(at_cwd, sub.c_str(), 0), -20);
  EXPECT_EQ(port_host_mkdirat(5, "rel", 0), -8);
  ASSERT_TRUE(write_file(a, "new"));
  ASSERT_TRUE(write_file(b, "old"));
  path inner = sub / "x";
  // This entry makes "sub" non-empty, which the two -55 results below depend on.
  ASSERT_TRUE(write_file(inner, "1"));

  EXPECT_EQ(port_host_unlinkat(at_cwd, a.c_str(), 1), -28);
  // 0x200 alone asks for a folder to be removed, but together with another bit the call is
  // refused. Both refused calls must leave "a" in place, because the rename needs it.
  EXPECT_EQ(port_host_unlinkat(at_cwd, a.c_str(), 0x300), -28);
  EXPECT_EQ(port_host_rmdir(sub.c_str()), -55);
  EXPECT_EQ(port_host_unlinkat(at_cwd, sub.c_str(), 0x200), -55);
  EXPECT_EQ(port_host_rmdir((dir / "none").c_str()), -44);
  EXPECT_EQ(port_host_unlinkat(7, "x", 0), -8);

  // Rename replaces the existing target.
  EXPECT_EQ(port_host_renameat(at_cwd, a.c_str(), at_cwd, b.c_str()), 0);
  char text[8];
  EXPECT_EQ(read_file(b, text, sizeof text), 3);
  EXPECT_STREQ(text, "new");
  uint8_t st[96];
  EXPECT_EQ(port_host_stat(a.c_str(), st), -44);
  EXPECT_EQ(port_host_renameat(at_cwd, a.c_str(), at_cwd, b.c_str()), -44);
  // A relative name under a real descriptor is refused on either side of the rename. With absolute
  // paths, as in the call with 9, the descriptors are ignored.
  EXPECT_EQ(port_host_renameat(3, "b", at_cwd, a.c_str()), -8);
  EXPECT_EQ(port_host_renameat(at_cwd, b.c_str(), 3, "a"), -8);
  EXPECT_EQ(port_host_renameat(9, b.c_str(), 9, a.c_str()), 0);
  EXPECT_EQ(read_file(a, text, sizeof text), 3);

  // "sub" can go only once its file is gone; the same call failed with -55 before.
  EXPECT_EQ(port_host_unlinkat(at_cwd, inner.c_str(), 0), 0);
  EXPECT_EQ(port_host_unlinkat(at_cwd, sub.c_str(), 0x200), 0);
  EXPECT_EQ(port_host_stat(sub.c_str(), st), -44);
  EXPECT_EQ(port_host_unlinkat(at_cwd, a.c_str(), 0), 0);
  // Checked, unlike the clean-up of most tests here: success proves that the renames and failed
  // calls left nothing behind.
  EXPECT_EQ(port_host_rmdir(dir.c_str()), 0);
}
