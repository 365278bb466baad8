// Follows the finger inside a rectangle and snaps onto its target when it comes
// within 0.08 of it; it stays wherever it is let go. Carries the fridge's cloth
// and door steps and the blender's mixer steps, keyed by the object's name.
#pragma once

#include "engine/core/world.h"
#include "game/input/drag_common.h"

class Drag_Generic : public eng::Script, public DragArea, public DragGrip {
  SCOOP_TYPE(Drag_Generic)
 public:
  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override;

  static void Reflect(eng::Reflector<Drag_Generic>& r) {
    r.Extend<DragArea>().Extend<DragGrip>().State("opened", &Drag_Generic::opened);
  }

 private:
  void ReachTarget(eng::Object& target);
  void ClothDone();
  void DoorPressed();
  void DoorDragged();

  bool opened = false;  // the door's success steps have run: they run once per opening
};
