// The bound over frames: rule code's time in a window stops the run only past both its share of
// the window and its time a frame, so that neither a fast hook in frames that never wait nor one
// slow frame in an otherwise quiet window counts.
#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "host/rules_frame_bound.h"

namespace {

constexpr int64_t ms = 1000000;

// The watcher looked at every 4 ms of a handed clock: frames end at `fps`, and of each twenty
// looks the first `rule_20ths` find rule code running and the next `walk_20ths` a pack-made walk.
struct watch_run {
  host_frame_watch w;
  int64_t now = 0;
  double frames = 0;
};

// A verdict other than none, when it came and the words it left.
struct said {
  host_frame_verdict verdict;
  int64_t at;
  std::string words, line;
};

// The verdicts of a stretch but the status's own (statuses), and the first one's (none and -1
// without any); the frames ended by each look (frames_at) and the closing words at the end.
struct verdict_at {
  host_frame_verdict verdict = host_frame_verdict::none;
  int64_t at = -1;
  int count = 0;
  std::vector<said> all, statuses;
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
    if (v == host_frame_verdict::slow_status) {
      first.statuses.push_back({v, r->now, r->w.message, ""});
      continue;
    }
    if (first.at < 0) first.verdict = v, first.at = r->now;
    first.count++;
    first.all.push_back({v, r->now, r->w.message, r->w.slow_line});
  }
  return first;
}

void begin(watch_run* r) {
  r->now = 7000 * ms + 30 * ms;  // a clock that does not start at a bucket's edge
  r->frames = 500;
  host_frame_watch_begin(&r->w, r->now, 500);
}

// Full-speed frames first, which say nothing: the window is whole when the crawl begins. The
// time they end.
int64_t begin_at_full_speed(watch_run* r) {
  begin(r);
  EXPECT_EQ(run_for(r, 3500 * ms, 60, 0, 0).at, -1);
  return r->now;
}

// A slow-frame line as said: its words for the status entry and the whole line agree, and give
// the span's rate, its time, whether it ended, its slowest 3 s (0 when not given) and its shares.
struct slow_said {
  double rate = -1, over = -1, worst = 0;
  bool less = false;  // the rate is a bound: "less than RATE"
  bool ended = false, closing = false;
  std::string rate_text, over_text;
  uint32_t first = 0, last = 0;  // the frames the rate counts
  // The slowest 3 s as named: their rate, seconds and frames.
  std::string worst_text, worst_over_text;
  uint32_t worst_first = 0, worst_last = 0;
  int rule = -1, walk = -1;
};

// A rate as the lines print it: never at or past the bar, never "0.0"; two decimals under 1, one
// under 10, none from there unless near the bar.
double read_rate(const std::string& text, bool* less) {
  *less = text.rfind("less than ", 0) == 0;
  std::string figure = *less ? text.substr(10) : text;
  double rate = std::stod(figure);
  EXPECT_LT(rate, 30.0) << text;
  EXPECT_GE(rate, 0.1) << text;
  size_t dot = figure.find('.');
  int decimals = dot == std::string::npos ? 0 : static_cast<int>(figure.size() - dot - 1);
  if (rate < 29 && !*less) EXPECT_EQ(decimals, rate < 0.995 ? 2 : rate < 9.95 ? 1 : 0) << text;
  return rate;
}

