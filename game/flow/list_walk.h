// The judgement of a game walk over a work list or the hit-check chain, made as a rule call's
// charge makes it (port/runtime/list_bound.h): before the walk, the list is counted up to one work
// past its pool, and each work's place is compared with the pool's records. The host is asked
// whether rule code wrote each record until one is found, and what to do with a list the game
// alone never makes (longer than its pool).
// Works a step appends while the walk runs are the next walk's to judge: the game's own steps may
// release a work and take its record again within one walk.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "port/records/work.h"
#include "port/runtime/list_bound.h"
#include "port/runtime/module_address.h"
#include "port/runtime/slot_call.h"

class list_walk {
 public:
  list_walk(uint32_t first, uint32_t pool_id, uint32_t pool, uint32_t record_size, uint32_t records,
            uint32_t routine_slot) {
    uint32_t n = 0;
    // One question for the walk: without a pack, or before rule code wrote a record, none is asked
    // about each work (these walks run many times a frame).
    bool written = port_list_records_any(pool_id);
    // A work outside memory ends the count: the walk itself stops there with the host's trap.
    for (uint32_t a = first; a != 0 && port_in_memory(a, sizeof(WORK)); a = port_at<const WORK>(a)->next) {
      uint32_t at = a - pool;
      if (!pack_made_ && (at >= records * record_size || at % record_size != 0 ||
                          (written && port_list_record_written(pool_id, at / record_size)))) {
        pack_made_ = true;
        port_list_pack_made(true);
      }
      if (++n > records) {
        goes_on_ = port_list_past_pool(routine_slot, records);
        break;
      }
    }
  }
  list_walk(const list_walk&) = delete;
  list_walk& operator=(const list_walk&) = delete;
  ~list_walk() {
    if (pack_made_) port_list_pack_made(false);
  }

  // False when the walk must not run (a pack's start code was refused the list).
  bool goes_on() const { return goes_on_; }
  // True when the list holds a record outside its pool or one rule code wrote.
  bool pack_made() const { return pack_made_; }

 private:
  bool pack_made_ = false, goes_on_ = true;
};

// The judgement of one of the ten work lists, and of the hit-check chain, named by the routine
// that walks it.
template <typename Fn>
inline list_walk work_list_walk(uint32_t first, Fn* routine) {
  return list_walk(first, 0, port_data_addr_Global_work, sizeof(WORK), work_pool_size, port_slot_of(routine));
}
template <typename Fn>
inline list_walk hitck_chain_walk(Fn* routine) {
  return list_walk(Hitck_chain_top, 1, port_data_addr_Hitck_work, sizeof(HITCK_WORK), hitck_pool_size,
                   port_slot_of(routine));
}
