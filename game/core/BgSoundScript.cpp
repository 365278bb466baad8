#include "game/core/BgSoundScript.h"

#include "engine/media/audio.h"
#include "game/core/PersistentTwin.h"
#include "game/core/Sound_Manager.h"

SCOOP_REGISTER(BgSoundScript);

static bool Playing(const char* name) { return eng::Find(name).Get<eng::AudioSource>().IsPlaying(); }

void BgSoundScript::Start() {
  // A later holder switches the tracks of the first (lookups find the persistent
  // one first) and then goes with its scene, so holders never pile up.
  if (!PersistentTwinExists<BgSoundScript>(GetObject())) eng::DontDestroyOnLoad(GetObject());
  if (!Playing("s_bg")) {
    Sound_Manager::Play_Sound("s_bg");
    Sound_Manager::Play_Sound("s_bg2", 0);
  } else if (!Playing("s_bg2")) {
    Sound_Manager::Play_Sound("s_bg2");
    Sound_Manager::Play_Sound("s_bg", 0);
  }
}
