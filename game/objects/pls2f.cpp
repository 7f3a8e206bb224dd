// Fighter 0x2f's props and bombs, eight kinds on list 0. Kind 6 is the bomb its special lobs at
// the opponent: it bounces twice and explodes on its third landing, where the shell linked to it
// hits. Kind 5 is a throw's charge held on the opponent, exploding when the opponent is down and
// flying off otherwise. Kind 0 is a device above the owner that changes on the owner's signal;
// kinds 2 and 7 are the poses' bombs, 1, 3 and 4 the pictures of a win pose.
#include "game/objects/pls2f.h"

#include "game/effects/move_object_routines.h"
#include "game/objects/obj_display.h"
#include "game/objects/object_steps.h"

namespace pls2f_call {

port_routine<void(WORK*, int32_t)> VorqSnd_cw_vo_Req{::VorqSnd_cw_vo_Req, ::VorqSnd_cw_vo_Req};
port_routine<void(WORK*, int32_t, int32_t)> ef_bomb_set{::ef_bomb_set, ::ef_bomb_set};
port_routine<void(PLW*, int32_t)> pl_explose_sd{::pl_explose_sd, ::pl_explose_sd};
port_routine<void(WORK*)> pshl2f1_exp0_pull{::pshl2f1_exp0_pull, ::pshl2f1_exp0_pull};
port_routine<void(WORK*)> pshl2f1_exp1_pull{::pshl2f1_exp1_pull, ::pshl2f1_exp1_pull};

}  // namespace pls2f_call

namespace {

constexpr int8_t created_stack = 2;
constexpr uint8_t left_screen = 2;  // +0 of an object that went off the screen
constexpr uint8_t signal_byte = 988 - 960, alt_palette_byte = 994 - 960;
constexpr int16_t alt_palette_step = 2;
constexpr uint8_t owner_launch_routine = 3;  // the owner's +5 that sends the charges off at once

// Kind 0: 64 in front of the owner, kept within 160 of the camera's limits, 240 up.
constexpr int16_t device_dx = 64, device_margin = 160, device_rise = 240;
constexpr uint32_t device_anim = 86, device_anim_signal = 87;
// Kinds 2, 6, 7: 51 in front, 59 up; 16.16 speeds.
constexpr int16_t bomb_dx = 51, bomb_rise = 59;
constexpr uint32_t bomb_anim = 79;
constexpr int32_t lob_speed_y = 0x30000, lob_accel_y = -0xA000, rise_speed_y = 0x60000;
constexpr int32_t bounce1_speed_y = 0x40000, bounce1_accel_y = -0x8000;
constexpr int32_t bounce2_speed_y = 0x20000, bounce2_accel_y = -0x4000;
constexpr int32_t bomb_sound = 81;
constexpr int16_t bomb_blast_frames = 8;
// Kind 5: started 8 beside and 79 above the opponent, held 40 frames, flying 24.
constexpr int16_t charge_dx = 8, charge_rise = 79;
constexpr int16_t charge_hold = 40, charge_flight = 24;
constexpr uint8_t charge_flying = 2;
constexpr uint32_t charge_offsets = port_data_size_type05_ofs_tbl__200 / 8;
constexpr uint32_t charge_anims = port_data_size_type05_char_tbl__201;

PLW* owner(const WORK* w) { return obj_owner(w); }
const PLW* opponent(const WORK* w) { return pl_opponent(owner(w)); }
bool on_screen(WORK* w) { return obj_call::screen_lr_ck(w) == 1; }
void to_die(WORK* w) { obj_to_die(w); }

// The kinds that leave for good off the screen mark themselves so.
bool left(WORK* w) {
  if (on_screen(w)) return false;
  w->live = left_screen;
  to_die(w);
  return true;
}

// One 16.16 shift of the owner-to-opponent x distance, as a speed.
int32_t toward_opponent(const WORK* w, int32_t shift) { return (opponent(w)->wk.x - owner(w)->wk.x) >> shift; }

// After the motion step: true when the new y is below the owner's floor, which it is then put on.
bool landed(WORK* w) {
  pls2f_rate_sub(w);
  int16_t floor = owner(w)->floor_y;
  if ((w->y >> 16) >= floor) return false;
  w->y_int = floor;
  w->y_frac = 0;
  return true;
}

// The lobbed bombs' bounces: on landing the next step and its speeds.
void bounce(WORK* w, uint8_t next, int32_t speed_y, int32_t accel_y, int32_t shift) {
  if (landed(w)) {
    w->rtn[0] = next;
    w->speed_y = speed_y;
    w->accel_y = accel_y;
    w->speed_x = toward_opponent(w, shift);
  }
  obj_step(w);
}

// The poses' bombs explode as effects only: one first blast and two more.
void blast(WORK* w) {
  to_die(w);
  pls2f_call::pshl2f1_exp0_pull(w);
  pls2f_call::pshl2f1_exp1_pull(w);
  pls2f_call::pshl2f1_exp1_pull(w);
}

// The bombs' start: 51 in front of the owner, 59 above its floor, falling at 0.625 a frame.
void bomb_int(WORK* w, int32_t speed_x, int32_t speed_y) {
  PLW* o = owner(w);
  pls2f_init_comn(w, o);
  w->kind[work_kind34_byte] = 0;
  pls2f_char_set(w, bomb_anim);
  obj_offset_x(w, o->wk.x_int, bomb_dx, o->wk.facing != 0);
  w->y_int = static_cast<int16_t>(o->floor_y + bomb_rise);
  w->speed_x = speed_x;
  w->speed_y = speed_y;
  w->accel_x = 0;
  w->accel_y = lob_accel_y;
}

struct kind_form {
  int8_t stack;
  int8_t prio_by;
  bool palette;  // the owner's palette, 2 further on while its +994 is 1
};

// The kind routines' common frame: the display block, the stack and priority, the phase cell.
template <size_t N>
void kind_frame(WORK* w, const kind_form& k, const uint32_t (&table)[N], const char* name) {
  const PLW* o = owner(w);
  obj_copy_display(w, o);
  obj_stack_prio(w, o, k.prio_by);
  w->stack = k.stack;
  obj_dispatch(table, obj_phase(w), name, w);
  if (!k.palette) return;
  w->pal_base = static_cast<int16_t>(o->wk.pal_base + (o->char_work[alt_palette_byte] == 1 ? alt_palette_step : 0));
}

constexpr kind_form front = {2, 1, false}, front_5 = {5, 1, false}, behind = {2, -1, false},
                    behind_tinted = {2, -1, true};

template <size_t N>
void step_of(WORK* w, const uint32_t (&table)[N], const char* name) {
  obj_dispatch(table, w->rtn[0], name, w);
}

// The charge's flight: 24 frames along one of the four random paths.
void charge_fly(WORK* w) {
  w->timer0 = charge_flight;
  w->rtn[0] = charge_flying;
  type05_rate_set(w);
}

}  // namespace

