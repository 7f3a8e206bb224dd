// The CPU's difficulty: one shared count of points (0-255) that fight time and the human's
// specials, supers, counters and throws raise, that the stage table reloads, that every round end
// and continue adjust, and that reaches a CPU player as its level (points / 8) in +477. Also the
// choice row of the CPU's attack and avoid blocks, drawn at each player set-up.
#include <string.h>

#include "data_symbols.h"
#include "game/cpu/cpu_moves.h"
#include "game/flow/system_work.h"
#include "port/records/sys.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr int16_t timer_start = 1920;  // frames of fighting per time step (about 32 seconds)
constexpr int16_t time_step = 8;
constexpr uint8_t neutral_level = 16;  // the level both players get where the difficulty is off
constexpr uint8_t top_option = 7;
constexpr int8_t top_stage_column = 5;
constexpr uint8_t row_first = 0x00, row_second = 0x20, row_third = 0x40;
constexpr uint8_t entry_demo = 0x40;  // SYSTEM_WORK +48: forces the third choice row
constexpr uint8_t row_slots = 32;

PLW* player(uint32_t side) { return &player_work[side]; }

void both_neutral() { player(0)->cpu_difficulty = player(1)->cpu_difficulty = neutral_level; }

// A negative result is 0; one past 255 (any of bits 8-14 set) is 255.
int16_t clamped(int16_t v) {
  if (v < 0) return 0;
  if ((v & 0x7F00) != 0) return 255;
  return v;
}
void add_points(int32_t n) { nando_point = clamped(static_cast<int16_t>(nando_point + n)); }

// The difficulty option indexes 8-row tables; it comes from the saved options, so a value outside
// 0..7 reads row 7.
uint32_t option() {
  int8_t o = static_cast<int8_t>(sys_work()->boss_set);
  if (o >= 0 && o <= top_option) return static_cast<uint32_t>(o);
  port_asm_hole("difficulty option outside 0..7");
  return top_option;
}

int8_t stage_count() { return static_cast<int8_t>(sys_work()->stage_no); }
// Stage column 0-5 of a count: counts above 5 use column 5, a negative count column 0.
uint32_t stage_column(int32_t c) {
  if (c < 0) return 0;
  return static_cast<uint32_t>(c > top_stage_column ? top_stage_column : c);
}

bool any_cpu() { return player(0)->cpu != 0 || player(1)->cpu != 0; }
// In the training mode +45 names the CPU side: 1 is player 2.
PLW* training_cpu_side() { return player(sys_work()->input_disp == 1 ? 1 : 0); }

// Most entry points start with this: whether the difficulty runs in this game mode (modes 2, 3
// and 7 give both players the neutral level first).
bool mode_gate() {
  const SYSTEM_WORK* s = sys_work();
  uint8_t m = s->game_mode;
  if (m == 2 || m == 7) {
    both_neutral();
    return any_cpu();
  }
  if (m == 3) {
    if (s->versus == 0) return false;
    both_neutral();
    return training_cpu_side()->cpu != 0;
  }
  return s->versus == 0;
}

// The human actions count only for a human player, with the difficulty on and +272 clear.
bool player_gate(const PLW* p) { return mode_gate() && sys_work()->versus == 0 && p->cpu == 0; }

void level_to_cpus() {
  for (uint32_t i = 0; i < 2; i++) nando_em_set_sub(player(i));
}
void level_from_points() { sys_work()->x258 = static_cast<uint8_t>(nando_point >> 3); }

// The round-end terms: by the time left, and by the loser's vitality after a human win.
int16_t time_term(int16_t t) {
  if (t >= 80) return 16;
  if (t >= 60) return 6;
  if (t >= 40) return 4;
  if (t >= 20) return 6;
  return 10;
}
int16_t vitality_term(int16_t v) {
  if (v > 11199) return 16;
  if (v > 7999) return 10;
  if (v > 4799) return 8;
  if (v >= 1600) return 0;
  return -8;
}

}  // namespace

