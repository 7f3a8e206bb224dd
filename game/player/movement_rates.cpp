// The shared movement layer of every fighter's move code: 16.16 rate steps, the stance setters
// (stand, crouch, crouch-walk, jump, land, fall), the landing test against the floor and the
// small state tests. The player state machine repeats several of these inline; these are the
// named versions the character code and rule modules call.
#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/module_range.h"
#include "game/player/char_frame.h"
#include "game/player/play_steps.h"
#include "game/player/routine_word.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr int32_t fall_accel_y = -20480;  // -0.3125 pixels a frame per frame
// Characters whose jump start holds five frames instead of two.
constexpr uint8_t long_jump_chars[] = {0x04, 0x06, 0x18};

uint8_t* byte_at(PLW* p, uint32_t offset) { return reinterpret_cast<uint8_t*>(p) + offset; }
// Fields wider than a byte at odd offsets are cleared byte by byte, as the console could only.
void clear_bytes(PLW* p, uint32_t offset, uint32_t n) {
  for (uint32_t i = 0; i < n; i++) byte_at(p, offset)[i] = 0;
}

bool in_attack_mode(const PLW* p) { return p->wk.phase == 1 && p->wk.rtn[0] == 0 && p->wk.rtn[1] == 5; }

// Byte 11 of the current animation frame; a frame outside module memory counts 0 and is reported.
int32_t foot_offset(const PLW* p) {
  if (!port_in_module(p->wk.frame, sizeof(CHAR_FRAME))) {
    port_asm_hole("land_pos_ck: animation frame outside module memory");
    return 0;
  }
  return static_cast<int8_t>(port_at<CHAR_FRAME>(p->wk.frame)->foot);
}

int32_t landed(const PLW* p, int32_t offset) {
  return static_cast<int16_t>(p->wk.y_int + offset) < p->floor_y ? 1 : 0;
}

void rates_y_step(WORK* w) {
  w->y += w->speed_y;
  w->speed_y += w->accel_y;
}

// The super-jump command record, +616..+623.
void clear_super_jump(PLW* p) { clear_bytes(p, 616, 8); }

// A 16.16 sum scaled by an effect's float scale with the console's float rules, truncated.
int32_t scaled(int32_t v, float scale) {
  return ps2_float_to_int(ps2_float_mul(ps2_float_from_int(v), ps2_float_bits(scale)));
}

}  // namespace

extern "C" {

int32_t pl_rate_add_x(PLW* p) {
  p->wk.x += p->wk.speed_x;
  p->wk.speed_x += p->wk.accel_x;
  return 0;
}

int32_t pl_rate_add_y(PLW* p) {
  rates_y_step(&p->wk);
  return 0;
}

int32_t rate_add_nm(PLW* p) {
  pl_rate_add_x(p);
  pl_rate_add_y(p);
  return 0;
}

int32_t pl_rate_dir_x(PLW* p) {
  if (p->wk.facing != 0) {
    p->wk.x += p->wk.speed_x;
  } else {
    p->wk.x -= p->wk.speed_x;
  }
  p->wk.speed_x += p->wk.accel_x;
  return 0;
}

int32_t pl_rate_dir(PLW* p) {
  pl_rate_dir_x(p);
  pl_rate_add_y(p);
  return 0;
}

int32_t pl_rate_clr(PLW* p) {
  p->wk.speed_x = p->wk.speed_y = p->wk.accel_x = p->wk.accel_y = 0;
  return 0;
}

int32_t pl_rate_clr_x(PLW* p) {
  p->wk.speed_x = p->wk.accel_x = 0;
  return 0;
}

int32_t pl_rate_clr_y(PLW* p) {
  p->wk.speed_y = p->wk.accel_y = 0;
  return 0;
}

int32_t rate_x_dir(PLW* p) {
  if (p->wk.facing == 0) {
    p->wk.speed_x = static_cast<int32_t>(0u - static_cast<uint32_t>(p->wk.speed_x));
    p->wk.accel_x = static_cast<int32_t>(0u - static_cast<uint32_t>(p->wk.accel_x));
  }
  return 0;
}

// An effect work's step with its float scales; the rates record gives the accelerations' decay.
int32_t rate_add_sub(WORK* w, int32_t* rates) {
  w->accel_x -= rates[5];
  w->x += scaled(w->accel_x + w->speed_x, w->scale_x);
  w->accel_y -= rates[6];
  w->y += scaled(w->accel_y + w->speed_y, w->scale_y);
  return 0;
}

int32_t land_pos_set(PLW* p) {
  p->wk.y = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(p->floor_y)) << 16);
  return 0;
}

