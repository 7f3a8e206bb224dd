// Character 0x08's moves: five win types and four intro types chosen by the opponent, the claw's
// normals (some hop, leap or slide), four throws, the wall jump off the screen edges that opens
// specials 2, 4 and 13, and the special-move dispatchers with their steps: the taunt, rolling
// hops, the wall dive with its air grab and the air throw it leads to, the glide, a jumping
// attack, a back flip, a backward hop, the guard-cancel attack, and the supers (the wall super
// dive, the throw super, the rush and leap, the claw grab and the rolling super).
#include "game/chars/pl08.h"

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/player/down_steps.h"
#include "game/player/screen_edges.h"
#include "game/player/throw_calls.h"
#include "port/runtime/absent_services.h"

namespace pl08_call {

port_routine<void(PLW*, int32_t, int32_t)> pls08_set{::pls08_set, ::pls08_set};
port_routine<void(PLW*)> efct08_set{::efct08_set, ::efct08_set};
port_routine<int32_t(PLW*, PLW*, int32_t)> jp_catch_ck0{::jp_catch_ck0, ::jp_catch_ck0};

}  // namespace pl08_call

namespace {

// The claw (+406 and +960) and the mask (+961): 1 while worn.
using claw = mv_char_field<960, uint8_t>;
using mask = mv_char_field<961, uint8_t>;
// Special 4's glide floor and whether its attack has started.
using glide_floor = mv_char_field<964, int16_t>;
using glide_attack = mv_char_field<966, uint8_t>;
// The phase of the win types, the intro types and the named throws.
using phase = mv_char_field<967, uint8_t>;

constexpr uint16_t special_dive = 2;
constexpr uint16_t special_air_throw = 3;
constexpr uint16_t super_throw = 7;
constexpr uint16_t special_dive_super = 13;
constexpr uint8_t super_throw_held_step = 13;

constexpr uint16_t raw_left = 0x4;
constexpr uint16_t raw_sideways = 0xC;
constexpr uint16_t lever_any_direction = pl_lever_down | pl_lever_forward | pl_lever_back;
constexpr int32_t edge_reach = 160;     // the screen edge from the camera x, in pixels
constexpr int32_t steer = 4;            // pixels a frame of the dive's steering
constexpr int32_t grab_range = 46;      // the attack row of the air grab's range
constexpr int32_t dive_y_speed = 0x8C000;  // 8.75 added to the dive's aim

void next_phase(PLW* p) { phase::set(p, static_cast<uint8_t>(phase::get(p) + 1)); }

// +32: the win type, the intro type or the throw kind.
uint8_t& kind(PLW* p) { return p->wk.kind[0]; }

void voice(PLW* p, int32_t id) { move_call::VorqSnd_pl_vo_Req(p, id); }
void common_voice(PLW* p, int32_t id) { grab_call::VorqSnd_cm_vo_Req(p, id); }

void hosei(PLW* p) { throw_call::catch_hosei0(p); }

// The punches newly pressed: the high byte of +1272.
bool punch_pressed(const PLW* p) { return ((p->lever_face[lever_pressed] >> 8) & 7) != 0; }
uint16_t raw_lever(const PLW* p) { return p->lever_raw[lever_current]; }
bool human_sideways(const PLW* p) { return p->cpu == 0 && (raw_lever(p) & raw_sideways) != 0; }

void marker_clear(PLW* p) { p->wk.frame_b3 = 0; }

// The two landing tests of some steps: land_pos_ck is called twice and the second answer holds.
bool landed_twice(PLW* p) {
  play_call::land_pos_ck(p);
  return mv_landed(p);
}

void dust_and_sound(PLW* p) {
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
}

void on_floor(PLW* p) {
  play_call::land_pos_set(p);
  p->airborne = 0;
}

// x values written for facing 0: with +164 set the x speed is negated and the x acceleration 0.
void speeds_facing_0(PLW* p, int32_t vx, int32_t vy, int32_t ay) {
  mv_speeds(p, vx, vy, 0, ay);
  if (p->wk.facing != 0) p->wk.speed_x = -vx;
}

// The x speed and x acceleration negated when +164 is set.
void negate_x_when_facing(PLW* p) {
  if (p->wk.facing == 0) return;
  p->wk.speed_x = static_cast<int32_t>(0u - static_cast<uint32_t>(p->wk.speed_x));
  p->wk.accel_x = static_cast<int32_t>(0u - static_cast<uint32_t>(p->wk.accel_x));
}

// A record of four words going to +144, +152, +148, +156 (none for a strength past the table).
void speeds_of_row(PLW* p, const int32_t* row) {
  if (row != nullptr) mv_speeds(p, row[0], row[2], row[1], row[3]);
}

int32_t end_then_sit(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_sit(p);
  return 0;
}

// ---- Win types ----

void win_type_pick(PLW* p) {
  if (pl_opponent(p)->sex == 1) {
    kind(p) = 4;
    return;
  }
  kind(p) = static_cast<uint8_t>(Rnd() & 3);
  if (kind(p) == 2 && mask::get(p) != 0) return;
  if (kind(p) == 1 || kind(p) == 2) {
    kind(p) = 1;
    pl08_call::efct08_set(p);
  }
}

// ---- The wall jump (specials 2, 4, 13 and super 6) ----

// The take-off toward the screen edge 192 pixels left or right of the camera.
void wall_take_off(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return;
  p->airborne = 1;
  mv_advance(p);
  common_voice(p, 59);
  bool left = human_sideways(p) ? (raw_lever(p) & raw_left) != 0 : p->wk.x_int <= pl_screen_centre();
  if (left) {
    kabe_jmp_set_L(p);
  } else {
    kabe_jmp_set_R(p);
  }
}

// The flight to the edge: back on the floor without a wall it ends crouching; at the edge it
// moves toward, higher than 24 above the floor, it clings on animation 2/`cling`.
void wall_flight(PLW* p, bool dust, uint32_t cling) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y < 0 && mv_landed(p)) {
    if (dust) play_call::ef_gr_set(p, 0, 0);
    play_call::pl_land_sd(p);
    play_call::pl_to_sit(p);
    return;
  }
  mv_animate(p);
  uint8_t toward = p->wk.speed_x >= 0 ? 2 : 1;
  if (land_pos_ck2(p, -24) != 0 || p->edge_pushed != toward) return;
  p->step_timer = 4;
  p->scroll_hold = 1;
  mv_advance(p);
  mv_anim(p, 2, cling);
}

