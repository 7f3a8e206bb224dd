// The wide frame: what reaches the back end per object mode, the full-screen widening, the capture
// and replay of measured objects, and the per-object mode choice.
#include <string.h>

#include "data_symbols.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/submit.h"
#include "port/hal/triangle_lists.h"
#include "port/hal/widescreen.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/raster_fixture.h"
#include "tests/module/hal/wide_fixture.h"

using namespace hal_test;

namespace {

// The two vertices are opposite corners. The rectangle goes through port_wide_submit, so whatever
// port_wide_mode holds at that moment decides what happens to it. The tests call
// port_hal_submit_end before they look at the recorded batches.
void submit_rect(float x0, float y0, float x1, float y1) {
  port_hal_vertex v[2] = {at(x0, y0), at(x1, y1)};
  port_hal_state s = plain_state();
  port_wide_submit(PORT_HAL_RECTANGLES, &s, v, 2);
}

// The record handed to flps0D00. The unused floats hold the later fields at their offsets: x1 at
// byte 16, z at 24 and colour at 32, so none of them can be dropped or moved.
struct sprite {
  float x0, y0, unused2, unused3, x1, y1, z, unused7;
  uint32_t colour;
  float u0, v0, u1, v1;
};

// The draw callback of the object tests: one rectangle from the work's own fields, the mode in
// force noted.
struct object_draw {
  float x0, y0, x1, y1;
  // The tests that check this after a single call preset it to 99, which no row expects, so a
  // callback that never ran cannot pass for mode 0.
  uint32_t seen_mode;
  uint32_t calls;
} drawn;

// Both parameters are ignored; the rectangle comes from drawn. The mode has to be noted here,
// because port_wide_mode is back at 0 once port_wide_work returns.
void draw_object(uint32_t, int32_t) {
  drawn.seen_mode = port_wide_mode;
  drawn.calls++;
  submit_rect(drawn.x0, drawn.y0, drawn.x1, drawn.y1);
}

// Clears the whole 320-byte work first, so nothing from an earlier row survives, then stores the
// fields at fixed byte offsets: handler at 16, model at 44 and the 16-bit node at 136. memcpy
// avoids any demand on the buffer's alignment.
void put_work(uint8_t* w, uint32_t handler, uint32_t model, int16_t node, uint8_t b32, uint8_t b35) {
  memset(w, 0, 320);
  memcpy(w + 16, &handler, 4);
  memcpy(w + 44, &model, 4);
  memcpy(w + 136, &node, 2);
  w[32] = b32;
  w[35] = b35;
}

// Shared by the object tests, so put_work has to refill it for each new object. Its size must
// match the 320 bytes cleared there.
uint8_t work[320];

}  // namespace

TEST(widescreen, off_passes_everything_through) {
  wide_scope wide(0);
  port_wide_mode = 6;  // a capturing mode counts only with the wide frame
  submit_rect(2, 10, 638, 20);
  port_hal_submit_end();
  EXPECT_EQ(port_wide_capture_count, 0u);
  ASSERT_EQ(batch_count, 1u);
  EXPECT_EQ(batches[0].state.scissor_x0, 0);
  // Scissor bounds are inclusive: 0 to 639 is the plain 640-pixel picture.
  EXPECT_EQ(batches[0].state.scissor_x1, 639);
  EXPECT_EQ(batch_vertices(0)[0].x, 2.0f);
  EXPECT_EQ(batch_vertices(0)[1].x, 638.0f);
}

