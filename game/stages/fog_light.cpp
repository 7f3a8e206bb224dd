// Fog and the six light presets: a fog number picks an index, a colour and a density from the
// game's tables and programs the render state's fog colour, start and end; a light preset loads
// light 1 and, for the evenly lit presets, lights 2 and 3 as well.
#include "game/stages/fog_light.h"

#include <math.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/camera.h"
#include "game/graphics/fl_render_state.h"
#include "game/stages/stage_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr int8_t no_fog = -1;
constexpr uint32_t fog_numbers = 12;  // the density table's cells
constexpr float far_away = 10000000.0f;
constexpr int32_t light_presets = 6;

FOG_WORK* fog() { return reinterpret_cast<FOG_WORK*>(fog_w); }

// Lights 2 and 3 of the presets lit from one side only: no colour, no direction.
const uint8_t dark_light[96] = {};

void fog_select(int8_t c) {
  FOG_WORK* f = fog();
  if (c != no_fog && (c < 0 || static_cast<uint32_t>(c) >= fog_numbers)) {
    port_asm_hole("fog number outside 0..11");
    c = no_fog;
  }
  f->number = c;
  if (c == no_fog) {
    f->on = 0;
  } else {
    f->on = 1;
    f->index = fog_fogi_init_tbl[c];
    f->density = fog_fdensity_init_tbl[c];
    const uint8_t* rgb = &fog_color_init_tbl[3 * c];
    f->colour = static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 | rgb[2];
  }
  fog_table_set();
  fog_enable_set();
}

}  // namespace

extern "C" {

void fog_init(int32_t n) {
  if (n < 0 || static_cast<uint32_t>(n) >= port_data_size_fog_tbl) {
    port_asm_hole(port_hole_name_at("fog_tbl", n));
    fog_select(no_fog);
    return;
  }
  fog_select(fog_tbl[n]);
}

void fog_set_stage() {
  int32_t s = 0;
  if (!stage_now(&s)) {
    fog_select(no_fog);
    return;
  }
  int32_t cell = 8 + s;
  if (s == 4) cell = static_cast<int8_t>(sys_work()->round_no) > 0 ? 19 : 12;
  fog_select(fog_tbl[cell]);
}

void fog_table_set() {
  FOG_WORK* f = fog();
  const int32_t n = f->index < 1 ? 0 : f->index;
  const float whole = stage_f32(n);
  for (int32_t i = 0; i < static_cast<int32_t>(fog_falloff_entries); i++) {
    f->falloff[i] = i < n ? ps2_float_sub_aligned(1.0f, ps2_float_div(stage_f32(i), whole)) : 0.0f;
  }
}

void fog_enable_set() {
  const FOG_WORK* f = fog();
  if (f->on == 0) {
    flSetRenderState(15, 0);
    flSetRenderState(16, ps2_float_bits(far_away));
    flSetRenderState(17, ps2_float_bits(far_away));
    return;
  }
  const int32_t i = f->index;
  const float power = powf(2.0f, stage_f32(i >> 4));
  const float scale = ps2_float_mul(ps2_float_mul(stage_f32((i & 15) | 16), power), 0.0625f);
  flSetRenderState(15, static_cast<uint32_t>(i) << 25 | f->colour);
  flSetRenderState(16, ps2_float_bits(ps2_float_div(f->density, scale)));
  flSetRenderState(17, ps2_float_bits(f->density));
}

void fog_move() {}

void light_set(int32_t preset) {
  if (preset < 0 || preset >= light_presets) return;
  const float* dfs = &default_light_dfs[4 * preset];
  const float* amb = &default_light_amb[4 * preset];
  const float* dir = &default_light_dir[3 * preset];
  // The colour words come rotated: the preset's first word is the light's last.
  memcpy(acr_light.diffuse, dfs + 1, 12);
  acr_light.diffuse[3] = dfs[0];
  memcpy(acr_light.ambient, amb + 1, 12);
  acr_light.ambient[3] = amb[0];
  for (int32_t k = 0; k < 3; k++) {
    acr_light.direction[k] = -dir[k];
    acr_light.position[k] = dir[k];
  }
  flSetRenderState(89, port_addr(&acr_light));
  const bool even = preset == 0 || preset == 2 || preset == 5;
  const uint32_t others = even ? port_addr(&acr_light) : port_addr(dark_light);
  flSetRenderState(90, others);
  flSetRenderState(91, others);
}

}  // extern "C"
