// Character 0x2a's special moves and supers: the dash that runs on while a punch is held and
// ends in a stop or a strike, the counter stance that throws, the stance with its dash and back
// hop, the dashing grab super, the blackout super that hides both fighters and may knock out at
// once, and the super of chained button sequences with its two finishers.
#include "game/chars/pl07.h"
#include "game/chars/pl2a.h"

#include "game/chars/grapple.h"
#include "game/player/counter_calls.h"
#include "game/player/play_steps.h"
#include "game/player/throw_calls.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr uint16_t punch_buttons = 0x700;
constexpr uint16_t kick_buttons = 0x70;
constexpr uint8_t chain_end = 39;  // a chain position the computer player does not go on to
constexpr int32_t blackout_row = 69;

uint32_t strength(const PLW* p) { return mv_strength(p); }
bool punch_held(const PLW* p) { return (p->lever_face[lever_current] & punch_buttons) != 0; }
uint8_t cpu_branch(const PLW* p) { return static_cast<uint8_t>(p->cpu_operand & 0xF); }

// The flash of a super on its marker (tested before the frame's animation): the opponent frozen,
// the second flash effect at (dx, dy).
int32_t flash(PLW* p, int32_t dx, int32_t dy) {
  if (mv_marker(p) != 0) {
    p->super_freeze = 1;
    mv_advance(p);
    pl07_call::pl_spcom_ef2(p, dx, dy);
  }
  mv_animate(p);
  return 0;
}

// An attached spark (1, frame value - 1) on each non-zero frame value, the value cleared.
void value_spark(PLW* p) {
  uint8_t v = p->wk.frame_b2;
  if (v == 0) return;
  pl2a_call::pls2a_set(p, 1, static_cast<int32_t>(v) - 1);
  p->wk.frame_b2 = 0;
}

// The strike that closes specials 1 and 7: on its marker a lunge at 11.0 slowing by 0.5
// (forward-relative, moved by the facing), then the slide to a stop and the turn to the opponent.
void strike_lunge(PLW* p) {
  p->wk.accel_x = -0x8000;
  p->wk.speed_x = 0xB0000;
  mv_advance(p);
  pl_rune_sd(p);
}
int32_t strike_slide(PLW* p) {
  mv_animate(p);
  pl_rate_dir_x(p);
  if (p->wk.speed_x < 0) {
    p->wk.speed_x = 0;
    p->wk.accel_x = 0;
  }
  if (mv_marker(p) == 0) mv_advance(p);
  return 0;
}
int32_t face_at_end(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    mv_face_opponent(p);
    play_call::pl_to_normal(p);
  }
  return 0;
}
int32_t normal_at_end(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

// The grabbing supers take hold: the opponent's caught mark, air and crouch cleared.
void hold_opponent(PLW* p) {
  PLW* o = pl_opponent(p);
  o->caught_or_out = 0;
  o->airborne = 0;
  o->crouching = 0;
}

// Both fighters shown or hidden.
void show_both(uint8_t shown) {
  player_work[0].wk.shown = shown;
  player_work[1].wk.shown = shown;
}

// Entry `position` of chain sequence `sequence` (0-2), read through the address table of the
// three sequences; a position past the sequence's table, or a table not there, is the hole
// "table[index]" and reads as the end of the chain.
uint8_t chain_entry(uint32_t sequence, int32_t position) {
  static const char* const names[3] = {"pl2a_sp74_tbl0", "pl2a_sp74_tbl1", "pl2a_sp74_tbl2"};
  static const uint32_t sizes[3] = {port_data_size_pl2a_sp74_tbl0, port_data_size_pl2a_sp74_tbl1,
                                    port_data_size_pl2a_sp74_tbl2};
  uint32_t address = pl2a_sp74_tbls[sequence];
  if (address == 0 || position < 0 || static_cast<uint32_t>(position) >= sizes[sequence]) {
    port_asm_hole(port_hole_name_at(names[sequence], position));
    return chain_end;
  }
  return port_at<const uint8_t>(address)[position];
}

// At a screen edge the carry stops moving; the timers run on.
void stop_at_edge(PLW* p) {
  if (p->edge_pushed == 0) return;
  p->wk.speed_x = 0;
  p->wk.accel_x = 0;
}

}  // namespace

