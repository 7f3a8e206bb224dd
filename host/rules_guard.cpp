#include "host/rules_guard.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/guest_memory.h"
#include "host/imports.h"
#include "host/platform/platform.h"
#include "host/rules_record.h"
#include "port/plugins/rule_budget.h"

namespace {

// A game function rule code may call: its function-table slot, the slot of the caller of its
// type, and its entry in the module's list of functions; its name and its type's text, copied
// for the messages.
struct host_rules_callable {
  uint32_t slot, caller, entry;
  std::string name, type;
};

struct host_rules_guard_state {
  // The units of the outermost call's budget not handed out as slices.
  uint64_t rest;
  // Units handed out and charged since the clock was last read: it is read again once a slice's
  // worth has gone, and at every return from the game.
  uint64_t since_check;
  int64_t started, limit;
  bool clock_running;
  bool unwinding;
  // Inside a pack's load: when its start code's clock started, once one of its steps asked.
  bool in_load, load_clock_running;
  int64_t load_started;
  // Tests' clock: 0 the monotonic clock; -1 stopped; above, nanoseconds added at each read.
  int64_t test_step, test_now;
  bool callable_made;
  std::vector<host_rules_callable> callable;
};
host_rules_guard_state guard = {0, 0, 0, pw_hook_time_limit_ns, false, false, false, false, 0, 0, 0, false, {}};

// The module's thread's processor time (the calls are asked about on it), which a busy machine
// does not shorten, as the rule clock's watch from outside counts it.
int64_t host_rules_now() {
  if (guard.test_step == 0) {
    host_timespec t;
    host_clock_gettime(host_clock_thread, &t);
    return t.seconds * 1000000000 + t.nanoseconds;
  }
  if (guard.test_step > 0) guard.test_now += guard.test_step;
  return guard.test_now;
}

// True once the outermost call has run past its time limit; the clock starts at the first
// question, so that a hook's call that never asks never reads it.
bool host_rules_over_time() {
  if (!guard.clock_running) {
    guard.started = host_rules_now();
    guard.clock_running = true;
    if (guard.in_load && !guard.load_clock_running) {
      guard.load_started = guard.started;
      guard.load_clock_running = true;
    }
    return false;
  }
  return host_rules_now() - guard.started > guard.limit;
}

uint32_t host_rules_take(uint64_t units) {
  uint64_t take = std::min(units, guard.rest);
  guard.rest -= take;
  guard.since_check += take;
  return static_cast<uint32_t>(take);
}

// Whether the clock is due for a reading: a slice's worth of units went since the last.
bool host_rules_check_due() {
  if (guard.since_check < pw_slice_units) return false;
  guard.since_check = 0;
  return true;
}

}  // namespace

uint32_t host_rules_guard_enter(bool outermost, bool start_code) {
  if (outermost) {
    guard.rest = pw_max_steps;
    guard.since_check = 0;
    guard.limit = start_code ? pw_start_code_time_limit_ns : pw_hook_time_limit_ns;
    guard.unwinding = false;
    // A later step of a load's start code goes on with the time the earlier ones took.
    guard.clock_running = start_code && guard.in_load && guard.load_clock_running;
    if (guard.clock_running) guard.started = guard.load_started;
  }
  return guard.unwinding ? 0 : host_rules_take(pw_slice_units);
}

void host_rules_guard_leave(uint32_t left) {
  if (!guard.unwinding) guard.rest += std::min<uint64_t>(left, pw_max_steps);
}

void host_rules_guard_load(bool begins) {
  guard.in_load = begins;
  guard.load_clock_running = false;
}

void host_rules_guard_unwind() {
  guard.unwinding = true;
  guard.rest = 0;
}

// The next slice of the running call's budget when the interpreter's slice holds `steps`, not
// more than `cost`: more units than the cost (the interpreter takes the cost off), or 0 when the
// budget is spent, the time limit passed or the start code unwinds (the interpreter traps "rule
// call ran too long").
HOST_IMPORT(port_host_rules_slice)(Z_env_instance_t*, uint32_t steps, uint64_t cost) -> uint32_t {
  guard.rest += std::min<uint64_t>(steps, pw_slice_units);
  if (guard.unwinding || guard.rest <= cost || (host_rules_check_due() && host_rules_over_time())) {
    guard.rest = 0;
    return 0;
  }
  return host_rules_take(cost + pw_slice_units);
}

