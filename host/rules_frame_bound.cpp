#include "host/rules_frame_bound.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "host/frame_state.h"
#include "host/guest_runtime.h"
#include "host/platform/platform.h"
#include "host/rules_game_walks.h"
#include "host/rules_record.h"
#include "port/plugins/status_words.h"

namespace {

// A look every 4 ms weighs what it finds by the time since the look before.
constexpr int64_t host_bound_look_ns = 4000000;
constexpr uint32_t host_rule_buckets = host_rules_frame_window_ns / host_frame_bucket_ns;
constexpr uint32_t host_slow_buckets = host_pack_slow_window_ns / host_frame_bucket_ns;
// The slow frames' window is judged only when looked at whole; its looks may fall short of it by a
// few milliseconds where a look straddles its edges.
constexpr int64_t host_slow_window_min_ns = host_pack_slow_window_ns - 30000000;

int64_t host_bound_now() {
  host_timespec t;
  host_clock_gettime(1, &t);
  return t.seconds * 1000000000 + t.nanoseconds;
}

bool host_bound_in_hook() {
  uint32_t number = 0;
  bool start_code = false;
  return host_rules_outermost_call(&number, &start_code) && !start_code;
}

// The sums of `count` buckets, the newest of them `back` buckets before the current one (0: the
// current one among them), and the frames ended from the oldest one's beginning to the newest
// one's end.
void host_frame_sums(const host_frame_watch& w, uint32_t back, uint32_t count, uint32_t frames_now,
                     host_frame_bucket* sum) {
  auto at = [&](uint32_t behind) -> const host_frame_bucket& {
    return w.ring[(w.current + host_frame_buckets - behind) % host_frame_buckets];
  };
  *sum = {0, 0, 0, 0};
  for (uint32_t i = back; i < back + count; i++) {
    sum->looked += at(i).looked;
    sum->rule += at(i).rule;
    sum->walk += at(i).walk;
    sum->waited += at(i).waited;
  }
  uint32_t end = back == 0 ? frames_now : at(back - 1).frames;
  sum->frames = end - at(back + count - 1).frames;
}

host_frame_watch host_bound_watch;

// The closing words as the watcher last kept them, for any thread and a signal handler: a
// sequence that is odd while they are being written.
char host_closing_text[sizeof host_bound_watch.closing];
std::atomic<uint32_t> host_closing_seq{0};


// The module's thread's count of its time waiting for a processor (host_thread_waited).
std::atomic<int> host_bound_wait_handle{-1};

void host_rules_frame_bound_run(void*) {
  host_frame_watch& w = host_bound_watch;
  host_frame_watch_begin(&w, host_bound_now(), host_frame_count());
  static char kept[sizeof w.closing];  // the closing words handed on last
  kept[0] = 0;
  const int wait_handle = host_bound_wait_handle.load();
  int64_t waited_before = host_thread_waited(wait_handle);
  for (;;) {
    host_nanosleep(0, host_bound_look_ns);
    host_frame_look seen = {host_bound_in_hook(), host_pack_walk_running(), host_watchdog_paused(), host_frame_count()};
    const int64_t waited = host_thread_waited(wait_handle);
    if (waited >= 0 && waited_before >= 0) seen.waited = waited - waited_before;
    waited_before = waited;
    switch (host_frame_watch_look(&w, host_bound_now(), seen)) {
      case host_frame_verdict::none: break;
      case host_frame_verdict::stop_rule_code:
        // Sent again at each look until it lands: a request that finds the thread outside the
        // module's code, or outside rule code, is dropped.
        host_guest_interrupt(w.message, host_bound_in_hook);
        break;
      case host_frame_verdict::slow_frames: host_pack_slow_named(w.slow_line, w.message); break;
      case host_frame_verdict::slow_status: host_pack_slow_named(nullptr, w.message); break;
    }
    if (strcmp(kept, w.closing) != 0) {
      memcpy(kept, w.closing, sizeof kept);
      host_pack_slow_closing_keep(w.closing);
    }
  }
}

}  // namespace

