// Blinks its object between two pictures for hints and attention-getters:
// element 1 of spritesToToggle, then back to element 0 (with the object's
// sound, when it has one), every onOffAfterTime seconds. With onOffRandomly the
// pace is drawn anew, between minRange and maxRange, each time it is enabled.
// It changes the object's sprite renderer, or its UI image when it has none.
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/media/sprite.h"

class Toggle_Sprite : public eng::Script {
  SCOOP_TYPE(Toggle_Sprite)
 public:
  std::vector<eng::SpriteRef> spritesToToggle;
  float onOffAfterTime = 1;
  bool onOffRandomly = false;
  float minRange = 1;
  float maxRange = 3;

  void OnEnable() override;
  eng::Seq Toggle();

  static void Reflect(eng::Reflector<Toggle_Sprite>& r) {
    r.Field("spritesToToggle", &Toggle_Sprite::spritesToToggle)
        .Field("onOffAfterTime", &Toggle_Sprite::onOffAfterTime)
        .Field("onOffRandomly", &Toggle_Sprite::onOffRandomly)
        .Field("minRange", &Toggle_Sprite::minRange)
        .Field("maxRange", &Toggle_Sprite::maxRange)
        .Op("Toggle", &Toggle_Sprite::Toggle);
  }

 private:
  void Show(int element);
};
