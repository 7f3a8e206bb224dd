// The ratio phase's presentation objects: the time-limit digits, the flash and the burst with its
// sparkles, the objects of a side without a choice, growth, the arrows with their marker, swing
// and change flash, the voice marker, and the dispatcher's refusal of a step past its table.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "game/demos/presentation/dm02_work.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/select/select_fixture.h"

namespace {

using select_test::rnd_value;

// A `model_copy` of -1 means no model has been chosen yet, so the first real model counts as a
// change for steps that act only on a new one. `start` goes into `timer`, which most tests here
// use as the clock value the object waits for.
DM02_WORK* make(uint8_t step, uint8_t side = 0, int8_t var = 0, int16_t start = 0, uint8_t member = 0) {
  WORK* w = Pull_work(nullptr, dm02_list, pull_end);
  DM02_WORK* d = dm02_of(w);
  d->move = port_slot_of(&dm02_move);
  d->dm02_step = step;
  d->dm02_side = side;
  d->dm02_var = var;
  d->timer = start;
  d->dm02_member = member;
  d->model_copy = -1;
  return d;
}

// One select frame: list 5 runs, then the clock counts.
void frame() {
  // The list runs before the clock moves on, so objects see the old clock value: an object with
  // start 3, made at clock 0, starts in the fourth call and not the third.
  Work_move(dm02_list);
  sel_work()->frame_ctr++;
}

// This compares addresses along the chain and never reads the work itself, so it can be asked
// about a work that has already gone back to the pool. Address 0 ends the chain.
bool linked(const DM02_WORK* d) {
  for (uint32_t a = Work_chain_top[dm02_list]; a != 0; a = work_at(a)->next)
    if (work_at(a) == reinterpret_cast<const WORK*>(d)) return true;
  return false;
}

// The comparison adds 0 or 1 per work, so the result counts the list as it stands now, including
// objects made during the last run.
int32_t count_step(uint8_t step) {
  int32_t n = 0;
  for (uint32_t a = Work_chain_top[dm02_list]; a != 0; a = work_at(a)->next) n += dm02_of(work_at(a))->dm02_step == step;
  return n;
}

// Both sides choose with teams of three unless a test says otherwise.
void teams(uint8_t n0, uint8_t n1) {
  // `challenger` is read as one bit per side, and 3 lets both choose. This overwrites any earlier
  // value, so a test that wants a side left out must set `challenger` after calling it.
  sys_work()->challenger = 3;
  player_work[0].team_count = n0;
  player_work[1].team_count = n1;
}

}  // namespace

// The three digits share step 2, and `dm02_side` names the place here, not a player. A digit's
// model is the digit plus 3, with divisors 6, 60 and 600 frames: 1200 / 600 = 2 gives model 5.
TEST(ratio_presentation, time_limit_digits_and_their_freeze) {
  struct row {
    const char* label;
    uint8_t bits;
    int16_t left;
    bool frozen;
  };
  // The bits in the second row are one confirmation per side. The other rows stop the digits by
  // the phase bits alone or by the clock alone, so each cause is tried without the others.
  const row rows[] = {{"running", 0, 1200, false}, {"both confirmed", 3, 1200, true},
                      {"phase over", 48, 1200, true}, {"time up", 0, 0, true}};
  for (const row& r : rows) {
    CASE(r.label, 0);
    select_test::fresh_select();
    SELECT_WORK* s = sel_work();
    s->phase_timer = 1200;
    DM02_WORK* d[3];
    for (uint8_t k = 0; k < 3; k++) d[k] = make(2, k);
    frame();
    EXPECT_EQ(d[0]->model_no, 3);  // 200 tenths: digit 0
    EXPECT_EQ(d[1]->model_no, 3);  // 20 seconds: digit 0
    EXPECT_EQ(d[2]->model_no, 5);  // 2 tens of seconds
    EXPECT_EQ(d[2]->shown, 1);
    s->ratio_bits = r.bits;
    s->phase_timer = r.left;
    // One frame runs with the row's condition before the clock moves on. In the "time up" row the
    // clock is positive again afterwards, so the digits must remember the freeze. The tens digit
    // also keeps model 5 where a redraw at 0 would give 3.
    frame();
    s->phase_timer = 1199 - 60;  // 189 tenths, 18 seconds, 1 ten
    frame();
    EXPECT_EQ(d[0]->model_no, r.frozen ? 3 : 12);
    EXPECT_EQ(d[1]->model_no, r.frozen ? 3 : 11);
    EXPECT_EQ(d[2]->model_no, r.frozen ? 5 : 4);
  }
}

