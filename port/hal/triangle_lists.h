// The list forms of the triangle drawer, the software rasteriser and the widescreen step: a run of
// triangles under one sampler, fog and context handed on at once and drawn as if one by one, so
// the state is worked out once a run instead of once a triangle.
#pragma once
#include <stdint.h>

#include "port/hal/hal_records.h"
#include "port/hal/raster_jobs.h"
#include "port/hal/render_state.h"

extern "C" {

// 3 x triangles vertices and, when fog is given, as many fog factors; triangles without area are
// skipped wherever they stand.
void port_draw_triangles_x(const port_triangle_vertex* vertices, uint32_t triangles, const port_sampler* sampler,
                           const uint8_t* fog, const port_gs_context* context);
// Primitives of one state (whole rectangles or triangles) drawn as if each were submitted alone.
void port_wide_submit_each(int32_t kind, const port_hal_state* state, const port_hal_vertex* vertices,
                           uint32_t count);

}  // extern "C"

// The CPU path of port_draw_triangles_x.
void port_raster_triangles(const port_triangle_vertex* vertices, uint32_t triangles, const port_sampler* sampler,
                           const uint8_t* fog, const port_gs_context* context);
