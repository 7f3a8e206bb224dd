// Character 0x0c's moves: four win poses, the general intro and the one against 0x1a, standing
// and crouching normals, two ground throws and two air throws that hang the pair before the
// slam; and the special-move dispatchers with their steps: rising kicks that rebound off what
// they touch, a leaping attack, a kick on the ground or in the air, the high jump whose fall
// chooses between two grabs, a punch, a kick and a plain landing, the taunt, a dive kick, two
// supers and the guard-cancel kick.
#include "game/chars/pl0c.h"

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/player/char_frame.h"
#include "game/player/down_steps.h"
#include "game/player/screen_edges.h"
#include "game/player/throw_calls.h"
#include "port/runtime/absent_services.h"

namespace pl0c_call {

port_routine<void(PLW*, int32_t)> pl0c_eff_set{::pl0c_eff_set, ::pl0c_eff_set};
port_routine<int32_t(PLW*, PLW*, int32_t)> jp_catch_ck0{::jp_catch_ck0, ::jp_catch_ck0};

}  // namespace pl0c_call

namespace {

// The character's own bytes.
using take_off_count = mv_char_field<960, uint8_t>;  // rising kicks' take-off; the slam's pause
using started_in_air = mv_char_field<961, uint8_t>;  // move 2
using dash_count = mv_char_field<966, uint8_t>;      // move 2 in the air, move 6's dash
using phase = mv_char_field<967, uint8_t>;           // move 3: the follow-up's phase
using catch_limit = mv_char_field<968, int16_t>;     // move 3: the level catch's height limit
using intro_count = mv_char_field<970, int16_t>;     // the intro against 0x1a
using kick_armed = mv_char_field<972, uint8_t>;      // move 3: set by the command list
using kick_strength = mv_char_field<973, uint8_t>;
// +28 of the header: the air throws' hang, move 7's hit count.
struct timer28 {
  static int16_t get(const PLW* p) { return p->wk.timer0; }
  static void set(PLW* p, int16_t v) { p->wk.timer0 = v; }
};

constexpr uint16_t punch_buttons = 0x700;
constexpr uint16_t lever_sideways = pl_lever_forward | pl_lever_back;
constexpr uint16_t buttons_and_lever = 0x77F;
constexpr int32_t air_grab_row = 89;
constexpr int32_t drop_gravity = -0x6000;
constexpr int16_t intro_time = 180;
constexpr int16_t air_throw_hang = 12;
constexpr uint8_t rising_take_off = 7;

// Constants of the program by strength.
constexpr int32_t rise_speed[3] = {0x60000, 0x80000, 0xA0000};
constexpr int32_t leap_ax[3] = {-0x1200, -0x1900, -0x2000};
constexpr int32_t leap_vx[3] = {0x40000, 0x50000, 0x60000};
constexpr int32_t leap_ay[3] = {-0x7000, -0x8000, -0x9000};
constexpr int32_t leap_vy[3] = {0x40000, 0x4E000, 0x5C000};
constexpr int32_t slide_ax[3] = {-0x4000, -0x3800, -0x3000};
constexpr int32_t high_jump_vx[3] = {0x20000, 0x3C000, 0x58000};
constexpr int32_t high_jump_vy[3] = {0x70000, 0x64000, 0x58000};
constexpr int32_t strike_ax[3] = {-0x1000, -0x1800, -0x2000};
constexpr int32_t strike_vx[3] = {0x40000, 0x60000, 0x80000};
constexpr int32_t dive_vx[3] = {0x34000, 0x42000, 0x50000};
constexpr int32_t kick_vx[3] = {0x50000, 0x60000, 0x70000};
constexpr uint8_t dash_time[3] = {12, 16, 20};

int32_t by_strength(const int32_t (&by)[3], const PLW* p, const char* hole) {
  return mv_by_strength(by, mv_strength(p), hole);
}

// The countdown of a byte: stores it minus 1 and gives the value read.
template <typename Field>
auto count_down(PLW* p) {
  auto read = Field::get(p);
  Field::set(p, static_cast<decltype(read)>(read - 1));
  return read;
}

bool falling(const PLW* p) { return p->wk.speed_y < 0; }
bool landed_falling(PLW* p) { return falling(p) && mv_landed(p); }
bool connected(const PLW* p) { return p->attack_result != 0; }
void common_sound(PLW* p, int32_t id) { grab_call::VorqSnd_cm_vo_Req(p, id); }
void hosei0(PLW* p) { throw_call::catch_hosei0(p); }
void hosei1(PLW* p) { throw_call::catch_hosei1(p); }

// The landing: on the floor, sound and dust.
void land(PLW* p) {
  play_call::land_pos_set(p);
  p->airborne = 0;
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
}

void take_off(PLW* p) {
  p->airborne = 1;
  play_call::pl_jump_sd(p);
  play_call::ef_jmp_set(p);
}

// A throw's slam: the screen shakes, the damage of attack row `row`.
void slam(PLW* p, int32_t row) {
  p->scroll_hold = 0;
  down_call::cam_shake_set(0);
  down_call::catch_dm_calc(p, row);
}

// The foot offset of the current frame (byte 11); a frame outside module memory counts 0.
int32_t foot(const PLW* p) {
  if (!port_in_module(p->wk.frame, sizeof(CHAR_FRAME))) {
    port_asm_hole("pl0c_sp22: animation frame");
    return 0;
  }
  return static_cast<int8_t>(port_at<const CHAR_FRAME>(p->wk.frame)->foot);
}

// The rebound of the rising kicks: up and back off what they touched.
void rebound(PLW* p, uint8_t landing_step, uint32_t anim) {
  p->state_416 = 1;
  mv_speeds(p, -0x18000, 0xA0000, 0, -0x8000);
  mv_goto(p, landing_step);
  mv_anim(p, 2, anim);
}

// The facing fix on the first marker-0 frame: the values written as forward turned by the facing
// for the facing-free pl_rate_add that follows; true on that frame.
bool facing_fix(PLW* p) {
  if (mv_marker(p) != 0) return false;
  if (p->wk.facing == 0) {
    p->wk.speed_x = -p->wk.speed_x;
    p->wk.accel_x = -p->wk.accel_x;
  }
  return true;
}

// The end of a chain that ends standing.
int32_t normal_at_end(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_normal(p);
  return 0;
}

// The dive and strike landings (moves 5 and 3's kick) on 2/44, once the caller has chosen the
// crouch of the chain's last cell.
void landing_on_44(PLW* p) {
  land(p);
  mv_anim(p, 2, 44);
}

// The rising kicks of moves 0 and 10 after the take-off: seven frames of slide, then the rise at
// the speed `rise` gives; a connect on any frame (hit, guard or parry) rebounds onto `rebound_anim`.
int32_t slide_then_rise(PLW* p, uint32_t rebound_anim, int32_t (*rise)(const PLW*)) {
  if (connected(p)) {
    rebound(p, 4, rebound_anim);
    return 0;
  }
  pl_rate_dir_x(p);
  if (count_down<take_off_count>(p) == 1) {
    mv_advance(p);
    p->wk.speed_y = rise(p);
    p->wk.accel_y = drop_gravity;
  }
  mv_animate(p);
  return 0;
}

// Their climb: a negative x speed stops, and once falling the kick's fall pose `fall_anim`.
int32_t rise_to_fall(PLW* p, uint32_t rebound_anim, uint32_t fall_anim) {
  if (connected(p)) {
    rebound(p, 4, rebound_anim);
    return 0;
  }
  pl_rate_dir(p);
  if (p->wk.speed_x < 0) {
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
  }
  if (falling(p)) {
    p->wk.accel_x = 0;
    p->wk.speed_x = 0x8000;
    mv_advance(p);
    mv_anim(p, 2, fall_anim);
  }
  mv_animate(p);
  return 0;
}

// The rising kicks' landing on the pose `anim`, its first frame's timer set by `first_frame`.
int32_t kick_landing(PLW* p, uint32_t anim, uint8_t (*first_frame)(const PLW*)) {
  pl_rate_dir(p);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  land(p);
  p->attacking = 0;
  mv_anim(p, 2, anim);
  p->wk.frame_timer = first_frame(p);
  return 0;
}

// ---- Move 3's catch ----

}  // namespace

