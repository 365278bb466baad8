// UI buttons and the current selection; the clicks themselves come from the
// pointer routing (pointer.cpp).
#include "engine/ui/button.h"

#include "engine/core/world.h"

namespace eng {

SCOOP_REGISTER(UIButton);

namespace {
struct Selection : Service {
  ObjectRef selected;
};
}  // namespace

namespace ui {

Object* CurrentSelected() { return ResolveObject(World::Current().Get<Selection>().selected); }

void SetSelected(Object* o) { World::Current().Get<Selection>().selected = o ? o->Ref() : ObjectRef{}; }

}  // namespace ui
}  // namespace eng
