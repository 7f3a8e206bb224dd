// The box overlap test on its own, and the parts of the hit check pass that need no character:
// the frame's records, the auto-guard timers, the freeze and the early-round narration line. The
// box tests of whole characters are tests/module/player/box_scenarios.cpp.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/hit_boxes.h"
#include "game/player/hit_check.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/player_fixture.h"

using namespace player_test;

namespace {

// How often each of the two bound shot checks ran. The recorders replace the real calls for a
// single check(), so the freeze test can tell whether the pass got that far. The counts are
// globals, so they are zeroed before each use.
int32_t shell_passes, shot_passes;
void rec_shell_pass() { shell_passes++; }
void rec_shot_pass() { shot_passes++; }

// Both players active and linked, the system record and the auto-guard timers cleared.
PLW* pair() {
  // The timers are globals outside the player records, so a value left by an earlier case would
  // otherwise be counted on by the next check().
  auto_grd_timer[0] = auto_grd_timer[1] = 0;
  return fresh_pair();
}

}  // namespace

TEST(hit_range, touching_edges_overlap_and_the_facing_mirrors_x) {
  // Attack (10, 20) half 8 x 6 on the attacker at the origin; hurt (-4, 5) half 12 x 10: the
  // sums are 20 and 16.
  static HIT_BOX attack = {10, 20, 8, 6}, hurt = {-4, 5, 12, 10};
  // Each hit row sits on a limit and its neighbour one unit beyond. Facing 0, x 34: the hurt
  // centre is 34 - 4 = 30, 20 from the attack centre at 10, so it touches; x 35 gives 21 and
  // misses. With the attacker's facing 1 the attack centre is -10, so x 34 is 40 away and x must
  // drop to 14. A defender facing 1 turns -4 into +4, hence 26 + 4 = 30.
  struct row {
    uint8_t attacker_facing, defender_facing;
    int16_t x, y;
    int32_t hit;
    int16_t attack_x, hurt_x;
  } rows[] = {
      {0, 0, 34, 31, 1, 10, 30},  {0, 0, 35, 31, 0, 10, 31},  {0, 0, 34, 32, 0, 10, 30},
      {0, 0, -6, -1, 1, 10, -10}, {0, 0, -7, 0, 0, 10, -11}, {1, 0, 34, 31, 0, -10, 30},
      {1, 0, 14, 0, 1, -10, 10},  {0, 1, 26, 31, 1, 10, 30},  {0, 1, 27, 0, 0, 10, 31},
  };
  for (const row& r : rows) {
    CASE("x", r.x);
    PLW* a = pair();
    PLW* d = &player_work[1];
    a->wk.facing = r.attacker_facing;
    d->wk.facing = r.defender_facing;
    d->wk.x_int = r.x;
    d->wk.y_int = r.y;
    EXPECT_EQ(hit_range_ck(a, d, &attack, &hurt), r.hit);
    // The x centres are expected on a miss too; the y centres are checked for hits only.
    EXPECT_EQ(d->contact_centre[0], r.attack_x);
    EXPECT_EQ(d->contact_centre[1], r.hurt_x);
    if (r.hit) {
      EXPECT_EQ(d->contact_centre[2], 20);
      EXPECT_EQ(d->contact_centre[3], r.y + 5);
    }
    EXPECT_EQ(hit_range_ck2(a, d, &attack, &hurt), r.hit);
  }
  CASE(nullptr, 0);

  // The second test sums signed: half widths of 0x7FFF and 1 make -32768, which nothing meets.
  static HIT_BOX wide = {0, 0, 0x7FFF, 1}, thin = {0, 0, 1, 1};
  PLW* a = pair();
  EXPECT_EQ(hit_range_ck(a, &player_work[1], &wide, &thin), 1);
  EXPECT_EQ(hit_range_ck2(a, &player_work[1], &wide, &thin), 0);
}

TEST(hit_check, the_frame_records_are_cleared_and_a_freeze_tests_no_box) {
  for (int frozen = 0; frozen < 2; frozen++) {
    CASE("frozen", frozen);
    pair();
    for (PLW& p : player_work) {
      // Non-zero marks in every record, so that a cleared field, a field reset to -1 and an
      // untouched one can be told apart afterwards.
      p.zero_920 = 0x1234;
      p.hit_by = 0x5678;
      p.counter_hit = p.shell_hit = p.guard_special = 1;
      for (int k = 0; k < 3; k++) {
        for (int i = 0; i < 4; i++) p.contact_box[k][i] = 7;
        p.hit_choice[k] = 7;
      }
    }
    // The first pass writes 0 to player 1 and the second writes 1 to player 2, so one player's
    // flash is enough to freeze the pass for both.
    player_work[frozen].cc_flash = static_cast<uint8_t>(frozen);
    shell_passes = shot_passes = 0;
    port_test::bind(hit_check::calls.pshl_pshl_check, rec_shell_pass);
    port_test::bind(hit_check::calls.pshl_pl_check, rec_shot_pass);
    check();
    port_test::unbind(hit_check::calls.pshl_pshl_check);
    port_test::unbind(hit_check::calls.pshl_pl_check);
    for (PLW& p : player_work) {
      // These hold in both passes: the per-frame hit records are cleared even during a freeze,
      // while the contact reset and the shot checks are skipped.
      EXPECT_EQ(p.zero_920, 0u);
      EXPECT_EQ(p.hit_by, 0u);
      EXPECT_EQ(p.counter_hit + p.shell_hit + p.guard_special, 0);
      // The contact reset writes the first half of each record and the distances only.
      EXPECT_EQ(p.contact_box[2][0], frozen ? 7 : -1);
      EXPECT_EQ(p.contact_box[1][1], frozen ? 7 : -1);
      EXPECT_EQ(p.contact_box[0][2], 7);
      EXPECT_EQ(p.contact_box[0][3], 7);
      EXPECT_EQ(p.hit_choice[1], frozen ? 7 : -1);
    }
    EXPECT_EQ(shell_passes, frozen ? 0 : 1);
    EXPECT_EQ(shot_passes, frozen ? 0 : 1);
  }
}

