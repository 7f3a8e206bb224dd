// The network screens' cursors, the entry screen's page and sub-dialog pieces, the still piece's
// neighbours and the software keyboard's pieces. Every cursor runs one machine: a set-up frame,
// an idle step that places it from a table by a screen byte and pulses, and a decided step that
// blinks while its screen's signal stands. A screen byte that indexes past its table leaves the
// cursor where it stood last frame (one hole names the table and the index).
#include <stdint.h>

#include "data_symbols.h"
#include "game/net/screen_objects.h"
#include "game/net/net_calls.h"
#include "port/runtime/ps2_float.h"

namespace {

bool place_y(NET_EFF* e, const float* r) {
  if (r == nullptr) return false;
  e->y = r[0];
  return true;
}
void place_xy(NET_EFF* e, const float* r) {
  if (r == nullptr) return;
  e->x = r[0];
  e->y = r[1];
}

// The keyboard record while a text entry runs, or 0.
KB_WORK* keyboard() { return port_in_module(kb, sizeof(KB_WORK)) ? port_at<KB_WORK>(kb) : nullptr; }

// The idle and decided steps of the database and lobby-top cursors: sub-step 3 blinks for good.
void menu_cursor(NET_EFF* e, float x, const char* name, const float* table, uint32_t bytes) {
  NW_MENU_WORK* s = net_link<NW_MENU_WORK>(e);
  if (s == nullptr) return;
  if (e->sub_step == 0) {
    e->sub_step = 1;
    e->x = x;
    net_reset(e);
  }
  place_y(e, net_row(name, table, bytes, 1, s->cursor));
  if (e->sub_step == 3) {
    net_blink(e);
  } else if (s->decided == 0) {
    net_pulse(e);
  } else {
    e->sub_step = 3;
    net_reset(e);
  }
}

}  // namespace

extern "C" {

// The entry screen's cursor over its twelve fields.
void tk_eff_cursor1_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  NW_MENU_WORK* s = net_link<NW_MENU_WORK>(e);
  if (s == nullptr) return;
  if (e->step == 0) {
    e->step = 1;
    e->z = 0.05f;
    e->flags |= eff_scaled;
    net_reset(e);
  }
  if (e->step == 1) {
    int32_t c = s->cursor;
    const float* x = NET_ROW(cursor_x_tbl, 1, c);
    const float* y = NET_ROW(cursor_y_tbl, 1, c);
    const float* sx = NET_ROW(cursor_sx_tbl, 1, c);
    if (x != nullptr && y != nullptr && sx != nullptr) {
      e->x = *x;
      e->y = *y;
      e->sx = *sx;
      e->sy = c == 5 || c == 10 || c == 11 ? 1.3f : 1.0f;
    }
    if (s->decided == 1) {
      e->step = 2;
      net_reset(e);
    } else {
      net_pulse(e);
    }
  } else if (e->step == 2) {
    if (s->decided == 2) {
      e->step = 0;
      s->decided = 0;
    }
    net_blink(e);
  }
}

// The entry sub-dialog's cursor: blinks once its answer is taken and goes when the dialog closes.
void tk_eff_cursor5_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  NW_MENU_WORK* s = net_link<NW_MENU_WORK>(e);
  if (s == nullptr) return;
  if (e->step == 0) {
    e->step = 1;
    e->z = 0.75f;
    e->x = 150.0f;
    e->shown = 1;
    net_reset(e);
  }
  e->y = s->cursor2 != 0 ? -130.0f : -60.0f;
  if (e->step == 1) {
    if (s->decided2 != 0) {
      e->step = 2;
      net_reset(e);
    } else {
      net_pulse(e);
    }
  } else if (e->step == 2) {
    net_blink(e);
    if (s->decided2 == 2) net_release(e);
  }
}

// The terms of use's answer cursor; only the piece its creator gives item 2 acts.
void tk_eff_mv_0030FEA0(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (e->item != 2) return;
  NW_TERMS_WORK* s = net_link<NW_TERMS_WORK>(e);
  if (s == nullptr) return;
  if (e->step == 0) {
    e->step = 1;
    e->y = -176.0f;
    e->z = 0.05f;
    e->shown = 1;
    return;
  }
  e->x = s->choice != 0 ? 128.0f : -128.0f;
  if (e->sub_step == 0) {
    net_pulse(e);
    if (s->decided != 0) {
      e->sub_step = 1;
      net_reset(e);
    }
  } else if (e->sub_step == 1) {
    net_blink(e);
    if (s->decided == 0) {
      e->sub_step = 0;
      net_reset(e);
    }
  }
}

