// Scene loading on scene blocks written here: texture tables, model blocks with a one-mesh AMO
// image, demo member pictures; and the limits of the resource lists.
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/clay_display_list.h"
#include "port/hal/scene_assets.h"
#include "port/runtime/module_address.h"
#include "port/runtime/port_pool.h"
#include "tests/module/hal/texture_fixtures.h"
#include "tests/module/framework/module_test.h"

namespace {

constexpr uint32_t fake_base = 0x10000000;  // the address scene blocks are "built for"
constexpr uint32_t block_offset = 0x4000;     // model block in the scene block
constexpr uint32_t packed_offset = 0x400000;  // compressed scene block in the free area

uint8_t* free_area() {
  static uint8_t* area = static_cast<uint8_t*>(malloc(free_work_size));
  RAM_FREE_WORK_START = port_addr(area);
  return area;
}

void reset_lists() {
  port_mem_init(port_mem_default_size);
  texture_test::reset_slots();
  flSystemRenderState = 0;
  memset(TexCtrlWork, 0xFF, sizeof TexCtrlWork);
  memset(TexWork, 0, sizeof TexWork);
  TexWorkPtr = 0;
  for (int32_t& p : PalWork) p = -1;
  PalWorkPtr = 0;
  MaterialWorkPtr = ClayWorkPtr = HierarchyWorkPtr = RootIDWorkPtr = 0;
  memset(model_work, 0, sizeof model_work);
  memset(ClayWork, 0, sizeof ClayWork);
  AR_scissor_flag = 0;
}

// A byte writer for building blocks.
struct writer {
  uint8_t* base;
  uint32_t at = 0;
  explicit writer(uint8_t* b) : base(b) {}
  void u32(uint32_t v) { memcpy(base + at, &v, 4), at += 4; }
  void f32(float v) { memcpy(base + at, &v, 4), at += 4; }
  void zeros(uint32_t n) { memset(base + at, 0, n), at += n; }
  // A chunk header; the size is patched by end().
  uint32_t begin(uint32_t type, uint32_t count) {
    uint32_t start = at;
    u32(type), u32(count), u32(0);
    return start;
  }
  void end(uint32_t start) {
    uint32_t size = at - start;
    memcpy(base + start + 8, &size, 4);
  }
};

void put_entry(uint8_t* table, int n, int16_t width, uint32_t flags, uint32_t picture, int16_t tag) {
  uint8_t* e = table + 16 * n;
  memset(e, 0, 16);
  int16_t height = width;
  memcpy(e, &width, 2);
  memcpy(e + 2, &height, 2);
  memcpy(e + 4, &flags, 4);
  memcpy(e + 8, &picture, 4);
  memcpy(e + 14, &tag, 2);
}

// A model block at `block` of the scene block: header, one model flag word, an AMO image with
// one textured triangle mesh using material 1, two materials (material 0 textured with the
// scene's texture 1, material 1 untextured), and an empty AHI block.
void put_model_block(uint8_t* scene, uint32_t block, uint32_t model_flags) {
  writer w(scene + block);
  w.u32(0), w.u32(0), w.u32(fake_base + 32), w.zeros(20);
  w.u32(model_flags);
  w.at = 64;
  uint32_t amo = w.at;
  uint32_t image = w.begin(0x7, 3);
  uint32_t models = w.begin(0x1, 1);
  uint32_t model = w.begin(0x2 | 0xDF00, 7);
  uint32_t c = w.begin(0x100, 1);
  w.u32(3), w.u32(0), w.u32(1), w.u32(2);
  w.end(c);
  c = w.begin(0x200, 1), w.u32(1), w.end(c);
  c = w.begin(0x400, 1), w.u32(0), w.end(c);
  c = w.begin(0x800, 3);
  for (int i = 0; i < 3; i++) w.f32(i * 1.5f), w.f32(0.0f), w.f32(1.0f);
  w.end(c);
  c = w.begin(0x1000, 3);
  for (int i = 0; i < 3; i++) w.f32(0.0f), w.f32(1.0f), w.f32(0.0f);
  w.end(c);
  c = w.begin(0x4000, 3);
  for (int i = 0; i < 3; i++) w.f32(0.25f * i), w.f32(0.5f);
  w.end(c);
  c = w.begin(0x8000, 3);
  for (int i = 0; i < 3; i++) w.f32(255.0f), w.f32(128.0f), w.f32(64.0f), w.f32(128.0f);
  w.end(c);
  w.end(model);
  w.end(models);
  uint32_t mats = w.begin(0x2, 2);
  for (int n = 0; n < 2; n++) {
    uint32_t m = w.begin(0x10, 0);
    uint32_t data = w.at;
    w.zeros(260);
    float colour = 0.5f + n;
    memcpy(scene + block + data + 16, &colour, 4);
    uint32_t textured = n == 0;
    memcpy(scene + block + data + 52, &textured, 4);
    // Texture record 0 holds the scene's texture number 1.
    w.end(m);
  }
  w.end(mats);
  uint32_t texs = w.begin(0x4, 1);
  uint32_t t = w.begin(0x20, 0);
  w.u32(1);
  w.end(t);
  w.end(texs);
  w.end(image);
  uint32_t ahi = w.at;
  uint32_t h = w.begin(0x0, 0);
  w.end(h);
  uint32_t a = fake_base + amo, b = fake_base + ahi;
  memcpy(scene + block, &a, 4);
  memcpy(scene + block + 4, &b, 4);
}

// All-literal stream of the bytes (an even count) followed by the end token.
uint32_t pack_literal(const uint8_t* data, uint32_t bytes, uint8_t* out) {
  uint32_t words = bytes / 2, o = 0;
  auto put = [&](uint16_t v) { memcpy(out + o, &v, 2), o += 2; };
  uint32_t i = 0;
  for (;;) {
    uint32_t group = words - i < 16 ? words - i : 16;
    uint16_t flag = group < 16 ? static_cast<uint16_t>(0x8000 >> group) : 0;
    put(flag);
    for (uint32_t k = 0; k < group; k++, i++) {
      uint16_t v;
      memcpy(&v, data + 2 * i, 2);
      put(v);
    }
    if (group < 16) break;
  }
  put(0);
  put(0);
  return o;
}

// The scene block for `type`: built in a scratch buffer, packed into the free area, the type's
// record pointing at it.
void stage_scene(int32_t type, const uint8_t* scene, uint32_t bytes) {
  uint8_t* f = free_area();
  pack_literal(scene, bytes, f + packed_offset);
  load_adrs_tbl[type * 2] = block_offset;
  load_adrs_tbl[type * 2 + 1] = packed_offset;
}

}  // namespace

