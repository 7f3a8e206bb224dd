// The pad pipe: an outside program plays the game frame by frame over two FIFOs ("N.out" and
// "N.in", PORT_PAD_PIPE=N), reading module memory between frames.
#pragma once
#include <stdint.h>

constexpr uint32_t pad_pipe_line_max = 127;

enum pad_pipe_kind : int32_t {
  pad_pipe_read = 0,  // "r ADDR LEN"
  pad_pipe_play = 1,  // "p WORD1 WORD2"
  pad_pipe_quit = 2,  // a line beginning with "q"
  pad_pipe_bad = 3,
};

extern "C" {

// Called once a frame by the input step with the number of the frame about to be played.
void pad_pipe_on_input(uint32_t frame);

// What one command line asks; a and b get the two numbers of "r" and "p".
int32_t pad_pipe_command(const char* line, uint32_t* a, uint32_t* b);

}  // extern "C"
