// What a backend draws each frame, already in draw order: the scene by sorting
// order, then depth (far first), then hierarchy order; the UI above it. The
// engine fills it in the Render phase; backends only walk it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/platform.h"

namespace eng {

struct DrawItem {
  int sprite = -1;          // index in the sprite catalogue (SpriteCatalog), -1 = a plain rectangle
  Affine transform;         // world (or canvas) placement of the sprite's pivot
  Vec2 size{1, 1};          // world units before the transform
  Vec2 pivot{0.5f, 0.5f};   // 0..1 from the left and from the bottom
  Color color;              // tint and alpha
  bool ui = false;          // canvas space: the same units, drawn above the scene
  bool bleed = false;       // drawn past the play area to the screen's edges (backgrounds, the banner)
  bool clip = false;        // clip to clipMin..clipMax (scroll views)
  Vec2 clipMin, clipMax;    // world units
  float shine = -1;         // shine band position 0..1 across the sprite; -1 none
  float shineWidth = 0.2f;  // band width, 0..1 of the sprite's width
  bool masked = false;      // cut by every mask of the list (engine/media/mask.h)
};

// One mask's polygon: `count` points of RenderList::maskPoints from `first`.
struct MaskShape {
  uint32_t first = 0, count = 0;
};

struct RenderList {
  Color clear{1, 1, 1, 1};
  Vec3 cameraPos{0, 0, -10};
  float halfHeight = 5;  // the camera's size
  float aspect = kGameAspect;
  std::vector<DrawItem> items;
  std::vector<MaskShape> masks;  // cut out of every masked item
  std::vector<Vec2> maskPoints;  // world units, each shape star-shaped about its first point's centre
};

}  // namespace eng
