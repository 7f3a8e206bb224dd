// Clays for the executor tests: a builder of primitive streams and vertex arrays, a triangle
// recorder in place of the graphics layer's drawer, and a scene of library state (a camera looking
// down +z from the origin, w = z, the 640 x 448 frame drawn whole) put back when the scope ends.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/clay_display_list.h"
#include "game/graphics/clay_execute.h"
#include "port/runtime/module_address.h"

namespace clay_test {

struct drawn_triangle {
  port_triangle_vertex v[3];
  bool textured;
  port_sampler sampler;
  bool fogged;
  uint8_t fog[3];
  bool has_context;
  uint64_t alpha, test;
  int list;  // the drawer call it came in
};

constexpr int max_drawn = 256;
extern drawn_triangle drawn[max_drawn];
extern int drawn_count;  // may pass max_drawn; only the first ones are kept
extern int drawn_lists;  // drawer calls

// Keeps each triangle of a list as its own entry.
void record_triangles(const port_triangle_vertex* vertices, uint32_t triangles, const port_sampler* sampler,
                      const uint8_t* fog, const port_gs_context* context);

// A clay source in static storage: vertices and strips added one by one.
struct clay_builder {
  uint32_t kind, format, stride;
  uint16_t stream[1024];
  uint32_t words = 0;
  uint8_t vertices[40 * 128];
  int32_t vertex_count = 0;
  int32_t primitives = 0;
  CLAY_SOURCE src;

  clay_builder(uint32_t kind_word, uint32_t format_word);
  // Returns the vertex's number.
  int32_t vertex(float x, float y, float z, float nx = 0, float ny = 0, float nz = -1, uint32_t colour = 0xFFFFFFFF,
                 float s = 0, float t = 0, uint32_t weights = 0xFF000000);
  // A strip of n vertices: its indices when the kind has index lists, else the next n vertices.
  void strip(int n, const uint16_t* indices = nullptr, uint16_t material = 0, uint16_t matrix0 = 0,
             uint16_t matrix1 = 0);
  CLAY_SOURCE* source();
  // A handle made under the given render-state word.
  uint32_t create(uint32_t state, int32_t flags = 0);
};

// Library state for drawing clays; everything it sets is put back at the end.
class scene_scope {
 public:
  scene_scope();
  ~scene_scope();
  // One white diffuse light whose direction is d (toward the scene), the others dark.
  static void light(float dx, float dy, float dz);
  static FL_MATERIAL& material(int m, float r, float g, float b, float a);

 private:
  struct saved_state;
  saved_state* saved_;
};

}  // namespace clay_test
