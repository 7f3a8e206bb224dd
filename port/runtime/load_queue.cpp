// The load queue: requests served one step a frame (open, read, wait, close), loads that wait for
// their entry, and the cancel calls. An entry that keeps failing ends the run with a message
// instead of being retried for good, since nothing else would stop a load that never completes.
#include "port/runtime/load_queue.h"

#include <stdio.h>

#include "data_symbols.h"
#include "port/disc/adxf.h"
#include "port/hal/graphics_entries.h"
#include "port/host_imports.h"
#include "port/plugins/plugin_dispatch.h"
#include "port/runtime/module_address.h"
#include "port/runtime/pacing.h"

namespace {

// Failed tries in a row of the request being served.
uint32_t queue_failures;

enum class load_fault { open, read };

bool handle_live(uint32_t handle) { return handle != 0 && port_at<port_afs_handle>(handle)->in_use != 0; }

bool all_handles_taken() {
  for (const port_afs_handle& h : port_afs_handles) {
    if (!h.in_use) return false;
  }
  return true;
}

[[noreturn]] void give_up(uint32_t file_id, load_fault fault) {
  bool handles = fault == load_fault::open && all_handles_taken();
  fflush(stdout);
  // A pack's own file that cannot be read is the pack's, not the disc's.
  if (handles || !port_gameplay_entry_stop(load_archive_of(file_id), load_entry_of(file_id),
                                           fault == load_fault::open ? "cannot be opened" : "cannot be read whole")) {
    char pack[700];
    port_host_rules_suspect_note(pack, sizeof pack);
    fprintf(stderr, "[load] cannot %s entry %d of AFS%02d.AFS: %s%s\n", fault == load_fault::open ? "open" : "read",
            load_entry_of(file_id), load_archive_of(file_id),
            handles ? "all 16 archive handles are in use" : "the disc copy is damaged or incomplete", pack);
  }
  port_host_exit(2);
}

// One more failed try of an entry; the last one allowed ends the run.
void count_failure(uint32_t* failures, uint32_t file_id, load_fault fault) {
  if (++*failures >= load_try_limit) give_up(file_id, fault);
}

// The entry's size in sectors, refused before any write when those sectors would end past
// module memory.
uint32_t sectors_checked(port_afs_handle* h, uint32_t file_id, uint32_t destination) {
  uint32_t sectors = static_cast<uint32_t>(ADXF_GetFsizeSct(h));
  if (destination + uint64_t{sectors} * port_disc_sector > port_memory_end()) {
    fflush(stdout);
    char what[128];
    snprintf(what, sizeof what, "is %u sectors long, more than the game's memory holds from %#x", sectors,
             destination);
    if (!port_gameplay_entry_stop(load_archive_of(file_id), load_entry_of(file_id), what)) {
      char pack[700];
      port_host_rules_suspect_note(pack, sizeof pack);
      fprintf(stderr, "[load] entry %d of AFS%02d.AFS (%u sectors) does not fit module memory at %#x%s\n",
              load_entry_of(file_id), load_archive_of(file_id), sectors, destination, pack);
    }
    port_host_exit(2);
  }
  return sectors;
}

port_afs_handle* open_entry(uint32_t file_id) {
  adxf_open_ck();
  return ADXF_OpenAfs(load_archive_of(file_id), load_entry_of(file_id));
}

// Waits while the current handle is still reading, then closes it. The queue's own step passes
// frames as it waits; the cancel calls also serve the queue meanwhile.
void close_current(bool serve_queue) {
  if (handle_live(adxf)) {
    port_afs_handle* h = port_at<port_afs_handle>(adxf);
    while (h->in_use && h->status == port_afs_status_reading) {
      if (serve_queue) LoadTask();
      flFlip();
    }
    ADXF_Close(h);
  }
  adxf = 0;
}

uint32_t pending_requests() {
  if (!load_w.busy) return 0;
  uint32_t n = (load_w.write_index - load_w.read_index) & (load_queue_size - 1);
  return n == 0 ? load_queue_size : n;
}

}  // namespace

