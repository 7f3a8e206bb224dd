// Character 0x1e's companion creature: one work of list 0 that perches on the fighter, takes the
// commands the fighter's moves write into +960 and flies its thirteen routines (dives and a
// pecking attack through the character's shells, the ride, a swoop, flights away and back, the
// win, lose and intro perches and an idle stay at the fighter's feet). List 0 moves after both
// players, so a command is taken in the frame it was written. Every offset it measures in pixels
// is scaled by the object's float scale under the console's rules.
#include "game/chars/grapple.h"
#include "game/chars/pl1e.h"
#include "game/flow/sys.h"
#include "game/objects/attached.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace {

namespace f = pl1e_field;

// The companion's bytes of its WORK.
uint8_t& strength_of(WORK* c) { return reinterpret_cast<uint8_t&>(c->colour); }  // +37
uint8_t& direction_of(WORK* c) { return c->kind[2]; }                            // +34
uint8_t& pecks_left(WORK* c) { return c->kind[1]; }                              // +33
uint8_t& routine_of(WORK* c) { return c->rtn[0]; }                               // +5
uint8_t& mode_of(WORK* c) { return c->rtn[1]; }                                  // +6

// The rate routines read and write only the WORK header of their record.
PLW* as_rates(WORK* c) { return reinterpret_cast<PLW*>(c); }

// A point: x, y (16.16) and the third coordinate, as the flights aim at them.
struct point {
  int32_t x, y, z;
};
void set_whole(int32_t& v, int32_t whole) {
  v = static_cast<int32_t>((static_cast<uint32_t>(v) & 0xFFFFu) | (static_cast<uint32_t>(whole) << 16));
}
int16_t whole(int32_t v) { return static_cast<int16_t>(static_cast<uint32_t>(v) >> 16); }

int16_t scaled(int32_t k, float scale) { return obj_scaled(k, scale); }
// float(base) + k x scale under the console's rules, as a float (the tests that compare them)
// and as the 16-bit whole it converts to.
float scaled_sum(int32_t base, int32_t k, float scale) {
  return ps2_float_add(ps2_float_value(ps2_float_from_int(base)),
                       ps2_float_mul(ps2_float_value(ps2_float_from_int(k)), scale));
}
int16_t scaled_sum_whole(int32_t base, int32_t k, float scale) {
  return static_cast<int16_t>(ps2_float_to_int(scaled_sum(base, k, scale)));
}
float as_float(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }

// Perch point n's offsets (dx, dy) before scaling; none past the table.
bool perch_offsets(uint32_t n, int32_t& dx, int32_t& dy) {
  const int16_t* pair = MV_STRENGTH_ROW(int16_t, tomari_pos_t, 2, n / 2);
  if (pair == nullptr) return false;
  dx = pair[0];
  dy = pair[1];
  return true;
}

void animate(WORK* c) { obj_step(c); }
bool end_reached(const WORK* c) { return obj_end(c); }

// Go to routine r (the step byte and the attack's shell cleared); back to the perch is 2.
void go_to(WORK* c, uint8_t r) {
  c->rtn[2] = 0;
  routine_of(c) = r;
  mode_of(c) = 0;
  c->target = 0;
}
constexpr uint8_t routine_return = 2;
void back_to_perch(WORK* c) { go_to(c, routine_return); }

bool owner_in_play(const PLW* o) { return o->wk.phase == 1 && o->wk.rtn[0] == 0; }

// The shell of the current attack when it is still this companion's.
const HITCK_WORK* own_shell(const WORK* c) {
  uint32_t a = c->target;
  if (a == 0 || !port_in_module(a, sizeof(HITCK_WORK))) return nullptr;
  const HITCK_WORK* s = port_at<const HITCK_WORK>(a);
  if (s->wk.live == 0 || s->wk.char_id != c->char_id || s->wk.side != c->side || s->wk.target != port_addr(c)) {
    return nullptr;
  }
  return s;
}
uint8_t shell_hit_stop(const HITCK_WORK* s) { return s->hit_data333[334 - 333]; }

// The shell's hit-stop holds the dive with it.
bool shell_holds(WORK* c) { return pet1e_hit_stop_ck(c) != 0; }

// Flies a/100 pixels this frame toward the point.
void fly_to(WORK* c, const point& pt, int32_t a) {
  direction_of(c) = static_cast<uint8_t>(pl1e_get_dir(&c->x, &pt.x));
  pl1e_rate_sub(c, a);
}
void fly_to_perch(WORK* c, PLW* o, int32_t n, int32_t a) {
  point pt;
  pet1e_pos_set(c, o, reinterpret_cast<int32_t*>(&pt), n);
  fly_to(c, pt, a);
}

