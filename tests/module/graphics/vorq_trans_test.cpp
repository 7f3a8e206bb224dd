// The draw-stack transfers: the shadow's place, which palettes the body and the shadow use, the
// depth bands, and the effect models' roll and node walk.
#include <math.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/fl_math.h"
#include "game/graphics/vorq_sprite.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/graphics/ss_fixture.h"
#include "tests/module/hal/texture_fixtures.h"

using namespace ss_test;

namespace {

const uint32_t band_start[8] = {0xbf59999a, 0xbf19999a, 0xbeb33334, 0xbdccccd0,
                                0x3e199998, 0x3ecccccc, 0x3f266666, 0x3f666666};

// Identity view and projection, so a screen position is the scene point itself; the bands and the
// system record are the frame's start values. Everything goes back at the end.
struct trans_scope {
  FL_MATRIX view = flMATRIX[fl_slot_view], proj = flACRVIEWPROJ, slot0 = flMATRIX[0];
  uint32_t sys = Sys;
  SYSTEM_WORK record{};
  PL_MT melt[2];
  trans_scope() {
    flmatInit(flMATRIX[fl_slot_view].e);
    flmatInit(flACRVIEWPROJ.e);
    Sys = port_addr(&record);
    memcpy(sys_obj_prio, band_start, sizeof sys_obj_prio);
    memcpy(melt, pl_mt, sizeof melt);
    memset(pl_mt, 0, sizeof melt);
  }
  ~trans_scope() {
    flMATRIX[fl_slot_view] = view;
    flACRVIEWPROJ = proj;
    flMATRIX[0] = slot0;
    Sys = sys;
    memcpy(pl_mt, melt, sizeof melt);
  }
};

// Sheet with one 16 x 16 cell and one character, with palette p's colour 1 = p + 1.
sheet_builder sheet;
uint32_t one_cell_sheet() {
  sheet = sheet_builder{};
  sheet.cell(16, 16, 0x11);
  sheet_builder::part one[1] = {{0, 0, 0, 0}};
  sheet.character(1, one, 1);
  uint32_t size = sheet.build();
  for (uint16_t p = 0; p < 16; p++) {
    uint16_t c = static_cast<uint16_t>(0x8000 | (p + 1));
    memcpy(sheet.data + size + 32 * p + 2, &c, 2);
  }
  return make_handle(sheet.data);
}

uint32_t palette_address(uint32_t handle, int32_t p) {
  uint32_t n = port_at<uint32_t>(flPS2GetSystemBuffAdrs(SeqSpHandle[handle - 1].palettes))[p];
  return flPS2GetSystemBuffAdrs(static_cast<uint32_t>(flPalette[n - 1].mem_handle));
}

float bits(uint32_t b) {
  float f;
  memcpy(&f, &b, 4);
  return f;
}

}  // namespace

TEST(vorq_trans, shadow_sits_a_third_below_the_ground_and_keeps_the_upper_palettes) {
  scope s;
  trans_scope t;
  texture_test::reset_slots();
  static PLW player;
  memset(&player, 0, sizeof player);
  player.wk.shown = 1;
  player.wk.ss_char = 0;
  player.wk.stack = 2;
  player.wk.scale_x = player.wk.scale_y = 1.0f;
  player.wk.pal_base = 9;  // player 2's palettes are 8-15
  player.wk.disp_flags = 0x20;
  player.wk.alpha = 0.5f;
  player.side_no = 1;
  player.floor_y = 40;
  pl_mt[1].sheet = one_cell_sheet();
  const int16_t heights[] = {10, 9};  // ground - 30 and ground - 31
  for (int16_t y : heights) {
    CASE("y", y);
    triangle_count = 0;
    player.wk.y_int = y;
    vorqtrans_player(&player);
    ASSERT_EQ(triangle_count, 4u);
    // The shadow's matrix is the last one set: its y is the place of ground + 10.
    float shadow_y = flMATRIX[0].e[13];
    float expect[3];
    WORK probe = player.wk;
    vorqtrans_pos_calc(&probe, 0, 50, expect);
    EXPECT_EQ(shadow_y, expect[1]);
    EXPECT_EQ(shadow_y, 100.0f);
    EXPECT_EQ(triangles[0].sampler.palette, palette_address(pl_mt[1].sheet, 1));
    EXPECT_EQ(triangles[2].sampler.palette, palette_address(pl_mt[1].sheet, 9));
    EXPECT_EQ(triangles[0].v[0].rgba[3], 64);  // alpha 0.5 -> 127 -> 64
    EXPECT_EQ(triangles[2].v[0].rgba[3], 32);  // the shadow's 0x40
    EXPECT_EQ(triangles[2].v[0].rgba[0], 0);
  }
  EXPECT_EQ(t.record.drawn, 2u);
  player.wk.ss_char = -1;  // nothing to draw: nothing counted
  vorqtrans_player(&player);
  EXPECT_EQ(t.record.drawn, 2u);
}

