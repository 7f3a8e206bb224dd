// Character 0x2f's win and lose poses and its intros. One win pose sets the loser on fire and
// bounces it twice along the floor; the lose pose does the same to the fighter itself. The
// ordinary intro drops the fighter from above the screen; against 0x2a it leaps in from the side,
// throws a shell in mid-air and lands on its starting place.
#include "game/chars/pl2f_poses.h"

#include "data_symbols.h"
#include "game/chars/grapple.h"
#include "game/chars/pl2f_common.h"
#include "game/player/play_steps.h"
#include "game/player/round_end.h"
#include "game/player/screen_edges.h"
#include "port/runtime/absent_services.h"

namespace pl2f_pose_call {

port_routine<void(WORK*)> ef2f_fire_move{::ef2f_fire_move, ::ef2f_fire_move};

}  // namespace pl2f_pose_call

using namespace pl2f_pose_field;

namespace {

constexpr int16_t win_frames = 102;
constexpr int16_t lose_frames = 120;
constexpr int16_t win_pose_1_frames = 114;  // set again at marker 4 of win pose 1
constexpr uint8_t pose_burning = 1;
constexpr uint8_t pose_time_over = 5;

constexpr int32_t first_rise = 0x5C000;       // 5.75
constexpr int32_t first_fall = -0x5400;       // -0.328125 a frame
constexpr int32_t second_rise = 0x28000;      // 2.5
constexpr int32_t second_fall = -0x4800;      // -0.28125 a frame
constexpr int16_t pause_between_hops = 4;

constexpr int32_t sound_catch_fire = 80;
constexpr int32_t sound_first_fall = 50;
constexpr int32_t sound_second_fall = 51;

constexpr int32_t win_object_kind = 2;
constexpr int32_t lose_object_kind = 7;
constexpr int16_t object_height = 240;  // above the floor
constexpr int16_t object_x_origin = 192;  // the rows' x are from the screen's left edge

// The flames draw in translucency type 4, number 1 (+38, +39).
constexpr uint8_t fire_trans_type = 4;
constexpr uint8_t fire_trans_no = 1;

// The win and the lose pose: from their first sub-step, counting down to the scene's score wait.
void pose_start(PLW* p, int16_t frames) {
  sub_step::set(p, 0);
  p->wk.timer0 = frames;
  mv_goto(p, 3);
}
void pose_countdown(PLW* p) {
  if (p->wk.timer0 == 0) return;
  if (--p->wk.timer0 == 0) round_end_call::score_wait_set(p);
}

uint8_t& pose(PLW* p) { return p->wk.kind[1]; }  // +33

void sound(PLW* p, int32_t id) { grab_call::VorqSnd_cm_vo_Req(p, id); }

// The bounce moves `who` by the fighter's own y speed and acceleration (+148, +156).
void bounce_start(PLW* p, PLW* who, int32_t rise, int32_t fall) {
  p->wk.accel_y = fall;
  p->wk.speed_y = rise;
  who->airborne = 1;
}

// True on the frame `who` lands; the fall's animation plays on until then.
bool bounce_landed(PLW* p, PLW* who) {
  who->wk.y += p->wk.speed_y;
  p->wk.speed_y += p->wk.accel_y;
  if (!mv_landed(who)) {
    mv_animate(who);
    return false;
  }
  who->airborne = 0;
  play_call::land_pos_set(who);
  return true;
}

// The lose pose's own bounce on its speeds, through the rate routine.
bool self_bounce_landed(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return false;
  p->airborne = 0;
  play_call::land_pos_set(p);
  return true;
}

}  // namespace

// ---- The flames ----

extern "C" WORK* Fesmar_fire_pull(PLW* p) {
  WORK* w = nullptr;
  for (uint32_t i = 0; i < pl2f_fire_works; i++) {
    w = Pull_work(nullptr, pl2f_fire_list, pull_top);
    if (w == nullptr) return nullptr;
    w->owner = port_addr(p);
    w->move = port_slot_of(pl2f_pose_call::ef2f_fire_move.fn);
    w->char_id = p->wk.char_id;
    w->disp_flags = 1;
    w->data141 = 0;
    w->kind[3] = static_cast<uint8_t>(i);
    w->trans_type = fire_trans_type;
    w->trans_no = fire_trans_no;
    w->timer0 = 0;
    w->timer1 = 0;
    w->prio = -1;
    w->stack = p->wk.stack;
  }
  p->element_running = 1;
  return w;
}

