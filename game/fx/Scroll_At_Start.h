// Each time its object is shown, the list it names jumps to its start after
// half a second and glides along to its end in `time` seconds, wherever the
// child had left it.
#pragma once

#include "engine/core/world.h"
#include "engine/ui/scroll_view.h"

class Scroll_At_Start : public eng::Script {
  SCOOP_TYPE(Scroll_At_Start)
 public:
  eng::Ref<eng::ScrollView> scrollrect;
  float time = 1;

  void OnEnable() override;
  eng::Seq AutoScroll(eng::Ref<eng::ScrollView> list, float from, float to, float seconds);

  static void Reflect(eng::Reflector<Scroll_At_Start>& r) {
    r.Field("scrollrect", &Scroll_At_Start::scrollrect).Field("time", &Scroll_At_Start::time);
  }
};
