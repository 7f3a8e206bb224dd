// Fighter 0x08's mask and nails. Each is drawn on the fighter by a worn object that shows the
// picture the fighter's frame selects through the frame lookup. Every hit the fighter takes raises
// an event for both; after 16 (mask) or 8 (nails) counted events each further one knocks the item
// off with a chance of one in four: it flies off as a dropped object, lands on the floor and lies
// there until the fighter stands within 23 pixels of it in a state that lets it pick it up.
// Without its nails the fighter fights with the nail-less box set.
//
// The fighter's character data holds the tables: A (the animation block) + [A + 8] the dropped
// items' animations (mask 0 falling, 1 lying; nails 2 and 3), S = A + [A + 16] the worn items'
// tables (nails A + [S], mask A + [S + 4]); B (the box block) + [B + 32] = S2 with the nail-less
// box set T0 at B + [S2] and the frame lookup L at B + [S2 + 4]; the normal set T1 at B + [B + 8].
#include "game/effects/mask_nails.h"

#include "game/objects/obj_display.h"
#include "game/objects/object_steps.h"
#include "game/player/char_frame.h"
#include "port/records/module_range.h"

namespace mask_call {

port_routine<void(PLW*, int32_t)> VorqSnd_pl_vo_Req{::VorqSnd_pl_vo_Req, ::VorqSnd_pl_vo_Req};
port_routine<void(PLW*, int32_t)> VorqSnd_cm_vo_Req{::VorqSnd_cm_vo_Req, ::VorqSnd_cm_vo_Req};

}  // namespace mask_call

