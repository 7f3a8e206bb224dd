// The win demo's steps: a won match from its set-up to the next match, the ways out when no side
// is in play, the CPU challenger's branch, network play's absent input and the quote's choice.
#include <stdint.h>
#include <string.h>

#include "port/runtime/table_call.h"
#include "tests/module/demos/presentation/after_match_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace after_match_test;

namespace {

// One frame of the win demo as its scene machine runs it.
void win_frame() {
  frame_now++;
  port_table_call<int32_t()>(win_demo_jmp__241, sys_work()->body_step, "win_demo_jmp__241");
}

// Frames until the win demo step differs from `step` (at most `limit`).
int32_t frames_in_step(uint8_t step, int32_t limit) {
  int32_t n = 0;
  while (sys_work()->body_step == step && n < limit) {
    win_frame();
    n++;
  }
  return n;
}

SYSTEM_WORK* won_by_player_1() {
  SYSTEM_WORK* s = fresh_after_match();
  s->sides_in = 1;
  s->winner = 0;
  s->continue_ok = 1;
  s->root_step = 2;
  s->scene_step = 3;
  for (PLW& p : player_work) p.team_count = 1;
  return s;
}

// A quote block of 4 KiB: the text table at +16, the count table at +208, character c's texts at
// +400 + 32c, its counts at +2000 + 8c; choice r's line table at +3000 + 8r holds r + 1 lines.
alignas(16) uint8_t quote_buffer[4096];

void put32(uint32_t offset, uint32_t v) { memcpy(&quote_buffer[offset], &v, 4); }

void make_quotes() {
  memset(quote_buffer, 0, sizeof quote_buffer);
  RAM_FREE_WORK_START = port_addr(quote_buffer) - 0x300000;
  put32(0, 16);
  put32(4, 208);
  for (uint32_t c = 0; c < 48; c++) {
    put32(16 + 4 * c, 400 + 32 * c);
    put32(208 + 4 * c, 2000 + 8 * c);
    for (uint32_t r = 0; r < 8; r++) {
      put32(400 + 32 * c + 4 * r, 3000 + 8 * r);
      quote_buffer[2000 + 8 * c + r] = static_cast<uint8_t>(r + 1);
    }
  }
}

}  // namespace

TEST(win_demo, a_won_match_from_its_set_up_to_the_next_match) {
  SYSTEM_WORK* s = won_by_player_1();
  player_work[0].stages_cleared = 4;
  load_w.busy = 1;
  win_frame();
  EXPECT_EQ(s->body_step, 0);
  EXPECT_EQ(event_count, 0);
  load_w.busy = 0;
  s->rank_hold = 0;
  win_frame();
  EXPECT_EQ(s->body_step, 1);
  EXPECT_EQ(s->flag46, 1);
  EXPECT_EQ(s->rank_hold, 0);
  const event* fade = first("fade");
  ASSERT_TRUE(fade != nullptr);
  EXPECT_EQ(fade->a, 0);
  EXPECT_EQ(fade->b, 32);
  EXPECT_EQ(fade->c, 5);
  ASSERT_TRUE(first("stream") != nullptr);
  EXPECT_EQ(first("stream")->a, 21);
  EXPECT_EQ(frames_of("Dm06_set"), 1);
  EXPECT_EQ(first("load")->a, 8);
  EXPECT_EQ(first("load_set")->a, 7);
  EXPECT_EQ(frames_of("load"), 1);  // a continue scene follows: no set 22
  EXPECT_EQ(first("LoadBin")->a, 7);
  EXPECT_EQ(static_cast<uint32_t>(first("LoadBin")->b), RAM_FREE_WORK_START + 0x300000);
  EXPECT_EQ(mes_kind, 2);

  // The scene: 120 frames of the demo counter, then the quote's 900.
  EXPECT_EQ(frames_in_step(1, 500), 120);
  EXPECT_EQ(s->seq_clock, 120);
  EXPECT_EQ(s->screen_step, 900);
  EXPECT_EQ(s->flag46, 0);
  for (int32_t i = 0; i < 5; i++) win_frame();
  EXPECT_EQ(s->body_step, 2);
  EXPECT_EQ(s->screen_step, 895);
  // A skip counts only once the quote has ended.
  skip_pressed = 1;
  win_frame();
  EXPECT_EQ(s->body_step, 2);
  mes_end = 1;
  win_frame();
  EXPECT_EQ(s->body_step, 3);
  skip_pressed = 0;
  EXPECT_EQ(frames_of("win_message"), 7);

  // After the quote: stream 28 exactly when the counter becomes 300, the end at 350.
  int32_t from = frame_now;
  EXPECT_EQ(frames_in_step(3, 500), 230);
  int32_t at[2];
  ASSERT_EQ(frames_of("stream", at, 2), 2);
  int32_t streams[2] = {0, 0};
  for (int32_t i = 0, k = 0; i < event_count; i++)
    if (strcmp(events[i].what, "stream") == 0) streams[k++] = events[i].a;
  EXPECT_EQ(streams[1], 28);
  EXPECT_EQ(at[1], from + 180);
  EXPECT_EQ(s->seq_clock, 350);
  EXPECT_EQ(s->flag46, 1);

  // The fade-out: 42 frames, then the next match with the winner's members in order.
  player_work[0].team_order[0] = 2;
  s->flag46 = 0;
  EXPECT_EQ(frames_in_step(4, 100), 42);
  EXPECT_EQ(s->body_step, 0);
  EXPECT_EQ(s->scene_step, 0);
  EXPECT_EQ(s->root_step, 2);
  EXPECT_EQ(player_work[0].team_order[0], 0);
  EXPECT_EQ(player_work[0].team_order[1], 1);
  EXPECT_EQ(player_work[0].team_order[2], 2);
  EXPECT_EQ(s->flag46, 1);
  EXPECT_EQ(s->seq_clock, 0);
  EXPECT_EQ(s->sub_step[0], 0);
  EXPECT_EQ(frames_of("stop"), 1);
  const event* out = nullptr;
  for (int32_t i = 0; i < event_count; i++)
    if (strcmp(events[i].what, "fade") == 0) out = &events[i];
  EXPECT_EQ(out->b, 0);
  EXPECT_EQ(out->c, 6);
  release_after_match();
}

