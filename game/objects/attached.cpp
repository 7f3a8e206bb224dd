// The attached objects' shared creator, move-entry head, start and end forms.
#include "game/objects/attached.h"

#include <stddef.h>
#include <string.h>

#include "game/player/char_frame.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"

namespace obj_call {

port_routine<void(WORK*, uint32_t, uint32_t)> ef_char_set{::ef_char_set, ::ef_char_set};
port_routine<int32_t(WORK*)> ef_char_move{::ef_char_move, ::ef_char_move};
port_routine<int32_t(WORK*)> screen_lr_ck{::screen_lr_ck, ::screen_lr_ck};

}  // namespace obj_call

namespace {

constexpr uint32_t scale_block = offsetof(WORK, scale_x);  // +72..+83
constexpr uint32_t scale_bytes = 12;
constexpr uint32_t colour_block = offsetof(WORK, alpha);   // +96..+111
constexpr uint32_t colour_bytes = 16;
constexpr uint32_t anim_table_word = 12;                    // base +12
constexpr uint8_t margin_v = 16, margin_h = 32;
constexpr uint8_t draw_mode = 4;

bool player_record(const PLW* p) { return p == &player_work[0] || p == &player_work[1]; }

void copy_block(WORK* to, const WORK* from, uint32_t at, uint32_t n) {
  memcpy(reinterpret_cast<uint8_t*>(to) + at, reinterpret_cast<const uint8_t*>(from) + at, n);
}

}  // namespace

WORK* obj_create(PLW* owner, const char* owner_hole, const obj_new& n) {
  if (!player_record(owner)) {
    port_asm_hole(owner_hole);
    return nullptr;
  }
  WORK* w = Pull_work(nullptr, n.list, pull_top);
  if (w == nullptr) return nullptr;
  w->owner = port_addr(owner);
  w->move = n.move;
  w->char_id = owner->wk.char_id;
  w->side = owner->side_no;
  w->wide_flag = 0;
  if (n.stack >= 0) w->stack = n.stack;
  w->kind[work_sub_kind_byte] = n.sub;
  w->kind[work_kind_byte] = n.kind;
  w->live = 1;
  return w;
}

obj_frame obj_entry(WORK* w, const obj_follow& f) {
  PLW* o = obj_owner(w);
  if (w->char_id != o->wk.char_id) {
    Push_work(w);
    return obj_released;
  }
  if (f.stack) w->stack = o->wk.stack;
  if (f.prio) w->prio = static_cast<int8_t>(o->wk.prio - 1);
  if (f.flags) w->disp_flags = o->wk.disp_flags | f.flag_or;
  if (f.scale) copy_block(w, &o->wk, scale_block, scale_bytes);
  if (f.colour) copy_block(w, &o->wk, colour_block, colour_bytes);
  if (f.pause && pl_opponent(o)->super_freeze != 0) return obj_paused;
  return obj_runs;
}

uint32_t obj_anim_table(const WORK* w) {
  uint32_t rec = w->char_data;
  if (!port_in_module(rec + offsetof(CHAR_DATA, anim), 4)) return 0;
  uint32_t base = *port_at<const uint32_t>(rec + offsetof(CHAR_DATA, anim));
  if (!port_in_module(base + anim_table_word, 4)) return 0;
  return base + *port_at<const uint32_t>(base + anim_table_word);
}

void obj_anim(WORK* w, uint32_t n) { obj_call::ef_char_set(w, obj_anim_table(w), n); }

void obj_begin(WORK* w, uint32_t n) {
  PLW* o = obj_owner(w);
  w->phase = static_cast<uint8_t>(w->phase + 1);
  w->char_data = o->wk.char_data;
  w->kind[work_kind34_byte] = 0;
  // Until the animation service draws a cell, nothing is drawn.
  w->ss_char = -1;
  obj_anim(w, n);
}

void obj_common(WORK* w, uint8_t blend) {
  PLW* o = obj_owner(w);
  w->set_up = 1;
  w->pal_base = o->wk.pal_base;
  w->shown = 1;
  w->facing = o->wk.facing;
  uint8_t* m = work_margins(w);
  m[0] = m[1] = margin_v;
  m[2] = m[3] = margin_h;
  w->trans_type = draw_mode;
  w->trans_no = blend;
}

void obj_start(WORK* w, uint32_t n, const obj_start_form& f) {
  PLW* o = obj_owner(w);
  obj_begin(w, n);
  w->x = o->wk.x;
  w->y = o->wk.y;
  w->z = o->wk.z;
  if (f.floor) {
    w->y_frac = 0;
    w->y_int = o->floor_y;
  }
  obj_common(w, f.blend);
}

void obj_die_wait_end(WORK* w) {
  if (obj_end(w)) {
    w->phase = static_cast<uint8_t>(w->phase + 1);
    Push_work(w);
    return;
  }
  obj_step(w);
}

void obj_die_erase(WORK* w) {
  w->phase = static_cast<uint8_t>(w->phase + 1);
  Push_work(w);
}

void obj_die_hide(WORK* w) {
  w->shown = 0;
  w->phase = static_cast<uint8_t>(w->phase + 1);
}

void obj_die_next(WORK* w) { w->phase = static_cast<uint8_t>(w->phase + 1); }

void obj_ers(WORK* w) { Push_work(w); }