// The x and y speed pair of a strength table, x negated when the companion faces +x.
void dive_speeds(WORK* c, const int32_t* row) {
  if (row == nullptr) return;
  c->speed_x = c->facing != 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(row[0])) : row[0];
  c->speed_y = row[1];
}

void run_routine(WORK* c, PLW* o) {
  port_table_call<void(WORK*, PLW*)>(pet1e_mv_jmp__59, routine_of(c), "pet1e_mv_jmp__59", c, o);
}
#define PET1E_MODES(table, c, o) port_table_call<void(WORK*, PLW*)>(table, mode_of(c), #table, c, o)

// A command in +960 taken: the owner's flags cleared, the routine entered with the owner's
// strength.
int32_t take(WORK* c, PLW* o, uint8_t command, uint8_t routine) {
  if (f::command::get(o) != command) return 0;
  f::ready::set(o, 0);
  f::command::set(o, 0);
  go_to(c, routine);
  strength_of(c) = o->strength;
  return 1;
}

// The orders a companion away from its perch still takes: the ride's dive and the second dive.
bool take_and_run(WORK* c, PLW* o, uint8_t command, uint8_t routine) {
  if (take(c, o, command, routine) == 0) return false;
  run_routine(c, o);
  return true;
}

// The frame-byte tests of the owner's current frame (byte 19).
int32_t frame_order_ck(WORK* w, uint8_t order) {
  const PLW* o = obj_owner(w);
  if (mv_frame_order(o) != order) return 0;
  w->rtn[2] = 0;
  w->kind[2] = order;
  reinterpret_cast<uint8_t*>(w)[322] = o->strength;
  return 1;
}

}  // namespace

