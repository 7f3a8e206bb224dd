// The last scene's objects, timed by the section frame counter: placed and spinning models,
// looping keys of alpha or colour with a texture scroll, fading, greying, scaling and moving
// models that leave at their lists' ends, a grey pulse and a pop-in; a nonzero scene variant
// byte swaps some models for their variants.
#include "data_symbols.h"
#include "game/demos/attract/attract.h"
#include "game/demos/attract/key_walk.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t flag_place = 0x1;
constexpr uint32_t flag_tilt = 0x2;
constexpr uint32_t flag_spin = 0x4;
constexpr uint32_t flag_scale = 0x10;
constexpr uint32_t flag_alpha = 0x20;
constexpr uint32_t flag_unread = 0x40;
constexpr uint32_t flag_colour = 0x400;
constexpr uint32_t flag_texture = 0x4000;
// Lists end with a key at frame -1.
constexpr uint32_t frame_end = 0xFFFFFFFFu;
// Start records {s32 frame; x, y, z}.
constexpr uint32_t start_record = 16;
// Whole records in the table, worked out from its size in bytes; start_of refuses this index and
// anything above it.
constexpr uint32_t start_records = port_data_size_ad_item50_start_tbl / start_record;
// Keys: {frame; alpha}, {frame; red, green, blue}, {frame; alpha; x, y, z}, {frame; alpha; grey;
// x, y, z}, {frame; alpha; scale x, y, z; x, y, z} and {frame; scale x, y, z}.
constexpr uint32_t key_alpha = 8;
constexpr uint32_t key_colour = 16;
constexpr uint32_t key_path = 20;
constexpr uint32_t key_grey = 24;
constexpr uint32_t key_scale = 32;
constexpr uint32_t key_size = 16;
constexpr uint8_t variant_index_shift = 6;
constexpr int16_t variant_scaler_model = 7;
constexpr int16_t pulse_model = 4;
constexpr int16_t pulse_variant_model = 3;
constexpr float spin_start = 36.0f;
constexpr float spin_step = 0.6f;
constexpr float spin_turn = 360.0f;
constexpr float scroll_step = 1.0f / 512.0f;
constexpr float far_z = -2792.5f;
constexpr float flat_z = -1700.0f;
constexpr int16_t pulse_frames = 60;
constexpr float pulse_step = 1.0f / 60.0f;
constexpr float pulse_grey = 0.9f;
constexpr float pulse_top = 0.99f;
constexpr int16_t trans_kind = 260;
constexpr float pop_start = 3.0f;
constexpr float pop_shrink = 0.1375f;
constexpr float pop_from = 0.8f;
constexpr float pop_grow = 0.025f;
constexpr int16_t pop_frames = 8;

// Step within phase 1 for the pulse and the pop-in. Their set-up does not write it, so both rely
// on finding 0 here in a new object.
uint8_t& sub_state(WORK* w) { return w->rtn[0]; }  // +5
uint8_t& key_index(WORK* w) { return w->rtn[2]; }  // +7
float& size_factor(WORK* w) { return w->rate[0]; }  // +84
// The clock of the gates and of the walks made through stepped; the loops of ad_item50_01 count
// their own timer0 instead.
int32_t counter() { return attract_section_frames(); }
// Read during set-up alone: a swap is kept in frame_no, model or kind[1], so later frames follow
// it without asking again.
bool variant() { return sys_bytes()[47] != 0; }

// Copied rather than assigned, so two bytes are written whatever type the field is declared with;
// 260 does not fit in one.
void set_trans_kind(WORK* w) { memcpy(&w->trans_type, &trans_kind, sizeof trans_kind); }

// The start record of +33; nullptr and the object ended with a hole past the table's room.
const uint8_t* start_of(WORK* w) {
  // The index is checked before it is scaled into an address. On nullptr the object has already
  // been ended, so the caller has to return at once.
  if (w->kind[1] >= start_records) {
    ad_object_damaged(w, "ad_item50_start_tbl");
    return nullptr;
  }
  return ad_item50_start_tbl + start_record * w->kind[1];
}
int32_t start_frame(const uint8_t* r) { return *reinterpret_cast<const int32_t*>(r); }
const float* start_place(const uint8_t* r) { return reinterpret_cast<const float*>(r + 4); }

// The gate: false while the section counter is below the frame (signed).
bool gate_open(uint32_t frame) { return counter() >= static_cast<int32_t>(frame); }

