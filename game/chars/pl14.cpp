// Character 0x14's moves: the win pose, three intros (their own against 0x02 and 0x22), the
// normals with a lunging far kick and a sliding crouching kick, the ground and air throws, and the
// steps of its eleven specials: a projectile, a taunt, a close projectile strike, a super that
// fires a volley of shells, a dashing jump attack, a jumping multi-hit super, an air dive, a timed
// stance that ends on contact, a wall jump whose speed comes from the camera and that dives off
// the screen edge, a diving air super and a guard-cancel strike.
#include "game/chars/pl14.h"

#include "game/chars/frame_shift.h"
#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/player/command_row.h"
#include "game/player/down_steps.h"
#include "game/player/screen_edges.h"

namespace pl14_call {

port_named<int32_t(PLW*, int32_t)> pshl14_00_set{"pshl14_00_set"};

}  // namespace pl14_call

namespace {

using shell_order = mv_char_field<960, uint8_t>;  // move 3: the marker that fired the shell
using frames = mv_char_field<961, uint8_t>;       // moves 7 and 8: frames left
using lever_bits = mv_char_field<966, uint16_t>;  // move 8: the command's lever bits
using contacts = mv_char_field<968, uint8_t>;     // moves 5 and 9

constexpr uint8_t kick_throw = 1;
constexpr uint8_t shell_projectile = 0, shell_close = 1, shell_volley = 2, shell_volley_light = 3,
                  shell_guard_cancel = 5, shell_volley_heavy = 6;
constexpr int32_t wall_height = 176;  // move 8 never rises higher above the floor
constexpr int32_t dive_height = 64;   // nor dives off an edge from lower
constexpr uint8_t wall_frames = 50;
constexpr int32_t camera_side = 0xA00000;  // 160 pixels: the screen edge from the camera centre
constexpr int32_t wall_reach = 0xC00000;   // 192 pixels: the point the wall jump aims at

constexpr int32_t jump_vx[3] = {0x50000, 0x68000, 0};  // move 5; the heavy one rises straight
constexpr int32_t dash_vx[3] = {0x60000, 0x68000, 0xA0000};
constexpr int32_t spent_at[3] = {4, 6, 9};  // move 5: the contact that spends the attack
constexpr int32_t dive_vx[3] = {0x58000, 0x7C000, 0xA0000};
constexpr int32_t stance_frames[3] = {70, 85, 100};
constexpr int32_t wall_dive_vx[3] = {0x70000, 0x8C000, 0xA8000};

uint32_t strength(const PLW* p) { return mv_strength(p); }
int32_t by_strength(const int32_t (&by)[3], const PLW* p, const char* hole) {
  return mv_by_strength(by, strength(p), hole);
}

void shell(PLW* p, uint8_t kind) { pl14_call::pshl14_00_set(p, kind); }

// The expiry test on a byte: over on the call whose value before was 1.
bool expired(PLW* p) {
  uint8_t read = frames::get(p);
  frames::set(p, static_cast<uint8_t>(read - 1));
  return read == 1;
}

// A contact of the multi-hit supers: counted, and the attack spent from the `limit`-th on.
void count_contact(PLW* p, int32_t limit) {
  if (p->attack_result == 0) return;
  p->attack_result = 0;
  contacts::set(p, static_cast<uint8_t>(contacts::get(p) + 1));
  if (contacts::get(p) >= limit) p->hits_spent = 1;
}

// The landing of the air moves on 2/`anim`: on the floor, airborne cleared; true on that frame.
bool landing(PLW* p, uint32_t anim) {
  if (!mv_landed(p)) return false;
  p->airborne = 0;
  play_call::land_pos_set(p);
  mv_anim(p, 2, anim);
  mv_advance(p);
  return true;
}

// At the animation's end the next step on 2/`anim`; until then the animation runs.
int32_t next_pose_at_end(PLW* p, uint32_t anim) {
  if (!mv_end_wait(p)) return 0;
  mv_anim(p, 2, anim);
  mv_advance(p);
  return 0;
}

// The flash of a super on marker 2, tested after the frame.
int32_t flash_on_2(PLW* p, int32_t dx, int32_t dy) {
  mv_animate(p);
  if (mv_marker(p) != 2) return 0;
  mv_flash_on(p, dx, dy);
  mv_advance(p);
  return 0;
}

// The flash on marker 2 tested before the frame.
int32_t flash_before_2(PLW* p, int32_t dx, int32_t dy) {
  return mv_flash_start(p, mv_marker(p) == 2 ? 2 : 0, dx, dy);
}

// The dashes of moves 4 and 5: the second push on marker 2, airborne along x on marker 0.
int32_t dash_marks(PLW* p, int32_t vx) {
  int8_t m = mv_marker(p);
  if (m == 2) {
    p->wk.speed_x = vx;
    move_call::rate_x_dir(p);
    mv_advance(p);
  } else if (m == 0) {
    p->airborne = 1;
    pl_rate_add_x(p);
  }
  mv_animate(p);
  return 0;
}

// A projectile strike: the shell on a marker, back to standing at the end, the frame shift.
int32_t shell_strike(PLW* p, uint8_t kind) {
  if (mv_take_any_marker(p)) shell(p, kind);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate_shifted(p);
  return 0;
}

// ---- Move 8: the wall jump ----

// The raw speed toward the aimed point D (16.16, 32 bits): 7 pixels a frame at most, else 12/256
// of the distance, the division truncating toward zero.
int32_t wall_speed(int32_t d) {
  if (d >= 0x955600) return 0x70000;
  int32_t v = (d / 256) * 12;
  return v > -0x70000 ? v : -0x70000;
}

// 16.16 sums in 32 bits, wrapping as the console's do.
int32_t plus(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t minus(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// Facing 1 aims 192 pixels below the camera centre unless lever back (0x8) turns it about;
// facing 0 aims above unless lever forward (0x4) does. The turned jump takes the other pose.
void wall_jump_aim(PLW* p) {
  bool turn = p->wk.facing != 0 ? (lever_bits::get(p) & pl_lever_back) != 0
                                : (lever_bits::get(p) & pl_lever_forward) != 0;
  bool was_facing_1 = p->wk.facing != 0;
  if (turn) p->wk.facing ^= 1;
  int32_t e = p->wk.facing != 0 ? -wall_reach : wall_reach;
  int32_t d = minus(plus(pl_camera_x(), e), p->wk.x);
  int32_t r = wall_speed(d);
  p->wk.speed_x = was_facing_1 ? r : -r;
  mv_anim(p, 2, (turn ? 40u : 37u) + strength(p));
}

bool above(PLW* p, int32_t height) { return row_call::land_pos_ck2(p, -height) == 0; }

}  // namespace

extern "C" {

// ---- Win pose ----

int32_t pl14_win0(PLW* p) { return mv_win_face(p); }

int32_t pl14_win1(PLW* p) { return mv_win_wait(p); }

int32_t pl14_win2(PLW* p) {
  mv_advance(p);
  MV_WIN_POSE_OFFSET(p, win_chr_tbl__57_0038E920);
  return 0;
}

int32_t pl14_win3(PLW* p) { return mv_win_score(p); }

// ---- Intros: the three differ in their first pose ----

int32_t pl14_appear0(PLW* p) {
  mv_advance(p);
  mv_anim(p, 0, 36);
  return 0;
}

int32_t pl14_appear020(PLW* p) {
  mv_advance(p);
  mv_anim(p, 0, 80);
  return 0;
}

int32_t pl14_appear220(PLW* p) {
  mv_advance(p);
  mv_anim(p, 0, 81);
  return 0;
}

int32_t pl14_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  mv_animate(p);
  if (pl_anim_ended(p)) mv_intro_end(p);
  return 0;
}

int32_t pl14_appear021(PLW* p) { return pl14_appear1(p); }

int32_t pl14_appear221(PLW* p) { return pl14_appear1(p); }

// ---- Normals ----

int32_t pl14_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{32, 0, 1}, {44, 2, 3}, {58, 4, 5}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

// The far medium kick lunges forward with lever forward held.
int32_t pl14_nml_k00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{48, 6, 7}, {40, 8, 9}, {52, 10, 11}};
  mv_advance(p);
  uint32_t s = strength(p);
  if (s > 2) return 0;
  int32_t n = p->distance < picks[s].near_below ? picks[s].near : picks[s].far;
  if (n == 9 && mv_forward_held(p)) {
    p->wk.speed_x = 0x14000;
    p->wk.accel_x = 0;
    mv_goto(p, 2);
  }
  move_call::pl_atck_nml(p, n);
  return 0;
}