TEST(win_demo, music_skip_and_the_scene_loads_without_a_continue) {
  struct music_case {
    uint8_t sides, mode, stages;
    bool fixed;
  } cases[] = {{1, 0, 4, true}, {2, 0, 4, true}, {1, 0, 3, false}, {1, 1, 4, false}, {3, 0, 4, false}};
  for (const music_case& c : cases) {
    CASE("sides", c.sides * 100 + c.mode * 10 + c.stages);
    SYSTEM_WORK* s = won_by_player_1();
    s->sides_in = c.sides;
    s->game_mode = c.mode;
    player_work[c.sides == 1 ? 0 : 1].stages_cleared = c.stages;
    win_frame();
    int32_t n = first("stream")->a;
    if (c.fixed) {
      EXPECT_EQ(n, 21);
    } else {
      EXPECT_TRUE(n >= 18 && n <= 20);
    }
  }
  CASE(nullptr, 0);
  // No continue after this scene (+62 clear): the continue scene's set and voices are loaded too.
  SYSTEM_WORK* s = won_by_player_1();
  s->continue_ok = 0;
  win_frame();
  EXPECT_EQ(frames_of("load"), 2);
  EXPECT_EQ(frames_of("cont_voice"), 1);
  // A skip during the scene ends it at once.
  for (int32_t i = 0; i < 10; i++) win_frame();
  skip_pressed = 1;
  win_frame();
  EXPECT_EQ(s->body_step, 2);
  EXPECT_EQ(s->seq_clock, 120);
  // No side in play: the ranking name entry is held from the set-up on.
  s = won_by_player_1();
  s->sides_in = 0;
  s->load_flag = 1;
  s->continue_opt = 0;
  RAM_FREE_WORK_START = static_cast<uint32_t>(port_memory_end() - 0x300000);  // the copy would leave memory
  uint32_t holes = flow_test::hole_calls("win quote block outside module memory");
  win_frame();
  EXPECT_EQ(flow_test::hole_calls("win quote block outside module memory"), holes + 1);
  EXPECT_EQ(s->rank_hold, 1);
  EXPECT_EQ(frames_of("load_req"), 0);
  EXPECT_EQ(frames_of("load_set"), 3);
  RAM_FREE_WORK_START = 0;
  release_after_match();
}

TEST(win_demo, the_quote_ends_the_match_when_no_side_is_in_play) {
  struct way_out {
    uint8_t no_boss, continue_ok, root, scene;
  } cases[] = {{1, 1, 5, 1}, {1, 0, 5, 1}, {0, 1, 3, 0}, {0, 0, 5, 0}};
  for (const way_out& c : cases) {
    CASE("no_boss/continue", c.no_boss * 10 + c.continue_ok);
    SYSTEM_WORK* s = won_by_player_1();
    s->sides_in = 0;
    s->no_boss = c.no_boss;
    s->continue_ok = c.continue_ok;
    s->straight_wins = 3;
    s->body_step = 2;
    s->screen_step = 0;
    win_frame();
    EXPECT_EQ(s->root_step, c.root);
    EXPECT_EQ(s->scene_step, c.scene);
    EXPECT_EQ(s->body_step, 0);
    EXPECT_EQ(s->straight_wins, 0);
    EXPECT_EQ(s->flag46, 1);
    EXPECT_EQ(s->rank_hold, 1);
  }
  release_after_match();
}

