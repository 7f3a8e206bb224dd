#include "host/pack_stop_status.h"

#include <string.h>

#include <string>

#include "host/json.h"
#include "host/rules_record.h"
#include "host/run_kind.h"
#include "port/plugins/plugin_status.h"

namespace {

// The load's states, as the status writer keeps them (it holds the pointer, not a copy).
const char* known_state(const char* state) {
  for (const char* s : {port_pack_loaded, port_pack_refused, port_pack_not_used, port_pack_stopped, port_pack_ran_before_stop})
    if (strcmp(state, s) == 0) return s;
  return nullptr;
}

}  // namespace

void host_pack_status_reload(const char* save) {
  port_plugin_status_clear();
  host_json* file = host_json_read_file(save, "plugin-status.json");
  if (file && host_json_int(file, "format", 0) == 1) {
    const host_json* packs = host_json_member(file, "packs");
    for (const host_json* e = packs && packs->type == host_json_array ? packs->child : nullptr; e; e = e->next) {
      const char* state = known_state(host_json_text(e, "state"));
      if (state && host_json_text(e, "id")[0]) port_plugin_status_add(host_json_text(e, "id"), state, host_json_text(e, "reason"));
    }
  }
  host_json_free(file);
}

void host_pack_stop_record(const char* message) {
  const char* pack = host_rules_suspect();
  const char* save = host_save_dir();
  if (!pack[0] || !save || !save[0]) return;
  bool inside = host_rules_stopped_in_call();
  std::string reason = inside && host_rules_stop_reason()[0] ? host_rules_stop_reason() : message;
  // The message's own words on the pack are what this entry says.
  const char* note = host_rules_cause_note();
  size_t n = strlen(note);
  if (n && reason.size() > n && reason.compare(reason.size() - n, n, note) == 0) reason.resize(reason.size() - n);

  host_pack_status_reload(save);
  port_plugin_status_add(pack, inside ? port_pack_stopped : port_pack_ran_before_stop, reason.c_str());
  port_plugin_status_write(save);
}