// Work done outside the interpreter (a game routine's, a built-in copy's) charged to the running
// call: 1, or 0 when that spends the budget or the time limit has passed. 1 with no rule call.
HOST_IMPORT(port_host_rules_charge)(Z_env_instance_t*, uint64_t units) -> int32_t {
  if (!host_rules_running()) return 1;
  guard.since_check += units;
  if (guard.unwinding || guard.rest < units || (host_rules_check_due() && host_rules_over_time())) {
    guard.rest = 0;
    return 0;
  }
  guard.rest -= units;
  return 1;
}

// Rule code calls into the game with the slice `steps` left: the slice goes back to the rest,
// which the routine's charges and the hooks it reaches draw on (the interpreter asks for a new
// slice on the return), and the call's clock runs from here on if it did not already.
HOST_IMPORT(port_host_rules_game_call)(Z_env_instance_t*, uint32_t steps) -> void {
  if (!guard.unwinding) guard.rest += std::min<uint32_t>(steps, pw_slice_units);
  if (!guard.clock_running) host_rules_over_time();
}

// The game routine returned: 1 when the call has run past its time limit (the budget is then
// spent), else 0.
HOST_IMPORT(port_host_rules_game_return)(Z_env_instance_t*) -> int32_t {
  guard.since_check = 0;
  if (!host_rules_over_time()) return 0;
  guard.rest = 0;
  return 1;
}

// 1 while a load's start code unwinds after a trap (until the next outermost call), else 0.
HOST_IMPORT(port_host_rules_unwinding)(Z_env_instance_t*) -> int32_t { return guard.unwinding; }

// 1 while rule code runs, nested calls included, else 0.
HOST_IMPORT(port_host_rules_running)(Z_env_instance_t*) -> int32_t { return host_rules_running(); }

// The units of the budget left to the last outermost call (the module's tests weigh charges by it).
HOST_IMPORT(port_host_rules_budget_left)(Z_env_instance_t*) -> uint64_t { return guard.rest; }

// Tests' clock for the time limits: 0 the monotonic clock, -1 stopped, above 0 that many
// nanoseconds passing at each read.
HOST_IMPORT(port_host_rules_test_clock)(Z_env_instance_t*, int64_t step) -> void {
  guard.test_step = step;
  guard.test_now = 0;
}

// The game functions rule code may call, from COUNT entries of six words (slot, the slot of the
// caller of its type, its entry in the module's list, 1 when its name is denied, the addresses of
// its name and its type's text): every slot with no denied name, its two strings copied. Taken
// once, while no rule code runs, and never again, so nothing rule code writes afterwards changes
// them. 1 when taken.
HOST_IMPORT(port_host_rules_callable)(Z_env_instance_t*, uint32_t entries, uint32_t count) -> int32_t {
  if (guard.callable_made || host_rules_running()) return 0;
  struct entry {
    uint32_t slot, caller, entry, denied, name, type;
  };
  std::vector<entry> all(count);
  if (count) memcpy(all.data(), host_guest_ptr(entries, uint64_t{count} * sizeof(entry)), uint64_t{count} * sizeof(entry));
  std::stable_sort(all.begin(), all.end(), [](const entry& a, const entry& b) { return a.slot < b.slot; });
  guard.callable.clear();
  for (size_t i = 0; i < all.size();) {
    size_t j = i;
    bool denied = false;
    for (; j < all.size() && all[j].slot == all[i].slot; j++) denied = denied || all[j].denied;
    if (!denied && all[i].slot != 0) {
      char name[96], type[24];
      host_rules_copy(all[i].name, name, sizeof name);
      host_rules_copy(all[i].type, type, sizeof type);
      guard.callable.push_back({all[i].slot, all[i].caller, all[i].entry, name, type});
    }
    i = j;
  }
  guard.callable_made = true;
  return 1;
}

namespace {

const host_rules_callable* host_rules_callable_of(uint32_t slot) {
  auto found = std::lower_bound(guard.callable.begin(), guard.callable.end(), slot,
                                [](const host_rules_callable& c, uint32_t s) { return c.slot < s; });
  if (found == guard.callable.end() || found->slot != slot || slot == 0) return nullptr;
  return &*found;
}

}  // namespace

bool host_rules_callable_names(uint32_t slot, const char** name, const char** type) {
  const host_rules_callable* c = host_rules_callable_of(slot);
  if (!c) return false;
  *name = c->name.c_str();
  *type = c->type.c_str();
  return true;
}

// A slot rule code calls: its caller's slot in the high word and its entry in the low one, or -1
// when rule modules may not call it (or the list was never made).
HOST_IMPORT(port_host_rules_slot)(Z_env_instance_t*, uint32_t slot) -> int64_t {
  const host_rules_callable* c = host_rules_callable_of(slot);
  if (!c) return -1;
  return static_cast<int64_t>(uint64_t{c->caller} << 32 | c->entry);
}