extern "C" {

void nando_init() {
  int8_t level = nando_min_tbl[option()];
  sys_work()->x258 = static_cast<uint8_t>(level);
  nando_point = static_cast<int16_t>(level * 8);
  nando_timer = timer_start;
  nando_cont_cnt = 0;
}

void nando_limit() {
  if (nando_cont_cnt != 0) {
    nando_cont_cnt--;
    return;
  }
  uint32_t o = option();
  int32_t c = stage_count();
  if (sys_work()->game_mode == 1) {
    // Survival: the table holds the first six stages of every ten; the rest keep the points.
    int32_t s = c % 10;
    if (s <= top_stage_column) nando_point = static_cast<int16_t>(stage_nando_tbl[o * 6 + stage_column(s)] * 8);
    return;
  }
  nando_point = static_cast<int16_t>(stage_nando_tbl[o * 6 + stage_column(c)] * 8);
}

void nando_set_sub() {
  nando_limit();
  nando_point = clamped(nando_point);
  level_from_points();
  level_to_cpus();
}

void stage_nando() {
  if (mode_gate()) {
    nando_set_sub();
  } else {
    both_neutral();
  }
}

void round_nando() {
  nando_timer = timer_start;
  const SYSTEM_WORK* s = sys_work();
  if (s->versus == 0) {
    player(player(0)->cpu != 0 ? 1 : 0)->cpu_difficulty = neutral_level;
    return;
  }
  uint8_t m = s->game_mode;
  both_neutral();
  if ((m == 2 || m == 7) && any_cpu()) nando_set_sub();
  if (m == 3 && training_cpu_side()->cpu != 0) nando_set_sub();
}

void timer_nando() {
  int16_t t = nando_timer;
  nando_timer = static_cast<int16_t>(t - 1);
  if (t <= 1) {
    nando_timer = timer_start;
    add_points(time_step);
  }
}

void nando_move() {
  if (!mode_gate()) return;
  em_level_set();
  int16_t t = nando_timer;
  timer_nando();
  if (t > 1) nando_point = clamped(nando_point);
  level_from_points();
  level_to_cpus();
}

void round_end_nando() {
  if (!mode_gate()) return;
  const SYSTEM_WORK* s = sys_work();
  add_points(time_term(s->round_timer));
  // A round without a winner (a draw) has no vitality or time-over term.
  int8_t w = s->winner;
  if (w == 0 || w == 1) {
    const PLW* winner = player(static_cast<uint32_t>(w));
    if (winner->cpu == 0) add_points(vitality_term(player(static_cast<uint32_t>(1 - w))->vitality));
    if (s->time_over != 0) add_points(winner->cpu != 0 ? -time_step : 2);
  }
  nando_point = static_cast<int16_t>(nando_point - clr_nando_tbl[option()]);
  add_points(-clr_adj_tbl[cpu_call::Rnd() & 31]);
  level_from_points();
}

void cont_nando(PLW* p) {
  if (sys_work()->blocking_kind == 0) {
    bool on = mode_gate();
    if (on) nando_set_sub();
    nando_cont_cnt = 1;
    if (!on) both_neutral();
  }
  int16_t cost = (cpu_call::Rnd() & 1) != 0 ? -48 : -64;
  nando_point = static_cast<int16_t>(nando_point + static_cast<int8_t>(p->continues) * cost);
  add_points(cont_adj_tbl[cpu_call::Rnd() & 31]);
}

void special_nando(PLW* p) {
  if (player_gate(p)) add_points(2);
}

void super_nando(PLW* p) {
  p->cpu_guard_hint = 1;
  if (player_gate(p)) add_points(p->strength + 3);
}

void atemi_nando(PLW* p) {
  if (player_gate(p)) add_points(4);
}

void nage_nando(PLW* p) {
  if (player_gate(p)) add_points(1);
}

void touroku_nando(PLW*) { mode_gate(); }
void combo_nando() { mode_gate(); }

void oni_tbl_set() {
  const SYSTEM_WORK* s = sys_work();
  PLW* c = player(player(0)->cpu != 0 ? 0 : 1);
  if (s->blocking_kind != 0 || s->entry_code == entry_demo) {
    c->cpu_row = row_third;
    return;
  }
  uint8_t row[row_slots];
  memset(row, row_third, sizeof row);
  uint32_t at = option() * 48 + (s->round_no & 3u) * 12 + stage_column(stage_count()) * 2;
  uint8_t n = em_oni_tbl[at];
  uint8_t f = em_oni_tbl[at + 1];
  uint32_t k = n > row_slots ? row_slots : n;  // a count past the row fills it
  memset(row, row_first, k);
  if (f >= 1 && f <= 128 && k < row_slots) row[k] = row_second;
  c->cpu_row = row[cpu_call::Rnd() & 31];
}

int32_t nando_check_ck(PLW* p) { return player_gate(p) ? 0 : 1; }
void nando_calc(int32_t amount) { add_points(static_cast<int16_t>(amount)); }
void nando_cut() { nando_point = clamped(nando_point); }

void nando_em_set_sub(PLW* p) {
  if (p->cpu != 0 && p->wk.live != 0) p->cpu_difficulty = sys_work()->x258;
}
void nando_em_set() { level_to_cpus(); }

void clr_nando() {
  int16_t cut = static_cast<int16_t>(clr_nando_tbl[option()] + clr_adj_tbl[cpu_call::Rnd() & 31]);
  nando_point = static_cast<int16_t>(nando_point - cut);
}

void stage_vs_nando() { both_neutral(); }

void oni_country() { player(player(0)->cpu != 0 ? 0 : 1)->cpu_row = row_third; }

}  // extern "C"
