// Benchmark of the mixer as translated module code: 48 voices (47 mono ADPCM samples at several
// pitches, one stereo 44,100 Hz sound) pumped a video frame at a time,
// with 16 sample decodes each frame. Run headless, the host's push discards the frames. Prints the median and p99 milliseconds of a frame.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "game/sound/sound.h"
#include "port/runtime/module_address.h"
#include "tests/module/framework/module_test.h"

namespace {

double now_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// One pack holding one looping sample of `frames` ADPCM frames of noise-like nibbles.
uint8_t* bench_pack(uint32_t frames, int32_t* length) {
  uint32_t body = frames * 16, head = 64 + 16 + 4 + 8;
  uint8_t* p = static_cast<uint8_t*>(calloc(1, 32 + head + body));
  auto put32 = [&](uint32_t at, uint32_t v) { memcpy(p + at, &v, 4); };
  put32(0, 32);
  put32(4, head);
  put32(8, 32 + head);
  put32(12, body);
  memcpy(p + 32 + 16, "IECSdaeH", 8);
  put32(32 + 48, 64);
  memcpy(p + 32 + 64, "IECSigaV", 8);
  put32(32 + 64 + 16, 20);
  uint16_t rate = 22050;
  memcpy(p + 32 + 64 + 24, &rate, 2);
  p[32 + 64 + 26] = 1;
  uint32_t x = 12345;
  for (uint32_t f = 0; f < frames; f++) {
    uint8_t* fr = p + 32 + head + 16 * f;
    fr[0] = static_cast<uint8_t>(((f % 5) << 4) | 6);
    for (int i = 2; i < 16; i++) fr[i] = static_cast<uint8_t>((x = x * 1103515245 + 12345) >> 24);
  }
  p[32 + head + 16 * (frames - 1) + 1] = 1;
  *length = static_cast<int32_t>(32 + head + body);
  return p;
}

int compare(const void* a, const void* b) {
  double x = *static_cast<const double*>(a), y = *static_cast<const double*>(b);
  return x < y ? -1 : x > y;
}

}  // namespace

SCENARIO(sound_bench) {
  int frames = port_test::scenario_argc >= 1 ? atoi(port_test::scenario_argv[0]) : 3000;
  int32_t length = 0;
  uint8_t* pack = bench_pack(2000, &length);
  for (int v = 0; v < 47; v++) {
    port_pcm_sound s;
    if (port_pack_vag(port_addr(pack), length, 0, &s) != 0) return;
    s.rate = 8000 + 1000 * static_cast<uint32_t>(v);
    port_snd_play_ex(&s, 0.5f, v * 2, 0, 0, 1);
  }
  uint32_t stereo_frames = 44100 * 4;
  int16_t* pcm = static_cast<int16_t*>(malloc(stereo_frames * 4));
  for (uint32_t i = 0; i < stereo_frames * 2; i++) pcm[i] = static_cast<int16_t>(i * 37);
  port_pcm_sound st = {port_addr(pcm), 2, 44100, stereo_frames, 0, stereo_frames};
  port_snd_play(&st, -100);
  double* times = static_cast<double*>(malloc(sizeof(double) * frames));
  double* pumps = static_cast<double*>(malloc(sizeof(double) * frames));
  for (int f = 0; f < frames; f++) {
    double t0 = now_ms();
    for (int n = 0; n < 16; n++) {
      port_pcm_sound s;
      if (port_pack_vag(port_addr(pack), length, 0, &s) == 0) free(port_at<void>(s.pcm));
    }
    double t1 = now_ms();
    port_snd_pump();
    double t2 = now_ms();
    times[f] = t2 - t0;
    pumps[f] = t2 - t1;
  }
  int active = 0;
  for (uint32_t v = 0; v < 48; v++) active += port_snd_active(v) != 0;
  qsort(times, frames, sizeof(double), compare);
  qsort(pumps, frames, sizeof(double), compare);
  printf("sound: %d frames, %d voices, median %.3f ms, p99 %.3f ms a video frame (budget 16.68 ms)\n", frames,
         active, times[frames / 2], times[frames * 99 / 100]);
  printf("sound: the pump alone: median %.3f ms, p99 %.3f ms\n", pumps[frames / 2], pumps[frames * 99 / 100]);
}
