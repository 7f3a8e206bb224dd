// Vector, matrix and angle math under the console float rules. Values are handled as bit patterns
// so that exponent-255 numbers pass through unchanged; sums of products add left to right with the
// aligned additions.
#include "game/graphics/fl_math.h"

#include <math.h>
#include <string.h>

#include "data_symbols.h"
#include "port/runtime/console_services.h"
#include "port/runtime/ps2_float.h"

namespace {

using bits = uint32_t;

constexpr bits one = 0x3F800000;
constexpr bits half = 0x3F000000;
constexpr bits two = 0x40000000;
constexpr bits minus_one = 0xBF800000;
constexpr bits c2048 = 0x45000000;
constexpr bits c4_3 = 0x3FAAAAA8;  // 1.333333, the float nearest to it

inline bits B(float f) { return ps2_float_bits(f); }
inline float F(bits b) { return ps2_float_value(b); }
inline bits mul(bits a, bits b) { return ps2_float_mul(a, b); }
inline bits div(bits a, bits b) { return ps2_float_div(a, b); }
inline bits add(bits a, bits b) { return ps2_float_add_aligned(a, b); }
inline bits sub(bits a, bits b) { return ps2_float_sub_aligned(a, b); }
// Only the sign bit flips, so zero becomes minus zero; is_zero ignores that bit and accepts both.
inline bits neg(bits a) { return a ^ 0x80000000u; }
inline bits iconv(int32_t v) { return ps2_float_from_int(v); }
inline bool is_zero(bits a) { return (a & 0x7FFFFFFFu) == 0; }

// Matrices and vectors as words.
inline bits* W(float* p) { return reinterpret_cast<bits*>(p); }
inline const bits* W(const float* p) { return reinterpret_cast<const bits*>(p); }

// Makes no range check: functions that take a slot number test it with slot_ok first.
float* slot(int32_t n) { return flMATRIX[n].e; }
bool slot_ok(int32_t n) { return n >= 0 && n < fl_matrix_slots; }

void zero16(bits* m) { memset(m, 0, 64); }

void identity(bits* m) {
  zero16(m);
  m[0] = m[5] = m[10] = m[15] = one;
}

// dst = a x b over n x n (n = 3 or 4) elements of 4-wide rows.
void mul_rows(bits* dst, const bits* a, const bits* b, int n) {
  bits t[16];
  // Starting from the old dst keeps row 3 and column 3 when n is 3, since the loops skip them.
  // Building in t also lets dst be a or b, which flmatMul33_2 relies on.
  memcpy(t, dst, 64);
  for (int r = 0; r < n; r++) {
    for (int c = 0; c < n; c++) {
      bits s = add(mul(a[r * 4 + 0], b[0 * 4 + c]), mul(a[r * 4 + 1], b[1 * 4 + c]));
      s = add(s, mul(a[r * 4 + 2], b[2 * 4 + c]));
      if (n == 4) s = add(s, mul(a[r * 4 + 3], b[3 * 4 + c]));
      t[r * 4 + c] = s;
    }
  }
  memcpy(dst, t, 64);
}

// p x M for n components (3 or 4) of a vector.
void apply(bits* dst, const bits* v, const bits* m, int n) {
  // Collecting the sums in t lets dst be the source vector; a three-component call leaves dst[3]
  // alone.
  bits t[4];
  for (int c = 0; c < n; c++) {
    bits s = add(mul(v[0], m[0 * 4 + c]), mul(v[1], m[1 * 4 + c]));
    s = add(s, mul(v[2], m[2 * 4 + c]));
    if (n == 4) s = add(s, mul(v[3], m[3 * 4 + c]));
    t[c] = s;
  }
  memcpy(dst, t, 4u * static_cast<uint32_t>(n));
}

bits dot3(const bits* a, const bits* b) { return add(add(mul(a[0], b[0]), mul(a[1], b[1])), mul(a[2], b[2])); }

void cross(bits* dst, const bits* a, const bits* b) {
  // All three components are finished before dst is written, so dst may be a or b.
  bits x = sub(mul(a[1], b[2]), mul(a[2], b[1]));
  bits y = sub(mul(a[2], b[0]), mul(a[0], b[2]));
  bits z = sub(mul(a[0], b[1]), mul(a[1], b[0]));
  dst[0] = x;
  dst[1] = y;
  dst[2] = z;
}

// A console value as a double: exponent 255 is an ordinary exponent, zero exponents are zero.
double console_value(bits a) {
  uint32_t e = (a >> 23) & 0xFF;
  if (e == 0) return (a >> 31) ? -0.0 : 0.0;
  // 150 is the exponent bias 127 plus 23 mantissa bits: 0x3F800000 has e = 127, so 0x800000 x
  // 2^-23 = 1.0.
  double v = __builtin_ldexp(static_cast<double>((a & 0x7FFFFF) | 0x800000), static_cast<int>(e) - 150);
  return (a >> 31) ? -v : v;
}

// Rotates columns (i, j) of rows 0-2: (p, q) -> (c.p + sp.q, sq.p + c.q) with the signs given.
void rotate_pair(bits* m, int i, int j, bits s, bits c, bool minus_first) {
  for (int r = 0; r < 3; r++) {
    // Both old values are read first because each new one needs both. Row 3 is not visited, so a
    // translation stored there is not rotated.
    bits p = m[r * 4 + i], q = m[r * 4 + j];
    bits rp, nq;
    if (minus_first) {
      rp = sub(mul(c, p), mul(s, q));
      nq = add(mul(s, p), mul(c, q));
    } else {
      rp = add(mul(c, p), mul(s, q));
      nq = add(mul(neg(s), p), mul(c, q));
    }
    m[r * 4 + i] = rp;
    m[r * 4 + j] = nq;
  }
}

bits sin_of(bits a) { return B(flSin(F(a))); }
bits cos_of(bits a) { return B(flCos(F(a))); }

// With the 16777000 that flInitialize stores, this is 8388500. Matrices already built do not
// follow a later change of depth_max.
bits depth_half() { return mul(B(flPs2State.depth_max), half); }

// Both products are cached, so they must be rebuilt whenever the projection or a viewport changes.
// The flmatr calls do that; flmatMakeViewport called directly replaces flACRVIEWPORT but leaves
// the products as they were.
void view_products() {
  flmatMul(flPS2VIEWPROJ.e, slot(fl_slot_projection), slot(fl_slot_viewport));
  flmatMul(flACRVIEWPROJ.e, slot(fl_slot_projection), flACRVIEWPORT.e);
}

}  // namespace

