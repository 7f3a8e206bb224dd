// The network mutation runs' common parts: a repeatable random stream, the work pool's total
// (every list and the free list; always 300) and the check that every hole a run reported is
// one it may report.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "port/runtime/absent_services.h"
#include "tests/module/framework/module_test.h"

namespace net_mutation {

struct random_stream {
  uint32_t seed;
  uint32_t next() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  }
  uint8_t byte() { return static_cast<uint8_t>(next()); }
};

inline int32_t pool_total() {
  int32_t used = 0;
  for (uint32_t l = 0; l < work_list_count; l++) used += Work_chain_ctr[l];
  return used + Work_free_ctr;
}

// A read outside a table: "table[index]".
inline bool indexed_hole(const char* name) {
  const char* open = strchr(name, '[');
  return open != nullptr && open != name && name[strlen(name) - 1] == ']';
}

// Writes each reported hole `known` refuses; true when there was none.
inline bool holes_all_known(bool (*known)(const char*)) {
  bool all = true;
  for (int32_t i = 0; i < port_hole_count; i++) {
    if (known(port_holes[i].name)) continue;
    port_test::write("unexpected hole: ");
    port_test::write(port_holes[i].name);
    port_test::write("\n");
    all = false;
  }
  return all;
}

}  // namespace net_mutation
