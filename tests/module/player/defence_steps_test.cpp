// The parry freeze and its release (input kept through the freeze, armed pairs, the new mode run
// at once and a mode past the table, the air release, the turn, the CPU), the just defend on the
// ground and in the air, and the knock-down recovery's landing, slide and hand-over to routine 1.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/groove_fixture.h"

using namespace groove_test;

namespace {

// Recorder bound in place of pl_to_ochi. It leaves mode 3 at step 3, so a test that afterwards
// reads 0x000301 shows that the caller wrote step 1 itself once this had returned.
int32_t rec_ochi(PLW* p) {
  calls.add("pl_to_ochi");
  pl_routine_set(p, 0, 3, 3);
  pl_char_set(p, 0, 51);
  return 0;
}

// A parry just started: 18 frames of freeze, the release in the 18th.
PLW* parrying() {
  PLW* p = fresh_groove();
  port_test::bind(play_call::pl_to_ochi, &rec_ochi);
  pl_routine_set(p, 0, 0x0D, 0);
  // freeze() uses up 17 of these frames, so the next pl_mv0D call made by the test is the release.
  p->step_timer = 18;
  return p;
}

// The 17 freeze frames, with `press` (and `prev`) pressed in frame 5 only and `held` held
// throughout; nothing may be decided in them.
void freeze(PLW* p, uint16_t press, uint16_t prev, uint16_t held, uint16_t changed) {
  // Pressing in frame 5 leaves twelve more frames without the press, so whatever the release acts
  // on must have been stored and not read from the current input.
  for (int32_t f = 1; f <= 17; f++) {
    lever(p, held);
    presses(p, f == 5 ? press : 0, f == 5 ? prev : 0);
    p->lever_face[lever_changed] = f == 5 ? changed : 0;
    pl_mv0D(p);
  }
  // The log is not cleared here, so a test must not make a recorded call between parrying() and
  // this point.
  EXPECT_EQ(routine(p), 0x000D00u);
  EXPECT_STREQ(calls.text, "");
  // The release frame then starts with no fresh press or change; a test that wants the lever held
  // there sets it again.
  presses(p, 0, 0);
  p->lever_face[lever_changed] = 0;
}

// The log is a list of names separated by spaces. With one entry there is no space and the whole
// text is returned, and an empty log gives an empty string. The pointer goes into calls.text, so
// it holds only until the log changes.
const char* last_call() {
  const char* tail = strrchr(calls.text, ' ');
  return tail != nullptr ? tail + 1 : calls.text;
}

// Static storage, because wk.frame keeps the address of the current frame from one pl_mv0C call to
// the next.
CHAR_FRAME slide_frames[3];

}  // namespace

TEST(parry, input_kept_through_the_freeze_decides_the_release) {
  groove_session held;
  // `routine` packs routine, mode and step into one byte each: 0x000B01 is routine 0, mode 0x0B,
  // step 1. `last` is only the final entry of the log, the check or action at which the release
  // stopped.
  struct row {
    const char* what;
    uint16_t press, prev, held, changed;
    void (*set)(PLW*);
    const char* last;
    uint32_t routine;
    uint16_t kept;
  } rows[] = {
      {"a button pressed and let go attacks", 0x100, 0, 0, 0x100, [](PLW*) {}, "pl_atck_set", 0x000000, 0x100},
      {"a stored throw", 0x400, 0, 0x04, 0x400, [](PLW*) { stored_throw_result = 1; }, "pl_nage_set", 0x000000,
       0x404},
      {"down held crouches", 0, 0, 0x02, 0, [](PLW*) {}, "block_nage_ck", 0x000100, 0x02},
      {"a special from the lever kept runs at once", 0, 0, 0x06, 0, [](PLW*) { special_mode = 0x0B; }, "pl_special_ck",
       0x000B01, 0},
      {"crouching, facing away: the crouching turn", 0, 0, 0, 0, [](PLW* p) {
         p->crouching = 1;
         p->wk.facing = 0;
       },
       "pl_special_ck", 0x000401, 0},
      {"a CPU player only moves on", 0x100, 0, 0, 0x100, [](PLW* p) { p->cpu = 1; }, "pl_special_ck", 0x000000,
       0x100},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = parrying();
    // Set before the freeze on purpose: a special or throw that is already available must still
    // leave the log empty for 17 frames, which freeze() checks.
    r.set(p);
    p->jump_kind = 1;
    freeze(p, r.press, r.prev, r.held, r.changed);
    // The stored word joins the button of frame 5 with the four lever bits held. In the throw row
    // 0x400 and 0x04 give 0x404; in the lever special row `kept` is 0 and the held 0x06 alone is
    // expected.
    EXPECT_EQ(p->stored_presses, r.kept | (r.held & 0x0F));
    lever(p, r.held);
    pl_mv0D(p);
    EXPECT_STREQ(last_call(), r.last);
    // The recorded attack and throw setters leave the routine at neutral, so those rows expect
    // 0x000000 and are told apart by the last call. Step 1 in 0x000B01 shows that the new mode's
    // handler has already run in the release call.
    EXPECT_EQ(routine(p), r.routine);
    EXPECT_TRUE(calls.has("land_pos_set"));
    // Checked a second time because going back to neutral must not use up the stored input; rows
    // that enter another mode make no claim about it.
    if (r.routine == 0x000000u) EXPECT_EQ(p->stored_presses, r.kept | (r.held & 0x0F));
    EXPECT_EQ(p->jump_kind, 1);  // a super jump asked for in the freeze survives
  }
  // The turn after a parry facing away: the standing turn.
  PLW* p = parrying();
  // Same release as the crouching row but standing: mode 4 is entered at step 0 with animation 10,
  // where the crouching turn expects step 1.
  p->wk.facing = 0;
  freeze(p, 0, 0, 0, 0);
  pl_mv0D(p);
  EXPECT_EQ(routine(p), 0x000400u);
  EXPECT_TRUE(started(p, 10));
  EXPECT_EQ(p->wk.facing, 1);
}

