// Survival's start and clear demos: the start demo from its set-up through its 600 frames to the
// next game phase, its loads and the team run's marks; the clear demo's way on to the next
// opponent, its result scene, its waits and the clear notice.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/demos/presentation/survival_demo_calls.h"
#include "game/graphics/screen_work.h"
#include "tests/module/demos/presentation/after_match_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace after_match_test;

namespace {

namespace sd = survival_demo_call;
namespace sc = scene_call;

// Runs the two demos one frame at a time with their loaders replaced by recorders, so a test can
// read which loads were asked for, with what argument and in what order. A test builds its state,
// steps frames through the wrappers below, and then checks the step bytes, the recorded events,
// the fade, the draw queues and the works in list 5. Time is not waited out where a fade is
// concerned: its counter is emptied by hand. The state is global, so a test begins with the set-up
// helper and ends with the matching release.
void rec_load_sub(int32_t n) { note("load_sub", n); }
int32_t rec_dc13(const uint32_t* r) {
  note("load_tex_dc13", static_cast<int32_t>(port_addr(r)));
  return 0;
}
int32_t rec_dm05() {
  note("load_tex_dm05");
  return 0;
}
void rec_player_face(int32_t sides) { note("face", sides); }
int32_t rec_voices() {
  note("st_voices");
  return 0;
}

// Loops call this again for each case without a release in between, so whatever a case changes and
// a later one relies on has to be set again here or in the case itself.
SYSTEM_WORK* fresh_survival() {
  using scene_test::stand_in;
  SYSTEM_WORK* s = fresh_after_match();
  s->game_mode = 1;
  s->sides_in = 1;
  s->joined = 1;
  stand_in(sd::load_sub, &rec_load_sub);
  stand_in(sd::load_tex_dc13, &rec_dc13);
  stand_in(am::load_tex_dm05, &rec_dm05);
  stand_in(sc::load_player_face, &rec_player_face);
  stand_in(mc::sdStVoiceLoadN, &rec_voices);
  stand_in(mc::Game_demo_cut, &skip);
  memset(CS_Option_Work, 0, sizeof CS_Option_Work);
  // Objects of kind 0 stand still.
  memset(set_data_tbl, 0, sizeof set_data_tbl);
  memset(set_data_tbl2, 0, sizeof set_data_tbl2);
  memset(set_data_tbl3, 0, sizeof set_data_tbl3);
  bg_type = 5;
  // Values the set-up would not write itself: entry 5 is later expected as 5, 16 and 0, so an
  // entry left untouched shows up as 99, 99 and 1.
  for (uint32_t i = 0; i < 16; i++) {
    ColorRam[i].number = 99;
    ColorRam[i].count = 99;
    ColorRam[i].changed = 1;
  }
  req_flag = 0;
  return s;
}

void release_survival() {
  using scene_test::release;
  release(sd::load_sub);
  release(sd::load_tex_dc13);
  release(sc::load_player_face);
  release(mc::sdStVoiceLoadN);
  release(mc::Game_demo_cut);
  release_after_match();
  // Runs after tests that never started watching sounds as well, since the start demo's first test
  // is the one that does.
  flow_test::unwatch_sounds();
}

// One frame as the game phase runs it, with the frame's draw queues emptied first.
void start_frame() {
  frame_now++;
  // Without the resets the entries of earlier frames would pile up, and the checks for exactly one
  // queued draw function would fail from the second frame on.
  GameTransReset();
  SysTransReset();
  SurvivalDemoMain();
}

void clear_frame() {
  frame_now++;
  GameTransReset();
  SysTransReset();
  SurvivalClearDemo();
}

// The frame that leaves the step is counted too. A result equal to the limit can also mean that
// the step never changed, so such calls are used to show that a step holds.
int32_t frames_in_step(void (*frame)(), uint8_t step, int32_t limit) {
  int32_t n = 0;
  while (sys_work()->body_step == step && n < limit) {
    frame();
    n++;
  }
  return n;
}

int32_t list5() {
  WORK* w[160];
  return flow_test::list_works(5, w, 160);
}

// Counter and total being equal means that the fade was started in the frame just run. The queue
// length is asserted before entry 0 is read, as an older entry could still lie there.
void fade_is(uint32_t mode, uint32_t colour, uint32_t frames) {
  const SCREEN_WORK* f = screen_work();
  EXPECT_EQ(f->active, 1u);
  EXPECT_EQ(f->mode, mode);
  EXPECT_EQ(f->colour, colour);
  EXPECT_EQ(f->counter, frames);
  EXPECT_EQ(f->total, frames);
  ASSERT_EQ(sys_trans_num, 1u);
  EXPECT_EQ(sys_trans_func[0], port_slot_of(&draw_screen));
}

// The next frame run then sees a finished fade, whatever its length was.
void fade_ends() { screen_work()->counter = 0; }

// The count is a signed 16-bit value at byte 12 of the system work; memcpy reads it without an
// aliasing or alignment problem.
int16_t clear_count() {
  int16_t v;
  memcpy(&v, reinterpret_cast<uint8_t*>(sys_work()) + 12, 2);
  return v;
}

}  // namespace

