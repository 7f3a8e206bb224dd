// The extra-boss endings' sequences: their steps and frames, fades, lines and messages, the
// view changes of kind 3, the shared epilogue with its objects and timed message sets, and the
// skip.
#include <stdint.h>
#include <string.h>

#include "port/runtime/ps2_float.h"
#include "tests/module/demos/endings/extra_boss_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace extra_boss_test;

namespace {

struct timed {
  int8_t message;
  uint8_t x1;
  int16_t end_frame;
  int32_t colour;
};
timed sets[4][2];

// Kind 3's step-4 set holds the flash (routine 2); the other sets hold objects of routine 0
// that live to the end of the sequence, the epilogue's figures go at its step 7.
SYSTEM_WORK* fresh_sequences(uint8_t kind) {
  SYSTEM_WORK* s = fresh_extra_boss();
  s->scene_step = 1;
  s->boss_beaten = kind;
  s->screen_sub2 = kind;
  uint8_t* tables[] = {exbs_set00_tbl,  exbs_set00_tbl + 6, exbs_set00_tbl + 12, exbs_set00_tbl1, exbs_set03_tbl,
                       exbs_set04_tbl,  exbs_set04_tbl + 6, exbs_set06_tbl,      exbs_set07_tbl,  exbs_set10_tbl,
                       exbs_set10_tbl + 6, exbs_set11_tbl, bs2_set00_tbl};
  for (uint8_t* t : tables) record(t, 0, 100, 0, 0, 0, 1);
  record(exbs_set01_tbl, 2, 100, 0, 0, 0, 1);
  const int16_t tm[16] = {100, 250, 0x7FFF, 0, 0, 0, 0, 0, 20, 10, 10, 5};
  memcpy(g_mv01_tm, tm, sizeof tm);
  memset(move0e_tm, 0, sizeof move0e_tm);  // the second view's figure hides at once, silent
  for (int32_t i = 0; i < 4; i++) {
    bs2_back_dead[i] = 7;
    sets[i][0] = {static_cast<int8_t>(40 + 2 * i), 0, 3, 1};
    sets[i][1] = {static_cast<int8_t>(41 + 2 * i), 0, 9, 2};
    mes_sub2_adrs[i] = port_addr(sets[i]);
    mes_sub2_max[i] = 1;
  }
  return s;
}

// Runs one sequence frame by frame until the ending machine leaves step 1 (or `limit` frames),
// noting the frames each step of +4 lasted and the message put in each frame.
struct run {
  int32_t steps[32][2];  // step, frames
  int32_t count;
  int32_t frames;
  int32_t message[4096];
};
run seen;

void play(int32_t (*sequence)(int32_t), int32_t limit) {
  memset(&seen, 0, sizeof seen);
  uint8_t* b = sys_bytes();
  int32_t at = b[4], length = 0;
  while (sys_work()->scene_step == 1 && seen.frames < limit) {
    frame_now = seen.frames;
    last_put = -1;
    game_trans_num = 0;
    sequence(0);
    if (seen.frames < 4096) seen.message[seen.frames] = last_put;
    seen.frames++;
    length++;
    if (b[4] != at && seen.count < 32) {
      seen.steps[seen.count][0] = at;
      seen.steps[seen.count][1] = length;
      seen.count++;
      at = b[4];
      length = 0;
    }
  }
}

int32_t frame_of_step(int32_t step) {
  int32_t f = 0;
  for (int32_t i = 0; i < seen.count; i++) {
    if (seen.steps[i][0] == step) return f;
    f += seen.steps[i][1];
  }
  return -1;
}

void expect_steps(const int32_t (*expected)[2], int32_t n) {
  ASSERT_TRUE(seen.count >= n);
  for (int32_t i = 0; i < n; i++) {
    CASE("step", expected[i][0]);
    EXPECT_EQ(seen.steps[i][0], expected[i][0]);
    EXPECT_EQ(seen.steps[i][1], expected[i][1]);
  }
}

void expect_fades(const uint32_t (*expected)[3], int32_t n) {
  int32_t k = 0;
  for (int32_t i = 0; i < event_count && i < event_room; i++) {
    if (strcmp(events[i].what, "fade") != 0) continue;
    CASE("fade", k);
    if (k < n) {
      EXPECT_EQ(static_cast<uint32_t>(events[i].a), expected[k][0]);
      EXPECT_EQ(static_cast<uint32_t>(events[i].b), expected[k][1]);
      EXPECT_EQ(static_cast<uint32_t>(events[i].c), expected[k][2]);
    }
    k++;
  }
  EXPECT_EQ(k, n);
}

}  // namespace

