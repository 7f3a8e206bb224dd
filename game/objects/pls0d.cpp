// Character 0x0d's pictures. The base object, made at set-up, shows only on the fighter's frames
// that ask for it. fr1, fr2 and fr5 stand unmirrored beside the fighter: fr1 fades out, fr2 fades
// in, fr5 stays. fr3 follows the fighter until its animation ends. fr4 is held on the screen
// while the fight's special mode lasts, on the list that runs through freezes.
#include "game/objects/obj_display.h"
#include "game/player/char_frame.h"
#include "port/records/module_range.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t list_frozen = 2;
constexpr uint8_t anim_screen = 0, anim_side = 1, anim_follow = 17;
constexpr uint32_t alpha_flag = 0x20;
constexpr int32_t side_dx = 21;
constexpr int32_t screen_rise = 88;
constexpr int16_t screen_hold = 9;
constexpr int8_t top_stack = 7;
constexpr float fade_step = 0.1f;

// What each variant is made as: its kind, its move entry (the base object's and fr4's own, the
// others' from free_mv_tbl__50) and its list.
struct variant {
  uint8_t kind;
  int8_t table_entry;  // -1: not from the table
  uint32_t list;
};
constexpr variant variants[] = {{2, -1, obj_list}, {0, 0, obj_list}, {1, 1, obj_list},
                                {3, 3, obj_list},  {4, -1, list_frozen}, {5, 5, obj_list}};

uint32_t move_of(uint8_t v) {
  if (variants[v].table_entry >= 0) return free_mv_tbl__50[variants[v].table_entry];
  return v == 0 ? port_slot_of(pls0d_move) : port_slot_of(pls0d_fr4_move);
}

// The move entries: which display fields are copied, the priority step and the pause.
constexpr obj_follow follow_all = {true, false, true, 0, true, true, true};       // base (prio + 1)
constexpr obj_follow follow_own_colour = {true, true, false, 0, true, false, true};  // fr1, fr2
constexpr obj_follow follow_fr3 = {true, true, true, 0, true, true, true};
constexpr obj_follow follow_fr5 = {true, true, false, 0, true, true, true};
constexpr obj_follow follow_fr4 = {false, true, true, 0, true, true, false};

template <size_t N>
void run(WORK* w, const obj_follow& f, const uint32_t (&table)[N], const char* name) {
  if (obj_entry(w, f) == obj_runs) obj_dispatch(table, obj_phase(w), name, w);
}

// fr1, fr2, fr5: at the owner, x moved 21 units of the scale to the owner's facing side.
void side_place(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_at_owner(w, o);
  obj_offset_x(w, o->wk.x_int, obj_scaled(side_dx, w->scale_x), o->wk.facing != 0);
}

void set_colour(WORK* w, float v) {
  w->alpha = v;
  for (int i = 0; i < 3; i++) w->rgb[i] = v;
}

// The start of fr2 and fr5: animation 1 beside the owner, alpha and colours 0.0, never mirrored.
void side_start(WORK* w) {
  obj_begin(w, anim_side);
  obj_at_owner(w, obj_owner(w));
  set_colour(w, 0.0f);
  side_place(w);
  obj_setup(w, 1, true);
}

bool owner_frame_shows(const WORK* w) {
  const PLW* o = obj_owner(w);
  if (!port_in_module(o->wk.frame, sizeof(CHAR_FRAME))) {
    port_asm_hole("pls0d_mov: owner's frame record outside module memory");
    return false;
  }
  return port_at<const CHAR_FRAME>(o->wk.frame)->voice23 != 0;
}

void follow_owner(WORK* w) {
  const PLW* o = obj_owner(w);
  w->shown = 1;
  obj_at_owner(w, o);
  w->facing = o->wk.facing;
  obj_step(w);
}

}  // namespace

