// The tests and starters that the standing, crouching, walking, turning, jumping and guarding
// steps repeat in their own orders, and the speed records they read. Rates come from the disc or
// a gameplay plugin, so a record outside module memory gives zero speeds and a hole.
#include "game/player/play_steps.h"

#include "data_symbols.h"
#include "game/graphics/module_range.h"
#include "port/plugins/rule_hook_call.h"
#include "port/runtime/absent_services.h"

namespace play_call {

// Player steps ask these helpers in turn whether an action may begin. Each starter runs its check
// first, launches the action only when the check passes, and answers true, so an `||` chain like
// play_actions launches at most one action per call. Routines reached through play_call can be
// redirected, while the guard, dash and jump checks are called directly. Roll input carries state
// between frames in one window byte of the command records. The speed readers check a whole record
// before reading it and fall back to zero.
port_routine<int32_t(PLW*, int32_t)> pl_round_end_ck{::pl_round_end_ck, ::pl_round_end_ck};
port_routine<int32_t(PLW*)> pl_nage_ck{::pl_nage_ck, ::pl_nage_ck};
port_routine<void(PLW*)> pl_nage_set{::pl_nage_set, ::pl_nage_set};
port_routine<int32_t(PLW*)> pl_atck_ck{::pl_atck_ck, ::pl_atck_ck};
port_routine<void(PLW*)> pl_atck_set{::pl_atck_set, ::pl_atck_set};
port_routine<int32_t(PLW*)> pl_jump_set{::pl_jump_set, ::pl_jump_set};
port_routine<int32_t(PLW*)> pl_jatck_set{::pl_jatck_set, ::pl_jatck_set};
port_routine<int32_t(PLW*)> pl_to_normal{::pl_to_normal, ::pl_to_normal};
port_routine<int32_t(PLW*)> pl_to_sit{::pl_to_sit, ::pl_to_sit};
port_routine<int32_t(PLW*)> pl_to_ochi{::pl_to_ochi, ::pl_to_ochi};
port_routine<int32_t(PLW*)> land_pos_set{::land_pos_set, ::land_pos_set};
port_routine<int32_t(PLW*)> land_pos_ck{::land_pos_ck, ::land_pos_ck};
port_named<int32_t(PLW*)> pl_lplk_ck{"pl_lplk_ck"};
port_named<int32_t(PLW*)> pl_escape_set{"pl_escape_set"};
port_routine<int32_t(PLW*)> pl_escape_ck{::pl_escape_ck, ::pl_escape_ck};
port_routine<int32_t(PLW*)> pl_escape_set_vanilla{::pl_escape_set_vanilla, ::pl_escape_set_vanilla};
port_routine<void(PLW*)> sp_gauge_up_set{::sp_gauge_up_set, ::sp_gauge_up_set};
port_routine<int32_t(PLW*)> pl_touroku{::pl_touroku, ::pl_touroku};
port_routine<void(PLW*)> pl_jump_sd{::pl_jump_sd, ::pl_jump_sd};
port_routine<void(PLW*)> pl_land_sd{::pl_land_sd, ::pl_land_sd};
port_routine<void(PLW*)> pl_trijump_sd{::pl_trijump_sd, ::pl_trijump_sd};
port_routine<WORK*(PLW*)> ef_jmp_set{::ef_jmp_set, ::ef_jmp_set};
port_routine<void(PLW*, int32_t, int32_t)> ef_gr_set{::ef_gr_set, ::ef_gr_set};
port_named<int32_t(PLW*, int32_t)> ef_smoke_dash_set{"ef_smoke_dash_set"};
port_routine<int32_t(PLW*, int32_t)> ef_zanzo_set{::ef_zanzo_set, ::ef_zanzo_set};
port_named<int32_t(PLW*)> em_jatck_ck{"em_jatck_ck"};
port_named<int32_t(PLW*)> em_delta_ck{"em_delta_ck"};
port_named<int32_t(PLW*)> em_guard_ck{"em_guard_ck"};
port_routine<void(PLW*)> enemy_reset{::enemy_reset, ::enemy_reset};
port_named<int32_t(PLW*)> em_mv20{"em_mv20"};
port_named<int32_t(PLW*)> em_mv22{"em_mv22"};
port_named<int32_t(PLW*)> touroku_nando{"touroku_nando__as_i32_i32"};

}  // namespace play_call

namespace {

constexpr uint16_t pair_lp_lk = 0x110;
constexpr uint32_t lp_lk_window = 9;  // byte 5 of command record 9 (+677)
// Four 32-bit words: x speed, y speed, x acceleration, y acceleration.
constexpr uint32_t jump_entry_size = 16;

// Bytes [offset, offset + length) of the record at `base`, measured from the base so that an
// address near the top of memory cannot wrap round into low memory.
bool speed_record(uint32_t base, uint32_t offset, uint32_t length, const char* hole) {
  // The sum is taken in 64 bits, because an offset of 0xFFFFFFF0 plus 16 would wrap to a length of
  // 0 in 32 bits.
  if (port_in_module(base, static_cast<uint64_t>(offset) + length)) return true;
  port_asm_hole(hole);
  return false;
}

}  // namespace

