// Runs of module functions whose traps unwind as the start code's do. Only the host's guarded load
// makes rule code start code, so the body runs inside a real one.
#pragma once
#include <stdint.h>

#include "port/host_imports.h"
#include "port/runtime/module_address.h"
#include "port/runtime/slot_call.h"
#include "tests/module/framework/module_test.h"

namespace start_code_detail {

struct body {
  void (*run)(void*);
  void* data;
  bool start;
};

// The guarded load's step: BODY, and under START a start-code call around it as the loader makes
// one. That call's first slice of the budget goes back at once, as a call into the game hands it
// back: the calls inside take their own from the whole budget.
inline uint32_t step(uint32_t at) {
  const body* b = port_at<const body>(at);
  if (b->start) port_host_rules_game_call(port_host_rules_enter("start code", -1, nullptr));
  b->run(b->data);
  if (b->start) port_host_rules_leave(0);
  return 0;
}

// A trap the engine unwinds leaves the module's trap record set and returns here; one the guarded
// load had to catch (the engine did not unwind it) fails the test with its reason.
template <typename Body>
void guarded(const Body& run, bool start) {
  body b = {[](void* data) { (*static_cast<const Body*>(data))(); }, const_cast<Body*>(&run), start};
  static char reason[256];
  reason[0] = 0;
  uint32_t result = port_host_rules_guarded_load(port_slot_of(&step), port_addr(&b), reason, sizeof reason);
  EXPECT_EQ(result, 0u);
  EXPECT_STREQ(reason, "");
}

}  // namespace start_code_detail

// BODY inside the host's guarded load, as the loader reads and binds a module there.
template <typename Body>
void guarded_load_run(const Body& run) {
  start_code_detail::guarded(run, false);
}

// BODY's module calls as the start code's, nested in its call.
template <typename Body>
void start_code_run(const Body& run) {
  start_code_detail::guarded(run, true);
}
