// Character 0x22's ground moves: normals whose medium and far heavy kicks follow up by
// themselves once they connect, a sliding heavy crouching kick, a punch throw, the kick
// hold-throw that both players' mashing lengthens or ends, the intro by opponent with its rival
// variant against 0x14, and the win pose.
#include "game/chars/pl22.h"

#include "game/chars/grapple.h"
#include "port/runtime/absent_services.h"

namespace pl22_call {

port_named<uint32_t(PLW*, int32_t)> pshl22_set{"pshl22_set"};
port_named<uint32_t(PLW*, int32_t, int32_t)> pls22_set{"pls22_set"};
port_named<uint32_t(PLW*, int32_t)> pls22_cyc_set{"pls22_cyc_set"};

}  // namespace pl22_call

namespace {

// The intro's variant (+33): 0-2 the voiced intros, above 2 the silent one.
uint8_t& variant(PLW* p) { return p->wk.kind[1]; }

// The automatic second hit of a kick that made contact (hit, guard or parry), on its marker.
int32_t follow_up(PLW* p, uint32_t anim) {
  pl_atck_move(p);
  if (mv_marker(p) != 0 && p->attack_result != 0) {
    mv_anim(p, 3, anim);
    p->wk.frame_b3 = 0;
  }
  return 0;
}

void hold_spark(PLW* p) { move_call::ef_phit_set(p, -80, 64); }
void release_spark(PLW* p) { move_call::ef_phit_set(p, -103, 70); }

mv_held_throw kick_hold() {
  mv_held_throw t{33, 34, hold_spark, nullptr};
  t.struggle_after_first_hit = true;
  return t;
}

}  // namespace

// ---- Normals ----

extern "C" int32_t pl22_nml_p00(PLW* p) {
  static const mv_normal_pick picks[3] = {{32, 0, 1}, {44, 2, 3}, {58, 4, 5}};
  return mv_standing_normal(p, picks);
}

// The medium kick and the far heavy kick run their own follow-up steps.
extern "C" int32_t pl22_nml_k00(PLW* p) {
  static const mv_normal_pick picks[3] = {{48, 6, 7}, {48, 8, 9}, {56, 10, 11}};
  mv_standing_normal(p, picks);
  if (mv_strength(p) == 1) mv_goto(p, 3);
  if (mv_strength(p) == 2 && p->distance >= 56) mv_goto(p, 2);
  return 0;
}

extern "C" int32_t pl22_nml_k02(PLW* p) { return follow_up(p, 30); }
extern "C" int32_t pl22_nml_k03(PLW* p) { return follow_up(p, 31); }

extern "C" int32_t pl22_sit_p00(PLW* p) { return mv_crouching_normal(p, 12); }

// The heavy one slides at 8.0 forward, slowing by 0.375 a frame, with dash smoke.
extern "C" int32_t pl22_sit_k00(PLW* p) {
  mv_crouching_normal(p, 15);
  if (mv_strength(p) != 2) return 0;
  p->wk.accel_x = -0x6000;
  p->wk.speed_x = 0x80000;
  mv_goto(p, 2);
  play_call::ef_smoke_dash_set(p, p->wk.facing);
  return 0;
}

extern "C" int32_t pl22_sit_k02(PLW* p) {
  pl_atck_move(p);
  if (mv_marker(p) != 0 && p->wk.speed_x > 0) pl_rate_dir_x(p);
  return 0;
}

// ---- Punch throw ----

extern "C" int32_t pl22_nage0(PLW* p) {
  mv_advance(p);
  p->wk.facing ^= 1;
  mv_anim(p, 2, 0);
  return 0;
}

extern "C" int32_t pl22_nage1(PLW* p) {
  if (mv_marker(p) != 0) {
    mv_advance(p);
    move_call::catch_out(p, 21);
  } else {
    mv_animate(p);
  }
  return 0;
}

extern "C" int32_t pl22_nage2(PLW* p) { return mv_turn_back_at_end(p); }

// ---- Kick hold-throw ----

// 180 frames of hold; the first hit is row 33, every later one 34.
extern "C" int32_t pl22_K_nage0(PLW* p) {
  p->step_timer = 180;
  p->wk.timer0 = 0;
  p->wk.timer1 = 0;
  mv_advance(p);
  mv_anim(p, 2, 1);
  return pl22_K_nage1(p);
}

