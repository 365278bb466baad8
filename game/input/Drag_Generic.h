// Follows the finger inside a rectangle and snaps onto its target when it comes
// within 0.08 of it; it stays wherever it is let go. Carries the fridge's cloth
// and door steps and the blender's mixer steps, keyed by the object's name.
#pragma once

#include "engine/core/world.h"
#include "game/input/Listeners.h"

class Drag_Generic : public eng::Script {
  SCOOP_TYPE(Drag_Generic)
 public:
  float max_x = 0, min_x = 0, max_y = 0, min_y = 0;
  eng::ObjectRef targetObject;
  Listeners ActionDownEvent, ActionMoveEvent, ActionUpEvent;

  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override;

  static void Reflect(eng::Reflector<Drag_Generic>& r) {
    r.Field("max_x", &Drag_Generic::max_x)
        .Field("min_x", &Drag_Generic::min_x)
        .Field("max_y", &Drag_Generic::max_y)
        .Field("min_y", &Drag_Generic::min_y)
        .Field("targetObject", &Drag_Generic::targetObject)
        .State("screenPoint", &Drag_Generic::screenPoint)
        .State("offset", &Drag_Generic::offset)
        .State("opened", &Drag_Generic::opened);
  }

 private:
  void ReachTarget(eng::Object& target);
  void ClothDone();
  void DoorPressed();
  void DoorDragged();

  eng::Vec3 screenPoint{0, 0, 0};
  eng::Vec3 offset{0, 0, 0};
  bool opened = false;  // the door's success steps have run: they run once per opening
};
