// The read-trace build's record (read_trace.h): armed once the boot's digest has read the block,
// written at exit into the folder PORT_READ_TRACE names (reads-PID.txt: several runs of a test may
// share it), one "read ADDRESS SIZE" line per run of bytes the game read before storing to them.
#include "host/read_trace/read_trace.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

uint8_t vexa_read_trace_state[VEXA_READ_TRACE_LIMIT];
int vexa_read_trace_armed;

static void vexa_read_trace_write(void) {
  const char* folder = getenv("PORT_READ_TRACE");
  if (!folder || !folder[0]) return;
  char path[4096];
  snprintf(path, sizeof path, "%s/reads-%ld.txt", folder, (long)getpid());
  FILE* f = fopen(path, "w");
  if (!f) {
    fprintf(stderr, "[read-trace] cannot write %s\n", path);
    return;
  }
  uint32_t start = 0;
  int in_run = 0;
  for (uint32_t at = 0; at <= VEXA_READ_TRACE_LIMIT; at++) {
    int read = at < VEXA_READ_TRACE_LIMIT && (vexa_read_trace_state[at] & VEXA_READ_TRACE_READ);
    if (read && !in_run) start = at;
    if (!read && in_run) fprintf(f, "read 0x%x %u\n", start, at - start);
    in_run = read;
  }
  fclose(f);
}

void vexa_read_trace_arm(void) {
  vexa_read_trace_armed = 1;
  atexit(vexa_read_trace_write);
}
