// Character 0x2f's wire grab super (special 0): after the flash a wire flies along the ground
// and its tip is tested as a throw every frame; a caught opponent is pulled in by a jump into
// the pull animation that matches the distance, held through eight sub-steps and slammed. The
// catch test, its 16-bit range test, the frame jump and the wire's segments are here too: only
// this move uses them.
#include "game/chars/pl2f_grab.h"

#include "data_symbols.h"
#include "game/chars/grapple.h"
#include "game/chars/pl17.h"
#include "game/chars/pl19.h"
#include "game/chars/pl2f_common.h"
#include "game/chars/pl2f_specials.h"
#include "game/player/catch_position.h"
#include "game/player/damage_calls.h"
#include "game/player/damage_shared.h"
#include "game/player/down_steps.h"
#include "game/player/frame_load.h"
#include "game/player/hit_boxes.h"
#include "game/player/play_steps.h"
#include "game/player/screen_edges.h"
#include "game/player/throw_calls.h"
#include "port/runtime/absent_services.h"

namespace pl2f_call {

port_routine<void(WORK*)> pls2f_move{::pls2f_move, ::pls2f_move};
port_routine<void(PLW*, int32_t)> pl_punch2_sd{::pl_punch2_sd, ::pl_punch2_sd};

}  // namespace pl2f_call

using namespace pl2f_grab;
using pl2f_field::held_accel_x;
using pl2f_field::held_accel_y;
using pl2f_field::held_speed_x;
using pl2f_field::held_speed_y;

