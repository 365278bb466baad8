// Tweens: timed animations of a scene object's position, scale, rotation or
// sprite alpha, and shakes and punches of position, scale or rotation.
//
// [SECTION] Direct calls (fluent; default ease-out quadratic)
// [SECTION] Named arguments (default ease-out exponential)
// [SECTION] Stopping, scene tweens, the alpha hook
//
// Two request styles drive one engine:
//
//   // direct call: 1 s, ease-out quadratic, no delay, no loop, world space
//   eng::tween::MoveX(Find("next"), 2.5f).Speed(2).Ease(eng::Ease::OutBack);
//   eng::tween::RotateZ(o, 0).Time(0.2f).Delay(0.4f).Ease(eng::Ease::InOutBounce);
//   eng::tween::ScaleXY(machine, {1, 1}).Speed(0.5f).Delay(1).OnComplete(holder, "EnableOnBtn");
//
//   // named arguments: 1 s, ease-out exponential, no delay, no loop, world space
//   eng::tween::ScaleTo(o, {{"x", 1.1f}, {"y", 1.1f}, {"time", 0.5f}, {"easetype", "easeInElastic"},
//                           {"looptype", "loop"}});
//   eng::tween::RotateBy(o, {{"z", 30}, {"time", 0.5f}, {"easetype", eng::Ease::Linear}, {"speed", 80}});
//
// Timing. A tween begins when its delay has passed, in the Animate phase of the
// frame (the first one at the earliest); its start values are read then, and a
// speed (units, or degrees, per second) turns into a duration there: distance ÷
// speed. A speed, when given, decides the duration whatever the time says. Game
// time drives tweens, so the time scale applies. A target taken from another
// object (its position now) is the caller's value, captured at the request.
//
// Ends. A tween without a loop lands exactly on its target (a shake or punch
// exactly where it began) and then sends its completion message, after every
// tween of the frame has stepped. Looping tweens never complete. Tweens of a
// destroyed object end silently. Stopping a tween leaves the object where it is
// and sends nothing.
//
// Several tweens on one property: each writes it every frame, in the order they
// were requested, so the last one requested wins while they overlap.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace eng::tween {

enum class Form : uint8_t {
  Move,    // position (world, or the parent's space with Local())
  Scale,   // local scale
  Rotate,  // rotation to Euler degrees (world, or local with Local())
  Spin,    // rotation by whole turns, about the object's own axes (or the world's with World())
  Fade,    // the sprite alpha of the object (and its children's, when asked)
  ShakePosition,
  ShakeScale,
  ShakeRotation,
  PunchPosition,
  PunchScale,
  PunchRotation,
};

// Which coordinates a move, scale or rotation changes; the others are left alone.
enum class Axes : uint8_t { X = 1, Y = 2, XY = 3, Z = 4, XZ = 5, YZ = 6, XYZ = 7 };

// What a shake or punch moves. Shakes and punches work on local values.
enum class Channel : uint8_t { Position, Scale, Rotation };

struct TweenId {
  uint32_t slot = 0, gen = 0;  // gen 0 is never a live tween
  friend bool operator==(TweenId, TweenId) = default;
};

class TweenRunner;

// [SECTION] Direct calls
//
// The handle a request returns. Call its modifiers in the statement that makes
// the request, before the tween begins (the start values, the space and a speed
// are taken then); they do nothing once the tween is over. To stop an object's
// tweens later, use StopAll.
class Tween {
 public:
  Tween(TweenRunner* runner, TweenId id) : runner_(runner), id_(id) {}

  Tween& Time(float seconds);     // duration (default 1 s)
  Tween& Speed(float perSecond);  // units per second (degrees for rotations); decides the duration
  Tween& Delay(float seconds);
  Tween& Ease(eng::Ease e);
  Tween& Loop(LoopType l);
  Tween& Local();  // the parent's space; for spins, the object's own axes (their default)
  Tween& World();  // world space (the default); for spins, the world's axes
  // Jumps to the target values in this frame, before it is drawn, and tweens back
  // to the values the object had. For moves, scales, rotations and fades.
  Tween& From();
  // When the tween ends (no loop): the named message `op` to every script of `target`.
  Tween& OnComplete(const Object& target, std::string_view op);
  // Shakes: how many swings (default 10), how far each swing may turn away from
  // straight back (0..180 degrees, default 90), and whole-unit positions.
  Tween& Vibrato(int swings);
  Tween& Randomness(float degrees);
  Tween& Snapping(bool on = true);

  TweenId Id() const { return id_; }

 private:
  Tween& Space(bool local);
  TweenRunner* runner_;
  TweenId id_;
};

Tween Move(Object& o, Vec3 to);
Tween MoveX(Object& o, float x);
Tween MoveY(Object& o, float y);
Tween MoveXY(Object& o, Vec2 xy);
Tween Scale(Object& o, Vec3 to);
Tween ScaleX(Object& o, float x);
Tween ScaleY(Object& o, float y);
Tween ScaleXY(Object& o, Vec2 xy);
Tween Rotate(Object& o, Vec3 euler);
Tween RotateZ(Object& o, float degrees);
// By whole turns per axis: {0, 0, 30} turns thirty times about z.
Tween Spin(Object& o, Vec3 turns);
// withChildren: every sprite below the object fades too, each from its own alpha;
// the children are the ones it has now.
Tween Fade(Object& o, float alpha, bool withChildren = false);
// The largest offset, per axis. A single strength shakes x and y for positions
// and scales, and z (the turn of a 2D sprite) for rotations.
Tween Shake(Object& o, Channel c, Vec3 strength);
Tween Shake(Object& o, Channel c, float strength);
// Out by `amount` and back, ringing down to where it began (the punch ease).
Tween Punch(Object& o, Channel c, Vec3 amount);

