// The third scene's objects: a far backdrop, travellers along keyed paths (some tilted a quarter
// turn), models standing for a keyed time, and models whose texture offset steps through keys,
// in place or along a keyed path, all timed by the demo clock.
#include "data_symbols.h"
#include "game/demos/attract/key_walk.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t flag_place = 0x1;
constexpr uint32_t flag_tilt = 0x2;
constexpr uint32_t flag_scale = 0x10;
constexpr uint32_t flag_texture = 0x4000;
constexpr float backdrop_z = -35000.0f;
constexpr int32_t tilt_up = 1;
constexpr int32_t tilt_down = 2;
// Texture keys {time; u; v} and path keys {time; x, y, z}.
constexpr uint32_t key_uv = 12;
constexpr uint32_t key_path = 16;

uint8_t& list_key(WORK* w) { return w->rtn[2]; }  // +7
uint8_t& path_key(WORK* w) { return w->rtn[1]; }  // +6
bool animates_texture(WORK* w) { return w->accel_x == 0; }  // +152
uint32_t second(WORK* w) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(w->kind[3]))); }

ad_key_list time_list(WORK* w) {
  return ad_list_of(ad_item20_time_tbl, port_data_size_ad_item20_time_tbl / 4, w->kind[1], "ad_item20_time_tbl", 4, w);
}
ad_key_list uv_list(WORK* w) {
  return ad_list_of(ad_item20_uv_tbl, port_data_size_ad_item20_uv_tbl / 4, w->kind[1], "ad_item20_uv_tbl", key_uv, w);
}
ad_key_list path_list(WORK* w) {
  return ad_list_of(ad_item20_post_tbl, port_data_size_ad_item20_post_tbl / 4, second(w), "ad_item20_post_tbl",
                    key_path, w);
}

// The path of +35 with at least `points` points; 0 and the object ended when damaged.
uint32_t path_of(WORK* w, uint32_t points) {
  uint32_t a = ad_table_cell(ad_item20_pos_tbl, port_data_size_ad_item20_pos_tbl / 4, second(w), 12 * points);
  if (a == 0) ad_object_damaged(w, "ad_item20_pos_tbl");
  return a;
}

ad_key_list started(WORK* w, const ad_key_list& k) {
  if (k.address == 0 || ck_sec < ad_key_time(k, 0)) return {0, k.stride, k.table};
  w->phase = 1;
  return k;
}

// The start of a texture object: offset of key 0 unless +152 leaves it off.
void texture_start(WORK* w, const ad_key_list& u) {
  w->disp_flags |= flag_place;
  if (animates_texture(w)) {
    w->tex_scroll[0] = ad_key_value(u, 0, 0);
    w->tex_scroll[1] = ad_key_value(u, 0, 1);
    w->disp_flags |= flag_texture;
  }
  w->shown = 1;
}

// The texture walk: a reached key gives its own offset; between keys u is already the next
// key's and v moves toward it, held within the two. False when the object has ended.
bool texture_walk(WORK* w) {
  ad_key_list u = uv_list(w);
  if (u.address == 0) return false;
  int32_t reached;
  ad_walk r = ad_key_snap(list_key(w), u, ck_sec, &reached);
  if (r == ad_walk_damaged) {
    ad_object_damaged(w, u.table);
    return false;
  }
  if (animates_texture(w)) {
    if (reached >= 0) {
      w->tex_scroll[0] = ad_key_value(u, static_cast<uint32_t>(reached), 0);
      w->tex_scroll[1] = ad_key_value(u, static_cast<uint32_t>(reached), 1);
    } else {
      uint32_t d = list_key(w);
      w->tex_scroll[0] = ad_key_value(u, d, 0);
      if (d > 0) {
        float vp = ad_key_value(u, d - 1, 1), vn = ad_key_value(u, d, 1);
        w->tex_scroll[1] = ad_segment_clamp(ad_key_lerp(u, d, 1, ck_sec), vp, vn);
      }
    }
  }
  return ad_walk_goes_on(w, r, u);
}

}  // namespace

