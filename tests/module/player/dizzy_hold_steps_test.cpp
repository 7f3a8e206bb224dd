// The dizzy after a rise and its shortening by input, the crumple, the hold's ticks and its end,
// the dizzy stars and the dizzy sounds.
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

// A player at the end of mode 4's rise (the animation has ended) with a dizzy pending.
PLW* rising_dizzy(uint8_t character_id) {
  PLW* p = fresh();
  // Step 5 of the knock-down mode is entered directly, so the fall and the rise themselves are not
  // played.
  in_mode(p, dm_mode_down, 5);
  p->wk.char_id = character_id;
  p->dizzy_pending = 1;
  // Stun, its decay and crouching are set only so that the start of the dizzy can be seen to clear
  // them.
  p->stun = 9;
  p->stun_decay = 7;
  p->crouching = 1;
  // 0xFF is what the end of an animation leaves in these flags, as the crumple test below shows
  // after its hold frame.
  p->wk.frame_flags = 0xFF;
  return p;
}

// Frames of mode 6 until the exit; -1 when it does not come within `limit`.
int32_t dizzy_frames(PLW* p, uint16_t pressed, uint16_t changed, int32_t limit = 100) {
  // The input is written again before each frame, so it counts as new mashing every time. The exit
  // is read from the routine, phase 2 at step 0, and the frame that reaches it is included in the
  // count.
  for (int32_t n = 1; n <= limit; n++) {
    p->lever_face[lever_pressed] = pressed;
    p->lever_face[lever_changed] = changed;
    frame(p);
    if (routine(p) == 0x010200u) return n;
  }
  return -1;
}

}  // namespace

TEST(dizzy, starts_at_the_end_of_the_rise) {
  session held;
  struct row {
    const char* what;
    uint8_t id, cpu;
    bool stays;
  } rows[] = {
      {"human character 0x0f stays dizzy", 0x0f, 0, true},
      {"CPU character 0x05 stays dizzy", 0x05, 1, true},
      {"CPU character 0x0f shakes it off", 0x0f, 1, false},
      {"CPU character 0x1f shakes it off", 0x1f, 1, false},
      {"CPU character 0x2d shakes it off", 0x2d, 1, false},
      {"CPU character 0x2e shakes it off", 0x2e, 1, false},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = rising_dizzy(r.id);
    p->cpu = r.cpu;
    // Filled after rising_dizzy(), because fresh() zeroes both tables. Steps of 100 make the drawn
    // index readable in the timer.
    for (int16_t i = 0; i < 16; i++) pl_piyori_tbl__2814[i] = static_cast<int16_t>(100 * i);
    pl_piyo_time_tbl[r.id] = 7;
    // Forces a first draw whose low four bits are 3. It comes after the set-up so that nothing can
    // draw in between.
    ASSERT_TRUE(seed([](const uint32_t* d) { return (d[0] & 15) == 3; }));
    player_test::watch_sounds(true);
    frame(p);
    EXPECT_EQ(p->damage_mode, dm_mode_dizzy);
    EXPECT_EQ(p->dizzy_pending, 0);
    EXPECT_EQ(p->stun, 0);
    EXPECT_EQ(p->stun_decay, 0);
    EXPECT_EQ(p->crouching, 0);
    EXPECT_EQ(p->escape_block, 1);
    EXPECT_EQ(p->anim_no, dm_anim_dizzy);
    ASSERT_TRUE(request_count >= 1);
    EXPECT_EQ(requests[0].id, 69);
    if (r.stays) {
      // Still in the damage phase, now at step 0 of the dizzy mode.
      EXPECT_EQ(routine(p), 0x010100u);
      // Random part plus fixed part: entry 3 is 100 * 3 = 300, and the character's entry adds 7.
      EXPECT_EQ(p->step_timer, 307);
      EXPECT_EQ(request_count, 1);
    } else {
      // These CPU characters start the dizzy and leave it within the same frame. The animation and
      // sound 69 are still asked for, then the timer is cleared and sound 79 follows.
      EXPECT_EQ(routine(p), 0x010200u);
      EXPECT_EQ(p->reaction_end2, 1);
      EXPECT_EQ(p->step_timer, 0);
      ASSERT_EQ(request_count, 2);
      EXPECT_EQ(requests[1].id, 79);
    }
  }
  CASE(nullptr, 0);
  // A character id past the table has no fixed part, reported.
  PLW* p = rising_dizzy(0x30);
  pl_piyori_tbl__2814[3] = 40;
  ASSERT_TRUE(seed([](const uint32_t* d) { return (d[0] & 15) == 3; }));
  uint32_t before = flow_test::hole_calls("pl_piyo_time_tbl: character past the table");
  frame(p);
  // Only the random part is left, the 40 put in entry 3, so the id 0x30 adds nothing instead of
  // reading beyond the table.
  EXPECT_EQ(p->step_timer, 40);
  EXPECT_EQ(flow_test::hole_calls("pl_piyo_time_tbl: character past the table"), before + 1);
}

