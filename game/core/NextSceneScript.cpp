#include "game/core/NextSceneScript.h"

#include "game/core/Sound_Manager.h"

SCOOP_REGISTER(NextSceneScript);

void NextSceneScript::OnclickNext(std::string abc) {
  Sound_Manager::Soft("click");  // every arrow answers the finger at once
  sceneName = std::move(abc);
  Invoke("PlayNextScene", 0.5f);
}

void NextSceneScript::PlayNextScene() { eng::LoadScene(sceneName); }