void host_frame_watch_begin(host_frame_watch* w, int64_t now, uint32_t frames) {
  for (host_frame_bucket& b : w->ring) b = {0, 0, 0, frames};
  w->last = now;
  w->current = now / host_frame_bucket_ns;
  w->over = false;
  w->span = {};
  w->span.said_at = now - host_pack_slow_spacing_ns;
  w->seen_frames = frames;
  w->message[0] = 0;
  w->slow_line[0] = 0;
  w->closing[0] = 0;
}

namespace {

void host_bucket_add(host_frame_bucket* to, const host_frame_bucket& b, int sign) {
  to->looked += sign * b.looked;
  to->rule += sign * b.rule;
  to->walk += sign * b.walk;
  to->waited += sign * b.waited;
  to->frames += static_cast<uint32_t>(sign) * b.frames;
}

// A tenth that kept the frames at the mark or above (or was not looked at) is no part of a crawl.
bool host_tenth_fast(const host_frame_bucket& b) {
  return static_cast<int64_t>(b.frames) * 1000000000 >= host_pack_slow_frame_rate * b.looked;
}

const host_frame_bucket& host_ring_at(const host_frame_watch& w, uint32_t behind) {
  return w.ring[(w.current + host_frame_buckets - behind) % host_frame_buckets];
}

// The newest and the oldest frame end in the `count` tenths from `back` on (back: the newest of
// them); at 0 for none.
host_frame_end host_newest_end(const host_frame_watch& w, uint32_t back, uint32_t count) {
  for (uint32_t i = back; i < back + count && i < host_frame_buckets; i++) {
    const host_frame_bucket& b = host_ring_at(w, i);
    if (b.last_end) return {b.last_end, b.last_count};
  }
  return {0, 0};
}

host_frame_end host_oldest_end(const host_frame_watch& w, uint32_t back, uint32_t count) {
  for (uint32_t i = std::min(back + count, host_frame_buckets); i-- > back;) {
    const host_frame_bucket& b = host_ring_at(w, i);
    if (b.first_end) return {b.first_end, b.first_count};
  }
  return {0, 0};
}

// Frames a second from the frame end `from` to `to` (the newest since, or `from` itself), frame to
// frame; the frame in progress at `end`, when it has taken longer than the frames before it did on
// average, counts as ending at `end`. With no frame ended after `from` the rate is a bound (BOUND):
// the one frame in progress has taken all the time since. COUNTED: the frames the rate counts, the
// one in progress among them when it is; OVER: the time they took, from `from` on, so that the
// figures printed divide as they read.
double host_end_rate(host_frame_end from, host_frame_end to, int64_t end, bool* bound = nullptr,
                     uint32_t* counted = nullptr, int64_t* over = nullptr) {
  if (to.at < from.at) to = from;
  uint32_t n = to.count - from.count;
  int64_t t = to.at - from.at;
  if (bound) *bound = n == 0;
  if (counted) *counted = n;
  if (over) *over = t;
  if (n > 0 && t > 0 && (end - to.at) * static_cast<int64_t>(n) <= t) return n * 1e9 / static_cast<double>(t);
  if (counted) *counted = n + 1;
  int64_t whole = end - from.at;
  if (over) *over = whole > 0 ? whole : 0;
  return whole > 0 ? (n + 1) * 1e9 / static_cast<double>(whole) : 0;
}

// The tenths from `back` on, `count` of them, oldest first, taken into the span (AFTER: into what
// comes after it): their frame ends kept, and the newest frame end through the last slow one.
void host_span_take(const host_frame_watch& w, host_slow_span* s, uint32_t back, uint32_t count, bool after,
                    bool kept = false) {
  for (uint32_t i = std::min(back + count - 1, host_frame_buckets - 1) + 1; i-- > back;) {
    const host_frame_bucket& b = host_ring_at(w, i);
    if (b.last_end && !kept) s->ends[s->ends_taken++ % 64] = {b.last_end, b.last_count};
    host_frame_bucket tenth;
    host_frame_sums(w, i, 1, w.seen_frames, &tenth);
    if (host_tenth_fast(tenth)) continue;
    host_frame_end newest = s->ends_taken ? s->ends[(s->ends_taken - 1) % 64] : s->start;
    if (newest.at < s->start.at) newest = s->start;
    int64_t through = (w.current - i + 1) * host_frame_bucket_ns;
    if (after) s->after_newest_slow = newest, s->after_slow_through = through;
    else s->newest_slow = newest, s->slow_through = through;
  }
}

// The span's rate: through its last slow tenth while it lasts, through its end once known; COUNTED
// and OVER as host_end_rate gives them.
double host_span_rate(const host_slow_span& s, bool* bound, uint32_t* counted, int64_t* over) {
  if (s.open)
    return host_end_rate(s.start, s.newest_slow.at ? s.newest_slow : s.start, s.slow_through, bound, counted, over);
  return host_end_rate(s.start, s.end_newest.at ? s.end_newest : s.start, s.end_at, bound, counted, over);
}

// A bound on the rate as the lines give it: "less than" the next figure above it at the figure's
// last decimal, so that the rate is under the bound as printed.
void host_bound_text(double rate, char* out, size_t size) {
  if (rate < 0.1) {
    snprintf(out, size, "less than 0.1");
    return;
  }
  double scale = rate < 0.995 ? 100 : rate < 9.95 ? 10 : 1;
  snprintf(out, size, "less than %.*f", scale == 100 ? 2 : scale == 10 ? 1 : 0, (std::floor(rate * scale) + 1) / scale);
}

// The seconds COUNTED frames took (OVER, in ns) as a figure beside RATE_TEXT, the rate they are
// printed at: a tenth, or the decimals it takes for the frames over the seconds as printed to read
// as that rate again ("less than X": under X), so that every figure divides as it reads.
void host_seconds_text(uint32_t counted, int64_t over, const char* rate_text, char* out, size_t size) {
  const char* less = "less than ";
  const bool bound = strncmp(rate_text, less, strlen(less)) == 0;
  const double under = bound ? strtod(rate_text + strlen(less), nullptr) : 0;
  for (int decimals = 1; decimals <= 9; decimals++) {
    snprintf(out, size, "%.*f", decimals, static_cast<double>(over) / 1e9);
    const double seconds = strtod(out, nullptr);
    if (seconds <= 0) continue;
    const double read = counted / seconds;
    char again[32];
    host_slow_rate_text(read, host_pack_slow_frame_rate, again, sizeof again);
    if (bound ? read < under : strcmp(again, rate_text) == 0) return;
  }
}

// "frames 2513 to 2545" (", frame 2513" for one), after the figures' seconds.
void host_frames_text(uint32_t first, uint32_t last, char* out, size_t size) {
  if (last <= first) snprintf(out, size, "%s%u", port_slow_frame, first);
  else snprintf(out, size, "%s%u%s%u", port_slow_frames, first, port_slow_frames_to, last);
}

// The span's words (for the status) and line (with its shares) as they stand at its rate over the
// `counted` frames after its start, which took `over` ns, `when` saying how far it goes (" so far",
// ", since ended", " until the run ended"). The frames are numbered as the run counts them, the
// first slow one to the last the rate counts ("frames 2513 to 2545"), and the seconds are theirs,
// so that a reader holds the rate to them; the slowest 3 s name theirs the same way.
void host_slow_span_words(const host_slow_span& s, double rate, bool bound, uint32_t counted, int64_t over,
                          const char* when, char* words, size_t words_size, char* line, size_t line_size) {
  char rate_text[32], seconds[32], worst[160] = "";
  if (bound) host_bound_text(rate, rate_text, sizeof rate_text);
  else host_slow_rate_text(rate, host_pack_slow_frame_rate, rate_text, sizeof rate_text);
  host_seconds_text(counted ? counted : 1, over, rate_text, seconds, sizeof seconds);
  // A slowest 3 s that reads faster than the span as a whole (a frame in progress longer than any
  // window held), or that runs past the frames the span names (its last slow tenth, taken out of
  // it as it ended), is not given: it would not be so.
  const uint32_t first = s.start.count + 1, last = s.start.count + (counted ? counted : 1);
  if (s.worst > 0 && s.worst <= rate && s.worst_last <= last) {
    char worst_rate[32], worst_seconds[32], worst_frames[64];
    host_slow_rate_text(s.worst, host_pack_slow_frame_rate, worst_rate, sizeof worst_rate);
    host_seconds_text(s.worst_last - s.worst_first + 1, s.worst_over, worst_rate, worst_seconds, sizeof worst_seconds);
    host_frames_text(s.worst_first, s.worst_last, worst_frames, sizeof worst_frames);
    snprintf(worst, sizeof worst, "; %s%s%s s%s", worst_rate, port_slow_worst_at, worst_seconds, worst_frames);
  }
  char frames[64];
  host_frames_text(first, last, frames, sizeof frames);
  int n = snprintf(words, words_size, "%s%s%s%s s%s%s%s", port_slow_figures_start, rate_text, port_slow_figures_over,
                   seconds, when, frames, worst);
  if (n < 0 || static_cast<size_t>(n) + 2 > words_size) n = static_cast<int>(words_size) - 2;
  if (line) {
    int64_t looked = s.sum.looked - s.sum.waited > 0 ? s.sum.looked - s.sum.waited : 1;
    snprintf(line, line_size, "%.*s; rule code %lld %% and the game's walks over lists it made %lld %% of the time)", n,
             words, static_cast<long long>(s.sum.rule * 100 / looked), static_cast<long long>(s.sum.walk * 100 / looked));
  }
  snprintf(words + n, words_size - n, ")");
}

// No span, after the one given: what it took in and when a line was said last stand.
host_slow_span host_slow_span_after(const host_slow_span& s) {
  host_slow_span none = {};
  none.added_through = s.added_through;
  none.said_at = s.said_at;
  return none;
}

// A figure moved from the one said before by a quarter of it or more.
bool host_moved_by_a_quarter(double now, double before) { return before > 0 && std::abs(now - before) * 4 >= before; }

// The slow span stepped by the window of the three seconds before the current tenth; slow_frames
// when a line is due and the last one is old enough, slow_status when the status is due the
// figures so far. The closing words are kept at every step.
host_frame_verdict host_slow_span_step(host_frame_watch* w, int64_t now, uint32_t frames_now) {
  host_slow_span& s = w->span;
  host_frame_bucket window;
  host_frame_sums(*w, 1, host_slow_buckets, frames_now, &window);
  bool judged = window.looked >= host_slow_window_min_ns;
  bool slow = judged && host_pack_slow_verdict(window);
  // The tenths ended since the last step (more than one after a late look), as one sum.
  uint32_t newer = static_cast<uint32_t>(std::min<int64_t>(w->current - 1 - s.added_through, host_slow_buckets));
  host_frame_bucket ended = {0, 0, 0, 0};
  host_frame_end ended_newest = {0, 0};
  if (newer) {
    host_frame_sums(*w, 1, newer, frames_now, &ended);
    ended_newest = host_newest_end(*w, 1, newer);
  }
  s.added_through = w->current - 1;

  if (s.open) {
    host_bucket_add(&s.sum, ended, 1);
    s.tenths += newer;
    if (newer) host_span_take(*w, &s, 1, newer, false);
  } else if (s.end_due) {
    host_bucket_add(&s.after, ended, 1);
    s.after_tenths += newer;
    if (newer) host_span_take(*w, &s, 1, newer, true);
    if (slow) {  // the crawl came back before its end was said: the same span
      host_bucket_add(&s.sum, s.after, 1);
      s.tenths += s.after_tenths;
      if (s.after_slow_through) s.newest_slow = s.after_newest_slow, s.slow_through = s.after_slow_through;
      s.after = {0, 0, 0, 0};
      s.after_tenths = 0;
      s.after_newest_slow = {0, 0};
      s.after_slow_through = 0;
      s.open = true;
      s.end_due = false;
    }
  } else if (slow) {
    // A new span: the window from its oldest slow tenth on, less the full-speed tenths before.
    uint32_t first = host_slow_buckets;
    host_frame_bucket tenth;
    for (; first > 1; first--) {
      host_frame_sums(*w, first, 1, frames_now, &tenth);
      if (!host_tenth_fast(tenth)) break;
    }
    s = host_slow_span_after(s);
    s.open = true;
    s.tenths = first;
    host_frame_sums(*w, 1, first, frames_now, &s.sum);
    // Its rate counts from the last frame that ended in its first tenth (any full-speed frames
    // there end before the crawl's first), else from the last one before it.
    const host_frame_bucket& oldest = host_ring_at(*w, first);
    if (oldest.last_end) {
      s.start = {oldest.last_end, oldest.last_count};
    } else if (first + 1 <= host_slow_buckets && host_ring_at(*w, first + 1).last_end) {
      s.start = {host_ring_at(*w, first + 1).last_end, host_ring_at(*w, first + 1).last_count};
    } else {
      s.start = {(w->current - first) * host_frame_bucket_ns, oldest.frames};
    }
    s.slow_through = (w->current - first + 1) * host_frame_bucket_ns;
    s.newest_slow = s.start;
    host_span_take(*w, &s, 1, first, false);
  }

  if (s.open && slow) {
    // Only a window wholly inside the span: none of the full-speed tenths at either end; its rate
    // frame to frame, from the span's start at the earliest.
    host_frame_bucket newest;
    host_frame_sums(*w, 1, 1, frames_now, &newest);
    if (s.tenths >= host_slow_buckets && !host_tenth_fast(newest)) {
      host_frame_end from = host_oldest_end(*w, 1, host_slow_buckets);
      if (from.at < s.start.at) from = s.start;
      host_frame_end to = host_newest_end(*w, 1, host_slow_buckets);
      if (from.at && to.at > from.at) {
        uint32_t counted = 0;
        int64_t over = 0;
        double rate = host_end_rate(from, to, w->current * host_frame_bucket_ns, nullptr, &counted, &over);
        if (s.worst == 0 || rate < s.worst) {
          s.worst = rate;
          s.worst_first = from.count + 1;
          s.worst_last = from.count + counted;
          s.worst_over = over;
        }
      }
    }
  } else if (s.open && judged) {
    // The span ends before its last slow tenth, which may already hold full-speed frames: those
    // and the full-speed tenths since go to what comes after.
    s.open = false;
    s.end_due = true;
    host_frame_bucket tenth;
    uint32_t moved = 0;
    for (uint32_t back = 1; s.tenths > 1 && back <= host_slow_buckets; back++) {
      host_frame_sums(*w, back, 1, frames_now, &tenth);
      bool fast = host_tenth_fast(tenth);
      host_bucket_add(&s.sum, tenth, -1);
      host_bucket_add(&s.after, tenth, 1);
      s.tenths--;
      s.after_tenths++;
      moved++;
      if (!fast) break;
    }
    // The span's own figures end where its tenths do: at its newest frame end before them.
    s.end_at = (w->current - moved) * host_frame_bucket_ns;
    s.end_newest = s.start;
    for (uint32_t i = 0; i < std::min<uint32_t>(s.ends_taken, 64); i++) {
      const host_frame_end& e = s.ends[(s.ends_taken - 1 - i) % 64];
      if (e.at < s.end_at) {
        if (e.at > s.start.at) s.end_newest = e;
        break;
      }
    }
    // What comes after: from the moved tenths' slow one on.
    s.after_newest_slow = {0, 0};
    s.after_slow_through = 0;
    host_span_take(*w, &s, 1, moved, true, true);
  }

  bool bound = false;
  uint32_t counted = 0;
  int64_t over = 0;
  double rate = host_span_rate(s, &bound, &counted, &over);
  bool under = rate < host_pack_slow_frame_rate;
  bool spaced = now - s.said_at >= host_pack_slow_spacing_ns;
  host_frame_verdict verdict = host_frame_verdict::none;
  if (s.end_due && spaced) {
    // A span whose own frames, counted frame to frame, came to the bar is not said to be under it:
    // what was said of it last stands.
    if (under) {
      host_slow_span_words(s, rate, bound, counted, over, port_slow_since_ended, w->message, sizeof w->message, w->slow_line, sizeof w->slow_line);
      snprintf(w->closing, sizeof w->closing, "%s", w->message);
      verdict = host_frame_verdict::slow_frames;
      s.said_at = now;
    }
    s = host_slow_span_after(s);
    return verdict;
  }
  if (s.open && under) {
    bool due = !s.said || now - s.said_at >= host_pack_slow_repeat_ns || host_moved_by_a_quarter(rate, s.said_rate) ||
               (s.said_worst > 0 && host_moved_by_a_quarter(s.worst, s.said_worst));
    if (due && spaced) {
      host_slow_span_words(s, rate, bound, counted, over, port_slow_so_far, w->message, sizeof w->message, w->slow_line,
                           sizeof w->slow_line);
      s.said = true;
      s.said_rate = rate;
      s.said_worst = s.worst;
      s.said_at = now;
      s.noted_at = now;
      verdict = host_frame_verdict::slow_frames;
    } else if (s.said && now - s.noted_at >= host_pack_slow_status_ns) {
      host_slow_span_words(s, rate, bound, counted, over, port_slow_so_far, w->message, sizeof w->message, nullptr, 0);
      s.noted_at = now;
      verdict = host_frame_verdict::slow_status;
    }
  }
  // What the run's end says of the span: as it stands once said, or its end's words once ended. A
  // span still open whose newest tenth already ran at full speed ended before the run did: its
  // crawl is over at its last slow frame, whatever the window says yet.
  if (s.said && under) {
    const bool crawling = s.open && s.slow_through >= w->current * host_frame_bucket_ns;
    host_slow_span_words(s, rate, bound, counted, over, crawling ? port_slow_until_run_ended : port_slow_since_ended, w->closing,
                         sizeof w->closing, nullptr, 0);
  }
  return verdict;
}

}  // namespace

