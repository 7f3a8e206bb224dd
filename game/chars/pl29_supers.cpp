// Character 0x29's supers: the stance held by the punches that ends in a multi-hit shell, the
// flying rush with its level-2 follow-up, the level-3 rush that the player carries on with a
// timed button sequence (a CPU never misses one), and the finisher that closes the sequence
// while the round-end waits are held.
#include "game/chars/grapple.h"
#include "game/chars/pl29.h"
#include "game/player/play_steps.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr int32_t one = 0x10000;

void object(PLW* p, int32_t kind, int32_t sub) { pl29_call::pls29_set(p, kind, sub); }
void hold_test(PLW* p) { pl29_call::pl29_sp6_key_ck(p); }
int32_t braking(const PLW* p, int32_t v) { return mv_away_from_facing(p, v); }

// The sequence's button word at +963: a place past the table reads as its end.
int16_t sequence_word(uint8_t at) {
  if (at >= port_data_size_kelbu_sw_tbl / 2) {
    port_asm_hole("kelbu_sw_tbl past its end");
    return 0;
  }
  return port_at<const int16_t>(port_data_addr_kelbu_sw_tbl)[at];
}

}  // namespace

PL_SPX(pl29_sp6, pl29_sp6_tbl__939)
PL_SPX(pl29_sp7, pl29_sp7_tbl__1009)
PL_SPX(pl29_sp8, pl29_sp8_tbl__1092)
PL_SPX(pl29_sp9, pl29_sp9_tbl__1145)

// ---- Super 6: the held stance and its shell ----

extern "C" int32_t pl29_sp60(PLW* p) {
  mv_goto(p, 1);
  move_call::combo_calc(p);
  mv_anim(p, 2, 47 + mv_strength(p));
  pl29_once::set(p, 0);
  pl29_stance_done::set(p, 0);
  p->wk.timer0 = 60;
  p->step_507 = 1;
  hold_test(p);
  return 0;
}

extern "C" int32_t pl29_sp61(PLW* p) {
  mv_animate(p);
  hold_test(p);
  if (mv_marker(p) != 1) return 0;
  p->super_freeze = 1;
  mv_goto(p, 2);
  if (mv_strength(p) == 2) {
    move_call::pl_spcom_ef(p, -2, 70);
  } else {
    move_call::pl_spcom_ef(p, 3, 114);
  }
  return 0;
}

// Only level 2 charges; the others fire at once.
extern "C" int32_t pl29_sp62(PLW* p) {
  mv_animate(p);
  hold_test(p);
  if (mv_marker(p) == 1) return 0;
  p->super_freeze = 0;
  mv_goto(p, mv_strength(p) == 2 ? 3 : 4);
  move_call::super_time_set(p);
  return 0;
}

// The charge: the punches held count +28 down; released, it is over. Each marker 2 of a charge
// that is not over brings out its two objects once.
extern "C" int32_t pl29_sp63(PLW* p) {
  mv_animate(p);
  bool over;
  if ((static_cast<uint16_t>(p->input_copy) & pl29_punches) != 0) {
    over = p->wk.timer0 == 0 || --p->wk.timer0 == 0;
  } else {
    p->wk.timer0 = 0;
    over = true;
  }
  if (mv_marker(p) != 2) return 0;
  if (over) {
    mv_goto(p, 4);
    mv_anim(p, 2, 50 + mv_strength(p));
  } else if (pl29_once::get(p) == 0) {
    pl29_once::set(p, 1);
    object(p, 3, 2);
    object(p, 3, 3);
  }
  return 0;
}

