// Lateness of the host's pacing sleep (host_nanosleep, an absolute monotonic deadline) at one
// frame's length, against a plain relative nanosleep of the same length, measured on the
// monotonic clock. Prints one line.
//   bench-host-sleep [count=300]
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "host/platform/platform.h"

namespace {

constexpr int64_t frame_ns = 16683333;

int64_t now_ns() {
  host_timespec t;
  host_clock_gettime(1, &t);
  return t.seconds * 1000000000 + t.nanoseconds;
}

struct lateness {
  double median_us, p99_us;
};

template <typename Sleep>
lateness measure(int count, Sleep sleep) {
  std::vector<int64_t> late;
  for (int i = 0; i < count; i++) {
    int64_t start = now_ns();
    sleep();
    late.push_back(now_ns() - start - frame_ns);
  }
  std::sort(late.begin(), late.end());
  return {double(late[late.size() / 2]) / 1000, double(late[late.size() * 99 / 100]) / 1000};
}

}  // namespace

int main(int argc, char** argv) {
  int count = argc > 1 ? atoi(argv[1]) : 300;
  if (count < 1) count = 1;
  // Interleaving would let one sleep's wake-up shift the other's; the two run one after the other.
  lateness ours = measure(count, [] { host_nanosleep(0, frame_ns); });
  lateness plain = measure(count, [] {
    timespec t = {0, frame_ns};
    nanosleep(&t, nullptr);
  });
  printf("%d sleeps of 16.683 ms: ours median %.1f us, p99 %.1f us; nanosleep median %.1f us, p99 %.1f us; "
         "median %.2fx nanosleep's; target -\n",
         count, ours.median_us, ours.p99_us, plain.median_us, plain.p99_us,
         plain.median_us > 0 ? ours.median_us / plain.median_us : 0.0);
  return 0;
}
