// A title or prop that grows as soon as its scene is up: to EndPoint's x and y
// (ScaleTo), or shown at once at EndPoint and growing back to its own size
// (ScaleFrom: a pop-in from 0). Its z scale is left alone.
#pragma once

#include "engine/core/world.h"
#include "game/fx/splash_helpers.h"

class ScaleHelperSplash : public eng::Script {
  SCOOP_TYPE(ScaleHelperSplash)
 public:
  enum class ToTransform { ScaleTo, ScaleFrom };
  friend eng::EnumNames NamesOf(ToTransform) {
    static constexpr const char* kNames[] = {"ScaleTo", "ScaleFrom"};
    return kNames;
  }

  eng::Ease EaseType = eng::Ease::Linear;
  eng::LoopType loopType = eng::LoopType::None;
  ToTransform toTransform = ToTransform::ScaleTo;
  eng::Vec3 EndPoint;
  float time = 1;
  float delay = 0;

  void Start() override;

  static void Reflect(eng::Reflector<ScaleHelperSplash>& r) {
    fx::ReflectSplashLayout(r, "EndPoint", &ScaleHelperSplash::EndPoint);
  }
};
