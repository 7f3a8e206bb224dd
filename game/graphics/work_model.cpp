// Drawing a work object's 3D model: its world matrix from position, scale, rotation and
// camera-facing flags, then the walk of the model's nodes with their matrices, materials and clays.
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/clay_display_list.h"
#include "game/graphics/fl_math.h"
#include "game/graphics/fl_render_state.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

namespace {


// Work fields of a model object the work record does not name.
constexpr uint32_t work_scale = 72;
// A halfword that picks the root node from the model's node address list.
constexpr uint32_t work_node_index = 136;
constexpr uint32_t work_camera = 138;
constexpr uint32_t work_extra_matrix = 188;
// Receives the finished 64-byte matrix, so offsets 192 to 255 of the work are overwritten on each
// draw.
constexpr uint32_t work_world_matrix = 192;

// The model resource: material table at 4, mesh records at 20, node address list at 28.
constexpr uint32_t model_materials = 4;
constexpr uint32_t model_meshes = 20;
constexpr uint32_t model_nodes = 28;

constexpr uint32_t node_sibling = 16;
constexpr uint32_t node_child = 20;
constexpr uint32_t node_mesh = 24;
constexpr uint32_t node_matrix = 96;
// The fields and the 4 x 4 matrix, 160 bytes in all, checked as one block before a node is read.
constexpr uint32_t node_bytes = node_matrix + 64;

constexpr uint32_t mesh_bytes = 144;
constexpr uint32_t material_bytes = 76;
constexpr int32_t material_max = 32;  // render states 57..88
constexpr int32_t node_walk_max = 832;
constexpr uint32_t camera_count = 4;

// Either bit places the model. Bit 0x1 also makes draw_list sort the work by depth, while 0x800
// places it without that.
constexpr uint32_t flag_translate = 0x1 | 0x800;
constexpr uint32_t flag_rotate_x = 0x2, flag_rotate_y = 0x4, flag_rotate_z = 0x8;
constexpr uint32_t flag_scale = 0x10;
constexpr uint32_t flag_face_x = 0x80, flag_face_y = 0x100;
constexpr uint32_t flag_extra = 0x1000;
constexpr uint32_t flag_depth = 0x80000;

// Copies the bytes, so the address need not be aligned. It makes no range test of its own, unlike
// rd32 in vorq_trans.cpp.
uint32_t word(uint32_t address) {
  uint32_t v;
  memcpy(&v, port_at<uint8_t>(address), 4);
  return v;
}

float field(const WORK* w, uint32_t offset) {
  float v;
  memcpy(&v, reinterpret_cast<const uint8_t*>(w) + offset, 4);
  return v;
}

float f(uint32_t bits) { return ps2_float_value(bits); }
uint32_t b(float v) { return ps2_float_bits(v); }

float radians(float degrees) {
  // Multiplies before dividing, with PS2 arithmetic on raw bits: 90 gives 282.74 and then about
  // 1.5708. Another order can round differently.
  return f(ps2_float_div(ps2_float_mul(b(degrees), b(3.1415927f)), b(180.0f)));
}

// The product goes through a temporary because m is both an operand and the result. The order is m
// first, n second, and matters.
void multiply(float* m, const float* n) {
  float t[16];
  flmatMul(t, m, n);
  memcpy(m, t, sizeof t);
}

void scale_by(float* m, float x, float y, float z) {
  float s[16];
  flmatMakeScale(s, x, y, z);
  multiply(m, s);
}

// Keeps a per-frame condition from flooding the log. The flag belongs to the caller, so each kind
// of message appears once per run; the text must take one unsigned value.
void report_once(bool& reported, const char* text, uint32_t value) {
  if (reported) return;
  reported = true;
  fprintf(stderr, text, value);
}

}  // namespace

