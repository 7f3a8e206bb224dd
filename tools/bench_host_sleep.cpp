// Wake-up error of the host's pacing sleep: sleeps of typical frame-pacing lengths through
// host_nanosleep, measured against the monotonic clock. Run by hand:
//   build/bench-host-sleep [count]
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <vector>

#include "host/platform/platform.h"

static int64_t now_ns() {
  host_timespec t;
  host_clock_gettime(1, &t);
  return t.seconds * 1000000000 + t.nanoseconds;
}

int main(int argc, char** argv) {
  int count = argc > 1 ? atoi(argv[1]) : 300;
  const int64_t lengths_us[] = {500, 1000, 4000, 16683};
  printf("%10s %10s %10s %10s %10s\n", "asked_us", "mean_us", "p50_us", "p99_us", "max_us");
  for (int64_t us : lengths_us) {
    std::vector<int64_t> late;
    for (int i = 0; i < count; i++) {
      int64_t start = now_ns();
      host_nanosleep(0, us * 1000);
      late.push_back(now_ns() - start - us * 1000);
    }
    std::sort(late.begin(), late.end());
    double mean = 0;
    for (int64_t v : late) mean += static_cast<double>(v);
    mean /= static_cast<double>(late.size());
    printf("%10lld %10.1f %10.1f %10.1f %10.1f\n", static_cast<long long>(us), mean / 1000,
           late[late.size() / 2] / 1000.0, late[late.size() * 99 / 100] / 1000.0, late.back() / 1000.0);
  }
  return 0;
}
