// A fruit that vanishes when it meets any trigger: a conveyor fruit dropped on
// the board is gone from the belt at once.
#pragma once

#include "engine/core/world.h"

class fruitTrigger : public eng::Script {
  SCOOP_TYPE(fruitTrigger)
 public:
  void OnTriggerEnter(eng::Collider& other) override;
};
