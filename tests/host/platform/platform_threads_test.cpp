// The system layer's clocks, sleeps, threads and timed condition waits.
#include <time.h>

#include <atomic>

#include <gtest/gtest.h>

#include "host/platform/platform.h"

namespace {

int64_t monotonic_ns() {
  host_timespec t;
  host_clock_gettime(1, &t);
  return t.seconds * 1000000000 + t.nanoseconds;
}

host_timespec realtime_in(int64_t ms) {
  host_timespec t;
  host_clock_gettime(host_clock_realtime, &t);
  t.nanoseconds += ms * 1000000;
  t.seconds += t.nanoseconds / 1000000000;
  t.nanoseconds %= 1000000000;
  if (t.nanoseconds < 0) {
    t.nanoseconds += 1000000000;
    t.seconds--;
  }
  return t;
}

TEST(PlatformClock, RealTimeIsSince1970AndMonotonicNeverGoesBack) {
  host_timespec real;
  EXPECT_EQ(host_clock_gettime(host_clock_realtime, &real), 0);
  int64_t now = time(nullptr);
  EXPECT_LE(real.seconds - now, 1);
  EXPECT_GE(real.seconds - now, -1);
  EXPECT_GE(real.nanoseconds, 0);
  EXPECT_LT(real.nanoseconds, 1000000000);
  int64_t a = monotonic_ns();
  int64_t b = monotonic_ns();
  EXPECT_LE(a, b);
}

TEST(PlatformSleep, SleepsAtLeastTheTimeAsked) {
  int64_t start = monotonic_ns();
  EXPECT_EQ(host_nanosleep(0, 20000000), 0);
  EXPECT_GE(monotonic_ns() - start, 20000000);
  start = monotonic_ns();
  EXPECT_EQ(host_nanosleep(1, 0), 0);
  EXPECT_GE(monotonic_ns() - start, 1000000000);
  // Nothing to wait for: zero, negative and below one 100-ns step.
  EXPECT_EQ(host_nanosleep(0, 0), 0);
  EXPECT_EQ(host_nanosleep(0, -5), 0);
  EXPECT_EQ(host_nanosleep(0, 99), 0);
}

struct shared_state {
  host_lock lock = HOST_LOCK_INIT;
  host_cond cond = HOST_COND_INIT;
  bool ready = false;
  int value = 0;
};

TEST(PlatformWait, DeadlineInThePastTimesOutAtOnce) {
  shared_state s;
  host_timespec past = realtime_in(-1000);
  host_lock_exclusive(&s.lock);
  int64_t start = monotonic_ns();
  EXPECT_EQ(host_cond_timedwait(&s.cond, &s.lock, &past), host_wait_timeout);
  // Less than a millisecond left also counts as nothing left.
  host_timespec now = realtime_in(0);
  EXPECT_EQ(host_cond_timedwait(&s.cond, &s.lock, &now), host_wait_timeout);
  host_unlock_exclusive(&s.lock);
  EXPECT_LT(monotonic_ns() - start, 500000000);
}

TEST(PlatformWait, UnsignalledWaitLastsUntilTheDeadline) {
  shared_state s;
  host_timespec deadline = realtime_in(50);
  host_lock_exclusive(&s.lock);
  int64_t start = monotonic_ns();
  int r;
  do r = host_cond_timedwait(&s.cond, &s.lock, &deadline);
  while (r == 0);
  host_unlock_exclusive(&s.lock);
  EXPECT_EQ(r, host_wait_timeout);
  EXPECT_GE(monotonic_ns() - start, 45000000);
}

TEST(PlatformThreads, StartedThreadRunsWithItsArgumentAndWakesTheWaiter) {
  shared_state s;
  host_thread thread;
  host_lock_exclusive(&s.lock);
  ASSERT_EQ(host_thread_start(&thread, [](void* p) {
    shared_state* st = static_cast<shared_state*>(p);
    host_lock_exclusive(&st->lock);
    st->value = 42;
    st->ready = true;
    host_cond_wake_all(&st->cond);
    host_unlock_exclusive(&st->lock);
  }, &s), 0);
  host_thread_close(thread);
  host_timespec deadline = realtime_in(10000);
  int r = 0;
  while (!s.ready && r == 0) r = host_cond_timedwait(&s.cond, &s.lock, &deadline);
  EXPECT_EQ(r, 0);
  EXPECT_TRUE(s.ready);
  EXPECT_EQ(s.value, 42);
  host_unlock_exclusive(&s.lock);
}

TEST(PlatformThreads, ManyThreadsShareOneLock) {
  static shared_state s;
  static std::atomic<int> done{0};
  s.value = 0;  // from zero again when the case is repeated in one process
  done = 0;
  const int threads = 8;
  for (int i = 0; i < threads; i++) {
    host_thread t;
    ASSERT_EQ(host_thread_start(&t, [](void*) {
      for (int k = 0; k < 10000; k++) {
        host_lock_exclusive(&s.lock);
        s.value++;
        host_unlock_exclusive(&s.lock);
      }
      host_lock_shared(&s.lock);
      done++;
      host_cond_wake_one(&s.cond);
      host_unlock_shared(&s.lock);
    }, nullptr), 0);
    host_thread_close(t);
  }
  host_lock_exclusive(&s.lock);
  host_timespec deadline = realtime_in(20000);
  while (done < threads && host_cond_timedwait(&s.cond, &s.lock, &deadline) == 0) {
  }
  EXPECT_EQ(done.load(), threads);
  EXPECT_EQ(s.value, threads * 10000);
  host_unlock_exclusive(&s.lock);
  EXPECT_GE(host_processor_count(), 1);
}

}  // namespace