TEST(extra_boss_endings, kind_3_steps_fades_lines_and_messages) {
  SYSTEM_WORK* s = fresh_sequences(3);
  play(&exbs_g_ending, 6000);
  // Step 5 waits for the flash: it is made in step 4's last frame and signals in its sixth.
  const int32_t steps[][2] = {{0, 1},    {3, 600},  {4, 130},  {5, 6},    {6, 1},   {8, 30},  {9, 60},  {10, 90},
                              {11, 90},  {12, 90},  {13, 300}, {14, 300}, {15, 360}, {16, 90}, {17, 60}};
  expect_steps(steps, 15);
  const uint32_t fades[][3] = {{0xFF000000u, 10, 0}, {0xFF000000u, 1, 1},  {0xFF000000u, 30, 0}, {0xFFFFFFFFu, 90, 1},
                               {0xFFFFFFFFu, 90, 0}, {0xFFFFFFFFu, 60, 1}, {0xFFFFFFFFu, 90, 0}, {0xFFFFFFFFu, 30, 1}};
  expect_fades(fades, 8);
  // Lines: the opening, the view changes at 100 (on) and 250 (off), step 3's end, the flash,
  // step 11's end and step 12's end.
  const int32_t lines[] = {0, 2, 1, 2, 4, 2, 5};
  int32_t line_frames[8];
  ASSERT_EQ(frames_of("line", line_frames, 8), 7);
  int32_t k = 0;
  for (int32_t i = 0; i < event_count; i++)
    if (strcmp(events[i].what, "line") == 0) EXPECT_EQ(events[i].a, lines[k++]);
  EXPECT_EQ(line_frames[1], 100);
  EXPECT_EQ(line_frames[2], 250);
  EXPECT_EQ(line_frames[3], 600);
  // Message 21 through step 3 and in its last frame, none in step 4, 22 in step 9, 23 to 25 after.
  EXPECT_EQ(seen.message[1], 21);
  EXPECT_EQ(seen.message[600], 21);
  EXPECT_EQ(seen.message[601], -1);
  EXPECT_EQ(seen.message[frame_of_step(9) + 59], 22);
  EXPECT_EQ(seen.message[frame_of_step(13)], 23);
  EXPECT_EQ(seen.message[frame_of_step(16)], 25);
  // The epilogue follows: 90 frames, 20 + 10 + 10 + 5 of messages, 31 of fade; then the staff roll.
  EXPECT_EQ(seen.frames, frame_of_step(18) + 90 + 45 + 31 + 1);
  EXPECT_EQ(s->scene_step, 2);
  EXPECT_EQ(s->body_step, 0);
  EXPECT_EQ(s->sub_step[0], 0);
  int32_t streams[3];
  ASSERT_EQ(frames_of("stream", streams, 3), 2);
  EXPECT_EQ(first("stream")->a, 35);
  EXPECT_EQ(first("load")->a, 31);
  release_extra_boss();
}

