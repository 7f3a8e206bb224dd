// A guarded hit: the guard on the ground (damage mode 1), pushed back along the floor in its
// standing or crouching posture, and the guard in the air (mode 2), flown back in an arc onto the
// jump landing. An empty guard-crush gauge turns either into the guard crush, a stagger held by
// the stun timer +418.
#include "data_symbols.h"
#include "game/player/damage_routine.h"
#include "game/player/play_steps.h"
#include "game/player/routine_word.h"
#include "port/plugins/rule_hook_call.h"
#include "port/runtime/module_address.h"

namespace {

constexpr uint8_t mode_air_guard = 2;
constexpr int32_t hook_gc_init = 4;
constexpr uint8_t crush_frames = 60;
constexpr uint32_t anim_stand_guard = 12;
constexpr uint32_t anim_crouch_guard = 15;
constexpr uint32_t anim_air_guard = 18;
constexpr uint32_t anim_crush_stand = 43;
constexpr uint32_t anim_crush_crouch = 44;
constexpr uint32_t anim_crush_air = 45;
constexpr uint32_t anim_crush_landing = 35;
constexpr uint32_t anim_jump_landing = 17;
constexpr uint16_t lever_away = 0x08;
constexpr uint16_t lever_down = 0x02;
constexpr int32_t fall_accel = -0x6800;  // -0.40625 a frame, 16.16
constexpr int32_t rise_speed = 0x10000;
constexpr int32_t flight_fastest = -0x60000;
constexpr int16_t flight_longest = 19;
constexpr uint8_t escape_blocked = 1;

void guard_posture(PLW* p, bool crouch) {
  p->crouching = crouch ? 1 : 0;
  dm_anim(p, crouch ? anim_crouch_guard : anim_stand_guard);
}

// What a CPU guard crouches against: the opponent's air attack step, or a crouching opponent on
// the ground.
bool cpu_crouches(const PLW* o) { return o->air_step != 0 || (o->airborne == 0 && o->crouching != 0); }

// The air guard's arc: back away from the opponent at x speed `speed` (negated by rate_x_dir when
// the player faces smaller x), rising at 1.0 and falling back.
void flight_speeds(PLW* p, int32_t speed) {
  p->wk.speed_x = speed;
  p->wk.accel_x = 0;
  hit_call::rate_x_dir(p);
  p->wk.accel_y = fall_accel;
  p->wk.speed_y = rise_speed;
}

bool landed(PLW* p) { return play_call::land_pos_ck(p) != 0 && p->wk.speed_y < 0; }

void landing_effects(PLW* p) {
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
}

int32_t flight(PLW* p) {
  pl_rate_add(&p->wk);
  if (!landed(p)) {
    pl_char_move(p);
    return 0;
  }
  pl_routine_set(p, 0, 3, 2);
  play_call::land_pos_set(p);
  p->attacking = 0;
  p->airborne = 0;
  pl_char_set(p, 0, anim_jump_landing);
  landing_effects(p);
  return 0;
}

}  // namespace

