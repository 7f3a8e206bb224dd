// The soft reset: SELECT held with START pressed on either pad (or, while the network keyboard is
// in use, Control + Alt + Delete) sends the game back to the start of the attract cycle without
// restarting the program.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/flow/sys.h"
#include "game/menus/menu_calls.h"
#include "game/menus/pause_calls.h"

namespace {

constexpr uint8_t key_code_delete = 0x4C;  // USB keyboard code
constexpr uint8_t keys_control = 0x11;     // left or right Control
constexpr uint8_t keys_alt = 0x44;         // left or right Alt
constexpr uint32_t wipe_list = 9;
constexpr uint32_t clear_colour_state = 20;

bool combination(int32_t side) {
  const PSW_REC& pad = Psw[side];
  if ((pad.sw & menu_select) && (pad.sw_new & menu_start)) return true;
  return sys_work()->game_mode == mode_network && dcon_tk_w[0] == 1 && (kbd[3] & keys_control) &&
         (kbd[3] & keys_alt) && kbd[2] == key_code_delete;
}

}  // namespace

extern "C" {

void CS_SoftReset() {
  SYSTEM_WORK* s = sys_work();
  SystemSleep = 30;
  s->main_mode = 1;
  s->entry_code = 64;
  s->main_step = s->root_step = s->scene_step = 0;
  s->flag85 = 0;
  s->body_step = 0;
  memset(s->sub_step, 0, sizeof s->sub_step);
  s->flag90 = s->flag88 = s->flag38 = 0;
  s->attract39 = 5;
  menu_call::LoadReqKill();
  pause_call::GameTransReset();
  pause_call::SysTransReset();
  memset(ScreenWork, 0, 32);
  pause_call::Work_chain_init(wipe_list);
  pause_call::Work_init_all_all();
  bg_type = 0;
  pause_call::flSetRenderState(clear_colour_state, bg_color_tbl[0]);
  menu_call::CS_ConfigSet(0);
  match_call::sdStreamStopN();
  pause_call::sdAllSoundOffN();
  pause_call::Vib_stop();
  pause_call::nwInit_WorkSoftReset();
  pause_call::Texture_Init();
  pause_call::Palette_Init();
}

int32_t CS_SoftResetCheck(int32_t mode) {
  int32_t result = 0;
  if (reset_NG_flag == 0 && sys_work()->reset_off == 0) {
    for (int32_t side = 0; side < 2; side++) {
      if (!combination(side)) continue;
      result = 1;
      if (mode == 0) {
        CS_ResetReq = 1;
        break;
      }
      if (mode == 1) {
        CS_SoftReset();
        break;
      }
    }
  }
  reset_NG_flag = 0;
  return result;
}

}  // extern "C"
