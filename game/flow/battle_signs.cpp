// Battle signs: per player record one controller watches that player (X) and the opponent (Y),
// turns events into sign requests in a queue of sixteen, and three displays show them (entry
// slide, hold, closing squeeze) and credit the points to Y. The set-up builds the controllers and
// displays; the pictures, positions and digits are set by the sign-board routines.
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/cockpit.h"
#include "game/flow/sys.h"
#include "port/runtime/absent_services.h"

using namespace hud;

namespace {

// Controller fields.
constexpr uint32_t ctl_first_hit = 34;  // u8: first-attack sign raised
constexpr uint32_t ctl_combo_up = 37;   // u8: combo sign raised
constexpr uint32_t ctl_combo_shown = 142;
constexpr uint32_t ctl_combo_seen = 143;
constexpr uint32_t ctl_kinds = 172;   // 16 x u8
constexpr uint32_t ctl_values = 188;  // 16 x s32
constexpr uint32_t ctl_read = 252;
constexpr uint32_t ctl_write = 253;
constexpr uint32_t queue_size = 16;

// Display head and part fields.
constexpr uint32_t sign_kind = 36;
constexpr uint32_t sign_over = 37;   // u8: combo over
constexpr uint32_t sign_count = 142;  // u8: combo count shown
constexpr uint32_t sign_value = 144;  // s32
constexpr uint32_t sign_paid = 148;   // u8: points credited
constexpr uint32_t sign_restart = 152;  // s32: new value of a restart

enum head_step : uint8_t { head_idle = 0, head_running = 1, head_cut = 2, head_restarted = 3 };

uint8_t& u8_at(WORK* w, uint32_t off) { return field<uint8_t>(w, off); }
int32_t& s32_at(WORK* w, uint32_t off) { return field<int32_t>(w, off); }
PLW* opponent_of(PLW* x) { return plw_at(x->opponent); }

bool no_points_kind(uint32_t kind) { return kind >= 4 && kind <= 17; }

void count_up(int8_t& count) {
  if (count < 99) count = static_cast<int8_t>(count + 1);
}

void finish_statistics(SYSTEM_WORK* s, PLW* x, PLW* y, int32_t f) {
  if (s->versus == 0 && f >= 2 && f <= 5) {
    if (y->cpu != 0) {
      count_up(s->arcade378[x->side_no & 1]);
    } else if (f <= 4) {
      count_up(s->arcade330[y->side_no & 1]);
    } else {
      count_up(s->arcade332[y->side_no & 1]);
    }
    if (y->groove_kind == 5) count_up(s->arcade380[y->side_no & 1]);
  }
  if (f == 1) s->recover_level = 1;
  if (s->game_mode == 1 && f >= 2 && f <= 5) s->recover_level = f == 5 ? 3 : 2;
}

// Points go to Y only when Y is a human against a computer and the kind is worth points.
bool may_credit(WORK* head, PLW* y) {
  return sys_work()->versus == 0 && y->cpu == 0 && !no_points_kind(u8_at(head, sign_kind));
}

void credit_once(WORK* head, PLW* x, PLW* y) {
  if (may_credit(head, y) && u8_at(head, sign_paid) == 0) calls.gp_point_set(head, x);
}

void start_sign(WORK* head) {
  u8_at(head, sign_paid) = 0;
  head->phase = head_running;
  u8_at(head, sign_count) = 0;
  calls.sign_type00_set(head);
}

// A combo sign counts as over once the controller drops it, or at the round's end.
void combo_over_rule(WORK* head, WORK* ctl) {
  SYSTEM_WORK* s = sys_work();
  if (u8_at(ctl, ctl_combo_up) == 0 || (s->finished == 3 && s->round_over != 0)) u8_at(head, sign_over) = 1;
  if (u8_at(head, sign_over) == 0) u8_at(head, sign_count) = u8_at(ctl, ctl_combo_shown);
}

void closing_burst(WORK* head) {
  WORK* e = Pull_work(nullptr, 6, pull_top);
  if (e == nullptr) return;
  e->move = port_slot_of(&sign_pit_mv);
  e->kind[3] = 4;
  e->shown = 1;
  e->disp_flags = 0x19;
  for (uint32_t i = 0; i < 3; i++) e->pos[i] = head->pos[i];
  set_scale(e, 0.0f, 0.0f, 1.0f);
}

// Shared start of the part steps: an inactive part does nothing; an active one follows the
// object before it, so a change runs down the parts one frame per part.
bool part_follows(WORK* part) {
  if (part->live == 0) return false;
  part->live = work_at(part->prev)->live;
  return true;
}

}  // namespace

