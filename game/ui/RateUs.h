// Now and then, when its scene starts, pops up a rate-us panel: the counter is
// shared by every RateUs of the process, so the panel comes at the third start
// of one in a process and then at every second, and never again once the
// player has gone to the store page from a rate control (RateUs = 1).
#pragma once

#include <cstdint>

#include "engine/core/reflect.h"
#include "engine/core/script.h"

class RateUs : public eng::Script {
  SCOOP_TYPE(RateUs)
 public:
  static inline int32_t counter = 1;  // starts counted in this process since the last pop-up
  eng::ObjectRef oth;                 // the rate-us panel

  void Start() override;
  void HideAllPanel();
  void GoingToStore();

  static void Reflect(eng::Reflector<RateUs>& r) {
    r.Field("oth", &RateUs::oth).Op("HideAllPanel", &RateUs::HideAllPanel).Op("GoingToStore", &RateUs::GoingToStore);
  }
};
