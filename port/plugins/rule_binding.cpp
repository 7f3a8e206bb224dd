// Binding a gameplay pack's rule module: the file read whole, handed to the reader with the
// port's host interface, and every function export whose name does not begin with "__" bound to
// the rule hook of that name and type. Every refusal leaves no module, no switch and no import
// behind, and nothing of what the module wrote: its data segments, start function and
// constructors may have written anywhere in the game's memory (game data, heap, stacks) before
// the refusal, so the whole memory is put back from a copy the host takes before the load.
#include "port/plugins/rule_binding.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "port/host_imports.h"
#include "port/plugins/pack_text.h"
#include "port/plugins/rule_calls.h"
#include "port/plugins/rule_export_hooks.h"
#include "port/plugins/rule_host.h"
#include "port/runtime/module_address.h"
#include "port/runtime/run_places.h"
#include "port/runtime/slot_call.h"

extern "C" char __data_end[];

extern "C" {

// Built at compile time, so that it is data of the module and needs no constructor.
constinit const PORT_RULE_HOOK_TABLE port_rule_hook_table = [] {
  PORT_RULE_HOOK_TABLE table = {port_rule_hook_count, {}};
  for (int i = 0; i < port_rule_hook_count; i++) table.info[i] = port_rule_hook_list[i];
  return table;
}();

pw_module* port_rules_module;
char port_rules_plugin_id[64];
int32_t port_rules_hook_export[port_rules_hook_slots];
int32_t port_rules_hook_total;
char port_rules_error[256];

}  // extern "C"

namespace {

// The refusal's message. Nothing is freed: the load is undone from the memory copy, and the heap
// that the module's data or start code may have damaged is not walked again.
uint32_t refuse(const char* format, ...) __attribute__((format(printf, 1, 2)));
uint32_t refuse(const char* format, ...) {
  char raw[sizeof port_rules_error];
  va_list args;
  va_start(args, format);
  vsnprintf(raw, sizeof raw, format, args);
  va_end(args);
  // Export names are the module's bytes: escaped, as the reader's messages are.
  port_pack_text(raw, port_rules_error, sizeof port_rules_error);
  return port_addr(port_rules_error);
}

// The file whole: 0 with the reason when it cannot be had.
uint8_t* read_module(const char* path, uint32_t* size, const char** reason) {
  FILE* f = fopen(path, "rb");
  if (!f) {
    *reason = "rules module missing";
    return nullptr;
  }
  *reason = port_rules_unreadable;
  uint8_t* bytes = nullptr;
  long end = fseek(f, 0, SEEK_END) == 0 ? ftell(f) : -1;
  if (end > 0 && end <= static_cast<long>(port_rules_file_max) && fseek(f, 0, SEEK_SET) == 0) {
    bytes = static_cast<uint8_t*>(malloc(static_cast<size_t>(end)));
    if (bytes && fread(bytes, 1, static_cast<size_t>(end), f) != static_cast<size_t>(end)) {
      free(bytes);
      bytes = nullptr;
    }
  }
  fclose(f);
  *size = static_cast<uint32_t>(end);
  return bytes;
}

uint32_t bind_module(const char* path, const char* plugin_id) {
  snprintf(port_rules_plugin_id, sizeof port_rules_plugin_id, "%s", plugin_id ? plugin_id : "");
  if (port_rule_hook_table.count > static_cast<int32_t>(port_rules_hook_slots)) {
    return refuse("this build has more rule hooks than host_rules holds");
  }
  uint32_t size = 0;
  const char* reason = nullptr;
  uint8_t* bytes = read_module(path, &size, &reason);
  if (!bytes) return refuse("%s", reason);

  pw_host host = port_rules_host();
  char message[sizeof port_rules_error];
  port_rules_module = pw_load(bytes, size, &host, port_rules_stack_size, message, sizeof message);
  free(bytes);
  if (!port_rules_module) {
    // A trap of the start code: the host's copy of its reason names the culprit, whatever the
    // module wrote over.
    if (port_host_rules_trap_reason(port_rules_error, sizeof port_rules_error)) return port_addr(port_rules_error);
    return refuse("%s", message);
  }

  port_rules_hook_total = port_rule_hook_table.count;
  char refusal[sizeof port_rules_error];
  if (!port_rules_bind_exports(port_rules_module, port_rules_hook_export, refusal, sizeof refusal))
    return refuse("%s", refusal);
  for (int32_t i = 0; i < port_rule_hook_count; i++) port_rule_hook_on[i] = port_rules_hook_export[i] != -1;
  port_rules_error[0] = 0;
  return 0;
}

struct bind_request {
  const char* path;
  const char* plugin_id;
};

}  // namespace

int32_t port_rule_hook_named(const char* name) {
  for (int32_t i = 0; i < port_rule_hook_table.count; i++) {
    if (strcmp(port_rule_hook_info[i].name, name) == 0) return i;
  }
  return -1;
}

// The load step that the host runs with every trap caught: 0, or the refusal's message. It keeps
// a slot for that call, so a pointer planted in game data could reach it: run anywhere but as the
// host's load step, it reads nothing and binds nothing.
uint32_t port_rules_bind_step(uint32_t request) {
  static const char out_of_place[] = "the load step ran outside the host's load";
  if (!port_host_rules_load_step()) return port_addr(out_of_place);
  const bind_request* r = port_at<const bind_request>(request);
  return bind_module(r->path, r->plugin_id);
}

extern "C" {

uint32_t port_rules_load(const char* path, const char* plugin_id) {
  port_rules_reset();
  // Before the first pack's module is read: nothing of a pack has written memory yet.
  pw_make_callable();
  if (!port_host_memory_save()) return refuse("not enough memory to load a rules module");
  port_host_rules_begin(plugin_id ? plugin_id : "", __data_end);
  bind_request request = {path, plugin_id};
  // From the file's read to the end of binding, a trap of any kind (start code, a game function
  // it called, the allocator's abort, a stack overflow, the reader's clean-up) comes back here as
  // a refusal with its reason in port_rules_error.
  uint32_t refused = port_host_rules_guarded_load(port_slot_of(&port_rules_bind_step), port_addr(&request), port_rules_error,
                                                  sizeof port_rules_error);
  if (refused == 0) {
    port_host_memory_drop();
    return 0;
  }
  // Only the message survives; nothing after this reads a value the copy put back.
  port_host_memory_restore(port_rules_error, sizeof port_rules_error);
  port_host_rules_refused();
  return port_addr(port_rules_error);
}

void port_rules_reset() {
  // Reached from the running module's own call (through a pointer it planted), it would free the
  // module under the interpreter: refused, naming the pack.
  if (!port_host_place_due(port_place_rules_reset)) return;
  for (int32_t i = 0; i < port_rules_hook_total && i < port_rule_hook_count; i++) port_rule_hook_on[i] = 0;
  pw_free(port_rules_module);
  port_rules_module = nullptr;
  port_rules_hook_total = 0;
  free(port_rules_imports);
  port_rules_imports = nullptr;
  port_rules_import_count = 0;
}

}  // extern "C"
