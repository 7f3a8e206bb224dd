// Vector, matrix and angle math: products against a reference written here with the same console
// float steps, the viewport and projection words of the game's start, rotations, the look-at view,
// normalisation, the truncated square root, the table sine and the integer power.
#include <math.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/fl_math.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/framework/module_test.h"

namespace {

// Results are compared as words where a float comparison would hide a difference: 0.0 equals -0.0,
// and a NaN pattern equals nothing.
uint32_t bits_of(float f) { return ps2_float_bits(f); }
float of_bits(uint32_t b) { return ps2_float_value(b); }

// Reference product: c[r][k] = sum over j of a[r][j] * b[j][k], added left to right with the
// aligned console addition, over n x n elements.
void reference_mul(uint32_t* out, const uint32_t* a, const uint32_t* b, int n) {
  // The stride stays 4 even for n = 3, so a 3x3 product leaves the fourth row and column of `out`
  // alone. `out` must be apart from `a` and `b`, because elements are written while the sources
  // are still being read.
  for (int r = 0; r < n; r++) {
    for (int k = 0; k < n; k++) {
      uint32_t acc = ps2_float_mul(a[r * 4], b[k]);
      for (int j = 1; j < n; j++) acc = ps2_float_add_aligned(acc, ps2_float_mul(a[r * 4 + j], b[j * 4 + k]));
      out[r * 4 + k] = acc;
    }
  }
}

void words(uint32_t* out, const float* m) { memcpy(out, m, 64); }

// Copies the 16 words as bytes, so exponent-255 patterns and signed zeros reach the matrix
// unchanged.
void load(float* m, const uint32_t* w) { memcpy(m, w, 64); }

// Operands are stored as words because some of them, such as 0x7FFFFFFF, have no ordinary float
// literal.
struct product_row {
  const char* what;
  uint32_t a[16];
  uint32_t b[16];
};

// Operands chosen to reach the console rules: far-apart exponents (alignment drops low bits),
// exponent-255 patterns, saturation and cancellation.
const product_row products[] = {
    {"identity by values",
     {0x3F800000, 0, 0, 0, 0, 0x3F800000, 0, 0, 0, 0, 0x3F800000, 0, 0, 0, 0, 0x3F800000},
     {0x3F9DF3B6, 0x40490FDB, 0xC1200000, 0x3DCCCCCD, 0x42C80000, 0x3EAAAAAB, 0x3F000000, 0,
      0xBF800000, 0x4B000001, 0x34000000, 0x3F800000, 0x41200000, 0x41A00000, 0x41F00000, 0x3F800000}},
    {"exponents 24 and more apart",
     {0x4B800001, 0x3F800001, 0x33FFFFFF, 0x3F7FFFFF, 0x4CBEBC20, 0x3DCCCCCD, 0xBF800000, 0x40A00000,
      0x3F8CCCCD, 0x3F8CCCCD, 0x3F8CCCCD, 0x3F8CCCCD, 0x00000000, 0x80000000, 0x3F800000, 0xC0000000},
     {0x3F800000, 0x40000000, 0x40400000, 0x40800000, 0x3F800000, 0xBF800000, 0x3F000000, 0x3E800000,
      0x4B800000, 0x3F800000, 0x3F800000, 0x3F800000, 0x3DCCCCCD, 0x3DCCCCCD, 0x3DCCCCCD, 0x3DCCCCCD}},
    {"exponent 255 and saturation",
     {0x7F800000, 0x3F800000, 0, 0, 0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 0xFF800001, 0x3F800000, 0x3F800000, 0,
      0x00400000, 0x3F800000, 0, 0x3F800000},
     {0x40000000, 0, 0, 0, 0x7F7FFFFF, 0x3F800000, 0, 0, 0x3F800000, 0, 0x3F800000, 0, 0, 0, 0, 0x3F800000}},
    {"cancellation",
     {0x3FAAAAAB, 0xBFAAAAAB, 0x3E4CCCCD, 0xBE4CCCCD, 0x3F800001, 0xBF800000, 0, 0, 0x42F60000, 0xC2F60000,
      0x3C23D70A, 0, 0x41200000, 0x41200000, 0x41200000, 0x3F800000},
     {0x3F800000, 0x3F000000, 0x3E800000, 0x3E000000, 0x3F800000, 0x3F000000, 0x3E800000, 0x3E000000,
      0x3F800000, 0x3F000000, 0x3E800000, 0x3E000000, 0x3F800000, 0x3F000000, 0x3E800000, 0x3E000000}},
};

}  // namespace

