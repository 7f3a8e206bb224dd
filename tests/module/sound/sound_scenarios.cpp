// Programs the sound checks run whole: a pack's samples decoded to a file, and a tone played
// through the mixer and the host's audio push.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "game/sound/sound.h"
#include "port/disc/adxf.h"
#include "port/plugins/plugin_dispatch.h"
#include "port/runtime/module_address.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/sound/gameplay_fixture.h"

namespace {

uint8_t* read_file(const char* path, int32_t* length) {
  FILE* f = fopen(path, "rb");
  if (!f) return nullptr;
  static uint8_t buffer[1 << 20];
  *length = static_cast<int32_t>(fread(buffer, 1, sizeof buffer, f));
  fclose(f);
  return buffer;
}

void put_u32(FILE* f, uint32_t v) { fwrite(&v, 4, 1, f); }

}  // namespace

// sound_decode PACK OUT: for sample indexes 0, 1, ... until one fails: u32 result, u32 frames,
// u32 rate, u32 loop end, then the samples; a closing u32 0xFFFFFFFF.
SCENARIO(sound_decode) {
  int32_t length = 0;
  uint8_t* pack = port_test::scenario_argc >= 2 ? read_file(port_test::scenario_argv[0], &length) : nullptr;
  FILE* out = port_test::scenario_argc >= 2 ? fopen(port_test::scenario_argv[1], "wb") : nullptr;
  if (!pack || !out) {
    port_test::write("sound_decode: cannot open the files\n");
    return;
  }
  for (int32_t i = 0;; i++) {
    port_pcm_sound s;
    if (port_pack_vag(port_addr(pack), length, i, &s) != 0) break;
    put_u32(out, 0);
    put_u32(out, s.frames);
    put_u32(out, s.rate);
    put_u32(out, s.loop_end);
    fwrite(port_at<int16_t>(s.pcm), 2, s.frames, out);
    port_snd_pcm_release(s.pcm);
  }
  put_u32(out, 0xFFFFFFFFu);
  fclose(out);
  port_test::write("sound_decode: done\n");
}

// sound_tone PACK PUMPS: sample 0 of the pack on a voice at level 0, then PUMPS frame pumps.
SCENARIO(sound_tone) {
  int32_t length = 0;
  uint8_t* pack = port_test::scenario_argc >= 1 ? read_file(port_test::scenario_argv[0], &length) : nullptr;
  int pumps = port_test::scenario_argc >= 2 ? atoi(port_test::scenario_argv[1]) : 60;
  port_pcm_sound s;
  if (!pack || port_pack_vag(port_addr(pack), length, 0, &s) != 0) {
    port_test::write("sound_tone: no sample\n");
    return;
  }
  int32_t voice = port_snd_play(&s, 0);
  for (int i = 0; i < pumps; i++) port_snd_pump();
  port_test::write(voice == 0 && !port_snd_active(0) ? "sound_tone: played to the end\n" : "sound_tone: voice wrong\n");
}

// sound_fuzz PACK RUNS: RUNS mutations of the pack (bytes flipped, words set to edge values,
// the length cut), each placed so that it ends where module memory ends: a read past the pack
// traps. Every lookup and every decode must stay inside and give a consistent record.
SCENARIO(sound_fuzz) {
  int32_t length = 0;
  uint8_t* seed = port_test::scenario_argc >= 1 ? read_file(port_test::scenario_argv[0], &length) : nullptr;
  int runs = port_test::scenario_argc >= 2 ? atoi(port_test::scenario_argv[1]) : 1000;
  if (!seed || length <= 0 || length > 60000) {
    port_test::write("sound_fuzz: no seed\n");
    return;
  }
  // Heap enough for every decode first, then a page of our own past the heap, so that nothing
  // lies after the mutated pack.
  free(malloc(8u << 20));
  if (__builtin_wasm_memory_grow(0, 1) < 0) return;
  uint8_t* top = port_at<uint8_t>(static_cast<uint32_t>(port_memory_end()));
  static uint8_t work[65536];
  uint32_t x = 2463534242u;
  auto next = [&x] { return x ^= x << 13, x ^= x >> 17, x ^= x << 5; };
  int decoded = 0, looked_up = 0;
  for (int run = 0; run < runs; run++) {
    memcpy(work, seed, static_cast<size_t>(length));
    int32_t n = length;
    int edits = 1 + static_cast<int>(next() % 8);
    for (int e = 0; e < edits; e++) {
      uint32_t at = next() % static_cast<uint32_t>(n);
      switch (next() % 4) {
        case 0: work[at] ^= static_cast<uint8_t>(1u << (next() % 8)); break;
        case 1: work[at] = static_cast<uint8_t>(next()); break;
        case 2: {
          const uint32_t edges[] = {0, 1, 7, 15, 16, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, static_cast<uint32_t>(n)};
          uint32_t v = edges[next() % 9];
          if (at + 4 <= static_cast<uint32_t>(n)) memcpy(work + (at & ~3u), &v, 4);
          break;
        }
        default: n = static_cast<int32_t>(at) + 1; break;
      }
    }
    uint8_t* pack = top - n;
    memcpy(pack, work, static_cast<size_t>(n));
    for (uint32_t i = 0; i < 4; i++) {
      port_pcm_sound s;
      int32_t r = port_pack_vag(port_addr(pack), n, static_cast<int32_t>(i), &s);
      if (r == 0) {
        decoded++;
        if (s.channels != 1 || (s.loop_end != 0 && s.loop_end != s.frames)) {
          port_test::write("sound_fuzz: inconsistent record\n");
          return;
        }
        port_snd_pcm_release(s.pcm);
      } else if (s.frames != 0 || s.pcm != 0) {
        port_test::write("sound_fuzz: a refusal left a record\n");
        return;
      }
      port_bank_note note;
      looked_up += port_bank_lookup(pack, static_cast<uint32_t>(n), i, 60 * i, &note) ? 1 : 0;
    }
  }
  port_test::write("sound_fuzz: ");
  port_test::write_dec(runs);
  port_test::write(" runs, ");
  port_test::write_dec(decoded);
  port_test::write(" samples decoded, ");
  port_test::write_dec(looked_up);
  port_test::write(" notes found, nothing read outside\n");
}

// adxf_missing_plugin FOLDER: entry 5 of archive 1 listed as replaced from FOLDER, then opened.
SCENARIO(adxf_missing_plugin) {
  const char* folder = port_test::scenario_argc >= 1 ? port_test::scenario_argv[0] : "/nonexistent";
  gameplay_fixture::list_entry(1, 5, folder);
  port_test::write(ADXF_OpenAfs(1, 5) == nullptr ? "adxf: no handle\n" : "adxf: a handle\n");
}
