#version 410 core
// hal_fs: the console's texture functions, fog, alpha test and blend formula, and in the exact
// modes its texel mapping, edge rules and integer arithmetic with rounding toward zero.
layout(std140) uniform FU {
  int has_tex; int tfx; int tcc; int atst; int aref; int afail; int persp; int snap;
  float tex_w; float tex_h; float linear; float cbias; vec4 fogc;
  int zero; float inv_scale; float p2; float inv_scale_y;
  int wu; int wv; int umin; int umax; int vmin; int vmax; int wp0; int wp1;
  int xblend; int xa; int xb; int xc; int xd; int xfix; int xp0; int xp1;
};
uniform sampler2D tex0;
uniform sampler2D tex1;
in vec3 f_uvq;
in vec4 f_col;
in float f_fog;
in float f_z;
flat in vec4 f_sx, f_sy, f_ta, f_tb, f_tq, f_c0, f_c1, f_c2, f_zz;
out vec4 o_colour;

// A variant compiled for one kind of draw defines these as constants, and the compiler drops the
// branches its draws never take; the general program reads them from the uniforms.
#ifndef V_SNAP
#define V_SNAP snap
#define V_XBLEND (xblend == 1)
#define V_TEX (has_tex == 1)
#define V_FOG (fogc.w != 0.0)
#define V_ATEST true
#define V_DEPTH 1
#endif

// ---- Rounding toward zero ------------------------------------------------------------------
// The control word: bit 31 set means plain IEEE results (no emulation).
uint Z;

bool plain() { return (Z & 0x80000000u) != 0u; }

// Keeps x a separately rounded float; with zero = 0 the bits are unchanged.
float rl(float x, uint z) { return uintBitsToFloat(floatBitsToUint(x) ^ (z & 0x7FFFFFFFu)); }

// One step of the bit pattern: -1 is toward zero for either sign.
float rstep(float x, int d) { return uintBitsToFloat(uint(int(floatBitsToUint(x)) + d)); }

bool other_sign(float e, float p) { return e != 0.0 && ((e < 0.0) != (p < 0.0)); }

// The exact error of a product from a Dekker split (fma does not round once everywhere).
float prod_err(float a, float b, float p) {
  precise float ca = 4097.0 * a;
  precise float ah = ca - (ca - a);
  precise float al = a - ah;
  precise float cb = 4097.0 * b;
  precise float bh = cb - (cb - b);
  precise float bl = b - bh;
  precise float e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
  return e;
}

// Two-sum: s = a + b rounded, err its exact error.
float rsum(float a, float b, out float err) {
  precise float s = a + b;
  precise float bb = s - a;
  precise float e = (a - (s - bb)) + (b - bb);
  err = e;
  return rl(s, Z);
}

float rmul(float a, float b) {
  precise float p = a * b;
  if (plain() || p == 0.0) return p;
  float e = prod_err(a, b, p);
  return other_sign(e, p) ? rstep(p, -1) : rl(p, Z);
}

// The sign of |a| - q * |b|, exactly: -1, 0 or 1.
int rem_sign(float q, float b, float a) {
  precise float p = q * b;
  float e = prod_err(q, b, p);
  precise float d = a - p;
  precise float r = d - e;
  return r < 0.0 ? -1 : r > 0.0 ? 1 : 0;
}

float rdiv(float a, float b) {
  if (plain()) {
    precise float q = a / b;
    return q;
  }
  if (a == 0.0) return 0.0;
  float aa = abs(a), ab = abs(b);
  precise float q = aa / ab;
  for (int i = 0; i < 4 && q > 0.0 && rem_sign(q, ab, aa) < 0; i++) q = rstep(q, -1);
  for (int i = 0; i < 4; i++) {
    float next = rstep(q, 1);
    if (rem_sign(next, ab, aa) < 0) break;
    q = next;
  }
  bool negative = (a < 0.0) != (b < 0.0);
  return negative ? -q : q;
}

