// Knock-aways, launches, bounces, lying, rising, the recovery after the first impact, the ground
// roll and lying where hit, run frame by frame through the damage modes' table cells.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/down_fixture.h"

using namespace down_test;
using player_test::request_count;
using player_test::requests;

namespace {

// Down kind 2 uses bytes 4 and 5 of the bound table: the first names the launch row, the second
// the bounce row. Rows 3 and 7 of the vector table then begin at entries 12 and 28.
constexpr uint8_t down_kind = 2;
constexpr uint8_t launch_row = 3;
constexpr uint8_t bounce_row = 7;

void vector_row(uint32_t row, int32_t vx, int32_t ax, int32_t vy, int32_t ay) {
  int32_t* r = &dm_vector_tbl[4 * row];
  r[0] = vx;
  r[1] = ax;
  r[2] = vy;
  r[3] = ay;
}

// A launched player: the down kind's launch and bounce rows, pushed toward smaller x.
PLW* launched(uint8_t mode) {
  PLW* p = fresh();
  in_mode(p, mode, 0);
  p->down_kind = down_kind;
  dm_bound_tbl[2 * down_kind] = launch_row;
  dm_bound_tbl[2 * down_kind + 1] = bounce_row;
  // The launch rises at 4.0 and loses 1.0 a frame. The small x acceleration is there to show that
  // it changes sign together with the speed.
  vector_row(launch_row, 0x20000, -0x100, 0x40000, -0x10000);
  vector_row(bounce_row, 0x10000, 0, 0x20000, -0x10000);
  // Direction 0 negates the x values of the row; direction 1 uses them as they stand.
  p->push_direction = 0;
  return p;
}

// Frames run until the step byte (or the routine) changes; -1 when it does not within `limit`.
int32_t frames_in_step(PLW* p, int32_t limit = 200) {
  // The frame that makes the change is counted too, so a step with a timer of 6 gives 6.
  uint32_t at = routine(p);
  for (int32_t n = 1; n <= limit; n++) {
    frame(p);
    if (routine(p) != at) return n;
  }
  return -1;
}

// A new animation has its frame timer at 2. The second helper expects 1, meaning that the
// animation already took one step in the frame that started it.
bool started(const PLW* p, uint32_t n) { return p->anim_group == 1 && p->anim_no == n && p->wk.frame_timer == 2; }
bool advanced(const PLW* p, uint32_t n) { return p->anim_group == 1 && p->anim_no == n && p->wk.frame_timer == 1; }

}  // namespace

