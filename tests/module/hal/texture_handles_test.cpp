// Texture and palette slots: handle forms, the slot search, records filled from contexts, release
// and reuse, locks and the console memory queries.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "game/graphics/fl_system_memory.h"
#include "game/graphics/fl_texture_slots.h"
#include "port/hal/texture_records.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/texture_fixtures.h"

using namespace texture_test;

// Handles run from 1 to 256 and index the table at handle - 1. The search takes the lowest free
// slot, and 257 is the answer when there is none.
TEST(texture_handles, the_257th_texture_finds_no_slot_and_a_release_is_reused) {
  reset_slots();
  PL_CONTEXT ctx = direct_context(32, 32, 4, 0);
  for (uint32_t i = 1; i <= 256; i++) {
    CASE("creation", i);
    ASSERT_EQ(flCreateTextureHandle(&ctx, 4), i);
  }
  CASE("full", 257);
  // Kept to show that a failed creation changes nothing: no new epoch and no memory handle taken.
  uint32_t epoch = port_tex_epoch;
  int32_t live = flps2_memory_handles.live;
  EXPECT_EQ(flCreateTextureHandle(&ctx, 4), 257u);
  EXPECT_EQ(port_tex_epoch, epoch);
  EXPECT_EQ(flps2_memory_handles.live, live);
  EXPECT_EQ(flPS2GetTextureHandle(), 257u);

  EXPECT_EQ(flReleaseTextureHandle(100), 1);
  EXPECT_EQ(flTexture[99].in_use, 0);
  EXPECT_EQ(flps2_memory_handles.live, live - 1);
  // A slot already free gives 0, as do the handles 0 and 257 outside the range, so a double
  // release leaves the live count alone.
  EXPECT_EQ(flReleaseTextureHandle(100), 0);
  EXPECT_EQ(flCreateTextureHandle(&ctx, 4), 100u);
  EXPECT_EQ(flReleaseTextureHandle(0), 0);
  EXPECT_EQ(flReleaseTextureHandle(257), 0);
  reset_slots();
}

TEST(texture_handles, records_follow_the_storage_mode) {
  reset_slots();
  struct row { int32_t w, h, format, size, blocks, psm; };
  // size is the exact number of bytes, while blocks counts whole pages of 32. A 64 x 64 4-bit
  // texture has 2,048 bytes but still takes a full page. The 1024 x 1024 8-bit one covers 8 x 16
  // pages, hence 128 x 32 = 4,096 blocks.
  const row rows[] = {
      {64, 64, 0, 2048, 32, 20},   // 4-bit: one 128 x 128 page
      {64, 64, 1, 4096, 32, 19},   // 8-bit: one 128 x 64 page
      {64, 64, 2, 8192, 32, 2},    // 16-bit: one 64 x 64 page
      {64, 64, 4, 16384, 64, 0},   // 32-bit: two 64 x 32 pages
      {256, 32, 3, 24576, 128, 1},
      {1024, 1024, 1, 1048576, 4096, 19},
  };
  for (const row& r : rows) {
    CASE("format", r.format);
    PL_CONTEXT ctx = direct_context(r.w, r.h, r.format, 0);
    uint32_t h = flCreateTextureHandle(&ctx, 3);
    ASSERT_TRUE(h >= 1 && h <= 256);
    const FL_TEXTURE_REC& rec = flTexture[h - 1];
    EXPECT_EQ(rec.size, r.size);
    EXPECT_EQ(rec.blocks, r.blocks);
    EXPECT_EQ(rec.psm, r.psm);
    EXPECT_EQ(rec.flags, 3);
    EXPECT_EQ(rec.changed, 1);
    EXPECT_EQ(flPS2GetTextureVramBlock(&rec), static_cast<uint16_t>(r.blocks));
    EXPECT_EQ(flPS2GetTextureSize(&rec), r.size);
    EXPECT_EQ(rec.width_exp, port_log2_ladder(r.w));
    flReleaseTextureHandle(h);
  }
  reset_slots();
}

