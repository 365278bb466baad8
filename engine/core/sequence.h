// Sequences: resumable routines of a script, written as C++20 coroutines.
//
//   eng::Seq Sweep() {
//     co_await eng::Wait(0.5f);       // game seconds (the time scale applies)
//     co_await eng::NextFrame();
//     co_await eng::WaitReal(0.3f);   // real seconds (runs while the time scale is 0)
//     co_await OtherSeq();            // runs another sequence to its end
//   }
//
// A sequence starts at once and runs until its first wait; the frame loop
// resumes it. It ends when its script's object is deactivated or destroyed, or
// when its script is removed. A MissingObject inside it ends it with a log line.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "engine/core/coro.h"

namespace eng {

struct SeqRoot;  // scheduler entry of a running sequence

class Seq {
 public:
  struct promise_type {
    SeqRoot* root = nullptr;
    coro::coroutine_handle<> continuation;
    std::exception_ptr error;
    Seq get_return_object() { return Seq(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
        auto c = h.promise().continuation;
        return c ? c : coro::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Seq() = default;
  explicit Seq(Handle h) : h_(h) {}
  Seq(Seq&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Seq& operator=(Seq&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Seq(const Seq&) = delete;
  ~Seq() { Reset(); }
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

  // Awaiting a sequence from another runs it to its end first.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  coro::coroutine_handle<> await_suspend(Handle parent) noexcept {
    h_.promise().root = parent.promise().root;
    h_.promise().continuation = parent;
    return h_;
  }
  void await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
  }

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

enum class WakeKind { NextFrame, GameTime, RealTime, Until };

// Suspends the running sequence; filled in by the awaiters below.
void SuspendSequence(SeqRoot* root, coro::coroutine_handle<> leaf, WakeKind kind, double value,
                     std::function<bool()> until = {});

struct SeqAwaiter {
  WakeKind kind;
  double value = 0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Seq::Handle h) { SuspendSequence(h.promise().root, h, kind, value, std::move(until)); }
  void await_resume() const noexcept {}
};

// Waits this many seconds of game time; resumed in the first frame at or past it.
SeqAwaiter Wait(float seconds);
SeqAwaiter NextFrame();
SeqAwaiter WaitReal(float seconds);
// Resumes in the first frame where pred() holds (checked once a frame).
SeqAwaiter WaitUntil(std::function<bool()> pred);

}  // namespace eng