namespace {

constexpr uint8_t mask_countdown = 16, nail_countdown = 8;
constexpr int32_t voice_lost = 2, voice_nails = 45, voice_nails_back = 15, voice_mask_back = 55;
constexpr uint32_t box_sets = 5;
constexpr int32_t throw_back = 10, throw_rise = 85;  // pixels, times the scale
constexpr int32_t throw_speed_x = 0x10000, throw_speed_y = 0x40000, throw_pull = -0x2000;  // 1, 4, -1/8
constexpr int32_t reach = 24;  // a pick-up needs |dx| below it
constexpr uint8_t element_hidden = 5;  // the fighter's +394 that hides the dropped items
constexpr uint8_t soft = 5;

// Words of the character data; each read outside module memory is one hole.
constexpr uint32_t dropped_table_word = 8, worn_tables_word = 16;  // from A
constexpr uint32_t normal_set_word = 8, item_block_word = 32;       // from B
constexpr uint32_t lookup_row = 1024, lookup_entry = 4;

enum class item : uint8_t { nails, mask };
enum : uint8_t { falling, lying };  // the dropped objects' +5

uint8_t& countdown(WORK* w) { return w->kind[work_kind34_byte]; }

bool word_at(uint32_t at, uint32_t* v, const char* hole) {
  if (!port_in_module(at, 4)) {
    port_asm_hole(hole);
    return false;
  }
  *v = port_read32(at);
  return true;
}

// The fighter's animation block A and box block B.
bool anim_block(const PLW* o, uint32_t* a, const char* hole) {
  return word_at(o->wk.char_data + offsetof(CHAR_DATA, anim), a, hole);
}
bool box_block(const PLW* o, uint32_t* b, const char* hole) {
  return word_at(o->wk.char_data + offsetof(CHAR_DATA, boxes), b, hole);
}

// A + [A + word], or 0 after the hole.
uint32_t from_anim(const PLW* o, uint32_t word, const char* hole) {
  uint32_t a, off;
  if (!anim_block(o, &a, hole) || !word_at(a + word, &off, hole)) return 0;
  return a + off;
}

uint32_t dropped_table(const PLW* o) { return from_anim(o, dropped_table_word, "dropped item table"); }

uint32_t worn_table(const PLW* o, item i) {
  const char* hole = "worn item tables";
  uint32_t a, s, off;
  if (!anim_block(o, &a, hole) || !word_at(a + worn_tables_word, &s, hole) ||
      !word_at(a + s + 4 * static_cast<uint32_t>(i), &off, hole)) {
    return 0;
  }
  return a + off;
}

// S2 = B + [B + 32], read for the frame lookup and the nail-less set.
bool item_block(const PLW* o, uint32_t* b, uint32_t* s2, const char* hole) {
  uint32_t off;
  if (!box_block(o, b, hole) || !word_at(*b + item_block_word, &off, hole)) return false;
  *s2 = *b + off;
  return true;
}

// The animation number the frame lookup gives the item for the fighter's current frame: the
// entry at L + byte 18 × 1024 + byte 19 × 4 holds the nails' u16, then the mask's.
bool lookup(const PLW* o, item i, uint32_t* n) {
  const char* hole = "worn item frame lookup";
  uint32_t b, s2, l;
  if (!port_in_module(o->wk.frame, sizeof(CHAR_FRAME))) {
    port_asm_hole(hole);
    return false;
  }
  const CHAR_FRAME* f = port_at<const CHAR_FRAME>(o->wk.frame);
  if (!item_block(o, &b, &s2, hole) || !word_at(s2 + 4, &l, hole)) return false;
  uint64_t at = uint64_t{b} + l + uint64_t{f->b15[3]} * lookup_row + uint64_t{f->b15[4]} * lookup_entry +
                2 * static_cast<uint32_t>(i);
  if (at > 0xFFFFFFFFu || !port_in_module(static_cast<uint32_t>(at), 2)) {
    port_asm_hole(hole);
    return false;
  }
  *n = *port_at<const uint16_t>(static_cast<uint32_t>(at));
  return true;
}

// Stores B + entry k of the set at `set` into the five box-table addresses, +352 first.
void install(PLW* o, uint32_t b, uint32_t set, const char* hole) {
  if (!port_in_module(set, 4 * box_sets)) {
    port_asm_hole(hole);
    return;
  }
  for (uint32_t k = 0; k < box_sets; k++) o->box_tables[k] = b + port_read32(set + 4 * k);
}

void install_nail_less(PLW* o) {
  const char* hole = "nail-less box set";
  uint32_t b, s2, off;
  if (item_block(o, &b, &s2, hole) && word_at(s2, &off, hole)) install(o, b, b + off, hole);
}

void install_normal(PLW* o) {
  const char* hole = "normal box set";
  uint32_t b, off;
  if (box_block(o, &b, hole) && word_at(b + normal_set_word, &off, hole)) install(o, b, b + off, hole);
}

// The worn item's picture for the fighter's current frame, started anew.
void worn_picture(WORK* w, const PLW* o, item i) {
  uint32_t n;
  uint32_t table = worn_table(o, i);
  if (table != 0 && lookup(o, i, &n)) obj_call::ef_char_set(w, table, n);
}

// Animation n of the dropped items' table.
void dropped_anim(WORK* w, const PLW* o, uint32_t n) {
  uint32_t table = dropped_table(o);
  if (table != 0) obj_call::ef_char_set(w, table, n);
}

// ---- Move entries ----

// The display copies of every entry: the fighter's stack, priority less `below`, flags, scale
// and colours; the worn items also its angle. The win-pose effect and the dropped items then hold
// still while either player's freeze flag is set.
obj_frame enter(WORK* w, int8_t below, bool pauses) {
  obj_rules r{obj_owner_test::none, true,           0, obj_scale_form::same, obj_colour_form::all, obj_stack_owner,
              obj_prio_form::keep,  pauses ? obj_pause_rule::both : obj_pause_rule::none};
  obj_frame f = obj_enter(w, r);
  const PLW* o = obj_owner(w);
  w->prio = static_cast<int8_t>(o->wk.prio - below);
  if (!pauses) w->roll = o->wk.roll;
  return f;
}

template <size_t N>
void entry(WORK* w, int8_t below, bool pauses, const uint32_t (&phases)[N], const char* name) {
  if (enter(w, below, pauses) == obj_runs) obj_dispatch(phases, obj_phase(w), name, w);
}

WORK* make(PLW* p, void (*move)(WORK*), const char* hole) {
  return obj_create(p, hole, {obj_list, port_slot_of(move), -1, 0, 0});
}

bool owner_kept(WORK* w) {
  if (w->char_id == obj_owner(w)->wk.char_id) return true;
  Push_work(w);
  return false;
}

// ---- Worn items ----

void worn_int(WORK* w, uint8_t events) {
  const PLW* o = obj_owner(w);
  w->phase = static_cast<uint8_t>(w->phase + 1);
  w->char_data = o->wk.char_data;
  obj_at_owner(w, o);
  w->facing = o->wk.facing;
  countdown(w) = events;
  obj_setup(w, soft, true, false);
}

// The event step of a worn item and its picture: hidden while the item is off (an event raised
// then waits for the pick-up), shown as the fighter is while worn.
void worn_mov(WORK* w, item i, void (*remove_ck)(WORK*)) {
  w->shown = 0;
  if (!owner_kept(w)) return;
  PLW* o = obj_owner(w);
  uint8_t worn = o->char_work[i == item::mask ? item_mask_worn : item_nails_worn];
  uint8_t& event = o->char_work[i == item::mask ? item_mask_event : item_nail_event];
  if (worn != 0) {
    if (event != 0) {
      event = 0;
      if (countdown(w) != 0) {
        countdown(w) = static_cast<uint8_t>(countdown(w) - 1);
      } else {
        remove_ck(w);
      }
    }
    w->shown = o->wk.shown;
    for (int k = 0; k < 3; k++) w->rgb[k] = o->wk.rgb[k];
  }
  // The picture restarts every frame: the item shows the first frame of the animation.
  worn_picture(w, o, i);
  w->facing = o->wk.facing;
}

// ---- Dropped items ----

void dropped_int(WORK* w, item i, const uint32_t (&steps)[2], const char* steps_name) {
  PLW* o = obj_owner(w);
  w->phase = static_cast<uint8_t>(w->phase + 1);
  if (i == item::mask) {
    o->char_work[item_mask_worn] = 0;
  } else {
    o->variant = 0;
    o->char_work[item_nails_worn] = 0;
  }
  w->char_data = o->wk.char_data;
  dropped_anim(w, o, i == item::mask ? 0 : 2);
  obj_at_owner(w, o);
  w->x_int = static_cast<int16_t>(o->wk.x_int - obj_scaled(throw_back, w->scale_x));
  w->y_int = static_cast<int16_t>(o->wk.y_int + obj_scaled(throw_rise, w->scale_y));
  // Thrown toward the middle of the stage, whatever the facing.
  w->speed_x = o->wk.x_int > 0 ? -throw_speed_x : throw_speed_x;
  w->speed_y = throw_speed_y;
  w->accel_x = 0;
  w->accel_y = throw_pull;
  w->facing = o->wk.facing;
  obj_setup(w, soft, true, true);
  if (!owner_kept(w)) return;
  obj_dispatch(steps, w->rtn[0], steps_name, w);
}

void dropped_shown(WORK* w) {
  if (!work_linked(w)) return;
  const PLW* o = obj_owner(w);
  w->shown = o->element_running == element_hidden ? 0 : o->wk.shown;
}

void dropped_fall(WORK* w, uint32_t lying_anim) {
  const PLW* o = obj_owner(w);
  pl_rate_add(w);
  if (w->y_int < o->floor_y) {
    w->y_int = o->floor_y;
    w->y_frac = 0;
    w->rtn[0] = lying;
    dropped_anim(w, o, lying_anim);
  }
  obj_call::ef_char_move(w);
}

// The fighter standing in play, on the ground, not crouching, in its routine 0 with mode 0 or
// 2, within reach of the item.
bool picks_up(const WORK* w, const PLW* o) {
  if (o->crouching != 0 || o->airborne != 0 || o->wk.phase != 1 || o->wk.rtn[0] != 0) return false;
  if (o->wk.rtn[1] != 0 && o->wk.rtn[1] != 2) return false;
  int32_t dx = static_cast<int16_t>(w->x_int - o->wk.x_int);
  return (dx < 0 ? -dx : dx) < reach;
}

void picked_up(WORK* w) {
  w->rtn[0] = falling;
  w->phase = static_cast<uint8_t>(w->phase + 2);
  Push_work(w);
}

}  // namespace

