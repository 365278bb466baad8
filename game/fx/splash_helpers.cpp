/*
 * Turns a helper's fields into one tween request: the kind of tween picks the function pair and
 * the coordinates sent, and the direction picks the From or To function of that pair.
 */
#include "game/fx/splash_helpers.h"

namespace fx {

eng::tween::Tween RequestSplashTween(eng::Object& o, Tweened what, bool from, eng::Vec3 end, float time, eng::Ease ease,
                                     float delay, eng::LoopType loop) {
  namespace tw = eng::tween;
  switch (what) {
    // No z is sent, which leaves the object's own z scale as it is.
    case Tweened::Scale:
      return (from ? tw::ScaleFrom : tw::ScaleTo)(
          o, {{"x", end.x}, {"y", end.y}, {"time", time}, {"easetype", ease}, {"delay", delay}, {"looptype", loop}});
    case Tweened::Rotation:
      return (from ? tw::RotateFrom : tw::RotateTo)(o, {{"x", end.x},
                                                        {"y", end.y},
                                                        {"z", end.z},
                                                        {"time", time},
                                                        {"easetype", ease},
                                                        {"delay", delay},
                                                        {"looptype", loop}});
    // Handled after the switch, so that the function returns a tween on every path, even for a
    // value outside the enum.
    case Tweened::Position: break;
  }
  return (from ? tw::MoveFrom : tw::MoveTo)(
      o, {{"x", end.x}, {"y", end.y}, {"time", time}, {"easetype", ease}, {"delay", delay}, {"looptype", loop}});
}

}  // namespace fx
