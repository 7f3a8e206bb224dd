// Whole-program runs of the pack loaders: ImageMagick's pictures through a PTX1 file, the messages
// of refused pictures and models, and random damage to packs lying at the very end of memory.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/fl_system_memory.h"
#include "port/hal/picture_packs.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/pack_fixtures.h"
#include "tests/module/hal/texture_fixtures.h"

using namespace pack_test;

namespace {

void finish(const char* what) {
  port_test::write(what);
  port_test::write(port_test::current_failed ? " failed\n" : " ok\n");
}

uint32_t read_file(const char* dir, const char* name, uint8_t* out, uint32_t capacity) {
  char path[512];
  snprintf(path, sizeof path, "%s/%s", dir, name);
  FILE* f = fopen(path, "rb");
  if (!f) return 0;
  uint32_t n = static_cast<uint32_t>(fread(out, 1, capacity, f));
  fclose(f);
  return n;
}

int32_t used_slots() {
  int32_t n = 0;
  for (int i = 0; i < fl_texture_slots; i++) n += (flTexture[i].in_use != 0) + (flPalette[i].in_use != 0);
  return n;
}

const uint8_t* pixels_of(uint32_t index, const FL_TEXTURE_REC* table) {
  return port_at<uint8_t>(flps2_memory_handles.cell[table[index - 1].mem_handle]);
}

uint8_t console_scale(uint8_t v) { return v == 255 ? 128 : v == 0 ? 0 : v < 4 ? 1 : static_cast<uint8_t>(v >> 1); }

}  // namespace

// "ptx_imagemagick <dir>": the pack and the bytes tools/make_ptx.py took from ImageMagick.
SCENARIO(ptx_imagemagick) {
  if (port_test::scenario_argc < 1) {
    port_test::write("usage: ptx_imagemagick <dir>\n");
    port_test::current_failed = true;
    return;
  }
  const char* dir = port_test::scenario_argv[0];
  static uint8_t rgba[64 * 64 * 4], indices[64 * 64], palette[1024];
  ASSERT_EQ(read_file(dir, "rgba.raw", rgba, sizeof rgba), sizeof rgba);
  ASSERT_EQ(read_file(dir, "indices.raw", indices, sizeof indices), sizeof indices);
  ASSERT_EQ(read_file(dir, "palette.raw", palette, sizeof palette), sizeof palette);
  texture_test::reset_slots();
  char path[512];
  snprintf(path, sizeof path, "%s/pictures.ptx", dir);
  uint32_t list[4];
  ASSERT_EQ(port_load_ptx_file(port_addr(path), port_addr(list), 4), 4);
  EXPECT_EQ(list[2], 0u);
  EXPECT_EQ(list[3], 0u);
  ASSERT_TRUE(list[0] != 0 && list[0] <= 0xFFFF);
  const uint8_t* px = pixels_of(list[0], flTexture);
  int32_t bad = 0;
  for (int i = 0; i < 64 * 64; i++)
    bad += memcmp(px + 4 * i, rgba + 4 * i, 3) != 0 || px[4 * i + 3] != console_scale(rgba[4 * i + 3]);
  EXPECT_EQ(bad, 0);
  ASSERT_TRUE((list[1] & 0xFFFF) != 0 && (list[1] >> 16) != 0);
  EXPECT_EQ(memcmp(pixels_of(list[1] & 0xFFFF, flTexture), indices, sizeof indices), 0);
  EXPECT_EQ(memcmp(pixels_of(list[1] >> 16, flPalette), palette, sizeof palette), 0);
  port_release_ptx(port_addr(list), 4);
  EXPECT_EQ(used_slots(), 0);
  finish("ptx imagemagick");
}

// The messages of refused pictures and models; whole-program tests match them on standard error.
SCENARIO(pack_messages) {
  static uint8_t pack[16384];
  uint32_t list[4];
  texture_test::reset_slots();
  picture p = indexed8(32, 32, 3);
  p.palette_bytes = 512;
  uint32_t size = write_ptx(pack, &p, 1);
  EXPECT_EQ(port_load_ptx(port_addr(pack), size, port_addr(list), 4), -1);

  // Every texture slot taken: the list keeps 0 for the picture.
  static uint8_t pixels[32 * 32 * 2];
  THD_REC thd{32, 32, 0x02, port_addr(pixels)};
  for (int i = 0; i < fl_texture_slots; i++) flCreateTextureFromMemory(&thd, 4);
  picture q = direct(32, 32, 2);
  size = write_ptx(pack, &q, 1);
  EXPECT_EQ(port_load_ptx(port_addr(pack), size, port_addr(list), 4), 1);
  EXPECT_EQ(list[0], 0u);
  texture_test::reset_slots();

  // The second face of a one-mesh model names index 3 of 3 vertices: its offset is
  // 16 + 12 (one reference) + 56 (one material) + 12 (mesh header) + 96 (vertices) + 16.
  const uint32_t refs[] = {1};
  const int32_t mats[] = {1};
  const uint32_t faces[] = {0, 1, 2, 2, 3, 0};
  const mesh m[] = {{3, 2, faces}};
  size = write_pmd(pack, refs, 1, mats, 1, m, 1);
  port_pmd_model model;
  EXPECT_EQ(port_load_pmd(port_addr(pack), size, port_addr(&model)), 0);
  port_pmd_model forged = {1, 1, 1, 0x100, 0x200, 0x300};
  EXPECT_EQ(port_free_pmd(port_addr(&forged)), 0);
  EXPECT_EQ(forged.mesh_table, 0x300u);
  finish("pack messages");
}

