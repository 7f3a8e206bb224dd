/*
 * Callers queue tasks under one mutex and the worker threads take them oldest first, running each
 * outside the lock so that others can queue and take work meanwhile.
 */
#include "launcher/task_pool.h"

task_pool::task_pool(unsigned threads) {
  for (unsigned i = 0; i < threads; i++) threads_.emplace_back([this] { worker(); });
}

task_pool::~task_pool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void task_pool::run(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void task_pool::worker() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // The wait ends with an empty queue only once stopping_ is set, so queued tasks still run
      // first.
      if (queue_.empty()) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    task();
  }
}