// The network menu's row cursor.
void tk_eff_mv_00310430(WORK* w) {
  NET_EFF* e = net_eff(w);
  NW_NETMENU_WORK* s = net_link<NW_NETMENU_WORK>(e);
  if (s == nullptr) return;
  if (e->step == 0) {
    e->step = 1;
    e->x = 0.0f;
    e->z = 0.05f;
    e->sx = 1.2f;
    e->sy = 1.0f;
    e->sz = 1.0f;
    e->flags |= eff_scaled;
    e->shown = 1;
    net_reset(e);
  }
  place_y(e, NET_ROW(netmenu_pos_tbl, 1, s->row));
  if (e->step == 1) {
    net_pulse(e);
    if (s->decided != 0) {
      e->step = 2;
      net_reset(e);
    }
  } else if (e->step == 2) {
    if (s->decided != 0) {
      net_blink(e);
    } else {
      e->step = 0;
    }
  }
}

// The database menu's cursor.
void tk_eff_mv3_003322A0(WORK* w) {
  menu_cursor(net_eff(w), -5.0f, "cursor_pos__115", cursor_pos__115, port_data_size_cursor_pos__115);
}

// The lobby top's cursor.
void tk_eff_mv2(WORK* w) {
  menu_cursor(net_eff(w), -154.0f, "cursor_pos__116", cursor_pos__116, port_data_size_cursor_pos__116);
}

// The balloon messages' grid cursor over two columns and four rows.
void tk_eff0_mv_00312740(WORK* w) {
  NET_EFF* e = net_eff(w);
  NW_MENU_WORK* s = net_link<NW_MENU_WORK>(e);
  if (s == nullptr) return;
  if (e->step == 0) {
    e->step = 1;
    e->shown = 1;
  }
  place_xy(e, NET_ROW(mess_in_pos_tbl, 2, 2 * mess_cur_y + mess_cur_x));
  e->z = 0.05f;
  if (e->step == 1) {
    if (s->decided != 0) {
      e->step = 2;
    } else {
      net_pulse(e);
    }
  } else if (e->step == 2) {
    if (s->decided != 0) {
      net_blink(e);
    } else {
      e->step = 0;
    }
  }
}

// The handle selection's row cursor: blinks while the row is decided, pulses while the panel
// asks about it.
void tk_eff_mv3(WORK* w) {
  NET_EFF* e = net_eff(w);
  NW_MENU_WORK* s = net_link<NW_MENU_WORK>(e);
  if (s == nullptr) return;
  if (e->sub_step == 0) {
    e->sub_step = 1;
    e->x = 0.0f;
    net_reset(e);
  }
  place_y(e, NET_ROW(cursor_pos__152, 1, s->cursor));
  switch (e->sub_step) {
    case 1:
      if (s->decided == 1) {
        e->sub_step = 3;
        net_reset(e);
      } else {
        net_pulse(e);
      }
      break;
    case 3:
      if (s->decided == 1) {
        net_blink(e);
      } else {
        e->sub_step = 4;
      }
      break;
    case 4:
      if (s->decided != 0) {
        net_pulse(e);
      } else {
        e->sub_step = 0;
      }
      break;
    default:
      break;
  }
}

// The handle selection's question panel: rises in once the row is decided and tells its screen
// with decided = 3.
void tk_eff_mv4(WORK* w) {
  NET_EFF* e = net_eff(w);
  NW_MENU_WORK* s = net_link<NW_MENU_WORK>(e);
  if (s == nullptr) return;
  if (e->sub_step != 0 && s->decided == 0) e->sub_step = 0;
  switch (e->sub_step) {
    case 0:
      e->shown = 0;
      e->y = -80.0f;
      if (s->decided != 2) break;
      e->sub_step = 1;
      e->shown = 1;
      [[fallthrough]];
    case 1:
      e->y = ps2_float_add_aligned(e->y, 6.0f);
      if (e->y >= 0.0f) {
        e->y = 0.0f;
        e->sub_step = 2;
        s->decided = 3;
      }
      break;
    default:
      break;
  }
}

// The panel's use-or-re-enter cursor.
void tk_eff_mv5(WORK* w) {
  NET_EFF* e = net_eff(w);
  NW_MENU_WORK* s = net_link<NW_MENU_WORK>(e);
  if (s == nullptr) return;
  if (e->sub_step == 0) {
    e->sub_step = 1;
    e->x = 0.0f;
    e->shown = 0;
    net_reset(e);
  }
  if (e->sub_step == 1) {
    if (s->decided != 3) return;
    e->sub_step = 2;
    net_reset(e);
    e->shown = 1;
  }
  place_xy(e, NET_ROW(ffcursor_pos__173, 2, s->cursor2));
  if (e->sub_step == 2) {
    if (s->decided == 0) {
      e->sub_step = 0;
    } else if (s->decided == 4) {
      e->sub_step = 3;
      net_reset(e);
    } else {
      net_pulse(e);
    }
  } else if (e->sub_step == 3) {
    net_blink(e);
  }
}