extern "C" {

// Rule modules reach the creator by name: a kind past the kind table would never run a routine
// or end, so it makes nothing.
uint32_t pls2f_set(PLW* o, int32_t kind, int32_t sub) {
  if (static_cast<uint32_t>(kind) >= port_data_size_pls2f_jmp_tbl__58 / 4) {
    port_asm_hole(port_hole_name_at("pls2f_jmp_tbl__58", kind));
    return 0;
  }
  WORK* w = obj_create(o, "pls2f_set: owner is not a player record",
                       {obj_list, port_slot_of(pls2f_move), created_stack, static_cast<uint8_t>(kind),
                        static_cast<uint8_t>(sub), obj_prio_form::owner_below, false, 1});
  return w != nullptr ? port_addr(w) : 0;
}

void pls2f_move(WORK* w) {
  constexpr obj_rules rules = {obj_owner_test::id, false, 0, obj_scale_form::none, obj_colour_form::none,
                               -1, obj_prio_form::keep, obj_pause_rule::opponent};
  if (obj_enter(w, rules) == obj_runs) obj_dispatch(pls2f_jmp_tbl__58, w->kind[work_kind_byte], "pls2f_jmp_tbl__58", w);
}

void pls2f_char_set(WORK* w, int32_t n) { obj_anim(w, static_cast<uint32_t>(n)); }

void pls2f_init_comn(WORK* w, PLW* o) {
  w->shown = 1;
  w->phase = static_cast<uint8_t>(w->phase + 1);
  w->set_up = 1;
  w->char_data = o->wk.char_data;
  w->pal_base = o->wk.pal_base;
  w->facing = o->wk.facing;
  obj_copy_display(w, o);
  w->trans_type = 4;
  w->trans_no = 5;
  uint8_t* m = work_margins(w);
  m[0] = m[1] = 16;
  m[2] = m[3] = 32;
}

void pls2f_rate_sub(WORK* w) {
  auto add = [](int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); };
  w->x = add(w->x, w->speed_x);
  w->speed_x = add(w->speed_x, w->accel_x);
  w->y = add(w->y, w->speed_y);
  w->speed_y = add(w->speed_y, w->accel_y);
}

