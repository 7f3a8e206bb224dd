#include <gtest/gtest.h>

#include <string>

#include "host/disc.h"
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
