#include "host/stop_lines.h"

#include <stdio.h>

#include "host/fatal.h"
#include "host/guest_stop.h"
#include "host/rules_record.h"

namespace {

[[noreturn]] void host_stop_lines_take(const host_guest_stop& stop) {
  // Outside any rule call, a stop may still come from what a pack's rule code left behind.
  const char* note = host_rules_cause_note();
  // Inside a rule call the "[rules]" line names the pack, the call and what stopped it (a trap of
  // the host's too): said once, there.
  if (!host_rules_running()) fprintf(stderr, "[host] %s%s\n", stop.line, note);
  char message[512];
  snprintf(message, sizeof message, "%s%s", stop.message, note);
  host_rules_fatal(stop.kind, stop.what, message, stop.code);
}

}  // namespace

void host_rules_fatal(const char* kind, const char* what, const char* message, int code) {
  char line[512];
  bool printed = false;
  if (host_rules_stop_line(what, line, sizeof line, &printed)) {
    if (!printed) fprintf(stderr, "%s\n", line);
    host_fatal(kind, line, code);
  }
  host_fatal(kind, message, code);
}

void host_stop_lines_install() { host_guest_stop_handler(host_stop_lines_take); }
