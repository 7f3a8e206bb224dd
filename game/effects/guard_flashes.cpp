// The flashes of defence: guard marks (kinds 0-2 curve-driven, 3-5 model-animated), just defend,
// parry, guard cancel and throw escape.
#include <string.h>

#include "data_symbols.h"
#include "game/effects/effect_objects.h"
#include "game/graphics/fl_math.h"
#include "game/player/effect_objects.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

// Creates and animates the brief flashes shown when a fighter defends. A creator here checks the
// kind, pulls a work tied to the owner and fills in its look; if the pull fails there is simply no
// flash. The just-defend, parry, guard-cancel and throw-escape movers use timer0 as the age,
// sample consecutive curves starting at kind[2], and let flash_age erase the work when its time is
// up. Guard marks go by phase instead, either moving through motion_move with a table time or also
// playing a chain of timed model records.
constexpr uint32_t guard_kinds = port_data_size_set03_time_tbl;
// guard_kinds is the one bound used for both tables, so they must have equally many entries.
static_assert(port_data_size_set03_mdl_tbl == port_data_size_set03_time_tbl);
constexpr uint32_t model_anim_first = 9;  // guard kind k animates type05_char_tbl[k + 9]
constexpr uint8_t model_last = 0x80;
constexpr int32_t just_dx = 40;
constexpr int32_t just_dy_crouching = 48, just_dy_standing = 64;
constexpr uint8_t just_last_age = 12, parry_last_age = 21;

float f32_of(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }

void set_colour(WORK* w, float c) { w->rgb[0] = w->rgb[1] = w->rgb[2] = c; }

// Curve `c` of a (curves, counts) table pair at age a, c checked against the table.
struct curve_set {
  const uint32_t* curves;
  const int8_t* counts;
  // Number of curves, not bytes: the table sizes are divided by 4 because an entry is a 4-byte
  // address.
  uint32_t size;
  const char* name;
};

// `last` is the highest curve the caller will read. The curves of a flash are consecutive, so this
// one check covers them all; it must come before sample, which tests nothing.
bool curves_ok(WORK* w, const curve_set& s, uint32_t last) { return effect_index_ok(w, s.name, last, s.size); }

float sample(const curve_set& s, uint32_t c, int32_t a) { return effect_curve(s.curves[c], a, s.counts[c]); }

// The model animation of the set03 family: EF_MDL_FRAME {u8 duration, u8 flags, s16 model}.
// Starts at `at` (false when it lies outside module memory).
bool model_anim_start(WORK* w, uint32_t at) {
  if (!port_in_module(at, 4)) return false;
  const uint8_t* f = port_at<const uint8_t>(at);
  int16_t model;
  memcpy(&model, f + 2, 2);
  // Kept so that model_anim_step can find the next record, 4 bytes further on.
  w->frame = at;
  w->speed_x = 0;
  // The four bytes of speed_x serve as storage for the current record, not as a speed;
  // model_anim_step counts the duration down in place.
  uint8_t* b = reinterpret_cast<uint8_t*>(&w->speed_x);  // +144 duration, +145 flags, +146 model
  b[0] = f[0];
  b[1] = f[1];
  memcpy(b + 2, &model, 2);
  w->model = effect_model_record();
  w->frame_no = model;
  return true;
}

// One game frame of it: true when the animation has ended (the work is then erased).
bool model_anim_step(WORK* w) {
  uint8_t* b = reinterpret_cast<uint8_t*>(&w->speed_x);
  // The test uses the value before the decrement, so a duration of 3 ends on the third call. A
  // duration of 0 wraps to 255 and ends only on the 256th.
  uint8_t was = b[0];
  b[0] = static_cast<uint8_t>(was - 1);
  if (was != 1) return false;
  // The flag belongs to the picture now showing, so the last picture still gets its full duration
  // before the work is erased.
  if ((b[1] & model_last) != 0) {
    Push_work(w);
    return true;
  }
  if (!model_anim_start(w, w->frame + 4)) {
    port_asm_hole("ef_guard_move3: model animation frame");
    Push_work(w);
    return true;
  }
  return false;
}

// The age of a defence flash; false (hidden and erased) once it is past `last`.
bool flash_age(WORK* w, int32_t last, int32_t* age) {
  *age = w->timer0;
  // `last` is inclusive: 12 lets ages 0 to 12 through, thirteen calls, and the fourteenth erases
  // the work. The caller must return at once on false.
  if (*age <= last) return true;
  w->shown = 0;
  Push_work(w);
  return false;
}

