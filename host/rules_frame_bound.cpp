#include "host/rules_frame_bound.h"

#include <stdio.h>
#include <string.h>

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
      case host_frame_verdict::slow_frames: host_pack_slow_named(w.message, w.slow_detail); break;
    }
  }
}

}  // namespace

void host_frame_watch_begin(host_frame_watch* w, int64_t now, uint32_t frames) {
  for (host_frame_bucket& b : w->ring) b = {0, 0, 0, frames};
  w->last = now;
  w->current = now / host_frame_bucket_ns;
  w->over = false;
  w->slow_named = false;
  w->message[0] = 0;
  w->slow_detail[0] = 0;
}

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
  if (w->slow_named) return host_frame_verdict::none;
  // The three seconds before this bucket, whatever they hold: crawls between fast frames, a cost
  // split between rule code and the walks.
  host_frame_bucket slow;
  host_frame_sums(*w, 1, host_slow_buckets, seen.frames, &slow);
  if (slow.looked < host_slow_window_min_ns ||
      !host_pack_slow_verdict(slow, w->message, sizeof w->message, w->slow_detail, sizeof w->slow_detail)) {
    return host_frame_verdict::none;
  }
  w->slow_named = true;
  return host_frame_verdict::slow_frames;
}

bool host_rules_frame_verdict(int64_t rule_ns, int64_t window_ns, uint32_t frames, char* out, size_t size) {
  if (window_ns <= 0) return false;
  int64_t per_frame = rule_ns / (frames ? frames : 1);
  bool over = rule_ns * 100 > window_ns * host_rules_frame_share_bound && per_frame > host_rules_frame_time_bound_ns;
  if (over) {
    snprintf(out, size,
             "rule code took %lld ms a frame over %.1f s, %lld %% of the frames' time (the bound is %u %% and %lld ms "
             "a frame)",
             static_cast<long long>(per_frame / 1000000), static_cast<double>(window_ns) / 1e9,
             static_cast<long long>(rule_ns * 100 / window_ns), host_rules_frame_share_bound,
             static_cast<long long>(host_rules_frame_time_bound_ns / 1000000));
  }
  return over;
}

bool host_pack_slow_verdict(const host_frame_bucket& window, char* out, size_t size, char* detail, size_t detail_size) {
  int64_t span = window.looked;
  if (span <= 0) return false;
  bool slow = static_cast<int64_t>(window.frames) * 1000000000 < host_pack_slow_frame_rate * span &&
              (window.rule + window.walk) * 100 > span * host_pack_slow_share;
  if (!slow) return false;
  double rate = static_cast<double>(window.frames) * 1e9 / static_cast<double>(span);
  snprintf(out, size, "the game ran at %.*f frames a second with this pack on", rate < 1 ? 1 : 0, rate);
  snprintf(detail, detail_size, "rule code %lld %% and the game's walks over lists it made %lld %% of the time over %.1f s",
           static_cast<long long>(window.rule * 100 / span), static_cast<long long>(window.walk * 100 / span),
           static_cast<double>(span) / 1e9);
  return true;
}

void host_rules_frame_bound_start() {
  static std::atomic<bool> started{false};
  if (started.exchange(true)) return;
  host_thread thread;
  if (host_thread_start(&thread, host_rules_frame_bound_run, nullptr) == 0) host_thread_close(thread);
}
