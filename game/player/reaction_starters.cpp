// The reaction starters of routine 1, one per hit kind: each picks the damage mode that will run
// the reaction, its animation, whether the player is in the air, and an element effect (fire,
// psycho, electric, poison). Standing reactions start their mode in the same frame when there is
// no hit-stop; airborne and special ones leave the hit-stop to the init step.
#include "data_symbols.h"
#include "game/player/effect_objects.h"
#include "game/player/damage_routine.h"
#include "game/player/play_steps.h"

namespace {

constexpr uint8_t mode_stagger = 0;
constexpr uint8_t mode_knock_away = 3;
constexpr uint8_t mode_down = 4;
constexpr uint8_t mode_roll = 5;
constexpr uint8_t mode_sleep = 7;
constexpr uint8_t mode_hold = 9;

constexpr uint8_t element_fire = 1;
constexpr uint8_t element_psycho = 2;
constexpr uint8_t element_electric = 3;
constexpr uint8_t element_poison = 4;

constexpr int8_t kind_knock_down = 13;
constexpr uint32_t anim_trade_head = 3;
constexpr uint32_t anim_trade_body = 6;
constexpr uint32_t element_pieces = 4;

// The element effect's pieces draw in this translucency (+38 type 4, +39 number 1).
constexpr int16_t element_translucency = 260;

void with_element(PLW* p, uint8_t element) {
  dm_element(p) = element;
  ef_fire_set(p);
}

void standing(PLW* p, uint8_t mode) {
  p->damage_mode = mode;
  dm_face_opponent(p);
  dm_kind_anim(p, p->hit_kind);
  dm_start_now(p);
}

void standing_element(PLW* p, uint8_t mode, uint8_t element) {
  p->damage_mode = mode;
  dm_face_opponent(p);
  dm_kind_anim(p, p->hit_kind);
  with_element(p, element);
  dm_start_now(p);
}

void take_off(PLW* p, uint8_t mode) {
  p->airborne = dm_airborne;
  p->damage_mode = mode;
  p->air_reactions++;
  dm_ground_snap(p);
}

void airborne(PLW* p, uint8_t mode) {
  take_off(p, mode);
  dm_kind_anim(p, p->hit_kind);
}

void airborne_element(PLW* p, uint8_t element) {
  with_element(p, element);
  airborne(p, mode_down);
}

void airborne_vector(PLW* p, uint32_t anim) {
  take_off(p, mode_down);
  dm_anim(p, anim);
}

// The knock-away of dm_tobi and of a trade: the player flies off facing the opponent.
void knock_away(PLW* p) {
  p->damage_mode = mode_knock_away;
  dm_face_opponent(p);
  p->airborne = dm_airborne;
  p->air_reactions++;
  dm_ground_snap(p);
  dm_kind_anim(p, p->hit_kind);
}

}  // namespace

