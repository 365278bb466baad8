/*
 * Passes its fields to the shared splash request once; all three angles count.
 */
#include "game/fx/RotateHelperSplash.h"

SCOOP_REGISTER(RotateHelperSplash);

void RotateHelperSplash::Start() {
  fx::RequestSplashTween(GetObject(), fx::Tweened::Rotation, toTransform == ToTransform::RotateFrom, EndingRotation,
                         time, EaseType, delay, loopType);
}
