// Character 0x25's shells that come in from afar and pull the opponent. Both face away from the
// owner: kind 3 slides in from beyond the opponent with the camera, kind 4 closes in on the
// owner's side of it. While holding, a recorded contact turns the opponent, keeps it from turning
// back (owner +397) and pulls it once to a fixed distance from the shell; then kind 3 creeps,
// backs off and runs out backward, kind 4 steps by its frames' byte 2 and runs out forward. A
// contact does not use up their hits (+330): they take no further hits until a frame that does
// not hit re-arms them.
#include "game/flow/screen_scroll.h"
#include "game/player/hit_boxes.h"
#include "game/shells/pshl25.h"
#include "game/shells/shell_template.h"

namespace {

constexpr uint32_t frame_attack = 9;  // the frame byte naming its attack record, 0 none
constexpr int32_t one = 0x10000;
constexpr int16_t run_out_frames = 30;
constexpr int32_t run_out_speed = 8 * one;

// Kind 4's steps by frame byte 2 (+177), in pixels against the shell's facing.
constexpr int16_t pshl25_04_step_tbl[] = {0, 3, 4, 15, -15, -22, -19, -2, -11, -5, 26, 8, 16, 0};
constexpr uint32_t steps4 = sizeof pshl25_04_step_tbl / sizeof pshl25_04_step_tbl[0];

PLW* opponent(const HITCK_WORK* s) { return shell_opponent(shell_owner(s)); }
bool faces_up(const HITCK_WORK* s) { return s->wk.facing != 0; }

// Kinds 3 and 4's set-up: persistent, no hits, all clash bytes, placed `ahead` (negative: behind)
// units of the owner's scale from the opponent along the owner's facing.
void pull_int(HITCK_WORK* s, int32_t ahead, uint32_t anim, int16_t timer) {
  const PLW* o = shell_owner(s);
  s->stays = 1;
  shell25_int_head(s, 1, 0, 0);
  shell_anim(s, anim);
  bool toward = o->wk.facing != 0;
  if (ahead < 0) {
    ahead = -ahead;
    toward = !toward;
  }
  s->wk.x_int = shell25_ahead(opponent(s)->wk.x_int, ahead, o, toward);
  s->wk.y_int = o->wk.y_int;
  s->wk.timer0 = timer;
  shell25_int_look(s, true);
}

// The end of the approach: the contact recorded meanwhile is forgotten.
bool arrived(HITCK_WORK* s) {
  if (--s->wk.timer0 != 0) return false;
  s->hit_result = 0;
  s->wk.timer0 = 0;
  s->wk.rtn[2]++;
  shell_char_move(s);
  return true;
}

// A frame without an attack lets the shell take hits again.
void rearm(HITCK_WORK* s) {
  if (hit_frame_byte(&s->wk, frame_attack) != 0) return;
  s->no_more_hits = 0;
  s->wk.live = 1;
}

// The hold's contact: the opponent turned to `facing`, kept from turning; once (timer 0 to 1)
// pulled to the shell's x and then `d` units of the owner's scale from it, ahead of it with
// `ahead`. (The re-arm test the sub-steps make in between touches neither.)
void hold_contact(HITCK_WORK* s, uint8_t facing, int32_t d, bool ahead) {
  if (s->hit_result == 0) return;
  PLW* o = shell_owner(s);
  PLW* e = shell_opponent(o);
  e->wk.facing = facing;
  o->no_turn = 1;
  if (s->wk.timer0 != 0) return;
  e->wk.x = s->wk.x;
  s->wk.timer0 = 1;
  bool plus = ahead ? faces_up(s) : !faces_up(s);
  e->wk.x_int = shell25_ahead(e->wk.x_int, d, o, plus);
}

void run_out_start(HITCK_WORK* s, bool forward) {
  s->wk.timer0 = run_out_frames;
  s->wk.speed_x = faces_up(s) == forward ? run_out_speed : -run_out_speed;
  s->wk.rtn[2]++;
}

// 30 frames at 8 pixels a frame, no animation, then the vanish hidden.
void run_out(HITCK_WORK* s) {
  s->wk.x += s->wk.speed_x;
  if (--s->wk.timer0 != 0) return;
  s->wk.rtn[0] = 0;
  s->wk.rtn[2] = 0;
  s->wk.shown = 0;
  s->wk.phase++;
}

}  // namespace

