// The lines and the report of a stop of the module: the host's own line, the "[rules]" line that
// names the pack, the hook, the module function and the game function when rule code was
// running, and the fatal stop (host/fatal.h). Above the module's layers (host/guest_stop.h), which
// hand their stops here through the handler installed at start.
#pragma once

// The fatal stop of a kind with message (host_fatal), named when rule code was running: its
// "[rules]" line (with what stopped, as host_rules_stop_line) is printed, unless already, and is
// the report's message.
[[noreturn]] void host_rules_fatal(const char* kind, const char* what, const char* message, int code);
// Makes the stops of the module's layers end here: outside any rule call "[host] LINE" (with the
// pack whose rule code ran), then host_rules_fatal, whose "[rules]" line alone says a stop inside one.
void host_stop_lines_install();