host_frame_verdict host_frame_watch_look(host_frame_watch* w, int64_t now, const host_frame_look& seen) {
  if (w->over) return host_frame_verdict::stop_rule_code;
  int64_t since = now - w->last;
  w->last = now;
  // A look that came late (a stopped process, a starved thread) stands for one bucket at most.
  if (since > host_frame_bucket_ns) since = host_frame_bucket_ns;
  if (since < 0) since = 0;
  int64_t index = now / host_frame_bucket_ns;
  bool judge = index != w->current;
  // Buckets skipped over stay empty; the new one starts at this frame count. A jump of more than
  // the ring empties it all.
  if (index - w->current > static_cast<int64_t>(host_frame_buckets)) w->current = index - host_frame_buckets;
  for (; w->current < index; w->current++) {
    w->ring[(w->current + 1) % host_frame_buckets] = {0, 0, 0, seen.frames};
  }
  if (!seen.paused) {
    host_frame_bucket& b = w->ring[w->current % host_frame_buckets];
    b.looked += since;
    // Time the thread waited for a processor is no one's share: a busy machine stretches the game's
    // work more than its own waits (the driver, the pacing), and would blame the pack for the load.
    const int64_t wait = std::min(std::max<int64_t>(seen.waited, 0), since);
    b.waited += wait;
    // A game walk inside a rule call is rule code's time: counted once.
    if (seen.in_rule) b.rule += since - wait;
    else if (seen.in_pack_walk) b.walk += since - wait;
  }
  // Frames ended since the look before: a frame end at this look, in this bucket.
  if (seen.frames != w->seen_frames) {
    host_frame_bucket& b = w->ring[w->current % host_frame_buckets];
    if (!b.first_end) b.first_end = now, b.first_count = seen.frames;
    b.last_end = now;
    b.last_count = seen.frames;
    w->seen_frames = seen.frames;
  }
  if (!judge || seen.paused) return host_frame_verdict::none;
  // Rule code's window is two seconds of the thread's own time and holds a few frames: on a busy
  // machine, which gives the thread less of each second, or in frames longer than the window, it
  // reaches further back, so that it never judges a stretch inside one frame's rule code.
  uint32_t count = 0;
  for (int64_t busy = 0; count + 1 < host_frame_buckets &&
                         (count < host_rule_buckets || busy < host_rules_frame_window_ns ||
                          seen.frames - host_ring_at(*w, count - 1).frames < host_rules_frame_window_frames);
       count++) {
    const host_frame_bucket& b = host_ring_at(*w, count);
    busy += b.looked - b.waited;
  }
  host_frame_bucket rule;
  host_frame_sums(*w, 0, count, seen.frames, &rule);
  if (rule.looked - rule.waited >= host_rules_frame_window_min_ns &&
      host_rules_frame_verdict(rule.rule, rule.looked, rule.frames, w->message, sizeof w->message, rule.waited)) {
    w->over = true;
    return host_frame_verdict::stop_rule_code;
  }
  // The three seconds before this bucket, whatever they hold: crawls between fast frames, a cost
  // split between rule code and the walks.
  return host_slow_span_step(w, now, seen.frames);
}

