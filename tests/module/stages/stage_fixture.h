// Shared by the stage tests: fresh pools with the handler tables as boot fills them, a pool of a
// chosen size, handler cells pointed at recorders and put back, the scroll record.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/screen_scroll.h"
#include "game/flow/sys.h"
#include "game/stages/stage_work.h"
#include "tests/module/flow/flow_fixture.h"

namespace stage_test {

inline SCROLL_WORK& scroll() { return *reinterpret_cast<SCROLL_WORK*>(scroll_work); }

inline void fresh_stage(int32_t type) {
  flow_test::fresh_pools();
  Sys = port_addr(SystemWork);
  memset(SystemWork, 0, sizeof SystemWork);
  memset(scroll_work, 0, sizeof scroll_work);
  stage_type = static_cast<uint32_t>(type);
}

// Leaves `n` works in the free pool by handing the rest to list 9.
inline void pool_of(int16_t n) {
  while (Work_free_ctr > n) Pull_work(nullptr, 9, pull_end);
}

// A handler cell pointed at a test function until the scope ends.
class cell_scope {
 public:
  template <typename F>
  cell_scope(uint32_t* cell, F* fn) : cell_(cell), old_(*cell) {
    *cell = port_slot_of(fn);
  }
  ~cell_scope() { *cell_ = old_; }

 private:
  uint32_t* cell_;
  uint32_t old_;
};

}  // namespace stage_test