// The fall's three fragments below are named in the guest symbol table as routines of their own.
extern "C" {

// The level catch: an airborne opponent, or a standing one less than +968 below the player, is
// thrown from the air (pl0c_tavik); any other is grabbed on the ground (pl0c_bruvo).
void sp5_catch_pos_ck(PLW* p) {
  PLW* o = pl_opponent(p);
  throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
  int16_t below = static_cast<int16_t>(p->wk.y_int - o->wk.y_int);
  if (o->airborne != 0 || (o->crouching == 0 && below < catch_limit::get(p))) {
    mv_goto(p, 5);
    mv_anim(p, 2, 25);
    throw_call::ok_catch(p);
    hosei0(p);
  } else {
    mv_goto(p, 4);
    mv_anim(p, 2, 24);
    throw_call::ok_catch(p);
    hosei1(p);
  }
}

// A punch out of the catch's reach: the fall's miss pose.
void sp53_miss(PLW* p) {
  p->attacking = 0;
  mv_goto(p, 7);
  mv_anim(p, 2, 27);
}

// Falling more than 16 above the floor: high enough for a follow-up.
int32_t sp5_pos_ck(PLW* p) { return falling(p) && p->wk.y_int > p->floor_y + 16 ? 1 : 0; }

}  // extern "C"

namespace {

bool catch_reaches(PLW* p) { return pl0c_call::jp_catch_ck0(p, pl_opponent(p), air_grab_row) != 0; }

// The fall of the high jump above the floor: true when a follow-up was chosen.
bool fall_choice(PLW* p) {
  if (p->cpu != 0) {
    if (!catch_reaches(p)) return false;
    sp5_catch_pos_ck(p);
    return true;
  }
  if ((p->lever_face[lever_changed] & punch_buttons) != 0) {
    if ((p->lever_opponent[lever_current] & lever_sideways) != 0 && catch_reaches(p)) {
      sp5_catch_pos_ck(p);
    } else {
      sp53_miss(p);
    }
    return true;
  }
  if (kick_armed::get(p) == 0) return false;
  mv_goto(p, 8);
  return true;
}

// ---- The air throws' facing ----

// A CPU throws toward the screen centre; a human turns about with back held.
void air_throw_facing(PLW* p) {
  if (p->cpu != 0) {
    int32_t centre = pl_screen_centre();
    if (p->wk.facing != 0 && centre < p->wk.x_int) {
      p->wk.facing = 0;
    } else if (p->wk.facing == 0 && p->wk.x_int < centre) {
      p->wk.facing = 1;
    }
  } else if ((p->lever_opponent[lever_current] & pl_lever_back) != 0) {
    p->wk.facing ^= 1;
  }
}

// The hang of the air throws: 12 frames without animating, the pair placed by `place`.
int32_t hang(PLW* p, void (*place)(PLW*)) {
  if (count_down<timer28>(p) <= 1) mv_advance(p);
  place(p);
  return 0;
}

}  // namespace

