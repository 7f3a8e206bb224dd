// The groove gauges' moving pieces: fills at their limits, full signs, shines and flickers, N's
// stocks and markers, S and K during MAX, and the K stock sound.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/cockpit.h"
#include "game/sound/sound.h"
#include "tests/module/flow/hud_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace hud_test;

namespace {

// The bar fill the vitality bar computes: 0.5 x (1 - v / m) under the console float rules.
float expected_fill(int32_t v, int32_t m) {
  // The same helper calls as the game's float rules need, since the tests compare with EXPECT_EQ
  // and a host division could differ in the last bit. The result runs backwards: v = 0 gives 0.5
  // (empty), v = m gives 0.0 (full), and 72 of 144 gives 0.25.
  float r = ps2_float_div(ps2_float_value(ps2_float_from_int(v)), ps2_float_value(ps2_float_from_int(m)));
  return ps2_float_mul(0.5f, ps2_float_sub_aligned(1.0f, r));
}

// Every piece goes on list 6, so one Work_move(6) steps all the pieces of a test together; kind
// lands in kind[0], which picks the part the step plays.
WORK* gauge_piece(void (*step)(WORK*), PLW* p, uint8_t kind) { return piece(step, 6, p, kind); }

int32_t stock_sounds;
int32_t stock_sound_id;
// Keeps a running count and only the latest id, so a test zeroes stock_sounds before it hooks this
// in.
void record_request(int32_t, int32_t id, int32_t, int32_t) {
  stock_sounds++;
  stock_sound_id = id;
}

}  // namespace

TEST(groove_gauges, c_level_and_segments) {
  struct row {
    int16_t gauge;
    uint8_t side;
    int16_t label, level;  // -1 hidden
  };
  // The level picture is the label's plus the number of whole 56-point steps: 168 / 56 = 3 gives
  // 80 + 3 = 83. Side 1 counts from 90 instead of 80. At 55 not even one step is filled, so both
  // pieces hide.
  const row rows[] = {{55, 0, -1, -1}, {56, 0, 80, 81}, {56, 1, 90, 91}, {168, 0, 80, 83}, {0, 1, -1, -1}};
  int i = 0;
  for (const row& r : rows) {
    CASE("gauge", i++);
    // Each row needs new pools, or the pieces of the row before would still be on list 6 and be
    // stepped too.
    fresh();
    PLW* p = &player_work[r.side];
    p->groove_gauge = r.gauge;
    WORK* label = gauge_piece(&pit01_mv02_c0, p, 0);
    WORK* level = gauge_piece(&pit01_mv02_c0, p, 1);
    Work_move(6);
    EXPECT_EQ(label->shown, r.label >= 0 ? 1 : 0);
    EXPECT_EQ(level->shown, r.level >= 0 ? 1 : 0);
    if (r.label >= 0) EXPECT_EQ(label->frame_no, r.label);
    if (r.level >= 0) EXPECT_EQ(level->frame_no, r.level);
  }

  // Segment 1 starts at 56: half full at 84, full at 112, where its shine starts.
  fresh();
  // The test writes its own start value and position for segment 1, so the numbers below follow
  // from these two lines.
  gauge_tbl__273[1] = 56;
  gauge_bar_pos__272[1] = 2.5f;
  PLW* p = p2();
  WORK* seg = gauge_piece(&pit01_mv02_c1, p, 1);
  p->groove_gauge = 84;
  Work_move(6);
  // (84 - 56) / 56 = 0.5.
  EXPECT_EQ(seg->scale_x, 0.5f);
  EXPECT_EQ(seg->frame_no, 87);
  // Side 1 mirrors the segment: the table's 2.5 comes out negated, and flag 0x4000 is set.
  EXPECT_EQ(seg->pos[0], -2.5f);
  EXPECT_TRUE((seg->disp_flags & 0x4000) != 0);
  // Below the segment's start the fill stops at 0 and does not go negative.
  p->groove_gauge = 30;
  Work_move(6);
  EXPECT_EQ(seg->scale_x, 0.0f);
  // 55 of 56 points: one short of full, so the shine must not have started.
  p->groove_gauge = 111;
  Work_move(6);
  EXPECT_EQ(seg->rtn[0], 0);
  // 200 lies 144 points past the start, yet the fill is held at 1.0.
  p->groove_gauge = 200;
  Work_move(6);
  EXPECT_EQ(seg->scale_x, 1.0f);
  EXPECT_EQ(seg->rtn[0], 1);
  // The scroll begins at 0 in the frame after the segment filled and gains 0.025 a frame, so the
  // last pass here sees 39 x 0.025 = 0.975.
  for (int f = 0; f < 40; f++) {
    Work_move(6);
    EXPECT_EQ(seg->tex_scroll[0], ps2_float_mul(0.025f, static_cast<float>(f)));
  }
  Work_move(6);  // the shine wraps after 40 frames
  EXPECT_EQ(seg->tex_scroll[0], 0.0f);
  // Falling under 112 ends the shine and clears its scroll within the same frame.
  p->groove_gauge = 100;
  Work_move(6);
  EXPECT_EQ(seg->rtn[0], 0);
  EXPECT_EQ(seg->tex_scroll[0], 0.0f);
}