bool play_round_end(PLW* p, bool with_pose) { return play_call::pl_round_end_ck(p, with_pose ? 1 : 0) != 0; }

bool play_pair_window(PLW* p, uint16_t pair, uint8_t& window) {
  // Last frame's presses count too, so two buttons pressed one frame apart still make the pair.
  uint16_t presses = p->lever_face[lever_pressed] | p->lever_face[lever_previous_pressed];
  uint8_t v;
  if ((presses & pair) == pair) {
    window = 2;
    v = 2;
  } else {
    // Without a fresh pair the window runs down: an armed 2 answers true and leaves 1, then 1
    // answers false and leaves 0. A window of 0 returns before the subtraction, so it cannot wrap
    // to 255.
    v = window;
    if (v == 0) return false;
  }
  // A pair pressed during a parry stays armed until the parry ends.
  if (p->wk.rtn[1] == cmd_mode_parry) return false;
  window = static_cast<uint8_t>(v - 1);
  return v != 1;
}

// Works on the same window byte as play_roll's inline test, so each call that gets as far as the
// countdown uses up one step for both.
extern "C" int32_t pl_lplk_ck(PLW* p) {
  return play_pair_window(p, pair_lp_lk, p->common_cmd[lp_lk_window].report) ? 1 : 0;
}

bool play_roll(PLW* p, play_roll_kind kind) {
  // These refusals come before the window test, so a CPU player, an airborne player or one without
  // an evasion move leaves the window as it was.
  if (p->cpu != 0 || pl_evasion_kind(p) == 0 || p->airborne != 0) return false;
  if (kind == play_roll_lplk) {
    if (play_call::pl_lplk_ck(p) == 0) return false;
  } else if (!play_pair_window(p, pair_lp_lk, p->common_cmd[lp_lk_window].report)) {
    return false;
  }
  if (kind != play_roll_inline) {
    play_call::pl_escape_set(p);
  } else {
    pl_escape_set(p);
  }
  return true;
}

bool play_actions(PLW* p, play_roll_kind roll) {
  return play_roll(p, roll) || play_charge(p) || play_throw(p) || play_attack(p);
}

bool play_charge(PLW* p) {
  if (sp_gauge_up_ck(p) == 0) return false;
  play_call::sp_gauge_up_set(p);
  return true;
}

bool play_throw(PLW* p) {
  if (play_call::pl_nage_ck(p) == 0) return false;
  play_call::pl_nage_set(p);
  return true;
}

bool play_attack(PLW* p) {
  if (play_call::pl_atck_ck(p) == 0) return false;
  play_call::pl_atck_set(p);
  return true;
}

bool play_jump(PLW* p) {
  if (pl_jump_ck(p) == 0) return false;
  play_call::pl_jump_set(p);
  return true;
}

bool play_guard(PLW* p) {
  if (pl_guard_ck(p) == 0) return false;
  pl_guard_set(p);
  return true;
}

bool play_dash(PLW* p) {
  if (pl_dash_kind(p) == 0) return false;
  // The flags must equal exactly 1, and forward wins when both are set.
  if (p->dash_forward_seen == 1) {
    pl_fdash_set(p);
    return true;
  }
  if (p->dash_back_seen == 1) {
    pl_bdash_set(p);
    return true;
  }
  return false;
}

void play_advance(PLW* p) { pl_char_move(p); }

int32_t play_walk_speed(PLW* p, uint8_t direction) {
  uint32_t offset = 4u * direction;
  if (!speed_record(p->rates[1], offset, 4, "walk rate outside module memory")) return 0;
  uint32_t at = p->rates[1] + offset;
  int32_t v = static_cast<int32_t>(port_read32(at));
  // Negating through unsigned keeps the most negative value defined: it wraps back to itself
  // instead of overflowing.
  return p->wk.facing != 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(v)) : v;
}

void play_jump_speeds(PLW* p, uint32_t entry) {
  uint32_t offset = jump_entry_size * entry;
  uint32_t at = p->rates[0] + offset;
  int32_t v[4] = {0, 0, 0, 0};
  // All 16 bytes are checked at once, so the player gets either a complete entry or four zeros.
  // Entry 2, for example, reads the words at +32, +36, +40 and +44. The fields are written in both
  // cases, so no speed of an earlier jump survives.
  if (speed_record(p->rates[0], offset, jump_entry_size, "jump rate outside module memory")) {
    for (uint32_t i = 0; i < 4; i++) v[i] = static_cast<int32_t>(port_read32(at + 4 * i));
  }
  p->wk.speed_x = v[0];
  p->wk.speed_y = v[1];
  p->wk.accel_x = v[2];
  p->wk.accel_y = v[3];
}

void play_landing_effects(PLW* p) {
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
}

int32_t play_scale(int32_t v, int32_t mul, int32_t div) {
  // Multiplying as unsigned makes the wrap defined: 0x10000 times 0x10000 gives 0. The division is
  // signed, so -7 * 3 / 2 gives -10, not -11. `div` must not be 0.
  int32_t product = static_cast<int32_t>(static_cast<uint32_t>(v) * static_cast<uint32_t>(mul));
  return product / div;
}
