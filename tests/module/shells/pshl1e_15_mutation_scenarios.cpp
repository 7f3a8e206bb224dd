// Bad input through the shells of characters 0x1e and 0x15: the three creators with random kinds
// 0-255 and variants, random owner bytes these shells read (+4..+6, +334 freeze, +402 hit flag,
// +526 floor), random companion bytes (+4 phase, +5 routine, +143 pause) and random shell bytes
// (+0 hit check, +5, +6, +28 timer, +143 count, +324 hits left, +333 hit stop, +339 outcome), for
// N fight frames in the fight update's order, with the handler tables filled as at boot. No
// trap; used and free hit-check records always 32 and works 300, the chain as long as its count,
// and each owner's live-shell count the number of its shells not yet past their vanish (raised
// once, given back once); once the run stops making and disturbing shells and the owners and
// companions let them end, no shell is left in flight.
// "pshl1e_15_mutation <dir> [frames]" prints "shells 1e 15 mutation ok".
#include <stdlib.h>

#include "port/runtime/guest_image.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;

namespace {

random_run run{0x1e15u};
uint32_t next() { return run.next(); }
uint8_t byte() { return run.byte(); }

WORK* companions[2];

void make_companions() {
  for (int s = 0; s < 2; s++) {
    WORK* c = Pull_work(nullptr, 8, pull_top);
    c->owner = port_addr(&player_work[s]);
    c->char_id = player_work[s].wk.char_id;
    c->phase = 1;
    c->speed_x = 0x18000;
    c->speed_y = -0x8000;
    companions[s] = c;
  }
}

int32_t a_kind() { return next() % 2 == 0 ? byte() : static_cast<int32_t>(next() % 6); }

void create() {
  int s = static_cast<int>(next() & 1);
  PLW* p = &player_work[s];
  p->strength = next() % 4 == 0 ? byte() : static_cast<uint8_t>(next() % 3);
  int32_t var = next() % 3 == 0 ? byte() : static_cast<int32_t>(next() % 2);
  switch (next() % 3) {
    case 0: pshl1e_set(companions[s], a_kind(), var); break;
    case 1: pshl1e_set2(p, a_kind(), var); break;
    default: pshl15_set(p); break;
  }
}

void mutate_shell() {
  HITCK_WORK* s = run.live_shell();
  if (s == nullptr) return;
  switch (next() % 8) {
    case 0: s->wk.live = byte() & 3; break;
    case 1: s->wk.rtn[0] = byte(); break;
    case 2: s->wk.rtn[1] = byte(); break;
    case 3: s->wk.timer0 = byte(); break;
    case 4: s->wk.count143 = byte(); break;
    case 5: s->hit_count = static_cast<int16_t>(next()); break;
    case 6: s->hit_stop = byte(); break;
    default: s->hit_result = static_cast<int8_t>(byte()); break;
  }
}

void mutate_owner() {
  PLW* p = run.player();
  switch (next() % 6) {
    case 0: p->wk.phase = byte() & 3; break;
    case 1: p->wk.rtn[0] = byte() & 3; break;
    case 2: p->wk.rtn[1] = static_cast<uint8_t>(next() % 10); break;
    case 3: p->hit_stop_still = byte() & 3; break;
    case 4: p->reaction_402[0] = byte() & 1; break;
    default: p->floor_y = static_cast<int16_t>(next() % 200) - 100; break;
  }
}

void mutate_companion() {
  WORK* c = companions[next() & 1];
  switch (next() % 3) {
    case 0: c->phase = byte() & 3; break;
    case 1: c->rtn[0] = next() % 2 == 0 ? byte() : static_cast<uint8_t>(next() % 12); break;
    default: c->count143 = byte() & 7; break;
  }
}

// A count of 0x1e's shells of player k that still hold their owner's count: in the chain and not
// yet past their vanish (0x15's hit objects are never counted).
int32_t holding(int k) {
  int32_t n = 0;
  for (uint32_t a = Hitck_chain_top; a != 0; a = port_at<WORK>(a)->next) {
    const HITCK_WORK* h = port_at<HITCK_WORK>(a);
    n += h->wk.move == port_slot_of(pshl1e_move) && h->wk.owner == port_addr(&player_work[k]) &&
         h->wk.phase < work_phase_erase;
  }
  return n;
}

int32_t books() {
  if (Hitck_chain_ctr + Hitck_free_ctr != static_cast<int16_t>(hitck_pool_size)) return 1;
  if (chain_walk() != Hitck_chain_ctr) return 2;
  int32_t works = Work_free_ctr;
  for (uint32_t l = 0; l < work_list_count; l++) works += Work_chain_ctr[l];
  if (works != static_cast<int32_t>(work_pool_size)) return 3;
  // Each count raised once at the making and lowered once in the vanish.
  for (int k = 0; k < 2; k++) {
    if (player_work[k].live_shells != holding(k)) return 4;
  }
  return 0;
}

// Owners and companions that let every shell end: out of the moves, free of freezes, hit (the
// reflector's end), the companions out of their routines.
void let_them_end() {
  for (PLW& p : player_work) {
    p.wk.phase = 1;
    p.wk.rtn[0] = 0;
    p.wk.rtn[1] = 0;
    p.hit_stop_still = 0;
    p.reaction_402[0] = 1;
  }
  for (WORK* c : companions) {
    c->phase = 1;
    c->rtn[0] = 0;
    c->count143 = 0;
  }
}

}  // namespace

SCENARIO(pshl1e_15_mutation) {
  if (port_test::scenario_usage("usage: pshl1e_15_mutation <dir> [frames]\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  int32_t frames = port_test::scenario_argc >= 2 ? atoi(port_test::scenario_argv[1]) : 2000;
  fresh(0x1e);
  port_apply_fixups(port_fixup_list1);
  player_work[1].wk.char_id = 0x15;
  make_companions();
  int32_t bad = 0;
  for (int32_t f = 0; f < frames && bad == 0; f++) {
    for (uint32_t n = next() % 3; n > 0; n--) create();
    for (uint32_t n = next() % 5; n > 0; n--) mutate_shell();
    if (next() % 3 == 0) mutate_owner();
    if (next() % 3 == 0) mutate_companion();
    frame();
    bad = books();
  }
  EXPECT_EQ(bad, 0);

  // Every shell in flight ends with its owner's and companion's states. A vanish may still wait
  // on an animation's end (a disturbed burst flag or strength), holding its count until then.
  let_them_end();
  for (int32_t f = 0; f < 300 && bad == 0; f++) {
    frame();
    bad = books();
  }
  EXPECT_EQ(bad, 0);
  int32_t flying = 0;
  for (uint32_t a = Hitck_chain_top; a != 0; a = port_at<WORK>(a)->next) flying += port_at<WORK>(a)->phase < 2;
  EXPECT_EQ(flying, 0);
  finish();
  port_test::scenario_finish("shells 1e 15 mutation");
}
