// Work lists drawn in key order (the stage list as it stands), full-screen boards with their
// colour bytes, and sprite sets, as they reach the GPU back end.
#include <math.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/fl_math.h"
#include "game/graphics/camera.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/work_draw.h"
#include "port/hal/texture_cache.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/raster_fixture.h"
#include "tests/module/hal/texture_fixtures.h"

using namespace hal_test;

namespace {

// A board whose red byte names it: factor k gives (k * 255) & 0xFF = 256 - k.
WORK* board(uint32_t list, int32_t k, uint32_t flags, float key) {
  WORK* w = Pull_work(nullptr, list, pull_end);
  w->shown = 1;
  w->disp_flags = 0x10000 | 0x400 | flags;
  w->rgb[0] = static_cast<float>(k);
  w->pos[2] = key;
  return w;
}

// The boards drawn, by name, in the order their rectangles reached the back end.
int32_t drawn_order(int32_t* out, int32_t max) {
  port_hal_submit_end();
  int32_t n = 0;
  for (uint32_t b = 0; b < batch_count && b < max_batches; b++)
    for (uint32_t v = 0; v < batches[b].count; v += 2)
      if (n < max) out[n++] = 256 - batch_vertices(b)[v].r;
  return n;
}

}  // namespace

TEST(work_draw, lists_draw_in_ascending_key_order) {
  frame_scope frame(640, 448, true);
  flow_test::fresh_pools();
  // Works 1 and 6 have no sort flag (key 0.0); 5 has a NaN key; 7 is hidden.
  board(5, 1, 0, 9.0f);
  board(5, 2, 0x1, -5.0f);
  board(5, 3, 0x1, 3.0f);
  board(5, 4, 0x1, -5.0f);
  board(5, 5, 0x1, __builtin_nanf(""));
  board(5, 6, 0, -9.0f);
  board(5, 7, 0x1, 1.0f)->shown = 0;
  draw_work_model(0x105);  // the low byte is the list
  int32_t order[16];
  // Equal keys keep list order; every pair with the NaN key counts as out of order and is
  // exchanged, which carries it to the front.
  const int32_t want[6] = {5, 2, 4, 1, 6, 3};
  ASSERT_EQ(drawn_order(order, 16), 6);
  for (int32_t i = 0; i < 6; i++) EXPECT_EQ(order[i], want[i]);

  // The stage list is drawn as it stands.
  recording_reset();
  port_hal_submit_begin(&recording_backend);
  board(7, 1, 0x1, 3.0f);
  board(7, 2, 0x1, -5.0f);
  board(7, 3, 0, 1.0f);
  draw_work_model(7);
  ASSERT_EQ(drawn_order(order, 16), 3);
  for (int32_t i = 0; i < 3; i++) EXPECT_EQ(order[i], i + 1);

  // A list past the ten: a hole, nothing drawn.
  recording_reset();
  port_hal_submit_begin(&recording_backend);
  const uint32_t holes = flow_test::hole_calls("draw_work_model list outside Work_chain_top");
  draw_work_model(300);
  EXPECT_EQ(flow_test::hole_calls("draw_work_model list outside Work_chain_top"), holes + 1);
  EXPECT_EQ(drawn_order(order, 16), 0);
}

TEST(work_draw, the_second_form_sorts_by_depth_seen_from_the_view) {
  frame_scope frame(640, 448, true);
  flow_test::fresh_pools();
  FL_MATRIX view = flMATRIX[fl_slot_view];
  float flip[16];
  flmatMakeScale(flip, 1.0f, 1.0f, -1.0f);
  flSetRenderState(22, port_addr(flip));
  board(3, 1, 0x1, 1.0f);
  board(3, 2, 0x1, 2.0f);
  board(3, 3, 0x1, 3.0f);
  draw_work_model2(3);
  int32_t order[8];
  ASSERT_EQ(drawn_order(order, 8), 3);
  EXPECT_EQ(order[0], 3);
  EXPECT_EQ(order[2], 1);
  recording_reset();
  port_hal_submit_begin(&recording_backend);
  draw_work_model(3);
  ASSERT_EQ(drawn_order(order, 8), 3);
  EXPECT_EQ(order[0], 1);
  EXPECT_EQ(order[2], 3);
  flMATRIX[fl_slot_view] = view;
}

