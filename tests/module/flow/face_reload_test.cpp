// Deferred face reloads: the walk of reload_flag with its chained follow-ups, which players'
// cockpit faces reload, and the copy into an existing texture.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/fl_texture_slots.h"
#include "port/hal/texture_records.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/texture_fixtures.h"

namespace {

using namespace texture_test;

// Every face table entry points at one packed picture; each texture a reload may reach starts
// from another picture, so the textures now holding the packed one are the faces reloaded.
constexpr uint32_t face_textures = 16;
constexpr uint32_t packed_at = 0x100000;  // inside the free work area, clear of every table
uint32_t texture_handles[face_textures];
uint8_t fresh_picture[4096];

void point_table_at_picture(uint32_t table, uint32_t words) {
  for (uint32_t i = 0; i < words; i++) {
    uint32_t entry = table + 4 * i;
    uint32_t offset = RAM_FREE_WORK_START + packed_at - table;
    memcpy(port_at<uint8_t>(entry), &offset, 4);
  }
}

// The conversion tables name textures 0-15 in turn; each has a handle of its own.
void face_textures_setup() {
  reset_slots();
  static uint8_t old_picture[4096];
  tim2_picture s;
  write_tim2(old_picture, s, 1);
  write_tim2(fresh_picture, s, 100);
  for (uint32_t i = 0; i < face_textures; i++) {
    texture_handles[i] = flCreateTextureFromTIM2_2(old_picture, 4);
    TexCtrlWork[2192 + i] = static_cast<uint8_t>(i);
    TexWork[i] = texture_handles[i];
  }
  // Distinct numbers for the entries the reloads use: dm00 0-1, dm01 2-7, dm04 8-13, dm20's
  // fourth 14.
  const struct {
    uint8_t* table;
    uint32_t first;
  } tables[] = {{dm00_tex_conv, 0}, {dm01_tex_conv, 2}, {dm04_tex_conv, 8}, {dm20_tex_conv, 11}};
  for (const auto& t : tables) {
    for (uint32_t i = 0; i < 8; i++) t.table[i] = static_cast<uint8_t>(t.first + i < face_textures ? t.first + i : 15);
  }
  pack_literals(port_at<uint8_t>(RAM_FREE_WORK_START + packed_at), fresh_picture, sizeof fresh_picture);
  uint32_t free_area = RAM_FREE_WORK_START;
  point_table_at_picture(free_area + 0x2E9000, 108);  // select faces
  point_table_at_picture(free_area + 0x236000, 7);    // result faces
  point_table_at_picture(free_area + 0x758000, 3);    // special and player 1's cockpit faces
  point_table_at_picture(free_area + 0x797000, 3);    // player 2's cockpit faces
}

// How many of the textures hold the packed picture now.
uint32_t reloads() {
  const uint8_t* pixels = port_at<uint8_t>(plTIM2GetPixelAddressFromImage(fresh_picture));
  uint32_t n = 0;
  for (uint32_t i = 0; i < face_textures; i++) {
    PL_CONTEXT lock{};
    if (flLockTexture(0, texture_handles[i] & 0xFFFF, &lock, 0) == 0) continue;
    if (memcmp(port_at<uint8_t>(lock.pixels), pixels, 1024) == 0) n++;
    flUnlockTexture(texture_handles[i] & 0xFFFF);
  }
  return n;
}

void face_setup() {
  static uint32_t area;
  if (area == 0) {
    flInitialize();
    area = flAllocMemory(0x800000);
  }
  RAM_FREE_WORK_START = area;
  memset(port_at<uint8_t>(area), 0, 0x800000);
  memset(SystemWork, 0, sizeof SystemWork);
  Sys = port_addr(SystemWork);
  memset(&player_work, 0, sizeof player_work);
  memset(SelectWork, 0, sizeof SelectWork);
  face_textures_setup();
}

uint8_t* player_bytes(uint32_t p) { return reinterpret_cast<uint8_t*>(&player_work[p]); }

}  // namespace