// bytes / 4 turns the table's size into its count of four-byte entries, the limit for the index.
// The stride must match the key layout of the chosen list.
ad_key_list list_in(const uint32_t* table, uint32_t bytes, uint32_t index, const char* name, uint32_t stride,
                    WORK* w) {
  return ad_list_of(table, bytes / 4, index, name, stride, w, frame_end);
}
// kind[1] picks both the list and its layout: index 0 has colour keys of 16 bytes, the others
// alpha keys of 8. ad_item50_01 makes the same test to decide which fields it reads, so the two
// must agree.
ad_key_list looping_list(WORK* w) {
  return list_in(ad_item50_data_tbl, port_data_size_ad_item50_data_tbl, w->kind[1], "ad_item50_data_tbl",
                 w->kind[1] != 0 ? key_alpha : key_colour, w);
}
ad_key_list path_list(WORK* w) {
  return list_in(ad_item50_data0_tbl, port_data_size_ad_item50_data0_tbl, w->kind[1], "ad_item50_data0_tbl",
                 key_path, w);
}
ad_key_list grey_list(WORK* w) {
  return list_in(ad_item50_data4_tbl, port_data_size_ad_item50_data4_tbl, w->kind[1], "ad_item50_data4_tbl",
                 key_grey, w);
}
ad_key_list scale_list(WORK* w) {
  return list_in(ad_item50_data3_tbl, port_data_size_ad_item50_data3_tbl, w->kind[1], "ad_item50_data3_tbl",
                 key_scale, w);
}
// One fixed list, not chosen by kind[1], so its address and byte size are given directly instead
// of through a table lookup.
ad_key_list fade_list() {
  return {port_data_addr_ad_item50_d021_00, key_alpha, "ad_item50_d021_00", port_data_size_ad_item50_d021_00,
          frame_end};
}
ad_key_list size_list() {
  return {port_data_addr_ad_item50_d010_00, key_size, "ad_item50_d010_00", port_data_size_ad_item50_d010_00,
          frame_end};
}

// A key list for its routine's step: damaged lists end the object with a hole.
bool usable(WORK* w, const ad_key_list& k) {
  if (k.address == 0) return false;
  // Set-up reads key 0 with no further test, so this check has to come before it.
  if (ad_key_readable(k, 1)) return true;
  ad_object_damaged(w, k.table);
  return false;
}

// Last step of each set-up. Until it runs the phase stays 0, so a waiting object tries its gate
// again on the next call. The flags are added to those already set.
void begin(WORK* w, uint32_t flags) {
  w->disp_flags |= flags;
  w->phase = 1;
  w->shown = 1;
}

void scale10(WORK* w) { ad_set3(&w->scale_x, 10.0f, 10.0f, 10.0f); }

// Fields first.. of key 0 times 10.
void key0_by10(const ad_key_list& k, uint32_t first, float* out) {
  ad_set3(out, ad_key_value(k, 0, first), ad_key_value(k, 0, first + 1), ad_key_value(k, 0, first + 2));
  ad_by10_3(out);
}

// The walk on the section counter; false when the object has ended.
bool stepped(WORK* w, const ad_key_list& k) {
  // The routines call this before at_counter, which reads with the object's key index and needs it
  // to suit the current counter. On false they must return without drawing on the list.
  return ad_walk_goes_on(w, ad_key_advance(w, k, static_cast<uint32_t>(counter())), k);
}

float at_counter(const ad_key_list& k, WORK* w, uint32_t field) {
  return ad_key_lerp(k, key_index(w), field, static_cast<uint32_t>(counter()));
}
void at_counter3(const ad_key_list& k, WORK* w, uint32_t first, float* out) {
  for (uint32_t i = 0; i < 3; i++) out[i] = at_counter(k, w, first + i);
}

void spin_start_on(WORK* w) {
  w->angle[1] = spin_start;
  w->disp_flags |= flag_spin;
}

// A turn in 600 frames the negative way, the angle kept above 360.
void spin(WORK* w) {
  float a = ps2_float_sub_aligned(w->angle[1], spin_step);
  // Taking 0.6 from the starting 36 gives 35.4, which is stored as 395.4. From then on the angle
  // runs down towards 360 and jumps up by one turn when it gets there.
  if (a <= spin_turn) a = ps2_float_add_aligned(a, spin_turn);
  w->angle[1] = a;
}

// The gate on key 0 of a list; false while it waits or when the list is damaged.
bool list_gate(WORK* w, const ad_key_list& k) { return usable(w, k) && gate_open(ad_key_time(k, 0)); }

