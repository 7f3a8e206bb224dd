/*
 * Matches a log line against two fixed patterns in turn and rewrites a match as a sentence for the
 * player; the output stays empty when neither fits.
 */
#include "host/stop_words.h"

#include <inttypes.h>
#include <stdio.h>
#include <string.h>

bool host_stop_plain_words(const char* line, const char* pack, char* out, size_t size) {
  if (!size) return false;
  out[0] = 0;
  if (!line) return false;
  unsigned frame = 0, address = 0;
  long moved = 0;
  int end = 0;
  char with[400] = "";
  if (pack && pack[0]) snprintf(with, sizeof with, " while %s was on", pack);
  // %n is stored only after everything before it matched, so line[end] being the terminator proves
  // that nothing trails.
  if (sscanf(line, "[boot] frame %u: write below 0x1000 at 0x%X%n", &frame, &address, &end) == 2 && !line[end]) {
    if (address == 0) {
      snprintf(out, size, "the game wrote to address 0 at frame %u%s", frame, with);
    } else {
      snprintf(out, size, "the game wrote to address 0x%X (in the first 4 KB of its memory, which it never writes) at frame %u%s",
               address, frame, with);
    }
    return true;
  }
  // Other text after the number still returns 2, but end stays 0 and line[0] is '['.
  if (sscanf(line, "[boot] frame %u: stack pointer moved by %ld bytes%n", &frame, &moved, &end) == 2 && !line[end]) {
    snprintf(out, size, "the game's stack was left %ld bytes %s where it belongs at frame %u%s", moved < 0 ? -moved : moved,
             moved < 0 ? "below" : "above", frame, with);
    return true;
  }
  return false;
}
