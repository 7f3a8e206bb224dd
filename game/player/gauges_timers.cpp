// The per-frame housekeeping of a fighter outside its moves: the super gauge's drain and the MAX
// timer, vitality recovery, the countdown bytes, the custom-combo timer, the guard-crush gauge
// and the hit shake; the cost of a guard cancel and its effect; the start of slow motion and of
// MAX activation; and the one integration step of position and speed.
#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/char_cell.h"
#include "game/player/effect_objects.h"
#include "game/player/routine_word.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/module_address.h"

namespace {

// Advances a fighter's gauges and timers by one step per call and starts the states tied to them.
// sp_gauge_sub, vit_rcv_sub and timer_dec_sub read the shared system work for the rules in force,
// and a custom-combo flash on either fighter holds back the first two and part of the third. The
// guard gauge runs as a loop: gc_init_vanilla fills it, timer_dec_sub counts guard_refill down to
// add a point, and gc_ctr_set rearms that count. A guard cancel is paid in gc_calc, through
// super_calc or by clearing the gauge and MAX timer outright.
constexpr int8_t gauge_kind_drain = 3;  // drains while +520 is set
constexpr uint8_t gauge_rule_no_drain = 3;

PLW* opponent(const PLW* p) { return port_at<PLW>(p->opponent); }
int32_t side(const PLW* p) { return static_cast<int8_t>(p->side_no); }
int8_t gauge_kind(const PLW* p) { return static_cast<int8_t>(p->groove_kind); }

void count_down(uint8_t& b) {
  // Stops at 0; without the test a byte would wrap to 255 and start over.
  if (b != 0) b--;
}

bool in_cc_flash(const PLW* p) { return p->cc_flash != 0 || opponent(p)->cc_flash != 0; }

void set_float_ones(WORK* w) {
  w->scale_x = w->scale_y = w->scale_z = 1.0f;
  w->rgb[0] = w->rgb[1] = w->rgb[2] = 1.0f;
}

}  // namespace