// The guard-cancel, throw-escape, just-defend and parry curve tables.
const curve_set just_curves = {set01_mot_tbl, set01_cnt_tbl, port_data_size_set01_mot_tbl / 4, "set01_mot_tbl"};
const curve_set parry_curves = {set07_mot_tbl2, set07_cnt_tbl2, port_data_size_set07_mot_tbl2 / 4, "set07_mot_tbl2"};
const curve_set gcancel_curves = {set07_mot_tbl5, set07_cnt_tbl5, port_data_size_set07_mot_tbl5 / 4, "set07_mot_tbl5"};
const curve_set escape_curves = {set07_mot_tbl, set07_cnt_tbl, port_data_size_set07_mot_tbl / 4, "set07_mot_tbl"};

}  // namespace

extern "C" {

// ---- Guard marks ----

void ef_mark_comn(PLW* owner, int32_t x, int32_t y, int32_t kind, int32_t sub) {
  // The unsigned cast also rejects negative kinds.
  if (static_cast<uint32_t>(kind) >= guard_kinds) {
    port_asm_hole(port_hole_name_at("set03_mdl_tbl", kind));
    return;
  }
  WORK* w = effect_fx::pull(effect_fx::move_slot(effect_call::move.ef_guard_move), &owner->wk, owner->side_no);
  if (w == nullptr) return;
  // The meaning of sub depends on the kind: ef_guard_move0 takes it as a start delay for kind 1
  // and as a direction for kind 2.
  w->kind[1] = static_cast<uint8_t>(sub);
  w->kind[0] = static_cast<uint8_t>(kind);
  w->frame_no = set03_mdl_tbl[kind];
  effect_fx::unit_scales(w);
  w->x_int = static_cast<int16_t>(x);
  w->y_int = static_cast<int16_t>(y);
  w->stack = 0;
  w->facing = owner->wk.facing;
  effect_fx::unit_colours(w);
  effect_fx::model_and_modes(w);
}

void ef_guard_move(WORK* w) {
  uint8_t k = w->kind[0];
  if (k <= 2) {
    ef_guard_move0(w);
  } else if (k < guard_kinds) {
    ef_guard_move3(w);
  } else {
    // Left alone such a mark would hold its work for good.
    effect_index_ok(w, "ef_guard_move: kind", k, guard_kinds);
  }
}

void ef_guard_move0(WORK* w) {
  uint8_t k = w->kind[0];
  // The phases are tested one after another, not as alternatives, so a mark with no delay is set
  // up, shown and moved in a single call.
  if (w->phase == 0) {
    w->timer1 = 0;
    w->shown = 0;
    w->phase = 1;
    if (k == 2) {
      w->count143 = 12;
      // Direction in steps of 45 degrees: sub 3 gives 135. The x and y angles start equal but are
      // kept apart because only the y angle changes later.
      w->rate[0] = w->rate[1] = ps2_float_mul(f32_of(w->kind[1]), 45.0f);
    }
    // Staggers marks by 8 frames for each sub: sub 2 keeps the mark hidden for 16 calls and shows
    // it on the 17th. Sub 0 shows at once, as kind 0 does.
    if (k == 1) w->timer1 = static_cast<int16_t>(w->kind[1] * 8);
  }
  if (w->phase == 1) {
    w->timer0 = 0;
    if (k <= 1) {
      w->timer1 = static_cast<int16_t>(w->timer1 - 1);
      if (w->timer1 >= 0) return;
      w->timer1 = 0;
    }
    w->shown = 1;
    w->phase = 2;
  }
  if (w->phase == 2) {
    motion_move(w);
    w->timer0 = static_cast<int16_t>(w->timer0 + 1);
    if (k == 2) {
      // The speed falls from 12 to 0 over thirteen moves. The byte would then wrap to 255, so the
      // table time of kind 2 must not exceed 12.
      float speed = f32_of(w->count143);
      float ax = ps2_float_div(ps2_float_mul(w->rate[0], effect_pi), 180.0f);
      float ay = ps2_float_div(ps2_float_mul(w->rate[1], effect_pi), 180.0f);
      w->x_int = static_cast<int16_t>(w->x_int + ps2_float_to_int(ps2_float_mul(speed, flCos(ax))));
      w->y_int = static_cast<int16_t>(w->y_int + ps2_float_to_int(ps2_float_mul(speed, flSin(ay))));
      // Turning only the vertical angle, a quarter degree a frame, bends the path slightly instead
      // of leaving it straight.
      w->rate[1] = ps2_float_sub(w->rate[1], 0.25f);
      w->count143 = static_cast<uint8_t>(w->count143 - 1);
    }
    // The comparison is strict and the erase waits for the next call: a time of 10 gives eleven
    // moves, and the twelfth call returns the work.
    if (set03_time_tbl[k] < w->timer0) w->phase = 3;
  } else if (w->phase == 3) {
    Push_work(w);
  }
}

void ef_guard_move3(WORK* w) {
  uint8_t k = w->kind[0];
  if (!effect_index_ok(w, "type05_char_tbl", k + model_anim_first, port_data_size_type05_char_tbl / 4)) return;
  if (w->phase == 0) {
    w->timer0 = 0;
    w->phase = 1;
    w->shown = 1;
    if (!model_anim_start(w, type05_char_tbl[k + model_anim_first])) {
      // Limit 0 forces the failure path for a start address outside module memory.
      effect_index_ok(w, "type05_char_tbl: frame", k + model_anim_first, 0);
      return;
    }
  }
  motion_move(w);
  // The count stops at the table time and does not end the mark; the model animation alone decides
  // when the work is erased.
  if (w->timer0 < set03_time_tbl[k]) w->timer0 = static_cast<int16_t>(w->timer0 + 1);
  // This also runs on the call that started the animation, so a first picture of duration 1 is
  // already replaced when that call returns.
  model_anim_step(w);
}

// ---- Just defend ----

void ef_just_dif_public(PLW* owner, int32_t, int32_t, int32_t kind) {
  static const int8_t stack[3] = {1, 1, 2};
  // First curve of each kind: kind 0 uses two curves, 0 and 1, while kinds 1 and 2 use three each,
  // 2 to 4 and 5 to 7. The third is brightness.
  static const uint8_t curves[3] = {0, 2, 5};
  static const uint8_t model[3] = {123, 124, 127};
  if (static_cast<uint32_t>(kind) >= 3) {
    port_asm_hole(port_hole_name_at("ef_just_dif_public: kind", kind));
    return;
  }
  WORK* w = effect_fx::pull(effect_fx::move_slot(effect_call::move.ef_just_dif_move), &owner->wk, owner->side_no);
  if (w == nullptr) return;
  w->kind[0] = static_cast<uint8_t>(kind);
  w->timer0 = 0;
  w->timer1 = 0;
  w->stack = stack[kind];
  w->kind[2] = curves[kind];
  w->kind[3] = model[kind];
  w->frame_no = model[kind];
  w->model = effect_model_record();
  const WORK& o = owner->wk;
  // For an owner at x 200 the flash stands at 240 when facing is non-zero and at 160 when it is
  // zero. The position arguments play no part.
  w->x_int = static_cast<int16_t>(o.facing != 0 ? o.x_int + just_dx : o.x_int - just_dx);
  w->y_int = static_cast<int16_t>(o.y_int + (owner->crouching != 0 ? just_dy_crouching : just_dy_standing));
  effect_fx::unit_scales(w);
  w->roll = 0;
  w->facing = o.facing;
  effect_fx::model_and_modes(w);
  // Leaves colour bit 0x400 off; ef_just_dif_move adds it for the kinds that have a brightness
  // curve.
  w->disp_flags = 0x40;
}

void ef_just_dif_move(WORK* w) {
  int32_t a;
  if (!flash_age(w, just_last_age, &a)) return;
  uint32_t c = w->kind[2];
  if (!curves_ok(w, just_curves, c + (w->kind[0] != 0 ? 2 : 1))) return;
  w->shown = 1;
  w->scale_x = sample(just_curves, c, a);
  w->scale_y = sample(just_curves, c + 1, a);
  if (w->kind[0] != 0) {
    w->disp_flags |= 0x400;
    set_colour(w, sample(just_curves, c + 2, a));
  }
  w->timer0 = static_cast<int16_t>(a + 1);
  // Both scales were sampled afresh above, so halving them each frame does not accumulate: a curve
  // value of 3 always gives 1.5.
  w->scale_x = ps2_float_mul(w->scale_x, 0.5f);
  w->scale_y = ps2_float_mul(w->scale_y, 0.5f);
}

// ---- Parry ----

void ef_blocking_move(WORK* w) {
  int32_t a;
  if (!flash_age(w, parry_last_age, &a)) return;
  uint32_t c = w->kind[2];
  // Kind 1 has a turn curve between scale and brightness, which moves its brightness from c + 1 to
  // c + 2 and raises the highest index to check.
  bool turns = w->kind[0] == 1;
  if (!curves_ok(w, parry_curves, c + (turns ? 2 : 1))) return;
  w->shown = 1;
  w->scale_x = w->scale_y = sample(parry_curves, c, a);
  float b;
  if (turns) {
    w->roll = effect_curve_turn(sample(parry_curves, c + 1, a));
    b = sample(parry_curves, c + 2, a);
  } else {
    b = sample(parry_curves, c + 1, a);
  }
  set_colour(w, b);
  w->timer0 = static_cast<int16_t>(a + 1);
  w->scale_x = ps2_float_mul(w->scale_x, 0.6f);
  w->scale_y = ps2_float_mul(w->scale_y, 0.6f);
}

// ---- Guard cancel ----

void ef_gcancel_set(PLW* p) { ef_pgcancel2_set(p, p->mark_x, p->mark_y); }

void ef_gcancel_move(WORK* w) {
  int32_t a;
  // timer1 holds the life in frames, so the last age is one less: a life of 16 covers ages 0 to
  // 15, and a life of 0 erases the flash on its first call.
  if (!flash_age(w, w->timer1 - 1, &a)) return;
  uint32_t c = w->kind[2];
  if (!curves_ok(w, gcancel_curves, c + 1)) return;
  w->shown = 1;
  w->scale_x = w->scale_y = sample(gcancel_curves, c, a);
  set_colour(w, sample(gcancel_curves, c + 1, a));
  w->timer0 = static_cast<int16_t>(a + 1);
}

// ---- Throw escape ----

void ef_nagenuke_public(PLW* owner, int32_t dx, int32_t dy, int32_t kind) {
  struct piece {
    int16_t model;
    uint8_t curves;
    int8_t stack;
    uint32_t flags;
  };
  // Kind 0 reads curves 0 and 1, kind 1 reads curves 2 to 5. Only kind 1 has bit 0x400, so only it
  // is coloured.
  static const piece pieces[2] = {{136, 0, 0, 0x50}, {135, 2, 1, 0x450}};
  if (static_cast<uint32_t>(kind) >= 2) {
    port_asm_hole(port_hole_name_at("ef_nagenuke_public: kind", kind));
    return;
  }
  WORK* w = effect_fx::pull(port_slot_of(&ef_nagenuke_move), &owner->wk, owner->side_no);
  if (w == nullptr) return;
  const piece& e = pieces[kind];
  w->kind[0] = static_cast<uint8_t>(kind);
  w->timer0 = 0;
  w->timer1 = 16;
  // Both model numbers fit the byte; frame_no takes the full value.
  w->kind[1] = static_cast<uint8_t>(e.model);
  w->kind[2] = e.curves;
  w->stack = e.stack;
  // Nothing here writes rgb[2], so the colour depends on the pulled work arriving with it at 0.
  if (kind == 1) w->alpha = w->rgb[0] = w->rgb[1] = 1.0f;  // blue stays 0: a yellow flash
  w->frame_no = e.model;
  w->model = effect_model_record();
  w->x_int = effect_fx::offset_x(&owner->wk, dx);
  w->y_int = static_cast<int16_t>(owner->wk.y_int + dy);
  w->facing = owner->wk.facing;
  w->scale_x = w->scale_y = w->scale_z = 2.0f;
  w->roll = 0;
  w->trans_type = 4;
  w->trans_no = 1;
  w->disp_flags = e.flags;
}

// Alpha is written but flag 0x20 is never set: the piece draws opaque.
void ef_nagenuke_move(WORK* w) {
  int32_t a;
  if (!flash_age(w, w->timer1 - 1, &a)) return;
  uint32_t c = w->kind[2];
  bool coloured = w->kind[0] == 1;
  // The coloured piece needs four curves, x scale, y scale, brightness and turn, and the plain one
  // only the two scales.
  if (!curves_ok(w, escape_curves, c + (coloured ? 3 : 1))) return;
  w->shown = 1;
  w->scale_x = sample(escape_curves, c, a);
  w->scale_y = sample(escape_curves, c + 1, a);
  if (coloured) {
    float v = sample(escape_curves, c + 2, a);
    // Red and green follow one curve, so the flash changes brightness without changing hue.
    w->alpha = w->rgb[0] = w->rgb[1] = v;
    w->roll = effect_curve_turn(sample(escape_curves, c + 3, a));
  }
  w->timer0 = static_cast<int16_t>(a + 1);
}

}  // extern "C"
