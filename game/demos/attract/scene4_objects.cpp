// The fifth scene's objects: still models, a spawner of flame pairs at timed places, the flames
// with their flipbook textures, models keyed in scale and offset, flash bursts that throw five
// rising flares, a scrolling colour model or a fading one, and sparks along timed paths.
#include "data_symbols.h"
#include "game/demos/attract/attract.h"
#include "game/demos/attract/key_walk.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

namespace {

// The single-bit flags are also contained in the combined sets below: 0x111, 0x11, 0x1B1 and 0x31
// all hold 0x10, and 0x21, 0x1B1 and 0x31 hold 0x20. The burst's set, 0x11, lacks the alpha bit,
// so burst_stage adds it when the fade begins.
constexpr uint32_t flag_scale = 0x10;
constexpr uint32_t flag_alpha = 0x20;
constexpr uint32_t flag_texture = 0x4000;
constexpr uint32_t flags_facing = 0x111;
constexpr uint32_t flags_burst = 0x11;
constexpr uint32_t flags_colour_scroll = 0x4400;
constexpr uint32_t flags_fading = 0x21;
constexpr uint32_t flags_spark = 0x1B1;
constexpr uint32_t flags_flare = 0x31;
// Records {u32 time; x, y, z}: the pairs' ended by this time, the bursts' one each.
constexpr uint32_t place_record = 16;
// Ends the pair records, and is also handed to ad_list_of as the end time of the colour, alpha and
// spark lists.
constexpr uint32_t short_end = 9999;
// Whole records that fit in the table; an index must stay below this before a record is read.
constexpr uint32_t pair_records = port_data_size_ad_item40_data1_set_tbl / place_record;
constexpr uint32_t burst_records = port_data_size_ad_item40_data1_set_tbl_00 / place_record;
// Keys {frame; scale x, y, z}, {frame; scale x, y, z; x, y, z}, {frame; red, green, blue},
// {frame; alpha}, {time; x, y, z} and {frame; alpha; y offset}.
constexpr uint32_t key_flame = 16;
constexpr uint32_t key_offset = 28;
constexpr uint32_t key_colour = 16;
constexpr uint32_t key_alpha = 8;
constexpr uint32_t key_path = 16;
constexpr uint32_t key_flare = 12;
constexpr int16_t flame_textured_a = 11;
constexpr int16_t flame_textured_b = 12;
constexpr int16_t flame_plain_a = 48;
constexpr int16_t flame_plain_b = 49;
constexpr int16_t flare_first_model = 6;
constexpr uint32_t flares = 5;
constexpr int32_t flipbook_from = 7;
constexpr int32_t flame_u_from = 5;
constexpr float flame_u = 0.375f;
constexpr int16_t swell_frames = 10;
// run_out is tested before each fade step, so a countdown of 20 gives 19 steps of 0.05: alpha goes
// from 1.0 to about 0.05, and the 20th call ends the object.
constexpr int16_t fade_frames = 20;
constexpr float swell_step = 0.07f;
constexpr float fade_rise = 0.015f;
constexpr float fade_step = 0.05f;
constexpr float burst_height = 0.7f;
// 1/512, so the scroll comes round after 512 frames.
constexpr float scroll_step = 0.001953125f;
constexpr float fading_y = -549.5f;
constexpr int16_t spark_life = 40;
constexpr int16_t spark_fade_frames = 10;
constexpr float spark_fade = 0.1f;

// These return references into the object's own bytes, so assigning to them changes its state. Two
// of them share rtn[1]: the spawner and the flames each use it in their own way, and no routine
// here uses both.
uint8_t& stage(WORK* w) { return w->rtn[0]; }        // +5
uint8_t& tex_state(WORK* w) { return w->rtn[1]; }    // +6
uint8_t& double_index(WORK* w) { return w->rtn[1]; } // +6 of the spawner
uint8_t& key_index(WORK* w) { return w->rtn[2]; }    // +7
// Holds the start place before ad_by10_3 is applied; the moving routines add each frame's offset
// to it.
float* base(WORK* w) { return reinterpret_cast<float*>(w->data112); }  // +112..+120

uint32_t record_time(const uint8_t* table, uint32_t i) {
  return *reinterpret_cast<const uint32_t*>(table + place_record * i);
}
const float* record_place(const uint8_t* table, uint32_t i) {
  return reinterpret_cast<const float*>(table + place_record * i + 4);
}

ad_key_list flame_list(WORK* w) {
  return ad_list_of(ad_item04_honou_tbl, port_data_size_ad_item04_honou_tbl / 4, w->kind[1], "ad_item04_honou_tbl",
                    key_flame, w);
}
ad_key_list offset_list() {
  return {port_data_addr_ad_item40_data2002, key_offset, "ad_item40_data2002", port_data_size_ad_item40_data2002};
}
// The key size has to agree with the list chosen: entry 0 has 16-byte colour keys, the others
// 8-byte alpha keys. ad_item40_05 makes the same test on kind[1] when it reads the fields.
ad_key_list colour_or_alpha_list(WORK* w) {
  return ad_list_of(ad_item40_data_tbl, port_data_size_ad_item40_data_tbl / 4, w->kind[1], "ad_item40_data_tbl",
                    w->kind[1] == 0 ? key_colour : key_alpha, w, short_end);
}
ad_key_list spark_list(WORK* w) {
  return ad_list_of(ad_item40_data1_hinoko, port_data_size_ad_item40_data1_hinoko / 4, w->kind[1],
                    "ad_item40_data1_hinoko", key_path, w, short_end);
}
ad_key_list flare_list(WORK* w) {
  return ad_list_of(ad_item40_data3_tbl, port_data_size_ad_item40_data3_tbl / 4, w->kind[1], "ad_item40_data3_tbl",
                    key_flare, w);
}

// The sign is extended before the change to unsigned, so a negative counter compares as a very
// large time: -1 becomes 0xFFFFFFFF.
uint32_t frames(WORK* w) { return static_cast<uint32_t>(static_cast<int32_t>(w->timer0)); }
void tick(WORK* w) { w->timer0 = static_cast<int16_t>(w->timer0 + 1); }
// Counts down; true when the countdown has run out.
bool run_out(WORK* w) {
  // The decrement comes first, so a countdown set to 10 gives false nine times and true on the
  // tenth call.
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  return w->timer0 <= 0;
}

// Quotient-first values of fields first.. of keys index - 1 and index at t.
void lerp3(const ad_key_list& k, uint32_t d, uint32_t first, uint32_t t, float* out) {
  for (uint32_t i = 0; i < 3; i++) out[i] = ad_key_lerp(k, d, first + i, t);
}

// The start of the frame-keyed routines: keys whose time lies below the counter are skipped.
// False when the list is damaged (the object ended).
bool skip_past(WORK* w, const ad_key_list& k) {
  // With key times 0, 10 and 20 and a counter of 12, the index stops at 2, so values are then
  // taken between keys 1 and 2. A key whose time equals the counter is not skipped. The index is
  // read as signed, so a byte of 128 or more counts as damage.
  for (;;) {
    int32_t d = static_cast<int8_t>(key_index(w));
    if (d < 0 || d >= ad_key_index_max || !ad_key_readable(k, static_cast<uint32_t>(d))) {
      ad_object_damaged(w, k.table);
      return false;
    }
    if (ad_key_time(k, static_cast<uint32_t>(d)) >= frames(w)) return true;
    key_index(w) = static_cast<uint8_t>(d + 1);
  }
}

// One made object of the scene: move entry, model set, routine, place; the rest zero.
WORK* make(uint8_t routine, uint8_t select, int16_t model, const float* at) {
  // Gives nullptr when no object can be had, and callers must test for it. The place is stored as
  // the record has it; the routine that runs the object applies ad_by10_3 itself.
  WORK* n = Pull_work(nullptr, 1, pull_end);
  if (n == nullptr) return nullptr;
  n->move = port_slot_of(&ad_item40);
  n->model = port_data_addr_model_work + 64;
  n->kind[0] = routine;
  n->kind[1] = select;
  // The low byte of the model is kept here because flame_move and ad_item40_02 choose the texture
  // handling by it.
  n->kind[2] = static_cast<uint8_t>(model);
  n->kind[3] = 0;
  n->frame_no = model;
  n->char_id = 0;
  n->timer0 = 0;
  n->speed_x = n->speed_y = n->accel_x = 0;
  ad_set3(n->pos, at);
  return n;
}

// The spawner's end: its end record, or the table's room passed (the record lost) with a hole.
bool pairs_done(WORK* w) {
  uint32_t i = key_index(w);
  // The index is checked before the record is read. Once this function has returned true the
  // object has been given up, so the caller must leave it alone.
  if (i >= pair_records) {
    port_asm_hole("ad_item40_data1_set_tbl");
    Push_work(w);
    return true;
  }
  if (record_time(ad_item40_data1_set_tbl, i) != short_end) return false;
  Push_work(w);
  return true;
}

void pair_step(WORK* w) {
  if (pairs_done(w)) return;
  uint32_t i = key_index(w);
  uint32_t t = record_time(ad_item40_data1_set_tbl, i);
  // At most one record is handled per call; a later record waits for the next frame even if its
  // time has also come.
  if (ck_sec < t) return;
  uint32_t d = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(double_index(w))));
  // The bound is tested before the table is read; a negative index, widened to unsigned, fails it
  // too.
  bool textured = d < port_data_size_ad_item40_data1_double_tbl / 4 && t == ad_item40_data1_double_tbl[d];
  const float* at = record_place(ad_item40_data1_set_tbl, i);
  // Both flames run routine 2 at the same place, and the second argument picks their scale lists,
  // 0 and 1. If either cannot be made, the index stays and the record is tried again next frame.
  if (make(2, 0, textured ? flame_textured_a : flame_plain_a, at) == nullptr) return;
  if (make(2, 1, textured ? flame_textured_b : flame_plain_b, at) == nullptr) return;
  key_index(w)++;
  // Checked again at once, so the spawner goes in the same frame as its last pair.
  pairs_done(w);
}