extern "C" {

int32_t flmatInit(float* m) {
  identity(W(m));
  return 0;
}

int32_t flmatInit33(float* m) {
  bits* w = W(m);
  // Row 3 and column 3 keep their values, so a translation survives the reset.
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 3; c++) w[r * 4 + c] = r == c ? one : 0;
  return 0;
}

int32_t flmatCopy(float* dst, const float* src) {
  memmove(dst, src, 64);
  return 0;
}

int32_t flmatrLoad(float* dst, int32_t n) {
  // A slot outside the table leaves dst unchanged, and the return value is 0 either way.
  if (slot_ok(n)) memmove(dst, slot(n), 64);
  return 0;
}

int32_t flmatSetTrans(float* m, float x, float y, float z) {
  W(m)[12] = B(x);
  W(m)[13] = B(y);
  W(m)[14] = B(z);
  return 0;
}

int32_t flmatMakeTrans(float* m, float x, float y, float z) {
  identity(W(m));
  return flmatSetTrans(m, x, y, z);
}

int32_t flmatMakeScale(float* m, float sx, float sy, float sz) {
  bits* w = W(m);
  zero16(w);
  w[0] = B(sx);
  w[5] = B(sy);
  w[10] = B(sz);
  w[15] = one;
  return 0;
}

int32_t flmatMakeScale33(float* m, float sx, float sy, float sz) {
  flmatInit33(m);
  W(m)[0] = B(sx);
  W(m)[5] = B(sy);
  W(m)[10] = B(sz);
  return 0;
}

