// Clay display lists: releasing, stepping, compacting and drawing clays, and the sizes of their
// streams and vertex arrays.
#pragma once
#include <stdint.h>

#include "port/hal/clay_handles.h"
#include "port/records/clay.h"

extern "C" {
int32_t flReleaseClayHandle(uint32_t handle);
void flClayNextPrimitive(CLAY_RECORD* record);
CLAY_RECORD* flClayCopyMaterials(CLAY_RECORD* record);
int32_t flCompactClay();
// Draws a handle clay with the current matrices, materials, lights and fog: 1 when walked.
int32_t flExecuteClay(uint32_t handle);
// Draws a baked clay (source, then its stream and vertices) flat and unlit with one matrix.
void vorqExecuteClay(const CLAY_SOURCE* source, const float* matrix);
// Bytes of a clay source's primitive stream (the source's module address).
int32_t plClayGetPrimitiveSize(uint32_t source);
// Bytes of a vertex array, given the module address of a clay source's format word.
int32_t plVertexGetSize(uint32_t format_word);
}
