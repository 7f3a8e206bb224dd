// Programs the sound driver checks run whole, on a disc folder given by PORT_DISC_DIR: a
// request played through the common packs, music started from archive 0, an ADX file decoded
// to a file, and damaged packs requested record by record.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "game/sound/sound.h"
#include "port/runtime/module_address.h"
#include "tests/module/framework/module_test.h"

namespace {

uint8_t* read_whole(const char* path, int32_t* length) {
  FILE* f = fopen(path, "rb");
  if (!f) return nullptr;
  fseek(f, 0, SEEK_END);
  long n = ftell(f);
  fseek(f, 0, SEEK_SET);
  uint8_t* p = static_cast<uint8_t*>(malloc(n > 0 ? static_cast<size_t>(n) : 1));
  *length = p ? static_cast<int32_t>(fread(p, 1, static_cast<size_t>(n), f)) : 0;
  fclose(f);
  return p;
}

// The seed file of a mutation scenario, and the end of module memory with nothing after it: heap
// enough for every decode first, then a page of our own past the heap.
uint8_t* mutation_setup(const char* name, int32_t* length, uint8_t** top) {
  uint8_t* seed = port_test::scenario_argc >= 1 ? read_whole(port_test::scenario_argv[0], length) : nullptr;
  if (!seed || *length <= 0 || *length > 60000) {
    printf("%s: no seed\n", name);
    return nullptr;
  }
  free(malloc(8u << 20));
  if (__builtin_wasm_memory_grow(0, 1) < 0) return nullptr;
  *top = port_at<uint8_t>(static_cast<uint32_t>(port_memory_end()));
  return seed;
}

int arg_int(int i, int fallback) { return port_test::scenario_argc > i ? atoi(port_test::scenario_argv[i]) : fallback; }

}  // namespace

// sound_request ID PUMPS: sdInitN, then sdRequestN(17, ID, 8, 0), then PUMPS frame pumps.
SCENARIO(sound_request) {
  sdInitN();
  sdRequestN(17, arg_int(0, 0), 8, 0);
  printf("sound_request: miss %u, %d voices started\n", tmsnd_miss, port_snd_se_count());
  for (int i = arg_int(1, 0); i > 0; i--) port_snd_pump();
}

// music_play NUMBER PUMPS: sdStreamStartN(NUMBER), then PUMPS frame pumps.
SCENARIO(music_play) {
  int32_t r = sdStreamStartN(arg_int(0, 0));
  printf("music_play: start %d\n", r);
  for (int i = arg_int(1, 0); i > 0; i--) port_snd_pump();
}

// adx_decode IN OUT: the decoded frames of an ADX file, interleaved s16.
SCENARIO(adx_decode) {
  int32_t length = 0;
  uint8_t* data = port_test::scenario_argc >= 2 ? read_whole(port_test::scenario_argv[0], &length) : nullptr;
  port_pcm_sound s;
  if (!data || port_adx_decode(data, length, &s) != 0) {
    printf("adx_decode: not ADX type 3\n");
    return;
  }
  FILE* out = fopen(port_test::scenario_argv[1], "wb");
  if (out) {
    fwrite(port_at<int16_t>(s.pcm), 2, static_cast<size_t>(s.frames) * s.channels, out);
    fclose(out);
  }
  printf("adx_decode: %u frames, %u channels, rate %u, loop %u %u\n", s.frames, s.channels, s.rate, s.loop_start,
         s.loop_end);
}