// The facing of the air throws: toward negative x unless a human holds the raw lever toward it,
// or (a CPU, or no sideways lever) the camera centre lies left of the player.
void throw_facing(PLW* p) {
  p->wk.facing = 0;
  if (human_sideways(p)) {
    if ((raw_lever(p) & raw_left) != 0) p->wk.facing = 1;
  } else if (pl_screen_centre() < p->wk.x_int) {
    p->wk.facing = 1;
  }
}

// The air throws' first step: step 3 (the hang and drop), or step 1 with a hop when the grab
// came within 24 pixels of the floor. The step chosen.
uint8_t throw_start(PLW* p, bool dust) {
  throw_facing(p);
  uint8_t step = 3;
  if (land_pos_ck2(p, -24) != 0) {
    play_call::land_pos_set(p);
    if (dust) dust_and_sound(p);
    step = 1;
    mv_speeds(p, -0x1000, 0x60000, 0, -0x8000);
    p->wk.timer1 = 8;
  }
  return step;
}

// ---- The dives (specials 2 and 13, super 6) ----

struct dive {
  bool super;
  uint32_t attack_anim;  // + strength
  int32_t (*land)(PLW*);
};
constexpr dive special_dive_steps = {false, 8, pl08_sp2_to_land};
constexpr dive super_dive_steps = {true, 29, pl08_sp6_to_land};

// The steering of x by 4 pixels a frame: a CPU toward 8 pixels left of the opponent, a human by
// the raw lever; then the flight and the landing within 32 of the floor.
void dive_fly(PLW* p, const dive& d) {
  if (p->cpu != 0) {
    int32_t dx = pl_opponent(p)->wk.x_int - p->wk.x_int;
    if (dx > 8) {
      p->wk.x_int = static_cast<int16_t>(p->wk.x_int + steer);
    } else if (dx < 8) {
      p->wk.x_int = static_cast<int16_t>(p->wk.x_int - steer);
    }
  } else if ((raw_lever(p) & raw_sideways) != 0) {
    p->wk.x_int = static_cast<int16_t>(p->wk.x_int + ((raw_lever(p) & raw_left) != 0 ? -steer : steer));
  }
  pl_rate_add(&p->wk);
  if (land_pos_ck2(p, 32) != 0) {
    d.land(p);
  } else {
    mv_animate(p);
  }
}

void dive_attack(PLW* p, const dive& d) {
  if (d.super) p->attacking = 1;
  mv_goto(p, 6);
  mv_anim(p, 2, d.attack_anim + mv_strength(p));
}

// The air grab: the throw super at step 0 (super 6), at step 13 (special 13), or special 3.
void dive_grab(PLW* p, const dive& d) {
  if (d.super || p->special_no == special_dive_super) {
    pl_super_set(p);
    p->special_no = super_throw;
    throw_call::ok_catch(p);
    throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
    voice(p, 19);
    if (!d.super) mv_goto(p, super_throw_held_step);
    return;
  }
  pl_special_set(p);
  p->special_no = special_air_throw;
  throw_call::ok_catch(p);
  throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
}

bool grab_allowed(PLW* p) { return pl08_call::jp_catch_ck0(p, pl_opponent(p), grab_range) != 0; }

// Step 5 of the dives: rising it flies; falling, a CPU grabs when it may or attacks near the
// floor, a human decides by a punch newly pressed and the lever.
void dive_decide(PLW* p, const dive& d) {
  if (p->wk.speed_y >= 0) {
    dive_fly(p, d);
  } else if (p->cpu != 0) {
    if (grab_allowed(p)) {
      dive_grab(p, d);
    } else if (land_pos_ck2(p, -40) != 0) {
      dive_attack(p, d);
    } else {
      dive_fly(p, d);
    }
  } else if (!punch_pressed(p)) {
    dive_fly(p, d);
  } else {
    mv_advance(p);
    if ((static_cast<uint16_t>(p->input_copy) & lever_any_direction) != 0 && grab_allowed(p)) {
      dive_grab(p, d);
    } else {
      dive_attack(p, d);
    }
  }
}

// The rebound after a dive: away from the opponent, onto step 7.
void dive_rebound(PLW* p, bool dust) {
  mv_goto(p, 7);
  play_call::land_pos_set(p);
  p->wk.facing = 1;
  mv_speeds(p, -0x30000, 0xC0000, 0, -0x1C000);
  p->airborne = 0;
  if (p->opponent_side == 0) {
    p->wk.accel_x = 0;
    p->wk.speed_x = 0x30000;
    p->wk.facing = 0;
  }
  mv_anim(p, 2, 11);
  play_call::pl_land_sd(p);
  if (dust) play_call::ef_gr_set(p, 0, 0);
}

// The rebound's landing within 32 of the floor once falling: true on that frame.
bool rebound_landed(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y >= 0 || land_pos_ck2(p, 32) == 0) return false;
  play_call::land_pos_set(p);
  p->crouching = 0;
  p->airborne = 0;
  play_call::pl_land_sd(p);
  return true;
}

