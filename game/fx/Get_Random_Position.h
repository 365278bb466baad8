// A source of random points in a rectangle, both edges included: the
// decoration scene scatters its toppings over the points it gives.
#pragma once

#include "engine/core/world.h"

class Get_Random_Position : public eng::Script {
  SCOOP_TYPE(Get_Random_Position)
 public:
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  // A new point (x, y, 0) at every call: x drawn first, then y.
  eng::Vec3 Random_Position();

  static void Reflect(eng::Reflector<Get_Random_Position>& r) {
    r.Field("minX", &Get_Random_Position::minX)
        .Field("maxX", &Get_Random_Position::maxX)
        .Field("minY", &Get_Random_Position::minY)
        .Field("maxY", &Get_Random_Position::maxY);
  }
};
