// Character 0x0e's four shots: two along the ground (`000` one hit, `es` several) and two thrown
// from the air on a slant that end at the owner's floor (`001` one hit, `esj` several). Each kind
// reads its life, hits and speeds from its own table by strength. +30 records how a flight ended:
// 1 by its life (or, on the ground, the screen edge), which picks the faded vanish animation.
#include "game/shells/shell_template.h"

namespace {

// The kinds' records are {s16 life, s16 hits, s32 x speed} (ground) and {..., s32 y speed} (air):
// read as words, the first holds life in its low half and hits in its high half.
const shell_table ground_000 = shell_table_of(pshl0e_00_data, 2, "pshl0e_00_data");
const shell_table ground_es = shell_table_of(pshl0e_01_data, 2, "pshl0e_01_data");
const shell_table air_001 = shell_table_of(pshl0e_01_data_00394670, 3, "pshl0e_01_data_00394670");
const shell_table air_esj = shell_table_of(pshl0e_esj_data, 3, "pshl0e_esj_data");

constexpr int32_t ground_kx = 9, ground_ky = 54;
constexpr int32_t air_kx = 45, air_ky = 80;
constexpr uint32_t es_list = 3, esj_list = 6;     // + strength
constexpr uint32_t list_000 = 0, list_001 = 2;
constexpr uint32_t anim_000 = 3, anim_es = 11;   // + strength
constexpr uint32_t anim_001 = 6, anim_esj = 15;  // + strength

struct kind_form {
  const shell_table* data;
  bool many_hits;  // `es` and `esj`: hits from the record, hit-data list by strength, no flags
  uint32_t list, anim;
  int32_t kx, ky;
};

const kind_form form_000 = {&ground_000, false, list_000, anim_000, ground_kx, ground_ky};
const kind_form form_es = {&ground_es, true, es_list, anim_es, ground_kx, ground_ky};
const kind_form form_001 = {&air_001, false, list_001, anim_001, air_kx, air_ky};
const kind_form form_esj = {&air_esj, true, esj_list, anim_esj, air_kx, air_ky};

void kind_int(HITCK_WORK* s, const kind_form& k) {
  uint32_t strength = s->strength;
  int32_t r[3] = {0, 0, 0};
  shell_table_read(*k.data, strength, r);
  int16_t life = static_cast<int16_t>(r[0] & 0xFFFF);
  int16_t hits = k.many_hits ? static_cast<int16_t>(static_cast<uint32_t>(r[0]) >> 16) : 0;
  uint32_t list = k.many_hits ? k.list + strength : k.list;
  uint8_t flags = k.many_hits ? 0 : 1;
  shell_int(s, {list, k.anim + strength, r[1], k.kx, k.ky, life, flags, hits});
  s->wk.speed_y = k.data->width == 3 ? r[2] : 0;  // kept as the table gives it, whatever the facing
  s->wk.timer1 = 0;
}

// The ground shots' flight: the template's, but an end by life or the screen edge counts as faded.
void ground_mov(HITCK_WORK* s, uint32_t list) {
  if (shell_frozen(s) || shell_paused(s, list)) return;
  if (!shell_on_screen_with_life(s)) {
    shell_end_flight(s);
    s->wk.timer1 = 1;
  }
  shell_char_move(s);
  s->wk.x += s->wk.speed_x;
}

// The air shots' flight: the life is counted before the floor test, so a shot whose life runs out
// at the floor fades without the set-off sound; off screen it is hidden at once.
void air_mov(HITCK_WORK* s, uint32_t list) {
  if (shell_frozen(s) || shell_paused(s, list)) return;
  if (screen_lr_ck(&s->wk) != 0) {
    int16_t t = s->wk.timer0;
    s->wk.timer0 = static_cast<int16_t>(t - 1);
    if (t <= 0) {
      s->wk.timer1 = 1;
      shell_end_flight(s);
    } else if (shell_owner(s)->floor_y >= s->wk.y_int) {
      shell_end_flight(s);
      pl_setoff_sd(s);
    }
  } else {
    s->wk.shown = 0;
    shell_end_flight(s);
  }
  shell_char_move(s);
  s->wk.x += s->wk.speed_x;
  s->wk.y += s->wk.speed_y;
}

}  // namespace

extern "C" {

void pshl0e_000_move(HITCK_WORK* s) { shell_phase_entry(s, pshl0e_000_jmp_tbl__50, "pshl0e_000_jmp_tbl__50"); }
void pshl0e_es_move(HITCK_WORK* s) { shell_phase_entry(s, pshl0e_es_jmp_tbl__58, "pshl0e_es_jmp_tbl__58"); }
void pshl0e_001_move(HITCK_WORK* s) { shell_phase_entry(s, pshl0e_001_jmp_tbl__50, "pshl0e_001_jmp_tbl__50"); }
void pshl0e_esj_move(HITCK_WORK* s) { shell_phase_entry(s, pshl0e_esj_jmp_tbl__58, "pshl0e_esj_jmp_tbl__58"); }

void pshl0e_000_int(HITCK_WORK* s) { kind_int(s, form_000); }
void pshl0e_es_int(HITCK_WORK* s) { kind_int(s, form_es); }
void pshl0e_001_int(HITCK_WORK* s) { kind_int(s, form_001); }
void pshl0e_esj_int(HITCK_WORK* s) { kind_int(s, form_esj); }

void pshl0e_000_mov(HITCK_WORK* s) { ground_mov(s, list_000); }
void pshl0e_es_mov(HITCK_WORK* s) { ground_mov(s, es_list + s->strength); }
void pshl0e_001_mov(HITCK_WORK* s) { air_mov(s, list_001); }
void pshl0e_esj_mov(HITCK_WORK* s) { air_mov(s, esj_list + s->strength); }

void pshl0e_000_die(HITCK_WORK* s) { shell_call(pshl0e_000_die_tbl__126, s->wk.rtn[0], "pshl0e_000_die_tbl__126", s); }
void pshl0e_es_die(HITCK_WORK* s) { shell_call(pshl0e_es_die_tbl__152, s->wk.rtn[0], "pshl0e_es_die_tbl__152", s); }
void pshl0e_001_die(HITCK_WORK* s) { shell_call(pshl0e_001_die_tbl__124, s->wk.rtn[0], "pshl0e_001_die_tbl__124", s); }

void pshl0e_000_ers(HITCK_WORK* s) { shell_ers(s); }
void pshl0e_001_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
