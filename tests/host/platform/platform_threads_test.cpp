// The system layer's clocks, sleeps, threads and timed condition waits.
#include <pthread.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "host/platform/platform.h"

namespace {

// Checks the host layer's clocks, sleeps, locks, condition waits and threads by timing them and by
// sharing counters between threads. Elapsed time is measured on the monotonic clock, while wait
// deadlines are absolute real times built by realtime_in. The wait tests hold a shared_state's
// lock before they wait on its condition, and those that expect a wake test their condition again
// after each return. The processor-wait test instead pins threads to one processor and compares
// waiting time with running time.
int64_t monotonic_ns() {
  host_timespec t;
  host_clock_gettime(1, &t);
  return t.seconds * 1000000000 + t.nanoseconds;
}

// An absolute real time ms milliseconds from now; a negative ms gives one in the past.
host_timespec realtime_in(int64_t ms) {
  host_timespec t;
  host_clock_gettime(host_clock_realtime, &t);
  t.nanoseconds += ms * 1000000;
  t.seconds += t.nanoseconds / 1000000000;
  t.nanoseconds %= 1000000000;
  // Division and remainder round toward zero, so a past deadline can leave negative nanoseconds.
  // From 10 s and 300000000 ns, ms = -1000 gives -700000000 ns with no carry, which becomes 9 s
  // and 300000000 ns here.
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
  // The two clocks are read one after the other, so a second may begin between them.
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

// The condition is used together with this lock, which guards ready and value.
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
  // The lock is held again when the wait returns, also after a timeout, so the second wait can
  // follow without locking.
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
  // A wait may return 0 without a wake, so it is repeated until the deadline itself ends it.
  do r = host_cond_timedwait(&s.cond, &s.lock, &deadline);
  while (r == 0);
  host_unlock_exclusive(&s.lock);
  EXPECT_EQ(r, host_wait_timeout);
  // The deadline was fixed before start was read, so slightly less than 50 ms may remain to be
  // measured.
  EXPECT_GE(monotonic_ns() - start, 45000000);
}

TEST(PlatformThreads, StartedThreadRunsWithItsArgumentAndWakesTheWaiter) {
  shared_state s;
  host_thread thread;
  // Taken before the thread starts, so the thread cannot set ready or send its wake until the wait
  // below releases the lock.
  host_lock_exclusive(&s.lock);
  ASSERT_EQ(host_thread_start(&thread, [](void* p) {
    shared_state* st = static_cast<shared_state*>(p);
    host_lock_exclusive(&st->lock);
    st->value = 42;
    st->ready = true;
    host_cond_wake_all(&st->cond);
    host_unlock_exclusive(&st->lock);
  }, &s), 0);
  // Closing the handle does not end the thread; its result arrives through s.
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
  // The thread functions capture nothing, so they reach the state as statics. It also outlives the
  // test's own frame, which matters because the threads are never joined.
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
      // Shared holders can be here together, so done is atomic. The waiter checks done under the
      // exclusive lock, so no thread can count and wake between that check and the start of the
      // wait.
      host_lock_shared(&s.lock);
      done++;
      host_cond_wake_one(&s.cond);
      host_unlock_shared(&s.lock);
    }, nullptr), 0);
    host_thread_close(t);
  }
  host_lock_exclusive(&s.lock);
  host_timespec deadline = realtime_in(20000);
  // The count decides, not the number of wakes, since several threads may finish before the waiter
  // runs again.
  while (done < threads && host_cond_timedwait(&s.cond, &s.lock, &deadline) == 0) {
  }
  EXPECT_EQ(done.load(), threads);
  // 8 threads times 10000 gives 80000; an increment lost to a broken lock would leave less.
  EXPECT_EQ(s.value, threads * 10000);
  host_unlock_exclusive(&s.lock);
  EXPECT_GE(host_processor_count(), 1);
}

// Counts the calling thread's own running time only, so it has to be called on the thread being
// measured.
int64_t thread_processor_ns() {
  host_timespec t;
  host_clock_gettime(host_clock_thread, &t);
  return t.seconds * 1000000000 + t.nanoseconds;
}

// The calling thread kept on one processor of those it may use.
bool pin_to(int cpu) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  return pthread_setaffinity_np(pthread_self(), sizeof set, &set) == 0;
}

// Three threads that never stop on one processor: whichever runs, the other two wait, so the
// measured one waits about twice its own time (more on a busy machine, never less), which its own
// time read in place of the wait would not reach.
TEST(PlatformThreads, AThreadsWaitForAProcessorIsReadAndGrowsBehindOthers) {
  // Processor 0 may be barred to this process, so the first allowed one is taken.
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  int cpu = 0;
  while (!CPU_ISSET(cpu, &allowed)) cpu++;
  std::atomic<int> spinning{0};
  std::atomic<bool> stop{false};
  auto spin = [&] {
    if (!pin_to(cpu)) return;
    // Counted only after pinning succeeded, so a count of 2 means both rivals are bound to the
    // processor.
    spinning++;
    while (!stop) {
    }
  };
  std::thread others[] = {std::thread(spin), std::thread(spin)};
  int64_t before = -1, after = -1, own = 0;
  std::thread measured([&] {
    if (!pin_to(cpu)) return;
    while (spinning < 2) {
    }
    const int handle = host_thread_wait_handle();
    before = host_thread_waited(handle);
    const int64_t start = thread_processor_ns();
    // Runs for 100 ms of the thread's own processor time, however long that takes while the others
    // compete.
    while ((own = thread_processor_ns() - start) < 100000000) {
    }
    after = host_thread_waited(handle);
    close(handle);
  });
  // The rivals must keep spinning until the second reading is taken, so stop is set only after
  // this join.
  measured.join();
  stop = true;
  for (std::thread& t : others) t.join();
  ASSERT_EQ(spinning.load(), 2) << "the threads could not be kept on processor " << cpu;
  ASSERT_GE(before, 0);
  // With 100 ms of running the wait should be near 200 ms. The bar of 130 ms lies clearly above
  // the running time and leaves room for uneven scheduling.
  EXPECT_GT(after - before, own * 13 / 10) << "waited " << after - before << " ns while running " << own << " ns";
}

TEST(PlatformThreads, AWaitThatCannotBeReadIsSaidOnce) {
  testing::internal::CaptureStderr();
  // Both reads must fail with -1, yet the exact comparison below allows the message only once.
  EXPECT_EQ(host_thread_waited(-1), -1);
  EXPECT_EQ(host_thread_waited(-1), -1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "[host] a thread's time waiting for a processor cannot be read (no schedstat of the thread is "
                  "open): it counts as the thread's own time\n");
}

}  // namespace