extern "C" {

int32_t sp_gauge_sub(PLW* p) {
  SYSTEM_WORK* s = sys_work();
  if (s->round_over != 0 || p->max_timer == 0 || in_cc_flash(p)) return 0;
  bool drains = s->gauge_rule[side(p)] != gauge_rule_no_drain;
  int8_t k = gauge_kind(p);
  if (k == gauge_kind_drain) {
    // This kind is timed by its gauge: one point goes every ten calls, and max_timer is left alone
    // until the gauge is found empty.
    if (--p->gauge_counter == 0) {
      p->gauge_counter = 10;
      if (drains) super_calc(p, -1);
      if (p->groove_gauge == 0) {
        p->max_timer = 0;
        p->gauge_hold = 0;
      }
    }
  } else if ((k == 4 || k == 5) && drains) {
    p->max_timer--;
    // Kind 5 loses the whole gauge when MAX runs out; kind 4 keeps what it has.
    if (k == 5 && p->max_timer == 0) p->groove_gauge = 0;
  }
  return 0;
}

int32_t vit_rcv_sub(PLW* p) {
  // Returning here also freezes the wait in vit_rcv_timer, so time spent outside routine 0 does
  // not count towards recovery.
  if (p->wk.rtn[0] != 0 || in_cc_flash(p)) return 0;
  SYSTEM_WORK* s = sys_work();
  int32_t sd = side(p);
  uint8_t m = s->recovery[sd];
  if (m == 0 || m == 3) return 0;
  uint8_t& ok = vit_rcv_ok[sd];
  if (m == 1) {
    // Recovery up to the threshold only.
    if (p->vitality > p->vitality_threshold) {
      p->vitality = p->vitality_threshold;
      ok = 0;
    } else if (ok != 0) {
      p->vitality = static_cast<int16_t>(p->vitality + 200);
      if (p->vitality > p->vitality_threshold) {
        p->vitality = p->vitality_threshold;
        ok = 0;
      }
    }
  }
  if (ok != 0) {
    uint8_t mode = s->game_mode;
    int32_t top = mode == 7 || mode == 2 ? p->vitality_max_27 : p->vitality_max;
    if (p->vitality == top) {
      ok = 0;
    } else {
      // Summed as a plain int and capped before the narrowing store: a fighter 100 below the top
      // gains 100, not 200.
      int32_t v = p->vitality + 200;
      p->vitality = static_cast<int16_t>(v < top ? v : top);
    }
  } else {
    int16_t& t = vit_rcv_timer[sd];
    // A timer already at 0 permits recovery at once, but the flag is acted on in the next call.
    if (t == 0 || --t == 0) ok = 1;
  }
  return 0;
}

int32_t timer_dec_sub(PLW* p) {
  bool stopped = p->hit_stop != 0 || p->hit_stop_still != 0;
  if (!in_cc_flash(p) && !stopped) {
    for (uint8_t& b : p->countdown_586) count_down(b);
    for (uint8_t& b : p->countdown_445) count_down(b);
    for (uint8_t& b : p->countdown_454) count_down(b);
  }
  // Stands outside the test above, so it runs on through hit stop and the flash.
  count_down(p->countdown_419);

  if (p->cc_timer != 0) {
    if (p->wk.rtn[0] == 0 && p->wk.rtn[1] == 8) {
      // While routine 0 is in mode 8 the gauge is emptied and the combo timer stands still.
      p->groove_gauge = 0;
    } else if (--p->cc_subcounter == 0) {
      // One point every three frames; the groove gauge shows what is left.
      p->cc_subcounter = 3;
      p->cc_timer--;
      if (p->cc_timer <= 0) {
        p->cc_timer = 0;
        p->stored_presses = 0;
      }
      p->groove_gauge = p->cc_timer;
    }
  }

  count_down(p->countdown_321);
  count_down(p->countdown_597);
  count_down(p->evasion);
  count_down(p->reaction_end2);

  if (!stopped) {
    if (p->crush_stun != 0 && p->airborne == 0) {
      if (--p->crush_stun == 0) p->crush_417 = 0;
    }
    count_down(p->countdown_462);
    count_down(p->step_countdown);
  }

  if (p->stun_decay != 0 && --p->stun_decay <= 0) p->stun = 0;

  if (sys_work()->guard_hold[side(p)] == 0 && p->vitality >= 0) {
    // The delay must run out before the refill count moves. A refill of 31 then takes 31 calls per
    // point, and a full gauge is not rearmed, so the count rests at 0.
    if (p->guard_delay != 0) {
      p->guard_delay--;
    } else if (p->guard_refill != 0 && --p->guard_refill == 0) {
      p->guard_value++;
      if (p->guard_value < p->guard_size) gc_ctr_set(p);
    }
  }

  p->shake_offset = 0;
  if (p->shake != 0) {
    // A shake of 4 counts through 3, 2, 1, 0 and gives offsets 1, -1, 1, -1; the call after that
    // leaves 0.
    p->shake--;
    p->shake_offset = (p->shake & 1) ? 1 : -1;
  }
  return 0;
}

void gc_init_vanilla(PLW* p) {
  p->guard_delay = 0;
  int32_t z = p->groove_props490[1] == 1 ? 38 : 48;
  // Integer division drops the fraction: 48 becomes 43 and 38 becomes 34.
  if (p->groove_props490[2] == 1) z = 9 * z / 10;
  p->guard_size = static_cast<int8_t>(z);
  p->guard_refill = 0;
  p->guard_value = static_cast<int8_t>(z);
}

int32_t gc_ctr_set(PLW* p) {
  // This pace stands unless a table value replaces it, so it also serves when the table cannot be
  // read.
  p->guard_refill = 31;
  // Grooves without parry or just defend refill a low gauge at the character's own pace.
  if (p->groove_props490[1] != 0 || p->groove_props490[2] != 0 || p->guard_value >= p->guard_size / 2) return 0;
  // The table is indexed by the points still held; a gauge of size 48 gets here below 24.
  uint32_t at = pl_char_entry(pl_gc_sub_tbl, p) + static_cast<uint32_t>(static_cast<int32_t>(p->guard_value));
  if (p->wk.char_id >= pl_char_count || !port_in_module(at, 1)) {
    port_asm_hole("gc_ctr_set: refill table outside module memory");
    return 0;
  }
  p->guard_refill = *port_at<uint8_t>(at);
  return 0;
}

int32_t gc_calc(PLW* p) {
  switch (gauge_kind(p)) {
    case 0: super_calc(p, -56); break;
    case 1:
    case 4: super_calc(p, -72); break;
    case 2: super_calc(p, -192); break;
    case 3:
      p->groove_gauge = 0;
      p->max_timer = 0;
      break;
    case 5:
      if (p->max_timer != 0) {
        // With MAX running, the cancel takes all that is left, however much that is.
        p->groove_gauge = 0;
        p->max_timer = 0;
      } else {
        super_calc(p, -36);
      }
      break;
    default: break;
  }
  return 0;
}

int32_t pl_gd_cancel_sd(PLW* p) {
  if (CS_Option_Work[12] != 0) sdRequestN(17, 71, get_2d_pan(&p->wk) / 24, side(p));
  return 0;
}

int32_t ef_pgcancel2_set(PLW* p, int32_t x, int32_t y) {
  pl_gd_cancel_sd(p);
  effect_call::move_fn& m = effect_call::move.ef_gcancel_move;
  uint32_t move = m.present() ? m.slot : 0;
  for (uint8_t i = 0; i < 3; i++) {
    WORK* w = Pull_work(nullptr, 3, 0);
    if (w == nullptr) break;
    w->owner = port_addr(p);
    w->move = move;
    w->char_id = p->wk.char_id;
    w->side = static_cast<uint8_t>(side(p));
    w->kind[0] = i;
    w->kind[1] = i == 0 ? 138 : 213;
    w->kind[2] = static_cast<uint8_t>(2 * i);
    w->kind[3] = i;
    w->stack = 0;
    w->frame_no = i == 0 ? 138 : 213;
    w->timer0 = 0;
    w->timer1 = 11;
    set_float_ones(w);
    // The coordinates are used as given: unlike in offset_x, nothing is mirrored by the facing.
    w->x_int = static_cast<int16_t>(x);
    w->y_int = static_cast<int16_t>(y);
    w->model = port_data_addr_model_work + 32;
    w->facing = p->wk.facing;
    w->disp_flags = 1104;
    w->roll = i == 2 ? 0x2000 : 0;
    // 260 is a 16-bit store over the translucency type and number (4 and 1).
    w->trans_type = 260 & 0xFF;
    w->trans_no = 260 >> 8;
  }
  return 0;
}

int32_t slow_time_set(PLW* p, int32_t kind) {
  SYSTEM_WORK* s = sys_work();
  if (kind == 0) {
    s->slow_cycles = 30;
    s->slow_len = 5;
    s->slow_frames = p->ko_pause != 0 ? 5 : 60;
  } else if (kind == 1) {
    s->slow_cycles = 20;
    s->slow_frames = 3;
    s->slow_len = 3;
  }
  return 0;
}

int32_t max_start_set(PLW* p) {
  p->crouching = 0;
  // Starts only the pose: pl_mv111 sets the 900-frame timer and charges the 72 points later.
  pl_routine_set(p, 0, 0x11, 0);
  p->roll_mark = 1;
  p->wk.kind[2] = 1;
  pl_char_set(p, 0, 69);
  return 0;
}

int32_t pl_rate_add(WORK* w) {
  // The position takes the speed from before the acceleration.
  w->x += w->speed_x;
  // With speed_x 4 and accel_x -1, successive calls move x by 4, 3 and 2.
  w->speed_x += w->accel_x;
  w->y += w->speed_y;
  w->speed_y += w->accel_y;
  return 0;
}

}  // extern "C"
