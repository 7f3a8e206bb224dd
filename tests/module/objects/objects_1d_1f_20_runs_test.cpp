// Fighters 0x1d, 0x1f and 0x20's objects together on hand-made owners: each entry's pause rule
// with the owner's tint and scale changed while paused, the release when the owner's record
// changes character, and a long run of random owners, frames and creator kinds.
#include <stdlib.h>
#include <string.h>

#include "game/player/char_frame.h"
#include "tests/module/objects/object_view.h"

using namespace object_test;
using flow_test::hole_calls;

namespace {

// Steps a table of object entries through two fixed tests, then drives both players through 2,000
// random frames. In the table tests fresh_owner prepares the owner, the row's creator makes its
// object, newest() fetches it, and snapshots around a single run_lists show whether it advanced.
// The random test writes the owners' bytes directly and checks the pool count after each frame.
// The owner's wk.frame holds the address of this record, so the record has to outlive fresh_owner.
alignas(4) CHAR_FRAME owner_frame;

// Every object animation: one 50-frame frame marked in both bytes, then a hold.
void long_anims() {
  // The first frame lasts 50, well beyond the five frames at most that a table test steps, so an
  // object that stops there was paused and had not simply reached the hold.
  static const frame8 f[] = {{50, 0, 1, 1, 5000, -1}, {1, flag_hold, 0, 0, 5001, -1}};
  for (uint32_t n = 0; n < anim_count; n++) put_anim(n, f, 2);
}

// The lambdas in make capture nothing and so convert to plain function pointers; each fixes the
// creator's kind, leaving the owner as the only argument.
struct entry_case {
  const char* name;
  uint8_t c;
  void (*make)(PLW*);
  uint8_t mode;       // the owner's +6
  bool twice;         // drawn at twice the owner's scale
  bool own_hit_stop;  // also stands in the owner's hit-stop
};

const entry_case entries[] = {
    {"pls1d_move", 0x1d, [](PLW* p) { pls1d_set(p, 0); }, 0, false, false},
    {"pls1d_move1", 0x1d, [](PLW* p) { pls1d_set(p, 1); }, 0, false, false},
    {"pls1d_move2", 0x1d, [](PLW* p) { pls1d_set(p, 2); }, 0, false, false},
    {"pl20_eff_main", 0x20, [](PLW* p) { pl20_eff_set(p, 5, 0); }, 8, false, false},
    {"pls1f_fr_1_move", 0x1f, [](PLW* p) { pls1f_set(p, 1); }, 0, true, false},
    {"pls1f_fr_2_move", 0x1f, [](PLW* p) { pls1f_set(p, 2); }, 0, true, false},
    {"pls1f_fr_3_move", 0x1f, [](PLW* p) { pls1f_set(p, 3); }, 0, true, false},
    {"pls1f_move", 0x1f, [](PLW* p) { pls1f_set(p, 0); }, 7, true, true},
    {"pls1f_fr_4_move", 0x1f, [](PLW* p) { pls1f_set(p, 4); }, 8, true, true},
};

// Player 1 of character c in mode (1, 0, mode) with marker 2 on its frame, so every kind starts.
PLW* fresh_owner(uint8_t c, uint8_t mode) {
  // fresh_owners comes first because the lines below overwrite parts of the state it returns.
  // Clearing the position tables keeps values from an earlier test out of an object's start
  // position.
  PLW* p = fresh_owners(c);
  long_anims();
  set_view(-400, 400);
  memset(pls1d_pos_tbl, 0, sizeof pls1d_pos_tbl);
  memset(pls1f_fr_1_pos_tbl, 0, sizeof pls1f_fr_1_pos_tbl);
  owner_in(p, 0, mode, 0, 0);
  p->wk.frame_b2 = 2;
  memset(&owner_frame, 0, sizeof owner_frame);
  owner_frame.voice23 = 5;
  p->wk.frame = port_addr(&owner_frame);
  return p;
}

// The fields that must not change while an object is paused. Alpha and scale are left out on
// purpose: they are expected to follow the owner even then.
struct still {
  int32_t x, y, speed_y;
  uint32_t frame;
  uint8_t timer, step, state;
  int16_t t28;
};

still snap(const WORK* w) {
  return {w->x, w->y, w->speed_y, w->frame, w->frame_timer, w->rtn[0], w->rtn[1], w->timer0};
}

bool same(const still& a, const still& b) {
  return a.x == b.x && a.y == b.y && a.speed_y == b.speed_y && a.frame == b.frame && a.timer == b.timer &&
         a.step == b.step && a.state == b.state && a.t28 == b.t28;
}

}  // namespace