TEST(work_draw, board_colour_bytes_and_depth) {
  frame_scope frame(640, 448, true);
  alignas(4) static WORK w;
  struct row {
    const char* label;
    uint32_t flags;
    float alpha, r, g, b;
    uint8_t want_a, want_r, want_g, want_b;
  };
  const float big = 2.0e7f;  // times 255 passes 2^32
  const row rows[] = {
      {"plain", 0, 0.5f, 0.5f, 0.5f, 0.5f, 0x80, 0, 0, 0},
      {"alpha factor", 0x20, 0.5f, 0, 0, 0, 63, 0, 0, 0},
      {"alpha of 1 or more stays", 0x20, 1.5f, 0, 0, 0, 0x80, 0, 0, 0},
      {"alpha NaN", 0x20, __builtin_nanf(""), 0, 0, 0, 0, 0, 0, 0},
      {"alpha negative", 0x20, -0.5f, 0, 0, 0, 0, 0, 0, 0},
      {"colour", 0x400, 0, 0.5f, 1.0f, 2.0f, 0x80, 127, 255, 254},
      {"colour NaN, negative, huge", 0x400, 0, __builtin_nanf(""), -3.0f, big, 0x80, 0, 0, 255},
  };
  for (int32_t i = 0; i < 7; i++) {
    const row& r = rows[i];
    CASE(r.label, i);
    recording_reset();
    port_hal_submit_begin(&recording_backend);
    memset(&w, 0, sizeof w);
    w.disp_flags = r.flags;
    w.alpha = r.alpha;
    w.rgb[0] = r.r;
    w.rgb[1] = r.g;
    w.rgb[2] = r.b;
    draw_work_board_sub(&w);
    port_hal_submit_end();
    ASSERT_EQ(batch_count, 1u);
    const port_hal_vertex* v = batch_vertices(0);
    EXPECT_EQ(v[1].a, port_console_scale(r.want_a));
    EXPECT_EQ(v[1].r, r.want_r);
    EXPECT_EQ(v[1].g, r.want_g);
    EXPECT_EQ(v[1].b, r.want_b);
    EXPECT_EQ(v[1].x - v[0].x, 640.0f);
    EXPECT_EQ(v[1].y - v[0].y, 448.0f);
  }
  // The front board at z stands where the back board at -z does, under the system start's
  // projection.
  const FL_MATRIX matrices[6] = {flMATRIX[fl_slot_projection], flMATRIX[fl_slot_view], flMATRIX[fl_slot_viewport],
                                 flACRVIEWPORT, flACRVIEWPROJ, flPS2VIEWPROJ};
  const FL_MATRIX clip = flPS2CLIPPROJ;
  const FL_VIEWPORT viewport = acr_viewport;
  AR_camera_init();
  flmatInit(flMATRIX[fl_slot_view].e);
  float depth[3];
  const struct {
    void (*draw)(WORK*);
    float z;
  } boards[3] = {{draw_work_board_sub, 40.0f}, {draw_work_board_sub2, -40.0f}, {draw_work_board_sub2, 40.0f}};
  for (int32_t i = 0; i < 3; i++) {
    recording_reset();
    port_hal_submit_begin(&recording_backend);
    memset(&w, 0, sizeof w);
    w.pos[2] = boards[i].z;
    boards[i].draw(&w);
    port_hal_submit_end();
    ASSERT_EQ(batch_count, 1u);
    depth[i] = batch_vertices(0)[0].z;
  }
  EXPECT_EQ(depth[0], depth[1]);
  EXPECT_NE(depth[0], depth[2]);
  flMATRIX[fl_slot_projection] = matrices[0];
  flMATRIX[fl_slot_view] = matrices[1];
  flMATRIX[fl_slot_viewport] = matrices[2];
  flACRVIEWPORT = matrices[3];
  flACRVIEWPROJ = matrices[4];
  flPS2VIEWPROJ = matrices[5];
  flPS2CLIPPROJ = clip;
  acr_viewport = viewport;
}

namespace {

uint8_t texels[32 * 32 * 4];
SPRITE_PART parts[3];

}  // namespace