TEST(dizzy, input_shortens_it_unless_time_is_over) {
  session held;
  struct row {
    const char* what;
    int16_t timer;
    uint16_t pressed, changed;
    uint8_t time_over;
    int32_t frames;
  } rows[] = {
      {"timer 0", 0, 0, 0, 0, 1},
      {"timer 5 without input", 5, 0, 0, 0, 6},
      {"a button each frame", 5, 0x10, 0x10, 0, 3},
      {"the lever each frame", 5, 0, 0x4, 0, 2},
      {"button and lever each frame", 11, 0x100, 0x104, 0, 3},
      {"the start button is no button", 5, 0x8000, 0x8000, 0, 6},
      {"button and lever at time over", 5, 0x100, 0x104, 1, 6},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = fresh();
    in_mode(p, dm_mode_dizzy, 0);
    // The dizzy ends when the timer falls below 0, not at 0: 5 without input takes 6 frames and 0
    // takes one. With a button each frame it goes 5, 3, 1, -1, which is 3 frames.
    p->step_timer = r.timer;
    p->groove_kind = 0;
    sys_work()->time_over = r.time_over;
    player_test::watch_sounds(true);
    EXPECT_EQ(dizzy_frames(p, r.pressed, r.changed), r.frames);
    EXPECT_EQ(p->reaction_end2, 1);
    // The timer is put back to 0 at the exit, not left negative.
    EXPECT_EQ(p->step_timer, 0);
    // The mode was entered directly, so no starting sound is expected, only the stop.
    ASSERT_EQ(request_count, 1);
    EXPECT_EQ(requests[0].id, 79);
  }
  CASE(nullptr, 0);
}

TEST(dizzy, mashing_steps_the_animation) {
  session held;
  // The button rows set only `pressed` and the lever rows only `changed`, so each input is seen to
  // come from its own word. `frame_index` counts from the first frame of the animation.
  struct row {
    const char* what;
    uint16_t pressed, changed;
    uint32_t frame_index;
    uint8_t timer;  // frame timer after the frame
  } rows[] = {
      {"no input: one step", 0, 0, 0, 5},
      {"a button: two steps", 0x10, 0, 0, 4},
      {"the lever: three steps", 0, 0x1, 0, 3},
      {"both: the frame ends at once", 0x10, 0x1, 1, 1},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = fresh();
    // Must come after fresh(), which rebuilds the animations with a first frame of 2, and before
    // pl_char_set, which starts it. Six leaves room to tell one, two and three steps apart.
    character.frames[dm_anim_dizzy][0].time = 6;
    in_mode(p, dm_mode_dizzy, 0);
    // Long enough that the dizzy cannot end in the one frame played.
    p->step_timer = 50;
    pl_char_set(p, dm_group, dm_anim_dizzy);
    p->lever_face[lever_pressed] = r.pressed;
    p->lever_face[lever_changed] = r.changed;
    frame(p);
    uint32_t first = port_addr(&character.frames[dm_anim_dizzy][0]);
    // Both inputs together are not the sum of their steps: four steps from 6 would leave 2 in
    // frame 0, but frame 1 is expected with its full time of 1.
    EXPECT_EQ(p->wk.frame, first + sizeof(CHAR_FRAME) * r.frame_index);
    EXPECT_EQ(p->wk.frame_timer, r.timer);
  }
  CASE(nullptr, 0);
}

