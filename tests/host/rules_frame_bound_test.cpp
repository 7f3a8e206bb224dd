// The bound over frames: rule code's time in a window stops the run only past both its share of
// the window and its time a frame, so that neither a fast hook in frames that never wait nor one
// slow frame in an otherwise quiet window counts.
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>

#include "host/rules_frame_bound.h"

namespace {

constexpr int64_t ms = 1000000;

// The watcher looked at every 4 ms of a handed clock from `from` to `to`: frames end at `fps`, and
// of each twenty looks the first `rule_20ths` find rule code running and the next `walk_20ths` a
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

verdict_at run_for(watch_run* r, int64_t span, double fps, int rule_20ths, int walk_20ths) {
  verdict_at first;
  for (int64_t end = r->now + span, look = 0; r->now < end; look++) {
    r->now += 4 * ms;
    r->frames += fps * 0.004;
    int part = static_cast<int>(look % 20);
    host_frame_look seen = {part < rule_20ths, part >= rule_20ths && part < rule_20ths + walk_20ths, false,
                            static_cast<uint32_t>(r->frames)};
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
    verdict_at v = run_for(&run, 5000 * ms, r.fps, 2 * r.rule_tenths, 0);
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

// The pack's share of the frames (its rule code and the game's walks over lists it made, added) is
// named once when over a sliding window of three seconds the frames ran under 30 a second and that
// share took most of the time: however the cost is split, and however the crawls alternate with
// full-speed frames, the name comes within 3.1 s of the first slow frame. A game slow by itself
// (without the pack's share its frames would not run twice as fast) and a short hitch are never
// named.
TEST(RulesFrameBound, SlowFramesNamedWhateverThePacksShareIsMadeOf) {
  struct phase {
    int64_t span;
    double fps;
    int rule_20ths, walk_20ths;
  };
  struct {
    const char* label;
    phase phases[2];
    int repeats;
    bool named;
    bool rule_share, walk_share;  // the detail names a share of rule code, of the walks
  } rows[] = {
      {"the pack's lists crawl at 6 frames a second", {{6000 * ms, 6, 0, 18}, {0, 0, 0, 0}}, 1,
       true, false, true},
      {"the split: rule code 35 % and walks 45 % at 5 frames a second", {{6000 * ms, 5, 7, 9}, {0, 0, 0, 0}}, 1,
       true, true, true},
      {"bursts: crawls of 1.1 s at 2 frames a second between 0.5 s at 60",
       {{1100 * ms, 2, 0, 19}, {500 * ms, 60, 0, 0}}, 4, true, false, true},
      {"a machine too slow for the game: 6 frames a second, no pack share", {{6000 * ms, 6, 0, 0}, {0, 0, 0, 0}}, 1,
       false, false, false},
      {"slow by itself: 10 frames a second, the pack's share 40 %", {{6000 * ms, 10, 3, 5}, {0, 0, 0, 0}}, 1, false, false, false},
      {"the pack's share most of 40 frames a second", {{6000 * ms, 40, 4, 14}, {0, 0, 0, 0}}, 1, false, false, false},
      {"a hitch: 1.2 s at 2 frames a second, then 60", {{1200 * ms, 2, 0, 20}, {6000 * ms, 60, 0, 0}}, 1, false, false,
       false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    watch_run run;
    begin(&run);
    // Full-speed frames first: the window is whole when the crawl begins.
    EXPECT_EQ(run_for(&run, 3500 * ms, 60, 0, 0).at, -1);
    int64_t start = run.now;
    verdict_at v;
    for (int i = 0; i < r.repeats; i++) {
      for (const phase& p : r.phases) {
        if (p.span == 0) continue;
        verdict_at seen = run_for(&run, p.span, p.fps, p.rule_20ths, p.walk_20ths);
        if (v.at < 0) v = seen;
        else v.count += seen.count;
      }
    }
    verdict_at later = run_for(&run, 6000 * ms, 60, 0, 0);
    if (!r.named) {
      EXPECT_EQ(v.at, -1) << run.w.message;
      EXPECT_EQ(later.at, -1);
      continue;
    }
    ASSERT_EQ(v.verdict, host_frame_verdict::slow_frames);
    EXPECT_LE(v.at - start, 3100 * ms);
    // The rate of the window judged, which may still hold some full-speed frames.
    double rate = 99;
    char tail[64] = "";
    ASSERT_EQ(sscanf(run.w.message, "the game ran at %lf frames a second %63[a-z ]", &rate, tail), 2) << run.w.message;
    EXPECT_LT(rate, 30.0);
    EXPECT_STREQ(tail, "with this pack on");
    // The window's shares as they stood when it was judged: together more than half.
    int rule = -1, walk = -1;
    ASSERT_EQ(sscanf(run.w.slow_detail, "rule code %d %% and the game's walks over lists it made %d %% of the time over 3.0 s",
                     &rule, &walk),
              2)
        << run.w.slow_detail;
    EXPECT_GT(rule + walk, 50);
    EXPECT_EQ(rule > 0, r.rule_share);
    EXPECT_EQ(walk > 0, r.walk_share);
    // Named once: the crawl that went on is not named again.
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
