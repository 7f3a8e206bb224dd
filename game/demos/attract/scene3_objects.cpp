// The fourth scene's objects: a fixed backdrop, models carried from key to key of the demo clock
// (position, rotation, scale, colour), a spawner that makes groups of four frame-keyed models at
// timed places, a catching-up model held at its keys, and a short flash in two forms.
#include "data_symbols.h"
#include "game/demos/attract/attract.h"
#include "game/demos/attract/key_walk.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/routine_pointer.h"

namespace {

constexpr uint32_t flag_texture = 0x4000;
constexpr uint32_t flags_plain = 0x11;
constexpr uint32_t flags_turned = 0x13;
constexpr uint32_t flags_coloured = 0x411;
constexpr uint32_t flags_facing = 0x111;
constexpr int16_t model_uncoloured = 27;
// Keys {time; rotation about x; x, y, z}, {time; a, b, c}, {time; scale x, y, z; x, y, z} and
// {time; scale z; z}.
constexpr uint32_t key_turn = 20;
constexpr uint32_t key3 = 16;
constexpr uint32_t key6 = 28;
constexpr uint32_t key_depth = 12;
// Spawn records {u32 time; s16 start frame; 2 bytes; x, y, z}, ended by this time.
constexpr uint32_t spawn_record = 20;
constexpr uint32_t spawn_end = 9999;
constexpr uint32_t spawn_records = port_data_size_ad_item30_data1_set_tbl / spawn_record;
constexpr float flash_grow = 0.04f;
constexpr float flash_grow_white = 0.1f;
constexpr float flash_fade = 0.1f;
constexpr float flash_shift = 0.1f;
constexpr int16_t flash_hold = 5;
constexpr int16_t flash_white_frames = 10;
constexpr int32_t flipbook_from = 7;
constexpr int32_t flame_u_after = 4;
constexpr float flame_u = 0.375f;

uint8_t& key_index(WORK* w) { return w->rtn[2]; }     // +7
uint8_t& second_index(WORK* w) { return w->rtn[1]; }  // +6
uint8_t& anim_state(WORK* w) { return w->rtn[1]; }    // +6
uint32_t second(WORK* w) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(w->kind[3]))); }
float* base(WORK* w) { return reinterpret_cast<float*>(w->data112); }  // +112..+120

ad_key_list turn_list() {
  return {port_data_addr_ad_item30_data0000, key_turn, "ad_item30_data0000", port_data_size_ad_item30_data0000};
}
ad_key_list list3(WORK* w, uint32_t index) {
  return ad_list_of(ad_item30_data1_tbl, port_data_size_ad_item30_data1_tbl / 4, index, "ad_item30_data1_tbl", key3,
                    w);
}
ad_key_list list6(WORK* w) {
  return ad_list_of(ad_item30_data2_tbl, port_data_size_ad_item30_data2_tbl / 4, w->kind[1], "ad_item30_data2_tbl",
                    key6, w);
}
ad_key_list depth_list(WORK* w) {
  return ad_list_of(ad_item31_data3_tbl, port_data_size_ad_item31_data3_tbl / 4, w->kind[1], "ad_item31_data3_tbl",
                    key_depth, w);
}

// The fields a routine carries from key to key: field i of the keys goes to out[i].
struct carried {
  float* out[6];
  uint32_t count;
};

void take(const ad_key_list& k, uint32_t d, const carried& c) {
  for (uint32_t i = 0; i < c.count; i++) *c.out[i] = ad_key_value(k, d, i);
}

// The start gate of the clock-keyed routines: false while the clock is below key 0 (or the list
// is damaged); else the object is running and shown from this frame on.
bool clock_started(WORK* w, const ad_key_list& k) {
  if (k.address == 0 || ck_sec < ad_key_time(k, 0)) return false;
  w->phase = 1;
  w->shown = 1;
  return true;
}

// The clock step: between keys index - 1 and index while the clock is below the key, else that
// key's values exactly and the index moves on. False when the object has ended.
bool clock_step(WORK* w, const ad_key_list& k, uint8_t& index, const carried& c) {
  int32_t reached;
  ad_walk r = ad_key_snap(index, k, ck_sec, &reached);
  if (r != ad_walk_on) return ad_walk_goes_on(w, r, k);
  if (reached >= 0) {
    take(k, static_cast<uint32_t>(reached), c);
  } else {
    for (uint32_t i = 0; i < c.count; i++) *c.out[i] = ad_key_lerp(k, index, i, ck_sec);
  }
  return true;
}

