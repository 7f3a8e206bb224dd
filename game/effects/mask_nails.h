// Fighter 0x08's mask and nails: the voices they request, called through pointers a test may
// point at recorders.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "port/runtime/routine_pointer.h"

namespace mask_call {

extern port_routine<void(PLW*, int32_t)> VorqSnd_pl_vo_Req;
extern port_routine<void(PLW*, int32_t)> VorqSnd_cm_vo_Req;

}  // namespace mask_call

// The fighter's worn bytes and the events its damage reaction raises for the worn objects.
constexpr uint32_t item_nails_worn = 0, item_mask_worn = 1, item_nail_event = 2, item_mask_event = 3;  // +960..