extern "C" {

void LoadBinReq(uint32_t file_id, uint32_t destination) {
  if (pending_requests() == load_queue_size) {
    fprintf(stderr, "[load] queue full: entry %d of AFS%02d.AFS dropped\n", load_entry_of(file_id),
            load_archive_of(file_id));
    return;
  }
  load_w.busy = 1;
  LOAD_REQ& r = LoadQArea[load_w.write_index % load_queue_size];
  r.file_id = file_id;
  r.destination = destination;
  load_w.write_index = static_cast<uint16_t>((load_w.write_index + 1) % load_queue_size);
}

void LoadTask() {
  LOAD_REQ& r = LoadQArea[load_w.read_index % load_queue_size];
  switch (load_w.state) {
    case load_state_idle:
      if (!load_w.busy) return;
      close_current(false);
      load_w.state = load_state_open;
      [[fallthrough]];
    case load_state_open: {
      port_afs_handle* h = open_entry(r.file_id);
      adxf = port_addr(h);
      if (!h) {
        count_failure(&queue_failures, r.file_id, load_fault::open);
        return;
      }
      r.sectors = sectors_checked(h, r.file_id, r.destination);
      r.sectors_done = 0;
      load_w.state = load_state_read;
      return;
    }
    case load_state_read:
      ADXF_ReadNw(port_at<port_afs_handle>(adxf), static_cast<int32_t>(r.sectors),
                  port_at<void>(r.destination + r.sectors_done * port_disc_sector));
      load_w.state = load_state_wait;
      return;
    case load_state_wait: {
      bool live = handle_live(adxf);
      int32_t status = live ? ADXF_GetStat(port_at<port_afs_handle>(adxf)) : port_afs_status_error;
      load_w.status = static_cast<uint8_t>(status);
      if (status == port_afs_status_reading) return;
      if (status == port_afs_status_error) {
        // A handle closed under the request (FcloseForce) is no fault of the disc.
        if (live) count_failure(&queue_failures, r.file_id, load_fault::read);
        ADXF_Close(port_at<port_afs_handle>(adxf));
        adxf = 0;
        load_w.state = load_state_open;
        return;
      }
      load_w.state = load_state_close;
      return;
    }
    case load_state_close:
      ADXF_Close(port_at<port_afs_handle>(adxf));
      adxf = 0;
      queue_failures = 0;
      load_w.state = load_state_idle;
      load_w.read_index = static_cast<uint16_t>((load_w.read_index + 1) % load_queue_size);
      if (load_w.read_index == load_w.write_index) load_w.busy = 0;
      return;
    default:
      return;
  }
}

int32_t LoadBin(uint32_t file_id, uint32_t destination) {
  uint32_t failures = 0;
  for (;;) {
    port_afs_handle* h = open_entry(file_id);
    if (!h) {
      count_failure(&failures, file_id, load_fault::open);
      port_wait_vsync();
      continue;
    }
    uint32_t sectors = sectors_checked(h, file_id, destination);
    ADXF_ReadNw(h, static_cast<int32_t>(sectors), port_at<void>(destination));
    int32_t status;
    do {
      port_wait_vsync();
      status = h->in_use ? ADXF_GetStat(h) : port_afs_status_error;
    } while (status == port_afs_status_reading);
    ADXF_Close(h);
    if (status == port_afs_status_ended) return static_cast<int32_t>(sectors);
    count_failure(&failures, file_id, load_fault::read);
  }
}

void LoadReqKill() {
  close_current(true);
  load_w = LOAD_WORK{};
  queue_failures = 0;
}

int32_t FcloseForce() {
  close_current(true);
  return 0;
}

int32_t LoadBusyCheck() { return load_w.busy; }

int32_t adxf_open_ck() {
  port_adxt_ensure_current();
  return 1;
}

}  // extern "C"
