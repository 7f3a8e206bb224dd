// The title logo's eight models: their creator and their move routine. Each is placed by its
// type: a magma layer whose colour runs through keys while its texture scrolls, a second one
// whose transparency runs through keys, a piece that pulses dark and bright, a bright piece,
// plain pieces and pieces that turn about the vertical axis. The system record's +47 picks a
// variant of the composition.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/flow/work.h"
#include "game/menus/select/select_calls.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t logo_objects = 8;
constexpr uint32_t logo_record = 8;
constexpr uint32_t key_records = 8;
constexpr int32_t key_table_end = 9999;

// The logo object's bytes as this routine reads them.
constexpr uint8_t phase_init = 0, phase_move = 1;
uint8_t& pulse_direction(WORK* w) { return w->rtn[0]; }     // +5
int8_t key_index(WORK* w) { return static_cast<int8_t>(w->rtn[2]); }  // +7
uint8_t type_of(WORK* w) { return w->kind[0]; }              // +32
bool spins(WORK* w) { return w->accel_x != 0; }             // +152

constexpr uint32_t flag_place = 0x1, flag_spin = 0x4, flag_scale = 0x10, flag_alpha = 0x20;
constexpr uint32_t flag_colour = 0x400, flag_colour_pair = 0x440, flag_texture = 0x4000;

constexpr float scaled = 10.0f;
constexpr float pulse_top = 0.99f;
constexpr float pulse_step = 1.0f / 48.0f;
constexpr int16_t pulse_frames = 48;
constexpr float scroll_step = 1.0f / 512.0f;
constexpr float spin_step = 0.6f;
constexpr float turn = 360.0f;
constexpr float variant_x = 34.0f, variant_y = -74.25f;

struct colour_key {
  int32_t frame;
  float rgb[3];
};
struct alpha_key {
  int32_t frame;
  float alpha;
};
static_assert(sizeof(colour_key) == 16 && sizeof(alpha_key) == 8);
static_assert(sizeof dm15_00_maguma00 == key_records * sizeof(colour_key));
static_assert(sizeof dm15_00_maguma01 == key_records * sizeof(alpha_key));

colour_key colour_at(uint32_t k) {
  colour_key c;
  memcpy(&c, &dm15_00_maguma00[k * sizeof c], sizeof c);
  return c;
}

alpha_key alpha_at(uint32_t k) {
  alpha_key a;
  memcpy(&a, &dm15_00_maguma01[k * sizeof a], sizeof a);
  return a;
}

// +47, set at system start-up, is also the title logo's variant flag.
bool variant() { return sys_work()->blocking_kind != 0; }

void set_model(WORK* w, int16_t model) {
  w->frame_no = model;
  w->model = port_addr(model_work) + 64;
}

// Record t of the positions; a type past the eight takes record 0.
const float* place_of(uint8_t t) {
  if (t >= logo_objects) {
    port_asm_hole("dm15_00_pos");
    t = 0;
  }
  return &dm15_00_pos[3 * t];
}

void place(WORK* w, const float* p, bool scale) {
  if (!scale) {
    memcpy(w->pos, p, 12);
    w->disp_flags |= flag_place;
    return;
  }
  w->scale_x = w->scale_y = w->scale_z = scaled;
  for (int k = 0; k < 3; k++) w->pos[k] = ps2_float_mul(p[k], scaled);
  w->disp_flags |= flag_place | flag_scale;
}

// The key frame counter and index both key lists follow: the counter runs up and the index
// steps on when its key's frame is reached; at the end key the list starts over at key 1.
// A list without its end key stops on its last record.
void step_keys(WORK* w) {
  int16_t c = static_cast<int16_t>(w->timer0 + 1);
  int32_t k = key_index(w);
  if (k < 0 || k >= static_cast<int32_t>(key_records)) {
    port_asm_hole("dm15_00_maguma00");
    k = 0;
  }
  if (colour_at(static_cast<uint32_t>(k)).frame <= c) {
    if (k + 1 < static_cast<int32_t>(key_records)) {
      k++;
      if (colour_at(static_cast<uint32_t>(k)).frame == key_table_end) {
        c = 1;
        k = 1;
      }
    } else {
      port_asm_hole("dm15_00_maguma00 end key");
      c = static_cast<int16_t>(colour_at(k).frame);  // holds the last key's value
    }
  }
  w->timer0 = c;
  w->rtn[2] = static_cast<uint8_t>(k);
}

// A + (c - A.frame) x ((B - A) / (B.frame - A.frame)); before key 0's frame the value is key 0's.
float key_value(int32_t c, int32_t frame_a, float a, int32_t frame_b, float b) {
  float slope = ps2_float_div(ps2_float_sub(b, a), static_cast<float>(frame_b - frame_a));
  return ps2_float_add(a, ps2_float_mul(static_cast<float>(c - frame_a), slope));
}

