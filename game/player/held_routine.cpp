// Routine 3, held by a throw: the escape window, the push-apart after an escape, and the pair
// kept on screen; the escape itself (both fighters separated), its sound and its effect.
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/flow/work.h"
#include "game/player/play_steps.h"
#include "game/player/routine_word.h"
#include "game/player/screen_edges.h"
#include "game/player/throw_calls.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/table_call.h"

namespace {

using step_fn = int32_t(PLW*);

constexpr uint8_t routine_throw = 2;
constexpr uint8_t routine_held = 3;
constexpr uint8_t step_window = 1;
constexpr uint8_t step_apart = 2;
constexpr uint16_t lever_horizontal = pl_lever_forward | pl_lever_back;
constexpr uint16_t heavy_buttons = 0x400 | 0x040;
constexpr int16_t escape_shift = 32;        // each fighter moves this far towards the other
constexpr int32_t escape_speed = 0x20000;   // 2.0 a frame, 16.16
constexpr int16_t escape_frames = 32;
constexpr int16_t escape_slide_frames = 30;
constexpr int32_t effect_height = 48;

bool thrown_on_the_ground(const PLW* thrower) {
  return thrower->attack_stance == 0 && thrower->wk.phase == 1 && thrower->wk.rtn[0] == routine_throw;
}

int32_t escape_window(PLW* p) {
  if (p->escape_block != 0 || p->vitality < 0 || p->wk.timer0 == 0) return 0;
  p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  if (!thrown_on_the_ground(pl_opponent(p))) return 0;
  bool escape;
  if (p->cpu != 0) {
    // A CPU victim decides once, when one frame of the window is left.
    escape = p->wk.timer0 == 1 && (Rnd() & 63) < p->cpu_difficulty;
  } else {
    escape = (p->lever_face[lever_current] & lever_horizontal) != 0 &&
             (p->lever_face[lever_pressed] & heavy_buttons) != 0;
  }
  if (escape) pl_ukemi_set(p);
  return 0;
}

}  // namespace

extern "C" {

void pl_move3(PLW* p) {
  port_table_call<step_fn>(pl_move3_jmp__3123, static_cast<int8_t>(p->wk.rtn[2]), "pl_move3_jmp__3123", p);
  if (p->state_433 != 0) return;
  pl_pair_clamp(pl_opponent(p));
}

int32_t pl_move30(PLW* p) {
  p->reaction_402[3] = 0;  // +405
  p->evasion = 0;
  p->round_flag = 0;  // +320 as 16 bits
  p->countdown_321 = 0;
  p->wk.rtn[2] = step_window;
  p->wk.timer0 = pl_opponent(p)->throw_kind == 0 ? 7 : 3;
  return escape_window(p);
}

int32_t pl_move31(PLW* p) { return escape_window(p); }

int32_t pl_move32(PLW* p) {
  p->wk.timer1 = static_cast<int16_t>(p->wk.timer1 - 1);
  if (p->wk.timer1 == 0) {
    // To the exit of routine 1, which returns the fighter to play.
    p->reaction_end2 = 1;
    pl_routine_set(p, 1, 2, 0);
    p->state_466 = 0;
    p->pushback_taken = 0;  // +466 as 16 bits
    p->air_reactions = 0;
    p->step_timer = 0;
    p->reaction_402[0] = 0;  // +402
    p->reaction_402[3] = 0;  // +405
    p->step_countdown = 6;   // +400
    return 0;
  }
  // The slide stops once its timer has run out: 29 frames of the 31.
  p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  if (p->wk.timer0 > 0) p->wk.x -= p->wk.speed_x;
  pl_char_move(p);
  return 0;
}

void pl_ukemi_set(PLW* p) {
  PLW* o = pl_opponent(p);
  p->escape_block = 1;
  p->reaction_385 = 1;
  o->escape_block = 1;
  PLW* both[2] = {p, o};
  for (PLW* x : both) {
    x->reaction_388 = 0;
    pl_routine_set(x, routine_held, 0, step_apart);
    x->airborne = 0;
    play_call::land_pos_set(x);
    x->wk.timer1 = escape_frames;
  }
  uint8_t dir = static_cast<uint8_t>(chr_dir_buff);
  o->wk.facing = dir;
  p->wk.facing = dir ^ 1;
  // From where the two stood when the grab connected, each a step towards the other.
  int16_t shift = p->wk.facing != 0 ? escape_shift : static_cast<int16_t>(-escape_shift);
  p->wk.x_int = static_cast<int16_t>(em_x_buff + shift);
  o->wk.x_int = static_cast<int16_t>(pl_x_buff - shift);
  p->wk.speed_x = p->wk.facing != 0 ? escape_speed : -escape_speed;
  o->wk.speed_x = -p->wk.speed_x;
  for (PLW* x : both) {
    x->wk.timer0 = escape_slide_frames;
    x->zero_896 = 0;
    x->wk.roll = 0;
  }
  pl_char_set(p, 0, 52);
  pl_char_set(o, 0, 53);
  pl_nuke_sd(p);
  int32_t h = (p->wk.x_int - o->wk.x_int) / 2;
  ef_nagenuke_set(p, static_cast<int16_t>(h < 0 ? -h : h), effect_height);
}

void pl_nuke_sd(PLW* p) {
  if (CS_Option_Work[12] != 0) {
    sdRequestN(17, 41, get_2d_pan(&p->wk) / 24, static_cast<int8_t>(p->side_no));
  }
  VorqSnd_pl_vo_Req(p, 5);
  VorqSnd_pl_vo_Req(pl_opponent(p), 5);
}

void ef_nagenuke_set(PLW* p, int32_t dx, int32_t dy) {
  ef_nagenuke_public(p, dx, dy, 0);
  ef_nagenuke_public(p, dx, dy, 1);
}

}  // extern "C"
