// Bad input through the shell machinery: random creator arguments (kinds 0-255, owner strengths
// 0-255), random phase, step, kind, hits-left, freeze, pause count, strength, reflection and +30
// bytes of live shells, random owner character ids, modes, routine bytes +4..+7, frame markers,
// hit flags, facings, floor heights and 0x12's distance step +960, the owner's and opponent's
// bytes the mirror image and 0x11's hit objects read, for N fight
// frames in the fight update's order, with the handler tables filled as at boot. Shells run the built routines as
// their entries. No trap; used and free hit-check records always 32, the chain as long as its
// count, never more than 32 live shells. "shells_mutation <dir> [frames]" prints
// "shells mutation ok".
#include <stdlib.h>

#include "port/runtime/guest_image.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;

namespace {

random_run run{0x1995u};
uint32_t next() { return run.next(); }
uint8_t byte() { return run.byte(); }
PLW* owner() { return run.player(); }
HITCK_WORK* live_shell() { return run.live_shell(); }

void create() {
  PLW* p = owner();
  int32_t k = byte(), k2 = byte();
  p->strength = next() % 4 == 0 ? byte() : static_cast<uint8_t>(next() % 3);
  switch (next() % 24) {
    case 0: pshl00_set(p, k); break;
    case 1: pshl01_set(p, k); break;
    case 2: pshl02_set(p, k, k2); break;
    case 3: pshl03_00_set(p, k); break;
    case 4: pshl04_set(p, k, k2); break;
    case 5: pshl05_set(p, k, k2); break;
    case 6: pshl06_set(p); break;
    case 7: pshl09_set(p, k); break;
    case 8: pshl0a_set(p); break;
    case 9: pshl0b_set(p, k); break;
    case 10: pshl0d_set(p, k); break;
    case 11: pshl0e_00_set(p); break;
    case 12: pshl0e_01_set(p); break;
    case 13: pshl0e_es_set(p); break;
    case 14: pshl0e_esj_set(p); break;
    case 15: pshl0f_set(p, k); break;
    case 16: pshl10_set(p, k); break;
    case 17: pshl11_set(p, k); break;
    case 18: pshl12_00_set(p, k); break;
    case 19: pshl13_00_set(p, k); break;
    case 20: darkness_set(p); break;
    case 21:
      if (HITCK_WORK* s = live_shell()) pshl11_02_set(s, k);
      break;
    case 22:
      if (HITCK_WORK* s = live_shell()) free14_ps_set(s);
      break;
    default: test_shell(p, static_cast<uint8_t>(k)); break;
  }
}

// Built routines a live shell may be given as its entry.
void (*const entries[])(HITCK_WORK*) = {
    test_move, type00_move_0029C060, type01_move_0029C3B0, type00_move_0029CFE0, type00_move_0029E750,
    pshl01_00_move, pshl10_00_move, pshl10_01_move, pshl11_00_move, pshl11_01_move, type01_mov_0029C4C0,
    type00_mov_0029D0F0, type03_mov_0029DB10, type04_mov_0029DDB0, type05_mov_0029E050, pshl03_00_die0,
    pshl11_01_die0, pshl11_02_die0, pshl11_02_die1, pshl05_die_int, pshl05_die_mov, pshl0b_04_die1,
    pshl10_00_die0, shell_mov, shell_die1, pshl00_00_move, pshl00_01_move, pshl09_00_move, pshl0d_00_move,
    pshl0d_01_move, pshl0d_02_move, pshl0d_05_move, pshl0d_08_move, pshl0f_00_move, pshl13_00_move,
    pshl13_01_move, pshl0a_move, pshl0b_00_move, pshl0b_01_move, pshl0b_04_move, pshl12_move, pshl12_00_move,
    pshl12_08_move, pshl0e_000_move, pshl0e_es_move, pshl0e_001_move, pshl0e_esj_move, dark_move,
    pshl11_02_move, bemorithal_move};

void mutate() {
  HITCK_WORK* s = live_shell();
  if (s == nullptr) return;
  switch (next() % 12) {
    case 0: s->wk.phase = byte(); break;
    case 10: s->wk.count143 = byte(); break;
    case 11: s->wk.timer1 = static_cast<int16_t>(next() % 48); break;
    case 8: s->freeze = byte() & 7; break;
    case 9: s->strength = byte(); break;
    case 1: s->wk.rtn[next() % 3] = byte(); break;
    case 2: s->wk.kind[0] = byte(); break;
    case 3: s->hit_count = static_cast<int16_t>(next()); break;
    case 4: s->reflect_class = static_cast<int8_t>(byte()); break;
    case 5: s->wk.move = port_slot_of(entries[next() % (sizeof entries / sizeof entries[0])]); break;
    case 6: s->wk.shown = byte() & 1; break;
    default: s->reflected = byte() & 1; break;
  }
}

void mutate_owner() {
  PLW* p = owner();
  PLW* o = port_at<PLW>(p->opponent);
  switch (next() % 18) {
    // The bytes the mirror image, the stationary hit objects and their hold read.
    case 5: p->wk.frame_b2 = byte() & 3; break;
    case 6: p->special_no = static_cast<uint16_t>(next() % 8); break;
    case 7: p->char_work[972 - 960] = static_cast<uint8_t>(next() % 2 ? 29 : byte()); break;
    case 8: p->char_work[973 - 960] = byte() & 1; break;
    case 9: p->char_work[964 - 960] = byte() & 1; break;
    case 10: o->step_331 = byte() & 1; break;
    case 11: o->damage_mode = static_cast<uint8_t>(next() % 2 ? 9 : byte()); break;
    case 12: o->hit_kind = static_cast<int8_t>(next() % 2 ? 37 : byte()); break;
    case 13: o->caught_or_out = byte() & 1; break;
    case 14: p->cc_flash = byte() & 1; break;
    case 0: p->wk.char_id = static_cast<uint8_t>(next() % 0x14); break;
    case 15: (next() % 4 == 0 ? p->wk.phase : p->wk.rtn[next() % 3]) = static_cast<uint8_t>(next() % 9); break;
    case 16: p->wk.frame_b3 = static_cast<uint8_t>(next() % 4); break;
    case 17: p->char_work[0] = byte(); break;
    case 1: p->wk.rtn[1] = static_cast<uint8_t>(next() % 10); break;
    case 2: p->wk.facing = byte(); break;
    case 3: p->floor_y = static_cast<int16_t>(next()); break;
    default: p->reaction_402[0] = byte() & 1; break;
  }
}

}  // namespace

