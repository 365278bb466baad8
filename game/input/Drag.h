// Follows the finger and goes back to where it was pressed when let go.
#pragma once

#include "engine/core/world.h"
#include "game/input/drag_common.h"

class Drag : public eng::Script, public DragGrip {
  SCOOP_TYPE(Drag)
 public:
  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override;

  static void Reflect(eng::Reflector<Drag>& r) { r.Extend<DragGrip>(); }
};
