// File streams, descriptors and directory listings against the real host file system, in a
// folder of their own under /tmp.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "tests/module/framework/module_test.h"

// Runs streams, raw descriptors and directory listings on real files, and checks results both
// through the stream and from outside through file sizes. Each test first builds a scratch,
// asserts that its folder was made, and takes file names from path(); the folder is cleared when
// the scratch goes out of scope. file_size sees only bytes the host already has, so comparing it
// with what was written shows how much a stream still holds back.
extern "C" int32_t guest_fflush(uint32_t stream);

namespace {

// A fresh folder per run, named from the clock.
struct scratch {
  char dir[96];
  char path_buf[4][160];  // a few at once, for calls taking two paths
  int next_buf = 0;
  scratch() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    timespec mono;
    clock_gettime(CLOCK_MONOTONIC, &mono);
    // mkdir fails on a name that already exists, so a clash of clock values leaves made false
    // instead of letting two runs share a folder.
    snprintf(dir, sizeof dir, "/tmp/vexa-libc-%lld-%ld-%ld", ts.tv_sec, ts.tv_nsec, mono.tv_nsec);
    made = mkdir(dir, 0755) == 0;
  }
  // Results rotate through four buffers: a returned pointer holds its text through the next three
  // calls and the fourth overwrites it. Use it at once, as the tests do, and don't keep it in a
  // variable across further calls.
  const char* path(const char* name) {
    char* b = path_buf[next_buf++ % 4];
    snprintf(b, sizeof path_buf[0], "%s/%s", dir, name);
    return b;
  }
  // Clears one level only: remove takes files and empty folders, and rmdir needs the folder empty.
  // A test that puts files into a subfolder would therefore leave the scratch folder behind.
  ~scratch() {
    DIR* d = opendir(dir);
    if (d) {
      char p[200];
      for (dirent* e; (e = readdir(d));) {
        // The listing includes the folder itself and its parent, which must not be handed to
        // remove.
        if (!strcmp(e->d_name, ".") || !strcmp(e->d_name, "..")) continue;
        snprintf(p, sizeof p, "%s/%s", dir, e->d_name);
        remove(p);
      }
      closedir(d);
    }
    rmdir(dir);
  }
  bool made;
};

// Gives -1 when stat fails, which the rename test uses to see that the old name is gone.
long file_size(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

}  // namespace

TEST(file, fprintf_then_fgets_reads_the_same_lines) {
  scratch s;
  ASSERT_TRUE(s.made);
  FILE* f = fopen(s.path("text.txt"), "w");
  ASSERT_TRUE(f != nullptr);
  EXPECT_EQ(fprintf(f, "%5.2f|%-4d|%s\n", 3.14159, 42, "ok"), 14);
  EXPECT_EQ(fputs("second line\nno newline", f), 0);
  EXPECT_EQ(fclose(f), 0);
  // 14 bytes from fprintf, 12 for "second line" with its newline and 10 for "no newline" make 36.
  EXPECT_EQ(file_size(s.path("text.txt")), 36);

  f = fopen(s.path("text.txt"), "rb");
  ASSERT_TRUE(f != nullptr);
  char line[64];
  EXPECT_STREQ(fgets(line, sizeof line, f), " 3.14|42  |ok\n");
  // A size of 7 leaves room for six characters and the terminator, so the line is split and the
  // next call must carry on at the space.
  EXPECT_STREQ(fgets(line, 7, f), "second");
  EXPECT_STREQ(fgets(line, sizeof line, f), " line\n");
  EXPECT_STREQ(fgets(line, sizeof line, f), "no newline");
  // The last line has no newline, so fgets ran into the end while reading it: the end mark is set
  // although text came back. Only the next call returns null.
  EXPECT_FALSE(feof(f) == 0);
  EXPECT_TRUE(fgets(line, sizeof line, f) == nullptr);
  EXPECT_EQ(fgetc(f), EOF);
  EXPECT_FALSE(ferror(f));
  clearerr(f);
  EXPECT_FALSE(feof(f));
  EXPECT_EQ(fclose(f), 0);
}

TEST(file, open_failures_set_errno) {
  scratch s;
  ASSERT_TRUE(s.made);
  errno = 0;
  EXPECT_TRUE(fopen(s.path("missing"), "r") == nullptr);
  EXPECT_EQ(errno, ENOENT);
  errno = 0;
  EXPECT_TRUE(fopen(s.path("x"), "q") == nullptr);
  EXPECT_EQ(errno, EINVAL);
  FILE* f = fopen(s.path("once"), "wx");
  ASSERT_TRUE(f != nullptr);
  fclose(f);
  errno = 0;
  EXPECT_TRUE(fopen(s.path("once"), "wx") == nullptr);
  EXPECT_EQ(errno, EEXIST);
  errno = 0;
  EXPECT_EQ(open(s.path("missing"), O_RDONLY), -1);
  EXPECT_EQ(errno, ENOENT);
  struct stat st;
  EXPECT_EQ(stat(s.path("missing"), &st), -1);
  EXPECT_EQ(access(s.path("missing"), F_OK), -1);
  EXPECT_EQ(access(s.path("once"), F_OK), 0);
}