// Runs each operand pair through the general product, both in-place forms and the two 3x3 forms,
// comparing every result bit for bit with `reference_mul`.
TEST(graphics_math, products_match_the_reference_and_allow_aliasing) {
  int i = 0;
  for (const product_row& p : products) {
    CASE(p.what, i++);
    float a[16], b[16], got[16];
    load(a, p.a);
    load(b, p.b);
    uint32_t want[16], have[16];
    reference_mul(want, p.a, p.b, 4);
    flmatMul(got, a, b);
    words(have, got);
    for (int k = 0; k < 16; k++) {
      CASE(p.what, k);
      EXPECT_EQ(have[k], want[k]);
    }
    // Destination equal to either source.
    float a2[16], b2[16];
    load(a2, p.a);
    load(b2, p.b);
    // The first call overwrites its left operand and the second its right one, so a product that
    // stored elements before reading all its inputs would differ from `got`.
    flmatMul(a2, a2, b);
    flmatMul(b2, a, b2);
    EXPECT_EQ(memcmp(a2, got, 64), 0);
    EXPECT_EQ(memcmp(b2, got, 64), 0);
    // The 3x3 forms touch only their nine elements.
    float d[16];
    // Both buffers get the same fill, so comparing all 64 bytes also proves that the seven
    // elements outside the 3x3 part were not written.
    memset(d, 0x5A, 64);
    uint32_t want33[16];
    memset(want33, 0x5A, 64);
    reference_mul(want33, p.a, p.b, 3);
    flmatMul33(d, a, b);
    words(have, d);
    EXPECT_EQ(memcmp(have, want33, 64), 0);
    float m[16];
    load(m, p.b);
    uint32_t want_2[16];
    // The expected matrix starts as a copy of the right operand, because the in-place form must
    // keep that matrix's own fourth row and column.
    memcpy(want_2, p.b, 64);
    reference_mul(want_2, p.a, p.b, 3);
    flmatMul33_2(m, a);  // m = a x m
    words(have, m);
    EXPECT_EQ(memcmp(have, want_2, 64), 0);
  }
}

// The same products as fixed words, worked out apart from the module's float primitives (exact
// rational arithmetic, truncated by hand), so that a wrong primitive cannot pass both sides above.
TEST(graphics_math, products_equal_independently_worked_words) {
  // `product` is an index into `products`, so the order of that table matters here: 1 is the pair
  // with far-apart exponents and 3 the cancellation pair.
  struct row { int product; uint32_t want[16]; };
  const row rows[] = {
      {1, {0x4B800001, 0x4C000001, 0x4C400001, 0x4C800001, 0x4C9EBC20, 0x4D3EBC20, 0x4D8F0D18, 0x4DBEBC20,
           0x4B8CCCCE, 0x4013D70A, 0x40A1EB84, 0x40BC51EA, 0x4B800000, 0x3F4CCCCD, 0x3F4CCCCD, 0x3F4CCCCD}},
      {3, {0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x34000000, 0x33800000, 0x33000000, 0x32800000,
           0x3C23D70A, 0x3BA3D70A, 0x3B23D70A, 0x3AA3D70A, 0x41F80000, 0x41780000, 0x40F80000, 0x40780000}},
  };
  for (const row& r : rows) {
    const product_row& p = products[r.product];
    float a[16], b[16], got[16];
    load(a, p.a);
    load(b, p.b);
    // Element 0 of product 1 adds about 1, 2 and 0.1 to 16777218. Floats of that size are 2 apart
    // and each addend falls just short of a step or well below it, so all are dropped and the sum
    // stays 0x4B800001. In product 3, element 8 is 123 - 123 + 0.01, which leaves 0.01.
    flmatMul(got, a, b);
    uint32_t have[16];
    words(have, got);
    for (int k = 0; k < 16; k++) {
      CASE(p.what, k);
      EXPECT_EQ(have[k], r.want[k]);
    }
  }
}

