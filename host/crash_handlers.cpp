#include "host/crash_handlers.h"

#include <signal.h>
#include <string.h>
#include <ucontext.h>
#include <unistd.h>

#include "host/gameplay_pack.h"
#include "host/pack_stop_status.h"
#include "host/report.h"
#include "host/report_text.h"
#include "host/rules_record.h"
#include "host/frame_state.h"
#include "port/plugins/status_words.h"

namespace {

// Messages are put together by hand in static buffers: nothing here may allocate or take a lock
// that the interrupted code might hold.
char host_crash_message[128];
char host_crash_line[640];
char host_crash_note[400];

void host_restore_default(int number) {
  struct sigaction sa;
  memset(&sa, 0, sizeof sa);
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  sigaction(number, &sa, nullptr);
}

// "[host] <message> at frame N", the crash report, and the process ends at once, without exit
// handlers. Signals end the same way as exceptions.
[[noreturn]] void host_on_exception() {
  host_text line(host_crash_line, sizeof host_crash_line);
  line.add("[host] ");
  line.add(host_crash_message);
  line.add(" at frame ");
  line.add_dec(host_frame_number());
  line.add("\n");
  host_write_all(2, line.p, line.len);
  // The pack whose rule code ran is named, from the host's record (a plain array, safe to read here),
  // as every end names it: "NAME (ID)".
  const char* pack = host_rules_suspect();
  if (pack[0]) {
    host_text note(host_crash_note, sizeof host_crash_note);
    note.add("[rules] gameplay pack ");
    note.add(host_gameplay_pack_words(pack));
    note.add(" was on when the run ended (crash)\n");
    host_write_all(2, note.p, note.len);
  }
  host_pack_stop_record_in_signal(host_crash_message);
  host_write_report_in_signal("crash", host_crash_message);
  _exit(134);
}

void host_on_signal(int number, siginfo_t*, void*) {
  host_restore_default(number);
  host_text m(host_crash_message, sizeof host_crash_message);
  m.add("host signal ");
  m.add_dec(static_cast<uint64_t>(number));
  m.add(" (");
  m.add(host_signal_name(number));
  m.add(")");
  host_on_exception();
}

uintptr_t host_fault_address(siginfo_t* info, void* context) {
  // The instruction that faulted, as an exception address names it; the data address otherwise.
  ucontext_t* uc = static_cast<ucontext_t*>(context);
#if defined(__x86_64__)
  if (uc) return static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  if (uc) return static_cast<uintptr_t>(uc->uc_mcontext.pc);
#else
  (void)uc;
#endif
  return reinterpret_cast<uintptr_t>(info ? info->si_addr : nullptr);
}

// Access faults stand in for the unhandled exceptions: the code is the signal number.
void host_crash_filter(int number, siginfo_t* info, void* context) {
  host_restore_default(SIGSEGV);
  host_restore_default(SIGBUS);
  host_text m(host_crash_message, sizeof host_crash_message);
  m.add("host exception 0x");
  m.add_hex(static_cast<uint64_t>(number), 8);
  m.add(" at 0x");
  m.add_hex(host_fault_address(info, context), 1);
  host_on_exception();
}

// A signal the game can catch that ends it from outside (SIGTERM, SIGINT, SIGHUP): the line, the
// pack's status ("ended by signal": no stop of the pack's) with its reason and the slow frames'
// closing figures, and the process ends by the same signal, as it would have without the handler.
// No report: the game did not fail.
char host_end_message[512];

const char* host_end_signal_name(int number) {
  switch (number) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "signal";
  }
}

void host_on_end_signal(int number, siginfo_t*, void*) {
  host_restore_default(SIGTERM);
  host_restore_default(SIGINT);
  host_restore_default(SIGHUP);
  const char* pack = host_rules_suspect()[0] ? host_rules_suspect() : host_gameplay_pack();
  host_text m(host_end_message, sizeof host_end_message);
  m.add(port_ended_from_outside);
  m.add_dec(static_cast<uint64_t>(number));
  m.add(" (");
  m.add(host_end_signal_name(number));
  m.add(") at frame ");
  m.add_dec(host_frame_number());
  if (pack[0]) {
    // The pack as every end names it: the launcher's words after a kill are the same.
    m.add(" while ");
    m.add(host_gameplay_pack_words(pack));
    m.add(" was on");
  }
  host_text line(host_crash_line, sizeof host_crash_line);
  line.add("[host] ");
  line.add(host_end_message);
  line.add("\n");
  host_write_all(2, line.p, line.len);
  if (pack[0]) host_pack_end_record_in_signal(host_end_message);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, number);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(number);
  _exit(128 + number);
}

alignas(16) char host_crash_stack[1 << 16];

void host_handle(int number, void (*handler)(int, siginfo_t*, void*)) {
  struct sigaction sa;
  memset(&sa, 0, sizeof sa);
  sa.sa_sigaction = handler;
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&sa.sa_mask);
  sigaction(number, &sa, nullptr);
}

}  // namespace

const char* host_signal_name(int number) {
  switch (number) {
    case SIGILL: return "Illegal instruction";
    case SIGABRT: return "Aborted";
    case SIGFPE: return "Arithmetic exception";
    default: return "signal";
  }
}

void host_install_crash_handlers() {
  host_report_prepare();
  // A stack overflow faults with no stack left to run a handler on.
  stack_t ss;
  memset(&ss, 0, sizeof ss);
  ss.ss_sp = host_crash_stack;
  ss.ss_size = sizeof host_crash_stack;
  sigaltstack(&ss, nullptr);
  host_handle(SIGILL, host_on_signal);
  host_handle(SIGFPE, host_on_signal);
  host_handle(SIGABRT, host_on_signal);
  host_handle(SIGSEGV, host_crash_filter);
  host_handle(SIGBUS, host_crash_filter);
  // Installed before SDL starts, which then leaves them (it turns only default ones into a quit
  // event, which a crawling game would take a frame to see).
  host_handle(SIGTERM, host_on_end_signal);
  host_handle(SIGINT, host_on_end_signal);
  host_handle(SIGHUP, host_on_end_signal);
}
