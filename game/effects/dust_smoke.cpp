// Dust, smoke and ground hits: the dash smoke and its move (also that of jump and back dust),
// the jump's puff spawner and its puffs, the looping attack smoke and the ground and wall hits.
// Each plays a run of consecutive models of the common effect model set; none of them watches
// the freeze.
#include "data_symbols.h"
#include "game/effects/effect_objects.h"
#include "game/player/effect_objects.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

port_named<void(WORK*)> puff_move{"ef_jmp_move2"};

constexpr uint32_t dash_flags = 0x11;
constexpr uint32_t dash_turned_flags = 0x15;  // 0x4: the model turned by +128 degrees
constexpr float dust_scale = 4.0f;
constexpr int16_t dash_life = 8;
constexpr uint8_t dash_models = 80;
constexpr uint32_t puff_flags = 0x50;
constexpr int16_t puff_life = 16;
constexpr uint8_t puff_models = 32;
constexpr int8_t puff_stack = 3;
constexpr float puff_drift = 0.0625f;
constexpr int16_t puff_every = 3;
constexpr int16_t smoke_loop = 7;
constexpr uint8_t wall_kind = 3;

PLW* puff_player(WORK* spawner) {
  return port_in_module(spawner->owner, sizeof(PLW)) ? port_at<PLW>(spawner->owner) : nullptr;
}

// The phases of the dust and the puffs: shown from the first call, a frame older each call
// until the age reaches the lifetime +30, hidden then and erased in the call after. True, with
// the new age, while the work shows.
bool age_step(WORK* w, int16_t* age) {
  switch (w->phase) {
    case 0:
      w->shown = 1;
      w->phase = 1;
      [[fallthrough]];
    case 1:
      *age = static_cast<int16_t>(w->timer0 + 1);
      w->timer0 = *age;
      if (*age < w->timer1) return true;
      w->shown = 0;
      w->phase = 2;
      return false;
    case 2:
      Push_work(w);
      return false;
    default:
      return false;
  }
}

}  // namespace

