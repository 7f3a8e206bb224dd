// Character 0x21's shot: kind 0 hits once, kinds 1-3 (the super's, kind = strength + 1) strength
// + 2 times with a pause between hits. It flies for a short, strength-dependent time; when that
// runs out or it leaves the screen it brakes to a stop over about a dozen frames while its vanish
// animation plays, and when its hits are used up it stops dead and bursts.
#include <stdint.h>

#include "game/shells/shell_template.h"

namespace {

constexpr uint8_t braking = 1;  // +30: ended by its time or the screen edge
constexpr int32_t brake_frames = 24;
constexpr uint32_t brake_anim = 6, stop_anim = 8;  // + 1 for kinds 1-3

const shell_table special_speeds = shell_table_of(pshl21_00_spd_tbl, 1, "pshl21_00_spd_tbl");
const shell_table super_speeds = shell_table_of(pshl21_01_spd_tbl, 1, "pshl21_01_spd_tbl");

// hits (+s), list, animation (+s), speeds, fixed speed, K, V, flags, +336, y speed
const shell_kind_row special_row = {0, false, 0, 0, true, &special_speeds, 0, 90, 68, 1, 0, false};
const shell_kind_row super_row = {2, true, shell_list_of_kind, 3, true, &super_speeds, 0, 90, 68, 1, 0, false};

uint32_t own_anim(const HITCK_WORK* s, uint32_t base) { return shell_kind_u8(s) == 0 ? base : base + 1; }

}  // namespace

extern "C" {

HITCK_WORK* pshl21_set(PLW* p, int32_t kind) {
  return shell_create(p, {port_slot_of(pshl21_00_move), static_cast<uint8_t>(kind), false});
}

void pshl21_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl21_00_jmp_tbl__44, "pshl21_00_jmp_tbl__44"); }

// The speed crossing zero stops the shell. The test is made on the signs: the 32-bit product of
// two 16.16 words wraps (from 4.0 less 1/3 a frame it turns positive on the third step), which
// would stop the braking at random.
void pshl21_rate_move(HITCK_WORK* s) {
  if (s->wk.speed_x == 0) return;
  s->wk.x = static_cast<int32_t>(static_cast<uint32_t>(s->wk.x) + static_cast<uint32_t>(s->wk.speed_x));
  s->wk.speed_x = static_cast<int32_t>(static_cast<uint32_t>(s->wk.speed_x) + static_cast<uint32_t>(s->wk.accel_x));
  if (static_cast<int64_t>(s->wk.accel_x) * s->wk.speed_x > 0) s->wk.accel_x = s->wk.speed_x = 0;
}

void pshl21_00_int(HITCK_WORK* s) {
  bool special = shell_kind_u8(s) == 0;
  int32_t strength = s->strength;
  int16_t life = static_cast<int16_t>(special ? strength * 3 + 6 : strength * 2 + 14);
  shell_kind_int(s, special ? special_row : super_row, life);
  s->wk.accel_x = s->wk.accel_y = 0;
  s->wk.timer1 = 0;
}

// A shell whose time runs out on screen stays shown with its hit check off; off screen it hides.
void pshl21_00_mov(HITCK_WORK* s) {
  if (shell_frozen(s) || shell_paused(s, shell_kind_u8(s))) return;
  bool on = screen_lr_ck(&s->wk) != 0;
  int16_t t = s->wk.timer0;
  if (on) s->wk.timer0 = static_cast<int16_t>(t - 1);
  if (!on || t <= 0) {
    if (on) {
      s->wk.live = 2;
    } else {
      s->wk.shown = 0;
    }
    s->wk.timer1 = braking;
    shell_end_flight(s);
  }
  shell_char_move(s);
  pshl21_rate_move(s);
}

void pshl21_00_die(HITCK_WORK* s) { shell_call(pshl21_00_die_tbl__90, s->wk.rtn[0], "pshl21_00_die_tbl__90", s); }

// Braking: 1/24 of the speed a frame against it, from half the speed on this frame.
void pshl21_00_die0(HITCK_WORK* s) {
  s->wk.rtn[0]++;
  shell_detach(s);
  s->wk.accel_x = static_cast<int32_t>(-static_cast<int64_t>(s->wk.speed_x) / brake_frames);
  pshl21_00_die1(s);
}

void pshl21_00_die1(HITCK_WORK* s) {
  s->wk.rtn[0]++;
  if (s->wk.timer1 == braking) {
    shell_anim(s, own_anim(s, brake_anim));
    s->wk.speed_x /= 2;
  } else {
    s->wk.accel_x = s->wk.speed_x = 0;
    s->wk.rtn[0]++;
    shell_anim(s, own_anim(s, stop_anim));
  }
  shell_char_move(s);
  pshl21_rate_move(s);
}

// Erased while still coasting when the vanish animation ends first.
void pshl21_00_die2(HITCK_WORK* s) {
  if (!shell_step_to_end(s)) pshl21_rate_move(s);
}

void pshl21_00_die3(HITCK_WORK* s) { shell_step_to_end(s); }

void pshl21_00_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