TEST(crumple, one_animation_then_the_exit) {
  session held;
  PLW* p = fresh();
  in_mode(p, 8, 0);
  pl_char_set(p, dm_group, dm_anim_crumple);
  // Planted values, so that the exit can be seen to clear them.
  p->step_timer = 9;
  p->state_466 = 1;
  frame(p);
  frame(p);
  EXPECT_EQ(routine(p), 0x010100u);
  // The second frame reaches the hold frame and sets the flags, but the mode acts on them only in
  // its next call, hence three frames in all.
  EXPECT_EQ(p->wk.frame_flags, 0xFF);
  frame(p);
  EXPECT_EQ(routine(p), 0x010200u);
  EXPECT_EQ(p->reaction_end2, 1);
  EXPECT_EQ(p->step_timer, 0);
  EXPECT_EQ(p->state_466, 0);
}

TEST(hold, ticks_until_the_player_falls) {
  session held;
  struct row {
    // With 10 per tick, 100 goes to 70 in three ticks. From 15 the second tick would give -5:
    // normally this becomes -1 and the hold ends, in training it becomes 0 and the third tick
    // still comes.
    const char* what;
    int16_t vitality, damage;
    uint8_t training, time_over;
    int32_t ticks;  // ticks until the fall, 0: still held after three
    int16_t vitality_after;
  } rows[] = {
      {"three ticks, then the fall", 100, 10, 0, 0, 3, 70},
      {"a tick past the vitality ends it at -1", 15, 10, 0, 0, 2, -1},
      {"training keeps the vitality at 0 and the hold on", 15, 10, 1, 0, 3, 0},
      {"time over ends it at the first tick", 100, 10, 0, 1, 1, 90},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = fresh();
    in_mode(p, 9, 0);
    p->vitality = r.vitality;
    p->hold_index = 6;
    p->wk.timer1 = 3;
    p->hit_kind = 30;
    // Set after fresh(), which zeroes it. The damage recorder takes it from the opponent of the
    // player it is given, so the tick has to be called for the holder.
    tick_damage = r.damage;
    sys_work()->training = r.training;
    sys_work()->time_over = r.time_over;
    // The push-back first: the ticks start when it has ended.
    frame(p);
    // hit_back_answer is still 0, so the mode waits at step 0.
    EXPECT_EQ(p->wk.rtn[2], 0);
    hit_back_answer = 1;
    frame(p);
    EXPECT_EQ(p->wk.rtn[2], 1);
    EXPECT_EQ(p->wk.timer0, 60);
    EXPECT_TRUE(calls.has("hit_back_sub:0"));
    calls.clear();
    int32_t frames = 0;
    // Without input a tick comes every 60 frames, so three take 180; the limit of 400 only stops a
    // hold that does not end.
    while (routine(p) == 0x010101u && frames < 400) {
      frame(p);
      frames++;
    }
    EXPECT_EQ(frames, 60 * r.ticks);
    EXPECT_EQ(p->vitality, r.vitality_after);
    // Step 0 again, ready for the fall. dm_down0 is a recorder here, so nothing of the fall itself
    // happens.
    EXPECT_EQ(routine(p), 0x010100u);
    EXPECT_EQ(p->hit_kind, 24);
    EXPECT_TRUE(calls.has("catch_dm_calc:6") && calls.has("dm_down0"));
  }
  CASE(nullptr, 0);
}

