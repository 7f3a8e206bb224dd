// Character 0x0b's moves: three win poses, the general intro and two rival intros, standing and
// crouching normals (the kicks step forward on marked frames), a hold throw that hits until the
// opponent breaks free and a kick toss; and the special-move dispatchers with their steps: a shot
// charged by pressing again, rising attacks, a hopping kick that repeats in the air, an air kick,
// three supers, a dive, a dash, a shot that waits for its shell, an air dive kick and a flip whose
// punch follow-ups bounce off what they touch, shells included.
#include "game/chars/pl0b.h"

#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/player/hit_boxes.h"
#include "game/player/round_end.h"
#include "port/runtime/absent_services.h"

namespace pl0b_call {

port_named<HITCK_WORK*(PLW*, int32_t)> pshl0b_set{"pshl0b_set"};
port_routine<void(PLW*)> efct0b_set2{::efct0b_set2, ::efct0b_set2};

}  // namespace pl0b_call

namespace {

// The character's own bytes.
using press_seen = mv_char_field<960, uint8_t>;     // move 0: a power-up press was registered
using power_stage = mv_char_field<962, uint8_t>;    // move 0: 0-2
using shell_gone = mv_char_field<963, uint8_t>;     // move 10: the shot's shell has gone
using repeat_asked = mv_char_field<964, uint8_t>;   // move 2: the command list asked for move 11
using repeat_strength = mv_char_field<965, uint8_t>;
using win_phase = mv_char_field<966, uint8_t>;
using contacts = mv_char_field<967, uint8_t>;       // move 12
using intro_count = mv_char_field<968, uint8_t>;    // the rival intros' countdown
using hold_byte = mv_char_field<969, uint8_t>;      // cleared when the hold throw starts
using punched = mv_char_field<970, uint8_t>;        // move 14: a punch follow-up was made

constexpr uint16_t punch_buttons = 0x700;
constexpr uint16_t kick_buttons = 0x70;
constexpr uint8_t guarded_bit = 0x80;  // guarded 255, parried 254
constexpr int32_t fall_gravity = -0x5000;
constexpr int32_t flight_gravity = -0x6000;
constexpr int32_t hold_time = 180;

// The rise of move 1 by strength (a constant of the program, not disc data).
constexpr int32_t rise_by_strength[3] = {0x50000, 0x60000, 0x78000};

uint16_t new_presses(const PLW* p) { return p->lever_opponent[lever_pressed]; }  // +1284
void voice(PLW* p, int32_t id) { move_call::VorqSnd_pl_vo_Req(p, id); }

// The countdown of a byte: stores it minus 1, true when the value read was 1.
template <typename Field>
bool byte_count_out(PLW* p) {
  uint8_t read = Field::get(p);
  Field::set(p, static_cast<uint8_t>(read - 1));
  return read == 1;
}

// The x speed points against the facing (backwards).
bool moving_back(const PLW* p) { return p->wk.facing != 0 ? p->wk.speed_x < 0 : p->wk.speed_x > 0; }

void landing_work(PLW* p) {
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

// The fall: heavier once falling; true on landing (x moves on until then).
bool fall(PLW* p) {
  if (p->wk.speed_y < 0) p->wk.accel_y = fall_gravity;
  pl_rate_add_y(p);
  if (mv_landed(p)) return true;
  pl_rate_add_x(p);
  return false;
}

// A shot: the live-shell count goes up only for a shell that was made; true when one was.
bool shot(PLW* p, int32_t kind) {
  uint32_t before = p->registered_work;
  pl0b_call::pshl0b_set(p, kind);
  mv_count_new_shell(p, before);
  return p->registered_work != 0 && p->registered_work != before;
}

// ---- The shell search of move 14's punch follow-up ----

constexpr uint32_t shell_box_table = 352;  // a shell's box table
constexpr uint32_t shell_box_set = 376;    // its pointer to the byte naming the current box

uint32_t word_at(uint32_t a) {
  uint32_t v;
  memcpy(&v, port_at<uint8_t>(a), sizeof v);
  return v;
}

// The current box of shell `a`, or 0 with the hole reported when a pointer leaves module memory.
uint32_t shell_box(uint32_t a) {
  uint32_t set = word_at(a + shell_box_set);
  if (!port_in_module(set, 1)) {
    port_asm_hole("pl0b_spe4: shell box set");
    return 0;
  }
  uint32_t box = hit_record(word_at(a + shell_box_table), *port_at<uint8_t>(set), sizeof(HIT_BOX));
  if (box == 0) port_asm_hole("pl0b_spe4: shell box");
  return box;
}

// Whether the attack box of the player's frame overlaps the box of a live shell of the hit-check
// chain. The walk visits no more records than the pool holds, and a link or box outside module
// memory ends it without an overlap. The overlap test writes its contact record into the player
// (the shell record has no room for one).
bool touches_a_shell(PLW* p) {
  uint8_t row = hit_frame_byte(&p->wk, 9);
  if (row == 0) return false;
  uint32_t attack = hit_record(p->box_tables[atck_box_table], row, sizeof(ATCK_BOX));
  if (attack == 0) return false;
  uint32_t a = Hitck_chain_top;
  for (uint32_t n = 0; a != 0 && n < hitck_pool_size; n++) {
    if (!port_in_module(a, sizeof(HITCK_WORK))) {
      port_asm_hole("pl0b_spe4: shell link");
      return false;
    }
    const HITCK_WORK* s = port_at<HITCK_WORK>(a);
    if (s->wk.live == 1 && s->wk.shown != 0 && s->wk.phase == 1 && s->hit_data[0] == 0) {
      uint32_t box = shell_box(a);
      if (box == 0) return false;
      if (hit_range_ck(port_at<PLW>(a), p, port_at<HIT_BOX>(box), port_at<HIT_BOX>(attack)) != 0) return true;
    }
    a = s->wk.next;
  }
  return false;
}

// ---- Moves 1 and 13: one chain, two sets of constants ----

struct rising_attack {
  bool gauge;
  uint32_t first_anim;  // + strength for move 1
  bool by_strength;
  uint32_t landing_anim;
};
constexpr rising_attack move_1 = {true, 10, true, 13};
constexpr rising_attack move_13 = {false, 0, false, 1};

int32_t rising_start(PLW* p, const rising_attack& r) {
  mv_advance(p);
  if (r.gauge) move_call::super_add(p, 4);
  p->wk.accel_x = 0;
  p->wk.accel_y = flight_gravity;
  p->wk.speed_x = 0x60000;
  move_call::rate_x_dir(p);
  mv_anim(p, 2, r.first_anim + (r.by_strength ? mv_strength(p) : 0));
  return 0;
}

int32_t rising_take_off(PLW* p, const rising_attack& r) {
  mv_animate(p);
  int8_t m = mv_marker(p);
  if (m < 0) {
    pl_rate_add_x(p);
  } else if (m > 0) {
    take_off(p);
    p->wk.frame_b3 = 0;
    mv_advance(p);
    int32_t vy = r.by_strength ? mv_by_strength(rise_by_strength, mv_strength(p), "pl0b rise[strength]") : 0x50000;
    mv_speeds(p, 0x18000, vy, 0, flight_gravity);
    move_call::rate_x_dir(p);
  }
  return 0;
}

int32_t rising_fall(PLW* p, const rising_attack& r) {
  if (fall(p)) {
    mv_advance(p);
    landing_work(p);
    mv_anim(p, 2, r.landing_anim);
    return 0;
  }
  mv_animate(p);
  return 0;
}

// The intros' end: play begins once the animation has ended.
int32_t intro_end_at_anim_end(PLW* p) {
  if (mv_end_wait(p)) mv_intro_end(p);
  return 0;
}

// The dive's landing on 0/17.
void dive_landing(PLW* p) {
  play_call::land_pos_set(p);
  p->airborne = 0;
  play_call::pl_land_sd(p);
  mv_anim(p, 0, 17);
}

}  // namespace

extern "C" {

// ---- Landing of move 14 ----

int32_t pl0b_spe_land_set(PLW* p) {
  landing_work(p);
  if (punched::get(p) != 0) {
    mv_goto(p, 3);
    mv_anim(p, 2, 39);
    return 0;
  }
  // No follow-up: the player turns round and slides on, slowing down.
  mv_goto(p, 6);
  p->wk.accel_x = 0x2000;
  p->wk.speed_x = -0x20000;
  p->wk.facing ^= 1;
  move_call::rate_x_dir(p);
  mv_anim(p, 2, 40);
  return 0;
}

// ---- Win poses ----

int32_t pl0b_win0(PLW* p) {
  mv_win_face(p);
  win_phase::set(p, 0);
  return 0;
}

int32_t pl0b_win1(PLW* p) { return mv_win_wait(p); }

int32_t pl0b_win2(PLW* p) {
  mv_advance(p);
  return 0;
}

int32_t pl0b_win3(PLW* p) {
  pl_step_table_call(MV_STEP_TABLE(win3_jp__65), p->win_random, p);
  return 0;
}

// Choice 0: a random last pose; 30 frames on, the score wait every frame.
int32_t win_0000(PLW* p) {
  if (win_phase::get(p) == 0) {
    p->wk.timer0 = 30;
    win_phase::set(p, 1);
    mv_anim(p, 0, 44);
    return 0;
  }
  if (win_phase::get(p) != 1) return 0;
  if (pl_anim_ended(p)) {
    mv_anim(p, 0, (Rnd() & 1) != 0 ? 88 : 89);
  } else {
    mv_animate(p);
  }
  if (p->wk.timer0 != 0) {
    p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  } else {
    round_end_call::score_wait_set(p);
  }
  return 0;
}

int32_t win_1000(PLW* p) {
  if (win_phase::get(p) == 0) {
    win_phase::set(p, 1);
    mv_anim(p, 0, 44u + p->win_random);
    return 0;
  }
  return mv_win_score(p);
}

int32_t win_2000(PLW* p) {
  switch (win_phase::get(p)) {
    case 0:
      win_phase::set(p, 1);
      mv_anim(p, 0, 44u + p->win_random);
      return 0;
    case 1:
      mv_animate(p);
      if (mv_take_any_marker(p)) {
        win_phase::set(p, 2);
        pl0b_call::efct0b_set2(p);
      }
      return 0;
    default:
      return mv_win_score(p);
  }
}

// ---- Intros ----

int32_t pl0b_appear0(PLW* p) { return mv_intro_open(p); }

int32_t pl0b_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  return intro_end_at_anim_end(p);
}

// Against 0x1c: a count of 42 once the hold lifts, a pose, 40 more, a second pose. The rival
// intros play on either side.
int32_t pl0b_appear10(PLW* p) {
  intro_count::set(p, 42);
  mv_advance(p);
  mv_anim(p, 0, 0);
  return 0;
}

int32_t pl0b_appear11(PLW* p) {
  if (!mv_intro_held() && byte_count_out<intro_count>(p)) {
    mv_advance(p);
    mv_anim(p, 0, 84);
    intro_count::set(p, 40);
  }
  mv_animate(p);
  return 0;
}

int32_t pl0b_appear12(PLW* p) {
  if (byte_count_out<intro_count>(p)) mv_advance(p);
  mv_animate(p);
  return 0;
}

int32_t pl0b_appear13(PLW* p) {
  if (pl_anim_ended(p)) {
    mv_advance(p);
    mv_anim(p, 0, 85);
  }
  mv_animate(p);
  return 0;
}

int32_t pl0b_appear14(PLW* p) { return intro_end_at_anim_end(p); }

// Against 0x26: the pose once the hold lifts, 56 frames, the intro end.
int32_t pl0b_appear20(PLW* p) {
  mv_advance(p);
  mv_anim(p, 0, 0);
  return 0;
}

int32_t pl0b_appear21(PLW* p) {
  if (mv_intro_held()) {
    mv_animate(p);
    return 0;
  }
  intro_count::set(p, 56);
  mv_advance(p);
  mv_anim(p, 0, 84);
  return 0;
}

int32_t pl0b_appear22(PLW* p) { return pl0b_appear12(p); }

int32_t pl0b_appear23(PLW* p) { return intro_end_at_anim_end(p); }

// ---- Normals ----

int32_t pl0b_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{32, 0, 1}, {44, 2, 3}, {68, 4, 5}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

// The medium kick with the lever forward is normal 30 at any distance.
int32_t pl0b_nml_k00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{48, 6, 7}, {48, 8, 9}, {54, 10, 11}};
  return mv_standing_normal(p, picks, [](PLW* q, uint32_t s) {
    if (s != 1) return false;
    move_call::pl_atck_nml(q, 30);
    return true;
  });
}

