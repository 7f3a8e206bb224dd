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
  port_snd_pcm_release(sound->pcm);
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

// The output is mixed a block at a time, voice by voice: each output frame still sums its voices
// in voice order, as one frame at a time did, so the result is the same to the bit.
constexpr int32_t mix_block = 256;

// One voice's next n output frames added into the block. The voice's fields are read into
// locals first: the block's stores could otherwise alias them and force every one to be read
// again each frame.
void mix_voice(port_snd_voice& v, float* left_out, float* right_out, int32_t n) {
  int32_t i = 0;
  if (v.delay > 0) {
    i = v.delay < n ? v.delay : n;
    v.delay -= i;
  }
  const int16_t* pcm = port_at<int16_t>(v.sound.pcm);
  const uint32_t channels = v.sound.channels, frames = v.sound.frames;
  const uint32_t loop_start = v.sound.loop_start, loop_end = v.sound.loop_end;
  // A loop whose start is not below its end would never leave the end; it plays unlooped.
  const bool loops = loop_end > 0 && loop_start < loop_end;
  const double step = v.step, loop_length = static_cast<double>(loop_end - loop_start);
  const float volume = v.volume, left = v.left, right = v.right;
  double position = v.position;
  int32_t countdown = v.countdown;
  for (; i < n; i++) {
    if (countdown > 0 && --countdown == 0) {
      free_voice(v);
      return;
    }
    int32_t h = frame_index(position);
    if (loops && h >= 0 && static_cast<uint32_t>(h) >= loop_end) {
      position -= loop_length;
      h = frame_index(position);
    }
    if (h < 0 || static_cast<uint32_t>(h) >= frames) {
      free_voice(v);
      return;
    }
    uint64_t at = uint64_t{static_cast<uint32_t>(h)} * channels;
    float sl = static_cast<float>(pcm[at]) * volume, sr = sl;
    if (channels >= 2) sr = static_cast<float>(pcm[at + 1]) * volume;
    position += step;
    left_out[i] += left * sl;
    right_out[i] += right * sr;
  }
  v.position = position;
  v.countdown = countdown;
}

}  // namespace

extern "C" {

void port_snd_free_voice(port_snd_voice* v) {
  port_snd_pcm_release(v->sound.pcm);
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
  static float mix_left[mix_block], mix_right[mix_block];
  for (int32_t base = 0; base < count; base += mix_block) {
    int32_t n = count - base < mix_block ? count - base : mix_block;
    for (int32_t i = 0; i < n; i++) mix_left[i] = mix_right[i] = 0.0f;
    for (port_snd_voice& v : port_snd_voices) {
      if (v.active && !v.paused) mix_voice(v, mix_left, mix_right, n);
    }
    int16_t* o = out + 2 * base;
    for (int32_t i = 0; i < n; i++) {
      float l = mix_left[i], r = mix_right[i];
      if (port_snd_mono) l = r = (l + r) * 0.5f;
      o[2 * i] = to_sample(l);
      o[2 * i + 1] = to_sample(r);
    }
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
