#include "host/guest_runtime.h"

#include <setjmp.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <ucontext.h>

#include <atomic>

#include "host/guest_binding.h"
#include "host/guest_memory.h"
#include "host/guest_stop.h"
#include "host/plain_file.h"
extern "C" {
#include "wasm-rt-impl.h"
}

// The translated module's functions, placed in this section by the splitter: an interruption
// lands only at an instruction between these two.
extern "C" char __start_vexa_guest_text[], __stop_vexa_guest_text[];

// The prebuilt runtime lacks the depth counter that the translated code counts calls with.
extern "C" {
uint32_t wasm_rt_call_stack_depth;
uint32_t wasm_rt_saved_call_stack_depth;
}

pthread_t host_guest_thread;
bool host_guest_thread_set;
int host_guest_argc;
char** host_guest_argv;

namespace {

struct host_trap_kind {
  uint32_t code;
  const char* description;
};

const host_trap_kind host_trap_kinds[] = {
    {1, "Out-of-bounds access in linear memory or a table"},
    {2, "Integer overflow on divide or truncation"},
    {3, "Integer divide by zero"},
    {4, "Conversion from NaN to integer"},
    {5, "Unreachable instruction executed"},
    {6, "Invalid call_indirect or return_call_indirect"},
    {7, "Null reference"},
    {8, "Uncaught exception"},
    {9, "Unaligned atomic memory access"},
    {10, "Call stack exhausted"},
};

struct sigaction host_previous_segv, host_previous_bus;

// The vectored-handler equivalent: a fault of the module thread inside the reservation is trap 1;
// anything else goes on to whatever handler was there before (the crash handlers).
void host_guard_page_handler(int sig, siginfo_t* info, void* context) {
  wasm_rt_memory_t* memory = vexa_module_memory();
  // Only a real fault (si_code > 0) has an address; a signal sent by kill or raise does not.
  if (host_guest_thread_set && pthread_equal(pthread_self(), host_guest_thread) && memory && info->si_code > 0) {
    uintptr_t fault = reinterpret_cast<uintptr_t>(info->si_addr);
    uintptr_t base = reinterpret_cast<uintptr_t>(memory->data);
    if (fault >= base && fault - base < host_guest_reservation) wasm_rt_trap(WASM_RT_TRAP_OOB);
  }
  const struct sigaction& prev = sig == SIGBUS ? host_previous_bus : host_previous_segv;
  if (prev.sa_flags & SA_SIGINFO) {
    prev.sa_sigaction(sig, info, context);
    return;
  }
  if (prev.sa_handler != SIG_DFL && prev.sa_handler != SIG_IGN) {
    prev.sa_handler(sig);
    return;
  }
  // No one else wants it: fall back to the default action, which the returning fault triggers.
  signal(sig, SIG_DFL);
}

// The interruption asked for: its text and the test of whether it is still wanted. Written by the
// asking thread, read by the handler on the module's thread.
std::atomic<const char*> host_interrupt_what{nullptr};
std::atomic<bool (*)()> host_interrupt_due{nullptr};
// Calls into the module that a host import makes; the module's thread only.
volatile sig_atomic_t host_guest_nesting;
constexpr int host_interrupt_signal = SIGUSR2;
constexpr int host_interrupt_code = 0x101;

uintptr_t host_interrupted_at(void* context) {
  ucontext_t* uc = static_cast<ucontext_t*>(context);
#if defined(__x86_64__)
  return static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  return static_cast<uintptr_t>(uc->uc_mcontext.pc);
#else
#error "the interruption needs the interrupted instruction's address"
#endif
}

void host_interrupt_handler(int, siginfo_t*, void* context) {
  if (!host_guest_thread_set || !pthread_equal(pthread_self(), host_guest_thread) || host_guest_nesting) return;
  // Anywhere but the module's own code (a host import, the runtime, the C library it calls) the
  // host's state may be half changed: the asking thread sends again.
  uintptr_t at = host_interrupted_at(context);
  if (at < reinterpret_cast<uintptr_t>(__start_vexa_guest_text) ||
      at >= reinterpret_cast<uintptr_t>(__stop_vexa_guest_text)) {
    return;
  }
  bool (*due)() = host_interrupt_due.load();
  if (!due || !due()) return;
  host_interrupt_due.store(nullptr);
  WASM_RT_LONGJMP(wasm_rt_jmp_buf, host_interrupt_code);
}

void host_install_guard_page_handler() {
  // The runtime installs its own fault handler, which would turn every fault into a trap;
  // ours replaces it and keeps whatever the crash handlers set up.
  static bool installed;
  if (installed) return;
  installed = true;
  struct sigaction current_segv, current_bus;
  sigaction(SIGSEGV, nullptr, &current_segv);
  sigaction(SIGBUS, nullptr, &current_bus);
  wasm_rt_init();
  host_previous_segv = current_segv;
  host_previous_bus = current_bus;

  static char alt_stack[1 << 16];
  stack_t ss{};
  ss.ss_sp = alt_stack;
  ss.ss_size = sizeof alt_stack;
  sigaltstack(&ss, nullptr);

  struct sigaction sa{};
  sa.sa_sigaction = host_guard_page_handler;
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGSEGV, &sa, nullptr);
  sigaction(SIGBUS, &sa, nullptr);

