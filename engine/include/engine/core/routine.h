// Routines: C++20 coroutines owned by a component. `co_await WaitSeconds{1}` waits engine time,
// `co_await NextFrame{}` one frame. A routine stops when its node is hidden or destroyed.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class Routine {
 public:
  struct promise_type {
    double resumeAt = 0;     ///< engine time at which to resume
    bool waitFrame = false;  ///< resume at the next frame
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }
  Routine(const Routine&) = delete;

  /// True once the body has returned.
  bool done() const { return !handle_ || handle_.done(); }
  /// Resumes the body until its next wait.
  void Resume() {
    if (!done()) handle_.resume();
  }
  /// True when the routine's wait is over at engine time `now` (`newFrame` after the frame it waited on).
  bool Ready(double now) const {
    if (done()) return false;
    const auto& p = handle_.promise();
    return p.waitFrame || now + 1e-9 >= p.resumeAt;
  }
  promise_type& promise() { return handle_.promise(); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Engine time now, for awaiters (defined in the core).
double RoutineNow();

/// Waits `seconds` of engine time (0 or less: resumes next frame).
struct WaitSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitFrame = seconds <= 0;
    h.promise().resumeAt = RoutineNow() + seconds;
  }
  void await_resume() const noexcept {}
};

/// Waits one frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().waitFrame = true; }
  void await_resume() const noexcept {}
};

}  // namespace engine
