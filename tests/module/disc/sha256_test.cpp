// SHA-256 of memory and of files.
#include <stdint.h>
#include <string.h>

#include "port/runtime/sha256.h"
#include "tests/module/disc/disc_fixture.h"
#include "tests/module/framework/module_test.h"

// Compares SHA-256 results from four ways in: a whole range in memory, a context fed in pieces, a
// range of a file, and the bare compression step. Standard digests pin down the one-shot call
// first; that call then supplies the expected text for the pieces and the file ranges. Those two
// tests fill their arrays from disc_fixture::pattern, so the expected digest comes from the same
// bytes.
TEST(sha256, known_digests) {
  disc_fixture::begin();
  struct row {
    const char* text;
    const char* digest;
  };
  static const row rows[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the first block's padding.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.text, i++);
    char out[port_sha256_text_size];
    // The 'x' fill keeps an unwritten digest character or terminator from passing as a lucky zero
    // byte.
    memset(out, 'x', sizeof out);
    port_sha256_hex(r.text, static_cast<uint32_t>(strlen(r.text)), out);
    EXPECT_STREQ(out, r.digest);
  }
}

TEST(sha256, pieces_give_the_same_digest_as_one_range) {
  disc_fixture::begin();
  static uint8_t data[1000];
  for (uint32_t i = 0; i < sizeof data; i++) data[i] = disc_fixture::pattern(i);
  char whole[port_sha256_text_size];
  port_sha256_hex(data, sizeof data, whole);
  // The splits sit on both sides of the padding limit (55, 56) and of the 64-byte block (63, 64,
  // 65), and include empty and full first pieces.
  static const uint32_t splits[] = {0, 1, 55, 56, 63, 64, 65, 128, 999, 1000};
  int i = 0;
  for (uint32_t split : splits) {
    CASE("split", i++);
    port_sha256_context c;
    port_sha256_init(&c);
    port_sha256_update(&c, data, split);
    // The middle piece is 3 bytes or what is left: split 63 makes it cross a block edge, 999
    // leaves 1 byte, and 1000 leaves two empty updates.
    port_sha256_update(&c, data + split, 3 < sizeof data - split ? 3 : sizeof data - split);
    uint32_t done = split + (3 < sizeof data - split ? 3 : sizeof data - split);
    port_sha256_update(&c, data + done, sizeof data - done);
    EXPECT_EQ(c.total, uint64_t{sizeof data});
    char out[port_sha256_text_size];
    port_sha256_final_hex(&c, out);
    EXPECT_STREQ(out, whole);
  }
}

TEST(sha256, file_ranges) {
  disc_fixture::begin();
  // Past one read piece (1 MiB), so the piecewise reading is exercised.
  static uint8_t data[1048576 + 5000];
  for (uint32_t i = 0; i < sizeof data; i++) data[i] = disc_fixture::pattern(i);
  ASSERT_TRUE(disc_fixture::write_file(DISC_FX "sha256_file.bin", data, sizeof data));
  struct row {
    const char* label;
    uint64_t offset;
    int64_t length;
    int32_t result;
    uint32_t from, count;  // the range of data that must give the same digest
  };
  // The data is 1053576 bytes long, so 5000 + 1048577 asks for exactly one byte too many.
  static const row rows[] = {
      {"whole file, length -1", 0, -1, 0, 0, sizeof data},
      {"whole file, exact length", 0, sizeof data, 0, 0, sizeof data},
      {"from an offset to the end", 77, -1, 0, 77, sizeof data - 77},
      {"inner range", 1000, 1048576, 0, 1000, 1048576},
      {"zero bytes", 10, 0, 0, 10, 0},
      {"length one past the end", 0, sizeof data + 1, -1, 0, 0},
      {"length past the end from an offset", 5000, 1048577, -1, 0, 0},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.label, i++);
    char got[port_sha256_text_size] = "";
    EXPECT_EQ(port_sha256_file(DISC_FX "sha256_file.bin", r.offset, r.length, got), r.result);
    // Refused ranges have no digest to compare, so their from and count stay unused.
    if (r.result == 0) {
      char want[port_sha256_text_size];
      port_sha256_hex(data + r.from, r.count, want);
      EXPECT_STREQ(got, want);
    }
  }
  CASE(nullptr, 0);
  char out[port_sha256_text_size];
  EXPECT_EQ(port_sha256_file(DISC_FX "sha256_missing.bin", 0, -1, out), -1);
}

// The compression step alone: "abc" padded into one block by hand gives the standard digest.
TEST(sha256, one_block_through_the_compression_step) {
  uint8_t block[64] = {'a', 'b', 'c', 0x80};
  // Three bytes make 24 bits, which fit in the last byte of the big-endian length; the bytes
  // between stay zero from the initializer.
  block[63] = 24;  // the length in bits
  port_sha256_context c;
  port_sha256_init(&c);
  port_sha256_block(&c, block);
  EXPECT_EQ(c.state[0], 0xba7816bfu);
  EXPECT_EQ(c.state[7], 0xf20015adu);
  // The compression step changes the state only; counting bytes is left to its callers.
  EXPECT_EQ(c.total, 0u);
}
