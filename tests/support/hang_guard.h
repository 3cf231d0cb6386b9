#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace werkbank::testing {

// Ends the test program with a message when the thread under test has not come back by the
// time this guard goes out of scope: a thread that waits for ever would otherwise hold up
// the whole run. A safety stop for a hang, generous for a busy machine, not a measure of
// speed.
class HangGuard {
 public:
  explicit HangGuard(std::string what)
      : what_(std::move(what)), watcher_([this] {
          std::unique_lock lock(mutex_);
          if (!ended_.wait_for(lock, std::chrono::seconds(120), [this] { return done_; })) {
            std::fprintf(stderr, "Hangs: %s\n", what_.c_str());
            std::fflush(stderr);
            std::abort();
          }
        }) {}
  ~HangGuard() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    ended_.notify_all();
    watcher_.join();
  }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  std::string what_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread watcher_;  // last: starts once the rest is in place
};

}  // namespace werkbank::testing