TEST(extra_boss_endings, kind_3_view_changes_make_the_second_view) {
  fresh_sequences(3);
  play(&exbs_g_ending, 100);  // step 0, then 99 frames of step 3
  EXPECT_EQ(ending_free, 0);
  EXPECT_EQ(Work_chain_ctr[5], 0);
  exbs_g_ending(0);  // frame 100 of step 3: the second view with the pair of change 0
  EXPECT_EQ(ending_free, 1);
  EXPECT_EQ(scene_words()->w20, 1);
  WORK* w[3];
  ASSERT_EQ(list_works(5, w, 3), 2);
  EXPECT_EQ(exbs_routine(w[0]), 5);
  EXPECT_EQ(exbs_index(w[0]), 0);
  EXPECT_EQ(w[0]->frame_no, 12);
  EXPECT_EQ(w[0]->shown, 1);
  EXPECT_EQ(exbs_routine(w[1]), 14);
  for (int32_t f = 101; f < 250; f++) exbs_g_ending(0);
  EXPECT_EQ(ending_free, 1);
  exbs_g_ending(0);  // 250: back to the first view, the pair goes the next frame
  EXPECT_EQ(ending_free, 0);
  exbs_g_ending(0);
  exbs_g_ending(0);
  WORK* left[3];
  int32_t n = list_works(5, left, 3);
  for (int32_t i = 0; i < n; i++) EXPECT_NE(exbs_routine(left[i]), 5);
  release_extra_boss();
}

TEST(extra_boss_endings, kind_3_without_a_flash_waits_for_the_skip) {
  SYSTEM_WORK* s = fresh_sequences(3);
  record(exbs_set01_tbl, 0, 100, 0, 0, 0, 1);
  play(&exbs_g_ending, 2000);
  EXPECT_EQ(s->body_step, 5);
  skip_pressed = 1;
  exbs_g_ending(0);
  EXPECT_EQ(s->body_step, 2);
  release_extra_boss();
}

TEST(extra_boss_endings, kind_4_steps_fades_and_the_camera_sequence) {
  SYSTEM_WORK* s = fresh_sequences(4);
  // Watch +16 through step 5 (the camera target sequence decreases it once a frame).
  play(&exbs_r_ending, 1 + 480 + 600 + 59);
  EXPECT_EQ(s->body_step, 5);
  EXPECT_EQ(scene_words()->w16, 1);
  EXPECT_EQ(scene_words()->w14, 3);
  exbs_r_ending(0);  // its change frame stops the sequence at once
  EXPECT_EQ(s->body_step, 6);
  EXPECT_EQ(scene_words()->w16, 0);
  fresh_sequences(4);
  play(&exbs_r_ending, 6000);
  const int32_t steps[][2] = {{0, 1},   {3, 480}, {4, 600},  {5, 60},   {6, 60}, {7, 160},
                              {8, 1},   {9, 30},  {10, 360}, {11, 360}, {12, 90}, {13, 60}};
  expect_steps(steps, 12);
  // The red fade-out of step 7 starts in its 90th frame; the fade-in comes with step 8's end.
  const uint32_t fades[][3] = {{0xFFFF0000u, 10, 0}, {0xFFFF0000u, 60, 1}, {0xFFFF0000u, 60, 0},
                               {0xFFFF0000u, 30, 1}, {0xFFFF0000u, 30, 0}, {0xFFFFFFFFu, 60, 1},
                               {0xFFFFFFFFu, 90, 0}, {0xFFFFFFFFu, 30, 1}};
  expect_fades(fades, 8);
  int32_t fade_frames[8];
  frames_of("fade", fade_frames, 8);
  EXPECT_EQ(fade_frames[3], frame_of_step(7) + 89);
  // Messages 31 then 32 (from count 240) in step 3, 36 in step 7, 37 with its window at the end.
  EXPECT_EQ(seen.message[1], 31);
  EXPECT_EQ(seen.message[239], 31);
  EXPECT_EQ(seen.message[240], 32);
  EXPECT_EQ(seen.message[frame_of_step(7)], 36);
  EXPECT_EQ(seen.message[frame_of_step(9) + 5], -1);
  EXPECT_EQ(seen.message[frame_of_step(12) + 10], 37);
  const int32_t lines[] = {0, 2, 4, 5};
  int32_t k = 0;
  for (int32_t i = 0; i < event_count; i++)
    if (strcmp(events[i].what, "line") == 0 && k < 4) EXPECT_EQ(events[i].a, lines[k++]);
  EXPECT_EQ(k, 4);
  EXPECT_EQ(s->scene_step, 2);
  release_extra_boss();
}