TEST(texture_handles, a_side_that_is_not_a_power_of_two_keeps_the_slot_without_pixels) {
  reset_slots();
  struct row { int32_t w, h; };
  // Powers of two can fail as well: 16 is too small and 2048 too large, while 32 and 1024 are
  // accepted elsewhere in these tests.
  const row rows[] = {{48, 32}, {32, 48}, {16, 32}, {2048, 32}, {32, 0}};
  for (const row& r : rows) {
    CASE("width", r.w);
    PL_CONTEXT ctx = direct_context(r.w, r.h, 4, 0);
    uint32_t h = flCreateTextureHandle(&ctx, 4);
    ASSERT_TRUE(h >= 1 && h <= 256);
    // The creation still returns a real handle and occupies its slot, so the caller has to release
    // it although it has no size and no memory.
    EXPECT_EQ(flTexture[h - 1].in_use, 1);
    EXPECT_EQ(flTexture[h - 1].size, 0);
    EXPECT_EQ(flTexture[h - 1].mem_handle, 0);
    EXPECT_EQ(flReleaseTextureHandle(h), 1);
  }
  reset_slots();
}

TEST(texture_handles, palette_records_and_index_forms) {
  reset_slots();
  static uint8_t colours[256 * 4];
  for (int i = 0; i < 1024; i++) colours[i] = static_cast<uint8_t>(i);
  PL_CONTEXT full = palette_context(256, 4, colours);
  PL_CONTEXT small = palette_context(16, 2, colours);
  uint32_t a = flCreatePaletteHandle(&full, 4);
  uint32_t b = flCreatePaletteHandle(&small, 4);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  // Colours are stored as a block, 256 as 16 x 16 and 16 as 8 x 2. Both palettes report 4 blocks,
  // even though the small one has just 32 bytes.
  EXPECT_EQ(flPalette[0].width, 16);
  EXPECT_EQ(flPalette[0].height, 16);
  EXPECT_EQ(flPalette[0].blocks, 4);
  EXPECT_EQ(flPalette[0].size, 1024);
  EXPECT_EQ(flPalette[1].width, 8);
  EXPECT_EQ(flPalette[1].height, 2);
  EXPECT_EQ(flPalette[1].blocks, 4);
  EXPECT_EQ(flPalette[1].size, 32);
  EXPECT_EQ(flPS2GetPaletteVramBlock(&flPalette[1]), 4);

  // The lock takes the index and gives a palette view of the slot's own colours.
  PL_CONTEXT view;
  // The view is a single row again, whatever shape the record has: 256 colours of 4 bytes give a
  // pitch of 1,024. The lock wants the plain index, so the shifted form a << 16 is refused below,
  // like the empty slot 3.
  ASSERT_EQ(flLockPalette(0, a, &view, 0), 1);
  EXPECT_EQ(view.width, 256);
  EXPECT_EQ(view.height, 1);
  EXPECT_EQ(view.format, 4);
  EXPECT_EQ(view.pitch, 1024);
  EXPECT_EQ(memcmp(port_at<uint8_t>(view.pixels), colours, 1024), 0);
  EXPECT_EQ(flPalette[0].lock_addr, view.pixels);
  ASSERT_EQ(flLockPalette(0, b, &view, 0), 1);
  EXPECT_EQ(view.width, 16);
  EXPECT_EQ(view.pitch, 32);
  EXPECT_EQ(flLockPalette(0, a << 16, &view, 0), 0);
  EXPECT_EQ(flLockPalette(0, 3, &view, 0), 0);

  uint32_t epoch = port_tex_epoch;
  EXPECT_EQ(flUnlockPalette(a), 1);
  EXPECT_EQ(flPalette[0].lock_addr, 0u);
  // An unlock counts as a change to the colours, so it moves the epoch on by one.
  EXPECT_EQ(port_tex_epoch, epoch + 1);
  // The console-layer calls take the shifted handle, or a texture pair's high half.
  EXPECT_EQ(flPS2CreatePaletteHandle(b << 16), 1);
  // The low half, 0x1234, is ignored. These two calls each advance the epoch, which with the
  // unlock makes three.
  EXPECT_EQ(flPS2CreatePaletteHandle(b << 16 | 0x1234), 1);
  EXPECT_EQ(port_tex_epoch, epoch + 3);
  EXPECT_EQ(flPS2GetPaletteHandle(), 3u << 16);

  // A palette context with a height other than 1 or an odd colour size takes nothing.
  PL_CONTEXT tall = palette_context(256, 4, colours);
  // A refused palette context returns 0 and leaves slot 3 free, unlike a full texture table, which
  // answers 257.
  tall.height = 2;
  EXPECT_EQ(flCreatePaletteHandle(&tall, 4), 0u);
  PL_CONTEXT wide = palette_context(256, 5, colours);
  EXPECT_EQ(flCreatePaletteHandle(&wide, 4), 0u);
  EXPECT_EQ(flPalette[2].in_use, 0);
  reset_slots();
}

