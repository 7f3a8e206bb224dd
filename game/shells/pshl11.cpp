// Character 0x11's shots and what they leave: kind 0 a straight one-hit shot, kind 1 a straight
// shot that on any end leaves stationary hit objects (pshl11_02) behind, one in its place at
// strength 0, or at higher strengths an invisible spawner that travels on and drops a row of
// them, one every 10 frames. Both shots drop a trail piece on every frame their animation marks.
#include "game/shells/shell_template.h"

#include <string.h>

#include "port/runtime/absent_services.h"

namespace {

const shell_table speeds_00 = shell_table_of(pshl11_00_spd_tbl, 1, "pshl11_00_spd_tbl");
const shell_table speeds_01 = shell_table_of(pshl11_01_spd_tbl, 1, "pshl11_01_spd_tbl");

constexpr int32_t shot_kx = 48;
constexpr uint32_t shot_list = 0;
constexpr uint32_t anim_01 = 3;
constexpr uint32_t anim_02_kind0 = 4, anim_02_kind1 = 6;

constexpr int32_t spawner_speed = 0x48000;  // 4.5 a frame
constexpr int16_t drops_at_1 = 4, drops_else = 8;
constexpr int16_t drop_every = 10;
constexpr uint8_t spawner_blend_type = 4, spawner_blend_variant = 5;
constexpr uint8_t spawner_height = 16, spawner_width = 32;

// Kind 1's life by strength; past the table the life is 0 (the shot ends at once) and one hole.
int16_t life_01(uint32_t strength) { return shell_cell(pshl11_01_time_tbl, strength, "pshl11_01_time_tbl"); }

// Both shots' flight: no hit pause (one hit), the screen and life, then the trail at a marked
// frame, which the mark is consumed by.
void shot_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  if (!shell_on_screen_with_life(s)) shell_end_flight(s);
  shell_char_move(s);
  if (s->wk.frame_b3 != 0) {
    s->wk.frame_b3 = 0;
    yami_polm11_set(s);
  }
  s->wk.x += s->wk.speed_x;
}

bool opponent_poisoned(HITCK_WORK* s) { return shell_opponent(shell_owner(s))->step_331 != 0; }

}  // namespace

extern "C" {

void pshl11_00_int(HITCK_WORK* s) {
  int32_t speed = 0;
  shell_table_read(speeds_00, s->strength, &speed);
  shell_int(s, {shot_list, s->strength, speed, shot_kx, 0, shell_life, 1, 0});
}

void pshl11_01_int(HITCK_WORK* s) {
  int32_t speed = 0;
  // Both tables are read by strength: one past them is reported once, with no life.
  int16_t life = shell_table_read(speeds_01, s->strength, &speed) ? life_01(s->strength) : 0;
  shell_int(s, {shot_list, anim_01, speed, shot_kx, 0, life, 0, 0});
}

void pshl11_00_mov(HITCK_WORK* s) { shot_mov(s); }
void pshl11_01_mov(HITCK_WORK* s) { shot_mov(s); }

void pshl11_00_die(HITCK_WORK* s) { shell_call(pshl11_00_die_tbl__179, s->wk.rtn[0], "pshl11_00_die_tbl__179", s); }
void pshl11_01_die(HITCK_WORK* s) { shell_call(pshl11_01_die_tbl__200, s->wk.rtn[0], "pshl11_01_die_tbl__200", s); }
void pshl11_02_die(HITCK_WORK* s) { shell_call(pshl11_02_die_tbl__221, s->wk.rtn[0], "pshl11_02_die_tbl__221", s); }

void pshl11_ers(HITCK_WORK* s) { shell_ers(s); }

// ---- The stationary hit object ----

void pshl11_02_move(HITCK_WORK* s) { shell_phase_entry(s, pshl11_02_jmp_tbl__107, "pshl11_02_jmp_tbl__107"); }

void pshl11_02_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  s->wk.phase = work_phase_move;
  s->wk.char_data = o->wk.char_data;
  pshl_tbl_set(s, shot_list);
  shell_anim(s, shell_kind_u8(s) != 0 ? anim_02_kind1 : anim_02_kind0);
  s->wk.disp_flags = 0;
  s->wk.speed_x = s->wk.speed_y = 0;
  s->wk.alpha = s->wk.rgb[0] = s->wk.rgb[1] = s->wk.rgb[2] = 1.0f;
  s->wk.scale_x = o->wk.scale_x;
  s->wk.scale_y = o->wk.scale_y;
  s->wk.scale_z = o->wk.scale_z;
  s->wk.pal_base = o->wk.pal_base;
  s->wk.set_up = 1;
  memset(shell_margins(s), shell_extent, 4);
  s->wk.shown = 1;
  s->wk.trans_type = shell_blend & 0xFF;
  s->wk.trans_no = shell_blend >> 8;
  s->no_more_hits = opponent_poisoned(s) ? 1 : 0;
}

// It hits while its animation plays, never a poisoned opponent (read again every frame).
void pshl11_02_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  s->no_more_hits = opponent_poisoned(s) ? 1 : 0;
  if (shell_ended(s)) shell_end_flight(s);
  shell_char_move(s);
}

// ---- The spawner ----

void bemorithal_move(HITCK_WORK* s) {
  if (!shell_owner_test(s)) return;
  if (special_req_ck() != 0) return;
  shell_call(pls11_bemorithal_jmp_tbl__44, shell_phase(s), "pls11_bemorithal_jmp_tbl__44", s);
}

void bemorithal_int(HITCK_WORK* s) {
  s->wk.phase = work_phase_move;
  s->wk.timer1 = 1;
  s->wk.set_up = 1;
  s->wk.speed_x = s->wk.facing != 0 ? spawner_speed : -spawner_speed;
  s->wk.timer0 = s->strength == 1 ? drops_at_1 : drops_else;
  s->wk.pal_base = shell_owner(s)->wk.pal_base;
  s->wk.trans_type = spawner_blend_type;
  s->wk.trans_no = spawner_blend_variant;
  s->wk.shown = 0;
  uint8_t* m = shell_margins(s);
  m[0] = m[1] = spawner_height;
  m[2] = m[3] = spawner_width;
}

// A drop every 10 frames, the first in the first frame, kinds 1, 0, 1, 0 ... Each object made
// counts once among the owner's live shells until it ends; a drop that finds the pool empty
// raises nothing, for nothing would lower it again and the fighter could throw no more.
void bemorithal_mov(HITCK_WORK* s) {
  int16_t d = s->wk.timer1;
  s->wk.timer1 = static_cast<int16_t>(d - 1);
  if (d == 1) {
    PLW* o = shell_owner(s);
    int16_t c = s->wk.timer0;
    s->wk.timer0 = static_cast<int16_t>(c - 1);
    if (c == 1) s->wk.phase = work_phase_die;
    HITCK_WORK* h = shell_follow_up(s, shell_entries::pshl11_02_move, c % 2 == 0 ? 1 : 0);
    if (h != nullptr) shell_count_up(o);
    o->registered_work = port_addr(h);
    s->wk.timer1 = drop_every;
  }
  s->wk.x += s->wk.speed_x;
}

void bemorithal_die(HITCK_WORK* s) { s->wk.phase = work_phase_erase; }

}  // extern "C"
