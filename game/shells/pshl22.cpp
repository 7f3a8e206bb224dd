// Character 0x22's shell in thirteen kinds of four behaviours: 00 (kinds 0, 7-10) a reflectable
// shot that flies for its strength's time, 01 (1-3) a standing hit object of 20 steps, 02 (4-6)
// a shot of strength + 3 hits that pauses four steps after each, 03 (11, 12) a standing object
// at its owner of twelve hits that ends with its owner's hit. Each brings attached objects of
// its owner and vanishes with animation 10; the owner's move counts it, its vanish gives the
// count back.
#include "game/shells/pshl22.h"

#include "game/shells/shell_template.h"

namespace pshl22_calls {
port_named<void(HITCK_WORK*, int32_t)> pls22_set2{"pls22_set2"};
}  // namespace pshl22_calls

namespace {


constexpr uint32_t kinds = sizeof pshl22_set_tbl__38 / sizeof pshl22_set_tbl__38[0];
constexpr uint8_t wide_margin = 32;  // +170, +171
constexpr uint32_t vanish_anim = 10;
constexpr int16_t standing_steps = 20, flying_steps = 60, staying_steps = 60;
constexpr int16_t staying_hits = 11;
constexpr uint32_t staying_list = 7;
constexpr uint8_t flying_pause = 3, staying_pause = 4;  // +143 at the first pause step

const shell_table shot_speeds = shell_table_of(pshl22_00_spd_tbl, 1, "pshl22_00_spd_tbl");
const shell_table multi_speeds = shell_table_of(pshl22_01_spd_tbl, 1, "pshl22_01_spd_tbl");

// The set-ups' head and the hit data by the hits left.
void int_head(HITCK_WORK* s, uint8_t flags, int16_t hits, uint32_t list) {
  PLW* o = shell_owner(s);
  s->wk.rtn[0] = 0;
  s->wk.phase++;
  s->wk.char_data = o->wk.char_data;
  s->wk.facing = o->wk.facing;
  s->reflect_class = static_cast<int8_t>(flags);
  s->counter_flags[0] = s->counter_flags[1] = flags;
  s->hit_count = s->hit_count_start = hits;
  pshl_tbl_set(s, list);
}

// d units of the owner's horizontal scale in front of it, the product truncated.
void front(HITCK_WORK* s, const PLW* o, int32_t d) {
  s->wk.x_int = shell_offset(o->wk.x_int, d, o->wk.scale_x, o->wk.facing != 0);
}

// Behaviours 00-02: the tail, then the attached objects.
void int_tail(HITCK_WORK* s, int32_t d, int32_t object1, int32_t object2) {
  PLW* o = shell_owner(s);
  front(s, o, d);
  pshl22_init_comn(s, &o->wk);
  pshl22_calls::pls22_set2(s, object1);
  if (object2 >= 0) pshl22_calls::pls22_set2(s, object2);
}

int32_t speed_of(const shell_table& t, uint32_t strength) {
  int32_t v;
  shell_table_read(t, strength, &v);
  return v;
}

// Behaviour 00's step count by strength; past the table 0 steps, one hole.
int16_t shot_steps(uint32_t strength) { return shell_cell(pshl2200_time_tbl__53, strength, "pshl2200_time_tbl__53"); }

// Kinds 0 and 7 show animation 9 at strength 2, 8 and 9 strength + 11, 10 animation 0.
uint32_t shot_anim(uint32_t kind, uint32_t strength) {
  if (kind == 8 || kind == 9) return strength + 11;
  if (kind == 10) return 0;
  return strength == 2 ? 9 : strength;
}

// Behaviours 00-02's time and screen: off screen hides it at once; shown when only its time
// ran out.
void timed(HITCK_WORK* s) {
  if (!shell_on_screen_with_life(s)) shell_end_flight(s);
}

}  // namespace

