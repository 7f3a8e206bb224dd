// The frame-data harness: plays a list of moves in a fight through both players' key words and
// writes both fighters' state every frame as JSON lines (switched on by PORT_FD).
#pragma once
#include <stdint.h>

constexpr uint32_t fd_move_capacity = 256;
constexpr uint32_t fd_token_capacity = 4096;
constexpr uint32_t fd_wait_frames = 120;  // longest wait of an "xw" token

struct port_fd_move {
  int32_t gap;  // wanted gap; negative: start wherever the fighters stand
  uint32_t first;
  uint32_t first_opponent;  // equals end without opponent tokens
  uint32_t end;
};

struct port_fd_token {
  uint32_t word;    // host button layout
  uint32_t frames;  // 0: wait until the routine byte says so, at most fd_wait_frames
};

struct port_fd_list {
  port_fd_move moves[fd_move_capacity];
  port_fd_token tokens[fd_token_capacity];
  uint32_t move_count;
  uint32_t token_count;
};

extern "C" {

void fd_on_flip();
void fd_on_input();
void port_fd_options();
void port_fd_player_json(uint32_t plw);
void port_fd_done();
int32_t port_fd_gap();

// Reads a move list into list; moves without their own gap take dist. Returns 0, or -1 with
// *bad at the offending character. Lists past the capacities are cut, with a line each on
// standard error.
int32_t port_fd_parse(const char* text, int32_t dist, port_fd_list* list, const char** bad);

}  // extern "C"