extern "C" {

int32_t dm_normal(PLW* p) {
  standing(p, mode_stagger);
  return 0;
}
int32_t dm_fire(PLW* p) {
  standing_element(p, mode_stagger, element_fire);
  return 0;
}
int32_t dm_psy(PLW* p) {
  standing_element(p, mode_stagger, element_psycho);
  return 0;
}
int32_t dm_elec(PLW* p) {
  standing_element(p, mode_stagger, element_electric);
  return 0;
}
int32_t dm_pois(PLW* p) {
  standing_element(p, mode_stagger, element_poison);
  return 0;
}
// The hold shows the psycho element.
int32_t dm_poison(PLW* p) {
  standing_element(p, mode_hold, element_psycho);
  return 0;
}

int32_t dm_land(PLW* p) {
  p->airborne = 0;
  p->damage_mode = mode_stagger;
  play_call::land_pos_set(p);
  dm_face_opponent(p);
  dm_kind_anim(p, p->hit_kind);
  dm_start_now(p);
  return 0;
}

int32_t dm_trabe(PLW* p) {
  p->damage_mode = mode_stagger;
  dm_face_opponent(p);
  dm_anim(p, anim_trade_head);
  dm_start_now(p);
  return 0;
}

int32_t dm_ashi(PLW* p) {
  airborne(p, mode_down);
  return 0;
}
int32_t dm_nage(PLW* p) {
  airborne(p, mode_down);
  return 0;
}
int32_t dm_down(PLW* p) {
  airborne(p, mode_down);
  return 0;
}
int32_t dm_guru(PLW* p) {
  airborne(p, mode_down);
  return 0;
}
int32_t dm_goro(PLW* p) {
  airborne(p, mode_roll);
  return 0;
}
int32_t dm_dfire(PLW* p) {
  airborne_element(p, element_fire);
  return 0;
}
int32_t dm_dpsy(PLW* p) {
  airborne_element(p, element_psycho);
  return 0;
}
int32_t dm_delec(PLW* p) {
  airborne_element(p, element_electric);
  return 0;
}
int32_t dm_dpois(PLW* p) {
  airborne_element(p, element_poison);
  return 0;
}
int32_t dm_vec0(PLW* p) {
  airborne_vector(p, 36);
  return 0;
}
int32_t dm_vec1(PLW* p) {
  airborne_vector(p, 37);
  return 0;
}
int32_t dm_vec2(PLW* p) {
  airborne_vector(p, 39);
  return 0;
}
int32_t dm_vec3(PLW* p) {
  airborne_vector(p, 41);
  return 0;
}
int32_t dm_vec4(PLW* p) {
  airborne_vector(p, 42);
  return 0;
}

int32_t dm_down0(PLW* p) {
  take_off(p, mode_down);
  if (p->down_kind < sizeof dm_down0_tbl) {
    dm_anim(p, dm_down0_tbl[p->down_kind]);
  } else {
    dm_kind_anim(p, p->hit_kind);
  }
  return 0;
}

int32_t dm_tobi(PLW* p) {
  dm_element(p) = 0;
  if (p->vitality < 0) return dm_down0(p);
  knock_away(p);
  return 0;
}

int32_t dm_sleep(PLW* p) {
  p->airborne = 0;
  p->damage_mode = mode_sleep;
  if (p->vitality > 0) p->lying = 1;
  dm_kind_anim(p, p->hit_kind);
  return 0;
}

int32_t dm_kuzure(PLW* p) {
  dm_crumple(p);
  return 0;
}

int32_t dm_ranbu(PLW* p) {
  dm_element(p) = 0;
  p->damage_mode = mode_stagger;
  const PLW* o = pl_opponent(p);
  if (o->wk.phase == 1 && o->wk.rtn[0] == dm_routine) {
    // Both players hit each other: a trade knocks this one away.
    p->state_466 = 1;
    p->hit_kind = kind_knock_down;
    dm_element(p) = 0;
    if (p->vitality < 0) return dm_down0(p);
    knock_away(p);
    return 0;
  }
  p->airborne = 0;
  uint16_t head = static_cast<uint16_t>(p->hit_choice[0]);
  uint16_t body = static_cast<uint16_t>(p->hit_choice[1]);
  dm_anim(p, head < body ? anim_trade_head : anim_trade_body);
  return 0;
}

void ef_fire_set(PLW* p) {
  uint8_t element = dm_element(p);
  if (p->element_running != 0 && p->element_running == element) return;
  // Set before the pool is asked: a player that got no piece keeps the kind until the round's
  // set-up clears it.
  p->element_running = element;
  uint32_t move = effect_fx::move_slot(effect_call::move.ef_fire_move);
  if (move == 0) return;
  for (uint32_t i = 0; i < element_pieces; i++) {
    WORK* w = Pull_work(nullptr, 3, pull_top);
    if (w == nullptr) {
      p->wk.rgb[0] = 1.0f;
      p->wk.rgb[1] = 1.0f;
      p->wk.rgb[2] = 1.0f;
      return;
    }
    w->move = move;
    w->owner = port_addr(p);
    w->char_id = p->wk.char_id;
    w->disp_flags = 1;
    w->data141 = 0;
    w->kind[3] = static_cast<uint8_t>(i);
    w->kind[0] = 0;
    w->speed_x = element;
    __builtin_memcpy(&w->trans_type, &element_translucency, 2);
    w->timer0 = 0;
    w->timer1 = 0;
    w->prio = -1;
    w->stack = p->wk.stack;
  }
}

}  // extern "C"
