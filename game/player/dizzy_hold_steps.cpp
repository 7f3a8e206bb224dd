// Damage modes 6, 8 and 9 of routine 1: the dizzy (shortened by mashing), the crumple and the
// hold, in which the opponent's hold attack drains the player in ticks until it falls; and the
// dizzy stars and sounds.
#include "data_symbols.h"
#include "game/player/effect_objects.h"
#include "game/flow/sys.h"
#include "game/player/char_cell.h"
#include "game/player/down_steps.h"
#include "game/player/play_steps.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/table_call.h"

namespace {

constexpr uint32_t star_list = 4;
constexpr uint8_t star_count = 4;
constexpr uint32_t star_display = 17;
constexpr int16_t hold_tick_frames = 60;
constexpr int8_t hit_kind_hold_end = 24;
constexpr uint16_t button_mask = 0x770;
constexpr uint16_t lever_mask = 0x000f;

using step_fn = int32_t(PLW*);

bool shakes_dizzy_off(uint8_t c) { return c == 0x0f || c == 0x1f || c == 0x2d || c == 0x2e; }

void reaction_done(PLW* p) {
  dm_to_exit(p);
  p->state_466 = 0;
  p->pushback_taken = 0;
  p->air_reactions = 0;
  p->step_timer = 0;
  p->reaction_402[0] = 0;
  dm_element(p) = 0;
}

void dizzy_end(PLW* p) {
  reaction_done(p);
  pl_piyo_stop(p);
}

// The fixed part of the dizzy time; a character id past the table has none.
int16_t dizzy_base(const PLW* p) {
  if (p->wk.char_id >= pl_char_count) {
    port_asm_hole("pl_piyo_time_tbl: character past the table");
    return 0;
  }
  return pl_piyo_time_tbl[p->wk.char_id];
}

// These cuts come on top of the 1 damage6 takes each frame, so button and lever together cost 4: a
// step_timer of 3 falls to 0 here, then to -1, and the dizzy ends in that frame.
void dizzy_mash(PLW* p) {
  bool button = (p->lever_face[lever_pressed] & button_mask) != 0;
  bool lever = (p->lever_face[lever_changed] & lever_mask) != 0;
  if (button && lever) {
    p->wk.frame_timer = 1;
    pl_char_move(p);
    p->step_timer = static_cast<int16_t>(p->step_timer - 3);
  } else if (button) {
    pl_char_move(p);
    p->step_timer = static_cast<int16_t>(p->step_timer - 1);
  } else if (lever) {
    pl_char_move(p);
    pl_char_move(p);
    p->step_timer = static_cast<int16_t>(p->step_timer - 2);
  }
}

// The low six bits give 0 to 63, so a difficulty of 16 acts on 16 of the 64 values, 0 never acts
// and 64 or more acts every time.
bool cpu_acts(const PLW* p) { return (Rnd() & 0x3f) < p->cpu_difficulty; }

// timer0 is the wait until the next drain tick, so mashing brings that tick nearer. With lever and
// button both changing every frame, pl_dm91 takes off 5 a frame and a wait of 60 shrinks to 12
// frames.
void hold_mash(PLW* p) {
  int16_t& t = p->wk.timer0;
  if (p->cpu != 0) {
    p->shake = 2;
    if (cpu_acts(p)) t = static_cast<int16_t>(t - 3);
    if (cpu_acts(p)) t = static_cast<int16_t>(t - 1);
    return;
  }
  uint16_t changed = p->lever_face[lever_changed];
  if (changed == 0) return;
  p->shake = 2;
  if ((changed & lever_mask) != 0) t = static_cast<int16_t>(t - 3);
  if ((changed & button_mask) != 0) t = static_cast<int16_t>(t - 1);
}

// Runs once a tick, after the damage. timer1 is lowered only when no earlier condition ends the
// hold, so it counts ticks: a value of 3 ends the hold on the third.
bool hold_over(PLW* p) {
  if (p->vitality < 0) {
    p->vitality = -1;
    return true;
  }
  if (sys_work()->time_over != 0) return true;
  const PLW* o = pl_opponent(p);
  if (o->wk.phase == 1 && o->wk.rtn[0] == 6 && o->wk.rtn[1] == 1) return true;
  return --p->wk.timer1 == 0;
}

}  // namespace