TEST(vorq_trans, the_65th_object_of_a_stack_reaches_the_next_band) {
  trans_scope t;
  static WORK w;
  memset(&w, 0, sizeof w);
  w.shown = 1;
  w.stack = 1;
  w.ss_char = 3;  // no sheet behind side 0: nothing drawn, but counted
  w.trans_type = 1;
  w.trans_no = 4;
  for (int i = 0; i < 64; i++) vorqtrans_bdogef(&w);
  EXPECT_EQ(t.record.drawn, 64u);
  float p[3];
  vorqtrans_pos_calc(&w, 0, 0, p);
  EXPECT_TRUE(fabsf(p[2] - bits(band_start[0])) < 1e-6f);
  EXPECT_EQ(sys_obj_prio[0], bits(band_start[0]));
  // The normal blend is back after the translucent object.
  EXPECT_EQ(flSystemRenderOperation & 0xFF, 50u);
}

TEST(vorq_trans, effect_roll_turns_with_the_facing) {
  struct row {
    uint16_t roll;
    uint8_t facing;
    int32_t units;  // -1: no turn
  };
  static const row rows[] = {{0, 0, -1}, {0, 1, 0x8000}, {0x1000, 0, 0xF000}, {0x1000, 1, 0x7000}};
  trans_scope t;
  // A model of one node without a mesh: the walk sets the node's matrix and draws nothing.
  static uint32_t roots[1];
  alignas(16) static uint8_t node[160];
  memset(node, 0, sizeof node);
  int16_t none = -1;
  memcpy(node + 24, &none, 2);
  roots[0] = port_addr(node);
  alignas(16) static uint8_t model[32];
  uint32_t r = port_addr(roots);
  memcpy(model + 28, &r, 4);
  static WORK w;
  int i = 0;
  for (const row& c : rows) {
    CASE("row", i++);
    memset(&w, 0, sizeof w);
    w.shown = 1;
    w.model = port_addr(model);
    w.scale_x = w.scale_y = 1.0f;
    w.roll = c.roll;
    w.facing = c.facing;
    vorqtrans_effect(&w);
    float m[16];
    flmatMakeScale(m, 3.8f, 3.8f, 1.0f);
    if (c.units == 0x8000) flmatRotZ33(m, 3.1415927f);
    if (c.units > 0 && c.units != 0x8000)
      flmatRotZ33(m, ps2_float_mul(ps2_float_mul(static_cast<float>(c.units), 6.2831855f), 1.0f / 65536.0f));
    for (int k = 0; k < 11; k++) EXPECT_EQ(flMATRIX[0].e[k], m[k]);
  }
  EXPECT_EQ(t.record.drawn, 4u);
}