extern "C" int32_t pl29_sp64(PLW* p) {
  mv_animate(p);
  if (!mv_take_marker(p, 1)) return 0;
  uint32_t s = mv_strength(p);
  mv_goto(p, 5);
  const uint8_t* hits = MV_STRENGTH_ROW(uint8_t, pl29_sp6_hit_tbl__984, 1, s);
  const uint8_t* time = MV_STRENGTH_ROW(uint8_t, pl29_sp6_time_tbl__983, 1, s);
  pl29_hits_left::set(p, hits != nullptr ? *hits : 0);
  p->wk.timer0 = time != nullptr ? *time : 0;
  p->wk.timer1 = 0;
  if (s == 2) {
    object(p, 1, 1);
    object(p, 1, 2);
    object(p, 1, 4);
  } else {
    object(p, 1, 0);
    object(p, 1, 3);
  }
  pl29_call::pshl29_set(p, 3, 0);
  return 0;
}

// Each marked frame is one hit of the shell; the last starts the recovery pose.
extern "C" int32_t pl29_sp65(PLW* p) {
  mv_animate(p);
  if (!mv_take_any_marker(p)) return 0;
  uint8_t left = static_cast<uint8_t>(pl29_hits_left::get(p) - 1);
  pl29_hits_left::set(p, left);
  if (left != 0) return 0;
  pl29_stance_done::set(p, 1);
  mv_goto(p, 6);
  mv_anim(p, 2, 53 + mv_strength(p));
  return 0;
}

// ---- Super 7: the flying rush; at level 2 a clean hit goes on to the follow-up ----

extern "C" int32_t pl29_sp70(PLW* p) { return mv_super_set_up(p, 56 + mv_strength(p)); }
extern "C" int32_t pl29_sp71(PLW* p) { return mv_flash_start(p, mv_marker(p), 52, 72); }
extern "C" int32_t pl29_sp72(PLW* p) {
  mv_flash_end(p);
  return 0;
}

extern "C" int32_t pl29_sp73(PLW* p) {
  static const int32_t up[3] = {0x5000, 0x8000, 0xA000};
  mv_animate(p);
  if (mv_marker(p) != 1) return 0;
  uint32_t s = mv_strength(p);
  p->airborne = 1;
  p->wk.frame_b3 = 0;
  mv_goto(p, 4);
  mv_speeds(p, 12 * one, mv_by_strength(up, s, "pl29_sp73[strength]"), 0, -0x1000);
  move_call::rate_x_dir(p);
  move_call::VorqSnd_pl_vo_Req(p, 32);
  object(p, 10, static_cast<int32_t>(s));
  return 0;
}

extern "C" int32_t pl29_sp74(PLW* p) {
  pl_rate_add(&p->wk);
  mv_animate(p);
  if (p->attack_result == 1 && mv_strength(p) == 2 && mv_marker(p) == 1) {
    p->wk.frame_b3 = 0;
    p->airborne = 0;
    mv_goto(p, 7);
    p->wk.accel_x = braking(p, 0x1000);
    play_call::land_pos_set(p);
    mv_anim(p, 2, 62);
    return 0;
  }
  if (!mv_landed(p)) return 0;
  p->attacking = 0;
  p->airborne = 0;
  mv_goto(p, 5);
  p->wk.accel_x = braking(p, 0x18000);
  play_call::land_pos_set(p);
  mv_anim(p, 2, 59 + mv_strength(p));
  return 0;
}

extern "C" int32_t pl29_sp75(PLW* p) {
  mv_animate(p);
  pl_rate_add_x(p);
  if (mv_marker(p) != 1) return 0;
  mv_goto(p, 6);
  pl_rate_clr_x(p);
  return 0;
}

extern "C" int32_t pl29_sp76(PLW* p) {
  mv_animate(p);
  if (mv_take_marker(p, 2)) {
    pl_rate_clr(p);
  } else {
    pl_rate_add_x(p);
  }
  if (mv_take_marker(p, 3)) pl_opponent(p)->air_reactions = 0;
  int8_t v = mv_take_value(p);
  if (v != 0) mv_move_forward(p, v);
  if (mv_marker(p) != 1) return 0;
  mv_goto(p, 8);
  mv_take_off(p, 0x1C000, 9 * one, 0, -0x6000);
  return 0;
}