TEST(scene_load, standard_scene_builds_textures_materials_and_a_clay) {
  reset_lists();
  static uint8_t scene[0x6000];
  memset(scene, 0, sizeof scene);
  // Entry 0: a raw 32 x 32 32-bit picture; entry 1: kind 0x40000 (no texture); then the end.
  put_entry(scene, 0, 32, 0x04, 0x1000, 0);
  put_entry(scene, 1, 32, 0x40000, 0x1000, 0);
  put_model_block(scene, block_offset, 1);
  stage_scene(10, scene, sizeof scene);
  uint32_t f = RAM_FREE_WORK_START;
  EXPECT_EQ(load_set(10), 0);
  // Rebased: picture offsets became addresses, the header points into the block.
  EXPECT_EQ(*port_at<uint32_t>(f + 8), f + 0x1000);
  EXPECT_EQ(*port_at<uint32_t>(f + block_offset + 8), f + block_offset + 32);
  EXPECT_EQ(*port_at<uint32_t>(f + block_offset), f + block_offset + 64);
  EXPECT_EQ(TexWorkPtr, 2);
  EXPECT_NE(TexWork[0], 0u);
  EXPECT_EQ(TexWork[1], 0u);  // flags 0x40000: handle 0, still a list byte
  EXPECT_EQ(TexCtrlWork[list_scene], 0);
  EXPECT_EQ(TexCtrlWork[list_scene + 1], 1);
  EXPECT_EQ(TexCtrlWork[list_scene + 2], 0xFF);
  AR_MODEL_SET& set = model_work[2];
  EXPECT_EQ(set.material_count, 2);
  EXPECT_EQ(set.first_material, 0);
  EXPECT_EQ(set.materials, port_addr(&MaterialWork[0]));
  // Material 0's texture number 1 names list byte 2193, TexWork[1]; material 1's 0 names TexWork[0].
  EXPECT_EQ(MaterialWork[0].texture, TexWork[1]);
  EXPECT_EQ(MaterialWork[1].texture, TexWork[0]);
  EXPECT_EQ(MaterialWork[1].diffuse[0], 1.5f);
  EXPECT_EQ(set.clay_count, 1);
  EXPECT_EQ(ClayWorkPtr, 1);
  EXPECT_EQ(ClayWork[0].flags, 1u);
  EXPECT_EQ(ClayWork[0].materials, 1u);
  EXPECT_EQ(ClayWork[0].material[0], 1u);
  CLAY_RECORD* clay = port_clay(static_cast<uint32_t>(ClayWork[0].handle));
  ASSERT_TRUE(clay != nullptr);
  EXPECT_EQ(clay->create_flags, 6u);
  EXPECT_EQ(set.hierarchy_count, 0);
  EXPECT_EQ(set.trees, 0);
  flReleaseClayHandle(static_cast<uint32_t>(ClayWork[0].handle));

  // The same use again without a release: the first list byte is taken.
  EXPECT_EQ(AR_load_texture_memory(list_scene, f), -1);
  EXPECT_EQ(TexWorkPtr, 2);
}

