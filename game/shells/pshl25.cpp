// Character 0x25's shells: eight kinds, each with its own entry and phase table, sharing one
// erase. This file holds the shared set-up pieces and the two kinds launched several at a time:
// kind 0 (a pair, one arcing up and one down) and kind 7 (four to six shells by strength, each on
// its own arc). Both merge on a line above the owner's floor, fly on at full size and shrink
// away. Kinds 1, 2, 5 and 6 are in pshl25_straight.cpp, kinds 3 and 4 in pshl25_pull.cpp.
#include "game/shells/pshl25.h"

#include <string.h>

#include "game/shells/shell_template.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t six_tenths = 0x3F19999A;  // 0.6
constexpr int32_t merged_speed = 0x70000;
constexpr int32_t merge_height = 64;  // the line above the owner's floor
constexpr int32_t start_ahead = 72, start_up = 64;
constexpr uint32_t hit_anim = 22;     // the vanish after a contact
constexpr int16_t coast_frames = 4;   // the vanish's shrinking frames without a contact
constexpr int16_t shrink_frames = 6;
constexpr int16_t arc7_steps = 31, merged7_frames = 10;
constexpr int16_t timeline0_last = 46, timeline7_last = 30;  // entries n and n + 1 are read
constexpr uint32_t strengths = 3;
constexpr uint16_t blend_turned = 1284;  // +38/+39 = 4/5

// Kind 0 by strength: y acceleration, y speed, x speed, timer, timeline index.
struct pair_row {
  int32_t accel_y, speed_y, speed_x;
  int16_t timer, index;
};
constexpr pair_row pair_rows[strengths] = {
    {-0x5600, 0x5A000, 0x18000, 2, 8}, {-0x5700, 0x54000, 0x28000, 4, 12}, {-0x5800, 0x48000, 0x38000, 6, 14}};
constexpr int32_t fan_speeds[strengths] = {0x20000, 0x30000, 0x40000};

bool upper(const HITCK_WORK* s) { return s->wk.kind[shell_kind2_byte] == 0; }
uint8_t& pair_open(PLW* o) { return o->char_work[0]; }  // +960: the upper kind-0 shell still arcs

// +72, +76 at 0.6 of the owner's, +80 the owner's.
void small_scales(HITCK_WORK* s, const PLW* o) {
  s->wk.scale_x = shell_times(o->wk.scale_x, six_tenths);
  s->wk.scale_y = shell_times(o->wk.scale_y, six_tenths);
  s->wk.scale_z = o->wk.scale_z;
}

// Placed T(72 x sx) ahead of the owner and T(64 x sy) above it, the fractions left as they are.
void start_place(HITCK_WORK* s, const PLW* o) {
  s->wk.x_int = shell25_ahead(o->wk.x_int, start_ahead, o, o->wk.facing != 0);
  s->wk.y_int = shell_offset(o->wk.y_int, start_up, o->wk.scale_y, true);
}

// Cell n of a timeline and the one after it: when n differs from +34, +34 = cell n + 1 and that
// animation starts. An n outside the table reads nothing and is one hole naming table and n.
void follow_timeline(HITCK_WORK* s, const uint8_t* cells, uint32_t count, const char* name, int32_t n) {
  if (n < 0 || static_cast<uint32_t>(n) + 1 >= count) {
    port_asm_hole(port_hole_name_at(name, n));
    return;
  }
  if (cells[n] == s->wk.kind[2]) return;
  s->wk.kind[2] = cells[n + 1];
  shell_anim(s, s->wk.kind[2]);
}

// The merge: full size on the line T(64 x sy) above the owner's floor, flying at 7.0 pixels a
// frame toward the shell's facing with animation `anim`; the next sub-step.
void merge(HITCK_WORK* s, uint32_t anim) {
  const PLW* o = shell_owner(s);
  s->wk.rtn[2]++;
  shell_scales_of(s, &o->wk);
  s->wk.y_int = shell_offset(o->floor_y, merge_height, o->wk.scale_y, true);
  s->wk.speed_x = s->wk.facing != 0 ? merged_speed : -merged_speed;
  shell_anim(s, anim);
}