extern "C" {

// ---- Win poses ----

int32_t pl0c_win0(PLW* p) { return mv_win_face(p); }

int32_t pl0c_win1(PLW* p) { return mv_win_wait(p); }

int32_t pl0c_win2(PLW* p) {
  mv_advance(p);
  MV_WIN_POSE_OFFSET(p, win_chr_tbl__57_0038D7B0);
  return 0;
}

int32_t pl0c_win3(PLW* p) { return mv_win_score(p); }

// ---- Intros ----

int32_t pl0c_appear0(PLW* p) {
  mv_intro_wait_clear(p);
  if (p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_advance(p);
  pl0c_call::pl0c_eff_set(p, 0);
  mv_anim(p, 0, 36);
  return 0;
}

int32_t pl0c_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  if (pl_anim_ended(p)) {
    mv_intro_end(p);
    return 0;
  }
  mv_animate(p);
  if (mv_marker2(p) == 2) {
    p->wk.frame_b2 = 0;
    move_call::pl_speech(p, (Rnd() & 1) == 0 ? 1 : 0);
  }
  return 0;
}

// Against 0x1a, on either side and without the effect work: 180 frames once the first pose ends.
int32_t pl0c_appear10(PLW* p) {
  mv_advance(p);
  mv_anim(p, 0, 80);
  return 0;
}

int32_t pl0c_appear11(PLW* p) {
  if (mv_intro_held()) return 0;
  if (pl_anim_ended(p)) {
    intro_count::set(p, intro_time);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl0c_appear12(PLW* p) {
  if (count_down<intro_count>(p) <= 1) mv_advance(p);
  mv_animate(p);
  return 0;
}

int32_t pl0c_appear13(PLW* p) {
  mv_intro_end(p);
  return 0;
}

// ---- Normals ----

int32_t pl0c_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{32, 0, 1}, {44, 2, 3}, {58, 4, 5}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

int32_t pl0c_nml_k00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{40, 6, 7}, {48, 8, 9}, {48, 10, 11}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

int32_t pl0c_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }

int32_t pl0c_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// ---- The ground heavy-kick throw: the player jumps over and slams the opponent ----

int32_t pl0c_nage00(PLW* p) {
  mv_advance(p);
  p->wk.facing ^= 1;
  p->opponent_side ^= 1;
  mv_anim(p, 2, 29);
  hosei1(p);
  return 0;
}

int32_t pl0c_nage01(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) {
    hosei1(p);
    return 0;
  }
  mv_speeds(p, -0x10000, 0x40000, 0, -0x7000);
  mv_advance(p);
  hosei0(p);
  return 0;
}

int32_t pl0c_nage02(PLW* p) {
  if (mv_marker(p) != 2) mv_animate(p);
  pl_rate_dir(p);
  if (landed_falling(p)) {
    mv_advance(p);
    play_call::land_pos_set(p);
    p->wk.frame_timer = 1;
    mv_animate(p);
  }
  hosei0(p);
  return 0;
}

int32_t pl0c_nage03(PLW* p) {
  mv_advance(p);
  move_call::ef_sp_gr_hit_set(p, 88, 0);
  slam(p, 93);
  hosei0(p);
  common_sound(p, 5);
  common_sound(p, 52);
  return 0;
}

int32_t pl0c_nage04(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) >= 0) {
    hosei0(p);
    return 0;
  }
  p->wk.frame_b3 = 0;
  mv_speeds(p, 0x13000, 0x80000, 0, -0xB000);
  mv_advance(p);
  hosei0(p);
  move_call::catch_out(p, 199);
  return 0;
}

int32_t pl0c_nage05(PLW* p) {
  if (mv_marker(p) == 0) {
    p->wk.frame_timer = 1;
    mv_animate(p);
  }
  pl_rate_dir(p);
  if (landed_falling(p)) {
    mv_advance(p);
    play_call::land_pos_set(p);
    p->airborne = 0;
    play_call::pl_land_sd(p);
    p->wk.frame_timer = 1;
    mv_animate(p);
  }
  return 0;
}

// ---- The ground heavy-punch throw ----

int32_t pl0c_nage10(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 30);
  return 0;
}

int32_t pl0c_nage11(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) < 0) {
    hosei1(p);
  } else if (mv_take_any_marker(p)) {
    mv_advance(p);
  }
  return 0;
}

int32_t pl0c_nage12(PLW* p) {
  if (mv_marker(p) != 0) {
    mv_advance(p);
    move_call::ef_sp_gr_hit_set(p, -64, 0);
    slam(p, 92);
    common_sound(p, 52);
    common_sound(p, 5);
  }
  mv_animate(p);
  hosei0(p);
  return 0;
}

