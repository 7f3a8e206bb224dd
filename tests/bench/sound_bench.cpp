// Benchmark of the mixer and the sequencer as translated module code: 24 long voices (23 mono
// ADPCM samples at several pitches, one stereo 44,100 Hz sound) and, each video frame, 16 sound
// requests (8 of a chained pair of records on port 1, 8 of one record on port 5: 24 voice starts
// of one-tick notes, each taking its sample's PCM) before the frame's pump. Run headless, the
// host's push discards the frames. Prints the median and p99 milliseconds of a frame (target: a
// median under 1 ms and a p99 under 2 ms on a 2 GHz core).
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "game/sound/sound.h"
#include "port/runtime/module_address.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/sound/seq_fixture.h"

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
  for (int v = 0; v < 23; v++) {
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
  // Notes of one tick (200 output frames) on a looping sample of 2,000 ADPCM frames: each ends
  // within its frame, so every frame's requests find their slots and voices free again.
  static const uint8_t note[] = {0xBC, 0x64, 0x01, 0x00, 0xBC, 0x00, 0xFF};
  seq_fixture::record rs[3];
  for (seq_fixture::record& r : rs) {
    r.events = note;
    r.length = sizeof note;
  }
  rs[0].chain = 1;
  seq_fixture::sample sample;
  sample.frames = 2000;
  sample.rate = 22050;
  static uint8_t seq_pack[65536];
  if (seq_fixture::build(seq_pack, sizeof seq_pack, rs, 3, sample) == 0) return;
  tmsndPackLoad(port_addr(seq_pack), 1);
  tmsndPackLoad(port_addr(seq_pack), 5);
  double* times = static_cast<double*>(malloc(sizeof(double) * frames));
  double* pumps = static_cast<double*>(malloc(sizeof(double) * frames));
  for (int f = 0; f < frames; f++) {
    double t0 = now_ms();
    for (int n = 0; n < 8; n++) {
      sdRequestN(17, 0, n, 0);
      sdRequestN(17, 130, n, 1);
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
  printf("sound: the pump alone: median %.3f ms, p99 %.3f ms\n", pumps[frames / 2], pumps[frames * 99 / 100]);
  printf("sound: %d frames, %d voices, %d started by %d requests, median %.3f ms, p99 %.3f ms a video frame "
         "(target median under 1 ms, p99 under 2 ms)\n",
         frames, active, port_snd_se_count(), frames * 16, times[frames / 2], times[frames * 99 / 100]);
}

// adx_start ARCHIVE ENTRY: ADXT_StartAfs of that entry (the disc folder in PORT_DISC_DIR) on a
// fresh handle, timed.
SCENARIO(adx_start) {
  int32_t archive = port_test::scenario_argc >= 1 ? atoi(port_test::scenario_argv[0]) : 0;
  int32_t entry = port_test::scenario_argc >= 2 ? atoi(port_test::scenario_argv[1]) : 0;
  port_adxt_handle* h = ADXT_Create();
  double t0 = now_ms();
  int32_t r = ADXT_StartAfs(h, archive, entry);
  double t1 = now_ms();
  uint32_t frames = r == 0 && h->voice >= 0 ? port_snd_voices[h->voice].sound.frames : 0;
  printf("adx_start: result %d, %u frames, %.1f ms\n", r, frames, t1 - t0);
}
