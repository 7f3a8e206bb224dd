// Textures from raw headers, TIM2, PIC and BMP pictures in memory, and the resource front end.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "port/hal/texture_records.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/texture_fixtures.h"

using namespace texture_test;

namespace {

// One buffer shared by the tests of this file. Each test rewrites the bytes it relies on, and what
// an earlier and longer picture left behind them stays there.
uint8_t file[300000];

// The address is looked up through the slot's memory handle on each call, so it has to be asked
// for while the slot is still held, before the texture or palette is released.
const uint8_t* block(const FL_TEXTURE_REC& rec) { return port_at<uint8_t>(flPS2GetSystemBuffAdrs(rec.mem_handle)); }

// The alpha the loaders should produce: 255 becomes 128, 200 becomes 100, 7 becomes 3. Values 1 to
// 3 all become 1, because plain halving would turn alpha 1 into 0 and make a faint pixel vanish.
uint8_t scale(uint8_t v) { return v == 255 ? 128 : v == 0 ? 0 : v < 4 ? 1 : static_cast<uint8_t>(v / 2); }

}  // namespace

TEST(tim2, header_position_by_version_and_alignment) {
  struct row { uint8_t version, alignment; bool accepted; uint32_t picture; };
  // Alignment 0 puts the picture header at 16 and alignment 1 at 128. Alignment 2 depends on the
  // version: version 3 takes it as 128 while version 4 refuses it. Version 5 is refused outright.
  const row rows[] = {
      {4, 0, true, 16}, {4, 1, true, 128}, {4, 2, false, 0}, {3, 2, true, 128}, {3, 0, true, 16}, {5, 0, false, 0},
  };
  for (const row& r : rows) {
    CASE("version*16+alignment", r.version * 16 + r.alignment);
    tim2_picture s;
    s.version = r.version;
    s.alignment = r.alignment;
    write_tim2(file, s, 0);
    uint32_t pixels = plTIM2GetPixelAddressFromImage(file);
    if (!r.accepted) {
      // A refused header has to be refused at both entry points: the address lookup answers 0 and
      // the context call returns 0. The context is not looked at afterwards.
      EXPECT_EQ(pixels, 0u);
      PL_CONTEXT ctx;
      EXPECT_EQ(plTIM2SetContextFromImage(&ctx, file), 0);
      continue;
    }
    EXPECT_EQ(pixels, port_addr(file) + r.picture + tim2_pixel_offset(s));
    // The picture has 32 x 32 one-byte indices, so its palette starts 1024 bytes after the pixels.
    // Both palette lookups must agree on that address.
    EXPECT_EQ(plTIM2GetPaletteAddressFromImage(file), pixels + 32 * 32);
    EXPECT_EQ(GetTim2ClutData(file), pixels + 32 * 32);
  }
  memcpy(file, "TIM3", 4);
  EXPECT_EQ(plTIM2GetPixelAddressFromImage(file), 0u);
}

TEST(tim2, mipmap_headers_move_the_pixels) {
  struct row { uint8_t mipmaps, alignment; uint16_t header_size; uint32_t offset; };
  // With a 48-byte header, one level leaves the pixels at 48, three move them to 80 and five to
  // 96. Larger header sizes are rounded up to 16 bytes, so 81 gives 96 while 80 stays. With
  // alignment 1 the steps are 128 bytes: 300 gives 384.
  const row rows[] = {
      {1, 0, 48, 48},  {3, 0, 48, 80},   {3, 0, 81, 96},   {3, 0, 80, 80},
      {5, 0, 48, 96},  {1, 1, 48, 128},  {3, 1, 48, 256},  {3, 1, 300, 384},
  };
  for (const row& r : rows) {
    CASE("mipmaps", r.mipmaps);
    tim2_picture s;
    s.mipmaps = r.mipmaps;
    s.alignment = r.alignment;
    s.header_size = r.header_size;
    write_tim2(file, s, 0);
    // The picture header itself moves with the alignment. Taking its position off leaves the
    // offset within the picture, which is what the table holds.
    uint32_t picture = r.alignment ? 128 : 16;
    EXPECT_EQ(plTIM2GetPixelAddressFromImage(file) - port_addr(file) - picture, r.offset);
  }
}

