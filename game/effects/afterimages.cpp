// Afterimages: a pair of translucent copies of a fighter's sprite that trail it through a super
// start, a roll, a dash or a custom combo. The far copy records the fighter's place, cell and
// facing into its side's history ring every frame; the near copy shows the record h frames old,
// the far one 2h. A pair lives while its owner stays in the state its kind names, then hides
// for a frame and gives its works back.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/objects/attached.h"
#include "game/player/afterimage_ring.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr int32_t kinds = 11;
constexpr uint8_t far_copy = 0, near_copy = 1;
constexpr uint32_t copy_byte = 3;  // +35
constexpr uint8_t blend_type = 4, blend_no = 5;
constexpr uint32_t tint_flag = 0x400;  // +40: colour factors from +100..+108
constexpr uint32_t level_colours = sizeof(level_col_tbl) / sizeof(level_col_tbl[0]);
constexpr uint32_t kind8_colour = 1;
constexpr int16_t kind7_steps = 8;
constexpr uint8_t cancel_marker = 1;  // PLW +500

// Owner states that keep a kind alive (+6 mode in play).
constexpr uint8_t mode_super = 0x08, mode_jump = 0x03, mode_escape = 0x0a, mode_special = 0x07, mode_roll = 0x0e,
                  mode_dash = 0x09, mode_dash_b = 0x13;
constexpr uint8_t damage_rise = 4;  // PLW +390

bool player_record(const PLW* p) { return p == &player_work[0] || p == &player_work[1]; }

uint8_t copy_of(const WORK* w) { return w->kind[copy_byte]; }
int32_t kind_of(const WORK* w) { return w->kind[work_kind_byte]; }

// The owner in play (+4 = 1, routine +5 = 0) in mode `mode`.
bool playing(const PLW* o, uint8_t mode) { return o->wk.phase == 1 && o->wk.rtn[0] == 0 && o->wk.rtn[1] == mode; }

float dt_float(uint32_t kind, uint32_t word) {
  float f;
  memcpy(&f, &dt_tbl[dt_record_words * kind + word], 4);
  return f;
}

// One copy for the owner at the head of list 0.
void make_copy(PLW* p, int32_t kind, uint8_t copy) {
  WORK* w = obj_create(p, "ef_zanzo_set: owner is not a player record",
                       {obj_list, add_tbl__38[kind], -1, static_cast<uint8_t>(kind), 0});
  if (w == nullptr) return;
  w->live = 0;  // the pair is not among the works a kill request ends
  w->disp_flags = 0;
  w->shown = 0;
  w->wide_flag = p->wk.wide_flag;
  w->kind[copy_byte] = copy;
  w->count143 = p->strength;
  w->kind[work_sub_kind_byte] = p->groove_kind >= 3 && p->groove_kind <= 5 ? 1 : 0;
  w->trans_type = blend_type;
  w->trans_no = blend_no;
  w->prio = 1;
  w->stack = p->wk.stack;
}

// The record a cursor names, or nullptr when it is no record of side s's ring.
BAK_REC* ring_record(uint32_t side, uint32_t at) {
  uint32_t base = port_addr(pl_bak_tbl + bak_side_bytes * side);
  if (at < base || at >= base + bak_side_bytes || (at - base) % bak_entry_size != 0) return nullptr;
  return port_at<BAK_REC>(at);
}

void tint(WORK* w, uint32_t c) {
  w->disp_flags |= tint_flag;
  const uint32_t shifts[3] = {16, 8, 0};
  for (int i = 0; i < 3; i++) {
    w->rgb[i] = ps2_float_div(static_cast<float>((c >> shifts[i]) & 0xFF), 255.0f);
  }
}

// The tint of colour `n` of level_col_tbl; a colour past the table tints nothing.
void tint_by_level(WORK* w, uint32_t n) {
  if (n >= level_colours) {
    port_asm_hole(port_hole_name_at("level_col_tbl", static_cast<int32_t>(n)));
    return;
  }
  tint(w, level_col_tbl[n]);
}

// A failed condition: hidden now, die next frame.
void end_copy(WORK* w) {
  w->shown = 0;
  w->phase = static_cast<uint8_t>(w->phase + 1);
}

// A kind's step: the common step while its owner keeps the kind's state, else the end.
void step_while(WORK* w, bool alive) {
  if (!alive) {
    end_copy(w);
    return;
  }
  ef_zanzo_mov(w);
}

