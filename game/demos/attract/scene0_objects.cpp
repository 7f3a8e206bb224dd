// The first scene's objects: grey and alpha fades that turn or stand far away, keyed heights and
// widths at fixed places or along keyed paths, and fade-ins, all timed by the demo clock.
#include "data_symbols.h"
#include "game/demos/attract/key_walk.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t end_flag = 0;    // +5
constexpr uint32_t fade_state = 1;  // +6
constexpr uint8_t variant_turns = 1;
constexpr uint8_t variant_far = 2;
// The turn of the alpha fade in degrees a frame (bits 0x3D3C2D7A) and of the grey fade per
// microsecond of the clock.
constexpr uint32_t turn_step_bits = 0x3D3C2D7Au;
constexpr float turn_per_microsecond = 0.000003f;
constexpr float start_angle = -30.0f;

constexpr uint32_t flag_place = 0x1;
constexpr uint32_t flag_turn_y = 0x4;
constexpr uint32_t flag_scale = 0x10;
constexpr uint32_t flag_alpha = 0x20;
constexpr uint32_t flag_colour = 0x400;

struct fade_window {
  uint32_t start;
  uint32_t unread;
  uint32_t end;
};

uint8_t& key_index(WORK* w) { return w->rtn[2]; }
float& alpha_step(WORK* w) { return *reinterpret_cast<float*>(w->data112); }

// The key list a routine's table cell names.
ad_key_list key_list(const uint32_t* table, uint32_t cells, const char* name, uint32_t stride, WORK* w) {
  return ad_list_of(table, cells, w->kind[1], name, stride, w);
}

ad_key_list fade_list(WORK* w) {
  return key_list(ad_item00_d000_fade, port_data_size_ad_item00_d000_fade / 4, "ad_item00_d000_fade", 8, w);
}
ad_key_list start_list(WORK* w, uint32_t stride) {
  return key_list(ad_time_tbl, port_data_size_ad_time_tbl / 4, "ad_time_tbl", stride, w);
}

// The walk of a keyed routine; false when the object has ended this frame (end key or damage).
bool walk_or_end(WORK* w, const ad_key_list& k) { return ad_walk_goes_on(w, ad_key_advance(w, k, ck_sec), k); }

// The path of +144, checked for the points up to `points`; 0 and the object ended when damaged.
uint32_t path_of(WORK* w, uint32_t points) {
  uint32_t a = ad_table_cell(ad_item00_pos_tbl, port_data_size_ad_item00_pos_tbl / 4,
                             static_cast<uint32_t>(w->speed_x), 12 * points);
  if (a == 0) ad_object_damaged(w, "ad_item00_pos_tbl");
  return a;
}

const fade_window* window_of(WORK* w) {
  uint32_t a = ad_table_cell(sub_time_tbl, port_data_size_sub_time_tbl / 4, static_cast<uint32_t>(w->speed_y),
                             sizeof(fade_window));
  if (a == 0) {
    ad_object_damaged(w, "sub_time_tbl");
    return nullptr;
  }
  return port_at<const fade_window>(a);
}

// Fixed angles of +35 when it is not 0; false when the object has ended.
bool fixed_angles(WORK* w) {
  int32_t r = static_cast<int8_t>(w->kind[3]);
  if (r == 0) return true;
  const float* a = ad_point(ad_item00_rot, port_data_size_ad_item00_rot, static_cast<uint32_t>(r < 0 ? 999 : r),
                          "ad_item00_rot", w);
  if (a == nullptr) return false;
  ad_set3(w->angle, a);
  w->disp_flags |= 0x1F;
  return true;
}

bool fixed_position(WORK* w) {
  const float* p = ad_point(ad_item00_pos, port_data_size_ad_item00_pos, w->kind[1], "ad_item00_pos", w);
  if (p == nullptr) return false;
  ad_set3(w->pos, p);
  return true;
}

// The start step of the keyed routines: the list when its key 0 has come, else {0} (waiting, or
// ended when damaged).
ad_key_list started(WORK* w, uint32_t stride) {
  ad_key_list k = start_list(w, stride);
  if (k.address == 0 || ck_sec < ad_key_time(k, 0)) return {0, stride, k.table};
  w->phase = 1;
  return k;
}

// 1 / (end - now) as the fade-ins form their per-frame step.
float fade_step(uint32_t end) { return ps2_float_div(1.0f, ad_u32_float(end - ck_sec)); }

