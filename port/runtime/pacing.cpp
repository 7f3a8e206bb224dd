#include "port/runtime/pacing.h"

#include "data_symbols.h"
#include "port/host_imports.h"
#include "port/pads/pad_state.h"
#include "port/plugins/rule_denied_imports.h"
#include "port/runtime/clocks.h"
#include "port/runtime/game_entry.h"
#include "port/runtime/slot_call.h"

int64_t port_pace_deadline;
uint32_t port_vsync_counter;
uint32_t port_vsync_callback;

namespace {

void host_sleep_ms(double ms) { port_host_sleep_ms(ms); }

int64_t (*clock_now)() = port_monotonic_ns;
void (*clock_sleep)(double) = host_sleep_ms;

}  // namespace

void port_pacing_use_clock(int64_t (*now_ns)(), void (*sleep_ms)(double)) {
  clock_now = now_ns ? now_ns : port_monotonic_ns;
  clock_sleep = sleep_ms ? sleep_ms : host_sleep_ms;
}

extern "C" {

// The deadline advances from its own previous value, not from the time after the sleep, so frames
// stay on one grid and a late frame is caught up by shorter following ones; four frames behind,
// the grid starts again from now.
uint32_t port_wait_vsync() {
  if (port_rules_wait_refused(pw_wait_vsync)) return port_vsync_counter & 1;
  int64_t now = clock_now();
  if (port_pace_deadline == 0 || now - port_pace_deadline >= port_resync_threshold_ns) {
    port_pace_deadline = now;
  } else if (port_pace_deadline > now) {
    clock_sleep(static_cast<double>(port_pace_deadline - now) / 1000000.0);
  }
  port_pace_deadline += port_frame_period_ns;
  port_vsync_counter++;
  port_pad_poll();
  if (port_vsync_callback) port_slot_call<int32_t()>(port_vsync_callback, "port_vsync_callback");
  return port_vsync_counter & 1;
}

uint32_t port_vsync_count() { return port_vsync_counter; }

uint32_t sceGsSyncV(int32_t) { return port_wait_vsync(); }

uint32_t sceGsSyncVCallback(uint32_t slot) {
  uint32_t previous = port_vsync_callback;
  port_vsync_callback = slot;
  return previous;
}

int32_t vsInitVSyncProc() { return 0; }
int32_t vsFinishVSyncProc() { return 0; }

int32_t vSyncCallbackProc() {
  Work_move(5);
  Work_move(3);
  draw_net_mode();
  return 0;
}

}  // extern "C"
