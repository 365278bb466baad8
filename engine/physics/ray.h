// Rays and ray-cast hits: what the camera makes from a screen point and what
// colliders answer. Geometry only; depends on core math.
#pragma once

#include <limits>

#include "engine/core/math.h"

namespace eng {

class Collider;

struct Ray {
  Vec3 origin, direction;  // direction has length 1, so distances along it are world units
  Vec3 At(float distance) const { return origin + direction * distance; }
};

// Valid within the handler that cast the ray: the collider may be gone next frame.
struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  float distance = 0;
};

constexpr float kNoDistanceLimit = std::numeric_limits<float>::infinity();

}  // namespace eng
