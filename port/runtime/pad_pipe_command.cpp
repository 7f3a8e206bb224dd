// The pad pipe's command lines: how one is read from the driving program and what it asks.
#include <stdio.h>
#include <string.h>

#include "port/runtime/decimal_text.h"
#include "port/runtime/pad_pipe.h"

bool pad_pipe_read_command(FILE* in, char* line, size_t size, bool* too_long) {
  *too_long = false;
  if (!fgets(line, static_cast<int>(size), in)) return false;
  size_t n = strlen(line);
  bool has_newline = n > 0 && line[n - 1] == '\n';
  // The buffer takes one character over the limit, so a line of 128 and its newline arrives whole
  // and is still caught. A last line without a newline counts as a command.
  size_t text = has_newline ? n - 1 : n;
  if (text > pad_pipe_line_max) {
    *too_long = true;
    int c = 0;
    // The unread rest is dropped here, or the next call would take it for a new command.
    if (!has_newline) {
      while ((c = fgetc(in)) != EOF && c != '\n') {
      }
    }
  }
  return true;
}

extern "C" {

int32_t pad_pipe_command(const char* line, uint32_t* a, uint32_t* b) {
  unsigned x = 0, y = 0;
  if (sscanf(line, "r %x %x", &x, &y) == 2) {
    *a = x;
    *b = y;
    return pad_pipe_read;
  }
  if (sscanf(line, "p %x %x", &x, &y) == 2) {
    *a = x;
    *b = y;
    return pad_pipe_play;
  }
  if (line[0] == 'q') return pad_pipe_quit;
  if (line[0] == 's' && line[1] == ' ') {
    const char* number = line + 2;
    const char* space = strchr(number, ' ');
    uint32_t flip = 0;
    // The number must fill the text up to the space, and the path must not be empty. For "s 12
    // a.png" the flip is 12 and the offset 5.
    if (space && port_read_decimal(number, space, &flip) && space[1] != 0 && space[1] != '\n') {
      *a = flip;
      *b = static_cast<uint32_t>(space + 1 - line);
      return pad_pipe_shot;
    }
  }
  return pad_pipe_bad;
}

}  // extern "C"
