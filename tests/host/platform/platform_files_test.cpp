// The system layer's files, directory descriptors and listings, in a folder made per test.
#include <errno.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/platform/platform.h"

namespace {

// Exercises the host file calls on real files in a new folder under /tmp and checks both their
// results and the errno they leave. SetUp makes the folder, at() turns a name into a path inside
// it, write_file and plant_pipes fill it, and TearDown closes the raw descriptors and deletes it.
// The table of directory descriptors is shared by the whole process, so TearDown also requires
// that a test closed each folder it opened. Tables of opens that might wait or be refused run
// through open_outcome, which makes each open in a forked child and reports its result as a word.
class PlatformFiles : public ::testing::Test {
 protected:
  std::string root;
  // -1 means not opened: plant_pipes fills both, and TearDown closes just those that are 0 or
  // more, so a test without pipes needs no cleanup of its own.
  int reader = -1, listener = -1;

  void SetUp() override {
    // mkdtemp writes the chosen name over the six X characters, so this must be a writable array
    // and root can be taken from it only after the call succeeded.
    char pattern[] = "/tmp/vexa-platform-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
  }
  void TearDown() override {
    if (reader >= 0) close(reader);
    if (listener >= 0) close(listener);
    // An entry left in use would stay taken for later tests in the same process, and the test that
    // fills the table would then run out early. EXPECT rather than ASSERT lets the folder still be
    // removed.
    for (host_dir_fd& e : host_dir_fds) EXPECT_FALSE(e.in_use) << "a test left " << e.path << " open";
    std::filesystem::remove_all(root);
  }
  std::string at(const std::string& name) const { return root + "/" + name; }
  void write_file(const std::string& name, const std::string& text) const {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // next call sees the full contents. The parent folder has to exist already.
    std::ofstream(at(name), std::ios::binary) << text;
  }
  std::string read_file(const std::string& name) const {
    std::ifstream f(at(name), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // Two FIFOs, "fifo" and "fifo-read" (with a reader held open on it, so that a write open of it
  // does not fail for want of one), and a bound socket, "socket".
  void plant_pipes() {
    // A failed ASSERT returns from this helper alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_EQ(mkfifo(at("fifo").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo(at("fifo-read").c_str(), 0644), 0);
    listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::string socket_path = at("socket");
    // Strictly less, because the copy below takes size() + 1 bytes to include the terminating
    // zero.
    ASSERT_LT(socket_path.size(), sizeof address.sun_path);
    memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // A blocking read open of a FIFO waits for a writer, which here would hang the test; with
    // O_NONBLOCK it returns at once. Reads from it later do not wait either.
    reader = open(at("fifo-read").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
  }
  // What host_open(path, flags) gives, made in a child: "opened", "ENXIO", "EISDIR" or "another
  // error". A child whose open waits goes with the test when its time limit ends it.
  static std::string open_outcome(const std::string& path, int flags) {
    // The child works on its own copy of the directory descriptor table, so whatever it opens
    // vanishes with it and the parent has nothing to close.
    pid_t child = fork();
    if (child == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      errno = 0;
      int fd = host_open(host_at_cwd, path.c_str(), flags);
      // The exit code is the index into said[] below: a refusal with ENXIO exits with 1 and comes
      // back as "ENXIO". _exit skips the exit handlers and stream flushing that the child
      // inherited from the test program.
      _exit(fd >= 0 ? 0 : errno == ENXIO ? 1 : errno == EISDIR ? 2 : 3);
    }
    int status = 0;
    // A child ended by a signal also gives "no child", which matches no row's expected outcome.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return "no child";
    const char* said[] = {"opened", "ENXIO", "EISDIR", "another error"};
    // The mask keeps the index within the four words whatever the exit code is.
    return said[WEXITSTATUS(status) & 3];
  }
};

TEST_F(PlatformFiles, DirectoryDescriptorTableHoldsSixteenThenEmfile) {
  std::vector<int> fds;
  // Counting up to host_dir_fd_count works only if the table is empty at the start, which TearDown
  // checks after each test.
  for (int i = 0; i < host_dir_fd_count; i++) {
    int fd = host_open(host_at_cwd, root.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0) << "open " << i;
    for (int other : fds) EXPECT_NE(fd, other);
    fds.push_back(fd);
  }
  // errno is cleared before a call that should fail, so that a value left by an earlier call
  // cannot satisfy the check.
  errno = 0;
  EXPECT_EQ(host_open(host_at_cwd, root.c_str(), O_RDONLY), -1);
  EXPECT_EQ(errno, EMFILE);
  // Closing one frees its entry; the others still describe the folder.
  ASSERT_EQ(host_close(fds[3]), 0);
  host_stat_record st;
  ASSERT_EQ(host_fstat(fds[4], &st), 0);
  EXPECT_TRUE(S_ISDIR(st.mode));
  int again = host_open(host_at_cwd, root.c_str(), O_RDONLY);
  EXPECT_GE(again, 0);
  // The new descriptor may or may not have the closed one's number, so it takes that slot in the
  // list and the last loop closes each descriptor once.
  fds[3] = again;
  for (int fd : fds) EXPECT_EQ(host_close(fd), 0);
}

TEST_F(PlatformFiles, OpenRules) {
  write_file("file", "x");
  std::string missing = at("missing");
  std::string file = at("file");
  struct row { const char* label; int dirfd; std::string path; int flags; int error; };
  // A relative or empty path is accepted only with host_at_cwd; with any other number the expected
  // answer is EBADF. The missing path asked for as a directory shows that ENOENT comes before
  // ENOTDIR.
  const row rows[] = {
      {"directory for writing", host_at_cwd, root, O_WRONLY, EISDIR},
      {"directory for reading and writing", host_at_cwd, root, O_RDWR, EISDIR},
      {"file as a directory", host_at_cwd, file, O_RDONLY | host_open_must_be_directory, ENOTDIR},
      {"missing path as a directory", host_at_cwd, missing, O_RDONLY | host_open_must_be_directory, ENOENT},
      {"missing file", host_at_cwd, missing, O_RDONLY, ENOENT},
      {"relative path under a descriptor", 3, "file", O_RDONLY, EBADF},
      {"empty path under a descriptor", 3, "", O_RDONLY, EBADF},
      {"exclusive create of an existing file", host_at_cwd, file, O_WRONLY | O_CREAT | O_EXCL, EEXIST},
  };
  for (const row& r : rows) {
    errno = 0;
    EXPECT_EQ(host_open(r.dirfd, r.path.c_str(), r.flags), -1) << r.label;
    EXPECT_EQ(errno, r.error) << r.label;
  }
  // An absolute path under any descriptor ignores the descriptor, even one that is not open.
  int fd = host_open(987, file.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  char c = 0;
  EXPECT_EQ(read(fd, &c, 1), 1);
  EXPECT_EQ(c, 'x');
  EXPECT_EQ(host_close(fd), 0);
  // A directory through must-be-a-directory is a directory descriptor.
  fd = host_open(host_at_cwd, root.c_str(), O_RDONLY | host_open_must_be_directory);
  ASSERT_GE(fd, 0);
  // The lookup finds the descriptor while it is open and gives null after host_close, so closing
  // must release the table entry too.
  EXPECT_NE(host_dir_fd_find(fd), nullptr);
  EXPECT_EQ(host_close(fd), 0);
  EXPECT_EQ(host_dir_fd_find(fd), nullptr);
}

TEST_F(PlatformFiles, CreatedFileIsWritableAndTruncates) {
  int fd = host_open(host_at_cwd, at("new").c_str(), O_WRONLY | O_CREAT | O_TRUNC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(write(fd, "hello", 5), 5);
  EXPECT_EQ(host_fsync(fd), 0);
  EXPECT_EQ(host_close(fd), 0);
  EXPECT_EQ(read_file("new"), "hello");
  // Opening with O_TRUNC and closing without a write is enough to empty the five bytes written
  // above.
  fd = host_open(host_at_cwd, at("new").c_str(), O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(host_close(fd), 0);
  EXPECT_EQ(read_file("new"), "");
}

TEST_F(PlatformFiles, StatTrimsTrailingSeparatorsAndFillsTheRecord) {
  ASSERT_EQ(mkdir(at("D").c_str(), 0777), 0);
  // A colon is an ordinary character in a Linux file name, so this is a real folder that the
  // drive-letter check below can tell from "C:\".
  ASSERT_EQ(mkdir(at("C:").c_str(), 0777), 0);
  write_file("f", std::string(1000, 'a'));
  host_stat_record st;
  // A backslash is an ordinary name character to Linux, so "D\" would be a missing file if
  // host_stat did not trim it as a separator. The last form mixes both kinds.
  for (const char* tail : {"D", "D/", "D//", "D\\", "D/\\/"}) {
    // The record starts as 0xAA bytes, so a field that the call leaves unwritten does not look
    // like a plausible value.
    memset(&st, 0xAA, sizeof st);
    ASSERT_EQ(host_stat(at(tail).c_str(), &st), 0) << tail;
    EXPECT_TRUE(S_ISDIR(st.mode)) << tail;
  }
  // The separator after a drive-letter colon is kept, so "C:\" is not the folder "C:".
  errno = 0;
  EXPECT_EQ(host_stat(at("C:\\").c_str(), &st), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(host_stat(at("C:").c_str(), &st), 0);
  // Trimming has to stop before the root's only separator, or the path would become empty.
  EXPECT_EQ(host_stat("/", &st), 0);
  EXPECT_TRUE(S_ISDIR(st.mode));

  memset(&st, 0xAA, sizeof st);
  ASSERT_EQ(host_stat(at("f").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.mode));
  EXPECT_EQ(st.size, 1000);
  // Blocks count 512 bytes each and round up: 1000 bytes need 2 blocks, which hold 1024.
  EXPECT_EQ(st.blocks, 2);
  // Owner, group, inode and the nanosecond parts are expected as zero rather than the file's own
  // values. Code that reads this record therefore cannot tell two files apart by inode.
  EXPECT_EQ(st.user, 0u);
  EXPECT_EQ(st.group, 0u);
  EXPECT_EQ(st.inode, 0u);
  EXPECT_EQ(st.modify_nanoseconds, 0);
  EXPECT_EQ(st.access_nanoseconds, 0);
  EXPECT_EQ(st.change_nanoseconds, 0);
  EXPECT_GE(st.links, 1u);
  EXPECT_GT(st.modify_seconds, 1600000000);

  // Components stay short: only the whole length is at stake.
  std::string longest = root;
  while (longest.size() < static_cast<size_t>(host_path_max - 2)) longest += "/x";
  // The loop adds two characters at a time and ends at host_path_max - 2 or host_path_max - 1, so
  // this adds at most one "y". longest then has host_path_max - 1 characters, which leaves room
  // for the terminating zero, and too_long has one more.
  longest.resize(host_path_max - 1, 'y');
  std::string too_long = longest + "z";
  errno = 0;
  EXPECT_EQ(host_stat(too_long.c_str(), &st), -1);
  EXPECT_EQ(errno, ENAMETOOLONG);
  errno = 0;
  // At the longest accepted length the path gets past the length check and fails only because
  // nothing exists there.
  EXPECT_EQ(host_stat(longest.c_str(), &st), -1);
  EXPECT_EQ(errno, ENOENT);
  errno = 0;
  // The rule of host_open holds for stat too: a relative path with a descriptor gives EBADF, while
  // an absolute path ignores the number.
  EXPECT_EQ(host_fstatat(5, "f", &st), -1);
  EXPECT_EQ(errno, EBADF);
  EXPECT_EQ(host_fstatat(5, at("f").c_str(), &st), 0);
}

TEST_F(PlatformFiles, DescriptorQueriesAndPaths) {
  write_file("f", "x");
  int file = host_open(host_at_cwd, at("f").c_str(), O_RDWR);
  int dir = host_open(host_at_cwd, root.c_str(), O_RDONLY);
  ASSERT_GE(file, 0);
  ASSERT_GE(dir, 0);
  // Query 3 gives 2 for the file opened O_RDWR and 0 for the folder opened O_RDONLY. Query 0 gives
  // a second descriptor for the same file, with its own close.
  EXPECT_EQ(host_fd_query(file, 3), 2);
  EXPECT_EQ(host_fd_query(dir, 3), 0);
  EXPECT_EQ(host_fd_query(file, 1), 0);
  int dup = host_fd_query(file, 0);
  ASSERT_GE(dup, 0);
  EXPECT_NE(dup, file);
  host_stat_record st;
  ASSERT_EQ(host_fstat(dup, &st), 0);
  EXPECT_EQ(st.size, 1);
  EXPECT_EQ(host_close(dup), 0);
  EXPECT_EQ(host_fsync(dir), 0);

  char path[4096];
  ASSERT_EQ(host_fd_path(dir, path, sizeof path), 0);
  // The folder is compared with the path it was opened by, the file with its canonical path; a
  // symbolic link on the way to the folder would make these differ.
  EXPECT_EQ(std::string(path), root);
  ASSERT_EQ(host_fd_path(file, path, sizeof path), 0);
  EXPECT_EQ(std::filesystem::path(path), std::filesystem::canonical(at("f")));
  errno = 0;
  // Four bytes cannot hold the path, and that failure is reported as EBADF too, not as an error of
  // its own.
  EXPECT_EQ(host_fd_path(file, path, 4), -1);
  EXPECT_EQ(errno, EBADF);

  EXPECT_EQ(host_close(file), 0);
  EXPECT_EQ(host_close(dir), 0);
  errno = 0;
  EXPECT_EQ(host_fd_query(file, 3), -1);
  EXPECT_EQ(errno, EBADF);
}

TEST_F(PlatformFiles, RenameReplacesAnExistingTarget) {
  write_file("old", "previous");
  write_file("new", "replacement");
  ASSERT_EQ(host_rename_replace(at("new").c_str(), at("old").c_str()), 0);
  EXPECT_EQ(read_file("old"), "replacement");
  EXPECT_FALSE(std::filesystem::exists(at("new")));

  write_file("a", "A");
  // Both paths are absolute, so the numbers 7 and 8 play no part.
  ASSERT_EQ(host_renameat(7, at("a").c_str(), 8, at("b").c_str()), 0);
  EXPECT_EQ(read_file("b"), "A");

  // A named pipe moves without waiting for a writer.
  ASSERT_EQ(mkfifo(at("pipe").c_str(), 0600), 0);
  ASSERT_EQ(host_rename_replace(at("pipe").c_str(), at("pipe2").c_str()), 0);
  EXPECT_TRUE(std::filesystem::is_fifo(at("pipe2")));

  ASSERT_EQ(mkdir(at("full").c_str(), 0777), 0);
  write_file("full/inside", "1");
  struct row { const char* label; int old_dirfd; std::string from; int new_dirfd; std::string to; int error; };
  const row rows[] = {
      {"missing source", host_at_cwd, at("nothing"), host_at_cwd, at("x"), ENOENT},
      {"missing target folder", host_at_cwd, at("b"), host_at_cwd, at("no/x"), ENOENT},
      {"file over a folder", host_at_cwd, at("b"), host_at_cwd, at("full"), EISDIR},
      {"relative source under a descriptor", 4, "b", host_at_cwd, at("x"), EBADF},
      {"relative target under a descriptor", host_at_cwd, at("b"), 4, "x", EBADF},
  };
  for (const row& r : rows) {
    errno = 0;
    EXPECT_EQ(host_renameat(r.old_dirfd, r.from.c_str(), r.new_dirfd, r.to.c_str()), -1) << r.label;
    EXPECT_EQ(errno, r.error) << r.label;
  }
  // "b" was the source in three of the refused renames and must still be there with its bytes.
  EXPECT_EQ(read_file("b"), "A");
}

TEST_F(PlatformFiles, MakeAndRemove) {
  // The absolute path makes descriptor 9 irrelevant; the relative "d2" below is refused because of
  // it.
  ASSERT_EQ(host_mkdirat(9, at("d").c_str(), 0), 0);
  EXPECT_TRUE(std::filesystem::is_directory(at("d")));
  errno = 0;
  EXPECT_EQ(host_mkdirat(9, "d2", 0), -1);
  EXPECT_EQ(errno, EBADF);
  errno = 0;
  EXPECT_EQ(host_mkdirat(host_at_cwd, at("d").c_str(), 0), -1);
  EXPECT_EQ(errno, EEXIST);
  write_file("f", "x");
  // The last argument says whether a folder is to be removed. A mismatch in either direction fails
  // and removes nothing, which the two matching calls after it confirm by succeeding.
  EXPECT_EQ(host_unlinkat(host_at_cwd, at("d").c_str(), false), -1);
  EXPECT_EQ(host_unlinkat(host_at_cwd, at("f").c_str(), true), -1);
  EXPECT_EQ(host_unlinkat(host_at_cwd, at("f").c_str(), false), 0);
  EXPECT_EQ(host_unlinkat(host_at_cwd, at("d").c_str(), true), 0);
  EXPECT_FALSE(std::filesystem::exists(at("d")));
  EXPECT_FALSE(std::filesystem::exists(at("f")));
}

// A nonzero result keeps the entry, as in scandir, so the two dot entries are dropped.
int skip_dots(const host_dir_entry* e) { return strcmp(e->name, ".") != 0 && strcmp(e->name, "..") != 0; }

TEST_F(PlatformFiles, ScandirFiltersAndSortsByteWise) {
  for (const char* name : {"b", "a", "C", "\xC3\xA9t\xC3\xA9", "_x"}) write_file(name, "");
  ASSERT_EQ(mkdir(at("dir").c_str(), 0777), 0);
  // The target is relative to the link's own folder. The entry is expected to be typed as a
  // directory, so the type follows the link.
  ASSERT_EQ(symlink("dir", at("link").c_str()), 0);
  host_dir_entry** list = nullptr;
  int n = host_scandir(root.c_str(), &list, skip_dots, host_dir_entry_compare);
  // Five files, one folder and one link.
  ASSERT_EQ(n, 7);
  std::vector<std::string> names;
  for (int i = 0; i < n; i++) {
    names.push_back(list[i]->name);
    EXPECT_EQ(list[i]->inode, 1u);
    bool directory = names.back() == "dir" || names.back() == "link";
    EXPECT_EQ(list[i]->type, directory ? host_dir_type_directory : host_dir_type_other) << names.back();
  }
  // The order is by unsigned byte: "C" is 0x43, "_" 0x5F, "a" 0x61, and the accented name starts
  // with 0xC3. Compared as signed characters, that last name would come first.
  EXPECT_EQ(names, (std::vector<std::string>{"C", "_x", "a", "b", "dir", "link", "\xC3\xA9t\xC3\xA9"}));
  // The caller owns the list and must free it with its count before the pointer is used for the
  // next scan.
  host_scandir_free(list, n);

  // Without a filter the dot entries come too.
  n = host_scandir(root.c_str(), &list, nullptr, host_dir_entry_compare);
  // The seven entries from before plus "." and "..", which sort first because "." is 0x2E.
  ASSERT_EQ(n, 9);
  EXPECT_STREQ(list[0]->name, ".");
  EXPECT_STREQ(list[1]->name, "..");
  EXPECT_EQ(list[0]->type, host_dir_type_directory);
  host_scandir_free(list, n);

  errno = 0;
  EXPECT_EQ(host_scandir(at("missing").c_str(), &list, nullptr, nullptr), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(host_dir_open(at("b").c_str()), nullptr);
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(PlatformFiles, DirReadVisitsEveryEntryOnce) {
  write_file("one", "");
  write_file("two", "");
  host_dir* dir = host_dir_open(root.c_str());
  ASSERT_NE(dir, nullptr);
  std::vector<std::string> names;
  while (const host_dir_entry* e = host_dir_read(dir)) names.push_back(e->name);
  // Reading again after the end gives null again, not the first entry.
  EXPECT_EQ(host_dir_read(dir), nullptr);
  host_dir_close(dir);
  // Directory order is up to the file system, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "one", "two"}));
}

// What the open of a plain place gives for each kind of thing at the path.
TEST_F(PlatformFiles, PlainOnlyOpensRefuseWhatIsNoPlainFileWithoutWaiting) {
  write_file("plain", "bytes");
  ASSERT_NO_FATAL_FAILURE(plant_pipes());
  const std::string socket_path = at("socket");
  struct row { const char* label; std::string path; int flags; const char* outcome; };
  // With host_open_plain_only even the FIFO that has a reader is refused, although a write open of
  // it would not wait. Folders still open for reading.
  const row rows[] = {
      {"a FIFO read", at("fifo"), O_RDONLY, "ENXIO"},
      {"a FIFO written with no reader", at("fifo"), O_WRONLY | O_CREAT | O_TRUNC, "ENXIO"},
      {"a FIFO written with a reader", at("fifo-read"), O_WRONLY, "ENXIO"},
      {"a socket read", socket_path, O_RDONLY, "ENXIO"},
      {"a socket written", socket_path, O_WRONLY | O_CREAT, "ENXIO"},
      {"a character device read", "/dev/null", O_RDONLY, "ENXIO"},
      {"a character device written", "/dev/null", O_WRONLY | O_TRUNC, "ENXIO"},
      {"a plain file read", at("plain"), O_RDONLY, "opened"},
      {"a plain file made", at("made"), O_WRONLY | O_CREAT | O_TRUNC, "opened"},
      {"a folder read", root, O_RDONLY, "opened"},
      {"a folder written", root, O_WRONLY, "EISDIR"},
  };
  for (const row& r : rows) EXPECT_EQ(open_outcome(r.path, r.flags | host_open_plain_only), r.outcome) << r.label;
  // The plain file's descriptor blocks as any other and reads the file; the folder's is a directory descriptor.
  int fd = host_open(host_at_cwd, at("plain").c_str(), O_RDONLY | host_open_plain_only);
  ASSERT_GE(fd, 0);
  // O_NONBLOCK must not remain on the descriptor handed back, or later reads and writes through it
  // could behave differently.
  EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  char bytes[8] = {};
  EXPECT_EQ(read(fd, bytes, sizeof bytes), 5);
  EXPECT_STREQ(bytes, "bytes");
  EXPECT_EQ(host_close(fd), 0);
  fd = host_open(host_at_cwd, root.c_str(), O_RDONLY | host_open_plain_only);
  ASSERT_GE(fd, 0);
  EXPECT_NE(host_dir_fd_find(fd), nullptr);
  EXPECT_EQ(host_close(fd), 0);
}

// Any other open waits on nothing either: a FIFO without its reader is refused, one with its
// reader, or read without its writer, opens; unless the open may wait, as the pad pipe's do.
TEST_F(PlatformFiles, OpensElsewhereNeverWaitOnAFifoUnlessTheyMay) {
  ASSERT_NO_FATAL_FAILURE(plant_pipes());
  const std::string socket_path = at("socket");
  struct row { const char* label; std::string path; int flags; const char* outcome; };
  // The flags here lack host_open_plain_only, so /dev/null and the FIFO with a reader now open; a
  // FIFO without a reader and the socket stay refused.
  const row rows[] = {
      {"a FIFO written with no reader", at("fifo"), O_WRONLY | O_CREAT | O_TRUNC, "ENXIO"},
      {"a FIFO read with no writer", at("fifo"), O_RDONLY, "opened"},
      {"a FIFO written with a reader", at("fifo-read"), O_WRONLY | O_TRUNC, "opened"},
      {"a socket written", socket_path, O_WRONLY | O_CREAT, "ENXIO"},
      {"a character device written", "/dev/null", O_WRONLY | O_TRUNC, "opened"},
      {"a plain file made", at("made"), O_WRONLY | O_CREAT | O_TRUNC, "opened"},
  };
  for (const row& r : rows) EXPECT_EQ(open_outcome(r.path, r.flags), r.outcome) << r.label;

  // The FIFO's descriptor blocks as any other, and what is written comes to the reader.
  int fd = host_open(host_at_cwd, at("fifo-read").c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  ASSERT_EQ(write(fd, "flip 1\n", 7), 7);
  // Eight zeroed bytes hold the seven that were written and leave a terminator for the string
  // comparison.
  char got[8] = {};
  EXPECT_EQ(read(reader, got, sizeof got), 7);
  EXPECT_STREQ(got, "flip 1\n");
  EXPECT_EQ(host_close(fd), 0);
  // Read without a writer, it reads as ended.
  fd = host_open(host_at_cwd, at("fifo").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // A FIFO with no writer and no data returns 0 from read, the same as the end of a file.
  EXPECT_EQ(read(fd, got, sizeof got), 0);
  EXPECT_EQ(host_close(fd), 0);

  // One that may wait waits in its open for the reader, and then opens.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    _exit(host_open(host_at_cwd, at("fifo").c_str(), O_WRONLY | host_open_may_wait) >= 0 ? 0 : 1);
  }
  // Until the kernel shows it waiting for the FIFO's other end, or it has ended.
  const std::string wchan = "/proc/" + std::to_string(child) + "/wchan";
  int status = 0;
  pid_t ended = 0;
  // Each turn asks whether the child has ended and, if not, reads the name of the kernel function
  // it sleeps in. Leaving through the break keeps ended at 0, which the assertion below takes as
  // proof that the open really waited.
  while ((ended = waitpid(child, &status, WNOHANG)) == 0) {
    std::ifstream f(wchan);
    std::string where;
    f >> where;
    if (where == "wait_for_partner") break;
    sched_yield();
  }
  ASSERT_EQ(ended, 0) << "the open that may wait ended without its reader";
  // This reader lets the child's open finish. O_NONBLOCK keeps the test itself from waiting.
  int late_reader = open(at("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(late_reader, 0);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  close(late_reader);
}

TEST(PlatformEnvironment, SetenvKeepsAnExistingValueWithoutOverwrite) {
  unsetenv("VEXA_PLATFORM_TEST");
  // An empty value counts as set: the next call, without overwrite, must leave it empty.
  EXPECT_EQ(host_setenv("VEXA_PLATFORM_TEST", "", 0), 0);
  EXPECT_STREQ(getenv("VEXA_PLATFORM_TEST"), "");
  EXPECT_EQ(host_setenv("VEXA_PLATFORM_TEST", "later", 0), 0);
  EXPECT_STREQ(getenv("VEXA_PLATFORM_TEST"), "");
  EXPECT_EQ(host_setenv("VEXA_PLATFORM_TEST", "forced", 1), 0);
  EXPECT_STREQ(getenv("VEXA_PLATFORM_TEST"), "forced");
  // A bad name is reported by returning the error number itself, not by -1 and errno.
  EXPECT_EQ(host_setenv("BAD=NAME", "x", 1), EINVAL);
  unsetenv("VEXA_PLATFORM_TEST");
}

}  // namespace
