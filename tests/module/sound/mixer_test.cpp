// The mixer and the pump: queue-driven frame counts, loops, delays, countdowns, mono, levels,
// saturation, and the plain 800/801 cadence when the host has no audio device.
#include <stdlib.h>
#include <string.h>

#include "game/sound/sound.h"
#include "port/runtime/module_address.h"
#include "tests/module/framework/module_test.h"

namespace {

void reset_voices() {
  for (uint32_t v = 0; v < port_snd_voice_count; v++) port_snd_stop(v);
  port_snd_mono = 0;
}

// A sound of `frames` frames whose sample i of channel c is value(i, c).
port_pcm_sound make_sound(uint32_t frames, uint32_t channels, uint32_t rate, int16_t (*value)(uint32_t, uint32_t)) {
  int16_t* pcm = static_cast<int16_t*>(malloc(frames * channels * 2));
  for (uint32_t i = 0; i < frames; i++) {
    for (uint32_t c = 0; c < channels; c++) pcm[i * channels + c] = value(i, c);
  }
  return {port_addr(pcm), channels, rate, frames, 0, 0};
}

int16_t constant(uint32_t, uint32_t c) { return static_cast<int16_t>(1000 * (c + 1)); }
int16_t ramp(uint32_t i, uint32_t) { return static_cast<int16_t>(i); }
int16_t loud(uint32_t, uint32_t c) { return c == 0 ? 30000 : -30000; }

int16_t out[64 * 2];

}  // namespace

TEST(mixer, pump_frames_follow_the_host_queue) {
  struct row {
    int32_t queued, target, frames, new_target;
  };
  const row rows[] = {
      {1000, 2400, 3000, 4000}, {2000, 2400, 801 + 25, 2400}, {3500, 4000, 801 + 31, 3999},
      {6000, 2400, 801 - 40, 2400}, {-1, 2400, 801, 2400},    {0, 4000, 4096, 4800},
  };
  for (const row& r : rows) {
    CASE("queue", r.queued);
    int32_t target = r.target;
    EXPECT_EQ(port_snd_pump_frames(801, r.queued, &target), r.frames);
    EXPECT_EQ(target, r.new_target);
  }
  CASE(nullptr, 0);
}

TEST(mixer, pump_without_audio_device_renders_the_plain_cadence) {
  reset_voices();
  port_snd_pump_st = {48000, -1, 2400};
  port_pcm_sound s = make_sound(10000, 1, 48000, ramp);
  ASSERT_EQ(port_snd_play(&s, 0), 0);
  EXPECT_EQ(s.pcm, 0u);
  const int32_t expected[] = {801, 801, 801, 801, 800};
  double before = 0;
  for (int32_t n : expected) {
    port_snd_pump();
    EXPECT_EQ(port_snd_voices[0].position - before, static_cast<double>(n));
    before = port_snd_voices[0].position;
  }
  EXPECT_EQ(port_snd_pump_st.last_queue, -1);
  EXPECT_EQ(port_snd_pump_st.target, 2400);
  reset_voices();
}

TEST(mixer, loops_delays_countdowns_and_ends) {
  reset_voices();
  port_pcm_sound s = make_sound(300, 1, 48000, ramp);
  s.loop_start = 100;
  s.loop_end = 200;
  ASSERT_EQ(port_snd_play(&s, 0), 0);
  port_snd_voices[0].position = 200.5;
  port_snd_render(out, 1);
  EXPECT_EQ(out[0], 100);
  EXPECT_EQ(port_snd_voices[0].position, 101.5);
  // A loop whose start is not below its end plays on to the end of the sound.
  port_snd_voices[0].sound.loop_start = 200;
  port_snd_voices[0].position = 299.0;
  port_snd_render(out, 2);
  EXPECT_EQ(out[0], 299);
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(port_snd_active(0), 0u);

  // Delay 3: three silent frames, then position 0. Duration 1: one frame only.
  port_pcm_sound a = make_sound(50, 1, 48000, constant);
  port_pcm_sound b = make_sound(50, 1, 48000, constant);
  EXPECT_EQ(port_snd_play_ex(&a, 1.0f, -1, 3, 0, 1), 0);
  EXPECT_EQ(port_snd_play_ex(&b, 1.0f, -1, 0, 1, 0), 1);
  port_snd_render(out, 5);
  const int16_t left[] = {1000, 0, 0, 1000, 1000};
  for (int i = 0; i < 5; i++) {
    CASE("frame", i);
    EXPECT_EQ(out[2 * i], left[i]);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(port_snd_voices[0].position, 2.0);
  EXPECT_EQ(port_snd_active(1), 0u);
  // A paused voice keeps everything.
  port_snd_pause(0, 1);
  port_snd_render(out, 4);
  EXPECT_EQ(port_snd_voices[0].position, 2.0);
  EXPECT_EQ(out[0], 0);
  port_snd_pause(0, 0);
  port_snd_stop_se();
  EXPECT_EQ(port_snd_active(0), 0u);

  // A position below 0 or a rate of 0 never reads outside the sound.
  port_pcm_sound c = make_sound(10, 1, 48000, constant);
  ASSERT_EQ(port_snd_play(&c, 0), 0);
  port_snd_voices[0].position = -3.0;
  port_snd_render(out, 1);
  EXPECT_EQ(port_snd_active(0), 0u);
  port_pcm_sound z = make_sound(10, 1, 0, constant);
  EXPECT_EQ(port_snd_play(&z, 0), -1);
  EXPECT_EQ(z.pcm, 0u);
  reset_voices();
}

TEST(mixer, gains_mono_levels_and_saturation) {
  reset_voices();
  // Pan 0: left 1, right 0; with the mono switch both sides at half level.
  port_pcm_sound s = make_sound(10, 1, 48000, constant);
  ASSERT_EQ(port_snd_play_ex(&s, 1.0f, 0, 0, 0, 0), 0);
  EXPECT_EQ(port_snd_voices[0].left, 1.0f);
  EXPECT_EQ(port_snd_voices[0].right, 0.0f);
  port_snd_set_mono(1);
  port_snd_render(out, 1);
  EXPECT_EQ(out[0], 500);
  EXPECT_EQ(out[1], 500);
  port_snd_set_mono(0);
  reset_voices();

  EXPECT_EQ(port_snd_level_gain(0), 1.0f);
  EXPECT_EQ(port_snd_level_gain(-960), 0.0f);
  EXPECT_TRUE(port_snd_level_gain(-959) > 0.0f);
  EXPECT_EQ(port_snd_level_gain(-200), static_cast<float>(0.1));

  // Three loud stereo voices saturate; a third channel is not heard.
  for (int i = 0; i < 3; i++) {
    port_pcm_sound l = make_sound(4, 3, 48000, loud);
    EXPECT_EQ(port_snd_play(&l, 0), i);
  }
  port_snd_render(out, 1);
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], -32768);
  reset_voices();

  // All 48 voices taken: the next start fails and frees the sound's PCM.
  for (int i = 0; i < port_snd_voice_count; i++) {
    port_pcm_sound v = make_sound(4, 1, 48000, constant);
    port_snd_play(&v, 0);
  }
  port_pcm_sound extra = make_sound(4, 1, 48000, constant);
  EXPECT_EQ(port_snd_play(&extra, 0), -1);
  EXPECT_EQ(extra.pcm, 0u);
  EXPECT_EQ(port_snd_active(47), 1u);
  EXPECT_EQ(port_snd_active(48), 0u);
  EXPECT_EQ(port_snd_active(0xFFFFFFFFu), 0u);
  reset_voices();
}
