/*
 * Lets a caller reserve a sampler record by size, then switches its region on with four given
 * texel bounds.
 */
#include "port/hal/sampler.h"

extern "C" {

uint32_t port_sampler_size() { return sizeof(port_sampler); }

int32_t port_sampler_region(port_sampler* sampler, int32_t min_u, int32_t max_u, int32_t min_v, int32_t max_v) {
  sampler->region = 1;
  sampler->region_min_u = min_u;
  sampler->region_max_u = max_u;
  sampler->region_min_v = min_v;
  sampler->region_max_v = max_v;
  return 0;
}

}  // extern "C"
