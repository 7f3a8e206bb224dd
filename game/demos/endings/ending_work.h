// The system record's bytes by offset, for the ending fields that have no name of their own.
#pragma once
#include <stdint.h>

#include "game/flow/sys.h"

inline uint8_t* sys_bytes() { return reinterpret_cast<uint8_t*>(sys_work()); }
