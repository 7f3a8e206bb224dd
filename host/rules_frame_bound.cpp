#include "host/rules_frame_bound.h"

#include <stdio.h>

#include <atomic>

#include "host/frame_state.h"
#include "host/guest_runtime.h"
#include "host/platform/platform.h"
#include "host/rules_record.h"

namespace {

// The window is kept as buckets of a tenth of a second, each with the time looked at, the time of
// it found in rule code and the frame count as it began; a look every 4 ms weighs what it finds by
// the time since the look before.
constexpr int64_t host_bound_look_ns = 4000000;
constexpr int64_t host_bound_bucket_ns = 100000000;
constexpr uint32_t host_bound_buckets = host_rules_frame_window_ns / host_bound_bucket_ns;

struct host_bound_bucket {
  int64_t looked, rule;
  uint32_t frames;
};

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

// The stop's words, written once before the first request to interrupt.
char host_bound_message[256];

void host_rules_frame_bound_run(void*) {
  host_bound_bucket ring[host_bound_buckets];
  for (host_bound_bucket& b : ring) b = {0, 0, host_frame_count()};
  int64_t last = host_bound_now();
  int64_t current = last / host_bound_bucket_ns;
  bool over = false;
  for (;;) {
    host_nanosleep(0, host_bound_look_ns);
    if (over) {
      // Sent again at each look until it lands: a request that finds the thread outside the
      // module's code, or outside rule code, is dropped.
      host_guest_interrupt(host_bound_message, host_bound_in_hook);
      continue;
    }
    int64_t now = host_bound_now();
    int64_t since = now - last;
    last = now;
    // A look that came late (a stopped process, a starved thread) stands for one bucket at most.
    if (since > host_bound_bucket_ns) since = host_bound_bucket_ns;
    bool paused = host_watchdog_paused();
    bool in_rule = host_bound_in_hook();
    int64_t index = now / host_bound_bucket_ns;
    bool judge = index != current;
    for (; current < index; current++) {
      // Buckets skipped over stay empty; the new one starts at this frame count.
      ring[(current + 1) % host_bound_buckets] = {0, 0, host_frame_count()};
    }
    if (!paused) {
      host_bound_bucket& b = ring[current % host_bound_buckets];
      b.looked += since;
      if (in_rule) b.rule += since;
    }
    if (!judge || paused) continue;
    int64_t looked = 0, rule = 0;
    for (const host_bound_bucket& b : ring) {
      looked += b.looked;
      rule += b.rule;
    }
    if (looked < host_rules_frame_window_min_ns) continue;
    // The oldest bucket is the one after the current.
    uint32_t frames = host_frame_count() - ring[(current + 1) % host_bound_buckets].frames;
    over = host_rules_frame_verdict(rule, looked, frames, host_bound_message, sizeof host_bound_message);
  }
}

}  // namespace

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

void host_rules_frame_bound_start() {
  static std::atomic<bool> started{false};
  if (started.exchange(true)) return;
  host_thread thread;
  if (host_thread_start(&thread, host_rules_frame_bound_run, nullptr) == 0) host_thread_close(thread);
}
