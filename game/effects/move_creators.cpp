// Creators made for one move, fighter or scene: the flames of a burn type, fighter 0x10's and
// 0x11's explosion parts, fighter 0x1a's cells, the hit object the bemorithal spawner drops and
// the staff roll's two thunder sets. Each only takes a work, ties it to its owner and move entry
// and stores the creation arguments; the objects' own routines do the rest.
#include <stddef.h>
#include <string.h>

#include "data_symbols.h"
#include "game/demos/endings/staff_roll.h"
#include "game/objects/attached.h"
#include "game/objects/exp10_11.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"

namespace {

// Burn types of PLW +405: the flames' colour and the palette status follow it.
constexpr uint8_t burn_fire = 1, burn_zurno = 2, burn_poison = 4;

constexpr uint8_t layer_front = 0, layer_back = 1;
constexpr uint8_t pls1a_thrown = 5;  // the cell whose first step runs in its creator
constexpr int8_t pls1a_stack = 2;
constexpr uint32_t alpha_flag = 0x20;

constexpr int32_t thunder_bolts = 6;
constexpr int32_t second_set_first_id = 6;
constexpr int16_t thunder_flash = 2;

// The named creators are also reached by name with whatever a caller passes; a record that is
// not one of the two players is one hole and nothing is written.
bool a_player(const PLW* p, const char* hole) {
  if (p == &player_work[0] || p == &player_work[1]) return true;
  port_asm_hole(hole);
  return false;
}

void burn(PLW* p, uint8_t type, const char* hole) {
  if (!a_player(p, hole)) return;
  p->reaction_402[3] = type;  // +405
  ef_fire_set(p);
}

void explosion(PLW* p, int32_t x, int32_t y, uint8_t layer, const char* hole) {
  WORK* w = obj_create(p, hole, {obj_list, port_slot_of(&exp10_move), -1, 0, 0});
  if (w == nullptr) return;
  w->count143 = layer;
  exp_offset_place(w, p, x, y);
}

// One set of six bolts: all in the same place variant, bolt i waiting delays[i] frames. A bolt
// that finds no work is lost; the flash is set all the same.
void thunder(int32_t first_id, uint8_t variant, const uint8_t* delays) {
  for (int32_t i = 0; i < thunder_bolts; i++) {
    staff_model_sub(staff_kind_decoration, first_id + i, variant, delays[i]);
  }
  staff_word(staff_flash) = thunder_flash;
}

}  // namespace

extern "C" {

void fire_set(PLW* p) { burn(p, burn_fire, "fire_set: owner is not a player record"); }
void zurno_set(PLW* p) { burn(p, burn_zurno, "zurno_set: owner is not a player record"); }
void poison_set(PLW* p) { burn(p, burn_poison, "poison_set: owner is not a player record"); }

void exp_fr_set(PLW* p, int32_t x, int32_t y) {
  explosion(p, x, y, layer_front, "exp_fr_set: owner is not a player record");
}
void exp_bk_set(PLW* p, int32_t x, int32_t y) {
  explosion(p, x, y, layer_back, "exp_bk_set: owner is not a player record");
}

// exp11's start places the part by the kept offsets.
void exp_fr_set_0027B6F0(PLW* p, int32_t a, int32_t b) { exp11_set(p, layer_front, a, b); }
void exp_bk_set_0027B790(PLW* p, int32_t a, int32_t b) { exp11_set(p, layer_back, a, b); }

uint32_t free_set_0027FF30(PLW* p, int32_t kind) {
  WORK* w = obj_create(p, "free_set_0027FF30: owner is not a player record",
                       {obj_list, port_slot_of(&pls1a_move), pls1a_stack, static_cast<uint8_t>(kind), 0});
  if (w == nullptr) return 0;
  if (w->kind[work_kind_byte] != pls1a_thrown) return port_addr(w);
  // The thrown cell is set up in the frame that throws it.
  if (w->char_id != p->wk.char_id) {
    Push_work(w);
    return 0;
  }
  w->alpha = p->wk.alpha;
  w->disp_flags |= alpha_flag;
  obj_dispatch(pls1a_jmp_tbl__63, obj_phase(w), "pls1a_jmp_tbl__63", w);
  return port_addr(w);
}

void bemorithal_set(WORK* from) {
  // Reached by name: the object must be a whole shell record and its owner a record in memory.
  uint32_t at = port_addr(from);
  if (at % alignof(HITCK_WORK) != 0 || !port_in_module(at, sizeof(HITCK_WORK)) ||
      !port_in_module(from->owner, sizeof(PLW))) {
    port_asm_hole("bemorithal_set: object or owner outside memory");
    return;
  }
  const HITCK_WORK* o = port_at<const HITCK_WORK>(at);
  HITCK_WORK* s = Pull_hitck(nullptr, work_list_hitck, pull_top);
  if (s == nullptr) return;
  s->wk.owner = o->wk.owner;
  s->wk.move = port_slot_of(&bemorithal_move);
  s->wk.char_id = *port_at<const uint8_t>(o->wk.owner + offsetof(WORK, char_id));
  s->wk.wide_flag = 0;
  s->wk.player_no = o->wk.player_no;
  s->vitality_level = o->vitality_level;
  s->wk.x = o->wk.x;
  s->wk.y = o->wk.y;
  s->wk.z = o->wk.z;
  s->wk.side = o->wk.side;
  s->strength = o->strength;
  s->cc_timer = o->cc_timer;
  s->wk.kind[3] = o->wk.kind[3];
  s->wk.facing = o->wk.facing;
  s->wk.kind[work_kind_byte] = 0;
  s->wk.stack = 2;
  s->wk.live = 1;
}

void thunder_set0() {
  uint8_t r = static_cast<uint8_t>(Rnd());
  thunder(0, rnd_tbl__160[r & 7], time_tbl__159);
}

void thunder_set1() {
  uint8_t r = static_cast<uint8_t>(Rnd());
  thunder(second_set_first_id, (r & 1) != 0 ? 3 : 1, time_tbl__174);
}

}  // extern "C"
