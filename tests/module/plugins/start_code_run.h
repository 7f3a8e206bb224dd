// Runs of module functions whose traps unwind as the start code's do: the host's record of the
// running call says "start code" while one is in scope (it alone decides whether a trap unwinds).
#pragma once
#include "port/host_imports.h"
#include "port/plugins/rule_records.h"

struct start_code_run {
  pw_module* module;
  explicit start_code_run(pw_module* m) : module(m) {
    // The first slice of the budget goes back at once, as a call into the game hands it back: the
    // calls inside take their own from the whole budget.
    port_host_rules_game_call(port_host_rules_enter("start code", -1, nullptr));
    module->start_code = 1;
  }
  ~start_code_run() {
    module->start_code = 0;
    port_host_rules_leave(0);
  }
};