void pl_dizzy_start(PLW* p) {
  p->stun_decay = 0;
  pl_step(p, 0);
  p->damage_mode = dm_mode_dizzy;
  p->stun = 0;
  p->crouching = 0;
  p->dizzy_pending = 0;
  p->air_reactions = 0;
  p->escape_block = 1;
  p->round_flag = 0;
  // damage6 ends the dizzy when the timer drops below 0, so without mashing a sum of 100 lasts 101
  // of its calls.
  p->step_timer = static_cast<int16_t>(pl_piyori_tbl__2814[Rnd() & 15] + dizzy_base(p));
  pl_char_set(p, dm_group, dm_anim_dizzy);
  pl_piyo_sd(p);
  // These CPU characters leave the dizzy in the same call that starts it: dizzy_end puts the timer
  // just set back to 0 and follows the start sound with pl_piyo_stop.
  if (p->cpu != 0 && shakes_dizzy_off(p->wk.char_id)) {
    p->crouching = 0;
    p->round_flag = 0;
    dizzy_end(p);
  }
  pl_char_move(p);
}

extern "C" {

int32_t damage6(PLW* p) {
  if (sys_work()->time_over == 0) dizzy_mash(p);
  p->step_timer = static_cast<int16_t>(p->step_timer - 1);
  if (p->step_timer < 0) {
    dizzy_end(p);
  } else {
    pl_char_move(p);
  }
  return 0;
}

int32_t damage8(PLW* p) {
  if (!pl_anim_ended(p)) {
    pl_char_move(p);
    return 0;
  }
  reaction_done(p);
  return 0;
}

int32_t damage9(PLW* p) {
  return port_table_call<step_fn>(dm9_jmp_tbl__2921, static_cast<int8_t>(p->wk.rtn[2]), "dm9_jmp_tbl__2921", p);
}

int32_t pl_dm90(PLW* p) {
  // The first tick's wait is set when the push-back ends, so nothing is drained during it; the
  // animation advances either way.
  if (down_call::hit_back_sub(p, 0) == 1) {
    p->wk.timer0 = hold_tick_frames;
    pl_step(p, 1);
  }
  pl_char_move(p);
  return 0;
}

int32_t pl_dm91(PLW* p) {
  hold_mash(p);
  p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  if (p->wk.timer0 > 0) {
    pl_char_move(p);
    return 0;
  }
  // Reloaded in full: what mashing took below 0 is not carried into the next tick.
  p->wk.timer0 = hold_tick_frames;
  down_call::catch_dm_calc(pl_opponent(p), p->hold_index);
  // Must come before hold_over, which takes a negative vitality as the end of the hold. In
  // training the player stays at 0 and the hold goes on until another condition ends it.
  if (sys_work()->training != 0 && p->vitality < 0) p->vitality = 0;
  if (!hold_over(p)) {
    pl_char_move(p);
    return 0;
  }
  // The player falls as an airborne down of mode 4.
  dm_element(p) = 0;
  p->step_331 = 0;
  p->hit_kind = hit_kind_hold_end;
  pl_routine_set(p, 1, 1, 0);
  down_call::dm_down0(p);
  pl_char_move(p);
  return 0;
}

int32_t ef_piyo_set(PLW* p) {
  uint32_t move = effect_fx::move_slot(effect_call::move.ef_piyo_move);
  if (move == 0) return 0;
  for (uint8_t i = 0; i < star_count; i++) {
    WORK* w = Pull_work(nullptr, star_list, pull_top);
    if (w == nullptr) break;
    w->owner = port_addr(p);
    w->move = move;
    w->char_id = p->wk.char_id;
    w->side = p->wk.side;
    w->facing = p->wk.facing;
    w->stack = p->wk.stack;
    w->disp_flags = star_display;
    // The one field set here that differs between the stars.
    w->kind[3] = i;
    w->roll = 0;
    w->scale_x = 2.0f;
    w->scale_y = 2.0f;
    w->scale_z = 2.0f;
  }
  return 0;
}

void pl_piyo_sd(PLW* p) {
  uint8_t g = p->groove_kind;
  if (g <= 2 || g == 255) {
    VorqSnd_cm_vo_Req(p, 69);
  } else if (g <= 5) {
    VorqSnd_cm_vo_Req(p, 70);
  }
}

void pl_piyo_stop(PLW* p) {
  uint8_t g = p->groove_kind;
  // Grooves 3 to 5, which pl_piyo_sd starts with 70, request nothing here.
  if (g <= 2 || g == 255) VorqSnd_cm_vo_Req(p, 79);
}

}  // extern "C"
