// Physics for scripts: ray casts against the whole scene, and telling the
// contact pass that an object was put somewhere rather than moved there.
// Colliders are in collider.h, rigid bodies in rigid_body.h.
#pragma once

#include "engine/core/object.h"
#include "engine/physics/ray.h"

namespace eng {

class Physics {
 public:
  // Downward pull on bodies that use gravity, in world units per second squared.
  static constexpr float kGravity = 9.81f;

  // The nearest enabled collider of an active object along the ray, within
  // maxDistance; triggers count. Ties go to the collider that joined first.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kNoDistanceLimit);

  // The object (with its children) was put where it is, not moved there: the
  // next contact pass does not sweep the way from its last place. Every moved
  // box is swept, so a fast knife still meets a thin marker; a knife that jumps
  // back to where its stroke began must not cut on its way back. The press
  // routing does this for the object after its release step.
  static void Teleport(Object& o);
};

}  // namespace eng
