// Closes the panel it sits on a moment after its close control is pressed, so
// the press is seen and heard before the panel goes.
#pragma once

#include "engine/core/reflect.h"
#include "engine/core/script.h"

class HidePanel : public eng::Script {
  SCOOP_TYPE(HidePanel)
 public:
  void PanelOff();
  void _delay();

  static void Reflect(eng::Reflector<HidePanel>& r) {
    r.Op("PanelOff", &HidePanel::PanelOff).Op("_delay", &HidePanel::_delay);
  }
};
