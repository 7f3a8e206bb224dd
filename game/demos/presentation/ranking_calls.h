// Routines of other areas the ranking scene calls by name (a missing one is a hole reported once
// and skipped), and the scene's shared object set-up.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace ranking_call {
extern port_routine<void(int32_t)> Player_work_init_sys;
}  // namespace ranking_call

// The scene model set (the record at byte 64 of model_work) and the ranking objects' move slot.
uint32_t rank_model_set();
uint32_t rank_move_slot();
