#include "game/input/Drag_Generic.h"

#include "engine/input/input.h"
#include "game/core/GameManager.h"
#include "game/core/Sound_Manager.h"
#include "game/input/drag_common.h"

SCOOP_REGISTER(Drag_Generic);

void Drag_Generic::OnPress() {
  eng::Object& o = GetObject();
  Sound_Manager::Click();
  GameManager::Instance().oldPos = o.Position().XY();
  offset = o.Position() - drag::PointerWorld(screenPoint.z);
  eng::Input::SetCursorVisible(true);
  ActionDownEvent.Call();
  if (o.Name() == "Door") DoorPressed();
  if (o.Name() == "Blender-Selected") drag::MixerStart();
  if (o.Tag() == "drag_item") Sound_Manager::Click2();
}

void Drag_Generic::OnDrag() {
  eng::Object& o = GetObject();
  o.SetPosition(drag::PointerWorld(screenPoint.z) + offset);
  ActionMoveEvent.Call();
  o.SetPosition(drag::Clamp(o.Position(), max_x, min_x, max_y, min_y));
  if (targetObject) {
    eng::Object& target = eng::Deref(targetObject, "targetObject");
    if (drag::FlatDistance(o.Position(), target.Position()) < 0.08f) ReachTarget(target);
  }
  if (o.Name() == "Door") DoorDragged();
}

void Drag_Generic::OnRelease() {
  eng::Input::SetCursorVisible(true);
  ActionUpEvent.Call();
  // Let go over the place it belongs (the cloth over the smudge): placed as by a snap.
  if (targetObject && drag::DropAssist()) {
    eng::Object& target = eng::Deref(targetObject, "targetObject");
    if (drag::OverOutline(GetObject(), target)) ReachTarget(target);
  }
  if (GetObject().Name() == "Blender-Selected") drag::MixerStop();
}

void Drag_Generic::ReachTarget(eng::Object& target) {
  eng::Object& o = GetObject();
  eng::Find("flower_partical").SetPosition(target.Position());
  Sound_Manager::Taske_Complete();
  Sound_Manager::Flower_Particle();
  if (o.Name() == "cloth") ClothDone();
  o.SetPosition(target.Position());
  drag::RemoveDragAndCollider(*this);
}

// The cloth has wiped the door clean: the hand moves on to the door, which can now be pulled.
void Drag_Generic::ClothDone() {
  eng::Destroy(eng::Find("hand"));
  drag::SetSpriteOn("hand (1)", true);
  drag::SetColliderOn(eng::Find("Door"), true);
}

void Drag_Generic::DoorPressed() { eng::Destroy(eng::Find("hand (1)")); }

// Above 2.42 the door is open. Its success steps run once: the first drag step
// up there opens it, and the steps after it (the finger still holds the door
// up) leave the one jingle and the one burst alone. Then the things can go in.
void Drag_Generic::DoorDragged() {
  eng::Object& door = GetObject();
  if (opened || !(door.Position().y > 2.42f)) return;
  opened = true;
  Sound_Manager::Taske_Complete();
  drag::SetColliderOn(door, false);
  drag::SetSpriteOn(door.Name(), false);
  drag::SetSpriteOn("Open-Door", true);
  // The fridge's own script, on its "scene" object, shows the shadows inside.
  eng::SendMessage(eng::Find("scene"), "ShowShadows");
  drag::SetAnimatorOn("hand (2)", true);
  drag::SetFridgeItemsOn(true);
}