carried position(WORK* w) { return {{&w->pos[0], &w->pos[1], &w->pos[2]}, 3}; }
carried scale(WORK* w) { return {{&w->scale_x, &w->scale_y, &w->scale_z}, 3}; }
carried scale_position(WORK* w) {
  return {{&w->scale_x, &w->scale_y, &w->scale_z, &w->pos[0], &w->pos[1], &w->pos[2]}, 6};
}
carried colour(WORK* w) { return {{&w->rgb[0], &w->rgb[1], &w->rgb[2]}, 3}; }

void scale10(WORK* w) { ad_set3(&w->scale_x, 10.0f, 10.0f, 10.0f); }

// The frame-keyed walk of the spawned children: the timer against the low half of a key's time
// as a signed 16-bit number; the end key is the whole word. False when the object has ended.
int16_t key_frame(const ad_key_list& k, uint32_t d) { return static_cast<int16_t>(ad_key_time(k, d) & 0xFFFFu); }

bool frame_advance(WORK* w, const ad_key_list& k) {
  uint8_t& index = key_index(w);
  int32_t d = static_cast<int8_t>(index);
  if (d < 0 || d >= ad_key_index_max || !ad_key_readable(k, static_cast<uint32_t>(d) + 1)) {
    ad_object_damaged(w, k.table);
    return false;
  }
  if (w->timer0 < key_frame(k, static_cast<uint32_t>(d))) return true;
  index = static_cast<uint8_t>(d + 1);
  if (ad_key_time(k, static_cast<uint32_t>(d) + 1) == k.end) {
    ad_object_end(w);
    return false;
  }
  return true;
}

// The first call of a child: its timer from the section counter and the start frame the spawner
// gave it, and the keys already behind it skipped. False when the object has ended.
bool frame_start(WORK* w, const ad_key_list& k) {
  w->timer0 = static_cast<int16_t>(attract_section_frames() - w->timer0);
  for (;;) {
    int32_t d = static_cast<int8_t>(key_index(w));
    if (d < 0 || d >= ad_key_index_max || !ad_key_readable(k, static_cast<uint32_t>(d) + 1)) {
      ad_object_damaged(w, k.table);
      return false;
    }
    if (w->timer0 <= key_frame(k, static_cast<uint32_t>(d))) return true;
    key_index(w) = static_cast<uint8_t>(d + 1);
    if (ad_key_time(k, static_cast<uint32_t>(d) + 1) == k.end) {
      ad_object_end(w);
      return false;
    }
  }
}

// Quotient-first values between keys index - 1 and index at the timer (the whole time words).
void frame_lerp(WORK* w, const ad_key_list& k, uint32_t first, float* out) {
  uint32_t t = static_cast<uint32_t>(static_cast<int32_t>(w->timer0));
  for (uint32_t i = 0; i < 3; i++) out[i] = ad_key_lerp(k, key_index(w), first + i, t);
}

void tick(WORK* w) { w->timer0 = static_cast<int16_t>(w->timer0 + 1); }

// The children's texture steps: model 34 runs the flipbook from its eighth frame, model 33
// takes one offset after its fourth.
void child_texture(WORK* w) {
  int32_t t = w->timer0;
  uint8_t& state = anim_state(w);
  if (w->kind[2] == 34) {
    if (state == 1) {
      uint32_t i = static_cast<uint32_t>((t - flipbook_from) / 3) & 7u;
      w->tex_scroll[0] = ad_item30_uv_honou[2 * i];
      w->tex_scroll[1] = ad_item30_uv_honou[2 * i + 1];
    } else if (state == 0 && t > flipbook_from - 1) {
      state = 1;
    }
  } else if (w->kind[2] == 33 && t > flame_u_after && state == 0) {
    w->tex_scroll[0] = flame_u;
    state = 1;
  }
}

struct spawn_child {
  int16_t model;
  uint8_t routine, list;
};
constexpr spawn_child spawn_group[4] = {{32, 7, 11}, {33, 7, 12}, {34, 7, 13}, {35, 8, 2}};

