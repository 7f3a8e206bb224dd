// Work models: the stored world matrix by flags, the node walk's matrices, materials and limits,
// and the model-draw callback's layout of the options list with its captions.
#include <math.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/clay_display_list.h"
#include "game/graphics/fl_math.h"
#include "port/hal/model_draw.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/texture_fixtures.h"

namespace {

struct node_rec {
  uint8_t head[16];
  uint32_t sibling;  // +16
  uint32_t child;    // +20
  int16_t mesh;      // +24
  uint8_t pad[70];
  float local[16];   // +96
};
static_assert(sizeof(node_rec) == 160);

struct mesh_rec {
  int32_t clay;
  uint32_t attribute;
  uint32_t unused;
  int32_t count;
  uint32_t material[32];
};
static_assert(sizeof(mesh_rec) == 144);

struct model_fixture {
  uint32_t resource[8];  // +4 materials, +20 meshes, +28 node list
  uint32_t node_list[4];
  node_rec node[3];
  mesh_rec mesh[1];
  FL_MATERIAL materials[40];
  alignas(4) uint8_t work[320];

  void reset() {
    memset(this, 0, sizeof *this);
    resource[1] = port_addr(materials);
    resource[5] = port_addr(mesh);
    resource[7] = port_addr(node_list);
    node_list[2] = port_addr(&node[0]);
    for (int32_t i = 0; i < 3; i++) {
      node[i].mesh = -1;
      flmatInit(node[i].local);
    }
    for (int32_t i = 0; i < 40; i++) materials[i].diffuse[0] = static_cast<float>(i);
    WORK* w = object();
    w->model = port_addr(resource);
    int16_t first = 2;
    memcpy(work + 136, &first, 2);
  }
  WORK* object() { return reinterpret_cast<WORK*>(work); }
  const float* stored() { return reinterpret_cast<const float*>(work + 192); }
  void put(uint32_t offset, float v) { memcpy(work + offset, &v, 4); }
};

model_fixture fx;

bool is_identity(const float* m) {
  for (int32_t i = 0; i < 16; i++)
    if (m[i] != ((i % 5) == 0 ? 1.0f : 0.0f)) return false;
  return true;
}

const float* world_slot() { return flMATRIX[0].e; }

}  // namespace

TEST(work_model, stored_matrix_by_flags) {
  fx.reset();
  WORK* w = fx.object();
  w->angle[0] = 30.0f;
  w->angle[1] = 90.0f;
  w->angle[2] = 45.0f;
  draw_work_model_sub__matched(w, 0);
  EXPECT_TRUE(is_identity(fx.stored()));
  EXPECT_TRUE(is_identity(world_slot()));

  // Rotation about Y alone: the other two angles count for nothing.
  w->disp_flags = 0x4;
  draw_work_model_sub__matched(w, 0);
  float y_only[16];
  memcpy(y_only, fx.stored(), sizeof y_only);
  w->angle[0] = 0.0f;
  w->angle[2] = 0.0f;
  draw_work_model_sub__matched(w, 0);
  EXPECT_EQ(memcmp(y_only, fx.stored(), sizeof y_only), 0);
  EXPECT_EQ(y_only[5], 1.0f);
  EXPECT_TRUE(fabsf(y_only[0]) < 1e-6f);
  EXPECT_TRUE(fabsf(fabsf(y_only[2]) - 1.0f) < 1e-6f);

  // Scale then translation; draw mode 7 scales what is drawn, not what is stored.
  w->disp_flags = 0x10 | 0x800;
  fx.put(72, 2.0f);
  fx.put(76, 3.0f);
  fx.put(80, 4.0f);
  w->pos[0] = 5.0f;
  w->pos[1] = 6.0f;
  w->pos[2] = 7.0f;
  draw_work_model_sub__matched(w, 7);
  EXPECT_EQ(fx.stored()[0], 2.0f);
  EXPECT_EQ(fx.stored()[10], 4.0f);
  EXPECT_EQ(fx.stored()[13], 6.0f);
  EXPECT_EQ(world_slot()[0], 20.0f);
  EXPECT_EQ(world_slot()[13], 60.0f);  // the factor applies to the whole matrix drawn
}

TEST(work_model, facing_the_camera_and_a_camera_past_the_table) {
  fx.reset();
  WORK* w = fx.object();
  float saved[16];
  memcpy(saved, cam_w, sizeof saved);
  cam_w[0] = 10.0f;  // camera 0 at (10, 0, 10): 45 degrees round Y from the origin
  cam_w[2] = 10.0f;
  w->disp_flags = 0x100;
  draw_work_model_sub__matched(w, 0);
  EXPECT_TRUE(fabsf(fx.stored()[0] - 0.70710677f) < 1e-6f);
  EXPECT_EQ(fx.stored()[5], 1.0f);
  fx.work[138] = 4;  // past the four cameras: no facing
  draw_work_model_sub__matched(w, 0);
  EXPECT_TRUE(is_identity(fx.stored()));
  memcpy(cam_w, saved, sizeof saved);
}