// ---- Win poses ----

extern "C" int32_t pl2f_win0(PLW* p) {
  lit::set(p, 0);
  return mv_win_face(p);
}

extern "C" int32_t pl2f_win1(PLW* p) { return mv_win_wait(p); }

// +473 keeps the pose itself, not the pose + 1 it is read as: a later round plays the pose
// before it.
extern "C" int32_t pl2f_win2(PLW* p) {
  pose_start(p, win_frames);
  int32_t chosen = static_cast<int32_t>(p->win_random) - 1;
  if (chosen < 0) chosen = static_cast<int32_t>(pl2f_win_tbl__57[Rnd() & 15]) - 1;
  const SYSTEM_WORK* s = sys_work();
  if (chosen == pose_burning && (s->time_over != 0 || s->here_flag != 0)) chosen = pose_time_over;
  pose(p) = static_cast<uint8_t>(chosen);
  p->win_random = static_cast<uint8_t>(chosen);
  if (chosen == pose_burning) {
    mv_anim(p, 0, 45);
    return 0;
  }
  move_call::pl_speech(p, static_cast<int32_t>(Rnd() & 1) + 1);
  mv_anim(p, 0, static_cast<uint32_t>(44 + chosen));
  return 0;
}

// A pose the disc's choice table puts past the six cells is a hole, no pose step.
extern "C" int32_t pl2f_win3(PLW* p) {
  pose_countdown(p);
  return mv_cell(MV_STEP_TABLE(pl2f_win3_jmp__77), pose(p), p);
}

