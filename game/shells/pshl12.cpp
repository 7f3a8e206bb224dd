// Character 0x12's shells, told apart by kind: kinds 0-5 a hit object set down before its owner,
// each one 40 units further out than the last (the owner's +960 counts those set so far), that
// starts a ground hit at the owner and lives as long as its animation and the owner's state
// allow; kinds 6-8 a straight shot of 3.0, 4.0 or 5.0 a frame by strength with no life limit.
#include "game/shells/shell_template.h"

namespace {

constexpr uint32_t standing_anim = 1;  // + strength
constexpr uint32_t shot_anim = 7;      // + strength
constexpr int32_t standing_k = 48, shot_k = 57;
constexpr int32_t step_out = 40;       // units a step of the owner's +960
constexpr uint32_t shot_strengths = 3;
constexpr int32_t shot_speed_base = 3;  // + strength, whole units a frame

uint8_t steps_out(const PLW* o) { return o->char_work[0]; }  // +960

void placed_at_owner_y(HITCK_WORK* s, const PLW* o) { s->wk.y_int = o->wk.y_int; }

}  // namespace

extern "C" {

void pshl12_move(HITCK_WORK* s) { shell_kind_entry(s, pshl12_jmp_tbl__44, "pshl12_jmp_tbl__44"); }

void pshl12_00_move(HITCK_WORK* s) { shell_call(pshl12_00_jmp_tbl__52, shell_phase(s), "pshl12_00_jmp_tbl__52", s); }
void pshl12_08_move(HITCK_WORK* s) { shell_call(pshl12_08_jmp_tbl__91, shell_phase(s), "pshl12_08_jmp_tbl__91", s); }

// One hit, no speed, no flags; drawn at twice the owner's scale.
void pshl12_00_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  s->wk.phase = work_phase_move;
  s->wk.char_data = o->wk.char_data;
  pshl_tbl_set(s, shell_kind_u8(s));
  shell_anim(s, s->strength + standing_anim);
  s->wk.facing = o->wk.facing;
  int16_t out = static_cast<int16_t>(obj_scaled(standing_k, o->wk.scale_x) + step_out * steps_out(o));
  s->wk.x_int = static_cast<int16_t>(o->wk.facing == 1 ? o->wk.x_int + out : o->wk.x_int - out);
  placed_at_owner_y(s, o);
  shell_show(s, o, shell_extent);
  shell_double_scales(s, o);
  ef_sp_gr_hit_set(o, 0, 0);
}

// It stands while on screen, its owner initialised or in routine 1, and its animation runs; the
// end leaves it shown, even off screen, until the die step sees the animation end.
void pshl12_00_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  const PLW* o = shell_owner(s);
  bool stands = screen_lr_ck(&s->wk) != 0 && (o->wk.phase == 1 || o->wk.rtn[0] == 1) && !shell_ended(s);
  if (!stands) s->wk.phase = work_phase_die;
  shell_char_move(s);
}

// No vanish animation: the same one plays on without hitting a player again, then the record
// is hidden and given back to the owner's books (never reflected: no flags).
void pshl12_00_die(HITCK_WORK* s) {
  if (shell_ended(s)) {
    PLW* o = shell_owner(s);
    s->wk.shown = 0;
    s->wk.phase = work_phase_erase;
    o->registered_work = 0;
    shell_count_down(o);
  } else {
    s->no_more_hits = 1;
  }
  shell_char_move(s);
}

// A strength past 2 gets no speed (the moves pass 0-2).
void pshl12_08_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  uint32_t strength = s->strength;
  s->wk.phase = work_phase_move;
  s->wk.char_data = o->wk.char_data;
  s->counter_flags[1] = 1;
  s->reflect_class = 1;
  s->counter_flags[0] = 1;
  pshl_tbl_set(s, shell_kind_u8(s));
  shell_anim(s, strength + shot_anim);
  s->wk.facing = o->wk.facing;
  if (strength < shot_strengths) {
    s->wk.speed_x = (shot_speed_base + static_cast<int32_t>(strength)) * 0x10000;
    s->wk.accel_x = 0;
  }
  if (o->wk.facing == 0) {
    s->wk.speed_x = -s->wk.speed_x;
    s->wk.accel_x = -s->wk.accel_x;
  }
  s->wk.x_int = shell_offset(o->wk.x_int, shot_k, o->wk.scale_x, o->wk.facing == 1);
  placed_at_owner_y(s, o);
  shell_show(s, o, shell_extent);
}

// The x step comes before the screen test; no life and no hit pause.
void pshl12_08_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  s->wk.x += s->wk.speed_x;
  if (screen_lr_ck(&s->wk) == 0) {
    s->wk.shown = 0;
    s->wk.phase = work_phase_die;
  }
  shell_char_move(s);
}

void pshl12_08_die(HITCK_WORK* s) { shell_call(pshl12_08_die_tbl__118, s->wk.rtn[0], "pshl12_08_die_tbl__118", s); }

void pshl12_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
