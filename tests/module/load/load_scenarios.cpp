// Loads run whole on a disc the test names: the result of LoadBin, and every way an entry that
// cannot be loaded ends the run.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "data_symbols.h"
#include "port/disc/adxf.h"
#include "port/host_imports.h"
#include "port/plugins/gameplay_state.h"
#include "port/runtime/load_queue.h"
#include "port/runtime/module_address.h"
#include "tests/module/framework/module_test.h"

namespace {

uint32_t file_id_arg(int i) { return static_cast<uint32_t>(strtoul(port_test::scenario_argv[i], nullptr, 0)); }

}  // namespace

// load_bin FILE_ID [TIMES]: LoadBin into a buffer as large as the entry, TIMES times (1).
SCENARIO(load_bin) {
  if (port_test::scenario_argc < 1) {
    printf("usage: load_bin FILE_ID [TIMES]\n");
    return;
  }
  uint32_t id = file_id_arg(0);
  int times = port_test::scenario_argc > 1 ? atoi(port_test::scenario_argv[1]) : 1;
  port_afs_handle* h = ADXF_OpenAfs(load_archive_of(id), load_entry_of(id));
  uint32_t sectors = h ? static_cast<uint32_t>(ADXF_GetFsizeSct(h)) : 1;
  ADXF_Close(h);
  uint8_t* buffer = static_cast<uint8_t*>(malloc(sectors * 2048u + 2048u));
  int32_t result = 0;
  timespec start, stop;
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (int i = 0; i < times; i++) result = LoadBin(id, port_addr(buffer));
  clock_gettime(CLOCK_MONOTONIC, &stop);
  if (times > 1) {
    fprintf(stderr, "load_bin %d times %lld us\n", times,
            static_cast<long long>(stop.tv_sec - start.tv_sec) * 1000000 + (stop.tv_nsec - start.tv_nsec) / 1000);
  }
  // The entry's first 16 bytes as text and the zero bytes that close its last sector.
  uint32_t size = static_cast<uint32_t>(result) * 2048u;
  uint32_t zeros = 0;
  while (zeros < size && buffer[size - 1 - zeros] == 0) zeros++;
  char head[17] = {};
  for (uint32_t i = 0; i < 16 && i < size && buffer[i] >= 0x20 && buffer[i] < 0x7F; i++) head[i] = static_cast<char>(buffer[i]);
  printf("load_bin %d sectors head %s zero tail %u\n", result, head, zeros);
  free(buffer);
}

// load_task_short FILE_ID: the queue serves the entry while every read comes up short (the
// opened handle is moved past the end of its file).
SCENARIO(load_task_short) {
  static uint8_t buffer[64 * 1024];
  LoadBinReq(file_id_arg(0), port_addr(buffer));
  for (int frame = 0; frame < 100; frame++) {
    LoadTask();
    if (load_w.state == load_state_read) port_at<port_afs_handle>(adxf)->offset += int64_t{1} << 30;
  }
  printf("load_task_short still running\n");
}

// load_bin_no_handle FILE_ID: LoadBin with all sixteen archive handles held.
SCENARIO(load_bin_no_handle) {
  for (int i = 0; i < port_afs_handle_count; i++) ADXF_OpenAfs(2, 0);
  static uint8_t buffer[64 * 1024];
  LoadBin(file_id_arg(0), port_addr(buffer));
  printf("load_bin_no_handle returned\n");
}

// load_bin_past_memory FILE_ID: LoadBin to the last kilobyte of module memory.
SCENARIO(load_bin_past_memory) {
  LoadBin(file_id_arg(0), static_cast<uint32_t>(port_memory_end()) - 1024);
  printf("load_bin_past_memory returned\n");
}

// load_bin_pack_entry FILE_ID FOLDER [past] [wiped]: the entry replaced by FOLDER/ENTRY.bin of an
// active pack "entry-pack", as the boot names it to the host, whose id in the module rule code then
// wrote over ("forged-pack", or nothing with wiped), then LoadBin into a buffer of 64 KiB, or to the
// last kilobyte of module memory with past.
SCENARIO(load_bin_pack_entry) {
  uint32_t id = file_id_arg(0);
  static int32_t entry;
  entry = static_cast<int32_t>(load_entry_of(id));
  auto flag = [](const char* name) {
    for (int i = 2; i < port_test::scenario_argc; i++)
      if (strcmp(port_test::scenario_argv[i], name) == 0) return true;
    return false;
  };
  port_host_gameplay_pack("entry-pack");
  snprintf(gameplay_state.id, sizeof gameplay_state.id, "%s", flag("wiped") ? "" : "forged-pack");
  GAMEPLAY_AFS& a = gameplay_state.afs[0];
  a.archive = static_cast<int32_t>(load_archive_of(id));
  snprintf(a.folder, sizeof a.folder, "%s", port_test::scenario_argv[1]);
  a.entries = port_addr(&entry);
  a.entry_count = 1;
  gameplay_state.afs_used = 1;
  static uint8_t buffer[64 * 1024];
  LoadBin(id, flag("past") ? static_cast<uint32_t>(port_memory_end()) - 1024 : port_addr(buffer));
  printf("load_bin_pack_entry returned\n");
}
