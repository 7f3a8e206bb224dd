// The count a game walk keeps over a work list or the hit-check chain, judged as a rule call's
// walk of it is (port/runtime/list_bound.h): each step asks `takes` for the work it is about to
// look at. Counting is a compare a step; the host is asked only for a list the game alone never
// makes (longer than its pool, or holding a record outside it).
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "port/records/work.h"
#include "port/runtime/list_bound.h"
#include "port/runtime/slot_call.h"

class list_walk {
 public:
  list_walk(uint32_t pool, uint32_t record_size, uint32_t records, uint32_t routine_slot)
      : pool_(pool), record_size_(record_size), records_(records), slot_(routine_slot) {}
  list_walk(const list_walk&) = delete;
  list_walk& operator=(const list_walk&) = delete;
  ~list_walk() {
    if (pack_made_) port_list_pack_made(false);
  }

  // True to look at the work at `a`, false to stop the walk there.
  bool takes(uint32_t a) {
    uint32_t at = a - pool_;
    if (!pack_made_ && (at >= records_ * record_size_ || at % record_size_ != 0)) {
      pack_made_ = true;
      port_list_pack_made(true);
    }
    if (++count_ <= records_ || past_) return true;
    past_ = true;
    return port_list_past_pool(slot_, records_);
  }

 private:
  uint32_t pool_, record_size_, records_, slot_;
  uint32_t count_ = 0;
  bool pack_made_ = false, past_ = false;
};

// A walk of one of the ten work lists, and one of the hit-check chain, named by the routine that
// makes it.
template <typename Fn>
inline list_walk work_list_walk(Fn* routine) {
  return list_walk(port_data_addr_Global_work, sizeof(WORK), work_pool_size, port_slot_of(routine));
}
template <typename Fn>
inline list_walk hitck_chain_walk(Fn* routine) {
  return list_walk(port_data_addr_Hitck_work, sizeof(HITCK_WORK), hitck_pool_size, port_slot_of(routine));
}
