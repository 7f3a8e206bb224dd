// Threads, locks and condition variables over pthreads.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <stdlib.h>
#include <time.h>

#include <atomic>

#include "host/platform/platform.h"

namespace {

// Carries the function and its argument through the single pointer that pthread_create passes on.
// It lives on the heap because host_thread_start may return before the new thread reads it.
struct host_thread_record {
  void (*function)(void*);
  void* argument;
};

void* host_thread_entry(void* p) {
  // Copied and freed before the call, so a function that runs for the whole game holds no record.
  host_thread_record record = *static_cast<host_thread_record*>(p);
  free(p);
  record.function(record.argument);
  return nullptr;
}

}  // namespace

int host_thread_start(host_thread* out, void (*function)(void*), void* argument) {
  host_thread_record* record = static_cast<host_thread_record*>(malloc(sizeof(host_thread_record)));
  if (!record) return 12;
  record->function = function;
  record->argument = argument;
  // On failure no thread took the record, so it is freed here. After success it belongs to the new
  // thread, which may already have freed it.
  if (pthread_create(out, nullptr, host_thread_entry, record) != 0) {
    free(record);
    return 11;
  }
  return 0;
}

// A thread is either closed or joined, once: after pthread_detach its handle must not be joined.
void host_thread_close(host_thread thread) { pthread_detach(thread); }
void host_thread_join(host_thread thread) { pthread_join(thread, nullptr); }

void host_lock_init(host_lock* lock) { pthread_mutex_init(&lock->mutex, nullptr); }
void host_lock_destroy(host_lock* lock) { pthread_mutex_destroy(&lock->mutex); }
// The mutex has default attributes, so a thread that holds the lock, even through
// host_lock_shared, must not take it again.
void host_lock_exclusive(host_lock* lock) { pthread_mutex_lock(&lock->mutex); }
void host_unlock_exclusive(host_lock* lock) { pthread_mutex_unlock(&lock->mutex); }
// Condition variables here wait on a mutex, so shared holders take it exclusively too.
void host_lock_shared(host_lock* lock) { pthread_mutex_lock(&lock->mutex); }
void host_unlock_shared(host_lock* lock) { pthread_mutex_unlock(&lock->mutex); }

void host_cond_init(host_cond* cond) { pthread_cond_init(&cond->cond, nullptr); }
void host_cond_destroy(host_cond* cond) { pthread_cond_destroy(&cond->cond); }
void host_cond_wake_one(host_cond* cond) { pthread_cond_signal(&cond->cond); }
void host_cond_wake_all(host_cond* cond) { pthread_cond_broadcast(&cond->cond); }
// The lock is released during the wait and held again on return. A wake-up can come without a
// signal, so callers test their condition again.
void host_cond_wait(host_cond* cond, host_lock* lock) { pthread_cond_wait(&cond->cond, &lock->mutex); }

int host_cond_timedwait(host_cond* cond, host_lock* lock, const host_timespec* deadline) {
  // The wait is for the whole milliseconds left; none left times out without waiting.
  host_timespec now;
  host_clock_gettime(host_clock_realtime, &now);
  // A deadline of 10 s 200000000 ns at 9 s 900000000 ns gives 1000 - 700 = 300 ms.
  int64_t ms = (deadline->seconds - now.seconds) * 1000 + (deadline->nanoseconds - now.nanoseconds) / 1000000;
  if (ms <= 0) return host_wait_timeout;
  struct timespec until;
  clock_gettime(CLOCK_REALTIME, &until);
  until.tv_sec += ms / 1000;
  until.tv_nsec += (ms % 1000) * 1000000;
  // A tv_nsec of a full second or more would be refused as invalid and come back as a time-out. In
  // the example 900000000 + 300000000 carries into 10 s 200000000 ns; both parts are below a
  // second, so one carry is enough.
  if (until.tv_nsec >= 1000000000) {
    until.tv_sec++;
    until.tv_nsec -= 1000000000;
  }
  return pthread_cond_timedwait(&cond->cond, &lock->mutex, &until) == 0 ? 0 : host_wait_timeout;
}

namespace {

// Why the count cannot be read: said once, since those who read it read it every few milliseconds.
void host_thread_waited_unread(const char* why) {
  static std::atomic<bool> said{false};
  // The exchange lets just one caller see false, even when several threads fail together.
  if (said.exchange(true)) return;
  fprintf(stderr, "[host] a thread's time waiting for a processor cannot be read (%s): it counts as the "
          "thread's own time\n", why);
}

}  // namespace

int host_thread_wait_handle() {
  char path[64];
  // The folder is named by the kernel's thread id, which pthread_self does not give.
  snprintf(path, sizeof path, "/proc/self/task/%ld/schedstat", static_cast<long>(syscall(SYS_gettid)));
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    char why[160];
    snprintf(why, sizeof why, "%s: %s", path, strerror(errno));
    host_thread_waited_unread(why);
  }
  return fd;
}

int64_t host_thread_waited(int handle) {
  // "RUNNING_NS WAITING_NS SLICES": the second figure.
  char text[96];
  if (handle < 0) {
    host_thread_waited_unread("no schedstat of the thread is open");
    return -1;
  }
  // Reading at offset 0 gives fresh figures each time and moves no file position, so one handle
  // serves repeated reads from different threads.
  const ssize_t n = pread(handle, text, sizeof text - 1, 0);
  if (n < 0) {
    host_thread_waited_unread(strerror(errno));
    return -1;
  }
  // An empty read leaves an empty text, which the sscanf below turns into -1.
  text[n > 0 ? n : 0] = 0;
  long long running = 0, waiting = 0;
  if (sscanf(text, "%lld %lld", &running, &waiting) != 2 || waiting < 0) {
    host_thread_waited_unread("its schedstat holds no count");
    return -1;
  }
  return waiting;
}