TEST(graphics_math, a_rotation_times_its_inverse_is_the_reference_and_near_identity) {
  // The inverse of a rotation is its transpose; the product keeps the console rounding.
  float r[16], inv[16], prod[16];
  flmatInit(r);
  flmatRotX33(r, 0.7f);
  flmatRotY33(r, -1.3f);
  flmatRotZ33(r, 2.9f);
  memcpy(inv, r, 64);
  flmatTranspose(inv);
  // Element index is row * 4 + column, so a transpose swaps 1 with 4 and 11 with 14; the second
  // pair lies in the fourth row and column.
  EXPECT_EQ(bits_of(inv[1]), bits_of(r[4]));
  EXPECT_EQ(bits_of(inv[14]), bits_of(r[11]));
  flmatMul(prod, r, inv);
  uint32_t ra[16], rb[16], want[16], have[16];
  words(ra, r);
  words(rb, inv);
  reference_mul(want, ra, rb, 4);
  words(have, prod);
  EXPECT_EQ(memcmp(have, want, 64), 0);
  for (int k = 0; k < 16; k++) {
    CASE("element", k);
    // Indexes 0, 5, 10 and 15 are the diagonal. Rounding in the sines and products keeps the
    // result from being exact, hence the tolerance.
    float expect = (k % 5 == 0) ? 1.0f : 0.0f;
    EXPECT_TRUE(fabsf(prod[k] - expect) < 1e-6f);
  }
  // A translation undone by the opposite translation.
  float t[16], u[16];
  flmatMakeTrans(t, 1.5f, -2.25f, 1000.0f);
  flmatMakeTrans(u, -1.5f, 2.25f, -1000.0f);
  flmatMul(prod, t, u);
  float id[16];
  // The offsets cancel exactly, so this product can be compared bit for bit, unlike the rotation
  // above.
  flmatInit(id);
  EXPECT_EQ(memcmp(prod, id, 64), 0);
}