int32_t pl0c_nage13(PLW* p) {
  bool release = mv_marker(p) < 0;
  if (release) mv_advance(p);
  mv_animate(p);
  hosei0(p);
  if (release) move_call::catch_out(p, 85);
  return 0;
}

// ---- The air heavy-punch throw ----

int32_t pl0c_jnage00(PLW* p) {
  mv_advance(p);
  air_throw_facing(p);
  mv_anim(p, 2, 32);
  p->wk.speed_y = 0;
  p->wk.timer0 = air_throw_hang;
  hosei0(p);
  return 0;
}

int32_t pl0c_jnage01(PLW* p) { return hang(p, hosei0); }

int32_t pl0c_jnage02(PLW* p) {
  if (mv_marker(p) != 0) {
    mv_advance(p);
    move_call::catch_out(p, 87);
  }
  mv_animate(p);
  hosei0(p);
  return 0;
}

int32_t pl0c_jnage03(PLW* p) {
  pl_rate_add_y(p);
  if (landed_falling(p)) {
    land(p);
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  return 0;
}

// ---- The air heavy-kick throw ----

int32_t pl0c_jnage10(PLW* p) {
  mv_speeds(p, 0, 0, 0, -0x4000);
  p->wk.timer0 = air_throw_hang;
  mv_advance(p);
  p->wk.facing ^= 1;
  mv_anim(p, 2, 31);
  hosei1(p);
  return 0;
}

int32_t pl0c_jnage11(PLW* p) { return hang(p, hosei1); }

int32_t pl0c_jnage12(PLW* p) {
  if (mv_marker(p) == 0) mv_animate(p);
  pl_rate_dir(p);
  if (mv_landed(p)) {
    play_call::land_pos_set(p);
    p->airborne = 0;
    if (mv_marker(p) != 0) {
      p->scroll_hold = 0;
      mv_speeds(p, 0x20000, 0x80000, 0, -0x6000);
      mv_advance(p);
      down_call::cam_shake_set(0);
      move_call::ef_sp_gr_hit_set(p, 48, -4);
      down_call::catch_dm_calc(p, 94);
      common_sound(p, 52);
    }
  }
  hosei0(p);
  return 0;
}

int32_t pl0c_jnage13(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) >= 0) {
    hosei0(p);
    return 0;
  }
  p->airborne = 1;
  p->wk.frame_b3 = 0;
  mv_advance(p);
  move_call::catch_out(p, 88);
  return 0;
}

int32_t pl0c_jnage14(PLW* p) {
  if (mv_marker(p) == 0) mv_animate(p);
  pl_rate_dir(p);
  if (landed_falling(p)) {
    mv_advance(p);
    land(p);
  }
  return 0;
}

// The crouching end of several chains.
int32_t pl0c_suki_sit(PLW* p) { return normal_at_end(p); }

// ---- Move 0: the rising kick ----

int32_t pl0c_sp00(PLW* p) { return mv_gauge_start(p, 3); }

int32_t pl0c_sp01(PLW* p) {
  if (mv_marker(p) == 0) {
    take_off(p);
    mv_advance(p);
    take_off_count::set(p, rising_take_off);
    if (mv_strength(p) <= 2) {
      p->wk.accel_x = -0x3000;
      p->wk.speed_x = 0x70000;
    }
  }
  mv_animate(p);
  return 0;
}

int32_t pl0c_sp02(PLW* p) {
  return slide_then_rise(p, 9, [](const PLW* q) { return by_strength(rise_speed, q, "pl0c rise[strength]"); });
}

int32_t pl0c_sp03(PLW* p) { return rise_to_fall(p, 9, 6 + mv_strength(p)); }

// The landing's first frame lasts strength + 3 calls.
int32_t pl0c_sp04(PLW* p) {
  return kick_landing(p, 12, [](const PLW* q) { return static_cast<uint8_t>(mv_strength(q) + 3); });
}

int32_t pl0c_sp05(PLW* p) { return normal_at_end(p); }

// ---- Move 1: the leaping attack ----

int32_t pl0c_sp10(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  p->crouching = 0;
  mv_anim(p, 2, 20 + mv_strength(p));
  return 0;
}

int32_t pl0c_sp11(PLW* p) {
  if (mv_marker(p) == 0) {
    take_off(p);
    mv_advance(p);
    mv_speeds(p, by_strength(leap_vx, p, "pl0c leap[strength]"), by_strength(leap_vy, p, "pl0c leap[strength]"),
              by_strength(leap_ax, p, "pl0c leap[strength]"), by_strength(leap_ay, p, "pl0c leap[strength]"));
  }
  mv_animate(p);
  return 0;
}

int32_t pl0c_sp12(PLW* p) {
  if (mv_marker(p) == 0) mv_animate(p);
  pl_rate_dir(p);
  if (!landed_falling(p)) return 0;
  p->airborne = 0;
  mv_advance(p);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  play_call::land_pos_set(p);
  mv_speeds(p, 0, 0, 0, 0);
  p->wk.frame_timer = 1;
  mv_move_forward(p, 24);
  mv_animate(p);
  return 0;
}

// ---- Move 2: the kick on the ground or in the air ----

int32_t pl0c_sp20(PLW* p) {
  p->crouching = 0;
  p->attack_attribute = 1;
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, (p->airborne != 0 ? 49 : 13) + mv_strength(p));
  started_in_air::set(p, static_cast<uint8_t>(p->airborne));
  return 0;
}

