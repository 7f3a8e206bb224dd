// Character 0x29's shells, four kinds behind one entry: 0 a straight shot that a reflector can
// turn back, 1 a short-lived object beside the owner that gives way to the shot, 2 and 3 hit
// objects held in front of the owner while its special move lasts (2 for a few frames, 3 for
// the whole move, re-armed after every hit). A shell that vanishes hidden or marked by a clash
// leaves the fighter's deletion effect when its kind's entry allows one.
#include "game/shells/pshl29.h"

#include "game/shells/shell_template.h"
#include "port/runtime/absent_services.h"

namespace pshl29_calls {
port_named<uint32_t(HITCK_WORK*)> ef_delshl29_set{"ef_delshl29_set"};
}  // namespace pshl29_calls

namespace {

constexpr uint8_t special_mode = 8;
constexpr uint8_t out_of_checks = 2;  // +0
constexpr int32_t shot_ahead = 64, side_ahead = 56, held_ahead = 12;
constexpr uint32_t side_anim = 3, held_anim = 4, held_anim_sub = 7, super_anim = 10;
constexpr int16_t side_life = 26, held_life = 4;
constexpr int16_t super_hits = 255;
constexpr uint8_t no_effect = 0xFF;
constexpr uint32_t shot_strength_full = 2;
constexpr float shot_small = 0.7f;

const shell_table shot_speeds = shell_table_of(nidel_rate_tbl__57, 1, "nidel_rate_tbl__57");

// The owner's flags of its moves: +965 its special's counter ran out, +966 it launched the shot.
uint8_t owner_965(const PLW* o) { return o->char_work[965 - 960]; }
uint8_t owner_966(const PLW* o) { return o->char_work[966 - 960]; }

bool owner_in_special(const PLW* o) { return shell_owner_in_mode(o, special_mode); }

void end_shell(HITCK_WORK* s) {
  s->wk.live = out_of_checks;
  s->wk.phase++;
}

void to_front(HITCK_WORK* s, const PLW* o, int32_t ahead) {
  s->wk.x_int = shell_offset(o->wk.x_int, ahead, o->wk.scale_x, o->wk.facing != 0);
  s->wk.y_int = o->wk.y_int;
}

// Every kind's set-up head: shown, the per-frame phase, no hits left, hit record 0 of list 0.
void int_head(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  s->wk.shown = 1;
  s->wk.phase++;
  s->wk.char_data = o->wk.char_data;
  s->hit_count = s->hit_count_start = 0;
  pshl_tbl_set(s, 0);
}

// Its look: facing and palette from the owner, margins 16, blend 260, all three scales `scale`.
void int_look(HITCK_WORK* s, float scale) {
  PLW* o = shell_owner(s);
  shell_int_look(s, o, shell_extent);
  s->wk.facing = o->wk.facing;
  s->wk.scale_x = s->wk.scale_y = s->wk.scale_z = scale;
}

// The held objects are drawn at the owner's scales.
void int_look_owner(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  int_look(s, 1.0f);
  s->wk.scale_x = o->wk.scale_x;
  s->wk.scale_y = o->wk.scale_y;
  s->wk.scale_z = o->wk.scale_z;
}

// The kind's deletion effect allowed; a kind past the table is a hole and makes none.
bool effect_allowed(uint32_t kind) {
  if (kind >= sizeof die_type_tbl__168) {
    port_asm_hole(port_hole_name_at("die_type_tbl__168", static_cast<int32_t>(kind)));
    return false;
  }
  return die_type_tbl__168[kind] != no_effect;
}

}  // namespace

