/*
 * Checks host_png_decode in two ways. Small PNGs built byte by byte through make pin down refusal
 * messages, the size limit, the alpha rule and the unpacking of palette bits. The last test
 * instead has ImageMagick encode generated pictures and compares the decoded pixels with
 * ImageMagick's own reading of the same files, so the convert and pngcheck commands must be
 * present when it runs. Decoded pictures are handed back through host_png_free after their fields
 * have been read.
 */
#include "host/video/png_decode.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "host/json.h"
#include "tests/host/temp_folder.h"
#include "tests/host/video/png_fixture.h"

namespace {

using png_fixture::make;

// The header's bytes sit at fixed places (IHDR data starts at 16), so one can be set after the fact.
std::vector<uint8_t> with_byte(std::vector<uint8_t> png, size_t at, uint8_t value) {
  // Offsets count from the start of the file: width 16, height 20, bit depth 24, colour type 25,
  // compression 26, filter 27, interlace 28. The caller must keep the offset inside the vector.
  png[at] = value;
  return png;
}

// Gives the decoder's refusal text, or an empty string on success. A refusal that leaves a pointer
// or a size set gives a text of its own, so it matches no expected message. The fields have to be
// looked at before host_png_free, while they still show what the decoder left.
std::string decode_message(const std::vector<uint8_t>& png) {
  host_png_picture pic;
  const char* why = host_png_decode(png.data(), png.size(), &pic);
  bool empty = !pic.rgba && !pic.indices && pic.width == 0 && pic.height == 0;
  host_png_free(&pic);
  if (why && !empty) return "failure left pixels";
  return why ? why : "";
}

// Raw data is one filter byte per row followed by the pixels, so a 1 x 1 RGBA picture needs
// exactly 5 bytes; the short and long rows give 4 and 6.
TEST(PngDecode, RefusalsTable) {
  std::vector<uint8_t> one_row(1 + 4, 0);
  std::vector<uint8_t> rgba_2x1(1 + 8, 0);
  struct row {
    const char* name;
    std::vector<uint8_t> png;
    const char* message;
  } rows[] = {
      {"16-bit RGBA", make(1, 1, 16, 6, 0, std::vector<uint8_t>(9, 0)), "unsupported bit depth"},
      {"interlaced", make(1, 1, 8, 6, 1, one_row), "interlaced PNG not supported"},
      {"colour type 5", make(1, 1, 8, 5, 0, one_row), "bad colour type"},
      {"colour type 7", make(1, 1, 8, 7, 0, one_row), "bad colour type"},
      {"palette depth 3", make(1, 1, 3, 3, 0, {0, 0}), "unsupported bit depth"},
      {"grey depth 4", make(1, 1, 4, 0, 0, {0, 0}), "unsupported bit depth"},
      {"width 8193", make(8193, 1, 8, 0, 0, {}), "PNG over 8192 pixels"},
      {"height 8193", make(1, 8193, 8, 0, 0, {}), "PNG over 8192 pixels"},
      {"top-bit height", make(1, 0x80000000u, 8, 0, 0, {}), "not a PNG"},
      {"zero width", make(0, 1, 8, 0, 0, {}), "not a PNG"},
      {"one byte short", make(1, 1, 8, 6, 0, std::vector<uint8_t>(4, 0)), "bad image data"},
      {"one byte long", make(1, 1, 8, 6, 0, std::vector<uint8_t>(6, 0)), "bad image data"},
      {"filter 5", make(2, 1, 8, 6, 0, [] { std::vector<uint8_t> r(9, 0); r[0] = 5; return r; }()), "bad filter"},
      {"compression method 1", with_byte(make(2, 1, 8, 6, 0, rgba_2x1), 26, 1), "unknown compression method"},
      {"filter method 1", with_byte(make(2, 1, 8, 6, 0, rgba_2x1), 27, 1), "unknown filter method"},
  };
  for (const row& r : rows) EXPECT_EQ(decode_message(r.png), r.message) << r.name;

  std::vector<uint8_t> good = make(2, 1, 8, 6, 0, rgba_2x1);
  std::vector<uint8_t> bad = good;
  // The signature takes 8 bytes and the IHDR chunk 4 + 4 + 13 + 4 = 25, so byte 33 is the top byte
  // of the next chunk's length.
  bad[33] = 0xFF;  // the IDAT length now runs past the end
  EXPECT_EQ(decode_message(bad), "truncated chunk");
  bad = good;
  bad[12] = 'X';
  EXPECT_EQ(decode_message(bad), "not a PNG");
  // 32 bytes is one less than the signature and a whole IHDR chunk.
  EXPECT_EQ(decode_message(std::vector<uint8_t>(good.begin(), good.begin() + 32)), "not a PNG");
  // The unchanged picture must decode, which shows that the refusals above come from the changed
  // bytes.
  EXPECT_EQ(decode_message(good), "");
}

TEST(PngDecode, WidestPictureIsAccepted) {
  std::vector<uint8_t> raw(1 + 8192, 0);
  raw[1 + 8191] = 200;
  std::vector<uint8_t> png = make(8192, 1, 8, 0, 0, raw);
  host_png_picture pic;
  ASSERT_EQ(host_png_decode(png.data(), png.size(), &pic), nullptr);
  EXPECT_EQ(pic.width, 8192);
  // Grey 200 is 0xC8, repeated in all three colour channels; full alpha becomes 0x80.
  EXPECT_EQ(pic.rgba[8191], 0x80C8C8C8u);
  host_png_free(&pic);
}

TEST(PngDecode, AlphaRuleAndOnePalettePicture) {
  std::vector<uint8_t> raw = {0, 10, 20, 30, 255, 1, 2, 3, 128, 4, 5, 6, 1, 7, 8, 9, 0};
  std::vector<uint8_t> png = make(4, 1, 8, 6, 0, raw);
  host_png_picture pic;
  ASSERT_EQ(host_png_decode(png.data(), png.size(), &pic), nullptr);
  // Red lies in the lowest byte: 10, 20, 30 are 0x0A, 0x14, 0x1E. Alpha is halved rounding up, (a
  // + 1) >> 1, so 255 gives 0x80, 128 gives 0x40, 1 stays 1 and 0 stays 0.
  EXPECT_EQ(pic.rgba[0], 0x801E140Au);
  EXPECT_EQ(pic.rgba[1] >> 24, 0x40u);
  EXPECT_EQ(pic.rgba[2] >> 24, 0x01u);
  EXPECT_EQ(pic.rgba[3] >> 24, 0x00u);
  host_png_free(&pic);

  // Width 9 at 1 bit: two bytes a row, most significant bit first.
  png = make(9, 2, 1, 3, 0, {0, 0xA5, 0x80, 0, 0x01, 0x00});
  ASSERT_EQ(host_png_decode(png.data(), png.size(), &pic), nullptr);
  ASSERT_NE(pic.indices, nullptr);
  EXPECT_EQ(pic.rgba, nullptr);
  // One byte per pixel with no row padding, 9 x 2 = 18. 0xA5 is 10100101 and the ninth pixel is
  // the top bit of 0x80; the second row has only its eighth pixel set.
  std::vector<uint8_t> got(pic.indices, pic.indices + 18);
  EXPECT_EQ(got, (std::vector<uint8_t>{1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
  host_png_free(&pic);
}

// ---- Against ImageMagick: every accepted type and depth, all five filters ----------------------

std::string run(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // A failing command gives a marker text in place of its output, so the callers' checks fail and
  // can show the command.
  return pclose(p) == 0 ? out : "<failed: " + command + ">";
}

std::vector<uint8_t> file_bytes(const std::string& path) {
  size_t size = 0;
  char* b = host_file_read(path.c_str(), &size);
  std::vector<uint8_t> v(b, b + (b ? size : 0));
  free(b);
  return v;
}

// The PLTE colours of a PNG, for mapping decoded indices back to colours.
std::vector<uint32_t> palette_of(const std::vector<uint8_t>& png) {
  std::vector<uint32_t> colours;
  // Starts after the 8-byte signature. A chunk's length leaves out its own 4 bytes, the type and
  // the checksum, hence the 12 added at each step.
  for (size_t at = 8; at + 12 <= png.size();) {
    uint32_t len = (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
    if (memcmp(&png[at + 4], "PLTE", 4) == 0)
      for (uint32_t i = 0; i + 3 <= len; i += 3)
        colours.push_back(png[at + 8 + i] | (png[at + 9 + i] << 8) | (png[at + 10 + i] << 16) | 0xFF000000u);
    at += 12 + len;
  }
  return colours;
}

TEST(PngDecode, MatchesImageMagickForEveryAcceptedType) {
  temp_folder folder("png_im");
  const std::filesystem::path& dir = folder.path;
  struct kind {
    const char* name;
    // 0 means a fresh random colour for each pixel outside the ramp.
    int type, depth, colours;  // colours: distinct values in the source picture
    bool alpha;
  } kinds[] = {{"grey", 0, 8, 256, false},   {"rgb", 2, 8, 0, false},    {"palette1", 3, 1, 2, false},
               {"palette2", 3, 2, 4, false}, {"palette4", 3, 4, 16, false}, {"palette8", 3, 8, 200, false},
               {"greyalpha", 4, 8, 256, true}, {"rgba", 6, 8, 0, true}};
  std::mt19937 rng(7);
  for (const kind& k : kinds) {
    const int w = 37, h = 23;
    std::vector<uint32_t> colours;
    for (int i = 0; i < (k.colours ? k.colours : 1); ++i) colours.push_back(rng());
    std::string pam = "P7\nWIDTH 37\nHEIGHT 23\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    for (int i = 0; i < w * h; ++i) {
      // Smooth areas and noise, so that the encoder picks different filters on different rows.
      uint32_t c = k.colours ? colours[(i / 5 + (i % w > 20 ? rng() : 0)) % colours.size()] : rng();
      uint8_t r = c, g = c >> 8, b = c >> 16, a = k.alpha ? static_cast<uint8_t>(c >> 24) : 255;
      if (k.type == 0 || k.type == 4) g = b = r;
      // A ramp from 0 to 27 over the left ten columns. Palette pictures go without it, as its
      // extra colours could exceed what their depth can index.
      if (k.type != 3 && i % w < 10) r = g = b = static_cast<uint8_t>(i % w * 3);
      pam.push_back(r), pam.push_back(g), pam.push_back(b), pam.push_back(a);
    }
    std::string src = (dir / (std::string(k.name) + ".pam")).string();
    std::string png = (dir / (std::string(k.name) + ".png")).string();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // convert reads it.
    std::ofstream(src, std::ios::binary) << pam;
    std::string type_name = k.type == 0 ? "Grayscale" : k.type == 2 ? "TrueColor" : k.type == 3 ? "Palette"
                            : k.type == 4 ? "GrayscaleAlpha" : "TrueColorAlpha";
    run("convert " + src + (k.alpha ? "" : " -alpha off") + (k.type == 3 ? "" : " -type " + type_name) +
        " -define png:color-type=" + std::to_string(k.type) + " -define png:bit-depth=" + std::to_string(k.depth) +
        (k.type == 3 ? " png8:" : " ") + png + " 2>&1");
    std::string check = run("pngcheck -v " + png + " 2>&1");
    ASSERT_NE(check.find("No errors"), std::string::npos) << k.name << ": " << check;
    std::vector<uint8_t> bytes = file_bytes(png);
    ASSERT_GT(bytes.size(), 29u);
    // Makes sure the encoder kept the requested type and depth; otherwise this kind would go
    // untested.
    ASSERT_EQ(bytes[25], k.type) << k.name;
    ASSERT_EQ(bytes[24], k.depth) << k.name;

    std::string reference = run("convert " + png + " -depth 8 rgba:-");
    // 37 x 23 x 4 = 3404 bytes.
    ASSERT_EQ(reference.size(), static_cast<size_t>(w * h * 4)) << k.name;
    host_png_picture pic;
    ASSERT_EQ(host_png_decode(bytes.data(), bytes.size(), &pic), nullptr) << k.name;
    ASSERT_EQ(pic.width, w);
    ASSERT_EQ(pic.height, h);
    std::vector<uint32_t> plte = palette_of(bytes);
    int wrong = 0;
    for (int i = 0; i < w * h; ++i) {
      const uint8_t* ref = reinterpret_cast<const uint8_t*>(reference.data()) + i * 4;
      uint32_t want = ref[0] | (ref[1] << 8) | (ref[2] << 16) | (((ref[3] + 1u) >> 1) << 24);
      uint32_t got;
      if (k.type == 3) {
        ASSERT_NE(pic.indices, nullptr);
        ASSERT_LT(pic.indices[i], plte.size());
        uint32_t c = plte[pic.indices[i]];
        // Palette pictures here are opaque, so alpha is the halved 255.
        got = (c & 0xFFFFFF) | (0x80u << 24);
      } else {
        got = pic.rgba[i];
      }
      // Counts every wrong pixel but prints only the first three.
      if (got != want && wrong++ < 3) ADD_FAILURE() << k.name << " pixel " << i << ": " << std::hex << got << " want " << want;
    }
    EXPECT_EQ(wrong, 0) << k.name;
    host_png_free(&pic);
  }
}

}  // namespace
