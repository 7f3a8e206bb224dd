// The boundary between the game and a loaded rule module: a switched-on hook's call into the
// module, the call engine that puts a call's frame on the module's value stack, the calls the
// module makes into game functions by slot (each through a caller of the function's own type),
// and the traps. While rule code runs, nothing of it, and no game function it calls, may reach a
// host file.
#include "port/plugins/rule_calls.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "port/plugins/rule_binding.h"
#include "port/plugins/rule_call_costs.h"
#include "port/plugins/rule_denied_imports.h"
#include "port/plugins/rule_hooks.h"
#include "port/plugins/rule_host.h"
#include "port/plugins/rule_reader_steps.h"
#include "port/plugins/rule_slot_table.h"
#include "port/host_imports.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/module_address.h"
#include "port/runtime/slot_call.h"

namespace {

// The module whose call is running, for the traps met outside the interpreter, and whether the
// pack's id went to the host. Whether rule code runs, its budget and what it may call are the
// host's (host/rules_guard.cpp): rule code can write everything here, and gains nothing by it.
pw_module* running_module;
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

// The call engine without the naming: runs with the slice `steps` of the budget and stores what
// it left of it in *left.
int64_t call_unnamed(pw_module* m, uint32_t function, const uint64_t* frame, uint32_t steps, uint32_t* left);

// A call named for the host's record while it runs: the place (a hook's name, "start code", or 0)
// and the module function with its export name. The host hands the first slice of the budget and
// takes back what is left of it.
__attribute__((always_inline)) inline int64_t call_named(pw_module* m, const char* place, uint32_t function,
                                                         const char* name, const uint64_t* frame) {
  uint32_t steps = port_host_rules_enter(place, static_cast<int32_t>(function), name);
  uint32_t left = 0;
  int64_t result = call_unnamed(m, function, frame, steps, &left);
  port_host_rules_leave(left);
  return result;
}

}  // namespace

namespace {

// A trap hands the host its kind and the kind's numbers: the host prints its own text, filled
// from them, and writes it into the module record's note when the start code unwinds.
bool trap(pw_module* m, pw_trap_kind kind, uint32_t a, uint32_t b, uint32_t c) {
  char later[sizeof m->trap_message];
  char* note = m->trapped ? later : m->trap_message;
  // The host says whether a load's start code runs: the module record may have been written over
  // by the rule code that trapped.
  if (port_host_rules_trap(kind, a, b, c, note, sizeof m->trap_message)) {
    m->trapped = 1;
    return false;
  }
  // The port's stop itself, never a slot that rule code could write.
  pw_stop_line(kind, a, b, c);
  abort();
}

void trap_running(pw_trap_kind kind, uint32_t a, uint32_t b, uint32_t c) {
  if (running_module) {
    trap(running_module, kind, a, b, c);
    return;
  }
  pw_stop_line(kind, a, b, c);
  abort();
}

}  // namespace

bool pw_trap(pw_module* m, pw_trap_kind kind) { return trap(m, kind, 0, 0, 0); }

void pw_trap_running(pw_trap_kind kind, uint32_t a, uint32_t b, uint32_t c) { trap_running(kind, a, b, c); }

bool pw_rules_running() { return port_host_rules_running() != 0; }

bool pw_run_start(pw_module* m, uint32_t function) {
  call_named(m, start_code_place, function, function_name(m, function), nullptr);
  return !port_host_rules_unwinding();
}

void pw_stop_line(pw_trap_kind kind, uint32_t a, uint32_t b, uint32_t c) { port_host_rules_stop(kind, a, b, c); }

bool port_rules_wait_refused(pw_wait_kind wait) {
  if (!pw_rules_running()) return false;
  pw_trap_running(pw_trap_wait_refused, wait);
  return true;
}

bool port_rules_path_refused(const char* path) {
  if (!pw_rules_running()) return false;
  pw_trap_running(pw_trap_file_refused, port_addr(path));
  return true;
}