TEST(texture_handles, lock_gives_the_slot_pixels_and_unlock_marks_it) {
  reset_slots();
  static uint8_t pixels[64 * 64 / 2];
  // 7 is odd, so the bytes go through all 256 values before repeating and a shifted copy would not
  // compare equal.
  for (uint32_t i = 0; i < sizeof pixels; i++) pixels[i] = static_cast<uint8_t>(i * 7);
  PL_CONTEXT ctx = direct_context(64, 64, 0, pixels);
  ctx.flags = 4;
  uint32_t h = flCreateTextureHandle(&ctx, 4);
  PL_CONTEXT lock;
  ASSERT_EQ(flLockTexture(0, h, &lock, 0), 1);
  EXPECT_EQ(lock.flags, 6);
  EXPECT_EQ(lock.width, 64);
  EXPECT_EQ(lock.format, 0);
  // Pitch is in bytes: 64 pixels of 4 bits make 32.
  EXPECT_EQ(lock.pitch, 32);
  EXPECT_EQ(lock.channel[0].bits, 0);
  EXPECT_EQ(memcmp(port_at<uint8_t>(lock.pixels), pixels, sizeof pixels), 0);
  EXPECT_EQ(flTexture[h - 1].lock_addr, lock.pixels);
  EXPECT_EQ(flLockTexture(0, 0, &lock, 0), 0);
  EXPECT_EQ(flLockTexture(0, h + 1, &lock, 0), 0);
  uint32_t epoch = port_tex_epoch;
  EXPECT_EQ(flUnlockTexture(h), 1);
  EXPECT_EQ(flTexture[h - 1].lock_addr, 0u);
  EXPECT_EQ(port_tex_epoch, epoch + 1);
  // The low half is the texture and the high half the palette. Palette 5 is not in use and 0xFFFF
  // is outside both tables, so of four halves one counts; the call still returns 1.
  uint32_t pairs[2] = {h | 5u << 16, 0xFFFFFFFFu};
  EXPECT_EQ(flReloadTexture(2, pairs), 1);
  EXPECT_EQ(port_tex_epoch, epoch + 2);  // only the texture is in use
  reset_slots();
}

TEST(console_memory, temporary_buffer_alignment_and_exact_fill) {
  flPS2SystemTmpBuffInit();
  uint32_t first = flPS2GetSystemTmpBuff(100, 16);
  EXPECT_EQ(first % 16, 0u);
  // The first request ends at offset 100, which rounds up to 112 for an alignment of 16. The third
  // starts right at 112 + 100 = 212, as an alignment of 0 adds no padding.
  EXPECT_EQ(flPS2GetSystemTmpBuff(100, 16), first + 112);
  EXPECT_EQ(flPS2GetSystemTmpBuff(1, 0), first + 212);
  flPS2SystemTmpBuffFlush();
  // A request for no bytes reads the current position without moving it. The next one asks for the
  // whole buffer, which fits only because the flush went back to the start, and must not be taken
  // for an overflow.
  uint32_t start = flPS2GetSystemTmpBuff(0, 1);
  EXPECT_EQ(flPS2GetSystemTmpBuff(0x80000, 1), start);
  port_tmpbuff_select(1);
  uint32_t other = flPS2GetSystemTmpBuff(0, 1);
  EXPECT_NE(other, start);
  // The selection is shared state, so the first buffer is put back for whatever runs next.
  port_tmpbuff_select(0);
}

