#include "host/fatal.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

// Until the report folder exists, a fatal stop ends the process with its code; the caller has
// already printed the message.
void host_fatal(const char* kind, const char* message, int code) {
  (void)kind;
  (void)message;
  fflush(stdout);
  exit(code);
}

void host_fail(const char* format, ...) {
  char message[2048];
  va_list args;
  va_start(args, format);
  vsnprintf(message, sizeof message, format, args);
  va_end(args);
  fprintf(stderr, "[host] %s\n", message);
  exit(2);
}