TEST(widescreen, full_screen_fade_covers_the_wide_frame) {
  wide_scope wide(107);
  port_wide.left = port_wide.right = 0;  // a wrapper confined the previous object
  sprite fade = {0, 0, 0, 0, 640, 448, 1.0f, 0, 0x80000000u, 0, 0, 0, 0};
  flps0D00(&fade);
  port_hal_submit_end();
  ASSERT_EQ(batch_count, 1u);
  EXPECT_EQ(port_wide.left, 107);  // the full-screen rectangle resets the reaches
  EXPECT_EQ(batches[0].state.scissor_x0, 0);
  // 640 + 2 * 107 = 854 pixels, so the last column is 853.
  EXPECT_EQ(batches[0].state.scissor_x1, 853);
  EXPECT_EQ(batch_vertices(0)[0].x, 0.5f);  // (-107 + 0.5) + 107: the half-pixel corner
  // 640 is widened to 747, then gets the half pixel and the shift: 747 + 0.5 + 107.
  EXPECT_EQ(batch_vertices(0)[1].x, 854.5f);

  // With the probe set the reaches stay as the wrapper left them; a rectangle short of the right
  // edge is not widened.
  recording_reset();
  // port_hal_submit_end closed the first recording, so submission is opened again before the
  // second half.
  port_hal_submit_begin(&recording_backend);
  port_wide.left = port_wide.right = 0;
  port_wide_probe.probe = 0xFF00FF;
  float x0 = 0, x1 = 640;
  // Works on the two x values in place: 0 moves out by the margin of 107, although both reaches
  // are 0.
  port_wide_full(&x0, &x1);
  EXPECT_EQ(x0, -107.0f);
  EXPECT_EQ(port_wide.left, 0);
  float y0 = 0, y1 = 639;
  // A second pair of x values despite the names. 639 is one short of 640, so neither end moves,
  // not even the 0 that was widened above.
  port_wide_full(&y0, &y1);
  EXPECT_EQ(y0, 0.0f);
  EXPECT_EQ(y1, 639.0f);
}

TEST(widescreen, vertex_transforms_by_mode) {
  struct row {
    const char* label;
    uint32_t mode;
    float x, y, want_x, want_y;
  };
  // The stretch factor 1.334375 is 854 / 640. In mode 1, x = 0 gives -427 + 427 = 0, the left end
  // of the wide frame, and in mode 2, x = 640 gives 427 + 427 = 854, the right end. Mode 3 moves
  // an edge by 111 beyond the usual shift: 2 + 107 - 111 = -2 and 638 + 107 + 111 = 856. Mode 5
  // gives 1320 - 100 + 107 = 1327.
  static const row rows[] = {
      {"mode 0 shifts only", 0, 100, 50, 207, 50},
      {"mode 1 about the bottom centre", 1, 0, 0, -320 * 1.334375f + 320 + 107, -448 * 1.334375f + 448},
      {"mode 2 about the centre", 2, 640, 448, 320 * 1.334375f + 320 + 107, 224 * 1.334375f + 224},
      {"mode 3 left edge pushed out", 3, 2, 10, -2, 10},
      {"mode 3 right edge pushed out", 3, 638, 10, 856, 10},
      {"mode 3 inside stays", 3, 4, 10, 111, 10},
      {"mode 5 mirrors about base + 640", 5, 100, 10, 2 * (20 + 640) - 100 + 107, 10},
  };
  for (int i = 0; i < 7; i++) {
    const row& r = rows[i];
    CASE(r.label, i);
    wide_scope wide(107);
    // Set for every row, but only the mode 5 row has it in its expected value.
    port_wide_probe.mirror_base = 20;
    port_wide_mode = r.mode;
    // Both corners are the same point, so checking the first vertex is enough.
    port_hal_vertex v[2] = {at(r.x, r.y), at(r.x, r.y)};
    port_hal_state s = plain_state();
    port_wide_submit(PORT_HAL_RECTANGLES, &s, v, 2);
    port_hal_submit_end();
    ASSERT_EQ(batch_count, 1u);
    EXPECT_EQ(batch_vertices(0)[0].x, r.want_x);
    EXPECT_EQ(batch_vertices(0)[0].y, r.want_y);
    EXPECT_EQ(batches[0].state.scissor_x0, 0);
    EXPECT_EQ(batches[0].state.scissor_x1, 853);
  }
}

