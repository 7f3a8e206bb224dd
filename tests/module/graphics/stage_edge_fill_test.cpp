// The fight's widescreen edge pass: which stage objects it draws, in which mode and with which
// reaches, and the batches and scissors that reach the GPU back end.
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/camera.h"
#include "game/graphics/stage_edge_fill.h"
#include "game/graphics/work_draw.h"
#include "port/hal/triangle_lists.h"
#include "port/hal/widescreen.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/graphics/clay_fixture.h"
#include "tests/module/hal/raster_fixture.h"
#include "tests/module/hal/wide_fixture.h"

using namespace hal_test;

namespace {

struct node_rec {
  uint8_t head[16];
  uint32_t sibling, child;
  int16_t mesh;
  uint8_t pad[70];
  float local[16];
};
static_assert(sizeof(node_rec) == 160);

struct mesh_rec {
  int32_t clay;
  uint32_t attribute, unused;
  int32_t count;
  uint32_t material[32];
};
static_assert(sizeof(mesh_rec) == 144);

// One model whose every node number draws the same node: a triangle across the picture, from
// x 32 to 608 with the scene's camera.
struct stage_model {
  uint32_t resource[8];
  uint32_t node_list[48];
  node_rec node;
  mesh_rec mesh;
};
stage_model model;

// What the triangle drawer saw of each object drawn: the object (its y; the stage list draws at
// ten times the size), the mode and reaches.
struct seen_draw {
  int32_t id;
  uint32_t mode;
  int32_t left, right;
};
seen_draw seen[32];
int32_t seen_count;

void wide_draw(const port_triangle_vertex* v, uint32_t triangles, const port_sampler* sampler, const uint8_t* fog,
               const port_gs_context* context) {
  for (uint32_t k = 0; k < triangles; k++) {
    if (seen_count < 32)
      seen[seen_count] = {static_cast<int32_t>(flMATRIX[0].e[13] / 10.0f), port_wide_mode, port_wide.left,
                          port_wide.right};
    seen_count++;
  }
  port_draw_triangles_x(v, triangles, sampler, fog, context);
}

class edge_scope {
 public:
  edge_scope() : wide_(107), skip_(port_wide_skip_model), stage_(stage_type) {
    memcpy(scroll_, scroll_work, sizeof scroll_);
    port_wide_probe.stage_flags = 1;
    port_wide_probe.draw_pass = 1;  // as the stage grid leaves it before the pass
    flow_test::fresh_pools();
    clay_test::clay_builder b(clay_kind_strips, clay_format_lit);
    b.vertex(-9.0f, -1.0f, 10.0f);
    b.vertex(9.0f, -1.0f, 10.0f);
    b.vertex(0.0f, 1.0f, 10.0f);
    const uint16_t strip[3] = {0, 1, 2};
    b.strip(3, strip);
    memset(&model, 0, sizeof model);
    model.mesh.clay = static_cast<int32_t>(b.create(0));
    model.node.mesh = 0;
    flmatInit(model.node.local);
    model.resource[5] = port_addr(&model.mesh);
    model.resource[7] = port_addr(model.node_list);
    for (uint32_t& n : model.node_list) n = port_addr(&model.node);
    clay_test::drawn_count = 0;
    port_clay_draw = wide_draw;
    seen_count = 0;
  }
  ~edge_scope() {
    port_wide_skip_model = skip_;
    stage_type = stage_;
    memcpy(scroll_work, scroll_, sizeof scroll_);
  }

 private:
  wide_scope wide_;
  clay_test::scene_scope scene_;
  int32_t skip_;
  uint32_t stage_;
  uint8_t scroll_[96];
};

// A stage object of list 7 drawing model number `number`, told apart by its y.
WORK* stage_object(int16_t number, int32_t id, uint32_t flags = 0x1, bool shown = true, bool with_model = true) {
  WORK* w = Pull_work(nullptr, 7, pull_end);
  w->shown = shown ? 1 : 0;
  w->disp_flags = flags;
  w->model = with_model ? port_addr(model.resource) : 0;
  w->frame_no = number;
  w->pos[1] = static_cast<float>(id);
  return w;
}

void set_scroll(int16_t camera_x, int16_t shake) {
  memcpy(scroll_work + 6, &camera_x, 2);
  memcpy(scroll_work + 82, &shake, 2);
}

void expect_seen(const seen_draw* want, int32_t n) {
  ASSERT_EQ(seen_count, n);
  for (int32_t i = 0; i < n; i++) {
    EXPECT_EQ(seen[i].id, want[i].id);
    EXPECT_EQ(seen[i].mode, want[i].mode);
    EXPECT_EQ(seen[i].left, want[i].left);
    EXPECT_EQ(seen[i].right, want[i].right);
  }
}

}  // namespace