void flame_move(WORK* w, const ad_key_list& k) {
  tick(w);
  uint32_t t = frames(w);
  // The index must be moved on before any value is read, and nothing more may be written once the
  // object has ended.
  if (!ad_walk_goes_on(w, ad_key_advance(w, k, t), k)) return;
  lerp3(k, key_index(w), 0, t, &w->scale_x);
  // The scale was freshly computed from the keys just above, so the factor does not build up from
  // frame to frame.
  ad_by10_3(&w->scale_x);
  int32_t f = w->timer0;
  uint8_t& state = tex_state(w);
  if (w->kind[2] == flame_textured_b) {
    if (state == 1) {
      // Each pair of offsets lasts three frames and the eight pairs repeat. Frame 10 gives (10 -
      // 7) / 3 = 1; frame 31 gives 8, which the mask turns back to 0. State 1 is reached only from
      // frame 7 on, so the difference is not negative.
      uint32_t e = static_cast<uint32_t>((f - flipbook_from) / 3) & 7u;
      w->tex_scroll[0] = ad_item40_uv_honou[2 * e];
      w->tex_scroll[1] = ad_item40_uv_honou[2 * e + 1];
    } else if (state == 0 && f >= flipbook_from) {
      state = 1;
    }
  } else if (w->kind[2] == flame_textured_a && state == 0 && f >= flame_u_from) {
    w->tex_scroll[0] = flame_u;
    // Marks the offset as set, so it is written once only.
    state = 1;
  }
}