TEST(file, binary_reads_seeks_and_tells) {
  scratch s;
  ASSERT_TRUE(s.made);
  // Larger than one buffer, so reads cross refills and go around the buffer.
  static unsigned char data[10000], back[10000];
  // i * 7 alone repeats every 256 bytes; adding i / 256 shifts each block by one, so data read
  // from the wrong block does not compare equal.
  for (int i = 0; i < 10000; i++) data[i] = static_cast<unsigned char>(i * 7 + i / 256);
  FILE* f = fopen(s.path("bin"), "wb");
  ASSERT_TRUE(f != nullptr);
  EXPECT_EQ(fwrite(data, 1, 3, f), 3u);
  EXPECT_EQ(ftell(f), 3L);
  // One element of 9997 bytes, so success is 1 and not the byte count.
  EXPECT_EQ(fwrite(data + 3, 9997, 1, f), 1u);
  EXPECT_EQ(fclose(f), 0);

  f = fopen(s.path("bin"), "rb");
  ASSERT_TRUE(f != nullptr);
  EXPECT_EQ(fseek(f, 0, SEEK_END), 0);
  EXPECT_EQ(ftell(f), 10000L);
  rewind(f);
  EXPECT_EQ(fread(back, 1, 10, f), 10u);
  EXPECT_EQ(ftell(f), 10L);
  EXPECT_EQ(fread(back + 10, 1, 9990, f), 9990u);
  EXPECT_EQ(memcmp(back, data, 10000), 0);
  EXPECT_EQ(fread(back, 1, 1, f), 0u);
  EXPECT_TRUE(feof(f));
  // A successful seek must also clear the end mark that the read before it set.
  EXPECT_EQ(fseek(f, 4097, SEEK_SET), 0);
  EXPECT_FALSE(feof(f));
  EXPECT_EQ(fgetc(f), data[4097]);
  // The read at 4097 left the position at 4098, so two back is 4096.
  EXPECT_EQ(fseek(f, -2, SEEK_CUR), 0);
  EXPECT_EQ(ftell(f), 4096L);
  EXPECT_EQ(fgetc(f), data[4096]);
  // Records: whole elements only.
  EXPECT_EQ(fseek(f, -5, SEEK_END), 0);
  // Five bytes are left and elements are two bytes: two whole ones count and the odd byte does
  // not.
  EXPECT_EQ(fread(back, 2, 4, f), 2u);
  EXPECT_EQ(fseek(f, 0, 7), -1);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(fclose(f), 0);
}

TEST(file, ungetc_gives_back_characters) {
  scratch s;
  ASSERT_TRUE(s.made);
  FILE* f = fopen(s.path("u"), "w+");
  ASSERT_TRUE(f != nullptr);
  fputs("abc", f);
  rewind(f);
  EXPECT_EQ(fgetc(f), 'a');
  EXPECT_EQ(fgetc(f), 'b');
  // Capitals are pushed back where the file has small letters, so "ABc" below proves that the
  // pushed characters are returned and not the file's. The last one pushed comes out first, and
  // two pushes take the position from 2 to 0. Standard C promises only one character of pushback.
  EXPECT_EQ(ungetc('B', f), 'B');
  EXPECT_EQ(ungetc('A', f), 'A');
  EXPECT_EQ(ftell(f), 0L);
  char buf[8] = {};
  EXPECT_EQ(fread(buf, 1, 7, f), 3u);
  EXPECT_STREQ(buf, "ABc");
  EXPECT_EQ(ungetc(EOF, f), EOF);
  EXPECT_EQ(fclose(f), 0);
}

