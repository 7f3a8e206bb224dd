// A CPU fight's reading on the synthetic disc's CPU files (tests/e2e/cpu_synth.py checks what this
// prints): the disc writer's data-block bytes placed, one character's CPU file as the character
// data's tables, player 2 read as the play routine reads a CPU player, frame after frame.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "port/records/sys.h"
#include "tests/module/cpu/cpu_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

uint8_t cpu_file[cpu_test::file_capacity];

// Records {u32 kind, u32 place, u32 length, bytes}: kind 1 at that module address of the game data
// region, kind 2 the CPU file.
bool place(const char* path, uint32_t& file_size) {
  FILE* f = fopen(path, "rb");
  if (!f) return false;
  uint32_t head[3];
  bool ok = true;
  while (ok && fread(head, 4, 3, f) == 3) {
    uint8_t* at = nullptr;
    if (head[0] == 1 && head[1] >= port_game_data_start && static_cast<uint64_t>(head[1]) + head[2] <= port_game_data_end)
      at = port_at<uint8_t>(head[1]);
    if (head[0] == 2 && head[2] <= sizeof cpu_file) {
      at = cpu_file;
      file_size = head[2];
    }
    ok = at != nullptr && fread(at, 1, head[2], f) == head[2];
  }
  fclose(f);
  return ok;
}

}  // namespace

// cpu_synth_read CHARACTER LAYOUT FRAMES: prints the reader's fields after the frames and every
// hole of the run.
SCENARIO(cpu_synth_read) {
  if (port_test::scenario_argc < 3) {
    printf("usage: cpu_synth_read CHARACTER LAYOUT FRAMES\n");
    return;
  }
  uint32_t size = 0;
  if (!place(port_test::scenario_argv[1], size)) {
    printf("cannot place the layout\n");
    return;
  }
  const int32_t holes_before = port_hole_count;
  PLW* p = cpu_test::fresh(cpu_file, size);
  cpu_test::restore_cells();  // the module's own tables
  p->wk.char_id = static_cast<uint8_t>(atoi(port_test::scenario_argv[0]));
  p->cpu_level = 0;
  p->cpu_skill = 16;
  player_work[0].wk.x_int = 600;
  SYSTEM_WORK* s = sys_work();
  s->round_timer = 99;
  p->vitality = 12000;
  const int32_t frames = atoi(port_test::scenario_argv[2]);
  for (int32_t i = 0; i < frames; i++) {
    em_level_set();
    enemy_read(p);
  }
  printf("ran %d frames\n", frames);
  printf("loaded %d reading %d stance %d word 0x%04x read_pos %u file %u size %u err %d %d\n", p->cpu_loaded,
         p->cpu_reading_done, p->cpu_stance, p->cpu_word, p->cpu_read_pos, port_addr(cpu_file), size, em_err_w[0],
         em_err_w[1]);
  for (int32_t i = holes_before; i < port_hole_count; i++) printf("hole %s\n", port_holes[i].name);
}