// The move entries: a changed owner erases the copy at once, else the kind's phase routine.
template <size_t N>
void zanzo_entry(WORK* w, const uint32_t (&phases)[N], const char* name) {
  if (w->char_id != obj_owner(w)->wk.char_id) {
    Push_work(w);
    return;
  }
  obj_dispatch(phases, obj_phase(w), name, w);
}

}  // namespace

extern "C" {

int32_t ef_zanzo_set(PLW* p, int32_t kind) {
  if (!player_record(p)) {
    port_asm_hole("ef_zanzo_set: owner is not a player record");
    return 0;
  }
  if (p->cc_timer != 0 || p->state_500 == cancel_marker) return 0;
  if (kind < 0 || kind >= kinds) {
    port_asm_hole(port_hole_name_at("add_tbl__38", kind));
    return 0;
  }
  if (bak_spacing(kind) == 0) {
    port_asm_hole(port_hole_name_at("dt_tbl", kind));
    return 0;
  }
  make_copy(p, kind, far_copy);
  make_copy(p, kind, near_copy);
  return 0;
}

// ---- The move entries ----

void ef_zanzo_move00(WORK* w) { zanzo_entry(w, ef_zanzo_jmp_tbl__66, "ef_zanzo_jmp_tbl__66"); }
void ef_zanzo_move01(WORK* w) { zanzo_entry(w, ef_zanzo_jmp_tbl__74, "ef_zanzo_jmp_tbl__74"); }
void ef_zanzo_move02(WORK* w) { zanzo_entry(w, ef_zanzo_jmp_tbl__82, "ef_zanzo_jmp_tbl__82"); }
void ef_zanzo_move03(WORK* w) { zanzo_entry(w, ef_zanzo_jmp_tbl__90, "ef_zanzo_jmp_tbl__90"); }
void ef_zanzo_move04(WORK* w) { zanzo_entry(w, ef_zanzo_jmp_tbl__98, "ef_zanzo_jmp_tbl__98"); }
void ef_zanzo_move05(WORK* w) { zanzo_entry(w, ef_zanzo_jmp_tbl__106, "ef_zanzo_jmp_tbl__106"); }
void ef_zanzo_move06(WORK* w) { zanzo_entry(w, ef_zanzo_jmp_tbl__114, "ef_zanzo_jmp_tbl__114"); }
void ef_zanzo_move07(WORK* w) { zanzo_entry(w, ef_zanzo_jmp_tbl__122, "ef_zanzo_jmp_tbl__122"); }
void ef_zanzo_move08(WORK* w) { zanzo_entry(w, ef_zanzo_jmp_tbl__130, "ef_zanzo_jmp_tbl__130"); }
void ef_zanzo_move09(WORK* w) { zanzo_entry(w, ef_zanzo_jmp_tbl__138, "ef_zanzo_jmp_tbl__138"); }
void ef_zanzo_move0A(WORK* w) { zanzo_entry(w, ef_zanzo_jmp_tbl__146, "ef_zanzo_jmp_tbl__146"); }

// ---- The common start and step ----

void ef_zanzo_int(WORK* w) {
  const PLW* o = obj_owner(w);
  w->rtn[0] = 0;
  w->phase = static_cast<uint8_t>(w->phase + 1);
  w->char_data = o->wk.char_data;
  w->frame = o->wk.frame;
  w->ss_char = o->wk.ss_char;
  w->x = o->wk.x;
  w->y = o->wk.y;
  w->z = o->wk.z;
  w->scale_x = o->wk.scale_x;
  w->scale_y = o->wk.scale_y;
  w->scale_z = o->wk.scale_z;
  w->pal_base = o->wk.pal_base;
  w->facing = o->wk.facing;
  w->disp_flags = obj_alpha_flag;
  w->set_up = 1;
  w->shown = 0;
  int32_t kind = kind_of(w);
  uint32_t h = bak_spacing(kind);
  if (h == 0 || w->side > 1) {
    // dt_tbl changed under the pair, or a side with no ring: nothing to trail.
    port_asm_hole(port_hole_name_at(h == 0 ? "dt_tbl" : "pl_bak_tbl", h == 0 ? kind : w->side));
    w->phase = work_phase_die;
    return;
  }
  w->alpha = dt_float(static_cast<uint32_t>(kind), copy_of(w) == far_copy ? 1 : 2);
  w->frame_timer = static_cast<uint8_t>((2 - copy_of(w)) * h);
  init_pl_bak_data(w->side, kind);
}

void ef_get_pl_data(WORK* w) {
  const PLW* o = obj_owner(w);
  uint32_t side = w->side;
  uint32_t& cursor = pl_bak_ptr[2 * (side & 1) + (copy_of(w) == far_copy ? 0 : 1)];
  BAK_REC* r = side <= 1 ? ring_record(side, cursor) : nullptr;
  if (r == nullptr) {
    port_asm_hole("ef_get_pl_data: pl_bak_ptr outside its side's ring");
    w->shown = 0;
    return;
  }
  if (copy_of(w) == far_copy) {
    r->x = o->wk.x_int;
    r->y = o->wk.y_int;
    r->cell = o->wk.ss_char;
    r->facing = static_cast<int8_t>(o->wk.facing);
  }
  BAK_REC* next = ring_record(side, r->next);
  if (next == nullptr) {
    port_asm_hole("ef_get_pl_data: pl_bak_ptr outside its side's ring");
    w->shown = 0;
    return;
  }
  cursor = r->next;
  w->x_int = next->x;
  w->y_int = next->y;
  w->ss_char = next->cell;
  w->facing = static_cast<uint8_t>(next->facing);
}

void ef_zanzo_mov(WORK* w) {
  const PLW* o = obj_owner(w);
  int8_t delay = static_cast<int8_t>(static_cast<int8_t>(w->frame_timer) - 1);
  if (delay < 0) {
    delay = -1;
    w->shown = o->wk.shown;
  }
  w->frame_timer = static_cast<uint8_t>(delay);
  w->stack = o->wk.stack;
  w->prio = static_cast<int8_t>(o->wk.prio + 1);
  w->scale_x = o->wk.scale_x;
  w->scale_y = o->wk.scale_y;
  w->scale_z = o->wk.scale_z;
  ef_get_pl_data(w);
}

// ---- The kinds' starts ----

void ef_zanzo_int00(WORK* w) {
  ef_zanzo_int(w);
  if (w->phase == work_phase_move) tint_by_level(w, w->count143);
}
void ef_zanzo_int01(WORK* w) { ef_zanzo_int(w); }
void ef_zanzo_int05(WORK* w) {
  ef_zanzo_int(w);
  if (w->phase != work_phase_move) return;
  w->disp_flags |= tint_flag;
  w->rgb[0] = 0.0f;
  w->rgb[1] = ps2_float_div(173.0f, 255.0f);
  w->rgb[2] = 1.0f;
}
void ef_zanzo_int06(WORK* w) { ef_zanzo_int(w); }
void ef_zanzo_int07(WORK* w) {
  w->timer0 = kind7_steps;
  ef_zanzo_int(w);
}
void ef_zanzo_int08(WORK* w) {
  ef_zanzo_int(w);
  if (w->phase == work_phase_move) tint_by_level(w, kind8_colour);
}

// ---- The kinds' steps ----

void ef_zanzo_mov00(WORK* w) { step_while(w, playing(obj_owner(w), mode_super)); }
void ef_zanzo_mov01(WORK* w) {
  const PLW* o = obj_owner(w);
  step_while(w, playing(o, mode_jump) && o->wk.rtn[2] == 1);
}
void ef_zanzo_mov02(WORK* w) { step_while(w, playing(obj_owner(w), mode_escape)); }
void ef_zanzo_mov03(WORK* w) { step_while(w, playing(obj_owner(w), mode_special)); }
void ef_zanzo_mov04(WORK* w) {
  const PLW* o = obj_owner(w);
  step_while(w, o->damage_mode == damage_rise && o->wk.rtn[2] >= 3 && o->wk.rtn[2] <= 5);
}
void ef_zanzo_mov05(WORK* w) { step_while(w, obj_owner(w)->cc_timer != 0); }
void ef_zanzo_mov06(WORK* w) { step_while(w, playing(obj_owner(w), mode_special)); }
void ef_zanzo_mov07(WORK* w) {
  if (!playing(obj_owner(w), mode_roll)) {
    end_copy(w);
    return;
  }
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  step_while(w, w->timer0 >= 0);
}
void ef_zanzo_mov08(WORK* w) {
  const PLW* o = obj_owner(w);
  int16_t cell = o->wk.timer1;
  step_while(w, playing(o, mode_special) && cell != 0 && cell != w->ss_char && o->cc_timer == 0);
}
void ef_zanzo_mov09(WORK* w) { step_while(w, playing(obj_owner(w), mode_dash)); }
void ef_zanzo_mov0A(WORK* w) { step_while(w, playing(obj_owner(w), mode_dash_b)); }

void ef_zanzo_die(WORK* w) {
  w->shown = 0;
  w->phase = static_cast<uint8_t>(w->phase + 1);
}
void ef_zanzo_ers(WORK* w) { Push_work(w); }

}  // extern "C"