extern "C" {

// ---- The object ----

void pet1e_move(WORK* c) {
  PLW* o = obj_owner(c);
  PLW* p = pl_opponent(o);
  c->disp_flags = o->wk.disp_flags;
  c->rgb[1] = o->wk.rgb[1];
  c->rgb[2] = o->wk.rgb[2];
  c->alpha = o->wk.alpha;
  c->rgb[0] = o->wk.rgb[0];
  c->scale_z = o->wk.scale_z;
  c->scale_x = o->wk.scale_x;
  c->scale_y = o->wk.scale_y;
  if (p->super_freeze != 0) return;
  port_table_call<void(WORK*, PLW*, PLW*)>(pet1e_jmp_tbl__48, c->phase, "pet1e_jmp_tbl__48", c, o, p);
}

void pet1e_int(WORK* c, PLW* o, PLW* p) {
  c->phase = static_cast<uint8_t>(c->phase + 1);
  direction_of(c) = 0;
  c->char_data = o->wk.char_data;
  pet1e_char_set2(c, 3);
  c->rgb[2] = 1.0f;
  c->set_up = 1;
  c->rgb[0] = c->rgb[1] = 1.0f;
  c->pal_base = o->wk.pal_base;
  c->facing = o->wk.facing;
  c->x = o->wk.x;
  c->y = o->wk.y;
  c->z = o->wk.z;
  c->y_int = static_cast<int16_t>(c->y_int + scaled(128, c->scale_y));
  c->shown = 1;
  c->data168[0] = c->data168[1] = 16;
  c->data168[2] = c->data168[3] = 32;
  c->trans_type = 4;
  c->trans_no = 5;
  f::idle_count::set(o, 0);
  pet1e_mov(c, o, p);
}

// A companion whose owner now plays another character is released at once.
void pet1e_mov(WORK* c, PLW* o, PLW*) {
  if (c->char_id != o->wk.char_id) {
    c->shown = 0;
    Push_work(c);
    return;
  }
  if (routine_of(c) != 6 && (player_work[0].super_freeze != 0 || player_work[1].super_freeze != 0)) return;
  c->shown = o->element_running == 5 ? 0 : o->wk.shown;
  c->disp_flags = o->wk.disp_flags;
  c->alpha = o->wk.alpha;
  for (int i = 0; i < 3; i++) c->rgb[i] = o->wk.rgb[i];
  c->stack = o->wk.stack;
  run_routine(c, o);
}

void pet1e_die(WORK* c, PLW*, PLW*) {
  c->shown = 0;
  c->phase = static_cast<uint8_t>(c->phase + 1);
  Push_work(c);
}

void pet1e_ers(WORK* c, PLW*, PLW*) { Push_work(c); }

// ---- Animation ----

void pet1e_char_set(WORK* c, int32_t n) {
  PLW* o = obj_owner(c);
  if (static_cast<int8_t>(f::companion_anim::get(o)) == static_cast<int8_t>(n)) return;
  pet1e_char_set2(c, n);
}

void pet1e_char_set2(WORK* c, int32_t n) {
  f::companion_anim::set(obj_owner(c), static_cast<uint8_t>(n));
  obj_anim(c, static_cast<uint32_t>(static_cast<int8_t>(n)));
}

// ---- Points ----

void pet1e_pos_set(WORK* c, PLW* o, int32_t* pt, int32_t n) {
  pt[0] = o->wk.x;
  pt[1] = o->wk.y;
  pt[2] = o->wk.z;
  int32_t dx = 0, dy = 0;
  if (!perch_offsets(static_cast<uint32_t>(n), dx, dy)) return;
  int16_t sx = scaled(dx, c->scale_x);
  set_whole(pt[0], o->wk.facing != 0 ? o->wk.x_int - sx : o->wk.x_int + sx);
  set_whole(pt[1], o->wk.y_int + scaled(dy, c->scale_y));
}

int32_t basho_ck(WORK* c, PLW* o, int32_t n) {
  point pt;
  pet1e_pos_set(c, o, reinterpret_cast<int32_t*>(&pt), n);
  int32_t dx = c->x_int - whole(pt.x), dy = c->y_int - whole(pt.y);
  return dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2 ? 1 : 0;
}

namespace {

// The place beside the win pose's object: 6 scaled to its back, 52 above it.
point object_point(const WORK* t) {
  point pt = {t->x, t->y, t->z};
  int16_t sx = scaled(6, t->scale_x);
  set_whole(pt.x, t->facing != 0 ? t->x_int - sx : t->x_int + sx);
  set_whole(pt.y, t->y_int + scaled(52, t->scale_y));
  return pt;
}

}  // namespace

int32_t basho_ck3(WORK* c, PLW* o) {
  point pt = object_point(work_at(f::win_object::get(o)));
  int32_t dx = c->x_int - whole(pt.x), dy = c->y_int - whole(pt.y);
  if (dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2) return 1;
  if (dx < -15 || dx > 15) return 0;
  return dy >= -15 && dy <= 15 ? 2 : 0;
}

// ---- The command tests ----

// Standing still in mode 0 for 302 frames in a row sends the companion to the fighter's feet.
int32_t pet1e_foot_ck(WORK* c, PLW* o) {
  if (owner_in_play(o) && o->wk.rtn[1] == 0 && o->crouching == 0) {
    int16_t was = f::idle_count::get(o);
    f::idle_count::set(o, static_cast<int16_t>(was + 1));
    if (was >= 301) f::command::set(o, pl1e_cmd_idle);
  } else {
    f::idle_count::set(o, 0);
  }
  if (f::command::get(o) != pl1e_cmd_idle) return 0;
  f::idle_count::set(o, 0);
  f::ready::set(o, 0);
  f::command::set(o, 0);
  go_to(c, 10);
  strength_of(c) = o->strength;
  return 1;
}

int32_t pet1e_tanuv_ck(WORK* c, PLW* o) { return take(c, o, pl1e_cmd_dive, 1); }
int32_t pet1e_eye_ck(WORK* c, PLW* o) { return take(c, o, pl1e_cmd_dive, 1); }
int32_t pet1e_zadri_ck(WORK* c, PLW* o) { return take(c, o, pl1e_cmd_peck, 3); }
int32_t pet1e_tukamaru_ck(WORK* c, PLW* o) { return take(c, o, pl1e_cmd_ride, 4); }
int32_t pet1e_oske_ck(WORK* c, PLW* o) { return take(c, o, pl1e_cmd_swoop, 5); }
int32_t pet1e_kolve_ck(WORK* c, PLW* o) { return take(c, o, pl1e_cmd_fly_away, 6); }
int32_t pet1e_win_ck(WORK* c, PLW* o) { return take(c, o, pl1e_cmd_win0, 7); }
int32_t pet1e_app_ck(WORK* c, PLW* o) { return take(c, o, pl1e_cmd_intro, 9); }
int32_t pet1e_faskel_ck(WORK* c, PLW* o) { return take(c, o, pl1e_cmd_second_dive, 11); }

// Only once the win pose's object is there and has signalled.
int32_t pet1e_win2_ck(WORK* c, PLW* o) {
  if (f::win_object::get(o) == 0 || f::win_signal::get(o) != 2) return 0;
  return take(c, o, pl1e_cmd_win3, 12);
}

// The owner lost: the command byte stays as it is.
int32_t pet1e_lose_ck(WORK* c, PLW* o) {
  if (o->wk.phase != 1 || o->wk.rtn[0] != 5) return 0;
  f::ready::set(o, 0);
  go_to(c, 8);
  strength_of(c) = o->strength;
  return 1;
}

// ---- The shell tests ----

int32_t pet1e_hit_ck(WORK* c) {
  const HITCK_WORK* s = own_shell(c);
  if (s == nullptr) return 0;
  if (s->wk.phase > 1) return -1;
  return s->wk.phase == 1 ? s->hit_result : 0;
}

int32_t pet1e_hit_stop_ck(WORK* c) {
  const HITCK_WORK* s = own_shell(c);
  return s != nullptr && s->wk.phase == 1 && shell_hit_stop(s) != 0 ? 1 : 0;
}

int32_t pet_tabrun_ck(WORK* w) { return frame_order_ck(w, 3); }
int32_t pet_lispadi_ck(WORK* w) { return frame_order_ck(w, 4); }
int32_t pet_wibre_ck(WORK* w) {
  if (frame_order_ck(w, 5) == 0) return 0;
  reinterpret_cast<uint8_t*>(w)[339] = 0;
  reinterpret_cast<uint8_t*>(w)[333] = 0;
  return 1;
}
int32_t pet_sp_tabrun_ck(WORK* w) { return frame_order_ck(w, 9); }
int32_t pet_sp_bramo_ck(WORK* w) { return frame_order_ck(w, 6); }

// ---- Routine 0, the perch ----

void pet1e_mv00(WORK* c, PLW* o) { PET1E_MODES(pet1e_mv00_jmp__72, c, o); }

// A command written while the companion was away is dropped here.
void mv00_00(WORK* c, PLW* o) {
  mode_of(c) = static_cast<uint8_t>(mode_of(c) + 1);
  f::command::set(o, 0);
  f::ready::set(o, 1);
  c->facing = o->wk.facing;
  pet1e_char_set(c, 3);
  c->prio = 1;
  mv00_01(c, o);
}

void mv00_01(WORK* c, PLW* o) {
  c->facing = o->wk.facing;
  if (o->wk.rtn[0] == 4 && o->win_random == 3) c->facing ^= 1;
  animate(c);
  // The routine a command starts acts at once, in this frame.
  if (pet1e_win_ck(c, o) || pet1e_win2_ck(c, o) || pet1e_app_ck(c, o) || pet1e_lose_ck(c, o) ||
      pet1e_tanuv_ck(c, o) || pet1e_zadri_ck(c, o) || pet1e_tukamaru_ck(c, o) || pet1e_oske_ck(c, o) ||
      pet1e_kolve_ck(c, o) || pet1e_faskel_ck(c, o)) {
    run_routine(c, o);
    return;
  }
  if (pet1e_foot_ck(c, o) != 0) return;
  if (basho_ck(c, o, 4) == 0) fly_to_perch(c, o, 4, 120);
  int32_t dx = c->x_int - o->wk.x_int;
  if (dx > scaled(96, c->scale_x) || dx < scaled(-96, c->scale_x)) {
    back_to_perch(c);
    f::ready::set(o, 0);
  }
}

// ---- Routines 1 and 11, the dives ----

namespace {

void dive_start(WORK* c, PLW* o, int32_t kind, const int32_t* row) {
  mode_of(c) = static_cast<uint8_t>(mode_of(c) + 1);
  c->facing = o->wk.facing;
  pet1e_char_set(c, 11);
  c->target = pl1e_call::pshl1e_set(c, kind, 0);
  move_call::VorqSnd_pl_vo_Req(o, 41);
  pl_rate_clr(as_rates(c));
  dive_speeds(c, row);
}

// Down to the ground, then back to the perch.
void dive_fly(WORK* c, PLW* o) {
  pl_rate_add(c);
  if (o->floor_y < c->y_int) return;
  c->y_int = o->floor_y;
  back_to_perch(c);
}

}  // namespace

void pet1e_mv01(WORK* c, PLW* o) { PET1E_MODES(pet1e_mv01_jmp__117, c, o); }

void mv01_00(WORK* c, PLW* o) {
  dive_start(c, o, 0, MV_STRENGTH_ROW(int32_t, mv01_00_rate_t, 2, strength_of(c)));
  mv01_01(c, o);
}

void mv01_01(WORK* c, PLW* o) {
  if (shell_holds(c)) return;
  animate(c);
  dive_fly(c, o);
}

void pet1e_mv0b(WORK* c, PLW* o) { PET1E_MODES(pet1e_mv0b_jmp__423, c, o); }

void mv0b_00(WORK* c, PLW* o) {
  c->count143 = 0;
  dive_start(c, o, 4, MV_STRENGTH_ROW(int32_t, mv0b_00_rate_t, 2, strength_of(c)));
  mv0b_01(c, o);
}

void mv0b_01(WORK* c, PLW* o) {
  if (shell_holds(c)) return;
  animate(c);
  if (c->count143 != 0) {
    c->count143--;
    return;
  }
  dive_fly(c, o);
}

// ---- Routine 2, the return ----

void pet1e_mv02(WORK* c, PLW* o) {
  if (take_and_run(c, o, pl1e_cmd_second_dive, 11)) return;
  PET1E_MODES(pet1e_mv02_jmp__137, c, o);
}

void mv02_00(WORK* c, PLW* o) {
  mode_of(c) = static_cast<uint8_t>(mode_of(c) + 1);
  pet1e_char_set(c, 3);
  f::fast_return::set(o, 0);
  mv02_01(c, o);
}

// Slow, until it is more than 80 away: then fast for the rest of this return.
void mv02_01(WORK* c, PLW* o) {
  animate(c);
  fly_to_perch(c, o, 4, f::fast_return::get(o) != 0 ? 300 : 120);
  int32_t dx = c->x_int - o->wk.x_int;
  if (f::fast_return::get(o) == 0 && (dx > scaled(80, c->scale_x) || dx < scaled(-80, c->scale_x))) {
    f::fast_return::set(o, 1);
    pet1e_char_set(c, 6);
    c->facing = direction_of(c) < 17 ? 1 : 0;
  }
  if (basho_ck(c, o, 4) != 0) go_to(c, 0);
}

// ---- Routine 3, the pecking dive ----

void pet1e_mv03(WORK* c, PLW* o) { PET1E_MODES(pet1e_mv03_jmp__168, c, o); }

void mv03_00(WORK* c, PLW* o) {
  mode_of(c) = static_cast<uint8_t>(mode_of(c) + 1);
  c->facing = o->wk.facing;
  pet1e_char_set(c, 9);
  if (const int32_t* row = MV_STRENGTH_ROW(int32_t, mv03_00_rate_t, 4, strength_of(c))) {
    bool flip = c->facing != 0;
    c->speed_x = flip ? static_cast<int32_t>(0u - static_cast<uint32_t>(row[0])) : row[0];
    c->accel_x = flip ? static_cast<int32_t>(0u - static_cast<uint32_t>(row[1])) : row[1];
    c->speed_y = row[2];
    c->accel_y = row[3];
  }
  pecks_left(c) = strength_of(c);
  c->target = pl1e_call::pshl1e_set(c, 1, 0);
  pl1e_call::VorqSnd_wk_vo_Req(c, 42);
  pl1e_call::VorqSnd_wk_vo_Req(c, 43);
  mv03_01(c, o);
}

namespace {

// Pecking restarts its aim delay and the re-attack count from 20.
void peck_again(WORK* c, PLW* o) {
  c->timer1 = 20;
  f::peck_count::set(o, 20);
  direction_of(c) = c->facing != 0 ? 28 : 4;
}

}  // namespace

void mv03_01(WORK* c, PLW* o) {
  animate(c);
  pl_rate_add(c);
  if (const HITCK_WORK* s = own_shell(c)) {
    if (s->wk.phase == 1 && s->hit_result == 1) {
      mode_of(c) = static_cast<uint8_t>(mode_of(c) + 1);
      pet1e_char_set(c, 10);
      pl_rate_clr(as_rates(c));
      peck_again(c, o);
      if (const uint8_t* time = MV_STRENGTH_ROW(uint8_t, mv03_time_t, 1, strength_of(c))) c->timer0 = *time;
      return;
    }
    if (s->wk.phase > 1 || (s->wk.phase == 1 && s->hit_result == -1)) back_to_perch(c);
  }
  if (c->speed_y >= 0) back_to_perch(c);
}

void mv03_02(WORK* c, PLW* o) {
  PLW* p = port_at<PLW>(o->opponent);
  animate(c);
  int16_t was = c->timer1;
  c->timer1 = static_cast<int16_t>(was - 1);
  if (was == 0) {
    c->timer1 = 1;
    point pt = {p->wk.x, p->wk.y, p->wk.z};
    set_whole(pt.y, p->wk.y_int + scaled(64, c->scale_y));
    int32_t m = pl1e_get_dir(&c->x, &pt.x);
    direction_of(c) = static_cast<uint8_t>(m >= 1 && m <= 16 ? m - 1 : m + 1);
  }
  pl1e_rate_sub(c, 120);
  if (const HITCK_WORK* s = own_shell(c)) {
    if (s->wk.phase > 1 || (s->wk.phase == 1 && s->hit_result != 0)) peck_again(c, o);
  }
  int16_t count = f::peck_count::get(o);
  if (count != 0) {
    if (count == 1 && pecks_left(c) != 0) {
      if (p->vitality < 0) {
        back_to_perch(c);
        return;
      }
      pecks_left(c)--;
      c->target = pl1e_call::pshl1e_set(c, 1, 1);
      pl1e_call::VorqSnd_wk_vo_Req(c, 43);
    }
    f::peck_count::set(o, static_cast<int16_t>(count - 1));
  }
  if (c->timer0-- == 0) back_to_perch(c);
}

// ---- Routines 4, 5 and 6: broken off when the owner is out of play ----

void pet1e_mv04(WORK* c, PLW* o) {
  if (owner_in_play(o)) {
    PET1E_MODES(pet1e_mv04_jmp__217, c, o);
    return;
  }
  c->rtn[2] = 0;
  back_to_perch(c);
}

void mv04_00(WORK* c, PLW* o) {
  c->prio = -1;
  mode_of(c) = static_cast<uint8_t>(mode_of(c) + 1);
  c->facing = o->wk.facing;
  mv04_01(c, o);
}

// The ride point: perch 4's x above the owner's ground. Its test adds dx(4) whatever the facing.
void mv04_01(WORK* c, PLW* o) {
  animate(c);
  point pt;
  pet1e_pos_set(c, o, reinterpret_cast<int32_t*>(&pt), 4);
  int32_t dx = 0, dy = 0;
  perch_offsets(4, dx, dy);
  set_whole(pt.y, o->floor_y + scaled(dy, c->scale_y));
  int32_t ex = c->x_int - scaled_sum_whole(o->wk.x_int, dx, c->scale_x);
  int32_t ey = c->y_int - scaled_sum_whole(o->floor_y, dy, c->scale_y);
  if (!(ex >= -2 && ex <= 2 && ey >= -2 && ey <= 2)) fly_to(c, pt, 380);
  if (f::riding::get(o) == 0) return;
  mode_of(c) = static_cast<uint8_t>(mode_of(c) + 1);
  pet1e_char_set(c, 7);
}

void mv04_02(WORK* c, PLW* o) {
  animate(c);
  c->facing = o->opponent_side;
  if (take_and_run(c, o, pl1e_cmd_dive, 1)) return;
  if (f::riding::get(o) == 0) {
    c->rtn[2] = 0;
    c->prio = 1;
    back_to_perch(c);
    return;
  }
  c->x_int = o->wk.x_int;
  c->y_int = static_cast<int16_t>(o->wk.y_int + scaled(88, c->scale_y));
}

void pet1e_mv05(WORK* c, PLW* o) {
  if (owner_in_play(o)) {
    PET1E_MODES(pet1e_mv05_jmp__246, c, o);
    return;
  }
  c->rtn[2] = 0;
  back_to_perch(c);
}

void mv05_00(WORK* c, PLW* o) {
  c->prio = -1;
  mode_of(c) = static_cast<uint8_t>(mode_of(c) + 1);
  c->facing = o->wk.facing;
  strength_of(c) = o->strength;
  c->speed_x = 0xC0000;
  c->accel_x = -0x20000;
  c->accel_y = 0;
  int32_t low = scaled_sum_whole(o->floor_y, 64, c->scale_y);
  c->speed_y = static_cast<int32_t>(static_cast<uint32_t>((low - c->y_int) / 10) << 16);
  if (c->facing != 0) {
    c->speed_x = -0xC0000;
    c->accel_x = 0x20000;
  }
  mv05_01(c, o);
}

// Down to 64 above the ground, then a glide at 48 with the shell.
void mv05_01(WORK* c, PLW* o) {
  animate(c);
  pl_rate_add(c);
  if (scaled_sum(o->floor_y, 64, c->scale_y) < as_float(c->y_int)) return;
  c->y_int = static_cast<int16_t>(o->floor_y + scaled(48, c->scale_y));
  mode_of(c) = static_cast<uint8_t>(mode_of(c) + 1);
  pet1e_char_set(c, 15);
  pl_rate_clr(as_rates(c));
  if (const int32_t* speed = MV_STRENGTH_ROW(int32_t, mv05_01_rate_t, 1, strength_of(c))) {
    c->speed_x = c->facing != 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(*speed)) : *speed;
  }
  if (const int16_t* time = MV_STRENGTH_ROW(int16_t, mv05_01_time_t, 1, strength_of(c))) c->timer0 = *time;
  c->target = pl1e_call::pshl1e_set(c, 2, 0);
  pl1e_call::VorqSnd_wk_vo_Req(c, 41);
  c->count143 = 0;
}

