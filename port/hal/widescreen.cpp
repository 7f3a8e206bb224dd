// Widescreen on the GPU path: the 640-pixel picture shifted into the middle of an 854-pixel frame,
// with each game object's primitives stretched, pushed out or captured and replayed with an offset
// according to the mode its draw chose.
#include "port/hal/widescreen.h"

#include <string.h>

#include "data_symbols.h"
#include "port/host_imports.h"
#include "port/hal/gpu_frame.h"
#include "port/hal/submit.h"
#include "port/hal/triangle_lists.h"
#include "port/runtime/module_address.h"
#include "port/runtime/slot_call.h"

extern "C" {
// Places the 640-pixel picture in an 854-pixel frame by moving vertices and setting the scissor's
// columns before primitives reach the GPU layer. port_wide_work picks a mode for an object, runs
// its draw, and the submissions made meanwhile read that mode from port_wide_mode. Modes 0 to 5
// are transformed and drawn at once; modes 6 to 9 are captured, measured as a whole object and
// then replayed. The mode, the capture count and the x offset are shared state that must be back
// at zero before the next object. With a margin of 0 everything passes through unchanged.
PORT_WIDE port_wide;
uint32_t port_wide_capture_count;
uint32_t port_wide_mode;
PORT_WIDE_PROBE port_wide_probe;
int32_t port_wide_skip_model = -1;
PORT_WIDE_CAPTURE port_wide_capture[port_wide_capture_max];
}