// The far place and the turn both fades share.
void fade_variant(WORK* w, const float far[3]) {
  if (w->kind[1] == variant_far) {
    ad_set3(w->pos, far);
    w->disp_flags |= flag_place;
  } else if (w->kind[1] == variant_turns) {
    w->angle[1] = start_angle;
    w->disp_flags |= flag_turn_y;
  }
}

// The walk of the two fades: the interpolated value, or false when the object stops (end key:
// finished, the value still set this frame; damage: ended).
bool fade_walk(WORK* w, float* value) {
  ad_key_list k = fade_list(w);
  if (k.address == 0) return false;
  ad_walk r = ad_key_advance(w, k, ck_sec);
  if (r == ad_walk_damaged) {
    ad_object_damaged(w, k.table);
    return false;
  }
  if (r == ad_walk_end) w->rtn[end_flag] = 1;
  *value = ad_key_lerp(k, key_index(w), 0, ck_sec);
  return true;
}

}  // namespace

extern "C" {

int32_t ad_item00_00(WORK* w) {
  if (w->phase == 0) {
    ad_key_list k = fade_list(w);
    if (k.address == 0) return 0;
    float v = ad_key_value(k, 0, 0);
    ad_set3(w->rgb, v, v, v);
    w->disp_flags |= flag_colour | flag_scale;
    w->phase = 1;
    w->shown = 1;
    static const float far[3] = {0.0f, 24.0f, 3800.0f};
    fade_variant(w, far);
    ad_set3(&w->scale_x, 10.0f, 10.0f, 10.0f);
  } else if (w->phase == 1 && w->rtn[end_flag] == 0) {
    float v;
    if (!fade_walk(w, &v)) return 0;
    ad_set3(w->rgb, v, v, v);
    if (w->disp_flags & flag_turn_y) {
      float a = ps2_float_sub_aligned(ps2_float_mul(ad_u32_float(ck_sec), turn_per_microsecond), 30.0f);
      w->angle[1] = a;
      if (a >= 0.0f) {
        w->angle[1] = 0.0f;
        w->disp_flags &= ~flag_turn_y;
      }
    }
  }
  return 0;
}

int32_t ad_item00_01(WORK* w) {
  if (w->phase == 0) {
    ad_key_list k = started(w, 8);
    if (k.address == 0) return 0;
    if (!fixed_position(w)) return 0;
    w->disp_flags |= flag_scale | flag_place;
    if (!fixed_angles(w)) return 0;
    w->shown = 1;
    key_index(w) = 1;
    ad_set3(&w->scale_x, 10.0f, ad_key_value(k, 0, 0), 10.0f);
    w->scale_y = ad_by10(w->scale_y);
    ad_by10_3(w->pos);
  } else if (w->phase == 1) {
    ad_key_list k = start_list(w, 8);
    if (k.address == 0 || !walk_or_end(w, k)) return 0;
    w->scale_y = ad_by10(ad_key_lerp(k, key_index(w), 0, ck_sec));
  }
  return 0;
}

int32_t ad_item00_02(WORK* w) {
  if (w->phase == 0) {
    ad_key_list k = started(w, 12);
    if (k.address == 0) return 0;
    if (!fixed_position(w)) return 0;
    w->disp_flags |= flag_scale | flag_place;
    if (!fixed_angles(w)) return 0;
    if (w->speed_x != 0) {
      uint32_t path = path_of(w, 1);
      if (path == 0) return 0;
      ad_set3(w->pos, port_at<const float>(path));
    }
    w->shown = 1;
    key_index(w) = 1;
    ad_set3(&w->scale_x, ad_key_value(k, 0, 0), ad_key_value(k, 0, 1), 1.0f);
    w->scale_x = ad_by10(w->scale_x);
    w->scale_y = ad_by10(w->scale_y);
    w->scale_z = ad_by10(w->scale_z);
    ad_by10_3(w->pos);
  } else if (w->phase == 1) {
    ad_key_list k = start_list(w, 12);
    if (k.address == 0 || !walk_or_end(w, k)) return 0;
    uint32_t d = key_index(w);
    if (w->speed_x != 0) {
      uint32_t path = path_of(w, d + 1);
      if (path == 0) return 0;
      ad_path_lerp(k, path, d, ck_sec, w->pos);
      ad_by10_3(w->pos);
    }
    w->scale_x = ad_by10(ad_key_lerp(k, d, 0, ck_sec));
    w->scale_y = ad_by10(ad_key_lerp(k, d, 1, ck_sec));
  }
  return 0;
}

int32_t ad_item00_03(WORK* w) {
  if (w->phase == 0) {
    ad_key_list k = started(w, 8);
    if (k.address == 0) return 0;
    if (!fixed_position(w)) return 0;
    w->alpha = 0.0f;
    alpha_step(w) = fade_step(ad_key_time(k, 1));
    w->shown = 1;
    w->disp_flags |= flag_alpha | flag_place;
  } else if (w->phase == 1 && w->rtn[end_flag] == 0) {
    ad_key_list k = start_list(w, 8);
    if (k.address == 0) return 0;
    if (ck_sec < ad_key_time(k, 1)) {
      w->alpha = ps2_float_add_aligned(w->alpha, alpha_step(w));
    } else {
      w->alpha = 1.0f;
      w->rtn[end_flag] = 1;
      w->disp_flags &= ~flag_alpha;
    }
  }
  return 0;
}

}  // extern "C"

