// The pad pipe: an outside program plays the game frame by frame over two FIFOs ("N.out" and
// "N.in", PORT_PAD_PIPE=N), reading module memory between frames. With PORT_PAD_PIPE_HELD=K it
// also keeps the pictures of the last K flips, which "s" writes out as screenshots: a driver
// shoots the frames it finds without playing the game a second time.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

constexpr uint32_t pad_pipe_line_max = 127;
constexpr uint32_t pad_pipe_held_max = 64;  // flips PORT_PAD_PIPE_HELD may ask to keep

enum pad_pipe_kind : int32_t {
  pad_pipe_read = 0,  // "r ADDR LEN"
  pad_pipe_play = 1,  // "p WORD1 WORD2"
  pad_pipe_quit = 2,  // a line beginning with "q"
  pad_pipe_shot = 3,  // "s FLIP PATH": FLIP decimal, PATH the rest of the line
  pad_pipe_bad = 4,
};

// Reads one command line of at most pad_pipe_line_max characters from `in` into line (size
// pad_pipe_line_max + 3). Returns false at the end of the input; a longer line is read to its end
// and comes back as too_long.
bool pad_pipe_read_command(FILE* in, char* line, size_t size, bool* too_long);

extern "C" {

// Called once a frame by the input step with the number of the frame about to be played.
void pad_pipe_on_input(uint32_t frame);

// Called at each flip with its screenshot number (PORT_BOOT_SHOTS's): keeps its picture when
// flips are held. At the prompt "flip F" the latest held flip is F - 1.
void pad_pipe_on_flip(uint32_t flip);

// What one command line asks; a and b get the two numbers of "r" and "p", or for "s" the flip
// and the offset of the path in the line.
int32_t pad_pipe_command(const char* line, uint32_t* a, uint32_t* b);

}  // extern "C"
