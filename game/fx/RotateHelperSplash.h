// A prop that turns as soon as its scene is up: to EndingRotation, world Euler
// degrees (RotateTo), or shown at once at EndingRotation and turning back to
// where it stood (RotateFrom). Ping-pong makes a rocking sign.
#pragma once

#include "engine/core/world.h"
#include "game/fx/splash_helpers.h"

class RotateHelperSplash : public eng::Script {
  SCOOP_TYPE(RotateHelperSplash)
 public:
  enum class ToTransform { RotateTo, RotateFrom };
  friend eng::EnumNames NamesOf(ToTransform) {
    static constexpr const char* kNames[] = {"RotateTo", "RotateFrom"};
    return kNames;
  }

  eng::Ease EaseType = eng::Ease::Linear;
  eng::LoopType loopType = eng::LoopType::None;
  ToTransform toTransform = ToTransform::RotateTo;
  eng::Vec3 EndingRotation;
  float time = 1;
  float delay = 0;

  void Start() override;

  static void Reflect(eng::Reflector<RotateHelperSplash>& r) {
    fx::ReflectSplashLayout(r, "EndingRotation", &RotateHelperSplash::EndingRotation);
  }
};