TEST(hold, mashing_and_the_opponent_down) {
  session held;
  // Starting from 60, a frame takes 1, a button 1 more and the lever 3 more, so both give 55. The
  // start button takes nothing extra but still shakes the player.
  struct row {
    const char* what;
    uint8_t cpu;
    uint16_t changed;
    bool (*draws)(const uint32_t*);
    int16_t timer_after;
    uint8_t shake;
  } rows[] = {
      {"human, still", 0, 0, nullptr, 59, 0},
      {"human, lever", 0, 0x8, nullptr, 56, 2},
      {"human, button", 0, 0x20, nullptr, 58, 2},
      {"human, both", 0, 0x28, nullptr, 55, 2},
      {"human, start only", 0, 0x8000, nullptr, 59, 2},
      {"CPU, both draws act", 1, 0, [](const uint32_t* d) { return (d[0] & 0x3f) < 20 && (d[1] & 0x3f) < 20; }, 55, 2},
      {"CPU, second draw acts", 1, 0, [](const uint32_t* d) { return (d[0] & 0x3f) >= 20 && (d[1] & 0x3f) < 20; }, 58, 2},
      {"CPU, neither acts", 1, 0x28, [](const uint32_t* d) { return (d[0] & 0x3f) >= 20 && (d[1] & 0x3f) >= 20; }, 59, 2},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = fresh();
    in_mode(p, 9, 1);
    p->wk.timer0 = 60;
    p->wk.timer1 = 3;
    p->cpu = r.cpu;
    // The difficulty is the bound of each draw: the low six bits below 20 act. The first draw
    // stands for the lever and the second for the button, and a CPU player's own input word is
    // ignored.
    p->cpu_difficulty = 20;
    p->lever_face[lever_changed] = r.changed;
    if (r.draws) ASSERT_TRUE(seed(r.draws));
    frame(p);
    EXPECT_EQ(p->wk.timer0, r.timer_after);
    EXPECT_EQ(p->shake, r.shake);
  }
  CASE(nullptr, 0);
  // The opponent knocked out on the floor (routine 6, mode 1) ends the hold at the next tick.
  PLW* p = fresh();
  in_mode(p, 9, 1);
  // One frame before the tick, so the next call reaches it. timer1 staying at 3 shows that the
  // hold ended without using up a tick.
  p->wk.timer0 = 1;
  p->wk.timer1 = 3;
  pl_routine_set(p2(), 6, 1, 0);
  frame(p);
  EXPECT_EQ(routine(p), 0x010100u);
  EXPECT_EQ(p->wk.timer1, 3);
  EXPECT_TRUE(calls.has("dm_down0"));
}

TEST(dizzy, stars_take_what_the_pool_has) {
  session held;
  PLW* p = fresh();
  // Values other than 0, so that fields copied from the player differ from an empty work.
  p->wk.char_id = 0x11;
  p->side_no = 1;
  p->wk.side = 1;
  p->wk.facing = 1;
  p->wk.stack = 3;
  while (Work_free_ctr > 2) Pull_work(nullptr, 0, 0);
  ef_piyo_set(p);
  uint32_t made[4];
  // Room for four, so a third star would be seen if the pool limit were passed.
  ASSERT_EQ(flow_test::list_walk(4, made, 4), 2);
  for (int32_t n = 0; n < 2; n++) {
    WORK* w = work_at(made[n]);
    CASE("star", n);
    EXPECT_EQ(w->kind[3], 1 - n);  // each goes on top
    EXPECT_EQ(w->owner, port_addr(p));
    EXPECT_EQ(w->char_id, 0x11);
    EXPECT_EQ(w->side, 1);
    EXPECT_EQ(w->facing, 1);
    EXPECT_EQ(w->stack, 3);
    EXPECT_EQ(w->disp_flags, 17u);
    EXPECT_EQ(w->roll, 0);
    EXPECT_EQ(w->scale_x, 2.0f);
    EXPECT_EQ(w->scale_y, 2.0f);
    EXPECT_EQ(w->scale_z, 2.0f);
    EXPECT_EQ(w->move, port_slot_of(play_test::effect_stays));
  }
  CASE(nullptr, 0);
}

TEST(dizzy, sounds_by_groove_kind) {
  session held;
  struct row {
    uint8_t kind;
    int32_t start, stop;  // 0: none
  } rows[] = {{0, 69, 79}, {2, 69, 79}, {255, 69, 79}, {3, 70, 0}, {5, 70, 0}, {6, 0, 0}};
  for (const row& r : rows) {
    CASE("groove kind", r.kind);
    PLW* p = fresh();
    p->groove_kind = r.kind;
    p->side_no = 1;
    player_test::watch_sounds(true);
    pl_piyo_sd(p);
    pl_piyo_stop(p);
    int32_t n = 0;
    const int32_t wanted[] = {r.start, r.stop};
    for (int32_t want : wanted) {
      // A 0 in the table expects no request; the count compared after the loop catches any extra
      // one.
      if (want == 0) continue;
      ASSERT_TRUE(n < request_count);
      EXPECT_EQ(requests[n].code, 17);
      EXPECT_EQ(requests[n].id, want);
      EXPECT_EQ(requests[n].bank, 1);
      n++;
    }
    EXPECT_EQ(request_count, n);
    // With watching set to false the count starts again from 0, and even a kind that asked for a
    // sound just before must add nothing.
    player_test::watch_sounds(false);
    pl_piyo_sd(p);
    EXPECT_EQ(request_count, 0);
  }
  CASE(nullptr, 0);
}