// [SECTION] Named arguments
//
// A value of a named argument: a number, true/false, a name, a vector, an object
// (a "position" taken from an object is its world position at the request), an
// ease or a loop type. Values are read during the call only.
class ArgValue {
 public:
  enum class Kind : uint8_t { Number, Bool, Text, Vector, Object, Ease, Loop };
  ArgValue(float v) : kind_(Kind::Number), num_(v) {}  // NOLINT: implicit on purpose, as are the others
  ArgValue(double v) : kind_(Kind::Number), num_(float(v)) {}
  ArgValue(int v) : kind_(Kind::Number), num_(float(v)) {}
  ArgValue(bool v) : kind_(Kind::Bool), flag_(v) {}
  ArgValue(const char* s) : kind_(Kind::Text), text_(s) {}
  ArgValue(std::string_view s) : kind_(Kind::Text), text_(s) {}
  ArgValue(const std::string& s) : kind_(Kind::Text), text_(s) {}
  ArgValue(Vec3 v) : kind_(Kind::Vector), vec_(v) {}
  ArgValue(Vec2 v) : kind_(Kind::Vector), vec_(v) {}
  ArgValue(const eng::Object& o) : kind_(Kind::Object), obj_(o.Ref()) {}
  ArgValue(ObjectRef r) : kind_(Kind::Object), obj_(r) {}
  ArgValue(eng::Ease e) : kind_(Kind::Ease), ease_(e) {}
  ArgValue(LoopType l) : kind_(Kind::Loop), loop_(l) {}

  Kind Type() const { return kind_; }
  float Number() const { return num_; }
  bool Flag() const { return flag_; }
  std::string_view Text() const { return text_; }
  Vec3 Vector() const { return vec_; }
  ObjectRef Target() const { return obj_; }
  eng::Ease EaseValue() const { return ease_; }
  LoopType LoopValue() const { return loop_; }

 private:
  Kind kind_;
  float num_ = 0;
  bool flag_ = false;
  std::string_view text_;
  Vec3 vec_;
  ObjectRef obj_;
  eng::Ease ease_ = eng::Ease::Linear;
  LoopType loop_ = LoopType::None;
};

struct NamedArg {
  std::string_view key;
  ArgValue value;
};
using Args = std::initializer_list<NamedArg>;

// Keys every request takes: "time", "speed", "delay", "easetype" (a name or an
// Ease), "looptype" (a name or a LoopType), "oncomplete" (an operation name),
// "oncompletetarget" (an object; default the tweened one).
// Target keys: "x", "y", "z" (only the coordinates named are changed) or the
// whole vector: "position" (a Vec3 or an object), "scale", "rotation", "amount".
// "islocal" (true/false) picks the parent's space for moves and rotations, and
// the own axes (true, their default) or the world's for RotateBy.
// An unknown key or a value of the wrong kind leaves one log line and is skipped.
Tween MoveTo(Object& o, Args args);
Tween MoveFrom(Object& o, Args args);  // jumps to the target, tweens back
Tween ScaleTo(Object& o, Args args);
Tween ScaleFrom(Object& o, Args args);
Tween RotateTo(Object& o, Args args);
Tween RotateFrom(Object& o, Args args);
Tween RotateBy(Object& o, Args args);  // "x", "y", "z" or "amount" in whole turns
Tween FadeTo(Object& o, Args args);    // "alpha" (default 0), "includechildren" (default false)
// Shakes: "x", "y", "z" or "amount" (the strength), "vibrato", "randomness", "snapping".
Tween ShakePosition(Object& o, Args args);
Tween ShakeScale(Object& o, Args args);
Tween ShakeRotation(Object& o, Args args);
// Punches: "x", "y", "z" or "amount".
Tween PunchPosition(Object& o, Args args);
Tween PunchScale(Object& o, Args args);
Tween PunchRotation(Object& o, Args args);

// [SECTION] Stopping, scene tweens, the alpha hook

// Stops every tween running on the object (and the children's fades it started);
// the object stays where it is and no completion message is sent.
void StopAll(const Object& o);
// How many tweens are running or waiting on the object.
int CountOn(const Object& o);

// Plays every SceneTween of this identifier in the loaded scenes (inactive
// objects included): a paused one resumes where it stopped, one that never ran or
// has ended starts from where its object now is, a running one goes on.
void PlayScene(std::string_view id);
// Pauses every running SceneTween of this identifier.
void PauseScene(std::string_view id);

// How fades reach sprites. The sprite module installs it; `get` answers false
// for an object without a sprite renderer (its fade then only keeps time).
// `set` is called only for objects whose `get` answered true when their fade
// began, and must do nothing for one that has lost its renderer since.
struct AlphaHook {
  bool (*get)(const Object& o, float& alpha) = nullptr;
  void (*set)(Object& o, float alpha) = nullptr;
};
// Installs the hook and returns the one it replaces.
AlphaHook SetAlphaHook(AlphaHook hook);

}  // namespace eng::tween
