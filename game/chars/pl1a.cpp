// Character 0x1a's moves: the win poses, one of which first walks up to the beaten opponent; the
// ordinary intro and those against 0x0c, 0x0d, 0x0f and 0x19; the normals; the ground throw; and
// the steps of the fourteen specials: a repeated ground attack whose heavy version hops, its air
// version, the taunt, a grab super of jumps and hits, a dash whose length counts only unmarked
// frames, a carrying grab, a grab held while objects appear, a jumping grab, a low attack and an
// attack that turn into throws on contact, a leaping grab super, the follow-ups of the dash and
// of the carry, and the guard-cancel dash.
#include "game/chars/pl1a.h"

#include "game/chars/frame_shift.h"
#include "game/chars/grapple.h"
#include "game/chars/move_framework.h"
#include "game/player/command_row.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"

namespace pl1a_call {

port_routine<void(PLW*, int32_t)> pls1a_set{::pls1a_set, ::pls1a_set};
port_routine<int32_t(PLW*, PLW*, int32_t)> jp_catch_ck0{::jp_catch_ck0, ::jp_catch_ck0};
port_routine<int32_t(PLW*, int32_t)> dm_catch_check1{::dm_catch_check1, ::dm_catch_check1};
port_routine<void(WORK*, int32_t, int32_t)> ef_bomb_set{::ef_bomb_set, ::ef_bomb_set};

}  // namespace pl1a_call

namespace {


using dash_left = mv_char_field<960, uint8_t>;      // moves 4, 5, 13: dash or carry frames left
using dash_count = mv_char_field<961, uint8_t>;     // moves 4, 13: counted frames; move 5: smoke
using object_value = mv_char_field<962, uint8_t>;   // the last object frame handled
using dash_started = mv_char_field<964, uint8_t>;   // moves 4, 13: the first counted frame is past
using follow_asked = mv_char_field<965, uint8_t>;   // moves 4, 5: the command list asks a follow-up
using dash_start_pair = mv_char_field<964, uint16_t>;  // +964 and +965 as one write
using dash_frames_pair = mv_char_field<960, uint16_t>;  // +960 and +961 as one write

constexpr uint8_t object_done = 99;
constexpr int16_t walk_stop = 56;  // the win walk stops this near the opponent
constexpr uint8_t follow_of_dash = 11, follow_of_carry = 12;
constexpr uint8_t dash_slow_from = 7;  // +960 going from this to one less slows the dash
constexpr uint8_t dash_uncut = 6;      // frames of the dash an edge or a contact cannot cut

uint32_t strength(const PLW* p) { return mv_strength(p); }
int32_t s_plus(const PLW* p, int32_t n) { return static_cast<int32_t>(strength(p)) + n; }
PLW* opponent(const PLW* p) { return pl_opponent(p); }
void catch_sound(PLW* p) { throw_call::pl_catch_sd(p, throw_call::catch_sd_kind); }
void caught(PLW* p) {
  throw_call::ok_catch(p);
  catch_sound(p);
}
void smoke_pair(PLW* p, int32_t kind) {
  move_call::ef_smoke_attack_set(p, kind);
  play_call::ef_smoke_dash_set(p, p->wk.facing);
}

// The frame value +177 moves x once backward (signed), then is cleared.
void shift_back(PLW* p) {
  int8_t d = mv_marker2(p);
  if (d == 0) return;
  p->wk.frame_b2 = 0;
  mv_move_forward(p, -d);
}

// Object frames: a frame value other than 0 and 99 is kept in +962 and becomes 99 (done), and
// when `make` the object of that type appears; a frame value 0 clears +962.
void object_frames(PLW* p, bool make = true) {
  uint8_t v = p->wk.frame_b2;
  if (v == 0) {
    object_value::set(p, 0);
  } else if (v != object_done) {
    if (make) pl1a_call::pls1a_set(p, v);
    object_value::set(p, v);
    p->wk.frame_b2 = object_done;
  }
}

// The dash and the carry change into their follow-up when the command list asked for it and the
// attack has hit.
void follow_up(PLW* p, uint8_t move) {
  if (follow_asked::get(p) == 0 || p->attack_result != 1) return;
  row_call::pl_special_set(p);
  p->special_no = move;
  p->attacking = 1;
  p->strength = 1;
  p->wk.facing = p->opponent_side;
}

// The hit of super 3's slams.
void slam_hit(PLW* p) {
  down_call::cam_shake_set(0);
  down_call::catch_dm_calc(p, s_plus(p, 65));
  move_call::ef_sp_gr_hit_set(p, 0, 0);
}

// The super flash on marker 2, tested before the frame steps.
int32_t flash_on_2(PLW* p) { return mv_flash_start(p, mv_marker(p) == 2 ? 2 : 0, 0, 58); }

// One frame of the dashes of moves 4 and 13: true on the frame the dash ends. Frames with a
// marker run the animation only: they neither move nor count.
bool dash_frame(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) != 0) {
    mv_frame_shift(p);
    smoke_pair(p, 8);
  }
  if (mv_marker(p) != 0) return false;
  pl_rate_add(&p->wk);
  if (dash_started::get(p) == 0) {
    smoke_pair(p, 8);
    dash_started::set(p, 1);
  }
  dash_count::set(p, static_cast<uint8_t>(dash_count::get(p) + 1));
  uint8_t before = dash_left::get(p);
  dash_left::set(p, static_cast<uint8_t>(before - 1));
  if (before == dash_slow_from) {
    mv_speeds(p, 0x60000, 0, -0x4000, 0);
    move_call::rate_x_dir(p);
    move_call::ef_smoke_attack_set(p, 8);
  }
  if (dash_left::get(p) == 0) return true;
  return dash_count::get(p) >= dash_uncut && (p->edge_pushed != 0 || p->pushing != 0);
}

