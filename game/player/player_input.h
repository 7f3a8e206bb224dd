// The players' input words: each frame the side's switch word becomes eighteen words in the
// player record, raw, facing-relative and opponent-relative.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"

extern "C" {

// Table entry of the player driver; the result is always 0.
int32_t pl_lever_set(PLW* player);

}  // extern "C"