// The hold ends at a hit that knocks the victim out, or at the first hit after its escape.
extern "C" int32_t pl22_K_nage1(PLW* p) {
  if (mv_held_hold(p, kick_hold())) {
    mv_advance(p);
    mv_anim(p, 2, 18);
  }
  return 0;
}

// The finish: the victim thrown out on the marker, the thrower 32 forward at the end.
extern "C" int32_t pl22_K_nage2(PLW* p) {
  mv_held_throw t{33, 34, nullptr, release_spark};
  if (mv_held_release(p, t, 22)) {
    mv_move_forward(p, 32);
    play_call::pl_to_normal(p);
  }
  return 0;
}

// ---- Intros ----

// Against 0x09 and 0x1d variant 2, against 0x21 variant 0, always played; against anyone else
// the side SYSTEM_WORK +273 names skips it, and the variant is the table's at a random row.
extern "C" int32_t pl22_appear0(PLW* p) {
  uint8_t opponent = pl_opponent(p)->wk.char_id;
  uint8_t v;
  if (opponent == 0x09 || opponent == 0x1d) {
    v = 2;
  } else if (opponent == 0x21) {
    v = 0;
  } else {
    if (p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
      play_call::pl_to_normal(p);
      return 0;
    }
    const uint8_t* row = MV_STRENGTH_ROW(uint8_t, pl22_ap_tbl, 1, Rnd() & 15);
    v = row != nullptr ? *row : 0;
  }
  variant(p) = v;
  mv_advance(p);
  mv_anim(p, 0, v <= 2 ? 81 : 36);
  return 0;
}

// The voiced variants wait for marker 1 to speak; the silent one goes to its end.
extern "C" int32_t pl22_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  mv_animate(p);
  uint8_t v = variant(p);
  if (v > 2) {
    mv_goto(p, 3);
    return 0;
  }
  if (mv_marker(p) != 1) return 0;
  p->wk.frame_b3 = 0;
  mv_advance(p);
  const int16_t* wait = MV_STRENGTH_ROW(int16_t, pl22_ap_tbl1__93, 1, v);
  const uint8_t* voice = MV_STRENGTH_ROW(uint8_t, pl22_ap_tbl0__92, 1, v);
  p->wk.timer0 = wait != nullptr ? *wait : 0;
  if (voice != nullptr) move_call::VorqSnd_pl_vo_Req(p, *voice);
  return 0;
}

extern "C" int32_t pl22_appear2(PLW* p) {
  if (p->wk.timer0-- <= 1) {
    mv_advance(p);
    mv_anim(p, 0, 82);
  } else {
    mv_animate(p);
  }
  return 0;
}

extern "C" int32_t pl22_appear3(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  mv_intro_end(p);
  variant(p) = 0;
  return 0;
}

extern "C" int32_t vs14_appear0(PLW* p) {
  mv_advance(p);
  mv_anim(p, 0, 80);
  return 0;
}

// Each marker brings a pair of objects (flags 0/1 on marker 1, 128/129 on any other); the end
// goes straight to the intro's last pose.
extern "C" int32_t vs14_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  if (pl_anim_ended(p)) {
    mv_goto(p, 4);
    mv_anim(p, 0, 36);
    return 0;
  }
  mv_animate(p);
  int8_t m = mv_marker(p);
  if (m == 0) return 0;
  int32_t f = m == 1 ? 0 : 128;
  pl22_call::pls22_set(p, 3, f);
  pl22_call::pls22_set(p, 3, f + 1);
  p->wk.frame_b3 = 0;
  return 0;
}

// ---- Win pose ----

extern "C" int32_t pl22_win0(PLW* p) { return mv_win_face(p); }
extern "C" int32_t pl22_win1(PLW* p) { return mv_win_wait(p); }

// An index past the six poses is the table's hole and keeps the animation.
extern "C" int32_t pl22_win2(PLW* p) {
  mv_advance(p);
  uint8_t i = p->win_random;
  if (i >= sizeof pl22_win_chr_tbl) {
    port_asm_hole(port_hole_name_at("pl22_win_chr_tbl", i));
    return 0;
  }
  mv_anim(p, 0, 44u + pl22_win_chr_tbl[i]);
  return 0;
}

extern "C" int32_t pl22_win3(PLW* p) { return mv_win_score(p); }
