// The holes of a run checked against the names a test expects: each other name is printed.
#pragma once
#include "port/runtime/absent_services.h"
#include "tests/module/framework/module_test.h"

namespace net_test {

// True when every hole since the last reset is one `known` accepts.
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

}  // namespace net_test
