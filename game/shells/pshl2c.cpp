// Character 0x2c's shells, three kinds behind one entry: 0 a strike diving from behind and above
// onto the opponent, which attacks on the floor after a landed dive while the owner's special
// lasts, else flies off, and bounces away when the owner is hit; 1 a double of the owner that
// drops in, stands at the owner's mirror point beyond the opponent copying the animation the
// owner's frames name, and flies off when they stop naming one; 2 a hit box laid on the owner,
// armed by the owner's frame markers. Kinds 0 and 1 pass through what they hit (their outcome is
// recorded in +339) and show only while the owner shows.
#include "game/player/hit_boxes.h"
#include "game/shells/shell_template.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr int32_t one = 0x10000;
constexpr uint8_t special_mode = 8, box_mode = 7;
constexpr uint8_t out_of_checks = 2;  // +0
constexpr uint8_t persistent_margin_x = 64;
constexpr uint16_t drawn_over = 1284;  // +38/+39 = 4/5
constexpr int32_t drop_height = 208;   // plus the owner's vertical scale, not times it
constexpr int16_t fly_off_frames = 30;
constexpr uint32_t frame_attack = 9, frame_sound = 15;

// Kind 0.
constexpr int32_t dive_vx = 8 * one, dive_vy = -9 * one;
constexpr int32_t thrown_vx = 6 * one, thrown_vy = 8 * one, thrown_ay = -0x6000;
constexpr uint32_t dive_anim = 0, landing_anim = 2, thrown_anim = 3, thrown_end_anim = 4, floor_anim = 8;
constexpr int32_t floor_voice = 41, fly_off_voice = 22;
enum : uint8_t { dive, landing, fly_off, floor_attack, thrown, thrown_end };

// Kind 1.
constexpr int32_t double_ahead = 256;
constexpr int32_t drop_vx = 4 * one, drop_vy = -8 * one, leave_vx = 4 * one, leave_vy = 8 * one;
constexpr uint32_t double_anim = 5, leave_anim = 80;
constexpr int32_t leave_voice = 21;
constexpr uint8_t sound_numbers = 8;
enum : uint8_t { drop, mirror, leave };

// Kind 2.
constexpr uint32_t box_anim = 11;

bool owner_in_special(const PLW* o) { return shell_owner_in_mode(o, special_mode); }

int16_t behind_distance(uint8_t strength) { return strength == 0 ? 160 : strength == 1 ? 128 : 96; }

// The owner's y plus 208 + its vertical scale: the aligned float sum, truncated.
int16_t drop_start_y(const PLW* o) {
  uint32_t h = ps2_float_add_aligned(ps2_float_from_int(drop_height), ps2_float_bits(o->wk.scale_y));
  return static_cast<int16_t>(o->wk.y_int + ps2_float_to_int(h));
}

void step_xy(HITCK_WORK* s) {
  s->wk.x += s->wk.speed_x;
  s->wk.y += s->wk.speed_y;
}

bool above_floor(const HITCK_WORK* s) { return s->wk.y_int >= shell_owner(s)->floor_y; }

void to_floor(HITCK_WORK* s) {
  s->wk.y_frac = 0;
  s->wk.y_int = shell_owner(s)->floor_y;
}

void to_erase_hidden(HITCK_WORK* s) {
  s->wk.rtn[2] = 0;
  s->wk.shown = 0;
  s->wk.phase++;
}

// Counts the fly-off's frames; the last one ends the shell hidden.
void count_fly_off(HITCK_WORK* s) {
  int16_t t = s->wk.timer0;
  s->wk.timer0 = static_cast<int16_t>(t - 1);
  if (t == 1) to_erase_hidden(s);
}

void arm(HITCK_WORK* s) {
  s->no_more_hits = 0;
  s->wk.live = 1;
}

