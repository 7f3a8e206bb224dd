// The scene-graphics expander in module memory, bounded by the work area its destination lies in.
#include <stdio.h>

#include "data_symbols.h"
#include "port/hal/meltw_decode.h"
#include "port/hal/scene_assets.h"
#include "port/runtime/module_address.h"

namespace {

struct area {
  uint32_t start;
  uint32_t size;
};

}  // namespace

// An address inside none of the areas gets the end of memory, cut to 0xFFFFFFFF because a full 4
// GiB does not fit the result. An area whose start is 0 is skipped.
uint32_t port_work_area_end(uint32_t address) {
  const area areas[] = {{RAM_FREE_WORK_START, free_work_size},
                        {RAM_KEEP_WORK_START, keep_work_size},
                        {RAM_COM_EFCT_START, common_effect_size}};
  for (const area& a : areas) {
    if (a.start != 0 && address >= a.start && address - a.start < a.size) return a.start + a.size;
  }
  uint64_t end = port_memory_end();
  return end > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(end);
}

extern "C" {

// Answers 0 at the stream's end token and -1 on damage, when the words already written stay in
// place. A destination equal to end still passes, since a stream holding just the end token writes
// nothing.
int32_t port_meltw(uint32_t source, uint32_t destination, uint32_t end) {
  uint64_t memory_end = port_memory_end();
  if (end > memory_end) end = static_cast<uint32_t>(memory_end);
  if (destination > end || source >= memory_end) {
    fprintf(stderr, "Meltw: damaged stream at 0x%x\n", source);
    return -1;
  }
  uint32_t damage = 0;
  int32_t r = port_meltw_decode(port_at<const uint8_t>(source), port_at<const uint8_t>(static_cast<uint32_t>(memory_end)),
                                port_at<uint8_t>(destination), port_at<uint8_t>(end), &damage);
  if (r != 0) fprintf(stderr, "Meltw: damaged stream at 0x%x\n", source);
  return r;
}

// The result is dropped, so a caller learns of damage from stderr alone.
void Meltw(uint32_t source, uint32_t destination) { port_meltw(source, destination, port_work_area_end(destination)); }

}  // extern "C"