namespace {

constexpr uint32_t anim_start = 50, anim_rise = 51, anim_slam = 52, anim_launch = 53, anim_miss = 56;
constexpr uint32_t anim_pull = 65;
constexpr int8_t marker_wire_not_out = static_cast<int8_t>(0x80);
constexpr int8_t marker_flash_done = 2;
constexpr int32_t flash_dx = -29, flash_dy = 5;
constexpr int32_t voice_launch = 46, voice_hover = 47, voice_landing = 29, victim_voice_escape = 44;
constexpr int32_t tip_reach = 0xC00000;  // 192 pixels either side of the screen centre
constexpr uint8_t holding_invulnerable = 255;
constexpr int32_t slam_release_record = 67;

// The hold's constants, 16.16.
constexpr int16_t pause_frames = 32;
constexpr int16_t hover_frames = 6;
constexpr int32_t rise_accel_x = -0xC000, rise_accel_y = -0x8000;     // -0.75, -0.5
constexpr int32_t rise_speed_x = 0x90000, rise_speed_y = 0x78000;     // 9.0, 7.5
constexpr int32_t hover_accel_y = -0x17000;                           // -1.4375
constexpr int32_t yank_accel_y = 0xA800;                              // 0.65625
constexpr int32_t throw_accel_y = -0x8000, throw_speed_y = -0x80000;  // -0.5, -8.0
constexpr int32_t pull_shift = 4;  // the victim covers the distance in 16 frames

// The wire's segment: a flying one, or the last one of a miss.
constexpr int32_t segment_kind = 1;
constexpr uint8_t segment_flying = 78, segment_last = 75;
constexpr int8_t segment_stack = 5;

// The catch test's victim states.
constexpr uint8_t escape_immunity = 20;
constexpr uint8_t escape_hit_stop = 14;
constexpr uint32_t escape_pose = 15;  // group 1
constexpr uint8_t counter_byte = 13;  // of the victim's current frame

uint8_t level(const PLW* p) { return p->strength; }

// The spark's x offset at the tip: the tip's integer part negated while it lies ahead of a
// positive count, its arithmetic integer part otherwise.
int32_t tip_offset(const PLW* p) {
  int32_t t = tip::get(p);
  return t >= 0 ? -(t >> 16) : t >> 16;
}

// The victim of the wire's catch, posed from the fighter's catch record while the hold lasts.
void pose_victim(PLW* p) {
  if (p->move_priority == 0) return;
  PLW* v = pl_opponent(p);
  CATCH_POS r;
  if (!catch_position(p, v, &r)) return;
  catch_turn_and_pose(p, v, r, false);
  v->zero_896 = static_cast<int16_t>(r.rot << 8);
}

void miss(PLW* p) {
  mv_goto(p, 4);
  pl2f_wire_efct(p, 1);
  mv_anim(p, 2, anim_miss);
}

void on_catch(PLW* p) {
  pl2f_field::sub_step::set(p, 0);
  p->countdown_321 = holding_invulnerable;
  mv_goto(p, 3);
  PLW* v = pl_opponent(p);
  v->scroll_hold = 0;
  p->scroll_hold = 1;
  mv_anim(p, 2, anim_pull);
  char_set3(p, p->wk.frame + sizeof(CHAR_FRAME) * pull_frame_index(p->wk.x_int, v->wk.x_int));
  pl2f_call::pls2f_set(p, 0, 0);
  pose_victim(p);
}

bool tip_out_of_reach(const PLW* p, int32_t at) {
  int32_t d = static_cast<int32_t>(static_cast<uint32_t>(at) - static_cast<uint32_t>(pl_camera_x()));
  return d < -tip_reach || d > tip_reach;
}

// ---- The catch test ----

// The victim's states in which no catch is tried.
bool beyond_catch(const PLW* v) {
  if (v->step_countdown != 0 || v->round_flag != 0 || v->countdown_321 != 0 || v->evasion != 0) return true;
  if (v->countdown_597 != 0) return true;
  uint8_t routine = v->wk.rtn[0];
  if (v->wk.phase == 1) {
    bool hit_but_catchable = routine == 1 && (v->damage_mode == 0 || v->damage_mode == 1 || v->damage_mode == 6);
    if (routine != 0 && routine != 2 && v->crush_stun == 0 && !hit_but_catchable) return true;
  } else if (v->crush_stun == 0) {
    return true;
  }
  if (sys_work()->ko != 0) return true;
  if (v->airborne != 0 || v->move_priority != 0) return true;
  return false;
}

// The victim's current hurt set, or false when it names no body (or lies outside module memory).
bool hurt_set_of(const PLW* v, HURT_SET* out) {
  if (!port_in_module(v->box_set, sizeof(HURT_SET))) return false;
  *out = hit_read<HURT_SET>(v->box_set);
  return out->hurt[0] != 0 || out->hurt[1] != 0 || out->hurt[2] != 0;
}

// The training dummy's escape: the states where the auto-guard setting may arm it.
bool dummy_may_escape(const PLW* v) {
  uint8_t routine = v->wk.rtn[0], mode = v->wk.rtn[1];
  if (routine == 1) return static_cast<uint8_t>(v->hit_kind) == 255 || mode == 2;
  if (routine == 0) return mode == 0 || mode == 1 || mode == 2 || mode == 4 || mode == 6 || mode == 13;
  return false;
}

void arm_escape(const PLW* v) {
  int32_t side = damage::side_of(v);
  uint8_t g = damage::side_setting(sys_work()->guard_action, side);
  if (g != 0 && v->airborne == 0 && dummy_may_escape(v)) {
    if ((g >= 8 && g <= 12) || (g == 3 && (Rnd() & 1) == 0)) {
      if (uint8_t* t = damage::side_entry(auto_grd_timer, side, "auto_grd_timer")) *t = 1;
    }
  }
  if (v->crush_stun != 0 || v->crush_417 != 0 || v->cc_timer != 0 || g == 13 || v->reaction_402[0] != 0) {
    if (uint8_t* t = damage::side_entry(auto_grd_timer, side, "auto_grd_timer")) *t = 0;
  }
}

// The frame's counter byte forces the escape: 2 always, 1, 3 and 128-255 while crouching.
bool frame_forces_escape(const PLW* v) {
  uint8_t b = hit_frame_byte(&v->wk, counter_byte);
  if (b == 2) return true;
  if (b == 1 || b == 3 || b >= 128) return v->crouching != 0;
  return false;
}

int32_t escape(PLW* v) {
  v->step_countdown = escape_immunity;
  v->hit_stop = escape_hit_stop;
  return escaped;
}

}  // namespace

