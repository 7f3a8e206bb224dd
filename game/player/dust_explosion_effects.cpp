// Dust and blasts: ground and wall hits with their rumble, the dust of a jump, the smoke of a
// charging attack and the two parts of an explosion.
#include <string.h>

#include "data_symbols.h"
#include "game/player/effect_objects.h"
#include "port/runtime/absent_services.h"

using namespace effect_fx;
using effect_call::move;

namespace {

// Fills the works behind dust, hits, smoke and blasts. A setter first asks move_slot for its
// routine's slot and makes nothing when that is 0; then it takes a work through pull, which can
// also come back empty, and writes the fields. The ground and wall setters pass through ground_hit
// with a fixed table row, while the jump, smoke and explosion setters write their own fields.
// Where a setter rumbles, it does so before the slot check, so the rumble is requested even if no
// object appears.
constexpr int32_t rumble_pattern = 4;
constexpr uint32_t scroll_x = 6;  // scroll_work: s16 centre of the visible screen
constexpr int16_t wall_distance = 192;
constexpr uint32_t wall_kind = 3;
constexpr uint8_t trans_keeps_flags = 5;
constexpr uint32_t dust_flags = 64;
constexpr uint32_t jump_flags = 16;
constexpr uint32_t smoke_flags = 17;
constexpr float dust_scale = 4.0f;
constexpr float blast_scale = 1.8f;

}  // namespace

namespace effect_fx {

int16_t screen_edge_x(uint8_t facing) {
  int16_t centre;
  // The centre is copied as two bytes because it sits at a byte offset in scroll_work. With a
  // centre of 512, a non-zero facing gives 704 and facing 0 gives 320.
  memcpy(&centre, scroll_work + scroll_x, 2);
  return static_cast<int16_t>(facing != 0 ? centre + wall_distance : centre - wall_distance);
}

WORK* ground_hit(PLW* p, uint32_t slot, uint32_t k, int32_t dx, int32_t dy) {
  // Tested before pull, so a row past the table takes no work from the pool.
  if (k >= port_data_size_ef_gr_hit_tbl / sizeof(GR_HIT_REC)) {
    port_asm_hole(port_hole_name_at("ef_gr_hit_tbl", static_cast<int32_t>(k)));
    return nullptr;
  }
  WORK* w = pull(slot, &p->wk, p->side_no);
  if (w == nullptr) return nullptr;
  const GR_HIT_REC& r = ef_gr_hit_tbl[k];
  w->kind[0] = static_cast<uint8_t>(k);
  w->timer0 = 0;
  w->timer1 = r.timer;
  w->kind[2] = r.pictures;
  w->kind[3] = static_cast<uint8_t>(r.model);
  w->frame_no = r.model;
  w->stack = static_cast<int8_t>(r.stack);
  w->trans_type = 4;
  w->trans_no = r.trans;
  w->disp_flags = r.trans != trans_keeps_flags ? dust_flags : 0;
  w->roll = static_cast<uint16_t>(r.roll);
  w->scale_x = r.scale_x;
  w->scale_y = r.scale_y;
  w->scale_z = 1.0f;
  // The wall hit stands at the screen edge the owner faces; the others dx before the owner.
  if (k == wall_kind) {
    w->x_int = screen_edge_x(p->wk.facing);
    w->facing = p->wk.facing;
  } else {
    w->x_int = offset_x(&p->wk, dx);
    w->facing = 0;
  }
  w->y_int = static_cast<int16_t>(p->wk.y_int + dy);
  w->model = port_data_addr_model_work + 32;
  return w;
}

}  // namespace effect_fx

namespace {

void rumble(const PLW* p) { Vib_req(static_cast<int8_t>(p->side_no), rumble_pattern); }

// The dust objects' scale on all three axes.
void dust_scales(WORK* w) { w->scale_x = w->scale_y = w->scale_z = dust_scale; }

}  // namespace