void mv05_02(WORK* c, PLW* o) {
  (void)o;
  if (shell_holds(c)) return;
  animate(c);
  if (c->count143 != 0) {
    c->count143--;
    return;
  }
  pl_rate_add_x(as_rates(c));
  if (c->timer0-- != 0) return;
  pl_rate_clr(as_rates(c));
  c->rtn[2] = 0;
  c->prio = 1;
  back_to_perch(c);
}

void pet1e_mv06(WORK* c, PLW* o) {
  if (owner_in_play(o)) {
    PET1E_MODES(pet1e_mv06_jmp__280, c, o);
    return;
  }
  c->rtn[2] = 0;
  back_to_perch(c);
  c->shown = 1;
}

void mv06_00(WORK* c, PLW* o) {
  mode_of(c) = static_cast<uint8_t>(mode_of(c) + 1);
  c->facing = o->wk.facing;
  pet1e_char_set(c, 3);
  pl_rate_clr(as_rates(c));
  c->speed_y = 0x60000;
  mv06_01(c, o);
}

// Up out of sight, then it waits above while the heal runs.
void mv06_01(WORK* c, PLW* o) {
  animate(c);
  pl_rate_add_y(as_rates(c));
  if (as_float(c->y_int) < scaled_sum(o->floor_y, 192, c->scale_y)) return;
  c->shown = 0;
  c->y_int = static_cast<int16_t>(o->floor_y + scaled(208, c->scale_y));
  mode_of(c) = static_cast<uint8_t>(mode_of(c) + 1);
}