int32_t pl14_nml_k02(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
  } else if (mv_marker(p) != 0) {
    pl_rate_dir_x(p);
  }
  return 0;
}

int32_t pl14_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }

// The medium crouching kick slides.
int32_t pl14_sit_k00(PLW* p) {
  if (strength(p) != 1) return mv_crouching_normal(p, 15);
  mv_advance(p);
  p->wk.accel_x = -0x10000;
  p->wk.speed_x = 0x98000;
  mv_goto(p, 2);
  move_call::pl_atck_nml(p, 16);
  play_call::ef_smoke_dash_set(p, p->wk.facing);
  return 0;
}

// The slide runs until its speed turns, then pl_atck_move finishes on the recovery.
int32_t pl14_sit_k02(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) pl_rate_dir_x(p);
  if (p->wk.speed_x < 0) {
    mv_goto(p, 1);
    pl_rate_clr(p);
    mv_anim(p, 3, 30);
  }
  return 0;
}

// ---- Ground throw (the kick throw turns about) ----

int32_t pl14_nage0(PLW* p) {
  if (p->throw_kind == kick_throw) {
    p->wk.facing ^= 1;
    p->opponent_side ^= 1;
    mv_anim(p, 2, 54);
  } else {
    mv_anim(p, 2, 53);
  }
  mv_frame_shift(p);
  mv_advance(p);
  return 0;
}