// The per-frame step of kinds 0 and 7: freeze, the sub-step, then the screen test and animation.
template <size_t N>
void arc_mov(HITCK_WORK* s, const uint32_t (&steps)[N], const char* name) {
  if (shell_frozen(s)) return;
  shell_call(steps, s->wk.rtn[2], name, s);
  if (screen_lr_ck(&s->wk) != 0) {
    shell_char_move(s);
  } else {
    shell_end_flight(s);
    s->wk.shown = 0;
  }
}

void flight(HITCK_WORK* s) {
  s->wk.x += s->wk.speed_x;
  if (--s->wk.timer0 != 0) return;
  s->wk.timer0 = shrink_frames;
  s->wk.rtn[2]++;
}

void shrinking_flight(HITCK_WORK* s) {
  s->wk.x += s->wk.speed_x;
  shell_shrink_tenth(s);
  if (--s->wk.timer0 == 0) shell_end_flight(s);
}

// Kind 7's timeline by strength and index (-1: none).
constexpr int8_t fan_timelines[strengths][6] = {{0, 3, 5, 8, -1, -1}, {0, 2, 4, 6, 8, -1}, {0, 1, 3, 5, 7, 8}};
uint8_t* const fan_tables[] = {pshl25_07_mv0_tbl0__582, pshl25_07_mv0_tbl1__583, pshl25_07_mv0_tbl2__584,
                               pshl25_07_mv0_tbl3__585, pshl25_07_mv0_tbl4__586, pshl25_07_mv0_tbl5__587,
                               pshl25_07_mv0_tbl6__588, pshl25_07_mv0_tbl7__589, pshl25_07_mv0_tbl8__590};
const char* const fan_names[] = {"pshl25_07_mv0_tbl0__582", "pshl25_07_mv0_tbl1__583", "pshl25_07_mv0_tbl2__584",
                                 "pshl25_07_mv0_tbl3__585", "pshl25_07_mv0_tbl4__586", "pshl25_07_mv0_tbl5__587",
                                 "pshl25_07_mv0_tbl6__588", "pshl25_07_mv0_tbl7__589", "pshl25_07_mv0_tbl8__590"};
constexpr uint32_t fan_cells = sizeof pshl25_07_mv0_tbl0__582;

const shell_table fan_rates[strengths] = {shell_table_of(pshl25_07_rate0__557, 2, "pshl25_07_rate0__557"),
                                          shell_table_of(pshl25_07_rate1__558, 2, "pshl25_07_rate1__558"),
                                          shell_table_of(pshl25_07_rate2__559, 2, "pshl25_07_rate2__559")};

}  // namespace

void shell25_int_head(HITCK_WORK* s, uint8_t flags, int16_t hits, uint32_t list) {
  s->wk.phase++;
  s->wk.char_data = shell_owner(s)->wk.char_data;
  shell_set_flags(s, flags);
  s->hit_count = s->hit_count_start = hits;
  pshl_tbl_set(s, list);
}

void shell25_int_look(HITCK_WORK* s, bool turned) {
  const PLW* o = shell_owner(s);
  shell_show(s, o, shell_extent);
  if (!turned) return;
  s->wk.facing = static_cast<uint8_t>(o->wk.facing ^ 1);
  s->wk.trans_type = blend_turned & 0xFF;
  s->wk.trans_no = blend_turned >> 8;
}

