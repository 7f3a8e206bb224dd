// The median and 99th percentile of a benchmark's frame times, and the clock they are read on.
#pragma once
#include <stdlib.h>
#include <time.h>

namespace port_test {

// Microseconds on the monotonic clock.
inline double now_us() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

struct frame_stats {
  double median, p99;
};

// Sorts the n (> 0) milliseconds in place.
inline frame_stats frame_stats_of(double* ms, int n) {
  qsort(ms, static_cast<size_t>(n), sizeof(double), [](const void* a, const void* b) {
    double x = *static_cast<const double*>(a), y = *static_cast<const double*>(b);
    return x < y ? -1 : x > y ? 1 : 0;
  });
  return {ms[n / 2], ms[n * 99 / 100]};
}

}  // namespace port_test