void colour_keys(WORK* w) {
  step_keys(w);
  uint32_t k = static_cast<uint32_t>(key_index(w));
  if (k == 0) {
    memcpy(w->rgb, colour_at(0).rgb, 12);
    return;
  }
  colour_key a = colour_at(k - 1), b = colour_at(k);
  for (int i = 0; i < 3; i++) w->rgb[i] = key_value(w->timer0, a.frame, a.rgb[i], b.frame, b.rgb[i]);
}

void alpha_keys(WORK* w) {
  step_keys(w);
  uint32_t k = static_cast<uint32_t>(key_index(w));
  if (k == 0) {
    w->alpha = alpha_at(0).alpha;
    return;
  }
  // Both lists are timed on the colour keys.
  colour_key fa = colour_at(k - 1), fb = colour_at(k);
  w->alpha = key_value(w->timer0, fa.frame, alpha_at(k - 1).alpha, fb.frame, alpha_at(k).alpha);
}

void pulse(WORK* w) {
  float r = w->rgb[0];
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  bool dimming = pulse_direction(w) == 0;
  if (w->timer0 > 0) {
    r = dimming ? ps2_float_sub(r, pulse_step) : ps2_float_add(r, pulse_step);
  } else {
    r = dimming ? 0.0f : pulse_top;
    pulse_direction(w) = dimming ? 1 : 0;
    w->timer0 = pulse_frames;
  }
  w->rgb[0] = w->rgb[1] = w->rgb[2] = r;
}

// Phase 0; false when the object has been erased.
bool init(WORK* w) {
  uint8_t t = type_of(w);
  const float* p = place_of(t);
  switch (t) {
    case 1:
      place(w, p, true);
      memcpy(w->rgb, colour_at(0).rgb, 12);
      w->disp_flags |= flag_colour | flag_texture;
      w->tex_scroll[0] = w->tex_scroll[1] = 0.0f;
      w->timer0 = 0;
      sel_call::VorqSnd_sl_vo_Req(4, 8);
      sel_call::VorqSnd_sl_vo_Req(1, 8);
      break;
    case 2:
      place(w, p, true);
      w->alpha = alpha_at(0).alpha;
      w->disp_flags |= flag_alpha;
      w->timer0 = 0;
      break;
    case 4: {
      float moved[3] = {p[0], p[1], p[2]};
      if (variant()) {
        moved[0] = variant_x;
        moved[1] = variant_y;
      }
      place(w, moved, spins(w));
      if (variant() && w->frame_no == 6) set_model(w, 7);
      break;
    }
    case 5:
      if (variant()) {
        w->shown = 0;
        Push_work(w);
        return false;
      }
      place(w, p, spins(w));
      break;
    case 6:
    case 7:
      place(w, p, spins(w));
      if (t == 6 && variant() && w->frame_no == 4) set_model(w, 3);
      w->rgb[0] = w->rgb[1] = w->rgb[2] = pulse_top;
      w->trans_type = w->trans_no = 1;
      if (t == 6) w->timer0 = pulse_frames;
      w->disp_flags |= flag_colour_pair;
      break;
    default: place(w, p, spins(w)); break;
  }
  return true;
}

void move(WORK* w) {
  switch (type_of(w)) {
    case 6: pulse(w); break;
    case 1:
      colour_keys(w);
      w->tex_scroll[0] = ps2_float_add(w->tex_scroll[0], scroll_step);
      if (w->tex_scroll[0] >= 1.0f) w->tex_scroll[0] = ps2_float_sub(w->tex_scroll[0], 1.0f);
      break;
    case 2: alpha_keys(w); break;
    default: break;
  }
}

void spin(WORK* w) {
  if (!spins(w)) return;
  float a = ps2_float_sub(w->angle[1], spin_step);
  if (a <= turn) a = ps2_float_add(a, turn);
  w->angle[1] = a;
}

}  // namespace

extern "C" {

int32_t dm15_00_set() {
  for (uint32_t i = 0; i < logo_objects; i++) {
    const uint8_t* r = &dm15_00_data[logo_record * i];
    WORK* w = Pull_work(nullptr, r[7] == 0 ? 1 : 0, pull_end);
    if (w == nullptr) return 0;  // the records after it are left out
    w->move = port_slot_of(&dm15_00_00);
    set_model(w, static_cast<int8_t>(r[0]));
    w->kind[2] = r[0];
    w->kind[0] = r[1];
    w->kind[1] = r[2];
    w->kind[3] = r[3];
    w->char_id = r[4];
    w->speed_x = r[5];
    w->speed_y = r[6];
    w->accel_x = r[7];
  }
  return 0;
}

void dm15_00_00(WORK* w) {
  if (w->phase == phase_init) {
    if (!init(w)) return;
    if (spins(w)) {
      w->angle[1] = turn;
      w->disp_flags |= flag_spin;
    }
    w->shown = 1;
    w->phase = phase_move;
    return;
  }
  move(w);
  spin(w);
}

}  // extern "C"