void mv06_02(WORK* c, PLW* o) {
  animate(c);
  if (f::special2_count::get(o) != 0) return;
  back_to_perch(c);
  c->shown = 1;
}

// ---- Routines 7, 8, 10 and 12: fly to a point, settle, pose ----

namespace {

void settle_start(WORK* c, int8_t prio) {
  mode_of(c) = static_cast<uint8_t>(mode_of(c) + 1);
  pet1e_char_set(c, 3);
  c->prio = prio;
}

void settle_flight(WORK* c, PLW* o, int32_t n, int32_t speed) {
  animate(c);
  fly_to_perch(c, o, n, speed);
  if (basho_ck(c, o, n) == 0) return;
  pet1e_char_set(c, 12);
  mode_of(c) = static_cast<uint8_t>(mode_of(c) + 1);
}

void pose_at_end(WORK* c, int32_t n) {
  animate(c);
  if (!end_reached(c)) return;
  pet1e_char_set(c, n);
  mode_of(c) = static_cast<uint8_t>(mode_of(c) + 1);
}

}  // namespace

void pet1e_mv07(WORK* c, PLW* o) { PET1E_MODES(pet1e_mv07_jmp__306, c, o); }
void mv07_00(WORK* c, PLW* o) {
  settle_start(c, -1);
  mv07_01(c, o);
}
void mv07_01(WORK* c, PLW* o) { settle_flight(c, o, 0, 100); }
void mv07_02(WORK* c, PLW*) { pose_at_end(c, 14); }
void mv07_03(WORK* c, PLW*) { animate(c); }