TEST(tim2, indexed_pictures_bring_their_palette) {
  reset_slots();
  struct row { uint8_t image_type; uint16_t colours; uint8_t clut_type; bool palette; };
  // A palette comes along only if the colour count fits the index width (256 for type 5, 16 for
  // type 4) and the CLUT type is accepted. In the other rows the texture is still made and just
  // the palette half of the result is 0.
  const row rows[] = {
      {5, 256, 3, true}, {4, 16, 3, true}, {5, 16, 3, false}, {4, 256, 1, false}, {5, 256, 1, true}, {5, 256, 4, false},
  };
  for (const row& r : rows) {
    CASE("image_type*1000+colours", r.image_type * 1000 + r.colours);
    tim2_picture s;
    s.image_type = r.image_type;
    s.clut_colours = r.colours;
    s.clut_type = r.clut_type;
    write_tim2(file, s, 9);
    uint32_t pair = flCreateTextureFromTIM2_2(file, 4);
    // The result packs two handles: the texture in the low 16 bits, the palette in the high 16.
    // Handles count from 1, so 0 means none and the slot is handle - 1.
    uint32_t tex = pair & 0xFFFF, pal = pair >> 16;
    ASSERT_TRUE(tex >= 1 && tex <= 256);
    const FL_TEXTURE_REC& rec = flTexture[tex - 1];
    EXPECT_EQ(rec.psm, r.image_type == 5 ? 19 : 20);
    EXPECT_EQ(rec.ctx_flags, 4);
    EXPECT_EQ(rec.size, static_cast<int32_t>(tim2_image_bytes(s)));
    EXPECT_EQ(memcmp(block(rec), port_at<uint8_t>(plTIM2GetPixelAddressFromImage(file)), rec.size), 0);
    EXPECT_EQ(pal != 0, r.palette);
    if (pal) {
      const FL_TEXTURE_REC& prec = flPalette[pal - 1];
      const uint8_t* colours = port_at<uint8_t>(plTIM2GetPaletteAddressFromImage(file));
      // A colour takes one byte more than the CLUT type's number: type 3 with 256 colours makes
      // 1024 bytes, type 1 with 256 makes 512.
      int32_t bytes = r.clut_type + 1;
      EXPECT_EQ(prec.size, r.colours * bytes);
      bool same = true;
      for (int32_t i = 0; i < prec.size; i++) {
        // Just the fourth byte of a 4-byte colour is scaled. Two-byte colours have no alpha byte
        // of their own and must arrive unchanged.
        uint8_t want = (bytes == 4 && i % 4 == 3) ? scale(colours[i]) : colours[i];
        same = same && block(prec)[i] == want;
      }
      EXPECT_TRUE(same);
      flReleasePaletteHandle(pal);
    }
    flReleaseTextureHandle(tex);
  }
  reset_slots();
}

TEST(tim2, direct_pictures_scale_only_32_bit_alpha) {
  reset_slots();
  for (uint8_t type = 1; type <= 3; type++) {
    CASE("image_type", type);
    tim2_picture s;
    s.image_type = type;
    s.clut_colours = 0;
    write_tim2(file, s, 200);
    uint32_t h = flCreateTextureFromTIM2_2(file, 4);
    // The upper bound also shows that no palette came along: a palette handle in the high half
    // would make the value at least 65536.
    ASSERT_TRUE(h >= 1 && h <= 256);
    const FL_TEXTURE_REC& rec = flTexture[h - 1];
    const uint8_t* src = port_at<uint8_t>(plTIM2GetPixelAddressFromImage(file));
    bool same = true;
    for (int32_t i = 0; i < rec.size; i++) {
      uint8_t want = (type == 3 && i % 4 == 3) ? scale(src[i]) : src[i];
      same = same && block(rec)[i] == want;
    }
    EXPECT_TRUE(same);
    flReleaseTextureHandle(h);
  }
  // An unknown image type must be refused before a slot is taken. The loop above released its
  // textures, so the first slot has to be free still.
  tim2_picture bad;
  bad.image_type = 6;
  write_tim2(file, bad, 0);
  EXPECT_EQ(flCreateTextureFromTIM2_2(file, 4), 0u);
  EXPECT_EQ(flTexture[0].in_use, 0);
  reset_slots();
}