// adx_fuzz FILE RUNS: mutated copies of an ADX file decoded at the end of module memory, so a
// read past the length traps; every refusal must leave the record zeroed.
SCENARIO(adx_fuzz) {
  int32_t length = 0;
  uint8_t* top = nullptr;
  uint8_t* seed = mutation_setup("adx_fuzz", &length, &top);
  if (!seed) return;
  int runs = arg_int(1, 1000);
  static uint8_t work[65536];
  uint32_t x = 88172645u;
  auto next = [&x] { return x ^= x << 13, x ^= x >> 17, x ^= x << 5; };
  int decoded = 0;
  for (int run = 0; run < runs; run++) {
    memcpy(work, seed, static_cast<size_t>(length));
    int32_t n = length;
    for (int e = 1 + static_cast<int>(next() % 6); e > 0; e--) {
      // Mostly the header, sometimes the frames.
      uint32_t span = static_cast<uint32_t>(n);
      if (next() % 4 != 0 && span > 40) span = 40;
      uint32_t at = next() % span;
      switch (next() % 3) {
        case 0: work[at] ^= static_cast<uint8_t>(1u << (next() % 8)); break;
        case 1: work[at] = static_cast<uint8_t>(next()); break;
        default: n = static_cast<int32_t>(at) + 1; break;
      }
    }
    // Totals stay small enough to allocate: the decode's bounds, not the heap, are under test.
    if (n >= 16) work[12] = 0, work[13] = 0;
    uint8_t* data = top - n;
    memcpy(data, work, static_cast<size_t>(n));
    port_pcm_sound s;
    if (port_adx_decode(data, n, &s) == 0) {
      decoded++;
      if (s.channels < 1 || s.channels > 8 || (s.loop_end != 0 && (s.loop_start >= s.loop_end || s.loop_end > s.frames))) {
        printf("adx_fuzz: inconsistent record\n");
        return;
      }
      free(port_at<void>(s.pcm));
    } else if (s.pcm != 0 || s.frames != 0) {
      printf("adx_fuzz: a refusal left a record\n");
      return;
    }
  }
  printf("adx_fuzz: %d runs, %d decoded, nothing read outside\n", runs, decoded);
}

// seq_fuzz PACK RUNS: damaged copies of a pack installed on port 1 and every record requested,
// the copy ending where module memory ends.
SCENARIO(seq_fuzz) {
  int32_t length = 0;
  uint8_t* top = nullptr;
  uint8_t* seed = mutation_setup("seq_fuzz", &length, &top);
  if (!seed) return;
  int runs = arg_int(1, 1000);
  static uint8_t work[65536];
  uint32_t x = 2463534242u;
  auto next = [&x] { return x ^= x << 13, x ^= x >> 17, x ^= x << 5; };
  int installed = 0;
  for (int run = 0; run < runs; run++) {
    memcpy(work, seed, static_cast<size_t>(length));
    int32_t n = length;
    for (int e = 1 + static_cast<int>(next() % 8); e > 0; e--) {
      uint32_t at = next() % static_cast<uint32_t>(n);
      switch (next() % 4) {
        case 0: work[at] ^= static_cast<uint8_t>(1u << (next() % 8)); break;
        case 1: work[at] = static_cast<uint8_t>(next()); break;
        case 2: {
          const uint32_t edges[] = {0, 1, 15, 16, 0x7FFFFFF0u, 0x80000000u, 0xFFFFFFFFu, static_cast<uint32_t>(n)};
          uint32_t v = edges[next() % 8];
          if ((at & ~3u) + 4 <= static_cast<uint32_t>(n)) memcpy(work + (at & ~3u), &v, 4);
          break;
        }
        default: n = static_cast<int32_t>(at) + 1; break;
      }
    }
    uint8_t* data = top - n;
    memcpy(data, work, static_cast<size_t>(n));
    if (tmsnd_pack_install(port_addr(data), static_cast<uint32_t>(n), 1) != 0) continue;
    installed++;
    // The sequencer reads the port's copy: move it to the end of memory as well.
    uint32_t copy_len = tmsnd_packs[1].length;
    uint8_t* moved = top - copy_len;
    memmove(moved, port_at<uint8_t>(tmsnd_packs[1].address), copy_len);
    free(port_at<void>(tmsnd_packs[1].address));
    tmsnd_packs[1].address = port_addr(moved);
    for (int32_t id = 0; id < 130; id++) {
      tmsndRequest(1, id, id & 15, id & 1);
      tmsndVolChg(1, id, 90, 0);
      tmsndPanChg(1, id, 3, 1);
    }
    port_snd_se_tracks(1);
    tmsndAllStop();
    tmsnd_packs[1] = {0, 0};
  }
  printf("seq_fuzz: %d runs, %d installed, nothing read outside\n", runs, installed);
}
