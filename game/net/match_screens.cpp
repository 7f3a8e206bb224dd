// The pieces of a network match's versus and result screens (both players' plates with their
// records, the win or lose mark, the marker on the local user's side, the prompt line and the
// rematch cursors) and of the private status screen. They read the network records every frame
// and write nothing back; a record byte that would index past a position table leaves the piece
// where it stood last frame (one hole names the table and the index).
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/net/lobby_text.h"
#include "game/net/net_calls.h"
#include "game/net/screen_objects.h"
#include "port/records/sys.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t id_bytes = 8, handle_bytes = 18;
constexpr uint32_t record_cap = 9999;
constexpr uint32_t count_cap = 100000, money_cap = 99999999;
constexpr int32_t win_mark = 13, lose_mark = 14;

// The side the local user plays.
uint32_t own_side() { return USER_PL_ID != 0 ? 1 : 0; }

uint32_t capped(uint32_t v, uint32_t cap) { return v < cap ? v : cap; }

// Three integers formatted by a record line's format and drawn.
void draw_record(const uint8_t* format, uint32_t format_bytes, float x, float y, int64_t a, int64_t b, int64_t c) {
  uint8_t line[48];
  const int64_t values[3] = {a, b, c};
  net_format_values(line, sizeof line, port_addr(format), format_bytes, values, 3);
  net_call::nfSetColor(0);
  net_call::nfDisp(port_addr(line), x, y, net_text_depth);
}

// A plate's numbers: overall wins W, losses and draws L, their total T, and the same of the
// current series (w, l, t), all at most 9999.
struct plate_record {
  uint32_t id, handle;
  uint32_t W, L, T, w, l, t;
};

plate_record record_of(uint32_t side) {
  plate_record r;
  bool own = side == own_side();
  r.id = port_addr(own ? USER_ID : VS_USER_ID);
  r.handle = port_addr(own ? USER_HANDLE : VS_USER_HANDLE);
  r.W = capped(own ? USER_WIN : VS_USER_WIN, record_cap);
  r.L = capped(own ? USER_LOSE + USER_DRAW : VS_USER_LOSE + VS_USER_DRAW, record_cap);
  r.w = capped(own ? WIN_CNT : LOSE_CNT, record_cap);
  r.l = capped(own ? LOSE_CNT + DRAW_CNT : WIN_CNT + DRAW_CNT, record_cap);
  r.T = capped(r.W + r.L, record_cap);
  r.t = capped(r.w + r.l, record_cap);
  return r;
}

void draw_plate(const NET_EFF* e, uint32_t side) {
  // Five places a side: handle base, series record, label, overall record, id.
  const float* at = NET_ROW(re_xy_tbl, 10, static_cast<int32_t>(side));
  if (at == nullptr) return;
  plate_record r = record_of(side);
  net_call::nfSetScale(1.0f, 1.0f);
  net_draw_text(3, r.id, id_bytes, at[8], at[9]);
  uint32_t n = net_text_length(r.handle, handle_bytes);
  float x = ps2_float_add_aligned(at[0], net_float(96 - 12 * static_cast<int32_t>(n / 2)));
  net_draw_text(4, r.handle, handle_bytes, x, at[1]);
  if (Play_Junle == 0 && e->kind != 0) {
    draw_record(anon_240_003E0130, sizeof anon_240_003E0130, at[2], at[3], r.t, r.w, r.l);
  }
  net_draw_text(0, port_addr(anon_241_003E0140), sizeof anon_241_003E0140, at[4], at[5]);
  if (Play_Junle == 0) {
    draw_record(anon_240_003E0130, sizeof anon_240_003E0130, at[6], at[7], r.T, r.W, r.L);
  } else {
    // A genre match shows the record before the series: negative when the records disagree.
    draw_record(anon_240_003E0130, sizeof anon_240_003E0130, at[6], at[7],
                static_cast<int32_t>(r.T - r.t), static_cast<int32_t>(r.W - r.w), static_cast<int32_t>(r.L - r.l));
  }
}