int32_t rebound_take_off(PLW* p) {
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

// The clinging player on the screen edge it faces (x integer part from the camera's).
int16_t edge_x(const PLW* p) {
  return static_cast<int16_t>(pl_screen_centre() + (p->wk.facing != 0 ? edge_reach : -edge_reach));
}

// ---- Hops (special 1 and super 10) ----

// A bounce on landing, and on any marked frame without moving: back to `again` until the
// counter +30 runs below zero, then `done`.
void hop_bounce(PLW* p, uint8_t again, uint8_t done) {
  if (mv_marker(p) == 0) {
    pl_rate_add(&p->wk);
    if (!mv_landed(p)) {
      mv_animate(p);
      return;
    }
  }
  mv_goto(p, again);
  p->wk.timer1 = static_cast<int16_t>(p->wk.timer1 - 1);
  if (p->wk.timer1 < 0) mv_goto(p, done);
  on_floor(p);
  dust_and_sound(p);
  mv_animate(p);
}

// Super 10's leaps: x moves only while the speed and acceleration pull apart, while unmarked.
bool leap_moves(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) {
    if (static_cast<int64_t>(p->wk.speed_x) * p->wk.accel_x < 0) pl_rate_add_x(p);
    pl_rate_add_y(p);
  }
  if (!mv_landed(p)) return false;
  play_call::land_pos_set(p);
  return true;
}

// ---- The throw super's hits ----

// Hit k of the strength: its attack row from sp7_hit_dt_t[4 s + k].
void super_throw_hit(PLW* p, uint32_t k) {
  const uint8_t* rows = MV_STRENGTH_ROW(uint8_t, sp7_hit_dt_t, 4, mv_strength(p));
  if (rows != nullptr) down_call::catch_dm_calc(p, rows[k]);
}

void slam_effects(PLW* p) {
  pl_kick1_sd(pl_opponent(p), 0);
  move_call::ef_sp_gr_hit_set(p, 48, 0);
}

// A held hit on a marker with bit 7, then at the animation's end step 8 for strength `last`,
// or the next hit's animation.
void super_throw_hold(PLW* p, uint32_t k, bool carry) {
  mv_animate(p);
  if ((mv_marker(p) & 0x80) != 0) {
    marker_clear(p);
    super_throw_hit(p, k);
    pl_down3_sd(p, 0);
    if (carry) hosei(p);
    slam_effects(p);
  }
}

void super_throw_next(PLW* p, uint32_t last) {
  if (!pl_anim_ended(p)) return;
  if (mv_strength(p) == last) {
    mv_goto(p, 8);
    return;
  }
  mv_advance(p);
  mv_anim(p, 2, 27);
}

// A hop's landing: the next frame starts at the next animation step.
void hop_landed(PLW* p, uint8_t next) {
  play_call::land_pos_set(p);
  p->airborne = 0;
  dust_and_sound(p);
  p->wk.frame_timer = 1;
  mv_goto(p, next);
}

// The marker read as bits: true and the bit cleared when it is set.
bool take_bit(PLW* p, uint8_t bit) {
  if ((p->wk.frame_b3 & bit) == 0) return false;
  p->wk.frame_b3 = static_cast<uint8_t>(p->wk.frame_b3 & ~bit);
  return true;
}

// Marker 0 takes off: the jump sound and dust.
int32_t flip_take_off(PLW* p, bool test_first) {
  if (!test_first) mv_animate(p);
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    play_call::pl_jump_sd(p);
    play_call::ef_jmp_set(p);
    mv_goto(p, 2);
  }
  if (test_first) mv_animate(p);
  return 0;
}

void flip_landed(PLW* p) {
  on_floor(p);
  dust_and_sound(p);
}

// A landing of specials 4, 5 and 14 on animation 2/`anim`, then the crouch.
int32_t land_on(PLW* p, uint32_t anim) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y < 0 && mv_landed(p)) {
    mv_advance(p);
    on_floor(p);
    mv_anim(p, 2, anim);
    dust_and_sound(p);
  }
  mv_animate(p);
  return 0;
}

// The start flash on a marker, lifted on the next unmarked frame.
int32_t flash_on_marker(PLW* p, int32_t dx, int32_t dy) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    mv_flash_on(p, dx, dy);
    mv_advance(p);
  }
  return 0;
}

}  // namespace

extern "C" {

// ---- Win poses ----

int32_t pl08_win0(PLW* p) { return mv_win_face(p); }

int32_t pl08_win1(PLW* p) {
  mv_animate(p);
  if (mv_win_held()) return 0;
  phase::set(p, 0);
  mv_advance(p);
  win_type_pick(p);
  return 0;
}

int32_t pl08_win2(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(win_move_tbl__60), kind(p), p);
  return 0;
}

int32_t type0_win_001DA560(PLW* p) {
  if (phase::get(p) == 0) {
    mv_anim(p, 0, 44u + kind(p));
    next_phase(p);
    return 0;
  }
  move_call::score_wait_wait(p);
  return 0;
}

int32_t type4_win(PLW* p) {
  if (phase::get(p) == 0) {
    mv_anim(p, 0, 48);
    next_phase(p);
    return 0;
  }
  move_call::score_wait_wait(p);
  if (mv_marker(p) != 0) {
    marker_clear(p);
    pl08_call::pls08_set(p, 0, 0);
  }
  return 0;
}

int32_t type3_win(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(type3_win_tbl__73), phase::get(p), p);
  return 0;
}

int32_t type3_win00(PLW* p) {
  next_phase(p);
  mv_anim(p, 0, 47);
  return 0;
}

// The leap at the opponent: a hundredth of the distance a frame, as 16.16.
int32_t type3_win01(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  marker_clear(p);
  next_phase(p);
  int32_t dx = pl_opponent(p)->wk.x_int - p->wk.x_int;
  mv_speeds(p, static_cast<int32_t>(static_cast<uint32_t>(dx) * 16384u) / 25, 0x80000, 0, -20480);
  return 0;
}

int32_t type3_win02(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_marker(p) == 0) mv_animate(p);
  if (!mv_landed(p)) return 0;
  p->airborne = 0;
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  next_phase(p);
  return 0;
}

int32_t type3_win03(PLW* p) {
  move_call::score_wait_wait(p);
  return 0;
}

// ---- Intros ----

int32_t pl08_app_mov(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(app_move_tbl__142), kind(p), p);
  return 0;
}

