// The splash scene's timer: sound on at every start, then the main menu.
#pragma once

#include "engine/core/world.h"

class SceneSwitch : public eng::Script {
  SCOOP_TYPE(SceneSwitch)
 public:
  int32_t time = 3;  // whole seconds the splash stays

  void Start() override;
  void Switch();

  static void Reflect(eng::Reflector<SceneSwitch>& r) {
    r.Field("time", &SceneSwitch::time).Op("Switch", &SceneSwitch::Switch);
  }
};