TEST(win_demo, a_cpu_challenger_comes_once_per_winner) {
  struct challenger_case {
    uint8_t due, met, route, step;
  } cases[] = {{1, 0, 0, 5}, {1, 1, 0, 2}, {1, 0, 1, 2}, {0, 0, 0, 2}};
  for (const challenger_case& c : cases) {
    CASE("due/met/route", c.due * 100 + c.met * 10 + c.route);
    SYSTEM_WORK* s = won_by_player_1();
    s->cpu_challenger = c.due;
    player_work[0].side_flags = c.met;
    player_work[0].extra_stage = c.route;
    s->body_step = 1;
    s->seq_clock = 119;
    s->here_flag = 0;
    s->here_step = 7;
    win_frame();
    EXPECT_EQ(s->body_step, c.step);
    EXPECT_EQ(player_work[0].side_flags & 1, c.step == 5 || c.met ? 1 : 0);
    if (c.step == 5) {
      EXPECT_EQ(s->flag46, 1);
      EXPECT_EQ(s->here_step, 0);
      win_frame();
      EXPECT_EQ(frames_of("CpuHereMain"), 1);
    }
  }
  // While the challenger interrupts the demo its steps stand still.
  CASE(nullptr, 0);
  SYSTEM_WORK* s = won_by_player_1();
  s->body_step = 1;
  s->here_flag = 1;
  win_frame();
  EXPECT_EQ(s->seq_clock, 0);
  release_after_match();
}

TEST(win_demo, network_play_reports_the_absent_input_and_stays) {
  for (uint8_t step = 1; step <= 3; step++) {
    CASE("step", step);
    SYSTEM_WORK* s = won_by_player_1();
    s->game_mode = 5;
    s->body_step = step;
    s->seq_clock = 349;
    s->screen_step = 0;
    mes_end = 1;
    skip_pressed = 1;
    uint32_t holes = flow_test::hole_calls("match_IO_read");
    win_frame();
    EXPECT_EQ(flow_test::hole_calls("match_IO_read"), holes + 1);
    EXPECT_EQ(s->body_step, step);
    EXPECT_EQ(s->seq_clock, 349);
    EXPECT_EQ(frames_of("win_message"), step == 1 ? 0 : 1);
    if (step != 1) EXPECT_EQ(first("win_message")->a, 0);
  }
  release_after_match();
}

TEST(win_demo, the_winners_quote_and_the_quotes_that_leave_the_block) {
  struct quote_case {
    const char* what;
    uint8_t member, order, character;
    uint32_t at, word;  // a block word changed for the case (0: none)
    bool empty;
  } cases[] = {
      {"the current member's character", 1, 0, 5, 0, 0, false},
      {"a member outside the team", 2, 0, 5, 0, 0, true},
      {"an order byte outside the team", 1, 3, 5, 0, 0, true},
      {"a character past the roster", 1, 0, 48, 0, 0, true},
      {"a text table past the block", 1, 0, 5, 0, 0x18B000 - 2, true},
      {"a count table past the block", 1, 0, 5, 4, 0x18B000 - 3, true},
      {"a character's counts at the block's end", 1, 0, 5, 208 + 4 * 5, 0x18B000, true},
      {"a character's texts past the block", 1, 0, 5, 16 + 4 * 5, 0x18B000 - 2, true},
  };
  for (const quote_case& c : cases) {
    CASE(c.what, 0);
    SYSTEM_WORK* s = won_by_player_1();
    s->winner = 1;
    make_quotes();
    if (c.at != 0 || c.word != 0) put32(c.at, c.word);
    PLW& w = player_work[1];
    w.team_count = 2;
    w.team_member = c.member;
    w.team_order[0] = 1;
    w.team_order[1] = c.order;
    w.team_char[0] = c.character;
    w.team_char[1] = 9;
    mes_cnt = 77;
    mes_end = 1;
    mes_r_no = 3;
    win_frame();
    EXPECT_EQ(mes_r_no, 0);
    EXPECT_EQ(mes_end, 0);
    if (c.empty) {
      EXPECT_EQ(mes_cnt, 0);
      EXPECT_EQ(mes_adrs, 0u);
      continue;
    }
    ASSERT_TRUE(mes_cnt >= 1 && mes_cnt <= 8);
    EXPECT_EQ(mes_adrs, port_addr(quote_buffer) + 3000 + 8 * static_cast<uint32_t>(mes_cnt - 1));
  }
  RAM_FREE_WORK_START = 0;
  release_after_match();
}