slow_said read_slow(const said& s, bool line = true) {
  static const std::regex words(
      R"(the game ran at ((?:less than )?[0-9.]+) frames a second with this pack on )"
      R"(\(over ([0-9.]+) s( so far|, since ended| until the run ended), (?:frames ([0-9]+) to ([0-9]+)|frame ([0-9]+)))"
      R"((; ([0-9.]+) at its slowest ([0-9.]+) s, (?:frames ([0-9]+) to ([0-9]+)|frame ([0-9]+)))?\))");
  slow_said out;
  std::smatch m;
  EXPECT_TRUE(std::regex_match(s.words, m, words)) << s.words;
  if (m.empty()) return out;
  out.rate_text = m[1];
  out.rate = read_rate(m[1], &out.less);
  out.over_text = m[2];
  out.over = std::stod(m[2]);
  out.ended = m[3] == ", since ended";
  out.closing = m[3] == " until the run ended";
  // "frames A to B" from the match at AT (A, B, then the one frame of "frame A").
  auto frames = [&](int at, uint32_t* first, uint32_t* last) {
    if (m[at + 2].matched) {
      *first = *last = static_cast<uint32_t>(std::stoul(m[at + 2]));
      return;
    }
    *first = static_cast<uint32_t>(std::stoul(m[at]));
    *last = static_cast<uint32_t>(std::stoul(m[at + 1]));
    EXPECT_LT(*first, *last) << s.words;
  };
  frames(4, &out.first, &out.last);
  bool worst_less = false;
  if (m[8].matched) {
    out.worst_text = m[8];
    out.worst = read_rate(m[8], &worst_less);
    out.worst_over_text = m[9];
    frames(10, &out.worst_first, &out.worst_last);
  }
  if (!line) return out;
  // The line is the words with the span's shares before the closing bracket.
  std::string open = s.words.substr(0, s.words.size() - 1);
  EXPECT_EQ(s.line.rfind(open + "; rule code ", 0), 0u) << s.line;
  EXPECT_EQ(sscanf(s.line.c_str() + open.size(),
                   "; rule code %d %% and the game's walks over lists it made %d %% of the time)", &out.rule, &out.walk),
            2)
      << s.line;
  return out;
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

// A busy machine stretches the thread's work more than its waits: here each look that finds rule
// code came 12 ms after the one before, 8 ms of them spent waiting for a processor, while rule code
// itself takes 30 % of the thread's time at 10 frames a second. Counted on the wall clock that is
// 56 % and 36 ms a frame, past both bounds; without the waits it stays under them, as the same
// frames do on an idle machine.
TEST(RulesFrameBound, TimeSpentWaitingForAProcessorIsNoOnesShare) {
  for (bool told : {false, true}) {
    SCOPED_TRACE(told ? "the waits told" : "the waits not told");
    watch_run run;
    begin(&run);
    bool stopped = false;
    int64_t thread_time = 0;
    for (int look = 0; run.now < 7030 * ms + 6000 * ms && !stopped; look++) {
      const bool rule = look % 10 < 3;
      const int64_t step = rule ? 12 * ms : 4 * ms;
      run.now += step;
      thread_time += 4 * ms;
      host_frame_look seen = {rule, false, false, static_cast<uint32_t>(500 + thread_time / (100 * ms))};
      if (told && rule) seen.waited = 8 * ms;
      stopped = host_frame_watch_look(&run.w, run.now, seen) == host_frame_verdict::stop_rule_code;
    }
    EXPECT_EQ(stopped, !told) << run.w.message;
  }
}

// On a machine that gives the thread a fifth of each second, rule code's window reaches back until
// it holds two seconds of the thread's own time: rule code at 60 % of it is stopped as on an idle
// machine (a window of two seconds on the clock would hold too little of the thread's time to be
// judged at all), and rule code in bursts of 0.125 s every half second of it (25 %) never is,
// though a window of two seconds on the clock would hold mostly bursts.
TEST(RulesFrameBound, OnABusyMachineTheWindowIsTheThreadsOwnTime) {
  struct {
    const char* label;
    bool (*in_rule)(int64_t busy);
    bool stopped;
  } rows[] = {
      {"rule code 60 % of the thread's time", [](int64_t busy) { return busy / (4 * ms) % 10 < 6; }, true},
      {"bursts of 0.125 s every half second", [](int64_t busy) { return busy % (500 * ms) < 125 * ms; }, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    watch_run run;
    begin(&run);
    const int64_t start = run.now;
    int64_t busy = 0, stopped_at = -1;
    while (run.now - start < 60000 * ms && stopped_at < 0) {
      run.now += 20 * ms;
      // 10 frames a second of the thread's own time: 60 ms of rule code a frame at 60 %.
      host_frame_look seen = {r.in_rule(busy), false, false, static_cast<uint32_t>(500 + busy / (100 * ms))};
      seen.waited = 16 * ms;
      busy += 4 * ms;
      if (host_frame_watch_look(&run.w, run.now, seen) == host_frame_verdict::stop_rule_code) stopped_at = run.now;
    }
    EXPECT_EQ(stopped_at >= 0, r.stopped) << run.w.message;
    // Judged once the window holds a second of the thread's time, within its two: 5 to 10 s here.
    if (r.stopped) EXPECT_LE(stopped_at - start, 10100 * ms);
  }
}

// Frames longer than the window: each of 5 s ends in 1 s of rule code (20 %). Two seconds on the
// clock at a frame's end would hold half rule code; the window reaches back over three frames
// instead, and rule code at 20 % of them is never stopped, while at 60 % it is.
TEST(RulesFrameBound, TheWindowHoldsAFewFramesHoweverLong) {
  for (int rule_fifths : {1, 3}) {
    SCOPED_TRACE(std::to_string(rule_fifths) + " s of rule code in each frame of 5 s");
    watch_run run;
    begin(&run);
    const int64_t start = run.now;
    bool stopped = false;
    while (run.now - start < 40000 * ms && !stopped) {
      run.now += 4 * ms;
      const int64_t in_frame = (run.now - start) % (5000 * ms);
      host_frame_look seen = {in_frame >= (5 - rule_fifths) * 1000 * ms, false, false,
                              static_cast<uint32_t>(500 + (run.now - start) / (5000 * ms))};
      stopped = host_frame_watch_look(&run.w, run.now, seen) == host_frame_verdict::stop_rule_code;
    }
    EXPECT_EQ(stopped, rule_fifths == 3) << run.w.message;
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
    int64_t start = begin_at_full_speed(&run);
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
    slow_said first = read_slow(v.all[0]);
    EXPECT_LT(first.rate, 30.0);
    EXPECT_FALSE(first.ended);
    // The span's shares: together more than half.
    EXPECT_GT(first.rule + first.walk, 50);
    EXPECT_EQ(first.rule > 0, r.rule_share);
    EXPECT_EQ(first.walk > 0, r.walk_share);
    // Said once while it went on at one rate, and once more as full-speed frames ended it.
    EXPECT_EQ(v.count, 1);
    ASSERT_EQ(later.count, 1) << later.all[0].words << " / " << later.all.back().words;
    EXPECT_TRUE(read_slow(later.all[0]).ended) << later.all[0].words;
  }
}

// What the slow-frame lines say over a crawl: the rate of the frames over the slow span (from its
// first slow tenth, not the window that crossed the mark, which still holds full-speed frames),
// said again when its figures move by a quarter or after 30 s, never twice within the spacing,
// and once as the span ends; a crawl that comes back before that end is said goes on as the same
// span. While it lasts the status gets its figures every 2 s.
TEST(RulesFrameBound, TheSlowLinesGiveTheRateOverTheSlowSpan) {
  struct phase {
    int64_t span;
    double fps;
    int walk_20ths;
  };
  struct {
    const char* label;
    phase phases[4];
    double first_rate;     // about what the first line says
    double worst;          // about its slowest 3 s at the end; 0: none given (a span under 3 s)
  } rows[] = {
      {"a steady crawl at 5 frames a second", {{20000 * ms, 5, 19}}, 5, 5},
      {"a crawl that deepens from 20 to 1 frame a second", {{4000 * ms, 20, 19}, {8000 * ms, 1, 19}}, 20, 1},
      {"a crawl that keeps halving, held to the spacing", {{3000 * ms, 25, 19}, {12000 * ms, 0.5, 19}}, 25, 0.5},
      {"a crawl of 2.5 s at 2 frames a second, ended within the spacing", {{2500 * ms, 2, 20}}, 2, 0},
      {"a crawl that comes back before its end is said",
       {{4000 * ms, 20, 19}, {5000 * ms, 1, 19}, {1500 * ms, 60, 0}, {5000 * ms, 1, 19}},
       20,
       1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    watch_run run;
    int64_t start = begin_at_full_speed(&run);
    std::vector<said> lines, statuses;
    double frames = 0, seconds = 0;
    for (const phase& p : r.phases) {
      if (p.span == 0) continue;
      verdict_at seen = run_for(&run, p.span, p.fps, 0, p.walk_20ths);
      lines.insert(lines.end(), seen.all.begin(), seen.all.end());
      statuses.insert(statuses.end(), seen.statuses.begin(), seen.statuses.end());
      frames += p.fps * static_cast<double>(p.span) / 1e9;
      seconds += static_cast<double>(p.span) / 1e9;
    }
    verdict_at later = run_for(&run, 10000 * ms, 60, 0, 0);
    lines.insert(lines.end(), later.all.begin(), later.all.end());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_LE(lines[0].at - start, 3100 * ms);
    std::vector<slow_said> read;
    for (size_t i = 0; i < lines.size(); i++) {
      ASSERT_EQ(lines[i].verdict, host_frame_verdict::slow_frames);
      read.push_back(read_slow(lines[i]));
      if (i == 0) continue;
      EXPECT_GE(lines[i].at - lines[i - 1].at, host_pack_slow_spacing_ns) << lines[i].words;
      // A line before the end's comes when a figure moved by a quarter from the one said before,
      // or long after it.
      if (i + 1 < lines.size()) {
        bool moved = std::abs(read[i].rate - read[i - 1].rate) * 4 >= read[i - 1].rate * 0.9 ||
                     (read[i - 1].worst > 0 && std::abs(read[i].worst - read[i - 1].worst) * 4 >= read[i - 1].worst * 0.9);
        EXPECT_TRUE(moved || lines[i].at - lines[i - 1].at >= host_pack_slow_repeat_ns) << lines[i].words;
      }
    }
    // The status between the lines: every 2 s while the span lasts.
    std::vector<int64_t> told;
    for (const said& l : lines) told.push_back(l.at);
    for (const said& st : statuses) {
      told.push_back(st.at);
      EXPECT_FALSE(read_slow(st, false).ended) << st.words;
    }
    std::sort(told.begin(), told.end());
    // (Between a crawl's end and its coming back the span is not slow: no figures are due then.)
    if (r.phases[2].span == 0)
      for (size_t i = 1; i + 1 < told.size(); i++) EXPECT_LE(told[i] - told[i - 1], 2100 * ms) << i;
    EXPECT_NEAR(read[0].rate, r.first_rate, r.first_rate * 0.15) << lines[0].words;
    const slow_said& end = read.back();
    for (size_t i = 0; i + 1 < read.size(); i++) EXPECT_FALSE(read[i].ended) << lines[i].words;
    EXPECT_TRUE(end.ended);
    // The end's figures are the crawl's own: its frames over its time, within the tenths at its
    // ends (a frame more or less).
    EXPECT_NEAR(end.over, seconds, 0.5) << lines.back().words;
    EXPECT_NEAR(end.rate, frames / seconds, (frames * 0.1 + 1) / seconds) << lines.back().words;
    EXPECT_NEAR(end.worst, r.worst, r.worst * 0.2 + 0.15) << lines.back().words;
    // And the run's end would say as much.
    EXPECT_EQ(std::string(run.w.closing), lines.back().words);
  }
}

// Every figure named agrees with the frames the crawl drew, counted from its first slow frame to
// when it was named, within a fifth, whatever the rate (a crawl of a frame a second named 1.5 s in
// reads 1.0, not 0.7); a rate under 0.1 is "less than 0.1", a span with no frame ended yet gives
// its bound, and near the bar no figure reads 30.
TEST(RulesFrameBound, TheFiguresAgreeWithTheFramesLived) {
  struct {
    const char* label;
    int64_t span;
    double fps;
    bool steady = true;  // every window of it is slow: one span
  } rows[] = {
      {"a crawl of 35 s at a frame a second", 35000 * ms, 1},
      {"at 0.9 frames a second", 35000 * ms, 0.9},
      {"at 5", 20000 * ms, 5},
      {"3 frames in 18 s", 18000 * ms, 3.0 / 18},
      {"a frame in 20 s", 40000 * ms, 0.05},
      {"near the bar: 29.6", 20000 * ms, 29.6},
      {"at the bar, some windows of 90 frames: 29.9", 20000 * ms, 29.9, false},
      {"14", 20000 * ms, 14},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    watch_run run;
    begin_at_full_speed(&run);
    int64_t start = run.now;
    double frames_at_start = run.frames;
    // Frames end where the count's whole part moves: the lived rate at a look is the frames since
    // the crawl began over its time, counted at the last frame end before it.
    verdict_at seen = run_for(&run, r.span, r.fps, 0, 19);
    std::vector<said> told = seen.all;
    told.insert(told.end(), seen.statuses.begin(), seen.statuses.end());
    if (r.steady) ASSERT_FALSE(seen.all.empty());
    for (const said& t : told) {
      slow_said f = read_slow(t, t.verdict == host_frame_verdict::slow_frames);
      double secs = static_cast<double>(t.at - start) / 1e9;
      double ended = std::floor(frames_at_start + r.fps * secs) - std::floor(frames_at_start);
      // At the last frame end: the frames over the time they took.
      double last_end = (std::floor(frames_at_start + r.fps * secs) - frames_at_start) / r.fps;
      double lived = ended > 0 ? ended / last_end : 0;
      if (ended > 0 && secs - last_end > last_end / ended) lived = (ended + 1) / secs;
      if (f.less) {
        EXPECT_LE(lived, f.rate * 1.05) << t.words;
      } else {
        EXPECT_NEAR(f.rate, lived, lived * 0.2) << t.words << " lived " << lived;
      }
      if (f.worst > 0) EXPECT_NEAR(f.worst, r.fps, r.fps * 0.2 + 0.02) << t.words;
      EXPECT_NE(f.rate_text.find_first_not_of("0."), std::string::npos) << t.words;
    }
    // The run's end says the span as it stands.
    if (!r.steady) continue;
    slow_said closing = read_slow({host_frame_verdict::none, 0, run.w.closing, ""}, false);
    // (Near the bar a tenth of 3 frames is a full-speed one: the span as named then ended at the
    // slow tenth before it.)
    EXPECT_TRUE(closing.closing || (r.fps >= 25 && closing.ended)) << run.w.closing;
    // (Its time is its frames', from the last full-speed one's end to the last it counts, within a
    // crawl's frame of the span's; near the bar its last slow tenth may be a while back.)
    if (r.fps < 25) EXPECT_NEAR(closing.over, static_cast<double>(r.span) / 1e9, 1 / r.fps + 0.5) << run.w.closing;
    else EXPECT_LE(closing.over, static_cast<double>(r.span) / 1e9 + 0.1) << run.w.closing;
    if (!closing.less) EXPECT_NEAR(closing.rate, r.fps, r.fps * 0.2) << run.w.closing;
    else EXPECT_LT(r.fps, closing.rate);
    // A line at least every 30 s and the status every 2 s once the first was said.
    std::vector<int64_t> at;
    for (const said& t : told) at.push_back(t.at);
    std::sort(at.begin(), at.end());
    for (size_t i = 1; i < at.size(); i++) EXPECT_LE(at[i] - at[i - 1], 2100 * ms);
    for (size_t i = 1; i < seen.all.size(); i++) {
      EXPECT_GE(seen.all[i].at - seen.all[i - 1].at, host_pack_slow_spacing_ns);
      EXPECT_LE(seen.all[i].at - seen.all[i - 1].at, host_pack_slow_repeat_ns + 100 * ms);
    }
    if (r.span > host_pack_slow_repeat_ns + 4000 * ms) EXPECT_GE(seen.all.size(), 2u);
  }
}

// The rate of every figure said during a crawl is the one its frames give as the line counts
// them: from the end of the last full-speed frame, frame to frame to the newest frame end before
// the span's last slow tenth, or, once the frame in progress has taken longer than those frames
// did on average, with that frame counted as ending at the tenth's end; the figure names those
// frames, the one in progress last when it is counted. Crawl frames of uneven lengths, then one of
// 5 s, then more: the closing figures say "until the run ended" while it crawls, ", since ended"
// once a tenth ran at full speed, however the window still reads the span as slow.
TEST(RulesFrameBound, TheRateCountsTheFrameInProgressAsTheLineSaysIt) {
  watch_run run;
  begin(&run);
  // 3.5 s of full-speed frames, then the crawl's (in ms).
  std::vector<int64_t> lengths(220, 16);
  const uint32_t last_fast = 500 + 220;
  for (int64_t l : {350, 500, 400, 450, 300, 550, 400, 500, 350, 450, 400, 500, 450, 350, 5000}) lengths.push_back(l);
  for (int i = 0; i < 8; i++) lengths.push_back(380 + 40 * (i % 3));
  // Each frame end as the watcher sees it: the first look at or after it.
  std::vector<int64_t> ended_at(500 + lengths.size() + 1, 0);
  uint32_t count = 500;
  int64_t next_end = run.now + lengths[0] * ms;
  size_t checked = 0, in_progress = 0;
  bool closing_crawled = false;
  for (size_t k = 0; k < lengths.size();) {
    run.now += 4 * ms;
    if (run.now >= next_end) {
      ended_at[++count] = run.now;
      if (++k < lengths.size()) next_end += lengths[k] * ms;
    }
    host_frame_look seen = {false, true, false, count};
    host_frame_verdict v = host_frame_watch_look(&run.w, run.now, seen);
    if (v != host_frame_verdict::slow_frames && v != host_frame_verdict::slow_status) continue;
    ASSERT_GT(count, last_fast);
    slow_said f = read_slow({v, run.now, run.w.message, run.w.slow_line}, v == host_frame_verdict::slow_frames);
    SCOPED_TRACE(run.w.message);
    ASSERT_FALSE(f.ended);
    // Every tenth of the crawl is slow: the span's last slow tenth ends where the current begins.
    const int64_t through = run.now / (100 * ms) * (100 * ms);
    uint32_t newest = last_fast;
    while (newest + 1 <= count && ended_at[newest + 1] < through) newest++;
    const uint32_t n = newest - last_fast;
    const int64_t t = ended_at[newest] - ended_at[last_fast];
    const bool counts_in_progress = n == 0 || (through - ended_at[newest]) * n > t;
    const double rate =
        counts_in_progress ? (n + 1) * 1e9 / static_cast<double>(through - ended_at[last_fast]) : n * 1e9 / static_cast<double>(t);
    char text[32];
    host_slow_rate_text(rate, host_pack_slow_frame_rate, text, sizeof text);
    EXPECT_EQ(f.first, last_fast + 1);
    EXPECT_EQ(f.last, counts_in_progress ? newest + 1 : newest);
    if (!f.less) EXPECT_EQ(f.rate_text, text);
    checked++;
    if (counts_in_progress) in_progress++;
    // What the run's end would say now: the crawl goes on.
    slow_said closing = read_slow({host_frame_verdict::none, 0, run.w.closing, ""}, false);
    EXPECT_TRUE(closing.closing);
    closing_crawled = true;
  }
  // Statuses every 2 s through 13 s of crawl, some of them inside the long frame.
  EXPECT_GE(checked, 5u);
  EXPECT_GE(in_progress, 2u);
  EXPECT_TRUE(closing_crawled);
  // A few tenths at full speed: the window is still slow, the crawl is over before the run is.
  run.frames = count;
  run_for(&run, 400 * ms, 60, 0, 0);
  ASSERT_TRUE(run.w.span.open);
  slow_said closing = read_slow({host_frame_verdict::none, 0, run.w.closing, ""}, false);
  EXPECT_TRUE(closing.ended) << run.w.closing;
  EXPECT_LE(closing.last, count) << run.w.closing;
}

namespace {

// COUNT frames over SECONDS as printed, rounded as RATE is printed, read as RATE; "less than X":
// under X. "" when they do, else what they read.
std::string misread(uint32_t count, const std::string& seconds, const std::string& rate) {
  const double over = std::stod(seconds);
  if (over <= 0) return "no time";
  const double read = count / over;
  char text[32];
  if (rate.rfind("less than ", 0) == 0) {
    snprintf(text, sizeof text, "%.4f", read);
    return read < std::stod(rate.substr(10)) ? "" : text;
  }
  const size_t dot = rate.find('.');
  snprintf(text, sizeof text, "%.*f", dot == std::string::npos ? 0 : static_cast<int>(rate.size() - dot - 1), read);
  return rate == text ? "" : text;
}

// The seconds named for frames FIRST to LAST are theirs: from the end of the frame before FIRST
// to LAST's end, or to a point inside LAST (counted in progress) no later than NOW; within the
// figure's rounding (half its last digit) and a look.
void expect_frames_time(const std::vector<int64_t>& ends, uint32_t first, uint32_t last, const std::string& seconds,
                        int64_t now, const std::string& words) {
  ASSERT_GE(first, 1u) << words;
  // (LAST may be the frame in progress, counted as ending by now.)
  ASSERT_LE(last, ends.size()) << words;
  ASSERT_GT(ends[first - 1], 0) << words;
  const size_t dot = seconds.find('.');
  const double half = 0.5 * std::pow(10.0, -(dot == std::string::npos ? 0 : static_cast<int>(seconds.size() - dot - 1)));
  const double over = std::stod(seconds), slack = half + 0.0041;
  const double from = static_cast<double>(ends[first - 1]) / 1e9;
  const double earliest = last > first ? static_cast<double>(ends[last - 1]) / 1e9 - from : 0;
  const int64_t done = last < ends.size() && ends[last] <= now ? ends[last] : now;
  const double latest = static_cast<double>(done) / 1e9 - from;
  EXPECT_GE(over, earliest - slack) << words;
  EXPECT_LE(over, latest + slack) << words;
}

// Every figure of a slow-frame text (the status words, the line, the closing words) divides as it
// reads and names the frames' own time: the span's and its slowest 3 s's, which take at most 3 s
// and read no faster than the span. LINE: the words as the line gives them, with the shares.
void expect_figures_divide(const said& s, bool line, const std::vector<int64_t>& ends, int64_t now) {
  SCOPED_TRACE(s.words);
  slow_said f = read_slow(s, line);
  if (f.rate_text.empty()) return;
  EXPECT_EQ(misread(f.last - f.first + 1, f.over_text, f.rate_text), "") << "frames " << f.first << " to " << f.last;
  expect_frames_time(ends, f.first, f.last, f.over_text, now, s.words);
  if (f.worst_text.empty()) return;
  EXPECT_EQ(misread(f.worst_last - f.worst_first + 1, f.worst_over_text, f.worst_text), "");
  expect_frames_time(ends, f.worst_first, f.worst_last, f.worst_over_text, now, s.words);
  EXPECT_LE(std::stod(f.worst_over_text), 3.05);
  EXPECT_GE(f.worst_first, f.first);
  EXPECT_LE(f.worst_last, f.last);
  EXPECT_LE(f.worst, f.rate);
}

}  // namespace

// Whatever the crawl (its rate, its frames' lengths, where the tenths fall in them) and however
// its span ends (still crawling when the run does, over a few full-speed tenths before it, or
// ended by full-speed frames), every figure the watcher prints divides as it reads: the frames
// named over the seconds named give the rate named, rounded as printed, and those seconds are
// the frames' own; the slowest 3 s too.
TEST(RulesFrameBound, EveryFigureDividesAsItReads) {
  struct {
    const char* label;
    std::vector<int64_t> lengths;  // the crawl's frames in ms, over and over
    int64_t crawl;                 // ms
  } crawls[] = {
      {"a frame a second", {1000}, 12000},
      {"0.9 frames a second", {1111}, 14000},
      {"uneven frames of 0.3 to 0.55 s", {350, 500, 400, 450, 300, 550}, 12000},
      {"5 frames a second", {200}, 9000},
      {"20 frames a second", {50}, 9000},
      {"near the bar: 29.4", {34}, 9000},
      {"a frame of 5 s among short ones", {400, 400, 5000, 400, 300}, 16000},
      {"a frame in 20 s", {20000}, 45000},
      {"deepening from 20 to 1 a second",
       {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50,
        50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000},
       12000},
      // (Its last frame may end in the crawl's last slow tenth, which the span's end leaves out, and
      // make the slowest 3 s of all.)
      {"a last frame a little longer", {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1040}, 9045},
  };
  enum class end_kind { crawling, few_full_tenths, full_speed };
  for (const auto& c : crawls) {
    // (At 96 ms the crawl's first frame begins on a tenth's edge: figures of whole tenths.)
    for (int64_t offset : {0, 37, 46, 71, 96}) {
      for (end_kind end : {end_kind::crawling, end_kind::few_full_tenths, end_kind::full_speed}) {
        SCOPED_TRACE(std::string(c.label) + ", tenths " + std::to_string(offset) + " ms in, ending " +
                     (end == end_kind::crawling ? "crawling" : end == end_kind::few_full_tenths ? "after 0.4 s at 60"
                                                                                                 : "after 10 s at 60"));
        watch_run run;
        run.now = 7000 * ms + offset * ms;
        uint32_t count = 500;
        host_frame_watch_begin(&run.w, run.now, count);
        // ends[k]: the look that found frame k ended.
        std::vector<int64_t> ends(count + 1, 0);
        ends[count] = run.now;
        const int64_t crawl_from = run.now + 3500 * ms, crawl_to = crawl_from + c.crawl * ms;
        const int64_t stop = end == end_kind::crawling ? crawl_to : crawl_to + (end == end_kind::full_speed ? 10000 : 400) * ms;
        int64_t next_end = run.now + 16 * ms;
        size_t k = 0, checked = 0, lines = 0;
        std::string closing;
        while (run.now < stop) {
          run.now += 4 * ms;
          const bool crawling = run.now >= crawl_from && run.now < crawl_to;
          // The frame in progress as the crawl ends ends with it.
          if (run.now >= crawl_to && next_end > run.now + 16 * ms) next_end = run.now + 16 * ms;
          if (run.now >= next_end) {
            ends.push_back(run.now);
            count++;
            const bool in_crawl = next_end >= crawl_from && next_end < crawl_to;
            next_end += in_crawl ? c.lengths[k++ % c.lengths.size()] * ms : 16 * ms;
          }
          host_frame_look seen = {false, crawling, false, count};
          host_frame_verdict v = host_frame_watch_look(&run.w, run.now, seen);
          if (v == host_frame_verdict::slow_frames || v == host_frame_verdict::slow_status) {
            const bool line = v == host_frame_verdict::slow_frames;
            expect_figures_divide({v, run.now, run.w.message, run.w.slow_line}, line, ends, run.now);
            checked++;
            lines += line;
          }
          if (closing != run.w.closing) {
            closing = run.w.closing;
            expect_figures_divide({host_frame_verdict::none, run.now, closing, ""}, false, ends, run.now);
            checked++;
          }
          if (HasFatalFailure()) return;
        }
        EXPECT_GE(lines, 1u);
        EXPECT_GE(checked, 3u);
        // The run's end: what it would say now is as it was kept, and names the crawl as it went.
        slow_said last = read_slow({host_frame_verdict::none, run.now, run.w.closing, ""}, false);
        if (end == end_kind::crawling && c.lengths.back() > 40) EXPECT_TRUE(last.closing) << run.w.closing;
        if (end != end_kind::crawling) EXPECT_TRUE(last.ended) << run.w.closing;
      }
    }
  }
}

// The rates as the lines print them.
TEST(RulesFrameBound, RatesReadUnderTheBarAndNeverZero) {
  struct {
    double rate;
    const char* text;
  } rows[] = {
      {29.6, "29.6"}, {29.96, "29.96"}, {29.4, "29"}, {12.4, "12"}, {9.96, "10"}, {4.24, "4.2"}, {0.94, "0.94"},
      {0.167, "0.17"}, {0.1, "0.10"}, {0.099, "less than 0.1"}, {0.0, "less than 0.1"}, {0.004, "less than 0.1"},
  };
  for (const auto& r : rows) {
    char out[32];
    host_slow_rate_text(r.rate, 30, out, sizeof out);
    EXPECT_STREQ(out, r.text) << r.rate;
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

// The stop's figures read past their bounds, however little they pass them: a figure that would
// round to its bound gets the decimals that show it over.
TEST(RulesFrameBound, TheStopsFiguresShowTheExcess) {
  struct {
    const char* label;
    int64_t rule, window;
    uint32_t frames;
    const char* words;
  } rows[] = {
      {"a crawl", 2070 * ms, 2300 * ms, 9,
       "rule code took 230.0 ms a frame over 2.3 s, 90.0 % of the frames' time, against the bounds of 40 % and 8 ms a "
       "frame"},
      {"clear of both", 840 * ms, 2033898305, 100,
       "rule code took 8.4 ms a frame over 2.0 s, 41.3 % of the frames' time, against the bounds of 40 % and 8 ms a frame"},
      {"just over both", 804 * ms, 2008995502, 100,
       "rule code took 8.04 ms a frame over 2.0 s, 40.02 % of the frames' time, against the bounds of 40 % and 8 ms a "
       "frame"},
      {"a nanosecond a frame over", 800000100, 2000000000, 100,
       "rule code took 8.000001 ms a frame over 2.0 s, 40.00001 % of the frames' time, against the bounds of 40 % and 8 "
       "ms a frame"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    char out[256] = "";
    ASSERT_TRUE(host_rules_frame_verdict(r.rule, r.window, r.frames, out, sizeof out));
    EXPECT_EQ(std::string(out), r.words);
  }
}
