// Character 0x1b's attached object: one creator for fourteen kinds of work. Cells bound to the
// fighter through its specials, supers, throw and a win pose; the lightning its own animation
// places; and a companion figure with its shadow that watches the fight from the background. The
// move entries follow the owner's display, some at a scale of their own, and pause with the
// hit-stop.
#include "game/objects/pls1b.h"

#include "game/flow/sys.h"
#include "game/flow/system_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint8_t mode_special = 7, mode_super = 8;
constexpr uint32_t list_companion = 1;
constexpr uint8_t kind_count = 14;
constexpr uint8_t kind_lightning_3 = 3, kind_pair = 2, kind_companion = 7;
constexpr uint8_t sub_wide = 2;  // the second cell of kind 2, drawn wider and flatter

constexpr uint32_t flag_alpha = 0x20, flag_colour = 0x400;
constexpr int8_t stack_companion = 7, stack_grab = 2;
constexpr int8_t prio_cell = -1, prio_shadow = 1, prio_figure = 0;
constexpr float wide_x = 1.375f, wide_y = 0.75f;
constexpr float companion_scale = 0.74f, shadow_flat = -0.06f, shadow_alpha = 0.4f;

// Which move entry a kind's work gets ({table, slot}) and its kind bytes +32 and +33.
enum entry_table : uint8_t { free_tbl, efct_70, efct_77 };
struct kind_work {
  entry_table table;
  uint8_t slot, kind, sub;
};

constexpr kind_work kinds[kind_count] = {
    {free_tbl, 3, 10, 0},  // 0
    {free_tbl, 0, 11, 1},  // 1: super 7's dash
    {free_tbl, 0, 20, 7},  // 2: the dash's end, with its wide second cell below
    {free_tbl, 2, 0, 4},   // 3: the kind byte is drawn
    {free_tbl, 4, 1, 5},   // 4: the win pose's flight
    {free_tbl, 5, 9, 10},  // 5
    {free_tbl, 2, 2, 6},   // 6: take-offs
    {efct_77, 1, 21, 8},   // 7: the shadow, with the figure below
    {free_tbl, 6, 3, 9},   // 8: the throw
    {free_tbl, 7, 54, 0},  // 9: lightning
    {free_tbl, 7, 54, 3},  // 10
    {free_tbl, 7, 55, 6},  // 11
    {free_tbl, 7, 55, 6},  // 12
    {free_tbl, 8, 56, 6},  // 13: the grabs' cell on the opponent
};
constexpr kind_work pair_second = {free_tbl, 0, 12, sub_wide};
constexpr kind_work companion_figure = {efct_70, 2, 21, 8};

// The drawn kind 3: 13 for a draw whose low two bits are 0, 15 for 2, else 14.
uint8_t drawn_kind(uint32_t r) {
  switch (r & 3) {
    case 0:
      return 13;
    case 2:
      return 15;
    default:
      return 14;
  }
}

WORK* make(PLW* owner, const kind_work& k, uint8_t kind, uint32_t list) {
  uint32_t move = k.table == free_tbl  ? free_mv_tbl__63[k.slot]
                  : k.table == efct_70 ? efct_mv_tbl__70_00393258[k.slot]
                                       : efct_mv_tbl__77[k.slot];
  return obj_create(owner, "pls1b_set: owner is not a player record", {list, move, -1, kind, k.sub});
}

// ---- Move entries ----

// scale_dash: the owner's, except the dash's second cell, drawn wider and flatter.
enum scale_form : uint8_t { scale_owner, scale_dash, scale_shadow, scale_figure };
enum pause_form : uint8_t { pause_opponent, pause_with_hit_stop, pause_either };

struct entry_form {
  int8_t stack;  // -1: the owner's
  bool writes_prio;
  int8_t prio;
  uint32_t flag_or;
  scale_form scale;
  pause_form pause;
};

constexpr entry_form cell = {-1, true, prio_cell, flag_alpha, scale_owner, pause_opponent};
constexpr entry_form cell_dash = {-1, true, prio_cell, flag_alpha, scale_dash, pause_opponent};
constexpr entry_form cell_keeping_prio = {-1, false, 0, flag_alpha, scale_owner, pause_opponent};
constexpr entry_form cell_standing = {-1, true, prio_cell, flag_alpha, scale_owner, pause_with_hit_stop};
constexpr entry_form cell_grab = {stack_grab, true, prio_cell, flag_alpha, scale_owner, pause_opponent};
constexpr entry_form shadow = {stack_companion, true, prio_shadow, flag_alpha | flag_colour, scale_shadow,
                               pause_either};
constexpr entry_form figure = {stack_companion, true, prio_figure, flag_alpha, scale_figure, pause_either};

bool opponent_is_rival(const PLW* o) { return pl_opponent(o)->wk.char_id == 0x10; }

obj_frame entry(WORK* w, const entry_form& f) {
  PLW* o = obj_owner(w);
  if (w->char_id != o->wk.char_id || (f.scale == scale_figure && !opponent_is_rival(o))) {
    Push_work(w);
    return obj_released;
  }
  w->stack = f.stack < 0 ? o->wk.stack : f.stack;
  if (f.writes_prio) w->prio = f.prio;
  w->disp_flags = o->wk.disp_flags | f.flag_or;
  switch (f.scale) {
    case scale_owner:
    case scale_dash:
      w->scale_x = o->wk.scale_x;
      w->scale_y = o->wk.scale_y;
      w->scale_z = o->wk.scale_z;
      w->alpha = o->wk.alpha;
      if (f.scale == scale_dash && w->kind[work_sub_kind_byte] == sub_wide) {
        w->scale_x = ps2_float_mul(o->wk.scale_x, wide_x);
        w->scale_y = ps2_float_mul(o->wk.scale_y, wide_y);
      }
      break;
    case scale_shadow:
      w->scale_z = o->wk.scale_z;
      w->scale_x = companion_scale;
      w->scale_y = shadow_flat;
      w->alpha = ps2_float_mul(o->wk.alpha, shadow_alpha);
      break;
    case scale_figure:
      w->scale_z = o->wk.scale_z;
      w->alpha = o->wk.alpha;
      w->scale_x = w->scale_y = companion_scale;
      break;
  }
  const PLW* them = pl_opponent(o);
  if (them->super_freeze != 0) return obj_paused;
  if (f.pause == pause_with_hit_stop && o->hit_stop_still != 0) return obj_paused;
  if (f.pause == pause_either && o->super_freeze != 0) return obj_paused;
  return obj_runs;
}

