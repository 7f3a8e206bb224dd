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

// Open-addressed indexes of the report's entries and of the kept names by a hash of the name
// (slot: index + 1, 0 empty), so a hole called every frame is found without a scan of every
// name seen before. A slot whose index lies past the count (a caller cut the report back) is
// passed over and taken again.
constexpr uint32_t index_slots = 2 * port_hole_capacity;
static_assert((index_slots & (index_slots - 1)) == 0, "index slots must be a power of two");
int32_t hole_index[index_slots];
int32_t name_index[index_slots];

uint32_t name_hash(const char* s) {
  uint32_t h = 2166136261u;
  for (; *s; s++) h = (h ^ static_cast<uint8_t>(*s)) * 16777619u;
  return h;
}

// The entry of `name` among the first `count` of `names` (-1 when absent); *free_slot is where a
// new entry would go.
template <typename NameOf>
int32_t index_find(int32_t* index, int32_t count, const char* name, NameOf name_of, uint32_t* free_slot) {
  uint32_t h = name_hash(name), reuse = index_slots;
  for (uint32_t probe = 0; probe < index_slots; probe++) {
    uint32_t at = (h + probe) & (index_slots - 1);
    int32_t slot = index[at];
    if (slot == 0) {
      *free_slot = reuse != index_slots ? reuse : at;
      return -1;
    }
    int32_t i = slot - 1;
    if (i >= count) {
      if (reuse == index_slots) reuse = at;
      continue;
    }
    const char* other = name_of(i);
    if (other == name || strcmp(other, name) == 0) return i;
  }
  *free_slot = reuse;
  return -1;
}

// Standard output is flushed first so that the report line survives the fatal stop.
[[noreturn]] void strict_stop() {
  fflush(stdout);
  port_host_abort();
}

}  // namespace

extern "C" {

int32_t port_asm_hole(const char* name) {
  uint32_t free_slot = index_slots;
  int32_t found = index_find(hole_index, port_hole_count, name, [](int32_t i) { return port_holes[i].name; }, &free_slot);
  if (found >= 0) {
    port_holes[found].calls++;
    return 0;
  }
  // A full table records nothing more: new names then print on every call.
  if (port_hole_count < port_hole_capacity) {
    if (free_slot != index_slots) hole_index[free_slot] = port_hole_count + 1;
    port_holes[port_hole_count++] = {name, port_flip_count, 1};
  }
  printf("[boot] frame %u hole %s\n", port_flip_count, name);
  if (port_env_set("PORT_BOOT_STRICT")) strict_stop();
  return 0;
}

void port_holes_reset() {
  port_hole_count = 0;
  hole_names_used = 0;
  memset(hole_index, 0, sizeof hole_index);
  memset(name_index, 0, sizeof name_index);
}

const char* port_hole_name_kept(const char* text, const char* full) {
  // The report keeps the name's pointer, so each distinct name is written once into a pool as
  // large as the report; a full pool gives the caller's fallback.
  uint32_t free_slot = index_slots;
  int32_t found = index_find(name_index, hole_names_used, text, [](int32_t i) -> const char* { return hole_names[i]; },
                             &free_slot);
  if (found >= 0) return hole_names[found];
  if (hole_names_used == port_hole_capacity) return full;
  if (free_slot != index_slots) name_index[free_slot] = hole_names_used + 1;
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

bool port_hole_records_hold(uint32_t address) {
  auto in = [address](const void* at, uint32_t size) {
    uint32_t from = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(at));
    return address >= from && address - from < size;
  };
  return in(port_holes, sizeof port_holes) || in(&port_hole_count, sizeof port_hole_count) ||
         in(hole_names, sizeof hole_names) || in(&hole_names_used, sizeof hole_names_used) ||
         in(hole_index, sizeof hole_index) || in(name_index, sizeof name_index);
}