int32_t pl0c_sp21(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->airborne = 1;
  mv_advance(p);
  play_call::pl_jump_sd(p);
  move_call::ef_smoke_attack_set(p, 16);
  const int32_t* r = MV_STRENGTH_ROW(int32_t, sp21_rate_tbl, 4, mv_strength(p));
  if (r != nullptr) mv_speeds(p, r[0], r[1], r[2], r[3]);
  dash_count::set(p, static_cast<uint8_t>(12 + 4 * mv_strength(p)));
  return 0;
}

// In the air it drops once its time is out, unless guarded or parried; it lands on the slide.
int32_t pl0c_sp22(PLW* p) {
  if (started_in_air::get(p) != 0 && p->attack_result <= 1) {
    uint8_t left = static_cast<uint8_t>(dash_count::get(p) - 1);
    dash_count::set(p, left);
    if (static_cast<int8_t>(left) <= 0) {
      mv_speeds(p, 0x20000, 0, 0, drop_gravity);
      mv_goto(p, 6);
      mv_anim(p, 2, 52);
      return 0;
    }
  }
  pl_rate_dir(p);
  if (p->wk.y_int + foot(p) >= p->floor_y) {
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  land(p);
  mv_speeds(p, 0x30000, 0, by_strength(slide_ax, p, "pl0c slide[strength]"), 0);
  mv_anim(p, 2, 16);
  return 0;
}

int32_t pl0c_sp23(PLW* p) {
  pl_rate_dir_x(p);
  if (p->wk.speed_x < 0) {
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
    mv_advance(p);
  }
  return 0;
}

int32_t pl0c_sp24(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_sit(p);
  return 0;
}

// No step selects it.
int32_t pl0c_sp25(PLW* p) {
  pl_rate_dir(p);
  if (landed_falling(p)) {
    mv_goto(p, 3);
    land(p);
    mv_anim(p, 2, 44);
    return 0;
  }
  mv_animate(p);
  return 0;
}

int32_t pl0c_sp26(PLW* p) {
  pl_rate_dir(p);
  if (landed_falling(p)) {
    mv_goto(p, 3);
    land(p);
    p->wk.accel_x = -0x4000;
    mv_anim(p, 2, 53);
    return 0;
  }
  mv_animate(p);
  return 0;
}

// ---- Move 3: the high jump and its follow-ups ----

// The level catch's limit by the opponent's id; an id past the table reads no entry (limit 0).
int32_t pl0c_sp30(PLW* p) {
  p->crouching = 0;
  p->chained = 1;
  p->cpu_guard_hint = 1;
  mv_advance(p);
  move_call::super_add(p, 4);
  uint8_t id = pl_opponent(p)->wk.char_id;
  int16_t limit = 0;
  if (id < port_data_size_pl0e_sp50_tbl / sizeof(int16_t)) {
    limit = pl0e_sp50_tbl[id];
  } else {
    port_asm_hole(port_hole_name_at("pl0e_sp50_tbl", id));
  }
  catch_limit::set(p, limit);
  kick_armed::set(p, 0);
  kick_strength::set(p, 0);
  phase::set(p, 0);
  mv_anim(p, 2, 23);
  return 0;
}

int32_t pl0c_sp31(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  p->airborne = 1;
  mv_advance(p);
  play_call::ef_jmp_set(p);
  mv_speeds(p, by_strength(high_jump_vx, p, "pl0c high jump[strength]"),
            by_strength(high_jump_vy, p, "pl0c high jump[strength]"), 0, -0x5800);
  return 0;
}

int32_t pl0c_sp32(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  p->wk.y_int = static_cast<int16_t>(p->wk.y_int + 40);
  common_sound(p, 61);
  return 0;
}

int32_t pl0c_sp33(PLW* p) {
  pl_rate_dir(p);
  if (landed_falling(p)) {
    mv_goto(p, 6);
    land(p);
    mv_anim(p, 2, 109 + mv_strength(p));
    return 0;
  }
  if (sp5_pos_ck(p) != 0 && fall_choice(p)) return 0;
  mv_animate(p);
  return 0;
}

// ---- Follow-up pl0c_bruvo: a grounded opponent grabbed ----

int32_t pl0c_bruvo0(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) >= 0) phase::set(p, static_cast<uint8_t>(phase::get(p) + 1));
  return 0;
}

int32_t pl0c_bruvo1(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_speeds(p, 0x10000, 0x40000, 0, -0x7000);
  phase::set(p, static_cast<uint8_t>(phase::get(p) + 1));
  return 0;
}

int32_t pl0c_bruvo2(PLW* p) {
  if (mv_marker(p) != 2) mv_animate(p);
  pl_rate_dir(p);
  if (!landed_falling(p)) return 0;
  p->airborne = 0;
  phase::set(p, static_cast<uint8_t>(phase::get(p) + 1));
  play_call::ef_gr_set(p, 88, 0);
  move_call::ef_sp_gr_hit_set(p, 88, 0);
  play_call::land_pos_set(p);
  down_call::catch_dm_calc(p, 91);
  p->wk.frame_timer = 1;
  mv_animate(p);
  common_sound(p, 52);
  common_sound(pl_opponent(p), 5);
  return 0;
}

