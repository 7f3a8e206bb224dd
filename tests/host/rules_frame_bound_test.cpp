// The bound over frames: rule code's time in a window stops the run only past both its share of
// the window and its time a frame, so that neither a fast hook in frames that never wait nor one
// slow frame in an otherwise quiet window counts.
#include <gtest/gtest.h>

#include <string>

#include "host/rules_frame_bound.h"

namespace {

constexpr int64_t ms = 1000000;

}  // namespace

TEST(RulesFrameBound, StopsOnlyPastBothShareAndTimeAFrame) {
  struct {
    const char* label;
    int64_t rule, window;
    uint32_t frames;
    bool over;
  } rows[] = {
      // The crawl: 4.3 frames a second, nearly all of it rule code.
      {"crawl", 1940 * ms, 2000 * ms, 9, true},
      // A loop just under the budget in each frame of 13 a second.
      {"budget loop", 1700 * ms, 2000 * ms, 26, true},
      // Half of each 60 Hz frame, 8.3 ms: past both bounds just.
      {"half of each frame", 1000 * ms, 2000 * ms, 120, true},
      // Frames that never wait for the screen: a quick hook is most of their time, 50 us a frame.
      {"quick hook, unpaced frames", 1500 * ms, 2000 * ms, 30000, false},
      // One frame of 0.7 s of rule code in a window of quiet frames: under the share.
      {"one slow frame", 700 * ms, 2000 * ms, 100, false},
      // A third of each frame at 10 fps: past the time a frame, under the share.
      {"a third of slow frames", 660 * ms, 2000 * ms, 20, false},
      {"nothing ran", 0, 2000 * ms, 0, false},
      {"no window", 5 * ms, 0, 0, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    char out[256] = "";
    EXPECT_EQ(host_rules_frame_verdict(r.rule, r.window, r.frames, out, sizeof out), r.over);
    EXPECT_EQ(out[0] != 0, r.over) << out;
  }
}

TEST(RulesFrameBound, TheStopSaysHowLongRuleCodeTook) {
  char out[256] = "";
  ASSERT_TRUE(host_rules_frame_verdict(2070 * ms, 2000 * ms + 300 * ms, 9, out, sizeof out));
  EXPECT_EQ(std::string(out),
            "rule code took 230 ms a frame over 2.3 s, 90 % of the frames' time (the bound is 40 % and 8 ms a frame)");
}
