// adx_partitions_on_disc: the game's stream set-up on the disc's partition table. One line per
// vertical blank with the partitions set by then (a mask of partitions 0-15), the four names, the
// archive handle word, and whether entry 0 of each archive still opens through its partition.
#include <stdio.h>

#include "data_symbols.h"
#include "game/sound/sound.h"
#include "port/disc/adxf.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/pacing.h"
#include "port/runtime/slot_call.h"
#include "tests/module/framework/module_test.h"

namespace {

uint32_t first_vsync;

int32_t partitions_at_vsync() {
  uint32_t mask = 0;
  for (int i = 0; i < port_adxf_partition_count; i++) {
    if (port_adxf_partitions[i][0] != 0) mask |= 1u << i;
  }
  printf("vsync %u partitions %04x\n", port_vsync_count() - first_vsync, mask);
  return 0;
}

}  // namespace

SCENARIO(adx_partitions_on_disc) {
  port_guest_image_init();
  flInitialize();
  adxf = 1;
  first_vsync = port_vsync_count();
  sceGsSyncVCallback(port_slot_of(&partitions_at_vsync));
  Adx_init__matched();
  sceGsSyncVCallback(0);
  printf("vsyncs %u\n", port_vsync_count() - first_vsync);
  for (int i = 0; i < 4; i++) printf("partition %d %s\n", i, port_adxf_partitions[i]);
  printf("adxf %u\n", adxf);
  for (int32_t a = 0; a < 4; a++) {
    port_afs_handle* h = ADXF_OpenAfs(a, 0);
    printf("archive %d entry 0 %s\n", a, h ? "opens" : "does not open");
    ADXF_Close(h);
  }
}