// Poses 0 and 2-4 place one object of their row at marker 1; a full pool tries again the next
// frame, the marker kept.
extern "C" int32_t pl2f_win30(PLW* p) {
  if (mv_marker(p) == 1) {
    const int16_t* row = &pl2f_win30_tbl__86[2 * (p->wk.frame_b2 & 15)];
    uint16_t kind = static_cast<uint16_t>(row[1]);
    uint32_t made = pl2f_call::pls2f_set(p, kind & 0xFF, 0);
    if (made != 0) {
      WORK* w = port_at<WORK>(made);
      p->wk.frame_b3 = 0;
      w->y_int = static_cast<int16_t>(p->floor_y + object_height);
      w->kind[2] = static_cast<uint8_t>(kind >> 8);
      w->x_int = static_cast<int16_t>(row[0] + pl_screen_centre() - object_x_origin);
    }
  }
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl2f_win35(PLW* p) {
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl2f_win31(PLW* p) {
  mv_cell(MV_STEP_TABLE(pl2f_win31_jmp__97), sub_step::get(p), p);
  mv_animate(p);
  if (mv_marker(p) == 4) {
    p->wk.timer0 = win_pose_1_frames;
    p->wk.frame_b3 = 0;
  }
  return 0;
}

extern "C" int32_t pl2f_win310(PLW* p) {
  if (mv_marker(p) != 1) return 0;
  pl2f_call::pls2f_set(p, win_object_kind, 0);
  p->wk.frame_b3 = 0;
  sub_step::set(p, 1);
  return 0;
}

extern "C" int32_t pl2f_win311(PLW* p) {
  if (mv_marker(p) != 2) return 0;
  lit::set(p, 1);
  p->wk.frame_b3 = 0;
  sub_step::set(p, 2);
  return 0;
}

extern "C" int32_t pl2f_win312(PLW* p) {
  if (mv_marker(p) != 3) return 0;
  PLW* loser = pl_opponent(p);
  p->wk.frame_b3 = 0;
  bounce_start(p, loser, first_rise, first_fall);
  sub_step::set(p, 3);
  Fesmar_fire_pull(loser);
  sound(loser, sound_catch_fire);
  mv_anim(loser, 1, 19);
  return 0;
}

extern "C" int32_t pl2f_win313(PLW* p) {
  PLW* loser = pl_opponent(p);
  if (!bounce_landed(p, loser)) return 0;
  sub_step::set(p, 4);
  p->wk.timer1 = pause_between_hops;
  mv_anim(loser, 1, 20);
  sound(loser, sound_first_fall);
  return 0;
}

extern "C" int32_t pl2f_win314(PLW* p) {
  PLW* loser = pl_opponent(p);
  if (p->wk.timer1-- != 1) {
    mv_animate(loser);
    return 0;
  }
  sub_step::set(p, 5);
  bounce_start(p, loser, second_rise, second_fall);
  mv_anim(loser, 1, 21);
  return 0;
}

extern "C" int32_t pl2f_win315(PLW* p) {
  PLW* loser = pl_opponent(p);
  if (!bounce_landed(p, loser)) return 0;
  sub_step::set(p, 6);
  mv_anim(loser, 1, 22);
  sound(loser, sound_second_fall);
  return 0;
}

extern "C" int32_t pl2f_win316(PLW* p) {
  mv_animate(pl_opponent(p));
  return 0;
}

// ---- The lose pose ----

extern "C" int32_t pl2f_lose1(PLW* p) { return mv_win_wait(p); }

extern "C" int32_t pl2f_lose2(PLW* p) {
  pose_start(p, lose_frames);
  mv_anim(p, 0, p->round_result == 2 ? 43 : 42);
  return 0;
}

extern "C" int32_t pl2f_lose3(PLW* p) {
  pose_countdown(p);
  mv_cell(MV_STEP_TABLE(pl2f_lose3_jmp__173), sub_step::get(p), p);
  mv_animate(p);
  return 0;
}

// The object is asked for on every marker-1 frame until one is made.
extern "C" int32_t pl2f_lose30(PLW* p) {
  if (mv_marker(p) != 1 || pl2f_call::pls2f_set(p, lose_object_kind, 0) == 0) return 0;
  p->wk.frame_b3 = 0;
  sub_step::set(p, 1);
  return 0;
}

extern "C" int32_t pl2f_lose32(PLW* p) {
  if (mv_marker(p) != 3) return 0;
  p->wk.frame_b3 = 0;
  p->wk.accel_x = 0;
  p->wk.speed_x = 0;
  sub_step::set(p, 3);
  Fesmar_fire_pull(p);
  sound(p, sound_catch_fire);
  bounce_start(p, p, first_rise, first_fall);
  mv_anim(p, 1, 19);
  return 0;
}

extern "C" int32_t pl2f_lose33(PLW* p) {
  if (!self_bounce_landed(p)) return 0;
  sub_step::set(p, 4);
  p->wk.timer1 = pause_between_hops;
  mv_anim(p, 1, 20);
  sound(p, sound_first_fall);
  return 0;
}

extern "C" int32_t pl2f_lose34(PLW* p) {
  if (p->wk.timer1-- != 1) return 0;
  bounce_start(p, p, second_rise, second_fall);
  sub_step::set(p, 5);
  mv_anim(p, 1, 21);
  return 0;
}

extern "C" int32_t pl2f_lose35(PLW* p) {
  if (!self_bounce_landed(p)) return 0;
  sub_step::set(p, 6);
  mv_anim(p, 1, 22);
  sound(p, sound_second_fall);
  return 0;
}

// Also the CPU's set-up of move variant 1, which has none.
extern "C" int32_t pl2f_lose36(PLW*) { return 0; }

// ---- The ordinary intro ----

namespace {

constexpr int16_t drop_height = 240;
constexpr int32_t drop_fall = -0x2000;  // -0.125 a frame

int32_t intro_to_end(PLW* p, void (*release)(PLW*)) {
  if (!pl_anim_ended(p)) {
    mv_animate(p);
    return 0;
  }
  p->intro_state = 0;
  mv_to_play(p);
  release(p);
  mv_anim(p, 0, 0);
  return 0;
}

}  // namespace

extern "C" int32_t pl2f_appear0(PLW* p) {
  if (p->side_no == static_cast<uint8_t>(sys_work()->winner)) {
    play_call::pl_to_normal(p);
    return 0;
  }
  mv_goto(p, 1);
  p->wk.y_int = static_cast<int16_t>(p->floor_y + drop_height);
  mv_anim(p, 0, 36);
  p->scroll_hold = 1;
  return 0;
}

extern "C" int32_t pl2f_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  p->airborne = 1;
  p->wk.accel_y = drop_fall;
  p->wk.speed_y = 0;
  mv_goto(p, 2);
  mv_animate(p);
  return 0;
}

extern "C" int32_t pl2f_appear2(PLW* p) {
  pl_rate_add_y(p);
  if (p->floor_y < p->wk.y_int) {
    mv_animate(p);
    return 0;
  }
  p->airborne = 0;
  p->wk.accel_y = 0;
  p->wk.speed_y = 0;
  mv_goto(p, 3);
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  mv_anim(p, 0, 17);
  return 0;
}

extern "C" int32_t pl2f_appear3(PLW* p) {
  return intro_to_end(p, [](PLW* q) { q->scroll_hold = 0; });
}

// ---- The intro against 0x2a ----

namespace {

constexpr int16_t leap_height = 64;
constexpr int16_t leap_off_side = 356;
constexpr int16_t leap_wait = 48;
constexpr int32_t leap_speed_x = static_cast<int32_t>(0xFFF7199Au);  // about -8.9, mirrored facing -x
constexpr int32_t leap_speed_y = 0x58000;                             // 5.5
constexpr int32_t leap_fall = -0x4000;                                // -0.25 a frame
constexpr int32_t drop_after_shell = -0x8000;                         // -0.5 a frame
constexpr int16_t hang_frames = 2;
constexpr int32_t leap_voice = 13;
constexpr int32_t leap_sound = 60;
constexpr int32_t shell_kind = 0, shell_sub_kind = 6;

}  // namespace

extern "C" int32_t vs2a_appear0(PLW* p) {
  mv_goto(p, 1);
  p->wk.y_int = static_cast<int16_t>(p->floor_y + leap_height);
  p->wk.x_int = static_cast<int16_t>(p->wk.x_int + (p->side_no != 0 ? -leap_off_side : leap_off_side));
  mv_anim(p, 0, 80);
  mv_set_433_434(p, 257);
  p->wk.timer0 = leap_wait;
  return 0;
}

// The pose holds its first frame through the wait.
extern "C" int32_t vs2a_appear1(PLW* p) {
  if (mv_intro_held()) return 0;
  if (--p->wk.timer0 > 0) return 0;
  p->airborne = 1;
  p->wk.timer0 = 0;
  mv_speeds(p, leap_speed_x, leap_speed_y, 0, leap_fall);
  mv_goto(p, 2);
  move_call::VorqSnd_pl_vo_Req(p, leap_voice);
  sound(p, leap_sound);
  move_call::rate_x_dir(p);
  return 0;
}

extern "C" int32_t vs2a_appear2(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (mv_marker(p) == 1) {
    p->wk.frame_b3 = 0;
    mv_goto(p, 3);
  }
  return 0;
}

// The mid-air shell is the lightest whatever the fighter's strength.
extern "C" int32_t vs2a_appear3(PLW* p) {
  mv_animate(p);
  if (mv_marker(p) != 1) return 0;
  uint32_t s = pl2f_call::pshl2f_set(p, shell_kind, shell_sub_kind);
  if (s != 0) port_at<HITCK_WORK>(s)->hit_data[322 - 320] = 0;
  p->wk.speed_x = 0;
  p->wk.speed_y = 0;
  p->wk.frame_b3 = 0;
  p->wk.timer0 = hang_frames;
  mv_goto(p, 4);
  return 0;
}

extern "C" int32_t vs2a_appear4(PLW* p) {
  if (--p->wk.timer0 >= 0) return 0;
  p->wk.frame_timer = 1;
  p->wk.accel_y = drop_after_shell;
  p->wk.speed_y = 0;
  mv_goto(p, 5);
  mv_animate(p);
  return 0;
}

// Wherever the leap ended, the fighter lands on its side's starting x.
extern "C" int32_t vs2a_appear5(PLW* p) {
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) {
    mv_animate(p);
    return 0;
  }
  p->airborne = 0;
  mv_goto(p, 6);
  play_call::land_pos_set(p);
  p->wk.x = pl_init_pos_tbl[3 * pl_side(p)];
  play_call::pl_land_sd(p);
  mv_anim(p, 2, 18);
  return 0;
}

extern "C" int32_t vs2a_appear6(PLW* p) {
  return intro_to_end(p, [](PLW* q) { mv_set_433_434(q, 0); });
}
