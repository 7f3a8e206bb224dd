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
  return k.address != 0 && port_in_memory(k.address, static_cast<uint64_t>(index + 1) * k.stride);
}

uint32_t ad_key_time(const ad_key_list& k, uint32_t index) {
  return *port_at<uint32_t>(k.address + index * k.stride);
}

float ad_key_value(const ad_key_list& k, uint32_t index, uint32_t field) {
  return *port_at<float>(k.address + index * k.stride + 4 + 4 * field);
}

ad_walk ad_key_advance(WORK* w, const ad_key_list& k, uint32_t t) {
  int32_t d = static_cast<int8_t>(w->rtn[2]);
  if (d < 0 || !ad_key_readable(k, static_cast<uint32_t>(d))) return ad_walk_damaged;
  if (t >= ad_key_time(k, static_cast<uint32_t>(d))) {
    if (d >= ad_key_index_max) return ad_walk_damaged;
    d++;
    w->rtn[2] = static_cast<uint8_t>(d);
    if (!ad_key_readable(k, static_cast<uint32_t>(d))) return ad_walk_damaged;
    if (ad_key_time(k, static_cast<uint32_t>(d)) == ad_key_end_time) return ad_walk_end;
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

float ad_key_lerp(const ad_key_list& k, uint32_t d, uint32_t field, uint32_t t) {
  if (d == 0) return ad_key_value(k, 0, field);
  return ad_lerp_quotient(t, ad_key_time(k, d - 1), ad_key_value(k, d - 1, field), ad_key_time(k, d),
                          ad_key_value(k, d, field));
}

void ad_path_lerp(const ad_key_list& k, uint32_t path, uint32_t d, uint32_t t, float out[3]) {
  const float* p = port_at<float>(path);
  uint32_t tp = ad_key_time(k, d - 1);
  uint32_t tn = ad_key_time(k, d);
  for (uint32_t i = 0; i < 3; i++) out[i] = ad_lerp_quotient(t, tp, p[3 * (d - 1) + i], tn, p[3 * d + i]);
}

void ad_object_end(WORK* w) {
  w->shown = 0;
  Push_work(w);
}

void ad_object_damaged(WORK* w, const char* table) {
  port_asm_hole(table);
  ad_object_end(w);
}