// The palette context asks for a CLUT type of 1..3 and, for indexed pictures, the colour count of
// their index width; a direct-colour picture's CLUT is described as it stands.
TEST(tim2, palette_context_rules) {
  struct row { uint8_t image_type, clut_type; uint16_t colours; bool accepted; int32_t bytes; };
  // Rows 1 and 3 fail on the colour count, rows 6 and 7 on CLUT types 0 and 4. Row 5 passes with
  // 16 colours because a direct-colour picture has no index width to match.
  const row rows[] = {
      {5, 3, 256, true, 4}, {5, 3, 16, false, 0}, {4, 1, 16, true, 2},  {4, 2, 256, false, 0},
      {2, 2, 256, true, 3}, {3, 3, 16, true, 4},  {1, 0, 16, false, 0}, {3, 4, 256, false, 0},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE("row", i++);
    tim2_picture s;
    s.image_type = r.image_type;
    s.clut_type = r.clut_type;
    s.clut_colours = r.colours;
    write_tim2(file, s, 0);
    PL_CONTEXT pal;
    // Filling the context with 0xEE shows that the call writes the fields itself: a flags field it
    // left alone would not read 0.
    memset(&pal, 0xEE, sizeof pal);
    EXPECT_EQ(plTIM2SetPaletteContextFromImage(&pal, file), r.accepted ? 1 : 0);
    if (!r.accepted) continue;
    EXPECT_EQ(pal.flags, 0);
    EXPECT_EQ(pal.format, r.bytes);
    EXPECT_EQ(pal.width, static_cast<int32_t>(r.colours));
    // The palette is described as a picture one row high, so its pitch is the size of the whole
    // table: 256 colours of 3 bytes give 768.
    EXPECT_EQ(pal.height, 1);
    EXPECT_EQ(pal.pitch, r.colours * r.bytes);
  }
}

TEST(raw_header, indexed_header_makes_texture_and_palette) {
  reset_slots();
  static uint8_t data[64 * 64 + 256 * 4];
  for (uint32_t i = 0; i < sizeof data; i++) data[i] = static_cast<uint8_t>(i * 13 + 1);
  // Flags 0x24 mean one-byte indices with 4-byte colours. The 4096 index bytes come first and the
  // 1024 palette bytes follow directly, with no palette address in the header.
  THD_REC thd{64, 64, 0x24, port_addr(data)};
  uint32_t pair = flCreateTextureFromMemory(&thd, 4);
  uint32_t tex = pair & 0xFFFF, pal = pair >> 16;
  ASSERT_TRUE(tex >= 1 && tex <= 256 && pal >= 1 && pal <= 256);
  EXPECT_EQ(flTexture[tex - 1].size, 4096);
  EXPECT_EQ(memcmp(block(flTexture[tex - 1]), data, 4096), 0);
  EXPECT_EQ(flPalette[pal - 1].size, 1024);
  // The colours are copied as they are, alpha included.
  EXPECT_EQ(memcmp(block(flPalette[pal - 1]), data + 4096, 1024), 0);

  // The game's own variant scales the colours' alpha as it copies them.
  uint32_t matched = flCreateTextureFromMemory__matched(&thd, 4);
  ASSERT_TRUE((matched >> 16) != 0);
  const uint8_t* converted = block(flPalette[(matched >> 16) - 1]);
  // Traced from the fill: byte 4096 is 1 and stays 1, byte 4099 is 40 and becomes 20, byte 5119 is
  // 244 and becomes 122.
  EXPECT_EQ(converted[0], data[4096]);
  EXPECT_EQ(converted[3], scale(data[4096 + 3]));
  EXPECT_EQ(converted[1023], scale(data[4096 + 1023]));

  // Flags 0x12 mean two indices a byte and 2-byte colours: 64 x 32 / 2 = 1024 index bytes, then 16
  // x 2 = 32 palette bytes starting at 1024.
  THD_REC four{64, 32, 0x12, port_addr(data)};
  pair = flCreateTextureFromMemory(&four, 4);
  ASSERT_TRUE((pair >> 16) != 0);
  EXPECT_EQ(flTexture[(pair & 0xFFFF) - 1].size, 1024);
  EXPECT_EQ(flPalette[(pair >> 16) - 1].size, 32);
  EXPECT_EQ(memcmp(block(flPalette[(pair >> 16) - 1]), data + 1024, 32), 0);
  reset_slots();
}