// Follows one player through the whole sequence of steps 0 to 5, checking each change of step. The
// rows differ in how long the player lies: 8 extra frames normally, or 23 with the delay, which
// needs both its flag and either setting 3 or two held punches.
TEST(knock_down, launch_bounce_lie_and_rise) {
  session held;
  struct row {
    const char* what;
    uint8_t setting, delay_flag;
    uint16_t held;
    int16_t vitality;
    int8_t extra_lying;  // added at the second landing
    bool afterimage;
  } rows[] = {
      {"ordinary rise", 1, 1, 0, 100, 8, false},
      {"delayed by setting 3", 3, 1, 0, 100, 23, true},
      {"setting 3 without the groove's delay", 3, 0, 0, 100, 8, false},
      {"human holding two punches", 0, 1, 0x300, 100, 23, true},
      {"human holding one punch", 0, 1, 0x100, 100, 8, false},
      {"knocked out", 3, 1, 0, -1, 8, false},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = launched(dm_mode_down);
    sys_work()->down_recovery[0] = r.setting;
    p->groove_props[2] = r.delay_flag;
    p->vitality = r.vitality;
    p->lying_frames = 10;
    play_test::lever(p, r.held);
    player_test::watch_sounds(true);

    // The launch arc: the table row, its x negated toward smaller x.
    frame(p);
    EXPECT_EQ(p->wk.rtn[2], 1);
    EXPECT_EQ(p->airborne, -1);
    EXPECT_EQ(p->wk.accel_x, 0x100);
    // One acceleration in the first frame.
    EXPECT_EQ(p->wk.speed_x, -0x20000 + 0x100);
    EXPECT_EQ(p->wk.speed_y, 0x30000);
    ASSERT_TRUE(frames_in_step(p) > 0);

    // The first impact.
    EXPECT_EQ(routine(p), 0x010102u);
    // The floor step lasts as long as this timer, as the count of six frames further down
    // confirms.
    EXPECT_EQ(p->wk.timer0, 6);
    EXPECT_EQ(p->wk.y_int, floor_y);
    EXPECT_EQ(p->airborne, 0);
    // A knocked-out player is not marked as lying at the impact; the mark comes later, together
    // with routine 6.
    EXPECT_EQ(p->lying, r.vitality > 0 ? 1 : 0);
    EXPECT_TRUE(advanced(p, dm_anim_impact));
    EXPECT_TRUE(calls.has("ef_gr_hit_set") && calls.has("pl_down1_sd"));
    EXPECT_TRUE(calls.has("cam_shake_set:0"));
    // At least one, not exactly one: a living player may get a second voice here, depending on a
    // random draw.
    ASSERT_TRUE(request_count >= 1);
    EXPECT_EQ(requests[0].id, 54);

    // Six frames on the floor, then the bounce.
    EXPECT_EQ(frames_in_step(p), 6);
    EXPECT_EQ(p->wk.rtn[2], 3);
    EXPECT_TRUE(started(p, dm_anim_bounce));
    EXPECT_EQ(p->wk.speed_x, -0x10000);
    EXPECT_EQ(p->wk.speed_y, 0x20000);
    // Emptied before the second landing, so that the sounds and effects of the first impact cannot
    // satisfy the checks below.
    calls.clear();
    request_count = 0;
    ASSERT_TRUE(frames_in_step(p) > 0);

    // The second landing.
    EXPECT_EQ(p->wk.rtn[2], 4);
    // The extra time is added to what the hit already gave: 10 + 8 = 18 frames, or 10 + 23 = 33
    // with the delay.
    EXPECT_EQ(p->lying_frames, 10 + r.extra_lying);
    EXPECT_EQ(calls.has("ef_zanzo_set:4"), r.afterimage);
    EXPECT_TRUE(advanced(p, dm_anim_second_landing));
    ASSERT_EQ(request_count, 1);
    EXPECT_EQ(requests[0].code, 17);
    EXPECT_EQ(requests[0].id, 51);

    // Lying for the whole time, then the rise or, knocked out, routine 6.
    EXPECT_EQ(frames_in_step(p), 10 + r.extra_lying);
    // The rise is skipped for a knocked-out player, even in this row where setting 3 and the delay
    // flag are both on.
    if (r.vitality < 0) {
      EXPECT_EQ(p->wk.phase, 1);
      EXPECT_EQ(routine(p), 0x060000u);
      EXPECT_EQ(p->lying, 1);
      EXPECT_TRUE(started(p, dm_anim_lying));
      continue;
    }
    EXPECT_EQ(p->wk.rtn[2], 5);
    EXPECT_EQ(p->lying, 0);
    EXPECT_TRUE(started(p, dm_anim_rise));
    // Two steps to the end of the rise, the exit in the frame after.
    EXPECT_EQ(frames_in_step(p), 3);
    // The routine word packs the three routine bytes, highest first: 0x010200 is routine 1, 2, 0,
    // where the player leaves the damage state.
    EXPECT_EQ(routine(p), 0x010200u);
    EXPECT_EQ(p->reaction_end2, 1);
    EXPECT_EQ(p->crouching, 0);
  }
  CASE(nullptr, 0);
}