extern "C" {

void sign_control(WORK* ctl) {
  SYSTEM_WORK* s = sys_work();
  PLW* x = plw_at(ctl->owner);
  PLW* y = opponent_of(x);
  if (ctl->phase == 0) {
    ctl->phase = 1;
    for (uint32_t i = 0; i < queue_size; i++) {
      u8_at(ctl, ctl_kinds + i) = 0;
      s32_at(ctl, ctl_values + 4 * i) = 0;
    }
    u8_at(ctl, ctl_read) = 0;
    u8_at(ctl, ctl_write) = 0;
  }

  if (u8_at(ctl, ctl_first_hit) == 0 && s->first_hit == x->side_no + 1) {
    u8_at(ctl, ctl_first_hit) = 1;
    push_q(ctl, 0, bonus_gp_pts[0]);
  }
  if (x->sign_594 != 0) {
    x->sign_594 = 0;
    push_q(ctl, 1, bonus_gp_pts[1]);
  }
  if (y->guard_cancel != 0) {
    y->guard_cancel = 0;
    int32_t v = bonus_gp_pts[19];
    if (y->wk.rtn[1] == 19) v = static_cast<int8_t>(y->wk.kind[2]) < 0 ? -1000 : 500;
    push_q(ctl, 19, v);
  } else if (y->cpu == 0 && y->reaction_end != 0) {
    push_q(ctl, 2, bonus_gp_pts[2]);
  }
  if (y->blocking > 0) {
    y->blocking = 0;
    push_q(ctl, s->blocking_kind != 0 ? 21 : 20, bonus_gp_pts[20]);
    if (y->cpu != 0) calls.judge_mark_add(x, -50, 2);  // the human pays for the computer's block
  }
  if (y->blocking < 0) {
    y->blocking = 0;
    push_q(ctl, 22, bonus_gp_pts[22]);
    if (y->cpu != 0) calls.judge_mark_add(x, -50, 2);
  }
  if (y->reaction_385 != 0) {
    y->reaction_385 = 0;
    push_q(ctl, 18, bonus_gp_pts[18]);
  }
  if (y->recovery_593 > 0) {
    y->recovery_593 = 0;
    push_q(ctl, 18, 5000);
  } else if (y->recovery_593 < 0) {
    y->recovery_593 = 0;
    push_q(ctl, 18, 3000);
  }
  // Not cleared here: each frame they stay set asks again.
  if (x->crush_417 != 0) push_q(ctl, 23, bonus_gp_pts[23]);
  if (y->crush_417 != 0) push_q(ctl, 24, bonus_gp_pts[24]);

  uint8_t combo = x->reaction_388;
  uint8_t& seen = u8_at(ctl, ctl_combo_seen);
  uint8_t& up = u8_at(ctl, ctl_combo_up);
  uint8_t& shown = u8_at(ctl, ctl_combo_shown);
  if (combo > seen) {
    seen = combo;
    if (combo >= 2 && up == 0) {
      push_q(ctl, 3, 0);
      up = 1;
      shown = combo;
    }
  } else if (combo < seen) {
    seen = 0;
    up = 0;
  }
  if (up != 0 && combo > shown) shown = combo;

  int32_t f = y->sign_1339;
  if (f == 255) return;
  if (f == 2 && y->groove_kind >= 3 && y->groove_kind <= 5) f = 3;
  finish_statistics(s, x, y, f);
  push_q(ctl, static_cast<uint8_t>(37 + f), bonus_gp[5]);
  y->sign_1339 = 255;
}

void sign_mv(WORK* piece) {
  uint32_t part = piece->kind[0];
  if (part >= 12) {
    port_asm_hole("sign_jmp_tbl__685");
    return;
  }
  port_slot_call<void(WORK*, PLW*)>(sign_jmp_tbl__685[part], "sign_jmp_tbl__685", piece, plw_at(piece->owner));
}

void sign_type00(WORK* head, PLW* x) {
  WORK* ctl = work_at(head->target);
  PLW* y = opponent_of(x);

  if (head->phase == head_restarted) {
    credit_once(head, x, y);
    s32_at(head, sign_value) = s32_at(head, sign_restart);
    start_sign(head);
  } else if (head->phase == head_cut || head->phase == head_idle) {
    if (head->phase == head_cut) {
      if (head->live != 0) calls.sign_type00_end(head);
      credit_once(head, x, y);
      head->phase = head_idle;
    }
    if (u8_at(ctl, ctl_read) == u8_at(ctl, ctl_write)) return;
    pull_q(ctl, head);
    start_sign(head);
  }

  uint8_t kind = u8_at(head, sign_kind);
  if (kind == 3) show_object(head, u8_at(head, sign_count) < 10 ? 177 : 176);
  switch (head->rtn[0]) {
    case 0:  // entry: seven frames of sliding in
      head->timer0 = static_cast<int16_t>(head->timer0 + 1);
      calls.sign_pos_calc(head);
      combo_over_rule(head, ctl);
      if (head->timer0 > 6) {
        head->timer0 = 0;
        head->rtn[0] = 1;
      }
      break;
    case 1: {  // hold
      combo_over_rule(head, ctl);
      head->timer0 = static_cast<int16_t>(head->timer0 + 1);
      bool combo_done = kind != 3 || u8_at(head, sign_over) != 0 || u8_at(ctl, ctl_combo_up) == 0;
      if (head->timer0 > sign_mes_time[kind] && combo_done) {
        head->timer0 = 0;
        head->rtn[0] = 2;
        set_scale(head, 1.0f, 1.0f, 1.0f);
        head->rate[0] = -1.0f / 6.0f;
        head->disp_flags |= 0x10;
        credit_once(head, x, y);
      }
      break;
    }
    case 2:  // closing squeeze
      if (head->timer0 == 4) closing_burst(head);
      head->timer0 = static_cast<int16_t>(head->timer0 + 1);
      head->scale_y = fadd(head->scale_y, head->rate[0]);
      if (head->scale_y < 0.0f) head->scale_y = 0.0f;
      if (head->timer0 > 6) {
        head->scale_y = 0.0f;
        head->timer0 = 0;
        head->rtn[0] = 3;
      }
      break;
    case 3:  // end: a combo sign turns into its count sign
      if (kind == 3) {
        uint8_t count = u8_at(head, sign_count);
        head->rtn[0] = 0;
        u8_at(head, sign_kind) = count < 11 ? static_cast<uint8_t>(count + 2) : 13;
        calls.sign_type00_set(head);
      } else {
        calls.sign_type00_end(head);
      }
      break;
    default: break;
  }
}

void sign_type01(WORK* part, PLW*) {
  if (!part_follows(part)) return;
  WORK* head = work_at(part->target);
  uint8_t kind = u8_at(part, sign_kind);
  if (part->kind[0] == 11) {
    s32_at(part, sign_value) = s32_at(head, sign_value);
    calls.sign_mess_set(part, kind);
  }
  calls.sign_pos_calc_cw(part, head);
  if (part->kind[0] == 1 && kind == 3) {
    uint8_t count = u8_at(head, sign_count);
    if (count < 10) {
      part->pos[0] = fsub(part->pos[0], 0.7f);
    } else if (count < 100) {
      part->pos[0] = fsub(part->pos[0], 0.35f);
    }
  }
}

void sign_type02(WORK* part, PLW*) {
  if (!part_follows(part)) return;
  WORK* head = work_at(part->target);
  uint32_t n = part->kind[0];
  part->disp_flags = (part->disp_flags & ~0x10u) | (head->disp_flags & 0x10u) | 0x400u;
  set_rgb(part, 1.0f, 0.1875f, 0.0f);
  uint8_t count = u8_at(head, sign_count);
  uint32_t first = count < 10 ? 6 : count < 100 ? 3 : 0;
  part->pos[0] = fadd(head->pos[0], num_pos_tbl__653[first + n - 2]);
  part->pos[1] = fadd(head->pos[1], sign_ofst_pos[n * 3 + 1]);
  part->pos[2] = fadd(head->pos[2], sign_ofst_pos[n * 3 + 2]);
  calls.sign_num_set(part, count);
  part->scale_x = fmul(part->scale_x, head->scale_x);
  part->scale_y = fmul(part->scale_y, head->scale_y);
  part->scale_z = fmul(part->scale_z, head->scale_z);
  // The combo sign's points grow with the combo.
  if (n == 4 && part->shown != 0 && count > head->count143) {
    head->count143 = count;
    calls.add_gp_calc(head);
  }
}

void sign_type06(WORK* part, PLW* x) {
  if (!part_follows(part)) return;
  WORK* head = work_at(part->target);
  uint8_t kind = u8_at(part, sign_kind);
  if (may_credit(part, opponent_of(x))) {
    s32_at(part, sign_value) = s32_at(head, sign_value);
    calls.sign_mess_set(part, kind);
  }
  calls.sign_pos_calc_cw(part, head);
}

void sign_pit_mv(WORK* e) {
  switch (e->kind[3]) {
    case 0: calls.sign_pit00_mv(e); break;
    case 4: calls.sign_pit04_mv(e); break;
    case 5: calls.sign_pit05_mv(e); break;
    default: break;
  }
}

}  // extern "C"
