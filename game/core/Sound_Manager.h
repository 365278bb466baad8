// The shared sound-effect operations. Each sound is an audio object in the
// scene, found by its exact name when it is played; a missing one ends the
// handler that asked for it. A scene may carry the class as a component, which
// then does nothing by itself but lets scene bindings reach the operations.
#pragma once

#include <string>

#include "engine/core/world.h"

class Sound_Manager : public eng::Script {
  SCOOP_TYPE(Sound_Manager)
 public:
  static void Play_Sound(const std::string& audio);
  static void Play_Sound(const std::string& audio, int i);  // stops it; i is not used
  static void Click();
  static void Click2();
  static void Taske_Complete();
  static void Hit();
  static void Good_Job();
  static void Cartoon_Sound();
  static void Drop_Sound();
  static void Scene_Complete();
  static void Flower_Particle();
  // Feedback a scene may lack: played when the scene has the sound, skipped
  // quietly when it has not, so it never ends the handler that asked.
  static void PickUp();  // "pickup": a thing is taken in the hand
  static void Miss();    // "miss": a thing let go springs back to where it was
  static void Soft(const std::string& audio);

  // The particle effect named `name`, with its children's effects.
  static void PlayParticles(const std::string& name);

  static void Reflect(eng::Reflector<Sound_Manager>& r);
};