int32_t pl14_nage1(PLW* p) {
  bool kick = p->throw_kind == kick_throw;
  if (mv_take_marker(p, 1)) {
    mv_advance(p);
    move_call::catch_out(p, kick ? 22 : 21);
    return 0;
  }
  if (mv_take_marker(p, 2) && kick) move_call::ef_sp_gr_hit_set(p, 48, 0);
  mv_animate_shifted(p);
  return 0;
}

int32_t pl14_nage2(PLW* p) {
  mv_animate_shifted(p);
  if (!pl_anim_ended(p)) return 0;
  if (p->throw_kind == kick_throw) p->wk.facing ^= 1;
  play_call::pl_to_normal(p);
  return 0;
}

// ---- Air throw: the drop onto the floor and the bounce off it ----

int32_t pl14_jnage0(PLW* p) {
  mv_speeds(p, 0, 0, 0, -0x8000);
  mv_advance(p);
  return 0;
}

int32_t pl14_jnage1(PLW* p) {
  if (mv_marker(p) == 0) {
    pl_rate_add_y(p);
    if (row_call::land_pos_ck2(p, -16) != 0) {
      p->airborne = 0;
      play_call::land_pos_set(p);
      mv_speeds(p, -0x30000, 0x98000, 0, -0x8000);
      p->wk.y_int = static_cast<int16_t>(p->wk.y_int + 1);
      move_call::rate_x_dir(p);
      down_call::cam_shake_set(1);
      move_call::ef_sp_gr_hit_set(p, 0, 0);
      mv_anim(p, 2, 55);
      mv_advance(p);
    }
  }
  mv_animate(p);
  return 0;
}