TEST(groove_gauges, a_and_p_bars_at_full) {
  fresh();
  PLW* p = p1();
  WORK* sign = gauge_piece(&pit01_mv02_a0, p, 0);
  WORK* bar = gauge_piece(&pit01_mv02_a1, p, 0);
  // One point under the limit of 144: the bar is nearly full, but the sign has to stay hidden.
  p->groove_gauge = 143;
  frames(6, 2);
  EXPECT_EQ(bar->tex_scroll[0], expected_fill(143, 144));
  EXPECT_EQ(bar->frame_no, 96);
  EXPECT_EQ(sign->shown, 0);
  p->groove_gauge = 144;
  Work_move(6);
  // Zero scroll is the full bar here, as 0.5 x (1 - 144 / 144) = 0.
  EXPECT_EQ(bar->tex_scroll[0], 0.0f);
  EXPECT_EQ(sign->shown, 1);
  EXPECT_EQ(sign->frame_no, 100);
  // The full bar flickers in v, five frames each way.
  float v[15];
  for (float& x : v) {
    Work_move(6);
    x = bar->tex_scroll[1];
  }
  // Frames 0 to 4 give 0, 5 to 9 give 0.004, and 10 to 14 give 0 again.
  for (int f = 0; f < 15; f++) EXPECT_EQ(v[f], (f / 5) % 2 ? 0.004f : 0.0f);
  // Below 144 the bar shows empty for a frame, then follows the gauge.
  p->groove_gauge = 72;
  Work_move(6);
  EXPECT_EQ(bar->tex_scroll[0], 0.5f);
  EXPECT_EQ(bar->tex_scroll[1], 0.0f);
  Work_move(6);
  EXPECT_EQ(bar->tex_scroll[0], 0.25f);

  fresh();
  p = p2();
  WORK* psign = gauge_piece(&pit01_mv02_p0, p, 0);
  WORK* pbar = gauge_piece(&pit01_mv02_p1, p, 0);
  p->groove_gauge = 191;
  frames(6, 2);
  EXPECT_EQ(pbar->tex_scroll[0], expected_fill(191, 192));
  EXPECT_EQ(pbar->frame_no, 116);
  EXPECT_EQ(psign->shown, 0);
  p->groove_gauge = 192;
  Work_move(6);
  EXPECT_EQ(pbar->frame_no, 117);
  // The full P bar scrolls from -0.005 through 0.0 to 0.025, so its first step is smaller than the
  // next one.
  EXPECT_EQ(pbar->tex_scroll[0], -0.005f);
  EXPECT_EQ(psign->frame_no, 119);
  Work_move(6);
  EXPECT_EQ(pbar->tex_scroll[0], 0.0f);
  Work_move(6);
  EXPECT_EQ(pbar->tex_scroll[0], 0.025f);
  // Leaving full takes two frames: the first shows the empty bar at 0.5, the second brings back
  // picture 116.
  p->groove_gauge = 191;
  Work_move(6);
  EXPECT_EQ(pbar->tex_scroll[0], 0.5f);
  Work_move(6);
  EXPECT_EQ(pbar->frame_no, 116);
}