int32_t flmatTranspose(float* m) {
  bits* w = W(m);
  for (int r = 0; r < 4; r++) {
    // Starting right of the diagonal visits each pair once; a second visit would swap it back.
    for (int c = r + 1; c < 4; c++) {
      bits t = w[r * 4 + c];
      w[r * 4 + c] = w[c * 4 + r];
      w[c * 4 + r] = t;
    }
  }
  return 0;
}

int32_t flmatMul(float* dst, const float* a, const float* b) {
  mul_rows(W(dst), W(a), W(b), 4);
  return 0;
}

int32_t flmatMul33(float* dst, const float* a, const float* b) {
  mul_rows(W(dst), W(a), W(b), 3);
  return 0;
}

int32_t flmatMul33_2(float* m, const float* n) {
  mul_rows(W(m), W(n), W(m), 3);
  return 0;
}

int32_t flmatScaleFactor33(float* m, float sx, float sy, float sz) {
  bits* w = W(m);
  bits s[3] = {B(sx), B(sy), B(sz)};
  // Whole rows are scaled, so the scale acts on a point before m does: sx = 2 doubles elements 0,
  // 1 and 2.
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 3; c++) w[r * 4 + c] = mul(s[r], w[r * 4 + c]);
  return 0;
}

int32_t flmatRotX33(float* m, float angle) {
  bits a = B(angle);
  // The rotation is multiplied on the right, after what m already does. On an identity matrix, a
  // quarter turn sends the y axis to z.
  rotate_pair(W(m), 1, 2, sin_of(a), cos_of(a), true);
  return 0;
}

int32_t flmatRotY33(float* m, float angle) {
  bits a = B(angle);
  // The signs are opposite to the X and Z cases because the pair is (x, z), not the cyclic (z, x):
  // a quarter turn sends z to x and x to -z.
  rotate_pair(W(m), 0, 2, sin_of(a), cos_of(a), false);
  return 0;
}

int32_t flmatRotZ33(float* m, float angle) {
  bits a = B(angle);
  rotate_pair(W(m), 0, 1, sin_of(a), cos_of(a), true);
  return 0;
}

int32_t flmatRotXYZ33(float* m, float rx, float ry, float rz) {
  // The order matters: points turn about X first, then Y, then Z.
  flmatRotX33(m, rx);
  flmatRotY33(m, ry);
  flmatRotZ33(m, rz);
  return 0;
}

int32_t flmatSetXYZ33(float* m, float rx, float ry, float rz) {
  // The closed form of the X, Y, Z product that flmatRotXYZ33 builds step by step, replacing the
  // old 3x3 part instead of turning it. Row 3 and column 3 are untouched.
  bits sx = sin_of(B(rx)), cx = cos_of(B(rx));
  bits sy = sin_of(B(ry)), cy = cos_of(B(ry));
  bits sz = sin_of(B(rz)), cz = cos_of(B(rz));
  bits* w = W(m);
  w[0] = mul(cz, cy);
  w[1] = mul(sz, cy);
  w[2] = neg(sy);
  w[4] = add(mul(neg(sz), cx), mul(mul(sx, sy), cz));
  w[5] = add(mul(mul(sx, sy), sz), mul(cz, cx));
  w[6] = mul(sx, cy);
  w[8] = add(mul(sx, sz), mul(mul(cx, sy), cz));
  w[9] = add(mul(neg(sx), cz), mul(mul(cx, sy), sz));
  w[10] = mul(cy, cx);
  return 0;
}