TEST(stage_edge_fill, type_3_draws_its_first_model_in_place_then_stretches_and_leaves_it_out) {
  edge_scope scope;
  stage_type = 3;
  stage_object(1, 1);
  stage_object(9, 2);
  stage_object(0, 3);
  stage_object(0, 4, 0x1, false);        // hidden
  stage_object(9, 5, 0x1 | 0x8000);      // a sprite set
  stage_object(0, 6, 0x1 | 0x40000);     // a board
  stage_object(0, 7, 0x1, true, false);  // no model
  stage_object(2, 8);                    // a model the entry does not name
  port_wide_edge_pass();
  const seen_draw pass[3] = {{1, 0, 107, 107}, {2, 4, 107, 107}, {3, 4, 107, 107}};
  expect_seen(pass, 3);
  EXPECT_EQ(port_wide_skip_model, 1);
  EXPECT_EQ(port_wide_probe.stage_pass_mode, 0);
  port_hal_submit_end();
  // The in-place draw over the whole wide frame, then the stretched ones only in the margins, then
  // the depth clear (a full-frame rectangle that writes no colour).
  ASSERT_TRUE(batch_count >= 4);
  EXPECT_EQ(batches[0].kind, PORT_HAL_TRIANGLES);
  EXPECT_EQ(batches[0].state.scissor_x0, 0);
  EXPECT_EQ(batches[0].state.scissor_x1, 853);
  bool left = false, right = false;
  for (uint32_t b = 1; b + 1 < batch_count; b++) {
    CASE("stretched batch", b);
    EXPECT_EQ(batches[b].kind, PORT_HAL_TRIANGLES);
    const int16_t x0 = batches[b].state.scissor_x0, x1 = batches[b].state.scissor_x1;
    EXPECT_TRUE((x0 == 0 && x1 == 106) || (x0 == 747 && x1 == 853));
    left = left || x0 == 0;
    right = right || x0 == 747;
  }
  EXPECT_TRUE(left && right);
  EXPECT_EQ(batches[batch_count - 1].kind, PORT_HAL_RECTANGLES);
  EXPECT_EQ(batches[batch_count - 1].state.frame_mask, 0xFFFFFFFFu);

  // The ordinary stage drawing that follows leaves model 1 out.
  seen_count = 0;
  draw_work_model(7);
  const seen_draw stage[3] = {{2, 0, 107, 107}, {3, 0, 107, 107}, {8, 0, 107, 107}};
  expect_seen(stage, 3);
}

TEST(stage_edge_fill, which_stage_types_and_objects_take_part) {
  {
    // Types 5 and 9: one walk over every model number of 0 or more.
    edge_scope scope;
    stage_type = 5;
    stage_object(3, 1);
    stage_object(-1, 2);
    stage_object(0, 3);
    port_wide_edge_pass();
    const seen_draw want[2] = {{1, 4, 107, 107}, {3, 4, 107, 107}};
    expect_seen(want, 2);
    EXPECT_EQ(port_wide_skip_model, -1);
  }
  {
    // Type 8 walks its three models in the entry's order.
    edge_scope scope;
    stage_type = 8;
    stage_object(41, 1);
    stage_object(12, 2);
    stage_object(39, 3);
    port_wide_edge_pass();
    const seen_draw want[3] = {{2, 4, 107, 107}, {3, 4, 107, 107}, {1, 4, 107, 107}};
    expect_seen(want, 3);
  }
  const uint32_t none[] = {0, 1, 10, 11, 0xFF};
  for (uint32_t t : none) {
    CASE("stage type without a fill", t);
    edge_scope scope;
    stage_type = t;
    stage_object(0, 1);
    port_wide_skip_model = 5;
    camera_set_on_stage_grid(0);  // the pass is the grid's last step
    EXPECT_EQ(seen_count, 0);
    EXPECT_EQ(port_wide_skip_model, -1);
  }
  struct off {
    const char* label;
    int32_t margin;
    uint8_t flag;
  };
  static const off offs[] = {{"widescreen off", 0, 1}, {"not the fight's drawing", 107, 0}};
  for (int32_t i = 0; i < 2; i++) {
    CASE(offs[i].label, i);
    edge_scope scope;
    stage_type = 3;
    stage_object(1, 1);
    port_wide.margin = offs[i].margin;
    port_wide_probe.stage_flags = offs[i].flag;
    port_wide_skip_model = 5;
    port_wide_edge_pass();
    EXPECT_EQ(seen_count, 0);
    EXPECT_EQ(port_wide_skip_model, 5);
  }
}

TEST(stage_edge_fill, type_2_mirrors_model_0_when_the_stage_edge_is_inside_the_margin) {
  struct row {
    int16_t camera_x, shake;
    int32_t c;
    bool mirror;
  };
  static const row rows[] = {
      {0, 0, 180, false}, {100, 92, 0, true}, {194, 0, -1, true}, {130, 0, 58, false}, {131, 0, 57, true},
  };
  for (int32_t i = 0; i < 5; i++) {
    const row& r = rows[i];
    CASE("camera x plus shake", r.camera_x + r.shake);
    edge_scope scope;
    stage_type = 2;
    set_scroll(r.camera_x, r.shake);
    stage_object(0, 1);
    stage_object(3, 2);
    port_wide_edge_pass();
    EXPECT_EQ(port_wide_probe.mirror_base, r.c + 49);
    EXPECT_EQ(port_wide_probe.stage_pass_mode, 0);
    if (!r.mirror) {
      const seen_draw want[1] = {{1, 4, 107, 107}};
      expect_seen(want, 1);
      EXPECT_EQ(port_wide.left, 107);
      EXPECT_EQ(port_wide.right, 107);
      continue;
    }
    const seen_draw want[2] = {{1, 4, 107, 107}, {1, 5, -689 - r.c, 107}};
    expect_seen(want, 2);
    EXPECT_EQ(port_wide.left, 107);
    EXPECT_EQ(port_wide.right, r.c + 49);
    // The mirrored copy shows from the axis column c + 796 rightward.
    port_hal_submit_end();
    bool found = false;
    for (uint32_t b = 0; b < batch_count && b < max_batches; b++)
      if (batches[b].kind == PORT_HAL_TRIANGLES && batches[b].state.scissor_x0 == 796 + r.c) {
        found = true;
        EXPECT_EQ(batches[b].state.scissor_x1, 853);
      }
    EXPECT_TRUE(found);
  }
}