extern "C" {

void ef_gr_set(PLW* p, int32_t dx, int32_t dy) {
  uint32_t slot = move_slot(move.ef_gr_hit_move);
  if (slot != 0) ground_hit(p, slot, 2, dx, dy);
}

void ef_gr_hit_set(PLW* p, int32_t dx, int32_t dy) {
  rumble(p);
  uint32_t slot = move_slot(move.ef_gr_hit_move);
  if (slot != 0) ground_hit(p, slot, 0, dx, dy);
}

void ef_sp_gr_hit_set(PLW* p, int32_t dx, int32_t dy) {
  rumble(p);
  uint32_t slot = move_slot(move.ef_gr_hit_move);
  if (slot == 0) return;
  // Two separate works, each from its own pull: the kind 1 object asks first, and kind 0 is tried
  // even if that one fails.
  ground_hit(p, slot, 1, dx, dy);
  ground_hit(p, slot, 0, dx, dy);
}

// The move code passes an offset pair; only its y counts, the x is the screen edge.
void ef_sp_wall_hit_set(PLW* p, int32_t, int32_t dy) {
  rumble(p);
  uint32_t slot = move_slot(move.ef_gr_hit_move);
  // ground_hit does not read dx for kind 3, so the 0 is just a filler.
  if (slot != 0) ground_hit(p, slot, 3, 0, dy);
}

// Makes two objects with different move routines and returns the second. A null result does not
// mean nothing was made: the first is already filled when the second slot or pull fails.
WORK* ef_jmp_set(PLW* p) {
  uint32_t slot = move_slot(move.ef_smoke_dash_move);
  if (slot == 0) return nullptr;
  WORK* w = pull(slot, &p->wk, p->side_no);
  if (w == nullptr) return nullptr;
  w->disp_flags = jump_flags;
  w->kind[0] = 0;
  w->kind[1] = 205;
  w->frame_no = 205;
  w->kind[3] = 0;
  w->kind[2] = p->wk.facing;
  w->timer0 = 0;
  w->timer1 = 8;
  w->stack = 3;
  w->prio = -1;
  w->x_int = p->wk.x_int;
  // Measured from floor_y and not from the player's own y, so the player's height does not move
  // the dust.
  w->y_int = static_cast<int16_t>(p->floor_y - 2);
  dust_scales(w);
  w->roll = 0;
  w->model = port_data_addr_model_work + 32;

  slot = move_slot(move.ef_jmp_move);
  if (slot == 0) return nullptr;
  WORK* j = pull(slot, &p->wk, p->side_no);
  if (j == nullptr) return nullptr;
  j->disp_flags = jump_flags;
  j->kind[0] = 0;
  j->kind[3] = 0;
  j->kind[2] = p->wk.facing;
  j->timer0 = 10;
  j->timer1 = 26;
  j->roll = 0;
  return j;
}

WORK* ef_smoke_attack_set(PLW* p, int32_t t) {
  uint32_t slot = move_slot(move.ef_smoke_at_move);
  if (slot == 0) return nullptr;
  WORK* w = pull(slot, &p->wk, p->wk.side);
  if (w == nullptr) return nullptr;
  w->disp_flags = smoke_flags;
  w->facing = p->wk.facing;
  w->prio = -1;
  w->stack = p->wk.stack;
  dust_scales(w);
  w->timer0 = 0;
  w->timer1 = static_cast<int16_t>(t);
  w->x_int = p->wk.x_int;
  w->y_int = p->floor_y;
  w->kind[1] = 80;
  w->frame_no = 80;
  w->roll = 0;
  w->model = port_data_addr_model_work + 32;
  return w;
}

WORK* ef_explosion_set(WORK* o, int32_t dx, int32_t dy) {
  // Drawn whether or not the parts are made, so the random sequence does not depend on the pool.
  uint32_t r = Rnd() & 15;
  uint32_t slot = move_slot(move.set09_mv);
  if (slot == 0) return nullptr;
  int16_t x = offset_x(o, dx);
  int16_t y = static_cast<int16_t>(o->y_int + dy);
  WORK* part = nullptr;
  for (uint8_t k = 0; k < 2; k++) {
    part = pull(slot, o, owner_side(o));
    // A failed pull skips just this part. The caller gets the result of the last pull, so null can
    // come back although part 0 exists.
    if (part == nullptr) continue;
    model_and_modes(part);
    part->kind[1] = static_cast<uint8_t>(r);
    // Both parts share one r, hence one roll. The sixteen steps fit in 16 bits: r = 3 gives 14336
    // and r = 15 gives 63488.
    part->roll = static_cast<uint16_t>(r * 4096 + 2048);
    part->facing = o->facing;
    part->scale_x = part->scale_y = blast_scale;
    part->scale_z = 1.0f;
    part->x_int = x;
    part->y_int = y;
    part->kind[0] = k;
    part->frame_no = set09_mdl_tbl[k];
    if (k == 0) {
      part->stack = 5;
      unit_colours(part);
    } else {
      part->stack = 2;
      // Replaces the 1088 that model_and_modes wrote, so it must come after that call; part 0
      // keeps 1088.
      part->disp_flags = dust_flags;
    }
  }
  return part;
}

void ef_bomb_set(WORK* o, int32_t dx, int32_t dy) {
  Vib_req(static_cast<int8_t>(o->side), rumble_pattern);
  ef_explosion_set(o, dx, dy);
}

}  // extern "C"
