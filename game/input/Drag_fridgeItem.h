// A fridge item: follows the finger inside a rectangle, snaps onto its place
// when it comes within 0.25 of it and counts the placement; an item let go
// anywhere else goes back to where it was pressed.
#pragma once

#include "engine/core/world.h"
#include "game/input/Listeners.h"

class Drag_fridgeItem : public eng::Script {
  SCOOP_TYPE(Drag_fridgeItem)
 public:
  float max_x = 0, min_x = 0, max_y = 0, min_y = 0;
  eng::ObjectRef targetObject;
  Listeners ActionDownEvent, ActionMoveEvent, ActionUpEvent;

  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override;

  static void Reflect(eng::Reflector<Drag_fridgeItem>& r) {
    r.Field("max_x", &Drag_fridgeItem::max_x)
        .Field("min_x", &Drag_fridgeItem::min_x)
        .Field("max_y", &Drag_fridgeItem::max_y)
        .Field("min_y", &Drag_fridgeItem::min_y)
        .Field("targetObject", &Drag_fridgeItem::targetObject)
        .State("screenPoint", &Drag_fridgeItem::screenPoint)
        .State("offset", &Drag_fridgeItem::offset)
        .State("restScale", &Drag_fridgeItem::restScale);
  }

 private:
  void Placed(eng::Object& target);

  eng::Vec3 screenPoint{0, 0, 0};
  eng::Vec3 offset{0, 0, 0};
  eng::Vec3 restScale{0, 0, 0};  // its scale before the first lift (0: not pressed yet)
};