// Packs built by the tests, at the very end of memory, damaged at random and cut short: every
// load ends without a trap, leaves the pack as it was, creates nothing when it fails, and every
// texture and model it made is released again.
SCENARIO(pack_damage) {
  // The heap keeps a large free block, so nothing it hands out later lies in the page taken here.
  free(malloc(8u << 20));
  __builtin_wasm_memory_grow(0, 1);
  uint32_t end = static_cast<uint32_t>(port_memory_end());
  static uint8_t ptx[16384], pmd[16384], before[16384];
  const picture pictures[] = {direct(32, 32, 2), indexed8(32, 32, 2), indexed4(32, 64, 4), direct(16, 16, 4),
                              direct(1, 1, 3), direct(64, 32, 3)};
  uint32_t ptx_size = write_ptx(ptx, pictures, 6);
  const uint32_t refs[] = {3, 1, 4};
  const int32_t mats[] = {1, -1, 4, 9};
  const uint32_t faces[] = {0, 1, 2, 3, 2, 1, 0, 3, 1};
  const mesh meshes[] = {{4, 3, faces}, {3, 1, faces}, {0, 0, nullptr}};
  uint32_t pmd_size = write_pmd(pmd, refs, 3, mats, 4, meshes, 3);
  texture_test::reset_slots();
  uint32_t seed = 2026;
  auto next = [&]() { return (seed = seed * 1103515245u + 12345u) >> 8; };
  int32_t loaded = 0, refused = 0, leaks = 0, changed = 0, stale = 0;
  for (int round = 0; round < 4000; round++) {
    bool picture_pack = round & 1;
    const uint8_t* base = picture_pack ? ptx : pmd;
    uint32_t size = picture_pack ? ptx_size : pmd_size;
    uint8_t* tail = port_at<uint8_t>(end - size);
    memcpy(tail, base, size);
    int damage = static_cast<int>(next() % 5);
    for (int k = 0; k < damage; k++) {
      uint32_t at = next() % size;
      if (next() % 4 == 0 && at + 4 <= size) {
        uint32_t big = next() << (next() % 8);
        memcpy(tail + at, &big, 4);
      } else {
        tail[at] = static_cast<uint8_t>(next());
      }
    }
    // Sometimes the pack is said to be shorter than it is.
    uint32_t given = next() % 6 == 0 ? next() % size : size;
    uint32_t at = end - size;
    memcpy(before, tail, size);
    if (picture_pack) {
      uint32_t list[8];
      for (uint32_t& w : list) w = 0xDEADBEEF;
      int32_t n = port_load_ptx(at, given, port_addr(list), 8);
      if (n < 0) {
        refused++;
        stale += used_slots() != 0 || list[0] != 0xDEADBEEF;
      } else {
        loaded++;
        port_release_ptx(port_addr(list), n < 8 ? n : 8);
      }
      leaks += used_slots() != 0;
      texture_test::reset_slots();
    } else {
      port_pmd_model model;
      memset(&model, 0x5A, sizeof model);
      if (port_load_pmd(at, given, port_addr(&model))) {
        loaded++;
        uint32_t ids[3] = {11, 0, 13};
        port_pmd_bind(port_addr(&model), port_addr(ids), 3);
        port_free_pmd(port_addr(&model));
      } else {
        refused++;
      }
      static const port_pmd_model zero{};
      leaks += memcmp(&model, &zero, sizeof model) != 0;
    }
    changed += memcmp(before, tail, size) != 0;
  }
  EXPECT_EQ(leaks, 0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(stale, 0);
  EXPECT_TRUE(loaded > 100);
  EXPECT_TRUE(refused > 100);
  // Packs cut off by the end of memory are refused without reading there.
  uint32_t list[2];
  port_pmd_model model;
  EXPECT_EQ(port_load_ptx(end - 8, 16, port_addr(list), 2), -1);
  EXPECT_EQ(port_load_pmd(end - 8, 16, port_addr(&model)), 0);
  // The heap still serves and takes back large blocks.
  void* p = malloc(1u << 20);
  EXPECT_TRUE(p != nullptr);
  free(p);
  printf("pack damage: %d loaded, %d refused\n", static_cast<int>(loaded), static_cast<int>(refused));
  finish("pack damage");
}
