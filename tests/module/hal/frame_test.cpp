// Frames on the GPU path as the back end sees them, readback and the CPU layer, and the flip's own
// bookkeeping on the CPU path.
#include <string.h>

#include "data_symbols.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/texture_records.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/raster_fixture.h"

using namespace hal_test;

namespace {

// The events of one flip, in order, as kinds.
uint32_t kinds_since(uint32_t first, event_kind* out, uint32_t room) {
  uint32_t n = 0;
  for (uint32_t i = first; i < event_count && n < room; i++) out[n++] = events[i].kind;
  return n;
}

bool layer_drawn_in(uint32_t first_batch) {
  return batch_count > first_batch && batches[first_batch].state.tfx == 1 &&
         batches[first_batch].state.texture == port_gpu_frame.layer_texture;
}

}  // namespace

TEST(frame, empty_frames_are_a_clear_rectangle_between_begin_and_end) {
  frame_scope frame(640, 448, true);
  uint32_t colour = flPs2State.clear_colour;
  flPs2State.clear_colour = 0x102030;
  flPs2ZOpe.clear_pending = 1;
  for (int f = 0; f < 2; f++) {
    CASE("frame", f);
    uint32_t first = event_count, first_batch = batch_count;
    flFlip();
    event_kind k[8];
    uint32_t n = kinds_since(first, k, 8);
    ASSERT_EQ(n, 3u);
    EXPECT_EQ(k[0], ev_begin_frame);
    EXPECT_EQ(events[first].a, f == 0 ? 1u : 0u);  // the host clears only at the run's first frame
    EXPECT_EQ(k[1], ev_batch);
    EXPECT_EQ(k[2], ev_end_frame);
    EXPECT_EQ(events[first + 2].a, 0u);  // no readback
    const recorded_batch& b = batches[first_batch];
    EXPECT_EQ(b.kind, PORT_HAL_RECTANGLES);
    EXPECT_EQ(b.state.zwrite, 1);
    EXPECT_EQ(b.state.blend_enable, 0);
    EXPECT_EQ(b.state.frame_mask, 0u);
    EXPECT_EQ(b.state.scissor_x1, 639);
    const port_hal_vertex* v = batch_vertices(first_batch);
    EXPECT_EQ(v[0].r, 0);
    EXPECT_EQ(v[1].x, 640.0f);
    EXPECT_EQ(v[1].y, 448.0f);
    EXPECT_EQ(v[1].r, 0x10);
    EXPECT_EQ(v[1].b, 0x30);
    EXPECT_EQ(v[1].a, 0x80);
    EXPECT_TRUE(port_gpu_frame.cleared != 0);
  }
  EXPECT_EQ(port_gpu_frame.frame_counter, 2u);
  flPs2State.clear_colour = colour;
}

TEST(frame, depth_only_clears_and_unknown_modes) {
  frame_scope frame(640, 448, true);
  port_gpu_clear(0, 0xFFFFFF);
  port_gpu_clear(5, 0xFFFFFF);
  port_hal_submit_end();
  ASSERT_EQ(batch_count, 1u);
  EXPECT_EQ(batches[0].state.frame_mask, 0xFFFFFFFFu);
  EXPECT_EQ(port_gpu_frame.cleared, 0);
}

TEST(frame, readback_brings_back_only_a_changed_framebuffer) {
  frame_scope frame(64, 32, true, true);
  port_gpu_frame.layer_in_use = 1;  // as the GPU start leaves it with readback on
  flFlip();  // nothing read back yet: the framebuffer is drawn under the first frame
  EXPECT_TRUE(port_gpu_frame.layer_texture != 0);
  uint32_t fb = port_framebuffer_raw();
  EXPECT_EQ(events[event_count - 1].kind, ev_end_frame);
  EXPECT_EQ(events[event_count - 1].a, fb);  // read back into the framebuffer

  uint32_t first_batch = batch_count;
  flFlip();
  EXPECT_FALSE(layer_drawn_in(first_batch));  // the framebuffer holds only what was read back

  uint8_t* p = reinterpret_cast<uint8_t*>(uintptr_t{port_framebuffer()});  // read, not touched
  first_batch = batch_count;
  flFlip();
  EXPECT_FALSE(layer_drawn_in(first_batch));

  p = reinterpret_cast<uint8_t*>(uintptr_t{port_framebuffer()});
  p[4 * 70] ^= 1;  // one pixel
  first_batch = batch_count;
  uint32_t first = event_count;
  flFlip();
  EXPECT_TRUE(layer_drawn_in(first_batch));
  bool updated = false;
  for (uint32_t i = first; i < event_count; i++) updated = updated || events[i].kind == ev_texture_update;
  EXPECT_TRUE(updated);
  const port_hal_vertex* v = batch_vertices(first_batch);
  EXPECT_EQ(v[1].x, 64.0f);
  EXPECT_EQ(v[1].u, 1.0f);
  EXPECT_EQ(v[0].r, 0);
  EXPECT_EQ(v[1].r, 0x80);
}

TEST(frame, readback_mid_frame_ends_the_host_frame) {
  frame_scope frame(64, 32, true, true);
  port_gpu_clear(1, 0x0000FF);
  uint32_t fb = port_framebuffer();  // the game reads the picture drawn so far
  EXPECT_EQ(port_gpu_frame.begun, 0);
  EXPECT_EQ(events[event_count - 1].kind, ev_end_frame);
  EXPECT_EQ(events[event_count - 1].a, fb);
  EXPECT_EQ(batch_count, 1u);  // flushed first
  // The frame was cleared: every pixel read back counts as opaque.
  EXPECT_EQ(reinterpret_cast<uint8_t*>(uintptr_t{fb})[3], 255);
  EXPECT_EQ(port_gpu_frame.frame_counter, 0u);  // not a flip
}

TEST(frame, flip_bookkeeping_on_the_cpu_path) {
  frame_scope frame(16, 8);
  uint32_t frame_number = flFrame;
  int32_t index = flPs2State.buffer_index;
  uint32_t colour = flPs2State.clear_colour;
  port_ctx2.test = 0;
  flPs2State.clear_colour = 0x0A0B0C;
  flFlip();
  EXPECT_EQ(flFrame, frame_number + 1);
  EXPECT_EQ(flPs2State.buffer_index, index ^ 1);
  EXPECT_EQ(port_ctx2.test, 0x7000Fu);
  EXPECT_EQ(flPs2ZOpe.clear_pending, 1);
  // The next drawing clears first: colour bytes R, G, B and alpha 255, z buffer zeroed.
  reinterpret_cast<float*>(uintptr_t{port_zbuffer()})[3] = 9.0f;
  port_frame_clear();
  EXPECT_EQ(flPs2ZOpe.clear_pending, 0);
  uint8_t* p = frame_scope::pixel(15, 7);
  EXPECT_EQ(p[0], 0x0A);
  EXPECT_EQ(p[1], 0x0B);
  EXPECT_EQ(p[2], 0x0C);
  EXPECT_EQ(p[3], 255);
  EXPECT_EQ(reinterpret_cast<float*>(uintptr_t{port_zbuffer()})[3], 0.0f);
  flBeginRender();
  EXPECT_EQ(flPs2State.render_phase, 1);
  flEndRender();
  EXPECT_EQ(flPs2State.render_phase, 2);
  flPs2State.clear_colour = colour;
  flPs2ZOpe.clear_pending = 0;
}
