// Animation controllers: one clip per controller, authored in the scene data.
// Enabling the controller plays its clip; disabling stops it where it is, and
// enabling it again goes on from there. A clip that ran to its end (without
// looping) plays again from the start when it is enabled again: that is how a
// hint or a pouring is shown a second time. Depends on core; reaches sprites,
// colours and particle systems of other modules through their reflected fields
// and operations only, so it needs none of their headers.
//
// Clips advance in game time in the Animate phase, after the tweens.
//
// In a scene file:
//   {"type": "Animator", "enabled": false, "loop": false, "length": 1.2,
//    "tracks": [
//      {"path": "arm/hand", "property": "position", "keys": [[0, [0, 0]], [0.6, [0.4, -0.3]]]},
//      {"property": "rotation", "keys": [[0, 0], [0.6, 15]]},
//      {"property": "scale", "keys": [[0, 0.8], [0.3, 1]]},
//      {"property": "alpha", "keys": [[0, 0], [0.3, 1]]},
//      {"property": "color", "keys": [[0, [1, 1, 1, 1]], [1, "#FF8080"]]},
//      {"property": "sprite", "keys": [[0, "hand_open"], [0.6, "hand_press"]]},
//      {"path": "shadow", "property": "active", "keys": [[0, false], [0.6, true]]},
//      {"path": "stream", "property": "particles", "keys": [[0.4, "Play"], [1.0, "Stop"]]}],
//    "events": [{"time": 1.2, "op": "OnAnimationEnd"}, {"time": 0.6, "op": "Step", "arg": 2}]}
//
// Tracks:
//   path       child names below the controller's object, "/" between them; "" = the object itself
//   property   position, rotation, scale (local; linear): [x, y] or [x, y, z] set only what they
//              name; a rotation number is z alone, a scale number is x and y;
//              color ([r, g, b], [r, g, b, a] or "#RRGGBB[AA]"; [r, g, b] leaves alpha) and
//              alpha (a number) (linear), on the first component that has a "color" field;
//              sprite (a sprite name, step) on the first component with a "sprite" field;
//              active (true/false, step); particles (an operation name, step: "Play", "Stop")
//              called on the target's particle system.
//   component  optional: the type name of the component to animate (the first with the
//              field otherwise; "ParticleSystem" for particles).
// Step keys take effect when the clip reaches them; before its first key a step track
// leaves its target alone. Continuous tracks hold their first key before it and their
// last key after it.
//
// Events call an operation by name, as a binding (engine/core/codecs.h): without a
// "target" it reaches every script on the controller's object. An event fires once in
// each play-through, in the frame the clip reaches its time; an event at the clip's
// length is its end event.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/codecs.h"
#include "engine/core/object.h"

namespace eng {

struct AnimationTrack {
  enum class Property { Position, Rotation, Scale, Color, Sprite, Active, Particles };
  std::vector<std::string> path;  // child names from the controller's object
  Property property = Property::Position;
  std::string component;                     // type name of the animated component; empty = the first that fits
  unsigned mask = 0;                         // which of x, y, z (r, g, b, a) the keys set
  std::vector<float> times;                  // ascending
  std::vector<std::array<float, 4>> values;  // continuous tracks
  std::vector<json> steps;                   // step tracks: sprite name, active flag, operation name

  // Run-time: the step key last applied in this play-through; whether a missing
  // target or a failed write was already logged (one line per track).
  int applied = -1;
  bool reported = false;

  bool Stepped() const { return property >= Property::Sprite; }
};

struct AnimationEvent {
  float time = 0;
  Binding call;
};

template <>
struct FieldCodec<AnimationTrack> {
  static void Read(const json& j, AnimationTrack& v, ReadContext& c);
  static json Write(const AnimationTrack& v);
};

// {"time": seconds, "op": name, "target": {"object": id}, "arg": value}
template <>
struct FieldCodec<AnimationEvent> {
  static void Read(const json& j, AnimationEvent& v, ReadContext& c);
  static json Write(const AnimationEvent& v);
  static void Remap(AnimationEvent& v, const RefRemap& m) { FieldCodec<Binding>::Remap(v.call, m); }
};

class Animator : public Component {
  SCOOP_TYPE(Animator)
 public:
  bool loop = false;
  float length = 0;  // seconds of one play-through; 0 = the latest key or event
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;

  float Length() const;
  float Time() const { return time_; }  // seconds into the current play-through
  bool Finished() const { return finished_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnRemoved() override;

  static void Reflect(Reflector<Animator>& r) {
    r.Field("loop", &Animator::loop)
        .Field("length", &Animator::length)
        .Field("tracks", &Animator::tracks)
        .Field("events", &Animator::events)
        .State("time", &Animator::time_)
        .State("finished", &Animator::finished_);
  }

 private:
  friend struct AnimatorSystem;
  void Advance(float dt);
  void Sample(float t);
  void Apply(AnimationTrack& track, float t);
  void FireEvents(float from, float to);
  void BeginPlayThrough();
  bool Playing() const { return ActiveAndEnabled(); }

  float time_ = 0;
  bool finished_ = false;
  bool fresh_ = true;  // nothing of this play-through has run yet: events at its start time are due
};

}  // namespace eng
