// An ad placement: each time its object is switched on it tries the networks of
// its call type in order and shows the first ad that is ready. Networks without
// one are asked to load one for the next placement; nothing is retried later.
#pragma once

#include "engine/core/reflect.h"
#include "engine/core/script.h"
#include "game/ads/AdEnums.h"

class InterstitialAdPoint : public eng::Script {
  SCOOP_TYPE(InterstitialAdPoint)
 public:
  CallType CallTypeName = CallType::MainMenu;
  // The first arrival at the main menu after the game starts shows nothing.
  static inline bool firstTimeOnMainMenu = true;

  void Awake() override;
  void OnEnable() override;

  static void Reflect(eng::Reflector<InterstitialAdPoint>& r) {
    r.Field("CallTypeName", &InterstitialAdPoint::CallTypeName);
  }
};
