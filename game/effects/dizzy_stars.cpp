// Dizzy stars: four models circling a point fixed to a player while it is dizzy or about to be.
#include "data_symbols.h"
#include "game/effects/effect_objects.h"
#include "game/graphics/fl_math.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace {

constexpr uint32_t stars = port_data_size_sdt_tbl / sizeof(STAR_REC);
constexpr uint32_t characters = port_data_size_piyo_pos_tbl / sizeof(BLOCK_POS);
constexpr uint16_t step = 512;  // 128 frames a turn
constexpr uint8_t dizzy_damage = 6;

float f32_of(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }

// The orbit's centre from the owner and its character's offset; false (work erased) for a
// character past piyo_pos_tbl.
bool centre(WORK* w, const PLW* o) {
  if (!effect_index_ok(w, "piyo_pos_tbl", o->wk.char_id, characters)) return false;
  const BLOCK_POS& d = piyo_pos_tbl[o->wk.char_id];
  w->speed_y = o->wk.facing != 0 ? o->wk.x_int - d.dx : o->wk.x_int + d.dx;
  w->accel_x = o->wk.y_int + d.dy;
  return true;
}

bool still_dizzy(const WORK* w, const PLW* o) {
  if (w->char_id != o->wk.char_id) return false;
  if (o->dizzy_pending != 0) return true;
  return o->wk.phase == 1 && o->wk.rtn[0] == 1 && o->wk.rtn[1] == 1 && o->damage_mode == dizzy_damage;
}

}  // namespace

extern "C" {

void ef_piyo_move(WORK* w) {
  if (!effect_index_ok(w, "ef_piyo_jmp_tbl__54", w->phase, 4)) return;
  port_table_call<void(WORK*)>(ef_piyo_jmp_tbl__54, w->phase, "ef_piyo_jmp_tbl__54", w);
}

void ef_piyo_int(WORK* w) {
  PLW* o = effect_player(w, "ef_piyo_int: owner");
  if (o == nullptr) return;
  if (!effect_index_ok(w, "sdt_tbl", w->kind[3], stars)) return;
  w->phase++;
  const STAR_REC& r = sdt_tbl[w->kind[3]];
  w->model = effect_model_record();
  w->frame_no = r.model;
  w->roll = static_cast<uint16_t>(r.angle);
  if (!centre(w, o)) return;
  pos_set(w);
  w->shown = 1;
}

void ef_piyo_mov(WORK* w) {
  PLW* o = effect_player(w, "ef_piyo_mov: owner");
  if (o == nullptr) return;
  if (still_dizzy(w, o)) {
    pos_set(w);
  } else {
    w->shown = 0;
    w->phase++;
  }
}

void ef_piyo_die(WORK* w) {
  w->shown = 0;
  w->phase++;
}

void ef_piyo_ers(WORK* w) { Push_work(w); }

// On an ellipse 32 wide and 6.4 high about the centre, in front of the owner's stack objects
// on the near half (priority 1) and behind them on the far half, largest at the front.
void pos_set(WORK* w) {
  PLW* o = effect_player(w, "pos_set: owner");
  if (o == nullptr) return;
  w->roll = static_cast<uint16_t>(w->roll + step);
  float a = ps2_float_mul(f32_of(w->roll * 360), 1.0f / 65536.0f);
  float r = ps2_float_div(ps2_float_mul(a, effect_pi), 180.0f);
  float c = flCos(r), s = flSin(r);
  if (!centre(w, o)) return;
  w->x_int = static_cast<int16_t>(ps2_float_to_int(ps2_float_add(ps2_float_mul(32.0f, c), f32_of(w->speed_y))));
  w->y_int = static_cast<int16_t>(ps2_float_to_int(ps2_float_add(ps2_float_mul(6.4f, s), f32_of(w->accel_x))));
  w->stack = o->wk.stack;
  w->prio = s <= 0.0f ? -1 : 1;
  uint32_t d = static_cast<uint16_t>(w->roll - 0x4000);
  uint32_t e = d >= 0x8000 ? 0x10000 - d : d;
  float half = ps2_float_mul(ps2_float_mul(0.5f, f32_of(static_cast<int32_t>(e))), 1.0f / 32768.0f);
  w->scale_x = w->scale_y = ps2_float_mul(2.0f, ps2_float_add(0.5f, half));
}

}  // extern "C"
