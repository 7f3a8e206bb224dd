#include "host/gameplay_pack.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "host/file_sandbox.h"
#include "host/guest_memory.h"
#include "host/imports.h"
#include "host/pack_links.h"
#include "host/pack_stop_status.h"
#include "host/rules_record.h"
#include "port/plugins/pack_text.h"
#include "port/plugins/plugin_status.h"

namespace {

struct host_gameplay_state {
  char named[64];
  // The named pack as the end words name it, and its shown id alone, for any other id asked.
  char words[host_gameplay_pack_words_size];
  char other[port_pack_text_max(64) + 1];
  // The named pack's count of data patches, as the module read them before its rule code ran.
  int32_t patches;
  // The stop, once said: its line, state and reason (the reason as the status file keeps it).
  const char* state;
  char line[640];
  char reason[256];
};
// Either of the words fits the size the callers make room for.
static_assert(sizeof(host_gameplay_state::other) <= host_gameplay_pack_words_size);
host_gameplay_state host_gameplay;

}  // namespace

const char* host_gameplay_pack() {
  return host_rules_loaded_pack()[0] ? host_rules_loaded_pack() : host_gameplay.named;
}

void host_gameplay_pack_named(const char* id) {
  if (host_rules_loaded_pack()[0]) return;
  snprintf(host_gameplay.named, sizeof host_gameplay.named, "%s", id ? id : "");
  port_pack_text(host_gameplay.named, host_gameplay.words, sizeof host_gameplay.words);
  host_gameplay.patches = 0;
}

const char* host_gameplay_pack_words(const char* pack) {
  if (pack && strcmp(pack, host_gameplay.named) == 0) return host_gameplay.words;
  port_pack_text(pack ? pack : "", host_gameplay.other, sizeof host_gameplay.other);
  return host_gameplay.other;
}

bool host_gameplay_stop(const char** line, const char** state, const char** reason) {
  if (!host_gameplay.state) return false;
  if (line) *line = host_gameplay.line;
  if (state) *state = host_gameplay.state;
  if (reason) *reason = host_gameplay.reason;
  return true;
}

void host_gameplay_pack_reset() { host_gameplay = {}; }

HOST_IMPORT(port_host_gameplay_pack_id)(Z_env_instance_t*, uint32_t out, uint32_t size) -> uint32_t {
  const char* pack = host_gameplay_pack();
  if (size == 0 || !pack[0]) return 0;
  uint32_t n = static_cast<uint32_t>(strnlen(pack, size - 1));
  uint8_t* to = host_guest_ptr(out, n + 1);
  memcpy(to, pack, n);
  to[n] = 0;
  return n;
}

// Said before the pack's rule code can run, as its id is; a kept pack's rule code renames nothing.
HOST_IMPORT(port_host_gameplay_pack_name)(Z_env_instance_t*, uint32_t name) -> void {
  if (host_rules_loaded_pack()[0] || !host_gameplay.named[0]) return;
  const char* text = host_guest_cstring(name);
  const uint8_t* id = reinterpret_cast<const uint8_t*>(host_gameplay.named);
  port_pack_name_words(reinterpret_cast<const uint8_t*>(text ? text : ""), text ? static_cast<uint32_t>(strlen(text)) : 0,
                       id, static_cast<uint32_t>(strlen(host_gameplay.named)), host_gameplay.words,
                       sizeof host_gameplay.words);
}

HOST_IMPORT(port_host_gameplay_patches)(Z_env_instance_t*, int32_t count) -> void {
  if (!host_rules_loaded_pack()[0]) host_gameplay.patches = count;
}

HOST_IMPORT(port_host_gameplay_patch_count)(Z_env_instance_t*) -> int32_t { return host_gameplay.patches; }

HOST_IMPORT(port_host_pack_link)(Z_env_instance_t*, uint32_t folder, uint32_t out, uint32_t size) -> uint32_t {
  const char* path = host_guest_cstring(folder);
  if (!path || size == 0) return 0;
  // Only a pack inside a place the module may read: the answer tells nothing of folders elsewhere.
  std::string pack = path;
  size_t slash = pack.find_last_of('/');
  std::string holder = slash == std::string::npos ? "." : slash == 0 ? "/" : pack.substr(0, slash);
  if (host_sandbox_decide(holder.c_str(), host_file_operation::read) != 0) return 0;
  std::optional<std::string> refusal = host_pack_refusal(pack);
  if (!refusal) return 0;
  const std::string& reason = *refusal;
  uint32_t n = static_cast<uint32_t>(std::min<size_t>(reason.size(), size - 1));
  uint8_t* to = host_guest_ptr(out, n + 1);
  memcpy(to, reason.data(), n);
  to[n] = 0;
  return n;
}

// The game stops on the pack's bytes: KIND (port_pack_stop_patches, port_pack_stop_entry) and the
// reason the module gives, shown as a pack's text since pack paths and rule-written bytes are in
// it. The line names the pack the host recorded. 1 once said; 0 without a pack, for a second stop
// (the first stands) or inside a pack's load, the caller then saying its own line.
HOST_IMPORT(port_host_pack_stop)(Z_env_instance_t*, int32_t kind, uint32_t reason) -> int32_t {
  const char* pack = host_gameplay_pack();
  if (!pack[0] || host_gameplay.state) return 0;
  // Inside a pack's load the exit that follows refuses the pack instead of ending the run.
  uint32_t call = 0;
  bool start_code = false;
  if (host_rules_outermost_call(&call, &start_code) && start_code) return 0;
  host_rules_copy(reason, host_gameplay.reason, sizeof host_gameplay.reason);
  const bool refused = kind == port_pack_stop_patches;
  host_gameplay.state = refused ? port_pack_refused : port_pack_stopped;
  snprintf(host_gameplay.line, sizeof host_gameplay.line, "plugins: %s %s: %s", port_pack_text(pack).c_str(),
           refused ? "refused" : "stopped the game", host_gameplay.reason);
  fflush(stdout);
  fprintf(stderr, "%s\n", host_gameplay.line);
  host_pack_stop_record(host_gameplay.line);
  return 1;
}