extern "C" {

void pls0d_set(PLW* owner, int32_t variant_no) {
  uint8_t v = static_cast<uint8_t>(variant_no);
  if (v >= sizeof variants / sizeof variants[0]) return;
  obj_create(owner, "pls0d_set: owner is not a player record",
             {variants[v].list, move_of(v), -1, variants[v].kind, 0});
}

// ---- Move entries ----

void pls0d_move(WORK* w) {
  obj_frame f = obj_entry(w, follow_all);
  if (f == obj_released) return;
  w->prio = static_cast<int8_t>(obj_owner(w)->wk.prio + 1);
  if (f == obj_runs) obj_dispatch(pls0d_jmp_tbl__127, obj_phase(w), "pls0d_jmp_tbl__127", w);
}

void pls0d_fr1_move(WORK* w) { run(w, follow_own_colour, pls0d_fr1_jmp_tbl__69, "pls0d_fr1_jmp_tbl__69"); }
void pls0d_fr2_move(WORK* w) { run(w, follow_own_colour, pls0d_fr2_jmp_tbl__78, "pls0d_fr2_jmp_tbl__78"); }
void pls0d_fr3_move(WORK* w) { run(w, follow_fr3, pls0d_fr3_jmp_tbl__96, "pls0d_fr3_jmp_tbl__96"); }
void pls0d_fr5_move(WORK* w) { run(w, follow_fr5, pls0d_fr5_jmp_tbl__87, "pls0d_fr5_jmp_tbl__87"); }

void pls0d_fr4_move(WORK* w) {
  if (obj_entry(w, follow_fr4) == obj_released) return;
  w->stack = top_stack;
  obj_screen_place(w, obj_owner(w), screen_rise);
  obj_dispatch(pls0d_fr4_jmp_tbl__105, obj_phase(w), "pls0d_fr4_jmp_tbl__105", w);
}

// ---- The base object: shown on the owner's frames whose byte 12 is set ----

void pls0d_int(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_begin(w, w->kind[work_kind_byte]);
  obj_at_owner(w, o);
  obj_setup(w, 1, true, false);
  w->facing = o->wk.facing;
}

// On other frames it is hidden and stands still, resuming its animation where it stood.
void pls0d_mov(WORK* w) {
  if (!owner_frame_shows(w)) {
    w->shown = 0;
    return;
  }
  follow_owner(w);
}

// ---- fr1: fading out while the owner's marker is 0 ----

void pls0d_fr1_int(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_begin(w, anim_side);
  obj_at_owner(w, o);
  set_colour(w, 1.0f);
  w->disp_flags = o->wk.disp_flags | alpha_flag;
  side_place(w);
  obj_setup(w, 1, true);
}

void pls0d_fr1_mov(WORK* w) {
  if (obj_owner(w)->wk.frame_b3 == 0 && w->alpha > 0.0f) {
    w->alpha = ps2_float_sub(w->alpha, fade_step);
    if (w->alpha <= 0.0f) obj_hide_to_die(w);
  }
  side_place(w);
}

// ---- fr2: fading in; fr5: steady ----

void pls0d_fr2_int(WORK* w) {
  side_start(w);
  w->disp_flags = obj_owner(w)->wk.disp_flags | alpha_flag;
}

// Stops rising once at 1.0 or more (about 1.1 from the eleventh frame); the drawer limits each
// channel.
void pls0d_fr2_mov(WORK* w) {
  if (w->alpha < 1.0f) w->alpha = ps2_float_add(w->alpha, fade_step);
  side_place(w);
}

void pls0d_fr5_int(WORK* w) {
  side_start(w);
  set_colour(w, 1.0f);
}

void pls0d_fr5_mov(WORK* w) { side_place(w); }

// ---- fr3: following the owner until its animation ends ----

void pls0d_fr3_int(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_begin(w, anim_follow);
  w->kind[work_kind34_byte] = o->wk.facing;
  obj_at_owner(w, o);
  obj_setup(w, 1, true);
}

void pls0d_fr3_mov(WORK* w) {
  if (obj_end(&obj_owner(w)->wk)) {
    obj_hide_to_die(w);
    return;
  }
  follow_owner(w);
}

// ---- fr4: held on the screen ----

// The first placement has no shake term; the entry adds it from the next frame on.
void pls0d_fr4_int(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_begin(w, anim_screen);
  w->facing = 0;
  w->x_int = reinterpret_cast<const SCROLL_WORK*>(scroll_work)->x.whole;
  w->y_int = static_cast<int16_t>(o->floor_y + screen_rise);
  w->timer0 = screen_hold;
  obj_setup(w, 5, true);
}

void pls0d_fr4_mov(WORK* w) { obj_hold_while_special(w); }

void pls0d_die(WORK* w) { obj_die_next(w); }
void pls0d_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