extern "C" {

void pshl29_move(HITCK_WORK* s) { shell_kind_entry(s, pshl29_move_jmp_tbl__44, "pshl29_move_jmp_tbl__44"); }

void type00_move_002B77D0(HITCK_WORK* s) {
  shell_call(type00_move_jmp_tbl__52_003952C0, shell_phase(s), "type00_move_jmp_tbl__52_003952C0", s);
}
void type01_move_002B7A00(HITCK_WORK* s) { shell_call(type01_move_jmp_tbl__81, shell_phase(s), "type01_move_jmp_tbl__81", s); }
void type02_move_002B7C10(HITCK_WORK* s) { shell_call(type02_move_jmp_tbl__106, shell_phase(s), "type02_move_jmp_tbl__106", s); }
void type03_move_002B7E90(HITCK_WORK* s) { shell_call(type03_move_jmp_tbl__136, shell_phase(s), "type03_move_jmp_tbl__136", s); }

// The shot's speed runs against the sign of its offset: the table's cells carry the direction.
void type00_int_002B77F0(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  int_head(s);
  shell_anim(s, s->strength);
  to_front(s, o, shot_ahead);
  int32_t speed;
  shell_table_read(shot_speeds, s->strength, &speed);
  s->wk.speed_x = o->wk.facing != 0 ? -speed : speed;
  s->wk.accel_x = 0;
  shell_set_flags(s, 1);
  int_look(s, s->strength == shot_strength_full ? 1.0f : shot_small);
}

void type01_int_002B7A20(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  int_head(s);
  shell_anim(s, side_anim);
  to_front(s, o, side_ahead);
  s->wk.timer0 = side_life;
  shell_set_flags(s, 0);
  int_look(s, 1.0f);
}

void type02_int_002B7C30(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  int_head(s);
  shell_anim(s, (s->wk.kind[shell_kind2_byte] == 0 ? held_anim : held_anim_sub) + s->strength);
  to_front(s, o, held_ahead);
  s->wk.timer0 = held_life;
  shell_set_flags(s, 0);
  int_look_owner(s);
}

// The hits left are set after the hit data was chosen, so record 0 stays in use.
void type03_int_002B7EB0(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  int_head(s);
  shell_anim(s, super_anim);
  to_front(s, o, held_ahead);
  s->hit_count = super_hits;
  shell_set_flags(s, 0);
  int_look_owner(s);
}

void type00_mov_002B79A0(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  shell_rate_add_x(s);
  shell_char_move(s);
  if (screen_lr_ck(&s->wk) == 0) end_shell(s);
}

void type01_mov_002B7B70(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  PLW* o = shell_owner(s);
  shell_char_move(s);
  if (owner_966(o) == 1) {
    end_shell(s);
    return;
  }
  int16_t t = s->wk.timer0;
  s->wk.timer0 = static_cast<int16_t>(t - 1);
  if (t == 1 || shell_owner_hit(o)) end_shell(s);
}

// No animation step and no movement: the object keeps its first frame where it was made.
void type02_mov_002B7DB0(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  PLW* o = shell_owner(s);
  if (owner_965(o) != 0) {
    s->wk.shown = 0;
    end_shell(s);
    return;
  }
  int16_t t = s->wk.timer0;
  s->wk.timer0 = static_cast<int16_t>(t - 1);
  if (t == 0 || !owner_in_special(o)) end_shell(s);
}

// Follows the owner every frame, the frame it ends included; a pending hit reaction re-arms it.
void type03_mov_002B8010(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  PLW* o = shell_owner(s);
  if (owner_965(o) != 0) {
    s->wk.shown = 0;
    end_shell(s);
  } else if (!owner_in_special(o)) {
    end_shell(s);
  } else if (s->wk.rtn[0] != 0) {
    s->hit_count = super_hits;
    s->wk.live = 1;
    s->wk.rtn[0] = 0;
  }
  to_front(s, o, held_ahead);
}

// One step for every kind: the erase next frame, the deletion effect after a clash or a hidden
// end, then the owner's books.
void pshl29_die(HITCK_WORK* s) {
  s->wk.phase++;
  if ((s->hit_result != 0 || s->wk.shown == 0) && effect_allowed(shell_kind_u8(s))) {
    pshl29_calls::ef_delshl29_set(s);
  }
  shell_detach(s);
}

void pshl29_ers(HITCK_WORK* s) { shell_ers_hidden(s); }

}  // extern "C"
