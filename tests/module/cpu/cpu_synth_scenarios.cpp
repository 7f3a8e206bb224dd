// A CPU fight's reading on the synthetic disc's CPU files (tests/e2e/cpu_synth.py checks what this
// prints): the disc writer's data-block bytes placed, one character's CPU file as the character
// data's tables, player 2 read as the play routine reads a CPU player, frame after frame; in the
// fight run also its moves played out by a small stand-in for the player routines.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "game/cpu/cpu_read.h"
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

// Player 2 over the layout's CPU file for the character of the scenario's arguments (CHARACTER
// LAYOUT FRAMES), at script level 0 and difficulty 16 in a round's first second; 0 after a line
// saying why not.
PLW* cpu_player(const char* usage, uint32_t& size) {
  if (port_test::scenario_argc < 3) {
    printf("usage: %s CHARACTER LAYOUT FRAMES\n", usage);
    return nullptr;
  }
  if (!place(port_test::scenario_argv[1], size)) {
    printf("cannot place the layout\n");
    return nullptr;
  }
  PLW* p = cpu_test::fresh(cpu_file, size);
  cpu_test::restore_cells();  // the module's own tables
  p->wk.char_id = static_cast<uint8_t>(atoi(port_test::scenario_argv[0]));
  p->cpu_level = 0;
  p->cpu_difficulty = 16;
  player_work[0].wk.x_int = 600;
  sys_work()->round_timer = 99;
  p->vitality = 12000;
  return p;
}

void print_holes(int32_t from) {
  for (int32_t i = from; i < port_hole_count; i++) printf("hole %s\n", port_holes[i].name);
}

}  // namespace

// cpu_synth_read CHARACTER LAYOUT FRAMES: prints the reader's fields after the frames and every
// hole of the run.
SCENARIO(cpu_synth_read) {
  const int32_t holes_before = port_hole_count;
  uint32_t size = 0;
  PLW* p = cpu_player("cpu_synth_read", size);
  if (p == nullptr) return;
  const int32_t frames = atoi(port_test::scenario_argv[2]);
  for (int32_t i = 0; i < frames; i++) {
    em_level_set();
    enemy_read(p);
  }
  printf("ran %d frames\n", frames);
  printf("loaded %d reading %d stance %d word 0x%04x read_pos %u file %u size %u err %d %d\n", p->cpu_loaded,
         p->cpu_reading_done, p->cpu_stance, p->cpu_word, p->cpu_read_pos, port_addr(cpu_file), size, em_err_w[0],
         em_err_w[1]);
  print_holes(holes_before);
}

namespace {

// What the player routines do with the modes the CPU starts, in the least that lets its script
// go on: a walk moves 2 pixels a frame, an attack, special or super lasts 18 frames, a jump 40 frames and its
// landing asks for the script's reset. Not the player state machine: the synthetic disc has no
// fighter files to run it on.
constexpr int32_t attack_frames = 18, jump_frames = 40;

struct stand_in_world {
  uint8_t mode;
  int32_t frames;
};

void world_step(PLW* p, stand_in_world& w) {
  PLW* o = &player_work[0];
  uint8_t mode = p->wk.rtn[1];
  if (mode != w.mode) {
    w.mode = mode;
    w.frames = 0;
  }
  w.frames++;
  int16_t toward = o->wk.x_int >= p->wk.x_int ? 1 : -1;
  if (mode == 2) p->wk.x_int = static_cast<int16_t>(p->wk.x_int + 2 * (p->wk.kind[2] == 0 ? toward : -toward));
  if (((mode == 5 || mode == 7 || mode == 8) && w.frames > attack_frames) || (mode == 3 && w.frames > jump_frames)) {
    cpu_read::routine(p, 1, 0, 0, 0);
    if (mode == 3) enemy_reset(p);
  }
  int32_t d = o->wk.x_int - p->wk.x_int;
  p->distance = static_cast<int16_t>(d < 0 ? -d : d);
  p->opponent_side = d >= 0 ? 1 : 0;
  p->wk.facing = p->opponent_side;
}

}  // namespace

// cpu_synth_fight CHARACTER LAYOUT FRAMES: two lines a frame, player 2's difficulty and script
// levels with what they follow, and its routine bytes, x, reader and action fields and script
// errors; then every hole of the run.
SCENARIO(cpu_synth_fight) {
  const int32_t holes_before = port_hole_count;
  uint32_t size = 0;
  PLW* p = cpu_player("cpu_synth_fight", size);
  if (p == nullptr) return;
  PLW* o = &player_work[0];
  p->wk.phase = o->wk.phase = 1;
  p->wk.x_int = 400;
  o->vitality = 12000;
  stand_in_world w{};
  // An arcade fight with the difficulty on, from the start of a game: the clock runs down and
  // player 2 loses vitality, so the script level passes through all its rules.
  p->wk.live = 1;
  nando_init();
  const int32_t frames = atoi(port_test::scenario_argv[2]);
  for (int32_t i = 0; i < frames; i++) {
    world_step(p, w);
    sys_work()->round_timer = static_cast<int16_t>(99 - i / 8);
    p->vitality = static_cast<int16_t>(12000 - 20 * i);
    nando_move();
    printf("n %d level %d script %d sys %d points %d time %d vitality %d\n", i, p->cpu_difficulty, p->cpu_level,
           sys_work()->x258, nando_point, sys_work()->round_timer, p->vitality);
    enemy_read(p);
    printf("f %d rtn %d %d %d %d x %d word 0x%04x act %d %d done %d timer %d stance %d err %d %d\n", i, p->wk.phase,
           p->wk.rtn[0], p->wk.rtn[1], p->wk.rtn[2], p->wk.x_int, p->cpu_word, p->cpu_action, p->cpu_action_kind,
           p->cpu_reading_done, p->cpu_timer, p->cpu_stance, em_err_w[0], em_err_w[1]);
  }
  print_holes(holes_before);
}