const uint8_t* spawn_at(uint32_t index) { return ad_item30_data1_set_tbl + spawn_record * index; }
uint32_t spawn_time(uint32_t index) { return *reinterpret_cast<const uint32_t*>(spawn_at(index)); }

// The end of the spawner: at its end record, or past the table's room (the record lost), with
// a hole.
bool spawner_at_end(WORK* w) {
  uint32_t i = key_index(w);
  if (i >= spawn_records) {
    ad_object_damaged(w, "ad_item30_data1_set_tbl");
    return true;
  }
  if (spawn_time(i) != spawn_end) return false;
  ad_object_end(w);
  return true;
}

void spawn_step(WORK* w) {
  if (spawner_at_end(w)) return;
  const uint8_t* r = spawn_at(key_index(w));
  if (ck_sec < spawn_time(key_index(w))) return;
  int16_t start = *reinterpret_cast<const int16_t*>(r + 4);
  const float* at = reinterpret_cast<const float*>(r + 8);
  for (const spawn_child& c : spawn_group) {
    WORK* n = Pull_work(nullptr, 0, pull_end);
    if (n == nullptr) return;  // the whole group again next frame
    n->frame_no = c.model;
    n->move = port_slot_of(&ad_item30);
    n->kind[0] = c.routine;
    n->kind[1] = c.list;
    n->kind[2] = static_cast<uint8_t>(c.model);
    n->kind[3] = 0;
    n->char_id = 0;
    n->speed_x = n->speed_y = n->accel_x = 0;
    n->model = port_data_addr_model_work + 64;
    n->timer0 = start;
    ad_set3(n->pos, at);
  }
  key_index(w)++;
  spawner_at_end(w);
}

// The start times of the flashes: array +33 of the table, entry +35; 0 when out of reach.
uint32_t flash_time_at(WORK* w, uint32_t* time) {
  uint32_t a = ad_table_cell(ad_item32_time_tbl, port_data_size_ad_item32_time_tbl / 4, w->kind[1], 4);
  uint32_t at = a + 4 * second(w);
  if (a == 0 || second(w) > 0xFFFFu || !port_in_memory(at, 4)) return 0;
  *time = *port_at<uint32_t>(at);
  return 1;
}

// Holds a value at key k's once it has passed it coming from key k - 1.
float held(float v, float vp, float vk) {
  if (vk > vp) return v > vk ? vk : v;
  return v < vk ? vk : v;
}

}  // namespace