TEST(scene_load, empty_table_still_builds_models) {
  reset_lists();
  static uint8_t scene[0x6000];
  memset(scene, 0, sizeof scene);
  put_model_block(scene, block_offset, 0);
  stage_scene(19, scene, sizeof scene);
  EXPECT_EQ(load_set(19), 0);
  EXPECT_EQ(TexWorkPtr, 0);
  EXPECT_EQ(ClayWorkPtr, 1);
  EXPECT_EQ(model_work[2].material_count, 2);
  // Texture numbers naming no loaded texture give handle 0.
  EXPECT_EQ(MaterialWork[0].texture, 0u);
  if (ClayWork[0].handle > 0) flReleaseClayHandle(static_cast<uint32_t>(ClayWork[0].handle));
}

TEST(scene_load, texture_list_refusals) {
  uint8_t* f = free_area();
  uint32_t fa = RAM_FREE_WORK_START;
  struct row {
    const char* what;
    uint32_t flags;
    int32_t tex_ptr, pal_ptr;
    bool byte_used;
    int32_t result;
    uint8_t byte_after;
  } rows[] = {
      {"indexed with PalWork full", 0x10024, 0, 64, false, -1, 0xFF},
      {"TexWork full", 0x04, 128, 0, false, -1, 0xFF},
      {"list byte in use", 0x04, 0, 0, true, -1, 7},
      {"indexed registers its palette", 0x10024, 0, 3, false, 0, 0},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    reset_lists();
    TexWorkPtr = r.tex_ptr;
    PalWorkPtr = r.pal_ptr;
    if (r.byte_used) TexCtrlWork[list_scene] = 7;
    memset(f, 0, 64);
    // A TIM2 kind with an unreadable picture: the creator answers 0, the lists still move.
    put_entry(f, 0, 32, r.flags, fa + 0x100, 9);
    EXPECT_EQ(AR_load_texture_memory(list_scene, fa), r.result);
    EXPECT_EQ(TexCtrlWork[list_scene], r.byte_after);
    if (r.result == 0) {
      EXPECT_EQ(PalWorkPtr, r.pal_ptr + 1);
      EXPECT_EQ(PalWork[2 * r.pal_ptr + 1], 9);
    }
  }
}