// The falls of the jumping grabs: on landing back to standing on 2/20.
int32_t grab_fall(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    p->airborne = 0;
    play_call::land_pos_set(p);
    mv_anim(p, 2, 20);
    play_call::pl_to_normal(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// The landing with the opponent held: the shake and the dust of the slam.
int32_t grab_landing(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    p->airborne = 0;
    play_call::land_pos_set(p);
    down_call::cam_shake_set(1);
    move_call::ef_sp_gr_hit_set(p, 0, 0);
    mv_advance(p);
  }
  if (mv_marker(p) != 1) mv_animate(p);
  return 0;
}

// The leap off the thrown opponent back to the floor.
int32_t grab_recoil(PLW* p) {
  mv_animate(p);
  int8_t m = mv_marker(p);
  if (m == 16) {
    pl_rate_add(&p->wk);
  } else {
    shift_back(p);
    play_call::land_pos_set(p);
    if (m == 3) pl_rate_add(&p->wk);
  }
  if (pl_anim_ended(p)) {
    p->airborne = 0;
    play_call::land_pos_set(p);
    mv_anim(p, 2, 20);
    play_call::pl_to_normal(p);
  }
  return 0;
}

// The rise of the jumping grabs: the catch on marker 2 by `check`, then the fall once the y
// speed turns.
int32_t grab_rise(PLW* p, bool (*check)(PLW*), uint32_t held_anim, uint32_t fall_anim, bool turn) {
  if (mv_marker(p) != 1) {
    pl_rate_add(&p->wk);
    p->airborne = 1;
  }
  if (mv_marker(p) == 2 && check(p)) {
    caught(p);
    mv_speeds(p, 0, 0x70000, 0, -0x8000);
    if (turn) move_call::rate_x_dir(p);
    mv_anim(p, 2, held_anim);
    mv_goto(p, 3);
  }
  if (p->wk.speed_y < 0) {
    mv_anim(p, 2, fall_anim);
    mv_advance(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// Moves 9 and 11: the attack that throws on contact, its first animation a0, the throw's a1,
// the miss's a2, the hit's row.
struct contact_throw {
  int32_t a0, a1, a2, hit_row;
};
constexpr contact_throw move9 = {43, 46, 49, -1}, move11 = {64, 67, 70, 86};

int32_t contact_throw_start(PLW* p, const contact_throw& t) {
  mv_advance(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, static_cast<uint32_t>(s_plus(p, t.a0)));
  return 0;
}

int32_t contact_throw_try(PLW* p, const contact_throw& t) {
  if (p->attack_result == 1) {
    caught(p);
    mv_anim(p, 2, static_cast<uint32_t>(s_plus(p, t.a1)));
    mv_goto(p, 3);
    return 0;
  }
  if (pl_anim_ended(p)) {
    mv_anim(p, 2, static_cast<uint32_t>(s_plus(p, t.a2)));
    mv_goto(p, 2);
  }
  mv_animate_shifted(p);
  return 0;
}

int32_t contact_throw_hit(PLW* p, const contact_throw& t) {
  if (mv_take_marker(p, 3)) {
    down_call::catch_dm_calc(p, t.hit_row >= 0 ? t.hit_row : s_plus(p, 105));
    down_call::cam_shake_set(0);
    move_call::ef_sp_gr_hit_set(p, 0, 0);
  }
  if (mv_marker(p) == 1) {
    move_call::catch_out(p, 88);
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

// The facing turns back on marker 2, then the frame value shifts backward along the new facing.
int32_t contact_throw_end(PLW* p) {
  if (mv_end_wait(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (mv_take_marker(p, 2)) p->wk.facing ^= 1;
  shift_back(p);
  return 0;
}

// The intros against 0x0c, 0x0d and 0x0f start `dx` pixels forward with the scroll held.
int32_t intro_step_in(PLW* p, int32_t dx, uint32_t anim) {
  p->scroll_hold = 1;
  mv_move_forward(p, dx);
  mv_anim(p, 0, anim);
  mv_advance(p);
  return 0;
}

// The win pose table's entry for +473; an index past it is the hole "table[index]".
bool win_entry(const uint8_t* table, uint32_t size, const char* name, uint8_t index, uint8_t* out) {
  if (index >= size) {
    port_asm_hole(port_hole_name_at(name, index));
    return false;
  }
  *out = table[index];
  return true;
}
#define WIN_ENTRY(table, index, out) win_entry(table, port_data_size_##table, #table, index, out)

}  // namespace

extern "C" {

// ---- Win poses ----

int32_t pl1a_win0(PLW* p) { return mv_win_face(p); }
int32_t pl1a_win1(PLW* p) { return mv_win_wait(p); }

// At time over pose 1 without a walk; poses whose entry is 0, 2 or 4 first walk to the opponent.
int32_t pl1a_win2(PLW* p) {
  uint8_t c = 0;
  if (sys_work()->time_over != 0) {
    p->win_random = 1;
    if (WIN_ENTRY(win_chr_tbl__57_0038F4F0, 1, &c)) mv_anim(p, 0, c + 44u);
    mv_goto(p, 4);
    return 0;
  }
  if (!WIN_ENTRY(win_chr_tbl__57_0038F4F0, p->win_random, &c)) {
    mv_goto(p, 4);
    return 0;
  }
  if (c == 0 || c == 2 || c == 4) {
    mv_anim(p, 0, 2);
    mv_goto(p, 3);
  } else {
    mv_anim(p, 0, c + 44u);
    mv_goto(p, 4);
  }
  return 0;
}

// The walk: 3 pixels a frame until no more than 56 short of the opponent, then the end pose.
int32_t pl1a_win3(PLW* p) {
  mv_move_forward(p, 3);
  mv_animate(p);
  int32_t x = p->wk.x_int, ox = opponent(p)->wk.x_int;
  bool there = p->wk.facing != 0 ? x >= ox - walk_stop : x <= ox + walk_stop;
  if (!there) return 0;
  uint8_t c = 0;
  if (WIN_ENTRY(win_chr_tbl2, p->win_random, &c)) {
    mv_anim(p, 0, c + 44u);
    mv_animate(p);
  }
  mv_goto(p, 4);
  return 0;
}

int32_t pl1a_win4(PLW* p) { return mv_win_score(p); }

// ---- Intros ----

int32_t pl1a_appear00(PLW* p) {
  mv_anim(p, 0, 36);
  mv_advance(p);
  return 0;
}

int32_t pl1a_appear0c0(PLW* p) { return intro_step_in(p, 48, 85); }
int32_t pl1a_appear0f0(PLW* p) { return intro_step_in(p, 45, 82); }

int32_t pl1a_appear190(PLW* p) {
  pl1a_call::pls1a_set(p, 5);
  mv_anim(p, 0, 83);
  mv_advance(p);
  return 0;
}

int32_t pl1a_appear01(PLW* p) {
  if (mv_intro_held()) return 0;
  mv_animate(p);
  if (pl_anim_ended(p)) mv_intro_end(p);
  return 0;
}

int32_t pl1a_appear191(PLW* p) { return pl1a_appear01(p); }

// The walk back to the start: against 0x0c by each marker's value (signed), against 0x0d and
// 0x0f 47 pixels at each marker.
int32_t pl1a_appear0c1(PLW* p) {
  if (mv_intro_held()) return 0;
  mv_animate(p);
  int8_t m = mv_marker(p);
  if (m != 0) {
    mv_move_forward(p, -m);
    p->wk.frame_b3 = 0;
  }
  if (pl_anim_ended(p)) {
    p->scroll_hold = 0;
    mv_intro_end(p);
  }
  return 0;
}

int32_t pl1a_appear0f1(PLW* p) {
  if (mv_intro_held()) return 0;
  mv_animate(p);
  if (mv_take_any_marker(p)) mv_move_forward(p, -47);
  if (pl_anim_ended(p)) {
    p->scroll_hold = 0;
    mv_intro_end(p);
  }
  return 0;
}

// ---- Normals ----

int32_t pl1a_nml_p00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{32, 0, 1}, {46, 2, 3}, {56, 4, 5}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

int32_t pl1a_nml_k00(PLW* p) {
  static constexpr mv_normal_pick picks[3] = {{48, 6, 7}, {48, 8, 9}, {52, 10, 11}};
  return mv_standing_normal(p, picks, [](PLW*, uint32_t) { return false; });
}

int32_t pl1a_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }
int32_t pl1a_sit_k00(PLW* p) { return mv_crouching_normal(p, 15); }

// ---- Ground throw (the kick throw turns about, and back on its marker 2) ----

int32_t pl1a_nage0(PLW* p) {
  if (p->throw_kind != 0) {
    p->wk.facing = static_cast<uint8_t>(1 - p->wk.facing);
    mv_anim(p, 2, 78);
  } else {
    mv_anim(p, 2, 77);
  }
  mv_advance(p);
  return 0;
}

int32_t pl1a_nage1(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  if (p->throw_kind == 0) {
    move_call::ef_phit_set(p, -50, 82);
    move_call::catch_out(p, 63);
  } else {
    move_call::catch_out(p, 64);
  }
  mv_advance(p);
  return 0;
}

int32_t pl1a_nage2(PLW* p) {
  if (mv_end_wait(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (p->throw_kind == 1 && mv_take_marker(p, 2)) p->wk.facing = static_cast<uint8_t>(1 - p->wk.facing);
  return 0;
}

// ---- Move 0: the attack repeated strength + 1 times; the heavy one hops first ----

int32_t pl1a_sp00(PLW* p) {
  move_call::super_add(p, 4);
  p->wk.timer0 = static_cast<int16_t>(s_plus(p, 1));
  mv_anim(p, 2, strength(p));
  mv_goto(p, strength(p) == 2 ? 1 : 3);
  return 0;
}

int32_t pl1a_sp01(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  p->airborne = 1;
  mv_speeds(p, 0x40000, 0x40000, -0x1000, -0x8000);
  move_call::rate_x_dir(p);
  mv_advance(p);
  return 0;
}

int32_t pl1a_sp02(PLW* p) {
  if (mv_marker(p) == 1) mv_animate(p);
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  p->airborne = 0;
  play_call::pl_land_sd(p);
  play_call::land_pos_set(p);
  p->wk.frame_timer = 1;
  mv_move_forward(p, 18);
  mv_animate(p);
  mv_advance(p);
  return 0;
}

int32_t pl1a_sp03(PLW* p) {
  if (pl_anim_ended(p)) {
    int16_t before = p->wk.timer0;
    p->wk.timer0 = static_cast<int16_t>(before - 1);
    if (before <= 1) {
      mv_anim(p, 2, static_cast<uint32_t>(s_plus(p, 3)));
      mv_advance(p);
    }
  }
  mv_animate(p);
  return 0;
}

// ---- Move 1: the air attack, until landing ----

int32_t pl1a_sp10(PLW* p) { return mv_gauge_start(p, 6); }

int32_t pl1a_sp11(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) mv_advance(p);
  return 0;
}

int32_t pl1a_sp12(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  play_call::land_pos_set(p);
  p->airborne = 0;
  mv_anim(p, 2, static_cast<uint32_t>(s_plus(p, 12)));
  mv_advance(p);
  return 0;
}

// ---- Move 2: the taunt ----

int32_t pl1a_sp20(PLW* p) {
  p->crouching = 0;
  p->attacking = 0;
  move_call::provoke_gauge_up(p);
  mv_anim(p, 2, 15);
  mv_advance(p);
  return 0;
}

// ---- Super 3: the grab, two slams, the leap off and the landing ----

int32_t pl1a_sp30(PLW* p) {
  p->attacking = 0;
  return mv_super_set_up(p, static_cast<uint32_t>(s_plus(p, 16)));
}

int32_t pl1a_sp31(PLW* p) { return flash_on_2(p); }

int32_t pl1a_sp32(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 2) return 0;
  p->super_freeze = 0;
  move_call::super_time_set(p);
  mv_advance(p);
  return 0;
}

int32_t pl1a_sp33(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  if (throw_call::catch_check(p, 39) != 0) {
    caught(p);
    mv_goto(p, 5);
    return 0;
  }
  mv_anim(p, 2, 19);
  mv_speeds(p, -0x60000, 0x44000, 0, -0x8000);
  p->airborne = 1;
  move_call::rate_x_dir(p);
  mv_goto(p, 4);
  return 0;
}

// The missed grab hops back: airborne on marker 16, on the floor otherwise.
int32_t pl1a_sp34(PLW* p) {
  if (pl_anim_ended(p)) {
    p->airborne = 0;
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  if (mv_marker(p) == 16) {
    pl_rate_add(&p->wk);
    p->airborne = 1;
  } else {
    shift_back(p);
    play_call::land_pos_set(p);
    p->airborne = 0;
  }
  return 0;
}

int32_t pl1a_sp35(PLW* p) {
  mv_animate(p);
  if (mv_take_marker(p, 1)) slam_hit(p);
  if (mv_take_marker(p, 10)) {
    mv_speeds(p, 0, 0x38000, 0, -0x4000);
    move_call::rate_x_dir(p);
    mv_advance(p);
  }
  shift_back(p);
  if (mv_take_marker(p, 8)) play_call::land_pos_set(p);
  return 0;
}

int32_t pl1a_sp351(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) play_call::land_pos_set(p);
  mv_animate(p);
  if (mv_take_marker(p, 1)) slam_hit(p);
  if (mv_take_marker(p, 3)) {
    p->airborne = 1;
    mv_speeds(p, -0x20000, 0x88000, 0, -0x8000);
    move_call::rate_x_dir(p);
    mv_advance(p);
  }
  if (mv_take_marker(p, 8)) {
    play_call::land_pos_set(p);
    slam_hit(p);
  }
  return 0;
}

int32_t pl1a_sp36(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    p->airborne = 0;
    play_call::land_pos_set(p);
    move_call::ef_sp_gr_hit_set(p, 0, 0);
    down_call::cam_shake_set(1);
    down_call::catch_dm_calc(p, s_plus(p, 71));
    mv_advance(p);
  }
  if (mv_marker(p) == 0) mv_animate(p);
  return 0;
}

int32_t pl1a_sp37(PLW* p) {
  if (mv_take_marker(p, 5)) {
    p->airborne = 1;
    mv_speeds(p, 0x30000, 0xA0000, 0, -0x8000);
    move_call::rate_x_dir(p);
    move_call::catch_out(p, s_plus(p, 82));
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl1a_sp38(PLW* p) {
  if (mv_marker(p) == 0) mv_animate(p);
  object_frames(p);
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  p->airborne = 0;
  play_call::land_pos_set(p);
  mv_anim(p, 2, 20);
  object_value::set(p, 0);
  mv_advance(p);
  return 0;
}

// ---- Move 4: the dash attack, into move 11 on a hit ----

int32_t pl1a_sp40(PLW* p) {
  dash_start_pair::set(p, 0);
  dash_count::set(p, 0);
  move_call::super_add(p, 4);
  if (strength(p) <= 2) {
    mv_speeds(p, s_plus(p, 8) * 0x10000, 0, 0, 0);
    dash_left::set(p, static_cast<uint8_t>(20 + 3 * strength(p)));
  }
  move_call::rate_x_dir(p);
  mv_anim(p, 2, static_cast<uint32_t>(s_plus(p, 21)));
  mv_advance(p);
  return 0;
}

int32_t pl1a_sp41(PLW* p) {
  if (dash_frame(p)) {
    p->airborne = 0;
    play_call::land_pos_set(p);
    mv_anim(p, 2, static_cast<uint32_t>(s_plus(p, 24)));
    mv_advance(p);
  }
  follow_up(p, follow_of_dash);
  return 0;
}

int32_t pl1a_sp42(PLW* p) {
  if (pl_anim_ended(p)) {
    follow_asked::set(p, 0);
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_animate(p);
  follow_up(p, follow_of_dash);
  return 0;
}

// ---- Move 5: the carrying grab, into move 12 on a hit ----

int32_t pl1a_sp50(PLW* p) {
  follow_asked::set(p, 0);
  p->attacking = 0;
  mv_anim(p, 2, static_cast<uint32_t>(s_plus(p, 27)));
  mv_advance(p);
  return 0;
}

int32_t pl1a_sp51(PLW* p) {
  dash_left::set(p, 0);
  dash_count::set(p, 0);
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  if (throw_call::catch_check(p, s_plus(p, 96)) == 0) {
    mv_goto(p, 2);
    return 0;
  }
  move_call::super_add(p, 4);
  caught(p);
  if (strength(p) <= 2) {
    mv_speeds(p, 0x70000 + static_cast<int32_t>(strength(p)) * 0x8000, 0, 0, 0);
    dash_left::set(p, static_cast<uint8_t>(52 + 3 * strength(p)));
  }
  mv_anim(p, 2, static_cast<uint32_t>(s_plus(p, 30)));
  mv_goto(p, 3);
  return 0;
}

// The carry runs on marker-2 frames, smoke every 12 of them, until its time or a screen edge.
int32_t pl1a_sp53(PLW* p) {
  mv_animate(p);
  if (mv_marker2(p) != 0) {
    mv_frame_shift(p);
    smoke_pair(p, 16);
  }
  if (mv_marker(p) != 2) return 0;
  pl_rate_dir_x(p);
  dash_count::set(p, static_cast<uint8_t>(dash_count::get(p) + 1));
  if (dash_count::get(p) == 12) {
    dash_count::set(p, 0);
    smoke_pair(p, 16);
  }
  uint8_t before = dash_left::get(p);
  dash_left::set(p, static_cast<uint8_t>(before - 1));
  if (before > 1 && p->edge_pushed == 0) return 0;
  mv_anim(p, 2, static_cast<uint32_t>(s_plus(p, 33)));
  p->wk.accel_x = -0x4000;
  p->wk.speed_x = 0x50000;
  mv_advance(p);
  return 0;
}

int32_t pl1a_sp54(PLW* p) {
  mv_animate_shifted(p);
  if (p->wk.speed_x < 0) {
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
  }
  pl_rate_dir_x(p);
  if (mv_take_marker(p, 1)) {
    p->attack_result = 1;
    move_call::catch_out(p, s_plus(p, 96));
    opponent(p)->round_flag = 1;
  }
  if (pl_anim_ended(p)) {
    follow_asked::set(p, 0);
    play_call::pl_to_normal(p);
  }
  follow_up(p, follow_of_carry);
  return 0;
}

// ---- Move 6: the grab held while its objects appear ----

int32_t pl1a_sp60(PLW* p) {
  p->attacking = 0;
  mv_anim(p, 2, 36);
  mv_advance(p);
  return 0;
}

int32_t pl1a_sp61(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  if (throw_call::catch_check(p, s_plus(p, 44)) == 0) {
    mv_goto(p, 2);
    return 0;
  }
  move_call::super_add(p, 4);
  caught(p);
  mv_anim(p, 2, 37);
  mv_goto(p, 3);
  return 0;
}

int32_t pl1a_sp63(PLW* p) {
  mv_animate(p);
  switch (mv_marker(p)) {
    case 1:
      p->wk.frame_b2 = object_done;
      grab_call::Vib_req(p->side_no, 4);
      move_call::catch_out(p, s_plus(p, 44));
      mv_goto(p, 4);
      break;
    case 2:
      p->wk.frame_b3 = 0;
      pl1a_call::pls1a_set(p, 7);
      break;
    case 4:
      p->wk.frame_b3 = 0;
      pl1a_call::pls1a_set(p, 2);
      pl1a_call::pls1a_set(p, 6);
      break;
    default:
      break;
  }
  object_frames(p, false);  // move 6 makes its objects on its markers only
  return 0;
}

// ---- Move 7: the jumping grab ----

int32_t pl1a_sp70(PLW* p) {
  p->attacking = 0;
  move_call::super_add(p, 4);
  if (strength(p) == 0) {
    mv_speeds(p, 0x30000, 0x80000, 0, -0x8000);
  } else {
    mv_speeds(p, 0x40000, 0xA0000, 0, -0x8000);
  }
  if (p->wk.facing == 0) p->wk.speed_x = -p->wk.speed_x;
  p->airborne = 1;
  mv_anim(p, 2, 25);
  mv_advance(p);
  return 0;
}

int32_t pl1a_sp71(PLW* p) {
  return grab_rise(
      p,
      [](PLW* q) {
        PLW* o = opponent(q);
        return o->crouching == 0 && pl1a_call::jp_catch_ck0(q, o, s_plus(q, 107)) != 0;
      },
      26, 27, false);
}

int32_t pl1a_sp72(PLW* p) { return grab_fall(p); }
int32_t pl1a_sp73(PLW* p) { return grab_landing(p); }

int32_t pl1a_sp74(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 3) return 0;
  mv_speeds(p, p->wk.facing != 0 ? -0x60000 : 0x60000, 0x44000, 0, -0x8000);
  move_call::catch_out(p, s_plus(p, 108));
  mv_anim(p, 2, 52);
  mv_advance(p);
  return 0;
}

int32_t pl1a_sp75(PLW* p) { return grab_recoil(p); }

// ---- Move 8: the low attack that throws on contact ----

int32_t pl1a_sp80(PLW* p) {
  move_call::super_add(p, 4);
  p->attack_attribute = 1;
  mv_anim(p, 2, static_cast<uint32_t>(s_plus(p, 38)));
  mv_advance(p);
  return 0;
}

int32_t pl1a_sp81(PLW* p) {
  if (p->attack_result == 1) {
    caught(p);
    mv_anim(p, 2, 41);
    mv_goto(p, 3);
  } else if (pl_anim_ended(p)) {
    mv_anim(p, 2, 42);
    mv_goto(p, 2);
  } else {
    mv_animate_shifted(p);
  }
  return 0;
}

int32_t pl1a_sp83(PLW* p) {
  if (mv_marker(p) != 0) {
    move_call::catch_out(p, s_plus(p, 49));
    mv_advance(p);
  }
  mv_animate(p);
  return 0;
}

int32_t pl1a_sp84(PLW* p) {
  if (mv_end_wait(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (mv_take_marker(p, 2)) p->wk.facing ^= 1;
  return 0;
}

// ---- Moves 9 and 11: the attacks that throw on contact ----

int32_t pl1a_sp90(PLW* p) { return contact_throw_start(p, move9); }
int32_t pl1a_sp91(PLW* p) { return contact_throw_try(p, move9); }
int32_t pl1a_sp93(PLW* p) { return contact_throw_hit(p, move9); }
int32_t pl1a_sp94(PLW* p) { return contact_throw_end(p); }

int32_t pl1a_spb0(PLW* p) {
  p->airborne = 0;
  p->attack_result = 0;
  play_call::land_pos_set(p);
  return contact_throw_start(p, move11);
}
int32_t pl1a_spb1(PLW* p) { return contact_throw_try(p, move11); }
int32_t pl1a_spb3(PLW* p) { return contact_throw_hit(p, move11); }
int32_t pl1a_spb4(PLW* p) { return contact_throw_end(p); }

// ---- Super 10: the leap that grabs on landing, the throw up, the catch in the air ----

int32_t pl1a_spa0(PLW* p) {
  p->attacking = 0;
  return mv_super_set_up(p, 52);
}

int32_t pl1a_spa1(PLW* p) { return flash_on_2(p); }

int32_t pl1a_spa2(PLW* p) {
  mv_flash_end(p);
  return 0;
}

int32_t pl1a_spa3(PLW* p) {
  p->airborne = 1;
  if (strength(p) <= 2) {
    p->wk.speed_x = 0x50000 + static_cast<int32_t>(strength(p)) * 0x20000;
    p->wk.accel_x = 0;
  }
  move_call::rate_x_dir(p);
  p->wk.speed_y = 0x60000;
  p->wk.accel_y = -0x8000;
  mv_advance(p);
  return 0;
}

int32_t pl1a_spa4(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  p->airborne = 0;
  play_call::land_pos_set(p);
  if (throw_call::catch_check(p, s_plus(p, 57)) != 0) {
    caught(p);
    mv_anim(p, 2, static_cast<uint32_t>(s_plus(p, 54)));
    mv_goto(p, 6);
  } else {
    mv_anim(p, 2, 53);
    mv_goto(p, 5);
  }
  return 0;
}

int32_t pl1a_spa6(PLW* p) {
  if (pl_anim_ended(p)) {
    mv_anim(p, 2, 57);
    mv_advance(p);
    return 0;
  }
  if (mv_take_marker(p, 2)) {
    down_call::cam_shake_set(0);
    down_call::catch_dm_calc(p, s_plus(p, 68));
    move_call::ef_sp_gr_hit_set(p, -64, 0);
  }
  mv_animate(p);
  return 0;
}

int32_t pl1a_spa7(PLW* p) {
  if (mv_marker(p) != 0) move_call::catch_out(p, s_plus(p, 74));
  if (pl_anim_ended(p)) {
    mv_anim(p, 2, static_cast<uint32_t>(s_plus(p, 58)));
    mv_advance(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

int32_t pl1a_spa8(PLW* p) {
  if (mv_marker(p) == 0) {
    mv_animate(p);
    return 0;
  }
  mv_take_off(p, 0x48000, 0x80000, 0, -0x8000);
  mv_advance(p);
  return 0;
}

int32_t pl1a_spa9(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y >= 0) return 0;
  caught(p);
  p->scroll_hold = 0;
  mv_speeds(p, 0x48000, 0x20000, 0, -0x8000);
  move_call::rate_x_dir(p);
  mv_advance(p);
  return 0;
}

int32_t pl1a_spa91(PLW* p) {
  pl_rate_add(&p->wk);
  if (p->wk.speed_y >= 0) return 0;
  mv_speeds(p, 0x48000, 0, 0, -0x8000);
  move_call::rate_x_dir(p);
  mv_advance(p);
  return 0;
}

int32_t pl1a_spaa(PLW* p) {
  mv_animate(p);
  object_frames(p);
  if (mv_marker(p) == 3) return 0;
  p->scroll_hold = 0;
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  play_call::land_pos_set(p);
  p->airborne = 0;
  mv_anim(p, 2, static_cast<uint32_t>(s_plus(p, 61)));
  object_value::set(p, 0);
  mv_advance(p);
  return 0;
}

int32_t pl1a_spab(PLW* p) {
  if (mv_end_wait(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  if (mv_take_marker(p, 2)) {
    if (strength(p) != 0) {
      pl1a_call::pls1a_set(p, 1);
      pl1a_call::pls1a_set(p, 2);
    }
    down_call::cam_shake_set(1);
    pl1a_call::ef_bomb_set(&p->wk, -72, 0);
    move_call::ef_sp_gr_hit_set(p, -72, 0);
    down_call::catch_dm_calc(p, s_plus(p, 60));
  } else if (mv_take_marker(p, 1)) {
    move_call::catch_out(p, s_plus(p, 79));
  }
  mv_take_marker(p, 3);
  return 0;
}

// ---- Move 12: the rising grab ----

int32_t pl1a_spc0(PLW* p) {
  p->attacking = 0;
  move_call::super_add(p, 4);
  mv_take_off(p, 0x40000, 0xA0000, 0, -0x8000);
  mv_anim(p, 2, 73);
  mv_advance(p);
  return 0;
}

int32_t pl1a_spc1(PLW* p) {
  return grab_rise(p, [](PLW* q) { return pl1a_call::dm_catch_check1(q, 87) != 0; }, 74, 75, true);
}

int32_t pl1a_spc2(PLW* p) { return grab_fall(p); }
int32_t pl1a_spc3(PLW* p) { return grab_landing(p); }

int32_t pl1a_spc4(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 3) return 0;
  mv_speeds(p, -0x60000, 0x44000, 0, -0x8000);
  move_call::rate_x_dir(p);
  move_call::catch_out(p, 87);
  mv_anim(p, 2, 76);
  mv_advance(p);
  return 0;
}

int32_t pl1a_spc5(PLW* p) { return grab_recoil(p); }

// ---- Move 13: the guard-cancel dash ----

int32_t pl1a_spd0(PLW* p) {
  dash_started::set(p, 0);
  dash_frames_pair::set(p, 20);
  mv_speeds(p, 0x80000, 0, 0, 0);
  move_call::rate_x_dir(p);
  mv_anim(p, 2, 79);
  mv_advance(p);
  return 0;
}

int32_t pl1a_spd1(PLW* p) {
  if (!dash_frame(p)) return 0;
  play_call::land_pos_set(p);
  mv_anim(p, 2, 80);
  mv_advance(p);
  return 0;
}

int32_t pl1a_spd2(PLW* p) { return mv_animate_then_normal(p); }

}  // extern "C"
