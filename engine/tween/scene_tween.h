// Scene tweens: tweens prepared on objects by the scene data, tagged with an
// identifier and played or paused for the whole scene at once
// (eng::tween::PlayScene("41"), PauseScene("41")).
//
//   {"type": "SceneTween", "id": "41", "form": "move", "to": [0, -0.4], "axes": "y",
//    "time": 0.8, "ease": "easeOutBack",
//    "onComplete": {"target": {"object": "machine"}, "op": "OnCompleteConveyerBelt"}}
//
// Fields: id; form ("move", "scale", "rotate", "spin", "fade", "shakePosition",
// "shakeScale", "shakeRotation", "punchPosition", "punchScale", "punchRotation");
// to (target, turns, strength or amount; [x, y] or [x, y, z]); axes ("x", "y",
// "xy", ... "xyz", default "xyz": the coordinates changed); alpha (fades);
// children (fades reach every sprite below); local (the parent's space, and a
// spin's own axes); time (default 1), speed (0: use time), delay; ease (default
// "easeOutQuad"); loop ("none", "loop", "pingPong"); vibrato, randomness,
// snapping (shakes); onComplete (a binding, called when a tween without a loop
// ends); playOnStart (plays by itself when its scene starts).
#pragma once

#include <string>

#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

namespace eng {

template <>
struct FieldCodec<tween::Form> {
  static void Read(const json& j, tween::Form& v, ReadContext& c);
  static json Write(const tween::Form& v);
};

template <>
struct FieldCodec<tween::Axes> {
  static void Read(const json& j, tween::Axes& v, ReadContext& c);
  static json Write(const tween::Axes& v);
};

namespace tween {

class SceneTween : public Component {
  SCOOP_TYPE(SceneTween)
 public:
  std::string id;
  Form form = Form::Move;
  Vec3 to;
  Axes axes = Axes::XYZ;
  float alpha = 0;
  bool children = false;
  bool local = false;
  float time = 1, speed = 0, delay = 0;
  eng::Ease ease = eng::Ease::OutQuad;
  LoopType loop = LoopType::None;
  int vibrato = 10;
  float randomness = 90;
  bool snapping = false;
  Binding onComplete;
  bool playOnStart = false;  // decorative motion (a hint hand's bob) starts with the scene

  void Start() override;

  // Resumes a paused tween; starts one when none is running. A running one goes on.
  void Play();
  void Pause();
  bool Playing() const;
  // Called by the runner when its tween ends.
  void Completed();

  static void Reflect(Reflector<SceneTween>& r);

 private:
  // The tween this component started. A copy of the object starts with none:
  // it must not resume or pause its template's tween.
  struct Running {
    TweenId id;
    Running() = default;
    Running(const Running&) {}
    Running& operator=(const Running&) = delete;
  };
  Running running_;
};

}  // namespace tween
}  // namespace eng
