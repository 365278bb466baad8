// What ScaleHelperSplash, RotateHelperSplash and MoveHelperSplash share: one
// field layout and one tween request. A helper tweens its own object as soon as
// the scene has been set up, from where the object stands to the helper's end
// values, or (the "From" direction) shows it at the end values at once and
// tweens it back to where it stood; the tweening library does the rest.
#pragma once

#include "engine/core/reflect.h"
#include "engine/tween/tween.h"

namespace fx {

enum class Tweened { Scale, Rotation, Position };

// The request, with named arguments in the order the helpers give them: the
// target coordinates (x and y; z as well for a rotation), then time, ease,
// delay and loop mode. A scale or position keeps its z.
eng::tween::Tween RequestSplashTween(eng::Object& o, Tweened what, bool from, eng::Vec3 end, float time, eng::Ease ease,
                                     float delay, eng::LoopType loop);

// The shared layout, in order: EaseType, loopType, toTransform, the end values
// (named `endName`), time, delay.
template <class T>
void ReflectSplashLayout(eng::Reflector<T>& r, const char* endName, eng::Vec3 T::*end) {
  r.Field("EaseType", &T::EaseType)
      .Field("loopType", &T::loopType)
      .Field("toTransform", &T::toTransform)
      .Field(endName, end)
      .Field("time", &T::time)
      .Field("delay", &T::delay);
}

}  // namespace fx