TEST(scene_load, lists_reaching_832_refuse_before_writing) {
  static uint8_t scene[0x6000];
  memset(scene, 0, sizeof scene);
  put_model_block(scene, block_offset, 0);
  uint8_t* f = free_area();
  memcpy(f, scene, sizeof scene);
  uint32_t block = RAM_FREE_WORK_START + block_offset;
  *port_at<uint32_t>(block) += RAM_FREE_WORK_START + block_offset + 32 - (fake_base + 32) ;
  *port_at<uint32_t>(block + 4) += RAM_FREE_WORK_START + block_offset + 32 - (fake_base + 32);
  *port_at<uint32_t>(block + 8) = block + 32;
  reset_lists();
  AR_MODEL_SET set;
  memset(&set, 0x77, sizeof set);
  MaterialWorkPtr = 830;  // two materials would reach 832
  memset(&MaterialWork[830], 0x33, 2 * sizeof(FL_MATERIAL));
  EXPECT_EQ(AR_set_material(&set, block, list_scene), -1);
  EXPECT_EQ(MaterialWorkPtr, 830);
  EXPECT_EQ(set.material_count, 0x7777);
  EXPECT_EQ(MaterialWork[830].unknown0, 0x33333333u);
  MaterialWorkPtr = 829;
  EXPECT_EQ(AR_set_material(&set, block, list_scene), 0);
  EXPECT_EQ(MaterialWorkPtr, 831);
  ClayWorkPtr = 831;
  memset(&ClayWork[831], 0x44, sizeof(AR_CLAY_REC));
  EXPECT_EQ(AR_set_model(&set, block), -1);
  EXPECT_EQ(ClayWorkPtr, 831);
  EXPECT_EQ(set.clay_count, 0x7777);
  EXPECT_EQ(ClayWork[831].flags, 0x44444444u);
}

TEST(scene_load, one_member_team_fills_the_outer_entries) {
  reset_lists();
  static uint8_t scene[0x6000];
  memset(scene, 0, sizeof scene);
  // Entries 1-6 receive the teams' pictures; each has its own destination.
  put_entry(scene, 0, 32, 0x40000, 0, 0);
  for (int e = 1; e <= 6; e++) put_entry(scene, e, 32, 0x40000, 0x2000 + 0x100 * e, 0);
  put_model_block(scene, block_offset, 0);
  stage_scene(6, scene, sizeof scene);
  static const uint8_t conv[6] = {1, 2, 3, 4, 5, 6};
  memcpy(dm03_tex_conv, conv, sizeof conv);
  uint8_t* f = free_area();
  memset(player_work, 0, sizeof(PLW) * 2);
  uint8_t* p1 = reinterpret_cast<uint8_t*>(&player_work[0]);
  uint8_t* p2 = reinterpret_cast<uint8_t*>(&player_work[1]);
  p1[1325] = 1;  // one member, order 0: block 0
  p2[1325] = 3;
  p2[1316] = 0, p2[1317] = 1, p2[1318] = 2;
  // Member block m: its picture 0 is a literal stream of one word 0xA000 + m.
  for (uint32_t m = 0; m < 6; m++) {
    uint8_t* b = f + 0x758000 + m * 0x15000;
    uint32_t off = 16;
    memcpy(b, &off, 4);
    uint16_t word = static_cast<uint16_t>(0xA000 + m);
    pack_literal(reinterpret_cast<uint8_t*>(&word), 2, b + off);
  }
  EXPECT_EQ(load_set(6), 0);
  uint32_t fa = RAM_FREE_WORK_START;
  auto dest = [&](int e) { return *port_at<uint32_t>(fa + 16 * e + 8); };
  EXPECT_EQ(dest(1), fa + 0x2200);
  EXPECT_EQ(dest(2), fa + 0x2200);
  EXPECT_EQ(dest(3), fa + 0x2200);
  EXPECT_EQ(*port_at<uint16_t>(fa + 0x2200), 0xA000);
  // The full team: each member in its own entry.
  for (int e = 4; e <= 6; e++) EXPECT_EQ(*port_at<uint16_t>(dest(e)), 0xA000 + 3 + (e - 4));
  EXPECT_EQ(dest(6), fa + 0x2600);
  if (ClayWork[0].handle > 0) flReleaseClayHandle(static_cast<uint32_t>(ClayWork[0].handle));
}

