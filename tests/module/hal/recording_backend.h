// A GPU back end table for tests that keeps what reaches it: every batch in order with a copy of its
// vertices, and the config its init was given. The init answer stands for the host's.
#pragma once
#include <stdint.h>

#include "port/hal/hal_records.h"
#include "port/hal/renderer.h"

namespace hal_test {

struct recorded_batch {
  int32_t kind;
  port_hal_state state;
  uint32_t vertex_address;  // as the batch record gave it
  uint32_t first;           // index of its first vertex in vertices[]
  uint32_t count;
};

constexpr uint32_t max_batches = 64;
constexpr uint32_t max_vertices = 3 * PORT_HAL_BATCH_MAX;

extern recorded_batch batches[max_batches];
extern uint32_t batch_count;  // may pass max_batches; only the first ones are kept
extern port_hal_vertex vertices[max_vertices];

// Every call into the table, in order (batches too, by their index in batches[]).
enum event_kind : uint32_t {
  ev_begin_frame,     // a = clear flag, b = colour
  ev_batch,           // a = batch index
  ev_end_frame,       // a = readback address
  ev_texture_create,  // a = new id (0 when refused), b = width << 16 | height
  ev_texture_update,  // a = id
  ev_texture_destroy, // a = id
  ev_texture_indexed, // a = id, b = indices address
};
struct recorded_event {
  event_kind kind;
  uint32_t a, b;
};
constexpr uint32_t max_events = 4096;
extern recorded_event events[max_events];
extern uint32_t event_count;  // may pass max_events
extern uint32_t textures_created;
extern bool refuse_textures;  // texture create answers 0

extern int32_t init_answer;
extern uint32_t init_calls;
extern port_gpu_config init_config;

extern port_gpu_import recording_backend;

// Forgets everything recorded; the init answer becomes 1, textures are accepted again.
void recording_reset();
const port_hal_vertex* batch_vertices(uint32_t batch);
// A digest of the batches kept (kind, state, vertices) and their count: equal for two ways of
// drawing that hand the back end the same thing.
uint64_t recording_digest();

// Sets the module's environment to the given "NAME=value" texts until the scope ends.
class env_scope {
 public:
  env_scope(const char* a = nullptr, const char* b = nullptr, const char* c = nullptr, const char* d = nullptr);
  ~env_scope();

 private:
  char* list_[5];
  char** saved_;
};

// Puts a fake init into the "host-import" table that answers as the host would, and takes it out.
class host_answer_scope {
 public:
  explicit host_answer_scope(int32_t answer);
  ~host_answer_scope();

 private:
  uint32_t saved_;
};

}  // namespace hal_test
