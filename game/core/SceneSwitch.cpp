#include "game/core/SceneSwitch.h"

#include "engine/services/prefs.h"

SCOOP_REGISTER(SceneSwitch);

void SceneSwitch::Start() {
  // Sound comes back on at every start, whatever the player chose last time.
  eng::Prefs::SetInt("sounds", 1);
  Invoke("Switch", float(time));
}

void SceneSwitch::Switch() { eng::LoadScene(1); }