float rfma(float d, float t, float c) {
  precise float p = d * t;
  if (plain()) {
    precise float r = p + c;
    return r;
  }
  float ep = p == 0.0 ? 0.0 : prod_err(d, t, p);
  float es;
  float s = rsum(p, c, es);
  // The product's error may pass an ulp of the sum: round the sum with it, then correct once
  // by what is left over.
  precise float e = ep + es;
  precise float r = s + e;
  precise float left = e - (r - s);
  if (r == 0.0) return r;
  return other_sign(left, r) ? rstep(r, -1) : rl(r, Z);
}

float rsub(float a, float b) {
  if (plain()) {
    precise float r = a - b;
    return r;
  }
  float e;
  float s = rsum(a, -b, e);
  if (s == 0.0) return s;
  return other_sign(e, s) ? rstep(s, -1) : s;
}

float rlerp(float a0, float a1, float a2, vec3 w) { return rfma(a2, w.z, rfma(a0, w.x, rmul(a1, w.y))); }

float rgour(float a0, float a1, float a2, vec3 w) {
  precise float d1 = a1 - a2;
  precise float d0 = a0 - a2;
  return clamp(trunc(rfma(d1, w.y, rfma(d0, w.x, a2))), 0.0, 255.0);
}

// Sum of zz_i * w_i rounded half up with its exact error, not below 0.
float tzint(vec3 z3, vec3 w) {
  precise float p0 = z3.x * w.x;
  precise float p1 = z3.y * w.y;
  precise float p2v = z3.z * w.z;
  precise float e = prod_err(z3.x, w.x, p0) + prod_err(z3.y, w.y, p1) + prod_err(z3.z, w.z, p2v);
  float e1, e2;
  float s1 = rsum(p0, p1, e1);
  float s = rsum(s1, p2v, e2);
  precise float err = e + e1 + e2;
  precise float f = floor(s);
  precise float frac = s - f;
  precise float t = frac - 0.5 + err;
  float r = t >= 0.0 ? f + 1.0 : f;
  return max(r, 0.0);
}

float rbil1(float a, float b, float c, float d, vec2 f) {
  precise float ba = b - a;
  precise float dc = d - c;
  float top = rfma(ba, f.x, a);
  float bottom = rfma(dc, f.x, c);
  precise float r = rfma(rsub(bottom, top), f.y, top) + 0.5;
  return clamp(floor(r), 0.0, 255.0);
}

// The texel coordinate of a sprite at offset c from its start (s from the sprite's axis).
float rcoord(float c, vec4 s, float size) { return rmul(rdiv(rfma(s.w, rdiv(c, s.y), s.z), size), size); }

// ---- Texel fetch -----------------------------------------------------------------------------
float wrapc(float c, float size, int mode, int mn, int mx) {
  int i = int(c);
  if (mode == 0) return float(i & (int(size) - 1));
  if (mode == 1) return float(clamp(i, 0, int(size) - 1));
  if (mode == 2) return float(clamp(i, mn, mx));
  if (mode == 3) return float((i & mn) | mx);
  return c;
}

vec2 wrap2(vec2 c) {
  return vec2(wrapc(c.x, tex_w, wu, umin, umax), wrapc(c.y, tex_h, wv, vmin, vmax));
}

vec4 ntexr(vec2 ij) {
  if (wu == 2) {
    ij = clamp(ij, vec2(float(umin), float(vmin)), vec2(float(umax), float(vmax))) - vec2(float(umin), float(vmin));
  }
  precise vec4 t = floor(texture(tex0, (ij + 0.5) / vec2(tex_w, tex_h)) * 255.0 + 0.5);
  return t;
}

// Bilinear or point fetch at texel position (fu, fv), the software rasteriser's order.
vec4 native_fetch(float fu, float fv) {
  if (linear != 0.0) {
    precise float bu = fu - 0.5;
    precise float bv = fv - 0.5;
    vec2 ij = floor(vec2(bu, bv));
    precise float ax = bu - ij.x;
    precise float ay = bv - ij.y;
    vec4 a = ntexr(ij), b = ntexr(ij + vec2(1.0, 0.0));
    vec4 c = ntexr(ij + vec2(0.0, 1.0)), d = ntexr(ij + vec2(1.0, 1.0));
    precise vec4 top = a + (b - a) * ax;
    precise vec4 bottom = c + (d - c) * ax;
    precise vec4 t = floor((bottom - top) * ay + top + 0.5);
    return clamp(t, 0.0, 255.0);
  }
  return ntexr(floor(vec2(fu, fv)));
}

