// The boundary between the game and a loaded rule module: a switched-on hook's call into the
// module, the call engine that puts a call's frame on the module's value stack, the calls the
// module makes into game functions by slot (each through a caller of the function's own type),
// and the traps. While rule code runs, nothing of it, and no game function it calls, may reach a
// host file.
#include "port/plugins/rule_calls.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "port/plugins/rule_binding.h"
#include "port/plugins/rule_call_costs.h"
#include "port/plugins/rule_denied_imports.h"
#include "port/plugins/rule_hooks.h"
#include "port/plugins/rule_reader_steps.h"
#include "port/plugins/rule_slot_table.h"
#include "port/host_imports.h"
#include "port/runtime/module_address.h"
#include "port/runtime/slot_call.h"

namespace {

// The module whose outermost call is running and the calls into modules nested now. Kept here,
// not in the guest symbol table, so that rule code cannot reset them by name; what names the
// running pack, hook and functions for a stop is told to the host, where rule code cannot write
// it at all.
pw_module* running_module;
uint32_t running;
bool pack_handed;
constexpr char start_code_place[] = "start code";

// The module function's export name, for the lines that name it.
const char* function_name(const pw_module* m, uint32_t function) {
  for (uint32_t i = 0; i < m->export_count; i++) {
    const pw_export_entry& e = m->exports[i];
    if (e.kind == pw_kind_function && e.index == function) return e.name;
  }
  return nullptr;
}

// The call engine without the naming.
int64_t call_unnamed(pw_module* m, uint32_t function, const uint64_t* frame);

// A call named for the host's record while it runs: the place (a hook's name, "start code", or 0)
// and the module function with its export name.
__attribute__((always_inline)) inline int64_t call_named(pw_module* m, const char* place, uint32_t function,
                                                         const char* name, const uint64_t* frame) {
  port_host_rules_enter(place, static_cast<int32_t>(function), name);
  int64_t result = call_unnamed(m, function, frame);
  port_host_rules_leave();
  return result;
}

// The slot table's entries ordered by slot, made at the first call out.
const port_rules_slot_function** by_slot;
uint32_t by_slot_count;

int slot_order(const void* a, const void* b) {
  uint32_t x = (*static_cast<const port_rules_slot_function* const*>(a))->slot;
  uint32_t y = (*static_cast<const port_rules_slot_function* const*>(b))->slot;
  return x < y ? -1 : x > y;
}

// The function of a slot (a denied name wins over a second name of the same function), or 0.
const port_rules_slot_function* slot_function(uint32_t slot, bool* denied) {
  if (!by_slot) {
    by_slot = static_cast<const port_rules_slot_function**>(
        malloc(sizeof(*by_slot) * (port_rules_slot_function_count + 1)));
    if (!by_slot) return nullptr;
    for (uint32_t i = 0; i < port_rules_slot_function_count; i++) by_slot[i] = &port_rules_slot_functions[i];
    qsort(by_slot, port_rules_slot_function_count, sizeof(*by_slot), slot_order);
    by_slot_count = port_rules_slot_function_count;
  }
  uint32_t lo = 0, hi = by_slot_count;
  while (lo < hi) {
    uint32_t mid = lo + (hi - lo) / 2;
    if (by_slot[mid]->slot < slot) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  const port_rules_slot_function* found = nullptr;
  *denied = false;
  for (uint32_t i = lo; i < by_slot_count && by_slot[i]->slot == slot; i++) {
    found = by_slot[i];
    if (port_rules_import_denied(found->name)) *denied = true;
  }
  return found;
}

}  // namespace

bool pw_trap(pw_module* m, const char* message) {
  // The host says whether a load's start code runs: the module record may have been written over
  // by the rule code that trapped.
  if (port_host_rules_trap(message)) {
    if (!m->trapped) snprintf(m->trap_message, sizeof m->trap_message, "%s", message);
    m->trapped = 1;
    return false;
  }
  port_slot_call<void(uint32_t, const char*)>(m->host.trap, "pw_host.trap", m->host.context, message);
  // Even a host whose trap callback returns never continues a trapped module.
  abort();
}

void pw_trap_running(const char* format, ...) {
  char message[256];
  va_list args;
  va_start(args, format);
  vsnprintf(message, sizeof message, format, args);
  va_end(args);
  if (running_module) {
    pw_trap(running_module, message);
    return;
  }
  port_rules_trap(0, message);
}

bool pw_rules_running() { return running != 0; }

void pw_run_start(pw_module* m, uint32_t function) {
  call_named(m, start_code_place, function, function_name(m, function), nullptr);
}

void pw_stop_line(const char* message) { port_host_rules_stop(message); }

bool port_rules_path_refused(const char* path) {
  if (!running) return false;
  pw_trap_running("file access refused: %.200s", path ? path : "");
  return true;
}

extern "C" {

int64_t pw_call(pw_module* m, uint32_t function, const uint64_t* frame) {
  // A call the engine itself makes names its function; hooks and start code have named theirs.
  if (running == 0) return call_named(m, nullptr, function, function_name(m, function), frame);
  return call_unnamed(m, function, frame);
}

int64_t port_rules_call(int32_t hook, uint32_t frame) {
  if (hook >= 0 && port_rules_module && hook < port_rules_hook_total && port_rules_hook_export[hook] >= 0) {
    // A hook the game reaches from a game function that rule code called is the culprit of what
    // happens inside it: the host's record nests. The hook's function is the module's export of
    // the hook's name: no look-up on this path.
    const char* name = port_rule_hook_info[hook].name;
    uint32_t function = static_cast<uint32_t>(port_rules_hook_export[hook]);
    return call_named(port_rules_module, name, function, name,
                      reinterpret_cast<const uint64_t*>(static_cast<uintptr_t>(frame)));
  }
  if (!pack_handed) {
    port_host_rules_pack(port_rules_plugin_id);
    pack_handed = true;
  }
  if (hook >= 0 && hook < port_rule_hook_count) port_host_rules_enter(port_rule_hook_info[hook].name, -1, nullptr);
  port_rules_trap(0, "hook called with no rules module");
  return 0;
}

int32_t port_rules_hooks() {
  if (!port_rules_module) return 0;
  int32_t n = 0;
  for (int32_t i = 0; i < port_rules_hook_total && i < static_cast<int32_t>(port_rules_hook_slots); i++) {
    if (port_rules_hook_export[i] >= 0) n++;
  }
  return n;
}

int64_t port_rules_call_slot(uint32_t slot, const pw_type* type, uint64_t* arguments) {
  if (slot == 0) {
    pw_trap_running("call through a null function pointer");
    return 0;
  }
  bool denied = false;
  const port_rules_slot_function* fn = slot_function(slot, &denied);
  if (!fn || denied) {
    pw_trap_running("call through slot %u, which rule modules may not call", slot);
    return 0;
  }
  char wanted[20];
  pw_type_text(*type, wanted);
  const port_rules_slot_type& own = port_rules_slot_types[fn->type];
  if (strcmp(wanted, own.text) != 0) {
    pw_trap_running("call to %s with type %s, it has type %s", fn->name, wanted, own.text);
    return 0;
  }
  uint64_t values[16] = {};
  memcpy(values, arguments, 8u * type->param_count);
  port_host_rules_calling(fn->name);
  // The routine's own work is charged before it runs; the time limit is checked when it returns.
  if (!pw_charge_routine(slot, values)) {
    port_host_rules_calling(nullptr);
    return 0;
  }
  pw_clock_start();
  int64_t result = own.call(slot, values);
  if (pw_clock_over()) pw_trap_running("rule call ran too long");
  port_host_rules_calling(nullptr);
  return result;
}

}  // extern "C"

namespace {

int64_t call_unnamed(pw_module* m, uint32_t function, const uint64_t* frame) {
  const pw_function& f = m->functions[function];
  const pw_type& type = m->types[f.type];
  uint64_t* top = m->value_top;
  uint32_t p = type.param_count;
  // Room for the arguments and one slot more, tested before anything is copied.
  if (static_cast<uint64_t>(m->value_stack + pw_value_slots - top) < p + 1ull) {
    pw_trap(m, "call stack exhausted");
    return 0;
  }
  if (p) memcpy(top, frame, 8u * p);
  pw_module* outer = running_module;
  if (running == 0) {
    m->steps_left = pw_slice_units;
    m->steps_reserve = pw_max_steps - pw_slice_units;
    pw_clock_reset(m->start_code != 0);
    if (!pack_handed) {
      port_host_rules_pack(port_rules_plugin_id);
      pack_handed = true;
    }
  }
  running++;
  running_module = m;
  int64_t result = 0;
  if (f.binding == -1) {
    if (pw_interp(m, function, top) && type.result_count) result = static_cast<int64_t>(top[0]);
  } else {
    m->value_top = top + p;
    result = port_slot_call<int64_t(uint32_t, int32_t, const pw_type*, uint64_t*)>(
        m->host.call_import, "pw_host.call_import", m->host.context, f.binding, &type, top);
    if (m->trapped) result = 0;
  }
  running--;
  running_module = outer;
  m->value_top = top;
  return result;
}

}  // namespace