TEST(objects_1d_1f_20, each_entry_stands_still_in_its_hit_stops_but_takes_the_owners_tint_and_scale) {
  for (const entry_case& k : entries) {
    CASE(k.name, 0);
    PLW* p = fresh_owner(k.c, k.mode);
    k.make(p);
    WORK* w = newest();
    // Three frames take the object past its start. The phase check matters because an object that
    // had not started would also look still.
    run_frames(3);
    ASSERT_EQ(w->phase, 1);
    still before = snap(w);
    player_work[1].super_freeze = 1;
    p->wk.alpha = 0.5f;
    p->wk.scale_x = p->wk.scale_y = 1.25f;
    // Moving the owner must not move the paused object: x is part of the snapshot, so following
    // the owner to 33 would fail the comparison.
    p->wk.x_int = 33;
    run_lists();
    EXPECT_TRUE(same(before, snap(w)));
    EXPECT_EQ(w->alpha, 0.5f);
    // 1.25 and its double 2.5 are exact in binary floating point, so plain equality is enough.
    EXPECT_EQ(w->scale_x, k.twice ? 2.5f : 1.25f);
    EXPECT_EQ(w->scale_y, k.twice ? 2.5f : 1.25f);
    // The owner's own hit-stop.
    player_work[1].super_freeze = 0;
    p->hit_stop_still = 3;
    // A new snapshot is needed, since only the owner's own hit-stop is under test now. The
    // comparison works both ways: rows with own_hit_stop must stand still, and the others must
    // change.
    before = snap(w);
    run_lists();
    EXPECT_EQ(same(before, snap(w)), k.own_hit_stop);
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(objects_1d_1f_20, a_changed_owner_releases_each_object_on_its_next_frame_without_a_handler) {
  for (const entry_case& k : entries) {
    CASE(k.name, 0);
    PLW* p = fresh_owner(k.c, k.mode);
    k.make(p);
    WORK* w = newest();
    run_frames(2);
    still before = snap(w);
    // One past the row's character is enough to mismatch. 0x1f becomes 0x20, which has objects of
    // its own, and the object must still go.
    p->wk.char_id = static_cast<uint8_t>(k.c + 1);
    run_lists();
    EXPECT_EQ(Work_chain_ctr[0], 0);
    EXPECT_EQ(Work_free_ctr, 300);
    // The work is read after its release. Equal snapshots show that neither a last handler step
    // nor the release itself touched these fields.
    EXPECT_TRUE(same(before, snap(w)));
  }
  CASE(nullptr, 0);
  unbind_models();
}

TEST(objects_1d_1f_20, random_owners_frames_and_kinds_never_trap_or_lose_a_work) {
  fresh_owner(0x1d, 0);
  // A fixed seed repeats the same run on a given C library, so a failure can be reproduced.
  srand(198);
  const uint8_t ids[] = {0x1d, 0x1f, 0x20};
  static CHAR_FRAME frames[2];
  bool kept = true;
  // Hole counts add up over the process, so the later check compares against this starting value.
  uint32_t before = hole_calls("pl20_eff_set: kind past eff_move_tbl__58_003934F0");
  for (int32_t f = 0; f < 2000; f++) {
    for (int s = 0; s < 2; s++) {
      PLW& q = player_work[s];
      q.wk.phase = static_cast<uint8_t>(rand());
      for (int i = 0; i < 3; i++) q.wk.rtn[i] = static_cast<uint8_t>(rand() % 10);
      q.wk.facing = static_cast<uint8_t>(rand() & 1);
      q.wk.frame_b3 = static_cast<uint8_t>(rand());
      q.wk.frame_b2 = static_cast<uint8_t>(rand() % 4 == 0 ? rand() : 0);
      q.wk.frame_flags = static_cast<uint8_t>(rand());
      q.wk.x_int = static_cast<int16_t>(rand() % 800 - 400);
      q.wk.speed_x = rand() % 3 - 1;
      // The hand-made record has object animations up to 79 only.
      frames[s].voice23 = static_cast<uint8_t>(rand() % anim_count);
      frames[s].marker = static_cast<uint8_t>(rand());
      q.wk.frame = port_addr(&frames[s]);
      q.hit_stop_still = static_cast<uint8_t>(rand() % 4 == 0);
      q.reaction_402[0] = static_cast<uint8_t>(rand() & 1);
      q.floor_y = static_cast<int16_t>(rand() % 200 - 100);
      q.super_freeze = static_cast<uint8_t>(rand() % 6 == 0);
      // About one round in 60 per player may change the character, which releases objects in the
      // middle of the run.
      if (rand() % 60 == 0) q.wk.char_id = ids[rand() % 3];
      int32_t kind = rand() % 256;
      switch (rand() % 4) {
        case 0: pls1d_set(&q, kind); break;
        case 1: pls1f_set(&q, kind); break;
        case 2: pl20_eff_set(&q, kind, rand() % 256); break;
        default: break;
      }
    }
    run_lists();
    // Once false, kept stays false, so a miscount in one frame cannot be hidden by later frames
    // that balance.
    kept = kept && works_accounted() == 300;
  }
  EXPECT_TRUE(kept);
  EXPECT_TRUE(hole_calls("pl20_eff_set: kind past eff_move_tbl__58_003934F0") > before);
  // Holes of these objects are only the two tables that game state can index past.
  bool named = true;
  for (int32_t i = 0; i < port_hole_count; i++) {
    const char* n = port_holes[i].name;
    bool ours = strncmp(n, "pls1d", 5) == 0 || strncmp(n, "pls1f", 5) == 0 || strncmp(n, "pl20", 4) == 0 ||
                strncmp(n, "eff_", 4) == 0 || strncmp(n, "type_", 5) == 0 || strncmp(n, "free_mv", 7) == 0;
    if (ours && strncmp(n, "pls1f_fr_1_pos_tbl[", 19) != 0 && strncmp(n, "pl20_eff_set: kind past", 23) != 0) {
      named = false;
      port_test::write(n);
    }
  }
  EXPECT_TRUE(named);
  unbind_models();
  // Objects from the random run may still be on the lists; resetting the pool keeps them out of
  // the next test.
  Work_init();
}