  struct sigaction interrupt{};
  interrupt.sa_sigaction = host_interrupt_handler;
  interrupt.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
  sigemptyset(&interrupt.sa_mask);
  sigaction(host_interrupt_signal, &interrupt, nullptr);
}

}  // namespace

const char* host_trap_description(uint32_t code) {
  for (const host_trap_kind& k : host_trap_kinds)
    if (k.code == code) return k.description;
  return "invalid trap code";
}

uint32_t host_trap_code_from_runtime(int runtime_code) {
  switch (runtime_code) {
    case WASM_RT_TRAP_OOB: return 1;
    case WASM_RT_TRAP_INT_OVERFLOW: return 2;
    case WASM_RT_TRAP_DIV_BY_ZERO: return 3;
    case WASM_RT_TRAP_INVALID_CONVERSION: return 4;
    case WASM_RT_TRAP_UNREACHABLE: return 5;
    case WASM_RT_TRAP_CALL_INDIRECT: return 6;
    case WASM_RT_TRAP_UNCAUGHT_EXCEPTION: return 8;
    case WASM_RT_TRAP_EXHAUSTION: return 10;
    default: return 0;
  }
}

void host_run_trapped(void (*fn)()) {
  // The handlers first: an interruption may be sent as soon as the thread is known.
  host_install_guard_page_handler();
  host_guest_thread = pthread_self();
  host_guest_thread_set = true;
  int code = wasm_rt_impl_try();
  if (code == 0) {
    fn();
    return;
  }
  wasm_rt_call_stack_depth = wasm_rt_saved_call_stack_depth;
  host_guest_nesting = 0;
  if (code == host_interrupt_code) {
    // The host ended rule code: its "[rules]" line says so, once (host/stop_lines.h).
    const char* what = host_interrupt_what.load();
    host_guest_stopped({"trap", what, what, what, 134});
  }
  const char* description = host_trap_description(host_trap_code_from_runtime(code));
  char line[160], what[160];
  snprintf(line, sizeof line, "wasm trap: %s", description);
  snprintf(what, sizeof what, "host trap: %s", description);
  host_guest_stopped({"trap", line, what, description, 134});
}