extern "C" {

// ---- Creators ----

WORK* efct08_mask_set(PLW* p) { return make(p, efct08_mask_move, "efct08_mask_set: owner is not a player record"); }
WORK* efct08_nail_set(PLW* p) { return make(p, efct08_nail_move, "efct08_nail_set: owner is not a player record"); }
void mask_set(PLW* p) { make(p, mask_move, "mask_set: owner is not a player record"); }
void nail_set(PLW* p) { make(p, nail_move, "nail_set: owner is not a player record"); }

// ---- Move entries ----

void efct08_mask_move(WORK* w) { entry(w, 1, false, efct08_mask_jmp_tbl__95, "efct08_mask_jmp_tbl__95"); }
void efct08_nail_move(WORK* w) { entry(w, 2, false, efct08_nail_jmp_tbl__207, "efct08_nail_jmp_tbl__207"); }
void mask_move(WORK* w) { entry(w, 1, true, mask_jmp_tbl__133, "mask_jmp_tbl__133"); }
void nail_move(WORK* w) { entry(w, 2, true, nail_jmp_tbl__247, "nail_jmp_tbl__247"); }

// ---- Worn mask and nails ----

void efct08_mask_int(WORK* w) {
  worn_int(w, mask_countdown);
  efct08_mask_mov(w);
}

void efct08_nail_int(WORK* w) {
  worn_int(w, nail_countdown);
  efct08_nail_mov(w);
}

void efct08_mask_mov(WORK* w) {
  worn_mov(w, item::mask, mask_remove_ck);
  if (!work_linked(w)) return;
  const PLW* o = obj_owner(w);
  obj_at_owner(w, o);
  w->x_int = static_cast<int16_t>(o->wk.x_int + o->shake_offset);
}

void efct08_nail_mov(WORK* w) {
  worn_mov(w, item::nails, nail_remove_ck);
  if (!work_linked(w)) return;
  // Only the integer parts: the fractions and z stay as the int left them.
  const PLW* o = obj_owner(w);
  w->x_int = static_cast<int16_t>(o->wk.x_int + o->shake_offset);
  w->y_int = o->wk.y_int;
}

void mask_remove_ck(WORK* w) {
  if ((Rnd() & 3) != 0) return;
  PLW* o = obj_owner(w);
  countdown(w) = mask_countdown;
  mask_call::VorqSnd_pl_vo_Req(o, voice_lost);
  // The worn mask stays drawn until the dropped mask's int clears the worn byte.
  mask_set(o);
}

void nail_remove_ck(WORK* w) {
  if ((Rnd() & 3) != 0) return;
  PLW* o = obj_owner(w);
  countdown(w) = nail_countdown;
  mask_call::VorqSnd_pl_vo_Req(o, voice_lost);
  mask_call::VorqSnd_pl_vo_Req(o, voice_nails);
  // Without a dropped object the nails are still worn and drawn: the boxes and +406 stay too.
  if (make(o, nail_move, "nail_remove_ck: owner is not a player record") == nullptr) return;
  o->variant = 0;
  install_nail_less(o);
}

void mask_char_set(WORK* w, PLW* o) { worn_picture(w, o, item::mask); }
void nail_char_set(WORK* w, PLW* o) { worn_picture(w, o, item::nails); }
void mask_char_set2(WORK* w, int32_t n) { dropped_anim(w, obj_owner(w), static_cast<uint32_t>(n)); }
void nail_char_set2(WORK* w, int32_t n) { dropped_anim(w, obj_owner(w), static_cast<uint32_t>(n)); }

// ---- Dropped mask and nails ----

void mask_int(WORK* w) {
  dropped_int(w, item::mask, mask_mov_jmp__150, "mask_mov_jmp__150");
  dropped_shown(w);
}

void nail_int(WORK* w) {
  dropped_int(w, item::nails, nail_mov_jmp__264, "nail_mov_jmp__264");
  dropped_shown(w);
}

void mask_mov(WORK* w) {
  if (!owner_kept(w)) return;
  obj_dispatch(mask_mov_jmp__150, w->rtn[0], "mask_mov_jmp__150", w);
  dropped_shown(w);
}

void nail_mov(WORK* w) {
  if (!owner_kept(w)) return;
  obj_dispatch(nail_mov_jmp__264, w->rtn[0], "nail_mov_jmp__264", w);
  dropped_shown(w);
}

void mask_mv0(WORK* w) { dropped_fall(w, 1); }
void nail_mv0(WORK* w) { dropped_fall(w, 3); }

void mask_mv1(WORK* w) {
  PLW* o = obj_owner(w);
  if (!picks_up(w, o)) {
    obj_call::ef_char_move(w);
    return;
  }
  o->char_work[item_mask_worn] = 1;
  mask_call::VorqSnd_cm_vo_Req(o, voice_mask_back);
  picked_up(w);
}

void nail_mv1(WORK* w) {
  PLW* o = obj_owner(w);
  if (!picks_up(w, o)) {
    obj_call::ef_char_move(w);
    return;
  }
  o->variant = 1;
  o->char_work[item_nails_worn] = 1;
  mask_call::VorqSnd_pl_vo_Req(o, voice_nails_back);
  mask_call::VorqSnd_pl_vo_Req(o, voice_nails);
  picked_up(w);
  install_normal(o);
}

}  // extern "C"