TEST(raw_header, direct_and_refused_headers) {
  reset_slots();
  static uint8_t data[32 * 32 * 4];
  for (uint32_t i = 0; i < sizeof data; i++) data[i] = static_cast<uint8_t>(i);
  THD_REC thd{32, 32, 0x04, port_addr(data)};
  uint32_t h = flCreateTextureFromMemory(&thd, 4);
  ASSERT_TRUE(h >= 1 && h <= 256);
  const uint8_t* px = block(flTexture[h - 1]);
  // Bytes 3, 7 and 255 are alpha and become 1, 3 and 128. Byte 4 is a colour byte and keeps its
  // value.
  EXPECT_EQ(px[3], scale(3));
  EXPECT_EQ(px[7], scale(7));
  EXPECT_EQ(px[4], 4);
  EXPECT_EQ(px[4 * 63 + 3], scale(255));
  struct row { uint32_t flags; };
  // The low four bits give the bytes of a colour, and 0, 1 and 5 are no valid size. 0x30 also sets
  // both index-width bits at once.
  const row refused[] = {{0x30}, {0x05}, {0x01}, {0x00}};
  for (const row& r : refused) {
    CASE("flags", r.flags);
    THD_REC bad{32, 32, r.flags, port_addr(data)};
    EXPECT_EQ(flCreateTextureFromMemory(&bad, 4), 0u);
  }
  EXPECT_EQ(flTexture[1].in_use, 0);
  // A side the slot refuses leaves the texture without pixels: the caller still gets the handle.
  THD_REC narrow{48, 32, 0x04, port_addr(data)};
  h = flCreateTextureFromMemory(&narrow, 4);
  ASSERT_TRUE(h >= 1 && h <= 256);
  EXPECT_EQ(flTexture[h - 1].size, 0);
  reset_slots();
}

namespace {

// A PIC of 32 x 32: colour rows as one literal run of 2, one short run and one long run; alpha
// rows as one long run of 255.
uint32_t write_pic(uint8_t* out, bool alpha) {
  // Clears the longer of the two headers. Without alpha the rows start at 108 and overwrite the
  // last four of these bytes.
  memset(out, 0, 112);
  put32be(out, 0x5380F634u);
  memcpy(out + 88, "PICT", 4);
  put16be(out + 92, 32);
  put16be(out + 94, 32);
  put32be(out + 96, 0x3F800000u);
  put16be(out + 100, 3);
  // The first byte tells whether another packet word follows: 1 when the alpha packet comes at
  // 108, 0 when the row data starts there.
  put32be(out + 104, alpha ? 0x010802E0u : 0x000802E0u);
  uint32_t p = 108;
  if (alpha) {
    put32be(out + 108, 0x00080210u);
    p = 112;
  }
  for (int y = 0; y < 32; y++) {
    // The count byte holds one less than the number of literals. A byte above 128 is a run of the
    // byte - 127, so 137 repeats its value 10 times, and 128 itself takes its count from the next
    // two bytes, high byte first. Each row adds up to 2 + 10 + 20 = 32 pixels.
    out[p++] = 1;  // two literal values
    for (int i = 0; i < 6; i++) out[p++] = static_cast<uint8_t>(y * 10 + i);
    out[p++] = 129 + 8;  // run of 10
    out[p++] = 1; out[p++] = 2; out[p++] = 3;
    out[p++] = 128;  // long run of the remaining 20
    put16be(out + p, 20);
    p += 2;
    out[p++] = 7; out[p++] = 8; out[p++] = 9;
    if (alpha) {
      out[p++] = 128;
      put16be(out + p, 40);  // longer than the row: stops at the row's end
      p += 2;
      out[p++] = 255;
    }
  }
  return p;
}

}  // namespace

