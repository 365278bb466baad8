// Shows this object's sprite once another object has gone (destroyed or
// hidden), `delay` seconds later, and then leaves the sprite alone: the milk's
// hint hand appears when the cap's hand goes and the cap has flown off.
#pragma once

#include "engine/core/world.h"

class ShowWhenGone : public eng::Script {
  SCOOP_TYPE(ShowWhenGone)
 public:
  eng::ObjectRef source;
  float delay = 0;

  void Start() override;

  static void Reflect(eng::Reflector<ShowWhenGone>& r) {
    r.Field("source", &ShowWhenGone::source).Field("delay", &ShowWhenGone::delay);
  }

 private:
  eng::Seq Watch();
};