// The whole life is counted in frames: three of waiting, the start, 40 at full strength, nine of
// fading, one that hides the object and one that frees it. A step moved by a single frame makes
// some expectation fail.
TEST(ratio_presentation, the_flash_waits_40_frames_then_fades_in_nine_steps) {
  select_test::fresh_select();
  DM02_WORK* d = make(1, 0, 0, 3);
  for (int i = 0; i < 3; i++) frame();
  EXPECT_EQ(d->shown, 0);
  frame();  // clock 3: the start
  EXPECT_EQ(d->shown, 1);
  // `timer` has two uses: it holds the start clock until the object begins, then is reloaded as
  // the countdown of 40.
  EXPECT_EQ(d->timer, 40);
  for (int i = 0; i < 40; i++) frame();
  EXPECT_EQ(d->alpha, 1.0f);
  EXPECT_EQ(d->draw_flags & 0x20u, 0x20u);
  float seen[9];
  for (int i = 0; i < 9; i++) {
    frame();
    seen[i] = d->alpha;
  }
  // Entry i is expected at 1 - 0.1 x (i + 1), so the first is 0.9 and the ninth 0.1. The last one
  // gets the wider tolerance because rounding gathers over the steps.
  EXPECT_TRUE(fabsf(seen[0] - 0.9f) < 1e-6f);
  EXPECT_TRUE(fabsf(seen[8] - 0.1f) < 1e-5f);
  EXPECT_EQ(d->shown, 1);
  frame();
  EXPECT_EQ(d->shown, 0);
  EXPECT_EQ(d->phase, 2);
  frame();
  EXPECT_FALSE(linked(d));
}

TEST(ratio_presentation, a_burst_eases_its_texture_and_leaves_sparkles) {
  select_test::fresh_select();
  // The clock is set to the burst's own start value, so the next frame is the set-up frame without
  // any waiting.
  sel_work()->frame_ctr = 1;
  rnd_value = 13;  // 13 mod 5 = 3: model 10
  DM02_WORK* d = make(1, 1, 0, 1);
  frame();  // set-up only
  EXPECT_EQ(count_step(16), 0);
  // 210 is 20 + 19 + ... + 1, so speeds falling from 20a by a each frame would cover 0.5 in twenty
  // moves. The expected value uses the port's own PS2 arithmetic, which is why the speed can be
  // compared exactly.
  float a = ps2_float_div(0.5f, 210.0f);
  EXPECT_EQ(d->speed[0], ps2_float_mul(a, 20.0f));
  int32_t changes = 0;
  float v = d->uv_ofs[1];
  for (int i = 0; i < 25; i++) {
    frame();
    if (d->uv_ofs[1] != v) changes++;
    v = d->uv_ofs[1];
  }
  // The offset moves by 20a, 19a and so on down to 2a. That is 19 changes adding up to 209a, or
  // 0.5 - a, which the next check expects with a minus sign. The remaining six of the 25 frames
  // must leave it alone.
  EXPECT_EQ(changes, 19);
  EXPECT_TRUE(fabsf(v + (0.5f - a)) < 2e-6f);
}

