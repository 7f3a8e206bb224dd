// The second scene's crowd: a far backdrop, grey-level models that grow and turn by frame keys,
// travellers along keyed paths (one tilted that fades out), models that snap to their keys or
// pulse, and flames with their flipbook textures, timed by the demo clock or their own frames.
#include "data_symbols.h"
#include "game/demos/attract/key_walk.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t flag_place = 0x1;
constexpr uint32_t flag_scale = 0x10;
constexpr uint32_t flag_alpha = 0x20;
// Every set below contains the place and scale bits 0x11. Bit 0x4 goes with an angle about y, 0x2
// with one about x, 0x400 with the colour and 0x4000 with a texture offset, so 0x415 is place,
// scale, turn and colour.
constexpr uint32_t flags_grey = 0x415;
constexpr uint32_t flags_keyed = 0x15;
constexpr uint32_t flags_facing = 0x111;
constexpr uint32_t flags_tilted = 0x17;
constexpr uint32_t flags_textured = 0x4011;
constexpr uint32_t flags_plain = flag_place | flag_scale;

// Frames the tilted traveller moves before it fades; at 0.025 a frame the fade then takes about 40
// more.
constexpr int16_t fade_after = 120;
constexpr float fade_step = 0.025f;
constexpr float backdrop_z = -60000.0f;
// Keys {time; scale x, y, z; rotation about y} and the flames' {frame; scale x, y, z; y offset}.
constexpr uint32_t key20 = 20;
constexpr uint32_t field_turn = 3;
constexpr uint32_t field_rise = 3;
// The first selectors past this share the places of the ones below it.
constexpr uint32_t place_split = 56;
constexpr uint32_t flipbook_from = 7;
constexpr uint32_t flame_u_from = 5;
constexpr float flame_u = 0.375f;

// These accessors overlap: +6 is a key index or the fade flag, +7 a key index or the texture
// state. A routine must keep to one meaning of each byte, so the flames cannot also walk the clock
// list through clock_key.
uint8_t& clock_key(WORK* w) { return w->rtn[2]; }    // +7
uint8_t& frame_key(WORK* w) { return w->rtn[1]; }    // +6
uint8_t& fade_flag(WORK* w) { return w->rtn[1]; }    // +6 of the tilted traveller
uint8_t& tex_state(WORK* w) { return w->rtn[2]; }    // +7 of the flames
float& rise(WORK* w) { return w->rate[1]; }          // +88
float& base_y(WORK* w) { return *reinterpret_cast<float*>(w->data112 + 4); }  // +116
// Read as signed, so 0xFF is -1; cast to an unsigned index it becomes 4294967295, which lies past
// any table and ends the object as damaged.
int32_t second(WORK* w) { return static_cast<int8_t>(w->kind[3]); }

ad_key_list clock_list(WORK* w) {
  return ad_list_of(ad_time10_time_tbl, port_data_size_ad_time10_time_tbl / 4, w->kind[1], "ad_time10_time_tbl", 8,
                    w);
}
// ad_item10_01 walks these lists by its own frame count, ad_item10_04 and ad_item10_05 by the demo
// clock, so the unit of the key times depends on which routine names the list.
ad_key_list scale_list(WORK* w, int32_t index) {
  return ad_list_of(ad_time10_time01_tbl, port_data_size_ad_time10_time01_tbl / 4, static_cast<uint32_t>(index),
                    "ad_time10_time01_tbl", key20, w);
}
ad_key_list flame_list(WORK* w) {
  return ad_list_of(ad_item10_honou, port_data_size_ad_item10_honou / 4, static_cast<uint32_t>(second(w)),
                    "ad_item10_honou", key20, w);
}

// The position list of +35 with at least `points` points; 0 and the object ended when damaged.
uint32_t path_of(WORK* w, uint32_t points) {
  uint32_t a = ad_table_cell(ad_time10_mv_pos_tbl, port_data_size_ad_time10_mv_pos_tbl / 4,
                             static_cast<uint32_t>(second(w)), 12 * points);
  if (a == 0) ad_object_damaged(w, "ad_time10_mv_pos_tbl");
  return a;
}

const float* place_of(WORK* w, uint32_t index) {
  return ad_point(ad_item10_pos, port_data_size_ad_item10_pos, index, "ad_item10_pos", w);
}
const float* split_place(WORK* w) {
  // Selector 55 takes place 55, while 56 takes place 0 and 57 place 1.
  uint32_t n = w->kind[1];
  return place_of(w, n < place_split ? n : n - place_split);
}

