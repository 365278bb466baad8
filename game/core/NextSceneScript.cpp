#include "game/core/NextSceneScript.h"

SCOOP_REGISTER(NextSceneScript);

void NextSceneScript::OnclickNext(std::string abc) {
  sceneName = std::move(abc);
  Invoke("PlayNextScene", 0.5f);
}

void NextSceneScript::PlayNextScene() { eng::LoadScene(sceneName); }
