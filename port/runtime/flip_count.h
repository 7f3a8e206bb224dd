// The frame loop's flip count: finished frames, 0 before the first flip. Reports that name a
// frame print it.
#pragma once
#include <stdint.h>

extern "C" uint32_t port_flip_count;