TEST(parry, pairs_pressed_in_the_freeze_stay_armed) {
  groove_session held;
  PLW* p = parrying();
  p->groove_props[3] = 1;
  // The pair 0x110 goes in as press and previous press, while 0x660 is only in the changed word.
  // Records 10 and 11 staying at 0 shows that changed bits alone do not arm them.
  freeze(p, 0x110, 0x110, 0, 0x660);
  for (uint32_t r = 5; r <= 9; r++) EXPECT_EQ(p->common_cmd[r].report, 2);
  EXPECT_EQ(p->common_cmd[10].report, 0);
  EXPECT_EQ(p->common_cmd[11].report, 0);
  pl_mv0D(p);
  EXPECT_EQ(p->common_cmd[9].report, 2);
  // Still armed in the first neutral frame, where it starts the roll.
  calls.clear();
  pl_mv00(p);
  EXPECT_TRUE(calls.has("pl_escape_set"));

  // Medium and heavy pairs seen in this or the previous frame arm records 10 and 11.
  p = parrying();
  // Here the changed word is 0 and the two pairs are split, 0x220 in this frame and 0x440 in the
  // previous one. Each arms its own record, and records 5 and 9 stay at 0.
  freeze(p, 0x220, 0x440, 0, 0);
  EXPECT_EQ(p->common_cmd[10].report, 2);
  EXPECT_EQ(p->common_cmd[11].report, 2);
  EXPECT_EQ(p->common_cmd[9].report, 0);
  EXPECT_EQ(p->common_cmd[5].report, 0);
}

TEST(parry, new_mode_runs_at_once_and_a_mode_past_the_table_is_a_hole) {
  groove_session held;
  PLW* p = parrying();
  freeze(p, 0, 0, 0, 0);
  special_mode = 0x14;
  uint32_t before = hole_calls("pl_move0_tbl[20]");
  pl_mv0D(p);
  // The hole counter adds up over calls, so the difference is compared. Exactly one more means
  // that mode 0x14 (20) was looked up once in the release call, and the log shows that no throw or
  // attack check followed the special.
  EXPECT_EQ(hole_calls("pl_move0_tbl[20]"), before + 1);
  EXPECT_STREQ(calls.text, "land_pos_set pl_special_ck");
}

