#include "host/rules_frame_bound.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <atomic>

#include "host/frame_state.h"
#include "host/guest_runtime.h"
#include "host/platform/platform.h"
#include "host/rules_game_walks.h"
#include "host/rules_record.h"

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
  }
  uint32_t end = back == 0 ? frames_now : at(back - 1).frames;
  sum->frames = end - at(back + count - 1).frames;
}

host_frame_watch host_bound_watch;

void host_rules_frame_bound_run(void*) {
  host_frame_watch& w = host_bound_watch;
  host_frame_watch_begin(&w, host_bound_now(), host_frame_count());
  for (;;) {
    host_nanosleep(0, host_bound_look_ns);
    host_frame_look seen = {host_bound_in_hook(), host_pack_walk_running(), host_watchdog_paused(), host_frame_count()};
    switch (host_frame_watch_look(&w, host_bound_now(), seen)) {
      case host_frame_verdict::none: break;
      case host_frame_verdict::stop_rule_code:
        // Sent again at each look until it lands: a request that finds the thread outside the
        // module's code, or outside rule code, is dropped.
        host_guest_interrupt(w.message, host_bound_in_hook);
        break;
      case host_frame_verdict::slow_frames: host_pack_slow_named(w.slow_line, w.message); break;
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
  w->message[0] = 0;
  w->slow_line[0] = 0;
}

namespace {

void host_bucket_add(host_frame_bucket* to, const host_frame_bucket& b, int sign) {
  to->looked += sign * b.looked;
  to->rule += sign * b.rule;
  to->walk += sign * b.walk;
  to->frames += static_cast<uint32_t>(sign) * b.frames;
}

// A tenth that kept the frames at the mark or above (or was not looked at) is no part of a crawl.
bool host_tenth_fast(const host_frame_bucket& b) {
  return static_cast<int64_t>(b.frames) * 1000000000 >= host_pack_slow_frame_rate * b.looked;
}

double host_rate(const host_frame_bucket& b) {
  return b.looked > 0 ? static_cast<double>(b.frames) * 1e9 / static_cast<double>(b.looked) : 0;
}

// Frames a second as the lines give them: under 10 with a tenth.
void host_rate_text(double rate, char* out, size_t size) {
  snprintf(out, size, "%.*f", rate < 9.95 ? 1 : 0, rate);
}

// The span's words and line as they stand.
void host_slow_span_words(host_frame_watch* w, bool ended) {
  const host_slow_span& s = w->span;
  char rate[32], worst[64] = "";
  host_rate_text(host_rate(s.sum), rate, sizeof rate);
  if (s.worst > 0) {
    char worst_rate[32];
    host_rate_text(s.worst, worst_rate, sizeof worst_rate);
    snprintf(worst, sizeof worst, "; %s at its slowest 3 s", worst_rate);
  }
  int n = snprintf(w->message, sizeof w->message, "the game ran at %s frames a second with this pack on (over %.1f s%s%s",
                   rate, static_cast<double>(s.sum.looked) / 1e9, ended ? ", since ended" : " so far", worst);
  if (n < 0 || static_cast<size_t>(n) + 2 > sizeof w->message) n = static_cast<int>(sizeof w->message) - 2;
  int64_t looked = s.sum.looked > 0 ? s.sum.looked : 1;
  snprintf(w->slow_line, sizeof w->slow_line,
           "%.*s; rule code %lld %% and the game's walks over lists it made %lld %% of the time)", n, w->message,
           static_cast<long long>(s.sum.rule * 100 / looked), static_cast<long long>(s.sum.walk * 100 / looked));
  snprintf(w->message + n, sizeof w->message - n, ")");
}

// No span, after the one given: what it took in and when a line was said last stand.
host_slow_span host_slow_span_after(const host_slow_span& s) {
  host_slow_span none = {};
  none.added_through = s.added_through;
  none.said_at = s.said_at;
  return none;
}

// The slow span stepped by the window of the three seconds before the current tenth; slow_frames
// when a line is due and the last one is old enough.
host_frame_verdict host_slow_span_step(host_frame_watch* w, int64_t now, uint32_t frames_now) {
  host_slow_span& s = w->span;
  host_frame_bucket window;
  host_frame_sums(*w, 1, host_slow_buckets, frames_now, &window);
  bool judged = window.looked >= host_slow_window_min_ns;
  bool slow = judged && host_pack_slow_verdict(window);
  // The tenths ended since the last step (more than one after a late look), as one sum.
  uint32_t newer = static_cast<uint32_t>(std::min<int64_t>(w->current - 1 - s.added_through, host_slow_buckets));
  host_frame_bucket ended = {0, 0, 0, 0};
  if (newer) host_frame_sums(*w, 1, newer, frames_now, &ended);
  s.added_through = w->current - 1;

  if (s.open) {
    host_bucket_add(&s.sum, ended, 1);
    s.tenths += newer;
  } else if (s.end_due) {
    host_bucket_add(&s.after, ended, 1);
    s.after_tenths += newer;
    if (slow) {  // the crawl came back before its end was said: the same span
      host_bucket_add(&s.sum, s.after, 1);
      s.tenths += s.after_tenths;
      s.after = {0, 0, 0, 0};
      s.after_tenths = 0;
      s.open = true;
      s.end_due = false;
    }
  } else if (slow) {
    // A new span: the window less its full-speed tenths before the crawl, and the tenth the crawl
    // began in, which may still hold a few of them.
    uint32_t first = host_slow_buckets;
    host_frame_bucket tenth;
    for (; first > 1; first--) {
      host_frame_sums(*w, first, 1, frames_now, &tenth);
      if (!host_tenth_fast(tenth)) break;
    }
    if (first > 1) first--;
    s = host_slow_span_after(s);
    s.open = true;
    s.tenths = first;
    host_frame_sums(*w, 1, first, frames_now, &s.sum);
  }

  if (s.open && slow) {
    // Only a window wholly inside the span: none of the full-speed tenths at either end.
    host_frame_bucket newest;
    host_frame_sums(*w, 1, 1, frames_now, &newest);
    if (s.tenths >= host_slow_buckets && !host_tenth_fast(newest) && (s.worst == 0 || host_rate(window) < s.worst))
      s.worst = host_rate(window);
  } else if (s.open && judged) {
    // The span ends before its last slow tenth, which may already hold full-speed frames: those
    // and the full-speed tenths since go to what comes after.
    s.open = false;
    s.end_due = true;
    host_frame_bucket tenth;
    for (uint32_t back = 1; s.tenths > 1 && back <= host_slow_buckets; back++) {
      host_frame_sums(*w, back, 1, frames_now, &tenth);
      bool fast = host_tenth_fast(tenth);
      host_bucket_add(&s.sum, tenth, -1);
      host_bucket_add(&s.after, tenth, 1);
      s.tenths--;
      s.after_tenths++;
      if (!fast) break;
    }
  }

  double rate = host_rate(s.sum);
  bool due = s.end_due || (s.open && (!s.said || (s.said_rate > 0 && rate <= s.said_rate / 2)));
  if (!due || now - s.said_at < host_pack_slow_spacing_ns) return host_frame_verdict::none;
  host_slow_span_words(w, s.end_due);
  s.said = true;
  s.said_rate = rate;
  s.said_at = now;
  if (s.end_due) s = host_slow_span_after(s);
  return host_frame_verdict::slow_frames;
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
    // A game walk inside a rule call is rule code's time: counted once.
    if (seen.in_rule) b.rule += since;
    else if (seen.in_pack_walk) b.walk += since;
  }
  if (!judge || seen.paused) return host_frame_verdict::none;
  host_frame_bucket rule;
  host_frame_sums(*w, 0, host_rule_buckets, seen.frames, &rule);
  if (rule.looked >= host_rules_frame_window_min_ns &&
      host_rules_frame_verdict(rule.rule, rule.looked, rule.frames, w->message, sizeof w->message)) {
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

bool host_rules_frame_verdict(int64_t rule_ns, int64_t window_ns, uint32_t frames, char* out, size_t size) {
  if (window_ns <= 0) return false;
  int64_t per_frame = rule_ns / (frames ? frames : 1);
  bool over = rule_ns * 100 > window_ns * host_rules_frame_share_bound && per_frame > host_rules_frame_time_bound_ns;
  if (over) {
    char ms_text[32], share_text[32];
    host_over_text(static_cast<double>(rule_ns) / (frames ? frames : 1) / 1e6,
                   static_cast<double>(host_rules_frame_time_bound_ns) / 1e6, ms_text, sizeof ms_text);
    host_over_text(static_cast<double>(rule_ns) * 100 / static_cast<double>(window_ns), host_rules_frame_share_bound,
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
  int64_t span = window.looked;
  if (span <= 0) return false;
  return static_cast<int64_t>(window.frames) * 1000000000 < host_pack_slow_frame_rate * span &&
         (window.rule + window.walk) * 100 > span * host_pack_slow_share;
}

void host_rules_frame_bound_start() {
  static std::atomic<bool> started{false};
  if (started.exchange(true)) return;
  host_thread thread;
  if (host_thread_start(&thread, host_rules_frame_bound_run, nullptr) == 0) host_thread_close(thread);
}