extern "C" {

// ---- Special 1: the dash held by a punch ----

int32_t pl2a_sp10(PLW* p) {
  uint32_t s = strength(p);
  mv_advance(p);
  move_call::super_add(p, 4);
  p->wk.accel_x = 0;
  p->wk.speed_x = mv_toward_facing(p, 0x60000);
  p->wk.timer0 = static_cast<int16_t>(10 + 10 * s);
  p->wk.timer1 = static_cast<int16_t>(60 + 30 * s);
  mv_anim(p, 2, 13);
  return 0;
}

// The run-up: 10, 20 or 30 frames, shorter once the opponent is within 32; a human who lets go
// of the punch here gives up the held dash.
int32_t pl2a_sp11(PLW* p) {
  if (mv_marker(p) == 0) pl_rate_add_x(p);
  if (p->wk.frame_b2 != 0) {
    p->wk.frame_b2 = 0;
    uint32_t s = strength(p);
    if (s == 1 || s == 2) {
      p->wk.x = static_cast<int32_t>(static_cast<uint32_t>(p->wk.x) +
                                     static_cast<uint32_t>(mv_toward_facing(p, 0x120000)));
    }
  }
  if (pl2a_count_down(p->wk.timer0) == 1) {
    mv_advance(p);
  } else if (p->distance < 32) {
    mv_advance(p);
  } else if (p->cpu == 0 && !punch_held(p)) {
    p->wk.timer1 = 0;
  }
  mv_animate(p);
  return 0;
}

// The held dash, then the stop (beyond 32) or the strike (within it).
int32_t pl2a_sp12(PLW* p) {
  pl_rate_add_x(p);
  int16_t left = p->wk.timer1;
  if (left != 0) p->wk.timer1 = static_cast<int16_t>(left - 1);
  bool expired = left <= 1;
  if (p->cpu == 0 && punch_held(p) && !expired) {
    mv_animate(p);
    return 0;
  }
  if (p->distance > 32) {
    p->wk.accel_x = mv_away_from_facing(p, 0x2000);
    mv_advance(p);
    mv_anim(p, 2, 14 + strength(p));
  } else {
    p->wk.speed_x = mv_toward_facing(p, 0xA0000);
    mv_goto(p, 5);
    mv_anim(p, 2, 17 + strength(p));
  }
  return 0;
}

int32_t pl2a_sp13(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  if (mv_marker(p) != 0) mv_advance(p);
  value_spark(p);
  return 0;
}

int32_t pl2a_sp14(PLW* p) { return normal_at_end(p); }

int32_t pl2a_sp15(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  value_spark(p);
  if (mv_marker(p) != 0) strike_lunge(p);
  return 0;
}

int32_t pl2a_sp16(PLW* p) { return strike_slide(p); }
int32_t pl2a_sp17(PLW* p) { return face_at_end(p); }

// ---- Special 3: the counter stance ----

int32_t pl2a_sp30(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 23);
  return 0;
}

int32_t pl2a_sp31(PLW* p) { return normal_at_end(p); }

int32_t pl2a_sp32(PLW* p) {
  mv_advance(p);
  move_call::super_add(p, 4);
  throw_call::ok_catch(p);
  throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
  mv_anim(p, 2, 24);
  counter_call::calls.ef_pgcancel_set(p, -50, 64);
  return 0;
}

int32_t pl2a_sp33(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) {
    mv_advance(p);
    throw_call::catch_hosei0(p);
  }
  return 0;
}

int32_t pl2a_sp34(PLW* p) {
  mv_animate(p);
  uint8_t i = p->wk.frame_b2;
  if (i >= port_data_size_pl2a_sp34_tbl__736 / 4) {
    port_asm_hole(port_hole_name_at("pl2a_sp34_tbl__736", i));
  } else {
    p->wk.speed_x = mv_away_from_facing(p, pl2a_sp34_tbl__736[i]);
  }
  p->wk.frame_b2 = 0;
  pl_rate_add_x(p);
  throw_call::catch_hosei0(p);
  if (mv_marker(p) != 0) {
    mv_advance(p);
    move_call::catch_out(p, 49);
    PLW* o = pl_opponent(p);
    o->hit_stop = 0;
    o->hit_stop_still = 0;
  }
  return 0;
}