void pet1e_mv08(WORK* c, PLW* o) { PET1E_MODES(pet1e_mv08_jmp__331, c, o); }
void mv08_00(WORK* c, PLW* o) {
  settle_start(c, 1);
  mv08_01(c, o);
}
void mv08_01(WORK* c, PLW* o) { settle_flight(c, o, 2, 100); }
void mv08_02(WORK* c, PLW*) { pose_at_end(c, 13); }
void mv08_03(WORK* c, PLW*) { animate(c); }

// Only while the owner stands still in mode 0.
void pet1e_mv0a(WORK* c, PLW* o) {
  if (owner_in_play(o) && o->wk.rtn[1] == 0 && o->crouching == 0) {
    PET1E_MODES(pet1e_mv0a_jmp__379, c, o);
    return;
  }
  f::idle_count::set(o, 0);
  c->rtn[2] = 0;
  back_to_perch(c);
}
void mv0a_00(WORK* c, PLW* o) {
  settle_start(c, 1);
  mv0a_01(c, o);
}
void mv0a_01(WORK* c, PLW* o) { settle_flight(c, o, 8, 80); }

namespace {

// At the feet, swaying with the owner's frame byte 2.
void sway_at_feet(WORK* c, PLW* o) {
  const int8_t* sway = MV_STRENGTH_ROW(int8_t, foot_yure_t, 2, o->wk.frame_b2);
  int32_t sx = sway != nullptr ? sway[0] : 0, sy = sway != nullptr ? sway[1] : 0;
  int16_t ox = scaled(sx, c->scale_x);
  c->x_int = static_cast<int16_t>(c->facing != 0 ? o->wk.x_int - ox : o->wk.x_int + ox);
  c->y_int = static_cast<int16_t>(o->wk.y_int + scaled(sy, c->scale_y));
}

}  // namespace

