#include "host/fatal.h"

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
