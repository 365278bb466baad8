/*
 * Turns a press into a bite: the pointer becomes a world point, FinalScene counts it, then the
 * listeners run in order.
 */
#include "game/scenes/final/EatScript.h"

#include "engine/input/camera.h"
#include "engine/input/input.h"

SCOOP_REGISTER(EatScript);

void EatScript::OnPress() {
  eng::Vec2 pointer = eng::Input::MousePosition();
  eng::Vec3 world = eng::Camera::Main().ScreenToWorld({pointer.x, pointer.y, screenPoint.z});
  fsScript.AddMask(world.x, world.y);
  eng::Input::SetCursorVisible(true);
  for (const Listener& l : ActionDownEvent) l();
}
