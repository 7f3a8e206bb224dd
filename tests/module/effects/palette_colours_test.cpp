// The status colour operations and their parameter sources.
#include "tests/module/effects/effect_fixture.h"

namespace {

uint16_t rgb(uint32_t c0, uint32_t c5, uint32_t c10) { return static_cast<uint16_t>(0x8000 | c0 | c5 << 5 | c10 << 10); }

struct plt_ctr {
  uint8_t current, previous, hold, requested;
};
plt_ctr& ctr(int side) { return reinterpret_cast<plt_ctr*>(plt_ctr_work)[side]; }

}  // namespace

TEST(palette_colours, the_operations_give_the_console_results) {
  struct row {
    const char* name;
    uint16_t (*op)(uint16_t, uint32_t);
    uint16_t a;
    uint32_t b;
    uint16_t want;
  };
  const row rows[] = {
      // A grey of 2/3 keeps its fraction: trunc(31 x (0.6666667 / 31)) = 0.
      {"set_col_01 fraction", set_col_01, rgb(1, 1, 0), rgb(31, 31, 31), 0x8000},
      {"set_col_01 white", set_col_01, 0xFFFF, rgb(3, 17, 29), rgb(3, 17, 29)},
      {"set_col_00 black", set_col_00, 0x8000, rgb(3, 17, 29), rgb(3, 17, 29)},
      // grey 10: 4 + trunc(10 x 27/31) = 12; 20 + trunc(10 x 11/31) = 23; 31 + 0.
      {"set_col_00", set_col_00, rgb(10, 10, 10), rgb(4, 20, 31), rgb(12, 23, 31)},
      // (set_col_01 + set_col_00) / 2 of that: (1 + 12) / 2, (6 + 23) / 2, (10 + 31) / 2.
      {"set_col_02", set_col_02, rgb(10, 10, 10), rgb(4, 20, 31), rgb(6, 14, 20)},
      // trunc(b x (a / 31)), worked by hand: 10/31 is binary 0.(01010), whose bit after the 24
      // kept is 0, so the quotient rounds down and 31 times it truncates to 9; 17/31 is
      // 0.(10001), which rounds up, so 31 times it stays 17; 31/31 is 1 and 16 x 1 is 16.
      {"set_col_03", set_col_03, rgb(10, 17, 31), rgb(31, 31, 16), rgb(9, 17, 16)},
      {"set_col_04", set_col_04, rgb(10, 0, 31), rgb(0, 31, 0), rgb(10, 31, 31)},
      {"set_col_05", set_col_05, rgb(0, 12, 31), 0x1234, rgb(31, 19, 0)},
      // Saturation 0 gives the grey; 16 goes half way: 17 + trunc(16 x (14 / 31)) = 24.
      {"set_col_06 grey", set_col_06, rgb(30, 0, 0), 0x8000, rgb(10, 10, 10)},
      {"set_col_06 half", set_col_06, rgb(31, 10, 10), rgb(16, 0, 0), rgb(24, 17, 17)},
  };
  for (const row& r : rows) {
    CASE(r.name, 0);
    EXPECT_EQ(r.op(r.a, r.b), r.want);
  }
  // Over every channel value: the negative twice is the colour, saturation 0 is the truncated
  // grey, bit 15 is always set.
  for (uint32_t v = 0; v < 32; v++) {
    CASE("channel value", static_cast<int32_t>(v));
    uint16_t a = rgb(v, 31 - v, v / 2);
    EXPECT_EQ(set_col_05(set_col_05(a, 0), 0x7FFF), a);
    uint32_t g = ps2_float_to_int(ps2_float_div(ps2_float_from_int(static_cast<int32_t>(v + 31 - v + v / 2)), ps2_float_bits(3.0f)));
    EXPECT_EQ(set_col_06(a, 0x8000), rgb(g, g, g));
    EXPECT_EQ(set_col_04(static_cast<uint16_t>(a & 0x7FFF), 0) & 0x8000, 0x8000);
  }
}

TEST(palette_colours, the_parameter_sources_cycle_blink_and_fade) {
  PLW* p = effect_test::fresh_effects();
  struct cycle {
    uint32_t t, want;
  };
  const cycle cycles[] = {{0, 0xF127}, {80, 0xF127}, {39, rgb(18, 20, 28) | 0x7000u}, {40, 0xF2B3},
                          {79, rgb(8, 10, 28) | 0x7000u}, {20, rgb(13, 15, 28) | 0x7000u}};
  for (const cycle& c : cycles) {
    CASE("calc_col_01 t", static_cast<int32_t>(c.t));
    palette_timer = c.t;
    EXPECT_EQ(calc_col_01(p, 0) | 0x7000u, c.want);
  }
  const uint32_t blink[] = {0, 7, 8, 15, 16};
  for (uint32_t t : blink) {
    CASE("calc_col_02 t", static_cast<int32_t>(t));
    palette_timer = t;
    EXPECT_EQ(calc_col_02(p, 0), (t / 8) % 2 == 0 ? 0xB184u : 0x8000u);
  }
  struct fade {
    uint8_t hold, requested;
    uint32_t want;
  };
  const fade fades[] = {{0, 0, 0xFFFF}, {8, 0, 0xBDEF}, {16, 0, 0x8000}, {0, 3, 0x8000}, {200, 0, 0x8000}};
  for (const fade& f : fades) {
    CASE("calc_col_03 hold", f.hold);
    ctr(0) = {0, 0, f.hold, f.requested};
    ctr(1) = {0, 0, 0, 1};  // the other side's countdown plays no part
    EXPECT_EQ(calc_col_03(p, 0), f.want);
  }
  memcpy(status_col_tbl + 4 * 5, "\x34\x92", 2);
  EXPECT_EQ(calc_col_00(p, 5), 0x9234u);
  port_holes_reset();
  EXPECT_EQ(calc_col_00(p, 16), 0x8000u);
  EXPECT_EQ(flow_test::hole_calls("status_col_tbl[16]"), 1u);
  // The operations are the cells the palette change calls.
  EXPECT_EQ(set_col_tbl[6], port_slot_of(&set_col_06));
  EXPECT_EQ(calc_col_tbl[3], port_slot_of(&calc_col_03));
}
