// Key lists of the attract objects: reading keys from the game data, the one-key-a-frame walk and
// the two interpolation orders.
#include "game/demos/attract/key_walk.h"

#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

uint32_t ad_table_cell(const uint32_t* table, uint32_t cells, uint32_t index, uint32_t bytes) {
  if (index >= cells) return 0;
  uint32_t a = table[index];
  if (a == 0 || !port_in_memory(a, bytes)) return 0;
  return a;
}

bool ad_key_readable(const ad_key_list& k, uint32_t index) {
  uint64_t need = static_cast<uint64_t>(index + 1) * k.stride;
  if (k.bytes != 0 && need > k.bytes) return false;
  return k.address != 0 && port_in_memory(k.address, need);
}

uint32_t ad_key_time(const ad_key_list& k, uint32_t index) {
  return *port_at<uint32_t>(k.address + index * k.stride);
}

float ad_key_value(const ad_key_list& k, uint32_t index, uint32_t field) {
  return *port_at<float>(k.address + index * k.stride + 4 + 4 * field);
}

ad_walk ad_key_advance(WORK* w, const ad_key_list& k, uint32_t t) { return ad_key_advance_at(w->rtn[2], k, t); }

ad_walk ad_key_advance_at(uint8_t& index, const ad_key_list& k, uint32_t t) {
  int32_t reached;
  return ad_key_snap(index, k, t, &reached);
}

ad_walk ad_key_snap(uint8_t& index, const ad_key_list& k, uint32_t t, int32_t* reached) {
  *reached = -1;
  int32_t d = static_cast<int8_t>(index);
  if (d < 0 || !ad_key_readable(k, static_cast<uint32_t>(d))) return ad_walk_damaged;
  if (t >= ad_key_time(k, static_cast<uint32_t>(d))) {
    if (d >= ad_key_index_max) return ad_walk_damaged;
    *reached = d;
    d++;
    index = static_cast<uint8_t>(d);
    if (!ad_key_readable(k, static_cast<uint32_t>(d))) return ad_walk_damaged;
    if (ad_key_time(k, static_cast<uint32_t>(d)) == k.end) return ad_walk_end;
  }
  return ad_walk_on;
}

float ad_u32_float(uint32_t v) {
  if (v >= (1u << 24)) {
    uint32_t drop = 8 - static_cast<uint32_t>(__builtin_clz(v));
    v &= ~((1u << drop) - 1);
  }
  return static_cast<float>(v);
}

float ad_lerp_quotient(uint32_t t, uint32_t tp, float vp, uint32_t tn, float vn) {
  float e = ps2_float_sub_aligned(vn, vp);
  float q = ps2_float_div(e, ad_u32_float(tn - tp));
  float p = ps2_float_mul(ad_u32_float(t - tp), q);
  return ps2_float_add_aligned(vp, p);
}

float ad_lerp_product(uint32_t t, uint32_t tp, float vp, uint32_t tn, float vn) {
  float e = ps2_float_sub_aligned(vn, vp);
  float p = ps2_float_mul(ad_u32_float(t - tp), e);
  return ps2_float_add_aligned(vp, ps2_float_div(p, ad_u32_float(tn - tp)));
}

float ad_lerp_time_product(uint32_t t, uint32_t tp, float vp, uint32_t tn, float vn) {
  float e = ps2_float_sub_aligned(vn, vp);
  float m = ps2_float_mul(ad_u32_float(t - tp), ad_u32_float(tn - tp));
  return ps2_float_add_aligned(vp, ps2_float_div(e, m));
}

float ad_segment_clamp(float v, float vp, float vn) {
  if (vn > vp) {
    if (v > vn) return vn;
    if (v < vp) return vp;
  } else {
    if (v < vn) return vn;
    if (v > vp) return vp;
  }
  return v;
}

float ad_key_lerp(const ad_key_list& k, uint32_t d, uint32_t field, uint32_t t) {
  if (d == 0) return ad_key_value(k, 0, field);
  return ad_lerp_quotient(t, ad_key_time(k, d - 1), ad_key_value(k, d - 1, field), ad_key_time(k, d),
                          ad_key_value(k, d, field));
}

void ad_path_lerp(const ad_key_list& k, uint32_t path, uint32_t d, uint32_t t, float out[3]) {
  ad_path_lerp_by(&ad_lerp_quotient, k, path, d, t, out);
}

void ad_path_lerp_by(ad_lerp_form lerp, const ad_key_list& k, uint32_t path, uint32_t d, uint32_t t, float out[3]) {
  const float* p = port_at<float>(path);
  if (d == 0) {
    for (uint32_t i = 0; i < 3; i++) out[i] = p[i];
    return;
  }
  uint32_t tp = ad_key_time(k, d - 1);
  uint32_t tn = ad_key_time(k, d);
  for (uint32_t i = 0; i < 3; i++) out[i] = lerp(t, tp, p[3 * (d - 1) + i], tn, p[3 * d + i]);
}

void ad_set3(float* dst, const float* src) {
  for (uint32_t i = 0; i < 3; i++) dst[i] = src[i];
}

void ad_set3(float* dst, float x, float y, float z) {
  dst[0] = x;
  dst[1] = y;
  dst[2] = z;
}

float ad_by10(float v) { return ps2_float_mul(v, 10.0f); }

void ad_by10_3(float* v) {
  for (uint32_t i = 0; i < 3; i++) v[i] = ad_by10(v[i]);
}

const float* ad_point(const void* table, uint32_t bytes, uint32_t index, const char* name, WORK* w) {
  if ((static_cast<uint64_t>(index) + 1) * 12 > bytes) {
    ad_object_damaged(w, name);
    return nullptr;
  }
  return static_cast<const float*>(table) + 3 * index;
}

ad_key_list ad_list_of(const uint32_t* table, uint32_t cells, uint32_t index, const char* name, uint32_t stride,
                       WORK* w, uint32_t end) {
  uint32_t a = ad_table_cell(table, cells, index, 2 * stride);
  if (a == 0) ad_object_damaged(w, name);
  return {a, stride, name, 0, end};
}

bool ad_walk_goes_on(WORK* w, ad_walk r, const ad_key_list& k) {
  if (r == ad_walk_on) return true;
  if (r == ad_walk_end) {
    ad_object_end(w);
  } else {
    ad_object_damaged(w, k.table);
  }
  return false;
}

void ad_object_end(WORK* w) {
  w->shown = 0;
  Push_work(w);
}

void ad_object_damaged(WORK* w, const char* table) {
  port_asm_hole(table);
  ad_object_end(w);
}
