/*
 * A press records the grip and the return point, each drag step moves the object, and a release
 * puts it back; the scene's events are called along the way.
 */
#include "game/input/Drag.h"

#include "engine/input/input.h"
#include "game/core/GameManager.h"
#include "game/core/Sound_Manager.h"
#include "game/input/drag_common.h"

SCOOP_REGISTER(Drag);

void Drag::OnPress() {
  eng::Object& o = GetObject();
  // Keeps the grabbed spot under the finger: object at 5, pointer at 3 gives 2, so pointer 4 puts
  // the object at 6.
  offset = o.Position() - drag::PointerWorld(screenPoint.z);
  eng::Input::SetCursorVisible(true);
  ActionDownEvent.Call();
  // Stored after ActionDownEvent, so a move made by its handlers becomes part of the return point.
  GameManager::Instance().oldPos = o.Position().XY();
  if (o.Tag() == "ingridient") Sound_Manager::Click();
  if (o.Name() == "spoon1") drag::SpoonHandsOnPress();
}

void Drag::OnDrag() {
  GetObject().SetPosition(drag::PointerWorld(screenPoint.z) + offset);
  ActionMoveEvent.Call();
}

void Drag::OnRelease() {
  eng::Input::SetCursorVisible(true);
  ActionUpEvent.Call();
  // Read after ActionUpEvent, so a handler that changes oldPos decides where the object lands.
  eng::Vec2 back = GameManager::Instance().oldPos;
  GetObject().SetPosition({back.x, back.y, 0});
  if (GetObject().Name() == "spoon1") drag::SpoonHandsOnRelease();
}
