// Two restarts of a CPU player's script at its wait script, reached only by name: the plain
// rewind, and the rewind after an error that also reads one instruction and runs the action.
// The reader's own error restart does the same inline.
#include "data_symbols.h"
#include "game/cpu/cpu_read.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"

namespace {

// The wait script of the player's level, S = table + table[level]; 0 (and the hole named) when
// the table or the script lies outside module memory.
uint32_t wait_script(const PLW* p, const char* hole) {
  uint32_t at = p->wk.char_data + cpu_read::data_level_scripts;
  if (port_in_module(at, 4)) {
    uint32_t table = port_read32(at);
    uint32_t entry = table + 4u * p->cpu_level;
    if (port_in_module(table, 4) && port_in_module(entry, 4)) {
      uint32_t script = table + port_read32(entry);
      if (port_in_module(script, 4)) return script;
    }
  }
  port_asm_hole(hole);
  return 0;
}

bool rewind(PLW* p, bool read_position, const char* hole) {
  uint32_t script = wait_script(p, hole);
  if (script == 0) return false;
  p->cpu_avoid_lock = 0;
  cpu_read::load_script(p, script);
  p->cpu_script_start = script + 2;
  p->cpu_saved_pos[cpu_read::stance_wait] = script + 2;
  if (read_position) p->cpu_read_pos = script + 2;
  p->cpu_switch_depth = 0;
  p->cpu_if_depth = 0;
  return true;
}

}  // namespace

extern "C" {

int32_t taiki_reset(PLW* p) {
  rewind(p, false, "taiki_reset: wait script outside module memory");
  return 0;
}

int32_t error_to_taiki(PLW* p, int32_t code) {
  em_err_w[cpu_read::side(p)] = static_cast<uint8_t>(code);
  if (rewind(p, true, "error_to_taiki: wait script outside module memory")) {
    em_read(p);
    em_move(p);
  }
  return 0;
}

}  // extern "C"