TEST(face_reload, each_flag_reloads_its_faces_and_leaves_its_follow_up) {
  struct row {
    const char* label;
    uint32_t flag, faces, next;
  };
  const row rows[] = {
      {"1 select face of player 1", 1, 1, 0}, {"2 select face of player 2", 2, 1, 0},
      {"3 then 2", 3, 1, 2},                   {"4 clears only", 4, 0, 0},
      {"5 result face of player 1", 5, 1, 0}, {"6 result face of player 2", 6, 1, 0},
      {"7 then 6", 7, 1, 6},                   {"8 cockpit faces", 8, 2, 0},
      {"9 special face", 9, 1, 0},             {"10 clears only", 10, 0, 0},
      {"0 nothing pending", 0, 0, 0},
  };
  for (const row& r : rows) {
    port_test::case_label = r.label;
    face_setup();
    SystemWork[273] = 2;
    for (uint32_t p = 0; p < 2; p++) {
      player_bytes(p)[1326] = 0;
      player_bytes(p)[1325] = 1;  // one cockpit face each
    }
    reload_flag = r.flag;
    uint32_t before = reloads();
    Reload_set();
    EXPECT_EQ(reloads() - before, r.faces);
    EXPECT_EQ(reload_flag, r.next);
    // The follow-up reloads once on the next frame and then clears.
    before = reloads();
    Reload_set();
    EXPECT_EQ(reloads() - before, r.next ? 1u : 0u);
    EXPECT_EQ(reload_flag, 0u);
  }
  port_test::case_label = nullptr;
}

TEST(face_reload, cockpit_players_follow_system_byte_273) {
  struct row {
    uint8_t which;
    uint32_t faces;  // player 1 has two faces, player 2 three
  };
  const row rows[] = {{0, 3}, {1, 2}, {2, 5}, {3, 5}};
  for (const row& r : rows) {
    port_test::case_index = r.which;
    face_setup();
    SystemWork[273] = r.which;
    player_bytes(0)[1326] = 1;
    player_bytes(0)[1325] = 3;
    player_bytes(1)[1326] = 0;
    player_bytes(1)[1325] = 3;
    uint32_t before = reloads();
    pit_face_reload();
    EXPECT_EQ(reloads() - before, r.faces);
  }
  port_test::case_index = -1;
}

TEST(face_reload, select_faces_outside_the_table_or_state_reload_nothing) {
  face_setup();
  uint32_t before = reloads();
  player_bytes(0)[1341] = 2;  // colour 2: 96 and more
  sel_face_reload(0);
  EXPECT_EQ(reloads() - before, 0u);
  player_bytes(1)[1341] = 1;
  SelectWork[7] = 3;
  sel_face_reload(1);
  EXPECT_EQ(reloads() - before, 0u);
  SelectWork[7] = 2;
  sel_face_reload(1);
  EXPECT_EQ(reloads() - before, 1u);
}

TEST(face_reload, copy_into_an_indexed_texture_and_its_palette) {
  using namespace texture_test;
  reset_slots();
  static uint8_t file[4096], fresh[4096];
  tim2_picture s;  // 32 x 32, 8-bit, 256 colours of 4 bytes
  write_tim2(file, s, 1);
  uint32_t handle = flCreateTextureFromTIM2_2(file, 4);
  ASSERT_TRUE((handle & 0xFFFF) != 0 && (handle >> 16) != 0);
  TexCtrlWork[2192 + 5] = 7;
  TexWork[7] = handle;
  write_tim2(fresh, s, 100);
  const uint8_t* pixels = port_at<uint8_t>(plTIM2GetPixelAddressFromImage(fresh));
  const uint8_t* colours = port_at<uint8_t>(plTIM2GetPaletteAddressFromImage(fresh));
  EXPECT_EQ(CommonTextureReloadA(2192 + 5, port_addr(pixels), port_addr(colours)), 1);

  PL_CONTEXT lock{};
  ASSERT_TRUE(flLockTexture(0, handle & 0xFFFF, &lock, 0) != 0);
  EXPECT_EQ(memcmp(port_at<uint8_t>(lock.pixels), pixels, 1024), 0);
  flUnlockTexture(handle & 0xFFFF);
  PL_CONTEXT clut{};
  ASSERT_TRUE(flLockPalette(0, handle >> 16, &clut, 0) != 0);
  static uint8_t expected[1024];
  memcpy(expected, colours, 1024);
  flPS2ConvertAlpha(expected, 256, 1);
  EXPECT_EQ(memcmp(port_at<uint8_t>(clut.pixels), expected, 1024), 0);
  flUnlockPalette(handle >> 16);

  // A number without a handle copies nothing.
  TexWork[7] = 0xFFFFFFFFu;
  EXPECT_EQ(CommonTextureReloadA(2192 + 5, port_addr(pixels), port_addr(colours)), -1);
  reset_slots();
}