TEST(work_draw, sprite_sets_place_their_parts) {
  frame_scope frame(640, 448, true);
  texture_test::game_texture(2500, 3, texels);
  SPRITE_SET saved = Sprite_trans_tbl[3];
  Sprite_trans_tbl[3] = SPRITE_SET{3, 0, 10, 20, port_addr(parts)};
  parts[0] = SPRITE_PART{2500, 5, 32, 64, 16, 8, 32, 24, 1, 2};
  parts[1] = SPRITE_PART{2500, 0, 0, 0, 0, 8, 32, 24, 0, 0};  // texel width 0: no width on screen
  parts[2] = SPRITE_PART{2500, 0, 0, 0, 8, 8, 8, 8, -4, -8};
  alignas(4) static WORK w;
  memset(&w, 0, sizeof w);
  w.disp_flags = 0x8000;
  w.pos[0] = 100.0f;
  w.pos[1] = 200.0f;
  w.frame_no = 3;
  w.scale_x = 2.0f;
  w.scale_y = 0.5f;
  struct row {
    const char* label;
    uint16_t first_depth;
    uint32_t flags;
    float x0, x1, y0, y1, u0, u3;  // first part's corners; u of the third part's second corner
  };
  static const row rows[] = {
      // x: 100 + 10 + 1, then + 16 * (32 / 16); y: 200 + 20 + 2, then + 24, each less 16 on screen.
      {"texel divisor 256", 0xC005, 0, 111.0f, 143.0f, 206.0f, 230.0f, 32.0f / 256.0f, 8.0f / 256.0f},
      {"divisor 128 below -16384", 0xBFFF, 0, 111.0f, 143.0f, 206.0f, 230.0f, 32.0f / 128.0f, 8.0f / 128.0f},
      // Scaled: offsets and sizes times 2 in x and 0.5 in y.
      {"scaled", 0xC005, 0x10, 112.0f, 176.0f, 205.0f, 217.0f, 32.0f / 256.0f, 8.0f / 256.0f},
  };
  for (int32_t i = 0; i < 3; i++) {
    const row& r = rows[i];
    CASE(r.label, i);
    recording_reset();
    port_hal_submit_begin(&recording_backend);
    parts[0].depth = r.first_depth;
    w.disp_flags = 0x8000 | r.flags;
    draw_work_model(0);  // nothing in list 0: only the direct call draws
    draw_work_sprite_sub(&w);
    port_hal_submit_end();
    ASSERT_EQ(batch_count, 1u);
    ASSERT_EQ(batches[0].count, 4u);  // parts 0 and 2; part 1 has no width
    const port_hal_vertex* v = batch_vertices(0);
    EXPECT_EQ(v[0].x, r.x0);
    EXPECT_EQ(v[1].x, r.x1);
    EXPECT_EQ(v[0].y, r.y0);
    EXPECT_EQ(v[1].y, r.y1);
    EXPECT_EQ(v[0].u, r.u0);
    EXPECT_EQ(v[3].u, r.u3);
  }
  // A set past the table or a negative one draws nothing.
  recording_reset();
  port_hal_submit_begin(&recording_backend);
  w.frame_no = 256;
  draw_work_sprite_sub(&w);
  w.frame_no = -1;
  draw_work_sprite_sub(&w);
  port_hal_submit_end();
  EXPECT_EQ(batch_count, 0u);
  Sprite_trans_tbl[3] = saved;
  memset(TexCtrlWork, 0xFF, sizeof TexCtrlWork);
  texture_test::reset_slots();
}

TEST(work_draw, scene_draw_set_up_and_the_ambient_adapter) {
  const uint32_t ambient = flAmbient, operation = flSystemRenderOperation;
  flAmbient = 0x123456;
  flSystemRenderOperation = 0x10000 | 0xC00 | 0x11;
  EXPECT_EQ(draw_initialize(), 1);
  EXPECT_EQ(flAmbient, 0u);
  EXPECT_EQ(flSystemRenderOperation, 50u);
  // Callers that pass a float reach it through the adapter that drops it.
  flAmbient = 0x123456;
  draw_ambience_set__as_f32_void(1.0f);
  EXPECT_EQ(flAmbient, 0u);
  EXPECT_EQ(draw_bilinear_set(0), 1);
  EXPECT_EQ(flSystemRenderOperation & 0x10000, 0x10000u);
  draw_bilinear_set(5);
  EXPECT_EQ(flSystemRenderOperation & 0x10000, 0u);
  flAmbient = ambient;
  flSystemRenderOperation = operation;
}
