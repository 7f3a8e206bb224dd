// The routine word of a player record: bytes +4..+7 written together, +4 = 1 (running).
#pragma once
#include <stdint.h>

#include "game/flow/work.h"

inline void pl_routine_set(PLW* p, uint8_t routine, uint8_t mode, uint8_t step) {
  p->wk.phase = 1;
  p->wk.rtn[0] = routine;
  p->wk.rtn[1] = mode;
  p->wk.rtn[2] = step;
}
