// The easy select's colour fades of its screen objects: the cursors' cosine pulse and the fade
// that swings an object between two colours of esel_fad_tbl, both under the console float rules.
#include "data_symbols.h"
#include "game/graphics/fl_math.h"
#include "game/menus/easy_select/easy_select_item.h"
#include "game/menus/easy_select/easy_select_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

// Animates an item's alpha and tint from rows of one colour table. The cosine pulse recomputes the
// values from an angle and then holds the plain colour, while the linear blink adds a fixed step
// and reverses it after each period. Both keep their state in the item and share its timer field,
// so an item can run only one at a time, and the matching setup must come before the first step.
constexpr int32_t fad_entries = 19;
constexpr float pi = 3.1415927f;

// Entry n of the colour table as {alpha, r, g, b}; nullptr past the table (reported once).
const float* fad_entry(int32_t n) {
  if (n < 0 || n >= fad_entries) {
    port_asm_hole("esel_fad_tbl");
    return nullptr;
  }
  // A row is four floats, so entry 2 starts at float 8.
  return &esel_fad_tbl[4 * n];
}

void set_colour(ESEL_ITEM* it, const float* c) {
  it->alpha = c[0];
  for (int i = 0; i < 3; i++) it->tint[i] = c[i + 1];
}

}  // namespace

namespace esel_items {

void colour(ESEL_ITEM* it, int32_t n) {
  const float* c = fad_entry(n);
  if (c) set_colour(it, c);
}

}  // namespace esel_items

extern "C" {

void esel_cur_blink_ini(WORK* w, int32_t entry) {
  ESEL_ITEM* it = esel_item(w);
  it->rot[0] = 18.0f;
  it->rot[1] = 0.0f;
  it->timer = 10;
  it->timer2 = 10;
  esel_items::colour(it, entry);
  // Entry 0 pulses through alpha; any other entry keeps its hue and pulses through tint.
  it->draw_flags |= entry != 0 ? esel_draw_tint : esel_draw_alpha;
}

void esel_cur_blink_mov(WORK* w, int32_t entry) {
  ESEL_ITEM* it = esel_item(w);
  const float* c = fad_entry(entry);
  if (!c) return;
  int16_t t = it->timer--;
  // Nine calls turn the angle from 18 to 162 degrees, so the cosine falls from about 0.95 to
  // -0.95. Ten calls then hold the table colour before the restart, 19 in all.
  if (t >= 2) {
    it->rot[1] = ps2_float_add(it->rot[1], it->rot[0]);
    float v = flCos(ps2_float_div(ps2_float_mul(it->rot[1], pi), 180.0f));
    it->alpha = v;
    for (int i = 0; i < 3; i++) it->tint[i] = v;
    if (it->draw_flags & esel_draw_tint) {
      // Tinted items stay opaque and scale the entry's colour instead.
      it->alpha = 1.0f;
      for (int i = 0; i < 3; i++) it->tint[i] = ps2_float_mul(v, c[i + 1]);
    }
    return;
  }
  set_colour(it, c);
  int16_t u = it->timer2--;
  if (u <= 1) {
    it->rot[1] = 0.0f;
    it->timer = 10;
    it->timer2 = 10;
  }
}

void esel_com_blink00_ini(WORK* w, int32_t from, int32_t to, int32_t frames) {
  ESEL_ITEM* it = esel_item(w);
  const float* a = fad_entry(from);
  const float* b = fad_entry(to);
  if (!a || !b) return;
  set_colour(it, a);
  float n = static_cast<float>(frames);
  // Alpha blending is switched on only if one end isn't fully opaque.
  if (a[0] < 1.0f || b[0] < 1.0f) {
    it->draw_flags |= esel_draw_alpha;
    it->alpha_step = ps2_float_div(ps2_float_sub(b[0], a[0]), n);
  }
  it->draw_flags |= esel_draw_tint;
  for (int i = 0; i < 3; i++) it->tint_step[i] = ps2_float_div(ps2_float_sub(b[i + 1], a[i + 1]), n);
  // Stored in one byte, so frames should lie between 1 and 255 to agree with the step sizes worked
  // out above.
  it->fade_period = static_cast<uint8_t>(frames);
  it->timer = static_cast<int16_t>(frames & 0xFF);
}

void esel_com_blink00_mov(WORK* w) {
  ESEL_ITEM* it = esel_item(w);
  int16_t t = it->timer--;
  // The reversal comes before the addition, so this call already steps back: with 32 frames the
  // first leg adds 31 steps and later legs 32.
  if (t <= 1) {
    it->timer = it->fade_period;
    it->alpha_step = -it->alpha_step;
    for (int i = 0; i < 3; i++) it->tint_step[i] = -it->tint_step[i];
  }
  it->alpha = ps2_float_add(it->alpha, it->alpha_step);
  for (int i = 0; i < 3; i++) it->tint[i] = ps2_float_add(it->tint[i], it->tint_step[i]);
}

}  // extern "C"