int32_t pl08_app_int(PLW* p) {
  phase::set(p, 0);
  mv_advance(p);
  const PLW* o = pl_opponent(p);
  switch (o->wk.char_id) {
    case 0x08: case 0x0a: case 0x1b: case 0x25:
      kind(p) = 2;
      break;
    case 0x04: case 0x05: case 0x06: case 0x07: case 0x17: case 0x18: case 0x20: case 0x27:
      kind(p) = 3;
      break;
    default:
      kind(p) = 0;
      break;
  }
  if (o->sex == 1) kind(p) = 1;
  if (kind(p) == 0 && p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  return pl08_app_mov(p);
}

int32_t type00_app_001DA930(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(type00_app_tbl__147), phase::get(p), p);
  return 0;
}

int32_t ty00_app00(PLW* p) {
  next_phase(p);
  mv_anim(p, 0, 36);
  return 0;
}

int32_t ty00_app01(PLW* p) {
  if (mv_intro_held()) return 0;
  next_phase(p);
  pl08_call::pls08_set(p, 1, 0);
  return 0;
}

int32_t type01_app_001DA9B0(PLW* p) {
  if (phase::get(p) != 0) return pl_suki_move(p);
  mv_animate(p);
  if (mv_intro_held()) return 0;
  phase::set(p, 1);
  mv_anim(p, 0, 80);
  return 0;
}

int32_t type02_app_001DAA30(PLW* p) {
  mv_animate(p);
  if (phase::get(p) == 0) {
    if (mv_intro_held()) return 0;
    phase::set(p, 1);
    mv_anim(p, 0, 81);
    return 0;
  }
  if (mv_marker(p) != 0) {
    marker_clear(p);
    pl08_call::pls08_set(p, 0, 0);
  }
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

int32_t type03_app_001DAAE0(PLW* p) {
  if (phase::get(p) == 0) {
    phase::set(p, 1);
    mv_anim(p, 0, 82);
    return 0;
  }
  if (mv_intro_held()) return 0;
  return pl_suki_move(p);
}

// ---- Normals ----

int32_t pl08_nml_p00(PLW* p) {
  bool worn = claw::get(p) != 0;
  const mv_normal_pick picks[3] = {{32, worn ? 0 : 32, worn ? 1 : 33}, {44, 2, 3}, {58, 4, 5}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

// Medium and heavy with the lever forward hop (31 on step 2, 30 on step 5); the heavy normals
// hop too.
int32_t pl08_nml_k00(PLW* p) {
  mv_advance(p);
  int16_t d = p->distance;
  switch (mv_strength(p)) {
    case 0:
      move_call::pl_atck_nml(p, d < 48 ? 6 : 7);
      break;
    case 1:
      if (mv_forward_held(p)) {
        move_call::pl_atck_nml(p, 31);
        mv_goto(p, 2);
      } else {
        move_call::pl_atck_nml(p, d < 48 ? 8 : 9);
      }
      break;
    case 2:
      if (mv_forward_held(p)) {
        move_call::pl_atck_nml(p, 30);
        mv_goto(p, 5);
      } else {
        mv_goto(p, 2);
        move_call::pl_atck_nml(p, d < 52 ? 10 : 11);
      }
      break;
    default:
      break;
  }
  return 0;
}

int32_t pl08_sit_p00(PLW* p) {
  mv_advance(p);
  switch (mv_strength(p)) {
    case 0:
      move_call::pl_atck_nml(p, claw::get(p) != 0 ? 12 : 34);
      break;
    case 1:
      move_call::pl_atck_nml(p, 13);
      break;
    case 2:
      move_call::pl_atck_nml(p, 14);
      break;
    default:
      break;
  }
  return 0;
}

// The heavy crouching kick slides on step 2.
int32_t pl08_sit_k00(PLW* p) {
  mv_advance(p);
  uint32_t s = mv_strength(p);
  if (s > 2) return 0;
  move_call::pl_atck_nml(p, 15 + static_cast<int32_t>(s));
  if (s == 2) {
    p->wk.speed_x = 0x80000;
    p->wk.accel_x = -0x2000;
    mv_goto(p, 2);
  }
  return 0;
}

int32_t pl08_nml_k02(PLW* p) {
  if (mv_marker(p) != 0) {
    p->airborne = 1;
    marker_clear(p);
    mv_speeds(p, 0x20000, 0x60000, 0, -0xA800);
    move_call::rate_x_dir(p);
    mv_goto(p, 3);
  }
  pl_atck_move(p);
  return 0;
}

int32_t pl08_nml_k03(PLW* p) {
  pl_rate_add(&p->wk);
  if (landed_twice(p)) {
    hop_landed(p, 4);
  } else if (mv_marker(p) == 0) {
    mv_animate(p);
  }
  return 0;
}

int32_t pl08_nml_k05(PLW* p) {
  pl_atck_move(p);
  if (mv_marker(p) == 0) return 0;
  p->airborne = 1;
  marker_clear(p);
  mv_speeds(p, 0x50000, 0x2E000, -0x1000, -0x5400);
  move_call::rate_x_dir(p);
  mv_move_forward(p, 24);
  mv_goto(p, 6);
  return 0;
}

int32_t pl08_nml_k06(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_marker(p) == 0) mv_animate(p);
  if (!landed_twice(p)) return 0;
  hop_landed(p, 7);
  mv_animate(p);
  return 0;
}

int32_t pl08_sit_k02(PLW* p) {
  pl_atck_move(p);
  if (mv_marker(p) != 0 && p->wk.speed_x > 0) pl_rate_dir_x(p);
  return 0;
}

// ---- Throws ----

int32_t pl08_nage_int(PLW* p) {
  phase::set(p, 0);
  mv_advance(p);
  bool air = p->attack_stance != 0, kick = p->throw_kind != 0;
  if (air) {
    kind(p) = kick ? 2 : 1;
    mv_anim(p, 2, kick ? 51 : 50);
  } else if (kick) {
    kind(p) = 3;
    mv_anim(p, 2, 49);
  } else {
    kind(p) = 0;
    mv_anim(p, 2, 48);
    p->wk.facing = static_cast<uint8_t>(~p->wk.facing & 1);
    p->opponent_side = static_cast<uint8_t>(~p->opponent_side & 1);
  }
  return 0;
}

int32_t pl08_nage_mov(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(pl08_nage_mov_tbl__1374), kind(p), p);
  return 0;
}

int32_t nage_zelfa(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(nage_zelfa_tbl__1379), phase::get(p), p);
  return 0;
}