TEST(extra_boss_endings, the_epilogue_sets_up_its_scene_and_times_its_message_sets) {
  SYSTEM_WORK* s = fresh_sequences(3);
  uint8_t* b = sys_bytes();
  b[5] = 1;
  load_w.busy = 1;
  EXPECT_EQ(second_ending(), 0);
  EXPECT_EQ(b[6], 0);
  EXPECT_EQ(event_count, 0);
  load_w.busy = 0;
  movers("356");
  EXPECT_EQ(second_ending(), 0);
  EXPECT_EQ(b[6], 1);
  EXPECT_EQ(first("load")->a, 31);
  EXPECT_EQ(first("stream")->a, 33);
  EXPECT_EQ(first("fade")->a, -1);
  EXPECT_EQ(first("fade")->b, 90);
  EXPECT_EQ(first("fade")->c, 0);
  // The scene's works were cleared. Its objects: the record on list 6, four rising figures on list 5, the controller on list 3.
  EXPECT_EQ(Work_chain_ctr[6], 1);
  EXPECT_EQ(Work_chain_ctr[3], 1);
  WORK* back = work_at(Work_chain_top[3]);
  EXPECT_EQ(exbs_routine(back), 0);
  EXPECT_EQ(exbs_end_step(back), 7);
  EXPECT_EQ(back->frame_no, 5);
  EXPECT_EQ(back->disp_flags, 0x401u);
  EXPECT_EQ(back->rgb[1], 0.6f);
  WORK* rise[5];
  ASSERT_EQ(list_works(5, rise, 5), 4);
  for (int32_t i = 0; i < 4; i++) {
    CASE("figure", i);
    WORK* f = rise[3 - i];
    EXPECT_EQ(exbs_routine(f), 18);
    EXPECT_EQ(exbs_index(f), i);
    EXPECT_EQ(f->timer1, 90 + 480 * i);
    EXPECT_EQ(f->timer0, 90);
    EXPECT_EQ(f->frame_no, i + 1);
    EXPECT_EQ(exbs_target(f)[1], 24.0f);
  }
  // Step 1: 90 frames with the set-up frame. Then sets 0-3 for 20, 10, 10 and 5 frames, each
  // record up to its end frame, the last record to the step's end.
  int32_t f = 1;
  while (b[6] == 1 && f < 200) {
    second_ending();
    f++;
  }
  EXPECT_EQ(f, 90);
  // A step's last frame already shows the next set; the last step's shows nothing.
  const int32_t runs[][2] = {{40, 3}, {41, 16}, {42, 4}, {43, 6}, {44, 4}, {45, 6}, {46, 4}, {47, 1}, {-1, 1}};
  int32_t shown[45];
  int32_t n = 0;
  for (const auto& r : runs)
    for (int32_t k = 0; k < r[1]; k++) shown[n++] = r[0];
  ASSERT_EQ(n, 45);
  for (int32_t i = 0; i < 45; i++) {
    CASE("message frame", i);
    last_put = -1;
    EXPECT_EQ(second_ending(), 0);
    EXPECT_EQ(last_put, shown[i]);
  }
  EXPECT_EQ(b[6], 6);
  EXPECT_EQ(ending_free, 0);
  // 31 frames of fade, then the end with the camera sequence stopped.
  scene_words()->w16 = 5;
  for (int32_t i = 0; i < 31; i++) EXPECT_EQ(second_ending(), 0);
  EXPECT_EQ(b[6], 7);
  EXPECT_EQ(second_ending(), 1);
  EXPECT_EQ(scene_words()->w16, 0);
  (void)s;
  release_extra_boss();
}