extern "C" {

HITCK_WORK* pshl22_set(PLW* p, int32_t kind) {
  uint8_t k = static_cast<uint8_t>(kind);
  uint32_t entry = k < kinds ? pshl22_set_tbl__38[k] : 0;
  HITCK_WORK* s = shell_create_checked(p, {entry, k, false}, kinds, "pshl22_set_tbl__38");
  if (s != nullptr) s->wk.prio = static_cast<int8_t>(p->wk.prio - 1);
  return s;
}

void pshl22_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl22_00_jmp_tbl__45, "pshl22_00_jmp_tbl__45"); }
void pshl22_01_move(HITCK_WORK* s) { shell_phase_entry(s, pshl22_01_jmp_tbl__81, "pshl22_01_jmp_tbl__81"); }
void pshl22_02_move(HITCK_WORK* s) { shell_phase_entry(s, pshl22_02_jmp_tbl__107, "pshl22_02_jmp_tbl__107"); }
void pshl22_03_move(HITCK_WORK* s) { shell_phase_entry(s, pshl22_03_jmp_tbl__140, "pshl22_03_jmp_tbl__140"); }

void pshl22_char_set(HITCK_WORK* s, uint32_t n) { shell_anim(s, n); }

// The set-ups' common tail from a reference work: y and the drawing from it, no y speed, the x
// speed turned for facing 0, margins 16, 16, 32, 32.
void pshl22_init_comn(HITCK_WORK* s, WORK* from) {
  s->wk.speed_y = 0;
  s->wk.y_int = from->y_int;
  if (s->wk.facing == 0) s->wk.speed_x = -s->wk.speed_x;
  shell_int_tail(s, from);
  shell_margins(s)[2] = shell_margins(s)[3] = wide_margin;
}

void pshl22_00_int(HITCK_WORK* s) {
  int_head(s, 1, 0, 0);
  pshl22_char_set(s, shot_anim(shell_kind_u8(s), s->strength));
  s->wk.speed_x = speed_of(shot_speeds, s->strength);
  s->wk.timer0 = shot_steps(s->strength);
  int_tail(s, 64, 0, 2);
}

void pshl22_01_int(HITCK_WORK* s) {
  int_head(s, 0, 0, s->strength + 1u);
  pshl22_char_set(s, s->strength + 3u);
  s->wk.timer0 = standing_steps;
  int_tail(s, 80, 0, 2);
}

void pshl22_02_int(HITCK_WORK* s) {
  int_head(s, 0, static_cast<int16_t>(s->strength + 2), s->strength + 4u);
  pshl22_char_set(s, s->strength + 6u);
  s->wk.speed_x = speed_of(multi_speeds, s->strength);
  s->wk.timer0 = flying_steps;
  int_tail(s, 96, 1, -1);
}

// Behaviour 03 stands one unit ahead of its owner, in the owner's stack and priority.
void pshl22_03_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  int_head(s, 0, staying_hits, staying_list);
  s->wk.timer0 = staying_steps;
  shell_at_owner(s, o);
  s->wk.x_int = static_cast<int16_t>(o->wk.facing != 0 ? o->wk.x_int + 1 : o->wk.x_int - 1);
  s->wk.stack = o->wk.stack;
  s->wk.prio = o->wk.prio;
  pshl22_init_comn(s, &o->wk);
  pshl22_char_set(s, 14);
  pshl22_calls::pls22_set2(s, 5);
  pshl22_calls::pls22_set2(s, 6);
}

void pshl22_00_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  timed(s);
  shell_char_move(s);
  s->wk.x += s->wk.speed_x;
}

void pshl22_01_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  timed(s);
  shell_char_move(s);
}

// The pause after a hit neither moves it nor counts its time.
void pshl22_02_mov(HITCK_WORK* s) {
  if (shell_frozen(s) || shell_paused(s, s->strength + 4u, flying_pause)) return;
  timed(s);
  shell_char_move(s);
  s->wk.x += s->wk.speed_x;
}

// The owner's hit ends it at once, in a pause too; it never moves.
void pshl22_03_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  if (shell_owner_hit(shell_owner(s))) {
    shell_end_flight(s);
    return;
  }
  if (shell_paused(s, staying_list, staying_pause)) return;
  if (screen_lr_ck(&s->wk) != 0) {
    int16_t t = s->wk.timer0;
    s->wk.timer0 = static_cast<int16_t>(t - 1);
    if (t > 0) {
      shell_char_move(s);
      return;
    }
  } else {
    s->wk.shown = 0;
  }
  shell_end_flight(s);
  shell_char_move(s);
}

void pshl22_00_die(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  shell_call(pshl22_00_die_tbl__175, s->wk.rtn[0], "pshl22_00_die_tbl__175", s);
}
void pshl22_00_die0(HITCK_WORK* s) { shell_die0(s, vanish_anim); }
void pshl22_00_die1(HITCK_WORK* s) { shell_die1(s); }
void pshl22_00_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
