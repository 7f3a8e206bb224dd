// Character 0x2d's projectiles: eleven kinds in five families (0, 1, 2-4, 5-7, 8-10) that share
// one flight, vanish and erase and differ in their set-up. Each flies at a constant velocity by
// strength for at most 180 frames, ends at the screen edge or below its owner's floor, and pauses
// briefly after each hit while it has hits left.
#include <stdint.h>

#include "game/shells/shell_template.h"

namespace {

const shell_table level_speeds = shell_table_of(pshl2d_00_spd_tbl, 1, "pshl2d_00_spd_tbl");
const shell_table dropping_speeds = shell_table_of(pshl2d_01_spd_tbl, 2, "pshl2d_01_spd_tbl");
const shell_table diving_speeds = shell_table_of(pshl2d_06_spd_tbl, 2, "pshl2d_06_spd_tbl");

// One family's set-up: hits left = hits + per_s x strength, animation anim + strength, the speed
// record of the strength (x and, for two-cell records, y), the start (kx, ky) units of the
// owner's scale ahead and up. The start is the owner's coordinate turned to a float with the
// offset added after alignment, but for a y of `y_whole` (the truncated offset added to it).
struct family {
  int16_t hits;
  int16_t per_s;
  uint8_t anim;
  const shell_table* speeds;
  int32_t kx, ky;
  bool y_whole;
  uint8_t flags;         // +340..+342
  uint8_t end_at_clash;  // +336
};

constexpr family single = {0, 0, 0, &level_speeds, 87, 64, false, 1, 0};
constexpr family dropping = {0, 0, 3, &dropping_speeds, 58, 54, false, 1, 0};
constexpr family breakable = {0, 1, 6, &level_speeds, 87, 64, false, 1, 1};
constexpr family many = {3, 2, 9, &level_speeds, 87, 64, false, 0, 0};
constexpr family diving = {3, 2, 12, &diving_speeds, 62, 49, true, 0, 0};

void family_int(HITCK_WORK* s, const family& f) {
  const PLW* o = shell_owner(s);
  uint32_t st = s->strength;
  int32_t speed[2] = {0, 0};
  shell_table_read(*f.speeds, st, speed);
  int16_t hits = static_cast<int16_t>(f.hits + f.per_s * static_cast<int32_t>(st));
  shell_int(s, {shell_kind_u8(s), f.anim + st, speed[0], 0, 0, shell_life, f.flags, hits});
  s->wk.speed_y = speed[1];
  s->flag336 = f.end_at_clash;
  s->wk.x_int = shell_offset_aligned(o->wk.x_int, f.kx, o->wk.scale_x, o->wk.facing != 0);
  s->wk.y_int = f.y_whole ? shell_offset(o->wk.y_int, f.ky, o->wk.scale_y, true)
                          : shell_offset_aligned(o->wk.y_int, f.ky, o->wk.scale_y, true);
}

}  // namespace

extern "C" {

void pshl2d_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl2d_00_jmp_tbl__45, "pshl2d_00_jmp_tbl__45"); }
void pshl2d_01_move(HITCK_WORK* s) { shell_phase_entry(s, pshl2d_01_jmp_tbl__53, "pshl2d_01_jmp_tbl__53"); }
void pshl2d_02_move(HITCK_WORK* s) { shell_phase_entry(s, pshl2d_02_jmp_tbl__61, "pshl2d_02_jmp_tbl__61"); }
void pshl2d_05_move(HITCK_WORK* s) { shell_phase_entry(s, pshl2d_05_jmp_tbl__69, "pshl2d_05_jmp_tbl__69"); }
void pshl2d_08_move(HITCK_WORK* s) { shell_phase_entry(s, pshl2d_08_jmp_tbl__77, "pshl2d_08_jmp_tbl__77"); }

void pshl2d_00_int(HITCK_WORK* s) { family_int(s, single); }
void pshl2d_01_int(HITCK_WORK* s) { family_int(s, dropping); }
void pshl2d_02_int(HITCK_WORK* s) { family_int(s, breakable); }
void pshl2d_05_int(HITCK_WORK* s) { family_int(s, many); }
void pshl2d_08_int(HITCK_WORK* s) { family_int(s, diving); }

// The hit pause re-arms with the record of the kind's list; flight, life and the floor as the
// shots that end below their owner's floor.
void pshl2d_00_mov(HITCK_WORK* s) { shell_mov_floor(s); }

void pshl2d_00_die(HITCK_WORK* s) { shell_call(pshl2d_00_die_tbl__146, s->wk.rtn[0], "pshl2d_00_die_tbl__146", s); }

void pshl2d_00_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