// Mode 3 has no floor or bounce step: the player holds the first animation frame while rising,
// lets it run while falling, and lands directly in the exit routine.
TEST(knock_down, knock_away_lands_on_its_feet) {
  session held;
  PLW* p = launched(3);
  frame(p);
  // Rising: the animation waits with its timer at 1.
  EXPECT_EQ(p->wk.rtn[2], 1);
  EXPECT_EQ(p->airborne, -1);
  EXPECT_EQ(p->wk.frame_timer, 1);
  EXPECT_EQ(p->anim_no, 0u);
  // From 3.0 after the first frame, the speed goes 2.0, 1.0, 0 and then -1.0, so the loop ends on
  // its fourth pass. The break comes before the timer check because the animation already steps in
  // the first falling frame; a speed of 0 still counts as rising.
  for (int32_t n = 0; n < 20; n++) {
    frame(p);
    if (p->wk.speed_y < 0) break;
    EXPECT_EQ(p->wk.frame_timer, 1);
  }
  // Falling: the animation steps.
  EXPECT_EQ(p->step_countdown, 2);
  EXPECT_EQ(p->round_flag, 1);
  EXPECT_EQ(p->wk.frame_flags, 0xFF);
  EXPECT_TRUE(frames_in_step(p) > 0);
  EXPECT_EQ(routine(p), 0x010200u);
  EXPECT_EQ(p->reaction_end2, 1);
  EXPECT_EQ(p->airborne, 0);
  EXPECT_EQ(p->lying, 0);
  EXPECT_TRUE(calls.has("land_pos_set") && calls.has("pl_land_sd"));
}

// Tries the recovery for one frame on the floor after the first impact. Dizziness, a knock-out, a
// groove without recovery or a height of 16 or more above the floor refuses it, even with setting
// 1.
TEST(knock_down, recovery_after_the_first_impact) {
  session held;
  struct row {
    const char* what;
    uint8_t setting, groove, delay_flag, dizzy_flag, dizzy;
    uint8_t cpu;
    int16_t vitality, y, timer;
    uint16_t changed;
    // A condition on the coming random draws, used to choose a seed. Null means that the row does
    // not depend on chance.
    bool (*draws)(const uint32_t*);
    int32_t answer;
    // Checked apart from the answer, because an extra or missing draw would shift the random
    // values that later code receives.
    bool draws_taken;
  } rows[] = {
      {"setting 1", 1, 1, 0, 0, 0, 0, 100, floor_y, 5, 0, nullptr, 1, false},
      {"setting 1, launch with a dizzy", 1, 1, 0, 1, 0, 0, 100, floor_y, 5, 0, nullptr, 0, false},
      {"setting 1, dizzy pending", 1, 1, 0, 0, 1, 0, 100, floor_y, 5, 0, nullptr, 0, false},
      {"setting 1, groove without recovery", 1, 0, 0, 0, 0, 0, 100, floor_y, 5, 0, nullptr, 0, false},
      {"setting 1, knocked out", 1, 1, 0, 0, 0, 0, -1, floor_y, 5, 0, nullptr, 0, false},
      {"setting 1, 16 above the floor", 1, 1, 0, 0, 0, 0, 100, floor_y + 16, 5, 0, nullptr, 0, false},
      {"setting 1, 15 above the floor", 1, 1, 0, 0, 0, 0, 100, floor_y + 15, 5, 0, nullptr, 1, false},
      {"setting 2, odd draw", 2, 1, 0, 0, 0, 0, 100, floor_y, 5, 0, [](const uint32_t* d) { return (d[0] & 1) != 0; }, 1, true},
      {"setting 2, even draw", 2, 1, 0, 0, 0, 0, 100, floor_y, 5, 0, [](const uint32_t* d) { return (d[0] & 1) == 0; }, 0, true},
      {"setting 5 without the delay", 5, 1, 0, 0, 0, 0, 100, floor_y, 5, 0, nullptr, 1, false},
      {"setting 5 with the delay, even draw", 5, 1, 1, 0, 0, 0, 100, floor_y, 5, 0, [](const uint32_t* d) { return (d[0] & 1) == 0; }, 0, true},
      {"setting 3", 3, 1, 0, 0, 0, 0, 100, floor_y, 5, 0, nullptr, 0, false},
      {"setting 4", 4, 1, 0, 0, 0, 0, 100, floor_y, 5, 0, nullptr, 0, false},
      {"CPU, not the last floor frame", 0, 1, 0, 0, 0, 1, 100, floor_y, 2, 0, nullptr, 0, false},
      {"CPU, last floor frame, acts", 0, 1, 0, 0, 0, 1, 100, floor_y, 1, 0,
       [](const uint32_t* d) { return (d[0] & 0x3f) < 32 && (d[1] & 1) == 0; }, 1, true},
      {"CPU, last floor frame, odd second draw", 0, 1, 0, 0, 0, 1, 100, floor_y, 1, 0,
       [](const uint32_t* d) { return (d[0] & 0x3f) < 32 && (d[1] & 1) != 0; }, 0, true},
      {"human, two punches", 0, 1, 0, 0, 0, 0, 100, floor_y, 5, 0x500, nullptr, 1, false},
      {"human, one punch", 0, 1, 0, 0, 0, 0, 100, floor_y, 5, 0x400, nullptr, 0, false},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = fresh();
    // Starts directly in step 2, the floor step, so no launch has to be played first.
    in_mode(p, dm_mode_down, 2);
    sys_work()->down_recovery[0] = r.setting;
    p->groove_props[1] = r.groove;
    p->groove_props[2] = r.delay_flag;
    p->state_531 = r.dizzy_flag;
    p->dizzy_pending = r.dizzy;
    p->cpu = r.cpu;
    // The CPU rows compare the low six bits of the first draw with 32, the value set here, and
    // also need an even second draw. The CPU tries this only on the last floor frame; with timer 2
    // it draws nothing.
    p->cpu_difficulty = 32;
    p->vitality = r.vitality;
    p->wk.y_int = r.y;
    p->wk.timer0 = r.timer;
    p->lever_face[lever_changed] = r.changed;
    // A nonzero start value, so that the 0 expected after a recovery has to be written.
    p->hit_stop = 3;
    if (r.draws) ASSERT_TRUE(seed(r.draws));
    player_test::watch_sounds(true);
    // Taken after seeding, since seeding changes the state too and would look like a draw.
    uint32_t before = rnd_state();
    frame(p);
    EXPECT_EQ(rnd_state() != before, r.draws_taken);
    if (r.answer == 1) {
      EXPECT_EQ(p->wk.phase, 1);
      // Routine 0, 12, 0 is the state that down_esc_set establishes.
      EXPECT_EQ(routine(p), 0x000C00u);
      EXPECT_EQ(p->hit_stop, 0);
      EXPECT_EQ(p->round_flag, 1);
      EXPECT_EQ(p->reaction_385, 1);
      ASSERT_EQ(request_count, 1);
      EXPECT_EQ(requests[0].id, 71);
    } else {
      // The last floor frame starts the bounce.
      EXPECT_EQ(routine(p), r.timer == 1 ? 0x010103u : 0x010102u);
      EXPECT_EQ(p->wk.timer0, r.timer - 1);
      EXPECT_EQ(request_count, 0);
    }
  }
  CASE(nullptr, 0);
}

