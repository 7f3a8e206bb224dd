#pragma once
// Signal handlers for faults outside the module and for the host's own aborts.
void host_install_crash_handlers();