int32_t pl14_jnage2(PLW* p) {
  if (mv_marker(p) != 0) {
    move_call::catch_out(p, 47);
    mv_advance(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl14_jnage3(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  play_call::land_pos_set(p);
  p->airborne = 0;
  mv_anim(p, 2, 15);
  play_call::pl_to_normal(p);
  play_call::ef_gr_set(p, 0, 0);
  return 0;
}

// ---- Move 0: projectile ----

int32_t pl14_sp00(PLW* p) { return mv_gauge_start(p, 0); }

int32_t pl14_sp01(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  shell(p, shell_projectile);
  mv_advance(p);
  return 0;
}

// ---- Move 1: taunt ----

int32_t pl14_sp10(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 3);
  mv_advance(p);
  return 0;
}

// ---- Move 2: close projectile strike ----

int32_t pl14_sp20(PLW* p) { return mv_gauge_start(p, 4); }

int32_t pl14_sp21(PLW* p) { return shell_strike(p, shell_close); }

// ---- Move 3: the volley super ----

int32_t pl14_sp30(PLW* p) { return mv_super_set_up(p, 7u + strength(p)); }

int32_t pl14_sp31(PLW* p) { return flash_before_2(p, 36, 54); }

int32_t pl14_sp32(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->super_freeze = 0;
  move_call::shl_super_time_set(p);
  mv_advance(p);
  return 0;
}

// Each marker but 0 and 4 fires one shell: marker 3 the last (kind 6 at level 2, 3 below), any
// other kind 2; the shell reads its order from +960. Marker 4 ends the volley and stays.
int32_t pl14_sp33(PLW* p) {
  mv_animate(p);
  int8_t m = mv_marker(p);
  if (m == 0) return 0;
  if (m == 4) {
    mv_advance(p);
    return 0;
  }
  if (m == 3) {
    shell_order::set(p, 3);
    shell(p, strength(p) == 2 ? shell_volley_heavy : shell_volley_light);
  } else {
    shell_order::set(p, static_cast<uint8_t>(m));
    shell(p, shell_volley);
  }
  p->wk.frame_b3 = 0;
  return 0;
}

// ---- Move 4: dashing jump attack ----

int32_t pl14_sp40(PLW* p) {
  mv_speeds(p, 0x50000, 0x40000, 0, -0x4000);  // the same for every strength
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 10u + strength(p));
  mv_advance(p);
  return 0;
}

int32_t pl14_sp41(PLW* p) { return dash_marks(p, static_cast<int32_t>(24 + strength(p)) * 0x4000); }

int32_t pl14_sp42(PLW* p) {
  pl_rate_add(&p->wk);
  if (landing(p, 13u + strength(p))) play_call::ef_gr_set(p, 0, 0);
  mv_animate(p);
  return 0;
}

// ---- Move 5: jumping multi-hit super ----

int32_t pl14_sp50(PLW* p) {
  contacts::set(p, 0);
  move_call::combo_calc(p);
  mv_speeds(p, by_strength(jump_vx, p, "pl14_sp50: level"), 0x40000, 0, -0x4000);
  move_call::rate_x_dir(p);
  mv_anim(p, 2, 16u + strength(p));
  mv_advance(p);
  return 0;
}

int32_t pl14_sp51(PLW* p) {
  if (strength(p) == 2) return flash_on_2(p, 0, 58);
  return flash_on_2(p, -14, 44);
}

int32_t pl14_sp52(PLW* p) {
  mv_flash_end(p);
  return 0;
}

int32_t pl14_sp53(PLW* p) {
  if (mv_marker(p) == 2) p->attack_result = 0;
  return dash_marks(p, mv_marker(p) == 2 ? by_strength(dash_vx, p, "pl14_sp53: level") : 0);
}

int32_t pl14_sp54(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    p->hits_spent = 0;
    landing(p, 19u + strength(p));
    move_call::ef_sp_gr_hit_set(p, 0, 0);
  } else {
    count_contact(p, by_strength(spent_at, p, "pl14_sp54: level"));
  }
  mv_animate(p);
  return 0;
}

// ---- Move 6: air dive ----

int32_t pl14_sp60(PLW* p) {
  mv_speeds(p, by_strength(dive_vx, p, "pl14_sp60: strength"), -0x50000, 0, 0);
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 22u + strength(p));
  mv_advance(p);
  return 0;
}

int32_t pl14_sp61(PLW* p) {
  return next_pose_at_end(p, 25u + strength(p));
}

int32_t pl14_sp62(PLW* p) {
  pl_rate_add(&p->wk);
  landing(p, 28u + strength(p));
  mv_animate(p);
  return 0;
}

