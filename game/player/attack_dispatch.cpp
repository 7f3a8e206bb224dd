// The characters' normal-attack dispatchers, the cells of pl_mv05_jmp: every frame of mode 5
// the stance (+504) and kind (+505) choose one of the character's step tables and the step byte
// (+7) its cell. The five shapes differ only in what each stance value does.
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/graphics/module_range.h"
#include "game/player/char_frame.h"
#include "game/player/step_table.h"
#include "game/sound/sound_requests.h"

namespace {

int32_t step(const PLW* p) { return static_cast<int8_t>(p->wk.rtn[2]); }

void run(PLW* p, uint32_t c, pl_atck_table t) { pl_step_table_call(pl_atck_tables[c][t], step(p), p); }

// Standing and crouching tables set the crouching flag; the kind byte is tested for zero only.
void stand(PLW* p, uint32_t c) {
  p->crouching = 0;
  run(p, c, p->attack_kind == 0 ? pl_atck_stand_punch : pl_atck_stand_kick);
}

void crouch(PLW* p, uint32_t c) {
  p->crouching = 1;
  run(p, c, p->attack_kind == 0 ? pl_atck_crouch_punch : pl_atck_crouch_kick);
}

// A: no air table; every stance above standing crouches.
int32_t shape_a(PLW* p, uint32_t c) {
  if (p->attack_stance == 0) {
    stand(p, c);
  } else {
    crouch(p, c);
  }
  return 0;
}

// B: the air table in stance 2, and nothing at all in the stances above, which only the CPU
// script writes.
int32_t shape_b(PLW* p, uint32_t c) {
  switch (p->attack_stance) {
    case 0:
      stand(p, c);
      break;
    case 1:
      crouch(p, c);
      break;
    case 2:
      run(p, c, pl_atck_air);
      break;
    default:
      break;
  }
  return 0;
}

// C: the air table from stance 2 up, the crouching flag left as it is.
int32_t shape_c(PLW* p, uint32_t c) {
  if (p->attack_stance == 0) {
    stand(p, c);
  } else if (p->attack_stance == 1) {
    crouch(p, c);
  } else {
    run(p, c, pl_atck_air);
  }
  return 0;
}

// D: as C, but an airborne attack is not a crouching one.
int32_t shape_d(PLW* p, uint32_t c) {
  if (p->attack_stance >= 2) {
    p->crouching = 0;
    run(p, c, pl_atck_air);
    return 0;
  }
  return shape_c(p, c);
}

// E: shape A, then the voice of the frame record now current, once while it stays current (the
// character's frame-voice routine). The record is read after the step, which may have changed
// the animation.
int32_t shape_e(PLW* p, uint32_t c) {
  if (step(p) == 0) pl23_se_init(p);
  shape_a(p, c);
  pl23_se_set(p);
  return 0;
}

}  // namespace

// The air shapes belong to exactly the characters with an air table.
#define PL_ATCK_GROUND(nn, shape)                                                              \
  static_assert(pl_atck_tables[0x##nn][pl_atck_air].count == 0, "pl" #nn " has an air table"); \
  extern "C" int32_t pl##nn##_atck(PLW* p) { return shape(p, 0x##nn); }
#define PL_ATCK_AIR(nn, shape)                                                                  \
  static_assert(pl_atck_tables[0x##nn][pl_atck_air].count != 0, "pl" #nn " has no air table"); \
  extern "C" int32_t pl##nn##_atck(PLW* p) { return shape(p, 0x##nn); }

PL_ATCK_GROUND(00, shape_a)
PL_ATCK_GROUND(01, shape_a)
PL_ATCK_AIR(02, shape_b)
PL_ATCK_GROUND(03, shape_a)
PL_ATCK_GROUND(04, shape_a)
PL_ATCK_AIR(05, shape_b)
PL_ATCK_AIR(06, shape_b)
PL_ATCK_GROUND(07, shape_a)
PL_ATCK_GROUND(08, shape_a)
PL_ATCK_GROUND(09, shape_a)
PL_ATCK_AIR(0a, shape_b)
PL_ATCK_GROUND(0b, shape_a)
PL_ATCK_GROUND(0c, shape_a)
PL_ATCK_AIR(0d, shape_b)
PL_ATCK_AIR(0e, shape_b)
PL_ATCK_AIR(0f, shape_b)
PL_ATCK_AIR(10, shape_c)
PL_ATCK_GROUND(11, shape_a)
PL_ATCK_GROUND(12, shape_a)
PL_ATCK_GROUND(13, shape_a)
PL_ATCK_GROUND(14, shape_a)
PL_ATCK_GROUND(15, shape_a)
PL_ATCK_GROUND(16, shape_a)
PL_ATCK_GROUND(17, shape_a)
PL_ATCK_GROUND(18, shape_a)
PL_ATCK_GROUND(19, shape_a)
PL_ATCK_GROUND(1a, shape_a)
PL_ATCK_AIR(1b, shape_b)
PL_ATCK_GROUND(1c, shape_a)
PL_ATCK_GROUND(1d, shape_a)
PL_ATCK_GROUND(1e, shape_a)
PL_ATCK_GROUND(1f, shape_a)
PL_ATCK_AIR(20, shape_c)
PL_ATCK_GROUND(21, shape_a)
PL_ATCK_GROUND(22, shape_a)
PL_ATCK_GROUND(23, shape_e)
PL_ATCK_GROUND(24, shape_a)
PL_ATCK_GROUND(25, shape_a)
PL_ATCK_AIR(26, shape_d)
PL_ATCK_GROUND(27, shape_a)
PL_ATCK_GROUND(28, shape_a)
PL_ATCK_GROUND(29, shape_a)
PL_ATCK_GROUND(2a, shape_a)
PL_ATCK_GROUND(2b, shape_a)
PL_ATCK_AIR(2c, shape_d)
PL_ATCK_AIR(2d, shape_b)
PL_ATCK_GROUND(2e, shape_a)
PL_ATCK_GROUND(2f, shape_a)