namespace {

// A figure over its bound as the stop prints it: one decimal, or more until the printed value
// reads past the bound (8.04 ms as "8.04", never "8.0").
void host_over_text(double value, double bound, char* out, size_t size) {
  int decimals = 1;
  for (; decimals < 12; decimals++) {
    snprintf(out, size, "%.*f", decimals, value);
    if (!(value > bound) || strtod(out, nullptr) > bound) return;
  }
  snprintf(out, size, "%.*f", decimals, value);
}

}  // namespace

bool host_rules_frame_verdict(int64_t rule_ns, int64_t window_ns, uint32_t frames, char* out, size_t size,
                              int64_t waited_ns) {
  const int64_t busy = window_ns - waited_ns;
  if (window_ns <= 0 || busy <= 0) return false;
  int64_t per_frame = rule_ns / (frames ? frames : 1);
  bool over = rule_ns * 100 > busy * host_rules_frame_share_bound && per_frame > host_rules_frame_time_bound_ns;
  if (over) {
    char ms_text[32], share_text[32];
    host_over_text(static_cast<double>(rule_ns) / (frames ? frames : 1) / 1e6,
                   static_cast<double>(host_rules_frame_time_bound_ns) / 1e6, ms_text, sizeof ms_text);
    host_over_text(static_cast<double>(rule_ns) * 100 / static_cast<double>(busy), host_rules_frame_share_bound,
                   share_text, sizeof share_text);
    snprintf(out, size,
             "rule code took %s ms a frame over %.1f s, %s %% of the frames' time, against the bounds of %u %% and "
             "%lld ms a frame",
             ms_text, static_cast<double>(window_ns) / 1e9, share_text, host_rules_frame_share_bound,
             static_cast<long long>(host_rules_frame_time_bound_ns / 1000000));
  }
  return over;
}