TEST(widescreen, middle_only_and_mode_4_scissors) {
  {
    wide_scope wide(107);
    // With both reaches at 0 the scissor shrinks to the middle picture, 107 to 107 + 639 = 746.
    port_wide.left = port_wide.right = 0;
    submit_rect(10, 0, 20, 10);
    port_hal_submit_end();
    ASSERT_EQ(batch_count, 1u);
    EXPECT_EQ(batches[0].state.scissor_x0, 107);
    EXPECT_EQ(batches[0].state.scissor_x1, 746);
  }
  {
    // A background inside the middle picture: the middle is never drawn in mode 4.
    wide_scope wide(107);
    port_wide_mode = 4;
    // Stretched about the centre, 100 lands at about 133.4 and 540 at about 720.6. Both lie within
    // 107 to 746, so neither bar is touched.
    submit_rect(100, 0, 540, 448);
    port_hal_submit_end();
    EXPECT_EQ(batch_count, 0u);
  }
  {
    // A full-width background reaches both bars: one submit per bar, each clipped to it.
    wide_scope wide(107);
    port_wide_mode = 4;
    // The stretch takes 0 to 0 and 640 to 854. The left bar is columns 0 to 106 and the right bar
    // 747 to 853, which leaves out exactly the middle picture.
    submit_rect(0, 0, 640, 448);
    port_hal_submit_end();
    ASSERT_EQ(batch_count, 2u);
    EXPECT_EQ(batches[0].state.scissor_x0, 0);
    EXPECT_EQ(batches[0].state.scissor_x1, 106);
    EXPECT_EQ(batches[1].state.scissor_x0, 747);
    EXPECT_EQ(batches[1].state.scissor_x1, 853);
    EXPECT_EQ(batch_vertices(0)[0].x, -320 * 1.334375f + 320 + 107);
  }
}

TEST(widescreen, capture_limit_submits_the_next_primitive_at_once) {
  wide_scope wide(107);
  port_wide_mode = 6;
  port_wide_probe.x_offset = 5.0f;
  // Fills the capture store to its last entry. Captured primitives do not reach the back end,
  // hence no batches below.
  for (uint32_t i = 0; i < port_wide_capture_max; i++) submit_rect(10, 0, 20, 10);
  EXPECT_EQ(port_wide_capture_count, port_wide_capture_max);
  port_hal_submit_end();
  EXPECT_EQ(batch_count, 0u);
  port_hal_submit_begin(&recording_backend);
  submit_rect(10, 0, 20, 10);  // the 1,025th
  port_hal_submit_end();
  ASSERT_EQ(batch_count, 1u);
  // With the store full the primitive is drawn directly, but still with the probe's x_offset and
  // the margin shift: 10 + 5 + 107 = 122.
  EXPECT_EQ(batch_vertices(0)[0].x, 10.0f + 5.0f + 107.0f);

  // A primitive of more than three vertices never goes into a capture entry.
  recording_reset();
  port_hal_submit_begin(&recording_backend);
  // Emptied so that there is room again; what keeps the next primitive out is its six vertices,
  // not a full store. The mode is still 6.
  port_wide_capture_count = 0;
  port_hal_vertex v[6] = {at(1, 0), at(2, 0), at(3, 0), at(4, 0), at(5, 0), at(6, 0)};
  port_hal_state s = plain_state();
  port_wide_submit(PORT_HAL_TRIANGLES, &s, v, 6);
  port_hal_submit_end();
  EXPECT_EQ(port_wide_capture_count, 0u);
  EXPECT_EQ(batch_count, 1u);
}

TEST(widescreen, triangle_lists_go_as_their_triangles_would) {
  // Inside the middle, reaching the left bar, inside, reaching the right bar (in mode 4's stretch).
  port_hal_vertex v[12] = {at(200, 0), at(260, 0), at(200, 40), at(5, 0),   at(60, 0),  at(5, 40),
                           at(300, 0), at(360, 0), at(300, 40), at(580, 0), at(639, 0), at(580, 40)};
  port_hal_state s = plain_state();
  struct row {
    uint32_t mode;
    uint32_t batches, captured;
  };
  // In modes 0 and 2 the four triangles merge into one batch. In mode 4 the second triangle
  // stretches to about 6.7 to 80.1 and the fourth to about 773.9 to 852.7, one batch for each bar,
  // while the two inside the middle are dropped. Mode 6 captures all four and draws none.
  static const row rows[] = {{0, 1, 0}, {2, 1, 0}, {4, 2, 0}, {6, 0, 4}};
  for (const row& r : rows) {
    CASE("mode", r.mode);
    wide_scope wide(107);
    port_wide_mode = r.mode;
    for (int t = 0; t < 4; t++) port_wide_submit(PORT_HAL_TRIANGLES, &s, v + 3 * t, 3);
    port_hal_submit_end();
    EXPECT_EQ(batch_count, r.batches);
    ASSERT_EQ(port_wide_capture_count, r.captured);
    // The digest and the captured entries must be saved before the second run, which resets the
    // recording and fills the capture store from the start again.
    uint64_t one_by_one = recording_digest();
    static PORT_WIDE_CAPTURE captured[4];
    memcpy(captured, port_wide_capture, sizeof captured);

    recording_reset();
    port_hal_submit_begin(&recording_backend);
    port_wide_capture_count = 0;
    port_wide_submit_each(PORT_HAL_TRIANGLES, &s, v, 12);
    port_hal_submit_end();
    EXPECT_EQ(batch_count, r.batches);
    EXPECT_EQ(recording_digest(), one_by_one);
    ASSERT_EQ(port_wide_capture_count, r.captured);
    // For the modes that capture nothing the length is 0 and this compares no bytes.
    EXPECT_EQ(memcmp(captured, port_wide_capture, r.captured * sizeof(PORT_WIDE_CAPTURE)), 0);
  }
}