void pw_make_callable() {
  static bool made;
  if (made) return;
  made = true;
  // Each function with its slot, the slot of its type's caller, whether its name is denied, its
  // name and its type's text (which the host copies for its messages); the host drops a slot with
  // any denied entry (a denied name wins over a second name of the same function). The list has no
  // runtime routine rule modules may not call: those have no slot in it or in the guest symbol
  // table.
  uint32_t listed = port_rules_slot_function_count;
  uint32_t* entries = static_cast<uint32_t*>(malloc(24u * (listed + 1)));
  if (!entries) return;
  uint32_t n = 0;
  for (uint32_t i = 0; i < listed; i++) {
    const port_rules_slot_function& f = port_rules_slot_functions[i];
    uint32_t* e = entries + 6 * n++;
    e[0] = f.slot;
    e[1] = port_slot_of(port_rules_slot_types[f.type].call);
    e[2] = i;
    e[3] = port_rules_name_verdict(f.name) == 1;
    e[4] = port_addr(f.name);
    e[5] = port_addr(port_rules_slot_types[f.type].text);
  }
  port_host_rules_callable(entries, n);
  free(entries);
}

extern "C" {

int64_t pw_call(pw_module* m, uint32_t function, const uint64_t* frame) {
  // A call the engine itself makes names its function, nested or not.
  return call_named(m, nullptr, function, function_name(m, function), frame);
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
  pw_stop_line(pw_trap_no_module);
  abort();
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
    pw_trap_running(pw_trap_null_pointer);
    return 0;
  }
  // The host's list decides, made before any pack loaded: not the guest symbol table's kinds
  // nor the module's list of functions, which rule code can write.
  int64_t callable = port_host_rules_slot(slot);
  if (callable < 0) {
    pw_trap_running(pw_trap_slot_refused, slot);
    return 0;
  }
  const port_rules_slot_function& fn = port_rules_slot_functions[static_cast<uint32_t>(callable)];
  uint32_t caller = static_cast<uint32_t>(static_cast<uint64_t>(callable) >> 32);
  char wanted[20];
  pw_type_text(*type, wanted);
  const port_rules_slot_type& own = port_rules_slot_types[fn.type];
  if (strcmp(wanted, own.text) != 0) {
    uint32_t bits, counts;
    pw_trap_type_code(type->param_count, type->params, type->result_count, type->result, &bits, &counts);
    pw_trap_running(pw_trap_slot_type, slot, bits, counts);
    return 0;
  }
  uint64_t values[16] = {};
  memcpy(values, arguments, 8u * type->param_count);
  port_host_rules_calling(fn.name);
  // The routine's own work is charged before it runs; the time limit is checked when it returns.
  if (!pw_charge_routine(slot, values)) {
    port_host_rules_calling(nullptr);
    return 0;
  }
  int64_t result = port_slot_call<int64_t(uint32_t, const uint64_t*)>(caller, fn.name, slot, values);
  if (port_host_rules_game_return()) pw_trap_running(pw_trap_too_long);
  port_host_rules_calling(nullptr);
  return result;
}

}  // extern "C"

namespace {

int64_t call_unnamed(pw_module* m, uint32_t function, const uint64_t* frame, uint32_t steps, uint32_t* left) {
  const pw_function& f = m->functions[function];
  const pw_type& type = m->types[f.type];
  uint64_t* top = m->value_top;
  uint32_t p = type.param_count;
  // Room for the arguments and one slot more, tested before anything is copied.
  if (static_cast<uint64_t>(m->value_stack + pw_value_slots - top) < p + 1ull) {
    pw_trap(m, pw_trap_call_stack);
    return 0;
  }
  if (p) memcpy(top, frame, 8u * p);
  if (!pack_handed) {
    port_host_rules_pack(port_rules_plugin_id);
    pack_handed = true;
  }
  pw_module* outer = running_module;
  running_module = m;
  int64_t result = 0;
  if (f.binding == -1) {
    steps = pw_interp(m, function, top, steps);
    if (steps && type.result_count) result = static_cast<int64_t>(top[0]);
  } else {
    m->value_top = top + p;
    result = port_rules_call_import(f.binding, &type, top);
    if (port_host_rules_unwinding()) result = 0;
  }
  *left = steps;
  running_module = outer;
  m->value_top = top;
  return result;
}

}  // namespace