TEST(file, append_and_update_modes) {
  scratch s;
  ASSERT_TRUE(s.made);
  FILE* f = fopen(s.path("log"), "a");
  ASSERT_TRUE(f != nullptr);
  fputs("one\n", f);
  fclose(f);
  f = fopen(s.path("log"), "a+");
  ASSERT_TRUE(f != nullptr);
  fputs("two\n", f);
  // Pending appended output counts from the end of the file.
  EXPECT_EQ(ftell(f), 8);
  EXPECT_EQ(fseek(f, 0, SEEK_SET), 0);
  char line[16];
  EXPECT_STREQ(fgets(line, sizeof line, f), "one\n");
  // Writing after reading: appended at the end whatever the read position.
  fputs("three\n", f);
  fclose(f);
  EXPECT_EQ(file_size(s.path("log")), 14);

  f = fopen(s.path("log"), "r+");
  ASSERT_TRUE(f != nullptr);
  EXPECT_STREQ(fgets(line, sizeof line, f), "one\n");
  // The write must land at offset 4, where the reader stands, not where reading ahead left the
  // descriptor. It replaces "two" in place, so the length stays 14.
  EXPECT_EQ(fputs("TWO", f), 0);
  EXPECT_EQ(fseek(f, 0, SEEK_SET), 0);
  static char all[32];
  EXPECT_EQ(fread(all, 1, sizeof all, f), 14u);
  EXPECT_STREQ(all, "one\nTWO\nthree\n");
  fclose(f);

  // Writing to a stream opened for reading fails and marks the stream.
  f = fopen(s.path("log"), "r");
  ASSERT_TRUE(f != nullptr);
  EXPECT_EQ(fputc('x', f), EOF);
  EXPECT_TRUE(ferror(f));
  EXPECT_EQ(errno, EBADF);
  fclose(f);
  f = fopen(s.path("log"), "w");
  ASSERT_TRUE(f != nullptr);
  EXPECT_EQ(fgetc(f), EOF);
  EXPECT_TRUE(ferror(f));
  fclose(f);
  EXPECT_EQ(file_size(s.path("log")), 0);
}

TEST(file, guest_fflush_writes_out_and_gives_back_input) {
  scratch s;
  ASSERT_TRUE(s.made);
  FILE* a = fopen(s.path("a"), "w");
  FILE* b = fopen(s.path("b"), "w");
  ASSERT_TRUE(a && b);
  fputs("pending", a);
  fputs("more", b);
  // The seven characters are still in the stream's buffer, so the host file is empty until the
  // flush.
  EXPECT_EQ(file_size(s.path("a")), 0);
  EXPECT_EQ(guest_fflush(0), 0);
  EXPECT_EQ(file_size(s.path("a")), 7);
  EXPECT_EQ(file_size(s.path("b")), 4);
  fputs("!", a);
  EXPECT_EQ(guest_fflush(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(a))), 0);
  EXPECT_EQ(file_size(s.path("a")), 8);
  fclose(a);
  fclose(b);

  // A reader holding buffered input is put back where it stands.
  FILE* r = fopen(s.path("a"), "r");
  ASSERT_TRUE(r != nullptr);
  EXPECT_EQ(fgetc(r), 'p');
  // One fgetc pulled the whole 8-byte file into the buffer, so the descriptor is at 8 while the
  // reader is at 1. fflush must move the descriptor back to 1, and the next fgetc must still give
  // the second character.
  EXPECT_EQ(lseek(fileno(r), 0, SEEK_CUR), 8);
  EXPECT_EQ(fflush(r), 0);
  EXPECT_EQ(lseek(fileno(r), 0, SEEK_CUR), 1);
  EXPECT_EQ(fgetc(r), 'e');
  fclose(r);
}