uint32_t pl2f_grab::pull_frame_index(int16_t fighter_x, int16_t victim_x) {
  int16_t diff = static_cast<int16_t>(victim_x - fighter_x);
  uint16_t d = static_cast<uint16_t>(diff < 0 ? -diff : diff);
  uint32_t k = (static_cast<uint32_t>(d) - 16u) >> 3;
  return k > pull_frames_last ? pull_frames_last : k;
}

extern "C" {

// ---- The steps ----

int32_t pl2f_sp00(PLW* p) {
  slammed::set(p, 0);
  tip::set(p, 0);
  p->attack_attribute = 1;
  mv_goto(p, 1);
  move_call::combo_calc(p);
  mv_anim(p, 2, anim_start);
  return 0;
}

int32_t pl2f_sp01(PLW* p) {
  mv_animate(p);
  int8_t m = mv_marker(p);
  if (m == marker_flash_done) return 0;
  if (m != 0) {
    p->super_freeze = 1;
    p->wk.frame_b3 = marker_flash_done;
    move_call::pl_spcom_ef(p, flash_dx, flash_dy);
    return 0;
  }
  p->super_freeze = 0;
  mv_goto(p, 2);
  move_call::super_time_set(p);
  const uint8_t* muteki = MV_STRENGTH_ROW(uint8_t, sp6_muteki_tbl__652, 1, level(p));
  const int32_t* speed = MV_STRENGTH_ROW(int32_t, sp01_rate_tbl__651, 1, level(p));
  if (muteki != nullptr) p->countdown_321 = *muteki;
  if (speed != nullptr) p->wk.speed_x = p->wk.facing != 0 ? *speed : -*speed;
  mv_anim(p, 2, anim_launch + level(p));
  move_call::VorqSnd_pl_vo_Req(p, voice_launch);
  return 0;
}

int32_t pl2f_sp02(PLW* p) {
  if (mv_marker(p) == marker_wire_not_out) {
    mv_animate(p);
    return 0;
  }
  tip::set(p, tip::get(p) + p->wk.speed_x);
  pl2f_wire_efct(p, 0);
  if (pl_anim_ended(p)) {
    miss(p);
    return 0;
  }
  int32_t at = static_cast<int32_t>(static_cast<uint32_t>(p->wk.x) + static_cast<uint32_t>(tip::get(p)));
  if (tip_out_of_reach(p, at)) {
    miss(p);
    return 0;
  }
  int32_t r = fesmar_catch_ck(p, level(p) + wire_record_base, at);
  if (r == missed) {
    mv_animate(p);
  } else if (r > 0) {
    on_catch(p);
  } else {
    if (r == escaped) {
      pl19_call::ef_pguard_sp_set(p, tip_offset(p), 0);
      grab_call::VorqSnd_cm_vo_Req(pl_opponent(p), victim_voice_escape);
    }
    miss(p);
  }
  return 0;
}

int32_t pl2f_sp03(PLW* p) {
  mv_cell(MV_STEP_TABLE(pl2f_sp0_lv0_jmp__699), hold_step::get(p), p);
  pose_victim(p);
  return 0;
}

void pl2f_sp02_miss(PLW* p) { miss(p); }

// ---- The hold ----

int32_t pl2f_sp000(PLW* p) {
  p->wk.timer0 = pause_frames;
  hold_step::set(p, 1);
  pl17_call::ef_phit_sup_set(p, tip_offset(p), 0);
  return 0;
}

int32_t pl2f_sp001(PLW* p) {
  if (--p->wk.timer0 >= 0) return 0;
  p->countdown_321 = 0;
  hold_step::set(p, 2);
  mv_anim(p, 2, anim_rise);
  return 0;
}

int32_t pl2f_sp002(PLW* p) {
  if (mv_marker(p) == 0) {
    p->airborne = 1;
    p->wk.accel_x = rise_accel_x;
    p->wk.accel_y = rise_accel_y;
    p->wk.speed_x = rise_speed_x;
    p->wk.speed_y = rise_speed_y;
    hold_step::set(p, 3);
  }
  mv_animate(p);
  return 0;
}

int32_t pl2f_sp003(PLW* p) {
  pl2f_rate_sub2(p);  // x motion, a forward push that decays, and y motion
  if (p->wk.speed_y >= 0) {
    mv_animate(p);
    return 0;
  }
  p->wk.timer0 = hover_frames;
  p->wk.accel_x = 0;
  p->wk.accel_y = hover_accel_y;
  p->wk.speed_x = p->wk.speed_y = 0;
  hold_step::set(p, 4);
  move_call::VorqSnd_pl_vo_Req(p, voice_hover);
  return 0;
}

int32_t pl2f_sp004(PLW* p) {
  if (--p->wk.timer0 < 0) {
    held_accel_y::set(p, yank_accel_y);
    held_speed_y::set(p, 0);
    held_accel_x::set(p, 0);
    pl2f_rate_sub2(p);
    hold_step::set(p, 5);
    PLW* v = pl_opponent(p);
    held_speed_x::set(p, (p->wk.x - v->wk.x) >> pull_shift);
  }
  mv_animate(p);
  return 0;
}

int32_t pl2f_sp005(PLW* p) {
  p->scroll_hold = 0;
  pl2f_catch_rate(p);
  pl2f_rate_sub2(p);
  if (mv_landed(p)) {
    hold_step::set(p, 6);
    play_call::land_pos_set(p);
    play_call::pl_land_sd(p);
    p->airborne = 0;
    p->wk.frame_timer = 1;
    move_call::VorqSnd_pl_vo_Req(p, voice_landing);
  }
  mv_animate(p);
  return 0;
}

int32_t pl2f_sp006(PLW* p) {
  pl2f_catch_rate(p);
  if (!mv_end_wait(p)) return 0;
  hold_step::set(p, 7);
  down_call::cam_shake_set(0);
  p->wk.frame_b3 = 0;
  held_accel_x::set(p, 0);
  held_accel_y::set(p, throw_accel_y);
  held_speed_x::set(p, 0);
  held_speed_y::set(p, throw_speed_y);
  down_call::catch_dm_calc(p, level(p) + wire_record_base);
  mv_anim(p, 2, anim_slam);
  return 0;
}

int32_t pl2f_sp007(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 0) return 0;
  pl2f_catch_rate(p);
  PLW* v = pl_opponent(p);
  if (!mv_landed(v)) return 0;
  mv_goto(p, 4);
  down_call::cam_shake_set(0);
  hold_step::set(p, 0);
  v->wk.x_frac = 0;
  play_call::land_pos_set(v);
  v->caught_or_out = 1;
  move_call::ef_sp_gr_hit_set(v, 0, 0);
  move_call::catch_out(p, slam_release_record);
  slammed::set(p, 1);
  return 0;
}

