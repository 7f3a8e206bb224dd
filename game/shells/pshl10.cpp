// Character 0x10's shells, both drawn at twice the owner's scale: kind 0 the hit object of a
// rushing move, which starts on the owner, keeps the height it started at while its x follows the
// owner's, takes strength + 1 hits on the hit-data list strength + kind and ends with its
// animation or when the owner is hit or caught; kind 1 a straight reflectable shot at the owner's
// height without a hit pause.
#include "game/shells/shell_template.h"

namespace {

constexpr int16_t rush_life = 180;  // written, never counted
constexpr uint32_t rush_anim = 0;

const shell_table shot_speeds = shell_table_of(pshl10_01_spd_tbl, 1, "pshl10_01_spd_tbl");

// hits (+s), list, animation (+s), speeds, fixed speed, K, V, flags, +336, y speed
const shell_kind_row shot = {0, false, 3, 1, true, &shot_speeds, 0, 48, 0, 1, 0, false};

uint32_t rush_list(const HITCK_WORK* s) { return s->strength + static_cast<uint32_t>(shell_kind_u8(s)); }

}  // namespace

extern "C" {

void pshl10_00_int(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  s->wk.phase = work_phase_move;
  s->wk.char_data = o->wk.char_data;
  s->counter_flags[1] = 0;
  s->reflect_class = 0;
  s->counter_flags[0] = 0;
  s->hit_count = static_cast<int16_t>(s->strength);
  shell_at_owner(s, o);
  pshl_tbl_set(s, rush_list(s));
  shell_anim(s, rush_anim);
  s->wk.speed_x = s->wk.speed_y = s->wk.accel_x = s->wk.accel_y = 0;
  shell_show(s, o, shell_extent);
  s->wk.timer0 = rush_life;
  shell_double_scales(s, o);
}

// Only x follows the owner, and not in a pause frame; an owner hit or caught hides it at once,
// while its animation runs on unseen.
void pshl10_00_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  const PLW* o = shell_owner(s);
  if (shell_owner_hit(o)) {
    s->wk.shown = 0;
    shell_end_flight(s);
  } else if (shell_paused(s, rush_list(s))) {
    return;
  } else if (shell_ended(s)) {
    shell_end_flight(s);
  }
  shell_char_move(s);
  s->wk.x_int = o->wk.x_int;
}

void pshl10_01_int(HITCK_WORK* s) {
  shell_kind_int(s, shot);
  shell_double_scales(s, shell_owner(s));
}

// With no hits left a hit or clash ends it, so it needs no hit pause.
void pshl10_01_mov(HITCK_WORK* s) { shell_mov_unpaused(s); }

void pshl10_00_die(HITCK_WORK* s) { shell_call(pshl10_00_die_tbl__106, s->wk.rtn[0], "pshl10_00_die_tbl__106", s); }
void pshl10_01_die(HITCK_WORK* s) { shell_call(pshl10_01_die_tbl__123, s->wk.rtn[0], "pshl10_01_die_tbl__123", s); }

void pshl10_00_ers(HITCK_WORK* s) { shell_ers(s); }

}  // extern "C"
