// Rigid bodies: falling pieces that land on and rest on the colliders that
// catch them. Plausible, not exact: bodies move on the view plane, never turn,
// and stop against the world-aligned bounds of solid (non-trigger) colliders.
//
// Scene files:
//   {"type": "RigidBody", "useGravity": false, "gravityScale": 1, "velocity": [0, 0], "isKinematic": false}
#pragma once

#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace eng {

class RigidBody : public Component {
  SCOOP_TYPE(RigidBody)
 public:
  bool useGravity = true;
  float gravityScale = 1;
  Vec2 velocity;             // world units per second; a landing stops the blocked axis
  bool isKinematic = false;  // moved only by scripts and tweens; still stops dynamic bodies

  void OnEnable() override;
  void OnDisable() override;
  void OnRemoved() override;

  static void Reflect(Reflector<RigidBody>& r) {
    r.Field("useGravity", &RigidBody::useGravity)
        .Field("gravityScale", &RigidBody::gravityScale)
        .Field("velocity", &RigidBody::velocity)
        .Field("isKinematic", &RigidBody::isKinematic);
  }
};

}  // namespace eng
