// The game's archive partitions: the file names of archives 0-3, made from the game's table and
// format string and registered one per vertical blank.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "port/disc/adxf.h"
#include "port/runtime/pacing.h"

namespace {

constexpr uint32_t partition_count = 4;
constexpr uint32_t record_words = 3;

}  // namespace

extern "C" {

void adxLoadPT() {
  // The format comes from the disc: a copy with an end of its own cannot be read past the symbol.
  char format[port_data_size_pti_format + 1];
  memcpy(format, pti_format, port_data_size_pti_format);
  format[port_data_size_pti_format] = 0;
  for (uint32_t i = 0; i < partition_count; i++) {
    char name[port_adxf_partition_size];
    snprintf(name, sizeof name, format, pti_tbl[i * record_words]);
    // The game tried again until the name was taken; partitions 0-3 always are.
    ADXF_LoadPartitionNw(i, name);
    port_wait_vsync();
  }
  adxf = 0;
}

}  // extern "C"
