// Every new touch of the screen bursts into particles where the finger landed,
// whatever it touched: the scene's one emitter "Click_Particale" is moved there
// and played. It stands at z -5 and draws above the scene's sprites (the UI
// layer still draws above it). The emitter must sit at the top of the scene, or
// under parents that neither move, turn nor scale it.
#pragma once

#include "engine/core/world.h"

class Click_Particle_Script : public eng::Script {
  SCOOP_TYPE(Click_Particle_Script)
 public:
  float mousex = 0, mousey = 0;  // the last press, screen pixels
  eng::Vec2 mouseposition;       // the last press, world units

  void Start() override;
  void Update() override;

  static void Reflect(eng::Reflector<Click_Particle_Script>& r) {
    r.State("mousex", &Click_Particle_Script::mousex)
        .State("mousey", &Click_Particle_Script::mousey)
        .State("mouseposition", &Click_Particle_Script::mouseposition);
  }
};
