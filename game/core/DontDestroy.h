// A holder that keeps itself and its children alive across scene changes; the
// decoration scene hands the finished cone over to it through a binding.
#pragma once

#include "engine/core/world.h"

class DontDestroy : public eng::Script {
  SCOOP_TYPE(DontDestroy)
 public:
  void Start() override;
  void setElementToChaild(eng::Object* obj);

  static void Reflect(eng::Reflector<DontDestroy>& r) { r.Op("setElementToChaild", &DontDestroy::setElementToChaild); }
};