TEST(pic, run_length_rows_and_alpha) {
  reset_slots();
  write_pic(file, true);
  uint32_t h = flCreateTextureFromPIC_2(file, 4);
  ASSERT_TRUE(h >= 1 && h <= 256);
  const FL_TEXTURE_REC& rec = flTexture[h - 1];
  EXPECT_EQ(rec.psm, 0);
  const uint8_t* px = block(rec);
  // Row 0: literals, the short run, the long run; alpha 255 scaled to 128.
  EXPECT_EQ(px[0], 0);
  // Literals fill pixels 0 and 1, the short run 2 to 11 and the long run 12 to 31. The checks take
  // the edges of each stretch, where a count wrong by one would show.
  EXPECT_EQ(px[4 + 2], 5);
  EXPECT_EQ(px[2 * 4], 1);
  EXPECT_EQ(px[11 * 4 + 2], 3);
  EXPECT_EQ(px[12 * 4], 7);
  EXPECT_EQ(px[31 * 4 + 2], 9);
  EXPECT_EQ(px[3], 128);
  EXPECT_EQ(px[31 * 4 + 3], 128);
  EXPECT_EQ(px[32 * 4], 10);  // row 1 starts from its own packet
  reset_slots();

  write_pic(file, false);
  h = flCreateTextureFromPIC_2(file, 4);
  ASSERT_TRUE(h >= 1 && h <= 256);
  EXPECT_EQ(flTexture[h - 1].psm, 1);
  EXPECT_EQ(block(flTexture[h - 1])[3], 3);  // 3 bytes a pixel: pixel 1 starts here
  EXPECT_EQ(plPICGetPixelAddressFromImage(file), port_addr(file) + 108);
  // One changed header word is enough for both the loader and the address lookup to refuse a file
  // they have just accepted.
  put32be(file + 96, 0x3F000000u);
  EXPECT_EQ(flCreateTextureFromPIC_2(file, 4), 0u);
  EXPECT_EQ(plPICGetPixelAddressFromImage(file), 0u);
  reset_slots();
}

TEST(bmp, refuses_what_is_not_a_24_bit_bmp) {
  reset_slots();
  memset(file, 0, 64);
  file[0] = 'B';
  file[1] = 'M';
  put32(file + 10, 54);
  put32(file + 18, 32);
  put32(file + 22, 32);
  put16(file + 28, 8);
  EXPECT_EQ(flCreateTextureFromBMP_2(file, 4), 0u);
  // The lookup does not ask for the bit depth: an 8-bit file still yields its pixel address,
  // though no texture is made from it. Without the "BM" mark both refuse.
  EXPECT_EQ(plBMPGetPixelAddressFromImage(file), port_addr(file) + 54);
  file[0] = 'X';
  EXPECT_EQ(flCreateTextureFromBMP_2(file, 4), 0u);
  EXPECT_EQ(plBMPGetPixelAddressFromImage(file), 0u);
  EXPECT_EQ(flTexture[0].in_use, 0);
}

TEST(resource_lists, a_texture_number_loads_once) {
  reset_slots();
  // 0xFF marks a texture number as not loaded. Once loaded, the entry holds the position in
  // TexWork, here 0.
  memset(TexCtrlWork, 0xFF, sizeof TexCtrlWork);
  memset(PalWork, 0xFF, sizeof PalWork);
  for (int i = 0; i < 64; i++) PalWork[2 * i + 1] = 0;
  TexWorkPtr = 0;
  PalWorkPtr = 0;
  static uint8_t data[32 * 32 + 1024];
  uint8_t entry[16] = {};
  // The entry starts like a raw header, with width, height, flags and data address, and carries
  // the palette's number in its last two bytes.
  put16(entry, 32);
  put16(entry + 2, 32);
  put32(entry + 4, 0x24);
  put32(entry + 8, port_addr(data));
  put16(entry + 14, 0x1234);
  EXPECT_EQ(AR_load_texture_once_memory(5, entry), 0);
  EXPECT_EQ(TexCtrlWork[5], 0);
  EXPECT_EQ(TexWorkPtr, 1);
  EXPECT_EQ(PalWorkPtr, 1);
  // PalWork is a list of pairs: the whole packed handle as stored in TexWork, then the palette's
  // number.
  EXPECT_EQ(PalWork[0], static_cast<int32_t>(TexWork[0]));
  EXPECT_EQ(PalWork[1], 0x1234);
  uint32_t in_use = 0;
  for (const FL_TEXTURE_REC& r : flTexture) in_use += r.in_use;
  // The second load must be turned away before a texture is created, or the slots it took would
  // have no owner. The count of used slots before and after shows this.
  EXPECT_EQ(AR_load_texture_once_memory(5, entry), -1);
  uint32_t after = 0;
  for (const FL_TEXTURE_REC& r : flTexture) after += r.in_use;
  EXPECT_EQ(after, in_use);
  EXPECT_EQ(AR_load_texture_once_memory(3072, entry), -1);
  // Counts outside their lists are full lists: nothing is created or written past them.
  struct bad_count { int32_t tex, pal; };
  // Each row spoils one count and keeps the other valid, so both limits, 128 textures and 64
  // palettes, are tested on their own. Texture 7 must stay marked as not loaded.
  const bad_count bad_counts[] = {{128, 1}, {200, 1}, {-1, 1}, {2, 64}, {2, 90}, {2, -1}};
  for (const bad_count& b : bad_counts) {
    CASE("TexWorkPtr*1000+PalWorkPtr", b.tex * 1000 + b.pal);
    TexWorkPtr = b.tex;
    PalWorkPtr = b.pal;
    EXPECT_EQ(AR_load_texture_once_memory(7, entry), -1);
    EXPECT_EQ(TexCtrlWork[7], 0xFF);
    EXPECT_EQ(TexWorkPtr, b.tex);
    EXPECT_EQ(PalWorkPtr, b.pal);
  }
  TexWorkPtr = 1;
  PalWorkPtr = 1;
  // Flags above 0x3FFFF register an empty handle.
  put32(entry + 4, 0x40000);
  EXPECT_EQ(AR_load_texture_once_memory(6, entry), 0);
  EXPECT_EQ(TexWork[1], 0u);
  reset_slots();
}

