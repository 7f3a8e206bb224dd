// The submitter: every GPU primitive passes through port_hal_submit, which splits alpha-fail
// states into two passes and merges equal-state primitives into batches for the back end.
#pragma once
#include <stdint.h>

#include "port/hal/hal_records.h"
#include "port/hal/renderer.h"

struct port_hal_submitter {
  const port_gpu_import* backend;  // receives the batches; 0 = none
  int32_t pending_kind;
  port_hal_state pending_state;
  uint32_t pending_count;  // 0 = no pending batch
  uint32_t batch_count;    // batches handed over since the frame began
};

extern "C" {

extern port_hal_submitter port_hal_submitter_state;
// The pending batch's vertices.
extern port_hal_vertex port_hal_vertex_buffer[PORT_HAL_BATCH_MAX];

// Makes the table the receiver for this frame; pending vertices are dropped.
void port_hal_submit_begin(const port_gpu_import* backend);
void port_hal_submit(int32_t kind, const port_hal_state* state, const port_hal_vertex* vertices, uint32_t count);
// Primitives of one state submitted together, drawn as if each were submitted alone.
void port_hal_submit_each(int32_t kind, const port_hal_state* state, const port_hal_vertex* vertices,
                          uint32_t count);
// Flushes the pending batch; the number of batches of this frame.
uint32_t port_hal_submit_end();

}  // extern "C"
