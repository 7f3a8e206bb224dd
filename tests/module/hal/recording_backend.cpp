/*
 * Logs drawing and texture calls as events and copies batches with their vertices into fixed
 * arrays. A test calls recording_reset(), draws through the table, then reads the globals or
 * compares digests. The records are shared globals, so they last until the next reset. The two
 * scope classes swap a process-wide pointer or slot and put it back when they end.
 */
#include "tests/module/hal/recording_backend.h"

#include <string.h>

#include "port/runtime/module_address.h"
#include "port/runtime/slot_call.h"

extern "C" char** environ;

namespace hal_test {

recorded_batch batches[max_batches];
uint32_t batch_count;
port_hal_vertex vertices[max_vertices];
recorded_event events[max_events];
uint32_t event_count;
uint32_t textures_created;
bool refuse_textures;
int32_t init_answer = 1;
uint32_t init_calls;
port_gpu_config init_config;

namespace {

uint32_t vertex_count;

// The count goes on rising once the array is full, so a count above max_events shows that events
// were dropped.
void note(event_kind kind, uint32_t a, uint32_t b = 0) {
  if (event_count < max_events) events[event_count] = {kind, a, b};
  event_count++;
}

uint32_t record_texture_create(uint32_t width, uint32_t height, const void*) {
  // A refused create leaves the counter alone, so accepted ids run 1, 2, 3 after a reset. A 64 by
  // 32 texture is logged with b = 0x400020.
  uint32_t id = refuse_textures ? 0 : ++textures_created;
  note(ev_texture_create, id, width << 16 | height);
  return id;
}
void record_texture_update(uint32_t texture, const void*) { note(ev_texture_update, texture); }
void record_texture_destroy(uint32_t texture) { note(ev_texture_destroy, texture); }
int32_t record_begin_frame(uint32_t clear, uint32_t colour) {
  note(ev_begin_frame, clear, colour);
  return 1;
}
void record_end_frame(void* readback, uint32_t*, uint32_t*) { note(ev_end_frame, port_addr(readback)); }
void record_texture_indexed(uint32_t texture, const void* indices, uint32_t, uint32_t, int32_t, int32_t, int32_t,
                            int32_t, const void*, uint32_t) {
  note(ev_texture_indexed, texture, port_addr(indices));
}

int32_t record_init(const port_gpu_config* config) {
  init_calls++;
  init_config = *config;
  return init_answer;
}

const char* record_describe() { return "recording"; }

void record_batch(const port_hal_batch* batch) {
  note(ev_batch, batch_count);
  uint32_t n = batch->count;
  if (batch_count < max_batches && vertex_count + n <= max_vertices) {
    recorded_batch& r = batches[batch_count];
    r.kind = batch->kind;
    r.state = batch->state;
    r.vertex_address = batch->vertices;
    r.first = vertex_count;
    r.count = n;
    // Copying keeps the vertices as they were at the call, whatever is later written at that
    // address.
    memcpy(&vertices[vertex_count], reinterpret_cast<const void*>(uintptr_t{batch->vertices}),
           n * sizeof(port_hal_vertex));
    vertex_count += n;
  }
  batch_count++;
}

}  // namespace

port_gpu_import recording_backend = {
    "recording",
    port_slot_of(record_init),
    0,
    port_slot_of(record_describe),
    port_slot_of(record_texture_create),
    port_slot_of(record_texture_update),
    port_slot_of(record_texture_destroy),
    port_slot_of(record_begin_frame),
    port_slot_of(record_batch),
    port_slot_of(record_end_frame),
    port_slot_of(record_texture_indexed),
};

void recording_reset() {
  batch_count = 0;
  vertex_count = 0;
  event_count = 0;
  textures_created = 0;
  refuse_textures = false;
  init_answer = 1;
  init_calls = 0;
  memset(&init_config, 0, sizeof init_config);
}

const port_hal_vertex* batch_vertices(uint32_t batch) { return &vertices[batches[batch].first]; }

// 64-bit FNV-1a. Fields are mixed one by one so that vertex_address, which can differ between
// equal drawings, stays out.
uint64_t recording_digest() {
  uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](const void* data, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; i++) h = (h ^ p[i]) * 0x100000001b3ull;
  };
  mix(&batch_count, sizeof batch_count);
  for (uint32_t b = 0; b < batch_count && b < max_batches; b++) {
    mix(&batches[b].kind, sizeof batches[b].kind);
    mix(&batches[b].state, sizeof batches[b].state);
    mix(&batches[b].count, sizeof batches[b].count);
    mix(batch_vertices(b), batches[b].count * sizeof(port_hal_vertex));
  }
  return h;
}

// Keeps the pointers, not copies, so the texts must outlive the scope. Null arguments are skipped;
// with none given the environment is empty. The fifth list slot leaves room for the terminator
// after four texts.
env_scope::env_scope(const char* a, const char* b, const char* c, const char* d) : saved_(environ) {
  const char* given[4] = {a, b, c, d};
  int n = 0;
  for (const char* g : given)
    if (g) list_[n++] = const_cast<char*>(g);
  list_[n] = nullptr;
  environ = list_;
}

env_scope::~env_scope() { environ = saved_; }

// Call recording_reset() before making this scope, because a reset sets init_answer back to 1.
// Only the table's init slot is restored at the end, not init_answer.
host_answer_scope::host_answer_scope(int32_t answer) : saved_(port_gpu_host_import.init) {
  init_answer = answer;
  port_gpu_host_import.init = port_slot_of(record_init);
}

host_answer_scope::~host_answer_scope() { port_gpu_host_import.init = saved_; }

}  // namespace hal_test
