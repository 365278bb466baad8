// An endless motion picked from a list: a spin about z, a pulse of the scale or
// a jitter of the position. The other names of the list start nothing.
#pragma once

#include "engine/core/world.h"

class FullRotate : public eng::Script {
  SCOOP_TYPE(FullRotate)
 public:
  enum class SelectEffect {
    rotateInLoop,
    scalePingPong,
    shakePositionInLoop,
    shakeScaleInLoop,
    shakeRotationInLoop,
    moveRightInLoop,
    moveLeftInLoop,
    jumpInLoop,
  };
  friend eng::EnumNames NamesOf(SelectEffect) {
    static constexpr const char* kNames[] = {"rotateInLoop",     "scalePingPong",       "shakePositionInLoop",
                                             "shakeScaleInLoop", "shakeRotationInLoop", "moveRightInLoop",
                                             "moveLeftInLoop",   "jumpInLoop"};
    return kNames;
  }

  SelectEffect currentEffect = SelectEffect::rotateInLoop;

  void Start() override;

  static void Reflect(eng::Reflector<FullRotate>& r) { r.Field("currentEffect", &FullRotate::currentEffect); }
};
