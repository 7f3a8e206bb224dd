// The 48 mixer voices, the render into interleaved 48 kHz stereo, the direct voice interface,
// and the pump that sizes each video frame's share from the host's queue and pushes it.
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "game/sound/sound.h"
#include "port/host_imports.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

extern "C" {

port_snd_voice port_snd_voices[port_snd_voice_count];
uint32_t port_snd_mono;
port_snd_pump_state port_snd_pump_st = {48000, -1, 2400};
int32_t port_sd_voice_ctx[3];
uint32_t port_snd_voice_starts[port_snd_voice_count];

}  // extern "C"

namespace {

int16_t out_buffer[port_snd_out_frames * 2];

// Truncation toward zero into i32: NaN 0, out of range the nearest limit.
int32_t frame_index(double position) {
  if (position != position) return 0;
  if (position >= 2147483647.0) return 2147483647;
  if (position <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(position);
}

void free_voice(port_snd_voice& v) { port_snd_free_voice(&v); }

void free_sound(port_pcm_sound* sound) {
  if (sound->pcm) free(port_at<void>(sound->pcm));
  sound->pcm = 0;
}

port_snd_voice* take_voice(port_pcm_sound* sound) { return port_snd_take_voice(sound); }

int32_t voice_number(const port_snd_voice* v) { return static_cast<int32_t>(v - port_snd_voices); }

int16_t to_sample(float f) {
  int32_t v = ps2_float_to_int(f);
  if (v > 32767) v = 32767;
  if (v < -32768) v = -32768;
  return static_cast<int16_t>(v);
}

}  // namespace

extern "C" {

void port_snd_free_voice(port_snd_voice* v) {
  if (v->sound.pcm) free(port_at<void>(v->sound.pcm));
  memset(v, 0, sizeof *v);
}

// A sound with no PCM, no channel or a rate of 0 (which would hold a voice forever) never
// plays: its PCM is freed as when every voice is taken.
port_snd_voice* port_snd_take_voice(port_pcm_sound* sound) {
  if (sound->pcm == 0 || sound->channels == 0 || sound->rate == 0) {
    free_sound(sound);
    return nullptr;
  }
  for (port_snd_voice& v : port_snd_voices) {
    if (v.active) continue;
    memset(&v, 0, sizeof v);
    v.sound = *sound;
    sound->pcm = 0;
    v.active = 1;
    v.step = static_cast<double>(v.sound.rate) / 48000.0;
    port_snd_voice_starts[&v - port_snd_voices]++;
    return &v;
  }
  free_sound(sound);
  return nullptr;
}

float port_snd_level_gain(int32_t level) {
  if (level < -959) return 0.0f;
  return static_cast<float>(pow(10.0, level / 200.0));
}

void port_snd_render(int16_t* out, int32_t count) {
  for (int32_t i = 0; i < count; i++) {
    float l = 0.0f, r = 0.0f;
    for (port_snd_voice& v : port_snd_voices) {
      if (!v.active || v.paused) continue;
      if (v.delay > 0) {
        v.delay--;
        continue;
      }
      if (v.countdown > 0 && --v.countdown == 0) {
        free_voice(v);
        continue;
      }
      int32_t h = frame_index(v.position);
      // A loop whose start is not below its end would never leave the end; it plays unlooped.
      if (v.sound.loop_end > 0 && v.sound.loop_start < v.sound.loop_end && h >= 0 &&
          static_cast<uint32_t>(h) >= v.sound.loop_end) {
        v.position -= static_cast<double>(v.sound.loop_end - v.sound.loop_start);
        h = frame_index(v.position);
      }
      if (h < 0 || static_cast<uint32_t>(h) >= v.sound.frames) {
        free_voice(v);
        continue;
      }
      const int16_t* pcm = port_at<int16_t>(v.sound.pcm);
      uint64_t at = uint64_t{static_cast<uint32_t>(h)} * v.sound.channels;
      float sl = static_cast<float>(pcm[at]) * v.volume, sr = sl;
      if (v.sound.channels >= 2) sr = static_cast<float>(pcm[at + 1]) * v.volume;
      v.position += v.step;
      l += v.left * sl;
      r += v.right * sr;
    }
    if (port_snd_mono) l = r = (l + r) * 0.5f;
    out[2 * i] = to_sample(l);
    out[2 * i + 1] = to_sample(r);
  }
}

int32_t port_snd_pump_frames(int32_t base, int32_t queued, int32_t* target) {
  int32_t n = base, t = *target;
  if (queued >= 0) {
    if (queued < t / 2) {
      *target = t < 3200 ? t + 1600 : 4800;
      n = *target - queued;
    } else {
      if (t > 2400 && queued >= (3 * t) >> 2) *target = t - 1;
      int32_t e = (t - queued) / 16;
      if (e > 40) e = 40;
      if (e < -40) e = -40;
      n += e;
    }
  }
  if (n < 0) n = 0;
  if (n > 4096) n = 4096;
  return n;
}

void port_snd_pump() {
  port_snd_pump_state& s = port_snd_pump_st;
  s.accumulator += 48048000u;
  int32_t n = static_cast<int32_t>(s.accumulator / 60000u);
  s.accumulator %= 60000u;
  n = port_snd_pump_frames(n, s.last_queue, &s.target);
  for (;;) {
    int32_t c = n < port_snd_out_frames ? n : port_snd_out_frames;
    port_snd_render(out_buffer, c);
    s.last_queue = port_host_snd_push(out_buffer, static_cast<uint32_t>(c));
    if (c >= n) break;
    n -= c;
  }
}

int32_t port_snd_play(port_pcm_sound* sound, int32_t level) {
  port_snd_voice* v = take_voice(sound);
  if (!v) return -1;
  v->volume = port_snd_level_gain(level);
  v->left = v->right = 1.0f;
  return voice_number(v);
}

int32_t port_snd_play_ex(port_pcm_sound* sound, float volume, int32_t pan, int32_t delay, int32_t duration,
                         uint32_t se) {
  port_snd_voice* v = take_voice(sound);
  if (!v) return -1;
  v->se = se;
  v->volume = volume;
  v->delay = delay;
  v->countdown = duration >= 1 ? duration + 1 : 0;
  if (pan < 0) {
    v->left = v->right = 1.0f;
  } else {
    int32_t m = pan < 127 ? pan : 127;
    v->left = pan < 65 ? 1.0f : static_cast<float>(127 - m) / 63.0f;
    v->right = pan > 63 ? 1.0f : static_cast<float>(m) / 64.0f;
  }
  return voice_number(v);
}

void port_snd_stop(uint32_t voice) {
  if (voice < port_snd_voice_count && port_snd_voices[voice].active) free_voice(port_snd_voices[voice]);
}

void port_snd_stop_se() {
  for (port_snd_voice& v : port_snd_voices) {
    if (v.active && v.se) free_voice(v);
  }
}

void port_snd_pause(uint32_t voice, uint32_t flag) {
  if (voice < port_snd_voice_count) port_snd_voices[voice].paused = flag;
}

void port_snd_set_vol(uint32_t voice, int32_t level) {
  if (voice < port_snd_voice_count) port_snd_voices[voice].volume = port_snd_level_gain(level);
}

void port_snd_set_mono(uint32_t flag) { port_snd_mono = flag; }

uint32_t port_snd_active(uint32_t voice) { return voice < port_snd_voice_count ? port_snd_voices[voice].active : 0; }

void port_snd_set_voice_ctx(int32_t player1, int32_t player2, int32_t stage) {
  port_sd_voice_ctx[0] = player1;
  port_sd_voice_ctx[1] = player2;
  port_sd_voice_ctx[2] = stage;
}

int32_t port_snd_init() { return 0; }
int32_t port_snd_set_cs_pause() { return 0; }

}  // extern "C"
