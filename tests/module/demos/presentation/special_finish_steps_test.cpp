// The special finishes' pieces frame by frame: the special KO's core, shards, flash and rays,
// and the finishing moves' spinning, stretching and keyed pieces.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "tests/module/demos/presentation/present_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace present_test;

namespace {

constexpr uint32_t finish_list = 5;

bool near(float a, float b, float eps) { return fabsf(a - b) < eps; }

// Frames of list 5 until the piece is hidden (its frame number, counted from 1), at most `max`.
int32_t frames_until_hidden(PRESENT_WORK* p, int32_t max) {
  for (int32_t f = 1; f <= max; f++) {
    bool was_shown = p->shown != 0;
    Work_move(finish_list);
    if (was_shown && p->shown == 0) return f;
  }
  return -1;
}

}  // namespace

TEST(special_finish_steps, special_ko_core_shards_flash_and_rays) {
  for (uint32_t i = 0; i < 20; i++) {
    const float rec[3] = {50.0f + i, 40.0f, 0.7f};
    memcpy(dm09_01_04_arrive + 3 * i, rec, 12);
  }
  flow_test::fresh_game();
  dm09_spko_set_vanilla();
  PRESENT_WORK* p[23];
  ASSERT_EQ(made_at_tail(finish_list, p, 23), 23);
  PRESENT_WORK *core = p[0], *shard = p[1], *flash = p[20], *ray = p[22];

  flow_test::watch_sounds();
  Work_move(finish_list);  // frame 1: every piece sets itself up
  EXPECT_EQ(core->shown, 1);
  EXPECT_EQ(shard->shown, 0);
  EXPECT_EQ(flash->shown, 0);
  EXPECT_EQ(ray->shown, 1);
  for (int32_t f = 2; f <= 11; f++) Work_move(finish_list);
  // Ten frames: the core's depth scale 0.08 up, its red 0.015.
  EXPECT_TRUE(near(core->scale[2], 0.08f, 1e-5f));
  EXPECT_TRUE(near(core->colour[0], 0.015f, 1e-5f));
  EXPECT_TRUE(near(ray->angle[0], 60.0f - 10 * 90.0f / 160.0f, 1e-4f));  // part 28 turns from 60 to -30

  // The flash shows on its 40th frame.
  flow_test::fresh_game();
  dm09_spko_set_vanilla();
  made_at_tail(finish_list, p, 23);
  core = p[0];
  shard = p[1];
  flash = p[20];
  int32_t flash_shown = 0, shard_shown = 0, core_hidden = 0, sound_at = 0;
  for (int32_t f = 1; f <= 170; f++) {
    flow_test::sound_count = 0;
    Work_move(finish_list);
    if (!flash_shown && flash->shown) flash_shown = f;
    if (!shard_shown && shard->shown) shard_shown = f;
    if (!core_hidden && f > 1 && core->shown == 0) core_hidden = f;
    if (flow_test::sound_count && flow_test::sounds[0].id == 107) sound_at = f;
    if (f == shard_shown) {
      EXPECT_EQ(shard->frame, 30);
      EXPECT_TRUE(near(shard->alpha_step, 1.0f / 30.0f, 1e-6f));
      EXPECT_TRUE(near(shard->colour[0], 0.15f, 1e-6f));
      // 465 distance units over 30 frames; the red step took the target's x.
      EXPECT_TRUE(near(shard->step[1], 40.0f / 465.0f, 1e-6f));
      EXPECT_TRUE(near(shard->step[0], 0.0015f / 465.0f, 1e-9f));
    }
    // Speeds a, 2a, ..., 29a before it hides on its 30th flying frame.
    if (shard_shown && f == shard_shown + 29) {
      EXPECT_EQ(shard->shown, 1);
      EXPECT_TRUE(near(shard->pos[1], 40.0f * 435 / 465, 1e-3f));
      EXPECT_TRUE(near(shard->scale[2], 1.0f - 0.3f * 435 / 465, 1e-4f));
      EXPECT_TRUE(near(shard->pos[0], 0.0015f * 435 / 465, 1e-6f));
      EXPECT_TRUE(near(shard->alpha, 1.0f / 30.0f, 1e-5f));
    }
    if (shard_shown && f == shard_shown + 30) EXPECT_EQ(shard->shown, 0);
  }
  flow_test::unwatch_sounds();
  EXPECT_EQ(flash_shown, 40);  // the flash waits 40 frames
  EXPECT_EQ(shard_shown, 101);
  EXPECT_EQ(core_hidden, 101);
  EXPECT_EQ(sound_at, 101);
  EXPECT_EQ(Work_chain_ctr[finish_list], 0);  // all gone within 170 frames
}

TEST(special_finish_steps, flash_darkens_and_rays_run_160_frames) {
  flow_test::fresh_game();
  dm09_spko_set_vanilla();
  PRESENT_WORK* p[23];
  made_at_tail(finish_list, p, 23);
  PRESENT_WORK *flash = p[20], *ray = p[21];
  for (int32_t f = 1; f <= 40 + 60; f++) Work_move(finish_list);
  EXPECT_TRUE(near(flash->scale[2], 0.8f * 59 / 60, 1e-5f));  // grown in the frames its count runs
  EXPECT_EQ(flash->phase, 2);
  EXPECT_EQ(flash->colour[0], 1.0f);
  Work_move(finish_list);
  EXPECT_TRUE(near(flash->colour[1], 1.0f - 1.0f / 30.0f, 1e-6f));
  EXPECT_EQ(ray->shown, 1);
  // Rays: steps over 160 frames toward (-60 degrees, scale 0.7, depth -770).
  EXPECT_TRUE(near(ray->step[2], 230.0f / 160.0f, 1e-5f));
  int32_t hidden = frames_until_hidden(ray, 100);
  EXPECT_EQ(101 + hidden, 161);
  EXPECT_TRUE(near(ray->pos[2], -1000.0f + 230.0f * 159 / 160, 1e-2f));
  EXPECT_TRUE(near(ray->scale[0], 1.0f - 0.3f * 159 / 160, 1e-4f));
}

