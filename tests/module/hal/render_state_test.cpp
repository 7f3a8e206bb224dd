// Console register values to HAL state: the blend-mode table, ALPHA, TEST and CLAMP decoding, the
// state builder and the z-operation table.
#include <string.h>

#include "data_symbols.h"
#include "port/hal/render_state.h"
#include "port/hal/sampler.h"
#include "tests/module/framework/module_test.h"

namespace {

// The blend modes with an ALPHA value, and what each decodes to (worked out by hand from the
// equation: colour = (A - B) x C + D; A, B, D: 0 Cs, 1 Cd, 2 zero; C: 0 As, 1 Ad, 2 FIX).
struct blend_row {
  uint32_t operation;
  int64_t alpha;
  uint8_t a, b, c, d, fix;
};
const blend_row blend_rows[] = {
    {0x00, 0x80000000AA, 2, 2, 2, 2, 0x80},  // 0 (black)
    {0x10, 0x800000006A, 2, 2, 2, 1, 0x80},  // Cd
    {0x20, 0x89, 1, 2, 0, 2, 0},             // Cd x As
    {0x30, 0x46, 2, 1, 0, 1, 0},             // Cd - Cd x As
    {0x40, 0x99, 1, 2, 1, 2, 0},             // Cd x Ad
    {0x50, 0x56, 2, 1, 1, 1, 0},             // Cd - Cd x Ad
    {0x01, 0x80000000A8, 0, 2, 2, 2, 0x80},  // Cs
    {0x11, 0x8000000029, 1, 2, 2, 0, 0x80},  // Cs + Cd
    {0x411, 0x80000000A4, 0, 1, 2, 2, 0x80}, // Cs - Cd
    {0x21, 0x09, 1, 2, 0, 0, 0},             // Cs + Cd x As
    {0x31, 0x06, 2, 1, 0, 0, 0},             // Cs - Cd x As
    {0x41, 0x19, 1, 2, 1, 0, 0},             // Cs + Cd x Ad
    {0x51, 0x16, 2, 1, 1, 0, 0},             // Cs - Cd x Ad
    {0x02, 0x88, 0, 2, 0, 2, 0},             // Cs x As
    {0x12, 0x48, 0, 2, 0, 1, 0},             // Cs x As + Cd
    {0x32, 0x44, 0, 1, 0, 1, 0},             // (Cs - Cd) x As + Cd
    {0x03, 0x02, 2, 0, 0, 0, 0},             // Cs - Cs x As
    {0x23, 0x01, 1, 0, 0, 0, 0},             // (Cd - Cs) x As + Cs
    {0x04, 0x98, 0, 2, 1, 2, 0},             // Cs x Ad
    {0x14, 0x58, 0, 2, 1, 1, 0},             // Cs x Ad + Cd
    {0x54, 0x54, 0, 1, 1, 1, 0},             // (Cs - Cd) x Ad + Cd
    {0x05, 0x12, 2, 0, 1, 0, 0},             // Cs - Cs x Ad
    {0x45, 0x11, 1, 0, 1, 0, 0},             // (Cd - Cs) x Ad + Cs
};

// The listed value for a blend type, sub-mode and refinement (bits 10-11), or -1.
int64_t listed_alpha(uint32_t operation) {
  uint32_t t = operation & 0xF, c = (operation >> 4) & 0xF, refine = (operation >> 10) & 3;
  for (const blend_row& r : blend_rows) {
    if ((r.operation & 0xF) != t || ((r.operation >> 4) & 0xF) != c) continue;
    if (t == 1 && c == 1 && ((r.operation >> 10) & 3) != refine) continue;
    return r.alpha;
  }
  return -1;
}

port_hal_state filled(uint8_t byte) {
  port_hal_state s;
  memset(&s, byte, sizeof s);
  return s;
}

}  // namespace

TEST(render_state, blend_modes_give_their_alpha_and_decode_to_their_equation) {
  for (const blend_row& r : blend_rows) {
    CASE("operation", r.operation);
    EXPECT_EQ(port_alpha_reg(r.operation), r.alpha);
    port_hal_state s = filled(0xCC);
    EXPECT_EQ(port_hal_decode_alpha(static_cast<uint64_t>(r.alpha), 1, &s), 0);
    EXPECT_EQ(s.blend_enable, 1);
    EXPECT_EQ(s.alpha_a, r.a);
    EXPECT_EQ(s.alpha_b, r.b);
    EXPECT_EQ(s.alpha_c, r.c);
    EXPECT_EQ(s.alpha_d, r.d);
    EXPECT_EQ(s.alpha_fix, r.fix);
    EXPECT_EQ(s.atst, 0xCC);  // nothing but the blend fields
  }
}

TEST(render_state, every_other_blend_mode_has_no_alpha) {
  // The whole 12-bit space, and the bits above it, which are not looked at.
  for (uint32_t op = 0; op < 0x1000; op++) {
    CASE("operation", op);
    EXPECT_EQ(port_alpha_reg(op), listed_alpha(op));
    EXPECT_EQ(port_alpha_reg(op | 0xFFFFF000u), listed_alpha(op));
  }
  CASE("type 1 sub-mode 1 refined by 2", 0x811);
  EXPECT_EQ(port_alpha_reg(0x811), -1);
  CASE("type 3 sub-mode 1", 0x13);
  EXPECT_EQ(port_alpha_reg(0x13), -1);
}