int32_t nage_star(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(nage_star_tbl__1401), phase::get(p), p);
  return 0;
}

int32_t nage_namvo(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(nage_namvo_tbl__1419), phase::get(p), p);
  return 0;
}

int32_t nage_namvo2(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(nage_namvo2_tbl__1437), phase::get(p), p);
  return 0;
}

int32_t zelfa_mv00(PLW* p) {
  mv_animate(p);
  if (take_bit(p, 0x4)) {
    down_call::catch_dm_calc(p, 95);
    pl_down2_sd(p);
    pl_kick1_sd(pl_opponent(p), 0);
    move_call::ef_sp_gr_hit_set(p, 64, 0);
  }
  if (take_bit(p, 0x1)) {
    move_call::catch_out(p, 45);
    phase::set(p, 1);
  }
  return 0;
}

// Facing and +438 turned back as the throw's first step turned them.
int32_t zelfa_mv01(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  if (mv_marker(p) == 2) {
    marker_clear(p);
    p->wk.facing = static_cast<uint8_t>(~p->wk.facing & 1);
    p->opponent_side = static_cast<uint8_t>(~p->opponent_side & 1);
  }
  return 0;
}

int32_t star_mv00(PLW* p) {
  if (mv_marker(p) == 1) {
    move_call::catch_out(p, 47);
    phase::set(p, 1);
  }
  mv_animate(p);
  return 0;
}

// The air throws' fall after the release.
int32_t star_mv01(PLW* p) {
  pl_rate_add(&p->wk);
  if (!landed_twice(p)) {
    mv_animate(p);
    return 0;
  }
  on_floor(p);
  play_call::ef_gr_set(p, 0, 0);
  play_call::pl_land_sd(p);
  play_call::pl_to_normal(p);
  return 0;
}

int32_t namvo_mv00(PLW* p) {
  if (mv_marker(p) != 0) {
    move_call::catch_out(p, 64);
    pl_opponent(p)->round_flag = 1;
    phase::set(p, 1);
  }
  mv_animate(p);
  return 0;
}

int32_t namvo_mv01(PLW* p) { return star_mv01(p); }

int32_t namvo2_mv00(PLW* p) {
  mv_animate(p);
  if (take_bit(p, 0x1)) {
    move_call::catch_out(p, 139);
    move_call::ef_sp_gr_hit_set(p, -80, 0);
  }
  if (take_bit(p, 0x2)) dust_and_sound(p);
  if (take_bit(p, 0x4)) play_call::land_pos_set(p);
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

// ---- The wall jump: cells 0-3 of specials 2, 4 and 13 ----

int32_t kabe_jmp0(PLW* p) {
  p->chained = 1;
  p->attacking = 0;
  mv_advance(p);
  mv_anim(p, 2, p->special_no == special_dive ? 4 : 6);
  return 0;
}

int32_t kabe_jmp1(PLW* p) {
  wall_take_off(p);
  return 0;
}

int32_t kabe_jmp2(PLW* p) {
  wall_flight(p, true, 7);
  return 0;
}

int32_t kabe_jmp3(PLW* p) {
  p->wk.x_int = edge_x(p);
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  p->scroll_hold = 0;
  mv_advance(p);
  common_voice(p, 61);
  return 0;
}

// ---- Special 0: the taunt ----

int32_t pl08_sp00(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  mv_advance(p);
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 0);
  return 0;
}

// ---- Special 1: rolling hops, strength + 1 of them ----

int32_t pl08_sp10(PLW* p) {
  p->crouching = 0;
  p->wk.timer1 = static_cast<int16_t>(mv_strength(p));
  return mv_gauge_start(p, 1);
}

int32_t pl08_sp11(PLW* p) {
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    mv_speeds(p, 0x50000, 0x80000, 0, -0x10000);
    mv_advance(p);
    move_call::rate_x_dir(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl08_sp12(PLW* p) {
  hop_bounce(p, 1, 3);
  return 0;
}

int32_t pl08_suki_sit(PLW* p) { return end_then_sit(p); }

// ---- Specials 2 and 13: the wall dive (steps 4-9) ----

// The jump off the wall at the opponent.
int32_t pl08_sp20(PLW* p) {
  p->attacking = 1;
  mv_advance(p);
  move_call::super_add(p, 4);
  const PLW* o = pl_opponent(p);
  int16_t dx4 = static_cast<int16_t>((o->wk.x_int - p->wk.x_int) * 4);
  uint32_t dy = static_cast<uint32_t>(o->wk.y_int - p->wk.y_int);
  int32_t vy = static_cast<int32_t>(dy * 0x20000u * 3u) >> 8;
  mv_speeds(p, dx4 * 256, static_cast<int32_t>(static_cast<uint32_t>(vy) + dive_y_speed), 0, -0x7000);
  p->wk.facing = dx4 >= 0 ? 1 : 0;
  p->wk.y_int = static_cast<int16_t>(p->wk.y_int + 19);
  mv_anim(p, 2, 5);
  return 0;
}

int32_t pl08_sp21(PLW* p) {
  dive_decide(p, special_dive_steps);
  return 0;
}

int32_t pl08_sp22(PLW* p) {
  dive_fly(p, special_dive_steps);
  return 0;
}

int32_t pl08_sp23(PLW* p) { return rebound_take_off(p); }

int32_t pl08_sp24(PLW* p) {
  if (rebound_landed(p)) {
    play_call::ef_gr_set(p, 0, 0);
    mv_advance(p);
    mv_anim(p, 2, 61);
  }
  mv_animate(p);
  return 0;
}

int32_t pl08_sp25(PLW* p) { return pl_suki_move(p); }

int32_t pl08_sp2_to_land(PLW* p) {
  dive_rebound(p, true);
  return 0;
}

// ---- Special 3: the air throw after the grab ----

int32_t pl08_sp30(PLW* p) {
  mv_goto(p, throw_start(p, true));
  mv_anim(p, 2, 12);
  return 0;
}

int32_t pl08_sp31(PLW* p) {
  p->wk.timer1 = static_cast<int16_t>(p->wk.timer1 - 1);
  if (p->wk.timer1 == 0) mv_advance(p);
  return 0;
}

int32_t pl08_sp32(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y < 0) mv_advance(p);
  mv_animate(p);
  return 0;
}

int32_t pl08_sp33(PLW* p) {
  mv_animate(p);
  mv_speeds(p, 0, 0, 0, -0x8000);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  p->wk.y_int = static_cast<int16_t>(p->wk.y_int + 72);
  return 0;
}

int32_t pl08_sp34(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  mv_advance(p);
  on_floor(p);
  PLW* o = pl_opponent(p);
  o->caught_or_out = 1;
  down_call::catch_dm_calc(p, 92 + static_cast<int32_t>(mv_strength(p)));
  pl_down3_sd(p, 0);
  pl_kick1_sd(o, 0);
  move_call::ef_sp_gr_hit_set(p, 48, 0);
  return 0;
}

int32_t pl08_sp35(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_advance(p);
    pl_opponent(p)->caught_or_out = 1;
    move_call::catch_out(p, 46);
  }
  mv_animate(p);
  return 0;
}

