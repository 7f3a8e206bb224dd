// Bad input through the shells of characters 0x02-0x06: random kinds, sub-kinds and strengths
// (0-255) into their five creators; random owner routine bytes (+4..+7), frame markers (+176,
// +177) and damage flags (+402), and random shell sub-steps (+5, +7), pause counts (+143), hits
// left (+324) and freezes (+334) while they live, for N fight frames in the fight update's order,
// with the handler tables filled as at boot. No trap; used and free hit-check records always 32;
// every hole that names one of these shells' tables names an index.
// "held_shells_mutation <dir> [frames]" prints "held shells mutation ok".
#include <stdlib.h>
#include <string.h>

#include "port/runtime/absent_services.h"
#include "port/runtime/guest_image.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;

namespace {

uint32_t seed = 0x0206u;
uint32_t next() {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}
uint8_t byte() { return static_cast<uint8_t>(next()); }

PLW* owner() { return &player_work[next() & 1]; }

HITCK_WORK* live_shell() {
  int32_t n = Hitck_chain_ctr;
  if (n <= 0) return nullptr;
  uint32_t a = Hitck_chain_top;
  for (int32_t k = static_cast<int32_t>(next() % static_cast<uint32_t>(n)); k > 0 && a != 0; k--) a = port_at<WORK>(a)->next;
  return a != 0 ? port_at<HITCK_WORK>(a) : nullptr;
}

// Mostly the kinds and strengths the moves use, now and then any byte.
int32_t kind_of(uint32_t kinds) { return next() % 4 == 0 ? byte() : static_cast<int32_t>(next() % kinds); }

void create() {
  PLW* p = owner();
  p->strength = next() % 4 == 0 ? byte() : static_cast<uint8_t>(next() % 3);
  int32_t k2 = byte();
  switch (next() % 5) {
    case 0: pshl02_set(p, kind_of(2), k2); break;
    case 1: pshl03_00_set(p, kind_of(3)); break;
    case 2: pshl04_set(p, kind_of(1), k2); break;
    case 3: pshl05_set(p, kind_of(6), k2); break;
    default: pshl06_set(p); break;
  }
}

void mutate() {
  HITCK_WORK* s = live_shell();
  if (s == nullptr) return;
  switch (next() % 6) {
    case 0: s->wk.rtn[0] = next() % 3 == 0 ? byte() : byte() & 1; break;
    case 1: s->wk.rtn[2] = next() % 3 == 0 ? byte() : byte() & 1; break;
    case 2: s->wk.count143 = byte(); break;
    case 3: s->hit_count = static_cast<int16_t>(next()); break;
    case 4: s->wk.kind[0] = next() % 3 == 0 ? byte() : static_cast<uint8_t>(next() % 7); break;
    default: s->freeze = byte() & 7; break;
  }
}

void mutate_owner() {
  PLW* p = owner();
  switch (next() % 5) {
    case 0: p->wk.rtn[1] = static_cast<uint8_t>(6 + next() % 4); break;
    case 1: (&p->wk.phase)[next() % 4] = byte(); break;  // +4..+7
    case 2: p->wk.frame_b3 = byte() & 3; break;
    case 3: p->wk.frame_b2 = byte() & 3; break;
    default: p->reaction_402[0] = byte() & 1; break;
  }
}

const char* const tables[] = {"pshl02", "pshl03", "pshl04", "pshl05", "pshl06", "type0", "die_chr_t"};

// A hole naming one of these shells' tables or handlers without an index is a cell left waiting.
bool hole_without_index() {
  for (int32_t i = 0; i < port_hole_count; i++) {
    const char* name = port_holes[i].name;
    for (const char* t : tables) {
      if (strncmp(name, t, strlen(t)) == 0 && strchr(name, '[') == nullptr) {
        port_test::write("unindexed hole: ");
        port_test::write(name);
        port_test::write("\n");
        return true;
      }
    }
  }
  return false;
}

}  // namespace

SCENARIO(held_shells_mutation) {
  if (port_test::scenario_usage("usage: held_shells_mutation <dir> [frames]\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  int32_t frames = port_test::scenario_argc >= 2 ? atoi(port_test::scenario_argv[1]) : 2000;
  fresh(2);
  port_apply_fixups(port_fixup_list1);
  for (uint32_t k = 0; k < 16; k++) die_chr_t[k] = static_cast<uint8_t>(7 + k);
  for (uint32_t s = 0; s < 4; s++) {
    type03_tama_t[s] = type04_tama_t[s] = type05_tama_t[s] = static_cast<uint8_t>(1 + s);
    pshl02_00_time_tbl[s] = type01_time_t[s] = type02_time_t[s] = static_cast<uint8_t>(20 + 10 * s);
    type03_time_t[s] = type04_time_t[s] = type05_time_t[s] = static_cast<uint8_t>(20 + 10 * s);
    pshl02_00_spd_tbl[s] = pshl03_00_spd_tbl[s] = type00_spd_tbl[s] = 0x30000;
  }
  int32_t bad = 0;
  for (int32_t f = 0; f < frames && bad == 0; f++) {
    for (uint32_t n = next() % 3; n > 0; n--) create();
    for (uint32_t n = next() % 6; n > 0; n--) mutate();
    for (uint32_t n = next() % 3; n > 0; n--) mutate_owner();
    frame();
    if (Hitck_chain_ctr + Hitck_free_ctr != static_cast<int16_t>(hitck_pool_size)) bad = 1;
    if (chain_walk() != Hitck_chain_ctr) bad = 2;
    // The game resets the pool at every round; the run does so now and then.
    if (f % 500 == 499) {
      Hitck_init();
      Work_init();
    }
  }
  EXPECT_EQ(bad, 0);
  EXPECT_TRUE(!hole_without_index());
  finish();
  port_test::scenario_finish("held shells mutation");
}