void pls2f_die(WORK* w) { obj_ers(w); }
void pls2f_ers(WORK* w) { obj_ers(w); }

// ---- The kind routines ----

void type00_move_00291BE0(WORK* w) { kind_frame(w, front, type00_move_jmp_tbl__68, "type00_move_jmp_tbl__68"); }
void type01_move_00291DF0(WORK* w) { kind_frame(w, front_5, pls2f_type01_jmp_tbl, "pls2f_type01_jmp_tbl"); }
void type02_move_00291F00(WORK* w) { kind_frame(w, behind_tinted, pls2f_type02_jmp_tbl, "pls2f_type02_jmp_tbl"); }
void type03_move_002922B0(WORK* w) { kind_frame(w, behind, pls2f_type03_jmp_tbl, "pls2f_type03_jmp_tbl"); }
void type04_move_00292420(WORK* w) { kind_frame(w, behind, pls2f_type04_jmp_tbl, "pls2f_type04_jmp_tbl"); }
void type05_move_002924F0(WORK* w) { kind_frame(w, behind_tinted, pls2f_type05_jmp_tbl, "pls2f_type05_jmp_tbl"); }
// The bomb does not outlive a presentation that hides the players.
void type06_move_00292A10(WORK* w) {
  if (sys_work()->ko_hold == -1) {
    Push_work(w);
    return;
  }
  kind_frame(w, behind, pls2f_type06_jmp_tbl, "pls2f_type06_jmp_tbl");
}
void type07_move_00292E10(WORK* w) { kind_frame(w, behind_tinted, type07_move_jmp_tbl__308, "type07_move_jmp_tbl__308"); }

// ---- Kind 0: the device ----

void type00_int_00291C60(WORK* w) {
  PLW* o = owner(w);
  const SCROLL_WORK* s = reinterpret_cast<const SCROLL_WORK*>(scroll_work);
  pls2f_init_comn(w, o);
  w->kind[work_kind34_byte] = 0;
  pls2f_char_set(w, device_anim);
  int32_t x;
  if (o->wk.facing != 0) {
    x = o->wk.x_int + device_dx;
    if (x > s->right_limit + device_margin) x = s->right_limit + device_margin;
  } else {
    x = o->wk.x_int - device_dx;
    if (x < s->left_limit - device_margin) x = s->left_limit - device_margin;
  }
  w->x_int = static_cast<int16_t>(x);
  w->y_int = static_cast<int16_t>(o->floor_y + device_rise);
}

void type00_mov_00291D40(WORK* w) {
  if (!left(w)) step_of(w, type00_mv_jmp__85, "type00_mv_jmp__85");
}

void type00_mv00(WORK* w) {
  if (owner(w)->char_work[signal_byte] == 1) {
    w->rtn[0] = 1;
    pls2f_char_set(w, device_anim_signal);
    return;
  }
  obj_step(w);
}

void pls2f_mv_com00(WORK* w) {
  obj_step(w);
  if (obj_end(w)) to_die(w);
}

// ---- Kinds 1, 3 and 4: the win pose's pictures ----

void type01_int_00291E70(WORK* w) {
  pls2f_init_comn(w, owner(w));
  pls2f_char_set(w, w->kind[work_kind34_byte]);
}
void type01_mov_00291EB0(WORK* w) {
  if (!left(w)) pls2f_mv_com00(w);
}

void type03_int_00292330(WORK* w) { type01_int_00291E70(w); }
// Switches to its second animation (+34 + 2) when the owner's animation ends.
void type03_mov_00292370(WORK* w) {
  if (w->rtn[0] == 0 && obj_end(&owner(w)->wk)) {
    w->rtn[0] = 1;
    w->kind[work_kind34_byte] = static_cast<uint8_t>(w->kind[work_kind34_byte] + 2);
    pls2f_char_set(w, w->kind[work_kind34_byte]);
    return;
  }
  obj_step(w);
}

void type04_int_002924A0(WORK* w) { type01_int_00291E70(w); }
void type04_mov_002924E0(WORK* w) { obj_step(w); }

// ---- Kinds 2, 6 and 7: the bombs ----

void type02_int_00291FD0(WORK* w) { bomb_int(w, toward_opponent(w, 6), lob_speed_y); }
void type02_mov_00292080(WORK* w) {
  if (!left(w)) step_of(w, type02_mv_jmp__128, "type02_mv_jmp__128");
}
void type02_mv00(WORK* w) { bounce(w, 1, bounce1_speed_y, bounce1_accel_y, 6); }
void type02_mv01(WORK* w) { bounce(w, 2, bounce2_speed_y, bounce2_accel_y, 7); }
void type02_mv02(WORK* w) {
  if (landed(w)) blast(w);
  obj_step(w);
}

