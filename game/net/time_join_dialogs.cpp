// The lobby's invitation text, the network play-time clock that fades in while the pad is left
// alone, the lobbies' join marks, and the pieces of the automatic-match dialog (two panels and a
// cursor) and of the countdown dialog (a cursor with the seconds left).
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/net/lobby_text.h"
#include "game/net/net_calls.h"
#include "game/net/screen_objects.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr float text_depth = 1245.0f, dialog_depth = 2.0f;
constexpr uint32_t invitation_bytes = 64, lobbies = 4;
constexpr int16_t clock_wait = 120, clock_fade = 16, dialog_in = 32;
constexpr uint8_t dialog_closing = 12;


uint16_t pad_held() { return static_cast<uint16_t>(tk_dc_sw[0] | tk_dc_sw[1] << 8); }

void clock_text(NET_EFF* e, float alpha) {
  e->alpha = alpha;
  net_call::net_time_str(alpha);
}

// The dialog's choice byte picks the cursor's x from its table; a byte past it keeps the last x.
void choice_x(NET_EFF* e, const char* name, const float* table, uint32_t count) {
  const uint8_t* choice = net_link<uint8_t>(e);
  if (choice != nullptr && net_index_ok(name, *choice, count)) e->x = table[*choice];
}

bool closing_for(const NET_EFF* e) { return dialog_flag == static_cast<uint8_t>(e->item); }

}  // namespace