// ---- The catch test, its range and the frame jump ----

int32_t fesmar_catch_ck(PLW* t, int32_t box, int32_t x) {
  PLW* v = pl_opponent(t);
  HURT_SET set;
  if (beyond_catch(v) || !hurt_set_of(v, &set)) return missed;
  uint32_t box_at = hit_record(t->box_tables[atck_box_table], static_cast<uint32_t>(box), sizeof(ATCK_BOX));
  uint32_t hurt_at = hit_record(v->box_tables[push_box_table], set.rest[0], sizeof(HIT_BOX));
  if (box_at == 0 || hurt_at == 0) return missed;
  ATCK_BOX* a = port_at<ATCK_BOX>(box_at);
  if (hit_range_ck3(t, v, &a->box, port_at<HIT_BOX>(hurt_at), x) == 0) return missed;
  if (int32_t kind = damage_call::calls.blocking_ok_ck(v, a)) {
    damage_call::calls.blocking_set(v, t, kind);
    return parried;
  }
  if (int32_t kind = damage_call::calls.jd_ok_ck(v, a)) {
    v->zero_920 = box_at;
    damage_call::calls.jd_set(v, t, kind, a);
    return parried;
  }
  t->guard_tries = 0;
  arm_escape(v);
  if (frame_forces_escape(v)) return escape(v);
  // The timer was armed by the victim's side byte and is read by its player number, as the game
  // has it; the two are the same in a fight.
  uint8_t* timer = damage::side_entry(auto_grd_timer, static_cast<int8_t>(v->wk.player_no), "auto_grd_timer");
  if (timer == nullptr || *timer == 0) {
    throw_call::ok_catch(t);
    pl2f_call::pl_punch2_sd(v, 0);
    return caught;
  }
  v->crouching = 1;
  pl_char_set(v, 1, escape_pose);
  pl_routine_set(v, 0, 6, 2);
  v->wk.facing = v->opponent_side;
  return escape(v);
}

