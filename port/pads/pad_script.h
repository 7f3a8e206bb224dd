// Pad scripts: timed button presses by frame number ("frame:buttons:length[:player]", entries
// separated by commas), read into the key words every frame, and written out from button runs.
#pragma once
#include <stdint.h>
#include <stdio.h>

// A run of unchanged pad words from `frame` until the next run's frame.
struct port_pad_run {
  uint32_t frame;
  uint32_t words[2];  // player 1, player 2; host layout
};
static_assert(sizeof(port_pad_run) == 12);

extern "C" {

// Writes the buttons the script (module address of its text, or 0) holds at `frame` into the two
// u32 at `out` (player 1, player 2). A script or output range that passes the end of module
// memory changes nothing.
void port_pad_script_held(uint32_t script, uint32_t frame, uint32_t out);

// Writes the script text of `count` runs (the last lasting until `end`) to the stream; returns
// the number of entries written, 0 when the runs pass the end of module memory.
int32_t port_pad_script_write(FILE* stream, uint32_t runs, uint32_t count, uint32_t end);

}  // extern "C"
