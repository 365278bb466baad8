// The fridge scene's script: the item count starts at 0 on every visit, and
// the shadows inside appear once the door is open.
#pragma once

#include "engine/core/world.h"

class scene2 : public eng::Script {
  SCOOP_TYPE(scene2)
 public:
  void Start() override;
  void Update() override {}  // the scene's per-frame step does nothing
  void ShowShadows();
  void Show_Ads();

  static void Reflect(eng::Reflector<scene2>& r) {
    r.Op("ShowShadows", &scene2::ShowShadows).Op("door_open", &scene2::door_open).Op("Show_Ads", &scene2::Show_Ads);
  }

 private:
  void door_open();
};
