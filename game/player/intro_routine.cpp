// Routine 7, the intro at the start of a round: the decision to skip it, the character's intro
// dispatchers (the intro chosen by the opponent's character) and the way to play at the start
// position.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/flow/work.h"
#include "game/player/char_cell.h"
#include "game/player/play_steps.h"
#include "game/player/routine_word.h"
#include "game/player/step_table.h"
#include "game/player/throw_calls.h"
#include "port/runtime/table_call.h"

namespace {

using step_fn = int32_t(PLW*);

constexpr uint8_t mode_intro = 1;
constexpr uint8_t mode_to_play = 2;
constexpr uint16_t skip_bit = 0x8000;
constexpr uint8_t survival = 1;
constexpr uint8_t no_special_stage = 8;

// The two CPU characters whose presence rules the intros out for the other fighter.
bool special_cpu(const PLW* p) { return p->cpu != 0 && (p->wk.char_id == 0x2d || p->wk.char_id == 0x2e); }
bool asks_skip(const PLW* p) { return p->cpu == 0 && (p->lever_opponent[lever_current] & skip_bit) != 0; }

bool skip_intro(const PLW* s, const PLW* o) {
  const SYSTEM_WORK* sw = sys_work();
  return special_cpu(o) || (s->cpu != 0 && o->cpu != 0) || asks_skip(s) || (asks_skip(o) && !special_cpu(s)) ||
         sw->game_mode == survival || ((sw->match_format & 1) != 0 && sw->round_no != 0);
}

void to_play(PLW* p) {
  const uint8_t* start = reinterpret_cast<const uint8_t*>(&pl_init_pos_tbl[3 * pl_side(p)]);
  memcpy(&p->wk.x, start, 8);
  memcpy(&p->wk.z, start + 8, 4);
  p->floor_y = p->wk.y_int;
  pl_routine_set(p, 0, 0, 0);
  play_call::land_pos_set(p);
  pl_to_clr(p);
  p->crouching = 0;
  pl_char_set(p, 0, 0);
}

// The intro character c plays against opponent o, or nullptr for its own. The pair 0x03 and
// 0x19 meets without its intro on stage 8.
const pl_step_table* special_intro(uint32_t c, uint8_t o) {
  if (static_cast<uint8_t>(stage_type) == no_special_stage &&
      ((c == 0x03 && o == 0x19) || (c == 0x19 && o == 0x03))) {
    return nullptr;
  }
  for (const pl_appear_special& e : pl_appear_specials) {
    if (e.character == c && e.opponent == o) return &e.table;
  }
  return nullptr;
}

void run(PLW* p, const pl_step_table& t) { pl_step_table_call(t, static_cast<int8_t>(p->wk.rtn[2]), p); }

int32_t appear(PLW* p, uint32_t c) {
  const pl_step_table* t = special_intro(c, pl_opponent(p)->wk.char_id);
  run(p, t != nullptr ? *t : pl_appear_tables[c]);
  return 0;
}

// The round's winner side starts at once where it stands, unless its opponent has an intro with it.
int32_t appear_or_start(PLW* p, uint32_t c) {
  const pl_step_table* t = special_intro(c, pl_opponent(p)->wk.char_id);
  if (t != nullptr) {
    run(p, *t);
  } else if (static_cast<int8_t>(p->side_no) == sys_work()->winner) {
    play_call::pl_to_normal(p);
  } else {
    run(p, pl_appear_tables[c]);
  }
  return 0;
}

// Character 0x18's intro against 0x04 holds the opponent as a throw does.
int32_t appear_holding(PLW* p, uint32_t c) {
  const pl_step_table* t = special_intro(c, pl_opponent(p)->wk.char_id);
  run(p, t != nullptr ? *t : pl_appear_tables[c]);
  if (t != nullptr) throw_call::catch_hosei0(p);
  return 0;
}

}  // namespace

extern "C" {

void pl_move7(PLW* p) {
  port_table_call<step_fn>(pl_move7_jmp__3302, static_cast<int8_t>(p->wk.rtn[1]), "pl_move7_jmp__3302", p);
}

int32_t pl_move70(PLW* p) {
  p->wk.rtn[1] = mode_intro;
  if (skip_intro(p, pl_opponent(p))) {
    p->wk.rtn[1] = mode_to_play;
    to_play(p);
    return 0;
  }
  pl_char_cell_call(pl_move7_jmp, p, "pl_move7_jmp");
  return 0;
}

int32_t pl_move71(PLW* p) {
  pl_char_cell_call(pl_move7_jmp, p, "pl_move7_jmp");
  return 0;
}

int32_t pl_move72(PLW* p) {
  to_play(p);
  return 0;
}

}  // extern "C"

#define PL_APPEAR(nn, rule) \
  extern "C" int32_t pl##nn##_appear(PLW* p) { return rule(p, 0x##nn); }

PL_APPEAR(00, appear)
PL_APPEAR(01, appear)
PL_APPEAR(02, appear)
PL_APPEAR(03, appear)
PL_APPEAR(04, appear)
PL_APPEAR(05, appear)
PL_APPEAR(06, appear)
PL_APPEAR(07, appear)
PL_APPEAR(08, appear)
PL_APPEAR(09, appear)
PL_APPEAR(0a, appear)
PL_APPEAR(0b, appear)
PL_APPEAR(0c, appear)
PL_APPEAR(0d, appear)
PL_APPEAR(0e, appear)
PL_APPEAR(0f, appear)
PL_APPEAR(10, appear)
PL_APPEAR(11, appear)
PL_APPEAR(12, appear_or_start)
PL_APPEAR(13, appear)
PL_APPEAR(14, appear_or_start)
PL_APPEAR(15, appear)
PL_APPEAR(16, appear)
PL_APPEAR(17, appear)
PL_APPEAR(18, appear_holding)
PL_APPEAR(19, appear_or_start)
PL_APPEAR(1a, appear_or_start)
PL_APPEAR(1b, appear)
PL_APPEAR(1c, appear)
PL_APPEAR(1d, appear)
PL_APPEAR(1e, appear)
PL_APPEAR(1f, appear)
PL_APPEAR(20, appear)
PL_APPEAR(21, appear)
PL_APPEAR(22, appear)
PL_APPEAR(23, appear)
PL_APPEAR(24, appear)
PL_APPEAR(25, appear)
PL_APPEAR(26, appear)
PL_APPEAR(27, appear)
PL_APPEAR(28, appear)
PL_APPEAR(29, appear)
PL_APPEAR(2a, appear)
PL_APPEAR(2b, appear)
PL_APPEAR(2c, appear)
PL_APPEAR(2d, appear)
PL_APPEAR(2e, appear)
PL_APPEAR(2f, appear)