extern "C" {

void pshl25_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl25_00_jmp_tbl__54, "pshl25_00_jmp_tbl__54"); }
void pshl25_01_move(HITCK_WORK* s) { shell_phase_entry(s, pshl25_01_jmp_tbl__176, "pshl25_01_jmp_tbl__176"); }
void pshl25_02_move(HITCK_WORK* s) { shell_phase_entry(s, pshl25_02_jmp_tbl__226, "pshl25_02_jmp_tbl__226"); }
void pshl25_03_move(HITCK_WORK* s) { shell_phase_entry(s, pshl25_03_jmp_tbl__273, "pshl25_03_jmp_tbl__273"); }
void pshl25_04_move(HITCK_WORK* s) { shell_phase_entry(s, pshl25_04_jmp_tbl__373, "pshl25_04_jmp_tbl__373"); }
void pshl25_05_move(HITCK_WORK* s) { shell_phase_entry(s, pshl25_05_jmp_tbl__436, "pshl25_05_jmp_tbl__436"); }
void pshl25_06_move(HITCK_WORK* s) { shell_phase_entry(s, pshl25_06_jmp_tbl__495, "pshl25_06_jmp_tbl__495"); }
void pshl25_07_move(HITCK_WORK* s) { shell_phase_entry(s, pshl25_07_jmp_tbl__549, "pshl25_07_jmp_tbl__549"); }

void pshl25_ers(HITCK_WORK* s) { shell_ers(s); }

// ---- Kind 0 ----

void pshl25_00_int(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  shell25_int_head(s, 1, 0, 0);
  shell_anim(s, upper(s) ? 32 : 40);
  start_place(s, o);
  if (s->strength < strengths) {
    const pair_row& r = pair_rows[s->strength];
    s->wk.accel_y = r.accel_y;
    s->wk.speed_y = r.speed_y;
    s->wk.speed_x = r.speed_x;
    s->wk.timer0 = r.timer;
    s->wk.timer1 = r.index;
  } else {
    port_asm_hole(port_hole_name_at("pshl25_00_int strength", s->strength));
  }
  // The lower shell too starts from 32: its first timeline comparison is made against it.
  s->wk.kind[2] = 32;
  if (o->wk.facing == 0) s->wk.speed_x = -s->wk.speed_x;
  if (!upper(s)) {
    s->wk.speed_y = -s->wk.speed_y;
    s->wk.accel_y = -s->wk.accel_y;
  }
  shell25_int_look(s, false);
  small_scales(s, o);
}

void pshl25_00_mov(HITCK_WORK* s) { arc_mov(s, pshl25_00_mov_tbl__83, "pshl25_00_mov_tbl__83"); }

// The arc: speed before the tests, the timeline, then the merge line L = floor + 64. The lower
// shell meeting L while the upper one still arcs (+960 set) vanishes there instead of merging.
void pshl25_00_mov0(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  s->wk.x += s->wk.speed_x;
  s->wk.y += s->wk.speed_y;
  s->wk.speed_y += s->wk.accel_y;
  int32_t n = s->wk.timer1 < timeline0_last ? s->wk.timer1 : timeline0_last;
  s->wk.timer1 = static_cast<int16_t>(n + 1);
  if (upper(s)) {
    follow_timeline(s, pshl25_00_mv0_tbl0__92, sizeof pshl25_00_mv0_tbl0__92, "pshl25_00_mv0_tbl0__92", n);
  } else {
    follow_timeline(s, pshl25_00_mv0_tbl1__93, sizeof pshl25_00_mv0_tbl1__93, "pshl25_00_mv0_tbl1__93", n);
  }
  int32_t line = o->floor_y + merge_height;
  if (upper(s)) {
    if (s->wk.y_int > line) return;
  } else {
    if (s->wk.y_int < line) return;
    if (pair_open(o) != 0) {
      shell_end_flight(s);
      s->wk.shown = 0;
      return;
    }
  }
  merge(s, s->strength);
}

void pshl25_00_mov1(HITCK_WORK* s) { flight(s); }
void pshl25_00_mov2(HITCK_WORK* s) { shrinking_flight(s); }

// ---- Kind 7 ----