extern "C" {

// The invitation's two texts, the first centred at 12 units a character.
void tk_eff_invitaion(WORK*) {
  net_call::nfSetColor(0);
  net_call::nfSetScale(1.0f, 1.0f);
  uint8_t first[invitation_bytes + 1], second[invitation_bytes + 1];
  uint32_t length = net_text_copy(first, port_addr(invitation_tag_buffer), invitation_bytes);
  net_text_copy(second, port_addr(invitation_tag_buffer + invitation_bytes), invitation_bytes);
  float x = ps2_float_sub_aligned(invitation_title[0], net_float(static_cast<int32_t>(6 * (length % 256))));
  net_call::nfDisp(port_addr(first), x, 327.0f, text_depth);
  net_call::nfDisp(port_addr(second), invitation_title[2], invitation_title[3], text_depth);
}

// The play-time clock: waits 120 frames without pad input or a busy task, fades in over 16,
// stays until the pad is touched, fades out over 16 and waits again; ends when the clock flag
// goes.
void net_time_move(WORK* w) {
  NET_EFF* e = net_eff(w);
  switch (e->step) {
    case 0:
      if (e->sub_step == 0) {
        e->timer = clock_wait;
        e->sub_step = 1;
      } else if (TASK_ACT_FLAG != 0) {
        e->sub_step = 0;
      } else if (--e->timer <= 0) {
        e->step = 1;
        e->sub_step = 0;
      } else if (pad_held() != 0) {
        e->sub_step = 0;
      }
      break;
    case 1:
      if (e->sub_step == 0) {
        e->timer = clock_fade;
        e->sub_step = 1;
        e->shown = 1;
      }
      if (e->sub_step == 1) {
        if (--e->timer <= 0) e->sub_step = 2;
        clock_text(e, ps2_float_sub(1.0f, ps2_float_mul(net_float(e->timer), 0.0625f)));
      } else if (TASK_ACT_FLAG != 0) {
        e->shown = 0;
        e->step = 0;
        e->sub_step = 0;
        clock_text(e, 0.0f);
      } else {
        clock_text(e, 1.0f);
        if (pad_held() != 0) {
          e->step = 2;
          e->sub_step = 0;
        }
      }
      break;
    default:
      if (e->sub_step == 0) {
        e->timer = clock_fade;
        e->sub_step = 1;
      }
      if (e->sub_step == 1) {
        if (--e->timer <= 0) e->sub_step = 2;
        clock_text(e, ps2_float_mul(net_float(e->timer), 0.0625f));
      } else {
        e->shown = 0;
        e->step = 0;
        e->sub_step = 0;
      }
      break;
  }
  if (net_time_flag == 0) net_release(e);
}

// The join marks: items 1 and 2 while their lobby has players, item 0 for the wait in the room.
void tk_eff_mv7(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (e->step == 0) e->step = 1;
  if (e->item == 0) {
    e->shown = COM_R_No_1 == 3 ? wait_join >= 2 : wait_join != 0;
  } else if (net_index_ok("LOBBY_JOIN", e->item, lobbies)) {
    e->shown = LOBBY_JOIN[e->item] != 0;
  }
  if (net_index_ok("pppos_tbl", e->item, 3)) {
    e->x = pppos_tbl[2 * e->item];
    e->y = pppos_tbl[2 * e->item + 1];
  }
  e->z = 2.0f;
}

// The automatic-match dialog's panels: in on their 32nd frame; panel 0 says whether the lobby
// has a partner waiting.
void tk_dialog_mv02_0032E100(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (e->step == 0) {
    e->z = 7.0f;
    e->shown = 0;
    e->step = 1;
    e->timer = dialog_in;
  }
  if (e->step == 1) {
    if (e->timer-- > 1) return;
    e->shown = 1;
    e->step = 2;
  }
  if (e->item == 0 && net_index_ok("LOBBY_JOIN", e->kind, lobbies)) {
    bool alone = LOBBY_JOIN[e->kind] < 2;
    uint8_t t[17];
    net_text_copy(t, port_addr(alone ? anon_66_003E00D0 : anon_67_003E00D8), 16);
    net_call::nfSetColor(alone ? 3 : 24);
    net_call::nfDisp(port_addr(t), 284.0f, 276.0f, dialog_depth);
  }
  if (dialog_flag == dialog_closing) net_release(e);
}

// The automatic-match dialog's cursor: pulses over the choice, blinks on a cancel request.
void tk_dialog_mv03_0032E240(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (e->step == 0) {
    e->shown = 0;
    e->step = 1;
    e->sx = 1.3f;
    e->sy = e->sz = 1.0f;
    e->flags |= eff_scaled;
    choice_x(e, "dialog_pos_tbl2", dialog_pos_tbl2, 2);
    e->y = -130.0f;
    e->z = 7.0f;
    e->timer = dialog_in;
  }
  if (e->step == 1) {
    if (--e->timer > 0) return;
    e->shown = 1;
    e->step = 2;
  }
  if (e->step == 2) {
    if (dialog_flag == dialog_closing) {
      net_release(e);
      return;
    }
    choice_x(e, "dialog_pos_tbl2", dialog_pos_tbl2, 2);
    net_pulse(e);
    if (Wait_cancel_flag != 0) {
      e->step = 3;
      net_reset(e);
    }
    return;
  }
  if (e->step == 3) {
    net_blink(e);
    if (Wait_cancel_flag == 0) {
      e->step = 2;
      net_reset(e);
      return;
    }
    if (Wait_cancel_flag != 2) return;
    e->step = 4;
  }
  net_blink(e);
  if (closing_for(e)) net_release(e);
}

// The countdown dialog's cursor and, over its first choice, the seconds left.
void tk_dialog_mv04_0032E5A0(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (e->step == 0) {
    e->step = 1;
    e->flags |= eff_coloured;
    choice_x(e, "dialog_pos_tbl3", dialog_pos_tbl3, 4);
    e->y = -6.0f;
    net_reset(e);
  }
  if (e->step == 1) e->step = 2;
  if (e->step == 2) {
    choice_x(e, "dialog_pos_tbl3", dialog_pos_tbl3, 4);
    net_pulse(e);
    if (PS_shot_flag != 0) {
      e->step = 3;
      net_reset(e);
    }
  } else {
    if (net_blink(e) == 1 && e->step == 3) e->step = 4;
    if (closing_for(e)) {
      net_release(e);
      return;
    }
  }
  if (e->item == 0 && e->step <= 2) {
    int16_t frames;
    memcpy(&frames, dcon_tk_w + 8, sizeof frames);
    uint8_t half[32], full[net_full_room(sizeof half)];
    net_format_ints(half, sizeof half, port_addr(anon_76_003E00E0), sizeof anon_76_003E00E0,
                    frames < 0 ? 0 : frames / 60);
    han2zen(half, full);
    net_call::nfSetColor(4);
    net_call::nfDisp(port_addr(full), 288.0f, 164.0f, dialog_depth);
  }
}

}  // extern "C"