int32_t flmatMakeLookAt(float* m, const float* eye, const float* target, const float* up) {
  const bits* e = W(eye);
  const bits* t = W(target);
  bits z[3], u[3], x[3], y[3];
  // z points from the target back to the eye, so the view looks along -z.
  for (int i = 0; i < 3; i++) z[i] = neg(ps2_float_sub(t[i], e[i]));
  memcpy(u, W(up), 12);
  flvecNormalize(reinterpret_cast<float*>(z));
  flvecNormalize(reinterpret_cast<float*>(u));
  // x needs normalizing because up need not be perpendicular to z; y is then the product of two
  // perpendicular unit vectors and needs none.
  cross(x, u, z);
  flvecNormalize(reinterpret_cast<float*>(x));
  cross(y, z, x);
  bits* w = W(m);
  for (int i = 0; i < 3; i++) {
    w[i * 4 + 0] = x[i];
    w[i * 4 + 1] = y[i];
    w[i * 4 + 2] = z[i];
    w[i * 4 + 3] = 0;
  }
  // Moves the eye to the origin. With the eye at (0, 0, 10), the target at the origin and up along
  // y, element 14 is -10. The eye is read here after rows 0-2 are written, so it must not lie
  // inside m.
  w[12] = neg(dot3(e, x));
  w[13] = neg(dot3(e, y));
  w[14] = neg(dot3(e, z));
  w[15] = one;
  return 0;
}

int32_t flmatMakeProjection(float* m, float far, float near, float fovy, float aspect) {
  bits f = B(far), n = B(near);
  bits h = mul(half, B(fovy));
  // The cotangent of half the vertical angle, in radians.
  bits k = div(cos_of(h), sin_of(h));
  bits* w = W(m);
  zero16(w);
  w[5] = k;
  w[0] = div(k, B(aspect));
  bits depth = ps2_float_sub(f, n);
  // Maps z = -near to -1 and z = -far to 1 after the divide by w = -z. With near 1 and far 3,
  // elements 10 and 14 are -2 and -3: z = -1 gives -1 / 1, z = -3 gives 3 / 3.
  w[10] = div(neg(ps2_float_add(f, n)), depth);
  w[11] = minus_one;
  w[14] = div(neg(mul(mul(two, f), n)), depth);
  w[15] = 0;
  return 0;
}

// Slots outside the table are ignored rather than written past it.
int32_t flmatrMakeProjection(int32_t n, float far, float near, float fovy, float aspect) {
  if (!slot_ok(n)) return 0;
  flmatMakeProjection(slot(n), far, near, fovy, aspect);
  // This uses the viewport extents stored by flmatMakeViewport. If the projection is set first,
  // flmatrMakeViewport computes the clip projection again from the projection slot.
  flPS2MakeClipProjection(slot(n));
  view_products();
  return 0;
}

