// Internal: the pool of tween records and the per-World runner that advances
// them. Only the tween module, its tests and its benchmark include this.
//
// Design notes
// - The live records stay dense and in request order, so tweens that write the
//   same property apply in that order every frame, the last request winning, and
//   a frame streams through them front to back. A new request goes at the end;
//   the arrays only grow to the largest number of tweens seen at once, so
//   starting and advancing a tween allocate nothing in steady state.
// - Handles are slot + generation; a slot finds its record through `index_`.
//   Ended records stay where they are until the frame's pass is over (the fades
//   that follow one still find it), then the sweep closes the gaps, moving the
//   records after them forward, and bumps the ended slots' generations, so a
//   handle to a finished tween reads as gone.
// - Each record is two halves in two arrays of the same index: what every frame
//   reads (TweenRecord, one cache line) and what only a start, a shake, a
//   follower or an end reads (TweenExtra). A frame streams through the first
//   array alone; most tweens take a short path there (TweenRunner::Advance).
// - A completion is an interned operation name and an object handle (or the
//   scene tween that owns a binding), queued while the records step and sent
//   after all of them have: a callback may request or stop tweens safely.
// - The fades of a fade's children follow their leader's progress instead of
//   keeping time of their own, so they share its delay, speed, loop and stop.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace eng::tween {

enum class State : uint8_t { Waiting, Running, Finished, Stopped };

// The half of a record every frame reads.
struct alignas(64) TweenRecord {
  ObjectRef target;
  double clock = 0;  // seconds: of delay while waiting, then into the current cycle
  double rate = 1;   // 1 / duration, kept by SetDuration: a frame multiplies instead of dividing
  Vec3 from, to;     // start values (read when it begins); target values or amounts
  float duration = 1;
  Form form = Form::Move;
  eng::Ease ease = eng::Ease::OutQuad;
  LoopType loop = LoopType::None;
  uint8_t axes = 7;
  State state = State::Waiting;
  bool local = false, paused = false, fromPending = false, follower = false, hasValue = true;
  uint8_t glide = 0;  // while running and not paused, how its frames take the short path (0: Step's way)

  bool Over() const { return state == State::Finished || state == State::Stopped; }
};
static_assert(sizeof(TweenRecord) == 64, "a frame reads one cache line per tween");

// The half that only a start, a shake, a follower or an end reads.
struct TweenExtra {
  static constexpr uint16_t kNoOp = 0xffff;

  ObjectRef callbackTarget;
  Ref<Component> sceneOwner;  // the SceneTween whose binding completes it
  TweenId leader;             // followers: the fade they follow
  Vec3 swingFrom, swingTo;    // shakes: the two ends of the current swing, as offsets
  float delay = 0;
  float mix = 0;  // share of the way Step last wrote; a fade's followers read it (fades never glide)
  float speed = 0;
  float randomness = 90, angle = 0;
  int32_t vibrato = 10, swing = -1;
  uint32_t slot = 0;  // its handle's
  uint16_t op = kNoOp;
  bool snapping = false;
};

// Both halves of a live handle's record.
struct TweenEntry {
  TweenRecord* r = nullptr;
  TweenExtra* x = nullptr;
  explicit operator bool() const { return r != nullptr; }
};

class TweenRunner : public Service {
 public:
  static TweenRunner& Of(World& w) { return w.Get<TweenRunner>(); }

  // A new record with the direct-call defaults; `axes` as a bit mask (x 1, y 2, z 4).
  TweenId Start(Object& o, Form form, Vec3 to, uint8_t axes);
  // Fades for every sprite below `root`, following `leader`.
  void AddFollowers(TweenId leader, Object& root, float alpha);
  // The record of a handle, in any state; empty once it has been swept. The
  // pointers hold until the next request or frame.
  TweenEntry Find(TweenId id);
  uint16_t InternOp(std::string_view op);
  // Pauses or resumes a record that has not ended.
  static void SetPaused(TweenRecord& r, bool on);

  // One frame: every record steps by the frame's game time, finished and
  // stopped ones are swept, then the completions go out.
  void Advance(World& w);
  void StopAll(ObjectRef o);
  int CountOn(ObjectRef o) const;
  size_t Live() const;

 private:
  struct Completion {
    ObjectRef target;
    Ref<Component> sceneOwner;
    uint16_t op;
  };
  void StepAt(World& w, size_t i, float dt);  // every frame but the short path's
  void Sweep(size_t from);
  void Step(TweenRecord& r, TweenExtra& x, Object& o, float dt);
  void Follow(TweenRecord& r, const TweenExtra& x, Object& o);
  void Finish(TweenRecord& r, TweenExtra& x, Object& o);
  void Send(World& w, const Completion& c);

  std::vector<TweenRecord> live_;  // in request order
  std::vector<TweenExtra> extra_;  // by the same index as live_
  std::vector<uint32_t> gen_;      // by handle slot
  std::vector<uint32_t> index_;    // by handle slot: where its record is in live_
  std::vector<uint32_t> free_;     // handle slots
  std::vector<std::string> ops_;
  std::vector<Completion> due_, sending_;
};

}  // namespace eng::tween