TEST(ratio_presentation, a_hidden_burst_still_makes_sparkles_every_fourth_frame) {
  select_test::fresh_select();
  rnd_value = 13;  // 13 mod 5 + 7: model 10
  DM02_WORK* d = make(1, 2);
  // The burst is put straight into its later state, with the phase, sub-step and offset written by
  // hand. The calls below use `Work_move` and not `frame()` so that each run gets exactly the
  // clock value under test.
  d->phase = 1;
  d->sub_step = 2;
  d->uv_ofs[1] = -0.5f;
  for (uint32_t k = 0; k < 4; k++) {
    dm02_001_pull_pos[3 * k] = 4.0f;
    dm02_001_pull_pos[3 * k + 1] = 1.0f;
    dm02_001_pull_spx[k] = dm02_001_pull_spy[k] = 0.0f;
  }
  sel_work()->frame_ctr = 4;
  Work_move(dm02_list);
  // Clock 4 is a multiple of four, so one sparkle is made for each of the four table entries. The
  // run at clock 5 must add none.
  EXPECT_EQ(count_step(16), 4);
  for (uint32_t a = Work_chain_top[dm02_list]; a != 0; a = work_at(a)->next) {
    DM02_WORK* s = dm02_of(work_at(a));
    if (s->dm02_step != 16) continue;
    EXPECT_EQ(s->model_no, 10);
    // The table's x of 4 times the offset of -0.5 gives -2. The speeds were set to 0 above, so the
    // sparkle has not drifted and the comparison can be exact.
    EXPECT_EQ(s->pos[0], -2.0f);  // x by the burst's texture offset
    EXPECT_TRUE(fabsf(s->accel[1] + 0.06f) < 1e-7f);
  }
  sel_work()->frame_ctr = 5;
  Work_move(dm02_list);
  EXPECT_EQ(count_step(16), 4);
  // A short pool: only what is left is made.
  while (Pull_work(nullptr, 9, pull_end) != nullptr) {
  }
  // The loop above moves the whole free pool to list 9, and these two calls hand two works back.
  // At clock 8 the burst would make four sparkles but can get only two.
  Push_work(work_at(Work_chain_end[9]));
  Push_work(work_at(Work_chain_end[9]));
  // The list's count is compared before and after, so no older sparkle may be freed in between.
  // The four from clock 4 have run at most three times by then, well short of their eight moves.
  int32_t before = Work_chain_ctr[dm02_list];
  sel_work()->frame_ctr = 8;
  Work_move(dm02_list);
  EXPECT_EQ(Work_chain_ctr[dm02_list] - before, 2);
}

TEST(ratio_presentation, a_sparkle_moves_eight_frames_and_blinks) {
  select_test::fresh_select();
  sel_work()->frame_ctr = 10;
  DM02_WORK* d = make(16);
  // The x speed must not be 0, because the loop recognises a move by a change in x.
  d->speed[0] = 0.5f;
  d->speed[1] = 1.0f;
  d->accel[1] = -0.06f;
  int32_t moves = 0;
  for (int i = 0; i < 9; i++) {
    float x = d->pos[0];
    // The clock is read before the frame because `frame()` advances it. The sparkle is visible on
    // odd clock values and hidden on even ones.
    uint16_t c = sel_work()->frame_ctr;
    frame();
    if (d->pos[0] != x) {
      moves++;
      EXPECT_EQ(d->shown, c & 1u);
    }
  }
  EXPECT_EQ(moves, 8);
  EXPECT_EQ(d->shown, 0);
  EXPECT_TRUE(fabsf(d->speed[1] - (1.0f - 8 * 0.06f)) < 1e-5f);
  // The position moves by the old speed before the acceleration is added. Eight moves therefore
  // lose 0.06 x (0 + 1 + ... + 7) = 0.06 x 28 from the 8.0 they would cover at constant speed.
  EXPECT_TRUE(fabsf(d->pos[1] - 8.0f + 0.06f * 28) < 1e-4f);
  frame();
  EXPECT_FALSE(linked(d));
}

