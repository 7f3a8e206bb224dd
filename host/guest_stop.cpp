/*
 * Ends a guarded call by a long jump on the thread that entered it; elsewhere the stop goes to the
 * registered handler, or is printed and exits. The stop's text is copied to a static buffer, so it
 * outlives the frames the jump discards.
 */
#include "host/guest_stop.h"

#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>

extern "C" {
#include "wasm-rt-impl.h"
}

namespace {

void (*host_stop_handler)(const host_guest_stop&);

bool host_guarded_active;
pthread_t host_guarded_thread;
char host_guarded_what[256];

}  // namespace

void host_guest_stop_handler(void (*handler)(const host_guest_stop& stop)) { host_stop_handler = handler; }

void host_guest_stopped(const host_guest_stop& stop) {
  // Comes back only when no guarded call is active on this thread.
  host_guarded_stop(stop.what);
  if (host_stop_handler) host_stop_handler(stop);
  fprintf(stderr, "[host] %s\n", stop.line);
  exit(stop.code);
}

void host_guarded_enter() {
  host_guarded_thread = pthread_self();
  host_guarded_active = true;
}

void host_guarded_leave() { host_guarded_active = false; }

const char* host_guarded_stop_what() { return host_guarded_what; }

void host_guarded_stop(const char* what) {
  // Only the module's own thread unwinds into the guarded call; another thread's stop is its own.
  if (!host_guarded_active || !pthread_equal(pthread_self(), host_guarded_thread)) return;
  // Cut at 255 characters.
  snprintf(host_guarded_what, sizeof host_guarded_what, "%s", what);
  WASM_RT_LONGJMP(wasm_rt_jmp_buf, host_guarded_stop_code);
}
