// Follows the finger and goes back to where it was pressed when let go.
#pragma once

#include "engine/core/world.h"
#include "game/input/Listeners.h"

class Drag : public eng::Script {
  SCOOP_TYPE(Drag)
 public:
  Listeners ActionDownEvent, ActionMoveEvent, ActionUpEvent;

  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override;

  static void Reflect(eng::Reflector<Drag>& r) {
    r.State("screenPoint", &Drag::screenPoint).State("offset", &Drag::offset);
  }

 private:
  eng::Vec3 screenPoint{0, 0, 0};  // never written: the pointer is read at the camera's own depth
  eng::Vec3 offset{0, 0, 0};
};