// The set-up head of the passing kinds: hit data, no outcome, persistent.
void pass_through_head(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  s->wk.rtn[2] = 0;
  s->wk.phase++;
  s->wk.char_data = o->wk.char_data;
  s->hit_count = s->hit_count_start = 0;
  s->stays = 1;
  s->hit_result = 0;
  shell_set_flags(s, 0);
  pshl_tbl_set(s, 0);
}

// The look every kind takes at its set-up: unit scales and factors, the owner's draw stack,
// palette and facing, margins 16, 16, 64, 64, blend `blend`, priority `prio`.
void look(HITCK_WORK* s, uint16_t blend, int8_t prio) {
  PLW* o = shell_owner(s);
  shell_int_look(s, o, shell_extent);
  s->wk.scale_x = s->wk.scale_y = s->wk.scale_z = 1.0f;
  s->wk.prio = prio;
  s->wk.stack = o->wk.stack;
  s->wk.facing = o->wk.facing;
  s->wk.trans_type = blend & 0xFF;
  s->wk.trans_no = static_cast<uint8_t>(blend >> 8);
  uint8_t* m = shell_margins(s);
  m[2] = m[3] = persistent_margin_x;
}

// The double's animation follows the number the owner's frame names (byte 2); 0 forgets the
// copied number, so the next one restarts even the same animation. It stands at the owner's
// mirror point across the opponent.
void mirror_owner(HITCK_WORK* s, int8_t a) {
  PLW* o = shell_owner(s);
  if (a == 0) s->wk.kind[2] = 0;
  if (static_cast<uint8_t>(a) != s->wk.kind[2]) {
    shell_anim(s, static_cast<uint32_t>(static_cast<int32_t>(a)));
    s->wk.kind[2] = static_cast<uint8_t>(a);
  }
  s->wk.x_int = static_cast<int16_t>(2 * shell_opponent(o)->wk.x_int - o->wk.x_int);
  s->wk.y_int = o->wk.y_int;
}

// The sound number of the double's frame (byte 15): played once when a frame first carries it,
// again only after a frame without one; numbers past 8 are ignored.
void frame_voice(HITCK_WORK* s) {
  uint8_t f = hit_frame_byte(&s->wk, frame_sound);
  if (f > sound_numbers) return;
  if (f == 0) {
    s->wk.timer1 = 0;
  } else if (f != s->wk.timer1) {
    s->wk.timer1 = f;
    VorqSnd_cm_vo_Req(shell_opponent(shell_owner(s)), pshl2c_se_tbl__287[f - 1]);
  }
}

void voice_on_screen(HITCK_WORK* s, int32_t voice) {
  if (screen_lr_ck(&s->wk) != 0) VorqSnd_wk_vo_Req(&s->wk, voice);
}

}  // namespace

extern "C" {

void pshl2c_move(HITCK_WORK* s) { shell_call(pshl2c_jmp_tbl__44, shell_kind(s), "pshl2c_jmp_tbl__44", s); }

void pshl2c_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl2c_00_jmp_tbl__49, "pshl2c_00_jmp_tbl__49"); }
void pshl2c_01_move(HITCK_WORK* s) { shell_phase_entry(s, pshl2c_01_jmp_tbl__158, "pshl2c_01_jmp_tbl__158"); }
void pshl2c_02_move(HITCK_WORK* s) { shell_phase_entry(s, pshl2c_02_jmp_tbl__227, "pshl2c_02_jmp_tbl__227"); }

// ---- Kind 0: the dive ----

// Starts behind the owner by its strength and 208 + sy above it, diving forward and down.
void pshl2c_00_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  pass_through_head(s);
  int16_t t = obj_scaled(behind_distance(o->strength), o->wk.scale_x);
  bool facing = o->wk.facing != 0;
  s->wk.speed_x = facing ? dive_vx : -dive_vx;
  s->wk.x_int = static_cast<int16_t>(facing ? o->wk.x_int - t : o->wk.x_int + t);
  s->wk.y_int = drop_start_y(o);
  s->wk.speed_y = dive_vy;
  s->wk.accel_y = 0;
  shell_anim(s, dive_anim);
  look(s, drawn_over, -1);
  s->hit_result = 0;
  s->wk.timer1 = 0;
}

