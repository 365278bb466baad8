#include "game/scenes/menu/scene1.h"

#include "engine/core/world.h"
#include "engine/input/camera.h"
#include "engine/media/audio.h"
#include "engine/services/app_services.h"
#include "game/ads/AdsIds.h"

SCOOP_REGISTER(scene1);

void scene1::Start() {
  eng::Camera::Main().aspect = eng::kGameAspect;
  // The menu tune greets a new run once; coming back from the kitchen stays quiet.
  if (bg_Flag) {
    bg_Flag = false;
    eng::Find("bg1").Get<eng::AudioSource>().Play();
  }
}

void scene1::OnClickPrivacyPolicy() { Invoke("PrivacyPolicy", 0.5f); }

// This script's own copy of the address, from the game's settings.
void scene1::PrivacyPolicy() { eng::OpenLink(eng::SettingString("privacyPolicyUrl")); }

void scene1::OnClickMoreGames() { Invoke("MoreGames", 0.5f); }

// The other-games control of the menu: the same page the menu's MoreGames opens.
void scene1::MoreGames() { eng::OpenLink(AdsIds::moreGames); }