TEST(console_memory, screen_queries) {
  EXPECT_EQ(flPS2GetTextureBuffWidth(1), 1);
  EXPECT_EQ(flPS2GetTextureBuffWidth(3), 2);
  EXPECT_EQ(flPS2GetTextureBuffWidth(1024), 10);
  // 1024 is the last width with an exponent, 10; anything wider here falls back to 1. The 3 above
  // shows rounding up, to 2.
  EXPECT_EQ(flPS2GetTextureBuffWidth(1025), 1);
  flPS2SetClearColor(0x00123456);
  EXPECT_EQ(flPS2GetClearColor(), 0x00123456u);
  flPS2SetDispalyXY(12, -3);
  int32_t x, y;
  port_display_offset(&x, &y);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, -3);
  EXPECT_EQ(flPS2ConvScreenFX(10.0f), 10.0f);
  // Vertical positions are halved, horizontal ones kept.
  EXPECT_EQ(flPS2ConvScreenFY(10.0f), 5.0f);
  EXPECT_EQ(flPS2GetSystemBuffAdrs(0), 0u);
  EXPECT_EQ(flPS2GetSystemBuffAdrs(0x3000), 0u);
}

SCENARIO(tmpbuff_overflow) {
  flPS2SystemTmpBuffInit();
  // Fills the buffer exactly, which is allowed, so that the single byte after it is what
  // overflows.
  flPS2GetSystemTmpBuff(0x80000, 1);
  flPS2GetSystemTmpBuff(1, 1);
}

SCENARIO(tmpbuff_negative) {
  flPS2SystemTmpBuffInit();
  flPS2GetSystemTmpBuff(-1, 1);
}

// A flip's reset before the library start took the buffers: nothing to hand out.
SCENARIO(tmpbuff_before_start) {
  flPS2SystemTmpBuffFlush();
  flPS2GetSystemTmpBuff(16, 1);
}

SCENARIO(memory_handles_exhausted) {
  // The handles are not given back, so 0x3000 requests use up the table.
  for (int i = 0; i < 0x3000; i++) flPS2GetSystemMemoryHandle(1);
}

// Creations write "<prefix>.txt" lines and "<prefix>_<kind><index>.bin" pixel files; the scenario
// prints them back for the whole-program test to check.
SCENARIO(tex_dump) {
  const char* prefix = getenv("PORT_TEX_DUMP");
  char path[600];
  if (prefix) {
    // Lines are appended: start from an empty file.
    snprintf(path, sizeof path, "%s.txt", prefix);
    // Has to come before the creation below, or lines from an earlier run would be printed with
    // the new ones.
    remove(path);
  }
  static uint8_t file[4096];
  tim2_picture s;
  // 4-bit pixels can index 16 colours, so the fixture's default of 256 is lowered to match. The
  // file is 16 + 48 + 512 + 64 = 640 bytes, well inside the array.
  s.image_type = 4;
  s.clut_colours = 16;
  write_tim2(file, s, 1);
  uint32_t pair = flCreateTextureFromTIM2_2(file, 3);
  // Without the variable the scenario just makes the texture, and there is no dump to read back.
  if (!prefix) return;
  FILE* f = fopen(path, "r");
  ASSERT_TRUE(f != nullptr);
  char line[128];
  while (fgets(line, sizeof line, f)) port_test::write(line);
  fclose(f);
  snprintf(path, sizeof path, "%s_t%u.bin", prefix, pair & 0xFFFF);
  f = fopen(path, "rb");
  ASSERT_TRUE(f != nullptr);
  // Twice the expected 512 bytes, so a dump that is too long shows up in n instead of being cut to
  // the right length.
  static uint8_t bin[1024];
  size_t n = fread(bin, 1, sizeof bin, f);
  fclose(f);
  EXPECT_EQ(n, 512u);
  // The picture header starts at 16 and its pixels 48 bytes later, so the dump is compared with
  // the file from byte 64.
  EXPECT_EQ(memcmp(bin, file + 16 + tim2_pixel_offset(s), 512), 0);
  port_test::write(port_test::current_failed ? "dump differs\n" : "dump matches\n");
}