namespace {

// The keyed height (and with `depth_too` depth) along a path with a fade-in window.
void path_height(WORK* w, bool depth_too) {
  if (w->phase == 0) {
    ad_key_list k = started(w, 8);
    if (k.address == 0) return;
    uint32_t path = path_of(w, 1);
    if (path == 0) return;
    ad_set3(w->pos, port_at<const float>(path));
    float v = ad_key_value(k, 0, 0);
    ad_set3(&w->scale_x, 1.0f, v, depth_too ? v : 1.0f);
    w->alpha = 0.0f;
    key_index(w) = 1;
    w->shown = 1;
    w->disp_flags |= flag_place | flag_scale | flag_alpha;
    return;
  }
  if (w->phase != 1) return;
  ad_key_list k = start_list(w, 8);
  if (k.address == 0 || !walk_or_end(w, k)) return;
  uint32_t d = key_index(w);
  uint32_t path = path_of(w, d + 1);
  if (path == 0) return;
  ad_path_lerp(k, path, d, ck_sec, w->pos);
  float v = ad_key_lerp(k, d, 0, ck_sec);
  w->scale_y = v;
  if (depth_too) w->scale_z = v;
  const fade_window* f = window_of(w);
  if (f == nullptr) return;
  uint8_t& state = w->rtn[fade_state];
  if (state == 0) {
    if (ck_sec >= f->start) {
      state = 1;
      alpha_step(w) = fade_step(f->end);
    }
  } else if (state == 1) {
    if (ck_sec >= f->end) {
      w->alpha = 1.0f;
      state = 2;
      w->disp_flags &= ~flag_alpha;
    } else {
      w->alpha = ps2_float_add_aligned(w->alpha, alpha_step(w));
    }
  }
}

}  // namespace

extern "C" {

int32_t ad_item00_04(WORK* w) {
  path_height(w, false);
  return 0;
}

int32_t ad_item00_05(WORK* w) {
  path_height(w, true);
  return 0;
}

int32_t ad_item00_06(WORK* w) {
  bool in_list0 = w->list == 0;
  if (w->phase == 0) {
    ad_key_list k = fade_list(w);
    if (k.address == 0) return 0;
    w->alpha = ad_key_value(k, 0, 0);
    w->disp_flags |= flag_alpha;
    w->phase = 1;
    w->shown = 1;
    static const float far_list0[3] = {0.0f, 24.0f, 3800.0f};
    static const float far_other[3] = {0.0f, 2.4f, 380.0f};
    fade_variant(w, in_list0 ? far_list0 : far_other);
    if (in_list0) {
      ad_set3(&w->scale_x, 10.0f, 10.0f, 10.0f);
      w->disp_flags |= flag_scale;
    }
  } else if (w->phase == 1 && w->rtn[end_flag] == 0) {
    float v;
    if (!fade_walk(w, &v)) return 0;
    w->alpha = v;
    if (w->disp_flags & flag_turn_y) {
      float a = ps2_float_add_aligned(w->angle[1], ps2_float_value(turn_step_bits));
      w->angle[1] = a;
      if (a >= 0.0f) {
        w->angle[1] = 0.0f;
        w->disp_flags &= ~flag_turn_y;
      }
    }
  }
  return 0;
}

}  // extern "C"