TEST(vorq_trans, effect_walk_takes_children_first_and_at_most_32_materials) {
  trans_scope t;
  // Materials: record k has its first word k + 1.
  static uint32_t materials[64 * 19];
  for (int k = 0; k < 64; k++) materials[k * 19] = static_cast<uint32_t>(k + 1);
  // Meshes: 0 uses material 0, 1 material 1, 2 material 2, 3 forty materials 10..49.
  static uint32_t meshes[5 * 36];  // mesh 3's forty numbers run into the record after it
  memset(meshes, 0, sizeof meshes);
  for (int m = 0; m < 3; m++) {
    meshes[m * 36 + 0] = 0x10000;  // a baked display list at an address: no clay handle
    meshes[m * 36 + 3] = 1;
    meshes[m * 36 + 4] = static_cast<uint32_t>(m);
  }
  meshes[3 * 36] = 0x10000;
  meshes[3 * 36 + 3] = 40;
  for (int k = 0; k < 40; k++) meshes[3 * 36 + 4 + k] = static_cast<uint32_t>(10 + k);
  // Root (mesh 0) with a child (mesh 1) and a sibling (mesh 2): the sibling is not reached.
  alignas(16) static uint8_t nodes[3][160];
  memset(nodes, 0, sizeof nodes);
  const int16_t mesh_of[3] = {0, 1, 2};
  for (int n = 0; n < 3; n++) {
    memcpy(nodes[n] + 24, &mesh_of[n], 2);
    flmatInit(reinterpret_cast<float*>(nodes[n] + 96));
  }
  uint32_t child = port_addr(nodes[1]), sibling = port_addr(nodes[2]);
  memcpy(nodes[0] + 20, &child, 4);
  memcpy(nodes[0] + 16, &sibling, 4);
  flmatMakeTrans(reinterpret_cast<float*>(nodes[1] + 96), 1.0f, 2.0f, 3.0f);
  static uint32_t model[8];
  model[1] = port_addr(materials);
  model[5] = port_addr(meshes);
  static WORK w;
  memset(&w, 0, sizeof w);
  w.model = port_addr(model);
  float base[16];
  flmatMakeTrans(base, 10.0f, 20.0f, 30.0f);
  FL_LIGHT light = flLIGHT[0];
  draw_work_efct_model_exec(&w, port_addr(nodes[0]), base);
  EXPECT_EQ(reinterpret_cast<const uint32_t*>(&flMATERIAL[0])[0], 2u);  // the child's, last
  EXPECT_EQ(flMATRIX[0].e[12], 11.0f);  // child local x base
  EXPECT_EQ(flMATRIX[0].e[14], 33.0f);
  // Forty materials: only the 32 material states are set, the lights stay.
  meshes[0 * 36 + 3] = 0;
  int16_t four = 3;
  memcpy(nodes[1] + 24, &four, 2);
  draw_work_efct_model_exec(&w, port_addr(nodes[0]), base);
  EXPECT_EQ(reinterpret_cast<const uint32_t*>(&flMATERIAL[31])[0], 42u);
  EXPECT_EQ(memcmp(&light, &flLIGHT[0], sizeof light), 0);
}

TEST(vorq_trans, model_attributes_choose_the_blend_and_the_texture_scroll) {
  trans_scope t;
  static WORK w;
  memset(&w, 0, sizeof w);
  const uint32_t blends[8] = {50, 50, 17, 33, 18, 50, 50, 50};
  for (uint32_t k = 0; k < 8; k++) {
    CASE("bits 5-7", k);
    draw_work_model_atrb(&w, k << 5);
    EXPECT_EQ(flSystemRenderOperation & 0xFF, blends[k]);
  }
  w.disp_flags = 0x4000;
  w.tex_scroll[0] = 0.25f;
  w.tex_scroll[1] = 0.5f;
  draw_work_model_atrb(&w, 0x2);
  EXPECT_EQ(flMATRIX[1].e[12], 0.25f);
  EXPECT_EQ(flMATRIX[1].e[13], 0.5f);
  EXPECT_EQ(flMATRIX[1].e[0], 1.0f);
  // Fade colour from the factors, clamped.
  w.disp_flags = 0x420;
  w.rgb[0] = 2.0f;
  w.rgb[1] = 0.5f;
  w.rgb[2] = -1.0f;
  w.alpha = 0.25f;
  draw_work_model_fade(&w);
  EXPECT_EQ(flFadeColor, 0x3FFF7F00u);
}
