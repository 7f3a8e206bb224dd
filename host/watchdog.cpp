#include "host/watchdog.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>

#include "host/imports.h"
#include "host/platform/platform.h"
#include "host/report.h"
#include "host/rules_record.h"

namespace {

// Whole 32-bit values, read by the watchdog and the report writer without a lock.
std::atomic<uint32_t> host_frame{0};
std::atomic<bool> host_frame_was_seen{false};
std::atomic<bool> host_pause{false};

void host_freeze_watchdog(uint32_t seconds) {
  uint32_t start = seconds ? seconds : 1;
  uint32_t seen = host_frame.load(std::memory_order_relaxed);
  uint32_t left = start;
  for (;;) {
    host_nanosleep(1, 0);
    host_report_prepare();
    uint32_t frame = host_frame.load(std::memory_order_relaxed);
    if (frame != seen || host_pause.load(std::memory_order_relaxed)) {
      seen = frame;
      left = start;
      continue;
    }
    if (--left) continue;
    char message[64];
    snprintf(message, sizeof message, "no frame for %u s", seconds);
    fprintf(stderr, "[host] freeze: %s at frame %u\n", message, frame);
    // Stuck in rule code: the line and the report name the pack, the hook and the game function
    // it calls, from the host's record of the running call.
    char what[80], line[512];
    bool printed = false;
    snprintf(what, sizeof what, "freeze: %s", message);
    if (host_rules_stop_line(what, line, sizeof line, &printed)) {
      if (!printed) fprintf(stderr, "%s\n", line);
      host_write_report("freeze", line);
    } else {
      host_write_report("freeze", message);
    }
    _exit(3);
  }
}

void host_freeze_watchdog_entry(void* seconds) {
  host_freeze_watchdog(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(seconds)));
}

}  // namespace

void host_frame_heartbeat(uint32_t frame) {
  host_frame.store(frame, std::memory_order_relaxed);
  if (host_frame_was_seen.exchange(true)) return;
  uint32_t seconds = 10;
  const char* v = getenv("PORT_STALL_SECONDS");
  if (v && *v) seconds = static_cast<uint32_t>(strtoul(v, nullptr, 10));
  if (seconds == 0) return;
  host_thread thread;
  if (host_thread_start(&thread, host_freeze_watchdog_entry, reinterpret_cast<void*>(static_cast<uintptr_t>(seconds))) == 0)
    host_thread_close(thread);
}

uint32_t host_frame_number() { return host_frame.load(std::memory_order_relaxed); }
bool host_frame_seen() { return host_frame_was_seen.load(std::memory_order_relaxed); }

void host_watchdog_pause(bool paused) { host_pause.store(paused, std::memory_order_relaxed); }
bool host_watchdog_paused() { return host_pause.load(std::memory_order_relaxed); }

HOST_IMPORT(port_host_frame)(Z_env_instance_t*, uint32_t frame) -> void { host_frame_heartbeat(frame); }
