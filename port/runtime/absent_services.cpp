// The reporters behind holes, refused services, counted stubs, live arguments and adapters.
#include "port/runtime/absent_services.h"

#include <string.h>

#include "port/host_imports.h"
#include "port/runtime/env_switch.h"
#include "port/runtime/flip_count.h"

port_hole_entry port_holes[port_hole_capacity];
int32_t port_hole_count;
const char* port_live_args[port_live_arg_capacity];
int32_t port_live_arg_count;
FILE* port_adapter_log;

namespace {

int32_t trace_stubs = -1;

// The names port_hole_name_kept has written, which the report's entries point at.
char hole_names[port_hole_capacity][80];
int32_t hole_names_used;

// Standard output is flushed first so that the report line survives the fatal stop.
[[noreturn]] void strict_stop() {
  fflush(stdout);
  port_host_abort();
}

}  // namespace

extern "C" {

int32_t port_asm_hole(const char* name) {
  for (int32_t i = 0; i < port_hole_count; i++) {
    port_hole_entry& h = port_holes[i];
    if (h.name == name || strcmp(h.name, name) == 0) {
      h.calls++;
      return 0;
    }
  }
  // A full table records nothing more: new names then print on every call.
  if (port_hole_count < port_hole_capacity) port_holes[port_hole_count++] = {name, port_flip_count, 1};
  printf("[boot] frame %u hole %s\n", port_flip_count, name);
  if (port_env_set("PORT_BOOT_STRICT")) strict_stop();
  return 0;
}

void port_holes_reset() {
  port_hole_count = 0;
  hole_names_used = 0;
}

const char* port_hole_name_kept(const char* text, const char* full) {
  // The report keeps the name's pointer, so each distinct name is written once into a pool as
  // large as the report; a full pool gives the caller's fallback.
  for (int32_t i = 0; i < hole_names_used; i++) {
    if (strcmp(hole_names[i], text) == 0) return hole_names[i];
  }
  if (hole_names_used == port_hole_capacity) return full;
  char* name = hole_names[hole_names_used++];
  snprintf(name, sizeof hole_names[0], "%s", text);
  return name;
}

const char* port_hole_name_at(const char* table, int32_t index) {
  char name[sizeof hole_names[0]];
  snprintf(name, sizeof name, "%s[%d]", table, index);
  return port_hole_name_kept(name, table);
}

void port_refused(const char* name, uint32_t* flag) {
  if (*flag == 0) fprintf(stderr, "[refused] %s\n", name);
  *flag = 1;
  if (port_env_set("PORT_BOOT_STRICT")) strict_stop();
}

void port_stub_hit(const char* name, uint32_t* flag) {
  if (port_env_one_cached(&trace_stubs, "PORT_TRACE_STUBS") && *flag == 0) fprintf(stderr, "[stub] %s\n", name);
  *flag = 1;
}

int32_t port_live_arg(const char* site) {
  for (int32_t i = 0; i < port_live_arg_count; i++) {
    if (strcmp(port_live_args[i], site) == 0) return 0;
  }
  if (port_live_arg_count < port_live_arg_capacity) port_live_args[port_live_arg_count++] = site;
  fprintf(stderr, "[live-arg] %s: PS2 register argument unknown on the host, passing 0\n", site);
  if (port_env_set("PORT_LIVE_ARG_STRICT")) strict_stop();
  return 0;
}

void port_adapter_used(const char* name) {
  if (port_adapter_log) fprintf(port_adapter_log, "%u %s\n", port_flip_count, name);
}

}  // extern "C"
