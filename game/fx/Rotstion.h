// A slow spin about the object's own z: `rotationvalue` whole turns at 80
// degrees a second (the speed decides the length; `time` does not), then it
// stops; `negative` turns the other way. The blender scene adds it to a new
// blender, so it acts the moment it is added.
#pragma once

#include "engine/core/world.h"

class Rotstion : public eng::Script {
  SCOOP_TYPE(Rotstion)
 public:
  float rotationvalue = 30;
  float time = 0.5f;
  bool negative = false;

  void Awake() override;

  static void Reflect(eng::Reflector<Rotstion>& r) {
    r.Field("rotationvalue", &Rotstion::rotationvalue)
        .Field("time", &Rotstion::time)
        .Field("negative", &Rotstion::negative);
  }
};