TEST(render_state, alpha_update_keeps_the_current_value_for_modes_without_one) {
  uint32_t saved_op = flSystemRenderOperation;
  uint64_t saved_alpha = port_gs_alpha;
  port_gs_alpha = 0x1234;
  flSystemRenderOperation = 0x30013;  // type 3 sub-mode 1, filter and repeat bits above
  port_gs_alpha_update();
  EXPECT_EQ(port_gs_alpha, 0x1234u);
  flSystemRenderOperation = 0x10032;
  port_gs_alpha_update();
  EXPECT_EQ(port_gs_alpha, 0x44u);
  flSystemRenderOperation = saved_op;
  port_gs_alpha = saved_alpha;
}

TEST(render_state, reserved_alpha_fields_read_as_zero) {
  port_hal_state s = filled(0);
  port_hal_decode_alpha(0x03, 1, &s);
  EXPECT_EQ(s.alpha_a, 2);
  EXPECT_EQ(s.alpha_b, 0);
  port_hal_decode_alpha(0xFF00000000FFull, 0, &s);
  EXPECT_EQ(s.blend_enable, 0);
  EXPECT_EQ(s.alpha_a, 2);
  EXPECT_EQ(s.alpha_b, 2);
  EXPECT_EQ(s.alpha_c, 2);
  EXPECT_EQ(s.alpha_d, 2);
  EXPECT_EQ(s.alpha_fix, 0);  // FIX is bits 32-39 only
}

TEST(render_state, test_values_decode_to_alpha_and_depth_tests) {
  struct row {
    uint32_t test;
    uint8_t atst, aref, afail, ztst;
  };
  static const row rows[] = {
      {0x5000F, 7, 0, 0, 2},    // z operation 1: depth greater or equal
      {0x1000F, 7, 0, 0, 0},    // z operation 0: depth never
      {0x7000F, 7, 0, 0, 3},    // z operation 3: greater
      {0x3000F, 7, 0, 0, 1},    // z operation 7: always
      {0x0000E, 1, 0, 0, 1},    // both tests off: always
      {0x60000, 1, 0, 0, 1},    // ZTST without ZTE
      {0x3FF1, 0, 0xFF, 3, 1},  // alpha never, reference 255, fail RGB only
      {0x2805, 2, 0x80, 2, 1},  // less than 0x80, fail depth only
      {0xC000 | 0x1000 | 0x40D, 6, 0x40, 1, 1},  // destination-alpha bits are ignored
  };
  for (const row& r : rows) {
    CASE("test", r.test);
    port_hal_state s = filled(0xCC);
    EXPECT_EQ(port_hal_decode_test(r.test, &s), 0);
    EXPECT_EQ(s.atst, r.atst);
    EXPECT_EQ(s.aref, r.aref);
    EXPECT_EQ(s.afail, r.afail);
    EXPECT_EQ(s.ztst, r.ztst);
    EXPECT_EQ(s.zwrite, 0xCC);  // depth write is the builder's
  }
}

TEST(render_state, clamp_decodes_wrap_modes_and_region) {
  // WMS 2, WMT 1, MINU 0x3FF, MAXU 0x155, MINV 0x2AA, MAXV 0x001, bits above 43 set.
  uint64_t clamp = 2 | (1 << 2) | (0x3FFull << 4) | (0x155ull << 14) | (0x2AAull << 24) | (0x001ull << 34) |
                   (0xFFFFFull << 44);
  port_hal_state s = filled(0);
  EXPECT_EQ(port_hal_decode_clamp(clamp, &s), 0);
  EXPECT_EQ(s.wrap_u, 2);
  EXPECT_EQ(s.wrap_v, 1);
  EXPECT_EQ(s.clamp_u, 1);
  EXPECT_EQ(s.clamp_v, 1);
  EXPECT_EQ(s.min_u, 0x3FF);
  EXPECT_EQ(s.max_u, 0x155);
  EXPECT_EQ(s.min_v, 0x2AA);
  EXPECT_EQ(s.max_v, 0x001);
  port_hal_decode_clamp(0, &s);
  EXPECT_EQ(s.clamp_u, 0);
  EXPECT_EQ(s.clamp_v, 0);
  EXPECT_EQ(s.wrap_u, 0);
}