// The marker is not cleared: each frame of a marked animation frame steps 2 forward.
int32_t pl0b_nml_k01(PLW* p) {
  if (mv_marker(p) != 0) mv_move_forward(p, 2);
  return pl_atck_move(p);
}

int32_t pl0b_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }

int32_t pl0b_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// ---- The heavy-punch hold throw ----

int32_t pl0b_nage00(PLW* p) {
  p->step_timer = hold_time;
  p->wk.timer0 = 0;
  p->wk.timer1 = 0;
  hold_byte::set(p, 0);
  mv_advance(p);
  p->wk.facing ^= 1;
  p->opponent_side ^= 1;
  mv_anim(p, 2, 2);
  return 0;
}

// Each marker hits (row 3 first, then 2); the escape test runs once the first hit has landed,
// and an opponent who broke free still takes the next marker's hit, which ends the hold.
int32_t pl0b_nage01(PLW* p) {
  pl_furi_check(p);
  mv_animate(p);
  PLW* o = pl_opponent(p);
  if (mv_take_any_marker(p)) {
    int32_t row = p->wk.timer0 == 0 ? 3 : 2;
    p->wk.timer0 = 1;
    grab_call::catch_dm_calc3(p, row);
    if (o->vitality <= 0 || p->wk.timer1 != 0) {
      p->airborne = 1;
      mv_advance(p);
      mv_anim(p, 2, 3);
      return 0;
    }
  }
  if (p->wk.timer0 != 0 && pl_nige_check(p, o) == 1) p->wk.timer1 = 1;
  return 0;
}

