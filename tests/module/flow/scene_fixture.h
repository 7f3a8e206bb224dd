// Shared by the scene-tree tests: test versions put in the slots of the routines the scene tree
// calls by name, and a log of the calls in order.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/scene_calls.h"
#include "game/flow/sys.h"

namespace scene_test {

template <typename F>
void stand_in(port_named<F>& named, F* fn) {
  named.slot = port_slot_of(fn);
  named.looked_up = true;
}

template <typename F>
void stand_in(scene_step<F>& step, F* fn) {
  step.fn = fn;
}

// Back to the lookup by name, so a later test meets the module as it is.
template <typename F>
void release(port_named<F>& named) {
  named.slot = 0;
  named.looked_up = false;
}

template <typename F>
void release(scene_step<F>& step) {
  step.fn = step.real;
}

// The names of the calls in order, joined by blanks.
struct call_log {
  char text[512];
  void clear() { text[0] = 0; }
  void add(const char* name) {
    size_t n = strlen(text);
    if (n + strlen(name) + 2 >= sizeof text) return;
    if (n != 0) text[n++] = ' ';
    strcpy(text + n, name);
  }
};
extern call_log calls;

// A system record of bytes `fill`, reached through Sys, and both player records cleared.
inline SYSTEM_WORK* fresh_system(uint8_t fill) {
  memset(SystemWork, fill, sizeof SystemWork);
  Sys = port_addr(SystemWork);
  memset(&player_work, 0, sizeof player_work);
  player_work[0].opponent = port_addr(&player_work[1]);
  player_work[1].opponent = port_addr(&player_work[0]);
  calls.clear();
  return sys_work();
}

}  // namespace scene_test
