// The fight frame's drawing order and the draw stacks' transfers.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"

// The transfer each kind of stacked object goes to: effects (list 3 or 4), the two players
// (list byte 255), every other object. A table, so the order of the stacks can be watched.
enum stack_transfer_kind : uint32_t { stack_transfer_effect, stack_transfer_player, stack_transfer_other };
extern void (*draw_stack_transfer[3])(WORK*);

// The starting depth of each draw stack's band: -0.85 + 0.25 x stack.
extern const uint32_t draw_stack_depth_bits[8];
