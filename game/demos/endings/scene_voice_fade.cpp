// The scene voice fade. The volume is kept as a whole number and truncated every frame, so a
// fade over N frames makes N - 1 steps and stops short of its target; a fade-out stops sending
// once its volume falls below zero (bit 7 set).
#include "game/demos/endings/scene_voice.h"

#include "data_symbols.h"
#include "game/demos/endings/ending_calls.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr float full_volume = 127.0f;
constexpr uint8_t below_zero = 0x80;

}  // namespace

extern "C" {

void ending_sl_vo_work_init() {
  ending_vol = 0;
  ending_timer = 0;
  ending_vol_d = 0.0f;
  ending_code = 0;
}

void ending_sl_vo_init(int32_t fade_in, int32_t id, int32_t frames) {
  ending_timer = static_cast<int16_t>(frames);
  float step = ps2_float_div(full_volume, ps2_float_value(ps2_float_from_int(frames)));
  if (fade_in != 0) {
    ending_vol = 0;
    ending_vol_d = step;
  } else {
    ending_vol = static_cast<uint8_t>(full_volume);
    ending_vol_d = -step;
  }
  ending_code = static_cast<uint8_t>(id);
}

void ending_sl_vo_move() {
  if (ending_timer == 0) return;
  ending_timer = static_cast<int16_t>(ending_timer - 1);
  if (ending_timer <= 0) {
    ending_sl_vo_work_init();
    return;
  }
  float v = ps2_float_add(ps2_float_value(ps2_float_from_int(ending_vol)), ending_vol_d);
  ending_vol = static_cast<uint8_t>(ps2_float_to_int(v) & 0xFF);
  if ((ending_vol & below_zero) != 0) return;
  ending_call::VorqSnd_sl_vol_Req(ending_code, ending_vol);
}

}  // extern "C"