int32_t pl2a_sp35(PLW* p) {
  mv_animate(p);
  if (!pl_anim_ended(p)) return 0;
  mv_face_opponent(p);
  PLW* o = pl_opponent(p);
  o->state_585 = 0;
  o->air_reactions = 0;
  play_call::pl_to_normal(p);
  return 0;
}

// ---- Special 4: the stance, its dash and its back hop ----

int32_t pl2a_sp40(PLW* p) {
  p->throw_draw = -1;  // +501 = 255
  mv_advance(p);
  mv_anim(p, 2, 3);
  return 0;
}

int32_t pl2a_sp41(PLW* p) {
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  bool dash, hop;
  if (p->cpu == 0) {
    uint16_t toward = p->lever_opponent[lever_current];
    bool kicked = (p->lever_face[lever_pressed] & kick_buttons) != 0;
    dash = kicked && (toward & 0x4) != 0;
    hop = kicked && !dash && (toward & 0x8) != 0;
  } else {
    dash = cpu_branch(p) == 1;
    hop = cpu_branch(p) == 2;
  }
  if (dash) {
    p->wk.accel_x = 0;
    p->wk.speed_x = mv_toward_facing(p, 0x60000);
    p->wk.timer0 = 30;
    mv_advance(p);
    mv_anim(p, 2, 4);
    play_call::ef_zanzo_set(p, 6);
  } else if (hop) {
    mv_goto(p, 4);
    mv_speeds(p, mv_away_from_facing(p, 0x48000), 0x68000, mv_toward_facing(p, 0x1000), -0x8000);
    mv_anim(p, 2, 6);
    play_call::ef_zanzo_set(p, 6);
  }
  return 0;
}

// A human holding exactly forward dashes on past the 30 frames.
int32_t pl2a_sp42(PLW* p) {
  if (p->wk.timer0 > 0) p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  if (mv_marker(p) == 0) pl_rate_add_x(p);
  mv_animate(p);
  if (p->wk.timer0 == 0 && (p->cpu != 0 || (p->lever_opponent[lever_current] & 0xF) != 0x4)) {
    p->wk.accel_x = mv_away_from_facing(p, 0x6000);
    mv_advance(p);
    mv_anim(p, 2, 5);
  }
  return 0;
}

int32_t pl2a_sp43(PLW* p) {
  pl_rate_add_x(p);
  return normal_at_end(p);
}

int32_t pl2a_sp44(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    mv_advance(p);
  }
  return 0;
}

// The hop's flight, which an attack button turns into an air normal.
int32_t pl2a_sp45(PLW* p) {
  pl_rate_add(&p->wk);
  if (mv_landed(p)) {
    p->airborne = 0;
    mv_advance(p);
    play_call::land_pos_set(p);
    mv_anim(p, 0, 17);
    play_call::pl_land_sd(p);
    play_call::ef_gr_set(p, 0, 0);
    return 0;
  }
  mv_animate(p);
  if (play_call::pl_atck_ck(p) != 0) play_call::pl_jatck_set(p);
  return 0;
}

// ---- Special 5: the dashing grab super ----

int32_t pl2a_sp50(PLW* p) { return mv_super_set_up(p, 25); }
int32_t pl2a_sp51(PLW* p) { return flash(p, 40, 29); }

int32_t pl2a_sp52(PLW* p) {
  mv_flash_end(p);
  return 0;
}

int32_t pl2a_sp53(PLW* p) {
  mv_animate(p);
  if (p->wk.frame_b2 != 0) {
    p->attack_result = 0;
    p->wk.timer0 = 16;
    p->wk.accel_x = mv_toward_facing(p, 0x8000);
    p->wk.speed_x = mv_toward_facing(p, 0x40000);
    mv_advance(p);
    pl2a_call::pls2a_set(p, 1, 6);
  }
  p->wk.frame_b3 = 0;
  return 0;
}

// The grab: 16 frames to hit; a hit carries the opponent along on the fighter's ground.
int32_t pl2a_sp54(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  if (p->attack_result != 1) {
    if (pl2a_count_down(p->wk.timer0) == 1) {
      mv_goto(p, 7);
      p->wk.accel_x = mv_away_from_facing(p, 0x10000);
      mv_anim(p, 2, 34 + strength(p));
    }
    return 0;
  }
  mv_advance(p);
  throw_call::ok_catch(p);
  p->wk.accel_x = 0;
  p->wk.speed_x = mv_toward_facing(p, 0x10000);
  p->wk.timer0 = 40;
  hold_opponent(p);
  pl2a_call::pls2a_set(p, 1, 5);
  mv_anim(p, 2, 28 + strength(p));
  throw_call::catch_hosei1(p);
  PLW* o = pl_opponent(p);
  o->wk.x_int = p->wk.x_int;
  p->wk.y_int = p->floor_y;
  o->wk.y_int = p->floor_y;
  return 0;
}