TEST(ratio_presentation, a_side_without_a_choice) {
  select_test::fresh_select();
  teams(3, 1);  // side 1 has a team of one
  // The start clock of 50 is far off, so the objects of the team of one must go while still
  // waiting. The same object for side 0, which has a choice, stays in the list.
  DM02_WORK* marker = make(3, 1, 0, 50);
  DM02_WORK* plate = make(4, 1, 0, 50);
  DM02_WORK* own = make(3, 0, 0, 50);
  frame();
  frame();
  EXPECT_FALSE(linked(marker));
  EXPECT_FALSE(linked(plate));
  EXPECT_TRUE(linked(own));

  select_test::fresh_select();
  teams(3, 2);
  // This must follow `teams`, which sets both bits. Side 1 now has a team of two and still no
  // choice, which is a different case from the team of one above.
  sys_work()->challenger = 1;  // side 1 does not choose here
  DM02_WORK* p1 = make(9, 1, 0, 0, 1);
  DM02_WORK* p0 = make(9, 0, 0, 0, 1);
  sel_work()->ratio_pattern[1] = 2;
  frame();
  // With pattern 2 and member 1 the plate of the side that does not choose goes to its final
  // model, 79, and to phase 3 in one frame. The other side's plate needs the texture cycle first.
  EXPECT_EQ(p1->model_no, 74 + 4 + 1);
  EXPECT_EQ(p1->phase, 3);
  EXPECT_EQ(p1->draw_flags & 0x4000u, 0u);
  EXPECT_EQ(p1->pos[2], -34.98f);
  EXPECT_EQ(p0->phase, 1);  // the side that chooses cycles its texture 30 frames first
  EXPECT_EQ(p0->draw_flags & 0x4000u, 0x4000u);
  for (int i = 0; i < 30; i++) frame();
  EXPECT_EQ(p0->phase, 2);
  EXPECT_EQ(p0->model_no, 80 + 1 - 28);
}

// Growth is tied to the clock and not to the object's age. A start at 85 has the frames at clocks
// 85 to 94, which is ten, while a start at 95 or later is full size in its first frame.
TEST(ratio_presentation, growth_ends_at_clock_95) {
  struct row {
    int16_t start;
    int32_t frames_to_full;
  };
  const row rows[] = {{85, 10}, {95, 1}, {120, 1}};
  for (const row& r : rows) {
    CASE("start", r.start);
    select_test::fresh_select();
    sel_work()->frame_ctr = static_cast<uint16_t>(r.start);
    DM02_WORK* d = make(7, 0, 0, r.start);
    int32_t n = 0;
    // The bound of 50 only stops the test from hanging if phase 3 is never reached; the count
    // check then reports it.
    while (d->phase != 3 && n < 50) {
      frame();
      n++;
    }
    EXPECT_EQ(n, r.frames_to_full);
    EXPECT_EQ(d->scale[1], 1.0f);
  }
}

// Variant 0 is the pulsing arrow and variant 1 the plain one. With pattern 1 their models are 70 +
// 1 - 6 = 65 and 71, and on confirmation the pulsing one flashes in phase 2 while the plain one
// goes straight to phase 3.
TEST(ratio_presentation, a_confirmed_pulsing_arrow_flashes_and_its_marker_goes) {
  select_test::fresh_select();
  teams(3, 3);
  DM02_WORK* pulsing = make(10, 1, 0);
  DM02_WORK* plain = make(10, 1, 1);
  sel_work()->ratio_pattern[1] = 1;
  frame();
  EXPECT_EQ(pulsing->model_no, 70 + 1 - 6);
  EXPECT_EQ(plain->model_no, 71);
  sel_work()->ratio_bits = 2;
  frame();
  EXPECT_EQ(pulsing->phase, 2);
  EXPECT_EQ(plain->phase, 3);
  // The marker is linked directly behind its owner, ahead of the plain arrow that was made second,
  // so it is found through `next`. Its step is asserted first because the later checks depend on
  // having the right object.
  DM02_WORK* marker = dm02_of(work_at(pulsing->next));
  ASSERT_TRUE(marker->dm02_step == 13);
  EXPECT_EQ(marker->model_no, 95);
  EXPECT_EQ(marker->pos[0], 16.914f);
  EXPECT_EQ(marker->owner, port_addr(pulsing));
  sel_work()->ratio_pattern[1] = 2;  // confirmed arrows keep their model
  int32_t frames = 0;
  while (pulsing->phase == 2 && frames < 60) {
    frame();
    frames++;
  }
  EXPECT_EQ(frames, 50);
  EXPECT_EQ(pulsing->tint[0], 0.0f);
  EXPECT_EQ(plain->model_no, 71);
  // The marker hides in the same frame in which its owner leaves phase 2, and it is freed one
  // frame later.
  EXPECT_EQ(marker->shown, 0);
  EXPECT_EQ(marker->phase, 2);
  frame();
  EXPECT_FALSE(linked(marker));
}

