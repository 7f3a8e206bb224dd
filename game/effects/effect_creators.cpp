// The named creators that make one effect or attached object for an owner and hand it to a
// move entry, and the follower steps that play the animation the owner's current player frame
// announces. Most have no caller in the game's own code, which carries the same steps inline;
// they stay reachable by name. Entries not built yet are taken by name: such a creator makes
// nothing and reports the entry once.
#include "game/effects/effect_creators.h"

#include <string.h>

#include "data_symbols.h"
#include "game/effects/effect_objects.h"
#include "game/objects/attached.h"
#include "game/player/effect_objects.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"

creator_call::entries creator_call::entry;

namespace {

constexpr uint32_t efct_list = 0, pair_list = 1, free_list2 = 2;
constexpr uint8_t live_held = 255;  // the companion creature's in-use byte
constexpr uint8_t placement_above = 1, placement_own = 2;
constexpr uint32_t pls10_last_part = 8;
constexpr uint32_t colour_block = offsetof(WORK, alpha);  // +96..+111
constexpr uint32_t colour_bytes = 16;
constexpr uint8_t pair_kind = 0x15, pair_sub = 0x08;
constexpr uint32_t pair_partner_cell = 2;  // pls1b_move7

uint32_t named(creator_call::move_entry& e) { return effect_fx::move_slot(e); }

// Cell n of a move table, or 0 after reporting "table[n]" when n lies past it or the cell
// names no built entry.
uint32_t cell(const uint32_t* table, uint32_t cells, const char* name, int32_t n) {
  uint32_t i = static_cast<uint8_t>(n);
  if (i < cells && port_slot_valid(table[i])) return table[i];
  port_asm_hole(port_hole_name_at(name, static_cast<int32_t>(i)));
  return 0;
}
template <size_t N>
uint32_t cell(const uint32_t (&table)[N], const char* name, int32_t n) {
  return cell(table, N, name, n);
}

// The common part of every creator: a work at the head of `list` for the owner, with its move
// slot, character id, side (+1352) and in-use byte; nullptr when the slot is 0, the owner is
// not a player or the pool is empty.
WORK* make(PLW* o, uint32_t list, uint32_t slot, int8_t stack = -1, int32_t kind = 0, int32_t sub = 0) {
  if (slot == 0) return nullptr;
  return obj_create(o, "effect creator: owner is not a player record",
                    {list, slot, stack, static_cast<uint8_t>(kind), static_cast<uint8_t>(sub)});
}

void position_of(WORK* w, const PLW* o) {
  w->x = o->wk.x;
  w->y = o->wk.y;
  w->z = o->wk.z;
}

// The follower steps' frame source: the work whose current player frame names the animation.
bool frame_byte(uint32_t source, uint32_t at, uint8_t* b) {
  if (!port_in_module(source, sizeof(WORK))) return false;
  uint32_t frame = port_at<const WORK>(source)->frame;
  if (!port_in_module(frame, 20)) return false;
  *b = port_at<const uint8_t>(frame)[at];
  return true;
}

// Shows, hides and animates the effect by byte `at` (18 or 19) of the frame source's frame.
// `waits`: the running animation stands still during the owner's hit-stop (+334); a new
// number still starts at once.
void follow(WORK* w, uint32_t at, bool partner_frames, bool waits, const char* hole) {
  uint8_t b;
  if (!port_in_module(w->owner, sizeof(PLW)) || !frame_byte(partner_frames ? w->target : w->owner, at, &b)) {
    port_asm_hole(hole);
    return;
  }
  const PLW* o = port_at<const PLW>(w->owner);
  uint8_t& playing = w->kind[work_kind34_byte];
  if (b == 0) {
    playing = 0;
    w->shown = 0;
    return;
  }
  w->shown = 1;
  if (b == playing) {
    if (waits && o->hit_stop_still != 0) return;
    ef_char_move(w);
    return;
  }
  playing = b;
  uint32_t table = obj_anim_table(&o->wk);
  if (table == 0) {
    port_asm_hole(hole);
    return;
  }
  ef_char_set(w, table, b);
}

}  // namespace