// ---- Special 4: the wall glide (steps 4-7) ----

int32_t pl08_sp40(PLW* p) {
  static constexpr int16_t floors[3] = {56, 24, 8};
  uint32_t s = mv_strength(p);
  glide_attack::set(p, 0);
  p->attacking = 1;
  mv_advance(p);
  p->wk.facing ^= 1;
  const int32_t* row = MV_STRENGTH_ROW(int32_t, sp4_rate_t_0038CEA0, 4, s);
  speeds_of_row(p, row);
  move_call::rate_x_dir(p);
  if (row != nullptr) glide_floor::set(p, floors[s]);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 13);
  return 0;
}

// The glide holds its height above its floor; its attack starts once (a CPU at once, a human
// by a punch); it ends on the first of a hit, the bodies touching, the edge ahead or the x
// speed spent below 5.0.
int32_t pl08_sp41(PLW* p) {
  mv_animate(p);
  if (p->wk.y_int < glide_floor::get(p)) pl_rate_clr_y(p);
  if (glide_attack::get(p) == 0 && (p->cpu != 0 || punch_pressed(p))) {
    glide_attack::set(p, 1);
    mv_anim(p, 2, 14 + mv_strength(p));
  }
  pl_rate_add(&p->wk);
  bool facing = p->wk.facing != 0;
  if (p->attack_result != 0) {
    mv_speeds(p, facing ? -0x10000 : 0x10000, 0x60000, 0, -0x4800);
    mv_anim(p, 2, 17);
  } else if (p->pushing != 0 || mv_edge_ahead(p)) {
    mv_speeds(p, 0, 0, 0, -0x4800);
    mv_anim(p, 2, 18);
  } else if (p->wk.speed_x > -0x50000 && p->wk.speed_x < 0x50000) {
    mv_speeds(p, facing ? 0x30000 : -0x30000, 0, 0, -0x4800);
    mv_anim(p, 2, 17);
  } else {
    return 0;
  }
  mv_advance(p);
  return 0;
}

int32_t pl08_sp42(PLW* p) { return land_on(p, 19); }

// ---- Special 5: the jumping attack ----

int32_t pl08_sp50(PLW* p) {
  p->crouching = 0;
  return mv_gauge_start(p, 20);
}

int32_t pl08_sp51(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->airborne = 1;
  mv_advance(p);
  speeds_of_row(p, MV_STRENGTH_ROW(int32_t, sp5_rate_t_0038CEE0, 4, mv_strength(p)));
  negate_x_when_facing(p);
  return 0;
}

int32_t pl08_sp52(PLW* p) { return land_on(p, 23 + mv_strength(p)); }

// ---- Special 11: the back flip ----

int32_t pl08_spb0(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  mv_anim(p, 2, 45);
  speeds_facing_0(p, 0x30000, 0xA0000, -0xA000);
  mv_goto(p, 1);
  return 0;
}

int32_t pl08_spb1(PLW* p) { return flip_take_off(p, false); }

int32_t pl08_spb2(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) mv_advance(p);
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    flip_landed(p);
    mv_goto(p, 3);
  }
  return 0;
}

int32_t pl08_spb3(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  flip_landed(p);
  mv_goto(p, 4);
  return 0;
}

int32_t pl08_spb4(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 2) return 0;
  marker_clear(p);
  p->airborne = 1;
  p->wk.speed_y = 0x50000;
  play_call::pl_jump_sd(p);
  play_call::ef_jmp_set(p);
  mv_goto(p, 5);
  return 0;
}

int32_t pl08_spb5(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_marker(p) == 0) mv_animate(p);
  if (!mv_landed(p)) return 0;
  flip_landed(p);
  p->wk.frame_timer = 1;
  mv_animate(p);
  mv_goto(p, 6);
  return 0;
}

// ---- Special 12: the backward hop ----

int32_t pl08_spc0(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  mv_anim(p, 2, 46);
  speeds_facing_0(p, 0x1C000, 0x8C000, -0xA000);
  mv_goto(p, 1);
  return 0;
}

int32_t pl08_spc1(PLW* p) { return flip_take_off(p, true); }

int32_t pl08_spc2(PLW* p) {
  if (mv_marker(p) == 0) mv_animate(p);
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  play_call::land_pos_set(p);
  pl_rate_clr(p);
  p->airborne = 0;
  dust_and_sound(p);
  mv_anim(p, 2, 47);
  mv_goto(p, 3);
  return 0;
}

// ---- Special 14: the guard-cancel attack ----

