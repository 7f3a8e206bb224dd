// Clay handles made from clay sources: the handle table and its records.
#pragma once
#include <stdint.h>

#include "port/records/clay.h"

extern "C" {
extern CLAY_RECORD port_clay_table[clay_handle_count];
// The record of a used handle, else 0.
CLAY_RECORD* port_clay(uint32_t handle);
uint32_t flCreateClayHandle(const CLAY_SOURCE* source, int32_t flags);
}
