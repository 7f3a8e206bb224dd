// Damage mode 0, the standing stagger: the player plays its hit animation while it is pushed back
// along the ground, then goes back to play, collapses when knocked out, falls when the push
// carried it off the ground, or crumples after the last hit of a series. The push-back step is
// shared with the guards, the hold and the just defend; every fourth step on the ground raises
// dust.
#include "data_symbols.h"
#include "game/player/effect_objects.h"
#include "game/flow/sys.h"
#include "game/player/damage_routine.h"
#include "game/player/play_steps.h"
#include "game/player/routine_word.h"
#include "port/runtime/absent_services.h"
#include "game/graphics/module_range.h"
#include "port/runtime/module_address.h"

namespace {

constexpr int8_t kind_collapse_at_once = 34;
constexpr int8_t kind_series_end = 49;
constexpr int8_t kind_knock_down = 13;
constexpr uint32_t anim_collapse = 48;
constexpr uint16_t list_end = 0x8000;
constexpr uint32_t dust_entry_words = 4;  // pos_dt01_tbl: 8-byte entries, dx and dy first

// The push-back list the player's kind and the variant select, or false (with a hole) when the
// kind byte or the list number lies outside its table.
bool pushback_list(const PLW* p, int32_t variant, uint32_t& list) {
  int8_t k = static_cast<int8_t>(variant + 2 * p->pushback_kind);
  if (k < 0 || static_cast<uint32_t>(k) >= sizeof hit_back_kind) {
    port_asm_hole(port_hole_name_at("hit_back_kind", k));
    return false;
  }
  uint8_t n = hit_back_kind[k];
  if (n >= sizeof hit_back_tbl / sizeof hit_back_tbl[0]) {
    port_asm_hole(port_hole_name_at("hit_back_tbl", n));
    return false;
  }
  list = hit_back_tbl[n];
  return true;
}

}  // namespace

extern "C" {

int32_t hit_back_sub(PLW* p, int32_t variant) {
  p->pushback_taken = 0;
  int8_t s = p->pushback_steps;
  uint32_t list;
  if (!pushback_list(p, variant, list)) return 1;
  int64_t at = static_cast<int64_t>(list) + 2 * static_cast<int64_t>(s);
  if (at < 0 || at > UINT32_MAX || !port_in_module(static_cast<uint32_t>(at), 2)) {
    port_asm_hole("hit_back_sub: push-back list outside module memory");
    return 1;
  }
  uint16_t c = port_read16(static_cast<uint32_t>(at));
  const PLW* o = pl_opponent(p);
  // The opponent's custom combo pushes half as far, unless the hit says otherwise.
  if (o->cc_timer != 0 && o->airborne == 0 && (c & list_end) == 0 && dm_hit_record_flag(p) == 0) c >>= 1;
  if ((c & list_end) != 0) return 1;
  if ((s & 3) == 0 && (c & 0x7fff) != 0 && p->airborne == 0) ef_back_dust_set(p);
  p->pushback_taken = 1;
  p->pushback_steps = static_cast<int8_t>(s + 1);
  if (p->state_506 != 0) {
    p->state_506--;
    return 0;
  }
  int32_t d = p->push_direction != 0 ? c : -static_cast<int32_t>(c);
  if (p->vitality < 0) d *= 2;
  p->wk.x_int = static_cast<int16_t>(p->wk.x_int + d);
  return 0;
}

WORK* ef_back_dust_set(PLW* p) {
  uint32_t move = effect_fx::move_slot(effect_call::move.ef_smoke_dash_move);
  if (move == 0) return nullptr;
  WORK* w = Pull_work(nullptr, 3, pull_top);
  if (w == nullptr) return nullptr;
  w->owner = port_addr(p);
  w->move = move;
  w->char_id = p->wk.char_id;
  w->side = p->wk.side;
  w->facing = p->wk.facing;
  w->stack = p->wk.stack;
  w->disp_flags = 17;
  w->prio = -1;
  w->scale_x = 3.0f;
  w->scale_y = 3.0f;
  w->scale_z = 3.0f;
  w->timer0 = 0;
  w->timer1 = 16;
  uint32_t e = (Rnd() & 7) * dust_entry_words;
  w->x_int = static_cast<int16_t>(p->wk.x_int + pos_dt01_tbl[e]);
  w->y_int = static_cast<int16_t>(p->floor_y + pos_dt01_tbl[e + 1]);
  w->frame_no = 32;
  w->kind[1] = 32;
  w->roll = 0;
  w->model = port_data_addr_model_work + sizeof(AR_MODEL_SET);
  return w;
}

int32_t pl_dm00(PLW* p) {
  p->wk.rtn[2] = 1;
  return pl_dm01(p);
}

int32_t pl_dm01(PLW* p) {
  pl_char_move(p);
  bool done = hit_back_sub(p, 0) != 0;
  if (!done) {
    if (p->vitality < 0 && p->hit_kind == kind_collapse_at_once) {
      p->wk.rtn[2] = 3;
      dm_anim(p, anim_collapse);
    }
    return 0;
  }
  if (p->hit_kind != kind_series_end) {
    dm_element(p) = 0;
    if (p->wk.y_int == p->floor_y) {
      p->wk.rtn[2] = 2;
    } else {
      // Pushed off a ledge of the floor line: the stagger becomes an airborne down.
      p->hit_kind = kind_knock_down;
      pl_routine_set(p, dm_routine, dm_phase_move, 0);
      dm_down0(p);
    }
  } else if (p->vitality < 0) {
    p->wk.rtn[2] = 3;
    dm_anim(p, anim_collapse);
  } else {
    // The last hit of a series leaves a living player crumpling.
    dm_crumple(p);
  }
  return 0;
}

int32_t pl_dm02(PLW* p) {
  if (!dm_reaction_end(p)) dm_402(p) = 0;
  return 0;
}

int32_t pl_dm03(PLW* p) {
  pl_char_move(p);
  if (pl_anim_ended(p)) {
    p->lying = 1;
    pl_routine_set(p, dm_routine_ko, 0, 0);
  }
  return 0;
}

}  // extern "C"