// No freeze wait in this object.
void pshl2c_00_mov(HITCK_WORK* s) {
  s->wk.shown = shell_owner(s)->wk.shown;
  shell_call(pshl2c_00_jmp_tbl__71, s->wk.rtn[2], "pshl2c_00_jmp_tbl__71", s);
}

// Once its hit is recorded it drops straight; an owner hit throws it off; on the floor it attacks
// after a landed hit while the owner's special lasts, else lands.
void pshl2c_000(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  shell_char_move(s);
  if (s->hit_result == 0) s->wk.x += s->wk.speed_x;
  s->wk.y += s->wk.speed_y;
  if (shell_owner_hit(o)) {
    s->wk.accel_y = thrown_ay;
    s->wk.speed_x = s->wk.facing != 0 ? -thrown_vx : thrown_vx;
    s->wk.speed_y = thrown_vy;
    s->wk.rtn[2] = thrown;
    shell_anim(s, thrown_anim);
    return;
  }
  if (above_floor(s)) return;
  to_floor(s);
  if (s->hit_result == 1 && owner_in_special(o)) {
    s->hit_result = 0;
    arm(s);
    s->wk.rtn[2] = floor_attack;
    shell_anim(s, floor_anim + s->strength);
  } else {
    s->wk.rtn[2] = landing;
    shell_anim(s, landing_anim);
  }
}

void pshl2c_001(HITCK_WORK* s) {
  shell_char_move(s);
  if (s->wk.frame_b3 == 0) return;
  s->wk.timer0 = fly_off_frames;
  s->wk.rtn[2] = fly_off;
  s->wk.speed_x = -s->wk.speed_x;
  s->wk.speed_y = -s->wk.speed_y;
}

void pshl2c_002(HITCK_WORK* s) {
  shell_char_move(s);
  step_xy(s);
  count_fly_off(s);
}

// Frames naming byte 2 re-arm it and carry it on at half speed; every other recorded contact
// asks the voice. Marker 2 without a landed hit goes back to the landing; any marker left then
// sends it off.
void pshl2c_003(HITCK_WORK* s) {
  shell_char_move(s);
  if (s->wk.frame_b2 != 0) {
    arm(s);
    s->wk.x += s->wk.speed_x / 2;
    if (s->hit_result != 0) {
      s->hit_result = 0;
      if (s->wk.timer1 == 0) VorqSnd_wk_vo_Req(&s->wk, floor_voice);
      s->wk.timer1 = static_cast<int16_t>(s->wk.timer1 ^ 1);
    }
  }
  if (s->wk.frame_b3 == 2) {
    s->wk.frame_b3 = 0;
    if (s->hit_result != 1) {
      s->wk.rtn[2] = landing;
      shell_anim(s, landing_anim);
    }
  }
  if (s->wk.frame_b3 != 0) {
    s->wk.rtn[2] = fly_off;
    s->wk.timer0 = fly_off_frames;
    s->wk.speed_y = -s->wk.speed_y;
    voice_on_screen(s, fly_off_voice);
  }
}

void pshl2c_004(HITCK_WORK* s) {
  shell_char_move(s);
  step_xy(s);
  s->wk.speed_y += s->wk.accel_y;
  if (above_floor(s)) return;
  s->no_more_hits = 0;
  to_floor(s);
  s->wk.rtn[2] = thrown_end;
  shell_anim(s, thrown_end_anim);
}

void pshl2c_005(HITCK_WORK* s) {
  shell_char_move(s);
  if (shell_ended(s)) to_erase_hidden(s);
}

void pshl2c_00_die(HITCK_WORK* s) { shell_call(pshl2c_00_die_tbl__138, s->wk.rtn[0], "pshl2c_00_die_tbl__138", s); }

// ---- Kind 1: the mirror double ----