extern "C" {

int32_t dm_grd_init(PLW* p) {
  p->wk.rtn[2] = 2;
  dm_face_opponent(p);
  if (p->airborne != 0) {
    p->step_countdown = 10;
    p->airborne = dm_airborne;
    p->damage_mode = mode_air_guard;
    if (p->guard_value < 0) return dm_grd_piyo(p);
    dm_anim(p, anim_air_guard);
    dm_start_now(p);
    return 0;
  }
  p->wk.timer0 = 0;
  p->wk.timer1 = 0;
  p->damage_mode = dm_mode_ground_guard;
  if (p->guard_value < 0) return dm_grd_piyo(p);
  if (p->cpu == 0) {
    // A human guard keeps its posture; the mode starts after the init step's hit-stop count.
    dm_anim(p, p->crouching != 0 ? anim_crouch_guard : anim_stand_guard);
    return 0;
  }
  guard_posture(p, cpu_crouches(pl_opponent(p)));
  dm_start_now(p);
  return 0;
}

int32_t dm_grd_piyo(PLW* p) {
  if (port_rule_hook_set(hook_gc_init)) {
    port_rule_hook_run(hook_gc_init, port_addr(p));
  } else {
    gc_init_vanilla(p);
  }
  p->stun_decay = 0;
  p->stun = 0;
  p->crush_stun = crush_frames;
  p->wk.timer0 = 0;
  if (p->airborne != 0) {
    dm_anim(p, anim_air_guard);
  } else {
    dm_anim(p, p->crouching != 0 ? anim_crouch_guard : anim_stand_guard);
  }
  return 0;
}

int32_t pl_dm10(PLW* p) {
  dm_element(p) = 0;
  p->wk.rtn[2] = 1;
  if (p->crush_stun == 0) return pl_dm11(p);
  p->escape_block = escape_blocked;
  p->wk.rtn[2] = 3;
  dm_anim(p, p->crouching != 0 ? anim_crush_crouch : anim_crush_stand);
  pl_char_move(p);
  return 0;
}

int32_t pl_dm11(PLW* p) {
  if (hit_back_sub(p, 1) != 0) {
    // Face back along the push.
    p->wk.facing = (p->push_direction & 1) ^ 1;
    dm_reaction_end(p);
    return 0;
  }
  if (p->vitality < 0 || p->crush_stun != 0) {
    pl_char_move(p);
  } else if (p->cpu != 0) {
    guard_posture(p, cpu_crouches(pl_opponent(p)));
  } else if ((p->lever_opponent[lever_current] & lever_away) != 0) {
    guard_posture(p, (p->lever_opponent[lever_current] & lever_down) != 0);
  } else {
    pl_char_move(p);
  }
  return 0;
}

int32_t pl_dm12(PLW* p) {
  dm_reaction_end(p);
  return 0;
}

// The crush stagger waits for the stun timer, then ends as a guard does.
int32_t pl_dm13(PLW* p) {
  if (p->crush_stun != 0) {
    pl_char_move(p);
  } else {
    p->pushback_steps = 10;
    p->wk.rtn[2] = 2;
  }
  return 0;
}

int32_t pl_dm14(PLW* p) { return pl_dm13(p); }

int32_t pl_dm20(PLW* p) {
  uint8_t exempt = dm_hit_record_flag(p);
  dm_element(p) = 0;
  p->wk.rtn[2] = 1;
  p->airborne = dm_airborne;
  pl_direction(p) = 0xFF;
  if (p->crush_stun != 0) {
    p->wk.timer0 = flight_longest;
    p->wk.rtn[2] = 3;
    p->escape_block = escape_blocked;
    p->wk.accel_x = 0;
    p->wk.accel_y = fall_accel;
    p->wk.speed_x = flight_fastest;
    p->wk.speed_y = rise_speed;
    hit_call::rate_x_dir(p);
    dm_anim(p, anim_crush_air);
    p->pushback_steps = 10;
    p->wk.rtn[2] = 4;
    return pl_dm24(p);
  }
  int32_t speed = flight_fastest;
  int16_t frames = flight_longest;
  uint8_t s = pl_opponent(p)->strength;
  if (exempt == 0 && s < 3) {
    speed = -static_cast<int32_t>(4 + s) << 16;
    frames = static_cast<int16_t>(11 + 4 * s);
  }
  p->wk.timer0 = frames;
  flight_speeds(p, speed);
  return pl_dm21(p);
}

int32_t pl_dm21(PLW* p) {
  p->pushback_taken = 0;
  // Against the screen edge the guard push-back goes on while the player flies.
  if (p->edge_pushed != 0 && hit_back_sub(p, 1) == 1) p->wk.rtn[2] = 2;
  return flight(p);
}

int32_t pl_dm22(PLW* p) { return flight(p); }

int32_t pl_dm23(PLW* p) {
  p->pushback_steps = 10;
  p->wk.rtn[2] = 4;
  return pl_dm24(p);
}

int32_t pl_dm24(PLW* p) {
  pl_rate_add(&p->wk);
  if (landed(p)) {
    // The air crush lands as the ground crush: mode 1 waits for the stun timer.
    p->escape_block = escape_blocked;
    p->damage_mode = dm_mode_ground_guard;
    p->wk.rtn[2] = 3;
    play_call::land_pos_set(p);
    landing_effects(p);
    p->crouching = 1;
    p->attacking = 0;
    p->airborne = 0;
    p->crush_stun = crush_frames;
    p->wk.timer0 = 0;
    dm_anim(p, anim_crush_landing);
  }
  pl_char_move(p);
  return 0;
}

}  // extern "C"
