// A fixed pool of worker threads for the shell's asynchronous command tasks.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class task_pool {
 public:
  explicit task_pool(unsigned threads);
  ~task_pool();  // finishes the queued tasks, then joins
  void run(std::function<void()> task);

 private:
  void worker();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};
