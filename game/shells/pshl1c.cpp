// Character 0x1c's five shell families in three strengths (kind = family x 3 + strength): a shot
// that grows from a third of its owner's size while it flies and hits 2, 3 or 5 times; an arcing
// shot that lands on its owner's floor and leaves a standing shell there; a shot that ends with its
// animation or when the owner is hit; a shell that lasts through special move 2; and the standing
// shell the landing leaves, which plays its animation once.
#include <stdint.h>

#include "game/shells/shell_template.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t kinds = 15;
constexpr uint32_t landed_kind = 12;  // + strength
constexpr uint32_t shot_list = 3;
constexpr uint32_t growing_vanish = 15, landing_vanish = 16;
constexpr uint32_t third_bits = 0x3E99999A;  // 0.3
constexpr uint32_t grow_bits = 0x3E4CCCCD;   // 0.2
constexpr int16_t life = 300;
constexpr uint8_t special_mode = 7;
constexpr uint16_t lasting_move = 2;
constexpr int32_t spent_voice = 2;
constexpr int8_t clean_hit = 1;

const shell_table speeds = shell_table_of(pshl1c_00_spd_tbl, 2, "pshl1c_00_spd_tbl");
const shell_table anims = shell_table_of(chr1c_tbl, 1, "chr1c_tbl");

// The kind's speed record (x toward the owner's facing, y as it stands) and its start place in
// the aligned form.
void fly_from_owner(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  uint32_t k = shell_kind_u8(s);
  int32_t v[2];
  shell_table_read(speeds, k, v);
  s->wk.speed_x = o->wk.facing != 0 ? v[0] : -v[0];
  s->wk.speed_y = v[1];
  int16_t dx = shell_pair_cell(range1c_tbl, k, 0, "range1c_tbl");
  int16_t dy = shell_pair_cell(range1c_tbl, k, 1, "range1c_tbl");
  s->wk.x_int = shell_offset_aligned(o->wk.x_int, dx, o->wk.scale_x, o->wk.facing != 0);
  s->wk.y_int = shell_offset_aligned(o->wk.y_int, dy, o->wk.scale_y, true);
}

void to_vanish(HITCK_WORK* s) { s->wk.phase++; }
void hide_to_vanish(HITCK_WORK* s) {
  s->wk.shown = 0;
  s->wk.phase++;
}

float grown(float scale) { return ps2_float_value(ps2_float_add_aligned(ps2_float_bits(scale), grow_bits)); }

// The landing: the standing shell of this strength where the shot came down, registered as the
// creator registers it; the clash sound whether or not the pool had a record.
void land(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  hide_to_vanish(s);
  HITCK_WORK* n = pshl1c_00_set(o, static_cast<int32_t>(s->strength + landed_kind));
  if (n != nullptr) {
    n->wk.x = s->wk.x;
    n->wk.y = s->wk.y;
    n->wk.z = s->wk.z;
    n->strength = s->strength;
  } else {
    o->registered_work = 0;
  }
  pl_setoff_sd(s);
}

}  // namespace

extern "C" {

HITCK_WORK* pshl1c_00_set(PLW* p, int32_t kind) {
  uint8_t k = static_cast<uint8_t>(kind);
  uint32_t entry = k < kinds ? adrs1c_tbl__38[k] : 0;
  HITCK_WORK* s = shell_create_checked(p, {entry, k, false}, kinds, "adrs1c_tbl__38");
  if (s != nullptr) shell_count_up(p);
  return s;
}

void pshl1c_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl1c_00_jmp_tbl__45, "pshl1c_00_jmp_tbl__45"); }
void pshl1c_02_move(HITCK_WORK* s) { shell_phase_entry(s, pshl1c_02_jmp_tbl__119, "pshl1c_02_jmp_tbl__119"); }
void pshl1c_03_move(HITCK_WORK* s) { shell_phase_entry(s, pshl1c_03_jmp_tbl__161, "pshl1c_03_jmp_tbl__161"); }
void pshl1c_04_move(HITCK_WORK* s) { shell_phase_entry(s, pshl1c_04_jmp_tbl__198, "pshl1c_04_jmp_tbl__198"); }
void pshl1c_05_move(HITCK_WORK* s) { shell_phase_entry(s, pshl1c_05_jmp_tbl__224, "pshl1c_05_jmp_tbl__224"); }

// Kinds 0-2: the owner's strength gives 1, 2 or 4 hits left; the shot starts at 0.3 of its size.
void pshl1c_00_int(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  s->strength = o->strength;
  int16_t hits = static_cast<int16_t>(s->strength == 0 ? 1 : s->strength * 2);
  shell_held_int(s, {shell_kind_u8(s), o->strength, hits, shell_extent, life});
  fly_from_owner(s);
  s->wk.scale_x = shell_times(s->wk.scale_x, third_bits);
  s->wk.scale_y = shell_times(s->wk.scale_y, third_bits);
}

