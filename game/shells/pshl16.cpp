// Character 0x16's shell in five kinds: 0 a shot that falls to its owner's floor and ends there
// with the set-off sound, 1 a horizontal shot that in the intro (sub-kind 1) stops at the
// opponent side's starting x and shakes the camera, 2 a standing object that lasts while its
// owner's move does, 3 a hit object glued in front of its owner in its mode-8 special that
// re-arms after every hit, 4 a standing object of four steps. All are placed by the aligned
// form in front of the owner.
#include "game/shells/shell_template.h"

namespace {

constexpr uint32_t kinds = 5;
constexpr uint8_t intro_variant = 1, move_variant = 0;
constexpr uint8_t throwing_mode = 7, holding_mode = 8;
constexpr int16_t unlimited_hits = 255;
constexpr int32_t arrival_shake = 3;
constexpr uint32_t start_record = 3;  // s32 cells of a pl_init_pos_tbl record

const shell_table falling_speeds = shell_table_of(ty00_rate_t, 2, "ty00_rate_t");
const shell_table flat_speeds = shell_table_of(ty01_rate_t, 1, "ty01_rate_t");
const shell_table start_positions = shell_table_of(pl_init_pos_tbl, start_record, "pl_init_pos_tbl");

// The owner's bytes: +960 the hold of its mode-8 special has ended, +962 its move has launched
// a kind-1 shell.
inline bool hold_ended(const PLW* o) { return o->char_work[960 - 960] != 0; }
inline bool launched(const PLW* o) { return o->char_work[962 - 960] != 0; }

// d units of the owner's horizontal scale in front of it, by the aligned form; y at the owner.
void place(HITCK_WORK* s, const PLW* o, int32_t d) {
  s->wk.x_int = shell_offset_aligned(o->wk.x_int, d, o->wk.scale_x, o->wk.facing != 0);
  s->wk.y_int = o->wk.y_int;
}

// The set-ups' common head (phase, character data, facing, flags, hit data, animation) ...
void int_head(HITCK_WORK* s, uint8_t flags, uint32_t anim) {
  PLW* o = shell_owner(s);
  s->wk.phase++;
  s->wk.char_data = o->wk.char_data;
  s->wk.facing = o->wk.facing;
  s->reflect_class = static_cast<int8_t>(flags);
  s->counter_flags[0] = flags;
  s->counter_flags[1] = flags;
  pshl_tbl_set(s, 0);
  shell_anim(s, anim);
}

// Out of the hit checks into the vanish, hidden or left shown.
void withdraw(HITCK_WORK* s, bool hide) {
  if (hide) s->wk.shown = 0;
  s->wk.live = 2;
  s->wk.phase++;
}

// The speed tables hold the speed of a shell facing 0 (forward is toward smaller x), as the
// fighters' rate tables do.
int32_t toward_facing(const HITCK_WORK* s, int32_t speed) { return s->wk.facing != 0 ? -speed : speed; }

// Kind 1 in the intro has arrived once past the starting x of the opponent's side.
bool arrived(const HITCK_WORK* s, const PLW* o) {
  int32_t start[start_record];
  if (!shell_table_read(start_positions, shell_opponent(o)->side_no, start)) return false;
  return o->side_no != 0 ? s->wk.x < start[0] : s->wk.x > start[0];
}

}  // namespace

