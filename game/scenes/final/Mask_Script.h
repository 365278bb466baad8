// Fills a rectangle with copies of a template when its scene starts, row by row
// from the top left corner, 0.065 apart, as children of one parent.
#pragma once

#include <cstdint>

#include "engine/core/world.h"

class Mask_Script : public eng::Script {
  SCOOP_TYPE(Mask_Script)
 public:
  eng::ObjectRef Parent, start_point, end_point, objToInstintiate;

  void Start() override;
  void instantiate_fun();
  int32_t Count() const { return counter; }

  static void Reflect(eng::Reflector<Mask_Script>& r) {
    r.Field("Parent", &Mask_Script::Parent)
        .Field("start_point", &Mask_Script::start_point)
        .Field("end_point", &Mask_Script::end_point)
        .Field("objToInstintiate", &Mask_Script::objToInstintiate)
        .State("start_axis", &Mask_Script::start_axis)
        .State("end_axis", &Mask_Script::end_axis)
        .State("counter", &Mask_Script::counter)
        .Op("instantiate_fun", &Mask_Script::instantiate_fun);
  }

 private:
  eng::Vec3 start_axis, end_axis;
  int32_t counter = 0;
};