TEST(ratio_presentation, a_swing_goes_half_a_unit_out_and_back_in_40_frames) {
  select_test::fresh_select();
  teams(3, 3);
  DM02_WORK* d = make(12, 0);
  d->model_copy = 26;  // a mirrored one: it swings to the left
  d->phase = 3;
  d->pos[0] = 2.0f;
  float low = 2.0f;
  int32_t back = -1;
  for (int i = 1; i <= 45; i++) {
    frame();
    if (d->pos[0] < low) low = d->pos[0];
    // Only the first frame that reaches phase 4 is recorded, since the loop runs on to 45 and the
    // object may stay in or return to that phase.
    if (back < 0 && d->phase == 4) back = i;
  }
  EXPECT_EQ(back, 40);
  EXPECT_TRUE(fabsf(low - 1.5f) < 1e-4f);
  // `speed[0]` is used as storage here: it holds x 2.0, the place where the swing began, and not a
  // rate of movement.
  EXPECT_EQ(d->speed[0], 2.0f);
  // A confirmation is seen between two swings.
  sel_work()->ratio_bits = 1;
  // A swing in progress is finished before the confirmation counts, so the bound allows a full
  // swing of 40 frames and one more to notice it.
  for (int i = 0; i < 41 && d->phase != 6; i++) frame();
  EXPECT_EQ(d->phase, 6);
}

TEST(ratio_presentation, a_change_flash_needs_the_arrows_direction) {
  select_test::fresh_select();
  teams(3, 3);
  DM02_WORK* owner = make(0);
  owner->pos[0] = 4.0f;
  // For this step `dm02_side` carries the arrow and `dm02_var` the player's side, the reverse of
  // what the field names suggest. Pattern and pad are therefore those of side 0, and the direction
  // bit is table entry 1.
  DM02_WORK* d = make(15, 1, 0);  // arrow 1 of side 0
  d->owner = port_addr(owner);
  dm02_015_tbl[0] = 0x1;
  dm02_015_tbl[1] = 0x2;
  frame();
  EXPECT_EQ(d->phase, 2);
  EXPECT_EQ(d->pos[0], 4.0f);
  // A change without the arrow's bit is recorded but not shown.
  sel_work()->ratio_pattern[0] = 1;
  select_test::set_pad(0, 0, 0x1);
  frame();
  EXPECT_EQ(d->shown, 0);
  // Recording the unshown change matters: otherwise the same change would still be pending and
  // could flash on a later press.
  EXPECT_EQ(d->dm02_last, 1);
  // With it: shown on the change frame and the two after.
  sel_work()->ratio_pattern[0] = 2;
  select_test::set_pad(0, 0, 0, 0x2);
  int32_t shown = 0;
  for (int i = 0; i < 6; i++) {
    frame();
    shown += d->shown;
  }
  EXPECT_EQ(shown, 3);
  // A pad record outside memory counts as no press.
  player_work[0].psw = 0xFFFFFFF0u;
  // The pattern changes from 2 to 0 here, so the missing press is the only thing that keeps the
  // flash hidden.
  sel_work()->ratio_pattern[0] = 0;
  frame();
  EXPECT_EQ(d->shown, 0);
}