TEST(widescreen, objects_choose_their_mode) {
  const uint32_t m64 = port_data_addr_model_work + 64, m96 = port_data_addr_model_work + 96;
  struct row {
    const char* label;
    int32_t pass, argument, countdown;
    uint32_t handler, model;
    int16_t node;
    uint8_t b32, b35;
    uint32_t want;
  };
  // Several rows differ from a neighbour in one field, which pins down the condition. Node 6
  // against 7 separates mode 1 from 0, and countdown 2 against 0 separates mode 8 from 0 for the
  // same node 12. The row with model 0 shows that handler 289 and a running countdown do nothing
  // without the right model.
  static const row rows[] = {
      {"argument 9 stretches about the centre", 0, 9, 0, 0, 0, 0, 0, 0, 2},
      {"the bottom-centre resource", 0, 0, 0, 0, m96, 6, 0, 0, 1},
      {"its later nodes stay", 0, 0, 0, 0, m96, 7, 0, 0, 0},
      {"mode-3 object with byte 35 = 5", 0, 0, 0, 77, m64, 20, 0, 5, 3},
      {"mode-3 object with 35 and node 0", 0, 0, 0, 77, m64, 0, 0, 0, 3},
      {"handler 289", 0, 0, 0, 289, m64, 20, 3, 0, 7},
      {"handler 294 node 35", 0, 0, 0, 294, m64, 35, 0, 0, 9},
      {"select screen edge node", 0, 0, 2, 1, m64, 3, 2, 0, 3},
      {"select screen corner", 0, 0, 2, 1, m64, 12, 0, 0, 8},
      {"same object without the countdown", 0, 0, 0, 1, m64, 12, 0, 0, 0},
      {"another resource", 0, 0, 2, 289, 0, 3, 2, 0, 0},
      {"pass 2 default", 2, 0, 0, 0, m64, 21, 0, 0, 6},
      {"pass 2 listed node", 2, 0, 0, 0, m64, 44, 0, 0, 0},
      {"stage pass mode", 1, 0, 0, 0, 0, 3, 0, 0, 5},
  };
  for (int i = 0; i < 14; i++) {
    const row& r = rows[i];
    CASE(r.label, i);
    wide_scope wide(107);
    port_wide_probe.draw_pass = r.pass;
    // Matches the handler value 77 in the two mode-3 rows.
    port_wide_probe.mode3_object = 77;
    port_wide_probe.stage_pass_mode = 5;
    port_wide.select_countdown = r.countdown;
    put_work(work, r.handler, r.model, r.node, r.b32, r.b35);
    drawn = {300, 0, 340, 10, 99, 0};
    port_wide_work(port_addr(work), r.argument, port_slot_of(draw_object));
    EXPECT_EQ(drawn.seen_mode, r.want);
    // Both the mode and the capture store must be clean again after each object, also after the
    // measuring modes, or the next object would inherit them.
    EXPECT_EQ(port_wide_mode, 0u);
    EXPECT_EQ(port_wide_capture_count, 0u);
  }
}