// The rematch cursor's x: the side's place of player p's choice, or 0 when a record byte is
// outside its table.
const float* rematch_x(const NET_EFF* e, int32_t p) {
  int32_t choice = net_cursor[p];
  if (!net_index_ok("net_cursor", choice, 2)) return nullptr;
  const float* side = NET_ROW(re_cursor_pos_x_tbl, 2, e->item);
  return side == nullptr ? nullptr : side + choice;
}

void place_x(NET_EFF* e, const float* x) {
  if (x != nullptr) e->x = *x;
}

// The seconds left to choose a rematch, full-width, where the local user reads them.
void draw_seconds() {
  uint8_t half[8], full[net_full_room(sizeof half)];
  int32_t frames = rebattle_timer < 0 ? 0 : rebattle_timer;
  net_format_ints(half, sizeof half, port_addr(anon_76_003E00E0), sizeof anon_76_003E00E0, frames / 60);
  han2zen(half, full);
  net_call::nfSetColor(4);
  net_call::nfDisp(port_addr(full), 554.0f, 402.0f, net_text_depth);
}

// A count of the status screen, full-width, or the fixed text once it reaches 100,000.
void draw_count(uint32_t count, float x, float y) {
  if (count >= count_cap) {
    net_draw_text(16, port_addr(anon_110_003E0168), sizeof anon_110_003E0168, x, y);
    return;
  }
  uint8_t half[32], full[net_full_room(sizeof half)];
  net_format_ints(half, sizeof half, port_addr(anon_109_003E0160), sizeof anon_109_003E0160,
                  static_cast<int32_t>(count));
  han2zen(half, full);
  net_call::nfSetColor(16);
  net_call::nfDisp(port_addr(full), x, y, net_text_depth);
}

// One row of counts: all games, wins and losses with draws, each with its label.
void draw_counts(float y, uint32_t draws, uint32_t wins, uint32_t losses) {
  draw_count(draws + wins + losses, 135.0f, y);
  net_draw_text(1, port_addr(anon_111_003E0178), sizeof anon_111_003E0178, 255.0f, y);
  draw_count(wins, 288.0f, y);
  net_draw_text(1, port_addr(anon_112_003E0180), sizeof anon_112_003E0180, 408.0f, y);
  draw_count(losses + draws, 441.0f, y);
  net_draw_text(1, port_addr(anon_113_003E0188), sizeof anon_113_003E0188, 561.0f, y);
}

void draw_ranking(int32_t colour, int32_t ranking, float x) {
  uint8_t text[32];
  net_format_ints(text, sizeof text, port_addr(anon_106_003E0148), sizeof anon_106_003E0148, ranking);
  net_call::nfSetColor(colour);
  net_call::nfDisp(port_addr(text), x, 198.0f, net_text_depth);
}

}  // namespace

