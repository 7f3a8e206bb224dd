// The visible part of fighter 0x0e's darkness: one effect that plays effect animation 6 once at
// the object it follows (the dark shell, or the fighter itself), 128 pixels (times the y scale)
// above it with the raised flag and then upside down, and is gone the frame after it ends.
#include "game/objects/attached.h"
#include "game/objects/object_steps.h"
#include "port/records/module_range.h"

namespace {

constexpr uint32_t darkness_anim = 6;
constexpr int32_t raise_height = 128;
constexpr uint16_t upside_down = 0x8000;  // +172: half a turn
constexpr uint8_t wide = 1;
constexpr uint8_t soft = 5;  // +39
constexpr uint32_t side_byte = 3;  // +35

enum : uint8_t { starting, playing, ending };

constexpr obj_rules rules = obj_display_rules(obj_stack_owner, obj_prio_form::owner_below, obj_pause_rule::both);

// The followed object, or nullptr (the hole reported once, the work released) when +20 names
// nothing in module memory.
const WORK* followed(WORK* w) {
  if (port_in_module(w->target, sizeof(WORK))) return port_at<const WORK>(w->target);
  port_asm_hole("darkness_eff_main: followed object");
  Push_work(w);
  return nullptr;
}

}  // namespace

extern "C" {

void darkness_eff_set(WORK* f, PLW* p, int32_t raised) {
  if (!port_in_module(port_addr(f), sizeof(WORK))) {
    port_asm_hole("darkness_eff_set: followed object");
    return;
  }
  obj_new n{obj_list, port_slot_of(darkness_eff_main), obj_stack_owner, static_cast<uint8_t>(raised), 0,
            obj_prio_form::owner_below};
  n.wide = wide;
  WORK* w = obj_create(p, "darkness_eff_set: owner is not a player record", n);
  if (w == nullptr) return;
  w->target = port_addr(f);
  w->kind[side_byte] = p->side_no;
  w->trans_type = 4;
  w->trans_no = soft;
  // The creator takes the followed place as it stands; the entry raises it from the first frame.
  obj_at_owner(w, f);
  w->char_data = f->char_data;
  w->facing = f->facing;
  w->set_up = 1;
  w->pal_base = f->pal_base;
  w->roll = raised != 0 ? upside_down : 0;
}

void darkness_eff_main(WORK* w) {
  if (obj_enter(w, rules) != obj_runs) return;
  const WORK* f = followed(w);
  if (f == nullptr) return;
  obj_at_owner(w, f);
  if (w->kind[work_kind_byte] != 0) w->y_int = static_cast<int16_t>(f->y_int + obj_scaled(raise_height, w->scale_y));
  switch (w->phase) {
    case starting:
      w->shown = 1;
      w->phase = playing;
      obj_call::ef_char_set(w, obj_anim_table(w), darkness_anim);
      return;
    case playing:
      obj_call::ef_char_move(w);
      // The end bit comes with the last frame before a loop record too: a looping animation
      // still plays once.
      if (obj_end(w)) {
        w->shown = 0;
        w->phase = ending;
      }
      return;
    case ending:
      Push_work(w);
      return;
    default:
      return;
  }
}

void dark_set_pos(WORK* w) {
  if (!port_in_module(w->owner, sizeof(PLW)) || !port_in_module(obj_owner(w)->opponent, sizeof(PLW))) {
    port_asm_hole("dark_set_pos: opponent");
    return;
  }
  const PLW* o = obj_owner(w);
  const PLW* e = port_at<const PLW>(o->opponent);
  w->facing = static_cast<uint8_t>(o->wk.facing ^ 1);
  w->y_int = o->wk.y_int;
  w->x_int = static_cast<int16_t>(2 * e->wk.x_int - o->wk.x_int);
}

}  // extern "C"