TEST(knock_down, recovery_command_answers_in_the_press_frame) {
  session held;
  PLW* p = fresh();
  p->groove_props[1] = 1;
  // The buffer of 2 is spent in two checks and answers in the first only.
  p->lever_face[lever_changed] = 0x600;
  EXPECT_EQ(down_esc_ck(p), 1);
  EXPECT_EQ(p->common_cmd[5].report, 1);
  // With no newly pressed button, a repeated answer could only come from the buffered command, so
  // both later checks must report 0.
  p->lever_face[lever_changed] = 0;
  EXPECT_EQ(down_esc_ck(p), 0);
  EXPECT_EQ(p->common_cmd[5].report, 0);
  EXPECT_EQ(down_esc_ck(p), 0);
  EXPECT_EQ(p->common_cmd[5].report, 0);
}

// A table index that is out of range must leave the player without any motion and be counted once
// under its own name. Kind 152 would need byte 304, one past the last valid byte.
TEST(knock_down, bad_down_kinds_start_no_arc) {
  session held;
  struct row {
    const char* what;
    uint8_t kind, bound;
    const char* hole;
  } rows[] = {
      {"kind past the bound table", 152, 0, "dm_bound_tbl: down kind past the table"},
      {"row past the vector table", down_kind, 145, "dm_vector_tbl: row past the table"},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = launched(dm_mode_down);
    p->down_kind = r.kind;
    dm_bound_tbl[2 * down_kind] = r.bound;
    // Nonzero values in all four fields, so the zeros below prove that the old motion was cleared
    // and not merely left unset.
    p->wk.speed_x = p->wk.speed_y = p->wk.accel_x = p->wk.accel_y = 0x12345;
    uint32_t before = flow_test::hole_calls(r.hole);
    pl_dm40(p);
    EXPECT_EQ(flow_test::hole_calls(r.hole), before + 1);
    EXPECT_EQ(p->wk.speed_x, 0);
    EXPECT_EQ(p->wk.accel_x, 0);
    EXPECT_EQ(p->wk.speed_y, 0);
    EXPECT_EQ(p->wk.accel_y, 0);
  }
  CASE(nullptr, 0);
  // The last kind that fits: row 151's bounce entry is byte 303.
  PLW* p = launched(dm_mode_down);
  p->down_kind = 151;
  // Row 151 starts at byte 302, so its bounce entry is 2 * 151 + 1 = 303.
  dm_bound_tbl[303] = bounce_row;
  p->push_direction = 1;
  // With one floor frame left, the next frame starts the bounce. The speeds are then exactly those
  // of the row, because no acceleration is applied in that frame, unlike in the launch.
  p->wk.timer0 = 1;
  in_mode(p, dm_mode_down, 2);
  frame(p);
  EXPECT_EQ(p->wk.speed_x, 0x10000);
  EXPECT_EQ(p->wk.speed_y, 0x20000);
}

