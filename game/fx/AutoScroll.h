// A choice list that, as it comes into view, glides once from its far end back
// to its start, so the child sees everything there is to choose from.
#pragma once

#include "engine/core/world.h"
#include "engine/ui/scroll_view.h"

class AutoScroll : public eng::Script {
  SCOOP_TYPE(AutoScroll)
 public:
  void Start() override;
  eng::Seq AutoScrolls(eng::Ref<eng::ScrollView> list, float from, float to, float seconds);
};
