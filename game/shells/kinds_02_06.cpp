// The kind movers of shells 0x02, 0x04, 0x05 and 0x06, the anchored kinds that stand at a fixed
// offset in front of their owner for as long as its special move lasts, their placements, and
// the vanish sub-steps of 0x02's kind 0 and of every kind of 0x05.
#include "game/shells/shell_frame.h"

#include "port/runtime/absent_services.h"

namespace {

constexpr uint8_t special_mode = 8, special_mode_04 = 7;
constexpr uint8_t rearm_frames = 8;
constexpr uint32_t die_chr_cells = 16;

// Out of the hit checks, to the vanish phase (hidden or not).
void withdraw(HITCK_WORK* s, bool hide) {
  if (hide) s->wk.shown = 0;
  s->wk.live = 2;
  s->wk.phase++;
}

// Life counted down; true when it was already out (the shell then vanishes shown, variant 1).
bool life_out(HITCK_WORK* s) {
  int16_t t = s->wk.timer0;
  s->wk.timer0 = static_cast<int16_t>(t - 1);
  if (t != 0) return false;
  s->wk.timer1 = 1;
  withdraw(s, false);
  return true;
}

// After a clash or a hit: the countdown starts on the first step, and the eighth step after it
// takes the shell back into the checks with the hit record of its new hits left.
void rearm(HITCK_WORK* s) {
  if (s->wk.rtn[1] == 0) {
    s->wk.count143 = rearm_frames;
    s->wk.rtn[1] = 1;
    return;
  }
  uint8_t t = s->wk.count143;
  s->wk.count143 = static_cast<uint8_t>(t - 1);
  if (t != 1) return;
  s->wk.rtn[0] = 0;
  s->wk.rtn[1] = 0;
  s->wk.live = 1;
  pshl_tbl_set(s, s->strength + 1u);
}

// The head of 0x05's anchored steps: placed every frame, frozen, animated.
bool anchored_step(HITCK_WORK* s, void (*place)(HITCK_WORK*, PLW*)) {
  place(s, shell_owner(s));
  if (s->freeze != 0) {
    s->freeze--;
    return false;
  }
  shell_char_move(s);
  return true;
}

// Kinds 3 and 4.
void anchored_3_4(HITCK_WORK* s, void (*place)(HITCK_WORK*, PLW*)) {
  if (!anchored_step(s, place)) return;
  PLW* o = shell_owner(s);
  if (!shell_owner_in_mode(o, special_mode)) {
    withdraw(s, true);
    return;
  }
  if (shell_owner_hit(o)) {
    s->wk.rtn[0] = 0;
    s->wk.timer1 = 1;
    withdraw(s, true);
    return;
  }
  if (life_out(s) || s->wk.rtn[0] == 0) return;
  rearm(s);
}

void start_die_7(HITCK_WORK* s) {
  s->wk.rtn[2]++;
  shell_detach(s);
}

}  // namespace

extern "C" {

void type00_move_0029C060(HITCK_WORK* s) { shell_call(type00_move_jmp_tbl__52, shell_phase(s), "type00_move_jmp_tbl__52", s); }
void type01_move_0029C3B0(HITCK_WORK* s) {
  shell_call(type01_move_jmp_tbl__100, shell_phase(s), "type01_move_jmp_tbl__100", s);
}
void type00_move_0029CFE0(HITCK_WORK* s) {
  shell_call(type00_move_jmp_tbl__52_00394460, shell_phase(s), "type00_move_jmp_tbl__52_00394460", s);
}
void type00_move_0029E750(HITCK_WORK* s) {
  shell_call(type00_move_jmp_tbl__52_00394500, shell_phase(s), "type00_move_jmp_tbl__52_00394500", s);
}

// 0x02 kind 1: six frames at the owner while its special runs, no animation step.
void type01_mov_0029C4C0(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  if (shell_owner_in_mode(o, special_mode)) {
    int16_t t = s->wk.timer0;
    s->wk.timer0 = static_cast<int16_t>(t - 1);
    if (t != 0) {
      shell_place(s, o, 72, 58);
      return;
    }
  }
  withdraw(s, true);
}

// 0x04 kind 0: as long as the owner's frames carry a nonzero byte 2 within the move.
void type00_mov_0029D0F0(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  if (shell_owner_in_mode(o, special_mode_04) && o->wk.frame_b2 != 0) {
    shell_place(s, o, 75, 71);
    return;
  }
  withdraw(s, true);
}

void type01_pos_set(HITCK_WORK* s, PLW* o) { shell_place(s, o, 112, 54); }
void type02_pos_set(HITCK_WORK* s, PLW* o) { shell_place(s, o, 82, 115); }
void type03_pos_set_0029E480(HITCK_WORK* s, PLW* o) {
  s->wk.x_int = shell_offset(o->wk.x_int, 64, o->wk.scale_x, o->wk.facing != 0);
  s->wk.y_int = o->wk.y_int;
}
void type04_pos_set(HITCK_WORK* s, PLW* o) { type02_pos_set(s, o); }
void type05_pos_set_0029E5B0(HITCK_WORK* s, PLW* o) { shell_place(s, o, 124, 54); }

void type03_mov_0029DB10(HITCK_WORK* s) { anchored_3_4(s, type03_pos_set_0029E480); }
void type04_mov_0029DDB0(HITCK_WORK* s) { anchored_3_4(s, type04_pos_set); }

// Kind 5: a pending reaction finishes its re-arm before the end of the move is noticed.
void type05_mov_0029E050(HITCK_WORK* s) {
  if (!anchored_step(s, type05_pos_set_0029E5B0)) return;
  PLW* o = shell_owner(s);
  if (shell_owner_hit(o)) {
    withdraw(s, true);
    return;
  }
  if (s->wk.rtn[0] != 0) {
    rearm(s);
    return;
  }
  if (!shell_owner_in_mode(o, special_mode)) {
    withdraw(s, true);
    return;
  }
  life_out(s);
}

void type00_die_int(HITCK_WORK* s) {
  s->wk.rtn[0]++;
  shell_detach(s);
  shell_anim(s, s->wk.timer1 != 0 ? 5 : 3);
}
void type00_die_mov(HITCK_WORK* s) { shell_die1_hide(s); }

void pshl05_die_int(HITCK_WORK* s) {
  start_die_7(s);
  uint32_t i = 2u * shell_kind_u8(s) + static_cast<uint16_t>(s->wk.timer1);
  if (i >= die_chr_cells) {
    port_asm_hole(port_hole_name_at("die_chr_t", static_cast<int32_t>(i)));
    return;
  }
  shell_anim(s, die_chr_t[i]);
}
void type01_die_int(HITCK_WORK* s) {
  start_die_7(s);
  shell_anim(s, 7);
}
// +7 stays as it is: the erase runs next.
void pshl05_die_mov(HITCK_WORK* s) {
  if (shell_ended(s)) {
    s->wk.shown = 0;
    s->wk.phase++;
    PLW* o = shell_owner(s);
    if (o->wk.target == port_addr(s)) o->wk.target = 0;
  }
  shell_char_move(s);
}

}  // extern "C"
