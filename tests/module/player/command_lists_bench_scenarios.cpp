// Benchmark of command entry: pl_special_ck for two human players of each of the 48 characters,
// N frames of random input each (fixed seed), the players put back to standing whenever a list
// started a move so that every frame runs the whole list. "command_lists_bench [frames]" prints
// the microseconds a frame for both players over all characters and the slowest character.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "tests/module/player/command_list_fixture.h"

namespace {

double now_us() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

uint32_t seed = 0xC0FFEE;
uint32_t next() {
  seed = seed * 1103515245u + 12345u;
  return seed >> 8;
}

// One frame of pad input: a lever direction now and then, buttons pressed and let go.
void input_frame(PLW* p) {
  uint16_t previous = p->lever_face[lever_current];
  uint32_t r = next();
  uint16_t lever = (r & 3) != 0 ? static_cast<uint16_t>((r >> 2) & cmd_lever_mask) : (previous & cmd_lever_mask);
  uint16_t buttons = (r & 0x70) == 0 ? static_cast<uint16_t>((r >> 8) & cmd_buttons) : 0;
  uint16_t now = static_cast<uint16_t>(lever | buttons | ((r & 0xFF000) == 0 ? cmd_start : 0));
  uint16_t* sets[] = {p->lever_face, p->lever_opponent, p->lever_raw};
  for (uint16_t* words : sets) {
    words[lever_previous] = words[lever_current];
    words[lever_previous_pressed] = words[lever_pressed];
    words[lever_current] = now;
    words[lever_pressed] = static_cast<uint16_t>(now & ~previous);
    words[lever_released] = static_cast<uint16_t>(previous & ~now);
    words[lever_changed] = static_cast<uint16_t>(now ^ previous);
  }
}

}  // namespace

SCENARIO(command_lists_bench) {
  int frames = port_test::scenario_argc >= 1 ? atoi(port_test::scenario_argv[0]) : 10000;
  if (frames < 1) frames = 1;
  double total = 0, slowest = 0;
  int slowest_id = 0;
  int32_t starts = 0;
  for (uint8_t id = 0; id < 48; id++) {
    PLW* players[2] = {list_test::list_player(id), &player_work[1]};
    players[1]->wk.char_id = id;
    PLW standing[2] = {*players[0], *players[1]};
    double start = now_us();
    for (int f = 0; f < frames; f++) {
      for (int s = 0; s < 2; s++) {
        PLW* p = players[s];
        input_frame(p);
        pl_special_ck(p);
        if (p->wk.rtn[1] != standing[s].wk.rtn[1] || p->wk.rtn[0] != standing[s].wk.rtn[0]) {
          starts++;
          uint16_t face[6], opp[6], raw[6];
          memcpy(face, p->lever_face, sizeof face);
          memcpy(opp, p->lever_opponent, sizeof opp);
          memcpy(raw, p->lever_raw, sizeof raw);
          *p = standing[s];
          memcpy(p->lever_face, face, sizeof face);
          memcpy(p->lever_opponent, opp, sizeof opp);
          memcpy(p->lever_raw, raw, sizeof raw);
        }
      }
    }
    double per_frame = (now_us() - start) / frames;
    total += per_frame;
    if (per_frame > slowest) {
      slowest = per_frame;
      slowest_id = id;
    }
  }
  char line[240];
  snprintf(line, sizeof line,
           "48 characters x %d frames, 2 players, %d starts: %.2f us a frame for both players (%.3f%% of the 16683 us "
           "frame; target 100 us); slowest list 0x%02x at %.2f us\n",
           frames, static_cast<int>(starts), total / 48, total / 48 / 16683.0 * 100.0, slowest_id, slowest);
  port_test::write(line);
}
