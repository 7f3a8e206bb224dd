#include "port/runtime/list_bound.h"

#include <stdlib.h>

#include "port/host_imports.h"
#include "port/plugins/rule_calls.h"

bool port_list_past_pool(uint32_t routine_slot, uint32_t pool_records) {
  // The host says whether a pack was loaded: rule code could write any flag of the module's.
  if (port_host_rules_game_list() == 0) return true;
  // Inside a rule call the walk is the call's, refused as its charge refuses a long list.
  if (pw_rules_running()) {
    pw_trap_running(pw_trap_long_list, routine_slot, pool_records);
    return false;
  }
  pw_stop_line(pw_trap_game_long_list, routine_slot, pool_records);
  abort();
}

void port_list_pack_made(bool entering) { port_host_rules_game_walk(entering ? 1 : 0); }
