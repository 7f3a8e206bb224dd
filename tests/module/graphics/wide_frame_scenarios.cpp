// Times a synthetic wide frame in the module: a 400-node model through the work-model draw and
// 8,000 primitives through the widescreen submit step in modes 1, 2, 6 and 8, into the recording
// back end: "wide_frame_bench [rounds]".
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "data_symbols.h"
#include "game/graphics/fl_math.h"
#include "port/hal/model_draw.h"
#include "port/hal/submit.h"
#include "port/hal/widescreen.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/raster_fixture.h"
#include "tests/module/hal/wide_fixture.h"

using namespace hal_test;

namespace {

// Measures the processor time of one heavy frame in two parts, the model's node walk and then the
// widescreen submission of many small rectangles. build_model links the static nodes, mesh and
// resource table once, and every round draws them again. submit_many is called directly for the
// first two modes and passed to port_wide_work as the draw routine for the other two. Each part
// keeps its fastest round, and the sum is printed against a frame of 16.68 ms.
constexpr int32_t bench_nodes = 400;
constexpr int32_t primitives_per_object = 1000;

struct bench_node {
  uint8_t head[16];
  uint32_t sibling, child;
  int16_t mesh;
  uint8_t pad[70];
  float local[16];
};
// The node walk reads these structs as raw memory: the links are at 16 and 20, the mesh number at
// 24 and the matrix at 96. The size must stay 160 when fields change.
static_assert(sizeof(bench_node) == 160);

struct bench_mesh {
  int32_t clay;
  uint32_t attribute, unused;
  int32_t count;
  uint32_t material[32];
};

bench_node nodes[bench_nodes];
bench_mesh mesh;
FL_MATERIAL materials[4];
uint32_t resource[8], node_list[1];
alignas(4) uint8_t model_object[320], wide_object[320];

void build_model() {
  memset(nodes, 0, sizeof nodes);
  for (int32_t i = 0; i < bench_nodes; i++) {
    flmatInit(nodes[i].local);
    nodes[i].local[12] = 1.0f;
    nodes[i].mesh = 0;
    // Every fourth node starts a branch: its child chain continues, the others chain as siblings.
    if (i + 1 < bench_nodes) {
      // Node 0 has child 1, then 1, 2 and 3 link on as siblings to 4, which has child 5. Both
      // kinds of link together reach all 400 nodes, nested 100 children deep.
      if (i % 4 == 0)
        nodes[i].child = port_addr(&nodes[i + 1]);
      else
        nodes[i].sibling = port_addr(&nodes[i + 1]);
    }
  }
  memset(&mesh, 0, sizeof mesh);
  mesh.clay = 1;  // materials are set; the attribute and clay calls are what this branch links
  mesh.count = 4;
  // The resource is a table of 32-bit addresses: materials in word 1, meshes in word 5 and the
  // list of root nodes in word 7.
  resource[1] = port_addr(materials);
  resource[5] = port_addr(&mesh);
  resource[7] = port_addr(node_list);
  node_list[0] = port_addr(&nodes[0]);
  memset(model_object, 0, sizeof model_object);
  WORK* w = reinterpret_cast<WORK*>(model_object);
  w->model = port_addr(resource);
  w->disp_flags = 0x1 | 0x4 | 0x10;
  w->angle[1] = 30.0f;
  float one = 1.0f;
  for (int32_t k = 0; k < 3; k++) memcpy(model_object + 72 + 4 * k, &one, 4);
}

void submit_many(uint32_t, int32_t) {
  port_hal_state s = hal_test::plain_state();
  // Each rectangle is a submission of its own, so the cost of the call is counted 1,000 times. x
  // stays below 608, within the 640 width.
  for (int32_t i = 0; i < primitives_per_object; i++) {
    port_hal_vertex v[2];
    memset(v, 0, sizeof v);
    v[0].x = static_cast<float>(i % 600);
    v[0].y = 10.0f;
    v[1].x = v[0].x + 8.0f;
    v[1].y = 18.0f;
    v[0].q = v[1].q = 1.0f;
    port_wide_submit(PORT_HAL_RECTANGLES, &s, v, 2);
  }
}

// Fills in just the model address at 44, the node number at 136 and the byte at 32, and leaves the
// rest of the object zero. The model is given as an offset into the model work area.
void wide_object_of(uint32_t model_offset, int16_t node, uint8_t b32) {
  memset(wide_object, 0, sizeof wide_object);
  uint32_t model = port_data_addr_model_work + model_offset;
  memcpy(wide_object + 44, &model, 4);
  memcpy(wide_object + 136, &node, 2);
  wide_object[32] = b32;
}

}  // namespace

