// Clocks, sleeps, the environment and the processor count over POSIX.
#include <errno.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include "host/platform/platform.h"

int host_clock_gettime(int clock, host_timespec* out) {
  struct timespec ts;
  clock_gettime(clock == host_clock_realtime ? CLOCK_REALTIME
               : clock == host_clock_thread ? CLOCK_THREAD_CPUTIME_ID
                                            : CLOCK_MONOTONIC,
                &ts);
  out->seconds = ts.tv_sec;
  out->nanoseconds = ts.tv_nsec;
  return 0;
}

int host_nanosleep(int64_t seconds, int64_t nanoseconds) {
  // The sleep is counted in 100-ns steps, as the pacing expects; nothing to wait for returns at once.
  int64_t steps = seconds * 10000000 + nanoseconds / 100;
  if (steps <= 0) return 0;
  // An absolute monotonic deadline keeps the wake-up exact across interruptions by signals.
  struct timespec deadline;
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += steps / 10000000;
  deadline.tv_nsec += (steps % 10000000) * 100;
  if (deadline.tv_nsec >= 1000000000) {
    deadline.tv_sec++;
    deadline.tv_nsec -= 1000000000;
  }
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
  return 0;
}

int host_setenv(const char* name, const char* value, int overwrite) {
  if (!overwrite && getenv(name)) return 0;
  return setenv(name, value, 1) == 0 ? 0 : errno;
}

int host_processor_count() {
  long n = sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? static_cast<int>(n) : 1;
}
