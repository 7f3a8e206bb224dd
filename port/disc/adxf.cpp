// The archive layer: AFS entries and whole disc files as port_afs_handle records, read in
// sectors with the rest of the last sector zero-filled; the music stream handles' table and the
// current handle.
#include "port/disc/adxf.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "port/plugins/pack_text.h"
#include "port/plugins/plugin_dispatch.h"
#include "port/runtime/module_address.h"
#include "port/runtime/pacing.h"

extern "C" {

port_adxt_handle port_adxt_handles[port_adxt_handle_count];
port_adxt_handle* port_adxt_current;
char port_adxf_partitions[port_adxf_partition_count][port_adxf_partition_size];

}  // extern "C"

namespace {

bool handle_live(const port_afs_handle* h) { return h != nullptr && h->in_use != 0; }

port_afs_handle* open_replacement(int32_t archive, int32_t entry, const char* path) {
  FILE* f = fopen(path, "rb");
  if (!f) {
    // The folder's name is the pack's.
    char shown[port_pack_text_max(port_disc_path_size) + 1];
    port_pack_text(path, shown, sizeof shown);
    fprintf(stderr, "ADXF_OpenAfs: AFS%02d #%d: %s missing\n", archive, entry, shown);
    return nullptr;
  }
  long long size = -1;
  if (fseeko(f, 0, SEEK_END) == 0) size = ftello(f);
  if (size < 0) {
    fclose(f);
    return nullptr;
  }
  return port_afs_handle_open(f, 0, size);
}

}  // namespace

extern "C" {

port_afs_handle* ADXF_OpenAfs(int32_t archive, int32_t entry) {
  char path[port_disc_path_size];
  // A replaced entry is read from the plugin's file only: never the disc's entry instead.
  if (port_gameplay_afs_path(archive, entry, path, sizeof path) != 0) {
    path[sizeof path - 1] = 0;
    return open_replacement(archive, entry, path);
  }
  if (static_cast<uint32_t>(archive) < port_adxf_partition_count && port_adxf_partitions[archive][0] != 0) {
    port_disc_path(port_adxf_partitions[archive], path);
  } else {
    snprintf(path, sizeof path, "%s/AFS%02d.AFS", port_disc_dir(), archive);
  }
  int64_t start = 0, size = 0;
  FILE* f = port_disc_fopen(port_plugin_dispatch_file_open(path), &start, &size);
  if (!f) return nullptr;
  int64_t offset = 0, length = 0;
  if (port_afs_entry_find(f, start, size, entry, &offset, &length) != 0) {
    fclose(f);
    return nullptr;
  }
  return port_afs_handle_open(f, offset, length);
}

port_afs_handle* ADXF_Open(const char* name) {
  char path[port_disc_path_size];
  port_disc_path(name, path);
  int64_t start = 0, size = 0;
  FILE* f = port_disc_fopen(port_plugin_dispatch_file_open(path), &start, &size);
  if (!f) return nullptr;
  return port_afs_handle_open(f, start, size);
}

int32_t ADXF_ReadNw(port_afs_handle* h, int32_t sectors, void* destination) {
  if (!handle_live(h)) return -1;
  int64_t asked = sectors > 0 ? int64_t{sectors} * port_disc_sector : 0;
  // A destination whose sectors do not fit module memory would trap midway; nothing is read.
  if (port_addr(destination) + static_cast<uint64_t>(asked) > port_memory_end()) return -1;
  int64_t left = h->size - h->position;
  int64_t wanted = asked < left ? asked : left;
  if (wanted < 0) wanted = 0;
  int64_t got = 0;
  if (fseeko(h->file, h->offset + h->position, SEEK_SET) == 0) {
    got = static_cast<int64_t>(fread(destination, 1, static_cast<size_t>(wanted), h->file));
  }
  if (got < asked) memset(static_cast<uint8_t*>(destination) + got, 0, static_cast<size_t>(asked - got));
  h->status = got == wanted ? port_afs_status_ended : port_afs_status_error;
  h->position = h->position + asked < h->size ? h->position + asked : h->size;
  return static_cast<int32_t>((got + port_disc_sector - 1) / port_disc_sector);
}

void ADXF_Close(port_afs_handle* h) {
  if (!handle_live(h)) return;
  if (h->file) fclose(h->file);
  h->in_use = 0;
}

int32_t ADXF_GetStat(port_afs_handle* h) { return handle_live(h) ? h->status : port_afs_status_error; }

int32_t ADXF_GetFsizeSct(port_afs_handle* h) {
  if (!handle_live(h)) return 0;
  return static_cast<int32_t>((h->size + port_disc_sector - 1) / port_disc_sector);
}

int32_t ADXF_LoadPartitionNw(uint32_t partition, const char* name) {
  if (partition >= port_adxf_partition_count) return -1;
  snprintf(port_adxf_partitions[partition], port_adxf_partition_size, "%s", name);
  return 0;
}

int32_t ADXF_GetPtStat() { return port_afs_status_ended; }

// The driver's own vertical-blank wait is the frame pacing's, so the pads are polled and the
// count advances while sound waits too.
int32_t ADXM_WaitVsync() {
  port_wait_vsync();
  return 0;
}

int32_t ADXPS2_ExecVint() { return 0; }

void port_adxt_ensure_current() {
  if (port_adxt_current) return;
  for (port_adxt_handle& h : port_adxt_handles) {
    if (h.in_use) continue;
    h = {1, -1, 0, 0};
    port_adxt_current = &h;
    return;
  }
}

}  // extern "C"