SCENARIO(wide_frame_bench) {
  int rounds = port_test::scenario_argc >= 1 ? atoi(port_test::scenario_argv[0]) : 50;
  // atoi gives 0 for text that is not a number, which then runs one round.
  if (rounds < 1) rounds = 1;
  frame_scope frame(640, 448, true);
  build_model();
  clock_t best_nodes = 0, best_primitives = 0;
  for (int r = 0; r < rounds; r++) {
    recording_reset();
    port_hal_submit_begin(&recording_backend);
    port_wide.margin = port_wide_margin;
    port_wide.left = port_wide.right = port_wide_margin;
    clock_t start = clock();
    draw_work_model_sub__matched(reinterpret_cast<WORK*>(model_object), 0);
    clock_t spent_nodes = clock() - start;

    start = clock();
    port_wide_mode = 1;
    submit_many(0, 0);
    submit_many(0, 0);
    port_wide_mode = 2;
    submit_many(0, 0);
    submit_many(0, 0);
    // The direct mode goes back to 0 before the object draws, where draw_pass and select_countdown
    // lead to the mode instead.
    port_wide_mode = 0;
    port_wide_probe.draw_pass = 2;  // mode 6
    wide_object_of(64, 21, 0);
    port_wide_work(port_addr(wide_object), 0, port_slot_of(submit_many));
    port_wide_work(port_addr(wide_object), 0, port_slot_of(submit_many));
    port_wide_probe.draw_pass = 0;  // mode 8 on the select screens
    port_wide.select_countdown = 2;
    wide_object_of(64, 12, 0);
    port_wide_work(port_addr(wide_object), 0, port_slot_of(submit_many));
    port_wide_work(port_addr(wide_object), 0, port_slot_of(submit_many));
    port_wide.select_countdown = 0;
    // Ending the submission falls inside the second timing, so its cost counts towards the
    // primitives.
    port_hal_submit_end();
    clock_t spent_primitives = clock() - start;
    // The first round sets the starting values. Keeping the minimum leaves out rounds slowed by
    // other work on the machine.
    if (r == 0 || spent_nodes < best_nodes) best_nodes = spent_nodes;
    if (r == 0 || spent_primitives < best_primitives) best_primitives = spent_primitives;
  }
  const double node_ms = 1000.0 * static_cast<double>(best_nodes) / CLOCKS_PER_SEC;
  const double primitive_ms = 1000.0 * static_cast<double>(best_primitives) / CLOCKS_PER_SEC;
  // Four modes with two calls of 1,000 each make the 8 * primitives_per_object. A node time of 0.4
  // ms would print as 1 us a node.
  printf("wide frame: %d nodes %.3f ms (%.2f us a node), %d primitives %.3f ms (%.3f us a primitive), "
         "frame %.3f ms of 16.68, best of %d\n",
         bench_nodes, node_ms, 1000.0 * node_ms / bench_nodes, 8 * primitives_per_object, primitive_ms,
         1000.0 * primitive_ms / (8 * primitives_per_object), node_ms + primitive_ms, rounds);
  port_wide.margin = 0;
  port_wide.left = port_wide.right = 0;
}