int32_t flmatMakeViewport(float* m, int32_t x, int32_t y, int32_t width, int32_t height, float zmin, float zmax) {
  bool full = flPs2State.frame_mode != 0;
  // With frame_mode 0 the drawing matrix works in half the lines, while flACRVIEWPORT below keeps
  // the full height and y.
  int32_t g = full ? height : height / 2;
  int32_t yy = full ? y : y / 2;
  bits range = ps2_float_sub(B(zmax), B(zmin));
  bits d_half = depth_half();
  // For a width of 640 this is 320 / 1.333333, about 240.
  bits x_scale = div(iconv(width / 2), c4_3);

  bits* s = W(flACRVIEWPORT.e);
  zero16(s);
  s[10] = range;
  s[15] = one;
  s[5] = neg(iconv(height / 2));
  s[12] = iconv(x + width / 2);
  s[13] = iconv(y + height / 2);
  s[14] = B(zmin);
  s[0] = x_scale;

  bits* w = W(m);
  zero16(w);
  w[15] = one;
  // Negative because screen lines count downward while y points up.
  w[5] = neg(iconv(g / 2));
  w[12] = iconv((x + width / 2) + (2048 - (flWidth >> 1)));
  w[13] = iconv((yy + g / 2) + (2048 - (flHeight >> 1)));
  // Depth runs backward: with zmin 0 and zmax 1, the near plane's -1 lands on depth_max and the
  // far plane's 1 on 0.
  w[10] = mul(range, neg(d_half));
  w[14] = d_half;
  w[0] = x_scale;

  flViewportCX = F(w[12]);
  flViewportCY = F(w[13]);
  flViewportDX = F(iconv(x));
  flViewportDY = F(iconv(yy));
  flViewportDW = F(iconv(width));
  flViewportDH = F(iconv(g));
  // Clearing the sign bit takes the absolute value, so lx is the distance from the centre to the
  // nearer of 0 and 4096: a centre at 2148 gives 2048 - 100 = 1948.
  bits lx = sub(c2048, sub(c2048, w[12]) & 0x7FFFFFFFu);
  bits ly = sub(c2048, sub(c2048, w[13]) & 0x7FFFFFFFu);
  flViewportLX = F(lx);
  flViewportLY = F(ly);
  // Must follow the stores above, because the clip viewport takes its centre from flViewportCX and
  // flViewportCY.
  flmatMakeClipViewport(0, 0, ps2_float_to_int(lx), ps2_float_to_int(ly), zmin, zmax);
  return 0;
}

int32_t flmatrMakeViewport(int32_t n, int32_t x, int32_t y, int32_t width, int32_t height, float zmin, float zmax) {
  if (!slot_ok(n)) return 0;
  flmatMakeViewport(slot(n), x, y, width, height, zmin, zmax);
  // The new viewport changes the extents this divides by, so it comes after flmatMakeViewport.
  flPS2MakeClipProjection(slot(fl_slot_projection));
  view_products();
  bool full = flPs2State.frame_mode != 0;
  flPS2SendRenderState_SCISSOR(x, full ? y : y / 2, width, full ? height : height / 2, 0);
  return 0;
}

int32_t flmatMakeClipViewport(int32_t x, int32_t y, int32_t width, int32_t height, float zmin, float zmax) {
  (void)x;
  (void)y;
  bits* w = W(flPS2VIEWPORT.e);
  bits d_half = depth_half();
  zero16(w);
  // The caller passes half extents, so the width is used whole here, not halved as in
  // flmatMakeViewport.
  w[0] = iconv(width);
  w[5] = neg(iconv(height));
  w[15] = one;
  w[14] = d_half;
  w[10] = mul(ps2_float_sub(B(zmax), B(zmin)), neg(d_half));
  w[12] = B(flViewportCX);
  w[13] = B(flViewportCY);
  return 0;
}

int32_t flPS2MakeClipProjection(const float* projection) {
  bits p[16];
  memcpy(p, projection, 64);
  bits* w = W(flPS2CLIPPROJ.e);
  memcpy(w, p, 64);
  // The clip extent measured in half viewports: LX 2048 and DW 640 give 2048 / 320 = 6.4, and p[0]
  // = 1 then becomes 2 / 6.4 / 1.333333, about 0.234.
  bits e = div(B(flViewportLX), mul(half, B(flViewportDW)));
  bits f = div(B(flViewportLY), mul(half, B(flViewportDH)));
  w[0] = div(div(mul(two, p[0]), e), c4_3);
  w[5] = div(mul(two, p[5]), f);
  return 0;
}

int32_t flvecApplyMat(float* dst, const float* src, const float* m) {
  apply(W(dst), W(src), W(m), 4);
  return 0;
}

int32_t flvecApplyMat33(float* dst, const float* src, const float* m) {
  apply(W(dst), W(src), W(m), 3);
  return 0;
}

