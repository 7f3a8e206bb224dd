// Screen transitions as the main loop's screen step runs them: the fade alphas frame by frame,
// the fades that end at once, the wipes' timings with their panels' paths, the sound hold of the
// wipe out, and a pool too small for the nine panels.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/flow/work.h"
#include "game/graphics/screen_work.h"
#include "game/sound/sound.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"

using flow_test::fresh_pools;
using flow_test::hole_calls;

namespace {

void fresh() {
  fresh_pools();
  Sys = port_addr(SystemWork);
  memset(SystemWork, 0, sizeof SystemWork);
  memset(ScreenWork, 0, sizeof ScreenWork);
  SysTransReset();
}

// One frame of the main loop's part: the system draw list starts empty, the screen step runs.
void frame() {
  SysTransReset();
  screen_move(0);
}

uint32_t alpha() { return screen_work()->colour >> 24; }
bool drew_screen() { return sys_trans_num == 1 && sys_trans_func[0] == port_slot_of(&draw_screen); }
bool drew_wipe() { return sys_trans_num == 1 && sys_trans_func[0] == port_slot_of(&draw_wipe); }

}  // namespace

TEST(screen_fade, alphas_frame_by_frame) {
  struct row {
    const char* label;
    int32_t mode;
    bool draws;
    bool rising;
  } rows[] = {
      {"fade in", 0, true, false},
      {"stop in", 2, false, false},
      {"stop out", 3, false, true},
  };
  for (const row& r : rows) {
    CASE(r.label, -1);
    fresh();
    screen_fade_set(0x00FF0000u, 10, r.mode);
    // 9 x 255 / 10 down to 1 x 255 / 10, or 1 x 255 / 10 up to 9 x 255 / 10.
    for (uint32_t f = 1; f <= 9; f++) {
      port_test::case_index = f;
      frame();
      uint32_t k = r.rising ? f : 10 - f;
      EXPECT_EQ(alpha(), k * 255 / 10);
      EXPECT_EQ(screen_work()->colour & 0xFFFFFFu, 0xFF0000u);
      EXPECT_EQ(screen_fade_ck(), 10 - f);
      EXPECT_EQ(drew_screen(), r.draws);
      EXPECT_EQ(screen_work()->active, 1u);
    }
    // The tenth frame ends the fade without a last draw.
    uint32_t last = alpha();
    frame();
    EXPECT_EQ(screen_work()->active, 0u);
    EXPECT_EQ(screen_fade_ck(), 0u);
    EXPECT_EQ(sys_trans_num, 0u);
    EXPECT_EQ(alpha(), last);
    frame();  // idle: the screen step runs nothing
    EXPECT_EQ(sys_trans_num, 0u);
  }
  port_test::case_index = -1;
}

TEST(screen_fade, fade_out_rises_then_holds_full) {
  fresh();
  screen_fade_set(0xFF000000u, 10, 1);
  EXPECT_EQ(sys_trans_num, 0u);  // modes 0 and 1 queue nothing at the call
  for (uint32_t f = 1; f <= 14; f++) {
    port_test::case_index = f;
    frame();
    EXPECT_EQ(alpha(), (f < 10 ? f : 10) * 255 / 10);
    EXPECT_TRUE(drew_screen());
    EXPECT_EQ(screen_work()->active, 1u);
  }
  port_test::case_index = -1;
  EXPECT_EQ(alpha(), 255u);
  EXPECT_EQ(screen_fade_ck(), 0u);
}

// Only red, green and blue of the given colour matter: 0 and 0xFF000000 give the same words.
TEST(screen_fade, opaque_and_clear_black_fade_alike) {
  uint32_t words[2][6];
  const uint32_t colours[2] = {0u, 0xFF000000u};
  for (int32_t c = 0; c < 2; c++) {
    fresh();
    screen_fade_set(colours[c], 6, 0);
    for (int32_t f = 0; f < 6; f++) {
      frame();
      words[c][f] = screen_work()->colour;
    }
  }
  for (int32_t f = 0; f < 6; f++) EXPECT_EQ(words[0][f], words[1][f]);
  EXPECT_EQ(words[0][0], 212u << 24);  // 5 x 255 / 6
}

TEST(screen_fade, set_queues_the_draw_for_modes_above_one) {
  for (int32_t mode = 0; mode <= 6; mode++) {
    CASE("mode", mode);
    fresh();
    screen_fade_set(0x123456u, 20, mode);
    SCREEN_WORK* s = screen_work();
    EXPECT_EQ(s->active, 1u);
    EXPECT_EQ(s->mode, static_cast<uint32_t>(mode));
    EXPECT_EQ(s->colour, 0x123456u);
    EXPECT_EQ(s->counter, 20u);
    EXPECT_EQ(s->total, 20u);
    EXPECT_EQ(s->step, 0u);
    EXPECT_EQ(sys_trans_num, mode > 1 ? 1u : 0u);
    if (mode > 1) EXPECT_EQ(sys_trans_func[0], port_slot_of(&draw_screen));
  }
}