void effect_follow(WORK* w, uint32_t at, bool partner_frames, bool waits, const char* hole) {
  follow(w, at, partner_frames, waits, hole);
}

namespace {

// Creators that run their object's first move step in the creation frame, so that it is set
// up, and shown where its step shows it, before the first list run. The owner test at the
// head of the move entry cannot fire on a work just made.
void first_step(WORK* w) {
  if (w != nullptr) port_slot_call<void(WORK*)>(w->move, "effect creator: first move step", w);
}

}  // namespace

extern "C" {

// ---- Effects of list 0 ----

void efct_set(PLW* o) { make(o, efct_list, port_slot_of(efct_move)); }
void efct_set_00180B50(PLW* o) { make(o, efct_list, port_slot_of(efct_move_00180C90)); }
void efct_set_00181EF0(PLW* o) { make(o, efct_list, port_slot_of(efct17_move)); }
void efct_set_00182DB0(PLW* o) { make(o, efct_list, port_slot_of(efct1b_move)); }
void efct_set_00183380(PLW* o) { make(o, efct_list, port_slot_of(efct1f_move)); }
void efct_set_00286F90(PLW* o) { make(o, efct_list, named(creator_call::entry.efct_move_00287090)); }
void efct_set_0028D020(PLW* o) { make(o, efct_list, named(creator_call::entry.efct_move_0028D120)); }

void efct_set_0028A650(PLW* o) {
  WORK* w = make(o, efct_list, named(creator_call::entry.efct_move_0028A750));
  if (w != nullptr) w->side = o->wk.side;
}

void efct_set2(PLW* o, int32_t kind) { make(o, efct_list, named(creator_call::entry.pls17_move2), -1, kind, 1); }
void efct_set3(PLW* o, int32_t kind) { make(o, efct_list, named(creator_call::entry.pls17_move3), -1, kind, 1); }
void efct_set_0027DE20(PLW* o, int32_t kind) { make(o, efct_list, named(creator_call::entry.pls17_move), -1, kind, 1); }
void efct_set_00277C00(PLW* o, int32_t kind) { make(o, efct_list, named(creator_call::entry.pls0d_move), -1, kind); }
void efct_set_0028F510(PLW* o, int32_t kind) { make(o, efct_list, named(creator_call::entry.pls2d_move), -1, kind); }

void efct_set_001AEBA0(PLW* o) {
  WORK* w = make(o, efct_list, port_slot_of(pet1e_move));
  if (w == nullptr) return;
  w->live = live_held;
  o->wk.target = port_addr(w);
  w->stack = o->wk.stack;
  w->prio = static_cast<int8_t>(o->wk.prio + 1);
  w->disp_flags = o->wk.disp_flags;
  w->scale_x = o->wk.scale_x;
  w->scale_y = o->wk.scale_y;
  w->scale_z = o->wk.scale_z;
  memcpy(reinterpret_cast<uint8_t*>(w) + colour_block, reinterpret_cast<const uint8_t*>(&o->wk) + colour_block,
         colour_bytes);
}

void efct_set_00279880(PLW* o, int32_t kind, int32_t n) {
  WORK* w = make(o, efct_list, cell(efct_mv_tbl__70, "efct_mv_tbl__70", n), -1, kind);
  if (w != nullptr) w->count143 = placement_above;
}

void efct_set_0027B660(PLW* o, int32_t kind, int32_t n) {
  WORK* w = make(o, efct_list, cell(&efct_mv_tbl__67, 1, "efct_mv_tbl__67", n), -1, kind);
  if (w != nullptr) w->count143 = placement_above;
}

void efct_set_00284310(PLW* o, int32_t kind, int32_t n) {
  WORK* w = make(o, efct_list, cell(free_mv_tbl__68, "free_mv_tbl__68", n), -1, kind);
  if (w == nullptr) return;
  w->prio = 1;
  w->stack = o->wk.stack;
}

// ---- Pairs of list 1 ----

WORK* efct_set_00280BF0(PLW* o, int32_t kind, int32_t n, int32_t kind2) {
  uint32_t slot = cell(efct_mv_tbl__70_00393258, "efct_mv_tbl__70_00393258", n);
  WORK* w = make(o, pair_list, slot, -1, kind, kind2);
  if (w == nullptr) return nullptr;
  w->prio = 1;
  w->stack = o->wk.stack;
  return w;
}

WORK* efct_set_k(PLW* o, int32_t kind, int32_t n, int32_t kind2) {
  WORK* a = make(o, pair_list, cell(efct_mv_tbl__77, "efct_mv_tbl__77", n), -1, kind, kind2);
  if (a == nullptr) return nullptr;
  uint32_t partner = cell(efct_mv_tbl__70_00393258, "efct_mv_tbl__70_00393258", pair_partner_cell);
  WORK* b = make(o, pair_list, partner, -1, pair_kind, pair_sub);
  if (b != nullptr) {
    b->prio = 1;
    b->stack = o->wk.stack;
    b->target = port_addr(a);
  }
  a->target = b != nullptr ? port_addr(b) : 0;
  a->prio = 1;
  a->stack = o->wk.stack;
  return a;
}

// ---- Free-standing objects ----

void free_set(PLW* o) { make(o, efct_list, port_slot_of(free_move)); }
void free_set_00180AE0(PLW* o) { make(o, efct_list, port_slot_of(free_move_00180BC0)); }
void free_set_00181E80(PLW* o) { make(o, efct_list, port_slot_of(free17_move)); }
void free_set_00182D40(PLW* o) { make(o, efct_list, port_slot_of(free1e_move)); }
void free_set_00183310(PLW* o) { make(o, efct_list, port_slot_of(free1f_move)); }
void free_set_00286F20(PLW* o) { make(o, efct_list, named(creator_call::entry.free_move_00287000)); }
void free_set_0028CF20(PLW* o) { make(o, efct_list, named(creator_call::entry.free_move_0028D090)); }

void free_set_0028A5E0(PLW* o) {
  WORK* w = make(o, efct_list, named(creator_call::entry.free_move_0028A6C0));
  if (w != nullptr) w->side = o->wk.side;
}

void free_set2(PLW* o, int32_t kind) { make(o, free_list2, named(creator_call::entry.pls0d_fr4_move), -1, kind); }
void free_set_00341BB0(PLW* o, int32_t kind) { make(o, free_list2, named(creator_call::entry.pls0f_fr4_move), -1, kind); }
void free_set2_00290560(PLW* o, int32_t kind) { make(o, free_list2, named(creator_call::entry.pls2e_fr4_move), -1, kind); }

void free_set2_0028F470(PLW* o, int32_t kind, int32_t kind2) {
  WORK* w = make(o, free_list2, named(creator_call::entry.pls2d_fr5_move), -1, kind, kind2);
  if (w != nullptr) position_of(w, o);
}

void free_set2_0027E340(PLW* o, int32_t kind) { make(o, efct_list, named(creator_call::entry.pls17_move5), -1, kind); }
void free_set3(PLW* o, int32_t kind) { make(o, efct_list, named(creator_call::entry.pls17_move), -1, kind); }
void free_set4(PLW* o, int32_t kind) { make(o, efct_list, named(creator_call::entry.pls17_move4), -1, kind); }
void free_set_00275410(PLW* o, int32_t kind) { make(o, efct_list, named(creator_call::entry.pls00_move), 2, kind); }
void free_set_00275780(PLW* o, int32_t kind) { make(o, efct_list, named(creator_call::entry.pls01_move), -1, kind); }
void free_set_00275F70(PLW* o, int32_t kind) { make(o, efct_list, named(creator_call::entry.pls04_move), 2, kind); }
void free_set_00276950(PLW* o, int32_t kind) { make(o, efct_list, named(creator_call::entry.pls07_move), -1, kind); }

void free_set_0027C770(PLW* o, int32_t kind) {
  WORK* w = make(o, efct_list, named(creator_call::entry.pls12_move), 3, kind);
  if (w != nullptr) w->side = o->wk.side;
}

void free_set_00277AF0(PLW* o, int32_t n) { make(o, efct_list, cell(free_mv_tbl__50, "free_mv_tbl__50", n), -1, n); }

void free_set_002797D0(PLW* o, int32_t kind, int32_t n) {
  WORK* w = make(o, efct_list, cell(free_mv_tbl__61, "free_mv_tbl__61", n), -1, kind);
  if (w != nullptr && static_cast<uint8_t>(n) == pls10_last_part) {
    w->count143 = placement_own;
    w->stack = 2;
  }
}

void free_set_0027B5C0(PLW* o, int32_t kind, int32_t n) {
  make(o, efct_list, cell(free_mv_tbl__60, "free_mv_tbl__60", n), -1, kind);
}

void free_set_00280B50(PLW* o, int32_t kind, int32_t n, int32_t kind2) {
  make(o, efct_list, cell(free_mv_tbl__63, "free_mv_tbl__63", n), -1, kind, kind2);
}

void free_set_00282900(PLW* o, int32_t kind, int32_t n, int32_t kind2) {
  make(o, efct_list, cell(free_mv_tbl__46, "free_mv_tbl__46", n), -1, kind, kind2);
}

void free_set_00284270(PLW* o, int32_t kind, int32_t n) {
  WORK* w = make(o, efct_list, cell(free_mv_tbl__61_00393470, "free_mv_tbl__61_00393470", n), -1, kind);
  if (w == nullptr) return;
  w->prio = -1;
  w->stack = o->wk.stack;
}

void free_set_0028F3C0(PLW* o, int32_t n, int32_t kind2) {
  WORK* w = make(o, efct_list, cell(free_mv_tbl__53, "free_mv_tbl__53", n), -1, n, kind2);
  if (w != nullptr) position_of(w, o);
}

void free_set_0027EB90(PLW* o, int32_t kind) { first_step(make(o, efct_list, named(creator_call::entry.pls19_move), 2, kind)); }
void free_set_002904D0(PLW* o, int32_t kind) { first_step(make(o, efct_list, named(creator_call::entry.pls2e_move), 2, kind)); }

void free_set_0028DD70(PLW* o, int32_t kind) {
  WORK* w = make(o, efct_list, named(creator_call::entry.pls2b_move), -1, kind);
  if (w == nullptr) return;
  w->side = o->wk.side;
  first_step(w);
}

void elec_set(PLW* p) {
  p->reaction_402[3] = 3;  // +405: the electric variant of the flames
  ef_fire_set__as_i32i32_i32(static_cast<int32_t>(port_addr(p)), 0);
}

// ---- Follower steps ----

void efct_char_set(WORK* w) { follow(w, 19, false, true, "efct_char_set: frame source"); }
void efct_char_set_00181030(WORK* w) { follow(w, 19, false, true, "efct_char_set_00181030: frame source"); }
void efct_char_set_00287440(WORK* w) { follow(w, 19, false, false, "efct_char_set_00287440: frame source"); }
void efct_char_set_0028AAF0(WORK* w) { follow(w, 19, false, false, "efct_char_set_0028AAF0: frame source"); }
void efct_char_set_0028DC80(WORK* w) { follow(w, 19, false, false, "efct_char_set_0028DC80: frame source"); }
void efct_char_set_0017AC90(WORK* w) { follow(w, 18, false, true, "efct_char_set_0017AC90: frame source"); }
void efct_char_set_001806F0(WORK* w) { follow(w, 18, true, false, "efct_char_set_001806F0: frame source"); }
void free_char_set(WORK* w) { follow(w, 18, false, true, "free_char_set: frame source"); }
void free_char_set_00180FA0(WORK* w) { follow(w, 18, false, true, "free_char_set_00180FA0: frame source"); }
void free_char_set_002873C0(WORK* w) { follow(w, 18, false, false, "free_char_set_002873C0: frame source"); }
void free_char_set_0028AA70(WORK* w) { follow(w, 18, false, false, "free_char_set_0028AA70: frame source"); }
void free_char_set_0028DC00(WORK* w) { follow(w, 18, false, false, "free_char_set_0028DC00: frame source"); }
void free_char_set_00293370(WORK* w) { follow(w, 18, false, false, "free_char_set_00293370: frame source"); }

}  // extern "C"
