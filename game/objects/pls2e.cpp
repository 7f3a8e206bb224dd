// Fighter 0x2e's objects, which only draw. The backdrop is a screen-wide picture on stack 7 held
// on the camera and the owner's floor while a knock-out presentation hides the players. The
// figures (kinds 0-6) stand beside or over the owner: 0 and 1 in front of it facing it, 2 and 3
// behind it, waiting and then walking off, 4-6 riding on it for the length of a move.
#include "game/objects/pls2e.h"

#include "game/objects/obj_display.h"
#include "game/objects/object_steps.h"

namespace pls2e_call {

port_routine<void(PLW*, int32_t)> VorqSnd_pl_vo_Req{::VorqSnd_pl_vo_Req, ::VorqSnd_pl_vo_Req};

}  // namespace pls2e_call

namespace {

constexpr uint32_t kinds = 7;
constexpr uint32_t backdrop_list = 2;
constexpr int8_t figure_stack = 2;
constexpr uint8_t phase_end = 2;
constexpr int32_t backdrop_rise = 81;
constexpr int16_t backdrop_least_frames = 10;
constexpr int16_t wait_frames = 176;
constexpr int32_t kind1_life = 30;
constexpr int32_t walk_units = 3;
constexpr uint8_t blend_plain = 1, blend_glow = 5;
constexpr uint8_t marker_speak = 2, marker_faint = 1, marker_hold = 2;
constexpr int32_t speak_voice = 39;
constexpr float alpha_faint = 0.5f, alpha_kind5 = 0.75f, alpha_kind6 = 0.5f;

// The backdrop stands through hit-stop; the figures take the owner's flags with the alpha bit,
// its scales and alpha, and wait out the opponent's freeze.
constexpr obj_rules backdrop_rules = obj_display_rules(7, obj_prio_form::owner_below, obj_pause_rule::none);
constexpr obj_rules figure_rules = {obj_owner_test::id, true, obj_alpha_flag, obj_scale_form::same,
                                    obj_colour_form::alpha, -1, obj_prio_form::keep, obj_pause_rule::opponent};

const char* const owner_hole = "pls2e_set: owner is not a player record";

const PLW* owner(const WORK* w) { return obj_owner(w); }
bool on_screen(WORK* w) { return obj_call::screen_lr_ck(w) == 1; }
void advance(WORK* w) { w->rtn[0] = static_cast<uint8_t>(w->rtn[0] + 1); }
void end(WORK* w) { w->phase = phase_end; }
void animate(WORK* w) { obj_step(w); }

// What every figure's int does before its kind's own placing: +4 = 1, the owner's record,
// position and palette, animation n, all four margins 32, shown.
void figure_begin(WORK* w, uint32_t n) {
  const PLW* o = owner(w);
  w->phase = 1;
  w->char_data = o->wk.char_data;
  w->rate[0] = w->rate[1] = 0.0f;
  obj_at_owner(w, o);
  w->set_up = 1;
  w->pal_base = o->wk.pal_base;
  obj_anim(w, n);
  obj_finish_32(w, blend_plain);
}

struct figure_form {
  uint32_t anim;
  bool faces_owner;  // facing opposite to the owner's
  int32_t dx;        // units of the owner's scale: in front (> 0) or behind (< 0)
  int8_t stack;
  uint8_t blend;
};

void figure_int(WORK* w, const figure_form& f) {
  const PLW* o = owner(w);
  figure_begin(w, f.anim);
  w->facing = f.faces_owner ? (o->wk.facing == 0 ? 1 : 0) : o->wk.facing;
  if (f.dx != 0) {
    int16_t d = obj_scaled_h(o, f.dx > 0 ? f.dx : -f.dx);
    bool plus = (o->wk.facing != 0) == (f.dx > 0);
    obj_offset_x(w, o->wk.x_int, d, plus);
  }
  w->stack = f.stack;
  w->trans_no = f.blend;
}

// The kind's routine runs the phase cell of +4; the mov cells run the step cell of +5.
template <size_t N>
void phase_of(WORK* w, const uint32_t (&table)[N], const char* name) {
  obj_dispatch(table, obj_phase(w), name, w);
}
template <size_t N>
void step_of(WORK* w, const uint32_t (&table)[N], const char* name) {
  obj_dispatch(table, w->rtn[0], name, w);
}
void step_of1(WORK* w, const uint32_t& cell, const char* name) { obj_dispatch(obj_one_cell(cell), w->rtn[0], name, w); }

// Figures 0-3 stand still while the intros are held.
bool intro_held() { return sys_work()->intro_hold != 0; }

void leave_when_off(WORK* w) {
  if (!on_screen(w)) end(w);
}

// Kinds 2 and 3: the wait, then the turn to animation `turn`.
void wait_step(WORK* w, uint32_t turn) {
  if (!obj_owner_holds(owner(w))) {
    advance(w);
  } else {
    w->timer0 = static_cast<int16_t>(w->timer0 - 1);
    if (w->timer0 == 0) {
      advance(w);
      obj_anim(w, turn);
    }
  }
  animate(w);
}

void turn_step(WORK* w) {
  if (obj_end(w)) {
    advance(w);
    obj_anim(w, 15);
  }
  animate(w);
}

void walk_off(WORK* w) {
  if (!on_screen(w)) {
    end(w);
    return;
  }
  int16_t d = obj_scaled_h(owner(w), walk_units);
  obj_offset_x(w, w->x_int, d, w->facing == 0);
  animate(w);
}

void speak_on_marker(WORK* w) {
  if (w->frame_b3 != marker_speak) return;
  w->frame_b3 = 0;
  pls2e_call::VorqSnd_pl_vo_Req(port_at<PLW>(w->owner), speak_voice);
}

// Kinds 5 and 6 end off the screen, with the owner out of play or at their animation's end.
bool rider_done(WORK* w) { return !on_screen(w) || !obj_owner_holds(owner(w)) || obj_end(w); }

}  // namespace

