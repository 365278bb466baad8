// Shows this object's sprite only while another object's sprite shows: the
// smudge and the cloth on the fridge door go away with the closed door's picture.
#pragma once

#include "engine/core/world.h"

class ShowWithSprite : public eng::Script {
  SCOOP_TYPE(ShowWithSprite)
 public:
  eng::ObjectRef source;

  void Update() override;

  static void Reflect(eng::Reflector<ShowWithSprite>& r) { r.Field("source", &ShowWithSprite::source); }
};
