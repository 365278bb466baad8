/*
 * Lays a grid of template copies between two marker objects, whose positions are read once at the
 * start.
 */
#include "game/scenes/final/Mask_Script.h"

SCOOP_REGISTER(Mask_Script);

namespace {
constexpr float kStep = 0.065f;
}  // namespace

void Mask_Script::Start() {
  start_axis = eng::Deref(start_point, "Mask_Script.start_point").Position();
  end_axis = eng::Deref(end_point, "Mask_Script.end_point").Position();
  instantiate_fun();
}

void Mask_Script::instantiate_fun() {
  eng::Object& tmpl = eng::Deref(objToInstintiate, "Mask_Script.objToInstintiate");
  eng::Object& parent = eng::Deref(Parent, "Mask_Script.Parent");
  if (!(start_axis.y > end_axis.y)) return;
  // Single precision, advanced by repeated addition: the last row and column follow its rounding.
  for (float y = start_axis.y; y > end_axis.y; y -= kStep) {
    // The right edge is left out: a span 0.2 wide gets four columns, at offsets 0, 0.065, 0.13 and
    // 0.195.
    for (float x = start_axis.x; x < end_axis.x; x += kStep) {
      counter += 1;
      eng::Object& copy = eng::Instantiate(tmpl, {x, y, 0}, eng::Quat{});
      copy.SetParent(&parent, true);
    }
  }
}
