// Burning flames: four models on body points of a player while it burns, is shocked or is
// poisoned, in the burn type's colour, ending with an 8-model dying animation.
#include <stddef.h>

#include "data_symbols.h"
#include "game/effects/effect_objects.h"
#include "game/player/char_frame.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace {

// Each flame is its own work, moved by phase: ef_fire_int reads the burn type's record for colour
// and two starting pictures, then ef_fire_mov follows the owner and chooses a picture each frame
// until the burn ends, and the closing phases hand the work back. speed_x, speed_y and accel_x
// carry no motion here: they hold the burn type, the first picture of the loop and the first
// picture of the ending. The flames share the owner's element_running and colour factors, which
// ef_fire_mov resets when the burn is over.
constexpr uint32_t burn_types = port_data_size_dt_tbl_00387DC0 / sizeof(BURN_REC);
constexpr uint32_t flames = 4;  // records of a burn type's flame table, points of a body-point set
constexpr uint32_t body_set_size = 16;
constexpr uint32_t body_set_byte = 17;  // of the owner's CHAR_FRAME
constexpr uint32_t burn_now = 3;        // PLW +405: reaction_402[3]
constexpr int16_t loop_models = 8;
constexpr float flame_scale = 4.0f;

float f32_of(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }

void unit_colour(WORK* w) { w->rgb[0] = w->rgb[1] = w->rgb[2] = 1.0f; }

// The flame's point on its owner's current body-point set: x mirrored by the owner's facing or
// not. A record outside module memory changes nothing.
void body_point(WORK* w, bool mirror, const char* who) {
  // The owner is read here without a test, so a caller must first have passed owner_ok or got a
  // non-null effect_player.
  const WORK* o = port_at<const WORK>(w->owner);
  uint32_t rec = o->char_data + offsetof(CHAR_DATA, boxes);
  uint32_t frame = o->frame + body_set_byte;
  uint32_t block = port_in_module(rec, 4) ? port_read32(rec) : 0;
  if (!port_in_module(block + 24, 4) || !port_in_module(frame, 1) || w->kind[3] >= flames) {
    port_asm_hole(who);
    return;
  }
  // A set is four points of two s16 each, 16 bytes. Set 3 and flame 2 give 3 * 16 + 2 * 4 = 56
  // bytes past the table start, which lies at the offset stored at block + 24.
  uint32_t at = block + port_read32(block + 24) + body_set_size * *port_at<const uint8_t>(frame) + 4u * w->kind[3];
  if (!port_in_module(at, 4)) {
    port_asm_hole(who);
    return;
  }
  int16_t dx = static_cast<int16_t>(port_read16(at));
  int16_t dy = static_cast<int16_t>(port_read16(at + 2));
  w->x = o->x;
  w->y = o->y;
  w->z = o->z;
  // Only the offset is mirrored; the flame model itself keeps one facing.
  w->facing = 0;
  // With the owner at x 100 and dx 10, a mirrored flame stands at 90 when facing is non-zero and
  // at 110 otherwise.
  w->x_int = static_cast<int16_t>(mirror && o->facing != 0 ? o->x_int - dx : o->x_int + dx);
  w->y_int = static_cast<int16_t>(o->y_int + dy);
}

// A limit of 0 lets no index through, so effect_index_ok is used here purely as the failure path.
bool owner_ok(WORK* w, const char* who) {
  if (port_in_module(w->owner, sizeof(WORK))) return true;
  return effect_index_ok(w, who, w->owner, 0);
}

}  // namespace