TEST(graphics_math, start_viewport_and_projection_words) {
  flWidth = 640;
  flHeight = 448;
  // In mode 0 the vertical values are halved: height 448 counts as 224, giving a scale of -112 and
  // a centre of 1824 + 112 = 1936. Across, the centre is 1728 + 320 = 2048.
  flPs2State.frame_mode = 0;
  flPs2State.depth_max = 16777000.0f;
  EXPECT_EQ(flmatrMakeViewport(34, 0, 0, 640, 448, 0.0f, 1.0f), 0);
  const float* m = flMATRIX[34].e;
  EXPECT_EQ(m[12], 2048.0f);
  EXPECT_EQ(m[13], 1936.0f);
  EXPECT_EQ(m[5], -112.0f);
  // 320 / 1.333333 is slightly more than 240, since the divisor is just under 4/3; the result
  // lands four float steps above.
  EXPECT_EQ(bits_of(m[0]), bits_of(240.0f) + 4);
  // Half of the depth maximum set above, used as both offset and negated scale.
  EXPECT_EQ(m[14], 8388500.0f);
  EXPECT_EQ(m[10], -8388500.0f);
  EXPECT_EQ(m[15], 1.0f);
  EXPECT_EQ(m[1], 0.0f);
  EXPECT_EQ(flViewportLX, 2048.0f);
  EXPECT_EQ(flViewportLY, 1936.0f);
  EXPECT_EQ(flViewportCX, 2048.0f);
  EXPECT_EQ(flViewportCY, 1936.0f);
  EXPECT_EQ(flViewportDW, 640.0f);
  EXPECT_EQ(flViewportDH, 224.0f);
  EXPECT_EQ(flViewportDY, 0.0f);
  // This companion matrix uses the full 448 lines and no 1728 or 1824 offset, so its centre is
  // plain 320, 224.
  const float* s = flACRVIEWPORT.e;
  EXPECT_EQ(s[13], 224.0f);
  EXPECT_EQ(s[5], -224.0f);
  EXPECT_EQ(s[12], 320.0f);
  EXPECT_EQ(bits_of(s[0]), bits_of(m[0]));
  EXPECT_EQ(s[10], 1.0f);
  EXPECT_EQ(s[15], 1.0f);
  // Scale and centre have the same size here, so -1 to 1 covers 0 to 4096 across and 0 to 3872
  // down.
  const float* c = flPS2VIEWPORT.e;
  EXPECT_EQ(c[0], 2048.0f);
  EXPECT_EQ(c[5], -1936.0f);
  EXPECT_EQ(c[12], 2048.0f);
  EXPECT_EQ(c[13], 1936.0f);
  EXPECT_EQ(c[10], -8388500.0f);

  // Full-height frames keep the vertical values.
  flPs2State.frame_mode = 1;
  flmatMakeViewport(flMATRIX[5].e, 10, 20, 100, 60, 0.25f, 0.75f);
  EXPECT_EQ(flMATRIX[5].e[5], -30.0f);
  EXPECT_EQ(flMATRIX[5].e[13], static_cast<float>(20 + 30 + 1824));
  EXPECT_EQ(flMATRIX[5].e[12], static_cast<float>(10 + 50 + 1728));
  EXPECT_EQ(flViewportDH, 60.0f);
  // The depth range 0.25 to 0.75 becomes a scale of 0.5 and an offset of 0.25.
  EXPECT_EQ(flACRVIEWPORT.e[10], 0.5f);
  EXPECT_EQ(flACRVIEWPORT.e[14], 0.25f);
  // The small window above replaced the shared viewport globals. Mode and viewport must be put
  // back, because the projection checks below combine with them and expect the halved height of
  // 224.
  flPs2State.frame_mode = 0;
  flmatrMakeViewport(34, 0, 0, 640, 448, 0.0f, 1.0f);

  // The game's projection, worked out here step by step with the same rules.
  EXPECT_EQ(flmatrMakeProjection(32, 3000.0f, 1.0f, 1.2870018f, 1.0f), 0);
  // The scale is the cotangent of half the view angle: 1.2870018 / 2 is about 0.6435, whose
  // cotangent is about 1.3333. With an aspect of 1 both axes get the same word.
  uint32_t h = ps2_float_mul(bits_of(0.5f), bits_of(1.2870018f));
  uint32_t k = ps2_float_div(bits_of(cosf(of_bits(h))), bits_of(sinf(of_bits(h))));
  uint32_t depth = ps2_float_sub(bits_of(3000.0f), bits_of(1.0f));
  const float* p = flMATRIX[32].e;
  EXPECT_EQ(bits_of(p[5]), k);
  EXPECT_EQ(bits_of(p[0]), k);
  // With far 3000 and near 1 these are -(far + near) / (far - near) and -2 * far * near / (far -
  // near).
  EXPECT_EQ(bits_of(p[10]), ps2_float_div(bits_of(-3001.0f), depth));
  EXPECT_EQ(bits_of(p[14]), ps2_float_div(bits_of(-6000.0f), depth));
  // The same two words worked out independently: -3001 / 2999 and -6000 / 2999 rounded to nearest.
  EXPECT_EQ(bits_of(p[10]), 0xBF8015DAu);
  EXPECT_EQ(bits_of(p[14]), 0xC0000AEDu);
  EXPECT_EQ(p[11], -1.0f);
  EXPECT_EQ(bits_of(p[15]), 0u);
  // How many half-screens fit in the half-extents of the clip viewport: 2048 / 320 = 6.4 across
  // and 1936 / 112 down. The clip projection is divided by these ratios.
  uint32_t e = ps2_float_div(bits_of(2048.0f), ps2_float_mul(bits_of(0.5f), bits_of(640.0f)));
  uint32_t f = ps2_float_div(bits_of(1936.0f), ps2_float_mul(bits_of(0.5f), bits_of(224.0f)));
  EXPECT_EQ(e, 0x40CCCCCDu);  // 6.4 and 17.285714, rounded to nearest
  EXPECT_EQ(f, 0x418A4925u);
  EXPECT_EQ(bits_of(flPS2CLIPPROJ.e[0]),
            ps2_float_div(ps2_float_div(ps2_float_mul(bits_of(2.0f), k), e), bits_of(1.333333f)));
  EXPECT_EQ(bits_of(flPS2CLIPPROJ.e[5]), ps2_float_div(ps2_float_mul(bits_of(2.0f), k), f));
  EXPECT_EQ(bits_of(flPS2CLIPPROJ.e[10]), bits_of(p[10]));
  float want[16];
  // Points are row vectors, so the projection stands on the left and the viewport on the right.
  // Making a projection also refreshes these combined matrices, which is why the viewport has to
  // be made first.
  flmatMul(want, flMATRIX[32].e, flMATRIX[34].e);
  EXPECT_EQ(memcmp(want, flPS2VIEWPROJ.e, 64), 0);
  flmatMul(want, flMATRIX[32].e, flACRVIEWPORT.e);
  EXPECT_EQ(memcmp(want, flACRVIEWPROJ.e, 64), 0);
  // A slot outside the table writes nothing.
  float before[16];
  memcpy(before, flPS2CLIPPROJ.e, 64);
  flmatrMakeProjection(35, 10.0f, 2.0f, 1.0f, 1.0f);
  flmatrMakeProjection(-1, 10.0f, 2.0f, 1.0f, 1.0f);
  EXPECT_EQ(memcmp(before, flPS2CLIPPROJ.e, 64), 0);
}

