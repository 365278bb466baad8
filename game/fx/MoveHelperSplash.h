// A title, hint hand or prop that moves as soon as its scene is up: to
// EndPoint's x and y in the world (MoveTo), or shown at once at EndPoint and
// coming back to where it stood (MoveFrom: a slide-in). Its z stays.
//
// A helper with playOnce set stands still. PlayTweenForOnce is the one-shot
// entrance such a helper could play instead (there and back once, no loop); the
// game starts it nowhere, and a scene that wants it starts it by name, from an
// animation event or a binding.
#pragma once

#include "engine/core/world.h"
#include "game/fx/splash_helpers.h"

class MoveHelperSplash : public eng::Script {
  SCOOP_TYPE(MoveHelperSplash)
 public:
  enum class ToTransform { MoveTo, MoveFrom };
  friend eng::EnumNames NamesOf(ToTransform) {
    static constexpr const char* kNames[] = {"MoveTo", "MoveFrom"};
    return kNames;
  }

  // True from the first use of the class until the first helper of the run starts.
  static inline bool playTweenForOnce = true;

  eng::Ease EaseType = eng::Ease::Linear;
  eng::LoopType loopType = eng::LoopType::None;
  ToTransform toTransform = ToTransform::MoveTo;
  eng::Vec3 EndPoint;
  float time = 1;
  float delay = 0;
  bool playOnce = false;

  void Start() override;
  eng::Seq PlayTweenForOnce();

  static void Reflect(eng::Reflector<MoveHelperSplash>& r) {
    fx::ReflectSplashLayout(r, "EndPoint", &MoveHelperSplash::EndPoint);
    r.Field("playOnce", &MoveHelperSplash::playOnce).Op("PlayTweenForOnce", &MoveHelperSplash::PlayTweenForOnce);
  }

 private:
  bool From() const { return toTransform == ToTransform::MoveFrom; }
};