int32_t pl0c_bruvo3(PLW* p) {
  p->airborne = 1;
  phase::set(p, static_cast<uint8_t>(phase::get(p) + 1));
  pl_opponent(p)->caught_or_out = 1;
  move_call::catch_out(p, 96);
  mv_speeds(p, 0x13000, 0x80000, 0, -0xB000);
  return 0;
}

// This phase neither sets the player on the floor nor plays a landing sound.
int32_t pl0c_bruvo4(PLW* p) {
  if (mv_marker(p) == 0) {
    p->wk.frame_timer = 1;
    mv_animate(p);
  }
  pl_rate_dir(p);
  if (landed_falling(p)) {
    p->wk.frame_timer = 1;
    phase::set(p, static_cast<uint8_t>(phase::get(p) + 1));
    mv_animate(p);
  }
  return 0;
}

// ---- Follow-up pl0c_tavik: an airborne or level opponent thrown from the air ----

int32_t pl0c_tavik0(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    mv_animate(p);
    hosei1(p);
    return 0;
  }
  p->airborne = 1;
  mv_speeds(p, 0x40000, 0x48000, -0x800, -0x3800);
  phase::set(p, static_cast<uint8_t>(phase::get(p) + 1));
  hosei0(p);
  return 0;
}

int32_t pl0c_tavik1(PLW* p) {
  if (landed_falling(p)) {
    phase::set(p, static_cast<uint8_t>(phase::get(p) + 1));
    play_call::land_pos_set(p);
    p->airborne = 0;
    play_call::pl_land_sd(p);
    p->wk.frame_timer = 1;
    mv_animate(p);
    hosei0(p);
    move_call::ef_sp_gr_hit_set(p, -48, 0);
    return 0;
  }
  pl_rate_dir(p);
  if (mv_marker(p) == 0) mv_animate(p);
  hosei0(p);
  return 0;
}

int32_t pl0c_tavik2(PLW* p) {
  p->scroll_hold = 0;
  phase::set(p, static_cast<uint8_t>(phase::get(p) + 1));
  down_call::cam_shake_set(0);
  play_call::ef_gr_set(p, -64, -8);
  take_off_count::set(p, 16);
  p->caught_or_out = 1;
  down_call::catch_dm_calc(p, 90);
  common_sound(p, 5);
  hosei0(p);
  common_sound(p, 52);
  return 0;
}

// The pair holds 16 frames without animating, then the opponent is thrown out.
int32_t pl0c_tavik3(PLW* p) {
  if (count_down<take_off_count>(p) != 1) return 0;
  phase::set(p, static_cast<uint8_t>(phase::get(p) + 1));
  pl_opponent(p)->caught_or_out = 1;
  move_call::catch_out(p, 97);
  mv_speeds(p, -0x20000, 0x50000, 0, -0x3C00);
  return 0;
}

int32_t pl0c_tavik4(PLW* p) {
  if (mv_marker(p) != 0) {
    p->wk.frame_timer = 1;
    mv_animate(p);
  }
  pl_rate_dir(p);
  if (landed_falling(p)) {
    play_call::pl_to_sit(p);
    return 0;
  }
  mv_animate(p);
  return 0;
}

// ---- Follow-up pl0c_gorno: landed without a follow-up ----

int32_t pl0c_gorno0(PLW* p) {
  p->crouching = 1;
  p->attacking = 1;
  p->wk.speed_y = 0;
  p->wk.accel_y = 0;
  p->wk.accel_x = -0x3800;
  phase::set(p, static_cast<uint8_t>(phase::get(p) + 1));
  return 0;
}

int32_t pl0c_gorno1(PLW* p) {
  pl_rate_dir_x(p);
  if (p->wk.speed_x > 0) {
    if (mv_marker(p) == 0) mv_animate(p);
    return 0;
  }
  if (p->wk.speed_x < 0) {
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
  }
  p->wk.frame_timer = 1;
  phase::set(p, static_cast<uint8_t>(phase::get(p) + 1));
  mv_animate(p);
  return 0;
}

int32_t pl0c_gorno2(PLW* p) { return normal_at_end(p); }

// ---- Follow-up pl0c_miss: a punch that caught nothing ----

int32_t pl0c_mis0(PLW* p) {
  pl_rate_dir(p);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  phase::set(p, static_cast<uint8_t>(phase::get(p) + 1));
  land(p);
  mv_anim(p, 2, 28);
  return 0;
}

int32_t pl0c_mis1(PLW* p) { return normal_at_end(p); }

// ---- Follow-up pl0c_strike: the kick the command list armed ----

int32_t pl0c_str00(PLW* p) {
  p->airborne = 1;
  p->attacking = 1;
  p->attack_result = 0;
  phase::set(p, static_cast<uint8_t>(phase::get(p) + 1));
  move_call::super_add(p, 4);
  p->strength = kick_strength::get(p);
  if (mv_strength(p) <= 2) {
    p->wk.accel_x = strike_ax[mv_strength(p)];
    p->wk.speed_x = strike_vx[mv_strength(p)];
  }
  p->wk.accel_y = -0x8000;
  p->wk.speed_y = -0x40000;
  mv_anim(p, 2, 106 + mv_strength(p));
  return 0;
}

int32_t pl0c_str01(PLW* p) {
  mv_animate(p);
  if (facing_fix(p)) phase::set(p, static_cast<uint8_t>(phase::get(p) + 1));
  return 0;
}

