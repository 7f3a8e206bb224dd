// The sound driver's step of each video frame: the music level and the fades of ports 1-4 move
// by their steps, and a level whose byte changed is applied. Nothing moves while the game's
// pause menu is open. The game's own step does the same on the game's own fades under the
// console float rules.
#include "data_symbols.h"
#include "game/sound/sound.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

namespace {

// How a step computes: the port's own fades in host single precision, the game's own fades by
// the console float rules.
struct fade_rules {
  float (*add)(float, float);
  uint32_t (*whole)(float);  // truncated toward zero, saturated
  float (*from_int)(int32_t);
};

float host_add(float a, float b) { return a + b; }
uint32_t host_whole(float f) {
  if (f >= 4294967296.0f) return 0xFFFFFFFFu;
  return f > 0.0f ? static_cast<uint32_t>(f) : 0;
}
float host_from_int(int32_t v) { return static_cast<float>(v); }

float console_add(float a, float b) { return ps2_float_add(a, b); }
// The console's conversion saturates at 2^31 - 1, so large levels give the byte 255 as well.
uint32_t console_whole(float f) { return static_cast<uint32_t>(ps2_float_to_int(f)); }
float console_from_int(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }

constexpr fade_rules host_rules = {host_add, host_whole, host_from_int};
constexpr fade_rules console_rules = {console_add, console_whole, console_from_int};

// The level truncated toward zero, modulo 256.
uint32_t level_byte(const fade_rules& r, float f) { return r.whole(f) & 0xFF; }

// Moves the music fade; the stream level index 0..127 when the applied byte changed, else -1.
int32_t step_stream(port_sd_stream_fade& fd, const fade_rules& r) {
  float s = r.add(fd.level, fd.step);
  float level = s > 0.0f ? s : 0.0f;
  if (level_byte(r, level) >= 128) {
    level = 127.0f;
    fd.step = 0.0f;
  } else if (s < 0.0f) {
    fd.step = 0.0f;
  }
  fd.level = level;
  uint32_t b = level_byte(r, level);
  if (b == fd.applied) return -1;
  fd.applied = b;
  return static_cast<int32_t>(r.whole(level) & 0x7F);
}

void step_port(port_sd_port_fade& rec, int32_t p, const fade_rules& r) {
  float f = r.add(rec.level, rec.step);
  if (f < 0.0f) {
    f = 0.0f;
    rec.step = 0.0f;
  }
  if (static_cast<int32_t>(level_byte(r, f)) > static_cast<int32_t>(rec.limit)) {
    f = r.from_int(static_cast<int32_t>(rec.limit));
    rec.step = 0.0f;
  }
  uint32_t b = level_byte(r, f);
  if (b != rec.applied) tmsndPortVol(p, static_cast<int32_t>(r.whole(f) & 0x7F));
  rec.level = f;
  rec.applied = b;
}

}  // namespace

extern "C" {

int32_t sdSoundServerN() {
  if (CS_Pause_Work[0] != 0) return 0;
  int32_t e = step_stream(port_sd_stream_fd, host_rules);
  if (e >= 0) port_sd_stream_apply(port_sd_stream_level(static_cast<uint32_t>(e)));
  for (int32_t p = 1; p <= 4; p++) step_port(port_sd_port_fades[p], p, host_rules);
  return 0;
}

// The game's own step: its music level goes to its handle adxt.
int32_t sdSoundServerN__matched() {
  if (CS_Pause_Work[0] != 0) return 0;
  int32_t e = step_stream(sd_str_fade, console_rules);
  if (e >= 0) {
    ADXT_SetOutVol(adxt ? port_at<port_adxt_handle>(adxt) : nullptr, port_sd_stream_level(static_cast<uint32_t>(e)));
  }
  for (int32_t p = 1; p <= 4; p++) step_port(sd_port_fades[p], p, console_rules);
  return 0;
}

}  // extern "C"