int32_t land_pos_ck(PLW* p) { return landed(p, in_attack_mode(p) ? 0 : foot_offset(p)); }

int32_t land_pos_ck2(PLW* p, int32_t extra) {
  int32_t offset = in_attack_mode(p) ? extra : static_cast<int16_t>(extra + foot_offset(p));
  return landed(p, offset);
}

int32_t pl_jump_sub(PLW* p) {
  pl_rate_add(&p->wk);
  return land_pos_ck(p);
}

int32_t pl_to_normal(PLW* p) {
  pl_routine_set(p, 0, 0, 0);
  land_pos_set(p);
  pl_to_clr(p);
  p->crouching = 0;
  pl_char_set(p, 0, 0);
  return 0;
}

int32_t pl_to_sit(PLW* p) {
  pl_routine_set(p, 0, 0, 2);
  land_pos_set(p);
  pl_to_clr(p);
  p->crouching = 1;
  pl_char_set(p, 0, 1);
  return 0;
}

int32_t pl_sit_set(PLW* p) {
  pl_routine_set(p, 0, 1, 0);
  pl_char_set(p, 0, 7);
  return 0;
}

int32_t pl_stand_set(PLW* p) {
  pl_routine_set(p, 0, 1, 2);
  pl_char_set(p, 0, 4);
  return 0;
}

int32_t pl_swalk_set(PLW* p) {
  pl_routine_set(p, 0, 2, 3);
  p->crouching = 1;
  p->wk.kind[2] = 0;
  // The table speed is mirrored first, then divided, so -5 / 3 truncates to -1.
  p->wk.speed_x = play_walk_speed(p, 0) / 3;
  pl_char_set(p, 0, 41);
  return 0;
}

int32_t pl_here_ck(PLW* p) {
  if (sys_work()->join_hold == 0) return 0;
  pl_routine_set(p, 0, 0, 3);
  p->round_flag = 1;
  pl_char_set(p, 0, 42);
  return 1;
}

int32_t pl_jump_rate(PLW* p) {
  int8_t direction = static_cast<int8_t>(p->wk.kind[2]);
  if (direction == 0 || direction == 1 || direction == -1) {
    play_jump_speeds(p, direction == 0 ? 0u : direction == 1 ? 1u : 2u);
  }
  if (p->wk.facing != 0) {
    p->wk.speed_x = static_cast<int32_t>(0u - static_cast<uint32_t>(p->wk.speed_x));
    p->wk.accel_x = static_cast<int32_t>(0u - static_cast<uint32_t>(p->wk.accel_x));
  }
  return 0;
}

int32_t pl_jump_set(PLW* p) {
  p->crouching = 0;
  p->wk.rtn[1] = 3;
  p->wk.phase = 1;
  p->wk.rtn[0] = 0;
  p->stored_presses = 0;
  p->step_countdown = 8;
  p->fall_attack2 = 0;
  pl_step_404(p) = 0;
  p->step_339 = 0;
  clear_super_jump(p);
  p->wk.rtn[2] = p->jump_kind == 1 ? 9 : 0;
  uint16_t lever = p->lever_opponent[0];
  p->wk.kind[2] = (lever & 0x4) != 0 ? 1 : (lever & 0x8) != 0 ? 0xFF : 0;
  int16_t hold = 2;
  for (uint8_t c : long_jump_chars) {
    if (p->wk.char_id == c) hold = 5;
  }
  if (p->groove_props490[4] == 1) hold = 6;  // +494: the longest jump start
  p->step_timer = hold;
  pl_char_set(p, 0, 16);
  pl_jump_rate(p);
  return 0;
}

int32_t pl_land_set(PLW* p) {
  p->crouching = 0;
  pl_routine_set(p, 0, 3, 2);
  land_pos_set(p);
  p->stored_presses = 0;
  p->attacking = 0;
  p->airborne = 0;
  clear_super_jump(p);
  p->fall_attack2 = 0;
  int8_t kind = static_cast<int8_t>(p->jump_kind);
  p->jump_kind = 0;
  p->step_timer = kind == -1 ? 7 : 0;
  pl_char_set(p, 0, 17);
  pl_to_clr(p);
  return 0;
}