extern "C" {

// Follows child links first and sibling links where there is no child, without a stack, so the
// sibling word of a node with a child is not read. Each node's matrix must be in state 25, and its
// materials and attributes set, before its clay is executed.
void draw_work_model_exec(WORK* w, uint32_t node, const float* base) {
  static bool loop_reported, materials_reported;
  const uint32_t model = w->model;
  float parent[16], current[16];
  int32_t walked = 0;
  for (bool first = true; node != 0; first = false) {
    if (!port_in_memory(node, node_bytes)) return;
    // Links that form a loop would never reach 0; 832 nodes are drawn and the next one ends the
    // walk.
    if (++walked > node_walk_max) {
      report_once(loop_reported, "draw_work_model_exec: node walk stopped after 832 nodes at 0x%x\n", node);
      return;
    }
    if (first)
      memcpy(current, base, sizeof current);
    else
      flmatMul(current, port_at<float>(node + node_matrix), parent);
    flSetRenderState(25, port_addr(current));
    int16_t mesh_index;
    memcpy(&mesh_index, port_at<uint8_t>(node + node_mesh), 2);
    if (mesh_index != -1) {
      // Records are 144 bytes apart, so mesh 2 starts at 288. The index is widened unsigned, and
      // 0xFFFF, meaning no mesh, was already excluded.
      const uint32_t mesh = word(model + model_meshes) + mesh_bytes * static_cast<uint16_t>(mesh_index);
      // A first word of -1 marks a mesh record without anything to execute.
      if (port_in_memory(mesh, mesh_bytes) && static_cast<int32_t>(word(mesh)) != -1) {
        int32_t count = static_cast<int32_t>(word(mesh + 12));
        // The comparison is signed, so a negative count passes here and the loop below sets no
        // material.
        if (count > material_max) {
          report_once(materials_reported, "draw_work_model_exec: %u materials, 32 passed\n", static_cast<uint32_t>(count));
          count = material_max;
        }
        const uint32_t materials = word(model + model_materials);
        for (int32_t i = 0; i < count; i++)
          flSetRenderState(static_cast<uint32_t>(57 + i), materials + material_bytes * word(mesh + 16 + 4 * static_cast<uint32_t>(i)));
        draw_work_model_atrb(w, word(mesh + 4));
        flExecuteClay(word(mesh));
      }
    }
    const uint32_t child = word(node + node_child);
    if (child != 0) {
      // The matrix is saved as parent because the next round writes its product into current.
      memcpy(parent, current, sizeof parent);
      node = child;
    } else {
      // A sibling hangs off the base matrix, wherever the walk came down to it.
      memcpy(parent, base, sizeof parent);
      node = word(node + node_sibling);
    }
  }
}

// Builds the matrix in a fixed order: scale, rotation about X, Y and Z, turn towards the camera,
// position, extra matrix. These steps do not commute, so moving one changes where or how the model
// stands. The result is stored in the work before the model is walked.
void draw_work_model_sub__matched(WORK* w, int32_t mode) {
  static bool camera_reported;
  const uint32_t flags = w->disp_flags;
  float m[16];
  flmatInit(m);
  if (flags & flag_scale) scale_by(m, field(w, work_scale), field(w, work_scale + 4), field(w, work_scale + 8));
  if (flags & (flag_rotate_x | flag_rotate_y | flag_rotate_z)) {
    // An axis whose flag is clear is turned by 0, so a leftover angle in the work has no effect.
    const float rx = (flags & flag_rotate_x) ? radians(w->angle[0]) : 0.0f;
    const float ry = (flags & flag_rotate_y) ? radians(w->angle[1]) : 0.0f;
    const float rz = (flags & flag_rotate_z) ? radians(w->angle[2]) : 0.0f;
    flmatRotX33(m, rx);
    flmatRotY33(m, ry);
    flmatRotZ33(m, rz);
  }
  if (flags & (flag_face_x | flag_face_y)) {
    const uint8_t camera = reinterpret_cast<const uint8_t*>(w)[work_camera];
    // A camera number of 4 or more skips only the turn; the model is still drawn.
    if (camera >= camera_count) {
      report_once(camera_reported, "draw_work_model_sub: camera %u past cam_w, not faced\n", camera);
    } else {
      // Each camera takes 16 floats, so camera 3 starts at element 48; the first three are used as
      // its position.
      const float* eye = &cam_w[16 * camera];
      // Shared by both turns. With the camera 10 to the side and 10 in depth the quotient is 1 and
      // the angle 45 degrees.
      const uint32_t dz = ps2_float_sub(b(eye[2]), b(w->pos[2]));
      // atanf sees only the quotient and stays within a quarter turn either way, so a camera at
      // the mirrored point behind the model gives the same angle.
      if (flags & flag_face_y) flmatRotY33(m, atanf(f(ps2_float_div(ps2_float_sub(b(eye[0]), b(w->pos[0])), dz))));
      if (flags & flag_face_x)
        flmatRotX33(m, atanf(f(ps2_float_div(ps2_float_sub(b(eye[1]), b(w->pos[1])) ^ 0x80000000u, dz))));
    }
  }
  if (flags & flag_translate) {
    // Replaces the translation instead of adding to it, so the position is not scaled or rotated
    // by the steps above.
    m[12] = w->pos[0];
    m[13] = w->pos[1];
    m[14] = w->pos[2];
  }
  if (flags & flag_extra) {
    const uint32_t extra = word(port_addr(w) + work_extra_matrix);
    if (extra != 0 && port_in_memory(extra, 64)) multiply(m, port_at<float>(extra));
  }
  // Saved before the enlargement for mode 7, so readers of the stored matrix see the model without
  // the factor of 10.
  memcpy(reinterpret_cast<uint8_t*>(w) + work_world_matrix, m, sizeof m);
  if (mode == 7) scale_by(m, 10.0f, 10.0f, 10.0f);
  // Sets the fade colour in state 101 ahead of the walk, since all clays of the model are executed
  // under it.
  draw_work_model_fade(w);
  if (flags & flag_depth) flSetRenderState(103, 7);
  const uint32_t model = w->model;
  int16_t index;
  memcpy(&index, reinterpret_cast<const uint8_t*>(w) + work_node_index, 2);
  const uint32_t list = model ? word(model + model_nodes) : 0;
  if (list != 0 && port_in_memory(list + 4u * static_cast<uint16_t>(index), 4))
    draw_work_model_exec(w, word(list + 4u * static_cast<uint16_t>(index)), m);
  // Returns state 103 to 1 under the same flag, so the setting of 7 covers this model alone.
  if (flags & flag_depth) flSetRenderState(103, 1);
}

}  // extern "C"
