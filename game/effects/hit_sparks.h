// The one spark fill that the hit creators of fight resolution and ef_hit_comn share.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"

// A spark (routine, record) at (x, y) owned by `owner`, moved by the routine in `slot` (set02_mv's);
// nullptr when the pool is empty or the record lies past set02_set_tbl (reported as a hole). Record 3 is stored as
// kind 1. The owner may also be an attached object of the move code, whose side is its +140.
WORK* set02_spark(WORK* owner, uint32_t slot, uint8_t routine, int32_t record, int32_t x, int32_t y);