extern "C" {

// A player's plate: id, handle, overall record and, on the result screen, the series record and
// the win or lose mark it makes on its first frame.
void tk_plate_re(WORK* w) {
  NET_EFF* e = net_eff(w);
  uint32_t side = static_cast<uint8_t>(e->item);
  if (e->step == 0) {
    e->step = 1;
    const float* at = NET_ROW(vs_plate_pos_tbl, 2, e->item);
    if (at != nullptr) {
      e->x = at[0];
      e->y = at[1];
    }
    if (e->kind != 0) {
      int32_t mark = sys_work()->winner == e->item ? win_mark : lose_mark;
      WORK* m = tk_eff_set(2, mark, port_slot_of(&tk_WinLose_re));
      if (m != nullptr) {
        net_eff(m)->kind = static_cast<int8_t>(mark);
        net_eff(m)->item = e->item;
      }
    }
  }
  if (e->step <= 1 && side <= 1) draw_plate(e, side);
}

// The marker on the local user's side, its alpha pulsing every 32 frames.
void tk_side_vs(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (e->step == 0) {
    e->step = 1;
    e->y = 0.0f;
    e->flags |= eff_alpha;
  }
  e->x = USER_PL_ID == 0 ? -160.0f : 160.0f;
  e->timer++;
  e->alpha = ps2_float_add(0.5f, ps2_float_mul(0.5f, net_sin(e->timer * 2048)));
}

// The win or lose mark: placed once by its side; its part is the picture.
void tk_WinLose_re(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (e->step != 0) return;
  e->step = 1;
  e->sub_step = 0;
  const float* at = NET_ROW(re_WinLose_pos_tbl, 2, e->item);
  if (at != nullptr) {
    e->x = at[0];
    e->y = at[1];
  }
}

// The result screen's prompt line.
void tk_disp_user03(WORK*) { net_draw_text(0, port_addr(anon_81_003E00F0), sizeof anon_81_003E00F0, 30.0f, 402.0f, 2.0f); }

// A player's rematch cursor: pulses on the player's choice until the player decides, then blinks
// for good; the local user's also shows the seconds left while choosing.
void tk_cursor_re(WORK* w) {
  NET_EFF* e = net_eff(w);
  int32_t p = e->kind;
  if (p < 0 || p > 1) return;
  if (e->step == 0) {
    e->y = -121.0f;
    e->z = 0.0f;
    e->step = 1;
    e->sub_step = 0;
  }
  if (e->step == 1) {
    if (e->sub_step == 0) {
      if (p == USER_PL_ID) draw_seconds();
      place_x(e, rematch_x(e, p));
      if (net_push_on[p] != 0) {
        e->sub_step = 1;
        net_reset(e);
      } else {
        net_pulse(e);
      }
    } else {
      place_x(e, rematch_x(e, p));
      if (net_blink(e) == 1) e->step = 2;
    }
  } else if (e->step == 2) {
    place_x(e, rematch_x(e, p));
    net_blink(e);
  }
}

// The private status screen's texts: handle, id, rankings, overall and today's records, money.
void tk_status_mv(WORK*) {
  uint32_t n = net_text_length(port_addr(USER_HANDLE), handle_bytes);
  net_draw_text(17, port_addr(USER_HANDLE), handle_bytes, net_float(195 - 6 * static_cast<int32_t>(n)), 115.0f);
  uint8_t id[id_bytes + 1], full[net_full_room(id_bytes)];
  net_text_copy(id, port_addr(USER_ID), id_bytes);
  han2zen(id, full);
  net_call::nfSetColor(17);
  net_call::nfDisp(port_addr(full), 405.0f, 115.0f, net_text_depth);
  draw_ranking(16, USER_RANKING, 55.0f);
  net_draw_text(1, port_addr(anon_107_003E0150), sizeof anon_107_003E0150, 175.0f, 198.0f);
  draw_ranking(1, USER_RANKING_TOTAL, 223.0f);
  net_draw_text(1, port_addr(anon_108_003E0158), sizeof anon_108_003E0158, 343.0f, 198.0f);
  draw_counts(238.0f, USER_DRAW, USER_WIN, USER_LOSE);
  draw_counts(278.0f, Today_Draw, Today_Win, Today_Lose);
  if (USER_MONEY > money_cap) {
    net_draw_text(1, port_addr(anon_114_003E0190), sizeof anon_114_003E0190, 463.0f, 358.0f);
  } else {
    uint8_t money[32];
    const int64_t value = USER_MONEY;
    net_format_values(money, sizeof money, port_addr(anon_115_003E01A0), sizeof anon_115_003E01A0, &value, 1);
    net_call::nfSetColor(1);
    net_call::nfDisp(port_addr(money), 463.0f, 358.0f, net_text_depth);
  }
  net_draw_text(1, port_addr(anon_116_003E01A8), sizeof anon_116_003E01A8, 559.0f, 358.0f);
}

// The status screen's cursor: pulses until a shot is taken with no task or dialog in the way on
// two frames, then blinks for good.
void tk_st_cur_mv(WORK* w) {
  NET_EFF* e = net_eff(w);
  switch (e->step) {
    case 0:
      e->x = 140.0f;
      e->y = -190.0f;
      e->step = 1;
      break;
    case 1:
    case 2:
      net_pulse(e);
      if (Shot_ptr != 0 && TASK_ACT_FLAG == 0 && dialog_act == 0) {
        e->step++;
        net_reset(e);
      }
      break;
    case 3:
      net_blink(e);
      break;
    default:
      break;
  }
}

}  // extern "C"