int32_t pl0b_nage02(PLW* p) {
  if (mv_end_wait(p)) {
    mv_advance(p);
    mv_anim(p, 2, 4);
  }
  return 0;
}

// The final blow.
int32_t pl0b_nage03(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_speeds(p, 0, 0, 0, flight_gravity);
  mv_advance(p);
  move_call::catch_out(p, 1);
  grab_call::Vib_req(static_cast<int32_t>(p->side_no), 3);
  move_call::ef_phit_set(p, 28, 70);
  PLW* o = pl_opponent(p);
  if (o->caught_or_out != 0) o->state_399 = 0;
  return 0;
}

int32_t pl0b_nage04(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    mv_advance(p);
    landing_work(p);
    mv_anim(p, 2, 5);
    return 0;
  }
  mv_animate(p);
  return 0;
}

int32_t pl0b_nage05(PLW* p) { return mv_turn_back_at_end(p); }

// No step reaches it: a landing that animates at double speed.
int32_t pl0b_nage06(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y < 0 && mv_landed(p)) {
    play_call::land_pos_set(p);
    p->airborne = 0;
    play_call::pl_to_normal(p);
    play_call::pl_land_sd(p);
    play_call::ef_gr_set(p, 0, 0);
    return 0;
  }
  mv_animate(p);
  mv_animate(p);
  return 0;
}

