// Character 0x2a's effects and frame overlays. Kind 0 plays once where it was made; kind 1 plays
// one of seven placed variants beside the fighter; kind 2 is a picture held to the camera for as
// long as the fighter's move state +394 lasts; kind 3 plays on the opponent, placed by the
// opponent's character, and holds the opponent's frame while its own frames are marked. The
// front overlay is lit at half colour on its first frame.
#include "game/flow/screen_scroll.h"
#include "game/objects/frame_overlay.h"
#include "game/objects/obj_display.h"
#include "game/objects/object_steps.h"

namespace {

constexpr int8_t stack_effect = 2, stack_picture = 4;
constexpr uint8_t blend_still = 5, blend_placed = 1;
constexpr uint32_t anim_still = 55, anim_picture = 61, anim_on_opponent = 62;
// The camera picture: 64.0 x 32.0 at the camera's x - 224, y + 224.
constexpr float picture_scale_x = 64.0f, picture_scale_y = 32.0f;
constexpr int16_t picture_dx = -224, picture_dy = 224;
// Kind 3 holds the opponent's frame this many frames on each of its marked frames.
constexpr uint8_t opponent_hold = 32;
constexpr uint32_t character_records = 48;  // type03_tbl__160: {dx, dy} by character id

struct variant_row {
  uint8_t anim;
  int16_t dx, dy;  // unscaled: dx toward the owner's facing, dy up
};
constexpr uint8_t variants = 7;
constexpr variant_row variant_rows[variants] = {{56, 38, 30}, {56, 44, 16}, {56, 24, 26}, {57, 24, 26},
                                                {57, 5, 46},  {58, 14, 38}, {57, 4, 39}};

constexpr obj_rules rules = {obj_owner_test::id_and_damage, false, 0, obj_scale_form::none, obj_colour_form::none,
                             -1, obj_prio_form::keep, obj_pause_rule::opponent};

constexpr obj_overlay behind = {free_char_set_0028DC00, -1, -1, false, false};
constexpr obj_overlay front = {efct_char_set_0028DC80, 1, 1, false, true};

// What the starts share: animation n, the owner's display block, set up with the owner's palette
// and margins 16, 16, 32, 32, shown, in stack `stack`, drawn with `blend`. Place and facing are
// the caller's.
void start(WORK* w, uint32_t n, int8_t stack, uint8_t blend) {
  const PLW* o = obj_owner(w);
  obj_begin(w, n);
  obj_copy_display(w, o);
  w->stack = stack;
  obj_setup(w, blend, true);
}

// The kinds that end with their animation: hidden on its last frame, released on the next.
void play_once(WORK* w) {
  if (obj_step(w) != 0) obj_hide_to_die(w);
}

}  // namespace

