// The advertisement demo's phases on the fixed clock: the preparation, the music's release, the
// voices, the fades, scene 2's flash steps and the exit, counted in frames from the release.
#include <stdint.h>
#include <string.h>

#include "port/runtime/clocks.h"
#include "port/runtime/pacing.h"
#include "tests/module/demos/attract/attract_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace attract_test;

namespace {

struct demo_run {
  uint32_t release;       // frame of phase 2, counted from phase 0's first idle-queue frame
  uint32_t phase_at[15];  // run frame each phase began
  uint32_t voice_at[8];
  int32_t voice_id[8];
  int32_t voices;
  uint32_t flash_at[12];
  int32_t flashes;
  uint32_t ck_before_run;  // the largest ck_sec seen before phase 3
  uint32_t stream_at;
};

// Runs the demo from phase 0 to the cycle's next step with the given variant byte.
demo_run run_demo(uint8_t variant) {
  SYSTEM_WORK* s = fresh_cycle();
  flow_test::watch_sounds();
  port_fixed_clock_switch = 1;
  port_vsync_counter = 5000;
  keep_msec = 123456;  // an old reading must not show before the release
  ck_sec = 777;
  s->main_mode = 1;
  s->main_step = 2;
  s->blocking_kind = variant;
  demo_run r{};
  int8_t last = -1;
  bool released = false;
  uint8_t flash = 0;
  int32_t sounds_seen = 0;
  for (uint32_t f = 0; f < 4000 && s->main_step == 2; f++) {
    int8_t p = static_cast<int8_t>(s->root_step);
    if (p == 2 && !released) {
      r.release = f;
      released = true;
    }
    uint32_t run = released ? f - r.release : 0;
    frame_now = run;
    port_vsync_counter++;
    AdDemoMain();
    if (p != last && p >= 0 && p < 15) r.phase_at[p] = run;
    last = p;
    if (p < 3 && ck_sec > r.ck_before_run) r.ck_before_run = ck_sec;
    if (streams != 0 && r.stream_at == 0) r.stream_at = f;
    if (p == 7 && s->sub_step[2] != flash && r.flashes < 12) r.flash_at[r.flashes++] = run;
    flash = s->sub_step[2];
    for (; sounds_seen < flow_test::sound_count && sounds_seen < 8; sounds_seen++) {
      if (r.voices < 8) {
        r.voice_at[r.voices] = run;
        r.voice_id[r.voices] = flow_test::sounds[sounds_seen].id;
        r.voices++;
      }
    }
  }
  flow_test::unwatch_sounds();
  port_fixed_clock_switch = -1;
  release_cycle();
  return r;
}

}  // namespace

TEST(demo_sequencer, phases_fades_voices_and_flash_steps_follow_the_music_clock) {
  demo_run r = run_demo(1);
  EXPECT_EQ(r.release, 241u);  // 1 frame of set-up, 240 of preparation
  EXPECT_EQ(r.phase_at[2], 0u);
  EXPECT_EQ(r.stream_at, 2u);  // started and held on the preparation's second frame
  EXPECT_EQ(r.ck_before_run, 0u);
  // Phase 3 runs 1170 + 7 frames; the later scenes start after their fades.
  EXPECT_EQ(r.phase_at[3], 1u);
  EXPECT_EQ(r.phase_at[4], 1178u);
  EXPECT_EQ(r.phase_at[14], 3571u);
  // Voice 0, then scene 5's voices 4, 1 and (variant) 3.
  static const uint32_t voice_at[4] = {186, 2550, 2761, 2970};
  static const int32_t voice_id[4] = {0, 4, 1, 3};
  ASSERT_EQ(r.voices, 4);
  for (int32_t i = 0; i < 4; i++) {
    CASE("voice", i);
    EXPECT_EQ(r.voice_at[i], voice_at[i]);
    EXPECT_EQ(r.voice_id[i], voice_id[i]);
  }
  CASE(nullptr, 0);
  static const uint32_t flash_at[11] = {1662, 1688, 1741, 1767, 1793, 1820, 1874, 1901, 1928, 1955, 2009};
  ASSERT_EQ(r.flashes, 11);
  for (int32_t i = 0; i < 11; i++) {
    CASE("flash step", i);
    EXPECT_EQ(r.flash_at[i], flash_at[i]);
  }
  CASE(nullptr, 0);
  // White fade-outs at each scene's threshold and scene 5's end; fade-ins 4, 4, 4, 4, 8 frames.
  static const uint32_t out_at[6] = {1170, 1599, 2079, 2351, 2511, 3561};
  static const uint32_t out_frames[6] = {6, 8, 6, 6, 6, 8};
  int32_t outs = 0, ins = 0;
  for (int32_t i = 0; i < fade_count && i < 32; i++) {
    EXPECT_EQ(fades[i].colour, attract_white);
    if (fades[i].kind == 1) {
      CASE("fade out", outs);
      if (outs < 6) {
        EXPECT_EQ(fades[i].frame, out_at[outs]);
        EXPECT_EQ(fades[i].frames, out_frames[outs]);
      }
      outs++;
    } else {
      CASE("fade in", ins);
      EXPECT_EQ(fades[i].frames, ins == 4 ? 8u : 4u);
      ins++;
    }
  }
  CASE(nullptr, 0);
  EXPECT_EQ(outs, 6);
  EXPECT_EQ(ins, 5);
  // Load sets: 12 in the preparation, 13 to 17 in the scenes' set-ups.
  ASSERT_EQ(load_count, 6);
  for (int32_t i = 0; i < 6; i++) EXPECT_EQ(loads[i], 12 + i);
  EXPECT_EQ(sys_work()->main_step, 3);
  EXPECT_EQ(sys_work()->root_step, 0);
}

TEST(demo_sequencer, last_voice_is_2_without_the_variant_byte) {
  demo_run r = run_demo(0);
  ASSERT_EQ(r.voices, 4);
  EXPECT_EQ(r.voice_id[3], 2);
  EXPECT_EQ(r.voice_at[3], 2970u);
}

TEST(demo_sequencer, a_busy_queue_holds_phase_0_and_a_passed_threshold_fades_on_the_first_frame) {
  SYSTEM_WORK* s = fresh_cycle();
  s->main_step = 2;
  load_w.busy = 1;
  AdDemoMain();
  EXPECT_EQ(s->root_step, 0);
  load_w.busy = 0;
  // Scene 3's run with the clock already past its end: the fade starts on its first frame.
  port_fixed_clock_switch = 1;
  port_vsync_counter = 100000;
  keep_msec = 0;
  s->root_step = 9;
  s->sub_step[1] = 0;
  AdDemoMain();
  ASSERT_EQ(fade_count, 1);
  EXPECT_EQ(fades[0].kind, 1);
  EXPECT_EQ(s->sub_step[1], 1);
  // The clock is the absolute difference: a reading behind the release counts forward too.
  keep_msec = 100000u * 16667u + 5000u;
  AdDemoMain();
  EXPECT_EQ(ck_sec, 5000u);
  port_fixed_clock_switch = -1;
  release_cycle();
}
