// Puts its object at a random spot of the middle of the view, at z 0, the
// moment it is added: a new blender starts somewhere different every time.
// The spot drawn stays in x, y, z and pos.
#pragma once

#include "engine/core/world.h"

class RandomPosition : public eng::Script {
  SCOOP_TYPE(RandomPosition)
 public:
  float x = 0, y = 0, z = 0;
  eng::Vec3 pos;

  void Awake() override;

  static void Reflect(eng::Reflector<RandomPosition>& r) {
    r.State("x", &RandomPosition::x)
        .State("y", &RandomPosition::y)
        .State("z", &RandomPosition::z)
        .State("pos", &RandomPosition::pos);
  }
};
