/*
 * Plays sounds and particle bursts by the name of the scene object that carries them, keeping no
 * state of its own. The named cues are fixed uses of Play_Sound, PlayParticles and Soft, the last
 * being the form for sounds a scene may lack. Reflect offers the cues to bindings.
 */
#include "game/core/Sound_Manager.h"

#include "engine/media/audio.h"
#include "engine/media/particles.h"

SCOOP_REGISTER(Sound_Manager);

void Sound_Manager::Play_Sound(const std::string& audio) { eng::Find(audio).Get<eng::AudioSource>().Play(); }

// The int only selects this overload and its value is ignored: Play_Sound("s_bg", 0) and
// Play_Sound("s_bg", 1) both stop the sound.
void Sound_Manager::Play_Sound(const std::string& audio, int) { eng::Find(audio).Get<eng::AudioSource>().Stop(); }

void Sound_Manager::PlayParticles(const std::string& name) { eng::Find(name).Get<eng::ParticleSystem>().Play(true); }

void Sound_Manager::Click() { Play_Sound("click"); }
void Sound_Manager::Click2() { Play_Sound("click2"); }

void Sound_Manager::Taske_Complete() {
  Play_Sound("taske");
  Hit();  // plays "taske" again from the start: heard once, with the "hit" burst
}

void Sound_Manager::Hit() {
  Play_Sound("taske");
  PlayParticles("hit");
}

void Sound_Manager::Good_Job() { Play_Sound("goodJob"); }
void Sound_Manager::Cartoon_Sound() { Play_Sound("cartoon"); }
void Sound_Manager::Drop_Sound() { Play_Sound("drop"); }

// Two bursts and two sounds start together: "comp_part" and "goodJob" from the first two calls,
// "hit" and "taske" through Taske_Complete.
void Sound_Manager::Scene_Complete() {
  PlayParticles("comp_part");
  Good_Job();
  Taske_Complete();
}

void Sound_Manager::Flower_Particle() { PlayParticles("flower_partical"); }

// Does nothing when the object or its AudioSource is missing, so PickUp and Miss can be called in
// scenes without those sounds.
void Sound_Manager::Soft(const std::string& audio) {
  eng::Object* o = eng::TryFind(audio);
  if (auto* source = o ? o->TryGet<eng::AudioSource>() : nullptr) source->Play();
}

void Sound_Manager::PickUp() { Soft("pickup"); }
void Sound_Manager::Miss() { Soft("miss"); }

// Play_Sound is overloaded, so taking its address needs the cast to pick one form.
void Sound_Manager::Reflect(eng::Reflector<Sound_Manager>& r) {
  // Bindings may call the one-argument Play_Sound; the stopping form has no
  // single-argument spelling a binding could choose, so it is "Stop_Sound" there.
  r.Op("Play_Sound", static_cast<void (*)(const std::string&)>(&Sound_Manager::Play_Sound))
      .Op(
          "Stop_Sound", +[](const std::string& audio) { Play_Sound(audio, 0); })
      .Op("Click", &Sound_Manager::Click)
      .Op("Click2", &Sound_Manager::Click2)
      .Op("Taske_Complete", &Sound_Manager::Taske_Complete)
      .Op("Hit", &Sound_Manager::Hit)
      .Op("Good_Job", &Sound_Manager::Good_Job)
      .Op("Cartoon_Sound", &Sound_Manager::Cartoon_Sound)
      .Op("Drop_Sound", &Sound_Manager::Drop_Sound)
      .Op("Scene_Complete", &Sound_Manager::Scene_Complete)
      .Op("Flower_Particle", &Sound_Manager::Flower_Particle)
      .Op("PickUp", &Sound_Manager::PickUp)
      .Op("Miss", &Sound_Manager::Miss);
}
