// Bad input through the resident effects of fighters 0x01-0x13, the 0x0e shell follower, 0x0c's
// intro effect and 0x0b's win-pose effect: random owner frame bytes 3, 18 and 19, character ids,
// facings, hit-stop and freeze, random current-frame pointers, random effect-table offsets, and
// shells given back (and taken again) under their followers, for 2,000 frames of the object
// lists. No trap, and the works always balance at 300.
#include <string.h>

#include "game/player/char_frame.h"
#include "tests/module/objects/cell_runs.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;

namespace {

uint32_t seed = 0x0212u;
uint32_t next() {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}
uint8_t byte() { return static_cast<uint8_t>(next()); }

alignas(4) CHAR_FRAME frames[3];  // the two owners' and the shell's

void (*const set_ups[])(PLW*) = {efct01_set, efct02_set, efct03_set, efct04_set, efct06_set, efct07_set,
                                 efct09_set, efct0a_set, efct0b_set, efct0d_set, efct0f_set, efct10_set,
                                 efct11_set, efct12_set, efct13_set, efct0b_set2};
const uint8_t chars[] = {0x01, 0x02, 0x03, 0x04, 0x06, 0x07, 0x09, 0x0a, 0x0b, 0x0c,
                         0x0d, 0x0e, 0x0f, 0x10, 0x11, 0x12, 0x13};

// The effect table of the fixture's record: 80 offsets from the animation base.
uint32_t* effect_table() { return reinterpret_cast<uint32_t*>(image + sizeof(CHAR_DATA) + table_at); }

void create(PLW* p, HITCK_WORK* s) {
  switch (next() % 4) {
    case 0:
      efct0e_set(s);
      break;
    case 1:
      pl0c_eff_set(p, static_cast<int32_t>(next() % 3));
      break;
    default:
      set_ups[next() % (sizeof set_ups / sizeof set_ups[0])](p);
      break;
  }
}

void mutate_owner(PLW* p, int side) {
  switch (next() % 8) {
    case 0: p->wk.char_id = chars[next() % sizeof chars]; break;
    case 1: p->wk.facing = byte() & 1; break;
    case 2: p->hit_stop_still = byte() & 1; break;
    case 3: p->super_freeze = next() % 6 == 0 ? 1 : 0; break;
    case 4: p->wk.frame_b3 = byte() & 1; break;
    case 5: {
      // Its own frame, none, a stray address, one past module memory.
      const uint32_t at[] = {port_addr(&frames[side]), 0, port_addr(&frames[side]) + 3, 0xFFFFFFF0u};
      p->wk.frame = at[next() % 8 < 5 ? 0 : next() % 4];
      break;
    }
    default: p->floor_y = static_cast<int16_t>(next() % 64); break;
  }
}

void mutate_frame(CHAR_FRAME& f) {
  switch (next() % 3) {
    case 0: f.flags = byte(); break;  // byte 1, beside the marker of byte 3
    case 1: f.b15[3] = next() % 4 == 0 ? byte() : static_cast<uint8_t>(next() % 20); break;
    default: f.b15[4] = next() % 4 == 0 ? byte() : static_cast<uint8_t>(next() % 20); break;
  }
  reinterpret_cast<uint8_t*>(&f)[3] = byte() & 1;
}

void mutate_shell(HITCK_WORK*& s, PLW* p) {
  switch (next() % 4) {
    case 0:
      // Given back under its follower, sometimes taken again at once.
      Push_hitck(s);
      if (next() % 2 == 0) {
        HITCK_WORK* again = Pull_hitck(nullptr, 0, pull_top);
        if (again != nullptr) {
          again->wk.owner = port_addr(p);
          again->wk.char_id = next() % 2 == 0 ? 0x0e : byte();
          again->wk.phase = static_cast<uint8_t>(next() % 4);
          again->wk.frame = port_addr(&frames[2]);
          s = again;
        }
      }
      break;
    case 1: s->wk.phase = static_cast<uint8_t>(next() % 4); break;
    case 2: s->wk.frame = next() % 4 == 0 ? 0xFFFFFFF0u : port_addr(&frames[2]); break;
    default: s->wk.char_id = next() % 4 == 0 ? byte() : 0x0e; break;
  }
}

}  // namespace

TEST(resident_effects_faults, random_owner_frame_shell_and_table_bytes_trap_nothing_and_keep_300_works) {
  PLW* p = fresh_owners(0x01);
  for (uint32_t n = 0; n < 20; n++) put_cell_run(n, 4);
  Hitck_init();
  HITCK_WORK* s = Pull_hitck(nullptr, 0, pull_top);
  s->wk.owner = port_addr(p);
  s->wk.char_id = 0x0e;
  s->wk.phase = 1;
  s->wk.frame = port_addr(&frames[2]);
  for (int side = 0; side < 2; side++) player_work[side].wk.frame = port_addr(&frames[side]);
  int32_t bad = 0;
  for (int32_t f = 0; f < 2000 && bad == 0; f++) {
    int side = static_cast<int>(next() % 2);
    PLW* q = &player_work[side];
    for (uint32_t n = next() % 3; n > 0; n--) create(q, s);
    if (next() % 2 == 0) mutate_owner(q, side);
    mutate_frame(frames[next() % 3]);
    if (next() % 4 == 0) mutate_shell(s, q);
    if (next() % 16 == 0) effect_table()[next() % 20] = next() % 4 == 0 ? next() << 8 : next() % 1200;
    run_lists();
    if (works_accounted() != static_cast<int32_t>(work_pool_size)) bad = 1;
    if (f % 400 == 399) Work_init();
  }
  EXPECT_EQ(bad, 0);
  for (int side = 0; side < 2; side++) player_work[side].super_freeze = 0;
  unbind_models();
}
