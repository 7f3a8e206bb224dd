// Fighter 0x2e's shells: what their seven kinds share beyond the machinery's frame. A shell's end
// gives back the owner's registration in one of these forms; kinds 0 and 1 take the machinery's
// detach, which counts a reflected shell off the opponent.
#pragma once
#include <stdint.h>

#include "game/shells/shell_frame.h"

namespace pshl2e {

constexpr uint8_t special_mode = 7;  // the owner's +6 while a special move runs
constexpr uint32_t fifth = 0x3E4CCCCD;        // 0.2
constexpr uint32_t three_halves = 0x3FC00000;  // 1.5

// The end of a kind bound to its owner: +20 cleared when it names the shell, the erase next
// frame, the live-shell count lowered; with `forget`, the owner's +940 cleared too.
void release_bound(HITCK_WORK* s, bool forget);

// +72 and +76 twice the owner's, +80 the owner's.
void twice_owner_scales(HITCK_WORK* s);

}  // namespace pshl2e
