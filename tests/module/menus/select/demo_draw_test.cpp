// The demo draw callbacks' order and widescreen handling, the demo sprites' empty move and the
// checked work-move dispatcher.
#include "data_symbols.h"
#include "game/demo/work_move_dispatch.h"
#include "game/graphics/draw_steps.h"
#include "port/hal/raster.h"
#include "port/hal/widescreen.h"
#include "port/hal/submit.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/hal/raster_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

uint32_t drawn_lists[8];
uint32_t drawn;
bool depth_clear_when_drawn;

void record_list(uint32_t list) {
  // Lists past the eighth are neither stored nor counted, so drawn never runs past the array.
  if (drawn < 8) drawn_lists[drawn++] = list;
}

// The depth has to be looked at while the list is being drawn: after draw_here has returned, a
// clear made too late would look the same. The first and the last value stand for the whole
// buffer.
void record_list_and_depth(uint32_t list) {
  record_list(list);
  const float* z = port_at<float>(port_zbuffer());
  depth_clear_when_drawn = z[0] == 0.0f && z[port_raster.z_size - 1] == 0.0f;
}

uint32_t handled;
// The 1 added keeps a call with byte 0 apart from no call at all, which leaves handled at 0.
void handler(WORK* w) { handled = w->kind[3] + 1; }

}  // namespace

TEST(demo_draw, full_width_request_is_served_and_cleared) {
  auto* saved = draw_steps::draw_work_model;
  // The draw step is a shared pointer, so each test that replaces it must put the saved one back
  // at its end.
  draw_steps::draw_work_model = record_list;
  struct row {
    const char* label;
    int32_t margin;
    int32_t request;
  };
  const row rows[] = {{"widescreen, full width asked", 107, 1}, {"widescreen", 107, 0}, {"narrow", 0, 1}};
  for (const row& r : rows) {
    CASE(r.label, 0);
    PORT_WIDE keep = port_wide;
    port_wide.margin = r.margin;
    // The sides start at 3, which is no row's margin, so the checks below see that draw_dm23
    // really sets them. All rows end with both sides at the margin and the request cleared, even
    // where the margin is 0.
    port_wide.right = port_wide.left = 3;
    port_wide.middle_only = 0;
    port_wide_probe.scene_full_width = static_cast<uint8_t>(r.request);
    drawn = 0;
    draw_dm23();
    EXPECT_EQ(port_wide.right, r.margin);
    EXPECT_EQ(port_wide.left, r.margin);
    EXPECT_EQ(port_wide.middle_only, 0);
    EXPECT_EQ(port_wide_probe.scene_full_width, 0);
    EXPECT_EQ(drawn, 4u);
    port_wide = keep;
  }
  drawn = 0;
  draw_dm00();
  EXPECT_EQ(drawn, 1u);
  EXPECT_EQ(drawn_lists[0], 5u);
  draw_steps::draw_work_model = saved;
}

TEST(demo_draw, arrival_callback_clears_depth_before_its_list) {
  auto* saved = draw_steps::draw_work_model;
  draw_steps::draw_work_model = record_list_and_depth;
  ASSERT_TRUE(port_zbuffer() != 0);
  float* z = port_at<float>(port_zbuffer());
  // Filled with 0.5 so that a buffer already at zero cannot pass for a cleared one.
  for (uint32_t i = 0; i < port_raster.z_size; i++) z[i] = 0.5f;
  drawn = 0;
  depth_clear_when_drawn = false;
  draw_here();
  EXPECT_EQ(drawn, 1u);
  EXPECT_EQ(drawn_lists[0], 8u);
  EXPECT_TRUE(depth_clear_when_drawn);
  draw_steps::draw_work_model = saved;
}

TEST(demo_draw, arrival_callback_clears_depth_alone_on_the_gpu_path) {
  hal_test::frame_scope frame(640, 448, true);
  auto* saved = draw_steps::draw_work_model;
  // The recorder draws nothing itself, so the one batch expected below can only be the depth
  // clear.
  draw_steps::draw_work_model = record_list;
  drawn = 0;
  draw_here();
  port_hal_submit_end();
  EXPECT_EQ(drawn, 1u);
  ASSERT_EQ(hal_test::batch_count, 1u);
  const hal_test::recorded_batch& b = hal_test::batches[0];
  EXPECT_EQ(b.kind, PORT_HAL_RECTANGLES);
  EXPECT_EQ(b.state.zwrite, 1);
  EXPECT_EQ(b.state.frame_mask, 0xFFFFFFFFu);  // the colour stays
  draw_steps::draw_work_model = saved;
}

TEST(demo_draw, dispatcher_calls_the_cell_of_the_byte_or_reports_a_hole) {
  static uint32_t table[3];
  // Cell 0 stays empty on purpose; the cells hold slot numbers from port_slot_of, not pointers.
  table[0] = 0;
  table[1] = port_slot_of(&handler);
  table[2] = port_slot_of(&handler);
  WORK w{};
  struct row {
    const char* label;
    uint8_t byte;
    uint32_t handled;
    const char* hole;
  };
  // The byte is read as signed, so 0xFF becomes index -1. That, index 3 of a table of three and
  // the empty cell each report a hole named after the table and the index, and no handler runs.
  const row rows[] = {
      {"cell 1", 1, 2, nullptr}, {"cell 2", 2, 3, nullptr}, {"empty cell", 0, 0, "test_jmp[0]"},
      {"past the table", 3, 0, "test_jmp[3]"}, {"negative", 0xFF, 0, "test_jmp[-1]"},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    w.kind[3] = r.byte;
    handled = 0;
    // Hole counts add up over the run, so the count before the call is kept and exactly one more
    // is expected.
    uint32_t holes = r.hole ? flow_test::hole_calls(r.hole) : 0;
    work_move_dispatch(&w, 35, table, "test_jmp");
    EXPECT_EQ(handled, r.handled);
    if (r.hole) EXPECT_EQ(flow_test::hole_calls(r.hole), holes + 1);
  }
  // A nonzero position would show any movement or reset by demo_spr_work_move.
  w.pos[0] = 3.0f;
  demo_spr_work_move(&w);
  EXPECT_EQ(w.pos[0], 3.0f);
}