void offset_move(WORK* w, const ad_key_list& k) {
  tick(w);
  uint32_t t = frames(w);
  if (!ad_walk_goes_on(w, ad_key_advance(w, k, t), k)) return;
  uint32_t d = key_index(w);
  lerp3(k, d, 3, t, w->rate);
  // Added to the saved base and not to pos, which already holds last frame's offset and factor.
  // Fields 3 to 5 of a key are the offset, 0 to 2 the scale.
  for (uint32_t i = 0; i < 3; i++) w->pos[i] = ps2_float_add_aligned(base(w)[i], w->rate[i]);
  lerp3(k, d, 0, t, &w->scale_x);
  ad_by10_3(&w->scale_x);
  ad_by10_3(w->pos);
}

// The burst's place; nullptr and the object ended with a hole past the table's room.
const float* burst_place(WORK* w, uint32_t* time) {
  uint32_t i = w->kind[1];
  if (i >= burst_records) {
    ad_object_damaged(w, "ad_item40_data1_set_tbl_00");
    return nullptr;
  }
  *time = record_time(ad_item40_data1_set_tbl_00, i);
  return record_place(ad_item40_data1_set_tbl_00, i);
}

void burst_stage(WORK* w) {
  uint32_t time;
  const float* at = burst_place(w, &time);
  if (at == nullptr) return;
  switch (stage(w)) {
    case 0:
      if (ck_sec < time) return;
      // The stage moves on before the flares are made, so they are thrown once; if one cannot be
      // made, the burst carries on with fewer.
      stage(w) = 1;
      for (uint32_t i = 0; i < flares; i++) {
        // The flares get models 6 to 10 and lists 0 to 4. They take the record's own place, not
        // the burst's pos, because ad_item40_07 applies the factor itself.
        if (make(7, static_cast<uint8_t>(i), static_cast<int16_t>(flare_first_model + i), at) == nullptr) break;
      }
      return;
    case 1:
      if (run_out(w)) {
        w->alpha = 1.0f;
        w->scale_y = burst_height;
        // The one counter serves both stages, so it is reloaded here for the fade.
        w->timer0 = fade_frames;
        stage(w) = 2;
        w->disp_flags |= flag_alpha;
      } else {
        w->scale_y = ps2_float_add_aligned(w->scale_y, swell_step);
      }
      w->scale_y = ad_by10(w->scale_y);
      return;
    case 2:
      if (run_out(w)) {
        ad_object_end(w);
        return;
      }
      w->scale_y = ps2_float_add_aligned(w->scale_y, fade_rise);
      w->alpha = ps2_float_sub_aligned(w->alpha, fade_step);
      w->scale_y = ad_by10(w->scale_y);
      return;
    default:
      return;
  }
}