TEST(survival_demos, the_start_demo_from_its_set_up_to_the_next_phase) {
  SYSTEM_WORK* s = fresh_survival();
  flow_test::watch_sounds();
  CS_Option_Work[11] = 1;
  s->scene_step = 1;
  // Non-zero leftovers in the counters and sub-steps, so that the sums of 0 checked after the
  // set-up prove that it clears them.
  s->seq_clock = s->screen_step = s->wait_long = s->screen_sub = s->screen_sub2 = 7;
  s->sub_step[0] = s->sub_step[1] = s->sub_step[2] = 7;
  // While a load is running the set-up must not begin: no step change, no recorded event, nothing
  // queued.
  load_w.busy = 1;
  start_frame();
  EXPECT_EQ(s->body_step, 0);
  EXPECT_EQ(event_count, 0);
  EXPECT_EQ(game_trans_num, 0u);

  load_w.busy = 0;
  start_frame();
  EXPECT_EQ(s->body_step, 1);
  fade_is(screen_mode_wipe_in, 0xFFFFFFFFu, 16);
  EXPECT_EQ(ColorRam[5].number, 5);
  EXPECT_EQ(ColorRam[5].count, 16);
  EXPECT_EQ(ColorRam[5].changed, 0);
  EXPECT_EQ(bg_type, 0u);
  // This is the path with load_flag not raised by the test; the queueing test below raises it and
  // expects load_req and load_tex_dc13 in place of load_sub.
  EXPECT_EQ(first("load_sub")->a, 49);
  EXPECT_EQ(first("load_set")->a, 49);
  EXPECT_EQ(frames_of("load_tex_dm05"), 1);
  EXPECT_EQ(frames_of("load_tex_dc13"), 0);
  EXPECT_EQ(frames_of("st_voices"), 1);
  EXPECT_EQ(first("stream")->a, 17);
  ASSERT_EQ(flow_test::sound_count, 1);
  EXPECT_EQ(flow_test::sounds[0].id, 123);
  EXPECT_EQ(flow_test::sounds[0].pan, 8);
  EXPECT_EQ(s->seq_clock + s->screen_step + s->wait_long + s->screen_sub + s->screen_sub2, 0);
  EXPECT_EQ(s->sub_step[0] + s->sub_step[1] + s->sub_step[2], 0);
  // The 64 belongs to a run without the team format; with match_format 1 the same place holds 38,
  // as the team cases below check.
  EXPECT_EQ(list5(), 3 + 64);
  ASSERT_EQ(game_trans_num, 1u);
  EXPECT_EQ(game_trans_func[0], port_slot_of(&draw_dm00));

  // The fade-in, then 600 frames and the one on which the count goes below 0.
  EXPECT_EQ(frames_in_step(start_frame, 1, 5), 5);
  fade_ends();
  start_frame();
  EXPECT_EQ(s->body_step, 2);
  EXPECT_EQ(s->seq_clock, 600);
  EXPECT_EQ(frames_in_step(start_frame, 2, 700), 601);
  EXPECT_EQ(s->body_step, 3);
  start_frame();
  EXPECT_EQ(s->body_step, 4);
  fade_is(screen_mode_wipe_out, 0u, 32);

  // The fade-out ends: each side's first member in order becomes its fighter.
  for (uint32_t side = 0; side < 2; side++) {
    PLW& p = player_work[side];
    for (uint8_t m = 0; m < 4; m++) {
      p.team_char[m] = static_cast<uint8_t>(10 * side + m);
      p.team_colour[m] = static_cast<uint8_t>(20 + m);
      p.team_extra[m] = static_cast<uint8_t>(30 + m);
    }
    // Side 1 gets order 2, so its member 2 is taken: character 10 + 2 = 12, colour 22, extra 32.
    // Side 0 gets order 1 and so character 1. Distinct numbers per member expose a wrong index.
    p.team_order[0] = static_cast<uint8_t>(side + 1);
  }
  // The fade-out is still running here, so the step must hold and the fighters are not handed over
  // yet.
  start_frame();
  EXPECT_EQ(s->body_step, 4);
  fade_ends();
  start_frame();
  EXPECT_EQ(s->body_step, 0);
  EXPECT_EQ(s->scene_step, 2);
  EXPECT_EQ(player_work[0].sel_char, 1);
  EXPECT_EQ(player_work[1].sel_char, 12);
  EXPECT_EQ(player_work[1].sel_colour, 22);
  EXPECT_EQ(player_work[1].side_vitality_level, 32);
  EXPECT_EQ(list5(), 0);
  EXPECT_EQ(frames_of("stop"), 1);
  release_survival();
}