// A total of 0 is a finished fade, never a division by 0.
TEST(screen_fade, zero_frames_or_zero_total) {
  struct row {
    const char* label;
    int32_t mode;
    uint32_t counter;  // written over the record after the set-up
    bool active_after;
    bool draws;
    uint32_t alpha_after;
  } rows[] = {
      {"fade in ends in its first step", 0, 0, false, false, 0x12},
      {"fade in written with counter 5", 0, 5, false, false, 0x12},
      {"stop in ends", 2, 0, false, false, 0x12},
      {"stop out writes 255 and ends", 3, 0, false, false, 255},
      {"stop out written with counter 5", 3, 5, false, false, 255},
      {"fade out draws 255", 1, 0, true, true, 255},
      {"fade out written with counter 5", 1, 5, true, true, 255},
  };
  for (const row& r : rows) {
    CASE(r.label, -1);
    fresh();
    screen_fade_set(0x12000000u, 0, r.mode);
    screen_work()->counter = r.counter;
    for (int32_t f = 0; f < 2 && screen_work()->active; f++) {
      frame();
      EXPECT_EQ(drew_screen(), r.draws);
    }
    EXPECT_EQ(screen_work()->active != 0, r.active_after);
    EXPECT_EQ(alpha(), r.alpha_after);
  }
}

TEST(screen_fade, init_clears_the_record_and_the_panels) {
  fresh();
  screen_fade_set(0xFFFFFFFFu, 10, 6);
  frame();
  EXPECT_EQ(Work_chain_ctr[wipe_panel_list], 9);
  screen_init();
  for (uint32_t i = 0; i < 8; i++) EXPECT_EQ(ScreenWork[i], 0u);
  EXPECT_EQ(Work_chain_ctr[wipe_panel_list], 0);
  EXPECT_EQ(Work_chain_top[wipe_panel_list], 0u);
}

namespace {

// Panel places that every move reaches exactly: closing panels start at entry 7 (-640) and move
// 160 x (kind + 1) in five steps; opening panels go to -640 (kinds 0-3) or 1280 (kinds 4-6).
const float pos_x[9] = {-480, -320, -160, 0, 160, 320, 480, -640, 1280};
// Row 0: half the opening wait; row 1: 12 minus the opening moves (12 and 20 leave none).
const int16_t open_rows[18] = {0, 1, 2, 3, 0, 1, 2, 3, 0, /* row 1 */ 4, 2, 0, 12, 5, 6, 20, 0, 0};
const int16_t close_wait[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};

void wipe_tables() {
  for (int32_t k = 0; k < 9; k++) {
    wipe_pos_tbl__159[3 * k] = pos_x[k];
    wipe_pos_tbl__159[3 * k + 1] = 10.0f * k;
    wipe_pos_tbl__159[3 * k + 2] = static_cast<float>(k);
  }
  memcpy(wipe_wait_tbl2__161, open_rows, sizeof open_rows);
  memcpy(wipe_wait_tbl__160, close_wait, sizeof close_wait);
}

WORK* panel(uint32_t kind) {
  for (uint32_t a = Work_chain_top[wipe_panel_list]; a != 0; a = work_at(a)->next) {
    if (work_at(a)->kind[0] == kind) return work_at(a);
  }
  return nullptr;
}

struct path {
  int32_t first_move, last_move;  // frames after the set-up frame; -1 never
  float start_x, end_x;
  float y, z;
};

// Runs the wipe until `frames` frames after its set-up frame and follows each panel's x.
void follow(path* paths, int32_t frames) {
  frame();  // the set-up frame
  float x[9];
  for (uint32_t k = 0; k < 9; k++) {
    WORK* w = panel(k);
    ASSERT_TRUE(w != nullptr);
    x[k] = w->pos[0];
    paths[k] = {-1, -1, x[k], x[k], w->pos[1], w->pos[2]};
  }
  for (int32_t f = 1; f <= frames; f++) {
    frame();
    for (uint32_t k = 0; k < 9; k++) {
      WORK* w = panel(k);
      if (w == nullptr) continue;
      if (w->pos[0] != x[k]) {
        if (paths[k].first_move < 0) paths[k].first_move = f;
        paths[k].last_move = f;
        x[k] = w->pos[0];
      }
      paths[k].end_x = x[k];
    }
  }
}

}  // namespace

TEST(screen_wipe, wipe_in_opens_and_ends_33_frames_after_its_set_up) {
  fresh();
  wipe_tables();
  SystemWork[259] = 1;
  screen_fade_set(0xFFFFFFFFu, 0, 5);  // the wipes do not use the total
  frame();
  EXPECT_TRUE(drew_wipe());
  EXPECT_EQ(SystemWork[46], 1);
  EXPECT_EQ(screen_work()->step, 1u);
  EXPECT_EQ(screen_fade_ck(), 32u);
  ASSERT_EQ(Work_chain_ctr[wipe_panel_list], 9);
  int32_t ended = -1;
  for (int32_t f = 1; f <= 40 && ended < 0; f++) {
    frame();
    if (screen_work()->active == 0) ended = f;
  }
  EXPECT_EQ(ended, 33);
  EXPECT_EQ(SystemWork[46], 0);  // a human side is in
  EXPECT_EQ(Work_chain_ctr[wipe_panel_list], 0);
  for (uint32_t i = 0; i < 8; i++) EXPECT_EQ(ScreenWork[i], 0u);

  // Without a human side the wipe flag stays.
  fresh();
  screen_fade_set(0, 0, 5);
  for (int32_t f = 0; f <= 33; f++) frame();
  EXPECT_EQ(screen_work()->active, 0u);
  EXPECT_EQ(SystemWork[46], 1);
}