// Drops from 256 x scale ahead of the owner and 208 + sy above it, back toward the owner.
void pshl2c_01_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  pass_through_head(s);
  s->wk.timer1 = 0;
  s->wk.kind[2] = 0;
  shell_anim(s, double_anim);
  frame_voice(s);
  bool facing = o->wk.facing != 0;
  s->wk.x_int = shell_offset(o->wk.x_int, double_ahead, o->wk.scale_x, facing);
  s->wk.speed_x = facing ? -drop_vx : drop_vx;
  s->wk.y_int = drop_start_y(o);
  s->wk.speed_y = drop_vy;
  s->wk.accel_y = 0;
  look(s, drawn_over, 1);
}

void pshl2c_01_mov(HITCK_WORK* s) {
  s->wk.shown = shell_owner(s)->wk.shown;
  shell_call(pshl2c_01_jmp_tbl__176, s->wk.rtn[2], "pshl2c_01_jmp_tbl__176", s);
}

void pshl2c_100(HITCK_WORK* s) {
  shell_char_move(s);
  step_xy(s);
  if (above_floor(s)) return;
  s->no_more_hits = 0;
  to_floor(s);
  s->wk.rtn[2] = mirror;
  mirror_owner(s, static_cast<int8_t>(shell_owner(s)->wk.frame_b2));
}

// No animation step of its own: it shows the first frame of the animation it copies, and is
// armed again on frames without an attack.
void pshl2c_101(HITCK_WORK* s) {
  int8_t a = static_cast<int8_t>(shell_owner(s)->wk.frame_b2);
  if (a != 0) {
    mirror_owner(s, a);
    if (hit_frame_byte(&s->wk, frame_attack) == 0) arm(s);
    frame_voice(s);
    return;
  }
  s->wk.accel_y = 0;
  s->wk.speed_x = s->wk.facing != 0 ? -leave_vx : leave_vx;
  s->wk.speed_y = leave_vy;
  s->wk.timer0 = fly_off_frames;
  s->wk.rtn[2] = leave;
  shell_anim(s, leave_anim);
  voice_on_screen(s, leave_voice);
}

// Frames with a marker hold it in place; the count runs every frame.
void pshl2c_102(HITCK_WORK* s) {
  shell_char_move(s);
  frame_voice(s);
  if (s->wk.frame_b3 == 0) step_xy(s);
  count_fly_off(s);
}

void pshl2c_01_die(HITCK_WORK* s) { shell_call(pshl2c_00_die_tbl__207, s->wk.rtn[0], "pshl2c_00_die_tbl__207", s); }

// ---- Kind 2: the hit box on the owner ----

void pshl2c_02_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  s->wk.phase++;
  s->wk.char_data = o->wk.char_data;
  s->hit_result = 0;
  shell_set_flags(s, 0);
  s->hit_count = s->hit_count_start = 0;
  pshl_tbl_set(s, 0);
  s->wk.kind[2] = 0;
  s->wk.live = out_of_checks;
  s->wk.timer1 = 0;
  shell_anim(s, box_anim);
  shell_at_owner(s, o);
  look(s, shell_blend, 1);
  pshl2c_02_mov(s);
}

void pshl2c_02_mov(HITCK_WORK* s) { shell_call(pshl2c_02_jmp_tbl__242, s->wk.rtn[2], "pshl2c_02_jmp_tbl__242", s); }

// The owner's marker is the box's state: 1 armed, any other value out of the checks.
void pshl2c_200(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  if (shell_owner_in_mode(o, box_mode) && o->wk.frame_b3 != 0) {
    s->wk.live = o->wk.frame_b3;
    shell_at_owner(s, o);
    return;
  }
  s->wk.shown = 0;
  s->wk.live = out_of_checks;
  s->wk.phase++;
}

void pshl2c_201(HITCK_WORK* s) {
  s->wk.phase = work_phase_die;
  s->wk.shown = 0;
  s->wk.live = out_of_checks;
}

void pshl2c_02_die(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  s->wk.shown = 0;
  s->wk.phase++;
  o->registered_work = 0;
  shell_count_down(o);
}

void pshl2c_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
