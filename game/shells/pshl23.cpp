// Character 0x23's returned shell: made by its counter reaction when an incoming shell touches it,
// at the height the incoming one was met (held within a band 32-64 x scale above the owner), sent
// back on the speed record of the owner's strength. It hits once, may itself be reflected or
// knocked back again, and ends at the screen edge, at its time or below its owner's floor.
#include <stdint.h>

#include "game/shells/shell_template.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr int32_t band_low = 32, band_high = 64;
constexpr uint32_t vanish_anim = 1;

const shell_table speeds = shell_table_of(pshl23_spd_tbl, 2, "pshl23_spd_tbl");

// Y + k x scale: the aligned float sum the height is compared with.
float band_edge(int16_t y, int32_t k, float scale) {
  return ps2_float_value(ps2_float_add_aligned(ps2_float_from_int(y), ps2_float_mul(ps2_float_from_int(k), ps2_float_bits(scale))));
}

// The start height: the comparisons on the float sums, the stored heights the integer ones.
int16_t start_height(const PLW* o, const HITCK_WORK* incoming) {
  int16_t y = o->wk.y_int;
  float sy = o->wk.scale_y;
  // Without an incoming shell the height met is the owner's own, below the band.
  float e = incoming != nullptr ? static_cast<float>(incoming->wk.y_int) : static_cast<float>(y);
  if (e < band_edge(y, band_low, sy)) return shell_offset(y, band_low, sy, true);
  if (e <= band_edge(y, band_high, sy)) return incoming->wk.y_int;
  return shell_offset(y, band_high, sy, true);
}

}  // namespace

extern "C" {

HITCK_WORK* pshl23_set(PLW* p, HITCK_WORK* incoming) {
  HITCK_WORK* s = shell_create(p, {port_slot_of(pshl23_move), p->strength, false});
  if (s == nullptr) return nullptr;
  s->wk.y_int = start_height(p, incoming);
  shell_count_up(p);
  return s;
}

void pshl23_move(HITCK_WORK* s) { shell_phase_entry(s, pshl23_jmp_tbl__53, "pshl23_jmp_tbl__53"); }

// The creator set the height; the x speed is mirrored by the owner's facing, the y speed never.
void pshl23_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  int32_t speed[2];
  shell_table_read(speeds, shell_kind_u8(s), speed);
  int16_t y = s->wk.y_int;
  shell_int(s, {0, 0, speed[0], 64, 0, shell_life, 1, 0});
  s->wk.y_int = y;
  s->wk.speed_y = speed[1];
  s->wk.disp_flags = o->wk.disp_flags;
}

// Frames of its own animation that carry a marker hold it in place while its time runs.
void pshl23_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  shell_char_move(s);
  if (s->wk.frame_b3 == 0) {
    s->wk.x = static_cast<int32_t>(static_cast<uint32_t>(s->wk.x) + static_cast<uint32_t>(s->wk.speed_x));
    s->wk.y = static_cast<int32_t>(static_cast<uint32_t>(s->wk.y) + static_cast<uint32_t>(s->wk.speed_y));
  }
  if (screen_lr_ck(&s->wk) == 0) {
    s->wk.shown = 0;
    s->wk.phase++;
    return;
  }
  int16_t t = s->wk.timer0;
  s->wk.timer0 = static_cast<int16_t>(t - 1);
  if (t <= 0 || s->wk.y_int < shell_owner(s)->floor_y) s->wk.phase++;
}

// Sub-step 0 detaches and starts the vanish animation without stepping it; any later one waits
// for its end.
void pshl23_die(HITCK_WORK* s) {
  if (s->wk.rtn[0] != 0) {
    shell_step_to_end(s);
    return;
  }
  s->wk.rtn[0] = 1;
  shell_detach(s);
  shell_anim(s, vanish_anim);
}

void pshl23_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
