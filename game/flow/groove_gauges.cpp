// The moving pieces of the six groove gauges (C, A, P, S, N, K), two steps per groove. Each piece
// reads its player's gauge (+482) and MAX time (+520) and shows a fill as scale x or as a texture
// scroll; the fight rules keep the values, these steps only draw them.
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/cockpit.h"
#include "game/flow/sys.h"

using namespace hud;

namespace {

PLW* player_of(WORK* w) { return plw_at(w->target); }
bool side1(WORK* w) { return w->kind[1] != 0; }

// Object number by side: player 1's, or player 2's.
int32_t by_side(WORK* w, int32_t side0, int32_t side1_number) { return side1(w) ? side1_number : side0; }
// Callers pass player 2's x, and player 1 gets its negative, so 1.405 becomes -1.405 for player 1.
float x_by_side(WORK* w, float x_side1) { return side1(w) ? x_side1 : -x_side1; }

// The scroll is written before the timer moves, so it runs 0, 0.025 and on to 0.975 at timer 39,
// then starts at 0 again. tex_scroll[1] is left as the caller set it.
void shine_step(WORK* w) {
  w->tex_scroll[0] = fmul(0.025f, fint(w->timer0));
  w->timer0 = static_cast<int16_t>(w->timer0 >= 39 ? 0 : w->timer0 + 1);
}

void empty_scroll(WORK* w) {
  w->tex_scroll[0] = 0.5f;
  w->tex_scroll[1] = 0.0f;
}

}  // namespace