TEST(groove_gauges, s_lamp_and_bar) {
  fresh();
  PLW* p = p2();
  WORK* lamp = gauge_piece(&pit01_mv02_s0, p, 0);
  WORK* bar = gauge_piece(&pit01_mv02_s1, p, 0);
  p->groove_gauge = 50;
  Work_move(6);
  EXPECT_EQ(lamp->frame_no, 130);
  EXPECT_EQ(bar->scale_x, 0.5f);
  EXPECT_EQ(bar->pos[0], 1.405f);
  EXPECT_EQ(bar->frame_no, 128);
  p->groove_gauge = 150;
  p->max_timer = 300;
  frames(6, 3);
  EXPECT_EQ(bar->scale_x, 1.0f);
  EXPECT_EQ(lamp->frame_no, 131);
  EXPECT_EQ(lamp->phase, 2);
  p->max_timer = 0;
  // The gauge is still 150 here, so it is the end of the MAX timer, not the gauge, that turns the
  // lamp back to 130.
  frames(6, 2);
  EXPECT_EQ(lamp->frame_no, 130);
}

TEST(groove_gauges, n_stocks_markers_and_max_bar) {
  struct row {
    int16_t gauge;
    float bar;
    int32_t markers;
  };
  // A stock is 72 points and the bar shows the remainder: 215 = 2 x 72 + 71 gives two markers and
  // 71/72. An exact 144 leaves the bar empty, but 216, the third stock, shows it full.
  const row rows[] = {{216, 1.0f, 3}, {215, 71.0f / 72.0f, 2}, {71, 71.0f / 72.0f, 0}, {144, 0.0f, 2}};
  int i = 0;
  for (const row& r : rows) {
    CASE("gauge", i++);
    fresh();
    PLW* p = p1();
    p->groove_gauge = r.gauge;
    WORK* bar = gauge_piece(&pit01_mv02_n1, p, 0);
    WORK* m[6];
    // Kinds 1 to 3 are the markers and 4 to 6 their flashes; kind 0 is the lamp, tested further
    // down.
    for (uint8_t k = 0; k < 6; k++) m[k] = gauge_piece(&pit01_mv02_n0, p, static_cast<uint8_t>(k + 1));
    frames(6, 2);
    EXPECT_EQ(bar->scale_x, r.bar);
    EXPECT_EQ(bar->pos[0], -2.8491f);
    int32_t markers = 0, flashes = 0;
    for (uint32_t k = 0; k < 3; k++) markers += m[k]->shown;
    for (uint32_t k = 3; k < 6; k++) flashes += m[k]->shown;
    EXPECT_EQ(markers, r.markers);
    EXPECT_EQ(flashes, r.markers);
  }

  // A marker lost while pulsing hides at once.
  fresh();
  // Each entry holds its own index, so a position tells which entry was read: kind 3 on side 1
  // must give 5.0.
  for (uint32_t k = 0; k < 6; k++) mark_pos__412[k] = static_cast<float>(k);
  PLW* p = p2();
  p->groove_gauge = 216;
  WORK* third = gauge_piece(&pit01_mv02_n0, p, 3);
  frames(6, 5);
  EXPECT_EQ(third->shown, 1);
  EXPECT_EQ(third->frame_no, 139);
  EXPECT_EQ(third->pos[0], 5.0f);
  EXPECT_TRUE(third->rgb[0] > 0.1875f);  // pulsing
  // 200 holds only two whole stocks, so the third marker has to go.
  p->groove_gauge = 200;
  Work_move(6);
  EXPECT_EQ(third->shown, 0);
  EXPECT_EQ(third->phase, 0);

  // The lamp: in network play lit above 215, otherwise during MAX.
  fresh();
  p = p1();
  WORK* lamp = gauge_piece(&pit01_mv02_n0, p, 0);
  // A full gauge alone leaves the lamp at 136; the same gauge with game_mode 5 lights it as 137.
  p->groove_gauge = 216;
  Work_move(6);
  EXPECT_EQ(lamp->frame_no, 136);
  sys_work()->game_mode = 5;
  Work_move(6);
  EXPECT_EQ(lamp->frame_no, 137);

  // The MAX time bar divides by the time seen when it appeared, unclamped.
  fresh();
  p = p1();
  WORK* label = gauge_piece(&pit01_mv02_n1, p, 1);
  WORK* tbar = gauge_piece(&pit01_mv02_n1, p, 2);
  Work_move(6);
  EXPECT_EQ(tbar->shown, 0);
  EXPECT_EQ(label->shown, 0);
  // 400 becomes the divisor, so the later values read 100 / 400 = 0.25 and 800 / 400 = 2.0.
  p->max_timer = 400;
  Work_move(6);
  EXPECT_EQ(tbar->shown, 1);
  EXPECT_EQ(tbar->frame_no, 141);
  EXPECT_EQ(label->frame_no, 140);
  p->max_timer = 100;
  Work_move(6);
  EXPECT_EQ(tbar->scale_x, 0.25f);
  p->max_timer = 800;
  Work_move(6);
  EXPECT_EQ(tbar->scale_x, 2.0f);
  p->max_timer = 0;
  frames(6, 2);
  EXPECT_EQ(tbar->shown, 0);
  EXPECT_EQ(label->shown, 0);
}

