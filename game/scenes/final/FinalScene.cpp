#include "game/scenes/final/FinalScene.h"

#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "game/core/Sound_Manager.h"

SCOOP_REGISTER(FinalScene);

int32_t FinalScene::counter = 0;

namespace {
// The end buttons come in after this many bites (on the next one).
constexpr int32_t kBitesBeforeTheEnd = 30;
}  // namespace

void FinalScene::Awake() { counter = 0; }

void FinalScene::AddMask(float x, float y) {
  counter += 1;
  eng::Find("eatingsound").Get<eng::AudioSource>().Play();
  eng::Instantiate(eng::Find("DPM"), {x, y, 0}, eng::Quat{});
  if (counter > kBitesBeforeTheEnd) {
    counter = 0;
    eng::Find("Buttons").Get<eng::Animator>().SetEnabled(true);
    Sound_Manager::Scene_Complete();
  }
}
