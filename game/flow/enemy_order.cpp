// The arcade run's opponents: each side's fifteen-slot enemy order, its special-opponent order
// and two rows of grooves at game start; after a won match the boss-battle and CPU-challenger
// decisions, which write the opponent straight into the other side's team data. Every choice
// comes from Rnd, so the order of the draws is part of the behaviour.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/scene_calls.h"
#include "game/flow/sys.h"
#include "port/runtime/call_by_name.h"

namespace {

constexpr uint32_t order_slots = 15;
constexpr uint8_t slot_empty = 0xFF;
constexpr uint8_t slot_to_fill = 64;

// Rnd has 65,536 states: a draw that has not left the row's ids in that many tries never will
// (too few distinct ids in the pool, or the generator on a fixed point).
constexpr uint32_t distinct_draw_limit = 65536;

bool in_row(const uint8_t* row, uint8_t v) { return memchr(row, v, order_slots) != nullptr; }

// Draws pool[base + Rnd() % n] until the id is in none of the row's fifteen bytes; past the
// limit the last id drawn stands and the run is reported.
uint8_t draw_distinct(const uint8_t* row, uint32_t base, uint32_t n) {
  uint8_t v = 0;
  for (uint32_t i = 0; i < distinct_draw_limit; i++) {
    v = em_id_tbl__128[base + Rnd() % n];
    if (!in_row(row, v)) return v;
  }
  port_asm_hole("make_enemy_tbl_sub: no distinct opponent");
  return v;
}

void special_pattern(uint8_t* row) {
  memset(row, slot_empty, order_slots);
  for (uint32_t i = 0; i <= 12; i += 3) row[i] = slot_to_fill;
}

// The opponent O set up as a single fighter of character c with a drawn groove.
void single_opponent(PLW* o, uint8_t c) {
  SYSTEM_WORK* s = sys_work();
  o->team_groove = static_cast<uint8_t>(Rnd() % 6);
  o->team_count = 1;
  o->face_variant = o->team_groove > 2 ? 1 : 0;
  o->team_order[0] = 0;
  o->team_char[0] = c;
  o->team_extra[0] = s->match_format == 1 ? 1 : 3;
  o->team_colour[0] = static_cast<uint8_t>(Pl_color_set(o->side_no, 0));
}

PLW* opponent_of(PLW* p) { return port_at<PLW>(p->opponent); }

}  // namespace

