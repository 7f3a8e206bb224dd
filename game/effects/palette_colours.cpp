// The fighters' status colours: the seven colour operations of set_col_tbl, which combine a
// source palette colour with the frame's parameter, and the four parameter sources of
// calc_col_tbl. The float steps follow the console's arithmetic in the order given, since the
// order changes the last bit of some products.
#include <string.h>

#include "data_symbols.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

// The three 5-bit channels of a palette word, walked in this order; any order gives the same
// colour, each channel being taken from and put back at its own place.
constexpr uint32_t channels[3] = {10, 5, 0};
constexpr uint16_t opaque = 0x8000;

uint32_t f32(int32_t v) { return ps2_float_from_int(v); }
int32_t chan(uint32_t c, uint32_t s) { return static_cast<int32_t>((c >> s) & 31); }

const uint32_t thirty_one = ps2_float_bits(31.0f);

uint32_t grey(uint32_t a) {
  return ps2_float_div(f32(chan(a, 0) + chan(a, 5) + chan(a, 10)), ps2_float_bits(3.0f));
}

// (31 - b_c) / 31 times x: the screen term of set_col_00, set_col_02 and set_col_04.
int32_t screen(int32_t b_c, uint32_t x) {
  uint32_t factor = ps2_float_div(f32(31 - b_c), thirty_one);
  return (b_c + ps2_float_to_int(ps2_float_mul(factor, x))) & 0xFF;
}

// b_c times x / 31: the multiply term of set_col_01, set_col_02 and set_col_03.
int32_t multiply(int32_t b_c, uint32_t x) {
  return ps2_float_to_int(ps2_float_mul(f32(b_c), ps2_float_div(x, thirty_one))) & 31;
}

template <typename Op>
uint16_t per_channel(uint32_t a, uint32_t b, Op op) {
  uint32_t out = opaque;
  for (uint32_t s : channels) out |= static_cast<uint32_t>(op(chan(a, s), chan(b, s)) & 31) << s;
  return static_cast<uint16_t>(out);
}

struct PLT_CTR {
  uint8_t current;
  uint8_t previous;
  uint8_t hold;       // +2: countdown of the held status
  uint8_t requested;  // +3: status asked for this frame
};
static_assert(sizeof(PLT_CTR) == 4);

constexpr uint16_t cycle_low = 0xF127, cycle_high = 0xF2B3;
constexpr uint32_t cycle_leg = 40;
constexpr uint16_t blink_on = 0xB184;
constexpr uint32_t blink_frames = 8;
constexpr uint16_t grey_unit = 0x421;  // 1 in each of the three channels

}  // namespace

extern "C" {

uint16_t set_col_00(uint16_t a, uint32_t b) {
  uint32_t g = grey(a);
  return per_channel(a, b, [g](int32_t, int32_t b_c) { return screen(b_c, g); });
}

uint16_t set_col_01(uint16_t a, uint32_t b) {
  uint32_t g = grey(a);
  return per_channel(a, b, [g](int32_t, int32_t b_c) { return multiply(b_c, g); });
}

uint16_t set_col_02(uint16_t a, uint32_t b) {
  uint32_t g = grey(a);
  return per_channel(a, b, [g](int32_t, int32_t b_c) { return (multiply(b_c, g) + screen(b_c, g)) >> 1; });
}

uint16_t set_col_03(uint16_t a, uint32_t b) {
  return per_channel(a, b, [](int32_t a_c, int32_t b_c) {
    return ps2_float_to_int(ps2_float_mul(f32(b_c), ps2_float_div(f32(a_c), thirty_one))) & 31;
  });
}

uint16_t set_col_04(uint16_t a, uint32_t b) {
  return per_channel(a, b, [](int32_t a_c, int32_t b_c) { return screen(b_c, f32(a_c)); });
}

uint16_t set_col_05(uint16_t a, uint32_t) {
  return per_channel(a, 0, [](int32_t a_c, int32_t) { return 31 - a_c; });
}

uint16_t set_col_06(uint16_t a, uint32_t b) {
  uint32_t g = grey(a);
  return per_channel(a, b, [g](int32_t a_c, int32_t b_c) {
    uint32_t step = ps2_float_div(ps2_float_sub_aligned(f32(a_c), g), thirty_one);
    return ps2_float_to_int(ps2_float_add_aligned(g, ps2_float_mul(f32(b_c), step))) & 0xFF;
  });
}

uint32_t calc_col_00(PLW*, int32_t s) {
  if (s < 0 || static_cast<uint32_t>(s) >= port_data_size_status_col_tbl / 4) {
    port_asm_hole(port_hole_name_at("status_col_tbl", s));
    return opaque;
  }
  uint16_t c;
  memcpy(&c, status_col_tbl + 4 * s, 2);
  return c;
}

uint32_t calc_col_01(PLW*, int32_t) {
  uint32_t t = palette_timer;
  uint32_t k = f32(static_cast<int32_t>(t % cycle_leg));
  bool back = (t / cycle_leg) % 2 != 0;
  uint32_t out = opaque;
  for (uint32_t s : channels) {
    int32_t lo = chan(cycle_low, s), hi = chan(cycle_high, s);
    uint32_t step = ps2_float_div(f32(hi - lo), ps2_float_bits(40.0f));
    int32_t d = ps2_float_to_int(ps2_float_mul(k, step));
    out |= static_cast<uint32_t>((back ? hi - d : lo + d) & 31) << s;
  }
  return out;
}

uint32_t calc_col_02(PLW*, int32_t) { return (palette_timer / blink_frames) % 2 == 0 ? blink_on : opaque; }

uint32_t calc_col_03(PLW* p, int32_t) {
  const PLT_CTR& c = reinterpret_cast<const PLT_CTR*>(plt_ctr_work)[p->side_no & 1];
  if (c.requested != 0) return opaque;
  int32_t v = ps2_float_to_int(ps2_float_mul(f32(16 - c.hold), ps2_float_bits(1.9375f)));
  if (v < 0) return opaque;
  return opaque + static_cast<uint32_t>(v) * grey_unit;
}

}  // extern "C"