extern "C" {

int32_t ad_item20_00(WORK* w) {
  if (w->phase != 0) return 0;
  ad_set3(w->pos, 0.0f, 0.0f, backdrop_z);
  w->shown = 1;
  w->phase = 1;
  ad_set3(&w->scale_x, 10.0f, 10.0f, 10.0f);
  w->disp_flags |= flag_place | flag_scale;
  return 0;
}

int32_t ad_item20_01(WORK* w) {
  if (w->phase == 0) {
    if (started(w, time_list(w)).address == 0) return 0;
    uint32_t path = path_of(w, 1);
    if (path == 0) return 0;
    ad_set3(w->pos, port_at<const float>(path));
    w->disp_flags |= flag_place;
    if (w->speed_x == tilt_up || w->speed_x == tilt_down) {
      w->angle[0] = w->speed_x == tilt_up ? 90.0f : -90.0f;
      w->disp_flags |= flag_tilt;
    }
    ad_set3(&w->scale_x, 10.0f, 10.0f, 10.0f);
    ad_by10_3(w->pos);
    w->shown = 1;
    w->disp_flags |= flag_scale;
    return 0;
  }
  if (w->phase != 1) return 0;
  ad_key_list t = time_list(w);
  if (t.address == 0 || !ad_walk_goes_on(w, ad_key_advance(w, t, ck_sec), t)) return 0;
  uint32_t path = path_of(w, list_key(w) + 1u);
  if (path == 0) return 0;
  ad_path_lerp_by(&ad_lerp_quotient, t, path, list_key(w), ck_sec, w->pos);
  ad_by10_3(w->pos);
  return 0;
}

int32_t ad_item20_02(WORK* w) {
  if (w->phase == 0) {
    if (started(w, time_list(w)).address == 0) return 0;
    uint32_t path = path_of(w, 1);
    if (path == 0) return 0;
    ad_set3(w->pos, port_at<const float>(path));
    ad_set3(&w->scale_x, 10.0f, 10.0f, 10.0f);
    w->shown = 1;
    ad_by10_3(w->pos);
    w->disp_flags |= flag_place | flag_scale;
    return 0;
  }
  if (w->phase != 1) return 0;
  ad_key_list t = time_list(w);
  if (t.address != 0) ad_walk_goes_on(w, ad_key_advance(w, t, ck_sec), t);
  return 0;
}

int32_t ad_item20_03(WORK* w) {
  if (w->phase == 0) {
    ad_key_list u = started(w, uv_list(w));
    if (u.address == 0) return 0;
    const float* p = ad_point(ad_item20_uv_pos, port_data_size_ad_item20_uv_pos, w->kind[1], "ad_item20_uv_pos", w);
    if (p == nullptr) return 0;
    ad_set3(w->pos, p);
    texture_start(w, u);
    return 0;
  }
  if (w->phase == 1) texture_walk(w);
  return 0;
}

int32_t ad_item20_04(WORK* w) {
  if (w->phase == 0) {
    ad_key_list u = started(w, uv_list(w));
    if (u.address == 0) return 0;
    ad_key_list q = path_list(w);
    if (q.address == 0) return 0;
    ad_set3(w->pos, ad_key_value(q, 0, 0), ad_key_value(q, 0, 1), ad_key_value(q, 0, 2));
    texture_start(w, u);
    return 0;
  }
  if (w->phase != 1 || !texture_walk(w)) return 0;
  ad_key_list q = path_list(w);
  if (q.address == 0 || !ad_walk_goes_on(w, ad_key_advance_at(path_key(w), q, ck_sec), q)) return 0;
  for (uint32_t i = 0; i < 3; i++) w->pos[i] = ad_key_lerp(q, path_key(w), i, ck_sec);
  return 0;
}

}  // extern "C"
