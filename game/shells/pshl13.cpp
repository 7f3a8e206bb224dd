// Character 0x13's shots: kinds 0 and 1 one-hit shots with an x and a y speed that end at the
// floor, after 100 frames or at the screen edge; kind 2 a horizontal shot of several hits that
// starts at 0.3 of its owner's scale and grows while it flies for 60 frames. Both are placed by
// the kind's offset record.
#include "game/shells/shell_template.h"

#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t strengths = 3;  // speed records by kind x 3 + strength
constexpr int16_t straight_life = 100, growing_life = 60;
constexpr uint32_t growing_anim = 6;  // + strength
constexpr int16_t growth_frames = 7;                    // + 2 x strength
constexpr uint32_t start_scale = 0x3E99999A;            // 0.3
constexpr uint32_t growth_step = 0x3DCCCCCD;            // 0.1

const shell_table straight_speeds = shell_table_of(pshl13_00_spd_tbl__53, 2, "pshl13_00_spd_tbl__53");
const shell_table growing_speeds = shell_table_of(pshl13_01_spd_tbl__91, 2, "pshl13_01_spd_tbl__91");

// range13_tbl[kind]: the offset from the owner in units of its scale; past the table (0, 0) and
// one hole.
void offsets(uint32_t kind, int32_t& dx, int32_t& dy) { shell_pair_read(range13_tbl, kind, "range13_tbl", dx, dy); }

float times(uint32_t factor, float scale) { return ps2_float_value(ps2_float_mul(factor, ps2_float_bits(scale))); }

void grow(float& scale, float owner) {
  scale = ps2_float_value(ps2_float_add_aligned(ps2_float_bits(scale), ps2_float_bits(times(growth_step, owner))));
}

}  // namespace

extern "C" {

void pshl13_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl13_00_jmp_tbl__45, "pshl13_00_jmp_tbl__45"); }
void pshl13_01_move(HITCK_WORK* s) { shell_phase_entry(s, pshl13_01_jmp_tbl__83, "pshl13_01_jmp_tbl__83"); }

void pshl13_00_int(HITCK_WORK* s) {
  uint32_t k = shell_kind_u8(s), strength = s->strength;
  int32_t speed[2], dx, dy;
  shell_table_read(straight_speeds, k * strengths + strength, speed);
  offsets(k, dx, dy);
  shell_int(s, {k, k * strengths + strength, speed[0], dx, dy, straight_life, 1, 0});
  s->wk.speed_y = speed[1];
}

void pshl13_00_mov(HITCK_WORK* s) {
  if (shell_frozen(s) || shell_paused(s, shell_kind_u8(s))) return;
  shell_step_xy64(s);
  bool on = screen_lr_ck(&s->wk) != 0;
  if (!on) {
    s->wk.shown = 0;
    shell_end_flight(s);
  } else {
    int16_t t = s->wk.timer0;
    s->wk.timer0 = static_cast<int16_t>(t - 1);
    if (t <= 0) {
      shell_end_flight(s);
    } else if (s->wk.y_int < shell_owner(s)->floor_y) {
      shell_end_flight(s);
      pl_setoff_sd(s);
    }
  }
  shell_char_move(s);
}

void pshl13_01_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  uint32_t strength = s->strength;
  int32_t speed[2], dx, dy;
  shell_table_read(growing_speeds, strength, speed);
  offsets(shell_kind_u8(s), dx, dy);
  int16_t hits = static_cast<int16_t>(strength == 0 ? 1 : 2 * strength);
  shell_int(s, {strength + shell_kind_u8(s), strength + growing_anim, speed[0], dx, dy, growing_life, 0, hits});
  s->wk.speed_y = speed[1];  // kept, not flown
  s->wk.scale_x = times(start_scale, o->wk.scale_x);
  s->wk.scale_y = times(start_scale, o->wk.scale_y);
  s->wk.timer1 = static_cast<int16_t>(2 * strength + growth_frames);
}

// It grows in pause frames too; its life is counted before the screen test, and the frame that
// ends the flight steps no animation.
void pshl13_01_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  if (s->wk.timer1 != 0) {
    PLW* o = shell_owner(s);
    s->wk.timer1--;
    grow(s->wk.scale_x, o->wk.scale_x);
    grow(s->wk.scale_y, o->wk.scale_y);
  }
  if (shell_paused(s, s->strength + static_cast<uint32_t>(shell_kind_u8(s)))) return;
  s->wk.x += s->wk.speed_x;
  int16_t t = s->wk.timer0;
  s->wk.timer0 = static_cast<int16_t>(t - 1);
  if (t > 0 && screen_lr_ck(&s->wk) != 0) {
    shell_char_move(s);
    return;
  }
  if (t > 0) s->wk.shown = 0;
  s->hit_result = 0;
  s->wk.phase = work_phase_die;
}

void pshl13_die(HITCK_WORK* s) { shell_call(pshl13_die_tbl__145, s->wk.rtn[0], "pshl13_die_tbl__145", s); }
void pshl13_01_die(HITCK_WORK* s) { shell_call(pshl13_die_tbl__127, s->wk.rtn[0], "pshl13_die_tbl__127", s); }

void pshl13_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
