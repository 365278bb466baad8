/*
 * Lets a pressed item follow the pointer inside its rectangle until it reaches its target. A press
 * stores the start point in GameManager's oldPos, and a release that misses the target reads it
 * back from there. Both the drag and the release can end in Placed, which counts the item in the
 * shared objectDrag and then removes this script and its collider.
 */
#include "game/input/Drag_fridgeItem.h"

#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "game/core/GameManager.h"
#include "game/core/Sound_Manager.h"
#include "game/input/drag_common.h"

SCOOP_REGISTER(Drag_fridgeItem);

void Drag_fridgeItem::OnPress() {
  eng::Object& o = GetObject();
  GameManager::Instance().oldPos = o.Position().XY();
  // Keeps the gap between item and pointer, so the item does not jump to the finger: an item at x
  // 2 caught at x 1.5 keeps an offset of 0.5.
  offset = o.Position() - drag::PointerWorld(screenPoint.z);
  eng::Input::SetCursorVisible(true);
  ActionDownEvent.Call();
  // Taken in the hand: a sound and a small lift that says "I am held".
  if (restScale.x == 0) restScale = o.LocalScale();
  Sound_Manager::PickUp();
  drag::Lift(o, restScale);
}

void Drag_fridgeItem::OnDrag() {
  eng::Object& o = GetObject();
  o.SetPosition(drag::PointerWorld(screenPoint.z) + offset);
  ActionMoveEvent.Call();
  // The clamp follows the move callbacks, so listeners hear the step while the item may still lie
  // outside the rectangle.
  o.SetPosition(drag::Clamp(o.Position(), max_x, min_x, max_y, min_y));
  if (!targetObject) return;
  eng::Object& target = eng::Deref(targetObject, "targetObject");
  if (drag::FlatDistance(o.Position(), target.Position()) < 0.25f) Placed(target);
}

void Drag_fridgeItem::OnRelease() {
  eng::Input::SetCursorVisible(true);
  ActionUpEvent.Call();
  // Let go over its outline: placed as by a snap.
  if (targetObject && drag::DropAssist()) {
    eng::Object& target = eng::Deref(targetObject, "targetObject");
    if (drag::OverOutline(GetObject(), target)) return Placed(target);
  }
  eng::Vec2 back = GameManager::Instance().oldPos;
  // oldPos holds x and y only, so the item comes back at depth 0.
  GetObject().SetPosition({back.x, back.y, 0});
  Sound_Manager::Miss();
  drag::Land(GetObject(), restScale);
}

void Drag_fridgeItem::Placed(eng::Object& target) {
  eng::Object& item = GetObject();
  drag::SetSortingOrder("hand (2)", -11);
  eng::Find("flower_partical").SetPosition(target.Position());
  Sound_Manager::Taske_Complete();
  Sound_Manager::Flower_Particle();
  int placed = ++GameManager::Instance().objectDrag;
  // Testing for exactly 5 after the increment lets the ending run on the step from 4 to 5 and not
  // on later counts.
  if (placed == 5) {
    Sound_Manager::Scene_Complete();
    eng::tween::MoveX(eng::Find("next"), 2.5f).Speed(2).Ease(eng::Ease::OutBack);
  }
  eng::tween::StopAll(item);  // the lift gives way to the placement's own tween
  eng::tween::ScaleXY(item, {1, 1}).Time(0.5f).Ease(eng::Ease::OutElastic);
  item.SetPosition(target.Position());
  // Comes last because it destroys this very script.
  drag::RemoveDragAndCollider(*this);
}