void mv0a_02(WORK* c, PLW* o) {
  animate(c);
  sway_at_feet(c, o);
  if (!end_reached(c)) return;
  mode_of(c) = static_cast<uint8_t>(mode_of(c) + 1);
  pet1e_char_set(c, 8);
}

// A drawn value above 3 holds the last frame and draws again next frame.
void mv0a_03(WORK* c, PLW* o) {
  animate(c);
  c->x = o->wk.x;
  c->y = o->wk.y;
  c->z = o->wk.z;
  sway_at_feet(c, o);
  if (!end_reached(c)) return;
  static const uint8_t idle_anims[4] = {8, 17, 14, 18};
  const uint8_t* i = MV_STRENGTH_ROW(uint8_t, foot_char_t, 1, Rnd() & 31u);
  if (i != nullptr && *i <= 3) pet1e_char_set2(c, idle_anims[*i]);
}

void pet1e_mv0c(WORK* c, PLW* o) { PET1E_MODES(pet1e_mv0c_jmp__445, c, o); }
void mv0c_00(WORK* c, PLW* o) {
  settle_start(c, 1);
  mv0c_01(c, o);
}
// Turned away while far, toward the owner's facing within 15, settled within 2.
void mv0c_01(WORK* c, PLW* o) {
  animate(c);
  fly_to(c, object_point(work_at(f::win_object::get(o))), 200);
  switch (basho_ck3(c, o)) {
    case 0:
      c->facing = static_cast<uint8_t>(o->wk.facing ^ 1);
      break;
    case 2:
      c->facing = o->wk.facing;
      break;
    default:
      c->facing = o->wk.facing;
      pet1e_char_set(c, 12);
      mode_of(c) = static_cast<uint8_t>(mode_of(c) + 1);
      break;
  }
}
void mv0c_02(WORK* c, PLW*) {
  animate(c);
  if (!end_reached(c)) return;
  pet1e_char_set2(c, 14);
  mode_of(c) = static_cast<uint8_t>(mode_of(c) + 1);
}
void mv0c_03(WORK* c, PLW*) { animate(c); }

// ---- Routine 9, the intro ----

void pet1e_mv09(WORK* c, PLW* o) { PET1E_MODES(pet1e_mv09_jmp__356, c, o); }

namespace {

void intro_wait(WORK* c, PLW* o) {
  if (mv_intro_held()) return;
  animate(c);
  if (o->wk.frame_b3 != 0) return;
  mode_of(c) = static_cast<uint8_t>(mode_of(c) + 1);
  pet1e_char_set(c, 16);
}

}  // namespace

void mv09_00(WORK* c, PLW* o) {
  mode_of(c) = static_cast<uint8_t>(mode_of(c) + 1);
  c->facing = o->wk.facing;
  pet1e_char_set(c, 14);
  c->prio = 1;
  point pt;
  pet1e_pos_set(c, o, reinterpret_cast<int32_t*>(&pt), 6);
  c->x = pt.x;
  c->y = pt.y;
  c->z = pt.z;
  intro_wait(c, o);
}

void mv09_01(WORK* c, PLW* o) { intro_wait(c, o); }

void mv09_02(WORK* c, PLW* o) {
  animate(c);
  if (o->wk.frame_b3 == 2) back_to_perch(c);
}

}  // extern "C"