TEST(widescreen, measured_objects_are_replayed_with_their_offset) {
  const uint32_t m64 = port_data_addr_model_work + 64;
  struct row {
    const char* label;
    int32_t pass;
    uint32_t handler;
    int16_t node;
    uint8_t b32;
    float x0, x1;
    float want_x0, want_x1, want_y1;
  };
  // Expected x values include the margin shift of 107. Mode 7 moves an object 79 away from the
  // middle: 10 - 79 + 107 = 38. Mode 6 moves it by a further 107 or not at all: 600 + 214 = 814,
  // but 300 + 107 = 407. Mode 9 moves single vertices: 600 only shifts to 707, while the right
  // corner goes to 844 and up to y = -97.
  static const row rows[] = {
      {"mode 7 left of the middle", 0, 289, 20, 0, 10, 20, 10 - 79 + 107, 20 - 79 + 107, 10},
      {"mode 7 right of it", 0, 289, 20, 0, 600, 630, 600 + 79 + 107, 630 + 79 + 107, 10},
      {"mode 6 near the middle stays", 2, 0, 21, 0, 300, 340, 407, 447, 10},
      {"mode 6 right", 2, 0, 21, 0, 600, 630, 600 + 214, 630 + 214, 10},
      // Mode 9, right of the middle: the right edge moves out and up.
      {"mode 9 right edge", 0, 294, 32, 0, 600, 630, 707, 630 + 214, 10 - 107},
  };
  for (int i = 0; i < 5; i++) {
    const row& r = rows[i];
    CASE(r.label, i);
    wide_scope wide(107);
    port_wide_probe.draw_pass = r.pass;
    put_work(work, r.handler, m64, r.node, r.b32, 0);
    drawn = {r.x0, 0, r.x1, 10, 0, 0};
    port_wide_work(port_addr(work), 0, port_slot_of(draw_object));
    port_hal_submit_end();
    ASSERT_EQ(batch_count, 1u);
    EXPECT_EQ(batch_vertices(0)[0].x, r.want_x0);
    EXPECT_EQ(batch_vertices(0)[1].x, r.want_x1);
    EXPECT_EQ(batch_vertices(0)[1].y, r.want_y1);
    // The offset applies to one object's replay and is back at 0 afterwards.
    EXPECT_EQ(port_wide_probe.x_offset, 0.0f);
  }
}

TEST(widescreen, stage_pass_skips_the_marked_node_and_off_draws_at_once) {
  wide_scope wide(107);
  int32_t saved = port_wide_skip_model;
  // The node number 14 given to put_work below matches this, and stage_flags is 1, so the callback
  // is not called. Clearing the flags alone gets the same object drawn.
  port_wide_skip_model = 14;
  port_wide_probe.draw_pass = 1;
  port_wide_probe.stage_flags = 1;
  put_work(work, 0, 0, 14, 0, 0);
  drawn = {0, 0, 1, 1, 99, 0};
  port_wide_work(port_addr(work), 0, port_slot_of(draw_object));
  EXPECT_EQ(drawn.calls, 0u);
  port_wide_probe.stage_flags = 0;
  port_wide_work(port_addr(work), 0, port_slot_of(draw_object));
  EXPECT_EQ(drawn.calls, 1u);
  port_wide_skip_model = saved;

  // Pass 2 with this model and node 21 gives mode 6 in the wide frame. With no margin it has to
  // run the callback directly in mode 0.
  port_wide.margin = 0;
  port_wide_probe.draw_pass = 2;
  put_work(work, 0, port_data_addr_model_work + 64, 21, 0, 0);
  port_wide_work(port_addr(work), 0, port_slot_of(draw_object));
  EXPECT_EQ(drawn.seen_mode, 0u);  // no mode without the wide frame
  EXPECT_EQ(drawn.calls, 2u);
}

TEST(widescreen, frame_update_sets_the_reaches_and_counts_down) {
  // No wide_scope is used here, so the whole state is saved and put back by hand.
  PORT_WIDE saved = port_wide;
  port_wide.middle_only = 1;
  port_wide.select_countdown = 2;
  port_wide_begin_frame();
  EXPECT_EQ(port_wide.left, 0);
  EXPECT_EQ(port_wide.right, 0);
  EXPECT_EQ(port_wide.select_countdown, 1);
  // Either margin is accepted; the checks on the reaches hold for both.
  EXPECT_TRUE(port_wide.margin == 0 || port_wide.margin == 107);
  port_wide.middle_only = 0;
  port_wide_begin_frame();
  EXPECT_EQ(port_wide.left, port_wide.margin);
  EXPECT_EQ(port_wide.select_countdown, 0);
  // A further frame at 0 must leave the countdown there and not take it below zero.
  port_wide_begin_frame();
  EXPECT_EQ(port_wide.select_countdown, 0);
  port_wide = saved;
}
