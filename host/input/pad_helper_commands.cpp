/*
 * Reads a stream line by line, parses each whole line as a rumble command and passes the accepted
 * ones to a callback.
 */
#include "host/input/pad_helper_commands.h"

#include <string.h>
#include <strings.h>

#include "host/input/input_state.h"

bool host_pads_command(const char* line, int* player, int* percent) {
  if (strncasecmp(line, "rumble ", 7) != 0 || (line[7] != '1' && line[7] != '2') || line[8] != ' ') return false;
  int p = host_percent_parse(line + 9);
  if (p < 0) return false;
  *player = line[7] - '1';
  *percent = p;
  return true;
}

void host_pads_read_commands(FILE* in, void (*request)(int player, int percent)) {
  char piece[64];
  bool overlong = false;
  while (fgets(piece, sizeof piece, in)) {
    size_t n = strcspn(piece, "\r\n");
    // The last line may lack a line end. A 100-character line arrives as pieces of 63 and 37: the
    // first does not end, and overlong drops the second.
    bool ends = piece[n] != 0 || feof(in);
    bool skip = overlong;
    overlong = !ends;
    if (skip || !ends) continue;
    piece[n] = 0;
    int player, percent;
    if (host_pads_command(piece, &player, &percent)) request(player, percent);
  }
}
