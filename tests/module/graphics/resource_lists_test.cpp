// The scene resource lists: what the releases give back, what the starts empty, the texture
// creator by kind and the scene release.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/clay_display_list.h"
#include "game/graphics/resource_lists.h"
#include "port/hal/scene_assets.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/texture_fixtures.h"

using namespace texture_test;

namespace {

uint8_t texels[32 * 32 * 4];
uint32_t colours[16];

uint32_t indexed_pair() {
  PL_CONTEXT ctx = direct_context(32, 32, 1, texels);
  ctx.flags = 4;
  uint32_t t = flCreateTextureHandle(&ctx, 0);
  PL_CONTEXT pc = palette_context(16, 4, colours);
  return t | flCreatePaletteHandle(&pc, 0) << 16;
}

uint32_t direct_texture() {
  PL_CONTEXT ctx = direct_context(32, 32, 4, texels);
  return flCreateTextureHandle(&ctx, 0);
}

// A clay the clay table accepts (program 12 for render state 0).
struct clay_source {
  uint8_t prims[100] = {};
  uint8_t verts[40] = {};
  CLAY_SOURCE src{};
  clay_source() {
    src.kind = 0x21000;
    src.primitives = 1;
    src.stream = port_addr(prims);
    src.format = 0x25;
    src.vertex_array = port_addr(verts);
    src.vertices = 1;
    src.vertex_bytes = 40;
    src.stream_bytes = 100;
  }
};

struct sys_scope {
  uint32_t saved = Sys;
  SYSTEM_WORK record{};
  sys_scope() { Sys = port_addr(&record); }
  ~sys_scope() { Sys = saved; }
};

}  // namespace

TEST(resource_lists, texture_release_frees_pairs_and_keeps_what_it_could_not) {
  reset_slots();
  AR_texture_work_start();
  uint32_t pair = indexed_pair();
  uint32_t plain = direct_texture();  // high half 0: palette 0 is refused, the half still set
  TexWork[0] = pair;
  TexWork[1] = plain;
  TexWork[2] = 0x0000C8u;  // texture 200 is not in use: its half stays
  TexWork[3] = 0xFFFFFFFFu;
  TexWork[4] = direct_texture();  // past the count: untouched
  TexWorkPtr = 4;
  TexCtrlWork[7] = 1;
  PalWork[0] = static_cast<int32_t>(pair);
  PalWorkPtr = 1;
  EXPECT_EQ(AR_free_texture_all(), 0);
  EXPECT_EQ(TexWork[0], 0xFFFFFFFFu);
  EXPECT_EQ(TexWork[1], 0xFFFFFFFFu);
  EXPECT_EQ(TexWork[2], 0xFFFF00C8u);
  EXPECT_EQ(TexWork[3], 0xFFFFFFFFu);
  EXPECT_EQ(flTexture[(pair & 0xFFFF) - 1].in_use, 0);
  EXPECT_EQ(flPalette[(pair >> 16) - 1].in_use, 0);
  EXPECT_EQ(flTexture[plain - 1].in_use, 0);
  EXPECT_EQ(flTexture[(TexWork[4] & 0xFFFF) - 1].in_use, 1);
  EXPECT_EQ(TexWorkPtr, 0);
  EXPECT_EQ(TexCtrlWork[7], 0xFF);
  // The palette list stays until its own reset.
  EXPECT_EQ(PalWorkPtr, 1);
  EXPECT_EQ(PalWork[0], static_cast<int32_t>(pair));
  EXPECT_EQ(AR_free_palette_all(), 0);
  EXPECT_EQ(PalWorkPtr, 0);
  EXPECT_EQ(PalWork[0], -1);
  EXPECT_EQ(PalWork[1], 0);
  // A count word past its list walks only the list.
  TexWorkPtr = 100000;
  EXPECT_EQ(AR_free_texture_all(), 0);
  reset_slots();
}