void pshl25_07_int(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  uint32_t i = s->wk.kind[shell_kind2_byte];
  shell25_int_head(s, 1, 0, s->strength + 2u);
  int32_t rate[2] = {0, 0};
  if (s->strength < strengths) {
    shell_table_read(fan_rates[s->strength], i, rate);
    s->wk.speed_x = fan_speeds[s->strength];
  } else {
    port_asm_hole(port_hole_name_at("pshl25_07_int strength", s->strength));
  }
  s->wk.speed_y = rate[0];
  s->wk.accel_y = rate[1];
  start_place(s, o);
  if (o->wk.facing == 0) s->wk.speed_x = -s->wk.speed_x;
  s->wk.timer0 = arc7_steps;
  shell25_int_look(s, false);
  small_scales(s, o);
  pshl25_07_mov(s);
}

void pshl25_07_mov(HITCK_WORK* s) { arc_mov(s, pshl25_07_mov_tbl__573, "pshl25_07_mov_tbl__573"); }

// The arc runs 31 steps, the set-up's own included; then every shell of one creation merges on
// the same frame at the same x.
void pshl25_07_mov0(HITCK_WORK* s) {
  s->wk.y += s->wk.speed_y;
  s->wk.speed_y += s->wk.accel_y;
  s->wk.x += s->wk.speed_x;
  int32_t n = s->wk.timer1;
  if (n > timeline7_last) s->wk.timer1 = static_cast<int16_t>(n = timeline7_last);
  uint32_t i = s->wk.kind[shell_kind2_byte];
  int8_t t = s->strength < strengths && i < 6 ? fan_timelines[s->strength][i] : -1;
  if (t >= 0) {
    s->wk.timer1 = static_cast<int16_t>(n + 1);
    follow_timeline(s, fan_tables[t], fan_cells, fan_names[t], n);
  }
  if (--s->wk.timer0 != 0) return;
  s->wk.timer0 = merged7_frames;
  merge(s, s->strength + 19u);
}

void pshl25_07_mov1(HITCK_WORK* s) { flight(s); }
void pshl25_07_mov2(HITCK_WORK* s) { shrinking_flight(s); }

// ---- The vanish of kinds 0 and 7 ----

void pshl25_00_die(HITCK_WORK* s) { shell_call(pshl25_00_die_tbl__142, s->wk.rtn[0], "pshl25_00_die_tbl__142", s); }

// Shown again; without a contact four more shrinking frames, after one the contact animation.
void pshl25_00_die0(HITCK_WORK* s) {
  s->wk.rtn[0]++;
  if (upper(s)) pair_open(shell_owner(s)) = 0;
  shell_detach(s);
  s->wk.shown = 1;
  if (s->hit_result == 0) {
    s->wk.timer0 = coast_frames;
    s->wk.x += s->wk.speed_x;
  } else {
    s->wk.rtn[0] = 2;
    shell_anim(s, hit_anim);
  }
}

void pshl25_00_die1(HITCK_WORK* s) {
  shell_char_move(s);
  shell_shrink_tenth(s);
  if (--s->wk.timer0 == 0) {
    s->wk.rtn[0] = 0;
    s->wk.shown = 0;
    s->wk.phase++;
  }
  s->wk.x += s->wk.speed_x;
}

void pshl25_00_die2(HITCK_WORK* s) {
  if (shell_step_to_end(s)) s->wk.shown = 0;
}

// ---- The vanish phases of kinds 1-6: each runs its two vanish sub-steps ----

void pshl25_01_die(HITCK_WORK* s) { shell_call(pshl25_01_die_tbl__206, s->wk.rtn[0], "pshl25_01_die_tbl__206", s); }
void pshl25_02_die(HITCK_WORK* s) { shell_call(pshl25_02_die_tbl__253, s->wk.rtn[0], "pshl25_02_die_tbl__253", s); }
void pshl25_03_die(HITCK_WORK* s) { shell_call(pshl25_03_die_tbl__353, s->wk.rtn[0], "pshl25_03_die_tbl__353", s); }
void pshl25_05_die(HITCK_WORK* s) { shell_call(pshl25_05_die_tbl__474, s->wk.rtn[0], "pshl25_05_die_tbl__474", s); }
void pshl25_06_die(HITCK_WORK* s) { shell_call(pshl25_06_die_tbl__529, s->wk.rtn[0], "pshl25_06_die_tbl__529", s); }

}  // extern "C"