extern "C" {

int32_t ad_item30_00(WORK* w) {
  if (w->phase != 0) return 0;
  ad_set3(w->pos, 0.0f, -10.0f, -17000.0f);
  scale10(w);
  w->disp_flags |= flags_plain;
  w->shown = 1;
  w->phase = 1;
  return 0;
}

int32_t ad_item30_01(WORK* w) {
  ad_key_list k = turn_list();
  carried c = {{&w->angle[0], &w->pos[0], &w->pos[1], &w->pos[2]}, 4};
  if (w->phase == 0) {
    if (!ad_key_readable(k, 1)) {
      ad_object_damaged(w, k.table);
      return 0;
    }
    if (!clock_started(w, k)) return 0;
    take(k, 0, c);
    scale10(w);
    w->disp_flags |= flags_turned;
    return 0;
  }
  if (w->phase != 1 || !clock_step(w, k, key_index(w), c)) return 0;
  ad_by10_3(w->pos);
  return 0;
}

int32_t ad_item30_02(WORK* w) {
  if (w->phase == 0) {
    ad_key_list k = list3(w, w->kind[1]);
    if (!clock_started(w, k)) return 0;
    ad_set3(w->pos, ad_item3001_pos__139);
    if (second(w) == 1) w->pos[2] = -30.0f;
    ad_by10_3(w->pos);
    take(k, 0, scale(w));
    w->disp_flags |= flags_plain;
    return 0;
  }
  if (w->phase != 1) return 0;
  ad_key_list k = list3(w, w->kind[1]);
  if (k.address != 0) clock_step(w, k, key_index(w), scale(w));
  return 0;
}

int32_t ad_item30_03(WORK* w) {
  if (w->phase == 0) {
    ad_key_list k = list3(w, w->kind[1]);
    if (!clock_started(w, k)) return 0;
    take(k, 0, position(w));
    scale10(w);
    w->disp_flags |= flags_plain;
    return 0;
  }
  if (w->phase != 1) return 0;
  ad_key_list k = list3(w, w->kind[1]);
  if (k.address == 0 || !clock_step(w, k, key_index(w), position(w))) return 0;
  ad_by10_3(w->pos);
  return 0;
}

int32_t ad_item30_04(WORK* w) {
  bool coloured = w->frame_no != model_uncoloured;
  if (w->phase == 0) {
    ad_key_list k = list3(w, w->kind[1]);
    if (k.address == 0 || ck_sec < ad_key_time(k, 0)) return 0;
    ad_key_list c = coloured ? list3(w, second(w)) : k;
    if (c.address == 0) return 0;
    clock_started(w, k);
    take(k, 0, position(w));
    if (coloured) take(c, 0, colour(w));
    w->disp_flags |= coloured ? flags_coloured : flags_plain;
    scale10(w);
    return 0;
  }
  if (w->phase != 1) return 0;
  ad_key_list k = list3(w, w->kind[1]);
  if (k.address == 0 || !clock_step(w, k, key_index(w), position(w))) return 0;
  if (coloured) {
    ad_key_list c = list3(w, second(w));
    if (c.address == 0 || !clock_step(w, c, second_index(w), colour(w))) return 0;
  }
  ad_by10_3(w->pos);
  return 0;
}

int32_t ad_item30_05(WORK* w) {
  if (w->phase == 0) {
    ad_key_list k = list6(w);
    if (!clock_started(w, k)) return 0;
    take(k, 0, scale_position(w));
    w->disp_flags |= flags_plain;
    return 0;
  }
  if (w->phase != 1) return 0;
  ad_key_list k = list6(w);
  if (k.address == 0 || !clock_step(w, k, key_index(w), scale_position(w))) return 0;
  ad_by10_3(w->pos);
  return 0;
}

int32_t ad_item30_06(WORK* w) {
  if (w->phase == 0) {
    key_index(w) = 0;
    w->phase = 1;
    w->shown = 0;  // never drawn
  } else if (w->phase != 1) {
    return 0;
  }
  spawn_step(w);
  return 0;
}

int32_t ad_item30_07(WORK* w) {
  ad_key_list k = list3(w, w->kind[1]);
  if (k.address == 0) return 0;
  if (w->phase == 0) {
    if (!frame_start(w, k)) return 0;
    ad_by10_3(w->pos);
    w->phase = 1;
    w->shown = 1;
    w->disp_flags |= flags_facing;
    if (w->kind[2] == 33 || w->kind[2] == 34) {
      w->tex_scroll[0] = 0.0f;
      w->tex_scroll[1] = 0.0f;
      w->disp_flags |= flag_texture | flags_facing;
    }
  } else if (w->phase != 1) {
    return 0;
  }
  tick(w);
  if (!frame_advance(w, k)) return 0;
  frame_lerp(w, k, 0, &w->scale_x);
  child_texture(w);
  return 0;
}

int32_t ad_item30_08(WORK* w) {
  ad_key_list k = list6(w);
  if (k.address == 0) return 0;
  if (w->phase == 0) {
    if (!frame_start(w, k)) return 0;
    w->phase = 1;
    w->shown = 1;
    ad_set3(base(w), w->pos);
    w->disp_flags |= flags_plain;
  } else if (w->phase != 1) {
    return 0;
  }
  tick(w);
  if (!frame_advance(w, k)) return 0;
  frame_lerp(w, k, 3, w->rate);
  for (uint32_t i = 0; i < 3; i++) w->pos[i] = ad_by10(ps2_float_add_aligned(base(w)[i], w->rate[i]));
  frame_lerp(w, k, 0, &w->scale_x);
  return 0;
}

int32_t ad_item30_09(WORK* w) {
  ad_key_list k = depth_list(w);
  if (k.address == 0) return 0;
  if (w->phase == 0) {
    if (ck_sec < ad_key_time(k, 0)) return 0;
    const float* p = ad_point(ad_item31_pos, port_data_size_ad_item31_pos, second(w), "ad_item31_pos", w);
    if (p == nullptr) return 0;
    clock_started(w, k);
    w->pos[0] = p[0];
    w->pos[1] = p[1];
    w->pos[2] = ad_key_value(k, 0, 1);
    ad_set3(&w->scale_x, 1.0f, 1.0f, ad_key_value(k, 0, 0));
    w->disp_flags |= flags_plain;
    return 0;
  }
  if (w->phase != 1) return 0;
  carried c = {{&w->scale_z, &w->pos[2]}, 2};
  int32_t reached;
  ad_walk r = ad_key_snap(key_index(w), k, ck_sec, &reached);
  if (reached < 0 && r == ad_walk_on) {
    uint32_t d = key_index(w);
    if (d == 0) {
      take(k, 0, c);
      return 0;
    }
    uint32_t tp = ad_key_time(k, d - 1), tk = ad_key_time(k, d);
    for (uint32_t i = 0; i < 2; i++) {
      float vp = ad_key_value(k, d - 1, i), vk = ad_key_value(k, d, i);
      *c.out[i] = held(ad_lerp_product(ck_sec, tp, vp, tk, vk), vp, vk);
    }
    return 0;
  }
  // Every key whose time has come is passed in this one frame.
  while (r == ad_walk_on && reached >= 0) {
    take(k, static_cast<uint32_t>(reached), c);
    r = ad_key_snap(key_index(w), k, ck_sec, &reached);
  }
  if (reached >= 0) take(k, static_cast<uint32_t>(reached), c);
  ad_walk_goes_on(w, r, k);
  return 0;
}

int32_t ad_item30_0a(WORK* w) {
  uint8_t variant = w->kind[1];
  if (w->phase == 0) {
    uint32_t start;
    if (flash_time_at(w, &start) == 0) {
      ad_object_damaged(w, "ad_item32_time_tbl");
      return 0;
    }
    if (ck_sec < start) return 0;
    const float* p = ad_point(ad_item31_pos, port_data_size_ad_item31_pos, second(w), "ad_item31_pos", w);
    if (p == nullptr) return 0;
    ad_set3(w->pos, p);
    w->disp_flags |= flags_plain;
    if (variant != 0) {
      ad_set3(w->rgb, 1.0f, 1.0f, 1.0f);
      ad_set3(&w->scale_x, 1.0f, 1.0f, 1.0f);
      w->disp_flags |= flags_coloured;
      w->pos[2] = ps2_float_sub_aligned(w->pos[2], flash_shift);
    } else {
      ad_set3(&w->scale_x, 0.8f, 0.8f, 0.8f);
      w->pos[2] = ps2_float_add_aligned(w->pos[2], flash_shift);
    }
    w->phase = 1;
    w->timer0 = flash_hold;
    w->shown = 1;
    return 0;
  }
  if (w->phase != 1) return 0;
  float* s = &w->scale_x;
  if (variant == 1) {
    uint8_t& state = anim_state(w);
    if (state == 0) {
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      if (w->timer0 <= 0) {
        state = 1;
        w->timer0 = flash_white_frames;
      }
    } else if (state == 1) {
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      if (w->timer0 < 0) {
        ad_object_end(w);
        return 0;
      }
      for (uint32_t i = 0; i < 3; i++) s[i] = ps2_float_add_aligned(s[i], flash_grow_white);
      float red = ps2_float_sub_aligned(w->rgb[0], flash_fade);
      ad_set3(w->rgb, red, red, red);
    }
  } else if (variant == 0) {
    w->timer0 = static_cast<int16_t>(w->timer0 - 1);
    if (w->timer0 < 0) {
      ad_object_end(w);
      return 0;
    }
    for (uint32_t i = 0; i < 3; i++) s[i] = ps2_float_add_aligned(s[i], flash_grow);
  }
  return 0;
}

int32_t ad_item30_0b(WORK* w) {
  if (w->phase == 0) {
    ad_key_list k = list6(w);
    if (!clock_started(w, k)) return 0;
    take(k, 0, scale_position(w));
    ad_by10_3(w->pos);
    w->disp_flags |= flags_plain;
    return 0;
  }
  return ad_item30_05(w);
}

}  // extern "C"