TEST(groove_gauges, k_flames_lamp_and_bar) {
  fresh();
  CS_Option_Work[12] = 1;
  stock_sounds = 0;
  port_sd_request_hook = port_slot_of(&record_request);
  PLW* p = p2();
  WORK* lamp = gauge_piece(&pit01_mv02_k0, p, 0);
  WORK* f1 = gauge_piece(&pit01_mv02_k0, p, 1);
  WORK* f2 = gauge_piece(&pit01_mv02_k0, p, 2);
  WORK* bar = gauge_piece(&pit01_mv02_k1, p, 0);
  // Half of K's 72-point gauge.
  p->groove_gauge = 36;
  Work_move(6);
  EXPECT_EQ(lamp->frame_no, 168);
  EXPECT_EQ(bar->scale_x, 0.5f);
  EXPECT_EQ(bar->pos[0], 1.1955f);
  EXPECT_EQ(f1->shown, 0);
  EXPECT_EQ(stock_sounds, 0);

  p->max_timer = 540;
  int32_t first_shown = 0;
  for (int frame = 1; frame <= 12; frame++) {
    Work_move(6);
    if (first_shown == 0 && f1->shown != 0) first_shown = frame;
    if (frame == 1) {
      EXPECT_EQ(lamp->frame_no, 169);
      EXPECT_EQ(lamp->pos[0], 7.98f);
      EXPECT_EQ(lamp->pos[1], -7.13f);
    }
  }
  // The flame stays hidden for the first nine frames of MAX.
  EXPECT_EQ(first_shown, 10);
  EXPECT_EQ(f2->shown, 1);
  EXPECT_EQ(stock_sounds, 2);  // once per flame piece
  EXPECT_EQ(stock_sound_id, 119);
  EXPECT_EQ(bar->scale_x, 0.5f);  // 540 of 1080
  // Six pictures at four frames each.
  int16_t seen[25];
  // A full cycle lasts 6 x 4 = 24 frames, so 25 samples hold exactly six changes wherever in the
  // cycle the sampling starts.
  for (int16_t& n : seen) {
    Work_move(6);
    n = f1->frame_no;
  }
  int32_t changes = 0;
  for (int k = 1; k < 25; k++) changes += seen[k] != seen[k - 1];
  EXPECT_EQ(changes, 6);
  for (int16_t n : seen) EXPECT_TRUE(n >= 170 && n <= 175);
  // The lamp grows from 0.85, then breathes between 1.0 and 1.15.
  float lo = 9.0f, hi = 0.0f;
  // MAX has already run 37 frames by now, so the growth from 0.85 must be over, or lo would fall
  // below 1.0.
  for (int k = 0; k < 240; k++) {
    Work_move(6);
    if (lamp->scale_x < lo) lo = lamp->scale_x;
    if (lamp->scale_x > hi) hi = lamp->scale_x;
  }
  EXPECT_EQ(lamp->phase, 3);
  EXPECT_TRUE(lo >= 0.999f && lo <= 1.001f);
  EXPECT_TRUE(hi >= 1.149f && hi <= 1.151f);
  // The lamp resets in the first frame without MAX; the flame is checked one frame later.
  p->max_timer = 0;
  Work_move(6);
  EXPECT_EQ(lamp->frame_no, 168);
  EXPECT_EQ(lamp->scale_x, 1.0f);
  EXPECT_EQ(lamp->pos[0], 0.0f);
  Work_move(6);
  EXPECT_EQ(f1->shown, 0);
  // A second MAX asks for the sound again.
  p->max_timer = 10;
  // Both flame pieces ask in the first frame of MAX, well before they become visible, so the count
  // goes from 2 to 4 after one step.
  Work_move(6);
  EXPECT_EQ(stock_sounds, 4);
  // The hook and the option byte are globals, so the test puts them back itself; a hook left in
  // place would keep sending requests to record_request.
  port_sd_request_hook = 0;
  CS_Option_Work[12] = 0;
}