bool host_pack_slow_verdict(const host_frame_bucket& window) {
  int64_t span = window.looked, busy = window.looked - window.waited;
  if (span <= 0 || busy <= 0) return false;
  return static_cast<int64_t>(window.frames) * 1000000000 < host_pack_slow_frame_rate * span &&
         (window.rule + window.walk) * 100 > busy * host_pack_slow_share;
}

void host_slow_rate_text(double rate, double bar, char* out, size_t size) {
  if (rate < 0.1) {
    snprintf(out, size, "less than 0.1");
    return;
  }
  for (int decimals = rate < 0.995 ? 2 : rate < 9.95 ? 1 : 0; decimals <= 6; decimals++) {
    snprintf(out, size, "%.*f", decimals, rate);
    if (!(rate < bar) || strtod(out, nullptr) < bar) return;
  }
}

void host_pack_slow_closing_keep(const char* words) {
  host_closing_seq.fetch_add(1, std::memory_order_acq_rel);
  std::atomic_thread_fence(std::memory_order_release);
  size_t n = strnlen(words, sizeof host_closing_text - 1);
  memcpy(host_closing_text, words, n);
  host_closing_text[n] = 0;
  host_closing_seq.fetch_add(1, std::memory_order_release);
}

bool host_pack_slow_closing(char* out, size_t size) {
  if (!size) return false;
  for (int tries = 0; tries < 64; tries++) {
    uint32_t before = host_closing_seq.load(std::memory_order_acquire);
    if (before & 1) continue;
    size_t i = 0;
    for (; i + 1 < size && i < sizeof host_closing_text && host_closing_text[i]; i++) out[i] = host_closing_text[i];
    out[i] = 0;
    std::atomic_thread_fence(std::memory_order_acquire);
    if (host_closing_seq.load(std::memory_order_relaxed) == before) return out[0] != 0;
  }
  out[0] = 0;
  return false;
}

void host_rules_frame_bound_start() {
  static std::atomic<bool> started{false};
  if (started.exchange(true)) return;
  // However the run ends from here on (a quit, the window closed, the module's exit), the slow
  // span's closing figures are the status's last words; a stop writes them with its own.
  atexit(host_pack_slow_close);
  // Called on the module's thread, at its first frame: the thread the shares are of.
  host_bound_wait_handle.store(host_thread_wait_handle());
  host_thread thread;
  if (host_thread_start(&thread, host_rules_frame_bound_run, nullptr) == 0) host_thread_close(thread);
}
