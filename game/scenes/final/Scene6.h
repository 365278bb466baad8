// The final scene's script: it takes over the decorated cone if it came along
// from the decoration scene, flies it in from the bottom left, and goes back
// one level while the back key is held.
#pragma once

#include "engine/core/world.h"

class Scene6 : public eng::Script {
  SCOOP_TYPE(Scene6)
 public:
  void Start() override;
  void Update() override;

 private:
  eng::Seq Opening();
  eng::ObjectRef cone_;  // the cone found at the start
};
