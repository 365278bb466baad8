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
  // No symmetric transfer (await_suspend returning a handle): clang 14 lowers it
  // to a tail call, which WebAssembly without the tail-call feature cannot make.
  // An awaited sequence runs inside its awaiter's co_await until it first waits;
  // one that ends there lets the awaiter go straight on, and one that ends later,
  // resumed by the frame loop, resumes its awaiter from its final suspend.
  struct promise_type {
    SeqRoot* root = nullptr;
    coro::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool runningInline = false;  // running inside the awaiter's co_await, not yet suspended
    Seq get_return_object() { return Seq(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
        if (h.promise().runningInline) return;
        coro::coroutine_handle<> c = h.promise().continuation;
        // The awaiter may destroy this frame as it goes on: nothing below touches it.
        if (c) c.resume();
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
  bool await_suspend(Handle parent) noexcept {
    promise_type& p = h_.promise();
    p.root = parent.promise().root;
    p.continuation = parent;
    p.runningInline = true;
    h_.resume();
    p.runningInline = false;
    return !h_.done();  // false: it ended without waiting, and the awaiter goes on at once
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