// The looping walk on the timer: at the end marker the timer and the key index start again
// from 1. Nothing is ended.
bool loop_step(WORK* w, const ad_key_list& k, uint32_t* t) {
  // timer0 is 0 after set-up, so the first step runs at time 1, the same time a restart uses.
  w->timer0 = static_cast<int16_t>(w->timer0 + 1);
  *t = static_cast<uint32_t>(static_cast<int32_t>(w->timer0));
  ad_walk r = ad_key_advance(w, k, *t);
  if (r == ad_walk_damaged) {
    ad_object_damaged(w, k.table);
    return false;
  }
  if (r == ad_walk_end) {
    // The key index, the timer and the caller's time go back together: the caller interpolates in
    // this same frame, and an index left at the list's end would not suit time 1.
    key_index(w) = 1;
    w->timer0 = 1;
    *t = 1;
  }
  return true;
}

}  // namespace

extern "C" {

int32_t ad_item50_00(WORK* w) {
  if (w->phase == 0) {
    const uint8_t* r = start_of(w);
    // The record's frame is tested anew on each call until the section counter reaches it; no
    // field is set before that.
    if (r == nullptr || !gate_open(static_cast<uint32_t>(start_frame(r)))) return 0;
    ad_set3(w->pos, start_place(r));
    w->disp_flags |= flag_place;
    // Model number 0 is the one that turns, and the phase 1 step makes the same test; the others
    // stay as placed.
    if (w->frame_no == 0) spin_start_on(w);
    // With the scene variant on, the object of start record 2 is ended at its moment of entry,
    // before begin could show it.
    if (w->kind[1] == 2 && variant()) {
      ad_object_end(w);
      return 0;
    }
    scale10(w);
    w->disp_flags |= flag_scale;
    ad_by10_3(w->pos);
    begin(w, 0);
    return 0;
  }
  if (w->phase == 1 && w->frame_no == 0) spin(w);
  return 0;
}

int32_t ad_item50_01(WORK* w) {
  // This test comes before the list lookup, so an object past phase 1 does not report a damaged
  // list.
  if (w->phase > 1) return 0;
  ad_key_list k = looping_list(w);
  if (!usable(w, k)) return 0;
  bool alpha = w->kind[1] != 0;
  if (w->phase == 0) {
    float height;
    if (alpha) {
      w->alpha = ad_key_value(k, 0, 0);
      w->disp_flags |= flag_place | flag_alpha;
      height = 1.0f;
    } else {
      ad_set3(w->rgb, ad_key_value(k, 0, 0), ad_key_value(k, 0, 1), ad_key_value(k, 0, 2));
      w->disp_flags |= flag_place | flag_colour | flag_texture;
      w->tex_scroll[0] = 0.0f;
      w->tex_scroll[1] = 0.0f;
      height = -55.0f;
    }
    scale10(w);
    // After the scaling the height is 10 for the alpha objects and -550 for the coloured one.
    ad_set3(w->pos, 0.0f, ad_by10(height), 0.0f);
    w->angle[1] = spin_start;
    w->timer0 = 0;
    begin(w, flag_spin | flag_scale);
    return 0;
  }
  uint32_t t;
  if (!loop_step(w, k, &t)) return 0;
  // Read after loop_step, which may have moved the key index or set it back to 1.
  uint32_t d = key_index(w);
  if (alpha) {
    w->alpha = ad_key_lerp(k, d, 0, t);
  } else {
    for (uint32_t i = 0; i < 3; i++) w->rgb[i] = ad_key_lerp(k, d, i, t);
    // At 1/512 a frame the scroll wraps after 512 frames. The step is a power of two, so the sum
    // reaches 1.0 without rounding.
    float u = ps2_float_add_aligned(w->tex_scroll[0], scroll_step);
    if (u >= 1.0f) u = ps2_float_sub_aligned(u, 1.0f);
    w->tex_scroll[0] = u;
  }
  spin(w);
  return 0;
}

// Field 0 of a path key is the alpha, fields 1 to 3 the place. Set-up waits for key 0's frame and
// shows that key as it stands; interpolation begins on the next call.
int32_t ad_item50_02(WORK* w) {
  if (w->phase > 1) return 0;
  ad_key_list k = path_list(w);
  if (w->phase == 0) {
    if (!list_gate(w, k)) return 0;
    w->alpha = ad_key_value(k, 0, 0);
    key0_by10(k, 1, w->pos);
    scale10(w);
    begin(w, flag_place | flag_scale | flag_alpha);
    return 0;
  }
  if (!usable(w, k) || !stepped(w, k)) return 0;
  w->alpha = at_counter(k, w, 0);
  at_counter3(k, w, 1, w->pos);
  ad_by10_3(w->pos);
  return 0;
}

// One grey value, field 1, goes to red, green and blue alike, which moves the place on to fields 2
// to 4.
int32_t ad_item50_03(WORK* w) {
  if (w->phase > 1) return 0;
  ad_key_list k = grey_list(w);
  if (w->phase == 0) {
    if (!list_gate(w, k)) return 0;
    w->alpha = ad_key_value(k, 0, 0);
    float grey = ad_key_value(k, 0, 1);
    ad_set3(w->rgb, grey, grey, grey);
    key0_by10(k, 2, w->pos);
    scale10(w);
    begin(w, flag_place | flag_scale | flag_alpha | flag_colour);
    return 0;
  }
  if (!usable(w, k) || !stepped(w, k)) return 0;
  w->alpha = at_counter(k, w, 0);
  float grey = at_counter(k, w, 1);
  ad_set3(w->rgb, grey, grey, grey);
  at_counter3(k, w, 2, w->pos);
  ad_by10_3(w->pos);
  return 0;
}

int32_t ad_item50_04(WORK* w) {
  if (w->phase > 1) return 0;
  ad_key_list k = scale_list(w);
  if (w->phase == 0) {
    if (!list_gate(w, k)) return 0;
    // accel_x serves here as the switch that lets an object be swapped. The gate has been passed
    // by now, so the entry frame is that of the list before the swap.
    if (w->accel_x != 0 && variant()) {
      w->frame_no = variant_scaler_model;
      w->model = port_data_addr_model_work + 64;
      // Index 2 becomes 8, for example. The sum stays in kind[1], so the phase 1 calls look up the
      // same list; k was built from the old index and has to be fetched and checked again.
      w->kind[1] = static_cast<uint8_t>(w->kind[1] + variant_index_shift);
      k = scale_list(w);
      if (!usable(w, k)) return 0;
    }
    w->alpha = ad_key_value(k, 0, 0);
    key0_by10(k, 1, &w->scale_x);
    key0_by10(k, 4, w->pos);
    begin(w, flag_place | flag_scale | flag_alpha);
    return 0;
  }
  if (!usable(w, k) || !stepped(w, k)) return 0;
  w->alpha = at_counter(k, w, 0);
  at_counter3(k, w, 1, &w->scale_x);
  at_counter3(k, w, 4, w->pos);
  ad_by10_3(&w->scale_x);
  ad_by10_3(w->pos);
  return 0;
}

// There is no gate, so the object is set up on its first call with a usable list. far_z is used as
// it is, without the scaling by 10 that keyed places get.
int32_t ad_item50_05(WORK* w) {
  if (w->phase > 1) return 0;
  ad_key_list k = fade_list();
  if (!usable(w, k)) return 0;
  if (w->phase == 0) {
    ad_set3(w->pos, 0.0f, 0.0f, far_z);
    w->alpha = ad_key_value(k, 0, 0);
    scale10(w);
    begin(w, flag_place | flag_scale | flag_alpha);
    return 0;
  }
  if (!stepped(w, k)) return 0;
  w->alpha = at_counter(k, w, 0);
  return 0;
}

// The scale alone is keyed, in fields 0 to 2; the place and the tilt of -90 are set once, and
// flat_z is not multiplied by 10.
int32_t ad_item50_06(WORK* w) {
  if (w->phase > 1) return 0;
  ad_key_list k = size_list();
  if (w->phase == 0) {
    if (!list_gate(w, k)) return 0;
    ad_set3(w->pos, 0.0f, 0.0f, flat_z);
    key0_by10(k, 0, &w->scale_x);
    w->angle[0] = -90.0f;
    begin(w, flag_place | flag_tilt | flag_scale);
    return 0;
  }
  if (!usable(w, k) || !stepped(w, k)) return 0;
  at_counter3(k, w, 0, &w->scale_x);
  ad_by10_3(&w->scale_x);
  return 0;
}

int32_t ad_item50_07(WORK* w) {
  if (w->phase == 0) {
    const uint8_t* r = start_of(w);
    if (r == nullptr || !gate_open(static_cast<uint32_t>(start_frame(r)))) return 0;
    ad_set3(w->pos, start_place(r));
    ad_by10_3(w->pos);
    w->disp_flags |= flag_place | flag_scale | flag_unread | flag_colour;
    if (w->frame_no == pulse_model && variant()) {
      w->frame_no = pulse_variant_model;
      w->model = port_data_addr_model_work + 64;
    }
    ad_set3(w->rgb, pulse_grey, pulse_grey, pulse_grey);
    set_trans_kind(w);
    scale10(w);
    w->timer0 = pulse_frames;
    begin(w, 0);
    return 0;
  }
  if (w->phase != 1) return 0;
  // The grey lives in rgb itself: red stands for all three, and each frame works on from the last
  // value.
  float red = w->rgb[0];
  if (sub_state(w) == 0) {
    w->timer0 = static_cast<int16_t>(w->timer0 - 1);
    if (w->timer0 > 0) {
      red = ps2_float_sub_aligned(red, pulse_step);
    } else {
      // Writing the end value outright keeps rounding from adding up over the rounds. From 0.99,
      // 59 frames lead down to about 0.007 and the sixtieth writes 0; the way up reaches about
      // 0.983, then 0.99.
      red = 0.0f;
      sub_state(w) = 1;
      w->timer0 = pulse_frames;
    }
  } else if (sub_state(w) == 1) {
    w->timer0 = static_cast<int16_t>(w->timer0 - 1);
    if (w->timer0 > 0) {
      red = ps2_float_add_aligned(red, pulse_step);
    } else {
      red = pulse_top;
      sub_state(w) = 0;
      w->timer0 = pulse_frames;
    }
  }
  ad_set3(w->rgb, red, red, red);
  return 0;
}

int32_t ad_item50_08(WORK* w) {
  if (w->phase == 0) {
    const uint8_t* r = start_of(w);
    if (r == nullptr || !gate_open(static_cast<uint32_t>(start_frame(r)))) return 0;
    ad_set3(w->pos, start_place(r));
    ad_by10_3(w->pos);
    ad_set3(w->rgb, pulse_grey, pulse_grey, pulse_grey);
    set_trans_kind(w);
    // Thirty is ten times the starting factor of 3.0, so the size and the factor agree at first.
    ad_set3(&w->scale_x, 30.0f, 30.0f, 30.0f);
    size_factor(w) = pop_start;
    w->timer0 = pop_frames;
    begin(w, flag_place | flag_scale | flag_unread | flag_colour);
    return 0;
  }
  if (w->phase != 1) return 0;
  if (sub_state(w) == 0) {
    // The factor falls while the drawn size stays at its start; the pop-in starts from 0.8.
    w->timer0 = static_cast<int16_t>(w->timer0 - 1);
    if (w->timer0 > 0) {
      size_factor(w) = ps2_float_sub_aligned(size_factor(w), pop_shrink);
    } else {
      w->timer0 = pop_frames;
      // This happens on the eighth frame with the scale still at 30. Sub-state 1 is the first to
      // write the scale, so the next frame goes straight to 0.825 times 10, or 8.25.
      size_factor(w) = pop_from;
      sub_state(w) = 1;
    }
  } else if (sub_state(w) == 1) {
    w->timer0 = static_cast<int16_t>(w->timer0 - 1);
    if (w->timer0 > 0) {
      size_factor(w) = ps2_float_add_aligned(size_factor(w), pop_grow);
    } else {
      // Seven additions bring 0.8 to 0.975 and the eighth frame sets 1.0. In sub-state 2 neither
      // branch runs, so the scale stays at 10.
      size_factor(w) = 1.0f;
      sub_state(w) = 2;
    }
    float s = ad_by10(size_factor(w));
    ad_set3(&w->scale_x, s, s, s);
  }
  return 0;
}

// Walks path keys as ad_item50_02 does but passes over field 0, the alpha, and leaves flag_alpha
// unset.
int32_t ad_item50_09(WORK* w) {
  if (w->phase > 1) return 0;
  ad_key_list k = path_list(w);
  if (w->phase == 0) {
    if (!list_gate(w, k)) return 0;
    key0_by10(k, 1, w->pos);
    scale10(w);
    begin(w, flag_place | flag_scale);
    return 0;
  }
  if (!usable(w, k) || !stepped(w, k)) return 0;
  at_counter3(k, w, 1, w->pos);
  ad_by10_3(w->pos);
  return 0;
}

}  // extern "C"