int32_t pl2a_sp55(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  if (pl2a_count_down(p->wk.timer0) != 1) return 0;
  p->wk.accel_x = 0;
  p->wk.speed_x = mv_toward_facing(p, 0x120000);
  p->wk.timer0 = 4;
  mv_advance(p);
  move_call::VorqSnd_pl_vo_Req(p, 45);
  mv_anim(p, 2, 31 + strength(p));
  return 0;
}

int32_t pl2a_sp56(PLW* p) {
  stop_at_edge(p);
  pl_rate_add_x(p);
  mv_animate(p);
  if (pl2a_count_down(p->wk.timer0) == 1) {
    p->wk.speed_x = mv_toward_facing(p, 0x90000);
    p->wk.accel_x = mv_away_from_facing(p, 0x8000);
    mv_advance(p);
  }
  return 0;
}

int32_t pl2a_sp57(PLW* p) {
  stop_at_edge(p);
  mv_animate(p);
  if (p->wk.frame_b2 != 0) {
    pl_rate_add_x(p);
  } else {
    mv_advance(p);
  }
  return 0;
}

int32_t pl2a_sp58(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) {
    p->no_turn = 1;
    p->wk.frame_b3 = 0;
    move_call::catch_out(p, static_cast<int32_t>(73 + strength(p)));
    pl2a_call::pls2a_set(p, 3, 0);
  }
  return face_at_end(p);
}

// ---- Special 6: the blackout super ----

int32_t pl2a_sp60(PLW* p) {
  p->strength = 2;
  return mv_super_set_up(p, 57);
}

int32_t pl2a_sp61(PLW* p) { return flash(p, 40, 29); }

int32_t pl2a_sp62(PLW* p) {
  if (!mv_flash_end(p)) return 0;
  p->attack_result = 0;
  pl2a_call::pls2a_set(p, 1, 4);
  return 0;
}

// The strike: a hit blacks the screen out (SYSTEM_WORK +284 = -1, both hidden, the music
// silenced) and asks whether the finishing row will knock out; a miss ends the move.
int32_t pl2a_sp63(PLW* p) {
  if (p->wk.frame_b2 != 0 && p->attack_result == 1) {
    mv_advance(p);
    throw_call::ok_catch(p);
    sys_work()->ko_hold = -1;
    show_both(0);
    pl2a_call::sdStrVolumeSetN(0);
    pl2a_call::pls2a_set(p, 0, 0);
    bool lethal = pl2a_call::dm_die_ck(p, blackout_row) != 0;
    p->wk.timer1 = lethal ? 1 : 0;
    mv_anim(p, 2, lethal ? 60 : 58);
    hold_opponent(p);
    throw_call::catch_hosei0(p);
    return 0;
  }
  return normal_at_end(p);
}

// On the marker both come back on a background of colour -1, their attached objects hidden
// (+394 = 5) for 72 frames.
int32_t pl2a_sp64(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) == 0) return 0;
  mv_advance(p);
  pl2a_call::flSetRenderState(20, 0xFFFFFFFFu);
  show_both(1);
  pl_opponent(p)->element_running = 5;
  p->wk.timer0 = 72;
  p->element_running = 5;
  return 0;
}

int32_t pl2a_sp65(PLW* p) {
  mv_animate(p);
  if (pl2a_count_down(p->wk.timer0) != 1) return 0;
  mv_advance(p);
  PLW* o = pl_opponent(p);
  o->element_running = 0;
  p->element_running = 0;
  mv_anim(p, 2, p->wk.timer1 != 0 ? 61 : 59);
  pl2a_call::VorqSnd_BGM_fade_in(30);
  pl2a_call::tavesh_mp_off(o);
  return 0;
}

