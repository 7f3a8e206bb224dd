/*
 * Ends walks that outrun their pool and passes the host the marks that tell pack-made records from
 * the game's own. Writes and takes by rule code set a mark, a take by the game clears it, and the
 * walks query it. No state is kept here; the host holds it.
 */
#include "port/runtime/list_bound.h"

#include <stdlib.h>

#include "port/host_imports.h"
#include "port/plugins/rule_calls.h"

bool port_list_past_pool(uint32_t routine_slot, uint32_t pool_records) {
  // The host says whether a pack was loaded: rule code could write any flag of the module's.
  if (port_host_rules_game_list() == 0) return true;
  // Inside a rule call the walk is the call's, refused as its charge refuses a long list.
  if (pw_rules_running()) {
    // Records the trap against the running rule call; false then makes the caller leave its walk.
    pw_trap_running(pw_trap_long_list, routine_slot, pool_records);
    return false;
  }
  pw_stop_line(pw_trap_game_long_list, routine_slot, pool_records);
  abort();
}

void port_list_pack_made(bool entering) { port_host_rules_game_walk(entering ? 1 : 0); }

void port_list_records_written(uint64_t address, uint64_t size) {
  struct pool {
    uint32_t begin, record_size, records;
  };
  static constexpr pool pools[] = {{port_data_addr_Global_work, sizeof(WORK), work_pool_size},
                                   {port_data_addr_Hitck_work, sizeof(HITCK_WORK), hitck_pool_size}};
  if (size == 0) return;
  for (uint32_t p = 0; p < 2; p++) {
    uint64_t end = pools[p].begin + static_cast<uint64_t>(pools[p].record_size) * pools[p].records;
    // Clips the write to this pool, as one write may span both. The last byte is to - 1, so a
    // write ending exactly where record 3 ends marks up to 3, while one byte more marks 4 as well.
    uint64_t from = address > pools[p].begin ? address : pools[p].begin;
    uint64_t to = address + size < end ? address + size : end;
    if (from >= to) continue;
    port_host_rules_records_mark(static_cast<int32_t>(p), static_cast<uint32_t>((from - pools[p].begin) / pools[p].record_size),
                                 static_cast<uint32_t>((to - 1 - pools[p].begin) / pools[p].record_size), 1);
  }
}

void port_list_record_taken(uint32_t pool, uint32_t record) {
  // First and last are the same record here, and the final 0 clears the mark.
  port_host_rules_records_mark(static_cast<int32_t>(pool), record, record, pw_rules_running() ? 1 : 0);
}

bool port_list_records_any(uint32_t pool) { return port_host_rules_records_any(static_cast<int32_t>(pool)) != 0; }

bool port_list_record_written(uint32_t pool, uint32_t record) {
  return port_host_rules_record_written(static_cast<int32_t>(pool), record) != 0;
}