extern "C" {

WORK* ef_smoke_dash_set(PLW* p, int32_t turn) {
  uint32_t slot = effect_fx::move_slot(effect_call::move.ef_smoke_dash_move);
  if (slot == 0) return nullptr;
  WORK* w = effect_fx::pull(slot, &p->wk, p->wk.side);
  if (w == nullptr) return nullptr;
  w->disp_flags = dash_flags;
  if (turn == 0) {
    w->angle[1] = 180.0f;
    w->disp_flags = dash_turned_flags;
  }
  w->prio = -1;
  w->stack = p->wk.stack;
  w->scale_x = w->scale_y = w->scale_z = dust_scale;
  w->timer0 = 0;
  w->timer1 = dash_life;
  w->x_int = p->wk.x_int;
  w->y_int = p->floor_y;
  w->kind[1] = dash_models;
  w->frame_no = dash_models;
  w->roll = 0;
  w->model = effect_model_record();
  return w;
}

void ef_smoke_dash_move(WORK* w) {
  int16_t a;
  if (!age_step(w, &a)) return;
  w->model = effect_model_record();
  w->frame_no = static_cast<int16_t>(w->kind[1] + a);
}

void ef_jmp_move(WORK* w) {
  switch (w->phase) {
    case 0: {
      int16_t d = w->timer0;
      w->timer0 = static_cast<int16_t>(d - 1);
      w->timer1 = static_cast<int16_t>(w->timer1 - 1);
      if (d <= 1) {
        w->phase = 1;
      } else if ((d - 1) % puff_every == 0) {
        ef_jmp_set2(w);
      }
      return;
    }
    case 1: {
      int16_t e = w->timer1;
      w->timer1 = static_cast<int16_t>(e - 1);
      if (e <= 1) w->phase = 2;
      return;
    }
    case 2:
      Push_work(w);
      return;
    default:
      return;
  }
}

void ef_jmp_set2(WORK* spawner) {
  uint32_t slot = effect_fx::move_slot(puff_move);
  if (slot == 0) return;
  PLW* p = puff_player(spawner);
  if (p == nullptr) {
    port_asm_hole("ef_jmp_set2: the spawner's player");
    return;
  }
  WORK* w = Pull_work(spawner, effect_fx::effect_list, pull_next);
  if (w == nullptr) return;
  w->owner = port_addr(spawner);
  w->move = slot;
  w->target = spawner->owner;
  w->char_id = spawner->char_id;
  w->disp_flags = puff_flags;
  w->side = spawner->side;
  w->roll = 0;
  w->timer0 = 0;
  w->timer1 = puff_life;
  w->prio = -1;
  w->kind[3] = 0;
  w->stack = puff_stack;
  w->kind[0] = 0;
  w->kind[1] = puff_models;
  w->frame_no = puff_models;
  w->model = effect_model_record();
  w->x_int = p->wk.x_int;
  w->y_int = p->wk.y_int;
  w->pos[0] = ps2_float_value(ps2_float_from_int(p->wk.x_int));
  w->pos[1] = ps2_float_value(ps2_float_from_int(p->wk.y_int));
  w->rate[0] = p->wk.facing != 0 ? -puff_drift : puff_drift;
  w->rate[1] = 1.0f;
  w->scale_x = w->scale_y = 2.0f;
  w->scale_z = 1.0f;
  w->facing = p->wk.facing;
  w->alpha = 1.0f;
}

void ef_jmp_move2(WORK* w) {
  int16_t a;
  if (!age_step(w, &a)) return;
  w->pos[0] = ps2_float_add(w->pos[0], w->rate[0]);
  w->pos[1] = ps2_float_add(w->pos[1], w->rate[1]);
  w->x_int = static_cast<int16_t>(ps2_float_to_int(w->pos[0]));
  w->y_int = static_cast<int16_t>(ps2_float_to_int(w->pos[1]));
  w->model = effect_model_record();
  w->frame_no = static_cast<int16_t>(w->kind[1] + a);
}

void ef_smoke_at_move(WORK* w) {
  if (w->phase == 3) {
    Push_work(w);
    return;
  }
  if (w->phase > 3) return;
  PLW* o = effect_player(w, "ef_smoke_at_move: owner is not a player record");
  if (o == nullptr) return;
  if (w->phase == 0) {
    w->shown = 1;
    w->phase = 1;
  }
  if (w->char_id != o->wk.char_id) {
    w->shown = 0;
    w->phase = 3;
    return;
  }
  w->facing = o->wk.facing;
  w->x_int = o->wk.x_int;
  w->y_int = o->floor_y;
  int32_t c;
  if (w->phase == 1) {
    int16_t f = w->timer1;
    w->timer0 = static_cast<int16_t>(w->timer0 + 1);
    w->timer1 = static_cast<int16_t>(f - 1);
    if (f <= 1) w->phase = 2;
    c = w->timer0;
    if (c > smoke_loop) {
      w->timer0 = 0;
      c = 0;
    }
  } else {
    c = w->timer0 + 1;
    w->timer0 = static_cast<int16_t>(c);
    if (c > smoke_loop) {
      w->shown = 0;
      w->phase = 3;
    }
  }
  w->model = effect_model_record();
  w->frame_no = static_cast<int16_t>(w->kind[1] + c);
}

WORK* ef_gr_hit_public(PLW* o, int32_t dx, int32_t dy, int32_t kind) {
  uint32_t slot = effect_fx::move_slot(effect_call::move.ef_gr_hit_move);
  if (slot == 0) return nullptr;
  WORK* w = effect_fx::ground_hit(o, slot, static_cast<uint32_t>(kind), dx, dy);
  if (w != nullptr) w->timer0 = 0;
  return w;
}

void ef_gr_hit_move(WORK* w) {
  int32_t a = w->timer0, f = w->timer1, n = w->kind[2];
  // A damaged picture length of 0 with a negative age would divide by zero: nothing to show.
  if (a < f * n && f != 0) {
    w->shown = 1;
    w->model = effect_model_record();
    w->frame_no = static_cast<int16_t>(a / f + static_cast<int8_t>(w->kind[3]));
    if (w->kind[0] == wall_kind) w->x_int = effect_fx::screen_edge_x(w->facing);
    w->timer0 = static_cast<int16_t>(a + 1);
    return;
  }
  w->shown = 0;
  Push_work(w);
}

}  // extern "C"