TEST(resource_lists, starts_empty_every_list) {
  TexWork[5] = 1;
  PalWork[3] = 7;
  PalWorkPtr = 9;
  TexCtrlWork[3071] = 2;
  AR_texture_work_start();
  EXPECT_EQ(TexWork[5], 0xFFFFFFFFu);
  EXPECT_EQ(PalWork[2], -1);
  EXPECT_EQ(PalWork[3], 0);
  EXPECT_EQ(PalWorkPtr | TexWorkPtr, 0);
  EXPECT_EQ(TexCtrlWork[3071], 0xFF);
  MaterialWork[831].texture = 5;
  MaterialWorkPtr = 3;
  EXPECT_EQ(AR_free_material_all(), 0);
  EXPECT_EQ(MaterialWork[831].texture, 0u);
  EXPECT_EQ(MaterialWorkPtr, 0);
  ClayWork[831].handle = 0;
  HierarchyWorkPtr = RootIDWorkPtr = 2;
  RootIDWork[0] = 77;
  memset(&HierarchyWork[0], 0x11, sizeof HierarchyWork[0]);
  EXPECT_EQ(AR_model_work_start(), 0);
  EXPECT_EQ(ClayWork[831].handle, -1);
  EXPECT_EQ(ClayWork[0].material[31], 0xFFFFFFFFu);
  EXPECT_EQ(RootIDWork[0], 0u);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&HierarchyWork[0])[100], 0);
  EXPECT_EQ(HierarchyWorkPtr | RootIDWorkPtr | ClayWorkPtr, 0);
}

TEST(resource_lists, model_release_frees_clay_handles_only) {
  clay_source a, b;
  uint32_t ha = flCreateClayHandle(&a.src, 0);
  uint32_t hb = flCreateClayHandle(&b.src, 0);
  ASSERT_TRUE(ha != 0 && hb != 0);
  AR_model_work_start();
  ClayWork[0].handle = static_cast<int32_t>(ha);
  ClayWork[1].handle = -1;                              // nothing was built
  ClayWork[2].handle = static_cast<int32_t>(port_addr(&b.src));  // an effect model's baked clay
  ClayWork[3].handle = static_cast<int32_t>(hb);       // past the count
  ClayWorkPtr = 3;
  EXPECT_EQ(AR_free_model_all(), 0);
  EXPECT_TRUE(port_clay(ha) == nullptr);
  EXPECT_TRUE(port_clay(hb) != nullptr);
  EXPECT_EQ(ClayWorkPtr, 0);
  EXPECT_EQ(ClayWork[3].handle, -1);
  flReleaseClayHandle(hb);
}

TEST(resource_lists, texture_from_a_descriptor_by_kind) {
  reset_slots();
  struct descriptor {
    int16_t present, unused2;
    uint32_t kind;
    uint32_t address;
    int16_t unused12, palette;
  };
  static_assert(sizeof(descriptor) == 16);
  // Kind 0: the descriptor is the raw header of a 16 x 16 32-bit picture.
  descriptor d{32, 32, 0x04, port_addr(texels), 0, 3};
  uint32_t tex = AR_load_texture_from_memory(port_addr(&d));
  EXPECT_TRUE(tex >= 1 && tex <= 256);
  EXPECT_EQ(flTexture[(tex & 0xFFFF) - 1].width, 32);
  EXPECT_TRUE(flTexture[(tex & 0xFFFF) - 1].mem_handle != 0);
  EXPECT_EQ(flTexture[(tex & 0xFFFF) - 1].flags, 4);
  d.kind = 0x40000;  // above 0x3FFFF
  EXPECT_EQ(AR_load_texture_from_memory(port_addr(&d)), 0u);
  d.kind = 0x10000;  // TIM2 with no picture behind the address
  memset(texels, 0, sizeof texels);
  EXPECT_EQ(AR_load_texture_from_memory(port_addr(&d)) & 0xFFFF, 0u);
  reset_slots();
}

TEST(resource_lists, scene_release_empties_everything_once) {
  sys_scope s;
  reset_slots();
  AR_texture_work_start();
  AR_material_work_start();
  AR_model_work_start();
  clay_source a;
  uint32_t clay = flCreateClayHandle(&a.src, 0);
  ClayWork[0].handle = static_cast<int32_t>(clay);
  ClayWorkPtr = 1;
  TexWork[0] = indexed_pair();
  TexWorkPtr = 1;
  MaterialWorkPtr = 4;
  FontON = 1;
  int32_t live = flCTNum;
  EXPECT_EQ(Texture_Init(), 0);
  EXPECT_EQ(flCTNum, live - 2);
  EXPECT_TRUE(port_clay(clay) == nullptr);
  EXPECT_EQ(FontON, 0);
  EXPECT_EQ(TexWorkPtr | MaterialWorkPtr | ClayWorkPtr, 0);
  // Again: the lists are empty and nothing else is released.
  uint32_t other = direct_texture();
  EXPECT_EQ(Texture_Init(), 0);
  EXPECT_EQ(flTexture[other - 1].in_use, 1);
  reset_slots();
}