TEST(survival_demos, a_skip_counts_only_once_loading_has_ended) {
  SYSTEM_WORK* s = fresh_survival();
  start_frame();
  fade_ends();
  start_frame();
  ASSERT_EQ(s->body_step, 2);
  load_w.busy = 1;
  skip_pressed = 1;
  // The skip is held down all the while, yet the clock keeps falling from 600 to 590: loading
  // blocks the skip, not the countdown.
  for (int32_t i = 0; i < 10; i++) start_frame();
  EXPECT_EQ(s->body_step, 2);
  EXPECT_EQ(s->seq_clock, 590);
  load_w.busy = 0;
  start_frame();
  EXPECT_EQ(s->body_step, 3);
  // The frame that accepts the skip still takes its one off the clock, 590 to 589.
  EXPECT_EQ(s->seq_clock, 589);
  release_survival();
}

TEST(survival_demos, the_start_demo_queues_the_players_and_marks_a_team_run) {
  struct load_case {
    uint8_t humans;
    int16_t wins1, wins2;
    const char* order;  // sides whose data are queued, in order
  };
  // The first number is a bit mask of the sides played by humans. For each such side the other
  // side is queued first, then the side itself if it has no wins yet: mask 3 without wins gives 1,
  // 0 and then 0, 1, while 5 wins on both leave 1 and 0.
  const load_case loads[] = {{1, 0, 0, "10"}, {1, 3, 0, "1"}, {2, 0, 0, "01"}, {2, 0, 4, "0"}, {3, 0, 0, "1001"},
                             {3, 5, 5, "10"}};
  for (const load_case& c : loads) {
    CASE(c.order, c.humans);
    SYSTEM_WORK* s = fresh_survival();
    s->load_flag = 1;
    s->input_disp = c.humans;
    player_work[0].survival_wins = c.wins1;
    player_work[1].survival_wins = c.wins2;
    player_work[0].team_char[0] = 0x11;
    player_work[1].team_char[0] = 0x22;
    start_frame();
    // The faces are asked for the sides not in the mask: 3 - 1 = 2, and 3 - 3 = 0 for none.
    EXPECT_EQ(first("face")->a, 3 - c.humans);
    EXPECT_EQ(static_cast<uint32_t>(first("load_tex_dc13")->a), port_addr(&load_adrs_tbl[98]));
    EXPECT_EQ(frames_of("load_tex_dm05"), 1);
    EXPECT_EQ(first("load_req")->a, 0);
    EXPECT_EQ(frames_of("load_sub"), 0);
    char order[8] = {};
    int32_t n = 0;
    // Stopping at 7 entries keeps the last byte of the zeroed array as the string's terminator.
    for (int32_t i = 0; i < event_count && n < 7; i++) {
      if (strcmp(events[i].what, "player") != 0) continue;
      order[n++] = static_cast<char>('0' + events[i].a);
      EXPECT_EQ(events[i].b, events[i].a == 0 ? 0x11 : 0x22);
      EXPECT_EQ(events[i].c, 0);
    }
    EXPECT_STREQ(order, c.order);
  }
  CASE(nullptr, 0);

  struct team_case {
    uint8_t team, sides, flags, stages;
    uint8_t flags_after;
    int16_t flip;
  };
  // A team run sets bit 0x08. The flip is expected where that bit was set beforehand, with 20 or 0
  // stages cleared but not in the row with 21; without the team format it stays 0.
  const team_case teams[] = {{1, 1, 0x00, 20, 0x08, 0}, {1, 1, 0x08, 20, 0x08, 1}, {1, 1, 0x09, 21, 0x09, 0},
                             {1, 2, 0x08, 0, 0x08, 1},  {0, 1, 0x08, 20, 0x08, 0}};
  for (const team_case& c : teams) {
    CASE("team flags", c.flags * 100 + c.stages);
    SYSTEM_WORK* s = fresh_survival();
    s->match_format = c.team;
    s->sides_in = c.sides;
    PLW& p = player_work[c.sides == 1 ? 0 : 1];
    p.side_flags = c.flags;
    p.stages_cleared = c.stages;
    start_frame();
    EXPECT_EQ(p.side_flags, c.flags_after);
    EXPECT_EQ(s->screen_sub2, c.flip);
    EXPECT_EQ(list5(), 3 + (c.team ? 38 : 64));
  }
  release_survival();
}