bool host_guarded_call(uint32_t slot, uint32_t argument, uint32_t* result, char* what, size_t size,
                       bool* interrupted) {
  // The trap target of the call around this one, and what a trap would leave behind: the
  // runtime's call depth and the module's globals.
  static jmp_buf outer;
  memcpy(&outer, &wasm_rt_jmp_buf, sizeof outer);
  const uint32_t depth = wasm_rt_call_stack_depth, saved_depth = wasm_rt_saved_call_stack_depth;
  vexa_guest_globals globals;
  vexa_guest_globals_save(&globals);
  wasm_rt_saved_call_stack_depth = depth;
  if (interrupted) *interrupted = false;
  host_guarded_enter();
  int code = WASM_RT_SETJMP(wasm_rt_jmp_buf);
  bool returned = false;
  if (code == 0) {
    returned = vexa_guest_call_slot(slot, argument, result) != 0;
    if (!returned) snprintf(what, size, "no load step in slot %u", slot);
  } else if (code == host_guarded_stop_code) {
    snprintf(what, size, "%s", host_guarded_stop_what());
  } else if (code == host_interrupt_code) {
    snprintf(what, size, "%s", host_interrupt_what.load());
    if (interrupted) *interrupted = true;
  } else {
    snprintf(what, size, "host trap: %s", host_trap_description(host_trap_code_from_runtime(code)));
  }
  host_guarded_leave();
  if (code != 0) vexa_guest_globals_restore(&globals);
  wasm_rt_call_stack_depth = depth;
  wasm_rt_saved_call_stack_depth = saved_depth;
  memcpy(&wasm_rt_jmp_buf, &outer, sizeof outer);
  return returned;
}

void host_guest_interrupt(const char* what, bool (*due)()) {
  if (!host_guest_thread_set) return;
  host_interrupt_what.store(what);
  host_interrupt_due.store(due);
  pthread_kill(host_guest_thread, host_interrupt_signal);
}

int64_t host_guest_thread_time_ns() {
  if (!host_guest_thread_set) return -1;
  clockid_t clock;
  timespec now;
  if (pthread_getcpuclockid(host_guest_thread, &clock) != 0 || clock_gettime(clock, &now) != 0) return -1;
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void host_guest_call_nested(void (*fn)()) {
  host_guest_nesting = host_guest_nesting + 1;
  fn();
  host_guest_nesting = host_guest_nesting - 1;
}

void host_instantiate_module() { vexa_module_instantiate(); }

int host_memory_grow(uint32_t pages) {
  wasm_rt_memory_t* memory = vexa_module_memory();
  if (!memory) return 0;
  return wasm_rt_grow_memory(memory, pages) == UINT32_MAX ? 0 : 1;
}

void host_proc_exit(int32_t code) {
  const char* dump = getenv("PORT_BOOT_MEMDUMP");
  if (dump) {
    // At exit: a FIFO without its reader must not hold the process; that is the dump's own failure.
    FILE* f = host_fopen_output(dump);
    uint64_t size = host_guest_size();
    bool ok = f && fwrite(host_guest_base(), 1, size, f) == size;
    if (f && fclose(f) != 0) ok = false;
    if (!ok) {
      perror("[host] memory dump");
      exit(134);
    }
  }
  exit(code);
}

void host_start_guest() {
  host_instantiate_module();
  vexa_guest_stack_init();
  uint32_t end = vexa_guest_stack_get_end();
  if (end == 0) end = 4;
  host_guest_store32(end, 0x02135467u);
  host_guest_store32(end + 4, 0x89BACDFEu);
  static const uint8_t emsc[4] = {0x65, 0x6D, 0x73, 0x63};
  memcpy(host_guest_ptr(0, 4), emsc, 4);
  vexa_guest_stack_set_limits(vexa_guest_stack_get_base(), vexa_guest_stack_get_end());
  vexa_guest_call_ctors();

  int argc = host_guest_argc;
  uint32_t array = vexa_guest_stack_alloc(4u * static_cast<uint32_t>(argc) + 4u);
  if (argc == 0) {
    host_guest_store32(array, 0);
  } else {
    static const char program[] = "./this.program";
    uint32_t s = vexa_guest_stack_alloc(sizeof program);
    memcpy(host_guest_ptr(s, sizeof program), program, sizeof program);
    host_guest_store32(array, s);
    for (int i = 1; i < argc; i++) {
      size_t n = strlen(host_guest_argv[i]);
      s = vexa_guest_stack_alloc(static_cast<uint32_t>(n + 1));
      memcpy(host_guest_ptr(s, n + 1), host_guest_argv[i], n + 1);
      host_guest_store32(array + 4u * static_cast<uint32_t>(i), s);
    }
    host_guest_store32(array + 4u * static_cast<uint32_t>(argc), 0);
  }
  int32_t r = vexa_guest_main(argc, array);
  vexa_guest_run_exit_handlers();
  host_proc_exit(r);
}
