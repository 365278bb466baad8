// Bite masks: shapes that cut a hole in the sprites drawn through them. A
// SpriteMask on an active object takes a bite-shaped piece out of every
// sprite whose renderer is `maskable`, wherever the two overlap; sprites that
// are not maskable (the background, particles, the UI) are never cut.
// Depends on core and the render list; the backends do the cutting.
//
//   {"type": "SpriteMask", "size": [1.1, 1.0], "teeth": 9}
//
// The render list carries every mask as a polygon in world units
// (RenderList::masks), and marks the items they cut (DrawItem::masked). A
// backend draws each unbroken run of marked items into a layer of its own,
// clears the mask polygons out of that layer, and lays the layer over what
// it drew before, so a bite shows the background behind the cone.
#pragma once

#include <vector>

#include "engine/core/codecs.h"
#include "engine/core/reflect.h"

namespace eng {

class SpriteMask : public Component {
  SCOOP_TYPE(SpriteMask)
 public:
  Vec2 size{1, 1};  // world units across, before the object's scale
  int teeth = 9;    // round tooth marks around the edge

  // Appends the bite's outline in world units, around the object's pivot.
  void AppendOutline(std::vector<Vec2>& out) const;

  static void Reflect(Reflector<SpriteMask>& r) {
    r.Field("size", &SpriteMask::size).Field("teeth", &SpriteMask::teeth);
  }
};

// The bite shape around (0, 0) in a 1 x 1 square: a round hole whose edge is a
// ring of tooth marks. Star-shaped about the centre, so a fan of triangles
// from its first point covers it. Points run counter-clockwise.
const std::vector<Vec2>& BiteOutline(int teeth);

}  // namespace eng
