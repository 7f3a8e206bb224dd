#include <gtest/gtest.h>

#include <stdio.h>
#include <unistd.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "host/sha256.h"

namespace {

std::string temp_file(const char* name, const std::vector<uint8_t>& bytes) {
  std::string path = ::testing::TempDir() + "sha256_" + std::to_string(getpid()) + "_" + name;
  FILE* f = fopen(path.c_str(), "wb");
  if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  return path;
}

std::string sha256sum(const std::string& path) {
  std::string command = "sha256sum '" + path + "'";
  FILE* p = popen(command.c_str(), "r");
  char line[256] = "";
  if (!fgets(line, sizeof line, p)) line[0] = 0;
  pclose(p);
  return std::string(line).substr(0, 64);
}

std::string digest_of(const void* bytes, size_t n) {
  char hex[65];
  host_sha256_buffer(bytes, n, hex);
  return hex;
}

}  // namespace

TEST(Sha256, KnownVectors) {
  EXPECT_EQ(digest_of("", 0), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(digest_of("abc", 3), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 56 bytes: the length no longer fits the first block's padding.
  const char* two_blocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  EXPECT_EQ(digest_of(two_blocks, 56), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// Lengths around the padding boundaries, around one 1 MiB file read, and over several reads.
TEST(Sha256, BuffersAndFilesMatchSha256sum) {
  std::mt19937 random(12345);
  for (size_t n : {size_t(0), size_t(1), size_t(55), size_t(56), size_t(64), size_t(1048575), size_t(1048576),
                   size_t(1048577), size_t(3000000)}) {
    std::vector<uint8_t> bytes(n);
    for (auto& b : bytes) b = uint8_t(random());
    std::string path = temp_file(std::to_string(n).c_str(), bytes);
    std::string expected = sha256sum(path);
    ASSERT_EQ(expected.size(), 64u);
    EXPECT_EQ(digest_of(bytes.data(), n), expected) << n << " bytes";
    char hex[65];
    ASSERT_EQ(host_sha256_file(path.c_str(), 0, host_sha256_to_end, hex), 0);
    EXPECT_EQ(std::string(hex), expected) << n << " bytes, whole file";
    ASSERT_EQ(host_sha256_file(path.c_str(), 0, n, hex), 0);
    EXPECT_EQ(std::string(hex), expected) << n << " bytes, exact length";
  }
}

// Two threads hashing different files at the same time each get their own file's digest.
TEST(Sha256, ThreadsHashAtOnce) {
  std::vector<std::string> paths, expected;
  for (int k = 0; k < 2; k++) {
    std::vector<uint8_t> bytes(5 * 1048576 + 17 * k);
    std::mt19937 random(77 + k);
    for (auto& b : bytes) b = uint8_t(random());
    paths.push_back(temp_file(("thread" + std::to_string(k)).c_str(), bytes));
    expected.push_back(sha256sum(paths.back()));
  }
  std::string got[2];
  std::vector<std::thread> threads;
  for (int k = 0; k < 2; k++)
    threads.emplace_back([&, k] {
      for (int round = 0; round < 4; round++) {
        char hex[65];
        if (host_sha256_file(paths[k].c_str(), 0, host_sha256_to_end, hex) != 0) return;
        if (round == 0 || got[k] == hex) got[k] = hex; else got[k] = "changed between rounds";
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(got[0], expected[0]);
  EXPECT_EQ(got[1], expected[1]);
}

TEST(Sha256, FileRangesAndFailures) {
  std::vector<uint8_t> bytes(5000);
  for (size_t i = 0; i < bytes.size(); i++) bytes[i] = uint8_t(i ^ (i >> 8));
  std::string path = temp_file("range", bytes);
  char hex[65];
  ASSERT_EQ(host_sha256_file(path.c_str(), 100, 1000, hex), 0);
  EXPECT_EQ(std::string(hex), digest_of(bytes.data() + 100, 1000));
  ASSERT_EQ(host_sha256_file(path.c_str(), 4000, host_sha256_to_end, hex), 0);
  EXPECT_EQ(std::string(hex), digest_of(bytes.data() + 4000, 1000));
  // The file ends before the length asked for.
  EXPECT_EQ(host_sha256_file(path.c_str(), 4000, 1001, hex), -1);
  EXPECT_EQ(host_sha256_file(path.c_str(), 6000, 1, hex), -1);
  EXPECT_EQ(host_sha256_file((path + ".missing").c_str(), 0, host_sha256_to_end, hex), -1);
}

// An exit handler registered before the run's first hash still hashes (the keeper's copy of the
// game.ini the window's exit save rewrites): libcrypto's own clean-up, which its first use would
// register after the handler and so run before it, is left out.
TEST(Sha256, HashesInAnExitHandlerRegisteredBeforeTheFirstUse) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, where libcrypto is still unused
  EXPECT_EXIT(
      {
        host_sha256_library_init();
        atexit([] { fprintf(stderr, "at exit %s\n", digest_of("abc", 3).c_str()); });
        digest_of("", 0);
        exit(0);
      },
      ::testing::ExitedWithCode(0), "^at exit ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n$");
}