void type06_int_00292AC0(WORK* w) { bomb_int(w, toward_opponent(w, 7), lob_speed_y); }
// Frozen in the air while either player is held by a super's flash.
void type06_mov_00292B70(WORK* w) {
  if (left(w)) return;
  if (player_work[0].super_freeze != 0 || player_work[1].super_freeze != 0) return;
  step_of(w, type06_mv_jmp__274, "type06_mv_jmp__274");
}
void type06_mv00(WORK* w) { bounce(w, 1, bounce1_speed_y, bounce1_accel_y, 7); }
void type06_mv01(WORK* w) { bounce(w, 2, bounce2_speed_y, bounce2_accel_y, 8); }
// The third landing: the explosion, then eight hidden frames while the linked shell hits here.
void type06_mv02(WORK* w) {
  if (!landed(w)) {
    obj_step(w);
    return;
  }
  w->rtn[0] = 3;
  pls2f_call::VorqSnd_cw_vo_Req(w, bomb_sound);
  w->timer0 = bomb_blast_frames;
  pls2f_call::ef_bomb_set(w, 0, 0);
}
void type06_mv03(WORK* w) {
  w->shown = 0;
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  if (w->timer0 != 0) return;
  w->rtn[0] = 0;
  to_die(w);
}

void type07_int_00292EE0(WORK* w) { bomb_int(w, 0, rise_speed_y); }
void type07_mov_00292F80(WORK* w) {
  if (left(w)) return;
  if (landed(w)) blast(w);
  obj_step(w);
}

// ---- Kind 5: the throw's charges ----

// Rule modules pass the sub-kind unchecked: one past the charge tables is erased here.
void type05_int_002925C0(WORK* w) {
  PLW* o = owner(w);
  const PLW* e = opponent(w);
  uint8_t sub = w->kind[work_sub_kind_byte];
  if (sub >= charge_anims || sub >= charge_offsets) {
    port_asm_hole(port_hole_name_at(sub >= charge_anims ? "type05_char_tbl__201" : "type05_ofs_tbl__200", sub));
    Push_work(w);
    return;
  }
  pls2f_init_comn(w, o);
  w->shown = 0;  // first drawn on its first mov frame
  obj_offset_x(w, e->wk.x_int, charge_dx, e->wk.facing == 0);
  w->y_int = static_cast<int16_t>(e->wk.y_int + charge_rise);
  w->kind[work_kind34_byte] = type05_char_tbl__201[sub];
  pls2f_char_set(w, w->kind[work_kind34_byte]);
  w->speed_x = type05_ofs_tbl__200[2 * sub];
  w->speed_y = type05_ofs_tbl__200[2 * sub + 1];
  w->timer0 = charge_hold;
  w->accel_x = w->accel_y = 0;
}

void type05_mov_00292690(WORK* w) {
  if (!on_screen(w)) {
    to_die(w);
    return;
  }
  w->shown = 1;
  step_of(w, type05_mv_jmp__209, "type05_mv_jmp__209");
}

// Held on the opponent's hold point; after 40 frames it explodes on a knocked-down opponent,
// else flies off. The owner's launch routine sends it off at once.
void type05_mv00(WORK* w) {
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  if (w->timer0 >= 0) {
    if (owner(w)->wk.rtn[0] == owner_launch_routine) {
      charge_fly(w);
      return;
    }
    type05_pos_set(w);
    obj_step(w);
    return;
  }
  PLW* e = pl_opponent(owner(w));
  if (e->caught_or_out == 0) {
    charge_fly(w);
    return;
  }
  obj_hide_to_die(w);
  int32_t dx = static_cast<int32_t>(Rnd() & 63) - 32;
  int32_t dy = static_cast<int32_t>(Rnd() & 63) - 32;
  pls2f_call::ef_bomb_set(w, dx, dy);
  if (w->kind[work_sub_kind_byte] == 0) pls2f_call::pl_explose_sd(e, 0);
}

void type05_mv01(WORK* w) {
  if (obj_end(w)) {
    to_die(w);
    return;
  }
  obj_step(w);
}

void type05_mv02(WORK* w) {
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  if (w->timer0 < 0) {
    to_die(w);
    return;
  }
  pls2f_rate_sub(w);
  obj_step(w);
}

}  // extern "C"