int32_t pl14_sp63(PLW* p) {
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  if (mv_take_any_marker(p)) play_call::ef_gr_set(p, 0, 0);
  return 0;
}

// ---- Move 7: the timed stance ----

int32_t pl14_sp70(PLW* p) {
  contacts::set(p, 0);
  frames::set(p, static_cast<uint8_t>(by_strength(stance_frames, p, "pl14_sp70: strength")));
  move_call::super_add(p, 4);
  mv_anim(p, 2, 31u + strength(p));
  mv_advance(p);
  return 0;
}

int32_t pl14_sp71(PLW* p) {
  bool over = expired(p);
  if (p->attack_result != 0) {
    frames::set(p, 0);
    over = true;
  }
  if (!over) {
    mv_animate(p);
    return 0;
  }
  mv_anim(p, 2, 34u + strength(p));
  mv_advance(p);
  return 0;
}

// ---- Move 8: wall jump and dive ----

int32_t pl14_sp80(PLW* p) {
  frames::set(p, wall_frames);
  p->pushing = 1;
  p->airborne = 1;
  wall_jump_aim(p);
  p->wk.accel_y = -0x6000;
  p->wk.speed_y = 0x90000;
  p->wk.accel_x = 0;
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  mv_advance(p);
  return 0;
}

int32_t pl14_sp81(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  pl_rate_add(&p->wk);
  if (above(p, wall_height)) {
    play_call::land_pos_set(p);
    p->wk.y_int = static_cast<int16_t>(p->wk.y_int + wall_height);
  }
  if (expired(p)) {
    mv_speeds(p, 0x10000, 0, 0, -0x8000);
    mv_goto(p, 4);
    move_call::rate_x_dir(p);
    mv_anim(p, 2, 43);
  } else if (above(p, dive_height) && p->edge_pushed != 0) {
    p->pushing = 0;
    mv_speeds(p, by_strength(wall_dive_vx, p, "pl14_sp81: strength"), -0x50000, 0, 0);
    move_call::rate_x_dir(p);
    mv_anim(p, 2, 44u + strength(p));
    mv_advance(p);
  }
  return 0;
}

// The dive holds at the screen edge behind the player while its marker is set.
int32_t pl14_sp82(PLW* p) {
  if (mv_marker(p) != 0) {
    p->wk.x = plus(pl_camera_x(), p->wk.facing != 0 ? -camera_side : camera_side);
  } else {
    pl_rate_add(&p->wk);
  }
  if (landing(p, 47)) play_call::ef_gr_set(p, 0, 0);
  mv_animate(p);
  return 0;
}

int32_t pl14_sp84(PLW* p) {
  if (mv_marker(p) == 0) pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    p->airborne = 0;
    play_call::land_pos_set(p);
    mv_anim(p, 0, 17);
    play_call::ef_gr_set(p, 0, 0);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

// ---- Move 9: diving air super ----

int32_t pl14_sp90(PLW* p) {
  contacts::set(p, 0);
  mv_speeds(p, 0x80000, -0x38000, 0, 0);
  move_call::rate_x_dir(p);
  move_call::combo_calc(p);
  mv_anim(p, 2, 48);
  mv_advance(p);
  return 0;
}

int32_t pl14_sp91(PLW* p) { return flash_before_2(p, 16, 26); }

int32_t pl14_sp92(PLW* p) {
  mv_flash_end(p);
  return 0;
}

int32_t pl14_sp93(PLW* p) {
  return next_pose_at_end(p, 49u + strength(p));
}

int32_t pl14_sp94(PLW* p) {
  pl_rate_add(&p->wk);
  count_contact(p, static_cast<int32_t>(strength(p)) + 3);
  landing(p, 52);
  mv_animate(p);
  return 0;
}

// ---- Move 10: guard-cancel strike ----

int32_t pl14_spa0(PLW* p) {
  p->strength = 0;
  mv_anim(p, 2, 56);
  mv_advance(p);
  return 0;
}

int32_t pl14_spa1(PLW* p) { return shell_strike(p, shell_guard_cancel); }

}  // extern "C"