TEST(ratio_presentation, the_voice_marker_speaks_once_and_shows_50_frames) {
  for (uint8_t side = 0; side < 2; side++) {
    CASE("side", side);
    select_test::fresh_select();
    sel_work()->frame_ctr = 50;
    DM02_WORK* d = make(14, side, 0, 500);  // its timer is no start frame
    int32_t shown = 0;
    for (int i = 0; i < 70; i++) {
      frame();
      // The object is freed within the 70 frames, so its fields are read only while it is still in
      // the list.
      if (linked(d)) shown += d->shown;
    }
    EXPECT_EQ(select_test::count("select_sound"), 1u);
    EXPECT_EQ(select_test::events[select_test::find("select_sound")].a, side == 0 ? 1 : 5);
    EXPECT_EQ(shown, 50);
    EXPECT_FALSE(linked(d));
  }
}

TEST(ratio_presentation, table_indexes_outside_are_refused) {
  select_test::fresh_select();
  teams(3, 3);
  DM02_WORK* bad = make(40);
  frame();
  EXPECT_TRUE(flow_test::hole_calls("dm02_move_jmp") >= 1);
  EXPECT_TRUE(linked(bad));
  struct row {
    uint8_t step, side, member;
    const char* hole;
  };
  // Each row is one past a limit: member 3 of three, side 2 of two, and a side the position table
  // has no entry for. The model and position set below must survive, as the refused step may not
  // write half a result.
  const row rows[] = {{5, 0, 3, "sel_ratio_level_tbl"}, {17, 2, 0, "player_work"}, {10, 3, 0, "dm02_010_pos_tbl"}};
  for (const row& r : rows) {
    CASE(r.hole, r.step);
    DM02_WORK* d = make(r.step, r.side, 0, 0, r.member);
    d->model_no = 7;
    d->pos[0] = 1.0f;
    // The works of earlier rows stay in the list and can be refused again in the same frame, so
    // the count is compared with its value just before and only has to grow.
    uint32_t before = flow_test::hole_calls(r.hole);
    frame();
    EXPECT_EQ(d->model_no, 7);
    EXPECT_EQ(d->pos[0], 1.0f);
    EXPECT_TRUE(flow_test::hole_calls(r.hole) > before);
  }
}

namespace {

// Name-plate offsets that name their character: u = the id, v = 100 + the id.
void numbered_plate_uv() {
  for (uint32_t i = 0; i < 48; i++) {
    dm02_pl_type_uv[2 * i] = static_cast<float>(i);
    dm02_pl_type_uv[2 * i + 1] = static_cast<float>(100 + i);
  }
}

}  // namespace

TEST(ratio_presentation, a_team_marker_takes_its_model_from_its_own_sides_team_and_pattern) {
  struct row {
    uint8_t side, n, pattern, other_pattern;
    int16_t model;  // -1: the model is left as it was
  };
  // A team of three gets model 16 whatever its pattern, a team of two gets 13 for pattern 0 and 16
  // otherwise, and other sizes change nothing. In most rows the two sides' patterns differ, so
  // reading the wrong side can show up as a wrong model.
  const row rows[] = {{0, 3, 0, 1, 16}, {0, 3, 2, 0, 16}, {0, 2, 0, 1, 13}, {0, 2, 1, 0, 16}, {0, 2, 2, 0, 16},
                      {1, 2, 0, 2, 13}, {1, 2, 2, 0, 16}, {1, 1, 1, 1, -1}, {0, 4, 1, 0, -1}};
  for (const row& r : rows) {
    CASE("side, team, pattern", r.side * 100 + r.n * 10 + r.pattern);
    select_test::fresh_select();
    teams(3, 3);
    player_work[r.side].team_count = r.n;
    sel_work()->ratio_pattern[r.side] = r.pattern;
    sel_work()->ratio_pattern[r.side ^ 1] = r.other_pattern;
    DM02_WORK* d = make(3, r.side);
    d->phase = 2;
    d->model_no = 99;
    frame();
    EXPECT_EQ(d->model_no, r.model < 0 ? 99 : r.model);
    // Where no model is chosen this expects -1, the value `make` stored.
    EXPECT_EQ(d->model_copy, r.model);
  }
}

