#include "host/video/inflate.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/json.h"
#include "tests/host/temp_folder.h"

namespace {

std::vector<uint8_t> read_bytes(const std::filesystem::path& p) {
  size_t size = 0;
  char* b = host_file_read(p.c_str(), &size);
  std::vector<uint8_t> v(b, b + (b ? size : 0));
  free(b);
  return v;
}

// Streams made by Python's zlib: every level, the fixed, Huffman-only and RLE strategies, and
// data shaped for long matches, literals and stored blocks.
TEST(Inflate, SameBytesAsPythonZlib) {
  temp_folder folder("inflate");
  const std::filesystem::path& dir = folder.path;
  std::string script =
      "import zlib, random, sys, os\n"
      "d = sys.argv[1]; rnd = random.Random(5); n = 0\n"
      "datas = [b'', b'a', bytes(rnd.randrange(256) for _ in range(70000)),\n"
      "         b'abcabcabd' * 9000, bytes(rnd.choice(b'ab') for _ in range(50000)),\n"
      "         bytes(range(256)) * 300 + bytes(rnd.randrange(4) for _ in range(40000))]\n"
      "for data in datas:\n"
      "  for level in range(10):\n"
      "    for strategy in (zlib.Z_DEFAULT_STRATEGY, zlib.Z_FIXED, zlib.Z_HUFFMAN_ONLY, zlib.Z_RLE):\n"
      "      c = zlib.compressobj(level, zlib.DEFLATED, 15, 9, strategy)\n"
      "      z = c.compress(data) + c.flush()\n"
      "      open(os.path.join(d, '%d.z' % n), 'wb').write(z)\n"
      "      open(os.path.join(d, '%d.raw' % n), 'wb').write(data)\n"
      "      n += 1\n";
  std::string py = (dir / "make.py").string();
  FILE* f = fopen(py.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs(script.c_str(), f);
  fclose(f);
  ASSERT_EQ(system(("python3 " + py + " " + dir.string()).c_str()), 0);
  int streams = 0;
  for (int n = 0; std::filesystem::exists(dir / (std::to_string(n) + ".z")); ++n, ++streams) {
    std::vector<uint8_t> z = read_bytes(dir / (std::to_string(n) + ".z"));
    std::vector<uint8_t> raw = read_bytes(dir / (std::to_string(n) + ".raw"));
    std::vector<uint8_t> out(raw.size() + 1, 0xEE);
    ASSERT_TRUE(host_inflate(z.data(), z.size(), out.data(), raw.size())) << "stream " << n;
    EXPECT_EQ(0, memcmp(out.data(), raw.data(), raw.size())) << "stream " << n;
    EXPECT_EQ(out[raw.size()], 0xEE) << "wrote past the buffer, stream " << n;
    if (!raw.empty()) {
      EXPECT_FALSE(host_inflate(z.data(), z.size(), out.data(), raw.size() - 1)) << "buffer one short, stream " << n;
      std::vector<uint8_t> bigger(raw.size() + 1);
      EXPECT_FALSE(host_inflate(z.data(), z.size(), bigger.data(), bigger.size())) << "not filled, stream " << n;
    }
    // The Adler-32 (4 bytes) and up to 4 more bytes may be missing; 9 bytes of needed data may not.
    std::vector<uint8_t> cut(z.begin(), z.end() - 4);
    EXPECT_TRUE(host_inflate(cut.data(), cut.size(), out.data(), raw.size())) << "without checksum, stream " << n;
  }
  EXPECT_EQ(streams, 6 * 10 * 4);
}

TEST(Inflate, DamagedStreams) {
  // Stored block "hello": 78 01 | 01 05 00 fa ff h e l l o
  std::vector<uint8_t> stored = {0x78, 0x01, 0x01, 0x05, 0x00, 0xFA, 0xFF, 'h', 'e', 'l', 'l', 'o'};
  uint8_t out[16];
  ASSERT_TRUE(host_inflate(stored.data(), stored.size(), out, 5));
  EXPECT_EQ(0, memcmp(out, "hello", 5));
  struct row {
    const char* name;
    std::vector<uint8_t> stream;
    size_t out_size;
  } rows[] = {
      {"method 7", {0x77, 0x01, 0x01, 0x05, 0x00, 0xFA, 0xFF, 'h', 'e', 'l', 'l', 'o'}, 5},
      {"header check", {0x78, 0x02, 0x01, 0x05, 0x00, 0xFA, 0xFF, 'h', 'e', 'l', 'l', 'o'}, 5},
      {"preset dictionary", {0x78, 0x20 | 0x1B, 0x01, 0x05, 0x00, 0xFA, 0xFF, 'h', 'e', 'l', 'l', 'o'}, 5},
      {"length complement", {0x78, 0x01, 0x01, 0x05, 0x00, 0xFB, 0xFF, 'h', 'e', 'l', 'l', 'o'}, 5},
      {"block type 3", {0x78, 0x01, 0x07, 0, 0, 0, 0}, 1},
      {"empty", {}, 0},
      // Fixed block: literal 'a' then distance 1 before any output would reach back too far.
      {"distance before start", {0x78, 0x01, 0x03, 0x02, 0x00}, 3},
      // Stored block announcing 1000 bytes with only 5 present (more than 8 missing).
      {"truncated stored", {0x78, 0x01, 0x01, 0xE8, 0x03, 0x17, 0xFC, 'h', 'e', 'l', 'l', 'o'}, 1000},
  };
  for (const row& r : rows)
    EXPECT_FALSE(host_inflate(r.stream.data(), r.stream.size(), out, r.out_size)) << r.name;
  // Up to 8 missing bytes of a stored block read as zeros.
  std::vector<uint8_t> short_stored = {0x78, 0x01, 0x01, 0x0D, 0x00, 0xF2, 0xFF, 'h', 'e', 'l', 'l', 'o'};
  EXPECT_TRUE(host_inflate(short_stored.data(), short_stored.size(), out, 13));
  short_stored[3] = 0x0E, short_stored[5] = 0xF1;
  EXPECT_FALSE(host_inflate(short_stored.data(), short_stored.size(), out, 14));
}

}  // namespace
