// Hit sparks, hit particles and the hit-mark entries: the spark fill, the four spark routines,
// the particle flight and the named forms of the mark and spark steps of fight resolution.
#include "game/effects/hit_sparks.h"

#include <string.h>

#include "data_symbols.h"
#include "game/effects/effect_objects.h"
#include "game/flow/system_work.h"
#include "game/graphics/fl_math.h"
#include "game/player/effect_objects.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace {

constexpr uint32_t spark_records = port_data_size_set02_set_tbl / sizeof(SPARK_REC);
constexpr uint32_t routines = port_data_size_set02_jmp__172 / 4;
constexpr uint32_t particle_groups = port_data_size_particle_data / sizeof(PARTICLE_REC);
constexpr uint32_t curve_kinds = port_data_size_set02_e149_scl / 4;
static_assert(port_data_size_set02_e149_alp == port_data_size_set02_e149_scl);
constexpr uint32_t alp_mot_last = 10;  // set02_alp_mot: +2 scale counts, +6 colour counts, +10 last ages
constexpr uint32_t blade_curves = port_data_size_set02_mot_tbl4 / 4;
constexpr uint32_t blade_alpha_curve = 6;
constexpr int16_t flash_pictures = 15;

const float third = ps2_float_value(0x3EAAAAABu);   // nearest single to 1/3
const float two_thirds = ps2_float_value(0x3F2AAAABu);
const float thirtieth = ps2_float_value(0xBD088888u);  // one unit short of the single nearest -1/30

float f32_of(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }

void set_colour(WORK* w, float c) { w->rgb[0] = w->rgb[1] = w->rgb[2] = c; }

float get_f32(const uint8_t* at) {
  float v;
  memcpy(&v, at, 4);
  return v;
}

}  // namespace

WORK* set02_spark(WORK* owner, uint32_t slot, uint8_t routine, int32_t record, int32_t x, int32_t y) {
  if (record < 0 || static_cast<uint32_t>(record) >= spark_records) {
    port_asm_hole(port_hole_name_at("set02_set_tbl", record));
    return nullptr;
  }
  WORK* w = effect_fx::pull(slot, owner, effect_fx::owner_side(owner));
  if (w == nullptr) return nullptr;
  const SPARK_REC& rec = set02_set_tbl[record];
  w->kind[3] = routine;
  w->kind[0] = static_cast<uint8_t>(record == 3 ? 1 : record);
  w->rtn[2] = static_cast<uint8_t>(rec.model);  // +7: the model number's low byte
  w->frame_no = rec.model;
  w->stack = static_cast<int8_t>(rec.stack);
  w->prio = rec.prio;
  w->scale_x = rec.scale_x;
  w->scale_y = rec.scale_y;
  w->x_int = static_cast<int16_t>(x);
  w->y_int = static_cast<int16_t>(y);
  w->scale_z = 1.0f;
  effect_fx::unit_colours(w);
  w->roll = 0;
  effect_fx::model_and_modes(w);
  return w;
}