extern "C" {

HITCK_WORK* pshl16_set(PLW* p, int32_t kind, int32_t sub_kind) {
  HITCK_WORK* s = shell_create_checked(p, {port_slot_of(pshl16_move), static_cast<uint8_t>(kind), false}, kinds,
                                       "pshl16_move_jmp_tbl__44");
  if (s == nullptr) return nullptr;
  s->wk.kind[shell_kind2_byte] = static_cast<uint8_t>(sub_kind);
  shell_count_up(p);
  return s;
}

void pshl16_move(HITCK_WORK* s) { shell_kind_entry(s, pshl16_move_jmp_tbl__44, "pshl16_move_jmp_tbl__44"); }

void type00_move_002A6A60(HITCK_WORK* s) {
  shell_call(type00_move_jmp_tbl__52_003948E0, shell_phase(s), "type00_move_jmp_tbl__52_003948E0", s);
}
void type01_move_002A6D10(HITCK_WORK* s) { shell_call(type01_move_jmp_tbl__78, shell_phase(s), "type01_move_jmp_tbl__78", s); }
void type02_move_002A7120(HITCK_WORK* s) { shell_call(type02_move_jmp_tbl__139, shell_phase(s), "type02_move_jmp_tbl__139", s); }
void type03_move_002A7390(HITCK_WORK* s) { shell_call(type03_move_jmp_tbl__170, shell_phase(s), "type03_move_jmp_tbl__170", s); }
void type04_move_002A7650(HITCK_WORK* s) { shell_call(type04_move_jmp_tbl__202, shell_phase(s), "type04_move_jmp_tbl__202", s); }

// Kind 0 starts 89 units ahead and 54 up (the height in integers).
void type00_int_002A6A80(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  int_head(s, 1, s->strength);
  int32_t speed[2];
  shell_table_read(falling_speeds, s->strength, speed);
  s->wk.speed_x = toward_facing(s, speed[0]);
  s->wk.speed_y = speed[1];
  place(s, o, 89);
  s->wk.y_int = static_cast<int16_t>(s->wk.y_int + obj_scaled(54, o->wk.scale_y));
  shell_int_tail(s, &shell_owner(s)->wk);
}

void type01_int_002A6D30(HITCK_WORK* s) {
  int_head(s, 1, s->strength + 3u);
  int32_t speed;
  shell_table_read(flat_speeds, s->strength, &speed);
  s->wk.speed_x = toward_facing(s, speed);
  place(s, shell_owner(s), 56);
  shell_int_tail(s, &shell_owner(s)->wk);
}

void type02_int_002A7140(HITCK_WORK* s) {
  int_head(s, 0, 6);
  place(s, shell_owner(s), 56);
  shell_int_tail(s, &shell_owner(s)->wk);
}

// Kind 3 takes record 0 of its hit data, then its unlimited hits.
void type03_int_002A73B0(HITCK_WORK* s) {
  int_head(s, 0, 15);
  s->hit_count = unlimited_hits;
  place(s, shell_owner(s), 12);
  shell_int_tail(s, &shell_owner(s)->wk);
}

void type04_int_002A7670(HITCK_WORK* s) {
  int_head(s, 0, s->strength + (s->wk.kind[shell_kind2_byte] == move_variant ? 7u : 10u));
  place(s, shell_owner(s), 12);
  s->wk.timer0 = 4;
  shell_int_tail(s, &shell_owner(s)->wk);
}

void type00_mov_002A6C60(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  pl_rate_add(&s->wk);
  shell_char_move(s);
  if (screen_lr_ck(&s->wk) == 0) {
    withdraw(s, true);
  } else if (shell_owner(s)->floor_y >= s->wk.y_int) {
    withdraw(s, false);
    pl_setoff_sd(s);
  }
}

void type01_mov_002A6ED0(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  s->wk.x += s->wk.speed_x;
  s->wk.speed_x += s->wk.accel_x;
  shell_char_move(s);
  if (screen_lr_ck(&s->wk) == 0) {
    withdraw(s, true);
    return;
  }
  PLW* o = shell_owner(s);
  if (s->wk.kind[shell_kind2_byte] != intro_variant || !arrived(s, o)) return;
  s->wk.phase++;
  cam_shake_set(arrival_shake);
  o->wk.timer1 = 1;  // +30: the intro goes on
}

// Kind 2 ends with the launch, or when its owner leaves the intro (sub-kind 1) or the mode-7
// special (sub-kind 0); other sub-kinds only with the launch.
void type02_mov_002A72A0(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  shell_char_move(s);
  PLW* o = shell_owner(s);
  uint8_t sub = s->wk.kind[shell_kind2_byte];
  if (launched(o)) {
    withdraw(s, true);
  } else if (sub == intro_variant) {
    if (o->wk.phase != 1 || o->wk.rtn[0] != 7) s->wk.phase++;
  } else if (sub == move_variant && !shell_owner_in_mode(o, throwing_mode)) {
    withdraw(s, false);
  }
}

// Kind 3's animation never steps; it is placed in front of its owner every step, the step that
// starts its vanish included.
void type03_mov_002A7520(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  PLW* o = shell_owner(s);
  if (hold_ended(o)) {
    withdraw(s, true);
  } else if (!shell_owner_in_mode(o, holding_mode)) {
    withdraw(s, false);
  } else if (s->wk.rtn[0] != 0) {
    s->hit_count = unlimited_hits;
    s->wk.live = 1;
    s->wk.rtn[0] = 0;
  }
  place(s, o, 12);
}

void type04_mov_002A7800(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  PLW* o = shell_owner(s);
  if (hold_ended(o)) {
    s->wk.shown = 0;
  } else {
    int16_t t = s->wk.timer0;
    s->wk.timer0 = static_cast<int16_t>(t - 1);
    if (t != 0 && shell_owner_in_mode(o, holding_mode)) return;
  }
  withdraw(s, false);
}

void type01_die_002A7000(HITCK_WORK* s) { shell_call(type01_die_tbl__113, s->wk.rtn[0], "type01_die_tbl__113", s); }

void pshl16_die(HITCK_WORK* s) {
  s->wk.phase++;
  shell_detach(s);
}

void pshl16_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
