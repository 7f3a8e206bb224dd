// The training mode's input history: the last ten inputs, newest first, and the sprite call that
// draws their icons (a test points it at a recording function).
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "game/graphics/vorq_sprite.h"
#include "port/runtime/routine_pointer.h"

// One input of the history: frames it was held (1..999) and its lever bits and new buttons.
struct CMD_BUFF {
  int16_t count;
  uint16_t input;
};
static_assert(sizeof(CMD_BUFF) == 4);
static_assert(offsetof(CMD_BUFF, input) == 2);

constexpr uint32_t cmd_buff_entries = 10;

namespace cmdbuff_call {
struct callees {
  port_routine<void(uint32_t, const SPRITE_REC*)> vorqSprPut{::vorqSprPut, ::vorqSprPut};
};
extern callees calls;
}  // namespace cmdbuff_call
