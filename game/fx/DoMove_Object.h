// Slides its object, at an even pace, to a fixed point (usePosition: the point
// at z 0) and/or to where another object stands when the scene starts
// (useTransform). With both set, both slides are asked for, the second winning.
#pragma once

#include "engine/core/world.h"

class DoMove_Object : public eng::Script {
  SCOOP_TYPE(DoMove_Object)
 public:
  float time = 0;
  float delay = 0;
  eng::Vec2 position;
  eng::ObjectRef trans_position;
  bool usePosition = false;
  bool useTransform = false;

  void Start() override;
  eng::Seq Move();

  static void Reflect(eng::Reflector<DoMove_Object>& r) {
    r.Field("time", &DoMove_Object::time)
        .Field("delay", &DoMove_Object::delay)
        .Field("position", &DoMove_Object::position)
        .Field("trans_position", &DoMove_Object::trans_position)
        .Field("usePosition", &DoMove_Object::usePosition)
        .Field("useTransform", &DoMove_Object::useTransform);
  }
};