TEST(work_model, sibling_takes_the_base_matrix_and_materials_are_capped) {
  fx.reset();
  WORK* w = fx.object();
  w->disp_flags = 0x1;
  w->pos[0] = 5.0f;
  // Node 0 -> child node 1 (x + 1) -> its sibling node 2 (y + 100), which has node 2's own mesh.
  fx.node[0].child = port_addr(&fx.node[1]);
  fx.node[1].local[12] = 1.0f;
  fx.node[1].sibling = port_addr(&fx.node[2]);
  fx.node[2].local[13] = 100.0f;
  fx.node[2].mesh = 0;
  fx.mesh[0].clay = 3;
  fx.mesh[0].count = 40;
  for (int32_t i = 0; i < 32; i++) fx.mesh[0].material[i] = static_cast<uint32_t>(39 - i);
  memset(flMATERIAL, 0, sizeof flMATERIAL);
  draw_work_model_sub__matched(w, 0);
  EXPECT_EQ(world_slot()[12], 5.0f);  // not 6: the base matrix, not node 1's
  EXPECT_EQ(world_slot()[13], 100.0f);
  EXPECT_EQ(flMATERIAL[0].diffuse[0], 39.0f);
  EXPECT_EQ(flMATERIAL[31].diffuse[0], 8.0f);

  // A mesh without geometry sets no materials.
  memset(flMATERIAL, 0, sizeof flMATERIAL);
  fx.mesh[0].clay = -1;
  draw_work_model_sub__matched(w, 0);
  EXPECT_EQ(flMATERIAL[0].diffuse[0], 0.0f);

  // A node that is its own child: the walk stops.
  fx.node[0].child = port_addr(&fx.node[0]);
  draw_work_model_sub__matched(w, 0);
  EXPECT_EQ(world_slot()[12], 5.0f);
}

TEST(work_model, depth_operation_around_the_draw) {
  fx.reset();
  uint32_t saved = port_gs_test;
  fx.object()->disp_flags = 0x80000;
  draw_work_model_sub__matched(fx.object(), 0);
  EXPECT_EQ(port_gs_test, 0x5000Fu);  // 1 after the tree
  port_gs_test = saved;
}

namespace {

// An options list entry: kind 6, move slot recorded, model translated so the draw stores y.
WORK* option_entry(int32_t entry, float y) {
  fx.reset();
  WORK* w = fx.object();
  w->disp_flags = 0x1;
  w->pos[1] = y;
  w->move = 0x1234;
  fx.work[34] = static_cast<uint8_t>(entry);
  fx.work[35] = 6;
  fx.put(100, 1.0f);
  return w;
}

}  // namespace

TEST(model_draw, options_entries_move_to_their_port_rows) {
  uint32_t saved_slot = port_option_entry_slot;
  uint8_t saved_compact = CS_Option_Work[78];
  port_option_entry_slot = 0x1234;
  struct row {
    const char* label;
    int32_t entry;
    uint8_t compact;
    float want_y;
  };
  static const row rows[] = {
      {"entry 5 one row down", 5, 0, 10.0f - 122.0f},
      {"entry 5 compact", 5, 1, 10.0f - 30.5f},
      {"entry 7 keeps its row", 7, 0, 10.0f},
      {"entry 7 compact", 7, 1, 10.0f},
      {"entry 2 stays", 2, 0, 10.0f},
  };
  for (int32_t i = 0; i < 5; i++) {
    const row& r = rows[i];
    CASE(r.label, i);
    CS_Option_Work[78] = r.compact;
    WORK* w = option_entry(r.entry, 10.0f);
    port_wide_model_draw(w, 0);
    EXPECT_EQ(fx.stored()[13], r.want_y);
    EXPECT_EQ(w->pos[1], 10.0f);
  }
  // Not an entry of the list: drawn where it is.
  CS_Option_Work[78] = 0;
  WORK* w = option_entry(5, 10.0f);
  w->move = 0x9999;
  port_wide_model_draw(w, 0);
  EXPECT_EQ(fx.stored()[13], 10.0f);
  port_option_entry_slot = saved_slot;
  CS_Option_Work[78] = saved_compact;
}

TEST(model_draw, entry_4_draws_only_its_caption) {
  texture_test::reset_slots();
  uint32_t saved_slot = port_option_entry_slot, saved_cth = flCTH;
  uint32_t saved_tex[5];
  memcpy(saved_tex, TexWork, sizeof saved_tex);
  port_option_entry_slot = 0x1234;
  TexWork[2] = 0xFFFFFFFFu;
  TexWork[3] = 0xFFFFFFFFu;
  TexWork[4] = 0x00020005u;  // the last glyphs' page
  WORK* w = option_entry(4, 10.0f);
  fx.put(192 + 52, 99.0f);  // the stored matrix stays as it was: no model draw
  flCTH = 0;
  port_wide_model_draw(w, 0);
  EXPECT_EQ(fx.stored()[13], 99.0f);
  EXPECT_EQ(flCTH, 0x00020005u);
  // With the pages that have no texture, nothing is made current.
  TexWork[4] = 0xFFFFFFFFu;
  flCTH = 0;
  port_draw_caption(port_caption_save, 300.0f, 0xFFFFFF);
  EXPECT_EQ(flCTH, 0u);
  memcpy(TexWork, saved_tex, sizeof saved_tex);
  flCTH = saved_cth;
  port_option_entry_slot = saved_slot;
}

TEST(model_draw, small_entries_refuse_what_is_not_there) {
  EXPECT_TRUE(port_clay(0) == nullptr);
  EXPECT_TRUE(port_clay(1025) == nullptr);
  texture_test::reset_slots();
  static uint8_t texels[64 * 32 * 4];
  PL_CONTEXT ctx = texture_test::direct_context(64, 32, 4, texels);
  uint32_t t = flCreateTextureHandle(&ctx, 0);
  EXPECT_NE(port_texture_pixels(t), 0u);
  EXPECT_EQ(port_texture_pixels(t), flPS2GetSystemBuffAdrs(static_cast<uint32_t>(flTexture[t - 1].mem_handle)));
  EXPECT_EQ(port_texture_pixels(0), 0u);
  EXPECT_EQ(port_texture_pixels(257), 0u);
  EXPECT_EQ(port_texture_pixels(t + 1), 0u);
  texture_test::reset_slots();
}