// ---- The program -----------------------------------------------------------------------------
#ifndef HAL_PROBE
void main() {
  Z = uint(zero) | (wp1 == 1 ? 0x80000000u : 0u);
  precise vec4 c = floor(f_col * 255.0 + cbias);
  precise float f = floor(f_fog * 255.0 + 0.5);
  float depth = f_z;
  vec3 w = vec3(0.0);

  if (V_SNAP == 3) {
    precise vec2 p = gl_FragCoord.xy * vec2(inv_scale, inv_scale_y);
    float dx = rsub(p.x, f_sx.x), dy = rsub(p.y, f_sx.y);
    w.x = rmul(f_sy.w, rmul(f_sy.z, rfma(f_sx.w, dy, rmul(f_sx.z, dx))));
    w.y = rmul(f_sy.w, rmul(f_sy.z, rfma(f_sy.y, dy, rmul(f_sy.x, dx))));
    w.z = rsub(rsub(1.0, w.x), w.y);
    if (w.x < -0.0001 || w.y < -0.0001 || w.z < -0.0001) discard;
    c = vec4(rgour(f_c0.x, f_c1.x, f_c2.x, w), rgour(f_c0.y, f_c1.y, f_c2.y, w), rgour(f_c0.z, f_c1.z, f_c2.z, w),
             rgour(f_c0.w, f_c1.w, f_c2.w, w));
    f = rgour(f_ta.w, f_tb.w, f_tq.w, w);
    precise float zd = tzint(f_zz.xyz, w) * p2;
    depth = clamp(zd, 0.0, 1.0);
  } else if (V_SNAP == 5) {
    vec2 p = gl_FragCoord.xy;
    vec2 v0 = f_sx.xy, v1 = f_sx.zw, v2 = f_sy.xy;
    // Edge k runs from corner k + 1 to corner k + 2.
    precise float area = (v1.x - v0.x) * (v2.y - v0.y) - (v1.y - v0.y) * (v2.x - v0.x);
    vec2 from[3] = vec2[3](v1, v2, v0);
    vec2 to[3] = vec2[3](v2, v0, v1);
    for (int k = 0; k < 3; k++) {
      vec2 a = from[k], b = to[k];
      precise float e = ((p.y - a.y) * (b.x - a.x) - (p.x - a.x) * (b.y - a.y)) / area;
      bool owned = a.y == b.y ? ((area > 0.0) == (b.x < a.x)) : ((area > 0.0) == (b.y > a.y));
      if (e < 0.0 || (e == 0.0 && !owned)) discard;
      w[k] = e;
    }
    precise float w2 = 1.0 - w.x - w.y;
    w.z = w2;
    for (int k = 0; k < 4; k++) {
      precise float g = f_c2[k] + (f_c0[k] - f_c2[k]) * w.x + (f_c1[k] - f_c2[k]) * w.y;
      c[k] = clamp(trunc(g), 0.0, 255.0);
    }
    precise float fg = f_tq.w + (f_ta.w - f_tq.w) * w.x + (f_tb.w - f_tq.w) * w.y;
    f = clamp(trunc(fg), 0.0, 255.0);
    precise float zi = f_zz.x * w.x + f_zz.y * w.y + f_zz.z * w.z;
    precise float zd = floor(zi + 0.5) / p2;
    depth = clamp(zd, 0.0, 1.0);
  }

  precise vec4 o = c;
  if (V_TEX) {
    vec2 size = vec2(tex_w, tex_h);
    precise vec2 uv = persp != 0 ? f_uvq.xy / f_uvq.z : f_uvq.xy;
    precise vec2 ts = uv * size;
    if (V_SNAP == 3) {
      if (persp != 0) {
        float q = rlerp(f_tq.x, f_tq.y, f_tq.z, w);
        if (abs(q) <= 1e-8) q = 1.0;
        float iq = rdiv(1.0, q);
        ts = vec2(rmul(rmul(rlerp(f_ta.x, f_ta.y, f_ta.z, w), iq), tex_w),
                  rmul(rmul(rlerp(f_tb.x, f_tb.y, f_tb.z, w), iq), tex_h));
      } else {
        ts = vec2(float(int(trunc(rlerp(f_ta.x, f_ta.y, f_ta.z, w))) & 0xFFFF) / 16.0,
                  float(int(trunc(rlerp(f_tb.x, f_tb.y, f_tb.z, w))) & 0xFFFF) / 16.0);
      }
    } else if (V_SNAP == 2) {
      precise vec2 p = gl_FragCoord.xy * vec2(inv_scale, inv_scale_y);
      ts = vec2(rcoord(rsub(p.x, f_sx.x), f_sx, tex_w), rcoord(rsub(p.y, f_sy.x), f_sy, tex_h));
    }
    precise vec2 tc = V_SNAP == 1 ? floor(floor(ts * 16.0 + 0.5) / 16.0) : V_SNAP >= 2 ? trunc(ts) : floor(ts);

    vec4 t;
    if (V_SNAP == 5) {
      precise float q = w.x * f_tq.x + w.y * f_tq.y + w.z * f_tq.z;
      precise float su = w.x * f_ta.x * f_tq.x + w.y * f_ta.y * f_tq.y + w.z * f_ta.z * f_tq.z;
      precise float tv = w.x * f_tb.x * f_tq.x + w.y * f_tb.y * f_tq.y + w.z * f_tb.z * f_tq.z;
      if (q != 0.0) {
        su = su / q;
        tv = tv / q;
      }
      precise float fu = su * (wu == 2 ? 1.0 : tex_w);
      precise float fv = tv * (wv == 2 ? 1.0 : tex_h);
      t = native_fetch(fu, fv);
    } else if (V_SNAP == 4) {
      vec2 p = gl_FragCoord.xy;
      precise float u = (p.x - f_sx.x) / (f_sx.y - f_sx.x) * (f_sx.w - f_sx.z) + f_sx.z;
      precise float v = (p.y - f_sy.x) / (f_sy.y - f_sy.x) * (f_sy.w - f_sy.z) + f_sy.z;
      precise float fu = u * (wu == 2 ? 1.0 : tex_w);
      precise float fv = v * (wv == 2 ? 1.0 : tex_h);
      t = native_fetch(fu, fv);
    } else if (linear > 1.5) {
      vec2 pp = V_SNAP >= 2 ? vec2(rsub(ts.x, 0.5), rsub(ts.y, 0.5)) : ts - 0.5;
      vec2 ij = floor(pp);
      precise vec2 fr = pp - ij;
      vec4 s00 = floor(texture(tex0, (wrap2(ij) + 0.5) / size) * 255.0 + 0.5);
      vec4 s10 = floor(texture(tex0, (wrap2(ij + vec2(1.0, 0.0)) + 0.5) / size) * 255.0 + 0.5);
      vec4 s01 = floor(texture(tex0, (wrap2(ij + vec2(0.0, 1.0)) + 0.5) / size) * 255.0 + 0.5);
      vec4 s11 = floor(texture(tex0, (wrap2(ij + vec2(1.0, 1.0)) + 0.5) / size) * 255.0 + 0.5);
      for (int k = 0; k < 4; k++) {
        if (V_SNAP >= 2) {
          t[k] = rbil1(s00[k], s10[k], s01[k], s11[k], fr);
        } else {
          precise float top = s00[k] + (s10[k] - s00[k]) * fr.x;
          precise float bottom = s01[k] + (s11[k] - s01[k]) * fr.x;
          t[k] = floor(top + (bottom - top) * fr.y + 0.5);
        }
      }
    } else {
      vec4 s = linear != 0.0 ? texture(tex0, uv)
                             : texture(tex0, (wrap2(tc) + (wp0 > 1 ? clamp(ts - tc, 0.0, 0.999) : vec2(0.5))) / size);
      t = floor(s * 255.0 + 0.5);
    }

    if (tfx == 0) {
      o.rgb = min(floor(t.rgb * c.rgb / 128.0), 255.0);
      o.a = tcc != 0 ? min(floor(t.a * c.a / 128.0), 255.0) : c.a;
    } else if (tfx == 1) {
      o.rgb = t.rgb;
      o.a = tcc != 0 ? t.a : c.a;
    } else {
      o.rgb = min(floor(t.rgb * c.rgb / 128.0) + c.a, 255.0);
      o.a = tcc != 0 ? (tfx == 2 ? min(t.a + c.a, 255.0) : t.a) : c.a;
    }
  }

  if (V_FOG) o.rgb = floor(f * o.rgb / 256.0) + floor((255.0 - f) * fogc.rgb / 256.0);

  if (V_ATEST) {
    bool pass = true;
    int a = int(o.a);
    if (atst == 0) pass = false;
    else if (atst == 2) pass = a < aref;
    else if (atst == 3) pass = a <= aref;
    else if (atst == 4) pass = a == aref;
    else if (atst == 5) pass = a >= aref;
    else if (atst == 6) pass = a > aref;
    else if (atst == 7) pass = a != aref;
    if (!pass && (afail == 0 || afail == 2)) discard;
  }

  if (V_XBLEND) {
    vec4 dst = texelFetch(tex1, ivec2(gl_FragCoord.xy), 0);
    ivec3 cd = ivec3(floor(dst.rgb * 255.0 + 0.5));
    int ad = int(floor(dst.a * 128.0 + 0.5));
    ivec3 cs = ivec3(o.rgb);
    int factor = (xc & 3) == 0 ? int(o.a) : (xc & 3) == 1 ? ad : xfix;
    ivec3 A = (xa & 3) == 0 ? cs : (xa & 3) == 1 ? cd : ivec3(0);
    ivec3 B = (xb & 3) == 0 ? cs : (xb & 3) == 1 ? cd : ivec3(0);
    ivec3 D = (xd & 3) == 0 ? cs : (xd & 3) == 1 ? cd : ivec3(0);
    o.rgb = vec3(clamp((((A - B) * factor) >> 7) + D, 0, 255));
  }

  o_colour = vec4(o.rgb / 255.0, min(o.a / 128.0, 1.0));
#if V_DEPTH
  gl_FragDepth = depth;
#endif
}
#else
// A probe of the rounding operations: operands made from the pixel's position by a hash the host
// repeats; the result's bits come out as the four bytes of the pixel.
uint hash(uint x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}
float operand(uint h) { return uintBitsToFloat((h & 0x807FFFFFu) | ((100u + (h >> 8) % 55u) << 23)); }
void main() {
  Z = uint(zero) | (wp1 == 1 ? 0x80000000u : 0u);
  uint i = uint(gl_FragCoord.y) * 1024u + uint(gl_FragCoord.x) + uint(aref) * 1048576u;
  float a = operand(hash(i * 3u)), b = operand(hash(i * 3u + 1u)), d = operand(hash(i * 3u + 2u));
  float r = tfx == 0 ? rmul(a, b) : tfx == 1 ? rdiv(a, b) : tfx == 2 ? rfma(a, b, d) : rsub(a, b);
  // 4 and 5: the error of (1 + 2^-12)^2 by the split and by fma (aref 0 keeps it from folding).
  precise float s = 1.0 + ldexp(1.0, -12) * float(1 + aref);
  precise float ss = s * s;
  if (tfx == 4) r = prod_err(s, s, ss);
  if (tfx == 5) r = fma(s, s, -ss);
  uint bits = floatBitsToUint(r);
  o_colour = vec4(float(bits & 255u), float((bits >> 8) & 255u), float((bits >> 16) & 255u), float(bits >> 24)) / 255.0;
  gl_FragDepth = 0.5;
}
#endif
