// A burst of shaking when the object appears: its position and its scale
// tremble for `time` whole seconds and come back to where they were.
#pragma once

#include "engine/core/world.h"

class shake : public eng::Script {
  SCOOP_TYPE(shake)
 public:
  int32_t time = 0;
  float strengt = 0;     // the largest offset: scene units for the position, scale units for the scale
  int32_t vibrato = 0;   // how many swings
  float randomness = 0;  // 0..180: how far each swing may turn from straight back

  void Start() override;

  static void Reflect(eng::Reflector<shake>& r) {
    r.Field("time", &shake::time)
        .Field("strengt", &shake::strengt)
        .Field("vibrato", &shake::vibrato)
        .Field("randomness", &shake::randomness);
  }
};
