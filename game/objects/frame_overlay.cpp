// The frame overlays' entry, start and follow step.
#include "game/objects/frame_overlay.h"

#include "game/objects/obj_display.h"

namespace {

constexpr uint8_t blend_overlay = 1;
constexpr int16_t z_back_by = 4;
constexpr uint32_t lit_flag = 0x400;
constexpr float lit_colour = 0.5f;

// No owner test in the entry: the mov step makes it.
constexpr obj_rules rules = {obj_owner_test::none,      true, 0, obj_scale_form::same, obj_colour_form::all, -1,
                             obj_prio_form::keep, obj_pause_rule::both};

}  // namespace

void obj_overlay_entry(WORK* w, const uint32_t (&phases)[4], const char* name) {
  if (obj_enter(w, rules) == obj_runs) obj_dispatch(phases, obj_phase(w), name, w);
}

void obj_overlay_int(WORK* w, const obj_overlay& f) {
  const PLW* o = obj_owner(w);
  w->phase = static_cast<uint8_t>(w->phase + 1);
  w->char_data = o->wk.char_data;
  // With nothing playing, the follower step starts what the frame names or hides the overlay.
  w->kind[work_kind34_byte] = 0;
  f.follow(w);
  if (f.z_back) w->rate[0] = w->rate[1] = 0.0f;
  obj_at_owner(w, o);
  if (f.z_back) {
    int16_t z = static_cast<int16_t>((static_cast<uint32_t>(o->wk.z) >> 16) - z_back_by);
    w->z = static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(z)) << 16) |
                                (static_cast<uint32_t>(o->wk.z) & 0xFFFFu));
  }
  w->prio = f.first_prio;
  w->stack = o->wk.stack;
  w->facing = 0;
  // Drawn unmirrored on its first frame; the follow step takes the owner's facing.
  obj_setup(w, blend_overlay, true, w->shown != 0);
  if (f.lit_first) {
    w->disp_flags |= lit_flag;
    for (float& c : w->rgb) c = lit_colour;
  }
}

void obj_overlay_mov(WORK* w, const obj_overlay& f) {
  const PLW* o = obj_owner(w);
  if (w->char_id != o->wk.char_id) {
    Push_work(w);
    return;
  }
  f.follow(w);
  w->facing = o->wk.facing;
  obj_at_owner(w, o);
  if (f.prio_by != 0) obj_stack_prio(w, o, f.prio_by);
}