int32_t pl0c_str02(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    phase::set(p, 4);
    landing_on_44(p);
    return 0;
  }
  mv_animate(p);
  return 0;
}

// No step selects it.
int32_t pl0c_str03(PLW* p) {
  pl_rate_dir(p);
  if (land_pos_ck2(p, -40) != 0) {
    phase::set(p, 4);
    landing_on_44(p);
    return 0;
  }
  mv_animate(p);
  return 0;
}

// ---- Move 4: the taunt ----

int32_t pl0c_sp40(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  mv_advance(p);
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 0);
  return 0;
}

int32_t pl0c_sp41(PLW* p) { return normal_at_end(p); }

// ---- Move 5: the dive kick (the x acceleration keeps its value) ----

int32_t pl0c_sp50(PLW* p) {
  p->airborne = 1;
  mv_advance(p);
  move_call::super_add(p, 4);
  if (mv_strength(p) <= 2) p->wk.speed_x = dive_vx[mv_strength(p)];
  p->wk.accel_y = drop_gravity;
  p->wk.speed_y = -0x30000;
  mv_anim(p, 2, 41 + mv_strength(p));
  return 0;
}

int32_t pl0c_sp51(PLW* p) {
  mv_animate(p);
  if (facing_fix(p)) mv_advance(p);
  return 0;
}

int32_t pl0c_sp52(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    mv_goto(p, 4);
    landing_on_44(p);
    return 0;
  }
  mv_animate(p);
  return 0;
}

// No step selects it.
int32_t pl0c_sp53(PLW* p) {
  pl_rate_dir(p);
  if (mv_landed(p)) {
    mv_goto(p, 4);
    landing_on_44(p);
    return 0;
  }
  mv_animate(p);
  return 0;
}

// ---- Move 6: the super's dash, slide and rising kick ----

int32_t pl0c_sp60(PLW* p) {
  p->crouching = 0;
  return mv_super_set_up(p, 33 + mv_strength(p));
}

int32_t pl0c_sp61(PLW* p) { return mv_flash_start(p, mv_marker(p) < 0 ? 1 : 0, 24, 32); }

int32_t pl0c_sp62(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) < 0) return 0;
  p->super_freeze = 0;
  mv_advance(p);
  move_call::super_time_set(p);
  take_off(p);
  const int32_t* vx = MV_STRENGTH_ROW(int32_t, pl0c_sp62_tbl, 1, mv_strength(p));
  if (vx != nullptr) p->wk.speed_x = *vx;
  p->wk.accel_y = -0x1800;
  p->wk.speed_y = 0;
  p->wk.accel_x = -0x1000;
  if (mv_strength(p) <= 2) dash_count::set(p, dash_time[mv_strength(p)]);
  common_sound(p, 36);
  return 0;
}

int32_t pl0c_sp63(PLW* p) {
  pl_rate_dir_x(p);
  if (count_down<dash_count>(p) != 1) {
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  p->airborne = 0;
  mv_speeds(p, 0x30000, 0, -0x4000, 0);
  mv_anim(p, 2, 36);
  return 0;
}

int32_t pl0c_sp64(PLW* p) {
  pl_rate_dir_x(p);
  if (p->wk.speed_x < 0) {
    mv_advance(p);
    mv_anim(p, 2, 37 + mv_strength(p));
    return 0;
  }
  mv_animate(p);
  return 0;
}

int32_t pl0c_sp65(PLW* p) {
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    mv_advance(p);
    play_call::ef_jmp_set(p);
    p->attack_result = 0;
    take_off_count::set(p, 5);
    mv_speeds(p, by_strength(kick_vx, p, "pl0c super kick[strength]"), 0, -0x3000, 0);
  }
  mv_animate(p);
  return 0;
}

// The rising kick of the super rebounds only off a connect on a marked frame; the other frames
// forget theirs.
int32_t pl0c_sp66(PLW* p) {
  pl_rate_dir_x(p);
  if (mv_marker(p) != 0 && connected(p)) {
    rebound(p, 8, 9);
    return 0;
  }
  p->attack_result = 0;
  if (count_down<take_off_count>(p) == 1) {
    p->wk.accel_y = drop_gravity;
    mv_advance(p);
    p->wk.speed_y = by_strength(rise_speed, p, "pl0c rise[strength]");
  }
  mv_animate(p);
  return 0;
}

int32_t pl0c_sp67(PLW* p) {
  if (mv_marker(p) != 0 && connected(p)) {
    rebound(p, 8, 9);
    return 0;
  }
  p->attack_result = 0;
  if (p->wk.speed_x < 0) {
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
  }
  if (falling(p)) {
    p->wk.frame_b3 = 0;
    p->wk.accel_x = 0;
    p->wk.speed_x = 0x8000;
    mv_advance(p);
    mv_anim(p, 2, 6 + mv_strength(p));
  }
  pl_rate_dir(p);
  mv_animate(p);
  return 0;
}

int32_t pl0c_sp68(PLW* p) {
  if (mv_marker(p) == 0) mv_animate(p);
  pl_rate_dir(p);
  if (!mv_landed(p)) return 0;
  mv_advance(p);
  land(p);
  mv_anim(p, 2, 74 + mv_strength(p));
  return 0;
}

// ---- Move 7: the super's vertical rising attack ----

