// The sound driver's step of each video frame: the music level and the fades of ports 1-4 move
// by their steps, and a level whose byte changed is applied. Nothing moves while the game's
// pause menu is open.
#include "data_symbols.h"
#include "game/sound/sound.h"

namespace {

// The level truncated toward zero, modulo 256; 255 from 2^32 on.
uint32_t level_byte(float f) {
  if (f >= 4294967296.0f) return 255;
  if (!(f > 0.0f)) return 0;
  return static_cast<uint32_t>(f) & 0xFF;
}

void step_stream() {
  port_sd_stream_fade& fd = port_sd_stream_fd;
  float s = fd.level + fd.step;
  float x = s > 0.0f ? s : 0.0f;
  float level = x;
  if (x >= 4294967296.0f || level_byte(x) >= 128) {
    level = 127.0f;
    fd.step = 0.0f;
  } else if (s < 0.0f) {
    fd.step = 0.0f;
  }
  uint32_t b = level_byte(level);
  if (b != fd.applied) {
    port_sd_stream_apply(port_sd_stream_level(static_cast<uint32_t>(level) & 0x7F));
    fd.applied = b;
  }
  fd.level = level;
}

void step_port(int32_t p) {
  port_sd_port_fade& r = port_sd_port_fades[p];
  float f = r.level + r.step;
  if (f < 0.0f) {
    f = 0.0f;
    r.step = 0.0f;
  }
  if (static_cast<int32_t>(level_byte(f)) > static_cast<int32_t>(r.limit)) {
    f = static_cast<float>(static_cast<int32_t>(r.limit));
    r.step = 0.0f;
  }
  uint32_t b = level_byte(f);
  if (b != r.applied) {
    tmsnd_port_volume[p] = (f >= 4294967296.0f ? 0xFFFFFFFFu : static_cast<uint32_t>(f)) & 0x7F;
    tmsnd_port_voices_update(p);
  }
  r.level = f;
  r.applied = b;
}

}  // namespace

extern "C" int32_t sdSoundServerN() {
  if (CS_Pause_Work[0] != 0) return 0;
  step_stream();
  for (int32_t p = 1; p <= 4; p++) step_port(p);
  return 0;
}
