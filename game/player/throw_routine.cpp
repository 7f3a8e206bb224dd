// Routine 2, the thrower: the start, the grab attempt with its range test, the miss, and the
// character's throw steps; and the throw input taken from the word stored during a parry.
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/flow/work.h"
#include "game/player/char_cell.h"
#include "game/player/play_steps.h"
#include "game/player/player_calls.h"
#include "game/player/routine_word.h"
#include "game/player/step_table.h"
#include "game/player/throw_calls.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/table_call.h"

namespace throw_call {

port_routine<int32_t(PLW*, int32_t)> catch_check{::catch_check, ::catch_check};
port_routine<PLW*(PLW*)> ok_catch{::ok_catch, ::ok_catch};
port_routine<int32_t(PLW*)> pl_nage_on{::pl_nage_on, ::pl_nage_on};
port_routine<void(PLW*)> catch_hosei0{::catch_hosei0, ::catch_hosei0};
port_routine<void(PLW*)> catch_hosei1{::catch_hosei1, ::catch_hosei1};
port_routine<void(PLW*, int32_t)> pl_catch_sd{::pl_catch_sd, ::pl_catch_sd};

}  // namespace throw_call

namespace {

using step_fn = int32_t(PLW*);

constexpr uint8_t mode_grab = 1;
constexpr uint8_t mode_miss = 2;
constexpr uint8_t mode_throw = 3;
constexpr uint16_t heavy_punch = 0x400;
constexpr uint16_t heavy_kick = 0x040;

bool punch_throw(const PLW* p) { return p->throw_kind == 0; }

// The character's throw step of this frame, through its dispatcher.
void throw_step(PLW* p) { pl_char_cell_call(pl_move2_jmp, p, "pl_move2_jmp"); }

// An air throw whose character has no step table for it could never leave mode 3.
bool air_throw_without_steps(const PLW* p) {
  uint8_t c = p->wk.char_id;
  return c < pl_char_count && pl_nage_table(p, c).count == 0;
}

int32_t grab_attempt(PLW* p) {
  p->wk.timer0 = static_cast<int16_t>(p->wk.timer0 - 1);
  if (p->wk.timer0 > 0) {
    pl_char_move(p);
    return 0;
  }
  p->wk.rtn[1] = mode_miss;
  bool punch = punch_throw(p);
  if (throw_call::catch_check(p, p->throw_ranges[punch ? 0 : 1]) == 0) {
    pl_suka_vc(p);
    pl_char_set(p, 0, punch ? 56 : 57);
    return 0;
  }
  p->wk.rtn[1] = mode_throw;
  nage_dir_set(p);
  p->strength = 0;
  throw_step(p);
  return 0;
}

}  // namespace

const pl_step_table& pl_nage_table(const PLW* p, uint32_t c) {
  const pl_step_table* row = pl_nage_tables[c];
  if (p->throw_kind == 2 && row[pl_nage_kind2].count != 0) return row[pl_nage_kind2];
  uint32_t column = (p->attack_stance != 0 ? pl_nage_air_punch : pl_nage_ground_punch) +
                    (p->throw_kind != 0 ? 1 : 0);
  return row[column];
}

extern "C" {

void pl_move2(PLW* p) {
  port_table_call<step_fn>(pl_mv02_jmp__3064, static_cast<int8_t>(p->wk.rtn[1]), "pl_mv02_jmp__3064", p);
  // Once the grab holds, the pair is kept on screen by the held player's routine.
  if (p->move_priority == 0) player_call::pl_range_ck(p);
}

int32_t pl_move20(PLW* p) {
  if (p->attack_stance != 0) {
    if (air_throw_without_steps(p)) {
      // Refused at its start: the thrower falls, which also lets the victim go.
      port_asm_hole("air kick throw without throw steps");
      play_call::pl_to_ochi(p);
      return 0;
    }
    p->escape_block = 1;
    p->wk.rtn[1] = mode_throw;
    throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
    p->strength = 0;
    throw_step(p);
    return 0;
  }
  p->wk.rtn[1] = mode_grab;
  bool punch = punch_throw(p);
  p->wk.timer0 = punch ? 3 : 5;
  pl_char_set(p, 0, punch ? 54 : 55);
  return grab_attempt(p);
}

int32_t pl_move21(PLW* p) { return grab_attempt(p); }

int32_t pl_move22(PLW* p) {
  if (pl_anim_ended(p)) {
    pl_routine_set(p, 0, 0, 0);
    play_call::land_pos_set(p);
    pl_to_clr(p);
    p->crouching = 0;
    pl_char_set(p, 0, 0);
  }
  pl_char_move(p);
  return 0;
}

int32_t pl_move23(PLW* p) {
  throw_step(p);
  return 0;
}

int32_t block_nage_ck(PLW* p) {
  if (p->cpu != 0) return 0;
  SYSTEM_WORK* s = sys_work();
  if (s->ko != 0 || s->time_over != 0 || s->join_hold != 0) return 0;
  uint16_t w = p->stored_presses;
  uint16_t lever = w & 0xF;
  bool direction = p->airborne != 0 ? (w & (pl_lever_down | pl_lever_forward | pl_lever_back)) != 0
                                    : lever == pl_lever_forward || lever == pl_lever_back;
  if (!direction || (w & (heavy_punch | heavy_kick)) == 0) return 0;
  p->throw_kind = (w & heavy_punch) != 0 ? 0 : 1;
  return throw_call::pl_nage_on(p);
}

}  // extern "C"