// ---- The heavy-kick throw: the thrower springs back against its facing ----

int32_t pl0b_nage10(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 6);
  return 0;
}

int32_t pl0b_nage11(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  p->airborne = 1;
  mv_advance(p);
  move_call::ef_phit_set(p, -72, 48);
  mv_speeds(p, p->wk.facing != 0 ? -0x36000 : 0x36000, 0x40000, 0, flight_gravity);
  move_call::catch_out(p, 5);
  return 0;
}

int32_t pl0b_nage12(PLW* p) {
  pl_rate_add(&p->wk);
  mv_animate(p);
  if (p->wk.speed_y < 0 && p->wk.y_int <= p->floor_y + 80) {
    mv_advance(p);
    mv_anim(p, 2, 7);
  }
  return 0;
}

int32_t pl0b_nage13(PLW* p) {
  pl_rate_add(&p->wk);
  mv_animate(p);
  if (!mv_landed(p)) return 0;
  mv_advance(p);
  landing_work(p);
  mv_anim(p, 2, 8);
  return 0;
}

// ---- Move 0: the charged shot ----

int32_t pl0b_sp00(PLW* p) {
  power_stage::set(p, 0);
  press_seen::set(p, 0);
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 14);
  return 0;
}

// A press of the strength's mask before the animation ends powers up, at most to stage 2; the
// shot's strength is the stage reached.
int32_t pl0b_sp01(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) {
    const uint16_t* mask = MV_STRENGTH_ROW(uint16_t, sp01_tbl, 1, mv_strength(p));
    if (mask != nullptr && (new_presses(p) & *mask) != 0) press_seen::set(p, 1);
    return 0;
  }
  uint8_t stage = power_stage::get(p);
  if (press_seen::get(p) != 0 && stage < 2) {
    press_seen::set(p, 0);
    power_stage::set(p, static_cast<uint8_t>(stage + 1));
    mv_anim(p, 2, 16u + stage);
    return 0;
  }
  p->cpu_guard_hint = 1;
  p->strength = stage;
  mv_advance(p);
  mv_anim(p, 2, 18u + stage);
  return 0;
}

int32_t pl0b_sp02(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  voice(p, 40);
  shot(p, 0);
  return 0;
}

// ---- Moves 1 and 13: the rising attack and the guard-cancel attack ----

int32_t pl0b_sp10(PLW* p) { return rising_start(p, move_1); }
int32_t pl0b_sp11(PLW* p) { return rising_take_off(p, move_1); }
int32_t pl0b_sp12(PLW* p) { return rising_fall(p, move_1); }
int32_t pl0b_sp13(PLW* p) { return pl_suki_move(p); }