TEST(hit_check, auto_guard_timers_by_setting) {
  struct row {
    // Setting 0 clears the timer even in a freeze. Settings 1 and 8 count it down by one, stopping
    // at 0, and setting 2 puts it at 1 whatever it held (9 becomes 1). A freeze holds the timer
    // for settings 1 and 2.
    uint8_t setting, before, frozen, after;
  } rows[] = {
      {0, 5, 0, 0}, {0, 5, 1, 0}, {1, 5, 0, 4}, {1, 5, 1, 5}, {1, 0, 0, 0},
      {2, 0, 0, 1}, {2, 9, 0, 1}, {2, 0, 1, 0}, {8, 3, 0, 2},
  };
  for (int side = 0; side < 2; side++) {
    for (const row& r : rows) {
      CASE("setting", r.setting * 100 + r.before * 10 + side);
      pair();
      // Always player 1's flash, also when side is 1, so the freeze is shown to hold the other
      // player's timer as well.
      player_work[0].cc_flash = r.frozen;
      sys_work()->guard_action[side] = r.setting;
      auto_grd_timer[side] = r.before;
      auto_grd_timer[side ^ 1] = 6;  // the other side's setting 0 clears it
      check();
      EXPECT_EQ(auto_grd_timer[side], r.after);
      EXPECT_EQ(auto_grd_timer[side ^ 1], 0);
    }
  }
}

TEST(hit_check, narration_140_at_frame_300_of_a_quiet_round) {
  // An idle timer is set to 300 at frame 300 when there was no first hit, even if the line itself
  // is then refused by the entry code, a knock-out or a CPU character. A running timer only counts
  // down: 5 becomes 4 and nothing is requested. A freeze does not stop the line.
  struct row {
    uint32_t frames;
    uint8_t first_hit;
    int16_t timer;
    uint8_t entry, ko1, ko2, cpu_side, cpu, character, frozen;
    bool request;
    int16_t timer_after;
  } rows[] = {
      {300, 0, 0, 0, 0, 0, 0, 0, 13, 0, true, 300},   {299, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, 0},
      {301, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, 0},     {300, 1, 0, 0, 0, 0, 0, 0, 0, 0, false, 0},
      {300, 0, 5, 0, 0, 0, 0, 0, 0, 0, false, 4},     {300, 0, 0, 64, 0, 0, 0, 0, 0, 0, false, 300},
      {300, 0, 0, 0, 1, 0, 0, 0, 0, 0, false, 300},   {300, 0, 0, 0, 0, 2, 0, 0, 0, 0, false, 300},
      {300, 0, 0, 0, 0, 0, 0, 1, 13, 0, false, 300},  {300, 0, 0, 0, 0, 0, 1, 1, 46, 0, false, 300},
      {300, 0, 0, 0, 0, 0, 1, 1, 25, 0, false, 300},  {300, 0, 0, 0, 0, 0, 0, 1, 45, 0, false, 300},
      {300, 0, 0, 0, 0, 0, 0, 1, 12, 0, true, 300},   {300, 0, 0, 0, 0, 0, 0, 0, 0, 1, true, 300},
  };
  for (const row& r : rows) {
    CASE("row", &r - rows);
    pair();
    SYSTEM_WORK* s = sys_work();
    s->round_frames = r.frames;
    s->first_hit = r.first_hit;
    s->na_timer = r.timer;
    s->entry_code = r.entry;
    player_work[0].ko_sequence = r.ko1;
    player_work[1].ko_sequence = r.ko2;
    player_work[r.cpu_side].cpu = r.cpu;
    player_work[r.cpu_side].wk.char_id = r.character;
    player_work[0].cc_flash = r.frozen;
    // In these rows only a CPU player whose character is not 12 gives 0. The entry code and
    // knock-out rows still expect 1 here yet request nothing, so those conditions are tested apart
    // from na_check.
    EXPECT_EQ(na_check(), r.cpu != 0 && r.character != 12 ? 0 : 1);
    watch_sounds(true);
    check();
    unwatch_sounds();
    EXPECT_EQ(s->na_timer, r.timer_after);
    EXPECT_EQ(request_count, r.request ? 1 : 0);
    if (r.request) {
      EXPECT_EQ(requests[0].code, 17);
      EXPECT_EQ(requests[0].id, 140);
      EXPECT_EQ(requests[0].pan, 8);
    }
  }
}
