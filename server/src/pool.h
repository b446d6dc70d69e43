// A fixed set of worker threads with a bounded queue: blocking database, Redis and hashing calls run here,
// never on an I/O thread. Each thread owns one context (its connections), made on the thread itself.
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zs {

template <class Ctx>
class WorkerPool {
 public:
  using Task = std::function<void(Ctx&)>;
  WorkerPool(int threads, std::size_t maxQueue, std::function<std::unique_ptr<Ctx>()> make)
      : maxQueue_(maxQueue) {
    for (int i = 0; i < threads; ++i)
      threads_.emplace_back([this, make] {
        auto ctx = make();
        loop(*ctx);
      });
  }
  ~WorkerPool() { shutdown(); }

  // False when the queue is full: the caller answers 503.
  bool submit(Task task) {
    std::lock_guard lock(mu_);
    if (stopped_ || queue_.size() >= maxQueue_) return false;
    queue_.push_back(std::move(task));
    cv_.notify_one();
    return true;
  }

  // Runs what is queued, then joins.
  void shutdown() {
    {
      std::lock_guard lock(mu_);
      if (stopped_) return;
      stopped_ = true;
    }
    cv_.notify_all();
    for (auto& t : threads_) t.join();
  }

  int busy() const { return busy_.load(); }
  std::size_t queued() {
    std::lock_guard lock(mu_);
    return queue_.size();
  }
  int size() const { return int(threads_.size()); }

 private:
  void loop(Ctx& ctx) {
    for (;;) {
      Task task;
      {
        std::unique_lock lock(mu_);
        cv_.wait(lock, [&] { return stopped_ || !queue_.empty(); });
        if (queue_.empty()) return;
        task = std::move(queue_.front());
        queue_.pop_front();
        busy_++;
      }
      task(ctx);
      busy_--;
    }
  }

  std::size_t maxQueue_;
  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<Task> queue_;
  std::vector<std::thread> threads_;
  std::atomic<int> busy_{0};
  bool stopped_ = false;
};

}  // namespace zs