TEST(extra_boss_endings, the_rising_figures_of_the_epilogue) {
  SYSTEM_WORK* s = fresh_sequences(4);
  uint8_t* b = sys_bytes();
  b[5] = 1;
  b[6] = 2;
  WORK* back = bs2_set00();
  ASSERT_TRUE(back != nullptr);
  EXPECT_EQ(back->frame_no, 6);
  WORK* rise[4];
  list_works(5, rise, 4);
  WORK* f0 = rise[3];
  f0->pos[1] = 15.0f;  // a rise of 9 over 90 frames: 89 steps of 0.1
  for (int32_t i = 1; i < 90; i++) Work_move(5);
  EXPECT_EQ(f0->shown, 0);
  Work_move(5);
  EXPECT_EQ(f0->shown, 1);
  for (int32_t i = 0; i < 100; i++) Work_move(5);
  EXPECT_EQ(f0->phase, 2);
  EXPECT_TRUE(f0->pos[1] < 24.0f && f0->pos[1] > 23.8f);
  EXPECT_EQ(rise[2]->shown, 0);  // the second figure waits 570 frames
  // At the epilogue's step 7 it waits 85 frames, climbs 0.25 a frame for 179 and stays hidden.
  b[6] = 7;
  float top = f0->pos[1];
  for (int32_t i = 0; i < 179; i++) top = ps2_float_add(top, 0.25f);
  for (int32_t i = 0; i < 85 + 180; i++) Work_move(5);
  EXPECT_EQ(f0->phase, 4);
  Work_move(5);
  EXPECT_EQ(f0->phase, 5);
  EXPECT_EQ(f0->shown, 0);
  EXPECT_EQ(f0->pos[1], top);
  Work_move(5);
  EXPECT_TRUE(work_linked(f0));
  (void)s;
  release_extra_boss();
}

TEST(extra_boss_endings, the_skip) {
  struct row {
    const char* label;
    uint8_t kind;
    uint8_t step;        // +4 when the skip comes
    uint32_t fading;     // ScreenWork +12
    bool honoured;
  };
  const row rows[] = {
      {"kind 3, step 0", 3, 0, 0, true},    {"kind 4, step 0", 4, 0, 0, true},
      {"kind 3, step 9", 3, 9, 0, true},    {"kind 4, step 14 (epilogue)", 4, 14, 0, true},
      {"kind 3 while fading", 3, 9, 5, false}, {"kind 3, step 2", 3, 2, 0, false},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.label, i++);
    SYSTEM_WORK* s = fresh_sequences(r.kind);
    int32_t (*sequence)(int32_t) = r.kind == 3 ? &exbs_g_ending : &exbs_r_ending;
    s->body_step = r.step;
    s->gameover_timer = 20;
    screen_work()->counter = r.fading;
    skip_pressed = 1;
    sequence(0);
    skip_pressed = 0;
    if (!r.honoured) {
      EXPECT_TRUE(first("fade") == nullptr);
      EXPECT_EQ(s->body_step, r.step);
      continue;
    }
    EXPECT_EQ(s->body_step, 2);
    EXPECT_TRUE(first("stream") == nullptr);
    EXPECT_TRUE(first("line") == nullptr);
    EXPECT_EQ(Work_chain_ctr[3] + Work_chain_ctr[5] + Work_chain_ctr[6], 0);
    EXPECT_EQ(static_cast<uint32_t>(first("fade")->a), 0xFFFFFFFFu);
    EXPECT_EQ(first("fade")->b, 30);
    EXPECT_EQ(first("fade")->c, 1);
    EXPECT_EQ(first("fade_out")->a, 30);
    EXPECT_TRUE(first("sound_off") != nullptr);
    // 31 frames of fade, then the staff roll with +4..+21 cleared.
    for (int32_t f = 0; f < 30; f++) sequence(0);
    EXPECT_EQ(s->scene_step, 1);
    sequence(0);
    EXPECT_EQ(s->scene_step, 2);
    EXPECT_EQ(s->body_step, 0);
    EXPECT_EQ(s->gameover_timer, 0);
  }
  release_extra_boss();
}