// Pictures whose headers point past the end of memory are refused without reading there; random
// damage to valid pictures never traps and never leaves a slot claiming more bytes than its block.
TEST(picture_formats, damaged_pictures_are_refused_safely) {
  reset_slots();
  // A page of its own at the end of memory, beyond everything the heap holds.
  __builtin_wasm_memory_grow(0, 1);
  uint32_t memory_end = static_cast<uint32_t>(__builtin_wasm_memory_size(0)) * 65536u;
  constexpr uint32_t tail_size = 8192;  // room for the largest picture written below
  uint8_t* tail = port_at<uint8_t>(memory_end - tail_size);
  tim2_picture s;
  write_tim2(tail, s, 0);
  // Rewrites the width in the picture header at 16. The indices would then need 32768 bytes, while
  // the tail has 8192.
  put16(tail + 16 + 20, 1024);  // 1024 x 32 bytes of indices no longer fit before the end
  EXPECT_EQ(flCreateTextureFromTIM2_2(tail, 4), 0u);
  // 256 x 256 x 4 = 262144 bytes are claimed with just 1024 left before the end of memory.
  THD_REC thd{256, 256, 0x04, memory_end - 1024};
  EXPECT_EQ(flCreateTextureFromMemory(&thd, 4), 0u);
  // The indices fit, the colours do not: the texture is made, without a palette.
  thd = THD_REC{64, 64, 0x24, memory_end - 4096};
  uint32_t made = flCreateTextureFromMemory(&thd, 4);
  EXPECT_TRUE(made >= 1 && made <= 256);
  // A failed expectation does not end the test, so the handle is checked again before it is used
  // as an index.
  if (made >= 1 && made <= 256) {
    EXPECT_EQ(flTexture[made - 1].size, 4096);
    flReleaseTextureHandle(made);
  }
  for (const FL_TEXTURE_REC& rec : flPalette) EXPECT_EQ(rec.in_use, 0);
  memset(tail, 0, 64);
  tail[0] = 'B';
  tail[1] = 'M';
  put32(tail + 10, 54);
  put32(tail + 18, 64);
  put32(tail + 22, 64);
  put16(tail + 28, 24);
  // 64 x 64 pixels of 3 bytes need 12288 bytes, more than the whole tail.
  EXPECT_EQ(flCreateTextureFromBMP_2(tail, 4), 0u);
  // The unchecked CLUT lookup still reads nothing past the end.
  EXPECT_EQ(GetTim2ClutData(port_at<uint8_t>(memory_end - 16)), 0u);
  for (const FL_TEXTURE_REC& rec : flTexture) EXPECT_EQ(rec.in_use, 0);
  reset_slots();

  uint32_t seed = 12345;
  // A fixed seed makes every run damage the same bytes, so a failure can be repeated. The low 8
  // bits are dropped because they repeat after short periods in this kind of generator.
  auto next = [&]() { seed = seed * 1103515245u + 12345u; return seed >> 8; };
  for (int round = 0; round < 3000; round++) {
    uint32_t size;
    int kind = round % 3;
    if (kind == 0) {
      tim2_picture t;
      t.image_type = static_cast<uint8_t>(1 + next() % 5);
      // The colour count matches the index width, so before the damage each indexed picture is a
      // valid one with a palette.
      t.clut_colours = t.image_type == 4 ? 16 : 256;
      size = write_tim2(tail, t, 0);
    } else if (kind == 1) {
      size = write_pic(file, next() & 1);
      memcpy(tail, file, size);
    } else {
      memset(tail, 0, 64);
      tail[0] = 'B';
      tail[1] = 'M';
      put32(tail + 10, 54);
      put32(tail + 18, 32);
      put32(tail + 22, 32);
      put16(tail + 28, 24);
      // For the BMP just the header counts as its size, so all four damaged bytes land in the
      // fields that decide where and how much is read.
      size = 64;
    }
    for (int k = 0; k < 4; k++) tail[next() % (size ? size : 1)] = static_cast<uint8_t>(next());
    uint32_t r = kind == 0 ? flCreateTextureFromTIM2_2(tail, 4) : kind == 1 ? flCreateTextureFromPIC_2(tail, 4)
                                                                           : flCreateTextureFromBMP_2(tail, 4);
    (void)r;
    for (uint32_t i = 0; i < 256; i++) {
      const FL_TEXTURE_REC& rec = flTexture[i];
      if (!rec.in_use) continue;
      // The largest size allowed is 1024 x 1024 pixels of 4 bytes. The first failure ends the
      // scan, which keeps one bad round from filling the log.
      if (!EXPECT_TRUE(rec.size <= 1024 * 1024 * 4)) break;
    }
    // Frees whatever this round made. Without it the slots would run out and later rounds would be
    // refused for that reason instead of for their damage.
    reset_slots();
  }
}

