#include "host/watchdog.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>

#include "host/guest_runtime.h"
#include "host/imports.h"
#include "host/imports_gpu.h"
#include "host/pack_stop_status.h"
#include "host/platform/platform.h"
#include "host/report.h"
#include "host/rules_frame_bound.h"
#include "host/rules_game_walks.h"
#include "host/rules_record.h"
#include "host/video/texpack.h"

namespace {

void host_freeze_watchdog(uint32_t seconds) {
  uint32_t start = seconds ? seconds : 1;
  uint32_t seen = host_frame_number();
  uint32_t left = start;
  for (;;) {
    host_nanosleep(1, 0);
    host_report_prepare();
    uint32_t frame = host_frame_number();
    if (frame != seen || host_watchdog_paused()) {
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
      host_pack_stop_record(line);
      host_write_report("freeze", line);
    } else {
      // Outside rule code, after a pack's rule code ran: the pack is named all the same.
      host_rules_end_line(what);
      host_pack_stop_record(message);
      host_write_report("freeze", message);
    }
    _exit(3);
  }
}

void host_freeze_watchdog_entry(void* seconds) {
  host_freeze_watchdog(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(seconds)));
}

// The outermost call the clock asks to end; the interruption lands only while that one still runs.
std::atomic<uint32_t> host_overrun_call{0};

bool host_overrun_still_running() {
  uint32_t number = 0;
  bool start_code = false;
  return host_rules_outermost_call(&number, &start_code) && number == host_overrun_call.load();
}

void host_rule_clock(void*) {
  bool watching = false;
  uint32_t seen = 0;
  int64_t since = 0;
  for (;;) {
    host_nanosleep(0, 100000000);
    uint32_t number = 0;
    bool start_code = false;
    if (!host_rules_outermost_call(&number, &start_code)) {
      watching = false;
      continue;
    }
    // Timed in the module thread's processor time, which a busy machine does not eat into, from
    // the first look that found the call running: it began a tenth of a second before at most,
    // so it is never ended early.
    int64_t now = host_guest_thread_time_ns();
    if (now < 0) continue;
    if (!watching || number != seen) {
      watching = true;
      seen = number;
      since = now;
      continue;
    }
    if (now - since <= (start_code ? host_start_code_overrun_ns : host_hook_overrun_ns)) continue;
    // Sent again at each look until the call is gone: a signal that finds the thread in a host
    // import is dropped.
    host_overrun_call.store(number);
    host_guest_interrupt(start_code ? "start code ran past its time limit" : "rule call ran past its time limit",
                         host_overrun_still_running);
  }
}

}  // namespace

void host_frame_heartbeat(uint32_t frame) {
  if (!host_frame_record(frame)) return;
  host_rules_frame_bound_start();
  // The picture path is settled (the GPU start comes only before the first frame): the texture
  // packs' verdicts join the boot's.
  host_texpack_settle(host_gpu_active() != nullptr);
  // The boot's verdicts are final now; a crash later writes the loaded pack's entry over them.
  host_pack_stop_prepare();
  uint32_t seconds = 10;
  const char* v = getenv("PORT_STALL_SECONDS");
  if (v && *v) seconds = static_cast<uint32_t>(strtoul(v, nullptr, 10));
  if (seconds == 0) return;
  host_thread thread;
  if (host_thread_start(&thread, host_freeze_watchdog_entry, reinterpret_cast<void*>(static_cast<uintptr_t>(seconds))) == 0)
    host_thread_close(thread);
}

void host_rule_clock_start() {
  static std::atomic<bool> started{false};
  if (started.exchange(true)) return;
  host_thread thread;
  if (host_thread_start(&thread, host_rule_clock, nullptr) == 0) host_thread_close(thread);
}

HOST_IMPORT(port_host_frame)(Z_env_instance_t*, uint32_t frame) -> void {
  host_frame_heartbeat(frame);
  // A pack named for its rule code's share may have no walk of its lists left to end.
  host_pack_slow_settle();
}
