/*
 * Requests up to two tweens when the object starts, then ends; the tweens run on without the
 * sequence.
 */
#include "game/fx/DoMove_Object.h"

#include "engine/tween/tween.h"

SCOOP_REGISTER(DoMove_Object);

void DoMove_Object::Start() { StartSequence(Move(), "Move"); }

eng::Seq DoMove_Object::Move() {
  namespace tw = eng::tween;
  if (usePosition)
    tw::MoveTo(GetObject(), {{"position", eng::Vec3{position.x, position.y, 0}},
                             {"time", time},
                             {"delay", delay},
                             {"easetype", eng::Ease::Linear}});
  // The target's position is read once here, so the slide does not follow it if it moves later.
  if (useTransform)
    tw::MoveTo(GetObject(), {{"position", eng::Deref(trans_position, "trans_position").Position()},
                             {"time", time},
                             {"delay", delay},
                             {"easetype", eng::Ease::Linear}});
  // Nothing above suspends, so this line is what makes the function a coroutine.
  co_return;
}
