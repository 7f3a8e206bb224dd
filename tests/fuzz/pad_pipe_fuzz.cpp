// libFuzzer target: the pad pipe's command stream from a driving program. Each input is the whole
// stream; every line is read and judged as the pipe would, and what a command hands on must lie
// within its line.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "port/runtime/pad_pipe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;  // an empty stream is the end of the input at once
  FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!in) return 0;
  char line[pad_pipe_line_max + 3];
  bool too_long;
  size_t lines = 0;
  while (pad_pipe_read_command(in, line, sizeof line, &too_long)) {
    if (++lines > size) abort();  // every line takes at least one byte of the stream
    size_t n = strlen(line);
    if (n >= sizeof line) abort();
    if (too_long) continue;
    if (n > pad_pipe_line_max + 1) abort();
    uint32_t a = 0, b = 0;
    if (pad_pipe_command(line, &a, &b) == pad_pipe_shot && (b <= 2 || b >= n)) abort();  // the path is in the line
  }
  fclose(in);
  return 0;
}