extern "C" {

// ---- Hit marks: the struck region's box becomes the mark box ----

// Box k is {x1, y1, x2, y2}; the mark box is {x1, x2, y1, y2}. The value plays no part.
static void hit_mark_on(PLW* p, uint32_t k) {
  const int16_t* b = p->contact_box[k];
  p->contact_centre[0] = b[0];
  p->contact_centre[1] = b[2];
  p->contact_centre[2] = b[1];
  p->contact_centre[3] = b[3];
  hit_mark_sub(p);
}

void hit_mark_head(PLW* p, int32_t) { hit_mark_on(p, 0); }
void hit_mark_body(PLW* p, int32_t) { hit_mark_on(p, 1); }
void hit_mark_foot(PLW* p, int32_t) { hit_mark_on(p, 2); }

// ---- Sparks ----

void ef_hit_comn(PLW* owner, int32_t x, int32_t y, int32_t routine, int32_t record) {
  if (static_cast<uint32_t>(routine) >= routines) {
    port_asm_hole(port_hole_name_at("ef_hit_comn: routine", routine));
    return;
  }
  uint32_t slot = effect_fx::move_slot(effect_call::move.set02_mv);
  if (slot != 0) set02_spark(&owner->wk, slot, static_cast<uint8_t>(routine), static_cast<uint8_t>(record), x, y);
}

// No owner test and no freeze test: sparks run on while the players are frozen.
void set02_mv(WORK* w) {
  uint32_t r = w->kind[3];
  if (!effect_index_ok(w, "set02_jmp__172", r, routines)) return;
  port_table_call<void(WORK*)>(set02_jmp__172, static_cast<int32_t>(r), "set02_jmp__172", w);
}

// A flash of models 0-14, one a frame.
void ef_hit_move00(WORK* w) {
  if (w->phase == 0) {
    w->timer0 = flash_pictures;
    w->timer1 = 0;
    w->phase = 1;
    w->shown = 1;
    w->roll = effect_spin();
  }
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  if (w->timer0 < 0) {
    Push_work(w);
    return;
  }
  w->frame_no = w->timer1;
  w->model = effect_model_record();
  w->timer1 = static_cast<int16_t>(w->timer1 + 1);
}

// A flash that widens and flattens, in two runs of rates.
void ef_hit_move01(WORK* w) {
  if (w->phase == 0) {
    w->rate[0] = third;
    w->rate[1] = thirtieth;
    w->timer0 = 6;
    w->shown = 1;
    w->phase = 1;
    w->roll = effect_spin();
  }
  if (w->phase == 1) {
    w->scale_x = ps2_float_add(w->scale_x, w->rate[0]);
    w->scale_y = ps2_float_add(w->scale_y, w->rate[1]);
    w->timer0 = static_cast<int16_t>(w->timer0 - 1);
    if (w->timer0 < 0) {
      w->rate[0] = two_thirds;
      w->rate[1] = -0.25f;
      w->timer0 = 3;
      w->phase = 2;
    }
  } else if (w->phase == 2) {
    w->scale_x = ps2_float_add(w->scale_x, w->rate[0]);
    w->scale_y = ps2_float_add(w->scale_y, w->rate[1]);
    w->timer0 = static_cast<int16_t>(w->timer0 - 1);
    if (w->timer0 < 0) Push_work(w);
  }
}

// A flash scaled and brightened by the curves of its kind (6 or 7).
void ef_hit_move02(WORK* w) {
  uint32_t k = w->kind[0];
  if (!effect_index_ok(w, "set02_e149_scl", k, curve_kinds)) return;
  if (!effect_index_ok(w, "set02_alp_mot", k + alp_mot_last, port_data_size_set02_alp_mot)) return;
  if (w->phase == 0) {
    w->timer0 = 0;
    w->shown = 1;
    w->phase = 1;
  }
  if (w->phase == 1) {
    float s = effect_curve(set02_e149_scl[k], w->timer0, set02_alp_mot[k + 2]);
    w->scale_x = w->scale_y = s;
    set_colour(w, effect_curve(set02_e149_alp[k], w->timer0, set02_alp_mot[k + 6]));
    w->timer0 = static_cast<int16_t>(w->timer0 + 1);
    if (set02_alp_mot[k + alp_mot_last] < w->timer0) w->phase = 2;
  } else if (w->phase == 2) {
    Push_work(w);
  }
}

// Blade pieces: small (8, 11, 14), middle (9, 12, 15) and large (10, 13, 16, with alpha).
void ef_hit_move03(WORK* w) {
  if (w->phase == 0) {
    w->roll = effect_spin();
    uint8_t k = w->kind[0];
    if (k >= 8 && k <= 16) {
      uint32_t size = (k - 8u) % 3u;
      static const int16_t life[3] = {8, 19, 11};
      w->kind[2] = static_cast<uint8_t>(2 * size);
      w->timer1 = life[size];
      if (size == 2) w->disp_flags |= 0x20;
      w->shown = 1;
      w->phase = 1;
    }
  }
  if (w->phase <= 1) {
    if (w->timer0 >= w->timer1) {
      w->shown = 0;
      w->phase++;
      return;
    }
    uint32_t c = w->kind[2];
    if (!effect_index_ok(w, "set02_mot_tbl4", c + 1, blade_curves)) return;
    w->scale_x = effect_curve(set02_mot_tbl4[c], w->timer0, set02_cnt_tbl4[c]);
    w->scale_y = effect_curve(set02_mot_tbl4[c + 1], w->timer0, set02_cnt_tbl4[c + 1]);
    if (c == 4) w->alpha = effect_curve(set02_mot_tbl4[blade_alpha_curve], w->timer0, set02_cnt_tbl4[blade_alpha_curve]);
    w->timer0 = static_cast<int16_t>(w->timer0 + 1);
  } else if (w->phase == 2) {
    Push_work(w);
  }
}

// ---- Particles ----

// Flies from the hit position away from the attacker along +172 degrees, holds its speed, then
// slows and darkens; ends below speed 1 or off the screen.
void set02_ef_move(WORK* w) {
  uint32_t g = w->kind[0];
  if (!effect_index_ok(w, "particle_data", g, particle_groups)) return;
  const PARTICLE_REC& r = particle_data[g];
  uint8_t* decel = w->data112;  // +112: f32 deceleration
  if (w->phase == 0) {
    PLW* o = effect_player(w, "set02_ef_move: owner");
    if (o == nullptr) return;
    w->phase = 1;
    w->shown = 1;
    w->rate[0] = ps2_float_add(r.speed, f32_of(static_cast<int32_t>(Rnd() % 3)));
    float tenth = ps2_float_div(r.decel, 10.0f);
    float d = ps2_float_add(r.decel, ps2_float_mul(tenth, f32_of(static_cast<int32_t>(Rnd() % 6))));
    memcpy(decel, &d, 4);
    w->roll = static_cast<uint16_t>(o->down_kind * 256 + static_cast<int32_t>(Rnd()) - 4096);
    w->facing = o->opponent_side;
    return;
  }
  if (w->phase == 1) {
    w->timer0 = static_cast<int16_t>(w->timer0 + 1);
    if (f32_of(w->timer0) > r.hold) {
      w->rate[0] = ps2_float_sub(w->rate[0], get_f32(decel));
      if (w->rate[0] < 1.0f) {
        w->phase = 2;
        w->shown = 0;
        w->timer0 = 0;
        return;
      }
      set_colour(w, ps2_float_sub(1.0f, ps2_float_div(1.0f, w->rate[0])));
    }
    int32_t step = ps2_float_to_int(w->rate[0]);
    w->x_int = static_cast<int16_t>(w->facing != 0 ? w->x_int - step : w->x_int + step);
    int32_t run = w->x_int - w->speed_x;
    if (run < 0) run = -run;
    float slope = flTan(ps2_float_div(ps2_float_mul(f32_of(w->roll), effect_pi), 180.0f));
    w->y_int = static_cast<int16_t>(w->speed_y + ps2_float_to_int(ps2_float_mul(slope, f32_of(run))));
    if (screen_in_ck(w) == 0) {
      w->shown = 0;
      w->phase++;
    }
  } else if (w->phase == 2) {
    Push_work(w);
  }
}

}  // extern "C"