// After the landing the player rolls and then ends in one of three ways. A knock-out leads to
// routine 6, pending dizziness to the rise, and otherwise the player leaves the damage state
// crouching.
TEST(knock_down, ground_roll) {
  session held;
  struct row {
    const char* what;
    int16_t vitality;
    uint8_t dizzy;
    uint8_t opponent_no_turn;
  } rows[] = {
      {"ends crouching, facing the opponent", 100, 0, 0},
      {"the opponent keeps the facing", 100, 0, 1},
      {"dizzy pending: the rise first", 100, 1, 0},
      {"knocked out", -1, 0, 0},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = launched(5);
    p->vitality = r.vitality;
    p->dizzy_pending = r.dizzy;
    p2()->no_turn = r.opponent_no_turn;
    // The opponent's side is the opposite of the roll's facing of 1, so a turn at the end shows as
    // a change to 0.
    p->opponent_side = 0;
    // The first wait covers the launch step and the second the flight, which ends with the
    // landing.
    ASSERT_TRUE(frames_in_step(p) > 0);
    ASSERT_TRUE(frames_in_step(p) > 0);
    // Landed, rolling back at 6.0 and facing the way it rolls.
    EXPECT_EQ(routine(p), 0x010102u);
    EXPECT_EQ(p->wk.speed_x, -0x60000);
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(p->round_flag, 1);
    EXPECT_TRUE(started(p, dm_anim_roll));
    int32_t x = p->wk.x;
    // The roll's animation ends every third step: four ends take twelve frames.
    EXPECT_EQ(frames_in_step(p), 12);
    // The speed stays constant: 12 frames at 6.0 move the player 72 units toward smaller x.
    EXPECT_EQ(p->wk.x, x - 12 * 0x60000);
    if (r.vitality < 0) {
      EXPECT_EQ(routine(p), 0x060000u);
      EXPECT_TRUE(started(p, dm_anim_lying));
    } else if (r.dizzy) {
      EXPECT_EQ(routine(p), 0x010105u);
      // The rise belongs to the ordinary knock-down, so the roll has to switch the damage mode as
      // well as the step.
      EXPECT_EQ(p->damage_mode, dm_mode_down);
      EXPECT_TRUE(started(p, dm_anim_rise));
    } else {
      EXPECT_EQ(routine(p), 0x010200u);
      EXPECT_EQ(p->crouching, 1);
      EXPECT_EQ(p->wk.facing, r.opponent_no_turn ? 1 : 0);
    }
  }
  CASE(nullptr, 0);
}

