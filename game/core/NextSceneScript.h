// The "next" step between kitchen scenes: the control's binding names the
// following scene, which loads half a second later.
#pragma once

#include <string>

#include "engine/core/world.h"

class NextSceneScript : public eng::Script {
  SCOOP_TYPE(NextSceneScript)
 public:
  std::string sceneName;

  void OnclickNext(std::string abc);
  void PlayNextScene();

  static void Reflect(eng::Reflector<NextSceneScript>& r) {
    r.Field("sceneName", &NextSceneScript::sceneName)
        .Op("OnclickNext", &NextSceneScript::OnclickNext)
        .Op("PlayNextScene", &NextSceneScript::PlayNextScene);
  }
};