template <size_t N>
obj_frame run(WORK* w, const entry_form& f, const uint32_t (&table)[N], const char* name) {
  obj_frame r = entry(w, f);
  if (r == obj_runs) obj_dispatch(table, obj_phase(w), name, w);
  return r;
}

}  // namespace

void pls1b_place(WORK* w, const PLW* o, int16_t dx, int16_t dy) {
  w->x = o->wk.x;
  w->y = o->wk.y;
  w->z = o->wk.z;
  obj_add_y(w, o, dy);
  obj_offset_x(w, w->x_int, obj_scaled_h(o, dx), o->wk.facing == 0);
}

void pls1b_start(WORK* w, uint8_t blend, bool note_anim) {
  const PLW* o = obj_owner(w);
  obj_begin(w, w->kind[work_kind_byte]);
  w->rate[0] = w->rate[1] = 0.0f;
  pls1b_pos_set(w);
  obj_common(w, blend);
  if (note_anim) w->timer0 = static_cast<int16_t>(o->anim_no);
}

bool pls1b_owner_moving(const PLW* o) {
  return o->wk.rtn[0] == 0 && (o->wk.rtn[1] == mode_special || o->wk.rtn[1] == mode_super);
}

bool pls1b_owner_in_move(const PLW* o) { return o->wk.phase == 1 && pls1b_owner_moving(o); }

bool pls1b_special_mode() { return sys_work()->ko_hold != 0; }

extern "C" {

void pls1b_set(PLW* owner, int32_t a) {
  uint8_t n = static_cast<uint8_t>(a);
  if (n >= kind_count) return;
  const kind_work& k = kinds[n];
  uint8_t kind = k.kind;
  // The draw comes before the take, so the generator advances even with the pool empty.
  if (n == kind_lightning_3) kind = drawn_kind(Rnd());
  if (n != kind_companion) {
    make(owner, k, kind, obj_list);
    if (n == kind_pair) make(owner, pair_second, pair_second.kind, obj_list);
    return;
  }
  WORK* s = make(owner, k, kind, list_companion);
  if (s == nullptr) return;
  WORK* f = make(owner, companion_figure, companion_figure.kind, list_companion);
  if (f != nullptr) {
    f->prio = prio_shadow;
    f->stack = owner->wk.stack;
    f->target = port_addr(s);
  }
  s->target = f != nullptr ? port_addr(f) : 0;
  s->prio = prio_shadow;
  s->stack = owner->wk.stack;
}

void pls1b_move(WORK* w) { run(w, cell_dash, pls1b_jmp_tbl__86, "pls1b_jmp_tbl__86"); }

void pls1b_move1(WORK* w) { run(w, cell, pls1b_jmp_tbl1__122, "pls1b_jmp_tbl1__122"); }
void pls1b_move2(WORK* w) { run(w, cell_standing, pls1b_jmp_tbl2__135, "pls1b_jmp_tbl2__135"); }
void pls1b_move3(WORK* w) { run(w, cell, pls1b_jmp_tbl3__176, "pls1b_jmp_tbl3__176"); }
void pls1b_move4(WORK* w) { run(w, cell, pls1b_jmp_tbl4__202, "pls1b_jmp_tbl4__202"); }
void pls1b_move5(WORK* w) { run(w, cell_keeping_prio, pls1b_jmp_tbl5__228, "pls1b_jmp_tbl5__228"); }
void pls1b_move8(WORK* w) { run(w, cell_keeping_prio, pls1b_jmp8_tbl__420, "pls1b_jmp8_tbl__420"); }
void pls1b_move9(WORK* w) { run(w, cell_keeping_prio, pls1b_jmp_tbl9__439, "pls1b_jmp_tbl9__439"); }
void pls1b_movea(WORK* w) { run(w, cell_grab, pls1b_jmp_tbla__160, "pls1b_jmp_tbla__160"); }
void pls1b_move6(WORK* w) { run(w, shadow, pls1b_jmp_tbl6__249, "pls1b_jmp_tbl6__249"); }

void pls1b_move7(WORK* w) {
  if (run(w, figure, pls1b_jmp_tbl7__281, "pls1b_jmp_tbl7__281") == obj_released) return;
  w->shown = pls1b_special_mode() ? 0 : 1;
}

void pls1b_pos_set(WORK* w) {
  const PLW* o = obj_owner(w);
  uint32_t row = w->kind[work_sub_kind_byte];
  if (row >= sizeof pls1b_pos_tbl / sizeof pls1b_pos_tbl[0] / 2) {
    port_asm_hole(port_hole_name_at("pls1b_pos_tbl", static_cast<int32_t>(row)));
    return;
  }
  pls1b_place(w, o, pls1b_pos_tbl[2 * row], pls1b_pos_tbl[2 * row + 1]);
}

void pls1b_die(WORK* w) {
  w->angle[2] = 0.0f;  // +132
  obj_die_erase(w);
}

void pls1b_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