// The handle input's cursors: kind 0 on the text line, kind 1 on the two buttons.
void tk_eff_mv6(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (e->kind != 0 && e->kind != 1) return;
  NW_MENU_WORK* s = net_link<NW_MENU_WORK>(e);
  if (s == nullptr) return;
  if (e->sub_step == 0) {
    e->sub_step = 1;
    net_reset(e);
  }
  if (e->kind == 1) place_xy(e, NET_ROW(ffcursor_pos, 2, s->cursor));
  e->shown = (s->cursor2 == 0) == (e->kind == 0) ? 1 : 0;
  if (e->sub_step == 1) {
    if (s->decided == 1) {
      e->sub_step = 2;
      net_reset(e);
    } else {
      net_pulse(e);
    }
  } else if (e->sub_step == 2) {
    if (s->decided == 1) {
      net_blink(e);
    } else {
      e->sub_step = 0;
    }
  }
}

// The genre cursors: the link is the lobby_cursor byte of the screen.
void tk_eff_mv3_0032A210(WORK* w) {
  NET_EFF* e = net_eff(w);
  const uint8_t* at = net_link<uint8_t>(e);
  if (at == nullptr) return;
  bool set_up = e->sub_step == 0;
  if (set_up) {
    e->sub_step = 1;
    e->x = -154.0f;
    net_reset(e);
  }
  place_y(e, NET_ROW(eff01_cursol_y, 1, 5 * e->kind + *at));
  if (e->sub_step <= 2 && dialog_act == 0 && TASK_ACT_FLAG == 0 && Shot_ptr != 0) {
    e->sub_step = 3;
    net_reset(e);
  }
  if (e->sub_step == 3) {
    net_blink(e);
  } else {
    net_pulse(e);
  }
}

// The friend list's row marker in the search and message sub-menus: goes with its sub-menu.
void tk_eff_mv9(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (e->sub_step <= 3 && routine_2 == 0) {
    e->sub_step = 4;
    net_reset(e);
    net_release(e);
    return;
  }
  if (e->sub_step >= 4) {
    net_release(e);
    return;
  }
  if (e->sub_step == 0) {
    e->sub_step = 1;
    net_reset(e);
  }
  e->x = sub04_tbl[0];
  e->y = ps2_float_add_aligned(sub04_tbl[2], ps2_float_mul(net_float(routine_3), sub04_tbl[1]));
  switch (e->sub_step) {
    case 1:
      if (signal2 != 0) {
        e->sub_step = 2;
        net_blink(e);
      } else {
        net_pulse(e);
      }
      break;
    case 2:
      if (signal2 != 0) {
        if (net_blink(e) == 1) e->sub_step = 3;
      } else {
        e->sub_step = 1;
      }
      break;
    case 3:
      if (signal2 != 0) {
        net_pulse(e);
      } else {
        e->sub_step = 1;
      }
      break;
    default:
      break;
  }
}

// The entry screen's page texts: the piece of the page shown draws that page's data.
void tk_eff0_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  NW_MENU_WORK* s = net_link<NW_MENU_WORK>(e);
  if (s == nullptr) return;
  if (e->step == 0) e->step = 1;
  if (e->item == static_cast<int8_t>(s->page)) {
    e->shown = 1;
    net_call::entry_disp_dataN(e->item);
  } else {
    e->shown = 0;
  }
}

// The entry sub-dialog's still parts: go when the sub-dialog closes.
void tk_effd_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  NW_MENU_WORK* s = net_link<NW_MENU_WORK>(e);
  if (s == nullptr) return;
  if (e->step == 0) e->step = 1;
  if (e->step <= 1 && s->decided2 == 2) net_release(e);
}

// The software keyboard's window frame follows the keyboard's place.
void tk_eff_mv_window(WORK* w) {
  NET_EFF* e = net_eff(w);
  KB_WORK* k = keyboard();
  if (k == nullptr) return;
  e->x = ps2_float_sub_aligned(net_float(k->line_x), 144.0f);
  e->y = ps2_float_sub_aligned(228.0f, net_float(k->line_y));
  if (k->result != 0) net_release(e);
}

// The keyboard's key faces and marks.
void tk_eff_mv(WORK* w) {
  KB_WORK* k = keyboard();
  if (k != nullptr && k->result != 0) net_release(net_eff(w));
}

// The keyboard's key cursor: a 32-frame alpha pulse from 0.5.
void tk_eff_mv_cursor(WORK* w) {
  NET_EFF* e = net_eff(w);
  KB_WORK* k = keyboard();
  if (k == nullptr) return;
  if (e->step == 0) {
    e->timer = 0;
    e->step = 1;
  } else {
    e->timer++;
  }
  e->flags |= eff_alpha;
  e->alpha = ps2_float_add_aligned(0.5f, ps2_float_mul(0.5f, net_sin(e->timer * 2048)));
  if (k->result != 0) net_release(e);
}

}  // extern "C"
