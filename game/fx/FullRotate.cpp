#include "game/fx/FullRotate.h"

#include "engine/tween/tween.h"

SCOOP_REGISTER(FullRotate);

void FullRotate::Start() {
  namespace tw = eng::tween;
  eng::Object& o = GetObject();
  switch (currentEffect) {
    case SelectEffect::rotateInLoop:
      tw::Spin(o, {0, 0, 1}).World().Time(1).Ease(eng::Ease::InFlash).Loop(eng::LoopType::Loop);
      break;
    case SelectEffect::scalePingPong:
      // Despite its name a restarting pulse: every half second it begins again at the authored size.
      tw::Scale(o, {1.1f, 1.1f, 0}).Time(0.5f).Ease(eng::Ease::InElastic).Loop(eng::LoopType::Loop);
      break;
    case SelectEffect::shakePositionInLoop:
      tw::Shake(o, tw::Channel::Position, 1)
          .Time(0.3f)
          .Vibrato(1)
          .Randomness(90)
          .Snapping(false)
          .Ease(eng::Ease::Linear)
          .Loop(eng::LoopType::Loop);
      break;
    default: break;  // the list's other motions were never made: the object stays still
  }
}