TEST(graphics_math, rotations_keep_the_rest_of_the_matrix) {
  float m[16];
  // Starting from a translation gives the last row values that a 3x3 rotation must leave in place.
  flmatMakeTrans(m, 5.0f, 6.0f, 7.0f);
  const float a = 1.5707964f;
  uint32_t c = bits_of(flCos(a)), s = bits_of(flSin(a));
  EXPECT_EQ(s, bits_of(1.0f));
  // The float nearest a quarter turn is not exact, so its cosine is a tiny nonzero value and the
  // elements are compared with `c` instead of 0.
  EXPECT_NE(c, 0u);
  flmatRotX33(m, a);
  EXPECT_EQ(bits_of(m[4]), 0u);
  EXPECT_EQ(bits_of(m[5]), c);
  EXPECT_EQ(bits_of(m[6]), s);
  // Flipping the top bit negates the word exactly, without any arithmetic that could round.
  EXPECT_EQ(bits_of(m[9]), s ^ 0x80000000u);
  EXPECT_EQ(bits_of(m[10]), c);
  EXPECT_EQ(m[0], 1.0f);
  EXPECT_EQ(m[12], 5.0f);
  EXPECT_EQ(m[13], 6.0f);
  EXPECT_EQ(m[14], 7.0f);
  EXPECT_EQ(m[15], 1.0f);
  // Rotations about Y and Z by the same angle move x into -z and y.
  float y[16], z[16];
  flmatInit(y);
  flmatRotY33(y, a);
  EXPECT_EQ(bits_of(y[0]), c);
  EXPECT_EQ(bits_of(y[2]), s ^ 0x80000000u);
  EXPECT_EQ(bits_of(y[8]), s);
  flmatInit(z);
  flmatRotZ33(z, a);
  EXPECT_EQ(bits_of(z[1]), s);
  EXPECT_EQ(bits_of(z[4]), s ^ 0x80000000u);
  // All three in order equal three single rotations.
  float xyz[16], one_by_one[16];
  flmatInit(xyz);
  flmatRotXYZ33(xyz, 0.3f, 0.4f, 0.5f);
  flmatInit(one_by_one);
  flmatRotX33(one_by_one, 0.3f);
  flmatRotY33(one_by_one, 0.4f);
  flmatRotZ33(one_by_one, 0.5f);
  EXPECT_EQ(memcmp(xyz, one_by_one, 64), 0);
  // The set form of zero angles is the 3x3 identity and leaves the rest.
  float set[16];
  memset(set, 0x11, 64);
  // Unlike the rotation calls, the set form does not read the old matrix, so it can start from a
  // meaningless fill; elements 3 and 15 show that the fill survives outside the 3x3 part.
  flmatSetXYZ33(set, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(set[0], 1.0f);
  EXPECT_EQ(set[5], 1.0f);
  EXPECT_EQ(set[10], 1.0f);
  EXPECT_EQ(bits_of(set[2]), 0x80000000u);  // -sin 0
  EXPECT_EQ(bits_of(set[3]), 0x11111111u);
  EXPECT_EQ(bits_of(set[15]), 0x11111111u);
  // Scale factor rows.
  float f[16];
  flmatInit(f);
  // An off-diagonal value tells row scaling from column scaling: element 1 takes the first factor,
  // 2 * 3 = 6, where scaling by column would give 2 * 4 = 8.
  f[1] = 2.0f;
  flmatScaleFactor33(f, 3.0f, 4.0f, 5.0f);
  EXPECT_EQ(f[0], 3.0f);
  EXPECT_EQ(f[1], 6.0f);
  EXPECT_EQ(f[5], 4.0f);
  EXPECT_EQ(f[10], 5.0f);
  EXPECT_EQ(f[15], 1.0f);
}

TEST(graphics_math, vectors_transforms_and_look_at) {
  float t[16];
  flmatMakeTrans(t, 10.5f, -20.25f, 3e7f);
  float v[3] = {1.0f, 2.0f, 3.0f}, out[4];
  flvecApplyMatTrans(out, v, t);
  EXPECT_EQ(bits_of(out[0]), ps2_float_add_aligned(bits_of(1.0f), bits_of(10.5f)));
  EXPECT_EQ(bits_of(out[1]), ps2_float_add_aligned(bits_of(2.0f), bits_of(-20.25f)));
  EXPECT_EQ(bits_of(out[2]), ps2_float_add_aligned(bits_of(3.0f), bits_of(3e7f)));
  // Worked out by hand: 11.5, -18.25, and 30,000,003 truncated to 30,000,002.
  EXPECT_EQ(bits_of(out[0]), 0x41380000u);
  EXPECT_EQ(bits_of(out[1]), 0xC1920000u);
  EXPECT_EQ(bits_of(out[2]), 0x4BE4E1C1u);
  EXPECT_EQ(out[3], 1.0f);
  float flat[16];
  flmatInit(flat);
  // Clearing element 15 alone turns both x and w to 0, so the transform must use that element and
  // not assume it is 1.
  flat[15] = 0.0f;
  flvecApplyMatTrans(out, v, flat);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_EQ(out[3], 0.0f);

  float zero[3] = {0.0f, -0.0f, 0.0f};
  // A zero vector has no direction and comes back unchanged, down to the sign of its -0.0.
  flvecNormalize(zero);
  EXPECT_EQ(bits_of(zero[1]), 0x80000000u);
  float n[3] = {3.0f, 4.0f, 0.0f};
  flvecNormalize(n);
  // Accepts one float step either way: the unsigned difference plus 1 is 0, 1 or 2 for -1, 0 or
  // +1, and any other difference gives a larger number.
  EXPECT_TRUE(bits_of(n[0]) - bits_of(0.6f) + 1 <= 2);
  EXPECT_TRUE(bits_of(n[1]) - bits_of(0.8f) + 1 <= 2);
  EXPECT_EQ(n[2], 0.0f);

  float a[3] = {1.0f, 2.0f, 3.0f}, b[3] = {4.0f, 5.0f, 6.0f};
  EXPECT_EQ(flvecInnerProduct(a, b), 32.0f);
  // The cross product is (12 - 15, 12 - 6, 5 - 8) = (-3, 6, -3). Writing into `a` works only if
  // its components are read before they are replaced.
  EXPECT_EQ(flvecOuterProduct(a, a, b), static_cast<float*>(a));  // destination equal to a source
  EXPECT_EQ(a[0], -3.0f);
  EXPECT_EQ(a[1], 6.0f);
  EXPECT_EQ(a[2], -3.0f);

  // The up vector has length 2, yet element 5 must come out as 1, so the view has to normalise its
  // axes.
  float eye[3] = {0.0f, 0.0f, 10.0f}, target[3] = {0.0f, 0.0f, 0.0f}, up[3] = {0.0f, 2.0f, 0.0f};
  float view[16];
  flmatMakeLookAt(view, eye, target, up);
  EXPECT_EQ(view[0], 1.0f);
  EXPECT_EQ(view[5], 1.0f);
  EXPECT_EQ(view[10], 1.0f);
  EXPECT_EQ(view[14], -10.0f);
  EXPECT_EQ(bits_of(view[12]), 0x80000000u);  // -(eye . X) of a zero dot product
  EXPECT_EQ(view[15], 1.0f);
  EXPECT_EQ(view[3], 0.0f);
  float p[3] = {0.0f, 0.0f, 4.0f}, q[4];
  // The 3x3 form leaves out the translation: z stays 4, where the full view would give 4 - 10 =
  // -6.
  flvecApplyMat33(q, p, view);
  EXPECT_EQ(q[2], 4.0f);

  // Screen position through slot 0, the view and the screen projection.
  flmatInit(flMATRIX[0].e);
  flmatInit(flMATRIX[33].e);
  flmatInit(flACRVIEWPROJ.e);
  flmatSetTrans(flACRVIEWPROJ.e, 320.0f, 224.0f, 0.0f);
  float w[3] = {1.0f, 2.0f, 0.5f}, screen[4];
  flvecrRotTransPers(screen, w);
  EXPECT_EQ(screen[0], 321.0f);
  EXPECT_EQ(screen[1], 226.0f);
  EXPECT_EQ(screen[2], 0.5f);
}

TEST(graphics_math, square_root_truncates_toward_zero) {
  EXPECT_EQ(bits_of(flSqrt(2.0f)), 0x3FB504F3u);
  EXPECT_EQ(flSqrt(4.0f), 2.0f);
  EXPECT_EQ(bits_of(flSqrt(-1.0f)), 0x7FC00000u);
  EXPECT_EQ(bits_of(flSqrt(of_bits(0x7F800000))), 0x5F800000u);  // exponent 255: 2^128
  // An exponent of 0 counts as zero, whatever the low bits hold.
  EXPECT_EQ(bits_of(flSqrt(of_bits(0x00000001))), 0u);
  const uint32_t samples[] = {0x3F800001, 0x40400000, 0x3DCCCCCD, 0x4B7FFFFF, 0x7F7FFFFF, 0x00800000, 0x3FFFFFFF,
                              0x40A00000, 0x42C80001, 0x7FFFFFFF};
  for (uint32_t x : samples) {
    CASE("x", x);
    uint32_t r = bits_of(flSqrt(of_bits(x)));
    // Decodes the word by hand as (low 23 bits + 2^23) * 2^(exponent - 150), so that exponent 255
    // is an ordinary large number and not infinity or NaN.
    double xv = ldexp(static_cast<double>((x & 0x7FFFFF) | 0x800000), static_cast<int>((x >> 23) & 0xFF) - 150);
    auto value = [](uint32_t b) {
      return ldexp(static_cast<double>((b & 0x7FFFFF) | 0x800000), static_cast<int>((b >> 23) & 0xFF) - 150);
    };
    // The root is the largest float whose square does not exceed x: its own square fits and that
    // of the next float up does not. Squares of 24-bit values are exact in a double, so the
    // comparison has no rounding of its own.
    EXPECT_TRUE(value(r) * value(r) <= xv);
    EXPECT_TRUE(value(r + 1) * value(r + 1) > xv);
  }
}

TEST(graphics_math, float_to_int_saturates) {
  struct row { uint32_t x; int32_t want; };
  // The fraction is dropped toward zero, values beyond the 32-bit range stop at its ends, and
  // 0x7FC00000 gives 0 while 0x7F800000 counts as too large.
  const row rows[] = {{bits_of(3.9f), 3}, {bits_of(-3.9f), -3}, {bits_of(3e9f), 0x7FFFFFFF},
                      {bits_of(-3e9f), INT32_MIN}, {0x7FC00000, 0}, {0x7F800000, 0x7FFFFFFF}};
  for (const row& r : rows) {
    CASE("x", r.x);
    EXPECT_EQ(ps2_float_to_int(r.x), r.want);
  }
}

TEST(graphics_math, table_sine_and_integer_power) {
  // Every entry gets a different value, so a result shows which entry was read.
  for (int i = 0; i < 256; i++) aaSin_tbl[i] = i * 3 + 1;
  struct row { int32_t angle; int32_t sin_entry; int32_t cos_entry; };
  // The entry is bits 8 to 15 of the angle, and the cosine reads 64 entries further on, modulo
  // 256. For 0x1FF00 the sine entry is 255 and the cosine entry (255 + 64) % 256 = 63.
  const row rows[] = {{0x4000, 64, 128}, {0, 0, 64}, {0x40FF, 64, 128}, {0x1FF00, 255, 63}, {0xC000, 192, 0},
                      {-0x100, 255, 63}};
  for (const row& r : rows) {
    CASE("angle", r.angle);
    EXPECT_EQ(aaSin(r.angle), r.sin_entry * 3 + 1);
    EXPECT_EQ(aaCos(r.angle), r.cos_entry * 3 + 1);
  }
  // The table is global, so the marker values are cleared before anything else can read them.
  memset(aaSin_tbl, 0, sizeof aaSin_tbl);
  EXPECT_EQ(VorqPow(3, 0), 1u);
  EXPECT_EQ(VorqPow(3, -1), 0u);
  // Products wrap at 32 bits: 2^32 leaves 0, and 0x10001 squared is 0x100020001, of which 0x20001
  // remains. A negative power gives 0.
  EXPECT_EQ(VorqPow(2, 32), 0u);
  EXPECT_EQ(VorqPow(3, 4), 81u);
  EXPECT_EQ(VorqPow(0x10001, 2), 0x20001u);
  EXPECT_EQ(bits_of(flRoundOff(of_bits(0x7F800001))), 0x7F800001u);
  float s = 0, c = 0;
  flSinCos(0.5f, &s, &c);
  EXPECT_EQ(s, sinf(0.5f));
  EXPECT_EQ(c, cosf(0.5f));
  EXPECT_EQ(flSinDirect(0.5f), s);
}

TEST(graphics_math, set_form_agrees_with_the_three_rotations) {
  const float angles[][3] = {{0.3f, -0.4f, 1.1f}, {2.0f, 0.5f, -2.5f}, {-1.0f, 3.0f, 0.25f}};
  int i = 0;
  for (const auto& a : angles) {
    float set[16], rotated[16];
    flmatInit(set);
    flmatInit(rotated);
    flmatSetXYZ33(set, a[0], a[1], a[2]);
    flmatRotXYZ33(rotated, a[0], a[1], a[2]);
    // Indexes 0 to 10 take in all nine rotation elements, plus 3 and 7, which both matrices keep
    // from the identity. The two forms round differently, so they agree only within a tolerance.
    for (int k = 0; k < 11; k++) {
      CASE("element", i * 100 + k);
      EXPECT_TRUE(fabsf(set[k] - rotated[k]) < 2e-6f);
    }
    i++;
  }
}

TEST(graphics_math, vector_products_match_the_reference) {
  const uint32_t m[16] = {0x3F800000, 0x4B800001, 0xBF000000, 0x3DCCCCCD, 0x40490FDB, 0x00000000, 0x3F800000,
                          0x7F800000, 0x33800000, 0x42C80000, 0xC2C80000, 0x3F800000, 0x41200000, 0xC1200000,
                          0x3F800000, 0x3F800000};
  const uint32_t v[4] = {0x3FC00000, 0xC0200000, 0x4B000000, 0x3F800000};
  float mf[16], vf[4], out[4];
  memcpy(mf, m, 64);
  memcpy(vf, v, 16);
  flvecApplyMat(out, vf, mf);
  for (int c = 0; c < 4; c++) {
    CASE("component", c);
    // A row vector times the matrix: component c runs down column c, at m[j * 4 + c], adding in
    // the order of j because each console addition can drop low bits.
    uint32_t acc = ps2_float_mul(v[0], m[c]);
    for (int j = 1; j < 4; j++) acc = ps2_float_add_aligned(acc, ps2_float_mul(v[j], m[j * 4 + c]));
    EXPECT_EQ(bits_of(out[c]), acc);
  }
  float in_place[4];
  memcpy(in_place, v, 16);
  // In place, the four inputs must all be read before the first component is stored.
  flvecApplyMat(in_place, in_place, mf);
  EXPECT_EQ(memcmp(in_place, out, 16), 0);
  // The fourth 9 is a marker: the 3x3 form must write three components only.
  float out3[4] = {9.0f, 9.0f, 9.0f, 9.0f};
  flvecApplyMat33(out3, vf, mf);
  for (int c = 0; c < 3; c++) {
    CASE("component 3", c);
    uint32_t acc = ps2_float_add_aligned(ps2_float_add_aligned(ps2_float_mul(v[0], m[c]), ps2_float_mul(v[1], m[4 + c])),
                                         ps2_float_mul(v[2], m[8 + c]));
    EXPECT_EQ(bits_of(out3[c]), acc);
  }
  EXPECT_EQ(out3[3], 9.0f);
}