extern "C" {

void pshl25_03_int(HITCK_WORK* s) { pull_int(s, 400, 14, 26); }
void pshl25_04_int(HITCK_WORK* s) { pull_int(s, -384, 13, 40); }

void pshl25_03_mov(HITCK_WORK* s) { shell_call(pshl25_03_mov_tbl__289, s->wk.rtn[2], "pshl25_03_mov_tbl__289", s); }
void pshl25_04_mov(HITCK_WORK* s) { shell_call(pshl25_04_mov_tbl__389, s->wk.rtn[2], "pshl25_04_mov_tbl__389", s); }

// Sliding in: 144 + 16 x timer pixels from the camera toward the owner's facing, the whole word.
void pshl25_03_00(HITCK_WORK* s) {
  if (arrived(s)) return;
  uint32_t camera = static_cast<uint32_t>(reinterpret_cast<const SCROLL_WORK*>(scroll_work)->x.v);
  uint32_t d = static_cast<uint32_t>(144 + 16 * s->wk.timer0) << 16;
  s->wk.x = static_cast<int32_t>(shell_owner(s)->wk.facing != 0 ? camera + d : camera - d);
}

void pshl25_03_01(HITCK_WORK* s) {
  shell_char_move(s);
  hold_contact(s, shell_owner(s)->wk.facing, 64, true);
  rearm(s);
  if (s->wk.frame_b3 == 0) return;
  s->wk.speed_x = faces_up(s) ? one : -one;
  s->wk.frame_b3 = 0;
  s->wk.timer0 = 3;
  s->wk.rtn[2]++;
}

// Creeping: three markers at 1 pixel a frame, then backing off with animation 15.
void pshl25_03_02(HITCK_WORK* s) {
  shell_char_move(s);
  s->wk.x += s->wk.speed_x;
  rearm(s);
  if (s->wk.frame_b3 == 0) return;
  s->wk.frame_b3 = 0;
  if (--s->wk.timer0 != 0) return;
  s->wk.speed_x = faces_up(s) ? -4 * one : 4 * one;
  s->wk.rtn[2]++;
  shell_anim(s, 15);
}

// Backing off on every frame of a marked record (the marker is left standing).
void pshl25_03_03(HITCK_WORK* s) {
  shell_char_move(s);
  if (s->wk.frame_b3 != 0) s->wk.x += s->wk.speed_x;
  rearm(s);
  if (shell_ended(s)) run_out_start(s, false);
}

void pshl25_03_04(HITCK_WORK* s) { run_out(s); }

// Closing in: 10 x timer + 64 units of the owner's scale on the owner's side of the opponent.
void pshl25_04_00(HITCK_WORK* s) {
  if (arrived(s)) return;
  const PLW* o = shell_owner(s);
  s->wk.x_int = shell25_ahead(opponent(s)->wk.x_int, 10 * s->wk.timer0 + 64, o, o->wk.facing == 0);
}

// Holding: the pull behind the shell, the frame's step against its facing.
void pshl25_04_01(HITCK_WORK* s) {
  shell_char_move(s);
  hold_contact(s, static_cast<uint8_t>(shell_owner(s)->wk.facing ^ 1), 80, false);
  rearm(s);
  if (uint8_t d = s->wk.frame_b2; d != 0) {
    // Frame data past the table move nothing.
    int16_t step = 0;
    if (d < steps4) {
      step = pshl25_04_step_tbl[d];
    } else {
      port_asm_hole(port_hole_name_at("pshl25_04_step_tbl", d));
    }
    s->wk.x_int = static_cast<int16_t>(faces_up(s) ? s->wk.x_int - step : s->wk.x_int + step);
    s->wk.frame_b2 = 0;
  }
  if (shell_ended(s)) run_out_start(s, true);
}

void pshl25_04_02(HITCK_WORK* s) { run_out(s); }

}  // extern "C"