// The plate names the leading member, chosen by the pattern of the side its record names (+1352);
// it hides for a team of two whose own side's pattern is 0.
TEST(ratio_presentation, a_name_plate_shows_the_leading_member) {
  struct row {
    const char* label;
    uint8_t n, record_side, pattern0, pattern1;
    int8_t leader;  // member slot, -1: none (the plate keeps its character)
    uint8_t shown;
  };
  // Three members: the pattern is the slot. Two members: slot = pattern - 1, with none for pattern
  // 0. One member: slot 0. In "two, its record names side 1", pattern 2 of side 1 picks slot 1,
  // yet the plate hides because its own side's pattern is 0.
  const row rows[] = {
      {"three, pattern 0", 3, 0, 0, 2, 0, 1},       {"three, pattern 1", 3, 0, 1, 0, 1, 1},
      {"three, pattern 2", 3, 0, 2, 0, 2, 1},       {"two, pattern 0", 2, 0, 0, 2, -1, 0},
      {"two, pattern 1", 2, 0, 1, 0, 0, 1},         {"two, pattern 2", 2, 0, 2, 1, 1, 1},
      {"one, pattern 0", 1, 0, 0, 1, 0, 1},         {"one, pattern 2", 1, 0, 2, 1, 0, 1},
      {"three, pattern 3", 3, 0, 3, 0, -1, 1},      {"two, its record names side 1", 2, 1, 0, 2, 1, 0},
      {"three, its record names side 1", 3, 1, 0, 1, 1, 1},
  };
  for (const row& r : rows) {
    CASE(r.label, r.n);
    select_test::fresh_select();
    teams(3, 3);
    numbered_plate_uv();
    PLW* p = &player_work[0];
    p->team_count = r.n;
    p->side_no = r.record_side;
    p->team_char[0] = 20;
    p->team_char[1] = 21;
    p->team_char[2] = 22;
    sel_work()->ratio_pattern[0] = r.pattern0;
    sel_work()->ratio_pattern[1] = r.pattern1;
    DM02_WORK* d = make(4, 0);
    d->phase = 2;
    // Character 7 is in no team here and -1 is no table value, so a plate that was not refreshed
    // can be told from one that was.
    d->dm02_last = 7;
    d->uv_ofs[0] = d->uv_ofs[1] = -1.0f;
    frame();
    uint8_t character = r.leader < 0 ? 7 : static_cast<uint8_t>(20 + r.leader);
    EXPECT_EQ(d->dm02_last, character);
    EXPECT_EQ(d->uv_ofs[0], r.leader < 0 ? -1.0f : static_cast<float>(character));
    EXPECT_EQ(d->uv_ofs[1], r.leader < 0 ? -1.0f : static_cast<float>(100 + character));
    EXPECT_EQ(d->shown, r.shown);
  }
}

