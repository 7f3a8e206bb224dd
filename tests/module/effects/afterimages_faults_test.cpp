// Bad input through the afterimages and the resident effects of fighters 0x16-0x2e: requests of
// random kinds 0-255, random owner bytes (+1, +4..+7, +30, +322, +346, +390, +488, +500, +176,
// +334, +420), random bytes 3, 18 and 19 of the owners' frames and random dt_tbl bytes, for
// 2,000 frames of the object lists. No trap, the works always balance at 300, and the history
// cursors and links never leave their side's ring.
#include <string.h>

#include "game/player/afterimage_ring.h"
#include "game/player/char_frame.h"
#include "tests/module/objects/cell_runs.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;

namespace {

// Drives random requests and random changes to owners, frames and tables through run_lists(), from
// a fixed seed so that a failure repeats exactly. A frame may first create effects, then alters
// state, runs the lists, and checks the pool balance and both history rings. Damage piles up from
// frame to frame, since the owners, frames and tables are not put back until the end.
uint32_t seed = 0x0219u;
uint32_t next() {
  seed = seed * 1664525u + 1013904223u;
  // The low bits of such a generator repeat after very few steps, so they are dropped before
  // callers take a remainder.
  return seed >> 8;
}
uint8_t byte() { return static_cast<uint8_t>(next()); }

alignas(4) CHAR_FRAME frames[2];

void (*const set_ups[])(PLW*) = {efct16_set, efct17_set, efct18_set, efct19_set, efct1a_set, efct1b_set,
                                 efct1c_set, efct1d_set, efct1e_set, efct1f_set, efct22_set, efct25_set,
                                 efct26_set, efct29_set, efct2b_set, efct2c_set, efct2d_set, efct2e_set};

void create(PLW* p) {
  if (next() % 3 == 0) {
    set_ups[next() % (sizeof set_ups / sizeof set_ups[0])](p);
    return;
  }
  // Kinds 0-10 have table entries and the rest are refused, so three quarters of the draws stay in
  // range to keep real pairs running.
  ef_zanzo_set(p, next() % 4 == 0 ? byte() : static_cast<int32_t>(next() % 11));
}

void mutate_owner(PLW* p) {
  switch (next() % 12) {
    case 0: p->wk.char_id = static_cast<uint8_t>(0x16 + next() % 3); break;
    case 1: p->wk.phase = byte() & 3; break;
    case 2: p->wk.rtn[next() % 3] = static_cast<uint8_t>(next() % 4 == 0 ? byte() : next() % 20); break;
    case 3: p->wk.timer1 = static_cast<int16_t>(next() % 4 == 0 ? 0 : next() % 8); break;
    case 4: p->strength = byte() % 20; break;
    case 5: p->cc_timer = static_cast<int16_t>(next() % 3 == 0 ? byte() : 0); break;
    case 6: p->damage_mode = byte() % 8; break;
    case 7: p->groove_props[3] = byte(); break;
    case 8: p->state_500 = byte() & 3; break;
    case 9: p->wk.frame_b3 = byte() & 1; break;
    case 10: p->hit_stop_still = byte() & 1; break;
    // Freezes are rare and usually lifted by the next draw of this case, so the effects get to
    // move.
    default: p->super_freeze = next() % 6 == 0 ? 1 : 0; break;
  }
}

void mutate_frame(CHAR_FRAME& f) {
  uint8_t* b = reinterpret_cast<uint8_t*>(&f);
  switch (next() % 3) {
    case 0: b[3] = byte(); break;
    case 1: b[18] = next() % 4 == 0 ? byte() : static_cast<uint8_t>(next() % 20); break;
    default: b[19] = next() % 4 == 0 ? byte() : static_cast<uint8_t>(next() % 20); break;
  }
}

// Every cursor and every link of side s lies on a record of its own ring (or is 0, unset).
bool ring_kept(uint32_t s) {
  uint32_t base = port_addr(pl_bak_tbl + 288 * s);
  // A side owns 24 records of 12 bytes: offsets 0, 12 and so on to 276 pass, while 288 is already
  // the next side's and 13 is inside a record.
  auto inside = [&](uint32_t a) { return a == 0 || (a >= base && a < base + 288 && (a - base) % 12 == 0); };
  if (!inside(pl_bak_ptr[2 * s]) || !inside(pl_bak_ptr[2 * s + 1])) return false;
  for (uint32_t i = 0; i < 24; i++) {
    uint32_t link;
    // The link is the last word of a record, at byte 8.
    memcpy(&link, pl_bak_tbl + 288 * s + 12 * i + 8, 4);
    if (!inside(link)) return false;
  }
  return true;
}

}  // namespace

TEST(afterimage_faults, random_kinds_owner_frame_and_table_bytes_trap_nothing_and_stay_in_the_rings) {
  fresh_owners(0x17);
  for (uint32_t n = 0; n < 20; n++) put_cell_run(n, 4);
  for (uint32_t k = 0; k < dt_records; k++) {
    // Every kind starts with a spacing from 1 to 12, so refusals for spacing come only from the
    // random bytes below.
    dt_tbl[3 * k] = 1 + k % 12;
    const float alphas[2] = {0.35f, 0.6f};
    memcpy(&dt_tbl[3 * k + 1], alphas, 8);
  }
  memset(pl_bak_ptr, 0, sizeof pl_bak_ptr);
  memset(pl_bak_tbl, 0, sizeof pl_bak_tbl);
  for (int side = 0; side < 2; side++) player_work[side].wk.frame = port_addr(&frames[side]);
  int32_t unbalanced = 0, strayed = 0;
  for (int32_t f = 0; f < 2000 && unbalanced == 0 && strayed == 0; f++) {
    PLW* q = &player_work[next() % 2];
    for (uint32_t n = next() % 3; n > 0; n--) create(q);
    if (next() % 2 == 0) mutate_owner(q);
    mutate_frame(frames[next() % 2]);
    if (next() % 16 == 0) reinterpret_cast<uint8_t*>(dt_tbl)[next() % sizeof dt_tbl] = byte();
    run_lists();
    if (works_accounted() != static_cast<int32_t>(work_pool_size)) unbalanced = 1;
    if (!ring_kept(0) || !ring_kept(1)) strayed = 1;
    // Emptying the lists every 400 frames makes room for new effects, while the damaged tables and
    // cursors carry on.
    if (f % 400 == 399) Work_init();
  }
  EXPECT_EQ(unbalanced, 0);
  EXPECT_EQ(strayed, 0);
  // These are globals that outlive the test, so a leftover freeze or table byte would reach later
  // tests.
  for (int side = 0; side < 2; side++) player_work[side].super_freeze = 0;
  memset(dt_tbl, 0, sizeof dt_tbl);
  unbind_models();
}
