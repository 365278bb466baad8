// Holds the game's social-page address; the newer pause menu finds the first
// Links_Fun and opens it. It sits on the ads holder, which outlives the menu,
// so every kitchen scene after the menu can find it.
#pragma once

#include <string>

#include "engine/core/reflect.h"
#include "engine/core/script.h"

class Links_Fun : public eng::Script {
  SCOOP_TYPE(Links_Fun)
 public:
  std::string facebook;  // left empty in the scene: the address comes from settings.json

  void Awake() override;

  static void Reflect(eng::Reflector<Links_Fun>& r) { r.Field("facebook", &Links_Fun::facebook); }
};