// The hit count of a light super in a custom combo: each connect counts +28 down; the ninth
// sets +332.
void count_hit(PLW* p) {
  if (p->cc_timer == 0 || mv_strength(p) != 0 || !connected(p)) return;
  p->attack_result = 0;
  if (count_down<timer28>(p) == 1) p->hits_spent = 1;
}

int32_t pl0c_sp70(PLW* p) {
  p->crouching = 1;
  return mv_super_set_up(p, 54 + 2 * mv_strength(p));
}

int32_t pl0c_sp71(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) >= 0) return 0;
  p->super_freeze = 1;
  p->wk.timer0 = 9;
  mv_advance(p);
  move_call::pl_spcom_ef(p, 9, 76);
  return 0;
}

int32_t pl0c_sp72(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) < 0) return 0;
  p->super_freeze = 0;
  mv_advance(p);
  move_call::super_time_set(p);
  return 0;
}

int32_t pl0c_sp73(PLW* p) {
  count_hit(p);
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->airborne = 1;
  mv_advance(p);
  const int32_t* r = MV_STRENGTH_ROW(int32_t, sp73_tbl, 2, mv_strength(p));
  if (r != nullptr) {
    p->wk.speed_y = r[0];
    p->wk.accel_y = r[1];
  }
  return 0;
}

// Pressing speeds the rise's animation up (a CPU at random).
int32_t pl0c_sp74(PLW* p) {
  count_hit(p);
  pl_rate_add_y(p);
  if (falling(p)) {
    p->hits_spent = 1;
    p->wk.accel_y = -0x800;
    p->wk.timer0 = 0;
    mv_advance(p);
    mv_animate(p);
    return 0;
  }
  bool hurry = p->cpu != 0 ? (Rnd() & 1) != 0 : (p->lever_opponent[lever_pressed] & buttons_and_lever) != 0;
  if (hurry) p->wk.frame_timer = 1;
  mv_animate(p);
  return 0;
}

// The top of the rise at half speed.
int32_t pl0c_sp75(PLW* p) {
  pl_rate_add_y(p);
  if (falling(p)) {
    p->wk.accel_y = -0x5800;
    mv_advance(p);
    mv_anim(p, 2, 55 + 2 * mv_strength(p));
    return 0;
  }
  p->wk.timer0 = (p->wk.timer0 & 1) == 0 ? 1 : 0;
  if (p->wk.timer0 == 0) mv_animate(p);
  return 0;
}

int32_t pl0c_sp76(PLW* p) {
  pl_rate_add_y(p);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  land(p);
  p->attacking = 0;
  mv_anim(p, 2, 99 + mv_strength(p));
  return 0;
}

// ---- Move 10: the guard-cancel kick, a fixed rising kick ----

int32_t pl0c_spa0(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 102);
  return 0;
}

int32_t pl0c_spa1(PLW* p) {
  if (mv_marker(p) != 0) {
    take_off(p);
    mv_advance(p);
    p->wk.accel_x = -0x3000;
    p->wk.speed_x = 0x50000;
    take_off_count::set(p, rising_take_off);
  }
  mv_animate(p);
  return 0;
}

int32_t pl0c_spa2(PLW* p) {
  return slide_then_rise(p, 104, [](const PLW*) { return 0x60000; });
}

int32_t pl0c_spa3(PLW* p) { return rise_to_fall(p, 104, 103); }

// Three calls are added to the landing's first frame.
int32_t pl0c_spa4(PLW* p) {
  return kick_landing(p, 105, [](const PLW* q) { return static_cast<uint8_t>(q->wk.frame_timer + 3); });
}

}  // extern "C"

// ---- The special-move dispatchers ----

PL_SPX(pl0c_sp0, pl0c_sp0_tbl__380)
PL_SPX(pl0c_sp1, pl0c_sp1_tbl__444)
PL_SPX(pl0c_sp2, pl0c_sp2_tbl__476)
PL_SPX(pl0c_sp3, pl0c_sp3_tbl__545)
PL_SPX(pl0c_sp4, pl0c_sp4_tbl__800)
PL_SPX(pl0c_sp5, pl0c_sp5_tbl__816)
PL_SPX(pl0c_sp6, pl0c_sp6_tbl__851)
PL_SPX(pl0c_sp7, pl0c_sp7_tbl__938)
PL_SPX(pl0c_spa, pl0c_spa_tbl__1011)

// ---- Move 3's follow-up dispatchers: their tables by the phase +967 ----

namespace {

int32_t by_phase(const pl_step_table& t, PLW* p) {
  pl_step_table_call(t, static_cast<int8_t>(phase::get(p)), p);
  return 0;
}

// After its cell the grab places the pair: the player by the opponent on bit-7 marker frames.
int32_t by_phase_then_place(const pl_step_table& t, PLW* p) {
  by_phase(t, p);
  if (mv_marker(p) < 0) {
    hosei1(p);
  } else {
    hosei0(p);
  }
  return 0;
}

}  // namespace

PL_SPX_WITH(pl0c_bruvo, pl16_bruvo_tbl__628, by_phase_then_place)
PL_SPX_WITH(pl0c_tavik, pl16_tavik_tbl__672, by_phase)
PL_SPX_WITH(pl0c_gorno, pl16_gorno_tbl__719, by_phase)
PL_SPX_WITH(pl0c_miss, pl16_miss_tbl__746, by_phase)
PL_SPX_WITH(pl0c_strike, pl16_str_tbl__765, by_phase)