int32_t pl08_spe0(PLW* p) {
  p->crouching = 0;
  mv_advance(p);
  mv_anim(p, 2, 52);
  return 0;
}

int32_t pl08_spe1(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->airborne = 1;
  mv_speeds(p, -0x30000, 0x70000, 0xE00, -0x7000);
  mv_advance(p);
  if (p->wk.facing != 0) {
    p->wk.accel_x = -0xE00;
    p->wk.speed_x = 0x30000;
  }
  return 0;
}

int32_t pl08_spe2(PLW* p) { return land_on(p, 53); }

// ---- Super 6: the wall super dive ----

int32_t pl08_sp60(PLW* p) {
  p->chained = 1;
  mv_advance(p);
  mv_anim(p, 2, 4);
  return 0;
}

int32_t pl08_sp61(PLW* p) {
  wall_take_off(p);
  return 0;
}

int32_t pl08_sp62(PLW* p) {
  wall_flight(p, false, 26);
  return 0;
}

// The cling and the super flash.
int32_t pl08_sp63(PLW* p) {
  int32_t reach = edge_reach * 0x10000;
  p->wk.x = static_cast<int32_t>(static_cast<uint32_t>(pl_camera_x()) +
                                 static_cast<uint32_t>(p->wk.facing != 0 ? reach : -reach));
  mv_animate(p);
  if (mv_marker(p) != 0) {
    marker_clear(p);
    mv_flash_on(p, 35, 96);
    move_call::combo_calc(p);
    voice(p, 18);
  }
  if (!pl_anim_ended(p)) return 0;
  p->scroll_hold = 0;
  p->super_freeze = 0;
  mv_advance(p);
  move_call::super_time_set(p);
  common_voice(p, 61);
  return 0;
}

// The jump at the opponent from the 16.16 distances, truncated toward zero.
int32_t pl08_sp64(PLW* p) {
  mv_advance(p);
  const PLW* o = pl_opponent(p);
  uint32_t dx4 = (static_cast<uint32_t>(o->wk.x) - static_cast<uint32_t>(p->wk.x)) * 4u;
  uint32_t dy6 = (static_cast<uint32_t>(o->wk.y) - static_cast<uint32_t>(p->wk.y)) * 6u;
  int32_t vy = static_cast<int32_t>(dy6) / 256;
  mv_speeds(p, static_cast<int32_t>(dx4) / 256, static_cast<int32_t>(static_cast<uint32_t>(vy) + dive_y_speed), 0,
            -0x7000);
  p->wk.facing = static_cast<int32_t>(dx4) >= -255 ? 1 : 0;
  p->wk.y_int = static_cast<int16_t>(p->wk.y_int + 19);
  mv_anim(p, 2, 5);
  return 0;
}

int32_t pl08_sp65(PLW* p) {
  dive_decide(p, super_dive_steps);
  return 0;
}

int32_t pl08_sp66(PLW* p) {
  dive_fly(p, super_dive_steps);
  return 0;
}

int32_t pl08_sp67(PLW* p) { return rebound_take_off(p); }

