// Character 0x24's effects and frame overlays. Kind 0 is a one-shot burst on the fighter's
// floor line 88 up; kind 1 rides on the fighter through a special move for as long as the
// fighter's frames name the move's behind-overlay animations 21-26, then plays its closing
// animation. The two overlays, made at the set-up, show what the fighter's frames name.
#include "game/objects/frame_overlay.h"
#include "game/objects/obj_display.h"
#include "game/player/char_frame.h"
#include "port/records/module_range.h"

namespace {

constexpr uint32_t anim_burst = 28, anim_ride = 29, anim_close = 30;
constexpr int16_t burst_rise = 88;
constexpr uint8_t ride_first = 21, ride_last = 26;  // the owner's byte 18 while the ride plays
constexpr uint8_t mode_special = 7;
constexpr uint8_t blend = 1;

constexpr obj_rules rules = {obj_owner_test::none,      true, 0, obj_scale_form::same, obj_colour_form::all, -1,
                             obj_prio_form::keep, obj_pause_rule::both};

constexpr obj_overlay behind = {free_char_set_002873C0, -1, -1, false, false};
constexpr obj_overlay front = {efct_char_set_00287440, 1, 1, false, false};
constexpr uint32_t behind_byte = 18;

uint8_t& step_of(WORK* w) { return w->rtn[0]; }

// Both kinds' start: the owner's place, priority -1 and stack, drawn with blend 1.
void start(WORK* w, uint32_t n) {
  obj_start(w, n, {false, blend});
  w->stack = obj_owner(w)->wk.stack;
  w->prio = -1;
}

// Byte 18 of the owner's current frame; 0 after a hole when that frame lies outside module memory.
uint8_t owner_behind_number(const PLW* o) {
  if (!port_in_module(o->wk.frame, sizeof(CHAR_FRAME))) {
    port_asm_hole("pls24: owner's frame outside module memory");
    return 0;
  }
  return port_at<const uint8_t>(o->wk.frame)[behind_byte];
}

bool in_special(const PLW* o) { return o->wk.phase == 1 && o->wk.rtn[0] == 0 && o->wk.rtn[1] == mode_special; }

}  // namespace

extern "C" {

uint32_t pls24_set(PLW* owner, int32_t kind) {
  if (!obj_kind_fits(pls24_jmp_tbl__126, kind, "pls24_set: kind past pls24_jmp_tbl__126")) return 0;
  return port_addr(obj_create(owner, "pls24_set: owner is not a player record",
                              {obj_list, port_slot_of(pls24_move), -1, static_cast<uint8_t>(kind), 0}));
}

void pls24_move(WORK* w) {
  if (obj_enter(w, rules) == obj_runs) {
    obj_dispatch(pls24_jmp_tbl__126, w->kind[work_kind_byte], "pls24_jmp_tbl__126", w);
  }
}

void type00_move_002875D0(WORK* w) { obj_dispatch(type00_jmp_tbl__133, obj_phase(w), "type00_jmp_tbl__133", w); }
void type01_move_00287710(WORK* w) { obj_dispatch(type01_jmp_tbl__149, obj_phase(w), "type01_jmp_tbl__149", w); }

void type00_int_002875F0(WORK* w) {
  start(w, anim_burst);
  w->y_int = static_cast<int16_t>(obj_owner(w)->floor_y + burst_rise);
}

void type00_mov_002876D0(WORK* w) {
  if (obj_step(w) != 0) obj_to_die(w);
}

void type01_int_00287730(WORK* w) {
  start(w, anim_ride);
  step_of(w) = 0;
}

void type01_mov_00287800(WORK* w) {
  const PLW* o = obj_owner(w);
  if (!in_special(o)) {
    step_of(w) = 0;
    obj_to_die(w);
    return;
  }
  obj_at_owner(w, o);
  if (step_of(w) == 0) {
    uint8_t b = owner_behind_number(o);
    if (b >= ride_first && b <= ride_last) {
      obj_step(w);
    } else {
      step_of(w) = 1;
      obj_anim(w, anim_close);
    }
    return;
  }
  if (obj_step(w) != 0) {
    step_of(w) = 0;
    obj_to_die(w);
  }
}

void efct_die_002873A0(WORK* w) { obj_die_erase(w); }
void efct_ers_002873B0(WORK* w) { obj_ers(w); }

// ---- The frame overlays ----

void efct24_set(PLW* owner) {
  free_set_00286F20(owner);
  efct_set_00286F90(owner);
}

void free_move_00287000(WORK* w) { obj_overlay_entry(w, free_jmp_tbl__54_00393610, "free_jmp_tbl__54_00393610"); }
void efct_move_00287090(WORK* w) { obj_overlay_entry(w, efct_jmp_tbl__61, "efct_jmp_tbl__61"); }
void free_int_00287120(WORK* w) { obj_overlay_int(w, behind); }
void efct_int_002871D0(WORK* w) { obj_overlay_int(w, front); }
void free_mov_00287280(WORK* w) { obj_overlay_mov(w, behind); }
void efct_mov_00287310(WORK* w) { obj_overlay_mov(w, front); }

}  // extern "C"
