// What character 0x26's shells reach by name until it is built: the placement of the held
// object in its owner's hand.
#pragma once
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"

namespace pshl26_calls {
extern port_named<void(HITCK_WORK*)> pshl26_04_pos;
}  // namespace pshl26_calls
