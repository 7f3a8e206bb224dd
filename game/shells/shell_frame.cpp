// The shells' shared frame: creation, the owner test, placement, the standard set-up, flight and
// vanish steps that the object files run with their own constants.
#include "game/shells/shell_frame.h"

#include <string.h>

#include "game/player/char_frame.h"
#include "game/shells/shell_template.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t shell_list_word = 8;  // A+8: the shell animation list
constexpr uint32_t shrink_bits = 0x3F4CCCCD;  // 0.8
constexpr uint8_t pause_frames = 2;           // +143 at the first pause frame

bool player_record(const PLW* p) { return p == &player_work[0] || p == &player_work[1]; }

void set_phase_word(HITCK_WORK* s, uint8_t phase, uint8_t sub) {
  s->wk.phase = phase;
  s->wk.rtn[0] = sub;
  s->wk.rtn[1] = 0;
  s->wk.rtn[2] = 0;
}

}  // namespace

void shell_to_flight(HITCK_WORK* s) { set_phase_word(s, work_phase_move, 0); }
void shell_to_reaction(HITCK_WORK* s) { set_phase_word(s, work_phase_move, 1); }
void shell_to_die(HITCK_WORK* s) {
  s->wk.phase = work_phase_die;
  s->wk.rtn[0] = 0;
}

void shell_count_down(PLW* p) {
  if (p->live_shells != 0) p->live_shells = static_cast<uint8_t>(p->live_shells - 1);
}

HITCK_WORK* shell_create(PLW* owner, const shell_new& n) {
  if (!player_record(owner)) {
    port_asm_hole("shell creator owner");
    return nullptr;
  }
  HITCK_WORK* s = Pull_hitck(nullptr, work_list_hitck, pull_top);
  owner->registered_work = port_addr(s);
  if (s == nullptr) return nullptr;
  s->wk.owner = port_addr(owner);
  s->wk.move = n.entry;
  s->wk.char_id = owner->wk.char_id;
  s->wk.side = n.side_from_140 ? owner->wk.side : owner->side_no;
  s->wk.wide_flag = 0;
  s->wk.kind[shell_kind_byte] = n.kind;
  s->strength = owner->strength;
  s->wk.player_no = owner->wk.player_no;
  s->cc_timer = owner->cc_timer;
  s->vitality_level = owner->vitality_level;
  s->wk.stack = shell_stack;
  s->wk.live = 1;
  return s;
}

HITCK_WORK* shell_create_checked(PLW* owner, const shell_new& n, size_t kinds, const char* table) {
  if (n.kind >= kinds) {
    port_asm_hole(port_hole_name_at(table, n.kind));
    if (player_record(owner)) owner->registered_work = 0;
    return nullptr;
  }
  return shell_create(owner, n);
}

uint32_t shell_entry_cell(const uint32_t* table, size_t count, uint32_t kind, const char* name) {
  if (kind >= count) {
    port_asm_hole(port_hole_name_at(name, static_cast<int32_t>(kind)));
    return 0;
  }
  return table[kind];
}

bool shell_owner_test(HITCK_WORK* s) {
  if (s->wk.char_id == shell_owner(s)->wk.char_id) return true;
  Push_hitck(s);
  return false;
}

int16_t shell_offset_aligned(int16_t from, int32_t k, float scale, bool plus) {
  uint32_t product = ps2_float_mul(ps2_float_from_int(k), ps2_float_bits(scale));
  uint32_t base = ps2_float_from_int(from);
  uint32_t sum = plus ? ps2_float_add_aligned(base, product) : ps2_float_sub_aligned(base, product);
  return static_cast<int16_t>(ps2_float_to_int(sum));
}

void shell_place(HITCK_WORK* s, const PLW* o, int32_t kx, int32_t ky) {
  s->wk.x_int = shell_offset(o->wk.x_int, kx, o->wk.scale_x, o->wk.facing != 0);
  s->wk.y_int = shell_offset(o->wk.y_int, ky, o->wk.scale_y, true);
}

uint32_t shell_anim_list(const PLW* o) {
  uint32_t rec = o->wk.char_data;
  if (!port_in_module(rec + offsetof(CHAR_DATA, anim), 4)) return 0;
  uint32_t base = port_read32(rec + offsetof(CHAR_DATA, anim));
  if (!port_in_module(base + shell_list_word, 4)) return 0;
  return base + port_read32(base + shell_list_word);
}

void shell_anim(HITCK_WORK* s, uint32_t n) { shell_char_set(s, shell_anim_list(shell_owner(s)), n); }

namespace {

// The display fields a set-up takes from `from` but its scales, with screen margins `margin`.
void shell_look_unscaled(HITCK_WORK* s, const WORK* from, uint8_t margin) {
  s->wk.disp_flags = 0;
  s->wk.alpha = s->wk.rgb[0] = s->wk.rgb[1] = s->wk.rgb[2] = 1.0f;
  s->wk.set_up = 1;
  s->wk.pal_base = from->pal_base;
  memset(shell_margins(s), margin, 4);
  s->wk.shown = 1;
  s->wk.trans_type = shell_blend & 0xFF;
  s->wk.trans_no = shell_blend >> 8;
}

void shell_look_of(HITCK_WORK* s, const WORK* from, uint8_t margin) {
  shell_look_unscaled(s, from, margin);
  shell_scales_of(s, from);
}

}  // namespace

void shell_int_look(HITCK_WORK* s, const PLW* o, uint8_t margin) { shell_look_unscaled(s, &o->wk, margin); }