extern "C" int32_t pl29_sp77(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (p->wk.speed_y > 0) return 0;
  mv_goto(p, 9);
  mv_anim(p, 2, 63);
  return 0;
}

extern "C" int32_t pl29_sp78(PLW* p) {
  mv_animate(p);
  pl_rate_add_y(p);
  if (!mv_landed(p)) return 0;
  p->attacking = 0;
  p->airborne = 0;
  mv_goto(p, 6);
  play_call::land_pos_set(p);
  pl_rate_clr(p);
  mv_anim(p, 2, 64);
  return 0;
}

// ---- Super 8: the level-3 rush and its button sequence ----

extern "C" int32_t pl29_sp80(PLW* p) {
  pl29_sequence::set(p, 0);
  pl29_correct::set(p, 0);
  p->strength = 2;
  mv_goto(p, 1);
  move_call::combo_calc(p);
  pl_rate_clr(p);
  mv_anim(p, 2, 65);
  return 0;
}

extern "C" int32_t pl29_sp81(PLW* p) { return mv_flash_after_step(p, 0, 72); }
extern "C" int32_t pl29_sp82(PLW* p) {
  mv_flash_end(p);
  return 0;
}

extern "C" int32_t pl29_sp83(PLW* p) {
  mv_animate(p);
  if (!mv_take_marker(p, 1)) return 0;
  p->wk.accel_x = 0;
  p->wk.speed_x = 0x68000;
  p->wk.timer0 = 40;
  mv_goto(p, 4);
  move_call::rate_x_dir(p);
  return 0;
}

// A rush that touches nothing recovers after its 40 frames.
extern "C" int32_t pl29_sp84(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  if (p->attack_result != 0) {
    p->super_freeze = 0;
    mv_goto(p, 5);
    p->wk.speed_x /= 4;
    move_call::super_time_set(p);
    mv_anim(p, 2, 68);
    return 0;
  }
  if (!pl29_run_out(p->wk.timer0)) return 0;
  mv_goto(p, 6);
  mv_anim(p, 2, 67);
  play_call::pl_land_sd(p);
  return 0;
}

// Each correct button on a frame with a value plays the sequence's next pose. A human's are
// recognised by the command list; a CPU's every valued frame 2 counts, and the table's end
// takes it into the finisher without a command.
extern "C" int32_t pl29_sp85(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  if (pl_anim_ended(p)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  uint8_t at = pl29_sequence::get(p);
  if (p->cpu != 0 && mv_marker2(p) == 2) {
    if (sequence_word(at) == 0) {
      p->special_no = 9;
      mv_goto(p, 0);
      return 0;
    }
    pl29_correct::set(p, 1);
  }
  if (pl29_correct::get(p) == 0) return 0;
  pl29_correct::set(p, 0);
  // The poses are fewer than the sequence's words: a place past them keeps the pose it has.
  if (at < port_data_size_kelbu_char_tbl) {
    mv_anim(p, 2, port_at<const uint8_t>(port_data_addr_kelbu_char_tbl)[at]);
  } else {
    port_asm_hole("kelbu_char_tbl past its end");
  }
  pl29_sequence::set(p, static_cast<uint8_t>(at + 1));
  return 0;
}

// ---- Super 9: the finisher, which holds the round-end waits while it runs ----

extern "C" int32_t pl29_sp90(PLW* p) {
  mv_goto(p, 1);
  mv_anim(p, 2, 66);
  p->step_507 = 1;
  sys_work()->ko_hold = -1;
  object(p, 9, 0);
  pl_rate_clr(p);
  return 0;
}

// The wait is given back only while it is still held: a value set meanwhile stays.
extern "C" int32_t pl29_sp91(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 2) return 0;
  if (sys_work()->ko_hold < 0) sys_work()->ko_hold = 0;
  mv_goto(p, 2);
  return 0;
}