extern "C" {

// ---- C: a level count and four segments ----

void pit01_mv02_c0(WORK* w) {
  int32_t g = player_of(w)->groove_gauge;
  if (w->kind[0] == 0) {
    w->shown = g > 55;
    if (w->shown) show_object(w, by_side(w, 80, 90));
    return;
  }
  // Integer division gives the level: for player 1 a gauge of 56 shows object 81 and 112 shows 82.
  // Below 56 the piece hides, so it does not show 80, the object of kind 0.
  w->shown = g >= 56;
  if (w->shown) show_object(w, by_side(w, 80, 90) + g / 56);
}

// The segment number kind[0] picks the start value, the object and the x, so it must be a valid
// index into both tables. Set-up falls through, so the first frame already draws the real fill.
void pit01_mv02_c1(WORK* w) {
  int32_t g = player_of(w)->groove_gauge;
  uint32_t e = w->kind[0];
  int32_t start = gauge_tbl__273[e];
  if (w->phase == 0) {
    w->phase = 1;
    w->shown = 1;
    w->disp_flags |= 0x4000;
  }
  // Segments not yet reached give a negative value and clamp to 0, and those passed clamp to 1.
  // With a start of 56, a gauge of 84 gives 28 / 56 = 0.5.
  w->scale_x = clamp01(fdiv(fint(g - start), 56.0f));
  show_object(w, by_side(w, 76, 86) + static_cast<int32_t>(e));
  // The table holds player 1's positions, so the sign is turned before x_by_side turns it back for
  // that side.
  w->pos[0] = x_by_side(w, -gauge_bar_pos__272[e]);
  // A full segment shines across every 40 frames.
  if (w->rtn[0] == 0) {
    if (g >= start + 56) {
      w->tex_scroll[0] = 0.0f;
      w->tex_scroll[1] = 0.0f;
      w->timer0 = 0;
      w->rtn[0] = 1;
    }
  } else if (g < start + 56) {
    // Without this the segment would keep the scroll of the shine frame it stopped on.
    w->tex_scroll[0] = 0.0f;
    w->rtn[0] = 0;
  } else {
    shine_step(w);
  }
}

// ---- A: one bar, full at 144 ----

void pit01_mv02_a0(WORK* w) {
  if (w->kind[0] != 0) return;
  w->shown = player_of(w)->groove_gauge > 143;
  if (w->shown) show_object(w, by_side(w, 100, 107));
}

// Phase 0 sets up an empty bar, phase 1 follows the gauge and phase 2 holds the full bar until the
// gauge drops below 144. A drop shows one empty frame before phase 1 computes the fill again. The
// same object serves both states, so phase 2 can go straight back to phase 1.
void pit01_mv02_a1(WORK* w) {
  int32_t g = player_of(w)->groove_gauge;
  switch (w->phase) {
    case 0:
      w->phase = 1;
      w->shown = 1;
      empty_scroll(w);
      show_object(w, by_side(w, 96, 103));
      w->disp_flags |= 0x4000;
      break;
    case 1:
      if (g <= 143) {
        w->tex_scroll[0] = fill_u(g, 144);
      } else {
        w->tex_scroll[0] = 0.0f;
        w->timer0 = 0;
        w->phase = 2;
      }
      break;
    case 2:
      if (g < 144) {
        empty_scroll(w);
        show_object(w, by_side(w, 96, 103));
        w->phase = 1;
      } else {
        // The full bar flickers, five frames each way.
        w->tex_scroll[1] = (w->timer0 / 5) & 1 ? 0.004f : 0.0f;
        // The wrap at 40 frames is a whole number of ten-frame flickers: timers 35 to 39 show
        // 0.004 and timer 0 starts again at 0.0, so no half is cut short.
        w->timer0 = static_cast<int16_t>(w->timer0 >= 39 ? 0 : w->timer0 + 1);
      }
      break;
    default: break;
  }
}

// ---- P: one bar, full at 192 ----

void pit01_mv02_p0(WORK* w) {
  w->shown = player_of(w)->groove_gauge > 191;
  if (w->shown) show_object(w, by_side(w, 113, 119));
}

// Works like A's bar, but the full bar has its own object (111 or 117). Leaving phase 2 therefore
// goes through phase 0, which puts the normal object back.
void pit01_mv02_p1(WORK* w) {
  int32_t g = player_of(w)->groove_gauge;
  switch (w->phase) {
    case 0:
      w->shown = 1;
      w->phase = 1;
      empty_scroll(w);
      w->disp_flags |= 0x4000;
      show_object(w, by_side(w, 110, 116));
      break;
    case 1:
      if (g < 192) {
        w->tex_scroll[0] = fill_u(g, 192);
      } else {
        // This offset lasts one frame, since shine_step writes the scroll from the next frame on.
        w->tex_scroll[0] = -0.005f;
        w->timer0 = 0;
        w->phase = 2;
        show_object(w, by_side(w, 111, 117));
      }
      break;
    case 2:
      if (g < 192) {
        empty_scroll(w);
        w->phase = 0;  // the normal bar again next frame
      } else {
        shine_step(w);
      }
      break;
    default: break;
  }
}

// ---- S: a MAX lamp and a bar of 100 ----

void pit01_mv02_s0(WORK* w) {
  bool max = player_of(w)->max_timer != 0;
  if (w->phase == 0) w->shown = 1;
  // Phases 0 and 1 choose the lamp afresh each frame and step forward only while MAX runs. Phase 2
  // leaves the lit lamp alone until MAX ends, and the unlit one is shown the frame after.
  if (w->phase <= 1) {
    if (max) {
      show_object(w, by_side(w, 125, 131));
      w->phase = static_cast<uint8_t>(w->phase + 1);
    } else {
      show_object(w, by_side(w, 124, 130));
    }
  } else if (w->phase == 2 && !max) {
    w->phase = 1;
  }
}

void pit01_mv02_s1(WORK* w) {
  w->shown = 1;
  w->scale_x = clamp01(fdiv(fint(player_of(w)->groove_gauge), 100.0f));
  w->pos[0] = x_by_side(w, 1.405f);
  show_object(w, by_side(w, 122, 128));
}

// ---- N: up to three stocks of 72, a stock bar and the MAX time ----

void pit01_mv02_n0(WORK* w) {
  PLW* p = player_of(w);
  int32_t g = p->groove_gauge;
  uint32_t kind = w->kind[0];
  uint32_t side = w->kind[1];
  if (kind == 0) {
    w->shown = 1;
    // In mode 5 the lamp follows the gauge and lights at 216, three full stocks; in other modes it
    // follows the MAX time.
    bool lit = sys_work()->game_mode == 5 ? g > 215 : p->max_timer != 0;
    show_object(w, lit ? by_side(w, 137, 147) : by_side(w, 136, 146));
    return;
  }
  int32_t stocks = g / 72;
  // Kinds 1 to 3 and the kinds after them share the columns 0 to 2: kind 2 and kind 5 both give
  // column 1, the second stock. A column shows once stocks exceeds it, so column 1 needs a gauge
  // of 144.
  int32_t c = static_cast<int32_t>((kind - 1) % 3);
  bool marker = kind <= 3;
  if (w->phase == 0) {
    if (c >= stocks) {
      w->shown = 0;
      return;
    }
    w->phase = 1;
    w->rtn[0] = 0;
    w->shown = 1;
    w->disp_flags |= 0x1;
    if (marker) {
      w->disp_flags |= 0x401;
      show_object(w, 139);
      // The table has three positions for each side, so nothing is mirrored. Here kind[1] is an
      // index and must be 0 or 1, while by_side takes any nonzero value as player 2.
      w->pos[0] = mark_pos__412[side * 3 + static_cast<uint32_t>(c)];
      set_rgb(w, 0.1875f, 0.0f, 0.0f);
      // Sixteen steps lead exactly from dark to bright: 0.1875 + 16 * 0.05078125 = 1.0, and 16 *
      // 0.01171875 = 0.1875. The timer ends below zero, on a 17th step, whose overshoot is
      // replaced by the exact end colour in the same frame.
      w->rate[0] = 0.05078125f;
      w->rate[1] = 0.01171875f;
      w->timer0 = 16;
    } else {
      show_object(w, 235);
      w->pos[0] = mark_pos2__413[side * 3 + static_cast<uint32_t>(c)];
      w->pos[1] = sys_work()->config_choice != 0 ? -6.2323f : -6.7323f;
      set_scale(w, 0.0f, 0.0f, 1.0f);
      set_rgb(w, 1.0f, 1.0f, 1.0f);
      // One cycle is 34 frames: 12 waiting, 5 growing and 17 at scale 0. The scale shows 0.25,
      // 0.5, 0.75 and 1.0, and the fifth step is set back to 0 before it can show.
      w->rate[0] = 0.25f;
      w->timer0 = 4;
      w->timer1 = 12;
      w->disp_flags |= 0x411;
    }
    return;
  }
  if (w->phase != 1) return;
  if (marker) {
    // The marker pulses between dark and bright red.
    if (w->rtn[0] == 0) {
      w->rgb[0] = fadd(w->rgb[0], w->rate[0]);
      w->rgb[1] = fadd(w->rgb[1], w->rate[1]);
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      if (w->timer0 < 0) {
        w->rgb[0] = 1.0f;
        w->rgb[1] = 0.1875f;
        w->timer0 = 16;
        w->rtn[0] = 1;
      }
    } else {
      w->rgb[0] = fsub(w->rgb[0], w->rate[0]);
      w->rgb[1] = fsub(w->rgb[1], w->rate[1]);
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      if (w->timer0 < 0) {
        w->rgb[0] = 0.1875f;
        w->rgb[1] = 0.0f;
        w->timer0 = 16;
        w->rtn[0] = 0;
      }
    }
  } else {
    switch (w->rtn[0]) {
      case 0: {
        int16_t was = w->timer1;
        w->timer1 = static_cast<int16_t>(was - 1);
        if (was <= 1) {
          w->timer0 = 4;
          w->rtn[0] = 1;
        }
        break;
      }
      case 1:
        w->scale_x = fadd(w->scale_x, w->rate[0]);
        w->scale_y = fadd(w->scale_y, w->rate[0]);
        w->timer0 = static_cast<int16_t>(w->timer0 - 1);
        if (w->timer0 < 0) {
          w->scale_x = 0.0f;
          w->scale_y = 0.0f;
          w->timer0 = 16;
          w->rtn[0] = 2;
        }
        break;
      default:
        w->timer0 = static_cast<int16_t>(w->timer0 - 1);
        if (w->timer0 < 0) {
          w->timer0 = 4;
          w->timer1 = 12;
          w->rtn[0] = 0;
        }
        break;
    }
  }
  // A lost stock returns the piece to phase 0, so when the stock is regained the whole set-up runs
  // and the animation starts from its beginning.
  if (c >= stocks) {
    w->shown = 0;
    w->phase = 0;
  }
}

void pit01_mv02_n1(WORK* w) {
  PLW* p = player_of(w);
  int32_t g = p->groove_gauge;
  if (w->kind[0] == 0) {
    w->shown = 1;
    // 216 % 72 is 0, so without the special case three full stocks would show an empty bar. A
    // gauge of 100 shows 28 / 72.
    w->scale_x = g == 216 ? 1.0f : clamp01(fdiv(fint(g % 72), 72.0f));
    w->pos[0] = x_by_side(w, 2.8491f);
    show_object(w, by_side(w, 134, 144));
    return;
  }
  if (w->kind[0] == 1) {
    w->shown = p->max_timer != 0;
    if (w->shown) show_object(w, by_side(w, 140, 150));
    return;
  }
  // The MAX time bar divides by the time seen when it appeared, unclamped.
  if (w->phase == 0) {
    w->shown = 0;
    if (p->max_timer == 0) return;
    w->timer0 = p->max_timer;
    w->phase = 1;
    w->shown = 1;
    show_object(w, by_side(w, 141, 151));
    w->pos[0] = x_by_side(w, 1.135f);
  } else if (p->max_timer == 0) {
    w->phase = 0;
  } else {
    // A bar that appeared at 600 is half long at 300. Phase 1 is entered only with MAX time left,
    // and that first value stays the divisor until MAX ends.
    w->scale_x = fdiv(fint(p->max_timer), fint(w->timer0));
  }
}

// ---- K: a lamp that breathes during MAX, flames, and a bar ----

void pit01_mv02_k0(WORK* w) {
  PLW* p = player_of(w);
  bool max = p->max_timer != 0;
  if (w->kind[0] != 0) {
    int32_t base = by_side(w, 158, 170);
    if (w->phase == 0) {
      w->shown = 0;
      if (!max) return;
      // The flames stay hidden for eight more frames after MAX starts, until this count reaches 0.
      w->count143 = 8;
      w->timer0 = 0;
      w->timer1 = 0;
      w->phase = 1;
      show_object(w, base);
      // Called on the phase 0 frame alone, so once for each MAX this piece sees start.
      pl_k_stock_sd(p);
      return;
    }
    if (!max) {
      w->phase = 0;
      return;
    }
    if (w->count143 != 0) {
      w->count143 = static_cast<uint8_t>(w->count143 - 1);
      w->shown = 0;
      return;
    }
    w->shown = 1;
    // Six pictures, four frames each.
    w->timer0 = static_cast<int16_t>(w->timer0 + 1);
    if (w->timer0 > 3) {
      w->timer0 = 0;
      w->timer1 = static_cast<int16_t>((w->timer1 + 1) % 6);
      show_object(w, base + w->timer1);
    }
    return;
  }

  if (w->phase == 0) {
    w->shown = 1;
    w->pos[0] = 0.0f;
    w->pos[1] = 0.0f;
    show_object(w, by_side(w, 156, 168));
    w->disp_flags |= 0x11;
    w->phase = 1;
  }
  // Not an else: when MAX starts, phase 1 passes into phase 2 and the first growth step happens in
  // the same frame.
  if (w->phase == 1) {
    if (!max) return;
    show_object(w, by_side(w, 157, 169));
    w->pos[0] = x_by_side(w, 7.98f);
    w->pos[1] = sys_work()->config_choice != 0 ? -6.63f : -7.13f;
    w->rate[0] = 0.01875f;
    w->timer0 = 8;
    w->scale_x = 0.85f;
    w->scale_y = 0.85f;
    w->phase = 2;
  }
  // MAX can end during the growth or the breathing, so scale, position and object are all put back
  // here.
  if (!max) {
    w->scale_x = 1.0f;
    w->scale_y = 1.0f;
    w->phase = 1;
    w->pos[0] = 0.0f;
    w->pos[1] = 0.0f;
    show_object(w, by_side(w, 156, 168));
    return;
  }
  if (w->phase == 2) {
    if (w->timer0 != 0) {
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      w->scale_x = fadd(w->scale_x, w->rate[0]);
      w->scale_y = fadd(w->scale_y, w->rate[0]);
    } else {
      w->scale_x = 1.0f;
      w->scale_y = 1.0f;
      // The growth has added 8 * 0.01875 = 0.15 to 0.85. From 1.0, 60 steps of 0.0025 reach 1.15,
      // where the rate changes sign; timer and rate must be changed together to keep that range.
      w->rate[0] = 0.0025f;
      w->timer0 = 60;
      w->phase = 3;
    }
  } else if (w->phase == 3) {
    // Breathes between 1.0 and 1.15 over 120 frames.
    w->scale_x = fadd(w->scale_x, w->rate[0]);
    w->scale_y = fadd(w->scale_y, w->rate[0]);
    w->timer0 = static_cast<int16_t>(w->timer0 - 1);
    if (w->timer0 == 0) {
      w->timer0 = 60;
      w->rate[0] = -w->rate[0];
    }
  }
}

void pit01_mv02_k1(WORK* w) {
  PLW* p = player_of(w);
  w->shown = 1;
  // During MAX the bar shows the time left out of 1080, so 540 is half, and the gauge is ignored.
  // Otherwise it is full at 72.
  float v = p->max_timer != 0 ? fdiv(fint(p->max_timer), 1080.0f) : fdiv(fint(p->groove_gauge), 72.0f);
  w->scale_x = clamp01(v);
  w->pos[0] = x_by_side(w, 1.1955f);
  show_object(w, by_side(w, 154, 166));
}

}  // extern "C"