TEST(parry, air_release_goes_to_the_flight_step) {
  groove_session held;
  struct row {
    const char* what;
    uint16_t press;
    uint8_t cpu;
    void (*set)(PLW*);
    const char* last;
    uint32_t routine;
  } rows[] = {
      {"a button gives an air attack", 0x010, 0, [](PLW*) {}, "pl_jatck_set", 0x000301},
      {"nothing: the flight goes on", 0, 0, [](PLW*) {}, "block_nage_ck", 0x000301},
      {"a stored air throw", 0x400, 0, [](PLW*) { stored_throw_result = 1; }, "pl_nage_set", 0x000301},
      {"a special in the air runs at once", 0, 0, [](PLW*) { special_mode = 0x0B; }, "pl_special_ck", 0x000B01},
      {"a CPU air attack", 0, 1, [](PLW*) { answer(play_call::em_jatck_ck, 1); }, "em_jatck_ck", 0x000301},
      {"a CPU triangle jump", 0, 1, [](PLW* p) {
         answer(play_call::em_delta_ck, 1);
         // The answer of em_delta_ck is paired with edge_pushed, and the row expects step 5 of
         // mode 3 where the other flights expect step 1.
         p->edge_pushed = 1;
       },
       "em_delta_ck", 0x000305},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = parrying();
    p->airborne = 1;
    p->cpu = r.cpu;
    r.set(p);
    freeze(p, r.press, 0, 0, r.press);
    pl_mv0D(p);
    EXPECT_STREQ(last_call(), r.last);
    EXPECT_EQ(routine(p), r.routine);
    // The same press that attacks on the ground must go to pl_jatck_set here.
    EXPECT_FALSE(calls.has("pl_atck_set"));
    if (r.routine == 0x000305u) {
      EXPECT_TRUE(started(p, 60));
      // Facing and direction are separate values: after the triangle jump the player has facing 0
      // while pl_direction gives 1.
      EXPECT_EQ(p->wk.facing, 0);
      EXPECT_EQ(pl_direction(p), 1);
    }
  }
}

TEST(just_defend, ground_waits_for_the_push_back) {
  groove_session held;
  struct row {
    const char* what;
    uint8_t cpu;
    void (*set)(PLW*);
    const char* log;
    uint32_t routine;
  } rows[] = {
      {"a human attack", 0, [](PLW*) { answer(play_call::pl_atck_ck, 1); },
       "hit_back_sub:1 land_pos_set pl_special_ck pl_nage_ck pl_atck_ck pl_atck_set", 0x000000},
      {"a human special runs at once", 0, [](PLW*) { special_mode = 0x0B; },
       "hit_back_sub:1 land_pos_set pl_special_ck", 0x000B01},
      {"a CPU player keeps guarding after its script reset", 1, [](PLW* p) {
         answer(play_call::em_guard_ck, 1);
         p->cpu_reset_kind = 1;
       },
       "hit_back_sub:1 enemy_reset em_guard_ck em_guard_set", 0x001200},
      {"a CPU player to neutral", 1, [](PLW*) {}, "hit_back_sub:1 em_guard_ck land_pos_set", 0x000000},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = fresh_groove();
    p->cpu = r.cpu;
    pl_routine_set(p, 0, 0x12, 0);
    // Nonzero values planted so that the clearing shows. The countdowns are checked after the
    // waiting frames, the CPU fields only after the push-back has ended and only for a CPU player.
    p->countdown_454[3] = p->countdown_454[5] = 7;
    p->cpu_reading_done = p->cpu_action_kind = 9;
    p->round_flag = 1;
    r.set(p);
    // The row's answers are already in place, yet these frames may log nothing but hit_back_sub,
    // since push_back_result is still 0.
    for (int32_t f = 0; f < 3; f++) pl_mv12(p);
    EXPECT_STREQ(calls.text, "hit_back_sub:1 hit_back_sub:1 hit_back_sub:1");
    EXPECT_EQ(routine(p), 0x001200u);
    EXPECT_EQ(p->countdown_454[3] + p->countdown_454[5], 0);
    calls.clear();
    push_back_result = 1;
    pl_mv12(p);
    // The order matters. A human lands first and then tries special, throw and attack, stopping at
    // the first that acts. A CPU player tries its guard before landing, so the guarding row has no
    // land_pos_set.
    EXPECT_STREQ(calls.text, r.log);
    EXPECT_EQ(routine(p), r.routine);
    if (r.cpu != 0) {
      EXPECT_EQ(p->cpu_reading_done + p->cpu_action_kind + p->round_flag, 0);
    }
  }
}