namespace {

constexpr float stretch = 1.334375f;  // 854 / 640
constexpr uint32_t video_settings_applied = 3;
constexpr uint32_t video_widescreen_bit = 0x40;

// Transformed copies of one primitive's vertices, in pieces of whole rectangles and triangles.
constexpr uint32_t chunk_vertices = 768;
// The size of 768 divides by both 2 and 3, so no rectangle or triangle is split between two
// pieces.
port_hal_vertex transformed[chunk_vertices];

// Works in the game's 640-wide coordinates and adds the margin last. In mode 1, x = 0 stretches to
// -107 and the margin of 107 brings it to 0; x = 640 ends at 854. Modes 0 and 6 to 9 get just the
// offset and the shift.
void transform(port_hal_vertex& v, uint32_t mode) {
  switch (mode) {
    case 1:
      // Scaling about y = 448 keeps that line in place and grows the picture away from it; mode 2
      // scales about 224 instead.
      v.y = (v.y - 448.0f) * stretch + 448.0f;
      v.x = (v.x - 320.0f) * stretch + 320.0f;
      break;
    case 2:
      v.y = (v.y - 224.0f) * stretch + 224.0f;
      v.x = (v.x - 320.0f) * stretch + 320.0f;
      break;
    case 3:
      // Moves just the vertices at the picture's edges, so a shape spanning the screen grows
      // outwards while its inner vertices stay put.
      if (v.x < 4.0f)
        v.x -= 111.0f;
      else if (v.x > 636.0f)
        v.x += 111.0f;
      break;
    case 4:
      v.x = (v.x - 320.0f) * stretch + 320.0f;
      break;
    case 5:
      // With mirror_base 0 the axis is x = 640, so x = 600 lands on 680 before the shift.
      v.x = 2.0f * static_cast<float>(port_wide_probe.mirror_base + 640) - v.x;
      break;
    default:
      break;
  }
  v.x = v.x + port_wide_probe.x_offset + static_cast<float>(port_wide.margin);
}

// each: the vertices are several primitives, each drawn as if submitted alone.
void submit_scissored(int32_t kind, const port_hal_state* state, const port_hal_vertex* v, uint32_t count, int32_t x0,
                      int32_t x1, bool each) {
  // Works on a copy because the caller's state is const and may serve further pieces; just the
  // horizontal scissor changes.
  port_hal_state s = *state;
  s.scissor_x0 = static_cast<int16_t>(x0);
  s.scissor_x1 = static_cast<int16_t>(x1);
  port_gpu_begin_frame();
  port_gpu_frame.cleared = 0;
  if (each)
    port_hal_submit_each(kind, &s, v, count);
  else
    port_hal_submit(kind, &s, v, count);
}

void transform_and_submit(int32_t kind, const port_hal_state* state, const port_hal_vertex* vertices, uint32_t count,
                          bool each = false) {
  const uint32_t mode = port_wide_mode;
  const int32_t margin = port_wide.margin;
  const int32_t width = flWidth;
  bool left_bar = false, right_bar = false;
  // Mode 4 draws into the side bars alone. With a margin of 107, a vertex must start left of about
  // x = 80.2 to stretch into the left bar; a primitive reaching neither bar is dropped.
  if (mode == 4) {
    // The whole primitive decides which side bars it reaches.
    float low = 0.0f, high = 0.0f;
    for (uint32_t i = 0; i < count; i++) {
      port_hal_vertex v = vertices[i];
      transform(v, mode);
      if (i == 0 || v.x < low) low = v.x;
      if (i == 0 || v.x > high) high = v.x;
    }
    if (count == 0) return;
    left_bar = low < static_cast<float>(margin);
    right_bar = high >= static_cast<float>(width + margin);
    if (!left_bar && !right_bar) return;
  }
  for (uint32_t first = 0; first < count; first += chunk_vertices) {
    uint32_t n = count - first < chunk_vertices ? count - first : chunk_vertices;
    for (uint32_t i = 0; i < n; i++) {
      transformed[i] = vertices[first + i];
      transform(transformed[i], mode);
    }
    if (mode == 4) {
      // For a 640-wide picture and a margin of 107, the left bar is columns 0 to 106 and the right
      // bar 747 to 853. A primitive reaching both is submitted twice from the same transformed
      // vertices.
      if (left_bar) submit_scissored(kind, state, transformed, n, 0, margin - 1, each);
      if (right_bar) submit_scissored(kind, state, transformed, n, width + margin, width + 2 * margin - 1, each);
    } else {
      // Full reach gives columns 0 to 853; a reach of 0 leaves the middle picture, columns 107 to
      // 746.
      submit_scissored(kind, state, transformed, n, margin - port_wide.left, margin + width + port_wide.right - 1,
                       each);
    }
  }
}

bool is_model(uint32_t model, uint32_t offset) { return model == port_data_addr_model_work + offset; }

// The tests run in priority order and the first match wins, so moving one can change an object's
// mode. The pass decides first, then argument 9, then the model and node tests. Setting skip means
// the object is not drawn at all, unlike mode 0, which draws it merely shifted.
uint32_t choose_mode(const uint8_t* w, int32_t argument, bool* skip) {
  uint32_t handler, model;
  int16_t node;
  // The fields are copied out of the raw work bytes, which avoids relying on their alignment or
  // type.
  memcpy(&handler, w + 16, 4);
  memcpy(&model, w + 44, 4);
  memcpy(&node, w + 136, 2);
  const uint8_t b32 = w[32], b35 = w[35];
  *skip = false;
  if (port_wide_probe.draw_pass == 1) {
    if ((port_wide_probe.stage_flags & 1) && node == port_wide_skip_model) {
      *skip = true;
      return 0;
    }
    return static_cast<uint32_t>(port_wide_probe.stage_pass_mode);
  }
  if (port_wide_probe.draw_pass == 2) {
    if (!is_model(model, 64)) return 0;
    if (node == 8 || node == 9 || node == 19 || node == 20 || (node >= 40 && node <= 49) || node == 196) return 0;
    return 6;
  }
  if (argument == 9) return 2;
  if (node <= 6 && is_model(model, 96)) return 1;
  if (!is_model(model, 64)) return 0;
  if (handler == static_cast<uint32_t>(port_wide_probe.mode3_object) && (b35 == 5 || (b35 == 0 && node == 0)))
    return 3;
  if (handler == 289 && (b32 == 0 || b32 == 1 || b32 == 3)) return 7;
  if (handler == 294 && (node == 32 || node == 35)) return 9;
  if (port_wide.select_countdown != 0) {
    if ((node >= 1 && node <= 4 && b32 == 2) || (node == 6 && b32 == 12)) return 3;
    if ((node == 10 && b32 == 11) || (b32 == 0 && node >= 11 && node <= 12)) return 8;
  }
  return 0;
}

// Moves the captured object by which side of the screen it lies on.
void adjust_captured(uint32_t mode) {
  const uint32_t n = port_wide_capture_count;
  if (n == 0) return;
  float low = 0.0f, high = 0.0f;
  bool any = false;
  for (uint32_t e = 0; e < n; e++) {
    const PORT_WIDE_CAPTURE& c = port_wide_capture[e];
    for (int32_t i = 0; i < c.count; i++) {
      float x = c.vertex[i].x;
      if (!any || x < low) low = x;
      if (!any || x > high) high = x;
      any = true;
    }
  }
  if (!any) return;
  // The sum is twice the object's centre, so comparing with 640 asks which side of x = 320 it lies
  // on. Mode 6 leaves centres from 300 to 340 in place; an object from 20 to 120 sums to 140 and
  // moves left by 107.
  const float s = low + high;
  if (mode == 7) {
    port_wide_probe.x_offset = s < 640.0f ? -79.0f : 79.0f;
  } else if (mode == 6) {
    port_wide_probe.x_offset = s < 600.0f ? -107.0f : (s > 680.0f ? 107.0f : 0.0f);
  } else if (mode == 8 || mode == 9) {
    const bool left = s < 640.0f;
    for (uint32_t e = 0; e < n; e++) {
      PORT_WIDE_CAPTURE& c = port_wide_capture[e];
      for (int32_t i = 0; i < c.count; i++) {
        port_hal_vertex& v = c.vertex[i];
        // Just the vertices within 6 pixels of the object's outer edge move, by 107 both across
        // and down or up, so the shape is drawn out diagonally while the rest stays where it was.
        if (left && v.x <= low + 6.0f) {
          v.x -= 107.0f;
          v.y += 107.0f;
        } else if (!left && v.x >= high - 6.0f) {
          v.x += 107.0f;
          v.y += mode == 8 ? 107.0f : -107.0f;
        }
      }
    }
  }
}

}  // namespace

