// The scaled offsets of the attached objects and explosions.
#include "game/objects/scaled_offset.h"

#include "port/runtime/ps2_float.h"

int16_t obj_scaled(int32_t k, float scale) {
  uint32_t product = ps2_float_mul(ps2_float_from_int(k), ps2_float_bits(scale));
  return static_cast<int16_t>(ps2_float_to_int(product));
}
