/*
 * Passes its fields to the shared splash request at start, or leaves the object still when
 * playOnce is set.
 */
#include "game/fx/MoveHelperSplash.h"

SCOOP_REGISTER(MoveHelperSplash);

void MoveHelperSplash::Start() {
  // Cleared before the playOnce check, so a helper that stands still clears it too.
  playTweenForOnce = false;
  if (playOnce) return;
  fx::RequestSplashTween(GetObject(), fx::Tweened::Position, From(), EndPoint, time, EaseType, delay, loopType);
}

eng::Seq MoveHelperSplash::PlayTweenForOnce() {
  fx::RequestSplashTween(GetObject(), fx::Tweened::Position, From(), EndPoint, time, EaseType, delay,
                         eng::LoopType::None);
  co_await eng::Wait(time);
  fx::RequestSplashTween(GetObject(), fx::Tweened::Position, From(), GetObject().Position(), time, EaseType, delay,
                         eng::LoopType::None);
}
