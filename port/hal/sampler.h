// The texture sampler descriptor's entries for rule modules.
#pragma once
#include <stdint.h>

#include "port/hal/hal_records.h"

extern "C" {
uint32_t port_sampler_size();
// Restricts the sampler to the inclusive texel region and clamps it there.
int32_t port_sampler_region(port_sampler* sampler, int32_t min_u, int32_t max_u, int32_t min_v, int32_t max_v);
}