void shell_int_tail(HITCK_WORK* s, const WORK* from) { shell_look_of(s, from, shell_extent); }

void shell_show(HITCK_WORK* s, const PLW* o, uint8_t margin) {
  shell_look_of(s, &o->wk, margin);
  s->wk.facing = o->wk.facing;
}

namespace {

void hit_record_of(HITCK_WORK* s, uint8_t flags, int16_t hits, uint32_t list, bool first_record) {
  s->reflect_class = static_cast<int8_t>(flags);
  s->counter_flags[0] = flags;
  s->counter_flags[1] = flags;
  s->hit_count = hits;
  s->hit_count_start = hits;
  if (first_record) {
    pshl_tbl_set2(s, list);
  } else {
    pshl_tbl_set(s, list);
  }
}

}  // namespace

void shell_int(HITCK_WORK* s, const shell_int_form& f) {
  PLW* o = shell_owner(s);
  s->wk.phase = work_phase_move;
  s->wk.char_data = o->wk.char_data;
  hit_record_of(s, f.flags, f.hits, f.list, f.first_record);
  shell_anim(s, f.anim);
  s->wk.speed_x = o->wk.facing != 0 ? f.speed : -f.speed;
  s->wk.speed_y = 0;
  s->wk.x_int = shell_offset(o->wk.x_int, f.kx, o->wk.scale_x, o->wk.facing != 0);
  s->wk.y_int = shell_offset(o->wk.y_int, f.ky, o->wk.scale_y, true);
  shell_show(s, o, shell_extent);
  s->wk.timer0 = f.life;
}

void shell_held_int(HITCK_WORK* s, const shell_held_form& f) {
  PLW* o = shell_owner(s);
  s->wk.phase = work_phase_move;
  s->wk.char_data = o->wk.char_data;
  hit_record_of(s, 0, f.hits, f.list, false);
  shell_anim(s, f.anim);
  shell_show(s, o, f.margin);
  s->wk.timer0 = f.life;
}

bool shell_frozen(HITCK_WORK* s) {
  if (s->freeze == 0) return false;
  s->freeze--;
  return true;
}

shell_pause shell_pause_count(HITCK_WORK* s, uint8_t frames) {
  if (s->wk.rtn[0] == 0) return shell_pause::none;
  if (s->wk.rtn[1] == 0) {
    s->wk.count143 = frames;
    s->wk.rtn[1] = 1;
    return shell_pause::first;
  }
  uint8_t t = s->wk.count143;
  s->wk.count143 = static_cast<uint8_t>(t - 1);
  return t == 1 ? shell_pause::over : shell_pause::counting;
}

bool shell_paused(HITCK_WORK* s, uint32_t list) { return shell_paused(s, list, pause_frames, true); }

bool shell_paused(HITCK_WORK* s, uint32_t list, uint8_t count, bool step_first) {
  switch (shell_pause_count(s, count)) {
    case shell_pause::none:
      return false;
    case shell_pause::first:
      if (step_first) shell_char_move(s);
      break;
    case shell_pause::over:
      shell_to_flight(s);
      s->wk.live = 1;
      pshl_tbl_set(s, list);
      break;
    case shell_pause::counting:
      break;
  }
  return true;
}

bool shell_on_screen_with_life(HITCK_WORK* s) {
  bool on = screen_lr_ck(&s->wk) != 0;
  int16_t t = s->wk.timer0;
  if (on) {
    s->wk.timer0 = static_cast<int16_t>(t - 1);
  } else {
    s->wk.shown = 0;
  }
  return on && t > 0;
}

void shell_end_flight(HITCK_WORK* s) {
  s->wk.rtn[0] = s->wk.rtn[1] = s->wk.rtn[2] = 0;
  s->wk.phase = work_phase_die;
}

void shell_mov(HITCK_WORK* s) {
  if (shell_frozen(s) || shell_paused(s, shell_kind_u8(s))) return;
  if (!shell_on_screen_with_life(s)) shell_end_flight(s);
  shell_char_move(s);
  s->wk.x += s->wk.speed_x;
}

void shell_detach(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  if (s->reflected != 0) {
    PLW* p = shell_opponent(o);
    shell_count_down(p);
    if (p->registered_work == port_addr(s)) p->registered_work = 0;
    return;
  }
  o->registered_work = 0;
  shell_count_down(o);
}

void shell_die0(HITCK_WORK* s, uint32_t n) {
  s->wk.rtn[0]++;
  shell_detach(s);
  shell_anim(s, n);
}

void shell_die1(HITCK_WORK* s) {
  if (shell_ended(s)) {
    s->wk.rtn[0] = 0;
    s->wk.phase++;
  }
  shell_char_move(s);
}

void shell_die1_hide(HITCK_WORK* s) {
  if (shell_ended(s)) s->wk.shown = 0;
  shell_die1(s);
}

void shell_ers(HITCK_WORK* s) { Push_hitck(s); }

void shell_give_back(HITCK_WORK* s) {
  shell_release_move(s);
  shell_detach(s);
  shell_ers(s);
}

float shell_shrunk(float scale) { return ps2_float_value(ps2_float_mul(ps2_float_bits(scale), shrink_bits)); }

void shell_shrink(HITCK_WORK* s) {
  s->wk.scale_x = shell_shrunk(s->wk.scale_x);
  s->wk.scale_y = shell_shrunk(s->wk.scale_y);
}