void flare_move(WORK* w, const ad_key_list& k) {
  tick(w);
  uint32_t t = frames(w);
  if (!ad_walk_goes_on(w, ad_key_advance(w, k, t), k)) return;
  uint32_t d = key_index(w);
  // Field 0 of a flare key is alpha and field 1 the rise. Only y is rewritten; x and z keep the
  // values set at the start.
  w->rate[1] = ad_key_lerp(k, d, 1, t);
  w->alpha = ad_key_lerp(k, d, 0, t);
  w->pos[1] = ad_by10(ps2_float_add_aligned(base(w)[1], w->rate[1]));
}

}  // namespace

extern "C" {

int32_t ad_item40_00(WORK* w) {
  if (w->phase != 0) return 0;
  ad_set3(&w->scale_x, 10.0f, 10.0f, 10.0f);
  w->disp_flags |= flag_scale;
  w->shown = 1;
  w->phase = 1;
  return 0;
}

int32_t ad_item40_01(WORK* w) {
  if (w->phase == 0) {
    w->phase = 1;
    key_index(w) = 0;
    double_index(w) = 0;
    w->shown = 0;  // never drawn
  } else if (w->phase != 1) {
    return 0;
  }
  // Also reached on the first call, so a record already due is spawned without a frame's delay.
  pair_step(w);
  return 0;
}

int32_t ad_item40_02(WORK* w) {
  if (w->phase > 1) return 0;
  ad_key_list k = flame_list(w);
  if (k.address == 0) return 0;
  if (w->phase == 0) {
    if (!skip_past(w, k)) return 0;
    w->phase = 1;
    w->shown = 1;
    w->disp_flags |= flags_facing;
    if (w->kind[2] == flame_textured_a || w->kind[2] == flame_textured_b) {
      w->tex_scroll[0] = 0.0f;
      w->tex_scroll[1] = 0.0f;
      w->disp_flags |= flag_texture;
    }
    // Done only at the start: pos is not recomputed later, so repeating this would multiply it
    // again every frame.
    ad_by10_3(w->pos);
  }
  flame_move(w, k);
  return 0;
}

int32_t ad_item40_03(WORK* w) {
  if (w->phase > 1) return 0;
  ad_key_list k = offset_list();
  if (w->phase == 0) {
    if (!skip_past(w, k)) return 0;
    w->phase = 1;
    w->shown = 1;
    // Must come before offset_move, which overwrites pos from this copy in the same call.
    ad_set3(base(w), w->pos);
    w->disp_flags |= flags_facing;
  }
  offset_move(w, k);
  return 0;
}

int32_t ad_item40_04(WORK* w) {
  if (w->phase == 0) {
    uint32_t time;
    const float* at = burst_place(w, &time);
    if (at == nullptr) return 0;
    ad_set3(w->pos, at);
    ad_by10_3(w->pos);
    // Height 0 keeps the burst flat while it waits in stage 0 for its time. The countdown set
    // below is not touched until stage 1.
    ad_set3(&w->scale_x, 10.0f, 0.0f, 10.0f);
    w->disp_flags |= flags_burst;
    w->timer0 = swell_frames;
    w->phase = 1;
    w->shown = 1;
  } else if (w->phase != 1) {
    return 0;
  }
  burst_stage(w);
  return 0;
}

int32_t ad_item40_05(WORK* w) {
  if (w->phase > 1) return 0;
  ad_key_list k = colour_or_alpha_list(w);
  if (k.address == 0) return 0;
  bool colour = w->kind[1] == 0;
  if (w->phase == 0) {
    if (colour) {
      // The first call shows key 0 exactly and returns; the counter starts moving on the next one.
      ad_set3(w->rgb, ad_key_value(k, 0, 0), ad_key_value(k, 0, 1), ad_key_value(k, 0, 2));
      w->disp_flags |= flags_colour_scroll;
      w->tex_scroll[0] = 0.0f;
      w->tex_scroll[1] = 0.0f;
    } else {
      w->alpha = ad_key_value(k, 0, 0);
      w->disp_flags |= flags_fading;
      ad_set3(w->pos, 0.0f, fading_y, 0.0f);
    }
    ad_set3(&w->scale_x, 10.0f, 10.0f, 10.0f);
    w->timer0 = 0;
    w->shown = 1;
    w->phase = 1;
    w->disp_flags |= flag_scale;
    return 0;
  }
  tick(w);
  uint32_t t = frames(w);
  if (!ad_walk_goes_on(w, ad_key_advance(w, k, t), k)) return 0;
  uint32_t d = key_index(w);
  if (colour) {
    lerp3(k, d, 0, t, w->rgb);
    float u = ps2_float_add_aligned(w->tex_scroll[0], scroll_step);
    // Taking off 1 rather than resetting to 0 keeps any remainder, and u stays below 1.
    if (u >= 1.0f) u = ps2_float_sub_aligned(u, 1.0f);
    w->tex_scroll[0] = u;
  } else {
    w->alpha = ad_key_lerp(k, d, 0, t);
  }
  return 0;
}

int32_t ad_item40_06(WORK* w) {
  if (w->phase > 1) return 0;
  ad_key_list k = spark_list(w);
  if (k.address == 0) return 0;
  if (w->phase == 0) {
    if (ck_sec < ad_key_time(k, 0)) return 0;
    ad_set3(w->pos, ad_key_value(k, 0, 0), ad_key_value(k, 0, 1), ad_key_value(k, 0, 2));
    ad_set3(&w->scale_x, 10.0f, 10.0f, 10.0f);
    w->timer0 = spark_life;
    w->disp_flags |= flags_spark;
    ad_by10_3(w->pos);
    w->phase = 1;
    w->shown = 1;
    return 0;
  }
  // The path follows the demo clock, while the life below is counted in calls. Whichever runs out
  // first ends the spark.
  if (!ad_walk_goes_on(w, ad_key_advance(w, k, ck_sec), k)) return 0;
  lerp3(k, key_index(w), 0, ck_sec, w->pos);
  ad_by10_3(w->pos);
  if (stage(w) == 0) {
    // After the starting call, 40 calls use up the life, the next nine each take 0.1 off alpha,
    // and the tenth ends the object.
    if (run_out(w)) {
      stage(w) = 1;
      w->timer0 = spark_fade_frames;
    }
  } else if (stage(w) == 1) {
    if (run_out(w)) {
      ad_object_end(w);
      return 0;
    }
    w->alpha = ps2_float_sub_aligned(w->alpha, spark_fade);
  }
  return 0;
}

int32_t ad_item40_07(WORK* w) {
  if (w->phase > 1) return 0;
  ad_key_list k = flare_list(w);
  if (k.address == 0) return 0;
  if (w->phase == 0) {
    w->alpha = 1.0f;
    // Saved before the factor is applied to pos, since flare_move adds the rise first and applies
    // the factor to the sum.
    ad_set3(base(w), w->pos);
    ad_by10_3(w->pos);
    ad_set3(&w->scale_x, 10.0f, 10.0f, 10.0f);
    w->phase = 1;
    w->shown = 1;
    w->disp_flags |= flags_flare;
  }
  flare_move(w, k);
  return 0;
}

}  // extern "C"
