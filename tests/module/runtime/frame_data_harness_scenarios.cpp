// Programs for the whole-program cases of the frame-data harness: two fighters in a fight, driven
// by the harness's hooks frame by frame as the loop calls them. The settings come from the
// environment; the run ends inside the harness.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "port/pads/pad_state.h"
#include "port/runtime/frame_data_harness.h"
#include "tests/module/framework/module_test.h"

namespace {

void put_u32(uint32_t address, uint32_t v) { memcpy(port_at<uint8_t>(address), &v, 4); }

// Player 2's animation data: frame 3 of animation 2 of group 1, whose attack byte is 7. Player 1's
// frame pointer lies past module memory.
void animation_data() {
  static uint8_t character[64];
  static uint32_t groups[4];
  static uint8_t frames[512];
  uint32_t g = port_addr(frames);
  put_u32(port_addr(character + 20), g);
  groups[1] = 64;                  // K: group 1's animation list at G + 64
  put_u32(g + 64 + 2 * 4, 100);    // S: animation 2 starts 100 bytes into the frame data
  uint32_t frame = g + 100 + 3 * 20;
  port_at<uint8_t>(frame)[9] = 7;
  PLW* b = &player_work[1];
  b->wk.char_data = port_addr(character);
  b->anim_groups = port_addr(groups);
  b->anim_group = 1;
  b->anim_no = 2;
  b->wk.frame = frame;
  PLW* a = &player_work[0];
  a->wk.frame = 0xFFFFFFF0u;
  a->anim_group = 0;
  a->anim_no = 0;
}

}  // namespace

// Two still fighters 40 apart in a fight; prints both key words of every input step.
SCENARIO(fd_still_fighters) {
  memset(player_work, 0, sizeof player_work);
  SystemWork[0] = 2;
  CS_Train_Work[2] = 7;
  for (uint32_t p = 0; p < 2; p++) {
    PLW* w = &player_work[p];
    w->wk.phase = 1;
    w->wk.char_id = static_cast<uint8_t>(3 + p);
    w->wk.x_int = static_cast<int16_t>(100 + 40 * p);
    w->vitality = static_cast<int16_t>(1000 + p);
    w->cpu = static_cast<uint8_t>(p);
  }
  animation_data();
  for (uint32_t frame = 0; frame < 2000; frame++) {
    fd_on_flip();
    fd_on_input();
    printf("[keys] %u %x %x action %u\n", frame + 1, port_pad_key_words[0], port_pad_key_words[1], CS_Train_Work[2]);
  }
  printf("harness never ended\n");
}
