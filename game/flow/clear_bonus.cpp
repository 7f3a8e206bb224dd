// A won arcade fight's clear bonus, the groove-point arithmetic of the signs and the scored
// events, and the segment lookup of the time tables.
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/cockpit.h"
#include "game/flow/hud_services.h"
#include "game/flow/sys.h"
#include "port/runtime/absent_services.h"

using namespace hud;

// Works out groove points at two moments: the itemised bonus after an arcade fight, and the
// running value of a battle sign, which add_gp_calc raises as a combo grows and gp_point_set pays
// to the opponent once. Both read the row head that the battle signs fill, so the field offsets
// must agree with theirs. Separately, get_tbl_num counts a time table's segments, and get_seq_idx
// needs that count to place the sequence clock.
hud::services hud::svc;

namespace {

constexpr int32_t points_limit = 999999;

// Takes 64 bits so that adding two 32-bit amounts cannot wrap before the limit is applied.
int32_t clamp_points(int64_t v) {
  if (v < -points_limit) return -points_limit;
  if (v > points_limit) return points_limit;
  return static_cast<int32_t>(v);
}

// Event fields of a groove-point record (a sign row head).
uint8_t event_kind(WORK* r) { return field<uint8_t>(r, 36); }
uint8_t combo_count(WORK* r) { return field<uint8_t>(r, 142); }
int32_t& points_of(WORK* r) { return field<int32_t>(r, 144); }
int32_t& shown_flag(WORK* r) { return field<int32_t>(r, 148); }

bool pointless_kind(uint32_t k) { return k >= 4 && k <= 17; }

int32_t hit_bonus(uint32_t hits) {
  int32_t sum = 0;
  // The first 9 hits pay 5000 each, the next 8 pay 3000, later ones 1000: 20 hits give 45000 +
  // 24000 + 3000 = 72000.
  for (uint32_t i = 1; i <= hits; i++) sum += i <= 9 ? 5000 : i <= 17 ? 3000 : 1000;
  return sum > points_limit ? points_limit : sum;
}

// Sequence-user fields.
int16_t& seq_time(WORK* w) { return field<int16_t>(w, 28); }
int16_t& seq_length(WORK* w) { return field<int16_t>(w, 30); }
uint8_t& seq_segment(WORK* w) { return field<uint8_t>(w, 34); }
int16_t& seq_count(WORK* w) { return field<int16_t>(w, 164); }
uint16_t seq_start(WORK* w) { return field<uint16_t>(w, 166); }

bool boundary_end(int16_t v) { return v == 0 || v == -1; }

}  // namespace

