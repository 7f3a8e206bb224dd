// Shared by the tests of the command lists of characters 0x10-0x1d: a player with full gauge in
// play (or airborne, or running a move), the provoke trigger and the guard-cancel situation, and
// a table of completed records with the start each case expects.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/command_entry.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/command_list_fixture.h"

namespace lists_test {

constexpr uint16_t untouched = 0x55;  // +512 before the list runs
constexpr int16_t LP = 0x100, MP = 0x200, HP = 0x400, LK = 0x10, MK = 0x20, HK = 0x40;

// What a case sets up before the list runs.
enum Setup : uint16_t {
  none = 0,
  air = 1,           // airborne, 100 above the ground
  shell = 2,         // one of the player's shells alive
  level1 = 4,        // gauge for a level-1 super only
  no_gauge = 8,      // no gauge at all
  low_air = 16,      // airborne 10 above the ground
  lk_changed = 32,   // light kick pressed this frame
  hp_changed = 64,   // heavy punch pressed this frame
  falling = 128,     // vertical speed downward
};

// Facing 0 toward an opponent at larger x, so a turn shows as +164 = 1; gauge type 0 full.
inline PLW* player(uint8_t id, uint16_t setup = none) {
  PLW* p = list_test::list_player(id);
  p->wk.facing = 0;
  p->special_no = untouched;
  p->strength = 0x66;
  p->groove_kind = 0;
  p->groove_gauge = (setup & no_gauge) ? 0 : (setup & level1) ? 56 : 168;
  if (setup & shell) p->clear_470 = 1;
  if (setup & (air | low_air)) {
    p->airborne = -1;
    p->wk.y_int = static_cast<int16_t>(p->floor_y + ((setup & air) ? 100 : 10));
  }
  if (setup & falling) p->wk.speed_y = -0x10000;
  if (setup & lk_changed) p->lever_face[lever_changed] |= LK;
  if (setup & hp_changed) p->lever_face[lever_changed] |= HP;
  return p;
}

// The move byte at a player-record offset of +960..+999.
inline uint8_t byte_at(PLW* p, uint16_t offset) { return p->char_work[offset - 960]; }

// Running move `number` in `mode` (7 special, 8 super) at `step`.
inline void running(PLW* p, uint16_t number, uint8_t mode = 7, uint8_t step = 2) {
  p->wk.phase = 1;
  p->wk.rtn[0] = 0;
  p->wk.rtn[1] = mode;
  p->wk.rtn[2] = step;
  p->special_no = number;
}

// Start pressed with light kick held: the provoke trigger reports.
inline void provoke_pressed(PLW* p) {
  p->lever_opponent[lever_pressed] |= 0x8000;
  p->lever_opponent[lever_current] |= LK;
}

// In guard stun with the guard-cancel ability, its command given and gauge enough: the
// guard-cancel entry passes (and the special start test refuses).
inline void guard_stunned(PLW* p) {
  entry::gc_attack_allowed(p) = 1;
  p->wk.rtn[0] = 1;
  p->damage_mode = 1;
  p->hit_kind = -1;
  sys_work()->guard_action[p->side_no & 1] = 8;
}

// A case of a list: the records completed on the frame (0 ends), the completing buttons, the set
// up; the start expected (number, mode) or none (number -1), with its facing and strength.
struct Case {
  const char* label;
  uint16_t records[3];
  int16_t buttons;
  uint16_t setup;
  int16_t number;
  uint8_t mode;
  uint8_t facing;
  uint8_t strength;
};

// Runs every case on a fresh player of character `id`: a start writes its number, mode, counter
// flag 1, facing and strength and leaves no record reporting; no start leaves +512 and +322.
inline void run_cases(uint8_t id, int32_t (*list)(PLW*), const Case* cases, size_t count) {
  for (size_t i = 0; i < count; i++) {
    const Case& c = cases[i];
    CASE(c.label, static_cast<int64_t>(i));
    PLW* p = player(id, c.setup);
    for (uint16_t r : c.records) {
      if (r != 0) list_test::complete(p, r, c.buttons);
    }
    EXPECT_EQ(list(p), 0);
    if (c.number < 0) {
      EXPECT_EQ(p->special_no, untouched);
      EXPECT_EQ(p->strength, 0x66);
      continue;
    }
    EXPECT_EQ(p->special_no, c.number);
    EXPECT_EQ(p->wk.rtn[1], c.mode);
    EXPECT_EQ(p->attacking, 1);
    EXPECT_EQ(p->wk.facing, c.facing);
    EXPECT_EQ(p->strength, c.strength);
    EXPECT_EQ(command_row::record_at(p, c.records[0])->report, 0);
  }
}

template <size_t N>
void run_cases(uint8_t id, int32_t (*list)(PLW*), const Case (&cases)[N]) {
  run_cases(id, list, cases, N);
}

}  // namespace lists_test