int32_t pl0b_spd0(PLW* p) { return rising_start(p, move_13); }
int32_t pl0b_spd1(PLW* p) { return rising_take_off(p, move_13); }
int32_t pl0b_spd2(PLW* p) { return rising_fall(p, move_13); }
int32_t pl0b_spd3(PLW* p) { return pl_suki_move(p); }

// ---- Move 2: the hopping kick, and move 11, its repeat ----

int32_t pl0b_sp20(PLW* p) {
  p->crouching = 0;
  mv_advance(p);
  move_call::super_add(p, 4);
  repeat_asked::set(p, 0);
  mv_anim(p, 2, 85u + mv_strength(p));
  return 0;
}

int32_t pl0b_sp21(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  mv_speeds(p, 0x38000, static_cast<int32_t>(0x30000 + mv_strength(p) * 0x18000), 0, flight_gravity);
  mv_advance(p);
  move_call::rate_x_dir(p);
  take_off(p);
  return 0;
}

// A repeat the command list registered in the air starts move 11 on landing.
int32_t pl0b_sp22(PLW* p) {
  pl_rate_add_y(p);
  if (!mv_landed(p)) {
    pl_rate_add_x(p);
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  landing_work(p);
  if (repeat_asked::get(p) != 0) {
    pl_special_set(p);
    p->special_no = 11;
    p->strength = repeat_strength::get(p);
  } else {
    mv_anim(p, 2, 24);
  }
  return 0;
}

int32_t pl0b_sp23(PLW* p) { return pl_suki_move(p); }

// Move 11 flies on at move 2's speeds.
int32_t pl0b_spb0(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 66u + mv_strength(p));
  p->attack_attribute = 1;
  return 0;
}

int32_t pl0b_spb1(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    p->airborne = 0;
    mv_goto(p, 3);
    play_call::land_pos_set(p);
    return 0;
  }
  mv_animate(p);
  if (pl_anim_ended(p)) {
    mv_advance(p);
    mv_anim(p, 0, 51);
  }
  return 0;
}

// A light repeat ends standing, a medium or heavy one crouched.
int32_t pl0b_spb2(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  p->airborne = 0;
  play_call::pl_land_sd(p);
  play_call::land_pos_set(p);
  if (mv_strength(p) != 0) {
    play_call::pl_to_sit(p);
  } else {
    play_call::pl_to_normal(p);
  }
  return 0;
}

// ---- Move 3: the taunt ----

int32_t pl0b_sp30(PLW* p) {
  p->crouching = 0;
  mv_advance(p);
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 9);
  return 0;
}

// ---- Move 4: the air kick keeps the jump's direction ----

int32_t pl0b_sp40(PLW* p) {
  static constexpr int32_t push[3] = {0xC000, 0x14000, 0x1C000};
  mv_advance(p);
  move_call::super_add(p, 4);
  p->crouching = 0;
  if (p->wk.speed_y >= 0 && p->wk.y_int > p->floor_y + 40) p->wk.accel_y = -0x2800;
  int32_t c = p->wk.speed_x;
  if (static_cast<int8_t>(p->wk.kind[2]) < 0) c /= 2;  // a backward jump, +34
  int32_t d = mv_by_strength(push, mv_strength(p), "pl0b air kick push[strength]");
  p->wk.speed_x = c > 0 ? c + d : c < 0 ? c - d : p->wk.facing != 0 ? d : -d;
  p->wk.accel_x = 0;
  mv_anim(p, 2, 47);
  return 0;
}

int32_t pl0b_sp41(PLW* p) {
  pl_rate_add_x(p);
  pl_rate_add_y(p);
  if (mv_landed(p)) {
    mv_advance(p);
    landing_work(p);
    mv_anim(p, 2, 48);
    return 0;
  }
  mv_animate(p);
  return 0;
}

// ---- Move 5: the shooting super ----

int32_t pl0b_sp50(PLW* p) {
  mv_advance(p);
  move_call::combo_calc(p);
  mv_anim(p, 2, 28);
  return 0;
}