TEST(render_state, builder_defines_every_byte) {
  int32_t saved_w = flWidth, saved_h = flHeight;
  uint32_t saved_op = flSystemRenderOperation;
  flWidth = 640;
  flHeight = 448;

  struct row {
    const char* label;
    uint32_t operation;
    uint32_t test;
    int sampler;  // 0 none, 1 repeat, 2 no repeat, 3 region
    uint8_t filter, clamp, atst, aref, afail, ztst, zwrite;
  };
  static const row rows[] = {
      {"no tests", 0, 0, 0, 1, 0, 1, 0, 0, 1, 0},
      {"z operation 1", 0, 0x5000F, 1, 1, 0, 7, 0, 0, 2, 1},
      {"alpha test only, no repeat", 0x10000, 0x2805, 2, 0, 1, 2, 0x80, 2, 1, 0},
      {"region", 0x20000, 0x1000F, 3, 1, 1, 7, 0, 0, 0, 1},
  };
  for (int i = 0; i < 4; i++) {
    const row& r = rows[i];
    CASE(r.label, i);
    flSystemRenderOperation = r.operation;
    port_sampler sampler;
    memset(&sampler, 0, sizeof sampler);
    sampler.repeat = r.sampler == 1 || r.sampler == 3;
    sampler.region = r.sampler == 3;

    port_hal_state expected;
    memset(&expected, 0, sizeof expected);
    expected.texture = 0x1234;
    expected.tcc = 1;
    expected.filter = r.filter;
    expected.clamp_u = r.clamp;
    expected.clamp_v = r.clamp;
    expected.blend_enable = 1;
    expected.alpha_a = 0;
    expected.alpha_b = 1;
    expected.alpha_c = 0;
    expected.alpha_d = 1;
    expected.atst = r.atst;
    expected.aref = r.aref;
    expected.afail = r.afail;
    expected.ztst = r.ztst;
    expected.zwrite = r.zwrite;
    expected.scissor_x1 = 639;
    expected.scissor_y1 = 447;

    port_hal_state s = filled(0xA5);
    port_hal_build_state(&s, 0x44, r.test, r.sampler ? &sampler : nullptr, 0x1234);
    for (uint32_t b = 0; b < sizeof s; b++) {
      CASE(r.label, static_cast<int64_t>(b));
      EXPECT_EQ(reinterpret_cast<const uint8_t*>(&s)[b], reinterpret_cast<const uint8_t*>(&expected)[b]);
    }
  }
  flWidth = saved_w;
  flHeight = saved_h;
  flSystemRenderOperation = saved_op;
}

TEST(render_state, z_operations_set_the_test_value) {
  uint32_t saved = port_gs_test;
  struct row {
    uint32_t zop, test;
  };
  static const row rows[] = {{0, 0x1000F}, {1, 0x5000F}, {3, 0x7000F}, {7, 0x3000F}};
  for (const row& r : rows) {
    CASE("z operation", r.zop);
    port_gs_test = 0xDEAD;
    EXPECT_EQ(port_gs_send_test(r.zop), 0);
    EXPECT_EQ(port_gs_test, r.test);
  }
  static const uint32_t ignored[] = {2, 4, 5, 6, 8, 0xFFFFFFFFu};
  for (uint32_t zop : ignored) {
    CASE("ignored z operation", zop);
    port_gs_test = 0xDEAD;
    port_gs_send_test(zop);
    EXPECT_EQ(port_gs_test, 0xDEADu);
  }
  port_gs_test = saved;
}

TEST(render_state, second_context_starts_and_resets) {
  port_gs_context2 saved = port_ctx2;
  port_ctx2.alpha = port_ctx2.test = port_ctx2.tex1 = 0;
  EXPECT_EQ(port_ctx2_ad_chain(), 0);
  EXPECT_EQ(port_ctx2.alpha, 0x8000000029ull);
  EXPECT_EQ(port_ctx2.test, 0x5000Full);
  EXPECT_EQ(port_ctx2_tex1, 0x60ull);
  EXPECT_EQ(port_ctx2_flip_reset(), 0);
  EXPECT_EQ(port_ctx2.test, 0x7000Full);
  EXPECT_EQ(port_ctx2.alpha, 0x8000000029ull);
  // The TEST value sits at +8 of the record, as the triangle drawer reads a context.
  uint32_t at8;
  memcpy(&at8, reinterpret_cast<const uint8_t*>(&port_ctx2) + 8, 4);
  EXPECT_EQ(at8, 0x7000Fu);
  port_ctx2 = saved;
}

TEST(render_state, sampler_region_makes_the_state_clamp) {
  EXPECT_EQ(port_sampler_size(), 48u);
  port_sampler sampler;
  memset(&sampler, 0, sizeof sampler);
  sampler.repeat = 1;
  port_hal_state s = filled(0);
  port_hal_build_state(&s, 0x44, 0, &sampler, 1);
  EXPECT_EQ(s.clamp_u, 0);
  EXPECT_EQ(port_sampler_region(&sampler, 3, 60, 5, 27), 0);
  EXPECT_EQ(sampler.region, 1);
  EXPECT_EQ(sampler.region_min_u, 3);
  EXPECT_EQ(sampler.region_max_u, 60);
  EXPECT_EQ(sampler.region_min_v, 5);
  EXPECT_EQ(sampler.region_max_v, 27);
  EXPECT_EQ(sampler.repeat, 1);
  port_hal_build_state(&s, 0x44, 0, &sampler, 1);
  EXPECT_EQ(s.clamp_u, 1);
  EXPECT_EQ(s.clamp_v, 1);
}
