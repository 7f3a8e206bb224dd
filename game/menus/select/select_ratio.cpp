// The select screen's ratio phase: its own state machine around the per-side ratio steps, and
// the patterns of the sides that have nothing to choose.
#include "data_symbols.h"
#include "game/graphics/screen_work.h"
#include "game/menus/select/select_calls.h"
#include "game/menus/select/select_work.h"
#include "port/runtime/table_call.h"

extern "C" {

void ratio_select() {
  SELECT_WORK* sw = sel_work();
  switch (sw->ratio_state) {
    case 0:
      sw->phase_timer = 1200;
      sw->ratio_state = 1;
      ratio_ratio_adjust(sel_player(0));
      ratio_ratio_adjust(sel_player(1));
      sel_call::sel_item00_set();
      dm02_00_set();
      dm02_00_set2();
      return;
    case 1:
      // The time limit counts only once the phase's presentation has run 120 frames.
      if (sw->frame_ctr > 120) sw->phase_timer--;
      for (uint32_t side = 0; side < 2; side++) {
        port_table_call<int32_t(PLW*)>(ratio_sel_sub_jp__69, sw->side_step[side], "ratio_sel_sub_jp__69", sel_player(side));
      }
      if (sw->ratio_bits == 3) {
        sw->ratio_state = 2;
        sw->phase_timer = static_cast<int16_t>(sw->frame_ctr < 120 ? 160 - sw->frame_ctr : 40);
      }
      return;
    case 2: {
      uint16_t before = static_cast<uint16_t>(sw->phase_timer);
      sw->phase_timer = static_cast<int16_t>(before - 1);
      if (before <= 1 || before >= 32769) {
        sw->ratio_state = 3;
        sel_call::screen_fade_set(0, 40, 6);
      }
      return;
    }
    case 3:
      if (reinterpret_cast<const SCREEN_WORK*>(ScreenWork)->counter == 0) {
        sw->ratio_bits = 48;
        sw->phase_timer = 0;
      }
      return;
    default:
      return;
  }
}

void ratio_ratio_adjust(PLW* p) {
  uint32_t side = sel_side(p);
  SELECT_WORK* sw = sel_work();
  SYSTEM_WORK* s = sys_work();
  if (p->team_count == 1) sw->ratio_pattern[side] = 0;
  if (((s->sides_in | s->challenger) >> side & 1u) != 0) return;
  // A CPU side nobody played before: its pattern follows from the ratios it was given.
  const uint8_t* r = p->team_extra;
  switch (p->team_count) {
    case 3:
      sw->ratio_pattern[side] = r[0] != 0 ? 0 : (r[1] == 1 ? 1 : 2);
      return;
    case 2:
      sw->ratio_pattern[side] = r[0] == 0 ? 2 : (r[0] == 2 ? 1 : 0);
      return;
    case 1:
      sw->ratio_pattern[side] = 0;
      return;
    default:
      p->team_char[0] = 0;
      p->team_count = 1;
      sw->ratio_pattern[side] = 0;
      return;
  }
}

}  // extern "C"
