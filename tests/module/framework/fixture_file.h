// Reads a fixture file that a generator wrote into a folder the whole-program test names; a
// file that cannot be opened fails the scenario.
#pragma once
#include <stdint.h>
#include <stdio.h>

#include "tests/module/framework/module_test.h"

namespace port_test {

inline uint32_t read_fixture(const char* dir, const char* name, uint8_t* into, uint32_t cap) {
  char path[512];
  snprintf(path, sizeof path, "%s/%s", dir, name);
  FILE* f = fopen(path, "rb");
  if (!f) {
    write("cannot open ");
    write(path);
    write("\n");
    current_failed = true;
    return 0;
  }
  uint32_t n = static_cast<uint32_t>(fread(into, 1, cap, f));
  fclose(f);
  return n;
}

// A scenario that reads fixtures: without its first argument (the folder) it prints the usage
// and fails; at its end it prints its name with "ok" or "failed".
inline bool scenario_usage(const char* text) {
  if (scenario_argc >= 1) return false;
  write(text);
  current_failed = true;
  return true;
}

inline void scenario_finish(const char* what) {
  write(what);
  write(current_failed ? " failed\n" : " ok\n");
}

}  // namespace port_test
