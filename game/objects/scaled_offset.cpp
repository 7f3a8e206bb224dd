// The scaled offsets of the attached objects and explosions.
#include "game/objects/scaled_offset.h"

#include "port/runtime/ps2_float.h"

int32_t obj_scaled_wide(int32_t k, float scale) {
  return ps2_float_to_int(ps2_float_mul(ps2_float_from_int(k), ps2_float_bits(scale)));
}

int16_t obj_scaled(int32_t k, float scale) { return static_cast<int16_t>(obj_scaled_wide(k, scale)); }