int32_t flvecApplyMatTrans(float* dst, const float* src, const float* m) {
  // The source's fourth component is never read; 1 makes the translation row count in full.
  bits v[4] = {W(src)[0], W(src)[1], W(src)[2], one};
  bits t[4];
  apply(t, v, W(m), 4);
  bits* d = W(dst);
  // A point with w = 0 has no projection, so all four outputs become 0 instead of dividing by
  // zero.
  if (is_zero(t[3])) {
    d[0] = d[1] = d[2] = d[3] = 0;
    return 0;
  }
  bits r = div(one, t[3]);
  d[0] = mul(t[0], r);
  d[1] = mul(t[1], r);
  d[2] = mul(t[2], r);
  // Keeps w itself, undivided, for the caller.
  d[3] = t[3];
  return 0;
}

float flvecInnerProduct(const float* a, const float* b) { return F(dot3(W(a), W(b))); }

float* flvecOuterProduct(float* dst, const float* a, const float* b) {
  cross(W(dst), W(a), W(b));
  return dst;
}

int32_t flvecNormalize(float* v) {
  bits* w = W(v);
  bits s = dot3(w, w);
  // A zero vector stays as it is. Otherwise (3, 4, 0) has s = 25 and r = 0.2, giving (0.6, 0.8,
  // 0).
  if (is_zero(s)) return 0;
  bits r = div(one, B(flSqrt(F(s))));
  w[0] = mul(w[0], r);
  w[1] = mul(w[1], r);
  w[2] = mul(w[2], r);
  return 0;
}

int32_t flvecrRotTransPers(float* dst, const float* src) {
  float t[16];
  // Slot 0 acts on the point first, then the view, then the cached projection and viewport, which
  // must be current.
  flmatMul(t, slot(0), slot(fl_slot_view));
  flmatMul(t, t, flACRVIEWPROJ.e);
  return flvecApplyMatTrans(dst, src, t);
}

float flSin(float x) { return sinf(x); }
float flCos(float x) { return cosf(x); }
float flTan(float x) { return tanf(x); }
float flArcTan(float x) { return atanf(x); }
float flPow(float x, float y) { return powf(x, y); }

int32_t flSinCos(float x, float* s, float* c) {
  *s = flSin(x);
  *c = flCos(x);
  return 0;
}

// The largest float whose exact square does not exceed x: the nearest root, one step toward zero
// when its square is too large. Computed in double, where every console value and square is exact.
float flSqrt(float x) {
  bits a = B(x);
  // Tested before the sign, so minus zero and negative denormals return minus zero, not the
  // pattern below.
  if (is_zero(a) || ((a >> 23) & 0xFF) == 0) return F(a & 0x80000000u);
  if (a >> 31) return F(0x7FC00000);
  double v = console_value(a);
  // For positive values neighbouring bit patterns are neighbouring floats, so r-- and r++ move by
  // one float. For 5 the nearest root 0x400F1BBD squares to more than 5, and the result is
  // 0x400F1BBC.
  bits r = B(static_cast<float>(__builtin_sqrt(v)));
  auto square = [](bits q) {
    double d = console_value(q);
    return d * d;
  };
  while (square(r) > v) r--;
  while (square(r + 1) <= v) r++;
  return F(r);
}

float flSinDirect(float x) { return flSin(x); }

// A full turn is 0x10000 and the low 8 bits are dropped. The mask wraps negative angles too: -256
// reads entry 255.
int32_t aaSin(int32_t angle) { return aaSin_tbl[(angle >> 8) & 0xFF]; }

// 64 entries are a quarter turn, so angle 0 reads entry 64.
int32_t aaCos(int32_t angle) { return aaSin_tbl[((angle >> 8) + 64) & 0xFF]; }

uint32_t VorqPow(uint32_t a, int32_t n) {
  if (n < 0) return 0;
  // n = 0 gives 1 even for a = 0, and products wrap modulo 2^32.
  uint32_t r = 1;
  for (int32_t i = 0; i < n; i++) r *= a;
  return r;
}

float flRoundOff(float x) { return x; }

}  // extern "C"