// The number's model is 20 - the level of the side its record names; its place is the table of
// its team size at [its own side] [its own side's pattern] [member].
TEST(ratio_presentation, a_ratio_number_takes_its_level_and_place) {
  struct row {
    uint8_t side, record_side, n, pattern0, pattern1, member;
    int32_t level_index;  // into sel_ratio_level_tbl, which holds its own index (21 would make
                          // model -1, the test objects' "no model yet")
    const float* place;
    uint32_t place_index;  // {x, y, z} entry of that table
  };
  // The level index is 9 x (team size - 1) + 3 x pattern + member: size 3, pattern 2 and member 1
  // give 18 + 6 + 1 = 25. The last row splits the sources, with side 1's pattern 1 giving index 22
  // and its own side's pattern 2 giving place 7.
  const row rows[] = {
      {0, 0, 3, 2, 0, 1, 25, mv05_team3_pos, 7}, {1, 1, 3, 0, 1, 2, 23, mv05_team3_pos, 14},
      {0, 0, 2, 1, 2, 0, 12, mv05_team2_pos, 2},  {1, 1, 2, 0, 2, 1, 16, mv05_team2_pos, 11},
      {1, 1, 1, 2, 0, 0, 0, mv05_team1_pos, 1},   {0, 1, 3, 2, 1, 1, 22, mv05_team3_pos, 7},
  };
  for (uint32_t i = 0; i < 27; i++) sel_ratio_level_tbl[i] = static_cast<uint8_t>(i);
  // The bases 1000, 2000 and 3000 tell the three tables apart, so a number placed from the wrong
  // team size cannot match. Place 7 for a team of three is {3021, 3022, 3023}.
  for (uint32_t i = 0; i < 6; i++) mv05_team1_pos[i] = static_cast<float>(1000 + i);
  for (uint32_t i = 0; i < 36; i++) mv05_team2_pos[i] = static_cast<float>(2000 + i);
  for (uint32_t i = 0; i < 54; i++) mv05_team3_pos[i] = static_cast<float>(3000 + i);
  for (const row& r : rows) {
    CASE("level index", r.level_index);
    select_test::fresh_select();
    teams(3, 3);
    numbered_plate_uv();
    PLW* p = &player_work[r.side];
    p->team_count = r.n;
    p->side_no = r.record_side;
    for (uint32_t m = 0; m < 3; m++) p->team_char[m] = static_cast<uint8_t>(30 + m);
    sel_work()->ratio_pattern[0] = r.pattern0;
    sel_work()->ratio_pattern[1] = r.pattern1;
    DM02_WORK* d = make(5, r.side, 0, 0, r.member);
    d->phase = 1;
    frame();
    EXPECT_EQ(d->model_no, 20 - r.level_index);
    EXPECT_EQ(d->uv_ofs[0], static_cast<float>(30 + r.member));
    for (uint32_t k = 0; k < 3; k++) EXPECT_EQ(d->pos[k], r.place[3 * r.place_index + k]);
  }

  // The member's name texture is read again only when the model changes.
  select_test::fresh_select();
  teams(3, 3);
  numbered_plate_uv();
  player_work[0].team_char[1] = 30;
  DM02_WORK* d = make(5, 0, 0, 0, 1);
  d->phase = 1;
  frame();
  EXPECT_EQ(d->model_no, 20 - 19);
  player_work[0].team_char[1] = 31;
  // The character is now 31, but the level and so the model are unchanged, and the old texture
  // offset of 30 stays. Changing the pattern below moves the index from 19 to 22, and only then is
  // 31 read.
  frame();
  EXPECT_EQ(d->uv_ofs[0], 30.0f);
  sel_work()->ratio_pattern[0] = 1;
  frame();
  EXPECT_EQ(d->model_no, 20 - 22);
  EXPECT_EQ(d->uv_ofs[0], 31.0f);
}

TEST(ratio_presentation, a_follower_shows_its_owners_model_plus_4_where_the_owner_stands) {
  const int32_t models[] = {20, 17, 0};
  select_test::fresh_select();
  teams(3, 3);
  DM02_WORK* owner = make(0);
  DM02_WORK* d = make(6);
  d->owner = port_addr(owner);
  d->phase = 1;
  for (int32_t i = 0; i < 3; i++) {
    CASE("owner model", models[i]);
    // Only the owner's `model_copy` is set, so that is the field the follower must read. Going
    // from 20 to 17 to 0 without a new scene shows that it follows on each frame, and that 0 is a
    // valid owner model giving 4.
    owner->model_copy = models[i];
    for (int32_t k = 0; k < 3; k++) owner->pos[k] = static_cast<float>(10 * i + k + 1);
    frame();
    EXPECT_EQ(d->model_no, models[i] + 4);
    EXPECT_EQ(d->model_copy, models[i] + 4);
    for (int32_t k = 0; k < 3; k++) EXPECT_EQ(d->pos[k], owner->pos[k]);
  }
}
