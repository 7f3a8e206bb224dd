// Alpha-fail splitting and batch merging in front of the GPU back end.
#include "port/hal/submit.h"

#include <string.h>

#include "port/runtime/slot_call.h"

extern "C" {
port_hal_submitter port_hal_submitter_state;
port_hal_vertex port_hal_vertex_buffer[PORT_HAL_BATCH_MAX];
}

namespace {

// The test that passes exactly where ATST fails, by ATST: never <-> always, less <-> gequal,
// lequal <-> greater, equal <-> notequal.
const uint8_t port_hal_inverted_atst[8] = {1, 0, 5, 6, 7, 2, 3, 4};

port_hal_submitter& sub = port_hal_submitter_state;

void flush() {
  if (sub.pending_count && sub.backend && sub.backend->batch) {
    port_hal_batch batch;
    batch.kind = sub.pending_kind;
    batch.state = sub.pending_state;
    batch.vertices = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(port_hal_vertex_buffer));
    batch.count = sub.pending_count;
    port_slot_call<port_gpu_batch_op>(sub.backend->batch, "port_gpu_import.batch", &batch);
    sub.batch_count++;
  }
  sub.pending_count = 0;
}

// Appends whole primitives to the pending batch; one that no longer fits ends the batch, so a
// long submission fills each batch exactly as its primitives submitted one by one would.
void merge(int32_t kind, const port_hal_state* state, const port_hal_vertex* vertices, uint32_t count,
           uint32_t group) {
  const uint32_t whole = PORT_HAL_BATCH_MAX - PORT_HAL_BATCH_MAX % group;
  while (count) {
    bool joins = sub.pending_count > 0 && kind == sub.pending_kind &&
                 memcmp(state, &sub.pending_state, sizeof *state) == 0 && sub.pending_count + group <= whole;
    if (!joins) {
      flush();
      sub.pending_kind = kind;
      sub.pending_state = *state;
    }
    uint32_t room = whole - sub.pending_count;
    uint32_t n = count < room ? count : room;
    memcpy(&port_hal_vertex_buffer[sub.pending_count], vertices, n * sizeof *vertices);
    sub.pending_count += n;
    vertices += n;
    count -= n;
  }
}

// Whole rectangles (2) or triangles (3); 0 for any other kind.
uint32_t group_of(int32_t kind) { return kind == PORT_HAL_RECTANGLES ? 2 : kind == PORT_HAL_TRIANGLES ? 3 : 0; }

// A state whose alpha-failing pixels need a pass of their own.
bool splits(const port_hal_state* state) { return state->afail != 0 && state->atst != 1; }

}  // namespace

extern "C" {

void port_hal_submit_begin(const port_gpu_import* backend) {
  sub.backend = backend;
  sub.pending_count = 0;
  sub.batch_count = 0;
}

void port_hal_submit(int32_t kind, const port_hal_state* state, const port_hal_vertex* vertices, uint32_t count) {
  // Only whole rectangles (2) or triangles (3) are merged: a stray vertex would shift the pairing of
  // every primitive merged after it.
  uint32_t group = group_of(kind);
  if (!group) return;
  count -= count % group;
  if (!count) return;

  if (!splits(state)) {
    merge(kind, state, vertices, count, group);
    return;
  }
  // The host cannot write a pixel that fails the alpha test, so the failing pixels are drawn by a
  // second pass whose test is the inverse and which writes only what the fail action keeps.
  port_hal_state pass = *state;
  port_hal_state fail = *state;
  pass.afail = 0;
  if (state->atst != 0) merge(kind, &pass, vertices, count, group);

  fail.afail = 0;
  fail.atst = port_hal_inverted_atst[state->atst & 7];
  switch (state->afail) {
    case 2:  // depth only
      fail.blend_enable = 0;
      fail.frame_mask = 0xFFFFFFFF;
      break;
    case 1:  // colour only
      fail.zwrite = 0;
      break;
    case 3:  // RGB only
      fail.zwrite = 0;
      fail.frame_mask |= 0xFF000000;
      break;
  }
  if (fail.frame_mask == 0xFFFFFFFF && fail.zwrite == 0) return;
  merge(kind, &fail, vertices, count, group);
}

void port_hal_submit_each(int32_t kind, const port_hal_state* state, const port_hal_vertex* vertices,
                          uint32_t count) {
  uint32_t group = group_of(kind);
  if (!group || !splits(state)) {
    port_hal_submit(kind, state, vertices, count);
    return;
  }
  // Each primitive's two passes stay together, in the order the primitives came.
  for (uint32_t i = 0; i + group <= count; i += group) port_hal_submit(kind, state, vertices + i, group);
}

uint32_t port_hal_submit_end() {
  flush();
  return sub.batch_count;
}

}  // extern "C"