TEST(survival_demos, the_clear_demo_sends_a_running_player_straight_on) {
  SYSTEM_WORK* s = fresh_survival();
  s->scene_step = 3;
  s->body_step = 0;
  s->sub_step[0] = 4;
  s->seq_clock = s->screen_step = s->wait_long = 9;
  s->flag46 = 0;
  req_flag = 1;
  // One work is put into list 5 beforehand, so that the empty list at the end proves that the demo
  // clears it.
  Pull_work(nullptr, 5, pull_top);
  load_w.busy = 1;
  clear_frame();
  EXPECT_EQ(req_flag, 1);
  EXPECT_EQ(s->scene_step, 3);
  load_w.busy = 0;
  clear_frame();
  EXPECT_EQ(req_flag, 0);
  EXPECT_EQ(s->scene_step, 0);
  EXPECT_EQ(s->body_step, 0);
  EXPECT_EQ(s->sub_step[0], 0);
  EXPECT_EQ(s->flag46, 1);
  EXPECT_EQ(s->seq_clock + s->screen_step + s->wait_long, 0);
  EXPECT_EQ(list5(), 0);
  EXPECT_EQ(frames_of("stop"), 1);
  EXPECT_EQ(game_trans_num, 0u);  // nothing of its own drawn
  EXPECT_EQ(screen_work()->active, 0u);
  release_survival();
}

TEST(survival_demos, the_clear_scene_after_a_complete_run) {
  SYSTEM_WORK* s = fresh_survival();
  // This flag selects the result scene; the test above leaves it alone and passes straight on.
  s->past_limit = 1;
  s->joined = 1;
  player_work[0].survival_wins = 47;
  CS_Option_Work[11] = 1;
  clear_frame();
  EXPECT_EQ(s->body_step, 1);
  EXPECT_EQ(s->rank_hold, 1);
  EXPECT_EQ(s->flag46, 1);
  fade_is(screen_mode_wipe_in, 0xFFFFFFFFu, 16);
  EXPECT_EQ(first("load")->a, 49);
  EXPECT_EQ(first("load_set")->a, 7);
  EXPECT_EQ(first("stream")->a, 37);
  EXPECT_EQ(frames_of("st_voices"), 1);
  EXPECT_EQ(s->screen_step, 47);  // the result scene's opponent count
  EXPECT_EQ(list5(), 9 + 9 + 3 + 19 + 1);
  ASSERT_EQ(game_trans_num, 1u);
  EXPECT_EQ(game_trans_func[0], port_slot_of(&draw_dm23));

  EXPECT_EQ(frames_in_step(clear_frame, 1, 3), 3);
  fade_ends();
  clear_frame();
  EXPECT_EQ(s->body_step, 2);
  EXPECT_EQ(s->seq_clock, 600);
  EXPECT_EQ(frames_in_step(clear_frame, 2, 20), 20);  // until the roulette has ended
  // Ends the roulette by hand. The 20 frames before it show that step 2 waits for this value.
  s->screen_sub = 1;
  clear_frame();
  EXPECT_EQ(s->body_step, 3);
  EXPECT_EQ(s->screen_sub2, 16);
  // The count of 16 reaches 0 after 16 frames and the 17th, going below 0, leaves the step. The
  // waits of 300 take 301 frames for the same reason.
  EXPECT_EQ(frames_in_step(clear_frame, 3, 100), 17);
  EXPECT_EQ(s->body_step, 6);
  EXPECT_EQ(s->screen_sub, 2);
  EXPECT_EQ(req_flag, 1);
  EXPECT_EQ(clear_count(), 300);
  EXPECT_EQ(frames_in_step(clear_frame, 6, 1000), 301);
  // The steps do not run in numeric order: 3 leads to 6, then back to 4 and on to 5, with the
  // count filled to 300 again on entering 4.
  EXPECT_EQ(s->body_step, 4);
  EXPECT_EQ(clear_count(), 300);
  EXPECT_EQ(frames_in_step(clear_frame, 4, 1000), 301);
  EXPECT_EQ(s->body_step, 5);
  clear_frame();
  EXPECT_EQ(s->root_step, 5);
  EXPECT_EQ(s->scene_step, 0);
  EXPECT_EQ(s->body_step, 0);
  EXPECT_EQ(list5(), 0);
  release_survival();
}