TEST(special_finish_steps, finishing_move_pieces_by_their_own_frames) {
  flow_test::fresh_game();
  const int16_t tm[5] = {1, 11, 21, 31, 41};
  const float scl[10] = {0, 0, 3, 5, 1, 1, 2, 2, 1, 1};
  memcpy(dm09_02_0000_tm, tm, sizeof tm);
  memcpy(dm09_02_0000_scl, scl, sizeof scl);
  memset(rimtaso_init_scl, 0, sizeof rimtaso_init_scl);
  dm09_rimtaso_set();
  PRESENT_WORK* p[3];
  ASSERT_EQ(made_at_head(finish_list, p, 3), 3);
  struct seen {
    int32_t faded, hidden;
  } s[3] = {};
  float spin_at_41 = 0;
  for (int32_t f = 1; f <= 80; f++) {
    Work_move(finish_list);
    if (f == 1) EXPECT_EQ(p[2]->draw_flags & 0x6u, 0x6u);
    if (f == 10) {
      // Piece 0 at its first key: scale (3, 5) from (1, 1) over frames 1 to 10.
      EXPECT_TRUE(near(p[0]->scale[0], 3.0f, 1e-5f));
      EXPECT_TRUE(near(p[0]->scale[1], 5.0f, 1e-5f));
    }
    if (f == 40) spin_at_41 = p[0]->angle[2];
    for (uint32_t i = 1; i < 3; i++) {
      if (!s[i].faded && (p[i]->draw_flags & 0x20)) s[i].faded = f;
      if (!s[i].hidden && p[i]->shown == 0) s[i].hidden = f;
    }
    if (f == 20) EXPECT_TRUE(near(p[1]->step[0], 1.0f / 28.0f, 1e-6f));
    if (f == 50) EXPECT_TRUE(near(p[2]->step[0], 1.0f / 20.0f, 1e-6f));
    if (f == 41) {
      EXPECT_EQ(p[0]->shown, 0);  // its last key
      EXPECT_EQ(Work_chain_ctr[finish_list], 3);
    }
    if (f == 42) EXPECT_EQ(Work_chain_ctr[finish_list], 2);
  }
  EXPECT_EQ(spin_at_41, 120.0f);  // 3 degrees a frame
  EXPECT_EQ(s[1].faded, 20);
  EXPECT_EQ(s[1].hidden, 48);
  EXPECT_EQ(s[2].faded, 50);
  EXPECT_EQ(s[2].hidden, 70);
  EXPECT_EQ(Work_chain_ctr[finish_list], 0);
}

TEST(special_finish_steps, board_colour_keys_and_fade) {
  flow_test::fresh_game();
  const int16_t tm[7] = {0, 10, 20, 30, 40, 50, 60};
  memcpy(dm09_02_0003_tm, tm, sizeof tm);
  for (uint32_t k = 0; k < 7; k++) {
    const float rgb[3] = {0.1f * k, 0.0f, 0.05f * k};
    memcpy(dm09_02_0003_rgb + 3 * k, rgb, 12);
  }
  dm09_rimtaso_set2();
  PRESENT_WORK* b[1];
  ASSERT_EQ(made_at_head(finish_list, b, 1), 1);
  PRESENT_WORK* board = b[0];
  for (int32_t f = 1; f <= 10; f++) Work_move(finish_list);
  // A key frame only sets the steps: frames 2 to 9 of the nine toward the first key.
  EXPECT_TRUE(near(board->colour[0], 0.1f * 8 / 9, 1e-5f));
  EXPECT_TRUE(near(board->colour[2], 0.05f * 8 / 9, 1e-5f));
  EXPECT_EQ(board->alpha, 0.9f);  // the fade starts at its own frame 50
  for (int32_t f = 11; f <= 59; f++) Work_move(finish_list);
  EXPECT_TRUE(board->alpha < 0.9f);
  EXPECT_EQ(board->shown, 1);
  Work_move(finish_list);
  EXPECT_EQ(board->shown, 0);  // at the last key frame, whatever the alpha
  Work_move(finish_list);
  EXPECT_EQ(Work_chain_ctr[finish_list], 0);
}

TEST(special_finish_steps, indices_past_the_tables_are_holes) {
  flow_test::fresh_game();
  PRESENT_WORK* p = present_pull(finish_list, pull_top, port_slot_of(&dm09_01_move), 4);
  uint32_t holes = flow_test::hole_calls("dm09_01_move_jp__38[4]");
  Work_move(finish_list);
  EXPECT_EQ(flow_test::hole_calls("dm09_01_move_jp__38[4]"), holes + 1);
  p->move = port_slot_of(&dm09_02_move);
  p->index = 9;
  holes = flow_test::hole_calls("dm09_02_move_jp__38[9]");
  Work_move(finish_list);
  EXPECT_EQ(flow_test::hole_calls("dm09_02_move_jp__38[9]"), holes + 1);
}