// The start step: the list once the clock has reached its key 0 (the phase then 1), else {0}.
ad_key_list started(WORK* w, const ad_key_list& k) {
  // A zero address means either waiting or damaged, and callers return at once for both. While
  // waiting the phase stays 0, so the start is tried again next frame; once it is 1, the caller
  // has to finish its set-up in the same call.
  if (k.address == 0 || ck_sec < ad_key_time(k, 0)) return {0, k.stride, k.table};
  w->phase = 1;
  return k;
}

// The start of the objects placed by their first selector: the clock list once its key 0 has
// come and the place, now the position; nullptr while waiting or when damaged.
const float* started_in_place(WORK* w, ad_key_list* c) {
  *c = started(w, clock_list(w));
  if (c->address == 0) return nullptr;
  const float* p = split_place(w);
  // The position is stored before the multiplication by 10, which the callers do last; the
  // returned pointer still gives them the unmultiplied height.
  if (p != nullptr) ad_set3(w->pos, p);
  return p;
}

// Fields 0-2 of key 0 (or of the interpolation at d) as the scale.
void key_scale(WORK* w, const ad_key_list& k, uint32_t d, uint32_t t) {
  w->scale_x = ad_key_lerp(k, d, 0, t);
  w->scale_y = ad_key_lerp(k, d, 1, t);
  w->scale_z = ad_key_lerp(k, d, 2, t);
}
void key_scale_at(WORK* w, const ad_key_list& k, uint32_t d) {
  ad_set3(&w->scale_x, ad_key_value(k, d, 0), ad_key_value(k, d, 1), ad_key_value(k, d, 2));
}
void key0_scale(WORK* w, const ad_key_list& k) { key_scale_at(w, k, 0); }

// Needs d of at least 1, as it reads key d - 1. This is not a straight line between the keys: with
// times 100 and 110 and values 0 and 50, time 101 gives 50 / (1 x 10) = 5 and time 105 gives 50 /
// (5 x 10) = 1.
float time_product(const ad_key_list& k, uint32_t d, float vp, float vn) {
  return ad_lerp_time_product(ck_sec, ad_key_time(k, d - 1), vp, ad_key_time(k, d), vn);
}

// The frame timer, read as a signed number.
uint32_t frames_now(WORK* w) { return static_cast<uint32_t>(static_cast<int32_t>(w->timer0)); }

// Runs before frames_now, so a timer started at 0 gives 1 on the first walked frame.
void frame_tick(WORK* w) { w->timer0 = static_cast<int16_t>(w->timer0 + 1); }

}  // namespace

