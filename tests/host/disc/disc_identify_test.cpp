#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "host/disc.h"
#include "host/fatal.h"
#include "host/sha256.h"

namespace {
std::string synth(const char* name) { return std::string(VEXA_SYNTH_DISC_ROOT) + "/" + name; }
}  // namespace

// The test build expects the synthetic disc's digests.
TEST(DiscCheck, SyntheticDiscIsTheRetailOne) {
  char message[2048];
  for (const char* name : {"synth.iso", "synth", "synth/", "other_image.iso", "other_image"}) {
    EXPECT_EQ(host_disc_check(synth(name).c_str(), message, sizeof message), 0) << name << ": " << message;
    EXPECT_STREQ(message, "retail QXPT-90417 executable") << name;
  }
}

TEST(DiscIdentify, ImageFolderAndUnreadable) {
  char message[2048];
  EXPECT_EQ(host_disc_identify(synth("synth.iso").c_str(), message, sizeof message), 1);
  EXPECT_STREQ(message, "QXPT-90417 retail image (Redump)");

  std::string other = synth("other_image.iso");
  char digest[65];
  ASSERT_EQ(host_sha256_file(other.c_str(), 0, host_sha256_to_end, digest), 0);
  EXPECT_EQ(host_disc_identify(other.c_str(), message, sizeof message), 0);
  EXPECT_EQ(std::string(message), std::string("unrecognised QXPT-90417 image (retail executable, image SHA-256 ") +
                                       digest + "; data may differ, behaviour UNVERIFIED)");

  EXPECT_EQ(host_disc_identify(synth("synth").c_str(), message, sizeof message), 0);
  EXPECT_STREQ(message, "QXPT-90417 disc folder (retail executable)");

  std::string missing = synth("missing.iso");
  EXPECT_EQ(host_disc_identify(missing.c_str(), message, sizeof message), -1);
  EXPECT_EQ(std::string(message), "cannot read " + missing);
}

// Selection refuses a folder without PS2 before the check; the check alone says it its own way.
TEST(DiscCheck, FolderWithoutPs2) {
  char message[2048];
  std::string folder = synth("no_ps2");
  EXPECT_EQ(host_disc_check(folder.c_str(), message, sizeof message), -1);
  EXPECT_EQ(std::string(message),
            folder + " has no PS2 folder: pick the disc image (.iso) or the folder the disc was copied to");
}

// The message is cut to the caller's buffer, never past it.
TEST(DiscCheck, MessageFitsSmallBuffer) {
  char message[16];
  memset(message, 'x', sizeof message);
  EXPECT_EQ(host_disc_check(synth("no_elf.iso").c_str(), message, 8), -1);
  EXPECT_EQ(strlen(message), 7u);
  EXPECT_EQ(message[8], 'x');
}

namespace {

double seconds_now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace

// The identify thread hashes an image of 64 GiB (a sparse file: nothing on disk), which takes it
// far longer than any wait here (a named pipe is no image: its open never waits). An orderly exit
// waits its 3 s for the line; a fatal stop exits at once. The two children start together, so a
// loaded machine delays both alike: the fatal one ends well before the orderly one, whose wait is
// a timed sleep a busy machine only lengthens.
TEST(DiscIdentify, FatalStopDoesNotWaitForTheThread) {
  std::string image = ::testing::TempDir() + "identify_sparse_" + std::to_string(getpid()) + ".iso";
  int fd = open(image.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, off_t(64) << 30), 0);
  close(fd);
  auto start_child = [&](bool fatal) {
    pid_t pid = fork();
    if (pid == 0) {
      setenv("PORT_NO_REPORTS", "1", 1);
      host_disc_identify_start(image.c_str());
      usleep(100000);  // the thread is inside its hash by now
      if (fatal) host_fail("stopped while the image is hashed");
      exit(0);
    }
    return pid;
  };
  double start = seconds_now();
  pid_t fatal = start_child(true), orderly = start_child(false);
  ASSERT_GT(fatal, 0);
  ASSERT_GT(orderly, 0);
  int status = 0;
  ASSERT_EQ(waitpid(fatal, &status, 0), fatal);
  double fatal_took = seconds_now() - start;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
  ASSERT_EQ(waitpid(orderly, &status, 0), orderly);
  double orderly_took = seconds_now() - start;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  unlink(image.c_str());
  EXPECT_GT(orderly_took, 2.9);
  EXPECT_LT(fatal_took, orderly_took - 1.5) << "the fatal stop took " << fatal_took << " s, the orderly exit "
                                             << orderly_took << " s";
}