extern "C" {

void make_enemy_tbl() {
  make_enemy_tbl_sub(&player_work[0]);
  make_enemy_tbl_sub(&player_work[1]);
}

void make_enemy_tbl_sub(PLW* p) {
  uint32_t side = p->side_no;
  uint32_t x = p->line_choice;
  uint8_t format = sys_work()->match_format;
  uint8_t* special = Enemy_seq_work2 + order_slots * side;
  uint8_t* order = Enemy_seq_work + order_slots * side;
  memcpy(special, enemy_seq_tbl + order_slots * x, order_slots);
  memcpy(order, enemy_seq_tbl + order_slots * x, order_slots);

  if (format != 2) {
    special_pattern(special);
    special[12] = static_cast<uint8_t>(45 + (x & 1));
    for (uint32_t i = 0; i <= 9; i += 3) special[i] = draw_distinct(special, 40, 6);
  } else {
    memset(special, slot_to_fill, order_slots);
    for (uint32_t g = 0; g < order_slots; g += 3) {
      special[g] = em_id_tbl__128[Rnd() % 40];
      special[g + 1] = em_id_tbl__128[Rnd() % 40];
      special[g + 2] = g + 2 == 14 ? static_cast<uint8_t>(46 - (x & 1)) : em_id_tbl__128[40 + Rnd() % 6];
    }
  }

  if (format == 0) {
    for (uint32_t i = 0; i < order_slots; i++)
      if (order[i] != slot_empty) order[i] = slot_to_fill;
  } else if (format == 1) {
    special_pattern(order);
  } else {
    memset(order, slot_to_fill, order_slots);
  }
  for (uint32_t i = 0; i < order_slots; i++)
    if (order[i] != slot_empty) order[i] = draw_distinct(order, 0, 40);

  for (uint32_t i = 0; i < 5; i++) Groove_seq_work[5 * side + i] = static_cast<uint8_t>(Rnd() % 6);
  for (uint32_t i = 0; i < 5; i++) Groove_seq_work2[5 * side + i] = static_cast<uint8_t>(Rnd() % 6);
}

void BossBattleCheck() {
  SYSTEM_WORK* s = sys_work();
  s->boss_kind = 0;
  if (s->root_step != 2 || s->no_boss != 0 || s->game_mode != 0 || s->winner == -1 || s->versus != 0 ||
      s->cpu_challenger != 0)
    return;
  if (s->winner != 0 && s->winner != 1) return;
  PLW* w = &player_work[s->winner];
  if (w->extra_stage != 0 || s->stage_no != 4 || w->cpu != 0 || (w->side_flags & 2) != 0) return;

  uint32_t side = w->side_no & 1;
  int32_t c = s->arcade332[side];
  uint32_t d = w->score + static_cast<uint32_t>(w->clear_bonus);
  int32_t n = (c > 0) + (d > 1499999) + ((w->side_flags & 0x21) == 0x21);
  uint8_t e;
  if (n >= 2) {
    e = 2;
  } else {
    int32_t f = (d > 999999) + (w->side_flags & 1) +
                ((c + s->arcade330[side] > 3 || s->arcade380[side] > 1) ? 1 : 0);
    if (f < 2) return;
    e = 1;
  }
  s->boss_kind = e;
  w->side_flags |= 2;
  if (s->line_choice < 2) s->boss_no = e == 1 ? 0 : 2;  // 0x0d or 0x2d
  else s->boss_no = e == 1 ? 1 : 3;                     // 0x19 or 0x2e
}

void BossBattleSet(PLW* p) {
  SYSTEM_WORK* s = sys_work();
  PLW* o = opponent_of(p);
  stage_type = (s->boss_no > 1 ? 1u : 0u) | 8u;
  single_opponent(o, pl_type_tbl__215[s->boss_no & 3]);
  for (uint32_t i = 1; i < 4; i++) {
    o->team_order[i] = 0xFF;
    o->team_char[i] = 0xFF;
    o->team_extra[i] = 0xFF;
    o->team_colour[i] = 0xFF;
  }
  // A challenger that has arrived keeps the difficulty it set.
  if (s->challenger_in == 0) {
    s->boss_set = 7;
    scene_call::nando_init();
  }
}

void CpuHereCheck(PLW* p) {
  SYSTEM_WORK* s = sys_work();
  s->cpu_challenger = 0;
  if (s->no_boss != 0 || p->extra_stage != 0) return;
  if (p->side_flags & 1) {
    if (p->side_flags & 0x40) return;
    stage_type = s->saved_stage;  // the challenger chosen before is set up again
  } else {
    if (s->root_step != 2 || s->game_mode != 0 || s->winner == -1 || s->sides_in == 3 || s->boss_kind != 0 ||
        p->stages_cleared != 4 || p->cpu != 0 || (p->side_flags & 0x40) != 0 || p->arcade_state[2] != 0 ||
        p->arcade_state[0] > 5 || s->arcade378[p->side_no & 1] > 2)
      return;
    uint32_t ch = p->arcade_state[1] != 0 ? p->arcade_state[1] + 3u : Rnd();
    s->line_choice = static_cast<uint8_t>(ch & 3);
    s->saved_stage = static_cast<uint8_t>(stage_type);
  }
  s->cpu_challenger = 1;
  PLW* o = opponent_of(p);
  single_opponent(o, (s->line_choice & 1) ? 0x16 : 0x0a);
  for (uint32_t i = 1; i < 4; i++) {
    o->team_extra[i] = 0;
    o->team_char[i] = 0xFF;
    o->team_order[i] = 0xFF;
    o->team_colour[i] = 0;
  }
}

}  // extern "C"
