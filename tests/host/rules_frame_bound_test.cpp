// The bound over frames: rule code's time in a window stops the run only past both its share of
// the window and its time a frame, so that neither a fast hook in frames that never wait nor one
// slow frame in an otherwise quiet window counts.
#include <gtest/gtest.h>

#include <string>

#include "host/rules_frame_bound.h"

namespace {

constexpr int64_t ms = 1000000;

// The watcher looked at every 4 ms of a handed clock from `from` to `to`: frames end at `fps`, and
// of each ten looks the first `rule_tenths` find rule code running and the first `walk_tenths` a
// pack-made walk. The first look that gives a verdict other than none, and its time; none at all
// gives -1.
struct watch_run {
  host_frame_watch w;
  int64_t now = 0;
  double frames = 0;
};

struct verdict_at {
  host_frame_verdict verdict = host_frame_verdict::none;
  int64_t at = -1;
  int count = 0;
};

verdict_at run_for(watch_run* r, int64_t span, double fps, int rule_tenths, int walk_tenths) {
  verdict_at first;
  for (int64_t end = r->now + span, look = 0; r->now < end; look++) {
    r->now += 4 * ms;
    r->frames += fps * 0.004;
    host_frame_look seen = {look % 10 < rule_tenths, look % 10 < walk_tenths, false, static_cast<uint32_t>(r->frames)};
    host_frame_verdict v = host_frame_watch_look(&r->w, r->now, seen);
    if (v == host_frame_verdict::none) continue;
    if (first.at < 0) first = {v, r->now, 0};
    first.count++;
  }
  return first;
}

void begin(watch_run* r) {
  r->now = 7000 * ms + 30 * ms;  // a clock that does not start at a bucket's edge
  r->frames = 500;
  host_frame_watch_begin(&r->w, r->now, 500);
}

}  // namespace

// The watcher's judgement, handed its clock and what each look finds: rule code past both bounds is
// stopped within the window, and every look after asks again until the call ends; under either
// bound it runs on for as long as it runs.
TEST(RulesFrameBound, TheWatcherStopsRuleCodePastTheBoundAndNotBelow) {
  struct {
    const char* label;
    double fps;
    int rule_tenths;
    bool stopped;
  } rows[] = {
      {"a crawl: rule code all the time at 5 frames a second", 5, 10, true},
      {"rule code 60 % of 10 frames a second, 60 ms a frame", 10, 6, true},
      {"rule code 30 % of 10 frames a second: under the share", 10, 3, false},
      {"rule code 90 % of 600 unpaced frames a second: 1.5 ms a frame", 600, 9, false},
      {"no rule code at 2 frames a second: a slow machine", 2, 0, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    watch_run run;
    begin(&run);
    int64_t start = run.now;
    verdict_at v = run_for(&run, 5000 * ms, r.fps, r.rule_tenths, 0);
    if (!r.stopped) {
      EXPECT_EQ(v.at, -1);
      continue;
    }
    ASSERT_EQ(v.verdict, host_frame_verdict::stop_rule_code);
    // Judged once the window holds a second, within its two.
    EXPECT_GE(v.at - start, 1000 * ms);
    EXPECT_LE(v.at - start, 2100 * ms);
    EXPECT_EQ(std::string(run.w.message).rfind("rule code took ", 0), 0u) << run.w.message;
    host_frame_look idle = {false, false, false, 0};
    EXPECT_EQ(host_frame_watch_look(&run.w, run.now + 4 * ms, idle), host_frame_verdict::stop_rule_code);
  }
}

// The slow frames a pack's lists cause in the game's own walks are named once, after three seconds
// under 30 frames a second with those walks taking most of the time; a machine that is slow on its
// own (no pack-made walk) and a crawl that ends within the three seconds are never named.
TEST(RulesFrameBound, SlowFramesNamedOnlyWhenThePacksListsHeldThem) {
  struct {
    const char* label;
    double fps;
    int walk_tenths;
    int64_t slow_for;  // then 60 frames a second with no pack-made walk
    const char* named;
  } rows[] = {
      {"the pack's lists crawl at 6 frames a second", 6, 9, 6000 * ms,
       "the game ran at 6 frames a second with this pack on"},
      {"the pack's lists at 2 frames a second", 2, 10, 6000 * ms,
       "the game ran at 2 frames a second with this pack on"},
      {"a machine too slow for the game: 6 frames a second, no pack-made list", 6, 0, 6000 * ms, nullptr},
      {"pack-made walks are a third of 10 frames a second", 10, 3, 6000 * ms, nullptr},
      {"pack-made walks most of 40 frames a second", 40, 9, 6000 * ms, nullptr},
      {"a crawl of 2.5 s, then the frames recover", 6, 9, 2500 * ms, nullptr},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    watch_run run;
    begin(&run);
    int64_t start = run.now;
    verdict_at v = run_for(&run, r.slow_for, r.fps, 0, r.walk_tenths);
    verdict_at later = run_for(&run, 6000 * ms, 60, 0, 0);
    if (!r.named) {
      EXPECT_EQ(v.at, -1);
      EXPECT_EQ(later.at, -1);
      continue;
    }
    ASSERT_EQ(v.verdict, host_frame_verdict::slow_frames);
    EXPECT_GE(v.at - start, 3000 * ms);
    EXPECT_LE(v.at - start, 3200 * ms);
    EXPECT_STREQ(run.w.message, r.named);
    EXPECT_NE(std::string(run.w.slow_detail).find(" % of the time over 3.0 s"), std::string::npos) << run.w.slow_detail;
    // Named once: the crawl that went on for three seconds more is not named again.
    EXPECT_EQ(v.count, 1);
    EXPECT_EQ(later.at, -1);
  }
}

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