extern "C" {

void ef_fire_move(WORK* w) {
  if (!effect_index_ok(w, "ef_fire_jmp_tbl__65", w->phase, 4)) return;
  port_table_call<void(WORK*)>(ef_fire_jmp_tbl__65, w->phase, "ef_fire_jmp_tbl__65", w);
}

void ef_fire_sub_ini(WORK* w) {
  if (owner_ok(w, "ef_fire_sub_ini: owner")) body_point(w, true, "ef_fire_sub_ini: body point");
}

// Differs from ef_fire_sub_ini only in adding dx unchanged whichever way the owner faces.
void ef2f_fire_sub_ini(WORK* w) {
  if (owner_ok(w, "ef2f_fire_sub_ini: owner")) body_point(w, false, "ef2f_fire_sub_ini: body point");
}

void ef_fire_pl_die(WORK* w) { unit_colour(w); }

void ef_fire_int(WORK* w) {
  PLW* o = effect_player(w, "ef_fire_int: owner");
  if (o == nullptr) return;
  // The unsigned cast turns a negative burn type into a huge index, so one comparison rejects both
  // ends.
  if (!effect_index_ok(w, "dt_tbl_00387DC0", static_cast<uint32_t>(w->speed_x), burn_types)) return;
  if (!effect_index_ok(w, "ef_fire: flame table", w->kind[3], flames)) return;
  const BURN_REC& t = dt_tbl_00387DC0[w->speed_x];
  // A flame record is two 4-byte addresses, so flame 2 starts 16 bytes in. Each address leads to a
  // byte holding a picture number.
  uint32_t rec = t.flames + 8u * w->kind[3];
  uint32_t first = port_in_module(rec, 8) ? port_read32(rec) : 0;
  uint32_t last = port_in_module(rec, 8) ? port_read32(rec + 4) : 0;
  if (!port_in_module(first, 1) || !port_in_module(last, 1)) {
    effect_index_ok(w, "ef_fire: flame record of burn type", static_cast<uint32_t>(w->speed_x), 0);
    return;
  }
  w->rtn[0] = 0;
  w->phase++;
  w->speed_y = *port_at<const uint8_t>(first);
  w->frame_no = static_cast<int16_t>(w->speed_y);
  w->kind[1] = static_cast<uint8_t>(w->speed_y);
  w->accel_x = *port_at<const uint8_t>(last);
  body_point(w, true, "ef_fire_int: body point");
  // Bit 0x400 makes the colour factors below take effect.
  w->disp_flags |= 0x410;
  // Components are scaled from 0-255 to 0-1: 255 gives 1.0 and 51 gives 0.2.
  w->rgb[0] = ps2_float_div(f32_of(t.red), 255.0f);
  w->rgb[1] = ps2_float_div(f32_of(t.green), 255.0f);
  w->rgb[2] = ps2_float_div(f32_of(t.blue), 255.0f);
  w->scale_x = w->scale_y = w->scale_z = flame_scale;
  w->model = effect_model_record();
  w->shown = 1;
  w->stack = o->wk.stack;
}

void ef_fire_mov(WORK* w) {
  PLW* o = effect_player(w, "ef_fire_mov: owner");
  if (o == nullptr) return;
  uint8_t routine = o->wk.rtn[0];
  // These owner routines cut the flame off at once, with no dying animation, and clear the burn
  // state on the owner.
  if (routine >= 4 && routine <= 6) {
    unit_colour(&o->wk);
    o->element_running = 0;
    w->shown = 0;
    w->phase++;
    return;
  }
  if (o->reaction_402[burn_now] != 0) {
    // element_running is left alone here because it now belongs to the new burn.
    if (w->speed_x != o->element_running) {  // a new burn type replaced this one
      w->shown = 0;
      w->phase++;
      return;
    }
    // timer0 runs 0 to 7 and wraps, so the pictures shown are speed_y to speed_y + 7.
    w->timer0 = static_cast<int16_t>(w->timer0 + 1 == loop_models ? 0 : w->timer0 + 1);
    w->stack = o->wk.stack;
    body_point(w, true, "ef_fire_mov: body point");
    w->model = effect_model_record();
    w->frame_no = static_cast<int16_t>(w->speed_y + w->timer0);
    return;
  }
  // A non-zero speed_x marks the first frame after the burn, so this flame resets the owner once.
  // The zero also makes a burn of non-zero type that starts during the ending fail the type match
  // above.
  if (w->speed_x != 0) {
    o->element_running = 0;
    w->speed_x = 0;
    unit_colour(&o->wk);
  }
  body_point(w, true, "ef_fire_mov: body point");
  w->model = effect_model_record();
  w->frame_no = static_cast<int16_t>(w->accel_x + w->timer1);
  w->timer1 = static_cast<int16_t>(w->timer1 + 1);
  // timer1 reaches 8 on the call that picks accel_x + 7, and that same call hides the flame.
  if (w->timer1 > 7) {
    w->shown = 0;
    w->phase++;
  }
}

void ef_fire_die(WORK* w) {
  w->shown = 0;
  Push_work(w);
}

void ef_fire_ers(WORK* w) { Push_work(w); }

}  // extern "C"
