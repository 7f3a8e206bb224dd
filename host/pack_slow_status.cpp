/*
 * Slow-frame words go through reload, add and write in that order, so the pack's entry lands on
 * the reloaded ones.
 */
#include "host/pack_slow_status.h"

#include "host/pack_stop_status.h"
#include "host/run_kind.h"
#include "port/plugins/plugin_status.h"

void host_pack_slow_record(const char* pack, const char* words) {
  const char* save = host_save_dir();
  if (!pack || !pack[0] || !save || !save[0]) return;
  host_pack_status_reload(save);
  port_plugin_status_add(pack, port_pack_loaded, words);
  port_plugin_status_write(save);
}