int32_t pl0b_sp51(PLW* p) {
  if (mv_marker(p) != 0) {
    mv_flash_on(p, 16, 58);
    p->wk.timer0 = 50;
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl0b_sp52(PLW* p) {
  int16_t read = p->wk.timer0;
  p->wk.timer0 = static_cast<int16_t>(read - 1);
  if (read > 1) {
    mv_animate(p);
    return 0;
  }
  p->super_freeze = 0;
  mv_advance(p);
  move_call::shl_super_time_set(p);
  mv_anim(p, 2, 29);
  return 0;
}

int32_t pl0b_sp53(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  shot(p, static_cast<int32_t>(mv_strength(p)) + 1);
  return 0;
}

// ---- Move 6: the dash-and-leap super ----

int32_t pl0b_sp60(PLW* p) {
  p->wk.accel_x = -0x8000;
  p->wk.speed_x = 0x80000;
  mv_advance(p);
  move_call::rate_x_dir(p);
  move_call::combo_calc(p);
  mv_anim(p, 2, 30u + mv_strength(p));
  return 0;
}

int32_t pl0b_sp61(PLW* p) {
  if (mv_marker(p) != 0) {
    mv_flash_on(p, 15, 68);
    mv_advance(p);
    move_call::ef_smoke_attack_set(p, 16);
  }
  mv_animate(p);
  return 0;
}

// The dash slows to a stop (a marker 2 pushes again); a bit-7 marker leaps.
int32_t pl0b_sp62(PLW* p) {
  mv_animate(p);
  int8_t m = mv_marker(p);
  if (m == 2) {
    p->wk.accel_x = -0x8000;
    p->wk.speed_x = 0x80000;
    p->wk.frame_b3 = 0;
    move_call::rate_x_dir(p);
    m = 0;
  }
  if (m == 0) {
    if (p->super_freeze != 0) {
      p->super_freeze = 0;
      move_call::super_time_set(p);
    }
    pl_rate_add_x(p);
    if (moving_back(p)) {
      p->wk.speed_x = 0;
      p->wk.accel_x = 0;
    }
    return 0;
  }
  if (m > 0) return 0;
  p->wk.accel_x = -0x8000;
  p->wk.accel_y = flight_gravity;
  mv_advance(p);
  const int32_t* row = MV_STRENGTH_ROW(int32_t, sp62_tbl, 2, mv_strength(p));
  if (row != nullptr) {
    p->wk.speed_x = row[0];
    p->wk.speed_y = row[1];
  }
  move_call::rate_x_dir(p);
  return 0;
}

int32_t pl0b_sp63(PLW* p) {
  if (moving_back(p)) {
    p->wk.accel_x = 0;
    p->wk.speed_x = 0;
    mv_advance(p);
  } else {
    if (mv_marker(p) == 0) {
      p->airborne = 1;
      pl_rate_add_y(p);
    }
    pl_rate_add_x(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl0b_sp64(PLW* p) {
  pl_rate_add_y(p);
  if (p->wk.speed_y < 0) mv_advance(p);
  mv_animate(p);
  return 0;
}

int32_t pl0b_sp65(PLW* p) {
  pl_rate_add_y(p);
  if (mv_landed(p)) {
    mv_advance(p);
    play_call::land_pos_set(p);
    p->airborne = 0;
    p->attacking = 0;
    play_call::pl_land_sd(p);
    play_call::ef_gr_set(p, 0, 0);
    mv_animate(p);
    return 0;
  }
  if (mv_marker(p) == 0) mv_animate(p);
  return 0;
}

// ---- Move 7: the advancing super ----

int32_t pl0b_sp70(PLW* p) {
  p->crouching = 1;
  p->attack_attribute = 1;
  mv_advance(p);
  move_call::combo_calc(p);
  mv_anim(p, 2, 33u + mv_strength(p));
  return 0;
}

int32_t pl0b_sp71(PLW* p) { return mv_flash_after_step(p, -32, 28); }

int32_t pl0b_sp72(PLW* p) {
  if (!mv_flash_end(p)) return 0;
  p->wk.accel_x = 0;
  p->wk.speed_x = 0x30000;
  move_call::ef_smoke_attack_set(p, 16);
  return 0;
}

int32_t pl0b_sp73(PLW* p) {
  mv_animate(p);
  if (mv_take_any_marker(p)) {
    p->wk.accel_x = -0x4000;
    mv_advance(p);
  }
  if (p->wk.speed_x >= 0) pl_rate_dir_x(p);
  return 0;
}

int32_t pl0b_sp74(PLW* p) {
  mv_animate(p);
  int8_t shift = mv_marker2(p);
  if (shift != 0) {
    p->wk.frame_b2 = 0;
    mv_move_forward(p, shift);
  }
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
  } else if (p->wk.speed_x >= 0) {
    pl_rate_dir_x(p);
  }
  return 0;
}

// ---- Move 8: the diving attack bounces off a guard ----

int32_t pl0b_sp80(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_speeds(p, static_cast<int32_t>(0x48000 + mv_strength(p) * 0x18000), -0x50000, 0, 0);
  move_call::rate_x_dir(p);
  pl_rate_add(&p->wk);
  mv_anim(p, 2, 82u + mv_strength(p));
  return 0;
}

int32_t pl0b_sp81(PLW* p) {
  if ((p->attack_result & guarded_bit) != 0) {
    mv_speeds(p, -0x8000, 0x80000, 0, -0x8000);
    mv_advance(p);
    move_call::rate_x_dir(p);
    mv_anim(p, 2, 76);
    return 0;
  }
  if (mv_marker(p) != 0) {
    pl_rate_add(&p->wk);
    if (mv_landed(p)) {
      mv_goto(p, 3);
      dive_landing(p);
    }
  }
  mv_animate(p);
  return 0;
}

int32_t pl0b_sp82(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  mv_advance(p);
  dive_landing(p);
  return 0;
}

// ---- Move 9: the dashing attack ----

int32_t pl0b_sp90(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_speeds(p, 0x60000, 0, 0, 0);
  move_call::rate_x_dir(p);
  mv_anim(p, 2, 74u + mv_strength(p));
  move_call::ef_smoke_attack_set(p, 16);
  return 0;
}

int32_t pl0b_sp91(PLW* p) {
  mv_animate(p);
  int8_t m = mv_marker(p);
  if (m < 0) {
    pl_rate_add_x(p);
  } else if (m > 0) {
    p->wk.frame_b3 = 0;
    p->wk.accel_x = 0;
    p->wk.speed_x = 0x18000;
    mv_advance(p);
    move_call::rate_x_dir(p);
  }
  return 0;
}

int32_t pl0b_sp92(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
  } else {
    pl_rate_add_x(p);
  }
  return 0;
}

// ---- Move 10: the shot that waits for its shell ----

int32_t pl0b_spa0(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 14);
  return 0;
}

int32_t pl0b_spa1(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  p->cpu_guard_hint = 1;
  mv_advance(p);
  mv_anim(p, 2, 60u + mv_strength(p));
  return 0;
}

// Only the shell sets +963 when it has gone: with no shell made the wait is over at once.
int32_t pl0b_spa2(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  voice(p, 40);
  shell_gone::set(p, 0);
  if (!shot(p, 4)) shell_gone::set(p, 1);
  return 0;
}

int32_t pl0b_spa3(PLW* p) {
  if (shell_gone::get(p) == 0) {
    mv_animate(p);
    return 0;
  }
  mv_advance(p);
  mv_anim(p, 2, 63u + mv_strength(p));
  return 0;
}

// ---- Move 12: the air dive kick (it moves with pl_rate_dir, along the facing) ----

int32_t pl0b_spc0(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  p->wk.speed_x = static_cast<int32_t>(0x34000 + mv_strength(p) * 0xE000);
  contacts::set(p, 0);
  p->wk.accel_y = flight_gravity;
  p->wk.speed_y = -0x30000;
  p->wk.accel_x = 0;
  mv_anim(p, 2, 82u + mv_strength(p));
  return 0;
}

int32_t pl0b_spc1(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) pl_rate_dir(p);
  if (mv_landed(p)) {
    p->airborne = 0;
    mv_goto(p, 3);
    play_call::land_pos_set(p);
    play_call::pl_land_sd(p);
    mv_anim(p, 2, p->attack_result != 0 ? 77 : 78);
    return 0;
  }
  if (p->attack_result != 0) {
    p->attack_result = 0;
    contacts::set(p, static_cast<uint8_t>(contacts::get(p) + 1));
    if (contacts::get(p) >= 2) p->hits_spent = 1;
  }
  return 0;
}

int32_t pl0b_spc2(PLW* p) {
  mv_animate(p);
  pl_rate_dir(p);
  if (!mv_landed(p)) return 0;
  p->airborne = 0;
  mv_goto(p, 4);
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  mv_anim(p, 0, 17);
  return 0;
}

int32_t pl0b_spc3(PLW* p) {
  if (mv_end_wait(p)) play_call::pl_to_sit(p);
  return 0;
}

// ---- Move 14: the flip with up to three punch follow-ups or one dropping kick ----

int32_t pl0b_spe0(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  punched::set(p, 0);
  p->wk.timer0 = 10;
  p->wk.timer1 = 3;
  mv_anim(p, 2, 36);
  return 0;
}

int32_t pl0b_spe1(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  take_off(p);
  mv_advance(p);
  uint32_t s = mv_strength(p);
  mv_speeds(p, static_cast<int32_t>(0x18000 + s * 0x8000), static_cast<int32_t>(0x60000 + s * 0x10000), 0,
            flight_gravity);
  move_call::rate_x_dir(p);
  return 0;
}

// The window in the air: a punch at once, a kick only once the 10-frame delay is spent and no
// punch follow-up was made.
int32_t pl0b_spe2(PLW* p) {
  if (p->wk.timer1 != 0) {
    if ((new_presses(p) & punch_buttons) != 0) {
      punched::set(p, 1);
      mv_goto(p, 4);
      p->wk.timer1 = static_cast<int16_t>(p->wk.timer1 - 1);
    } else if (p->wk.timer0 != 0) {
      p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
    } else if ((new_presses(p) & kick_buttons) != 0 && punched::get(p) == 0) {
      mv_goto(p, 9);
      mv_speeds(p, 0, 0, 0, fall_gravity);
      voice(p, 7);
      mv_anim(p, 0, 51);
    }
  }
  if (fall(p)) pl0b_spe_land_set(p);
  return 0;
}

int32_t pl0b_spe3(PLW* p) { return mv_animate_then_normal(p); }

// The punch follow-up bounces off the opponent it touched or off any live shell it overlaps.
int32_t pl0b_spe4(PLW* p) {
  mv_animate(p);
  if (p->attack_result != 0 || touches_a_shell(p)) {
    p->wk.speed_y = 0x58000;
    mv_goto(p, 8);
  }
  if (fall(p)) {
    pl0b_spe_land_set(p);
    return 0;
  }
  mv_animate(p);
  return 0;
}

int32_t pl0b_spe5(PLW* p) {
  mv_animate(p);
  if (fall(p)) pl0b_spe_land_set(p);
  return 0;
}

int32_t pl0b_spe6(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  pl_rate_add_x(p);
  if ((p->wk.speed_x < 0) == (p->wk.accel_x < 0)) {
    mv_advance(p);
    mv_anim(p, 2, 42);
  }
  return 0;
}

int32_t pl0b_spe7(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  mv_face_opponent(p);
  play_call::pl_to_normal(p);
  return 0;
}

// The bounce: back to the window while follow-ups are left (2/44 with two, 2/45 with one).
int32_t pl0b_spe8(PLW* p) {
  mv_animate(p);
  if (p->wk.speed_y < 0) p->wk.accel_y = fall_gravity;
  pl_rate_add_y(p);
  if (mv_landed(p)) {
    pl0b_spe_land_set(p);
    return 0;
  }
  pl_rate_add_x(p);
  if (p->wk.timer1 == 0) return 0;
  p->attack_result = 0;
  mv_goto(p, 2);
  mv_anim(p, 2, static_cast<uint32_t>(46 - p->wk.timer1));
  return 0;
}

int32_t pl0b_spe9(PLW* p) {
  mv_animate(p);
  pl_rate_add_y(p);
  if (!mv_landed(p)) return 0;
  p->wk.timer0 = 5;
  mv_advance(p);
  landing_work(p);
  mv_anim(p, 0, 17);
  return 0;
}

int32_t pl0b_spea(PLW* p) {
  mv_animate(p);
  int16_t read = p->wk.timer0;
  p->wk.timer0 = static_cast<int16_t>(read - 1);
  if (read <= 1) play_call::pl_to_normal(p);
  return 0;
}

}  // extern "C"

// ---- The special-move dispatchers ----

PL_SPX(pl0b_sp0, pl0b_sp0_tbl__511)
PL_SPX(pl0b_sp1, pl0b_sp1_tbl__540)
PL_SPX(pl0b_sp2, pl0b_sp2_tbl__579)
PL_SPX(pl0b_sp3, pl0b_sp3_tbl__615)
PL_SPX(pl0b_sp4, pl0b_sp4_tbl__624)
PL_SPX(pl0b_sp5, pl0b_sp5_tbl__658)
PL_SPX(pl0b_sp6, pl0b_sp6_tbl__686)
PL_SPX(pl0b_sp7, pl0b_sp7_tbl__755)
PL_SPX(pl0b_sp8, pl0b_sp8_tbl__799)
PL_SPX(pl0b_sp9, pl0b_sp9_tbl__829)
PL_SPX(pl0b_spa, pl0b_spa_tbl__855)
PL_SPX(pl0b_spb, pl0b_spb_tbl__883)
PL_SPX(pl0b_spc, pl0b_sp1_tbl__910)
PL_SPX(pl0b_spd, pl0b_spd_tbl__953)
PL_SPX(pl0b_spe, pl0b_spe_tbl__988)
