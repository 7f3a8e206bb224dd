// The last line the module printed on standard output or standard error, kept for a run the module
// ends with an error exit: that line ("[load] cannot open entry 0 of AFS01.AFS: ...") says what
// ended it, in the pack's status and the report.
#pragma once
#include <stddef.h>
#include <stdint.h>

// Bytes the module wrote to descriptor 1 or 2. Module thread only.
void host_module_output(const uint8_t* bytes, size_t size);
// The line being printed when it is not empty, else the last whole one, without its newline;
// control bytes as \xNN, at most 255 bytes. "" before any.
const char* host_module_last_line();
