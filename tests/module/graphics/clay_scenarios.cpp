// Clay runs checked from outside: the reports of a short stream, and a clay drawn by the software
// path into the framebuffer, written as a shot (tests/e2e/clay_picture.py draws the reference).
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/clay_display_list.h"
#include "game/graphics/clay_execute.h"
#include "port/hal/triangle_lists.h"
#include "port/runtime/boot_aids.h"
#include "port/runtime/flip_count.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/graphics/clay_fixture.h"
#include "tests/module/hal/raster_fixture.h"

using namespace clay_test;

// A second primitive that announces ten indices with six bytes left.
SCENARIO(clay_truncated) {
  scene_scope scene;
  clay_builder b(0x21000, clay_format_lit);
  for (int i = 0; i < 3; i++) b.vertex(static_cast<float>(i), static_cast<float>(i % 2), 10);
  const uint16_t idx[3] = {0, 1, 2};
  b.strip(3, idx);
  b.stream[b.words++] = 10;
  b.words += 2;
  b.primitives++;
  uint32_t h = b.create(0);
  flMATRIXFLAG = 0xFF;
  int32_t result = flExecuteClay(h);
  printf("result %d drawn %d flags %u\n", result, drawn_count, flMATRIXFLAG);
}

// An unlit clay in its material's colour (state 0x2) over a clear colour, on the software path:
// the screen triangle is printed, then drawn, and the flip writes the shot PORT_BOOT_SHOTS asks for.
SCENARIO(clay_picture) {
  hal_test::frame_scope frame(640, 448);
  scene_scope scene;
  scene_scope::material(0, 1, 0, 0, 1);
  port_framebuffer_fill(0xFF402010);
  clay_builder b(0x21000, clay_format_lit);
  b.vertex(-2.5f, -1.5f, 10);
  b.vertex(3.25f, -0.5f, 12);
  b.vertex(0.5f, 2.75f, 8);
  const uint16_t idx[3] = {0, 1, 2};
  b.strip(3, idx);
  uint32_t h = b.create(0x2);
  flSystemRenderState = 0x2;
  flExecuteClay(h);
  if (drawn_count != 1) {
    printf("drew %d triangles\n", drawn_count);
    return;
  }
  printf("triangle");
  for (const port_triangle_vertex& v : drawn[0].v)
    printf(" %.9g %.9g %.9g %.9g %.9g %.9g %u %u %u %u", v.x, v.y, v.z, v.q, v.s, v.t, v.rgba[0], v.rgba[1], v.rgba[2],
           v.rgba[3]);
  printf("\n");
  port_clay_draw = port_draw_triangles_x;
  flExecuteClay(h);
  port_flip_count = 0;
  port_on_flip();
  printf("clear 16 32 64\n");
}

// A primitive kind the size function does not know stops the run.
SCENARIO(clay_size_of_an_unknown_kind) {
  uint16_t stream[4] = {3, 0, 1, 2};
  CLAY_SOURCE s;
  memset(&s, 0, sizeof s);
  s.kind = 0x121001;
  s.primitives = 1;
  s.stream = port_addr(stream);
  printf("size %d\n", plClayGetPrimitiveSize(port_addr(&s)));
}
