// UI buttons and the current selection. A press on a button followed by a
// release on the same button is a click: the button becomes the currently
// selected object, then its onClick bindings are called in order, each through
// eng::Invoke (an operation by name on the scripts of its target, with its fixed
// argument, or the built-in "SetActive"). A button reacts only while it is
// interactable, its component enabled and its object active: switching the
// component off is how the game disables a UI control.
//
// In a scene file (the button's rectangle is its UIRect, usually with a UIImage):
//   {"name": "cone (3)", "components": [
//      {"type": "UIRect", "size": [1.2, 1.2]},
//      {"type": "UIImage", "sprite": "cone_3"},
//      {"type": "UIButton", "onClick": [
//         {"target": {"object": "scene4"}, "op": "OnclickCone", "arg": 3},
//         {"target": {"object": "coneScroll"}, "op": "SetActive", "arg": false}]}]}
#pragma once

#include <vector>

#include "engine/core/codecs.h"
#include "engine/core/object.h"

namespace eng {

class UIButton : public Component {
  SCOOP_TYPE(UIButton)
 public:
  bool interactable = true;
  std::vector<Binding> onClick;

  bool Interactive() const { return interactable && ActiveAndEnabled(); }

  static void Reflect(Reflector<UIButton>& r) {
    r.Field("interactable", &UIButton::interactable).Field("onClick", &UIButton::onClick);
  }
};

namespace ui {

// The UI object clicked last (the button's object); nullptr before any click or once it is gone.
Object* CurrentSelected();
void SetSelected(Object* o);

}  // namespace ui
}  // namespace eng