extern "C" {

void pls2e_set(PLW* o, int32_t kind) {
  if (static_cast<uint32_t>(kind) >= kinds) return;
  if (kind == 0) {
    obj_create(o, owner_hole, {backdrop_list, port_slot_of(pls2e_fr4_move), -1, 0, 0});
    return;
  }
  // The figure's int runs in the frame that makes it.
  obj_create_run(o, owner_hole, {obj_list, port_slot_of(pls2e_move), figure_stack, static_cast<uint8_t>(kind), 0});
}

// ---- The backdrop ----

void pls2e_fr4_move(WORK* w) {
  if (obj_enter(w, backdrop_rules) == obj_released) return;
  obj_screen_place(w, owner(w), backdrop_rise);
  phase_of(w, pls2e_fr4_jmp_tbl__63, "pls2e_fr4_jmp_tbl__63");
}

void pls2e_fr4_int(WORK* w) {
  const PLW* o = owner(w);
  w->phase = 1;
  w->char_data = o->wk.char_data;
  w->facing = 0;
  obj_anim(w, 0);
  w->rate[0] = w->rate[1] = 0.0f;
  w->timer0 = backdrop_least_frames;
  // Set up, the owner's palette, shown, margins 16, 16, 32, 32, blend 4/5.
  obj_setup(w, blend_glow, true);
}

// Never stepped: it shows animation 0's first frame.
void pls2e_fr4_mov(WORK* w) { obj_hold_while_special(w); }

void pls2e_die(WORK* w) { obj_die_next(w); }
void pls2e_ers(WORK* w) { obj_ers(w); }

// ---- The figures ----

void pls2e_move(WORK* w) {
  if (obj_enter(w, figure_rules) == obj_runs) obj_dispatch(pls2e_mvjmp_tbl__87, w->kind[work_kind_byte], "pls2e_mvjmp_tbl__87", w);
}

void pls2e_move00(WORK* w) { phase_of(w, pls2e_jmp_tbl__100, "pls2e_jmp_tbl__100"); }
void pls2e_move01(WORK* w) { phase_of(w, pls2e_jmp_tbl1__105, "pls2e_jmp_tbl1__105"); }
void pls2e_move02(WORK* w) { phase_of(w, pls2e_jmp_tbl2, "pls2e_jmp_tbl2"); }
void pls2e_move03(WORK* w) { phase_of(w, pls2e_jmp_tbl3, "pls2e_jmp_tbl3"); }
void pls2e_move04(WORK* w) { phase_of(w, pls2e_jmp_tbl4, "pls2e_jmp_tbl4"); }
void pls2e_move05(WORK* w) { phase_of(w, pls2e_jmp_tbl5, "pls2e_jmp_tbl5"); }
void pls2e_move06(WORK* w) { phase_of(w, pls2e_jmp_tbl6__130, "pls2e_jmp_tbl6__130"); }

void pls2e_int(WORK* w) { figure_int(w, {11, true, 96, 7, blend_plain}); }
void pls2e_int1(WORK* w) {
  figure_int(w, {12, true, 32, 5, blend_plain});
  w->speed_x = kind1_life;
}
void pls2e_int2(WORK* w) {
  figure_int(w, {(Rnd() & 1) != 0 ? 13u : 17u, false, -32, 3, blend_glow});
  w->timer0 = wait_frames;
}
void pls2e_int3(WORK* w) {
  figure_int(w, {47, false, -32, 3, blend_glow});
  w->timer0 = wait_frames;
}
void pls2e_int4(WORK* w) { figure_int(w, {44, false, 0, 7, blend_plain}); }
void pls2e_int5(WORK* w) {
  figure_int(w, {45, false, 0, 6, blend_plain});
  w->disp_flags |= obj_alpha_flag;
  w->alpha = alpha_kind5;
}
void pls2e_int6(WORK* w) {
  figure_int(w, {46, false, 0, 7, blend_plain});
  w->disp_flags |= obj_alpha_flag;
  w->alpha = alpha_kind6;
}

void pls2e_mov(WORK* w) {
  if (!intro_held()) step_of(w, pls2e_mjmp_tbl0__145, "pls2e_mjmp_tbl0__145");
}
void pls2e_mov1(WORK* w) {
  if (!intro_held()) step_of(w, pls2e_mjmp_tbl0__181, "pls2e_mjmp_tbl0__181");
}
void pls2e_mov2(WORK* w) {
  if (!intro_held()) step_of(w, pls2e_mjmp_tbl2__216, "pls2e_mjmp_tbl2__216");
}
void pls2e_mov3(WORK* w) {
  if (!intro_held()) step_of(w, pls2e_mjmp_tbl0__261, "pls2e_mjmp_tbl0__261");
}
void pls2e_mov4(WORK* w) { step_of1(w, pls2e_mjmp_tbl4__307, "pls2e_mjmp_tbl4__307"); }
void pls2e_mov5(WORK* w) { step_of1(w, pls2e_mjmp_tbl5__330, "pls2e_mjmp_tbl5__330"); }
void pls2e_mov6(WORK* w) { step_of1(w, pls2e_mjmp_tbl6__358, "pls2e_mjmp_tbl6__358"); }

// Kind 0 plays on and goes to its second step once it is off the screen, its owner is out of
// play, it stands below the floor or its animation has ended.
void pls2e_mov00(WORK* w) {
  const PLW* o = owner(w);
  if (!on_screen(w) || !obj_owner_holds(o) || w->y_int < o->floor_y || obj_end(w)) advance(w);
  animate(w);
}
void pls2e_mov01(WORK* w) { leave_when_off(w); }

void pls2e_mov10(WORK* w) {
  if (on_screen(w)) {
    w->speed_x -= 1;
    if (w->speed_x == 0) end(w);
  } else {
    end(w);
  }
  animate(w);
}
void pls2e_mov11(WORK* w) { leave_when_off(w); }

void pls2e_mov20(WORK* w) { wait_step(w, 14); }
void pls2e_mov21(WORK* w) { turn_step(w); }
void pls2e_mov22(WORK* w) { walk_off(w); }

void pls2e_mov30(WORK* w) {
  wait_step(w, 16);
  speak_on_marker(w);
}
void pls2e_mov31(WORK* w) {
  turn_step(w);
  speak_on_marker(w);
}
void pls2e_mov32(WORK* w) { walk_off(w); }

void pls2e_mov40(WORK* w) {
  const PLW* o = owner(w);
  obj_at_owner(w, o);
  if (!on_screen(w) || !obj_owner_holds(o) || o->wk.frame_b2 == 1) end(w);
  animate(w);
}

// On its marker 1 frames it is fainter; on marker 2 frames it stays where it stood.
void pls2e_mov50(WORK* w) {
  if (rider_done(w)) end(w);
  animate(w);
  w->alpha = w->frame_b3 == marker_faint ? alpha_faint : alpha_kind5;
  if (w->frame_b3 != marker_hold) obj_at_owner(w, owner(w));
}

void pls2e_mov60(WORK* w) {
  obj_at_owner(w, owner(w));
  if (rider_done(w)) end(w);
  animate(w);
}

}  // extern "C"