TEST(scene_load, type_34_does_nothing_and_type_7_expands_nothing) {
  reset_lists();
  uint8_t* f = free_area();
  memset(f, 0x5A, 64);
  uint8_t* keep = static_cast<uint8_t*>(calloc(keep_work_size, 1));
  uint32_t saved = RAM_KEEP_WORK_START;
  RAM_KEEP_WORK_START = port_addr(keep);
  // Type 7's packed block is a stream that would overwrite the free area's start.
  uint16_t stream[] = {0x8000, 0, 32, 0, 0};
  memcpy(f + packed_offset, stream, sizeof stream);
  load_adrs_tbl[14] = block_offset;
  load_adrs_tbl[15] = packed_offset;
  load_adrs_tbl[68] = block_offset;
  load_adrs_tbl[69] = packed_offset;
  EXPECT_EQ(load_set(34), 0);
  EXPECT_EQ(f[0], 0x5A);
  EXPECT_EQ(load_set(7), 0);
  EXPECT_EQ(f[0], 0x5A);
  EXPECT_EQ(TexWorkPtr, 0);
  EXPECT_EQ(MaterialWorkPtr, 0);
  RAM_KEEP_WORK_START = saved;
  free(keep);
}

TEST(scene_load, damaged_scene_blocks_stay_inside_the_work_area) {
  // A free area with a guard behind it; each round damages a few bytes of a good block (texture
  // table, model header, AMO chunks, the packed stream) and loads it.
  uint8_t* area = static_cast<uint8_t*>(malloc(free_work_size + 4096));
  uint32_t saved = RAM_FREE_WORK_START;
  static uint8_t scene[0x6000];
  uint32_t seed = 24;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
  for (int round = 0; round < 40; round++) {
    CASE("round", round);
    reset_lists();
    RAM_FREE_WORK_START = port_addr(area);
    memset(area + free_work_size, 0xC3, 4096);
    memset(scene, 0, sizeof scene);
    put_entry(scene, 0, 32, 0x04, 0x1000, 0);
    put_entry(scene, 1, 32, 0x10024, 0x1000, 3);
    put_model_block(scene, block_offset, 3);
    for (int k = 0; k < 6; k++) {
      uint32_t at = round & 1 ? next() % 64 : block_offset + next() % 0x400;
      scene[at] = static_cast<uint8_t>(next());
    }
    uint32_t bytes = pack_literal(scene, sizeof scene, area + packed_offset);
    if (round % 5 == 4) area[packed_offset + 2 * (next() % (bytes / 2))] ^= 0x80;
    load_adrs_tbl[20] = block_offset;
    load_adrs_tbl[21] = packed_offset;
    EXPECT_EQ(load_set(10), 0);
    bool guard = true;
    for (uint32_t i = 0; i < 4096; i++) guard = guard && area[free_work_size + i] == 0xC3;
    EXPECT_TRUE(guard);
    EXPECT_TRUE(TexWorkPtr <= 128 && PalWorkPtr <= 64);
    EXPECT_TRUE(MaterialWorkPtr < 832 && ClayWorkPtr < 832 && HierarchyWorkPtr < 832 && RootIDWorkPtr < 832);
    for (int32_t c = 0; c < ClayWorkPtr; c++)
      if (ClayWork[c].handle > 0) flReleaseClayHandle(static_cast<uint32_t>(ClayWork[c].handle));
  }
  RAM_FREE_WORK_START = saved;
  free(area);
}