extern "C" {

void port_wide_begin_frame() {
  uint32_t settings = port_host_video_settings(video_settings_applied, 0);
  port_wide.margin = (settings & video_widescreen_bit) ? port_wide_margin : 0;
  const int32_t reach = port_wide.middle_only ? 0 : port_wide.margin;
  // Setting both reaches afresh also undoes any widening port_wide_full made in the previous
  // frame.
  port_wide.right = reach;
  port_wide.left = reach;
  if (port_wide.select_countdown != 0) port_wide.select_countdown--;
}

void port_wide_full(float* x0, float* x1) {
  // Takes just spans covering the whole picture; 0 to 640 becomes -107 to 747. The negated
  // comparisons also turn away NaN.
  if (port_wide.margin == 0 || !(*x0 <= 0.0f) || !(*x1 >= static_cast<float>(flWidth))) return;
  if (port_wide_probe.probe == 0) {
    port_wide.right = port_wide.margin;
    port_wide.left = port_wide.margin;
  }
  *x0 -= static_cast<float>(port_wide.margin);
  *x1 += static_cast<float>(port_wide.margin);
}

void port_wide_submit(int32_t kind, const port_hal_state* state, const port_hal_vertex* vertices, uint32_t count) {
  if (port_wide.margin == 0) {
    port_gpu_begin_frame();
    port_gpu_frame.cleared = 0;
    port_hal_submit(kind, state, vertices, count);
    return;
  }
  // A capture entry holds one rectangle or triangle; anything longer goes straight through.
  if (port_wide_mode >= 6 && port_wide_capture_count < port_wide_capture_max && count <= 3) {
    PORT_WIDE_CAPTURE& c = port_wide_capture[port_wide_capture_count++];
    c.kind = kind;
    c.state = *state;
    memcpy(c.vertex, vertices, count * sizeof(port_hal_vertex));
    c.count = static_cast<int32_t>(count);
    return;
  }
  transform_and_submit(kind, state, vertices, count);
}

void port_wide_submit_each(int32_t kind, const port_hal_state* state, const port_hal_vertex* vertices,
                           uint32_t count) {
  if (port_wide.margin == 0) {
    port_gpu_begin_frame();
    port_gpu_frame.cleared = 0;
    port_hal_submit_each(kind, state, vertices, count);
    return;
  }
  // Captured objects and the side bars' mode take their primitives one by one.
  if (port_wide_mode == 4 || port_wide_mode >= 6) {
    uint32_t group = kind == PORT_HAL_RECTANGLES ? 2 : 3;
    for (uint32_t i = 0; i + group <= count; i += group) port_wide_submit(kind, state, vertices + i, group);
    return;
  }
  transform_and_submit(kind, state, vertices, count, true);
}

void port_wide_work(uint32_t work, int32_t argument, uint32_t draw) {
  if (port_wide.margin == 0) {
    port_slot_call<void(uint32_t, int32_t)>(draw, "port_wide_work draw", work, argument);
    return;
  }
  bool skip = false;
  const uint32_t mode = choose_mode(port_at<uint8_t>(work), argument, &skip);
  if (skip) return;
  // Must be set before the draw call, since the submissions made inside it choose between drawing
  // and capturing by this value.
  port_wide_mode = mode;
  port_slot_call<void(uint32_t, int32_t)>(draw, "port_wide_work draw", work, argument);
  adjust_captured(mode);
  const uint32_t n = port_wide_capture_count;
  for (uint32_t e = 0; e < n; e++) {
    const PORT_WIDE_CAPTURE& c = port_wide_capture[e];
    // Replays directly rather than through port_wide_submit, which would capture the primitives
    // again while the mode is still 6 or above.
    transform_and_submit(c.kind, &c.state, c.vertex, static_cast<uint32_t>(c.count));
  }
  // Cleared after the replay, as transform adds this offset in every mode and would otherwise
  // displace the next object.
  port_wide_probe.x_offset = 0.0f;
  port_wide_capture_count = 0;
  port_wide_mode = 0;
}

}  // extern "C"
