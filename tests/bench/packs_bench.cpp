// Benchmarks of the picture packs and the relocatable pool as translated module code:
//   packs_bench ptx      loads a 16 MiB PTX1 pack (32 pictures of 512 x 256, 4 bytes a pixel) and
//                        compares the best load with the best plain memcpy of 16 MiB (target 4x);
//   packs_bench compact  compacts the mfl pool with all 12,288 entries live and scattered (budget
//                        one frame, 16.68 ms).
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "data_symbols.h"
#include "game/graphics/fl_memory.h"
#include "game/graphics/fl_texture_slots.h"
#include "port/hal/picture_packs.h"
#include "tests/module/framework/module_test.h"

namespace {

double now_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

uint32_t seed = 1;
uint32_t next() { return (seed = seed * 1103515245u + 12345u) >> 8; }

void ptx_bench() {
  const uint32_t pictures = 32, w = 512, h = 256, bytes = w * h * 4;
  uint32_t size = 8 + pictures * (16 + bytes);
  uint8_t* pack = static_cast<uint8_t*>(malloc(size));
  uint8_t* copy = static_cast<uint8_t*>(malloc(16u << 20));
  if (!pack || !copy) {
    fprintf(stderr, "packs_bench: no memory\n");
    exit(1);
  }
  memcpy(pack, "PTX1", 4);
  memcpy(pack + 4, &pictures, 4);
  uint8_t* p = pack + 8;
  for (uint32_t i = 0; i < pictures; i++) {
    uint32_t header[4] = {w | h << 16, 0x04, bytes, 0};
    memcpy(p, header, 16);
    for (uint32_t k = 0; k < bytes; k += 4) {
      uint32_t v = next();
      memcpy(p + 16 + k, &v, 4);
    }
    p += 16 + bytes;
  }
  uint32_t list[32];
  double best_load = 1e9, best_copy = 1e9;
  for (int round = 0; round < 8; round++) {
    double t0 = now_ms();
    int32_t n = port_load_ptx(port_addr(pack), size, port_addr(list), 32);
    double t1 = now_ms();
    if (n != 32 || list[31] == 0) {
      fprintf(stderr, "packs_bench: load gave %d\n", static_cast<int>(n));
      exit(1);
    }
    port_release_ptx(port_addr(list), 32);
    double t2 = now_ms();
    memcpy(copy, pack + 8, 16u << 20);
    double t3 = now_ms();
    if (t1 - t0 < best_load) best_load = t1 - t0;
    if (t3 - t2 < best_copy) best_copy = t3 - t2;
  }
  printf("ptx load 16 MiB (32 x 512x256x4): best %.2f ms; memcpy 16 MiB: best %.2f ms; ratio %.2fx (target <= 4x)\n",
         best_load, best_copy, best_load / best_copy);
}

void compact_bench() {
  const uint32_t region_size = 8u << 20;
  uint8_t* region = static_cast<uint8_t*>(malloc(region_size));
  if (!region) {
    fprintf(stderr, "packs_bench: no memory\n");
    exit(1);
  }
  // Live blocks hold their users' data: the region's pages are in use before the first round.
  memset(region, 0x5C, region_size);
  double best = 1e9, worst = 0;
  uint64_t moved = 0;
  for (int round = 0; round < 9; round++) {
    mflInit(port_addr(region), region_size, 16);
    uint32_t blocks = static_cast<uint32_t>(fl_mfl_blocks);
    for (uint32_t i = 0; i < blocks; i++)
      if (!mflRegister(16 + next() % 241)) exit(1);
    // Half of them released at random and taken again: entries and addresses no longer agree,
    // and the gaps the released ones left are closed by the compaction.
    uint32_t released = 0;
    for (uint32_t i = 0; i < blocks; i++)
      if (next() & 1) {
        mflRelease(i + 1);
        released++;
      }
    for (uint32_t i = 0; i < released; i++)
      if (!mflRegister(16 + next() % 241)) exit(1);
    static uint32_t before[0x3000];
    for (uint32_t i = 0; i < blocks; i++) before[i] = mflRetrieve(i + 1);
    double t0 = now_ms();
    mflCompact();
    double t1 = now_ms();
    moved = 0;
    for (uint32_t i = 0; i < blocks; i++)
      if (mflRetrieve(i + 1) != before[i]) moved += sysmemblock[i].size;
    if (t1 - t0 < best) best = t1 - t0;
    if (t1 - t0 > worst) worst = t1 - t0;
  }
  printf("mflCompact of 12288 live blocks (%.0f KiB moved): best %.3f ms, worst %.3f ms (budget 16.68 ms)\n",
         static_cast<double>(moved) / 1024.0, best, worst);
}

}  // namespace

SCENARIO(packs_bench) {
  const char* what = port_test::scenario_argc >= 1 ? port_test::scenario_argv[0] : "";
  if (strcmp(what, "ptx") == 0) ptx_bench();
  else if (strcmp(what, "compact") == 0) compact_bench();
  else port_test::write("usage: packs_bench ptx|compact\n");
}