TEST(just_defend, in_the_air_it_ends_at_once_in_the_flight_step) {
  groove_session held;
  PLW* p = fresh_groove();
  port_test::bind(play_call::pl_to_ochi, &rec_ochi);
  pl_routine_set(p, 0, 0x12, 0);
  p->airborne = 1;
  answer(play_call::pl_atck_ck, 1);
  pl_mv12(p);
  // One call does it all: no push-back is waited for, the fall is set up first, and the attack
  // found goes to the air setter.
  EXPECT_STREQ(calls.text, "pl_to_ochi pl_special_ck pl_nage_ck pl_atck_ck pl_jatck_set");
  EXPECT_EQ(routine(p), 0x000301u);
  EXPECT_FALSE(calls.has("hit_back_sub"));
}

TEST(recovery, landing_slide_and_hand_over) {
  groove_session held;
  for (uint8_t side = 0; side < 2; side++) {
    CASE("opponent side", side);
    PLW* p = fresh_groove();
    player_test::watch_sounds(true);
    memset(slide_frames, 0, sizeof slide_frames);
    for (CHAR_FRAME& f : slide_frames) {
      f.time = 1;
      f.event = char_frame_no_event;
    }
    // Frame 0 lasts one step and is passed in the landing call. Frame 1 lasts three and carries
    // the displacement; frame 2 holds, which ends the animation.
    slide_frames[1].time = 3;
    slide_frames[1].marker = 1;
    slide_frames[1].shift = 5;
    slide_frames[2].flags = char_frame_hold;
    own_animation(62, slide_frames);
    p->opponent_side = side;
    pl_routine_set(p, 0, 0x0C, 0);
    p->wk.y = 0x100000;
    p->wk.speed_y = -0x10000;
    p->wk.accel_y = -0x1000;
    p->reaction_402[3] = 4;
    p->airborne = 1;
    // Falling: the speeds move the player until it lands.
    pl_mv0C(p);
    // 0x100000 - 0x10000 = 0xF0000: the position moves by the speed as it was before the
    // acceleration of -0x1000 counts.
    EXPECT_EQ(p->wk.y, 0xF0000);
    EXPECT_EQ(routine(p), 0x000C00u);
    calls.clear();
    answer(play_call::land_pos_ck, 1);
    pl_mv0C(p);
    EXPECT_EQ(routine(p), 0x000C01u);
    // The slide goes against the facing: side 0 gives facing 0, toward smaller x, and a speed of
    // +0x40000.
    EXPECT_EQ(p->wk.speed_x, side == 0 ? 0x40000 : -0x40000);
    EXPECT_EQ(p->wk.speed_y, 0);
    EXPECT_EQ(p->wk.accel_y, 0);
    EXPECT_EQ(p->wk.facing, side);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_EQ(p->reaction_402[3], 0);
    EXPECT_EQ(p->reaction_402[1], 1);
    EXPECT_EQ(p->countdown_321, 16);
    EXPECT_EQ(p->anim_no, 62u);
    EXPECT_TRUE(p->wk.frame == port_addr(&slide_frames[1]));
    EXPECT_TRUE(requested(51, 68));
    EXPECT_STREQ(calls.text, "land_pos_ck land_pos_set rate_x_dir");
    // The slide: the frame that carries its own displacement moves by it once, then holds.
    p->wk.x = 0;
    // The frame's shift follows the facing, opposite to the speed. For side 0 x goes to -0x50000,
    // stays there for the second call although speed_x is not 0, and ends at -0x50000 + 0x40000 =
    // -0x10000.
    int32_t moved = (side != 0 ? 5 : -5) * 0x10000;
    pl_mv0C(p);
    EXPECT_EQ(p->wk.x, moved);
    EXPECT_EQ(p->wk.frame_b2, 0);
    pl_mv0C(p);
    EXPECT_EQ(p->wk.x, moved);
    pl_mv0C(p);  // the last frame: no displacement of its own, the speed moves the player
    EXPECT_EQ(p->wk.x, moved + p->wk.speed_x);
    // The animation has ended: six frames of getting up, then routine 1 mode 2.
    pl_mv0C(p);
    EXPECT_EQ(routine(p), 0x000C02u);
    // The call above only entered step 2. These five and the one after them are the six frames,
    // and reaction_end2 may be set only in the last.
    for (int32_t f = 1; f < 6; f++) pl_mv0C(p);
    EXPECT_EQ(routine(p), 0x000C02u);
    EXPECT_EQ(p->reaction_end2, 0);
    pl_mv0C(p);
    EXPECT_EQ(routine(p), 0x010200u);
    EXPECT_EQ(p->reaction_end2, 1);
    player_test::unwatch_sounds();
  }
}