// The player stays on the floor for 30 frames before the outcome is chosen. Dizziness goes
// straight to the rise in step 5, skipping the lying step 4.
TEST(knock_down, lying_where_hit) {
  session held;
  struct row {
    const char* what;
    int16_t vitality;
    uint8_t dizzy;
    uint32_t routine;
    uint32_t anim;
    int8_t lying;
    int32_t stars;
  } rows[] = {
      {"then lies as after a landing", 100, 0, 0x010104, dm_anim_lying, 5 + 8, 0},
      {"dizzy pending: stars, then the rise", 100, 1, 0x010105, dm_anim_rise, 5, 4},
      {"knocked out", -1, 1, 0x060000, dm_anim_lying, 5, 0},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = fresh();
    in_mode(p, 7, 0);
    p->vitality = r.vitality;
    p->dizzy_pending = r.dizzy;
    p->lying_frames = 5;
    frame(p);
    EXPECT_EQ(p->wk.timer0, 30);
    EXPECT_EQ(p->wk.rtn[2], 1);
    uint32_t made[8];
    // The four stars appear in the first frame, not after the wait. A knocked-out player gets
    // none, even with dizziness pending.
    EXPECT_EQ(flow_test::list_walk(4, made, 8), r.stars);
    EXPECT_EQ(frames_in_step(p), 30);
    EXPECT_EQ(routine(p), r.routine);
    EXPECT_TRUE(started(p, r.anim));
    // The 8 extra frames are added only on the way into the lying step; the other two outcomes
    // keep the original 5.
    EXPECT_EQ(p->lying_frames, r.lying);
    if (r.vitality >= 0) EXPECT_EQ(p->damage_mode, dm_mode_down);
  }
  CASE(nullptr, 0);
}

// The first voice is always 54. A living player gets a second one when the low two bits of the
// first draw are 0, and the lowest bit of another draw then picks voice 1 or 2.
TEST(knock_down, impact_voices_and_landing_sound) {
  session held;
  struct row {
    const char* what;
    int16_t vitality;
    bool (*draws)(const uint32_t*);
    int32_t second;  // 0: none
  } rows[] = {
      {"knocked out: voice 54 only, no draw", -1, nullptr, 0},
      {"low bits set: no second voice", 100, [](const uint32_t* d) { return (d[0] & 3) != 0; }, 0},
      {"low bits clear, even: voice 1", 100, [](const uint32_t* d) { return (d[0] & 3) == 0 && (d[1] & 1) == 0; }, 1},
      {"low bits clear, odd: voice 2", 100, [](const uint32_t* d) { return (d[0] & 3) == 0 && (d[1] & 1) != 0; }, 2},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = fresh();
    p->vitality = r.vitality;
    if (r.draws) ASSERT_TRUE(seed(r.draws));
    // Taken after seeding, so a difference can only come from draws made by the sound call.
    uint32_t before = rnd_state();
    player_test::watch_sounds(true);
    pl_dm0_sd(p);
    EXPECT_EQ(rnd_state() != before, r.draws != nullptr);
    ASSERT_EQ(request_count, r.second != 0 ? 2 : 1);
    EXPECT_EQ(requests[0].id, 54);
    if (r.second != 0) EXPECT_EQ(requests[1].id, r.second);
  }
  CASE(nullptr, 0);
  PLW* p = fresh();
  p->side_no = 1;
  player_test::watch_sounds(true);
  pl_down2_sd(p);
  ASSERT_EQ(request_count, 1);
  EXPECT_EQ(requests[0].code, 17);
  EXPECT_EQ(requests[0].id, 51);
  // The request carries the player's side as its bank, which is why the player is set to side 1
  // first.
  EXPECT_EQ(requests[0].bank, 1);
  player_test::watch_sounds(false);
  pl_down2_sd(p);
  // With watching switched off, the count that stood at 1 is back at 0 and the call does not raise
  // it.
  EXPECT_EQ(request_count, 0);
}
