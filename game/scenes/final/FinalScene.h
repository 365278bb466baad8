// The bite count of eating: every bite puts a bite mask (a copy of "DPM") where
// the child bit, and the thirty-first brings in the end buttons. The count is
// class-wide, set back to 0 when a FinalScene is created and after every
// thirty-first bite.
#pragma once

#include <cstdint>

#include "engine/core/world.h"

class FinalScene : public eng::Script {
  SCOOP_TYPE(FinalScene)
 public:
  static int32_t counter;

  void Awake() override;
  // A bite at world x, y. Uses only the class-wide count and scene lookups, so any instance serves.
  void AddMask(float x, float y);
};