extern "C" {

uint32_t pls2a_set(PLW* owner, int32_t kind, int32_t variant) {
  if (!obj_kind_fits(pls2a_jmp_tbl__96, kind, "pls2a_set: kind past pls2a_jmp_tbl__96")) return 0;
  // Kind 1 places its variant from a row of seven: another number has no row.
  if (kind == 1 && static_cast<uint8_t>(variant) >= variants) {
    port_asm_hole("pls2a_set: kind 1 variant past its seven rows");
    return 0;
  }
  return port_addr(obj_create(owner, "pls2a_set: owner is not a player record",
                              {obj_list, port_slot_of(pls2a_move), -1, static_cast<uint8_t>(kind),
                               static_cast<uint8_t>(variant)}));
}

void pls2a_move(WORK* w) {
  if (obj_enter(w, rules) == obj_runs) obj_dispatch(pls2a_jmp_tbl__96, w->kind[work_kind_byte], "pls2a_jmp_tbl__96", w);
}

void type00_move_0028D4B0(WORK* w) { obj_dispatch(pls2a_ty00_tbl__106, obj_phase(w), "pls2a_ty00_tbl__106", w); }
void type01_move_0028D610(WORK* w) { obj_dispatch(pls2a_ty01_tbl__122, obj_phase(w), "pls2a_ty01_tbl__122", w); }
void type02_move_0028D7F0(WORK* w) { obj_dispatch(pls2a_ty02_tbl__139, obj_phase(w), "pls2a_ty02_tbl__139", w); }
void type03_move_0028D970(WORK* w) { obj_dispatch(pls2a_ty03_tbl__155, obj_phase(w), "pls2a_ty03_tbl__155", w); }

void type00_int_0028D4D0(WORK* w) {
  const PLW* o = obj_owner(w);
  start(w, anim_still, stack_effect, blend_still);
  w->facing = o->wk.facing;
  obj_at_owner(w, o);
}

void type00_mov_0028D5D0(WORK* w) { play_once(w); }

void type01_int_0028D630(WORK* w) {
  const PLW* o = obj_owner(w);
  uint8_t v = w->kind[work_sub_kind_byte];
  if (v >= variants) {
    // Only a record written past the creator reaches here.
    port_asm_hole(port_hole_name_at("pls2a kind 1 variant", v));
    Push_work(w);
    return;
  }
  const variant_row& r = variant_rows[v];
  start(w, r.anim, stack_effect, blend_placed);
  w->facing = o->wk.facing;
  obj_at_owner(w, o);
  obj_offset_x(w, o->wk.x_int, r.dx, o->wk.facing != 0);
  w->y_int = static_cast<int16_t>(o->wk.y_int + r.dy);
}

void type02_int_0028D810(WORK* w) {
  const PLW* o = obj_owner(w);
  start(w, anim_picture, stack_picture, blend_still);
  w->facing = 0;
  w->scale_x = picture_scale_x;
  w->scale_y = picture_scale_y;
  obj_at_owner(w, o);
  const SCROLL_WORK* s = reinterpret_cast<const SCROLL_WORK*>(scroll_work);
  w->x_int = static_cast<int16_t>(s->x.whole + picture_dx);
  w->y_int = static_cast<int16_t>(s->y.whole + picture_dy);
}

void type02_mov_0028D940(WORK* w) {
  if (obj_owner(w)->element_running == 0) obj_hide_to_die(w);
}

void type03_int_0028D990(WORK* w) {
  const PLW* o = obj_owner(w);
  const PLW* opp = pl_opponent(o);
  start(w, anim_on_opponent, stack_effect, blend_placed);
  w->facing = opp->wk.facing;
  obj_at_owner(w, opp);
  uint8_t id = opp->wk.char_id;
  int16_t dx = 0, dy = 0;
  if (id < character_records) {
    dx = type03_tbl__160[2 * id];
    dy = type03_tbl__160[2 * id + 1];
  } else {
    port_asm_hole(port_hole_name_at("type03_tbl__160", id));
  }
  obj_offset_x(w, w->x_int, obj_scaled_h(o, dx), opp->wk.facing == 0);
  w->y_int = static_cast<int16_t>(w->y_int + obj_scaled_v(o, dy));
}

void type03_mov_0028DB70(WORK* w) {
  bool ended = obj_step(w) != 0;
  if (w->frame_b3 != 0) pl_opponent(obj_owner(w))->wk.frame_timer = opponent_hold;
  if (ended) obj_hide_to_die(w);
}

void efct_die_0028DBE0(WORK* w) { obj_die_erase(w); }
void efct_ers_0028DBF0(WORK* w) { obj_ers(w); }

// ---- The frame overlays ----

void efct2a_set(PLW* owner) {
  free_set_0028CF20(owner);
  efct_set_0028D020(owner);
}

void free_move_0028D090(WORK* w) { obj_overlay_entry(w, free_jmp_tbl__60, "free_jmp_tbl__60"); }
void efct_move_0028D120(WORK* w) { obj_overlay_entry(w, efct_jmp_tbl__67, "efct_jmp_tbl__67"); }
void free_int_0028D1B0(WORK* w) { obj_overlay_int(w, behind); }
void efct_int_0028D260(WORK* w) { obj_overlay_int(w, front); }
void free_mov_0028D320(WORK* w) { obj_overlay_mov(w, behind); }
void efct_mov_0028D3B0(WORK* w) { obj_overlay_mov(w, front); }

}  // extern "C"