TEST(survival_demos, the_clear_wait_and_its_skip) {
  struct wait_case {
    const char* what;
    uint8_t sides, complete, team, joined;
    int16_t wins;
    int16_t wait;
  };
  // The long wait needs a complete run or a team with at least 100 wins on the joined side: 99
  // gives 120, and so does 500 without the team format.
  const wait_case waits[] = {
      {"complete", 1, 1, 0, 1, 0, 300},         {"demo play", 0, 0, 0, 1, 500, 120},
      {"team of 100 wins", 0, 0, 1, 2, 100, 300}, {"team of 99 wins", 0, 0, 1, 2, 99, 120},
      {"the other side's wins", 0, 0, 1, 1, 99, 120},
  };
  for (const wait_case& c : waits) {
    CASE(c.what, c.wait);
    SYSTEM_WORK* s = fresh_survival();
    s->sides_in = c.sides;
    s->past_limit = c.complete;
    s->match_format = c.team;
    s->joined = c.joined;
    player_work[c.joined == 1 ? 0 : 1].survival_wins = c.wins;
    // The side that has not joined always holds 500 wins, so reading the wrong side would turn the
    // rows with 99 into a wait of 300.
    player_work[c.joined == 1 ? 1 : 0].survival_wins = 500;
    s->body_step = 3;
    // An empty count lets the very next frame leave step 3 and choose the wait.
    s->screen_sub2 = 0;
    clear_frame();
    EXPECT_EQ(s->body_step, 6);
    EXPECT_EQ(clear_count(), c.wait);
    EXPECT_EQ(req_flag, c.wait == 300 ? 1 : 0);
  }
  CASE(nullptr, 0);
  // A skip in the last wait ends it; while loading it only empties the count.
  SYSTEM_WORK* s = fresh_survival();
  s->body_step = 4;
  memset(reinterpret_cast<uint8_t*>(s) + 12, 0, 2);
  // Writes the count's low byte; both bytes were cleared just before, so the whole count is 200
  // and one frame makes it 199.
  s->x10[2] = 200;
  clear_frame();
  EXPECT_EQ(clear_count(), 199);
  skip_pressed = 1;
  load_w.busy = 1;
  clear_frame();
  EXPECT_EQ(s->body_step, 4);
  EXPECT_EQ(clear_count(), 0);
  load_w.busy = 0;
  clear_frame();
  EXPECT_EQ(s->body_step, 5);
  release_survival();
}

TEST(survival_demos, the_clear_notice_of_a_complete_run) {
  struct notice_case {
    const char* what;
    uint8_t complete, team, seen, opt13;
    uint8_t seen_after, bit_after;
  };
  // A change needs a complete run, a format other than 1 and entry 79 still clear. Option 13 then
  // decides which: 0 marks entry 79 and clears bit 0x10, 1 sets the bit and leaves entry 79 alone.
  const notice_case cases[] = {
      {"first clear", 1, 0, 0, 0, 1, 0},    {"first clear, option 13", 1, 0, 0, 1, 0, 0x10},
      {"seen before", 1, 0, 1, 1, 1, 0x10}, {"team variant 1", 1, 1, 0, 1, 0, 0x10},
      {"team variant 2", 1, 2, 0, 1, 0, 0x10}, {"demo play", 0, 0, 0, 1, 0, 0x10},
  };
  for (const notice_case& c : cases) {
    CASE(c.what, 0);
    SYSTEM_WORK* s = fresh_survival();
    s->sides_in = 0;
    s->past_limit = c.complete;
    s->match_format = c.team;
    CS_Option_Work[79] = c.seen;
    CS_Option_Work[13] = c.opt13;
    s->unlock_events = 0x10 | 0x01;
    bool changes = c.complete != 0 && c.team != 1 && c.seen == 0;
    // Where the bit is expected to be set it starts clear, so 0x01 has to become 0x11. In the
    // other rows it starts set, and must be cleared or survive; bit 0x01 must survive in all of
    // them.
    if (changes && c.opt13 != 0) s->unlock_events = 0x01;
    clear_frame();
    EXPECT_EQ(CS_Option_Work[79], c.seen_after);
    EXPECT_EQ(s->unlock_events, 0x01 | c.bit_after);
  }
  release_survival();
}