extern "C" {

// Set up once and then left alone; it walks no list, so nothing in this routine ends it.
int32_t ad_item10_00(WORK* w) {
  if (w->phase != 0) return 0;
  ad_set3(w->pos, 0.0f, 0.0f, backdrop_z);
  ad_set3(&w->scale_x, 10.0f, 10.0f, 10.0f);
  w->disp_flags |= flags_plain;
  w->shown = 1;
  w->phase = 1;
  return 0;
}

// Runs two walks side by side: the clock list gives the grey level through +7, and the scale list,
// timed by frames since the start, gives size and turn through +6. Whichever reaches its end key
// first ends the object.
int32_t ad_item10_01(WORK* w) {
  if (w->phase == 0) {
    ad_key_list c;
    const float* p = started_in_place(w, &c);
    if (p == nullptr) return 0;
    float grey = ad_key_value(c, 0, 0);
    ad_set3(w->rgb, grey, grey, grey);
    w->timer0 = 0;
    ad_key_list k = scale_list(w, second(w));
    if (k.address == 0) return 0;
    key0_scale(w, k);
    w->angle[1] = ad_key_value(k, 0, field_turn);
    w->shown = 1;
    w->disp_flags |= flags_grey;
    // Only selector 0 has a moving height. Its base is kept without the factor 10, so that each
    // frame can add a new offset to it and multiply once.
    if (w->kind[1] == 0) {
      base_y(w) = p[1];
      rise(w) = ad_item10_pos0100[0];
      w->pos[1] = ps2_float_add_aligned(p[1], rise(w));
    }
    ad_by10_3(&w->scale_x);
    ad_by10_3(w->pos);
    return 0;
  }
  if (w->phase != 1) return 0;
  ad_key_list c = clock_list(w);
  if (c.address == 0 || !ad_walk_goes_on(w, ad_key_advance(w, c, ck_sec), c)) return 0;
  uint32_t d = clock_key(w);
  // At d = 0 there is no earlier key to start from, so key 0's value is taken as it is.
  float grey = d == 0 ? ad_key_value(c, 0, 0) : time_product(c, d, ad_key_value(c, d - 1, 0), ad_key_value(c, d, 0));
  ad_set3(w->rgb, grey, grey, grey);
  if (w->kind[1] == 0) {
    // The first clock list is the one whose keys the y offsets follow.
    if (d >= port_data_size_ad_item10_pos0100 / 4) {
      ad_object_damaged(w, "ad_item10_pos0100");
      return 0;
    }
    rise(w) = d == 0 ? ad_item10_pos0100[0] : time_product(c, d, ad_item10_pos0100[d - 1], ad_item10_pos0100[d]);
    // Only y is rebuilt; x and z keep the values already multiplied at the start.
    w->pos[1] = ad_by10(ps2_float_add_aligned(base_y(w), rise(w)));
  }
  ad_key_list k = scale_list(w, second(w));
  if (k.address == 0) return 0;
  frame_tick(w);
  uint32_t f = frames_now(w);
  if (!ad_walk_goes_on(w, ad_key_advance_at(frame_key(w), k, f), k)) return 0;
  w->angle[1] = ad_key_lerp(k, frame_key(w), field_turn, f);
  key_scale(w, k, frame_key(w), f);
  ad_by10_3(&w->scale_x);
  return 0;
}

// Starts at a place from the place table; from the next frame on, the path of the second selector
// replaces that position entirely.
int32_t ad_item10_02(WORK* w) {
  if (w->phase == 0) {
    ad_key_list c;
    const float* p = started_in_place(w, &c);
    if (p == nullptr) return 0;
    ad_set3(&w->scale_x, 10.0f, 10.0f, 10.0f);
    w->shown = 1;
    ad_by10_3(w->pos);
    w->disp_flags |= flags_plain;
    return 0;
  }
  if (w->phase != 1) return 0;
  ad_key_list c = clock_list(w);
  if (c.address == 0 || !ad_walk_goes_on(w, ad_key_advance(w, c, ck_sec), c)) return 0;
  // Interpolating toward point d reads points d - 1 and d, so d + 1 points must be readable: d = 3
  // needs four, or 48 bytes.
  uint32_t path = path_of(w, clock_key(w) + 1u);
  if (path == 0) return 0;
  ad_path_lerp_by(&ad_lerp_quotient, c, path, clock_key(w), ck_sec, w->pos);
  ad_by10_3(w->pos);
  return 0;
}

// Moves and turns by the clock list while timer0 counts down to the fade. The object ends at the
// list's end key or when alpha runs out, whichever comes first.
int32_t ad_item10_03(WORK* w) {
  if (w->phase == 0) {
    ad_key_list c = started(w, clock_list(w));
    if (c.address == 0) return 0;
    uint32_t path = path_of(w, 1);
    if (path == 0) return 0;
    w->timer0 = fade_after;
    w->angle[0] = 90.0f;
    ad_set3(w->pos, port_at<const float>(path));
    ad_set3(&w->scale_x, 10.0f, 10.0f, 10.0f);
    w->shown = 1;
    w->angle[1] = ad_key_value(c, 0, 0);
    ad_by10_3(w->pos);
    w->disp_flags |= flags_tilted;
    return 0;
  }
  if (w->phase != 1) return 0;
  ad_key_list c = clock_list(w);
  if (c.address == 0 || !ad_walk_goes_on(w, ad_key_advance(w, c, ck_sec), c)) return 0;
  uint32_t d = clock_key(w);
  uint32_t path = path_of(w, d + 1);
  if (path == 0) return 0;
  w->angle[1] = ad_key_lerp(c, d, 0, ck_sec);
  ad_path_lerp_by(&ad_lerp_quotient, c, path, d, ck_sec, w->pos);
  ad_by10_3(w->pos);
  if (fade_flag(w) != 0) {
    w->alpha = ps2_float_sub_aligned(w->alpha, fade_step);
    if (w->alpha <= 0.0f) ad_object_end(w);
  } else {
    w->timer0 = static_cast<int16_t>(w->timer0 - 1);
    if (w->timer0 <= 0) {
      // Alpha starts from 1 on the frame the flag is set, and the first step is taken off on the
      // next one.
      w->alpha = 1.0f;
      fade_flag(w) = 1;
      w->disp_flags |= flag_alpha;
    }
  }
  return 0;
}

// Scale and position follow the same keys by the demo clock. On the frame a key is reached its
// exact values are used, without interpolation. The turn is read from key 0 at the start and does
// not change afterwards.
int32_t ad_item10_04(WORK* w) {
  if (w->phase == 0) {
    ad_key_list k = started(w, scale_list(w, w->kind[1]));
    if (k.address == 0) return 0;
    uint32_t path = path_of(w, 1);
    if (path == 0) return 0;
    ad_set3(w->pos, port_at<const float>(path));
    key0_scale(w, k);
    int16_t m = w->frame_no;
    if (m == 39 || m == 40 || m == 45 || m == 46) {
      w->disp_flags |= flags_facing;  // turned toward the camera, so no turn of its own
    } else {
      w->disp_flags |= flags_keyed;
      w->angle[1] = ad_key_value(k, 0, field_turn);
    }
    w->shown = 1;
    ad_by10_3(&w->scale_x);
    ad_by10_3(w->pos);
    return 0;
  }
  if (w->phase != 1) return 0;
  ad_key_list k = scale_list(w, w->kind[1]);
  if (k.address == 0) return 0;
  int32_t reached;
  ad_walk r = ad_key_snap(clock_key(w), k, ck_sec, &reached);
  // Damage is handled before the key number is used, since the next key may not be readable.
  if (r == ad_walk_damaged) {
    ad_object_damaged(w, k.table);
    return 0;
  }
  // The walk has already moved the index past a reached key. When key 2 is reached the index is 3,
  // so d has to come from reached to take key 2 and point 2.
  uint32_t d = reached >= 0 ? static_cast<uint32_t>(reached) : clock_key(w);
  uint32_t path = path_of(w, d + 1);
  if (path == 0) return 0;
  if (reached >= 0) {
    key_scale_at(w, k, d);
    ad_set3(w->pos, port_at<const float>(path) + 3 * d);
  } else {
    key_scale(w, k, d, ck_sec);
    ad_path_lerp_by(&ad_lerp_quotient, k, path, d, ck_sec, w->pos);
  }
  // The walk's result is acted on only after the key's values are set. An object that ends here is
  // hidden, so leaving out the multiplication by 10 does not show.
  if (!ad_walk_goes_on(w, r, k)) return 0;
  ad_by10_3(&w->scale_x);
  ad_by10_3(w->pos);
  return 0;
}

// Stands at the place of its second selector with key 0's turn; only the scale is walked, by the
// demo clock.
int32_t ad_item10_05(WORK* w) {
  if (w->phase == 0) {
    ad_key_list k = started(w, scale_list(w, w->kind[1]));
    if (k.address == 0) return 0;
    const float* p = place_of(w, static_cast<uint32_t>(second(w)));
    if (p == nullptr) return 0;
    ad_set3(w->pos, p);
    key0_scale(w, k);
    w->angle[1] = ad_key_value(k, 0, field_turn);
    w->shown = 1;
    w->disp_flags |= flags_keyed;
    ad_by10_3(&w->scale_x);
    ad_by10_3(w->pos);
    return 0;
  }
  if (w->phase != 1) return 0;
  ad_key_list k = scale_list(w, w->kind[1]);
  if (k.address == 0 || !ad_walk_goes_on(w, ad_key_advance(w, k, ck_sec), k)) return 0;
  uint32_t d = clock_key(w);
  float* s = &w->scale_x;
  for (uint32_t i = 0; i < 3; i++) {
    s[i] = ad_key_lerp(k, d, i, ck_sec);
    // Keeps a rounded result from passing either key's value. At d = 0 there is no earlier key to
    // hold it against.
    if (d > 0) s[i] = ad_segment_clamp(s[i], ad_key_value(k, d - 1, i), ad_key_value(k, d, i));
  }
  ad_by10_3(s);
  return 0;
}

// Snaps to reached keys as ad_item10_04 does, but with the product-first interpolation, and with
// neither scale nor position multiplied by 10. Only the y scale is keyed.
int32_t ad_item10_06(WORK* w) {
  if (w->phase == 0) {
    ad_key_list c = started(w, clock_list(w));
    if (c.address == 0) return 0;
    uint32_t path = path_of(w, 1);
    if (path == 0) return 0;
    ad_set3(&w->scale_x, 1.0f, ad_key_value(c, 0, 0), 1.0f);
    ad_set3(w->pos, port_at<const float>(path));
    w->disp_flags |= flags_plain;
    w->shown = 1;
    return 0;
  }
  if (w->phase != 1) return 0;
  ad_key_list c = clock_list(w);
  if (c.address == 0) return 0;
  int32_t reached;
  ad_walk r = ad_key_snap(clock_key(w), c, ck_sec, &reached);
  if (r == ad_walk_damaged) {
    ad_object_damaged(w, c.table);
    return 0;
  }
  uint32_t d = reached >= 0 ? static_cast<uint32_t>(reached) : clock_key(w);
  uint32_t path = path_of(w, d + 1);
  if (path == 0) return 0;
  const float* m = port_at<const float>(path);
  if (reached >= 0) {
    w->scale_y = ad_key_value(c, d, 0);
    ad_set3(w->pos, m + 3 * d);
  } else if (d > 0) {
    uint32_t tp = ad_key_time(c, d - 1), tn = ad_key_time(c, d);
    float vp = ad_key_value(c, d - 1, 0), vn = ad_key_value(c, d, 0);
    w->scale_y = ad_segment_clamp(ad_lerp_product(ck_sec, tp, vp, tn, vn), vp, vn);
    ad_path_lerp_by(&ad_lerp_product, c, path, d, ck_sec, w->pos);
    // Only the height is held between the two points; for d = 2 these are m[4] and m[7], the y of
    // points 1 and 2.
    w->pos[1] = ad_segment_clamp(w->pos[1], m[3 * (d - 1) + 1], m[3 * d + 1]);
  }
  ad_walk_goes_on(w, r, c);
  return 0;
}

// The clock list only decides when the flame starts. After that it runs on its own frames, and the
// end key of the flame list ends it. The second selector picks both the flame list and the texture
// behaviour.
int32_t ad_item10_07(WORK* w) {
  int32_t type = second(w);
  if (w->phase == 0) {
    ad_key_list c;
    const float* p = started_in_place(w, &c);
    if (p == nullptr) return 0;
    ad_key_list h = flame_list(w);
    if (h.address == 0) return 0;
    w->timer0 = 0;
    key0_scale(w, h);
    w->shown = 1;
    base_y(w) = p[1];
    rise(w) = ad_key_value(h, 0, field_rise);
    w->pos[1] = ps2_float_add_aligned(p[1], rise(w));
    w->disp_flags |= flags_plain;
    if (type == 1 || type == 2) {
      w->tex_scroll[0] = 0.0f;
      w->tex_scroll[1] = 0.0f;
      w->disp_flags |= flags_textured;
    }
    ad_by10_3(&w->scale_x);
    ad_by10_3(w->pos);
    return 0;
  }
  if (w->phase != 1) return 0;
  ad_key_list h = flame_list(w);
  if (h.address == 0) return 0;
  frame_tick(w);
  uint32_t f = frames_now(w);
  if (!ad_walk_goes_on(w, ad_key_advance_at(frame_key(w), h, f), h)) return 0;
  uint32_t d = frame_key(w);
  rise(w) = ad_key_lerp(h, d, field_rise, f);
  // Added to the unmultiplied base, then multiplied once below; adding to the current y would
  // build up the offset and the factor 10 frame after frame.
  w->pos[1] = ps2_float_add_aligned(base_y(w), rise(w));
  key_scale(w, h, d, f);
  ad_by10_3(&w->scale_x);
  w->pos[1] = ad_by10(w->pos[1]);
  uint8_t& state = tex_state(w);
  if (type == 2) {
    if (state == 1) {
      // Each u, v pair lasts three frames and the eight repeat: frames 8 and 9 give pair 0, frames
      // 10 to 12 pair 1, and frame 31 gives 24 / 3 = 8, which wraps to pair 0.
      int32_t i = ((static_cast<int32_t>(f) - static_cast<int32_t>(flipbook_from)) / 3) & 7;
      w->tex_scroll[0] = ad_item10_uv_data[2 * i];
      w->tex_scroll[1] = ad_item10_uv_data[2 * i + 1];
    } else if (state == 0 && static_cast<int32_t>(f) >= static_cast<int32_t>(flipbook_from)) {
      state = 1;
    }
  } else if (type == 1 && static_cast<int32_t>(f) >= static_cast<int32_t>(flame_u_from) && state == 0) {
    w->tex_scroll[0] = flame_u;
    state = 1;
  }
  return 0;
}

}  // extern "C"