int32_t hit_range_ck3(PLW* t, PLW* v, HIT_BOX* box, HIT_BOX* hurt, int32_t x) {
  HIT_BOX b = hit_read<HIT_BOX>(port_addr(box));
  HIT_BOX h = hit_read<HIT_BOX>(port_addr(hurt));
  uint16_t tx = static_cast<uint16_t>(x >> 16);
  tx = static_cast<uint16_t>(t->wk.facing != 0 ? tx - b.x : tx + b.x);
  uint16_t vx = static_cast<uint16_t>(v->wk.x_int);
  vx = static_cast<uint16_t>(v->wk.facing != 0 ? vx - h.x : vx + h.x);
  auto distance = [](uint16_t a, uint16_t c) {
    int16_t d = static_cast<int16_t>(a - c);
    return static_cast<uint16_t>(d < 0 ? -d : d);
  };
  uint16_t ty = static_cast<uint16_t>(b.y + t->wk.y_int);
  uint16_t vy = static_cast<uint16_t>(h.y + v->wk.y_int);
  bool across = distance(vx, tx) <= static_cast<uint16_t>(b.half_w + h.half_w);
  bool up = distance(vy, ty) <= static_cast<uint16_t>(b.half_h + h.half_h);
  return across && up ? 1 : 0;
}

int32_t char_set3(PLW* p, uint32_t frame) {
  if (!port_in_module(frame, sizeof(CHAR_FRAME))) {
    // The jump goes up to 44 records past the frame, further than every animation reaches.
    port_asm_hole("char_set3: frame outside module memory");
    return 0;
  }
  CHAR_FRAME f = hit_read<CHAR_FRAME>(frame);
  pl_frame_load(p, frame, f);
  if (f.event != char_frame_no_event) pl_chr_tbl_sd(p, f.event);
  return 0;
}

// ---- The wire ----

WORK* pl2f_wire_efct(PLW* p, int32_t last) {
  uint8_t n = static_cast<uint8_t>(segments::get(p) + 1);
  segments::set(p, n);
  if (last == 0 && (n & 7) != 0) return nullptr;
  WORK* w = Pull_work(nullptr, 0, pull_top);
  if (w == nullptr) return nullptr;
  w->kind[work_kind_byte] = segment_kind;
  w->move = port_slot_of(pl2f_call::pls2f_move.fn);
  w->live = 1;
  w->kind[work_kind34_byte] = last != 0 ? segment_last : segment_flying;
  w->x = static_cast<int32_t>(static_cast<uint32_t>(p->wk.x) + static_cast<uint32_t>(tip::get(p)));
  w->y_int = p->floor_y;
  w->owner = port_addr(p);
  w->char_id = p->wk.char_id;
  w->wide_flag = 1;
  w->side = p->side_no;
  w->stack = segment_stack;
  w->prio = static_cast<int8_t>(p->wk.prio + 1);
  return w;
}

}  // extern "C"