extern "C" {

void ClearBonusCalc(int32_t side) {
  SYSTEM_WORK* s = sys_work();
  if (side < 0 || side > 1 || s->versus != 0) return;
  PLW* p = &player_work[side];
  // Cleared before the computer test, so a computer player ends with 0 rather than an older
  // fight's bonus.
  p->clear_bonus = 0;
  if (p->cpu != 0) return;

  int32_t* bonus = clr_bonus_wk;
  bonus[1] = 0;
  int32_t v = p->vitality;
  int32_t m = p->vitality_max;
  int32_t perfect = 0;
  if (v == 0) {
    bonus[0] = 30000;
  } else if (v > 0 && v <= p->vitality_threshold) {
    bonus[0] = 5000;
  } else if (v > p->vitality_threshold && v <= 3 * (m / 4)) {
    bonus[0] = 10000;
  } else if (v == m) {
    bonus[0] = 20000;
    bonus[1] = 50000;
    perfect = 50000;
  }
  // Between three quarters and full no tier applies: +0 keeps what it held.

  bonus[2] = hit_bonus(p->hits_landed);
  if (s->straight_win != 0) {
    int32_t g = s->straight_wins;
    // Two table entries per vitality level, the second for exactly seven straight wins: level 2
    // with g = 7 gives 70000 plus ratio_bonus[5].
    bonus[3] = g * 10000 + static_cast<int32_t>(ratio_bonus[p->vitality_level * 2u + (g == 7 ? 1u : 0u)]);
  } else {
    bonus[3] = 0;
  }
  bonus[4] = 0;
  p->clear_bonus = bonus[2] + bonus[3] + bonus[0] + perfect;
}

void add_gp_calc(WORK* r) {
  uint32_t k = event_kind(r);
  uint32_t index;
  if (k == 3) {
    uint32_t c = combo_count(r);
    // Count 2 reads entry 4, and 15 or more reads entry 17. sign_type02 calls again at each higher
    // count, so the amounts pile up on the value.
    index = c < 2 ? 3 : 2 + (c < 15 ? c : 15);
  } else if (pointless_kind(k)) {
    index = 3;
  } else {
    return;
  }
  points_of(r) = clamp_points(static_cast<int64_t>(points_of(r)) + bonus_gp_pts[index]);
}

void bonus_gp_calc(PLW* p, int32_t value) {
  if (p->cpu == 0) bonus_gp[5] = value;
}

// Bit n of the bit array. Bit numbers come from game data, so one outside the array is a hole
// reading 0.
int32_t getbit(int32_t n) {
  if (n < 0 || static_cast<uint32_t>(n >> 3) >= sizeof bitpool) {
    port_asm_hole(port_hole_name_at("bitpool", n));
    return 0;
  }
  // The result is the masked byte, not reduced to 0 or 1, so compare it with zero. n = 13 takes
  // byte 1 and bit_power[5].
  return bitpool[n >> 3] & bit_power[n & 7];
}

int32_t get_gp_pts(int32_t i) { return static_cast<int8_t>(gp_buff[i]); }

int32_t gp_fko_calc(uint32_t hit, int32_t level) {
  const uint8_t* h = port_at<uint8_t>(hit);
  uint32_t c = 0;
  if (h[1] == 5 || (h[1] == 3 && h[2] == 3)) {
    c = 1;
  } else if (h[1] == 7) {
    c = 2;
  } else if (h[1] == 8) {
    c = h[4] != 0 ? 5 : 4;
  }
  // Six entries per level: level 2 with h[1] = 8 and h[4] = 0 reads entry 2 * 6 + 4 = 16.
  return fko_level_tbl[level * 6 + static_cast<int32_t>(c)];
}

void gp_point_set(WORK* r, PLW* p) {
  PLW* o = plw_at(p->opponent);
  if (sys_work()->versus != 0 || o->cpu != 0 || pointless_kind(event_kind(r)) || shown_flag(r) != 0) return;
  shown_flag(r) = 1;
  WORK* mark = Pull_work(nullptr, 6, pull_top);
  if (mark == nullptr) return;  // no mark, and no points either
  mark->kind[3] = 5;
  mark->shown = 1;
  mark->move = port_slot_of(&sign_pit_mv);
  mark->kind[0] = r->kind[3];
  mark->disp_flags |= 5;
  mark->kind[1] = points_of(r) < 0 ? 1 : 0;
  mark->side = o->side_no;
  if (mark->side == 1) mark->angle[1] = 180.0f;
  svc.pl_gp_calc(o, points_of(r), -1);
}

void get_tbl_num(WORK* w, const int16_t* t) {
  if (boundary_end(t[0])) {
    seq_count(w) = 0;  // no boundary, no segment
    return;
  }
  int32_t j = 1;
  while (j < 0x7fff && !boundary_end(t[j])) j++;
  // {600, 1200, 1800, -1} stops at j = 3 and leaves 2 segments; a single boundary leaves 0.
  seq_count(w) = static_cast<int16_t>(j - 1);
}

void get_seq_idx(WORK* w, const int16_t* t) {
  int32_t c = sys_work()->seq_clock;
  if (c < t[0]) {
    seq_segment(w) = 0;
    seq_time(w) = static_cast<int16_t>(c - seq_start(w));
    seq_length(w) = static_cast<int16_t>(t[0] - seq_start(w));
    return;
  }
  int32_t n = seq_count(w);
  for (int32_t i = 0; i < n; i++) {
    // Lower bound included, upper excluded: with the boundaries 600, 1200 and 1800, a clock of 700
    // gives segment 1, time 100 and length 600.
    if (t[i] <= c && c < t[i + 1]) {
      seq_segment(w) = static_cast<uint8_t>(i + 1);
      seq_time(w) = static_cast<int16_t>(c - t[i]);
      seq_length(w) = static_cast<int16_t>(t[i + 1] - t[i]);
      return;
    }
  }
  // From the last boundary on, segment n stays, and time and length both take the clock itself.
  seq_segment(w) = static_cast<uint8_t>(n);
  seq_time(w) = static_cast<int16_t>(c);
  seq_length(w) = static_cast<int16_t>(c);
}

}  // extern "C"