TEST(screen_wipe, opening_panels_wait_move_and_land_on_their_targets) {
  fresh();
  wipe_tables();
  screen_fade_set(0, 0, 5);
  path p[9];
  follow(p, 32);
  for (int32_t k = 0; k < 9; k++) {
    CASE("kind", k);
    EXPECT_EQ(p[k].start_x, pos_x[k]);
    EXPECT_EQ(p[k].y, 10.0f * k);
    EXPECT_EQ(p[k].z, static_cast<float>(k));
    if (k > 6) {
      EXPECT_EQ(p[k].first_move, -1);  // placed at their own entries, never moved
      continue;
    }
    int32_t wait = 2 * open_rows[k];
    int32_t moves = 12 - open_rows[9 + k];
    if (moves < 1) moves = 1;
    // A wait of W holds W + 1 frames after the set-up; then one move a frame.
    EXPECT_EQ(p[k].first_move, wait + 2);
    EXPECT_EQ(p[k].last_move, wait + 1 + moves);
    EXPECT_EQ(p[k].end_x, k <= 3 ? -640.0f : 1280.0f);
  }
}

TEST(screen_wipe, wipe_out_closes_silenced_and_holds_41_frames_after_its_set_up) {
  fresh();
  wipe_tables();
  CS_Option_Work[12] = 1;  // effects on, so the wipe's own sound is requested
  screen_fade_set(0, 0, 6);
  path p[9];
  follow(p, 0);
  EXPECT_EQ(port_sd_request_suppress, 1);  // requests after the set-up are dropped
  EXPECT_EQ(screen_fade_ck(), 40u);
  int32_t holding = -1;
  for (int32_t f = 1; f <= 45; f++) {
    frame();
    EXPECT_TRUE(drew_wipe());
    if (holding < 0 && port_sd_request_suppress == 0) holding = f;
    if (holding < 0) EXPECT_EQ(port_sd_request_suppress, 1);
  }
  EXPECT_EQ(holding, 41);
  // The closed screen holds: still active in its last step, the panels kept.
  EXPECT_EQ(screen_work()->active, 1u);
  EXPECT_EQ(screen_work()->step, 2u);
  EXPECT_EQ(Work_chain_ctr[wipe_panel_list], 9);
  CS_Option_Work[12] = 0;
}

TEST(screen_wipe, closing_panels_start_off_screen_and_move_five_times) {
  fresh();
  wipe_tables();
  screen_fade_set(0, 0, 6);
  path p[9];
  follow(p, 20);
  for (int32_t k = 0; k < 9; k++) {
    CASE("kind", k);
    EXPECT_EQ(p[k].start_x, -640.0f);  // entry 7
    EXPECT_EQ(p[k].y, 70.0f);
    EXPECT_EQ(p[k].z, 7.0f);
    if (k > 6) {
      EXPECT_EQ(p[k].first_move, -1);
      continue;
    }
    EXPECT_EQ(p[k].first_move, close_wait[k] + 2);
    EXPECT_EQ(p[k].last_move, close_wait[k] + 6);
    EXPECT_EQ(p[k].end_x, pos_x[k]);
  }
  port_sd_request_suppress = 0;
}

TEST(screen_wipe, set_up_repeats_until_nine_works_are_free) {
  fresh();
  wipe_tables();
  // Leave eight free works.
  WORK* held = nullptr;
  while (Work_free_ctr > 8) held = Pull_work(nullptr, 0, pull_end);
  ASSERT_TRUE(held != nullptr);
  screen_fade_set(0, 0, 5);
  for (int32_t f = 0; f < 3; f++) {
    CASE("frame", f);
    frame();
    EXPECT_EQ(screen_work()->step, 0u);
    EXPECT_EQ(Work_chain_ctr[wipe_panel_list], 8);  // made again each frame, none lost
    EXPECT_EQ(Work_free_ctr, 0);
    EXPECT_EQ(screen_fade_ck(), 0u);
  }
  Push_work(held);
  frame();
  EXPECT_EQ(screen_work()->step, 1u);
  EXPECT_EQ(Work_chain_ctr[wipe_panel_list], 9);
  EXPECT_EQ(screen_fade_ck(), 32u);
}

TEST(screen_wipe, a_step_past_the_table_is_a_hole) {
  fresh();
  screen_fade_set(0, 0, 5);
  screen_work()->step = 3;
  uint32_t before = hole_calls("wipe_in_jmp__87");
  frame();
  EXPECT_EQ(hole_calls("wipe_in_jmp__87"), before + 1);
  EXPECT_TRUE(drew_wipe());
  EXPECT_EQ(screen_work()->active, 1u);
}