int32_t pl_to_ochi(PLW* p) {
  p->jump_kind = 0;
  pl_routine_set(p, 0, 3, 3);
  static const uint16_t bytes[] = {420, 409, 404, 474, 339, 461, 437, 335, 332, 399,
                                   436, 408, 531, 387, 418, 350, 422, 331, 381, 431};
  for (uint16_t at : bytes) clear_bytes(p, at, 1);
  clear_bytes(p, 427, 4);
  static const uint16_t halves[] = {466, 320, 402, 433, 524, 516, 478, 416, 580, 506};
  for (uint16_t at : halves) clear_bytes(p, at, 2);
  PLW* o = port_at<PLW>(p->opponent);
  if (o->move_priority != 0) {
    // A throw in progress drops both: the partner falls too, straight down.
    o->move_priority = 0;
    pl_to_ochi(o);
    o->wk.kind[2] = 0;
    o->wk.speed_x = o->wk.speed_y = 0;
    o->wk.accel_x = 0;
    o->wk.accel_y = fall_accel_y;
  }
  p->crouching = 0;
  pl_char_set(p, 0, 51);
  return 0;
}

int32_t pl_walk_ck(PLW* p) {
  if (p->cpu != 0) return 0;
  uint16_t lever = p->lever_face[0];
  return (lever & 0x3) == 0 && (lever & 0xC) != 0 ? 1 : 0;
}

int32_t pl_sit_ck(PLW* p) { return p->cpu == 0 && (p->lever_face[0] & 0x2) != 0 ? 1 : 0; }

int32_t walk_stop_check(PLW* p) {
  bool toward_left = (p->wk.facing == 0) == (p->wk.kind[2] == 0);
  return p->edge_pushed == (toward_left ? 1 : 2) ? 1 : 0;
}

int32_t pl_turn_ck(PLW* p) { return p->wk.facing != p->opponent_side ? 1 : 0; }

int32_t pl_fdash_ck(PLW* p) {
  return p->cpu == 0 && p->groove_props[0] != 0 ? p->dash_forward_seen : 0;
}

int32_t pl_bdash_ck(PLW* p) { return p->cpu == 0 && p->groove_props[0] != 0 ? p->dash_back_seen : 0; }

// Crouch walking and the two screen tests are switched off in the game; callers keep their shape.
int32_t pl_swalk_ck(PLW*) { return 0; }
int32_t pl_r_check(PLW*) { return 0; }
int32_t pl_screen_ck(PLW*) { return 0; }

int32_t pl_walk_rate(PLW* p) {
  p->wk.speed_x = play_walk_speed(p, p->wk.kind[2] == 0 ? 0 : 1);
  return 0;
}

int32_t pl_at_mv_x(PLW* p) {
  int8_t dx = static_cast<int8_t>(p->wk.frame_b2);
  if (dx != 0) {
    p->wk.x_int = static_cast<int16_t>(p->wk.facing != 0 ? p->wk.x_int + dx : p->wk.x_int - dx);
    p->wk.frame_b2 = 0;
  }
  return 0;
}

int32_t dist_init(PLW* p) {
  // The hit check's contact records: four words and a half word of "none".
  static const uint16_t words[] = {540, 548, 556, 564};
  for (uint16_t at : words) __builtin_memset(byte_at(p, at), 0xFF, 4);
  __builtin_memset(byte_at(p, 568), 0xFF, 2);
  return 0;
}

int32_t rate0e_fall_set(PLW* p) {
  p->wk.rtn[2] = 4;
  pl_sd_stop(p);
  p->wk.speed_x /= 2;
  if (p->wk.speed_y > 0) p->wk.speed_y = 0;
  p->wk.accel_y = fall_accel_y;
  return 0;
}

int32_t rate0e_plus_fall_set(PLW* p) {
  p->wk.rtn[2] = 3;
  pl_sd_stop(p);
  if (p->wk.speed_y > 0) p->wk.speed_y = 0;
  p->wk.accel_y = fall_accel_y;
  pl_char_set(p, 0, 51);
  return 0;
}

int32_t rate0e_land_set(PLW* p) {
  p->airborne = 0;
  p->wk.rtn[2] = 5;
  play_landing_effects(p);
  land_pos_set(p);
  pl_char_set(p, 0, 38);
  return 0;
}

}  // extern "C"
