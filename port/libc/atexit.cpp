// Exit handlers: blocks of 32, new registrations in the head block, a new block chained in front
// when it is full; run newest first.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "port/host_imports.h"

namespace {

constexpr int exit_block_entries = 32;

struct exit_block {
  exit_block* next;
  void (*functions[exit_block_entries])(void*);
  void* arguments[exit_block_entries];
};

exit_block exit_first;
exit_block* exit_head = &exit_first;
int exit_used;  // entries used in the head block
bool exit_finished;

void exit_call_plain(void* fn) { reinterpret_cast<void (*)(void)>(fn)(); }

}  // namespace

extern "C" {

int32_t guest_fflush(uint32_t stream);

int __cxa_atexit(void (*fn)(void*), void* arg, void* dso) {
  (void)dso;
  if (exit_finished) return -1;
  if (exit_used == exit_block_entries) {
    exit_block* b = static_cast<exit_block*>(calloc(1, sizeof(exit_block)));
    if (!b) return -1;
    b->next = exit_head;
    exit_head = b;
    exit_used = 0;
  }
  exit_head->functions[exit_used] = fn;
  exit_head->arguments[exit_used] = arg;
  exit_used++;
  return 0;
}

int atexit(void (*fn)(void)) {
  // Called through a helper of the right signature: a cast call would trap.
  return __cxa_atexit(exit_call_plain, reinterpret_cast<void*>(fn), nullptr);
}

__attribute__((export_name("guest_run_exit_handlers"))) void guest_run_exit_handlers() {
  if (exit_finished) return;
  for (; exit_head; exit_head = exit_head->next, exit_used = exit_block_entries) {
    while (exit_used > 0) {
      exit_used--;
      void (*fn)(void*) = exit_head->functions[exit_used];
      void* arg = exit_head->arguments[exit_used];
      fn(arg);
    }
  }
  exit_finished = true;
  // Output still held in stream buffers goes out after the last handler.
  guest_fflush(0);
}

void exit(int code) { port_host_exit(code); }

void abort(void) { port_host_abort(); }

// Ends the run at once: no exit handlers, no flush.
void _Exit(int code) { port_host_proc_exit(code); }

void __assert_fail(const char* expr, const char* file, int line, const char* function) {
  fprintf(stderr, "%s:%d: %s: Assertion `%s' failed.\n", file, line, function, expr);
  guest_fflush(0);
  port_host_abort();
}

}  // extern "C"