// Growing while it pauses too; from the frame it reaches the owner's width it holds the owner's
// three scales.
void pshl1c_00_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  const PLW* o = shell_owner(s);
  s->wk.scale_x = grown(s->wk.scale_x);
  s->wk.scale_y = grown(s->wk.scale_y);
  if (!(s->wk.scale_x < o->wk.scale_x)) {
    s->wk.scale_x = o->wk.scale_x;
    s->wk.scale_y = o->wk.scale_y;
    s->wk.scale_z = o->wk.scale_z;
  }
  if (shell_paused(s, shell_kind_u8(s))) return;
  s->wk.x += s->wk.speed_x;
  if (screen_lr_ck(&s->wk) != 0) {
    int16_t t = s->wk.timer0--;
    if (t <= 0) to_vanish(s);
  } else {
    hide_to_vanish(s);
  }
  shell_char_move(s);
}

// Kinds 3-5, and the first part of kinds 6-11's set-ups: one hit, the kind's animation.
void pshl1c_01_int(HITCK_WORK* s) {
  uint32_t k = shell_kind_u8(s);
  int32_t anim = 0;
  shell_table_read(anims, k, &anim);
  shell_held_int(s, {shot_list, static_cast<uint32_t>(anim), 0, shell_extent, life});
  shell_set_flags(s, 1);
  fly_from_owner(s);
}

// Coming down to the owner's floor while on screen it lands; that frame it neither moves nor
// animates.
void pshl1c_02_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  bool on = screen_lr_ck(&s->wk) != 0;
  if (on && !(shell_owner(s)->floor_y < s->wk.y_int)) {
    land(s);
    return;
  }
  if (!on) hide_to_vanish(s);
  shell_char_move(s);
  s->wk.x += s->wk.speed_x;
  s->wk.y += s->wk.speed_y;
}

void pshl1c_03_int(HITCK_WORK* s) {
  pshl1c_01_int(s);
  shell_set_flags(s, 1);
}

// Ends hidden as soon as the owner leaves the play routine, with its animation or with its time.
void pshl1c_03_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  if (shell_owner(s)->wk.rtn[0] != 0) {
    hide_to_vanish(s);
    return;
  }
  s->wk.x += s->wk.speed_x;
  if (shell_ended(s)) {
    hide_to_vanish(s);
  } else {
    int16_t t = s->wk.timer0--;
    if (t <= 0) hide_to_vanish(s);
  }
  shell_char_move(s);
}

// Its time counts only the frames its animation stands at its end: strength + 1 such frames.
void pshl1c_04_int(HITCK_WORK* s) {
  pshl1c_01_int(s);
  shell_set_flags(s, 0);
  s->wk.timer0 = static_cast<int16_t>(s->strength + 1);
}

void pshl1c_04_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  const PLW* o = shell_owner(s);
  if (shell_ended(s)) {
    if (--s->wk.timer0 >= 0) {
      shell_char_move(s);
      return;
    }
  } else if (o->wk.rtn[1] == special_mode && o->special_no == lasting_move) {
    shell_char_move(s);
    return;
  }
  hide_to_vanish(s);
  shell_char_move(s);
}

// Kinds 12-14: place, strength and books come from the landing shot.
void pshl1c_05_int(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  shell_held_int(s, {shot_list, o->strength + 6u, 0, shell_extent, life});
  s->wk.speed_x = s->wk.speed_y = 0;
}

void pshl1c_05_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  if (screen_lr_ck(&s->wk) != 0) {
    if (shell_ended(s)) to_vanish(s);
  } else {
    hide_to_vanish(s);
  }
  shell_char_move(s);
}

void pshl1c_00_die(HITCK_WORK* s) { shell_call(pshl1c_00_die_tbl__87, s->wk.rtn[0], "pshl1c_00_die_tbl__87", s); }

// A shot spent by a clean last hit has the opponent cry out.
void pshl1c_00_die0(HITCK_WORK* s) {
  if (s->hit_result == clean_hit && s->hit_count < 0) {
    s->hit_result = 0;
    VorqSnd_cm_vo_Req(shell_opponent(shell_owner(s)), spent_voice);
  }
  shell_die0(s, growing_vanish);
}

void pshl1c_00_die1(HITCK_WORK* s) { shell_die1_hide(s); }

void pshl1c_02_die(HITCK_WORK* s) { shell_call(pshl1c_02_die_tbl__140, s->wk.rtn[0], "pshl1c_02_die_tbl__140", s); }
void pshl1c_02_die0(HITCK_WORK* s) { shell_die0(s, landing_vanish); }
void pshl1c_02_die1(HITCK_WORK* s) { shell_die1(s); }

// Kinds 6-11 finish the animation they stand in.
void pshl1c_03_die(HITCK_WORK* s) {
  shell_char_move(s);
  if (!shell_ended(s) && s->wk.shown != 0) return;
  s->wk.rtn[0] = 0;
  s->wk.shown = 0;
  s->wk.phase++;
  shell_detach(s);
}

void pshl1c_die(HITCK_WORK* s) {
  s->wk.rtn[0] = 0;
  s->wk.phase++;
  shell_detach(s);
}

void pshl1c_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
