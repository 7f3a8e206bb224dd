// The judgement of the game's own walks over the lists rule code can lengthen (the work lists, the
// hit-check chain), the same as a rule call's over such a list: a list holds at most its pool's
// records, so one that runs on past that was made by rule code (or is circular), and while a pack
// is loaded the walk ends the run with the pack's "[rules]" line instead of crawling through it.
// A list that holds a record outside its pool (only rule code links one in), or a pool record rule
// code wrote, is a pack-made list: the host times the walks over it for the slow frames' watch.
// Without a pack both are walked as they stand (the module's tests build such lists).
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "port/records/work.h"

// The two pools as one span of memory: the hit-check works follow the works.
constexpr uint32_t port_pools_begin = port_data_addr_Global_work;
constexpr uint32_t port_pools_end = port_data_addr_Hitck_work + hitck_pool_size * sizeof(HITCK_WORK);
static_assert(port_data_addr_Global_work + work_pool_size * sizeof(WORK) <= port_data_addr_Hitck_work);

// A walk has counted more works than its pool holds: true when it goes on (no pack was loaded),
// false when it must stop here (a pack's start code is running and unwinds); otherwise the run
// ends. `routine_slot` names the walk's routine in the line.
bool port_list_past_pool(uint32_t routine_slot, uint32_t pool_records);
// A walk met a record outside its pool or one rule code wrote (entering), or such a walk ended.
void port_list_pack_made(bool entering);

// Rule code wrote `size` bytes at `address` (its stores and bulk memory operations; the
// interpreter asks port_list_in_pools first, which is one comparison).
inline bool port_list_in_pools(uint64_t address, uint64_t size) {
  return address < port_pools_end && address + size > port_pools_begin;
}
void port_list_records_written(uint64_t address, uint64_t size);
// The game took pool record `record` (0 the works, 1 the hit-check works) from its free list: the
// pack's when rule code is running (it asked for it), the game's own again otherwise.
void port_list_record_taken(uint32_t pool, uint32_t record);
// Whether rule code wrote the record, or any record of the pool (only while a pack is loaded:
// the host's record).
bool port_list_record_written(uint32_t pool, uint32_t record);
bool port_list_records_any(uint32_t pool);
