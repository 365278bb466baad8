// Particle systems: bursts and streams of small sprites (the flower puff at a
// placed item, the stream of mixture, the sparkle at a press).
// Simulated in Phase::Animate (order 20) in game time, drawn by the render list
// as sprites. Directions come from eng::RandomRange, so a seeded run repeats.
//
//   {"type": "ParticleSystem", "burstCount": 12, "rateOverTime": 0, "duration": 0.5,
//    "looping": false, "lifetime": 0.8, "startSpeed": 3, "spreadAngle": 360, "gravity": 4,
//    "startSize": 0.3, "endSize": 0, "startColor": "#FF8FAB", "endColor": "#FFE66D00",
//    "sprite": "spark", "sortingOrder": 20, "playOnAwake": false}
#pragma once

#include <vector>

#include "engine/core/codecs.h"
#include "engine/core/reflect.h"
#include "engine/media/render_list.h"
#include "engine/media/sprite.h"

namespace eng {

class ParticleSystem : public Component {
  SCOOP_TYPE(ParticleSystem)
 public:
  int burstCount = 0;       // emitted at once at every play (and every loop)
  float rateOverTime = 10;  // particles a second while emitting
  float duration = 5;       // seconds of emission per cycle
  bool looping = true;
  float lifetime = 1;                // seconds a particle lives
  float startSpeed = 2;              // world units a second
  float spreadAngle = 30;            // degrees of the cone around the object's up direction (360: all around)
  float gravity = 0;                 // world units a second, a second, downwards
  float startSize = 1, endSize = 1;  // times the sprite's size (a 1 x 1 square without a sprite)
  Color startColor, endColor;
  SpriteRef sprite;
  int sortingOrder = 0;
  bool playOnAwake = true;  // plays whenever it is enabled
  int maxParticles = 100;   // the pool; emission beyond it is dropped

  // Starts emitting from the start of a cycle (again, when already playing; live
  // particles go on). With children, every particle system of the active objects
  // below plays too. Each system that plays writes a "particles" trace line.
  void Play(bool withChildren = true);
  // Stops emitting; live particles finish their lifetime.
  void Stop();
  // True from Play until Stop, or until a non-looping system's duration has
  // passed and its last particle has died.
  bool IsPlaying() const { return live_.playing; }
  int ParticleCount() const { return int(live_.particles.size()); }

  // One step of game time; called by the Animate phase.
  void Simulate(float dt);
  // Appends the live particles as sprites in emission order.
  void AppendDrawItems(std::vector<DrawItem>& out) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnRemoved() override;

  static void Reflect(Reflector<ParticleSystem>& r) {
    r.Field("burstCount", &ParticleSystem::burstCount)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("sortingOrder", &ParticleSystem::sortingOrder)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Op("Play", &ParticleSystem::PlayWithChildren)
        .Op("Stop", &ParticleSystem::Stop);
  }

 private:
  struct Particle {
    Vec3 pos, vel;
    float age = 0;
  };
  // Run-time state; a copy of the object starts with none of it.
  struct Live {
    std::vector<Particle> particles;
    bool playing = false;
    bool emitting = false;
    float elapsed = 0;  // seconds into the current cycle
    float toEmit = 0;   // fractional particles owed by the rate
    Live() = default;
    Live(const Live&) {}
    Live& operator=(const Live&) = delete;
  };
  void PlayWithChildren() { Play(true); }
  void PlayThis();
  void Emit(int count);
  Live live_;
};

}  // namespace eng