// A picture converted by ImageMagick from a pattern the test knows: rows come out bottom-up and
// without row padding; an 8-bit palette BMP is refused.
SCENARIO(bmp_fixtures) {
  if (port_test::scenario_argc < 2) {
    port_test::write("usage: bmp_fixtures <pattern.ppm> <truecolor.bmp> [palette.bmp]\n");
    port_test::current_failed = true;
    return;
  }
  static uint8_t ppm[64 * 1024], bmp[64 * 1024];
  FILE* f = fopen(port_test::scenario_argv[0], "rb");
  ASSERT_TRUE(f != nullptr);
  size_t ppm_size = fread(ppm, 1, sizeof ppm, f);
  fclose(f);
  f = fopen(port_test::scenario_argv[1], "rb");
  ASSERT_TRUE(f != nullptr);
  fread(bmp, 1, sizeof bmp, f);
  fclose(f);
  // "P6\n32 32\n255\n" then 32 x 32 RGB.
  const uint8_t* rgb = ppm + (ppm_size - 32 * 32 * 3);
  uint32_t h = flCreateTextureFromBMP_2(bmp, 4);
  ASSERT_TRUE(h >= 1 && h <= 256);
  const uint8_t* px = block(flTexture[h - 1]);
  bool same = true;
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 96; x++) same = same && px[y * 96 + x] == rgb[(31 - y) * 96 + x];
  EXPECT_TRUE(same);
  EXPECT_EQ(flTexture[h - 1].size, 32 * 32 * 3);
  if (port_test::scenario_argc >= 3) {
    f = fopen(port_test::scenario_argv[2], "rb");
    ASSERT_TRUE(f != nullptr);
    fread(bmp, 1, sizeof bmp, f);
    fclose(f);
    // The palette picture is optional on the command line. It reuses the same buffer, and the
    // loader must refuse it for its 8-bit depth.
    EXPECT_EQ(flCreateTextureFromBMP_2(bmp, 4), 0u);
  }
  port_test::write(port_test::current_failed ? "bmp fixtures failed\n" : "bmp fixtures ok\n");
}
