// The work of the game routines that rule code calls, charged before they run, and the time limit
// of an outermost rule call. A call into the game has a fixed charge whatever it does; the
// routines below do work that grows with an argument or with memory rule code can write, so a
// call of one is charged that work as well, from its arguments and the memory they name, before
// it runs: a charge past the budget traps "rule call ran too long" and the routine never runs.
// The routines are found by name in the guest symbol table once, at the first call into the game;
// a call then finds its entry by slot.
#include "port/plugins/rule_call_costs.h"

#include <stdlib.h>
#include <string.h>

#include "port/host_imports.h"
#include "port/plugins/rule_calls.h"
#include "port/records/fl_memory.h"
#include "port/records/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/module_address.h"

namespace {

// How a routine's work is measured; `a` and `b` are argument positions.
enum class work : uint8_t {
  bytes,         // argument a bytes (b = 1: a signed count, one below 1 doing nothing)
  span,          // the bytes from argument a up to argument b, b excluded (one when b <= a)
  span_to,       // the bytes from argument a up to argument b, b included (none when b < a)
  text,          // the bytes of the NUL-ended text at argument a, up to the end of memory
  hash,          // argument a bytes, then the word list at argument b (0 for none) up to its end
                 // marker, each listed word compared with those before it
  pool,          // the entries of the block pool at argument a (at most 65,536 are looked at)
  pool_compact,  // the same entries sorted, and the bytes of its live blocks moved
  system_pool,   // pool and pool_compact for the graphics layer's own pool (sysmemmgr)
  system_pool_compact,
  work_list,   // the works of the work list in argument a (its low byte), each handled once
  hitck_list,  // the works of the hit-check list (argument a's low 7 bits 0), each handled once
  hitck_walk,  // the works of the hit-check list, each looked at once, whatever the arguments
  hitck_pairs, // each pair of works of the hit-check list (a walk of it for each of its works),
               // and `b` times pw_call_out_units for each work (a routine run for each)
};

// The rule: a byte-measured routine is charged `units` per 16 bytes (1 for the library's own
// fills and copies, as memory.fill and memory.copy are; 16, a unit a byte, for the game's byte
// loops; 32 for the state hash, which copies, translates and digests every byte), a pool or a
// list `units` per entry (a sort's compares, or a routine run for each work), a walk of pairs
// `units` per pair. The charge is
// rounded down, so a small call costs what any call into the game does.
struct routine_cost {
  const char* name;
  work rule;
  uint8_t a, b;
  uint16_t units;
};

constexpr routine_cost routines[] = {
    {"flMemcpy", work::bytes, 2, 0, 1},
    {"flMemset", work::bytes, 2, 0, 1},
    {"plMemmove", work::bytes, 2, 1, 1},
    {"plMemset", work::bytes, 2, 1, 1},
    {"plMemcpy", work::bytes, 2, 1, 16},
    {"flpad_ram_clear", work::bytes, 1, 1, 16},
    {"flpad_ram_clear__matched", work::bytes, 1, 1, 16},
    {"disp_buff_copy", work::bytes, 2, 1, 16},
    {"kstrncpy", work::bytes, 2, 1, 16},
    {"ask_strncmp", work::bytes, 2, 1, 16},
    {"check_sum", work::span, 0, 1, 16},
    {"check_sum2", work::span_to, 0, 1, 16},
    {"strupr", work::text, 0, 0, 16},
    {"sstrtom", work::text, 1, 0, 16},
    {"port_state_hash", work::hash, 1, 2, 32},
    {"plmemRegister", work::pool, 0, 0, 1},
    {"plmemRegisterAlign", work::pool, 0, 0, 1},
    {"plmemCompact", work::pool_compact, 0, 0, 40},
    {"plmemTemporaryUse", work::pool_compact, 0, 0, 40},
    {"mflRegister", work::system_pool, 0, 0, 1},
    {"mflCompact", work::system_pool_compact, 0, 0, 40},
    {"mflTemporaryUse", work::system_pool_compact, 0, 0, 40},
    {"Work_move", work::work_list, 0, 0, pw_call_out_units},
    {"Work_trans", work::work_list, 0, 0, pw_call_units},
    {"Work_chain_init", work::work_list, 0, 0, pw_call_units},
    {"Hitck_move", work::hitck_list, 0, 0, pw_call_out_units},
    {"Hitck_trans", work::hitck_list, 0, 0, pw_call_units},
    // The hit checks walk the list for each work of it, or once, and test boxes at each step;
    // the fight's pass runs the shells' checks against the players too.
    {"pshl_pshl_check", work::hitck_pairs, 0, 0, 64},
    {"check", work::hitck_pairs, 0, 1, 64},
    {"pshl_pl_check", work::hitck_walk, 0, 0, pw_call_out_units},
    {"pshl_vs_atck_ck", work::hitck_walk, 0, 0, 64},
    {"pl_guard_ck", work::hitck_walk, 0, 0, 64},
    {"pl_guard_ck2", work::hitck_walk, 0, 0, 64},
};
constexpr uint32_t routine_count = sizeof routines / sizeof routines[0];

// The pools' entries the routines look at, and what the list walks start from.
constexpr uint32_t pool_entries_looked_at = 65536;

struct bound_routine {
  uint32_t slot;
  uint8_t index;
};
bound_routine bound[routine_count];
uint32_t bound_count;
bool resolved;
uint32_t system_pool_address, work_lists_address, hitck_list_address;

int bound_order(const void* x, const void* y) {
  uint32_t a = static_cast<const bound_routine*>(x)->slot, b = static_cast<const bound_routine*>(y)->slot;
  return a < b ? -1 : a > b;
}

void resolve() {
  resolved = true;
  bound_count = 0;
  for (uint32_t i = 0; i < routine_count; i++) {
    uint32_t slot = port_function_slot(routines[i].name);
    if (slot) bound[bound_count++] = {slot, static_cast<uint8_t>(i)};
  }
  qsort(bound, bound_count, sizeof bound[0], bound_order);
  system_pool_address = port_data_symbol_address("sysmemmgr");
  work_lists_address = port_data_symbol_address("Work_chain_top");
  hitck_list_address = port_data_symbol_address("Hitck_chain_top");
}

const routine_cost* routine_of(uint32_t slot) {
  if (!resolved) resolve();
  uint32_t lo = 0, hi = bound_count;
  while (lo < hi) {
    uint32_t mid = lo + (hi - lo) / 2;
    if (bound[mid].slot < slot) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo < bound_count && bound[lo].slot == slot ? &routines[bound[lo].index] : nullptr;
}

uint32_t word_at(uint32_t address) {
  uint32_t w;
  memcpy(&w, port_at<void>(address), 4);
  return w;
}

// The bytes of a pool's table and list that the routine would read lie outside memory: the routine
// stops there as the host's trap, the charge counts what lies inside.
uint64_t pool_work(uint32_t pool, bool compact, uint64_t units) {
  if (!port_in_memory(pool, sizeof(PLMEM_WORK))) return 0;
  int32_t count = static_cast<int32_t>(word_at(pool + offsetof(PLMEM_WORK, count)));
  uint64_t n = count < 0 ? 0 : static_cast<uint64_t>(count);
  if (n > pool_entries_looked_at) n = pool_entries_looked_at;
  uint64_t total = n * units;
  if (!compact) return total;
  uint32_t table = word_at(pool + offsetof(PLMEM_WORK, table));
  uint64_t moved = 0;
  for (uint64_t i = 0; i < n && port_in_memory(table + 16 * static_cast<uint32_t>(i), sizeof(PLMEM_BLOCK)); i++) {
    moved += word_at(table + 16 * static_cast<uint32_t>(i) + offsetof(PLMEM_BLOCK, size));
  }
  return total + pw_bulk_units(moved);
}

// A work list ends at a next of 0; it holds at most its pool's records. One that runs on past that
// is circular or not a list: the routine is refused (0 then, after the trap).
bool list_work(uint32_t slot, uint32_t top, uint32_t pool_size, uint64_t units, uint64_t* charge) {
  uint64_t n = 0;
  for (uint32_t w = top; w != 0 && port_in_memory(w, sizeof(WORK)); w = word_at(w + offsetof(WORK, next))) {
    if (++n > pool_size) {
      pw_trap_running(pw_trap_long_list, slot, pool_size);
      return false;
    }
  }
  *charge = n * units;
  return true;
}

// The state hash's word list: each entry is compared with every one before it.
uint64_t hash_list_work(uint32_t list) {
  if (list == 0) return 0;
  uint64_t n = 0;
  // The scan stops once the compares alone would pass any budget.
  for (uint32_t a = list; port_in_memory(a, 4) && word_at(a) != 0xFFFFFFFFu && n <= 2 * 8192; a += 4) n++;
  return n * n / 2;
}

uint64_t text_bytes(uint32_t address) {
  uint64_t end = port_memory_end();
  if (address >= end) return 0;
  const void* nul = memchr(port_at<void>(address), 0, static_cast<size_t>(end - address));
  return nul ? port_addr(nul) - address : end - address;
}

}  // namespace

bool pw_charge_routine(uint32_t slot, const uint64_t* values) {
  const routine_cost* r = routine_of(slot);
  if (!r) return true;
  uint32_t a = static_cast<uint32_t>(values[r->a]), b = static_cast<uint32_t>(values[r->b]);
  uint64_t units = 0;
  switch (r->rule) {
    case work::bytes:
      units = r->b == 1 && static_cast<int32_t>(a) < 1 ? 0 : (uint64_t{a} * r->units) >> pw_bulk_shift;
      break;
    case work::span: units = (uint64_t{b > a ? b - a : 1} * r->units) >> pw_bulk_shift; break;
    case work::span_to: units = b < a ? 0 : ((uint64_t{b - a} + 1) * r->units) >> pw_bulk_shift; break;
    case work::text: units = (text_bytes(a) * r->units) >> pw_bulk_shift; break;
    case work::hash: units = ((uint64_t{a} * r->units) >> pw_bulk_shift) + hash_list_work(b); break;
    case work::pool: units = pool_work(a, false, r->units); break;
    case work::pool_compact: units = pool_work(a, true, r->units); break;
    case work::system_pool: units = pool_work(system_pool_address, false, r->units); break;
    case work::system_pool_compact: units = pool_work(system_pool_address, true, r->units); break;
    case work::work_list:
      if ((a & 0xFF) < work_list_count && work_lists_address &&
          !list_work(slot, word_at(work_lists_address + 4 * (a & 0xFF)), work_pool_size, r->units, &units)) {
        return false;
      }
      break;
    case work::hitck_list:
      if ((a & 0x7F) == 0 && hitck_list_address &&
          !list_work(slot, word_at(hitck_list_address), hitck_pool_size, r->units, &units)) {
        return false;
      }
      break;
    case work::hitck_walk:
    case work::hitck_pairs: {
      uint64_t works = 0;
      if (hitck_list_address && !list_work(slot, word_at(hitck_list_address), hitck_pool_size, 1, &works)) {
        return false;
      }
      units = r->rule == work::hitck_walk ? works * r->units
                                          : works * works * r->units + works * r->b * uint64_t{pw_call_out_units};
      break;
    }
  }
  return units == 0 || pw_charge_running(units);
}

void pw_use_test_clock(int64_t step_ns) { port_host_rules_test_clock(step_ns); }
