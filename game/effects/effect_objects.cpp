// The 8-byte animation of effects and attached objects, its frame sounds and the move entry of
// an effect kind.
#include "game/effects/effect_objects.h"

#include <stddef.h>
#include <string.h>

#include "game/flow/system_work.h"
#include "game/player/char_frame.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint8_t frame_loop = 0x80;  // the 8 bytes after the frame are a loop record
constexpr uint8_t frame_hold = 0x40;
constexpr uint8_t holding = 255;
constexpr uint32_t frame_size = 8;
constexpr uint32_t sound_option = 12;  // CS_Option_Work byte
constexpr int32_t common_sound = 17;
constexpr int32_t side_voice = 51;  // side 0; side 1 is 17 further

// The animation base of the work's character data record, or 0 when the record lies outside
// module memory.
uint32_t anim_base(const WORK* w) {
  uint32_t at = w->char_data + offsetof(CHAR_DATA, anim);
  return port_in_module(at, 4) ? port_read32(at) : 0;
}

// Enters the frame at `at` (already checked): bytes 0-5 to the state, then its event. A hold
// bit becomes 255 only where the caller says so.
void enter(WORK* w, uint32_t at, bool hold_as_255) {
  const uint8_t* f = port_at<const uint8_t>(at);
  w->frame_b2 = f[2];
  w->frame_b3 = f[3];
  w->frame_timer = f[0];
  w->frame_flags = hold_as_255 && (f[1] & frame_hold) != 0 ? holding : f[1];
  w->frame = at;
  int16_t cell, event;
  memcpy(&cell, f + 4, 2);
  memcpy(&event, f + 6, 2);
  w->ss_char = cell;
  if (event != -1) wk_chr_tbl_sd(w, event);
}

bool player_record(uint32_t a) {
  return a == port_addr(&player_work[0]) || a == port_addr(&player_work[1]);
}

}  // namespace

extern "C" {

void ef_char_set(WORK* w, uint32_t table, uint32_t n) {
  uint64_t cell = static_cast<uint64_t>(table) + 4ull * n;
  if (cell > 0xFFFFFFFFu || !port_in_module(static_cast<uint32_t>(cell), 4)) {
    port_asm_hole(port_hole_name_at("ef_char_set: animation table", static_cast<int32_t>(n)));
    return;
  }
  uint32_t at = anim_base(w) + port_read32(static_cast<uint32_t>(cell));
  if (!port_in_module(at, frame_size)) {
    port_asm_hole(port_hole_name_at("ef_char_set: frame of animation", static_cast<int32_t>(n)));
    return;
  }
  enter(w, at, false);
}

int32_t ef_char_move(WORK* w) {
  uint32_t at = w->frame;
  // The next frame or loop record is checked before anything changes, so a frame that leads out
  // of memory stays as it is.
  if (!port_in_module(at, 2 * frame_size)) {
    port_asm_hole(port_hole_name_at("ef_char_move: frame", static_cast<int32_t>(at)));
    return w->frame_flags & frame_loop;
  }
  const uint8_t* f = port_at<const uint8_t>(at);
  if ((f[1] & frame_hold) != 0) {
    w->frame_flags = holding;
    return frame_loop;
  }
  if (w->frame_timer != 1) {
    w->frame_timer = static_cast<uint8_t>(w->frame_timer - 1);
    return w->frame_flags & frame_loop;
  }
  if ((w->frame_flags & frame_loop) != 0) {
    uint32_t target = anim_base(w) + port_read32(at + frame_size);
    if (!port_in_module(target, frame_size)) {
      port_asm_hole(port_hole_name_at("ef_char_move: loop target", static_cast<int32_t>(target)));
      return w->frame_flags & frame_loop;
    }
    enter(w, target, false);
  } else {
    enter(w, at + frame_size, true);
  }
  return w->frame_flags & frame_loop;
}

void wk_chr_tbl_sd(WORK* w, int32_t event) {
  if (CS_Option_Work[sound_option] == 0) return;
  uint32_t pan = (static_cast<uint32_t>(get_2d_pan(w)) * 43691u) >> 20;  // pan / 24 over 0..383
  int32_t side = static_cast<int8_t>(w->side);
  int32_t code;
  switch (event & 0xF000) {
    case 0x1000:
      code = common_sound;
      break;
    case 0x3000:
      code = side_voice + 17 * side;
      break;
    default:
      return;
  }
  sdRequestN(code, event & 0xFF, static_cast<int32_t>(pan), side);
}

}  // extern "C"

bool effect_index_ok(WORK* w, const char* table, uint32_t index, uint32_t count) {
  if (index < count) return true;
  port_asm_hole(port_hole_name_at(table, static_cast<int32_t>(index)));
  w->shown = 0;
  Push_work(w);
  return false;
}

PLW* effect_player(WORK* w, const char* who) {
  if (player_record(w->owner)) return port_at<PLW>(w->owner);
  port_asm_hole(who);
  w->shown = 0;
  Push_work(w);
  return nullptr;
}

float effect_curve(uint32_t curve, int32_t t, int32_t count) {
  return ps2_float_div(motion_float_liner(curve, t, count), 16.0f);
}

uint16_t effect_curve_turn(float v) {
  float a = ps2_float_div(ps2_float_mul(ps2_float_mul(v, 4096.0f), 65536.0f), 360.0f);
  return static_cast<uint16_t>(ps2_float_to_int(ps2_float_add(a, 0.5f)));
}

uint16_t effect_spin() { return static_cast<uint16_t>(((Rnd() & 15) << 12) | 0x800); }