// The release; an opponent it knocks out sends the fighter straight to its win pose's step 5.
int32_t pl2a_sp66(PLW* p) {
  mv_animate(p);
  p->wk.frame_b2 = 0;
  if (mv_marker(p) != 0) {
    p->wk.frame_b3 = 0;
    move_call::catch_out(p, blackout_row);
    pl2a_call::pls2a_set(p, 3, 0);
    if (pl_opponent(p)->vitality < 0) {
      p->wk.timer0 = 72;
      pl_routine_set(p, 4, 2, 5);
      return 0;
    }
  }
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

// ---- Special 7: the chained sequences ----

int32_t pl2a_sp70(PLW* p) {
  p->strength = 2;
  return mv_super_set_up(p, 38);
}

int32_t pl2a_sp71(PLW* p) { return flash(p, 32, 52); }

int32_t pl2a_sp72(PLW* p) {
  if (!mv_flash_end(p)) return 0;
  p->wk.accel_x = 0;
  p->wk.speed_x = mv_toward_facing(p, 0x80000);
  p->wk.timer0 = 72;
  return 0;
}

// The approach: 72 frames or until within 31; a computer player's sequence comes from its
// script word.
int32_t pl2a_sp73(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  if (pl2a_count_down(p->wk.timer0) != 1 && p->distance > 31) return 0;
  mv_advance(p);
  p->wk.accel_x = 0;
  p->wk.speed_x = mv_toward_facing(p, 0x10000);
  p->wk.timer1 = 0;
  p->wk.timer0 = p->cpu != 0 ? cpu_branch(p) : 0;
  return 0;
}

int32_t pl2a_sp74(PLW* p) {
  p->attack_result = 0;
  mv_advance(p);
  uint16_t sequence = static_cast<uint16_t>(p->wk.timer0);
  if (sequence <= 2) mv_anim(p, 2, chain_entry(sequence, p->wk.timer1));
  p->wk.timer1 = static_cast<int16_t>(p->wk.timer1 + 1);
  return 0;
}

// Waiting for the next button (the command list stores it for a human); a computer player whose
// blow made contact goes on by itself until its sequence's table marks the end.
int32_t pl2a_sp75(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  uint16_t sequence = static_cast<uint16_t>(p->wk.timer0);
  if (p->cpu != 0 && p->attack_result != 0 && sequence <= 2) {
    int16_t position = p->wk.timer1;
    if (position == 9 && sequence != 1) {
      mv_goto(p, sequence == 0 ? 6 : 10);
      return 0;
    }
    if (chain_entry(sequence, position) != chain_end) {
      mv_goto(p, 4);
      return 0;
    }
  }
  if (pl_anim_ended(p)) play_call::pl_to_normal(p);
  return 0;
}

int32_t pl2a_sp76(PLW* p) {
  p->wk.accel_x = 0;
  p->wk.speed_x = mv_toward_facing(p, 0xA0000);
  mv_advance(p);
  mv_anim(p, 2, 49);
  return 0;
}

int32_t pl2a_sp77(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  if (mv_marker(p) != 0) strike_lunge(p);
  return 0;
}

int32_t pl2a_sp78(PLW* p) { return strike_slide(p); }
int32_t pl2a_sp79(PLW* p) { return face_at_end(p); }

int32_t pl2a_sp7a(PLW* p) {
  mv_advance(p);
  mv_anim(p, 2, 56);
  return 0;
}

int32_t pl2a_sp7b(PLW* p) { return normal_at_end(p); }

}  // extern "C"

// ---- The special-move dispatchers (1, 4 and 5 mark +412 every frame) ----

PL_SPX(pl2a_sp0, pl2a_sp0_tbl__576)
PL_SPX_WITH(pl2a_sp1, pl2a_sp1_tbl__601, mv_spx_roll_mark)
PL_SPX(pl2a_sp2, pl2a_sp2_tbl__702)
PL_SPX(pl2a_sp3, pl2a_sp3_tbl__711)
PL_SPX_WITH(pl2a_sp4, pl2a_sp4_tbl__751, mv_spx_roll_mark)
PL_SPX_WITH(pl2a_sp5, pl2a_sp5_tbl__830, mv_spx_roll_mark)
PL_SPX(pl2a_sp6, pl2a_sp6_tbl__908)
PL_SPX(pl2a_sp7, pl2a_sp7_tbl__969)
PL_SPX(pl2a_sp8, pl2a_sp8_tbl__1075)
PL_SPX(pl2a_sp9, pl2a_sp9_tbl__1084)
