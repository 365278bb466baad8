/*
 * Requests one shake for position and one for scale with the same settings, neither waiting for
 * the other.
 */
#include "game/fx/shake.h"

#include "engine/tween/tween.h"

SCOOP_REGISTER(shake);

void shake::Start() {
  namespace tw = eng::tween;
  for (tw::Channel c : {tw::Channel::Position, tw::Channel::Scale})
    tw::Shake(GetObject(), c, strengt).Time(float(time)).Vibrato(vibrato).Randomness(randomness).Snapping(false);
}