TEST(file, descriptors_rename_and_remove) {
  scratch s;
  ASSERT_TRUE(s.made);
  int fd = open(s.path("raw"), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_TRUE(fd >= 0);
  EXPECT_EQ(write(fd, "hello", 5), 5);
  EXPECT_EQ(lseek(fd, 1, SEEK_SET), 1);
  // Overwrites the byte at offset 1, so the size checked below stays 5.
  EXPECT_EQ(write(fd, "E", 1), 1);
  struct stat st;
  EXPECT_EQ(fstat(fd, &st), 0);
  EXPECT_EQ(st.st_size, 5);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(close(fd), 0);
  EXPECT_EQ(close(fd), -1);
  EXPECT_EQ(errno, EBADF);
  fd = open(s.path("raw"), O_RDONLY);
  char buf[8] = {};
  EXPECT_EQ(read(fd, buf, 8), 5);
  EXPECT_STREQ(buf, "hEllo");
  close(fd);

  EXPECT_EQ(rename(s.path("raw"), s.path("renamed")), 0);
  EXPECT_EQ(file_size(s.path("raw")), -1);
  EXPECT_EQ(file_size(s.path("renamed")), 5);
  EXPECT_EQ(mkdir(s.path("sub"), 0755), 0);
  EXPECT_EQ(mkdir(s.path("sub"), 0755), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(stat(s.path("sub"), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(remove(s.path("sub")), 0);
  EXPECT_EQ(remove(s.path("renamed")), 0);
  EXPECT_EQ(remove(s.path("renamed")), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(unlink(s.path("renamed")), -1);
}

TEST(dirent, lists_dot_entries_then_sorted_names) {
  scratch s;
  ASSERT_TRUE(s.made);
  // More names than one listing call returns, in an order the listing must not keep.
  static const char* const names[] = {"zeta", "Alpha", "beta", "b", "a10", "a9", "_x", "~", "m", "n",
                                      "o", "p", "q", "r", "s", "t", "u", "v", "w", "x"};
  for (const char* n : names) {
    FILE* f = fopen(s.path(n), "w");
    ASSERT_TRUE(f != nullptr);
    fclose(f);
  }
  ASSERT_EQ(mkdir(s.path("dir"), 0755), 0);
  // Names sort by byte value: capitals, then the underscore, then small letters, with the tilde
  // last. "a10" comes before "a9" because '1' is less than '9'.
  static const char* const expected[] = {".", "..", "Alpha", "_x", "a10", "a9", "b", "beta", "dir", "m", "n",
                                         "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "zeta", "~"};
  constexpr int count = sizeof expected / sizeof expected[0];
  DIR* d = opendir(s.dir);
  ASSERT_TRUE(d != nullptr);
  // The second pass checks that rewinddir brings back the full listing from its first entry.
  for (int pass = 0; pass < 2; pass++) {
    int i = 0;
    for (dirent* e; (e = readdir(d)); i++) {
      CASE(e->d_name, i);
      // Extra entries must not index past the expected names; the count check after the loop
      // reports them.
      if (i < count) EXPECT_STREQ(e->d_name, expected[i]);
      bool is_dir = i < 2 || !strcmp(e->d_name, "dir");
      EXPECT_EQ(e->d_type, is_dir ? DT_DIR : DT_REG);
    }
    EXPECT_EQ(i, count);
    rewinddir(d);
  }
  EXPECT_EQ(closedir(d), 0);
  errno = 0;
  EXPECT_TRUE(opendir(s.path("missing")) == nullptr);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_TRUE(opendir(s.path("zeta")) == nullptr);
  EXPECT_EQ(errno, ENOTDIR);
}

TEST(file, buffering_modes_and_fdopen) {
  scratch s;
  ASSERT_TRUE(s.made);
  FILE* f = fopen(s.path("modes"), "w");
  ASSERT_TRUE(f != nullptr);
  EXPECT_EQ(setvbuf(f, nullptr, _IONBF, 0), 0);
  fputs("ab", f);
  EXPECT_EQ(file_size(s.path("modes")), 2);
  EXPECT_EQ(setvbuf(f, nullptr, _IOLBF, 0), 0);
  fputs("cd", f);
  // Line buffered now: "cd" has no newline and is held. The "e\nf" that follows sends everything
  // up to the newline, making 6 bytes, and keeps the "f".
  EXPECT_EQ(file_size(s.path("modes")), 2);
  fputs("e\nf", f);
  EXPECT_EQ(file_size(s.path("modes")), 6);
  static char small[8];
  EXPECT_EQ(setvbuf(f, small, _IOFBF, sizeof small), 0);
  // Changing the buffer writes out the held "f" first, otherwise it would be lost with the old
  // buffer.
  EXPECT_EQ(file_size(s.path("modes")), 7);
  fputs("1234567", f);
  EXPECT_EQ(file_size(s.path("modes")), 7);
  fputs("89", f);  // no room: the held bytes go first
  // Seven held bytes and two more do not fit in eight, so the seven go out, 7 + 7 = 14, and "89"
  // waits in the buffer.
  EXPECT_EQ(file_size(s.path("modes")), 14);
  // Unbuffered once more while the stream holds a buffer: writes go straight through.
  EXPECT_EQ(setvbuf(f, nullptr, _IONBF, 0), 0);
  EXPECT_EQ(file_size(s.path("modes")), 16);
  fputs("x", f);
  EXPECT_EQ(file_size(s.path("modes")), 17);
  EXPECT_EQ(setvbuf(f, nullptr, 7, 0), -1);
  EXPECT_EQ(fclose(f), 0);
  EXPECT_EQ(file_size(s.path("modes")), 17);

  int fd = open(s.path("modes"), O_RDONLY);
  ASSERT_TRUE(fd >= 0);
  f = fdopen(fd, "r");
  ASSERT_TRUE(f != nullptr);
  EXPECT_EQ(fileno(f), fd);
  char line[32];
  EXPECT_STREQ(fgets(line, sizeof line, f), "abcde\n");
  EXPECT_STREQ(fgets(line, sizeof line, f), "f123456789x");
  // freopen closes the old stream even when the new file cannot be opened, so f is null afterwards
  // and must not be closed again.
  f = freopen(s.path("missing"), "r", f);
  EXPECT_TRUE(f == nullptr);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(close(fd), -1);  // freopen closed it
}