int32_t pl08_sp68(PLW* p) {
  if (rebound_landed(p)) {
    play_call::pl_to_normal(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl08_sp6_to_land(PLW* p) {
  dive_rebound(p, false);
  return 0;
}

// ---- Super 7: the throw super (from the grab of super 6 at step 0, of special 13 at 13) ----

int32_t pl08_sp70(PLW* p) {
  mv_goto(p, throw_start(p, false));
  mv_anim(p, 2, 27);
  return 0;
}

int32_t pl08_sp71(PLW* p) {
  p->wk.timer1 = static_cast<int16_t>(p->wk.timer1 - 1);
  if (p->wk.timer1 == 0) mv_goto(p, 2);
  return 0;
}

int32_t pl08_sp72(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (p->wk.speed_y < 0) mv_goto(p, 3);
  return 0;
}

int32_t pl08_sp73(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_speeds(p, 0, 0, 0, -0x8000);
  p->wk.y_int = static_cast<int16_t>(p->wk.y_int + 72);
  mv_goto(p, 4);
  return 0;
}

int32_t pl08_sp74(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  play_call::land_pos_set(p);
  super_throw_hit(p, 0);
  pl_down3_sd(p, 0);
  pl_kick1_sd(pl_opponent(p), 0);
  hosei(p);
  move_call::ef_sp_gr_hit_set(p, 48, 0);
  mv_goto(p, 5);
  return 0;
}

int32_t pl08_sp75(PLW* p) {
  mv_animate(p);
  super_throw_next(p, 0);
  return 0;
}

int32_t pl08_sp76(PLW* p) {
  super_throw_hold(p, 1, false);
  super_throw_next(p, 1);
  return 0;
}

int32_t pl08_sp77(PLW* p) {
  super_throw_hold(p, 2, true);
  if (pl_anim_ended(p)) mv_goto(p, 8);
  return 0;
}

int32_t pl08_sp78(PLW* p) {
  mv_anim(p, 2, 28);
  mv_speeds(p, 0x10000, 0xA0000, 0, -0x6800);
  if (p->wk.facing != 0) p->wk.speed_x = -0x10000;
  common_voice(p, 61);
  mv_goto(p, 9);
  return 0;
}

int32_t pl08_sp79(PLW* p) {
  if (mv_marker(p) == 0) mv_animate(p);
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  play_call::land_pos_set(p);
  mv_goto(p, 10);
  return 0;
}

int32_t pl08_sp7a(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  super_throw_hit(p, 3);
  pl_down4_sd(p, 0);
  hosei(p);
  slam_effects(p);
  mv_goto(p, 11);
  return 0;
}

int32_t pl08_sp7b(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  pl_opponent(p)->caught_or_out = 1;
  move_call::catch_out(p, 63);
  mv_goto(p, 12);
  return 0;
}

// Entered from special 13's grab: the flash holds 51 frames in step 14, then the throw goes on
// at the step kept in +32.
int32_t pl08_sp7d(PLW* p) {
  kind(p) = throw_start(p, false);
  mv_goto(p, 14);
  p->wk.timer0 = 50;
  mv_anim(p, 2, 27);
  hosei(p);
  mv_flash_on(p, -37, 114);
  move_call::combo_calc(p);
  voice(p, 18);
  return 0;
}

int32_t pl08_sp7e(PLW* p) {
  p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  if (p->wk.timer0 >= 0) return 0;
  p->super_freeze = 0;
  mv_goto(p, kind(p));
  common_voice(p, 61);
  return 0;
}

// ---- Super 8: the rush and leap ----

int32_t pl08_sp80(PLW* p) {
  p->crouching = 0;
  return mv_super_set_up(p, 32 + mv_strength(p));
}

int32_t pl08_sp81(PLW* p) { return flash_on_marker(p, 12, 55); }

int32_t pl08_sp82(PLW* p) {
  if (!mv_flash_end(p)) return 0;
  if (const int32_t* r = MV_STRENGTH_ROW(int32_t, sp8_irate_t, 2, mv_strength(p))) {
    p->wk.speed_x = r[0];
    p->wk.accel_x = r[1];
  }
  negate_x_when_facing(p);
  return 0;
}

int32_t pl08_sp83(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->airborne = 1;
  mv_advance(p);
  speeds_of_row(p, MV_STRENGTH_ROW(int32_t, sp8_rate_t_0038CFD0, 4, mv_strength(p)));
  negate_x_when_facing(p);
  return 0;
}

int32_t pl08_sp84(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  mv_advance(p);
  on_floor(p);
  mv_anim(p, 2, 35 + mv_strength(p));
  dust_and_sound(p);
  return 0;
}

// ---- Super 9: the claw grab ----

int32_t pl08_sp90(PLW* p) {
  p->crouching = 0;
  p->strength = 2;
  return mv_super_set_up(p, 38);
}

int32_t pl08_sp91(PLW* p) { return flash_on_marker(p, 13, 66); }

int32_t pl08_sp92(PLW* p) {
  mv_flash_end(p);
  return 0;
}

// Connected when +339 is above 0 as a signed byte (a guard, 255, is not a hit).
int32_t pl08_sp93(PLW* p) {
  mv_animate(p);
  if (static_cast<int8_t>(p->attack_result) > 0) {
    mv_advance(p);
    throw_call::ok_catch(p);
    mv_anim(p, 2, 39);
    hosei(p);
  } else if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
  }
  return 0;
}

int32_t pl08_sp94(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) {
    hosei(p);
    return 0;
  }
  mv_advance(p);
  move_call::catch_out(p, 97);
  pl_opponent(p)->state_585 = 0;
  return 0;
}

int32_t pl08_sp95(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  mv_advance(p);
  mv_move_forward(p, -28);
  return 0;
}

int32_t pl08_sp96(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  pl_rate_clr(p);
  play_call::pl_to_normal(p);
  return 0;
}

// ---- Super 10: the rolling super ----

int32_t pl08_spa0(PLW* p) {
  p->crouching = 0;
  mv_advance(p);
  if (const uint8_t* hops = MV_STRENGTH_ROW(uint8_t, korogari_t, 1, mv_strength(p))) p->wk.timer1 = *hops;
  mv_anim(p, 2, 40 + mv_strength(p));
  move_call::combo_calc(p);
  return 0;
}

int32_t pl08_spa1(PLW* p) {
  if (mv_marker(p) != 0) {
    mv_flash_on(p, 14, 61);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl08_spa2(PLW* p) {
  mv_flash_end(p);
  return 0;
}

int32_t pl08_spa3(PLW* p) {
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    mv_speeds(p, 0x50000, 0x80000, 0, -0x10000);
    mv_advance(p);
    if (p->wk.facing == 0) p->wk.speed_x = -0x50000;
  }
  mv_animate(p);
  return 0;
}

int32_t pl08_spa4(PLW* p) {
  hop_bounce(p, 3, 5);
  return 0;
}

int32_t pl08_spa5(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  if (mv_strength(p) <= 2) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_advance(p);
  mv_anim(p, 2, 43);
  mv_speeds(p, -0x30000, 0xE0000, 0x100, -0x10000);
  if (p->wk.facing != 0) {
    p->wk.accel_x = -0x100;
    p->wk.speed_x = 0x30000;
  }
  return 0;
}

int32_t pl08_spa6(PLW* p) {
  if (!leap_moves(p)) return 0;
  mv_advance(p);
  mv_anim(p, 2, 44);
  mv_speeds(p, 0x40000, 0x50000, -0x100, -0x5000);
  if (p->wk.facing != 0) {
    p->wk.accel_x = 0x100;
    p->wk.speed_x = -0x40000;
  }
  return 0;
}

int32_t pl08_spa7(PLW* p) {
  if (leap_moves(p)) play_call::pl_to_normal(p);
  return 0;
}

}  // extern "C"

// ---- The special-move dispatchers: the air throw and the throw super carry the held opponent ----

PL_SPX(pl08_sp0, pl08_sp0_tbl__523)
PL_SPX(pl08_sp1, pl08_sp1_tbl__532)
PL_SPX(pl08_sp2, pl08_sp2_tbl__557)
PL_SPX_WITH(pl08_sp3, pl08_sp3_tbl__723, mv_spx_then_hosei)
PL_SPX(pl08_sp4, pl08_sp4_tbl__773)
PL_SPX(pl08_sp5, pl08_sp5_tbl__823)
PL_SPX(pl08_sp6, pl08_sp6_tbl__848)
PL_SPX_WITH(pl08_sp7, pl08_sp7_tbl__971, mv_spx_then_hosei)
PL_SPX(pl08_sp8, pl08_sp8_tbl__1090)
PL_SPX(pl08_sp9, pl08_sp9_tbl__1127)
PL_SPX(pl08_spa, pl08_spa_tbl__1178)
PL_SPX(pl08_spb, pl08_spb_tbl__1250)
PL_SPX(pl08_spc, pl08_spc_tbl__1296)
PL_SPX(pl08_spe, pl08_spe_tbl__1321)
