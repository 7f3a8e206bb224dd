// The tournament screens' other pieces: the three dispatching pieces whose work the network
// mode's routines do by the piece's kind, the time left until the entry closes, and the gallery's
// two masks.
#include <stdint.h>

#include "data_symbols.h"
#include "game/net/lobby_text.h"
#include "game/net/net_calls.h"
#include "game/net/screen_objects.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

extern "C" {

// General pieces of the entrance, gallery and tournament-lobby screens.
void tk_eff_mv_003300D0(WORK* w) {
  port_table_call<void(WORK*)>(tk_eff_mv_jmp__123, net_eff(w)->kind, "tk_eff_mv_jmp__123", w);
}

// Their texts, and those of the tournament information and the genre choice.
void tk_string_mv(WORK* w) {
  port_table_call<void(WORK*)>(tk_string_mv_jmp__286, net_eff(w)->kind, "tk_string_mv_jmp__286", w);
}

// Their cursors.
void tk_cursor_mv(WORK* w) {
  port_table_call<void(WORK*)>(tk_cursor_mv_jmp__241, net_eff(w)->kind, "tk_cursor_mv_jmp__241", w);
}

// The time left until the entry closes, in minutes and tens of seconds (a fixed text under a
// minute), centred on x 350; hidden while the task bar or the keyboard is up and once it is 0.
void rest_time_move(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (TASK_ACT_FLAG != 0 || rest_entry_time == 0 || kbd_act_flag != 0) {
    e->shown = 0;
    return;
  }
  e->shown = 1;
  uint32_t s = rest_entry_time;
  uint8_t text[32];
  if (s < 60) {
    net_format_values(text, sizeof text, port_addr(anon_713_003E0340), sizeof anon_713_003E0340, nullptr, 0);
  } else {
    net_format_ints(text, sizeof text, port_addr(anon_714_003E0360), sizeof anon_714_003E0360,
                    static_cast<int32_t>(s / 60), static_cast<int32_t>(s % 60 / 10 * 10), 2);
  }
  uint32_t n = net_text_length(port_addr(text), sizeof text);
  float x = ps2_float_sub(350.0f, ps2_float_mul(ps2_float_mul(net_float(static_cast<int32_t>(n)), 12.0f), 0.5f));
  net_call::nfSetColor(0);
  net_call::nfDisp(port_addr(text), x, 435.0f, 1139.0f);
}

// A gallery mask: placed once at its kind's place.
void tk_mask_mv_00(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (e->step != 0) return;
  e->shown = 1;
  e->step = 1;
  e->sx = 0.32f;
  e->sy = 1.0f;
  e->sz = 1.0f;
  e->flags |= eff_scaled;
  const float* at = NET_ROW(cursor_pos__393, 2, e->kind);
  if (at != nullptr) {
    e->x = at[0];
    e->y = at[1];
  }
}

}  // extern "C"
