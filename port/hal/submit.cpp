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

// count fits the buffer and is a whole number of primitives.
void merge_one(int32_t kind, const port_hal_state* state, const port_hal_vertex* vertices, uint32_t count) {
  bool joins = sub.pending_count > 0 && kind == sub.pending_kind &&
               memcmp(state, &sub.pending_state, sizeof *state) == 0 &&
               sub.pending_count + count <= PORT_HAL_BATCH_MAX;
  if (!joins) {
    flush();
    sub.pending_kind = kind;
    sub.pending_state = *state;
  }
  memcpy(&port_hal_vertex_buffer[sub.pending_count], vertices, count * sizeof *vertices);
  sub.pending_count += count;
}

// A submission larger than the buffer goes in pieces of whole primitives.
void merge(int32_t kind, const port_hal_state* state, const port_hal_vertex* vertices, uint32_t count,
           uint32_t group) {
  const uint32_t piece = PORT_HAL_BATCH_MAX - PORT_HAL_BATCH_MAX % group;
  while (count > piece) {
    merge_one(kind, state, vertices, piece);
    vertices += piece;
    count -= piece;
  }
  merge_one(kind, state, vertices, count);
}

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
  uint32_t group = kind == PORT_HAL_RECTANGLES ? 2 : kind == PORT_HAL_TRIANGLES ? 3 : 0;
  if (!group) return;
  count -= count % group;
  if (!count) return;

  if (state->afail == 0 || state->atst == 1) {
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

uint32_t port_hal_submit_end() {
  flush();
  return sub.batch_count;
}

}  // extern "C"
