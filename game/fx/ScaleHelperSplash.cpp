/*
 * Passes its fields to the shared splash request once; EndPoint's z goes unused.
 */
#include "game/fx/ScaleHelperSplash.h"

SCOOP_REGISTER(ScaleHelperSplash);

void ScaleHelperSplash::Start() {
  fx::RequestSplashTween(GetObject(), fx::Tweened::Scale, toTransform == ToTransform::ScaleFrom, EndPoint, time,
                         EaseType, delay, loopType);
}