SCENARIO(shells_mutation) {
  if (port_test::scenario_usage("usage: shells_mutation <dir> [frames]\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  int32_t frames = port_test::scenario_argc >= 2 ? atoi(port_test::scenario_argv[1]) : 2000;
  fresh(0);
  // The handler tables as the boot fills them, so the built shells run their own steps.
  port_apply_fixups(port_fixup_list1);
  for (uint32_t k = 0; k < 16; k++) die_chr_t[k] = static_cast<uint8_t>(7 + k);
  // Lives, hits and speeds of 0x0e's and 0x11's shots, so that they fly and pause.
  int32_t* air[] = {pshl0e_01_data_00394670, pshl0e_esj_data};
  for (int32_t s = 0; s < 4; s++) {
    pshl0e_00_data[2 * s] = pshl0e_01_data[2 * s] = (s + 1) << 16 | (20 + 10 * s);
    pshl0e_00_data[2 * s + 1] = pshl0e_01_data[2 * s + 1] = 0x30000 + s * 0x8000;
    for (int32_t* t : air) {
      t[3 * s] = (s + 1) << 16 | (20 + 10 * s);
      t[3 * s + 1] = 0x30000;
      t[3 * s + 2] = -0x10000 * (s + 1);
    }
    pshl11_00_spd_tbl[s] = pshl11_01_spd_tbl[s] = 0x40000;
    pshl11_01_time_tbl[s] = static_cast<int16_t>(15 + 10 * s);
  }
  int32_t bad = 0;
  for (int32_t f = 0; f < frames && bad == 0; f++) {
    for (uint32_t n = next() % 4; n > 0; n--) create();
    for (uint32_t n = next() % 6; n > 0; n--) mutate();
    if (next() % 8 == 0) mutate_owner();
    frame();
    if (Hitck_chain_ctr + Hitck_free_ctr != static_cast<int16_t>(hitck_pool_size)) bad = 1;
    if (chain_walk() != Hitck_chain_ctr || Hitck_chain_ctr > static_cast<int16_t>(hitck_pool_size)) bad = 2;
    // The game resets the pool at every round; the run does so now and then.
    if (f % 500 == 499) {
      Hitck_init();
      Work_init();
    }
  }
  EXPECT_EQ(bad, 0);
  finish();
  port_test::scenario_finish("shells mutation");
}
