// A fridge item: follows the finger inside a rectangle, snaps onto its place
// when it comes within 0.25 of it and counts the placement; an item let go
// anywhere else goes back to where it was pressed.
#pragma once

#include "engine/core/world.h"
#include "game/input/drag_common.h"

class Drag_fridgeItem : public eng::Script, public DragArea, public DragGrip {
  SCOOP_TYPE(Drag_fridgeItem)
 public:
  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override;

  static void Reflect(eng::Reflector<Drag_fridgeItem>& r) {
    r.Extend<DragArea>().Extend<DragGrip>().State("restScale", &Drag_fridgeItem::restScale);
  }

 private:
  void Placed(eng::Object& target);

  eng::Vec3 restScale{0, 0, 0};  // its scale before the first lift (0: not pressed yet)
};
