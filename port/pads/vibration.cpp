// Rumble by pattern number: a request waits in Vib_work until the scene allows it, then runs
// its pattern's frames with the motors on (when the pad can rumble) and switches them off.
#include <string.h>

#include "data_symbols.h"
#include "port/pads/game_pad.h"
#include "port/records/sys.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr uint8_t scene_game = 2;
constexpr uint8_t scene_menu = 3;

bool can_rumble(int pad) { return CS_PadInfo[pad].connected != 0 && flpad_root[pad].motors_ready != 0; }

void motors(int pad, uint8_t small, uint8_t large) {
  act_direct[0] = small;
  act_direct[1] = large;
  scePadSetActDirect(pad, 0, act_direct);
}

bool scene_allows(int player) {
  uint8_t scene = sys_work()->main_mode;
  return scene == scene_menu || (scene == scene_game && player_work[player].cpu == 0) || CS_Pause_Work[0] != 0;
}

const VIB_PATTERN* pattern_of(int32_t n) {
  if (n < 0 || static_cast<uint32_t>(n) >= vib_pattern_count) return nullptr;
  return reinterpret_cast<const VIB_PATTERN*>(vib_req_tbl__138) + n;
}

}  // namespace

extern "C" {

int32_t Vib_init() {
  static const uint8_t align[6] = {0, 1, 255, 255, 255, 255};  // small motor byte 0, large byte 1
  memcpy(act_align, align, sizeof align);
  memset(act_direct, 0, sizeof act_direct);
  memset(Vib_work, 0, sizeof Vib_work);
  return 0;
}

int32_t Vib_execute() {
  for (int p = 0; p < 2; p++) {
    VIB_REC& v = Vib_work[p];
    if (v.timer < 0) {
      const VIB_PATTERN* pattern = nullptr;
      if (scene_allows(p)) {
        // A pattern number past the table's ten would read whatever follows it.
        pattern = pattern_of(v.pattern);
        if (pattern == nullptr) port_asm_hole("vib_req_tbl__138");
      }
      if (pattern != nullptr) {
        v.timer = pattern->frames;
        if (can_rumble(p)) {
          motors(p, static_cast<uint8_t>(pattern->small_motor), static_cast<uint8_t>(pattern->large_motor));
        }
      } else {
        v.timer = 0;
        v.pattern = 0;
      }
    }
    if (v.timer > 0) {
      int32_t t = v.timer;
      v.timer = t - 1;
      if (t == 1 && can_rumble(p)) motors(p, 0, 0);
    }
  }
  return 0;
}

int32_t Vib_stop() {
  for (int p = 0; p < 2; p++) {
    if (can_rumble(p)) motors(p, 0, 0);
    Vib_work[p] = {0, 0};
  }
  return 0;
}

int32_t vib_connect_ck(int32_t pad) {
  if (pad < 0 || pad > 3 || CS_PadInfo[pad].connected == 0) return 0;
  return flpad_root[pad].motors_ready;
}

}  // extern "C"
